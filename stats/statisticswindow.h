#pragma once

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/sqlitecommits.h"
#include "platform/inputchars.h"
#include "platform/money.h"
#include "platform/variant.h"
#include "shell/recordwindow.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class TADOQuery;
class TDBGridEh;
class TPrintDBGridEh;
struct sqlite3;

// ---------------------------------------------------------------------------------------
// Periods

struct YearMonth {
  int year = 0;
  int month = 0;
  auto operator<=>(const YearMonth&) const = default;
  bool operator==(const YearMonth&) const = default;
};

// Every month from `from` to `to` inclusive, in calendar order; empty when `to` is earlier.
QList<YearMonth> MonthsBetween(YearMonth from, YearMonth to);
// "Y-M-1 0:0:0" and "Y-M-<last day> 23:59:59" (unpadded), the texts cdate reads.
QString MonthStartText(int year, int month);
QString MonthEndText(int year, int month);

// A date box: a date picker that can also hold no date. Statistics use the year-and-month
// form ("yyyy年MM月"); the complaint statistics a whole date.
class TDateTimePicker : public TDateEdit {
  Q_OBJECT
 public:
  explicit TDateTimePicker(QWidget* parent = nullptr, const QString& displayFormat = QString::fromUtf8("yyyy年MM月"));
  // Nothing when the box was emptied.
  std::optional<QDate> Date() const;
  void SetDate(const QDate& date);
  void Clear();
  YearMonth Month() const;

 private:
  bool empty_ = false;
};

// ---------------------------------------------------------------------------------------
// Condition text

// Joins conditions: the first as "(" c ")", each further one as "and(" c ")".
class TConditionText {
 public:
  TConditionText() = default;
  explicit TConditionText(const QString& start) : text_(start) {}
  void Add(const QString& comparison);
  // Adds `comparison` only when `filter` holds more than blanks.
  void AddWhenFilled(const QString& filter, const QString& comparison);
  QString Text() const { return text_; }
  bool IsEmpty() const { return text_.isEmpty(); }

 private:
  QString text_;
};

// The rows whose date column `column` lies from `from` to `to` (date texts as MonthStartText and
// MonthEndText write them): StoredDateWithin (shell/depositrange.h), the stored text compared
// directly by the column's index, a value the start left as stored in no period.
QString DatedWithin(const QString& column, const QString& from, const QString& to);
// The same of several periods at once (StoredDateWithinAny), and whether a row it took lies in
// one of them (StoredDateOfTakenRowWithin): a statement telling a row's periods apart checks
// the date's form once per row. Both for a statement reading the table through ("not
// indexed"): they name the column so that no index serves it and each comparison is of the
// texts alone, without the column's affinity (the same rows and periods).
QString DatedWithinAny(const QString& column, const QList<std::pair<QString, QString>>& periods);
QString DateOfTakenRowWithin(const QString& column, const QString& from, const QString& to);
// True when the text holds more than blanks.
bool IsFilled(const QString& text);
// field='value', the value quoted (quotes doubled) and compared as given: a value read from
// the office's rows as stored, a filter box's as FilterValue gives it (shell/windowparts.h), a
// typed code as TypedCode reads it. Containing: the typed value (TypedCode) anywhere in the
// field.
QString EqualTo(const QString& field, const QString& value);
// field like '%value%' matching the value literally (wildcards in it escaped).
QString Containing(const QString& field, const QString& value);

