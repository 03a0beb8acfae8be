// A list written while it is read (OpenGrowing) whose writing stops before its end leaves part
// of its lines in its table. No reading of the connection shows those lines as a list until a
// statement empties the table and that emptying stands (its transaction committed): a reading
// is refused with the message that names the list as not written whole, and the question
// SqliteListsNotWrittenWhole names the table. A list written to its end, or let go with its
// rest written, is read as any table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/data/sqlitebackend.h"
#include "platform/exception.h"
#include "tests/platform/data_util.h"

namespace {

QString partsText(const char* s) { return QString::fromUtf8(s); }

class PartListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFirstRows_ = TDataSet::FirstRows;
    TDataSet::FirstRows = 2;
    db_ = std::make_unique<SqliteFixtureDb>();
    db_->conn.Execute(partsText("create temp table 清单 (项目 text, 金额 integer)"));
    list_ = db_->query(partsText("select 项目, 金额 from 清单 where _rowid_ > ? order by _rowid_"));
  }
  void TearDown() override {
    list_.reset();
    db_.reset();
    TDataSet::FirstRows = savedFirstRows_;
  }
  // Opens the list: ten parts of two lines each, written as the list reads them.
  void openList() {
    auto part = std::make_shared<int>(0);
    TADOConnection* c = &db_->conn;
    list_->OpenGrowing([part, c]() -> bool {
      if (*part == 10) return false;
      ++*part;
      c->Execute(partsText("insert into 清单 values ('第%1部分', 1), ('第%1部分', 2)").arg(*part));
      return true;
    });
    ASSERT_TRUE(list_->StillWritten());
  }
  sqlite3* handle() { return static_cast<sqlite3*>(db_->conn.sqliteHandle()); }
  // The lines of the table as SQLite holds them, read past the data layer.
  int linesHeld() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle(), "select count(*) from 清单", -1, &st, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }
  // What a reading of the table's lines through the data layer gives: the lines, or the
  // message it was refused with.
  QString readingOfTheTable() {
    auto q = db_->query(partsText("select 项目, 金额 from 清单 order by 金额"));
    try {
      q->Open();
    } catch (const EDatabaseError& e) {
      return e.message();
    }
    return QString::number(q->RecordCount()) + partsText(" lines");
  }
  std::unique_ptr<SqliteFixtureDb> db_;
  std::unique_ptr<TADOQuery> list_;
  int savedFirstRows_ = 0;
};

// How the list's writing ends, and whether its table then holds part of the lines.
struct Ending {
  const char* name;
  std::function<void(PartListsTest&, TADOQuery&, sqlite3*)> end;
  bool whole;
};

TEST_F(PartListsTest, APartOfAListIsNeverReadAsTheList) {
  const Ending endings[] = {
      {"let go unfinished", [](PartListsTest&, TADOQuery& q, sqlite3*) { q.CloseUnfinished(); }, false},
      {"a part refused, disk full",
       [](PartListsTest&, TADOQuery& q, sqlite3* db) {
         sqlite3_exec(db,
                      "create temp trigger refused before insert on 清单 "
                      "begin select raise(abort, 'database or disk is full'); end",
                      nullptr, nullptr, nullptr);
         try {
           q.ReadRest();
           ADD_FAILURE() << "the rest was read whole";
         } catch (const EDatabaseError& e) {
           // The clerk reading on is told, in the program's words, with SQLite's reason.
           EXPECT_TRUE(e.message().startsWith(ListNotWholeMessage())) << e.message().toStdString();
           EXPECT_TRUE(e.message().contains(partsText("database or disk is full"))) << e.message().toStdString();
         }
         sqlite3_exec(db, "drop trigger refused", nullptr, nullptr, nullptr);
         EXPECT_FALSE(q.Active()) << "the list shows part of its lines";
       },
       false},
      {"a part refused while the list is let go, locked",
       [](PartListsTest&, TADOQuery& q, sqlite3* db) {
         sqlite3_exec(db,
                      "create temp trigger refused before insert on 清单 "
                      "begin select raise(abort, 'database is locked'); end",
                      nullptr, nullptr, nullptr);
         // Let go: the rest is written then, and that writing fails.
         q.Close();
         sqlite3_exec(db, "drop trigger refused", nullptr, nullptr, nullptr);
       },
       false},
      {"read to its end", [](PartListsTest&, TADOQuery& q, sqlite3*) { q.ReadRest(); }, true},
      {"let go, its rest written", [](PartListsTest&, TADOQuery& q, sqlite3*) { q.Close(); }, true},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    db_->conn.Execute(partsText("delete from 清单"));
    ASSERT_NO_FATAL_FAILURE(openList());
    ending.end(*this, *list_, handle());
    const int held = linesHeld();
    if (ending.whole) {
      EXPECT_EQ(held, 20);
      EXPECT_EQ(readingOfTheTable(), partsText("20 lines"));
      EXPECT_TRUE(SqliteListsNotWrittenWhole(handle()).isEmpty());
      continue;
    }
    ASSERT_GT(held, 0);
    ASSERT_LT(held, 20);
    EXPECT_EQ(readingOfTheTable(), ListNotWholeMessage());
    EXPECT_EQ(SqliteListsNotWrittenWhole(handle()), QStringList{partsText("\"temp\".\"清单\"")});
    EXPECT_TRUE(SqliteReadsListNotWhole(handle(), partsText("select * from 清单")));
    // A question that shows none of the lines is not a reading of the list.
    EXPECT_FALSE(SqliteReadsListNotWhole(handle(), partsText("select count(*) from 清单")));
    // Some lines deleted: the rest is still part of the list.
    db_->conn.Execute(partsText("delete from 清单 where 金额 = 1"));
    EXPECT_EQ(readingOfTheTable(), ListNotWholeMessage());
    // Emptied in a transaction: what that transaction writes next is its own; rolled back,
    // the table has the part of the list again.
    db_->conn.BeginTrans();
    db_->conn.Execute(partsText("delete from 清单"));
    db_->conn.Execute(partsText("insert into 清单 values ('新的', 5)"));
    EXPECT_EQ(readingOfTheTable(), partsText("1 lines"));
    db_->conn.RollbackTrans();
    EXPECT_EQ(linesHeld(), held / 2);
    EXPECT_EQ(readingOfTheTable(), ListNotWholeMessage());
    // Emptied in a transaction that commits, and on its own.
    for (const bool transaction : {true, false}) {
      SCOPED_TRACE(transaction ? "emptied in a transaction" : "emptied by one statement");
      db_->conn.Execute(partsText("insert into 清单 values ('旧的', 1)"));
      if (!transaction) {
        // Marked again as a list stopped before its end.
        ASSERT_NO_FATAL_FAILURE(openList());
        list_->CloseUnfinished();
        ASSERT_EQ(readingOfTheTable(), ListNotWholeMessage());
        db_->conn.Execute(partsText("delete from 清单"));
      } else {
        db_->conn.BeginTrans();
        db_->conn.Execute(partsText("delete from 清单"));
        db_->conn.Execute(partsText("insert into 清单 values ('新的', 5)"));
        db_->conn.CommitTrans();
      }
      EXPECT_TRUE(SqliteListsNotWrittenWhole(handle()).isEmpty());
      EXPECT_EQ(readingOfTheTable(), transaction ? partsText("1 lines") : partsText("0 lines"));
      db_->conn.Execute(partsText("delete from 清单"));
    }
  }
}

}  // namespace

