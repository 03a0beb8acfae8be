// The header tree of multi-line titles, the word routines that split captions, the grid style
// and the text routines shared by the grid's painting.
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "grid/DBGridEh.h"
#include "platform/format.h"
#include "platform/textlength.h"

// ---- word routines ------------------------------------------------------------------------

int NthWordStart(int n, const QString& text, const QString& delimiters) {
  // Gives the 1-based position of word n, or 0 when there are fewer words or n is below 1. For n 2
  // and text "ab  cd" split on spaces, the walk passes ab, skips two spaces and returns 5.
  int i = 0;
  const int len = int(text.size());
  int word = 0;
  while (i < len) {
    while (i < len && delimiters.contains(text[i])) ++i;
    if (i >= len) break;
    if (++word == n) return i + 1;
    while (i < len && !delimiters.contains(text[i])) ++i;
  }
  return 0;
}

QString NthWordWithStart(int n, const QString& text, const QString& delimiters, int& position) {
  position = NthWordStart(n, text, delimiters);
  if (position == 0) return QString();
  // Converts the 1-based position to an index and runs to the next delimiter; "ab  cd" with n 2
  // gives position 5 and the word cd.
  int e = position - 1;
  while (e < text.size() && !delimiters.contains(text[e])) ++e;
  return text.mid(position - 1, e - (position - 1));
}

QString NthWord(int n, const QString& text, const QString& delimiters) {
  int p;
  return NthWordWithStart(n, text, delimiters, p);
}

// ---- header tree --------------------------------------------------------------------------

THeadTreeNode::THeadTreeNode(const QString& text, int width, int height)
    : NodeHeight(height), NodeText(text), NodeWidth(width) {}

// Each child's destructor frees its own children in turn, so the whole subtree goes.
THeadTreeNode::~THeadTreeNode() { FreeChildren(this); }

THeadTreeNode* THeadTreeNode::MakeLoneNode(const QString& caption, int width, int height) {
  return new THeadTreeNode(caption, width, height);
}

std::vector<THeadTreeNode*> THeadTreeNode::Children() const {
  // Siblings form a ring through NextSibling; the walk starts at FirstChild and stops when it
  // comes back round.
  std::vector<THeadTreeNode*> out;
  if (!FirstChild) return out;
  THeadTreeNode* n = FirstChild;
  do {
    out.push_back(n);
    n = n->NextSibling;
  } while (n != FirstChild);
  return out;
}

// Searches the ring from start and, through recursion, every subtree below it; the rings must be
// closed, or the walk does not end.
bool THeadTreeNode::ContainsNode(const THeadTreeNode* start, const THeadTreeNode* node) {
  if (!start || !node) return false;
  const THeadTreeNode* n = start;
  do {
    if (n == node) return true;
    if (n->FirstChild && ContainsNode(n->FirstChild, node)) return true;
    n = n->NextSibling;
  } while (n != start);
  return false;
}

THeadTreeNode* THeadTreeNode::AddSibling(THeadTreeNode* after, const QString& caption, int width, int height) {
  // Throws unless after is reachable from this node's ring. The new node is linked in right after
  // it and shares its parent.
  if (!ContainsNode(this, after)) throw Exception(QStringLiteral("Node not in Tree"));
  THeadTreeNode* n = MakeLoneNode(caption, width, height);
  n->Parent = after->Parent;
  n->NextSibling = after->NextSibling;
  after->NextSibling = n;
  return n;
}

THeadTreeNode* THeadTreeNode::AppendChildNode(THeadTreeNode* parent, const QString& caption, int width, int height) {
  if (!ContainsNode(this, parent)) throw Exception(QStringLiteral("Node not in Tree"));
  if (!parent->FirstChild) {
    THeadTreeNode* n = MakeLoneNode(caption, width, height);
    n->Parent = parent;
    parent->FirstChild = n;
    return n;
  }
  // The last child is the one that points back to FirstChild; inserting after it keeps the
  // children in the order they were appended.
  THeadTreeNode* last = parent->FirstChild;
  while (last->NextSibling != parent->FirstChild) last = last->NextSibling;
  return AddSibling(last, caption, width, height);
}

