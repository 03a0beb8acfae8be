/*
 * The print setup dialog of a list grid: it shows a print component's margins, fitting options and
 * print font, checks the typed margins against the printer of the shared preview, and writes the
 * values back only when the dialog is accepted. Execute binds the component, fills the boxes
 * through LoadFrom, runs the dialog modally, calls StoreTo on acceptance and then unbinds. accept
 * runs CheckMargins first, which relies on the texts LoadFrom recorded to tell changed margins
 * from untouched ones. One dialog is shared by all callers through SharedPageSetupDialog.
 */
#include "grid/PrnDgDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "grid/PrnDbgeh.h"
#include "grid/PrntsEh.h"
#include "grid/PrvFrmEh.h"
#include "platform/format.h"
#include "platform/inputchars.h"
#include "platform/typednumber.h"
#include "platform/ui.h"
#include "platform/enterkey.h"

namespace {

// Shows a margin through its double value, so the text is what FloatToStr gives for that number.
QString marginText(Money m) { return FloatToStr(m.toDouble()); }

// The number typed in a margin box, read as every number box reads one (an input method's
// full-width digits and point count as typed ones); EConvertError for a text that is no number.
double typedMargin(const QLineEdit* e) { return ReadNumberBoxText(e->text()); }

// Money keeps ten-thousandths of the unit, so the typed number is scaled by 10000 and rounded:
// 1.23456 becomes 12345.6 and then 12346 units.
Money marginValue(const QLineEdit* e) {
  const double v = typedMargin(e);
  // Beyond any paper and beyond the money type: never turned into another number.
  if (!std::isfinite(v) || std::fabs(v) > 1e9)
    throw Exception(QStringLiteral("页边距“%1”超出范围").arg(e->text().trimmed()));
  return Money::fromUnits(int64_t(std::nearbyint(v * 10000.0)));
}

// A guarded pointer clears itself when the dialog is destroyed, so SharedPageSetupDialog then
// builds a new one.
QPointer<TfPrnDBGridEhSetupDialog> g_dialog;

}  // namespace

TfPrnDBGridEhSetupDialog::TfPrnDBGridEhSetupDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fPrnDBGridEhSetupDialog"));
  setWindowTitle(QStringLiteral("打印设置"));
  resize(368, 185);
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  main->addLayout(top);

  gbPrintFields = new QGroupBox(QStringLiteral("页边距(&M)"), this);
  gbPrintFields->setObjectName(QStringLiteral("gbPrintFields"));
  auto* form = new QFormLayout(gbPrintFields);
  auto edit = [&](const char* name, const QString& label) {
    auto* e = new QLineEdit(gbPrintFields);
    e->setObjectName(QLatin1String(name));
    form->addRow(label, e);
    return e;
  };
  seUpMargin = edit("seUpMargin", QStringLiteral("上(&T)"));
  seLowMargin = edit("seLowMargin", QStringLiteral("下(&B)"));
  seLeftMargin = edit("seLeftMargin", QStringLiteral("左(&L)"));
  seRightMargin = edit("seRightMargin", QStringLiteral("右(&R)"));
  top->addWidget(gbPrintFields);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  cbFitWidthToPage = new QCheckBox(QStringLiteral("表格宽度适应页面宽度(&F)"), this);
  cbFitWidthToPage->setObjectName(QStringLiteral("cbFitWidthToPage"));
  right->addWidget(cbFitWidthToPage);
  rgFitingType = new QGroupBox(this);
  rgFitingType->setObjectName(QStringLiteral("rgFitingType"));
  auto* rg = new QVBoxLayout(rgFitingType);
  rbScaleGrid = new QRadioButton(QStringLiteral("缩放整个表格(&G)"), rgFitingType);
  rbColWidths = new QRadioButton(QStringLiteral("改变列宽(&C)"), rgFitingType);
  rg->addWidget(rbScaleGrid);
  rg->addWidget(rbColWidths);
  rbScaleGrid->setChecked(true);
  // The fitting type only matters when the grid is fitted to the page width; the toggled
  // connection below enables it with that box.
  rgFitingType->setEnabled(false);
  right->addWidget(rgFitingType);
  cbOptimalColWidths = new QCheckBox(QStringLiteral("自动调整列宽到合适尺寸(&W)"), this);
  cbOptimalColWidths->setObjectName(QStringLiteral("cbOptimalColWidths"));
  right->addWidget(cbOptimalColWidths);
  cbAutoStretch = new QCheckBox(QStringLiteral("延长表格线(&S)"), this);
  cbAutoStretch->setObjectName(QStringLiteral("cbAutoStretch"));
  right->addWidget(cbAutoStretch);
  cbColored = new QCheckBox(QStringLiteral("彩色(&C)"), this);
  cbColored->setObjectName(QStringLiteral("cbColored"));
  right->addWidget(cbColored);

  auto* fontRow = new QHBoxLayout;
  main->addLayout(fontRow);
  ePrintFont = new QLineEdit(this);
  ePrintFont->setObjectName(QStringLiteral("ePrintFont"));
  bPrintFont = new QPushButton(QStringLiteral("..."), this);
  bPrintFont->setObjectName(QStringLiteral("bPrintFont"));
  fontRow->addWidget(ePrintFont);
  fontRow->addWidget(bPrintFont);

  auto* buttons = new QHBoxLayout;
  main->addLayout(buttons);
  bPrinterSetupDialog = new QPushButton(QStringLiteral("打印机设置(&P)"), this);
  bPrinterSetupDialog->setObjectName(QStringLiteral("bPrinterSetupDialog"));
  bOk = new QPushButton(QStringLiteral("确定(&O)"), this);
  bOk->setObjectName(QStringLiteral("bOk"));
  SetDefaultButton(bOk);
  bCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  buttons->addWidget(bPrinterSetupDialog);
  buttons->addStretch();
  buttons->addWidget(bOk);
  buttons->addWidget(bCancel);

  connect(cbFitWidthToPage, &QCheckBox::toggled, rgFitingType, &QWidget::setEnabled);
  connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bPrintFont, &QPushButton::clicked, this, Guarded([this] { PrintFontClick(); }));
  connect(bPrinterSetupDialog, &QPushButton::clicked, this, Guarded([this] { PrinterSetupClick(); }));
}

