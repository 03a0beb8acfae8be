// Generated offices for the windows that take a house, a building or a customer from a list of
// the records as kept: a seeded generator adds to the office a third estate (its houses naming it
// in the other letter case), houses and buildings whose codes two estates share, records kept
// without an estate, codes another tool kept with blanks around them (a space, a tab, U+3000) or
// in either letter case, at their column's length limit too, and twins: records of one estate
// whose codes read the same once the blanks go. Then each window picks records at random and
// saves: 业主押金管理, 业主投诉, 楼宇电表分摊管理, 客户迁入迁出管理 (a house and a customer) and
// the house-fee items (增加项目). The test's own SQL says which record is picked and whether a
// twin reads as its code:
// - a pick of a code beside a twin is refused, and nothing is written anywhere;
// - any other pick saves one row naming exactly the record picked (its estate and code as
//   kept), so that the record's rows stay one ledger.
//
// The charge items another tool kept the same way (a name a blank apart from another, in another
// letter case, in two estates) are named as kept by bill rows, payments and standards; every box
// offering the items (the bill-row and payment lists, the standards list, the statistics, 增加项目)
// lists each name as kept, once, and the one chosen selects exactly the rows keeping it: never the
// rows of a name a blank apart, and 增加项目 refuses an item beside a twin as a pick does.
//
// Every run takes the fixed seeds and one fresh seed, printed; ESTATE_TEST_SEED replays one seed.
#include <gtest/gtest.h>

#include <QDate>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <iostream>
#include <random>

#include "billing/deposits.h"
#include "billing/houseitem.h"
#include "billing/houseitem_list.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/shoukuan_window.h"
#include "billing/meter.h"
#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/sqlquote.h"
#include "services/tousuinfo.h"
#include "shell/TreeEditBase.h"
#include "shell/choosehouse.h"
#include "shell/estatehouse.h"
#include "shell/houselease.h"
#include "shell/loginstate.h"
#include "shell/xzyz.h"
#include "stats/paymentstats.h"
#include "tests/app/office_fixture.h"
#include "tests/support/db_values.h"
#include "tests/support/test_seed.h"

using namespace office;

namespace {

// The blanks another tool kept around codes, as the test's SQL trims them.
constexpr const char* kTrimmed = "' ' || char(9) || char(12288)";

// A record of a register as the generator kept it.
struct KeptRecord {
  qint64 row = 0;       // rowid
  QString estate;       // 小区代码 as kept; null when kept without one
  bool noEstate = false;
  QString estateName;
  QString code;
};

class GeneratedPicksTest : public StartedOfficeTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  QString value(const QString& sql) { return FirstValueIn(Dm1->ADO_system, sql); }
  int number(const QString& sql) { return value(sql).toInt(); }

