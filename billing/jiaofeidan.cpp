#include "billing/jiaofeidan.h"
#include "shell/storedcode.h"
#include "shell/billstatus.h"
#include "shell/depositrange.h"

#include <algorithm>

#include <QAction>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMenu>

#include "shell/startwait.h"
#include "shell/windowparts.h"
#include "billing/billingwindow.h"
#include "billing/billmonths.h"
#include "billing/estateitems.h"
#include "billing/estatescope.h"
#include "billing/jiaofei.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/notice.h"
#include "billing/shoukuan.h"
#include "billing/shoukuan_window.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include "billing/jiaofei.h"
#include "billing/jiaofeidan_edit.h"
#include "billing/paidrows.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/inputchars.h"
#include "platform/data/ado.h"
#include "platform/data/upgrade.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/estatehouse.h"

TForm_jiaofeidan_duoyue* Form_jiaofeidan_duoyue = nullptr;

namespace {
struct Standard {
  Variant price, formula, area, amount, basis;
  bool unread = false;  // a figure holds what no reader reads (UnreadStandardTerm)
  qint64 row = 0;       // its rowid in 房屋收费项目
};
}  // namespace

MonthSpan MonthWindow(int year, int month) {
  return {FirstDayOfMonth(year, month), LastDayOfMonth(year, month)};
}

QVector<BillMonth> BillMonthsBetween(int y1, int m1, int y2, int m2) {
  QVector<BillMonth> months;
  for (int y = y1; y <= y2; ++y)
    for (int m = 1; m <= 12; ++m) {
      if (y == y1 && m < m1) continue;
      if (y == y2 && m > m2) continue;
      months.append({y, m});
    }
  return months;
}

QString StandardFigure(const char* column) { return StoredAmountTerm(u(column)); }

QString UnreadStandardTerm() {
  QStringList unread;
  for (const char* column : {"单价", "金额", "预付金额"})
    unread << u("(") + u(column) + u(" is not null and ") + StandardFigure(column) + u(" is null)");
  return u("(") + unread.join(u(" or ")) + u(")");
}

QString UnreadStandardMessage(const QString& house, const QString& item) {
  return u("房屋代码") + house + u("的收费项目“") + item +
         u("”的收费标准中有不能读出的数值（别的程序写入的），没有生成这个项目的收费记录，请先修改这个收费标准！");
}

QString NoughtByteHouseRefusal(TADOConnection* connection, const BillHouse& house) {
  const std::pair<const char*, const QString*> copied[] = {
      {"小区代码", &house.gardenCode}, {"楼宇代码", &house.buildingCode}, {"房屋代码", &house.code},
      {"小区名称", &house.gardenName}, {"楼宇名称", &house.buildingName}, {"楼宇单元", &house.unit},
      {"业主名称", &house.owner},      {"关联单位", &house.company}};
  for (const auto& [column, value] : copied) {
    if (!HoldsNoughtByte(*value)) continue;
    // The house's row, found by the codes exactly as stored.
    TADOQuery q;
    q.SetConnection(connection);
    q.SQL.Add(u("select min(rowid) from 房屋资料 where ") + StoredEstateHouse(house.gardenCode, house.code));
    q.Open();
    return NoughtByteRefusal(u("房屋资料"), q.Fields()[0]->AsLargeInt(), u(column), *value,
                             u("这个房屋没有生成收费记录，其他房屋照常生成。"));
  }
  return QString();
}

QString NoughtByteStandardRefusal(qint64 row, const QString& formula, const QString& area) {
  for (const auto& [column, value] : {std::pair{"计算公式", &formula}, std::pair{"收费面积", &area}})
    if (HoldsNoughtByte(*value))
      return NoughtByteRefusal(u("房屋收费项目"), row, u(column), *value, u("这个收费项目没有生成收费记录，其他项目照常生成。"));
  return QString();
}

std::optional<BillHouse> HouseAsStored(TADOConnection* connection, const BillHouse& shown) {
  TADOQuery q;
  q.SetConnection(connection);
  // The very house the list showed: its own estate (letter case aside; none when the list showed
  // it without one), never the house another estate keeps under the code, which by the estate
  // rule owns the rows without an estate once the house without one is gone.
  q.SQL.Add(u("select coalesce(小区代码,''), 房屋代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 业主名称, 关联单位 from 房屋资料 "
              "where ") +
            StoredEstateHouse(shown.gardenCode, shown.code) + u(" order by rowid limit 1"));
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  auto f = [&q](int i) { return q.Fields()[i]->AsString(); };
  // The codes too as kept now: another seat may have changed their letter case.
  return BillHouse{f(1), f(0), f(2), f(3), f(4), f(5), f(6), f(7)};
}

QString GoneHouseMessage(const BillHouse& shown) {
  const QString estate = shown.gardenName.isEmpty() ? QString() : u("小区 ") + shown.gardenName + u(" ");
  return u("房屋 ") + estate + shown.code + u(" 已被其他电脑删除或改了代码，没有生成收费记录，其他房屋照常生成。");
}

