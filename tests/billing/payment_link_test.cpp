// A payment and its reversal through every window that posts or reverses one, with other
// payments of the same house, day and cashier beside it: the reversal gives back exactly the
// database the payment found. The deposit ledger never goes below zero, whatever path changes
// it, and each house's 押金 equals its ledger after every step. Two estates keep the same
// house code, building code and name and item names throughout.
#include "tests/billing/fee_windows.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "billing/jiaofeiguanli.h"
#include "billing/deposits.h"
#include "billing/roster.h"
#include "billing/yajinreport.h"
#include "shell/estatehouse.h"
#include "shell/gardeninfo.h"
#include "shell/maintenance.h"

namespace {

// How the office wrote the paid house's own rows (0001's H1: its bills of February and March
// and its deposit movements): as the program writes them; with the estate code in the other
// letter case (the estate's code is QA, those rows say "qa"); or without an estate, as older
// releases wrote them (0001 is the lowest code keeping H1, so they are its house's rows).
enum class OfficeRows { AsWritten, OtherCase, WithoutEstate };
const char* NameOf(OfficeRows rows) {
  switch (rows) {
    case OfficeRows::OtherCase: return "EstateInTheOtherCase";
    case OfficeRows::WithoutEstate: return "WithoutAnEstate";
    default: return "AsWritten";
  }
}
// The code of the paid house's estate as 小区资料 keeps it.
QString& PaidEstate() {
  static QString estate;
  return estate;
}
// A row of the paid house's estate: its code in any letter case, or none.
bool ofPaidEstate(TDataSet* q) {
  const QString estate = q->FieldByName(u8("小区代码"))->AsString();
  return estate.isEmpty() || SameEstateCode(estate, PaidEstate());
}
// The same as a condition over a table's 小区代码.
QString paidEstateRows(const char* alias = "") {
  const QString column = u8(alias) + u8("小区代码");
  return u8("(") + column + u8(" in (") + SqlQuote::Text(PaidEstate()) + u8(", '') or ") + column + u8(" is null)");
}

// The office of the fee windows' fixture (estate 0001: H1 张三, H2 李四) and a second estate
// 0002 that keeps the same house code H1, building A/A栋 and item names. Bills of 2005-1 to
// 2005-3: 0001's H1 物业费 100.00 and 水费 30.00 a month, 0002's H1 物业费 120.00 a month.
// Deposits received: 0001's H1 500.00, 0002's H1 300.00. 0002's H1 has paid January today,
// taken by the same cashier.
class TwoEstateOffice : public FeeWindowsTest {
 protected:
  void SetUp() override {
    FeeWindowsTest::SetUp();
    PaidEstate() = u8("0001");
    exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('0002', '东区')"));
    exec(u8("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0001', '默认小区', 'A', 'A栋'), "
            "('0002', '东区', 'A', 'A栋')"));
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, "
            "关联单位, 零头) values ('0002', '东区', 'A', 'A栋', '1单元', 'H1', '王五', 90, 80, '', 0)"));
    exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 收费类别, 金额) values "
            "('0002', '物业费', 0, '直接输入', '业主收费金额相同', ccur(120))"));
    for (int month = 1; month <= 3; ++month) {
      bill("0001", "张三", "物业费", month, "100");
      bill("0001", "张三", "水费", month, "30");
      bill("0002", "王五", "物业费", month, "120");
    }
    receiveDeposit("0001", "张三", "500");
    receiveDeposit("0002", "王五", "300");
    exec(u8("insert into 收费汇总表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费项目, "
            "收费年月, 收费金额, 现金, 实收金额, 缴费时间, 缴费方式, 缴费人, 收款人, 单据号码, 打印) values ('0002', '东区', "
            "'A', 'A栋', '1单元', 'H1', '王五', '物业费', '2005年1月;', ccur(120), ccur(120), ccur(120), ") +
         SqlQuote::Date(Today() + 9.0 / 24) + u8(", '现金', '王五', ") + SqlQuote::Text(CurrentOperatorName) +
         u8(", '现金', 0)"));
    exec(u8("update 收费明细表 set 缴费状态='现金', 缴费时间=") + SqlQuote::Date(Today() + 9.0 / 24) +
         u8(", 缴费人='王五', 收款人=") + SqlQuote::Text(CurrentOperatorName) +
         u8(", 单据号码='现金' where 小区代码='0002' and 月份='1'"));
  }

  // The paid house's rows as the office wrote them (see OfficeRows).
  void writeOfficeRows(OfficeRows rows) {
    const QString own = u8("(房屋代码='H1')and(月份 in ('2','3'))");
    if (rows == OfficeRows::OtherCase) {
      PaidEstate() = u8("QA");
      for (const QString& table : EstateCopyTables() + QStringList{u8("小区资料")})
        exec(u8("update ") + table + u8(" set 小区代码='QA' where 小区代码='0001'"));
      exec(u8("update 收费明细表 set 小区代码='qa' where 小区代码='QA' and ") + own);
      exec(u8("update 押金明细表 set 小区代码='qa' where 小区代码='QA' and 房屋代码='H1'"));
    } else if (rows == OfficeRows::WithoutEstate) {
      exec(u8("update 收费明细表 set 小区代码=null, 小区名称=null where 小区代码='0001' and ") + own);
      exec(u8("update 押金明细表 set 小区代码=null, 小区名称=null where 小区代码='0001' and 房屋代码='H1'"));
    }
  }

  void bill(const char* estate, const char* owner, const char* item, int month, const char* amount) {
    exec(u8("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, "
            "收费金额, 计算公式, 年度, 月份, 开始日期, 结束日期, 关联单位, 缴费状态) values (") +
         SqlQuote::Text(u8(estate)) + u8(", ") + SqlQuote::Text(u8(estate) == u8("0001") ? u8("默认小区") : u8("东区")) +
         u8(", 'A', 'A栋', '1单元', 'H1', ") + SqlQuote::Text(u8(owner)) + u8(", ") + SqlQuote::Text(u8(item)) +
         u8(", 0, ") + SqlQuote::Money(money(amount)) + u8(", '直接输入', '2005', ") + QString::number(month) +
         u8(", ") + SqlQuote::Date(EncodeDate(2005, month, 1)) + u8(", ") +
         SqlQuote::Date(EncodeDate(2005, month, QDate(2005, month, 1).daysInMonth())) + u8(", '', '未缴费')"));
  }
  void receiveDeposit(const char* estate, const char* owner, const char* amount) {
    exec(u8("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额, "
            "缴费方式) values ('2005-01-01 00:00:00', ") +
         SqlQuote::Text(u8(estate)) + u8(", '', 'A', 'A栋', '1单元', 'H1', ") + SqlQuote::Text(u8(owner)) +
         u8(", '收取', ") + SqlQuote::Money(money(amount)) + u8(", '现金')"));
    exec(u8("update 房屋资料 set 押金=") + SqlQuote::Money(money(amount)) + u8(" where 小区代码=") +
         SqlQuote::Text(u8(estate)) + u8(" and 房屋代码='H1'"));
  }

  // The whole main database, every row and column (DatabaseDump).
  QString dump() { return DatabaseDump(db()); }

  // A bill row of 0001's H1 with that item in one of `months`.
  static std::function<bool(TDataSet*)> billsOf(const char* item, QList<int> months) {
    return [item, months](TDataSet* q) {
      return ofPaidEstate(q) && q->FieldByName(u8("房屋代码"))->AsString() == u8("H1") &&
             q->FieldByName(u8("收费名称"))->AsString() == u8(item) &&
             months.contains(q->FieldByName(u8("月份"))->AsString().toInt());
    };
  }
  // The screen rows of the records `wanted` accepts (the list fits on one screen), the list
  // back at its first record.
  static QList<int> rowsOf(TDataSet* q, const std::function<bool(TDataSet*)>& wanted) {
    QList<int> rows;
    int i = 0;
    for (q->First(); !q->Eof(); q->Next(), ++i)
      if (wanted(q)) rows << i;
    q->First();
    return rows;
  }
  static void mark(TDBGridEh* grid, TDataSet* q, const std::function<bool(TDataSet*)>& wanted) {
    const QList<int> rows = rowsOf(q, wanted);
    ASSERT_FALSE(rows.isEmpty());
    for (int r : rows) ctrlClickRow(grid, r, 1);
    ASSERT_EQ(grid->MarkedRows()->BookmarkCount(), rows.size());
  }
  static void clickFirst(TDBGridEh* grid, TDataSet* q, const std::function<bool(TDataSet*)>& wanted) {
    const QList<int> rows = rowsOf(q, wanted);
    ASSERT_FALSE(rows.isEmpty());
    clickRow(grid, rows.first(), 1);
    ASSERT_TRUE(wanted(q));
  }

  // --- the payment windows, each paying 0001's H1 (the cases of the pay-then-reverse table
  // call them)
 public:

  // A payment dialog answered: the method and the cash typed, 四舍五入 off, 保留余额 set to
  // `keep` when given, the payment's time set when given (else the dialog's own), 确定 and Yes.
  void enterPayment(TPaymentDialog* dialog, const char* method, const char* cash, std::optional<bool> keep,
                    TDateTime paidAt) {
    typeInto(dialog->DBComboBoxEh1, u8(method));
    typeInto(dialog->DBEdit1, u8(cash));
    dialog->CheckBox1->setChecked(false);
    if (keep) dialog->CheckBox2->setChecked(*keep);
    if (paidAt != 0) dialog->DBDateTimeEditEh1->SetValue(Variant::dateTime(paidAt));
    ui->answerMessage(mrYes);
    click(dialog->BitBtn1);
  }

  // 业主应缴费用管理 (bill window), 业主缴费 of the marked months through the payment dialog.
  void payInBillWindow(const char* item, QList<int> months, const char* method, const char* cash, bool keep,
                       TDateTime paidAt = 0) {
    menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
      findHouse(w, "H1");
      clickFirst(w->DBGridEh1, w->q_houseinfo, ofPaidEstate);
      mark(w->DBGridEh2, w->t_jiaofeidan, billsOf(item, months));
      ui->onWindow<TForm_jiaofeidan_jiaofei>(
          [&](TForm_jiaofeidan_jiaofei* dialog) { enterPayment(dialog, method, cash, keep, paidAt); });
      click(w->bitbtn_jiaofei);
      EXPECT_EQ(ui->lastMessage().text, u8("保存完毕！"));
    });
  }
  // The bill window's 快速缴费 of the marked months.
  void quickPayInBillWindow(const char* item, QList<int> months, const char* method) {
    menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
      findHouse(w, "H1");
      clickFirst(w->DBGridEh1, w->q_houseinfo, ofPaidEstate);
      mark(w->DBGridEh2, w->t_jiaofeidan, billsOf(item, months));
      typeInto(w->DBComboBoxEh1, u8(method));
      ui->answerMessage(mrYes);
      click(w->bitbtn_fast);
      EXPECT_EQ(ui->lastMessage().text, u8("缴费完毕！"));
    });
  }
  // 业主多月缴费管理: the marked months through its 缴费 dialog.
  void payInMultiMonthWindow(const char* item, QList<int> months, const char* method, const char* cash,
                             std::optional<bool> keep = std::nullopt, TDateTime paidAt = 0) {
    menuWindow<TForm_jiaofeiguanli_duoyue>("N76", [&](TForm_jiaofeiguanli_duoyue* w) {
      mark(w->DBGridEh1, w->q_jiaofeidan, billsOf(item, months));
      ui->onWindow<TForm_jiaofeiguanli_duoyue_edit>(
          [&](TForm_jiaofeiguanli_duoyue_edit* dialog) { enterPayment(dialog, method, cash, keep, paidAt); });
      click(w->bitbtn_add);
      EXPECT_EQ(ui->lastMessage().text, u8("保存完毕！"));
    });
  }
  // 业主快速缴费管理: 选中记录缴费 (N3) of the marked rows, or 当前记录缴费 (N1) of the first.
  void payInFastWindow(const char* item, QList<int> months, const char* method, const char* command) {
    menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
      if (QString::fromLatin1(command) == u8("N1")) clickFirst(w->DBGridEh1, w->q_jiaofeidan, billsOf(item, months));
      else mark(w->DBGridEh1, w->q_jiaofeidan, billsOf(item, months));
      typeInto(w->DBComboBoxEh1, u8(method));
      ui->answerMessage(mrYes);
      QAction* pay = w->PopupMenu1->findChild<QAction*>(QString::fromLatin1(command));
      ASSERT_NE(pay, nullptr);
      pay->trigger();
      EXPECT_EQ(ui->lastMessage().text, u8("缴费完毕！"));
    });
  }
  // 业主单月缴费管理 of March: 单笔缴费 of one item's row, or 按单缴费 of the house's month
  // (item null), stamped today 10:00 by payer ZHANG and receiver CASHIER.
  void payInSingleMonthWindow(const char* item, const char* cash) {
    menuWindow<TForm_jiaofeiguanli>("N38", [&](TForm_jiaofeiguanli* w) {
      w->DateTimePicker1->setDate(QDate(2005, 3, 1));
      clickFirst(w->DBGridEh1, w->q_houseinfo, ofPaidEstate);
      ui->onWindow<TForm_jiaofeiguanli_edit>([&](TForm_jiaofeiguanli_edit* dialog) {
        typeInto(dialog->DBComboBoxEh1, u8("现金"));
        typeInto(dialog->DBNumberEditEh2, u8(cash));
        typeInto(dialog->DBEdit3, u8("ZHANG"));
        typeInto(dialog->DBEdit4, u8("CASHIER"));
        dialog->DBDateTimeEditEh1->SetValue(Variant::dateTime(Today() + 10.0 / 24));
        ui->answerMessage(mrYes);
        click(dialog->SpeedButton1);
      });
      if (item) {
        clickFirst(w->DBGridEh2, w->q_jiaofeidan, billsOf(item, {3}));
        click(w->SpeedButton3);
      } else {
        click(w->bitbtn_add);
      }
    });
  }

  // --- the reversal windows
 protected:

  // The payment row written last: its estate, item and months tell it apart in the lists.
  std::function<bool(TDataSet*)> lastPayment() {
    const QString item = stored(u8("select 收费项目 from 收费汇总表 order by rowid desc limit 1"));
    const QString months = stored(u8("select ifnull(收费年月, '') from 收费汇总表 order by rowid desc limit 1"));
    return [item, months](TDataSet* q) {
      return ofPaidEstate(q) && q->FieldByName(u8("收费项目"))->AsString() == item &&
             q->FieldByName(u8("收费年月"))->AsString() == months;
    };
  }
  // 实收金额明细表 (journal): the payment marked among today's and reversed with 删除.
  void reverseInJournal(const std::function<bool(TDataSet*)>& payment) {
    menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
      ASSERT_GE(w->q_sfhzb->RecordCount(), 2);  // other payments of the day are listed
      mark(w->DBGridEh1, w->q_sfhzb, payment);
      ui->answerMessage(mrYes);
      click(w->bitbtn_delete);
    });
  }
  // The bill window's 打印实收收据 list of the house: the payment made current and 删除.
  void reverseInReceiptList(const std::function<bool(TDataSet*)>& payment) {
    menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
      findHouse(w, "H1");
      clickFirst(w->DBGridEh1, w->q_houseinfo, ofPaidEstate);
      ui->onWindow<TForm_jiaofeidan_shouju>([&](TForm_jiaofeidan_shouju* receipts) {
        ASSERT_GE(receipts->q_sfhzb->RecordCount(), 2);
        clickFirst(receipts->DBGridEh1, receipts->q_sfhzb, payment);
        ui->answerMessage(mrYes);
        click(receipts->bitbtn_delete);
        click(receipts->bitbtn_return);
      });
      click(w->bitbtn_shouju);
    });
  }

  // Every paid bill row of 0001 (the payments the windows post) carries the payment row of its
  // own house that took it, with the method stamped on the row.
  void expectLinksHold(const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(stored(u8("select ifnull(group_concat(b.收费名称 || b.月份, ','), '') from 收费明细表 b "
                        "left join 收费汇总表 p on p.rowid = b.缴费编号 and ") + paidEstateRows("p.") +
                     u8(" and p.房屋代码 = b.房屋代码 and p.缴费方式 = b.缴费状态 where ") + paidEstateRows("b.") +
                     u8(" and b.缴费状态 <> '未缴费' and p.rowid is null")),
              QString());
  }

  // Each house's deposit ledger never below zero, and its 押金 equal to the ledger: its
  // movements with its estate in any letter case, and those written without an estate when it
  // is the house of the lowest estate code keeping its code.
  void expectDepositsHold(const char* step) {
    SCOPED_TRACE(step);
    TADOQuery q;
    q.SetConnection(db());
    q.SQL.Add(u8("select h.小区代码, h.房屋代码, ifnull(h.押金, 0), "
                 "(select ifnull(sum(case 操作类型 when '收取' then 金额 else -金额 end), 0) from 押金明细表 y "
                 " where y.房屋代码=h.房屋代码 and (upper(y.小区代码)=upper(h.小区代码) or (ifnull(y.小区代码,'')='' and "
                 " upper(ifnull(h.小区代码,''))=(select min(upper(ifnull(o.小区代码,''))) from 房屋资料 o "
                 " where o.房屋代码=y.房屋代码)))) from 房屋资料 h"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString house = q.Fields()[0]->AsString() + u8("/") + q.Fields()[1]->AsString();
      const Money total = q.Fields()[2]->AsMoney(), ledger = q.Fields()[3]->AsMoney();
      EXPECT_GE(ledger, Money()) << house.toStdString();
      EXPECT_EQ(total, ledger) << house.toStdString();
    }
  }
};

