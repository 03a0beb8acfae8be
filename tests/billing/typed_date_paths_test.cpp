// A text is a date in one place of the program exactly when it is one in every other, and the
// same date: the typed-date reader, a value converted to a date, a text compared with a date, a
// searched key, a date field given the text, the filter row of a date column, the report's
// STRTODATE, the journal's date boxes. The SQL functions cdate and isdate (and the deposit
// balance, which counts rows as cdate reads them) read fewer writings than a clerk types: where
// they read a text it is the reader's date, and a text the reader refuses they refuse.
// Generated texts are real dates in every writing and near misses that hold digits as a date
// does: addresses ("3栋2单元5室"), house codes ("A-3-2"), buildings ("3号楼"), names with a
// date, letters or a time zone among the digits, days the month lacks, the years 0 and 10000.
#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <map>
#include <optional>
#include <random>

#include "billing/deposits.h"
#include "billing/jiaofeiguanli.h"
#include "grid/DbUtilsEh.h"
#include "grid/LibrarySupportEh.h"
#include "platform/data/ado.h"
#include "platform/data/field.h"
#include "platform/data/jet.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"
#include "platform/variant.h"
#include "report/FR_Pars.h"
#include "tests/support/scratch_db.h"
#include "tests/support/typed_dates.h"

#include <QTemporaryDir>

namespace {

// "yyyy-MM-dd HH:mm:ss" of a date value, or "refused".
std::string DatePathShown(const std::optional<TDateTime>& d) {
  return d ? JetDateText(*d).toStdString() : std::string("refused");
}

std::string DatePathShown(const std::optional<QDateTime>& d) {
  return d ? d->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() : std::string("refused");
}

// The text quoted for SQL.
QString DatePathSql(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

struct DatePathsDb {
  QTemporaryDir dir;
  TADOConnection conn;
  TADOQuery query;
  TDataSource source;
  DatePathsDb() {
    OpenScratchDatabase(conn, dir.path(), QStringLiteral("dates.db"));
    conn.Execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, d DATETIME)"));
    conn.Execute(QStringLiteral("INSERT INTO t (d) VALUES ('2001-01-01')"));
    ReadThrough(query, conn, QStringLiteral("SELECT * FROM t ORDER BY id"), source);
    query.Open();
  }
  Variant scalar(const QString& sql) {
    TADOQuery q;
    ReadOver(q, conn, QStringLiteral("SELECT ") + sql);
    q.Open();
    return q.Fields()[0]->Value();
  }
};

}  // namespace

