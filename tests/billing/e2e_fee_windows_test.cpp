// The fee windows as a cashier meets them: the program starts, the administrator logs in and
// opens each window through the main window's menu; rows are marked with Ctrl+clicks, texts
// typed key by key, buttons clicked with the mouse, and what is printed is read back from the
// PDF with pdftotext. Each window's screenshot goes into the build folder.
#include "tests/billing/fee_windows.h"

#include <QCloseEvent>

#include "billing/houseitem_list.h"

namespace {

// 业主应缴费用管理: find the house, generate three months, pay two of them through the payment
// dialog, print the receipt from 打印实收收据 and read it back.
TEST_F(FeeWindowsTest, BillWindowGeneratesPaysAndPrintsTheReceipt) {
  const QString pdf = outputFolder() + u8("/bill_window_receipt.pdf");
  QFile::remove(pdf);
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 1);
    ctrlClickRow(w->DBGridEh1, 0, 1);
    w->DateTimePicker1->setDate(QDate(2005, 1, 1));
    w->DateTimePicker2->setDate(QDate(2005, 3, 1));
    w->ComboBox1->setCurrentText(u8("物业费"));
    click(w->bitbtn_additem);
    EXPECT_EQ(ui->lastMessage().text, u8("增加完毕！"));
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 3);
    screenshot(w, "bill_window");

    // Newest first: 2005/3, 2005/2, 2005/1. The cashier marks March and February.
    ctrlClickRow(w->DBGridEh2, 0);
    ctrlClickRow(w->DBGridEh2, 1);
    ASSERT_EQ(w->DBGridEh2->MarkedRows()->BookmarkCount(), 2);
    ui->onWindow<TForm_jiaofeidan_jiaofei>([&](TForm_jiaofeidan_jiaofei* dialog) {
      screenshot(dialog, "payment_dialog");
      dialog->DBComboBoxEh1->setFocus();
      typeInto(dialog->DBComboBoxEh1, u8("现金"));
      typeInto(dialog->DBEdit1, u8("200"));
      typeInto(dialog->DBEdit2, u8("NO.9"));
      ui->answerMessage(mrYes);
      click(dialog->BitBtn1);
    });
    click(w->bitbtn_jiaofei);
    EXPECT_EQ(ui->lastMessage().text, u8("保存完毕！"));

    // 打印实收收据: the house's unprinted payment, marked and printed.
    ui->onModal([&](QDialog* r) {
      auto* receipts = qobject_cast<TForm_jiaofeidan_shouju*>(r);
      ASSERT_NE(receipts, nullptr);
      r->resize(1200, 700);
      receipts->frReport1->ShowProgress = false;
      ASSERT_EQ(receipts->q_sfhzb->RecordCount(), 1);
      ctrlClickRow(receipts->DBGridEh1, 0, 1);
      screenshot(r, "receipt_window");
      AnswerPreview(*ui, pdf);
      click(receipts->bitbtn_shouju);
      click(receipts->bitbtn_return);
    });
    click(w->bitbtn_shouju);
  });
  EXPECT_EQ(stored(u8("select group_concat(月份 || 缴费状态, ',') from (select * from 收费明细表 where 房屋代码='H1' "
                      "order by 月份)")),
            u8("1未缴费,2现金,3现金"));
  EXPECT_EQ(stored(u8("select 收费年月 || '/' || 实收金额 || '/' || 打印 || '/' || 收据号码 from 收费汇总表")),
            u8("2005年3月;2005年2月;/200/1/") + QString::number(QDate::currentDate().year()) + u8("00001"));
  const QString text = PdfText(pdf);
  for (const char* shown : {"张三", "物业费", "2005年2月-2005年3月", "贰佰元整", "200"})
    EXPECT_TRUE(text.contains(u8(shown))) << shown << "\n" << text.toStdString();
}