// --- pay, then reverse: the database as the payment found it

struct ReversalCase {
  const char* name;
  std::function<void(TwoEstateOffice*)> earlier;  // another payment of the house that day
  std::function<void(TwoEstateOffice*)> pay;      // the payment reversed
  bool inReceiptList;                             // reversed from the receipt list, else the journal
};

void PrintTo(const ReversalCase& c, std::ostream* os) { *os << c.name; }

class PayThenReverseTest : public TwoEstateOffice,
                           public ::testing::WithParamInterface<std::tuple<ReversalCase, OfficeRows>> {};

TEST_P(PayThenReverseTest, GivesBackTheDatabaseThePaymentFound) {
  const ReversalCase& c = std::get<0>(GetParam());
  writeOfficeRows(std::get<1>(GetParam()));
  c.earlier(this);
  const int before = count(u8("select count(*) from 收费汇总表"));
  const QString found = dump();
  c.pay(this);
  ASSERT_EQ(count(u8("select count(*) from 收费汇总表")), before + 1);
  ASSERT_NE(dump(), found);
  expectLinksHold("after the payment");
  expectDepositsHold("after the payment");
  const auto payment = lastPayment();
  if (c.inReceiptList) reverseInReceiptList(payment);
  else reverseInJournal(payment);
  EXPECT_EQ(dump(), found);
  expectDepositsHold("after the reversal");
}

