// The office changes its receipt with the designer's tools: the amount's display format through
// the inspector and the format dialog, a field dragged from the field list, a group condition
// built in the expression builder; saved, built over a payment and printed, the PDF read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "designer/FR_BandEd.h"
#include "designer/FR_Desgn.h"
#include "designer/FR_Expr.h"
#include "designer/FR_Flds.h"
#include "designer/FR_Insp.h"
#include "designer/FR_Small.h"
#include "report/FR_Built.h"
#include "report/FR_Ctrls.h"
#include "report/FR_Prntr.h"
#include "report/FR_Report.h"
#include "tests/designer/receipt_data.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"
#include "tests/support/tool_run.h"
#include "tests/support/window_active.h"
#include "tests/support/shots.h"

namespace {

using receipttest::pdfText;
using receipttest::ReceiptData;

// Pending events are processed first so the widget's latest changes are painted before the grab;
// the picture is saved beside the test executable under the given name.
void shot(QWidget* w, const char* name) {
  QCoreApplication::processEvents();
  SaveShot(w->grab(), QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name));
}

// The row is scrolled into view first, because the rectangle of a row outside the viewport would
// give a point the click cannot reach; the click then lands on the row's centre, so the list's own
// selection handling runs as it would for a user.
void clickRow(QListWidget* list, int row) {
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void clickText(QListWidget* list, const QString& text) {
  // Exactly one exact match is required; no match or several fail the calling test with the text
  // instead of clicking an arbitrary row.
  const auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  clickRow(list, list->row(found[0]));
}

TfrView* objectShowing(TfrPage* page, const QString& text) {
  // Memo lines are joined with no separator before the comparison, and the first matching object
  // is returned; null means no object shows that text.
  for (auto& o : page->Objects)
    if (o->Memo.join("") == text) return o.get();
  return nullptr;
}

TEST(ReceiptToolsTest, FormatFieldAndGroupConditionReachThePrintedReceipt) {
  WorkFolder work;
  const QString path = receipttest::CopyShippedReceipt(work);
  ASSERT_FALSE(path.isEmpty());
  // The amount is stored as 12345.6, so the display format chosen later must turn it into
  // "12345,60" on the printed page.
  ReceiptData data(work.path(), "12345.6", u("壹万贰仟叁佰肆拾伍元陆角"));
  // The receipt's rows are grouped by the charge item: a group header just above the rows.
  {
    // The group header is added and saved through a report with no designer, so the designer later
    // opens a file that already holds GroupHeader1 with the condition "[xh]".
    TfrReport prepared(&data.owner);
    ASSERT_TRUE(prepared.LoadFromFile(path));
    auto* group = static_cast<TfrBandView*>(prepared.Pages[0]->Add(CreateViewByType(gtBand)));
    group->Name = "GroupHeader1";
    group->SetBandKind(16);
    group->SetBounds(0, 146, 758, 4);
    group->FormatStr = "[xh]";
    ASSERT_TRUE(prepared.SaveToFile(path));
  }
  auto* report = new TfrReport(&data.owner);
  report->ShowProgress = false;
  ASSERT_TRUE(report->OpenTemplateFile(path));
  // Both remembered sources are emptied before the designer opens, so the dataset clicks below do
  // the choosing themselves.
  LastFieldListSource().clear();
  LastPickerSource().clear();

  ScriptedUi ui;
  RegisterReportDesigner();
  // Each expression is a bracketed dataset name, a dot and the quoted field name: the amount
  // memo's existing text, the text expected on the dropped object, and the group condition
  // expected at the end.
  const QString amount = u("[frDS_biao2.\"小写金额\"]");
  const QString dragged = u("[frDS_biao2.\"房屋代码\"]");
  const QString condition = u("[frDBDataSet1.\"收费项目\"]");
  // OpenDesigner blocks until ExitB closes the designer, so every step of the test runs inside
  // this handler.
  ui.onModal([&](QDialog* d) {
    auto* f = qobject_cast<TfrDesignerForm*>(d);
    ASSERT_NE(f, nullptr);
    f->setWindowState(Qt::WindowNoState);
    f->resize(1280, 900);
    f->activateWindow();
    ASSERT_TRUE(WindowActiveWithin(f));
    TfrPage* page = f->Model().Page();

    // 1. The amount's display format: inspector row "..." -> format dialog, number "1234,50".
    TfrView* amountView = objectShowing(page, amount);
    ASSERT_NE(amountView, nullptr);
    const QPoint at(amountView->Left + 5, amountView->Top + 5);
    QTest::mouseMove(f->DesignSurface, at);
    QTest::mouseClick(f->DesignSurface, Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClick(f->DesignSurface, Qt::Key_F11);
    TfrInspForm* insp = f->Inspector;
    // FindRow gives a negative row when the property is absent, which the next line rejects.
    const int row = insp->FindRow("DisplayFormat");
    ASSERT_GE(row, 0);
    const QRect cell = insp->Grid->visualRect(insp->Grid->model()->index(row, 1));
    QTest::mouseClick(insp->Grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The handler is registered before the click on EditBtn below, since the format dialog is
    // modal and would otherwise block the test.
    ui.onModal([&](QDialog* fd) {
      auto* fmt = qobject_cast<TfrFmtForm*>(fd);
      ASSERT_NE(fmt, nullptr);
      // Category row 1, then the "1234,50" type, two decimals and a comma separator; Button1
      // accepts the dialog.
      clickRow(fmt->CatLB, 1);
      clickText(fmt->TypeLB, u("1234,50"));
      fmt->DecEdit->setText("2");
      fmt->SplEdit->setText(",");
      shot(fd, "receipt_tools_format.png");
      QTest::mouseClick(fmt->Button1, Qt::LeftButton);
    });
    QTest::mouseClick(insp->EditBtn, Qt::LeftButton);
    // The category read from bits 24 to 27 of Format must be 1, the row clicked in the dialog's
    // category list.
    EXPECT_EQ((amountView->Format >> 24) & 0x0F, 1u);

    // 2. A field dragged from the field list into the summary, right of the signatures.
    f->action("FieldListItem")->trigger();
    TfrInsFieldsForm* list = f->FieldList;
    ASSERT_TRUE(list && list->isVisible());
    clickText(list->DatasetsLB, "frDS_biao2");
    clickText(list->FieldsLB, u("房屋代码"));
    // The mime data comes from the field list's own model for its selected field, as a real drag
    // would carry it; it is owned here because no QDrag takes it.
    std::unique_ptr<QMimeData> mime(list->FieldsLB->model()->mimeData(list->FieldsLB->selectionModel()->selectedIndexes()));
    ASSERT_TRUE(mime);
    const QPoint drop(520, 230);
    // The enter event is sent before the drop, in the order a real drag delivers them; the drop
    // point is in the surface's coordinates.
    QDragEnterEvent enter(drop, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->DesignSurface, &enter);
    QDropEvent dropped(QPointF(drop), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->DesignSurface, &dropped);
    ASSERT_NE(objectShowing(page, dragged), nullptr);

    // 3. The group condition: Enter on the group header -> group editor -> "..." -> builder,
    //    whose field button picks the charge item.
    TfrView* group = page->FindObject("GroupHeader1");
    ASSERT_NE(group, nullptr);
    f->SelectByName("GroupHeader1");
    // Three handlers nest: group editor, expression builder, field picker; each is registered
    // before the click that opens its dialog, ExprBtn for the builder and InsDBBtn for the picker.
    ui.onModal([&](QDialog* gd) {
      auto* ge = qobject_cast<TfrGroupEditorForm*>(gd);
      ASSERT_NE(ge, nullptr);
      EXPECT_EQ(ge->Edit1->text(), "[xh]");
      ui.onModal([&](QDialog* bd) {
        auto* x = qobject_cast<TfrExprForm*>(bd);
        ASSERT_NE(x, nullptr);
        // Selecting all of "[xh]" first makes the picked field replace it instead of being
        // inserted beside it.
        x->ExprMemo->selectAll();
        ui.onModal([&](QDialog* pd) {
          auto* picker = qobject_cast<TfrFieldsForm*>(pd);
          ASSERT_NE(picker, nullptr);
          clickText(picker->DatasetsLB, "frDBDataSet1");
          clickText(picker->FieldsLB, u("收费项目"));
          shot(pd, "receipt_tools_field_picker.png");
          QTest::mouseDClick(picker->FieldsLB->viewport(), Qt::LeftButton, {},
                             picker->FieldsLB->visualItemRect(picker->FieldsLB->currentItem()).center());
        });
        QTest::mouseClick(x->InsDBBtn, Qt::LeftButton);
        shot(bd, "receipt_tools_expression.png");
        QTest::mouseClick(x->Button1, Qt::LeftButton);
      });
      QTest::mouseClick(ge->ExprBtn, Qt::LeftButton);
      shot(gd, "receipt_tools_group.png");
      QTest::keyClick(ge->Edit1, Qt::Key_Return);
    });
    f->DesignSurface->setFocus();
    // Enter on the surface, with the group header selected, opens the group editor whose handler
    // is above.
    QTest::keyClick(f->DesignSurface, Qt::Key_Return);
    EXPECT_EQ(group->FormatStr, condition);

    // The designer is the active window again (the field list and the inspector float).
    f->activateWindow();
    ASSERT_TRUE(WindowActiveWithin(f));
    f->DesignSurface->setFocus();
    shot(f, "receipt_tools_designer.png");
    QTest::keyClick(f->DesignSurface, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f->IsModified());
    // Only when the save failed: the exit question is answered No so ExitB does not wait, and the
    // message then fails the check after OpenDesigner.
    if (f->IsModified()) ui.answerMessage(mrNo);
    f->button("ExitB")->Click();
  });
  EXPECT_EQ(report->OpenDesigner(), mrOk);
  RegisteredDesigner() = nullptr;
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(" | ").toStdString();

  // Read again, built and printed.
  auto* again = new TfrReport(&data.owner);
  again->ShowProgress = false;
  ASSERT_TRUE(again->OpenTemplateFile(path));
  // The template is read again from the file, so these checks see only what the save kept.
  TfrPage* page = again->Pages[0].get();
  ASSERT_NE(objectShowing(page, dragged), nullptr);
  EXPECT_EQ(static_cast<TfrBandView*>(page->FindObject("GroupHeader1"))->FormatStr, condition);
  ASSERT_TRUE(again->BuildReport());
  const QString pdf = work.file("receipt_tools.pdf");
  ReportPrinter().OutputFileName = pdf;
  again->PrintBuiltPages(QString(), 1, 0, true);
  ReportPrinter().OutputFileName.clear();
  const QString text = pdfText(pdf);
  // The raw stored value must be gone, replaced by two decimals after a comma.
  EXPECT_TRUE(text.contains(u("12345,60"))) << text.toStdString();
  EXPECT_FALSE(text.contains(u("12345.6"))) << text.toStdString();
  // The dragged house code prints on the signature line, right of the payer's signature.
  QString signatures;
  // The last line holding the payer's signature label is kept; the text after that label must hold
  // the 'H' of the house code "H1".
  for (const QString& line : text.split('\n'))
    if (line.contains(u("交款人(签字)"))) signatures = line;
  EXPECT_TRUE(signatures.mid(signatures.indexOf(u("交款人(签字)"))).contains('H')) << text.toStdString();
  for (const QString& expected : {u("张三"), u("水费"), u("壹万贰仟叁佰肆拾伍元陆角"), u("李收银")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
  SavePdfPages(pdf, QCoreApplication::applicationDirPath() + u("/receipt_tools_printed"), 60, 1, 1);
  // Undoes the settings file set in CopyShippedReceipt, as at the end of the design test.
  SetUserSettingsFile(QString());
}

}  // namespace