// The bill rows of the months of a period, matched by their text fields 年度 and 月份
// (unpadded), as one condition: "(年度='2004')and(月份 in ('11','12'))or(…)" in parentheses.
QString BillMonthsCondition(const QList<YearMonth>& months);
// Whether a statement taking the bill rows of `months` months (by 年度/月份 or by 开始日期) is
// better served by reading the whole table than by an index: true when those months are more
// than one in sixteen of the years the bill rows span. A walk of an index fetches each row it
// finds from its own place in the table, which over a large part of the rows takes several
// times as long as reading the table in its stored order; over a month or two of many years
// it reads far less.
bool ReadsMostBills(int months);
// The bill table in the FROM clause of such a statement: "收费明细表 [alias] not indexed" when it
// reads most of the rows (no index walk, not even one SQLite would choose for the order of
// GROUP BY or ORDER BY), else "收费明细表 [alias]" with `narrow` after it (e.g. an INDEXED BY).
QString BillTableFor(int months, const QString& alias = QString(), const QString& narrow = QString());
// The bill rows dated within a period (DatedWithin) in a statement over BillTableFor(months):
// where that reads the table through, compared as DatedWithinAny compares them.
QString BillsDatedWithin(int months, const QString& column, const QString& from, const QString& to);
// A text as the database's case-insensitive comparison sees it (A–Z folded), for looking up
// the lines of a grouped result.
QString NoCaseKey(const QString& text);
// `names` as TypedCode reads them (the blanks around a name aside), without blanks alone, each
// once (letter case aside, as NoCaseKey), in the order of names: the lists a filter box offers.
QStringList OrderedNames(const QStringList& names);
// The building names the bill rows write, blank ones aside, each once as NOCASE compares them,
// as the first row (by rowid) writing it writes it, in the order of those rows.
QStringList BillRowBuildingNames();
// The key of a grouped result line: the texts joined, each folded as NoCaseKey and told apart
// from the next whatever characters it holds.
QString GroupKey(std::initializer_list<QString> parts);
// Two estates may use the same house codes, so ledger rows grouped per house are grouped per
// estate and house: by the estate of the row (RowEstateTerm of shell/estatehouse.h, the one
// rule: letter case aside, a row without an estate on the house of the lowest estate code
// keeping its house code). EstateTerm is that term over the unaliased table `table`.
QString EstateTerm(const char* table);
QStringList EstateKeys(const QString& estate);
// The estate keys of a house's groups with rows written without an estate counted once: they
// belong to the one house of their code EstateOfRowsWithoutEstate names, and to no other.
class TEstateKeysOnce {
 public:
  TEstateKeysOnce();
  QStringList Of(const QString& estate, const QString& code) const;

 private:
  QHash<QString, QString> owner_;  // house code (folded) -> the estate whose house takes them
};
// Sums of amounts per group, added up by the program while the main database reads the rows
// in the order they are stored. SQLite groups by sorting every row it reads, which over a
// large part of the bill table takes several times as long as reading the table, while a
// statistic has a few hundred groups at most: here each row goes straight to its group.
// `keys` are the group's terms, `amounts` the amounts to add (e.g. "case when … then 收费金额
// end"; a null adds nothing), both over the rows of `fromWhere` ("from 收费明细表 … where …", or
// of another ledger table: "from 押金明细表 … where …").
// Groups are told apart as GROUP BY tells them on texts of NOCASE columns (A–Z folded; null is
// a group of its own); sums are exact as the database's sum() ("金额超出范围" beyond the money
// type). A group keeps the texts of its first row; groups come in the order their first rows
// were read. The statement runs on the main connection as any other (a stopped run fails it).
// A reading through its table ("from 收费明细表 not indexed …") or by an index with its span
// (TTableRows), outside a transaction, goes in parts of rowids, each its own statement, as many
// rowids as take a short time to read on the clock (SqlitePartRows, RowsPerPart at most), so that
// another seat's commit waits for one short part at most however loaded the machine; `changed`
// is called when another seat committed meanwhile (the sums are then not of one state of the
// office).
// Told that another seat committed a change of what a statistic's readings read: `kinds` the
// kinds of data it changed (收费, 押金, 投诉, 资料; none when they cannot be told).
using TChangedWhileRead = std::function<void(const QStringList& kinds)>;

// The rows of one statement of a grouped reading: `fromWhere` ("from <table> … where …", the
// table named alone) and, for rows sought by an index, `span`: a condition on that index's
// columns alone that every row of `fromWhere` meets (e.g. BillMonthsCondition of its month, a
// range of the deposits' dates). With a span the rows are read in parts of rowids as a reading
// through the table is, from the first to the last rowid of the span (found by the index).
struct TTableRows {
  QString fromWhere;
  QString span;
};

