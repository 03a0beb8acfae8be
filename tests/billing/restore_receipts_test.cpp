// Receipt numbers after a restore: a backup whose counter of receipt numbers lost its unique key
// (two rows of one year, the first far behind) is refused, so the next number drawn follows the
// last one the office issued and no issued number is drawn again.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "billing/shoukuan.h"
#include "shell/maintenance.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {

class RestoreReceiptsTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    RightFlags.set(u8("操作员设置"), true);
  }
};

void rawExec(const QString& file, const char* sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close_v2(handle);
}

}  // namespace

TEST_F(RestoreReceiptsTest, ABackupWhoseReceiptCounterLostItsKeyIsRefusedAndNoIssuedNumberRepeats) {
  // The office has issued the receipts of 2024 up to 202400050.
  exec(u8("insert into 收据号码 (年度, 收据号码) values ('2024', '202400050')"));
  const QString backup = work_->file(u8("backup.db"));
  QString error;
  ASSERT_TRUE(BackupMainDatabase(backup, &error)) << error.toStdString();
  // The backup's counter takes a second row of the year, an old one read first.
  rawExec(backup,
          "DROP INDEX 收据号码_年度; CREATE INDEX 收据号码_年度 ON 收据号码 (年度); "
          "DELETE FROM 收据号码; INSERT INTO 收据号码 (年度, 收据号码) VALUES ('2024', '202400007'), ('2024', '202400050')");
  QString kept;
  EXPECT_FALSE(RestoreMainDatabase(backup, &kept, &error));
  EXPECT_TRUE(error.contains(u8("收据号码_年度"))) << error.toStdString();
  if (!db()->Connected()) db()->Open();
  const QString drawn = DrawReceiptNumber(db(), u8("2024"));
  EXPECT_EQ(drawn, u8("202400051"));
  EXPECT_GT(drawn.toLongLong(), 202400050LL) << "an issued receipt number was drawn again";
}
