// The whole program as the clerk meets it: the main window on a small office, every menu and
// tool-bar command opened through the main window, and for each window it opens: the state it
// opens in (maximised, or centred on the screen), its grids (each follows its scroll thumb;
// each column shown, at least as wide as its title, no wider than the grid; columns that do not
// fit scroll; titles of two levels shown as two levels; the columns its record list names),
// no control whose text is cut off or that lies outside the window, and closing it hands the
// main window back. A screenshot of each window is written into the build folder. Escape in
// each window that adds records keeps the record being added and closes the window after 取消.
//
// The windows of the estate records and the shell are checked in EveryShellWindow; the
// windows of charging, statistics and services in EveryOtherWindow, which lists every window
// that fails with its reasons.
#include <gtest/gtest.h>
#include <tuple>
#include <utility>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <map>
#include <set>

#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/DBGridEhFilter.h"
#include "grid/PrViewEh.h"
#include "grid/PrnDbgeh.h"
#include "services/tousuinfo.h"
#include "shell/bz.h"
#include "shell/choosehouse.h"
#include "shell/recordwindow.h"
#include "platform/data/dataset.h"
#include "shell/windowparts.h"
#include "stats/statisticswindow.h"
#include "tests/support/db_values.h"
#include "tests/support/keys.h"
#include "tests/support/painted_texts.h"
#include "tests/support/shots.h"
#include "tests/app/office_fixture.h"
#include "tests/platform/pg_server.h"
#include "platform/datetime.h"
#include "shell/windowparts.h"

using namespace office;

namespace {

enum class Opens { Maximised, Centred, AnyPlace };

// One command of the main window and the window it opens.
struct WalkCommand {
  const char* item;        // menu item name
  const char* window;      // class of the window it opens
  Opens opens;
  bool shell;              // a window of the shell and the estate records
  std::vector<const char*> columns;  // column titles the record list names
  std::function<void(QDialog*)> fill = {};  // fills a list that opens empty, as the clerk does
};

const std::vector<WalkCommand>& Commands() {
  static const std::vector<WalkCommand> commands = {
      // 【系统维护】
      {"N2", "TForm_qxb", Opens::AnyPlace, true, {"代码", "姓名", "身份证号", "联系电话", "输入法", "备注", "楼盘代码", "楼盘名称"}},
      {"N3", "TForm_password", Opens::Centred, true, {}},
      {"N10", "TForm_arrange", Opens::AnyPlace, true, {}},
      {"N44", "TForm_initialize", Opens::AnyPlace, true, {}},
      {"N18", "TForm_gsxx_edit", Opens::Centred, true, {}},
      {"N16", "TForm_backup", Opens::AnyPlace, true, {}},
      {"N7", "TForm_restore", Opens::AnyPlace, true, {}},
      // 【基本资料】
      {"N77", "TForm_gardeninfo", Opens::Maximised, true,
       {"楼盘代码", "楼盘名称", "楼盘地址", "楼宇数量", "房屋数量", "住户房屋数量", "操作人员", "操作日期", "备注"}},
      {"N54", "TForm_storeyinfo", Opens::Maximised, true,
       {"楼盘名称", "楼盘地址", "楼宇代码", "楼宇名称", "建成日期", "楼房结构", "楼宇层数", "房屋数量", "住户数量",
        "空置房数量", "小区代码", "小区名称", "备注", "操作人员", "操作日期"}},
      {"N13", "TForm_houseinfo_input", Opens::Maximised, true,
       {"楼宇名称", "楼宇代码", "小区", "房屋数量", "住户数量", "空置房数量", "房屋代码", "业主名称", "房型", "房号",
        "房屋面积", "入住日期", "入伙日期", "身份证号", "工作单位", "联系电话", "银行帐号", "开户银行", "使用面积",
        "其它面积一", "产权状况", "车辆车位", "关联单位", "余额", "操作人员", "操作日期", "备注"}},
      {"N12", "TForm_iteminfo", Opens::Maximised, false, {}},
      {"N56", "TForm_housecharge", Opens::Maximised, false, {}},
      {"N11", "TForm_houseitem", Opens::Maximised, false, {}},
      {"N115", "TForm_houseitem_list", Opens::Maximised, false, {}},
      {"N99", "TForm_guestinfo", Opens::AnyPlace, true,
       {"客户代码", "客户名称", "身份证号", "联系电话", "工作单位", "房屋代码", "联系地址", "开户银行", "银行帐号",
        "操作人员", "操作日期", "备注"}},
      {"N100", "TForm_houselease", Opens::AnyPlace, true,
       {"房屋代码", "客户类型名称", "客户名称", "联系电话", "迁入日期", "已经迁入", "预计迁出日期", "实际迁出日期",
        "商户类型", "已经迁出", "身份证号", "工作单位", "操作人员", "操作日期", "备注"}},
      {"N15", "TForm_house_zhuangtai", Opens::Maximised, true, {"房屋代码"}},
      {"N52", "TForm_txgn", Opens::AnyPlace, true, {"小区名称", "房屋代码", "业主名称", "投诉内容"}},
      {"N51", "TForm_txcsb", Opens::AnyPlace, true, {}},
      {"N79", "TForm_housecompany", Opens::Centred, true, {"楼盘代码", "楼盘名称", "关联单位", "备注"}},
      // 【收费管理】
      {"N22", "TForm_jiaofeidan_duoyue", Opens::Maximised, false, {}},
      {"N76", "TForm_jiaofeiguanli_duoyue", Opens::Maximised, false, {}},
      {"N108", "TForm_jiaofeiguanli_fast", Opens::AnyPlace, false, {}},
      {"N58", "TForm_frontdesk", Opens::Maximised, false, {}},
      {"N53", "TForm_shoufeimingxibiao", Opens::Maximised, false, {},
       [](QDialog* d) {
         auto* house = d->findChild<QLineEdit*>(QStringLiteral("Edit1"));
         house->setText(QStringLiteral("A-1"));
         ClickAt(d->findChild<QAbstractButton*>(QStringLiteral("SpeedButton2")));
       }},
      {"N33", "TForm_shishou_item", Opens::AnyPlace, false, {}},
      {"N19", "TForm_jiaofeimingxi", Opens::AnyPlace, false, {}},
      {"N23", "TForm_statistics_quankuang", Opens::Maximised, false, {}},
      {"N34", "TForm_statistics_yijiao", Opens::Maximised, false, {}},
      {"N35", "TForm_statistics_weijiao", Opens::Maximised, false, {}},
      {"N40", "TForm_statistics_arrear", Opens::Maximised, false, {}},
      {"N49", "TForm_statistics_money", Opens::Maximised, false, {}},
      {"N39", "TForm_statistics_item", Opens::Maximised, false, {}},
      {"N97", "TForm_statistics_storey", Opens::Maximised, false, {}},
      {"N98", "TForm_statistics_month_storey", Opens::Maximised, false, {}},
      {"N101", "TForm_z_dianfei", Opens::Maximised, false, {}},
      {"N102", "TForm_z_shuifei", Opens::Maximised, false, {}},
      // Kept hidden in the menu, opened by the main window as the others.
      {"N24", "TForm_jiaofeidan", Opens::Maximised, false, {}},
      {"N38", "TForm_jiaofeiguanli", Opens::Maximised, false, {}},
      {"N104", "TForm_tj_tuipudan", Opens::Maximised, false, {}},
      {"N112", "TForm_statistics_mafan1", Opens::Maximised, false, {}},
      {"N113", "TForm_statistics_mafan2", Opens::Maximised, false, {}},
      {"N114", "TForm_statistics_mafan3", Opens::Maximised, false, {}},
      {"N82", "TForm_storeywatermeter", Opens::Maximised, false, {}},
      {"N81", "TForm_storeyammeter", Opens::Maximised, false, {}},
      // 【押金管理】
      {"N43", "TForm_yajin", Opens::AnyPlace, false, {}},
      {"N45", "TForm_yajin_mingxi", Opens::Maximised, false, {}},
      {"N46", "TForm_yajin_sum", Opens::Maximised, false, {}},
      {"N105", "TForm_yajin_storey", Opens::Maximised, false, {}},
      // 【投诉管理】
      {"N60", "TForm_tousuinfo", Opens::AnyPlace, false, {}},
      {"N62", "TForm_z_tousuinfo_house", Opens::AnyPlace, false, {}},
      {"N63", "TForm_z_tousuinfo_yue", Opens::AnyPlace, false, {}},
      {"N64", "TForm_z_tousuinfo_yuehouse", Opens::AnyPlace, false, {}},
      // 【帮助】
      {"N32", "Tform_About", Opens::Centred, true, {}},
  };
  return commands;
}

const WalkCommand* CommandOf(const QString& item) {
  for (const WalkCommand& c : Commands())
    if (item == QLatin1String(c.item)) return &c;
  return nullptr;
}

QString plainText(QString text) {
  if (Qt::mightBeRichText(text)) {
    QTextDocument doc;
    doc.setHtml(text);
    text = doc.toPlainText();
  }
  text.remove(QLatin1Char('&'));  // mnemonic markers are not drawn
  return text;
}

int textWidth(const QFontMetrics& fm, const QString& text) {
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) width = qMax(width, fm.horizontalAdvance(line));
  return width;
}

QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// True when `w` is shown inside the area of a scroll area (its contents may scroll).
bool insideScrolledArea(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

// Every control with a text on `root` shows its whole text and lies inside the window.
void checkControls(QWidget* root, QStringList& problems) {
  const QRect windowRect = root->rect();
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root) || insideScrolledArea(w, root)) continue;
    QString text;
    int need = 0, have = 0;
    if (auto* date = qobject_cast<TCustomDBDateTimeEditEh*>(w)) {
      // A date box holding no date shows nothing while the clerk is not in it.
      if (date->HasFocus() || !date->Value().isNullOrEmpty()) continue;
      QString drawn;
      for (const PaintedText& t : PaintedTexts(date)) drawn += t.text;
      if (!drawn.trimmed().isEmpty())
        problems << QStringLiteral("%1 holds no date but shows \"%2\"").arg(nameOf(w), drawn);
      continue;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap() || !label->pixmap().isNull()) continue;
      text = plainText(label->text());
      need = textWidth(label->fontMetrics(), text);
      have = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      auto* button = static_cast<QAbstractButton*>(w);
      text = plainText(button->text());
      need = button->sizeHint().width();
      have = button->width();
      if (text.isEmpty()) continue;
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = plainText(button->text());
      need = textWidth(button->fontMetrics(), text) + 4;
      have = button->width();
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      text = plainText(box->title());
      need = textWidth(box->fontMetrics(), text) + 8;
      have = box->width();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // A list to choose from shows its longest item whole: in the box, or, where the box may
      // not grow so wide (a search row's, kept on the screen), in its drop-down list opened.
      for (int i = 0; i < combo->count(); ++i)
        if (textWidth(combo->fontMetrics(), combo->itemText(i)) > textWidth(combo->fontMetrics(), text))
          text = combo->itemText(i);
      need = textWidth(combo->fontMetrics(), text) + 20;
      have = combo->width();
      if (have < need && combo->maximumWidth() < need && combo->isEnabled()) {
        combo->showPopup();
        QApplication::processEvents();
        const int listed = combo->view()->viewport()->width();
        combo->hidePopup();
        QApplication::processEvents();
        const int item = textWidth(combo->view()->fontMetrics(), text) + 8;
        if (listed < item)
          problems << QStringLiteral("%1 \"%2\" is %3 px wide, at most %4, and its list %5 px, its text needs %6 px")
                          .arg(nameOf(w), text)
                          .arg(have)
                          .arg(combo->maximumWidth())
                          .arg(listed)
                          .arg(item);
        continue;
      }
    } else {
      continue;
    }
    if (text.trimmed().isEmpty()) continue;
    if (have < need)
      problems << QStringLiteral("%1 \"%2\" is %3 px wide, its text needs %4 px").arg(nameOf(w), text).arg(have).arg(need);
    const QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
    if (!windowRect.contains(r))
      problems << QStringLiteral("%1 \"%2\" lies outside the window (%3,%4 %5x%6 in %7x%8)")
                      .arg(nameOf(w), text)
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(windowRect.width())
                      .arg(windowRect.height());
  }
}

// The names of the office's estates, the texts an estate column shows.
QStringList estateNames() {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(u("select 小区名称 from 小区资料"));
  q.Open();
  QStringList names;
  for (q.First(); !q.Eof(); q.Next()) names << q.Fields()[0]->AsString().trimmed();
  return names;
}

// An estate column "小区" of a list (at `estateAt`, -1: none shown): it stands beside the code
// it tells apart (at `codeAt`, -1: none shown: the house code, in a list of buildings the
// building code) and is as wide as the longest estate name (or its title, when wider) with a
// cell's margins, not much wider. A name too long for a list (the field takes forty characters)
// may be cut, in a column at least ten characters wide, when the list shows it whole under the
// mouse (`wholeOnHover`).
void checkEstateColumn(const QString& list, int estateAt, int codeAt, int width, const QFontMetrics& cells,
                       const QFontMetrics& titles, bool wholeOnHover, QStringList& problems) {
  if (estateAt < 0) return;
  if (codeAt >= 0 && qAbs(estateAt - codeAt) != 1)
    problems << QStringLiteral("%1 column \"小区\" stands %2 columns away from the code it tells apart").arg(list).arg(qAbs(estateAt - codeAt));
  int need = titles.horizontalAdvance(u("小区")) + 4;
  for (const QString& name : estateNames()) need = qMax(need, cells.horizontalAdvance(name) + 4);
  const int tenCharacters = cells.horizontalAdvance(QString(10, QChar(0x56ed))) + 4;
  constexpr int kMargins = 24;  // a cell's margins, a sort marker
  if (width < need && !(wholeOnHover && width >= tenCharacters))
    problems << QStringLiteral("%1 column \"小区\" is %2 px wide, the longest estate name needs %3 px").arg(list).arg(width).arg(need);
  else if (width > need + kMargins)
    problems << QStringLiteral("%1 column \"小区\" is %2 px wide, its longest estate name needs %3 px").arg(list).arg(width).arg(need);
}

// The plain lists of a window (tables that are no data grid): each shown column no wider than
// its list, the estate column beside the house code at its names' width.
void checkTables(QWidget* root, QStringList& problems) {
  for (auto* view : root->findChildren<QTableView*>()) {
    if (!view->isVisibleTo(root) || !view->model()) continue;
    const QString name = nameOf(view);
    const int client = view->viewport()->width();
    QHeaderView* header = view->horizontalHeader();
    int estateAt = -1, houseAt = -1, estateWidth = 0, estateLogical = -1;
    for (int visual = 0; visual < header->count(); ++visual) {
      const int c = header->logicalIndex(visual);
      if (header->isSectionHidden(c)) continue;
      const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
      const int width = view->columnWidth(c);
      if (width > client)
        problems << QStringLiteral("%1 column \"%2\" is %3 px wide, wider than its list (%4 px)").arg(name, title).arg(width).arg(client);
      if (title == u("小区")) {
        estateAt = visual;
        estateWidth = width;
        estateLogical = c;
      }
      if (title == u("房屋代码")) houseAt = visual;
    }
    // Each estate cell carries its whole name as its tool tip.
    bool wholeOnHover = estateLogical >= 0;
    for (int r = 0; estateLogical >= 0 && r < view->model()->rowCount(); ++r) {
      const QModelIndex cell = view->model()->index(r, estateLogical);
      if (view->model()->data(cell, Qt::ToolTipRole).toString() != view->model()->data(cell).toString()) wholeOnHover = false;
    }
    checkEstateColumn(name, estateAt, houseAt, estateWidth, view->fontMetrics(), header->fontMetrics(), wholeOnHover,
                      problems);
  }
}

// How many estates the rows of `grid` belong to (their 小区代码, letter case aside); 0 when its
// rows carry no estate. The current row stays where it was.
int estatesOfRows(TCustomDBGridEh* grid) {
  TDataSet* rows = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  if (!rows || !rows->Active() || rows->IsEmpty() || rows->State() != dsBrowse) return 0;
  TField* estate = rows->FindField(u("小区代码"));
  if (!estate) return 0;
  QSet<QString> estates;
  const QByteArray here = rows->GetBookmark();
  rows->DisableControls();
  for (rows->First(); !rows->Eof(); rows->Next()) estates.insert(estate->AsString().trimmed().toLower());
  rows->GotoBookmark(here);
  rows->EnableControls();
  return int(estates.size());
}

// The grids: each follows its scroll thumb; each shown column at least as wide as its title and
// no wider than its grid; the columns fit the grid or its horizontal bar scrolls them; a title
// of two levels ("组|列") shows as two levels in a grid with multi-level titles, whose upper
// title is as wide as its columns together, and never as the literal text elsewhere. Returns
// the titles of the shown columns.
QSet<QString> checkGrids(QWidget* root, QStringList& problems) {
  QSet<QString> titles;
  for (auto* grid : root->findChildren<TCustomDBGridEh*>()) {
    if (!grid->isVisibleTo(root)) continue;
    const QString gridName = nameOf(grid);
    if (!grid->VertScrollBar()->Tracking())
      problems << QStringLiteral("%1 does not follow its scroll thumb (Tracking is off)").arg(gridName);
    TColumnsEhList& columns = grid->VisibleColumns();
    const int client = grid->viewport()->width();
    const QFontMetrics fm(grid->TitleFont().Font);
    const bool multi = grid->UseMultiTitle();
    int total = 0;
    for (int i = 0; i < grid->IndicatorOffset(); ++i) total += grid->ColWidths(i);
    QString group;
    int groupWidth = 0;
    auto closeGroup = [&] {
      if (!group.isEmpty() && groupWidth < fm.horizontalAdvance(group) + 4)
        problems << QStringLiteral("%1 title \"%2\" is %3 px wide over its columns, its text needs %4 px")
                        .arg(gridName, group)
                        .arg(groupWidth)
                        .arg(fm.horizontalAdvance(group) + 4);
      group.clear();
      groupWidth = 0;
    };
    for (int i = 0; i < columns.Count(); ++i) {
      TColumnEh* column = columns[i];
      const QString caption = column->Title()->Caption();
      const QString title = caption.section(QLatin1Char('|'), -1).trimmed();
      titles << title;
      const int width = grid->ColWidths(i + grid->IndicatorOffset());
      total += width;
      const int need = fm.horizontalAdvance(title) + 4;
      const QString where = QStringLiteral("%1 column \"%2\"").arg(gridName, caption);
      if (width < need) problems << QStringLiteral("%1 is %2 px wide, its title needs %3 px").arg(where).arg(width).arg(need);
      if (width > client) problems << QStringLiteral("%1 is %2 px wide, wider than its grid (%3 px)").arg(where).arg(width).arg(client);
      const bool twoLevels = caption.contains(QLatin1Char('|'));
      if (twoLevels && !multi) problems << QStringLiteral("%1 shows its two-level title as one line").arg(where);
      const QString upper = multi && twoLevels ? caption.section(QLatin1Char('|'), 0, 0).trimmed() : QString();
      if (upper != group) closeGroup();
      group = upper;
      groupWidth += upper.isEmpty() ? 0 : width;
    }
    closeGroup();
    // Two estates keep the same house codes: the estate column stands beside the house code, at
    // the width of the estates' names.
    // A list of buildings without houses: beside the building code.
    int estateAt = -1, houseAt = -1, buildingAt = -1;
    for (int i = 0; i < columns.Count(); ++i) {
      const QString title = columns[i]->Title()->Caption().section(QLatin1Char('|'), -1).trimmed();
      if (title == QString::fromUtf8("小区")) estateAt = i;
      // The code column by its field, or by its title in a list whose rows are worked out.
      auto isCode = [&](const char* code) { return columns[i]->FieldName() == QString::fromUtf8(code) || title == QString::fromUtf8(code); };
      if (isCode("房屋代码")) houseAt = i;
      if (isCode("楼宇代码")) buildingAt = i;
    }
    // Where the code is seen as the list opens, the estate beside it is seen too: the columns
    // up to the later of the two fit the grid (its indicator included).
    const int codeAt = houseAt >= 0 ? houseAt : buildingAt;
    auto rightOf = [&](int column) {
      int right = 0;
      for (int i = 0; i < grid->IndicatorOffset(); ++i) right += grid->ColWidths(i);
      for (int i = 0; i <= column; ++i) right += grid->ColWidths(i + grid->IndicatorOffset());
      return right;
    };
    if (estateAt >= 0 && codeAt >= 0 && rightOf(codeAt) <= client && rightOf(qMax(estateAt, codeAt)) > client)
      problems << QStringLiteral("%1 shows the code in %2 px but not the column \"小区\" beside it (%3 px)")
                      .arg(gridName)
                      .arg(client)
                      .arg(rightOf(qMax(estateAt, codeAt)));
    checkEstateColumn(gridName, estateAt, codeAt, estateAt < 0 ? 0 : grid->ColWidths(estateAt + grid->IndicatorOffset()),
                      QFontMetrics(grid->GridFont().Font), fm,
                      estateAt >= 0 && columns[estateAt]->ToolTips() && columns[estateAt]->EndEllipsis(), problems);
    // A list of houses or buildings whose rows are of two estates shows the estate: two estates'
    // A-101 (or 一栋) rows look alike otherwise.
    bool namesPlace = false;
    for (int i = 0; i < columns.Count(); ++i)
      for (const char* place : {"房屋代码", "楼宇代码", "楼宇名称"})
        if (columns[i]->FieldName() == QString::fromUtf8(place)) namesPlace = true;
    if (namesPlace && estateAt < 0 && estatesOfRows(grid) > 1)
      problems << QStringLiteral("%1 lists the houses or buildings of %2 estates without a column \"小区\"")
                      .arg(gridName)
                      .arg(estatesOfRows(grid));
    // However long the texts of the window's other controls, the layout cannot squeeze the grid
    // below the widest of its column titles.
    int widest = 0;
    for (int i = 0; i < columns.Count(); ++i)
      widest = qMax(widest, fm.horizontalAdvance(columns[i]->Title()->Caption().section(QLatin1Char('|'), -1).trimmed()) + 4);
    const int chrome = grid->width() - client;
    const int leastWidth = qMax(grid->minimumWidth(), grid->minimumSizeHint().width());
    if (columns.Count() > 0 && leastWidth - chrome < widest)
      problems << QStringLiteral("%1 may be squeezed to %2 px, narrower than its widest column title (%3 px)")
                      .arg(gridName)
                      .arg(leastWidth - chrome)
                      .arg(widest);
    // Columns wider together than the grid are reached through its horizontal bar.
    if (total > client && !grid->AutoFitColWidths() && !grid->horizontalScrollBar()->isVisibleTo(grid))
      problems << QStringLiteral("%1 holds %2 px of columns in %3 px and cannot scroll them").arg(gridName).arg(total).arg(client);
  }
  return titles;
}

