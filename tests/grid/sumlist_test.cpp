#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "grid/DBGridEh.h"
#include "platform/data/upgrade.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/shots.h"

namespace {

// A grid with one footer row over the fixture's query and a footer of the given kind.
struct FooterGrid {
  GridDbFixture db;
  TDBGridEh grid;
  TColumnEh* column = nullptr;

  FooterGrid(const QString& columns, const QStringList& inserts) : db(columns) {
    for (const QString& s : inserts) db.Exec(s);
    grid.resize(400, 300);
    grid.SetFooterRowCount(1);
    grid.SetDataSource(&db.source);
    grid.SumList()->SetActive(true);
  }
  TColumnEh* AddColumn(const QString& field, TFooterValueType type) {
    TColumnEh* c = grid.Columns()->AppendColumn();
    c->SetFieldName(field);
    c->Footer()->SetValueType(type);
    return c;
  }
  QString Footer(TColumnEh* c) { return grid.FooterCellText(0, c); }
  TDataSet& ds() { return db.query; }
};

}  // namespace

TEST(SumList, SumFollowsEditPostAndDelete) {
  FooterGrid g(QStringLiteral("amount MONEY"),
               {"INSERT INTO t (amount) VALUES (1.25)", "INSERT INTO t (amount) VALUES (NULL)",
                "INSERT INTO t (amount) VALUES (2.5)"});
  TColumnEh* c = g.AddColumn("amount", fvtSum);
  g.ds().Open();
  EXPECT_EQ(g.Footer(c), QString::fromUtf8("3.75"));  // money columns are exact decimals without the currency flag
  g.ds().FieldByName("amount")->Currency = false;
  EXPECT_EQ(g.Footer(c), "3.75");
  EXPECT_EQ(g.ds().RecNo(), 1);  // opening ends on the first record
  g.ds().Edit();
  g.ds().FieldByName("amount")->SetValue(Variant(10.0));
  g.ds().Post();
  EXPECT_EQ(g.Footer(c), "12.5");
  g.ds().Last();
  g.ds().Delete();
  EXPECT_EQ(g.Footer(c), "10");
}

TEST(SumList, AverageSkipsNullsAndFollowsPosts) {
  FooterGrid g(QStringLiteral("v INTEGER"),
               {"INSERT INTO t (v) VALUES (2)", "INSERT INTO t (v) VALUES (NULL)", "INSERT INTO t (v) VALUES (4)"});
  TColumnEh* c = g.AddColumn("v", fvtAvg);
  g.ds().Open();
  EXPECT_EQ(g.Footer(c), "3");
  g.ds().SetRecNo(2);
  g.ds().Edit();
  g.ds().FieldByName("v")->SetValue(Variant(6));
  g.ds().Post();
  EXPECT_EQ(g.Footer(c), "4");
  g.ds().SetRecNo(3);
  g.ds().Edit();
  g.ds().FieldByName("v")->Clear();
  g.ds().Post();
  EXPECT_EQ(g.Footer(c), "4");  // the average of 2 and 6
}