void TfPrnDBGridEhSetupDialog::LoadFrom(const TPrintDBGridEh* c) {
  seUpMargin->setText(marginText(c->Page.TopMargin));
  seLowMargin->setText(marginText(c->Page.BottomMargin));
  seLeftMargin->setText(marginText(c->Page.LeftMargin));
  seRightMargin->setText(marginText(c->Page.RightMargin));
  cbFitWidthToPage->setChecked(c->Options & pghFitGridToPageWidth);
  // Set directly because toggled fires only when the checked state changes, and the shared dialog
  // keeps its state from an earlier run.
  rgFitingType->setEnabled(cbFitWidthToPage->isChecked());
  ePrintFont->setText(c->PrintFontName);
  cbAutoStretch->setChecked(c->Options & pghRowAutoStretch);
  cbColored->setChecked(c->Options & pghColored);
  (c->Options & pghFitingByColWidths ? rbColWidths : rbScaleGrid)->setChecked(true);
  cbOptimalColWidths->setChecked(c->Options & pghOptimalColWidths);
  bPrinterSetupDialog->setEnabled(PrintersInstalled());
  // Snapshot in box order top, bottom, left, right, matching the boxes array in CheckMargins,
  // which compares against it to find the margins the user changed.
  loadedTexts_ = {seUpMargin->text(), seLowMargin->text(), seLeftMargin->text(), seRightMargin->text()};
}

// All four margins are read before any is stored, so a text that is no number or is out of range
// throws and leaves the component's page untouched.
void TfPrnDBGridEhSetupDialog::StoreTo(TPrintDBGridEh* c) const {
  const Money top = marginValue(seUpMargin), bottom = marginValue(seLowMargin), left = marginValue(seLeftMargin),
              right = marginValue(seRightMargin);
  c->Page.TopMargin = top;
  c->Page.BottomMargin = bottom;
  c->Page.LeftMargin = left;
  c->Page.RightMargin = right;
  // Sets or clears one option bit; the column-widths fitting bit is stored even while fitting to
  // page width is off.
  auto set = [c](unsigned bit, bool on) { c->Options = on ? (c->Options | bit) : (c->Options & ~bit); };
  set(pghFitGridToPageWidth, cbFitWidthToPage->isChecked());
  set(pghFitingByColWidths, rbColWidths->isChecked());
  set(pghOptimalColWidths, cbOptimalColWidths->isChecked());
  set(pghRowAutoStretch, cbAutoStretch->isChecked());
  set(pghColored, cbColored->isChecked());
  c->PrintFontName = ePrintFont->text();
}

void TfPrnDBGridEhSetupDialog::accept() {
  // A margin that is not a number, or out of its range, keeps the dialog open with the reason.
  const bool ok = Guard([this] { CheckMargins(); });
  if (ok) QDialog::accept();
}