// 新增项目 of 业主应缴费用管理 over eight houses and a year shows the generation's progress window
// (with 取消), its bar moving with the houses done and never back. However the clerk stops it — 取消
// at the first house, at half, once every house is written; the window's close box; Esc — every
// row the run wrote is taken back and the clerk is told so. (The window is made to show at once and
// its bar told on every house: a long run shows it after a second and moves it a few times a
// second.)
TEST_F(FeeWindowsTest, BillWindowShowsTheGenerationsProgressAndItsCancelWritesNothing) {
  for (int i = 3; i <= 8; ++i) addHouse(u8("H%1").arg(i), u8("业主%1").arg(i), 70, "0");
  addFixedItems({}, {"H3", "H4", "H5", "H6", "H7", "H8"});
  const BillProgressAtOnce atOnce;
  enum class Stop { None, Button, CloseBox, Escape };
  struct Case {
    const char* what;
    Stop stop;
    int atValue;  // the bar's value (thousandths) from which the clerk stops it
    const char* told;
    const char* rows;
  };
  const Case cases[] = {
      {"取消 at the first house", Stop::Button, 0, "已取消，没有增加收费记录。", "0"},
      {"取消 at half", Stop::Button, 500, "已取消，没有增加收费记录。", "0"},
      {"取消 once every house is written", Stop::Button, 1000, "已取消，没有增加收费记录。", "0"},
      {"the close box", Stop::CloseBox, 500, "已取消，没有增加收费记录。", "0"},
      {"Esc", Stop::Escape, 500, "已取消，没有增加收费记录。", "0"},
      {"run to its end", Stop::None, 0, "增加完毕！", "96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgressWindowWatch watch(u8("BillProgress"));
    QTimer stopper;
    bool stopped = false;
    if (c.stop != Stop::None) {
      QObject::connect(&stopper, &QTimer::timeout, [&] {
        QProgressDialog* window = ShownBillProgress();
        if (!window || window->value() < c.atValue || stopped) return;
        stopped = true;
        if (c.stop == Stop::Button) {
          auto* button = window->findChild<QPushButton*>();
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(button->text(), u8("取消"));
          QTest::mouseClick(button, Qt::LeftButton);
        } else if (c.stop == Stop::CloseBox) {
          QCloseEvent close;
          QApplication::sendEvent(window, &close);
        } else {
          QTest::keyClick(window, Qt::Key_Escape);
        }
      });
      stopper.start(0);
    }
    menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
      typeInto(w->Edit1, u8("H"));
      click(w->bitbtn_seek);
      ASSERT_EQ(w->q_houseinfo->RecordCount(), 8);
      for (int row = 0; row < 8; ++row) ctrlClickRow(w->DBGridEh1, row, 1);
      w->DateTimePicker1->setDate(QDate(2005, 1, 1));
      w->DateTimePicker2->setDate(QDate(2005, 12, 1));
      w->ComboBox1->setCurrentText(u8("物业费"));
      watch.restart();
      click(w->bitbtn_additem);
      EXPECT_EQ(ui->lastMessage().text, u8(c.told));
    });
    stopper.stop();
    EXPECT_EQ(stopped, c.stop != Stop::None);
    EXPECT_GE(watch.seenAfter, 0) << "the progress window never showed";
    EXPECT_EQ(watch.cancelCaption, u8("取消"));
    if (c.stop == Stop::None || c.atValue > 0) EXPECT_TRUE(watch.moved()) << watch.valuesText();
    if (c.stop == Stop::None) EXPECT_EQ(watch.values.last(), 1000) << watch.valuesText();
    EXPECT_EQ(stored(u8("select count(*) from 收费明细表")), u8(c.rows));
  }
}

