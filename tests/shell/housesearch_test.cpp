// The house query dialog (conditions from the boxes, date ranges, hostile text taken
// literally) and the occupancy list (rows and counts in the scratch table).
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "grid/DBGridEh.h"
#include "platform/ui.h"
#include "shell/housesearch.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/support/scripted_ui.h"

using namespace estate_test;

namespace {

// Fixture over the estate-records tables: SetUp adds four houses under estate 0001, and each test
// fills a query dialog, clicks BitBtn1Click and reads what the shared query Dm1->q_houseinfo now
// holds through found().
class HouseSearchTest : public EstateRecordsTest {
 protected:
  // Each house exists to catch one case: A102's owner holds a percent sign and it moved in at
  // 23:30 on the last day of March, B1_1's code holds an underscore, and BX1's owner holds an
  // apostrophe while its type is NULL.
  void SetUp() override {
    // The base SetUp must run first so the tables exist before the rows go in.
    EstateRecordsTest::SetUp();
    // Written out of code order: a search lists its houses by code.
    exec(u("insert into 房屋资料 (小区代码, 楼宇名称, 房屋代码, 业主名称, 房型, 关联单位, 迁入日期, 入伙日期, 使用状况, 联系电话) values "
           "('0001', 'A栋', 'A102', '李%四', '三房二厅', NULL, '2024-03-31 23:30:00', NULL, '预定', '222'),"
           "('0001', 'A栋', 'A101', '张三', '二房一厅', '甲公司', '2024-03-01 10:00:00', '2023-01-01 00:00:00', '入住', '111'),"
           "('0001', 'B栋', 'B1_1', '王五', '二房一厅', '乙公司', '2024-04-01 00:00:00', NULL, '', '333'),"
           "('0001', 'B栋', 'BX1', 'O''Neil', NULL, NULL, NULL, NULL, NULL, '444')"));
  }
  // The codes the shared house query holds now, in its order.
  static QStringList found() {
    QStringList out;
    TADOQuery* q = Dm1->q_houseinfo;
    // A closed query yields the one marker "<closed>", so a search that never opened the query
    // fails the comparison visibly instead of looking like an empty result.
    if (!q->Active()) return {u("<closed>")};
    // This walks the shared cursor from First to Eof, so callers cannot rely on its position
    // afterwards.
    for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName(u("房屋代码"))->AsString();
    return out;
  }
};

}  // namespace

