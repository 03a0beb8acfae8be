// The designer's floating and docked panels as the stored settings say: the inspector, the field
// list and the alignment palette at open, their state kept for the next window; the font-size
// box with nothing chosen.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QTableWidget>

#include "designer/FR_Flds.h"
#include "report/FR_Combo.h"
#include "platform/canvas.h"
#include "platform/syscolors.h"
#include "tests/designer/window_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/shots.h"

namespace {

class DesignerPanelsTest : public designtest::DesignerWindowFixture {
 protected:
  static QString formKey(const char* cls) { return SettingsKey + QStringLiteral("\\Form\\") + QLatin1String(cls); }
  static QString barKey(const char* bar) { return SettingsKey + QStringLiteral("\\ToolBar\\") + QLatin1String(bar); }
  bool inspectorShown() const { return form->Inspector && form->Inspector->isVisible(); }
  bool fieldListShown() const { return form->FieldList && form->FieldList->isVisible(); }
  // An item of the tool bars menu, as the operator picks it from the opened menu.
  void pick(const char* item) {
    emit form->N37->aboutToShow();
    form->action(item)->trigger();
  }
};

// Nothing stored shows all three; stored "0" hides each one alone; a built page never gets the
// field list.
TEST_F(DesignerPanelsTest, TheStoredVisibilityDecidesWhatShowsAtOpen) {
  struct Case {
    const char* name;
    int inspector, fieldList, palette;   // stored value, -1 for none
    bool full;
    bool inspectorShown, fieldListShown, paletteShown;
  } cases[] = {
      {"nothing stored", -1, -1, -1, true, true, true, true},
      {"inspector hidden", 0, -1, -1, true, false, true, true},
      {"field list hidden", -1, 0, -1, true, true, false, true},
      {"palette hidden", 1, 1, 0, true, true, true, false},
      {"built page", 1, 1, 1, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.reset();
    SetUserSettingsFile(work.file(QStringLiteral("%1.ini").arg(QLatin1String(c.name).left(5))));
    if (c.inspector >= 0) WriteSettingBool(formKey("TfrInspForm"), "isVisible", c.inspector);
    if (c.fieldList >= 0) WriteSettingBool(formKey("TfrInsFieldsForm"), "isVisible", c.fieldList);
    if (c.palette >= 0) WriteSettingBool(barKey("Panel5"), "isVisible", c.palette);
    open(c.full);
    EXPECT_EQ(inspectorShown(), c.inspectorShown);
    EXPECT_EQ(fieldListShown(), c.fieldListShown);
    EXPECT_EQ(form->Panel5->IsShown(), c.paletteShown);
    if (c.paletteShown) EXPECT_GT(form->frDock4->width(), 0);
    // The tool bars menu agrees.
    emit form->N37->aboutToShow();
    EXPECT_EQ(form->action("Pan5")->isChecked(), c.inspectorShown);
    EXPECT_EQ(form->action("Pan8")->isChecked(), c.fieldListShown);
    EXPECT_EQ(form->action("Pan6")->isChecked(), c.paletteShown);
  }
}

// What the operator hid or showed, and where the inspector's divider was, comes back in the
// next window, whether the window was closed by its command or just went away.
TEST_F(DesignerPanelsTest, TheNextWindowShowsThePanelsAsTheLastWasLeft) {
  ScriptedUi ui;
  open();
  ASSERT_TRUE(inspectorShown());
  ASSERT_TRUE(fieldListShown());
  pick("Pan5");   // inspector off
  pick("Pan6");   // palette off
  form->Inspector->SplitX = 90;
  form->action("N10")->trigger();    // nothing changed: closes without asking
  EXPECT_FALSE(form->isVisible());
  form.reset();
  EXPECT_FALSE(ReadSettingBool(formKey("TfrInspForm"), "isVisible", true));
  EXPECT_TRUE(ReadSettingBool(formKey("TfrInsFieldsForm"), "isVisible", false));

  open();
  EXPECT_FALSE(inspectorShown());
  EXPECT_TRUE(fieldListShown());
  EXPECT_FALSE(form->Panel5->IsShown());
  EXPECT_EQ(form->Inspector->SplitX, 90);
  pick("Pan5");   // inspector on again
  pick("Pan8");   // field list off
  form.reset();                      // gone without the close command

  open();
  EXPECT_TRUE(inspectorShown());
  EXPECT_FALSE(fieldListShown());
  EXPECT_FALSE(form->Panel5->IsShown());
}

// The font name and size boxes are empty until a text object is chosen, and again when none
// is (a name shown grey with nothing chosen reads as the font of something).
TEST_F(DesignerPanelsTest, TheFontBoxesAreEmptyWithNothingSelected) {
  open();
  EXPECT_EQ(form->C2->currentText(), QString());
  EXPECT_EQ(form->C3->currentText(), QString());
  EXPECT_EQ(form->C3->lineEdit()->text(), QString());
  auto* memo = static_cast<TfrMemoView*>(obj("Memo1"));
  memo->Font.setSize(14);
  clickObject(obj("Memo1"));
  ASSERT_EQ(form->Model().SelectionCount(), 1);
  EXPECT_EQ(form->C2->currentText(), memo->Font.name());
  EXPECT_EQ(form->C3->currentText(), "14");
  QTest::keyClick(form->DesignSurface, Qt::Key_Escape);
  ASSERT_EQ(form->Model().SelectionCount(), 0);
  EXPECT_EQ(form->C2->currentText(), QString());
  EXPECT_EQ(form->C3->currentText(), QString());
}

// The panels shown at open only float beside the designer: the designer is the active window
// and the keyboard is on the page, so an arrow key moves the chosen object; in the full designer
// and on a built page.
TEST_F(DesignerPanelsTest, TheKeyboardStaysOnThePageWhenThePanelsShowAtOpen) {
  WriteSettingBool(formKey("TfrInspForm"), "isVisible", true);
  WriteSettingBool(formKey("TfrInsFieldsForm"), "isVisible", true);
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full designer" : "built page");
    form.reset();
    open(full);
    ASSERT_TRUE(inspectorShown());
    ASSERT_EQ(fieldListShown(), full);
    EXPECT_EQ(QApplication::activeWindow(), form.get());
    ASSERT_EQ(QApplication::focusWidget(), form->DesignSurface);
    form->SelectByName("Memo1");
    const int left = obj("Memo1")->Left;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(obj("Memo1")->Left, left + 1);
  }
}

}  // namespace

