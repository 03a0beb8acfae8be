/*
 * Starts this test program again as a child under another language, with a test filter and a
 * marker variable, and returns its merged output and exit code.
 */
#include "tests/support/machine_language.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "tests/support/tool_run.h"

LanguageRun RunUnderLanguage(const MachineLanguage& machine, const QString& filter, const char* childVariable,
                             int timeoutMs) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LANG"), QString::fromLatin1(machine.language));
  env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(machine.language));
  env.remove(QStringLiteral("LC_TIME"));
  env.remove(QStringLiteral("LC_MESSAGES"));
  // LANGUAGE is dropped so the parent's list cannot reach the child; it is set again only when
  // `machine` gives one.
  env.remove(QStringLiteral("LANGUAGE"));
  if (machine.languages) env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(machine.languages));
  env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  LanguageRun run;
  const bool ended = EndsWithin(child, timeoutMs);
  run.output = QString::fromUtf8(child.readAll());
  // A child that did not end in time keeps exitCode -1, which LanguageRun reads as "did not end".
  if (!ended) return run;
  run.exitCode = child.exitCode();
  return run;
}
