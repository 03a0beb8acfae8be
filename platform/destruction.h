#pragma once

class QObject;

// A window's handlers never reach it once its destruction has begun.
//
// Qt deletes a widget's children only after the destructors of every class above QWidget have
// run, and a child being deleted still speaks: an editor whose dataset is gone clears its text
// (textChanged), a dataset tells its sources it closed (their OnStateChange), a floating list
// sends `destroyed`. Handlers of the window reached from there find its own members already
// destroyed. So the destructor of every window base calls BeginDestruction(this) first (a
// window whose own members reach a handler while they are destroyed calls it first in its own
// destructor; a second call does nothing). From then on:
// - every object the window owns sends no signal, and their `destroyed` connections to the
//   window are cut (Qt sends `destroyed` even from a blocked object); the window's own signals
//   still reach whoever watches it from outside;
// - the platform's components it owns (data sources, datasets) run none of their handlers:
//   they ask IsBeingDestroyed before each.
void BeginDestruction(QObject* window);

// True while `object`, or an owner of it, is being destroyed after BeginDestruction.
bool IsBeingDestroyed(const QObject* object);
