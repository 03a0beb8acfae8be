// A row refused by a unique key (another seat wrote the same code first) is told in Chinese as
// the record it doubles, with the values the row holds: for every unique key of the local
// databases' schemas (found in the schemas themselves, so a key added later is covered) and of
// the company database, on adding and on editing a row, and without the values where a
// statement of the program wrote it; never the key's name, "index" or SQLite's words.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <vector>

#include "platform/data/ado.h"
#include "platform/utf8.h"
#include "platform/data/keyrefusal.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/money.h"
#include "platform/operatortext.h"
#include "tests/platform/data_util.h"
#include "tests/platform/pg_server.h"

namespace {


// One unique key found in a schema: its name (the table's row number has none), its table, the
// columns it keeps single and those its expressions read.
struct FoundKey {
  QString name, table;
  QStringList columns;
};

std::vector<FoundKey> uniqueKeys(SqliteFixtureDb& db) {
  std::vector<FoundKey> keys;
  auto rows = [&](const QString& sql) {
    auto q = db.query(sql);
    q->Open();
    std::vector<QStringList> out;
    for (; !q->Eof(); q->Next()) {
      QStringList row;
      for (TField* f : q->Fields()) row << f->AsString();
      out.push_back(row);
    }
    return out;
  };
  // A text index (a virtual table) and the tables SQLite keeps it in hold no key of the office's.
  for (const QStringList& t : rows(u("select name from sqlite_master m where type='table' and name not like 'sqlite%' "
                                     "and sql not like 'CREATE VIRTUAL%' and not exists (select 1 from sqlite_master v "
                                     "where v.type='table' and v.sql like 'CREATE VIRTUAL%' and m.name like v.name || '\\_%' "
                                     "escape '\\') order by name"))) {
    const QString table = t[0];
    for (const QStringList& ix : rows(u("select name from pragma_index_list('%1') where \"unique\"=1").arg(table))) {
      FoundKey k{ix[0], table, {}};
      for (const QStringList& c : rows(u("select name from pragma_index_info('%1') where name is not null").arg(ix[0])))
        k.columns << c[0];
      // Keys over expressions read the estate (ifnull(小区代码, '')).
      if (!rows(u("select 1 from pragma_index_xinfo('%1') where cid=-2").arg(ix[0])).empty()) k.columns << u("小区代码");
      keys.push_back(k);
    }
    const auto rowNumber = rows(u("select name from pragma_table_info('%1') where pk=1 and upper(type)='INTEGER'").arg(table));
    if (rowNumber.size() == 1) keys.push_back(FoundKey{QString(), table, {rowNumber[0][0]}});
  }
  return keys;
}

// A value for a column of this declared type; texts are `text`.
void setValue(TField* f, const QString& type, const QString& text, int number) {
  const QString t = type.toUpper();
  if (t.startsWith(u("INTEGER"))) f->SetAsInteger(number);
  else if (t.startsWith(u("FLOAT"))) f->SetAsFloat(number + 0.5);
  else if (t.startsWith(u("MONEY"))) f->SetAsMoney(Money::fromUnits(number * 10000));
  else if (t.startsWith(u("BOOLEAN"))) f->SetAsBoolean(false);
  else if (t.startsWith(u("DATETIME"))) f->SetAsDateTime(EncodeDateTime(2024, 1, 1, 0, 0, 0));
  else f->SetAsString(text);
}

// What no refusal an operator reads may hold: the database's words and the key's own name.
void expectOfficeWords(const QString& shown, const FoundKey& k) {
  for (const char* word : {"index", "UNIQUE", "constraint", "记录重复："})
    EXPECT_FALSE(shown.contains(u(word), Qt::CaseInsensitive)) << word << " in: " << shown.toStdString();
  if (!k.name.isEmpty()) EXPECT_FALSE(shown.contains(k.name)) << shown.toStdString();
  EXPECT_FALSE(shown.contains(k.table + u("."))) << shown.toStdString();
}

}  // namespace

