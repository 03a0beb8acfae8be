#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/format.h"
#include "platform/money.h"

class TDataSet;

struct sqlite3;
struct sqlite3_value;
class Variant;

// A value of the main database that another hand (an older release, an import, another tool)
// left in a form the file's checks refuse today, and that bringing the file into the one
// stored form left as it was: it cannot be read as what its column holds, or rewriting it
// would make two records one. The administrator is given the list; every window still shows
// the row, and the row takes every other change.
struct LeftValue {
  QString table;
  qint64 row = 0;  // the row's rowid
  QString column;
  QString value;   // the stored value as text ("<blob>" for bytes)
  QString why;     // in Chinese: "不能读作日期", "改写后与另一条记录重复" ...
};

// Bringing a database file made by an older release to the shape its schema script gives a
// new file. The file's shape is counted in PRAGMA user_version: every step that has landed
// raises it by one, so an up-to-date file costs one pragma read. All steps run in one write
// transaction (BEGIN IMMEDIATE, waiting while another seat writes): a file is either left as
// it was or has every step that could be made. Each step checks what the file already holds,
// so running it on a file that has it changes nothing.
//
// A step that would lose or merge data is refused instead: the unique key of the bill rows is
// not added while two rows share one estate, house, item, year and month. The file keeps
// working without the key, the version stays below that step so the next start tries again,
// and `notices` tells the administrator which rows are doubled.
struct SchemaUpgrade {
  int fromVersion = 0;
  int toVersion = 0;
  QStringList notices;  // Chinese texts for the administrator
  // What the file lacked of the program's own objects and no step puts back (a table or a
  // column an older release had too): the file is not the program's and nothing was written.
  QStringList lacking;
  QStringList putBack;         // objects and count rows put back, as "触发器 NAME", "索引 NAME" ...
  QStringList replaced;        // checks of the forms an earlier release made, replaced by today's ("触发器 NAME")
  QStringList heldKeys;        // unique indexes left out while the rows they would key are doubled
  bool formsBrought = false;   // the values were brought into the stored forms in this run
  // Of the notices, those of the check of the file's own objects (what it put back, the keys it
  // held back, the values left as stored), beside those of the upgrade's steps.
  QStringList checkNotices;
  std::vector<LeftValue> left; // values that stayed as stored
  QMap<QString, int> brought;  // "table.column": the values rewritten into the stored form
  // The rows of 待告知 the work wrote its notices of what it changed or left into, in the same
  // transaction: until they are shown (UntoldNoticesShown) every start tells them.
  QList<qint64> toldRows;
  bool changed() const { return toVersion != fromVersion; }
};

// The form in which the main database keeps a column, chosen by its declared type and name:
// DATETIME columns hold 'YYYY-MM-DD HH:MM:SS' text or null, MONEY columns a number within the
// money type or null, codes and names that link rows (the columns named ...代码, 收费名称,
// 关联单位, 投诉单号, the bills' state 缴费状态 and the payments' method 缴费方式, which the links of
// the bills and the deposit offsets to their payments compare, and the other status words every
// reader compares exactly: a deposit movement's 操作类型, by which the balance signs its amount, a
// complaint's 处理结果, a house's 使用状况, and the words of a charge item its standards and bills
// copy: 停止收费, by which an item is offered, 计算公式, 收费面积, 收费周期 and 收费类别; and the item a
// payment paid, its 收费项目, as the bill names it) text without blanks around it, the bills' and
// payments' 年度 four digits and 月份 the month's number without a leading nought ("2015",
// "3", as the bill generation writes them) or null; the names a unique key compares (客户名称,
// 保洁名称, 设备名称, in every table keeping them) no nought byte, as none of the others holds
// one. The schema's checks refuse every other form in exactly these columns.
enum class StoredForm { None, Date, Money, Code, Year, Month, Name, Number };
StoredForm StoredFormOf(const QString& column, const QString& declaredType);
// SQL of the highest save number (保存编号) `table` holds, 0 for none; a value another tool
// left there that is no whole number numbers no save. What the counter of save numbers starts
// above, and keeps above (DrawSaveNumber).
QString StoredSaveNumbersMax(const QString& table);
// SQL of the highest save number the file holds, in its saves (收费汇总表) and, with `billRows`,
// its bill rows (收费明细表): the one floor the counter of save numbers starts above and is
// kept above, at the upgrade and at every draw.
QString StoredSaveNumbersFloor(bool billRows = true);

