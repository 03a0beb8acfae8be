// 数据整理 of many marked houses takes them at once: generated offices of two estates that share
// house codes (rows written with the estate in the other letter case or without one, a house kept
// without an estate, a code a blank apart from another), with bills, payments, complaints and
// deposits of two kinds, offsets linked to their payments and not, rows another tool wrote in its
// own forms, brought into the stored forms by the start or left as stored. The window's clean-up
// of a random choice of houses, tables and months leaves every table as the statements of each
// house in turn (what the window ran before, kept in bench/support) leave it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <random>

#include "bench/support/arrange_per_house.h"
#include "grid/DBGridEh.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlquote.h"
#include "shell/dm.h"
#include "shell/maintenance.h"
#include "tests/shell/cleanup_window.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/support/db_snapshot.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_seed.h"

namespace {

// The statements that write the ledgers (or the tables a clean-up keeps aside) a connection
// begins while this lives, in the order they began; a trigger's work is not one. The program's
// own statement hook of the connection stays (its waits and its close are seen).
struct WrittenStatements {
  explicit WrittenStatements(sqlite3* connection)
      : watch(connection, [this](sqlite3_stmt* statement, const char* text) {
          static const QRegularExpression writes(u("^\\s*(insert|delete|update|create|drop)\\b"), QRegularExpression::CaseInsensitiveOption);
          static const QRegularExpression tables(u("收费明细表|收费汇总表|业主投诉表|押金明细表|整理"));
          const char* sql = sqlite3_sql(statement);
          if (!sql || qstrncmp(text, "--", 2) == 0) return;
          const QString s = QString::fromUtf8(sql);
          if (writes.match(s).hasMatch() && tables.match(s).hasMatch()) caught << s;
        }) {}
  QStringList caught;
  SqliteStatementWatch watch;
};

class CleanUpAtOnceTest : public estate_test::EstateRecordsTest {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    RightFlags.set(u("操作员设置"), true);
  }
  sqlite3* handle() { return static_cast<sqlite3*>(db()->sqliteHandle()); }

  struct House {
    const char* estate;  // as kept; empty: kept without one
    const char* code;
  };
  // Both estates keep H1 to H5; AB02 alone keeps K1 and K2; a house kept without an estate keeps
  // H5 too (the rows without an estate of H5 are its), and 0001 keeps "H2 " beside H2.
  static constexpr House kHouses[] = {{"0001", "H1"}, {"0001", "H2"}, {"0001", "H3"}, {"0001", "H4"}, {"0001", "H5"},
                                      {"AB02", "H1"}, {"AB02", "H2"}, {"AB02", "H3"}, {"AB02", "H4"}, {"AB02", "H5"},
                                      {"AB02", "K1"}, {"AB02", "K2"}, {"", "H5"},     {"0001", "H2 "}};

