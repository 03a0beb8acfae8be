// The multi-month payment window: the marked months of one house and item are summed
// exactly and paid together as one payment row.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "billing/houseitem.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "grid/DBGridEh.h"
#include "platform/datetime.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/first_rows.h"
#include "tests/support/scripted_ui.h"

namespace {

// H1 (carried balance 2.00) and H2 with 电费 (33.3333 a month) and 水费 (0.0001 a month) for
// 2008/1 to 2008/12; the window lists the unpaid rows by house, item and month.
class MultiMonthTest : public WithWindow<BillingTest, TForm_jiaofeiguanli_duoyue> {
 protected:
  // The base fixture is set up first so the houses, items and bills go into its database. The form
  // is created and prepared only after every bill exists, so its list holds all 48 rows: two
  // houses, two items and twelve months.
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"), 80, "2");
    addHouse(u8("H2"), u8("李四"));
    addFixedItems({{"电费", "33.3333"}, {"水费", "0.0001"}}, {"H1", "H2"});
    billMonths({billHouse("H1", "业主"), billHouse("H2", "业主")}, 2008, 1, 2008, 12);
    form_ = std::make_unique<TForm_jiaofeiguanli_duoyue>();
    form_->Prepare();
  }
  // Marks the rows of a house and item whose months are given; the cursor ends on `cursorAt`
  // ("H1 电费 3") when given, else on the last marked row.
  void mark(const char* house, const char* item, QList<int> months, const char* cursorAt = nullptr) {
    TADOQuery* q = form_->q_jiaofeidan;
    QByteArray cursor;
    // Rows are visited in list order, so `months` is used only as a set. The order it is written
    // in does not change which rows are marked or the order they are marked in.
    for (q->First(); !q->Eof(); q->Next()) {
      const QString h = q->FieldByName(u8("房屋代码"))->AsString(), i = q->FieldByName(u8("收费名称"))->AsString();
      const int m = q->FieldByName(u8("月份"))->AsString().toInt();
      if (h == u8(house) && i == u8(item) && months.contains(m)) {
        // This marks the grid's current row while the query cursor sits on the matching record, so
        // marking depends on the grid following the query's cursor.
        form_->DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
        // The bookmark is overwritten at each match, so without `cursorAt` the last matching row
        // in list order wins.
        if (!cursorAt) cursor = q->GetBookmark();  // the operator's last click
      }
      // This compares "house item month" built from the row (for example "H2 电费 5") with
      // `cursorAt`. The named row need not be marked, as in the "cursor on another house" case.
      if (cursorAt && h + u8(" ") + i + u8(" ") + QString::number(m) == u8(cursorAt)) cursor = q->GetBookmark();
    }
    // The loop leaves the query at Eof, so the saved row is restored. When nothing matched and no
    // `cursorAt` was given, the bookmark is empty and the cursor stays at Eof.
    if (!cursor.isEmpty()) q->GotoBookmark(cursor);
  }
  // Returns the grid's marked bookmarks as Latin-1 byte arrays, in the bookmark list's order, in
  // the form CollectMarkedBills takes.
  QList<QByteArray> marks() {
    QList<QByteArray> rows;
    TBookmarkListEh* list = form_->DBGridEh1->MarkedRows();
    for (int i = 0; i < list->BookmarkCount(); ++i) rows << list->BookmarkAt(i).toLatin1();
    return rows;
  }
};