namespace {

// The emptying of a list not written whole inside transactions nested in one another (the
// connection's inner BeginTrans): it stands only when every level holding it commits.
struct NestedEmptying {
  const char* name;
  bool innerCommits;
  bool outerCommits;
};

TEST_F(PartListsTest, AnEmptyingUndoneByAnInnerRollbackLeavesThePartRefused) {
  const NestedEmptying cases[] = {
      {"inner rolled back, outer committed", false, true},
      {"inner committed, outer rolled back", true, false},
      {"both rolled back", false, false},
      {"both committed", true, true},
  };
  for (const NestedEmptying& c : cases) {
    SCOPED_TRACE(c.name);
    db_->conn.Execute(partsText("delete from 清单"));
    ASSERT_NO_FATAL_FAILURE(openList());
    list_->CloseUnfinished();
    const int held = linesHeld();
    ASSERT_GT(held, 0);
    ASSERT_EQ(readingOfTheTable(), ListNotWholeMessage());
    db_->conn.BeginTrans();
    db_->conn.BeginTrans();
    db_->conn.Execute(partsText("delete from 清单"));
    if (c.innerCommits) db_->conn.CommitTrans();
    else db_->conn.RollbackTrans();
    if (c.outerCommits) db_->conn.CommitTrans();
    else db_->conn.RollbackTrans();
    const bool emptied = c.innerCommits && c.outerCommits;
    EXPECT_EQ(linesHeld(), emptied ? 0 : held);
    EXPECT_EQ(readingOfTheTable(), emptied ? partsText("0 lines") : ListNotWholeMessage());
    EXPECT_EQ(SqliteListsNotWrittenWhole(handle()).isEmpty(), emptied);
  }
}

}  // namespace

namespace {

// Statements that show the values of a part of a list's lines without naming its columns as
// their own: a total, a value worked out of a line, lines of another table chosen by them, a
// view over the table. Each is a reading of the part as if it were the list.
TEST_F(PartListsTest, ATotalOrAValueWorkedOutOfThePartIsRefused) {
  db_->conn.Execute(partsText("create temp table 其它 (名 text)"));
  db_->conn.Execute(partsText("insert into 其它 values ('第1部分'), ('别的')"));
  db_->conn.Execute(partsText("create temp view 清单视图 as select 项目, 金额 * 2 as 双倍 from 清单"));
  ASSERT_NO_FATAL_FAILURE(openList());
  list_->CloseUnfinished();
  ASSERT_EQ(readingOfTheTable(), ListNotWholeMessage());
  const char* readings[] = {
      "select sum(金额) as 合计 from 清单",
      "select max(项目) as 最后 from 清单",
      "select 项目 || '' as 项目 from 清单",
      "select 金额 + 0 as 金额 from 清单 order by 1",
      "select 名 from 其它 where 名 in (select 项目 from 清单)",
      "select 名, (select sum(金额) from 清单) as 合计 from 其它",
      "select sum(双倍) as 合计 from 清单视图",
      "select 双倍 from 清单视图",
  };
  for (const char* sql : readings) {
    SCOPED_TRACE(sql);
    EXPECT_TRUE(SqliteReadsListNotWhole(handle(), partsText(sql)));
    auto q = db_->query(partsText(sql));
    try {
      q->Open();
      ADD_FAILURE() << "shown: " << q->RecordCount() << " lines, first " << q->Fields().front()->AsString().toStdString();
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.message(), ListNotWholeMessage());
    }
  }
  // Readings of other tables, and the count of lines alone, are not readings of the list.
  for (const char* sql : {"select 名 from 其它", "select count(*) from 清单"}) {
    SCOPED_TRACE(sql);
    EXPECT_FALSE(SqliteReadsListNotWhole(handle(), partsText(sql)));
  }
  // Emptied, every one reads again.
  db_->conn.Execute(partsText("delete from 清单"));
  for (const char* sql : readings) {
    SCOPED_TRACE(sql);
    EXPECT_FALSE(SqliteReadsListNotWhole(handle(), partsText(sql)));
  }
}

}  // namespace
