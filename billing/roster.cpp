/*
 * Runs the owner roster (业主花名册): a list of 房屋资料 rows with a detail dialog, a query dialog, a
 * certificate printout and clearing of the carried balance 零头. All three windows share the
 * roster's q_houseinfo and ds_houseinfo. The detail dialog binds its fields, navigator and
 * master-linked tables to that source, so moving there moves the roster. The query dialog replaces
 * that query's rows through ShowFoundRows. OpenRosterCommand must give q_houseinfo its SQL and
 * open it before the window runs, and it closes the query after the window returns. The free
 * functions above the forms build the query's condition and the owed and paid totals from plain
 * values.
 */
#include "billing/roster.h"
#include "billing/billprogress.h"

#include "shell/windowparts.h"
#include "billing/estatescope.h"
#include "billing/shoukuan.h"
#include "billing/shownrows.h"

#include "billing/billingwindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "report/FR_Built.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "platform/enterkey.h"
#include "shell/depositrange.h"

namespace {

// Builds "(field like pattern escape)". The typed text enters only through SqlQuote::Like as a
// quoted pattern, so quotes and wildcard characters in it are never spliced into the statement
// raw.
QString like(const char* field, const QString& text) {
  return u("(") + u(field) + u(" like ") + SqlQuote::Like(text, true, true) + SqlQuote::LikeEscape() + u(")");
}
// Exact match on a quoted literal, used where the dialog offers fixed choices (产权状况).
QString equals(const char* field, const QString& text) {
  return u("(") + u(field) + u(" = ") + SqlQuote::Text(text) + u(")");
}
// The upper bound is widened to the end of its day, so a stored date-time later on the last day
// still matches. For example, 2005-3-1 to 2005-3-31 includes 2005-3-31 18:00.
QString between(const char* field, const QDate& from, const QDate& to) {
  return StoredDateWithin(u(field), SqlQuote::DateText(FromQDate(from)), SqlQuote::DateText(EndOfDay(FromQDate(to))));
}
}  // namespace

// Every house's update runs inside the same write transaction. If any statement fails, none of the
// balances change. The count is the sum of what each Execute reports, so a listed house that no
// longer exists adds 0.
int ClearHouseBalances(TADOConnection* connection, const QList<EstateHouseKey>& houses) {
  int changed = 0;
  WithWriteTransaction(connection, [&] {
    for (const EstateHouseKey& h : houses)
      // The very house listed: one kept without an estate is never another estate's house of its code.
      changed += connection->Execute(u("update 房屋资料 set 零头=0 where ") + StoredEstateHouse(h.estate, h.house));
  });
  return changed;
}

// Each sum appends the house's row condition after "where ". The owed figure comes from the bill
// rows in 收费明细表 and the paid figure from the payment rows in 收费汇总表, both selected by the same
// estate and house rule.
OwedPaid OwedPaidTotals(TADOConnection* connection, const QString& estate, const QString& houseCode) {
  auto sum = [&](const QString& sql) {
    TADOQuery q;
    q.SetConnection(connection);
    q.SQL.Add(sql + ListedHouseRows(estate, houseCode));
    q.Open();
    return q.Fields()[0]->AsMoney();
  };
  // What the start left as stored (a text, a number beyond the money type) adds nothing.
  return {sum(u("select sum(") + StoredAmountTerm(u("收费金额")) + u(") as f1 from 收费明细表 where ")),
          sum(u("select sum(") + StoredAmountTerm(u("实收金额")) + u(") as f1 from 收费汇总表 where "))};
}

