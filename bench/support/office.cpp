#include "bench/support/office.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <tuple>
#include <cstdio>

#include "billing/estatescope.h"
#include "billing/houseitem.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan.h"
#include "billing/meter.h"
#include "billing/shoukuan.h"
#include "billing/yajin.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datafolder.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "services/tousuinfo.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

namespace {

const char* const kOperator = "系统管理员";
const char* const kUnpaid = "未缴费";

struct Estate {
  QString code, name;
};

struct Item {
  const char* name;
  const QString& formula;
  const char* area;  // 收费面积
  int64_t priceUnits;
  const char* kind;     // 收费类别
  int64_t fixedUnits;   // 金额 of "业主收费金额相同"
};

// The ten items of each estate: all five formulas; names are the same in both estates.
const Item kItems[] = {
    {"物业管理费", ChargeFormula::Area, "房屋面积", 18000, "业主收费金额不同", 0},
    {"电梯费", ChargeFormula::Area, "使用面积", 3500, "业主收费金额不同", 0},
    {"绿化费", ChargeFormula::Area, "其它面积一", 2000, "业主收费金额不同", 0},
    {"水费", ChargeFormula::Meter, "", 32000, "业主收费金额不同", 0},
    {"电费", ChargeFormula::Meter, "", 6200, "业主收费金额不同", 0},
    {"公摊电费", ChargeFormula::Quantity, "", 6200, "业主收费金额不同", 0},
    {"公摊水费", ChargeFormula::Quantity, "", 32000, "业主收费金额不同", 0},
    {"车位费", ChargeFormula::Direct, "", 1500000, "业主收费金额相同", 1500000},
    {"垃圾清运费", ChargeFormula::Direct, "", 100000, "业主收费金额相同", 100000},
    {"保安费", ChargeFormula::Ratio, "", 1000, "业主收费金额不同", 0},
};
constexpr int kItemCount = int(sizeof(kItems) / sizeof(kItems[0]));

struct House {
  int estate = 0;  // index into the estates
  int index = 0;   // within the estate
  QString code, buildingCode, buildingName, unit, owner, phone;
  double area = 0, usable = 0, other = 0;
};

// How a house pays: the paths an office's cashiers take.
enum class Path { Dialog, Transfer, Quick, Deposit, Cheque };
Path PathOf(const House& h) { return Path(h.index % 5); }

TDateTime At(int y, int m, int d, int hour, int minute) { return EncodeDateTime(y, m, d, hour, minute, 0); }

// Statements the writer runs on the connection's handle beside the program's routines: a
// failure raises Exception with SQLite's message.
[[noreturn]] void Fail(sqlite3* db) { throw Exception(QString::fromUtf8(sqlite3_errmsg(db))); }

void Run(sqlite3* db, const QString& sql) {
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db);
}

class Statement {
 public:
  Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st_, nullptr) != SQLITE_OK) Fail(db);
  }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // The next row: false after the last.
  bool step() {
    const int rc = sqlite3_step(st_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(db_);
    return rc == SQLITE_ROW;
  }
  bool isNull(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
  int64_t integer(int i) const { return sqlite3_column_int64(st_, i); }
  double real(int i) const { return sqlite3_column_double(st_, i); }
  QString text(int i) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)), sqlite3_column_bytes(st_, i));
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

