// The shared building blocks of the windows: data components, tool bars, picker lists and
// search conditions.

#include "shell/windowparts.h"
#include "shell/searchrow.h"
#include "shell/recordwindow.h"
#include "platform/exception.h"

#include <QApplication>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QComboBox>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QSplitter>
#include <QAbstractItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QResizeEvent>
#include <QColor>
#include <QToolButton>
#include <QToolTip>
#include <QPainter>
#include <QHelpEvent>
#include <QVBoxLayout>

#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/gardeninfo.h"
#include "shell/recordwindow.h"
#include "shell/loginstate.h"
#include "platform/enterkey.h"

// ---------------------------------------------------------------------------------------
// Data components

namespace {
// Sets the object name only when a name is given, read as Latin-1, so a null name leaves the
// object's current name as it was.
void nameIt(QObject* o, const char* name) {
  if (name) o->setObjectName(QString::fromLatin1(name));
}
}  // namespace

// Makes a query under `owner`, names it and binds it to `connection`; its SQL stays empty and it
// is not opened.
TADOQuery* NewQuery(QObject* owner, const char* name, TADOConnection* connection) {
  auto* q = new TADOQuery(owner);
  nameIt(q, name);
  q->SetConnection(connection);
  return q;
}

// The master link is set only when `master` is given; without one, `masterFields` is ignored and
// the table reads all its rows once opened. Nothing is opened here.
TADOTable* NewTable(QObject* owner, const char* name, TADOConnection* connection, const QString& tableName,
                    const QString& masterFields, TDataSource* master) {
  auto* t = new TADOTable(owner);
  nameIt(t, name);
  t->SetConnection(connection);
  t->TableName = tableName;
  if (master) {
    t->MasterFields = masterFields;
    t->SetMasterSource(master);
  }
  return t;
}

TDataSource* NewDataSource(QObject* owner, const char* name, TDataSet* dataSet) {
  auto* s = new TDataSource(owner);
  nameIt(s, name);
  s->SetDataSet(dataSet);
  return s;
}

// Each editor column takes two grid columns: the caption at col*2 and the editor at col*2+1 over
// `span` columns. For example, {"备注：", DBEdit1, 3, 0, 5} puts the caption at (3,0) and the editor
// at (3,1) to (3,5). A null or empty caption places no label.
void PlaceEditors(QGridLayout* grid, QWidget* parent, std::initializer_list<TPlacedEditor> editors,
                  Qt::Alignment captionAlignment) {
  for (const TPlacedEditor& p : editors) {
    if (p.caption && *p.caption)
      grid->addWidget(new QLabel(QString::fromUtf8(p.caption), parent), p.row, p.col * 2, captionAlignment);
    grid->addWidget(p.editor, p.row, p.col * 2 + 1, 1, p.span);
  }
}

// Places the rows from `row` down, the caption in column 0 and the editor in column 1 over `span`
// columns, and returns the next free row: from row 2, three rows return 5.
int PlaceCaptionedRows(QGridLayout* grid, QWidget* parent, int row,
                       std::initializer_list<std::pair<const char*, QWidget*>> rows, int span,
                       Qt::Alignment captionAlignment) {
  for (const auto& [caption, editor] : rows) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), parent), row, 0, captionAlignment);
    grid->addWidget(editor, row++, 1, 1, span);
  }
  return row;
}

// Always fills row 0: the caption in column 0 and, in column 1, the code editor taking the row's
// spare width with `beside` at its right. Callers' other row-0 editors start at column 2.
void PlaceCodeEditor(QGridLayout* grid, QWidget* panel, const QString& caption, QWidget* code, QWidget* beside) {
  auto* box = new QHBoxLayout;
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(code, 1);
  box->addWidget(beside);
  grid->addWidget(new QLabel(caption, panel), 0, 0, Qt::AlignRight);
  grid->addLayout(box, 0, 1);
}

void SetImeNames(std::initializer_list<QWidget*> editors, const QString& name) {
  for (QWidget* w : editors) SetImeName(w, name);
}

// Creates the grid under `parent` and leaves its setup, including the footer rows, to
// SetupListGrid.
TDBGridEh* NewListGrid(QWidget* parent, const char* name, TDataSource* source, int footerRows) {
  auto* grid = new TDBGridEh(parent);
  nameIt(grid, name);
  SetupListGrid(grid, source, footerRows);
  return grid;
}

// Replaces any earlier OnGetCellParams handler of the grid; only the background is passed on to
// StripeOddRows, and the font is left as it comes.
void StripeGridRows(TCustomDBGridEh* grid) {
  grid->OnGetCellParams = [grid](QObject*, TColumnEh*, TFontEh&, TColor& background, TGridDrawState) {
    StripeOddRows(grid, background);
  };
}

TPrintDBGridEh* NewGridPrint(QObject* owner, const char* name, TDBGridEh* grid, const QString& listTitle) {
  auto* print = new TPrintDBGridEh(owner);
  nameIt(print, name);
  SetupGridPrint(print, grid, listTitle);
  return print;
}

void CloseQuery(TADOQuery* query) { query->Close(); }

// Every window gets the same 9-point font; in Qt its children inherit it unless they set one of
// their own.
void SetWindowFont(QWidget* window) {
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  window->setFont(font);
}

