// The amounts another tool left in the charging tables, in every form such a tool writes,
// through each command that recomputes, pays, prints, reverses or tidies them: an amount that
// reads as none refuses the command before anything is written, naming the row and the text;
// an amount the one reader reads is used as the statistics read it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDateEdit>

#include "billing/deposits.h"
#include "billing/houseitem.h"
#include "billing/houseitem_list.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan_edit.h"
#include "billing/jiaofeidan_single.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/notice.h"
#include "billing/shoukuan.h"
#include "billing/shoukuan_taoda.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/datasource.h"
#include "platform/datetime.h"
#include "shell/maintenance.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/data_module_test.h"
#include "tests/support/db_values.h"

namespace {

// A value another tool wrote into a MONEY column (an SQL literal), what the refusal names it
// by, and what the program reads from it (nullptr: no amount, the command is refused).
struct StoredForm {
  const char* name;
  const char* sql;
  const char* text;
  const char* read;
};
const StoredForm kForms[] = {
    {"a text with a number before it", "'100元'", "100元", nullptr},
    {"an empty text", "''", "", nullptr},
    {"full-width digits", "'１００'", "１００", nullptr},
    {"a number with thousands separators", "'1,000'", "1,000", nullptr},
    {"a text with a thousands separator", "'1,000.5'", "1,000.5", nullptr},
    {"at the money type's limit", "100000000000", "100000000000", nullptr},
    {"a negative number beyond the limit", "-1e12", "-1000000000000", nullptr},
    {"a number beyond what the money type holds", "1e300", "1E300", nullptr},
    {"five decimals", "1.23456", nullptr, "1.2346"},
    {"null", "null", nullptr, "0"},
};

QString refusal(const char* row, const char* column, const StoredForm& f, const char* deed) {
  return u8(row) + u8("的") + u8(column) + u8("“") + u8(f.text) + u8("”不能读作金额，请先改正后再") + u8(deed) + u8("！");
}

// Runs `sql` as another tool writes it (WriteAsAnotherTool), its taking off and putting back of
// the file's checks in one transaction.
void AsAnotherTool(TADOConnection* db, const QString& sql) {
  db->BeginTrans();
  try {
    WriteAsAnotherTool(db, sql);
  } catch (...) {
    db->RollbackTrans();
    throw;
  }
  db->CommitTrans();
}

// H1 with its 卫生费 of March 2008 (单价*面积: 1.5 × 85.5 = 128.25, unpaid).
class StoredAmountsTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"));
    exec(u8("insert into 房屋收费项目 (小区代码, 小区名称, 房屋代码, 收费名称, 计算公式, 单价, 预付金额, 金额) values "
            "('0001', '默认小区', 'H1', '卫生费', '单价*面积', 1.5, 85.5, 128.25)"));
    bill();
  }
  // The bill row of March, its 单价 `price` (an SQL literal) as another tool wrote it.
  void bill(const char* price = "1.5") {
    exec(u8("delete from 收费明细表"));
    AsAnotherTool(db(), u8("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, "
                                "计算公式, 单价, 面积或数量, 收费金额, 年度, 月份, 开始日期, 结束日期, 缴费状态) values ('0001', "
                                "'默认小区', 'A', 'A栋', '1单元', 'H1', '张三', '卫生费', '单价*面积', ") +
                                u8(price) +
                                u8(", 85.5, 128.25, '2008', '3', '2008-03-01 00:00:00', '2008-03-31 00:00:00', '未缴费')"));
  }
  // A payment of H1's 卫生费 for January and February, taken in cash, unprinted, its 实收金额,
  // 零头 and 上次零头 as given (SQL literals).
  void payment(const char* received, const char* balance = "2", const char* before = "1") {
    exec(u8("delete from 收费汇总表"));
    AsAnotherTool(db(), u8("insert into 收费汇总表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费项目, "
                                "收费年月, 收费金额, 实收金额, 现金, 零头, 上次零头, 缴费方式, 缴费时间, 缴费人, 收款人, 打印) values "
                                "('0001', '默认小区', 'A', 'A栋', '1单元', 'H1', '张三', '卫生费', '2008年1月;2008年2月;', 256.5, ") +
                                u8(received) + u8(", 256.5, ") + u8(balance) + u8(", ") + u8(before) +
                                u8(", '现金', '2008-03-05 10:00:00', '张三', '收银员甲', 0)"));
  }
  static constexpr const char* kBillRow = "小区 默认小区 房屋 H1 卫生费 2008年3月";
};

