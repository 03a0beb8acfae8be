// The prints of an office of two estates that keep the same house code A-101, each printed
// through its window as the clerk prints it (menu command, house found, rows marked, print
// button, the preview's print into a PDF file): the receipt, the payment notice of several
// months, the customer notice and the pre-printed receipt name the estate of the house, and the
// notice names each line's period and state. The texts are read back with pdftotext; the first
// page of each is written into the build folder (estate_print_*.png) to be looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include "billing/jiaofeidan.h"
#include "billing/jiaofeiguanli.h"
#include "billing/shoukuan.h"
#include "grid/DBGridEh.h"
#include "platform/sourcetree.h"
#include "report/FR_Preview.h"
#include "report/FR_Prntr.h"
#include "report/FR_Report.h"
#include "shell/housesearch.h"
#include "tests/app/office_fixture.h"
#include "tests/support/pdf_read.h"
#include "tests/support/shots.h"

using namespace office;

namespace {

// The second estate's name: an everyday one, and one of the field's forty characters (the
// prints show it whole, wrapped within its box, the house code and owner still beside it).
const char* const kLongName = "东湖苑滨江国际花园城市综合体二期北区商住两用物业管理服务中心南门东侧第三组团二号";

class EstatePrints : public OfficeTest, public ::testing::WithParamInterface<const char*> {
 protected:
  const QString name_ = u(GetParam());
  // The file name of a page written into the build folder, of the long name's office apart.
  QString shot(const char* base) const { return u(base) + (name_ == u("东湖苑") ? QString() : u("_long")); }