TEST_F(HouseSearchTest, FilledBoxesFindTheirHousesAndTextIsTakenLiterally) {
  struct Case {
    const char* name;
    std::function<void(TForm_houseinfo_query&)> fill;
    QStringList codes;
  };
  // The blanks around " A1 " are dropped and it still matches A101 and A102. "1_" finds only B1_1,
  // although as a pattern it would also match the "10" in A101 and A102. "%" finds only A102's
  // owner. The statement text finds nothing.
  const Case cases[] = {
      {"code part", [](TForm_houseinfo_query& d) { d.Edit1->setText(u(" A1 ")); }, {u("A101"), u("A102")}},
      {"underscore is a character", [](TForm_houseinfo_query& d) { d.Edit1->setText(u("1_")); }, {u("B1_1")}},
      {"percent is a character", [](TForm_houseinfo_query& d) { d.Edit4->setText(u("%")); }, {u("A102")}},
      {"quote", [](TForm_houseinfo_query& d) { d.Edit4->setText(u("O'N")); }, {u("BX1")}},
      {"statement text", [](TForm_houseinfo_query& d) { d.Edit4->setText(u("x'); delete from 房屋资料; --")); }, {}},
      {"building and type", [](TForm_houseinfo_query& d) {
         // The building alone gives B1_1 and BX1; the type then drops BX1, whose type is NULL.
         d.ComboBox1->setEditText(u("B栋"));
         d.ComboBox3->setEditText(u("二房一厅"));
       }, {u("B1_1")}},
      {"associated unit", [](TForm_houseinfo_query& d) { d.Edit2->setText(u("公司")); }, {u("A101"), u("B1_1")}},
      {"moving-in range covers whole days", [](TForm_houseinfo_query& d) {
         // March 1 to 31 takes A102 at 23:30 on the 31st but not B1_1 at midnight on April 1.
         d.MaskEdit1->setText(u("2024-3-1"));
         d.MaskEdit2->setText(u("2024-3-31"));
       }, {u("A101"), u("A102")}},
      {"owner and range", [](TForm_houseinfo_query& d) {
         // A one-day range still takes A101, which moved in at 10:00 that day.
         d.Edit4->setText(u("张"));
         d.MaskEdit1->setText(u("2024-3-1"));
         d.MaskEdit2->setText(u("2024-3-1"));
       }, {u("A101")}},
      {"taking-over range", [](TForm_houseinfo_query& d) {
         // A101 took over at midnight on 2023-01-01; the other houses have NULL there and drop
         // out.
         d.MaskEdit3->setText(u("2022-12-31"));
         d.MaskEdit4->setText(u("2023-1-1"));
       }, {u("A101")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    if (c.codes.isEmpty()) ui.answerMessage(mrNo);  // nothing found: do not search again
    TForm_houseinfo_query dialog;
    dialog.show();
    c.fill(dialog);
    dialog.BitBtn1Click();
    EXPECT_EQ(found(), c.codes);
    EXPECT_FALSE(dialog.isVisible());
  }
  // All four rows survive every case, the statement text included.
  EXPECT_EQ(count(u("select count(*) from 房屋资料")), 4);
}

// The house type the box offers selects its houses however another hand kept the type (blanks
// around it, full-width blanks), as the roster and 综合报表 select them; a longer type is another.
TEST_F(HouseSearchTest, TheHouseTypeSelectsItsHousesHoweverItIsKept) {
  // C1 has a trailing blank, C2 a leading full-width blank, and C3 is a longer type that must not
  // match.
  exec(u("insert into 房屋资料 (小区代码, 房屋代码, 房型) values ('0001', 'C1', '二房一厅 '), ('0001', 'C2', '　二房一厅'), "
         "('0001', 'C3', '二房一厅半')"));
  ScriptedUi ui;
  TForm_houseinfo_query dialog;
  dialog.show();
  dialog.ComboBox3->setEditText(u("二房一厅"));
  dialog.BitBtn1Click();
  EXPECT_EQ(found(), (QStringList{u("A101"), u("B1_1"), u("C1"), u("C2")}));
}

// A range of whole days ends with the last second of its last day, before 1899-12-30 too, where a
// day number keeps its time as the absolute fraction (1890-01-01 23:59:59 is the day number of
// 1890-01-01 less the time, not plus it).
TEST_F(HouseSearchTest, TheMovingInRangeTakesTheWholeLastDayAndNoMoreOnEitherSideOf1899) {
  // For 1890-1-1 to 1890-1-1 only D0 and D1 fall inside: D2 is the next midnight and D3 the last
  // second of the day before.
  exec(u("insert into 房屋资料 (小区代码, 房屋代码, 迁入日期) values "
         "('0001', 'D0', '1890-01-01 00:00:00'), ('0001', 'D1', '1890-01-01 23:59:59'), ('0001', 'D2', '1890-01-02 00:00:00'), "
         "('0001', 'D3', '1889-12-31 23:59:59'), ('0001', 'N0', '2024-03-01 00:00:00'), ('0001', 'N1', '2024-03-01 23:59:59'), "
         "('0001', 'N2', '2024-03-02 00:00:00')"));
  const struct {
    const char* from;
    const char* to;
    QStringList codes;
  } cases[] = {
      {"1890-1-1", "1890-1-1", {u("D0"), u("D1")}},
      {"1889-12-31", "1889-12-31", {u("D3")}},
      {"1889-12-31", "1890-1-1", {u("D0"), u("D1"), u("D3")}},
      // A101 moved in at 10:00 of that day.
      {"2024-3-1", "2024-3-1", {u("A101"), u("N0"), u("N1")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
    ScriptedUi ui;
    TForm_houseinfo_query dialog;
    dialog.show();
    dialog.MaskEdit1->setText(u(c.from));
    dialog.MaskEdit2->setText(u(c.to));
    dialog.BitBtn1Click();
    EXPECT_EQ(found(), c.codes);
  }
}

// A box of blanks with nothing else counts as no condition, but beside a filled end it leaves the
// range incomplete; a range needs both ends, and they must be in order.
TEST_F(HouseSearchTest, WrongDatesAndEmptyConditionsAreRefused) {
  struct Case {
    const char* from1;
    const char* to1;
    const char* from2;
    const char* to2;
    const char* message;
  };
  const Case cases[] = {
      {"2024-1-1", " ", "", "", "入住日期输入错误,请重新输入!"},
      {"", "2024-1-1", "", "", "入住日期输入错误,请重新输入!"},
      {"2024-13-45", "2024-1-1", "", "", "入住日期输入错误,请重新输入!"},
      {"2024-2-1", "2024-1-1", "", "", "入住日期从大于入住日期到,请重新输入!"},
      {"", "", "2024-1-1", "", "入伙日期输入错误,请重新输入!"},
      {"", "", "2024-2-1", "2024-1-31", "入伙日期从大于入伙日期到,请重新输入!"},
      {" ", "", "", "", "没有输入查询条件,请重新输入!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScriptedUi ui;
    TForm_houseinfo_query dialog;
    dialog.show();
    dialog.MaskEdit1->setText(u(c.from1));
    dialog.MaskEdit2->setText(u(c.to1));
    dialog.MaskEdit3->setText(u(c.from2));
    dialog.MaskEdit4->setText(u(c.to2));
    Dm1->q_houseinfo->Close();
    dialog.BitBtn1Click();
    EXPECT_EQ(ui.lastMessage().text, u(c.message));
    EXPECT_EQ(ui.lastMessage().caption, u("提示"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(Dm1->q_houseinfo->Active());
  }
}

// The first answer, Yes, keeps the dialog open for another try. The second, No, closes it and
// leaves the query open and empty.
TEST_F(HouseSearchTest, NothingFoundAsksWhetherToSearchAgain) {
  ScriptedUi ui;
  TForm_houseinfo_query dialog;
  dialog.show();
  dialog.Edit1->setText(u("ZZZ"));
  ui.answerMessage(mrYes);
  dialog.BitBtn1Click();
  EXPECT_EQ(ui.lastMessage().text, u("没有找到合适的记录,是否重新查找!!"));
  EXPECT_EQ(ui.lastMessage().defaultButton, int(mrYes));
  EXPECT_TRUE(dialog.isVisible());
  ui.answerMessage(mrNo);
  dialog.BitBtn1Click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(Dm1->q_houseinfo->Active());
  EXPECT_TRUE(Dm1->q_houseinfo->IsEmpty());
}

// The checks run inside the window's own callback while OpenHouseStatusWindow shows it; the
// scratch table is Dm1->q_tongyong.
TEST_F(HouseSearchTest, OccupancyListMarksAndCountsTheSameOnEveryRun) {
  ScriptedUi ui;
  TDataSet* scratch = nullptr;
  ui.onWindow<TForm_house_zhuangtai>([&](TForm_house_zhuangtai* w) {
    EXPECT_EQ(w->windowTitle(), u("房屋状态表"));
    scratch = Dm1->q_tongyong;
    EXPECT_TRUE(scratch->Active());
    EXPECT_TRUE(scratch->IsEmpty());
    // The second run must give the same four rows, so each click rebuilds the scratch table rather
    // than adding to it.
    for (int run = 0; run < 2; ++run) {
      w->bitbtn_tjClick();
      EXPECT_EQ(scratch->RecordCount(), 4);
      QStringList rows;
      for (scratch->First(); !scratch->Eof(); scratch->Next())
        rows << QStringList{scratch->FieldByName(u("texta"))->AsString(), scratch->FieldByName(u("textd"))->AsString(),
                            scratch->FieldByName(u("textb"))->AsString(), scratch->FieldByName(u("textc"))->AsString()}
                    .join(u("|"));
      // Only A101, which is 入住, is marked in textb and keeps its owner. 预定, the empty status and
      // NULL are all marked in textc.
      EXPECT_EQ(rows, (QStringList{u("A101|张三|△|"), u("A102|||△"), u("B1_1|||△"), u("BX1|||△")}));
      TDBGridColumnsEh& columns = *w->DBGridEh1->Columns();
      // On a missing field the lookup records a failure and falls back to column 0, so the footer
      // checks still run.
      auto column = [&](const char* field) {
        for (int i = 0; i < columns.Count(); ++i)
          if (columns.Items(i)->FieldName() == u(field)) return columns.Items(i);
        ADD_FAILURE() << "no column " << field;
        return columns.Items(0);
      };
      EXPECT_EQ(w->DBGridEh1->FooterCellText(0, columns.Items(0)), u("合计"));
      // The footer totals count the marks: one in textb and three in textc.
      EXPECT_EQ(w->DBGridEh1->FooterCellText(0, column("textb")), u("1"));
      EXPECT_EQ(w->DBGridEh1->FooterCellText(0, column("textc")), u("3"));
    }
    w->SpeedButton4Click();
  });
  OpenHouseStatusWindow(nullptr);
  ASSERT_NE(scratch, nullptr);
  // Closing the window through SpeedButton4Click leaves the scratch table closed and shows no
  // message.
  EXPECT_FALSE(Dm1->q_tongyong->Active());
  EXPECT_EQ(ui.messages().size(), 0);
}