QSet<QString> TwinItemKeysOfEstate(TADOConnection* connection, const QString& estate, QStringList more) {
  TADOQuery q;
  q.SetConnection(connection);
  q.SQL.Add(u("select 收费名称 from 收费项目 where (1=1)") + GardenCondition() + AndItemsOfEstate(estate));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) more << q.Fields()[0]->AsString();
  return TwinNameKeys(more);
}

BillGeneration GenerateBills(TADOConnection* connection, const QVector<BillHouse>& houses, const QString& item,
                             const QVector<BillMonth>& months, const QString& operatorName, TDateTime now,
                             const BillProgress& progress) {
  BillGeneration result;
  // The items of each estate, read once per estate: a house is billed for its own estate's
  // items (two estates may keep the same names).
  struct EstateItems {
    QStringList names;    // as kept, each once (letters a to z without regard to case)
    QSet<QString> twins;  // TwinNameKeys of them
  };
  QHash<QString, EstateItems> itemsOfEstate;
  QSet<qint64> refusedItemRows;
  auto itemsOf = [&](const QString& estate) -> const EstateItems& {
    auto found = itemsOfEstate.constFind(estate);
    if (found != itemsOfEstate.constEnd()) return *found;
    TADOQuery q;
    q.SetConnection(connection);
    q.SQL.Add(u("select 收费名称, rowid from 收费项目 "));
    // The item chosen: a name as kept, or as typed (ChargeItemIs).
    q.SQL.Add(item.isEmpty() ? u("where (收费名称 like '%')") : u("where ") + ChargeItemIs(u("收费名称"), item));
    if (GardenScoped) q.SQL.Add(GardenCondition());
    q.SQL.Add(AndItemsOfEstate(estate));
    q.SQL.Add(OwnItemsFirst(estate));
    q.Open();
    // Twins by the whole register: "水费 " chosen alone is still not "水费".
    QSet<QString> twins = TwinItemKeysOfEstate(connection, estate);
    // Each item once under its name as it reads (TwinItemRefusal): a name another tool kept with
    // blanks beside one without them is another item, with its own standards, which no row may
    // be written under.
    QStringList names;
    for (q.First(); !q.Eof(); q.Next()) {
      const QString name = q.Fields()[0]->AsString();
      // A name no bill row may hold gets no rows, told once naming the item's row.
      const auto refuse = [&](const QString& refusal) {
        const qint64 row = q.Fields()[1]->AsLargeInt();
        if (!refusedItemRows.contains(row)) result.refusedItems << refusal;
        refusedItemRows.insert(row);
      };
      static const QString notGenerated = u("这个收费项目没有生成收费记录，其他项目照常生成。");
      if (HoldsNoughtByte(name)) {
        refuse(NoughtByteRefusal(u("收费项目"), q.Fields()[1]->AsLargeInt(), u("收费名称"), name, notGenerated));
        continue;
      }
      if (const QString refusal = TwinItemRefusal(name, twins, notGenerated); !refusal.isEmpty()) {
        refuse(refusal);
        continue;
      }
      const QString written = TypedCode(name);
      if (written.isEmpty()) continue;
      if (std::none_of(names.cbegin(), names.cend(), [&](const QString& n) { return SameCode(n, written); })) names << written;
    }
    return *itemsOfEstate.insert(estate, {names, std::move(twins)});
  };
  // The rows go in by statements of many rows. Each statement that may be taken back alone
  // (the checks of the stored forms abort a statement; the counting trigger writes a second
  // table) keeps a copy of every page it changes until it ends: one row a statement copied
  // some twenty pages a row (the generation took five times a bare loop), a statement of
  // hundreds of rows copies each page once. "or fail": a row refused ends the generation,
  // and the transaction takes back every row of it, as with a statement a row.
  static const QString columns = u("insert or fail into 收费明细表 (收费名称, 单价, 计算公式, 收费面积, 收费金额, 面积或数量, "
                                   "本月表数, 上月表数, 开始日期, 结束日期, 年度, 月份, 关联单位, 房屋代码, 小区代码, "
                                   "小区名称, 楼宇代码, 业主名称, 楼宇名称, 楼宇单元, 缴费状态, 操作人员, 操作日期) values ");
  constexpr int kColumns = 23;
  const auto insertOf = [](int rows) {
    static const QString one = u("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QString sql = columns;
    sql.reserve(columns.size() + rows * (one.size() + 1));
    for (int i = 0; i < rows; ++i) {
      if (i) sql += QLatin1Char(',');
      sql += one;
    }
    return sql;
  };
  static const QString fullInsert = insertOf(kBillRowsPerStatement);
  std::vector<Variant> pending;
  pending.reserve(size_t(kBillRowsPerStatement) * kColumns);
  // The house codes of the rows not yet written: a house met again (or one whose rows another
  // entry's condition reads) finds its rows in the table before it looks for what it lacks.
  QSet<QString> pendingHouses;
  const auto flush = [&] {
    if (pending.empty()) return;
    const int rows = int(pending.size()) / kColumns;
    connection->Execute(rows == kBillRowsPerStatement ? fullInsert : insertOf(rows), pending);
    pending.clear();
    pendingHouses.clear();
  };
  // The month windows and texts once for the whole run.
  struct MonthText {
    BillMonth number;
    QString year, month;
    Variant first, last;
  };
  QVector<MonthText> monthTexts;
  for (const BillMonth& m : months) {
    const MonthSpan span = MonthWindow(m.year, m.month);
    monthTexts.append({m, QString::number(m.year), QString::number(m.month), Variant::dateTime(span.first),
                       Variant::dateTime(span.last)});
  }
  const Variant stamp = Variant::dateTime(now);
  const Variant unpaid(u(kUnpaid));
  // A month given twice is written once: an item's month queued in this run is not queued again.
  // Only such a list keeps a set of them per item (a key a row of the months queued cost a run a
  // twentieth).
  const auto newIn = [](QSet<int>& set, int month) {
    const qsizetype before = set.size();
    set.insert(month);
    return set.size() != before;
  };
  bool monthGivenTwice = false;
  {
    QSet<int> given;
    for (const BillMonth& m : months) monthGivenTwice |= !newIn(given, m.year * 12 + m.month - 1);
  }

  // Cancelled in the progress window: the transaction takes back what the run wrote.
  const int total = int(houses.size());
  try {
    WithWriteTransaction(connection, [&] {
      int done = 0;
      for (const BillHouse& shown : houses) {
        TellOrStop(progress, done, total);
        ++done;
        // The house as it is kept now, under the write lock: a list read minutes ago may show an
        // owner or names another seat changed since, or a house it deleted.
        const std::optional<BillHouse> stored = HouseAsStored(connection, shown);
        if (!stored) {
          result.goneHouses << GoneHouseMessage(shown);
          continue;
        }
        const BillHouse& house = *stored;
        // A value no bill row may hold: the house is told, naming its row, and the others go on.
        if (const QString refused = NoughtByteHouseRefusal(connection, house); !refused.isEmpty()) {
          result.refusedItems << refused;
          continue;
        }
        const QString ofHouse = EstateHouse(house.gardenCode, house.code);
        if (pendingHouses.contains(house.code.toCaseFolded())) flush();
        // The house's standards and the months its bills hold, in one statement a house (its
        // text, of the house's codes, is parsed and planned once, where two readings took four
        // preparations and two datasets: a quarter of the generation beside the bare loop). The
        // months, read as every generation reads them (a month another tool kept as "03" is
        // March; one kept as "3月" may be any month and gets no bill beside it), come in the text
        // columns of the standards' formula and area, as stored.
        const EstateItems& items = itemsOf(house.gardenCode);
        QHash<QString, Standard> standards;
        THeldBillMonths existing(items.twins);
        {
          TADOQuery q;
          q.SetConnection(connection);
          static const QString read = u("select 0 as 行类, 收费名称, ") + StandardFigure("单价") + u(", 计算公式, 收费面积, ") +
                                      StandardFigure("金额") + u(", ") + StandardFigure("预付金额") + u(", ") +
                                      UnreadStandardTerm() + u(", rowid from 房屋收费项目 where ");
          static const QString months = u(" union all select 1, 收费名称, null, 年度, 月份, null, null, 0, null from 收费明细表 where ");
          q.SQL.Add(read + ofHouse + months + ofHouse);
          q.Open();
          for (q.First(); !q.Eof(); q.Next()) {
            if (q.Fields()[0]->AsInteger() != 0) {
              existing.Add(q.Fields()[1]->AsString(), q.Fields()[3]->AsString(), q.Fields()[4]->AsString());
              continue;
            }
            const QString name = BillItemKey(q.Fields()[1]->AsString(), items.twins);
            if (standards.contains(name)) continue;  // the first standard of an item counts
            standards.insert(name, {q.Fields()[2]->Value(), q.Fields()[3]->Value(), q.Fields()[4]->Value(),
                                    q.Fields()[5]->Value(), q.Fields()[6]->Value(), q.Fields()[7]->AsInteger() != 0,
                                    q.Fields()[8]->AsLargeInt()});
          }
        }
        for (const QString& name : items.names) {
          auto found = standards.constFind(BillItemKey(name, items.twins));
          if (found == standards.constEnd()) {
            result.missingStandards << house.code + QLatin1Char('\t') + name;
            continue;
          }
          const Standard& s = *found;
          if (s.unread) {
            // A standard another tool stored in a form the program cannot read (the start left it
            // as stored and listed it): that house's item is told and left, the others go on.
            result.unreadableStandards << house.code + QLatin1Char('\t') + name;
            continue;
          }
          // Texts every row of it copies: one holding a nought byte is told, naming the row.
          if (const QString refused = NoughtByteStandardRefusal(s.row, s.formula.toString(), s.area.toString());
              !refused.isEmpty()) {
            result.refusedItems << refused;
            continue;
          }
          const Money basisMoney = s.basis.isNullOrEmpty() ? Money() : s.basis.toMoney();
          const Money priceMoney = s.price.isNullOrEmpty() ? Money() : s.price.toMoney();
          const Variant basis(basisMoney.toDouble());
          // 收费金额 = 单价 × 面积或数量, the standard's 金额 whenever the standard is consistent.
          const Variant amount(priceMoney * basisMoney);
          QSet<int> queued;
          for (const MonthText& m : monthTexts) {
            StoredBillMonth kept;
            const MonthHeld held = existing.At(name, m.number.year, m.number.month, &kept);
            if (held == MonthHeld::Yes) continue;
            if (held == MonthHeld::Maybe) {
              AddDoubtfulMonth(result.doubtfulMonths, house.code, name, kept, m.number.year, m.number.month);
              continue;
            }
            if (monthGivenTwice && !newIn(queued, m.number.year * 12 + m.number.month - 1)) continue;
            pending.insert(pending.end(),
                           {Variant(name), s.price, s.formula, s.area, amount, basis, Variant(0.0), Variant(0.0), m.first,
                            m.last, Variant(m.year), Variant(m.month), Variant(house.company), Variant(house.code),
                            Variant(house.gardenCode), Variant(house.gardenName), Variant(house.buildingCode),
                            Variant(house.owner), Variant(house.buildingName), Variant(house.unit), unpaid,
                            Variant(operatorName), stamp});
            pendingHouses.insert(house.code.toCaseFolded());
            if (int(pending.size()) == kBillRowsPerStatement * kColumns) flush();
            ++result.appended;
          }
        }
      }
      flush();
      TellOrStop(progress, total, total);
    });
  } catch (const BillWorkCancelled&) {
    BillGeneration none;
    none.cancelled = true;
    return none;
  }
  return result;
}


// ---------------------------------------------------------------------------------------
// The window

TForm_jiaofeidan_duoyue::TForm_jiaofeidan_duoyue(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_jiaofeidan_duoyue"));
  setWindowTitle(u("业主多月应缴费用管理"));
  Form_jiaofeidan_duoyue = this;

  using W = TForm_jiaofeidan_duoyue;
  InstallHouseRowsQueries(this, &W::t_jiaofeidan, &W::ds_jiaofeidan, "t_jiaofeidan", &W::reloadBills);
  GuardPaidBillRows(ds_jiaofeidan);
  SetMainDataSet(t_jiaofeidan);

  const auto [bar, row] = NewToolBar<W>(this, kPlainToolBar,
                                        {{&W::bitbtn_jiaofei, "bitbtn_jiaofei", "正常缴费", &W::PreparePayment},
                                         {&W::bitbtn_fast, "bitbtn_fast", "快速缴费", &W::bitbtn_fastClick},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::bitbtn_shouju, "bitbtn_shouju", "打印实收收据", &W::bitbtn_shoujuClick},
                                         {&W::bitbtn_print, "bitbtn_print", "打印收费单", &W::bitbtn_printClick},
                                         {&W::bitbtn_design, "bitbtn_design", "设置收费单", &W::bitbtn_designClick},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  row->addStretch(1);
  // The hints under the tool bar, two to a line: four in one line do not fit the office's
  // screen beside the window's other parts.
  auto* hintBar = new QFrame(this);
  auto* hlines = new QVBoxLayout(hintBar);
  hlines->setContentsMargins(6, 0, 6, 0);
  hlines->setSpacing(0);
  const char* const hints[][2] = {{"正常缴费只能缴纳一个业主的同一种费用！", "快速缴费可以缴纳一个业主多月不同的费用！"},
                                  {"按Ctrl键+鼠标左键选择相应的业主！", "只能删除未缴费的记录！  红色表示未缴费！"}};
  for (const auto& line : hints) {
    auto* hrow = new QHBoxLayout();
    for (const char* text : line) AddColouredHint(hrow, hintBar, u(text), "#c00000");
    hrow->addStretch(1);
    hlines->addLayout(hrow);
  }

  // The search panel: the search fields and 查找 with the flow hint under them, the group
  // 快速缴费 beside them.
  auto* search = new QFrame(this);
  auto* srow = new QHBoxLayout(search);
  auto* fields = new QVBoxLayout();
  auto* frowSearch = new QHBoxLayout();
  fields->addLayout(frowSearch);
  srow->addLayout(fields);
  bitbtn_seek = AddSearchEditors(frowSearch, search,
                                 {{"房屋代码：", "Edit1", &Edit1}, {"业主：", "Edit3", &Edit3},
                                  {"楼宇名称：", "DBComboBoxEh3", nullptr, &DBComboBoxEh3},
                                  {"房屋类型：", "DBComboBoxEh2", nullptr, &DBComboBoxEh2}});
  AddColouredHint(fields, search, u("流程：选择业主--> 选择收费项目--> 选择应缴时间--> 新增项目--> 修改收费金额"), "#000080");
  srow->addStretch(1);
  auto* fast = new QGroupBox(u("快速缴费"), search);
  fast->setObjectName(QStringLiteral("GroupBox1"));
  auto* frow = new QHBoxLayout(fast);
  Edit2 = AddLineEdit(fast, "Edit2");
  DBComboBoxEh1 = AddEditableList(fast, "DBComboBoxEh1");
  DBComboBoxEh1->addItems({u("现金"), u("银行转帐"), u("现金+银行转帐"), u(kDepositMethod)});
  DBComboBoxEh1->setCurrentText(QString());
  frow->addWidget(new QLabel(u("单据号码："), fast));
  frow->addWidget(Edit2);
  frow->addWidget(new QLabel(u("缴费方式："), fast));
  frow->addWidget(DBComboBoxEh1);
  srow->addWidget(fast);

  auto* gen = new QFrame(this);
  auto* grow = new QHBoxLayout(gen);
  bitbtn_delete = AddToolButton(grow, "bitbtn_delete", u("删除项目"));
  bitbtn_additem = AddToolButton(grow, "bitbtn_additem", u("新增项目"));
  DateTimePicker1 = new TDateEdit(gen);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker2 = new TDateEdit(gen);
  DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
  for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) d->setDisplayFormat(u("yyyy年MM月"));
  ComboBox1 = new QComboBox(gen);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  grow->addWidget(new QLabel(u("应缴时间从："), gen));
  grow->addWidget(DateTimePicker1);
  grow->addWidget(new QLabel(u("到："), gen));
  grow->addWidget(DateTimePicker2);
  grow->addWidget(new QLabel(u("收费项目："), gen));
  grow->addWidget(ComboBox1);
  FitSearchList(ComboBox1, SearchListKind::Name);
  grow->addStretch(1);

  DBGridEh1 = AddHouseListGrid(this, ds_houseinfo, HouseListSort::AllColumns, true,
                               [this] { DBGridEh1SortMarkingChanged(); });

  DBGridEh2 = NewListGrid(this, "DBGridEh2", ds_jiaofeidan);
  DBGridEh2->SetOptions(DBGridEh2->Options() | dgMultiSelect);
  SetFooterText(AddGridColumn(DBGridEh2, u("收费名称"), QString(), false, 90), u("合计"));
  // Widths of the columns' own: the fields' text sizes would give the short codes (年度,
  // 月份) a few pixels and the formula and state texts half the grid.
  AddGridColumn(DBGridEh2, u("单价"), u("单价(比例)"), false, 80);
  AddGridColumn(DBGridEh2, u("本月表数"), QString(), false, 75);
  AddGridColumn(DBGridEh2, u("上月表数"), QString(), false, 75);
  AddGridColumn(DBGridEh2, u("面积或数量"), u("面积/数量/金额"), false, kBasisColumnWidth);
  AddGridColumn(DBGridEh2, u("收费金额"), QString(), false, 85)->Footer()->SetValueType(fvtSum);
  // The house code before the formula and the state: it and its estate beside it are seen as
  // the list opens, whatever the length of the estate's name.
  for (auto [f, width] : {std::pair<const char*, int>{"年度", 50}, {"月份", 45}, {"房屋代码", 80}, {"计算公式", 130},
                          {"缴费状态", 75}, {"业主名称", 80}, {"单据号码", kCodeWidth}, {"备注", 140}})
    AddGridColumn(DBGridEh2, u(f), QString(), false, width);
  AddEstateColumn(DBGridEh2, u("小区名称"));
  DBGridEh2->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    PaintStatusRows(t_jiaofeidan, u("缴费状态"), u(kUnpaid), font);
  };
  OnGridDoubleClick(DBGridEh2, [this] { DBGridEh2DblClick(); });
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh2, u("业主应缴费用明细表"));
  // 打印收费单 prints the payment notice (bitbtn_printClick); 导出 writes the bill rows.
  SetListOutput({DBGridEh2, u("业主应缴费用明细表")});

  PopupMenu1 = AttachGridPopup(this, DBGridEh2, "PopupMenu1");
  N1 = AddPopupItem(PopupMenu1, "N1", u("缴纳同一项目费用(按选中的记录)"), [this] { PreparePayment(); });
  N2 = AddPopupItem(PopupMenu1, "N2", u("缴纳不同项目费用(按选中的记录)"), [this] { N2Click(); });
  N3 = AddPopupItem(PopupMenu1, "N3", u("取消收费(按选中的记录)"), [this] { N3Click(); });
  for (QAction* hidden : {N2, N3}) {
    hidden->setVisible(false);
    hidden->setEnabled(false);
  }
  PopupMenu1->addSeparator();
  N4 = AddPopupItem(PopupMenu1, "N4", u("打印澄川交费通知单"), [this] { N4Click(); });
  N5 = AddPopupItem(PopupMenu1, "N5", u("设计澄川交费通知单"), [this] { N5Click(); });

  InstallNoticePrintParts(this);
  q_shoujuhao = NewQuery(this, "q_shoujuhao", Dm1->ADO_system);

  PlaceHousesBeside(this, {bar, hintBar, search}, DBGridEh1, {gen, DBGridEh2});
  setWindowState(Qt::WindowMaximized);

  ConnectClicks(this, {{bitbtn_seek, &W::bitbtn_seekClick}, {bitbtn_additem, &W::GenerateBillRows},
                       {bitbtn_delete, &W::bitbtn_deleteClick}});
  auto* chain = new TEnterChain(this);
  chain->Link(Edit1, Edit3);
  chain->Link(Edit3, Edit1);
  chain->Link(Edit2, Edit1);
  chain->Link(DateTimePicker1, DateTimePicker2);
  chain->Link(DateTimePicker2, ComboBox1);
  SetImeName(Edit3, CurrentOperatorIme);
}