// Deleting records keeps the average over the non-null values: a record with an empty value
// takes nothing off the count, one with a value takes itself off.
TEST(SumList, AverageAfterDeletingARecordWithAnEmptyValue) {
  struct Case {
    const char* what;
    int recNo;             // the record deleted (values 2, NULL, 4, 9)
    const char* average;   // the footer afterwards
  };
  const Case cases[] = {
      {"the record with the empty value", 2, "5"},
      {"a record with a value", 3, "5.5"},
      {"the first record", 1, "6.5"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FooterGrid g(QStringLiteral("v FLOAT"), {"INSERT INTO t (v) VALUES (2)", "INSERT INTO t (v) VALUES (NULL)",
                                             "INSERT INTO t (v) VALUES (4)", "INSERT INTO t (v) VALUES (9)"});
    TColumnEh* c = g.AddColumn("v", fvtAvg);
    g.ds().Open();
    ASSERT_EQ(g.Footer(c), "5");
    g.ds().SetRecNo(k.recNo);
    g.ds().Delete();
    EXPECT_EQ(g.Footer(c), k.average);
    // What a full recalculation finds agrees.
    g.grid.SumList()->RecalculateAll();
    EXPECT_EQ(g.Footer(c), k.average);
  }
}

TEST(SumList, CountsInsertsCancelsAndDeletesInWholeRecords) {
  FooterGrid g(QStringLiteral("name TEXT, v INTEGER"),
               {"INSERT INTO t (name, v) VALUES ('a', 1)", "INSERT INTO t (name, v) VALUES ('b', 2)"});
  TColumnEh* c = g.AddColumn("name", fvtCount);
  TColumnEh* s = g.AddColumn("v", fvtSum);
  g.ds().Open();
  EXPECT_EQ(g.Footer(c), "2");
  g.ds().Append();
  g.ds().FieldByName("name")->SetValue(Variant("c"));
  g.ds().FieldByName("v")->SetValue(Variant(5));
  g.ds().Post();
  EXPECT_EQ(g.Footer(c), "3");
  EXPECT_EQ(g.Footer(s), "8");
  g.ds().Append();
  g.ds().Cancel();
  EXPECT_EQ(g.Footer(c), "3");
  g.ds().First();
  g.ds().Delete();
  EXPECT_EQ(g.Footer(c), "2");  // a whole record, not a ten-thousandth of one
  EXPECT_EQ(g.Footer(s), "7");
  // A count item bound to a field counts a new record once, from nothing.
  TDBSum* named = g.grid.SumList()->SumCollection().Add();
  named->SetGroupOperation(goCount);
  named->SetFieldName("name");
  EXPECT_EQ(named->Accumulated, Money::fromInt(2));
  g.ds().Append();
  g.ds().FieldByName("name")->SetValue(Variant("d"));
  g.ds().Post();
  EXPECT_EQ(named->Accumulated, Money::fromInt(3));
}

TEST(SumList, AFailedDeleteLeavesTheSumsAlone) {
  FooterGrid g(QStringLiteral("amount INTEGER"),
               {"INSERT INTO t (amount) VALUES (1)", "INSERT INTO t (amount) VALUES (2)"});
  g.db.Exec("CREATE TRIGGER keep BEFORE DELETE ON t WHEN old.amount = 2 BEGIN SELECT RAISE(ABORT, 'kept'); END");
  TColumnEh* c = g.AddColumn("amount", fvtSum);
  g.ds().Open();
  EXPECT_EQ(g.Footer(c), "3");
  g.ds().Last();
  EXPECT_ANY_THROW(g.ds().Delete());
  EXPECT_EQ(g.Footer(c), "3");
  g.ds().First();
  g.ds().Delete();
  EXPECT_EQ(g.Footer(c), "2");
}

TEST(SumList, ChainsAndRestoresTheDataSetsHandlers) {
  FooterGrid g(QStringLiteral("amount INTEGER"), {"INSERT INTO t (amount) VALUES (1)"});
  TColumnEh* c = g.AddColumn("amount", fvtSum);
  g.grid.SumList()->SetActive(false);
  QString seen;
  g.ds().AfterPost = [&](TDataSet* ds) {
    // The application's handler runs after the engine's work: the footer is already current.
    seen = g.Footer(c) + "/" + ds->FieldByName("amount")->AsString();
  };
  g.grid.SumList()->SetActive(true);
  g.ds().Open();
  g.ds().Edit();
  g.ds().FieldByName("amount")->SetValue(Variant(4));
  g.ds().Post();
  EXPECT_EQ(seen, "4/4");
  g.grid.SumList()->SetActive(false);
  EXPECT_FALSE(g.grid.SumList()->Hooked());
  seen.clear();
  g.ds().Edit();
  g.ds().FieldByName("amount")->SetValue(Variant(5));
  g.ds().Post();
  EXPECT_EQ(seen, "0/5");  // the own handler is back and the engine no longer follows
}

TEST(SumList, RecalculationDuringTheSessionKeepsTheCurrentRecord) {
  FooterGrid g(QStringLiteral("v INTEGER, w INTEGER"),
               {"INSERT INTO t (v, w) VALUES (1, 10)", "INSERT INTO t (v, w) VALUES (2, 20)",
                "INSERT INTO t (v, w) VALUES (3, 30)"});
  TColumnEh* c = g.AddColumn("v", fvtSum);
  TColumnEh* w = g.AddColumn("w", fvtNon);
  g.ds().Open();
  g.ds().SetRecNo(3);
  w->Footer()->SetValueType(fvtSum);  // a new item recalculates everything
  EXPECT_EQ(g.Footer(w), "60");
  EXPECT_EQ(g.Footer(c), "6");
  EXPECT_EQ(g.ds().RecNo(), 3);
  EXPECT_EQ(g.grid.SumList()->RecordNumber(), 3);
}

TEST(SumList, FooterTextsByKindAndFieldType) {
  FooterGrid g(QStringLiteral("i INTEGER, f REAL, name TEXT, d DECIMAL(19,4)"),
               {"INSERT INTO t (i, f, name, d) VALUES (3, 0.25, 'x', 1.5)",
                "INSERT INTO t (i, f, name, d) VALUES (1234, 0.5, 'y', 2.25)"});
  TColumnEh* i = g.AddColumn("i", fvtSum);
  TColumnEh* f = g.AddColumn("f", fvtSum);
  TColumnEh* d = g.AddColumn("d", fvtSum);
  TColumnEh* text = g.AddColumn("name", fvtStaticText);
  text->Footer()->SetValue(QStringLiteral("合计"));
  TColumnEh* missing = g.AddColumn("nosuch", fvtSum);
  TColumnEh* value = g.AddColumn("name", fvtFieldValue);
  value->Footer()->SetFieldName("name");
  TColumnEh* missingValue = g.AddColumn("name", fvtFieldValue);
  missingValue->Footer()->SetFieldName("nosuch");
  TColumnEh* nonNumeric = g.AddColumn("name", fvtSum);
  EXPECT_EQ(g.Footer(text), "合计");  // needs no open dataset
  g.ds().Open();
  struct Case { TColumnEh* column; const char* expected; } cases[] = {
      {i, "1237"}, {f, "0.75"}, {d, "3.75"}, {text, "合计"}, {missing, "0"},
      {value, "x"}, {missingValue, ""}, {nonNumeric, "0"},
  };
  for (const auto& k : cases) EXPECT_EQ(g.Footer(k.column), QString::fromUtf8(k.expected)) << k.expected;
  i->Footer()->SetDisplayFormat("#,##0");
  EXPECT_EQ(g.Footer(i), "1,237");
  g.ds().FieldByName("i")->DisplayFormat = "0.00";
  i->Footer()->SetDisplayFormat("");
  EXPECT_EQ(g.Footer(i), "1237.00");
}

TEST(SumList, ADataSetDestroyedBeforeTheGridIsForgotten) {
  auto db = std::make_unique<GridDbFixture>(QStringLiteral("v INTEGER"));
  db->Exec("INSERT INTO t (v) VALUES (1)");
  TDBGridEh grid;
  grid.SetFooterRowCount(1);
  grid.SetDataSource(&db->source);
  grid.SumList()->SetActive(true);
  db->query.Open();
  EXPECT_TRUE(grid.SumList()->Hooked());
  grid.SetDataSource(nullptr);
  grid.SumList()->SetDataSet(&db->query);
  db.reset();  // the dataset goes first; the grid's destructor must not touch it
  EXPECT_EQ(grid.SumList()->DataSet(), nullptr);
  EXPECT_FALSE(grid.SumList()->Hooked());
}

// A detail table of "d" following the master "t" by name, under a grid summing its amounts.
struct DetailFooterGrid {
  GridDbFixture db{QStringLiteral("name TEXT")};
  TADOTable detail;
  TDataSource detailSource;
  TDBGridEh grid;
  TColumnEh* column = nullptr;

  DetailFooterGrid(const QStringList& masterNames, const QStringList& detailRows) {
    for (const QString& n : masterNames) db.Exec(QStringLiteral("INSERT INTO t (name) VALUES ('%1')").arg(n));
    db.Exec("CREATE TABLE d (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER)");
    for (const QString& r : detailRows) db.Exec(QStringLiteral("INSERT INTO d (name, amount) VALUES (%1)").arg(r));
  }
  // Binds the detail table to its master (already showing its dataset) and switches the sums on.
  void Follow(TDataSource& master) {
    detail.SetConnection(&db.conn);
    detail.TableName = "d";
    detail.MasterFields = "name";
    detail.SetMasterSource(&master);
    detailSource.SetDataSet(&detail);
    grid.SetFooterRowCount(1);
    grid.SetDataSource(&detailSource);
    column = grid.Columns()->AppendColumn();
    column->SetFieldName("amount");
    column->Footer()->SetValueType(fvtSum);
    grid.SumList()->SetActive(true);
  }
  QString Footer() { return grid.FooterCellText(0, column); }
};

TEST(SumList, ADetailTablesFootersFollowTheMasterRecord) {
  DetailFooterGrid g({"a", "b"}, {"'a', 1", "'a', 2", "'b', 10"});
  g.Follow(g.db.source);
  g.db.query.Open();
  g.detail.Open();
  EXPECT_EQ(g.Footer(), "3");
  g.db.query.Next();
  EXPECT_EQ(g.Footer(), "10");
}

// A window's objects go in the order they were made: a detail list's master query may be gone
// before the detail table closes, and the footer must then leave the master's events alone.
TEST(SumList, AMasterQueryDestroyedFirstIsNeverWrittenTo) {
  DetailFooterGrid g({"a"}, {"'a', 1"});
  auto* master = new TADOQuery;
  master->SetConnection(&g.db.conn);
  master->SQL.Add(QStringLiteral("SELECT * FROM t ORDER BY id"));
  TDataSource masterSource;
  masterSource.SetDataSet(master);
  g.Follow(masterSource);
  master->Open();
  g.detail.Open();
  ASSERT_EQ(g.Footer(), "1");

  delete master;
  // A new query of the same size usually takes the freed memory of the old one.
  auto other = std::make_unique<TADOQuery>();
  bool scrolled = false;
  other->AfterScroll = [&scrolled](TDataSet*) { scrolled = true; };
  g.grid.SumList()->SetActive(false);
  g.detail.Close();
  ASSERT_TRUE(bool(other->AfterScroll));
  other->AfterScroll(other.get());
  EXPECT_TRUE(scrolled);
}

// Totals beyond the money type: the footer says so in Chinese instead of failing the open or
// showing a wrapped total, for sums and averages of money, floating and whole-number fields; an
// average of values whose sum overflows is still exact; edits and deletes that bring the total
// back into range show it again.
TEST(SumList, TotalsBeyondTheMoneyTypeShowTheMark) {
  const QString mark = FooterOverflowText();
  struct Case {
    const char* column;
    const char* values;
    const char* sum;
    const char* avg;
    const char* sumWithoutLast;
  };
  const Case cases[] = {
      {"v FLOAT", "(10000000000000000), (1)", nullptr, nullptr, nullptr},
      {"v FLOAT", "(1e300), (-1e300), (2)", nullptr, nullptr, nullptr},
      {"v INTEGER", "(9000000000000000000), (1)", nullptr, nullptr, nullptr},
      {"v FLOAT", "(900000000000000), (900000000000000), (-900000000000000)", "900000000000000", "300000000000000",
       nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.column) + " " + k.values);
    FooterGrid g(QString::fromUtf8(k.column), {QStringLiteral("INSERT INTO t (v) VALUES ") + k.values});
    TColumnEh* sum = g.AddColumn("v", fvtSum);
    TColumnEh* avg = g.AddColumn("v", fvtAvg);
    TColumnEh* count = g.AddColumn("v", fvtCount);
    ASSERT_NO_THROW(g.ds().Open());
    g.ds().FieldByName("v")->Currency = false;
    EXPECT_EQ(g.Footer(sum), k.sum ? QString::fromUtf8(k.sum) : mark);
    EXPECT_EQ(g.Footer(avg), k.avg ? QString::fromUtf8(k.avg) : mark);
    EXPECT_EQ(g.Footer(count), QString::number(g.ds().RecordCount()));
    // Deleting the last record takes its value off exactly.
    g.ds().Last();
    g.ds().Delete();
    if (k.sumWithoutLast) EXPECT_EQ(g.Footer(sum), QString::fromUtf8(k.sumWithoutLast));
  }
  // Amounts each within the money type summing past it: the mark, and the total again once
  // the last goes.
  {
    FooterGrid g(QStringLiteral("v MONEY"), {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9224) "
                                             "INSERT INTO t (v) SELECT 99999999999 FROM n"});
    TColumnEh* sum = g.AddColumn("v", fvtSum);
    TColumnEh* avg = g.AddColumn("v", fvtAvg);
    g.ds().Open();
    ASSERT_EQ(g.ds().RecordCount(), 9224);
    QApplication::processEvents();  // the footers count once the event loop hears every row is in
    g.ds().FieldByName("v")->Currency = false;
    EXPECT_EQ(g.Footer(sum), mark);
    EXPECT_EQ(g.Footer(avg), "99999999999");
    g.ds().Last();
    g.ds().Delete();
    EXPECT_EQ(g.Footer(sum), "922299999990777");
  }
  // An edit that brings the total back into range shows it.
  FooterGrid g(QStringLiteral("v FLOAT"), {"INSERT INTO t (v) VALUES (900000000000000), (900000000000000)"});
  TColumnEh* sum = g.AddColumn("v", fvtSum);
  g.ds().Open();
  g.ds().FieldByName("v")->Currency = false;
  ASSERT_EQ(g.Footer(sum), mark);
  sum->SetWidth(110);
  g.grid.show();
  QApplication::processEvents();
  SaveShot(g.grid.grab(), QDir(QCoreApplication::applicationDirPath()).filePath("sumlist_footer_overflow.png"));
  g.ds().Edit();
  g.ds().FieldByName("v")->SetValue(Variant(Money::fromInt(1)));
  g.ds().Post();
  EXPECT_EQ(g.Footer(sum), "900000000000001");
  g.ds().First();
  g.ds().Delete();
  EXPECT_EQ(g.Footer(sum), "900000000000000");

  // Many large floating values whose sum passes every whole number a footer adds in: the mark,
  // never a total wrapped back into range (32,768 values of 2^109 are 2^128 ten-thousandths).
  FooterGrid many(QStringLiteral("v FLOAT"),
                  {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32768) "
                   "INSERT INTO t (v) SELECT 6.49037107316853453566312041152512e32 FROM n"});
  TColumnEh* manySum = many.AddColumn("v", fvtSum);
  TColumnEh* manyAvg = many.AddColumn("v", fvtAvg);
  many.ds().Open();
  ASSERT_EQ(many.ds().RecordCount(), 32768);
  QApplication::processEvents();  // the footers count once the event loop hears every row is in
  EXPECT_EQ(many.Footer(manySum), mark);
  EXPECT_EQ(many.Footer(manyAvg), mark);
}