// An office of two estates keeps the same house codes and item names: wherever a list (a data
// grid or a plain list) shows 房屋代码, or the 收费名称 of rows that carry their estate, it shows
// the column "小区" too, or two estates' rows look alike.
void checkEstateBesideCodes(QWidget* root, QStringList& problems) {
  // 客户资料 keeps no estate: a customer's 房屋代码 is as the clerk typed it, of no estate.
  if (root->inherits("TForm_guestinfo")) return;
  for (auto* grid : root->findChildren<TCustomDBGridEh*>()) {
    if (!grid->isVisibleTo(root)) continue;
    TColumnsEhList& columns = grid->VisibleColumns();
    TDataSet* rows = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    const bool estateRows = rows && rows->Active() && rows->FindField(u("小区代码"));
    QString code;
    bool estate = false;
    for (int i = 0; i < columns.Count(); ++i) {
      const QString title = columns[i]->Title()->Caption().section(QLatin1Char('|'), -1).trimmed();
      const QString field = columns[i]->FieldName();
      // A list whose record list names its estate column 小区名称 shows it under that title.
      if (title == u("小区") || title == u("小区名称")) estate = true;
      if (title == u("房屋代码") || field == u("房屋代码")) code = u("房屋代码");
      else if (code.isEmpty() && estateRows && (title == u("收费名称") || field == u("收费名称"))) code = u("收费名称");
    }
    if (!code.isEmpty() && !estate)
      problems << QStringLiteral("%1 shows %2 without the column \"小区\"").arg(nameOf(grid), code);
  }
  for (auto* view : root->findChildren<QTableView*>()) {
    if (!view->isVisibleTo(root) || !view->model()) continue;
    QHeaderView* header = view->horizontalHeader();
    bool code = false, estate = false;
    for (int c = 0; c < header->count(); ++c) {
      if (header->isSectionHidden(c)) continue;
      const QString title = view->model()->headerData(c, Qt::Horizontal).toString().trimmed();
      code = code || title == u("房屋代码");
      estate = estate || title == u("小区") || title == u("小区名称");
    }
    if (code && !estate) problems << QStringLiteral("%1 shows 房屋代码 without the column \"小区\"").arg(nameOf(view));
  }
}

// What one opened window showed.
struct Visit {
  QString window;
  QStringList problems;
  bool seen = false;
};

Visit inspect(QDialog* d, const WalkCommand& command, const QString& shotFile) {
  Visit visit;
  visit.seen = true;
  visit.window = QString::fromLatin1(d->metaObject()->className());
  settleLists();
  if (command.fill) {
    command.fill(d);
    settleLists();
  }
  QStringList& problems = visit.problems;
  if (visit.window != QLatin1String(command.window))
    problems << QStringLiteral("opened %1 instead of %2").arg(visit.window, QString::fromLatin1(command.window));
  const QRect screen = d->screen()->availableGeometry();
  switch (command.opens) {
    case Opens::Maximised:
      if (!d->isMaximized())
        problems << QStringLiteral("opens %1x%2, not maximised").arg(d->width()).arg(d->height());
      break;
    case Opens::Centred: {
      const QPoint centre = d->frameGeometry().center();
      if (qAbs(centre.x() - screen.center().x()) > 2 || qAbs(centre.y() - screen.center().y()) > 2)
        problems << QStringLiteral("not centred on the screen: centre at %1,%2, the screen's at %3,%4")
                        .arg(centre.x())
                        .arg(centre.y())
                        .arg(screen.center().x())
                        .arg(screen.center().y());
      break;
    }
    case Opens::AnyPlace:
      break;
  }
  if (!screen.contains(d->frameGeometry()))
    problems << QStringLiteral("does not fit on the screen (%1x%2)").arg(d->width()).arg(d->height());
  checkControls(d, problems);
  checkTables(d, problems);
  checkEstateBesideCodes(d, problems);
  const QSet<QString> titles = checkGrids(d, problems);
  for (const char* title : command.columns)
    if (!titles.contains(QString::fromUtf8(title))) problems << QStringLiteral("no column \"%1\"").arg(QString::fromUtf8(title));
  if (!SaveShot(d->grab(), shotFile)) problems << QStringLiteral("the screenshot %1 was not written").arg(shotFile);
  return visit;
}

// An estate name as long as its field takes (forty characters).
const char* const kLongEstateName = "东湖苑滨江国际花园城市综合体二期北区商住两用物业管理服务中心南门东侧第三组团二号";

class WalkThrough : public office::OfficeTest {
 protected:
  // The second estate (0002) named with forty characters, in 小区资料 and in every row that
  // carries the estate's name.
  void nameSecondEstateLong() {
    TADOQuery tables;
    tables.SetConnection(Dm1->ADO_system);
    tables.SQL.Add(u("select m.name from sqlite_master m where m.type='table' "
                     "and exists (select 1 from pragma_table_info(m.name) p where p.name='小区名称') "
                     "and exists (select 1 from pragma_table_info(m.name) p where p.name='小区代码')"));
    tables.Open();
    QStringList names;
    for (tables.First(); !tables.Eof(); tables.Next()) names << tables.Fields()[0]->AsString();
    ASSERT_TRUE(names.contains(u("小区资料")));
    for (const QString& table : names)
      exec(u("update ") + table + u(" set 小区名称='") + u(kLongEstateName) + u("' where 小区代码='0002'"));
  }
  bool longEstateName_ = false;  // the walks run on an office whose second estate has a long name

  // The company's server holds a new database `name` with its schema, a document F1 circulated to
  // the administrator, and the office's 公司信息 names it: the company-document windows reach it.
  void useCompanyServer(const QString& name) {
    {
      TADOConnection c;
      ASSERT_NO_FATAL_FAILURE(OpenNewPgDatabase(c, name));
      ASSERT_NO_FATAL_FAILURE(RunSchemaResource(c, QStringLiteral(":/schema/company_pg.sql")));
      c.Execute(u("insert into 公司文件 (发文号, 文件名称, 发文日期) values ('F1', '关于电梯检修的通知', '2025-06-01')"));
      c.Execute(u("insert into 阅览公司文件明细表 (发文号, 代码, 姓名, 阅览完毕) values ('F1', '001', '系统管理员', false)"));
    }
    exec(u("update 公司信息 set 服务器名='%1,%2', 数据库名='%3', 登陆名='postgres', 登陆口令=''")
             .arg(PgServer::instance().socketDir())
             .arg(PgServer::instance().port())
             .arg(name));
  }

  // Opens the window of `item` through its menu item, inspects it and closes it as the
  // operator does; afterwards the main window must be the active window again.
  Visit open(ScriptedUi& ui, const WalkCommand& command, const std::function<void()>& trigger) {
    Visit visit;
    ui.onModal([&](QDialog* d) {
      visit = inspect(d, command, shotPath(QStringLiteral("walk_%1_%2.png").arg(QString::fromLatin1(command.item),
                                                                               QString::fromLatin1(command.window))));
      d->close();
    });
    trigger();
    settle(10);
    if (!visit.seen) visit.problems << QStringLiteral("no window opened");
    if (QApplication::activeModalWidget())
      visit.problems << QStringLiteral("a modal window is still open after closing: %1")
                            .arg(nameOf(QApplication::activeModalWidget()));
    if (!form_->isVisible()) visit.problems << QStringLiteral("the main window is gone");
    return visit;
  }

  // Walks the commands of one group (shell windows or the others); returns the problems by
  // command.
  std::map<QString, QStringList> walk(bool shell) {
    fillOffice();
    shareHouseCode();
    if (longEstateName_) nameSecondEstateLong();
    {
      ScriptedUi login;
      startProgram(login);
    }
    EXPECT_EQ(form_->windowState() & Qt::WindowMaximized, Qt::WindowMaximized);
    std::map<QString, QStringList> failures;
    for (const WalkCommand& command : Commands()) {
      if (command.shell != shell) continue;
      QAction* action = menuItem(command.item);
      if (!action) {
        failures[QString::fromLatin1(command.item)] << QStringLiteral("no menu item");
        continue;
      }
      // Each command has its own script: a window that never opens leaves its answer unused,
      // which fails the test as well.
      ScriptedUi ui;
      Visit visit = open(ui, command, [action] { action->trigger(); });
      if (!ui.messages().isEmpty())
        visit.problems << QStringLiteral("messages shown: %1").arg(ui.messageTexts().join(QStringLiteral(" | ")));
      if (!visit.problems.isEmpty())
        failures[QString::fromLatin1(command.item) + QLatin1Char(' ') + action->text() + QLatin1Char(' ') +
                 QString::fromLatin1(command.window)] = visit.problems;
    }
    return failures;
  }

  // Both estates keep a house A-101, each with an open complaint, a tenant and a deposit: the
  // lists of complaints, leases and deposits hold rows of two estates under one house code.
  void shareHouseCode() {
    exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用状况) "
           "values ('0002', '东湖苑', 'C', '东一栋', '1', 'A-101', '周杰', 90, '入住')"));
    for (const auto& [estate, name, number] : {std::tuple{"0001", "翠湖花园", "TS20200101001"}, {"0002", "东湖苑", "TS20200101002"}}) {
      exec(u("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 小区名称, 房屋代码, 业主名称, 投诉内容, 处理结果) "
             "values ('%1', '2020-01-01 00:00:00', '%2', '%3', 'A-101', '业主', '楼上漏水', '未完成')")
               .arg(u(number), u(estate), u(name)));
      exec(u("insert into 房屋租赁表 (小区代码, 小区名称, 房屋代码, 客户代码, 客户名称, 客户类型名称, 迁入日期, 已经迁入, 已经迁出) "
             "values ('%1', '%2', 'A-101', 'K%1', '租户', '个人', '2020-01-01 00:00:00', 1, 0)")
               .arg(u(estate), u(name)));
      exec(u("insert into 押金明细表 (日期, 小区代码, 小区名称, 房屋代码, 业主名称, 操作类型, 金额, 缴费方式) "
             "values ('2020-01-01 00:00:00', '%1', '%2', 'A-101', '业主', '收取', 100, '现金')")
               .arg(u(estate), u(name)));
    }
  }

  // Rows an older release wrote without an estate: a bill, a payment, a deposit, a complaint
  // and a charge item of A-101, which the lowest estate 翠湖花园 owns.
  void writeRowsWithoutEstate() {
  exec(u("insert into 收费明细表 (房屋代码, 业主名称, 收费名称, 单价, 收费金额, 计算公式, 面积或数量, 开始日期, 结束日期, 年度, 月份, "
         "缴费状态) values ('A-101', '业主', '车位费', 50, 50, '单价*数量', 1, '2020-01-01 00:00:00', '2020-01-31 00:00:00', "
         "'2020', '1', '未缴费')"));
  exec(u("insert into 收费汇总表 (房屋代码, 业主名称, 收费项目, 收费年月, 年度, 月份, 收费金额, 现金, 实收金额, 上次零头, 零头, "
         "缴费时间, 缴费方式, 缴费人, 收款人, 单据号码, 打印, 操作人员, 操作日期) values ('A-101', '业主', '车位费', '2020年1月;', "
         "'2020', '1', 50, 50, 50, 0, 0, '2020-01-20 10:00:00', '现金', '业主', '系统管理员', '00000777', 0, '系统管理员', "
         "'2020-01-20 10:00:00')"));
  exec(u("insert into 押金明细表 (日期, 房屋代码, 业主名称, 操作类型, 金额, 缴费方式) "
         "values ('2020-02-01 00:00:00', 'A-101', '业主', '收取', 30, '现金')"));
  exec(u("insert into 业主投诉表 (投诉单号, 投诉日期, 房屋代码, 业主名称, 投诉内容, 处理结果) "
         "values ('TS20200101009', '2020-01-02 00:00:00', 'A-101', '业主', '电梯噪音', '未完成')"));
  exec(u("insert into 房屋收费项目 (房屋代码, 收费名称) values ('A-101', '车位费')"));
  }

  // Both estates keep the items 物业费 and 卫生费.
  void shareItemNames() {
    for (const auto& [estate, name] : {std::pair{"0001", "翠湖花园"}, {"0002", "东湖苑"}})
      for (const auto& [item, price] : {std::pair{"物业费", "240"}, {"卫生费", "25"}})
        exec(u("insert into 收费项目 (收费名称, 单价, 计算公式, 收费面积, 收费范围, 停止收费, 收费周期, 收费类别, 金额, 小区代码, "
               "小区名称) values ('%1', %2, '单价*数量', '', '全部用户', '否', '每月收取', '业主收费金额相同', %2, '%3', '%4')")
                 .arg(u(item), u(price), u(estate), u(name)));
  }

  // Logs in and opens every shown command of every menu and submenu of the menu bar (found by
  // walking it, not from a list), each window checked by `check` once its lists are filled as
  // the clerk fills them; a screenshot of each goes into the build folder as `shots`_….png.
  // The problems found, by menu command.
  // With `messagesAreProblems`, a message the window shows while it opens or fills its lists is one
  // of its problems.
  std::map<QString, QStringList> walkMenu(const char* shots, const std::function<void(QWidget*, QStringList&)>& check,
                                          bool messagesAreProblems = false) {
    {
      ScriptedUi login;
      startProgram(login);
    }
    std::vector<QAction*> commands;
    // The commands a shown menu keeps hidden (in a hidden submenu too): the main window opens
    // them as any other.
    std::function<void(const QList<QAction*>&, bool)> collect = [&](const QList<QAction*>& actions, bool top) {
      for (QAction* action : actions) {
        if (action->isSeparator() || (top && !action->isVisible())) continue;
        if (action->menu()) collect(action->menu()->actions(), false);
        else if (!action->objectName().isEmpty()) commands.push_back(action);
      }
    };
    collect(form_->MainMenu1->actions(), true);
    EXPECT_GT(commands.size(), 40u);
    std::map<QString, QStringList> failures;
    int opened = 0;
    for (QAction* action : commands) {
      const QString item = action->objectName();
      if (item == u("N9")) continue;  // 退出系统 ends the program
      if (item == u("N4")) continue;  // 更换操作员 logs in anew (the log-in's own tests)
      if (!CommandOf(item)) continue;  // opens no window: 帮助系统, the items without a command
      ScriptedUi ui;
      QStringList problems;
      bool seen = false;
      ui.onModal([&](QDialog* d) {
        seen = true;
        settleLists();
        // A list that opens empty is filled as the clerk fills it.
        if (const WalkCommand* command = CommandOf(item); command && command->fill) {
          command->fill(d);
          settleLists();
        }
        check(d, problems);
        SaveShot(d->grab(), shotPath(QStringLiteral("%1_%2_%3.png").arg(QString::fromLatin1(shots), item,
                                                                    QString::fromLatin1(d->metaObject()->className()))));
        d->close();
      });
      action->trigger();
      settle(10);
      opened += seen ? 1 : 0;
      if (messagesAreProblems && !ui.messages().isEmpty())
        problems << QStringLiteral("messages shown: %1").arg(ui.messageTexts().join(QStringLiteral(" | ")));
      if (!problems.isEmpty()) failures[item + QLatin1Char(' ') + plainText(action->text())] = problems;
    }
    EXPECT_GT(opened, 40);
    return failures;
  }

  // Opens the windows the walked windows open and checks them as the walk checks windows.
  void walkSubWindows();

  static std::string report(const std::map<QString, QStringList>& failures) {
    QString text;
    for (const auto& [command, problems] : failures)
      text += QStringLiteral("\n%1:\n    %2").arg(command, problems.join(QStringLiteral("\n    ")));
    return text.toStdString();
  }
};

}  // namespace

// Every command of a shown menu, shown or kept hidden (in a hidden submenu too), has its row in
// the table above, and every row names such a command: the walk covers the whole program.
TEST(WalkThroughTable, NamesEveryCommandShownOrHidden) {
  std::set<std::string> commands;
  bool hiddenTop = false;
  for (const MainMenuEntry& entry : mainMenuEntries()) {
    if (entry.kind == MainMenuEntry::TopMenu) hiddenTop = entry.hidden;
    if (entry.kind == MainMenuEntry::Item && entry.handler && !hiddenTop) commands.insert(entry.name);
  }
  // 退出系统 ends the program; it is walked last by the tool-bar test. 更换操作员 logs in anew:
  // the log-in's own tests walk it. 帮助系统 opens nothing (there is no help viewer).
  commands.erase("N9");
  commands.erase("N4");
  commands.erase("N27");
  std::set<std::string> table;
  for (const WalkCommand& c : Commands()) table.insert(c.item);
  EXPECT_EQ(table, commands);
  for (const char* hidden : {"N104", "N112", "N113", "N114"}) EXPECT_TRUE(table.count(hidden)) << hidden;
}

TEST_F(WalkThrough, EveryShellWindow) {
  auto failures = walk(true);
  // The estate picker, as 操作员设置's 增加楼盘 opens it: centred, its list readable.
  {
    ScriptedUi ui;
    const WalkCommand picker{"N2", "TForm_choosegarden", Opens::Centred, true, {"楼盘代码", "楼盘称"}};
    Visit visit;
    ui.onModal([&](QDialog* d) {
      ui.onModal([&](QDialog* p) {
        visit = inspect(p, picker, shotPath(QStringLiteral("walk_N2_TForm_choosegarden.png")));
        p->close();
      });
      auto* add = d->findChild<QToolButton*>(QStringLiteral("bitbtn_addgarden"));
      if (add) ClickAt(add);
      d->close();
    });
    menuItem("N2")->trigger();
    settle(10);
    if (!visit.seen) visit.problems << QStringLiteral("增加楼盘 opened no picker");
    if (!visit.problems.isEmpty()) failures[QStringLiteral("N2 增加楼盘 TForm_choosegarden")] = visit.problems;
  }
  EXPECT_TRUE(failures.empty()) << report(failures);
}

// The windows of charging, statistics and services; each failing one is listed with its
// reasons.
TEST_F(WalkThrough, EveryOtherWindow) {
  auto failures = walk(false);
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of charging, statistics and services fail:"
                                << report(failures);
}

// The office of two estates that keep the same house codes and item names, its menu walked as
// the clerk finds it (every shown command of every menu and submenu, not a list of them): no
// window's list shows 房屋代码, nor the items of the estates by 收费名称, without the estate
// beside it. A screenshot of each window goes into the build folder.
TEST_F(WalkThrough, EveryListOfTheMenuShowsTheEstateBesideItsCodes) {
  fillOffice();
  shareHouseCode();
  shareItemNames();
  const auto failures = walkMenu("estates", checkEstateBesideCodes);
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of the menu show codes without their estate:" << report(failures);
}

