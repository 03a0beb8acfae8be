// The long billing and payment commands as the clerk gives them through the main window's menu:
// each shows the one progress window of billing work, its bar moving to the end, 取消 only where
// the work takes back what it wrote; while it shows, neither Esc nor a click on the window
// under it starts or stops anything, and the lists show what was committed.
#include "tests/billing/fee_windows.h"
#include "tests/support/first_rows.h"

#include "billing/houseitem_list.h"
#include "billing/meter.h"

namespace {

class BillProgressTest : public FeeWindowsTest {
 protected:
  void SetUp() override {
    FeeWindowsTest::SetUp();
    for (int i = 3; i <= 8; ++i) addHouse(u8("H%1").arg(i), u8("业主%1").arg(i), 70, "0");
    addFixedItems({}, {"H3", "H4", "H5", "H6", "H7", "H8"});
  }
  // Marks the first `rows` rows of a list with Ctrl+clicks.
  static void markRows(TDBGridEh* grid, int rows) {
    for (int row = 0; row < rows; ++row) ctrlClickRow(grid, row, 1);
  }
};

// While the window shows: Esc pressed in it and a click on `other`, a command of the window under
// it, each sent as the window system sends them. Counts the clicks that reached `other`.
class PokeWhileShown : public QObject {
 public:
  QAbstractButton* other = nullptr;
  int reached = 0;
  bool poked = false;
  bool escape = true;
  PokeWhileShown() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poke(); });
    timer_.start();
  }

 private:
  void poke() {
    QProgressDialog* window = ShownBillProgress();
    if (poked || !window || !other || window->value() < 300) return;
    poked = true;
    QObject::connect(other, &QAbstractButton::clicked, this, [this] { ++reached; });
    QWidget* under = other->window();
    QTest::mouseClick(under->windowHandle(), Qt::LeftButton, Qt::NoModifier, other->mapTo(under, other->rect().center()));
    if (escape) QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
  }
  QTimer timer_;
};

// Every long command but 新增项目 of 业主应缴费用管理: the window shows progress only (no 取消, Esc
// does nothing), its bar goes to the end, another command of the window under it is not reached,
// and the work lands whole.
TEST_F(BillProgressTest, EveryLongBillingCommandShowsItsProgressToTheEnd) {
  const BillProgressAtOnce atOnce;
  addItem(u8("卫生费"), ChargeFormula::Direct, "0", "", "否", "业主收费金额相同", "20");
  addItem(u8("公共电费"), u8("单价*数量"), "0.55");
  exec(u8("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0001', '默认小区', 'A', 'A栋')"));
  exec(u8("insert into 楼宇电表分摊 (小区代码, 楼宇代码, 楼宇名称, 收费日期, 上月止码, 本月止码, 本月表数, 业主本月表数, "
          "分摊数量, 楼宇业主数, 业主分摊数量, 收费名称, 是否分摊) values ('0001', 'A', 'A栋', '2005-03-31 00:00:00', 1000, "
          "1016, 16, 0, 16, 8, 2, '公共电费', 0)"));
  QVector<BillHouse> houses;
  for (int i = 1; i <= 8; ++i) houses << billHouse(qPrintable(u8("H%1").arg(i)));
  billMonths(houses, 2005, 1, 2005, 1, u8("物业费"));

  struct Case {
    const char* command;
    std::function<void(PokeWhileShown&)> give;  // opens the window through the menu and gives the command
    const char* told;
    const char* rowsSql;
    const char* rows;
  };
  const Case cases[] = {
      {"设置业主收费项目及标准 → 新增项目 for eight houses",
       [&](PokeWhileShown& poke) {
         menuWindow<TForm_houseitem>("N11", [&](TForm_houseitem* w) {
           typeInto(w->Edit1, u8("H"));
           click(w->bitbtn_seek);
           ASSERT_EQ(w->q_houseinfo->RecordCount(), 8);
           markRows(w->DBGridEh1, 8);
           w->ComboBox1->setCurrentText(u8("卫生费"));
           poke.other = w->bitbtn_additem;
           click(w->bitbtn_additem);
         });
       },
       "增加完毕！", "select count(*) || '/' || total(金额) from 房屋收费项目 where 收费名称='卫生费'", "8/160.0"},
      {"业主收费项目及标准明细表 → 赋值 of the listed standards",
       [&](PokeWhileShown& poke) {
         menuWindow<TForm_houseitem_list>("N115", [&](TForm_houseitem_list* w) {
           w->ComboBox1->setCurrentText(u8("物业费"));
           click(w->bitbtn_seek);
           ASSERT_EQ(w->q_houseitem->RecordCount(), 8);
           typeInto(w->Edit_price, u8("3"));
           ui->answerMessage(mrYes);
           poke.other = w->bitbtn_seek;
           click(w->bitbtn_assign);
         });
       },
       "处理完毕！", "select count(*) from 房屋收费项目 where 收费名称='物业费' and 单价=3", "8"},
      {"业主快速缴费管理 → 选中记录缴费 of eight houses",
       [&](PokeWhileShown& poke) {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 8);
           typeInto(w->DBComboBoxEh1, u8("现金"));
           markRows(w->DBGridEh1, 8);
           poke.other = w->SpeedButton1;
           ui->answerMessage(mrYes);
           QAction* pay = w->PopupMenu1->findChild<QAction*>(u8("N3"));
           ASSERT_NE(pay, nullptr);
           pay->trigger();
         });
       },
       "缴费完毕！", "select count(*) || '/' || total(实收金额) from 收费汇总表", "8/800.0"},
      {"楼宇电表分摊管理 → 分摊 over the building's eight houses",
       [&](PokeWhileShown& poke) {
         menuWindow<TForm_storeyammeter>("N81", [&](TForm_storeyammeter* w) {
           ASSERT_FALSE(w->t_storeyammeter->IsEmpty());
           poke.other = w->bitbtn_add;
           click(w->SpeedButton3);
         });
       },
       "分摊完毕！", "select count(*) || '/' || total(面积或数量) from 收费明细表 where 收费名称='公共电费'", "8/16.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ProgressWindowWatch watch(u8("BillProgress"));
    PokeWhileShown poke;
    c.give(poke);
    EXPECT_EQ(ui->lastMessage().text, u8(c.told));
    EXPECT_GE(watch.seenAfter, 0) << "the progress window never showed";
    EXPECT_EQ(watch.cancelCaption, QString()) << "a command that cannot take its work back offers 取消";
    EXPECT_TRUE(watch.moved()) << watch.valuesText();
    EXPECT_EQ(watch.values.isEmpty() ? -1 : watch.values.last(), 1000) << watch.valuesText();
    EXPECT_TRUE(poke.poked);
    EXPECT_EQ(poke.reached, 0) << "a command of the window under the progress window was reached";
    EXPECT_EQ(ShownBillProgress(), nullptr) << "the progress window stayed after its work";
    EXPECT_EQ(stored(u8(c.rowsSql)), u8(c.rows));
  }
}