// A money column's footer counts each value as the one reader of stored amounts reads it, as
// the statistics' totals do: a number beyond the money type (from 10^11 on, either sign), a
// text another tool stored (a number written with thousands separators among them: the
// column's numeric affinity keeps it as text) and bytes count as nothing; a number
// with more decimals than the type keeps as the amount the type takes from it. The sum equals
// the statements' sum of the same rows; the average is that sum over the number of values
// read as amounts (a value read as none is not among them), as the statements' average, and
// follows the deletes of the last record (a value read or one read as none) and a recount.
TEST(SumList, AMoneyColumnsFooterCountsWhatTheOneReaderReadsAsAnAmount) {
  const struct {
    const char* name;
    const char* values;  // besides 100 and 0.5
    const char* sum;
    const char* average;
    const char* averageWithoutLast;  // after deleting the last record
  } cases[] = {
      {"amounts only", "(20.25)", "120.75", "40.25", "50.25"},
      {"the limit and beyond, either sign", "(100000000000), (-100000000000), (100000000000.5), (1e15), (-1e300), (9223372036854775807)",
       "100.5", "50.25", "50.25"},
      {"just below the limit", "(99999999999.9999), (-99999999999)", "101.4999", "25.375", "33333333366.8333"},
      {"texts another tool stored", "('1,000'), ('-2,000.5'), ('100元'), ('１００'), (''), (x'31')", "100.5", "50.25", "50.25"},
      {"five decimals", "(0.00005), (0.00015), (1.23456)", "101.7348", "20.347", "25.125"},
      {"nulls", "(null), (null)", "100.5", "50.25", "50.25"},
      {"an amount among texts", "('100元'), (3.5), ('')", "104", "34.6667", "34.6667"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    FooterGrid g(QStringLiteral("v MONEY"),
                 {QStringLiteral("INSERT INTO t (v) VALUES (100), (0.5), ") + QString::fromUtf8(k.values)});
    TColumnEh* sum = g.AddColumn("v", fvtSum);
    TColumnEh* average = g.AddColumn("v", fvtAvg);
    ASSERT_NO_THROW(g.ds().Open());
    g.ds().FieldByName("v")->Currency = false;
    EXPECT_EQ(g.Footer(sum), QString::fromUtf8(k.sum));
    EXPECT_EQ(g.Footer(average), QString::fromUtf8(k.average));
    TADOQuery statements;
    statements.SetConnection(&g.db.conn);
    statements.SQL.Add(QStringLiteral("select sum(%1), avg(%1) from t").arg(StoredAmountTerm(QStringLiteral("v"))));
    statements.Open();
    EXPECT_EQ(statements.Fields()[0]->AsMoney().toString(), QString::fromUtf8(k.sum));
    EXPECT_NEAR(statements.Fields()[1]->AsFloat(), QString::fromUtf8(k.average).toDouble(), 0.00005);
    statements.Close();
    g.ds().Last();
    g.ds().Delete();
    EXPECT_EQ(g.Footer(average), QString::fromUtf8(k.averageWithoutLast));
    g.grid.SumList()->RecalculateAll();
    EXPECT_EQ(g.Footer(average), QString::fromUtf8(k.averageWithoutLast));
  }
}

// Number columns alike: a text or bytes another tool stored beside the numbers is no value of
// the average (its divisor counts the numbers only), nor of the sum.
TEST(SumList, AnAverageOfANumberColumnCountsItsNumbersOnly) {
  const struct {
    const char* column;
    const char* values;
    const char* sum;
    const char* average;
  } cases[] = {
      {"v INTEGER", "(2), ('two'), (4), (x'31'), (null)", "6", "3"},
      {"v FLOAT", "(1.5), ('1.5元'), (2.5), ('')", "4", "2"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.column) + " " + k.values);
    FooterGrid g(QString::fromUtf8(k.column), {QStringLiteral("INSERT INTO t (v) VALUES ") + QString::fromUtf8(k.values)});
    TColumnEh* sum = g.AddColumn("v", fvtSum);
    TColumnEh* average = g.AddColumn("v", fvtAvg);
    ASSERT_NO_THROW(g.ds().Open());
    g.ds().FieldByName("v")->Currency = false;
    EXPECT_EQ(g.Footer(sum), QString::fromUtf8(k.sum));
    EXPECT_EQ(g.Footer(average), QString::fromUtf8(k.average));
  }
}

