// The new databases most tests open: OpenNewDatabase copies a file made once a process, which
// must hold what the program makes where no file lies.
#include <gtest/gtest.h>

#include <QString>

#include "platform/data/ado.h"
#include "shell/dm.h"
#include "tests/support/db_values.h"
#include "tests/support/new_database.h"
#include "tests/support/work_folder.h"

namespace {

TEST(NewDatabase, ACopiedNewDatabaseHoldsWhatTheProgramMakes) {
  for (const char* connection : {TDm1::kSystemConnectionString, TDm1::kLocalConnectionString}) {
    SCOPED_TRACE(connection);
    QString made;
    {
      WorkFolder work;
      TADOConnection c;
      c.ConnectionString = QString::fromLatin1(connection);
      c.Open();
      made = DatabaseHeld(&c);
    }
    ASSERT_FALSE(made.isEmpty());
    // The first of a process is made for it, each later one copied.
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      WorkFolder work;
      TADOConnection c;
      c.ConnectionString = QString::fromLatin1(connection);
      OpenNewDatabase(&c);
      EXPECT_EQ(DatabaseHeld(&c), made);
      // A file already there is opened as it is.
      c.Execute(QStringLiteral("create table kept (k)"));
      c.Close();
      OpenNewDatabase(&c);
      EXPECT_EQ(FirstValueIn(&c, QStringLiteral("select count(*) from sqlite_master where name = 'kept'")), QStringLiteral("1"));
    }
  }
}

}  // namespace
