/*
 * Builds the parts that billing windows share: search editors, bound memos and detail panels,
 * formula pages, grid popups and column sets, house lists with their bill rows, notice print
 * parts, and pick lists filled from the database. Several helpers run SQL through queries on the
 * shared Dm1 module. FillBuildingList and DistinctSearchValues close, refill and reopen
 * Dm1->q_search, and close it again before returning, so it is never left open between calls.
 * AddHouseRowsQueries makes a rows query follow the current house through the houses query's
 * AfterScroll and AfterOpen. StopRowsFollowing removes both hooks again, and it should run before
 * those queries are closed or destroyed.
 */
#include "billing/billingwindow.h"
#include "shell/billstatus.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QFile>
#include <QFrame>
#include <QToolButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/windowparts.h"
#include "shell/searchrow.h"
#include "billing/estatescope.h"
#include "billing/iteminfo.h"
#include "billing/shoukuan.h"
#include "grid/DBCtrlsEh.h"
#include "shell/bz.h"
#include "platform/inputchars.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "report/FR_DBSet.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "grid/DBGridEh.h"
#include "platform/ui.h"
#include "report/FR_Class.h"
#include "shell/loginstate.h"
#include "shell/recordwindow.h"
#include "grid/PrnDbgeh.h"

// Returns the trimmed text only when it holds at least one digit. Text made only of separators or
// spaces counts as no date: "2005-12-31" is kept, while "  -  -  " gives an empty string.
QString TypedDateText(const TDBDateTimeEditEh* editor) {
  const QString text = editor->Text().trimmed();
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) ? text : QString();
}

// The minimum width fits the sample "2005-12-31" in the editor's own font, plus 40 pixels.
TDBDateTimeEditEh* AddSearchDateEditor(QWidget* parent, const char* name) {
  auto* editor = new TDBDateTimeEditEh(parent);
  editor->setObjectName(QString::fromLatin1(name));
  editor->setMinimumWidth(editor->fontMetrics().horizontalAdvance(QStringLiteral("2005-12-31")) + 40);
  return editor;
}

// The height is the given number of text lines plus 12 pixels. For example, 3 lines at a line
// spacing of 17 give 63 pixels.
TDBMemo* AddBoundMemo(QWidget* parent, TDataSource* source, const char* name, const char* field, int lines) {
  auto* memo = new TDBMemo(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->SetDataSource(source);
  memo->SetDataField(QString::fromUtf8(field));
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 12);
  return memo;
}

// The menu belongs to the owner, not the grid. The custom context-menu policy makes the grid send
// customContextMenuRequested, and the click point is mapped to screen coordinates so the menu
// opens under the pointer.
QMenu* AttachGridPopup(QWidget* owner, TCustomDBGridEh* grid, const char* name) {
  auto* menu = new QMenu(owner);
  menu->setObjectName(QString::fromLatin1(name));
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                   [menu, grid](const QPoint& at) { menu->popup(grid->mapToGlobal(at)); });
  return menu;
}

// The handler runs through Guarded. The menu is the context of the connection, so the connection
// ends when the menu is destroyed.
QAction* AddPopupItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  QObject::connect(a, &QAction::triggered, menu, Guarded(std::move(handler)));
  return a;
}

// Export and print act only when the rows are open and hold at least one row. The first and last
// row moves need only an open data set.
void AddHouseRowsItems(QMenu* menu, TDBGridEh* grid, TDataSet* rows, TPrintDBGridEh* print, const QString& title) {
  auto listed = [rows] { return rows->Active() && !rows->IsEmpty(); };
  AddPopupItem(menu, "export", QString::fromUtf8("导出"), [grid, title, listed] {
    if (listed()) ExportShownRows(grid, title, nullptr, true);
  });
  AddPopupItem(menu, "print", QString::fromUtf8("打印"), [print, listed] {
    if (listed()) PrintShownRows(print, nullptr, true);
  });
  menu->addSeparator();
  AddPopupItem(menu, "first", QString::fromUtf8("第一条记录"), [rows] {
    if (rows->Active()) rows->First();
  });
  AddPopupItem(menu, "last", QString::fromUtf8("最后一条记录"), [rows] {
    if (rows->Active()) rows->Last();
  });
}