// A quantity or whole-number column holding a text another tool stored that is no number
// ('85.5平方'): the list opens, its footers sum the numbers and count the text as nothing, as a
// money column's footer counts a text; a text the column's affinity kept as text but the field
// reads as a number is not among them (the field holds it as that number).
TEST(SumList, ANumberColumnsFooterCountsATextThatIsNoNumberAsNothing) {
  const struct {
    const char* type;
    const char* values;  // besides 100 and 2
    const char* sum;
  } cases[] = {
      {"FLOAT", "('85.5平方'), ('abc'), (x'31')", "102"},
      {"INTEGER", "('7件'), ('')", "102"},
      {"FLOAT", "(0.5), ('0.25')", "102.75"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.type) + " " + k.values);
    FooterGrid g(QStringLiteral("v ") + QString::fromUtf8(k.type),
                 {QStringLiteral("INSERT INTO t (v) VALUES (100), (2), ") + QString::fromUtf8(k.values)});
    TColumnEh* sum = g.AddColumn("v", fvtSum);
    ASSERT_NO_THROW(g.ds().Open());
    EXPECT_EQ(g.Footer(sum), QString::fromUtf8(k.sum));
  }
}

// A dataset filter that leaves no record: the footers follow it at once (count 0, sum 0), and
// follow it back when the filter goes.
TEST(SumList, FootersFollowAFilterThatLeavesNoRecord) {
  FooterGrid g(QStringLiteral("v INTEGER"), {"INSERT INTO t (v) VALUES (5)", "INSERT INTO t (v) VALUES (7)"});
  TColumnEh* sum = g.AddColumn("v", fvtSum);
  TColumnEh* count = g.AddColumn("id", fvtCount);
  g.ds().Open();
  ASSERT_EQ(g.Footer(sum), "12");
  g.ds().SetFilter(QStringLiteral("v = 5"));
  g.ds().SetFiltered(true);
  EXPECT_EQ(g.Footer(sum), "5");
  EXPECT_EQ(g.Footer(count), "1");
  g.ds().SetFilter(QStringLiteral("v > 100"));
  EXPECT_EQ(g.Footer(sum), "0");
  EXPECT_EQ(g.Footer(count), "0");
  g.ds().SetFiltered(false);
  EXPECT_EQ(g.Footer(sum), "12");
  EXPECT_EQ(g.Footer(count), "2");
}

