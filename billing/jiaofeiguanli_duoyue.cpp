/*
 * Lists the unpaid bill rows of 收费明细表 and posts one payment over the marked rows of a single house
 * and item. PreparePayment hands the grid and q_jiaofeidan to PayMarkedBills. CollectMarkedRows
 * turns the grid's marks into bookmarks, and CollectMarkedBills sums the payable amounts and
 * builds the 收费年月 text. The house's carried change and the bill's price are then read,
 * AppendPayment appends a pending row to the shared Dm1->q_sfhzb, and the payment dialog runs
 * modally. The query dialog checks its boxes with BillRowQueryError, builds a condition with
 * BillRowQueryCondition and reopens the window's query. The global Form_jiaofeiguanli_duoyue lets
 * the payment dialog reach the caller's grid and bills.
 */
#include "billing/jiaofeiguanli_duoyue.h"
#include "shell/billstatus.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/windowparts.h"
#include "billing/estatescope.h"
#include "billing/jiaofei.h"
#include "billing/shownrows.h"
#include "platform/typednumber.h"
#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "billing/billingwindow.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/password.h"
#include "platform/enterkey.h"
#include "shell/depositrange.h"
#include "shell/storedcode.h"

// Set by the window's constructor and cleared by its destructor only while it still points to that
// window; CallerGrid and CallerBills give nullptr when it is null.
TForm_jiaofeiguanli_duoyue* Form_jiaofeiguanli_duoyue = nullptr;

// The list runs from 2005 up to the later of next year and LatestBillYear(), so bills generated
// several years ahead can still be chosen.
QStringList BillYearItems() {
  // Bills are generated ahead: next year as well.
  return YearsFrom(2005, std::max(QDate::currentDate().year() + 1, LatestBillYear()));
}

// Months are plain numbers without a leading zero ("3", not "03"), the same form ReadBillPeriod
// reads back.
QStringList BillMonthItems() {
  QStringList months;
  for (int m = 1; m <= 12; ++m) months << QString::number(m);
  return months;
}

// The comparison keys start from the row that is current on entry, before any bookmark is visited,
// so that row also takes part in the one-house-one-item check. The dataset is left on the last
// bookmark, and PayMarkedBills takes the house of the payment from there.
MarkedBills CollectMarkedBills(TADOQuery* bills, const QList<QByteArray>& rows) {
  MarkedBills result;
  auto f = [bills](const char* name) { return bills->FieldByName(u(name)); };
  TRowHouses houses(bills->Connection());
  // A house is its estate and its code: two estates may keep the same code.
  QString keyHouse = f("房屋代码")->AsString(), keyEstate = f("小区代码")->AsString();
  QString keyItem = f("收费名称")->AsString();
  for (const QByteArray& bookmark : rows) {
    bills->GotoBookmark(bookmark);
    const bool unpaid = !BillStateIsPaid(f("缴费状态")->AsString());
    // Only unpaid rows are read through PayableAmount, which may throw EPaymentRefused;
    // PayMarkedBills catches it. Paid rows add nothing but still take part in the mixed check.
    const Money amount = unpaid ? PayableAmount(bills, u("缴费")) : Money();
    // A row whose amount is 0 or below adds neither to the sum nor to 收费年月. For example, 年度 2005
    // and 月份 3 add the entry "2005年3月;".
    if (unpaid && amount > Money()) {
      result.sum += amount;
      result.months += f("年度")->AsString() + u("年") + f("月份")->AsString() + u("月;");
    }
    // Houses by the estate rule, item names as the database compares them.
    if (!houses.Same(f("小区代码")->AsString(), f("房屋代码")->AsString(), keyEstate, keyHouse) ||
        !SameCode(f("收费名称")->AsString(), keyItem))
      result.mixed = true;
    // Moving the keys forward compares each row with the one visited just before it, so any change
    // of house or item along the marks sets mixed.
    keyHouse = f("房屋代码")->AsString();
    keyEstate = f("小区代码")->AsString();
    keyItem = f("收费名称")->AsString();
  }
  return result;
}

