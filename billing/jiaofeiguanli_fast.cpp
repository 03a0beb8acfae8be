#include "billing/jiaofeiguanli_fast.h"
#include "shell/storedcode.h"
#include "shell/billstatus.h"
#include "shell/depositrange.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>

#include "shell/windowparts.h"
#include "shell/searchrow.h"
#include "billing/estatescope.h"
#include "billing/jiaofei.h"
#include "billing/jiaofeidan_edit.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/paidrows.h"
#include "billing/shownrows.h"
#include "billing/billingwindow.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/backend.h"
#include "platform/data/jet.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"

TForm_jiaofeiguanli_fast* Form_jiaofeiguanli_fast = nullptr;

namespace {
// A payment row being collected: column names and their values, bound to one text for every row
// of the same columns, which the connection keeps prepared (preparing an insert into 收费汇总表
// compiles its triggers: most of the time of a payment row written from a text of literals).
// Each value lands as its literal would: money through ccur(), a date through cdate(), a whole
// number as an integer.
class PaymentRow {
 public:
  void text(const char* column, const QString& value) { add(column, u("?"), Variant(value)); }
  void amount(const char* column, Money value) {
    CheckStorableMoney(value.units());
    add(column, u("ccur(?)"), Variant(value));
  }
  void number(const char* column, double value) {
    bool whole = false;
    const qlonglong n = QString::number(value, 'g', 17).toLongLong(&whole);
    add(column, u("?"), whole ? Variant(int64_t(n)) : Variant(value));
  }
  void date(const char* column, TDateTime value) { add(column, u("cdate(?)"), Variant(JetDateText(value))); }
  // Returns the new row's rowid.
  int64_t insert(TADOConnection* db) const {
    db->Execute(u("insert into 收费汇总表 (") + columns_.join(u(", ")) + u(") values (") + marks_.join(u(", ")) + u(")"),
                values_);
    return LastInsertedRowId(db);
  }