// 实收金额明细表: today's payments; Ctrl+click marks two of them, 删除 reverses both; the
// pre-printed receipt of the remaining one is printed to PDF.
TEST_F(FeeWindowsTest, JournalReversesMarkedPaymentsAndPrintsThePrePrintedReceipt) {
  billMonths({billHouse("H1"), billHouse("H2", "李四")}, 2005, 1, 2005, 1);
  // Three payments of today, each of one house's January.
  for (const char* house : {"H1", "H2"}) {
    exec(u8("insert into 收费汇总表 (小区代码, 收费项目, 收费年月, 收费金额, 实收金额, 现金, 上次零头, 零头, 缴费时间, 缴费方式, 房屋代码, 业主名称, 楼宇名称) "
            "values ('0001', '物业费', '2005年1月;', ccur(100), ccur(100), ccur(100), ccur(0), ccur(0), ") +
         SqlQuote::Date(Now()) + u8(", '现金', ") + SqlQuote::Text(u8(house)) + u8(", '业主', 'A栋')"));
    exec(u8("update 收费明细表 set 缴费状态='现金' where 房屋代码=") + SqlQuote::Text(u8(house)));
  }
  exec(u8("update 房屋资料 set 房屋面积=85.5 where 房屋代码='H1'"));
  const QString pdf = outputFolder() + u8("/journal_preprinted.pdf");
  QFile::remove(pdf);
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    w->frReport1->ShowProgress = false;
    ASSERT_EQ(w->q_sfhzb->RecordCount(), 2);
    screenshot(w, "journal");
    // Reverse the second payment (H2): marked with Ctrl+click.
    ctrlClickRow(w->DBGridEh1, 1, 1);
    ui->answerMessage(mrYes);
    click(w->bitbtn_delete);
    EXPECT_EQ(w->q_sfhzb->RecordCount(), 1);
    // The pre-printed receipt of H1's payment.
    ctrlClickRow(w->DBGridEh1, 0, 1);
    AnswerPreview(*ui, pdf);
    click(w->SpeedButton1);
  });
  EXPECT_EQ(stored(u8("select 缴费状态 from 收费明细表 where 房屋代码='H2'")), u8("未缴费"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 房屋代码='H1' and 打印=1")), 1);
  const QString text = PdfText(pdf);
  for (const char* shown : {"业主", "物业费(2005年1月)", "85.5", "壹"})
    EXPECT_TRUE(text.contains(u8(shown))) << shown << "\n" << text.toStdString();
}

// What a list learns while a command over its marked rows runs: each row it is walked to
// (AfterScroll, counted into `walked`) and, while the progress window shows, each time its
// controls are told of the whole list (a grid told of each row the walk reaches measures its
// columns anew each time).
class ListWatch {
 public:
  ListWatch(TDataSet* rows, int& walked) : rows_(rows), before_(rows->AfterScroll) {
    rows_->AfterScroll = [&walked, this](TDataSet* r) {
      ++walked;
      if (before_) before_(r);
    };
    listening_.SetDataSet(rows);
    listening_.OnDataChange = [this](TDataSource*, TField* field) {
      if (!field && ShownBillProgress()) ++toldWhileShown;
    };
  }
  ~ListWatch() { rows_->AfterScroll = before_; }
  ListWatch(const ListWatch&) = delete;
  ListWatch& operator=(const ListWatch&) = delete;
  int toldWhileShown = 0;

 private:
  TDataSet* rows_;
  TDataSetNotifyEvent before_;
  TDataSource listening_;
};

// 删除 of 实收金额明细表 over many marked payments: the progress window (with 取消) shows while the
// marked payments are still being compared with what the list read, not only once every one of
// them was (thousands of marks took minutes without a window). The list's walk to each marked
// payment is counted when the window first shows. 取消 during the check reverses nothing; run to
// its end, every marked payment goes back.
TEST_F(FeeWindowsTest, JournalReversalShowsItsWindowWhileItChecksTheMarkedPayments) {
  const int payments = 6;
  for (int i = 3; i <= payments; ++i) addHouse(u8("H%1").arg(i), u8("业主%1").arg(i), 70, "0");
  billMonths({billHouse("H1"), billHouse("H2"), billHouse("H3"), billHouse("H4"), billHouse("H5"), billHouse("H6")}, 2005, 1,
             2005, 1);
  for (int i = 1; i <= payments; ++i) {
    const QString house = u8("H%1").arg(i);
    exec(u8("insert into 收费汇总表 (小区代码, 收费项目, 收费年月, 收费金额, 实收金额, 现金, 上次零头, 零头, 缴费时间, 缴费方式, 房屋代码, 业主名称, 楼宇名称) "
            "values ('0001', '物业费', '2005年1月;', ccur(100), ccur(100), ccur(100), ccur(0), ccur(0), ") +
         SqlQuote::Date(Now()) + u8(", '现金', ") + SqlQuote::Text(house) + u8(", '业主', 'A栋')"));
    exec(u8("update 收费明细表 set 缴费状态='现金' where 房屋代码=") + SqlQuote::Text(house));
  }
  const int bills = count(u8("select count(*) from 收费明细表"));
  ASSERT_GT(bills, 0);
  const BillProgressAtOnce atOnce;
  struct Case {
    const char* what;
    bool cancel;  // 取消 as soon as the window shows
    const char* told;
    int left;  // payments in the journal afterwards
  };
  const Case cases[] = {
      {"取消 while the payments are checked", true, BillWorkGivenUp::Reversing, payments},
      {"run to its end", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgressWindowWatch watch(u8("BillProgress"));
    int walked = 0, walkedWhenShown = -1;
    QTimer looker;
    QObject::connect(&looker, &QTimer::timeout, [&] {
      QProgressDialog* window = ShownBillProgress();
      if (!window || walkedWhenShown >= 0) return;
      walkedWhenShown = walked;
      if (c.cancel) QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
    });
    looker.start(0);
    menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
      ASSERT_EQ(w->q_sfhzb->RecordCount(), payments);
      for (int row = 0; row < payments; ++row) ctrlClickRow(w->DBGridEh1, row, 1);
      const ListWatch list(w->q_sfhzb, walked);
      ui->answerMessage(mrYes);
      watch.restart();
      click(w->bitbtn_delete);
      // The list learns of the walk once it is over, when the window is gone.
      EXPECT_EQ(list.toldWhileShown, 0);
      if (*c.told) EXPECT_EQ(ui->lastMessage().text, u8(c.told));
      EXPECT_EQ(w->q_sfhzb->RecordCount(), c.left);
    });
    looker.stop();
    ASSERT_GE(watch.seenAfter, 0) << "the progress window never showed";
    EXPECT_EQ(watch.cancelCaption, u8("取消"));
    // The list had walked to at most the first marked payment when the window showed.
    EXPECT_LE(walkedWhenShown, 1) << "the window showed only after " << walkedWhenShown << " payments were walked to";
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), c.left);
    // The paid bill rows (the first two houses') are unpaid again only once their payments went back.
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='未缴费'")), c.cancel ? 0 : bills);
  }
}

