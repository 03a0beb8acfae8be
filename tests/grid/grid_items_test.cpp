// Grid behaviour a clerk meets at the edges: a lookup column whose list goes away, an empty list
// with a footer, marked rows' indicators, the window's font, styles shared by grids, tool tips of
// cut texts, and the full-width digits of a Chinese input method in number editors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtCore/qtestsupport_core.h>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/DBGridEhInplace.h"
#include "platform/data/ado.h"
#include "platform/data/field.h"
#include "platform/datetime.h"
#include "platform/inputchars.h"
#include "platform/syscolors.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/shots.h"

namespace {

void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// What the grid shows, painted now.
QImage Picture(QWidget& g) {
  QApplication::processEvents();
  return g.grab().toImage();
}

// Pixels of `r` (widget coordinates) with the colour `c`.
int PixelsOf(const QImage& img, const QRect& r, TColor c) {
  const QRgb want = ToQColor(c).rgb();
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
  return n;
}

// A cell rectangle of the grid's viewport in grid-widget coordinates, shrunk by the lines.
QRect InWidget(TDBGridEh& g, int col, int row) {
  const QRect r = g.CellRect(col, row);
  return QRect(g.viewport()->mapTo(&g, r.topLeft()), r.size()).adjusted(1, 1, -2, -2);
}

}  // namespace

// The list dataset of a lookup column destroyed while the grid shows the column: the grid paints
// the column empty (no crash), the field no longer names a list, and the column offers none.
TEST(GridItems, ALookupListDestroyedWhileShownLeavesTheColumnEmpty) {
  GridDbFixture db(QStringLiteral("garden INTEGER"));
  db.Exec("INSERT INTO t (garden) VALUES (1), (2)");
  db.Exec("CREATE TABLE g (code INTEGER PRIMARY KEY, name TEXT)");
  db.Exec("INSERT INTO g VALUES (1, '春园'), (2, '夏园')");
  auto gardens = std::make_unique<TADOQuery>();
  TDataSource gardenSource;
  ReadThrough(*gardens, db.conn, "SELECT * FROM g ORDER BY code", gardenSource);
  gardens->Open();
  TField* name = db.query.AddLookupField("gardenName", "garden", gardens.get(), "code", "name");
  TDBGridEh g;
  g.resize(400, 200);
  g.SetDataSource(&db.source);
  db.query.Open();
  g.show();
  TColumnEh* column = g.Columns()->Items(2);
  ASSERT_EQ(column->FieldName(), "gardenName");
  EXPECT_EQ(column->CellDisplayText(), QString::fromUtf8("春园"));
  Picture(g);
  gardens.reset();
  EXPECT_EQ(name->LookupDataSet, nullptr);
  EXPECT_EQ(column->FieldLookupDataSet(), nullptr);
  EXPECT_TRUE(name->Value().isNull());
  const QImage after = Picture(g);   // the paint reads the lookup values again
  EXPECT_FALSE(after.isNull());
  EXPECT_EQ(column->CellDisplayText(), QString());
  db.query.Next();
  EXPECT_EQ(column->CellDisplayText(), QString());
}

// An empty list with a footer row: the one row shown between the titles and the footer holds no
// record and is painted in the column's colour, never as the highlighted current cell.
TEST(GridItems, AnEmptyListWithAFooterShowsNoHighlightedRow) {
  for (const bool rowSelect : {false, true}) {
    SCOPED_TRACE(rowSelect ? "row select" : "cell select");
    GridDbFixture db(QStringLiteral("name VARCHAR(20), amount MONEY"));
    ShownGrid g(400, 200);
    g.SetFooterRowCount(1);
    if (rowSelect) g.SetOptions(g.Options() | dgRowSelect);
    g.SetOptions(g.Options() | dgAlwaysShowSelection);
    g.SetDataSource(&db.source);
    db.query.Open();
    g.Columns()->Items(2)->Footer()->SetValueType(fvtSum);
    QApplication::setActiveWindow(&g);
    g.setFocus();
    const QImage img = Picture(g);
    SaveShot(img, QCoreApplication::applicationDirPath() + (rowSelect ? "/grid_empty_footer_rows.png" : "/grid_empty_footer_cells.png"));
    const int firstRow = g.DataRowOffset();
    for (int col = 1; col < g.ColCount(); ++col) {
      const QRect cell = InWidget(g, col, firstRow);
      EXPECT_EQ(PixelsOf(img, cell, clHighlight), 0) << col;
      EXPECT_EQ(PixelsOf(img, cell, clBtnShadow), 0) << col;
      EXPECT_EQ(PixelsOf(img, cell, g.Columns()->Items(col - 1)->Color()), cell.width() * cell.height()) << col;
      // Nor a focus rectangle round it.
      EXPECT_EQ(PixelsOf(img, InWidget(g, col, firstRow).adjusted(-1, -1, 2, 2), clWindowText), 0) << col;
    }
  }
}