// 单价 of an unpaid bill as the single-month window's 计算 and the bill editor's 存盘 recompute
// it: refused naming the bill and the text where it reads as none (the old code failed with
// a conversion error, or wrote an amount beyond the money type); the amount from the price as
// read otherwise.
TEST_F(StoredAmountsTest, APriceLeftAsStoredIsRefusedOrReadByEveryRecomputation) {
  struct Command {
    const char* name;
    const char* done;
    std::function<void()> run;
  };
  const Command commands[] = {
      {"业主单月应缴费用管理 计算", "计算完毕！",
       [] {
         TForm_jiaofeidan w;
         w.Prepare();
         w.DateTimePicker1->setDate(QDate(2008, 3, 10));
         w.ReloadBills();
         ASSERT_EQ(w.q_jiaofeidan->RecordCount(), 1);
         w.SpeedButton2Click();
       }},
      {"the bill editor 存盘", "存盘完毕！",
       [this] {
         TADOQuery bills;
         bills.SetConnection(db());
         bills.SQL.Add(u8("select * from 收费明细表 where 房屋代码='H1'"));
         bills.Open();
         TDataSource source;
         source.SetDataSet(&bills);
         TForm_jiaofeidan_duoyue_edit editor(&source);
         editor.RecomputeBillRow();
       }},
  };
  for (const Command& c : commands) {
    for (const StoredForm& f : kForms) {
      SCOPED_TRACE(std::string(c.name) + ": " + f.name);
      bill(f.sql);
      const QString before = DatabaseDump(db());
      ScriptedUi ui;
      EXPECT_NO_THROW(c.run());
      if (!f.read) {
        EXPECT_EQ(ui.messageTexts(), QStringList{refusal(kBillRow, "单价", f, "计算")});
        EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
      } else {
        EXPECT_EQ(ui.messageTexts(), QStringList{u8(c.done)});
        EXPECT_EQ(storedMoney(u8("select 收费金额 from 收费明细表")), money(f.read) * money("85.5"));
      }
    }
  }
}

// 业主快速缴费管理's 当前记录缴费 copies the bill's price into the payment: a price that reads as
// none refuses the payment before anything is written (the old code failed with a conversion
// error, or wrote the payment with a price beyond the money type); one read is copied as read.
TEST_F(StoredAmountsTest, FastPayOfTheCurrentRowReadsItsPriceThroughTheOneReader) {
  for (const StoredForm& f : kForms) {
    SCOPED_TRACE(f.name);
    exec(u8("delete from 收费汇总表"));
    bill(f.sql);
    const QString before = DatabaseDump(db());
    TForm_jiaofeiguanli_fast w;
    w.Prepare();
    ASSERT_EQ(w.q_jiaofeidan->RecordCount(), 1);
    w.DBComboBoxEh1->setCurrentText(u8("现金"));
    ScriptedUi ui;
    ui.answerMessage(mrYes);
    EXPECT_NO_THROW(w.N1Click());
    if (!f.read) {
      EXPECT_EQ(ui.lastMessage().text, refusal(kBillRow, "单价", f, "缴费"));
      EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
    } else {
      EXPECT_EQ(ui.lastMessage().text, u8("缴费完毕！"));
      EXPECT_EQ(stored(u8("select 单价 || '|' || 实收金额 from 收费汇总表")),
                money(f.read).toString() + u8("|128.25"));
    }
  }
}

