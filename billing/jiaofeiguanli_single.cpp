/*
 * Pays one month's unpaid bills for a house through two classes. The window lists the houses with
 * unpaid bills for the picked month in q_houseinfo, and the current house's bills in q_jiaofeidan.
 * pay() places a payment row in the shared query Dm1->q_sfhzb: either the row saved earlier as
 * "未缴费", found again, or a new row it appends. It then runs the dialog, whose editors are all
 * bound to that row, handing it the bills the amount due was added up from. The dialog posts
 * through PostMonthPayment. Afterwards pay() cancels whatever is still pending and reads the house
 * list again, so any house with nothing left unpaid drops out.
 */
#include "billing/jiaofeiguanli_single.h"
#include "shell/billstatus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/windowparts.h"
#include "billing/billingwindow.h"
#include "billing/estatescope.h"
#include "billing/jiaofei.h"
#include "billing/notice.h"
#include "billing/printtables.h"
#include "billing/shoukuan.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"
#include "billing/jiaofeiguanli_month.h"
#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/textlength.h"
#include "platform/ui.h"
#include "shell/bz.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/storedcode.h"
#include "platform/enterkey.h"

namespace {
// Every editor is bound to Dm1->ds_sfhzb, so the dialog can only edit the payment row that pay()
// has positioned in Dm1->q_sfhzb before opening it.
template <class Editor>
Editor* bound(QWidget* parent, const char* name, const char* field) {
  auto* e = new Editor(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->SetDataSource(Dm1->ds_sfhzb);
  e->SetDataField(QString::fromUtf8(field));
  return e;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The dialog

TForm_jiaofeiguanli_edit::TForm_jiaofeiguanli_edit(QWidget* parent, const QString& caption, const QString& ownerName)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_jiaofeiguanli_edit"));
  setWindowTitle(caption);
  KeepRecordOnEscape(this, {Dm1->q_sfhzb});
  // Centred over the window, with only the system menu (and its close box) in the title bar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  auto* grid = new QGridLayout(this);
  int row = 0;
  // Puts the label right-aligned in column 0, the editor in column 1 and an optional "<<" button
  // in column 2, then moves to the next row; the 计费时间 block below shares this row counter and
  // advances it itself.
  auto place = [&](const char* label, QWidget* editor, QWidget* extra = nullptr) {
    grid->addWidget(new QLabel(u(label), this), row, 0, Qt::AlignRight);
    grid->addWidget(editor, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    ++row;
  };
  // Shown-only fields are read-only and take no focus, so Tab and the Enter chain pass over them.
  auto shown = [&](const char* name, const char* field) {
    auto* e = bound<TDBEditEh>(this, name, field);
    e->SetReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
  };
  DBText4 = shown("DBText4", "房屋代码");
  DBText6 = shown("DBText6", "业主名称");
  DBText7 = shown("DBText7", "楼宇名称");
  DBText1 = shown("DBText1", "年度");
  DBText2 = shown("DBText2", "月份");
  DBText3 = shown("DBText3", "收费项目");
  DBMemo2 = AddBoundMemo(this, Dm1->ds_sfhzb, "DBMemo2", "收费年月", 2);
  DBMemo2->setReadOnly(true);
  DBEdit1 = bound<TDBNumberEditEh>(this, "DBEdit1", "收费金额");
  DBEdit5 = bound<TDBNumberEditEh>(this, "DBEdit5", "实收金额");
  // 收费金额 is set by pay() and 实收金额 by the posting (cash + cheque + other), so neither is typed in.
  for (TDBNumberEditEh* total : {DBEdit1, DBEdit5}) {
    SetupAmountEditor(total);
    total->SetReadOnly(true);
  }
  DBDateTimeEditEh1 = bound<TDBDateTimeEditEh>(this, "DBDateTimeEditEh1", "缴费时间");
  DBComboBoxEh1 = bound<TDBComboBoxEh>(this, "DBComboBoxEh1", "缴费方式");
  DBComboBoxEh1->SetItems(MonthPaymentMethods());
  DBNumberEditEh2 = bound<TDBNumberEditEh>(this, "DBNumberEditEh2", "现金");
  DBNumberEditEh3 = bound<TDBNumberEditEh>(this, "DBNumberEditEh3", "支票");
  DBNumberEditEh4 = bound<TDBNumberEditEh>(this, "DBNumberEditEh4", "其它金额");
  SetupAmountEditor(DBNumberEditEh2, 1000000);
  SetupAmountEditor(DBNumberEditEh3, 100000);
  SetupAmountEditor(DBNumberEditEh4, 1000);
  DBEdit2 = bound<TDBEditEh>(this, "DBEdit2", "单据号码");
  DBEdit3 = bound<TDBEditEh>(this, "DBEdit3", "缴费人");
  DBEdit4 = bound<TDBEditEh>(this, "DBEdit4", "收款人");
  DBMemo1 = AddBoundMemo(this, Dm1->ds_sfhzb, "DBMemo1", "备注", 3);
  // Mouse double-clicks on a scroll-area memo arrive at its viewport, not at the memo itself, so
  // the filter watches the viewport.
  DBMemo1->viewport()->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(DBComboBoxEh1), static_cast<QWidget*>(DBEdit3),
                     static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBMemo1)})
    SetImeName(w, CurrentOperatorIme);
  // The three "<<" buttons fill the date with now, the payer with the owner and the receiver with
  // the operator.
  auto* today = SpeedButton3 = new QPushButton(u("<<"), this);
  today->setObjectName(QStringLiteral("SpeedButton3"));
  today->setToolTip(u("缴费日期等于当天日期"));
  auto* payer = SpeedButton4 = new QPushButton(u("<<"), this);
  payer->setObjectName(QStringLiteral("SpeedButton4"));
  payer->setToolTip(u("缴费人员等于业主"));
  auto* receiver = SpeedButton5 = new QPushButton(u("<<"), this);
  receiver->setObjectName(QStringLiteral("SpeedButton5"));
  receiver->setToolTip(u("收款人等于操作人"));
  // Each button is exactly as wide as its "<<" text plus 16 pixels.
  for (QPushButton* b : {today, payer, receiver}) b->setFixedWidth(b->fontMetrics().horizontalAdvance(u("<<")) + 16);
  place("房屋代码：", DBText4);
  place("业主名称：", DBText6);
  place("楼宇名称：", DBText7);
  {
    // 计费时间： year 年 month 月
    auto* period = new QHBoxLayout();
    period->addWidget(DBText1);
    period->addWidget(new QLabel(u("年"), this));
    period->addWidget(DBText2);
    period->addWidget(new QLabel(u("月"), this));
    grid->addWidget(new QLabel(u("计费时间："), this), row, 0, Qt::AlignRight);
    grid->addLayout(period, row++, 1);
  }
  place("缴费项目：", DBText3);
  place("收费年月：", DBMemo2);
  place("应缴金额：", DBEdit1);
  place("实缴金额：", DBEdit5);
  place("缴费日期：", DBDateTimeEditEh1, today);
  place("缴费方式：", DBComboBoxEh1);
  place("现金：", DBNumberEditEh2);
  place("支票金额：", DBNumberEditEh3);
  place("其它金额 ：", DBNumberEditEh4);
  place("单据号码：", DBEdit2);
  place("缴费人：", DBEdit3, payer);
  place("收款人：", DBEdit4, receiver);
  place("备注：", DBMemo1);
  CheckBox1 = new QCheckBox(u("四舍五入："), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setChecked(true);
  grid->addWidget(CheckBox1, row++, 1);
  grid->addWidget(new QLabel(u("计算公式：  实缴金额 = 现金 + 支票 + 其它金额 + 免去零头"), this), row++, 0, 1, 3);
  SpeedButton1 = new QPushButton(u("确定"), this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton2 = new QPushButton(u("返回"), this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  grid->addWidget(SpeedButton1, row, 1);
  grid->addWidget(SpeedButton2, row, 2);
  KeepEnterForBoxes(this);

  // Enter: 缴费日期 → 缴费方式 → 现金 → 支票 → 其它金额 → 单据号码 → 缴费人 → 收款人 → 备注 →
  // 缴费方式; 应缴金额 → 收款人, 实缴金额 → 缴费人, 收费年月 → 缴费方式.
  auto* chain = new TEnterChain(this);
  chain->Chain({DBDateTimeEditEh1, DBComboBoxEh1, DBNumberEditEh2, DBNumberEditEh3, DBNumberEditEh4, DBEdit2, DBEdit3,
                DBEdit4, DBMemo1});
  chain->Link(DBMemo1, DBComboBoxEh1);
  chain->Link(DBEdit1, DBEdit4);
  chain->Link(DBEdit5, DBEdit3);
  chain->Link(DBMemo2, DBComboBoxEh1);

  // Puts the payment row into edit state if it is browsing, so a "<<" click works in any state; in
  // insert or edit state the value goes into the pending record.
  auto setField = [](const char* field, const Variant& value) {
    TADOQuery* q = Dm1->q_sfhzb;
    if (q->State() == dsBrowse) q->Edit();
    q->FieldByName(u(field))->SetValue(value);
  };
  connect(today, &QPushButton::clicked, this, Guarded([setField] { setField("缴费时间", Variant::dateTime(Now())); }));
  // ownerName is captured by value: it is the 业主名称 of the bill row that was current when pay()
  // opened the dialog.
  connect(payer, &QPushButton::clicked, this, Guarded([setField, ownerName] { setField("缴费人", Variant(ownerName)); }));
  connect(receiver, &QPushButton::clicked, this,
          Guarded([setField] { setField("收款人", Variant(CurrentOperatorName)); }));
  connect(SpeedButton1, &QPushButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
  connect(SpeedButton2, &QPushButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
  DBDateTimeEditEh1->setFocus();  // the first input is the date
}

TForm_jiaofeiguanli_edit::~TForm_jiaofeiguanli_edit() = default;

bool TForm_jiaofeiguanli_edit::eventFilter(QObject* watched, QEvent* event) {
  // Double-clicking the remark opens the memo editor on it, unless the remark is read-only.
  if (watched == DBMemo1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // Returning true consumes the double-click, so the memo never handles it too.
    Guard([this] { OpenMemoEditor(this, DBMemo1->isReadOnly(), Dm1->ds_sfhzb, u("备注")); });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Runs the same checks the posting runs before posting. A refusal here keeps the dialog open with
// focus on the field at fault, whereas a refusal thrown by PostMonthPayment would only reach the
// generic catch below and close the dialog.
void TForm_jiaofeiguanli_edit::SpeedButton1Click() {
  if (!AskYesNo(u("确认当前操作吗? "))) return;
  TADOQuery* q = Dm1->q_sfhzb;
  // The row must be in edit state before UpdateRecord, or the text still in the editors cannot be
  // written into the fields.
  if (q->State() == dsBrowse) q->Edit();
  q->UpdateRecord();
  auto f = [q](const char* name) { return q->FieldByName(u(name)); };
  MonthPaymentInput in;
  in.method = TypedPaymentMethod(f("缴费方式")->AsString());
  // A null date leaves paidAt empty, which yields "请输入缴费时间！".
  if (!f("缴费时间")->IsNull()) in.paidAt = f("缴费时间")->AsDateTime();
  in.payer = f("缴费人")->AsString();
  in.receiver = f("收款人")->AsString();
  in.receipt = f("单据号码")->AsString();
  in.cash = f("现金")->AsMoney();
  in.cheque = f("支票")->AsMoney();
  in.other = f("其它金额")->AsMoney();
  in.rounding = CheckBox1->isChecked();
  const QString refusal = MonthPaymentRefusal(f("收费金额")->AsMoney(), in);
  if (!refusal.isEmpty()) {
    ShowNotice(refusal);
    QWidget* focus = DBNumberEditEh2;
    // Focus is chosen by matching the exact refusal text from MonthPaymentRefusal, so any change
    // to those texts must be repeated here. A refusal not matched, such as a non-positive amount
    // received, focuses the cash editor.
    if (refusal == u("缴费方式不正确，请重新选择！")) focus = DBComboBoxEh1;
    else if (refusal == u("请输入缴费时间！")) focus = DBDateTimeEditEh1;
    else if (refusal == u("请输入缴费人！")) focus = DBEdit3;
    else if (refusal == u("请输入收款人！")) focus = DBEdit4;
    else if (refusal.startsWith(u("实缴金额应该"))) focus = DBEdit1;
    focus->setFocus();
    return;
  }
  // Refused because another seat saved, paid or changed since what the dialog was opened on
  // (the bill rows, the save taken up): nothing was written and the entry was let go with it;
  // the dialog closes and the window reads its lists again, for the clerk to choose anew.
  auto refused = [this](const Exception& e) {
    ShowNotice(e.message());
    reject();
  };
  try {
    // An empty ShownBills becomes nullopt, and the posting then pays every unpaid row of the house
    // and month in the database. pay() always hands over at least one row, because it returns
    // early on an empty list.
    PostMonthPayment(q, in, ShownBills.isEmpty() ? std::nullopt : std::optional<QList<ShownBill>>(ShownBills));
  } catch (const EPaymentRefused& e) {
    return refused(e);
  } catch (const ERowChanged& e) {
    return refused(e);
  } catch (const Exception& e) {
    // The file refused the write (another seat holding its write lock, a full disk): nothing
    // was written and the entry went with it, as on a refusal.
    ShowPaymentFailure(e);
    reject();
    return;
  }
  // Accepted only after PostMonthPayment returned, that is, after its transaction committed.
  accept();
}

void TForm_jiaofeiguanli_edit::SpeedButton2Click() {
  TADOQuery* q = Dm1->q_sfhzb;
  // Discards the appended or edited payment row; the Active check keeps a closed query from being
  // cancelled.
  if (q->Active() && q->State() != dsBrowse) q->Cancel();
  reject();
}

// ---------------------------------------------------------------------------------------
// The window

TForm_jiaofeiguanli::TForm_jiaofeiguanli(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_jiaofeiguanli"));
  setWindowTitle(u("业主缴费管理"));
  setWindowState(Qt::WindowMaximized);
  using W = TForm_jiaofeiguanli;
  // The house list and the bill list are set up together, and reloadBills is handed over to reopen
  // the bills for the current house.
  InstallHouseRowsQueries(this, &W::q_jiaofeidan, &W::ds_jiaofeidan, "q_jiaofeidan", &W::reloadBills);

  const auto [bar, row] = NewToolBar<W>(this, kPlainToolBar,
                                        {{&W::bitbtn_add, "bitbtn_add", "按单缴费", &W::bitbtn_addClick},
                                         {&W::SpeedButton3, "SpeedButton3", "单笔缴费", &W::SpeedButton3Click},
                                         {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                         {&W::SpeedButton2, "SpeedButton2", "设计", &W::SpeedButton2Click},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  bitbtn_print->setToolTip(u("打印缴款通知单"));
  SpeedButton2->setToolTip(u("修改缴款通知单"));
  // With neither radio button checked the rounding is None; the same choice governs both paying
  // and printing.
  auto* rounding = new QGroupBox(u("缴费及打印参数四舍五入"), bar);
  auto* rrow = new QHBoxLayout(rounding);
  RadioButton1 = new QRadioButton(u("到元"), rounding);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2 = new QRadioButton(u("到角"), rounding);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  rrow->addWidget(RadioButton1);
  rrow->addWidget(RadioButton2);
  row->addWidget(rounding);
  row->addStretch(1);
  DateTimePicker1 = AddPaymentDatePicker(row, bar, u("yyyy年MM月"));

  QFrame* search = InstallHouseSearchRow(this);

  DBGridEh1 = AddHouseListGrid(this, ds_houseinfo, HouseListSort::CodeAndOwner, false,
                               [this] { DBGridEh1SortMarkingChanged(); });
  DBGridEh2 = NewListGrid(this, "DBGridEh2", ds_jiaofeidan);
  AddMonthBillColumns(DBGridEh2, true);
  // Double-clicking a bill row pays that row alone, like 单笔缴费.
  OnGridDoubleClick(DBGridEh2, [this] { SpeedButton3Click(); });
  PlaceHousesBeside(this, {bar, search}, DBGridEh1, {DBGridEh2});
  setWindowState(Qt::WindowMaximized);

  InstallNoticePrintParts(this);

  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}});
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, Guarded([this] { DateTimePicker1Change(); }));
  auto* chain = new TEnterChain(this);
  // Enter moves back and forth between house code and owner, and Enter in the building box runs
  // the search.
  chain->Link(Edit1, Edit3);
  chain->Link(Edit3, Edit1);
  chain->Action(DBComboBoxEh3, [this] { SpeedButton1Click(); });
  Edit1->setFocus();  // the first input is the house code
}

// Row following stops before the queries go away with the window.
TForm_jiaofeiguanli::~TForm_jiaofeiguanli() { StopRowsFollowing(q_houseinfo); }

QString TForm_jiaofeiguanli::houseListSelect() {
  // Each house once, on its estate by the estate rule: its rows in any letter case of the
  // estate and those written without one are one house. The estate's name (the list's 小区
  // column) is read by that code, never from the rows, whose stored names may differ.
  const QString estate = RowEstateTerm(u("收费明细表"));
  // The estate name comes from 小区资料 through min(), so each estate code gives exactly one name and
  // DISTINCT keeps one line per house.
  return u("select DISTINCT ") + estate + u(" as 小区代码,(select min(m.小区名称) from 小区资料 m where m.小区代码=") + estate +
         u(") as 小区名称,房屋代码,业主名称,楼宇名称 from 收费明细表 ");
}

QString TForm_jiaofeiguanli::monthCondition() const {
  // Year and month are written as plain numbers: March 2024 gives 年度='2024' and 月份='3'. The text
  // begins with "where", so callers append further conditions starting with "and".
  const QDate d = DateTimePicker1->date();
  return u("where (年度=") + SqlQuote::Text(QString::number(d.year())) + u(")and(月份=") +
         SqlQuote::Text(QString::number(d.month())) + u(")and") + UnpaidBillTerm() + GardenCondition(u("收费明细表"));
}

void TForm_jiaofeiguanli::Prepare() {
  FillBuildingList(DBComboBoxEh3);
  // The date is set quietly and then loaded once explicitly, so setting it does not trigger a
  // second reload.
  SetDateQuietly(DateTimePicker1, QDate::currentDate());
  DateTimePicker1Change();
}

// Prepare first loads the current month. The picker is then moved quietly to `month`, and the
// house list is reopened for that month narrowed to the one house.
void TForm_jiaofeiguanli::PrepareForHouse(const QString& estate, const QString& house, const QDate& month) {
  Prepare();
  SetDateQuietly(DateTimePicker1, month);
  ReopenQuery(q_houseinfo, {houseListSelect() + monthCondition() +
                                u("and") + EstateHouse(estate, house),
                            u("order by 房屋代码 ")});
}

void TForm_jiaofeiguanli::DateTimePicker1Change() {
  ReopenQuery(q_houseinfo,
              {houseListSelect() + monthCondition(), u(" order by 房屋代码 ")});
  // reloadBills returns without touching the bill list when no house is listed, so the old bills
  // are closed here instead.
  if (q_houseinfo->IsEmpty()) q_jiaofeidan->Close();
}

void TForm_jiaofeiguanli::reloadBills() {
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) return;
  OpenHouseMonthBills(q_jiaofeidan, q_houseinfo, DateTimePicker1->date(), u("and") + UnpaidBillTerm());
}

// The panel search is gated on 编辑权. House code and owner are matched with LIKE, while the building
// must match exactly; the SQL is rebuilt on top of the month condition.
void TForm_jiaofeiguanli::SpeedButton1Click() {
  if (!CheckActionRight("编辑权")) return;
  QString condition = monthCondition();
  const QString house = TypedCode(Edit1->text()), owner = Edit3->text().trimmed(),
                building = TypedCode(DBComboBoxEh3->currentText());
  if (!house.isEmpty())
    condition += u("and(房屋代码 like ") + SqlQuote::Like(house, true, true) + SqlQuote::LikeEscape() + u(")");
  if (!owner.isEmpty())
    condition += u("and(业主名称 like ") + SqlQuote::Like(owner, true, true) + SqlQuote::LikeEscape() + u(")");
  if (!building.isEmpty()) condition += u("and(楼宇名称 = ") + SqlQuote::Stored(building) + u(")");
  q_houseinfo->Close();
  q_houseinfo->SQL.Clear();
  q_houseinfo->SQL.Add(houseListSelect());
  q_houseinfo->SQL.Add(condition);
  q_houseinfo->SQL.Add(u(" order by 房屋代码 "));
  q_houseinfo->Open();
  if (q_houseinfo->IsEmpty()) {
    q_jiaofeidan->Close();
    ShowInformation(u("没有找到合适的记录！"));
  }
}

// Uses the shared Dm1->q_change and leaves it open; pay() closes it at the end. ifnull makes a
// null building equal to the empty name that bills without one carry.
bool TForm_jiaofeiguanli::houseExists(const QString& estate, const QString& house, const QString& building) {
  TADOQuery* c = Dm1->q_change;
  c->Close();
  c->SQL.Clear();
  // A house kept without a building name (null) is the house of the bills that name none.
  c->SQL.Add(u("select * from 房屋资料 where ") + EstateHouse(estate, house) + u("and") +
             SqlQuote::StoredIs(u("ifnull(楼宇名称,'')"), building));
  c->Open();
  if (!c->IsEmpty()) return true;
  ShowNotice(u("没有发现这个房屋代码，请确认后重试！"));
  return false;
}

void TForm_jiaofeiguanli::pay(bool wholeHouse) {
  if (!CheckActionRight("编辑权")) return;
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  auto bill = [this](const char* f) { return q_jiaofeidan->FieldByName(u(f))->AsString(); };
  // A single row whose amount reads as 0 is passed over silently; paying the whole house does no
  // such check.
  if (const ShownBill current = ShownBillOf(q_jiaofeidan); !wholeHouse && current.amountRead && current.amount == Money())
    return;
  const AmountRounding rounding = RadioButton1->isChecked()   ? AmountRounding::Yuan
                                  : RadioButton2->isChecked() ? AmountRounding::Jiao
                                                              : AmountRounding::None;
  const QDate d = DateTimePicker1->date();
  const QString year = QString::number(d.year()), month = QString::number(d.month());
  // A whole-house payment takes the house from the house list, while a single payment takes it
  // from the current bill row.
  const QString house = wholeHouse ? q_houseinfo->FieldByName(u("房屋代码"))->AsString() : bill("房屋代码");
  const QString estate = wholeHouse ? RowEstate(q_houseinfo) : bill("小区代码");
  const QString building = wholeHouse ? q_houseinfo->FieldByName(u("楼宇名称"))->AsString() : bill("楼宇名称");
  if (!houseExists(estate, house, building)) return;
  // The amount due is the sum of the rows the list shows (the house's unpaid rows of the month,
  // or the current one): the payment takes exactly those.
  QList<ShownBill> shown;
  if (wholeHouse) {
    // The bookmark brings the bill list back to the row that was current before the walk.
    const QByteArray at = q_jiaofeidan->GetBookmark();
    for (q_jiaofeidan->First(); !q_jiaofeidan->Eof(); q_jiaofeidan->Next()) shown << ShownBillOf(q_jiaofeidan);
    q_jiaofeidan->GotoBookmark(at);
  } else {
    shown << ShownBillOf(q_jiaofeidan);
  }
  Money sum;
  try {
    // PayableAmount refuses a row it cannot pay, and the refusal stops the payment before any row
    // is placed or any dialog opens.
    for (const ShownBill& b : shown) sum += PayableAmount(b, u("缴费"));
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());
    return;
  }
  // For example, a sum of 123.45 is 1234500 units. 到元 (step 10000) gives a remainder of 4500,
  // which is below half, so the due is 123.00. 到角 (step 1000) gives a remainder of 500, exactly
  // half, with an even quotient of 1234, so the due is 123.40.
  const Money due = RoundAmount(sum, rounding);
  const QString item = wholeHouse ? u("按单缴费") : bill("收费名称");
  TADOQuery* p = Dm1->q_sfhzb;
  p->Close();
  p->SQL.Clear();
  p->SQL.Add(u("select * from 收费汇总表 "));
  // Year, month and item come from here, every other column from the current bill row, which
  // belongs to the same house in both cases.
  p->SQL.Add(u("where ") + SavedMonthPaymentTerm([&](const char* column) {
               const QString c = u(column);
               return c == u("年度") ? year : c == u("月份") ? month : c == u("收费项目") ? item : bill(column);
             }));
  p->Open();
  if (p->IsEmpty()) {
    // A new payment row copies the house columns from the current bill row, in the stored form of
    // 收费明细表.
    p->Append();
    auto set = [p](const char* f, const QString& v) { p->FieldByName(u(f))->SetAsString(v); };
    set("年度", year);
    set("月份", month);
    p->FieldByName(u("收费金额"))->SetAsMoney(due);
    CopyRecordValue(u("收费明细表"), u("收费名称"), Variant(item), p->FieldByName(u("收费项目")));
    for (const char* f : {"小区代码", "小区名称", "楼宇代码", "楼宇名称", "楼宇单元", "房屋代码", "业主名称"})
      CopyRecordValue(u("收费明细表"), u(f), Variant(bill(f)), p->FieldByName(u(f)));
    // A whole-house payment records 按单缴费 as its 收费年月.
    if (wholeHouse) set("收费年月", u("按单缴费"));
  } else {
    // A payment saved earlier as "未缴费" is taken up again: it is due what the list shows now,
    // the rows the payment takes.
    p->Edit();
    p->FieldByName(u("收费金额"))->SetAsMoney(due);
  }
  {
    // The dialog lives in this block, so it is destroyed before the cleanup below runs.
    TForm_jiaofeiguanli_edit dialog(this, wholeHouse ? u("按单缴费") : u("单笔缴费"), bill("业主名称"));
    dialog.ShownBills = shown;
    RunModal(&dialog);
  }
  // After 返回 or a refusal the row may still be pending and is cancelled. The house list is then
  // read again so that paid houses drop out, and both helper queries are closed.
  if (p->Active() && p->State() != dsBrowse) p->Cancel();
  q_houseinfo->Close();
  q_houseinfo->Open();
  q_houseinfo->First();
  Dm1->q_change->Close();
  p->Close();
}

void TForm_jiaofeiguanli::bitbtn_addClick() { pay(true); }
void TForm_jiaofeiguanli::SpeedButton3Click() { pay(false); }
void TForm_jiaofeiguanli::bitbtn_outClick() {
  // Export and print do nothing on an empty bill list.
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  ExportShownRows(DBGridEh2, u("业主应缴费用明细表"), "导出权", false);
}
void TForm_jiaofeiguanli::bitbtn_printClick() {
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  if (!CheckActionRight("打印权")) return;
  const AmountRounding rounding = RadioButton1->isChecked()   ? AmountRounding::Yuan
                                  : RadioButton2->isChecked() ? AmountRounding::Jiao
                                                              : AmountRounding::None;
  std::vector<PrintRow> rows;
  QList<ShownBill> shown;
  Money total;
  const QByteArray at = q_jiaofeidan->GetBookmark();
  TRowEstateNames estates(Dm1->ADO_system);
  // The notice adds the amounts up: a row whose amount reads as none refuses it, naming the row.
  try {
    for (q_jiaofeidan->First(); !q_jiaofeidan->Eof(); q_jiaofeidan->Next()) {
      shown << ShownBillOf(q_jiaofeidan);
      PrintRow row = NoticeLineOf(q_jiaofeidan, estates);
      // Each line is rounded on its own, and the total adds up the rounded lines. Two lines of
      // 0.50 at 到元 each round half-even to 0, so the total is 0, not the 1 that rounding their sum
      // of 1.00 would give.
      const Money amount = RoundAmount(PayableAmount(shown.back(), u("打印")), rounding);
      row.insert(u("收费金额"), Variant(amount));
      total += amount;
      rows.push_back(row);
    }
  } catch (const EPaymentRefused& e) {
    // The bookmark is restored on a refusal as well, so the current row stays where it was.
    q_jiaofeidan->GotoBookmark(at);
    ShowNotice(e.message());
    return;
  }
  q_jiaofeidan->GotoBookmark(at);
  // The notice asks for the rows the list shows only while the database still holds them so:
  // a row another seat paid, changed or deleted since is not asked for again.
  try {
    // The rows are compared under the write lock, so none can change between the check and the
    // decision to print.
    WithWriteTransaction(Dm1->ADO_system, [&] { CheckBillsAsShown(Dm1->ADO_system, shown); });
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());
    return;
  }
  std::vector<PrintRow> totals;
  // The totals row is written only when the total is positive; otherwise 表2 stays empty.
  if (total > Money()) {
    PrintRow row;
    row.insert(u("c1"), Variant(CurrentOperatorName));
    row.insert(u("大写金额"), Variant(MoneyToChineseCapital(total)));
    row.insert(u("小写金额"), Variant(total));
    totals.push_back(row);
  }
  // Both print queries are closed before their local tables are refilled and reopened.
  q_tongyong->Close();
  q_biao2->Close();
  FillPrintTables(Dm1->db_local, {{u("收费明细表"), rows}, {u("表2"), totals}});
  ReopenQuery(q_tongyong, u("select * from 收费明细表"));
  ReopenQuery(q_biao2, u("select * from 表2 order by xh"));
  ShowTemplate(frReport1, ProgramTemplatePath(u("缴费通知单.frf")), QString(), u("打印文件被破坏，请与程序员联系！"));
  q_tongyong->Close();
  q_biao2->Close();
}

void TForm_jiaofeiguanli::SpeedButton2Click() { DesignPrintTemplate(frReport1, "编辑权", u("缴费通知单一.frf")); }

// Sorting follows the title markers of the house grid.
void TForm_jiaofeiguanli::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_houseinfo); }

void TForm_jiaofeiguanli::done(int result) {
  TRecordForm::done(result);
  StopRowsFollowing(q_houseinfo);
  // Closing the window stops row following and then cancels and closes both lists.
  CancelAndClose({q_houseinfo, q_jiaofeidan});
}

void OpenMonthPaymentWindowCommand(QWidget* owner) { RunPrepared<TForm_jiaofeiguanli>(owner); }
