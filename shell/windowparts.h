#pragma once

// The parts every window builds the same way, described once: its queries and tables with
// their data sources, its tool bar of named buttons, the lists its pickers offer, and the
// conditions of its search. A window states these as data and keeps only its own rules.

#include <QPushButton>
#include <QToolButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <tuple>

#include "platform/datetime.h"
#include "platform/textlength.h"
#include "platform/ui.h"

class QComboBox;
class TDBComboBoxEh;
class QLabel;
class QLineEdit;
class QDialog;
class QGridLayout;
class TCustomDBGridEh;
class TDBGridEh;
class TPrintDBGridEh;
class QFrame;
class QHBoxLayout;
class QSplitter;
class QVBoxLayout;
class QObject;
class QWidget;
class TADOConnection;
class TADOQuery;
class TADOTable;
class TDataSet;
class TDataSource;

// The wait cursor for as long as the object lives (a long search, computation or file
// operation).
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// ---------------------------------------------------------------------------------------
// Data components

// A query over `connection` with its object name (none when `name` is null).
TADOQuery* NewQuery(QObject* owner, const char* name, TADOConnection* connection);
// A whole table over `connection`. With `master`, a detail of it: only the rows whose
// `masterFields` equal the master's current ones.
TADOTable* NewTable(QObject* owner, const char* name, TADOConnection* connection, const QString& tableName,
                    const QString& masterFields = QString(), TDataSource* master = nullptr);
// A data source of `dataSet` with its object name (none when `name` is null).
TDataSource* NewDataSource(QObject* owner, const char* name, TDataSet* dataSet);

// True when there is a dataset, it is open and it has rows.
bool HasRows(TDataSet* dataSet);
// True while the row of the dataset is being edited or added.
bool IsEditingRow(TDataSet* dataSet);
// The row shown put into editing (a row already being edited or added stays so): false when
// the dataset is closed or has no row.
bool EditShownRow(TDataSet* dataSet);
// The pending change of the row (an edit or a new row) cancelled; nothing happens without one
// (or without a dataset).
void CancelPendingChange(TDataSet* dataSet);
// Escape on a window holding a record being added or edited: an open drop-down, calendar or
// cell editor takes it first (and closes); what reaches the window is swallowed while `pending`
// says a record is being added or edited, so one Escape never drops what was typed. Otherwise
// Escape closes the window as before. 取消, 返回 and the close box keep their own meaning.
void KeepRecordOnEscape(QDialog* window, std::function<bool()> pending);
// The same, the record being any of `dataSets` while it is being edited or added.
void KeepRecordOnEscape(QDialog* window, std::initializer_list<TDataSet*> dataSets);

// The data of a window listing, beside a master list, the rows of `table` that belong to the
// master's current row: the query "q_<master>" with its source "ds_<master>" and the table
// "t_<detail>" (linked by `linkFields`) with its source "ds_<detail>", over the main database.
std::tuple<TADOQuery*, TDataSource*, TADOTable*, TDataSource*> NewMasterDetail(QObject* owner, const char* master,
                                                                              const char* detail,
                                                                              const QString& table,
                                                                              const QString& linkFields);