// Checks run in a fixed order and only the first fault is reported: a half-filled move-in pair, a
// reversed move-in pair, then the same two checks for the lease pair. Equal from and to dates
// pass, because the comparison is strict.
QString HouseQueryDateError(const HouseQuery& q) {
  if (q.moveInFrom.isNull() != q.moveInTo.isNull()) return u("入住日期输入错误,请重新输入!");
  if (!q.moveInFrom.isNull() && q.moveInTo < q.moveInFrom) return u("入住日期从大于入住日期到,请重新输入!");
  if (q.leaseEndFrom.isNull() != q.leaseEndTo.isNull()) return u("租赁到期日期输入错误,请重新输入!");
  if (!q.leaseEndFrom.isNull() && q.leaseEndTo < q.leaseEndFrom) return u("租赁到期日期从大于租赁到期日期到,请重新输入!");
  return QString();
}

// A term is kept only when its raw field text is not blank. The terms are joined by a bare "and",
// which is valid because each term is parenthesised. For example, house "A1" and 租赁 "是" give
// "(房屋代码 like …)and(租赁 = 1)".
QString HouseQueryCondition(const HouseQuery& q) {
  QStringList terms;
  auto add = [&terms](const QString& text, const QString& term) {
    if (!text.trimmed().isEmpty()) terms << term;
  };
  add(q.house, like("房屋代码", TypedCode(q.house)));
  add(q.building, like("楼宇名称", q.building.trimmed()));
  // The house type the box offers once selects its houses however it is kept (AddNameOnce).
  add(q.houseType, KeptCodeIs(u("房型"), q.houseType));
  // Only the exact choices 是 and 否 filter on 租赁. Any other text in that box adds no term.
  if (q.leased.trimmed() == u("是")) terms << u("(租赁 = 1)");
  if (q.leased.trimmed() == u("否")) terms << u("(租赁 = 0)");
  add(q.ownership, equals("产权状况", q.ownership.trimmed()));
  add(q.unit, like("关联单位", q.unit.trimmed()));
  add(q.owner, like("业主名称", q.owner.trimmed()));
  add(q.fitment, like("装修情况", q.fitment.trimmed()));
  add(q.remark, like("备注", q.remark.trimmed()));
  add(q.parking, like("车辆车位", q.parking.trimmed()));
  // Date ranges count only when both ends are set. HouseQueryDateError has already rejected a
  // half-filled pair before this runs.
  if (!q.moveInFrom.isNull() && !q.moveInTo.isNull()) terms << between("迁入日期", q.moveInFrom, q.moveInTo);
  // 租赁到期 is matched against 迁出日期, the field the detail dialog shows as 到期日期.
  if (!q.leaseEndFrom.isNull() && !q.leaseEndTo.isNull()) terms << between("迁出日期", q.leaseEndFrom, q.leaseEndTo);
  if (terms.isEmpty()) return QString();
  QString condition = terms.join(u("and"));
  // The garden scope is appended only when other terms exist. A blank query therefore stays empty
  // and is refused, instead of silently listing the whole garden.
  if (GardenScoped) condition += u("and(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  return condition;
}

// ---------------------------------------------------------------------------------------
// The roster

TForm_housecharge::TForm_housecharge(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_housecharge"));
  setWindowTitle(u("业主花名册"));
  setWindowState(Qt::WindowMaximized);
  // The query is created without SQL. OpenRosterCommand fills it and opens it.
  q_houseinfo = NewQuery(this, "q_houseinfo", Dm1->ADO_system);
  ds_houseinfo = NewDataSource(this, "ds_houseinfo", q_houseinfo);

  using W = TForm_housecharge;
  // Each entry binds a toolbar button member to its caption and its click slot.
  const TToolBar bar =
      NewToolBar<W>(this, kScratchListBar,
                    {{&W::bitbtn_certificate, "bitbtn_certificate", "打印业主证明", &W::bitbtn_certificateClick},
                     {&W::bitbtn_design, "bitbtn_design", "设计业主证明", &W::bitbtn_designClick},
                     {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                     {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                     {&W::bitbtn_seek, "bitbtn_seek", "查找", &W::bitbtn_seekClick},
                     {&W::bitbtn_detail, "bitbtn_detail", "明细", &W::bitbtn_detailClick},
                     {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  bar.row->addWidget(new TDBNavigatorBar(bar.frame, ds_houseinfo));
  bar.row->addStretch(1);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", ds_houseinfo);
  // Multi-select is what lets 选中记录清除余额 act on several marked houses at once.
  DBGridEh1->SetOptions(DBGridEh1->Options() | dgMultiSelect);
  // The first column's footer counts the listed houses. The area columns below sum in their
  // footers.
  AddGridColumn(DBGridEh1, u("房屋代码"), QString(), true)->Footer()->SetValueType(fvtCount);
  for (const char* f : {"楼宇名称", "业主名称"}) AddGridColumn(DBGridEh1, u(f), QString(), true);
  AddGridColumn(DBGridEh1, u("房型"), u("房屋类型"), true);
  for (const char* f : {"身份证号", "工作单位", "联系电话", "银行帐号", "开户银行", "入伙日期"})
    AddGridColumn(DBGridEh1, u(f), QString(), true);
  for (const char* f : {"房屋面积", "使用面积", "其它面积一"})
    AddGridColumn(DBGridEh1, u(f), QString(), true)->Footer()->SetValueType(fvtSum);
  for (const char* f : {"关联单位", "产权状况"}) AddGridColumn(DBGridEh1, u(f), QString(), true);
  // 零头 is shown under the caption 余额. It is the value the context-menu action clears.
  AddGridColumn(DBGridEh1, u("零头"), u("余额"), true);
  for (const char* f : {"房屋位置", "操作人员", "操作日期", "车辆车位", "租赁", "备注", "客户名称", "客户身份证号",
                        "客户联系电话"})
    AddGridColumn(DBGridEh1, u(f), QString(), true);
  AddGridColumn(DBGridEh1, u("迁入日期"), u("入住日期"), true);
  AddGridColumn(DBGridEh1, u("迁出日期"), QString(), true);
  // Two estates may keep the same house codes: the estate tells the rows apart.
  AddEstateColumn(DBGridEh1, u("小区名称"));
  // Clicking a title marker re-sorts q_houseinfo itself, so the certificate and the detail dialog
  // follow the new order.
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  DBGridEh1->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh&, TColor& background, TGridDrawState) {
    StripeOddRows(DBGridEh1, background);
  };
  OnGridDoubleClick(DBGridEh1, [this] { bitbtn_detailClick(); });
  DBGridEh1->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Adds the only context-menu action, 选中记录清除余额, which runs N1Click.
  auto* clear = new QAction(u("选中记录清除余额"), DBGridEh1);
  clear->setObjectName(QStringLiteral("N1"));
  DBGridEh1->addAction(clear);
  connect(clear, &QAction::triggered, this, Guarded([this] { N1Click(); }));
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("房屋资料明细表"));
  // 导出 and 打印 on the toolbar work on this grid, with the given titles.
  SetListOutput({DBGridEh1, u("业主资料明细表"), PrintDBGridEh1});

  frReport1 = new TfrReport(this);
  frReport1->setObjectName(QStringLiteral("frReport1"));
  frDS_HT = new TfrDBDataSet(this);
  frDS_HT->setObjectName(QStringLiteral("frDS_HT"));
  // The report dataset reads the roster's own source, so the certificate prints whichever house
  // the list stands on.
  frDS_HT->SetDataSource(ds_houseinfo);
  // The certificate is the current house's: the source starts and ends on the roster's
  // current row, not the whole list.
  frDS_HT->RangeBegin = rbCurrent;
  frDS_HT->RangeEnd = reCurrent;

  auto* column = new QVBoxLayout(this);
  column->addWidget(bar.frame);
  column->addWidget(DBGridEh1, 1);
  resize(1000, 640);
}

TForm_housecharge::~TForm_housecharge() = default;

void TForm_housecharge::N1Click() {
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) return;
  // The marked houses the list shows, in its order. The rows are written where they stand,
  // all in one transaction, and the list is not read anew: every mark stays, also a mark a
  // filter hides (its house is not touched). Given up or refused, the list is read again and
  // the marks go with their houses into the new reading.
  const QStringList marks = DBGridEh1->MarkedRows()->ReachableBookmarks();
  if (!RequireMarkedRows(marks, u("清除余额"))) return;
  if (!AskYesNo(u("确实要清除选中记录的余额吗? "))) return;
  // The loop moves the cursor to each marked row in turn. The starting row is remembered so the
  // list can return to it afterwards.
  const QByteArray here = q_houseinfo->GetBookmark();
  bool ended = false;
  DBGridEh1->MarkedRows()->KeepAcrossWork(
      [&] {
        // ended becomes false when the clerk gives up in the progress window. The notice below
        // then reports that nothing was cleared.
        ended = WithCancellableBillProgress(BillWork::ClearingChange, [&](const BillProgress& progress) {
          WithWriteTransaction(
              Dm1->ADO_system,
              [&] {
                // Progress is reported before each house and once more at the end. For example,
                // 100 marks report 0 through 99, then 100.
                const int total = int(marks.size());
                int done = 0;
                for (const QString& mark : marks) {
                  TellOrStop(progress, done++, total);
                  q_houseinfo->SetBookmark(mark);
                  // A house another seat deleted since the list was read is passed over; the
                  // other marked houses are cleared all the same.
                  // The very house listed (its estate as kept, none when it has none): one kept
                  // without an estate and deleted is gone, though another estate keeps its code.
                  if (!SearchFindsRows({u("select 1 from 房屋资料 where ") +
                                        StoredEstateHouse(RowEstate(q_houseinfo),
                                                          q_houseinfo->FieldByName(u("房屋代码"))->AsString())}))
                    continue;
                  q_houseinfo->Edit();
                  // Writes a zero balance through the listed row itself. Only 零头 is set.
                  q_houseinfo->FieldByName(u("零头"))->SetAsMoney(Money());
                  q_houseinfo->Post();
                }
                TellOrStop(progress, total, total);
              },
              [this] { RereadAtSameRow(q_houseinfo); });
        });
      },
      HouseShownColumns());
  // After a reread, the remembered row may be gone, so the list moves back only when the bookmark
  // is still valid.
  if (q_houseinfo->BookmarkValid(here)) q_houseinfo->GotoBookmark(here);
  if (!ended) ShowNotice(u(BillWorkGivenUp::ClearingChange));
}

QString TForm_housecharge::CertificateTemplate() { return ProgramTemplatePath(u("业主证明.frf")); }

void TForm_housecharge::bitbtn_certificateClick() {
  // The print right is checked before the template is even looked for.
  if (!CheckActionRight("打印权")) return;
  // Loaded as every printed form is, so that the preview's caption names it; a missing
  // template prints nothing and says nothing.
  const QString broken = u("打印文件被破坏，请与程序员联系！");
  if (!LoadTemplate(frReport1, CertificateTemplate(), QString(), broken)) return;
  // The preview opens only when building succeeds and yields at least one page. An empty or failed
  // build shows the same broken-file notice.
  if (frReport1->BuildReport() && frReport1->EMFPages().Count() > 0) frReport1->ShowBuiltReport();
  else ShowNotice(broken);
}

// Designing the template requires the edit right (编辑权) instead of the print right.
void TForm_housecharge::bitbtn_designClick() { DesignPrintTemplate(frReport1, "编辑权", u("业主证明.frf")); }

// The detail's tables are opened before it runs and closed after. Because the dialog is bound to
// the roster's source, the roster keeps whatever house the clerk navigated to.
void TForm_housecharge::bitbtn_detailClick() {
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) return;
  auto* detail = new TForm_housecharge_edit(this, this);
  detail->t_tousu->Open();
  detail->t_jiaofeidan->Open();
  RunModal(detail);
  detail->t_tousu->Close();
  detail->t_jiaofeidan->Close();
  delete detail;
}

void TForm_housecharge::bitbtn_seekClick() {
  // On a successful query the dialog replaces the roster's rows. Otherwise the list is left as it
  // was.
  if (!CheckActionRight("查找权")) return;
  auto* dialog = new TForm_housecharge_query(this, this);
  RunModal(dialog);
  delete dialog;
}

void TForm_housecharge::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_houseinfo); }

