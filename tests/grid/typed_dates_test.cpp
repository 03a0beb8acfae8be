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
#include "grid/DBGridEhInplace.h"
#include "grid/LibrarySupportEh.h"
#include "platform/data/ado.h"
#include "platform/data/field.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/grid/bound_date_editor.h"
#include "tests/grid/editors_keys.h"
#include "tests/grid/picker_window.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/typed_dates.h"

namespace {

std::optional<QDate> CalendarDayOf(TDateTime value) {
  const DateParts p = DecodeDate(value);
  return QDate(p.year, p.month, p.day);
}

std::string Shown(const std::optional<QDate>& d) {
  return d ? d->toString(Qt::ISODate).toStdString() : std::string("refused");
}

}  // namespace

TEST(TypedDates, EveryPathReadsAGeneratedDateAlike) {
  const unsigned seed = TypedDatesSeed();
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937 rng(seed);
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  TField* field = db.query.FieldByName("d");
  std::map<QString, int> kinds;
  for (int i = 0; i < 400; ++i) {
    const TypedDate t = MakeTypedDate(rng);
    CountTypedDateKinds(t, kinds);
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

    // The bound date editor, typed key by key (a time after the date is not part of it), and
    // left: the date, or a month past 12 or a day past the month's last refused as the reader
    // refuses them, the editor showing the date it had; never a date completed from them.
    {
      TDBDateTimeEditEh edit;
      OpenBoundEditor(edit, db);
      edit.selectAll();
      const QString shown = edit.EditText();
      testkeys::typeCharacters(&edit, t.text);
      std::optional<QDate> byEditor;
      try {
        edit.ValidateEdit();
        if (edit.Value().type() == Variant::DateTime) byEditor = CalendarDayOf(edit.Value().toDateTime());
      } catch (const EConvertError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), TypedDateRefusal(t.text)) << "quoted as typed";
        EXPECT_EQ(edit.EditText(), shown) << "a refused text leaves the date shown";
      }
      db.query.Cancel();
      EXPECT_EQ(Shown(byEditor), Shown(t.wanted)) << "bound editor shows " << edit.EditText().toStdString();
    }

    // The windows' date picker holds only real dates: a date is that date.
    if (t.wanted) {
      TDateEdit picker(QDate(2001, 1, 1));
      picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
      picker.show();
      picker.setFocus();
      picker.setSelectedSection(QDateTimeEdit::YearSection);
      testkeys::typeCharacters(&picker, t.text);
      // Enter completes what was typed ("2" may still become "25" until then).
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(&picker, &enter);
      EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), Shown(t.wanted)) << "date picker";
    }
  }
  for (const char* kind : {"-", "/", ".", ",", "、", "，", "．", "／", "－", "年月日", "blank", "wide", "ascii", "time",
                           "month13", "daypast", "short", "short4"})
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
      {"2025.5.6 下午8:30", "2025-05-06 20:30"},
      {"2025.5.6 8:30 PM", "2025-05-06 20:30"},
      {"2025年5月6日 下午3点30分", "2025-05-06 15:30"},
      {"2025年5月6日 上午12:10", "2025-05-06 00:10"},
      {"2025.5.6 下午13:10", ""},
      // A zone after the time is no second of it.
      {"2024-01-05 08:30 +08", ""},
      {"2024.01.05 08:30-5", ""},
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
      OpenBoundEditor(edit, db);
      edit.selectAll();
      if (how == std::string("typed")) {
        testkeys::typeCharacters(&edit, text);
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
    testkeys::typeCharacters(&picker, text);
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
  for (const char* typed : {"２０２４．１０．０９", "２０２４－１０－０９", "２０２４年１０月９日"}) {
    SCOPED_TRACE(typed);
    TDBDateTimeEditEh edit;
    OpenBoundEditor(edit, db);
    edit.selectAll();
    testkeys::typeCharacters(&edit, QString::fromUtf8(typed), true);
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
    testkeys::typeCharacters(&picker, QString::fromUtf8(typed), true);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&picker, &enter);
    EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), "2024-10-09") << "date picker";
  }
}

