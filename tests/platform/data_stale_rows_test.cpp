// A dataset's post and delete change a row only while it still holds what the dataset read:
// another seat (a second connection) changes a row between the read and the write, in each kind
// of value (Null, money, float, the letter case of a text, a date), and the write is refused
// with the operator's text and leaves the other seat's value in place; the seat's own second
// post after its first is not refused. The same cases run on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <map>

#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/exception.h"
#include "tests/platform/data_util.h"
#include "tests/platform/pg_server.h"

namespace {

QString zh(const char* s) { return QString::fromUtf8(s); }

// The table of both databases: one row per 名, every kind of value the comparison must tell
// apart exactly.
const char* kSqliteTable =
    "create table 行 (名 TEXT COLLATE NOCASE, 金额 MONEY, 面积 FLOAT, 代码 TEXT COLLATE NOCASE, 日期 DATETIME, 备注 TEXT "
    "COLLATE NOCASE)";
const char* kPgTable =
    "create table 行 (名 text, 金额 numeric(19,4), 面积 float8, 代码 text, 日期 timestamp, 备注 text)";
const char* kRows =
    "insert into 行 values ('甲', 100, 80.25, 'abc', '2005-01-01 00:00:00', null), "
    "('乙', 100, 80.25, 'abc', '2005-01-01 00:00:00', null)";

// The list: the table's columns and two it computes, which no write compares.
const char* kList = "select *, 金额 * 2 as 双倍, upper(代码) as 大写 from 行 order by 名";

// Two seats over one database.
struct Seats {
  TADOConnection* mine;
  TADOConnection* other;
};

Variant valueOf(TADOConnection* db, const QString& sql) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(sql);
  q.Open();
  return q.IsEmpty() ? Variant::null() : q.Fields()[0]->Value();
}

// The two rows made afresh in `table`'s shape and `list` open over them.
void freshRows(TADOConnection* db, const char* table, TADOQuery& list) {
  db->Execute(zh("drop table if exists 行"));
  db->Execute(zh(table));
  db->Execute(zh(kRows));
  list.SetConnection(db);
  list.SQL.Add(zh(kList));
  list.Open();
}

// What the other seat does between this seat's read and its write, and whether the write must
// then be refused.
struct Meanwhile {
  const char* name;
  const char* statement;  // run by the other seat; empty: nothing
  bool refused;
  // Refused where a write moves the row to a new identity (PostgreSQL's ctid): the row is
  // then no longer the one read, even with the same values.
  bool refusedWhereWritesMoveRows = refused;
};

const Meanwhile kMeanwhile[] = {
    {"nothing", "", false},
    {"a Null given a text", "update 行 set 备注='付' where 名='甲'", true},
    {"the amount by one cent", "update 行 set 金额=100.01 where 名='甲'", true},
    {"the float in its last digits", "update 行 set 面积=80.25000000000001 where 名='甲'", true},
    {"the letter case of a text", "update 行 set 代码='ABC' where 名='甲'", true},
    {"the date by a second", "update 行 set 日期='2005-01-01 00:00:01' where 名='甲'", true},
    {"the row deleted", "delete from 行 where 名='甲'", true},
    {"the same values written again", "update 行 set 金额=100, 代码='abc', 备注=null where 名='甲'", false, true},
    {"another row changed", "update 行 set 金额=5, 代码='x', 备注='y' where 名='乙'", false},
};