// An empty title leaves the window's title as it was.
void SetupDialog(QWidget* dialog, const char* name, const QString& title) {
  nameIt(dialog, name);
  if (!title.isEmpty()) dialog->setWindowTitle(title);
  SetWindowFont(dialog);
}

// The window hint is customised with the title only, so no minimise or maximise buttons show; the
// system menu and the close button come only with `closeButton`.
void SetupFixedDialog(QDialog* dialog, const char* name, const QString& title, bool closeButton) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeButton) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  dialog->setWindowFlags(flags);
  SetupDialog(dialog, name, title);
}

// The stretch goes first, so the buttons sit at the right end, in the order given.
QHBoxLayout* NewButtonRow(std::initializer_list<QWidget*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QWidget* b : buttons) row->addWidget(b);
  return row;
}

// Each WaitCursor pushes one override cursor and its destructor pops it, so nested ones restore
// the cursors in turn.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

// Null-safe: a null, closed or empty dataset has no rows.
bool HasRows(TDataSet* dataSet) { return dataSet && dataSet->Active() && !dataSet->IsEmpty(); }

// `dataSet` must not be null; only the edit and insert states count as a pending row.
bool IsEditingRow(TDataSet* dataSet) { return dataSet->State() == dsEdit || dataSet->State() == dsInsert; }

// A row already in edit or insert (any state other than browse) is kept and counts as success; in
// browse the shown row is put into edit, unless there is none. A closed dataset gives false.
bool EditShownRow(TDataSet* dataSet) {
  if (!dataSet->Active()) return false;
  if (dataSet->State() == dsBrowse) {
    if (dataSet->IsEmpty()) return false;
    dataSet->Edit();
  }
  return true;
}

// The picked records are forgotten whether or not a change was pending, and also for a null
// dataset.
void CancelPendingChange(TDataSet* dataSet) {
  if (dataSet && IsEditingRow(dataSet)) dataSet->Cancel();
  // What a picker gave the change went with it.
  ForgetPickedRecords(dataSet);
}

namespace {
// Swallows the Escape that reaches the window (no child took it) while a record is pending, and
// the Escape pressed in one of the window's lists: a list without an open cell editor would
// cancel the pending record of its dataset. In a list the clerk's Escape ends what is open
// there first: its cell editor, or the search being typed into it. The lists are watched as the window shows and as
// one of them takes the focus, so a list made later is watched too.
class TEscapeKeeper : public QObject {
 public:
  // The keeper is a child of the window, so it lives as long as the window. Lists made after the
  // window shows are caught when they take the focus.
  TEscapeKeeper(QDialog* window, std::function<bool()> pending)
      : QObject(window), window_(window), pending_(std::move(pending)) {
    window->installEventFilter(this);
    // The widget that takes the focus may be a list's viewport: listOf climbs to the list.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (auto* grid = listOf(now)) watch(grid);
    });
  }

 protected:
  // When the window shows, every list whose window is this one is watched; lists inside other
  // windows are left out. Returning false lets the show go on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      for (TCustomDBGridEh* grid : window_->findChildren<TCustomDBGridEh*>())
        if (grid->window() == window_) watch(grid);
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys other than Escape, and objects that are not widgets, pass through untouched.
    if (key->key() != Qt::Key_Escape || !watched->isWidgetType()) return false;
    // A list's open cell editor takes the Escape first, as every drop-down does; a search being
    // typed into the list ends with it, and nothing else happens.
    if (auto* grid = qobject_cast<TCustomDBGridEh*>(watched)) {
      // With a cell editor open, the list handles the Escape itself.
      if (grid->EditorMode()) return false;
      if (grid->IncSearchActive()) {
        grid->EndIncSearch();
        key->accept();
        return true;
      }
    }
    // The window's own test decides; if it throws, the record is treated as pending and the Escape
    // is swallowed.
    bool keep = false;
    try {
      keep = pending_();
    } catch (...) {
      keep = true;  // in doubt the record stays
    }
    // Nothing pending: the Escape goes on, so the window may close as usual.
    if (!keep) return false;
    key->accept();
    return true;
  }

 private:
  // The list of this window `w` is (or lies in, as a list's viewport does); null for any other.
  TCustomDBGridEh* listOf(QWidget* w) const {
    // Climbs from `w` towards the window; the first list met decides, and a list that belongs to
    // another window gives null.
    for (; w && w != window_; w = w->parentWidget())
      if (auto* grid = qobject_cast<TCustomDBGridEh*>(w)) return grid->window() == window_ ? grid : nullptr;
    return nullptr;
  }
  void watch(TCustomDBGridEh* grid) {
    // A list is filtered once however often it takes the focus; QPointer entries turn null once
    // their list is destroyed.
    if (watched_.contains(grid)) return;
    watched_ << grid;
    grid->installEventFilter(this);
  }

  QDialog* window_;
  std::function<bool()> pending_;
  QList<QPointer<TCustomDBGridEh>> watched_;
};
}  // namespace

// The keeper is not returned: as the window's child it is freed with it.
void KeepRecordOnEscape(QDialog* window, std::function<bool()> pending) { new TEscapeKeeper(window, std::move(pending)); }

