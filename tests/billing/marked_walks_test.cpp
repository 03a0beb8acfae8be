// The money windows' actions on marked rows, driven as the cashier drives them: each window
// opened through its menu command, rows marked with Ctrl+click and Shift+click, Ctrl+A pressed,
// a filter typed into the grid's filter row that hides some marked rows and removed again.
// Two estates share the house code H1, its building and owner and the item name 物业费; H1 of
// the first estate has two payments of the same day and cashier. What the windows wrote is
// read back from the database, and from the PDF where they print.
#include "platform/data/rowchanged.h"
#include "tests/billing/fee_windows.h"

#include "billing/houseitem_list.h"
#include "billing/shoukuan.h"
#include "grid/DBGridEhBookmarks.h"
#include "grid/DBGridEhFilter.h"
#include "tests/support/keys.h"

namespace {

// The second estate: house H1 in building A (A栋) of owner 张三 again, item 物业费 again.
const char* const kOtherEstate = "0002";

void shiftClickRow(TDBGridEh* grid, int screenRow, int column = 0) {
  const QPoint at = grid->CellRect(grid->ColumnToGridIndex(column), grid->DataRowOffset() + screenRow).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
}

// The text of the printed PDF `pdf` holds every one of `present` and none of `absent`.
void expectPrinted(const QString& pdf, const QStringList& present, const QStringList& absent) {
  const QString text = PdfText(pdf);
  for (const QString& p : present) EXPECT_TRUE(text.contains(p)) << p.toStdString() << " missing in " << text.toStdString();
  for (const QString& a : absent) EXPECT_FALSE(text.contains(a)) << a.toStdString() << " printed in " << text.toStdString();
}

int columnOf(TDBGridEh* grid, const char* field) {
  for (int i = 0; i < grid->Columns()->Count(); ++i)
    if (grid->Columns()->Items(i)->FieldName() == u8(field)) return i;
  ADD_FAILURE() << "no column " << field;
  return 0;
}

// Types `text` into the filter cell of the column of `field` and presses Enter; an empty text
// removes that column's filter. The filter row is shown first.
void filterGrid(TDBGridEh* grid, const char* field, const QString& text) {
  grid->STFilter()->SetVisible(true);
  QApplication::processEvents();
  const int col = columnOf(grid, field);
  // A column beyond the grid's right edge is scrolled to first, as the operator does.
  if (!grid->viewport()->rect().contains(grid->CellRect(grid->ColumnToGridIndex(col), grid->TitleRowCount()))) {
    grid->SetLeftCol(grid->ColumnToGridIndex(col));
    QApplication::processEvents();
  }
  const QPoint at = grid->CellRect(grid->ColumnToGridIndex(col), grid->TitleRowCount()).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  TInplaceFilterEditEh* e = grid->FilterEditor();
  ASSERT_TRUE(e && e->isVisible()) << "the filter cell of " << field << " opens no editor";
  PressKey(e, Qt::Key_A, Qt::ControlModifier);
  PressKey(e, Qt::Key_Delete);
  TypeText(e, text);
  PressKey(e, Qt::Key_Return);
  grid->setFocus();
  QApplication::processEvents();
}

void ctrlA(TDBGridEh* grid) {
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
}

// The screen row of the shown record whose fields read the given values (the first rows are
// shown), e.g. rowOf(q, {{"小区代码", "0001"}, {"月份", "2"}}).
int rowOf(TDataSet* data, std::initializer_list<std::pair<const char*, const char*>> values) {
  const QByteArray here = data->GetBookmark();
  int row = -1, i = 0;
  for (data->First(); !data->Eof() && row < 0; data->Next(), ++i) {
    bool all = true;
    for (const auto& [field, value] : values) all = all && data->FieldByName(u8(field))->AsString() == u8(value);
    if (all) row = i;
  }
  if (!here.isEmpty()) data->GotoBookmark(here);
  EXPECT_GE(row, 0) << "no shown record of " << values.begin()->first << " " << values.begin()->second;
  return std::max(row, 0);
}

// `field` of each marked record the grid shows, in the marks' order; the count of every mark,
// shown or not, after a slash.
QString marked(TDBGridEh* grid, const char* field) {
  TDataSet* data = grid->DataSource()->DataSet();
  const QByteArray here = data->GetBookmark();
  QStringList out;
  for (const QString& mark : grid->MarkedRows()->ReachableBookmarks()) {
    data->SetBookmark(mark);
    out << data->FieldByName(u8(field))->AsString();
  }
  if (!here.isEmpty()) data->GotoBookmark(here);
  return out.join(u8(",")) + u8("/") + QString::number(grid->MarkedRows()->BookmarkCount());
}

class MarkedWalksTest : public FeeWindowsTest {
 protected:
  void SetUp() override {
    FeeWindowsTest::SetUp();
    exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('0002', '二区')"));
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, "
            "关联单位, 零头) values ('0002', '二区', 'A', 'A栋', '1单元', 'H1', '张三', 95, 85, '', 0)"));
  }
  // A bill row of `item` (物业费 unless given) for `month` of 2005.
  void addBill(const char* estate, const char* house, const char* owner, int month, const char* amount = "100",
               const char* item = "物业费") {
    const bool first = QByteArray(estate) == "0001";
    exec(u8("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, "
            "收费金额, 面积或数量, 本月表数, 上月表数, 开始日期, 结束日期, 年度, 月份, 关联单位, 缴费状态, 操作人员, 操作日期) "
            "values (%1, %2, 'A', 'A栋', '1单元', %3, %4, %8, ccur(%5), ccur(%5), 1, 0, 0, '2005-%6-01 00:00:00', "
            "'2005-%6-28 00:00:00', '2005', '%7', '', '未缴费', '收银员甲', '2005-01-01 00:00:00')")
             .arg(SqlQuote::Text(u8(estate)), SqlQuote::Text(first ? u8("默认小区") : u8("二区")),
                  SqlQuote::Text(u8(house)), SqlQuote::Text(u8(owner)), u8(amount))
             .arg(month, 2, 10, QLatin1Char('0'))
             .arg(month)
             .arg(SqlQuote::Text(u8(item))));
  }
  // A cash payment of today at `time` by 收银员甲 for the house's 物业费 of `month`, linked
  // to its bill row, which it marks paid.
  void addPayment(const char* estate, const char* house, const char* owner, int month, const char* time,
                  const char* amount = "100") {
    const QString at = QDate::currentDate().toString(u8("yyyy-MM-dd ")) + u8(time);
    exec(u8("insert into 收费汇总表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费项目, 收费年月, "
            "收费金额, 实收金额, 现金, 上次零头, 零头, 缴费时间, 缴费方式, 缴费人, 收款人, 单据号码, 打印, 操作人员, 操作日期) "
            "values (%1, '', 'A', 'A栋', '1单元', %2, %3, '物业费', '2005年%4月;', ccur(%5), ccur(%5), ccur(%5), ccur(0), "
            "ccur(0), '%6', '现金', %3, '收银员甲', '', 0, '收银员甲', '%6')")
             .arg(SqlQuote::Text(u8(estate)), SqlQuote::Text(u8(house)), SqlQuote::Text(u8(owner)))
             .arg(month)
             .arg(u8(amount), at));
    exec(u8("update 收费明细表 set 缴费状态='现金', 缴费时间='%1', 收款人='收银员甲', 缴费编号=(select max(rowid) from "
            "收费汇总表) where 小区代码=%2 and 房屋代码=%3 and 年度='2005' and 月份='%4'")
             .arg(at, SqlQuote::Text(u8(estate)), SqlQuote::Text(u8(house)))
             .arg(month));
  }
  // The first estate's H1 billed January to March, each month paid by a payment of its own.
  void addThreePaidMonths() {
    for (int month = 1; month <= 3; ++month) addBill("0001", "H1", "张三", month);
    addPayment("0001", "H1", "张三", 1, "09:00:00");
    addPayment("0001", "H1", "张三", 2, "09:10:00");
    addPayment("0001", "H1", "张三", 3, "09:20:00");
  }
  // In a list of those three payments: February and March marked with Ctrl+click, then February
  // hidden by a filter, which leaves March the one mark shown.
  void markTheLaterTwoAndHideFebruary(TDBGridEh* g) {
    ctrlClickRow(g, 1, 1);
    ctrlClickRow(g, 2, 1);
    filterGrid(g, "收费年月", u8("<>2005年2月;"));
    ASSERT_EQ(marked(g, "收费年月"), u8("2005年3月;/2"));
  }
  // With the filter removed, February's mark hidden through `work` is there again beside March's.
  void expectBothMarksOnceShown(TDBGridEh* g, const char* work) {
    filterGrid(g, "收费年月", QString());
    EXPECT_EQ(marked(g, "收费年月"), u8("2005年2月;,2005年3月;/2")) << "the mark a filter hid was dropped by " << work;
  }
  // Another seat of the office: its own connection to the data file, writing `sql` at once.
  void otherSeat(const QString& sql) {
    TADOConnection seat;
    seat.ConnectionString = db()->ConnectionString;
    seat.Open();
    seat.Execute(sql);
    seat.Close();
  }
  // 业主应缴费用管理 → 打印实收收据 of the first estate's H1: `act` in the receipt window, which then
  // closes.
  void inReceiptWindowOfH1(const std::function<void(TForm_jiaofeidan_shouju*)>& act) {
    menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
      typeInto(w->Edit1, u8("H1"));
      click(w->bitbtn_seek);
      clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
      ui->onWindow<TForm_jiaofeidan_shouju>([&](TForm_jiaofeidan_shouju* r) {
        act(r);
        r->reject();
      });
      click(w->bitbtn_shouju);
    });
  }
  // Each bill row as estate/house/month:state, in that order.
  QString bills() {
    return stored(u8("select group_concat(小区代码 || '/' || 房屋代码 || '/' || 月份 || ':' || 缴费状态, ',') from "
                     "(select * from 收费明细表 order by 小区代码, 房屋代码, cast(月份 as integer))"));
  }
  // Each payment as estate/house/months/printed, in order of time.
  QString payments() {
    return stored(u8("select group_concat(小区代码 || '/' || 房屋代码 || '/' || 收费年月 || '/' || 打印, ',') from "
                     "(select * from 收费汇总表 order by 缴费时间)"));
  }
};

}  // namespace