TForm_jiaofeidan_duoyue::~TForm_jiaofeidan_duoyue() {
  if (Form_jiaofeidan_duoyue == this) Form_jiaofeidan_duoyue = nullptr;
}

void TForm_jiaofeidan_duoyue::done(int result) {
  TRecordForm::done(result);
  StopRowsFollowing(q_houseinfo);
  q_houseinfo->Close();
  t_jiaofeidan->Close();
  q_biao2->Close();
  q_tongyong->Close();
}

void TForm_jiaofeidan_duoyue::Prepare() {
  auto fill = [](QComboBox* box, const QString& sql, const char* field) {
    box->clear();
    // Each name once: several estates may keep an item or a building of the same name.
    AddDistinctNames(box, {sql}, u(field));
  };
  const QString estate = GardenScoped ? u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(") ") : QString();
  fill(DBComboBoxEh3, u("select * from 楼宇资料 ") + estate + u("order by 楼宇名称 "), "楼宇名称");
  DBComboBoxEh3->setCurrentIndex(-1);
  fill(DBComboBoxEh2, u("select * from 房型信息 order by 名称 "), "名称");
  DBComboBoxEh2->setCurrentIndex(-1);
  ComboBox1->clear();
  ComboBox1->addItem(QString());  // an empty choice: every item
  AddChargeItemNames(ComboBox1, estate);
  ComboBox1->setCurrentIndex(0);
  DateTimePicker1->setDate(QDate::currentDate());
  DateTimePicker2->setDate(QDate::currentDate());
}