// Marked rows' indicators are dark grey: with a white arrow on the current record, plain on the
// others; an unmarked row keeps the fixed colour.
TEST(GridItems, AMarkedRowsIndicatorIsDarkGreyWithWhite) {
  std::unique_ptr<GridDbFixture> db = NumberedRecords(6);
  ShownGrid g(300, 220);
  g.SetOptions(g.Options() | dgMultiSelect | dgRowSelect);
  g.SetDataSource(&db->source);
  db->query.Open();
  for (int recNo : {2, 4}) {
    db->query.SetRecNo(recNo);
    g.MarkedRows()->SetCurrentRowMarked(true);
  }
  db->query.SetRecNo(4);   // the current record is marked
  const QImage img = Picture(g);
  SaveShot(img, QCoreApplication::applicationDirPath() + "/grid_marked_indicators.png");
  const TColor dark = RGBColor(64, 64, 64);
  auto indicator = [&](int screenRow) { return InWidget(g, 0, g.DataRowOffset() + screenRow); };
  const QRect marked = indicator(1), current = indicator(3), plain = indicator(0);
  const int area = marked.width() * marked.height();
  EXPECT_EQ(PixelsOf(img, marked, dark), area);
  EXPECT_GT(PixelsOf(img, current, dark), area / 2);
  EXPECT_GT(PixelsOf(img, current, clWhite), 4);   // the arrow
  EXPECT_EQ(PixelsOf(img, current, clBlack), 0);
  EXPECT_EQ(PixelsOf(img, plain, dark), 0);
  EXPECT_GT(PixelsOf(img, plain, g.FixedColor()), area / 2);
}

// A window's font reaches its grids, titles and footers included, while ParentFont holds; a grid
// given a font of its own keeps it.
TEST(GridItems, TheWindowsFontReachesItsGrids) {
  std::unique_ptr<GridDbFixture> db = NumberedRecords(3);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* follows = new TDBGridEh;
  auto* own = new TDBGridEh;
  layout->addWidget(follows);
  layout->addWidget(own);
  for (TDBGridEh* g : {follows, own}) g->SetDataSource(&db->source);
  db->query.Open();
  TFontEh mine = own->GridFont();
  mine.Font.setPixelSize(10);
  own->SetGridFont(mine);
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(follows->ParentFont());
  EXPECT_FALSE(own->ParentFont());
  const int rowBefore = follows->DefaultRowHeight();
  QFont big = window.font();
  big.setPixelSize(24);
  window.setFont(big);
  QApplication::processEvents();
  EXPECT_EQ(follows->GridFont().Font.pixelSize(), 24);
  EXPECT_EQ(follows->TitleFont().Font.pixelSize(), 24);
  EXPECT_EQ(follows->FooterFont().Font.pixelSize(), 24);
  EXPECT_EQ(follows->Columns()->Items(0)->Font().Font.pixelSize(), 24);
  EXPECT_GT(follows->DefaultRowHeight(), rowBefore);
  EXPECT_EQ(own->GridFont().Font.pixelSize(), 10);
  // A title font of its own switches the following off.
  TFontEh title = follows->TitleFont();
  title.Font.setBold(true);
  follows->SetTitleFont(title);
  EXPECT_FALSE(follows->ParentFont());
  big.setPixelSize(30);
  window.setFont(big);
  QApplication::processEvents();
  EXPECT_EQ(follows->GridFont().Font.pixelSize(), 24);
  follows->SetParentFont(true);
  EXPECT_EQ(follows->GridFont().Font.pixelSize(), 30);
}

namespace {

// A style that paints selected cells in one colour, and a grid that counts its layouts.
struct GreenStyle : TDBGridEhStyle {
  bool GetHighlightColors(TCustomDBGridEh*, int, TFontEh& font, TColor& background, TGridDrawState& state, int,
                          int, int) override {
    if (!(state & gdSelected)) return false;
    background = RGBColor(0, 160, 0);
    font.Color = clWhite;
    return true;
  }
};
struct CountingGrid : ShownGrid {
  CountingGrid() : ShownGrid(300, 200) {}
  int layouts = 0;
  void RequestLayout() override {
    ++layouts;
    ShownGrid::RequestLayout();
  }
};

}  // namespace