void THeadTreeNode::FreeChildren(THeadTreeNode* node) {
  if (!node->FirstChild) return;
  // The ring is collected before FirstChild is cleared. Each child is cut out of it before its
  // delete, which frees that child's own children.
  std::vector<THeadTreeNode*> kids = node->Children();
  node->FirstChild = nullptr;
  for (THeadTreeNode* k : kids) {
    k->NextSibling = k;
    delete k;
  }
}

int THeadTreeNode::NodeLevel(const THeadTreeNode* node) {
  // A node with no parent is at level 0, and its children are at level 1.
  int level = 0;
  for (const THeadTreeNode* p = node->Parent; p; p = p->Parent) ++level;
  return level;
}

// Puts the consecutive siblings from..to under a new group node of the given height, in their
// place in the ring. Throws when from is outside the tree or to does not follow from.
THeadTreeNode* THeadTreeNode::GroupRange(THeadTreeNode* from, THeadTreeNode* to, int height, const QString& caption) {
  if (!ContainsNode(this, from)) throw Exception(QStringLiteral("Node not in Tree"));
  THeadTreeNode* parent = from->Parent;
  // For a ring with no parent, from itself serves as the point where the ring starts over.
  THeadTreeNode* first = parent ? parent->FirstChild : from;
  // "to" must follow "from" in the ring before the ring starts over.
  if (from != to) {
    THeadTreeNode* n = from;
    bool found = false;
    while (true) {
      n = n->NextSibling;
      if (n == first || n == from) break;  // wrapped round: "to" lies before "from"
      if (n == to) { found = true; break; }
    }
    if (!found) throw Exception(QStringLiteral("ATo not in level"));
  }
  THeadTreeNode* before = from;
  while (before->NextSibling != from) before = before->NextSibling;
  THeadTreeNode* group = MakeLoneNode(caption, 0, height);
  group->LineWidth = to->LineWidth;
  group->Parent = parent;
  const bool lone = (before == to);  // the range covers the whole ring
  group->NextSibling = lone ? group : to->NextSibling;
  if (!lone) before->NextSibling = group;
  group->FirstChild = from;
  // Keeps the parent's entry into the ring valid once from has moved under the group.
  if (parent && parent->FirstChild == from) parent->FirstChild = group;
  int width = 0;
  THeadTreeNode* n = from;
  while (true) {
    // Each grouped node loses the group's height, so a grouped node and its group take the height
    // it had before.
    n->NodeHeight -= height;
    n->Parent = group;
    // Widths 40 and 60 with LineWidth 1 sum to 41 + 61 = 102; taking off the last line gives the
    // group 101.
    width += n->NodeWidth + group->LineWidth;
    if (n == to) break;
    n = n->NextSibling;
  }
  // Closes the moved range into the group's own ring of children.
  to->NextSibling = from;
  group->NodeWidth = width - group->LineWidth;
  return group;
}

void THeadTreeNode::ForEachNode(THeadTreeNode* node, const std::function<void(THeadTreeNode*)>& action) {
  // Depth first, each node before its children; the starting node itself is not visited.
  for (THeadTreeNode* c : node->Children()) {
    action(c);
    ForEachNode(c, action);
  }
}

// ---- style --------------------------------------------------------------------------------

static double RoundHalfEven(double v) { return std::nearbyint(v); }