using O = TwoEstateOffice;
INSTANTIATE_TEST_SUITE_P(
    EveryPaymentWindow, PayThenReverseTest,
    ::testing::Combine(::testing::Values(
        ReversalCase{"BillWindowDialogFromTheDeposit",
                     [](O* t) { t->payInBillWindow("物业费", {1}, "现金", "100", true); },
                     [](O* t) { t->payInBillWindow("物业费", {2, 3}, "冲抵押金", "199.5", true); }, false},
        ReversalCase{"BillWindowDialogCashKeptBalance",
                     [](O* t) { t->payInBillWindow("水费", {1}, "冲抵押金", "30", true); },
                     [](O* t) { t->payInBillWindow("水费", {2}, "现金", "35", true); }, true},
        ReversalCase{"BillWindowQuickPay",
                     [](O* t) { t->quickPayInBillWindow("物业费", {1}, "现金"); },
                     [](O* t) { t->quickPayInBillWindow("物业费", {2, 3}, "冲抵押金"); }, true},
        ReversalCase{"MultiMonthWindow",
                     [](O* t) { t->payInMultiMonthWindow("物业费", {1}, "现金", "100"); },
                     [](O* t) { t->payInMultiMonthWindow("物业费", {2}, "冲抵押金", "100"); }, false},
        ReversalCase{"FastWindowMarkedRows",
                     [](O* t) { t->payInFastWindow("物业费", {1}, "现金", "N3"); },
                     [](O* t) { t->payInFastWindow("物业费", {2, 3}, "冲抵押金", "N3"); }, false},
        ReversalCase{"FastWindowCurrentRow",
                     [](O* t) { t->payInFastWindow("水费", {1}, "现金", "N1"); },
                     [](O* t) { t->payInFastWindow("水费", {2}, "冲抵押金", "N1"); }, true},
        // The same payer, receiver and time: only the link tells the two payments apart.
        ReversalCase{"SingleMonthWindowWholeMonth",
                     [](O* t) { t->payInSingleMonthWindow("物业费", "100"); },
                     [](O* t) { t->payInSingleMonthWindow(nullptr, "30"); }, false},
        ReversalCase{"SingleMonthWindowOneItem",
                     [](O* t) { t->payInSingleMonthWindow("水费", "30"); },
                     [](O* t) { t->payInSingleMonthWindow("物业费", "100"); }, true}),
                       ::testing::Values(OfficeRows::AsWritten, OfficeRows::OtherCase, OfficeRows::WithoutEstate)),
    [](const ::testing::TestParamInfo<std::tuple<ReversalCase, OfficeRows>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param));
    });

// Reversing the earlier of two payments of one month with the same stamps leaves the later
// one's bill rows paid.
TEST_F(TwoEstateOffice, ReversalLeavesTheBillsOfAnotherPaymentWithTheSameStamps) {
  payInSingleMonthWindow(nullptr, "130");
  ASSERT_EQ(count(u8("select count(*) from 收费明细表 where 小区代码='0001' and 月份='3' and 缴费状态='现金'")), 2);
  // After 取消收费 of 水费 in the bill window, a second payment of the month takes it again.
  exec(u8("update 收费明细表 set 缴费状态='未缴费' where 小区代码='0001' and 月份='3' and 收费名称='水费'"));
  payInSingleMonthWindow("水费", "30");
  auto byItem = [](const char* item) {
    return [item](TDataSet* q) {
      return ofPaidEstate(q) && q->FieldByName(u8("收费项目"))->AsString() == u8(item);
    };
  };
  reverseInJournal(byItem("按单缴费"));
  EXPECT_EQ(stored(u8("select group_concat(收费名称 || ':' || 缴费状态, ',') from (select * from 收费明细表 "
                      "where 小区代码='0001' and 月份='3' order by 收费名称)")),
            u8("水费:现金,物业费:未缴费"));
  reverseInJournal(byItem("水费"));
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 小区代码='0001' and 缴费状态<>'未缴费'")), 0);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 小区代码='0002' and 缴费状态='现金'")), 1);
}

// A payment whose bill rows were made unpaid again (取消收费) and taken by a later payment of
// the same months: a new voucher typed for the earlier payment in the journal reaches none of
// the later payment's rows, and reversing it leaves them paid.
TEST_F(TwoEstateOffice, EarlierPaymentWithoutRowsLeavesTheLaterPaymentsRows) {
  payInBillWindow("物业费", {2, 3}, "现金", "200", true);
  const QString earlier = stored(u8("select max(rowid) from 收费汇总表"));
  exec(u8("update 收费明细表 set 缴费状态='未缴费' where 小区代码='0001' and 收费名称='物业费'"));
  payInBillWindow("物业费", {2, 3}, "现金", "200", true);
  const QString later = stored(u8("select max(rowid) from 收费汇总表"));
  ASSERT_NE(later, earlier);
  exec(u8("update 收费明细表 set 单据号码='Q1' where 缴费编号=") + later);
  exec(u8("update 收费汇总表 set 单据号码='Q1' where rowid=") + later);
  const QString laterRows = u8("select group_concat(月份 || ':' || 缴费状态 || ':' || ifnull(单据号码, '<null>') || ':' || "
                               "ifnull(缴费编号, '<null>'), ',') from (select * from 收费明细表 where 小区代码='0001' "
                               "and 收费名称='物业费' and 月份 in ('2','3') order by 月份)");
  const QString paid = u8("2:现金:Q1:") + later + u8(",3:现金:Q1:") + later;
  ASSERT_EQ(stored(laterRows), paid);

  auto earlierPayment = [earlier](TDataSet* q) { return QString::number(q->RowId()) == earlier; };
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    clickFirst(w->DBGridEh1, w->q_sfhzb, earlierPayment);
    ui->onWindow<TForm_shoufeimingxibiao_edit>([&](TForm_shoufeimingxibiao_edit* dialog) {
      typeInto(dialog->DBEdit7, u8("P9"));
      click(dialog->bitbtn2);
      EXPECT_EQ(ui->lastMessage().text, u8("保存完毕!"));
      click(dialog->SpeedButton2);
    });
    w->DBGridEh1DblClick();
  });
  EXPECT_EQ(stored(u8("select 单据号码 from 收费汇总表 where rowid=") + earlier), u8("P9"));
  EXPECT_EQ(stored(laterRows), paid);

  reverseInJournal(earlierPayment);
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where rowid=") + earlier), 0);
  EXPECT_EQ(stored(laterRows), paid);
  expectDepositsHold("after the reversal");
}

