#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

class QPushButton;
class QTableWidget;
class TADOConnection;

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

// Rows written without an estate belong to one house of their code only: the house of the
// lowest estate code keeping it (a house kept without an estate before any estate's).
// The estate owning those rows for house code `code`; empty text also when no house keeps it.
QString EstateOfRowsWithoutEstate(TADOConnection* main, const QString& code);
// "(房屋代码='H')and(coalesce(小区代码,'') in ('E'[, '']))": the ledger rows of house `code` of
// estate `estate`, with the rows written without an estate when they belong to this house.
QString EstateHouseRows(TADOConnection* main, const QString& estate, const QString& code);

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

class TCustomDBGridEh;
class TColumnEh;
// A column "小区" over the list's `field` (the estate's name), sortable; shown only when the
// office keeps more than one estate. It stands just before the grid's 房屋代码 column when the
// grid has one (else at the end), as wide as the longest estate name. Print and export follow
// the grid's shown columns.
TColumnEh* AddEstateColumn(TCustomDBGridEh* grid, const QString& field);