 private:
  void add(const char* column, const QString& mark, const Variant& value) {
    columns_ << u(column);
    marks_ << mark;
    values_.push_back(value);
  }
  QStringList columns_, marks_;
  std::vector<Variant> values_;
};

QString voucherOf(const QuickPayTerms& terms) { return terms.voucher.isEmpty() ? terms.method : terms.voucher; }

struct HouseFields {
  QString owner, gardenCode, gardenName, buildingCode, buildingName, unit;
  // A payment from the deposit goes through the deposit ledger like any other offset.
  void offsetDeposit(TADOConnection* db, const QString& houseCode, Money amount, const QuickPayTerms& terms,
                     const QString& remark, int64_t paymentId) const {
    if (terms.method != u(kDepositMethod)) return;
    const DepositHouseFields fields{{u("小区代码"), gardenCode}, {u("小区名称"), gardenName},
                                    {u("楼宇代码"), buildingCode}, {u("楼宇名称"), buildingName},
                                    {u("楼宇单元"), unit},         {u("业主名称"), owner},
                                    {u("房屋代码"), houseCode}};
    InsertDepositOffset(db, fields, amount,
                        PaymentStamp{terms.method, terms.now, owner, terms.operatorName, voucherOf(terms), paymentId},
                        remark);
  }
  // The payment row's house and payer: `amount` paid by the owner of `houseCode` (its
  // 关联单位 `company` when given) to the run's cashier, as the run's method says.
  void writePayer(PaymentRow& p, const QString& houseCode, const std::optional<QString>& company, Money amount,
                  const QuickPayTerms& terms) const {
    p.text("小区名称", gardenName);
    p.text("小区代码", gardenCode);
    p.text("楼宇代码", buildingCode);
    p.text("楼宇名称", buildingName);
    p.text("楼宇单元", unit);
    p.text("房屋代码", houseCode);
    if (company) p.text("关联单位", *company);
    p.text("业主名称", owner);
    p.date("缴费时间", terms.now);
    p.text("缴费方式", terms.method);
    p.amount("现金", amount);
    p.amount("实收金额", amount);
    p.text("缴费人", owner);
    p.text("收款人", terms.operatorName);
    p.amount("零头", Money());
    p.text("单据号码", voucherOf(terms));
  }
  void readFrom(TADOQuery* q) {
    owner = q->FieldByName(u("业主名称"))->AsString();
    gardenCode = q->FieldByName(u("小区代码"))->AsString();
    gardenName = q->FieldByName(u("小区名称"))->AsString();
    buildingCode = q->FieldByName(u("楼宇代码"))->AsString();
    buildingName = q->FieldByName(u("楼宇名称"))->AsString();
    unit = q->FieldByName(u("楼宇单元"))->AsString();
  }
};

// The texts of a bill row a payment copies into its payment row (and its deposit's offset) beside
// the codes PayableAmount checks: one another tool kept with a nought byte refuses the payment,
// naming the bill row and the column, before anything is written.
constexpr const char* kPaymentCopiedTexts[] = {"小区名称", "楼宇代码", "楼宇名称", "楼宇单元", "关联单位", "业主名称"};
void refuseCopiedTexts(TDataSet* bills) { RefuseNoughtBytes(u("收费明细表"), bills, kPaymentCopiedTexts, u("缴费")); }

// Marks the current bill row paid by the run (checked beforehand: checkRowsAsShown), `before`
// what it held (BillsBeforePayment); returns the row for its link to the payment.
BillRef payBillRow(TADOQuery* bills, const QuickPayTerms& terms, const QHash<int64_t, Variant>& before) {
  return PostBillPaid(bills,
                      {terms.method, terms.now, bills->FieldByName(u("业主名称"))->AsString(), terms.operatorName,
                       voucherOf(terms)},
                      before.value(bills->RowId(), Variant::null()));
}

// The rows of `rows` a run pays (unpaid with an amount, as the list read them) still hold what
// the list read, or the run is refused before it writes anything. Each row is a step of
// `progress` (steps 0 to rows - 1 of `total`), told before the row is read; the rows are then
// checked a part at a time. Returns what each of them held, for its reversal.
QHash<int64_t, Variant> checkRowsAsShown(TADOQuery* bills, const QList<QByteArray>& rows, const BillProgress& progress,
                                         int total) {
  int done = 0;
  QList<ShownBill> paid;
  QList<int64_t> ids;
  // A row refused for its amount or codes is told after the rows before it were checked, as
  // when each row was checked in turn.
  std::exception_ptr refused;
  for (const QByteArray& bookmark : rows) {
    if (progress) progress(done++, total);
    bills->GotoBookmark(bookmark);
    const ShownBill b = ShownBillOf(bills);
    if (BillStateIsPaid(b.state)) continue;
    try {
      if (PayableAmount(b, u("缴费")) == Money()) continue;
      refuseCopiedTexts(bills);
    } catch (const EPaymentRefused&) {
      refused = std::current_exception();
      break;
    }
    paid << b;
    ids << b.rowId;
  }
  CheckBillsAsShown(bills->Connection(), paid);
  if (refused) std::rethrow_exception(refused);
  return BillsBeforePayment(bills->Connection(), ids);
}

// Runs `work` in one transaction; on failure rolls back, reads `bills` again and raises again.
template <typename F>
void inOneTransaction(TADOConnection* db, TADOQuery* bills, F work) {
  WithWriteTransaction(db, work, [bills] { RereadAtSameRow(bills); });
}
}  // namespace

