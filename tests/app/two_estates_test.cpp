// Two estates on screen, as a clerk meets them through the main window: an office whose two
// estates keep the same building and house codes and the same item names, with a bill row and
// a complaint written without an estate. A house code two estates keep is chosen by its estate
// wherever a house is named by its code; every row counts once; every year box reaches this
// year.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QDate>
#include <QHeaderView>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <iostream>

#include "billing/roster.h"
#include "billing/shishou_item.h"
#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "platform/textlength.h"
#include "bench/support/office.h"
#include "shell/estatehouse.h"
#include "shell/windowparts.h"
#include "stats/combined.h"
#include "stats/complaintstats.h"
#include "stats/paymentstats.h"
#include "stats/tuipudan.h"
#include "tests/app/office_fixture.h"
#include "tests/support/db_values.h"

using namespace office;

namespace {

class TwoEstatesTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    fillSharedOffice();
  }

  // Both estates keep building 01 "1栋" with houses 0101 and 0102 (other owners) and the item
  // 物管费 (other prices). August 2025: 0101 unpaid in both estates, 0102 paid in both, and a
  // bill row of 0101 written without an estate. Three complaints about 0101: one per estate and
  // one without an estate. 东区's 0101 holds a deposit of 500.
  void fillSharedOffice() {
    exec(u("update 小区资料 set 小区名称='东区' where 小区代码='0001'"));
    exec(u("insert into 小区资料 (小区代码, 小区名称) values ('0002', '西区')"));
    struct Estate {
      const char* code;
      const char* name;
      const char* family;
      const char* price;
    };
    const Estate estates[] = {{"0001", "东区", "张", "1.5"}, {"0002", "西区", "李", "2.5"}};
    for (const Estate& e : estates) {
      exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('%1', '%2', '01', '1栋')").arg(u(e.code), u(e.name)));
      exec(u("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费) values ('%1', '物管费', %2, '单价*数量', '否')")
               .arg(u(e.code), u(e.price)));
      for (const char* house : {"0101", "0102"}) {
        const QString owner = u(e.family) + u(house);
        exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 零头, 押金) "
               "values ('%1', '%2', '01', '1栋', '一单元', '%3', '%4', 80, 0, 0)")
                 .arg(u(e.code), u(e.name), u(house), owner));
      }
    }
    struct Bill {
      const char* estate;  // null: written without an estate
      const char* house;
      const char* amount;
      bool paid;
    };
    int receipt = 0;
    const Bill bills[] = {{"'0001'", "0101", "100", false}, {"'0002'", "0101", "300", false},
                          {"'0001'", "0102", "50", true},   {"'0002'", "0102", "70", true},
                          {"null", "0101", "1000", false}};
    for (const Bill& b : bills) {
      exec(u("insert into 收费明细表 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, "
             "缴费状态, 缴费时间) values (%1, '01', '1栋', '%2', '物管费', ccur(%3), '2025-08-01 00:00:00', "
             "'2025-08-31 00:00:00', '2025', '8', '%4', %5)")
               .arg(u(b.estate), u(b.house), u(b.amount), b.paid ? u("现金") : u("未缴费"),
                    b.paid ? u("'2025-08-10 10:00:00'") : u("null")));
      if (b.paid)
        exec(u("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费年月, 年度, 月份, 收费金额, 实收金额, 缴费时间, 缴费方式, "
               "单据号码) values (%1, '%2', '物管费', '2025年8月;', '2025', '8', ccur(%3), ccur(%3), '2025-08-10 10:00:00', "
               "'现金', 'R%4')")
                 .arg(u(b.estate), u(b.house), u(b.amount), QString::number(++receipt)));
    }
    int number = 0;
    for (const char* estate : {"'0001'", "'0002'", "null"})
      exec(u("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 楼宇名称, 房屋代码, 业主名称, 投诉形式, 投诉内容, 记录人, 处理结果) "
             "values ('T%1', '2025-06-0%1 00:00:00', %2, '1栋', '0101', '', '电话', '噪音', '系统管理员', '未完成')")
               .arg(++number)
               .arg(u(estate)));
    exec(u("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额, "
           "缴费方式, 押金类别, 操作人员, 操作日期) values ('2025-02-01 00:00:00', '0001', '东区', '01', '1栋', '一单元', '0101', "
           "'张0101', '收取', 500, '现金', '物管费保证金', '系统管理员', '2025-02-01 00:00:00')"));
    exec(u("update 房屋资料 set 押金=500 where 小区代码='0001' and 房屋代码='0101'"));
  }

  // Answers the next house choice with the line of estate `estateName` (nothing chosen, the
  // choice closed, when null); the lines must name each estate's house with its owner.
  static void chooseEstate(ScriptedUi& ui, const char* estateName, const QStringList& expectedLines) {
    ui.onWindow<TForm_choose_estate_house>([=](TForm_choose_estate_house* choice) {
      QStringList lines;
      int row = -1;
      for (int r = 0; r < choice->ListHouses->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < choice->ListHouses->columnCount(); ++c) cells << choice->ListHouses->item(r, c)->text();
        lines << cells.join(u("|"));
        if (estateName && cells.value(0) == u(estateName)) row = r;
      }
      EXPECT_EQ(lines, expectedLines);
      if (!estateName) {
        choice->bitbtn_close->click();
        return;
      }
      ASSERT_GE(row, 0);
      choice->ListHouses->setCurrentCell(row, 0);
      choice->bitbtn_select->click();
    });
  }
  static QStringList houses0101() { return {u("东区|0101|1栋|张0101"), u("西区|0101|1栋|李0101")}; }

  QStringList scratch(const char* columns, const char* where = "1=1") {
    return FieldsIn(Dm1->db_local, u("select ") + u(columns) + u(" from 通用 where ") + u(where) + u(" order by rowid"));
  }
  QString mainValue(const QString& sql) { return FirstValueIn(Dm1->ADO_system, sql); }
};

