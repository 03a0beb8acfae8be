#pragma once

#include <QString>
#include <QStringList>

#include "tests/support/child_process.h"

// A work of the office's on its files, as a kill or power-cut test runs it in a child: "backup"
// to the file named, "restore" of the file named, "first creation" of the databases, "clean-up"
// of the first half of 2004 for the houses of estate 0001 named, "initialisation" of the office's
// data. A work that fails ends the process with 1.
void RunOfficeJob(const QString& job, const QStringList& args);

// The office's job in a child (args: the job, then what it names; RunOfficeJob).
extern const ChildWork kOfficeJob;