// Values another tool wrote that no reader reads, in every date and money column of every row of
// the main database (a day no calendar holds, an amount in words): the start leaves them as stored
// and lists them, and every window of the menu still opens on them and fills its lists as the clerk
// fills them, telling the clerk nothing (a conversion error would stop the window where the clerk
// has to mend the row).
TEST_F(WalkThrough, EveryWindowOfTheMenuOpensOverValuesNoReaderReads) {
  fillOffice();
  shareHouseCode();
  TADOQuery columns;
  columns.SetConnection(Dm1->ADO_system);
  columns.SQL.Add(u("select m.name, p.name, upper(p.type) from sqlite_master m, pragma_table_info(m.name) p where m.type='table' "
                    "and m.sql not like '%VIRTUAL%' and (upper(p.type) like 'DATETIME%' or upper(p.type) like 'MONEY%') order by 1, 2"));
  columns.Open();
  QStringList updates;
  for (columns.First(); !columns.Eof(); columns.Next())
    updates << u("update %1 set %2=%3 where %2 is not null")
                   .arg(columns.Fields()[0]->AsString(), columns.Fields()[1]->AsString(),
                        columns.Fields()[2]->AsString().startsWith(u("DATETIME")) ? u("'2020-2-30'") : u("'八十元'"));
  columns.Close();
  ASSERT_GT(updates.size(), 30);
  WriteAsAnotherTool(Dm1->ADO_system, [&] {
    for (const QString& sql : updates) exec(sql);
  });
  // The office's bills, payments, deposits and complaints hold them.
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select (select count(*) from 收费明细表 where 收费金额='八十元' and 开始日期='2020-2-30') > 0 "
                                            "and (select count(*) from 收费汇总表 where 实收金额='八十元') > 0 "
                                            "and (select count(*) from 押金明细表 where 日期='2020-2-30' and 金额='八十元') > 0 "
                                            "and (select count(*) from 业主投诉表 where 投诉日期='2020-2-30') > 0")),
            u("1"));
  const auto failures = walkMenu("left_as_stored", [](QWidget*, QStringList&) {}, true);
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of the menu fail on values left as stored:" << report(failures);
}

// The same office with rows an older release wrote without an estate (a bill, a payment, a
// deposit, a complaint, a lease and a charge item of A-101, which the lowest estate 翠湖花园
// owns): every list of the menu that shows such a row shows the estate it belongs to, never an
// empty 小区 beside its code.
TEST_F(WalkThrough, EveryListOfTheMenuNamesTheEstateOfRowsWrittenWithoutOne) {
  fillOffice();
  shareHouseCode();
  shareItemNames();
  writeRowsWithoutEstate();
  const auto failures = walkMenu("estates_older", [](QWidget* root, QStringList& problems) {
    for (auto* grid : root->findChildren<TCustomDBGridEh*>()) {
      if (!grid->isVisibleTo(root) || !grid->DataSource() || !grid->DataSource()->DataSet()) continue;
      TDataSet* rows = grid->DataSource()->DataSet();
      if (!rows->Active()) continue;
      TColumnsEhList& columns = grid->VisibleColumns();
      TColumnEh *code = nullptr, *estate = nullptr;
      for (int i = 0; i < columns.Count(); ++i) {
        const QString title = columns[i]->Title()->Caption().section(QLatin1Char('|'), -1).trimmed();
        if (title == u("小区") || title == u("小区名称")) estate = columns[i];
        if (!code && (title == u("房屋代码") || columns[i]->FieldName() == u("房屋代码"))) code = columns[i];
      }
      if (!code || !estate) continue;
      QStringList empty, wrong;
      TField* stored = rows->FindField(u("小区代码"));
      for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString house = code->CellDisplayText().trimmed(), shown = estate->CellDisplayText().trimmed();
        if (!house.isEmpty() && shown.isEmpty()) empty << house;
        // A row of A-101 written without an estate belongs to the lowest estate keeping A-101.
        else if (house == u("A-101") && stored && stored->AsString().isEmpty() && shown != u("翠湖花园"))
          wrong << shown;
      }
      if (!empty.isEmpty())
        problems << QStringLiteral("%1 shows %2 with an empty 小区").arg(nameOf(grid), empty.join(u(", ")));
      if (!wrong.isEmpty())
        problems << QStringLiteral("%1 shows A-101 of no estate under %2, not 翠湖花园").arg(nameOf(grid), wrong.join(u(", ")));
    }
  });
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of the menu show rows without their estate:" << report(failures);
}

// The shown estate names of the rows of `grid`'s column `estate`, top to bottom; the current
// row stays where it was.
QStringList shownEstates(TCustomDBGridEh* grid, TColumnEh* estate) {
  TDataSet* rows = grid->DataSource()->DataSet();
  QStringList shown;
  const QByteArray here = rows->IsEmpty() ? QByteArray() : rows->GetBookmark();
  for (rows->First(); !rows->Eof(); rows->Next()) shown << estate->CellDisplayText().trimmed();
  if (!here.isEmpty() && rows->BookmarkValid(here)) rows->GotoBookmark(here);
  return shown;
}

// Types `text` into the filter cell of `column` (the filter row shown first, the column scrolled
// to) and presses Enter, as the clerk filters a list; an empty text clears the column's filter.
void filterColumn(TCustomDBGridEh* grid, TColumnEh* column, const QString& text) {
  grid->STFilter()->SetVisible(true);
  QApplication::processEvents();
  const int col = grid->Columns()->IndexOf(column);
  if (!grid->viewport()->rect().contains(grid->CellRect(grid->ColumnToGridIndex(col), grid->TitleRowCount()))) {
    grid->SetLeftCol(grid->ColumnToGridIndex(col));
    QApplication::processEvents();
  }
  ClickAt(grid->viewport(), grid->CellRect(grid->ColumnToGridIndex(col), grid->TitleRowCount()).center());
  TInplaceFilterEditEh* e = grid->FilterEditor();
  if (!e || !e->isVisible()) return;
  PressKey(e, Qt::Key_A, Qt::ControlModifier);
  PressKey(e, Qt::Key_Delete);
  TypeText(e, text);
  PressKey(e, Qt::Key_Return);
  grid->setFocus();
  settleLists();
}

// A list's column "小区" of the rows written without an estate (of A-101, which 翠湖花园 owns)
// is sorted by a click on its title, and filtered by its filter cell, by the name it shows: a
// sort puts each estate's rows together, in the order of their names; the filter 翠湖花园 keeps
// exactly the rows that show 翠湖花园. Returns whether the list shows such a column.
bool checkEstateSortAndFilter(TCustomDBGridEh* grid, QStringList& problems) {
  TDataSet* rows = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  if (!rows || !rows->Active() || rows->IsEmpty() || rows->State() != dsBrowse) return false;
  TField* stored = rows->FindField(u("小区代码"));
  if (!stored || !rows->FindField(u("房屋代码"))) return false;
  TColumnsEhList& columns = grid->VisibleColumns();
  TColumnEh* estate = nullptr;
  for (int i = 0; i < columns.Count(); ++i)
    if (columns[i]->Title()->Caption().section(QLatin1Char('|'), -1).trimmed() == u("小区")) estate = columns[i];
  if (!estate || !estate->BoundField()) return false;
  bool derived = false;
  for (rows->First(); !rows->Eof() && !derived; rows->Next())
    derived = estate->BoundField()->AsString().trimmed().isEmpty() && !estate->CellDisplayText().trimmed().isEmpty();
  if (!derived) return false;
  const QString name = nameOf(grid);
  const QStringList before = shownEstates(grid, estate);
  if (estate->Title()->TitleButton()) {
    const int col = grid->Columns()->IndexOf(estate);
    if (!grid->viewport()->rect().contains(grid->CellRect(grid->ColumnToGridIndex(col), grid->TitleRowCount() - 1))) {
      grid->SetLeftCol(grid->ColumnToGridIndex(col));
      QApplication::processEvents();
    }
    ClickAt(grid->viewport(), grid->CellRect(grid->ColumnToGridIndex(col), grid->TitleRowCount() - 1).center());
    settleLists();
    const QStringList sorted = shownEstates(grid, estate);
    QStringList runs;
    for (const QString& shown : sorted)
      if (runs.isEmpty() || runs.last() != shown) runs << shown;
    QStringList ascending = runs, descending = runs;
    std::sort(ascending.begin(), ascending.end());
    std::sort(descending.begin(), descending.end(), std::greater<QString>());
    if (runs.size() != QSet<QString>(runs.begin(), runs.end()).size() || (runs != ascending && runs != descending))
      problems << QStringLiteral("%1 sorted by 小区 shows the estates in the order %2").arg(name, runs.join(u(", ")));
  }
  const int shownCuihu = int(before.count(u("翠湖花园")));
  filterColumn(grid, estate, u("翠湖花园"));
  const QStringList kept = shownEstates(grid, estate);
  if (kept.count(u("翠湖花园")) != shownCuihu || kept.size() != shownCuihu)
    problems << QStringLiteral("%1 filtered by 小区 翠湖花园 keeps %2 of the %3 rows that show it (%4 rows in all)")
                    .arg(name)
                    .arg(kept.count(u("翠湖花园")))
                    .arg(shownCuihu)
                    .arg(kept.size());
  filterColumn(grid, estate, QString());
  return true;
}

// Every footer and every figure cell of the shown grids reads whole: its text fits its column,
// or the grid shows the whole text under the mouse (the cell itself ends in "..."). Counts the
// footers and figure cells seen.
void checkFiguresWhole(QWidget* root, QStringList& problems, int& footersSeen, int& figuresSeen) {
  for (auto* grid : root->findChildren<TCustomDBGridEh*>()) {
    if (!grid->isVisibleTo(root) || !grid->DataSource() || !grid->DataSource()->DataSet()) continue;
    TDataSet* rows = grid->DataSource()->DataSet();
    if (!rows->Active() || rows->State() != dsBrowse) continue;
    if (!rows->AllRead()) rows->ReadRest();
    settle(5);
    const QString gridName = nameOf(grid);
    // Whether `text` in grid row `y` of `column` fits, else is shown whole under the mouse.
    auto shownWhole = [&](TColumnEh* column, int y, const QString& text, const QFont& font) {
      const int x = grid->ColumnToGridIndex(column->Index());
      if (QFontMetrics(font).horizontalAdvance(text) + 3 <= grid->ColWidths(x)) return true;
      QRect cell = grid->CellRect(x, y);
      if (cell.isEmpty() || !grid->viewport()->rect().contains(cell.center())) {
        grid->SetLeftCol(x);
        QApplication::processEvents();
        cell = grid->CellRect(x, y);
      }
      const TGridHintInfo h = grid->HintInfoAt(cell.center());
      return h.Show && h.Text == text;
    };
    TColumnsEhList& columns = grid->VisibleColumns();
    for (int f = 0; f < grid->FooterRowCount(); ++f)
      for (int i = 0; i < columns.Count(); ++i) {
        TFontEh font;
        TColor bg;
        TAlignment alignment;
        const QString text = grid->FooterShownText(columns[i], f, font, bg, alignment);
        if (text.trimmed().isEmpty()) continue;
        ++footersSeen;
        if (!shownWhole(columns[i], grid->RowCount() - grid->FooterRowCount() + f, text, font.Font))
          problems << QStringLiteral("%1 footer of \"%2\" shows \"%3\" cut in %4 px")
                          .arg(gridName, columns[i]->Title()->Caption(), text)
                          .arg(columns[i]->Width());
      }
    if (grid->UsesRowInterface()) continue;
    int n = 0;
    for (rows->First(); !rows->Eof() && n < 200; rows->Next(), ++n)
      for (int i = 0; i < columns.Count(); ++i) {
        TColumnEh* column = columns[i];
        if (!column->ShowsFigure()) continue;
        const QString text = column->CellDisplayText();
        if (text.isEmpty()) continue;
        ++figuresSeen;
        if (!shownWhole(column, grid->Row(), text, column->Font().Font))
          problems << QStringLiteral("%1 cell of \"%2\" shows \"%3\" cut in %4 px")
                          .arg(gridName, column->Title()->Caption(), text)
                          .arg(column->Width());
      }
    rows->First();
  }
}

// The office of two estates with amounts near the money limit (a bill of 98,765,432,109.87,
// payments and deposits alike): every list of the menu shows each total and amount whole, in a
// column as wide as it, or cut with "..." and whole under the mouse; never without its leading
// digits.
TEST_F(WalkThrough, EveryListOfTheMenuShowsItsFiguresWhole) {
  fillOffice();
  shareItemNames();
  exec(u("update 收费明细表 set 收费金额 = 98765432109.87, 单价 = 98765432109.87"));
  exec(u("update 收费汇总表 set 收费金额 = 98765432109.87, 现金 = 98765432109.87, 实收金额 = 98765432109.87"));
  exec(u("update 房屋收费项目 set 金额 = 98765432109.87"));
  exec(u("insert into 押金明细表 (日期, 小区代码, 小区名称, 房屋代码, 业主名称, 操作类型, 金额, 缴费方式) values "
         "('2025-03-01 00:00:00', '0002', '东湖苑', 'C-301', '陈静', '收取', 98765432109.87, '现金')"));
  int footers = 0, figures = 0;
  const auto failures = walkMenu("figures", [&](QWidget* root, QStringList& problems) {
    checkFiguresWhole(root, problems, footers, figures);
  });
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of the menu show figures cut:" << report(failures);
  // The lists of bills, payments, deposits and the statistics' totals at least.
  EXPECT_GT(footers, 20);
  EXPECT_GT(figures, 200);
}

// Whether a field keeps codes or numbers (written in letters and digits) rather than names.
bool KeepsCodes(const QString& field) {
  for (const char* part : {"代码", "号码", "单号", "编号", "编码", "电话", "帐号", "账号", "身份证", "房号"})
    if (field.contains(QString::fromUtf8(part))) return true;
  return false;
}

// Every text the shown grids paint (titles, cells, footers), column by column as the grid is
// scrolled sideways: none passes its cell's edge (cut without a sign); one that ends in "..."
// is shown whole under the mouse; a date or a document number is never cut, its column opening
// as wide as its longest value. Counts the texts seen and those shown cut with a sign.
void checkNothingCutWithoutSign(QWidget* root, QStringList& problems, int& textsSeen, int& signsSeen) {
  for (auto* grid : root->findChildren<TCustomDBGridEh*>()) {
    if (!grid->isVisibleTo(root) || !grid->DataSource() || !grid->DataSource()->DataSet()) continue;
    TDataSet* rows = grid->DataSource()->DataSet();
    if (!rows->Active() || rows->State() != dsBrowse) continue;
    if (!rows->AllRead()) rows->ReadRest();
    settle(5);
    const QString gridName = nameOf(grid);
    QSet<QString> reported;
    auto report = [&](const QString& problem) {
      if (!reported.contains(problem)) problems << problem;
      reported.insert(problem);
    };
    // As the list opens, the columns of codes and dates opening wide for their values leave
    // the row's estate in view, beside the code naming the row among its first columns: the
    // right edge of that column (-1: none).
    grid->SetLeftCol(grid->FixedCols());
    QApplication::processEvents();
    int estateRight = -1, estateColumn = -1, shownBefore = 0;
    const auto titleOf = [](TColumnEh* c) { return c->Title()->Caption().section(QLatin1Char('|'), -1).trimmed(); };
    for (int i = 1; i < grid->Columns()->Count(); ++i) {
      TColumnEh* column = grid->Columns()->Items(i);
      TColumnEh* before = grid->Columns()->Items(i - 1);
      shownBefore += before->Visible() ? 1 : 0;
      const bool besideCode = before->Visible() && shownBefore <= 2 &&
                              (before->FieldName() == u("房屋代码") || before->FieldName() == u("楼宇代码") ||
                               before->FieldName() == u("收费名称") || titleOf(before) == u("房屋代码"));
      if (!column->Visible() || titleOf(column) != u("小区") || !besideCode) continue;
      const QRect title = grid->CellRect(grid->ColumnToGridIndex(i), 0);
      estateRight = title.isEmpty() ? grid->viewport()->width() : title.right();
      estateColumn = i;
      if (title.isEmpty() || title.right() >= grid->viewport()->width())
        report(QStringLiteral("%1 opens with its column \"小区\" beside \"%2\" out of view (%3 px wide, the list %4 px)")
                   .arg(gridName, titleOf(before))
                   .arg(grid->ColWidths(grid->ColumnToGridIndex(i)))
                   .arg(grid->viewport()->width()));
    }
    for (int left = grid->FixedCols(); left < grid->ColCount(); ++left) {
      grid->SetLeftCol(left);
      QApplication::processEvents();
      if (grid->LeftCol() != left && left > grid->FixedCols()) break;  // the last columns are all in view
      const std::vector<PaintedText> painted = PaintedTexts(grid->viewport());
      // A title shared by several columns is drawn once in each column's slice of it, at one
      // place: what hides it is what none of the slices shows.
      auto hiddenWidth = [&](const PaintedText& t) {
        std::vector<std::pair<double, double>> shown;
        for (const PaintedText& o : painted)
          if (o.text == t.text && qAbs(o.box.x() - t.box.x()) < 0.5 && qAbs(o.box.y() - t.box.y()) < 0.5)
            shown.emplace_back(qMax(o.clip.left(), t.box.left()), qMin(o.clip.right(), t.box.right()));
        std::sort(shown.begin(), shown.end());
        // What lies beyond the window's edges (the right one, the fixed columns at the left)
        // shows when the clerk scrolls to it.
        const double right = qMin(t.box.right(), double(grid->viewport()->width()));
        const double left = qMax(t.box.left(), double(grid->CellRect(grid->LeftCol(), 0).x()));
        if (right <= left) return 0.0;
        double covered = 0, reach = left;
        for (const auto& [from, to] : shown) {
          if (qMin(to, right) <= reach) continue;
          covered += qMin(to, right) - qMax(from, reach);
          reach = qMin(to, right);
        }
        return right - left - covered;
      };
      for (const PaintedText& t : painted) {
        if (t.text.trimmed().isEmpty()) continue;
        if (t.clipped && t.clip.width() < 1) continue;  // a column of no width: nothing shows
        const bool hiddenAbove = t.clipped && (t.box.bottom() <= t.clip.top() || t.box.top() >= t.clip.bottom());
        // The cell a text belongs to: the one its clip (the cell's text rectangle) lies in.
        const QPoint at = (t.clipped ? t.clip.intersected(t.box) : t.box).center().toPoint();
        const QPoint in = t.clipped ? t.clip.center().toPoint() : at;
        const TGridCoord cell = grid->MouseCoord(in.x(), in.y());
        if (cell.X < grid->IndicatorOffset() || cell.X >= grid->ColCount()) continue;
        const TCellTypeEh type = grid->GetCellType(cell.X, cell.Y);
        if (type.columnIndex < 0 || type.columnIndex >= grid->Columns()->Count()) continue;
        TColumnEh* column = grid->Columns()->Items(type.columnIndex);
        const QString where = QStringLiteral("%1 %2 of \"%3\"")
                                  .arg(gridName, type.rowArea == caTitle ? u("title") : type.rowArea == caFooter ? u("footer") : u("cell"),
                                       column->Title()->Caption());
        // A sign alone tells nothing of the text: no cell, title or footer of a list shows only
        // dots, the window's edge cutting it or not.
        static const QRegularExpression onlyDots(QStringLiteral("^\\.+$"));
        if (onlyDots.match(t.text.trimmed()).hasMatch()) {
          report(QStringLiteral("%1 shows only \"%2\" of its text in %3 px").arg(where, t.text.trimmed()).arg(qRound(t.clip.width())));
          continue;
        }
        // A cell the window's edge cuts shows the rest when the clerk scrolls to it.
        const QRect shownCell = grid->CellRect(cell.X, cell.Y);
        if (shownCell.width() < grid->ColWidths(cell.X) || shownCell.height() < grid->RowHeights(cell.Y)) continue;
        ++textsSeen;
        if (hiddenWidth(t) > 1.0 || hiddenAbove) {
          report(QStringLiteral("%1 shows \"%2\" cut at its edge without a sign (%3 px hidden, %4 px shown)")
                     .arg(where, t.text)
                     .arg(qRound(hiddenWidth(t)))
                     .arg(qRound(t.clip.width())));
          continue;
        }
        // A line its place shows in part (its lower part, or the tops of its characters, hidden)
        // is cut as well, across its line.
        if (t.cutAcross()) {
          report(QStringLiteral("%1 shows \"%2\" with a part of its line hidden (baseline %3, place %4-%5)")
                     .arg(where, t.text)
                     .arg(qRound(t.baseline))
                     .arg(qRound(t.clip.top()))
                     .arg(qRound(t.clip.bottom())));
          continue;
        }
        if (!t.text.endsWith(u("..."))) continue;
        ++signsSeen;
        const TGridHintInfo h = grid->HintInfoAt(at);
        if (!h.Show || !h.ToolTip || !h.Text.startsWith(t.text.chopped(3).trimmed().left(1)))
          report(QStringLiteral("%1 shows \"%2\" and not its whole text under the mouse").arg(where, t.text));
        // A date, a code or a number (a complaint's, a receipt's, a house's, a telephone's): a
        // value of a known length.
        TField* field = column->BoundField();
        const bool knownLength = field && ((field->DataType() == ftString && KeepsCodes(field->FieldName())) ||
                                           field->DataType() == ftDateTime || field->DataType() == ftDate ||
                                           field->DataType() == ftTime);
        // Cut all the same where its whole value would push the row's estate out of view (the
        // list beside another pane): the column lies before it.
        const int wanted = QFontMetrics(column->Font().Font).horizontalAdvance(h.Text) + 5 - int(t.clip.width());
        const bool keepsEstateInView = estateRight >= 0 && type.columnIndex < estateColumn &&
                                       estateRight + wanted >= grid->viewport()->width();
        if (type.rowArea == caData && knownLength && !keepsEstateInView)
          report(QStringLiteral("%1 shows \"%2\" as \"%3\", a value whose length is known, in %4 px")
                     .arg(where, h.Text, t.text)
                     .arg(qRound(t.clip.width())));
      }
    }
    grid->SetLeftCol(grid->FixedCols());
  }
}