// A grid follows the style it is attached to: the style answers its highlight colours, a change
// of the style reaches every grid that follows it and no other, and a style that goes away leaves
// its grids with the default style.
TEST(GridItems, GridsFollowTheirStyleAndHearItsChanges) {
  std::unique_ptr<GridDbFixture> db = NumberedRecords(3);
  CountingGrid a, b;
  for (CountingGrid* g : {&a, &b}) {
    g->SetOptions(g->Options() | dgAlwaysShowSelection);
    g->SetDataSource(&db->source);
  }
  db->query.Open();
  EXPECT_EQ(a.StyleObject(), DefaultGridStyle());
  auto style = std::make_unique<GreenStyle>();
  a.AttachStyle(style.get());
  EXPECT_EQ(a.StyleObject(), style.get());
  EXPECT_TRUE(style->IsGridRegistered(&a));
  EXPECT_FALSE(DefaultGridStyle()->IsGridRegistered(&a));
  const QImage img = Picture(a);
  const QRect current = InWidget(a, a.Col(), a.Row());
  EXPECT_GT(PixelsOf(img, current, RGBColor(0, 160, 0)), current.width() * current.height() / 2);
  EXPECT_EQ(PixelsOf(Picture(b), InWidget(b, b.Col(), b.Row()), RGBColor(0, 160, 0)), 0);

  struct Change {
    const char* what;
    std::function<void(TDBGridEhStyle&)> apply;
  };
  const QList<Change> changes = {
      {"focus rectangle", [](TDBGridEhStyle& s) { s.SetShowFocusRect(!s.ShowFocusRect()); }},
      {"lighter selection", [](TDBGridEhStyle& s) { s.SetLightenSelection(!s.LightenSelection()); }},
      {"filter on close-up", [](TDBGridEhStyle& s) { s.SetApplyFilterOnCloseUp(!s.ApplyFilterOnCloseUp()); }},
      {"screen colours", [](TDBGridEhStyle& s) { s.SetScreenColorCount(256); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const int aBefore = a.layouts, bBefore = b.layouts;
    c.apply(*style);
    EXPECT_GT(a.layouts, aBefore);
    EXPECT_EQ(b.layouts, bBefore);
  }
  style.reset();
  EXPECT_EQ(a.StyleObject(), DefaultGridStyle());
  EXPECT_TRUE(DefaultGridStyle()->IsGridRegistered(&a));
  Picture(a);   // paints with the default style, nothing left of the one gone
  a.AttachStyle(nullptr);
  EXPECT_EQ(a.StyleObject(), DefaultGridStyle());
}

// A cut text's tool tip shows as soon as the mouse comes over the cell, in the cell's place; a
// text that fits shows none.
TEST(GridItems, AToolTipOfACutTextShowsAtOnce) {
  std::unique_ptr<GridDbFixture> db =
      NumberedRecords(2, {QString::fromUtf8("欧阳明月的物业管理费与停车费合计"), QString::fromUtf8("短")});
  ShownGrid g(400, 200);
  g.SetDataSource(&db->source);
  db->query.Open();
  TColumnEh* name = g.Columns()->Items(1);
  name->SetToolTips(true);
  name->SetWidth(60);
  QToolTip::hideText();
  ASSERT_TRUE(HandleEventsUntil([] { return !QToolTip::isVisible(); }, 3000));
  const QPoint cut = g.CellRect(g.ColumnToGridIndex(1), g.DataRowOffset()).center();
  SendMouse(g.viewport(), QEvent::MouseMove, cut, Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("欧阳明月的物业管理费与停车费合计"));
  QToolTip::hideText();
  ASSERT_TRUE(HandleEventsUntil([] { return !QToolTip::isVisible(); }, 3000));
  const QPoint fits = g.CellRect(g.ColumnToGridIndex(1), g.DataRowOffset() + 1).center();
  SendMouse(g.viewport(), QEvent::MouseMove, fits, Qt::NoButton, Qt::NoButton);
  EXPECT_FALSE(QToolTip::isVisible());
}

// Full-width digits, "。" and the full-width signs and point from a Chinese input method are
// taken by number editors as the ASCII characters: the number edit, a data edit over a number
// field and a grid cell of a number column.
TEST(GridItems, FullWidthDigitsFromAnInputMethodAreTakenAsDigits) {
  auto commit = [](QWidget* w, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
  };
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"１２３。５", "123.5"}, {"－４２．２５", "-42.25"}, {"７ａ", "7"}, {"１２３", "123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TDBNumberEditEh number;
    number.SetDecimalPlaces(2);
    number.DoEnter();
    commit(&number, QString::fromUtf8(c.typed));
    EXPECT_EQ(number.EditText(), QString::fromUtf8(c.shown));
  }
  GridDbFixture db(QStringLiteral("amount FLOAT"));
  db.Exec("INSERT INTO t (amount) VALUES (1)");
  db.query.Open();
  {
    TDBEditEh edit;
    edit.SetDataSource(&db.source);
    edit.SetDataField("amount");
    edit.show();
    edit.setFocus();
    edit.selectAll();
    commit(&edit, QString::fromUtf8("８８。５"));
    EXPECT_EQ(edit.Text(), "88.5");
    db.query.Post();
    EXPECT_DOUBLE_EQ(db.query.FieldByName("amount")->AsFloat(), 88.5);
  }
  ShownGrid g(300, 150);
  g.SetDataSource(&db.source);
  g.SetOptions(g.Options() | dgEditing);
  g.SelectColumnIndex(1);
  g.ShowEditor();
  auto* ed = qobject_cast<TDBGridInplaceEdit*>(g.InplaceEditor());
  ASSERT_TRUE(ed && ed->isVisible());
  ed->selectAll();
  commit(ed, QString::fromUtf8("６６。２５"));
  EXPECT_EQ(ed->text(), "66.25");
  g.HideEditor();
  db.query.Post();
  EXPECT_DOUBLE_EQ(db.query.FieldByName("amount")->AsFloat(), 66.25);
}

// Full-width digits and separators from a Chinese input method are taken by every date editor
// as the ASCII text is: the date-time edit (bound to a date field and on its own), a grid cell
// of a date column and the date picker of the windows.
TEST(GridItems, FullWidthDatesFromAnInputMethodAreTakenAsDates) {
  auto commit = [](QWidget* w, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
  };
  const QString wide = QString::fromUtf8("２０２５－０５－０６");
  const QString narrow = QStringLiteral("2025-05-06");
  const QDate may6(2025, 5, 6);
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  // What each editor shows for `text` committed into a fresh editor, and the value it takes.
  auto typedInto = [&](bool bound, const QString& text) {
    TDBDateTimeEditEh edit;
    if (bound) {
      edit.SetDataSource(&db.source);
      edit.SetDataField("d");
    }
    edit.show();
    edit.setFocus();
    edit.DoEnter();
    edit.selectAll();
    commit(&edit, text);
    const QString shown = edit.EditText();
    if (bound) db.query.Post();
    return std::make_pair(shown, edit.Value());
  };
  for (bool bound : {false, true}) {
    SCOPED_TRACE(bound ? "bound" : "on its own");
    const auto asAscii = typedInto(bound, narrow);
    const auto asWide = typedInto(bound, wide);
    EXPECT_TRUE(asAscii.first.startsWith("2025")) << asAscii.first.toStdString();
    EXPECT_EQ(asWide.first, asAscii.first);
    EXPECT_EQ(asWide.second, asAscii.second);
    EXPECT_EQ(asWide.second.type(), Variant::DateTime);
  }
  EXPECT_EQ(ToQDateTime(db.query.FieldByName("d")->AsDateTime()).date(), may6);

  db.query.Edit();
  db.query.FieldByName("d")->SetValue(Variant::null());
  db.query.Post();
  {
    ShownGrid g(300, 150);
    g.SetDataSource(&db.source);
    g.SetOptions(g.Options() | dgEditing);
    g.SelectColumnIndex(1);
    g.ShowEditor();
    auto* ed = qobject_cast<TDBGridInplaceEdit*>(g.InplaceEditor());
    ASSERT_TRUE(ed && ed->isVisible());
    ed->selectAll();
    commit(ed, wide);
    EXPECT_EQ(ed->text(), narrow);
    g.HideEditor();
    ASSERT_NO_THROW(db.query.Post());
    EXPECT_EQ(ToQDateTime(db.query.FieldByName("d")->AsDateTime()).date(), may6);
  }

  TDateEdit picker(QDate(2001, 1, 1));
  picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  picker.show();
  auto* line = picker.findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  line->selectAll();
  commit(line, wide);
  EXPECT_EQ(picker.date(), may6);
}

// Full-width characters that reach a date editor as typed keys (an input method that sends its
// committed characters as key presses) are taken as the ASCII ones: the date picker of the
// windows in a day format and in a month format (each typed as ASCII too, which it takes).
TEST(GridItems, FullWidthKeysTypedIntoDatePickersAreTakenAsDates) {
  struct Case {
    const char* format;
    const char* ascii;
    const char* wide;
    QDate wanted;
  };
  // Digits only: the picker steps from section to section by itself as each is filled.
  const Case cases[] = {
      {"yyyy-MM-dd", "20250506", "２０２５０５０６", QDate(2025, 5, 6)},
      {"yyyy年MM月", "202505", "２０２５０５", QDate(2025, 5, 1)},
      {"yyyy年MM月dd日", "20251231", "２０２５１２３１", QDate(2025, 12, 31)},
  };
  for (const Case& c : cases)
    for (const char* typed : {c.ascii, c.wide}) {
      SCOPED_TRACE(typed);
      TDateEdit picker(QDate(2001, 1, 1));
      picker.setDisplayFormat(QString::fromUtf8(c.format));
      picker.show();
      picker.setFocus();
      picker.setSelectedSection(QDateTimeEdit::YearSection);
      testkeys::typeCharacters(&picker, QString::fromUtf8(typed));
      EXPECT_EQ(picker.date().year(), c.wanted.year()) << picker.text().toStdString();
      EXPECT_EQ(picker.date().month(), c.wanted.month()) << picker.text().toStdString();
      EXPECT_EQ(picker.date().day(), c.wanted.day()) << picker.text().toStdString();
    }
}

// A date typed with its separators (and its time) into the date picker of the windows is that
// date: a separator typed right after a section the picker filled and left by itself does not
// skip the next section (2025-05-06 was read as 2025-01-05), and the time neither becomes a
// year nor changes the day.
TEST(GridItems, ADateTypedWithSeparatorsIntoTheDatePickerIsThatDate) {
  const struct {
    const char* format;
    const char* typed;
    QDate wanted;
  } cases[] = {
      {"yyyy-MM-dd", "2025-05-06", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", "2025-5-6", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", "2025-05-06 08:30", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", "2025-5-6 8:30:00", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", "20250506 08:30", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", "２０２５－０５－０６", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", "2025/05/06", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", "2025.5.6", QDate(2025, 5, 6)},
      {"yyyy年MM月", "2025年05", QDate(2025, 5, 1)},
      {"yyyy年MM月", "2025-05", QDate(2025, 5, 1)},
      {"yyyy年MM月", "2025-5-6 8:30", QDate(2025, 5, 1)},
      {"yyyy年MM月dd日", "2025年12月31", QDate(2025, 12, 31)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TDateEdit picker(QDate(2001, 1, 1));
    picker.setDisplayFormat(QString::fromUtf8(c.format));
    picker.show();
    picker.setFocus();
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    testkeys::typeCharacters(&picker, QString::fromUtf8(c.typed));
    EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), c.wanted.toString(Qt::ISODate).toStdString())
        << picker.text().toStdString();
  }
}

// The date picker takes a date written the other ways a clerk writes one: the time after a day
// of one digit never becomes the day's second digit ("2025-5-1 8:30" was 2025-05-18), a slash,
// dot, 年, 月 or 日 after a month or day of one digit ends that element ("2025/1/16" was
// 2025-11-06), and a year of two digits is a year of this century, never the year the picker
// held before.
TEST(GridItems, ADateTypedAnyWayIntoTheDatePickerIsThatDate) {
  const struct {
    const char* format;
    const char* typed;
    QDate wanted;
  } cases[] = {
      {"yyyy-MM-dd", "2025-5-1 8:30", QDate(2025, 5, 1)},
      {"yyyy-MM-dd", "2025-1-1 8:30", QDate(2025, 1, 1)},
      {"yyyy-MM-dd", "2025-12-1 18:30", QDate(2025, 12, 1)},
      {"yyyy-MM-dd", "2025-1-1T08:30", QDate(2025, 1, 1)},
      {"yyyy-MM-dd", "2025/1/16", QDate(2025, 1, 16)},
      {"yyyy-MM-dd", "2025.1.6", QDate(2025, 1, 6)},
      {"yyyy-MM-dd", "2025年1月2日", QDate(2025, 1, 2)},
      {"yyyy-MM-dd", "2025-1-2日", QDate(2025, 1, 2)},
      {"yyyy-MM-dd", "２０２５／１／１６", QDate(2025, 1, 16)},
      {"yyyy-MM-dd", "25-5-6", QDate(2025, 5, 6)},
      {"yyyy年MM月", "2025/1", QDate(2025, 1, 1)},
      {"yyyy年MM月", "2049-1-31", QDate(2049, 1, 1)},
      {"yyyy年MM月", "2049.12", QDate(2049, 12, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TDateEdit picker(QDate(2001, 1, 1));
    picker.setDisplayFormat(QString::fromUtf8(c.format));
    picker.show();
    picker.setFocus();
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    testkeys::typeCharacters(&picker, QString::fromUtf8(c.typed));
    // Leaving the picker takes what was typed.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&picker, &out);
    EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), c.wanted.toString(Qt::ISODate).toStdString())
        << picker.text().toStdString();
  }
}

// Delete and Backspace are no characters of a date: on a selected section of the picker both
// erase it, as they do before a date is typed complete and after.
TEST(GridItems, DeleteAndBackspaceEraseTheSelectedSectionOfTheDatePicker) {
  const struct {
    const char* typed;  // typed first, from the year
    QDateTimeEdit::Section erased;
  } cases[] = {
      {"", QDateTimeEdit::DaySection},
      {"", QDateTimeEdit::MonthSection},
      {"2025-5-16 ", QDateTimeEdit::DaySection},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QString erased[2];
    for (int k = 0; k < 2; ++k) {
      TDateEdit picker(QDate(2001, 1, 1));
      picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
      picker.show();
      picker.setFocus();
      picker.setSelectedSection(QDateTimeEdit::YearSection);
      for (QChar ch : QString::fromLatin1(c.typed)) {
        QKeyEvent press(QEvent::KeyPress, ch.unicode() < 128 ? int(ch.toUpper().unicode()) : 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&picker, &press);
      }
      picker.setSelectedSection(c.erased);
      const int key = k == 0 ? int(Qt::Key_Delete) : int(Qt::Key_Backspace);
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(k == 0 ? 0x7F : 0x08)));
      QApplication::sendEvent(&picker, &press);
      erased[k] = picker.text();
    }
    EXPECT_EQ(erased[0].toStdString(), erased[1].toStdString());
    EXPECT_NE(erased[0].toStdString(), std::string("2001-01-01"));
  }
}