namespace {
// CollectMarkedBills over the rows marked in `grid`, a list of `bills` (those a filter hides
// are left out).
MarkedBills CollectMarkedRows(TDBGridEh* grid, TADOQuery* bills) {
  QList<QByteArray> rows;
  // ReachableBookmarks gives the marks as strings; each one is turned back into bytes for
  // GotoBookmark.
  for (const QString& mark : grid->MarkedRows()->ReachableBookmarks()) rows << mark.toLatin1();
  return CollectMarkedBills(bills, rows);
}


// The payment of `marked`: Dm1.q_sfhzb reopened on the payments of the current row of `bills`
// (its building and item, the house `ofHouse`) with a new row appended (see PayMarkedBills).
TADOQuery* AppendPayment(TDataSet* bills, const QString& ofHouse, const MarkedBills& marked,
                         const std::optional<Variant>& balance, const Variant& price, bool stamp) {
  auto f = [bills](const char* name) { return bills->FieldByName(u(name)); };
  // The shared Dm1->q_sfhzb is reused. It is opened on the payments of this building, item and
  // house, so the dialog sees them around the new row. PayMarkedBills closes it again.
  TADOQuery* pay = Dm1->q_sfhzb;
  ReopenQuery(pay, {u("select * from 收费汇总表 where (楼宇名称=") + SqlQuote::Stored(f("楼宇名称")->AsString()) +
                    u(")and(收费项目=") + SqlQuote::Stored(f("收费名称")->AsString()) + u(")and") + ofHouse});
  // Append leaves a pending row. Either the dialog posts it, or CancelPendingChange in
  // PayMarkedBills drops it.
  pay->Append();
  auto p = [pay](const char* name) { return pay->FieldByName(u(name)); };
  p("收费金额")->SetAsMoney(marked.sum);
  p("收费年月")->SetAsString(marked.months);
  // The bill's 收费名称 goes into the payment's 收费项目; the other fields are copied under their own
  // names.
  CopyRecordValue(u("收费明细表"), u("收费名称"), f("收费名称")->Value(), p("收费项目"));
  for (const char* copied : {"小区名称", "小区代码", "楼宇代码", "楼宇名称", "楼宇单元", "房屋代码", "关联单位", "业主名称"})
    CopyRecordValue(u("收费明细表"), u(copied), f(copied)->Value(), p(copied));
  // 上次零头 is written only when the change is taken (KeptChange::Taken); otherwise the new row
  // leaves it unset.
  if (balance) p("上次零头")->SetValue(*balance);
  p("单价")->SetValue(price);
  // Meter readings are copied only when the bill has a current reading above 0.
  if (f("本月表数")->AsFloat() > 0) {
    p("上期表数")->SetValue(f("上月表数")->Value());
    p("本期表数")->SetValue(f("本月表数")->Value());
  }
  p("行度面积")->SetValue(f("面积或数量")->Value());
  // When stamping, the payer is the bill's owner, the receiver is the current operator, and the
  // time is now.
  if (stamp) {
    p("缴费人")->SetAsString(f("业主名称")->AsString());
    p("收款人")->SetAsString(CurrentOperatorName);
    p("缴费时间")->SetAsDateTime(Now());
  }
  return pay;
}
}  // namespace

