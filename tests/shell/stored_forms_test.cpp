// One stored form per value: the main database refuses, in any tool (the sqlite3 shell here), a
// date, an amount or a code in another form than the program's, naming the table, the column
// and the form; and the start brings what an older release or another tool left into that form,
// leaving (and listing to the administrator) exactly what cannot be read or would make two
// records one.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/jet.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "platform/money.h"
#include "platform/textlength.h"
#include "shell/dm.h"
#include "tests/shell/checks_of_release_before.h"
#include "tests/support/child_process.h"
#include "tests/support/tool_run.h"
#include "tests/support/upgrade_steps.h"
#include "tests/support/work_folder.h"
#include "tests/support/test_seed.h"

namespace {

QString u8s(const char* s) { return QString::fromUtf8(s); }

// The sqlite3 shell run on `file` with `script` on its standard input; its standard error.
QString sqliteShell(const QString& file, const QString& script) {
  const ToolRun shell = RunTool(QStringLiteral("sqlite3"), {file}, 120000, script.toUtf8());
  EXPECT_TRUE(shell.ended) << "the sqlite3 shell did not run";
  return QString::fromUtf8(shell.err);
}

// Straight SQLite access, nothing of the program's opening.
struct Raw {
  sqlite3* db = nullptr;
  explicit Raw(const QString& file) { EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK); }
  ~Raw() { sqlite3_close_v2(db); }
  void exec(const QString& sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql.toStdString();
    sqlite3_free(err);
  }
  // Rows as lists of (typeof, text) pairs joined "type:text".
  std::vector<QStringList> rows(const QString& sql) {
    std::vector<QStringList> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
      return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList r;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        r << (t ? QString::fromUtf8(t) : u8s("<null>"));
      }
      out.push_back(r);
    }
    sqlite3_finalize(st);
    return out;
  }
  // Inserts with `values` bound (a null optional binds NULL, a double binds a double, text binds text).
  qint64 insert(const QString& table, const std::vector<std::pair<QString, QVariant>>& values) {
    QStringList names, marks;
    for (const auto& v : values) {
      names << v.first;
      marks << u8s("?");
    }
    const QString sql = u8s("insert into %1 (%2) values (%3)").arg(table, names.join(u8s(", ")), marks.join(u8s(", ")));
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::vector<QByteArray> keep;
    for (size_t i = 0; i < values.size(); ++i) {
      const QVariant& v = values[i].second;
      const int at = int(i + 1);
      if (!v.isValid() || v.isNull()) sqlite3_bind_null(st, at);
      else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(st, at, v.toDouble());
      else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) sqlite3_bind_int64(st, at, v.toLongLong());
      else {
        keep.push_back(v.toString().toUtf8());
        sqlite3_bind_text(st, at, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
      }
    }
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db) << " in " << sql.toStdString();
    sqlite3_finalize(st);
    return sqlite3_last_insert_rowid(db);
  }
};

// A value of the column's kind, in the form the program stores, for the columns a row needs.
QString goodLiteral(StoredForm form, const QString& type) {
  switch (form) {
    case StoredForm::Date: return u8s("'2015-03-01 08:30:00'");
    case StoredForm::Money: return u8s("100");
    case StoredForm::Code: return u8s("'K1'");
    case StoredForm::Year: return u8s("'2015'");
    case StoredForm::Month: return u8s("'3'");
    case StoredForm::Name: return u8s("'名称一'");
    case StoredForm::Number: return u8s("12");
    case StoredForm::None: break;
  }
  if (type.startsWith(u8s("INTEGER")) || type.startsWith(u8s("BOOLEAN")) || type.startsWith(u8s("FLOAT"))) return u8s("0");
  return u8s("'x'");
}

struct SchemaColumn {
  QString name, type;
  bool notNull;
  StoredForm form;
};

std::map<QString, std::vector<SchemaColumn>> schemaColumns(Raw& raw) {
  std::map<QString, std::vector<SchemaColumn>> out;
  for (const QStringList& t : raw.rows(u8s("select name from sqlite_master where type='table' and sql not like '%VIRTUAL%' "
                                           "and name not like 'sqlite_%' and name not like '%_查找_%'")))
    for (const QStringList& c : raw.rows(u8s("select name, type, \"notnull\" from pragma_table_info('%1')").arg(t[0])))
      out[t[0]].push_back({c[0], c[1], c[2] == u8s("1"), StoredFormOf(c[0], c[1])});
  return out;
}

// What the shell is given for a column of each form, refused, and the words of the refusal.
struct OtherForms {
  StoredForm form;
  QStringList literals;
  QString says;
};

const OtherForms& otherFormsOf(StoredForm form) {
  static const OtherForms all[] = {
      {StoredForm::Date,
       {u8s("'2015-3-1'"), u8s("'2015/03/01 00:00:00'"), u8s("'2015-03-01T08:30:00'"), u8s("42064"), u8s("42064.5"),
        u8s("'2015年3月1日'"), u8s("'2015、3、1'"), u8s("'２０１５-０３-０１ 00:00:00'"), u8s("' 2015-03-01 00:00:00'"),
        u8s("'2015-02-29 00:00:00'"), u8s("'2015-03-01 24:00:00'"), u8s("'2015-03-01'"), u8s("''"),
        u8s("'2015-03-01 08:30:00' || char(0)")},
       u8s("只能保存“年-月-日 时:分:秒”形式的日期")},
      {StoredForm::Money,
       {u8s("''"), u8s("'100元'"), u8s("'１００'"), u8s("500.00015"), u8s("0.00001"), u8s("100000000000"), u8s("-100000000000.5"),
        u8s("'abc'"), u8s("1e300"), u8s("12345678901.12345"), u8s("-99999999999.99999")},
       u8s("只能保存金额数字（最多四位小数")},
      {StoredForm::Code,
       {u8s("' K1'"), u8s("'K1 '"), u8s("'K1' || char(12288)"), u8s("char(9) || 'K1'"), u8s("'K1' || char(10)"), u8s("x'4b31'"),
        u8s("cast('K1' as blob)")},
       u8s("只能保存前后没有空格的代码或名称")},
      // A code with a nought byte is refused for that byte, whatever else is around it.
      {StoredForm::None,
       {u8s("'K1' || char(0) || ' '"), u8s("'K' || char(0) || '1'"), u8s("'K1' || char(0)"), u8s("'收' || char(0) || '费'"),
        u8s("' K' || char(0)")},
       u8s("只能保存不含零字节（U+0000）的代码或名称")},
      {StoredForm::Year,
       {u8s("' 2015'"), u8s("'2015 '"), u8s("'15'"), u8s("'02015'"), u8s("'０２０１５'"), u8s("'２０１５'"), u8s("2015.0"), u8s("'2015年'"),
        u8s("''"), u8s("'0999'"), u8s("x'32303135'"), u8s("'2015' || char(0) || ' '"), u8s("'2015' || char(0)")},
       u8s("只能保存四位数字的年份")},
      {StoredForm::Month,
       {u8s("'03'"), u8s("' 3'"), u8s("'3 '"), u8s("'0'"), u8s("'13'"), u8s("'３'"), u8s("3.0"), u8s("'3月'"), u8s("''"), u8s("'012'"),
        u8s("-3"), u8s("x'33'"), u8s("'3' || char(0) || '1'"), u8s("'12' || char(0)")},
       u8s("只能保存不补零的月份数字 1 到 12")},
      {StoredForm::Name,
       {u8s("'名' || char(0) || '称'"), u8s("'A' || char(0)"), u8s("char(0) || ' B'"), u8s("cast('A' || char(0) || 'B' as blob)")},
       u8s("只能保存不含零字节（U+0000）的名称")},
      {StoredForm::Number,
       {u8s("1.5"), u8s("'x'"), u8s("'１２'"), u8s("'12x'"), u8s("''"), u8s("' '"), u8s("x'3132'"), u8s("'12' || char(0)"), u8s("1e300")},
       u8s("只能保存整数")},
  };
  for (const OtherForms& f : all)
    if (f.form == form) return f;
  return all[0];
}

const OtherForms& kNoughtCodes = otherFormsOf(StoredForm::None);

// A column held to words of its own rather than to its form alone: whether an item is still
// charged (停止收费) takes "是", "否" or nothing, and refuses every other code, blanks and nought bytes.
const OtherForms* ownFormsOf(const QString& column) {
  static const OtherForms stop{StoredForm::Code,
                               otherFormsOf(StoredForm::Code).literals + kNoughtCodes.literals +
                                   QStringList{u8s("'暂停'"), u8s("'Y'"), u8s("''"), u8s("'是 '"), u8s("'否' || char(0)"), u8s("cast('是' as blob)")},
                               u8s("只能保存“是”、“否”或空值")};
  return column == u8s("停止收费") ? &stop : nullptr;
}

// Every DATETIME and MONEY column of the schema and every code that links rows is held to its form,
// and each refusal names its reason.
TEST(StoredFormsTest, TheSqliteShellIsRefusedEveryOtherFormInEveryColumnAndTakesTheProgramsForm) {
  WorkFolder work;
  const QString file = work.file(u8s("kelo.db"));
  QString error;
  ASSERT_TRUE(TADOConnection::CreateDatabaseFile(file, &error)) << error.toStdString();
  std::map<QString, std::vector<SchemaColumn>> tables;
  {
    Raw raw(file);
    tables = schemaColumns(raw);
  }
  // The forms follow the declared types; the codes include those the records link by.
  int dates = 0, datetimeColumns = 0, amounts = 0, moneyColumns = 0;
  QSet<QString> codes;
  for (const auto& [table, columns] : tables)
    for (const SchemaColumn& c : columns) {
      datetimeColumns += c.type.startsWith(u8s("DATETIME"));
      moneyColumns += c.type.startsWith(u8s("MONEY"));
      dates += c.form == StoredForm::Date;
      amounts += c.form == StoredForm::Money;
      if (c.form == StoredForm::Code) codes.insert(table + u8s(".") + c.name);
    }
  EXPECT_EQ(dates, datetimeColumns);
  EXPECT_EQ(amounts, moneyColumns);
  for (const char* code : {"小区资料.小区代码", "楼宇资料.楼宇代码", "房屋资料.房屋代码", "客户资料.客户代码", "收费项目.收费名称",
                           "收费明细表.收费名称", "收费明细表.房屋代码", "押金明细表.房屋代码", "楼层信息.代码", "押金类别.代码",
                           "收费汇总表.收费项目", "收费项目.停止收费", "收费项目.计算公式", "收费项目.收费面积", "收费项目.收费周期",
                           "收费项目.收费类别", "房屋收费项目.计算公式", "房屋收费项目.收费类别", "收费明细表.计算公式", "收费明细表.收费面积"})
    EXPECT_TRUE(codes.contains(u8s(code))) << code;

  // Every other form in every column of each table, then one row per table in the program's forms
  // and every other form written over it. The rows in other forms are tried before the good row:
  // a row in another form that also doubles a key is refused by the key first.
  QString script;
  std::map<QString, int> refusalsWanted;  // "表.字段" -> statements refused
  for (const auto& [table, columns] : tables) {
    auto insertWith = [&](const SchemaColumn* tried, const QString& literal) {
      QStringList names, values;
      for (const SchemaColumn& c : columns) {
        if (&c == tried) continue;
        if (!c.notNull && c.form == StoredForm::None) continue;
        names << c.name;
        values << (ownFormsOf(c.name) ? u8s("'否'") : goodLiteral(c.form, c.type));
      }
      if (tried) {
        names << tried->name;
        values << literal;
      }
      if (names.isEmpty()) return u8s("insert into %1 default values;\n").arg(table);
      return u8s("insert into %1 (%2) values (%3);\n").arg(table, names.join(u8s(", ")), values.join(u8s(", ")));
    };
    QString updates;
    for (const SchemaColumn& c : columns) {
      if (c.form == StoredForm::None) continue;
      QStringList literals = ownFormsOf(c.name) ? ownFormsOf(c.name)->literals : otherFormsOf(c.form).literals;
      if (c.form == StoredForm::Code && !ownFormsOf(c.name)) literals << kNoughtCodes.literals;
      for (const QString& literal : literals) {
        script += insertWith(&c, literal);
        updates += u8s("update %1 set %2 = %3 where rowid = 1;\n").arg(table, c.name, literal);
        refusalsWanted[table + u8s(".") + c.name] += 2;
      }
    }
    script += insertWith(nullptr, QString()) + updates;
  }
  const QString said = sqliteShell(file, script);
  std::map<QString, int> refused;
  int lines = 0;
  for (const QString& line : said.split(u8s("\n"), Qt::SkipEmptyParts)) {
    ++lines;
    static const QRegularExpression named(u8s("(\\S+\\.\\S+) (只能保存\\S+)"));
    const QRegularExpressionMatch m = named.match(line);
    if (!m.hasMatch()) {
      ADD_FAILURE() << "not a refusal of a form: " << line.toStdString();
      continue;
    }
    ++refused[m.captured(1)];
  }
  for (const auto& [column, wanted] : refusalsWanted) {
    EXPECT_EQ(refused[column], wanted) << column.toStdString();
    const QString table = column.section(u8s("."), 0, 0), name = column.section(u8s("."), 1);
    for (const SchemaColumn& c : tables[table]) {
      if (c.name != name) continue;
      const OtherForms& forms = ownFormsOf(c.name) ? *ownFormsOf(c.name) : otherFormsOf(c.form);
      EXPECT_EQ(said.count(u8s(" ") + column + u8s(" ") + forms.says), 2 * forms.literals.size()) << column.toStdString();
      if (c.form == StoredForm::Code && !ownFormsOf(c.name))
        EXPECT_EQ(said.count(u8s(" ") + column + u8s(" ") + kNoughtCodes.says), 2 * kNoughtCodes.literals.size()) << column.toStdString();
    }
  }
  EXPECT_EQ(lines, std::accumulate(refusalsWanted.begin(), refusalsWanted.end(), 0, [](int n, const auto& p) { return n + p.second; }));
  // The good rows went in and kept their forms; no refused row went in.
  Raw raw(file);
  for (const auto& [table, columns] : tables) {
    if (table == u8s("数据变动")) continue;
    // A new file holds one row of these already (the first estate, operator, company and counter).
    const int expected =
        table == u8s("小区资料") || table == u8s("权限表") || table == u8s("公司信息") || table == u8s("编号计数") ? 2 : 1;
    EXPECT_EQ(raw.rows(u8s("select count(*) from %1").arg(table)).front().front().toInt(), expected) << table.toStdString();
  }
  EXPECT_EQ(raw.rows(u8s("select 开始日期, 收费金额, 房屋代码 from 收费明细表")).front(),
            (QStringList{u8s("2015-03-01 08:30:00"), u8s("100"), u8s("K1")}));

  // The forms the program writes are taken in every range the types hold.
  const char* taken[][2] = {{"'0001-01-01 00:00:00'", "0.0001"},      {"'9999-12-31 23:59:59'", "-99999999999.9999"},
                            {"'2016-02-29 12:00:00'", "12345678.1234"}, {"NULL", "NULL"},
                            {"'2015-12-31 23:59:59'", "0.3"},          {"'1899-12-30 00:00:00'", "-0.5"}};
  QString more;
  int month = 0;
  for (const auto& t : taken)
    more += u8s("insert into 收费明细表 (房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额) values ('K1', 'K1', '2016', '%1', %2, %3);\n")
                .arg(++month)
                .arg(u8s(t[0]), u8s(t[1]));
  EXPECT_EQ(sqliteShell(file, more), QString());
  EXPECT_EQ(raw.rows(u8s("select count(*) from 收费明细表")).front().front(), u8s("7"));

  // A row an older release left in another form takes every other change; the value itself
  // changes only into the form.
  const QString insertCheck = raw.rows(u8s("select sql from sqlite_master where name = '收费明细表_形式_增'")).front().front();
  raw.exec(u8s("drop trigger 收费明细表_形式_增"));
  raw.exec(u8s("insert into 收费明细表 (房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额) values ('K2', 'K1', '2015', '1', '2015-1-1', '100元')"));
  raw.exec(insertCheck);
  const QString left = sqliteShell(file, u8s("update 收费明细表 set 缴费状态 = '现金', 备注 = '改过' where 房屋代码 = 'K2';\n"
                                              "update 收费明细表 set 开始日期 = '2015-1-2' where 房屋代码 = 'K2';\n"
                                              "update 收费明细表 set 收费金额 = '200元' where 房屋代码 = 'K2';\n"
                                              "update 收费明细表 set 开始日期 = '2015-01-01 00:00:00', 收费金额 = 100 where 房屋代码 = 'K2';\n"));
  EXPECT_EQ(left.count(u8s("只能保存")), 2) << left.toStdString();
  EXPECT_EQ(raw.rows(u8s("select 缴费状态, 备注, 开始日期, 收费金额 from 收费明细表 where 房屋代码 = 'K2'")).front(),
            (QStringList{u8s("现金"), u8s("改过"), u8s("2015-01-01 00:00:00"), u8s("100")}));
}