// ---------------------------------------------------------------------------------------
// The owner detail

TForm_housecharge_edit::TForm_housecharge_edit(TForm_housecharge* roster, QWidget* parent)
    : QDialog(parent), roster_(roster) {
  setObjectName(QStringLiteral("Form_housecharge_edit"));
  setWindowTitle(u("业主资料"));
  setWindowState(Qt::WindowMaximized);
  // Each table is a detail of the roster's current house. MasterSource ties it to ds_houseinfo,
  // and MasterCondition selects the house's rows, so both lists reload whenever the roster's row
  // changes.
  auto table = [this, roster](const char* name, const char* tableName, const char* index, TDataSource*& source) {
    auto* t = new TADOTable(this);
    t->setObjectName(QString::fromLatin1(name));
    t->SetConnection(Dm1->ADO_system);
    t->TableName = u(tableName);
    t->IndexFieldNames = u(index);
    // The house's rows are those of its estate by the estate rule: two estates may use the same
    // house codes; rows written without an estate belong to the house that owns them.
    t->MasterFields = u("小区代码;房屋代码");
    t->MasterCondition = [](TDataSet* house) {
      return ListedHouseRows(house);
    };
    t->SetMasterSource(roster->ds_houseinfo);
    source = NewDataSource(this, nullptr, t);
    return t;
  };
  // Bill rows are ordered by estate, house, year and month.
  t_jiaofeidan = table("t_jiaofeidan", "收费明细表", "小区代码;房屋代码;年度;月份", ds_jiaofeidan);
  t_tousu = table("t_tousu", "业主投诉表", "小区代码;房屋代码;投诉单号", ds_tousu);

  auto* bar = new QFrame(this);
  auto* row = new QHBoxLayout(bar);
  BitBtn_close = new QPushButton(u("返回"), bar);
  BitBtn_close->setObjectName(QStringLiteral("BitBtn_close"));
  BitBtn_calc = new QPushButton(u("计算"), bar);
  BitBtn_calc->setObjectName(QStringLiteral("BitBtn_calc"));
  Label_owed = new QLabel(u("应缴费用："), bar);
  Label_paid = new QLabel(u("实缴费用："), bar);
  Label_arrears = new QLabel(u("欠缴费用："), bar);
  for (QWidget* w : {static_cast<QWidget*>(BitBtn_close), static_cast<QWidget*>(BitBtn_calc),
                     static_cast<QWidget*>(Label_owed), static_cast<QWidget*>(Label_paid),
                     static_cast<QWidget*>(Label_arrears)})
    row->addWidget(w);
  // The navigator moves the roster's own list: the owner's fields, the bill rows and the
  // complaints follow its current house, and the roster stands on it when the detail closes.
  DBNavigator1 = new TDBNavigatorBar(bar, roster->ds_houseinfo);
  row->addWidget(DBNavigator1);
  row->addStretch(1);

  // The owner's fields, display only, on the roster's current house.
  auto* owner = new QFrame(this);
  auto* grid = new QGridLayout(owner);
  // The fields are laid out four to a row, each as a label column followed by an editor column.
  // For example, i=5 gives row 1, label column 2 and editor column 3.
  const struct {
    const char* caption;
    const char* field;
  } fields[] = {{"房屋代码", "房屋代码"}, {"房号", "房屋位置"},     {"房型", "房型"},         {"产权状况", "产权状况"},
                {"房屋面积", "房屋面积"}, {"使用面积", "使用面积"}, {"关联单位", "关联单位"}, {"车辆车位", "车辆车位"},
                {"楼宇名称", "楼宇名称"}, {"所属单元", "楼宇单元"}, {"业主名称", "业主名称"}, {"联系电话", "联系电话"},
                {"身份证号", "身份证号"}, {"工作单位", "工作单位"}, {"联系地址", "联系地址"}, {"开户银行", "开户银行"},
                {"银行帐号", "银行帐号"}, {"入伙日期", "入伙日期"}, {"入住日期", "迁入日期"}, {"到期日期", "迁出日期"},
                {"租赁", "租赁"},         {"备注", "备注"}};
  int i = 0;
  for (const auto& f : fields) {
    // 租赁 carries its caption on the check box, so it takes only the editor column of its cell.
    if (u(f.field) == u("租赁")) {
      // A yes-or-no field: a check box the clerk cannot change, as the front desk shows it.
      auto* box = new TDBCheckBoxEh(owner);
      box->setObjectName(QStringLiteral("DBCheckBox1"));
      box->Caption = u(f.caption);
      box->SetDataSource(roster->ds_houseinfo);
      box->SetDataField(u(f.field));
      box->SetReadOnly(true);
      box->setMinimumSize(60, 20);
      grid->addWidget(box, i / 4, (i % 4) * 2 + 1);
      ++i;
      continue;
    }
    auto* e = new TDBEditEh(owner);
    e->SetDataSource(roster->ds_houseinfo);
    e->SetDataField(u(f.field));
    e->SetReadOnly(true);
    grid->addWidget(new QLabel(u(f.caption) + u("："), owner), i / 4, (i % 4) * 2, Qt::AlignRight);
    grid->addWidget(e, i / 4, (i % 4) * 2 + 1);
    ++i;
  }

  DBGridEh2 = NewListGrid(this, "DBGridEh2", ds_jiaofeidan);
  AddHouseBillColumns(DBGridEh2);
  // Rows whose 缴费状态 is 未缴费 get the status font.
  DBGridEh2->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    PaintStatusRows(t_jiaofeidan, u("缴费状态"), u("未缴费"), font);
  };
  DBGridEh1 = NewListGrid(this, "DBGridEh1", ds_tousu);
  for (const char* f : {"投诉单号", "投诉日期", "投诉形式", "投诉内容", "记录人", "处理形式", "处理结果", "处理日期", "处理人",
                        "回访情况", "备注"})
    AddGridColumn(DBGridEh1, u(f), QString(), false, u(f) == u("投诉单号") ? kCodeWidth : 0);
  // Complaints whose 处理结果 is 未完成 are painted the same way.
  DBGridEh1->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    PaintStatusRows(t_tousu, u("处理结果"), u("未完成"), font);
  };
  // The lists' pop-up menus, as the front desk's: export, print and the first and last row.
  PrintDBGridEh2 = NewGridPrint(this, "PrintDBGridEh2", DBGridEh2, u("业主缴费明细表"));
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("业主投诉明细表"));
  PopupMenu1 = AttachGridPopup(this, DBGridEh2, "PopupMenu1");
  AddHouseRowsItems(PopupMenu1, DBGridEh2, t_jiaofeidan, PrintDBGridEh2, u("业主缴费明细表"));
  PopupMenu2 = AttachGridPopup(this, DBGridEh1, "PopupMenu2");
  AddHouseRowsItems(PopupMenu2, DBGridEh1, t_tousu, PrintDBGridEh1, u("业主投诉明细表"));

  auto* column = new QVBoxLayout(this);
  column->addWidget(bar);
  column->addWidget(new QLabel(u("业主基本信息"), this));
  column->addWidget(owner);
  column->addWidget(new QLabel(u("业主缴费情况"), this));
  column->addWidget(DBGridEh2, 2);
  column->addWidget(new QLabel(u("业主投诉情况"), this));
  column->addWidget(DBGridEh1, 1);
  resize(1000, 700);
  connect(BitBtn_calc, &QPushButton::clicked, this, Guarded([this] { BitBtn_calcClick(); }));
  // 返回 simply accepts the dialog. No data is written here.
  connect(BitBtn_close, &QPushButton::clicked, this, &QDialog::accept);
}