TfrReport* AddWindowReport(QWidget* owner, TfrDataset* dataset) {
  auto* report = new TfrReport(owner);
  report->setObjectName(QStringLiteral("frReport1"));
  report->Dataset = dataset;
  return report;
}

// The right is checked first. A missing template file shows a message and the designer never
// opens.
void DesignPrintTemplate(TfrReport* report, const char* right, const QString& fileName) {
  if (!CheckActionRight(right)) return;
  const QString path = ProgramTemplatePath(fileName);
  if (!QFile::exists(path)) {
    MessageBox(QString::fromUtf8("打印文件被破坏，请与程序员联系！"), QString::fromUtf8("提示"), MsgIcon::Exclamation);
    return;
  }
  report->OpenTemplateFile(path);
  report->OpenDesigner();
}

// Each field takes two grid columns, its label and then its read-only editor, with perRow fields
// on each line. With perRow 3, the fifth field (at=4) goes to row 1 and columns 2 and 3. The
// optional check box takes the editor column of the next free slot and has no label: after five
// fields it lands at row 1, column 5. Only the editor columns (the odd ones) stretch.
QWidget* AddDetailPanel(QWidget* parent, TDataSource* source, std::initializer_list<DetailField> fields, int perRow,
                        const char* checkField, const char* checkLabel, bool checkEditable) {
  auto* panel = new QGroupBox(parent);
  panel->setObjectName(QStringLiteral("Panel_detail"));
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(6, 4, 6, 4);
  int at = 0;
  for (const DetailField& f : fields) {
    const int row = at / perRow, col = (at % perRow) * 2;
    auto* label = new QLabel(QString::fromUtf8(f.label), panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* editor = new TDBEditEh(panel);
    editor->setObjectName(QStringLiteral("DBEdit_") + QString::fromUtf8(f.field));
    editor->SetDataSource(source);
    editor->SetDataField(QString::fromUtf8(f.field));
    editor->SetReadOnly(true);
    grid->addWidget(label, row, col);
    grid->addWidget(editor, row, col + 1);
    ++at;
  }
  if (checkField) {
    auto* check = new TDBCheckBoxEh(panel);
    check->setObjectName(QStringLiteral("DBCheckBox_") + QString::fromUtf8(checkField));
    check->Caption = QString::fromUtf8(checkLabel);
    check->SetDataSource(source);
    check->SetDataField(QString::fromUtf8(checkField));
    check->SetReadOnly(!checkEditable);
    grid->addWidget(check, at / perRow, (at % perRow) * 2 + 1);
  }
  for (int c = 1; c < perRow * 2; c += 2) grid->setColumnStretch(c, 1);
  return panel;
}

// Each entry names a formula, and each editor lists the text before it, its bound field and the
// text after it. AddFormulaPages turns them into one tab per formula. These bill pages bind 面积或数量
// and 收费金额.
std::vector<FormulaPage> BillFormulaPages() {
  return {{ChargeFormula::Area, {{"单价：", "单价", "元/平方米* 面积"}, {"", "面积或数量", "平方米= 金额"}, {"", "收费金额", "元"}}},
          {ChargeFormula::Meter,
           {{"单价：", "单价", "元/单位 (本月表数："}, {"", "本月表数", "- 上月表数："}, {"", "上月表数", ") = 金额："},
            {"", "收费金额", "元"}}},
          {ChargeFormula::Direct, {{"金额：", "单价", "= 应缴费用："}, {"", "收费金额", "元"}}},
          {ChargeFormula::Quantity, {{"单价：", "单价", "元/单位  数量："}, {"", "面积或数量", "= 应缴费用："}, {"", "收费金额", "元"}}},
          {ChargeFormula::Ratio, {{"比例：", "单价", "* 金额："}, {"", "面积或数量", "= 应缴费用："}, {"", "收费金额", "元"}}}};
}

// The standard pages bind 预付金额 and 金额. The two meter readings have no field, so AddFormulaPages
// shows them as disabled editors that are not bound.
std::vector<FormulaPage> StandardFormulaPages() {
  return {{ChargeFormula::Area, {{"单价：", "单价", "元/平方米     面积："}, {"", "预付金额", "平方米    金额："}, {"", "金额", "元"}}},
          {ChargeFormula::Meter,
           {{"单价：", "单价", "元/单位  (本月表数："}, {"", nullptr, "-上月表数："}, {"", nullptr, ") = 金额："}, {"", "金额", "元"}}},
          {ChargeFormula::Direct, {{"金额：", "单价", "= 应缴费用："}, {"", "金额", "元"}}},
          {ChargeFormula::Quantity, {{"单价：", "单价", "元/单位     数量："}, {"", "预付金额", "= 应缴费用："}, {"", "金额", "元"}}},
          {ChargeFormula::Ratio, {{"比例：", "单价", "*  金额："}, {"", "预付金额", "=  应缴费用："}, {"", "金额", "元"}}}};
}

// Pages are numbered from 1 for the object names, for example TabSheet2 and DBNumberEdit_2_单价. The
// tab text is the formula itself, which ShowFormulaPage matches against. Empty before or after
// texts add no label, but they must not be null because they are dereferenced. Every number editor
// shows 4 decimal places.
QTabWidget* AddFormulaPages(QWidget* parent, TDataSource* source, const std::vector<FormulaPage>& pages,
                            const char* itemField, const char* remarkField) {
  auto* control = new QTabWidget(parent);
  control->setObjectName(QStringLiteral("PageControl1"));
  int number = 0;
  for (const FormulaPage& p : pages) {
    ++number;
    auto* page = new QWidget(control);
    page->setObjectName(QStringLiteral("TabSheet%1").arg(number));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 4);
    if (itemField) {
      auto* item = new TDBEditEh(page);
      item->setObjectName(QStringLiteral("DBEdit_item%1").arg(number));
      item->SetDataSource(source);
      item->SetDataField(QString::fromUtf8(itemField));
      item->SetReadOnly(true);
      auto* top = new QHBoxLayout();
      top->addWidget(new QLabel(QString::fromUtf8("收费项目："), page));
      top->addWidget(item);
      top->addStretch(1);
      column->addLayout(top);
    }
    auto* line = new QHBoxLayout();
    for (const FormulaEditor& e : p.editors) {
      if (*e.before) line->addWidget(new QLabel(QString::fromUtf8(e.before), page));
      auto* editor = new TDBNumberEditEh(page);
      editor->SetDecimalPlaces(4);
      editor->setMinimumWidth(90);
      if (e.field) {
        editor->setObjectName(QStringLiteral("DBNumberEdit_%1_").arg(number) + QString::fromUtf8(e.field));
        editor->SetDataSource(source);
        editor->SetDataField(QString::fromUtf8(e.field));
      } else {
        editor->setEnabled(false);
      }
      line->addWidget(editor);
      if (*e.after) line->addWidget(new QLabel(QString::fromUtf8(e.after), page));
    }
    line->addStretch(1);
    column->addLayout(line);
    if (remarkField) {
      auto* remark = new TDBEditEh(page);
      remark->setObjectName(QStringLiteral("DBEdit_remark%1").arg(number));
      remark->SetDataSource(source);
      remark->SetDataField(QString::fromUtf8(remarkField));
      auto* bottom = new QHBoxLayout();
      bottom->addWidget(new QLabel(QString::fromUtf8("备注："), page));
      bottom->addWidget(remark, 1);
      column->addLayout(bottom);
    }
    control->addTab(page, p.formula);
  }
  return control;
}