// The datasets are held by QPointer, so one deleted before the Escape is skipped; a record counts
// as pending when any listed dataset is in edit or insert.
void KeepRecordOnEscape(QDialog* window, std::initializer_list<TDataSet*> dataSets) {
  QList<QPointer<TDataSet>> watched;
  for (TDataSet* ds : dataSets) watched << QPointer<TDataSet>(ds);
  KeepRecordOnEscape(window, [watched] {
    for (const QPointer<TDataSet>& ds : watched)
      if (ds && IsEditingRow(ds)) return true;
    return false;
  });
}

// The caption is read as UTF-8 and the object name as Latin-1.
QPushButton* NewPushButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QPushButton* NewDialogButton(QWidget* parent, const char* name, const char* caption) {
  QPushButton* b = NewPushButton(parent, name, caption);
  SetDefaultButton(b, false);
  return b;
}

// Only the last row stretches. For bar, panel, splitter, `left` counts 3 → 2, 1, 0, so the bar and
// panel get 0 and the splitter gets 1. A negative margin keeps the layout's default margins.
QVBoxLayout* StackRows(QWidget* holder, std::initializer_list<QWidget*> rows, int margin) {
  auto* column = new QVBoxLayout(holder);
  if (margin >= 0) column->setContentsMargins(margin, margin, margin, margin);
  int left = int(rows.size());
  for (QWidget* row : rows) column->addWidget(row, --left == 0 ? 1 : 0);
  return column;
}

// The column has no margins, so it lines up with its neighbours.
QWidget* NewColumn(QWidget* owner, std::initializer_list<QWidget*> rows) {
  auto* holder = new QWidget(owner);
  StackRows(holder, rows, 0);
  return holder;
}

// Only the first widget takes `firstStretch`; the rest keep their size hints.
QWidget* NewSideBySideRow(QWidget* owner, std::initializer_list<QWidget*> widgets, int firstStretch) {
  auto* holder = new QWidget(owner);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  bool first = true;
  for (QWidget* w : widgets) {
    row->addWidget(w, first ? firstStretch : 0);
    first = false;
  }
  return holder;
}

// Only the right pane's stretch factor is set; the left pane keeps its default.
QSplitter* NewListSplitter(QWidget* owner, const char* name, QWidget* left, QWidget* right, int rightShare) {
  auto* splitter = new QSplitter(Qt::Horizontal, owner);
  if (name) splitter->setObjectName(QString::fromLatin1(name));
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, rightShare);
  return splitter;
}

// The names are built from prefixes: master "gardeninfo" and detail "storeyinfo" give
// q_gardeninfo, ds_gardeninfo, t_storeyinfo and ds_storeyinfo. Both datasets use Dm1->ADO_system,
// so Dm1 must exist. The table follows the query's source through `linkFields`. Nothing is opened:
// the caller fills and opens the query, then opens the table.
std::tuple<TADOQuery*, TDataSource*, TADOTable*, TDataSource*> NewMasterDetail(QObject* owner, const char* master,
                                                                              const char* detail,
                                                                              const QString& table,
                                                                              const QString& linkFields) {
  const QByteArray m(master), d(detail);
  TADOQuery* query = NewQuery(owner, ("q_" + m).constData(), Dm1->ADO_system);
  TDataSource* querySource = NewDataSource(owner, ("ds_" + m).constData(), query);
  TADOTable* rows = NewTable(owner, ("t_" + d).constData(), Dm1->ADO_system, table, linkFields, querySource);
  return {query, querySource, rows, NewDataSource(owner, ("ds_" + d).constData(), rows)};
}

// ---------------------------------------------------------------------------------------
// Tool bars

QToolButton* NewToolButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption) {
  // A null `row` leaves the button unplaced, for the caller to put where it needs.
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(caption);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  b->setMinimumWidth(52);
  if (row) row->addWidget(b);
  return b;
}

// A negative margin or spacing in `look` keeps the layout's defaults; the frame is named only when
// `look.frameName` is given.
TToolBar NewToolBarFrame(QWidget* owner, const TToolBarLook& look) {
  TToolBar bar;
  bar.frame = new QFrame(owner);
  nameIt(bar.frame, look.frameName);
  if (look.framed) bar.frame->setFrameShape(QFrame::StyledPanel);
  bar.row = new QHBoxLayout(bar.frame);
  if (look.margin >= 0) bar.row->setContentsMargins(look.margin, look.margin, look.margin, look.margin);
  if (look.spacing >= 0) bar.row->setSpacing(look.spacing);
  return bar;
}