// A click leaves the caret anywhere in a date box: inside the year ("2|001-01-01"), on a
// separator, after the last digit, with or without characters selected. A whole date typed from
// there is that date, or refused with the reader's message; never another date (typed over the
// mask from the caret, "2024.10.09" was kept as 2202-12-10). Each editor holding a date is
// tried at every caret position with each way of writing the date.
TEST(TypedDates, ADateTypedAfterAClickAnywhereIsThatDate) {
  const char* const typings[] = {"2024.10.09", "2024/10/09", "2024-10-09", "2024、10、09",
                                 "2024，10，09", "２０２４．１０．０９", "20241009"};
  // What an editor made of the typing: the date it holds, or the refusal's message.
  struct Outcome {
    std::optional<QDate> date;
    QString refusal;
  };
  auto expectThatDateOrRefused = [](const Outcome& o, const QDate& wanted, const std::string& where) {
    if (o.date) {
      EXPECT_EQ(o.date->toString(Qt::ISODate).toStdString(), wanted.toString(Qt::ISODate).toStdString()) << where;
    } else {
      EXPECT_TRUE(o.refusal.contains(QString::fromUtf8("不是有效的日期"))) << where << ": " << o.refusal.toStdString();
    }
  };
  auto placeCaret = [](QLineEdit* line, int caret, int selection) {
    if (selection > 0) line->setSelection(caret, selection);
    else line->setCursorPosition(caret);
  };
  std::map<std::string, int> tried;

  // The bound editor of a date field: its mask takes the date, so it is always that date.
  {
    GridDbFixture db(QStringLiteral("d DATE"));
    db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
    db.query.Open();
    for (const char* typing : typings) {
      for (int caret = 0; caret <= 10; ++caret) {
        for (int selection : {0, 1, 10 - caret}) {
          if (selection > 0 && caret + selection > 10) continue;
          const std::string where = std::string("bound editor, ") + typing + ", caret " + std::to_string(caret) +
                                    ", selected " + std::to_string(selection);
          TDBDateTimeEditEh edit;
          OpenBoundEditor(edit, db);
          placeCaret(&edit, caret, selection);
          testkeys::typeCharacters(&edit, QString::fromUtf8(typing));
          Outcome o;
          try {
            edit.ValidateEdit();
            if (edit.Value().type() == Variant::DateTime) o.date = CalendarDayOf(edit.Value().toDateTime());
          } catch (const EConvertError& e) {
            o.refusal = QString::fromUtf8(e.what());
          }
          db.query.Cancel();
          EXPECT_TRUE(o.date) << where << " shows " << edit.EditText().toStdString();
          expectThatDateOrRefused(o, QDate(2024, 10, 9), where);
          ++tried["bound editor"];
        }
      }
    }
  }

  // The windows' date pickers and month boxes: the click chose no section (a caret put by the
  // keyboard or the program), the date typed is that date, or that month in a month box.
  for (const char* format : {"yyyy-MM-dd", "yyyy-M-d", "yyyy年MM月"}) {
    const bool monthBox = QString::fromUtf8(format).endsWith(QString::fromUtf8("月"));
    for (const char* typing : typings) {
      TDateEdit probe(QDate(2001, 1, 1));
      probe.setDisplayFormat(QString::fromUtf8(format));
      const int length = int(probe.findChild<QLineEdit*>()->text().size());
      for (int caret = 0; caret <= length; ++caret) {
        const std::string where = std::string("picker ") + format + ", " + typing + ", caret " + std::to_string(caret);
        TDateEdit picker(QDate(2001, 1, 1));
        picker.setDisplayFormat(QString::fromUtf8(format));
        picker.show();
        picker.setFocus();
        picker.findChild<QLineEdit*>()->setCursorPosition(caret);
        testkeys::typeCharacters(&picker, QString::fromUtf8(typing));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&picker, &enter);
        const QDate wanted = monthBox ? QDate(2024, 10, 1) : QDate(2024, 10, 9);
        EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), wanted.toString(Qt::ISODate).toStdString())
            << where << " shows " << picker.findChild<QLineEdit*>()->text().toStdString();
        ++tried[monthBox ? "month box" : "date picker"];
      }
    }
  }

  // The grid's in-place editor of a date column: a text the field reads when the row is posted.
  {
    GridOverTable f(QStringLiteral("born DATE"), QStringLiteral("born"), {"'2001-01-01'"});
    for (const char* typing : typings) {
      for (int caret = 0; caret <= 10; ++caret) {
        const std::string where = std::string("grid cell, ") + typing + ", caret " + std::to_string(caret);
        f.g.SelectColumnIndex(1);
        f.g.ShowEditor();
        auto* ed = qobject_cast<TDBGridInplaceEdit*>(f.g.InplaceEditor());
        ASSERT_TRUE(ed);
        ed->SetEditText(QStringLiteral("2001-01-01"));
        placeCaret(ed, std::min(caret, int(ed->text().size())), 0);
        testkeys::typeCharacters(ed, QString::fromUtf8(typing));
        Outcome o;
        try {
          f.ds().Post();
          o.date = CalendarDayOf(f.ds().FieldByName("born")->AsDateTime());
        } catch (const Exception& e) {
          o.refusal = QString::fromUtf8(e.what());
          f.ds().Cancel();
        }
        if (o.date && *o.date == QDate(2024, 10, 9)) {
          f.ds().Edit();
          f.ds().FieldByName("born")->SetAsString(QStringLiteral("2001-01-01"));
          f.ds().Post();
        }
        f.g.HideEditor();
        expectThatDateOrRefused(o, QDate(2024, 10, 9), where + " (typed " + ed->text().toStdString() + ")");
        ++tried["grid cell"];
      }
    }
  }
  // The filter row's cell of a date column, showing a date typed before; Enter applies it. A
  // comma there separates the values of a list, so the typings with one are no single date.
  for (const char* typing : typings) {
    if (NarrowInputText(QString::fromUtf8(typing)).contains(QLatin1Char(','))) continue;
    for (int caret = 0; caret <= 10; ++caret) {
      const std::string where = std::string("filter cell, ") + typing + ", caret " + std::to_string(caret);
      ScriptedUi ui;
      GridDbFixture db(QStringLiteral("d DATE"));
      db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
      TDBGridEh g;
      g.resize(420, 300);
      ShowWithFilterRow(g, db);
      TInplaceFilterEditEh* cell = ClearedFilterCell(g, 1);
      ASSERT_TRUE(cell);
      testkeys::typeCharacters(cell, QStringLiteral("2001-01-01"));
      cell->setCursorPosition(caret);
      testkeys::typeCharacters(cell, QString::fromUtf8(typing));
      const std::string typed = cell->text().toStdString();
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(cell, &enter);
      Outcome o;
      const Variant value = g.Columns()->Items(1)->STFilter()->Expression.FirstOperand;
      if (!ui.messages().isEmpty()) o.refusal = ui.lastMessage().text;
      else if (value.type() == Variant::DateTime) o.date = CalendarDayOf(value.toDateTime());
      else o.refusal = QStringLiteral("no date and no message: ") + value.toString();
      expectThatDateOrRefused(o, QDate(2024, 10, 9), where + " (typed " + typed + ")");
      ++tried["filter cell"];
    }
  }
  for (const char* editor : {"bound editor", "date picker", "month box", "grid cell", "filter cell"})
    EXPECT_GT(tried[editor], 0) << "no case of " << editor;
}

