/*
 * Lists houses and, for the current house, its rows of 收费明细表, marking the current row's state with
 * a red word in the title; nothing here writes. InstallHouseRowsQueries ties q_jiaofeidan to the
 * house list through change(), which rebuilds the bill query from the month box, the 仅含 box and
 * the state radio buttons. The house list opens on first show (FormActivate); 查找 narrows it.
 * Closing stops the house-following and clears the scroll hook before the queries are closed; the
 * destructor repeats this.
 */
#include "billing/jiaofeimingxi.h"
#include "shell/billstatus.h"
#include "billing/jiaofei.h"

#include "shell/windowparts.h"
#include "billing/billingwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "billing/estatescope.h"
#include "platform/inputchars.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/estatehouse.h"

namespace {
}  // namespace

TForm_jiaofeimingxi::TForm_jiaofeimingxi(QWidget* parent)
    : TRecordForm(parent), layoutReset_(QStringLiteral("jiaofeimingxi.ini")) {
  setObjectName(QStringLiteral("Form_jiaofeimingxi"));
  setWindowTitle(u("业主缴费明细查询"));
  setWindowState(Qt::WindowMaximized);

  using W = TForm_jiaofeimingxi;
  InstallHouseRowsQueries(this, &W::q_jiaofeidan, &W::ds_jiaofeidan, "q_jiaofeidan", &W::change);
  // Each move within the bill rows re-reads the current row's 缴费状态, so the red word always belongs
  // to the selected row.
  q_jiaofeidan->AfterScroll = [this](TDataSet*) { showStatusWords(); };

  const auto [bar, row] = NewToolBar<W>(this, kScratchListBar,
                                        {{&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click},
                                         {&W::SpeedButton2, "SpeedButton2", "初始界面", &W::SpeedButton2Click}});
  // 初始界面 is built but hidden; its layout reset is never reached from the bar.
  SpeedButton2->setVisible(false);
  row->addStretch(1);

  auto* title = new QFrame(this);
  auto* trow = new QHBoxLayout(title);
  auto* caption = new QLabel(u("业主缴费明细查询"), title);
  QFont big = caption->font();
  big.setPointSize(16);
  big.setBold(true);
  caption->setFont(big);
  trow->addWidget(caption);
  Label3 = new QLabel(u(kUnpaid), title);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label5 = new QLabel(u("已缴费"), title);
  Label5->setObjectName(QStringLiteral("Label5"));
  // Both state words start hidden; showStatusWords shows at most one of them.
  for (QLabel* l : {Label3, Label5}) {
    l->setFont(big);
    l->setStyleSheet(QStringLiteral("color: red;"));
    l->setVisible(false);
    trow->addWidget(l);
  }
  trow->addStretch(1);
  trow->addWidget(new QLabel(u("缴费时间："), title));
  DateTimePicker1 = new TDateEdit(QDate::currentDate(), title);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setDisplayFormat(u("yyyy-M-d"));
  trow->addWidget(DateTimePicker1);
  CheckBox1 = new QCheckBox(u("仅含"), title);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  // The month filter starts on, so the first listing holds only the current month's rows.
  CheckBox1->setChecked(true);
  trow->addWidget(CheckBox1);

  auto* search = new QFrame(this);
  auto* srow = new QHBoxLayout(search);
  DBComboBoxEh3 = AddEditableList(search, "DBComboBoxEh3");
  Edit1 = AddLineEdit(search, "Edit1");
  Edit3 = AddLineEdit(search, "Edit3");
  SetImeName(Edit3, CurrentOperatorIme);
  ComboBox4 = AddEditableList(search, "ComboBox4");
  AddCaptionedEditors(srow, search,
                      {{"楼宇名称：", DBComboBoxEh3}, {"房屋代码：", Edit1}, {"业主名称：", Edit3}, {"关联单位：", ComboBox4}});
  SpeedButton1 = AddToolButton(srow, "SpeedButton1", u("查找"));
  RadioButton1 = new QRadioButton(u("已缴费"), search);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2 = new QRadioButton(u(kUnpaid), search);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton3 = new QRadioButton(u("全部"), search);
  RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
  RadioButton3->setChecked(true);
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) {
    srow->addWidget(r);
    // Any radio button re-queries at once; 全部 adds no state term in change().
    connect(r, &QRadioButton::clicked, this, Guarded([this] { change(); }));
  }
  srow->addStretch(1);

  DBGridEh1 = AddHouseListGrid(this, ds_houseinfo, HouseListSort::AllColumns, false,
                               [this] { DBGridEh1SortMarkingChanged(); });

  DBGridEh2 = NewListGrid(this, "DBGridEh2", ds_jiaofeidan);
  for (const char* f : {"年度", "月份"}) AddGridColumn(DBGridEh2, u(f));
  SetFooterText(AddGridColumn(DBGridEh2, u("收费名称")), u("合计"));
  for (const char* f : {"单价", "本月表数", "上月表数"}) AddGridColumn(DBGridEh2, u(f));
  AddGridColumn(DBGridEh2, u("面积或数量"), u("面积/数量"));
  AddGridColumn(DBGridEh2, u("收费金额"))->Footer()->SetValueType(fvtSum);
  for (const char* f : {"开始日期", "结束日期", "计算公式", "房屋代码", "业主名称", "缴费状态", "单据号码", "缴费人",
                        "收款人", "缴费时间", "备注"})
    AddGridColumn(DBGridEh2, u(f));
  AddEstateColumn(DBGridEh2, u("小区名称"));
  // Rows whose 缴费状态 reads as unpaid get their own font, judged row by row against the kUnpaid
  // word.
  DBGridEh2->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    PaintStatusRows(q_jiaofeidan, u("缴费状态"), u(kUnpaid), font);
  };
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh2, u("业主缴费明细表"));
  SetListOutput({DBGridEh2, u("业主缴费明细表"), nullptr, nullptr});

  StackRows(this, {bar, title, search, NewListSplitter(this, "Splitter1", DBGridEh1, DBGridEh2, 3)}, -1);
  resize(1100, 680);

  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}});
  // Only a date change re-queries; toggling 仅含 just enables or disables the picker, and the list
  // follows on the next change().
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, Guarded([this] { change(); }));
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { DateTimePicker1->setEnabled(on); });
  auto* chain = new TEnterChain(this);
  // Enter in the last search box runs the search, as 查找 does.
  chain->Chain({DBComboBoxEh3, Edit1, Edit3, ComboBox4}, [this] { SpeedButton1Click(); });
}