// For each channel: halfway to the glass, then 60% of the way to 225, and when darkening, a
// quarter of the distance to 122 further away from 122. A channel of 100 with glass 200 gives 150,
// then 195, then 213.25, drawn as 213.
TColor BlendHighlightColor(TColor color, TColor glass, bool darken) {
  const TColor c = ColorToRGB(color), g = ColorToRGB(glass);
  int out[3];
  const int cs[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
  const int gs[3] = {GetRValue(g), GetGValue(g), GetBValue(g)};
  for (int i = 0; i < 3; ++i) {
    double v = cs[i];
    v = v + (gs[i] - v) * 0.5;
    v = v + (225 - v) * 0.6;
    if (darken) v = v - (122 - v) * 0.25;
    // nearbyint under the default rounding mode rounds halves to even; the clamp keeps the result
    // a byte.
    out[i] = std::clamp(int(RoundHalfEven(v)), 0, 255);
  }
  return RGBColor(out[0], out[1], out[2]);
}

TColor BrightenColor(TColor color, int divisor) {
  const TColor c = ColorToRGB(color);
  // Each channel gains its own share divided by divisor, capped at 255: 200 with divisor 4 gives
  // 250, and 240 with divisor 2 gives 255.
  auto ch = [&](int v) { return std::min(255, v + v / divisor); };
  return RGBColor(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

namespace {
// The default style while it exists; null once it is gone at the end of the program.
TDBGridEhStyle*& defaultStyleRef() {
  // Set once by DefaultGridStyle and cleared by the default style's destructor.
  static TDBGridEhStyle* ref = nullptr;
  return ref;
}
}  // namespace

TDBGridEhStyle::TDBGridEhStyle() = default;

TDBGridEhStyle::~TDBGridEhStyle() {
  if (defaultStyleRef() == this) defaultStyleRef() = nullptr;
  // The grids that followed this style follow the default one (none when this was it).
  for (qsizetype i = grids_.size() - 1; i >= 0; --i)
    if (i < grids_.size()) grids_[i]->AttachStyle(nullptr);
  grids_.clear();
}

void TDBGridEhStyle::RegisterGrid(TCustomDBGridEh* g) {
  // A grid is listed at most once, so it gets one StyleChanged per change.
  if (!grids_.contains(g)) grids_.append(g);
}
void TDBGridEhStyle::UnregisterGrid(TCustomDBGridEh* g) { grids_.removeAll(g); }
bool TDBGridEhStyle::IsGridRegistered(TCustomDBGridEh* g) const { return grids_.contains(g); }

void TDBGridEhStyle::Changed() {
  for (TCustomDBGridEh* g : grids_) g->StyleChanged();
}

void TDBGridEhStyle::SetLightenSelection(bool on) {
  // This setter and the three below notify the grids only when the value actually changes.
  if (on == lightenSelection_) return;
  lightenSelection_ = on;
  Changed();
}

void TDBGridEhStyle::SetScreenColorCount(int count) {
  if (count == screenColorCount_) return;
  screenColorCount_ = count;
  Changed();
}

void TDBGridEhStyle::SetApplyFilterOnCloseUp(bool on) {
  if (on == applyFilterOnCloseUp_) return;
  applyFilterOnCloseUp_ = on;
  Changed();
}

void TDBGridEhStyle::SetShowFocusRect(bool on) {
  if (on == showFocusRect_) return;
  showFocusRect_ = on;
  Changed();
}

TDBGridEhStyle* DefaultGridStyle() {
  static TDBGridEhStyle style;
  // The initializer runs only on the first call and stores the static style's address. After that
  // style is destroyed at the end of the program, the ref is null, and later calls return null.
  static const bool made = (defaultStyleRef() = &style, true);
  (void)made;
  return defaultStyleRef();
}

bool TDBGridEhStyle::GetHighlightColors(TCustomDBGridEh* grid, int, TFontEh& font, TColor& background,
                                        TGridDrawState& state, int dataRow, int dataCol, int aRow) {
  const TDBGridOptions o = grid->Options();
  const int curRow = grid->Row(), curCol = grid->Col();
  // A cell of the grid's own selection counts only while the data link is active; the other tests
  // below are skipped for it.
  bool selected = grid->DataLink()->Active() && grid->IsCellSelected(grid->ColumnToGridIndex(dataCol), aRow);
  bool focus = false;
  if (!selected) {
    focus = grid->hasFocus() && (grid->OptionsEh() & dghHighlightFocus);
    // With row highlight, every cell of the current data row except the current column is treated
    // as focused and gains gdSelected.
    if ((grid->OptionsEh() & dghRowHighlight) && grid->DataRowOffset() + dataRow == curRow &&
        curCol != grid->IndicatorOffset() + dataCol) {
      focus = true;
      state |= gdSelected;
    }
    selected = ((state & gdSelected) || (aRow == curRow && (o & dgRowSelect))) &&
               ((o & dgAlwaysShowSelection) || focus) && (grid->UpdateLock() == 0 || (o & dgRowSelect));
  }
  // When the cell is not selected, font and background are left as they were.
  if (!selected) return false;
  // The current cell is the one at the current row and column, or any cell of the current row when
  // whole rows are selected.
  const bool isCurrent = aRow == curRow && ((o & dgRowSelect) || grid->IndicatorOffset() + dataCol == curCol);
  if (grid->OwnsFocus()) {
    // With LightenSelection and a ScreenColorCount of -1, selected cells other than the current
    // one are blended; the current cell always gets the plain highlight colors.
    if (LightenSelection() && ScreenColorCount() == -1 && !isCurrent) {
      background = BlendHighlightColor(background, clHighlight, true);
    } else {
      background = clHighlight;
      font.Color = clHighlightText;
    }
  } else {
    if (isCurrent && ((o & dgAlwaysShowSelection) || focus)) {
      background = clBtnShadow;
      font.Color = clHighlightText;
    } else {
      // A ScreenColorCount of -1 allows a blend; any other count falls back to the flat button
      // face.
      background = ScreenColorCount() == -1 ? BlendHighlightColor(background, clBtnShadow, false) : clBtnFace;
    }
  }
  return true;
}

bool TDBGridEhStyle::GetFixedCellColors(TCustomDBGridEh* grid, TFontEh& font, TColor& background, bool selected,
                                        bool indicatorCell, bool titleOrFilterRow, bool afterDataRow) {
  if (!selected) return false;
  // Indicator cells, except those after the data rows, and title or filter cells of data columns
  // all take fixed dark gray with white text, focused or not.
  if ((indicatorCell && !afterDataRow) || (!indicatorCell && titleOrFilterRow)) {
    background = RGBColor(64, 64, 64);
    font.Color = clWhite;
    return true;
  }
  if (grid->OwnsFocus()) {
    if (LightenSelection() && ScreenColorCount() == -1) {
      background = BlendHighlightColor(background, clHighlight, true);
    } else {
      background = clHighlight;
      font.Color = clHighlightText;
    }
  } else {
    background = ScreenColorCount() == -1 ? BlendHighlightColor(background, clBtnShadow, false) : clBtnFace;
  }
  return true;
}

// ---- text routines ------------------------------------------------------------------------

int MeasureTextWidth(const QFont& font, const QString& text) {
  // Measures the text as ShownWithNoughtBytes gives it, the same form FitCellText puts in Shown
  // and so the form the grid draws.
  return QFontMetrics(font).horizontalAdvance(ShownWithNoughtBytes(text));
}

QString ShortenText(const QString& text, const QFontMetrics& fm, int maxWidth) {
  auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= maxWidth; };
  // Text that fits or is empty is returned as it is. Otherwise CutWithDots receives the fits test
  // and a starting length two characters shorter.
  if (text.isEmpty() || fits(text)) return text;
  return CutWithDots(text, text.size() - 2, fits);
}

int WrappedLinesHeight(const QFont& font, int lines) {
  // Zero or fewer lines take no height; the very large rectangle keeps the sample lines from
  // wrapping further.
  if (lines <= 0) return 0;
  // A Latin letter and a Chinese character on each line: a face drawing either with a
  // substitute of other heights makes its line as high as the taller one.
  QString text = QStringLiteral("X国");
  for (int i = 1; i < lines; ++i) text += QStringLiteral("\nX国");
  return QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 1000000), Qt::TextWordWrap, text).height();
}