// Each case on a fresh pair of rows, once with a post and once with a delete.
void StaleWritesAreRefused(const Seats& seats, const char* table, bool writesMoveRows) {
  for (const bool deleting : {false, true}) {
    for (const Meanwhile& m : kMeanwhile) {
      SCOPED_TRACE(std::string(m.name) + (deleting ? " / delete" : " / post"));
      TADOQuery list;
      freshRows(seats.mine, table, list);
      ASSERT_TRUE(list.Locate(zh("名"), Variant(zh("甲"))));
      if (*m.statement) seats.other->Execute(zh(m.statement));
      const QString before = valueOf(seats.mine, zh("select 名 || '/' || 金额 || '/' || 面积 || '/' || 代码 || '/' || 日期 || '/' || "
                                                     "coalesce(备注, '-') from 行 where 名='甲'"))
                                 .toString();
      QString refusal;
      try {
        if (deleting) {
          list.Delete();
        } else {
          list.Edit();
          list.FieldByName(zh("金额"))->SetAsMoney(Money::fromInt(150));
          list.Post();
        }
      } catch (const EDatabaseError& e) {
        refusal = e.message();
        if (list.State() != dsBrowse) list.Cancel();
      }
      const QString after = valueOf(seats.mine, zh("select 名 || '/' || 金额 || '/' || 面积 || '/' || 代码 || '/' || 日期 || '/' || "
                                                    "coalesce(备注, '-') from 行 where 名='甲'"))
                                .toString();
      const int rows = valueOf(seats.mine, zh("select count(*) from 行 where 名='甲'")).toInt();
      if (writesMoveRows ? m.refusedWhereWritesMoveRows : m.refused) {
        // The refusal names the row by what the list read of it.
        EXPECT_EQ(refusal, RowChangedMessage(zh("代码 abc")));
        EXPECT_EQ(after, before) << "the other seat's row stays as it left it";
        EXPECT_EQ(rows, *m.statement && QByteArray(m.statement).startsWith("delete") ? 0 : 1);
      } else {
        EXPECT_EQ(refusal, QString());
        EXPECT_EQ(rows, deleting ? 0 : 1);
        if (!deleting) {
          EXPECT_EQ(valueOf(seats.mine, zh("select 金额 from 行 where 名='甲'")).toMoney(), Money::fromInt(150));
        }
      }
      // The other row is never touched by this seat's write.
      EXPECT_EQ(valueOf(seats.mine, zh("select count(*) from 行 where 名='乙'")).toInt(), 1);
    }
  }
}

// The seat's own writes: a second and third post of the same row without reading it again (a
// money amount, a date, a float, a text of another case and a Null written before), a post of a
// row it appended, and a delete after a post.
void OwnLaterWritesPass(TADOConnection* db, const char* table) {
  TADOQuery list;
  freshRows(db, table, list);
  ASSERT_TRUE(list.Locate(zh("名"), Variant(zh("甲"))));
  struct Step {
    const char* field;
    Variant value;
  };
  const Step steps[] = {
      {"金额", Variant(Money::fromUnits(1234567))},
      {"日期", Variant::dateTime(EncodeDate(2006, 2, 28) + EncodeTime(13, 14, 15, 0))},
      {"面积", Variant(0.1 + 0.2)},
      {"代码", Variant(zh("ABC"))},
      {"备注", Variant(zh("写过"))},
      {"备注", Variant::null()},
      {"金额", Variant(Money::fromUnits(1))},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.field);
    list.Edit();
    list.FieldByName(zh(s.field))->SetValue(s.value);
    EXPECT_NO_THROW(list.Post());
  }
  EXPECT_EQ(valueOf(db, zh("select 金额 from 行 where 名='甲'")).toMoney(), Money::fromUnits(1));
  EXPECT_EQ(valueOf(db, zh("select 代码 from 行 where 名='甲'")).toString(), zh("ABC"));
  // An appended row, posted twice more.
  list.Append();
  list.FieldByName(zh("名"))->SetAsString(zh("丙"));
  list.FieldByName(zh("金额"))->SetAsMoney(Money::fromUnits(333333));
  list.FieldByName(zh("日期"))->SetAsDateTime(EncodeDate(2007, 1, 2));
  list.Post();
  for (int i = 0; i < 2; ++i) {
    list.Edit();
    list.FieldByName(zh("面积"))->SetAsFloat(1.0 / 3.0 + i);
    EXPECT_NO_THROW(list.Post());
  }
  EXPECT_NO_THROW(list.Delete());
  EXPECT_EQ(valueOf(db, zh("select count(*) from 行 where 名='丙'")).toInt(), 0);
}

// A refused write inside a transaction: the other writes of the transaction are not committed,
// even when the caller went on after the refusal.
void RefusalKeepsTheTransactionFromCommitting(const Seats& seats, const char* table) {
  TADOQuery list;
  freshRows(seats.mine, table, list);
  seats.other->Execute(zh("update 行 set 金额=7 where 名='甲'"));
  seats.mine->BeginTrans();
  ASSERT_TRUE(list.Locate(zh("名"), Variant(zh("乙"))));
  list.Edit();
  list.FieldByName(zh("备注"))->SetAsString(zh("先写"));
  list.Post();  // unchanged by the other seat
  ASSERT_TRUE(list.Locate(zh("名"), Variant(zh("甲"))));
  EXPECT_THROW(list.Delete(), ERowChanged);
  // The commit refuses naming the row the delete found changed.
  QString named;
  try {
    seats.mine->CommitTrans();
  } catch (const ERowChanged& e) {
    named = e.message();
  }
  EXPECT_EQ(named, RowChangedMessage(zh("代码 abc")));
  seats.mine->RollbackTrans();
  EXPECT_FALSE(seats.mine->InTransaction());
  EXPECT_TRUE(valueOf(seats.mine, zh("select 备注 from 行 where 名='乙'")).isNull());
  // The next transaction commits as usual.
  seats.mine->BeginTrans();
  seats.mine->Execute(zh("update 行 set 备注='后来' where 名='乙'"));
  seats.mine->CommitTrans();
  EXPECT_EQ(valueOf(seats.mine, zh("select 备注 from 行 where 名='乙'")).toString(), zh("后来"));
}