// The writer's own connection while the office is written: no rollback journal and no waits
// for the disk (a write that fails leaves an office that is thrown away: the benches write it
// again when its office.done is missing), and a page cache of 256 MB, so that a step's single
// transaction keeps most of the pages it changes in memory (a page that must leave it is
// written into the file, with no journal to write first). Put back to the program's settings
// when the office is written.
class WritingSettings {
 public:
  explicit WritingSettings(TADOConnection* db) : db_(static_cast<sqlite3*>(db->sqliteHandle())) {
    Run(db_, QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144"));
  }
  ~WritingSettings() {
    try {
      Run(db_, QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-2000"));
    } catch (const Exception&) {
    }
  }
  WritingSettings(const WritingSettings&) = delete;
  WritingSettings& operator=(const WritingSettings&) = delete;

 private:
  sqlite3* db_;
};

// A bill row as the payments need it.
struct Bill {
  int64_t rowid;
  int item;
  int year, month;
  Money amount;
  double basis, previous, current, price;
};

struct Writer {
  TADOConnection* db;
  sqlite3* sqlite = nullptr;  // db's handle
  QVector<Estate> estates;
  QVector<House> houses;
  OfficeShape shape;
  OfficeFigures figures;

  void exec(const QString& sql, const std::vector<Variant>& params = {}) { db->Execute(sql, params); }

  void writeEstatesAndHouses() {
    estates = {{u("0001"), u("默认小区")}, {u("0002"), u("东湖花园")}};
    exec(u("update 小区资料 set 小区地址='滨江路1号', 操作人员=?, 操作日期=? where 小区代码='0001'"),
         {Variant(u(kOperator)), Variant::dateTime(Now())});
    exec(u("insert into 小区资料 (小区代码, 小区名称, 小区地址, 操作人员, 操作日期) values (?,?,?,?,?)"),
         {Variant(estates[1].code), Variant(estates[1].name), Variant(u("东湖路8号")), Variant(u(kOperator)),
          Variant::dateTime(Now())});
    for (const char* category : {"01\t装修押金", "02\t水电押金"}) {
      const QStringList parts = u(category).split(QLatin1Char('\t'));
      exec(u("insert into 押金类别 (代码, 名称) values (?, ?)"), {Variant(parts[0]), Variant(parts[1])});
    }
    const int perBuilding = shape.housesPerEstate / shape.buildingsPerEstate;
    for (int e = 0; e < estates.size(); ++e) {
      for (int b = 0; b < shape.buildingsPerEstate; ++b)
        exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇层数, 单元数, 房屋数量, 操作人员, "
               "操作日期) values (?,?,?,?,?,?,?,?,?)"),
             {Variant(estates[e].code), Variant(estates[e].name), Variant(QStringLiteral("%1").arg(b + 1, 2, 10, QLatin1Char('0'))),
              Variant(u("%1栋").arg(b + 1)), Variant(perBuilding / 4), Variant(2), Variant(perBuilding),
              Variant(u(kOperator)), Variant::dateTime(Now())});
      for (int i = 0; i < shape.housesPerEstate; ++i) {
        House h;
        h.estate = e;
        h.index = i;
        const int b = i / perBuilding, n = i % perBuilding;
        h.buildingCode = QStringLiteral("%1").arg(b + 1, 2, 10, QLatin1Char('0'));
        h.buildingName = u("%1栋").arg(b + 1);
        h.unit = u("%1单元").arg(n % 2 + 1);
        // "03-1202": building, floor and door; the same codes in both estates.
        h.code = QStringLiteral("%1-%2%3").arg(h.buildingCode).arg(n / 4 + 1).arg(n % 4 + 1, 2, 10, QLatin1Char('0'));
        h.owner = (e == 0 ? u("业主") : u("住户")) + QString::number(i + 1);
        h.phone = QStringLiteral("139%1").arg(e * 10000000 + i * 37 + 1000000, 8, 10, QLatin1Char('0'));
        h.area = 60 + (i * 7) % 90 + 0.25;
        h.usable = h.area * 0.8;
        h.other = 5 + i % 20;
        exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号, 楼层, 房屋面积, "
               "使用面积, 其它面积一, 业主名称, 联系电话, 入伙日期, 零头, 押金, 使用状况, 操作人员, 操作日期) "
               "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {Variant(estates[e].code), Variant(estates[e].name), Variant(h.buildingCode), Variant(h.buildingName),
              Variant(h.code), Variant(h.unit), Variant(QStringLiteral("%1").arg(n % 4 + 1, 2, 10, QLatin1Char('0'))),
              Variant(u("%1层").arg(n / 4 + 1)), Variant(h.area), Variant(h.usable), Variant(h.other), Variant(h.owner),
              Variant(h.phone), Variant::dateTime(At(shape.firstYear, 1, 1, 0, 0)), Variant(Money()), Variant(Money()),
              Variant(u("入住")), Variant(u(kOperator)), Variant::dateTime(Now())});
        houses.append(h);
      }
    }
    figures.houses = houses.size();
  }

  void writeItems() {
    for (const Estate& e : estates)
      for (const Item& it : kItems)
        exec(u("insert into 收费项目 (小区代码, 小区名称, 收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费周期, 收费类别, "
               "金额, 操作人员, 操作日期) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
             {Variant(e.code), Variant(e.name), Variant(u(it.name)), Variant(Money::fromUnits(it.priceUnits)),
              Variant(it.formula), Variant(u(it.area)), Variant(u("否")), Variant(u("每月")), Variant(u(it.kind)),
              Variant(Money::fromUnits(it.fixedUnits)), Variant(u(kOperator)), Variant::dateTime(Now())});
    figures.items = kItemCount * estates.size();
  }

  // The standards through the house charge standards window's routine, one estate at a time (as
  // an estate's operator assigns them); then the bases the operator types: the number of units
  // for the quantity items, the property fee for the ratio item; 金额 = 单价 × 预付金额.
  void writeStandards() {
    const bool scoped = GardenScoped;
    for (int e = 0; e < estates.size(); ++e) {
      QList<EstateHouseKey> keys;
      for (const House& h : houses)
        if (h.estate == e) keys.append({estates[e].code, h.code});
      GardenScoped = true;
      CurrentGardenCode = estates[e].code;
      AssignChargeItems(db, keys, kAllChargeItems, u(kOperator));
    }
    GardenScoped = scoped;
    CurrentGardenCode.clear();
    db->BeginWriteTrans();
    for (const House& h : houses) {
      const QString estate = estates[h.estate].code;
      const Money fee = Money::fromUnits(kItems[0].priceUnits) * Money::fromDouble(h.area);
      for (const Item& it : kItems) {
        Money basis;
        if (&it.formula == &ChargeFormula::Quantity) basis = Money::fromInt(1);
        else if (&it.formula == &ChargeFormula::Ratio) basis = fee;
        else continue;
        const Money price = Money::fromUnits(it.priceUnits);
        exec(u("update 房屋收费项目 set 预付金额=?, 金额=? where 小区代码=? and 房屋代码=? and 收费名称=?"),
             {Variant(basis), Variant(price * basis), Variant(estate), Variant(h.code), Variant(u(it.name))});
      }
    }
    db->CommitTrans();
  }

  // The bills through the bill window's generation, one estate at a time.
  void writeBills() {
    const QVector<BillMonth> months = BillMonthsBetween(shape.firstYear, 1, shape.firstYear + shape.years - 1, 12);
    const bool scoped = GardenScoped;
    for (int e = 0; e < estates.size(); ++e) {
      QVector<BillHouse> list;
      for (const House& h : houses)
        if (h.estate == e)
          list.append({h.code, estates[e].code, estates[e].name, h.buildingCode, h.buildingName, h.unit, h.owner, QString()});
      GardenScoped = true;
      CurrentGardenCode = estates[e].code;
      figures.bills += GenerateBills(db, list, QString(), months, u(kOperator), At(shape.firstYear, 1, 1, 9, 0)).appended;
    }
    GardenScoped = scoped;
    CurrentGardenCode.clear();
  }

  // The owners' meter readings as the bill-row editor writes them: this and last month's
  // readings, the consumption as 面积或数量 and 收费金额 = 单价 × consumption. Then the
  // building meters: the month's reading row with the common consumption, apportioned
  // over the building's houses by the meter window's routine.
  void writeMeters() {
    // The owners' metered consumption of each building, kind (water 3, electricity 4), year and
    // month, as the meter window's save finds it (OwnersMeteredUse): summed here as written.
    QHash<QString, OwnersMetered> owners;
    auto ownersKey = [](int estate, const QString& building, int kind, int y, int m) {
      return QStringLiteral("%1|%2|%3|%4|%5").arg(estate).arg(building).arg(kind).arg(y).arg(m);
    };
    db->BeginWriteTrans();
    for (const House& h : houses) {
      for (int k : {3, 4}) {
        const Item& it = kItems[k];
        double reading = 1000 + h.index * 3;
        for (int y = shape.firstYear; y < shape.firstYear + shape.years; ++y)
          for (int m = 1; m <= 12; ++m) {
            const double use = (k == 3 ? 8 : 120) + (h.index * 7 + m * 13 + y) % (k == 3 ? 12 : 90);
            const Money amount = Money::fromUnits(it.priceUnits) * Money::fromDouble(use);
            exec(u("update 收费明细表 set 上月表数=?, 本月表数=?, 面积或数量=?, 收费金额=? where 小区代码=? and "
                   "房屋代码=? and 年度=? and 月份=? and 收费名称=?"),
                 {Variant(reading), Variant(reading + use), Variant(use), Variant(amount), Variant(estates[h.estate].code),
                  Variant(h.code), Variant(QString::number(y)), Variant(QString::number(m)), Variant(u(it.name))});
            reading += use;
            OwnersMetered& o = owners[ownersKey(h.estate, h.buildingCode, k, y, m)];
            ++o.count;
            o.consumption += int(use);
          }
      }
    }
    db->CommitTrans();
    // The building meters of all months in one transaction (each apportionment nests in it).
    db->BeginWriteTrans();
    bool checked = false;
    for (int e = 0; e < estates.size(); ++e)
      for (int b = 0; b < shape.buildingsPerEstate; ++b)
        for (const MeterKind* kind : {&ElectricityMeter(), &WaterMeter()}) {
          const QString building = QStringLiteral("%1").arg(b + 1, 2, 10, QLatin1Char('0'));
          int closing = 50000 + b * 1000;
          for (int y = shape.firstYear; y < shape.firstYear + shape.years; ++y)
            for (int m = 1; m <= 12; ++m) {
              const OwnersMetered metered = owners.value(ownersKey(e, building, kind->water ? 3 : 4, y, m));
              if (!checked) {
                // The sums kept here are what the window's lookup finds.
                const OwnersMetered found = OwnersMeteredUse(db, *kind, estates[e].code, building, y, m);
                if (found.count != metered.count || found.consumption != metered.consumption)
                  throw Exception(u("业主表数汇总与查询结果不一致"));
                checked = true;
              }
              const int common = (kind->water ? 40 : 600) + (b * 11 + m * 7) % 50;
              const int previous = closing;
              closing += metered.consumption + common;
              const MeterFigures f = ComputeMeterFigures(
                  {previous, closing, closing - previous, 0, common, 0, 0}, metered, previous);
              const QString item = kind->water ? u("公摊水费") : u("公摊电费");
              exec(u("insert into ") + kind->table +
                       u(" (小区代码, 小区名称, 楼宇代码, 楼宇名称, 收费日期, 上月止码, 本月止码, 本月表数, 业主本月表数, "
                         "分摊数量, 楼宇业主数, 业主分摊数量, 收费名称, 是否分摊, 操作人员, 操作日期) "
                         "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {Variant(estates[e].code), Variant(estates[e].name), Variant(building), Variant(u("%1栋").arg(b + 1)),
                    Variant::dateTime(At(y, m, 25, 0, 0)), Variant(f.previousReading), Variant(f.currentReading),
                    Variant(f.buildingUse), Variant(f.ownersUse), Variant(f.common), Variant(f.owners), Variant(f.share),
                    Variant(item), Variant(true), Variant(u(kOperator)), Variant::dateTime(At(y, m, 25, 16, 0))});
              ++figures.meterRows;
              MeterApportionment a{estates[e].code, building, item, y, m, f.common};
              ApportionBuildingMeter(db, *kind, a);
            }
        }
    db->CommitTrans();
  }

  // Deposits: every house paying from its deposit left one when it moved in; one house in four
  // left a decoration deposit, given back half a year later.
  void writeDeposits() {
    db->BeginWriteTrans();
    auto row = [&](const House& h, TDateTime at, const char* type, Money amount, const char* code, const char* category,
                   const char* remark) {
      const Estate& e = estates[h.estate];
      exec(u("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额, "
             "缴费方式, 单据号码, 押金类别代码, 押金类别, 备注, 操作人员, 操作日期) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
           {Variant::dateTime(at), Variant(e.code), Variant(e.name), Variant(h.buildingCode), Variant(h.buildingName),
            Variant(h.unit), Variant(h.code), Variant(h.owner), Variant(u(type)), Variant(amount), Variant(u("现金")),
            Variant(QString()), Variant(u(code)), Variant(u(category)), Variant(u(remark)), Variant(u(kOperator)),
            Variant::dateTime(at)});
      ChangeHouseDeposit(db, e.code, h.code, u(type) == u("收取") ? amount : -amount, sqlite3LastRowid());
      ++figures.depositRows;
    };
    for (const House& h : houses) {
      if (PathOf(h) == Path::Deposit)
        row(h, At(shape.firstYear, 1, 2, 9, 30), "收取", Money::fromInt(60000), "02", "水电押金", "预存费用");
      if (h.index % 4 == 1) {
        row(h, At(shape.firstYear, 3, 5, 10, 0), "收取", Money::fromInt(2000), "01", "装修押金", "装修");
        row(h, At(shape.firstYear, 9, 5, 10, 0), "退还", Money::fromInt(2000), "01", "装修押金", "装修完毕");
      }
    }
    db->CommitTrans();
  }

  // The bill rows of every house (by the house's place in `houses`), each house's by item and
  // month: read in one pass over the table.
  QVector<QVector<Bill>> billsOfHouses() {
    QHash<QString, int> houseIndex;
    for (int i = 0; i < houses.size(); ++i) houseIndex.insert(estates[houses[i].estate].code + QLatin1Char('\t') + houses[i].code, i);
    QHash<QString, int> itemIndex;
    for (int k = 0; k < kItemCount; ++k) itemIndex.insert(u(kItems[k].name), k);
    QVector<QVector<Bill>> bills(houses.size());
    Statement q(handle(), u("select rowid, coalesce(小区代码,''), 房屋代码, 收费名称, 年度, 月份, 收费金额, 面积或数量, 上月表数, "
                            "本月表数, 单价 from 收费明细表"));
    while (q.step()) {
      const auto found = houseIndex.constFind(q.text(1) + QLatin1Char('\t') + q.text(2));
      if (found == houseIndex.constEnd()) continue;
      bills[*found].append({q.integer(0), itemIndex.value(q.text(3)), q.text(4).toInt(), q.text(5).toInt(),
                            q.isNull(6) ? Money() : Money::fromDouble(q.real(6)), q.real(7), q.real(8), q.real(9),
                            q.real(10)});
    }
    for (QVector<Bill>& list : bills)
      std::sort(list.begin(), list.end(), [](const Bill& a, const Bill& b) {
        return std::tie(a.item, a.year, a.month) < std::tie(b.item, b.year, b.month);
      });
    return bills;
  }

  // One payment: its journal row, the bill rows it pays, the deposit offset when paid from the
  // deposit. Returns the journal row's rowid.
  int64_t pay(const House& h, Path path, int item, const QVector<const Bill*>& rows, TDateTime at) {
    const Estate& e = estates[h.estate];
    Money due;
    QString months;
    for (const Bill* b : rows) {
      due += b->amount;
      months += u("%1年%2月;").arg(b->year).arg(b->month);
    }
    const Bill& last = *rows.back();
    const QString operatorName = u(kOperator);
    QString method, voucher;
    Money cash, cheque, other;
    switch (path) {
      case Path::Dialog: method = u("现金"); cash = due; break;
      case Path::Transfer: method = u("银行转帐"); other = due; voucher = u("ZZ%1").arg(figures.payments + 1, 8, 10, QLatin1Char('0')); break;
      case Path::Quick: method = u("现金"); cash = due; voucher = method; break;
      case Path::Deposit: method = u("冲抵押金"); cash = due; voucher = method; break;
      case Path::Cheque: method = u("其它"); cheque = due; voucher = u("ZP%1").arg(figures.payments + 1, 8, 10, QLatin1Char('0')); break;
    }
    const bool dialog = path == Path::Dialog || path == Path::Transfer || path == Path::Cheque;
    // The payment dialog copies the bill row's price and readings and carries the balance;
    // quick payment writes the columns its window fills.
    std::vector<Variant> v{Variant(due), Variant(months), Variant(u(kItems[item].name)), Variant(e.name), Variant(e.code),
                           Variant(h.buildingCode), Variant(h.buildingName), Variant(h.unit), Variant(h.code),
                           Variant(QString()), Variant(h.owner), Variant::dateTime(at), Variant(method), Variant(cash),
                           Variant(cheque), Variant(other), Variant(due), Variant(h.owner), Variant(operatorName),
                           Variant(Money()), Variant(voucher), Variant(operatorName), Variant::dateTime(at)};
    QString columns = u("收费金额, 收费年月, 收费项目, 小区名称, 小区代码, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 关联单位, "
                        "业主名称, 缴费时间, 缴费方式, 现金, 支票, 其它金额, 实收金额, 缴费人, 收款人, 零头, 单据号码, "
                        "操作人员, 操作日期");
    if (dialog) {
      columns += u(", 上次零头, 单价");
      v.push_back(Variant(Money()));
      v.push_back(Variant(last.price));
    }
    if (last.current > 0) {
      columns += u(", 上期表数, 本期表数");
      v.push_back(Variant(rows.front()->previous));
      v.push_back(Variant(last.current));
    }
    columns += u(", 行度面积");
    v.push_back(Variant(last.basis));
    QString marks = QStringLiteral("?,").repeated(int(v.size()) - 1) + QStringLiteral("?");
    exec(u("insert into 收费汇总表 (") + columns + u(") values (") + marks + u(")"), v);
    const int64_t payment = sqlite3LastRowid();
    ++figures.payments;
    // The bill rows the payment took (`payment` is the journal row that took them), one
    // prepared statement run per row.
    for (const Bill* b : rows)
      exec(u("update 收费明细表 set 缴费状态=?, 缴费时间=?, 缴费人=?, 收款人=?, 单据号码=?, 缴费编号=? where rowid=?"),
           {Variant(method), Variant::dateTime(at), Variant(h.owner), Variant(operatorName), Variant(voucher),
            Variant(payment), Variant(b->rowid)});
    figures.paidBills += rows.size();
    if (path == Path::Deposit) {
      // The offset row carries its payment (缴费编号), by which the payment's reversal finds it.
      exec(u("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 业主名称, 房屋代码, 操作类型, 押金类别, "
             "缴费编号, 金额, 缴费方式, 单据号码, 备注, 操作人员, 操作日期) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
           {Variant::dateTime(at), Variant(e.code), Variant(e.name), Variant(h.buildingCode), Variant(h.buildingName),
            Variant(h.unit), Variant(h.owner), Variant(h.code), Variant(u("冲抵费用")), Variant(u("冲抵费用")),
            Variant(payment), Variant(due),
            Variant(u("现金")), Variant(voucher), Variant(u(kItems[item].name) + months), Variant(operatorName),
            Variant::dateTime(at)});
      ChangeHouseDeposit(db, e.code, h.code, -due, sqlite3LastRowid());
      ++figures.depositRows;
    }
    return payment;
  }

  sqlite3* handle() {
    if (!sqlite) sqlite = static_cast<sqlite3*>(db->sqliteHandle());
    return sqlite;
  }
  int64_t sqlite3LastRowid() { return sqlite3_last_insert_rowid(handle()); }

  // The indexes and triggers the steps from the bills to the payments leave aside (see
  // WriteOffice): each one's type, name and statement.
  struct SchemaObject {
    QString type, name, sql;
  };
  QList<SchemaObject> setAside(const QString& condition) {
    QList<SchemaObject> objects;
    {
      Statement q(handle(), u("select type, name, sql from sqlite_master where sql is not null and (") + condition +
                                u(") order by type, name"));
      while (q.step()) objects.append({q.text(0), q.text(1), q.text(2)});
    }
    for (const SchemaObject& o : objects) Run(handle(), u("drop ") + o.type + u(" ") + SqlQuote::Identifier(o.name));
    return objects;
  }
  // Puts them back with the statements they had, and builds the text indexes of the journal and
  // of the deposit ledger from their rows (their triggers were aside while they were written).
  void putBack(const QList<SchemaObject>& objects) {
    db->BeginWriteTrans();
    for (const SchemaObject& o : objects) Run(handle(), o.sql);
    for (const char* table : {"收费汇总表", "押金明细表"}) {
      const QString index = u(table) + u("_查找");
      Run(handle(), u("insert into ") + index + u(" (") + index + u(") values ('rebuild')"));
      Statement q(handle(), u("select (select count(*) from ") + index + u("_docsize) = (select count(*) from ") + u(table) + u(")"));
      if (!q.step() || q.integer(0) != 1) throw Exception(u(table) + u("的查找索引与记录不一致"));
    }
    db->CommitTrans();
  }

  // Payments: the dialog paths pay a quarter at a visit, quick payment and the deposit a month
  // at a visit; the last month is still open everywhere and one house in ten owes the last half
  // year. The cashier prints a receipt for each visit but those paid from the deposit.
  void writePayments() {
    const int lastYear = shape.firstYear + shape.years - 1;
    const QVector<QVector<Bill>> billsByHouse = billsOfHouses();
    db->BeginWriteTrans();
    for (int house = 0; house < houses.size(); ++house) {
      const House& h = houses[house];
      const Path path = PathOf(h);
      const int openMonths = h.index % 10 == 7 ? 6 : 1;
      const int perVisit = path == Path::Quick || path == Path::Deposit ? 1 : 3;
      const QVector<Bill>& bills = billsByHouse[house];
      // bills by item, in month order
      QVector<QVector<const Bill*>> byItem(kItemCount);
      for (const Bill& b : bills) {
        const int age = (lastYear - b.year) * 12 + (12 - b.month);
        if (age < openMonths || b.amount <= Money()) continue;
        byItem[b.item].append(&b);
      }
      // visits: the paid time of a group of months; every item of the visit gets its own payment
      QMap<TDateTime, QVector<int64_t>> visits;
      for (int k = 0; k < kItemCount; ++k) {
        const QVector<const Bill*>& rows = byItem[k];
        for (int i = 0; i < rows.size(); i += perVisit) {
          const QVector<const Bill*> group = rows.mid(i, perVisit);
          const Bill& last = *group.back();
          const TDateTime at = At(last.year, last.month, 10 + h.index % 15, 9 + h.index % 8, (h.index * 7) % 60);
          visits[at].append(pay(h, path, k, group, at));
        }
      }
      if (path == Path::Deposit) continue;
      for (auto it = visits.cbegin(); it != visits.cend(); ++it) {
        const QString number = DrawReceiptNumber(db, QString::number(YearOf(it.key())));
        for (int64_t id : it.value()) exec(u("update 收费汇总表 set 打印=1, 收据号码=? where rowid=?"), {Variant(number), Variant(id)});
        ++figures.receipts;
      }
    }
    db->CommitTrans();
  }

  // Complaints: two a house a year, numbered as the complaint window numbers them; the older
  // ones handled.
  void writeComplaints() {
    db->BeginWriteTrans();
    QHash<QString, int> serials;  // month prefix -> last serial
    const char* contents[] = {"楼上漏水", "电梯故障", "噪音扰民", "绿化损坏", "停车位被占"};
    const int total = houses.size() * 2 * shape.years;
    for (int n = 0; n < total; ++n) {
      const House& h = houses[(n * 7919) % houses.size()];
      const int y = shape.firstYear + n % shape.years, m = n / houses.size() % 12 + 1, d = n % 28 + 1;
      const TDateTime at = At(y, m, d, 9, 30);
      const QString prefix = ComplaintMonthPrefix(at);
      const int serial = ++serials[prefix];
      const QString number = ComplaintNumberFor(at, QString::number(serial - 1));
      const bool handled = y < shape.firstYear + shape.years - 1 || n % 3 != 0;
      const Estate& e = estates[h.estate];
      exec(u("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, "
             "联系电话, 投诉形式, 投诉内容, 记录人, 处理形式, 处理结果, 处理日期, 处理人, 操作人员, 操作日期) "
             "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
           {Variant(number), Variant::dateTime(at), Variant(e.code), Variant(e.name), Variant(h.buildingCode),
            Variant(h.buildingName), Variant(h.unit), Variant(h.code), Variant(h.owner), Variant(h.phone),
            Variant(u("电话")), Variant(u(contents[n % 5])), Variant(u(kOperator)),
            handled ? Variant(u("上门维修")) : Variant::null(), Variant(handled ? u("完成") : u("未完成")),
            handled ? Variant::dateTime(IncDay(at, 2)) : Variant::null(), handled ? Variant(u("维修组")) : Variant::null(),
            Variant(u(kOperator)), Variant::dateTime(at)});
      ++figures.complaints;
    }
    db->CommitTrans();
  }
};

void step(const char* what, QElapsedTimer& t) {
  std::printf("  %-28s %6.1f s\n", what, t.elapsed() / 1000.0);
  std::fflush(stdout);
  t.restart();
}

}  // namespace

OfficeFigures WriteOffice(const QString& folder, const OfficeShape& shape) {
  QElapsedTimer all, t;
  all.start();
  t.start();
  QDir().mkpath(folder);
  if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kelo.db"))))
    throw Exception(u("数据文件夹已有数据库: ") + folder);
  SetDataFolder(folder);
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  if (!check.problem.isEmpty()) throw Exception(check.problem);
  // What that start did (the databases it created here) is told by no window of the writer: its
  // notices are let go as a start lets them go once shown, so that the program's first start on
  // the office tells only what it finds itself, not that it created the files.
  UntoldNoticesShown(TDm1::ProgramDatabaseFiles().first(), check.untoldRows);
  for (const QString& note : check.noteFiles) QFile::remove(note);
  const bool ownDm = Dm1 == nullptr;
  if (ownDm) Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  const QString operatorBefore = CurrentOperatorName;
  CurrentOperatorName = u(kOperator);
  Writer w{Dm1->ADO_system, nullptr, {}, {}, shape, {}};
  {
    const WritingSettings settings(w.db);
    w.db->BeginWriteTrans();
    w.writeEstatesAndHouses();
    w.writeItems();
    w.db->CommitTrans();
    step("estates, houses, items", t);
    w.writeStandards();
    step("charge standards", t);
    // From the bills to the payments the tables of bills, payments and deposits are written
    // without their indexes (but those that keep rows unique, which the steps look rows up by,
    // and the deposit ledger's house index, by which each payment from a deposit reads the house's
    // balance as the counter does) and without the triggers of the journal's and the deposit ledger's text indexes; the
    // indexes are then built once each, sorted, and
    // the triggers put back, with the statements they had.
    w.db->BeginWriteTrans();
    const auto aside = w.setAside(
        u("type='index' and tbl_name in ('收费明细表', '收费汇总表', '押金明细表') and sql not like 'create unique%' "
          "and name<>'押金明细表_房屋代码' or type='trigger' and tbl_name in ('收费汇总表', '押金明细表')"));
    w.db->CommitTrans();
    w.writeBills();
    step("bills", t);
    w.writeMeters();
    step("meters", t);
    w.writeDeposits();
    step("deposits", t);
    w.writePayments();
    step("payments and receipts", t);
    w.putBack(aside);
    step("indexes", t);
    w.writeComplaints();
    step("complaints", t);
  }
  w.figures.seconds = all.elapsed() / 1000.0;
  CurrentOperatorName = operatorBefore;
  if (ownDm) {
    delete Dm1;
    Dm1 = nullptr;
  }
  return w.figures;
}

QString BenchOfficeFolder(const OfficeShape& shape) {
  QString folder = qEnvironmentVariable("BENCH_OFFICE");
  if (folder.isEmpty()) folder = QDir::current().filePath(QStringLiteral("bench-office"));
  const OfficeShape usual;
  const QString shapeText = QStringLiteral("%1-%2-%3-%4")
                                .arg(shape.firstYear)
                                .arg(shape.housesPerEstate)
                                .arg(shape.years)
                                .arg(shape.buildingsPerEstate);
  if (shape.firstYear != usual.firstYear || shape.housesPerEstate != usual.housesPerEstate ||
      shape.years != usual.years || shape.buildingsPerEstate != usual.buildingsPerEstate)
    folder += QLatin1Char('-') + shapeText;
  folder = QFileInfo(folder).absoluteFilePath();
  // A finished office leaves this file naming its shape; a half-written one is written again.
  QFile done(QDir(folder).filePath(QStringLiteral("office.done")));
  bool whole = false;
  QByteArray written;
  const bool finished = done.open(QIODevice::ReadOnly);
  if (finished) {
    written = done.readAll().trimmed();
    whole = written.isEmpty() || written == shapeText.toLatin1();
    done.close();
  }
  if (!whole) {
    if (QFileInfo::exists(folder)) {
      if (finished)
        std::printf("%s holds an office of another shape (office.done names %s, not %s): deleted\n", qPrintable(folder),
                    written.constData(), qPrintable(shapeText));
      else
        std::printf("%s holds no finished office (no office.done): deleted\n", qPrintable(folder));
      QDir(folder).removeRecursively();
    }
    std::printf("writing the office into %s\n", qPrintable(folder));
    std::fflush(stdout);
    WriteOffice(folder, shape);
    done.open(QIODevice::WriteOnly);
    done.write(shapeText.toLatin1());
  }
  return folder;
}

namespace {
// The office in `folder` opened as the program opens it, the administrator the operator.
void openOffice(const QString& folder) {
  QDir::setCurrent(folder);
  SetDataFolder(folder);
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  Dm1->db_local->Open();
  CurrentOperatorName = QString::fromUtf8("系统管理员");
}
}  // namespace

QString OpenBenchOffice(const OfficeShape& shape) {
  const QString folder = BenchOfficeFolder(shape);
  std::printf("office in %s\n", qPrintable(folder));
  openOffice(folder);
  return folder;
}

namespace {
OfficeShape sharedShape() {
  OfficeShape shape;
  shape.firstYear = 2009;
  return shape;
}
}  // namespace

QString SharedBenchOfficeFolder() { return BenchOfficeFolder(sharedShape()); }

QString OpenSharedBenchOffice() { return OpenBenchOffice(sharedShape()); }

void OpenOfficeCopy(const QString& office, const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  for (const char* f : {"kelo.db", "tongyong.db"}) {
    const QString from = QDir(office).filePath(QString::fromUtf8(f));
    if (QFileInfo::exists(from) && !QFile::copy(from, QDir(folder).filePath(QString::fromUtf8(f))))
      throw Exception(QStringLiteral("cannot copy the office's ") + QString::fromUtf8(f));
  }
  openOffice(folder);
  RightFlags.set(QString::fromUtf8("操作员设置"), true);
}

void CloseOfficeCopy() {
  delete Dm1;
  Dm1 = nullptr;
}
