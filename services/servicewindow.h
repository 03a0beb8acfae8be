#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <initializer_list>

#include "platform/datetime.h"

class QGridLayout;
class QObject;
class QPushButton;
class QWidget;
class TDBGridEh;
class TPrintDBGridEh;
class TCustomDBEditEh;
class TDataSource;
class TDBDateTimeEditEh;
class TDBEditEh;
class TDBComboBoxEh;
class TDBCheckBoxEh;
class TDBMemo;

// Small pieces the complaint, upkeep, document and work-log windows share.

// Joins one condition into a condition text: the first stands alone, every later one gets
// "and" directly before it. `condition` is already in parentheses.
void AddCondition(QString& where, const QString& condition);
// "(field like '%value%' ESCAPE '\')": the value is matched literally, quotes and wildcards
// included.
QString ContainsCondition(const QString& field, const QString& value);
// "(field = 'value')" with the value quoted.
QString EqualsCondition(const QString& field, const QString& value);

// A date box counts as empty when its text begins with a blank (the empty mask).
bool DateBoxEmpty(const TCustomDBEditEh* box);

// The check of a 从/到 pair of date boxes.
enum class DateRangeState { Empty, Filled, OneMissing, Reversed };
DateRangeState CheckDateRange(const TCustomDBEditEh* from, const TCustomDBEditEh* to);
// Shows the message for a failed pair (OneMissing: `missing`; Reversed: `reversed`), focuses
// `from` and returns false; true for an empty or a filled pair.
bool AcceptDateRange(TCustomDBEditEh* from, TCustomDBEditEh* to, const QString& missing, const QString& reversed);
// The day of a filled date box (its date without the time).
TDateTime DateBoxDay(const TCustomDBEditEh* box);

// Bound editors with their object name.
TDBEditEh* MakeDBEdit(QWidget* parent, const char* name, TDataSource* source, const QString& field);
TDBDateTimeEditEh* MakeDBDateEdit(QWidget* parent, const char* name, TDataSource* source, const QString& field);
TDBComboBoxEh* MakeDBCombo(QWidget* parent, const char* name, TDataSource* source, const QString& field);
TDBMemo* MakeDBMemo(QWidget* parent, const char* name, TDataSource* source, const QString& field);
// On a double click each memo opens the memo editor over its own field of `source`, read-only
// while the memo is.
void ViewMemosOnDoubleClick(QWidget* parent, TDataSource* source, std::initializer_list<TDBMemo*> memos);
TDBCheckBoxEh* MakeDBCheck(QWidget* parent, const char* name, TDataSource* source, const QString& field,
                           const QString& caption);
// An unbound date box (the query dialogs' 从 and 到).
TDBDateTimeEditEh* MakeDateBox(QWidget* parent, const char* name);

// The print of the document lists: "公司文件明细表打印列表" centred, the page number at the right.
TPrintDBGridEh* NewCompanyFilePrint(QObject* owner, TDBGridEh* grid);

// A search dialog of the service windows (caption "查询"): the window's own fields, then
// 查询 (&F) and 返回 (&R) under them at the right.
class TServiceQueryDialog : public QDialog {
  Q_OBJECT
 public:
  QPushButton* bitbtn_seek = nullptr;    // 查询 (&F)
  QPushButton* bitbtn_return = nullptr;  // 返回 (&R)

 public slots:
  virtual void bitbtn_seekClick() = 0;

 protected:
  // The dialog `name` captioned "查询".
  TServiceQueryDialog(QWidget* parent, const char* name);
  // The two buttons made after the fields and placed in `row` of `grid` across its four
  // columns: 查询 runs bitbtn_seekClick, 返回 closes the dialog. Enter moves along `fields` and
  // searches after the last.
  void AddSearchButtons(QGridLayout* grid, int row, const QList<QWidget*>& fields);
};