namespace {

// The room a line has in a cell: a right-aligned text keeps 3 pixels and the margin at the right.
int LineRoom(const QRect& rect, int rightMargin, int leftMargin, TAlignment alignment, int dx) {
  // For a width of 100 with both margins and dx at 2, right alignment gives 95, centering 100 and
  // left alignment 96.
  return alignment == taRightJustify ? rect.width() - 3 - rightMargin
         : alignment == taCenter     ? rect.width()
                                     : rect.width() - dx - leftMargin;
}

// The rectangle wrapped lines are laid out in.
QRect WrapRect(const QRect& rect, int rightMargin, int leftMargin, int dy, int dx) {
  // Insets by dx plus the margin at each side and by dy at top and bottom, plus one extra bottom
  // pixel when dx is positive.
  return RectLTRB(rect.x() + dx + leftMargin, rect.y() + dy, RectRight(rect) - dx - rightMargin,
                  RectBottom(rect) - dy + (dx > 0 ? 1 : 0));
}

int WrapFlags(TAlignment alignment) {
  return Qt::TextWordWrap | Qt::TextExpandTabs |
         (alignment == taRightJustify ? Qt::AlignRight : alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
}

// Whether wrapped lines needing `need` fit: no wider than their room, and the last line's
// baseline within the cell (its descent may touch the cell's lower edge, as a row of so many
// lines is measured).
bool WrappedLinesFit(const QRect& need, const QRect& r, const QRect& cell, const QFontMetrics& fm) {
  // With r at y 10, a need 30 high and a descent of 3, the test is 36 against the cell's bottom.
  return need.width() <= r.width() && r.y() + need.height() - fm.descent() - 1 <= RectBottom(cell);
}

// Wrapped lines that do not all fit: the lines that do, the last of them ending in "...".
QString FitWrappedLines(const QFont& font, const QFontMetrics& fm, const QRect& r, const QRect& cell, int flags,
                        const QString& text) {
  // Each newline becomes a line separator, one character for one, so the recorded starts and
  // lengths still index the original text.
  QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  std::vector<std::pair<int, int>> lines;  // start, length
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Width is kept at least 1 so that a zero-wide rectangle still lays out its lines.
    line.setLineWidth(std::max(1, r.width()));
    lines.emplace_back(line.textStart(), line.textLength());
  }
  layout.endLayout();
  auto lineText = [&](size_t i) {
    return text.mid(lines[i].first, lines[i].second).remove(QLatin1Char('\n')).remove(QChar::LineSeparator);
  };
  // The most lines that fit the cell, the last one shortened to hold the rest's beginning. Lines
  // beyond those whose tops the cell holds cannot fit, so a text of thousands of lines in a cell
  // of a few is tried from a few lines on.
  const int room = RectBottom(cell) - r.y() + fm.descent() + 1;
  const size_t tops = room < 0 ? 1 : size_t(room / std::max(1, fm.height())) + 1;
  // Tries from the most lines down. If a line before the last is too wide, it is shortened and the
  // collection stops there, so no rest line follows it. Whatever the fit, one line is returned as
  // it stands.
  for (size_t k = std::min(lines.size(), tops); k >= 1; --k) {
    QStringList shown;
    bool overWide = false;
    for (size_t i = 0; i + 1 < k && !overWide; ++i) {
      const QString t = lineText(i).trimmed();
      overWide = fm.horizontalAdvance(t) > r.width();
      shown << (overWide ? ShortenText(t, fm, r.width()) : t);
    }
    if (!overWide) {
      // The rest of the text from this line on; when more lines follow, the line ends in "...".
      const QString rest = text.mid(lines[k - 1].first).simplified();
      if (k == lines.size()) {
        shown << ShortenText(rest, fm, r.width());
      } else {
        shown << CutWithDots(rest, rest.size(), [&](const QString& s) { return fm.horizontalAdvance(s) <= r.width(); });
      }
    }
    const QString candidate = shown.join(QLatin1Char('\n'));
    if (k == 1) return candidate;
    if (WrappedLinesFit(fm.boundingRect(r, flags, candidate), r, cell, fm)) return candidate;
  }
  // Reached only when the layout yields no lines, since k of 1 always returns.
  return ShortenText(text, fm, r.width());
}

}  // namespace