// A clerk clicks into one element of a date and types only it, or it and the elements after it:
// those elements are what was typed, the ones before it stay ("12" typed in the month of
// 2024-10-09 is December, "1215" typed from the month is December 15th; never the year 1215).
TEST(TypedDates, DigitsTypedIntoOneElementEditItInPlace) {
  const struct {
    int caret;  // in "2024-10-09"
    const char* typed;
    const char* wanted;
    const char* wantedByPicker;  // where the picker differs: a click there chose the element
  } cases[] = {
      {5, "12", "2024-12-09", nullptr},   {6, "12", "2024-12-09", nullptr},   {5, "1215", "2024-12-15", nullptr},
      {6, "1215", "2024-12-15", nullptr}, {8, "15", "2024-10-15", nullptr},   {9, "15", "2024-10-15", nullptr},
      {5, "0315", "2024-03-15", nullptr}, {2, "2025", "2025-10-09", nullptr}, {0, "1999", "1999-10-09", nullptr},
      // One digit after a click inside an element is typed over the digit after the caret.
      {6, "1", "2024-11-09", "2024-01-09"},
  };
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2024-10-09')");
  db.query.Open();
  for (const auto& c : cases) {
    const std::string where = std::string(c.typed) + " at caret " + std::to_string(c.caret);
    {
      TDBDateTimeEditEh edit;
      OpenBoundEditor(edit, db);
      edit.setCursorPosition(c.caret);
      testkeys::typeCharacters(&edit, QString::fromUtf8(c.typed));
      std::string got;
      try {
        edit.ValidateEdit();
        got = ToQDateTime(edit.Value().toDateTime()).toString(Qt::ISODate).left(10).toStdString();
      } catch (const EConvertError& e) {
        got = e.what();
      }
      db.query.Cancel();
      EXPECT_EQ(got, c.wanted) << "bound editor, " << where << ", shows " << edit.EditText().toStdString();
    }
    TDateEdit picker(QDate(2024, 10, 9));
    picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker.show();
    picker.setFocus();
    picker.findChild<QLineEdit*>()->setCursorPosition(c.caret);
    testkeys::typeCharacters(&picker, QString::fromUtf8(c.typed));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&picker, &enter);
    EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), c.wantedByPicker ? c.wantedByPicker : c.wanted)
        << "date picker, " << where << ", shows " << picker.findChild<QLineEdit*>()->text().toStdString();
  }
}