// A data-aware editor of `field` of `source` with its object name.
template <class E>
E* NewBoundEditor(QWidget* parent, const char* name, TDataSource* source, const QString& field) {
  auto* e = new E(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->SetDataSource(source);
  e->SetDataField(field);
  return e;
}
template <class E>
E* NewBoundEditor(QWidget* parent, const char* name, TDataSource* source, const char* field) {
  return NewBoundEditor<E>(parent, name, source, QString::fromUtf8(field));
}

// One editor of a detail panel's grid of captions and editors: its caption stands in column
// 2*col (none when the caption is empty), the editor beside it spanning `span` columns.
struct TPlacedEditor {
  const char* caption;
  QWidget* editor;
  int row, col;
  int span = 1;
};
void PlaceEditors(QGridLayout* grid, QWidget* parent, std::initializer_list<TPlacedEditor> editors,
                  Qt::Alignment captionAlignment = Qt::AlignRight);

// Captioned editors one under the other from `row` down: each caption in column 0, its editor
// beside it spanning `span` columns. Returns the row after the last.
int PlaceCaptionedRows(QGridLayout* grid, QWidget* parent, int row,
                       std::initializer_list<std::pair<const char*, QWidget*>> rows, int span = 1,
                       Qt::Alignment captionAlignment = Qt::AlignRight);

// The first row of a detail panel's grid: the caption, then the code editor with `beside` (a
// button or a box) to its right.
void PlaceCodeEditor(QGridLayout* grid, QWidget* panel, const QString& caption, QWidget* code, QWidget* beside);

// The input method name of each editor (see SetImeName).
void SetImeNames(std::initializer_list<QWidget*> editors, const QString& name);

// A list grid with its object name, set up as the record windows use it (SetupListGrid).
TDBGridEh* NewListGrid(QWidget* parent, const char* name, TDataSource* source, int footerRows = 1);
// The grid's rows striped (StripeOddRows) through its cell parameters.
void StripeGridRows(TCustomDBGridEh* grid);
// The print component "PrintDBGridEh1"-style of a list grid, set up with SetupGridPrint.
TPrintDBGridEh* NewGridPrint(QObject* owner, const char* name, TDBGridEh* grid, const QString& listTitle);

// Opens `query` with the lines, shows a new W(owner) modally, frees it and closes the query:
// the menu commands whose window works on a query of the data module.
template <class W>
void RunModalOverQuery(QWidget* owner, TADOQuery* query, const QStringList& sqlLines);

// The windows' 9-point 宋体 font.
void SetWindowFont(QWidget* window);
// A dialog of the shell: its object name and title (none when empty) and the windows' font.
void SetupDialog(QWidget* dialog, const char* name, const QString& title);
// A fixed dialog of the shell: its object name and title, a title bar with (`closeButton`) or
// without the system menu and close button, and the windows' 9-point 宋体 font.
void SetupFixedDialog(QDialog* dialog, const char* name, const QString& title, bool closeButton);

// One push button of a dialog: the window's member that keeps it, its object name, its caption
// and the window's method its click runs.
template <class W>
struct TDialogButton {
  QPushButton* W::*member;
  const char* name;
  const char* caption;
  void (W::*handler)();
};

// The dialog's push buttons, in order: each made on the window, kept in its member, never the
// default button (Enter belongs to the editors) and wired to its handler (under the exception
// barrier).
template <class W>
void AddDialogButtons(W* window, std::initializer_list<TDialogButton<W>> buttons) {
  for (const TDialogButton<W>& d : buttons) {
    QPushButton* b = NewDialogButton(window, d.name, d.caption);
    window->*(d.member) = b;
    QObject::connect(b, &QPushButton::clicked, window, Guarded([window, fn = d.handler] { (window->*fn)(); }));
  }
}

// A push button with its object name and caption.
QPushButton* NewPushButton(QWidget* parent, const char* name, const char* caption);
// The same never made the default button: Enter belongs to the dialog's editors.
QPushButton* NewDialogButton(QWidget* parent, const char* name, const char* caption);
// A row of buttons standing to the right: the stretch, then the buttons in order.
QHBoxLayout* NewButtonRow(std::initializer_list<QWidget*> buttons);

// The body of a window (or of a part of it): its rows one under the other within `margin`
// pixels (the style's margins when negative) — the tool bar, the search and editor panels, ... —
// the last one (the list) taking the height.
QVBoxLayout* StackRows(QWidget* holder, std::initializer_list<QWidget*> rows, int margin = 2);
// A part of a window holding the rows one under the other without margins, the last one taking
// the height (an editor panel over its list, beside another list).
QWidget* NewColumn(QWidget* owner, std::initializer_list<QWidget*> rows);
// Widgets side by side in one row without margins, the first one taking `firstStretch` parts of
// the width (a panel beside a group).
QWidget* NewSideBySideRow(QWidget* owner, std::initializer_list<QWidget*> widgets, int firstStretch);
// Two lists side by side split where the operator drags (named `name` when given); as the window
// widens the right one takes `rightShare` parts and the left one keeps its width.
QSplitter* NewListSplitter(QWidget* owner, const char* name, QWidget* left, QWidget* right, int rightShare);

// ---------------------------------------------------------------------------------------
// Tool bars

// A flat tool button (glyph above caption) on `row` (when given), as every tool bar has them.
QToolButton* NewToolButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption);

// How a tool bar's frame looks. The record windows' bar is a framed panel with 2-pixel margins;
// the service windows' bar is a bare row with the style's margins (margin -1).
struct TToolBarLook {
  const char* frameName = nullptr;
  bool framed = true;
  int margin = 2;
  int spacing = 0;
};
inline constexpr TToolBarLook kRecordToolBar{"Panel1", true, 2, 0};
inline constexpr TToolBarLook kServiceToolBar{nullptr, false, -1, 0};
// A bare row with the style's margins and spacing (spacing -1).
inline constexpr TToolBarLook kPlainToolBar{nullptr, false, -1, -1};