TEST(TypedDatePaths, EveryPathTakesAGeneratedTextAsTheSameDateOrRefusesIt) {
  const unsigned seed = TypedDatesSeed();
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937 rng(seed);
  DatePathsDb db;
  TField* field = db.query.FieldByName(QStringLiteral("d"));
  std::map<QString, int> kinds;
  int readBySql = 0;
  for (int i = 0; i < 600; ++i) {
    const DateLikeText t = MakeDateLikeText(rng);
    ++kinds[t.kind];
    SCOPED_TRACE(t.text.toStdString() + " (" + t.kind.toStdString() + ")");
    const std::string wanted = DatePathShown(t.wanted);

    // The reader.
    TDateTime read = 0;
    const std::optional<TDateTime> byReader = TryReadTypedDate(t.text, read) ? std::optional(read) : std::nullopt;
    EXPECT_EQ(DatePathShown(byReader), wanted) << "reader";

    // A value converted to a date.
    std::optional<TDateTime> converted;
    try {
      converted = Variant(t.text).toDateTime();
    } catch (const Exception&) {
    }
    EXPECT_EQ(DatePathShown(converted), wanted) << "converted";

    // Compared with a date and searched as a key: the date itself is equal, and a text that is no
    // date is ordered (never refused) and equal to none.
    const TDateTime probe = byReader ? *byReader : EncodeDate(2025, 5, 6);
    int order = 0;
    EXPECT_NO_THROW(order = Variant::compare(Variant(t.text), Variant::dateTime(probe))) << "compared";
    EXPECT_EQ(order == 0, bool(t.wanted)) << "compared";
    EXPECT_EQ(VariantsEqual(Variant(t.text), Variant::dateTime(probe)), bool(t.wanted)) << "searched key";

    // A date field given the text, refused with the clerk's message.
    std::optional<TDateTime> byField;
    std::string fieldRefusal;
    db.query.Edit();
    try {
      field->SetAsString(t.text);
      byField = field->AsDateTime();
    } catch (const EConvertError& e) {
      fieldRefusal = e.what();
    }
    db.query.Cancel();
    EXPECT_EQ(DatePathShown(byField), wanted) << "date field";
    if (!t.wanted) EXPECT_NE(fieldRefusal.find("不是有效的日期"), std::string::npos) << fieldRefusal;

    // The filter row of a date column.
    {
      TSTFilterExpressionEh e;
      e.ValueKind = fvkDateTimeEh;
      std::optional<TDateTime> byFilter;
      try {
        ParseFilterExpression(QStringLiteral("='%1'").arg(NarrowInputText(t.text)), e);
        if (e.FirstOperand.type() == Variant::DateTime) byFilter = e.FirstOperand.toDateTime();
      } catch (const Exception&) {
      }
      EXPECT_EQ(DatePathShown(byFilter), wanted) << "filter row";
    }

    // The report's STRTODATE: the day of the date.
    {
      TfrParser parser;
      parser.ValueResolver = [&](const QString& name, Variant& v) {
        if (name == QLatin1String("TYPED")) v = Variant(t.text);
      };
      std::optional<TDateTime> byReport;
      try {
        byReport = parser.Evaluate(QStringLiteral("STRTODATE(TYPED)")).toDateTime();
      } catch (const EConvertError&) {
      }
      EXPECT_EQ(DatePathShown(byReport), t.wanted ? DatePathShown(QDateTime(t.wanted->date(), QTime(0, 0))) : wanted)
          << "STRTODATE";
    }

    // The journal's date boxes.
    JournalQuery journal;
    journal.from = t.text;
    journal.to = QStringLiteral("9999-12-31");  // after every generated date
    EXPECT_EQ(JournalQueryError(journal).isEmpty(), bool(t.wanted)) << JournalQueryError(journal).toStdString();

    // SQL's isdate and cdate, and the deposit balance's reading of a stored row: they agree with
    // one another, and where they read the text it is the reader's date.
    const bool isDate = db.scalar(QStringLiteral("isdate(%1)").arg(DatePathSql(t.text))).toInt() == 1;
    std::optional<TDateTime> byCdate;
    if (isDate) {
      const Variant v = db.scalar(QStringLiteral("cdate(%1)").arg(DatePathSql(t.text)));
      byCdate = v.type() == Variant::DateTime ? v.toDateTime() : *ParseJetDate(v.toString());
      ++readBySql;
    } else {
      EXPECT_THROW(db.scalar(QStringLiteral("cdate(%1)").arg(DatePathSql(t.text))), Exception) << "cdate of a text isdate refuses";
    }
    EXPECT_EQ(DatePathShown(DepositRowDate(Variant(t.text))), DatePathShown(byCdate)) << "deposit balance";
    if (isDate && !t.yearBelow100OfFourDigits) EXPECT_EQ(DatePathShown(byCdate), wanted) << "cdate";
    // A table's "0026-3-4" is of the year 26 to SQL, as written; the clerk typing it means 2026.
    if (isDate && t.yearBelow100OfFourDigits && t.wanted)
      EXPECT_EQ(DatePathShown(byCdate).substr(2), wanted.substr(2)) << "cdate, the year as written";
    if (!t.wanted) EXPECT_FALSE(isDate) << "isdate";
  }
  for (const QString& kind : DateLikeKinds()) EXPECT_GT(kinds[kind], 0) << "no case of kind " << kind.toStdString();
  EXPECT_GT(readBySql, 0) << "no text cdate reads";
}