// A text meeting a date anywhere else (a value converted to a date, a text compared with a date,
// a searched key) is read by the same reader: the typed date, or no date; never another one.
TEST(TypedDates, TextsConvertedOrComparedAsDatesAreReadAsTyped) {
  const unsigned seed = TypedDatesSeed();
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937 rng(seed);
  std::map<QString, int> kinds;
  for (int i = 0; i < 400; ++i) {
    const TypedDate t = MakeTypedDate(rng);
    CountTypedDateKinds(t, kinds);
    SCOPED_TRACE(t.text.toStdString() + " (" + t.kind.toStdString() + ")");
    TDateTime typed = 0;
    const bool isDate = TryReadTypedDate(t.text, typed);
    ASSERT_EQ(isDate, bool(t.wanted));
    const Variant text(t.text);

    std::optional<TDateTime> converted;
    try {
      converted = text.toDateTime();
    } catch (const Exception&) {
    }
    if (isDate) {
      ASSERT_TRUE(converted) << "a value converted to a date";
      EXPECT_DOUBLE_EQ(*converted, typed) << "a value converted to a date";
    } else {
      EXPECT_FALSE(converted) << "a value converted to a date: " << *converted;
    }

    // Compared with the date written and with the day after it.
    const Variant same = Variant::dateTime(isDate ? typed : FromQDate(t.completed));
    const Variant dayAfter = Variant::dateTime(same.toDateTime() + 1);
    EXPECT_EQ(Variant::compare(text, same) == 0, isDate) << "compared";
    if (isDate) EXPECT_LT(Variant::compare(text, dayAfter), 0) << "compared with the day after";
    EXPECT_EQ(VariantsEqual(text, same), isDate) << "a searched key";
    EXPECT_FALSE(VariantsEqual(text, dayAfter)) << "a searched key, the day after";
  }
  for (const char* kind : {"-", "/", ".", ",", "、", "，", "．", "／", "－", "年月日", "blank", "wide", "ascii", "time",
                           "month13", "daypast", "short", "short4"})
    EXPECT_GT(kinds[QString::fromUtf8(kind)], 0) << "no case of kind " << kind;
}

