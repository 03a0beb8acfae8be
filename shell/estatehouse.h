#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

class QPushButton;
class QTableWidget;
class TADOConnection;
class TDataSet;

// House codes are unique only within an estate: two estates may both keep a house "0101".
// Where an operator names a house by its code, the house meant is chosen here.

// A house of 房屋资料 as the choice shows it.
struct HouseOfCode {
  QString estate;      // 小区代码, empty for a house kept without an estate
  QString estateName;  // 小区名称
  QString building;    // 楼宇名称
  QString code;        // 房屋代码
  QString owner;       // 业主名称
};

// A house code is taken whole by the routines finding houses and their rows (HousesOfCode,
// ChooseEstateOfHouse, HouseCodeKept, HouseCodeIs): a code typed into a box is read first, by
// TypedCode (or FilterValue, a box listing the codes as stored), and a code read from the file
// is the very text it holds, so that of a house kept as 'A-2-301 ' beside 'A-2-301' each names
// its own house.
//
// The houses that keep code `code` (compared as the database compares codes), in order of their
// estates; only the log-in's estate's house when the office works per estate.
QVector<HouseOfCode> HousesOfCode(TADOConnection* main, const QString& code);

// The window "选择房屋" that lists each estate's house of one code with its estate, building and
// owner; 选中 (or a double click, or Enter) takes the current line.
class TForm_choose_estate_house : public QDialog {
  Q_OBJECT
 public:
  TForm_choose_estate_house(const QVector<HouseOfCode>& houses, QWidget* parent = nullptr);

  QTableWidget* ListHouses = nullptr;
  QPushButton* bitbtn_select = nullptr;
  QPushButton* bitbtn_close = nullptr;

  // The line taken, -1 before 选中.
  int Chosen() const { return chosen_; }

 public slots:
  void bitbtn_selectClick();

 private:
  int chosen_ = -1;
};

// The estate of the house of code `code` the operator means: the only estate keeping the code;
// `preferred` when it is one of several keeping it (the estate of the row being edited); else
// the one chosen in TForm_choose_estate_house. Nothing when no house keeps the code or the
// operator closed the choice (`cancelled` tells which).
std::optional<QString> ChooseEstateOfHouse(TADOConnection* main, const QString& code,
                                           const std::optional<QString>& preferred = std::nullopt, QWidget* parent = nullptr,
                                           bool* cancelled = nullptr);

// Whether the office keeps anything of house code `code` (blanks alone keep nothing): a house
// of the register, or rows of the ledgers (HouseLedgerTables) a house since removed left;
// for an operator working on one estate, only what that estate may see.
bool HouseCodeKept(TADOConnection* main, const QString& code);
// "房屋代码“X”不存在,请重新输入!": a typed code the office keeps nothing of.
QString UnknownHouseCodeMessage(const QString& code);
// The house a clerk typed the code of into a box: the code as TypedCode reads it (empty when
// nothing was typed), as the register keeps it when a house keeps it, and the estate of its house as ChooseEstateOfHouse chooses it (none when
// no house of the register keeps the code).
struct TypedHouse {
  QString code;
  std::optional<QString> estate;
};
// Reads `text`, typed into `box`. False, with the focus back in `box`, when the clerk closed
// the choice of estates or the office keeps nothing of the code (told by
// UnknownHouseCodeMessage: a code of no house is never counted as a house without rows).
bool ReadTypedHouse(const QString& text, QWidget* box, TypedHouse& house);