class TGroupedSums {
 public:
  TGroupedSums(const QStringList& keys, const QStringList& amounts, const QString& fromWhere,
               const TChangedWhileRead& changed = {});
  // Sums side by side in slots: a row's amounts go to the slot that the text of `term` names
  // among `names` (each slot a list of texts, compared as the database's NOCASE compares them),
  // a group's sums are then slot after slot, `amounts` of each; a row whose text no slot names
  // adds nothing. One term per row instead of a "case when 收费名称 in (…)" per slot and amount.
  struct Slots {
    QString term;
    QList<QStringList> names;
  };
  TGroupedSums(const QStringList& keys, const Slots& inSlots, const QStringList& amounts, const QString& fromWhere,
               const TChangedWhileRead& changed = {});
  // The rows of several statements (e.g. a period's years, each sought by an index), summed
  // into the same groups; `changed` is called when another seat committed between them.
  TGroupedSums(const QStringList& keys, const QStringList& amounts, const QStringList& fromWheres,
               const TChangedWhileRead& changed = {});
  TGroupedSums(const QStringList& keys, const Slots& inSlots, const QStringList& amounts, const QStringList& fromWheres,
               const TChangedWhileRead& changed = {});
  TGroupedSums(const QStringList& keys, const QStringList& amounts, const QList<TTableRows>& readings,
               const TChangedWhileRead& changed = {});
  TGroupedSums(const QStringList& keys, const Slots& inSlots, const QStringList& amounts, const QList<TTableRows>& readings,
               const TChangedWhileRead& changed = {});
  static inline int RowsPerPart = 32768;
  struct Group {
    QStringList keys;
    std::vector<Money> sums;
  };
  const std::vector<Group>& Groups() const { return groups_; }

 private:
  static bool readPart(sqlite3* db, const QString& select, const TTableRows& rows);
  std::vector<Group> groups_;
};

// The bill rows of a period's months for a grouped reading (TGroupedSums) whose keys begin with
// the rows' 年度 and 月份, and each group's month. The months' condition (BillMonthsCondition)
// names only the months of the years the rows span (a period of decades tested dozens of years
// on every row), none when the period holds every month of them; the table is read through
// when those months are most of it (ReadsMostBills), else by the index of months. A group of a
// month outside the period (the rows of a month the condition left in) is left out by IndexOf.
class TPeriodBills {
 public:
  explicit TPeriodBills(const QList<YearMonth>& months);
  // "from 收费明细表 … where …": the rows of `filters` (a TConditionText's text, may be empty)
  // and of the period's months.
  QString FromWhere(const QString& filters) const;
  // The same rows sought by the index of months, month by month, each month in parts as short
  // on the clock as a reading through the table (its span the month): another seat's commit
  // waits for one short part at most. `state`, a condition on 缴费状态 alone (UnpaidBillTerm: a
  // statistic of the few unpaid rows of each month), is sought by the index too, the column
  // after the month: the span then holds only the rows it takes, so that the parts are sized by
  // those rows (a month of few is one part) and each part seeks them by the index's whole key,
  // its rowids included, not every row of the month.
  QList<TTableRows> FromWherePerMonth(const QString& filters, const QString& state = QString()) const;
  // The place among the period's months of the month a row's 年度 and 月份 name (texts compared
  // exactly, as the months' condition compares them); -1 when it is outside the period.
  int IndexOf(const QString& year, const QString& month) const;

 private:
  QList<YearMonth> months_;
  QList<YearMonth> held_;  // those of the years the rows span
  QHash<QString, int> index_;
  bool readThrough_ = false;
  bool everyMonth_ = false;
};

// Several readings of the bill rows outside a transaction whose lines go together: `changed`
// is called once, at Finish, when a reading was told (through Tell) that another seat committed
// in the middle of it, or another seat committed between two of them (the office's commit marks
// differ from those at the first).
class TReadingsOfOneMoment {
 public:
  explicit TReadingsOfOneMoment(TChangedWhileRead changed);
  // What a reading calls when it found a commit in the middle of it.
  TChangedWhileRead Tell();
  void Finish();

 private:
  TChangedWhileRead changed_;
  bool outside_ = false;
  SqliteCommitMarks before_;
  // The tables the readings read: those of every statement prepared on the main connection meanwhile.
  std::unique_ptr<SqliteReadWatch> watch_;
  struct Told {
    bool told = false;
    bool untold = false;  // a reading was told of a change of kinds it could not tell
    QStringList kinds;
  };
  std::shared_ptr<Told> told_ = std::make_shared<Told>();
};

// Closes `q`, sets its SQL lines and opens it, read whole (OpenWhole).
void OpenLines(TADOQuery* q, const QStringList& lines);
// Opens `q` and reads every row of its result at once: its statement, and with it the reading
// that another seat's commit waits for, ends before the caller goes through the rows (a
// statistic writes its lines while it goes through the houses).
void OpenWhole(TADOQuery* q);

// The sum of 收费金额 of the bill rows under `condition` (0 when no row), on Dm1.q_search.
Money BillSum(const QString& condition);

// ---------------------------------------------------------------------------------------
// The scratch table