// Switches only when a tab's text equals the formula and it is not already current. Signals are
// blocked, so no currentChanged handler runs. A formula that matches no tab leaves the page as it
// was.
void ShowFormulaPage(QTabWidget* pages, const QString& formula) {
  for (int i = 0; i < pages->count(); ++i)
    if (pages->tabText(i) == formula && pages->currentIndex() != i) {
      const QSignalBlocker quiet(pages);
      pages->setCurrentIndex(i);
    }
}

// The 年度 footer counts the rows, 收费金额 is summed, and 面积或数量 is shown under quantityTitle.
void AddHouseBillColumns(TCustomDBGridEh* grid, const QString& quantityTitle) {
  AddGridColumn(grid, QString::fromUtf8("年度"))->Footer()->SetValueType(fvtCount);
  for (const char* f : {"月份", "收费名称", "单价", "本月表数", "上月表数"}) AddGridColumn(grid, QString::fromUtf8(f));
  AddGridColumn(grid, QString::fromUtf8("面积或数量"), quantityTitle);
  AddGridColumn(grid, QString::fromUtf8("收费金额"))->Footer()->SetValueType(fvtSum);
  AddGridColumn(grid, QString::fromUtf8("房屋代码"));
  AddEstateColumn(grid, QString::fromUtf8("小区名称"));
  for (const char* f : {"计算公式", "缴费状态", "业主名称", "单据号码", "备注", "开始日期", "结束日期"})
    AddGridColumn(grid, QString::fromUtf8(f));
}