  // The office of `seed`: 2004-01 to 2005-06 of every house, written past the file's checks as
  // another tool writes, then the start's bringing of the forms.
  void generate(unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto chance = [&](int percent) { return pick(100) < percent; };
    exec(u("insert into 小区资料 (小区代码, 小区名称) values ('AB02', '西区')"));
    WriteAsAnotherTool(db(), [&] {
      db()->BeginTrans();  // one commit for the office
      int complaint = 0;
      for (const House& h : kHouses) {
        const QString estate = u(h.estate), code = u(h.code);
        // The estate a row is written with: as kept, in the other letter case, or none (the
        // row then belongs to the house of the lowest estate code keeping its code).
        auto rowEstate = [&](bool mayLeaveOut) {
          const int k = pick(100);
          if (estate.isEmpty() || (mayLeaveOut && k < 15)) return k % 2 ? Variant() : Variant(QString());
          return Variant(k < 35 ? estate.toLower() : estate);
        };
        // The owner of rows without an estate writes bills, payments and offsets without one:
        // another house's would meet its bills in the bills' key, and would tie its payments to
        // another house's bills and offsets.
        const bool owner = estate.isEmpty() || (estate == u("0001") && code != u("H5"));
        db()->Execute(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇名称, 房屋代码, 业主名称, 押金, 零头) values (?, ?, '一栋', ?, ?, 0, 0)"),
                      {estate.isEmpty() ? Variant() : Variant(estate), Variant(estate == u("AB02") ? u("西区") : u("东区")), Variant(code),
                       Variant(u("业主") + code)});
        // A date as the program stores it, or as another tool wrote it.
        auto date = [&](int year, int month, int day, int hour) {
          const int k = pick(100);
          if (k < 8) return Variant(QStringLiteral("%1/%2/%3 %4:00:00").arg(year).arg(month).arg(day).arg(hour));
          if (k < 14) return Variant(QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day));
          if (k < 18) return Variant(double(EncodeDate(year, month, day)) + hour / 24.0);
          if (k < 20) return Variant(QStringLiteral("%1-02-30 10:00:00").arg(year));  // no date: left as stored
          return Variant(QStringLiteral("%1-%2-%3 %4:00:00").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0')).arg(hour, 2, 10, QLatin1Char('0')));
        };
        // An amount as the program stores it, or as another tool wrote it.
        auto amount = [&](int yuan) {
          const int k = pick(100);
          if (k < 5) return Variant(QString::number(yuan) + u("元"));      // read as no amount
          if (k < 10) return Variant(u(" ") + QString::number(yuan) + u(" "));  // read as the amount
          if (k < 14) return Variant(double(yuan) + 0.00004);              // a fifth decimal
          return Variant(yuan);
        };
        int balance = 0;
        for (int m = 0; m < 18; ++m) {
          const int year = 2004 + m / 12, month = m % 12 + 1, day = 1 + pick(27);
          // Deposits taken and given back, of two kinds.
          for (int k = pick(3); k > 0; --k) {
            const bool in = balance < 50 || chance(60);
            const int yuan = in ? 10 + pick(300) : 1 + pick(balance);
            balance += in ? yuan : -yuan;
            const bool first = chance(50);
            db()->Execute(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 业主名称, 操作类型, 金额, 押金类别代码, 押金类别) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {date(year, month, day, 9), rowEstate(true), Variant(chance(5) ? code + u(" ") : code), Variant(u("业主") + code),
                           Variant(in ? u("收取") : u("退还")), amount(yuan), Variant(first ? u("01") : u("02")),
                           Variant(first ? (chance(10) ? u("装修押金 ") : u("装修押金")) : u("水电押金"))});
          }
          // The month's bills, some paid by one payment (in cash, or from the deposit).
          const bool paid = chance(60), fromDeposit = paid && balance > 40 && chance(50);
          int64_t payment = 0;
          const QString moment = QStringLiteral("%1-%2-%3 10:00:00").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
          if (paid) {
            db()->Execute(u("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 缴费时间, 缴费方式, 实收金额, 上次零头, 零头) values (?, ?, '物业费', ?, ?, ?, 0, ?)"),
                          {rowEstate(owner), Variant(code), chance(90) ? Variant(moment) : date(year, month, day, 10),
                           Variant(fromDeposit ? u("冲抵押金") : u("现金")), amount(30), Variant(pick(10) / 10.0)});
            payment = FirstValueIn(db(), u("select max(rowid) from 收费汇总表")).toLongLong();
          }
          for (const char* item : {"物业费", "水费"}) {
            if (!owner && chance(30)) continue;
            Variant state = paid ? Variant(fromDeposit ? u("冲抵押金") : u("现金")) : Variant(u("未缴费"));
            if (paid && chance(10)) state = chance(50) ? Variant() : Variant(QString());
            db()->Execute(u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额, 缴费状态, 缴费时间, 缴费编号) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {rowEstate(owner), Variant(code), Variant(u(item)), Variant(QString::number(year)),
                           Variant(QString::number(month)), date(year, month, 1, 0), amount(15), state,
                           paid ? Variant(moment) : Variant(), paid && chance(85) ? Variant(payment) : Variant()});
          }
          if (fromDeposit) {
            // The payment's offset: linked, or tied to its bills by its moment alone.
            balance -= 30;
            db()->Execute(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 押金类别, 缴费编号) values (?, ?, ?, '冲抵费用', 30, '冲抵费用', ?)"),
                          {Variant(moment), rowEstate(owner), Variant(code), chance(70) ? Variant(payment) : Variant()});
          } else if (balance > 20 && chance(20)) {
            // An offset of no payment the journal keeps.
            balance -= 20;
            db()->Execute(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 押金类别) values (?, ?, ?, '冲抵费用', 20, '冲抵费用')"),
                          {date(year, month, day, 15), rowEstate(true), Variant(code)});
          }
          if (chance(30))
            db()->Execute(u("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 房屋代码, 投诉内容) values (?, ?, ?, ?, '漏水')"),
                          {Variant(QStringLiteral("T%1").arg(++complaint)), date(year, month, day, 11), rowEstate(true), Variant(code)});
        }
        db()->Execute(u("update 房屋资料 set 押金=? where rowid=(select max(rowid) from 房屋资料)"), {Variant(balance)});
      }
      db()->CommitTrans();
    });
    QStringList notices;
    ASSERT_EQ(TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices, true), QString());
  }

  // 数据整理 in its window over the months of `a` to `b` and the tables `tables`, of the listed
  // houses (`listed` of them) of rows `rows` (numbers in the list, marked in that order).
  // `marked` gets the houses as the window reads its marks (estate and code), `run` the
  // statements the connection began while it worked.
  void cleanUpByTheWindow(QDate a, QDate b, const std::array<bool, 4>& tables, const std::vector<int>& rows,
                          QList<std::pair<QString, QString>>* marked, QStringList* run = nullptr,
                          int listed = int(std::size(kHouses))) {
    ScriptedUi ui;
    TForm_arrange w;
    w.show();
    ListCleanUpHouses(w, a, b);
    ASSERT_EQ(w.q_house->RecordCount(), listed);
    for (const int row : rows) {
      w.q_house->SetRecNo(row);
      w.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
    }
    for (const QString& mark : w.DBGridEh1->MarkedRows()->ReachableBookmarks()) {
      w.q_house->GotoBookmark(mark.toLatin1());
      *marked << std::pair{w.q_house->FieldByName(u("小区代码"))->AsString(), w.q_house->FieldByName(u("房屋代码"))->AsString()};
    }
    for (int i = 0; i < 4; ++i) w.CheckBox[i]->setChecked(tables[size_t(i)]);
    ui.answerMessage(mrYes);
    {
      const WrittenStatements statements(handle());
      w.BitBtn1->click();
      if (run) *run = statements.caught;
    }
    ASSERT_EQ(ui.lastMessage().text.toStdString(), u("整理完毕！").toStdString());
  }

  // Every table's rows (DatabaseDump) and the counts of changes, the summed rows' stamp of the
  // moment the clean-up ran written as "<now>" (each run stamps its own).
  QString held() {
    QString dump = DatabaseDump(db()) + u("\n") + ValuesIn(db(), u("select 数据||'='||次数 from 数据变动 order by 数据"));
    return dump.replace(QRegularExpression(u("操作日期=20[2-9][0-9]-[0-9-]+ [0-9:]+")), u("操作日期=<now>"));
  }
};

