/*
 * Runs one named office job in a child process for the kill and power-cut tests. kOfficeJob takes
 * the child's first argument as the job and passes the rest to RunOfficeJob as its operands. Every
 * job except "first creation" first opens the system connection of its own TDm1. A failed backup,
 * restore or first creation ends the child with status 1, and an unknown job name is recorded as a
 * gtest failure.
 */
#include "tests/shell/office_jobs.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <unistd.h>

#include "platform/datetime.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/maintenance.h"
#include "tests/support/scripted_ui.h"

void RunOfficeJob(const QString& job, const QStringList& args) {
  if (job == QStringLiteral("first creation")) {
    // _exit ends the process at once without running static destructors, so a failure shows only
    // as the child's exit status.
    if (!TDm1::PrepareDatabases().problem.isEmpty()) _exit(1);
    return;
  }
  TDm1 dm;
  dm.ADO_system->Open();
  QString kept, error;
  if (job == QStringLiteral("backup")) {
    if (!BackupMainDatabase(args.value(0), &error)) _exit(1);
  } else if (job == QStringLiteral("restore")) {
    if (!RestoreMainDatabase(args.value(0), &kept, &error)) _exit(1);
  } else if (job == QStringLiteral("clean-up")) {
    QList<TArrangedHouse> houses;
    // Each name in args becomes a house of estate 0001.
    for (const QString& house : args) houses << TArrangedHouse{QStringLiteral("0001"), house};
    RunStatementsInOneTransaction(ArrangeStatements(houses, EncodeDate(2004, 1, 1), EncodeDateTime(2004, 6, 30, 23, 59, 59, 0),
                                                    {true, false, false, true}));
  } else if (job == QStringLiteral("initialisation")) {
    RightFlags.set(QStringLiteral("操作员设置"), true);
    ScriptedUi ui;
    TForm_initialize w;
    w.BitBtn1->click();
    ui.answerMessage(mrYes);
    w.BitBtn3->click();
  } else {
    ADD_FAILURE() << "no office job " << job.toStdString();
  }
}

// With no arguments the job name is empty, which matches no job and ends in the unknown-job
// failure.
const ChildWork kOfficeJob("office job", [](const QStringList& args) { RunOfficeJob(args.value(0), args.mid(1)); });