MarkedPayment PayMarkedBills(TDBGridEh* grid, TADOQuery* bills, KeptChange change, bool stamp,
                             const std::function<TPaymentDialog*()>& newDialog) {
  // Refusals come in order: no 编辑权, no open or non-empty list, a refused amount, marks of several
  // houses or items, nothing payable, then a refused change or price. Each refusal returns NotRun
  // before anything is appended.
  if (!CheckActionRight("编辑权")) return MarkedPayment::NotRun;
  if (!bills->Active() || bills->IsEmpty()) return MarkedPayment::NotRun;
  // The position is remembered first because walking the bookmarks moves the cursor.
  grid->RememberPosition();
  MarkedBills marked;
  try {
    marked = CollectMarkedRows(grid, bills);
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());  // a marked amount that reads as none: nothing is paid
    return MarkedPayment::NotRun;
  }
  if (marked.mixed) {
    ShowNotice(u("一次只能缴纳一个业主的同一种费用，请重新选择！"));
    return MarkedPayment::NotRun;
  }
  // Only amounts above 0 are added up.
  if (marked.sum <= Money()) {
    ShowNotice(u("没有可缴金额！"));
    return MarkedPayment::NotRun;
  }
  // The house of the last visited row: the marks are all of it.
  const QString ofHouse =
      EstateHouse(bills->FieldByName(u("小区代码"))->AsString(), bills->FieldByName(u("房屋代码"))->AsString());
  // The house's change and the bill's price go into the payment as the one reader of stored
  // amounts reads them: one another tool left that reads as no amount refuses the payment
  // before the dialog opens.
  std::optional<Variant> balance;
  Variant price;
  try {
    if (change == KeptChange::Taken)
      balance = Variant(KeptChangeOfHouse(bills->Connection(), ofHouse, HouseRowName(bills), u("缴费")));
    const Variant stored = bills->FieldByName(u("单价"))->Value();
    // An empty stored price goes in as null. Any other value is read through WrittenAmount, which
    // may refuse with EPaymentRefused.
    price = stored.isNullOrEmpty() ? Variant::null() : Variant(WrittenAmount(u("收费明细表"), bills, "单价", u("缴费")));
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());
    return MarkedPayment::NotRun;
  }
  // The dialog's deposit query is opened on the house's 押金明细表 rows by date before the payment row
  // is appended.
  std::unique_ptr<TPaymentDialog> dialog(newDialog());
  ReopenQuery(dialog->q_yajin, {u("select * from 押金明细表 where ") + ofHouse, u("order by 日期")});
  TADOQuery* pay = AppendPayment(bills, ofHouse, marked, balance, price, stamp);
  // A payment refused reads the bills again: the marks stay on the bills still as the list
  // showed them, for the clerk to pay again.
  bool posted = false;
  // posted is true only when the dialog is accepted. The marks are kept across the dialog's work
  // by BillShownColumns, so a refused payment leaves the same rows marked.
  grid->MarkedRows()->KeepAcrossWork([&] { posted = RunModal(dialog.get()) == QDialog::Accepted; }, BillShownColumns());
  dialog.reset();
  // After the dialog is destroyed, an appended row that was never posted is cancelled and q_sfhzb
  // is closed, whether or not the payment went through.
  CancelPendingChange(pay);
  pay->Close();
  return posted ? MarkedPayment::Posted : MarkedPayment::NotPosted;
}

// ---------------------------------------------------------------------------------------

TForm_jiaofeiguanli_duoyue::TForm_jiaofeiguanli_duoyue(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_jiaofeiguanli_duoyue"));
  setWindowTitle(u("业主多月缴费管理"));
  // Registers the window for the edit dialog's CallerGrid and CallerBills.
  Form_jiaofeiguanli_duoyue = this;
  q_jiaofeidan = NewQuery(this, "q_jiaofeidan", Dm1->ADO_system);
  ds_jiaofeidan = NewDataSource(this, "ds_jiaofeidan", q_jiaofeidan);
  SetMainDataSet(q_jiaofeidan);

  using W = TForm_jiaofeiguanli_duoyue;
  const auto [bar, row] = NewToolBar<W>(this, kPlainToolBar,
                                        {{&W::bitbtn_add, "bitbtn_add", "缴费", &W::PreparePayment},
                                         {&W::SpeedButton3, "SpeedButton3", "查找", &W::SpeedButton3Click},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  AddColouredHint(row, bar, u("提示：一次只能缴纳一个业主的同一种费用！"), "red", true);
  row->addStretch(1);

  auto* search = new QFrame(this);
  auto* srow = new QHBoxLayout(search);
  Edit1 = AddLineEdit(search, "Edit1");
  Edit3 = AddLineEdit(search, "Edit3");
  DBComboBoxEh3 = AddEditableList(search, "DBComboBoxEh3");
  AddCaptionedEditors(srow, search, {{"房屋代码：", Edit1}, {"业主名称：", Edit3}, {"楼宇名称：", DBComboBoxEh3}});
  SpeedButton1 = AddToolButton(srow, "SpeedButton1", u("查找"));
  srow->addStretch(1);

  // The grid's sort-marking callback sorts q_jiaofeidan by the marked titles.
  DBGridEh1 =
      AddPaymentBillGrid(this, ds_jiaofeidan, q_jiaofeidan, false, [this] { DBGridEh1SortMarkingChanged(); });
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("业主缴费明细表"));
  // Export and print of the list both use DBGridEh1 and its print object.
  SetListOutput({DBGridEh1, u("业主应缴费用明细表"), PrintDBGridEh1});

  auto* column = new QVBoxLayout(this);
  column->addWidget(bar);
  column->addWidget(search);
  column->addWidget(DBGridEh1, 1);
  setWindowState(Qt::WindowMaximized);
  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}});
}