  // ----- the generator
  std::mt19937 random_;
  int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random_)); }
  bool chance(int percent) { return below(100) < percent; }

  // A code of `limit` characters at most (the limit itself one time in three): letters, digits
  // and a dash, a Chinese character now and then.
  QString baseCode(int limit) {
    static const QString chars = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ0123456789-");
    const int length = chance(33) ? limit : 1 + below(limit);
    QString code;
    for (int i = 0; i < length; ++i) code += chance(5) ? QString(QChar(0x4E00 + below(200))) : QString(chars[below(int(chars.size()))]);
    return code;
  }
  // `code` in another letter case, now and then.
  QString inSomeCase(const QString& code) { return chance(30) ? code.toLower() : code; }
  // `code` with blanks around it (never none).
  QString withBlanks(const QString& code) {
    static const char* const forms[] = {" %1", "%1 ", "\t%1", "%1\u3000", " %1 ", "\u3000%1\t"};
    return QString::fromUtf8(forms[below(int(std::size(forms)))]).arg(code);
  }

  // The estates a generated record may be kept in: code (as its rows write it), name; an empty
  // code for a record kept without one.
  struct Estate {
    QString code, name;
  };
  std::vector<Estate> estates_;
  Estate anEstate(bool orNone) {
    if (orNone && chance(20)) return {};
    Estate e = estates_[below(int(estates_.size()))];
    // The third estate's rows name it in the other letter case.
    if (e.code == u("Wd")) e.code = chance(50) ? u("WD") : u("wd");
    return e;
  }

  // Keeps records of `table` (its code `column` of `limit` characters) in `count` groups of one
  // code: each in one or two estates (or none), kept with blanks or without, and in one group
  // in three a twin in the same estate, the code without blanks (or with others). The first
  // group always has a twin, the second never has, both kept with blanks.
  void keepRecords(const QString& table, const QString& column, int limit, int count, bool perEstate,
                   const std::function<QString(const Estate&, const QString&, int)>& insert) {
    const qint64 mark = number(u("select ifnull(max(rowid), 0) from ") + table);
    QSet<QString> used;
    for (int g = 0; g < count; ++g) {
      QString base;
      do base = baseCode(limit);
      while (used.contains(base.toUpper()));
      used.insert(base.toUpper());
      const int places = perEstate ? 1 + below(2) : 1;
      QSet<QString> estatesUsed;
      for (int p = 0; p < places; ++p) {
        const Estate e = perEstate ? anEstate(g != 0) : Estate{};
        if (estatesUsed.contains(e.code.toUpper())) continue;
        estatesUsed.insert(e.code.toUpper());
        const QString code = inSomeCase(base);
        const bool blanks = g < 2 || chance(60);
        const QString kept = blanks ? withBlanks(code) : code;
        exec(insert(e, kept, g));
        ++made_[table + u(blanks ? " kept with blanks" : " kept as typed")];
        if (g == 0 || (g > 1 && chance(33))) {
          // The twin: another form of the same code, never one the first reads as exactly.
          QString twin;
          do twin = chance(50) ? code : withBlanks(code);
          while (twin.toUpper() == kept.toUpper());
          exec(insert(e, twin, g + 100));
          ++made_[table + u(" twins")];
        }
        if (perEstate && e.code.isEmpty()) ++made_[table + u(" without an estate")];
        if (TypedCode(code).size() == limit) ++made_[table + u(" at the length limit")];
      }
    }
    records_[table] = keptRecords(table, column, mark);
  }

  // The records of `table` kept after row `mark`.
  std::vector<KeptRecord> keptRecords(const QString& table, const QString& column, qint64 mark) {
    std::vector<KeptRecord> out;
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    const bool estate = table != u("客户资料");
    q.SQL.Add(u("select rowid as r, %1 as c%2 from %3 where rowid > %4 order by rowid")
                  .arg(column, estate ? u(", 小区代码 as e, ifnull(小区名称,'') as n") : QString(), table)
                  .arg(mark));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      KeptRecord k;
      k.row = q.FieldByName(u("r"))->AsInteger();
      k.code = q.FieldByName(u("c"))->AsString();
      if (estate) {
        k.noEstate = q.FieldByName(u("e"))->IsNull();
        k.estate = q.FieldByName(u("e"))->AsString();
        k.estateName = q.FieldByName(u("n"))->AsString();
      }
      out.push_back(k);
    }
    return out;
  }

  // Whether the test's own SQL finds another record of `table` reading as the code of record
  // `row` once blanks go (letters a to z in either case), in its estate when `perEstate`, while
  // that record's code has blanks around it: a pick of it must be refused.
  bool twinOf(const QString& table, const QString& column, qint64 row, bool perEstate) {
    return number(u("select count(*) from %1 a, %1 b where a.rowid = %2 and b.rowid <> a.rowid and a.%3 <> trim(a.%3, %4) and "
                    "upper(trim(b.%3, %4)) = upper(trim(a.%3, %4))%5")
                      .arg(table)
                      .arg(row)
                      .arg(column, u(kTrimmed),
                           perEstate ? u(" and upper(coalesce(b.小区代码,'')) = upper(coalesce(a.小区代码,''))") : QString())) > 0;
  }

  // What a refused save may change: nothing of the windows' rows, of the houses' tenants and
  // deposits, of the customers' use.
  QString everythingWritten() {
    return value(u("select (select count(*) from 押金明细表) || '|' || (select count(*) from 业主投诉表) || '|' || "
                   "(select count(*) from 楼宇电表分摊) || '|' || (select count(*) from 房屋租赁表) || '|' || "
                   "(select count(*) from 房屋收费项目) || '|' || (select group_concat(ifnull(客户名称,'') || ifnull(押金,'') || "
                   "ifnull(租赁,''), ',') from 房屋资料) || '|' || (select group_concat(ifnull(是否使用,'') || ifnull(房屋代码,''), ',') "
                   "from 客户资料)"));
  }

  // Whether the newest row of `table` names the record `k` exactly: its code in `column`, its
  // estate, both as kept (no other form of either).
  bool newestNames(const QString& table, const QString& column, const KeptRecord& k) {
    return number(u("select count(*) from %1 where rowid = (select max(rowid) from %1) and %2 = %3 collate binary and "
                    "coalesce(小区代码,'') = %4 collate binary")
                      .arg(table, column, SqlQuote::Stored(k.code), SqlQuote::Stored(k.noEstate ? QString() : k.estate))) == 1;
  }

  // One pick's outcome against the test's reading. `said` is the first message after the pick
  // began; `rows` the rows of `table` before it.
  void judge(const char* window, const QString& table, const QString& column, const KeptRecord& k, bool refused,
             const QString& said, const QString& before, int rows) {
    const QString what = QStringLiteral("%1: %2 [%3] of [%4]").arg(u(window), table, k.code, k.estate);
    ++done_[std::string(window) + (refused ? " refused" : " saved")];
    if (refused) {
      if (!said.contains(u("前后有空格")) || !said.contains(u("“") + k.code + u("”")))
        faults_ << what + u(": a twin reads as it, yet it said: ") + said;
      if (everythingWritten() != before) faults_ << what + u(": refused, yet something was written");
      return;
    }
    if (number(u("select count(*) from ") + table) != rows + 1) {
      faults_ << what + u(": no row saved; it said: ") + said;
      return;
    }
    if (!newestNames(table, column, k))
      faults_ << what + u(": the row names ") +
                     value(u("select quote(小区代码) || ' ' || quote(%2) from %1 where rowid = (select max(rowid) from %1)").arg(table, column));
  }

  // A record of `table` that `fits`, at random: for a window's first pick one beside a twin, for
  // its second one without, when there is such a record (`pick`, the pick's number).
  KeptRecord anyOf(const QString& table, const std::function<bool(const KeptRecord&)>& fits, int pick = 2) {
    const QString column = table == u("房屋资料") ? u("房屋代码") : table == u("楼宇资料") ? u("楼宇代码") : u("客户代码");
    std::vector<KeptRecord> some, twinned, lone;
    for (const KeptRecord& k : records_[table])
      if (fits(k)) {
        some.push_back(k);
        (twinOf(table, column, k.row, table != u("客户资料")) ? twinned : lone).push_back(k);
      }
    if (pick == 0 && !twinned.empty()) some = twinned;
    if (pick == 1 && !lone.empty()) some = lone;
    if (some.empty()) return {};
    return some[below(int(some.size()))];
  }

  // ----- the windows
  // The house picker the window opens next picks the very row of the record `k` (a fault when
  // the picker does not list it).
  void answerHousePicker(ScriptedUi& ui, const KeptRecord& k, const char* window) {
    ui.onWindow<TForm_choosehouse>([this, k, window](TForm_choosehouse* picker) {
      TDataSet* houses = picker->DBGridEh1->DataSource()->DataSet();
      for (houses->First(); !houses->Eof(); houses->Next())
        if (houses->FieldByName(u("房屋代码"))->AsString() == k.code && houses->FieldByName(u("小区代码"))->IsNull() == k.noEstate &&
            houses->FieldByName(u("小区代码"))->AsString() == k.estate)
          break;
      if (houses->Eof()) faults_ << u(window) + u("'s house picker does not list [") + k.code + u("] of [") + k.estate + u("]");
      else picker->bitbtn_selectClick();
    });
  }
  void deposits(int picks);
  void complaints(int picks);
  void meterLines(int picks);
  void leases(int picks);
  void houseItems(int picks);

  // ----- the item boxes
  // Keeps the register of items and rows naming each item as kept: bill rows of 2025's first
  // three months, payments and standards of house P1.
  void keepItemsAndTheirRows();
  // The names a box offering the items must list, by the test's own SQL: each name 收费项目 keeps,
  // as kept, once whatever its letters' case; blanks alone name nothing.
  QStringList itemsToOffer();
  // The condition of the test's own SQL: `column` keeps `name` exactly, letters a to z in either case.
  static QString keeps(const QString& column, const QString& name) {
    return u("upper(%1) = upper(%2) collate binary").arg(column, SqlQuote::Stored(name));
  }
  // One box: the names it lists against itemsToOffer, then each chosen in turn, what `run` gives
  // (the rows the window then shows, as keys) against what `expected` gives for the name.
  void itemBox(const char* window, QComboBox* box, const std::function<QStringList()>& run,
               const std::function<QStringList(const QString&)>& expected);
  static QStringList rowIds(TDataSet* rows) {
    QStringList ids;
    if (rows->Active())
      for (rows->First(); !rows->Eof(); rows->Next()) ids << QString::number(rows->RowId());
    ids.sort();
    return ids;
  }
  QStringList sorted(const QString& sql) {
    QStringList rows = FieldsIn(Dm1->ADO_system, sql);
    rows.sort();
    return rows;
  }

  std::map<QString, std::vector<KeptRecord>> records_;
  std::map<QString, int> made_;
  std::map<std::string, int> done_;
  QStringList faults_;
};