// Two payments of 0001's H1 on one day to one cashier, each keeping the house's change (empty
// before: 5.00 left by the first, 12.00 by the second), saved in one second or without that
// time (as an older release's rows), numbered the other way round (the later payment in the
// lower row, as a tool that brought the rows in may number them). Reversed in either order,
// each takes back only its own change and the house keeps no change again: the order follows
// from what each payment found and left. When the balance was changed between them (the
// roster's 清除余额) those do not chain, and the reversal that would move the other payment's
// change is refused, changing nothing.
TEST_F(TwoEstateOffice, PaymentsOfOneSecondAreReversedInTheOrderTheirChangesChain) {
  // The house's change, "empty" when it keeps none.
  auto change = [this] {
    const QString held = u8("select 零头 from 房屋资料 where 小区代码='0001' and 房屋代码='H1'");
    return stored(u8("select 零头 is null from 房屋资料 where 小区代码='0001' and 房屋代码='H1'")) == u8("1")
               ? u8("empty")
               : storedMoney(held).toString();
  };
  const QString payments = u8("select count(*) from 收费汇总表 where 小区代码='0001'");
  auto ofMonth = [](const char* month) {
    return [month](TDataSet* q) {
      return ofPaidEstate(q) && q->FieldByName(u8("收费年月"))->AsString() == u8(month);
    };
  };
  const struct {
    const char* name;
    const char* saved;  // both payments' 操作日期
    bool laterFirst;    // the later payment reversed first
    bool clearedBetween;
  } cases[] = {
      {"one second, the earlier reversed first", "'2005-04-01 09:00:00'", false, false},
      {"one second, the later reversed first", "'2005-04-01 09:00:00'", true, false},
      {"no time, the earlier reversed first", "null", false, false},
      {"no time, the later reversed first", "null", true, false},
      {"balance cleared between them", "'2005-04-01 09:00:00'", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("update 房屋资料 set 零头=null where 小区代码='0001' and 房屋代码='H1'"));
    payInBillWindow("物业费", {2}, "现金", "105", true);
    if (c.clearedBetween) exec(u8("update 房屋资料 set 零头=0 where 小区代码='0001' and 房屋代码='H1'"));
    payInBillWindow("物业费", {3}, "现金", "107", true);
    ASSERT_EQ(change(), c.clearedBetween ? money("7").toString() : money("12").toString());
    // Saved in one second, and the later payment moved into the lower row (its links with it).
    const qint64 earlier = stored(u8("select rowid from 收费汇总表 where 收费年月='2005年2月;'")).toLongLong();
    const qint64 later = stored(u8("select rowid from 收费汇总表 where 收费年月='2005年3月;'")).toLongLong();
    ASSERT_LT(earlier, later);
    const QString columns =
        FieldsIn(db(), u8("select group_concat('\"' || name || '\"', ', ') from pragma_table_info('收费汇总表')")).value(0);
    const QString swap = u8("case %1 when %2 then %3 when %3 then %2 else %1 end");
    exec(u8("begin"));
    exec(u8("update 收费汇总表 set 操作日期=") + u8(c.saved) + u8(" where rowid in (%1, %2)").arg(earlier).arg(later));
    exec(u8("create temp table moved as select rowid as old, * from 收费汇总表 where rowid in (%1, %2)").arg(earlier).arg(later));
    exec(u8("delete from 收费汇总表 where rowid in (%1, %2)").arg(earlier).arg(later));
    exec(u8("insert into 收费汇总表 (rowid, ") + columns + u8(") select ") + swap.arg(u8("old")).arg(earlier).arg(later) +
         u8(", ") + columns + u8(" from temp.moved"));
    exec(u8("drop table temp.moved"));
    for (const char* table : {"收费明细表", "押金明细表"})
      exec(u8("update ") + u8(table) + u8(" set 缴费编号=") + swap.arg(u8("缴费编号")).arg(earlier).arg(later));
    exec(u8("commit"));
    ASSERT_EQ(stored(u8("select 收费年月 from 收费汇总表 where rowid=%1").arg(earlier)), u8("2005年3月;"));

    if (c.clearedBetween) {
      reverseInJournal(ofMonth("2005年2月;"));
      EXPECT_TRUE(ui->lastMessage().text.contains(u8("无法确定这两笔缴费的先后"))) << ui->lastMessage().text.toStdString();
      EXPECT_EQ(count(payments), 2);
      EXPECT_EQ(change(), money("7").toString());
      continue;
    }
    reverseInJournal(ofMonth(c.laterFirst ? "2005年3月;" : "2005年2月;"));
    EXPECT_EQ(change(), c.laterFirst ? money("5").toString() : money("7").toString());
    reverseInJournal(ofMonth(c.laterFirst ? "2005年2月;" : "2005年3月;"));
    EXPECT_EQ(count(payments), 0);
    EXPECT_EQ(change(), u8("empty"));
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 小区代码='0001' and 缴费状态<>'未缴费'")), 0);
  }
}

