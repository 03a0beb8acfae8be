// The wait of a test for the program it runs to finish its start.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>

#include "tests/app/program_start.h"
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
  QElapsedTimer waited;
  waited.start();
  EXPECT_EQ(program.Wait("its end at the bound of its start", ChildWaitMs(60000)), 1);
  EXPECT_LT(waited.elapsed(), ChildWaitMs(60000));
}

}  // namespace