// A text holding characters no date is written with (an address, a house code, a name) pasted
// into a date editor or a date field is no date: refused whole with the clerk's message, the
// date the editor held kept; never a date made of its digits ("3栋2单元5室" as 2003-02-05). A
// date pasted beside them is still that date.
TEST(TypedDates, ATextThatIsNoDateIsRefusedWholeByEveryDateEditor) {
  const struct {
    const char* text;
    const char* wanted;  // the day, or "" for a refusal
  } cases[] = {
      {"3栋2单元5室", ""}, {"A-3-2", ""}, {"12号楼3单元", ""}, {"张三2025-5-6", ""}, {"2025x5x6", ""},
      {"2025-5-6", "2025-05-06"}, {"2025年5月6日", "2025-05-06"}, {"2025、5、6", "2025-05-06"},
  };
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  TField* field = db.query.FieldByName("d");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const std::string wanted = *c.wanted ? c.wanted : "2001-01-01";

    // The bound date editor, the text pasted over its whole date.
    {
      ScriptedUi ui;
      TDBDateTimeEditEh edit;
      OpenBoundEditor(edit, db);
      edit.selectAll();
      QApplication::clipboard()->setText(text);
      QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
      QApplication::sendEvent(&edit, &paste);
      std::string got;
      try {
        edit.ValidateEdit();
        got = ToQDateTime(edit.Value().toDateTime()).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
      } catch (const EConvertError& e) {
        got = e.what();
      }
      db.query.Cancel();
      EXPECT_EQ(got, wanted) << "bound editor, pasted, shows " << edit.EditText().toStdString();
      if (!*c.wanted) {
        ASSERT_FALSE(ui.messages().isEmpty()) << "bound editor: no message";
        EXPECT_EQ(ui.lastMessage().text, TypedDateRefusal(text)) << "bound editor";
      } else {
        EXPECT_TRUE(ui.messages().isEmpty()) << "bound editor";
      }
    }

    // The same typed key by key over its whole date, then the box left: refused whole as the
    // paste is (its digits alone were kept as a date, "3栋2单元5室" as the year 0325), the date it
    // showed shown again.
    {
      ScriptedUi ui;
      TDBDateTimeEditEh edit;
      OpenBoundEditor(edit, db);
      edit.selectAll();
      testkeys::typeCharacters(&edit, text);
      std::string got;
      try {
        edit.ValidateEdit();
        got = ToQDateTime(edit.Value().toDateTime()).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
      } catch (const EConvertError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), TypedDateRefusal(text)) << "bound editor, typed";
        got = "refused";
        EXPECT_EQ(edit.EditText(), QStringLiteral("2001-01-01")) << "bound editor, typed";
      }
      db.query.Cancel();
      EXPECT_EQ(got, *c.wanted ? c.wanted : "refused") << "bound editor, typed, shows " << edit.EditText().toStdString();
    }

    // A date field given the text (the grid's date cell, a pasted cell).
    db.query.Edit();
    std::string byField;
    try {
      field->SetAsString(text);
      byField = ToQDateTime(field->AsDateTime()).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    } catch (const EConvertError& e) {
      byField = QString::fromUtf8(e.what()) == TypedDateRefusal(text) ? "refused" : e.what();
    }
    db.query.Cancel();
    EXPECT_EQ(byField, *c.wanted ? c.wanted : "refused") << "date field";
  }
}

