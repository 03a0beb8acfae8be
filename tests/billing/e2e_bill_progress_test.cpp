// The long billing and payment commands as the clerk gives them through the main window's menu:
// each shows the one progress window of billing work, its bar moving to the end, 取消 only where
// the work takes back what it wrote; while it shows, neither Esc nor a click on the window
// under it starts or stops anything, no message shows over it, and the lists show what was
// committed.
#include "tests/billing/fee_windows.h"
#include "tests/support/first_rows.h"

#include <QMenu>

#include "billing/houseitem_list.h"
#include "billing/meter.h"
#include "billing/yajinreport.h"

namespace {

// The scripted answers, counting each message shown while the progress window still stood: a
// command's message comes once its window has gone.
class MessagesAfterProgress : public ScriptedUi {
 public:
  int overProgress = 0;
  int messageBox(const MessageRequest& request) override {
    if (ShownBillProgress()) ++overProgress;
    return ScriptedUi::messageBox(request);
  }
};

class BillProgressTest : public FeeWindowsTest {
 protected:
  void SetUp() override {
    FeeWindowsTest::SetUp();
    for (int i = 3; i <= 8; ++i) addHouse(u8("H%1").arg(i), u8("业主%1").arg(i), 70, "0");
    addFixedItems({}, {"H3", "H4", "H5", "H6", "H7", "H8"});
    ui.reset();
    ui = std::make_unique<MessagesAfterProgress>();
  }
  // The running balances of 业主押金明细表's lines in date order, as its scratch rows hold them.
  static QString depositBalances() {
    return FirstValueIn(Dm1->db_local, u8("select group_concat(printf('%.2f', moneyd), ' ') from (select moneyd from 通用 order by datea)"));
  }
  int messagesOverProgress() const { return static_cast<MessagesAfterProgress*>(ui.get())->overProgress; }
  // Pays each unpaid bill row that `sql` finds on its own, as so many payments of the cashier.
  void payEachAlone(const char* sql) {
    TADOQuery bills;
    bills.SetConnection(db());
    bills.SQL.Add(u8(sql));
    bills.Open();
    QList<QByteArray> rows;
    for (bills.First(); !bills.Eof(); bills.Next()) rows << bills.GetBookmark();
    for (const QByteArray& row : rows) QuickPayRows(db(), &bills, {row}, {u8("现金"), QString(), true, CurrentOperatorName, Now()});
  }
  // Marks the first `rows` rows of a list with Ctrl+clicks.
  static void markRows(TDBGridEh* grid, int rows) {
    for (int row = 0; row < rows; ++row) ctrlClickRow(grid, row, 1);
  }
  // The clerk's marks on a list: how many name rows it shows / how many it keeps.
  static QString marksOf(TDBGridEh* grid) {
    return u8("%1/%2").arg(grid->MarkedRows()->ReachableBookmarks().size()).arg(grid->MarkedRows()->BookmarkCount());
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
    const char* rowsSql;  // null: the running balances of the deposit list, as its scratch rows hold them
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
      {"业主应缴费用管理 → 选中记录缴费 of a house's eight bills",
       [&](PokeWhileShown& poke) {
         // H1's seven months of 2006 beside its January of 2005, paid above; one payment of the
         // seven at the price 赋值 gave above (3.00).
         billMonths({billHouse("H1")}, 2006, 1, 2006, 7, u8("物业费"));
         menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w, "H1");
           ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 8);
           typeInto(w->DBComboBoxEh1, u8("现金"));
           markRows(w->DBGridEh2, 8);
           ui->answerMessage(mrYes);
           poke.other = w->bitbtn_seek;
           click(w->bitbtn_fast);
         });
       },
       "缴费完毕！", "select count(*) || '/' || total(实收金额) from 收费汇总表", "9/821.0"},
      {"业主押金明细表 → 整理 of a house's movements after a line deleted",
       [&](PokeWhileShown& poke) {
         for (int day = 1; day <= 8; ++day)
           exec(u8("insert into 押金明细表 (小区代码, 日期, 楼宇名称, 房屋代码, 操作类型, 金额) values ('0001', "
                   "'2006-01-0%1 00:00:00', 'A栋', 'H1', '收取', 100)").arg(day));
         menuWindow<TForm_yajin_mingxi>("N45", [&](TForm_yajin_mingxi* w) {
           w->DateTimePicker1->setDate(QDate(2006, 1, 1));
           w->DateTimePicker2->setDate(QDate(2006, 12, 31));
           typeInto(w->ComboBox1, u8("H1"));
           click(w->SpeedButton1);
           ASSERT_EQ(Dm1->q_tongyong->RecordCount(), 8);
           // The first day's line goes; the lines under it still show the balances they had.
           clickRow(w->DBGridEh1, 0);
           ui->answerMessage(mrYes);
           click(w->bitbtn_delete);
           ASSERT_EQ(Dm1->q_tongyong->RecordCount(), 7);
           poke.other = w->SpeedButton1;
           click(w->SpeedButton2);
         });
       },
       "要删除当前记录吗? ", nullptr, "100.00 200.00 300.00 400.00 500.00 600.00 700.00"},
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
    EXPECT_EQ(messagesOverProgress(), 0) << "a message showed over the progress window";
    EXPECT_EQ(c.rowsSql ? stored(u8(c.rowsSql)) : depositBalances(), u8(c.rows));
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