// A value refused in one row of a statement of several rows refuses the whole statement, in any
// tool: no row of it stays, nor what the tables' other triggers wrote for its rows (the counts of
// changed data, the search of the deposits), whether the refused row comes first, between or
// last, and whatever the statement's conflict clause.
TEST(StoredFormsTest, ARefusedRowTakesBackEverythingItsStatementWrote) {
  WorkFolder work;
  const QString file = work.file(u8s("kelo.db"));
  QString error;
  ASSERT_TRUE(TADOConnection::CreateDatabaseFile(file, &error)) << error.toStdString();
  {
    Raw raw(file);
    raw.exec(u8s("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) values "
                 "('0001', 'K1', '物业费', '2015', '1', 100, '未缴费'), ('0001', 'K1', '物业费', '2015', '2', 100, '未缴费'); "
                 "insert into 押金明细表 (日期, 房屋代码, 操作类型, 金额, 备注) values ('2015-01-01 00:00:00', 'K1', '收取', 10, '原有押金款')"));
  }
  const QString state = u8s(
      "select (select group_concat(数据 || '=' || 次数, ',') from 数据变动) || '|' || "
      "(select group_concat(房屋代码 || '/' || 年度 || '/' || 月份 || '/' || 收费金额 || '/' || 缴费状态, ',') from 收费明细表) || '|' || "
      "(select group_concat(房屋代码 || '/' || 日期 || '/' || 金额, ',') from 押金明细表) || '|' || "
      "(select count(*) from 押金明细表_查找 where 押金明细表_查找 match '押金款')");
  const auto stateOf = [&] { return Raw(file).rows(state).front().front(); };
  const QString before = stateOf();
  struct Case {
    const char* what;
    const char* sql;
    const char* says;
  };
  const Case cases[] = {
      {"bills, the second row's month padded",
       "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) values "
       "('0001', 'K2', '物业费', '2015', '1', 100, '未缴费'), ('0001', 'K2', '物业费', '2015', '02', 100, '未缴费'), "
       "('0001', 'K2', '物业费', '2015', '3', 100, '未缴费')",
       "收费明细表.月份 只能保存"},
      {"bills, the first row's amount a text",
       "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额) values "
       "('0001', 'K3', '物业费', '2015', '1', '一百元'), ('0001', 'K3', '物业费', '2015', '2', 100)",
       "收费明细表.收费金额 只能保存"},
      {"deposits searched by their remarks, the last row's date in another form",
       "insert into 押金明细表 (日期, 房屋代码, 操作类型, 金额, 备注) values ('2015-02-01 00:00:00', 'K2', '收取', 5, '新押金款一'), "
       "('2015-2-2', 'K2', '收取', 6, '新押金款二')",
       "押金明细表.日期 只能保存"},
      {"every bill paid, the last with a blank after its state",
       "update 收费明细表 set 缴费状态 = case when 月份 = '2' then '已缴费 ' else '已缴费' end",
       "收费明细表.缴费状态 只能保存"},
      {"a bill replacing the one of its month, its amount beyond the money type",
       "insert or replace into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) values "
       "('0001', 'K1', '物业费', '2015', '1', 0.12345, '未缴费')",
       "收费明细表.收费金额 只能保存"},
      {"a deposit's remark and date changed together", "update 押金明细表 set 备注 = '改过的', 日期 = '2015-01-01'",
       "押金明细表.日期 只能保存"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString said = sqliteShell(file, u8s(c.sql) + u8s(";\n"));
    EXPECT_TRUE(said.contains(u8s(c.says))) << said.toStdString();
    EXPECT_EQ(stateOf(), before);
  }
  // The same statements in the form the file keeps go in whole, and count.
  EXPECT_EQ(sqliteShell(file, u8s("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) values "
                                  "('0001', 'K2', '物业费', '2015', '1', 100, '未缴费'), ('0001', 'K2', '物业费', '2015', '2', 100, '未缴费');\n"
                                  "insert into 押金明细表 (日期, 房屋代码, 操作类型, 金额, 备注) values ('2015-02-01 00:00:00', 'K2', '收取', 5, '新押金款');\n")),
            QString());
  Raw raw(file);
  EXPECT_EQ(raw.rows(u8s("select count(*), (select 次数 from 数据变动 where 数据 = '收费') from 收费明细表")).front(),
            (QStringList{u8s("4"), u8s("4")}));
  EXPECT_EQ(raw.rows(u8s("select count(*) from 押金明细表_查找 where 押金明细表_查找 match '押金款'")).front().front(), u8s("2"));
}

// The bills' key compares the year and the month as text: in the sqlite3 shell a bill of a
// month the house holds, written with the month padded or a blank beside it, is refused, as is a
// state with a blank (it would read as paid), in the bills, the payments and the receipt counter.
TEST(StoredFormsTest, TheSqliteShellIsRefusedASecondBillOfAMonthWrittenInAnotherForm) {
  WorkFolder work;
  const QString file = work.file(u8s("kelo.db"));
  QString error;
  ASSERT_TRUE(TADOConnection::CreateDatabaseFile(file, &error)) << error.toStdString();
  const QString bill = u8s("insert into 收费明细表 (房屋代码, 收费名称, 年度, 月份, 缴费状态) values ('H1', '物业费', %1, %2, %3);\n");
  EXPECT_EQ(sqliteShell(file, bill.arg(u8s("'2015'"), u8s("'3'"), u8s("'未缴费'"))), QString());
  const struct {
    QString sql;
    const char* says;
  } refused[] = {
      {bill.arg(u8s("'2015'"), u8s("'03'"), u8s("'未缴费'")), "收费明细表.月份 只能保存不补零的月份数字 1 到 12"},
      {bill.arg(u8s("'2015'"), u8s("'3 '"), u8s("'未缴费'")), "收费明细表.月份 只能保存不补零的月份数字 1 到 12"},
      {bill.arg(u8s("' 2015'"), u8s("'3'"), u8s("'未缴费'")), "收费明细表.年度 只能保存四位数字的年份"},
      {bill.arg(u8s("'2015'"), u8s("'4'"), u8s("'未缴费 '")), "收费明细表.缴费状态 只能保存前后没有空格的代码或名称"},
      {u8s("update 收费明细表 set 月份 = '03' where 房屋代码 = 'H1';\n"), "收费明细表.月份 只能保存不补零的月份数字 1 到 12"},
      {u8s("update 收费明细表 set 缴费状态 = '未缴费 ' where 房屋代码 = 'H1';\n"), "收费明细表.缴费状态 只能保存前后没有空格的代码或名称"},
      {u8s("insert into 收费汇总表 (房屋代码, 年度, 月份) values ('H1', '2015', '03');\n"), "收费汇总表.月份 只能保存不补零的月份数字 1 到 12"},
      {u8s("insert into 收据号码 (年度, 收据号码) values (' 2015', '201500001');\n"), "收据号码.年度 只能保存四位数字的年份"},
  };
  QStringList statements;
  for (const auto& r : refused) statements << r.sql.trimmed().chopped(1);
  const QStringList answers = SqliteShellAnswers(file, statements);
  for (size_t i = 0; i < std::size(refused); ++i)
    EXPECT_TRUE(answers.value(qsizetype(i)).contains(u8s(refused[i].says))) << refused[i].sql.toStdString();
  Raw raw(file);
  EXPECT_EQ(raw.rows(u8s("select count(*) || '|' || group_concat(年度 || '/' || 月份 || '/' || 缴费状态) from 收费明细表")).front().front(),
            u8s("1|2015/3/未缴费"));
  EXPECT_EQ(raw.rows(u8s("select (select count(*) from 收费汇总表) + (select count(*) from 收据号码)")).front().front(), u8s("0"));
}

// ---------------------------------------------------------------------------------------
// Offices whose rows another hand wrote

QString wide(const QString& ascii) {
  QString out;
  for (QChar c : ascii) out += c.isDigit() ? QChar(char16_t(0xFF10 + c.digitValue())) : c;
  return out;
}

// A cell another tool wrote, what the file held right after, and what the start must make of it.
struct WrittenCell {
  QString table;
  qint64 row;
  QString column;
  QString before;                 // typeof and text right after the write: "text:2015-3-1"
  std::optional<QString> wanted;  // typeof and text after the start; none: left as stored
};

class OtherHandOffice {
 public:
  OtherHandOffice(unsigned seed, Raw& raw) : rng_(seed), raw_(raw) {}

  std::vector<WrittenCell> cells;

  void write() {
    raw_.exec(u8s("insert into 小区资料 (小区代码, 小区名称) values ('0002', '东湖花园')"));
    for (const char* estate : {"0001", "0002"}) {
      for (const char* code : {"A-1-101", "A-1-102", "A-1-103", "B-2-201"}) keyed(houses_, u8s("房屋资料"), u8s("房屋代码"), u8s(estate), u8s(code));
      for (const char* item : {"水费", "电费", "物业费"}) keyed(items_, u8s("收费项目"), u8s("收费名称"), u8s(estate), u8s(item));
    }
    // Keyed codes: trimmed where no other record of the estate holds the trimmed code.
    keptHouses_ = trimKeyed(houses_, u8s("房屋资料"), u8s("房屋代码"));
    keptItems_ = trimKeyed(items_, u8s("收费项目"), u8s("收费名称"));
    bills();
    deposits();
    complaints();
    meters();
  }

  // The start brings the bills' house codes, then their item names (the order of the codes'
  // kinds), each where its record was trimmed and no other bill holds the key it would take.
  void expectBillCodes() {
    for (const bool houseColumn : {true, false}) {
      const QString column = houseColumn ? u8s("房屋代码") : u8s("收费名称");
      const std::set<QString>& kept = houseColumn ? keptHouses_ : keptItems_;
      for (Bill& b : bills_) {
        QString& code = houseColumn ? b.house : b.item;
        if (code.trimmed() == code) continue;
        WrittenCell& cell = cells[houseColumn ? b.houseCell : b.itemCell];
        if (kept.count(b.estate + u8s("\n") + code.toLower())) continue;
        Bill moved = b;
        (houseColumn ? moved.house : moved.item) = code.trimmed();
        const bool taken = std::any_of(bills_.begin(), bills_.end(), [&](const Bill& o) { return &o != &b && o.key() == moved.key(); });
        if (taken) continue;
        code = code.trimmed();
        cell.wanted = u8s("text:") + code;
      }
      (void)column;
    }
  }

 private:
  struct Record {
    QString estate, code;
    qint64 row;
    size_t cell;
  };
  struct Bill {
    QString estate, house, item;
    int month;
    size_t houseCell, itemCell;
    QString key() const { return estate + u8s("|") + house.toLower() + u8s("|") + item.toLower() + u8s("|") + QString::number(month); }
  };

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  QString periodWritten(int month) {
    switch (pick(5)) {
      case 0: return u8s("0") + QString::number(month);
      case 1: return u8s(" ") + QString::number(month);
      case 2: return QString::number(month) + u8s(" ");
      case 3: return wide(QString::number(month));
      default: return QString::number(month);
    }
  }
  QString blank() {
    static const char16_t blanks[] = {u' ', u'\t', u'\u3000'};
    return QString(QChar(blanks[pick(3)]));
  }
  QString blanked(const QString& code) {
    switch (pick(3)) {
      case 0: return code + blank();
      case 1: return blank() + code;
      default: return blank() + code + blank();
    }
  }
  QString stored(const QString& table, qint64 row, const QString& column) {
    const auto r = raw_.rows(u8s("select typeof(%1) || ':' || ifnull(%1, '') from %2 where rowid = %3").arg(column, table).arg(row));
    return r.empty() ? QString() : r.front().front();
  }
  size_t note(const QString& table, qint64 row, const QString& column, std::optional<QString> wanted, bool same = false) {
    WrittenCell c{table, row, column, stored(table, row, column), wanted};
    if (same) c.wanted = c.before;
    cells.push_back(c);
    return cells.size() - 1;
  }

  // One code of a keyed table in the estate: kept trimmed, with blanks, or both (two records a
  // blank apart, in either order), or twice with other blanks (each reads as the other's code).
  void keyed(std::vector<Record>& records, const QString& table, const QString& column, const QString& estate, const QString& code) {
    const int form = pick(5);
    QStringList written;
    if (form == 0) written << code;
    else if (form == 1) written << blanked(code);
    else if (form == 2) written << code << blanked(code);
    else if (form == 3) written << blanked(code) << code;
    else written << code + u8s(" ") << u8s("\t") + code.toLower();
    for (const QString& w : written) {
      std::vector<std::pair<QString, QVariant>> values{{u8s("小区代码"), estate}, {column, w}};
      // An item's formula and whether it is still charged, now and then with blanks around them.
      const bool item = table == u8s("收费项目");
      const QVariant stopped = pick(3) == 0 ? QVariant() : QVariant(pick(2) ? u8s("否") : blanked(u8s("否")));
      if (item) {
        values.push_back({u8s("计算公式"), pick(2) ? u8s("单价*面积") : blanked(u8s("单价*面积"))});
        values.push_back({u8s("停止收费"), stopped});
      }
      const qint64 row = raw_.insert(table, values);
      records.push_back({estate, w, row, note(table, row, column, u8s("text:") + w)});
      if (item) {
        note(table, row, u8s("计算公式"), u8s("text:单价*面积"));
        // Nothing chosen is "否", as the item window saves it.
        note(table, row, u8s("停止收费"), u8s("text:否"));
      }
    }
  }

  std::set<QString> trimKeyed(std::vector<Record>& records, const QString&, const QString&) {
    std::set<QString> kept;
    for (Record& r : records) {
      const QString trimmed = r.code.trimmed();
      if (trimmed == r.code) continue;
      // Taken as the windows judge it: another record of the estate reading as the trimmed code.
      const bool taken = std::any_of(records.begin(), records.end(), [&](const Record& o) {
        return &o != &r && o.estate == r.estate && o.code.trimmed().toLower() == trimmed.toLower();
      });
      if (taken) {
        kept.insert(r.estate + u8s("\n") + r.code.toLower());
        cells[r.cell].wanted.reset();
      } else {
        r.code = trimmed;
        cells[r.cell].wanted = u8s("text:") + trimmed;
      }
    }
    return kept;
  }

  // A date in another form, and the stored text it reads as; `nullable` says whether the column
  // may hold null (an empty text then becomes null, else it stays).
  std::pair<QVariant, std::optional<QString>> date(bool nullable) {
    const QDate d(2015, 1 + pick(12), 1 + pick(28));
    const QTime t = pick(2) ? QTime(0, 0) : QTime(pick(24), pick(60), pick(60));
    const QString iso = d.toString(u8s("yyyy-MM-dd")) + u8s(" ") + t.toString(u8s("hh:mm:ss"));
    const QString day = d.toString(u8s("yyyy-MM-dd")) + u8s(" 00:00:00");
    switch (pick(14)) {
      case 0: return {iso, u8s("text:") + iso};
      case 1: return {d.toString(u8s("yyyy-M-d")), u8s("text:") + day};
      case 2: return {d.toString(u8s("yyyy/MM/dd")) + u8s(" ") + t.toString(u8s("hh:mm:ss")), u8s("text:") + iso};
      case 3: return {d.toString(u8s("yyyy-MM-dd")) + u8s("T") + t.toString(u8s("hh:mm:ss")), u8s("text:") + iso};
      case 4: return {QVariant(qlonglong(QDate(1899, 12, 30).daysTo(d))), u8s("text:") + day};
      case 5: return {d.toString(u8s("yyyy年M月d日")), u8s("text:") + day};
      case 6: return {d.toString(u8s("yyyy、M、d")), u8s("text:") + day};
      case 7: return {wide(iso), u8s("text:") + iso};
      case 8: return {u8s("  ") + iso + u8s(" "), u8s("text:") + iso};
      case 9: return {d.toString(u8s("yyyy.M.d")), u8s("text:") + day};
      case 10:
        if (nullable) return {u8s(""), u8s("null:")};
        return {u8s(""), std::nullopt};
      case 11: return {QVariant(), u8s("null:")};
      case 12: return {d.toString(u8s("M月d日")), std::nullopt};  // no year: no stored date
      default: {
        // No day, no date, or a year before the first (which the release before's check took).
        const int k = pick(3);
        return {k == 0 ? u8s("2015-13-01") : k == 1 ? u8s("不详") : u8s("-0001-03-01 00:00:00"), std::nullopt};
      }
    }
  }

  // An amount in another form, and what it reads as.
  std::pair<QVariant, std::optional<QString>> amount() {
    const qint64 units = 1 + pick(9999999);
    const QString text = QString::number(double(units) / 10000.0, 'f', 4).remove(QRegularExpression(u8s("\\.?0+$")));
    const QString number = (units % 10000 == 0 ? u8s("integer:") : u8s("real:")) + text;
    switch (pick(9)) {
      case 0: return {double(units) / 10000.0, number};
      case 1: return {wide(text), number};
      case 2: return {text + u8s("元"), std::nullopt};
      case 3: return {u8s(""), std::nullopt};
      case 4: {
        // A fifth decimal, a half: rounded to the even fourth.
        const qint64 even = units % 2 == 0 ? units : units + 1;
        const QString rounded = QString::number(double(even) / 10000.0, 'f', 4).remove(QRegularExpression(u8s("\\.?0+$")));
        return {double(units * 10 + 5) / 100000.0, (even % 10000 == 0 ? u8s("integer:") : u8s("real:")) + rounded};
      }
      case 5: return {u8s(" ") + text + u8s(" "), number};  // the column's affinity stores a number
      case 6: return {QVariant(), u8s("null:")};
      case 7: return {1e12 + double(units), std::nullopt};
      default: return {u8s("１００"), u8s("integer:100")};
    }
  }

  void bills() {
    QSet<QString> pairedHouses, pairedItems;
    auto pairs = [](const std::vector<Record>& records, QSet<QString>& out) {
      for (const Record& r : records)
        for (const Record& o : records)
          if (&o != &r && o.estate == r.estate && o.code.trimmed().toLower() == r.code.trimmed().toLower()) out.insert(r.estate + r.code.trimmed());
    };
    pairs(houses_, pairedHouses);
    pairs(items_, pairedItems);
    // The record's code as a bill names it: as the record keeps it, or (a record kept without
    // blanks, none a blank apart) a blank apart.
    auto named = [&](const Record& r, const QString& stored, const QSet<QString>& paired) {
      if (stored.trimmed() == stored && !paired.contains(r.estate + stored) && pick(3) == 0) return blanked(stored);
      return stored;
    };
    std::vector<QString> houseNames, itemNames;
    for (const Record& h : houses_) {
      const QString houseStored = cells[h.cell].before.mid(5);
      for (const Record& i : items_) {
        if (i.estate != h.estate) continue;
        const QString itemStored = cells[i.cell].before.mid(5);
        for (int month = 1; month <= 2; ++month) {
          const QString house = named(h, houseStored, pairedHouses), item = named(i, itemStored, pairedItems);
          addBill(h.estate, house, item, month);
          // Now and then the same bill once more, written a blank apart: the key it would take is held.
          if (house == houseStored && item == itemStored && !pairedHouses.contains(h.estate + houseStored) && pick(8) == 0)
            addBill(h.estate, blanked(house), item, month);
        }
      }
    }
  }

  void addBill(const QString& estate, const QString& house, const QString& item, int month) {
    const auto [start, startWanted] = date(true);
    const auto [paid, paidWanted] = date(true);
    const auto [due, dueWanted] = amount();
    static const QVariant states[] = {u8s("未缴费"), u8s("现金"), u8s(""), QVariant(), u8s("未缴费 "), u8s("\t现金")};
    const QVariant state = states[pick(6)];
    // The year and the month as another tool wrote them: padded, blanks around, or as the program does.
    const QString year = pick(4) == 0 ? blanked(u8s("2015")) : u8s("2015");
    const QString monthWritten = periodWritten(month);
    const qint64 row = raw_.insert(u8s("收费明细表"), {{u8s("小区代码"), estate},
                                                    {u8s("房屋代码"), house},
                                                    {u8s("收费名称"), item},
                                                    {u8s("年度"), year},
                                                    {u8s("月份"), monthWritten},
                                                    {u8s("开始日期"), start},
                                                    {u8s("缴费时间"), paid},
                                                    {u8s("收费金额"), due},
                                                    {u8s("缴费状态"), state}});
    // Now and then the bill's payment, naming the item as the bill does: trimmed where the
    // item is, left as stored beside an item kept so.
    if (pick(3) == 0) {
      const QString p = u8s("收费汇总表");
      const qint64 paid = raw_.insert(p, {{u8s("小区代码"), estate}, {u8s("收费项目"), item}});
      if (item.trimmed() == item) note(p, paid, u8s("收费项目"), std::nullopt, true);
      else if (keptItems_.count(estate + u8s("\n") + item.toLower())) note(p, paid, u8s("收费项目"), std::nullopt);
      else note(p, paid, u8s("收费项目"), u8s("text:") + item.trimmed());
    }
    const QString t = u8s("收费明细表");
    note(t, row, u8s("开始日期"), startWanted);
    note(t, row, u8s("缴费时间"), paidWanted);
    note(t, row, u8s("收费金额"), dueWanted);
    if (state.toString().trimmed() != state.toString()) note(t, row, u8s("缴费状态"), u8s("text:") + state.toString().trimmed());
    else note(t, row, u8s("缴费状态"), std::nullopt, true);
    note(t, row, u8s("年度"), u8s("text:2015"));
    note(t, row, u8s("月份"), u8s("text:") + QString::number(month));
    // Now and then the same bill once more with its month padded: read as the program reads it,
    // it is the same bill, so the start leaves its month as stored and lists it.
    if (house.trimmed() == house && item.trimmed() == item && pick(6) == 0) {
      const qint64 twin = raw_.insert(t, {{u8s("小区代码"), estate},
                                         {u8s("房屋代码"), house},
                                         {u8s("收费名称"), item},
                                         {u8s("年度"), u8s("2015")},
                                         {u8s("月份"), (monthWritten.startsWith(u8s("0")) ? u8s("00") : u8s("0")) + QString::number(month)}});
      note(t, twin, u8s("月份"), std::nullopt);
    }
    const size_t houseCell = note(t, row, u8s("房屋代码"), std::nullopt, true);
    const size_t itemCell = note(t, row, u8s("收费名称"), std::nullopt, true);
    // Codes with blanks are settled by expectBillCodes; until then each stays as written.
    if (house.trimmed() != house) cells[houseCell].wanted.reset();
    if (item.trimmed() != item) cells[itemCell].wanted.reset();
    bills_.push_back({estate, house, item, month, houseCell, itemCell});
  }

  void deposits() {
    for (const Record& h : houses_) {
      const QString house = cells[h.cell].before.mid(5);
      for (int n = 0; n < 2; ++n) {
        const auto [day, dayWanted] = date(false);
        const auto [sum, sumWanted] = amount();
        const QString written = house.trimmed() == house && pick(3) == 0 ? blanked(house) : house;
        const qint64 row = raw_.insert(u8s("押金明细表"), {{u8s("日期"), day.isValid() ? day : QVariant(u8s("2015-01-01 00:00:00"))},
                                                        {u8s("小区代码"), h.estate},
                                                        {u8s("房屋代码"), written},
                                                        {u8s("操作类型"), u8s("收取")},
                                                        {u8s("金额"), sum}});
        const QString t = u8s("押金明细表");
        note(t, row, u8s("日期"), day.isValid() ? dayWanted : u8s("text:2015-01-01 00:00:00"));
        note(t, row, u8s("金额"), sumWanted);
        // A house code with blanks follows its house: kept with it, else trimmed.
        std::optional<QString> code = u8s("text:") + written;
        if (written.trimmed() != written)
          code = keptHouses_.count(h.estate + u8s("\n") + written.toLower()) ? std::nullopt : std::optional<QString>(u8s("text:") + written.trimmed());
        note(t, row, u8s("房屋代码"), code);
      }
    }
  }

  void complaints() {
    for (int n = 0; n < 6; ++n) {
      const auto [day, dayWanted] = date(true);
      const qint64 row = raw_.insert(u8s("业主投诉表"), {{u8s("投诉单号"), u8s("T%1").arg(n)},
                                                      {u8s("小区代码"), n % 2 ? u8s("0002") : u8s("0001")},
                                                      {u8s("投诉日期"), day},
                                                      {u8s("处理结果"), n % 3 ? QVariant(u8s("未完成")) : QVariant()}});
      note(u8s("业主投诉表"), row, u8s("投诉日期"), dayWanted);
    }
  }

  // A building's meter of one month written twice in two forms: the row in another form, once
  // read, would be the month's second row, and stays as stored; a month of its own is read.
  void meters() {
    const QString t = u8s("楼宇电表分摊");
    auto meter = [&](const QString& day) {
      return raw_.insert(t, {{u8s("小区代码"), u8s("0001")}, {u8s("楼宇代码"), u8s("B")}, {u8s("收费日期"), day},
                             {u8s("本月止码"), 10}, {u8s("收费名称"), u8s("电费")}});
    };
    const qint64 kept = meter(u8s("2015-3-1"));
    note(t, kept, u8s("收费日期"), std::nullopt);
    const qint64 month = meter(u8s("2015-03-05 00:00:00"));
    note(t, month, u8s("收费日期"), u8s("text:2015-03-05 00:00:00"));
    const qint64 own = meter(u8s("2015/4/1"));
    note(t, own, u8s("收费日期"), u8s("text:2015-04-01 00:00:00"));
  }

  std::mt19937 rng_;
  Raw& raw_;
  std::vector<Record> houses_, items_;
  std::vector<Bill> bills_;
  std::set<QString> keptHouses_, keptItems_;
};

// The program's start over a file holding an earlier release's checks: it starts, and says it put
// today's checks in their place. `told` is what it told, a notice a line.
void StartReplacingEarlierChecks(TDm1::StartCheck& check, QString& told) {
  check = TDm1::PrepareDatabases();
  ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  told = check.notices.join(u8s("\n"));
  EXPECT_TRUE(told.contains(u8s("已经换成本版本的：触发器 "))) << told.toStdString();
}

// The values the administrator is told were left as stored: "表.行.字段" with the value. `lines`
// counts them; a list longer than the notice shows ends with its count, which `lines` then is.
std::set<QString> listedAsLeft(const QStringList& notices, int* lines) {
  std::set<QString> listed;
  *lines = 0;
  static const QRegularExpression line(u8s("^表 (\\S+)  第 (\\d+) 行  (\\S+)：“(.*)”（.*）$"));
  static const QRegularExpression total(u8s("^…… 共 (\\d+) 处$"));
  for (const QString& notice : notices) {
    if (!notice.startsWith(u8s("主数据库中有别的程序或旧版本写入的数据"))) continue;
    for (const QString& l : notice.split(u8s("\n")).mid(1)) {
      if (const QRegularExpressionMatch m = total.match(l); m.hasMatch()) {
        EXPECT_EQ(*lines, 200) << "a list shown whole ends with no count";
        *lines = m.captured(1).toInt();
        continue;
      }
      ++*lines;
      const QRegularExpressionMatch m = line.match(l);
      EXPECT_TRUE(m.hasMatch()) << l.toStdString();
      listed.insert(m.captured(1) + u8s(".") + m.captured(2) + u8s(".") + m.captured(3) + u8s("=") + m.captured(4));
    }
  }
  return listed;
}

// The values the administrator is told were brought into their forms: "表.字段" with the count.
std::map<QString, int> listedAsBrought(const QStringList& notices) {
  std::map<QString, int> listed;
  static const QRegularExpression line(u8s("^表 (\\S+)  字段 (\\S+)：(\\d+) 处$"));
  for (const QString& notice : notices) {
    if (!notice.startsWith(u8s("主数据库中别的程序或旧版本写入的"))) continue;
    for (const QString& l : notice.split(u8s("\n")).mid(1)) {
      const QRegularExpressionMatch m = line.match(l);
      EXPECT_TRUE(m.hasMatch()) << l.toStdString();
      listed[m.captured(1) + u8s(".") + m.captured(2)] += m.captured(3).toInt();
    }
  }
  return listed;
}

TEST(StoredFormsTest, TheStartBringsWhatAnotherHandWroteIntoTheOneFormAndListsExactlyWhatItLeaves) {
  const unsigned first = testseed::Seed("generated offices, first", 7300u);
  const int runs = testseed::Given() ? 1 : 4;
  for (unsigned seed = first; seed < first + unsigned(runs); ++seed) {
    SCOPED_TRACE(testseed::Replay(seed));
    testseed::Print("generated office", seed);
    WorkFolder work;
    ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    const QString file = work.file(u8s("kelo.db"));
    std::vector<WrittenCell> cells;
    // An older release's file (even seeds), one whose checks another tool dropped, or (every
    // fourth) one whose checks another tool dropped and made again after its writing: the start
    // finds that file's objects whole and reads its values by several connections at once, every
    // table in many steps here.
    const bool madeAgain = seed % 4 == 3;
    const qint64 rowsReadAtOnce = RowsReadAtOnce;
    RowsReadAtOnce = madeAgain ? 1 : rowsReadAtOnce;
    struct Restore {
      qint64 rows;
      ~Restore() { RowsReadAtOnce = rows; }
    } restore{rowsReadAtOnce};
    {
      Raw raw(file);
      const std::vector<QStringList> checks =
          raw.rows(u8s("select name, sql from sqlite_master where type = 'trigger' and name like '%形式%'"));
      for (const QStringList& t : checks) raw.exec(u8s("drop trigger %1").arg(t[0]));
      if (seed % 2 == 0) raw.exec(u8s("PRAGMA user_version = %1").arg(VersionBefore(MainStep::storedForms)));
      OtherHandOffice office(seed, raw);
      raw.exec(u8s("begin"));
      office.write();
      raw.exec(u8s("commit"));
      office.expectBillCodes();
      cells = office.cells;
      if (madeAgain)
        for (const QStringList& t : checks) raw.exec(t[1]);
    }
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    if (seed % 2) EXPECT_EQ(check.notices.join(u8s("\n")).contains(u8s("已经补上")), !madeAgain) << check.notices.join(u8s("\n")).toStdString();
    Raw raw(file);
    std::set<QString> left;
    std::map<QString, int> brought;
    for (const WrittenCell& c : cells) {
      const QString now = raw.rows(u8s("select typeof(%1) || ':' || ifnull(%1, '') from %2 where rowid = %3").arg(c.column, c.table).arg(c.row)).front().front();
      const QString where = c.table + u8s(".") + QString::number(c.row) + u8s(".") + c.column;
      if (c.wanted) {
        EXPECT_EQ(now, *c.wanted) << where.toStdString() << " written as " << c.before.toStdString();
        if (*c.wanted != c.before) ++brought[c.table + u8s(".") + c.column];
      } else {
        EXPECT_EQ(now, c.before) << where.toStdString() << " is to stay as written";
        left.insert(where + u8s("=") + c.before.section(u8s(":"), 1));
      }
    }
    // The office met every outcome: values rewritten, values left.
    EXPECT_GT(std::count_if(cells.begin(), cells.end(), [](const WrittenCell& c) { return c.wanted && *c.wanted != c.before; }), 20);
    EXPECT_GT(left.size(), 5u);
    int lines = 0;
    const std::set<QString> listed = listedAsLeft(check.notices, &lines);
    EXPECT_EQ(size_t(lines), left.size());
    // And told what was rewritten, column by column.
    EXPECT_EQ(listedAsBrought(check.notices), brought);
    // A list longer than the notice shows names its first lines, each of them left.
    if (left.size() <= 2000) EXPECT_EQ(listed, left);
    else EXPECT_TRUE(listed.size() == 2000 && std::includes(left.begin(), left.end(), listed.begin(), listed.end()));
    // The file holds its checks again, and the next start has nothing to bring or tell.
    EXPECT_EQ(raw.rows(u8s("select count(*) from sqlite_master where type = 'trigger' and name like '%形式%'")).front().front().toInt(), 54);
    const TDm1::StartCheck again = TDm1::PrepareDatabases();
    EXPECT_TRUE(again.problem.isEmpty());
    EXPECT_EQ(again.notices, QStringList());
  }
}

// ---------------------------------------------------------------------------------------
// The checks' conditions

// The conditions of the checks of an earlier release, word for word: today's refuse the same
// dates and codes, and the same amounts but those the money type does not keep as they are.
QString earlierCondition(StoredForm form, const QString& x) {
  switch (form) {
    case StoredForm::Date:
      return u8s("(%1 IS NULL OR (%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' "
                 "AND datetime(%1, '+0 days') IS %1 AND %1 >= '0001'))")
          .arg(x);
    case StoredForm::Money:
      return u8s("(%1 IS NULL OR (typeof(%1) IN ('integer', 'real') AND %1 > -100000000000 AND %1 < 100000000000 AND "
                 "(typeof(%1) = 'integer' OR CAST(%1 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND "
                 "CAST(%1 AS TEXT) NOT GLOB '*[eE]*')))")
          .arg(x);
    case StoredForm::Code:
      return u8s("(%1 IS NULL OR length(%1) = length(trim(%1, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, "
                 "8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288))))")
          .arg(x);
    case StoredForm::Year:
    case StoredForm::Month:
    case StoredForm::Name:
    case StoredForm::Number:
    case StoredForm::None: break;
  }
  return u8s("1");
}

// Whether the money type keeps a stored number as it is: the program reads it as an amount
// within the limit (Money::fromDouble, WithinMoneyLimit) and writes that amount back as the
// very same number (the double of its ten-thousandths, or the whole number).
bool moneyTypeKeeps(int type, qint64 whole, double number) {
  try {
    if (type == SQLITE_INTEGER) return WithinMoneyLimit(Money::fromInt(whole));
    if (type != SQLITE_FLOAT) return false;
    const Money m = Money::fromDouble(number);
    return WithinMoneyLimit(m) && double(m.units()) / double(Money::kScale) == number;
  } catch (const Exception&) {
    return false;
  }
}

// A value as another tool binds it.
struct Bound {
  enum Kind { kInteger, kReal, kText, kBlob } kind;
  qint64 whole = 0;
  double number = 0;
  QByteArray bytes;
};
Bound boundText(const QString& t) { return {Bound::kText, 0, 0, t.toUtf8()}; }
Bound boundReal(double d) { return {Bound::kReal, 0, d, {}}; }
Bound boundWhole(qint64 v) { return {Bound::kInteger, v, 0, {}}; }
Bound boundBlob(const QByteArray& b) { return {Bound::kBlob, 0, 0, b}; }

// Dates in every form met in the offices, around every month's end, in leap and common years
// and at the ends of the years the form holds, with times at and past their ends.
std::vector<Bound> generatedDates(std::mt19937& rng) {
  std::vector<Bound> out;
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
  auto four = [](int n) { return QString::number(n).rightJustified(4, QLatin1Char('0')); };
  const int years[] = {0, 1, 4, 100, 1600, 1899, 1900, 2000, 2015, 2016, 2023, 2024, 2100, 9996, 9999};
  const QString times[] = {u8s("00:00:00"), u8s("23:59:59"), u8s("24:00:00"), u8s("12:60:00"), u8s("12:00:60"), u8s("08:30:00")};
  for (int y : years)
    for (int m = 0; m <= 13; ++m)
      for (int d : {0, 1, 27, 28, 29, 30, 31, 32}) {
        const QString ymd = four(y) + u8s("-") + two(m) + u8s("-") + two(d);
        const QString time = times[pick(6)];
        out.push_back(boundText(ymd + u8s(" ") + time));
        out.push_back(boundText(ymd + u8s(" 00:00:00")));
        switch (pick(12)) {
          case 0: out.push_back(boundText(QString::number(y) + u8s("-") + QString::number(m) + u8s("-") + QString::number(d))); break;
          case 1: out.push_back(boundText(four(y) + u8s("/") + two(m) + u8s("/") + two(d) + u8s(" ") + time)); break;
          case 2: out.push_back(boundText(ymd + u8s("T") + time)); break;
          case 3: out.push_back(boundText(QString::number(y) + u8s("年") + QString::number(m) + u8s("月") + QString::number(d) + u8s("日"))); break;
          case 4: out.push_back(boundText(QString::number(y) + u8s("、") + QString::number(m) + u8s("、") + QString::number(d))); break;
          case 5: out.push_back(boundText(wide(ymd + u8s(" ") + time))); break;
          case 6: out.push_back(boundText(u8s(" ") + ymd + u8s(" ") + time)); break;
          case 7: out.push_back(boundText(ymd + u8s(" ") + time + u8s("\u3000"))); break;
          case 8: out.push_back(boundText(ymd)); break;
          case 9: out.push_back(boundText(ymd + u8s(" ") + time + u8s(".5"))); break;
          case 10: out.push_back(boundText(ymd + u8s(" ") + time + u8s("Z"))); break;
          default: out.push_back(boundBlob((ymd + u8s(" ") + time).toUtf8())); break;
        }
      }
  for (int i = 0; i < 3000; ++i) {
    const QString text = four(pick(10000)) + u8s("-") + two(pick(14)) + u8s("-") + two(pick(33)) + u8s(" ") + two(pick(26)) + u8s(":") +
                         two(pick(62)) + u8s(":") + two(pick(62));
    out.push_back(boundText(text));
  }
  for (const double day : {0.0, 1.0, 42064.0, 42064.5, -1.0, 2958465.0}) {
    out.push_back(boundReal(day));
    out.push_back(boundWhole(qint64(day)));
  }
  for (const char* t : {"", " ", "2015", "20150301", "2015-03-01 08:30", "2015-03-01 08:30:00.000", "2015-03-01 08:30:00 ", "-001-01-01 00:00:00",
                        "10000-01-01 00:00:00", "2015-03-01+08:00:00", "now", "2015-3-1 8:30:00", "-0001-03-01 00:00:00",
                        "-4713-11-24 12:00:00", "-0000-01-01 00:00:00"})
    out.push_back(boundText(u8s(t)));
  return out;
}

// Amounts whole and with four and five decimals at every size up to the limit and past it,
// the neighbours of an amount's double, text and bytes.
std::vector<Bound> generatedAmounts(std::mt19937_64& rng) {
  std::vector<Bound> out;
  const qint64 limit = kMoneyLimitUnits;  // ten-thousandths
  for (const qint64 v : {qint64(0), qint64(1), qint64(99999999999), qint64(100000000000), qint64(1) << 53, qint64(1) << 62,
                         std::numeric_limits<qint64>::max()}) {
    out.push_back(boundWhole(v));
    out.push_back(boundWhole(-v));
  }
  out.push_back(boundWhole(std::numeric_limits<qint64>::min()));
  for (const double d : {0.0, -0.0, 0.3, 0.1 + 0.2, 0.0001, 0.00001, 0.00005, 0.00015, 500.00015, 500.0002, 99999999999.9999, 99999999999.99999,
                         100000000000.0, 100000000000.5, 12345678901.12345, 9999999999.99995, 1e15, 1e300, 5e-324,
                         std::numeric_limits<double>::infinity()}) {
    out.push_back(boundReal(d));
    out.push_back(boundReal(-d));
  }
  auto below = [&](qint64 n) { return qint64(std::uniform_int_distribution<quint64>(0, quint64(n) - 1)(rng)); };
  for (int i = 0; i < 20000; ++i) {
    // Ten-thousandths of every size: 10^k for a k drawn first.
    qint64 size = 1;
    for (int k = int(below(16)); k > 0; --k) size *= 10;
    const qint64 units = (below(size) + (i % 7 == 0 ? limit - size : 0)) * (i % 2 ? -1 : 1);
    const double amount = double(units) / 10000.0;
    out.push_back(boundReal(amount));
    switch (i % 4) {
      case 0: out.push_back(boundReal((double(units) * 10 + double(1 + below(9)) * (units < 0 ? -1 : 1)) / 100000.0)); break;
      case 1: out.push_back(boundReal(std::nextafter(amount, 1e300))); break;
      case 2: out.push_back(boundReal(std::nextafter(amount, -1e300))); break;
      default: out.push_back(boundWhole(units / 10000)); break;
    }
  }
  for (const char* t : {"", "100元", "１００", "100", " 100 ", "100.00015", "1e3", "0x10", "abc", "-0", "12345678901.12345", "1,000",
                        "1,000.25", "-2,500.5", "￥100"})
    out.push_back(boundText(u8s(t)));
  for (const QByteArray& b : {QByteArray(), QByteArray("1"), QByteArray("100.5"), QByteArray(8, '\0')}) out.push_back(boundBlob(b));
  return out;
}

// Codes and names with each blank before, after, around and inside them, and without.
std::vector<Bound> generatedCodes(std::mt19937& rng) {
  std::vector<Bound> out;
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const char16_t blanks[] = {32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232,
                             8233, 8239, 8287, 12288};
  // Characters that are not blanks, some close to them (the joiners U+200C and U+200D among them),
  // and the blanks that show nothing (U+200B, U+2060, U+FEFF), which the earlier checks took.
  const char16_t others[] = {u'A', u'1', u'-', u'水', u'费', u'０', 8, 14, 31, 127, 131, 134, 159, 161, 5759, 8191, 8203, 8204, 8205, 8234, 8240,
                             8288, 12289, 65279};
  const QString codes[] = {u8s("K1"), u8s("A-2-301"), u8s("水费"), u8s("０１"), u8s("")};
  for (const QString& code : codes) {
    out.push_back(boundText(code));
    for (const char16_t b : blanks) {
      const QString blank(QChar{b});
      for (const QString& written : {blank + code, code + blank, blank + code + blank, code.left(1) + blank + code.mid(1), blank})
        out.push_back(boundText(written));
    }
  }
  for (int i = 0; i < 5000; ++i) {
    QString code;
    for (int n = pick(6); n >= 0; --n) code += QChar(pick(4) ? others[pick(int(std::size(others)))] : blanks[pick(int(std::size(blanks)))]);
    out.push_back(boundText(code));
  }
  for (const QByteArray& b : {QByteArray("K1"), QByteArray("K1 "), QByteArray(" K1"), QString(u8s("水费")).toUtf8(), QByteArray()})
    out.push_back(boundBlob(b));
  out.push_back(boundWhole(42));
  out.push_back(boundReal(1.5));
  // Texts of bytes no UTF-8 writer makes: a blank's bytes with more continuation bytes after them
  // (read as one character of another value), a lone continuation byte, a blank after a nought
  // byte, each in front, at the end and alone.
  const QByteArray odd[] = {QByteArray("\xe3\x80\x80\x80"), QByteArray("\xe3\x80\x80\x80\x84\xb8\x80"),
                            QByteArray("\xc2\xa0\x80"), QByteArray("\xc2\x85\xbf"), QByteArray("\xe2\x80\xa8\x80\x80"),
                            QByteArray("\x80"), QByteArray("\xbf"), QByteArray("\xff"), QByteArray("\xe4"), QByteArray("\xe4\xb8"),
                            QByteArray("\x20\x80"), QByteArray("\x09\xbf"), QByteArray("A\0 ", 3), QByteArray(" \0A", 3),
                            QByteArray("\xe4\xb8\x80\0\xe3\x80\x80", 7), QByteArray("\0", 1)};
  for (const QByteArray& b : odd)
    for (const QByteArray& written : {b, b + "K1", QByteArray("K1") + b, QByteArray("\xe6\xb0\xb4") + b, b + "\xe6\xb0\xb4"})
      out.push_back({Bound::kText, 0, 0, written});
  return out;
}

// Every generated value stored in a column of the form's declared type (as another tool writes
// it there) and judged by the earlier condition and today's; the amounts by the money type too.
TEST(StoredFormsTest, TheChecksRefuseWhatTheEarlierChecksRefusedAndEveryAmountTheMoneyTypeDoesNotKeep) {
  const unsigned seed = testseed::Seed("generated values");
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937 rng(seed);
  std::mt19937_64 rng64(seed);
  struct Kind {
    StoredForm form;
    const char* type;
    std::vector<Bound> values;
  };
  const Kind kinds[] = {{StoredForm::Date, "DATETIME", generatedDates(rng)},
                        {StoredForm::Money, "MONEY", generatedAmounts(rng64)},
                        {StoredForm::Code, "TEXT(20) COLLATE NOCASE", generatedCodes(rng)}};
  // In any tool, and on the program's connections, whose functions of the same names as
  // SQLite's own (round ...) work otherwise.
  std::vector<std::pair<bool, const Kind*>> runs;
  for (const bool programs : {false, true})
    for (const Kind& k : kinds) runs.push_back({programs, &k});
  for (const auto& [programs, kind] : runs) {
    const Kind& k = *kind;
    SCOPED_TRACE(testing::Message() << k.type << (programs ? " on the program's connection" : " in a plain SQLite"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    struct Closer {
      sqlite3* db;
      ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    if (programs) RegisterJetFunctions(db);
    // Each value judged where the checks judge it, in a trigger before the row is written (its
    // verdicts kept in the order of the rows), and where the start's pass over the rows judges
    // it, in a query of the stored column.
    const QString setUp = u8s("create table v (x %1); create table verdict (k INTEGER PRIMARY KEY, earlier, now, previous); "
                              "create trigger judged before insert on v begin insert into verdict (earlier, now, previous) values (%2, %3, %4); end")
                              .arg(u8s(k.type), earlierCondition(k.form, u8s("new.x")), StoredFormCondition(k.form, u8s("new.x"), CheckWords::Utf8File),
                                   PreviousCondition(k.form, u8s("new.x")));
    ASSERT_EQ(sqlite3_exec(db, setUp.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "insert into v (x) values (?)", -1, &insert, nullptr), SQLITE_OK);
    for (const Bound& b : k.values) {
      switch (b.kind) {
        case Bound::kInteger: sqlite3_bind_int64(insert, 1, b.whole); break;
        case Bound::kReal: sqlite3_bind_double(insert, 1, b.number); break;
        case Bound::kText: sqlite3_bind_text(insert, 1, b.bytes.constData(), int(b.bytes.size()), SQLITE_TRANSIENT); break;
        case Bound::kBlob: sqlite3_bind_blob(insert, 1, b.bytes.constData(), int(b.bytes.size()), SQLITE_TRANSIENT); break;
      }
      ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const QByteArray judge = u8s("select typeof(x), x, quote(x), verdict.earlier, verdict.now, %1, verdict.previous, %2 from v join "
                                 "verdict on k = v.rowid where x is not null")
                                 .arg(StoredFormCondition(k.form, u8s("x"), CheckWords::Utf8File), PreviousCondition(k.form, u8s("x")))
                                 .toUtf8();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, judge.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    int taken = 0, refused = 0, keptNoLonger = 0, aboveTenBillion = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const int type = sqlite3_column_type(st, 1);
      const bool earlier = sqlite3_column_int(st, 3) != 0, now = sqlite3_column_int(st, 4) != 0;
      const std::string value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))) + " (" +
                                reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + ")";
      (now ? taken : refused)++;
      EXPECT_EQ(sqlite3_column_int(st, 5) != 0, now) << value << " in the query of the stored column";
      // The release before's check takes and refuses exactly the same, in a trigger and in a query,
      // but for a date of a year before the first, which datetime() writes back with its sign:
      // that check took it; today's refuses it, as the first checks did, and no reader of dates
      // reads it (the start lists it where a file of the release before holds it).
      const bool beforeTheFirstYear = k.form == StoredForm::Date && type == SQLITE_TEXT &&
                                      reinterpret_cast<const char*>(sqlite3_column_text(st, 1))[0] == '-';
      // A code holding a nought byte: length() and trim() stop reading at it, so the earlier checks
      // judged only what comes before it ("A" with a nought byte and a blank after it passed);
      // today's refuse it, as no code a window types holds one.
      const bool noughtByte = type == SQLITE_TEXT && std::memchr(sqlite3_column_text(st, 1), 0, size_t(sqlite3_column_bytes(st, 1)));
      // A code with a blank that shows nothing at an end (U+200B, U+2060, U+FEFF) and no other
      // blank there: the earlier checks took it, though it looks like the code without it and no
      // window reads it so; today's refuse it, as the windows trim it (TypedCode).
      // (Decoded keeping a U+FEFF in front, which QString::fromUtf8 drops as a byte-order mark.)
      QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
      const QString text = type == SQLITE_TEXT ? QString(utf8(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                                               sqlite3_column_bytes(st, 1))))
                                               : QString();
      const bool invisibleBlank = k.form == StoredForm::Code && !noughtByte && text.trimmed() == text && TypedCode(text) != text;
      if (invisibleBlank) EXPECT_TRUE(earlier) << value;
      if (beforeTheFirstYear || noughtByte || invisibleBlank) {
        EXPECT_FALSE(now) << value;
      } else {
        EXPECT_EQ(sqlite3_column_int(st, 6) != 0, now) << value << " by the release before's check";
        EXPECT_EQ(sqlite3_column_int(st, 7) != 0, now) << value << " by the release before's check in the query";
      }
      // A code written as bytes equals no text: the earlier checks took it, today's refuse it.
      if (k.form == StoredForm::Code && (type == SQLITE_BLOB || noughtByte || invisibleBlank)) {
        EXPECT_FALSE(now) << value;
        continue;
      }
      if (k.form != StoredForm::Money) {
        EXPECT_EQ(now, earlier) << value;
        continue;
      }
      const double number = sqlite3_column_double(st, 1);
      EXPECT_EQ(now, moneyTypeKeeps(type, sqlite3_column_int64(st, 1), number)) << value;
      // The earlier check read the amount through its text of fifteen digits, which hides what
      // lies beyond them: it took such numbers, and only those, that the money type changes.
      if (earlier != now) {
        EXPECT_TRUE(earlier && !now) << value;
        ++keptNoLonger;
        aboveTenBillion += std::fabs(number) >= 1e10;
      }
    }
    sqlite3_finalize(st);
    EXPECT_GT(taken, 50);
    EXPECT_GT(refused, 50);
    if (k.form == StoredForm::Money && !programs) {
      std::cout << "  amounts the earlier check took and the money type does not keep: " << keptNoLonger << " (" << aboveTenBillion
                << " of them of 10,000,000,000 or more)" << std::endl;
      EXPECT_GT(aboveTenBillion, 0);
    }
  }
}

