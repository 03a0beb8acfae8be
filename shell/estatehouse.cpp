#include "shell/estatehouse.h"
#include "shell/housecode.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/textlength.h"
#include "platform/ui.h"
#include "platform/utf8.h"
#include "grid/DBGridEh.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"
#include "platform/enterkey.h"

QVector<HouseOfCode> HousesOfCode(TADOConnection* main, const QString& code) {
  TADOQuery q;
  q.SetConnection(main);
  // A typed code read by its box (TypedCode), or one chosen from a list of codes as stored:
  // quoted whole either way, so that a code kept with blanks around it is that house only.
  q.SQL.Add(u("select coalesce(小区代码,'') as ec, 小区名称, 楼宇名称, 房屋代码, 业主名称 from 房屋资料 where (房屋代码=") +
            SqlQuote::Stored(code) + u(")"));
  if (GardenScoped) q.SQL.Add(u("and(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")"));
  q.SQL.Add(u("order by 1, rowid"));
  q.Open();
  QVector<HouseOfCode> houses;
  for (q.First(); !q.Eof(); q.Next())
    houses.push_back({q.FieldByName(u("ec"))->AsString(), q.FieldByName(u("小区名称"))->AsString(),
                      q.FieldByName(u("楼宇名称"))->AsString(), q.FieldByName(u("房屋代码"))->AsString(),
                      q.FieldByName(u("业主名称"))->AsString()});
  return houses;
}

TForm_choose_estate_house::TForm_choose_estate_house(const QVector<HouseOfCode>& houses, QWidget* parent)
    : QDialog(parent) {
  SetupFixedDialog(this, "Form_choose_estate_house", u("选择房屋"), true);
  ListHouses = new QTableWidget(int(houses.size()), 4, this);
  ListHouses->setObjectName(QStringLiteral("ListHouses"));
  // The estate first (it is what the clerk chooses), the code beside it.
  ListHouses->setHorizontalHeaderLabels({u("小区"), u("房屋代码"), u("楼宇名称"), u("业主名称")});
  ListHouses->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListHouses->setSelectionMode(QAbstractItemView::SingleSelection);
  ListHouses->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListHouses->verticalHeader()->setVisible(false);
  for (int r = 0; r < houses.size(); ++r) {
    const HouseOfCode& h = houses[r];
    const QString estate = h.estateName.isEmpty() ? h.estate : h.estateName;
    int c = 0;
    for (const QString& text : {estate, h.code, h.building, h.owner}) ListHouses->setItem(r, c++, new QTableWidgetItem(text));
    ListHouses->item(r, 0)->setToolTip(estate);  // whole, when the column elides it
  }
  ListHouses->resizeColumnsToContents();
  // A long estate name leaves the code and owner beside it room; it is elided.
  const int estateRoom = EstateNameRoom(ListHouses->fontMetrics()) + 16;
  if (ListHouses->columnWidth(0) > estateRoom) ListHouses->setColumnWidth(0, estateRoom);
  if (!houses.isEmpty()) ListHouses->setCurrentCell(0, 0);
  bitbtn_select = new QPushButton(u("选中(&S)"), this);
  bitbtn_select->setObjectName(QStringLiteral("bitbtn_select"));
  bitbtn_close = new QPushButton(u("返回(&R)"), this);
  bitbtn_close->setObjectName(QStringLiteral("bitbtn_close"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(ListHouses, 1);
  column->addLayout(NewButtonRow({bitbtn_select, bitbtn_close}));
  connect(bitbtn_select, &QPushButton::clicked, this, Guarded([this] { bitbtn_selectClick(); }));
  connect(bitbtn_close, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListHouses, &QTableWidget::cellDoubleClicked, this, Guarded([this] { bitbtn_selectClick(); }));
  SetDefaultButton(bitbtn_select);  // Enter in the list chooses the house
  resize(480, 240);
}

void TForm_choose_estate_house::bitbtn_selectClick() {
  if (ListHouses->currentRow() < 0) return;
  chosen_ = ListHouses->currentRow();
  accept();
}

std::optional<QString> ChooseEstateOfHouse(TADOConnection* main, const QString& code,
                                           const std::optional<QString>& preferred, QWidget* parent, bool* cancelled) {
  if (cancelled) *cancelled = false;
  const QVector<HouseOfCode> houses = HousesOfCode(main, code);
  if (houses.isEmpty()) return std::nullopt;
  if (houses.size() == 1) return houses.first().estate;
  if (preferred)
    for (const HouseOfCode& h : houses)
      if (SameEstateCode(h.estate, *preferred)) return h.estate;
  TForm_choose_estate_house dialog(houses, parent);
  RunModal(&dialog);
  if (dialog.Chosen() < 0) {
    if (cancelled) *cancelled = true;
    return std::nullopt;
  }
  return houses[dialog.Chosen()].estate;
}

QString SameHouseCodeTerm(const QString& column, const QString& codeExpr) {
  return u("(") + column + u("=") + codeExpr + u(" and ") + SqlQuote::StoredKey(column) + u("=") + codeExpr + u(")");
}

QString OwnerEstateTerm(const QString& codeExpr, const QString& schema) {
  // The index of house codes finds the few houses of one code.
  return u("coalesce((select min") + SqlQuote::StoredKey(u("coalesce(o.小区代码,'')")) + u(" from ") + schema +
         u("房屋资料 o where ") + SameHouseCodeTerm(u("o.房屋代码"), codeExpr) + u("),'')");
}

QString RowEstateTerm(const QString& row, const QString& schema) {
  const QString estate = row + u(".小区代码");
  return SqlQuote::StoredKey(u("(case when coalesce(") + estate + u(",'')<>'' then ") + estate + u(" else ") +
                             OwnerEstateTerm(row + u(".房屋代码"), schema) + u(" end)"));
}

QString OwnerEstatesQuery() {
  return u("select 房屋代码, min") + SqlQuote::StoredKey(u("coalesce(小区代码,'')")) + u(" from 房屋资料 group by ") +
         SqlQuote::StoredKey(u("房屋代码"));
}

bool SameEstateCode(const QString& a, const QString& b) { return SameCode(a, b); }

QString EstateOfRowsWithoutEstate(TADOConnection* main, const QString& code) {
  // The row's code read as the lists' estate term reads it (without the blanks around it), so
  // that the name a list shows and the one a filter compares are one.
  TADOQuery q;
  q.SetConnection(main);
  q.SQL.Add(u("select ") + OwnerEstateTerm(SqlQuote::Stored(TypedCode(code))));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields()[0]->AsString();
}

QString HouseRowsTerm(const QString& estateTerm, const QString& houseTerm) {
  // Every row here has house code `houseTerm`: the owner of its rows without an estate is one
  // term, which the database works out once for the statement.
  const QString owner = OwnerEstateTerm(houseTerm);
  return SameHouseCodeTerm(u("房屋代码"), houseTerm) + u("and(") +
         SqlQuote::StoredKey(u("case when coalesce(小区代码,'')<>'' then 小区代码 else ") + owner + u(" end")) +
         u("=(case when coalesce(") + estateTerm + u(",'')<>'' then ") + estateTerm + u(" else ") + owner + u(" end))");
}

namespace {
// The estate by the rule of the rows of house code `code` (an SQL text) in a statement over one
// ledger table, compared without regard to case.
QString codeRowsEstateTerm(const QString& code) {
  return u("(case when coalesce(小区代码,'')<>'' then 小区代码 else ") + OwnerEstateTerm(code) + u(" end)");
}
QString codeRowsEstate(const QString& code) { return SqlQuote::StoredKey(codeRowsEstateTerm(code)); }
}  // namespace

QString HouseRowsCondition(const QString& estate, const QString& house) {
  const QString code = SqlQuote::Stored(house);
  return u("(房屋代码=") + code + u(")and") +
         (estate.isEmpty() ? u("(") + codeRowsEstate(code) + u("=") + OwnerEstateTerm(code) + u(")")
                           : SqlQuote::StoredIs(codeRowsEstateTerm(code), estate));
}

QString ListedHouseRows(const QString& estate, const QString& house) {
  const QString code = SqlQuote::Stored(house);
  return u("(房屋代码=") + code + u(")and") + SqlQuote::StoredIs(codeRowsEstateTerm(code), estate);
}

QString ListedHouseRows(TDataSet* houses) {
  if (!houses || !houses->Active() || houses->IsEmpty()) return u("(0=1)");
  TField* estate = houses->FindField(u("小区代码"));
  return ListedHouseRows(estate ? estate->AsString() : QString(), houses->FieldByName(u("房屋代码"))->AsString());
}

QString HouseCodeRowsOfEstate(const QString& estate, const QString& house) {
  const QString code = SqlQuote::Stored(house);
  return u("(房屋代码=") + code + u(")and(") + SqlQuote::StoredIs(codeRowsEstateTerm(code), estate) + u(" or ") +
         codeRowsEstateTerm(code) + u("='')");
}

QString StoredEstateHouse(const QString& estate, const QString& house) {
  return SqlQuote::StoredIs(u("coalesce(小区代码,'')"), estate) + u("and(房屋代码=") + SqlQuote::Stored(house) + u(")");
}

QString EstateRowsCondition(const QString& table, const QString& estate) {
  return SqlQuote::StoredIs(RowEstateTerm(table), estate);
}

const QStringList& HouseLedgerTables() {
  static const QStringList tables{u("收费汇总表"), u("收费明细表"), u("押金明细表"), u("房屋收费项目"), u("业主投诉表"), u("房屋租赁表")};
  return tables;
}

QStringList KeepRowsWithoutEstate(const QString& codes) {
  // The columns besides the estate of the tables' unique keys.
  const QHash<QString, QStringList> keys{{u("收费明细表"), {u("房屋代码"), u("年度"), u("月份"), u("收费名称")}},
                                         {u("房屋收费项目"), {u("房屋代码"), u("收费名称")}}};
  QStringList out;
  for (const QString& table : HouseLedgerTables()) {
    const QString owner = OwnerEstateTerm(table + u(".房屋代码"));
    QString sql = u("update ") + table + u(" set 小区代码=") + owner + u(",小区名称=(select m.小区名称 from 小区资料 m where m.小区代码=") +
                  owner + u(") where (coalesce(小区代码,'')='')and(") + codes + u(")and(") + owner + u("<>'')");
    if (keys.contains(table)) {
      QStringList same;
      for (const QString& k : keys[table]) same << u("x.") + k + u("=") + table + u(".") + k;
      sql += u("and not exists (select 1 from ") + table + u(" x where ") + same.join(u(" and ")) + u(" and x.小区代码=") + owner + u(")");
    }
    out << sql;
  }
  return out;
}

QString RowsWithoutEstateLeftToAnotherHouseSql(const QString& house) {
  const QString code = SqlQuote::Stored(house);
  const QString houses = u("select count(*) from 房屋资料 o where (o.房屋代码=") + code + u(")and(coalesce(o.小区代码,'')");
  const QString passes = u("((") + houses + u("='')) = 1)and((") + houses + u("<>'')) > 0)");
  QStringList parts;
  for (const QString& table : HouseLedgerTables())
    parts << u("select 1 from ") + table + u(" where (房屋代码=") + code + u(")and(coalesce(小区代码,'')='')and") + passes;
  return parts.join(u(" union all "));
}

QString BuildingLinesWithoutEstate(const QString& table) {
  QStringList shown;
  for (const QString& name : SearchFieldValues({u("select name from pragma_table_info('楼宇资料') order by cid")}, u("name"), false))
    shown << (name == u("楼宇代码") ? u("h.楼宇代码") : name == u("楼宇名称") ? u("min(h.楼宇名称)") : u("null"));
  return u("select ") + shown.join(u(",")) + u(" from ") + table +
         u(" h where coalesce(h.小区代码,'')='' and h.楼宇代码 is not null and not exists (select 1 from "
           "楼宇资料 b where coalesce(b.小区代码,'')='' and ") +
         SqlQuote::StoredKey(u("b.楼宇代码")) + u("=h.楼宇代码) group by ") + SqlQuote::StoredKey(u("h.楼宇代码"));
}

QString RowsOfBuildingLine(TDataSet* building) {
  return KeptEstateIs(building->FieldByName(u("小区代码"))->AsString()) + u("and(楼宇代码=") +
         SqlQuote::Stored(building->FieldByName(u("楼宇代码"))->AsString()) + u(")");
}

QString HouseCodesOfEstate(const QString& estate) {
  return u("房屋代码 in (select h.房屋代码 from 房屋资料 h where h.小区代码=") + SqlQuote::Stored(estate) + u(")");
}

QString HouseCodeIs(const QString& code) { return u("房屋代码=") + SqlQuote::Stored(code); }

bool HouseCodeKept(TADOConnection* main, const QString& code) {
  if (TypedCode(code).isEmpty()) return false;
  if (!HousesOfCode(main, code).isEmpty()) return true;
  // A house gone from the register still has its bills and movements; an operator working on
  // one estate sees only the rows that estate may see.
  const QString rows = GardenScoped ? HouseCodeRowsOfEstate(CurrentGardenCode, code) : HouseCodeIs(code);
  QStringList any;
  for (const QString& table : HouseLedgerTables()) any << u("exists (select 1 from ") + table + u(" where ") + rows + u(")");
  TADOQuery q;
  q.SetConnection(main);
  q.SQL.Add(u("select ") + any.join(u(" or ")));
  q.Open();
  return !q.IsEmpty() && q.Fields()[0]->AsInteger() != 0;
}

QString UnknownHouseCodeMessage(const QString& code) { return u("房屋代码“") + code + u("”不存在,请重新输入!"); }

bool ReadTypedHouse(const QString& text, QWidget* box, TypedHouse& house) {
  house = {TypedCode(text), std::nullopt};
  if (house.code.isEmpty()) return true;
  bool cancelled = false;
  house.estate = ChooseEstateOfHouse(Dm1->ADO_system, house.code, std::nullopt, box ? box->window() : nullptr, &cancelled);
  // The code as the register keeps it (the clerk may have typed it in other letters).
  if (house.estate)
    for (const HouseOfCode& h : HousesOfCode(Dm1->ADO_system, house.code))
      if (SameEstateCode(h.estate, *house.estate)) house.code = h.code;
  if (!cancelled && !house.estate && !HouseCodeKept(Dm1->ADO_system, house.code)) {
    ShowNotice(UnknownHouseCodeMessage(house.code));
    cancelled = true;
  }
  if (cancelled && box) box->setFocus();
  return !cancelled;
}

QString TRowHouses::EstateOf(const QString& estate, const QString& code) {
  if (!estate.isEmpty()) return estate;
  // One key for the codes the tables take for one.
  const QString key = CodeKey(code);
  const auto found = owners_.constFind(key);
  if (found != owners_.constEnd()) return *found;
  return *owners_.insert(key, EstateOfRowsWithoutEstate(main_, code));
}

bool TRowHouses::Same(const QString& estateA, const QString& codeA, const QString& estateB, const QString& codeB) {
  return SameEstateCode(codeA, codeB) && SameEstateCode(EstateOf(estateA, codeA), EstateOf(estateB, codeB));
}

bool OfficeHasSeveralEstates(TADOConnection* main) {
  TADOQuery q;
  q.SetConnection(main);
  q.SQL.Add(u("select count(*) from 小区资料"));
  q.Open();
  return !q.IsEmpty() && q.Fields()[0]->AsInteger() > 1;
}

TEstateNames::TEstateNames(TADOConnection* main) {
  TADOQuery q;
  q.SetConnection(main);
  q.SQL.Add(u("select 小区代码, 小区名称 from 小区资料"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) names_.insert(CodeKey(q.Fields()[0]->AsString()), q.Fields()[1]->AsString());
}

QString TEstateNames::Of(const QString& estate) const {
  const QString name = names_.value(CodeKey(estate));
  return name.isEmpty() ? estate : name;
}

bool TRowEstateNames::ShowsItsOwnName(const QString& name, const QString& code) {
  return !TypedCode(name).isEmpty() || TypedCode(code).isEmpty();
}

QString TRowEstateNames::Shown(const QString& name, const QString& estate, const QString& code) {
  if (ShowsItsOwnName(name, code)) return name;
  return Of(TypedCode(estate), code);
}

QString TRowEstateNames::ShownOf(TDataSet* rows) {
  auto text = [rows](const char* field) {
    TField* f = rows->FindField(u(field));
    return f ? f->AsString() : QString();
  };
  return Shown(text("小区名称"), text("小区代码"), text("房屋代码"));
}

QString HouseEstateNameTerm(const QString& house, const QString& schema) {
  const QString estate = TypedCodeTerm(u("coalesce(") + house + u(".小区代码,'')"));
  return u("coalesce(nullif(") + TypedCodeTerm(u("coalesce(") + house + u(".小区名称,'')")) + u(",''),nullif((select min(m.小区名称) from ") + schema +
         u("小区资料 m where m.小区代码=") + SqlQuote::StoredKey(estate) + u("),''),") + estate + u(")");
}

int EstateNameRoom(const QFontMetrics& cells) {
  // Twelve characters: the estates' usual names whole, and a list's house code, building and
  // owner still beside the column when a name runs to the field's forty.
  return cells.horizontalAdvance(QString(12, QChar(0x56ed)));  // 园
}

int EstateColumnWidth(TCustomDBGridEh* grid) {
  // As wide as the longest estate name (with the cell's margins), never wider, nor wider than
  // the room an estate name is given.
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(u("select 小区名称 from 小区资料"));
  q.Open();
  const QFontMetrics cells(grid->GridFont().Font);
  const QFontMetrics titles(grid->TitleFont().Font);
  int widest = titles.horizontalAdvance(u("小区"));  // never narrower than its title
  for (q.First(); !q.Eof(); q.Next()) widest = std::max(widest, cells.horizontalAdvance(q.Fields()[0]->AsString().trimmed()));
  return std::min(widest, EstateNameRoom(cells)) + 8;
}

namespace {
bool IsCodeColumn(TColumnEh* column, const QString& code) {
  return column->FieldName().compare(code, Qt::CaseInsensitive) == 0 ||
         column->Title()->Caption().section(QLatin1Char('|'), -1).trimmed() == code;
}
}  // namespace

void PlaceEstateColumn(TCustomDBGridEh* grid) {
  // Just after the house code (in a list of buildings, the building code; in a list of charge
  // items, the item's name), so that two estates' rows of one code are told apart at a glance. After it, not before: the code keeps
  // its place (the first column of most lists), and a single estate's hidden column never
  // becomes the row's first cell. The code column is known by its field or, in a list whose
  // rows are worked out, by its title.
  TDBGridColumnsEh* columns = grid->Columns();
  TColumnEh* estate = nullptr;
  for (int i = 0; i < columns->Count() && !estate; ++i)
    if (columns->Items(i)->Title()->Caption().section(QLatin1Char('|'), -1).trimmed() == u("小区")) estate = columns->Items(i);
  if (!estate) return;
  for (const char* code : {"房屋代码", "楼宇代码", "收费名称"}) {
    for (int i = 0; i < columns->Count(); ++i) {
      if (columns->Items(i) != estate && IsCodeColumn(columns->Items(i), u(code))) {
        // The two name the row: the columns opening wide for their values never push them out
        // of the list's view.
        columns->Items(i)->KeepInView = true;
        estate->KeepInView = true;
        const int from = columns->IndexOf(estate);
        const int to = from < i ? i : i + 1;
        if (from != to) columns->Move(from, to);
        return;
      }
    }
  }
}

QString EstatelessLineName() { return u("（没有所属小区）"); }

void NameEstateOfRowsWithoutOne(TDataSet* rows, const QString& field) {
  // Once per list and field: a list the data module keeps is shown by every window that opens.
  const QByteArray mark = "estateNamesOf:" + field.toUtf8();
  if (rows->property(mark.constData()).toBool()) return;
  rows->setProperty(mark.constData(), true);
  auto names = std::make_shared<std::optional<TRowEstateNames>>();
  const auto install = [names, field](TDataSet* d) {
    names->reset();
    TField* name = d->FindField(field);
    TField* estate = d->FindField(u("小区代码"));
    TField* house = d->FindField(u("房屋代码"));
    if (!name || !estate) return;
    if (!house) {
      // A list of estates or buildings: its line kept without an estate says so.
      name->OnGetText = [estate](TField* sender, QString& text, bool displayText) {
        text = sender->AsString();
        if (displayText && text.trimmed().isEmpty() && estate->AsString().trimmed().isEmpty()) text = EstatelessLineName();
      };
      return;
    }
    name->OnGetText = [names, estate, house](TField* sender, QString& text, bool displayText) {
      text = sender->AsString();
      if (!displayText || TRowEstateNames::ShowsItsOwnName(text, house->AsString())) return;
      if (!*names) names->emplace(Dm1->ADO_system);
      text = (*names)->Shown(text, estate->AsString(), house->AsString());
    };
    // The filter row compares, and lists, the name the list shows.
    name->OnShownValue = [names, name, estate, house](const std::function<Variant(const TField*)>& stored) {
      const Variant own = stored(name);
      const QString code = stored(house).toString();
      if (TRowEstateNames::ShowsItsOwnName(own.toString(), code)) return own;
      if (!*names) names->emplace(Dm1->ADO_system);
      return Variant((*names)->Shown(own.toString(), stored(estate).toString(), code));
    };
  };
  TDataSetNotifyEvent before = rows->AfterOpen;
  rows->AfterOpen = [before, install](TDataSet* d) {
    install(d);
    if (before) before(d);
  };
  if (rows->Active()) install(rows);
}

QString ShownEstateNameTerm(const QString& field) {
  // The columns of the list's own table are named without a qualifier: the look-ups read
  // 房屋资料 and 小区资料 through columns of other names, so that the names stay the list's.
  const QString estate = u("(case when ") + TypedCodeTerm(u("coalesce(小区代码,'')")) + u("<>'' then ") + TypedCodeTerm(u("小区代码")) +
                        u(" else coalesce((select min") + SqlQuote::StoredKey(u("coalesce(o.k,'')")) +
                        u(" from (select 小区代码 as k, 房屋代码 as c from 房屋资料) o where o.c=") + TypedCodeTerm(u("房屋代码")) +
                        u("),'') end)");
  const QString name = u("(select min(m.n) from (select 小区代码 as e, 小区名称 as n from 小区资料) m where m.e=") +
                       SqlQuote::StoredKey(estate) + u(")");
  return u("(case when ") + TypedCodeTerm(u("coalesce(") + field + u(",'')")) + u("<>'' or ") +
         TypedCodeTerm(u("coalesce(房屋代码,'')")) + u("='' then ") + field +
         u(" else coalesce(nullif(") + name + u(",''),") + estate + u(") end)");
}

QString EstateColumnSortTerm(TColumnEh* column) {
  TCustomDBGridEh* grid = column->OwnerGrid();
  TDataSet* rows = grid ? grid->DataSet() : nullptr;
  const QByteArray mark = "estateNamesOf:" + column->FieldName().toUtf8();
  if (!rows || !rows->property(mark.constData()).toBool() || !rows->FindField(u("小区代码")) || !rows->FindField(u("房屋代码")))
    return column->FieldName();
  return ShownEstateNameTerm(column->FieldName());
}

TColumnEh* AddEstateColumn(TCustomDBGridEh* grid, const QString& field) {
  TColumnEh* column = AddGridColumn(grid, field, u("小区"), true, EstateColumnWidth(grid));
  if (grid->DataSource() && grid->DataSource()->DataSet()) NameEstateOfRowsWithoutOne(grid->DataSource()->DataSet(), field);
  column->SetVisible(OfficeHasSeveralEstates(Dm1->ADO_system));
  // A name longer than the column's room ends in "…", and the mouse over it shows it whole.
  column->SetEndEllipsis(true);
  column->SetToolTips(true);
  PlaceEstateColumn(grid);
  return column;
}