TCellTextFit FitCellText(const QFont& font, const QRect& rect, int rightMargin, int leftMargin, bool wordWrap,
                         TAlignment alignment, const QString& value, int dy, int dx) {
  const QString text = ShownWithNoughtBytes(value);
  TCellTextFit fit;
  fit.Shown = text;
  // An empty text is returned not cut; Shown always holds the text with NULs replaced, cut or not.
  if (text.isEmpty()) return fit;
  const QFontMetrics fm(font);
  if (wordWrap) {
    const QRect r = WrapRect(rect, rightMargin, leftMargin, dy, dx);
    const int flags = WrapFlags(alignment);
    // The whole cell rectangle is the bound for the last baseline, not the inset wrap rectangle.
    if (WrappedLinesFit(fm.boundingRect(r, flags, text), r, rect, fm)) return fit;
    fit.Cut = true;
    fit.Shown = FitWrappedLines(font, fm, r, rect, flags, text);
    return fit;
  }
  const int room = LineRoom(rect, rightMargin, leftMargin, alignment, dx);
  if (fm.horizontalAdvance(text) <= room) return fit;
  fit.Cut = true;
  fit.Shown = ShortenText(text, fm, room);
  return fit;
}

void DrawCellText(QPainter& p, const TFontEh& font, TColor brush, const QRect& rect, bool fill, int rightMargin,
                  int leftMargin, bool wordWrap, TTextLayout layout, TAlignment alignment, const QString& text, int dy,
                  int dx) {
  // The fill covers the whole rectangle and happens before clipping; save and restore hand the
  // caller back its own clip, font and pen.
  if (fill) p.fillRect(rect, ToQColor(brush));
  p.save();
  p.setClipRect(rect, Qt::IntersectClip);
  p.setFont(font.Font);
  p.setPen(ToQColor(font.Color));
  QFontMetrics fm(font.Font);
  // A text too long for its cell ends in "..." (the grid shows it whole under the mouse).
  const QString t = FitCellText(font.Font, rect, rightMargin, leftMargin, wordWrap, alignment, text, dy, dx).Shown;
  if (wordWrap) {
    QRect r = WrapRect(rect, rightMargin, leftMargin, dy, dx);
    const int flags = WrapFlags(alignment);
    if (layout != tlTop) {
      QRect measured = fm.boundingRect(r, flags, t);
      // Vertical layout applies only when the wrapped text is shorter than its rectangle.
      // Centering 16 pixels of text in a 40-pixel rectangle at y 0 puts its top at 12.
      if (measured.height() < r.height()) {
        const int top = layout == tlCenter ? r.y() + (r.height() - measured.height()) / 2
                                           : RectBottom(r) - measured.height();
        r.setTop(top);
      }
    }
    p.drawText(r, flags, t);
  } else {
    const int w = fm.horizontalAdvance(t);
    int x;
    // Right alignment keeps the same 3 pixels and margin as LineRoom. A zero-wide cell puts
    // centered text at its left edge.
    if (alignment == taRightJustify) x = RectRight(rect) - w - 3 - rightMargin;
    else if (alignment == taCenter) x = rect.width() > 0 ? rect.x() + rect.width() / 2 - w / 2 : rect.x();
    else x = rect.x() + dx + leftMargin;
    int y = rect.y() + dy;
    const int th = fm.height();
    // Center and bottom layout apply only when a line is shorter than the room below dy. The
    // drawing point is the baseline, one ascent below the line's top.
    if (th < rect.height() - dy) {
      if (layout == tlCenter) y = rect.y() + (rect.height() - th) / 2;
      else if (layout == tlBottom) y = RectBottom(rect) - th;
    }
    p.drawText(x, y + fm.ascent(), t);
  }
  p.restore();
}