// Three payments of the house saved in one second, or without that time, by another tool (as
// an older release's or an import's rows), their rows numbered in every order, reversed in every
// order. Each reversal takes back only its own change: the house keeps what the payments left
// standing add up to (none when none is left), whatever the rows' order, also where one payment
// took exactly what was due (its change stays as it found it) or brought the change back to
// what it was before. Where the balance was changed between them (the roster's 清除余额) the
// changes do not chain: each reversal is refused and changes nothing.
TEST_F(TwoEstateOffice, ThreePaymentsOfOneSecondAreReversedInTheOrderTheirChangesChain) {
  const QString house = u8(" where 小区代码='0001' and 房屋代码='H1'");
  auto change = [&] {
    return stored(u8("select 零头 is null from 房屋资料") + house) == u8("1") ? u8("empty")
                                                                              : storedMoney(u8("select 零头 from 房屋资料") + house).toString();
  };
  struct Payment {
    const char* item;
    int month;
    const char* cash;
    const char* change;  // what it adds to the house's change
  };
  const struct {
    const char* name;
    Payment paid[3];  // in the order they were paid
    bool clearedBeforeLast;
  } chains[] = {
      {"a chain", {{"物业费", 2, "105", "5"}, {"物业费", 3, "107", "7"}, {"水费", 2, "38", "8"}}, false},
      {"one exactly due between", {{"物业费", 2, "105", "5"}, {"物业费", 3, "100", "0"}, {"水费", 2, "37", "7"}}, false},
      {"two exactly due first", {{"水费", 2, "30", "0"}, {"物业费", 2, "100", "0"}, {"物业费", 3, "107", "7"}}, false},
      {"back to the change before", {{"物业费", 2, "105", "5"}, {"物业费", 3, "95", "-5"}, {"水费", 2, "35", "5"}}, false},
      {"balance cleared before the last", {{"物业费", 2, "105", "5"}, {"物业费", 3, "107", "7"}, {"水费", 2, "38", "8"}}, true},
  };
  const QString columns =
      FieldsIn(db(), u8("select group_concat('\"' || name || '\"', ', ') from pragma_table_info('收费汇总表')")).value(0);
  auto rowOf = [&](const Payment& p) {
    return stored(u8("select rowid from 收费汇总表 where 小区代码='0001' and 收费项目=%1 and 收费年月=%2")
                      .arg(SqlQuote::Text(u8(p.item)), SqlQuote::Text(u8("2005年%1月;").arg(p.month))))
        .toLongLong();
  };
  // The office's payments, bills and houses kept in temporary tables under `name`, and put back.
  const char* tables[] = {"收费汇总表", "收费明细表", "房屋资料"};
  auto keep = [&](const QString& name) {
    for (const char* table : tables) {
      exec(u8("drop table if exists temp.") + name + u8(table));
      exec(u8("create temp table ") + name + u8(table) + u8(" as select rowid as kept_rowid, * from ") + u8(table));
    }
  };
  auto putBack = [&](const QString& name) {
    exec(u8("begin"));
    for (const char* table : tables) {
      const QString cols = FieldsIn(db(), u8("select group_concat('\"' || name || '\"', ', ') from pragma_table_info(") +
                                              SqlQuote::Text(u8(table)) + u8(")"))
                               .value(0);
      exec(u8("delete from ") + u8(table));
      exec(u8("insert into ") + u8(table) + u8(" (rowid, ") + cols + u8(") select kept_rowid, ") + cols + u8(" from temp.") +
           name + u8(table));
    }
    exec(u8("commit"));
  };
  exec(u8("update 房屋资料 set 零头=null") + house);
  keep(u8("unpaid_"));
  for (const auto& chain : chains) {
    SCOPED_TRACE(chain.name);
    putBack(u8("unpaid_"));
    for (int i = 0; i < 3; ++i) {
      if (i == 2 && chain.clearedBeforeLast) ClearHouseBalances(db(), {{u8("0001"), u8("H1")}});
      payInBillWindow(chain.paid[i].item, {chain.paid[i].month}, "现金", chain.paid[i].cash, true);
    }
    keep(u8("paid_"));
    auto restore = [&] { putBack(u8("paid_")); };
    QList<qint64> rows;
    for (const Payment& p : chain.paid) rows << rowOf(p);
    int order[3] = {0, 1, 2};
    do {  // the rows' numbers: payment i gets the number rows[order[i]]
      for (const char* saved : {"'2005-04-01 09:00:00'", "null"}) {
        int reversal[3] = {0, 1, 2};
        do {
          // Each payment taken back first, the earliest and the latest also taken back last; rows
          // without a time are ordered as those of one second are: taken back in one order.
          const int taken = reversal[0] * 100 + reversal[1] * 10 + reversal[2];
          if (QString::fromLatin1(saved) == u8("null") ? taken != 12 : taken == 21 || taken == 120) continue;
          SCOPED_TRACE(QString(u8("saved %1, rows %2%3%4, reversed %5%6%7"))
                           .arg(u8(saved))
                           .arg(order[0]).arg(order[1]).arg(order[2])
                           .arg(reversal[0]).arg(reversal[1]).arg(reversal[2])
                           .toStdString());
          restore();
          QString renumber = u8("case %1");
          for (int i = 0; i < 3; ++i) renumber += u8(" when %1 then %2").arg(rows[i]).arg(rows[order[i]]);
          renumber += u8(" else %1 end");
          exec(u8("begin"));
          exec(u8("update 收费汇总表 set 操作日期=") + u8(saved) + u8(" where 小区代码='0001'"));
          exec(u8("create temp table moved as select rowid as old, * from 收费汇总表 where 小区代码='0001'"));
          exec(u8("delete from 收费汇总表 where 小区代码='0001'"));
          exec(u8("insert into 收费汇总表 (rowid, ") + columns + u8(") select ") + renumber.arg(u8("old")) + u8(", ") +
               columns + u8(" from temp.moved"));
          exec(u8("drop table temp.moved"));
          exec(u8("update 收费明细表 set 缴费编号=") + renumber.arg(u8("缴费编号")) + u8(" where 缴费编号 is not null"));
          exec(u8("commit"));
          ASSERT_EQ(rowOf(chain.paid[0]), rows[order[0]]);
          QList<int> left = {0, 1, 2};
          for (const int r : reversal) {
            TADOQuery journal;
            journal.SetConnection(db());
            journal.SQL.Add(u8("select * from 收费汇总表 where rowid=%1").arg(rowOf(chain.paid[r])));
            journal.Open();
            const QString found = dump();
            QString refused;
            try {
              ReverseJournalPayment(db(), &journal);
            } catch (const EPaymentRefused& e) {
              refused = e.message();
            }
            if (chain.clearedBeforeLast) {
              // Refused, and nothing changed.
              EXPECT_TRUE(refused.contains(u8("无法确定这两笔缴费的先后"))) << r << ": " << refused.toStdString();
              EXPECT_EQ(dump(), found);
              continue;
            }
            ASSERT_EQ(refused, QString()) << r;
            left.removeOne(r);
            Money rest;
            for (const int i : left) rest += money(chain.paid[i].change);
            EXPECT_EQ(change(), left.isEmpty() ? u8("empty") : rest.toString()) << "after reversing " << r;
          }
          if (chain.clearedBeforeLast) break;  // nothing was reversed: one order tells it all
          EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 小区代码='0001'")), 0);
          EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 小区代码='0001' and 缴费状态<>'未缴费'")), 0);
          if (HasFailure()) return;
        } while (std::next_permutation(std::begin(reversal), std::end(reversal)));
        if (HasFailure()) return;
      }
    } while (std::next_permutation(std::begin(order), std::end(order)));
  }
}

// Twelve payments of the house an older release left without the time they were saved, each
// keeping 0.50 more change than the one before found (their 上次零头 and 零头 chain), their rows
// numbered in another order than they were paid in: however many, the chain orders them, and
// taken back in yet another order each gives back its own 0.50, the house ending with the 0 it
// kept before.
TEST_F(TwoEstateOffice, ManyPaymentsWithoutTheirTimeAreReversedInTheOrderTheirChangesChain) {
  const QString house = u8(" where 小区代码='0001' and 房屋代码='H1'");
  const int n = 12;
  for (int i = 0; i < n; ++i)
    exec(u8("insert into 收费汇总表 (rowid, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费项目, 收费年月, "
            "收费金额, 现金, 实收金额, 上次零头, 零头, 缴费时间, 缴费方式, 缴费人, 收款人, 打印) values (%1, '0001', '默认小区', "
            "'A', 'A栋', '1单元', 'H1', '张三', '物业费', '2004年%2月;', 100, 100.5, 100.5, %3, %4, '2004-%5-05 09:00:00', "
            "'现金', '张三', '甲', 0)")
             .arg(1000 + i * 5 % n)
             .arg(i + 1)
             .arg(SqlQuote::Money(money("0.5") * i), SqlQuote::Money(money("0.5") * (i + 1)))
             .arg(i + 1, 2, 10, QLatin1Char('0')));
  exec(u8("update 房屋资料 set 零头=") + SqlQuote::Money(money("0.5") * n) + house);
  for (int k = 0; k < n; ++k) {
    const int i = k * 7 % n;
    SCOPED_TRACE("the payment of 2004年" + std::to_string(i + 1) + "月");
    TADOQuery journal;
    journal.SetConnection(db());
    journal.SQL.Add(u8("select * from 收费汇总表 where 收费年月='2004年%1月;'").arg(i + 1));
    journal.Open();
    ASSERT_EQ(journal.RecordCount(), 1);
    ReverseJournalPayment(db(), &journal);
    EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料") + house), money("0.5") * (n - 1 - k));
  }
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 小区代码='0001'")), 0);
}