// 实收金额明细表 → 删除: Shift+click marks three payments, a filter hides H1's February,
// Ctrl+A changes no mark, and 删除 reverses the two payments shown (releasing only the first
// estate's bill rows). With the filter removed February is still marked and a second 删除
// reverses it alone.
TEST_F(MarkedWalksTest, JournalReversesTheShownMarksAndKeepsTheHiddenOnes) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2);
  addBill("0001", "H2", "李四", 1);
  addBill(kOtherEstate, "H1", "张三", 1, "50");
  addPayment("0001", "H1", "张三", 1, "09:00:00");
  addPayment("0001", "H1", "张三", 2, "09:10:00");
  addPayment("0001", "H2", "李四", 1, "09:20:00");
  addPayment(kOtherEstate, "H1", "张三", 1, "09:30:00", "50");
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_sfhzb->RecordCount(), 4);
    clickRow(g, 0, 1);
    shiftClickRow(g, 2, 1);
    ASSERT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年2月;,2005年1月;/3")) << "Shift+click marks no range";
    filterGrid(g, "收费年月", u8("<>2005年2月;"));
    ASSERT_EQ(w->q_sfhzb->RecordCount(), 3);
    ctrlA(g);
    EXPECT_EQ(marked(g, "房屋代码"), u8("H1,H2/3"));
    // Ctrl+Delete on the read-only list deletes nothing behind the window's back.
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 4);
    ui->answerMessage(mrYes);
    click(w->bitbtn_delete);
    EXPECT_EQ(payments(), u8("0001/H1/2005年2月;/0,0002/H1/2005年1月;/0"));
    EXPECT_EQ(bills(), u8("0001/H1/1:未缴费,0001/H1/2:现金,0001/H2/1:未缴费,0002/H1/1:现金"));

    filterGrid(g, "收费年月", QString());
    ASSERT_EQ(w->q_sfhzb->RecordCount(), 2);
    EXPECT_EQ(marked(g, "收费年月"), u8("2005年2月;/1")) << "the mark a filter hid was dropped by the reversal";
    ui->answerMessage(mrYes);
    click(w->bitbtn_delete);
    EXPECT_EQ(marked(g, "收费年月"), u8("/0"));
  });
  EXPECT_EQ(payments(), u8("0002/H1/2005年1月;/0"));
  EXPECT_EQ(bills(), u8("0001/H1/1:未缴费,0001/H1/2:未缴费,0001/H2/1:未缴费,0002/H1/1:现金"));
}

// 实收金额明细表 → 套打收据: H1's two payments of the day marked with Ctrl+click, the second
// hidden by a filter: the receipt prints January only and flags it printed. Without the filter
// February is still marked and prints on the next receipt.
TEST_F(MarkedWalksTest, JournalPrePrintedReceiptPrintsTheShownMarksAndKeepsTheHiddenOnes) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2);
  addBill(kOtherEstate, "H1", "张三", 1, "50");
  addPayment("0001", "H1", "张三", 1, "09:00:00");
  addPayment("0001", "H1", "张三", 2, "09:10:00");
  addPayment(kOtherEstate, "H1", "张三", 1, "09:30:00", "50");
  const QString first = outputFolder() + u8("/marked_walks_preprinted_1.pdf");
  const QString second = outputFolder() + u8("/marked_walks_preprinted_2.pdf");
  QFile::remove(first);
  QFile::remove(second);
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    w->frReport1->ShowProgress = false;
    TDBGridEh* g = w->DBGridEh1;
    ctrlClickRow(g, 0, 1);
    ctrlClickRow(g, 1, 1);
    ASSERT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年2月;/2"));
    filterGrid(g, "收费年月", u8("<>2005年2月;"));
    AnswerPreview(*ui, first);
    click(w->SpeedButton1);
    EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/1,0001/H1/2005年2月;/0,0002/H1/2005年1月;/0"));
    filterGrid(g, "收费年月", QString());
    EXPECT_EQ(marked(g, "收费年月"), u8("2005年2月;/1")) << "the mark a filter hid was dropped by the print";
    AnswerPreview(*ui, second);
    click(w->SpeedButton1);
  });
  EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/1,0001/H1/2005年2月;/1,0002/H1/2005年1月;/0"));
  expectPrinted(first, {u8("物业费(2005年1月)")}, {u8("2005年2月")});
  expectPrinted(second, {u8("物业费(2005年2月)")}, {u8("2005年1月")});
}

// 实收金额明细表: two payments marked to print, the second hidden by a filter, while the clerk
// edits the voucher of a third. A save that fails reads the list again; the marks stay on their
// payments, the hidden one too, and a save that succeeds keeps them as well.
TEST_F(MarkedWalksTest, JournalVoucherEditKeepsTheMarksWhenItsSaveFails) {
  addThreePaidMonths();
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    TDBGridEh* g = w->DBGridEh1;
    TADOQuery* q = w->q_sfhzb;
    ASSERT_EQ(q->RecordCount(), 3);
    ASSERT_NO_FATAL_FAILURE(markTheLaterTwoAndHideFebruary(g));
    auto editVoucher = [&](const char* voucher) {
      ASSERT_TRUE(q->Locate(u8("收费年月"), Variant(u8("2005年1月;"))));
      ui->onWindow<TForm_shoufeimingxibiao_edit>([&](TForm_shoufeimingxibiao_edit* dialog) {
        q->Edit();
        q->FieldByName(u8("单据号码"))->SetAsString(u8(voucher));
        dialog->bitbtn2Click();
        dialog->reject();
      });
      w->DBGridEh1DblClick();
    };
    struct Case {
      const char* name;
      bool fails;
      const char* voucher;  // what 收费汇总表 holds after the save
    };
    for (const Case& c : {Case{"failing save", true, ""}, Case{"saved", false, "R7"}}) {
      SCOPED_TRACE(c.name);
      exec(c.fails ? u8("create trigger stop before update on 收费明细表 begin select raise(abort, 'locked'); end")
                   : u8("drop trigger if exists stop"));
      editVoucher("R7");
      EXPECT_EQ(ui->lastMessage().text.startsWith(u8("保存失败")), c.fails) << ui->lastMessage().text.toStdString();
      EXPECT_EQ(stored(u8("select ifnull(单据号码,'') from 收费汇总表 where 收费年月='2005年1月;'")), u8(c.voucher));
      EXPECT_EQ(marked(g, "收费年月"), u8("2005年3月;/2")) << "the marks were dropped by the save";
    }
    expectBothMarksOnceShown(g, "the save");
  });
}