void TForm_jiaofeidan_duoyue::reloadBills() {
  DBGridEh2->CurrentSelection()->Unselect();
  CancelPendingChange(t_jiaofeidan);
  t_jiaofeidan->Close();
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) return;
  t_jiaofeidan->SQL.Clear();
  t_jiaofeidan->SQL.Add(u("select * from 收费明细表 where ") +
                        ListedHouseRows(q_houseinfo));
  t_jiaofeidan->SQL.Add(u("order by 开始日期 desc"));
  t_jiaofeidan->Open();
}

void TForm_jiaofeidan_duoyue::bitbtn_seekClick() {
  if (!CheckActionRight("查找权")) return;
  TSearchConditions where = HouseSearchConditions(Edit1->text(), Edit3->text(), FilterValue(DBComboBoxEh3));
  where.Is(u("房型"), FilterValue(DBComboBoxEh2));
  if (where.IsEmpty()) return;
  SearchRows(q_houseinfo, u("select * from 房屋资料 "), where.EstateScope(), u("order by 房屋代码"));
}

void TForm_jiaofeidan_duoyue::GenerateBillRows() {
  if (!CheckActionRight("编辑权")) return;
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) {
    ShowNotice(u("没有指定房屋代码！"));
    return;
  }
  const QDate from = DateTimePicker1->date();
  const QDate to = DateTimePicker2->date();
  if (from.year() > to.year() || (from.year() == to.year() && from.month() > to.month())) {
    ShowNotice(u("缴费时间从不能大于缴费时间到,请重新输入!"));
    DateTimePicker1->setFocus();
    return;
  }
  DBGridEh1->RememberPosition();
  QVector<BillHouse> houses;
  const QString here = q_houseinfo->Bookmark();
  // Only the marked houses the list shows: a mark of a house deleted or filtered away since
  // names no house to bill.
  const QStringList marks = DBGridEh1->MarkedRows()->ReachableBookmarks();
  q_houseinfo->DisableControls();
  const auto after = q_houseinfo->AfterScroll;
  q_houseinfo->AfterScroll = nullptr;
  try {
    for (const QString& mark : marks) {
      q_houseinfo->SetBookmark(mark);
      auto h = [this](const char* f) { return q_houseinfo->FieldByName(u(f))->AsString(); };
      houses.append({h("房屋代码"), h("小区代码"), h("小区名称"), h("楼宇代码"), h("楼宇名称"), h("楼宇单元"),
                     h("业主名称"), h("关联单位")});
    }
    if (!here.isEmpty()) q_houseinfo->SetBookmark(here);
  } catch (...) {
    q_houseinfo->AfterScroll = after;
    q_houseinfo->EnableControls();
    throw;
  }
  q_houseinfo->AfterScroll = after;
  q_houseinfo->EnableControls();

  const BillGeneration run = WithBillProgress(BillWork::Generating, TStartWait::MayCancel, [&](const BillProgress& progress) {
    return GenerateBills(Dm1->ADO_system, houses, FilterValue(ComboBox1),
                         BillMonthsBetween(from.year(), from.month(), to.year(), to.month()), CurrentOperatorName, Now(),
                         progress);
  });
  if (run.cancelled) {
    ShowNotice(u("已取消，没有增加收费记录。"));
    return;
  }
  for (const QString& missing : run.missingStandards)
    ShowMessage(u("没有发现房屋代码") + missing.section(QLatin1Char('\t'), 0, 0) +
                u("的收费项目，请先设置业主的收费项目及标准！"));
  for (const QString& unreadable : run.unreadableStandards)
    ShowMessage(UnreadStandardMessage(unreadable.section(QLatin1Char('\t'), 0, 0), unreadable.section(QLatin1Char('\t'), 1)));
  for (const QString& refused : run.refusedItems) ShowMessage(refused);
  for (const QString& gone : run.goneHouses) ShowMessage(gone);
  for (const DoubtfulBillMonths& doubtful : run.doubtfulMonths) ShowMessage(DoubtfulBillMessage(doubtful));
  reloadBills();
  ShowNotice(u("增加完毕！"));
}

