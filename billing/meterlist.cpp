#include "billing/meterlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/windowparts.h"
#include "billing/billingwindow.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/inputchars.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "platform/ui.h"
#include "billing/estatescope.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"

void FillScratchList(const QString& orderLine, const std::function<void(TADOQuery*)>& body) {
  TADOQuery* q = Dm1->q_tongyong;
  q->DisableControls();
  TADOConnection* local = Dm1->db_local;
  try {
    ResetScratchList(orderLine);
    WithTransaction(local, [&] {
      body(q);
    });
    q->Close();
    q->Open();
    q->First();
  } catch (...) {
    // A row the body could not write (a running balance past the money type) is dropped with the
    // rest: left pending, the next window reading the list would write it and fail.
    CancelPendingChange(q);
    q->EnableControls();
    throw;
  }
  q->EnableControls();
}

int ListMeterCharges(const MeterKind& kind, int year, int month, const QString& building, const QString& unit) {
  QString condition = u("(年度=") + SqlQuote::Text(QString::number(year)) + u(")and(月份=") +
                      SqlQuote::Text(QString::number(month)) + u(")and(收费名称 like ") +
                      SqlQuote::Like(kind.meteredItem, true, true) + SqlQuote::LikeEscape() + u(")");
  // The building box offers each name once as it reads (AddNameOnce): the name chosen or typed
  // is every row keeping it, blanks around it and letter case aside (KeptCodeIs), so a bill row
  // kept as '1栋 ' is listed under the 1栋 the box offers.
  if (!TypedCode(building).isEmpty()) condition += u("and") + KeptCodeIs(u("楼宇名称"), building);
  if (!unit.trimmed().isEmpty())
    condition += u("and(关联单位 like ") + SqlQuote::Like(unit.trimmed(), true, true) + SqlQuote::LikeEscape() + u(")");
  condition += GardenCondition(u("收费明细表"));
  TADOQuery bills;
  bills.SetConnection(Dm1->ADO_system);
  // The price and the amount as the statistics read a stored amount (StoredAmountTerm): one a
  // reader cannot read is listed without a figure, as every statistic lists it.
  bills.SQL.Add(u("select *, ") + StoredAmountTerm(u("单价")) + u(" as 读出单价, ") + StoredAmountTerm(u("收费金额")) +
                u(" as 读出金额 from 收费明细表 where ") + condition);
  bills.SQL.Add(u("order by 楼宇代码,房屋代码"));
  bills.Open();
  int listed = 0;
  const TEstateNames estates(Dm1->ADO_system);
  FillScratchList(u(" order by texta,textb"), [&](TADOQuery* s) {
    for (bills.First(); !bills.Eof(); bills.Next()) {
      if (bills.FieldByName(u("本月表数"))->AsFloat() <= 0) continue;
      s->Append();
      auto set = [&](const char* to, const char* from) {
        s->FieldByName(u(to))->SetValue(bills.FieldByName(u(from))->Value());
      };
      s->FieldByName(u("texta"))->SetAsString(QString::number(year) + u("年"));
      s->FieldByName(u("textb"))->SetAsString(QString::number(month) + u("月"));
      set("textc", "楼宇名称");
      s->FieldByName(u("textf"))->SetAsString(estates.Of(bills.FieldByName(u("小区代码"))->AsString()));
      set("textd", "房屋代码");
      set("texte", "业主名称");
      set("floata", "上月表数");
      set("floatb", "本月表数");
      set("floatc", "面积或数量");
      for (auto [to, from] : {std::pair{"moneya", "读出单价"}, std::pair{"moneyb", "读出金额"}})
        if (!bills.FieldByName(u(from))->IsNull()) s->FieldByName(u(to))->SetAsMoney(bills.FieldByName(u(from))->AsMoney());
      s->Post();
      ++listed;
    }
  });
  return listed;
}

// ---------------------------------------------------------------------------------------

