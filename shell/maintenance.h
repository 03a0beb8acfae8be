#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

#include "platform/datetime.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TADOQuery;
class TDataSource;
class TDBComboBoxEh;
class TDBGridEh;

// The maintenance windows of the system menu: backup and restore of the main database file,
// initialisation (emptying chosen tables) and clean-up (deleting chosen houses' rows of a
// range of months).

// The main database file the connection Dm1.ADO_system uses, as an absolute path.
QString MainDatabaseFile();


// Removes what killed backups left: their hidden copies (".NAME.part-XXXXXX") that no process
// holds, in the folders they were made in. Each backup notes the folder of its copy in the data
// folder of `mainFile` while it works, so the next start finds them wherever they lie.
void RemoveBackupLeftovers(const QString& mainFile);

// What long work on the whole file tells its window: what it does now (a Chinese sentence),
// how much of it is done; false when the operator gave it up (the work then stops where
// stopping leaves everything as it was).
using TWorkProgress = std::function<bool(const QString& stage, qint64 done, qint64 total)>;

// Runs `statements` through Dm1.q_search in one transaction of the main connection: all of
// them land or none. The database's error goes on to the caller. `progress`, when given, is
// told `stage` and the statements done while they run; when the operator gives the work up,
// nothing lands and the answer is false.
bool RunStatementsInOneTransaction(const QStringList& statements, const TWorkProgress& progress = {},
                                   const QString& stage = QString());

// Backup: why `target` cannot take a backup (empty, a folder, one of the program's own
// database files, a missing folder), or empty when it can.
QString BackupTargetProblem(const QString& target);
// Copies the main database through SQLite's online backup (consistent while other seats
// write) into a file beside `target`, leaves out of the copy the tables, indexes, triggers and
// views of names the program does not make (another tool's, named in `leftOut`), checks the
// copy as 数据恢复 checks the file it is given, and only then gives it the target's name in one
// rename. False with the reason when any step fails, a copy 数据恢复 would refuse too; the
// target is then as it was.
bool BackupMainDatabase(const QString& target, QString* error, const TWorkProgress& progress = {},
                        QStringList* leftOut = nullptr);
// What 数据恢复 refuses in a database file besides missing parts: the tables, columns, indexes,
// triggers, views and text indexes the program does not make or defines otherwise, each as a
// short Chinese description; empty for a file of only the program's own objects.
QStringList ForeignObjectsOf(const QString& file);
// What a start tells the administrator of a main database `file` holding `foreign` (found by
// ForeignObjectsOf): what they are, and whether a backup leaves them out or cannot be made.
QString ForeignObjectsNotice(const QString& file, const QStringList& foreign);

// Restore: why `chosen` cannot be restored (missing, a folder, the live file, empty, damaged,
// or lacking tables or columns other than those an older release's file lacks), or empty when
// it can.
QString RestoreSourceProblem(const QString& chosen);
// Replaces the main database by a checked copy of `chosen`. The copy is brought to this
// release's shape as start-up brings an older file (TDm1::UpgradeMainDatabase) and refused
// when it then lacks anything or holds schema objects the program does not make (triggers,
// views, indexes, tables, columns). Refused while another seat has the office open. The
// connection Dm1.ADO_system is closed (the caller opens it again); the replaced file is kept
// beside it as "kelo-恢复前-yyyyMMdd-HHmmss.db" (its name in `kept`); the new file takes the
// main file's name in one atomic rename, so at every moment the main file is the old or the
// new one. The file kept is a copy of its own (written whole before the swap), never a second
// name of the live file. A note beside the main file (".kelo.db.restoring-XXXXXX", held while
// the restore works) lets the next start tell a restore that was killed (InterruptedRestoreNotice).
// What the administrator must be told of the files beside the chosen one and the main file (a
// journal or log that was not theirs, left unused or set aside) goes to `notices`; what the
// upgrade of an older file has to say is told as the connection opens it. Every refusal is
// Chinese.
bool RestoreMainDatabase(const QString& chosen, QString* kept, QString* error, QStringList* notices = nullptr,
                         const TWorkProgress& progress = {});
// What the start tells of a restore killed before its end (its note left beside `mainFile` and
// held by no process): that the data are still as before it, or, when it had already put the
// new file in place, that it is done and where the old file is kept; one notice for each note,
// none when there was none. The note goes, and so does a copy of the old file that a restore
// killed before its swap made: `before` is given each notice and its note first.
QStringList InterruptedRestoreNotices(const QString& mainFile,
                                      const std::function<void(const QString& notice, const QString& note)>& before);

// A dialog over one database file: the caption "目的数据库名：" (Label1), the chosen file (Edit1,
// read-only), its browse button (SpeedButton1 "..."), the action (BitBtn1) and 返回 (BitBtn2),
// each button wired to its handler.
class TDatabaseFileDialog : public QDialog {
  Q_OBJECT
 public:
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;           // the chosen file, read-only
  QToolButton* SpeedButton1 = nullptr;  // browse
  QPushButton* BitBtn1 = nullptr;       // the action
  QPushButton* BitBtn2 = nullptr;       // 返回

