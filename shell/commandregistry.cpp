#include "shell/commandregistry.h"

#include <QHash>
#include <utility>

namespace {
// The handlers of one kind by name: registering an empty handler removes the name.
template <class Handler>
QHash<QString, Handler>& handlers() {
  static QHash<QString, Handler> map;
  return map;
}

template <class Handler>
void registerHandler(const QString& name, Handler handler) {
  if (handler) handlers<Handler>().insert(name, std::move(handler));
  else handlers<Handler>().remove(name);
}

// Runs the handler of `name` with `args`; false when there is none. It runs as a copy: the
// handler may register or remove handlers while it runs.
template <class Handler, class... Args>
bool runHandler(const QString& name, Args&&... args) {
  auto it = handlers<Handler>().constFind(name);
  if (it == handlers<Handler>().constEnd()) return false;
  const Handler handler = it.value();
  handler(std::forward<Args>(args)...);
  return true;
}
}  // namespace

void RegisterMainCommand(const QString& menuName, MainCommandHandler handler) {
  registerHandler(menuName, std::move(handler));
}

bool HasMainCommand(const QString& menuName) { return handlers<MainCommandHandler>().contains(menuName); }

bool RunMainCommand(const QString& menuName, QWidget* mainWindow) {
  return runHandler<MainCommandHandler>(menuName, mainWindow);
}

void RegisterWindowHook(const QString& name, WindowHookHandler handler) { registerHandler(name, std::move(handler)); }

bool RunWindowHook(const QString& name, QWidget* parent, const QString& estate, const QString& house,
                   const QString& number) {
  return runHandler<WindowHookHandler>(name, parent, estate, house, number);
}
