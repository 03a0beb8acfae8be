// Every program on a data folder has its own scratch and print tables. While this program shows
// a list, a statistic and a receipt, a second program on the same folder (this test program
// started again as a child process) opens the same list, runs the same statistic over another
// period and fills the receipt's print tables; this program keeps showing, sorting and printing
// its own rows.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "billing/jiaofeiguanli.h"
#include "billing/printtables.h"
#include "billing/shoukuan.h"
#include "grid/DBGridEh.h"
#include "platform/datafolder.h"
#include "platform/sourcetree.h"
#include "report/FR_Class.h"
#include "report/FR_Preview.h"
#include "report/FR_Prntr.h"
#include "shell/housesearch.h"
#include "stats/paymentstats.h"
#include "stats/statisticswindow.h"
#include "tests/app/office_fixture.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/pdf_read.h"
#include "tests/support/seats.h"
#include "tests/support/tool_run.h"

namespace {

constexpr const char* kFolder = "SEAT_SCRATCH_DIR";
constexpr const char* kStep = "SEAT_SCRATCH_STEP";

// The owner and item the other seat puts into the receipt's print tables.
const char* const kOtherOwner = "乙座的业主";
const char* const kOtherItem = "乙座的收费";

// `fields` of every row of `data`, joined by "|", in the order shown.
QStringList rowsOf(TDataSet* data, const QStringList& fields) {
  QStringList rows;
  for (data->First(); !data->Eof(); data->Next()) {
    QStringList cells;
    for (const QString& f : fields) cells << data->FieldByName(f)->AsString();
    rows << cells.join(u("|"));
  }
  data->First();
  return rows;
}

QStringList sorted(QStringList rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

void period(TStatisticsWindow* w, int fromMonth, int toMonth) {
  w->DateTimePicker1->SetDate(QDate(2025, fromMonth, 1));
  w->DateTimePicker2->SetDate(QDate(2025, toMonth, 28));
}

}  // namespace

// The other seat: the program's data module on the folder, an operator with the list rights.
// Its step:
//  - "list": opens 房屋状态表 (which empties the scratch table for the new list) and closes it;
//  - "arrears": runs 业主欠费总表 over December 2025 alone;
//  - "print": holds the main database's write lock; once the first seat has filled its own
//    print tables (and waits for the lock to number its receipt), it fills the receipt's print tables with lines of its own, then lets the lock go.
// It writes the rows its scratch table then holds into "result-seat".
TEST(SeatScratchChild, WorksItsStep) {
  const QString folder = EnvText(kFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by SeatScratchTest";
  SetDataFolder(folder);
  ASSERT_TRUE(QDir::setCurrent(folder));
  ResetLoginState();
  CurrentOperatorName = u("乙座");
  for (const char* right : kListRights) RightFlags.set(u(right), true);
  ScriptedUi ui;
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  Dm1->db_local->Open();
  const QString step = EnvText(kStep);
  QStringList result;
  if (step == u("list")) {
    ui.onModal([](QDialog* d) { d->close(); });
    OpenHouseStatusWindow(nullptr);
    Dm1->q_tongyong->Open();
    result << QString::number(Dm1->q_tongyong->RecordCount());
  } else if (step == u("arrears")) {
    TForm_statistics_arrear w;
    w.FillFilterLists();
    EmptyScratchForOpening();
    period(&w, 12, 12);
    w.SpeedButton1->click();
    result << rowsOf(Dm1->q_tongyong, {u("texta"), u("textb"), u("moneya"), u("moneyb")});
  } else if (step == u("print")) {
    Dm1->ADO_system->BeginWriteTrans();
    LeaveMark(folder, u("locked"));
    // The first seat has filled its tables and now waits for the lock.
    EXPECT_TRUE(WaitForMark(folder, u("filled"), 30000));
    PrintRow line, totals;
    line.insert(u("c0"), Variant(u("Z-999")));
    line.insert(u("c1"), Variant(u(kOtherOwner)));
    line.insert(u("c2"), Variant(u(kOtherItem)));
    line.insert(u("c3"), Variant(u("9999")));
    totals.insert(u("c0"), Variant(u("Z-999")));
    totals.insert(u("c1"), Variant(u("Z-999 ") + u(kOtherOwner)));
    FillPrintTables(Dm1->db_local, {{u("表1"), {line}}, {u("表2"), {totals}}});
    Dm1->ADO_system->CommitTrans();
    result << u("filled");
  }
  delete Dm1;
  Dm1 = nullptr;
  WriteSeatResult(folder, u("seat"), result);
}

namespace {

// The office of the fixture (every house occupied, June to December 2025 unpaid) with the
// program started and the administrator logged in.
class SeatScratchTest : public office::OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    fillOffice();
  }
  void TearDown() override {
    if (seat_) EndNow(*seat_);
    OfficeTest::TearDown();
  }

  // Starts the other seat on this folder working `step`.
  void startSeat(const char* step) {
    for (const QString& f : QDir(work_->path()).entryList({u("locked"), u("filled"), u("result-*")}))
      QFile::remove(work_->file(f));
    seat_ = StartSeat(u("SeatScratchChild.*"), {{u(kFolder), work_->path()}, {u(kStep), u(step)}});
    ASSERT_TRUE(StartsWithin(*seat_, 10000));
  }
  // What the other seat wrote once it has ended.
  QStringList seatResult() { return SeatResult(*seat_, work_->path(), u("seat")); }
  // The other seat works `step` to its end.
  QStringList runSeat(const char* step) {
    startSeat(step);
    return seatResult();
  }

  static void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    office::settle(10);
  }
  // A click on the title of the grid's column `column`: the list is read again in that order.
  static void clickTitle(TDBGridEh* grid, int column) {
    const QPoint at = grid->CellRect(grid->ColumnToGridIndex(column), grid->TitleRowCount() - 1).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    office::settleLists();
    EXPECT_TRUE(Dm1->q_tongyong->SQL.last().contains(u("ORDER BY"))) << "the title click did not sort the list";
  }