// Sums are exact to four places: 3 × 33.3333 = 99.9999 and 12 × 33.3333 = 399.9996. The months
// text always lists months in ascending order, whatever the order of `months`.
TEST_F(MultiMonthTest, MarkedMonthsSumExactlyInListOrder) {
  struct Case {
    const char* name;
    QList<int> months;  // marked in this order
    const char* sum;
    const char* list;
  };
  const Case cases[] = {
      {"three months", {3, 1, 2}, "99.9999", "2008年1月;2008年2月;2008年3月;"},
      {"a whole year marked backwards", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, "399.9996",
       "2008年1月;2008年2月;2008年3月;2008年4月;2008年5月;2008年6月;2008年7月;2008年8月;2008年9月;2008年10月;2008年11月;2008年12月;"},
      {"one month", {10}, "33.3333", "2008年10月;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, the marks of the previous case would stay, and the year case would also
    // count the three months before it.
    form_->DBGridEh1->MarkedRows()->ClearList();
    mark("H1", "电费", c.months);
    const MarkedBills m = CollectMarkedBills(form_->q_jiaofeidan, marks());
    // Every marked row has the same house and item, so the selection is not mixed.
    EXPECT_FALSE(m.mixed);
    EXPECT_EQ(m.sum, money(c.sum));
    EXPECT_EQ(m.months, u8(c.list));
  }
  // Twelve of the smallest amount add up without loss.
  form_->DBGridEh1->MarkedRows()->ClearList();
  mark("H1", "水费", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_EQ(CollectMarkedBills(form_->q_jiaofeidan, marks()).sum, money("0.0012"));
}

// Each case must end with its message, open no modal window, and write no 收费汇总表 row.
TEST_F(MultiMonthTest, RefusalsBeforeTheDialog) {
  struct Case {
    const char* name;
    std::function<void()> marks;
    const char* message;
  };
  const Case cases[] = {
      {"two houses", [this] { mark("H1", "电费", {1}); mark("H2", "电费", {1}); }, "一次只能缴纳一个业主的同一种费用，请重新选择！"},
      {"cursor on another house", [this] { mark("H1", "电费", {1, 2}, "H2 电费 5"); }, "一次只能缴纳一个业主的同一种费用，请重新选择！"},
      {"nothing marked", [] {}, "没有可缴金额！"},
      {"a paid row of another house", [this] {
         // H2's rows are paid before the search, so the second `mark` marks a paid row of another
         // house. The selection is still refused as two houses.
         exec(u8("update 收费明细表 set 缴费状态='现金' where 房屋代码='H2'"));
         form_->SpeedButton1Click();  // the panel search lists paid rows too
         mark("H1", "电费", {1});
         mark("H2", "电费", {1});
       },
       "一次只能缴纳一个业主的同一种费用，请重新选择！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every status is reset and the list prepared again before the case makes its marks, so no
    // case sees an earlier case's payments.
    exec(u8("update 收费明细表 set 缴费状态='未缴费'"));
    form_->Prepare();
    // A new ScriptedUi is created for each case before marking, so `lastMessage` and
    // `modalWindows` are read from that case's run.
    ScriptedUi ui;
    c.marks();
    form_->PreparePayment();
    EXPECT_EQ(ui.lastMessage().text, u8(c.message));
    EXPECT_TRUE(ui.modalWindows().isEmpty());
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
  }
}

// The payment row takes the house's kept change into 上次零头 as the bill window's does: the
// amount, 0 when the house keeps none.
TEST_F(MultiMonthTest, TheKeptChangeIsTakenAsAnAmountZeroWhenTheHouseKeepsNone) {
  // `typeof(上次零头) || ' ' || 上次零头` reads "integer 0" for a house whose 零头 is null and "integer 2"
  // for ccur(2). The kept change must therefore be stored as an integer amount, never as null or
  // text.
  const struct {
    const char* kept;
    const char* previous;
  } cases[] = {{"null", "integer 0"}, {"ccur(2)", "integer 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    // Earlier payment rows are removed and statuses reset, so this case's single payment is the
    // only row counted.
    exec(u8("delete from 收费汇总表"));
    exec(u8("update 收费明细表 set 缴费状态='未缴费'"));
    // `c.kept` is an SQL expression spliced into the update, so the first case sets 零头 to NULL.
    exec(u8("update 房屋资料 set 零头=") + u8(c.kept) + u8(" where 房屋代码='H1'"));
    form_->Prepare();
    mark("H1", "电费", {1});
    ScriptedUi ui;
    // The callback runs when PreparePayment opens the payment dialog. It fills the dialog's row in
    // Dm1->q_sfhzb, answers the confirmation with Yes in advance, and then posts.
    ui.onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* dialog) {
      TADOQuery* row = Dm1->q_sfhzb;
      row->FieldByName(u8("缴费方式"))->SetAsString(u8("现金"));
      row->FieldByName(u8("现金"))->SetAsMoney(money("33.3333"));
      ui.answerMessage(mrYes);
      dialog->PostPayment();
    });
    form_->PreparePayment();
    // If the row is missing, every message shown is printed so the refusal can be read.
    ASSERT_EQ(count(u8("select count(*) from 收费汇总表")), 1) << ui.messageTexts().join(u8("\n")).toStdString();
    EXPECT_EQ(stored(u8("select typeof(上次零头) || ' ' || 上次零头 from 收费汇总表")), u8(c.previous));
  }
}

TEST_F(MultiMonthTest, PaysTheMarkedMonthsAsOnePaymentAndReversesIt) {
  mark("H1", "电费", {1, 2, 3});
  ScriptedUi ui;
  ui.onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* dialog) {
    TADOQuery* row = Dm1->q_sfhzb;
    EXPECT_EQ(row->FieldByName(u8("收费金额"))->AsMoney(), money("99.9999"));
    // 上次零头 is H1's carried balance of 2 set in SetUp.
    EXPECT_EQ(row->FieldByName(u8("上次零头"))->AsMoney(), money("2"));
    row->FieldByName(u8("缴费方式"))->SetAsString(u8("现金"));
    row->FieldByName(u8("现金"))->SetAsMoney(money("99.5"));
    ui.answerMessage(mrYes);
    dialog->PostPayment();
  });
  form_->PreparePayment();
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 1);
  EXPECT_EQ(stored(u8("select 收费年月 from 收费汇总表")), u8("2008年1月;2008年2月;2008年3月;"));
  // 2.00 + 99.50 − 99.9999
  EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料 where 房屋代码='H1'")), money("1.5001"));
  // Each of the three marked month rows turns 现金.
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='现金'")), 3);
  // The cursor ends on month 3, the last marked row, and shows it as paid, so the list is
  // refreshed after posting.
  EXPECT_EQ(form_->q_jiaofeidan->FieldByName(u8("缴费状态"))->AsString(), u8("现金"));

  // The reversal opens the payment journal and marks the row its cursor is on, with this payment
  // as the table's only row. It deletes it with Yes answered. All three detail rows return to 未缴费
  // and 零头 returns to 2.
  TForm_shoufeimingxibiao journal;
  journal.Prepare();
  journal.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  ScriptedUi again;
  again.answerMessage(mrYes);
  journal.bitbtn_deleteClick();
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态<>'未缴费'")), 0);
  EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料 where 房屋代码='H1'")), money("2"));
}