// A tool bar: its frame and its row (more widgets and the stretch go on the row).
struct TToolBar {
  QFrame* frame = nullptr;
  QHBoxLayout* row = nullptr;
};
TToolBar NewToolBarFrame(QWidget* owner, const TToolBarLook& look);

// One button of a tool bar: the window's member that keeps it (or none), its object name, its
// caption and the window's method its click runs (or none).
template <class W>
struct TToolAction {
  QToolButton* W::*member;
  const char* name;
  const char* caption;
  void (W::*handler)() = nullptr;
};

// The buttons on `row`, in order: each made, kept in its member and wired to its handler
// (under the exception barrier).
template <class W>
void AddToolActions(W* window, QWidget* parent, QHBoxLayout* row, std::initializer_list<TToolAction<W>> actions) {
  for (const TToolAction<W>& a : actions) {
    QToolButton* b = NewToolButton(parent, row, a.name, QString::fromUtf8(a.caption));
    if (a.member) window->*(a.member) = b;
    if (a.handler)
      QObject::connect(b, &QToolButton::clicked, window,
                       Guarded([window, fn = a.handler] { (window->*fn)(); }));
  }
}

// A whole tool bar: the frame of `look` and its buttons, in order.
template <class W>
TToolBar NewToolBar(W* window, const TToolBarLook& look, std::initializer_list<TToolAction<W>> actions) {
  TToolBar bar = NewToolBarFrame(window, look);
  AddToolActions(window, bar.frame, bar.row, actions);
  return bar;
}

// The framed panel "Panel2" that holds a record window's editors.
QFrame* NewEditorPanel(QWidget* owner);

// A hint in blue on the tool bar's row after a gap, then the stretch.
QLabel* AddToolBarHint(const TToolBar& bar, const char* name, const QString& text);

// A list box whose value is set only through its pick button ("…"), which runs `click`
// (under the exception barrier). Such a box has no list of its own: its drop-down arrow is
// hidden, so the "…" is its only button. Alt+Down in it (the key that opens every list box's list)
// presses the "…"; a window whose box hands the keys on when entered keeps that rule.
void AddPickButton(TDBComboBoxEh* box, std::function<void()> click);

// A record navigator: first, prior, next, last over the data set of `source`, with the hints
// 首记录, 上一条记录, 下一条记录 and 尾记录. It moves the data set itself, so that every control
// bound to it (and every detail linked to it) follows; a row being edited is not left.
class TDBNavigatorBar : public QWidget {
  Q_OBJECT
 public:
  TDBNavigatorBar(QWidget* parent, TDataSource* source);
  QToolButton* First = nullptr;
  QToolButton* Prior = nullptr;
  QToolButton* Next = nullptr;
  QToolButton* Last = nullptr;

 private:
  TDataSource* source_;
};

// What a search row's drop-down offers: codes (房屋代码) or names (楼宇名称, 关联单位, 收费项目).
enum class SearchListKind { Code, Name };
// The kind of the drop-down a search row captions `caption` ("房屋代码：" offers codes).
SearchListKind SearchListKindOf(const QString& caption);
// Gives a search row's drop-down the width its values need, whatever it offers when the window
// opens: at least a value of its kind (a code of kSearchCodeChars characters, a name of
// kSearchNameChars Chinese characters, and never less than 120 pixels), and wider as entries
// read later grow, up to a name of kSearchNameLimit characters so that a row of such boxes stays
// on the screen. Every window's search row sizes its drop-downs here.
void FitSearchList(QComboBox* box, SearchListKind kind);
inline constexpr int kSearchCodeChars = 12;
inline constexpr int kSearchNameChars = 10;
inline constexpr int kSearchNameLimit = 16;

// A text box of a window (a search row's, a query dialog's) that, while the clerk is not in it,
// shows a text too long for it ending in "…" with the whole text as its tool tip, never cut at
// its edge without a sign; in it, the text scrolls under the caret as typed. The windows make
// every text box of theirs so (NewLineEdit, FitSearchText, and FitSearchList a drop-down's text
// field), a password's excepted.
void SignCutText(QLineEdit* box);
// A plain line editor with its object name (SignCutText).
QLineEdit* NewLineEdit(QWidget* parent, const char* name);
// A search row: the frame `name` holding each caption followed by its editor, then the
// search button and the stretch.
QFrame* NewSearchRow(QWidget* owner, const char* name, std::initializer_list<std::pair<const char*, QWidget*>> editors,
                     QWidget* searchButton);