// Every list the window prints (each of its grid prints whose grid is shown and holds rows),
// printed as the window prints it: no text on any page (title, column title, cell, footer, page
// header) passes its place's edge or is cut across its line, cut without a sign; a text that
// does not fit ends in "...". The first page of each goes into `shot` for the eye. Counts the
// texts printed and those ending in the sign.
void checkPrintedWholeOrWithSign(QWidget* root, QStringList& problems, int& textsPrinted, int& signsPrinted,
                                 const std::function<QString(const QString&)>& shot) {
  for (auto* print : root->findChildren<TPrintDBGridEh*>()) {
    TDBGridEh* grid = print->DBGridEh();
    if (!grid || !grid->isVisibleTo(root) || !grid->DataSource() || !grid->DataSource()->DataSet()) continue;
    TDataSet* rows = grid->DataSource()->DataSet();
    if (!rows->Active() || rows->State() != dsBrowse || rows->IsEmpty()) continue;
    if (!rows->AllRead()) rows->ReadRest();
    print->AssignSubstitutes(PrintSubstitutes());
    TPrinterPreview preview;
    print->RenderPages(&preview);
    const QString name = nameOf(grid);
    const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
    QSet<QString> reported;
    for (int n = 1; n <= preview.PageCount(); ++n) {
      if (n == 1) {
        QImage page(paper / 4, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(0.25, 0.25);
        preview.DrawPage(p, n);
        p.end();
        SaveShot(page, shot(name));
      }
      for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, n); })) {
        if (t.text.trimmed().isEmpty() || t.hidden()) continue;
        ++textsPrinted;
        const bool sideways = t.hiddenWidth() > 0.5;
        const bool partLine = t.cutAcross();
        if (sideways || partLine) {
          const QString problem =
              QStringLiteral("the print of %1 shows \"%2\" on page %3 %4 without a sign (text %5-%6 x %7-%8, "
                             "baseline %9, place %10-%11 x %12-%13)")
                  .arg(name, t.text)
                  .arg(n)
                  .arg(sideways ? u("cut at its side") : u("with a part of its line hidden"))
                  .arg(qRound(t.box.left())).arg(qRound(t.box.right())).arg(qRound(t.box.top())).arg(qRound(t.box.bottom()))
                  .arg(qRound(t.baseline))
                  .arg(qRound(t.clip.left())).arg(qRound(t.clip.right())).arg(qRound(t.clip.top())).arg(qRound(t.clip.bottom()));
          if (!reported.contains(t.text)) problems << problem;
          reported.insert(t.text);
        } else if (t.text.endsWith(u("..."))) {
          ++signsPrinted;
        }
      }
    }
  }
}

// The office of two estates with every text as long as its column keeps (codes, names,
// numbers, addresses, remarks) and the days stamped to the second: every list of the menu
// shows each text whole or ending in "..." and whole under the mouse; dates and document
// numbers whole.
TEST_F(WalkThrough, EveryListOfTheMenuShowsEachTextWholeOrEndingInASign) {
  fillOffice();
  shareHouseCode();
  shareItemNames();
  // The texts a clerk types or the office numbers, as long as their columns keep them; the
  // states, kinds, periods, formulas and log-in names the program reads keep their values.
  const QStringList padded = {
      "小区名称", "楼宇名称", "楼宇代码", "房屋代码", "楼宇单元", "联系电话", "业主名称", "身份证号", "关联单位", "联系地址",
      "工作单位", "客户名称", "客户代码", "单据号码", "收据号码", "银行帐号", "开户银行", "责任人", "设备名称", "设备代码",
      "缴费人", "收款人", "房屋位置", "保洁名称", "保洁代码", "阅审人", "部门名称", "邮政编码", "车辆车位", "记录人",
      "联系人", "维护内容", "维护人员", "生产厂家", "所在位置", "房号", "小区地址", "客户身份证号", "客户联系电话",
      "客户联系地址", "客户工作单位", "处理人", "投诉单号", "保洁情况", "保洁位置", "保洁人员", "操作人员", "备注",
      "投诉内容", "回访情况"};
  TADOQuery columns;
  columns.SetConnection(Dm1->ADO_system);
  columns.SQL.Add(u("select m.name, p.name, p.type from sqlite_master m, pragma_table_info(m.name) p "
                    "where m.type = 'table' and m.name not like 'sqlite%'"));
  columns.Open();
  int widened = 0;
  for (columns.First(); !columns.Eof(); columns.Next()) {
    const QString table = columns.Fields()[0]->AsString(), name = columns.Fields()[1]->AsString();
    const QString type = columns.Fields()[2]->AsString().toUpper();
    if (type == u("DATETIME") && (name == u("操作日期") || name == u("投诉日期") || name == u("处理日期"))) {
      exec(u("update %1 set %2 = '2024-12-28 23:58:58' where %2 is not null").arg(table, name));
      continue;
    }
    if (!padded.contains(name)) continue;
    // A text column keeps its declared length; a long text, two hundred characters.
    const QRegularExpressionMatch m = QRegularExpression(u("^TEXT\\((\\d+)\\)$")).match(type);
    const int length = m.hasMatch() ? m.captured(1).toInt() : type.startsWith(u("LONGTEXT")) ? 200 : 0;
    if (length == 0) continue;
    // Letters and digits pad a code or a number, Chinese characters a name: the same text in
    // every table keeps the rows that name each other together.
    exec(u("update %1 set %2 = substr(%2 || (case when %2 glob '*[^ -~]*' then "
           "'华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华华' else "
           "'8888888888888888888888888888888888888888' end), 1, %3) where %2 is not null and %2 <> ''")
             .arg(table, name)
             .arg(qMin(length, 40)));
    if (length > 40) exec(u("update %1 set %2 = substr(%2 || replace(hex(zeroblob(%3)), '00', '华'), 1, %3) where %2 is not null and %2 <> ''")
                              .arg(table, name).arg(length));
    ++widened;
  }
  ASSERT_GT(widened, 30);
  int texts = 0, signs = 0, printed = 0, printedSigns = 0;
  const auto failures = walkMenu("whole_texts", [&](QWidget* root, QStringList& problems) {
    // A statistics window counts the office's years as the clerk asks it to.
    if (auto* statistics = dynamic_cast<TStatisticsWindow*>(root);
        statistics && statistics->DateTimePicker1 && statistics->DateTimePicker2 && statistics->SpeedButton1) {
      statistics->DateTimePicker1->SetDate(QDate(2020, 1, 1));
      statistics->DateTimePicker2->SetDate(QDate(2025, 12, 1));
      ClickAt(statistics->SpeedButton1);
      settleLists();
    }
    checkNothingCutWithoutSign(root, problems, texts, signs);
    checkPrintedWholeOrWithSign(root, problems, printed, printedSigns, [&](const QString& grid) {
      return shotPath(u("whole_texts_print_%1_%2.png").arg(QString::fromLatin1(root->metaObject()->className()), grid));
    });
  });
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of the menu show or print texts cut without a sign:"
                                << report(failures);
  // The lists of houses, bills, payments, deposits, complaints and the statistics at least; the
  // long names and remarks cut with a sign in many of them.
  EXPECT_GT(texts, 2000);
  EXPECT_GT(signs, 100);
  // Printed as well: the long names and remarks end in the sign on paper too.
  EXPECT_GT(printed, 2000);
  EXPECT_GT(printedSigns, 100);
}

// A list that paints one of its texts cut at its place's edge with no sign, as a fault of the
// grid's painting would: cut at its side (wider than its cell) or across its line (the lower
// part of a short text hidden).
class UnsignedCutGrid : public TDBGridEh {
 public:
  using TDBGridEh::TDBGridEh;
  enum Cut { Side, Across };
  int col = -1, row = -1;  // the cell painted cut; -1: none
  Cut cut = Side;

 protected:
  void DrawCell(int c, int r, const QRect& rect, TGridDrawState state) override {
    TDBGridEh::DrawCell(c, r, rect, state);
    if (c != col || r != row) return;
    QPainter* p = Painter();
    p->save();
    p->fillRect(rect, Qt::white);
    p->setClipRect(rect);
    const QFontMetrics fm(p->font());
    const QString text = cut == Side ? u("投诉单号与处理日期及处理结果") : u("合计");
    const int baseline = cut == Side ? rect.top() + fm.ascent() + 1 : rect.bottom() + fm.descent() + 3;
    p->drawText(QPoint(rect.left() + 2, baseline), text);
    p->restore();
  }
};

// The check of the lists the walks run reports a title, a footer or a cell of a list shown cut
// without a sign, at its side or across its line, and nothing where every text is whole.
TEST_F(WalkThrough, TheCheckOfTheListsFindsATitleFooterOrCellCutWithoutASign) {
  enum Area { None, Title, Footer, Cell };
  const struct Case {
    const char* name;
    Area area;
    UnsignedCutGrid::Cut cut;
    const char* reported;  // the place the problem names
  } cases[] = {
      {"nothing cut", None, UnsignedCutGrid::Side, ""},
      {"a title cut at its side", Title, UnsignedCutGrid::Side, "title"},
      {"a title cut across its line", Title, UnsignedCutGrid::Across, "title"},
      {"a footer cut at its side", Footer, UnsignedCutGrid::Side, "footer"},
      {"a footer cut across its line", Footer, UnsignedCutGrid::Across, "footer"},
      {"a cell cut at its side", Cell, UnsignedCutGrid::Side, "cell"},
      {"a cell cut across its line", Cell, UnsignedCutGrid::Across, "cell"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QDialog root;
    root.resize(420, 300);
    TADOQuery rows;
    rows.SetConnection(Dm1->ADO_system);
    rows.SQL.Add(u("select 'A01' as 代码, 12.5 as 金额 union all select 'A02', 3"));
    TDataSource source;
    source.SetDataSet(&rows);
    auto* grid = new UnsignedCutGrid(&root);
    grid->setGeometry(10, 10, 400, 280);
    grid->SetFooterRowCount(1);
    grid->SetDataSource(&source);
    TColumnEh* code = grid->Columns()->AppendColumn();
    code->SetFieldName(u("代码"));
    code->SetWidth(90);
    TColumnEh* amount = grid->Columns()->AppendColumn();
    amount->SetFieldName(u("金额"));
    amount->SetWidth(90);
    amount->Footer()->SetValueType(fvtSum);
    grid->SumList()->SetActive(true);
    rows.Open();
    root.show();
    settle(5);
    grid->col = k.area == None ? -1 : grid->ColumnToGridIndex(code->Index());
    grid->row = k.area == Title ? 0 : k.area == Footer ? grid->RowCount() - 1 : k.area == Cell ? grid->TitleRowCount() : -1;
    grid->cut = k.cut;
    QStringList problems;
    int texts = 0, signs = 0;
    checkNothingCutWithoutSign(&root, problems, texts, signs);
    EXPECT_GT(texts, 4) << "the check saw no texts of the list";
    if (k.area == None) {
      EXPECT_TRUE(problems.isEmpty()) << problems.join(u("\n")).toStdString();
      continue;
    }
    EXPECT_EQ(problems.size(), 1) << problems.join(u("\n")).toStdString();
    if (problems.isEmpty()) continue;
    EXPECT_TRUE(problems[0].contains(u(" %1 of ").arg(QString::fromLatin1(k.reported)))) << problems[0].toStdString();
  }
}

// The text boxes of every search row of the menu's windows (a box whose caption names a code or
// a name: 房屋代码：, 业主名称：, 姓名：, …) keep the width a value of their kind needs, however long
// the hint beside them: a code of twelve characters and a name of ten Chinese characters, as the
// search rows' drop-downs of their kind open. A hint given less room than its text ends in "…" with the
// whole hint as its tool tip.
TEST_F(WalkThrough, EverySearchRowOfTheMenuKeepsItsTextBoxesWideAndItsHintsWholeOrSigned) {
  fillOffice();
  int boxes = 0;
  std::set<QString> windows;
  const auto failures = walkMenu("search_rows", [&](QWidget* root, QStringList& problems) {
    for (QBoxLayout* row : root->findChildren<QBoxLayout*>()) {
      QLabel* caption = nullptr;
      for (int i = 0; i < row->count(); ++i) {
        QWidget* w = row->itemAt(i)->widget();
        if (!w || !w->isVisibleTo(root)) continue;
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (edit && caption && !edit->isReadOnly() && !qobject_cast<QComboBox*>(edit->parentWidget())) {
          const QString text = caption->text();
          const bool code = text.contains(u("代码")), name = text.contains(u("名称")) || text.contains(u("姓名"));
          if (text.endsWith(u("：")) && (code || name)) {
            const QFontMetrics fm = edit->fontMetrics();
            const int need = code ? fm.horizontalAdvance(QString(12, QLatin1Char('0')))
                                  : fm.horizontalAdvance(QString(10, QChar(0x697C)));
            ++boxes;
            windows.insert(QString::fromLatin1(root->metaObject()->className()));
            if (edit->width() < need)
              problems << QStringLiteral("%1 %2 is %3 px wide, a value of its kind needs %4 px")
                              .arg(text, nameOf(edit)).arg(edit->width()).arg(need);
          }
        }
        caption = qobject_cast<QLabel*>(w);
      }
    }
    for (QLabel* hint : root->findChildren<QLabel*>()) {
      if (!hint->isVisibleTo(root) || !hint->text().contains(u("…"))) continue;
      QString shown = hint->text();
      const QString whole = hint->toolTip();
      bool told = !whole.isEmpty();
      for (const QString& line : shown.split(QLatin1Char('\n'))) {
        QString begun = line;
        if (begun.endsWith(u("…"))) begun.chop(1);
        if (!whole.contains(begun)) told = false;
      }
      if (!told) problems << QStringLiteral("hint \"%1\" is cut without its whole text as tool tip").arg(shown);
    }
  });
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of the menu squeeze a search box or cut a hint:"
                                << report(failures);
  // 房屋收费项目管理 (N11), its list (N115), the bill window, the front desk, the customers, the
  // leases and the statistics at least.
  EXPECT_GT(boxes, 20);
  for (const char* window : {"TForm_houseitem", "TForm_frontdesk"})
    EXPECT_TRUE(windows.count(QString::fromLatin1(window))) << window << " shows no search box";
}

// The office's screen is 1,280 px wide: there every window of the menu, as wide as the screen,
// shows each line of its hints and its status line whole, never cut to "…" (the sign is for a
// window the clerk makes narrower). So does the main window's status bar.
TEST_F(WalkThrough, EveryWindowOfTheMenuShowsItsHintsWholeOnTheOfficeScreen) {
  fillOffice();
  constexpr int kScreenWidth = 1280;
  auto cutLabels = [](QWidget* root, QStringList& problems) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(root) || label->text().isEmpty()) continue;
      // A cut label shows "…" and keeps its whole text as its tool tip.
      const QString shown = plainText(label->text()), whole = plainText(label->toolTip());
      if (!shown.contains(u("…")) || whole.isEmpty() || whole.contains(shown)) continue;
      problems << QStringLiteral("\"%1\" is cut to \"%2\" in %3 px").arg(whole, shown).arg(label->width());
    }
  };
  int windows = 0;
  const auto failures = walkMenu("hints_1280", [&](QWidget* root, QStringList& problems) {
    root->resize(kScreenWidth, root->height());
    settle(10);
    ++windows;
    if (root->width() > kScreenWidth) problems << QStringLiteral("the window is %1 px wide").arg(root->width());
    cutLabels(root, problems);
  });
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of the menu cut a hint at " << kScreenWidth
                                << " px:" << report(failures);
  EXPECT_GT(windows, 40);
  form_->resize(kScreenWidth, form_->height());
  settle(10);
  QStringList problems;
  cutLabels(form_.get(), problems);
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u("\n")).toStdString();
}

// The windows of the menus the main window keeps hidden (【其它管理】, 【发文管理】, 【工作日志】) and
// of the hidden submenu 业主缴费综合报表, each opened through its menu item with the company
// server reachable: no text cut or squeezed, no control outside the window, and every text the
// clerk reads in Chinese (a word of Latin letters is the toolkit's or a field's own name). A
// screenshot of each goes into the build folder as hidden_<item>_<window>.png.
TEST_F(WalkThrough, EveryWindowOfTheHiddenMenusShowsItsTextsWholeAndInChinese) {
  fillOffice();
  ASSERT_NO_FATAL_FAILURE(useCompanyServer(QStringLiteral("walk_hidden")));
  // Cleaning, equipment and their logs with every text as long as its column keeps it.
  const QString name40(40, QChar(0x534e)), place60(60, QChar(0x534e)), code16(16, QLatin1Char('8'));
  exec(u("insert into 保洁项目 (保洁代码, 保洁名称, 责任人, 保洁位置, 本次保洁日期, 下次保洁日期, 小区代码, 小区名称, 操作员, "
         "操作日期) values ('%1', '%2', '%3', '%4', '2024-12-28 00:00:00', '2025-12-28 00:00:00', '0001', '翠湖花园', "
         "'系统管理员', '2024-12-28 23:58:58')")
           .arg(code16, name40, name40.left(20), place60));
  exec(u("insert into 保洁明细表 (保洁代码, 保洁名称, 小区代码, 小区名称, 本次保洁日期, 下次保洁日期, 保洁人员, 保洁情况, 备注, "
         "操作员, 操作日期) values ('%1', '%2', '0001', '翠湖花园', '2024-12-28 00:00:00', '2025-12-28 00:00:00', '%3', "
         "'%4', '%4', '系统管理员', '2024-12-28 23:58:58')")
           .arg(code16, name40, name40.left(20), place60));
  exec(u("insert into 设备表 (设备代码, 设备名称, 生产厂家, 责任人, 所在位置, 本次维护日期, 下次维护日期, 备注, 小区代码, 小区名称, "
         "操作员, 操作日期) values ('%1', '%2', '%2', '%3', '%4', '2024-12-28 00:00:00', '2025-12-28 00:00:00', '%4', "
         "'0001', '翠湖花园', '系统管理员', '2024-12-28 23:58:58')")
           .arg(code16, name40, name40.left(20), place60));
  exec(u("insert into 设备维护明细表 (设备代码, 设备名称, 小区代码, 小区名称, 本次维护日期, 下次维护日期, 维护人员, 维护内容, 备注, "
         "操作员, 操作日期) values ('%1', '%2', '0001', '翠湖花园', '2024-12-28 00:00:00', '2025-12-28 00:00:00', '%3', "
         "'%4', '%4', '系统管理员', '2024-12-28 23:58:58')")
           .arg(code16, name40, name40.left(20), place60));
  {
    ScriptedUi login;
    startProgram(login);
  }
  exec(u("insert into 员工工作日志 (代码, 姓名, 小区代码, 日期, 当日工作, 当日重要事项, 阅审完毕, 周数) values "
         "('%1', '%2', '%3', '%4 00:00:00', '%5', '%5', 0, 52)")
           .arg(CurrentOperatorCode, CurrentOperatorName, CurrentGardenCode,
                QDate::currentDate().addDays(-1).toString(Qt::ISODate), place60));
  // The combined reports are read for the office's year, as the clerk asks them.
  auto runYear = [](QDialog* d) {
    auto* year = d->findChild<QComboBox*>(QStringLiteral("ComboBox4"));
    auto* month = d->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    auto* run = d->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    if (!year || !run) return;
    year->setCurrentIndex(year->findText(u("2020年")) >= 0 ? year->findText(u("2020年")) : 0);
    if (month) month->setCurrentIndex(0);
    ClickAt(run);
  };
  const WalkCommand hidden[] = {
      {"N92", "TForm_clean", Opens::AnyPlace, false, {}},
      {"N93", "TForm_cleanmx", Opens::AnyPlace, false, {}},
      {"N95", "TForm_equipment", Opens::AnyPlace, false, {}},
      {"N96", "TForm_equipmentmx", Opens::AnyPlace, false, {}},
      {"N86", "TForm_companyfile", Opens::AnyPlace, false, {}},
      {"N88", "TForm_companyfile_check", Opens::AnyPlace, false, {}},
      {"N89", "TForm_worklog", Opens::AnyPlace, false, {}},
      {"N90", "TForm_worklog_check", Opens::AnyPlace, false, {}},
      {"N112", "TForm_statistics_mafan1", Opens::Maximised, false, {}, runYear},
      {"N113", "TForm_statistics_mafan2", Opens::Maximised, false, {}, runYear},
      {"N114", "TForm_statistics_mafan3", Opens::Maximised, false, {}, runYear},
  };
  // A word of three Latin letters or more in a text the clerk reads.
  const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
  auto englishTexts = [&](QWidget* root, QStringList& problems) {
    QStringList texts{root->windowTitle()};
    for (QWidget* w : root->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(root)) continue;
      if (auto* l = qobject_cast<QLabel*>(w)) texts << plainText(l->text());
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << plainText(b->text()) << b->toolTip();
      else if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
      else if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
    }
    for (auto* grid : root->findChildren<TCustomDBGridEh*>()) {
      if (!grid->isVisibleTo(root)) continue;
      TColumnsEhList& columns = grid->VisibleColumns();
      for (int i = 0; i < columns.Count(); ++i) texts << columns[i]->Title()->Caption();
    }
    for (const QString& t : texts)
      if (english.match(t).hasMatch()) problems << QStringLiteral("shows \"%1\" in English").arg(t);
  };
  std::map<QString, QStringList> failures;
  int texts = 0, signs = 0;
  for (const WalkCommand& command : hidden) {
    QAction* action = menuItem(command.item);
    if (!action) {
      failures[QString::fromLatin1(command.item)] << QStringLiteral("no menu item");
      continue;
    }
    ScriptedUi ui;
    Visit visit;
    ui.onModal([&](QDialog* d) {
      visit = inspect(d, command, shotPath(QStringLiteral("hidden_%1_%2.png").arg(QString::fromLatin1(command.item),
                                                                                 QString::fromLatin1(command.window))));
      englishTexts(d, visit.problems);
      checkNothingCutWithoutSign(d, visit.problems, texts, signs);
      d->close();
    });
    action->trigger();
    settle(10);
    if (!visit.seen) visit.problems << QStringLiteral("no window opened");
    if (!ui.messages().isEmpty())
      visit.problems << QStringLiteral("messages shown: %1").arg(ui.messageTexts().join(QStringLiteral(" | ")));
    if (!visit.problems.isEmpty()) failures[QString::fromLatin1(command.item) + QLatin1Char(' ') + action->text()] = visit.problems;
  }
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of the hidden menus fail:" << report(failures);
  // The long names, places and remarks are shown, whole or ending in the sign.
  EXPECT_GT(texts, 30);
}