// A payment made the moment the window opens, while the rest of its list is still to be read
// (the window reads its first rows only): the payment lands, and the list then holds every row
// of the opening once, the paid ones as paid.
TEST_F(MultiMonthTest, APaymentWhileTheListStillReadsItsRest) {
  // While this scope lives, the list reads only its first five rows at opening, which is why
  // AllRead is false below.
  const FirstRowsScope firstRows(5);
  form_->Prepare();
  TADOQuery* q = form_->q_jiaofeidan;
  // The first three rows of the list: H1's 水费 of 2008/1 to 2008/3.
  for (int i = 0; i < 3; ++i, q->Next()) form_->DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  // The loop leaves the cursor on row 4, so Prior puts it back on row 3, the last marked row.
  q->Prior();
  ASSERT_FALSE(q->AllRead());
  ScriptedUi ui;
  ui.onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* dialog) {
    TADOQuery* row = Dm1->q_sfhzb;
    // The amount is 3 × 0.0001 = 0.0003.
    EXPECT_EQ(row->FieldByName(u8("收费金额"))->AsMoney(), money("0.0003"));
    row->FieldByName(u8("缴费方式"))->SetAsString(u8("现金"));
    row->FieldByName(u8("现金"))->SetAsMoney(money("0.0003"));
    ui.answerMessage(mrYes);
    dialog->PostPayment();
  });
  form_->PreparePayment();
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  EXPECT_EQ(stored(u8("select 收费年月 from 收费汇总表")), u8("2008年1月;2008年2月;2008年3月;"));
  // Only the three marked detail rows, in rowid order, may be paid.
  EXPECT_EQ(stored(u8("select group_concat(r, ';') from (select 房屋代码 || 收费名称 || 月份 as r from 收费明细表 "
                      "where 缴费状态='现金' order by rowid)")),
            u8("H1水费1;H1水费2;H1水费3"));
  // Walking to Eof reads the rest of the list. Both lists are sorted, so only the rows are
  // compared, not their order.
  QStringList listed, wanted;
  for (q->First(); !q->Eof(); q->Next())
    listed << q->FieldByName(u8("房屋代码"))->AsString() + q->FieldByName(u8("收费名称"))->AsString() +
                  q->FieldByName(u8("月份"))->AsString() + u8(":") + q->FieldByName(u8("缴费状态"))->AsString();
  // 2 houses × 2 items × 12 months gives 48 entries. Only H1 水费 for months 1 to 3 is paid.
  for (const char* house : {"H1", "H2"})
    for (const char* item : {"水费", "电费"})
      for (int m = 1; m <= 12; ++m)
        wanted << u8(house) + u8(item) + QString::number(m) + u8(":") +
                      (QByteArray(house) == "H1" && QByteArray(item) == "水费" && m <= 3 ? u8("现金") : u8("未缴费"));
  listed.sort();
  wanted.sort();
  EXPECT_EQ(listed, wanted);
}