// A date picker given a text no date holds (an address), however its characters reach it: by
// keys, or the words by the input method between typed digits as a clerk's input method hands
// them over. The date it showed is kept, never one made of the digits; the clerk is told once,
// when done typing (Enter, Tab, the box left), not while still typing (Shift pressed for a
// capital letter).
TEST(TypedDates, APickerRefusesATextNoDateHoldsOnceDoneTyping) {
  enum class By { Key, InputMethod, Shift, Done };
  struct Step {
    By by;
    const char* text;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    const char* told;  // the text named by the one message, "" for none
  } cases[] = {
      {"keys", {{By::Key, "3栋2单元5室"}, {By::Done, ""}}, "3栋2单元5室"},
      {"words by the input method",
       {{By::Key, "3"}, {By::InputMethod, "栋"}, {By::Key, "2"}, {By::InputMethod, "单元"}, {By::Key, "5"},
        {By::InputMethod, "室"}, {By::Done, ""}},
       "3栋2单元5室"},
      {"a whole address by the input method", {{By::InputMethod, "3栋2单元5室"}, {By::Done, ""}}, "3栋2单元5室"},
      {"a capital letter typed with Shift", {{By::Key, "3a"}, {By::Shift, ""}, {By::Key, "B2"}, {By::Done, ""}},
       "3aB2"},
      {"a date", {{By::Key, "2025-5-6"}, {By::Done, ""}}, ""},
      {"a house code beginning with T", {{By::Key, "T3-2"}, {By::Done, ""}}, "T3-2"},
      {"a date and its time after T", {{By::Key, "2025-05-06T08:30"}, {By::Done, ""}}, ""},
  };
  for (const auto& c : cases) {
    for (const int done : {int(Qt::Key_Return), int(Qt::Key_Tab), 0}) {
      SCOPED_TRACE(std::string(c.name) + (done == Qt::Key_Return ? ", Enter" : done == Qt::Key_Tab ? ", Tab" : ", left"));
      PickerWindow window(QStringLiteral("yyyy-MM-dd"), QDate(2001, 1, 1), true);
      ScriptedUi& ui = window.ui;
      TDateEdit* picker = window.picker;
      QLineEdit* next = window.next;
      ASSERT_TRUE(picker->hasFocus());
      picker->setSelectedSection(QDateTimeEdit::YearSection);
      for (const Step& s : c.steps) {
        const QString text = QString::fromUtf8(s.text);
        if (s.by == By::Key) {
          testkeys::typeCharacters(picker, text);
        } else if (s.by == By::InputMethod) {
          QInputMethodEvent commit;
          commit.setCommitString(text);
          QApplication::sendEvent(picker, &commit);
        } else if (s.by == By::Shift) {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
          QApplication::sendEvent(picker, &press);
          QCoreApplication::processEvents();
          EXPECT_TRUE(ui.messageTexts().isEmpty()) << "told while still typing";
        } else if (done) {
          QKeyEvent key(QEvent::KeyPress, done, Qt::NoModifier);
          QApplication::sendEvent(picker, &key);
        } else {
          next->setFocus();
        }
      }
      next->setFocus();
      QCoreApplication::processEvents();
      const QString told = QString::fromUtf8(c.told);
      EXPECT_EQ(ui.messageTexts(), told.isEmpty() ? QStringList() : QStringList{TypedDateRefusal(told)});
      EXPECT_EQ(picker->date(), told.isEmpty() ? QDate(2025, 5, 6) : QDate(2001, 1, 1))
          << "shows " << picker->text().toStdString();
    }
  }
}