// A list read as it is shown (its first rows at Open, the rest from the event loop) has no
// footer until every row is in: then the footers count every row, an edit made meanwhile
// included, and the current record stays where the clerk put it.
TEST(SumList, FootersOfAListStillReadingWaitForEveryRow) {
  const int firstRows = TDataSet::FirstRows;
  TDataSet::FirstRows = 100;
  struct Restore {
    int rows;
    ~Restore() { TDataSet::FirstRows = rows; }
  } restore{firstRows};
  for (const bool editedMeanwhile : {false, true}) {
    SCOPED_TRACE(editedMeanwhile ? "edited while reading" : "read in the event loop");
    std::unique_ptr<GridDbFixture> db = NumberedRecords(3000);
    TDBGridEh grid;
    grid.resize(400, 300);
    grid.SetFooterRowCount(1);
    grid.SetDataSource(&db->source);
    grid.SumList()->SetActive(true);
    TColumnEh* sum = grid.Columns()->AppendColumn();
    sum->SetFieldName("amount");
    sum->Footer()->SetValueType(fvtSum);
    TColumnEh* count = grid.Columns()->AppendColumn();
    count->SetFieldName("name");
    count->Footer()->SetValueType(fvtCount);
    db->query.Open();
    ASSERT_FALSE(db->query.AllRead());
    EXPECT_EQ(grid.FooterCellText(0, sum), QString());
    EXPECT_EQ(grid.FooterCellText(0, count), QString());
    db->query.MoveBy(4);
    if (editedMeanwhile) {
      db->query.Edit();
      db->query.FieldByName("amount")->SetAsInteger(1005);
      db->query.Post();
    }
    HandleEventsUntil([&db] { return db->query.AllRead(); });
    QApplication::processEvents();
    ASSERT_TRUE(db->query.AllRead());
    EXPECT_EQ(grid.FooterCellText(0, sum), editedMeanwhile ? "4502500" : "4501500");
    EXPECT_EQ(grid.FooterCellText(0, count), "3000");
    EXPECT_EQ(db->query.RecNo(), 5);
  }
}