// Every panel made here gets the same object name, "Panel2".
QFrame* NewEditorPanel(QWidget* owner) {
  auto* panel = new QFrame(owner);
  panel->setObjectName(QStringLiteral("Panel2"));
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

namespace {
// A hint that gives way to its row's boxes: each line ends in "…" when its width is short of
// it, the whole text then its tool tip.
class THintLabel : public QLabel {
 public:
  // The whole text is kept in `whole_`, because the shown text may later be cut and fit() must
  // start from the whole each time.
  THintLabel(QWidget* parent, const QString& text) : QLabel(parent), whole_(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QLabel::setText(text);
  }
  QSize sizeHint() const override { return wholeSize(); }
  // The width is the smaller of the whole text's width and a two-character sample with margins.
  // The height is always the whole height, so lines are cut at their ends but never dropped.
  QSize minimumSizeHint() const override {
    // Room for the first character of each line and the sign.
    const QFontMetrics fm = fontMetrics();
    const QSize whole = wholeSize();
    return QSize(std::min(whole.width(), fm.horizontalAdvance(QStringLiteral("操…")) + margins()), whole.height());
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }

 private:
  // The contents margins plus the label's own margin on both sides.
  int margins() const {
    const QMargins m = contentsMargins();
    return m.left() + m.right() + 2 * margin();
  }
  // The width of a line as the text is drawn: whole pixels rounded up, so that a label given its
  // whole size never cuts its own line by a fraction of a pixel.
  int lineWidth(const QString& line) const { return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(line))); }
  // The width of the widest line, and the line spacing times the number of lines. For example, two
  // lines with a line spacing of 14 and no margins give a height of 28.
  QSize wholeSize() const {
    const QFontMetrics fm = fontMetrics();
    int width = 0;
    const QStringList lines = whole_.split(QLatin1Char('\n'));
    for (const QString& line : lines) width = std::max(width, lineWidth(line));
    const QMargins m = contentsMargins();
    return QSize(width + margins(), int(lines.size()) * fm.lineSpacing() + m.top() + m.bottom() + 2 * margin());
  }
  // Each line that fits the room is shown whole; otherwise it is cut at its right end with "…".
  // The tool tip shows the whole text only when some line was cut.
  void fit() {
    const QFontMetrics fm = fontMetrics();
    const int room = contentsRect().width() - 2 * margin();
    QStringList shown;
    for (const QString& line : whole_.split(QLatin1Char('\n')))
      shown << (lineWidth(line) <= room ? line : fm.elidedText(line, Qt::ElideRight, room));
    const QString text = shown.join(QLatin1Char('\n'));
    setToolTip(text == whole_ ? QString() : whole_);
    // The text is set only when it changed, so a resize does not start a needless new layout pass.
    if (text != QLabel::text()) QLabel::setText(text);
  }
  QString whole_;
};
}  // namespace

// An invalid colour throws an Exception naming the hint; a valid one becomes a style sheet colour,
// with bold added on request.
QLabel* NewHintLabel(QWidget* parent, const QString& text, const QColor& colour, bool bold) {
  // A colour no name gives would show the hint black: a mistake of the window's own.
  if (!colour.isValid()) throw Exception(u("提示“%1”没有颜色").arg(text));
  auto* hint = new THintLabel(parent, text);
  hint->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()) + (bold ? QStringLiteral(" font-weight: bold;") : QString()));
  return hint;
}

// The hint is blue and comes 16 pixels after the bar's buttons. The stretch after it takes the
// row's spare width, and when the row is crowded the hint shrinks towards its minimumSizeHint.
QLabel* AddToolBarHint(const TToolBar& bar, const char* name, const QString& text) {
  QLabel* hint = NewHintLabel(bar.frame, text, QColor(Qt::blue));
  nameIt(hint, name);
  bar.row->addSpacing(16);
  bar.row->addWidget(hint);
  bar.row->addStretch(1);
  return hint;
}

// The box becomes read-only and its own button is hidden whether or not the "…" button is added;
// the click marks the press as handled and runs under Guard.
void AddPickButton(TDBComboBoxEh* box, std::function<void()> click) {
  box->SetReadOnly(true);
  box->EditButton()->SetVisible(false);
  // Alt+Down in the box presses the "…", which itself takes no focus.
  if (TEditButtonEh* b = box->EditButtons()->Add()) {
    b->SetStyle(ebsEllipsisEh);
    b->SetShortCut(kAltDownShortCut);
    b->SetHint(QString::fromUtf8("选择（Alt+↓）"));
    b->SetVisible(true);
    b->OnClick = [click = std::move(click)](QObject*, bool& handled) {
      handled = true;
      Guard([&] { click(); });
    };
  }
}

