#pragma once

#include <QString>

// A machine's language as the program finds it at start: LANG and LC_ALL, and the list of
// languages a desktop sets beside them (LANGUAGE, none when null).
struct MachineLanguage {
  const char* language;
  const char* languages = nullptr;
};

// What a run of this test program under another language printed and how it ended.
struct LanguageRun {
  int exitCode = -1;  // -1: it did not end in time
  QString output;     // what it wrote, both channels
};

// Runs this test program again with --gtest_filter=`filter` under `machine`'s language (LC_TIME
// and LC_MESSAGES taken away, as on a machine that sets none) and `childVariable`=1, which the
// cases it runs check to know they are the child. The toolkit reads the language when the
// program starts, so a case about it runs in a program started under it. It gets `timeoutMs`
// (on an idle machine, counted as its load goes: TestDeadline) to end, or is killed.
LanguageRun RunUnderLanguage(const MachineLanguage& machine, const QString& filter, const char* childVariable,
                             int timeoutMs = 60000);