void TfPrnDBGridEhSetupDialog::CheckMargins() {
  // The pages are laid out on the printer of the preview the list is rendered into.
  TPrintDBGridEh paperOnly;
  // With no bound component, a default component is used for the measuring.
  TPrintDBGridEh* print = component_ ? component_.data() : &paperOnly;
  TVirtualPrinter* printer = SharedPrinterPreview();
  const QString unit = print->Units() == MM ? QStringLiteral("厘米") : QStringLiteral("英寸");
  struct Box {
    QLineEdit* edit;
    const char* name;
    Money TPageParams::*side;
    const char* lacks;
  };
  const Box boxes[] = {{seUpMargin, "上边距", &TPageParams::TopMargin, "一行"},
                       {seLowMargin, "下边距", &TPageParams::BottomMargin, "一行"},
                       {seLeftMargin, "左边距", &TPageParams::LeftMargin, "一列"},
                       {seRightMargin, "右边距", &TPageParams::RightMargin, "一列"}};
  // Each margin from 0 to the largest that still leaves a page a row and a column of the list,
  // with the margins judged before it as typed and the others at 0. The margins the clerk left
  // as they were are judged first, so that the largest is said of a margin he changed.
  std::vector<const Box*> order;
  // Pass 0 takes the untouched boxes and pass 1 the changed ones, each in top, bottom, left, right
  // order: when only the left margin was edited, the order is top, bottom, right, left.
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < 4; ++k)
      if ((boxes[k].edit->text() != loadedTexts_.value(k)) == (pass == 1)) order.push_back(&boxes[k]);
  // Every margin starts at 0 and is set after it is judged, so each later box is measured against
  // the earlier ones as typed.
  TPageParams page;
  page.TopMargin = page.BottomMargin = page.LeftMargin = page.RightMargin = Money();
  for (const Box* box : order) {
    const Box& b = *box;
    const QString name = QString::fromUtf8(b.name);
    auto refuse = [&](const QString& text) {
      b.edit->setFocus();
      b.edit->selectAll();
      throw Exception(text);
    };
    double v = 0;
    try {
      // A text that is no number moves the focus to its box without selecting it, and the
      // conversion error goes on to the caller.
      v = typedMargin(b.edit);
    } catch (const Exception&) {
      b.edit->setFocus();
      throw;
    }
    // Asked with the margins judged so far and this side at whatever the page holds, so the limit
    // depends on the order above.
    const std::optional<Money> most = print->LargestMargin(printer, page, b.side);
    if (!most) {
      QString why;
      // Called only for the reason text, which names what the page lacks.
      print->PageTakesRows(printer, page, &why);
      refuse(QStringLiteral("%1为 0 时页面也放不下%2表格：%3").arg(name, QString::fromUtf8(b.lacks), why));
    }
    // Judged as it is kept: to the ten-thousandth.
    if (!std::isfinite(v) || v < 0 || v > 1e9 || int64_t(std::nearbyint(v * 10000.0)) > most->units())
      refuse(QStringLiteral("%1“%2”超出范围：应在 0 到 %3 %4之间，再大页面就放不下%5表格。")
                 .arg(name, b.edit->text().trimmed(), FloatToStr(most->toDouble()), unit, QString::fromUtf8(b.lacks)));
    // Same rounding as the check above, so the stored margin is the one that was judged.
    page.*b.side = marginValue(b.edit);
  }
}

// StoreTo runs only after accept, so the margins it reads have already passed CheckMargins.
bool TfPrnDBGridEhSetupDialog::Execute(TPrintDBGridEh* component) {
  component_ = component;
  LoadFrom(component);
  const bool ok = RunModal(this) == QDialog::Accepted;
  if (ok) StoreTo(component);
  // Unbound so a later run without Execute does not judge against a stale component.
  component_ = nullptr;
  return ok;
}

void TfPrnDBGridEhSetupDialog::PrintFontClick() {
  TFont f;
  f.setName(ePrintFont->text());
  // A cancelled font dialog gives no font, and the typed name stays.
  if (const auto chosen = FontDialog(f)) ePrintFont->setText(chosen->name());
}

// The setup dialog starts from the global printer's current name, orientation and page size, and
// its choices are applied only when it reports success.
void TfPrnDBGridEhSetupDialog::PrinterSetupClick() {
  QPrinter* printer = GlobalPrinter();
  PrinterSetupRequest request;
  request.printerName = printer->printerName();
  request.landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
  request.pageSize = printer->pageLayout().pageSize();
  if (PrinterSetupDialog(request, printer)) ApplyPrinterSetup(request, printer);
}

TfPrnDBGridEhSetupDialog* SharedPageSetupDialog() {
  // Created once with no parent and reused by every caller until it is destroyed.
  if (!g_dialog) g_dialog = new TfPrnDBGridEhSetupDialog(nullptr);
  return g_dialog;
}