void GeneratedPicksTest::deposits(int picks) {
  for (int i = 0; i < picks; ++i) {
    // The box lists each code once; a code kept by several estates is then chosen by its estate.
    const KeptRecord k = anyOf(u("房屋资料"), [](const KeptRecord& r) { return !r.noEstate; }, i);
    if (k.row == 0) return;
    const bool refused = twinOf(u("房屋资料"), u("房屋代码"), k.row, true);
    const QString before = everythingWritten();
    const int rows = number(u("select count(*) from 押金明细表"));
    QString said;
    ScriptedUi ui;
    inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
      w->bitbtn_addClick();
      TADOQuery* q = w->q_yajin;
      q->FieldByName(u("日期"))->SetAsDateTime(EncodeDate(2025, 9, 1 + i));
      q->FieldByName(u("操作类型"))->SetAsString(u("收取"));
      q->FieldByName(u("金额"))->SetAsMoney(Money::fromInt(80));
      const qsizetype told = ui.messages().size();
      answerHousePicker(ui, k, "业主押金管理");
      w->DBComboBoxEh4EditButtonsClick();
      w->bitbtn_saveClick();
      said = ui.messages().size() > told ? ui.messages()[told].text : QString();
      if (w->IsEditing()) w->bitbtn_cancelClick();
    });
    judge("业主押金管理", u("押金明细表"), u("房屋代码"), k, refused, said, before, rows);
  }
}