TForm_jiaofeimingxi::~TForm_jiaofeimingxi() {
  // The scroll hook captures this, so it is cleared before the window goes.
  StopRowsFollowing(q_houseinfo);
  q_jiaofeidan->AfterScroll = nullptr;
}

void TForm_jiaofeimingxi::Prepare() {
  // With one estate in scope both lookup lists are limited to that estate's rows; otherwise every
  // estate's values are offered.
  const QString estate =
      GardenScoped ? u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")\n") : QString();
  DBComboBoxEh3->clear();
  DBComboBoxEh3->addItems(DistinctSearchValues(u("select * from 楼宇资料 \n") + estate + u("order by 楼宇名称 "), "楼宇名称"));
  // The lists start unselected so the first search has no building or unit filter.
  DBComboBoxEh3->setCurrentText(QString());
  ComboBox4->clear();
  ComboBox4->addItems(DistinctSearchValues(u("select * from 关联单位 \n") + estate, "关联单位"));
  ComboBox4->setCurrentText(QString());
}

void TForm_jiaofeimingxi::showEvent(QShowEvent* event) {
  TRecordForm::showEvent(event);
  // Activation runs on the first show only; later shows, such as after a minimise, keep the
  // current search.
  if (activated_) return;
  activated_ = true;
  Guard([this] { FormActivate(); });
}