// The house's 押金 as another tool left it, through 业主快速缴费管理's 当前记录缴费 from the deposit
// (the ledger holds 500): the offset adds to 押金, so one that reads as none refuses the payment
// naming the house and the text before anything is written (the old code failed with a
// conversion error); one read is lowered by the payment as read.
TEST_F(StoredAmountsTest, APaymentFromTheDepositReadsTheHousesDepositThroughTheOneReader) {
  exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values ('0001', '2008-01-02 09:00:00', 'H1', '收取', 500)"));
  for (const StoredForm& f : kForms) {
    SCOPED_TRACE(f.name);
    exec(u8("delete from 收费汇总表"));
    exec(u8("delete from 押金明细表 where 操作类型<>'收取'"));
    bill();
    AsAnotherTool(db(), u8("update 房屋资料 set 押金=") + u8(f.sql) + u8(" where 房屋代码='H1'"));
    const QString before = DatabaseDump(db());
    TForm_jiaofeiguanli_fast w;
    w.Prepare();
    ASSERT_EQ(w.q_jiaofeidan->RecordCount(), 1);
    w.DBComboBoxEh1->setCurrentText(u8("冲抵押金"));
    ScriptedUi ui;
    ui.answerMessage(mrYes);
    EXPECT_NO_THROW(w.N1Click());
    if (!f.read) {
      EXPECT_EQ(ui.lastMessage().text, refusal("小区 默认小区 房屋 H1", "押金", f, "进行押金操作"));
      EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
    } else {
      EXPECT_EQ(ui.lastMessage().text, u8("缴费完毕！"));
      EXPECT_EQ(storedMoney(u8("select 押金 from 房屋资料 where 房屋代码='H1'")), money(f.read) - money("128.25"));
    }
  }
}

// A payment whose 实收金额 another tool left: both receipts refuse it naming the payment and
// the text before a number is drawn or a payment flagged printed (the old code failed with a
// conversion error); one read is added up as read.
TEST_F(StoredAmountsTest, BothReceiptsReadThePaymentsAmountThroughTheOneReader) {
  for (const bool prePrinted : {false, true}) {
    for (const StoredForm& f : kForms) {
      SCOPED_TRACE(std::string(prePrinted ? "套打收据: " : "收据: ") + f.name);
      payment(f.sql);
      const QString before = DatabaseDump(db());
      TADOQuery payments;
      payments.SetConnection(db());
      payments.SQL.Add(u8("select * from 收费汇总表"));
      payments.Open();
      ScriptedUi ui;
      Money total;
      EXPECT_NO_THROW({
        if (prePrinted)
          total = PrintPrePrintedReceipt(&payments, {payments.Bookmark()}, db(), Dm1->db_local, nullptr, QString(),
                                         CurrentOperatorName, nullptr, nullptr).total;
        else
          total = PrintReceipt(&payments, {payments.Bookmark()}, db(), Dm1->db_local, {}, nullptr, QString(), u8("2008")).total;
      });
      if (!f.read) {
        const QString said = ui.messageTexts().join(u8(" | "));
        EXPECT_TRUE(said.startsWith(u8("小区 默认小区 房屋 H1 卫生费 2008年1月;2008年2月; 2008-3-5 10:00:00 缴费")) &&
                    said.endsWith(u8("的实收金额“") + u8(f.text) + u8("”不能读作金额，请先改正后再打印！")))
            << said.toStdString();
        EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
        EXPECT_EQ(total, Money());
      } else {
        EXPECT_EQ(total, money(f.read));
        EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印<>0")), 1);
      }
    }
  }
}