void GeneratedPicksTest::complaints(int picks) {
  for (int i = 0; i < picks; ++i) {
    const KeptRecord k = anyOf(u("房屋资料"), [](const KeptRecord&) { return true; }, i);
    if (k.row == 0) return;
    const bool refused = twinOf(u("房屋资料"), u("房屋代码"), k.row, true);
    const QString before = everythingWritten();
    const int rows = number(u("select count(*) from 业主投诉表"));
    QString said;
    ScriptedUi ui;
    inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
      w->bitbtn_addClick();
      const qsizetype told = ui.messages().size();
      answerHousePicker(ui, k, "业主投诉");
      w->DBComboBoxEh4EditButtons0Click();
      TADOQuery* q = w->q_tousuinfo;
      if (IsEditingRow(q)) {
        q->FieldByName(u("投诉形式"))->SetAsString(u("电话"));
        q->FieldByName(u("投诉内容"))->SetAsString(u("楼道灯不亮"));
        w->bitbtn_saveClick();
      }
      said = ui.messages().size() > told ? ui.messages()[told].text : QString();
      if (w->IsEditing()) w->bitbtn_cancelClick();
    });
    judge("业主投诉", u("业主投诉表"), u("房屋代码"), k, refused, said, before, rows);
  }
}

void GeneratedPicksTest::meterLines(int picks) {
  for (int i = 0; i < picks; ++i) {
    // Lines of readings are added for a building of an estate only.
    const KeptRecord k = anyOf(u("楼宇资料"), [](const KeptRecord& r) { return !r.noEstate; }, i);
    if (k.row == 0) return;
    const bool refused = twinOf(u("楼宇资料"), u("楼宇代码"), k.row, true);
    const QString before = everythingWritten();
    const int rows = number(u("select count(*) from 楼宇电表分摊"));
    QString said;
    ScriptedUi ui;
    inWindow<TForm_storeyammeter>(ui, "N81", [&](TForm_storeyammeter* w) {
      TDataSet* buildings = w->q_storeyinfo;
      for (buildings->First(); !buildings->Eof(); buildings->Next())
        if (buildings->FieldByName(u("楼宇代码"))->AsString() == k.code && buildings->FieldByName(u("小区代码"))->IsNull() == k.noEstate &&
            buildings->FieldByName(u("小区代码"))->AsString() == k.estate)
          break;
      if (buildings->Eof()) {
        faults_ << u("楼宇电表分摊管理 does not list [") + k.code + u("] of [") + k.estate + u("]");
        return;
      }
      const qsizetype told = ui.messages().size();
      w->bitbtn_addClick();
      if (w->IsEditing()) {
        TADOTable* t = w->t_storeyammeter;
        // A building's month takes one line: each pick a month of its own.
        t->FieldByName(u("收费日期"))->SetAsDateTime(EncodeDate(2025, 1 + i, 1));
        t->FieldByName(u("本月止码"))->SetAsFloat(1057 + i);
        t->FieldByName(u("收费名称"))->SetAsString(u("垃圾清运费"));
        w->bitbtn_saveClick();
      }
      said = ui.messages().size() > told ? ui.messages()[told].text : QString();
      if (w->IsEditing()) w->bitbtn_cancelClick();
    });
    judge("楼宇电表分摊管理", u("楼宇电表分摊"), u("楼宇代码"), k, refused, said, before, rows);
  }
}