// An empty title leaves the column's own heading. With countHouses the 房屋代码 footer counts rows;
// without it the 收费名称 footer reads 合计. 收费金额 is always summed. Each cell is painted through
// PaintStatusRows, keyed on the 未缴费 state of the bills' 缴费状态.
void AddPaymentBillColumns(TCustomDBGridEh* grid, TDataSet* bills, bool countHouses) {
  const struct {
    const char* field;
    const char* title;
    int width;
  } columns[] = {{"房屋代码", "", 80},  {"业主名称", "", 80},       {"收费名称", "", 90},  {"单价", "单价(比例)", 80},
                 {"本月表数", "", 75},  {"上月表数", "", 75},       {"面积或数量", "面积/数量/金额", kBasisColumnWidth},
                 {"收费金额", "", 90},  {"开始日期", "", 85},       {"结束日期", "", 85},  {"计算公式", "", 140},
                 {"缴费状态", "", 75},  {"单据号码", "", kCodeWidth},       {"缴费时间", "", 135}, {"缴费人", "", 70},
                 {"收款人", "", 70},    {"备注", "", 140}};
  for (const auto& c : columns) {
    TColumnEh* column = AddGridColumn(grid, QString::fromUtf8(c.field), QString::fromUtf8(c.title), true, c.width);
    const QString field = QString::fromUtf8(c.field);
    if (field == QString::fromUtf8("收费金额")) column->Footer()->SetValueType(fvtSum);
    if (countHouses && field == QString::fromUtf8("房屋代码")) column->Footer()->SetValueType(fvtCount);
    if (!countHouses && field == QString::fromUtf8("收费名称")) {
      SetFooterText(column, QString::fromUtf8("合计"));
    }
  }
  // Two estates may keep the same house codes: the estate tells their bills apart.
  AddEstateColumn(grid, QString::fromUtf8("小区名称"));
  grid->OnGetCellParams = [bills](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    PaintStatusRows(bills, QString::fromUtf8("缴费状态"), QString::fromUtf8("未缴费"), font);
  };
}

void SetFooterText(TColumnEh* column, const QString& text) {
  column->Footer()->SetValueType(fvtStaticText);
  column->Footer()->SetValue(text);
}

// The payment columns (缴费状态 and 单据号码) are skipped unless paymentColumns is set. In this grid the
// columns are not made sortable.
void AddMonthBillColumns(TCustomDBGridEh* grid, bool paymentColumns) {
  const struct {
    const char* field;
    const char* title;
    int width;
    bool payment;
  } columns[] = {{"收费名称", "", 90, false},  {"单价", "单价(比例)", 80, false}, {"本月表数", "", 75, false},
                 {"上月表数", "", 75, false},  {"面积或数量", "面积/数量/金额", kBasisColumnWidth, false},
                 // The house and its estate where the list opens: two estates keep the same codes.
                 {"收费金额", "", 90, false},  {"房屋代码", "", 80, false},   {"业主名称", "", 80, false},
                 {"开始日期", "", 85, false},  {"结束日期", "", 85, false},   {"计算公式", "", 140, false},
                 {"缴费状态", "", 75, true},   {"单据号码", "", kCodeWidth, true},    {"备注", "", 140, false}};
  for (const auto& c : columns) {
    if (c.payment && !paymentColumns) continue;
    TColumnEh* column = AddGridColumn(grid, QString::fromUtf8(c.field), QString::fromUtf8(c.title), false, c.width);
    if (QString::fromUtf8(c.field) == QString::fromUtf8("收费名称")) SetFooterText(column, QString::fromUtf8("合计"));
    if (QString::fromUtf8(c.field) == QString::fromUtf8("收费金额")) column->Footer()->SetValueType(fvtSum);
  }
  // Two estates keep the same house codes: the estate stands beside the code.
  AddEstateColumn(grid, QString::fromUtf8("小区名称"));
}