// 业主应缴费用管理 → 打印实收收据 → 打印收据: the receipt window of the first estate's H1 lists
// its two payments of the day (not the other estate's H1). Both marked, February hidden by a
// filter: the receipt holds January alone. With the filter removed February is still marked
// and prints on the next receipt, with the next number.
TEST_F(MarkedWalksTest, ReceiptWindowPrintsTheShownMarksAndKeepsTheHiddenOnes) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2);
  addBill(kOtherEstate, "H1", "张三", 1, "50");
  addPayment("0001", "H1", "张三", 1, "09:00:00");
  addPayment("0001", "H1", "张三", 2, "09:10:00", "120");
  addPayment(kOtherEstate, "H1", "张三", 1, "09:30:00", "50");
  const QString first = outputFolder() + u8("/marked_walks_receipt_1.pdf");
  const QString second = outputFolder() + u8("/marked_walks_receipt_2.pdf");
  QFile::remove(first);
  QFile::remove(second);
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 2);
    clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
    ui->onWindow<TForm_jiaofeidan_shouju>([&](TForm_jiaofeidan_shouju* r) {
      r->frReport1->ShowProgress = false;
      TDBGridEh* g = r->DBGridEh1;
      ASSERT_EQ(r->q_sfhzb->RecordCount(), 2);
      ctrlClickRow(g, 0, 1);
      ctrlClickRow(g, 1, 1);
      ASSERT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年2月;/2"));
      filterGrid(g, "收费年月", u8("<>2005年2月;"));
      ctrlA(g);
      AnswerPreview(*ui, first);
      click(r->bitbtn_shouju);
      EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/1,0001/H1/2005年2月;/0,0002/H1/2005年1月;/0"));
      filterGrid(g, "收费年月", QString());
      EXPECT_EQ(marked(g, "收费年月"), u8("2005年2月;/1")) << "the mark a filter hid was dropped by the print";
      AnswerPreview(*ui, second);
      click(r->bitbtn_shouju);
      EXPECT_EQ(marked(g, "收费年月"), u8("/0"));
      r->reject();
    });
    click(w->bitbtn_shouju);
  });
  EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/1,0001/H1/2005年2月;/1,0002/H1/2005年1月;/0"));
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_EQ(stored(u8("select 收据号码 from 收费汇总表 where 收费年月='2005年2月;' and 小区代码='0001'")), year + u8("00002"));
  expectPrinted(first, {u8("壹佰元整")}, {u8("贰佰贰拾元整")});
  expectPrinted(second, {u8("壹佰贰拾元整")}, {});
}

// 打印实收收据 → 删除 of the payment the list stands on, while two others are marked to print
// and a filter hides one of them: the payment is reversed and the list read again, and both
// marks stay on their payments, the hidden one too.
TEST_F(MarkedWalksTest, ReceiptWindowDeletesAPaymentAndKeepsTheMarksToPrint) {
  addThreePaidMonths();
  inReceiptWindowOfH1([&](TForm_jiaofeidan_shouju* r) {
    TDBGridEh* g = r->DBGridEh1;
    ASSERT_EQ(r->q_sfhzb->RecordCount(), 3);
    ASSERT_NO_FATAL_FAILURE(markTheLaterTwoAndHideFebruary(g));
    ASSERT_EQ(r->q_sfhzb->FieldByName(u8("收费年月"))->AsString(), u8("2005年1月;"));
    ui->answerMessage(mrYes);
    click(r->bitbtn_delete);
    EXPECT_EQ(payments(), u8("0001/H1/2005年2月;/0,0001/H1/2005年3月;/0"));
    EXPECT_EQ(marked(g, "收费年月"), u8("2005年3月;/2")) << "the marks were dropped by the reversal";
    expectBothMarksOnceShown(g, "the reversal");
  });
  EXPECT_EQ(bills(), u8("0001/H1/1:未缴费,0001/H1/2:现金,0001/H1/3:现金"));
}

// 业主应缴费用管理: the first estate's H1 with three unpaid months, all marked with Ctrl+click;
// a filter hides February, Ctrl+A changes no mark, 删除项目 deletes January and March. Without
// the filter February is still marked, and 快速缴费 pays it alone.
TEST_F(MarkedWalksTest, BillWindowDeletesAndQuickPaysTheShownMarks) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2, "120");
  addBill("0001", "H1", "张三", 3);
  addBill(kOtherEstate, "H1", "张三", 1, "50");
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 2);
    clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
    TDBGridEh* g = w->DBGridEh2;
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 3);
    for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
    ASSERT_EQ(marked(g, "月份"), u8("3,2,1/3"));
    filterGrid(g, "单价", u8("<>120"));
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 2);
    ctrlA(g);
    ui->answerMessage(mrYes);
    click(w->bitbtn_delete);
    EXPECT_EQ(bills(), u8("0001/H1/2:未缴费,0002/H1/1:未缴费"));
    filterGrid(g, "单价", QString());
    EXPECT_EQ(marked(g, "月份"), u8("2/1")) << "the mark a filter hid was dropped by the deletion";

    typeInto(w->Edit2, u8("BANK-2"));
    typeInto(w->DBComboBoxEh1, u8("银行转帐"));
    ui->answerMessage(mrYes);
    click(w->bitbtn_fast);
    EXPECT_EQ(ui->lastMessage().text, u8("缴费完毕！"));
  });
  EXPECT_EQ(bills(), u8("0001/H1/2:银行转帐,0002/H1/1:未缴费"));
  EXPECT_EQ(stored(u8("select 小区代码 || '/' || 房屋代码 || '/' || 收费年月 || '/' || 实收金额 || '/' || 单据号码 from 收费汇总表")),
            u8("0001/H1/2005年2月;/120/BANK-2"));
}