// A payment saved while the house's latest payment carries a time not earlier than now (saved
// in the same second, or by a seat whose clock is ahead) is saved after it: its 操作日期 is
// later, and the two reversed the earlier first give the house's change back (before, the
// later payment kept the earlier time, the reversal of the first passed it over and the house
// kept the 5.00 it had found).
TEST_F(TwoEstateOffice, APaymentIsSavedAfterTheHousesLatestPaymentWhateverTheClock) {
  const QString house = u8(" where 小区代码='0001' and 房屋代码='H1'");
  auto change = [&] {
    return stored(u8("select 零头 is null from 房屋资料") + house) == u8("1") ? u8("empty")
                                                                              : storedMoney(u8("select 零头 from 房屋资料") + house).toString();
  };
  auto ofMonth = [](const char* month) {
    return [month](TDataSet* q) { return ofPaidEstate(q) && q->FieldByName(u8("收费年月"))->AsString() == u8(month); };
  };
  const struct {
    const char* name;
    double ahead;  // how far the first payment's time is ahead of now, in days
  } cases[] = {{"two seconds ahead", 2.0 / 86400}, {"an hour ahead", 1.0 / 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("update 房屋资料 set 零头=null") + house);
    payInBillWindow("物业费", {2}, "现金", "105", true);
    exec(u8("update 收费汇总表 set 操作日期=") + SqlQuote::Date(Now() + c.ahead) + u8(" where 收费年月='2005年2月;'"));
    payInBillWindow("物业费", {3}, "现金", "107", true);
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表 a, 收费汇总表 b where a.收费年月='2005年2月;' and b.收费年月='2005年3月;' "
                       "and b.操作日期>a.操作日期")),
              1);
    reverseInJournal(ofMonth("2005年2月;"));
    EXPECT_EQ(change(), money("7").toString());
    reverseInJournal(ofMonth("2005年3月;"));
    EXPECT_EQ(change(), u8("empty"));
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 小区代码='0001'")), 0);
  }
}

// The same payment reversed a second time from a list read before the first reversal (another
// window or seat), after a new payment from the deposit took the same month again and was
// given the reversed payment's row number: the second reversal fails and changes nothing of
// the new payment.
TEST_F(TwoEstateOffice, SecondReversalOfOnePaymentChangesNothing) {
  payInBillWindow("物业费", {2}, "冲抵押金", "100", true);
  const QString first = stored(u8("select max(rowid) from 收费汇总表"));
  auto listed = [this, &first] {
    auto* q = new TADOQuery;
    q->SetConnection(db());
    q->SQL.Add(u8("select * from 收费汇总表 where rowid=") + first);
    q->Open();
    return std::unique_ptr<TADOQuery>(q);
  };
  auto window1 = listed(), window2 = listed(), window3 = listed();
  ReverseJournalPayment(db(), window1.get());
  payInBillWindow("物业费", {2, 3}, "冲抵押金", "200", true);
  ASSERT_EQ(stored(u8("select max(rowid) from 收费汇总表")), first);
  const QString found = dump();
  EXPECT_THROW(ReverseJournalPayment(db(), window2.get()), Exception);
  EXPECT_EQ(dump(), found);
  // Nor does a voucher typed for it in a third window reach the new payment or its bill.
  window3->Edit();
  window3->FieldByName(u8("单据号码"))->SetAsString(u8("P9"));
  EXPECT_THROW(SaveJournalVoucher(db(), window3.get()), Exception);
  EXPECT_EQ(dump(), found);
  expectLinksHold("after the second reversal");
  expectDepositsHold("after the second reversal");
}

// A clean-up (数据整理) of the deposit ledger keeps each payment's deposit: paid from the
// deposit, the period cleaned, the payment reversed, the house's ledger balance and 押金 are
// what paying and reversing leave without the clean-up. Also on a ledger an earlier release
// cleaned, whose offset row was summed into the period's carried row without its link; and
// whatever way the office wrote the house's rows.
class CleanUpThenReverseTest : public TwoEstateOffice, public ::testing::WithParamInterface<OfficeRows> {};

