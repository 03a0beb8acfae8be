// A date a clerk types is read alike by every path that meets it: the typed-date reader, a date
// field given the text (the grid's date cell, a pasted cell), the filter row of a date column,
// the bound date editor and the windows' date picker typed key by key. Generated texts write
// the date with every separator a clerk or an input method uses, in ASCII and full-width
// digits, with and without a time, and as dates no calendar holds (month 13, a day the month
// lacks), which every path refuses but the bound editor, which completes them as it completes
// a partly typed date.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "grid/DBCtrlsEh.h"
#include "grid/DbUtilsEh.h"
#include "platform/data/ado.h"
#include "platform/data/field.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"
#include "tests/grid/dbgrid_fixture.h"

namespace {

struct TypedDate {
  QString text;
  std::optional<QDate> wanted;  // none: no date
  QDate completed;              // what the bound editor's completion makes of it (month to 12, day to the month's last)
  QString kind;                 // separator, digits, time, validity
};

QString Wide(const QString& ascii) {
  QString out;
  for (QChar c : ascii) out += c.isDigit() ? QChar(char16_t(0xFF10 + c.digitValue())) : c;
  return out;
}

TypedDate MakeTypedDate(std::mt19937& rng) {
  // Each separator as the clerk types it: {between year and month, between month and day, after the day}.
  static const struct {
    const char* name;
    const char* first;
    const char* second;
    const char* after;
  } separators[] = {
      {"-", "-", "-", ""},     {"/", "/", "/", ""},       {".", ".", ".", ""},       {",", ",", ",", ""},
      {"、", "、", "、", ""},  {"，", "，", "，", ""},    {"．", "．", "．", ""},    {"／", "／", "／", ""},
      {"－", "－", "－", ""},  {"年月日", "年", "月", "日"}, {"blank", " ", " ", ""},
  };
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  const auto& sep = separators[pick(int(std::size(separators)))];
  int year = 1995 + pick(55);
  int month = 1 + pick(12);
  int day = 1 + pick(QDate(year, month, 1).daysInMonth());
  const int validity = pick(6);  // 0: month 13, 1: a day the month lacks, else a date
  if (validity == 0) month = 13;
  if (validity == 1) day = QDate(year, month, 1).daysInMonth() + 1;
  const bool padded = pick(2) == 0;
  const bool withTime = sep.name != QLatin1String("blank") && pick(4) == 0;
  auto two = [&](int n) { return padded ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n); };
  QString text = QString::number(year) + QString::fromUtf8(sep.first) + two(month) + QString::fromUtf8(sep.second) +
                 two(day) + QString::fromUtf8(sep.after);
  if (withTime) text += QStringLiteral(" 08:30");
  const bool wide = pick(3) == 0;
  if (wide) text = Wide(text);
  TypedDate t;
  t.text = text;
  if (validity > 1) t.wanted = QDate(year, month, day);
  const int completedMonth = std::min(month, 12);
  t.completed = QDate(year, completedMonth, std::min(day, QDate(year, completedMonth, 1).daysInMonth()));
  t.kind = QString::fromUtf8(sep.name) + (wide ? QStringLiteral(" wide") : QStringLiteral(" ascii")) +
           (withTime ? QStringLiteral(" time") : QString()) +
           (validity == 0 ? QStringLiteral(" month13") : validity == 1 ? QStringLiteral(" daypast") : QString());
  return t;
}

std::optional<QDate> CalendarDayOf(TDateTime value) {
  const DateParts p = DecodeDate(value);
  return QDate(p.year, p.month, p.day);
}

void TypeInto(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    const int key = ch.unicode() < 128 ? int(ch.toUpper().unicode()) : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
  }
}

std::string Shown(const std::optional<QDate>& d) {
  return d ? d->toString(Qt::ISODate).toStdString() : std::string("refused");
}

}  // namespace