  std::unique_ptr<QProcess> seat_;
};

}  // namespace

// 房屋状态表: the other seat opening the same list (which empties the table for its new list)
// leaves this seat's six houses in its list, also after a title click reads them again.
TEST_F(SeatScratchTest, ListKeepsItsRowsWhileAnotherSeatOpensTheSameList) {
  ScriptedUi ui;
  startProgram(ui);
  const QStringList fields{u("texta"), u("textb"), u("textc"), u("textd"), u("textf")};
  inWindow<TForm_house_zhuangtai>(ui, "N15", [&](TForm_house_zhuangtai* w) {
    click(w->bitbtn_tj);
    const QStringList shown = rowsOf(Dm1->q_tongyong, fields);
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown.first(), u("A-101|△||张伟|一栋"));
    EXPECT_EQ(runSeat("list"), QStringList{u("0")}) << "the other seat's new list is empty";
    clickTitle(w->DBGridEh1, 0);
    EXPECT_EQ(sorted(rowsOf(Dm1->q_tongyong, fields)), sorted(shown));
  });
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u(" | ")).toStdString();
}

// 业主欠费总表 over October to December: the other seat running it over December alone neither empties
// nor replaces this seat's lines; a title click reads this seat's own lines again.
TEST_F(SeatScratchTest, StatisticKeepsItsLinesWhileAnotherSeatRunsItOverAnotherPeriod) {
  ScriptedUi ui;
  startProgram(ui);
  const QStringList fields{u("texta"), u("textb"), u("textc"), u("moneya"), u("moneyb")};
  inWindow<TForm_statistics_arrear>(ui, "N40", [&](TForm_statistics_arrear* w) {
    period(w, 10, 12);
    click(w->SpeedButton1);
    const QStringList shown = rowsOf(Dm1->q_tongyong, fields);
    // Per house three months and a separator line, and the total line.
    ASSERT_EQ(shown.size(), 6 * 4 + 1) << shown.join(u("\n")).toStdString();
    const QStringList other = runSeat("arrears");
    ASSERT_EQ(other.size(), 6 * 2 + 1) << other.join(u("\n")).toStdString();
    clickTitle(w->DBGridEh1, 0);
    EXPECT_EQ(sorted(rowsOf(Dm1->q_tongyong, fields)), sorted(shown));
  });
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u(" | ")).toStdString();
}

// 实收金额明细表 → 套打收据 of A-101's payment of today, while the other seat fills the receipt's
// print tables after this seat has filled them and before this seat could take the write lock
// (it holds it): the printed receipt holds this seat's payment, none of the other seat's lines.
TEST_F(SeatScratchTest, ReceiptPrintsItsOwnLinesWhileAnotherSeatFillsThePrintTables) {
  const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
  exec(u("insert into 收费汇总表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费项目, 收费年月, 收费金额, "
         "实收金额, 现金, 上次零头, 零头, 缴费时间, 缴费方式, 缴费人, 收款人, 打印, 操作人员, 操作日期) values ('0001', '翠湖花园', "
         "'A', '一栋', '1', 'A-101', '张伟', '物业管理费', '2025年6月;', 132.75, 132.75, 132.75, 0, 0, '%1 09:00:00', "
         "'现金', '张伟', '系统管理员', 0, '系统管理员', '%1 09:00:00')")
           .arg(today));
  const QString form = ProgramTemplatePath(u("收款收据.frf"));
  ASSERT_TRUE(QFile::copy(SourceTreeDir() + QString::fromUtf8("/templates/收款收据.frf"), form));
  const QString pdf = work_->file(u("receipt.pdf"));
  ScriptedUi ui;
  startProgram(ui);
  inWindow<TForm_shoufeimingxibiao>(ui, "N53", [&](TForm_shoufeimingxibiao* w) {
    w->frReport1->ShowProgress = false;
    ASSERT_EQ(w->q_sfhzb->RecordCount(), 1);
    TDBGridEh* grid = w->DBGridEh1;
    const QPoint row = grid->CellRect(grid->ColumnToGridIndex(1), grid->DataRowOffset()).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, row);
    ASSERT_EQ(grid->MarkedRows()->BookmarkCount(), 1);
    startSeat("print");
    ASSERT_TRUE(WaitForMark(work_->path(), u("locked"), 30000));
    ReportPrinter().OutputFileName = pdf;
    ui.onWindow<TfrPreviewForm>([&ui](TfrPreviewForm* preview) {
      ui.answerPrint();
      preview->PrintBtn->click();
      preview->ExitBtn->click();
    });
    OnPrintTablesFilled = [this] { LeaveMark(work_->path(), u("filled")); };
    struct Forget {
      ~Forget() { OnPrintTablesFilled = nullptr; }
    } forget;
    click(w->SpeedButton1);
    EXPECT_EQ(seatResult(), QStringList{u("filled")});
  });
  EXPECT_EQ(count(u("select count(*) from 收费汇总表 where 打印=1 and 房屋代码='A-101' and 缴费时间 like '%1%'").arg(today)), 1);
  const QString text = PdfText(pdf);
  for (const char* own : {"A-101", "张伟", "物业管理费"})
    EXPECT_TRUE(text.contains(u(own))) << own << " missing in " << text.toStdString();
  for (const char* other : {kOtherOwner, kOtherItem, "Z-999"})
    EXPECT_FALSE(text.contains(u(other))) << other << " printed in " << text.toStdString();
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u(" | ")).toStdString();
}
