#pragma once

// Benches that open the program's windows from the main window's menu, as the clerk opens them
// (they link the program's commands, appcore).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenuBar>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/app.h"
#include "bench/support/gui.h"
#include "shell/enter.h"
#include "shell/mainform.h"

// The application of such a bench: made and prepared as the program's start prepares it, and kept
// running while no window is shown (the bench closes every window it opens).
inline std::unique_ptr<QApplication> NewMenuBenchApplication(int& argc, char** argv) {
  auto app = NewBenchApplication(argc, argv);
  app::prepareApplication(*app);
  QApplication::setQuitOnLastWindowClosed(false);
  return app;
}

// The main window (made at the first call), shown at a desktop's size as on the desk: its menu
// opens the windows over it, and its own timers run beside their reading. The bench ends where
// it does not start.
inline TForm_main* BenchMainWindow() {
  static TForm_main* main = nullptr;
  if (!main) {
    main = new TForm_main();
    main->resize(1280, 1000);
    main->show();
    for (int i = 0; i < 20 && !main->startupCompleted(); ++i) QApplication::processEvents();
    if (!main->startupCompleted()) {
      std::fprintf(stderr, "the main window did not start\n");
      std::exit(1);
    }
  }
  return main;
}

// The main window's menu command `name` (N76, N43, ...); the bench ends where there is none.
inline QAction* BenchMenuCommand(const char* name) {
  auto* action = BenchMainWindow()->MainMenu1->findChild<QAction*>(QString::fromLatin1(name));
  if (!action) {
    std::fprintf(stderr, "no menu command %s\n", name);
    std::exit(1);
  }
  return action;
}

// Answers the program's questions: the log-in as the administrator; a list that tells the clerk
// that another seat saved while it was read is counted (`told`) and not read again (the clerk
// reads on); a window the menu opens is handed, not shown yet, to `onShown`, then closed. Any
// other message or window is named on the standard error and closed. It answers from its making
// to its end (the answers before it are given back then).
class MenuWindowsUi : public BenchDecliningUi {
 public:
  MenuWindowsUi() : previous_(SetUiBackend(this)) {}
  ~MenuWindowsUi() override { SetUiBackend(previous_); }
  MenuWindowsUi(const MenuWindowsUi&) = delete;
  MenuWindowsUi& operator=(const MenuWindowsUi&) = delete;

  int told = 0;
  std::function<void(QDialog*)> onShown;

  int messageBox(const MessageRequest& request) override {
    if (request.text.contains(QString::fromUtf8("不是同一时刻"))) ++told;
    else std::fprintf(stderr, "a message: %s\n", qPrintable(request.text));
    return request.buttons.contains(mrNo) ? mrNo : mrOk;
  }
  int runModal(QDialog* dialog) override {
    if (auto* enter = qobject_cast<TForm_Enter*>(dialog)) {
      enter->DBLookupComboBox1->setCurrentIndex(enter->DBLookupComboBox1->findText(QString::fromUtf8("系统管理员")));
      enter->BitBtn_OKClick();
      return mrOk;
    }
    if (!onShown || depth_ > 0) {
      std::fprintf(stderr, "a window: %s\n", qPrintable(dialog->objectName()));
      return mrCancel;
    }
    ++depth_;
    onShown(dialog);
    dialog->hide();
    --depth_;
    return mrCancel;
  }

 private:
  UiBackend* previous_;
  int depth_ = 0;
};
