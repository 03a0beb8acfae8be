/*
 * Tests receipt numbering and the two ways a receipt is printed. NextReceiptNumber and
 * DrawReceiptNumber count numbers separately for each year. PrintReceipt fills the local print
 * tables 表1 and 表2 from the marked payment rows, draws a number, flags the payments printed and
 * shows the shipped template. PrintPrePrintedReceipt lays the same payments out cell by cell for
 * the pre-printed form. In ReceiptTest, addPayment inserts unprinted 收费汇总表 rows and openAll opens
 * them and returns their bookmarks, which then serve as the marks; the failure cases check that
 * the counter and the 打印 flags stay as they were. The last tests drive TForm_jiaofeidan_shouju and
 * its hook with ScriptedUi answering messages and previews.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "billing/printtables.h"
#include "billing/shoukuan.h"
#include "billing/shoukuan_taoda.h"
#include "billing/shoukuan_window.h"
#include "grid/DBCtrlsEh.h"
#include "billing/printcommands.h"
#include "shell/storedcode.h"
#include "shell/commandregistry.h"
#include "grid/DBGridEh.h"
#include "platform/exception.h"
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "report/FR_Built.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"
#include "shell/estatehouse.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"
#include "shell/depositrange.h"

namespace {

// A number is the year followed by a serial padded to five digits. From "200500099" the serial 99
// becomes 100, giving "200500100", and an empty last number starts at serial 1.
TEST(NextReceiptNumberTest, CountsOnWithinTheYear) {
  struct Case { const char* year; const char* last; const char* next; };
  const Case cases[] = {
      {"2005", "", "200500001"},
      {"2005", "200500001", "200500002"},
      {"2005", "200500099", "200500100"},
      // Past the five-digit serial the number widens instead of running into 2006's numbers.
      {"2005", "200599999", "2005100000"},
      {"2005", "2005100000", "2005100001"},
      // A counter that does not carry the year counts on as one integer.
      {"2006", "12345", "12346"},
  };
  for (const Case& c : cases) EXPECT_EQ(NextReceiptNumber(u8(c.year), u8(c.last)), u8(c.next)) << c.last;
  // Text that is not a plain non-negative integer throws EConvertError instead of being counted
  // on; "-1" is refused too.
  for (const char* bad : {"2005x", "abc", "-1"})
    EXPECT_THROW(NextReceiptNumber(u8("2005"), u8(bad)), EConvertError) << bad;
}

class ReceiptTest : public PrintTest {
 protected:
  // The base fixture is set up first, so the database and sources exist before the fresh report is
  // made.
  void SetUp() override {
    PrintTest::SetUp();
    report = std::make_unique<TfrReport>();
  }
  // The report is released before the base fixture tears down what it may depend on.
  void TearDown() override {
    report.reset();
    PrintTest::TearDown();
  }
  // Each payment is unprinted and belongs to estate '0001', with 上次零头 1.5, 零头 2 and 单价 3. The
  // first payment is paid 2005-05-01, the second 2005-05-02 and so on, so list order follows
  // insertion order.
  void addPayment(const char* item, const char* months, const char* due, const char* received,
                  const char* house = "H1", const char* owner = "张三") {
    exec(u8("insert into 收费汇总表 (小区代码, 收费项目, 收费年月, 收费金额, 实收金额, 上次零头, 零头, 单价, 缴费时间, 打印, 房屋代码, 业主名称, 备注) "
            "values ('0001', ") +
         SqlQuote::Text(u8(item)) + u8(", ") + SqlQuote::Text(u8(months)) + u8(", ") + SqlQuote::Money(money(due)) +
         u8(", ") + SqlQuote::Money(money(received)) + u8(", ccur(1.5), ccur(2), ccur(3), '2005-05-0") +
         QString::number(++seq) + u8(" 10:00:00', 0, ") + SqlQuote::Text(u8(house)) + u8(", ") + SqlQuote::Text(u8(owner)) +
         u8(", '')"));
  }
  // Opens the house's payments and returns the bookmarks of every row, in list order.
  QStringList openAll() {
    // Only unprinted rows of houses whose code starts with H are listed. Payments printed earlier
    // therefore drop out of the next openAll.
    return PrintTest::openAll(
        u8("select * from 收费汇总表 where (打印=0)and(房屋代码 like 'H%') order by 缴费时间,房屋代码,收费项目"));
  }
  // Prints the marked payments on the shipped receipt template (or the template at `path`);
  // with `ui` the preview that shows the receipt is answered and closed.
  ReceiptOutcome print(const QStringList& marks, ScriptedUi* ui = nullptr, const QString& path = QString()) {
    // The preview opens during PrintReceipt, so its answer has to be queued before the call.
    if (ui) AnswerPreview(*ui);
    // The year "2005" picks the counter row, so every number drawn here begins with 2005.
    return PrintReceipt(rows.get(), marks, db(), Dm1->db_local, sources->queries(), sources->report,
                        path.isEmpty() ? ShippedTemplate("缴费收据.frf") : path, u8("2005"));
  }

  std::unique_ptr<TfrReport> report;
  // Gives each added payment its own day, so payment times never tie.
  int seq = 0;
};

TEST_F(ReceiptTest, NothingMarkedDrawsNoNumber) {
  addPayment("水费", "2005年5月;", "100", "100");
  openAll();
  // ScriptedUi is live but has no preview answer queued; the call must return without showing any
  // message.
  ScriptedUi ui;
  const ReceiptOutcome out = print({});
  EXPECT_FALSE(out.printed);
  EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印=1")), 0);
  EXPECT_EQ(ui.messageTexts(), QStringList());
}

// The two received amounts, 100.00 + 50.50, make 150.5, spelled 壹佰伍拾元零伍角整. The water months listed
// newest first still print as 2005年3月-2005年5月.
TEST_F(ReceiptTest, TwoPaymentsFillTablesFlagAndNumber) {
  addPayment("水费", "2005年5月;2005年4月;2005年3月;", "100", "100.00");
  addPayment("电费", "2005年5月;", "50", "50.50");
  ScriptedUi ui;
  const ReceiptOutcome out = print(openAll(), &ui);
  EXPECT_TRUE(out.printed);
  // This is the first draw of the year on an empty 收据号码 table, so the serial is 1.
  EXPECT_EQ(out.number, u8("200500001"));
  // The number is kept with the payments it was printed for.
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 收据号码='200500001'")), 2);
  EXPECT_EQ(out.lines, 2);
  EXPECT_EQ(out.total, money("150.5"));
  EXPECT_EQ(stored(u8("select 收据号码 from 收据号码 where 年度='2005'")), u8("200500001"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1")), 2);

  EXPECT_EQ(localValue(u8("select count(*) from 表1")), u8("2"));
  EXPECT_EQ(localValue(u8("select 计费期间 from 表1 where 收费项目='水费'")), u8("2005年3月-2005年5月"));
  EXPECT_EQ(localValue(u8("select 计费期间 from 表1 where 收费项目='电费'")), u8("2005年5月"));
  EXPECT_EQ(localValue(u8("select 应收金额 from 表1 where 收费项目='电费'")), u8("50"));
  // These two columns come from the 上次零头 1.5 and 零头 2 that addPayment sets.
  EXPECT_EQ(localValue(u8("select 上次余额 || '/' || 本次余额 from 表1 where 收费项目='电费'")), u8("1.5/2"));
  EXPECT_EQ(localValue(u8("select 小写金额 from 表2")), u8("150.5"));
  EXPECT_EQ(localValue(u8("select c2 from 表2")), u8("收银员甲"));   // the cashier signs the receipt
  EXPECT_EQ(localValue(u8("select 大写金额 from 表2")), u8("壹佰伍拾元零伍角整"));
  // The owner in c1 and the house in 房屋代码 are concatenated so that one comparison checks both.
  EXPECT_EQ(localValue(u8("select c1 || 房屋代码 from 表2")), u8("张三H1"));
  EXPECT_EQ(ui.messageTexts(), QStringList());

  // The next receipt of the year follows on and replaces the print tables' rows.
  addPayment("物业费", "2005年6月;", "80", "80");
  // The first two payments are now printed and not listed, so only 物业费 is marked. Its 80 becomes
  // 捌拾元整, and 表1 holding a single row shows the fill replaced the earlier rows.
  const ReceiptOutcome second = print(openAll(), &ui);
  EXPECT_EQ(second.number, u8("200500002"));
  EXPECT_EQ(localValue(u8("select count(*) from 表1")), u8("1"));
  EXPECT_EQ(localValue(u8("select 大写金额 from 表2")), u8("捌拾元整"));
}

// The amounts 10 and -10 add up to 0. The lines are still written and both payments are flagged,
// but 表2, the totals row, stays empty.
TEST_F(ReceiptTest, ZeroTotalWritesLinesButNoTotalsRow) {
  addPayment("水费", "2005年5月;", "10", "10");
  addPayment("水费", "2005年4月;", "-10", "-10");
  ScriptedUi ui;
  const ReceiptOutcome out = print(openAll(), &ui);
  EXPECT_TRUE(out.printed);
  EXPECT_EQ(localValue(u8("select count(*) from 表1")), u8("2"));
  EXPECT_EQ(localValue(u8("select count(*) from 表2")), u8("0"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1")), 2);
}

TEST_F(ReceiptTest, FailedFlaggingGivesTheNumberBack) {
  addPayment("水费", "2005年5月;", "100", "100");
  addPayment("电费", "2005年5月;", "20", "20");
  // With the counter seeded at 200500007 the draw would give 200500008; the stored value must
  // still read 200500007 afterwards.
  exec(u8("insert into 收据号码 (年度, 收据号码) values ('2005', '200500007')"));
  // The second payment cannot be written.
  exec(u8("create trigger 拒绝 before update on 收费汇总表 when old.收费项目='电费' begin select raise(abort, 'locked'); end"));
  ScriptedUi ui;
  EXPECT_THROW(print(openAll()), Exception);
  EXPECT_EQ(stored(u8("select 收据号码 from 收据号码 where 年度='2005'")), u8("200500007"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1")), 0);
  // The list shows what the database holds, not the rolled-back flag.
  ASSERT_TRUE(rows->Active());
  // Every listed row must read unflagged once the print has failed.
  for (rows->First(); !rows->Eof(); rows->Next())
    EXPECT_FALSE(rows->FieldByName(u8("打印"))->AsBoolean());
  exec(u8("drop trigger 拒绝"));
  // With the trigger gone, the next print gets 200500008, the number the failed print had drawn
  // and given back.
  EXPECT_EQ(print(openAll(), &ui).number, u8("200500008"));
}

// A receipt that cannot be shown burns no number and leaves its payments unprinted: the
// template is loaded before anything is drawn, and a failed build gives everything back.
TEST_F(ReceiptTest, MissingOrDamagedTemplateDrawsNoNumber) {
  addPayment("水费", "2005年5月;", "100", "100");
  QFile damaged(work_->file(u8("坏.frf")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // Bytes that form no template give the damaged case.
  damaged.write("\x17not a template at all");
  damaged.close();
  struct Case { QString path; const char* message; };
  // One case has no file and one has a damaged file. Each must end with its own message and store
  // no number or flag.
  const Case cases[] = {
      {work_->file(u8("缺少的模板.frf")), "缴费收据打印文件不存在，请与程序员联系！"},
      {damaged.fileName(), "缴费收据打印文件被破坏，请与程序员联系！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScriptedUi ui;
    // No ui is passed, so no preview answer is queued; print has to stop before any preview.
    const ReceiptOutcome out = print(openAll(), nullptr, c.path);
    EXPECT_FALSE(out.printed);
    EXPECT_TRUE(out.number.isEmpty());
    EXPECT_EQ(ui.lastMessage().text, u8(c.message));
    EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
    // A number written to the payment's 收据号码 column would also burn it, so the flag and that
    // column are both checked.
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1 or 收据号码 is not null")), 0);
  }
}

// The receipt shows the number drawn for it, even when another seat moved the counter on
// between the draw and the preview.
TEST_F(ReceiptTest, ReceiptShowsItsOwnNumberNotTheCounter) {
  addPayment("水费", "2005年5月;", "100", "100");
  // The counter starts at 41, so this print draws 42; inside the preview, another connection draws
  // 43.
  exec(u8("insert into 收据号码 (年度, 收据号码) values ('2005', '200500041')"));
  TADOQuery& q_shoujuhao = sources->q_shoujuhao;
  ScriptedUi ui;
  QString shownNumber;
  // The modal handler runs while the preview is open, after this print drew its number and before
  // PrintReceipt returns.
  ui.onModal([&](QDialog* d) {
    // Another seat prints a receipt while this one is still on the screen.
    TADOConnection other;
    other.ConnectionString = db()->ConnectionString;
    other.Open();
    // The separate connection draws on its own, moving the stored counter past this receipt's 42.
    EXPECT_EQ(DrawReceiptNumber(&other, u8("2005")), u8("200500043"));
    // q_shoujuhao is where the template reads the number. It has to hold 42 here, not the
    // counter's newer 43.
    shownNumber = q_shoujuhao.Active() ? q_shoujuhao.FieldByName(u8("收据号码"))->AsString() : QString();
    // Rejecting the preview closes it, but the payments still keep number 42, as the checks below
    // show.
    d->reject();
  });
  const ReceiptOutcome out = PrintReceipt(rows.get(), openAll(), db(), Dm1->db_local, sources->queries(),
                                          sources->report, ShippedTemplate("缴费收据.frf"), u8("2005"));
  EXPECT_EQ(out.number, u8("200500042"));
  EXPECT_EQ(shownNumber, u8("200500042"));
  EXPECT_EQ(stored(u8("select 收据号码 from 收费汇总表")), u8("200500042"));
}

TEST_F(ReceiptTest, YearsCountSeparately) {
  // Each year keeps its own 收据号码 row, so 2005's second draw follows its first whatever happens to
  // 2006.
  EXPECT_EQ(DrawReceiptNumber(db(), u8("2005")), u8("200500001"));
  EXPECT_EQ(DrawReceiptNumber(db(), u8("2006")), u8("200600001"));
  EXPECT_EQ(DrawReceiptNumber(db(), u8("2005")), u8("200500002"));
  EXPECT_EQ(count(u8("select count(*) from 收据号码")), 2);
  // A counter that is not a number makes the draw throw EConvertError, and no transaction is left
  // open.
  exec(u8("update 收据号码 set 收据号码='坏' where 年度='2006'"));
  EXPECT_THROW(DrawReceiptNumber(db(), u8("2006")), EConvertError);
  EXPECT_FALSE(db()->InTransaction());
}

class PrePrintedTest : public ReceiptTest {
 protected:
  // With `ui` the shipped form is shown and its preview closed; without, the form is missing.
  PrePrintedOutcome taoda(const QStringList& marks, ScriptedUi* ui = nullptr) {
    if (ui) AnswerPreview(*ui);
    // Without ui the path names a file the test never creates, so only refusals checked before
    // loading the template can pass.
    return PrintPrePrintedReceipt(rows.get(), marks, db(), Dm1->db_local, sources->report,
                                  ui ? ShippedTemplate("收款收据.frf") : work_->path() + u8("/无.frf"), u8("收银员甲"),
                                  &sources->q_biao1, &sources->q_biao2);
  }
  // Joins c0..c13 of 表1 or c0..c20 of 表2, each preceded by '|' with null shown as empty, so one
  // comparison covers the table's first row.
  QString row(const char* table) {
    QString all;
    for (int i = 0; i <= (QString::fromUtf8(table) == u8("表1") ? 13 : 20); ++i)
      all += u8("|") + localValue(u8("select ifnull(c") + QString::number(i) + u8(", '') from ") + u8(table));
    return all;
  }
};

TEST_F(PrePrintedTest, OnePaymentLaysOutEveryCell) {
  addHouse(u8("H1"), u8("张三"), 75.5);  // 房屋面积 85.5
  addPayment("水费", "2004年11月;2004年10月;2004年9月;", "1203.5", "1203.50");
  exec(u8("update 收费汇总表 set 本期表数=130.5, 上期表数=100, 备注='补'"));
  ScriptedUi ui;
  const PrePrintedOutcome out = taoda(openAll(), &ui);
  EXPECT_TRUE(out.filled);
  // c2 carries the item, its period, the meter readings and the remark, and c3 the amount.
  // DigitCells of 1203.5 over cells 4..12 leaves c4 and c5 empty, puts ￥ in c6 and 120350 in
  // c7..c12.
  EXPECT_EQ(row("表1"), u8("|H1|张三|水费(2004年9月-2004年11月) (130.5-100)(补)|1203.5|||￥|1|2|0|3|5|0|补"));
  // The capitals 壹贰零叁伍零 sit one per cell in c5..c10 behind 币, and the same figures sit in c14..c19
  // behind ￥, followed by the cashier in c20.
  EXPECT_EQ(row("表2"), u8("|H1|H1 张三  面积：85.5平方米|||币|壹|贰|零|叁|伍|零|||￥|1|2|0|3|5|0|收银员甲"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1")), 1);
  EXPECT_EQ(ui.messageTexts(), QStringList());
}

TEST_F(PrePrintedTest, HalfYuanKeepsItsZeroDigits) {
  addHouse(u8("H1"), u8("张三"));
  addPayment("卫生费", "", "0.5", "0.5");
  ScriptedUi ui;
  taoda(openAll());
  // Empty months print as empty brackets, and 0.5 fills only the last three cells as 050, with ￥
  // in c9 in front of them.
  EXPECT_EQ(localValue(u8("select c2 || '/' || c9 || c10 || c11 || c12 from 表1")), u8("卫生费()/￥050"));
  EXPECT_EQ(localValue(u8("select c6 || c7 || c8 || c9 || c10 from 表2")), u8("币零伍零"));
}

TEST_F(PrePrintedTest, RefusesSevenRowsAndTwoHouses) {
  addHouse(u8("H1"), u8("张三"));
  addPayment("水费", "2005年1月;", "10", "10");
  ScriptedUi ui;
  // This successful print leaves one row in each table, so the refusals below can be seen leaving
  // or clearing them.
  taoda(openAll(), &ui);  // leaves one row in each table
  for (int i = 0; i < 7; ++i) addPayment("电费", "2005年2月;", "10", "10");
  // Seven marks exceed the form's six lines, so the print is refused and the earlier rows stay.
  const PrePrintedOutcome seven = taoda(openAll().mid(0, 7));
  EXPECT_EQ(seven.refusal, u8("抱歉，一张收据上面只能打印6条记录，请重新选择！"));
  EXPECT_EQ(localValue(u8("select count(*) from 表1")), u8("1"));
  EXPECT_EQ(localValue(u8("select count(*) from 表2")), u8("1"));

  addPayment("电费", "2005年2月;", "10", "10", "H2", "李四");
  const QStringList all = openAll();
  // Marking payments of H1 and H2 together is refused, and this refusal leaves both tables empty.
  const PrePrintedOutcome two = taoda({all[0], all.last()});
  EXPECT_EQ(two.refusal, u8("一次只能打印同一个业主的收据，请重新选择！"));
  EXPECT_EQ(localValue(u8("select count(*) from 表1")), u8("0"));
  EXPECT_EQ(localValue(u8("select count(*) from 表2")), u8("0"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1")), 1);
  // Only the two refusals show a message; the successful print shows none.
  EXPECT_EQ(ui.messageTexts().size(), 2);
}

// Payments of one house written without an estate (older releases) are that house's: they go
// on one receipt with its others.
TEST_F(PrePrintedTest, APaymentWithoutAnEstateIsItsHousesOwn) {
  addHouse(u8("H1"), u8("张三"));
  addPayment("水费", "2005年1月;", "10", "10");
  addPayment("电费", "2005年1月;", "20", "20");
  // A payment with a null 小区代码 still counts as the same house's, so it is not refused as another
  // owner.
  exec(u8("update 收费汇总表 set 小区代码=null where 收费项目='电费'"));
  ScriptedUi ui;
  const PrePrintedOutcome out = taoda(openAll(), &ui);
  EXPECT_EQ(out.refusal, QString());
  EXPECT_TRUE(out.filled);
  EXPECT_EQ(out.lines, 2);
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1")), 2);
}

// A million fills the nine cells exactly (no room for "￥" or "币"); more digits than cells put
// the leading ones together in the first cell, so the receipt never loses a digit.
TEST_F(PrePrintedTest, LargeAmountsKeepEveryDigit) {
  addHouse(u8("H1"), u8("张三"));
  struct Case { const char* amount; const char* line; const char* totals; };
  // A million is 100000000 in 分, nine digits filling the nine cells. 12345678.9 gives ten digits,
  // so the first cell takes ￥12 and the rest follow one per cell.
  const Case cases[] = {
      {"1000000", "1000000/100000000", "壹零零零零零零零零/100000000"},
      {"12345678.9", "12345678.9/￥1234567890", "壹贰叁肆伍陆柒捌玖零/￥1234567890"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    exec(u8("delete from 收费汇总表"));
    addPayment("房费", "2005年1月;", c.amount, c.amount);
    ScriptedUi ui;
    taoda(openAll());
    EXPECT_EQ(localValue(u8("select c3 || '/' || c4 || c5 || c6 || c7 || c8 || c9 || c10 || c11 || c12 from 表1")),
              u8(c.line));
    // Taking the text after 平方米 drops the house text, leaving the capital cells, then '/', then
    // the figure cells.
    EXPECT_EQ(localValue(u8("select c1 || c2 || c3 || c4 || c5 || c6 || c7 || c8 || c9 || c10 || '/' || c11 || c12 || "
                            "c13 || c14 || c15 || c16 || c17 || c18 || c19 from 表2"))
                  .section(u8("平方米"), 1),
              u8(c.totals));
  }
}

// The shipped receipt template built by the report engine over the tables a receipt fills.
TEST_F(ReceiptTest, ShippedTemplateShowsTheReceipt) {
  addPayment("水费", "2005年5月;2005年4月;2005年3月;", "100", "100.00");
  addPayment("电费", "2005年5月;", "50", "50.50");
  ScriptedUi ui;
  TADOQuery q_biao1, q_biao2;
  q_biao1.SetConnection(Dm1->db_local);
  q_biao2.SetConnection(Dm1->db_local);
  // No report: the tables are filled and kept for the build below.
  PrintReceipt(rows.get(), openAll(), db(), Dm1->db_local, ReceiptQueries{}, nullptr, QString(), u8("2005"));
  q_biao1.SQL.Add(u8("select * from 表1 order by xh"));
  q_biao2.SQL.Add(u8("select * from 表2 order by xh"));
  q_biao1.Open();
  q_biao2.Open();

  QObject window;
  // The receipt prints the drawn number from the window's counter query.
  auto* q_shoujuhao = new TADOQuery(&window);
  // Template fields name their sources as [name."field"], so these objects carry exactly those
  // names. Parenting them to window ties their lifetime to it.
  q_shoujuhao->setObjectName(u8("q_shoujuhao"));
  q_shoujuhao->SetConnection(db());
  q_shoujuhao->SQL.Add(u8("select * from 收据号码 where 年度='2005'"));
  q_shoujuhao->Open();
  auto* frDBDataSet1 = new TfrDBDataSet(&window);
  frDBDataSet1->setObjectName(u8("frDBDataSet1"));
  frDBDataSet1->SetDataSet(&q_biao1);
  auto* frDS_biao2 = new TfrDBDataSet(&window);
  frDS_biao2->setObjectName(u8("frDS_biao2"));
  frDS_biao2->SetDataSet(&q_biao2);
  auto* frReport1 = new TfrReport(&window);
  frReport1->ShowProgress = false;
  const QString path = ShippedTemplate("缴费收据.frf");
  ASSERT_TRUE(frReport1->OpenTemplateFile(path));
  ASSERT_TRUE(frReport1->BuildReport());
  ASSERT_GE(frReport1->EMFPages().Count(), 1);
  // The texts of page one are joined so each expected piece needs a single contains check; the
  // total shows as 150.50.
  const QString texts = frReport1->EMFPages().PageTexts(0).join(u8("|"));
  for (const char* shown : {"缴 费 收 据", "张三", "H1", "水费", "电费", "2005年3月-2005年5月", "2005年5月",
                            "壹佰伍拾元零伍角整", "200500001", "150.50"})
    EXPECT_TRUE(texts.contains(u8(shown))) << shown << " in " << texts.toStdString();
}

TEST_F(ReceiptTest, WindowPrintsMarkedPaymentsAndClearsMarks) {
  addPayment("水费", "2005年5月;", "100", "100");
  addPayment("电费", "2005年5月;", "50", "50.5");
  addPayment("水费", "2005年5月;", "9", "9", "H9", "别人");
  InstallTemplate("缴费收据.frf");
  ScriptedUi ui;
  TForm_jiaofeidan_shouju form;
  form.frReport1->ShowProgress = false;
  form.OpenForHouse(u8("0001"), u8("H1"));
  ASSERT_EQ(form.q_sfhzb->RecordCount(), 2);
  // With no marked rows the click draws no number.
  form.bitbtn_shoujuClick();  // nothing marked: nothing happens
  EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
  // Only H1's two rows are listed, because the window was opened for H1, so H9's payment is never
  // marked.
  for (form.q_sfhzb->First(); !form.q_sfhzb->Eof(); form.q_sfhzb->Next())
    form.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  AnswerPreview(ui);
  form.bitbtn_shouju->click();
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1 and 房屋代码='H1'")), 2);
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印 = 1")), 2);
  // After printing, the marks are cleared and the window's print queries are closed.
  EXPECT_EQ(form.DBGridEh1->MarkedRows()->BookmarkCount(), 0);
  EXPECT_EQ(localValue(u8("select 大写金额 from 表2")), u8("壹佰伍拾元零伍角整"));
  EXPECT_FALSE(form.q_biao1->Active());
  EXPECT_FALSE(form.q_shoujuhao->Active());
}

TEST_F(ReceiptTest, WindowDeleteReleasesBillRowsAndRestoresTheBalance) {
  addHouse(u8("H1"), u8("张三"), 80, "7.5");
  addPayment("水费", "2005年3月;2005年2月;", "100", "100");
  // Months 1–3 are paid, but the payment covers only 2005年3月 and 2005年2月. Deleting it returns just
  // those two to 未缴费.
  for (const char* month : {"1", "2", "3"})
    exec(u8("insert into 收费明细表 (小区代码, 收费名称, 年度, 月份, 房屋代码, 缴费状态, 缴费人) values ('0001', '水费', '2005', '") + u8(month) +
         u8("', 'H1', '现金', '甲')"));
  ScriptedUi ui;
  // The confirmation is answered yes before the delete is clicked.
  ui.answerMessage(mrYes);
  TForm_jiaofeidan_shouju form;
  form.OpenForHouse(u8("0001"), u8("H1"));
  form.bitbtn_delete->click();
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
  EXPECT_EQ(stored(u8("select group_concat(月份 || 缴费状态, ',') from (select * from 收费明细表 order by 月份)")),
            u8("1现金,2未缴费,3未缴费"));
  // The payment carried the balance from 1.5 to 2: the house gets its 0.5 back.
  EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料 where 房屋代码='H1'")), money("7"));
}

TEST_F(ReceiptTest, WindowDeleteOfABillPaymentReleasesNothing) {
  // A 按单缴费 payment names no months, so deleting it leaves the paid bill row as it was.
  addPayment("按单缴费", "按单缴费", "100", "100");
  exec(u8("insert into 收费明细表 (小区代码, 收费名称, 年度, 月份, 房屋代码, 缴费状态) values ('0001', '按单缴费', '2005', '3', 'H1', '现金')"));
  ScriptedUi ui;
  ui.answerMessage(mrYes);
  TForm_jiaofeidan_shouju form;
  form.OpenForHouse(u8("0001"), u8("H1"));
  form.bitbtn_delete->click();
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
  EXPECT_EQ(stored(u8("select 缴费状态 from 收费明细表")), u8("现金"));
}

TEST_F(ReceiptTest, HookOpensTheWindowOnTheHouse) {
  addPayment("水费", "2005年5月;", "100", "100");
  addPayment("水费", "2005年5月;", "9", "9", "H9", "别人");
  // Registering the print commands is what makes the receiptForHouse hook known to RunWindowHook.
  RegisterPrintCommands();
  ScriptedUi ui;
  int rows = -1;
  QString shown;
  ui.onWindow<TForm_jiaofeidan_shouju>([&](TForm_jiaofeidan_shouju* form) {
    rows = form->q_sfhzb->RecordCount();
    shown = form->Label5->text();
    form->bitbtn_return->click();
  });
  // Opened through the hook on estate 0001 and house H1, the window lists only H1's payment and
  // shows H1 in Label5.
  EXPECT_TRUE(RunWindowHook(u8("receiptForHouse"), nullptr, u8("0001"), u8("H1"), QString()));
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(shown, u8("H1"));
}

TEST(ReceiptSearchTest, ConditionAndDateChecks) {
  struct Case { ReceiptSearch search; QString condition; const char* error; };
  // Each search gives house, item, printed choice, from date, to date and estate. Quotes in house
  // and estate reach the condition builders as they were typed.
  const Case cases[] = {
      {{u8("H1"), QString(), QString(), {}, {}, u8("0001")}, ListedHouseRows(u8("0001"), u8("H1")), ""},
      {{u8("H'1"), u8("水费"), u8("是"), {}, {}, u8("0'2")},
       ListedHouseRows(u8("0'2"), u8("H'1")) + u8("and") + ChargeItemIs(u8("收费项目"), u8("水费")) + u8("and(打印 = 1)"), ""},
      {{QString(), QString(), u8("否"), QDate(2005, 3, 1), QDate(2005, 3, 31)},
       u8("(打印 = 0)and") + StoredDateWithin(u8("缴费时间"), u8("'2005-03-01 00:00:00'"), u8("'2005-03-31 23:59:59'")), ""},
      {{u8("H1"), QString(), QString(), QDate(2005, 3, 1), {}, u8("0001")}, ListedHouseRows(u8("0001"), u8("H1")),
       "缴费时间输入错误!"},
      {{u8("H1"), QString(), QString(), QDate(2005, 4, 1), QDate(2005, 3, 1)}, QString(),
       "缴费时间从不能大于缴费时间到,请重新输入!"},
  };
  for (const Case& c : cases) {
    // An empty expected condition skips that check, and only the date error is compared.
    if (!c.condition.isEmpty()) {
      EXPECT_EQ(ReceiptSearchCondition(c.search), c.condition);
    }
    EXPECT_EQ(ReceiptSearchDateError(c.search), u8(c.error));
  }
}

TEST_F(ReceiptTest, WindowSearchFindsPrintedPaymentsInTheRange) {
  addPayment("水费", "2005年5月;", "100", "100");  // paid 2005-05-01
  addPayment("电费", "2005年5月;", "50", "50");    // paid 2005-05-02
  exec(u8("update 收费汇总表 set 打印=1 where 收费项目='电费'"));
  ScriptedUi ui;
  TForm_jiaofeidan_shouju form;
  form.OpenForHouse(u8("0001"), u8("H1"));
  // "是" lists printed payments only, so the unprinted 水费 never shows.
  form.DBComboBoxEh2->setCurrentText(u8("是"));
  // The dates are typed digit by digit into the date editors.
  QTest::keyClicks(form.DateTimePicker1, QStringLiteral("20050502"));
  QTest::keyClicks(form.DateTimePicker2, QStringLiteral("20050502"));
  form.bitbtn_seek->click();
  ASSERT_EQ(form.q_sfhzb->RecordCount(), 1);
  EXPECT_EQ(form.q_sfhzb->FieldByName(u8("收费项目"))->AsString(), u8("电费"));
  // Only the unprinted 水费 was paid on 2005-05-01, so the printed-only search finds nothing.
  form.DateTimePicker1->SetValue(Variant::dateTime(EncodeDate(2005, 5, 1)));
  form.DateTimePicker2->SetValue(Variant::dateTime(EncodeDate(2005, 5, 1)));
  form.bitbtn_seek->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有找到合适的记录！"));
  // Letters never reach a date editor; a date left half typed is refused.
  form.DateTimePicker2->SetValue(Variant::null());
  for (QChar ch : u8("五月")) {  // as the input method delivers them
    // Characters arrive as key events without a key code, as an input method sends them.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(form.DateTimePicker2, &press);
  }
  // Four digits leave the date half typed, which the search refuses.
  QTest::keyClicks(form.DateTimePicker2, QStringLiteral("2005"));
  form.bitbtn_seek->click();
  EXPECT_EQ(ui.lastMessage().text, u8("缴费时间输入错误!"));
}

}  // namespace