  // The second estate's house A-101 (the first estate keeps one too) with three months of
  // 卫生费 25 and 物业费 240, January paid in cash, and January's payment in the journal.
  void SetUp() override {
    OfficeTest::SetUp();
    fillOffice();
    exec(u("update 小区资料 set 小区名称='%1' where 小区代码='0002'").arg(name_));
    exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用状况, 零头) "
           "values ('0002', '%1', 'C', '东一栋', '1', 'A-101', '周杰', 90, '入住', 0)").arg(name_));
    for (int month = 1; month <= 3; ++month) {
      for (const auto& [item, amount] : {std::pair{"卫生费", 25}, {"物业费", 240}}) {
        const bool paid = month == 1;
        exec(u("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, "
               "收费金额, 计算公式, 面积或数量, 本月表数, 上月表数, 开始日期, 结束日期, 年度, 月份, 缴费状态, 缴费时间, 收款人, "
               "单据号码) values ('0002', '东湖苑', 'C', '东一栋', '1', 'A-101', '周杰', '%1', %2, %2, '单价*数量', 1, 0, 0, "
               "'2025-%3-01 00:00:00', '2025-%3-28 00:00:00', '2025', '%8', '%4', %5, %6, %7)")
                 .arg(u(item))
                 .arg(amount)
                 .arg(month, 2, 10, QLatin1Char('0'))
                 .arg(paid ? u("现金") : u("未缴费"), paid ? u("'2025-01-20 10:00:00'") : u("null"),
                      paid ? u("'系统管理员'") : u("null"), paid ? u("'00000900'") : u("null"))
                 .arg(month));
      }
    }
    exec(u("insert into 收费汇总表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费项目, 收费年月, 年度, "
           "月份, 收费金额, 现金, 实收金额, 上次零头, 零头, 缴费时间, 缴费方式, 缴费人, 收款人, 单据号码, 打印, 操作人员, 操作日期) "
           "values ('0002', '东湖苑', 'C', '东一栋', '1', 'A-101', '周杰', '卫生费,物业费', '2025年1月;', '2025', '1', 265, "
           "265, 265, 0, 0, '2025-01-20 10:00:00', '现金', '周杰', '系统管理员', '00000900', 0, '系统管理员', "
           "'2025-01-20 10:00:00')"));
    for (const char* table : {"收费明细表", "收费汇总表"})
      exec(u("update %1 set 小区名称='%2' where 小区代码='0002'").arg(u(table), name_));
    ScriptedUi login;
    startProgram(login);
  }
  void TearDown() override {
    ReportPrinter().OutputFileName.clear();
    for (const QString& file : copied_) QFile::remove(file);
    OfficeTest::TearDown();
  }

  // The shipped template `file` put into the data folder, as an office that installed it has it.
  void installTemplate(const char* file) {
    const QString target = ProgramTemplatePath(u(file));
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(SourceTreeDir() + QString::fromUtf8("/templates/") + u(file), target)) << file;
    copied_ << target;
  }

  // Answers the report's progress window and preview that `trigger` opens: the preview's print
  // button prints into `pdf`. Returns whether a preview was shown.
  bool printPreview(ScriptedUi& ui, const QString& pdf, const std::function<void()>& trigger) {
    ReportPrinter().OutputFileName = pdf;
    bool shown = false;
    auto progressEnds = [](QDialog* d) {
      waitUntilClosed(d);
    };
    std::function<void(QDialog*)> previewOrProgress = [&](QDialog* d) {
      if (qobject_cast<TfrProgressForm*>(d)) {
        ui.onModal(previewOrProgress);
        progressEnds(d);
        return;
      }
      if (auto* preview = qobject_cast<TfrPreviewForm*>(d)) {
        shown = true;
        ui.answerPrint();
        ui.onModal(progressEnds);
        ClickAt(preview->PrintBtn);
      } else {
        ADD_FAILURE() << "the print opened " << d->metaObject()->className() << ", not the preview";
      }
      d->close();
    };
    ui.onModal(previewOrProgress);
    trigger();
    settle(10);
    return shown;
  }

  // Whether `text` holds the characters of `name` in their order: a long name wraps in its box,
  // and the PDF's text may put what stands beside its first line between its lines.
  static bool namedIn(const QString& text, const QString& name) {
    qsizetype at = 0;
    for (const QChar c : name) {
      at = text.indexOf(c, at);
      if (at < 0) return false;
      ++at;
    }
    return true;
  }

  // The PDF's text; its first page written into the build folder as `name`.png.
  QString readBack(const QString& pdf, const QString& name) {
    EXPECT_TRUE(QFileInfo::exists(pdf)) << "no PDF written for " << name.toStdString();
    SavePdfPages(pdf, shotPath(name), 80, 1, 1, true);
    return PdfText(pdf);
  }

  // In the bill window, the second estate's A-101 of the two houses the search finds.
  static void chooseSecondEstatesHouse(TForm_jiaofeidan_duoyue* w) {
    w->Edit1->setFocus();
    TypeText(w->Edit1, u("A-101"));
    ClickAt(w->bitbtn_seek);
    settleLists();
    ASSERT_EQ(w->q_houseinfo->RecordCount(), 2) << "both estates keep A-101";
    for (w->q_houseinfo->First(); !w->q_houseinfo->Eof(); w->q_houseinfo->Next())
      if (w->q_houseinfo->FieldByName(u("小区代码"))->AsString() == u("0002")) break;
    settleLists();
    ASSERT_EQ(w->t_jiaofeidan->RecordCount(), 6) << "the bills of 东湖苑's A-101";
  }

  QTemporaryDir out_;
  QStringList copied_;
};

// 打印收费单 of the bill window with nothing marked: all six rows of three months, January's
// paid. Each line shows its period and its state, and the house's estate is named.
TEST_P(EstatePrints, PaymentNoticeNamesTheEstateEachLinesMonthAndState) {
  installTemplate("缴费通知单.frf");
  ScriptedUi ui;
  QString text;
  inWindow<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
    chooseSecondEstatesHouse(w);
    const QString pdf = out_.filePath(u("notice.pdf"));
    EXPECT_TRUE(printPreview(ui, pdf, [&] { ClickAt(w->bitbtn_print); })) << ui.messageTexts().join(u(" | ")).toStdString();
    text = readBack(pdf, shot("estate_print_notice"));
  });
  const QString bare = QString(text).remove(QRegularExpression(u("\\s")));
  EXPECT_TRUE(namedIn(bare, name_)) << text.toStdString();
  for (const QString& shown : {u("A-101"), u("周杰"), u("2025年1月1日"), u("2025年2月1日"), u("2025年3月1日"),
                               u("2025年3月28日"), u("现金"), u("未缴费")})
    EXPECT_TRUE(bare.contains(shown)) << shown.toStdString() << " not on the notice:\n" << text.toStdString();
  EXPECT_FALSE(bare.contains(u("翠湖花园"))) << text.toStdString();
  // One state per line: two paid lines, four unpaid.
  EXPECT_EQ(bare.count(u("现金")), 2) << text.toStdString();
  EXPECT_EQ(bare.count(u("未缴费")), 4) << text.toStdString();
}