// 新增项目 of 业主应缴费用管理 with lists read in parts (the house list, the current house's bills),
// the bill list still reading its rest when the run starts: while the run's window shows, the bill
// list holds no row of the run, and 取消 (Esc in the window) leaves it and the file as committed; a
// run to its end shows the new rows. A click on 查找 of the window under the progress window is not
// reached. The file carries an index of a house's bills by date (as a tool may add one), so that
// the list's order continues in an index and its rest is read in parts after its first rows (with
// the program's own indexes it is sorted, and so read whole, at its opening).
TEST_F(BillProgressTest, TheBillListShowsOnlyCommittedRowsAroundTheGeneration) {
  const BillProgressAtOnce atOnce;
  billMonths({billHouse("H1")}, 2000, 1, 2009, 12, u8("物业费"));
  exec(u8("CREATE INDEX 收费明细表_房屋_日期 ON 收费明细表 (房屋代码, 开始日期)"));
  const FirstRowsScope firstRows(3);
  // A row a part: the rest is still being read in the idle moments of the run's window.
  const MostPartRowsScope onePart(1);
  struct Case {
    bool cancel;
    const char* told;
    int listed;
    const char* rows;
  };
  for (const Case& c : {Case{true, "已取消，没有增加收费记录。", 120, "120"}, Case{false, "增加完毕！", 132, "132"}}) {
    SCOPED_TRACE(c.cancel ? "cancelled" : "run to its end");
    PokeWhileShown poke;
    poke.escape = c.cancel;  // Esc in the window is its 取消
    int mostListed = -1;
    QTimer look;
    TForm_jiaofeidan_duoyue* shown = nullptr;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (shown && ShownBillProgress()) mostListed = std::max(mostListed, shown->t_jiaofeidan->ReadRecordCount());
    });
    look.start(0);
    menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
      typeInto(w->Edit1, u8("H"));
      click(w->bitbtn_seek);
      ctrlClickRow(w->DBGridEh1, 0, 1);
      ASSERT_EQ(w->q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), u8("H1"));
      // Counted without reading on (RecordCount reads the rest): the run starts with rows left.
      ASSERT_FALSE(w->t_jiaofeidan->AllRead());
      ASSERT_LT(w->t_jiaofeidan->ReadRecordCount(), 120);
      // Months before every listed one: the list runs newest first, so the run's rows fall in
      // the rest it has still to read.
      w->DateTimePicker1->setDate(QDate(1999, 1, 1));
      w->DateTimePicker2->setDate(QDate(1999, 12, 1));
      w->ComboBox1->setCurrentText(u8("物业费"));
      shown = w;
      poke.other = w->bitbtn_seek;
      click(w->bitbtn_additem);
      shown = nullptr;
      EXPECT_EQ(ui->lastMessage().text, u8(c.told));
      EXPECT_EQ(w->t_jiaofeidan->RecordCount(), c.listed);
    });
    look.stop();
    EXPECT_TRUE(poke.poked);
    EXPECT_EQ(poke.reached, 0);
    EXPECT_GE(mostListed, 0) << "the progress window never showed";
    EXPECT_LE(mostListed, 120) << "the list read rows of the run before it committed";
    EXPECT_EQ(stored(u8("select count(*) from 收费明细表 where 房屋代码='H1'")), u8(c.rows));
  }
}

}  // namespace