// Both queries use Dm1->db_local and are given SQL here but not opened. frDS_HT reads q_tongyong
// through ds_tongyong, frDS_biao2 reads q_biao2 directly, and the report prints from frDS_HT.
NoticePrintParts AddNoticePrintParts(QWidget* owner) {
  NoticePrintParts parts;
  auto localQuery = [owner](const char* name) {
    auto* q = new TADOQuery(owner);
    q->setObjectName(QString::fromLatin1(name));
    q->SetConnection(Dm1->db_local);
    return q;
  };
  parts.q_tongyong = localQuery("q_tongyong");
  parts.ds_tongyong = new TDataSource(owner);
  parts.ds_tongyong->SetDataSet(parts.q_tongyong);
  parts.q_biao2 = localQuery("q_biao2");
  // They read the print tables from the start, as a print leaves them: the notice's preview in
  // the designer shows what the last print wrote (or nothing) before anything is printed.
  parts.q_tongyong->SQL.Add(QString::fromUtf8("select * from 收费明细表"));
  parts.q_biao2->SQL.Add(QString::fromUtf8("select * from 表2 order by xh"));
  parts.frDS_HT = new TfrDBDataSet(owner);
  parts.frDS_HT->setObjectName(QStringLiteral("frDS_HT"));
  parts.frDS_HT->SetDataSource(parts.ds_tongyong);
  parts.frDS_biao2 = new TfrDBDataSet(owner);
  parts.frDS_biao2->setObjectName(QStringLiteral("frDS_biao2"));
  parts.frDS_biao2->SetDataSet(parts.q_biao2);
  parts.frReport1 = AddWindowReport(owner, parts.frDS_HT);
  return parts;
}

// The current text is emptied after the items are added, so nothing starts out picked.
QComboBox* AddPickList(QWidget* parent, const char* name, const QStringList& items) {
  QComboBox* list = AddEditableList(parent, name);
  list->addItems(items);
  list->setCurrentText(QString());
  return list;
}

// Selects every row of the table within the current estate scope, in the given order, and returns
// the field's values.
QStringList EstateFieldValues(const QString& table, const QString& field, const QString& orderBy) {
  return SearchFieldValues(EstateScopedSelect(QString::fromUtf8("select * from ") + table, QStringLiteral("order by ") + orderBy),
                           field);
}

// The grid shows Dm1's shared scratch source. A change of sort marks runs the handler through
// Guard.
TDBGridEh* AddScratchListGrid(QWidget* owner, std::function<void()> sortChanged) {
  TDBGridEh* grid = NewListGrid(owner, "DBGridEh1", Dm1->ds_tongyong);
  grid->OnSortMarkingChanged = [changed = std::move(sortChanged)](QObject*) { Guard(changed); };
  return grid;
}

void CountRowsInFooter(TColumnEh* column) {
  column->Footer()->SetValueType(fvtCount);
  column->Footer()->SetAlignment(taCenter);
}

// Only the grid stretches, so the bar and filter keep their height. The window starts at 1000 by
// 640.
void PlaceScratchList(QWidget* window, QWidget* bar, QWidget* filter, QWidget* grid) {
  auto* column = new QVBoxLayout(window);
  column->addWidget(bar);
  column->addWidget(filter);
  column->addWidget(grid, 1);
  window->resize(1000, 640);
}

// AddNameOnce skips names the box already offers, so repeated rows add nothing.
void AddDistinctNames(QComboBox* box, const QStringList& sqlLines, const QString& field) {
  for (const QString& name : SearchFieldValues(sqlLines, field, false)) AddNameOnce(box, name);
}

// When GardenScoped, both lists are limited to the current garden code. Buildings come sorted by
// name; units come in stored order. Both start with empty text.
void FillBuildingAndUnitLists(QComboBox* buildings, QComboBox* units) {
  const QString estate = GardenScoped
                             ? QString::fromUtf8("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + QStringLiteral(")\n")
                             : QString();
  buildings->clear();
  AddDistinctNames(buildings, {QString::fromUtf8("select * from 楼宇资料 \n") + estate + QString::fromUtf8("order by 楼宇名称")},
                   QString::fromUtf8("楼宇名称"));
  buildings->setCurrentText(QString());
  units->clear();
  AddDistinctNames(units, {QString::fromUtf8("select * from 关联单位 \n") + estate}, QString::fromUtf8("关联单位"));
  units->setCurrentText(QString());
}