void GeneratedPicksTest::leases(int picks) {
  QSet<qint64> leased, customers;
  for (int i = 0; i < picks; ++i) {
    const KeptRecord k = anyOf(u("房屋资料"), [&](const KeptRecord& r) { return !leased.contains(r.row); }, i == 0 ? 0 : 1);
    const KeptRecord c = anyOf(u("客户资料"), [&](const KeptRecord& r) { return !customers.contains(r.row); }, i == 1 ? 0 : 1);
    if (k.row == 0 || c.row == 0) return;
    leased.insert(k.row);
    customers.insert(c.row);
    const bool houseRefused = twinOf(u("房屋资料"), u("房屋代码"), k.row, true);
    const bool customerRefused = twinOf(u("客户资料"), u("客户代码"), c.row, false);
    const QString before = everythingWritten();
    const int rows = number(u("select count(*) from 房屋租赁表"));
    const QString customerName = value(u("select 客户名称 from 客户资料 where rowid = %1").arg(c.row));
    QString said;
    ScriptedUi ui;
    inWindow<TForm_houselease>(ui, "N100", [&](TForm_houselease* w) {
      w->bitbtn_addClick();
      const qsizetype told = ui.messages().size();
      ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) {
        SearchInPicker(picker, TypedCode(k.code));
        TDataSet* houses = picker->DBGridEh1->DataSource()->DataSet();
        for (houses->First(); !houses->Eof(); houses->Next())
          if (houses->FieldByName(u("房屋代码"))->AsString() == k.code && houses->FieldByName(u("小区代码"))->IsNull() == k.noEstate &&
              houses->FieldByName(u("小区代码"))->AsString() == k.estate)
            break;
        if (houses->Eof()) faults_ << u("选择房屋资料 does not find [") + k.code + u("] of [") + k.estate + u("]");
        else picker->bitbtn_selectClick();
      });
      w->xzhouseClick();
      ui.onWindow<TForm_xzyz>([&](TForm_xzyz* picker) {
        SearchInPicker(picker, customerName);
        TDataSet* found = picker->DBGridEh1->DataSource()->DataSet();
        for (found->First(); !found->Eof(); found->Next())
          if (found->FieldByName(u("客户代码"))->AsString() == c.code) break;
        if (found->Eof()) faults_ << u("选择客户资料 does not find [") + c.code + u("]");
        else picker->bitbtn_selectClick();
      });
      w->xzyzClick();
      ui.onWindow<TfrmTreeEditBase>([&](TfrmTreeEditBase* tree) { ChooseTreeEntry(tree, u("个人")); });
      w->DBComboBoxEh2EditButtons0Click();
      if (IsEditingRow(Dm1->q_houselease)) {
        Dm1->q_houselease->FieldByName(u("迁入日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
        w->bitbtn_saveClick();
      }
      said = ui.messages().size() > told ? ui.messages()[told].text : QString();
      if (w->IsEditing()) w->bitbtn_cancelClick();
    });
    if (houseRefused || customerRefused) {
      judge("客户迁入迁出管理", u("房屋租赁表"), u("房屋代码"), houseRefused ? k : c, true, said, before, rows);
    } else {
      judge("客户迁入迁出管理", u("房屋租赁表"), u("房屋代码"), k, false, said, before, rows);
      if (number(u("select count(*) from 房屋租赁表 where rowid = (select max(rowid) from 房屋租赁表) and 客户代码 = %1 collate binary")
                     .arg(SqlQuote::Stored(c.code))) != 1)
        faults_ << u("客户迁入迁出管理: the lease does not name the customer [") + c.code + u("]");
    }
  }
}

void GeneratedPicksTest::houseItems(int picks) {
  QSet<qint64> given;
  for (int i = 0; i < picks; ++i) {
    const KeptRecord k = anyOf(u("房屋资料"), [&](const KeptRecord& r) { return !given.contains(r.row); }, i);
    if (k.row == 0) return;
    given.insert(k.row);
    const bool refused = twinOf(u("房屋资料"), u("房屋代码"), k.row, true);
    const QString before = everythingWritten();
    const int rows = number(u("select count(*) from 房屋收费项目"));
    QString said;
    try {
      AssignChargeItems(Dm1->ADO_system, {{k.noEstate ? QString() : k.estate, k.code}}, kAllChargeItems, CurrentOperatorName);
    } catch (const EPaymentRefused& e) {
      said = e.message();
    }
    const char* window = "增加项目";
    if (refused || !said.isEmpty()) {
      judge(window, u("房屋收费项目"), u("房屋代码"), k, refused, said, before, rows);
      continue;
    }
    ++done_["增加项目 saved"];
    // Every standard written names the house as kept.
    const int added = number(u("select count(*) from 房屋收费项目")) - rows;
    const int named = number(u("select count(*) from 房屋收费项目 where rowid > (select max(rowid) - %1 from 房屋收费项目) and "
                               "房屋代码 = %2 collate binary and coalesce(小区代码,'') = %3 collate binary")
                                 .arg(added)
                                 .arg(SqlQuote::Stored(k.code), SqlQuote::Stored(k.noEstate ? QString() : k.estate)));
    if (added == 0 || named != added)
      faults_ << QStringLiteral("增加项目: %1 standards for [%2] of [%3], %4 naming it as kept").arg(added).arg(k.code, k.estate).arg(named);
  }
}