void TForm_jiaofeimingxi::FormActivate() {
  // Before the houses are open change() returns at once, so this date sets the month that the
  // first house listing filters by.
  SetDateQuietly(DateTimePicker1, QDate::currentDate());
  ReopenQuery(q_houseinfo, {u("select * from 房屋资料"), u("order by 房屋代码")});
}

void TForm_jiaofeimingxi::change() {
  // With no house list, or an empty one, the bill query keeps its previous rows and status words.
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) return;
  const QDate d = DateTimePicker1->date();
  QString condition = u("where ") + ListedHouseRows(q_houseinfo);
  // Year and month are compared as the text of plain numbers, e.g. 5 March 2024 gives 年度 "2024"
  // and 月份 "3", not "03".
  if (CheckBox1->isChecked())
    condition += u("and(年度=") + SqlQuote::Text(QString::number(d.year())) + u(")and(月份=") +
                 SqlQuote::Text(QString::number(d.month())) + u(")");
  // RadioButton1 adds the paid term, RadioButton2 the unpaid one, and RadioButton3 neither.
  if (RadioButton1->isChecked()) condition += u("and") + PaidBillTerm();
  else if (RadioButton2->isChecked()) condition += u("and") + UnpaidBillTerm();
  condition += GardenCondition(u("收费明细表"));
  q_jiaofeidan->Close();
  q_jiaofeidan->SQL.Clear();
  q_jiaofeidan->SQL.Add(u("select * from 收费明细表 ") + condition);
  q_jiaofeidan->SQL.Add(u("order by 开始日期"));
  q_jiaofeidan->Open();
  // The status words are refreshed after the reopen so an empty result hides both.
  q_jiaofeidan->First();
  showStatusWords();
}

void TForm_jiaofeimingxi::showStatusWords() {
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) {
    Label3->setVisible(false);
    Label5->setVisible(false);
    return;
  }
  // Any state BillStateIsPaid does not accept, including an empty one, shows as unpaid.
  const bool unpaid = !BillStateIsPaid(q_jiaofeidan->FieldByName(u("缴费状态"))->AsString());
  Label3->setVisible(unpaid);
  Label5->setVisible(!unpaid);
}

void TForm_jiaofeimingxi::SpeedButton1Click() {
  // Building, house code and owner come from the search boxes; the unit is a contains test, and
  // the search is limited to the logged-in estate scope.
  TSearchConditions where = HouseSearchConditions(Edit1->text(), Edit3->text(), FilterValue(DBComboBoxEh3));
  where.Contains(u("关联单位"), ComboBox4->currentText()).EstateScope();
  // The bill list follows only a house search that finds houses: an empty result keeps the
  // bills of the previous house on show.
  SearchRows(q_houseinfo, u("select * from 房屋资料 "), where, u(" order by 房屋代码 "));
}

void TForm_jiaofeimingxi::SpeedButton2Click() { layoutReset_.Click(); }
void TForm_jiaofeimingxi::bitbtn_printClick() { PrintShownRows(PrintDBGridEh1, nullptr, false); }
void TForm_jiaofeimingxi::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_houseinfo); }

void TForm_jiaofeimingxi::done(int result) {
  TRecordForm::done(result);
  // Following and the scroll hook are stopped before the queries close, so closing them calls back
  // into neither change() nor showStatusWords.
  StopRowsFollowing(q_houseinfo);
  q_jiaofeidan->AfterScroll = nullptr;
  CancelAndClose({q_houseinfo, q_jiaofeidan});
  layoutReset_.WindowClosed();
}

// Prepare runs before the window is shown, so the building and unit lists are filled by the time
// FormActivate opens the houses.
void OpenBillDetailCommand(QWidget* owner) { RunPrepared<TForm_jiaofeimingxi>(owner); }