// 打印实收收据 of the bill window (the window 打印实收金额发票), then 打印收据 of the payment
// marked: the window's list and the receipt name the estate beside the house code.
TEST_P(EstatePrints, ReceiptNamesTheEstateOfTheHouse) {
  installTemplate("缴费收据.frf");
  ScriptedUi ui;
  QString text;
  inWindow<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
    chooseSecondEstatesHouse(w);
    ui.onModal([&](QDialog* r) {
      settleLists();
      auto* grid = r->findChild<TCustomDBGridEh*>(u("DBGridEh1"));
      auto* print = r->findChild<QToolButton*>(u("bitbtn_shouju"));
      if (!grid || !print) {
        ADD_FAILURE() << "the receipt window has no list or no 打印收据";
      } else {
        SaveShot(r->grab(), shotPath(shot("estate_print_receipt_window") + u(".png")));
        // The window's list names the estate beside the house code.
        TColumnsEhList& columns = grid->VisibleColumns();
        int code = -1, estate = -1;
        for (int i = 0; i < columns.Count(); ++i) {
          if (columns[i]->Title()->Caption() == u("房屋代码")) code = i;
          if (columns[i]->Title()->Caption() == u("小区")) estate = i;
        }
        EXPECT_GE(code, 0);
        EXPECT_EQ(estate, code + 1) << "打印实收金额发票 lists the house code without its estate";
        grid->MarkedRows()->SetCurrentRowMarked(true);
        const QString pdf = out_.filePath(u("receipt.pdf"));
        EXPECT_TRUE(printPreview(ui, pdf, [&] { ClickAt(print); })) << ui.messageTexts().join(u(" | ")).toStdString();
        text = readBack(pdf, shot("estate_print_receipt"));
      }
      r->close();
    });
    ClickAt(w->bitbtn_shouju);
  });
  const QString bare = QString(text).remove(QRegularExpression(u("\\s")));
  EXPECT_TRUE(namedIn(bare, (u("小区：") + name_).normalized(QString::NormalizationForm_KC))) << text.toStdString();
  for (const QString& shown : {u("房屋代码：A-101"), u("周杰"), u("265.00")})
    EXPECT_TRUE(bare.contains(shown.normalized(QString::NormalizationForm_KC))) << shown.toStdString() << " not on the receipt:\n"
                                                                                 << text.toStdString();
}

// 打印澄川交费通知单 of the bill window for February: the notice names the estate.
TEST_P(EstatePrints, CustomerNoticeNamesTheEstateOfTheHouse) {
  installTemplate("澄川收款收据.frf");
  ScriptedUi ui;
  QString text;
  inWindow<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
    chooseSecondEstatesHouse(w);
    for (w->t_jiaofeidan->First(); !w->t_jiaofeidan->Eof(); w->t_jiaofeidan->Next())
      if (w->t_jiaofeidan->FieldByName(u("月份"))->AsString() == u("2")) w->DBGridEh2->MarkedRows()->SetCurrentRowMarked(true);
    const QString pdf = out_.filePath(u("customer.pdf"));
    EXPECT_TRUE(printPreview(ui, pdf, [&] { w->N4->trigger(); })) << ui.messageTexts().join(u(" | ")).toStdString();
    text = readBack(pdf, shot("estate_print_customer_notice"));
  });
  const QString bare = QString(text).remove(QRegularExpression(u("\\s")));
  EXPECT_TRUE(namedIn(bare, name_)) << text.toStdString();
  for (const QString& shown : {u("A-101"), u("周杰"), u("25.00")})
    EXPECT_TRUE(bare.contains(shown)) << shown.toStdString() << " not on the customer notice:\n" << text.toStdString();
}