// The global is cleared only if it still points to this window, so a newer window's registration
// stays in place.
TForm_jiaofeiguanli_duoyue::~TForm_jiaofeiguanli_duoyue() {
  q_jiaofeidan->Close();
  if (Form_jiaofeiguanli_duoyue == this) Form_jiaofeiguanli_duoyue = nullptr;
}

// The building list and the unpaid bills are both limited to the current estate when the mode is
// estate-scoped.
void TForm_jiaofeiguanli_duoyue::Prepare() {
  DBComboBoxEh3->clear();
  TADOQuery* s = Dm1->q_search;
  s->Close();
  s->SQL.Clear();
  s->SQL.Add(u("select * from 楼宇资料 "));
  if (GardenScoped) s->SQL.Add(u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")"));
  s->SQL.Add(u("order by 楼宇名称 "));
  s->Open();
  // Each name once: several estates may keep a building of the same name.
  for (s->First(); !s->Eof(); s->Next()) AddNameOnce(DBComboBoxEh3, s->FieldByName(u("楼宇名称"))->AsString());
  s->Close();
  DBComboBoxEh3->setCurrentText(QString());
  q_jiaofeidan->Close();
  q_jiaofeidan->SQL.Clear();
  // The opening list holds every unpaid bill row, ordered by house, item and start date.
  q_jiaofeidan->SQL.Add(u("select * from 收费明细表 where ") + UnpaidBillTerm() + GardenCondition(u("收费明细表")));
  q_jiaofeidan->SQL.Add(u("order by 房屋代码,收费名称,开始日期 "));
  q_jiaofeidan->Open();
}

void TForm_jiaofeiguanli_duoyue::SpeedButton1Click() {
  if (!CheckActionRight("删除权")) return;
  // The conditions come from house code, owner and the building filter, and EstateScope adds the
  // estate limit for 收费明细表.
  TSearchConditions where = HouseSearchConditions(Edit1->text(), Edit3->text(), FilterValue(DBComboBoxEh3), u("收费明细表"));
  SearchRows(q_jiaofeidan, u("select * from 收费明细表"), where.EstateScope(u("收费明细表")), u(" order by 房屋代码,收费名称,开始日期"));
}

// Payments from this window take the house's kept change and stamp payer, receiver and time; the
// dialog is the multi-month kind.
void TForm_jiaofeiguanli_duoyue::PreparePayment() {
  PayMarkedBills(DBGridEh1, q_jiaofeidan, KeptChange::Taken, true,
                 [this] { return new TForm_jiaofeiguanli_duoyue_edit(this); });
}

void TForm_jiaofeiguanli_duoyue::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_jiaofeidan); }

// ---------------------------------------------------------------------------------------

TForm_jiaofeiguanli_duoyue_edit::TForm_jiaofeiguanli_duoyue_edit(QWidget* parent)
    : TPaymentDialog(parent, PaymentDialogKind::MultiMonth) {}