// A bill delete refused because another seat changed a row since the list read it reads the
// list again: the marks the cashier has on the other rows, shown or hidden by a filter, go with
// their rows into the new reading, in every window that deletes marked bill rows. Nothing is
// deleted.
TEST_F(MarkedWalksTest, RefusedBillDeletesKeepTheOtherMarks) {
  // Makes row `row` of `grid` over `q` the current one without touching a mark.
  auto current = [](TDataSet* q, int row) {
    q->First();
    q->MoveBy(row);
  };
  auto refused = [&] {
    EXPECT_TRUE(ui->lastMessage().text.contains(u8("请刷新后重新选择"))) << ui->lastMessage().text.toStdString();
  };
  const QString another = u8("update 收费明细表 set 收费金额=ccur(101) where 小区代码='0001' and 房屋代码='H1' and 月份=");
  const struct {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"业主快速缴费管理: 删除 of the current row",
       [&] {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           TDBGridEh* g = w->DBGridEh1;
           TADOQuery* q = w->q_jiaofeidan;
           ASSERT_EQ(q->RecordCount(), 3);
           ctrlClickRow(g, rowOf(q, {{"房屋代码", "H1"}, {"月份", "2"}}), 1);
           ctrlClickRow(g, rowOf(q, {{"房屋代码", "H2"}}), 1);
           current(q, rowOf(q, {{"房屋代码", "H1"}, {"月份", "1"}}));
           exec(another + u8("'1'"));
           ui->answerMessage(mrYes);
           click(w->bitbtn_delete);
           refused();
           EXPECT_EQ(marked(g, "收费金额").split(u8("/")).value(1), u8("2")) << "the marks were dropped by the refused delete";
           EXPECT_EQ(count(u8("select count(*) from 收费明细表")), 3);
         });
       }},
      {"业主快速缴费管理: 删除选中记录 with a mark hidden by a filter",
       [&] {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           TDBGridEh* g = w->DBGridEh1;
           TADOQuery* q = w->q_jiaofeidan;
           ctrlClickRow(g, rowOf(q, {{"房屋代码", "H1"}, {"月份", "2"}}), 1);
           ctrlClickRow(g, rowOf(q, {{"房屋代码", "H2"}}), 1);
           filterGrid(g, "收费金额", u8("<>80"));
           exec(another + u8("'2'"));
           ui->answerMessage(mrYes);
           QAction* marks = w->PopupMenu1->findChild<QAction*>(u8("N6"));
           ASSERT_NE(marks, nullptr);
           marks->trigger();
           refused();
           filterGrid(g, "收费金额", QString());
           EXPECT_EQ(marked(g, "房屋代码"), u8("H2/1")) << "the mark a filter hid was dropped by the refused delete";
           EXPECT_EQ(count(u8("select count(*) from 收费明细表")), 3);
         });
       }},
      {"业主应缴费用管理: 删除 of the marked rows with a mark hidden by a filter",
       [&] {
         addBill("0001", "H1", "张三", 3);
         menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
           typeInto(w->Edit1, u8("H1"));
           click(w->bitbtn_seek);
           clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
           TDBGridEh* g = w->DBGridEh2;
           ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 3);
           for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
           filterGrid(g, "单价", u8("<>120"));
           exec(another + u8("'1'"));
           ui->answerMessage(mrYes);
           click(w->bitbtn_delete);
           refused();
           filterGrid(g, "单价", QString());
           // The row another seat changed loses its mark; the others stay, hidden or shown.
           EXPECT_EQ(marked(g, "月份"), u8("3,2/2")) << "a mark of a row the refused delete kept was dropped";
           EXPECT_EQ(count(u8("select count(*) from 收费明细表")), 4);
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("delete from 收费明细表"));
    addBill("0001", "H1", "张三", 1);
    addBill("0001", "H1", "张三", 2, "120");
    addBill("0001", "H2", "李四", 1, "80");
    c.run();
  }
}

// A command over marked rows refused because another seat wrote a marked row between the list's
// read and the command reads the list again: the marks stay on the rows still as the list showed
// them, for the clerk to try again, and the row the other seat changed loses its mark. Nothing
// is written.
TEST_F(MarkedWalksTest, RefusedCommandsOverMarkedRowsKeepTheMarks) {
  const QString paidElsewhere = u8("update 收费明细表 set 缴费状态='现金' where 小区代码='0001' and 房屋代码='H1' and 月份=");
  // The refusal names the month another seat wrote, and what the clerk does next.
  auto refusedAs = [&](const char* month, const char* next) {
    const QString said = ui->lastMessage().text;
    EXPECT_TRUE(said.contains(u8(month)) && said.contains(u8(next))) << said.toStdString();
  };
  auto refused = [&](const char* month) { refusedAs(month, "请刷新后重新选择"); };
  // The three months paid, a payment each, before the window opens.
  auto payAllThree = [&] {
    for (int month = 1; month <= 3; ++month)
      addPayment("0001", "H1", "张三", month, QStringLiteral("09:%1:00").arg(month, 2, 10, QLatin1Char('0')).toUtf8().constData());
  };
  // The journal's payments of the first estate's H1 as the print commands list them, all three
  // marked with Ctrl+click.
  auto markThreePayments = [&](TDataSet* q, TDBGridEh* g) {
    ASSERT_EQ(q->RecordCount(), 3);
    for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
    ASSERT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年2月;,2005年3月;/3"));
  };
  // 业主应缴费用管理 on the first estate's H1, its three months marked.
  auto billWindow = [&](const std::function<void(TForm_jiaofeidan_duoyue*, TDBGridEh*)>& act) {
    menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
      typeInto(w->Edit1, u8("H1"));
      click(w->bitbtn_seek);
      clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
      TDBGridEh* g = w->DBGridEh2;
      ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 3);
      for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
      ASSERT_EQ(marked(g, "月份"), u8("3,2,1/3"));
      act(w, g);
    });
  };
  // The payment dialog: cash typed in; the other seat pays February before 保存 is clicked.
  auto payInDialog = [&](auto* dialog) {
    typeInto(dialog->DBComboBoxEh1, u8("现金"));
    typeInto(dialog->DBEdit1, u8("300"));
    otherSeat(paidElsewhere + u8("'2'"));
    ui->answerMessage(mrYes);
    click(dialog->BitBtn1);
  };
  const struct {
    const char* name;
    std::function<void()> run;
    const char* bills;  // what the file holds after
    int payments;       // the payments it holds after
  } cases[] = {
      {"业主应缴费用管理: 快速缴费",
       [&] {
         billWindow([&](TForm_jiaofeidan_duoyue* w, TDBGridEh* g) {
           typeInto(w->DBComboBoxEh1, u8("现金"));
           otherSeat(paidElsewhere + u8("'2'"));
           ui->answerMessage(mrYes);
           click(w->bitbtn_fast);
           refused("2005年2月");
           EXPECT_EQ(marked(g, "月份"), u8("3,1/2")) << "the marks were dropped by the refused payment";
         });
       },
       "0001/H1/1:未缴费,0001/H1/2:现金,0001/H1/3:未缴费", 0},
      {"业主应缴费用管理: 正常缴费 through the payment dialog",
       [&] {
         billWindow([&](TForm_jiaofeidan_duoyue* w, TDBGridEh* g) {
           ui->onWindow<TForm_jiaofeidan_jiaofei>([&](TForm_jiaofeidan_jiaofei* dialog) { payInDialog(dialog); });
           click(w->bitbtn_jiaofei);
           refused("2005年2月");
           EXPECT_EQ(marked(g, "月份"), u8("3,1/2")) << "the marks were dropped by the refused payment";
         });
       },
       "0001/H1/1:未缴费,0001/H1/2:现金,0001/H1/3:未缴费", 0},
      {"业主缴费管理: 缴费 through the payment dialog",
       [&] {
         menuWindow<TForm_jiaofeiguanli_duoyue>("N76", [&](TForm_jiaofeiguanli_duoyue* w) {
           TDBGridEh* g = w->DBGridEh1;
           ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 3);
           for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
           ASSERT_EQ(marked(g, "月份"), u8("1,2,3/3"));
           ui->onWindow<TForm_jiaofeiguanli_duoyue_edit>(
               [&](TForm_jiaofeiguanli_duoyue_edit* dialog) { payInDialog(dialog); });
           click(w->bitbtn_add);
           refused("2005年2月");
           EXPECT_EQ(marked(g, "月份"), u8("1,3/2")) << "the marks were dropped by the refused payment";
         });
       },
       "0001/H1/1:未缴费,0001/H1/2:现金,0001/H1/3:未缴费", 0},
      {"业主快速缴费管理: 选中记录缴费",
       [&] {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           TDBGridEh* g = w->DBGridEh1;
           ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 3);
           for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
           ASSERT_EQ(marked(g, "月份").section(u8("/"), 1), u8("3"));
           typeInto(w->DBComboBoxEh1, u8("现金"));
           otherSeat(paidElsewhere + u8("'2'"));
           ui->answerMessage(mrYes);
           QAction* pay = w->PopupMenu1->findChild<QAction*>(u8("N3"));
           ASSERT_NE(pay, nullptr);
           pay->trigger();
           refused("2005年2月");
           EXPECT_EQ(marked(g, "月份"), u8("1,3/2")) << "the marks were dropped by the refused payment";
         });
       },
       "0001/H1/1:未缴费,0001/H1/2:现金,0001/H1/3:未缴费", 0},
      {"业主应缴费用管理: 取消收费(按选中的记录)",
       [&] {
         payAllThree();
         billWindow([&](TForm_jiaofeidan_duoyue* w, TDBGridEh* g) {
           otherSeat(u8("update 收费明细表 set 缴费状态='银行转帐' where 小区代码='0001' and 房屋代码='H1' and 月份='2'"));
           ui->answerMessage(mrYes);
           w->N3Click();  // the menu holds the command hidden and disabled
           refused("2005年2月");
           EXPECT_EQ(marked(g, "月份"), u8("3,1/2")) << "the marks were dropped by the refused reversal";
         });
       },
       "0001/H1/1:现金,0001/H1/2:银行转帐,0001/H1/3:现金", 3},
      {"打印实收收据: 打印收据",
       [&] {
         payAllThree();
         inReceiptWindowOfH1([&](TForm_jiaofeidan_shouju* r) {
           TDBGridEh* g = r->DBGridEh1;
           ASSERT_NO_FATAL_FAILURE(markThreePayments(r->q_sfhzb, g));
           otherSeat(u8("update 收费汇总表 set 打印=1, 收据号码='X1' where 收费年月='2005年2月;'"));
           click(r->bitbtn_shouju);
           refused("2005年2月");
           EXPECT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年3月;/2")) << "the marks were dropped by the refused receipt";
         });
         EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/0,0001/H1/2005年2月;/1,0001/H1/2005年3月;/0"));
       },
       "0001/H1/1:现金,0001/H1/2:现金,0001/H1/3:现金", 3},
      {"实收金额明细表: 套打收据",
       [&] {
         payAllThree();
         menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
           TDBGridEh* g = w->DBGridEh1;
           ASSERT_NO_FATAL_FAILURE(markThreePayments(w->q_sfhzb, g));
           otherSeat(u8("update 收费汇总表 set 单据号码='B-7' where 收费年月='2005年2月;'"));
           click(w->SpeedButton1);
           refusedAs("2005年2月", "请刷新后重新操作");
           EXPECT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年3月;/2")) << "the marks were dropped by the refused receipt";
         });
         EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/0,0001/H1/2005年2月;/0,0001/H1/2005年3月;/0"));
       },
       "0001/H1/1:现金,0001/H1/2:现金,0001/H1/3:现金", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("delete from 收费明细表"));
    exec(u8("delete from 收费汇总表"));
    for (int month = 1; month <= 3; ++month) addBill("0001", "H1", "张三", month);
    c.run();
    EXPECT_EQ(bills(), u8(c.bills));
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), c.payments);
  }
}