TEST_F(CleanUpAtOnceTest, ManyHousesLeaveWhatEachHouseInTurnLeaves) {
  for (const unsigned seed : testseed::Seeds({1, 2, 3})) {
    testseed::Print("CleanUpAtOnceTest", seed);
    SCOPED_TRACE(testseed::Replay(seed));
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(generate(seed));
    std::mt19937 random(seed * 7919u + 1);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    DbSnapshot office(handle());
    const QString before = held();
    int changed = 0;
    for (int round = 0; round < 4; ++round) {
      // Months of 2004 and 2005, the tables (at least one), the houses marked in any order.
      const int from = pick(18), to = from + pick(18 - from);
      const QDate a(2004 + from / 12, from % 12 + 1, 1), b(2004 + to / 12, to % 12 + 1, 1);
      std::array<bool, 4> tables{};
      for (bool& t : tables) t = pick(100) < 60;
      if (std::none_of(tables.begin(), tables.end(), [](bool t) { return t; })) tables[3] = true;
      SCOPED_TRACE(QStringLiteral("round %1: %2 to %3, tables %4%5%6%7")
                       .arg(round).arg(a.toString(u("yyyy-MM")), b.toString(u("yyyy-MM")))
                       .arg(tables[0]).arg(tables[1]).arg(tables[2]).arg(tables[3]).toStdString());
      std::vector<int> rows(std::size(kHouses));
      for (int i = 0; i < int(rows.size()); ++i) rows[size_t(i)] = i + 1;
      std::shuffle(rows.begin(), rows.end(), random);
      rows.resize(size_t(1 + pick(int(rows.size()))));
      QList<std::pair<QString, QString>> marked;
      ASSERT_NO_FATAL_FAILURE(cleanUpByTheWindow(a, b, tables, rows, &marked));
      const QString byTheWindow = held();
      office.putBack();
      TDateTime start = 0, end = 0;
      ASSERT_TRUE(ArrangePeriod(a.year(), a.month(), b.year(), b.month(), start, end));
      QStringList perHouse;
      for (const auto& [estate, house] : marked) perHouse << ArrangeStatementsPerHouse(estate, house, start, end, tables);
      RunStatementsInOneTransaction(perHouse);
      const QString eachInTurn = held();
      office.putBack();
      // The lines of either that the other lacks.
      QStringList onlyByTheWindow = byTheWindow.split(u("\n")), onlyEachInTurn = eachInTurn.split(u("\n"));
      for (const QString& line : eachInTurn.split(u("\n"))) onlyByTheWindow.removeOne(line);
      for (const QString& line : byTheWindow.split(u("\n"))) onlyEachInTurn.removeOne(line);
      EXPECT_EQ(onlyByTheWindow, onlyEachInTurn);
      // The same lines in another order: where they part.
      const QStringList a1 = byTheWindow.split(u("\n")), b1 = eachInTurn.split(u("\n"));
      int at = 0;
      while (at < a1.size() && at < b1.size() && a1[at] == b1[at]) ++at;
      ASSERT_EQ(a1.mid(at, 6), b1.mid(at, 6)) << "line " << at;
      changed += byTheWindow != before;
    }
    // The rounds are no rounds of nothing to clean.
    EXPECT_GT(changed, 1);
  }
}