TEST(StaleRowsSqlite, WritesFindTheRowAsReadOrAreRefused) {
  SqliteFixtureDb db;
  TADOConnection other;
  other.ConnectionString = db.conn.ConnectionString;
  other.Open();
  const Seats seats{&db.conn, &other};
  StaleWritesAreRefused(seats, kSqliteTable, false);
  OwnLaterWritesPass(&db.conn, kSqliteTable);
  RefusalKeepsTheTransactionFromCommitting(seats, kSqliteTable);
}

// What the database makes of a post (a trigger stamping the row, a value kept in another form)
// is read back, so the seat's next post compares with that.
TEST(StaleRowsSqlite, APostReadsBackWhatTheDatabaseMadeOfIt) {
  SqliteFixtureDb db;
  db.conn.Execute(zh(kSqliteTable));
  db.conn.Execute(zh(kRows));
  db.conn.Execute(zh("create trigger 盖章 after update of 金额 on 行 begin update 行 set 备注='改过' || new.金额 where "
                     "rowid=new.rowid; end"));
  auto list = db.query(zh("select * from 行 order by 名"));
  list->Open();
  ASSERT_TRUE(list->Locate(zh("名"), Variant(zh("甲"))));
  for (const char* amount : {"150", "160.5", "170"}) {
    SCOPED_TRACE(amount);
    list->Edit();
    list->FieldByName(zh("金额"))->SetAsMoney(*Money::parse(zh(amount)));
    // A whole amount is kept as an integer.
    list->FieldByName(zh("代码"))->SetAsString(zh("a") + zh(amount));
    EXPECT_NO_THROW(list->Post());
    EXPECT_EQ(list->FieldByName(zh("备注"))->AsString(), zh("改过") + zh(amount));
  }
}

TEST(StaleRowsPostgres, WritesFindTheRowAsReadOrAreRefused) {
  TADOConnection mine;
  ASSERT_NO_FATAL_FAILURE(OpenNewPgDatabase(mine, zh("stale_rows_test")));
  TADOConnection other;
  other.ConnectionString = mine.ConnectionString;
  other.Open();
  const Seats seats{&mine, &other};
  StaleWritesAreRefused(seats, kPgTable, true);
  OwnLaterWritesPass(&mine, kPgTable);
  RefusalKeepsTheTransactionFromCommitting(seats, kPgTable);
  // A date-time the database keeps to the microsecond (read to the second) and a picture
  // compare as they were read: the seat's own posts pass; another seat's change is refused.
  mine.Execute(zh("create table 图 (名 text, 时刻 timestamp, 图片 bytea)"));
  mine.Execute(zh("insert into 图 values ('甲', '2005-01-01 08:00:00.123456', '\\x0102'::bytea)"));
  TADOQuery pictures;
  pictures.SetConnection(&mine);
  pictures.SQL.Add(zh("select * from 图"));
  pictures.Open();
  for (const char* name : {"乙", "丙"}) {
    pictures.Edit();
    pictures.FieldByName(zh("名"))->SetAsString(zh(name));
    EXPECT_NO_THROW(pictures.Post());
  }
  for (const char* change : {"update 图 set 图片='\\x0103'::bytea", "update 图 set 时刻='2005-01-01 08:00:01'"}) {
    SCOPED_TRACE(change);
    pictures.Close();
    pictures.Open();
    other.Execute(zh(change));
    pictures.Edit();
    pictures.FieldByName(zh("名"))->SetAsString(zh("丁"));
    EXPECT_THROW(pictures.Post(), ERowChanged);
    pictures.Cancel();
  }
}