// 业主押金管理: a movement for a code both estates keep is taken on the house the clerk picks
// (its estate, owner and deposit total, shown as soon as it is picked); closing the picker gives
// the row no house and saves nothing; the balance button reads the current row's house.
TEST_F(TwoEstatesTest, DepositTakesTheChosenEstatesHouse) {
  const struct {
    const char* chosen;  // estate line chosen; null: the choice is closed
    const char* estate;
    const char* owner;
    const char* eastTotal;
    const char* westTotal;
  } cases[] = {
      {"西区", "0002", "李0101", "500", "80"},
      {"东区", "0001", "张0101", "580", "0"},
      {nullptr, nullptr, nullptr, "500", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen ? c.chosen : "closed");
    // Each case starts from the office's own deposit.
    exec(u("delete from 押金明细表 where 金额=80"));
    exec(u("update 房屋资料 set 押金=case when 小区代码='0001' and 房屋代码='0101' then 500 else 0 end"));
    ScriptedUi ui;
    startProgram(ui);
    inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
      w->bitbtn_add->click();
      TADOQuery* q = w->q_yajin;
      q->FieldByName(u("日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
      q->FieldByName(u("操作类型"))->SetAsString(u("收取"));
      q->FieldByName(u("金额"))->SetAsMoney(Money::fromInt(80));
      PickDepositHouse(ui, w, u("0101"), c.estate, houses0101());
      settle(10);
      if (!c.chosen) {
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u("\n")).toStdString();
        EXPECT_EQ(w->DBComboBoxEh4->Text(), QString());
        w->bitbtn_save->click();
        EXPECT_EQ(ui.lastMessage().text, u("房屋代码不能为空,请重新输入!"));
        w->bitbtn_cancel->click();
        return;
      }
      // The picked house's owner and estate show before the save.
      EXPECT_EQ(w->DBEdit3->Text(), u(c.owner));
      EXPECT_EQ(w->DBEdit5->Text(), u(c.chosen));
      EXPECT_EQ(w->DBComboBoxEh4->Text(), u("0101"));
      w->bitbtn_save->click();
      EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
      EXPECT_EQ(q->FieldByName(u("小区代码"))->AsString(), u(c.estate));
      EXPECT_EQ(q->FieldByName(u("业主名称"))->AsString(), u(c.owner));
      EXPECT_EQ(mainValue(u("select 小区代码||'|'||业主名称 from 押金明细表 where 金额=80")), u(c.estate) + u("|") + u(c.owner));
      EXPECT_EQ(w->DBEdit5->Text(), u(c.chosen));
      // The balance of the current row's house: no second question.
      w->SpeedButton2->click();
      EXPECT_EQ(ui.lastMessage().text,
                u("该业主到目前为止押金余额是：") + (u(c.estate) == u("0001") ? u("580") : u("80")));
    });
    EXPECT_EQ(mainValue(u("select 押金 from 房屋资料 where 小区代码='0001' and 房屋代码='0101'")), u(c.eastTotal));
    EXPECT_EQ(mainValue(u("select 押金 from 房屋资料 where 小区代码='0002' and 房屋代码='0101'")), u(c.westTotal));
    EXPECT_EQ(mainValue(u("select count(*) from 押金明细表")), c.chosen ? u("2") : u("1"));
    form_->close();
    form_.reset();
  }
}

// The house filters of the statistics: a code both estates keep shows the chosen estate's
// house only, the bill row without an estate on the one house of its code (东区's, the lowest
// estate code).
TEST_F(TwoEstatesTest, StatisticsHouseFilterTakesTheChosenEstatesHouse) {
  struct Case {
    const char* name;
    const char* item;
    std::function<void(TStatisticsWindow*)> run;
    const char* total;  // over 通用
  };
  auto arrears = [](TStatisticsWindow* w) {
    w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
    w->DateTimePicker2->SetDate(QDate(2025, 12, 1));
  };
  const Case cases[] = {
      {"arrears", "N40", arrears, "select moneyb from 通用 where textb='合   计'"},
      {"month totals", "N49", arrears, "select sum(moneya) from 通用"},
      {"unpaid list", "N35", arrears, "select sum(moneyb) from 通用"},
  };
  const struct {
    const char* estate;
    const char* expected;
  } choices[] = {{"西区", "300"}, {"东区", "1100"}};
  ScriptedUi ui;
  startProgram(ui);
  for (const Case& c : cases)
    for (const auto& choice : choices) {
      SCOPED_TRACE(std::string(c.name) + " " + choice.estate);
      inWindow<TStatisticsWindow>(ui, c.item, [&](TStatisticsWindow* w) {
        c.run(w);
        w->Edit1->setText(u("0101"));
        chooseEstate(ui, choice.estate, houses0101());
        w->SpeedButton1->click();
        EXPECT_EQ(FirstValueIn(Dm1->db_local, u(c.total)), u(choice.expected));
      });
    }
}

// 统计实收金额(按收费项目): a code both estates keep lists each estate's lines, told apart by
// the estate column; nothing is refused and no earlier result stays.
TEST_F(TwoEstatesTest, ItemTakingsOfASharedCodeListEachEstatesLines) {
  ScriptedUi ui;
  startProgram(ui);
  inWindow<TForm_shishou_item>(ui, "N33", [&](TForm_shishou_item* w) {
    w->DBDateTimeEditEh1->SetValue(Variant());
    w->DBDateTimeEditEh2->SetValue(Variant());
    w->SpeedButton1->click();
    EXPECT_EQ(scratch("textf, textc, moneya"), (QStringList{u("东区|物管费|50"), u("西区|物管费|70")}));
    w->Edit1->setText(u("0102"));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch("textf, textc, moneya, textd"), (QStringList{u("东区|物管费|50|0102"), u("西区|物管费|70|0102")}));
    w->Edit1->setText(u("0101"));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch("textc"), QStringList());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u("\n")).toStdString();
    bool estateShown = false;
    for (int i = 0; i < w->DBGridEh1->Columns()->Count(); ++i) {
      TColumnEh* column = w->DBGridEh1->Columns()->Items(i);
      if (column->FieldName() == u("textf")) estateShown = column->Visible() && column->Title()->Caption() == u("小区");
    }
    EXPECT_TRUE(estateShown);
  });
}