TEST(TypedDates, EveryPathReadsAGeneratedDateAlike) {
  const unsigned seed = qEnvironmentVariableIsSet("TYPED_DATES_SEED")
                            ? unsigned(qEnvironmentVariableIntValue("TYPED_DATES_SEED"))
                            : unsigned(QDateTime::currentMSecsSinceEpoch() & 0x7FFFFFFF);
  SCOPED_TRACE("TYPED_DATES_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  TField* field = db.query.FieldByName("d");
  std::map<QString, int> kinds;
  for (int i = 0; i < 400; ++i) {
    const TypedDate t = MakeTypedDate(rng);
    ++kinds[t.kind.section(QLatin1Char(' '), 0, 0)];
    for (const QString& k : t.kind.split(QLatin1Char(' ')).mid(1)) ++kinds[k];
    SCOPED_TRACE(t.text.toStdString() + " (" + t.kind.toStdString() + ")");

    // The reader.
    TDateTime read = 0;
    const std::optional<QDate> byReader = TryReadTypedDate(t.text, read) ? CalendarDayOf(read) : std::nullopt;
    EXPECT_EQ(Shown(byReader), Shown(t.wanted));
    if (!t.wanted) {
      try {
        ReadTypedDate(t.text);
        ADD_FAILURE() << "no refusal";
      } catch (const EConvertError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8("不是有效的日期"))) << e.what();
      }
    }

    // A date field given the text (the grid's date cell, a pasted cell).
    std::optional<QDate> byField;
    db.query.Edit();
    try {
      field->SetAsString(t.text);
      byField = CalendarDayOf(field->AsDateTime());
    } catch (const EConvertError&) {
    }
    db.query.Cancel();
    EXPECT_EQ(Shown(byField), Shown(t.wanted)) << "date field";

    // The filter row of a date column, the date quoted and, where no comma makes it a list, bare.
    for (bool quoted : {true, false}) {
      const QString narrow = NarrowInputText(t.text);
      if (!quoted && narrow.contains(QLatin1Char(','))) continue;
      TSTFilterExpressionEh e;
      e.ValueKind = fvkDateTimeEh;
      std::optional<QDate> byFilter;
      std::string filterError;
      try {
        ParseFilterExpression(QStringLiteral("=") + (quoted ? QStringLiteral("'%1'").arg(narrow) : narrow), e);
        if (e.FirstOperand.type() == Variant::DateTime) byFilter = CalendarDayOf(e.FirstOperand.toDateTime());
      } catch (const Exception& ex) {
        filterError = ex.what();
      }
      EXPECT_EQ(Shown(byFilter), Shown(t.wanted)) << (quoted ? "filter row, quoted " : "filter row ") << filterError;
    }

    // The bound date editor, typed key by key (its mask holds the date; a time after it is not
    // part of it), and left. Its mask takes the elements whatever separates them; a month past
    // 12 or a day past the month's last is completed to them when the editor is left, as the
    // editor completes a partly typed date.
    {
      TDBDateTimeEditEh edit;
      edit.SetDataSource(&db.source);
      edit.SetDataField("d");
      edit.show();
      edit.setFocus();
      edit.DoEnter();
      edit.selectAll();
      TypeInto(&edit, t.text);
      std::optional<QDate> byEditor;
      try {
        edit.ValidateEdit();
        if (edit.Value().type() == Variant::DateTime) byEditor = CalendarDayOf(edit.Value().toDateTime());
      } catch (const EConvertError& e) {
        ADD_FAILURE() << e.what();
      }
      db.query.Cancel();
      EXPECT_EQ(Shown(byEditor), Shown(t.completed)) << "bound editor shows " << edit.EditText().toStdString();
    }

    // The windows' date picker holds only real dates: a date is that date.
    if (t.wanted) {
      TDateEdit picker(QDate(2001, 1, 1));
      picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
      picker.show();
      picker.setFocus();
      picker.setSelectedSection(QDateTimeEdit::YearSection);
      TypeInto(&picker, t.text);
      // Enter completes what was typed ("2" may still become "25" until then).
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(&picker, &enter);
      EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), Shown(t.wanted)) << "date picker";
    }
  }
  for (const char* kind : {"-", "/", ".", ",", "、", "，", "．", "／", "－", "年月日", "blank", "wide", "ascii", "time",
                           "month13", "daypast"})
    EXPECT_GT(kinds[QString::fromUtf8(kind)], 0) << "no case of kind " << kind;
}