// An address typed into the bound date editor or the grid's date cell, its words committed by
// the input method between typed digits as a clerk's input method hands them over, or by keys:
// refused whole when the editor is left, nothing stored, the row keeps its date (or its empty
// date); a date typed after the refusal is that date.
TEST(TypedDates, AnAddressTypedIntoABoundDateEditorOrCellIsRefusedAndNothingStored) {
  struct Step {
    bool byInputMethod;
    const char* text;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"keys", {{false, "3栋2单元5室"}}},
      {"words by the input method",
       {{false, "3"}, {true, "栋"}, {false, "2"}, {true, "单元"}, {false, "5"}, {true, "室"}}},
      {"a house code", {{false, "A-3-2"}}},
      {"a house code beginning with T", {{false, "T3-2"}}},
      {"a house code with t", {{false, "3t2"}}},
      {"a whole address by the input method", {{true, "3栋2单元5室"}}},
  };
  auto type = [](QWidget* w, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      if (s.byInputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(s.text));
        QApplication::sendEvent(w, &commit);
      } else {
        testkeys::typeCharacters(w, QString::fromUtf8(s.text));
      }
    }
  };
  for (const auto& c : cases) {
    for (const char* held : {"2001-01-01", ""}) {
      SCOPED_TRACE(std::string(c.name) + (*held ? ", a date held" : ", no date held"));
      GridDbFixture db(QStringLiteral("d DATE"));
      db.Exec(*held ? QStringLiteral("INSERT INTO t (d) VALUES ('%1')").arg(QString::fromUtf8(held))
                    : QStringLiteral("INSERT INTO t (d) VALUES (NULL)"));
      db.query.Open();
      auto stored = [&] {
        TADOQuery read;
        read.SetConnection(&db.conn);
        read.SQL.Add(QStringLiteral("SELECT ifnull(d, '') FROM t"));
        read.Open();
        return read.Fields()[0]->AsString().left(10).toStdString();
      };
      {
        SCOPED_TRACE("bound editor");
        ScriptedUi ui;
        TDBDateTimeEditEh edit;
        OpenBoundEditor(edit, db);
        edit.selectAll();
        type(&edit, c.steps);
        std::string refused;
        try {
          edit.ValidateEdit();
          edit.DoExit();
          if (db.query.State() != dsBrowse) db.query.Post();
        } catch (const EConvertError& e) {
          refused = e.what();
        }
        if (db.query.State() != dsBrowse) db.query.Cancel();
        EXPECT_NE(refused, "") << "kept, shows " << edit.EditText().toStdString();
        EXPECT_EQ(stored(), held);
        // A date typed next is that date, the refused text forgotten.
        edit.selectAll();
        testkeys::typeCharacters(&edit, QStringLiteral("2025-5-6"));
        EXPECT_NO_THROW(edit.ValidateEdit());
        EXPECT_NO_THROW(edit.DoExit());
        if (db.query.State() != dsBrowse) db.query.Post();
        EXPECT_EQ(stored(), "2025-05-06");
      }
      db.Exec(*held ? QStringLiteral("UPDATE t SET d = '%1'").arg(QString::fromUtf8(held))
                    : QStringLiteral("UPDATE t SET d = NULL"));
      db.query.Close();
      db.query.Open();
      {
        SCOPED_TRACE("grid cell");
        ScriptedUi ui;
        ShownGrid g(300, 150);
        auto* ed = OpenedCellEditor(g, db, 1);
        ASSERT_TRUE(ed && ed->isVisible());
        ed->selectAll();
        type(ed, c.steps);
        const QString shown = ed->text();
        std::string refused;
        try {
          QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
          QApplication::sendEvent(ed, &enter);
          if (db.query.State() != dsBrowse) db.query.Post();
        } catch (const Exception& e) {
          refused = e.what();
        }
        if (db.query.State() != dsBrowse) db.query.Cancel();
        EXPECT_TRUE(!refused.empty() || !ui.messages().isEmpty()) << "kept, showed " << shown.toStdString();
        EXPECT_EQ(stored(), held) << "showed " << shown.toStdString();
      }
    }
  }
}

// After a refused text the picker shows the date it showed; the clerk, told on the key that
// moves or deletes, types the date again from there and the picker takes it (the digits were
// dropped, the date left as it was, when the key moved nothing: Home or Backspace at the start).
TEST(TypedDates, APickerTakesTheDateTypedAfterARefusedText) {
  const struct {
    const char* format;
    QDate wanted;
  } formats[] = {{"yyyy-MM-dd", QDate(2025, 5, 6)}, {"yyyy年MM月", QDate(2025, 5, 1)}};
  const struct {
    const char* refused;
    Qt::Key key;
  } cases[] = {
      {"3栋", Qt::Key_Home}, {"3栋", Qt::Key_Backspace}, {"3栋", Qt::Key_Left},
      {"3栋", Qt::Key_Delete}, {"A-3", Qt::Key_Home}, {"3x", Qt::Key_Backspace},
  };
  for (const auto& f : formats) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(f.format) + ", " + c.refused + ", then " + QKeySequence(c.key).toString().toStdString());
      PickerWindow window(QString::fromUtf8(f.format));
      ScriptedUi& ui = window.ui;
      TDateEdit* picker = window.picker;
      picker->setSelectedSection(QDateTimeEdit::YearSection);
      testkeys::typeCharacters(picker, QString::fromUtf8(c.refused));
      QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
      QApplication::sendEvent(picker, &key);
      testkeys::typeCharacters(picker, QStringLiteral("2025-5-6"));
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(picker, &enter);
      QCoreApplication::processEvents();
      EXPECT_EQ(picker->date(), f.wanted) << "shows " << picker->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(QString::fromUtf8(c.refused), QString::fromUtf8(f.format))});
    }
  }
}