namespace {

// Band titles: every band's tab lies in the titles' gutter beside the page and shows its whole
// kind name, also for a band at the very top of the page and for a band whose top an object of
// the band above reaches over.
TEST_F(DesignerPanelsTest, BandTitleTabsLieBesideThePageAndShowTheWholeName) {
  WriteSettingBool(TfrDesignerSettings::Key(), "GridShow", false);
  TfrPage* p = report->Pages[0].get();
  p->Objects.clear();
  struct Band {
    int kind, top, height;
  } bands[] = {{0, 0, 40}, {5, 100, 80}, {1, 200, 40}};
  for (const Band& b : bands) {
    auto* v = static_cast<TfrBandView*>(p->Add(CreateViewByType(gtBand)));
    v->Name = QStringLiteral("Band%1").arg(b.kind);
    v->SetBandKind(b.kind);
    v->SetBounds(0, b.top, 700, b.height);
  }
  // A filled text object of the master data band reaching down into the summary's tab.
  TfrView* reaching = addText(p, "Reaching", 4, 150);
  reaching->SetBounds(4, 150, 400, 40);
  reaching->FillColor = clWhite;
  open();
  TfrBandTitles* gutter = form->DesignSurface->Titles();
  const QImage withObject = gutter->grab().toImage();
  form->SelectByName("Reaching");
  form->action("N27")->trigger();
  const QImage bandsOnly = gutter->grab().toImage();
  const QRect object(gutter->FromPage(QPoint(4, 150)), QSize(400, 40));
  const QRect outlined = object.adjusted(0, 0, 1, 1);  // with its outline's right and bottom lines
  const auto tabs = gutter->Tabs();
  ASSERT_EQ(tabs.size(), 3u);
  for (const auto& [b, tab] : tabs) {
    SCOPED_TRACE(b->Name.toStdString());
    EXPECT_TRUE(withObject.rect().contains(tab)) << tab.x() << "," << tab.y();
    // Beside the page, at its band's top.
    EXPECT_LE(tab.right(), gutter->FromPage(QPoint(0, 0)).x());
    EXPECT_EQ(tab.top(), gutter->FromPage(QPoint(0, b->Top)).y());
    // The name's ink: dark pixels left of the tab's edge lines.
    int dark = 0;
    for (int y = tab.top(); y < tab.top() + tab.height(); ++y)
      for (int x = tab.left(); x < tab.left() + tab.width() - 3; ++x)
        if (bandsOnly.rect().contains(x, y) && qGray(bandsOnly.pixel(x, y)) < 100) ++dark;
    EXPECT_GT(dark, 20);
    // With the object there the tab is the same where the object does not lie; where it does,
    // the object shows over the tab, its white fill inside its edges.
    int changed = 0, hidden = 0;
    for (int y = tab.top(); y < tab.top() + tab.height(); ++y)
      for (int x = tab.left(); x < tab.left() + tab.width(); ++x) {
        if (object.adjusted(1, 1, -1, -1).contains(x, y)) {
          if (withObject.pixel(x, y) != qRgb(255, 255, 255)) ++hidden;
        } else if (!outlined.contains(x, y) && withObject.pixel(x, y) != bandsOnly.pixel(x, y)) {
          ++changed;
        }
      }
    EXPECT_EQ(changed, 0) << "the object changed the tab where it does not lie";
    EXPECT_EQ(hidden, 0) << "the tab hides the object";
  }
}

// Objects at the page's left edge, where the bands' title tabs are: one at the top of a band at
// the page's top (whose tab lies inside the band), one reaching into the tab above a band, and
// one added to the page before its band. Each shows whole, its fill over its whole inside:
// no band's name or pattern is drawn over it; and a click on it chooses it, not the band.
TEST_F(DesignerPanelsTest, BandTitlesHideNoObject) {
  WriteSettingBool(TfrDesignerSettings::Key(), "GridShow", false);
  TfrPage* p = report->Pages[0].get();
  p->Objects.clear();
  auto addBand = [&](int kind, int top) {
    auto* v = static_cast<TfrBandView*>(p->Add(CreateViewByType(gtBand)));
    v->Name = QStringLiteral("Band%1").arg(kind);
    v->SetBandKind(kind);
    v->SetBounds(0, top, 700, 60);
  };
  auto addObject = [&](const char* name, int top) {
    TfrView* v = addText(p, name, 0, top);
    v->SetBounds(0, top, 120, 30);
    v->Memo.clear();
    v->FrameTyp = 0;
    v->FillColor = 0x00FF00;
    return v;
  };
  addBand(0, 0);
  addObject("AtTheTop", 0);
  addBand(5, 150);
  addObject("IntoTheTab", 134);
  addObject("BeforeItsBand", 262);
  addBand(1, 250);
  open();
  form->UnselectAll();
  const QImage page = form->DesignSurface->grab().toImage();
  for (const char* name : {"AtTheTop", "IntoTheTab", "BeforeItsBand"}) {
    SCOPED_TRACE(name);
    TfrView* v = obj(QString::fromLatin1(name));
    ASSERT_NE(v, nullptr);
    const QRect inside = QRect(v->Left, v->Top, v->Width, v->Height).adjusted(1, 1, -1, -1);
    ASSERT_TRUE(page.rect().contains(inside));
    int covered = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        if (page.pixel(x, y) != qRgb(0, 255, 0)) ++covered;
    EXPECT_EQ(covered, 0) << "pixels of the object covered";
  }
  // A click where an object shows over a band (its tab or its body) chooses the object.
  for (const char* name : {"AtTheTop", "IntoTheTab", "BeforeItsBand"}) {
    SCOPED_TRACE(name);
    TfrView* v = obj(QString::fromLatin1(name));
    form->UnselectAll();
    clickObject(v);
    EXPECT_EQ(form->Model().Selection(), QList<TfrView*>{v});
  }
}

}  // namespace