// One refill of the scratch table 通用 in one transaction of the local database: the
// constructor suspends the grid, empties the table and reopens Dm1.q_tongyong with
// "select * from ", "通用" and the order line; Append adds result lines; Commit makes the new
// content stand. Destroyed without Commit (a failed run), everything is rolled back, so the
// previous result stays whole, and the display is resumed.
class TScratchFill {
 public:
  explicit TScratchFill(const QString& orderLine = QString::fromUtf8(" order by texta,textb"));
  // Another scratch table (麻烦): reopened with "select * from <table>" and the order line.
  TScratchFill(const QString& table, const QString& orderLine);
  ~TScratchFill();
  TScratchFill(const TScratchFill&) = delete;
  TScratchFill& operator=(const TScratchFill&) = delete;

  // A line: the scratch table's column names (literals) and their values.
  using Line = std::vector<std::pair<const char*, Variant>>;
  void Append(const Line& fields);
  int Count() const { return count_; }
  // Writes the lines one INSERT … SELECT on the local database makes (the main database's
  // tables named kelo.<table> while a TMainDatabaseOnLocal is alive) and reads them into the
  // list in the order written: the columns `shown` names (a long list reads only the columns
  // it shows; reading the table's forty other, empty ones took a third of the time), all when
  // empty. Returns the lines written.
  int InsertSelect(const QString& sql, const std::vector<Variant>& params = {}, const QStringList& shown = {});
  // Lines written while the list reads them: at Commit the list opens on the table (the columns
  // `shown` names) and `writeMore` appends the next part of the lines, in the list's order, each
  // time those written are all read, until it returns false (TCustomADODataSet::OpenGrowing).
  // The list shows its first page once its lines are written; the footers count when every line
  // is in. Whatever else reads the local database first has every line written. Each part is
  // written in a short transaction of its own (another seat's commit waits for one part at
  // most); `changed` is called once when a part finds that another seat committed to a table
  // the parts read since the first part, with the kinds of data that commit changed.
  void Grow(std::function<bool()> writeMore, const QStringList& shown, TChangedWhileRead changed = {});
  void Commit();

 private:
  void begin(const QStringList& selectLines, const QString& table);
  // Reads the table into the list in the order its lines were written (the columns `shown`
  // names, all when empty).
  void readInWrittenOrder(const QStringList& shown);
  // The fields of one set of column names, found once and reused for every line naming
  // the same columns.
  struct Shape {
    std::vector<const char*> names;
    std::vector<TField*> fields;
  };
  const Shape& shapeOf(const Line& fields);
  std::vector<Shape> shapes_;
  std::vector<std::pair<TField*, Variant>> values_;
  QString table_;
  int count_ = 0;
  bool done_ = false;
  bool reread_ = false;  // lines written past the list (Append of a text with a nought byte)
  std::function<bool()> grow_;
  TChangedWhileRead growChanged_;
  QStringList growShown_;
};

// The main database attached to the local one as "kelo" while the object lives (the file the
// main connection has open now; detached again at the end), so that a statistic computes and writes its lines in one statement (TScratchFill::InsertSelect) instead of
// reading sums and writing lines one by one. Only an SQLite main database can be attached:
// Attached() is false otherwise (or inside a transaction of the local database) and the
// statistic writes its lines itself. Made before the TScratchFill that uses it.
class TMainDatabaseOnLocal {
 public:
  TMainDatabaseOnLocal();
  ~TMainDatabaseOnLocal();
  TMainDatabaseOnLocal(const TMainDatabaseOnLocal&) = delete;
  TMainDatabaseOnLocal& operator=(const TMainDatabaseOnLocal&) = delete;
  bool Attached() const { return attached_; }

 private:
  bool attached_ = false;
  bool owned_ = false;  // attached by this object (detached at its end)
};

// The progress of a run: after a second a small window shows what the run is doing, how far
// it got and a 停止 button. It keeps the window painted while the database works (through
// the main database's progress callback) and, when stopped, makes the running statement fail
// so that the run ends and the scratch table keeps the previous result.
class TStatisticsProgress {
 public:
  // `title` captions the window (the owner's caption when empty); a progress that cannot be
  // stopped shows no 停止 button.
  explicit TStatisticsProgress(QWidget* owner, const QString& title = QString(), bool stoppable = true);
  ~TStatisticsProgress();
  TStatisticsProgress(const TStatisticsProgress&) = delete;
  TStatisticsProgress& operator=(const TStatisticsProgress&) = delete;