// The change a house kept (房屋资料.零头) as another tool left it: 业主缴费管理's 缴费 carries it
// into the payment and the payment notice prints it; one that reads as none refuses both,
// naming the house and the text, before the dialog opens or a number is drawn (the old code
// failed with a conversion error, or printed a change beyond the money type).
TEST_F(StoredAmountsTest, TheHousesKeptChangeIsReadThroughTheOneReader) {
  for (const StoredForm& f : kForms) {
    SCOPED_TRACE(f.name);
    bill();
    AsAnotherTool(db(), u8("update 房屋资料 set 零头=") + u8(f.sql) + u8(" where 房屋代码='H1'"));
    const QString before = DatabaseDump(db());
    const QString refused = refusal("小区 默认小区 房屋 H1", "零头", f, "缴费");
    {
      SCOPED_TRACE("业主缴费管理 缴费");
      TForm_jiaofeiguanli_duoyue w;
      w.Prepare();
      ASSERT_EQ(w.q_jiaofeidan->RecordCount(), 1);
      w.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
      ScriptedUi ui;
      QString carried = u8("the dialog did not open");
      if (f.read)
        ui.onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* dialog) {
          carried = Dm1->q_sfhzb->FieldByName(u8("上次零头"))->AsString();
          dialog->reject();
        });
      EXPECT_NO_THROW(w.PreparePayment());
      if (!f.read) {
        EXPECT_EQ(ui.messageTexts(), QStringList{refused});
        EXPECT_EQ(carried, u8("the dialog did not open"));
      } else {
        EXPECT_EQ(carried, money(f.read).toString());
      }
      EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
    }
    {
      SCOPED_TRACE("缴费通知单");
      TADOQuery bills;
      bills.SetConnection(db());
      bills.SQL.Add(u8("select * from 收费明细表"));
      bills.Open();
      ScriptedUi ui;
      NoticeOutcome out;
      EXPECT_NO_THROW(out = PrintPaymentNotice(&bills, {QString::fromLatin1(bills.GetBookmark())}, db(), Dm1->db_local, nullptr,
                                               QString(), u8("2008"), CurrentOperatorName, ReceiptQueries{}));
      if (!f.read) {
        EXPECT_EQ(out.refusal, refused.left(refused.size() - 3) + u8("打印！"));
        EXPECT_TRUE(out.number.isEmpty());
        EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
      } else {
        EXPECT_FALSE(out.number.isEmpty());
        EXPECT_EQ(FirstValueIn(Dm1->db_local, u8("select 余额 from 收费明细表")), money(f.read).toString());
      }
    }
  }
}

// The journal's reversal of a payment that kept a change (零头) gives the house its change back:
// a 零头 or 上次零头 that reads as none refuses the reversal naming the payment and the text,
// and nothing is written (the old code failed with a conversion error).
TEST_F(StoredAmountsTest, TheReversalReadsTheKeptChangeThroughTheOneReader) {
  for (const bool previous : {false, true}) {
    for (const StoredForm& f : kForms) {
      SCOPED_TRACE(std::string(previous ? "上次零头 " : "零头 ") + f.name);
      bill();
      exec(u8("update 收费明细表 set 缴费状态='现金', 月份='1'"));
      exec(u8("update 房屋资料 set 零头=10 where 房屋代码='H1'"));
      if (previous) payment("256.5", "2", f.sql);
      else payment("256.5", f.sql, "1");
      exec(u8("update 收费汇总表 set 缴费时间=") + SqlQuote::Date(Today() + 0.5));  // the journal lists today's
      const QString before = DatabaseDump(db());
      TForm_shoufeimingxibiao journal;
      journal.Prepare();
      ASSERT_EQ(journal.q_sfhzb->RecordCount(), 1);
      journal.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
      ScriptedUi ui;
      ui.answerMessage(mrYes);
      EXPECT_NO_THROW(journal.bitbtn_deleteClick());
      if (!f.read) {
        EXPECT_TRUE(ui.lastMessage().text.contains(refusal("", previous ? "上次零头" : "零头", f, "撤销").mid(1)))
            << ui.lastMessage().text.toStdString();
        EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
      } else {
        EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
        EXPECT_EQ(stored(u8("select 缴费状态 from 收费明细表")), u8("未缴费"));
        // The change the payment left goes back: 10 - (零头 - 上次零头); a payment without a
        // 零头 never set the house's change.
        const bool set = previous || std::string(f.sql) != "null";
        const Money change = !set ? Money() : previous ? money("2") - money(f.read) : money(f.read) - money("1");
        EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料 where 房屋代码='H1'")), money("10") - change);
      }
    }
  }
}