// 房屋收费项目管理 → 新增项目 over marked houses, refused because another seat deleted one of
// them meanwhile: the house list is read again and the other houses keep their marks; no house
// gets the item.
TEST_F(MarkedWalksTest, StandardsWindowKeepsTheOtherMarksWhenNewItemsAreRefused) {
  exec(u8("delete from 房屋收费项目"));
  menuWindow<TForm_houseitem>("N11", [&](TForm_houseitem* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 3);
    for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 3);
    otherSeat(u8("delete from 房屋资料 where 小区代码='0001' and 房屋代码='H2'"));
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(u8("物业费")));
    click(w->bitbtn_additem);
    EXPECT_TRUE(ui->lastMessage().text.contains(u8("已被其他电脑删除"))) << ui->lastMessage().text.toStdString();
    EXPECT_EQ(marked(g, "房屋代码"), u8("H1,H1/2")) << "the marks were dropped by the refused command";
  });
  EXPECT_EQ(stored(u8("select count(*) from 房屋收费项目")), u8("0"));
}

// 业主快速缴费管理: every unpaid row of both estates marked with a click and a Shift+click; a
// filter hides H1's February. 选中记录缴费 pays the shown rows, one payment per run of one
// estate's house and item; 删除选中记录 under the same filter deletes nothing shown (all paid)
// and keeps every mark, February's too, which a second 删除选中记录 without the filter deletes.
TEST_F(MarkedWalksTest, FastPaymentPaysAndDeletesTheShownMarks) {
  addBill("0001", "H1", "张三", 1);
  addBill(kOtherEstate, "H1", "张三", 1, "50");
  addBill("0001", "H1", "张三", 2, "120");
  addBill("0001", "H2", "李四", 1);
  addBill("0001", "H2", "李四", 2, "80");
  auto popup = [](TForm_jiaofeiguanli_fast* w, const char* name) {
    QAction* a = w->PopupMenu1->findChild<QAction*>(u8(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  };
  menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 5);
    typeInto(w->DBComboBoxEh1, u8("现金"));
    clickRow(g, 0, 1);
    shiftClickRow(g, 4, 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 5) << "Shift+click marks no range";
    filterGrid(g, "收费金额", u8("<>120"));
    ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 4);
    ctrlA(g);
    ui->answerMessage(mrYes);
    popup(w, "N3");
    EXPECT_EQ(ui->lastMessage().text, u8("缴费完毕！"));
    EXPECT_EQ(stored(u8("select group_concat(小区代码 || '/' || 房屋代码 || '/' || 收费年月 || '/' || 实收金额, ',') from "
                        "(select * from 收费汇总表 order by 房屋代码, 小区代码)")),
              u8("0001/H1/2005年1月;/100,0002/H1/2005年1月;/50,0001/H2/2005年1月;2005年2月;/180"));
    EXPECT_EQ(bills(), u8("0001/H1/1:现金,0001/H1/2:未缴费,0001/H2/1:现金,0001/H2/2:现金,0002/H1/1:现金"));

    ui->answerMessage(mrYes);
    popup(w, "N6");
    EXPECT_EQ(count(u8("select count(*) from 收费明细表")), 5);
    filterGrid(g, "收费金额", QString());
    // Nothing was deleted: every mark stays, the one a filter hid too.
    EXPECT_EQ(marked(g, "收费金额"), u8("100,50,120,100,80/5")) << "a mark of a row the deletion kept was dropped";
    ui->answerMessage(mrYes);
    popup(w, "N6");
  });
  EXPECT_EQ(bills(), u8("0001/H1/1:现金,0001/H2/1:现金,0001/H2/2:现金,0002/H1/1:现金"));
}

// 业主缴费管理: marks of the two estates' H1 are refused as one house; the first estate's three
// months marked, February hidden by a filter: the payment dialog takes January and March.
TEST_F(MarkedWalksTest, MultiMonthWindowPaysTheShownMarksOfOneEstatesHouse) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2, "120");
  addBill("0001", "H1", "张三", 3);
  addBill(kOtherEstate, "H1", "张三", 1, "50");
  menuWindow<TForm_jiaofeiguanli_duoyue>("N76", [&](TForm_jiaofeiguanli_duoyue* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 4);
    auto bill = [&](const char* estate, const char* month) {
      return rowOf(w->q_jiaofeidan, {{"小区代码", estate}, {"月份", month}});
    };
    ctrlClickRow(g, bill("0001", "1"), 1);
    ctrlClickRow(g, bill("0002", "1"), 1);
    click(w->bitbtn_add);
    EXPECT_EQ(ui->lastMessage().text, u8("一次只能缴纳一个业主的同一种费用，请重新选择！"));
    ctrlClickRow(g, bill("0002", "1"), 1);
    ctrlClickRow(g, bill("0001", "2"), 1);
    ctrlClickRow(g, bill("0001", "3"), 1);
    ASSERT_EQ(marked(g, "月份"), u8("1,2,3/3"));
    filterGrid(g, "收费金额", u8("<>120"));
    ui->onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* dialog) {
      typeInto(dialog->DBComboBoxEh1, u8("现金"));
      typeInto(dialog->DBEdit1, u8("200"));
      ui->answerMessage(mrYes);
      click(dialog->BitBtn1);
    });
    click(w->bitbtn_add);
    EXPECT_EQ(ui->lastMessage().text, u8("保存完毕！"));
  });
  EXPECT_EQ(stored(u8("select 小区代码 || '/' || 房屋代码 || '/' || 收费年月 || '/' || 实收金额 from 收费汇总表")),
            u8("0001/H1/2005年1月;2005年3月;/200"));
  EXPECT_EQ(bills(), u8("0001/H1/1:现金,0001/H1/2:未缴费,0001/H1/3:现金,0002/H1/1:未缴费"));
}