// 业主退谱单管理: a code both estates keep is drawn for the chosen estate's house (the row
// without an estate on 东区's); a house kept without an estate takes every estate's items.
TEST_F(TwoEstatesTest, SettlementOfTheChosenHouse) {
  exec(u("insert into 房屋资料 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 零头) values ('', '03', '3栋', '0301', '王0301', 0)"));
  exec(u("insert into 收费明细表 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
         "values ('', '03', '3栋', '0301', '物管费', ccur(200), '2025-08-01 00:00:00', '2025-08-31 00:00:00', '2025', '8', '未缴费')"));
  const struct {
    const char* house;
    const char* estate;  // the estate line chosen; null: nothing to choose
    QStringList due;     // the lines 应收物管费 and the closing line
  } cases[] = {
      {"0101", "西区", {u("应收物管费|300"), u("--**应补金额**--|300")}},
      {"0101", "东区", {u("应收物管费|1100"), u("--**应补金额**--|600")}},
      {"0301", nullptr, {u("应收物管费|200"), u("--**应补金额**--|200")}},
  };
  ScriptedUi ui;
  startProgram(ui);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.house) + (c.estate ? c.estate : ""));
    inWindow<TForm_tj_tuipudan>(ui, "N104", [&](TForm_tj_tuipudan* w) {
      w->Edit1->setText(u(c.house));
      w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
      w->DateTimePicker2->SetDate(QDate(2025, 12, 31));
      if (c.estate) chooseEstate(ui, c.estate, houses0101());
      w->SpeedButton1->click();
      EXPECT_EQ(scratch("texta, moneyb", "texta like '应收%' or texta like '--**应%金额**--'"), c.due);
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u("\n")).toStdString();
    });
  }
}

// The complaint statistics and the combined reports count the rows written without an estate
// once: their totals equal the ledger.
TEST_F(TwoEstatesTest, RowsWithoutAnEstateCountOnceInEveryReport) {
  struct Case {
    const char* name;
    const char* item;
    std::function<void(TStatisticsWindow*)> run;
    const char* shown;     // over 通用 or 麻烦
    const char* expected;  // over the main database
  };
  auto choose = [](QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
  };
  const Case cases[] = {
      {"complaints per house", "N62",
       [](TStatisticsWindow* w) {
         w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
         w->DateTimePicker2->SetDate(QDate(2025, 12, 31));
       },
       "select sum(numbera) from 通用", "select count(*) from 业主投诉表"},
      {"complaints per month and house", "N64", [&](TStatisticsWindow* w) { choose(w->ComboBox1, u("2025")); },
       "select sum(numbera) from 通用", "select count(*) from 业主投诉表"},
      {"report one: last year's arrears", "N112",
       [&](TStatisticsWindow* w) { choose(w->ComboBox4, u("2026年")); },
       "select sum(moneye) from 通用", "select sum(收费金额) from 收费明细表 where 年度='2025' and 缴费状态='未缴费'"},
      {"report two: August due", "N113", [&](TStatisticsWindow* w) { choose(w->ComboBox4, u("2025年")); },
       "select sum(money99) from 麻烦", "select sum(收费金额) from 收费明细表 where 年度='2025' and 月份='8'"},
      {"report three: August due", "N114",
       [&](TStatisticsWindow* w) {
         choose(w->ComboBox4, u("2025年"));
         w->ComboBox3->setCurrentIndex(7);
       },
       "select sum(money1) from 麻烦", "select sum(收费金额) from 收费明细表 where 年度='2025' and 月份='8'"},
  };
  ScriptedUi ui;
  startProgram(ui);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inWindow<TStatisticsWindow>(ui, c.item, [&](TStatisticsWindow* w) {
      c.run(w);
      w->SpeedButton1->click();
      const QString expected = mainValue(u(c.expected));
      ASSERT_NE(expected, u("0"));
      EXPECT_EQ(FirstValueIn(Dm1->db_local, u(c.shown)), expected);
    });
  }
}

// Every year box keeps its first year and reaches this year, or the latest year billed or
// complained about when that is later; the payment windows' boxes reach next year.
TEST_F(TwoEstatesTest, EveryYearBoxReachesThisYear) {
  const int now = QDate::currentDate().year();
  struct Case {
    const char* item;
    const char* box;
    const char* first;
    QString suffix;
    int extra;  // years after this year the box offers (bills are generated ahead)
  };
  const Case cases[] = {
      {"N98", "ComboBox1", "2003", QString(), 0},   {"N63", "ComboBox1", "2005", QString(), 0},
      {"N64", "ComboBox1", "2005", QString(), 0},   {"N112", "ComboBox4", "2006", u("年"), 0},
      {"N113", "ComboBox4", "2005", u("年"), 0},    {"N114", "ComboBox4", "2005", u("年"), 0},
  };
  // Later data: a bill and a complaint three years ahead.
  for (int later : {0, 3}) {
    SCOPED_TRACE(later);
    if (later) {
      exec(u("update 收费明细表 set 年度='%1' where 收费金额=1000").arg(now + later));
      exec(u("update 业主投诉表 set 投诉日期='%1-06-01 00:00:00' where 投诉单号='T3'").arg(now + later));
    }
    ScriptedUi ui;
    startProgram(ui);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.item);
      inWindow<QDialog>(ui, c.item, [&](QDialog* w) {
        auto* box = w->findChild<QComboBox*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->itemText(0), u(c.first) + c.suffix);
        EXPECT_EQ(box->itemText(box->count() - 1), QString::number(now + later + c.extra) + c.suffix);
      });
    }
    form_->close();
    form_.reset();
  }
}