TForm_z_dianfei::TForm_z_dianfei(const MeterKind& kind, QWidget* parent) : TRecordForm(parent), kind_(kind) {
  const QString title = kind.water ? u("业主水费明细表") : u("业主电费明细表");
  setObjectName(kind.water ? QStringLiteral("Form_z_shuifei") : QStringLiteral("Form_z_dianfei"));
  setWindowTitle(title);
  setWindowState(Qt::WindowMaximized);

  using W = TForm_z_dianfei;
  const TToolBar bar = NewToolBar<W>(this, kScratchListBar,
                                     {{&W::bitbtn_delete, "bitbtn_delete", "删除", &W::bitbtn_deleteClick},
                                      {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                      {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                      {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  bar.row->addStretch(1);

  DateTimePicker1 = new TDateEdit(QDate::currentDate(), this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setDisplayFormat(u("yyyy年MM月"));
  ComboBox2 = AddEditableList(this, "ComboBox2");
  ComboBox2->setMaxVisibleItems(30);
  ComboBox4 = AddEditableList(this, "ComboBox4");
  ComboBox4->setMaxVisibleItems(20);
  SpeedButton1 = NewToolButton(this, nullptr, "SpeedButton1", u("统计"));
  QFrame* filter = NewSearchRow(this, nullptr, {{"缴费时间：", DateTimePicker1}, {"楼宇名称：", ComboBox2}, {"关联单位：", ComboBox4}},
                                SpeedButton1);
  auto* hint = new QLabel(kind.water ? u("收费项目中必须要有水费项目！") : u("收费项目中必须要有电费项目！"), filter);
  hint->setStyleSheet(QStringLiteral("color: red;"));
  auto* frow = static_cast<QHBoxLayout*>(filter->layout());
  frow->insertWidget(frow->count() - 1, hint);  // before the stretch

  DBGridEh1 = AddScratchListGrid(this, [this] { DBGridEh1SortMarkingChanged(); });
  // Widths of their own: the scratch table's text fields would make each column a hundred
  // characters wide and push the house code and its estate off the screen.
  CountRowsInFooter(AddGridColumn(DBGridEh1, u("texta"), u("年度"), true, 50));
  AddGridColumn(DBGridEh1, u("textb"), u("月份"), true, 40);
  AddEstateColumn(DBGridEh1, u("textf"));  // it moves beside 房屋代码 once that is added
  AddGridColumn(DBGridEh1, u("textc"), u("楼宇名称"), false, 90);
  AddGridColumn(DBGridEh1, u("textd"), u("房屋代码"), false, 80);
  AddGridColumn(DBGridEh1, u("texte"), u("业主名称"), false, 90);
  AddGridColumn(DBGridEh1, u("floata"), u("上月表数"), true, 70);
  AddGridColumn(DBGridEh1, u("floatb"), u("本月表数"), true, 70);
  AddGridColumn(DBGridEh1, u("floatc"), u("发生度数"), true, 70)->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, u("moneya"), kind.water ? u("水费单价") : u("电费单价"), true, 70);
  AddGridColumn(DBGridEh1, u("moneyb"), kind.water ? u("水费金额") : u("电费金额"), true, 80)->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, QString(), u("备注"), false, 140);
  if (kind.water) StripeGridRows(DBGridEh1);
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, title);
  SetListOutput({DBGridEh1, kind_.water ? u("业主水费明细表") : u("业主电费明细表"), PrintDBGridEh1});
  PlaceScratchList(this, bar.frame, filter, DBGridEh1);

  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}});
  auto* chain = new TEnterChain(this);
  chain->Link(DateTimePicker1, ComboBox2);
  chain->Action(ComboBox2, [this] { SpeedButton1Click(); });
}

TForm_z_dianfei::~TForm_z_dianfei() = default;

void TForm_z_dianfei::Prepare() {
  FillBuildingAndUnitLists(ComboBox2, ComboBox4);
  ResetScratchList(u("order by texta"));
}

void TForm_z_dianfei::SpeedButton1Click() {
  const QDate d = DateTimePicker1->date();
  ListMeterCharges(kind_, d.year(), d.month(), ComboBox2->currentText(), ComboBox4->currentText());
}

void TForm_z_dianfei::bitbtn_deleteClick() { DeleteScratchRow(Dm1->q_tongyong); }
void TForm_z_dianfei::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, Dm1->q_tongyong); }

void OpenElectricityChargeListCommand(QWidget* owner) { RunScratchList<TForm_z_dianfei>(owner); }
void OpenWaterChargeListCommand(QWidget* owner) { RunScratchList<TForm_z_shuifei>(owner); }
