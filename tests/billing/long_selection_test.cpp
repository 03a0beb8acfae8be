// A long run of houses marked in the bill window (业主应缴费用管理) with the keyboard and the mouse,
// opened through the main window's menu: Shift+PageDown, Shift+End, Shift+Home, Shift+PageUp
// and Shift+click mark the houses between the anchor and the row reached, each once; the bill
// list beside them follows the house the move ends on, read once per key rather than once per
// house passed, its footer the sum of that house's bills.
#include "tests/billing/fee_windows.h"

#include "grid/DBGridEhBookmarks.h"

namespace {

constexpr int kHouses = 150;

QString runHouseCode(int i) { return u8("K%1").arg(i, 3, 10, QLatin1Char('0')); }

class LongSelectionTest : public FeeWindowsTest {
 protected:
  void SetUp() override {
    FeeWindowsTest::SetUp();
    // K001 … K150 besides the fixture's H1 and H2; every tenth house billed 物业费 (100.00 a
    // month) for three months.
    for (int i = 1; i <= kHouses; ++i) addHouse(runHouseCode(i), u8("业主%1").arg(i));
    QList<EstateHouseKey> keys;
    QVector<BillHouse> billed;
    for (int i = 10; i <= kHouses; i += 10) {
      keys << EstateHouseKey{u8("0001"), runHouseCode(i)};
      billed << billHouse(runHouseCode(i).toUtf8().constData());
    }
    AssignChargeItems(db(), keys, kAllChargeItems, CurrentOperatorName);
    billMonths(billed, 2005, 1, 2005, 3);
  }
};

// `field` of every marked record, in the marks' order.
QStringList marksOf(TDBGridEh* grid, const char* field) {
  TDataSet* data = grid->DataSource()->DataSet();
  QStringList out;
  for (const QString& mark : grid->MarkedRows()->ReachableBookmarks())
    out << data->ValueOf(mark.toLatin1(), u8(field)).toString();
  return out;
}

QStringList houseCodes(int first, int last) {
  QStringList out;
  for (int i = first; i <= last; ++i) out << runHouseCode(i);
  return out;
}

TColumnEh* billColumn(TDBGridEh* grid, const char* field) {
  for (int i = 0; i < grid->Columns()->Count(); ++i)
    if (grid->Columns()->Items(i)->FieldName() == u8(field)) return grid->Columns()->Items(i);
  return nullptr;
}

TEST_F(LongSelectionTest, MarksTheRunOfHousesAndTheBillsFollowOncePerKey) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::ShiftModifier;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    // The last marked house and the house reached (1-based in K001 … K150); the page is the
    // number of rows the list shows.
    std::function<int(int page)> last;
  };
  const std::vector<Case> cases = {
      {"Shift+PageDown twice", {{Qt::Key_PageDown}, {Qt::Key_PageDown}}, [](int page) { return 1 + 2 * page; }},
      {"Shift+End", {{Qt::Key_End}}, [](int) { return kHouses; }},
      {"Shift+End, then Shift+PageUp", {{Qt::Key_End}, {Qt::Key_PageUp}}, [](int page) { return kHouses - page; }},
      {"Shift+End, then Shift+Home", {{Qt::Key_End}, {Qt::Key_Home}}, [](int) { return 1; }},
      {"Shift+Down three times past the end of a page",
       {{Qt::Key_PageDown}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}},
       [](int page) { return 1 + page + 3; }},
  };
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    typeInto(w->Edit1, u8("K"));
    click(w->bitbtn_seek);
    ASSERT_EQ(w->q_houseinfo->RecordCount(), kHouses);
    TDBGridEh* houses = w->DBGridEh1;
    int reads = 0;
    const TDataSetNotifyEvent opened = w->t_jiaofeidan->AfterOpen;
    w->t_jiaofeidan->AfterOpen = [&reads, opened](TDataSet* data) {
      ++reads;
      if (opened) opened(data);
    };
    TColumnEh* amount = billColumn(w->DBGridEh2, "收费金额");
    ASSERT_NE(amount, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      clickRow(houses, 0, 1);
      houses->setFocus();
      QTest::keyClick(houses, Qt::Key_Home);  // K001, the anchor of the marking
      ASSERT_EQ(w->q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), runHouseCode(1));
      const int page = houses->VisibleDataRowCount();
      reads = 0;
      for (const Key& k : c.keys) QTest::keyClick(houses, k.key, k.mods);
      QApplication::processEvents();
      const int last = std::min(c.last(page), kHouses);
      EXPECT_EQ(marksOf(houses, "房屋代码"), houseCodes(1, last));
      EXPECT_EQ(w->q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), runHouseCode(last));
      EXPECT_LE(reads, int(c.keys.size())) << "the bill list was read for houses passed over";
      // The bills of the house reached, and their sum in the footer.
      const int bills = last % 10 == 0 ? 3 : 0;
      EXPECT_EQ(w->t_jiaofeidan->RecordCount(), bills);
      if (bills > 0) EXPECT_EQ(w->DBGridEh2->FooterCellText(0, amount), u8("300"));
    }
    // Shift+click a page down from a plain click marks the rows between them.
    clickRow(houses, 0, 1);
    const int clicked = w->q_houseinfo->RecNo();
    reads = 0;
    const int below = std::min(houses->VisibleDataRowCount() - 1, 12);
    const QPoint at = houses->CellRect(houses->ColumnToGridIndex(1), houses->DataRowOffset() + below).center();
    QTest::mouseClick(houses->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(marksOf(houses, "房屋代码"), houseCodes(clicked, clicked + below));
    EXPECT_LE(reads, 1);
  });
}

// The bill rows of one house marked with Shift+End: every row once, the footer still the sum of
// all of them, and a move back with Shift+Home leaves the anchor alone marked.
TEST_F(LongSelectionTest, MarkedBillRowsKeepTheirFooterSum) {
  billH1(1, 12);
  menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
    typeInto(w->Edit1, u8("H1"));
    click(w->bitbtn_seek);
    clickRow(w->DBGridEh1, 0, 1);
    ASSERT_EQ(w->q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), u8("H1"));
    TDBGridEh* bills = w->DBGridEh2;
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 12);
    TColumnEh* amount = billColumn(bills, "收费金额");
    ASSERT_NE(amount, nullptr);
    clickRow(bills, 0);
    QTest::keyClick(bills, Qt::Key_End, Qt::ShiftModifier);
    QApplication::processEvents();
    QStringList all;
    for (int month = 12; month >= 1; --month) all << QString::number(month);
    EXPECT_EQ(marksOf(bills, "月份"), all);
    EXPECT_EQ(bills->FooterCellText(0, amount), u8("1200"));
    QTest::keyClick(bills, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(marksOf(bills, "月份"), QStringList{u8("12")});
    EXPECT_EQ(bills->FooterCellText(0, amount), u8("1200"));
  });
}

}  // namespace