void CloseScratchList() { Dm1->q_tongyong->Close(); }

QLineEdit* AddLineEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  SignCutText(edit);
  return edit;
}

QComboBox* AddEditableList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(true);
  return list;
}

// Both queries run on Dm1->ADO_system. rowsFollow runs after every scroll and every open of the
// houses query, so the rows stay in step with the current house.
HouseRowsQueries AddHouseRowsQueries(QObject* owner, const char* rowsName, std::function<void()> rowsFollow) {
  HouseRowsQueries q;
  q.houses.q_houseinfo = NewQuery(owner, "q_houseinfo", Dm1->ADO_system);
  q.houses.ds_houseinfo = NewDataSource(owner, nullptr, q.houses.q_houseinfo);
  q.rows = NewQuery(owner, rowsName, Dm1->ADO_system);
  q.rowsSource = NewDataSource(owner, nullptr, q.rows);
  q.houses.q_houseinfo->AfterScroll = [rowsFollow](TDataSet*) { rowsFollow(); };
  q.houses.q_houseinfo->AfterOpen = [rowsFollow](TDataSet*) { rowsFollow(); };
  return q;
}

// The 楼宇名称 column sorts only with HouseListSort::AllColumns, while the house code and owner always
// sort. The grid is widened up to the estate column.
TDBGridEh* AddHouseListGrid(QWidget* owner, TDataSource* houses, HouseListSort sort, bool multiSelect,
                            std::function<void()> sortChanged) {
  TDBGridEh* grid = NewListGrid(owner, "DBGridEh1", houses, 0);
  if (multiSelect) grid->SetOptions(grid->Options() | dgMultiSelect);
  AddGridColumn(grid, QString::fromUtf8("楼宇名称"), QString(), sort == HouseListSort::AllColumns, 90);
  AddGridColumn(grid, QString::fromUtf8("房屋代码"), QString(), true, 80);
  AddGridColumn(grid, QString::fromUtf8("业主名称"), QString(), true, 90);
  // Two estates may keep the same building and house codes: the estate tells the rows apart,
  // and the list is wide enough to show it beside the code.
  FitGridWidthToColumnsUpTo(grid, AddEstateColumn(grid, QString::fromUtf8("小区名称")));
  grid->OnSortMarkingChanged = [changed = std::move(sortChanged)](QObject*) { Guard(changed); };
  return grid;
}

// The owner editor takes the operator's input method.
QFrame* AddHouseSearchRow(QWidget* owner, HouseSearchParts& parts) {
  auto* frame = new QFrame(owner);
  auto* row = new QHBoxLayout(frame);
  parts.Edit1 = AddLineEdit(frame, "Edit1");
  parts.Edit3 = AddLineEdit(frame, "Edit3");
  SetImeName(parts.Edit3, CurrentOperatorIme);
  parts.DBComboBoxEh3 = AddEditableList(frame, "DBComboBoxEh3");
  AddCaptionedEditors(row, frame,
                      {{"房屋代码：", parts.Edit1}, {"业主名称：", parts.Edit3}, {"楼宇名称：", parts.DBComboBoxEh3}});
  parts.SpeedButton1 = NewToolButton(frame, row, "SpeedButton1", QString::fromUtf8("查找"));
  row->addStretch(1);
  return frame;
}

// The house text goes through TypedCode and the owner text is trimmed. With no walkedTable, each
// goes to Contains. Otherwise only non-empty text adds a ContainsByValues condition on that table.
// The building uses an exact Is match.
TSearchConditions HouseSearchConditions(const QString& house, const QString& owner, const QString& building,
                                        const QString& walkedTable) {
  TSearchConditions where;
  for (const auto& [field, text] : {std::pair{QString::fromUtf8("房屋代码"), TypedCode(house)}, std::pair{QString::fromUtf8("业主名称"), owner.trimmed()}}) {
    if (walkedTable.isEmpty()) where.Contains(field, text);
    else if (!text.isEmpty()) where.Add(SqlQuote::ContainsByValues(field, text, walkedTable));
  }
  where.Is(QString::fromUtf8("楼宇名称"), building);
  return where;
}

