// The windows on the rows the start left as stored (values another tool wrote in its own forms
// that no reader reads), each window opened through the main window's menu: the clerk sees
// what the row holds and can mend it.
#include <gtest/gtest.h>

#include <QDateEdit>

#include "billing/jiaofeidan.h"
#include "billing/jiaofeidan_edit.h"
#include "billing/jiaofeidan_single.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/jiaofeiguanli_single.h"
#include "billing/yajin.h"
#include "platform/ui.h"
#include "shell/bz.h"
#include "grid/DBCtrlsEh.h"
#include "tests/app/office_fixture.h"
#include "tests/support/db_values.h"

using namespace office;

namespace {

class KeptValuesTest : public StartedOfficeTest {
 protected:
  // A movement of A-101 another tool wrote with the date `date` and the amount `amount` (SQL
  // literals), its remark `remark`.
  void writeMovement(const char* date, const char* amount, const char* remark) {
    WriteAsAnotherTool(db(), u("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, "
                               "操作类型, 金额, 缴费方式, 押金类别, 备注, 操作人员) values (%1, '0001', '翠湖花园', 'A', '一栋', "
                               "'1', 'A-101', '张伟', '收取', %2, '现金', '装修押金', '%3', '导入')")
                                 .arg(u(date), u(amount), u(remark)));
  }
  static bool locateRemark(TForm_yajin* w, const char* remark) {
    return w->q_yajin->Locate(u("备注"), Variant(u(remark)));
  }
};

}  // namespace

// A movement whose 金额 another tool wrote as text ('100元'): the clerk types the amount over it
// and 存盘 saves the row with the remark typed with it.
TEST_F(KeptValuesTest, AnAmountNoReaderReadsIsMendedInTheLedger) {
  writeMovement("'2025-03-01 00:00:00'", "'100元'", "文字金额");
  ScriptedUi ui;
  inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
    ASSERT_TRUE(locateRemark(w, "文字金额"));
    EXPECT_EQ(w->DBEdit4->Text(), u("100元"));
    ClickAt(w->bitbtn_edit);
    settle(10);
    w->DBEdit4->setFocus();
    w->DBEdit4->selectAll();
    TypeText(w->DBEdit4, u("100"));
    w->DBMemo1->setFocus();
    w->DBMemo1->moveCursor(QTextCursor::End);
    TypeText(w->DBMemo1, u("已改"));
    ClickAt(w->bitbtn_save);
    settle(10);
    EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  });
  EXPECT_EQ(FirstValueIn(db(), u("select 金额 || '|' || typeof(金额) || '|' || 备注 from 押金明细表 where 备注 like '文字金额%'")),
            u("100|integer|文字金额已改"));
}

// A movement dated by another tool with a day no calendar holds ('2025-2-30') or a month 13:
// the date box shows the text as stored, never a part of it put through the box's mask.
TEST_F(KeptValuesTest, ADateNoReaderReadsIsShownAsStoredInTheDateBox) {
  writeMovement("'2025-2-30'", "200", "没有的日子");
  writeMovement("'2025-13-9'", "10", "第十三个月");
  ScriptedUi ui;
  inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
    for (const auto& [remark, shown] : {std::pair{"没有的日子", "2025-2-30"}, std::pair{"第十三个月", "2025-13-9"}}) {
      ASSERT_TRUE(locateRemark(w, remark));
      settle(10);
      EXPECT_EQ(w->DBDateTimeEditEh1->Text(), u(shown)) << remark;
    }
    // A row of a date shows it in the box's form again.
    w->q_yajin->First();
    settle(10);
    EXPECT_EQ(w->DBDateTimeEditEh1->Text(), u("2025-02-01"));
  });
}