void GeneratedPicksTest::keepItemsAndTheirRows() {
  auto estateValues = [](const Estate& e) {
    return e.code.isEmpty() ? u("null, null") : SqlQuote::Stored(e.code) + u(", ") + SqlQuote::Stored(e.name);
  };
  // Each item its own amount (a twin another), so that a standard shows whose it is.
  keepRecords(u("收费项目"), u("收费名称"), 12, 6, true, [&](const Estate& e, const QString& name, int g) {
    return u("insert into 收费项目 (小区代码, 小区名称, 收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别, 金额) values "
             "(%1, %2, 0, '直接输入金额', '', '否', '业主收费金额相同', %3)")
        .arg(estateValues(e), SqlQuote::Stored(name))
        .arg(10 + g);
  });
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头, 租赁, 押金) values "
         "('0001', '翠湖花园', 'A', '一栋', '1', 'P1', '钱某', 0, 0, 0)"));
  int n = 0;
  for (const KeptRecord& k : records_[u("收费项目")]) {
    const QString estate = k.noEstate ? u("null") : SqlQuote::Stored(k.estate);
    const QString name = SqlQuote::Stored(k.code);
    for (int r = below(2), rows = 1 + below(3); r < rows; ++r) {
      ++n;
      const int month = 1 + r;  // a house's item once a month
      const bool paid = chance(50);
      exec(u("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 年度, 月份, 开始日期, 结束日期, 收费金额, "
             "缴费状态, 缴费时间) values (%1, 'P1', 'A', '一栋', %2, '2025', '%3', '2025-%4-01 00:00:00', '2025-%4-28 00:00:00', "
             "%5, '%6', %7)")
               .arg(estate, name)
               .arg(month)
               .arg(month, 2, 10, QLatin1Char('0'))
               .arg(n)
               .arg(paid ? u("现金") : u("未缴费"), paid ? u("'2025-04-02 10:00:00'") : u("null")));
      if (paid)
        exec(u("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 实收金额, 缴费时间, 缴费方式) values "
               "('0001', 'P1', %1, %2, '2025-04-02 10:00:00', '现金')")
                 .arg(name)
                 .arg(n));
    }
    exec(u("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称, 单价, 金额) values (%1, 'P1', %2, 1, 1)").arg(estate, name));
  }
}

QStringList GeneratedPicksTest::itemsToOffer() {
  QStringList names;
  for (const QString& kept :
       FieldsIn(Dm1->ADO_system, u("select 收费名称 from 收费项目 where trim(收费名称, %1) <> '' order by rowid").arg(u(kTrimmed))))
    if (std::none_of(names.cbegin(), names.cend(), [&](const QString& n) { return n.toUpper() == kept.toUpper(); })) names << kept;
  return names;
}

void GeneratedPicksTest::itemBox(const char* window, QComboBox* box, const std::function<QStringList()>& run,
                                 const std::function<QStringList(const QString&)>& expected) {
  QStringList listed;
  for (int i = 0; i < box->count(); ++i)
    if (!box->itemText(i).isEmpty()) listed << box->itemText(i);
  QStringList offered = itemsToOffer();
  const auto folded = [](QStringList names) {
    for (QString& n : names) n = n.toUpper();
    names.sort();
    return names;
  };
  if (folded(listed) != folded(offered))
    faults_ << u(window) + u(" lists [") + listed.join(u("] [")) + u("] for [") + offered.join(u("] [")) + u("]");
  for (const QString& name : listed) {
    if (number(u("select count(*) from 收费项目 where 收费名称 = %1 collate binary").arg(SqlQuote::Stored(name))) == 0)
      faults_ << u(window) + u(" lists [") + name + u("], a name no item keeps so");
    box->setCurrentIndex(box->findText(name));
    const QStringList got = run(), want = expected(name);
    ++done_[std::string(window) + " chosen"];
    if (got != want)
      faults_ << u(window) + u(" chose [") + name + u("]: ") + got.join(u(",")) + u(" for ") + want.join(u(","));
  }
}