// The where clause is added only when there are conditions, and orderBy always follows. An empty
// result shows a message and returns false.
bool SearchRows(TADOQuery* rows, const QString& select, const TSearchConditions& where, const QString& orderBy) {
  QStringList lines{select};
  if (!where.IsEmpty()) lines << QStringLiteral(" where ") + where.Text();
  lines << orderBy;
  ReopenQuery(rows, lines);
  if (!rows->IsEmpty()) return true;
  ShowInformation(QString::fromUtf8("没有找到合适的记录！"));
  return false;
}

// The picker starts at today's date in the given display format.
QDateEdit* AddPaymentDatePicker(QHBoxLayout* row, QWidget* parent, const QString& format) {
  row->addWidget(new QLabel(QString::fromUtf8("缴费时间："), parent));
  auto* picker = new TDateEdit(QDate::currentDate(), parent);
  picker->setObjectName(QStringLiteral("DateTimePicker1"));
  picker->setDisplayFormat(format);
  row->addWidget(picker);
  return picker;
}

// With no open rows, both words are hidden. Otherwise exactly one shows, chosen by the current
// row's 缴费状态.
void ShowPaidStateWords(QLabel* unpaid, QLabel* paid, TDataSet* bills) {
  const bool rows = bills->Active() && !bills->IsEmpty();
  const bool isUnpaid =
      rows && !BillStateIsPaid(bills->FieldByName(QString::fromUtf8("缴费状态"))->AsString());
  unpaid->setVisible(rows && isUnpaid);
  paid->setVisible(rows && !isUnpaid);
}

// The houses take one part of the width and the right side three. A single right widget sits
// directly in the row. Several widgets are stacked, and only the last one gets the spare height.
void PlaceHousesBeside(QWidget* window, std::initializer_list<QWidget*> top, QWidget* houses,
                       std::initializer_list<QWidget*> right) {
  auto* body = new QHBoxLayout();
  body->addWidget(houses, 1);
  if (right.size() == 1) {
    body->addWidget(*right.begin(), 3);
  } else {
    auto* side = new QVBoxLayout();
    for (QWidget* w : right) side->addWidget(w, w == *(right.end() - 1) ? 1 : 0);
    body->addLayout(side, 3);
  }
  auto* column = new QVBoxLayout(window);
  for (QWidget* w : top) column->addWidget(w);
  column->addLayout(body, 1);
}

TDBGridEh* AddPaymentBillGrid(QWidget* owner, TDataSource* source, TDataSet* bills, bool countHouses,
                              std::function<void()> sortChanged) {
  TDBGridEh* grid = NewListGrid(owner, "DBGridEh1", source, 1);
  grid->SetOptions(grid->Options() | dgMultiSelect);
  AddPaymentBillColumns(grid, bills, countHouses);
  grid->OnSortMarkingChanged = [changed = std::move(sortChanged)](QObject*) { Guard(changed); };
  return grid;
}

// Returns true when rows were found, or when none were found and the user answers No. Returns
// false only on an empty result followed by Yes, which asks for a new search.
bool ShowFoundRows(TADOQuery* rows, const QStringList& sqlLines) {
  rows->Close();
  rows->SQL.Clear();
  for (const QString& line : sqlLines) rows->SQL.Add(line);
  rows->Open();
  return !(rows->IsEmpty() && MessageDlg(QString::fromUtf8("没有找到合适的记录,是否重新查找!!"), mtConfirmation,
                                         {mrYes, mrNo}, mrYes) == mrYes);
}