// The office with rows written without an estate, as above: in every list of the menu that
// names their estate, a click on the title 小区 sorts, and its filter cell filters, by the name
// the column shows, not by the empty name stored.
TEST_F(WalkThrough, EveryListOfTheMenuSortsAndFiltersRowsWithoutAnEstateByTheNameItShows) {
  fillOffice();
  shareHouseCode();
  shareItemNames();
  writeRowsWithoutEstate();
  std::set<QString> checked;
  const auto failures = walkMenu("estates_sorted", [&](QWidget* root, QStringList& problems) {
    for (auto* grid : root->findChildren<TCustomDBGridEh*>())
      if (grid->isVisibleTo(root) && checkEstateSortAndFilter(grid, problems))
        checked.insert(QString::fromLatin1(root->metaObject()->className()) + u(".") + nameOf(grid));
  });
  EXPECT_TRUE(failures.empty()) << failures.size() << " lists of the menu sort or filter 小区 by what they store:" << report(failures);
  // The lists of bills, payments, deposits, complaints and charge items at least.
  EXPECT_GE(checked.size(), 5u) << QStringList(checked.begin(), checked.end()).join(u(", ")).toStdString();
}

// Every window of the menu closed at once, while its lists are still being read in the event
// loop (their first row read at opening, the rest in idle slices): nothing the window owned
// reaches it once it is gone, no message is shown and the main window goes on.
TEST_F(WalkThrough, EveryWindowClosedWhileItsListsAreStillRead) {
  fillOffice();
  // Lists longer than any window shows, so that each has rows left to read after it opened.
  exec(u("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 300) "
         "INSERT INTO 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用状况) "
         "SELECT '0001', '翠湖花园', 'A', '一栋', '1', 'X-' || i, '业主' || i, 50 + i, '入住' FROM k"));
  for (const char* table : {"收费汇总表", "押金明细表", "房屋租赁表"})
    for (int i = 0; i < 6; ++i) exec(u("INSERT INTO %1 SELECT * FROM %1").arg(u(table)));
  const int wasFirst = TDataSet::FirstRows;
  TDataSet::FirstRows = 1;
  struct Back {
    int was;
    ~Back() { TDataSet::FirstRows = was; }
  } back{wasFirst};
  {
    ScriptedUi login;
    startProgram(login);
  }
  std::map<QString, QStringList> failures;
  for (const WalkCommand& command : Commands()) {
    QAction* action = menuItem(command.item);
    if (!action) continue;
    ScriptedUi ui;
    bool seen = false;
    ui.onModal([&](QDialog* d) {
      seen = true;
      d->close();
    });
    action->trigger();
    settle(20);
    QStringList problems;
    if (!seen) problems << QStringLiteral("no window opened");
    if (!ui.messages().isEmpty()) problems << QStringLiteral("messages shown: %1").arg(ui.messageTexts().join(u(" | ")));
    if (QApplication::activeModalWidget()) problems << QStringLiteral("a modal window is still open");
    if (!form_->isVisible()) problems << QStringLiteral("the main window is gone");
    if (!problems.isEmpty()) failures[QString::fromLatin1(command.item) + u(" ") + QString::fromLatin1(command.window)] = problems;
  }
  EXPECT_TRUE(failures.empty()) << report(failures);
}

// The windows the walked windows open, each opened as the clerk opens it and checked as the
// walk checks the windows (controls, grids and plain lists, the estate column): the house pickers
// (选择房屋资料), the customer, building and estate pickers,
// the trees of types, the owner's detail and the 查询 dialogs.
TEST_F(WalkThrough, EverySubWindow) { walkSubWindows(); }

void WalkThrough::walkSubWindows() {
  fillOffice();
  // A house code both estates keep: the house pickers list the house of each estate.
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用状况) "
         "values ('0002', '东湖苑', 'C', '东一栋', '1', 'A-101', '周杰', 90, '入住')"));
  for (const char* table : {"客户类型", "押金类别", "房型信息"})
    exec(u("insert into %1 (代码, 名称) values ('001', '甲类')").arg(u(table)));
  if (longEstateName_) nameSecondEstateLong();
  {
    ScriptedUi login;
    startProgram(login);
  }
  auto button = [](QDialog* w, const char* name) { ClickAt(w->findChild<QAbstractButton*>(QString::fromLatin1(name))); };
  auto pick = [](QDialog* w, const char* editor) {
    auto* box = w->findChild<TCustomDBEditEh*>(QString::fromLatin1(editor));
    ASSERT_NE(box, nullptr) << editor;
    ASSERT_FALSE(box->ButtonControls().empty()) << editor;
    ClickAt(box->ButtonControls().back().control);
  };
  struct SubWindow {
    const char* item;    // the menu item of the window that opens it
    const char* window;  // its class
    std::function<void(QDialog*)> open;
    std::vector<const char*> columns;  // column titles its list names
  };
  const SubWindow subs[] = {
      {"N60", "TForm_choosehouse", [&](QDialog* w) { button(w, "bitbtn_add"); pick(w, "DBComboBoxEh4"); },
       {"楼宇名称", "房屋代码", "小区", "业主名称", "联系电话"}},
      {"N60", "TForm_choosestorey",
       [&](QDialog* w) {
         button(w, "bitbtn_add");
         button(w, "CheckBox2");
         pick(w, "DBComboBoxEh4");
       },
       {"楼宇代码", "小区", "楼宇名称"}},
      {"N60", "TForm_tousuinfo_query", [&](QDialog* w) { button(w, "SpeedButton2"); }, {}},
      {"N100", "TForm_choosehouse", [&](QDialog* w) { button(w, "bitbtn_add"); button(w, "xzhouse"); },
       {"楼宇名称", "房屋代码", "小区", "业主名称", "联系电话"}},
      {"N100", "TForm_xzyz", [&](QDialog* w) { button(w, "bitbtn_add"); button(w, "xzyz"); }, {"客户名称"}},
      {"N100", "TfrmTreeEditBase", [&](QDialog* w) { button(w, "bitbtn_add"); pick(w, "DBComboBoxEh2"); }, {}},
      {"N43", "TForm_yajin_query", [&](QDialog* w) { button(w, "bitbtn_seek"); }, {}},
      {"N43", "TForm_choosehouse", [&](QDialog* w) { button(w, "bitbtn_add"); pick(w, "DBComboBoxEh4"); },
       {"楼宇名称", "房屋代码", "小区", "业主名称", "联系电话"}},
      {"N43", "TfrmTreeEditBase", [&](QDialog* w) { button(w, "bitbtn_add"); pick(w, "DBComboBoxEh3"); }, {}},
      {"N13", "TfrmTreeEditBase", [&](QDialog* w) { button(w, "bitbtn_edit"); pick(w, "DBComboBoxEh2"); }, {}},
      {"N56", "TForm_housecharge_query", [&](QDialog* w) { button(w, "bitbtn_seek"); }, {}},
      {"N56", "TForm_housecharge_edit", [&](QDialog* w) { button(w, "bitbtn_detail"); }, {}},
      {"N53", "TForm_shoufeimingxibiao_query", [&](QDialog* w) { button(w, "SpeedButton3"); }, {}},
      {"N76", "TForm_jiaofeiguanli_duoyue_query", [&](QDialog* w) { button(w, "SpeedButton3"); }, {}},
      {"N108", "TForm_jiaofeiguanli_duoyue_query", [&](QDialog* w) { button(w, "SpeedButton3"); }, {}},
      {"N79", "TForm_choosegarden", [&](QDialog* w) { button(w, "bitbtn_add"); button(w, "SpeedButton1"); },
       {"楼盘代码", "楼盘称"}},
      {"N2", "TForm_qxb_qxsz", [&](QDialog* w) { button(w, "bitbtn_qxsz"); }, {}},
  };
  std::map<QString, QStringList> failures;
  for (const SubWindow& sub : subs) {
    const QString key = QString::fromLatin1(sub.item) + QLatin1Char(' ') + QString::fromLatin1(sub.window);
    const WalkCommand command{sub.item, sub.window, Opens::AnyPlace, false, sub.columns};
    Visit visit;
    {
      ScriptedUi ui;
      ui.onModal([&](QDialog* d) {
        settleLists();
        ui.onModal([&](QDialog* opened) {
          visit = inspect(opened, command,
                          shotPath(QStringLiteral("walk_sub_%1_%2.png").arg(QString::fromLatin1(sub.item),
                                                                          QString::fromLatin1(sub.window))));
          opened->close();
        });
        sub.open(d);
        settle(10);
        if (auto* record = qobject_cast<TRecordForm*>(d); record && record->bitbtn_cancel && record->bitbtn_cancel->isEnabled())
          ClickAt(record->bitbtn_cancel);
        d->close();
      });
      menuItem(sub.item)->trigger();
      settle(10);
      if (!ui.messages().isEmpty())
        visit.problems << QStringLiteral("messages shown: %1").arg(ui.messageTexts().join(QStringLiteral(" | ")));
    }
    if (!visit.seen) visit.problems << QStringLiteral("it was not opened");
    if (!visit.problems.isEmpty()) failures[key] = visit.problems;
  }
  EXPECT_TRUE(failures.empty()) << report(failures);
}

// The walks again on an office whose second estate's name is as long as its field takes: no
// column wider than its grid, the estate column at most as wide as leaves the list's other
// columns room (its names cut and shown whole under the mouse), beside its code.
TEST_F(WalkThrough, EveryShellWindowWithALongEstateName) {
  longEstateName_ = true;
  const auto failures = walk(true);
  EXPECT_TRUE(failures.empty()) << report(failures);
}

TEST_F(WalkThrough, EveryOtherWindowWithALongEstateName) {
  longEstateName_ = true;
  const auto failures = walk(false);
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of charging, statistics and services fail:" << report(failures);
}

TEST_F(WalkThrough, EverySubWindowWithALongEstateName) {
  longEstateName_ = true;
  walkSubWindows();
}

// The long name cut in a list is shown whole under the mouse: 业主投诉's list, the 小区 cell of
// the second estate's complaint.
TEST_F(WalkThrough, ALongEstateNameCutInAListIsShownWholeUnderTheMouse) {
  fillOffice();
  exec(u("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, "
         "投诉内容, 处理结果) values ('T0002', '2025-06-03 00:00:00', '0002', '东湖苑', 'C', '东一栋', '1', 'C-301', '陈静', "
         "'楼上漏水', '未完成')"));
  nameSecondEstateLong();
  {
    ScriptedUi login;
    startProgram(login);
  }
  ScriptedUi ui;
  inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
    TDBGridEh* grid = w->findChild<TDBGridEh*>(QStringLiteral("DBGridEh1"));
    ASSERT_NE(grid, nullptr);
    TColumnsEhList& columns = grid->VisibleColumns();
    int estate = -1;
    for (int i = 0; i < columns.Count(); ++i)
      if (columns[i]->Title()->Caption() == u("小区")) estate = i;
    ASSERT_GE(estate, 0) << "no column 小区";
    const int x = estate + grid->IndicatorOffset();
    const int shown = grid->ColWidths(x);
    EXPECT_LT(shown, QFontMetrics(grid->GridFont().Font).horizontalAdvance(u(kLongEstateName)));
    QStringList hints;
    for (int y = 0; y < 20; ++y) {
      const QRect cell = grid->CellRect(x, y);
      if (cell.isEmpty()) continue;
      const TGridHintInfo h = grid->HintInfoAt(cell.center());
      if (h.Show) hints << h.Text;
    }
    EXPECT_TRUE(hints.contains(u(kLongEstateName))) << hints.join(u(" | ")).toStdString();
  });
}

// The eight tool buttons run their menu items' commands; 退出 closes the main window.
TEST_F(WalkThrough, ToolBarButtonsOpenTheirWindows) {
  fillOffice();
  ScriptedUi ui;
  startProgram(ui);
  const std::pair<const char*, const char*> buttons[] = {{"ToolButton1", "N12"}, {"ToolButton2", "N13"},
                                                         {"ToolButton3", "N22"}, {"ToolButton4", "N76"},
                                                         {"ToolButton5", "N60"}, {"ToolButton6", "N52"},
                                                         {"ToolButton7", "N58"}};
  for (const auto& [name, item] : buttons) {
    SCOPED_TRACE(name);
    auto* button = form_->Panel2->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr);
    const WalkCommand* command = CommandOf(QString::fromLatin1(item));
    ASSERT_NE(command, nullptr);
    QString opened;
    ui.onModal([&](QDialog* d) {
      opened = QString::fromLatin1(d->metaObject()->className());
      d->close();
    });
    ClickAt(button);
    settle(10);
    EXPECT_EQ(opened, QString::fromLatin1(command->window));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  auto* exitButton = form_->Panel2->findChild<QToolButton*>(QStringLiteral("ToolButton8"));
  ASSERT_NE(exitButton, nullptr);
  ClickAt(exitButton);
  settle(10);
  EXPECT_FALSE(form_->isVisible());
}

// The log-in dialog at start-up sits in the middle of the screen, whatever the main window's
// geometry at that moment; it is shown before the main window is laid out maximised.
TEST_F(WalkThrough, LogInDialogIsCentredOnTheScreen) {
  ScriptedUi ui;
  form_ = std::make_unique<TForm_main>();
  QPoint centre, screenCentre;
  ui.onModal([&](QDialog* d) {
    settle(20);
    centre = d->frameGeometry().center();
    screenCentre = d->screen()->availableGeometry().center();
    SaveShot(d->grab(), shotPath(QStringLiteral("walk_login.png")));
    auto* enter = qobject_cast<TForm_Enter*>(d);
    ASSERT_NE(enter, nullptr);
    enter->DBLookupComboBox1->setCurrentIndex(enter->DBLookupComboBox1->findText(u("系统管理员")));
    enter->BitBtn_OKClick();
  });
  form_->resize(400, 300);
  form_->move(0, 0);
  form_->show();
  WaitForStartup(form_.get());
  EXPECT_LE(qAbs(centre.x() - screenCentre.x()), 2) << centre.x() << " vs " << screenCentre.x();
  EXPECT_LE(qAbs(centre.y() - screenCentre.y()), 2) << centre.y() << " vs " << screenCentre.y();
}

namespace {

// A record being added or edited in `record`: its add-or-edit state, or its main row in editing.
bool recordPending(TRecordForm* record) {
  return record->IsEditing() || (record->MainDataSet() && IsEditingRow(record->MainDataSet()));
}

// Escape as the keyboard delivers it: to the control holding the focus in `d` (the window when
// none does); what the control leaves goes on to the window.
void pressEscape(QDialog* d) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != d) focus = d;
  PressKey(focus, Qt::Key_Escape);
  settle(10);
}

// Each writable editor of `d` with a drop-down (a list, the calendar, the calculator): opened
// with its key (Alt+Down), Escape closes the drop-down only, and a second Escape in the editor
// leaves the window and its record as they were. Returns what went wrong, by editor; `opened`
// gains "window.editor" for each drop-down opened.
QStringList escapeEachDropDown(QDialog* d, const std::function<bool()>& pending, QStringList& opened) {
  QStringList problems;
  for (TCustomDBEditEh* editor : d->findChildren<TCustomDBEditEh*>()) {
    if (!d->isVisible()) break;
    if (!editor->isVisibleTo(d) || !editor->isEnabled() || editor->ReadOnly() || !editor->EditButton() ||
        !editor->EditButton()->Visible() || editor->InplaceEditHolder())
      continue;
    editor->setFocus();
    settle(5);
    PressKey(editor, Qt::Key_Down, Qt::AltModifier);
    settle(5);
    if (!editor->DropDownOpen()) continue;  // nothing to drop down here
    const QString name = nameOf(editor);
    opened << QString::fromLatin1(d->metaObject()->className()) + QLatin1Char('.') + name;
    PressKey(editor, Qt::Key_Escape);
    settle(5);
    if (!d->isVisible()) {
      problems << name + QStringLiteral(": Escape in the open drop-down closed the window");
      break;
    }
    if (editor->DropDownOpen()) problems << name + QStringLiteral(": Escape left the drop-down open");
    if (!pending()) problems << name + QStringLiteral(": Escape in the drop-down dropped the record");
    pressEscape(d);
    if (!d->isVisible()) {
      problems << name + QStringLiteral(": the Escape after the drop-down closed the window");
      break;
    }
    if (!pending()) problems << name + QStringLiteral(": the Escape after the drop-down dropped the record");
  }
  return problems;
}

// Each list of `d` the clerk can click while a record is pending: Escape pressed there (as one
// presses it to leave a list) keeps the window and its record. What is open in the list takes
// the Escape first and alone: a search started in the list (Ctrl+F, where the list searches as
// one types) ends, and a cell editor opened with F2 closes, the window and its record staying.
// Returns what went wrong, by list.
QStringList escapeInEachList(QDialog* d, const std::function<bool()>& pending) {
  QStringList problems;
  for (auto* grid : d->findChildren<TCustomDBGridEh*>()) {
    if (!d->isVisible()) break;
    if (!grid->isVisibleTo(d) || !grid->isEnabled() || !grid->DataSource() || !grid->DataSource()->DataSet()) continue;
    grid->setFocus();
    settle(5);
    PressKey(grid, Qt::Key_Escape);
    settle(5);
    if (!d->isVisible()) {
      problems << nameOf(grid) + QStringLiteral(": Escape in the list closed the window");
      break;
    }
    if (!pending()) problems << nameOf(grid) + QStringLiteral(": Escape in the list dropped the record");
    // The search typed into the list.
    const TDBGridEhOptions options = grid->OptionsEh();
    grid->SetOptionsEh(options | dghIncSearch);
    grid->setFocus();
    PressKey(grid, Qt::Key_F, Qt::ControlModifier);
    settle(5);
    if (grid->IncSearchActive()) {
      PressKey(grid, Qt::Key_Escape);
      settle(5);
      if (!d->isVisible()) {
        problems << nameOf(grid) + QStringLiteral(": Escape in the list's search closed the window");
        break;
      }
      if (grid->IncSearchActive()) problems << nameOf(grid) + QStringLiteral(": Escape left the list's search going");
      if (!pending()) problems << nameOf(grid) + QStringLiteral(": Escape in the list's search dropped the record");
    } else {
      problems << nameOf(grid) + QStringLiteral(": Ctrl+F started no search in the list");
    }
    grid->SetOptionsEh(options);
    // The cell editor of a list that takes typing.
    grid->setFocus();
    PressKey(grid, Qt::Key_F2);
    settle(5);
    if (grid->EditorMode()) {
      QWidget* editor = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
      PressKey(editor, Qt::Key_Escape);
      settle(5);
      if (!d->isVisible()) {
        problems << nameOf(grid) + QStringLiteral(": Escape in the list's cell editor closed the window");
        break;
      }
      if (grid->EditorMode()) problems << nameOf(grid) + QStringLiteral(": Escape left the list's cell editor open");
      if (!pending()) problems << nameOf(grid) + QStringLiteral(": Escape in the list's cell editor dropped the record");
    }
  }
  return problems;
}

// The lists of a record window take no typing: a record is added and edited in the window's
// panel, so a list holds no cell editor an Escape might close or a record it might drop. F2 and
// a typed character in each list open no cell editor and start no edit. Returns what went wrong.
QStringList listsTakeNoTyping(QDialog* d, TRecordForm* record) {
  QStringList problems;
  for (auto* grid : d->findChildren<TCustomDBGridEh*>()) {
    if (!grid->isVisibleTo(d) || !grid->isEnabled()) continue;
    grid->setFocus();
    PressKey(grid, Qt::Key_F2);
    TypeText(grid, QStringLiteral("1"));
    settle(5);
    if (grid->EditorMode() || (grid->InplaceEditor() && grid->InplaceEditor()->isVisible()))
      problems << nameOf(grid) + QStringLiteral(": the list opened a cell editor");
    if (recordPending(record)) problems << nameOf(grid) + QStringLiteral(": typing in the list started an edit");
  }
  return problems;
}

}  // namespace

