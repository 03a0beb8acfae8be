// The windows on the rows the start left as stored (values another tool wrote in its own forms
// that no reader reads), each window opened through the main window's menu: the clerk sees
// what the row holds and can mend it.
#include <gtest/gtest.h>

#include "billing/yajin.h"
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