QuickPayRun QuickPayRows(TADOConnection* db, TADOQuery* bills, const QList<QByteArray>& rows,
                         const QuickPayTerms& terms, const BillProgress& progress) {
  QuickPayRun run;
  auto f = [bills](const char* name) { return bills->FieldByName(u(name)); };
  // The steps of the progress window: each row checked, then each row paid. The window is told
  // before the list is walked; the list's controls learn of the walk once it is over.
  const int total = 2 * int(rows.size());
  if (progress) progress(0, total);
  std::optional<QuietWalk> quiet(std::in_place, bills);
  const auto walked = [&] {
    quiet.reset();
    QuietWalk::reached(bills);
  };
  try {
    inOneTransaction(db, bills, [&] {
      const QHash<int64_t, Variant> before = checkRowsAsShown(bills, rows, progress, total);
      Money sum;
      bool collecting = false;  // the group holds at least one paid row
      bool first = true;
      QString months;
      QList<BillRef> taken;  // the group's bill rows, linked once its payment row is written
      // The payments written and their bill rows, linked once every payment is written.
      QList<std::pair<int64_t, QList<BillRef>>> links;
      TPaymentSaveTimes saveTimes(db);
      // The house, item and associated unit of a row, and of the group being collected. A house
      // is its estate and its code: two estates may keep the same code.
      struct Key {
        QString house, estate, item, company;
      };
      Key group, row;
      TRowHouses rowHouses(db);
      HouseFields house;
      double area = 0, previous = 0, current = 0;
      auto writeGroup = [&] {
        PaymentRow p;
        p.amount("收费金额", sum);
        p.text("收费年月", months);
        p.text("收费项目", group.item);
        house.writePayer(p, group.house, terms.withCompany ? std::optional<QString>(group.company) : std::nullopt, sum,
                         terms);
        p.text("操作人员", terms.operatorName);
        p.date("操作日期", saveTimes.Next(house.gardenCode, group.house));
        if (current > 0) {
          p.number("上期表数", previous);
          p.number("本期表数", current);
        }
        p.number("行度面积", area);
        const int64_t paymentId = p.insert(db);
        links.append({paymentId, taken});
        taken.clear();
        house.offsetDeposit(db, group.house, sum, terms, group.item + months, paymentId);
        ++run.payments;
        run.lastMonths = months;
      };
      int done = int(rows.size());
      for (const QByteArray& bookmark : rows) {
        if (progress) progress(done++, total);
        bills->GotoBookmark(bookmark);
        const bool unpaid = !BillStateIsPaid(f("缴费状态")->AsString());
        if (unpaid) {
          row = {f("房屋代码")->AsString(), f("小区代码")->AsString(), f("收费名称")->AsString(),
                 f("关联单位")->AsString()};
          if (first) {
            group = row;
            house.readFrom(bills);
            area = f("面积或数量")->AsFloat();
            previous = current = f("上月表数")->AsFloat();
          }
        }
        first = false;
        // Houses by the estate rule, item names as the database compares them.
        if (collecting && (!rowHouses.Same(row.estate, row.house, group.estate, group.house) ||
                           !SameCode(row.item, group.item))) {
          writeGroup();
          sum = Money();
          collecting = false;
          months.clear();
          group = row;
          previous = f("上月表数")->AsFloat();
          area = f("面积或数量")->AsFloat();
        }
        // Read as checked above: an unpaid row's amount reads as an amount.
        const Money amount = unpaid ? PayableAmount(bills, u("缴费")) : Money();
        if (amount != Money() && unpaid) {
          group = row;
          house.readFrom(bills);
          current = f("本月表数")->AsFloat();
          sum += amount;
          collecting = true;
          months += f("年度")->AsString() + u("年") + f("月份")->AsString() + u("月;");
          taken << payBillRow(bills, terms, before);
          ++run.billsPaid;
        }
      }
      if (collecting) writeGroup();
      LinkBillsToPayments(db, links);
      if (progress) progress(total, total);
    });
  } catch (...) {
    walked();
    throw;
  }
  walked();
  return run;
}

QuickPayRun QuickPayShownRows(TADOConnection* db, TADOQuery* bills, const QList<QByteArray>& rows,
                              const QuickPayTerms& terms) {
  return WithBillProgress(BillWork::Paying, TStartWait::ProgressOnly,
                          [&](const BillProgress& progress) { return QuickPayRows(db, bills, rows, terms, progress); });
}

void QuickPayCurrentRow(TADOConnection* db, TADOQuery* bills, const QuickPayTerms& terms) {
  auto f = [bills](const char* name) { return bills->FieldByName(u(name)); };
  inOneTransaction(db, bills, [&] {
    const ShownBill shown = ShownBillOf(bills);
    const Money amount = PayableAmount(shown, u("缴费"));
    refuseCopiedTexts(bills);
    // The payment keeps the bill's price as the one reader of stored amounts reads it.
    const Money price = WrittenAmount(u("收费明细表"), bills, "单价", u("缴费"));
    CheckBillsAsShown(db, {shown});
    HouseFields house;
    house.readFrom(bills);
    PaymentRow p;
    p.amount("收费金额", amount);
    p.text("收费年月", f("年度")->AsString() + u("年") + f("月份")->AsString() + u("月;"));
    p.text("收费项目", f("收费名称")->AsString());
    house.writePayer(p, f("房屋代码")->AsString(), f("关联单位")->AsString(), amount, terms);
    p.amount("单价", price);
    if (f("本月表数")->AsFloat() > 0) {
      p.number("上期表数", f("上月表数")->AsFloat());
      p.number("本期表数", f("本月表数")->AsFloat());
    }
    p.number("行度面积", f("面积或数量")->AsFloat());
    const int64_t paymentId = p.insert(db);
    house.offsetDeposit(db, f("房屋代码")->AsString(), amount, terms,
                        f("收费名称")->AsString() + f("年度")->AsString() + u("年") + f("月份")->AsString() + u("月;"),
                        paymentId);
    LinkBillsToPayment(db, {payBillRow(bills, terms, BillsBeforePayment(db, {bills->RowId()}))}, paymentId);
  });
}