TEST_P(GeneratedPicksTest, AnItemChosenInABoxSelectsExactlyTheRowsKeepingIt) {
  const unsigned seed = GetParam();
  testseed::Print("GeneratedPicks items", seed);
  random_.seed(seed);
  TakeOffFormChecks(Dm1->ADO_system);
  exec(u("insert into 小区资料 (小区代码, 小区名称) values ('Wd', '西岸苑')"));
  estates_ = {{u("0001"), u("翠湖花园")}, {u("0002"), u("东湖苑")}, {u("Wd"), u("西岸苑")}};
  keepItemsAndTheirRows();
  const auto billRows = [this](const QString& name) {
    return sorted(u("select rowid from 收费明细表 where ") + keeps(u("收费名称"), name));
  };
  const auto payments = [this](const QString& name) {
    return sorted(u("select rowid from 收费汇总表 where ") + keeps(u("收费项目"), name));
  };
  ScriptedUi ui;
  inWindow<TForm_houseitem_list>(ui, "N115", [&](TForm_houseitem_list* w) {
    itemBox("房屋收费项目一览 收费项目", w->ComboBox1, [&] { w->bitbtn_seekClick(); return rowIds(w->q_houseitem); },
            [&](const QString& name) { return sorted(u("select rowid from 房屋收费项目 where ") + keeps(u("收费名称"), name)); });
  });
  inWindow<TForm_jiaofeiguanli_fast>(ui, "N108", [&](TForm_jiaofeiguanli_fast* w) {
    w->DBComboBoxEh4->setCurrentText(QString());
    w->DBComboBoxEh5->setCurrentText(QString());
    itemBox("业主快速缴费管理 收费名称", w->DBComboBoxEh2, [&] { w->SpeedButton1Click(); return rowIds(w->q_jiaofeidan); }, billRows);
  });
  inWindow<TForm_shoufeimingxibiao>(ui, "N53", [&](TForm_shoufeimingxibiao* w) {
    itemBox("实收费用明细表 收费项目", w->DBComboBoxEh1, [&] { w->SpeedButton2Click(); return rowIds(w->q_sfhzb); }, payments);
  });
  {
    TADOQuery target;
    target.SetConnection(Dm1->ADO_system);
    TForm_jiaofeiguanli_duoyue_query query(&target);
    query.Prepare();
    // The dialog's condition of its boxes (查询 asks whether to search again when it finds none).
    itemBox("业主缴费管理 查询 收费名称", query.ComboBox2,
            [&] {
              target.Close();
              target.SQL.Clear();
              target.SQL.Add(u("select * from 收费明细表 where ") + BillRowQueryCondition(query.Query()));
              target.Open();
              return rowIds(&target);
            },
            billRows);
  }
  {
    TForm_jiaofeidan_shouju receipts;
    receipts.OpenForHouse(u("0001"), u("P1"));
    itemBox("收据 收费项目", receipts.DBComboBoxEh1, [&] { receipts.bitbtn_seekClick(); return rowIds(receipts.q_sfhzb); },
            [&](const QString& name) {
              return sorted(u("select rowid from 收费汇总表 where 房屋代码 = 'P1' and 小区代码 = '0001' and ") + keeps(u("收费项目"), name));
            });
  }
  // The statistics of 2025's first three months: the full status lists each bill row by its
  // item's name, the month totals add them up.
  const auto scratch = [](const char* sql) { return FieldsIn(Dm1->db_local, u(sql)); };
  const auto sum = [](TADOConnection* db, const QString& sql) {
    TADOQuery q;
    q.SetConnection(db);
    q.SQL.Add(sql);
    q.Open();
    return QStringList{q.Fields()[0]->AsMoney().toString()};
  };
  const auto inPeriod = u(" and 开始日期 between '2025-01-01' and '2025-03-31 23:59:59'");
  inWindow<TForm_statistics_quankuang>(ui, "N23", [&](TForm_statistics_quankuang* w) {
    w->DateTimePicker1->SetDate(QDate(2025, 1, 15));
    w->DateTimePicker2->SetDate(QDate(2025, 3, 3));
    itemBox("业主缴费全况表 收费项目", w->ComboBox3,
            [&] {
              w->SpeedButton1Click();
              QStringList names = scratch("select textc from 通用 where textc <> ''");
              names.sort();
              return names;
            },
            [&](const QString& name) {
              return sorted(u("select 收费名称 from 收费明细表 where ") + keeps(u("收费名称"), name) + inPeriod);
            });
  });
  inWindow<TForm_statistics_money>(ui, "N49", [&](TForm_statistics_money* w) {
    w->DateTimePicker1->SetDate(QDate(2025, 1, 15));
    w->DateTimePicker2->SetDate(QDate(2025, 3, 3));
    itemBox("按月份统计缴费总金额 收费项目", w->ComboBox1,
            [&] {
              w->SpeedButton1Click();
              return sum(Dm1->db_local, u("select sum(moneya) from 通用"));
            },
            [&](const QString& name) {
              return sum(Dm1->ADO_system, u("select sum(收费金额) from 收费明细表 where ") + keeps(u("收费名称"), name) + inPeriod);
            });
  });
  // 增加项目 of one item: the standard is the item chosen, at its own amount; an item beside a
  // twin of its estate is refused, nothing written.
  int house = 0;
  for (const KeptRecord& k : records_[u("收费项目")]) {
    const QString code = u("Q%1").arg(++house);
    const QString estate = k.noEstate ? u("0001") : k.estate;
    exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头, 租赁, 押金) values "
           "(%1, '某', 'A', '一栋', '1', %2, '孙某', 0, 0, 0)")
             .arg(SqlQuote::Stored(estate), SqlQuote::Stored(code)));
    // The items of the name the house's estate is given (its own, and those kept without an
    // estate), by the test's own SQL: its own first. A house kept without an estate is given
    // every estate's, those kept without one first.
    const QString ofEstate =
        u("from 收费项目 where ") + keeps(u("收费名称"), k.code) +
        (estate.isEmpty() ? QString()
                          : u(" and (upper(ifnull(小区代码,'')) = upper(%1) or ifnull(小区代码,'') = '')").arg(SqlQuote::Stored(estate)));
    bool refused = false;
    for (const QString& row : FieldsIn(Dm1->ADO_system, u("select rowid ") + ofEstate))
      refused = refused || twinOf(u("收费项目"), u("收费名称"), row.toLongLong(), true);
    const int rows = number(u("select count(*) from 房屋收费项目"));
    QString said;
    try {
      AssignChargeItems(Dm1->ADO_system, {{estate, code}}, k.code, CurrentOperatorName);
    } catch (const EPaymentRefused& e) {
      said = e.message();
    }
    const QString what = u("增加项目 [") + k.code + u("] of [") + k.estate + u("]");
    ++done_[refused ? "增加项目 refused" : "增加项目 saved"];
    if (refused) {
      if (!said.contains(u("前后有空格"))) faults_ << what + u(": a twin reads as it, yet it said: ") + said;
      if (number(u("select count(*) from 房屋收费项目")) != rows) faults_ << what + u(": refused, yet something was written");
      continue;
    }
    // The house's estate keeps its own item of the name first: the item given is the one the
    // test's SQL finds so.
    const QString first =
        value(u("select rowid ") + ofEstate + u(" order by (ifnull(小区代码,'') = '') = %1, rowid limit 1").arg(estate.isEmpty() ? 0 : 1));
    const QString wanted = TypedCode(value(u("select 收费名称 from 收费项目 where rowid = ") + first)) + u("|") +
                           value(u("select 金额 from 收费项目 where rowid = ") + first);
    const QString given = value(u("select group_concat(收费名称 || '|' || 金额) from 房屋收费项目 where 房屋代码 = %1").arg(SqlQuote::Stored(code)));
    if (!said.isEmpty() || given != wanted)
      faults_ << what + u(": gave [") + given + u("] for [") + wanted + u("]; it said: ") + said + u("; the items of the name: ") +
                     FieldsIn(Dm1->ADO_system, u("select rowid, quote(小区代码), quote(收费名称), 金额 from 收费项目 where ") + keeps(u("收费名称"), k.code)).join(u("; "));
  }
  EXPECT_TRUE(faults_.isEmpty()) << testseed::Replay(seed) << ":\n"
                                 << faults_.join(u("\n")).toStdString();
  for (const auto& [kind, n] : made_) std::cout << "  made " << kind.toStdString() << ": " << n << std::endl;
  for (const auto& [kind, n] : done_) std::cout << "  " << kind << ": " << n << std::endl;
  EXPECT_GT(made_[u("收费项目 twins")], 0) << "seed " << seed;
  EXPECT_GT(done_["增加项目 refused"], 0) << "seed " << seed;
  EXPECT_GT(done_["增加项目 saved"], 0) << "seed " << seed;
}

