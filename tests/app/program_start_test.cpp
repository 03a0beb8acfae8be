// The waits of a test for the program it runs: for the end of its start, and for its end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>

#include "app/app.h"
#include "tests/app/program_start.h"
#include "tests/support/login_answer.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"
#include "tests/support/child_process.h"

namespace {

// Waits, with a short bound, for a program whose main window never comes, turning its event loop
// as app::runProgram does.
const ChildWork kNeverStartedProgram("never started program", [](const QStringList&) {
  WhenProgramStarted([](TForm_main*) { ADD_FAILURE() << "no main window was shown"; }, 200);
  QEventLoop program;
  program.exec();
});

// A start that never finishes fails the test and ends the test program, instead of holding the
// run until its time limit.
TEST(ProgramStart, AStartThatNeverFinishesEndsTheTestProgram) {
  Child program(kNeverStartedProgram);
  ASSERT_TRUE(program.Started());
  TestDeadline bound(60000);
  EXPECT_EQ(program.Wait("its end at the bound of its start", 60000), 1);
  EXPECT_FALSE(bound.Passed()) << "the program ended only when the wait for it did";
}

// The program started and logged in; the test leaves a window of its own open (a form it showed
// and forgot), which keeps the program running once its main window is closed.
const ChildWork kProgramLeavingAWindowOpen("program leaving a window open", [](const QStringList&) {
  app::prepareApplication(*qApp);
  ScriptedUi ui;
  AnswerLogIn(ui);
  WhenProgramStarted(
      [](TForm_main*) {
        auto* left = new QWidget;
        left->setWindowTitle(QStringLiteral("left open"));
        left->show();
      },
      60000, 2000);
  app::runProgram(*qApp);
});

}  // namespace

// A program that does not end once its main window was closed fails the test and ends the test
// program, instead of holding the run until its time limit.
TEST(ProgramStart, AProgramThatDoesNotEndOnceItsMainWindowClosedEndsTheTestProgram) {
  WorkFolder work;
  Child program(kProgramLeavingAWindowOpen);
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.Wait("its end at the bound of its end", 60000), 1);
}