// ---------------------------------------------------------------------------------------

TForm_jiaofeiguanli_fast::TForm_jiaofeiguanli_fast(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_jiaofeiguanli_fast"));
  setWindowTitle(u("业主快速缴费管理"));
  Form_jiaofeiguanli_fast = this;
  q_jiaofeidan = NewQuery(this, "q_jiaofeidan", Dm1->ADO_system);
  ds_jiaofeidan = NewDataSource(this, "ds_jiaofeidan", q_jiaofeidan);
  GuardPaidBillRows(ds_jiaofeidan);
  SetMainDataSet(q_jiaofeidan);

  using W = TForm_jiaofeiguanli_fast;
  const auto [bar, row] = NewToolBar<W>(this, kPlainToolBar,
                                        {{&W::SpeedButton3, "SpeedButton3", "查找", &W::SpeedButton3Click},
                                         {&W::bitbtn_edit, "bitbtn_edit", "编辑", &W::bitbtn_editClick},
                                         {&W::bitbtn_delete, "bitbtn_delete", "删除", &W::bitbtn_deleteClick},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  row->addWidget(new QLabel(u("缴费方式："), bar));
  DBComboBoxEh1 = AddEditableList(bar, "DBComboBoxEh1");
  DBComboBoxEh1->addItems({u("现金"), u("银行转帐"), u("现金+银行转帐"), u(kDepositMethod)});
  DBComboBoxEh1->setCurrentText(QString());
  row->addWidget(DBComboBoxEh1);
  AddColouredHint(row, bar, u("提示：快速缴费按照应缴的金额系统自动生成实缴记录，多用于银行扣款！"), "red", true);
  row->addStretch(1);

  DBGridEh1 =
      AddPaymentBillGrid(this, ds_jiaofeidan, q_jiaofeidan, true, [this] { DBGridEh1SortMarkingChanged(); });
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("业主缴费明细表"));

  PopupMenu1 = AttachGridPopup(this, DBGridEh1, "PopupMenu1");
  AddPopupItem(PopupMenu1, "N1", u("当前记录缴费"), [this] { N1Click(); });
  AddPopupItem(PopupMenu1, "N3", u("选中记录缴费"), [this] { N3Click(); });
  AddPopupItem(PopupMenu1, "N5", u("全部记录缴费"), [this] { N5Click(); })->setVisible(false);
  PopupMenu1->addSeparator();
  AddPopupItem(PopupMenu1, "N4", u("删除当前记录"), [this] { bitbtn_deleteClick(); });
  AddPopupItem(PopupMenu1, "N6", u("删除选中记录"), [this] { N6Click(); });
  AddPopupItem(PopupMenu1, "N7", u("删除全部记录"), [this] { N7Click(); });

  auto* search = new QFrame(this);
  auto* srow = new QHBoxLayout(search);
  auto combo = [search](const char* name, const QStringList& items) {
    auto* c = new QComboBox(search);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentText(QString());
    return c;
  };
  Edit1 = AddLineEdit(search, "Edit1");
  Edit3 = AddLineEdit(search, "Edit3");
  SetImeName(Edit3, CurrentOperatorIme);
  DBComboBoxEh3 = combo("DBComboBoxEh3", {});
  DBComboBoxEh2 = combo("DBComboBoxEh2", {});
  DBComboBoxEh4 = combo("DBComboBoxEh4", BillYearItems());
  DBComboBoxEh5 = combo("DBComboBoxEh5", BillMonthItems());
  for (auto [caption, w] : {std::pair<const char*, QWidget*>{"房屋代码：", Edit1}, {"业主名称：", Edit3},
                            {"楼宇名称：", DBComboBoxEh3}, {"收费名称：", DBComboBoxEh2},
                            {"缴费时间：", DBComboBoxEh4}, {"", DBComboBoxEh5}}) {
    if (*caption) srow->addWidget(new QLabel(u(caption), search));
    srow->addWidget(w);
    if (w == Edit1 || w == Edit3 || w == DBComboBoxEh3 || w == DBComboBoxEh2) FitSearchEditor(w, u(caption));
  }
  SpeedButton1 = AddToolButton(srow, "SpeedButton1", u("查找"));
  srow->addStretch(1);
  OnGridDoubleClick(DBGridEh1, [this] { bitbtn_editClick(); });

  auto* column = new QVBoxLayout(this);
  column->addWidget(bar);
  column->addWidget(search);
  column->addWidget(DBGridEh1, 1);
  resize(1180, 720);  // room for every column of the list
  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}});
  auto* chain = new TEnterChain(this);
  chain->Link(Edit1, Edit3);
  chain->Link(Edit3, DBComboBoxEh3);
  chain->Action(DBComboBoxEh3, [this] { SpeedButton1Click(); });
  chain->Action(DBComboBoxEh1, [this] { SpeedButton1Click(); });
}