// 业主资料明细表 → 选中记录清除余额: both estates' H1 and H2 marked, the second estate's H1
// hidden by a filter: the balances of the first estate's H1 and H2 go to 0, the other H1 keeps
// its own. Every mark stays, the hidden one too, and the list shows the new balances.
TEST_F(MarkedWalksTest, RosterClearsTheShownMarkedBalancesAndKeepsEveryMark) {
  exec(u8("update 房屋资料 set 零头=12.5 where 房屋代码='H1'"));
  exec(u8("update 房屋资料 set 零头=-3 where 房屋代码='H2'"));
  menuWindow<TForm_housecharge>("N56", [&](TForm_housecharge* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 3);
    for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 3);
    filterGrid(g, "房屋面积", u8("<>95"));
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 2);
    ui->answerMessage(mrYes);
    QAction* clear = g->findChild<QAction*>(u8("N1"));
    ASSERT_NE(clear, nullptr);
    clear->trigger();
    EXPECT_EQ(marked(g, "零头"), u8("0,0/3"));
    filterGrid(g, "房屋面积", QString());
    EXPECT_EQ(g->MarkedRows()->ReachableBookmarks().size(), 3) << "the mark a filter hid was dropped";
  });
  EXPECT_EQ(stored(u8("select group_concat(小区代码 || '/' || 房屋代码 || '=' || 零头, ',') from "
                      "(select * from 房屋资料 order by 房屋代码, 小区代码)")),
            u8("0001/H1=0,0002/H1=12.5,0001/H2=0"));
}

// 业主应缴费用管理 → 新增项目: the houses found for "H" (both estates' H1, and H2) marked with a
// click and a Shift+click, H2 hidden by a filter: January's bills are made for the two H1 only.
// Without the filter H2 is still marked, and a second run adds its bill and no second bill of
// either H1.
TEST_F(MarkedWalksTest, BillWindowGeneratesForTheShownMarkedHouses) {
  AssignChargeItems(db(), {EstateHouseKey{u8("0002"), u8("H1")}}, kAllChargeItems, CurrentOperatorName);
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    TDBGridEh* g = w->DBGridEh1;
    typeInto(w->Edit1, u8("H"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 3);
    clickRow(g, 0, 1);
    shiftClickRow(g, 2, 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 3) << "Shift+click marks no range";
    filterGrid(g, "房屋代码", u8("<>H2"));
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 2);
    ctrlA(g);
    w->DateTimePicker1->setDate(QDate(2005, 1, 1));
    w->DateTimePicker2->setDate(QDate(2005, 1, 1));
    w->ComboBox1->setCurrentText(u8("物业费"));
    click(w->bitbtn_additem);
    EXPECT_EQ(ui->lastMessage().text, u8("增加完毕！"));
    EXPECT_EQ(bills(), u8("0001/H1/1:未缴费,0002/H1/1:未缴费"));
    filterGrid(g, "房屋代码", QString());
    EXPECT_EQ(marked(g, "房屋代码").section(u8("/"), 1), u8("3"));
    click(w->bitbtn_additem);
  });
  EXPECT_EQ(bills(), u8("0001/H1/1:未缴费,0001/H2/1:未缴费,0002/H1/1:未缴费"));
}

// 设置业主收费项目及标准 → 增加: a new item 垃圾费 given to the houses found for "H" (both
// estates' H1, and H2), all marked, H2 hidden by a filter: the two H1 get the standard. Their
// marks go, H2's stays; without the filter a second 增加 gives H2 the item.
TEST_F(MarkedWalksTest, StandardsWindowGivesTheItemToTheShownMarkedHouses) {
  addItem(u8("垃圾费"), ChargeFormula::Direct, "0", "", "否", "业主收费金额相同", "15");
  auto standards = [&] {
    return stored(u8("select group_concat(小区代码 || '/' || 房屋代码, ',') from (select * from 房屋收费项目 where "
                     "收费名称='垃圾费' order by 小区代码, 房屋代码)"));
  };
  menuWindow<TForm_houseitem>("N11", [&](TForm_houseitem* w) {
    TDBGridEh* g = w->DBGridEh1;
    typeInto(w->Edit1, u8("H"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 3);
    clickRow(g, 0, 1);
    shiftClickRow(g, 2, 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 3) << "Shift+click marks no range";
    filterGrid(g, "房屋代码", u8("<>H2"));
    ctrlA(g);
    w->ComboBox1->setCurrentText(u8("垃圾费"));
    click(w->bitbtn_additem);
    EXPECT_EQ(ui->lastMessage().text, u8("增加完毕！"));
    EXPECT_EQ(standards(), u8("0001/H1,0002/H1"));
    filterGrid(g, "房屋代码", QString());
    EXPECT_EQ(marked(g, "房屋代码"), u8("H2/1")) << "the mark a filter hid was dropped";
    click(w->bitbtn_additem);
    EXPECT_EQ(marked(g, "房屋代码"), u8("/0"));
  });
  EXPECT_EQ(standards(), u8("0001/H1,0001/H2,0002/H1"));
}

// 房屋收费项目管理 → 删除选中记录: the 物业费 standards of both estates' H1 and of H2 marked,
// H2's hidden by a filter: the two H1 standards are deleted; without the filter H2's is still
// marked and a second 删除选中记录 deletes it.
TEST_F(MarkedWalksTest, StandardsListDeletesTheShownMarks) {
  AssignChargeItems(db(), {EstateHouseKey{u8("0002"), u8("H1")}}, kAllChargeItems, CurrentOperatorName);
  auto standards = [&] {
    return stored(u8("select group_concat(小区代码 || '/' || 房屋代码, ',') from (select * from 房屋收费项目 where "
                     "收费名称='物业费' order by 小区代码, 房屋代码)"));
  };
  ASSERT_EQ(standards(), u8("0001/H1,0001/H2,0002/H1"));
  auto popup = [](TForm_houseitem_list* w, const char* name) {
    QAction* a = w->PopupMenu1->findChild<QAction*>(u8(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  };
  menuWindow<TForm_houseitem_list>("N115", [&](TForm_houseitem_list* w) {
    TDBGridEh* g = w->DBGridEh1;
    w->ComboBox1->setCurrentText(u8("物业费"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->q_houseitem->RecordCount(), 3);
    for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
    filterGrid(g, "房屋代码", u8("<>H2"));
    ctrlA(g);
    ui->answerMessage(mrYes);
    popup(w, "N2");
    EXPECT_EQ(standards(), u8("0001/H2"));
    filterGrid(g, "房屋代码", QString());
    EXPECT_EQ(marked(g, "房屋代码"), u8("H2/1")) << "the mark a filter hid was dropped";
    ui->answerMessage(mrYes);
    popup(w, "N2");
  });
  EXPECT_EQ(standards(), u8(""));
}

// 业主应缴费用管理 → 打印澄川交费通知单: the first estate's H1 with 卫生费 of January and
// February, both marked; a notice of two months is refused. February hidden by a filter, the
// notice of January prints. Without the filter February is still marked and its notice prints
// with the next number.
TEST_F(MarkedWalksTest, BillWindowPrintsTheCustomerNoticeOfTheShownMarks) {
  InstallTemplate("澄川收款收据.frf");
  addBill("0001", "H1", "张三", 1, "37.19", "卫生费");
  addBill("0001", "H1", "张三", 2, "58.63", "卫生费");
  addBill(kOtherEstate, "H1", "张三", 1, "50", "卫生费");
  const QString first = outputFolder() + u8("/marked_walks_notice_1.pdf");
  const QString second = outputFolder() + u8("/marked_walks_notice_2.pdf");
  QFile::remove(first);
  QFile::remove(second);
  const QString year = QString::number(QDate::currentDate().year());
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    w->frReport1->ShowProgress = false;
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
    TDBGridEh* g = w->DBGridEh2;
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 2);
    ctrlClickRow(g, 0, 1);
    ctrlClickRow(g, 1, 1);
    w->N4->trigger();
    EXPECT_EQ(ui->lastMessage().text, u8("一次只能打印同一个月份的收据，请重新选择！"));
    filterGrid(g, "单价", u8("<>58.63"));
    AnswerPreview(*ui, first);
    w->N4->trigger();
    EXPECT_EQ(w->windowTitle(), year + u8("00001"));
    filterGrid(g, "单价", QString());
    EXPECT_EQ(marked(g, "月份"), u8("2/1")) << "the mark a filter hid was dropped by the notice";
    AnswerPreview(*ui, second);
    w->N4->trigger();
    EXPECT_EQ(w->windowTitle(), year + u8("00002"));
  });
  expectPrinted(first, {u8("37.19")}, {u8("58.63")});
  expectPrinted(second, {u8("58.63")}, {u8("37.19")});
}

// 业主应缴费用管理 → 正常缴费: the first estate's H1 with three unpaid months, all marked,
// February hidden by a filter: the payment dialog takes March and January. The bills read anew
// after the payment, February marked again and 打印收费单 prints its notice alone.
TEST_F(MarkedWalksTest, BillWindowPaysAndPrintsTheNoticeOfTheShownMarks) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2, "120");
  addBill("0001", "H1", "张三", 3);
  addBill(kOtherEstate, "H1", "张三", 1, "50");
  const QString pdf = outputFolder() + u8("/marked_walks_payment_notice.pdf");
  QFile::remove(pdf);
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    w->frReport1->ShowProgress = false;
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
    TDBGridEh* g = w->DBGridEh2;
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 3);
    clickRow(g, 0, 1);
    shiftClickRow(g, 2, 1);
    ASSERT_EQ(marked(g, "月份"), u8("3,2,1/3")) << "Shift+click marks no range";
    filterGrid(g, "单价", u8("<>120"));
    ctrlA(g);
    ui->onWindow<TForm_jiaofeidan_jiaofei>([&](TForm_jiaofeidan_jiaofei* dialog) {
      typeInto(dialog->DBComboBoxEh1, u8("现金"));
      typeInto(dialog->DBEdit1, u8("200"));
      ui->answerMessage(mrYes);
      click(dialog->BitBtn1);
    });
    click(w->bitbtn_jiaofei);
    EXPECT_EQ(ui->lastMessage().text, u8("保存完毕！"));
    EXPECT_EQ(bills(), u8("0001/H1/1:现金,0001/H1/2:未缴费,0001/H1/3:现金,0002/H1/1:未缴费"));
    filterGrid(g, "单价", QString());
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 3);
    // The window read the house's bills anew after the payment: that reading has no marks.
    EXPECT_EQ(marked(g, "月份"), u8("/0"));
    ctrlClickRow(g, rowOf(w->t_jiaofeidan, {{"月份", "2"}}), 1);
    ASSERT_EQ(marked(g, "月份"), u8("2/1"));
    AnswerPreview(*ui, pdf);
    click(w->bitbtn_print);
  });
  EXPECT_EQ(stored(u8("select 小区代码 || '/' || 房屋代码 || '/' || 收费年月 || '/' || 实收金额 from 收费汇总表")),
            u8("0001/H1/2005年3月;2005年1月;/200"));
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(u8("壹佰贰拾元整"))) << text.toStdString();
}