// The lists where two estates' rows look alike show the estate: a 小区 column, shown when the
// office keeps two estates and hidden when it keeps one; the statistics' lines name their
// estate in it.
TEST_F(TwoEstatesTest, ListsShowTheEstate) {
  exec(u("update 收费明细表 set 小区名称=(select 小区名称 from 小区资料 z where z.小区代码=收费明细表.小区代码)"));
  exec(u("update 收费汇总表 set 小区名称=(select 小区名称 from 小区资料 z where z.小区代码=收费汇总表.小区代码)"));
  exec(u("update 收费汇总表 set 缴费时间=datetime('now', 'localtime')"));
  exec(u("update 收费明细表 set 本月表数=5 where 房屋代码='0101'"));
  exec(u("update 收费明细表 set 收费名称='电费' where 房屋代码='0101'"));
  struct Case {
    const char* item;
    const char* grid;
    std::function<void(QDialog*)> run;  // fills the list, when it needs a run
    const char* estates;                // the estate names the list shows, in order; null: not read
  };
  auto runStatistics = [](int y1, int y2) {
    return [=](QDialog* d) {
      auto* w = qobject_cast<TStatisticsWindow*>(d);
      if (w->DateTimePicker1) w->DateTimePicker1->SetDate(QDate(y1, 1, 1));
      if (w->DateTimePicker2) w->DateTimePicker2->SetDate(QDate(y2, 12, 1));
      if (auto* year = w->findChild<QComboBox*>(u("ComboBox1")); year && year->findText(u("2025")) >= 0)
        year->setCurrentIndex(year->findText(u("2025")));
      w->SpeedButton1->click();
    };
  };
  const Case cases[] = {
      {"N43", "DBGridEh1", {}, "东区"},
      {"N56", "DBGridEh1", {}, nullptr},
      {"N11", "DBGridEh1", {}, nullptr},
      {"N19", "DBGridEh1", {}, nullptr},
      {"N76", "DBGridEh1", {}, nullptr},
      {"N108", "DBGridEh1", {}, nullptr},
      {"N53", "DBGridEh1", {}, "东区,西区"},
      {"N101", "DBGridEh1",
       [](QDialog* d) {
         auto* date = d->findChild<QDateEdit*>(u("DateTimePicker1"));
         date->setDate(QDate(2025, 8, 1));
         d->findChild<QToolButton*>(u("SpeedButton1"))->click();
       },
       nullptr},
      {"N39", "DBGridEh1", runStatistics(2025, 2025), nullptr},
      {"N97", "DBGridEh1", runStatistics(2025, 2025), nullptr},
      {"N98", "DBGridEh1", runStatistics(2025, 2025), nullptr},
  };
  for (bool twoEstates : {true, false}) {
    if (!twoEstates) exec(u("delete from 小区资料 where 小区代码='0002'"));
    ScriptedUi ui;
    startProgram(ui);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.item) + (twoEstates ? " two estates" : " one estate"));
      inWindow<QDialog>(ui, c.item, [&](QDialog* w) {
        auto* grid = w->findChild<TDBGridEh*>(u(c.grid));
        ASSERT_NE(grid, nullptr);
        if (c.run) c.run(w);
        TColumnEh* estate = nullptr;
        for (int i = 0; i < grid->Columns()->Count(); ++i)
          if (grid->Columns()->Items(i)->Title()->Caption() == u("小区")) estate = grid->Columns()->Items(i);
        ASSERT_NE(estate, nullptr);
        EXPECT_EQ(estate->Visible(), twoEstates);
        TDataSet* rows = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
        if (twoEstates && rows && rows->Active()) {
          QStringList shown;
          for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString name = rows->FieldByName(estate->FieldName())->AsString();
            if (!shown.contains(name)) shown << name;
          }
          if (c.estates) EXPECT_EQ(shown.join(u(",")), u(c.estates));
          else if (!rows->IsEmpty()) EXPECT_TRUE(shown.contains(u("东区")) || shown.contains(u("西区"))) << shown.join(u(",")).toStdString();
        }
      });
    }
    form_->close();
    form_.reset();
  }
}

// Pick lists name each shared building name and house code once.
TEST_F(TwoEstatesTest, PickListsShowEachNameOnce) {
  ScriptedUi ui;
  startProgram(ui);
  inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
    ui.onWindow<TForm_yajin_query>([](TForm_yajin_query* query) {
      auto items = [](QComboBox* box) {
        QStringList all;
        for (int i = 0; i < box->count(); ++i) all << box->itemText(i);
        return all.join(u(","));
      };
      EXPECT_EQ(items(query->ComboBox4), u("1栋"));
      EXPECT_EQ(items(query->ComboBox2), u("0101,0102"));
      query->reject();
    });
    w->bitbtn_seek->click();
  });
  inWindow<QDialog>(ui, "N60", [&](QDialog* w) {
    ui.onModal([](QDialog* query) {
      auto items = [query](const char* name) {
        auto* box = query->findChild<QComboBox*>(u(name));
        QStringList all;
        for (int i = 0; box && i < box->count(); ++i) all << box->itemText(i);
        return all.join(u(","));
      };
      EXPECT_EQ(items("ComboBox4"), u("1栋"));
      EXPECT_EQ(items("ComboBox2"), u("0101,0102"));
      query->reject();
    });
    w->findChild<QToolButton*>(u("SpeedButton2"))->click();
  });
}

// The front desk shows 租赁 as a check box.
TEST_F(TwoEstatesTest, FrontDeskShowsTheLeaseAsACheckBox) {
  exec(u("update 房屋资料 set 租赁=case when 房屋代码='0102' then 1 else 0 end"));
  ScriptedUi ui;
  startProgram(ui);
  inWindow<QDialog>(ui, "N58", [&](QDialog* w) {
    EXPECT_EQ(w->findChild<QLineEdit*>(u("租赁")), nullptr);
    auto* lease = w->findChild<QCheckBox*>(u("DBCheckBox1"));
    ASSERT_NE(lease, nullptr);
    EXPECT_EQ(lease->text(), u("租赁"));
    for (const auto& [house, leased] : {std::pair{"0102", true}, {"0101", false}}) {
      w->findChild<QLineEdit*>(u("Edit1"))->setText(u(house));
      w->findChild<QToolButton*>(u("SpeedButton1"))->click();
      settleLists();
      EXPECT_EQ(lease->isChecked(), leased) << house;
    }
  });
}