// The commands over many rows whose work is one transaction: 取消 in the window (Esc there) gives
// the whole command up, nothing of it stays, the clerk's marks (made with Ctrl+clicks) stay on
// their rows as they were, and the clerk is told so once the window has gone; given again and left
// to its end, the whole of it lands and the marks of the rows it took away go. Either way a click
// on a command of the window under the progress window is not reached.
TEST_F(BillProgressTest, EveryCommandOverManyRowsIsGivenUpWholeOrLandsWhole) {
  const BillProgressAtOnce atOnce;
  QVector<BillHouse> houses;
  for (int i = 1; i <= 8; ++i) houses << billHouse(qPrintable(u8("H%1").arg(i)));
  const char* const deletedNone = "已取消，没有删除任何记录。";
  const char* const computedNone = "已取消，没有计算任何收费标准的金额。";
  struct Case {
    const char* command;
    std::function<void()> prepare;                // the rows the command works on
    // Opens the window through the menu, marks eight rows and gives the command; then says
    // what marks the list holds (marksOf).
    std::function<void(PokeWhileShown&, QString&)> give;
    const char* givenUp;                          // told after 取消
    const char* ended;                            // the last box of a run to its end (its question where it tells nothing)
    const char* rowsSql;
    const char* before;
    const char* after;
    const char* marksEnded;                       // the marks left by a run to its end
  };
  const Case cases[] = {
      {"业主快速缴费管理 → 删除选中记录 of eight bills",
       [&] { billMonths(houses, 2006, 1, 2006, 1, u8("物业费")); },
       [&](PokeWhileShown& poke, QString& marks) {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 8);
           markRows(w->DBGridEh1, 8);
           ui->answerMessage(mrYes);
           poke.other = w->SpeedButton1;
           QAction* remove = w->PopupMenu1->findChild<QAction*>(u8("N6"));
           ASSERT_NE(remove, nullptr);
           remove->trigger();
           marks = marksOf(w->DBGridEh1);
         });
       },
       deletedNone, "要删除当前选中的记录吗? ", "select count(*) from 收费明细表", "8", "0", "0/0"},
      {"业主应缴费用管理 → 删除项目 of a house's eight bills",
       [&] { billMonths({billHouse("H1")}, 2006, 1, 2006, 8, u8("物业费")); },
       [&](PokeWhileShown& poke, QString& marks) {
         menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w, "H1");
           ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 8);
           markRows(w->DBGridEh2, 8);
           ui->answerMessage(mrYes);
           poke.other = w->bitbtn_seek;
           click(w->bitbtn_delete);
           marks = marksOf(w->DBGridEh2);
         });
       },
       deletedNone, "要删除当前记录吗? ", "select count(*) from 收费明细表 where 房屋代码='H1'", "8", "0", "0/0"},
      {"实收金额明细表 → 删除 of eight payments",
       [&] {
         billMonths(houses, 2007, 1, 2007, 1, u8("物业费"));
         payEachAlone("select * from 收费明细表 order by 房屋代码");
       },
       [&](PokeWhileShown& poke, QString& marks) {
         menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
           ASSERT_EQ(w->q_sfhzb->RecordCount(), 8);
           markRows(w->DBGridEh1, 8);
           ui->answerMessage(mrYes);
           poke.other = w->SpeedButton5;
           click(w->bitbtn_delete);
           marks = marksOf(w->DBGridEh1);
         });
       },
       "已取消，没有撤销任何缴费。", "在删除当前记录同时,系统会自动释放对应收费管理中的记录，确认操作吗? ",
       "select (select count(*) from 收费汇总表) || '/' || (select count(*) from 收费明细表 where 缴费状态='未缴费')", "8/0",
       "0/8", "0/0"},
      {"业主花名册 → 选中记录清除余额 of eight houses",
       [&] { exec(u8("update 房屋资料 set 零头=5")); },
       [&](PokeWhileShown& poke, QString& marks) {
         menuWindow<TForm_housecharge>("N56", [&](TForm_housecharge* w) {
           ASSERT_EQ(w->q_houseinfo->RecordCount(), 8);
           markRows(w->DBGridEh1, 8);
           ui->answerMessage(mrYes);
           poke.other = w->bitbtn_seek;
           QAction* clear = w->findChild<QAction*>(u8("N1"));
           ASSERT_NE(clear, nullptr);
           clear->trigger();
           marks = marksOf(w->DBGridEh1);
         });
       },
       "已取消，没有清除任何余额。", "确实要清除选中记录的余额吗? ", "select count(*) from 房屋资料 where 零头<>0", "8", "0", "8/8"},
      {"业主收费项目及标准明细表 → 计算 of the eight listed standards",
       [&] { exec(u8("update 房屋收费项目 set 单价=ccur(3), 预付金额=ccur(2), 金额=ccur(0)")); },
       [&](PokeWhileShown& poke, QString& marks) {
         menuWindow<TForm_houseitem_list>("N115", [&](TForm_houseitem_list* w) {
           w->ComboBox1->setCurrentText(u8("物业费"));
           click(w->bitbtn_seek);
           ASSERT_EQ(w->q_houseitem->RecordCount(), 8);
           markRows(w->DBGridEh1, 8);
           poke.other = w->bitbtn_seek;
           click(w->SpeedButton_calc);
           marks = marksOf(w->DBGridEh1);
         });
       },
       computedNone, "计算完毕！", "select count(*) from 房屋收费项目 where 金额=ccur(6)", "0", "8", "8/8"},
      {"业主收费项目及标准明细表 → 删除选中记录 of eight standards",
       [] {},
       [&](PokeWhileShown& poke, QString& marks) {
         menuWindow<TForm_houseitem_list>("N115", [&](TForm_houseitem_list* w) {
           w->ComboBox1->setCurrentText(u8("物业费"));
           click(w->bitbtn_seek);
           ASSERT_EQ(w->q_houseitem->RecordCount(), 8);
           markRows(w->DBGridEh1, 8);
           ui->answerMessage(mrYes);
           poke.other = w->bitbtn_seek;
           QAction* remove = w->PopupMenu1->findChild<QAction*>(u8("N2"));
           ASSERT_NE(remove, nullptr);
           remove->trigger();
           marks = marksOf(w->DBGridEh1);
         });
       },
       deletedNone, "要删除当前选中的记录吗? ", "select count(*) from 房屋收费项目", "8", "0", "0/0"},
      {"设置业主收费项目及标准 → 计算 of the current house's three standards, eight houses marked",
       [&] {
         addFixedItems({{"卫生费", "20"}, {"垃圾费", "10"}}, {"H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8"});
         exec(u8("update 房屋收费项目 set 单价=ccur(3), 预付金额=ccur(2), 金额=ccur(0)"));
       },
       [&](PokeWhileShown& poke, QString& marks) {
         menuWindow<TForm_houseitem>("N11", [&](TForm_houseitem* w) {
           typeInto(w->Edit1, u8("H"));
           click(w->bitbtn_seek);
           ASSERT_EQ(w->q_houseinfo->RecordCount(), 8);
           markRows(w->DBGridEh1, 8);
           ASSERT_EQ(w->t_houseitem->RecordCount(), 3);
           poke.other = w->bitbtn_seek;
           click(w->SpeedButton_calc);
           marks = marksOf(w->DBGridEh1);
         });
       },
       computedNone, "计算完毕！",
       "select count(distinct 房屋代码) || '/' || count(*) from 房屋收费项目 where 金额=ccur(6)", "0/0", "1/3", "8/8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    c.prepare();
    ASSERT_EQ(stored(u8(c.rowsSql)), u8(c.before));
    for (const bool cancel : {true, false}) {
      SCOPED_TRACE(cancel ? "given up" : "run to its end");
      ProgressWindowWatch watch(u8("BillProgress"));
      PokeWhileShown poke;
      poke.escape = cancel;  // Esc in the window is its 取消
      QString marks;
      c.give(poke, marks);
      EXPECT_EQ(ui->lastMessage().text, u8(cancel ? c.givenUp : c.ended));
      EXPECT_EQ(marks, u8(cancel ? "8/8" : c.marksEnded)) << "the clerk's marks after the command";
      EXPECT_GE(watch.seenAfter, 0) << "the progress window never showed";
      EXPECT_EQ(watch.cancelCaption, u8("取消"));
      if (!cancel) EXPECT_EQ(watch.values.isEmpty() ? -1 : watch.values.last(), 1000) << watch.valuesText();
      EXPECT_TRUE(poke.poked);
      EXPECT_EQ(poke.reached, 0) << "a command of the window under the progress window was reached";
      EXPECT_EQ(ShownBillProgress(), nullptr) << "the progress window stayed after its work";
      EXPECT_EQ(messagesOverProgress(), 0) << "a message showed over the progress window";
      EXPECT_EQ(stored(u8(c.rowsSql)), u8(cancel ? c.before : c.after));
    }
  }
}