// 业主快速缴费管理: the unpaid rows of both houses; Ctrl+click marks H1's and H2's January and
// the pop-up command 选中记录缴费 pays them, one payment per house.
TEST_F(FeeWindowsTest, FastPaymentPaysMarkedRowsFromThePopupMenu) {
  billMonths({billHouse("H1"), billHouse("H2", "李四")}, 2005, 1, 2005, 2);
  menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
    ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 4);
    typeInto(w->DBComboBoxEh1, u8("银行转帐"));
    // Rows by house, item, month: H1/1, H1/2, H2/1, H2/2.
    ctrlClickRow(w->DBGridEh1, 0);
    ctrlClickRow(w->DBGridEh1, 2);
    ASSERT_EQ(w->DBGridEh1->MarkedRows()->BookmarkCount(), 2);
    screenshot(w, "fast_payment");
    ui->answerMessage(mrYes);
    QAction* pay = w->PopupMenu1->findChild<QAction*>(u8("N3"));
    ASSERT_NE(pay, nullptr);
    pay->trigger();
    EXPECT_EQ(ui->lastMessage().text, u8("缴费完毕！"));
  });
  EXPECT_EQ(stored(u8("select group_concat(房屋代码 || ':' || 收费年月 || ':' || 缴费方式, ',') from 收费汇总表")),
            u8("H1:2005年1月;:银行转帐,H2:2005年1月;:银行转帐"));
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='银行转帐'")), 2);
}


// 选中记录缴费 and 删除选中记录 of 业主快速缴费管理 over many marked rows: the progress window shows
// before the marked rows are checked against what the list read (thousands of marks took a minute
// without a window, its caption blank), and the list's controls learn of the walk once it is over
// rather than at each row (each made the grid measure its columns again). The list's walk to each
// marked row is counted when the window first shows.
TEST_F(FeeWindowsTest, FastPaymentMarkedCommandsShowTheirWindowBeforeTheyWalkTheMarkedRows) {
  const struct {
    const char* command;
    const char* item;
    const char* told;  // the last message the clerk saw
    const char* left;  // what the bill rows hold afterwards
  } cases[] = {
      {"选中记录缴费", "N3", "缴费完毕！", "select count(*) from 收费明细表 where 缴费状态<>'现金'"},
      {"删除选中记录", "N6", "要删除当前选中的记录吗? ", "select count(*) from 收费明细表"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    exec(u8("delete from 收费明细表"));
    exec(u8("delete from 收费汇总表"));
    billMonths({billHouse("H1"), billHouse("H2")}, 2005, 1, 2005, 3);
    const int bills = count(u8("select count(*) from 收费明细表"));
    ASSERT_GE(bills, 6);
    const BillProgressAtOnce atOnce;
    ProgressWindowWatch watch(u8("BillProgress"));
    int walked = 0, walkedWhenShown = -1;
    QTimer looker;
    QObject::connect(&looker, &QTimer::timeout, [&] {
      if (ShownBillProgress() && walkedWhenShown < 0) walkedWhenShown = walked;
    });
    looker.start(0);
    menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
      ASSERT_EQ(w->q_jiaofeidan->RecordCount(), bills);
      typeInto(w->DBComboBoxEh1, u8("现金"));
      for (int row = 0; row < bills; ++row) ctrlClickRow(w->DBGridEh1, row, 1);
      ASSERT_EQ(w->DBGridEh1->MarkedRows()->BookmarkCount(), bills);
      const ListWatch list(w->q_jiaofeidan, walked);
      ui->answerMessage(mrYes);
      watch.restart();
      w->PopupMenu1->findChild<QAction*>(u8(c.item))->trigger();
      EXPECT_EQ(ui->lastMessage().text, u8(c.told));
      // The list learns of the walk once, when it is over, not at each row.
      EXPECT_LE(list.toldWhileShown, 1);
    });
    looker.stop();
    ASSERT_GE(watch.seenAfter, 0) << "the progress window never showed";
    // When the window showed the list had not walked to every marked row (remembering its
    // position before the command moves it off its row and back).
    EXPECT_LT(walkedWhenShown, bills) << "the window showed only after " << walkedWhenShown << " rows were walked to";
    EXPECT_EQ(count(u8(c.left)), 0);
  }
}

