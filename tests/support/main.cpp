// The entry of every test program: the program's pinned fonts, a headless QApplication with
// Qt's Chinese translations (as the program loads them), a watchdog against modal windows
// nobody closes, then GoogleTest. ctest runs one process per test suite.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/datafolder.h"
#include "platform/fonts.h"
#include "platform/passwordcost.h"
#include "platform/translations.h"
#include "tests/support/child_process.h"
#include "tests/support/keys.h"
#include "tests/support/modal_watchdog.h"

namespace {

// Every test starts with no key held, whatever keys an earlier one sent and how; a modal window
// still open then was forgotten by an earlier test, whatever this one waits for.
struct NoKeyHeldAtStart : testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override {
    ReleaseModifiers();
    NoteTestStart(std::string(test.test_suite_name()) + "." + test.name());
  }
};

// A case that skips itself inside a suite that passes is not seen in ctest's summary: the
// program ends with one line per skipped case, its name and the reason it gave, each beginning
// with "skipped case:" (kept in ctest's log, Testing/Temporary/LastTest.log, which scripts/test
// and scripts/test-sanitize search for them at the end of their run).
void PrintSkippedCases(const testing::UnitTest& run) {
  for (int s = 0; s < run.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *run.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& info = *suite.GetTestInfo(t);
      const testing::TestResult& result = *info.result();
      if (!info.should_run() || !result.Skipped()) continue;
      std::string why;
      for (int p = 0; p < result.total_part_count(); ++p)
        if (result.GetTestPartResult(p).skipped() && *result.GetTestPartResult(p).message()) why = result.GetTestPartResult(p).message();
      while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
      for (char& c : why)
        if (c == '\n') c = ' ';
      std::printf("skipped case: %s.%s (%s)\n", suite.name(), info.name(), why.empty() ? "no reason given" : why.c_str());
    }
  }
  std::fflush(stdout);
}

}  // namespace

// A suite run by hand in shares of its cases (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX): once this
// run has chosen its share, the variables are taken from the environment, so that the
// child processes a case starts (another seat, a killed program) run their own filter whole.
class ChildrenRunWhole : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    qunsetenv("GTEST_TOTAL_SHARDS");
    qunsetenv("GTEST_SHARD_INDEX");
    qunsetenv("GTEST_SHARD_STATUS_FILE");
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Tests print into files, never on paper: the printers of the machine are hidden behind a
  // print server that is not there, so every machine is an office without printers and the
  // cases about one run everywhere alike.
  qputenv("CUPS_SERVER", QDir::tempPath().toUtf8() + "/estate-tests-no-print-server.sock");
  InstallProgramFonts();
  UseChineseLocaleEnvironment();
  testing::InitGoogleTest(&argc, argv);
  RegisterChildWorkCase();
  QApplication application(argc, argv);
  ApplyDefaultApplicationFont();
  InstallQtChineseTranslations();
  // A test that does not make its own work folder keeps its files in the folder it runs in,
  // never in the user's data folder.
  SetDataFolder(QDir::currentPath());
  // Every log-in into an office of a case (a fixture's password kept as text is replaced by its
  // hash) and every seat or killed program that logs in makes a hash: at the program's interactive
  // limits a fifth of a second of processor time each (7-21 % of the seat, walk and office
  // entries counted, docs/building.md). The offices are thrown away: this program and the seats
  // it starts hash at the library's least. A seat started with the variable emptied hashes as the
  // program does, which the password cases hold to the program's own limits.
  if (!qEnvironmentVariableIsSet(kPasswordHashCostVariable)) qputenv(kPasswordHashCostVariable, "least");
  // A forgotten modal window fails its test after ten seconds of an idle event loop, scaled to a
  // build that runs several times slower (the sanitizers set TEST_MODAL_WAIT_MS) and to the load.
  ModalWatchdog watchdog(10000);
  testing::UnitTest::GetInstance()->listeners().Append(new NoKeyHeldAtStart);
  testing::UnitTest::GetInstance()->listeners().Append(new ChildrenRunWhole);
  const int result = RUN_ALL_TESTS();
  // A run whose every case was skipped (a helper run only as another test's child process, a
  // case that needs a program the machine lacks) tells ctest so with the usual skip code.
  const testing::UnitTest& run = *testing::UnitTest::GetInstance();
  PrintSkippedCases(run);
  if (result == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0) return 77;
  return result;
}