// One table drives the four buttons: the member each fills, its name, text, tool tip and the
// dataset step it runs.
TDBNavigatorBar::TDBNavigatorBar(QWidget* parent, TDataSource* source) : QWidget(parent), source_(source) {
  setObjectName(QStringLiteral("DBNavigator1"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  const struct {
    QToolButton* TDBNavigatorBar::*button;
    const char* name;
    const char* text;
    const char* hint;
    void (TDataSet::*step)();
  } buttons[] = {{&TDBNavigatorBar::First, "First", "|<", "首记录", &TDataSet::First},
                 {&TDBNavigatorBar::Prior, "Prior", "<", "上一条记录", &TDataSet::Prior},
                 {&TDBNavigatorBar::Next, "Next", ">", "下一条记录", &TDataSet::Next},
                 {&TDBNavigatorBar::Last, "Last", ">|", "尾记录", &TDataSet::Last}};
  for (const auto& b : buttons) {
    QToolButton* button = NewToolButton(this, row, b.name, QString::fromLatin1(b.text));
    button->setToolTip(QString::fromUtf8(b.hint));
    this->*b.button = button;
    // The dataset is read from the source at each click, so a changed dataset is followed. The
    // step runs only in browse, so these buttons never move off a pending insert or edit.
    connect(button, &QToolButton::clicked, this, Guarded([this, step = b.step] {
              TDataSet* d = source_->DataSet();
              if (d && d->Active() && d->State() == dsBrowse) (d->*step)();
            }));
  }
}

// A caption containing "代码", such as "楼宇代码：", gives Code; any other, such as "楼宇名称：", gives Name.
SearchListKind SearchListKindOf(const QString& caption) {
  return caption.contains(QString::fromUtf8("代码")) ? SearchListKind::Code : SearchListKind::Name;
}

namespace {
// A value of a search box's kind at the length the box keeps: a code of kSearchCodeChars digits, a
// name of kSearchNameChars Chinese characters. A drop-down and a text box of one kind hold it alike.
QString TypicalSearchValue(SearchListKind kind) {
  return kind == SearchListKind::Code ? QString(kSearchCodeChars, QLatin1Char('0')) : QString(kSearchNameChars, QChar(0x697C));  // 楼
}
}  // namespace

void FitSearchList(QComboBox* box, SearchListKind kind) {
  // The width of a box whose text field holds `text` whole.
  auto boxFor = [box](const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = true;
    const QFontMetrics metrics = box->fontMetrics();
    // The text field's own margins inside the box (a line edit keeps a few pixels each side).
    const QSize inner(metrics.horizontalAdvance(text) + 8, metrics.height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, inner, box).width();
  };
  // Never narrower than 120 pixels, nor narrower than a typical value of the kind.
  const int least = std::max(120, boxFor(TypicalSearchValue(kind)));
  // The widest the box may grow is kSearchNameLimit characters, and never less than `least`.
  const int most = std::max(least, boxFor(QString(kSearchNameLimit, QChar(0x697C))));
  box->setMaximumWidth(most);
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The box's least width holds its longest entry too (up to the limit), so that a crowded row
  // does not squeeze it below it; entries read after the window opened widen it as well.
  // Its drop-down list shows every entry whole, however long, beyond the box's own width.
  auto refit = [box, boxFor, least, most] {
    int width = least, widest = 0;
    for (int i = 0; i < box->count(); ++i) {
      width = std::max(width, boxFor(box->itemText(i)));
      widest = std::max(widest, box->view()->fontMetrics().horizontalAdvance(box->itemText(i)));
    }
    box->setMinimumWidth(std::min(width, most));
    // An entry's margins in the list, its frame and the scroll bar beside the entries.
    box->view()->setMinimumWidth(widest + 16 + 2 * box->view()->frameWidth() +
                                 box->view()->verticalScrollBar()->sizeHint().width());
  };
  // Fitted now for the entries already there, then again whenever the model's rows or data change;
  // the connections end with the box.
  refit();
  if (box->lineEdit()) SignCutText(box->lineEdit());
  QAbstractItemModel* model = box->model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, box, refit);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, refit);
  QObject::connect(model, &QAbstractItemModel::modelReset, box, refit);
  QObject::connect(model, &QAbstractItemModel::dataChanged, box, refit);
}

// The width of a line edit holding a typical value of `kind`, with the same 8-pixel inner margin
// as FitSearchList; the frame width counts only when the box has a frame.
int SearchTextWidth(const QLineEdit* box, SearchListKind kind) {
  const QFontMetrics metrics = box->fontMetrics();
  const int text = metrics.horizontalAdvance(TypicalSearchValue(kind));
  QStyleOptionFrame option;
  option.initFrom(box);
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  // The text field's own margins inside the box (a line edit keeps a few pixels each side).
  const QSize inner(text + 8, metrics.height());
  return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, box).width();
}

namespace {
// Paints a text box's text, while the clerk is not in it and it does not fit, as the grid paints
// a cell's: the beginning that fits and "…", the whole text as the tool tip.
class CutTextSign : public QObject {
 public:
  // The filter is the box's child, so it goes with the box.
  explicit CutTextSign(QLineEdit* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    // Only when the text is cut is the box painted here: panel, clip, pen of the enabled or
    // disabled palette, then the cut text. Returning true keeps QLineEdit from painting over it.
    if (event->type() == QEvent::Paint && Cut()) {
      QPainter p(box_);
      const QStyleOptionFrame option = Frame();
      box_->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, box_);
      const QRect r = TextRect();
      p.setClipRect(r);
      p.setPen(box_->palette().color(box_->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
      p.setFont(box_->font());
      p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute,
                 box_->fontMetrics().elidedText(box_->text(), Qt::ElideRight, r.width()));
      return true;
    }
    // The tool tip shows the whole text only while it is cut; otherwise the box's own tool tip
    // handling runs.
    if (event->type() == QEvent::ToolTip && Cut()) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), box_->text(), box_);
      return true;
    }
    return false;
  }

 private:
  // Builds the same frame option the line edit paints with, so the panel drawn here matches its
  // own.
  QStyleOptionFrame Frame() const {
    QStyleOptionFrame option;
    option.initFrom(box_);
    option.rect = box_->rect();
    option.lineWidth = box_->hasFrame() ? box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box_) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box_->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
  }
  // Where the box lays its text: inside its contents, its text margins and the few pixels the
  // line edit keeps on each side.
  QRect TextRect() const {
    const QStyleOptionFrame option = Frame();
    const QRect contents = box_->style()->subElementRect(QStyle::SE_LineEditContents, &option, box_);
    return contents.marginsRemoved(box_->textMargins()).adjusted(2, 1, -2, -1);
  }
  // Never cut while the clerk is in the box or its drop-down, for non-normal echo modes (so a
  // hidden text never reaches the tool tip), or when empty; otherwise only when the text is wider
  // than its room.
  bool Cut() const {
    // A drop-down's text field is in use while its drop-down has the focus.
    auto* list = qobject_cast<QComboBox*>(box_->parentWidget());
    if (box_->hasFocus() || (list && list->hasFocus()) || box_->echoMode() != QLineEdit::Normal || box_->text().isEmpty())
      return false;
    return box_->fontMetrics().horizontalAdvance(box_->text()) > TextRect().width();
  }
  QLineEdit* box_;
};
}  // namespace