// Recomputing the standards' 金额 (单价 × 预付金额) over the list: a figure that reads as none
// refuses it on its row before any row is written (the old code wrote the rows before it and
// failed there with a conversion error); one read gives 金额 as read.
TEST_F(StoredAmountsTest, RecomputingTheStandardsWritesNoneOrAll) {
  for (const bool typing : {false, true}) {
    for (const StoredForm& f : kForms) {
      SCOPED_TRACE(std::string(typing ? "the list in edit: " : "the list in browse: ") + f.name);
      exec(u8("delete from 房屋收费项目"));
      exec(u8("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称, 计算公式, 单价, 预付金额, 金额) values "
              "('0001', 'H1', '卫生费', '单价*面积', 2, 85.5, 0)"));
      AsAnotherTool(db(), u8("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称, 计算公式, 单价, 预付金额, 金额) values "
                                  "('0001', 'H1', '物业费', '单价*面积', ") +
                                   u8(f.sql) + u8(", 10, 0)"));
      const QString before = DatabaseDump(db());
      TADOQuery standards;
      standards.SetConnection(db());
      standards.SQL.Add(u8("select * from 房屋收费项目 order by 收费名称"));  // 卫生费 first
      standards.Open();
      if (typing) standards.Edit();  // the clerk stands in the first row's editors
      ScriptedUi ui;
      EXPECT_NO_THROW(RecalcStandardAmounts(&standards, nullptr));
      if (!f.read) {
        EXPECT_EQ(ui.messageTexts(), QStringList{refusal("小区 0001 房屋 H1 收费项目 物业费", "单价", f, "计算")});
        EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
      } else {
        EXPECT_EQ(ui.messageTexts(), QStringList{u8("计算完毕！")});
        EXPECT_EQ(FieldsIn(db(), u8("select 金额 from 房屋收费项目 order by 收费名称")),
                  (QStringList{u8("171"), (money(f.read) * Money::fromInt(10)).toString()}));
      }
    }
  }
}

// The clean-up of the deposit ledger sums a period's movements as the balance reads them: a
// movement whose 金额 reads as none (which the balance counts as nothing) is neither summed
// nor removed, so the house's balance stays as it was (the old code summed '100元' as 100).
TEST_F(StoredAmountsTest, TheLedgersCleanUpSumsAsTheBalanceReads) {
  for (const StoredForm& f : kForms) {
    SCOPED_TRACE(f.name);
    exec(u8("delete from 押金明细表"));
    exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values ('0001', '2005-06-02 09:00:00', 'H1', '收取', 500)"));
    AsAnotherTool(db(), u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values ('0001', "
                                "'2005-06-03 09:00:00', 'H1', '收取', ") +
                                 u8(f.sql) + u8(")"));
    const QString kept = stored(u8("select 日期 || ' ' || quote(金额) from 押金明细表 where 日期 like '2005-06-03%'"));
    const Money balance = DepositBalanceOf(db(), u8("0001"), u8("H1"));
    EXPECT_EQ(balance, money("500") + money(f.read ? f.read : "0"));
    TDateTime start = 0, end = 0;
    ASSERT_TRUE(ArrangePeriod(2005, 6, 2005, 6, start, end));
    EXPECT_NO_THROW(
        RunStatementsInOneTransaction(ArrangeStatements(u8("0001"), u8("H1"), start, end, {false, false, false, true})));
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), balance);
    if (!f.read) {
      EXPECT_EQ(FieldsIn(db(), u8("select 日期 || ' ' || quote(金额) from 押金明细表 order by 日期")),
                (QStringList{kept, u8("2005-06-30 23:59:59 500")}));
    } else {
      EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 1);
    }
  }
}

}  // namespace