  // What tells the dialogs apart: the object name, the caption, the action's caption, and the
  // browse: its title, and whether it names a file to write (a save dialog, ".db" added) or one
  // to read (an open dialog).
  struct TLook {
    const char* name;
    const char* title;
    const char* actionCaption;
    const char* browseTitle;
    bool writes;
  };

 public slots:
  // The file dialog over the database files, starting from the chosen file; a chosen file
  // replaces it.
  void SpeedButton1Click();
  virtual void BitBtn1Click() = 0;
  void BitBtn2Click();

 protected:
  TDatabaseFileDialog(QWidget* parent, const TLook& look);

 private:
  TLook look_;
};

// 数据备份 (caption "系统备份管理"): copies the main database file to a chosen file.
class TForm_backup : public TDatabaseFileDialog {
  Q_OBJECT
 public:
  explicit TForm_backup(QWidget* parent = nullptr);
  void BitBtn1Click() override;  // 备份
};

// 数据恢复 (caption "系统恢复管理"): replaces the main database file by a chosen backup
// (RestoreMainDatabase) and opens the connection again. Needs the right 操作员设置.
class TForm_restore : public TDatabaseFileDialog {
  Q_OBJECT
 public:
  explicit TForm_restore(QWidget* parent = nullptr);
  void BitBtn1Click() override;  // 恢复
};

// 数据初始化 (caption "数据初始化"): empties the ticked tables, all in one transaction; working
// on one estate (GardenScoped), only that estate's rows. Needs the right 操作员设置.
class TForm_initialize : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_initialize(QWidget* parent = nullptr);

  // 收费项目, 业主资料, 楼宇资料, 房屋收费项目, 投诉明细表, 收费明细表, 实收费用明细表, 押金明细表.
  QCheckBox* CheckBox[8] = {};
  QPushButton* BitBtn1 = nullptr;  // 全选
  QPushButton* BitBtn2 = nullptr;  // 不选
  QPushButton* BitBtn3 = nullptr;  // 确定
  QPushButton* BitBtn4 = nullptr;  // 取消

  // The tables of the boxes, in the boxes' order.
  static QStringList Tables();

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
};

// The period of a clean-up: the first moment of the start month to the last second of the end
// month. False when the start month lies after the end month.
bool ArrangePeriod(int fromYear, int fromMonth, int toYear, int toMonth, TDateTime& start, TDateTime& end);

// Takes the link to their payment from the bill rows and the deposit offset rows `rows`
// selects (a condition on 小区代码 and 房屋代码) whose payment row is gone: a later payment may
// be given the row number.
QStringList DanglingPaymentLinks(const QString& rows);
// The same with the rows of each of the two tables chosen by a condition of its own: `rows`
// gives it for the table's name (收费明细表, 押金明细表).
QStringList DanglingPaymentLinks(const std::function<QString(const QString& table)>& rows);

// A house as the list of 数据整理 showed it: its 小区代码 as kept (empty when kept without one)
// and its 房屋代码.
struct TArrangedHouse {
  QString estate;
  QString house;
};

// The statements that clean the houses `houses`, each of its own estate: for each ticked table
// (应缴金额明细表, 实收金额明细表, 投诉明细表, 押金明细表) the rows of those houses (by the estate
// rule) dated within [start, end]; a house's 零头 and 押金 follow their ledgers (payments and
// deposit movements). The houses are kept in a table of the connection alone, and each
// statement takes the rows of a part of them at once, each house's through the tables' indexes
// of house codes: the work grows with the houses' rows, never with the houses times a table.
// A house named twice is cleaned once; the summed deposit rows are written in the order of
// `houses`. With 押金明细表 ticked, a period the deposit balance does not wholly count is
// refused (Exception with DepositCleanUpRefusal's reason): summing it would move a balance.
QStringList ArrangeStatements(const QList<TArrangedHouse>& houses, TDateTime start, TDateTime end,
                              const std::array<bool, 4>& tables);
// The same for one house of one estate.
QStringList ArrangeStatements(const QString& estate, const QString& house, TDateTime start, TDateTime end,
                              const std::array<bool, 4>& tables);

// 数据整理 (caption "数据清理"): deletes, for each marked house (of its own estate) and ticked
// table, the rows dated within the chosen months, all in one transaction. Needs the right
// 操作员设置.
class TForm_arrange : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_arrange(QWidget* parent = nullptr);

  QDateEdit* DateTimePicker1 = nullptr;  // 从 (yyyy年MM月)
  QDateEdit* DateTimePicker2 = nullptr;  // 到
  // 应缴金额明细表, 实收金额明细表, 投诉明细表, 押金明细表.
  QCheckBox* CheckBox[4] = {};
  QLineEdit* Edit1 = nullptr;               // 房屋代码
  TDBComboBoxEh* DBComboBoxEh3 = nullptr;  // 楼宇名称 (filled by the command)
  QPushButton* SpeedButton1 = nullptr;      // 查找
  TADOQuery* q_house = nullptr;
  TDataSource* ds_house = nullptr;
  TDBGridEh* DBGridEh1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // 确定
  QPushButton* BitBtn2 = nullptr;  // 返回

 public slots:
  void FormActivate();
  void SpeedButton1Click();
  void BitBtn1Click();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;
};