// Escape never drops a record being added. Every window the menu opens that adds records with
// 增加: the new row survives an Escape pressed where the focus is (the window stays, the row still
// being added), and an Escape in each drop-down (list, calendar, calculator) closes that drop-down
// only; its lists take no typing (no cell editor), and an Escape in a list the clerk can click
// meanwhile keeps the record; after 取消 Escape closes the window as before. Where the window has a memo, the text typed into it survives too.
TEST_F(WalkThrough, EscapeKeepsARecordBeingAdded) {
  fillOffice();
  {
    ScriptedUi login;
    startProgram(login);
  }
  std::map<QString, QStringList> failures;
  QStringList tried, opened;
  for (const WalkCommand& command : Commands()) {
    QAction* action = menuItem(command.item);
    if (!action) continue;
    ScriptedUi ui;
    const QString key = QString::fromLatin1(command.item) + QLatin1Char(' ') + QString::fromLatin1(command.window);
    ui.onModal([&](QDialog* d) {
      settleLists();
      auto* record = qobject_cast<TRecordForm*>(d);
      auto* add = d->findChild<QToolButton*>(QStringLiteral("bitbtn_add"));
      if (!record || !add || !add->isVisibleTo(d) || !add->isEnabled()) {
        d->close();
        return;
      }
      failures[key] << listsTakeNoTyping(d, record);
      if (recordPending(record) && record->bitbtn_cancel) ClickAt(record->bitbtn_cancel);
      // 增加 of 业主单月缴费管理 opens the payment of the house's bills, a dialog of its own.
      if (command.item == std::string("N38")) ui.onModal([](QDialog* payment) { payment->close(); });
      ClickAt(add);
      settle(10);
      if (!recordPending(record)) {  // 增加 needs something this office lacks here
        d->close();
        return;
      }
      tried << key;
      auto* memo = d->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1"));
      const bool typed = memo && memo->isEnabled() && !memo->isReadOnly();
      if (typed) {
        memo->setFocus();
        TypeText(memo, u("楼上漏水"));
      }
      pressEscape(d);
      if (!d->isVisible()) {
        failures[key] << QStringLiteral("Escape closed the window while a record was being added");
        return;
      }
      if (!recordPending(record)) failures[key] << QStringLiteral("Escape dropped the record being added");
      if (typed && !memo->toPlainText().contains(u("楼上漏水"))) failures[key] << QStringLiteral("Escape dropped the typed text");
      failures[key] << escapeEachDropDown(d, [record] { return recordPending(record); }, opened);
      if (!d->isVisible()) return;
      failures[key] << escapeInEachList(d, [record] { return recordPending(record); });
      if (!d->isVisible()) return;
      if (record->bitbtn_cancel) ClickAt(record->bitbtn_cancel);
      settle(10);
      pressEscape(d);
      if (d->isVisible()) {
        failures[key] << QStringLiteral("Escape did not close the window after 取消");
        d->close();
      }
    });
    action->trigger();
    settle(10);
    if (failures.count(key) && failures[key].isEmpty()) failures.erase(key);
  }
  // The record windows of the office are all reached (their 增加 works on this office).
  for (const char* window : {"N60 TForm_tousuinfo", "N43 TForm_yajin", "N99 TForm_guestinfo", "N100 TForm_houselease",
                             "N54 TForm_storeyinfo"})
    EXPECT_TRUE(tried.contains(QString::fromUtf8(window))) << window << " was not tried: " << tried.join(u(", ")).toStdString();
  // Lists, calendars and calculators were dropped down among them.
  for (const char* editor : {"TForm_tousuinfo.DBDateTimeEditEh1", "TForm_tousuinfo.DBComboBoxEh1", "TForm_yajin.DBComboBoxEh1",
                             "TForm_houselease.DBDateTimeEditEh1"})
    EXPECT_TRUE(opened.contains(QString::fromUtf8(editor))) << editor << " was not dropped down: " << opened.join(u(", ")).toStdString();
  EXPECT_TRUE(failures.empty()) << report(failures);
}

// A record typed into one of the edit dialogs outside the record windows: the row of any of its
// data-aware editors is being added or edited.
bool dialogPending(QDialog* d) {
  auto editing = [](TDataSource* source) { return source && source->DataSet() && IsEditingRow(source->DataSet()); };
  for (TCustomDBEditEh* editor : d->findChildren<TCustomDBEditEh*>())
    if (editing(editor->DataSource())) return true;
  for (TDBCheckBoxEh* box : d->findChildren<TDBCheckBoxEh*>())
    if (editing(box->DataSource())) return true;
  return false;
}

// The first control of `d` the clerk can change a record with as the dialog stands: a writable
// data-aware editor over an open dataset, else such a check box; null when there is none.
QWidget* firstWritableControl(QDialog* d) {
  auto open = [](TDataSource* source) { return source && source->DataSet() && source->DataSet()->Active() && !source->DataSet()->IsEmpty(); };
  for (TCustomDBEditEh* editor : d->findChildren<TCustomDBEditEh*>())
    if (editor->isVisibleTo(d) && editor->isEnabled() && !editor->ReadOnly() && open(editor->DataSource())) return editor;
  for (TDBCheckBoxEh* box : d->findChildren<TDBCheckBoxEh*>())
    if (box->isVisibleTo(d) && box->isEnabled() && !box->ReadOnly() && open(box->DataSource())) return box;
  return nullptr;
}

// The edit dialogs outside the record windows, each opened as the clerk opens it: company
// information, the payment dialog, the bill-row editor, an operator's rights, the journal's
// voucher edit, and every window of the menu whose editors take typing as it opens. A value
// typed into the first writable editor (or a box ticked) and left with Tab survives an Escape,
// there and in each of the dialog's lists; an Escape in each drop-down closes that drop-down only.
TEST_F(WalkThrough, EscapeKeepsWhatIsTypedInEveryEditDialog) {
  fillOffice();
  {
    ScriptedUi login;
    startProgram(login);
  }
  auto button = [](QDialog* w, const char* name) { ClickAt(w->findChild<QAbstractButton*>(QString::fromLatin1(name))); };
  auto findHouse = [&](QDialog* w) {
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    code->setText(QStringLiteral("A-101"));
    button(w, "bitbtn_seek");
    settleLists();
  };
  // The bill list's first unpaid row.
  auto unpaidBill = [](QDialog* w) {
    auto* grid = w->findChild<TDBGridEh*>(QStringLiteral("DBGridEh2"));
    TDataSet* bills = grid->DataSource()->DataSet();
    for (bills->First(); !bills->Eof(); bills->Next())
      if (bills->FieldByName(u("缴费状态"))->AsString() == u("未缴费")) break;
    return grid;
  };
  auto doubleClickRow = [](TDBGridEh* grid) {
    const QPoint at = grid->CellRect(grid->IndicatorOffset(), grid->Row()).center();
    QMouseEvent press(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
  };
  struct EditDialog {
    const char* item;    // the menu item of the window
    const char* dialog;  // the class of the edit dialog
    std::function<void(QDialog*)> open;  // opens it from the window (null: the window is the dialog)
  };
  std::vector<EditDialog> dialogs = {
      {"N18", "TForm_gsxx_edit", {}},
      {"N22", "TForm_jiaofeidan_jiaofei",
       [&](QDialog* w) {
         findHouse(w);
         unpaidBill(w)->MarkedRows()->SetCurrentRowMarked(true);
         button(w, "bitbtn_jiaofei");
       }},
      {"N22", "TForm_jiaofeidan_duoyue_edit",
       [&](QDialog* w) {
         findHouse(w);
         doubleClickRow(unpaidBill(w));
       }},
      {"N2", "TForm_qxb_qxsz", [&](QDialog* w) { button(w, "bitbtn_qxsz"); }},
      {"N53", "TForm_shoufeimingxibiao_edit",
       [&](QDialog* w) {
         w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("A-101"));
         button(w, "SpeedButton2");
         settleLists();
         doubleClickRow(w->findChild<TDBGridEh*>(QStringLiteral("DBGridEh1")));
       }},
  };
  // And every window of the menu whose editors take typing as it opens, without 增加 or 编辑.
  for (const WalkCommand& command : Commands()) {
    bool typable = false;
    {
      ScriptedUi ui;
      ui.onModal([&](QDialog* d) {
        settleLists();
        typable = firstWritableControl(d) != nullptr;
        d->close();
      });
      menuItem(command.item)->trigger();
      settle(10);
    }
    if (typable && QLatin1String(command.item) != QLatin1String("N18")) dialogs.push_back({command.item, command.window, {}});
  }
  std::map<QString, QStringList> failures;
  QStringList opened;
  for (const EditDialog& e : dialogs) {
    const QString key = QString::fromLatin1(e.item) + QLatin1Char(' ') + QString::fromLatin1(e.dialog);
    QStringList& problems = failures[key];
    bool seen = false;
    auto work = [&](QDialog* d) {
      seen = true;
      // An edit dialog opens with the keys in a writable field (the first, or the one its row
      // asks for: a meter bill's 本月表数), never on a button or a tab.
      if (e.open || QLatin1String(e.item) == QLatin1String("N18")) {
        d->activateWindow();
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        const bool writable = focus && focus->window() == d &&
                              ((qobject_cast<TCustomDBEditEh*>(focus) && !static_cast<TCustomDBEditEh*>(focus)->ReadOnly()) ||
                               (qobject_cast<TDBCheckBoxEh*>(focus) && !static_cast<TDBCheckBoxEh*>(focus)->ReadOnly()));
        if (!writable) problems << QStringLiteral("opens with the keys in %1, not in a writable field").arg(focus ? nameOf(focus) : QStringLiteral("nothing"));
      }
      settle(20);
      if (QString::fromLatin1(d->metaObject()->className()) != QLatin1String(e.dialog))
        problems << QStringLiteral("opened %1").arg(QString::fromLatin1(d->metaObject()->className()));
      QWidget* typed = firstWritableControl(d);
      if (!typed) {
        problems << QStringLiteral("no writable editor");
      } else {
        typed->setFocus();
        if (auto* editor = qobject_cast<TCustomDBEditEh*>(typed)) {
          editor->selectAll();
          TypeText(editor, QStringLiteral("7"));
        } else {
          ClickAt(typed);  // a check box ticked or cleared
        }
        PressKey(typed, Qt::Key_Tab);
        settle(5);
        if (!dialogPending(d)) problems << nameOf(typed) + QStringLiteral(": typing started no edit");
        pressEscape(d);
        if (!d->isVisible()) {
          problems << QStringLiteral("Escape closed the dialog with a value typed");
          return;
        }
        if (!dialogPending(d)) problems << QStringLiteral("Escape dropped the value typed");
        problems << escapeEachDropDown(d, [d] { return dialogPending(d); }, opened);
        if (d->isVisible()) problems << escapeInEachList(d, [d] { return dialogPending(d); });
      }
      if (d->isVisible()) d->close();
    };
    ScriptedUi ui;
    if (!e.open) {
      ui.onModal(work);
    } else {
      ui.onModal([&](QDialog* w) {
        settleLists();
        ui.onModal(work);
        e.open(w);
        settle(10);
        w->close();
      });
    }
    menuItem(e.item)->trigger();
    settle(10);
    if (!seen) problems << QStringLiteral("the dialog was not opened");
    if (problems.isEmpty()) failures.erase(key);
  }
  EXPECT_TRUE(failures.empty()) << report(failures);
  EXPECT_FALSE(opened.isEmpty()) << "no drop-down was tried";
  // The settings of the reminders and the standards take typing as they open.
  QStringList tried;
  for (const EditDialog& e : dialogs) tried << QString::fromLatin1(e.item);
  for (const char* item : {"N51", "N11"}) EXPECT_TRUE(tried.contains(QString::fromLatin1(item))) << item;
}

// The editors of the work log, of the company documents (on the company's server) and their
// picker 选择人员, each opened through its menu command as the clerk opens it and checked as the
// walk checks windows (controls, lists, the screenshot); in each editor a text typed into a new or
// edited entry survives an Escape, there, in each drop-down and in each list, and the window
// stays.
TEST_F(WalkThrough, EveryWorkLogAndDocumentEditor) {
  fillOffice();
  ASSERT_NO_FATAL_FAILURE(useCompanyServer(QStringLiteral("walk_documents")));
  exec(u("insert into 部门表 (部门名称) values ('办公室')"));
  {
    ScriptedUi login;
    startProgram(login);
  }
  // The reviewer's list holds yesterday's entry of the estate logged in.
  exec(u("insert into 员工工作日志 (代码, 姓名, 小区代码, 日期, 当日工作, 阅审完毕) values ('002', '乙', '%1', '%2 00:00:00', '巡查', 0)")
           .arg(CurrentGardenCode, QDate::currentDate().addDays(-1).toString(Qt::ISODate)));
  auto button = [](QDialog* w, const char* name) {
    auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!b) ADD_FAILURE() << "no button " << name << " in " << w->metaObject()->className();
    else ClickAt(b);
  };
  auto day = [](QDialog* w, const char* editor, int daysBack) {
    auto* box = w->findChild<TDBDateTimeEditEh*>(QString::fromLatin1(editor));
    ASSERT_NE(box, nullptr) << editor;
    box->SetValue(Variant::dateTime(EncodeDate(QDate::currentDate().addDays(-daysBack).year(),
                                               QDate::currentDate().addDays(-daysBack).month(),
                                               QDate::currentDate().addDays(-daysBack).day())));
  };
  // Types `text` into `control` (a memo, or an editor left with Tab) as the clerk does.
  auto typeInto = [](QWidget* control, const QString& text) {
    control->setFocus();
    auto* editor = qobject_cast<TCustomDBEditEh*>(control);
    if (editor) editor->selectAll();
    TypeText(control, text);
    if (editor) PressKey(editor, Qt::Key_Tab);
    settle(5);
  };
  auto textOf = [](QWidget* control) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
    if (auto* editor = qobject_cast<TCustomDBEditEh*>(control)) return editor->Text();
    return QString();
  };
  struct Editor {
    const char* item;    // the menu item of the window that opens it
    const char* window;  // the editor's class
    std::function<void(QDialog*)> open;     // opens it from the menu's window
    std::function<QWidget*(QDialog*)> start;  // starts an entry in it and names the control to type into; null: a picker
    std::function<bool(QDialog*)> pending;  // an entry is being added or edited
  };
  auto worklogPending = [](QDialog* e) {
    auto* q = e->parentWidget() ? e->parentWidget()->findChild<TADOQuery*>(QStringLiteral("q_worklog")) : nullptr;
    return q && IsEditingRow(q);
  };
  const Editor editors[] = {
      {"N89", "TForm_worklog_edit",
       [&](QDialog* w) {
         day(w, "DBDateTimeEditEh1", 0);
         button(w, "BitBtn1");
         settleLists();
         button(w, "BitBtn_e");
       },
       [&](QDialog* e) -> QWidget* {
         button(e, "b_append");
         return e->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1"));
       },
       worklogPending},
      {"N90", "TForm_worklog_check_edit",
       [&](QDialog* w) {
         day(w, "DBDateTimeEditEh1", 7);
         day(w, "DBDateTimeEditEh2", 0);
         button(w, "BitBtn1");
         settleLists();
         button(w, "BitBtn_e");
       },
       [&](QDialog* e) -> QWidget* { return e->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo5")); }, worklogPending},
      {"N86", "TForm_companyfile_edit", [&](QDialog* w) { button(w, "bitbtn_edit"); },
       [&](QDialog* e) -> QWidget* { return e->findChild<TCustomDBEditEh*>(QStringLiteral("DBEdit1")); },
       [](QDialog* e) { return dialogPending(e); }},
      {"N86", "TForm_chooseperson", [&](QDialog* w) { button(w, "bitbtn_addgarden"); }, {}, {}},
      {"N88", "TForm_companyfile_check_edit", [&](QDialog* w) { button(w, "bitbtn_edit"); },
       [&](QDialog* e) -> QWidget* { return firstWritableControl(e); }, [](QDialog* e) { return dialogPending(e); }},
  };
  std::map<QString, QStringList> failures;
  QStringList opened;
  for (const Editor& editor : editors) {
    const QString key = QString::fromLatin1(editor.item) + QLatin1Char(' ') + QString::fromLatin1(editor.window);
    const WalkCommand command{editor.item, editor.window, Opens::AnyPlace, false, {}};
    Visit visit;
    {
      ScriptedUi ui;
      ui.onModal([&](QDialog* w) {
        settleLists();
        ui.onModal([&](QDialog* e) {
          visit = inspect(e, command,
                          shotPath(QStringLiteral("walk_edit_%1_%2.png").arg(QString::fromLatin1(editor.item),
                                                                           QString::fromLatin1(editor.window))));
          if (editor.start) {
            QWidget* control = editor.start(e);
            settle(10);
            if (!control) {
              visit.problems << QStringLiteral("nothing to type into");
            } else {
              typeInto(control, u("今日巡查"));
              if (!editor.pending(e)) visit.problems << nameOf(control) + QStringLiteral(": typing started no entry");
              pressEscape(e);
              if (!e->isVisible()) {
                visit.problems << QStringLiteral("Escape closed the editor with a text typed");
                return;
              }
              if (!editor.pending(e)) visit.problems << QStringLiteral("Escape dropped the entry being typed");
              if (!textOf(control).contains(u("今日巡查"))) visit.problems << QStringLiteral("Escape dropped the typed text");
              visit.problems << escapeEachDropDown(e, [&] { return editor.pending(e); }, opened);
              if (e->isVisible()) visit.problems << escapeInEachList(e, [&] { return editor.pending(e); });
              if (auto* cancel = e->findChild<QPushButton*>(QStringLiteral("b_cancel")); cancel && cancel->isEnabled()) ClickAt(cancel);
            }
          }
          if (e->isVisible()) e->close();
        });
        editor.open(w);
        settle(10);
        if (w->isVisible()) w->close();
      });
      menuItem(editor.item)->trigger();
      settle(10);
      if (!ui.messages().isEmpty())
        visit.problems << QStringLiteral("messages shown: %1").arg(ui.messageTexts().join(QStringLiteral(" | ")));
    }
    if (!visit.seen) visit.problems << QStringLiteral("it was not opened");
    if (!visit.problems.isEmpty()) failures[key] = visit.problems;
  }
  EXPECT_TRUE(failures.empty()) << report(failures);
}

// The clerk's two cases, through the menu with the mouse and the keys. 业主投诉 → 增加, the owner
// picked in 选择房屋资料, the complaint typed, Escape (as one closes a drop-down): the window stays
// with the complaint, and 存盘 stores it. 业主押金管理 → 增加, the house chosen from its list, the
// amount typed, Escape: the window stays with the movement as typed. (An Escape in an editor
// whose text is still being typed returns that editor to its field's value, as every
// data-aware editor does; the window and the rest of the record stay.)
TEST_F(WalkThrough, EscapeKeepsTheTypedComplaintAndDeposit) {
  fillOffice();
  {
    ScriptedUi login;
    startProgram(login);
  }
  ScriptedUi ui;
  inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
    ClickAt(w->bitbtn_add);
    settle(10);
    ASSERT_TRUE(recordPending(w));
    // The owner: the picker through the button of 房屋代码, the house searched by its code.
    bool picked = false;
    ui.onModal([&](QDialog* d) {
      auto* picker = qobject_cast<TForm_choosehouse*>(d);
      if (!picker) {
        ADD_FAILURE() << "the button opened " << d->metaObject()->className();
        d->close();
        return;
      }
      SearchInPicker(picker, u("C-301"));
      ClickAt(picker->bitbtn_select);
      picked = true;
    });
    const auto& buttons = w->DBComboBoxEh4->ButtonControls();
    ASSERT_GE(buttons.size(), 2u);
    ClickAt(buttons.back().control);
    settle(10);
    ASSERT_TRUE(picked);
    EXPECT_EQ(w->q_tousuinfo->FieldByName(u("业主名称"))->AsString(), u("陈静"));
    w->DBComboBoxEh1->setFocus();
    TypeText(w->DBComboBoxEh1, u("电话"));
    w->DBMemo1->setFocus();
    TypeText(w->DBMemo1, u("楼上漏水"));
    PressKey(w->DBMemo1, Qt::Key_Escape);
    settle(10);
    ASSERT_TRUE(w->isVisible()) << "Escape closed 业主投诉管理 with the complaint being typed";
    EXPECT_TRUE(recordPending(w));
    EXPECT_EQ(w->DBMemo1->toPlainText(), u("楼上漏水"));
    ClickAt(w->bitbtn_save);
    settle(10);
    EXPECT_EQ(ui.lastMessage().text, u("保存完毕！!"));
  });
  {
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    q.SQL.Add(u("select 房屋代码, 业主名称, 小区代码 from 业主投诉表 where 投诉内容='楼上漏水'"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    if (!q.IsEmpty()) EXPECT_EQ(q.FieldByName(u("房屋代码"))->AsString(), u("C-301"));
    if (!q.IsEmpty()) EXPECT_EQ(q.FieldByName(u("业主名称"))->AsString(), u("陈静"));
    if (!q.IsEmpty()) EXPECT_EQ(q.FieldByName(u("小区代码"))->AsString(), u("0002"));
  }

  inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
    ClickAt(w->bitbtn_add);
    settle(10);
    ASSERT_TRUE(recordPending(w));
    // The house: the picker through the button of 房屋代码, the house searched by its code.
    bool picked = false;
    ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) {
      SearchInPicker(picker, u("B-201"));
      ClickAt(picker->bitbtn_select);
      picked = true;
    });
    ClickAt(PickButtonOf(w->DBComboBoxEh4));
    settle(5);
    ASSERT_TRUE(picked);
    // The amount, and Enter on to 缴费方式; there the clerk presses Escape.
    w->DBEdit4->setFocus();
    TypeText(w->DBEdit4, u("300"));
    PressKey(w->DBEdit4, Qt::Key_Return);
    settle(5);
    pressEscape(w);
    ASSERT_TRUE(w->isVisible()) << "Escape closed 业主押金管理 with the movement being typed";
    EXPECT_TRUE(recordPending(w));
    EXPECT_EQ(w->DBComboBoxEh4->Text(), u("B-201"));
    EXPECT_EQ(w->DBEdit4->Text().remove(QLatin1Char(',')).toDouble(), 300.0) << w->DBEdit4->Text().toStdString();
    ClickAt(w->bitbtn_cancel);
  });
}