// Reuses Dm1->q_search, so it must not run while another caller has that query open.
void FillBuildingList(QComboBox* box) {
  TADOQuery* s = Dm1->q_search;
  s->Close();
  s->SQL.Clear();
  s->SQL.Add(QString::fromUtf8("select * from 楼宇资料 "));
  if (GardenScoped) s->SQL.Add(QString::fromUtf8("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + QString::fromUtf8(")"));
  s->SQL.Add(QString::fromUtf8("order by 楼宇名称 "));
  s->Open();
  box->clear();
  // Each name once: several estates may keep a building of the same name.
  for (s->First(); !s->Eof(); s->Next()) AddNameOnce(box, s->FieldByName(QString::fromUtf8("楼宇名称"))->AsString());
  box->setCurrentText(QString());
  s->Close();
}

// Returns each value of the field once, in query order, using the shared Dm1->q_search.
QStringList DistinctSearchValues(const QString& sql, const char* field) {
  TADOQuery* s = Dm1->q_search;
  s->Close();
  s->SQL.Clear();
  s->SQL.Add(sql);
  s->Open();
  // Each name once: several estates may keep a building or a unit of the same name.
  QStringList items;
  for (s->First(); !s->Eof(); s->Next()) AddNameOnce(items, s->FieldByName(u(field))->AsString());
  s->Close();
  return items;
}

// With signals blocked, no dateChanged handler runs for this change.
void SetDateQuietly(QDateEdit* picker, const QDate& date) {
  const QSignalBlocker quiet(picker);
  picker->setDate(date);
}

void StopRowsFollowing(TADOQuery* houses) {
  houses->AfterScroll = nullptr;
  houses->AfterOpen = nullptr;
}

// An edit or insert still pending is cancelled before the close, so it is never posted.
void CancelAndClose(std::initializer_list<TADOQuery*> queries) {
  for (TADOQuery* q : queries) {
    if (q->Active() && q->State() != dsBrowse) q->Cancel();
    q->Close();
  }
}

// The record number is read before closing. MoveBy starts from the first row, so at=5 gives
// MoveBy(4) and lands on row 5.
void RereadAtSameRow(TADOQuery* rows) {
  CancelPendingChange(rows);
  const int at = rows->RecNo();
  rows->Close();
  rows->Open();
  // A move reads only as far as it goes (a list reads the rest in the event loop) and stops
  // at the last row when the list now holds fewer.
  if (!rows->IsEmpty() && at > 1) rows->MoveBy(at - 1);
}

// The first pass makes every editor and fills the line or list pointer each entry names. The
// second pass lays out each caption and editor in the same order, sizing the editor to its
// caption. The 查找 button comes last.
QToolButton* AddSearchEditors(QHBoxLayout* row, QWidget* parent, std::initializer_list<SearchEditor> editors) {
  std::vector<QWidget*> made;
  for (const SearchEditor& e : editors) {
    if (e.line) made.push_back(*e.line = AddLineEdit(parent, e.name));
    else made.push_back(*e.list = AddEditableList(parent, e.name));
  }
  auto editor = made.begin();
  for (const SearchEditor& e : editors) {
    row->addWidget(new QLabel(QString::fromUtf8(e.caption), parent));
    FitSearchEditor(*editor, QString::fromUtf8(e.caption));
    row->addWidget(*editor++);
  }
  return NewToolButton(parent, row, "bitbtn_seek", u("查找"));
}

QLabel* AddColouredHint(QBoxLayout* row, QWidget* parent, const QString& text, const char* color, bool bold) {
  QLabel* hint = NewHintLabel(parent, text, QColor(QString::fromUtf8(color)), bold);
  row->addWidget(hint);
  return hint;
}

// The year and month are written as plain numbers and quoted as text. March 2013 gives 2013 and 3,
// with no leading zero. andCondition follows the closing parenthesis directly, so it must bring
// its own joining word.
void OpenHouseMonthBills(TADOQuery* bills, TDataSet* houses, const QDate& month, const QString& andCondition) {
  bills->Close();
  bills->SQL.Clear();
  bills->SQL.Add(u("select * from 收费明细表 where ") +
                 ListedHouseRows(houses) + u("and(年度=") +
                 SqlQuote::Text(QString::number(month.year())) + u(")and(月份=") +
                 SqlQuote::Text(QString::number(month.month())) + u(")") + andCondition);
  bills->SQL.Add(u("order by 收费名称"));
  bills->Open();
}

void SetupAmountEditor(TDBNumberEditEh* editor, double maxValue) {
  editor->SetDecimalPlaces(4);
  editor->SetMinValue(0);
  editor->SetMaxValue(maxValue);
  editor->SetDisplayFormat(u("0.00##"));
  editor->SetAlignment(taRightJustify);
}