// The commands of the charge standards read the figures another tool left through the one
// reader: 新增项目 the item's price, 赋值 each listed standard's 预付金额, 存盘 the standard's
// price, the item window's check its fixed 金额. A figure that reads as none refuses the command
// naming the row and the text (the check: asks for the amount), and nothing is written; one read
// is used as read.
TEST_F(StoredAmountsTest, TheStandardsCommandsReadTheStoredFiguresThroughTheOneReader) {
  struct Command {
    const char* name;
    const char* column;  // the figure written in the form
    const char* deed;    // the refusal's words; nullptr: the check's own message
    const char* done;
    std::function<void(const StoredForm&)> write;  // the figure in the form, as another tool writes it
    std::function<void(ScriptedUi&)> run;
    std::function<QString(Money)> written;  // what the command writes from a figure read (a query's value)
    const char* result;                     // the query of what it wrote
  };
  const auto standard = [this](const char* price, const char* basis) {
    exec(u8("delete from 房屋收费项目"));
    AsAnotherTool(db(), u8("insert into 房屋收费项目 (小区代码, 小区名称, 房屋代码, 收费名称, 计算公式, 单价, 预付金额, 金额) values "
                           "('0001', '默认小区', 'H1', '物业费', '单价*面积', ") +
                            u8(price) + u8(", ") + u8(basis) + u8(", 0)"));
  };
  const Command commands[] = {
      {"房屋收费项目 新增项目", "单价", "增加项目", "增加完毕！",
       [this](const StoredForm& f) {
         exec(u8("delete from 房屋收费项目"));
         exec(u8("delete from 收费项目"));
         AsAnotherTool(db(), u8("insert into 收费项目 (收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别, 金额) values "
                                "('物业费', ") + u8(f.sql) + u8(", '单价*面积', '使用面积', '否', '业主收费金额不同', 0)"));
       },
       [](ScriptedUi&) {
         TForm_houseitem w;
         w.Prepare();
         w.ComboBox1->setCurrentText(u8("物业费"));
         for (w.q_houseinfo->First(); !w.q_houseinfo->Eof(); w.q_houseinfo->Next())
           w.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
         w.bitbtn_additemClick();
       },
       [](Money read) { return read.toString() + u8("|") + (read * money("80.25")).toString(); },
       "select 单价, 金额 from 房屋收费项目 where 房屋代码='H1' and 收费名称='物业费'"},
      {"房屋收费项目列表 赋值", "预付金额", "赋值", "处理完毕！",
       [&standard](const StoredForm& f) { standard("2", f.sql); },
       [](ScriptedUi& ui) {
         TForm_houseitem_list w;
         w.Prepare();
         w.bitbtn_seekClick();
         w.Edit_price->setText(u8("3"));
         ui.answerMessage(mrYes);
         w.SetStandardPrice();
       },
       [](Money read) { return u8("3|") + (Money::fromInt(3) * read).toString(); },
       "select 单价, 金额 from 房屋收费项目"},
      {"房屋收费项目 存盘", "单价", "存盘", "存盘完毕！",
       [&standard](const StoredForm& f) { standard(f.sql, "10"); },
       [](ScriptedUi&) {
         TForm_houseitem w;
         w.Prepare();
         w.SaveChargeStandard();
       },
       [](Money read) { return (read * Money::fromInt(10)).toString(); },
       "select 金额 from 房屋收费项目"},
      {"收费项目 保存", "金额", nullptr, "保存完毕！!",
       [this](const StoredForm& f) {
         exec(u8("delete from 收费项目"));
         AsAnotherTool(db(), u8("insert into 收费项目 (收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别, 金额) values "
                                "('卫生费', 0, '直接输入金额', '', '否', '业主收费金额相同', ") + u8(f.sql) + u8(")"));
       },
       [](ScriptedUi&) {
         TForm_iteminfo w;
         OpenOrdered(w.q_iteminfo, u8("select * from 收费项目"), u8("order by 收费名称"));
         w.bitbtn_editClick();
         w.q_iteminfo->Edit();  // as a bound editor does on the first key
         w.q_iteminfo->FieldByName(u8("收费说明"))->SetAsString(u8("改过"));
         w.bitbtn_saveClick();
       },
       [](Money) { return u8("改过"); },
       "select 收费说明 from 收费项目"},
  };
  for (const Command& c : commands) {
    for (const StoredForm& f : kForms) {
      SCOPED_TRACE(std::string(c.name) + ": " + f.name);
      ASSERT_NO_FATAL_FAILURE(c.write(f));
      const QString before = DatabaseDump(db());
      ScriptedUi ui;
      EXPECT_NO_THROW(c.run(ui));
      // The item window's check takes no amount of nothing either: a fixed amount must be one.
      const bool refused = !f.read || (!c.deed && money(f.read) <= Money());
      if (refused) {
        if (c.deed)
          EXPECT_TRUE(ui.lastMessage().text.endsWith(u8("的") + u8(c.column) + u8("“") + u8(f.text) + u8("”不能读作金额，请先改正后再") +
                                                     u8(c.deed) + u8("！")))
              << ui.lastMessage().text.toStdString();
        else
          EXPECT_EQ(ui.lastMessage().text, u8("收费类别等于业主收费金额相同时,请输入收费金额!"));
        EXPECT_EQ(DatabaseDump(db()), before) << "something was written";
      } else {
        EXPECT_EQ(ui.lastMessage().text, u8(c.done));
        EXPECT_EQ(FieldsIn(db(), u8(c.result)).join(u8("|")), c.written(money(f.read)));
      }
    }
  }
}