// A register of the main database keyed by a code: its table, the code's column, whether the
// code is unique within its estate, and the name of the columns of other tables naming its
// records. One list for the start, which trims a code another hand kept with blanks only where
// no other record of its register reads as the trimmed code, and for the windows, which copy a
// record's code into a row by the same judgement (StoredCodeChoice in shell/).
struct CodeRegister {
  const char* table;
  const char* column;
  bool perEstate;         // the key is the code within its estate
  const char* reference;  // the name of the columns naming it in other tables
  const char* alsoReference = nullptr;  // another such name (a payment's 收费项目 names an item)
  // A record kept without an estate is every estate's (an item offered to each): rows of any
  // estate may name it.
  bool everyEstatesWithoutOne = false;
};
std::span<const CodeRegister> CodeRegisters();
// The register whose records `column` of `table` names (the register's own key, or a column
// naming its records in another table); null for a column naming none.
const CodeRegister* CodeRegisterNamedBy(const QString& table, const QString& column);

// A code or a name holding a nought byte (U+0000), as another tool may write one. It is no code
// a window types nor one a statement finds (SQLite's length(), trim() and LIKE stop reading at the
// byte, a comparison does not), it cannot be told apart from the text before the byte on the
// screen, and what the byte stood for cannot be known: it is never dropped. The file's checks
// refuse it in every code column, for that reason; the start leaves it as stored and lists it
// (table, row, column, the value with the byte written "\0"); every window shows its row; and a
// path that would copy it into another row refuses, naming the row (NoughtByteRefusal); a
// statement that finds, changes or removes rows by such a stored value quotes it whole
// (SqlQuote::Stored), so it meets that row only. The one judge of it wherever a stored code or
// name is met.
bool HoldsNoughtByte(const QString& text);
// The value as the administrator and the clerk read it: ShownWithNoughtBytes (platform/format.h).
// What the clerk reads when work would copy such a value of `table`'s row `row` (its rowid) into
// other rows: the table, the row, the column and the value, then `refused` (what was not done).
QString NoughtByteRefusal(const QString& table, qint64 row, const QString& column, const QString& value, const QString& refused);
// The one judge of a stored row that work is about to copy into other rows or into another
// database (a payment, a print, a bill generation, an apportionment, a document's readers on the
// company's server): NoughtByteRefusal of the first of `columns` of the current row of `rows` (a
// list over `table`, each value as the list read it) that holds a nought byte, then `refused`;
// empty when none holds one. Every such refusal is made here, so the clerk is always told the
// row, never the data layer's general word on a text it cannot keep.
QString NoughtByteRefusalOfRow(const QString& table, TDataSet* rows, const QStringList& columns, const QString& refused);
QString NoughtByteRefusalOfRow(const QString& table, TDataSet* rows, std::span<const char* const> columns, const QString& refused);

// The words of the file's checks of the stored forms, and of a statement judging a stored value
// as they judge it. SQLite keeps a file's text in the encoding chosen when the file was made (the
// program makes UTF-8; another tool may make UTF-16), and the cheapest words hold in UTF-8 only:
// they make a nought byte of one byte and compare a code's first and last characters by their
// bytes. `AnyFile` words judge every value alike in every encoding, as the UTF-8 file's words do
// there: what a file of UTF-16 gets, and what a statement judging values of a file it does not
// look at uses.
enum class CheckWords { Utf8File, AnyFile };
// The words right for the database open on `db`, by its encoding: the one judge of it, for the
// start, 数据恢复 and 数据备份 alike.
CheckWords CheckWordsOf(sqlite3* db);
// The schema script (or a statement of it), kept in the UTF-8 file's words, in `words`. Only the
// script's own text is reworded so, its conditions naming a column ("new.代码"); a condition the
// program writes (StoredFormCondition and the statements built on it) is written in its words.
QString CheckedSqlIn(const QString& sql, CheckWords words);
// The schema script of `baseName` in the words right for `file` (CheckWordsOf); the script as it
// is when the file cannot be read.
QString SchemaScriptForFile(const QString& baseName, const QString& file);
// The same for the file open on `db` (null: a file that could not be opened), on that
// connection: a reading that opens the file anyway asks no connection of its own for it.
QString SchemaScriptForDatabase(const QString& baseName, sqlite3* db);
// SQL that is true when the value `x` (an expression) is in the form: the very conditions of
// the schema's checks, made of SQLite's own functions, in `words`.
QString StoredFormCondition(StoredForm form, const QString& x, CheckWords words);
// SQL that is true when `x` holds what `column` of the main database keeps (its stored form being
// `form`): the condition of the form, and for whether an item is still charged (停止收费) only the
// words the item window saves, "是" and "否", or nothing chosen (Null, which every list reads as
// "否"). The condition of the file's check of the column.
QString StoredColumnCondition(const QString& column, StoredForm form, const QString& x, CheckWords words);
// SQL that is true when a row of the main database's `table` holds each of `columns` in its
// stored form (those the schema holds to one): a row the file's checks take again when it is
// written anew. A row the start left as stored (a code holding a nought byte, one whose trim
// would make two records one) is false here. In the words right for any file.
QString StoredFormsTerm(const QString& table, const QStringList& columns);

