#include "shell/estatehouse.h"
#include "shell/depositrange.h"
#include "billing/yajinreport.h"

#include "shell/windowparts.h"
#include "billing/billingwindow.h"
#include "billing/billprogress.h"

#include <algorithm>

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "billing/estatescope.h"
#include "billing/meterlist.h"
#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/inputchars.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

namespace {

QString dateCondition(TDateTime from, TDateTime to) {
  return DepositDatedWithinTerm(DateOf(from), EndOfDay(DateOf(to)));
}

QDateEdit* makePicker(QWidget* parent, const char* name) {
  auto* p = new TDateEdit(QDate::currentDate(), parent);
  p->setObjectName(QString::fromLatin1(name));
  p->setDisplayFormat(QStringLiteral("yyyy-M-d"));
  p->setCalendarPopup(true);
  return p;
}

Money moneyOr0(TDataSet* q, const char* field) { return q->FieldByName(u(field))->AsMoney(); }

const char* const kFromAfterTo = "日期从不能大于日期到,请重新输入!";
// The movement list keeps each line's estate in this column of 通用 (not shown).
const char* const kEstateColumn = "texte";
// The ledger's remark: what a line's amount holds where it reads as none.
const char* const kRemarkColumn = "textg";
// A house of the movement list: its estate and its code (codes compare ignoring case).
QString houseKey(const QString& estate, const QString& house) {
  return CodeKey(estate) + QChar(0x1f) + CodeKey(house);
}
}  // namespace

int ListDepositMovements(const QString& house, const QString& building, TDateTime from, TDateTime to) {
  QString condition = u("(房屋代码=") + SqlQuote::Stored(house) + u(")");
  if (!TypedCode(building).isEmpty()) condition += u("and") + KeptCodeIs(u("楼宇名称"), building);
  condition += GardenCondition(u("押金明细表")) + u("and") + dateCondition(from, to);
  TADOQuery moves;
  moves.SetConnection(Dm1->ADO_system);
  // Each movement with its house's estate by the estate rule: a house's balance runs over its
  // movements in any letter case of the estate and those written without one.
  // The amount as the balance reads it (DepositAmountTerm), and where it reads none, what 金额 holds.
  moves.SQL.Add(u("select *, ") + RowEstateTerm(u("押金明细表")) + u(" as re, ") + DepositAmountTerm() +
                u(" as 读出金额, case when ") + DepositAmountTerm() + u(" is null then cast(金额 as text) end as 原样金额 from 押金明细表"));
  moves.SQL.Add(u(" where "));
  moves.SQL.Add(condition);
  moves.SQL.Add(u("order by 日期,房屋代码"));
  moves.Open();
  int rows = 0;
  const TEstateNames estates(Dm1->ADO_system);
  FillScratchList(u(" order by texta"), [&](TADOQuery* s) {
    // Two estates may keep the same house code: each house's balance runs on its own.
    QHash<QString, Money> balances;
    for (moves.First(); !moves.Eof(); moves.Next()) {
      Money& balance =
          balances[houseKey(moves.FieldByName(u("re"))->AsString(), moves.FieldByName(u("房屋代码"))->AsString())];
      s->Append();
      s->FieldByName(u(kEstateColumn))->SetAsString(moves.FieldByName(u("re"))->AsString());
      s->FieldByName(u("textf"))->SetAsString(estates.Of(moves.FieldByName(u("re"))->AsString()));
      s->FieldByName(u("datea"))->SetValue(moves.FieldByName(u("日期"))->Value());
      s->FieldByName(u("textc"))->SetValue(moves.FieldByName(u("楼宇名称"))->Value());
      s->FieldByName(u("texta"))->SetValue(moves.FieldByName(u("房屋代码"))->Value());
      s->FieldByName(u("textb"))->SetValue(moves.FieldByName(u("业主名称"))->Value());
      const QString type = moves.FieldByName(u("操作类型"))->AsString();
      // An amount no reader reads is shown as none, and the balance runs on as it counts it.
      TField* readField = moves.FieldByName(u("读出金额"));
      const std::optional<Money> read = readField->IsNull() ? std::nullopt : std::optional<Money>(readField->AsMoney());
      const Money amount = read.value_or(Money());
      const char* column = type == u("收取") ? "moneya" : type == u("退还") ? "moneyb" : type == u("冲抵费用") ? "moneyc" : nullptr;
      if (column && read) s->FieldByName(u(column))->SetAsMoney(amount);
      // The line says what its amount holds where it is none: the clerk sees why it counts nothing.
      const QString stored = moves.FieldByName(u("原样金额"))->AsString();
      if (!read && !stored.trimmed().isEmpty())
        s->FieldByName(u(kRemarkColumn))->SetAsString(u("金额“") + stored + u("”不能读作金额，未计入余额"));
      balance += DepositSignedAmount(type, amount);
      s->FieldByName(u("moneyd"))->SetAsMoney(balance);
      s->FieldByName(u("textd"))->SetValue(moves.FieldByName(u("操作人员"))->Value());
      s->Post();
      ++rows;
    }
  });
  return rows;
}