// The property marks a box already signed, so a second call, such as NewLineEdit and then
// FitSearchText, adds no second filter.
void SignCutText(QLineEdit* box) {
  if (box->property("cutTextSigned").toBool()) return;
  box->setProperty("cutTextSigned", true);
  box->installEventFilter(new CutTextSign(box));
}

void FitSearchText(QLineEdit* box, SearchListKind kind) {
  box->setMinimumWidth(SearchTextWidth(box, kind));
  SignCutText(box);
}

// An editable drop-down or a line edit is fitted by the caption's kind; a drop-down that cannot be
// edited is left as it is.
void FitSearchEditor(QWidget* editor, const QString& caption) {
  if (auto* box = qobject_cast<QComboBox*>(editor); box && box->isEditable())
    FitSearchList(box, SearchListKindOf(caption));
  else if (auto* line = qobject_cast<QLineEdit*>(editor))
    FitSearchText(line, SearchListKindOf(caption));
}

QLineEdit* NewLineEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  nameIt(e, name);
  SignCutText(e);
  return e;
}

// The captions and editors run left to right, each editor fitted by its caption, then the search
// button; the stretch keeps them at the left.
QFrame* NewSearchRow(QWidget* owner, const char* name, std::initializer_list<std::pair<const char*, QWidget*>> editors,
                     QWidget* searchButton) {
  auto* frame = new QFrame(owner);
  nameIt(frame, name);
  auto* row = new QHBoxLayout(frame);
  for (const auto& [caption, editor] : editors) {
    row->addWidget(new QLabel(QString::fromUtf8(caption), frame));
    row->addWidget(editor);
    FitSearchEditor(editor, QString::fromUtf8(caption));
  }
  row->addWidget(searchButton);
  row->addStretch(1);
  return frame;
}

// ---------------------------------------------------------------------------------------
// Queries and picker lists

void ReopenQuery(TADOQuery* query, const QStringList& sqlLines) {
  // The query is closed before its SQL changes; the lines are added in the order given.
  query->Close();
  query->SQL.Clear();
  for (const QString& line : sqlLines) query->SQL.Add(line);
  query->Open();
}

// Remembers the current row's key values and row number, then reopens and returns to the row with
// the same keys, letter case aside. If it is gone, the same row number is used, clamped to the
// rows there: row 5 of a query now holding 3 rows becomes row 3. A closed query, or an empty one
// after reopening, is left as it is.
void RereadAtLine(TADOQuery* query, const QString& keyFields) {
  if (!query->Active()) return;
  QVector<Variant> line;
  // Several key fields are separated by ';' and become an array of values; a single field stays a
  // single value.
  for (const QString& field : keyFields.split(QLatin1Char(';'))) line << query->FieldByName(field)->Value();
  const int at = query->RecNo();
  query->Close();
  query->Open();
  if (query->IsEmpty()) return;
  const Variant keys = line.size() == 1 ? line.first() : Variant::array(line);
  if (!query->Locate(keyFields, keys, loCaseInsensitive)) query->SetRecNo(std::clamp(at, 1, query->RecordCount()));
}

// Empties the shared scratch table 通用 and reopens Dm1->q_tongyong on it in `orderLine`'s order;
// whatever the query held before is closed.
void ResetScratchList(const QString& orderLine) {
  TADOQuery* q = Dm1->q_tongyong;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(QString::fromUtf8("delete from 通用"));
  q->ExecSQL();
  ReopenQuery(q, {QString::fromUtf8("select * from 通用"), orderLine});
}

// Reads `field` from every row in the order of the query, then closes the query. With `distinct`,
// a value repeating an earlier one by AddCodeOnce's rule is dropped and the first spelling is
// kept.
QStringList FieldValues(TADOQuery* query, const QStringList& sqlLines, const QString& field, bool distinct) {
  ReopenQuery(query, sqlLines);
  QStringList values;
  for (query->First(); !query->Eof(); query->Next()) {
    const QString value = query->FieldByName(field)->AsString();
    if (distinct) AddCodeOnce(values, value);
    else values << value;
  }
  query->Close();
  return values;
}