// The row a refusal names, by the office's tables: the estate by its name (its code when the
// row read no name; left out for a row without an estate), the house, the item and month, a
// payment's time and amount; table names compare ignoring letter case.
TEST(ChangedRowNames, NameTheRowAsTheOfficeKnowsIt) {
  using Row = std::map<QString, Variant>;
  const struct {
    const char* name;
    const char* table;
    Row read;
    const char* named;
  } cases[] = {
      {"a house", "房屋资料", {{zh("小区代码"), zh("0002")}, {zh("小区名称"), zh("东湖苑")}, {zh("房屋代码"), zh("0101")}, {zh("业主名称"), zh("张三")}},
       "小区 东湖苑 房屋 0101 张三"},
      {"a house read without the estate's name", "房屋资料", {{zh("小区代码"), zh("0002")}, {zh("房屋代码"), zh("0101")}},
       "小区 0002 房屋 0101"},
      {"a house without an estate", "房屋资料", {{zh("小区代码"), Variant::null()}, {zh("房屋代码"), zh("0101")}}, "房屋 0101"},
      {"a bill", "收费明细表",
       {{zh("小区名称"), zh("翠湖花园")}, {zh("房屋代码"), zh("0101")}, {zh("收费名称"), zh("物业费")}, {zh("年度"), zh("2005")},
        {zh("月份"), zh("3")}},
       "小区 翠湖花园 房屋 0101 物业费 2005年3月"},
      {"a payment", "收费汇总表",
       {{zh("小区名称"), zh("翠湖花园")}, {zh("房屋代码"), zh("0101")}, {zh("收费项目"), zh("物业费")},
        {zh("收费年月"), zh("2005年3月")}, {zh("缴费时间"), Variant::dateTime(38416.5)}, {zh("实收金额"), Variant(Money::fromInt(100))}},
       "小区 翠湖花园 房屋 0101 物业费 2005年3月 2005-3-5 12:00:00 缴费 实收 100.00 元"},
      {"a deposit movement", "押金明细表",
       {{zh("小区名称"), zh("东湖苑")}, {zh("房屋代码"), zh("0101")}, {zh("日期"), Variant::dateTime(38353)},
        {zh("操作类型"), zh("收取")}, {zh("金额"), Variant(Money::fromInt(500))}},
       "小区 东湖苑 房屋 0101 2005-1-1 收取 金额 500.00 元"},
      {"another letter case of a table", "收费明细表", {{zh("房屋代码"), zh("0101")}, {zh("收费名称"), zh("水费")}}, "房屋 0101 水费"},
      {"a table of its own", "行", {{zh("代码"), zh("abc")}, {zh("名称"), zh("甲")}}, "代码 abc 甲"},
      {"nothing to name it by", "行", {{zh("金额"), Variant(Money::fromInt(1))}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString named = ChangedRowName(zh(c.table), [&](const QString& column) {
      const auto it = c.read.find(column);
      return it == c.read.end() ? Variant::null() : it->second;
    });
    EXPECT_EQ(named, zh(c.named));
    EXPECT_EQ(ERowChanged(named).message(), named.isEmpty() ? zh(kRowChangedMessage) : zh(kRowChangedMessage) + zh("（") + named + zh("）"));
  }
}

// Every table of the office's databases (the file's and the company documents'): a row read
// with each of its columns filled is named by more than its estate, so a refusal on any
// window's post or delete says which row another seat changed.
TEST(ChangedRowNames, EveryTableOfTheOfficeNamesItsRows) {
  static const QRegularExpression table(QStringLiteral("CREATE TABLE (\\S+) \\((.*?)\\n\\);"),
                                        QRegularExpression::DotMatchesEverythingOption);
  int tables = 0;
  for (const char* schema : {":/schema/main.sql", ":/schema/company_pg.sql"}) {
    QFile file(QString::fromLatin1(schema));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << schema;
    const QString sql = QString::fromUtf8(file.readAll());
    for (auto it = table.globalMatch(sql); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString name = m.captured(1);
      QStringList columns;
      for (const QString& line : m.captured(2).split(QLatin1Char('\n'))) {
        const QString column = line.trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
        if (column.isEmpty() || column.startsWith(QStringLiteral("--")) || column == QStringLiteral("PRIMARY") ||
            column == QStringLiteral("UNIQUE") || column == QStringLiteral("CONSTRAINT") || column == QStringLiteral("CHECK"))
          continue;
        columns << column;
      }
      ++tables;
      const QString named = ChangedRowName(name, [&](const QString& column) {
        return columns.contains(column, Qt::CaseInsensitive) ? Variant(column + QStringLiteral("值")) : Variant::null();
      });
      // The estate alone names no row but the estate's own.
      const QString beyondEstate = named.startsWith(zh("小区 ")) ? named.section(QLatin1Char(' '), 2) : named;
      EXPECT_FALSE((name == zh("小区资料") ? named : beyondEstate).isEmpty())
          << name.toStdString() << " (" << columns.join(QLatin1Char(',')).toStdString() << ") is named \""
          << named.toStdString() << "\"";
    }
  }
  EXPECT_GT(tables, 20);
}

}  // namespace