void RecomputeRunningBalance() {
  TADOQuery* s = Dm1->q_tongyong;
  if (!s->Active() || s->IsEmpty()) return;
  s->DisableControls();
  TADOConnection* local = Dm1->db_local;
  local->BeginTrans();
  try {
    WithBillProgress(BillWork::Recounting, TStartWait::ProgressOnly, [&](const BillProgress& progress) {
      // Each house of each estate runs its own balance down the order shown.
      QHash<QString, Money> balances;
      const int total = s->RecordCount();
      int done = 0;
      for (s->First(); !s->Eof(); s->Next()) {
        progress(done++, total);
        Money& balance =
            balances[houseKey(s->FieldByName(u(kEstateColumn))->AsString(), s->FieldByName(u("texta"))->AsString())];
        balance += moneyOr0(s, "moneya") - moneyOr0(s, "moneyb") - moneyOr0(s, "moneyc");
        s->Edit();
        s->FieldByName(u("moneyd"))->SetAsMoney(balance);
        s->Post();
      }
      progress(total, total);
    });
    local->CommitTrans();
  } catch (...) {
    // The line whose balance could not be written goes back to what it showed, as the others do.
    CancelPendingChange(s);
    local->RollbackTrans();
    s->EnableControls();
    throw;
  }
  s->First();
  s->EnableControls();
}