namespace {

class DesignerPanelsAtOnceTest : public designtest::DesignerWindowFixture {};

// A designer closed before its panels came up (closed in the same turn as it opened) keeps the
// stored panel settings as they were, and shows no panel afterwards.
TEST_F(DesignerPanelsAtOnceTest, ClosingBeforeThePanelsShowKeepsTheirStoredState) {
  const QString insp = SettingsKey + QStringLiteral("\\Form\\TfrInspForm");
  const QString list = SettingsKey + QStringLiteral("\\Form\\TfrInsFieldsForm");
  WriteSettingBool(insp, "isVisible", true);
  WriteSettingBool(list, "isVisible", true);
  form = std::make_unique<TfrDesignerForm>(report, true);
  form->show();
  form->action("N10")->trigger();   // nothing changed: closes without asking
  ASSERT_FALSE(form->isVisible());
  QCoreApplication::processEvents();
  EXPECT_TRUE(ReadSettingBool(insp, "isVisible", false));
  EXPECT_TRUE(ReadSettingBool(list, "isVisible", false));
  EXPECT_FALSE(form->Inspector && form->Inspector->isVisible());
  EXPECT_FALSE(form->FieldList && form->FieldList->isVisible());
}

}  // namespace

namespace {

// Whether the picture `shot` shows the band title `name` readable: its glyphs, as the designer
// writes a title (8-point Arial on the tab's face), found whole somewhere in it.
bool ShowsBandTitle(const QImage& shot, const QString& name) {
  const QColor face = ToQColor(ColorToRGB(clBtnFace));
  QImage written(200, 20, QImage::Format_RGB32);
  written.fill(face);
  {
    QPainter painter(&written);
    TCanvas canvas(&painter);
    TFont font;
    font.setName(QStringLiteral("Arial"));
    font.setSize(8);
    font.setColor(clBlack);
    canvas.setFont(font);
    canvas.brush() = TBrush{clBtnFace, bsSolid};
    canvas.TextOut(4, 1, name);
  }
  // The glyphs' box.
  QRect ink;
  for (int y = 0; y < written.height(); ++y)
    for (int x = 0; x < written.width(); ++x)
      if (written.pixel(x, y) != face.rgb()) ink |= QRect(x, y, 1, 1);
  if (ink.isEmpty()) return false;
  const QImage glyphs = written.copy(ink).convertToFormat(QImage::Format_RGB32);
  const QImage picture = shot.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y + glyphs.height() <= picture.height(); ++y)
    for (int x = 0; x + glyphs.width() <= picture.width(); ++x) {
      bool same = true;
      for (int gy = 0; same && gy < glyphs.height(); ++gy)
        for (int gx = 0; same && gx < glyphs.width(); ++gx) same = picture.pixel(x + gx, y + gy) == glyphs.pixel(gx, gy);
      if (same) return true;
    }
  return false;
}

}  // namespace