TEST(KeyRefusals, EveryUniqueKeyOfTheSchemasNamesTheRecordWithItsValues) {
  for (const char* base : {"kelo", "tongyong", "data"}) {
    SCOPED_TRACE(base);
    SqliteFixtureDb db;
    db.conn.Execute(TADOConnection::SchemaScriptFor(u(base)));
    const std::vector<FoundKey> keys = uniqueKeys(db);
    if (QString::fromLatin1(base) == u("kelo")) ASSERT_GE(keys.size(), 16u);
    for (const FoundKey& k : keys) {
      SCOPED_TRACE((k.table + u(" ") + k.name).toStdString());
      // The columns the row fills: the key's, the estate, and those that must have a value.
      db.conn.Execute(u("delete from ") + k.table);
      auto q = db.query(u("select * from ") + k.table);
      q->Open();
      struct Filled {
        QString column, type;
        bool key;
      };
      std::vector<Filled> filled;
      {
        auto info = db.query(u("select name, type, \"notnull\", dflt_value is null from pragma_table_info('%1')").arg(k.table));
        info->Open();
        for (; !info->Eof(); info->Next()) {
          const QString column = info->Fields()[0]->AsString();
          const bool key = k.columns.contains(column, Qt::CaseInsensitive);
          const bool needed = info->Fields()[2]->AsInteger() == 1 && info->Fields()[3]->AsInteger() == 1;
          if (key || needed || column == u("小区代码")) filled.push_back({column, info->Fields()[1]->AsString(), key});
        }
      }
      // Each key column gets a value of its own ("V1", "V2", ...; numbers 41, 42, ...), so the
      // sentence must name each of them; the other columns differ from write to write, so only
      // the key under test can refuse (a table may have two).
      auto write = [&](int seq, bool sameKey) {
        int n = 0;
        for (const Filled& f : filled) {
          ++n;
          QString text = f.column == u("小区代码") ? u("0001") : u("V%1").arg(n);
          int number = 40 + n;
          if (f.key && !sameKey) {
            text = f.column == u("小区代码") ? u("0002") : text + u("X");
            number += 100;
          } else if (!f.key && f.column != u("小区代码")) {
            text += u("-%1").arg(seq);
            number += 1000 * seq;
          }
          // A year and a month hold their one stored form (four digits; 1 to 12 without a zero).
          if (f.column == u("年度")) text = f.key ? (sameKey ? u("2024") : u("2025")) : QString::number(2000 + seq);
          if (f.column == u("月份")) text = f.key ? (sameKey ? u("3") : u("4")) : QString::number(seq % 12 + 1);
          setValue(q->FieldByName(f.column), f.type, text, number);
        }
      };
      auto expectNamed = [&](const QString& shown) {
        expectOfficeWords(shown, k);
        int n = 0;
        for (const Filled& f : filled) {
          ++n;
          if (!f.key || f.column == u("小区代码")) continue;
          // A date is written as the office reads dates (the key's rows all hold 2024-1-1).
          const QString value = f.column == u("年度")                          ? u("2024")
                                : f.column == u("月份")                          ? u("3")
                                : f.type.toUpper().startsWith(u("INTEGER"))    ? QString::number(40 + n)
                                : f.type.toUpper().startsWith(u("DATETIME")) ? u("2024-1-1")
                                                                              : u("V%1").arg(n);
          EXPECT_TRUE(shown.contains(value)) << f.column.toStdString() << " = " << value.toStdString() << " not named in: "
                                             << shown.toStdString();
        }
      };
      q->Append();
      write(1, true);
      q->Post();
      // What the operator reads when the row is posted (it must be refused).
      auto refusalOfPost = [&](const char* what) {
        QString shown;
        try {
          q->Post();
          ADD_FAILURE() << what;
        } catch (const EDatabaseError& e) {
          shown = OperatorText(e.message());
        }
        q->Cancel();
        return shown;
      };
      // Added again.
      q->Append();
      write(2, true);
      expectNamed(refusalOfPost("the doubled row was written"));
      // Another row edited to the same key.
      q->Append();
      write(3, false);
      q->Post();
      q->Edit();
      write(4, true);
      expectNamed(refusalOfPost("the edited row took the key of another"));
      // A statement of the program doubling the row: the record is named without values.
      QStringList columns;
      for (const Filled& f : filled) columns << f.column;
      QString shown;
      try {
        db.conn.Execute(u("insert into %1 (%2) select %2 from %1 where rowid=(select min(rowid) from %1)")
                            .arg(k.table, columns.join(u(","))));
        ADD_FAILURE() << "the statement doubled the row";
      } catch (const EDatabaseError& e) {
        shown = OperatorText(e.message());
      }
      expectOfficeWords(shown, k);
      EXPECT_FALSE(shown.isEmpty());
    }
  }
}