// 计算 of the standards over many listed standards, in both windows that offer it: the progress
// window (with 取消) stands before the standards are read for their figures, not once every one
// of them was (twenty thousand standards took twenty seconds without a window), and the list's
// controls learn of the walk once it is over rather than at each standard. The list's walk to
// each standard is counted when the window first shows.
TEST_F(FeeWindowsTest, StandardsComputationShowsItsWindowBeforeItReadsTheListedStandards) {
  for (int i = 3; i <= 8; ++i) addHouse(u8("H%1").arg(i), u8("业主%1").arg(i), 70, "0");
  addFixedItems({{"卫生费", "20"}, {"垃圾费", "10"}}, {"H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8"});
  struct Case {
    const char* window;
    // Opens the window through the menu, lists the standards and gives 计算, counting the
    // list's walk (ListWatch) from the command on.
    std::function<void(int& walked, int& toldWhileShown, int& listed)> give;
  };
  const Case cases[] = {
      {"业主收费项目及标准明细表: every listed standard",
       [&](int& walked, int& toldWhileShown, int& listed) {
         menuWindow<TForm_houseitem_list>("N115", [&](TForm_houseitem_list* w) {
           click(w->bitbtn_seek);
           listed = w->q_houseitem->RecordCount();
           const ListWatch list(w->q_houseitem, walked);
           click(w->SpeedButton_calc);
           toldWhileShown = list.toldWhileShown;
         });
       }},
      {"设置业主收费项目及标准: the current house's standards",
       [&](int& walked, int& toldWhileShown, int& listed) {
         menuWindow<TForm_houseitem>("N11", [&](TForm_houseitem* w) {
           typeInto(w->Edit1, u8("H1"));
           click(w->bitbtn_seek);
           listed = w->t_houseitem->RecordCount();
           const ListWatch list(w->t_houseitem, walked);
           click(w->SpeedButton_calc);
           toldWhileShown = list.toldWhileShown;
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    exec(u8("update 房屋收费项目 set 单价=ccur(3), 预付金额=ccur(2), 金额=ccur(0)"));
    const BillProgressAtOnce atOnce;
    ProgressWindowWatch watch(u8("BillProgress"));
    int walked = 0, walkedWhenShown = -1, toldWhileShown = -1, listed = 0;
    QTimer looker;
    QObject::connect(&looker, &QTimer::timeout, [&] {
      if (ShownBillProgress() && walkedWhenShown < 0) walkedWhenShown = walked;
    });
    looker.start(0);
    watch.restart();
    c.give(walked, toldWhileShown, listed);
    looker.stop();
    EXPECT_EQ(ui->lastMessage().text, u8("计算完毕！"));
    ASSERT_GE(listed, 3);
    ASSERT_GE(watch.seenAfter, 0) << "the progress window never showed";
    EXPECT_EQ(watch.cancelCaption, u8("取消"));
    EXPECT_LE(walkedWhenShown, 1) << "the window showed only after the list was walked " << walkedWhenShown
                                  << " times over its " << listed << " standards";
    EXPECT_LE(toldWhileShown, 1) << "the list's controls were told of the walk while the window stood";
    EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 金额=ccur(6)")), listed);
  }
}

// Each fee window's hint as the cashier sees it, opened from the menu: in its colour and weight
// (the warnings of the payment windows red and bold), and whole at the size it asks for.
TEST_F(FeeWindowsTest, FeeWindowsShowTheirHintsInTheirColourAndWeight) {
  const struct {
    const char* item;
    const char* hint;
    const char* colour;
    bool bold;
  } cases[] = {
      {"N76", "提示：一次只能缴纳一个业主的同一种费用！", "#ff0000", true},
      {"N108", "提示：快速缴费按照应缴的金额系统自动生成实缴记录，多用于银行扣款！", "#ff0000", true},
      {"N53", "提示：可以选择多条记录进行删除！", "#c00000", false},
      {"N22", "流程：选择业主--> 选择收费项目--> 选择应缴时间--> 新增项目--> 修改收费金额", "#000080", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.hint);
    menu(c.item, [&](QDialog* w) {
      QLabel* hint = nullptr;
      for (QLabel* label : w->findChildren<QLabel*>())
        if (label->toolTip() == u8(c.hint) || label->text() == u8(c.hint)) hint = label;
      ASSERT_NE(hint, nullptr) << "no hint in " << w->objectName().toStdString();
      ASSERT_TRUE(hint->isVisible());
      EXPECT_EQ(hint->palette().color(hint->foregroundRole()).name(), QString::fromLatin1(c.colour));
      EXPECT_EQ(hint->font().bold(), c.bold);
      hint->resize(hint->sizeHint());
      EXPECT_EQ(hint->text(), u8(c.hint)) << "cut at the width it asks for";
    });
  }
}

// 业主多月缴费管理: the unpaid rows of both houses, oldest first; H1's two months marked with
// Ctrl+clicks and paid through the 缴费 dialog with the amount typed in.
TEST_F(FeeWindowsTest, MultiMonthWindowPaysMarkedMonths) {
  billH1(1, 2);
  menuWindow<TForm_jiaofeiguanli_duoyue>("N76", [&](TForm_jiaofeiguanli_duoyue* w) {
    ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 2);
    ctrlClickRow(w->DBGridEh1, 0);
    ctrlClickRow(w->DBGridEh1, 1);
    ASSERT_EQ(w->DBGridEh1->MarkedRows()->BookmarkCount(), 2);
    screenshot(w, "multi_month");
    ui->onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* dialog) {
      screenshot(dialog, "multi_month_dialog");
      typeInto(dialog->DBComboBoxEh1, u8("银行转帐"));
      typeInto(dialog->DBEdit1, u8("200"));
      ui->answerMessage(mrYes);
      click(dialog->BitBtn1);
    });
    click(w->bitbtn_add);
    EXPECT_EQ(ui->lastMessage().text, u8("保存完毕！"));
  });
  EXPECT_EQ(stored(u8("select 收费年月 || '/' || 实收金额 || '/' || 缴费方式 from 收费汇总表")),
            u8("2005年1月;2005年2月;/200/银行转帐"));
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='银行转帐'")), 2);
}

// 业主单月缴费管理: the month's houses; 按单缴费 of H1 with the amount typed into the dialog.
TEST_F(FeeWindowsTest, SingleMonthWindowPaysTheHousesMonth) {
  billH1(3, 3);
  menuWindow<TForm_jiaofeiguanli>("N38", [&](TForm_jiaofeiguanli* w) {
    w->DateTimePicker1->setDate(QDate(2005, 3, 1));
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 1);
    clickRow(w->DBGridEh1, 0);
    screenshot(w, "single_month_payment");
    ui->onWindow<TForm_jiaofeiguanli_edit>([&](TForm_jiaofeiguanli_edit* dialog) {
      screenshot(dialog, "single_month_dialog");
      typeInto(dialog->DBComboBoxEh1, u8("现金"));
      typeInto(dialog->DBNumberEditEh2, u8("100"));
      typeInto(dialog->DBEdit3, u8("ZHANG"));
      typeInto(dialog->DBEdit4, u8("CASHIER"));
      dialog->DBDateTimeEditEh1->SetValue(Variant::dateTime(EncodeDate(2005, 3, 9)));
      ui->answerMessage(mrYes);
      click(dialog->SpeedButton1);
    });
    click(w->bitbtn_add);
    EXPECT_EQ(w->q_houseinfo->RecordCount(), 0);
  });
  EXPECT_EQ(stored(u8("select 收费项目 || '/' || 实收金额 || '/' || 缴费人 from 收费汇总表")), u8("按单缴费/100/ZHANG"));
  EXPECT_EQ(stored(u8("select 缴费状态 from 收费明细表")), u8("现金"));
}