// Objects at the page's left margin, where each band starts: every band's title stays readable
// in the designer as the clerk sees it (the scroll box's picture), and every object shows whole
// beside it. Bands one under the other with objects at the margin reaching over the next band's
// top, a band at the page's very top, a cross band with an object over its top.
TEST_F(DesignerPanelsTest, EveryBandTitleStaysReadableBesideObjectsAtTheMargin) {
  WriteSettingBool(TfrDesignerSettings::Key(), "GridShow", false);
  struct Band {
    int kind, left, top, height;
  };
  struct Object {
    int left, top, width, height;  // left -1: at the page's left margin
  };
  const struct Case {
    const char* what;
    std::vector<Band> bands;
    std::vector<Object> objects;
  } cases[] = {
      {"objects at the margin reaching over the next band's top",
       {{0, 0, 40, 60}, {5, 0, 100, 60}, {8, 0, 160, 60}, {1, 0, 220, 60}},
       {{-1, 70, 200, 40}, {-1, 130, 200, 40}, {-1, 190, 200, 40}}},
      {"an object at the top of the band at the page's top", {{0, 0, 0, 60}, {5, 0, 80, 60}}, {{-1, 0, 200, 30}, {-1, 80, 200, 30}}},
      {"a cross band with an object over its top", {{5, 0, 60, 80}, {18, 300, 0, 0}}, {{250, 0, 150, 40}, {-1, 60, 200, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.reset();
    TfrPage* p = report->Pages[0].get();
    p->Objects.clear();
    for (const Band& b : c.bands) {
      auto* v = static_cast<TfrBandView*>(p->Add(CreateViewByType(gtBand)));
      v->Name = QStringLiteral("Band%1").arg(b.kind);
      v->SetBandKind(b.kind);
      v->SetBounds(b.left, b.top, b.kind >= 18 ? 120 : 700, b.height);
    }
    int n = 0;
    for (const Object& o : c.objects) {
      TfrView* v = addText(p, QStringLiteral("Object%1").arg(++n), 0, o.top);
      v->SetBounds(o.left < 0 ? p->LeftMargin : o.left, o.top, o.width, o.height);
      v->Memo.clear();
      v->FrameTyp = 0;
      v->FillColor = 0x00FF00;
    }
    open();
    form->UnselectAll();
    QCoreApplication::processEvents();
    auto* box = form->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    ASSERT_NE(box, nullptr);
    const QImage shot = box->viewport()->grab().toImage();
    for (const Band& b : c.bands) {
      const QString name = BandKindNames().value(b.kind);
      EXPECT_TRUE(ShowsBandTitle(shot, name)) << "the title \"" << name.toStdString() << "\" is not readable";
    }
    for (int k = 1; k <= n; ++k) {
      TfrView* v = obj(QStringLiteral("Object%1").arg(k));
      const QRect inside(form->DesignSurface->mapTo(box->viewport(), QPoint(v->Left + 1, v->Top + 1)),
                         QSize(v->Width - 2, v->Height - 2));
      ASSERT_TRUE(shot.rect().contains(inside)) << k;
      int covered = 0;
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
          if (shot.pixel(x, y) != qRgb(0, 255, 0)) ++covered;
      EXPECT_EQ(covered, 0) << "pixels of object " << k << " covered";
    }
    if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES"))
      SaveShot(shot, QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QString::fromUtf8(c.what).left(20) + ".png"));
  }
}

// A click on a band's title beside the page chooses the band, though an object of the page lies
// where the band starts; dragging the title moves the band down with its objects' band.
TEST_F(DesignerPanelsTest, APressOnABandTitleChoosesAndMovesTheBand) {
  WriteSettingBool(TfrDesignerSettings::Key(), "GridShow", false);
  WriteSettingBool(TfrDesignerSettings::Key(), "GridAlign", false);
  TfrPage* p = report->Pages[0].get();
  p->Objects.clear();
  auto* band = static_cast<TfrBandView*>(p->Add(CreateViewByType(gtBand)));
  band->Name = QStringLiteral("MasterData1");
  band->SetBandKind(5);
  band->SetBounds(0, 100, 700, 60);
  TfrView* over = addText(p, "OverTheStart", 0, 100);
  over->SetBounds(0, 100, 200, 40);
  open();
  form->UnselectAll();
  TfrBandTitles* gutter = form->DesignSurface->Titles();
  const auto tabs = gutter->Tabs();
  ASSERT_EQ(tabs.size(), 1u);
  const QPoint at = tabs[0].second.center();
  QTest::mouseClick(gutter, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(form->Model().Selection(), QList<TfrView*>{obj("MasterData1")});
  const int top = obj("MasterData1")->Top;
  QTest::mousePress(gutter, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseMove(gutter, at + QPoint(0, 10));
  QTest::mouseMove(gutter, at + QPoint(0, 24));
  QTest::mouseRelease(gutter, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 24));
  EXPECT_EQ(obj("MasterData1")->Top, top + 24);
  // Its title follows it.
  EXPECT_EQ(gutter->Tabs()[0].second.top(), gutter->FromPage(QPoint(0, top + 24)).y());
}

namespace {

// Many bands, lower than a title, down to the page's foot (cross bands, narrower than their title,
// up to its right edge), more of them than the page has room for titles: every band's title shows
// whole in the gutter (none past its end, none over another; the gutter runs on past the page and
// the designer's scrolled area holds it), each stands in the order of its band, and a press on
// each chooses its own band.
TEST_F(DesignerPanelsTest, ManyThinBandsAtThePageFootKeepEveryTitleWholeAndChoosable) {
  WriteSettingBool(TfrDesignerSettings::Key(), "GridShow", false);
  TfrPage* p = report->Pages[0].get();
  p->Objects.clear();
  const int pageHeight = p->PageHeightPixels();
  const int pageWidth = p->PageWidthPixels();
  const struct {
    const char* what;
    bool cross;         // cross bands (running down the page) at its right edge
    int count, height;  // bands from the page's foot (right edge) back, each `height` high (wide)
  } cases[] = {{"twelve bands of 8 pixels", false, 12, 8}, {"a band of 6 pixels at the very foot", false, 1, 6},
               {"thirty bands of 10 pixels", false, 30, 10}, {"three cross bands of 10 pixels", true, 3, 10},
               {"a cross band of 6 pixels at the very edge", true, 1, 6},
               {"more titles than the page is high", false, pageHeight / 18 + 20, 10},
               {"more cross titles than the page is wide", true, pageWidth / 100 + 4, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    p->Objects.clear();
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (int i = 0; i < c.count; ++i) {
      auto* v = static_cast<TfrBandView*>(p->Add(CreateViewByType(gtBand)));
      v->Name = QStringLiteral("Band%1").arg(i);
      v->SetBandKind(c.cross ? 18 + i % 3 : kinds[i % 18]);
      if (c.cross) v->SetBounds(pageWidth - (c.count - i) * c.height, 0, c.height, 300);
      else v->SetBounds(0, pageHeight - (c.count - i) * c.height, 700, c.height);
    }
    open();
    TfrBandTitles* gutter = form->DesignSurface->Titles();
    const auto tabs = gutter->Tabs();
    ASSERT_EQ(tabs.size(), size_t(c.count));
    int below = -1;
    const QRect held = gutter->parentWidget()->rect();
    for (const auto& [band, tab] : tabs) {
      SCOPED_TRACE(band->Name.toStdString());
      EXPECT_TRUE(gutter->rect().contains(tab)) << "tab at " << tab.y() << " of " << gutter->height();
      EXPECT_TRUE(held.contains(tab.translated(gutter->pos()))) << "tab at " << tab.y() << " of " << held.height();
      // Whole: as long as its title asks.
      EXPECT_EQ(c.cross ? tab.width() : tab.width() + 2, c.cross ? band->TitleTabWidth() : gutter->LeftWidth());
      if (c.cross) {
        EXPECT_GE(tab.left(), below) << "over the title before it";
        below = tab.left() + tab.width();
      } else {
        EXPECT_GE(tab.top(), below) << "over the title before it";
        below = tab.top() + tab.height();
      }
    }
    for (const auto& [band, tab] : tabs) {
      SCOPED_TRACE(band->Name.toStdString());
      form->UnselectAll();
      QTest::mouseClick(gutter, Qt::LeftButton, Qt::NoModifier, tab.center());
      EXPECT_EQ(form->Model().Selection(), QList<TfrView*>{band});
    }
    form->close();
    form.reset();
  }
}

}  // namespace