// The whole number a text another hand stored spells (digits, full-width ones too, blanks
// around), or nothing.
std::optional<qint64> ReadStoredWholeNumber(const QString& text);

// The year or the month of a bill or a payment as the program reads a stored 年度 or 月份: the
// number its digits give (blanks around it and full-width digits aside, leading noughts
// counted as nothing), a year from 1000 to 9999, a month from 1 to 12; nothing for any other
// text. StoredPeriodText gives the text the program writes for it ("2015", "3"), or nothing.
std::optional<int> ReadStoredYear(const QString& text);
std::optional<int> ReadStoredMonth(const QString& text);
std::optional<QString> StoredPeriodText(StoredForm form, const QString& text);

// The amount the program reads from a value of a MONEY column: a number within the money type,
// as the money type takes a double. What the start left as stored (a text it could not read,
// a number beyond the type) and null are no amount: every statistic counts them as nothing, as
// the one reader of stored amounts that brought the file into form could not read them.
std::optional<Money> StoredAmount(sqlite3_value* value);
// The same as an SQL term over the expression `x` of a MONEY column: `x` where it holds an
// amount, else null.
QString StoredAmountTerm(const QString& x);
// The same SQL term's opposite: true where `x` holds a value that reads as no amount (a text,
// a number beyond the money type), false for an amount and for null.
QString UnreadAmountTerm(const QString& x);
// The same reading of a MONEY field's value as a dataset holds it: a number within the money
// type is its amount; null, a text (a dataset keeps a text stored in an amount column as that
// text, "1,000.00" too) and a number beyond the type are none. Every window reading a stored
// amount into a payment, a recomputation, a print or a list reads it here (a write refuses
// what reads as none, a list leaves it out), never through the field's own conversion.
std::optional<Money> StoredAmount(const Variant& value);

// The program's own objects of the file open on `db` (base name `baseName`) that the file
// lacks: every table, column, index (unique keys included) and trigger the schema script makes,
// and the rows of 数据变动 it starts with. `missing` names each ("表 X", "字段 X.Y", "索引 X",
// "触发器 X", "数据变动 的行 X"); `notPutBack` those no upgrade step puts back (a table or a
// column an older release had too): a file lacking one is not the program's.
struct OwnObjectsCheck {
  QStringList missing;
  QStringList notPutBack;
};
OwnObjectsCheck CheckOwnObjects(sqlite3* db, const QString& baseName);

// The one check of a main database's own objects, for the start and for a restore alike: what
// the file lacks is put back (every upgrade step, then every index, trigger and count row of
// the script still missing) and named in `putBack` and the notices; a file lacking what no
// step puts back is left untouched with `lacking` naming it. The values are brought into the
// stored forms when `storedForms` is set, when the upgrade reaches that step, and whenever a
// check of the forms had to be put back. All of it in one write transaction.
// The window of the work is told at most a tenth of a second apart while it reads the file:
// `progress` with the bytes read (of the file's size), else the window of the thread's
// SqliteFileWatchScope. Given up there, the work is rolled back, an EDatabaseError is thrown
// and `*stopped` is set.
// `keepAsFound`: the file is to stay byte for byte as found unless something of it must change
// (a journal or log set aside beside it may still be played into it by the program that wrote
// it): the note of the values read into their forms is then not written alone.
// `keepNotices`: the notices of what it changed or left are written into the file's 待告知 in the
// same transaction (`toldRows`), for a caller that shows them and then lets them go
// (UntoldNoticesShown); with `storedForms` the rows an earlier start left there go first.
SchemaUpgrade MendDatabaseFile(const QString& file, const QString& baseName, bool storedForms,
                               const std::function<bool(qint64 done, qint64 total)>& progress = {}, bool* stopped = nullptr,
                               bool keepAsFound = false, bool keepNotices = false);

// The administrator's text for values left as stored (at most `shown` lines, then the count of
// the rest by table and column).
QString LeftValuesNotice(const std::vector<LeftValue>& left, int shown = 2000);
// The administrator's notice of the values brought into their stored forms, by table and column.
QString BroughtValuesNotice(const QMap<QString, int>& brought);