TDBGridEh* TForm_jiaofeiguanli_duoyue_edit::CallerGrid() const {
  return Form_jiaofeiguanli_duoyue ? Form_jiaofeiguanli_duoyue->DBGridEh1 : nullptr;
}
TADOQuery* TForm_jiaofeiguanli_duoyue_edit::CallerBills() const {
  return Form_jiaofeiguanli_duoyue ? Form_jiaofeiguanli_duoyue->q_jiaofeidan : nullptr;
}

namespace {
// The four period boxes read as every whole-number box reads a typed text ("２００８", " 3 "):
// nothing when one is empty, no whole number, a year outside 1..9999 or a month outside 1..12.
std::optional<std::array<int, 4>> ReadBillPeriod(const BillRowQuery& q) {
  // The boxes are read in the order from-year, from-month, to-year, to-month.
  std::array<int, 4> numbers{};
  const QString* texts[] = {&q.fromYear, &q.fromMonth, &q.toYear, &q.toMonth};
  for (int i = 0; i < 4; ++i)
    if (!TryReadNumberBoxInt(*texts[i], numbers[i])) return std::nullopt;
  // Indexes 0 and 2 are the years and i+1 the months that follow them. For example, "2008" with
  // "13" gives nullopt.
  for (int i : {0, 2})
    if (numbers[i] < 1 || numbers[i] > 9999 || numbers[i + 1] < 1 || numbers[i + 1] > 12) return std::nullopt;
  return numbers;
}
}  // namespace

QString BillRowQueryError(const BillRowQuery& q) {
  int given = 0;
  // Counts the boxes that have text after trimming. With all four empty there is no period and no
  // error.
  for (const QString* t : {&q.fromYear, &q.fromMonth, &q.toYear, &q.toMonth}) given += t->trimmed().isEmpty() ? 0 : 1;
  if (given == 0) return QString();
  const std::optional<std::array<int, 4>> period = ReadBillPeriod(q);
  // Once any box is filled, all four must read; a single given year without the others is refused
  // here.
  if (!period) return u("缴费时间输入错误,请重新输入!");
  const std::array<int, 4>& n = *period;
  // From 2008/5 to 2008/3 is refused. From 2008/5 to 2009/3 passes, because the years are compared
  // before the months.
  if (n[0] > n[2] || (n[0] == n[2] && n[1] > n[3])) return u("缴费时间从大于缴费时间到,请重新输入!");
  return QString();
}

QString BillRowQueryCondition(const BillRowQuery& q) {
  QStringList parts;
  // The house code, owner and unit are found through the distinct values of the bill rows'
  // indexes; a building's rows are many and read through the table.
  auto like = [&](const char* field, const QString& text, bool walked = true) {
    // Empty or blank texts add no condition. The building is matched through the table (walked
    // false) and not through the indexes' distinct values.
    if (!text.trimmed().isEmpty())
      parts << SqlQuote::ContainsByValues(u(field), text.trimmed(), walked ? u("收费明细表") : QString());
  };
  like("房屋代码", TypedCode(q.house));
  like("业主名称", q.owner);
  like("楼宇名称", q.building, false);
  // The item the box offers as kept selects exactly its own rows.
  if (const QString item = ChargeItemIs(u("收费名称"), q.item); !item.isEmpty()) parts << item;
  like("关联单位", q.company);
  // Any status other than exactly 未缴费 or 已缴费 adds no condition.
  if (q.status.trimmed() == u("未缴费")) parts << UnpaidBillTerm();
  if (q.status.trimmed() == u("已缴费")) parts << PaidBillTerm();
  // The period adds a condition only when it reads and passes BillRowQueryError.
  if (const std::optional<std::array<int, 4>> period = ReadBillPeriod(q); period && BillRowQueryError(q).isEmpty()) {
    const std::array<int, 4>& n = *period;
    const TDateTime from = EncodeDateTime(n[0], n[1], 1, 0, 0, 0);
    // The range runs from the first of the from-month at 00:00:00 to the first of the to-month at
    // 23:59:59. For 2008/3 to 2008/5, 开始日期 must fall between 2008-03-01 00:00:00 and 2008-05-01
    // 23:59:59.
    const TDateTime to = EncodeDateTime(n[2], n[3], 1, 23, 59, 59);
    parts << StoredDateWithin(u("开始日期"), SqlQuote::DateText(from), SqlQuote::DateText(to));
  }
  // The estate limit is added only when another condition exists, so an empty search stays empty
  // and bitbtn_seekClick refuses it.
  if (GardenScoped && !parts.isEmpty()) parts << EstateScopeCondition(u("收费明细表"));
  // The parts are joined with a bare "and" and no spaces around it.
  return parts.join(u("and"));
}