// 业主单月缴费管理 → 打印 of the month's house: the notice names the house's estate and each
// line's period and state, as the notice of several months does.
TEST_F(FeeWindowsTest, SingleMonthNoticeNamesTheEstateAndEachLinesPeriod) {
  billH1(3, 3);
  const QString pdf = outputFolder() + u8("/single_month_notice.pdf");
  QFile::remove(pdf);
  const QString estate = stored(u8("select 小区名称 from 小区资料 where 小区代码='0001'"));
  ASSERT_FALSE(estate.isEmpty());
  menuWindow<TForm_jiaofeiguanli>("N38", [&](TForm_jiaofeiguanli* w) {
    w->DateTimePicker1->setDate(QDate(2005, 3, 1));
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 1);
    clickRow(w->DBGridEh1, 0);
    w->frReport1->ShowProgress = false;
    AnswerPreview(*ui, pdf);
    click(w->bitbtn_print);
  });
  const QString text = PdfText(pdf);
  for (const QString& shown : {estate, u8("H1"), u8("2005年3月1日"), u8("未缴费"), u8("100.00")})
    EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

// 业主押金管理: a receipt of 500 for the house picked, typed in and saved; the house's deposit
// follows.
TEST_F(FeeWindowsTest, DepositLedgerTakesAReceipt) {
  menuWindow<TForm_yajin>("N43", [&](TForm_yajin* w) {
    click(w->bitbtn_add);
    ui->onWindow<TForm_choosehouse>([](TForm_choosehouse* picker) {
      ASSERT_TRUE(Dm1->q_houseinfo->Locate(u8("小区代码;房屋代码"), Variant::array({Variant(u8("0001")), Variant(u8("H1"))})));
      click(picker->bitbtn_select);
    });
    ASSERT_FALSE(w->DBComboBoxEh4->ButtonControls().empty());
    QTest::mouseClick(w->DBComboBoxEh4->ButtonControls().back().control, Qt::LeftButton);
    EXPECT_EQ(w->DBComboBoxEh4->Text(), u8("H1"));
    typeInto(w->DBComboBoxEh1, u8("收取"));
    typeInto(w->DBEdit4, u8("500"));
    typeInto(w->DBEdit2, u8("Y-1"));
    w->DBDateTimeEditEh1->SetValue(Variant::dateTime(EncodeDate(2005, 3, 1)));
    screenshot(w, "deposit_ledger");
    click(w->bitbtn_save);
    EXPECT_EQ(ui->lastMessage().text, u8("保存完毕！"));
  });
  EXPECT_EQ(storedMoney(u8("select 押金 from 房屋资料 where 房屋代码='H1'")), money("500"));
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("500"));
}