// A refusal names the command and the right the operator lacks; a command the operator cannot
// use refuses before any window opens.
TEST_F(TwoEstatesTest, RefusalsNameTheCommandAndTheRight) {
  exec(u("insert into 权限表 (代码, 姓名, 操作口令, 业主缴费管理, 业主押金管理, 查找权) values ('009', '收银员', '', 1, 1, 1)"));
  ScriptedUi ui;
  form_ = std::make_unique<TForm_main>();
  AnswerLogIn(ui, u("收银员"));
  form_->showMaximized();
  WaitForStartup(form_.get());
  struct Case {
    const char* item;
    std::function<void(QDialog*)> act;  // in the window the command opens; null: none opens
    const char* refusal;
  };
  const Case cases[] = {
      {"N76", [](QDialog* w) { w->findChild<QToolButton*>(u("bitbtn_add"))->click(); }, "您没有业主缴费管理的编辑权限"},
      {"N108", [](QDialog* w) { w->findChild<QToolButton*>(u("bitbtn_edit"))->click(); }, "您没有业主快速缴费管理的编辑权限"},
      {"N43", [](QDialog* w) { w->findChild<QToolButton*>(u("bitbtn_add"))->click(); }, "您没有业主押金管理的编辑权限"},
      {"N43", [](QDialog* w) { w->findChild<QToolButton*>(u("bitbtn_seek"))->click(); }, "您没有业主押金管理的删除权限"},
      {"N7", {}, "您没有操作员设置的使用权限，不能使用数据恢复"},
      {"N10", {}, "您没有操作员设置的使用权限，不能使用数据整理"},
      {"N40", {}, "您没有业主欠费总表的使用权限"},
      {"N2", {}, "您没有操作员设置的使用权限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    const int shown = ui.modalWindows().size();
    if (c.act) {
      inWindow<QDialog>(ui, c.item, [&](QDialog* w) { c.act(w); });
    } else {
      menuItem(c.item)->trigger();
      settle(10);
      EXPECT_EQ(ui.modalWindows().size(), shown) << ui.modalWindows().join(u(",")).toStdString();
    }
    EXPECT_EQ(ui.lastMessage().text, u(c.refusal));
  }
}

// The payment journal: a mark on the current row can be seen (marked payments are written in
// bold), and 删除
// with nothing marked says so instead of asking and reversing nothing.
TEST_F(TwoEstatesTest, JournalMarksCanBeSeen) {
  exec(u("update 收费汇总表 set 缴费时间=datetime('now', 'localtime')"));
  ScriptedUi ui;
  startProgram(ui);
  inWindow<QDialog>(ui, "N53", [&](QDialog* w) {
    auto* grid = w->findChild<TDBGridEh*>(u("DBGridEh1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->DataSource()->DataSet()->RecordCount(), 2);
    w->findChild<QToolButton*>(u("bitbtn_delete"))->click();
    EXPECT_EQ(ui.messageTexts(), QStringList{u("请先选中要删除的记录！")});
    EXPECT_EQ(mainValue(u("select count(*) from 收费汇总表")), u("2"));
    // The current row as painted, marked and not.
    auto currentRow = [&] {
      grid->update();
      settle(10);
      const QImage image = grid->grab().toImage();
      const QRect first = grid->CellRect(1, grid->Row());
      return image.copy(QRect(first.left(), first.top(), grid->width() - first.left(), first.height()));
    };
    grid->MarkedRows()->SetCurrentRowMarked(false);
    const QImage unmarked = currentRow();
    grid->MarkedRows()->SetCurrentRowMarked(true);
    const QImage marked = currentRow();
    EXPECT_TRUE(marked != unmarked);
    grid->MarkedRows()->SetCurrentRowMarked(false);
  });
}

// The office the benchmarks write (every house code kept by both estates), made small: a
// deposit is taken on the chosen estate's house of a code.
class BenchOfficeTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    OfficeShape shape;
    shape.housesPerEstate = 12;
    shape.buildingsPerEstate = 2;
    shape.firstYear = 2025;
    shape.years = 1;
    WriteOffice(work_->path(), shape);
  }
};

// The start that made the office's databases told the writer only: the program's first start on
// the office finds no notice of it left to show (which would say that start created the files, in
// the folder the office was written in).
TEST_F(BenchOfficeTest, LeavesNoNoticeOfItsOwnStart) {
  const QString mainFile = TDm1::ProgramDatabaseFiles().first();
  QStringList untold;
  for (const auto& notice : UntoldNotices(mainFile)) untold << notice.second;
  EXPECT_TRUE(untold.isEmpty()) << untold.join(u(" / ")).toStdString();
}

// The writer leaves indexes and the journal's triggers aside while it writes and runs its
// connection without a rollback journal: the office has every object of a new file with its
// statement, the journal's text index finds what the LIKE finds, and the connection works as
// the program's again.
TEST_F(BenchOfficeTest, KeepsTheSchemaOfANewFileAndGivesTheConnectionBack) {
  QTemporaryDir fresh;
  ASSERT_TRUE(fresh.isValid());
  const QString freshFile = QDir(fresh.path()).filePath(u("kelo.db"));
  QString error;
  ASSERT_TRUE(TADOConnection::CreateDatabaseFile(freshFile, &error)) << error.toStdString();
  const QString schema = u("select type || ' ' || name || ' ' || sql from sqlite_master where sql is not null order by type, name");
  const QString written = ValuesIn(db(), schema);
  EXPECT_EQ(written, ValuesInFile(freshFile, schema));
  EXPECT_TRUE(written.contains(u("trigger 收费汇总表_查找_增"))) << written.toStdString();

  EXPECT_EQ(stored(u("pragma journal_mode")), u("delete"));
  EXPECT_EQ(stored(u("pragma synchronous")), u("2"));
  EXPECT_EQ(stored(u("pragma cache_size")), u("-2000"));

  const int payments = count(u("select count(*) from 收费汇总表"));
  ASSERT_GT(payments, 0);
  exec(u("insert into 收费汇总表_查找 (收费汇总表_查找) values ('integrity-check')"));
  const QString code = stored(u("select 房屋代码 from 收费汇总表 order by rowid desc"));
  for (const QString& piece : {code, code.mid(1), u("业主1")}) {
    const int found = count(u("select count(*) from 收费汇总表_查找 where 收费汇总表_查找 match ") + SqlQuote::Text(u("\"") + piece + u("\"")));
    EXPECT_EQ(found, count(u("select count(*) from 收费汇总表 where 房屋代码 like ") + SqlQuote::Text(u("%") + piece + u("%")) +
                           u(" or 业主名称 like ") + SqlQuote::Text(u("%") + piece + u("%"))))
        << piece.toStdString();
    EXPECT_GT(found, 0) << piece.toStdString();
  }
  // A payment written now goes into the index by its trigger.
  exec(u("insert into 收费汇总表 (房屋代码, 业主名称, 收费金额) values ('ZX-9917', '新业主', 1)"));
  EXPECT_EQ(count(u("select count(*) from 收费汇总表_查找 where 收费汇总表_查找 match '\"X-991\"'")), 1);

  // The deposit ledger's text index holds every movement, and takes a new one by its trigger.
  const int movements = count(u("select count(*) from 押金明细表"));
  ASSERT_GT(movements, 0);
  exec(u("insert into 押金明细表_查找 (押金明细表_查找) values ('integrity-check')"));
  EXPECT_EQ(count(u("select count(*) from 押金明细表_查找_docsize")), movements);
  const QString depositHouse = stored(u("select 房屋代码 from 押金明细表 order by rowid desc"));
  EXPECT_EQ(count(u("select count(*) from 押金明细表_查找 where 押金明细表_查找 match ") + SqlQuote::Text(u("\"") + depositHouse + u("\""))),
            count(u("select count(*) from 押金明细表 where 单据号码 like ") + SqlQuote::Text(u("%") + depositHouse + u("%")) +
                  u(" or 楼宇名称 like ") + SqlQuote::Text(u("%") + depositHouse + u("%")) + u(" or 房屋代码 like ") +
                  SqlQuote::Text(u("%") + depositHouse + u("%")) + u(" or 业主名称 like ") +
                  SqlQuote::Text(u("%") + depositHouse + u("%")) + u(" or 备注 like ") +
                  SqlQuote::Text(u("%") + depositHouse + u("%"))));
  exec(u("insert into 押金明细表 (日期, 房屋代码, 业主名称, 金额) values ('2013-12-01 00:00:00', 'QY-4417', '新业主', 1)"));
  EXPECT_EQ(count(u("select count(*) from 押金明细表_查找 where 押金明细表_查找 match '\"Y-441\"'")), 1);
}

// A payment from the deposit leaves its offset row linked to it, as the payment dialog and
// quick payment write it: the payment's reversal finds the row by its 缴费编号.
TEST_F(BenchOfficeTest, DepositOffsetsCarryTheirPayment) {
  const QString offsets = u("from 押金明细表 d where d.操作类型='冲抵费用'");
  ASSERT_GT(count(u("select count(*) ") + offsets), 0);
  EXPECT_EQ(count(u("select count(*) ") + offsets +
                  u(" and not exists (select 1 from 收费汇总表 p where p.rowid=d.缴费编号 and p.小区代码=d.小区代码 and "
                    "p.房屋代码=d.房屋代码 and p.收费金额=d.金额 and p.缴费方式='冲抵押金')")),
            0);
}

TEST_F(BenchOfficeTest, DepositTakesTheChosenEstatesHouse) {
  const QString code = FirstValueIn(Dm1->ADO_system, u("select 房屋代码 from 房屋资料 order by 小区代码, 房屋代码"));
  const QStringList lines = FieldsIn(Dm1->ADO_system, u("select 小区名称, 楼宇名称, 房屋代码, 业主名称 from 房屋资料 where 房屋代码=") +
                                                          SqlQuote::Text(code) + u(" order by coalesce(小区代码,''), rowid"));
  ASSERT_EQ(lines.size(), 2);
  auto total = [&](const char* order) {
    return FirstValueIn(Dm1->ADO_system, u("select coalesce(押金,0) from 房屋资料 where 房屋代码=") + SqlQuote::Text(code) +
                                              u(" order by 小区代码 ") + u(order));
  };
  const Money firstBefore = Money::parse(total("asc")).value_or(Money());
  const Money secondBefore = Money::parse(total("desc")).value_or(Money());
  ScriptedUi ui;
  startProgram(ui);
  bool saved = false;
  ui.onModal([&](QDialog* d) {
    auto* w = qobject_cast<TForm_yajin*>(d);
    ASSERT_NE(w, nullptr);
    w->bitbtn_add->click();
    TADOQuery* q = w->q_yajin;
    q->FieldByName(u("日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
    q->FieldByName(u("操作类型"))->SetAsString(u("收取"));
    q->FieldByName(u("金额"))->SetAsMoney(Money::fromInt(80));
    // The house of the second estate keeping the code.
    const QString second = FirstValueIn(Dm1->ADO_system, u("select coalesce(小区代码,'') from 房屋资料 where 房屋代码=") +
                                                             SqlQuote::Text(code) + u(" order by coalesce(小区代码,''), rowid limit 1 offset 1"));
    const QByteArray secondCode = second.toUtf8();
    PickDepositHouse(ui, w, code, secondCode.constData());
    w->bitbtn_save->click();
    saved = ui.lastMessage().text == u("保存完毕！");
    d->close();
  });
  form_->findChild<QAction*>(u("N43"))->trigger();
  settle(10);
  EXPECT_TRUE(saved) << ui.messageTexts().join(u("\n")).toStdString();
  EXPECT_EQ(Money::parse(total("asc")).value_or(Money()), firstBefore);
  EXPECT_EQ(Money::parse(total("desc")).value_or(Money()), secondBefore + Money::fromInt(80));
}

}  // namespace

// The name a list's column 小区 shows, worked out by the sort's SQL term and by the list's
// in-memory rule, for rows written in every way an office holds them: an estate code in either
// letter case or with blanks (tabs, the full-width blank), none (the house's by the lowest estate code keeping the code, a
// code no house keeps), a stored name (kept as written), a code without a name in 小区资料.
// The term is what a sort orders by; the rule is what a filter compares: both are the name shown.
TEST_F(TwoEstatesTest, TheSortTermOfTheEstateColumnIsTheNameItShows) {
  exec(u("insert into 小区资料 (小区代码, 小区名称) values ('0003', '')"));
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) values ('0003', '', '01', '1栋', 'Z9', '王')"));
  const struct {
    const char* estate;  // nullptr: null
    const char* name;
    const char* house;
    const char* shown;
  } rows[] = {
      {"0001", "东区", "0101", "东区"},   {"0002", "", "0101", "西区"},     {"", "", "0101", "东区"},
      {nullptr, nullptr, "0101", "东区"}, {" 0002 ", "", "0102", "西区"},   {"", "", "X77", ""},
      {"", "旧名", "0101", "旧名"},       {"", "", "", ""},                 {"0003", "", "Z9", "0003"},
      {"", "", "Z9", "0003"},             {"0009", "", "0101", "0009"},     {"", "  ", "0102", "东区"},
      // Blanks a box drops around a code: tabs and the full-width blank.
      {"\t0002", "", "0101", "西区"},    {"0002\u3000", "", "0101", "西区"}, {"", "\t", "0102", "东区"},
      {"", "", "\u30000102 ", "东区"},
      // Blanks that show nothing: a name of them alone is no name, around a code they are blanks.
      {"", "\u200b", "0102", "东区"},  {"0002", "\ufeff\u2060", "0101", "西区"}, {"", "", "\u200b0102\ufeff", "东区"},
      {"", "", "\u2060", ""},
  };
  exec(u("create table 小区名 (小区代码 text, 小区名称 text, 房屋代码 text, n integer)"));
  int n = 0;
  for (const auto& r : rows)
    exec(u("insert into 小区名 values (%1, %2, '%3', %4)")
             .arg(r.estate ? u("'") + u(r.estate) + u("'") : u("null"), r.name ? u("'") + u(r.name) + u("'") : u("null"),
                  u(r.house))
             .arg(n++));
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(u("select coalesce(") + ShownEstateNameTerm(u("小区名称")) + u(",'') from 小区名 order by n"));
  q.Open();
  TRowEstateNames names(Dm1->ADO_system);
  n = 0;
  for (q.First(); !q.Eof(); q.Next(), ++n) {
    const auto& r = rows[n];
    SCOPED_TRACE(n);
    const QString stored = r.name ? u(r.name) : QString();
    const QString rule = names.Shown(stored, r.estate ? u(r.estate) : QString(), u(r.house));
    EXPECT_EQ(TypedCode(q.Fields()[0]->AsString()), u(r.shown));
    EXPECT_EQ(TypedCode(rule), u(r.shown));
  }
  EXPECT_EQ(n, int(std::size(rows)));
}

// 业主资料 opened from 业主花名册 moves over the roster's houses with its navigator: each step
// shows the owner, the bill rows and the complaints of the house the roster now stands on, of
// its own estate only though the other estate keeps the same code; the totals stay as 计算 last
// set them until it is pressed again.
TEST_F(TwoEstatesTest, OwnerDetailNavigatesTheRostersHouses) {
  ScriptedUi ui;
  startProgram(ui);
  // What each house of each estate holds in the office: its owner, its bill amounts and its
  // complaints (rows written without an estate are left out of the comparison).
  struct House {
    const char* estate;
    const char* house;
    const char* owner;
    QStringList amounts, complaints;
  };
  const House houses[] = {{"0001", "0101", "张0101", {u("100")}, {u("T1")}},
                          {"0002", "0101", "李0101", {u("300")}, {u("T2")}},
                          {"0001", "0102", "张0102", {u("50")}, {}},
                          {"0002", "0102", "李0102", {u("70")}, {}}};
  inWindow<TForm_housecharge>(ui, "N56", [&](TForm_housecharge* roster) {
    TADOQuery* list = roster->q_houseinfo;
    ASSERT_EQ(list->RecordCount(), 4);
    list->First();
    ui.onWindow<TForm_housecharge_edit>([&](TForm_housecharge_edit* detail) {
      settleLists();
      auto* navigator = detail->findChild<TDBNavigatorBar*>();
      ASSERT_NE(navigator, nullptr) << "业主资料 has no navigator";
      EXPECT_EQ(navigator->Next->toolTip(), u("下一条记录"));
      TDBEditEh* owner = nullptr;
      for (TDBEditEh* e : detail->findChildren<TDBEditEh*>())
        if (e->DataField() == u("业主名称")) owner = e;
      ASSERT_NE(owner, nullptr);
      // The house the roster stands on, as the detail shows it.
      auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        settleLists();
        const QString estate = list->FieldByName(u("小区代码"))->AsString();
        const QString code = list->FieldByName(u("房屋代码"))->AsString();
        const House* expected = nullptr;
        for (const House& h : houses)
          if (u(h.estate) == estate && u(h.house) == code) expected = &h;
        if (!expected) {
          ADD_FAILURE() << "the roster stands on no house of the office: " << estate.toStdString() << "/"
                        << code.toStdString();
          return QString();
        }
        EXPECT_EQ(owner->Text(), u(expected->owner));
        auto rowsOf = [&](TDataSet* rows, const char* field) {
          QStringList values;
          for (rows->First(); !rows->Eof(); rows->Next()) {
            EXPECT_EQ(rows->FieldByName(u("房屋代码"))->AsString(), code);
            const QString rowEstate = rows->FieldByName(u("小区代码"))->AsString();
            if (rowEstate.isEmpty()) continue;
            EXPECT_EQ(rowEstate, estate) << "a row of the other estate's house of the same code";
            values << rows->FieldByName(u(field))->AsMoney().toString().section(u("."), 0, 0);
          }
          return values;
        };
        EXPECT_EQ(rowsOf(detail->t_jiaofeidan, "收费金额"), expected->amounts);
        QStringList complaints;
        TDataSet* t = detail->t_tousu;
        for (t->First(); !t->Eof(); t->Next())
          if (!t->FieldByName(u("小区代码"))->AsString().isEmpty()) {
            EXPECT_EQ(t->FieldByName(u("小区代码"))->AsString(), estate);
            complaints << t->FieldByName(u("投诉单号"))->AsString();
          }
        EXPECT_EQ(complaints, expected->complaints);
        return estate + u("/") + code;
      };
      // Before 计算 the labels show their captions only.
      EXPECT_EQ(detail->Label_owed->text(), u("应缴费用："));
      QStringList seen;
      seen << check("first");
      detail->BitBtn_calc->click();
      const QStringList firstTotals = {detail->Label_owed->text(), detail->Label_paid->text(),
                                       detail->Label_arrears->text()};
      EXPECT_NE(firstTotals[0], u("应缴费用："));
      for (int i = 0; i < 3; ++i) {
        ClickAt(navigator->Next);
        seen << check("next");
        EXPECT_EQ(detail->Label_owed->text(), firstTotals[0]);
        EXPECT_EQ(detail->Label_paid->text(), firstTotals[1]);
        EXPECT_EQ(detail->Label_arrears->text(), firstTotals[2]);
      }
      EXPECT_TRUE(list->Eof() || list->RecNo() == 4);
      // Every house once, each estate's house on its own.
      QStringList sorted = seen;
      sorted.sort();
      EXPECT_EQ(sorted, QStringList({u("0001/0101"), u("0001/0102"), u("0002/0101"), u("0002/0102")}));
      ClickAt(navigator->First);
      EXPECT_EQ(check("first again"), seen.first());
      ClickAt(navigator->Last);
      EXPECT_EQ(check("last"), seen.last());
      ClickAt(navigator->Prior);
      EXPECT_EQ(check("prior"), seen[2]);
      // 计算 again: the totals of the house shown now (0102: 50 or 70 owed, all of it paid).
      detail->BitBtn_calc->click();
      EXPECT_NE(detail->Label_owed->text(), firstTotals[0]);
      EXPECT_EQ(detail->Label_arrears->text(), u("欠缴费用：") + Money().toString());
      detail->accept();
    });
    roster->bitbtn_detail->click();
    // The roster stands on the house the detail was left on.
    EXPECT_EQ(list->RecNo(), 3);
  });
}