// 业主快速缴费管理 → 删除全部记录: the shown rows go; a mark a filter hides stays, and its row.
TEST_F(MarkedWalksTest, FastPaymentDeletesTheShownRowsAndKeepsTheHiddenMark) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2, "120");
  addBill("0001", "H2", "李四", 1, "80");
  menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 3);
    ctrlClickRow(g, 1, 1);
    ctrlClickRow(g, 2, 1);
    ASSERT_EQ(marked(g, "收费金额").section(u8("/"), 1), u8("2"));
    filterGrid(g, "收费金额", u8("<>120"));
    ui->answerMessage(mrYes);
    QAction* all = w->PopupMenu1->findChild<QAction*>(u8("N7"));
    ASSERT_NE(all, nullptr);
    all->trigger();
    EXPECT_EQ(bills(), u8("0001/H1/2:未缴费"));
    filterGrid(g, "收费金额", QString());
    EXPECT_EQ(marked(g, "月份"), u8("2/1")) << "the mark a filter hid was dropped by the deletion";
  });
}

// 业主资料 → 清除余额 over a house whose balance another window stored after the list was read
// (a payment's change): the list no longer shows what the house holds, so no balance is
// cleared, also not the other marked house's, the cashier reads that the record was changed,
// and the other estate's house of the same code is never touched.
TEST_F(MarkedWalksTest, RosterRefusesToClearABalanceWrittenSinceTheListWasRead) {
  exec(u8("update 房屋资料 set 零头=-3 where 房屋代码='H2'"));
  menuWindow<TForm_housecharge>("N56", [&](TForm_housecharge* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 3);
    for (const char* house : {"H1", "H2"}) ctrlClickRow(g, rowOf(w->q_houseinfo, {{"小区代码", "0001"}, {"房屋代码", house}}), 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 2);
    exec(u8("update 房屋资料 set 零头=4.5 where 房屋代码='H1'"));
    ui->answerMessage(mrYes);
    Guard([&] { w->N1Click(); });
    // The refusal names the house whose balance was written meanwhile: its estate and code.
    const QString estate = stored(u8("select 小区名称 from 房屋资料 where 小区代码='0001' and 房屋代码='H1'"));
    EXPECT_EQ(ui->lastMessage().text, RowChangedMessage(u8("小区 ") + estate + u8(" 房屋 H1 张三")));
    EXPECT_FALSE(db()->InTransaction());
  });
  EXPECT_EQ(stored(u8("select group_concat(小区代码 || '/' || 房屋代码 || '=' || 零头, ',') from "
                      "(select * from 房屋资料 order by 房屋代码, 小区代码)")),
            u8("0001/H1=4.5,0002/H1=4.5,0001/H2=-3"));
}

// 清除余额 is all or nothing: a house the database refuses to change leaves every balance as it
// was, no transaction open, and the list showing what is stored.
TEST_F(MarkedWalksTest, RosterRefusedClearingChangesNoBalance) {
  exec(u8("update 房屋资料 set 零头=12.5 where 房屋代码='H1'"));
  exec(u8("update 房屋资料 set 零头=-3 where 房屋代码='H2'"));
  exec(u8("create trigger refuse before update of 零头 on 房屋资料 when old.房屋代码='H2' "
          "begin select raise(abort, 'refused'); end"));
  menuWindow<TForm_housecharge>("N56", [&](TForm_housecharge* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 3);
    for (int row = 0; row < 3; ++row) ctrlClickRow(g, row, 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 3);
    ui->answerMessage(mrYes);
    EXPECT_ANY_THROW(w->N1Click());
    EXPECT_FALSE(db()->InTransaction());
    EXPECT_EQ(w->q_houseinfo->State(), dsBrowse);
    QStringList shown;
    for (w->q_houseinfo->First(); !w->q_houseinfo->Eof(); w->q_houseinfo->Next())
      shown << w->q_houseinfo->FieldByName(u8("小区代码"))->AsString() + u8("/") +
                   w->q_houseinfo->FieldByName(u8("房屋代码"))->AsString() + u8("=") +
                   w->q_houseinfo->FieldByName(u8("零头"))->AsMoney().toString();
    shown.sort();
    EXPECT_EQ(shown.join(u8(",")), u8("0001/H1=12.5,0001/H2=-3,0002/H1=12.5"));
  });
  EXPECT_EQ(stored(u8("select group_concat(小区代码 || '/' || 房屋代码 || '=' || 零头, ',') from "
                      "(select * from 房屋资料 order by 房屋代码, 小区代码)")),
            u8("0001/H1=12.5,0002/H1=12.5,0001/H2=-3"));
}