TEST_P(CleanUpThenReverseTest, GivesTheDepositBack) {
  writeOfficeRows(GetParam());
  const QString estate = PaidEstate();
  struct Case {
    const char* name;
    std::function<void(TwoEstateOffice*)> cleanUp;
  };
  const auto period = [] {
    TDateTime start = 0, end = 0;
    const QDate today = QDate::currentDate();
    ArrangePeriod(2005, 1, today.year(), today.month(), start, end);
    return std::pair{start, end};
  };
  const QString offsetRows = paidEstateRows() + u8(" and 房屋代码='H1' and 操作类型='冲抵费用'");
  const Case cases[] = {
      {"no clean-up", [](TwoEstateOffice*) {}},
      {"clean-up of the deposit ledger",
       [&](TwoEstateOffice*) {
         const auto [start, end] = period();
         RunStatementsInOneTransaction(ArrangeStatements(estate, u8("H1"), start, end, {false, false, false, true}));
       }},
      {"ledger an earlier release cleaned",
       [&](TwoEstateOffice*) {
         // Its clean-up summed the period's offsets into one carried row and kept no link.
         const auto [start, end] = period();
         const QString offsets = stored(u8("select sum(金额) from 押金明细表 where ") + offsetRows);
         exec(u8("delete from 押金明细表 where ") + offsetRows);
         exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 备注) values (") + SqlQuote::Date(end) +
              u8(", ") + SqlQuote::Text(estate) + u8(", 'H1', '冲抵费用', ") + offsets + u8(", '数据整理结转')"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier offset of the house that no payment owns, and the other estate's house.
    exec(u8("delete from 押金明细表 where 操作类型='冲抵费用'"));
    exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 备注) values "
            "('2005-01-02 00:00:00', ") + SqlQuote::Text(estate) + u8(", 'H1', '冲抵费用', 50, '手工冲抵')"));
    const QString house = u8(" where 小区代码=") + SqlQuote::Text(estate) + u8(" and 房屋代码='H1'");
    exec(u8("update 房屋资料 set 押金=450") + house);
    exec(u8("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null, 缴费人=null, 收款人=null, 单据号码=null, 缴费编号=null "
            "where ") + paidEstateRows());
    exec(u8("delete from 收费汇总表 where ") + paidEstateRows());
    const QString before = stored(u8("select 押金 from 房屋资料") + house);
    const Money balance = DepositBalanceOf(db(), estate, u8("H1"));
    ASSERT_EQ(balance, money("450"));
    const QString other = stored(u8("select 押金 from 房屋资料 where 小区代码='0002'"));

    payInBillWindow("物业费", {2}, "冲抵押金", "100", true);
    ASSERT_EQ(DepositBalanceOf(db(), estate, u8("H1")), balance - money("100"));
    c.cleanUp(this);
    auto journal = std::make_unique<TADOQuery>();
    journal->SetConnection(db());
    journal->SQL.Add(u8("select * from 收费汇总表 where ") + paidEstateRows() + u8(" and 缴费方式='冲抵押金'"));
    journal->Open();
    ASSERT_EQ(journal->RecordCount(), 1);
    ReverseJournalPayment(db(), journal.get());

    EXPECT_EQ(DepositBalanceOf(db(), estate, u8("H1")), balance);
    EXPECT_EQ(stored(u8("select 押金 from 房屋资料") + house), before);
    EXPECT_EQ(stored(u8("select 押金 from 房屋资料 where 小区代码='0002'")), other);
    expectDepositsHold(c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(OfficeRowsOfTheHouse, CleanUpThenReverseTest,
                         ::testing::Values(OfficeRows::AsWritten, OfficeRows::OtherCase, OfficeRows::WithoutEstate),
                         [](const ::testing::TestParamInfo<OfficeRows>& info) { return std::string(NameOf(info.param)); });

// The lists of one house take its rows however the office wrote them: the deposit totals and
// the movement list's running balance, the roster's owner detail and its totals.
class HouseListsTest : public TwoEstateOffice, public ::testing::WithParamInterface<OfficeRows> {};

TEST_P(HouseListsTest, TakeTheHousesRowsHoweverWritten) {
  writeOfficeRows(GetParam());
  // A movement the program writes (with the estate's code as 小区资料 keeps it) after the
  // office's own receipt.
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 业主名称, 操作类型, 金额) values ('2005-02-02 00:00:00', ") +
       SqlQuote::Text(PaidEstate()) + u8(", 'H1', '张三', '冲抵费用', ccur(20))"));
  exec(u8("update 房屋资料 set 押金=480 where 小区代码=") + SqlQuote::Text(PaidEstate()) + u8(" and 房屋代码='H1'"));
  const auto scratch = [](const char* columns) {
    QStringList rows = RowsIn(Dm1->db_local, u8("select ") + u8(columns) + u8(" from 通用"), [](TDataSet& q) {
      QStringList cells;
      for (TField* f : q.Fields())
        cells << (f->FieldName().startsWith(QLatin1String("money")) ? f->AsMoney().toString() : f->AsString());
      return cells.join(QLatin1Char('|'));
    });
    rows.sort();
    return rows;
  };
  ASSERT_GT(TotalDeposits(false, QString(), EncodeDate(2005, 1, 1), EncodeDate(2005, 12, 31), QString()), 0);
  EXPECT_EQ(scratch("texta, textb, moneya, moneyb, moneyc, moneyd"),
            (QStringList{u8("H1|张三|500|20|0|480"), u8("H1|王五|300|0|0|300"), u8("H2|李四|0|0|0|0")}));
  ASSERT_EQ(ListDepositMovements(u8("H1"), QString(), EncodeDate(2005, 1, 1), EncodeDate(2005, 12, 31)), 3);
  EXPECT_EQ(scratch("textb, moneya, moneyc, moneyd"),
            (QStringList{u8("张三|0|20|480"), u8("张三|500|0|500"), u8("王五|300|0|300")}));
  RecomputeRunningBalance();
  EXPECT_EQ(scratch("textb, moneya, moneyc, moneyd"),
            (QStringList{u8("张三|0|20|480"), u8("张三|500|0|500"), u8("王五|300|0|300")}));

  TForm_housecharge roster;
  roster.q_houseinfo->SQL.Add(u8("select * from 房屋资料 where 房屋代码='H1' order by 小区代码"));
  roster.q_houseinfo->Open();
  TForm_housecharge_edit detail(&roster);
  detail.t_jiaofeidan->Open();
  ASSERT_TRUE(roster.q_houseinfo->Locate(u8("业主名称"), Variant(u8("张三"))));
  EXPECT_EQ(detail.t_jiaofeidan->RecordCount(), 6);
  detail.BitBtn_calcClick();
  EXPECT_EQ(detail.Label_owed->text(), u8("应缴费用：390"));
  ASSERT_TRUE(roster.q_houseinfo->Locate(u8("业主名称"), Variant(u8("王五"))));
  EXPECT_EQ(detail.t_jiaofeidan->RecordCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(OfficeRowsOfTheHouse, HouseListsTest,
                         ::testing::Values(OfficeRows::AsWritten, OfficeRows::OtherCase, OfficeRows::WithoutEstate),
                         [](const ::testing::TestParamInfo<OfficeRows>& info) { return std::string(NameOf(info.param)); });

// --- the two windows paying marked months through the payment dialog

// The bill window's 业主缴费 and the multi-month window's 缴费 are one payment: the same marks
// and entries write the same rows, whichever of the two windows the cashier uses. Each window
// pays an earlier payment of the house and then the case's payment, at one time of the day
// the other estate's house was paid by the same cashier; both are reversed before the other
// window pays.
TEST_F(TwoEstateOffice, BothDialogWindowsWriteTheSameRows) {
  struct Case {
    const char* name;
    const char* earlierItem;
    int earlierMonth;
    const char* earlierCash;
    const char* item;
    QList<int> months;
    const char* method;
    const char* cash;
    bool keep;
    std::function<void()> office;  // the office's rows before both windows pay
  };
  const Case cases[] = {
      {"cash with the change kept", "水费", 1, "30", "物业费", {2, 3}, "现金", "199.5", true, [] {}},
      {"cash, the change not kept", "物业费", 1, "100", "水费", {2, 3}, "现金", "61", false,
       [this] { exec(u8("update 房屋资料 set 零头=ccur(2.5) where 小区代码='0001' and 房屋代码='H1'")); }},
      {"from the deposit", "物业费", 1, "100", "物业费", {2, 3}, "冲抵押金", "200", true, [] {}},
      {"estate codes in the other letter case", "水费", 1, "30", "物业费", {3, 2}, "冲抵押金", "200", false,
       [this] { writeOfficeRows(OfficeRows::OtherCase); }},
  };
  const TDateTime paidAt = Today() + 9.0 / 24;  // the other estate's payment's time
  // The database, the times the program takes from the clock left out, and each list of paid
  // months (a payment's months, a deposit offset's remark) in calendar order: each window lists
  // the months in the order its list shows the rows, the bill window newest first.
  const auto written = [this] {
    static const QRegularExpression clock(u8("\\|操作日期=[^|\\n]*")), months(u8("(?:\\d{4}年\\d{1,2}月;){2,}"));
    QString rows = dump().replace(clock, u8("|操作日期=<clock>"));
    QRegularExpressionMatch m;
    for (qsizetype at = 0; (m = months.match(rows, at)).hasMatch(); at = m.capturedEnd()) {
      QStringList entries = PaidMonthEntries(m.captured());
      std::sort(entries.begin(), entries.end(), [](const QString& x, const QString& y) {
        PaidMonth a, b;
        PaidMonthOf(x, &a);
        PaidMonthOf(y, &b);
        return std::pair(a.year.toInt(), a.month.toInt()) < std::pair(b.year.toInt(), b.month.toInt());
      });
      rows.replace(m.capturedStart(), m.capturedLength(), entries.join(QString()));
    }
    return rows;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.office();
    const QString found = dump();
    QStringList rows;
    for (const bool billWindow : {true, false}) {
      SCOPED_TRACE(billWindow ? "bill window" : "multi-month window");
      if (billWindow) {
        payInBillWindow(c.earlierItem, {c.earlierMonth}, "现金", c.earlierCash, c.keep, paidAt);
        payInBillWindow(c.item, c.months, c.method, c.cash, c.keep, paidAt);
      } else {
        payInMultiMonthWindow(c.earlierItem, {c.earlierMonth}, "现金", c.earlierCash, c.keep, paidAt);
        payInMultiMonthWindow(c.item, c.months, c.method, c.cash, c.keep, paidAt);
      }
      ASSERT_EQ(count(u8("select count(*) from 收费汇总表")), 3);
      expectLinksHold("after the payments");
      rows << written();
      reverseInJournal(lastPayment());
      reverseInJournal(lastPayment());
      ASSERT_EQ(dump(), found);
    }
    EXPECT_EQ(rows[0], rows[1]);
  }
}

// --- the deposit ledger against its balance

// The ledger window of 0001's H1 (received 500.00, refunded 200.00, offset 100.00: 200.00
// left) with 0002's H1 (300.00) keeping the same code. Every change that would take a house
// below zero is refused with its reason and changes nothing; every other one lands; after
// each step the balances hold.
TEST_F(TwoEstateOffice, DepositLedgerEditsNeverTakeAHouseBelowZero) {
  for (const auto& [type, amount] : {std::pair{"退还", "200"}, std::pair{"冲抵费用", "100"}}) {
    exec(u8("insert into 押金明细表 (日期, 小区代码, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 操作类型, 金额) values "
            "('2005-02-01 00:00:00', '0001', 'A', 'A栋', 'H1', '张三', ") +
         SqlQuote::Text(u8(type)) + u8(", ") + SqlQuote::Money(money(amount)) + u8(")"));
    exec(u8("update 房屋资料 set 押金=押金-") + SqlQuote::Money(money(amount)) +
         u8(" where 小区代码='0001' and 房屋代码='H1'"));
  }
  expectDepositsHold("the ledger as set up");
  struct Step {
    const char* name;
    const char* row;     // the ledger row worked on: 0001's row of that type ("" to add one)
    const char* house;   // typed into 房屋代码 (null: unchanged)
    const char* type;    // typed into 操作类型 (null: unchanged)
    const char* amount;  // typed into 金额 (null: unchanged)
    const char* message; // the reply
    const char* left;    // 0001 H1's balance afterwards
    const char* h2;      // 0001 H2's balance afterwards
  };
  const Step steps[] = {
      {"receipt lowered below what was spent", "收取", nullptr, nullptr, "250",
       "该业主的押金已经冲抵或退还，修改后押金余额为负数，不能保存！", "200", "0"},
      {"receipt turned into a refund", "收取", nullptr, "退还", nullptr, "该业主押金余额不足,到目前为止押金余额是：-300",
       "200", "0"},
      {"receipt moved to another house", "收取", "H2", nullptr, nullptr,
       "房屋 H1 的押金已经冲抵或退还，这笔押金不能移到其它房屋（移走后该房屋押金余额为 -300）！", "200", "0"},
      {"refund raised beyond the balance", "退还", nullptr, nullptr, "401", "该业主押金余额不足,到目前为止押金余额是：400",
       "200", "0"},
      {"refund moved to a house without deposit", "退还", "H2", nullptr, nullptr, "该业主押金余额不足,到目前为止押金余额是：0",
       "200", "0"},
      {"new refund of a house without deposit", "", "H2", "退还", "0.01", "该业主押金余额不足,到目前为止押金余额是：0", "200",
       "0"},
      {"receipt lowered to what was spent", "收取", nullptr, nullptr, "300", "保存完毕！", "0", "0"},
      {"offset lowered, freeing part of the balance", "冲抵费用", nullptr, nullptr, "90", "保存完毕！", "10", "0"},
      {"receipt moved away once spent", "收取", "H2", nullptr, nullptr,
       "房屋 H1 的押金已经冲抵或退还，这笔押金不能移到其它房屋（移走后该房屋押金余额为 -290）！", "10", "0"},
      {"new receipt of the other house", "", "H2", "收取", "20", "保存完毕！", "10", "20"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    menuWindow<TForm_yajin>("N43", [&](TForm_yajin* w) {
      if (*s.row) {
        clickFirst(w->DBGridEh1, w->q_yajin, [&](TDataSet* q) {
          return ofPaidEstate(q) && q->FieldByName(u8("操作类型"))->AsString() == u8(s.row);
        });
        click(w->bitbtn_edit);
      } else {
        click(w->bitbtn_add);
        w->q_yajin->FieldByName(u8("日期"))->SetAsDateTime(EncodeDate(2005, 3, 1));
      }
      // What the operator chooses and types lands in the row's fields.
      if (w->q_yajin->State() == dsBrowse) w->q_yajin->Edit();  // what typing into an editor does
      auto set = [&](const char* field, const char* text) {
        if (text) w->q_yajin->FieldByName(u8(field))->SetAsString(u8(text));
      };
      set("房屋代码", s.house);
      set("操作类型", s.type);
      set("金额", s.amount);
      click(w->bitbtn_save);
      EXPECT_EQ(ui->lastMessage().text, u8(s.message));
      if (w->q_yajin->State() != dsBrowse) click(w->bitbtn_cancel);
    });
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money(s.left));
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H2")), money(s.h2));
    EXPECT_EQ(DepositBalanceOf(db(), u8("0002"), u8("H1")), money("300"));
    expectDepositsHold(s.name);
  }
}

// Payments from the deposit take at most the balance, in every window, and their reversal
// gives it back; the ledger window's 删除 of a receipt already spent is refused.
TEST_F(TwoEstateOffice, PaymentsFromTheDepositKeepTheLedgerAtOrAboveZero) {
  quickPayInBillWindow("物业费", {1, 2, 3}, "冲抵押金");  // 300.00 of 500.00
  expectDepositsHold("after the quick payment");
  // 200.00 left: 水费 of three months fits, the multi-month dialog's 210.00 does not.
  menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
    mark(w->DBGridEh1, w->q_jiaofeidan, billsOf("水费", {1, 2, 3}));
    typeInto(w->DBComboBoxEh1, u8("冲抵押金"));
    ui->answerMessage(mrYes);
    w->PopupMenu1->findChild<QAction*>(u8("N3"))->trigger();
    EXPECT_EQ(ui->lastMessage().text, u8("缴费完毕！"));
  });
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("110"));
  expectDepositsHold("after the fast window");
  exec(u8("update 收费明细表 set 缴费状态='未缴费' where 小区代码='0001' and 收费名称='物业费' and 月份='3'"));
  menuWindow<TForm_jiaofeiguanli_duoyue>("N76", [&](TForm_jiaofeiguanli_duoyue* w) {
    mark(w->DBGridEh1, w->q_jiaofeidan, billsOf("物业费", {3}));
    ui->onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* dialog) {
      typeInto(dialog->DBComboBoxEh1, u8("冲抵押金"));
      typeInto(dialog->DBEdit1, u8("110.01"));
      dialog->CheckBox1->setChecked(false);
      ui->answerMessage(mrYes);
      click(dialog->BitBtn1);
      EXPECT_EQ(ui->lastMessage().text, u8("该业主的押金不足，请确认！"));
      click(dialog->BitBtn2);
    });
    click(w->bitbtn_add);
  });
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("110"));
  expectDepositsHold("after the refused payment");
  // The receipt is spent: deleting it is refused.
  menuWindow<TForm_yajin>("N43", [&](TForm_yajin* w) {
    clickFirst(w->DBGridEh1, w->q_yajin, [](TDataSet* q) {
      return ofPaidEstate(q) && q->FieldByName(u8("操作类型"))->AsString() == u8("收取");
    });
    ui->answerMessage(mrYes);
    click(w->bitbtn_delete);
    EXPECT_EQ(ui->lastMessage().text, u8("该业主的押金已经冲抵或退还，删除后押金余额为负数，不能删除！"));
  });
  expectDepositsHold("after the refused deletion");
  // Reversing the 水费 payment gives its 90.00 back.
  reverseInJournal([](TDataSet* q) {
    return ofPaidEstate(q) && q->FieldByName(u8("收费项目"))->AsString() == u8("水费");
  });
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("200"));
  EXPECT_EQ(DepositBalanceOf(db(), u8("0002"), u8("H1")), money("300"));
  expectDepositsHold("after the reversal");
}