// The work of a clean-up grows with the rows it removes, never with the houses times the
// ledgers: every listed house takes as many statements as one house, and no statement reads a
// ledger through (besides the rows of one house by its index of house codes, or one row by its
// number) — each statement's plan (EXPLAIN QUERY PLAN), replayed in order in a transaction given
// up.
TEST_F(CleanUpAtOnceTest, TheStatementsDoNotGrowWithTheHousesAndReadEachHousesRows) {
  ASSERT_NO_FATAL_FAILURE(generate(1));
  DbSnapshot office(handle());
  const std::array<bool, 4> all{true, true, true, true};
  std::vector<int> rows(std::size(kHouses));
  for (int i = 0; i < int(rows.size()); ++i) rows[size_t(i)] = i + 1;
  QList<std::pair<QString, QString>> marked;
  QStringList one, every;
  ASSERT_NO_FATAL_FAILURE(cleanUpByTheWindow(QDate(2004, 3, 1), QDate(2005, 2, 1), all, {3}, &marked, &one));
  office.putBack();
  ASSERT_NO_FATAL_FAILURE(cleanUpByTheWindow(QDate(2004, 3, 1), QDate(2005, 2, 1), all, rows, &marked, &every));
  office.putBack();
  // Up to a thousand houses are taken in at most ten parts, each part by the same statements:
  // a statement a house (the release before) would run fourteen times one house's.
  EXPECT_LE(every.size(), 10 * one.size()) << every.join(u("\n")).left(4000).toStdString();
  EXPECT_GT(every.size(), one.size());
  // Tables of the connection's own, a constant row: nothing else is read through.
  static const QRegularExpression readThrough(u("^SCAN (?!(m|x|temp\\.整理房屋|temp\\.整理缴费|temp\\.整理押金|temp\\.押金整理结转|CONSTANT ROW|[0-9]+ CONSTANT ROWS)$)"));
  // A ledger's index of dates gives every house's rows of the months.
  static const QRegularExpression byDate(u("INDEX (收费明细表_开始日期|收费汇总表_缴费时间(_房屋)?|业主投诉表_投诉日期|押金明细表_日期)( |$)"));
  db()->BeginTrans();
  for (const QString& sql : every) {
    SCOPED_TRACE(sql.toStdString());
    if (!sql.trimmed().startsWith(u("create"), Qt::CaseInsensitive) && !sql.trimmed().startsWith(u("drop"), Qt::CaseInsensitive))
      for (const QString& step : FieldsIn(db(), u("explain query plan ") + sql)) {
        const QString detail = step.section(u("|"), 3);
        EXPECT_FALSE(readThrough.match(detail).hasMatch()) << detail.toStdString();
        EXPECT_FALSE(byDate.match(detail).hasMatch()) << detail.toStdString();
      }
    db()->Execute(sql);
  }
  db()->RollbackTrans();
}