  // The running progress, or null outside a run.
  static TStatisticsProgress* Current();
  // A new phase: its text and, when known, the number of steps it has.
  void SetPhase(const QString& text, int total = 0);
  // `done` steps of the phase are done; throws EStatisticsStopped when the operator stopped.
  void Step(int done);
  // Called often while the run works: repaints, shows the window after a second, and returns
  // true when the operator asked to stop.
  bool Tick();
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }
  QWidget* Window() const;

  // Called on every tick (tests stop a run there).
  static inline std::function<void(TStatisticsProgress&)> OnTick;

 private:
  void show();
  QWidget* owner_;
  QString title_;
  bool stoppable_ = true;
  class QProgressDialog* dialog_ = nullptr;
  QString text_;
  int total_ = 0;
  int done_ = 0;
  bool stopped_ = false;
  qint64 started_ = 0;
  qint64 lastEvents_ = 0;
  TStatisticsProgress* previous_ = nullptr;
};

// Shows the progress window while the main database is upgraded to this release's shape
// (its indexes built over a large file); installed once at start-up.
void InstallUpgradeProgressWindow();

// Raised when the operator stops a run.
struct EStatisticsStopped {};

// Empties 通用 and opens Dm1.q_tongyong on "select * from 通用" / "order by texta" (what the
// opener of every statistics window does before showing it).
void EmptyScratchForOpening();

// ---------------------------------------------------------------------------------------
// The statistics window

// A statistics window: tool bar Panel2 (删除, 导出, 打印, 返回, hidden 图形 and 初始界面),
// filter panel Panel7 (the window's own filter controls, 统计 and the animation), the result
// grid DBGridEh1 on Dm1.ds_tongyong with its print component. Subclasses create their
// filters and columns and implement RunStatistics.
class TStatisticsWindow : public QDialog {
  Q_OBJECT
 public:
  struct Options {
    bool deleteButton = true;
    bool footer = true;
    bool animation = true;
    QString layoutModule;  // module of the layout file the 初始界面 reset deletes; empty: none
  };
  TStatisticsWindow(QWidget* parent, const QString& objectName, const QString& caption, const QString& listTitle,
                    const Options& options);
  ~TStatisticsWindow() override;

  QString ListTitle() const { return listTitle_; }

  // Fills the filter lists as the window's opener does.
  virtual void FillFilterLists() {}

  QFrame* Panel2 = nullptr;
  QToolButton* bitbtn_delete = nullptr;
  QToolButton* bitbtn_out = nullptr;
  QToolButton* bitbtn_print = nullptr;
  QToolButton* SpeedButton4 = nullptr;  // 返回
  QToolButton* SpeedButton2 = nullptr;  // 图形 (hidden)
  QToolButton* SpeedButton3 = nullptr;  // 初始界面 (hidden)
  QFrame* Panel7 = nullptr;
  TDateTimePicker* DateTimePicker1 = nullptr;
  TDateTimePicker* DateTimePicker2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QComboBox* ComboBox4 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // 统计
  QLabel* Animate1 = nullptr;
  TDBGridEh* DBGridEh1 = nullptr;
  TPrintDBGridEh* PrintDBGridEh1 = nullptr;

 public slots:
  void SpeedButton1Click();
  void bitbtn_deleteClick();
  virtual void bitbtn_printClick();
  void bitbtn_outClick();
  void SpeedButton4Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void DBGridEh1SortMarkingChanged();

 protected:
  virtual void RunStatistics() = 0;
  void done(int result) override;
  void showEvent(QShowEvent* event) override;
  // Whether the result columns are fitted to the window when it is first shown (they keep
  // the widths given to them as their base widths); true unless a window says otherwise.
  void SetFitColumns(bool on) { fitColumns_ = on; }

  // Filter controls, placed in the filter panel in the order they are made.
  TDateTimePicker* AddPicker(const char* name, const char* label,
                             const QString& displayFormat = QString::fromUtf8("yyyy年MM月"));
  QLineEdit* AddEdit(const char* name, const char* label);
  // An editable box takes free text; a drop-down list only its entries (nothing chosen at first).
  QComboBox* AddCombo(const char* name, const char* label, bool editable = true, const QStringList& items = {});
  // A labelled filter control of the window's own kind, placed after the filters so far.
  void AddFilterWidget(const char* label, QWidget* widget);
  // Further filters go on a new line of the filter panel.
  void NewFilterRow();
  // Puts 统计 and the animation after the filters made so far.
  void FinishFilterPanel();
  // The Enter chain of the filter controls; `runAtEnd` clicks 统计 after the last.
  void ChainFilters(const QList<QWidget*>& controls, bool runAtEnd);
  void LinkFilter(QWidget* from, QWidget* to);