TTurnedTextFit FitTurnedText(const QFont& font, const QRect& rect, TTextLayout layout, TAlignment alignment,
                             const QString& value, int dy, int dx) {
  const QString text = ShownWithNoughtBytes(value);
  TTurnedTextFit fit;
  fit.Shown = text;
  const QFontMetrics fm(font);
  fit.Turned = fm.height() <= rect.width() - (alignment == taLeftJustify ? dx : 0);
  if (text.isEmpty()) return fit;
  if (!fit.Turned) {
    // Too narrow to turn: laid across with no margins and no wrap, as FitCellText cuts any single
    // line.
    const TCellTextFit across = FitCellText(font, rect, 0, 0, false, alignment, text, dy, dx);
    fit.Shown = across.Shown;
    fit.Cut = across.Cut;
    return fit;
  }
  // Turned text runs along the cell's height, minus dy only for bottom layout.
  const int room = rect.height() - (layout == tlBottom ? dy : 0);
  auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= room; };
  if (fits(text)) return fit;
  fit.Cut = true;
  fit.Shown = CutWithDots(text, text.size(), fits);
  return fit;
}

int DrawVerticalText(QPainter* p, const TFontEh& font, TColor brush, const QRect& rect, bool fill, bool measureOnly,
                     TTextLayout layout, TAlignment alignment, const QString& text, int dy, int dx) {
  QFontMetrics fm(font.Font);
  // Measuring, or painting with no painter, gives the title's extent along the cell: its full
  // width when it would turn, or one line's height when it would not.
  if (measureOnly || !p) {
    // What the title needs along its cell: its extent turned, one line laid across.
    return fm.height() <= rect.width() - (alignment == taLeftJustify ? dx : 0) ? MeasureTextWidth(font.Font, text)
                                                                                 : fm.height();
  }
  const TTurnedTextFit fit = FitTurnedText(font.Font, rect, layout, alignment, text, dy, dx);
  if (!fit.Turned) {
    // Too narrow a cell for a line on its side: across, as any title, ending in "..." where cut.
    DrawCellText(*p, font, brush, rect, fill, 0, 0, false, layout, alignment, text, dy, dx);
    return fm.height();
  }
  const QString& shown = fit.Shown;
  const int extent = fm.horizontalAdvance(shown);
  if (fill) p->fillRect(rect, ToQColor(brush));
  const int th = fm.height();
  int x = alignment == taLeftJustify ? rect.x() + dx
          : alignment == taRightJustify ? RectRight(rect) - th
                                        : rect.x() + rect.width() / 2 - th / 2;
  // The rotated text runs upward from base, so top layout starts one extent below the top, bottom
  // layout starts dy above the bottom, and centered text starts half an extent below the middle.
  int base = layout == tlTop ? rect.y() + extent : layout == tlBottom ? RectBottom(rect) - dy
                                                                     : rect.y() + rect.height() / 2 + extent / 2;
  p->save();
  p->setClipRect(rect, Qt::IntersectClip);
  p->setFont(font.Font);
  p->setPen(ToQColor(font.Color));
  // The origin moves by the ascent so that, after the turn of -90 degrees, the glyphs lie between
  // x and x plus the line height and read from bottom to top.
  p->translate(x + fm.ascent(), base);
  p->rotate(-90);
  p->drawText(0, 0, shown);
  p->restore();
  return extent;
}