// The reading of every stored value (MendDatabaseFile, before it writes anything) reads a table of
// RowsReadAtOnce rowids or more by up to ReadersOfStoredForms connections at once, its own
// included, as the processors allow.
inline int ReadersOfStoredForms = 4;
inline qint64 RowsReadAtOnce = 100000;
// On, that reading judges each value of a column once, by its column's condition, and gives every
// cell holding it that verdict; off (the program's way), the condition runs in every cell. Both
// find the same (StoredFormsTest); on a 2,000-house office the verdicts' lookups cost more than
// the conditions they spare (bench_foreign_commit_start: 13.7 s against 5.5 s), so they stay off.
inline bool StoredFormsJudgedOncePerValue = false;

// Progress of the long steps (an index built over the bill rows of a large file): called with
// the step's text when it starts, then often while it works, and with an empty text when it
// is done. The program shows its progress window through it; unset, nothing is shown.
inline std::function<void(const QString& text)> UpgradeProgress;

// The notices of what a start or a restore changed in the main database `file` or left as
// stored that were not shown yet (the rows of 待告知: a program stopped between the change and
// its notice leaves them), each with its row, in the order they were written. None where the
// file has no such table or cannot be read now.
QList<QPair<qint64, QString>> UntoldNotices(const QString& file);
// Notices of what a start did once and will not find again (a journal set aside, a database
// rebuilt, a restore cut short), written into the file's 待告知 in one transaction as the work's
// own notices are: their rows, in the order of `notices`. Each is given with its mark, the row it
// takes: the row of its mark holding its text is the notice kept before (by a start killed
// before it could forget it), kept once; a notice of the same words under another mark is
// another deed's, kept beside it. A mark of 0 takes a new row. None where the file has no such
// table or is busy beyond a statement's wait (the caller then holds them in memory only).
QList<qint64> KeepUntoldNotices(const QString& file, const QList<QPair<qint64, QString>>& notices);
// Once the administrator has read them: the rows `rows` of 待告知 go. A file busy beyond the
// statement's wait keeps them, and the next start tells them again.
void UntoldNoticesShown(const QString& file, const QList<qint64>& rows);

// The columns ("表.字段") and tables ("表") the upgrade of the main database ("kelo") adds to an
// older file. A file lacking only these is an older release's file, not a stranger's.
QStringList UpgradeAddedColumns();

// The CREATE texts of indexes and triggers an earlier release made under a name the schema
// script now defines otherwise, and that the upgrade of a file of this base name keeps while a
// step is refused (the first release's plain index of the bill rows stays until doubled rows
// are cleared). A restored file may hold such an object only exactly as written here.
QStringList UpgradeKeptDefinitions(const QString& baseName);

// The CREATE texts of the checks of the stored forms (the triggers …_形式_增/改) as an earlier
// release made them. The check of the file's own objects replaces such a check by today's and
// tells the administrator, at the start and at a restore alike; any other text under a
// check's name is not the program's.
QStringList UpgradeEarlierFormChecks();

// The unique indexes of the main database the upgrade leaves out, telling the administrator,
// while an older file holds rows doubled under them (codes of the type tables, the day's
// work-log entry); they are added once the rows are cleared.
QStringList UpgradeHeldKeys();

// The version a file of this base name ("kelo", "tongyong", "data") has when it is up to
// date; 0 for names the program does not know.
int CurrentSchemaVersion(const QString& baseName);

// Upgrades the database open on `db`, whose file has the base name `baseName`. Starts and
// ends its own write transaction unless `inTransaction` (then the caller's transaction holds
// the steps). Raises EDatabaseError with the reason when a step fails; nothing of the upgrade
// stays then.
SchemaUpgrade UpgradeSqliteSchema(sqlite3* db, const QString& baseName, bool inTransaction = false);

// Upgrades the file through the open handle of a connection and remembers which file states
// were already checked in this process, so a refused step is reported once per state of the
// file and an unchanged file is not checked again. `baseName` names the kind of file when its
// own name does not (a copy under a temporary name); empty: the file's base name.
SchemaUpgrade UpgradeOpenedFile(sqlite3* db, const QString& file, const QString& baseName = QString());

// The same for a file that no connection holds yet (start-up, before the first window; the
// copy of a backup being restored).
SchemaUpgrade UpgradeDatabaseFile(const QString& file, const QString& baseName = QString());

// Whether the file open on `db` notes its values brought into their stored forms under its
// present schema: the start notes it, and any change of the schema (a trigger dropped and made
// again included) clears the note, so that the next start brings the values again.
bool StoredFormsNoted(sqlite3* db);
// Runs `work`, statements of the program's own that take objects of the schema off and put
// them back as they were (inside the caller's transaction), keeping the note: a file noted
// before whose objects are afterwards what they were (every name and text) is noted again, so
// that the next start finds nothing to bring; any other file is left as `work` leaves it.
void KeepingStoredFormsNote(sqlite3* db, const std::function<void()>& work);