void TForm_jiaofeidan_duoyue::bitbtn_deleteClick() {
  if (!CheckActionRight("删除权")) return;
  if (!t_jiaofeidan->Active() || t_jiaofeidan->IsEmpty()) return;
  if (BillStateIsPaid(t_jiaofeidan->FieldByName(u("缴费状态"))->AsString())) {
    ShowNotice(u("抱歉，该记录已经交费了，不能删除！"));
    return;
  }
  if (!AskYesNo(u("要删除当前记录吗? "))) return;
  DBGridEh2->RememberPosition();
  const QStringList marks = DBGridEh2->MarkedRows()->ReachableBookmarks();
  QList<QByteArray> rows;
  for (const QString& mark : marks) rows << mark.toLatin1();
  const QString refused = DeleteShownUnpaidBills(t_jiaofeidan, rows, DBGridEh2->MarkedRows());
  if (!refused.isEmpty()) ShowNotice(refused);
}

void TForm_jiaofeidan_duoyue::PreparePayment() { preparePayment(true); }
void TForm_jiaofeidan_duoyue::N2Click() { preparePayment(false); }

void TForm_jiaofeidan_duoyue::preparePayment(bool withBalance) {
  MarkedPayment run = MarkedPayment::NotRun;
  keepingMarks([&] {
    run = PayMarkedBills(DBGridEh2, t_jiaofeidan, withBalance ? KeptChange::Taken : KeptChange::Left, withBalance,
                         [this] { return new TForm_jiaofeidan_jiaofei(this); });
    // The bill rows as the database holds them now (paid, or unchanged after a failure).
    if (run != MarkedPayment::NotRun) reloadBills();
  });
  if (run == MarkedPayment::Posted) dropMarks();
}