// The statistics read a stored amount in their statements (StoredAmountTerm) as the one reader
// reads it in the program (StoredAmount): every value of a MONEY column another tool can leave,
// the numbers from just below the limit to just past it on both sides among them, is an amount
// to both, and the same one, or none to both.
// Every value of a MONEY column another tool can leave, the numbers from just below the limit
// to just past it on both sides among them.
std::vector<Bound> storedAmountValues() {
  std::mt19937_64 rng(73);
  std::vector<Bound> values = generatedAmounts(rng);
  for (const double edge : {99999999999.99995, 99999999999.9999, 1e11}) {
    double d = edge;
    for (int i = 0; i < 8; ++i) d = std::nextafter(d, 0.0);
    for (int i = 0; i < 16; ++i, d = std::nextafter(d, 1e300)) {
      values.push_back(boundReal(d));
      values.push_back(boundReal(-d));
    }
  }
  // Texts a MONEY column's numeric affinity keeps as texts though the typed-amount reader would
  // take them for amounts.
  for (const char* t : {"1,000", "-2,000.5", "1,234,567.0001"}) values.push_back(boundText(u8s(t)));
  return values;
}

// Writes `values` as another tool binds them into the column x of table v of `db`.
void insertBound(sqlite3* db, const std::vector<Bound>& values) {
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "insert into v (x) values (?)", -1, &insert, nullptr), SQLITE_OK);
  for (const Bound& b : values) {
    switch (b.kind) {
      case Bound::kInteger: sqlite3_bind_int64(insert, 1, b.whole); break;
      case Bound::kReal: sqlite3_bind_double(insert, 1, b.number); break;
      case Bound::kText: sqlite3_bind_text(insert, 1, b.bytes.constData(), int(b.bytes.size()), SQLITE_TRANSIENT); break;
      case Bound::kBlob: sqlite3_bind_blob(insert, 1, b.bytes.constData(), int(b.bytes.size()), SQLITE_TRANSIENT); break;
    }
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

TEST(StoredFormsTest, TheStatementsReadAStoredAmountAsTheOneReaderReadsIt) {
  const std::vector<Bound> values = storedAmountValues();
  for (const bool programs : {false, true}) {
    SCOPED_TRACE(programs ? "on the program's connection" : "in a plain SQLite");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    struct Closer {
      sqlite3* db;
      ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    if (programs) RegisterJetFunctions(db);
    ASSERT_EQ(sqlite3_exec(db, "create table v (x MONEY)", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_NO_FATAL_FAILURE(insertBound(db, values));
    const QByteArray read = (u8s("select x, quote(x), ") + StoredAmountTerm(u8s("x")) + u8s(" from v")).toUtf8();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, read.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    int amounts = 0, none = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string value = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      const std::optional<Money> one = StoredAmount(sqlite3_column_value(st, 0));
      const std::optional<Money> term = StoredAmount(sqlite3_column_value(st, 2));
      ASSERT_EQ(sqlite3_column_type(st, 2) == SQLITE_NULL, !one) << value;
      if (!one) {
        ++none;
        continue;
      }
      ++amounts;
      ASSERT_TRUE(term) << value;
      EXPECT_EQ(term->units(), one->units()) << value;
    }
    sqlite3_finalize(st);
    EXPECT_GT(amounts, 1000);
    EXPECT_GT(none, 50);
  }
}

// A list reads a value of a MONEY column as the statements read it: every value another tool can
// leave, read into a dataset's field, is the amount the statements read or none where they read
// none (a text kept in the column, "1,000.00" among them, is no amount to either).
TEST(StoredFormsTest, AListReadsAStoredAmountAsTheStatementsReadIt) {
  std::mt19937_64 rng(37);
  const std::vector<Bound> values = generatedAmounts(rng);
  WorkFolder work;
  TADOConnection conn;
  conn.ConnectionString = u8s("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + work.file(u8s("amounts.mdb"));
  conn.Open();
  conn.Execute(u8s("create table v (n INTEGER, x MONEY)"));
  {
    sqlite3* db = static_cast<sqlite3*>(conn.sqliteHandle());
    ASSERT_NE(db, nullptr);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "insert into v (n, x) values (?, ?)", -1, &insert, nullptr), SQLITE_OK);
    int n = 0;
    for (const Bound& b : values) {
      sqlite3_bind_int(insert, 1, n++);
      switch (b.kind) {
        case Bound::kInteger: sqlite3_bind_int64(insert, 2, b.whole); break;
        case Bound::kReal: sqlite3_bind_double(insert, 2, b.number); break;
        case Bound::kText: sqlite3_bind_text(insert, 2, b.bytes.constData(), int(b.bytes.size()), SQLITE_TRANSIENT); break;
        case Bound::kBlob: sqlite3_bind_blob(insert, 2, b.bytes.constData(), int(b.bytes.size()), SQLITE_TRANSIENT); break;
      }
      ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ASSERT_EQ(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  TADOQuery q;
  q.SetConnection(&conn);
  q.SQL.Add(u8s("select x, quote(x) as shown, ") + StoredAmountTerm(u8s("x")) + u8s(" as term from v order by n"));
  q.Open();
  int amounts = 0, none = 0, texts = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string value = q.FieldByName(u8s("shown"))->AsString().toStdString();
    const std::optional<Money> listed = StoredAmount(q.FieldByName(u8s("x"))->Value());
    const Variant term = q.FieldByName(u8s("term"))->Value();
    if (value.front() == '\'') ++texts;
    ASSERT_EQ(term.isNullOrEmpty(), !listed) << value;
    if (!listed) {
      ++none;
      continue;
    }
    ++amounts;
    EXPECT_EQ(term.toMoney(), *listed) << value;
  }
  EXPECT_GT(amounts, 1000);
  EXPECT_GT(none, 50);
  EXPECT_GT(texts, 5);
}

// A window reads a stored amount through its dataset as the statements read it: the data layer
// hands a MONEY column's value on as stored (another tool's text '1,000' as the text, a number
// past the money type as the number), so the one reader takes an amount from it exactly where
// the statistics' term does, and reading the rows never fails on a value.
TEST(StoredFormsTest, ADatasetHandsAStoredAmountToTheOneReaderAsTheStatementsDo) {
  WorkFolder work;
  const QString file = work.file(u8s("amounts.db"));
  const std::vector<Bound> values = storedAmountValues();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    struct Closer {
      sqlite3* db;
      ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    ASSERT_EQ(sqlite3_exec(db, "begin; create table v (x MONEY)", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_NO_FATAL_FAILURE(insertBound(db, values));
    ASSERT_EQ(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  TADOConnection c;
  c.ConnectionString = u8s("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/amounts.mdb").arg(work.path());
  c.Open();
  TADOQuery q;
  q.SetConnection(&c);
  q.SQL.Add(u8s("select x, ") + StoredAmountTerm(u8s("x")) + u8s(" as t, quote(x) as shown from v order by rowid"));
  ASSERT_NO_THROW(q.Open());
  ASSERT_EQ(q.RecordCount(), int(values.size()));
  int amounts = 0, none = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string shown = q.FieldByName(u8s("shown"))->AsString().toStdString();
    std::optional<Money> read, term;
    ASSERT_NO_THROW(read = StoredAmount(q.FieldByName(u8s("x"))->Value())) << shown;
    ASSERT_NO_THROW(term = StoredAmount(q.FieldByName(u8s("t"))->Value())) << shown;
    ASSERT_EQ(bool(read), bool(term)) << shown;
    if (!read) {
      ++none;
      continue;
    }
    ++amounts;
    EXPECT_EQ(read->units(), term->units()) << shown;
  }
  EXPECT_GT(amounts, 1000);
  EXPECT_GT(none, 50);
}

// The file's checks are made of the one condition of each column's form: every column held
// to a form has its clause, on an insert and on an update that changes it.
// The file's check of a code and the windows' trimming of a typed code are one rule: for every
// character of the basic plane, a code with it at either end is refused by the check exactly when
// trimming takes it off (NBSP, U+3000 and the characters that show nothing, U+200B, U+2060 and
// U+FEFF, are blanks to both; the joiners U+200C and U+200D to neither). A character the check let
// through but the windows trim would make a code no window can name; one the check refused but the
// windows keep, a code no window can save.
TEST(StoredFormsTest, TheCheckOfACodeRefusesExactlyTheBlanksTheWindowsTrim) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = (u8s("select ") + StoredFormCondition(StoredForm::Code, u8s("?1"), CheckWords::Utf8File)).toUtf8();
  ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  QStringList differing;
  int blanks = 0;
  for (char32_t c = 1; c <= 0xFFFF; ++c) {
    if (QChar::isSurrogate(c)) continue;
    const QString ch{QChar(char16_t(c))};
    for (const QString& code : {u8s("K1") + ch, ch + u8s("K1"), u8s("收费") + ch, ch + u8s("水")}) {
      const QByteArray bytes = code.toUtf8();
      sqlite3_bind_text(st, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
      EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
      const bool taken = sqlite3_column_int(st, 0) != 0;
      sqlite3_reset(st);
      const bool trimmed = TypedCode(code) != code;
      if (trimmed) ++blanks;
      if (taken == trimmed) differing << QStringLiteral("U+%1 in %2").arg(uint(c), 4, 16, QLatin1Char('0')).arg(code);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(differing, QStringList());
  EXPECT_EQ(blanks, 4 * 28) << "the blanks: the ASCII controls 9 to 13, the space, U+0085, NBSP, the Unicode separators, "
                                "U+200B, U+2060 and U+FEFF";
}

// Texts a clerk types or pastes for a code, with the code each reads as: the blanks that show
// nothing around it are blanks like the others, inside it and the joiners are the code's own.
struct TypedCodeCase {
  const char16_t* text;
  const char16_t* code;
};
const TypedCodeCase kTypedCodes[] = {
    {u"K1", u"K1"},
    {u"\u200bK1", u"K1"},
    {u"K1\u200b", u"K1"},
    {u"\ufeffK1", u"K1"},
    {u"K1\ufeff", u"K1"},
    {u"\u2060K1\u2060", u"K1"},
    {u"\ufeff\u3000K1 \u200b", u"K1"},
    {u"\u00a0水费\u200b", u"水费"},
    {u"K\u200b1", u"K\u200b1"},
    {u"K1\u200c", u"K1\u200c"},
    {u"\u200dK1", u"\u200dK1"},
    {u"\u200b", u""},
};

// The same table on both sides: the windows read each text as its code (TypedCode), a statement
// trims it to the same code (TypedCodeTerm), and the file's check of a code takes the text exactly
// when it is its code, whoever writes it: what a window cannot read back is never kept.
TEST(StoredFormsTest, ACodeTypedWithBlanksThatShowNothingIsOneCodeToTheWindowsAndToTheFile) {
  WorkFolder work;
  const QString file = work.file(u8s("kelo.db"));
  QString error;
  ASSERT_TRUE(TADOConnection::CreateDatabaseFile(file, &error)) << error.toStdString();
  Raw raw(file);
  sqlite3_stmt* trimmed = nullptr;
  const QByteArray term = (u8s("select ") + TypedCodeTerm(u8s("?1"))).toUtf8();
  ASSERT_EQ(sqlite3_prepare_v2(raw.db, term.constData(), -1, &trimmed, nullptr), SQLITE_OK) << sqlite3_errmsg(raw.db);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw.db, "insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', ?1, ?2)", -1, &insert, nullptr),
            SQLITE_OK);
  for (const TypedCodeCase& c : kTypedCodes) {
    // Taken unit by unit: QString::fromUtf16 would drop a U+FEFF in front as a byte-order mark.
    const auto whole = [](const char16_t* s) {
      return QString(reinterpret_cast<const QChar*>(s), qsizetype(std::char_traits<char16_t>::length(s)));
    };
    const QString text = whole(c.text), code = whole(c.code);
    SCOPED_TRACE(text.toUtf8().toHex(' ').toStdString());
    EXPECT_EQ(TypedCode(text), code);
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(trimmed, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(trimmed), SQLITE_ROW);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(trimmed, 0))), code);
    sqlite3_reset(trimmed);
    const QByteArray name = (u8s("楼") + QString::number(&c - kTypedCodes)).toUtf8();
    sqlite3_bind_text(insert, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(insert);
    const QString said = QString::fromUtf8(sqlite3_errmsg(raw.db));
    sqlite3_reset(insert);
    if (text == code) {
      EXPECT_EQ(rc, SQLITE_DONE) << said.toStdString();
    } else {
      EXPECT_NE(rc, SQLITE_DONE);
      EXPECT_TRUE(said.contains(u8s("楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称"))) << said.toStdString();
    }
  }
  sqlite3_finalize(trimmed);
  sqlite3_finalize(insert);
}

TEST(StoredFormsTest, EveryCheckOfTheFormsIsTheOneConditionOfItsColumns) {
  WorkFolder work;
  const QString file = work.file(u8s("kelo.db"));
  QString error;
  ASSERT_TRUE(TADOConnection::CreateDatabaseFile(file, &error)) << error.toStdString();
  Raw raw(file);
  int checks = 0;
  for (const auto& [table, columns] : schemaColumns(raw)) {
    QStringList inserted, updated;
    for (const SchemaColumn& c : columns) {
      if (c.form == StoredForm::None) continue;
      const QString x = u8s("new.") + c.name;
      // A code's refusal names a nought byte apart from blanks; whether an item is still charged
      // names its two words.
      const QString then = c.name == u8s("停止收费")
                               ? u8s("            THEN RAISE(ABORT, '%1.%2 只能保存“是”、“否”或空值')\n").arg(table, c.name)
                           : c.form != StoredForm::Code
                               ? QString()
                               : u8s("            THEN CASE WHEN instr(%1, x'00') > 0 THEN RAISE(ABORT, '%2.%3 只能保存不含零字节（U+0000）的代码或名称') "
                                     "ELSE RAISE(ABORT, '%2.%3 只能保存前后没有空格的代码或名称') END\n")
                                     .arg(x, table, c.name);
      const QString condition = StoredColumnCondition(c.name, c.form, x, CheckWords::Utf8File);
      inserted << u8s("WHEN NOT ") + condition + u8s("\n") + then;
      // A change is judged by the bytes: the column's NOCASE stops reading at a nought byte.
      updated << u8s("WHEN %1 IS NOT old.%2 COLLATE BINARY AND NOT ").arg(x, c.name) + condition + u8s("\n") + then;
    }
    const auto sqlOf = [&](const char* suffix) {
      const auto r = raw.rows(u8s("select sql from sqlite_master where type = 'trigger' and name = '%1_形式_%2'").arg(table, u8s(suffix)));
      return r.empty() ? QString() : r.front().front();
    };
    for (const auto& [suffix, clauses] : {std::pair{"增", inserted}, std::pair{"改", updated}}) {
      const QString sql = sqlOf(suffix);
      if (clauses.isEmpty()) {
        EXPECT_TRUE(sql.isEmpty()) << table.toStdString();
        continue;
      }
      ++checks;
      EXPECT_EQ(sql.count(u8s("\n        WHEN ")), clauses.size()) << table.toStdString() << suffix;
      for (const QString& clause : clauses) EXPECT_TRUE(sql.contains(clause)) << table.toStdString() << suffix << ": " << clause.toStdString();
    }
  }
  EXPECT_EQ(checks, 54);
}

int writeChecksAs(const QString& file, QString (*as)(const QString&));

// Values judged by the conditions of the forms, each as the forms the table names judge it: code,
// year, month, name ('+' taken, '-' refused).
struct Value {
  const char* sql;
  const char* verdicts;
};
const Value kJudgedValues[] = {
    {"NULL", "++++"},
    {"''", "+--+"},
    {"'01-101'", "+--+"},
    {"'水费'", "+--+"},
    {"'A B'", "+--+"},
    {"'~~'", "+--+"},
    {"'Ā1'", "+--+"},
    {"'2015'", "++-+"},
    {"'3'", "+-++"},
    {"'12'", "+-++"},
    {"'03'", "+--+"},
    {"'13'", "+--+"},
    {"' 2015'", "---+"},
    {"'2015 '", "---+"},
    {"' A'", "---+"},
    {"'A '", "---+"},
    {"char(9) || 'A'", "---+"},
    {"'A' || char(9)", "---+"},
    {"char(10) || '水费'", "---+"},
    {"'水费' || char(13)", "---+"},
    {"char(12288) || '水费'", "---+"},
    {"'水费' || char(12288)", "---+"},
    {"char(160) || 'A'", "---+"},
    {"'A' || char(133)", "---+"},
    {"'A' || char(8232)", "---+"},
    {"char(8232) || 'A'", "---+"},
    {"char(133) || 'A'", "---+"},
    {"'A' || char(8233)", "---+"},
    {"'一' || char(8232)", "---+"},
    {"char(8232) || '一'", "---+"},
    {"char(8195) || 'A'", "---+"},
    {"'A' || char(0) || 'B'", "----"},
    {"'A' || char(0) || ' '", "----"},
    {"char(0)", "----"},
    {"'2015' || char(0)", "----"},
    {"'3' || char(0)", "----"},
    {"'水费' || char(0)", "----"},
    {"x'4142'", "---+"},
    {"x'32303135'", "---+"},
    {"x'410042'", "----"},
    {"x''", "---+"},
    {"12", "+-++"},
    {"2015", "++-+"},
    {"-3", "+--+"},
    {"1.5", "+--+"},
    {"2015.0", "+--+"},
};

// Today's conditions seek a nought byte as a text, the last release's as bytes: each value of the
// table, written to a column of a code's type or of none (where numbers and bytes stay as they
// are), is taken or refused by both alike and as the table says, for a code, a year, a month and
// a name. `verdicts`: code, year, month, name ('+' taken, '-' refused).
TEST(StoredFormsTest, TodaysChecksTakeAndRefuseEachValueAsTheLastReleasesChecksDid) {
  const auto& values = kJudgedValues;
  const StoredForm forms[] = {StoredForm::Code, StoredForm::Year, StoredForm::Month, StoredForm::Name};
  for (const char* type : {"TEXT(20) COLLATE NOCASE", ""}) {
    SCOPED_TRACE(testing::Message() << "column of type '" << type << "'");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    struct Closer {
      sqlite3* db;
      ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    // Judged where the checks judge a value, in a trigger after the row is written.
    QStringList judged;
    for (const StoredForm form : forms)
      judged << StoredFormCondition(form, u8s("new.x"), CheckWords::Utf8File) << ConditionSeekingNoughtAsBytes(form, u8s("new.x"));
    const QString setUp = u8s("create table v (k INTEGER PRIMARY KEY, x %1); create table verdict (k INTEGER PRIMARY KEY, %2); "
                              "create trigger judged after insert on v begin insert into verdict values (new.k, %3); end")
                              .arg(u8s(type), u8s("c, cl, y, yl, m, ml, n, nl"), judged.join(u8s(", ")));
    ASSERT_EQ(sqlite3_exec(db, setUp.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    for (const Value& v : values) {
      const QByteArray insert = u8s("insert into v (k, x) values (%1, %2)").arg(&v - values).arg(u8s(v.sql)).toUtf8();
      ASSERT_EQ(sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << " " << v.sql;
    }
    ASSERT_NE(judged[0], judged[1]) << "today's condition seeks the byte otherwise";
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select k, c, cl, y, yl, m, ml, n, nl from verdict order by k", -1, &st, nullptr), SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const Value& v = values[sqlite3_column_int(st, 0)];
      ++rows;
      for (int f = 0; f < 4; ++f) {
        const bool now = sqlite3_column_int(st, 1 + 2 * f) != 0, last = sqlite3_column_int(st, 2 + 2 * f) != 0;
        EXPECT_EQ(now, last) << v.sql << " form " << f;
        EXPECT_EQ(now, v.verdicts[f] == '+') << v.sql << " form " << f;
      }
    }
    sqlite3_finalize(st);
    EXPECT_EQ(rows, int(std::size(values)));
  }
}

// Every case of the forms above (the table of judged values, each form's other forms and the
// program's own), judged in the sqlite3 shell by each form's condition in a column of its type and
// of none, in a file of UTF-8, UTF-16le and UTF-16be, in the words CheckWordsOf gives that file:
// each verdict is the one of a file of UTF-8, and there the one of the checks the release before
// the cheaper ones wrote (a nought byte sought by char(0), a code's first character compared under
// the column's NOCASE). The table's verdicts hold, each form refuses its other forms and takes the
// program's, and 停止收费 takes only "是", "否" and nothing.
TEST(StoredFormsTest, EveryCaseIsJudgedAlikeInEveryEncodingAndAsByTheChecksBeforeTheCheaperOnes) {
  struct Judged {
    StoredForm form;
    const char* column;
    const char* of;  // a condition of a column of its own (停止收费), or none
  };
  const Judged judged[] = {{StoredForm::Date, "d", nullptr},  {StoredForm::Money, "m", nullptr}, {StoredForm::Number, "n", nullptr},
                           {StoredForm::Code, "c", nullptr},  {StoredForm::Year, "c", nullptr},  {StoredForm::Month, "c", nullptr},
                           {StoredForm::Name, "c", nullptr},  {StoredForm::Code, "t", nullptr},  {StoredForm::Year, "t", nullptr},
                           {StoredForm::Month, "t", nullptr}, {StoredForm::Name, "t", nullptr},  {StoredForm::Code, "c", "停止收费"}};
  // Each value, with the verdict wanted of each judgement ('+', '-', or '?' for the file of UTF-8's).
  // Bytes are written as the text they spell in UTF-8 cast to a blob: a file keeps a blob's bytes
  // as given and reads them as a text of its own encoding, so the same text is the same bytes
  // only in each file's own encoding.
  const auto sameTextAsBlob = [](const QString& literal) {
    static const QRegularExpression bytes(u8s("^x'([0-9a-fA-F]*)'$"));
    const QRegularExpressionMatch m = bytes.match(literal);
    if (!m.hasMatch()) return literal;
    QStringList parts;
    for (const QString& part : QString::fromUtf8(QByteArray::fromHex(m.captured(1).toLatin1())).split(QChar(u'\0')))
      parts << u8s("'") + QString(part).replace(u8s("'"), u8s("''")) + u8s("'");
    return u8s("cast(") + parts.join(u8s(" || char(0) || ")) + u8s(" as blob)");
  };
  std::vector<std::pair<QString, QString>> cases;
  for (const Value& v : kJudgedValues) {
    QString wanted(int(std::size(judged)), QLatin1Char('?'));
    for (size_t j = 0; j < std::size(judged); ++j) {
      const int f = judged[j].form == StoredForm::Code ? 0 : judged[j].form == StoredForm::Year ? 1 : judged[j].form == StoredForm::Month ? 2 : 3;
      if (judged[j].form == StoredForm::Code || judged[j].form == StoredForm::Year || judged[j].form == StoredForm::Month ||
          judged[j].form == StoredForm::Name)
        if (!judged[j].of) wanted[int(j)] = QLatin1Char(v.verdicts[f]);
    }
    cases.push_back({sameTextAsBlob(u8s(v.sql)), wanted});
  }
  for (size_t j = 0; j < std::size(judged); ++j) {
    const OtherForms& other = judged[j].of ? *ownFormsOf(u8s(judged[j].of)) : otherFormsOf(judged[j].form);
    QStringList refused = other.literals;
    if (judged[j].form == StoredForm::Code && !judged[j].of) refused << kNoughtCodes.literals;
    for (const QString& literal : refused) {
      QString wanted(int(std::size(judged)), QLatin1Char('?'));
      wanted[int(j)] = QLatin1Char('-');
      cases.push_back({sameTextAsBlob(literal), wanted});
    }
    QString wanted(int(std::size(judged)), QLatin1Char('?'));
    wanted[int(j)] = QLatin1Char('+');
    cases.push_back({judged[j].of ? u8s("'是'") : goodLiteral(judged[j].form, QString()), wanted});
  }

  WorkFolder work;
  // The verdicts of each file, a row of '1' and '0' a case.
  const auto verdictsIn = [&](const char* encoding, bool beforeCheaper, CheckWords* words) {
    const QString file = work.file(u8s("judged-%1-%2.db").arg(u8s(encoding)).arg(int(beforeCheaper)));
    EXPECT_EQ(sqliteShell(file, u8s("PRAGMA encoding = '%1';\ncreate table v (k INTEGER PRIMARY KEY, d DATETIME, m MONEY, "
                                     "c TEXT(20) COLLATE NOCASE, n INTEGER, t);\n")
                                     .arg(u8s(encoding))),
              QString());
    {
      Raw raw(file);
      *words = CheckWordsOf(raw.db);
    }
    QStringList conditions;
    for (const Judged& j : judged) {
      const QString x = u8s("new.") + u8s(j.column);
      const QString today = j.of ? StoredColumnCondition(u8s(j.of), j.form, x, *words) : StoredFormCondition(j.form, x, *words);
      conditions << u8s("coalesce((%1) + 0, 'n')").arg(beforeCheaper ? ChecksBeforeCheaperTests(today) : today);
    }
    QString script = u8s("create table verdict (k INTEGER PRIMARY KEY, j);\n"
                         "create trigger judged after insert on v begin insert into verdict values (new.k, %1); end;\n")
                         .arg(conditions.join(u8s(" || ")));
    for (size_t i = 0; i < cases.size(); ++i)
      script += u8s("insert into v values (%1, %2, %2, %2, %2, %2);\n").arg(i).arg(cases[i].first);
    script += u8s("select j from verdict order by k;\n");
    const ToolRun shell = RunTool(QStringLiteral("sqlite3"), {file}, 120000, script.toUtf8());
    EXPECT_TRUE(shell.ended && shell.err.isEmpty()) << shell.err.toStdString();
    return QString::fromUtf8(shell.out).split(u8s("\n"), Qt::SkipEmptyParts);
  };
  CheckWords words = CheckWords::AnyFile;
  const QStringList utf8 = verdictsIn("UTF-8", false, &words);
  EXPECT_EQ(words, CheckWords::Utf8File);
  ASSERT_EQ(utf8.size(), qsizetype(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i)
    for (size_t j = 0; j < std::size(judged); ++j) {
      const QChar wanted = cases[i].second[int(j)];
      if (wanted != QLatin1Char('?')) EXPECT_EQ(utf8[int(i)][int(j)], wanted == QLatin1Char('+') ? QLatin1Char('1') : QLatin1Char('0'))
          << cases[i].first.toStdString() << " judged " << j;
      EXPECT_NE(utf8[int(i)][int(j)], QLatin1Char('n')) << cases[i].first.toStdString() << " judged " << j;
    }
  // The checks before the cheaper ones: 停止收费 took any code there.
  const QStringList before = verdictsIn("UTF-8", true, &words);
  ASSERT_EQ(before.size(), utf8.size());
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(before[int(i)].left(int(std::size(judged)) - 1), utf8[int(i)].left(int(std::size(judged)) - 1)) << cases[i].first.toStdString();
  for (const char* encoding : {"UTF-16le", "UTF-16be"}) {
    const QStringList other = verdictsIn(encoding, false, &words);
    EXPECT_EQ(words, CheckWords::AnyFile) << encoding;
    ASSERT_EQ(other.size(), utf8.size()) << encoding;
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(other[int(i)], utf8[int(i)]) << encoding << ": " << cases[i].first.toStdString();
  }
}

// A condition of the forms judges an expression of a value (brackets, a call of several
// arguments) as it judges the value itself, in a file of either encoding: the words the file needs
// are written into the condition whatever the expression, never left in the UTF-8 file's (whose
// nought byte is an empty text in UTF-16, found in every code).
TEST(StoredFormsTest, AConditionJudgesAnExpressionOfAValueAsTheValueInEveryEncoding) {
  const StoredForm forms[] = {StoredForm::Date, StoredForm::Money, StoredForm::Number, StoredForm::Code,
                              StoredForm::Year, StoredForm::Month, StoredForm::Name};
  const char* const values[] = {"'A-1'", "'A-1' || char(8232)", "' A-1'", "'A' || char(0) || '1'", "'2015'", "'12'",
                                "'2025-05-06 00:00:00'", "'2025-5-6'", "100", "1.5", "NULL", "x'41'"};
  const char* const expressions[] = {"(%1)", "coalesce(%1, NULL)", "nullif(%1, 'never (a value)')"};
  WorkFolder work;
  for (const char* encoding : {"UTF-8", "UTF-16le"}) {
    SCOPED_TRACE(encoding);
    const QString file = work.file(u8s("expressions-%1.db").arg(u8s(encoding)));
    QFile empty(file);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    Raw raw(file);
    raw.exec(u8s("PRAGMA encoding = '%1'; create table t (n);").arg(u8s(encoding)));
    const CheckWords words = CheckWordsOf(raw.db);
    EXPECT_EQ(words, QLatin1String(encoding) == QLatin1String("UTF-8") ? CheckWords::Utf8File : CheckWords::AnyFile);
    for (const StoredForm form : forms)
      for (const char* value : values) {
        const QString plain = raw.rows(u8s("select ") + StoredFormCondition(form, u8s(value), words)).at(0).at(0);
        for (const char* expression : expressions) {
          const QString x = u8s(expression).arg(u8s(value));
          EXPECT_EQ(raw.rows(u8s("select ") + StoredFormCondition(form, x, words)).at(0).at(0), plain)
              << "form " << int(form) << ": " << x.toStdString();
        }
      }
  }
}

// The file's checks of the forms, by name.
std::map<QString, QString> FormChecksOf(const QString& file) {
  Raw raw(file);
  std::map<QString, QString> held;
  for (const QStringList& t : raw.rows(u8s("select name, sql from sqlite_master where type = 'trigger' and name like '%形式%'"))) held[t[0]] = t[1];
  return held;
}

// A new file's checks of the forms written as an earlier release wrote them (`as`, `changed` of
// them differing from today's), then `written` run on it; the start puts today's back, once: each
// told replaced, and the next start finds nothing to put back. Then `after` runs on the file.
void StartReplacingChecksWrittenAs(QString (*as)(const QString&), int changed, const std::function<void(const QString& file)>& written,
                                   const std::function<void(const QString& file)>& after) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  const std::map<QString, QString> todays = FormChecksOf(file);
  EXPECT_EQ(writeChecksAs(file, as), changed);
  written(file);

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  EXPECT_EQ(FormChecksOf(file), todays);
  EXPECT_TRUE(told.contains(u8s("等 %1 项").arg(changed))) << told.toStdString();
  const TDm1::StartCheck again = TDm1::PrepareDatabases();
  EXPECT_TRUE(again.problem.isEmpty()) << again.problem.toStdString();
  EXPECT_FALSE(again.notices.join(u8s("\n")).contains(u8s("已经换成本版本的"))) << again.notices.join(u8s("\n")).toStdString();
  EXPECT_EQ(FormChecksOf(file), todays);
  after(file);
}

// A file whose checks seek a nought byte otherwise than today's gets today's at the start, once:
// each of them told replaced, the next start finds nothing to put back; then the sqlite3 shell is
// still refused a nought byte in a code, a year and a name and a blank around a code, and still
// takes an empty code. Such checks: the release before the last's, seeking it as bytes (instr(x,
// x'00'), which cost a bill row more than the rest of its checks), and the last release's, seeking
// it as a text (made again for every value a trigger judges) and judging an empty code by the trim.
TEST(StoredFormsTest, AFileWhoseChecksSeekANoughtByteOtherwiseGetsTodaysAtTheStart) {
  const struct {
    QString (*as)(const QString&);
    const char* absent;  // words of today's none of those checks holds
  } earlier[] = {{ChecksSeekingNoughtAsBytes, "char(0)"}, {ChecksSeekingNoughtAsText, "AS BLOB"}};
  for (const auto& e : earlier) {
    SCOPED_TRACE(e.absent);
    StartReplacingChecksWrittenAs(
        e.as, 54,
        [&](const QString& file) {
          for (const auto& [name, sql] : FormChecksOf(file)) EXPECT_FALSE(sql.contains(u8s(e.absent))) << name.toStdString();
        },
        [](const QString& file) {
          const QString refused =
              sqliteShell(file, u8s("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B' || char(0), 'B栋');\n"
                                    "insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B' || char(12288), 'C栋');\n"
                                    "insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '', 'D栋');\n"
                                    "insert into 收费明细表 (小区代码, 房屋代码, 年度, 关联单位) values ('0001', 'H1', '2015' || char(0), '');\n"
                                    "insert into 收费明细表 (小区代码, 房屋代码, 年度, 关联单位) values ('0001', 'H2', '2015', '');\n"
                                    "insert into 客户资料 (客户代码, 客户名称) values ('C2', '李' || char(0) || '四');\n"));
          for (const char* refusal : {"楼宇资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称", "楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称",
                                      "收费明细表.年度 只能保存四位数字的年份", "客户资料.客户名称 只能保存不含零字节（U+0000）的名称"})
            EXPECT_EQ(refused.count(u8s(refusal)), 1) << refusal << "\n" << refused.toStdString();
          EXPECT_EQ(refused.count(u8s("error near line")), 4) << refused.toStdString();
        });
  }
}

// A file of the release before the last, whose checks took a code with a blank that shows nothing around it
// (U+200B, U+2060, U+FEFF), gets today's at the start, once: each told replaced, a building code
// another tool kept with one brought to the code it reads as, and then the sqlite3 shell is
// refused such a code.
TEST(StoredFormsTest, AFileWhoseChecksTookBlanksThatShowNothingGetsTodaysAtTheStart) {
  StartReplacingChecksWrittenAs(
      ChecksTakingInvisibleBlanks, 54,
      [](const QString& file) {
        EXPECT_EQ(sqliteShell(file, u8s("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B' || char(8203), 'B栋');\n")),
                  QString());
      },
      [](const QString& file) {
        {
          Raw raw(file);
          EXPECT_EQ(raw.rows(u8s("select 楼宇代码 from 楼宇资料 where 楼宇名称 = 'B栋'")), std::vector<QStringList>{{u8s("B")}});
        }
        const QString refused = sqliteShell(file, u8s("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', char(65279) || 'C', 'C栋');\n"
                                                      "insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'D' || char(8288), 'D栋');\n"));
        EXPECT_EQ(refused.count(u8s("楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称")), 2) << refused.toStdString();
      });
}

// The number of a save is a whole number. A file of the last release, whose checks took any value
// in it, gets today's checks at the start: a number another tool wrote in full-width digits is
// brought to it, an empty one to none (its save is then found by its stamps, as one of a release
// without numbers), a fraction or a word kept as stored and listed. Then the sqlite3 shell is
// refused each such value, naming the table and the column, and a kept row still takes other changes.
TEST(StoredFormsTest, ASaveNumberAnotherToolWroteIsBroughtToAWholeNumberOrListedAndRefusedAfter) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  EXPECT_EQ(writeChecksAs(file, ChecksSeekingNoughtAsBytes), 54);
  const struct {
    const char* table;
    const char* keptSql;  // as another tool wrote it, in SQL
    const char* after;    // typeof and text after the start
    bool listed;          // left as stored and listed
  } numbers[] = {
      {"收费明细表", "'１２'", "integer:12", false}, {"收费明细表", "''", "null:<null>", false},  {"收费明细表", "1.5", "real:1.5", true},
      {"收费明细表", "'x'", "text:x", true},       {"收费明细表", "7", "integer:7", false},     {"收费汇总表", "'８'", "integer:8", false},
      {"收费汇总表", "' '", "null:<null>", false}, {"收费汇总表", "'12号'", "text:12号", true}, {"收费汇总表", "2.5", "real:2.5", true},
  };
  QString kept;
  std::map<QString, int> brought;
  for (const auto& n : numbers) {
    const int k = int(&n - numbers);
    kept += u8s(n.table) == u8s("收费明细表")
                ? u8s("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 保存编号) values ('0001', 'H%1', '水费', '2015', '3', %2);\n")
                      .arg(k)
                      .arg(u8s(n.keptSql))
                : u8s("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 保存编号) values ('0001', 'H%1', '水费', %2);\n").arg(k).arg(u8s(n.keptSql));
    if (!n.listed && QByteArray(n.keptSql) != "7") ++brought[u8s(n.table) + u8s(".保存编号")];
  }
  EXPECT_EQ(sqliteShell(file, kept), QString());

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  Raw raw(file);
  std::set<QString> listed;
  for (const auto& n : numbers) {
    const auto r = raw.rows(u8s("select rowid, typeof(保存编号) || ':' || ifnull(保存编号, '<null>') from %1 where 房屋代码 = 'H%2'")
                                .arg(u8s(n.table))
                                .arg(&n - numbers));
    ASSERT_EQ(r.size(), 1u) << n.table << " " << n.keptSql;
    EXPECT_EQ(r.front()[1], u8s(n.after)) << n.table << " " << n.keptSql;
    if (n.listed) listed.insert(u8s(n.table) + u8s(".") + r.front()[0] + u8s(".保存编号=") + u8s(n.after).section(QLatin1Char(':'), 1));
  }
  int lines = 0;
  EXPECT_EQ(listedAsLeft(check.notices, &lines), listed) << told.toStdString();
  EXPECT_EQ(listedAsBrought(check.notices), brought) << told.toStdString();

  const QString refused = sqliteShell(file, u8s("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 保存编号) values ('0001', 'H20', '水费', '2015', '4', '12 号');\n"
                                                "insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 保存编号) values ('0001', 'H21', '水费', 3.5);\n"
                                                "update 收费明细表 set 保存编号 = 'y' where 房屋代码 = 'H0';\n"
                                                "update 收费汇总表 set 保存编号 = '' where 房屋代码 = 'H5';\n"
                                                "update 收费明细表 set 业主名称 = '业主' where 房屋代码 = 'H3';\n"
                                                "insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 保存编号) values ('0001', 'H22', '水费', '13');\n"));
  EXPECT_EQ(refused.count(u8s("收费明细表.保存编号 只能保存整数（如 12）或空值")), 2) << refused.toStdString();
  EXPECT_EQ(refused.count(u8s("收费汇总表.保存编号 只能保存整数（如 12）或空值")), 2) << refused.toStdString();
  EXPECT_EQ(raw.rows(u8s("select group_concat(h || ':' || quote(n) || ':' || ifnull(o, ''), ' ') from (select 房屋代码 h, 保存编号 n, 业主名称 o "
                         "from 收费明细表 union all select 房屋代码, 保存编号, null from 收费汇总表 where 房屋代码 = 'H22')"))
                .front()
                .front(),
            u8s("H0:12: H1:NULL: H2:1.5: H3:'x':业主 H4:7: H22:13:"));
}

// Whether an item is still charged is kept as "是" or "否". A file of the last release, whose checks
// took any word there, gets today's at the start, once: the items written with nothing chosen or
// another word are brought to "否" (three of five) and the others kept. Then the sqlite3 shell is
// refused every other word, naming the two, and takes "是", "否" and nothing.
TEST(StoredFormsTest, AnItemsStopKeptAsNeitherYesNorNoIsBroughtToNoAtTheStartAndRefusedAfter) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  EXPECT_EQ(writeChecksAs(file, ChecksBeforeCheaperTests), 54);
  EXPECT_EQ(sqliteShell(file, u8s("insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0001', '甲', '单价*数量', null), "
                                  "('0001', '乙', '单价*数量', ''), ('0001', '丙', '单价*数量', '是'), ('0001', '丁', '单价*数量', '否'), "
                                  "('0001', '戊', '单价*数量', '暂停');\n")),
            QString());
  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  EXPECT_TRUE(told.contains(u8s("等 54 项"))) << told.toStdString();
  {
    Raw raw(file);
    EXPECT_EQ(raw.rows(u8s("select group_concat(收费名称 || ':' || quote(停止收费), ' ') from (select * from 收费项目 order by rowid)")).front().front(),
              u8s("甲:'否' 乙:'否' 丙:'是' 丁:'否' 戊:'否'"));
  }
  EXPECT_EQ(listedAsBrought(check.notices), (std::map<QString, int>{{u8s("收费项目.停止收费"), 3}})) << told.toStdString();
    struct Case {
      const char* sql;
      bool taken;
    };
    const Case cases[] = {
        {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0002', '己', '单价*数量', '暂停')", false},
        {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0002', '己', '单价*数量', 'Y')", false},
        {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0002', '己', '单价*数量', '')", false},
        {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0002', '己', '单价*数量', '是' || char(0))", false},
        {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0002', '己', '单价*数量', x'e698af')", false},
        {"update 收费项目 set 停止收费 = '停' where 收费名称 = '丙'", false},
        {"update 收费项目 set 停止收费 = ' 否' where 收费名称 = '丙'", false},
        {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0002', '庚', '单价*数量', '是')", true},
        {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0002', '辛', '单价*数量', '否')", true},
        {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0002', '壬', '单价*数量', null)", true},
        {"update 收费项目 set 停止收费 = '否' where 收费名称 = '丙'", true},
    };
    QStringList statements;
    for (const Case& c : cases) statements << u8s(c.sql);
    const QStringList answers = SqliteShellAnswers(file, statements);
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const QString answer = answers.value(qsizetype(i));
      if (c.taken) EXPECT_EQ(answer, QString()) << c.sql;
      else EXPECT_TRUE(answer.contains(u8s("收费项目.停止收费 只能保存“是”、“否”或空值"))) << c.sql << ": " << answer.toStdString();
    }
    Raw raw(file);
    EXPECT_EQ(raw.rows(u8s("select group_concat(收费名称 || ':' || quote(停止收费), ' ') from (select * from 收费项目 order by rowid)")).front().front(),
              u8s("甲:'否' 乙:'否' 丙:'否' 丁:'否' 戊:'否' 庚:'是' 辛:'否' 壬:NULL"));
}

// The house a ledger row belongs to by the office's rule, over the values as stored: its own
// estate, else the lowest estate code keeping its house code; the house's rowid (none: 0).
std::map<QString, QString> ownersOfLedgerRows(Raw& raw) {
  std::map<QString, QString> owners;
  for (const char* table : {"收费明细表", "押金明细表"})
    for (const QStringList& r : raw.rows(u8s("select r.rowid, ifnull((select h.rowid from 房屋资料 h where h.房屋代码 = r.房屋代码 and "
                                             "coalesce(h.小区代码, '') = (case when coalesce(r.小区代码, '') <> '' then r.小区代码 else "
                                             "(select min(coalesce(o.小区代码, '') collate nocase) from 房屋资料 o where o.房屋代码 = r.房屋代码) end) "
                                             "collate nocase), 0) from %1 r order by r.rowid")
                                             .arg(u8s(table))))
      owners[u8s(table) + u8s(".") + r[0]] = r[1];
  return owners;
}

// A house code kept with blanks is trimmed only where the code is free by the rule the windows
// judge a code taken with (blanks around aside, letter case aside, within its estate, estate codes
// in either letter case), and where no row written without an estate would pass to another
// house: every ledger row belongs to the same house after the start as before, and the
// administrator is told exactly the codes left.
TEST(StoredFormsTest, TrimmingAHouseCodeNeverMovesARowToAnotherHouseAndTakesACodeAsTheWindowsDo) {
  struct House {
    const char* estate;  // nullptr: kept without an estate
    const char* code;
    bool trimmed;        // brought into form (else left as stored and listed)
  };
  struct Row {
    const char* table;
    const char* estate;
    const char* code;
  };
  struct Case {
    const char* what;
    std::vector<House> houses;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"a house without an estate and another estate's house of the trimmed code, a bill without an estate",
       {{nullptr, "A-1 ", false}, {"0002", "A-1", true}},
       {{"收费明细表", nullptr, "A-1"}, {"收费明细表", "0002", "A-1"}}},
      {"a higher estate's house with blanks, a lower one's without, a deposit without an estate of the blank code",
       {{"0002", "A-1 ", false}, {"0001", "A-1", true}},
       {{"押金明细表", "", "A-1 "}, {"收费明细表", "0001", "A-1"}}},
      {"two houses of one estate a blank apart from each other, letter case aside",
       {{"0001", "A-1 ", false}, {"0001", "a-1\t", false}, {"0002", "A-1", true}},
       {{"收费明细表", "0001", "A-1 "}, {"收费明细表", "0002", "A-1"}}},
      {"an estate code in the other letter case holding the trimmed code",
       {{"est1", "A-1 ", false}, {"EST1", "A-1", true}},
       {{"收费明细表", "EST1", "A-1"}}},
      {"another estate's house of the trimmed code, no row without an estate",
       {{nullptr, "A-1 ", true}, {"0002", "A-1", true}},
       {{"收费明细表", "0002", "A-1"}, {"押金明细表", "", "B-1"}}},
      {"a house of its own code only, its rows without an estate follow it",
       {{"0001", "B-1 ", true}, {"0002", "A-1", true}},
       {{"收费明细表", nullptr, "B-1 "}, {"押金明细表", "", "B-1 "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    const QString file = work.file(u8s("kelo.db"));
    std::vector<qint64> houseRows;
    std::map<QString, QString> ownersBefore;
    std::set<QString> left;
    {
      Raw raw(file);
      for (const QStringList& t : raw.rows(u8s("select name from sqlite_master where type = 'trigger' and name like '%形式%'")))
        raw.exec(u8s("drop trigger %1").arg(t[0]));
      raw.exec(u8s("insert into 小区资料 (小区代码, 小区名称) values ('0002', '东湖花园'), ('EST1', '西湖花园')"));
      for (const House& h : c.houses) {
        houseRows.push_back(raw.insert(u8s("房屋资料"), {{u8s("小区代码"), h.estate ? QVariant(u8s(h.estate)) : QVariant()},
                                                          {u8s("房屋代码"), u8s(h.code)}}));
        if (!h.trimmed) left.insert(u8s("房屋资料.%1.房屋代码=%2").arg(houseRows.back()).arg(u8s(h.code)));
      }
      int month = 0;
      for (const Row& r : c.rows) {
        const QVariant estate = r.estate ? QVariant(u8s(r.estate)) : QVariant();
        const qint64 row = u8s(r.table) == u8s("收费明细表")
                               ? raw.insert(u8s(r.table), {{u8s("小区代码"), estate}, {u8s("房屋代码"), u8s(r.code)}, {u8s("收费名称"), u8s("水费")},
                                                           {u8s("年度"), u8s("2015")}, {u8s("月份"), QString::number(++month)}, {u8s("收费金额"), 100}})
                               : raw.insert(u8s(r.table), {{u8s("日期"), u8s("2015-01-01 00:00:00")}, {u8s("小区代码"), estate},
                                                           {u8s("房屋代码"), u8s(r.code)}, {u8s("操作类型"), u8s("收取")}, {u8s("金额"), 100}});
        // A row's code with blanks follows its house: left with a house left.
        const QString code = u8s(r.code);
        if (code.trimmed() != code &&
            std::any_of(c.houses.begin(), c.houses.end(), [&](const House& h) { return !h.trimmed && QString(u8s(h.code)).trimmed() == code.trimmed(); }))
          left.insert(u8s("%1.%2.房屋代码=%3").arg(u8s(r.table)).arg(row).arg(code));
      }
      ownersBefore = ownersOfLedgerRows(raw);
    }
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    Raw raw(file);
    for (size_t i = 0; i < c.houses.size(); ++i) {
      const QString now = raw.rows(u8s("select 房屋代码 from 房屋资料 where rowid = %1").arg(houseRows[i])).front().front();
      const QString written = u8s(c.houses[i].code);
      EXPECT_EQ(now, c.houses[i].trimmed ? written.trimmed() : written) << "house " << i;
    }
    EXPECT_EQ(ownersOfLedgerRows(raw), ownersBefore) << "a ledger row changed houses";
    int lines = 0;
    EXPECT_EQ(listedAsLeft(check.notices, &lines), left) << check.notices.join(u8s("\n")).toStdString();
    EXPECT_EQ(size_t(lines), left.size());
  }
}


// A building code kept with blanks by a building without an estate: trimmed only where no row
// written without an estate (a house, a bill) names its code while another estate's building
// reads as the trimmed code; else left as stored and listed, as a house is.
TEST(StoredFormsTest, TrimmingABuildingCodeWithoutAnEstateNeverMovesAHouseToAnotherBuilding) {
  const struct {
    const char* what;
    const char* houseEstate;  // the estate of the house naming building "A" (nullptr: none)
    bool trimmed;
  } cases[] = {
      {"a house without an estate names the trimmed code", nullptr, false},
      {"only houses of an estate name it", "0002", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    const QString file = work.file(u8s("kelo.db"));
    qint64 building = 0;
    {
      Raw raw(file);
      for (const QStringList& t : raw.rows(u8s("select name from sqlite_master where type = 'trigger' and name like '%形式%'")))
        raw.exec(u8s("drop trigger %1").arg(t[0]));
      raw.exec(u8s("insert into 小区资料 (小区代码, 小区名称) values ('0002', '东湖花园')"));
      building = raw.insert(u8s("楼宇资料"), {{u8s("小区代码"), QVariant()}, {u8s("楼宇代码"), u8s("A ")}, {u8s("楼宇名称"), u8s("一栋")}});
      raw.insert(u8s("楼宇资料"), {{u8s("小区代码"), u8s("0002")}, {u8s("楼宇代码"), u8s("A")}, {u8s("楼宇名称"), u8s("东一栋")}});
      raw.insert(u8s("房屋资料"), {{u8s("小区代码"), c.houseEstate ? QVariant(u8s(c.houseEstate)) : QVariant()},
                                   {u8s("楼宇代码"), u8s("A")}, {u8s("房屋代码"), u8s("A-1")}});
    }
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    Raw raw(file);
    EXPECT_EQ(raw.rows(u8s("select 楼宇代码 from 楼宇资料 where rowid = %1").arg(building)).front().front(),
              c.trimmed ? u8s("A") : u8s("A "));
    std::set<QString> left;
    if (!c.trimmed) left.insert(u8s("楼宇资料.%1.楼宇代码=A ").arg(building));
    int lines = 0;
    EXPECT_EQ(listedAsLeft(check.notices, &lines), left) << check.notices.join(u8s("\n")).toStdString();
  }
}

// The start's mending of a file (args: the file) in a child: the check of its own objects puts
// the checks of the forms back and brings the values into them.
const ChildWork kMendFile("mend stored forms", [](const QStringList& args) {
  QStringList notices;
  const QString problem = TDm1::UpgradeMainDatabase(args.value(0), &notices, false);
  if (!problem.isEmpty()) throw Exception(problem);
});

// What the file holds of the values brought into form, every row of the ledgers and the houses.
QString formsDump(const QString& file) {
  Raw raw(file);
  QString out;
  for (const QStringList& r : raw.rows(u8s("select count(*) from sqlite_master where type = 'trigger' and name like '%形式%'")))
    out += r.front() + u8s("\n");
  for (const QStringList& r : raw.rows(u8s("select rowid, 房屋代码, typeof(开始日期), 开始日期, typeof(收费金额), 收费金额, 收费名称 from 收费明细表 order by rowid")))
    out += r.join(u8s("|")) + u8s("\n");
  for (const QStringList& r : raw.rows(u8s("select rowid, 房屋代码, 日期, typeof(金额), 金额 from 押金明细表 order by rowid"))) out += r.join(u8s("|")) + u8s("\n");
  for (const QStringList& r : raw.rows(u8s("select rowid, 小区代码, 房屋代码 from 房屋资料 order by rowid"))) out += r.join(u8s("|")) + u8s("\n");
  return out;
}

// The checks of the forms as the release before made them: today's without the clause refusing a
// code written as bytes.
QString checkBeforeBytesRefused(const QString& today) {
  static const QRegularExpression bytesClause(u8s("\\(typeof\\((new\\.\\S+?)\\) <> 'blob' AND (length\\(\\1\\) = length\\(trim\\(\\1, [^\\n]*\\)\\)\\))\\)"));
  QString text = today;
  return text.replace(bytesClause, u8s("\\2"));
}

// A code or a name another tool wrote as bytes (a blob: a script's bytes, a driver binding them)
// equals no text, so every statement naming its record passed the row by while the file's checks
// took it. A file whose checks took such codes is the program's: the start replaces its checks and
// writes each code as the text its bytes spell, and lists the bytes that spell none; the checks
// then refuse bytes in any tool.
TEST(StoredFormsTest, ACodeWrittenAsBytesIsBroughtToItsTextAndRefusedAfter) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  {
    Raw raw(file);
    int replaced = 0;
    for (const QStringList& t : raw.rows(u8s("select name, sql from sqlite_master where type = 'trigger' and name like '%形式%'"))) {
      const QString before = checkBeforeBytesRefused(CheckOfReleaseBefore(t[1]));
      if (before == CheckOfLastRelease(t[1])) continue;
      ++replaced;
      raw.exec(u8s("drop trigger %1").arg(t[0]));
      raw.exec(before);
    }
    EXPECT_EQ(replaced, 52);
  }
  // The release before took bytes in every code column.
  EXPECT_EQ(sqliteShell(file, u8s("insert into 房屋资料 (小区代码, 房屋代码) values ('0001', '101');\n"
                                  "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) "
                                  "values ('0001', x'313031', '物业费', '2015', '3', 100, '未缴费');\n"
                                  "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) "
                                  "values (x'30303031', '101', '物业费', '2015', '4', 50, '未缴费');\n"
                                  "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) "
                                  "values ('0001', '101', x'ff31', '2015', '5', 7, '未缴费');\n")),
            QString());
  Raw raw(file);
  const QString billed = u8s("select count(*), sum(收费金额) from 收费明细表 where 小区代码 = '0001' and 房屋代码 = '101' and 收费名称 = '物业费'");
  ASSERT_EQ(raw.rows(billed).front(), (QStringList{u8s("0"), u8s("<null>")})) << "the statements pass bytes by";

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  EXPECT_EQ(raw.rows(u8s("select count(*) from sqlite_master where type = 'trigger' and name like '%形式%' and sql like '%<> ''blob'' AND length(%'"))
                .front()
                .front(),
            u8s("52"));
  // Each code is its text now, and the statements find the bills; bytes that spell no text stay
  // as stored and are listed, row and column.
  EXPECT_EQ(raw.rows(u8s("select group_concat(typeof(小区代码) || typeof(房屋代码) || typeof(收费名称), ' ') from "
                         "(select * from 收费明细表 order by 月份)"))
                .front()
                .front(),
            u8s("texttexttext texttexttext texttextblob"));
  EXPECT_EQ(raw.rows(billed).front(), (QStringList{u8s("2"), u8s("150")}));
  const QString leftRow = raw.rows(u8s("select rowid from 收费明细表 where 月份 = '5'")).front().front();
  int lines = 0;
  EXPECT_EQ(listedAsLeft(check.notices, &lines), (std::set<QString>{u8s("收费明细表.%1.收费名称=<blob>").arg(leftRow)}));
  EXPECT_EQ(listedAsBrought(check.notices),
            (std::map<QString, int>{{u8s("收费明细表.小区代码"), 1}, {u8s("收费明细表.房屋代码"), 1}}));
  // Today's checks refuse bytes in any tool.
  const QString refused = sqliteShell(file, u8s("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', x'313031', '水费', '2015', '3');\n"
                                                "update 收费明细表 set 收费名称 = cast('物业费' as blob) where 月份 = '3';\n"));
  EXPECT_EQ(refused.count(u8s("只能保存前后没有空格的代码或名称")), 2) << refused.toStdString();
  const TDm1::StartCheck again = TDm1::PrepareDatabases();
  EXPECT_TRUE(again.problem.isEmpty());
  EXPECT_EQ(again.notices, QStringList());
}

// A code, a year or a month another hand wrote with a nought byte in it: length(), trim() and GLOB
// stop reading at the byte, a comparison does not, so the last release's checks took '2015' with
// a nought byte and a blank after it as a year (a second bill of the month to the bills' key) and
// a house code with one as a code no window types. The start replaces those checks, leaves each
// such value as stored (never the text before the byte) and lists it whole with its reason; a date
// so written while the checks were off alike. The checks then refuse every one in any tool.
TEST(StoredFormsTest, AValueWithANoughtByteIsListedWholeAndRefusedAfter) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  struct Case {
    const char* table;
    const char* column;
    const char* written;  // SQL of the value
    const char* why;      // the reason the administrator reads
  };
  const Case cases[] = {
      {"房屋资料", "房屋代码", "'A-1-101' || char(0) || ' '", "不能读作代码（含有零字节）"},
      {"收费明细表", "收费名称", "'物业费' || char(0)", "不能读作代码（含有零字节）"},
      {"收费明细表", "年度", "'2015' || char(0) || ' '", "不能读作年份"},
      {"收费明细表", "月份", "'3' || char(0) || '1'", "不能读作月份"},
      {"收费明细表", "开始日期", "'2015-03-01 08:30:00' || char(0)", "不能读作日期"},
      {"押金明细表", "房屋代码", "'A-1-102' || char(0) || char(12288)", "不能读作代码（含有零字节）"},
  };
  // A row of the table in the program's forms (a bill of the month), the column then holding the
  // value.
  auto rowWith = [](const QString& table, const QString& column, const QString& value, int month) {
    QMap<QString, QString> v;
    if (table == u8s("房屋资料")) v = {{u8s("小区代码"), u8s("'0001'")}, {u8s("房屋代码"), u8s("'A-1-1%1'").arg(month, 2, 10, QChar(u'0'))}};
    else if (table == u8s("押金明细表"))
      v = {{u8s("小区代码"), u8s("'0001'")}, {u8s("房屋代码"), u8s("'A-1-102'")}, {u8s("日期"), u8s("'2015-03-01 00:00:00'")}, {u8s("金额"), u8s("500")}};
    else
      v = {{u8s("小区代码"), u8s("'0001'")}, {u8s("房屋代码"), u8s("'A-1-101'")}, {u8s("收费名称"), u8s("'物业费'")},
           {u8s("年度"), u8s("'2015'")},     {u8s("月份"), u8s("'%1'").arg(month)},  {u8s("收费金额"), u8s("100")}};
    v[column] = value;
    return u8s("insert into %1 (%2) values (%3);\n").arg(table, v.keys().join(u8s(", ")), v.values().join(u8s(", ")));
  };
  {
    // The file as the last release left it: its checks, and the values written while they were
    // off. The year's row is a bill of March, as the first bill is.
    Raw raw(file);
    std::vector<QStringList> checks = raw.rows(u8s("select name, sql from sqlite_master where type = 'trigger' and name like '%形式%'"));
    for (const QStringList& t : checks) raw.exec(u8s("drop trigger %1").arg(t[0]));
    for (const char* table : {"收费明细表", "房屋资料", "押金明细表"}) raw.exec(rowWith(u8s(table), u8s("备注"), u8s("'按本系统的形式'"), 3));
    int month = 3;
    for (const Case& c : cases) raw.exec(rowWith(u8s(c.table), u8s(c.column), u8s(c.written), std::string(c.column) == "年度" ? 3 : ++month));
    int older = 0, refusingNoughtBytes = 0;
    for (const QStringList& t : checks) {
      const QString last = ChecksTakingNoughtBytes(t[1]);
      older += last != t[1];
      refusingNoughtBytes += t[1].contains(u8s("AS BLOB), x'00') = 0"));
      raw.exec(last);
    }
    EXPECT_GT(older, 0);
    EXPECT_EQ(older, refusingNoughtBytes);
  }
  // The last release's checks took each code, year and month in any tool.
  QString taken;
  int month = 9;
  for (const Case& c : cases)
    if (std::string(c.column) != "开始日期") taken += rowWith(u8s(c.table), u8s(c.column), u8s(c.written), ++month).replace(u8s("A-1-101"), u8s("A-1-111"));
  EXPECT_EQ(sqliteShell(file, taken), QString());
  Raw raw(file);
  EXPECT_EQ(raw.rows(u8s("select count(*) from 收费明细表 where 小区代码 = '0001' and 房屋代码 = 'A-1-101' and 收费名称 = '物业费' and 月份 = '3'"))
                .front()
                .front(),
            u8s("2"))
      << "a year with a nought byte is a second bill of the month to the key";
  // What each case's column holds in the rows with a nought byte, byte for byte.
  auto held = [&](const Case& c) {
    return raw.rows(u8s("select group_concat(rowid || ':' || hex(%1), ' ') from %2 where instr(%1, x'00') > 0").arg(u8s(c.column), u8s(c.table)))
        .front()
        .front();
  };
  std::vector<QString> before;
  for (const Case& c : cases) before.push_back(held(c));

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  // Each value stays as stored and is listed whole, the nought byte written out, with its reason.
  std::set<QString> wanted;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(held(c), before[i]) << c.table << "." << c.column;
    for (const QStringList& r : raw.rows(u8s("select rowid, hex(%1) from %2 where instr(%1, x'00') > 0").arg(u8s(c.column), u8s(c.table)))) {
      const QString shown = QString::fromUtf8(QByteArray::fromHex(r[1].toLatin1())).replace(QChar(0), u8s("\\0"));
      wanted.insert(u8s("%1.%2.%3=%4").arg(u8s(c.table), r[0], u8s(c.column), shown));
      EXPECT_TRUE(told.contains(u8s("表 %1  第 %2 行  %3：“%4”（%5）").arg(u8s(c.table), r[0], u8s(c.column), shown, u8s(c.why))))
          << c.table << "." << c.column << "\n"
          << told.toStdString();
    }
  }
  EXPECT_EQ(wanted.size(), 2 * std::size(cases) - 1);
  int lines = 0;
  EXPECT_EQ(listedAsLeft(check.notices, &lines), wanted);
  EXPECT_EQ(listedAsBrought(check.notices), (std::map<QString, int>{}));
  // Today's checks refuse each value in any tool, on an insert and on an update of a row in form.
  // (The bill in form moves to a house of its own first, so that no key refuses the values.)
  QString refusedScript = u8s("update 收费明细表 set 房屋代码 = 'A-1-141' where 备注 = '按本系统的形式';\n");
  month = 0;
  for (const Case& c : cases)
    refusedScript += rowWith(u8s(c.table), u8s(c.column), u8s(c.written), ++month).replace(u8s("A-1-101"), u8s("A-1-121")) +
                     u8s("update %1 set %2 = %3 where 备注 = '按本系统的形式';\n")
                         .arg(u8s(c.table), u8s(c.column), u8s(c.written).replace(u8s("A-1-101"), u8s("A-1-151")));
  const QString refused = sqliteShell(file, refusedScript);
  EXPECT_EQ(refused.count(u8s("只能保存")), 2 * int(std::size(cases))) << refused.toStdString();
  for (const Case& c : cases) EXPECT_TRUE(refused.contains(u8s("%1.%2 只能保存").arg(u8s(c.table), u8s(c.column)))) << c.table << "." << c.column;
  // The tool's one change that went in (the bill moved) is another program's commit: the next
  // start reads the values again and lists the same ones; the start after it tells nothing.
  const TDm1::StartCheck next = TDm1::PrepareDatabases();
  EXPECT_TRUE(next.problem.isEmpty());
  EXPECT_EQ(listedAsLeft(next.notices, &lines), wanted);
  const TDm1::StartCheck last = TDm1::PrepareDatabases();
  EXPECT_TRUE(last.problem.isEmpty());
  EXPECT_EQ(last.notices, QStringList());
}

// A name a unique key compares (客户名称, 保洁名称, 设备名称) holds no nought byte, in any tool:
// the key's NOCASE stops reading at the byte, where the program's rule (SqlQuote::NoCaseKey)
// reads the whole name, so the key took 'A', the byte and 'B' for 'A', the byte and 'C'. A file
// of the last release, whose checks took such a name, keeps it as stored: the start replaces the
// checks and lists the name whole; then the sqlite3 shell is refused another, naming the byte.
// Writes each check of the forms of `file` as `as` gives it (an earlier release's text); the count
// of those it changed.
int writeChecksAs(const QString& file, QString (*as)(const QString&)) {
  Raw raw(file);
  int changed = 0;
  for (const QStringList& t : raw.rows(u8s("select name, sql from sqlite_master where type = 'trigger' and name like '%形式%'"))) {
    const QString earlier = as(t[1]);
    if (earlier == t[1]) continue;
    ++changed;
    raw.exec(u8s("drop trigger %1").arg(t[0]));
    raw.exec(earlier);
  }
  return changed;
}

TEST(StoredFormsTest, ANameAUniqueKeyComparesHoldsNoNoughtByteInAnyTool) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  struct Case {
    const char* table;
    const char* code;  // the table's code column
    const char* name;
  };
  const Case cases[] = {{"客户资料", "客户代码", "客户名称"}, {"保洁项目", "保洁代码", "保洁名称"}, {"设备表", "设备代码", "设备名称"}};
  auto insert = [](const Case& c, const char* code, const char* name) {
    return u8s("insert into %1 (%2, %3) values ('%4', %5);\n").arg(u8s(c.table), u8s(c.code), u8s(c.name), u8s(code), u8s(name));
  };
  // The file as the last release left it: its checks. Those of 房屋资料, 客户资料, 房屋租赁表, 保洁项目,
  // 保洁明细表, 设备表 and 设备维护明细表, those of 收费汇总表 and 押金明细表 (which took a method with
  // blanks), those of 收费项目, 房屋收费项目 and 收费明细表 (which took an item's words with blanks),
  // every other check of an update (which judged a change by the column's NOCASE), and every check
  // seeking a nought byte (which sought it as bytes): all of them.
  EXPECT_EQ(writeChecksAs(file, ChecksOfLastRelease), 54);
  // The last release's checks took such a name in any tool.
  QString kept;
  for (const Case& c : cases) kept += insert(c, "K1", "'A' || char(0) || 'B'");
  EXPECT_EQ(sqliteShell(file, kept), QString());

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  Raw raw(file);
  std::set<QString> wanted;
  for (const Case& c : cases) {
    const std::vector<QStringList> held = raw.rows(u8s("select rowid, hex(%1) from %2").arg(u8s(c.name), u8s(c.table)));
    ASSERT_EQ(held.size(), 1u) << c.table;
    EXPECT_EQ(held.front()[1], u8s("410042")) << c.table << ": the name stays as stored";
    wanted.insert(u8s("%1.%2.%3=A\\0B").arg(u8s(c.table), held.front()[0], u8s(c.name)));
    EXPECT_TRUE(told.contains(u8s("表 %1  第 %2 行  %3：“A\\0B”（不能读作名称（含有零字节））").arg(u8s(c.table), held.front()[0], u8s(c.name))))
        << c.table << "\n" << told.toStdString();
  }
  int lines = 0;
  EXPECT_EQ(listedAsLeft(check.notices, &lines), wanted);

  // Today's checks refuse another such name in any tool, inserted or written over the kept one,
  // naming the byte; a name without it is taken, and so is any other change of the kept row.
  QString script;
  for (const Case& c : cases)
    script += insert(c, "K2", "'X' || char(0)") + u8s("update %1 set %2 = 'A' || char(0) || 'D' where %3 = 'K1';\n").arg(u8s(c.table), u8s(c.name), u8s(c.code)) +
              insert(c, "K3", "'A B'") + u8s("update %1 set %2 = 'K4' where %2 = 'K1';\n").arg(u8s(c.table), u8s(c.code));
  const QString refused = sqliteShell(file, script);
  EXPECT_EQ(refused.count(u8s("只能保存")), 2 * int(std::size(cases))) << refused.toStdString();
  for (const Case& c : cases) {
    EXPECT_EQ(refused.count(u8s("%1.%2 只能保存不含零字节（U+0000）的名称").arg(u8s(c.table), u8s(c.name))), 2) << refused.toStdString();
    EXPECT_EQ(raw.rows(u8s("select group_concat(%1 || ':' || hex(%2), ' ') from (select * from %3 order by rowid)").arg(u8s(c.code), u8s(c.name), u8s(c.table)))
                  .front()
                  .front(),
              u8s("K4:410042 K3:412042"))
        << c.table;
  }
}

// The payments' method is a code the links to the payments compare: a file whose checks took it
// with blanks gets today's checks at the start and its methods trimmed (the deposit's own method
// too), one holding a nought byte kept and listed; then no tool writes blanks around one again.
TEST(StoredFormsTest, APaymentMethodKeptWithBlanksIsTrimmedAtTheStartAndRefusedAfter) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  EXPECT_EQ(writeChecksAs(file, ChecksTakingBlankMethods), 54)
      << "every check (each sought a nought byte as bytes), among them those of 收费汇总表, 押金明细表, 房屋资料, 业主投诉表, 收费项目, 房屋收费项目 and 收费明细表";
  const QString kept = u8s(
      "insert into 收费汇总表 (房屋代码, 缴费方式) values ('H1', ' 现金'), ('H2', '冲抵押金' || char(12288)), ('H3', '现金' || char(0) || ' '), "
      "('H4', '银行转帐');\n"
      "insert into 押金明细表 (日期, 房屋代码, 金额, 缴费方式) values ('2015-03-01 00:00:00', 'H1', 100, char(9) || '现金');\n");
  EXPECT_EQ(sqliteShell(file, kept), QString());

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  Raw raw(file);
  EXPECT_EQ(raw.rows(u8s("select group_concat(房屋代码 || '=' || hex(缴费方式), ' ') from (select * from 收费汇总表 order by 房屋代码)")).front().front(),
            u8s("H1=%1 H2=%2 H3=%3 H4=%4")
                .arg(QString::fromLatin1(u8s("现金").toUtf8().toHex().toUpper()), QString::fromLatin1(u8s("冲抵押金").toUtf8().toHex().toUpper()),
                     QString::fromLatin1(u8s("现金").toUtf8().toHex().toUpper()) + u8s("0020"),
                     QString::fromLatin1(u8s("银行转帐").toUtf8().toHex().toUpper())));
  EXPECT_EQ(raw.rows(u8s("select 缴费方式 from 押金明细表")).front().front(), u8s("现金"));
  const QString h3 = raw.rows(u8s("select rowid from 收费汇总表 where 房屋代码 = 'H3'")).front().front();
  int lines = 0;
  EXPECT_EQ(listedAsLeft(check.notices, &lines), std::set<QString>{u8s("收费汇总表.%1.缴费方式=现金\\0 ").arg(h3)});
  const std::map<QString, int> brought = listedAsBrought(check.notices);
  EXPECT_EQ(brought, (std::map<QString, int>{{u8s("收费汇总表.缴费方式"), 2}, {u8s("押金明细表.缴费方式"), 1}}));

  // Today's checks refuse blanks around a method in any tool, inserted or written over a row.
  const QString refused = sqliteShell(file, u8s("insert into 收费汇总表 (房屋代码, 缴费方式) values ('H5', '现金 ');\n"
                                                "update 收费汇总表 set 缴费方式 = ' 现金' where 房屋代码 = 'H1';\n"
                                                "update 押金明细表 set 缴费方式 = '现金' || char(12288);\n"
                                                "update 收费汇总表 set 缴费方式 = '现金' where 房屋代码 = 'H3';\n"));
  EXPECT_EQ(refused.count(u8s("收费汇总表.缴费方式 只能保存前后没有空格的代码或名称")), 2) << refused.toStdString();
  EXPECT_EQ(refused.count(u8s("押金明细表.缴费方式 只能保存前后没有空格的代码或名称")), 1) << refused.toStdString();
  EXPECT_EQ(raw.rows(u8s("select group_concat(房屋代码 || '=' || 缴费方式, ' ') from (select * from 收费汇总表 order by 房屋代码)")).front().front(),
            u8s("H1=现金 H2=冲抵押金 H3=现金 H4=银行转帐"));
}

// The status words the program compares exactly (a deposit movement's kind, which the balance
// sums by; a complaint's outcome, which the reminders, the complaint list and the statistics
// count by; a house's use): a file whose checks took them with blanks around them gets today's
// checks at the start and its statuses trimmed, told to the administrator, one holding a nought
// byte kept and listed; then no tool writes blanks around one again.
TEST(StoredFormsTest, AStatusKeptWithBlanksIsTrimmedAtTheStartAndRefusedAfter) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  EXPECT_EQ(writeChecksAs(file, ChecksTakingBlankStatuses), 54)
      << "every check (each sought a nought byte as bytes), among them those of 押金明细表, 业主投诉表, 房屋资料, 收费项目, 房屋收费项目, 收费明细表 and 收费汇总表";
  const struct {
    const char* table;
    const char* column;
    const char* keptSql;  // the status as another tool wrote it, in SQL
    const char* read;     // what the start leaves ("\\0" for a nought byte)
  } statuses[] = {
      {"押金明细表", "操作类型", "'收取 '", "收取"},
      {"押金明细表", "操作类型", "char(12288) || '退还'", "退还"},
      {"押金明细表", "操作类型", "'冲抵费用'", "冲抵费用"},
      {"业主投诉表", "处理结果", "'未完成' || char(9)", "未完成"},
      {"业主投诉表", "处理结果", "' 完成'", "完成"},
      {"业主投诉表", "处理结果", "'完成' || char(0) || ' '", "完成\\0 "},
      {"房屋资料", "使用状况", "' 入住 '", "入住"},
      {"房屋资料", "使用状况", "'空置'", "空置"},
  };
  // Each row under a code of its own.
  const auto codeOf = [&](const auto& s) { return QStringLiteral("K%1").arg(&s - statuses); };
  QString kept;
  std::map<QString, int> trimmed;
  for (const auto& s : statuses) {
    const QString table = u8s(s.table), column = u8s(s.column), read = u8s(s.read);
    // A complaint's number is the code too; a deposit movement is dated.
    const QString code = codeOf(s);
    const QString more = table == u8s("押金明细表") ? u8s(", 日期") : table == u8s("业主投诉表") ? u8s(", 投诉单号") : QString();
    const QString moreValue = table == u8s("押金明细表") ? u8s(", '2015-03-01 00:00:00'") : table == u8s("业主投诉表") ? u8s(", '") + code + u8s("'") : QString();
    kept += u8s("insert into %1 (房屋代码, %2%3) values ('%4', %5%6);\n").arg(table, column, more, code, u8s(s.keptSql), moreValue);
    if (!read.contains(u8s("\\0")) && u8s(s.keptSql) != u8s("'") + read + u8s("'")) ++trimmed[table + u8s(".") + column];
  }
  EXPECT_EQ(sqliteShell(file, kept), QString());

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  Raw raw(file);
  std::set<QString> listed;
  for (const auto& s : statuses) {
    const QString table = u8s(s.table), column = u8s(s.column), read = u8s(s.read);
    const auto r = raw.rows(u8s("select rowid, hex(%1) from %2 where 房屋代码 = '%3'").arg(column, table, codeOf(s)));
    ASSERT_EQ(r.size(), 1u) << s.keptSql;
    EXPECT_EQ(r.front()[1], QString::fromLatin1(QString(read).replace(u8s("\\0"), QChar(0)).toUtf8().toHex().toUpper())) << s.keptSql;
    if (read.contains(u8s("\\0"))) listed.insert(table + u8s(".") + r.front()[0] + u8s(".") + column + u8s("=") + read);
  }
  int lines = 0;
  EXPECT_EQ(listedAsLeft(check.notices, &lines), listed);
  EXPECT_EQ(listed.size(), 1u);
  EXPECT_EQ(listedAsBrought(check.notices), trimmed);

  // Today's checks refuse blanks around a status in any tool, inserted or written over a row.
  const QString refused = sqliteShell(file, u8s("insert into 押金明细表 (日期, 房屋代码, 操作类型) values ('2015-03-01 00:00:00', 'H9', '收取 ');\n"
                                                "update 业主投诉表 set 处理结果 = '完成 ' where 处理结果 = '未完成';\n"
                                                "update 房屋资料 set 使用状况 = char(12288) || '空置' where 使用状况 = '空置';\n"));
  for (const char* says : {"押金明细表.操作类型", "业主投诉表.处理结果", "房屋资料.使用状况"})
    EXPECT_EQ(refused.count(u8s(says) + u8s(" 只能保存前后没有空格的代码或名称")), 1) << says << ": " << refused.toStdString();
  EXPECT_EQ(raw.rows(u8s("select count(*) from 押金明细表 where 房屋代码 = 'H9'")).front().front(), u8s("0"));
}

// The words of a charge item every reader compares exactly (停止收费, by which an item is offered
// at all; its formula, area, period and kind, which its standards and bills copy) and the item a
// payment names: a file whose checks took them with blanks around them gets today's checks at
// the start, every such word trimmed and told. A payment's item follows its item: trimmed where
// the item was, left as stored and listed beside an item kept so (trimmed, it would be another
// item's payment), as is one holding a nought byte. Then no tool writes blanks around one again.
TEST(StoredFormsTest, AChargeItemsWordsAndAPaymentsItemKeptWithBlanksAreTrimmedAtTheStartAndRefusedAfter) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  EXPECT_EQ(writeChecksAs(file, ChecksTakingBlankItemWords), 54) << "every check (each sought a nought byte as bytes), among them those of 收费项目, 房屋收费项目, 收费明细表 and 收费汇总表";
  // Two items a blank apart (the start keeps both as stored) and one lone item kept with a blank,
  // written by a tool that took the items' check off.
  EXPECT_EQ(sqliteShell(file, u8s("drop trigger 收费项目_形式_增;\n"
                                  "insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values "
                                  "('0001', '水费', '单价*数量', '否'), ('0001', '水费 ', '单价*数量', '否'), "
                                  "('0001', '电费 ', '单价*数量', '否');\n")),
            QString());
  const struct {
    const char* table;
    const char* column;
    const char* keptSql;  // the word as another tool wrote it, in SQL
    const char* read;     // what the start leaves ("\\0" for a nought byte)
    bool listed;          // left as stored and listed
  } words[] = {
      {"收费项目", "停止收费", "'否 '", "否", false},
      {"收费项目", "停止收费", "char(12288) || '是'", "是", false},
      {"收费项目", "计算公式", "' 单价*面积'", "单价*面积", false},
      {"收费项目", "收费面积", "'房屋面积' || char(9)", "房屋面积", false},
      {"收费项目", "收费周期", "' 月 '", "月", false},
      {"收费项目", "收费类别", "'业主收费金额相同 '", "业主收费金额相同", false},
      {"房屋收费项目", "计算公式", "'直接输入金额 '", "直接输入金额", false},
      {"房屋收费项目", "收费面积", "' 使用面积'", "使用面积", false},
      {"房屋收费项目", "收费周期", "'季' || char(12288)", "季", false},
      {"房屋收费项目", "收费类别", "char(10) || '业主收费金额不同'", "业主收费金额不同", false},
      {"收费明细表", "计算公式", "'单价*(本月数-上月数) '", "单价*(本月数-上月数)", false},
      {"收费明细表", "收费面积", "' 其它面积一'", "其它面积一", false},
      {"收费明细表", "计算公式", "'单价*数量'", "单价*数量", false},
      {"收费汇总表", "收费项目", "'电费 '", "电费", false},
      {"收费汇总表", "收费项目", "' 电费'", "电费", false},
      {"收费汇总表", "收费项目", "'水费 '", "水费 ", true},
      {"收费汇总表", "收费项目", "'水费'", "水费", false},
      {"收费汇总表", "收费项目", "'水费' || char(0) || ' '", "水费\\0 ", true},
  };
  // A row of `table` written with `literal` in `column`: an item named `code`, else a row of house
  // `code` (of the item 物业费).
  const auto insertOf = [](const QString& table, const QString& column, const QString& code, const QString& literal) {
    QStringList names{u8s("小区代码")}, values{u8s("'0001'")};
    names << (table == u8s("收费项目") ? u8s("收费名称") : u8s("房屋代码"));
    values << u8s("'%1'").arg(code);
    if (table == u8s("收费项目") && column != u8s("计算公式")) {
      names << u8s("计算公式");
      values << u8s("'单价*数量'");
    }
    if (table == u8s("房屋收费项目") || table == u8s("收费明细表")) {
      names << u8s("收费名称");
      values << u8s("'物业费'");
    }
    names << column;
    values << literal;
    return u8s("insert into %1 (%2) values (%3);\n").arg(table, names.join(u8s(", ")), values.join(u8s(", ")));
  };
  // Each row under a code of its own.
  const auto codeOf = [&](const auto& w) { return QStringLiteral("K%1").arg(&w - words); };
  QString kept;
  std::map<QString, int> trimmed;
  for (const auto& w : words) {
    const QString table = u8s(w.table), column = u8s(w.column), read = u8s(w.read);
    kept += insertOf(table, column, codeOf(w), u8s(w.keptSql));
    if (!w.listed && u8s(w.keptSql) != u8s("'") + read + u8s("'")) ++trimmed[table + u8s(".") + column];
  }
  EXPECT_EQ(sqliteShell(file, kept), QString());

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  Raw raw(file);
  std::set<QString> listed;
  for (const auto& w : words) {
    const QString table = u8s(w.table), column = u8s(w.column), read = u8s(w.read);
    const QString key = table == u8s("收费项目") ? u8s("收费名称") : u8s("房屋代码");
    const auto r = raw.rows(u8s("select rowid, hex(%1) from %2 where %3 = '%4'").arg(column, table, key, codeOf(w)));
    ASSERT_EQ(r.size(), 1u) << w.keptSql;
    EXPECT_EQ(r.front()[1], QString::fromLatin1(QString(read).replace(u8s("\\0"), QChar(0)).toUtf8().toHex().toUpper())) << w.table << "."
                                                                                                                   << w.column << " " << w.keptSql;
    if (w.listed) listed.insert(table + u8s(".") + r.front()[0] + u8s(".") + column + u8s("=") + read);
  }
  // The item kept beside its twin is listed too; the lone one was trimmed.
  for (const QStringList& r : raw.rows(u8s("select rowid, 收费名称 from 收费项目 where 收费名称 = '水费 '")))
    listed.insert(u8s("收费项目.") + r[0] + u8s(".收费名称=") + r[1]);
  ++trimmed[u8s("收费项目.收费名称")];
  // The four items written with nothing in 停止收费 (those of the other words) are still charged: "否".
  trimmed[u8s("收费项目.停止收费")] += 4;
  int lines = 0;
  EXPECT_EQ(listedAsLeft(check.notices, &lines), listed);
  EXPECT_EQ(listed.size(), 3u);
  EXPECT_EQ(listedAsBrought(check.notices), trimmed);
  // Every item still charged is kept as such: the three items, the one kept as '否 ' and the four
  // kept with nothing chosen.
  EXPECT_EQ(raw.rows(u8s("select count(*) from 收费项目 where 停止收费 = '否'")).front().front(), u8s("8"));

  // Today's checks refuse blanks around each word in any tool, inserted or written over a row.
  QString script;
  std::map<QString, int> wanted;
  for (const auto& w : words) {
    if (w.listed || !wanted.emplace(u8s(w.table) + u8s(".") + u8s(w.column), 0).second) continue;
    const QString table = u8s(w.table), column = u8s(w.column);
    script += u8s("update %1 set %2 = %2 || ' ' where rowid in (select rowid from %1 where instr(%2, x'00') = 0 limit 1);\n").arg(table, column);
    script += insertOf(table, column, u8s("N1"), u8s("' 否'"));
    wanted[table + u8s(".") + column] = 2;
  }
  const QString refused = sqliteShell(file, script);
  std::map<QString, int> refusals;
  // Whether an item is still charged refuses blanks in the words of its own two.
  for (const auto& [column, count] : wanted)
    refusals[column] = int(refused.count(u8s(": ") + column + u8s(" 只能保存前后没有空格的代码或名称")) +
                           refused.count(u8s(": ") + column + u8s(" 只能保存“是”、“否”或空值")));
  EXPECT_EQ(refusals, wanted) << refused.toStdString();
  EXPECT_EQ(raw.rows(u8s("select (select count(*) from 收费项目 where 收费名称 = 'N1') + (select count(*) from 房屋收费项目 where 房屋代码 = 'N1') + "
                         "(select count(*) from 收费明细表 where 房屋代码 = 'N1') + (select count(*) from 收费汇总表 where 房屋代码 = 'N1')"))
                .front()
                .front(),
            u8s("0"));
}

// An item kept with a blank beside its twin is kept as stored whichever estate keeps it, and so is
// every bill, house item and payment naming it: an item kept without an estate is every estate's
// (the windows offer it to each), so the rows of any estate naming it as kept name that item and
// never its twin. A row naming it trimmed would be moved to the twin's money.
TEST(StoredFormsTest, RowsNamingAnItemKeptBesideItsTwinAreKeptWhateverEstateKeepsTheItem) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = work.file(u8s("kelo.db"));
  EXPECT_EQ(writeChecksAs(file, ChecksTakingBlankItemWords), 54);  // every check (each sought a nought byte as bytes)
  const struct {
    const char* itemEstate;  // SQL
    const char* rowEstate;   // SQL
  } cases[] = {
      {"''", "'0001'"}, {"null", "'0002'"}, {"'0001'", "'0001'"}, {"'0001'", "''"}, {"'E1'", "'e1'"}, {"''", "null"},
  };
  // The rows naming an item: a payment, a bill and a house's item.
  const struct {
    const char* table;
    const char* column;
  } naming[] = {{"收费汇总表", "收费项目"}, {"收费明细表", "收费名称"}, {"房屋收费项目", "收费名称"}};
  QString script = u8s("drop trigger 收费项目_形式_增;\ndrop trigger 收费明细表_形式_增;\ndrop trigger 房屋收费项目_形式_增;\n");
  for (const auto& c : cases) {
    const QString item = u8s("水费%1").arg(&c - cases);
    script += u8s("insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values (%1, '%2', '单价*数量', '否'), (%1, '%2 ', '单价*数量', '否');\n")
                  .arg(u8s(c.itemEstate), item);
    for (const auto& n : naming)
      script += u8s("insert into %1 (小区代码, 房屋代码, %2) values (%3, 'H1', '%4 ');\n").arg(u8s(n.table), u8s(n.column), u8s(c.rowEstate), item);
  }
  EXPECT_EQ(sqliteShell(file, script), QString());

  TDm1::StartCheck check;
  QString told;
  ASSERT_NO_FATAL_FAILURE(StartReplacingEarlierChecks(check, told));
  Raw raw(file);
  int lines = 0;
  const std::set<QString> listed = listedAsLeft(check.notices, &lines);
  for (const auto& c : cases) {
    const QString item = u8s("水费%1").arg(&c - cases);
    for (const auto& n : naming) {
      SCOPED_TRACE(QStringLiteral("item of %1, %2 of %3").arg(u8s(c.itemEstate), u8s(n.table), u8s(c.rowEstate)).toStdString());
      const auto r = raw.rows(u8s("select rowid, %1 from %2 where %1 like '%3%'").arg(u8s(n.column), u8s(n.table), item));
      ASSERT_EQ(r.size(), 1u);
      EXPECT_EQ(r.front()[1], item + u8s(" ")) << "the row was moved to the item's twin";
      EXPECT_EQ(listed.count(u8s("%1.%2.%3=%4 ").arg(u8s(n.table), r.front()[0], u8s(n.column), item)), 1u);
    }
  }
}

// A connection of the program: the file through the program's own layer.
struct Own {
  sqlite3* db = nullptr;
  explicit Own(const QString& file) {
    EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()), SQLITE_OK);
  }
  ~Own() { sqlite3_close_v2(db); }
  void exec(const QString& sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql.toStdString();
    sqlite3_free(err);
  }
  bool noted() { return StoredFormsNoted(db); }
};

// Another tool may write with the file's triggers switched off: a setting of its connection (the
// sqlite3 shell's ".dbconfig enable_trigger off"), no change of the schema, so no check of the
// forms sees its rows and the schema cookie says nothing. Its commit shows in the file's change
// counter: the start reads the values again after any other program's commit, however many of
// the program's own commits came after it, and brings and lists them as after a check taken off;
// the program's own commits alone leave the file noted, so a start reads nothing again.
TEST(StoredFormsTest, RowsAToolWroteWithTheTriggersSwitchedOffAreBroughtAtTheNextStart) {
  const QString offForm = u8s(
      ".dbconfig enable_trigger off\n"
      "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额) "
      "values ('0001', 'A-1-101', '物业费', '2015', '03', '2015/3/1', '100元');\n");
  const QString inForm = u8s("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额) "
                             "values ('0001', 'A-1-102', '物业费', '2015', '4', '2015-04-01 00:00:00', 100);\n");
  struct Case {
    const char* what;
    bool toolWritesOffForm;   // the shell writes a bill with its triggers switched off
    bool toolWritesInForm;    // the shell writes a bill in form, its triggers on
    bool programWritesAfter;  // a seat of the program commits after the tool
    bool readAgain;           // the start reads the values again
    // Then the shell copies the file with its backup command (a new file: SQLite writes its
    // header's counter anew) and the copy is put in the file's place by hand; or it vacuums it.
    const char* toolThen = "";
  };
  const Case cases[] = {
      {"the tool's rows, triggers off", true, false, false, true},
      {"the tool's rows, triggers off, then a seat's commit", true, false, true, true},
      {"the tool's row in form", false, true, false, true},
      {"a seat's commits only", false, false, true, false},
      {"the tool's rows, triggers off, its backup put in place", true, false, false, true, "backup"},
      {"the tool's rows, triggers off, then a seat's commit, the tool's backup put in place", true, false, true, true, "backup"},
      {"a seat's commits, the tool's backup put in place", false, false, true, true, "backup"},
      {"the tool's rows, triggers off, then vacuumed", true, false, false, true, "vacuum"},
      {"a seat's commits, then the tool's vacuum", false, false, true, true, "vacuum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    const QString file = work.file(u8s("kelo.db"));
    EXPECT_TRUE(Own(file).noted()) << "a new file's values are read";
    if (c.toolWritesOffForm) EXPECT_EQ(sqliteShell(file, offForm).trimmed(), QString());
    if (c.toolWritesInForm) EXPECT_EQ(sqliteShell(file, inForm), QString());
    if (c.programWritesAfter)
      for (int month = 5; month <= 7; ++month)
        Own(file).exec(u8s("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额) values ('0001', 'A-1-103', '物业费', '2015', '%1', 80)")
                           .arg(month));
    if (u8s(c.toolThen) == u8s("backup")) {
      const QString copy = work.file(u8s("copy.db"));
      EXPECT_EQ(sqliteShell(file, u8s(".backup '%1'\n").arg(copy)), QString());
      ASSERT_TRUE(QFile::remove(file));
      ASSERT_TRUE(QFile::rename(copy, file));
    } else if (u8s(c.toolThen) == u8s("vacuum")) {
      EXPECT_EQ(sqliteShell(file, u8s("vacuum;\n")), QString());
    }
    EXPECT_EQ(Own(file).noted(), !c.readAgain);
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    int lines = 0;
    if (c.toolWritesOffForm) {
      Raw raw(file);
      const QString row = raw.rows(u8s("select rowid from 收费明细表 where 房屋代码 = 'A-1-101'")).front().front();
      EXPECT_EQ(listedAsBrought(check.notices), (std::map<QString, int>{{u8s("收费明细表.开始日期"), 1}, {u8s("收费明细表.月份"), 1}}));
      EXPECT_EQ(listedAsLeft(check.notices, &lines), (std::set<QString>{u8s("收费明细表.%1.收费金额=100元").arg(row)}));
      EXPECT_EQ(raw.rows(u8s("select 月份, 开始日期, 收费金额 from 收费明细表 where rowid = %1").arg(row)).front(),
                (QStringList{u8s("3"), u8s("2015-03-01 00:00:00"), u8s("100元")}));
    } else {
      EXPECT_EQ(check.notices, QStringList());
    }
    // Read, the file is noted again: the next start reads nothing again and tells nothing.
    EXPECT_TRUE(Own(file).noted());
    const TDm1::StartCheck next = TDm1::PrepareDatabases();
    EXPECT_TRUE(next.problem.isEmpty());
    EXPECT_EQ(next.notices, QStringList());
  }
}

// The start that reads a large table in steps of rowids finds every row off its form whatever
// its rowids: at both ends of the rowids SQLite allows, either side of nought, at the edges of
// the steps. (Every table counts as large here.)
TEST(StoredFormsTest, TheStartReadingATableInStepsFindsEveryRowWhateverItsRowids) {
  struct Case {
    const char* what;
    std::vector<qint64> rows;
  };
  const qint64 least = std::numeric_limits<qint64>::min(), most = std::numeric_limits<qint64>::max();
  const Case cases[] = {
      {"the least and the greatest rowid", {least, most}},
      {"the least and one below the greatest", {least, most - 1}},
      {"the least, nought and the greatest", {least, 0, most}},
      {"either side of nought", {-3, -2, -1, 1, 2, 3}},
      {"a gap between two runs", {1, 2, 3, 1000000, 1000001}},
  };
  const qint64 rowsReadAtOnce = RowsReadAtOnce;
  struct Restore {
    qint64 rows;
    ~Restore() { RowsReadAtOnce = rows; }
  } restore{rowsReadAtOnce};
  RowsReadAtOnce = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    const QString file = work.file(u8s("kelo.db"));
    QString script = u8s(".dbconfig enable_trigger off\n");
    for (size_t i = 0; i < c.rows.size(); ++i)
      script += u8s("insert into 收费明细表 (rowid, 小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额) "
                    "values (%1, '0001', 'A-1-%2', '物业费', '2015', '03', '2015/3/1', 100);\n")
                    .arg(c.rows[i])
                    .arg(101 + i);
    EXPECT_EQ(sqliteShell(file, script).trimmed(), QString());
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const int n = int(c.rows.size());
    EXPECT_EQ(listedAsBrought(check.notices), (std::map<QString, int>{{u8s("收费明细表.开始日期"), n}, {u8s("收费明细表.月份"), n}}));
    EXPECT_EQ(Raw(file).rows(u8s("select count(*) from 收费明细表 where 开始日期 = '2015-03-01 00:00:00' and 月份 = '3'")).front().front(),
              QString::number(n));
  }
}

// The start judges each value of a column once and gives its verdict to every cell holding it:
// it finds, brings and leaves exactly what judging every cell does, where a value off its form
// differs from one in form seen before it only in its type (a text and its bytes), in a nought
// byte and what follows it, or in the column it stands in. Each value off its form stands in a
// row whose other values are in form, read in one statement or in steps by several connections.
TEST(StoredFormsTest, JudgingEachValueOnceFindsWhatJudgingEveryCellFinds) {
  struct Pair {
    const char* column;
    const char* inForm;
    const char* off;
  };
  const Pair pairs[] = {
      {"收费金额", "100", "'100元'"},
      {"单价", "1.5", "CAST('1.5' AS BLOB)"},
      {"楼宇代码", "'B1'", "'B1' || char(0) || 'x'"},
      {"开始日期", "'2015-03-01 00:00:00'", "'2015-03-01 00:00:00' || char(0)"},
      {"缴费状态", "'X'", "CAST('X' AS BLOB)"},
      // The code column before it holds the same text, in form there.
      {"计算公式", "'2015/3/1'", "'2015/3/1'"},
      {"结束日期", "'2015-03-31 00:00:00'", "'2015/3/1'"},
  };
  const int n = int(std::size(pairs));
  const qint64 rowsReadAtOnce = RowsReadAtOnce;
  const bool judgedOnce = StoredFormsJudgedOncePerValue;
  struct Restore {
    qint64 rows;
    bool once;
    ~Restore() {
      RowsReadAtOnce = rows;
      StoredFormsJudgedOncePerValue = once;
    }
  } restore{rowsReadAtOnce, judgedOnce};
  QStringList columns;
  for (const Pair& p : pairs) columns << u8s("typeof(%1) || ':' || hex(%1)").arg(u8s(p.column));
  // What a start on the office makes of it: its notices, then the cells afterwards. The first
  // rows hold every value in form; then each row one value off its form.
  const auto started = [&](bool once) {
    StoredFormsJudgedOncePerValue = once;
    WorkFolder work;
    EXPECT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    const QString file = work.file(u8s("kelo.db"));
    // First more distinct amounts than a column keeps verdicts of (8,192): the twins below then
    // come to a column judged cell by cell again.
    QString script = u8s(".dbconfig enable_trigger off\n"
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 8300) "
                         "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额) "
                         "select '0001', 'D' || i, '物业费', '2015', '3', 1000 + i from n;\n");
    for (int i = 0; i < 3 * n; ++i) {
      QStringList names, values;
      for (int k = 0; k < n; ++k) {
        names << u8s(pairs[k].column);
        values << u8s(i >= n && i % n == k ? pairs[k].off : pairs[k].inForm);
      }
      script += u8s("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, %1) values ('0001', 'H%2', '物业费', '2015', '3', %3);\n")
                    .arg(names.join(u8s(", ")))
                    .arg(i)
                    .arg(values.join(u8s(", ")));
    }
    EXPECT_EQ(sqliteShell(file, script).trimmed(), QString());
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    QStringList out = check.notices;
    for (const QStringList& r : Raw(file).rows(u8s("select rowid, %1 from 收费明细表 order by rowid").arg(columns.join(u8s(", ")))))
      out << r.join(u8s(" "));
    return out;
  };
  for (const qint64 atOnce : {rowsReadAtOnce, qint64(1)}) {
    RowsReadAtOnce = atOnce;
    SCOPED_TRACE(atOnce == 1 ? "read in steps" : "read in one statement");
    const QStringList everyCell = started(false);
    // Every value off its form is brought or left, and told.
    const QString told = everyCell.join(u8s("\n"));
    for (const char* column : {"收费金额", "单价", "楼宇代码", "开始日期", "缴费状态", "结束日期"})
      EXPECT_TRUE(told.contains(u8s(column))) << column << " is told of nowhere:\n" << told.toStdString();
    EXPECT_FALSE(told.contains(u8s("计算公式")));
    EXPECT_EQ(started(true), everyCell);
  }
}

// A start killed while it brings another hand's values into the program's forms leaves the file
// as it was or wholly brought; the next start finishes the work, and nothing is lost.
TEST(StoredFormsTest, AStartKilledWhileItBringsValuesIntoFormLeavesTheFileWholeAndTheNextStartFinishes) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString mainFile = work.file(u8s("kelo.db")), original = work.file(u8s("original.db"));
  {
    Raw raw(mainFile);
    for (const QStringList& t : raw.rows(u8s("select name from sqlite_master where type = 'trigger' and name like '%形式%'")))
      raw.exec(u8s("drop trigger %1").arg(t[0]));
    raw.exec(u8s("begin"));
    for (int h = 0; h < 600; ++h) {
      const QString code = u8s("H%1").arg(h, 4, 10, QLatin1Char('0'));
      raw.insert(u8s("房屋资料"), {{u8s("小区代码"), u8s("0001")}, {u8s("房屋代码"), h % 3 ? code : code + u8s(" ")}});
      for (int m = 1; m <= 12; ++m)
        raw.insert(u8s("收费明细表"), {{u8s("小区代码"), u8s("0001")},
                                    {u8s("房屋代码"), h % 3 ? code : code + u8s(" ")},
                                    {u8s("收费名称"), m % 4 ? u8s("物业费") : u8s("物业费\t")},
                                    {u8s("年度"), u8s("2015")},
                                    {u8s("月份"), QString::number(m)},
                                    {u8s("开始日期"), m % 2 ? QVariant(u8s("2015-%1-1").arg(m)) : QVariant(qlonglong(42005 + 31 * (m - 1)))},
                                    {u8s("收费金额"), h % 2 ? QVariant(u8s("%1元").arg(h)) : QVariant(u8s("%1.5").arg(h))}});
      raw.insert(u8s("押金明细表"), {{u8s("日期"), u8s("2015年3月%1日").arg(1 + h % 28)}, {u8s("小区代码"), u8s("0001")},
                                  {u8s("房屋代码"), h % 3 ? code : code + u8s(" ")}, {u8s("操作类型"), u8s("收取")}, {u8s("金额"), u8s("１００")}});
    }
    raw.exec(u8s("commit"));
  }
  ASSERT_TRUE(QFile::copy(mainFile, original));
  const QString before = formsDump(original);
  const int writes = childWrites(kMendFile, {mainFile});
  const QString after = formsDump(mainFile);
  ASSERT_NE(before, after);
  ASSERT_TRUE(after.startsWith(u8s("54\n")));

  // Each kill stops the child at one of its own writes (spread over all of them, the file's
  // pages among them) or once its write is over, however slowly the machine runs it; each run
  // works on a copy of its own.
  const auto runFile = [&](int run) { return work.file(u8s("run%1.db").arg(run)); };
  const KillCounts counts = KillAtWrites(
      kMendFile, 8, 7305, writes,
      [&](int run) {
        const QString file = runFile(run);
        QFile::remove(file);
        QFile::remove(file + u8s("-journal"));
        EXPECT_TRUE(QFile::copy(original, file));
        return QStringList{file};
      },
      [&](int run) {
        const QString file = runFile(run);
        // The first read-write opening rolls back what a killed transaction left in its journal.
        const QString found = formsDump(file);
        KillOutcome outcome = KillOutcome::Other;
        if (found == before) outcome = KillOutcome::Before;
        else if (found == after) outcome = KillOutcome::After;
        else ADD_FAILURE() << "run " << run << ": the file is neither as it was nor wholly in form";
        {
          Raw raw(file);
          EXPECT_EQ(raw.rows(u8s("PRAGMA integrity_check")).front().front(), u8s("ok")) << run;
        }
        return outcome;
      },
      // The next start finishes the work.
      [&](int run) { return QStringList{runFile(run)}; },
      [&](int run) {
        EXPECT_EQ(formsDump(runFile(run)), after) << run;
        QFile::remove(runFile(run));
      });
  ExpectBothStates(counts, "bringing values into form");
}

}  // namespace

// A list of values left longer than the notice's lines still names the rest, table by table and
// column by column: the values another table left after a long run of one table's are told too.
TEST(StoredFormsTest, TheNoticeOfValuesLeftNamesTheTablesOfThoseBeyondItsLines) {
  std::vector<LeftValue> left;
  for (int i = 0; i < 2050; ++i)
    left.push_back({u8s("押金明细表"), 1870 + i, u8s("日期"), u8s("2023-13-%1").arg(1 + i % 28), u8s("不能读作日期")});
  for (int i = 0; i < 3; ++i) left.push_back({u8s("收费明细表"), 9603 + i, u8s("收费金额"), u8s("八十元"), u8s("不能读作金额")});
  left.push_back({u8s("业主投诉表"), 161, u8s("投诉单号"), u8s("TSGL202204240008 "), u8s("去掉空格后与另一条记录的代码相同")});
  struct Case {
    int shown;
    const char* last;
  };
  const Case cases[] = {
      {2000, "…… 共 2054 处，以上未列出的 54 处：表 业主投诉表  字段 投诉单号 1 处、表 押金明细表  字段 日期 50 处、"
             "表 收费明细表  字段 收费金额 3 处"},
      {2054, "表 业主投诉表  第 161 行  投诉单号：“TSGL202204240008 ”（去掉空格后与另一条记录的代码相同）"},
  };
  for (const Case& c : cases) {
    const QStringList lines = LeftValuesNotice(left, c.shown).split(u8s("\n"));
    EXPECT_EQ(lines.size(), 1 + std::min(c.shown, 2054) + (c.shown < 2054 ? 1 : 0)) << c.shown;
    EXPECT_EQ(lines.last(), u8s(c.last)) << c.shown;
  }
}