TForm_housecharge_edit::~TForm_housecharge_edit() = default;

void TForm_housecharge_edit::BitBtn_calcClick() {
  // The totals of the house of the current bill row: without a bill row there is no house and
  // both sums are 0, whatever payments the roster's house has. The bill rows shown are those of
  // the roster's house by the estate rule, so the row's house is of that house's estate.
  OwedPaid t;
  // The estate comes from the roster's row and the house code from the bill row. With no bill row,
  // the default totals are shown.
  if (t_jiaofeidan->Active() && !t_jiaofeidan->IsEmpty()) {
    const QString code = t_jiaofeidan->FieldByName(u("房屋代码"))->AsString();
    t = OwedPaidTotals(Dm1->ADO_system, RowEstate(roster_->q_houseinfo), code);
  }
  Label_owed->setText(u("应缴费用：") + t.owed.toString());
  Label_paid->setText(u("实缴费用：") + t.paid.toString());
  // Arrears are owed minus paid. For example, 1200 owed and 900 paid show 300.
  Label_arrears->setText(u("欠缴费用：") + t.arrears().toString());
}

// ---------------------------------------------------------------------------------------
// The query dialog

TForm_housecharge_query::TForm_housecharge_query(TForm_housecharge* roster, QWidget* parent)
    : QDialog(parent), roster_(roster) {
  setObjectName(QStringLiteral("Form_housecharge_query"));
  setWindowTitle(u("查询"));
  Edit1 = NewLineEdit(this, "Edit1");
  // The building and 关联单位 choices come from estate-scoped values, each name listed once.
  ComboBox1 = AddPickList(this, "ComboBox1", NamesOnce(EstateFieldValues(u("楼宇资料"), u("楼宇名称"), u("楼宇名称"))));
  ComboBox2 = AddPickList(this, "ComboBox2", {u("是"), u("否")});
  ComboBox3 = AddPickList(this, "ComboBox3", {u("完全产权"), u("使用权"), u("没有产权")});
  // Room types are kept for every estate alike.
  ComboBox4 = AddPickList(this, "ComboBox4", NamesOnce(SearchFieldValues({u("select * from 房型信息"), u("order by 名称")}, u("名称"))));
  ComboBox5 = AddPickList(this, "ComboBox5", NamesOnce(EstateFieldValues(u("关联单位"), u("关联单位"), u("关联单位"))));
  Edit2 = NewLineEdit(this, "Edit2");
  Edit3 = NewLineEdit(this, "Edit3");
  Edit4 = NewLineEdit(this, "Edit4");
  Edit5 = NewLineEdit(this, "Edit5");
  DateEdit1 = NewLineEdit(this, "DateEdit1");
  DateEdit2 = NewLineEdit(this, "DateEdit2");
  DateEdit3 = NewLineEdit(this, "DateEdit3");
  DateEdit4 = NewLineEdit(this, "DateEdit4");
  BitBtn1 = new QPushButton(u("查询 (&F)"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(u("返回 (&R)"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  auto* grid = new QGridLayout(this);
  const struct {
    const char* caption;
    QWidget* editor;
  } placed[] = {{"房屋代码：", Edit1},  {"楼宇名称：", ComboBox1}, {"租赁：", ComboBox2},    {"产权状况：", ComboBox3},
                {"房屋类型：", ComboBox4}, {"关联单位：", ComboBox5}, {"车辆车位：", Edit2}, {"业主名称：", Edit3},
                {"装修情况：", Edit4},  {"备注：", Edit5},         {"入住日期  从：", DateEdit1}, {"到：", DateEdit2},
                {"租赁到期日期  从：", DateEdit3}, {"到：", DateEdit4}};
  // The editors are placed two to a row: r/2 gives the row and (r%2)*2 the label column. The 14
  // entries fill rows 0 to 6, and the buttons sit on row 8.
  int r = 0;
  for (const auto& p : placed) {
    grid->addWidget(new QLabel(u(p.caption), this), r / 2, (r % 2) * 2, Qt::AlignRight);
    grid->addWidget(p.editor, r / 2, (r % 2) * 2 + 1);
    ++r;
  }
  grid->addWidget(BitBtn1, 8, 1);
  grid->addWidget(BitBtn2, 8, 3);
  connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // Enter moves focus along the chain of editors. In 租赁到期日期 to (DateEdit4), it runs the query
  // directly.
  auto* chain = new TEnterChain(this);
  chain->Chain({Edit1, ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, Edit2, Edit3, Edit4, Edit5, DateEdit1,
                DateEdit2});
  chain->Link(DateEdit2, DateEdit1);
  chain->Link(DateEdit3, DateEdit4);
  chain->Action(DateEdit4, [this] { BitBtn1Click(); });
  KeepEnterForBoxes(this);
  // A fixed border: the dialog keeps the size its layout gives it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // These text fields take the operator's chosen input method.
  for (QWidget* w : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(ComboBox5), static_cast<QWidget*>(ComboBox1),
                     static_cast<QWidget*>(ComboBox4), static_cast<QWidget*>(ComboBox3)})
    SetImeName(w, CurrentOperatorIme);
}

TForm_housecharge_query::~TForm_housecharge_query() = default;

HouseQuery TForm_housecharge_query::Query() const {
  // Each date editor is read through TypedDateOf. An empty editor gives a null date, which means
  // no range end.
  auto date = [](const QLineEdit* e) { return TypedDateOf(e->text()); };
  HouseQuery q;
  q.house = Edit1->text();
  // Combo boxes contribute their shown text, whether it was picked from the list or typed.
  q.building = ComboBox1->currentText();
  q.leased = ComboBox2->currentText();
  q.ownership = ComboBox3->currentText();
  q.houseType = ComboBox4->currentText();
  q.unit = ComboBox5->currentText();
  q.parking = Edit2->text();
  q.owner = Edit3->text();
  q.fitment = Edit4->text();
  q.remark = Edit5->text();
  q.moveInFrom = date(DateEdit1);
  q.moveInTo = date(DateEdit2);
  q.leaseEndFrom = date(DateEdit3);
  q.leaseEndTo = date(DateEdit4);
  return q;
}

void TForm_housecharge_query::BitBtn1Click() {
  const HouseQuery query = Query();
  const QString error = HouseQueryDateError(query);
  if (!error.isEmpty()) {
    ShowNotice(error);
    (error.startsWith(u("入住")) ? DateEdit1 : DateEdit3)->setFocus();
    return;
  }
  const QString condition = HouseQueryCondition(query);
  // A query with no filled field is refused rather than listing every house.
  if (condition.isEmpty()) {
    ShowNotice(u("没有输入查询条件,请重新输入!"));
    Edit1->setFocus();
    return;
  }
  const QStringList found = {u("select * from 房屋资料"), u(" where ") + condition, u("order by 房屋代码")};
  // The dialog closes only when ShowFoundRows reports success. Otherwise it stays open with the
  // fields kept.
  if (ShowFoundRows(roster_->q_houseinfo, found)) accept();
}

void OpenRosterCommand(QWidget* owner) {
  auto* window = new TForm_housecharge(owner);
  TADOQuery* q = window->q_houseinfo;
  q->SQL.Add(u("select * from 房屋资料 "));
  // When the program is scoped to a garden, only that garden's houses are listed.
  if (GardenScoped) q->SQL.Add(u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")"));
  q->SQL.Add(u("order by 房屋代码"));
  q->Open();
  RunModal(window);
  // The query is closed only after the modal window returns. The window, with its report and grid,
  // is then deleted.
  q->Close();
  delete window;
}