void TForm_jiaofeidan_duoyue::dropMarks() {
  // A command over the marked bills that landed leaves the house's bills without marks.
  DBGridEh2->CurrentSelection()->Unselect();
}

void TForm_jiaofeidan_duoyue::keepingMarks(const std::function<void()>& work) {
  DBGridEh2->MarkedRows()->KeepAcrossWork(work, BillShownColumns());
}

void TForm_jiaofeidan_duoyue::DBGridEh2DblClick() {
  if (!CheckActionRight("编辑权")) return;
  if (!t_jiaofeidan->Active() || t_jiaofeidan->IsEmpty()) return;
  if (BillStateIsPaid(t_jiaofeidan->FieldByName(u("缴费状态"))->AsString())) {
    ShowNotice(u("抱歉，该收费项目已经缴费了，不能进行修改！"));
    return;
  }
  auto* editor = new TForm_jiaofeidan_duoyue_edit(ds_jiaofeidan, this);
  RunModal(editor);
  delete editor;
  CancelPendingChange(t_jiaofeidan);
}

QStringList TForm_jiaofeidan_duoyue::markedBills() const { return DBGridEh2->MarkedRows()->ReachableBookmarks(); }

void TForm_jiaofeidan_duoyue::bitbtn_fastClick() {
  if (!CheckActionRight("编辑权")) return;
  if (!t_jiaofeidan->Active() || t_jiaofeidan->IsEmpty()) return;
  if (!AskYesNo(u("选中记录确实要缴费吗? "))) return;
  const QString method = TypedPaymentMethod(DBComboBoxEh1->currentText());
  if (method.isEmpty()) {
    ShowNotice(u("请选择缴费方式！"));
    DBComboBoxEh1->setFocus();
    return;
  }
  // Only the marked bills the list shows: a mark of a bill deleted or filtered away since is
  // passed over, never paid.
  QList<QByteArray> rows;
  for (const QString& mark : DBGridEh2->MarkedRows()->ReachableBookmarks()) rows << mark.toLatin1();
  if (rows.isEmpty()) {
    ShowNotice(u("请先选择收费记录！"));
    DBGridEh2->setFocus();
    return;
  }
  setWindowTitle(QString());
  DBGridEh2->RememberPosition();
  QuickPayRun run;
  bool paid = false;
  // Refused, the list is read again and the marks stay on the bills still as the list showed
  // them (a bill another seat paid meanwhile loses its mark).
  keepingMarks([&] {
    try {
      run = QuickPayShownRows(Dm1->ADO_system, t_jiaofeidan, rows, {method, Edit2->text(), true, CurrentOperatorName, Now()});
      paid = true;
    } catch (const Exception& e) {
      ShowPaymentFailure(e);
      reloadBills();
    }
  });
  if (!paid) return;
  setWindowTitle(run.lastMonths);
  ShowNotice(u("缴费完毕！"));
}