int TotalDeposits(bool perBuilding, const QString& buildingCode, TDateTime from, TDateTime to,
                  const QString& buildingName) {
  const char* key = perBuilding ? "楼宇代码" : "房屋代码";
  // The sums of every house (building) and type in one pass.
  QHash<QString, Money> sums;
  {
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    // Codes are unique within an estate only: the sums are kept per estate and code.
    // Each movement on its estate by the estate rule (letter case aside; a movement written
    // without one on the estate owning its house's code).
    q.SQL.Add(u("select ") + RowEstateTerm(u("押金明细表")) + u(" as e, ") + u(key) +
              u(" as k, 操作类型 as t, sum(") + DepositAmountTerm() + u(") as ssum from 押金明细表"));
    q.SQL.Add(u(" where ") + dateCondition(from, to) + GardenCondition(u("押金明细表")));
    q.SQL.Add(u("group by ") + RowEstateTerm(u("押金明细表")) + u(", ") + u(key) + u(", 操作类型"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      sums[houseKey(q.FieldByName(u("e"))->AsString(), q.FieldByName(u("k"))->AsString()) + QLatin1Char('\t') +
           q.FieldByName(u("t"))->AsString()] += q.FieldByName(u("ssum"))->AsMoney();
  }
  TADOQuery* list = Dm1->q_houseinfo;
  list->Close();
  list->SQL.Clear();
  list->SQL.Add(perBuilding ? u("select * from 楼宇资料 ") : u("select * from 房屋资料 "));
  // A chosen building is that building only (its code compared exactly).
  QStringList where;
  if (!buildingCode.isEmpty()) where << u("(楼宇代码=") + SqlQuote::Stored(buildingCode) + u(")");
  // A building chosen by name is every estate's building of that name, each by its own code:
  // two estates may keep "1栋" under different codes, and a code of one estate may name
  // another building in the other.
  if (!buildingName.isEmpty()) {
    if (perBuilding) where << KeptCodeIs(u("楼宇名称"), buildingName);
    else
      where << u("(exists (select 1 from 楼宇资料 g where ") + KeptCodeIs(u("g.楼宇名称"), buildingName) +
                   u(" and g.楼宇代码=房屋资料.楼宇代码 and ") + SqlQuote::StoredKey(u("coalesce(g.小区代码,'')")) +
                   u("=coalesce(房屋资料.小区代码,'')))");
  }
  if (GardenScoped) where << u("(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  if (!where.isEmpty()) list->SQL.Add(u("where ") + where.join(u("and")));
  list->SQL.Add(perBuilding ? u(" order by 楼宇代码") : u(" order by 房屋代码"));
  list->Open();
  int rows = 0;
  try {
    FillScratchList(u(" order by texta,textb"), [&](TADOQuery* s) {
      for (list->First(); !list->Eof(); list->Next()) {
        const QString k = houseKey(RowEstate(list), list->FieldByName(u(key))->AsString()) + QLatin1Char('\t');
        const Money a = sums.value(k + u("收取")), b = sums.value(k + u("冲抵费用")), c = sums.value(k + u("退还"));
        s->Append();
        s->FieldByName(u("datea"))->SetAsDateTime(DateOf(from));
        s->FieldByName(u("dateb"))->SetAsDateTime(DateOf(to));
        s->FieldByName(u("textc"))->SetValue(list->FieldByName(u("楼宇名称"))->Value());
        if (!perBuilding) {
          s->FieldByName(u("texta"))->SetValue(list->FieldByName(u("房屋代码"))->Value());
          s->FieldByName(u("textf"))->SetValue(list->FieldByName(u("小区名称"))->Value());
          s->FieldByName(u("textb"))->SetValue(list->FieldByName(u("业主名称"))->Value());
        }
        s->FieldByName(u("moneya"))->SetAsMoney(a);
        s->FieldByName(u("moneyb"))->SetAsMoney(b);
        s->FieldByName(u("moneyc"))->SetAsMoney(c);
        s->FieldByName(u("moneyd"))->SetAsMoney(a - b - c);
        s->Post();
        ++rows;
      }
    });
  } catch (...) {
    list->Close();
    throw;
  }
  list->Close();
  return rows;
}

// ---------------------------------------------------------------------------------------
// Movement list

TForm_yajin_mingxi::TForm_yajin_mingxi(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_yajin_mingxi"));
  setWindowTitle(u("业主押金明细表"));
  setWindowState(Qt::WindowMaximized);
  using W = TForm_yajin_mingxi;
  const TToolBar bar = NewToolBar<W>(this, kScratchListBar,
                                     {{&W::bitbtn_delete, "bitbtn_delete", "删除", &W::bitbtn_deleteClick},
                                      {&W::SpeedButton2, "SpeedButton2", "整理", &W::SpeedButton2Click},
                                      {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                      {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                      {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  bar.row->addStretch(1);

  DateTimePicker1 = makePicker(this, "DateTimePicker1");
  DateTimePicker2 = makePicker(this, "DateTimePicker2");
  ComboBox1 = AddEditableList(this, "ComboBox1");
  ComboBox1->setMaxVisibleItems(40);
  ComboBox2 = AddEditableList(this, "ComboBox2");
  ComboBox2->setMaxVisibleItems(30);
  SpeedButton1 = NewToolButton(this, nullptr, "SpeedButton1", u("查询"));
  QFrame* filter = NewSearchRow(
      this, nullptr, {{"日期从：", DateTimePicker1}, {"到：", DateTimePicker2}, {"房屋代码：", ComboBox1}, {"楼宇名称：", ComboBox2}},
      SpeedButton1);

  DBGridEh1 = AddScratchListGrid(this, [this] { DBGridEh1SortMarkingChanged(); });
  // "操作类型|收取" and its neighbours stand under one upper title.
  DBGridEh1->SetUseMultiTitle(true);
  SetFooterText(AddGridColumn(DBGridEh1, u("datea"), u("日期"), true, 90), u("合计"));
  AddGridColumn(DBGridEh1, u("textc"), u("楼宇名称"), true, 110);
  SetFooterText(AddGridColumn(DBGridEh1, u("texta"), u("房屋代码"), true, 90), u("合计"));
  AddEstateColumn(DBGridEh1, u("textf"));
  AddGridColumn(DBGridEh1, u("textb"), u("业主名称"), true, 110);
  AddGridColumn(DBGridEh1, u("moneya"), u("操作类型|收取"), true)->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, u("moneyc"), u("操作类型|冲抵费用"), true)->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, u("moneyb"), u("操作类型|退还"), true)->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, u("moneyd"), u("余额"), true);
  AddGridColumn(DBGridEh1, u("textd"), u("操作员"), true, 80);
  AddGridColumn(DBGridEh1, u(kRemarkColumn), u("备    注"));
  StripeGridRows(DBGridEh1);
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("业主押金明细表"));
  SetListOutput({DBGridEh1, u("业主押金明细表"), PrintDBGridEh1});
  PlaceScratchList(this, bar.frame, filter, DBGridEh1);
  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}});
  auto* chain = new TEnterChain(this);
  chain->Chain({DateTimePicker1, DateTimePicker2, ComboBox1, ComboBox2});
  chain->Link(ComboBox2, DateTimePicker1);
}

TForm_yajin_mingxi::~TForm_yajin_mingxi() = default;

void TForm_yajin_mingxi::Prepare() {
  TADOQuery* q = Dm1->q_houseinfo;
  const QString estate = GardenScoped ? u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")") : QString();
  // House codes as kept; building names each once as they read (AddNameOnce), a name chosen
  // finding the rows of every spelling.
  auto fill = [&](QComboBox* box, const char* table, const char* field, bool names) {
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(u("select * from ") + u(table) + u(" "));
    if (!estate.isEmpty()) q->SQL.Add(estate);
    q->SQL.Add(u("order by ") + u(field));
    q->Open();
    box->clear();
    for (q->First(); !q->Eof(); q->Next()) {
      if (names) AddNameOnce(box, q->FieldByName(u(field))->AsString());
      else box->addItem(q->FieldByName(u(field))->AsString());
    }
    box->setCurrentText(QString());
  };
  fill(ComboBox1, "房屋资料", "房屋代码", false);
  fill(ComboBox2, "楼宇资料", "楼宇名称", true);
  q->Close();
  ResetScratchList(u("order by texta"));
}