QStringList SearchFieldValues(const QStringList& sqlLines, const QString& field, bool distinct) {
  return FieldValues(Dm1->q_search, sqlLines, field, distinct);
}

// The box's earlier entries are cleared before the values are added.
void FillComboFromQuery(QComboBox* box, TADOQuery* query, const QStringList& sqlLines, const QString& field) {
  const QStringList values = FieldValues(query, sqlLines, field);
  box->clear();
  box->addItems(values);
}

// Empty when the operator is not bound to one estate; with a table, that table's own estate rule
// is used; without one, a plain 小区代码 test is used.
QString EstateScopeCondition(const QString& table) {
  if (!GardenScoped) return QString();
  if (!table.isEmpty()) return EstateRowsCondition(table, CurrentGardenCode);
  return QStringLiteral("(") + QString::fromUtf8("小区代码=") + SqlQuote::Stored(CurrentGardenCode) + QStringLiteral(")");
}

// The where line is added only for an operator bound to one estate, and the order line only when
// given, so a caller may append more lines, such as a union, before its own order.
QStringList EstateScopedSelect(const QString& select, const QString& orderBy) {
  QStringList lines{select};
  if (GardenScoped) lines << QStringLiteral("where ") + EstateScopeCondition();
  if (!orderBy.isEmpty()) lines << orderBy;
  return lines;
}

QStringList EstateKeySql(const QString& table, const QString& estateCode, const QString& field, const QString& value) {
  return {QString::fromUtf8("select * from ") + table + QStringLiteral(" "),
          QStringLiteral("where ") + KeptEstateIs(estateCode) + QStringLiteral("and") + KeptCodeIs(field, value)};
}

// The house ledger tables take their own estate rule; other tables take SameEstateCondition.
QStringList EstateRowsSql(const QString& table, const QString& field, const QString& value, const QString& estateCode) {
  return {QString::fromUtf8("select * from ") + table + QStringLiteral(" "),
          QStringLiteral("where (") + field + QStringLiteral("=") + SqlQuote::Stored(value) + QStringLiteral(")and") +
              (HouseLedgerTables().contains(table) ? EstateRowsCondition(table, estateCode) : SameEstateCondition(estateCode))};
}

// ---------------------------------------------------------------------------------------
// Searches

namespace {
// The where line comes only with conditions, but `orderBy` is always added, even when empty.
QStringList searchLines(const QString& select, const QString& conditions, const QString& orderBy) {
  QStringList lines{select};
  if (!conditions.isEmpty()) lines << QStringLiteral(" where ") + conditions;
  lines << orderBy;
  return lines;
}
}  // namespace

void SearchList(TADOQuery* query, const QString& select, const QString& conditions, const QString& orderBy) {
  ReopenQuery(query, searchLines(select, conditions, orderBy));
  if (query->IsEmpty()) ShowInformation(QString::fromUtf8("没有找到合适的记录！"));
}

// Without conditions the clerk is told, the first editor takes the focus and nothing runs; a null
// query also gives false. The result is false only when no rows came back and the clerk chooses to
// search again; an empty result with the other answer still returns true.
bool SearchFromDialog(TADOQuery* query, const QString& select, const QString& conditions, const QString& orderBy,
                      QWidget* firstEditor) {
  if (conditions.isEmpty()) {
    ShowNotice(QString::fromUtf8("没有输入查询条件,请重新输入!"));
    firstEditor->setFocus();
    return false;
  }
  if (!query) return false;
  ReopenQuery(query, searchLines(select, conditions, orderBy));
  return !(query->IsEmpty() && AskYesNo(QString::fromUtf8("没有找到合适的记录,是否重新查找!!"), QString::fromUtf8("提示"), mrYes));
}

// ---------------------------------------------------------------------------------------
// Search conditions

QString CodeInUpperCase(const QString& code) {
  // Only ASCII a–z are raised, by the 0x20 between the cases: "a1ü" becomes "A1ü", and other
  // letters stay as they are.
  QString upper = code;
  for (QChar& c : upper)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(char16_t(c.unicode() - 0x20));
  return upper;
}

QString CodeKey(const QString& code) { return SqlQuote::NoCaseKey(code); }

// Codes of different lengths never match, whatever their keys.
bool SameCode(const QString& a, const QString& b) { return a.size() == b.size() && CodeKey(a) == CodeKey(b); }

// The same ASCII-only raise in SQL, so a stored code compares as CodeInUpperCase raises a typed
// one.
QString CodeInUpperCaseTerm(const QString& expr) {
  return QStringLiteral("translate(") + expr +
         QStringLiteral(", 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')");
}

// A text that is exactly one of the listed entries is used as it stands; any other is taken as
// typed, through TypedCode.
QString FilterValue(const QString& text, const QStringList& listed) {
  return listed.contains(text, Qt::CaseSensitive) ? text : TypedCode(text);
}

QString FilterValue(const QComboBox* box) {
  QStringList listed;
  for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
  return FilterValue(box->currentText(), listed);
}

// A linear scan by SameCode; the first spelling added stays.
void AddCodeOnce(QStringList& codes, const QString& code) {
  for (const QString& c : codes)
    if (SameCode(c, code)) return;
  codes << code;
}