// 前台: the house found by its code shows its bills and totals.
TEST_F(FeeWindowsTest, FrontDeskShowsTheHousesTotals) {
  billH1(1, 2);
  menuWindow<TForm_frontdesk>("N58", [&](TForm_frontdesk* w) {
    typeInto(w->Edit1, u8("H1"));
    click(w->SpeedButton1);
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 1);
    screenshot(w, "front_desk");
    EXPECT_EQ(w->Label1->text() + w->Label3->text(), u8("应缴费用：200欠缴费用：200"));
  });
}

// 业主花名册: the houses with their owners; 明细 of the current house opens its detail.
TEST_F(FeeWindowsTest, RosterListsTheHousesAndOpensTheDetail) {
  menuWindow<TForm_housecharge>("N56", [&](TForm_housecharge* w) {
    ASSERT_GE(w->q_houseinfo->RecordCount(), 2);
    clickRow(w->DBGridEh1, 1);
    EXPECT_EQ(w->q_houseinfo->FieldByName(u8("业主名称"))->AsString(), u8("李四"));
    screenshot(w, "roster");
    QString shown;
    ui->onModal([&](QDialog* detail) {
      shown = detail->windowTitle();
      detail->reject();
    });
    click(w->bitbtn_detail);
    EXPECT_EQ(shown, u8("业主资料"));
  });
}

// 业主应缴费用管理: 快速缴费 of two marked months with the voucher typed into the group, then
// the payment notice 打印收费单 printed to PDF.
TEST_F(FeeWindowsTest, BillWindowQuickPaysAndPrintsTheNotice) {
  billH1(1, 3);
  const QString pdf = outputFolder() + u8("/bill_window_notice.pdf");
  QFile::remove(pdf);
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    w->frReport1->ShowProgress = false;
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 3);
    ctrlClickRow(w->DBGridEh2, 1);
    ctrlClickRow(w->DBGridEh2, 2);
    typeInto(w->Edit2, u8("BANK-1"));
    typeInto(w->DBComboBoxEh1, u8("银行转帐"));
    ui->answerMessage(mrYes);
    click(w->bitbtn_fast);
    EXPECT_EQ(ui->lastMessage().text, u8("缴费完毕！"));
    EXPECT_EQ(w->windowTitle(), u8("2005年2月;2005年1月;"));
    // The notice of every row of the house (nothing marked any more).
    w->DBGridEh2->MarkedRows()->ClearList();
    AnswerPreview(*ui, pdf);
    click(w->bitbtn_print);
  });
  EXPECT_EQ(stored(u8("select 收费年月 || '/' || 实收金额 || '/' || 单据号码 from 收费汇总表")),
            u8("2005年2月;2005年1月;/200/BANK-1"));
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 单据号码='BANK-1' and 缴费状态='银行转帐'")), 2);
  const QString text = PdfText(pdf);
  for (const char* shown : {"物业费", "张三", "叁佰元整"})
    EXPECT_TRUE(text.contains(u8(shown))) << shown << "\n" << text.toStdString();
}

// 设置业主收费项目及标准: the formula page follows the current standard and a page chosen by
// hand snaps back; 保存 keeps a meter standard's basis at 0.
TEST_F(FeeWindowsTest, StandardsWindowShowsTheFormulaPageOfTheStandard) {
  addItem(u8("电费"), ChargeFormula::Meter, "0.6");
  AssignChargeItems(db(), {{u8("0001"), u8("H1")}}, kAllChargeItems, CurrentOperatorName);
  menuWindow<TForm_houseitem>("N11", [&](TForm_houseitem* w) {
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->t_houseitem->RecordCount(), 2);
    for (w->t_houseitem->First(); !w->t_houseitem->Eof(); w->t_houseitem->Next()) {
      const QString formula = w->t_houseitem->FieldByName(u8("计算公式"))->AsString();
      EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->currentIndex()), formula);
      w->PageControl1->setCurrentIndex((w->PageControl1->currentIndex() + 1) % 5);
      EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->currentIndex()), formula);
      if (formula == ChargeFormula::Meter) break;
    }
    screenshot(w, "standards");
    click(w->SpeedButton_save);
    EXPECT_EQ(ui->lastMessage().text, u8("存盘完毕！"));
  });
  EXPECT_EQ(storedMoney(u8("select 预付金额 from 房屋收费项目 where 收费名称='电费'")), money("0"));
}