void TForm_yajin_mingxi::SpeedButton1Click() {
  // A code chosen from the list is the house kept so, blanks around it too (a house kept as
  // 'A-2-301 ' beside 'A-2-301'); a typed one is read as the boxes read a code.
  const QString house = FilterValue(ComboBox1);
  if (TypedCode(house).isEmpty()) {
    ShowNotice(u("没有输入房屋代码,请重新输入!"));
    ComboBox1->setFocus();
    return;
  }
  if (DateTimePicker1->date() > DateTimePicker2->date()) {
    ShowNotice(u(kFromAfterTo));
    DateTimePicker1->setFocus();
    return;
  }
  // Every estate's house of the code is listed (each line keeps its estate); a code the office
  // keeps nothing of is told, not listed as no movements.
  if (!HouseCodeKept(Dm1->ADO_system, house)) {
    ShowNotice(UnknownHouseCodeMessage(house));
    ComboBox1->setFocus();
    return;
  }
  ListDepositMovements(house, ComboBox2->currentText(), FromQDate(DateTimePicker1->date()),
                       FromQDate(DateTimePicker2->date()));
}

void TForm_yajin_mingxi::SpeedButton2Click() { RecomputeRunningBalance(); }
void TForm_yajin_mingxi::bitbtn_deleteClick() { DeleteScratchRow(Dm1->q_tongyong); }
void TForm_yajin_mingxi::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, Dm1->q_tongyong); }

// ---------------------------------------------------------------------------------------
// Totals

TForm_yajin_sum::TForm_yajin_sum(bool perBuilding, QWidget* parent)
    : TRecordForm(parent), perBuilding_(perBuilding), layoutReset_(u("./yajin_sum.ini")) {
  setObjectName(perBuilding ? QStringLiteral("Form_yajin_storey") : QStringLiteral("Form_yajin_sum"));
  setWindowTitle(perBuilding ? u("业主押金汇总表(按楼宇)") : u("业主押金汇总表"));
  setWindowState(Qt::WindowMaximized);
  using W = TForm_yajin_sum;
  const TToolBar bar = NewToolBar<W>(this, kScratchListBar,
                                     {{&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                      {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                      {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click},
                                      {&W::SpeedButton3, "SpeedButton3", "初始界面", &W::SpeedButton3Click}});
  SpeedButton3->hide();
  bar.row->addStretch(1);

  DateTimePicker1 = makePicker(this, "DateTimePicker1");
  DateTimePicker2 = makePicker(this, "DateTimePicker2");
  DBComboBoxEh1 = AddEditableList(this, "DBComboBoxEh1");
  DBComboBoxEh1->setMaxVisibleItems(30);
  SpeedButton1 = NewToolButton(this, nullptr, "SpeedButton1", u("统计"));
  QFrame* filter = NewSearchRow(
      this, nullptr, {{"日期从：", DateTimePicker1}, {"到：", DateTimePicker2}, {"楼宇名称：", DBComboBoxEh1}}, SpeedButton1);

  DBGridEh1 = AddScratchListGrid(this, [this] { DBGridEh1SortMarkingChanged(); });
  // "操作类型|收取" and its neighbours stand under one upper title.
  DBGridEh1->SetUseMultiTitle(true);
  SetFooterText(AddGridColumn(DBGridEh1, u("datea"), u("开始日期"), true, 90), u("合计"));
  AddGridColumn(DBGridEh1, u("dateb"), u("结束日期"), true, 90);
  AddGridColumn(DBGridEh1, u("textc"), u("楼宇名称"), true, 110);
  if (!perBuilding) {
    AddGridColumn(DBGridEh1, u("texta"), u("房屋代码"), true, 90);
    AddEstateColumn(DBGridEh1, u("textf"));
    AddGridColumn(DBGridEh1, u("textb"), u("业主名称"), true, 110);
  }
  AddGridColumn(DBGridEh1, u("moneya"), u("操作类型|收取"), true)->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, u("moneyb"), u("操作类型|冲抵费用"), true)->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, u("moneyc"), u("操作类型|退还"), true)->Footer()->SetValueType(fvtSum);
  TColumnEh* balance = AddGridColumn(DBGridEh1, u("moneyd"), u("余额"), true);
  if (perBuilding) balance->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, QString(), u("备    注"));
  StripeGridRows(DBGridEh1);
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("业主押金汇总表"));
  SetListOutput({DBGridEh1, u("业主押金汇总表"), PrintDBGridEh1});
  PlaceScratchList(this, bar.frame, filter, DBGridEh1);
  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}});
  auto* chain = new TEnterChain(this);
  chain->Link(DateTimePicker1, DateTimePicker2);
  chain->Link(DateTimePicker2, DateTimePicker1);
}