// 实收金额明细表's 打印 of the second estate's payment on the pre-printed form: its payer line
// names the estate before the house.
TEST_P(EstatePrints, PrePrintedReceiptNamesTheEstateOfTheHouse) {
  installTemplate("收款收据.frf");
  ScriptedUi ui;
  QString text;
  inWindow<TForm_shoufeimingxibiao>(ui, "N53", [&](TForm_shoufeimingxibiao* w) {
    w->Edit1->setText(u("A-101"));
    ClickAt(w->SpeedButton2);
    settleLists();
    w->q_sfhzb->First();
    while (!w->q_sfhzb->Eof() && w->q_sfhzb->FieldByName(u("小区代码"))->AsString() != u("0002")) w->q_sfhzb->Next();
    ASSERT_FALSE(w->q_sfhzb->Eof()) << "the journal does not list 东湖苑's payment";
    auto* grid = w->findChild<TCustomDBGridEh*>(u("DBGridEh1"));
    ASSERT_NE(grid, nullptr);
    grid->MarkedRows()->SetCurrentRowMarked(true);
    const QString pdf = out_.filePath(u("preprinted.pdf"));
    EXPECT_TRUE(printPreview(ui, pdf, [&] { ClickAt(w->SpeedButton1); })) << ui.messageTexts().join(u(" | ")).toStdString();
    text = readBack(pdf, shot("estate_print_preprinted"));
  });
  const QString bare = QString(text).remove(QRegularExpression(u("\\s")));
  EXPECT_TRUE(namedIn(bare, name_ + u("A-101周杰"))) << text.toStdString();
}

// 房屋状态表 → 统计: both estates' A-101 listed, each with its estate beside the code; the counts
// under 入住 and 空置 stay under their columns.
TEST_P(EstatePrints, HouseStatusListNamesEachHousesEstate) {
  ScriptedUi ui;
  inWindow<TForm_house_zhuangtai>(ui, "N15", [&](TForm_house_zhuangtai* w) {
    ClickAt(w->bitbtn_tj);
    settleLists();
    SaveShot(w->grab(), shotPath(shot("estate_list_house_status") + u(".png")));
    TDataSet* rows = w->DBGridEh1->DataSource()->DataSet();
    TColumnsEhList& columns = w->DBGridEh1->VisibleColumns();
    int code = -1, estate = -1;
    for (int i = 0; i < columns.Count(); ++i) {
      if (columns[i]->Title()->Caption() == u("房屋代码")) code = i;
      if (columns[i]->Title()->Caption() == u("小区")) estate = i;
    }
    ASSERT_GE(code, 0);
    ASSERT_EQ(estate, code + 1) << "the column 小区 beside 房屋代码";
    QStringList shown;
    for (rows->First(); !rows->Eof(); rows->Next())
      if (rows->FieldByName(columns[code]->FieldName())->AsString() == u("A-101"))
        shown << rows->FieldByName(columns[estate]->FieldName())->AsString();
    QStringList both{name_, u("翠湖花园")};
    shown.sort();
    both.sort();
    EXPECT_EQ(shown, both);
    for (int i = 0; i < columns.Count(); ++i) {
      if (columns[i]->Title()->Caption().remove(QLatin1Char(' ')) == u("入住"))
        EXPECT_EQ(w->DBGridEh1->FooterCellText(0, columns[i]), u("7"));
      if (columns[i]->Title()->Caption().remove(QLatin1Char(' ')) == u("空置"))
        EXPECT_EQ(w->DBGridEh1->FooterCellText(0, columns[i]), u("0"));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(SecondEstateNamed, EstatePrints, ::testing::Values("东湖苑", kLongName));

}  // namespace