// The estate of a row, one rule for every statement, list, count and join: estate codes
// compare without regard to letter case, and a row written without an estate (older releases
// wrote such rows) belongs to the house, and so the building, of the lowest estate code keeping
// its house code (a house kept without an estate before any estate's).
//
// The SQL term of the estate that rows without an estate of house code `codeExpr` belong to:
// empty text when no house keeps the code. `schema` prefixes 房屋资料 ("kelo." on an attachment).
QString OwnerEstateTerm(const QString& codeExpr, const QString& schema = QString());
// The SQL term of the estate of the row `row` (the table's name or alias in the statement) of an
// estate-keyed ledger (收费明细表, 押金明细表, 业主投诉表, …): its own 小区代码, else the owner
// above; compared, grouped and ordered by the letter rule over the whole text (SqlQuote::StoredKey).
QString RowEstateTerm(const QString& row, const QString& schema = QString());
// "select 房屋代码, <owner> from 房屋资料 group by 房屋代码": per house code the estate owning its
// rows without an estate (read once where a statistic looks the owners up in memory).
QString OwnerEstatesQuery();
// The estate owning rows without an estate for house code `code` (read as TypedCode reads it,
// as the lists' estate term reads a row's code); empty text also when no house keeps it.
QString EstateOfRowsWithoutEstate(TADOConnection* main, const QString& code);
// The rows of house `house` of estate `estate` by the rule, in a statement over one table that
// carries 小区代码 and 房屋代码 (its columns named without a qualifier): the rows written with the
// estate in any letter case, and those written without one when that estate owns them. An
// empty `estate` (a row written without one) names the house that owns such rows. On 房屋资料
// itself it is the house. "(房屋代码='H')and(<the row's estate by the rule>='E')".
QString HouseRowsCondition(const QString& estate, const QString& house);
// The rows of the house a list of 房屋资料 shows, the house as the list read it (`estate` its
// 小区代码 as kept, empty when kept without one): the rows of that estate by the rule. A house
// listed without an estate has the rows without an estate no other house owns; once it is gone
// (another seat deleted it since the list read it) those rows belong to another estate's house
// of the code by the rule, and the list shows none of them, never that house's ledger.
QString ListedHouseRows(const QString& estate, const QString& house);
// The same for the current row of `houses` (a list over 房屋资料); no row at all when it is empty.
QString ListedHouseRows(TDataSet* houses);
// The rows of house code `house` an operator working on estate `estate` sees where that estate
// keeps no house of the code: those of the estate by the rule, and those of no estate (no
// house keeps the code), never those another estate's house of the code owns.
QString HouseCodeRowsOfEstate(const QString& estate, const QString& house);
// The same as HouseRowsCondition over SQL terms (e.g. bound parameters "?1", "?2"): `estateTerm`
// and `houseTerm`.
QString HouseRowsTerm(const QString& estateTerm, const QString& houseTerm);
// One row's own key, where a statement names a row by what it holds (a bill row of an item
// and month): "(coalesce(小区代码,'') collate nocase='E')and(房屋代码='H')", the estate the row
// was written with (letter case aside); empty only for rows written without one.
QString StoredEstateHouse(const QString& estate, const QString& house);
// The rows of estate `estate` by the rule in table `table` (its name or alias in the statement;
// a table carrying 房屋代码): "(<the row's estate by the rule>='E')".
QString EstateRowsCondition(const QString& table, const QString& estate);
// The tables whose rows belong to a house by 小区代码 and 房屋代码 (the ledgers, the charge
// standards, complaints and leases).
const QStringList& HouseLedgerTables();
// The statements that write into the rows of HouseLedgerTables written without an estate the
// estate that owns them by the rule as the houses stand when they run, for the house codes
// `codes` takes (a condition over the ledger's 房屋代码: HouseCodeIs, HouseCodesOfEstate). Run
// in the same transaction before a house comes (added, or renamed to a code), goes (deleted,
// renamed away) or its estate changes its code, they keep every such row with the house it
// belonged to: a newcomer of a lower estate code never takes over another house's bills,
// payments and deposits, nor does the other estate's house of the code when the owner goes. A
// row whose table key already holds a row of that estate keeps no estate.
QStringList KeepRowsWithoutEstate(const QString& codes);
// A statement finding the rows of HouseLedgerTables written without an estate of house code
// `house` that the house of the code kept without one owns and another estate's house of the code
// would own once it is gone: no statement can give them an estate that keeps them with it, so
// such a house is not deleted while they are there. None when another house kept without an
// estate keeps the code too, or no house keeps it with one.
QString RowsWithoutEstateLeftToAnotherHouseSql(const QString& house);
// The building lines a window lists the rows of `table` (houses, meter readings) kept without an
// estate under, for the building codes they name that no building kept without an estate holds:
// a select of 楼宇资料's columns, every one Null but the code and the rows' name of it, to follow
// "select * from 楼宇资料" after a "union all". Such rows are there to be mended or removed.
QString BuildingLinesWithoutEstate(const QString& table);
// The rows of a window's building line `building` (a row of 楼宇资料 or of BuildingLinesWithoutEstate):
// those of its estate, letter case aside, and of its code; under a line without an estate (Null
// or empty, as older releases and imports left it) those kept without one.
QString RowsOfBuildingLine(TDataSet* building);
// "房屋代码='H'" for KeepRowsWithoutEstate.
QString HouseCodeIs(const QString& code);
// The house codes the houses of estate `estate` keep, for KeepRowsWithoutEstate.
QString HouseCodesOfEstate(const QString& estate);
// The houses of ledger rows a command walks through in memory, by the rule: an estate in any
// letter case, a row written without one on the house that owns such rows (asked of the main
// database once per house code).
class TRowHouses {
 public:
  explicit TRowHouses(TADOConnection* main) : main_(main) {}
  // The estate of a row of estate `estate` (empty when written without one) and house `code`.
  QString EstateOf(const QString& estate, const QString& code);
  // Whether two rows belong to the same house.
  bool Same(const QString& estateA, const QString& codeA, const QString& estateB, const QString& codeB);