// ---------------------------------------------------------------------------------------
// Where the clerk's keys go when a window opens: every window of the menu, opened through the
// main window's command, takes them in the box named below (a search or condition panel's first
// box, a statistics window's first period box, a dialog's first field) or, for a record window,
// in its list; never on a button that a key would press. A character typed at once lands there.
namespace {

// The control each menu window opens on, by menu item.
const std::map<std::string, std::string>& OpensOn() {
  static const std::map<std::string, std::string> table = {
      {"N2", "DBGridEh1"},  // TForm_qxb
      {"N3", "MaskEdit3"},  // TForm_password
      {"N10", "DateTimePicker1"},  // TForm_arrange
      {"N44", "CheckBox1"},  // TForm_initialize
      {"N18", "DBEdit7"},  // TForm_gsxx_edit
      {"N16", "Edit1"},  // TForm_backup
      {"N7", "Edit1"},  // TForm_restore
      {"N77", "DBGridEh1"},  // TForm_gardeninfo
      {"N54", "DBGridEh2"},  // TForm_storeyinfo
      {"N13", "DBGridEh2"},  // TForm_houseinfo_input
      {"N12", "DBGridEh1"},  // TForm_iteminfo
      {"N56", "DBGridEh1"},  // TForm_housecharge
      {"N11", "ComboBox1"},  // TForm_houseitem
      {"N115", "Edit_price"},  // TForm_houseitem_list
      {"N99", "Edit1"},  // TForm_guestinfo
      {"N100", "Edit1"},  // TForm_houselease
      {"N15", "DBGridEh1"},  // TForm_house_zhuangtai
      {"N52", "DBGridEh1"},  // TForm_txgn
      {"N51", "DBNumberEditEh1"},  // TForm_txcsb
      {"N79", "DBGridEh1"},  // TForm_housecompany
      {"N22", "Edit1"},  // TForm_jiaofeidan_duoyue
      {"N76", "Edit1"},  // TForm_jiaofeiguanli_duoyue
      {"N108", "DBComboBoxEh1"},  // TForm_jiaofeiguanli_fast
      {"N58", "Edit1"},  // TForm_frontdesk
      {"N53", "DBComboBoxEh3"},  // TForm_shoufeimingxibiao
      {"N33", "Edit1"},  // TForm_shishou_item
      {"N19", "DateTimePicker1"},  // TForm_jiaofeimingxi
      {"N23", "DateTimePicker1"},  // TForm_statistics_quankuang
      {"N34", "DateTimePicker1"},  // TForm_statistics_yijiao
      {"N35", "DateTimePicker1"},  // TForm_statistics_weijiao
      {"N40", "DateTimePicker1"},  // TForm_statistics_arrear
      {"N49", "DateTimePicker1"},  // TForm_statistics_money
      {"N39", "DateTimePicker1"},  // TForm_statistics_item
      {"N97", "DateTimePicker1"},  // TForm_statistics_storey
      {"N98", "ComboBox1"},  // TForm_statistics_month_storey
      {"N101", "DateTimePicker1"},  // TForm_z_dianfei
      {"N102", "DateTimePicker1"},  // TForm_z_shuifei
      {"N24", "Edit1"},  // TForm_jiaofeidan
      {"N38", "Edit1"},  // TForm_jiaofeiguanli
      {"N104", "DateTimePicker1"},  // TForm_tj_tuipudan
      {"N112", "ComboBox4"},  // TForm_statistics_mafan1
      {"N113", "ComboBox4"},  // TForm_statistics_mafan2
      {"N114", "ComboBox4"},  // TForm_statistics_mafan3
      {"N82", "DBGridEh2"},  // TForm_storeywatermeter
      {"N81", "DBGridEh2"},  // TForm_storeyammeter
      {"N43", "DBGridEh1"},  // TForm_yajin
      {"N45", "DateTimePicker1"},  // TForm_yajin_mingxi
      {"N46", "DateTimePicker1"},  // TForm_yajin_sum
      {"N105", "DateTimePicker1"},  // TForm_yajin_storey
      {"N60", "DBGridEh1"},  // TForm_tousuinfo
      {"N62", "DateTimePicker1"},  // TForm_z_tousuinfo_house
      {"N63", "ComboBox1"},  // TForm_z_tousuinfo_yue
      {"N64", "ComboBox1"},  // TForm_z_tousuinfo_yuehouse
      {"N32", "Button1"},  // Tform_About
  };
  return table;
}

QString widgetText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable() ? c->currentText() : QString();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
  return QString();
}

}  // namespace

TEST_F(WalkThrough, EveryWindowOpensWithTheKeysInItsFirstBox) {
  fillOffice();
  ScriptedUi login;
  startProgram(login);
  QStringList failures;
  int checked = 0;
  for (const WalkCommand& command : Commands()) {
    const std::string item = command.item;
    ScriptedUi ui;
    QString where, problem;
    ui.onModal([&](QDialog* d) {
      d->activateWindow();  // as the window system does with a window it shows
      QApplication::processEvents();
      QWidget* focus = QApplication::focusWidget();
      if (!focus || focus->window() != d) {
        problem = QStringLiteral("no control of the window has the keys");
      } else {
        where = focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
        const auto named = OpensOn().find(item);
        const bool namedHere = named != OpensOn().end() && where == QString::fromStdString(named->second);
        // A window with neither box nor list (the about window) opens on the button its table row names.
        if (qobject_cast<QAbstractButton*>(focus) && !namedHere) problem = QStringLiteral("opens on the button %1 \"%2\"").arg(where, static_cast<QAbstractButton*>(focus)->text());
        const auto expected = OpensOn().find(item);
        if (problem.isEmpty() && (expected == OpensOn().end() || where != QString::fromStdString(expected->second)))
          problem = QStringLiteral("opens on %1, not on %2").arg(where, expected == OpensOn().end() ? QStringLiteral("(none named)") : QString::fromStdString(expected->second));
        // A character typed at once lands in a box that shows text.
        // (The backup and restore windows open on their file box, which only the file dialog fills.)
        const bool showsText = (qobject_cast<QLineEdit*>(focus) && !static_cast<QLineEdit*>(focus)->isReadOnly()) ||
                               qobject_cast<QPlainTextEdit*>(focus) ||
                               (qobject_cast<QComboBox*>(focus) && static_cast<QComboBox*>(focus)->isEditable());
        if (problem.isEmpty() && showsText) {
          QWidget* receiver = qobject_cast<QComboBox*>(focus) ? static_cast<QComboBox*>(focus)->lineEdit() : focus;
          TypeText(receiver, QStringLiteral("7"));
          if (!widgetText(focus).contains(QLatin1Char('7'))) problem = QStringLiteral("a 7 typed at once does not show in %1").arg(where);
        }
      }
      ++checked;
      d->close();
    });
    menuItem(command.item)->trigger();
    settle(10);
    if (!problem.isEmpty()) failures << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(command.item), QString::fromLatin1(command.window), problem);
  }
  EXPECT_EQ(checked, int(Commands().size()));
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << Commands().size() << " windows:\n" << failures.join(u("\n")).toStdString();
}

// ---------------------------------------------------------------------------------------
// What Enter does in each box of every window of the menu and of the search dialogs these
// windows open. A box's own handler may take Enter (its chain moves on, a search or 统计 runs,
// a save the window gives it); where it does not, Enter is left unused: it never presses a
// button by being the window's default one, never prints, deletes, pays or closes the window,
// and never opens another window or asks a question.
namespace {

// Answers what a window shows while Enter is tried in it: a box of one button is recorded and
// answered OK, a question is recorded and answered No (or Cancel), a file, print or other
// window is recorded and closed. The search dialog a window opens on purpose (查找, 查询) is
// handed to `walkDialog` instead.
class EnterProbeUi : public UiBackend {
 public:
  QStringList shown;                             // what opened since the last take()
  std::function<void(QDialog*)> walkDialog;      // set while a search button is clicked on purpose
  QStringList take() { return std::exchange(shown, {}); }

  int messageBox(const MessageRequest& r) override {
    if (r.buttons.size() <= 1) return r.buttons.isEmpty() ? mrOk : r.buttons.first();
    shown << QStringLiteral("the question \"%1\"").arg(r.text);
    return r.buttons.contains(mrNo) ? mrNo : mrCancel;
  }
  std::optional<QString> openFile(const FileDialogRequest&) override { return note("a file dialog"), std::nullopt; }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return note("a save dialog"), std::nullopt; }
  std::optional<TColor> chooseColor(TColor) override { return note("a colour dialog"), std::nullopt; }
  std::optional<TFont> chooseFont(const TFont&) override { return note("a font dialog"), std::nullopt; }
  bool print(PrintDialogRequest&, QPrinter*) override { return note("the print dialog"), false; }
  bool printerSetup(PrinterSetupRequest&, QPrinter*) override { return note("the printer setup"), false; }
  bool inputQuery(const QString& caption, const QString&, QString&) override {
    shown << QStringLiteral("the input box \"%1\"").arg(caption);
    return false;
  }
  int runModal(QDialog* dialog) override {
    auto walk = std::exchange(walkDialog, {});
    if (!walk) shown << QStringLiteral("the window %1").arg(QString::fromLatin1(dialog->metaObject()->className()));
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(0, dialog, [guard, walk] {
      if (guard && walk) walk(guard.data());
      if (guard && guard->isVisible()) guard->reject();
    });
    return dialog->exec();
  }

 private:
  void note(const char* what) { shown << QString::fromLatin1(what); }
};

// The boxes a clerk types into, in the window's tab order: shown, enabled, taking Tab, not a
// cell editor of a list. A memo is left out: Enter there starts a new line.
QList<QWidget*> TypingBoxes(QWidget* window) {
  QList<QWidget*> boxes;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    QWidget* box = w;
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w) box = combo;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w->parentWidget())) box = spin;
    const bool typing = (qobject_cast<QLineEdit*>(box) && !static_cast<QLineEdit*>(box)->isReadOnly()) ||
                        qobject_cast<QComboBox*>(box) ||
                        (qobject_cast<QAbstractSpinBox*>(box) && !static_cast<QAbstractSpinBox*>(box)->isReadOnly());
    if (!typing || boxes.contains(box) || !box->isVisibleTo(window) || !box->isEnabled() || !(box->focusPolicy() & Qt::TabFocus)) continue;
    bool inList = false;
    for (QWidget* p = box->parentWidget(); p && p != window; p = p->parentWidget())
      if (qobject_cast<TCustomGrid*>(p) || qobject_cast<QAbstractItemView*>(p)) inList = true;
    if (!inList) boxes << box;
  }
  return boxes;
}

QString ButtonCaption(const QAbstractButton* b) { return b->text().remove(QLatin1Char('&')).remove(QLatin1Char(' ')); }

// Enter reaching the window itself: no box nor its handler took it.
class EnterReachesWindow : public QObject {
 public:
  bool reached = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) reached = true;
    }
    return false;
  }
};

// Enter in each box of `window`; returns what went wrong, one line per box. `boxesTried` counts
// the boxes, `chained` those whose own handler took Enter.
QStringList TryEnterInEachBox(QDialog* window, EnterProbeUi& probe, int& boxesTried, int& chained) {
  QStringList problems;
  const QString name = QString::fromLatin1(window->metaObject()->className());
  for (QWidget* box : TypingBoxes(window)) {
    if (!window->isVisible()) break;
    QStringList clicked;
    QList<QMetaObject::Connection> watches;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
      if (b->window() == window)
        watches << QObject::connect(b, &QAbstractButton::clicked, [&clicked, b] { clicked << ButtonCaption(b); });
    EnterReachesWindow reach;
    window->installEventFilter(&reach);
    box->setFocus(Qt::TabFocusReason);
    settle(5);
    probe.take();
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    PressKey(receiver, Qt::Key_Return);
    settle(10);
    window->removeEventFilter(&reach);
    for (const auto& c : watches) QObject::disconnect(c);
    ++boxesTried;
    if (!reach.reached) ++chained;
    const QString where = QStringLiteral("%1 %2").arg(name, box->objectName());
    if (reach.reached && !clicked.isEmpty())
      problems << QStringLiteral("%1: Enter pressed the default button %2").arg(where, clicked.join(u("、")));
    // A handler of the box may run the window's search or 统计; it never prints, deletes, pays or closes.
    static const QStringList runs = {u("统计"), u("查询"), u("查找")};
    for (const QString& c : clicked)
      if (!reach.reached && !runs.contains(c)) problems << QStringLiteral("%1: Enter pressed %2").arg(where, c);
    for (const QString& s : probe.take()) problems << QStringLiteral("%1: Enter opened %2").arg(where, s);
    // A box's handler may end the dialog as its search does; Enter left unused never closes it.
    if (reach.reached && !window->isVisible()) problems << QStringLiteral("%1: Enter closed the window").arg(where);
  }
  return problems;
}

}  // namespace

TEST_F(WalkThrough, EnterInABoxNeverPressesAButtonItsWindowDoesNotName) {
  fillOffice();
  {
    ScriptedUi login;
    startProgram(login);
  }
  QStringList problems;
  int windows = 0, dialogs = 0, boxesTried = 0, chained = 0;
  for (const WalkCommand& command : Commands()) {
    ScriptedUi ui;
    ui.onModal([&](QDialog* d) {
      ++windows;
      EnterProbeUi probe;
      UiBackend* previous = SetUiBackend(&probe);
      settleLists();
      if (command.fill) {
        command.fill(d);
        settleLists();
        probe.take();
      }
      problems << TryEnterInEachBox(d, probe, boxesTried, chained);
      // The search dialogs the window opens (查找, 查询 on its tool bar): each of their boxes too.
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
        if (!d->isVisible() || b->window() != d || !b->isVisibleTo(d) || !b->isEnabled()) continue;
        if (ButtonCaption(b) != u("查找") && ButtonCaption(b) != u("查询")) continue;
        probe.walkDialog = [&](QDialog* dialog) {
          ++dialogs;
          settleLists();
          problems << TryEnterInEachBox(dialog, probe, boxesTried, chained);
        };
        ClickAt(b);
        settle(10);
        probe.walkDialog = {};
        probe.take();
      }
      SetUiBackend(previous);
      if (d->isVisible()) d->close();
    });
    menuItem(command.item)->trigger();
    settle(10);
  }
  EXPECT_EQ(windows, int(Commands().size()));
  // The walk reached search dialogs and boxes of both kinds: with a handler and without.
  EXPECT_GT(dialogs, 0);
  EXPECT_GT(chained, 0);
  EXPECT_GT(boxesTried - chained, 0);
  EXPECT_TRUE(problems.isEmpty()) << problems.size() << " boxes of " << boxesTried << ":\n" << problems.join(u("\n")).toStdString();
}

#include "tests/support/desk.h"

namespace {

// The menus a walk on the desk opens, each a case of its own: a top menu's object name, and the
// share of its commands (the K-th of N, every N-th command) the case opens.
struct DeskMenuShare {
  const char* menu;
  int share, shares;
};

void PrintTo(const DeskMenuShare& s, std::ostream* out) { *out << s.menu << " " << s.share << "/" << s.shares; }

// Whether the command `item` opens a window of its own (not 退出系统, 更换操作员 or an item
// without a command).
bool opensAWindow(const QString& item) {
  if (item == u("N4") || item == u("N9") || item == u("N27")) return false;
  for (const MainMenuEntry& entry : mainMenuEntries())
    if (entry.kind == MainMenuEntry::Item && item == QLatin1String(entry.name)) return entry.handler != nullptr;
  return false;
}

// The main window's windows as the clerk meets them on the desk: every command of a menu opened
// by real X clicks on the menu bar's title (a submenu's entry) and the item, the menus the main
// window keeps hidden shown as an office that uses them shows them; in each window, every text
// box of its search row (a code's, a name's) and every drop-down of names clicked and given a
// value as long as the office keeps (a code of twenty characters, a name of forty) by real key
// presses, and left with Tab. Then nothing in the window is cut or squeezed, a date box holding no
// date shows nothing, and each box shows its value whole or ending in "…" with the whole value
// as its tool tip. DESK_SHOTS=FOLDER keeps a picture of each window and of the screen in FOLDER.
class DeskWalk : public DeskCase<WalkThrough>, public ::testing::WithParamInterface<DeskMenuShare> {
 protected:
  void SetUp() override {
    DeskCase<WalkThrough>::SetUp();
    if (IsSkipped()) return;
    fillOffice();
    if (QLatin1String(GetParam().menu) == QLatin1String("menu_documents"))
      ASSERT_NO_FATAL_FAILURE(useCompanyServer(QStringLiteral("desk_walk")));
    ScriptedUi login;
    startProgram(login);
    // The menus kept hidden shown, as an office that uses them shows them.
    for (QMenu* m : form_->MainMenu1->findChildren<QMenu*>()) {
      m->menuAction()->setVisible(true);
      for (QAction* a : m->actions())
        if (!a->isSeparator() && !a->objectName().isEmpty() && !a->menu()) a->setVisible(true);
    }
  }

  QString shotFile(const QString& name) const {
    const QString dir = qEnvironmentVariable("DESK_SHOTS");
    if (dir.isEmpty()) return shotPath(name);
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
  }