TEST_F(MultiMonthTest, AFailedPostingWritesNothing) {
  // The trigger aborts any update of a month-2 detail row with 'locked', so posting fails partway.
  // The payment row, the month-1 row and H1's 零头 must all stay unchanged.
  exec(u8("create trigger stop before update on 收费明细表 when new.月份='2' begin select raise(abort, 'locked'); end"));
  mark("H1", "电费", {1, 2});
  ScriptedUi ui;
  ui.onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* dialog) {
    Dm1->q_sfhzb->FieldByName(u8("缴费方式"))->SetAsString(u8("现金"));
    Dm1->q_sfhzb->FieldByName(u8("现金"))->SetAsMoney(money("66.6666"));
    ui.answerMessage(mrYes);
    dialog->PostPayment();
  });
  form_->PreparePayment();
  EXPECT_TRUE(ui.lastMessage().text.contains(u8("locked")));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态<>'未缴费'")), 0);
  EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料 where 房屋代码='H1'")), money("2"));
}

// BillRowQueryError returns an empty text for a valid period. Four empty boxes mean no period at
// all. A year and month that are only half given, a non-number, a month of 13, or a "from" later
// than the "to" are each refused.
TEST(BillRowQueryTest, PeriodChecks) {
  struct Case {
    const char *fromYear, *fromMonth, *toYear, *toMonth, *error;
  };
  const Case cases[] = {
      {"", "", "", "", ""},
      {"2008", "3", "2008", "3", ""},
      {"2008", "12", "2009", "1", ""},
      {"2009", "1", "2008", "12", "缴费时间从大于缴费时间到,请重新输入!"},
      {"2008", "4", "2008", "3", "缴费时间从大于缴费时间到,请重新输入!"},
      {"2008", "", "2008", "3", "缴费时间输入错误,请重新输入!"},
      {"", "", "2008", "", "缴费时间输入错误,请重新输入!"},
      {"2008", "x", "2008", "3", "缴费时间输入错误,请重新输入!"},
      {"2008", "13", "2008", "3", "缴费时间输入错误,请重新输入!"},
      // Read as every whole-number box reads a typed text: an input method's digits, blanks.
      {"２００８", "３", "２００８", "４", ""},
      {" 2008 ", " 3 ", "2008", "3", ""},
      {"２００９", "１", "2008", "12", "缴费时间从大于缴费时间到,请重新输入!"},
      {"2008", "3.5", "2008", "4", "缴费时间输入错误,请重新输入!"},
      {"2008", "3号", "2008", "4", "缴费时间输入错误,请重新输入!"},
      // A year no calendar holds is no period.
      {"0", "1", "2008", "1", "缴费时间输入错误,请重新输入!"},
      {"2008", "1", "10000", "1", "缴费时间输入错误,请重新输入!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fromYear) + "/" + c.fromMonth + "-" + c.toYear + "/" + c.toMonth);
    BillRowQuery q;
    q.fromYear = u8(c.fromYear);
    q.fromMonth = u8(c.fromMonth);
    q.toYear = u8(c.toYear);
    q.toMonth = u8(c.toMonth);
    EXPECT_EQ(BillRowQueryError(q), u8(c.error));
  }
}

TEST_F(MultiMonthTest, SearchDialogFindsTheMonthsAndStatus) {
  // H2's 电费 rows for months 3 and 4 become the only paid rows searched below.
  exec(u8("update 收费明细表 set 缴费状态='现金' where 房屋代码='H2' and 收费名称='电费' and 月份 in ('3', '4')"));
  struct Case {
    const char* name;
    BillRowQuery query;
    int rows;
  };
  // The fields are set in order: house 1st, item 4th, status 5th, and years and months 7th to
  // 10th. March gives 2 houses × 2 items = 4 rows. 已缴费 finds H2's two paid rows. Lower-case "h1"
  // still finds H1's three months. The quote finds nothing and does not break the search.
  const Case cases[] = {
      {"March only", {"", "", "", "", "", "", "2008", "3", "2008", "3"}, 4},
      {"paid rows", {"", "", "", "", "已缴费", "", "", "", "", ""}, 2},
      {"house and item, a quarter", {"h1", "", "", "电费", "", "", "2008", "1", "2008", "3"}, 3},
      {"a quote is only text", {"H1'", "", "", "", "", "", "", "", "", ""}, 0},
      {"March in an input method's digits", {"", "", "", "", "", "", "２００８", "３", "２００８", "３"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm_jiaofeiguanli_duoyue_query dialog(form_->q_jiaofeidan);
    dialog.Edit1->setText(c.query.house);
    dialog.ComboBox2->setCurrentText(c.query.item);
    dialog.ComboBox3->setCurrentText(c.query.status);
    dialog.DBComboBoxEh1->setCurrentText(c.query.fromYear);
    dialog.DBComboBoxEh2->setCurrentText(c.query.fromMonth);
    dialog.DBComboBoxEh3->setCurrentText(c.query.toYear);
    dialog.DBComboBoxEh4->setCurrentText(c.query.toMonth);
    ScriptedUi ui;
    // Only the case that finds nothing gets its message answered with No.
    if (c.rows == 0) ui.answerMessage(mrNo);
    dialog.bitbtn_seekClick();
    // The dialog searches into the window's own query, so the result is read there.
    EXPECT_EQ(form_->q_jiaofeidan->RecordCount(), c.rows);
  }
  TForm_jiaofeiguanli_duoyue_query dialog(form_->q_jiaofeidan);
  // After Prepare, ComboBox2 holds the two charge items and ComboBox1 starts empty. Seeking with
  // no condition at all is refused.
  dialog.Prepare();
  EXPECT_EQ(dialog.ComboBox2->count(), 2);  // the charge items
  EXPECT_EQ(dialog.ComboBox1->currentText(), QString());
  ScriptedUi ui;
  dialog.bitbtn_seekClick();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入查询条件,请重新输入!"));
}

}  // namespace