// target_ is the query this dialog rewrites and reopens on a search.
TForm_jiaofeiguanli_duoyue_query::TForm_jiaofeiguanli_duoyue_query(TADOQuery* target, QWidget* parent)
    : QDialog(parent), target_(target) {
  setObjectName(QStringLiteral("Form_jiaofeiguanli_duoyue_query"));
  setWindowTitle(u("查询"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  // Each widget gets its caption in column 0 and itself in column 1, and row moves down one. Line
  // edits also get SignCutText.
  auto place = [&](QWidget* w, const char* name, const char* caption) {
    w->setObjectName(QString::fromLatin1(name));
    if (auto* line = qobject_cast<QLineEdit*>(w)) SignCutText(line);
    grid->addWidget(new QLabel(u(caption), this), row, 0);
    grid->addWidget(w, row++, 1);
  };
  auto combo = [this](bool editable) {
    auto* c = new QComboBox(this);
    c->setEditable(editable);
    return c;
  };
  place(Edit1 = new QLineEdit(this), "Edit1", "房屋代码：");
  place(Edit2 = new QLineEdit(this), "Edit2", "业主名称：");
  place(ComboBox1 = combo(true), "ComboBox1", "楼宇名称：");
  place(ComboBox2 = combo(true), "ComboBox2", "收费名称：");
  place(ComboBox3 = combo(true), "ComboBox3", "缴费状况：");
  place(ComboBox4 = combo(true), "ComboBox4", "关联单位：");
  ComboBox3->addItems({u("未缴费"), u("已缴费")});
  const QStringList years = BillYearItems(), months = BillMonthItems();
  place(DBComboBoxEh1 = combo(true), "DBComboBoxEh1", "缴费时间 从：");
  place(DBComboBoxEh2 = combo(true), "DBComboBoxEh2", "");
  place(DBComboBoxEh3 = combo(true), "DBComboBoxEh3", "到：");
  place(DBComboBoxEh4 = combo(true), "DBComboBoxEh4", "");
  for (QComboBox* c : {DBComboBoxEh1, DBComboBoxEh3}) c->addItems(years);
  for (QComboBox* c : {DBComboBoxEh2, DBComboBoxEh4}) c->addItems(months);
  // Every box starts empty, so no condition is set until the clerk types or picks one.
  for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, DBComboBoxEh1, DBComboBoxEh2, DBComboBoxEh3, DBComboBoxEh4})
    c->setCurrentText(QString());
  // House code and owner are upper-cased as they are typed.
  for (QLineEdit* e : {Edit1, Edit2}) e->setValidator(new TUpperCaseValidator(e));
  bitbtn_seek = new QPushButton(u("查询 (&F)"), this);
  bitbtn_seek->setObjectName(QStringLiteral("bitbtn_seek"));
  bitbtn_close = new QPushButton(u("返回 (&R)"), this);
  bitbtn_close->setObjectName(QStringLiteral("bitbtn_close"));
  grid->addWidget(bitbtn_seek, row, 0);
  grid->addWidget(bitbtn_close, row, 1);
  connect(bitbtn_seek, &QPushButton::clicked, this, Guarded([this] { bitbtn_seekClick(); }));
  connect(bitbtn_close, &QPushButton::clicked, this, [this] { reject(); });
  KeepEnterForBoxes(this);
  // Enter: 房屋代码 → 业主名称 → 楼宇名称 → 收费名称 → 缴费状况 → the two periods' year and month,
  // the last of which runs 查询; 关联单位 → the from-year.
  auto* chain = new TEnterChain(this);
  // Enter moves through the chain, and Enter on the last box runs the search. 关联单位 sits outside
  // the chain and leads on to the from-year.
  chain->Chain({Edit1, Edit2, ComboBox1, ComboBox2, ComboBox3, DBComboBoxEh1, DBComboBoxEh2, DBComboBoxEh3,
                DBComboBoxEh4},
               [this] { bitbtn_seekClick(); });
  chain->Link(ComboBox4, DBComboBoxEh1);
  for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(ComboBox1),
                     static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(ComboBox4)})
    SetImeName(w, CurrentOperatorIme);
}