// 缴费收据 without its template prints nothing and flags nothing: the marked payments keep
// their marks, so the cashier prints them once the template is back.
TEST_F(MarkedWalksTest, ReceiptWindowWithoutTemplateKeepsTheMarks) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2);
  addPayment("0001", "H1", "张三", 1, "09:00:00");
  addPayment("0001", "H1", "张三", 2, "09:10:00", "120");
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
    ui->onWindow<TForm_jiaofeidan_shouju>([&](TForm_jiaofeidan_shouju* r) {
      r->frReport1->ShowProgress = false;
      TDBGridEh* g = r->DBGridEh1;
      ASSERT_EQ(r->q_sfhzb->RecordCount(), 2);
      ctrlClickRow(g, 0, 1);
      ctrlClickRow(g, 1, 1);
      ASSERT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年2月;/2"));
      const QString path = r->ReceiptTemplate();
      ASSERT_TRUE(QFile::rename(path, path + u8(".away")));
      click(r->bitbtn_shouju);
      QFile::rename(path + u8(".away"), path);
      EXPECT_EQ(ui->lastMessage().text, u8("缴费收据打印文件不存在，请与程序员联系！"));
      EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/0,0001/H1/2005年2月;/0"));
      EXPECT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年2月;/2")) << "nothing was printed, yet the marks went";
      r->reject();
    });
    click(w->bitbtn_shouju);
  });
}

// The other prints over marks load their template first as well: without it nothing is
// printed, and the marked rows keep their marks (实收费用明细表 → 收款收据; 业主应缴费用管理 →
// 缴费通知单, whose template is not installed here).
TEST_F(MarkedWalksTest, PrintsWithoutTemplateKeepTheMarks) {
  addBill("0001", "H1", "张三", 1);
  addBill("0001", "H1", "张三", 2);
  addPayment("0001", "H1", "张三", 1, "09:00:00");
  addPayment("0001", "H1", "张三", 2, "09:10:00");
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    w->frReport1->ShowProgress = false;
    TDBGridEh* g = w->DBGridEh1;
    ctrlClickRow(g, 0, 1);
    ctrlClickRow(g, 1, 1);
    ASSERT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年2月;/2"));
    const QString path = ProgramTemplatePath(u8("收款收据.frf"));
    ASSERT_TRUE(QFile::rename(path, path + u8(".away")));
    click(w->SpeedButton1);
    QFile::rename(path + u8(".away"), path);
    EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/0,0001/H1/2005年2月;/0"));
    EXPECT_EQ(marked(g, "收费年月"), u8("2005年1月;,2005年2月;/2")) << "journal: nothing printed, yet the marks went";
  });
  exec(u8("delete from 收费汇总表"));
  exec(u8("update 收费明细表 set 缴费状态='未缴费'"));
  ASSERT_FALSE(QFile::exists(ProgramTemplatePath(u8("澄川收款收据.frf"))));
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    w->frReport1->ShowProgress = false;
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
    TDBGridEh* g = w->DBGridEh2;
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 2);
    ctrlClickRow(g, 0, 1);
    const QString before = marked(g, "月份");
    ASSERT_TRUE(before.endsWith(u8("/1"))) << before.toStdString();
    w->N4->trigger();
    EXPECT_NE(w->windowTitle(), QString::number(QDate::currentDate().year()) + u8("00001"));
    EXPECT_EQ(marked(g, "月份"), before) << "notice: nothing printed, yet the mark went";
  });
}

// A print over marks with none marked refuses in Chinese and shows no form: a blank receipt
// in the preview helps nobody and flags nothing (实收金额明细表 → 套打收据; 业主应缴费用管理 →
// 打印实收收据 → 打印收据).
TEST_F(MarkedWalksTest, PrintsWithNothingMarkedAreRefused) {
  addBill("0001", "H1", "张三", 1);
  addPayment("0001", "H1", "张三", 1, "09:00:00");
  const QString refusal = u8("请先选中要打印的记录！");
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    w->frReport1->ShowProgress = false;
    ASSERT_EQ(w->q_sfhzb->RecordCount(), 1);
    ASSERT_EQ(marked(w->DBGridEh1, "收费年月"), u8("/0"));
    const int before = int(ui->dialogs().size());
    click(w->SpeedButton1);
    ASSERT_EQ(int(ui->dialogs().size()), before + 1) << "the journal's pre-printed receipt showed no refusal";
    EXPECT_EQ(ui->dialogs().last(), ScriptedUi::Dialog::Message) << "a form was shown with nothing marked";
    EXPECT_EQ(ui->lastMessage().text, refusal);
  });
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    clickRow(w->DBGridEh1, rowOf(w->q_houseinfo, {{"小区代码", "0001"}}), 1);
    ui->onWindow<TForm_jiaofeidan_shouju>([&](TForm_jiaofeidan_shouju* r) {
      r->frReport1->ShowProgress = false;
      ASSERT_EQ(r->q_sfhzb->RecordCount(), 1);
      const int before = int(ui->dialogs().size());
      click(r->bitbtn_shouju);
      ASSERT_EQ(int(ui->dialogs().size()), before + 1) << "the receipt window showed no refusal";
      EXPECT_EQ(ui->dialogs().last(), ScriptedUi::Dialog::Message);
      EXPECT_EQ(ui->lastMessage().text, refusal);
      r->reject();
    });
    click(w->bitbtn_shouju);
  });
  EXPECT_EQ(payments(), u8("0001/H1/2005年1月;/0"));
}

// 房屋收费项目管理 → 新增项目: a marked house another seat deleted after the list was read
// refuses the whole, named as the list showed it; no house gets the item and the list is read
// again without the deleted house.
TEST_F(MarkedWalksTest, StandardsWindowRefusesNewItemsWhenAMarkedHouseWasDeleted) {
  exec(u8("delete from 房屋收费项目"));
  menuWindow<TForm_houseitem>("N11", [&](TForm_houseitem* w) {
    TDBGridEh* g = w->DBGridEh1;
    ctrlClickRow(g, rowOf(w->q_houseinfo, {{"小区代码", "0001"}, {"房屋代码", "H1"}}), 1);
    ctrlClickRow(g, rowOf(w->q_houseinfo, {{"小区代码", "0002"}, {"房屋代码", "H1"}}), 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 2);
    exec(u8("delete from 房屋资料 where 小区代码='0002' and 房屋代码='H1'"));
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(u8("物业费")));
    click(w->bitbtn_additem);
    EXPECT_EQ(ui->lastMessage().text, u8("小区 二区 房屋 H1 张三 已被其他电脑删除，没有增加收费项目！房屋列表已经刷新，请核对后再试。"));
    EXPECT_FALSE(w->q_houseinfo->Locate(u8("小区代码;房屋代码"), Variant::array({Variant(u8("0002")), Variant(u8("H1"))})));
  });
  EXPECT_EQ(stored(u8("select count(*) from 房屋收费项目")), u8("0"));
}

// A marked house another seat deleted after the roster was read has no balance to clear; the
// other marked houses are cleared all the same.
TEST_F(MarkedWalksTest, RosterClearsTheOtherHousesWhenAMarkedHouseWasDeleted) {
  exec(u8("update 房屋资料 set 零头=12.5 where 房屋代码='H1'"));
  exec(u8("update 房屋资料 set 零头=-3 where 房屋代码='H2'"));
  menuWindow<TForm_housecharge>("N56", [&](TForm_housecharge* w) {
    TDBGridEh* g = w->DBGridEh1;
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 3);
    ctrlClickRow(g, rowOf(w->q_houseinfo, {{"小区代码", "0001"}, {"房屋代码", "H1"}}), 1);
    ctrlClickRow(g, rowOf(w->q_houseinfo, {{"房屋代码", "H2"}}), 1);
    ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 2);
    exec(u8("delete from 房屋资料 where 房屋代码='H2'"));
    ui->answerMessage(mrYes);
    EXPECT_NO_THROW(w->N1Click());
  });
  EXPECT_EQ(stored(u8("select group_concat(小区代码 || '/' || 房屋代码 || '=' || 零头, ',') from "
                      "(select * from 房屋资料 order by 房屋代码, 小区代码)")),
            u8("0001/H1=0,0002/H1=12.5"));
}