// ---------------------------------------------------------------------------------------
// Queries and picker lists

// Closes the query, sets its lines and opens it.
void ReopenQuery(TADOQuery* query, const QStringList& sqlLines);
// Reads the open list `query` again, its lines unchanged, and goes back to the line it stood at
// (the same values of `keyFields`, letter case aside); that line gone, to the line now in its
// place. For a list holding lines that stand only through the rows listed under them, after a
// command took such a row away.
void RereadAtLine(TADOQuery* query, const QString& keyFields);
// Empties the scratch table 通用 and opens Dm1.q_tongyong on it ("select * from 通用" and the
// given order line).
void ResetScratchList(const QString& orderLine);
// The values of `field` over the rows the lines find, in order; the query is closed again. A
// pick list names each value once (`distinct`, compared without regard to case, as the
// database compares): two estates may keep the same house codes and building names.
QStringList FieldValues(TADOQuery* query, const QStringList& sqlLines, const QString& field, bool distinct = true);
// The same through Dm1.q_search.
QStringList SearchFieldValues(const QStringList& sqlLines, const QString& field, bool distinct = true);
// Replaces the items of a list box with the values of `field` over the rows the lines find,
// each once.
void FillComboFromQuery(QComboBox* box, TADOQuery* query, const QStringList& sqlLines, const QString& field);

// The operator's estate as a condition: "(小区代码='code')" when the operator works on one
// estate, otherwise empty. Over a ledger `table` (its name or alias in the statement; its rows
// carry 房屋代码), the rows of that estate by the office's rule (EstateRowsCondition of
// shell/estatehouse.h): rows written without an estate when that estate owns them.
QString EstateScopeCondition(const QString& table = QString());
// The lines of a list of `select` (taken as written) limited to the operator's estate:
// the select, "where (小区代码='code')" when the operator works on one estate, then `orderBy`
// (left out when empty).
QStringList EstateScopedSelect(const QString& select, const QString& orderBy);

// The lines that find a row of `table` of exactly the estate `estateCode` (rows without an
// estate count as the empty estate's) whose `field` keeps the code `value` (KeptCodeIs): an
// estate's key in use.
QStringList EstateKeySql(const QString& table, const QString& estateCode, const QString& field, const QString& value);

// The lines that find the rows of `table` whose `field` is `value` in the estate `estateCode`:
// in a ledger of houses (HouseLedgerTables of shell/estatehouse.h) by the office's rule (rows
// written without an estate belong to the estate owning their house code), elsewhere as
// SameEstateCondition (rows without an estate count for every estate).
QStringList EstateRowsSql(const QString& table, const QString& field, const QString& value, const QString& estateCode);

// ---------------------------------------------------------------------------------------
// Searches

// The search of a list window: `query` reopened over the select line, " where " and the
// conditions when there are any, then the order line (the line a title click replaces);
// "没有找到合适的记录！" when nothing is found.
void SearchList(TADOQuery* query, const QString& select, const QString& conditions, const QString& orderBy);
// The search of a query dialog. Without conditions: "没有输入查询条件,请重新输入!" and the focus
// back to `firstEditor`. Otherwise `query` (when there is one) is reopened over the select line,
// " where " and the conditions, then the order line; when it finds nothing the operator may
// search again. True when the dialog closes.
bool SearchFromDialog(TADOQuery* query, const QString& select, const QString& conditions, const QString& orderBy,
                      QWidget* firstEditor);

// ---------------------------------------------------------------------------------------
// Search conditions