// The drop-downs of the windows' search rows hold the longest value of their kind the office
// keeps, typed or chosen, whatever they offered when the window opened: a house code, a
// building, an associated unit and an item name longer than the office's others. The rows stay
// on a screen 1280 pixels wide.
TEST_F(TwoEstatesTest, SearchRowListsHoldTheirLongestValues) {
  const QString building = u("阳光花园东区第十二栋高层住宅");
  const QString unit = u("市第一人民医院后勤服务中心");
  const QString item = u("公共区域二次供水加压电费");
  const QString house = u("A12-0301-B");
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0001', '东区', '12', '%1')").arg(building));
  exec(u("insert into 关联单位 (小区代码, 关联单位) values ('0001', '%1')").arg(unit));
  exec(u("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费) values ('0001', '%1', 1, '单价*数量', '否')").arg(item));
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 零头, 押金, 关联单位) "
         "values ('0001', '东区', '12', '%1', '一单元', '%2', '王某', 80, 0, 0, '%3')")
           .arg(building, house, unit));
  ScriptedUi ui;
  startProgram(ui);
  // The windows whose search rows hold drop-downs of houses, buildings, units or items, and
  // how many such drop-downs each shows at least.
  const struct {
    const char* item;
    int lists;
  } windows[] = {{"N19", 2}, {"N33", 2}, {"N108", 2}, {"N45", 2}, {"N53", 2},  {"N76", 1}, {"N11", 2},
                 {"N115", 2}, {"N22", 2}, {"N101", 2}, {"N102", 2}};
  const QString kept[] = {house, building, unit, item};
  for (const auto& win : windows) {
    SCOPED_TRACE(win.item);
    inWindow<QDialog>(ui, win.item, [&](QDialog* w) {
      settle();
      int lists = 0;
      for (QComboBox* box : w->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(w)) continue;
        // The kept value the box offers: the longest of its kind.
        QString value;
        for (const QString& v : kept)
          if (box->findText(v) >= 0) value = v;
        if (value.isEmpty()) continue;
        ++lists;
        if (box->isEditable()) box->setEditText(value);
        else box->setCurrentIndex(box->findText(value));
        settle(0);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = true;
        const int field =
            box->isEditable()
                ? box->lineEdit()->contentsRect().width() - 4  // a line edit's own margins
                : box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
        EXPECT_GE(field, box->fontMetrics().horizontalAdvance(value))
            << box->objectName().toStdString() << " (" << box->width() << " px) cuts " << value.toStdString();
      }
      EXPECT_GE(lists, win.lists);
      EXPECT_LE(w->minimumSizeHint().width(), 1280);
    });
  }
}