TForm_jiaofeiguanli_fast::~TForm_jiaofeiguanli_fast() {
  q_jiaofeidan->Close();
  if (Form_jiaofeiguanli_fast == this) Form_jiaofeiguanli_fast = nullptr;
}

void TForm_jiaofeiguanli_fast::SpeedButton1Click() {
  if (!CheckActionRight("删除权")) return;
  TSearchConditions where = HouseSearchConditions(Edit1->text(), Edit3->text(), FilterValue(DBComboBoxEh3), u("收费明细表"));
  where.EstateScope(u("收费明细表"))
      .Add(ChargeItemIs(u("收费名称"), FilterValue(DBComboBoxEh2)))
      .Equals(u("年度"), DBComboBoxEh4->currentText())
      .Equals(u("月份"), DBComboBoxEh5->currentText());
  SearchRows(q_jiaofeidan, u("select * from 收费明细表"), where, u("order by 房屋代码,收费名称,开始日期"));
}

void TForm_jiaofeiguanli_fast::bitbtn_editClick() {
  if (!CheckActionRight("编辑权")) return;
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  if (BillStateIsPaid(q_jiaofeidan->FieldByName(u("缴费状态"))->AsString())) {
    ShowNotice(u("抱歉，该收费项目已经缴费了，不能进行修改！"));
    return;
  }
  auto* editor = new TForm_jiaofeidan_duoyue_edit(ds_jiaofeidan, this, true);
  RunModal(editor);
  delete editor;
  CancelPendingChange(q_jiaofeidan);
}

void TForm_jiaofeiguanli_fast::Prepare() {
  const QString estate = GardenScoped ? u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(") ") : QString();
  auto fill = [](QComboBox* box, const QString& sql, const char* field) {
    TADOQuery* s = Dm1->q_search;
    s->Close();
    s->SQL.Clear();
    s->SQL.Add(sql);
    s->Open();
    box->clear();
    // Each name once: several estates may keep a building of the same name.
    for (s->First(); !s->Eof(); s->Next()) AddNameOnce(box, s->FieldByName(u(field))->AsString());
    box->setCurrentText(QString());
    s->Close();
  };
  fill(DBComboBoxEh3, u("select * from 楼宇资料 ") + estate + u("order by 楼宇名称 "), "楼宇名称");
  DBComboBoxEh2->clear();
  AddChargeItemNames(DBComboBoxEh2, estate);
  DBComboBoxEh2->setCurrentText(QString());
  q_jiaofeidan->Close();
  q_jiaofeidan->SQL.Clear();
  QString first = u("select * from 收费明细表 where ") + UnpaidBillTerm();
  if (GardenScoped) first += GardenCondition(u("收费明细表"));
  q_jiaofeidan->SQL.Add(first);
  q_jiaofeidan->SQL.Add(u("order by 房屋代码,收费名称,开始日期 "));
  q_jiaofeidan->Open();
}

bool TForm_jiaofeiguanli_fast::startRun(const QString& question, QString* method) {
  if (!CheckActionRight("编辑权")) return false;
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return false;
  if (!AskYesNo(question)) return false;
  *method = TypedPaymentMethod(DBComboBoxEh1->currentText());
  if (method->isEmpty()) {
    ShowNotice(u("请选择缴费方式！"));
    DBComboBoxEh1->setFocus();
    return false;
  }
  return true;
}

void TForm_jiaofeiguanli_fast::N1Click() {
  QString method;
  if (!startRun(u("当前记录确实要缴费吗? "), &method)) return;
  // An amount that reads as none is refused by the payment itself, naming the text stored.
  if (const ShownBill shown = ShownBillOf(q_jiaofeidan); shown.amountRead && shown.amount == Money()) {
    ShowNotice(u("没有可缴金额！"));
    return;
  }
  if (BillStateIsPaid(q_jiaofeidan->FieldByName(u("缴费状态"))->AsString())) {
    ShowNotice(u("已经缴费了，不能重复缴费！"));
    return;
  }
  try {
    QuickPayCurrentRow(Dm1->ADO_system, q_jiaofeidan, {method, QString(), true, CurrentOperatorName, Now()});
  } catch (const Exception& e) {
    ShowPaymentFailure(e);
    return;
  }
  ShowNotice(u("缴费完毕！"));
}