  // Appends a result column.
  enum Footer { NoFooter, SumFooter, CountFooter };
  TColumnEh* Column(const char* field, const char* title, int width, bool sortable, Footer footer = NoFooter);
  // The column "小区" over `field` (the line's estate), shown when the office keeps several.
  TColumnEh* EstateColumn(const char* field);

  // Reads and checks the period of the two pickers; shows the refusal and returns false.
  bool ReadPeriod(YearMonth& from, YearMonth& to,
                  const QString& noDateMessage = QString::fromUtf8("没有输入缴费时间,请重新输入!"));

  void StartAnimation();
  void StopAnimation();

  // For a list written in parts (TScratchFill::Grow): when another seat changed the office
  // while the list was read, the clerk is told, from the event loop, that the lines are not of
  // one moment, and asked whether to run the statistic again. A later run's list or a closed
  // window asks nothing.
  TChangedWhileRead ListChangedWhileRead();
  // The question itself, for the run `run`: none when another run came since, later when work
  // of the window is under way.
  void AskToRunAgain(int run, const QStringList& kinds);

  // The house typed into Edit1, as conditions: `rows` on ledger rows (收费明细表, 押金明细表,
  // 业主投诉表), `houses` on 房屋资料. A code two estates keep names the estate's house the
  // operator chooses; both empty when nothing is typed. False when the choice was closed or
  // the office keeps nothing of the code (told).
  struct HouseFilter {
    QString rows, houses;
    QString code;    // the house code as read from Edit1 (empty: no house filter)
    QString estate;  // the estate of the house chosen (empty: no house filter or no house keeps the code)
  };
  bool ReadHouseFilter(HouseFilter& filter);

  // Fill a combo box (cleared first) with the charge items as kept (AddChargeItemNames).
  static void FillChargeItems(QComboBox* box);
  // The rows whose 楼宇名称 a statistic's building filter compares, besides the houses'.
  enum class BuildingRows { Houses, BillRows, Complaints };
  // The buildings a filter of 楼宇名称 chooses from (see the definition); `rows` the rows the
  // statistic's filter reads.
  static void FillBuildings(QComboBox* box, BuildingRows rows);
  static void FillAssociatedUnits(QComboBox* box);
  // Fill a combo box (cleared first) with `names` in their order, nothing chosen.
  static void FillNames(QComboBox* box, const QStringList& names);

 private:
  bool fitColumns_ = true;
  bool shown_ = false;
  class QVBoxLayout* filterRows_ = nullptr;
  QHBoxLayout* filterRow_ = nullptr;
  QString listTitle_;
  TLayoutReset layoutReset_;
  int runs_ = 0;  // runs of 统计 so far
  // The window's own work under way (a run, a print, an export, the chart), which runs the
  // message loop in its middle: a question about a list read meanwhile waits for its end.
  struct WorkUnderWay {
    explicit WorkUnderWay(TStatisticsWindow* w);
    ~WorkUnderWay();
    TStatisticsWindow* w_;
  };
  int busy_ = 0;
  int askAfterWork_ = -1;  // the run whose question waits for the work under way to end
  QStringList askAfterWorkKinds_;  // and the kinds of data its question names
  TEnterChain* enterChain_ = nullptr;
};

// Shows the window modally, frees it and closes Dm1.q_tongyong.
void RunStatisticsWindowModal(QDialog* window);
// Closes the statistics windows' list once its window is gone: a list still writing its lines
// (TScratchFill::Grow) stops there.
void CloseStatisticsList();
// At a run's start: a list of an earlier run still writing its lines (TScratchFill::Grow) writes
// no more of them, and its lines written so far leave the table at once (the earlier result is
// not whole, and the new run replaces it): a run stopped or failed then shows an empty list.
// So do the lines of every other list the data layer knows not written whole
// (SqliteListsNotWrittenWhole: a part refused, an earlier emptying that failed).
void DropUnfinishedList();

// Opens a statistics window as its menu command does: the right, the window, its filter
// lists, the emptied scratch table, modal display, then the window freed and q_tongyong closed.
template <class Window>
void OpenStatisticsWindow(QWidget* parent, const char* right) {
  if (!CheckActionRight(right)) return;
  auto* window = new Window(parent);
  window->FillFilterLists();
  EmptyScratchForOpening();
  RunStatisticsWindowModal(window);
}