// 业主快速缴费管理: the panel search lists a house's rows, 编辑 opens the editor on the meter
// page; 向后记录 moves on after each save.
TEST_F(FeeWindowsTest, FastPaymentEditorNavigatesAndSaves) {
  addItem(u8("电费"), ChargeFormula::Meter, "0.5");
  AssignChargeItems(db(), {{u8("0001"), u8("H1")}}, kAllChargeItems, CurrentOperatorName);
  billMonths({billHouse("H1")}, 2005, 1, 2005, 2, u8("电费"));
  menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
    typeInto(w->Edit1, u8("H1"));
    w->DBComboBoxEh2->setCurrentText(u8("电费"));
    click(w->SpeedButton1);
    ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 2);
    clickRow(w->DBGridEh1, 0);
    ui->onWindow<TForm_jiaofeidan_duoyue_edit>([&](TForm_jiaofeidan_duoyue_edit* editor) {
      EXPECT_EQ(editor->PageControl1->tabText(editor->PageControl1->currentIndex()), ChargeFormula::Meter);
      EXPECT_TRUE(editor->BitBtn_next->isVisible());
      EXPECT_FALSE(editor->BitBtn_first->isEnabled());
      screenshot(editor, "bill_row_editor");
      editor->CheckBox2->setChecked(true);
      typeInto(editor->DBEdit_this, u8("120"));
      click(editor->BitBtn_save);
      EXPECT_EQ(ui->lastMessage().text, u8("存盘完毕！"));
      EXPECT_EQ(w->q_jiaofeidan->FieldByName(u8("月份"))->AsString(), u8("2"));
      typeInto(editor->DBEdit_this, u8("150"));
      click(editor->BitBtn_save);
      click(editor->BitBtn_back);
    });
    click(w->bitbtn_edit);
  });
  EXPECT_EQ(stored(u8("select group_concat(月份 || ':' || 上月表数 || '-' || 本月表数 || '=' || 收费金额, ',') from "
                      "(select * from 收费明细表 where 收费名称='电费' order by 月份)")),
            u8("1:0.0-120.0=60,2:120.0-150.0=15"));
}

}  // namespace

namespace {

// 实收金额明细表 over two payments of 9·10¹⁴ each (rows an older program left): the window opens,
// the sum footers count those amounts beyond the money type as nothing, as the one reader of
// stored amounts and the statistics' totals do (the other amounts as they are), the count footer
// counts both, and the clerk reaches the rows.
TEST_F(FeeWindowsTest, JournalOpensOverAmountsBeyondTheMoneyType) {
  // The rows below are another tool's, written without the file's form checks.
  writeAsAnotherTool();
  for (const char* house : {"H1", "H2"})
    exec(u8("insert into 收费汇总表 (小区代码, 收费项目, 收费年月, 收费金额, 实收金额, 现金, 上次零头, 零头, 缴费时间, 缴费方式, 房屋代码, 业主名称, 楼宇名称) "
            "values ('0001', '物业费', '2005年1月;', 900000000000000, 900000000000000, 100, 0, 0, ") +
         SqlQuote::Date(Now()) + u8(", '现金', ") + SqlQuote::Text(u8(house)) + u8(", '业主', 'A栋')"));
  bool opened = false;
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    opened = true;
    ASSERT_EQ(w->q_sfhzb->RecordCount(), 2);
    TDBGridEh* g = w->DBGridEh1;
    auto footerOf = [&](const char* field) {
      for (int i = 0; i < g->Columns()->Count(); ++i)
        if (g->Columns()->Items(i)->FieldName() == u8(field)) return g->FooterCellText(0, g->Columns()->Items(i));
      return QString();
    };
    EXPECT_EQ(footerOf("实收金额"), u8("0"));
    EXPECT_EQ(footerOf("收费金额"), u8("0"));
    EXPECT_TRUE(footerOf("现金").contains(u8("200"))) << footerOf("现金").toStdString();
    EXPECT_EQ(footerOf("缴费时间"), u8("2"));
    g->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(g, &down);
    EXPECT_EQ(w->q_sfhzb->RecNo(), 2);
    screenshot(w, "journal_footer_overflow");
  });
  EXPECT_TRUE(opened);
  for (const auto& m : ui->messages()) ADD_FAILURE() << m.text.toStdString();
}

}  // namespace