QString NameKey(const QString& kept) { return CodeKey(TypedCode(kept)); }

bool SameName(const QString& a, const QString& b) { return NameKey(a) == NameKey(b); }

// An empty name is never added; names are stored as typed and compared by NameKey.
void AddNameOnce(QStringList& names, const QString& kept) {
  const QString name = TypedCode(kept);
  if (name.isEmpty()) return;
  for (const QString& n : names)
    if (SameName(n, name)) return;
  names << name;
}

void AddNameOnce(QComboBox* box, const QString& kept) {
  const QString name = TypedCode(kept);
  if (name.isEmpty()) return;
  for (int i = 0; i < box->count(); ++i)
    if (SameName(box->itemText(i), name)) return;
  box->addItem(name);
}

// Keeps each name once, in the order of its first appearance.
QStringList NamesOnce(const QStringList& kept) {
  QStringList names;
  for (const QString& k : kept) AddNameOnce(names, k);
  return names;
}

// `op` lets a caller negate the test; the escape clause goes with the pattern so that escaped
// wildcards in `value` match literally.
QString LikeCondition(const QString& field, const QString& value, const QString& op) {
  return QStringLiteral("(") + field + QStringLiteral(" ") + op + QStringLiteral(" ") +
         SqlQuote::Like(value, true, true) + SqlQuote::LikeEscape() + QStringLiteral(")");
}

// Covers whole days: from the day of `from` through the end of `to`'s day, so times within the
// first and last days are included. Jet takes its own date literal; other targets take the text
// form.
QString DaysCondition(const QString& field, TDateTime from, TDateTime to, TDateLiteral literal) {
  auto quote = [literal](TDateTime d) {
    return literal == TDateLiteral::Jet ? SqlQuote::Date(d) : SqlQuote::DateText(d);
  };
  return QStringLiteral("(") + field + QStringLiteral(" between ") + quote(DateOf(from)) + QStringLiteral(" and ") +
         quote(EndOfDay(to)) + QStringLiteral(")");
}

// Empty conditions are dropped, so optional filters can be chained without checks.
TSearchConditions& TSearchConditions::Add(const QString& condition) {
  if (!condition.isEmpty()) parts_ << condition;
  return *this;
}

// A value that is empty once typed adds no condition, so an empty search box does not filter.
TSearchConditions& TSearchConditions::Contains(const QString& field, const QString& value, const QString& op) {
  // The text searched for as typed: blanks around it are no part of it.
  const QString typed = TypedCode(value);
  if (!typed.isEmpty()) parts_ << LikeCondition(field, typed, op);
  return *this;
}

// The test for emptiness uses the typed form, but KeptCodeIs receives the value as given.
TSearchConditions& TSearchConditions::Is(const QString& field, const QString& value) {
  if (!TypedCode(value).isEmpty()) parts_ << KeptCodeIs(field, value);
  return *this;
}

TSearchConditions& TSearchConditions::Equals(const QString& field, const QString& value) {
  const QString typed = TypedCode(value);
  if (!typed.isEmpty())
    parts_ << QStringLiteral("(") + field + QStringLiteral(" = ") + SqlQuote::Text(typed) + QStringLiteral(")");
  return *this;
}

// Always added: a date range has no empty case.
TSearchConditions& TSearchConditions::Days(const QString& field, TDateTime from, TDateTime to, TDateLiteral literal) {
  parts_ << DaysCondition(field, from, to, literal);
  return *this;
}

// Empty when the operator is not bound to one estate, so Add drops it.
TSearchConditions& TSearchConditions::EstateScope(const QString& table) { return Add(EstateScopeCondition(table)); }

// Joined with "and" and no blanks, which only works because every part built in this file is in
// parentheses.
QString TSearchConditions::Text() const { return parts_.join(QStringLiteral("and")); }

// Runs up to the later of the current year and `latest`. For example, with `first` two years
// before the current one and `latest` 0, there are three entries; a larger `latest` extends the
// list.
QStringList YearsFrom(int first, int latest, const QString& suffix) {
  const int last = std::max(QDate::currentDate().year(), latest);
  QStringList years;
  for (int y = first; y <= last; ++y) years << QString::number(y) + suffix;
  return years;
}

namespace {
int latestYear(const QString& sql) {
  // Returns 0 when there is no data module or open connection, or when the query finds no row; the
  // first column is read as an integer.
  if (!Dm1 || !Dm1->ADO_system || !Dm1->ADO_system->Connected()) return 0;
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(sql);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields()[0]->AsInteger();
}
}  // namespace

// Years are written with four digits; the last of them is the first step back along the index of
// months (a max() of a computed value would read the whole index: a tenth of a second on a
// large office, at every opening of a window with a year box).
int LatestBillYear() {
  // The glob keeps only four-digit years, so text order matches number order and other values are
  // skipped.
  return latestYear(u("select cast(年度 as integer) from 收费明细表 where 年度 glob '[0-9][0-9][0-9][0-9]' order by 年度 desc limit 1"));
}
// Takes the year from the first four characters of 投诉日期 and reads the highest one.
int LatestComplaintYear() { return latestYear(u("select max(cast(substr(投诉日期, 1, 4) as integer)) from 业主投诉表")); }