// A clerk clicks into a picker and types at once: the keys may reach it before the choice of
// the section under the mouse, which the click leaves for the next turn of the event loop, has
// run. Whenever that runs (before the first key, between two, after the last) the keys typed
// are one typing and one answer: "32" into the day is refused, never the 3rd of the month.
TEST(TypedDates, KeysTypedRightAfterAClickAreOneTypingWheneverTheClicksChoiceRuns) {
  const QDate shown(2026, 12, 13);
  const struct {
    const char* format;
    int at;  // the character clicked
    bool doubleClick;
    const char* typed;
    QDate wanted;  // invalid: refused, the date kept and the clerk told once
  } cases[] = {
      {"yyyy-MM-dd", 9, false, "32", QDate()},
      {"yyyy-MM-dd", 9, false, "00", QDate()},
      {"yyyy-MM-dd", 6, false, "13", QDate()},
      {"yyyy-MM-dd", 6, false, "00", QDate()},
      {"yyyy-MM-dd", 9, false, "05", QDate(2026, 12, 5)},
      {"yyyy-MM-dd", 9, false, "31", QDate(2026, 12, 31)},
      {"yyyy-MM-dd", 6, false, "3", QDate(2026, 3, 13)},
      {"yyyy-MM-dd", 2, false, "2008", QDate(2008, 12, 13)},
      {"yyyy-MM-dd", 2, false, "2025-5-6", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", 9, false, "15-5-8", QDate(WindowedTwoDigitYear(15), 5, 8)},
      {"yyyy-MM-dd", 2, false, "45000", QDate()},
      {"yyyy-MM-dd", 9, true, "32", QDate()},
      {"yyyy-MM-dd", 2, true, "2019", QDate(2019, 12, 13)},
      {"yyyy年MM月", 6, false, "13", QDate()},
      {"yyyy年MM月", 6, false, "07", QDate(2026, 7, 13)},
      {"yyyy年MM月", 2, true, "2021", QDate(2021, 12, 13)},
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    for (int late = 0; late <= typed.size(); ++late) {
      SCOPED_TRACE(std::string(c.format) + (c.doubleClick ? ", double-click at " : ", click at ") +
                   std::to_string(c.at) + ", " + c.typed +
                   ", the click's choice run after " + std::to_string(late) + " keys");
      ScriptedUi ui;
      QWidget window;
      auto* picker = new TDateEdit(shown, &window);
      picker->setDisplayFormat(QString::fromUtf8(c.format));
      picker->resize(200, picker->sizeHint().height());
      auto* next = new QLineEdit(&window);
      next->move(0, 40);
      window.show();
      QApplication::setActiveWindow(&window);
      next->setFocus();
      auto* line = picker->findChild<QLineEdit*>();
      // The click as the window system delivers it: the focus the press gives, the press, then
      // the release.
      picker->setFocus(Qt::MouseFocusReason);
      testkeys::clickCharacter(line, c.at, c.doubleClick);
      ASSERT_TRUE(picker->hasFocus() || line->hasFocus());
      for (int i = 0; i < typed.size(); ++i) {
        if (i == late) QCoreApplication::sendPostedEvents();
        testkeys::typeCharacters(line, typed.mid(i, 1));
      }
      QCoreApplication::sendPostedEvents();
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(line, &tab);
      QCoreApplication::processEvents();
      EXPECT_EQ(picker->date(), c.wanted.isValid() ? c.wanted : shown) << "shows " << line->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), c.wanted.isValid() ? QStringList() : QStringList{TypedDateRefusal(typed, QString::fromUtf8(c.format))});
    }
  }
}