void TForm_jiaofeiguanli_duoyue_query::Prepare() {
  const QString estate = GardenScoped ? u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")") : QString();
  // Uses the shared Dm1->q_search and skips empty lines, so the estate clause falls away when the
  // mode is not estate-scoped. Only the first column is read, and each name is added once.
  auto fill = [](QComboBox* box, const QStringList& sql) {
    box->clear();
    TADOQuery* s = Dm1->q_search;
    s->Close();
    s->SQL.Clear();
    for (const QString& line : sql)
      if (!line.isEmpty()) s->SQL.Add(line);
    s->Open();
    // Each name once: several estates may keep a building or a unit of the same name.
    for (s->First(); !s->Eof(); s->Next()) AddNameOnce(box, s->Fields()[0]->AsString());
    s->Close();
    box->setCurrentText(QString());
  };
  fill(ComboBox4, {u("select 关联单位 from 关联单位 "), estate});
  fill(ComboBox1, {u("select 楼宇名称 from 楼宇资料 "), estate, u("order by 楼宇名称 ")});
  ComboBox2->clear();
  AddChargeItemNames(ComboBox2, estate);
  ComboBox2->setCurrentText(QString());
}

BillRowQuery TForm_jiaofeiguanli_duoyue_query::Query() const {
  // The fields are listed in BillRowQuery's order. Only the item goes through FilterValue; the
  // other boxes give their text as shown.
  return {Edit1->text(), Edit2->text(), ComboBox1->currentText(), FilterValue(ComboBox2), ComboBox3->currentText(),
          ComboBox4->currentText(), DBComboBoxEh1->currentText(), DBComboBoxEh2->currentText(),
          DBComboBoxEh3->currentText(), DBComboBoxEh4->currentText()};
}

void TForm_jiaofeiguanli_duoyue_query::bitbtn_seekClick() {
  const BillRowQuery query = Query();
  const QString error = BillRowQueryError(query);
  // A faulty period puts the focus on the from-year and leaves the target query untouched.
  if (!error.isEmpty()) {
    ShowNotice(error);
    DBComboBoxEh1->setFocus();
    return;
  }
  const QString condition = BillRowQueryCondition(query);
  // A search with no conditions is refused before the target query is closed.
  if (condition.isEmpty()) {
    ShowNotice(u("没有输入查询条件,请重新输入!"));
    Edit1->setFocus();
    return;
  }
  target_->Close();
  target_->SQL.Clear();
  target_->SQL.Add(u("select * from 收费明细表"));
  target_->SQL.Add(u(" where ") + condition);
  target_->SQL.Add(u("order by 房屋代码,收费名称,开始日期"));
  target_->Open();
  // When nothing is found, answering Yes keeps the dialog open for another search. Otherwise the
  // dialog closes, even on an empty result.
  if (target_->IsEmpty() && AskYesNo(u("没有找到合适的记录,是否重新查找!!"), u("请选择"), mrYes)) return;
  accept();
}

void TForm_jiaofeiguanli_duoyue::SpeedButton3Click() {
  if (!CheckActionRight("查找权")) return;
  // The dialog searches this window's q_jiaofeidan; it is prepared, run modally and deleted after
  // it returns.
  auto* dialog = new TForm_jiaofeiguanli_duoyue_query(q_jiaofeidan, this);
  dialog->Prepare();
  RunModal(dialog);
  delete dialog;
}

void OpenMultiMonthPaymentCommand(QWidget* owner) { RunPrepared<TForm_jiaofeiguanli_duoyue>(owner); }