 private:
  TADOConnection* main_;
  QHash<QString, QString> owners_;  // house code (CodeKey) -> the estate owning its rows without one
};
// Whether two estate codes are the same estate, or two house codes the same code (letter case
// aside as the tables compare: a to z only).
bool SameEstateCode(const QString& a, const QString& b);

// Showing the estate where two estates' rows or lines look alike.

// Whether the office keeps more than one estate (小区资料): an office of one estate hides the
// estate columns.
bool OfficeHasSeveralEstates(TADOConnection* main);
// The estates' names by code (小区资料); a code without a name stands for itself.
class TEstateNames {
 public:
  explicit TEstateNames(TADOConnection* main);
  QString Of(const QString& estate) const;

 private:
  QHash<QString, QString> names_;
};
// The name of a row's estate by the rule (TRowHouses): what a print shows beside the house code.
class TRowEstateNames {
 public:
  explicit TRowEstateNames(TADOConnection* main) : houses_(main), names_(main) {}
  // The name of the estate of a row of estate `estate` (empty when written without one) and
  // house `code`; empty when no estate keeps the code.
  QString Of(const QString& estate, const QString& code) { return names_.Of(houses_.EstateOf(estate, code)); }
  // The estate name a list shows for a row keeping name `name`, estate `estate` and house
  // `code`: its own name; a row kept without a name (an older release's, another tool's) the
  // name of its estate by the rule, so that two estates' houses of one code never look alike.
  QString Shown(const QString& name, const QString& estate, const QString& code);
  // Whether a row keeping name `name` and house `code` shows its own name: it has one, or no house
  // to take another from (blanks around either, IsCodeBlank, count for nothing, as in
  // ShownEstateNameTerm). Asked before the names are read, which a list reads once.
  static bool ShowsItsOwnName(const QString& name, const QString& code);
  // The same for the current row of `rows`, read from its fields 小区名称, 小区代码 and 房屋代码
  // (a field it lacks counts as empty).
  QString ShownOf(TDataSet* rows);

 private:
  TRowHouses houses_;
  TEstateNames names_;
};

// The SQL term of the estate name shown for the house row `house` of 房屋资料 (its name or alias
// in the statement), as TRowEstateNames::Shown gives it: its own 小区名称, else the name 小区资料
// keeps for its estate code, else the code itself. `schema` prefixes 小区资料.
QString HouseEstateNameTerm(const QString& house, const QString& schema = QString());

class TCustomDBGridEh;
class TColumnEh;
class QFontMetrics;
// The most an estate's name takes in a list, in the cells' font: a longer name is elided and
// shown whole in its tool tip.
int EstateNameRoom(const QFontMetrics& cells);
// The width of an estate column "小区" of `grid`: the longest estate name of the office (at most
// EstateNameRoom), never narrower than the title, with the cell's margins.
int EstateColumnWidth(TCustomDBGridEh* grid);
// Moves the grid's estate column "小区" just after its 房屋代码 column (in a list of buildings
// without one, after its 楼宇代码; in a list of charge items, after its 收费名称), known by field
// or title; nothing without any. Every
// column added to a grid calls it, so the column stands there whatever the order they are added.
void PlaceEstateColumn(TCustomDBGridEh* grid);
// A column "小区" over the list's `field` (the estate's name), sortable; shown only when the
// office keeps more than one estate. It stands just after the grid's 房屋代码 column when the
// grid has one, in a list of buildings just after its 楼宇代码, in a list of charge items just
// after its 收费名称 (else at the end), as wide as the
// longest estate name up to EstateNameRoom (a longer name elided, whole in its tool tip). Print
// and export follow the grid's shown columns. A row of the list's estate-keyed ledger written
// without an estate (or its name) shows the name of the estate it belongs to by the rule.
TColumnEh* AddEstateColumn(TCustomDBGridEh* grid, const QString& field);
// The estate name a list of estates or buildings shows on its line kept without an estate (小区代码
// Null or empty, as older releases and imports left it): （没有所属小区）.
QString EstatelessLineName();
// The estate names `rows` shows in `field` (AddEstateColumn names its list's so): a ledger's row
// written without an estate (or its name) the name of the estate it belongs to by the rule, asked
// once per house code while the list stays open; in a list without house codes (estates,
// buildings) a line kept without an estate EstatelessLineName. Only what is shown changes.
void NameEstateOfRowsWithoutOne(TDataSet* rows, const QString& field);
// The SQL term of the estate name such a column shows, over the list's own table (its columns
// `field`, 小区代码 and 房屋代码 named without a qualifier): what a sort by the column orders by.
QString ShownEstateNameTerm(const QString& field);
// What a list sorted by `column` orders by: ShownEstateNameTerm for an estate column that names
// the estate of rows written without one, else the column's field.
QString EstateColumnSortTerm(TColumnEh* column);