void TForm_jiaofeidan_duoyue::bitbtn_shoujuClick() {
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) return;
  auto* receipts = new TForm_jiaofeidan_shouju(this);
  receipts->OpenForHouse(RowEstate(q_houseinfo), q_houseinfo->FieldByName(u("房屋代码"))->AsString());
  RunModal(receipts);
  delete receipts;
}

void TForm_jiaofeidan_duoyue::bitbtn_printClick() {
  if (!CheckActionRight("打印权")) return;
  if (!t_jiaofeidan->Active() || t_jiaofeidan->IsEmpty()) return;
  PrintPaymentNotice(t_jiaofeidan, markedBills(), Dm1->ADO_system, Dm1->db_local, frReport1,
                     ProgramTemplatePath(u("缴费通知单.frf")), QString::number(QDate::currentDate().year()),
                     CurrentOperatorName, ReceiptQueries{q_tongyong, q_biao2, q_shoujuhao});
}

void TForm_jiaofeidan_duoyue::bitbtn_designClick() { DesignPrintTemplate(frReport1, "编辑权", u("缴费通知单.frf")); }

void TForm_jiaofeidan_duoyue::N3Click() {
  if (!CheckActionRight("编辑权")) return;
  if (!AskYesNo(u("确实要取消选中记录的缴费吗? "))) return;
  // A paid row goes back with the payment that paid it, by the one reversal of payments: its
  // bill rows, the house's change and its deposit offset all go back together, as the
  // journal gives them back. Each payment once, however many of its rows are marked.
  // The marked rows of each payment as the list read them: the payment taken back is the one
  // that paid them as shown, not one another seat paid them with since.
  QList<int64_t> payments;
  QHash<int64_t, QList<ShownBill>> shown;  // payment 0: rows whose payment the journal does not name
  for (const QString& mark : DBGridEh2->MarkedRows()->ReachableBookmarks()) {
    t_jiaofeidan->SetBookmark(mark);
    if (!BillStateIsPaid(t_jiaofeidan->FieldByName(u("缴费状态"))->AsString())) continue;
    const int64_t payment = PaymentOfBillRow(Dm1->ADO_system, t_jiaofeidan);
    if (payment != 0 && !payments.contains(payment)) payments << payment;
    shown[payment] << ShownBillOf(t_jiaofeidan);
  }
  // Every marked row as the list read it, before any payment goes back; the rows whose payment
  // is not in the journal (any more) among them: one another seat's reversal changed since is
  // refused naming the row, and the rest have no payment to take back.
  QList<ShownBill> allShown = shown.value(0);
  for (const int64_t payment : payments) allShown << shown.value(payment);
  // The bills are read again after: the marks stay on the rows still as the list showed them
  // (refused or given up, every mark; once the payments went back, the rows they gave back lose
  // theirs).
  PaymentsReversal done;
  keepingMarks([&] {
    done = ReversePaymentsAsShown(Dm1->ADO_system, [&] { CheckBillsAsShown(Dm1->ADO_system, allShown); }, int(payments.size()),
                                  [&](int i) {
                                    TADOQuery journal;
                                    journal.SetConnection(Dm1->ADO_system);
                                    journal.SQL.Add(u("select * from 收费汇总表 where rowid=") + QString::number(payments[i]));
                                    journal.Open();
                                    if (!journal.IsEmpty())
                                      ReverseJournalPayment(Dm1->ADO_system, &journal, shown.value(payments[i]));
                                  });
    reloadBills();
  });
  QStringList failures = done.failures;
  // The rows without a payment are told left unless the command was refused as a whole (then
  // every row was left, and the refusal says why).
  const int unknown = done.refused.isEmpty() ? int(shown.value(0).size()) : 0;
  if (unknown > 0) failures << u("有 ") + QString::number(unknown) + u(" 条已缴费的记录找不到缴费记录，没有取消。");
  if (done.cancelled) ShowNotice(done.refused);
  else if (!failures.isEmpty()) ShowDataError(u("取消收费失败"), failures.join(u("\n")));
}

void TForm_jiaofeidan_duoyue::N4Click() {
  if (!CheckActionRight("打印权")) return;
  if (!t_jiaofeidan->Active() || t_jiaofeidan->IsEmpty()) return;
  const QStringList marks = markedBills();
  const NoticeOutcome out =
      PrintCustomerNotice(t_jiaofeidan, marks, Dm1->ADO_system, Dm1->db_local, frReport1,
                          ProgramTemplatePath(u("澄川收款收据.frf")), QString::number(QDate::currentDate().year()),
                          QDate::currentDate().toString(u("yyyy-M-d")), ReceiptQueries{nullptr, q_biao2, nullptr});
  // The bills on the notice lose their marks; a mark a filter hid stays.
  if (out.printed) DBGridEh2->MarkedRows()->Unmark(marks);
  if (out.printed) setWindowTitle(out.number);
}

void TForm_jiaofeidan_duoyue::N5Click() { DesignPrintTemplate(frReport1, "打印权", u("澄川收款收据.frf")); }

void TForm_jiaofeidan_duoyue::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_houseinfo); }

void OpenBillWindowCommand(QWidget* owner) { RunPrepared<TForm_jiaofeidan_duoyue>(owner); }
