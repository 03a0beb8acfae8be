/*
 * Tests of the edit-button descriptions and their collection, the button size helpers, button
 * painting with its shared face cache, the button control's mouse and auto-repeat handling,
 * drop-down placement, the size grip, the popup list and the MRU text list. The painting tests
 * call ResetFaceCache first, because the cache is shared state and FaceCacheCount would otherwise
 * count faces left by earlier tests. The control tests drive widgets with synthetic mouse events
 * sent straight to them. Time-dependent behaviour is tested either through an injected clock or
 * through HandleEventsUntil bounded by a TestDeadline.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "grid/ToolCtrlsEh.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/modal_watchdog.h"

namespace {

// Converts through ToQColor so that a palette colour compares directly with QImage::pixel values.
QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

// ---- button descriptions ----

TEST(EditButtons, WritersClampAndNotifyOnlyOnChange) {
  TEditButtonEh button;
  int notices = 0;
  button.ChangeHandler = [&](TEditButtonEh*) { ++notices; };
  struct Case { int written; int stored; };
  // The glyph count is clamped to 1..4: 0 and -3 store 1, 9 stores 4. Since the first two writes
  // leave the starting value of 1 in place, only the writes storing 4 and then 3 notify.
  for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{9, 4}, Case{3, 3}}) {
    button.SetNumGlyphs(c.written);
    EXPECT_EQ(button.NumGlyphs(), c.stored);
  }
  EXPECT_EQ(notices, 2);  // 1 -> 1 -> 1 no notice, -> 4, -> 3
  // Each of these writes repeats the value already held, so none of them notifies.
  button.SetNumGlyphs(3);
  button.SetStyle(ebsDropDownEh);
  button.SetWidth(0);
  button.SetVisible(false);
  EXPECT_EQ(notices, 2);
  button.SetShortCut(0x41);  // stored without notice
  button.SetStyle(ebsEllipsisEh);
  // An empty pixmap still notifies. Together with the style change just above, this brings the
  // count to 4.
  button.SetGlyph(QPixmap());  // a glyph always notifies
  EXPECT_EQ(notices, 4);

  EXPECT_EQ(TDropDownEditButtonEh().ShortCut(), 32808);
  EXPECT_FALSE(TDropDownEditButtonEh().Visible());
  EXPECT_TRUE(TVisibleEditButtonEh().Visible());
  TVisibleEditButtonEh copy;
  // Assign carries style, glyph count, shortcut and visibility across the two description types.
  copy.Assign(button);
  EXPECT_EQ(copy.Style(), ebsEllipsisEh);
  EXPECT_EQ(copy.NumGlyphs(), 3);
  EXPECT_EQ(copy.ShortCut(), 0x41);
  EXPECT_FALSE(copy.Visible());
}

TEST(EditButtons, CollectionReportsItemChanges) {
  TEditButtonsEh buttons(nullptr, nullptr);
  QVector<TEditButtonEh*> changed;
  buttons.ItemChangeHandler = [&](TEditButtonEh* item) { changed.append(item); };
  TEditButtonEh* a = buttons.Add();
  ASSERT_EQ(buttons.Count(), 1);
  EXPECT_TRUE(a->Visible());
  // Cleared so that only the width change below is counted, not anything reported while adding.
  changed.clear();
  a->SetWidth(20);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0], a);
  // Between BeginUpdate and EndUpdate, item changes are held back. EndUpdate then reports once
  // with nullptr instead of an item, so a handler must take null to mean any item may have
  // changed.
  buttons.BeginUpdate();
  a->SetWidth(21);
  a->SetHint(QStringLiteral("h"));
  EXPECT_EQ(changed.size(), 1);
  buttons.EndUpdate();
  EXPECT_EQ(changed.size(), 2);
  EXPECT_EQ(changed[1], nullptr);
}

// ---- sizes ----

TEST(ButtonSizes, FlatWidthHeightAndCheckPlacement) {
  EXPECT_EQ(ComputeFlatDefaultWidthFor(16), 11);
  EXPECT_EQ(ComputeFlatDefaultWidthFor(12), 9);
  EXPECT_EQ(ComputeFlatDefaultWidthFor(40), 17);  // capped at the scroll bar width
  EXPECT_EQ(ButtonHeightForWidth(17, false), 17);
  // With the second argument true, the height is 1.5 times the width, rounded half to even: 17
  // gives 25.5, which becomes 26, and 11 gives 16.5, which becomes 16.
  EXPECT_EQ(ButtonHeightForWidth(17, true), 26);  // 25.5 to even
  EXPECT_EQ(ButtonHeightForWidth(11, true), 16);  // 16.5 to even

  // The square's side is the smaller dimension, centred on the other axis. For 13x20 the offset is
  // (20-13)/2 = 3.
  EXPECT_EQ(CheckBoxSquare(QRect(0, 0, 13, 20)), QRect(0, 3, 13, 13));
  EXPECT_EQ(CheckBoxSquare(QRect(0, 0, 20, 13)), QRect(3, 0, 13, 13));
  const int g = CheckGlyphWidth();
  EXPECT_EQ(PlaceCheckBoxRect(QRect(0, 0, 100, 30), taRightJustify, tlCenter),
            QRect(100 - g, 15 - CheckGlyphHeight() / 2, g, CheckGlyphHeight()));
  EXPECT_EQ(PlaceCheckBoxRect(QRect(0, 0, 100, 30), taLeftJustify, tlTop).topLeft(), QPoint(0, 0));
  // A rectangle smaller than the glyph is returned unchanged rather than overflowed.
  EXPECT_EQ(PlaceCheckBoxRect(QRect(0, 0, 8, 8), taCenter, tlBottom), QRect(0, 0, 8, 8));
}

// ---- painting ----

QImage Paint(int w, int h, const std::function<void(QPainter*)>& fn) {
  // The black fill keeps unpainted pixels distinct from every colour the tests look for.
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  fn(&p);
  p.end();
  return img;
}

TEST(ButtonPainting, UpDownOddHeightHasSurroundStripe) {
  ResetFaceCache();
  const QImage img = Paint(17, 21, [](QPainter* p) {
    PaintEditButton(p, QRect(0, 0, 17, 21), clRed, dbkUpDownEh, 0, false, false, true, cbUnchecked);
  });
  // At odd height 21, row 10 lies between the two halves and shows the parent colour across its
  // full width, while the rows on either side do not.
  for (int x = 0; x < 17; ++x) EXPECT_EQ(img.pixel(x, 10), Rgb(clRed)) << x;
  EXPECT_NE(img.pixel(8, 9), Rgb(clRed));
  EXPECT_NE(img.pixel(8, 11), Rgb(clRed));
  EXPECT_EQ(FaceCacheCount(), 2);  // the two halves
}

TEST(ButtonPainting, IdleFlatButtonIsRingedWithParentColour) {
  ResetFaceCache();
  // A flat, idle drop-down button leaves a one-pixel ring of the parent colour on all four edges.
  const QImage img = Paint(15, 15, [](QPainter* p) {
    PaintEditButton(p, QRect(0, 0, 15, 15), clLime, dbkDropDownEh, 0, true, false, true, cbUnchecked);
  });
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(img.pixel(i, 0), Rgb(clLime));
    EXPECT_EQ(img.pixel(i, 14), Rgb(clLime));
    EXPECT_EQ(img.pixel(0, i), Rgb(clLime));
    EXPECT_EQ(img.pixel(14, i), Rgb(clLime));
  }
  EXPECT_NE(img.pixel(7, 7), Rgb(clLime));
}

TEST(ButtonPainting, FaceCacheSharesEqualKeysUntilReset) {
  ResetFaceCache();
  auto paint = [](bool pressed) {
    Paint(17, 17, [pressed](QPainter* p) {
      PaintEditButton(p, QRect(0, 0, 17, 17), clBtnFace, dbkEllipsisEh, pressed ? 1 : 0, false, false, true, cbUnchecked);
    });
  };
  paint(false);
  paint(false);
  EXPECT_EQ(FaceCacheCount(), 1);
  // The pressed state is part of the cache key, so painting pressed adds a second face.
  paint(true);
  EXPECT_EQ(FaceCacheCount(), 2);
  ResetFaceCache();
  EXPECT_EQ(FaceCacheCount(), 0);
  // Check boxes in differently shaped rectangles of the same square share a face.
  Paint(20, 20, [](QPainter* p) {
    PaintEditButton(p, QRect(0, 0, 13, 20), clWindow, dbkCheckBoxEh, 0, false, false, true, cbChecked);
    PaintEditButton(p, QRect(0, 0, 20, 13), clWindow, dbkCheckBoxEh, 0, false, false, true, cbChecked);
  });
  // Both rectangles reduce to the same 13x13 square, so they share a single face.
  EXPECT_EQ(FaceCacheCount(), 1);
}

TEST(ButtonPainting, CheckBoxStatesDiffer) {
  ResetFaceCache();
  auto box = [](TCheckBoxState s) {
    return Paint(13, 13, [s](QPainter* p) {
      PaintEditButton(p, QRect(0, 0, 13, 13), clWindow, dbkCheckBoxEh, 0, false, false, true, s);
    });
  };
  const QImage un = box(cbUnchecked), ch = box(cbChecked), gr = box(cbGrayed);
  EXPECT_NE(un, ch);
  EXPECT_NE(ch, gr);
  // The centre of an unchecked box shows only the window colour.
  EXPECT_EQ(un.pixel(6, 6), Rgb(clWindow));
}

TEST(ButtonPainting, EllipsisDotsFollowTheInnerWidth) {
  struct Case { int width; int textPixels; };
  // Inner width = width - 4 (the 3-D frame): 9 gives 2-pixel dots, 7 gives 1-pixel dots.
  for (const Case c : {Case{13, 12}, Case{11, 3}, Case{20, 12}}) {
    ResetFaceCache();
    const QImage img = Paint(c.width, 17, [&](QPainter* p) {
      PaintEditButton(p, QRect(0, 0, c.width, 17), clBtnFace, dbkEllipsisEh, 0, false, false, true, cbUnchecked);
    });
    int count = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == Rgb(clBtnText)) ++count;
    // Width 13 leaves an inner width of 9, which gives three 2x2 dots and 12 text pixels. Width 11
    // leaves 7, which gives three single-pixel dots and 3 pixels. Width 20 still gives 12, so the
    // dots stop growing at 2x2.
    EXPECT_EQ(count, c.textPixels) << c.width;
  }
}

TEST(DottedLines, PhaseAndCount) {
  struct Case { QPoint from; int length; bool horizontal; bool odd; QVector<QPoint> dots; };
  const Case cases[] = {
      {{0, 0}, 5, true, false, {{0, 0}, {2, 0}, {4, 0}}},
      {{0, 0}, 5, true, true, {{1, 0}, {3, 0}}},          // moved one on, length 4
      {{1, 0}, 4, false, true, {{1, 0}, {1, 2}}},
      {{0, 1}, 1, false, false, {}},                       // off phase, nothing left
  };
  // The kept points are those whose x+y parity matches `odd`, counted from the coordinates, not
  // from the start of the run. For example, from (1,0) with odd true, (1,0) and (1,2) are kept. A
  // one-pixel run at (0,1) with odd false keeps nothing.
  for (const Case& c : cases) EXPECT_EQ(DottedLinePoints(c.from, c.length, c.horizontal, c.odd), c.dots);
}

// ---- button control ----

void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton) {
  // The changing button is always the left one; `buttons` gives the buttons held, so a release
  // passes NoButton.
  QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(EditButtonControl, UpDownHalvesAndHandlerCalls) {
  struct Case { int y; int half; };
  // At height 21, y 9 lies in the top half (1) and y 12 in the bottom half (2). Both y 10 and y 11
  // fall in neither half, so no handler runs and no repeat timer is started.
  for (const Case c : {Case{9, 1}, Case{10, 0}, Case{11, 0}, Case{12, 2}}) {
    TEditButtonControlEh button;
    button.SetStyle(ebsUpDownEh);
    button.resize(17, 21);
    QVector<bool> tops;
    button.DownHandler = [&](QObject*, bool top, bool&, bool&) { tops.append(top); };
    Mouse(&button, QEvent::MouseButtonPress, QPoint(5, c.y));
    EXPECT_EQ(button.DownHalf(), c.half) << c.y;
    EXPECT_EQ(tops.size(), c.half > 0 ? 1 : 0);
    if (c.half > 0) {
      EXPECT_EQ(tops[0], c.half == 1);
      ASSERT_NE(button.RepeatTimer(), nullptr);
      EXPECT_TRUE(button.RepeatTimer()->isActive());
      EXPECT_EQ(button.RepeatTimer()->interval(), 400);
    }
    Mouse(&button, QEvent::MouseButtonRelease, QPoint(5, c.y), Qt::NoButton);
    // The timer may not exist when no half was pressed.
    if (button.RepeatTimer()) {
      EXPECT_FALSE(button.RepeatTimer()->isActive());
    }
  }
}

TEST(EditButtonControl, RepeatsAfter400ThenEvery100UntilHandlerStops) {
  TEditButtonControlEh button;
  button.SetStyle(ebsUpDownEh);
  button.resize(17, 20);
  int calls = 0;
  button.DownHandler = [&](QObject*, bool top, bool& autoRepeat, bool&) {
    EXPECT_FALSE(top);
    ++calls;
    if (calls == 3) autoRepeat = false;
  };
  Mouse(&button, QEvent::MouseButtonPress, QPoint(5, 15));
  // The first call comes at the press itself, without waiting for the timer.
  EXPECT_EQ(calls, 1);
  QElapsedTimer t;
  t.start();
  TestDeadline repeating(2000);
  HandleEventsUntil([&calls] { return calls >= 2; }, repeating);
  EXPECT_EQ(calls, 2);
  // The first repeat waits about 400 ms; the check allows 50 ms of timer slack.
  EXPECT_GE(t.elapsed(), 350);
  // After the first repeat, the interval drops to 100 ms.
  EXPECT_EQ(button.RepeatTimer()->interval(), 100);
  HandleEventsUntil([&calls] { return calls >= 3; }, repeating);
  EXPECT_EQ(calls, 3);
  // Setting autoRepeat to false inside the handler stops the timer after that call.
  EXPECT_FALSE(button.RepeatTimer()->isActive());
}

TEST(EditButtonControl, DraggingOffPressedHalfSuppressesClick) {
  TEditButtonControlEh button;
  button.SetStyle(ebsUpDownEh);
  button.resize(17, 20);
  int clicks = 0;
  button.OnClick = [&](TEditButtonControlEh*) { ++clicks; };
  Mouse(&button, QEvent::MouseButtonPress, QPoint(5, 2));
  // Dragging from the top half into the bottom half raises the button, and releasing outside the
  // pressed half gives no click.
  Mouse(&button, QEvent::MouseMove, QPoint(5, 18));
  EXPECT_EQ(button.State(), bsUp);
  Mouse(&button, QEvent::MouseButtonRelease, QPoint(5, 18), Qt::NoButton);
  EXPECT_EQ(clicks, 0);
  Mouse(&button, QEvent::MouseButtonPress, QPoint(5, 2));
  Mouse(&button, QEvent::MouseButtonRelease, QPoint(5, 2), Qt::NoButton);
  EXPECT_EQ(clicks, 1);
}

TEST(EditButtonControl, StaysDownKeepsThePress) {
  TEditButtonControlEh button;
  // Staying down ties together Down, a group index of 1, AllowAllUp false and the top half
  // pressed; clearing it restores all four.
  button.SetStaysDown(true);
  EXPECT_TRUE(button.Down());
  EXPECT_EQ(button.GroupIndex(), 1);
  EXPECT_FALSE(button.AllowAllUp());
  EXPECT_EQ(button.DownHalf(), 1);
  button.SetStaysDown(false);
  EXPECT_FALSE(button.Down());
  EXPECT_EQ(button.GroupIndex(), 0);
  EXPECT_TRUE(button.AllowAllUp());
  EXPECT_EQ(button.DownHalf(), 0);
}

// ---- placement ----

TEST(DropDownPlacement, BelowAboveAndWithinTheWorkArea) {
  const QRect area(0, 0, 800, 600);
  struct Case {
    const char* name;
    QRect master;
    QSize size;
    TDropDownAlign align;
    QPoint pos;
    QSize placedSize;
    TGripSideEh vertical, horizontal;
  };
  // In "cut above", the master spans 150..580, leaving 20 below and 150 above, so the list goes
  // above at y 0, cut to height 150. In "right aligned", x = 420 - 200 = 220. In "centred", x =
  // 300 + (100 - 200)/2 = 250. A list pushed back inside the area by an edge has its grip's
  // horizontal side flipped.
  const Case cases[] = {
      {"room below", {100, 100, 120, 20}, {150, 200}, daLeft, {100, 120}, {150, 200}, gsBottom, gsRight},
      // bottom edge 20 above the area's bottom, top 150 below the top: above, cut to 150
      {"cut above", {100, 150, 120, 430}, {150, 200}, daLeft, {100, 0}, {150, 150}, gsTop, gsRight},
      {"room only above", {100, 500, 120, 20}, {150, 200}, daLeft, {100, 300}, {150, 200}, gsTop, gsRight},
      {"more room below", {100, 150, 120, 200}, {150, 400}, daLeft, {100, 350}, {150, 250}, gsBottom, gsRight},
      {"right aligned", {300, 100, 120, 20}, {200, 100}, daRight, {220, 120}, {200, 100}, gsBottom, gsLeft},
      {"centred", {300, 100, 100, 20}, {200, 100}, daCenter, {250, 120}, {200, 100}, gsBottom, gsRight},
      {"wider than area", {50, 100, 120, 20}, {900, 100}, daLeft, {0, 120}, {800, 100}, gsBottom, gsLeft},
      {"past right edge", {700, 100, 80, 20}, {200, 100}, daLeft, {600, 120}, {200, 100}, gsBottom, gsLeft},
      {"past left edge", {10, 100, 80, 20}, {200, 100}, daRight, {0, 120}, {200, 100}, gsBottom, gsRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDropDownPlacementEh p = PlaceDropDownInArea(c.master, c.size, c.align, area);
    EXPECT_EQ(p.pos, c.pos);
    EXPECT_EQ(p.size, c.placedSize);
    EXPECT_EQ(p.vertical, c.vertical);
    EXPECT_EQ(p.horizontal, c.horizontal);
  }
}

TEST(SizeGrip, MovesToTheRequestedSide) {
  QWidget parent;
  parent.resize(100, 80);
  TSizeGripEh grip(&parent);
  parent.show();
  EXPECT_EQ(grip.Corner(), gcBottomRight);
  // By default the grip sits in the parent's bottom-right corner.
  EXPECT_EQ(grip.pos(), QPoint(100 - grip.width(), 80 - grip.height()));
  grip.MoveToSide(gsTop);
  EXPECT_EQ(grip.Corner(), gcTopRight);
  grip.MoveToSide(gsLeft);
  EXPECT_EQ(grip.Corner(), gcTopLeft);
  EXPECT_EQ(grip.pos(), QPoint(0, 0));
  // MoveToSide changes only the axis that the named side belongs to.
  grip.MoveToSide(gsTop);  // no change from a top corner
  EXPECT_EQ(grip.Corner(), gcTopLeft);
  grip.MoveToSide(gsBottom);
  EXPECT_EQ(grip.Corner(), gcBottomLeft);
  // Someone else's move puts the grip back in its corner.
  grip.move(30, 30);
  // A move from outside snaps the grip back to its corner.
  EXPECT_EQ(grip.pos(), QPoint(0, 80 - grip.height()));
}

// ---- popup list ----

TEST(PopupList, WholeRowsTypeAheadAndSharedItems) {
  QWidget owner;
  TPopupListboxEh list(&owner);
  list.SetItemHeight(16);
  list.show();  // sizes of a shown list follow its rows
  const int edge = list.EdgeHeight();
  // The height snaps to the edge plus whole rows, never fewer than one: a request of 5 still gives
  // one row.
  EXPECT_EQ(list.SnappedHeight(100), edge + 16 * ((100 - edge) / 16));
  EXPECT_EQ(list.SnappedHeight(5), edge + 16);
  list.resize(120, 100);
  EXPECT_EQ(list.height(), list.SnappedHeight(100));
  EXPECT_EQ(list.VisibleRows(), (100 - edge) / 16);
  EXPECT_TRUE(list.UserResized);
  list.ShowRows(3);
  EXPECT_EQ(list.height(), 3 * 16 + edge);

  const QStringList items = {QStringLiteral("apple"), QStringLiteral("Abacus"), QStringLiteral("abd"),
                             QStringLiteral("cherry")};
  list.SetSharedItems(&items);
  EXPECT_EQ(list.Count(), 4);
  qint64 now = 0;
  // The injected clock makes the type-ahead timing deterministic.
  list.Clock = [&] { return now; };
  list.TypeAhead(QLatin1Char('a'));
  EXPECT_EQ(list.ItemIndex(), 0);
  now = 500;
  list.TypeAhead(QLatin1Char('B'));
  EXPECT_EQ(list.TypedPrefix(), QStringLiteral("aB"));
  // "aB" matches "Abacus" case-insensitively; "apple" does not match, so the index is 1.
  EXPECT_EQ(list.ItemIndex(), 1);  // first item beginning with "ab", any case
  now = 3600;
  list.TypeAhead(QLatin1Char('c'));
  // After a gap of 3100 ms, the prefix starts afresh.
  EXPECT_EQ(list.TypedPrefix(), QStringLiteral("c"));
  EXPECT_EQ(list.ItemIndex(), 3);
  for (int i = 0; i < 40; ++i) list.TypeAhead(QLatin1Char('x'));
  // The prefix is capped at 32 characters, and Escape (27) clears it.
  EXPECT_EQ(list.TypedPrefix().size(), 32);
  list.TypeAhead(QChar(27));
  EXPECT_TRUE(list.TypedPrefix().isEmpty());
}

// ---- MRU texts ----

TEST(MRUList, RememberLimitAndMatches) {
  TMRUListEh mru;
  mru.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("X")});
  // A text of blanks is not remembered.
  mru.Remember(QStringLiteral("  "));
  EXPECT_EQ(mru.Items().size(), 3);
  mru.Remember(QStringLiteral("x"));
  // A case-insensitive duplicate is moved to the end and keeps its stored spelling.
  EXPECT_EQ(mru.Items(), QStringList({"a", "b", "X"}));
  mru.Remember(QStringLiteral("a"));
  EXPECT_EQ(mru.Items(), QStringList({"b", "X", "a"}));
  mru.CaseSensitive = true;
  mru.Remember(QStringLiteral("x"));
  EXPECT_EQ(mru.Items(), QStringList({"b", "X", "a", "x"}));
  mru.SetLimit(3);
  // Lowering the limit drops the oldest items from the front.
  EXPECT_EQ(mru.Items(), QStringList({"X", "a", "x"}));
  mru.Remember(QStringLiteral("d"));
  EXPECT_EQ(mru.Items(), QStringList({"a", "x", "d"}));

  TMRUListEh texts;
  texts.SetItems({QStringLiteral("abc"), QStringLiteral("ABD"), QStringLiteral("x")});
  QStringList matches;
  EXPECT_TRUE(texts.CollectMatches(matches, QStringLiteral("ab")));
  EXPECT_EQ(matches, QStringList({"abc", "ABD"}));
  // The filter can accept texts that the prefix does not match; these are added after the prefix
  // matches.
  texts.OnFilterText = [](TMRUListEh*, const QString& t, bool& accept) { if (t == QLatin1String("x")) accept = true; };
  texts.CollectMatches(matches, QStringLiteral("ab"));
  EXPECT_EQ(matches, QStringList({"abc", "ABD", "x"}));
  texts.KeyWaiting = [] { return true; };
  // While a key is waiting, collecting stops early and returns false, unless YieldToKeys is off.
  EXPECT_FALSE(texts.CollectMatches(matches, QString()));
  texts.YieldToKeys = false;
  EXPECT_TRUE(texts.CollectMatches(matches, QString()));
}

}  // namespace