// 整理 of the movement list runs one balance per house of each estate, in the order shown.
TEST_F(TwoEstateOffice, MovementListBalancesRunPerEstate) {
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 业主名称, 操作类型, 金额) values "
          "('2005-02-01 00:00:00', '0002', 'H1', '王五', '退还', ccur(50)), "
          "('2005-02-02 00:00:00', '0001', 'H1', '张三', '冲抵费用', ccur(20))"));
  ASSERT_EQ(ListDepositMovements(u8("H1"), QString(), EncodeDate(2005, 1, 1), EncodeDate(2005, 12, 31)), 4);
  auto balances = [] {
    QStringList out;
    TADOQuery* s = Dm1->q_tongyong;
    for (s->First(); !s->Eof(); s->Next())
      out << s->FieldByName(u8("textb"))->AsString() + u8(":") + s->FieldByName(u8("moneyd"))->AsMoney().toString();
    return out.join(u8(","));
  };
  const QString listed = balances();
  EXPECT_EQ(listed, u8("张三:500,王五:300,王五:250,张三:480"));
  RecomputeRunningBalance();
  EXPECT_EQ(balances(), listed);
}

}  // namespace

// 取消收费 of marked rows in the bill window, one of them paid with no payment in the journal: it
// is told as left, whether or not the payment of another marked row could be taken back.
TEST_F(TwoEstateOffice, CancellingTellsTheRowsWithoutAPaymentBesideAPaymentThatCouldNotGoBack) {
  payInBillWindow("物业费", {1}, "冲抵押金", "100", true);
  const QString payment = stored(u8("select max(rowid) from 收费汇总表"));
  // Month 2 paid with no payment, as another tool left it.
  writeAsAnotherTool();
  exec(u8("update 收费明细表 set 缴费状态='现金', 缴费时间=") + SqlQuote::Date(Today() - 400) +
       u8(" where 小区代码='0001' and 房屋代码='H1' and 收费名称='物业费' and 月份='2'"));
  // The payment's received amount first left unreadable by that tool, then put right.
  for (const bool unreadable : {true, false}) {
    SCOPED_TRACE(unreadable ? "the payment's amount unreadable" : "the payment as paid");
    exec(u8("update 收费汇总表 set 实收金额=") + (unreadable ? u8("'一百'") : u8("ccur(100)")) + u8(" where rowid=") + payment);
    const qsizetype before = ui->messageTexts().size();
    menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
      findHouse(w, "H1");
      clickFirst(w->DBGridEh1, w->q_houseinfo, ofPaidEstate);
      mark(w->DBGridEh2, w->t_jiaofeidan, billsOf("物业费", {1, 2}));
      ui->answerMessage(mrYes);
      w->N3Click();
    });
    const QString said = ui->messageTexts().mid(before).join(u8("\n"));
    EXPECT_TRUE(said.contains(u8("有 1 条已缴费的记录找不到缴费记录，没有取消。"))) << said.toStdString();
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where rowid=") + payment), unreadable ? 1 : 0) << said.toStdString();
  }
}