// Texts a clerk types, pastes or commits that are no date the reader can tell, or that it must
// read as the very date written: each is that date, or refused, on the reader and a date field
// alike; never another date.
TEST(TypedDates, OddTextsAreTheirDateOrRefused) {
  const struct {
    const char* text;
    const char* wanted;  // "yyyy-MM-dd HH:mm", or "" for a refusal
  } cases[] = {
      {"2025-5-6", "2025-05-06 00:00"},
      {"  2025-5-6  ", "2025-05-06 00:00"},
      {"２０２５－５－６", "2025-05-06 00:00"},
      {"2025年5月6日 8时30分", "2025-05-06 08:30"},
      {"2025-5-6 ８：３０", "2025-05-06 08:30"},
      {"二〇二五年五月六日", ""},
      {"2025-5-6-7", ""},
      {"2025/02/29", ""},
      {"2024/02/29", "2024-02-29 00:00"},
      {"0000-01-01", ""},
      {"9999-12-31", "9999-12-31 00:00"},
      {"1899-12-30", "1899-12-30 00:00"},
      {"、", ""},
      {"2025-5-6 24:00", ""},
      // The hour of an afternoon is that hour, or no date: never the morning's.
      {"2025-5-6 下午8:30", "2025-05-06 20:30"},
      {"2025-5-6 8:30 PM", "2025-05-06 20:30"},
      {"2025-5-6 8:30 下午", "2025-05-06 20:30"},
      // Whatever lies between two runs of digits separates them, once.
      {"2025--5-6", "2025-05-06 00:00"},
      {"2025-5--6", "2025-05-06 00:00"},
      {"2025 - 5 - 6", "2025-05-06 00:00"},
      {"2025年 5月 6日", "2025-05-06 00:00"},
  };
  GridDbFixture db(QStringLiteral("d DATETIME"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  TField* field = db.query.FieldByName("d");
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    TDateTime read = 0;
    const std::string byReader =
        TryReadTypedDate(text, read) ? ToQDateTime(read).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString() : "";
    EXPECT_EQ(byReader, c.wanted) << "reader";
    std::string byField;
    db.query.Edit();
    try {
      field->SetAsString(text);
      byField = ToQDateTime(field->AsDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    } catch (const EConvertError&) {
    }
    db.query.Cancel();
    EXPECT_EQ(byField, c.wanted) << "date field";

    // The bound date editor holds the day of it (its mask takes no time) typed, pasted and
    // committed by an input method; a text the reader refuses is not checked there, as the
    // editor completes what it can of a partly typed date.
    if (!*c.wanted) continue;
    const std::string day = std::string(c.wanted).substr(0, 10);
    for (const char* how : {"typed", "pasted", "committed"}) {
      TDBDateTimeEditEh edit;
      edit.SetDataSource(&db.source);
      edit.SetDataField("d");
      edit.show();
      edit.setFocus();
      edit.DoEnter();
      edit.selectAll();
      if (how == std::string("typed")) {
        TypeInto(&edit, text);
      } else if (how == std::string("pasted")) {
        QApplication::clipboard()->setText(text);
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&edit, &paste);
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&edit, &commit);
      }
      std::string byEditor;
      try {
        edit.ValidateEdit();
        if (edit.Value().type() == Variant::DateTime)
          byEditor = ToQDateTime(edit.Value().toDateTime()).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
      } catch (const EConvertError& e) {
        byEditor = e.what();
      }
      db.query.Cancel();
      EXPECT_EQ(byEditor, day) << "bound editor, " << how << ", shows " << edit.EditText().toStdString();
    }
    TDateEdit picker(QDate(2001, 1, 1));
    picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker.show();
    picker.setFocus();
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    TypeInto(&picker, text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&picker, &enter);
    EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), day) << "date picker";
  }
}

// A desktop's key events for full-width characters carry the character's own code as the key
// (a key no keyboard has), not 0: the bound editor and the date picker read the text alike.
TEST(TypedDates, FullWidthKeysCarryingTheirCodeAreTheirDigits) {
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  auto typeWithCodes = [](QWidget* w, const QString& text) {
    for (QChar ch : text) {
      const int key = ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(ch.unicode());
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &release);
    }
  };
  for (const char* typed : {"２０２４．１０．０９", "２０２４－１０－０９", "２０２４年１０月９日"}) {
    SCOPED_TRACE(typed);
    TDBDateTimeEditEh edit;
    edit.SetDataSource(&db.source);
    edit.SetDataField("d");
    edit.show();
    edit.setFocus();
    edit.DoEnter();
    edit.selectAll();
    typeWithCodes(&edit, QString::fromUtf8(typed));
    std::string byEditor;
    try {
      edit.ValidateEdit();
      byEditor = ToQDateTime(edit.Value().toDateTime()).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    } catch (const EConvertError& e) {
      byEditor = e.what();
    }
    db.query.Cancel();
    EXPECT_EQ(byEditor, "2024-10-09") << "bound editor shows " << edit.EditText().toStdString();
    TDateEdit picker(QDate(2001, 1, 1));
    picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker.show();
    picker.setFocus();
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    typeWithCodes(&picker, QString::fromUtf8(typed));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&picker, &enter);
    EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), "2024-10-09") << "date picker";
  }
}

// Left open: a click leaves the bound editor's caret inside the year ("2|001-01-01"), and a whole
// date typed from there overtypes the mask from the caret: "2024.10.09" is kept as 2202-12-10
// (caret 0 after a click on the left edge, no selection) or 2020-12-10 (caret 1), another date
// rather than the typed one or a refusal. The date picker selects the section under a click;
// the bound editor does not yet.
TEST(TypedDates, DISABLED_ADateTypedAfterAClickInsideTheYearIsThatDate) {
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  for (int caret : {0, 1, 2}) {
    SCOPED_TRACE(caret);
    TDBDateTimeEditEh edit;
    edit.SetDataSource(&db.source);
    edit.SetDataField("d");
    edit.show();
    edit.setFocus();
    edit.DoEnter();
    edit.setCursorPosition(caret);
    TypeInto(&edit, QStringLiteral("2024.10.09"));
    std::string byEditor;
    try {
      edit.ValidateEdit();
      byEditor = ToQDateTime(edit.Value().toDateTime()).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    } catch (const EConvertError& e) {
      byEditor = e.what();
    }
    db.query.Cancel();
    EXPECT_EQ(byEditor, "2024-10-09");
  }
}