// A click (or double-click) on a section of the date picker and digits typed after it: the
// section under the mouse takes them. The caret a click leaves inside a full section
// ("2|026年12月") took no digit, so a typed year or month was dropped and the box stayed as it was.
TEST(GridItems, DigitsTypedAfterAClickOnAPickerSectionReplaceIt) {
  const struct {
    const char* format;
    int clickAt;  // character the mouse is on
    bool doubleClick;
    const char* typed;
    QDate wanted;
  } cases[] = {
      {"yyyy年MM月", 1, false, "2021", QDate(2021, 12, 13)}, {"yyyy年MM月", 2, true, "2021", QDate(2021, 12, 13)},
      {"yyyy年MM月", 6, false, "03", QDate(2026, 3, 13)},    {"yyyy年MM月", 5, true, "7", QDate(2026, 7, 13)},
      {"yyyy-MM-dd", 9, false, "05", QDate(2026, 12, 5)},    {"yyyy-MM-dd", 3, false, "2019", QDate(2019, 12, 13)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " at " + std::to_string(c.clickAt) + " " + c.typed);
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* picker = new TDateEdit(QDate(2026, 12, 13), &window);
    picker->setDisplayFormat(QString::fromUtf8(c.format));
    picker->setCalendarPopup(true);
    picker->setGeometry(0, 40, 200, 28);
    window.resize(240, 80);
    window.show();
    other->setFocus();  // the picker gets its focus from the click, as on the desktop
    auto* line = picker->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    testkeys::clickCharacter(line, c.clickAt, c.doubleClick);
    QCoreApplication::processEvents();
    for (QChar ch : QString::fromUtf8(c.typed)) {
      QKeyEvent press(QEvent::KeyPress, int(ch.unicode()), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(picker, &press);
      QKeyEvent release(QEvent::KeyRelease, int(ch.unicode()), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(picker, &release);
    }
    picker->clearFocus();  // leaving the box completes what was typed
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->date().toString(Qt::ISODate).toStdString(), c.wanted.toString(Qt::ISODate).toStdString())
        << picker->text().toStdString();
  }
}