void TForm_jiaofeiguanli_fast::runGroups(const QList<QByteArray>& rows, const QString& method, bool withCompany) {
  setWindowTitle(QString());
  QuickPayRun run;
  // Refused, the list is read again: the marks stay on the bills still as the list showed them
  // (a bill another seat paid meanwhile loses its mark).
  bool paid = false;
  DBGridEh1->MarkedRows()->KeepAcrossWork([&] {
    try {
      run = QuickPayShownRows(Dm1->ADO_system, q_jiaofeidan, rows, {method, QString(), withCompany, CurrentOperatorName, Now()});
      paid = true;
    } catch (const Exception& e) {
      ShowPaymentFailure(e);
    }
  }, BillShownColumns());
  if (!paid) return;
  setWindowTitle(run.lastMonths);
  ShowNotice(u("缴费完毕！"));
}

void TForm_jiaofeiguanli_fast::N3Click() {
  QString method;
  if (!startRun(u("选中记录确实要缴费吗? "), &method)) return;
  DBGridEh1->RememberPosition();
  // The marks in the list's own row order.
  QList<QByteArray> rows;
  for (const QString& mark : DBGridEh1->MarkedRows()->ReachableBookmarks()) rows << mark.toLatin1();
  runGroups(rows, method, true);
}

void TForm_jiaofeiguanli_fast::N5Click() {
  QString method;
  if (!startRun(u("显示的全部记录确实要缴费吗? "), &method)) return;
  const QList<QByteArray> rows = ShownRowBookmarks(q_jiaofeidan);
  runGroups(rows, method, false);
}

void TForm_jiaofeiguanli_fast::bitbtn_deleteClick() {
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  if (BillStateIsPaid(q_jiaofeidan->FieldByName(u("缴费状态"))->AsString())) {
    ShowNotice(u("抱歉，该记录已经交费了，不能删除！"));
    return;
  }
  if (!AskYesNo(u("要删除当前记录吗? "))) return;
  deleteUnpaid({q_jiaofeidan->GetBookmark()});
}

void TForm_jiaofeiguanli_fast::deleteUnpaid(QList<QByteArray> rows) {
  const QString refused = DeleteShownUnpaidBills(q_jiaofeidan, rows, DBGridEh1->MarkedRows());
  if (!refused.isEmpty()) ShowNotice(refused);
}

void TForm_jiaofeiguanli_fast::N6Click() {
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  const QStringList marks = DBGridEh1->MarkedRows()->ReachableBookmarks();
  if (!RequireMarkedRows(marks, u("删除"))) return;
  if (!AskYesNo(u("要删除当前选中的记录吗? "))) return;
  DBGridEh1->RememberPosition();
  QList<QByteArray> rows;
  for (const QString& mark : marks) rows << mark.toLatin1();
  deleteUnpaid(rows);
}

void TForm_jiaofeiguanli_fast::N7Click() {
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  if (!AskYesNo(u("要删除当前显示的所有记录吗? "))) return;
  deleteUnpaid(ShownRowBookmarks(q_jiaofeidan));
}

void TForm_jiaofeiguanli_fast::SpeedButton3Click() {
  if (!CheckActionRight("查找权")) return;
  auto* dialog = new TForm_jiaofeiguanli_duoyue_query(q_jiaofeidan, this);
  dialog->Prepare();
  RunModal(dialog);
  delete dialog;
}


void TForm_jiaofeiguanli_fast::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_jiaofeidan); }

void OpenFastPaymentCommand(QWidget* owner) {
  auto* window = new TForm_jiaofeiguanli_fast(owner);
  window->Prepare();
  RunModal(window);
  delete window;
}

void TForm_jiaofeiguanli_fast::bitbtn_outClick() {
  // This window checks the right before it looks at the list.
  if (!CheckActionRight("导出权")) return;
  ExportShownRows(DBGridEh1, u("业主应缴费用明细表"), nullptr, true);
}

void TForm_jiaofeiguanli_fast::bitbtn_printClick() {
  if (!CheckActionRight("打印权")) return;
  PrintShownRows(PrintDBGridEh1, nullptr, true);
}