// 删除全部记录 over a list: the rows are gathered and deleted without the list stepping through
// them one by one; what the window does on reaching a row (its formula page, a bill's state) runs
// once, for the row the list ends on, and the bar still goes from its start to its end.
TEST_F(BillProgressTest, DeletingEveryShownRowDoesNotStepTheListRowByRow) {
  const BillProgressAtOnce atOnce;
  QVector<BillHouse> houses;
  for (int i = 1; i <= 8; ++i) houses << billHouse(qPrintable(u8("H%1").arg(i)));
  billMonths(houses, 2006, 1, 2006, 2, u8("物业费"));
  // Counts each row the list reaches in the window's own AfterScroll, which it still calls, then
  // gives the window's 删除全部记录 (`action` of its popup menu).
  auto deleteAll = [&](TDataSet* rows, QMenu* menu, const char* action, int& reached) {
    rows->AfterScroll = [was = rows->AfterScroll, &reached](TDataSet* d) {
      ++reached;
      if (was) was(d);
    };
    ui->answerMessage(mrYes);
    QAction* remove = menu->findChild<QAction*>(u8(action));
    ASSERT_NE(remove, nullptr);
    remove->trigger();
  };
  struct Case {
    const char* command;
    std::function<void(int&)> give;  // opens the window, counts its list's moves and deletes every row
    const char* rowsSql;
  };
  const Case cases[] = {
      {"业主快速缴费管理 → 删除全部记录 of sixteen bills",
       [&](int& reached) {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 16);
           deleteAll(w->q_jiaofeidan, w->PopupMenu1, "N7", reached);
         });
       },
       "select count(*) from 收费明细表"},
      {"业主收费项目及标准明细表 → 删除全部记录 of eight standards",
       [&](int& reached) {
         menuWindow<TForm_houseitem_list>("N115", [&](TForm_houseitem_list* w) {
           w->ComboBox1->setCurrentText(u8("物业费"));
           click(w->bitbtn_seek);
           ASSERT_EQ(w->q_houseitem->RecordCount(), 8);
           deleteAll(w->q_houseitem, w->PopupMenu1, "N3", reached);
         });
       },
       "select count(*) from 房屋收费项目 where 收费名称='物业费'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ProgressWindowWatch watch(u8("BillProgress"));
    int reached = 0;
    c.give(reached);
    EXPECT_LE(reached, 1) << "the list stepped through the rows it deletes";
    EXPECT_GE(watch.seenAfter, 0) << "the progress window never showed";
    EXPECT_EQ(watch.values.isEmpty() ? -1 : watch.values.last(), 1000) << watch.valuesText();
    EXPECT_EQ(stored(u8(c.rowsSql)), u8("0"));
    EXPECT_EQ(messagesOverProgress(), 0) << "a message showed over the progress window";
  }
}

}  // namespace