TEST_P(GeneratedPicksTest, APickSavesOntoTheRecordPickedAndATwinIsRefused) {
  const unsigned seed = GetParam();
  testseed::Print("GeneratedPicks", seed);
  random_.seed(seed);
  // Another tool, without the file's form checks, kept the codes.
  TakeOffFormChecks(Dm1->ADO_system);
  exec(u("insert into 小区资料 (小区代码, 小区名称) values ('Wd', '西岸苑')"));
  exec(u("insert into 客户类型 (代码, 名称) values ('001', '个人')"));
  estates_ = {{u("0001"), u("翠湖花园")}, {u("0002"), u("东湖苑")}, {u("Wd"), u("西岸苑")}};
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('WD', '西岸苑', 'W1', '西一栋')"));
  auto estateValues = [](const Estate& e) {
    return e.code.isEmpty() ? u("null, null") : SqlQuote::Stored(e.code) + u(", ") + SqlQuote::Stored(e.name);
  };
  keepRecords(u("楼宇资料"), u("楼宇代码"), 16, 4, true, [&](const Estate& e, const QString& code, int g) {
    return u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (%1, %2, '楼%3')")
        .arg(estateValues(e), SqlQuote::Stored(code))
        .arg(g);
  });
  keepRecords(u("房屋资料"), u("房屋代码"), 20, 6, true, [&](const Estate& e, const QString& code, int g) {
    return u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头, 租赁, 押金) values "
             "(%1, 'C', '东一栋', '1', %2, '业主%3', 0, 0, 0)")
        .arg(estateValues(e), SqlQuote::Stored(code))
        .arg(g);
  });
  keepRecords(u("客户资料"), u("客户代码"), 20, 5, false, [&](const Estate&, const QString& code, int g) {
    return u("insert into 客户资料 (客户代码, 客户名称, 停用, 是否使用) values (%1, '客户%2号', 0, '否')")
        .arg(SqlQuote::Stored(code))
        .arg(QChar(0x7532 + g));
  });

  deposits(3);
  complaints(3);
  meterLines(3);
  leases(3);
  houseItems(3);
  EXPECT_TRUE(faults_.isEmpty()) << testseed::Replay(seed) << ":\n"
                                 << faults_.join(u("\n")).toStdString();
  for (const auto& [kind, n] : made_) std::cout << "  made " << kind.toStdString() << ": " << n << std::endl;
  for (const auto& [kind, n] : done_) std::cout << "  " << kind << ": " << n << std::endl;
  // Each window saved a pick and refused one beside a twin.
  for (const char* window : {"业主押金管理", "业主投诉", "楼宇电表分摊管理", "客户迁入迁出管理", "增加项目"}) {
    EXPECT_GT(done_[std::string(window) + " saved"], 0) << window << ", seed " << seed;
    EXPECT_GT(done_[std::string(window) + " refused"], 0) << window << ", seed " << seed;
  }
}

// The seeds of a run: the given one alone; else the fixed ones and a fresh one.
std::vector<unsigned> pickSeeds() { return testseed::Seeds({11, 12, 13}); }

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedPicksTest, ::testing::ValuesIn(pickSeeds()));

}  // namespace