namespace {

// A value another tool wrote as a bill's amount that no reader of amounts reads (an SQL
// literal) and how the windows show and name it.
struct KeptAmount {
  const char* name;
  const char* sql;
  const char* shown;
};
const KeptAmount kKeptAmounts[] = {
    {"AWordedAmount", "'八十元'", "八十元"},
    // A text with a thousands separator: kept as text by the column, no amount to the statements.
    {"ATextWithAThousandsSeparator", "'1,000.5'", "1,000.5"},
    // A number no amount holds: the list still shows the row.
    {"ANumberBeyondTheMoneyType", "1e300", "1E300"},
    {"AWholeNumberBeyondTheMoneyType", "1000000000000000000", "1000000000000000000"},
};
void PrintTo(const KeptAmount& k, std::ostream* os) { *os << k.name; }

// A-101's June 物业管理费 (unpaid) holds a value another tool wrote as its amount that no reader
// of amounts reads; every bill and payment window opens on it.
class KeptBillAmountTest : public StartedOfficeTest, public ::testing::WithParamInterface<KeptAmount> {
 protected:
  void SetUp() override {
    StartedOfficeTest::SetUp();
    WriteAsAnotherTool(db(), u("update 收费明细表 set 收费金额=") + u(GetParam().sql) +
                                 u(" where 房屋代码='A-101' and 收费名称='物业管理费' and 月份='6'"));
  }
  // Everything a payment or a recomputation could write: the bill rows, the payments, the
  // deposit ledger and the houses' balances.
  QString written() {
    return FirstValueIn(db(), u("select (select group_concat(rowid||':'||收费金额||':'||缴费状态||':'||ifnull(单据号码,'')||':'||"
                                "ifnull(缴费编号,''), ';') from 收费明细表) || '|' || (select count(*)||':'||ifnull(sum(收费金额),0) "
                                "from 收费汇总表) || '|' || (select count(*) from 押金明细表) || '|' || (select group_concat(零头) "
                                "from 房屋资料)"));
  }
  static bool isKeptRow(TDataSet* bills) {
    return bills->FieldByName(u("房屋代码"))->AsString() == u("A-101") &&
           bills->FieldByName(u("收费名称"))->AsString() == u("物业管理费") &&
           bills->FieldByName(u("月份"))->AsString() == u("6");
  }
  // Marks in `grid` the rows of `bills` that `take` takes; the list stays on the kept row.
  static void markRows(TDBGridEh* grid, TDataSet* bills, const std::function<bool(TDataSet*)>& take) {
    QByteArray kept;
    for (bills->First(); !bills->Eof(); bills->Next()) {
      if (take(bills)) grid->MarkedRows()->SetCurrentRowMarked(true);
      if (isKeptRow(bills)) kept = bills->GetBookmark();
    }
    ASSERT_FALSE(kept.isEmpty()) << "the list does not show the kept row";
    bills->GotoBookmark(kept);
  }
  static bool june(TDataSet* bills) {
    return bills->FieldByName(u("房屋代码"))->AsString() == u("A-101") && bills->FieldByName(u("月份"))->AsString() == u("6");
  }
  // Finds A-101 in a window's house list by its search box and button.
  static void findHouse(QLineEdit* box, QAbstractButton* seek) {
    box->setFocus();
    box->selectAll();
    TypeText(box, u("A-101"));
    ClickAt(seek);
    settleLists();
  }
};

}  // namespace