  // `value` typed by real keys into `box` of the window `d` after a real click on it and all it
  // held selected, `delay` ms between keys, then Tab. False when the click failed the test.
  bool typeAndLeave(QDialog* d, QWidget* box, const QString& value, int delay) {
    realClick(box);
    if (testing::Test::HasFatalFailure()) return false;
    realKeysInto(box, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realKeysInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delay), value});
    realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Tab")}, [d] { return !d->isVisible(); });
    return true;
  }

  // Every command of this case's share of the menu `top` that opens a window, clicked by real
  // clicks: `look` gets each window it opens (activated, its lists settled and filled as the
  // command's walk fills them), the command's item and the problems to add to. Each command's
  // problems go into `failures` ("no window opened" for one that opened none); `windows` counts
  // the windows opened.
  void walkShare(QMenu* top, const std::function<void(QDialog*, const QString& item, QStringList& problems)>& look,
                 std::map<QString, QStringList>& failures, int& windows) {
    const DeskMenuShare share = GetParam();
    std::vector<QAction*> commands;
    std::function<void(QMenu*)> collect = [&](QMenu* m) {
      for (QAction* a : m->actions()) {
        if (a->menu()) collect(a->menu());
        else if (!a->isSeparator() && opensAWindow(a->objectName())) commands.push_back(a);
      }
    };
    collect(top);
    const DeskKeyboard keyboard(U"华");
    ASSERT_TRUE(keyboard.loaded()) << "the desk's keyboard was not given the name's character";
    for (std::size_t i = share.share; i < commands.size(); i += share.shares) {
      QAction* action = commands[i];
      const QString item = action->objectName();
      const WalkCommand* command = CommandOf(item);
      ScriptedUi ui;
      QStringList problems;
      bool seen = false;
      ui.onModal([&](QDialog* d) {
        seen = true;
        activate(d);
        settleLists();
        if (command && command->fill) {
          command->fill(d);
          settleLists();
        }
        look(d, item, problems);
      });
      ASSERT_NO_FATAL_FAILURE(clickMenuItem(action));
      settle(10);
      if (!seen) problems << QStringLiteral("no window opened");
      windows += seen ? 1 : 0;
      if (!problems.isEmpty()) failures[item + QLatin1Char(' ') + plainText(action->text())] = problems;
    }
  }

  // Opens `action` by real clicks: the title of its top menu on the menu bar, the entry of its
  // submenu, the item.
  void clickMenuItem(QAction* action) {
    // The program's own menus (the menu bar keeps a menu of its own for what does not fit).
    QList<QMenu*> menus;
    for (QMenu* m : form_->MainMenu1->findChildren<QMenu*>())
      if (m->objectName().startsWith(u("menu_"))) menus << m;
    QMenu* menu = nullptr;
    for (QMenu* m : menus)
      if (m->actions().contains(action)) menu = m;
    ASSERT_NE(menu, nullptr) << action->objectName().toStdString() << " stands in no menu";
    QMenu* top = menu;
    for (QMenu* m : menus)
      if (m->actions().contains(menu->menuAction())) top = m;
    ASSERT_TRUE(form_->MainMenu1->actions().contains(top->menuAction())) << top->title().toStdString();
    activate(form_.get());
    ASSERT_EQ(clickForPopup(form_->MainMenu1, form_->MainMenu1->actionGeometry(top->menuAction()).center()), top)
        << "the click on " << top->title().toStdString() << " did not open its menu";
    if (top != menu)
      ASSERT_EQ(clickForPopup(top, top->actionGeometry(menu->menuAction()).center()), menu)
          << "the click on " << menu->title().toStdString() << " did not open the submenu";
    realClick(menu, menu->actionGeometry(action).center());
  }

  // The boxes of `root`'s search rows the clerk types a code or a name into: a text box or a
  // drop-down of names after a caption naming a code or a name ("房屋代码：", "业主名称：", "姓名：").
  static std::vector<std::pair<QWidget*, bool>> searchBoxes(QWidget* root) {
    std::vector<std::pair<QWidget*, bool>> boxes;  // the box, and whether it takes a code
    for (QBoxLayout* row : root->findChildren<QBoxLayout*>()) {
      QLabel* caption = nullptr;
      for (int i = 0; i < row->count(); ++i) {
        QWidget* w = row->itemAt(i)->widget();
        if (!w || !w->isVisibleTo(root)) continue;
        if (caption && w->isEnabled()) {
          const QString text = caption->text();
          const bool code = text.contains(u("代码")), name = text.contains(u("名称")) || text.contains(u("姓名"));
          auto* line = qobject_cast<QLineEdit*>(w);
          auto* list = qobject_cast<QComboBox*>(w);
          const bool takes = (line && !line->isReadOnly() && line->echoMode() == QLineEdit::Normal &&
                              !qobject_cast<TCustomMaskEdit*>(line)) ||
                             (list && list->isEditable() && list->lineEdit() && !list->lineEdit()->isReadOnly());
          if (takes && text.endsWith(u("：")) && (code || name)) boxes.emplace_back(w, code);
        }
        caption = qobject_cast<QLabel*>(w);
      }
    }
    return boxes;
  }

  // What `box` shows, not focused: its value whole, or its beginning ending in "…" with the whole
  // value as its tool tip; nothing cut at its edge.
  static void checkShown(QWidget* box, const QString& value, QStringList& problems) {
    QLineEdit* line = qobject_cast<QLineEdit*>(box);
    if (!line) line = static_cast<QComboBox*>(box)->lineEdit();
    const QString held = line->text();
    QString drawn;
    for (const PaintedText& t : PaintedTexts(line)) {
      drawn += t.text;
      if (t.hiddenWidth() > 1.0)
        problems << QStringLiteral("%1 shows \"%2\" cut at its edge without a sign").arg(nameOf(box), t.text);
    }
    if (held != value) problems << QStringLiteral("%1 holds \"%2\" for the typed \"%3\"").arg(nameOf(box), held, value);
    if (drawn == held) return;
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), line->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(line, &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    if (!drawn.endsWith(QChar(0x2026)) || !held.startsWith(drawn.chopped(1)) || tip != held)
      problems << QStringLiteral("%1 shows \"%2\" of \"%3\" (tool tip \"%4\")").arg(nameOf(box), drawn, held, tip);
  }
};

const QString kFullCode = QStringLiteral("A-01-0203-1501-28-99");  // twenty characters, as 房屋代码 keeps
const QString kFullName = QString(40, QChar(0x534e));               // forty, as 业主名称 keeps

TEST_P(DeskWalk, EveryWindowShowsFullLengthValuesTypedIntoItsSearchRowWholeOrSigned) {
  auto* top = form_->MainMenu1->findChild<QMenu*>(QString::fromLatin1(GetParam().menu));
  ASSERT_NE(top, nullptr) << GetParam().menu;
  std::map<QString, QStringList> failures;
  int windows = 0, typed = 0;
  ASSERT_NO_FATAL_FAILURE(walkShare(top, [&](QDialog* d, const QString& item, QStringList& problems) {
    const auto boxes = searchBoxes(d);
    for (const auto& [box, code] : boxes) {
      const QString value = code ? kFullCode : kFullName;
      // A drop-down's text field takes the click.
      auto* list = qobject_cast<QComboBox*>(box);
      if (!typeAndLeave(d, list ? static_cast<QWidget*>(list->lineEdit()) : box, value, 30)) break;
      ++typed;
    }
    handleQueued();
    settle(10);
    checkControls(d, problems);
    for (const auto& [box, code] : boxes)
      if (!box->hasFocus()) checkShown(box, code ? kFullCode : kFullName, problems);
    const QString name = QStringLiteral("deskwalk_%1_%2").arg(item, QString::fromLatin1(d->metaObject()->className()));
    SaveShot(d->grab(), shotFile(name + u(".png")));
    if (!qEnvironmentVariable("DESK_SHOTS").isEmpty())
      SaveShot(d->screen()->grabWindow(0), shotFile(name + u("_screen.png")));
    if (d->isVisible()) d->close();
  }, failures, windows));
  EXPECT_GT(windows, 0);
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of " << top->title().toStdString()
                                << " cut or squeeze what the clerk typed or reads (" << typed << " boxes typed into):"
                                << WalkThrough::report(failures);
}

// The answers a data-entry window meets while the clerk fills it and saves: a box of one button
// is noted and answered OK, a question is noted and answered 是 (the save goes on as the clerk
// lets it), a picker of one row (选中 under its list) has its first row chosen, any other window
// (a file dialog) is noted and closed.
class EntryUi : public UiBackend {
 public:
  QStringList shown;
  int messageBox(const MessageRequest& r) override {
    shown << r.text;
    if (r.buttons.size() <= 1) return r.buttons.isEmpty() ? mrOk : r.buttons.first();
    return r.buttons.contains(mrYes) ? mrYes : r.buttons.contains(mrOk) ? mrOk : r.buttons.first();
  }
  std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<TColor> chooseColor(TColor) override { return std::nullopt; }
  std::optional<TFont> chooseFont(const TFont&) override { return std::nullopt; }
  bool print(PrintDialogRequest&, QPrinter*) override { return false; }
  bool printerSetup(PrinterSetupRequest&, QPrinter*) override { return false; }
  bool inputQuery(const QString&, const QString&, QString&) override { return false; }
  int runModal(QDialog* dialog) override {
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    auto* choose = dialog->findChild<QAbstractButton*>(QStringLiteral("bitbtn_select"));
    // A tree of type entries (客户类型, 押金类别): its first entry under the root chosen, then 确定.
    auto* tree = dialog->findChild<QTreeWidget*>();
    if (!choose && tree) {
      choose = dialog->findChild<QAbstractButton*>(QStringLiteral("btnOK"));
      QTreeWidgetItem* entry = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
      while (entry && entry->childCount() > 0) entry = entry->child(0);
      if (entry) tree->setCurrentItem(entry);
    }
    if (!choose) {
      shown << QStringLiteral("the window %1").arg(name);
      return mrCancel;
    }
    // The picker's first row chosen, as the clerk clicks 选中 on the row it opens on; a picker
    // that keeps itself open (no row to choose) is noted and closed.
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(0, dialog, [this, guard, choose = QPointer<QAbstractButton>(choose), name] {
      if (choose && choose->isEnabled()) choose->click();
      if (guard && guard->isVisible()) {
        shown << QStringLiteral("the picker %1 chose nothing").arg(name);
        guard->reject();
      }
    });
    return dialog->exec() == QDialog::Accepted ? mrOk : mrCancel;
  }
};

// The controls of a data-entry window that fill its row from a picker: its buttons 选择房屋,
// 选择客户 and ＋ (an estate), and the "…" button of a box filled through it (房屋代码, 押金类别,
// 客户类型) while the row still leaves the box's field empty (a box that is a list as well keeps
// its own arrow beside it: the arrow opens the list, the "…" the picker).
QList<QWidget*> PickerButtons(QDialog* window) {
  QList<QWidget*> buttons;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    const QString text = b->text();
    if (b->isVisible() && b->isEnabled() && (text.startsWith(QString::fromUtf8("选择")) || text == QString::fromUtf8("＋")))
      buttons << b;
  }
  for (auto* box : window->findChildren<TCustomDBEditEh*>()) {
    TField* field = box->Field();
    if (!box->isVisible() || !field || !field->IsNull() || !field->DataSet() || !IsEditingRow(field->DataSet()))
      continue;
    for (const auto& entry : box->ButtonControls())
      if (entry.control && entry.control->isVisible() && entry.control->Style() == ebsEllipsisEh) {
        buttons << entry.control;
        break;
      }
  }
  return buttons;
}

// The memos of a data-entry window the clerk writes into while it adds a row (投诉内容, 备注):
// writable, shown, showing a field of the row being added.
QList<TDBMemo*> EntryMemos(QDialog* window) {
  QList<TDBMemo*> memos;
  for (TDBMemo* memo : window->findChildren<TDBMemo*>()) {
    TField* field = memo->Field();
    if (!memo->isVisibleTo(window) || !memo->isEnabled() || memo->isReadOnly() || !field || !field->DataSet() ||
        !IsEditingRow(field->DataSet()))
      continue;
    memos << memo;
  }
  return memos;
}

// What the clerk types into a box showing `field` at the field's full length: a date; an
// amount or a number at the money limit, a whole number at the largest the field keeps; a code or number
// its column's length in letters and digits; a name or a text its column's length in Chinese
// characters (a long text, two hundred).
QString FullLengthValue(const TField* field) {
  switch (field->DataType()) {
    case ftDate:
    case ftDateTime:
    case ftTime:
      return QStringLiteral("2024-12-28");
    case ftCurrency:
    case ftFloat:
    case ftBCD:
      return QStringLiteral("99999999999.99");
    case ftInteger:
    case ftSmallint:
    case ftLargeint:
      return QStringLiteral("2147483647");
    default:
      break;
  }
  const int length = field->Size() > 0 ? field->Size() : 200;
  if (KeepsCodes(field->FieldName())) {
    static const QString digits = QStringLiteral("0123456789ABCDEFGHJK");
    QString code;
    for (int i = 0; i < length; ++i) code += digits[i % digits.size()];
    return code;
  }
  return QString(length, QChar(0x534e));
}

// The bound boxes of a data-entry window the clerk types into while it adds a row: writable,
// shown, taking Tab, showing a field of the row being added.
QList<TCustomDBEditEh*> EntryBoxes(QDialog* window) {
  QList<TCustomDBEditEh*> boxes;
  for (QWidget* w : TypingBoxes(window)) {
    auto* box = qobject_cast<TCustomDBEditEh*>(w);
    if (!box || !box->Field() || box->isReadOnly()) continue;
    TDataSet* rows = box->Field()->DataSet();
    if (!rows || !IsEditingRow(rows)) continue;
    boxes << box;
  }
  return boxes;
}

// The data-entry windows on the desk: every window of a menu whose tool bar adds and saves rows
// gets a new row with every box it shows filled by real key presses at its field's full length
// (codes at their column's length, names, amounts at the money limit, dates), then 存盘 clicked.
// Once saved, nothing in the window is cut or squeezed, every box shows its value whole or
// ending in "..." with the whole value as its tool tip, and every list, title and footer of the
// window shows each text whole or ending in a sign with the text whole under the mouse; the
// windows opened after it (the lists that show the rows saved before) are checked alike.
class DeskEntryWalk : public DeskWalk {
 protected:
  void SetUp() override {
    DeskWalk::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A customer type to choose in 房屋租赁管理's tree of types.
    exec(u("insert into 客户类型 (代码, 名称) values ('001', '%1')").arg(kWalkCustomerType));
  }
  static inline const QString kWalkCustomerType = QStringLiteral("长租客户");

  // What `box` shows, not focused: the value it holds whole, or its beginning ending in a sign
  // ("..." or "…") with the whole value as its tool tip; nothing cut at its edge.
  static void checkHeldShown(TCustomDBEditEh* box, QStringList& problems) {
    const QString held = box->text();
    // A date box holding no date shows nothing (checkControls).
    if (held.isEmpty() || (qobject_cast<TCustomDBDateTimeEditEh*>(box) && box->Field()->IsNull())) return;
    QString drawn;
    for (const PaintedText& t : PaintedTexts(box)) {
      drawn += t.text;
      if (t.hiddenWidth() > 1.0)
        problems << QStringLiteral("%1 shows \"%2\" cut at its edge without a sign").arg(nameOf(box), t.text);
    }
    if (drawn == held) return;
    QString prefix = drawn;
    if (prefix.endsWith(QStringLiteral("..."))) prefix.chop(3);
    else if (prefix.endsWith(QChar(0x2026))) prefix.chop(1);
    else prefix = QString();
    // The tool tip of the box before it gone first: the one shown now is the box's own.
    QToolTip::hideText();
    if (!waitFor([] { return !QToolTip::isVisible(); })) problems << QStringLiteral("a tool tip stayed shown");
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    waitFor([] { return !QToolTip::isVisible(); });
    if (prefix.isEmpty() || !held.startsWith(prefix) || tip != held)
      problems << QStringLiteral("%1 shows \"%2\" of \"%3\" (tool tip \"%4\")").arg(nameOf(box), drawn, held, tip);
  }

  // Adds a row in `d` through 增加, fills its boxes at full length with real key presses and
  // saves it through 存盘. Returns false where the window adds no rows.
  bool fillAndSave(QDialog* d, QStringList& problems, int& typed, bool& saved) {
    auto* form = qobject_cast<TRecordForm*>(d);
    if (!form || !form->bitbtn_add || !form->bitbtn_save || !form->bitbtn_add->isVisibleTo(d) ||
        !form->bitbtn_add->isEnabled())
      return false;
    EntryUi entry;
    UiBackend* previous = SetUiBackend(&entry);
    realClick(form->bitbtn_add);
    handleQueued();
    settle(10);
    const QList<TCustomDBEditEh*> boxes = EntryBoxes(d);
    for (TCustomDBEditEh* box : boxes) {
      if (!d->isVisible() || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
      const QString value = FullLengthValue(box->Field());
      if (!typeAndLeave(d, box, value, 20)) break;
      ++typed;
    }
    // A memo takes its text at the field's full length (a long text, two hundred characters);
    // Tab would write itself into it: the next click leaves it.
    for (TDBMemo* memo : EntryMemos(d)) {
      if (!d->isVisible() || !memo->isVisible()) continue;
      realClick(memo->viewport());
      if (testing::Test::HasFatalFailure()) break;
      realKeysInto(memo, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
      realKeysInto(memo, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), FullLengthValue(memo->Field())});
      ++typed;
    }
    handleQueued();
    // What the clerk chooses rather than types (the house, the customer) is chosen.
    QStringList picked;
    for (QWidget* pick : PickerButtons(d)) {
      if (!d->isVisible()) break;
      picked << nameOf(pick);
      realClick(pick);
      handleQueued();
      settle(10);
    }
    if (d->isVisible() && form->bitbtn_save->isEnabled()) {
      realClick(form->bitbtn_save);
      handleQueued();
      settleLists();
    }
    saved = d->isVisible() && !form->bitbtn_save->isEnabled();
    // A box of a list of its own whose text the save refused (操作类型: 收取, 退还, 冲抵费用) is
    // stepped to its first item with the arrow key, as a clerk chooses one, and the row saved again.
    bool stepped = false;
    for (TCustomDBEditEh* box : boxes) {
      auto* list = qobject_cast<TCustomDBComboBoxEh*>(box);
      if (saved || !d->isVisible() || !list || list->Items().isEmpty() || list->Items().contains(box->text()) ||
          !box->isVisible() || !box->isEnabled() || box->isReadOnly())
        continue;
      realClick(box);
      if (testing::Test::HasFatalFailure()) break;
      for (qsizetype i = 0; i <= list->Items().size() && box->text() != list->Items().first(); ++i)
        realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Down")});
      realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Tab")}, [d] { return !d->isVisible(); });
      stepped = true;
    }
    if (stepped && d->isVisible() && form->bitbtn_save->isEnabled()) {
      realClick(form->bitbtn_save);
      handleQueued();
      settleLists();
      saved = d->isVisible() && !form->bitbtn_save->isEnabled();
    }
    if (!saved)
      problems << QStringLiteral("the row added was not saved (told: %1; chosen through %2)")
                      .arg(entry.shown.join(u(" | ")), picked.isEmpty() ? u("nothing") : picked.join(u(", ")));
    SetUiBackend(previous);
    if (boxes.isEmpty()) problems << QStringLiteral("增加 opened no box to type into");
    for (TCustomDBEditEh* box : boxes) typedBoxes_ << box;
    return true;
  }
  QList<QPointer<TCustomDBEditEh>> typedBoxes_;
};

TEST_P(DeskEntryWalk, EveryDataEntryWindowShowsFullLengthValuesSavedWholeOrSigned) {
  auto* top = form_->MainMenu1->findChild<QMenu*>(QString::fromLatin1(GetParam().menu));
  ASSERT_NE(top, nullptr) << GetParam().menu;
  std::map<QString, QStringList> failures;
  int windows = 0, entryWindows = 0, savedWindows = 0, typed = 0, texts = 0, signs = 0;
  ASSERT_NO_FATAL_FAILURE(walkShare(top, [&](QDialog* d, const QString& item, QStringList& problems) {
    bool saved = false;
    if (fillAndSave(d, problems, typed, saved)) {
      ++entryWindows;
      savedWindows += saved ? 1 : 0;
    }
    if (testing::Test::HasFatalFailure()) return;
    settle(10);
    checkControls(d, problems);
    for (TCustomDBEditEh* box : std::exchange(typedBoxes_, {}))
      if (box && box->isVisible() && !box->hasFocus()) checkHeldShown(box, problems);
    checkNothingCutWithoutSign(d, problems, texts, signs);
    const QString name = QStringLiteral("deskentry_%1_%2").arg(item, QString::fromLatin1(d->metaObject()->className()));
    SaveShot(d->grab(), shotFile(name + u(".png")));
    if (d->isVisible()) d->close();
  }, failures, windows));
  EXPECT_GT(windows, 0);
  std::printf("%d windows, %d add rows, %d saved, %d boxes typed into, %d texts seen, %d with a sign\n", windows,
              entryWindows, savedWindows, typed, texts, signs);
  // The rows of the windows whose rows are chosen as much as typed, as the database keeps them:
  // the lease of the house and customer picked, of the type chosen in the tree; the complaint of
  // the house picked, its text whole.
  const QString house = QStringLiteral("房屋代码 is not null and 房屋代码 <> '' and 小区代码 is not null and 小区代码 <> ''");
  const QString memo = QString(200, QChar(0x534e));
  if (QLatin1String(GetParam().menu) == QLatin1String("menu_basic"))
    EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select count(*) from 房屋租赁表 where 客户类型名称='%1' and 客户类型代码='001' "
                                              "and 客户名称 <> '' and %2").arg(kWalkCustomerType, house)),
              u("1"));
  if (QLatin1String(GetParam().menu) == QLatin1String("menu_complaint"))
    EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select count(*) from 业主投诉表 where 投诉内容='%1' and 备注='%1' and "
                                              "业主名称 <> '' and 投诉单号 like 'TSGL%' and %2").arg(memo, house)),
              u("1"));
  EXPECT_TRUE(failures.empty()) << failures.size() << " windows of " << top->title().toStdString()
                                << " cut or squeeze what the clerk typed, saved or reads (" << typed
                                << " boxes typed into):" << WalkThrough::report(failures);
}

INSTANTIATE_TEST_SUITE_P(DeskMenus, DeskEntryWalk,
                         ::testing::Values(DeskMenuShare{"menu_system", 0, 1}, DeskMenuShare{"menu_basic", 0, 1},
                                           DeskMenuShare{"menu_charge", 0, 3},
                                           DeskMenuShare{"menu_charge", 1, 3}, DeskMenuShare{"menu_charge", 2, 3},
                                           DeskMenuShare{"menu_deposit", 0, 1}, DeskMenuShare{"menu_complaint", 0, 1},
                                           DeskMenuShare{"menu_other", 0, 1}, DeskMenuShare{"menu_worklog", 0, 1}));

INSTANTIATE_TEST_SUITE_P(DeskMenus, DeskWalk,
                         ::testing::Values(DeskMenuShare{"menu_basic", 0, 1}, DeskMenuShare{"menu_charge", 0, 3},
                                           DeskMenuShare{"menu_charge", 1, 3}, DeskMenuShare{"menu_charge", 2, 3},
                                           DeskMenuShare{"menu_deposit", 0, 1}, DeskMenuShare{"menu_complaint", 0, 1},
                                           DeskMenuShare{"menu_other", 0, 1}, DeskMenuShare{"menu_documents", 0, 1},
                                           DeskMenuShare{"menu_worklog", 0, 1}));

}  // namespace