// A code as the clerk typed it: TypedCode (platform/textlength.h), the one reading the boxes,
// the fields that hold codes and the length limits share.
// A code in upper case as the tables compare codes without regard to case: the letters a to z
// only. Any other letter (full-width, accented) stays as typed, since a code kept otherwise
// than typed would not be found when the same text is typed again.
QString CodeInUpperCase(const QString& code);
// The key the tables compare and order a code by (or an item name, an estate code: any text
// kept as a key): A to Z in lower case, as the tables' case-insensitive comparison folds them,
// every other character as it is. The key of a code in a map, a set or a group.
QString CodeKey(const QString& code);
// Whether two codes are one as the tables compare them (their CodeKey is the same).
bool SameCode(const QString& a, const QString& b);
// The SQL term of the text `expr` with a to z in upper case, every other character as it is,
// for the company server, which compares text with letter case (and, in an office's own
// language, would fold other letters in ilike and upper()): a code compared as the tables
// compare it is this term against CodeInUpperCase of the code.
QString CodeInUpperCaseTerm(const QString& expr);
// TypedCodeTerm, KeptCodeIs and KeptEstateIs: platform/textlength.h.
// The value a filter box gives its condition: a text the box lists as it is (a name box lists
// each name as it reads, AddNameOnce); any other text is what the clerk typed, read by TypedCode.
QString FilterValue(const QString& text, const QStringList& listed);
QString FilterValue(const QComboBox* box);
// `code` added to `codes` unless a code the same by SameCode is there already (a list of
// distinct codes keeps the first spelling read).
void AddCodeOnce(QStringList& codes, const QString& code);
// The one rule of every box offering names the office keeps (buildings, units, house types) to
// choose rows by: each name as it reads (TypedCode: blanks another tool left around it aside),
// once whatever its letter case (CodeKey), the first spelling read; blanks alone name nothing.
// The name chosen selects the rows keeping it in any of those spellings (KeptCodeIs,
// TSearchConditions::Is). The charge items are offered as kept instead (ChargeItemNames,
// shell/storedcode.h).
void AddNameOnce(QStringList& names, const QString& kept);
void AddNameOnce(QComboBox* box, const QString& kept);
QStringList NamesOnce(const QStringList& kept);
// The key of a name kept in any of its spellings, as AddNameOnce offers it and KeptCodeIs finds
// it: the name as it reads (TypedCode), letters a to z without regard to case (CodeKey). Two
// kept names are one name when their keys are the same (a map of names, a list once each).
QString NameKey(const QString& kept);
bool SameName(const QString& a, const QString& b);

// How a date enters a condition: Jet's cdate('…') (SQLite connections only) or the bare text
// (both databases).
enum class TDateLiteral { Jet, Text };

// The conditions of a search, each in parentheses, joined by "and" in the order added.
class TSearchConditions {
 public:
  // A condition already in parentheses (nothing when empty).
  TSearchConditions& Add(const QString& condition);
  // "(field like '%value%' ESCAPE '\')" (with `op`, e.g. "ilike"): the value is matched
  // literally where it stands. Nothing when the value is blank.
  TSearchConditions& Contains(const QString& field, const QString& value, const QString& op = QStringLiteral("like"));
  // "(field = 'value')" with the value as typed (TypedCode). Nothing when the value is blank.
  TSearchConditions& Equals(const QString& field, const QString& value);
  // The rows whose `field` keeps the name `value` (a name box's FilterValue) however the name is
  // kept: KeptCodeIs, the blanks around it and letter case aside, as the boxes offer the name
  // once (AddNameOnce). Nothing when the value is empty.
  TSearchConditions& Is(const QString& field, const QString& value);
  // "(field between <first second of from> and <last second of to>)": whole days.
  TSearchConditions& Days(const QString& field, TDateTime from, TDateTime to,
                          TDateLiteral literal = TDateLiteral::Text);
  // The operator's estate, when the operator works on one.
  TSearchConditions& EstateScope(const QString& table = QString());

  bool IsEmpty() const { return parts_.isEmpty(); }
  const QStringList& Parts() const { return parts_; }
  // The conditions joined by "and"; empty when there are none.
  QString Text() const;

 private:
  QStringList parts_;
};

// "(field like '%value%' ESCAPE '\')" with `op` in place of like where given.
QString LikeCondition(const QString& field, const QString& value, const QString& op = QStringLiteral("like"));
// "(field between <from> and <to>)" over whole days.
QString DaysCondition(const QString& field, TDateTime from, TDateTime to, TDateLiteral literal = TDateLiteral::Text);

// ---------------------------------------------------------------------------------------

void CloseQuery(TADOQuery* query);

template <class W>
void RunModalOverQuery(QWidget* owner, TADOQuery* query, const QStringList& sqlLines) {
  ReopenQuery(query, sqlLines);
  {
    auto* window = new W(owner);
    RunModal(window);
    delete window;
  }
  CloseQuery(query);
}

// Year boxes. The years a box offers: from `first` (the box's own first year) to the current
// year, or to `latest` when that is later (the latest year the office's data hold), each
// followed by `suffix`.
QStringList YearsFrom(int first, int latest = 0, const QString& suffix = QString());
// The latest year of the office's bills (年度 of 收费明细表) and of its complaints (投诉日期 of
// 业主投诉表); 0 when there are none or the main database is not open.
int LatestBillYear();
int LatestComplaintYear();