// A payment and the rows linked to it that the estate rule gives two marked houses (the payment
// written without an estate belongs to 0001's H1, the house of the lowest estate code, while its
// bill and offset name AB02), and the same the other way (AB02's payment, 0001's bill and
// offset), all of 2004-03. Even two houses are taken in parts of their own, so each part removes
// a payment that rows of the other part's house link to: no bill or offset keeps a link to a
// payment the clean-up removed, which a later payment given that row number would own.
TEST_F(CleanUpAtOnceTest, NoLinkOutlivesAPaymentOfAnotherMarkedHouse) {
  exec(u("insert into 小区资料 (小区代码, 小区名称) values ('AB02', '西区')"));
  exec(u("insert into 房屋资料 (小区代码, 房屋代码, 押金, 零头) values ('0001', 'H1', 0, 0), ('AB02', 'H1', 0, 0)"));
  for (const auto& [payer, payee] : {std::pair{"", "AB02"}, std::pair{"AB02", "0001"}}) {
    exec(u("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 缴费方式, 缴费时间, 实收金额) values (%1, 'H1', '物业费', '冲抵押金', "
           "'2004-03-10 10:00:00', 100)").arg(*payer ? u("'") + u(payer) + u("'") : u("null")));
    exec(u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额, 缴费状态, 缴费时间, 缴费编号) values "
           "('%1', 'H1', '物业费', '2004', '5', '2004-05-01 00:00:00', 100, '冲抵押金', '2004-03-10 10:00:00', (select max(rowid) from 收费汇总表))")
             .arg(u(payee)));
    exec(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 缴费编号) values ('2004-03-10 10:00:00', '%1', 'H1', '冲抵费用', 100, "
           "(select max(rowid) from 收费汇总表))").arg(u(payee)));
  }
  QList<std::pair<QString, QString>> marked;
  ASSERT_NO_FATAL_FAILURE(cleanUpByTheWindow(QDate(2004, 3, 1), QDate(2004, 3, 1), {false, true, false, false}, {1, 2}, &marked, nullptr, 2));
  ASSERT_EQ(count(u("select count(*) from 收费汇总表")), 0);
  EXPECT_EQ(ValuesIn(db(), u("select 小区代码||':'||ifnull(缴费编号, '-') from 收费明细表 order by 小区代码")), u("0001:-,AB02:-"));
  EXPECT_EQ(ValuesIn(db(), u("select 小区代码||':'||ifnull(缴费编号, '-') from 押金明细表 order by 小区代码")), u("0001:-,AB02:-"));
}

// Links another tool's delete of their payments left dangling before (a paid bill and its offset
// of each of two houses naming payments 7 and 8, which the journal does not keep, all of 2006, out
// of the months cleaned; the offset stands at its month's end, where a clean-up of the ledger
// moved it): the clean-up of the payments of one marked house clears that house's links, as each
// house's clean-up always cleared them, and the offset takes its bill's time back; the house not
// marked keeps its rows as they were.
TEST_F(CleanUpAtOnceTest, LinksLeftDanglingBeforeGoForTheMarkedHouses) {
  exec(u("insert into 房屋资料 (小区代码, 房屋代码, 押金, 零头) values ('0001', 'H1', 0, 0), ('0001', 'H2', 0, 0)"));
  WriteAsAnotherTool(db(), [&] {
    for (const auto& [house, payment] : {std::pair{"H1", 7}, std::pair{"H2", 8}}) {
      exec(u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额, 缴费状态, 缴费时间, 缴费编号) values "
             "('0001', '%1', '物业费', '2006', '1', '2006-01-01 00:00:00', 100, '冲抵押金', '2006-01-10 10:00:00', %2)")
               .arg(u(house)).arg(payment));
      exec(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 缴费编号) values ('2006-01-31 23:59:59', '0001', '%1', "
             "'冲抵费用', 100, %2)").arg(u(house)).arg(payment));
    }
  });
  QList<std::pair<QString, QString>> marked;
  ASSERT_NO_FATAL_FAILURE(cleanUpByTheWindow(QDate(2004, 3, 1), QDate(2004, 3, 1), {false, true, false, false}, {1}, &marked, nullptr, 2));
  ASSERT_EQ(marked, (QList<std::pair<QString, QString>>{{u("0001"), u("H1")}}));
  EXPECT_EQ(ValuesIn(db(), u("select 房屋代码||':'||ifnull(缴费编号, '-') from 收费明细表 order by 房屋代码")), u("H1:-,H2:8"));
  EXPECT_EQ(ValuesIn(db(), u("select 房屋代码||':'||ifnull(缴费编号, '-')||':'||日期 from 押金明细表 order by 房屋代码")),
            u("H1:-:2006-01-10 10:00:00,H2:8:2006-01-31 23:59:59"));
}

}  // namespace