// Paying or recomputing A-101's June in each window that can: refused naming the house, the
// item, the month and the text, before anything is written; never a conversion error.
TEST_P(KeptBillAmountTest, PayingOrRecomputingTheRowIsRefusedNamingItsText) {
  const QString named = u("A-101");
  struct Case {
    const char* name;
    const char* menu;
    const char* deed;  // 缴费 or 计算
    std::function<void(ScriptedUi&)> run;
  };
  const std::vector<Case> cases = {
      {"业主应缴费用管理 正常缴费 of the row", "N22", "缴费",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w->Edit1, w->bitbtn_seek);
           markRows(w->DBGridEh2, w->t_jiaofeidan, isKeptRow);
           ClickAt(w->bitbtn_jiaofei);
           settle(10);
         });
       }},
      {"业主应缴费用管理 快速缴费 of June", "N22", "缴费",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w->Edit1, w->bitbtn_seek);
           markRows(w->DBGridEh2, w->t_jiaofeidan, june);
           w->DBComboBoxEh1->setCurrentText(u("现金"));
           ui.answerMessage(mrYes);
           ClickAt(w->bitbtn_fast);
           settle(10);
         });
       }},
      {"业主应缴费用管理 the row's editor 存盘", "N22", "计算",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w->Edit1, w->bitbtn_seek);
           markRows(w->DBGridEh2, w->t_jiaofeidan, [](TDataSet*) { return false; });
           ui.onWindow<TForm_jiaofeidan_duoyue_edit>([](TForm_jiaofeidan_duoyue_edit* e) {
             settleLists();
             ClickAt(e->BitBtn_save);
             settle(10);
             if (e->isVisible()) e->close();
           });
           Guard([&] { w->DBGridEh2DblClick(); });
         });
       }},
      {"业主缴费管理 缴费 of the row", "N76", "缴费",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeiguanli_duoyue>(ui, "N76", [&](TForm_jiaofeiguanli_duoyue* w) {
           findHouse(w->Edit1, w->SpeedButton1);
           markRows(w->DBGridEh1, w->q_jiaofeidan, isKeptRow);
           ClickAt(w->bitbtn_add);
           settle(10);
         });
       }},
      {"业主快速缴费管理 选中记录缴费 of June", "N108", "缴费",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeiguanli_fast>(ui, "N108", [&](TForm_jiaofeiguanli_fast* w) {
           markRows(w->DBGridEh1, w->q_jiaofeidan, june);
           w->DBComboBoxEh1->setCurrentText(u("现金"));
           ui.answerMessage(mrYes);
           Guard([&] { w->N3Click(); });
         });
       }},
      {"业主快速缴费管理 当前记录缴费", "N108", "缴费",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeiguanli_fast>(ui, "N108", [&](TForm_jiaofeiguanli_fast* w) {
           markRows(w->DBGridEh1, w->q_jiaofeidan, [](TDataSet*) { return false; });
           w->DBComboBoxEh1->setCurrentText(u("现金"));
           ui.answerMessage(mrYes);
           Guard([&] { w->N1Click(); });
         });
       }},
      {"业主单月缴费管理 按单缴费 of June", "N38", "缴费",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeiguanli>(ui, "N38", [&](TForm_jiaofeiguanli* w) {
           w->DateTimePicker1->setDate(QDate(2025, 6, 1));
           findHouse(w->Edit1, w->SpeedButton1);
           ASSERT_TRUE(w->q_houseinfo->Locate(u("房屋代码"), Variant(u("A-101"))));
           settle(10);
           Guard([&] { w->bitbtn_addClick(); });
         });
       }},
      {"业主单月缴费管理 打印 of June", "N38", "打印",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeiguanli>(ui, "N38", [&](TForm_jiaofeiguanli* w) {
           w->DateTimePicker1->setDate(QDate(2025, 6, 1));
           findHouse(w->Edit1, w->SpeedButton1);
           ASSERT_TRUE(w->q_houseinfo->Locate(u("房屋代码"), Variant(u("A-101"))));
           settle(10);
           Guard([&] { w->bitbtn_printClick(); });
         });
       }},
      {"业主单月应缴费用管理 计算 of June", "N24", "计算",
       [this](ScriptedUi& ui) {
         inWindow<TForm_jiaofeidan>(ui, "N24", [&](TForm_jiaofeidan* w) {
           w->DateTimePicker1->setDate(QDate(2025, 6, 1));
           findHouse(w->Edit1, w->SpeedButton1);
           ASSERT_TRUE(w->q_houseinfo->Locate(u("房屋代码"), Variant(u("A-101"))));
           settle(10);
           ClickAt(w->SpeedButton2);
           settle(10);
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = written();
    ScriptedUi ui;
    c.run(ui);
    const QString said = ui.messageTexts().join(u(" | "));
    EXPECT_TRUE(said.contains(u("物业管理费")) && said.contains(u("2025年6月")) && said.contains(named) &&
                said.contains(u("的收费金额“") + u(GetParam().shown) + u("”不能读作金额，请先改正后再") + u(c.deed)))
        << said.toStdString();
    EXPECT_FALSE(said.contains(u("无法把文本转换为金额"))) << said.toStdString();
    EXPECT_EQ(written(), before) << "something was written";
  }
}

// The clerk types the amount over the text in 业主应缴费用管理's list: saved as an amount, and
// the row is then paid like any other.
TEST_P(KeptBillAmountTest, TheClerkTypesTheAmountOverTheText) {
  ScriptedUi ui;
  inWindow<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
    findHouse(w->Edit1, w->bitbtn_seek);
    markRows(w->DBGridEh2, w->t_jiaofeidan, [](TDataSet*) { return false; });
    settle(10);
    // The list shows the value as stored.
    TField* amount = w->t_jiaofeidan->FieldByName(u("收费金额"));
    EXPECT_EQ(amount->DisplayText(), u(GetParam().shown));
    EXPECT_EQ(amount->AsString(), u(GetParam().shown));
    Guard([&] {
      w->t_jiaofeidan->Edit();
      w->t_jiaofeidan->FieldByName(u("收费金额"))->SetAsString(u("80"));
      w->t_jiaofeidan->Post();
    });
    settle(10);
  });
  EXPECT_FALSE(ui.messageTexts().join(u(" | ")).contains(u("无法"))) << ui.messageTexts().join(u(" | ")).toStdString();
  EXPECT_EQ(FirstValueIn(db(), u("select 收费金额 || '|' || typeof(收费金额) from 收费明细表 where 房屋代码='A-101' and "
                                 "收费名称='物业管理费' and 月份='6'")),
            u("80|integer"));
}

INSTANTIATE_TEST_SUITE_P(StoredValues, KeptBillAmountTest, ::testing::ValuesIn(kKeptAmounts),
                         [](const ::testing::TestParamInfo<KeptAmount>& info) { return std::string(info.param.name); });