TEST(KeyRefusals, TheOfficesKeysReadAsItsClerksSayThem) {
  struct Case {
    const char* raised;
    const char* values;  // column=value pairs of the refused row, ';'-separated
    const char* shown;
  };
  const Case cases[] = {
      {"UNIQUE constraint failed: index '房屋资料_小区代码_房屋代码'", "小区代码=0001;房屋代码=H1", "该小区已有房屋代码 H1"},
      {"UNIQUE constraint failed: index '房屋资料_小区代码_房屋代码'", "", "该小区已有这个房屋代码"},
      {"UNIQUE constraint failed: 小区资料.小区代码", "小区代码=0002", "已有小区代码为 0002 的小区"},
      {"UNIQUE constraint failed: 收据号码.年度", "年度=2024", "已有 2024 年的收据号码记录"},
      {"UNIQUE constraint failed: index '收费明细表_房屋_月份'", "房屋代码=H1;年度=2024;月份=5;收费名称=物业费",
       "该小区的房屋 H1 已有 2024年5月的物业费收费记录"},
      {"存盘失败：UNIQUE constraint failed: index '楼宇资料_小区代码_楼宇代码'", "楼宇代码=A", "存盘失败：该小区已有楼宇代码 A"},
      // The company server names the value in its detail.
      {"ERROR:  duplicate key value violates unique constraint \"公司文件_pkey\"\nDETAIL:  Key (发文号)=(FW-1) already exists.", "",
       "已有发文号为 FW-1 的公司文件"},
      // A key of no schema of the program: a doubled record, its name left out.
      {"UNIQUE constraint failed: 外来表.编号", "", "记录重复：已有相同的记录"},
      {"UNIQUE constraint failed: index '外来索引'", "", "记录重复：已有相同的记录"},
      // Not a key's refusal.
      {"NOT NULL constraint failed: 房屋资料.房屋代码", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raised);
    QHash<QString, QString> values;
    for (const QString& pair : u(c.values).split(u(";"), Qt::SkipEmptyParts)) values.insert(pair.section(u("="), 0, 0), pair.section(u("="), 1));
    EXPECT_EQ(UniqueKeyRefusal(u(c.raised), [&](const QString& column) { return values.value(column); }).toStdString(),
              std::string(c.shown));
  }
}

TEST(KeyRefusals, TheCompanyServersKeyNamesTheDocument) {
  TADOConnection conn;
  ASSERT_NO_FATAL_FAILURE(OpenNewPgDatabase(conn, QStringLiteral("key_refusals")));
  ASSERT_NO_FATAL_FAILURE(RunSchemaResource(conn, QStringLiteral(":/schema/company_pg.sql")));
  TADOQuery q;
  q.SetConnection(&conn);
  q.SQL.Add(u("select * from 公司文件"));
  q.Open();
  for (int i = 0; i < 2; ++i) {
    q.Append();
    q.FieldByName(u("发文号"))->SetAsString(u("FW-1"));
    q.FieldByName(u("文件名称"))->SetAsString(u("通知"));
    q.FieldByName(u("发文日期"))->SetAsDateTime(EncodeDateTime(2024, 1, 1, 0, 0, 0));
    if (i == 0) {
      q.Post();
      continue;
    }
    QString shown;
    try {
      q.Post();
      ADD_FAILURE() << "the doubled document was written";
    } catch (const EDatabaseError& e) {
      shown = OperatorText(e.message());
    }
    q.Cancel();
    EXPECT_EQ(shown.toStdString(), std::string("已有发文号为 FW-1 的公司文件"));
  }
}