TForm_yajin_sum::~TForm_yajin_sum() = default;

void TForm_yajin_sum::done(int result) {
  layoutReset_.WindowClosed();
  TRecordForm::done(result);
}

void TForm_yajin_sum::Prepare() {
  TADOQuery* s = Dm1->q_search;
  s->Close();
  s->SQL.Clear();
  s->SQL.Add(u("select * from 楼宇资料"));
  if (GardenScoped) s->SQL.Add(u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")"));
  s->SQL.Add(u("order by 楼宇代码"));
  s->Open();
  // Each name once (several estates may keep a building of the same name); choosing it
  // totals every estate's building of that name.
  QStringList names, codes;
  for (s->First(); !s->Eof(); s->Next()) {
    const QString name = TypedCode(s->FieldByName(u("楼宇名称"))->AsString());
    if (name.isEmpty() || std::any_of(names.begin(), names.end(), [&](const QString& n) { return SameName(n, name); }))
      continue;
    names << name;
    codes << s->FieldByName(u("楼宇代码"))->AsString();
  }
  s->Close();
  DBComboBoxEh1->clear();
  for (qsizetype i = 0; i < names.size(); ++i) DBComboBoxEh1->addItem(names.at(i), codes.at(i));
  DBComboBoxEh1->setCurrentText(QString());
  ResetScratchList(u("order by texta"));
}

QString TForm_yajin_sum::ChosenBuildingCode() const {
  const QString text = TypedCode(DBComboBoxEh1->currentText());
  if (text.isEmpty()) return QString();
  const int index = DBComboBoxEh1->findText(text, Qt::MatchExactly);
  if (index >= 0) return DBComboBoxEh1->itemData(index).toString();
  return text;
}

void TForm_yajin_sum::SpeedButton1Click() {
  if (DateTimePicker1->date() > DateTimePicker2->date()) {
    ShowNotice(u(kFromAfterTo));
    DateTimePicker1->setFocus();
    return;
  }
  // A building of the list is chosen by its name; a text of another kind is taken as a code.
  const QString text = TypedCode(DBComboBoxEh1->currentText());
  if (!text.isEmpty() && DBComboBoxEh1->findText(text, Qt::MatchExactly) >= 0)
    TotalDeposits(perBuilding_, QString(), FromQDate(DateTimePicker1->date()), FromQDate(DateTimePicker2->date()), text);
  else
    TotalDeposits(perBuilding_, ChosenBuildingCode(), FromQDate(DateTimePicker1->date()),
                  FromQDate(DateTimePicker2->date()));
}

void TForm_yajin_sum::SpeedButton3Click() { layoutReset_.Click(); }
void TForm_yajin_sum::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, Dm1->q_tongyong); }

void OpenDepositMovementsCommand(QWidget* owner) { RunScratchList<TForm_yajin_mingxi>(owner); }
void OpenDepositTotalsCommand(QWidget* owner) { RunScratchList<TForm_yajin_sum>(owner); }
void OpenDepositBuildingTotalsCommand(QWidget* owner) { RunScratchList<TForm_yajin_storey>(owner); }
