/*
 * Holds the report's printer state: installed printer names with one virtual printer appended
 * last, the selected printer's bins and paper sizes, and the chosen paper code, size in tenths of
 * a millimetre, bin and orientation. AttachPrinterNames, SelectPrinter and RefreshPrinters all go
 * through ReadPapers (which calls ReadBins) and then ApplySettings, so the lists are filled before
 * sizes are looked up in them. The QPrinter is built lazily by Printer() and dropped whenever the
 * printer changes, so the next call rebuilds it from the current settings. When a printer reports
 * no usable sizes, the built-in paper table stands in. Page-list parsing and print-order helpers
 * turn user text into page numbers.
 */
#include "report/FR_Prntr.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

#include "platform/loadedlibraries.h"
#include "platform/ui.h"
#include "report/FR_Utils.h"

namespace {
// One paper code with its width and height in tenths of a millimetre; code 256 with zero size is
// the custom-size entry.
struct PaperRow {
  int code, width, height;
};
const PaperRow kPapers[] = {
{1, 2159, 2794}, {2, 2159, 2794}, {3, 2794, 4318}, {4, 4318, 2794}, {5, 2159, 3556}, {6, 1397, 2159}, {7, 1842, 2667}, {8, 2970, 4200}, {9, 2100, 2970}, {10, 2100, 2970}, {11, 1480, 2100}, {12, 2500, 3540}, {13, 1820, 2570}, {14, 2159, 3302}, {15, 2150, 2750}, {16, 2540, 3556}, {17, 2794, 4318}, {18, 2159, 2794}, {19, 984, 2254}, {20, 1048, 2413}, {21, 1143, 2635}, {22, 1207, 2794}, {23, 1270, 2921}, {24, 4318, 5588}, {25, 5588, 8636}, {26, 8636, 11176}, {27, 1100, 2200}, {28, 1620, 2290}, {29, 3240, 4580}, {30, 2290, 3240}, {31, 1140, 1620}, {32, 1140, 2290}, {33, 2500, 3530}, {34, 1760, 2500}, {35, 1760, 1250}, {36, 1100, 2300}, {37, 984, 1905}, {38, 920, 1651}, {39, 3778, 2794}, {40, 2159, 3048}, {41, 2159, 3302}, {42, 2500, 3530}, {43, 1000, 1480}, {44, 2286, 2794}, {45, 2540, 2794}, {46, 3810, 2794}, {47, 2200, 2200}, {50, 2355, 3048}, {51, 2355, 3810}, {52, 2969, 4572}, {53, 2354, 3223}, {54, 2101, 2794}, {55, 2100, 2970}, {56, 2355, 3048}, {57, 2270, 3560}, {58, 3050, 4870}, {59, 2159, 3223}, {60, 2100, 3300}, {61, 1480, 2100}, {62, 1820, 2570}, {63, 3220, 4450}, {64, 1740, 2350}, {65, 2010, 2760}, {66, 4200, 5940}, {67, 2970, 4200}, {68, 3220, 4450}, {256, 0, 0}, 
};
}  // namespace

// Built once on first call; each row takes the next text id in order, so row order decides which
// name each code gets.
const QList<TPaperInfo>& PaperTable() {
  static const QList<TPaperInfo> table = [] {
    QList<TPaperInfo> t;
    int row = 0;
    for (const PaperRow& p : kPapers) t.append({p.code, LocaleText(55008 + row++), p.width, p.height});
    return t;
  }();
  return table;
}

// Linear search returning the first match, or nullptr; the pointer stays valid because the table
// is static.
const TPaperInfo* FindPaper(int code) {
  for (const TPaperInfo& p : PaperTable())
    if (p.code == code) return &p;
  return nullptr;
}

// nearbyint uses the current rounding mode, by default to nearest with ties to even, so 2.5 gives
// 2 and 3.5 gives 4.
int RoundHalfEven(double x) { return int(std::nearbyint(x)); }

TfrPrinter::TfrPrinter() = default;
TfrPrinter::~TfrPrinter() = default;

// If the default printer is not listed, selected stays 0 and the first printer is chosen.
void TfrPrinter::AttachPrinter() {
  QStringList names;
  int selected = 0;
  const QString def = QPrinterInfo::defaultPrinterName();
  for (const QString& n : QPrinterInfo::availablePrinterNames()) {
    if (n == def) selected = int(names.size());
    names << n;
  }
  AttachPrinterNames(names, selected);
}

// With names {A, B} and selected 1, Printers becomes {A, B, virtual} with VirtualPrinterIndex 2;
// with no names both indexes are 0, the virtual printer.
void TfrPrinter::AttachPrinterNames(const QStringList& names, int selected) {
  Printers = names;
  PrinterIndex = names.isEmpty() ? 0 : selected;
  Printers << LocaleText(55007);
  VirtualPrinterIndex = int(Printers.size()) - 1;
  if (names.isEmpty()) PrinterIndex = VirtualPrinterIndex;
  ReadPapers();
  ApplySettings();
}

// Returned by reference so callers can replace the source of sizes; an empty function makes
// ReadPapers use the built-in table.
std::function<QList<QPageSize>(const QString&)>& PrinterPaperSizes() {
  static std::function<QList<QPageSize>(const QString&)> sizes = [](const QString& printer) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    return info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
  };
  return sizes;
}

std::function<QList<PrinterTray>(const QString&)>& PrinterBins() {
  static std::function<QList<PrinterTray>(const QString&)> bins = [](const QString& printer) {
    return PrinterTrays(printer);
  };
  return bins;
}

// The default bin, code 0xFFFF, is always first, so BinsNum is at least 1 even when reading trays
// fails.
void TfrPrinter::ReadBins() {
  BinNames = QStringList{QStringLiteral("缺省")};
  Bins = QList<int>{0xFFFF};
  BinsProblem.clear();
  if (!IsVirtual())
    if (const QString missing = LoadedLibraryProblem(LoadedLibrary::PrintServer); !missing.isEmpty())
      BinsProblem = QString::fromUtf8("不能读出打印机的纸盒，只能用缺省纸盒：") + missing;
  if (!IsVirtual() && PrinterBins())
    for (const PrinterTray& t : PrinterBins()(SelectedName())) {
      // 256 codes at most, the default included; a code the list already holds is not repeated.
      if (Bins.size() >= 256 || Bins.contains(t.code)) continue;
      BinNames << t.name;
      Bins << t.code;
    }
  BinsNum = int(Bins.size());
}

// Sizes are rounded half up to tenths of a millimetre, so 210.0 mm becomes 2100; codes at or below
// 0, 256 and repeats are skipped. With no printer sizes the whole table, custom row included, is
// listed and printerPapers_ stays empty.
void TfrPrinter::ReadPapers() {
  ReadBins();
  PaperNames.clear();
  PaperSizes.clear();
  printerPapers_.clear();
  if (!IsVirtual() && PrinterPaperSizes()) {
    for (const QPageSize& ps : PrinterPaperSizes()(SelectedName())) {
      // Sizes without a paper code are reached through the custom size.
      const int code = ps.windowsId();
      if (code <= 0 || code == 256 || PaperSizes.contains(code)) continue;
      const QSizeF mm = ps.size(QPageSize::Millimeter);
      const TPaperInfo* known = FindPaper(code);
      PaperNames << (known ? known->name : ps.name());
      PaperSizes << code;
      printerPapers_.insert(code, {int(mm.width() * 10 + 0.5), int(mm.height() * 10 + 0.5)});
    }
  }
  if (PaperSizes.isEmpty()) {
    for (const TPaperInfo& p : PaperTable()) {
      PaperNames << p.name;
      PaperSizes << p.code;
    }
    return;
  }
  // The custom entry is appended last, which PaperIndexOf relies on for unknown codes.
  PaperNames << FindPaper(256)->name;
  PaperSizes << 256;
}

// Once printer sizes were read only those codes answer; otherwise the table answers, except for
// the custom code.
bool TfrPrinter::PrinterPaper(int code, int& width, int& height) const {
  if (!printerPapers_.isEmpty()) {
    auto it = printerPapers_.constFind(code);
    if (it == printerPapers_.constEnd()) return false;
    width = it->width;
    height = it->height;
    return true;
  }
  const TPaperInfo* p = FindPaper(code);
  if (!p || p->code == 256) return false;
  width = p->width;
  height = p->height;
  return true;
}

// Nothing changes while the real names, those before the virtual entry, match the installed list.
// Otherwise the selection is kept by name, else moved to the default printer, else to index 0.
void TfrPrinter::RefreshPrinters() {
  const QStringList installed = InstalledPrinterNames();
  if (installed == Printers.mid(0, VirtualPrinterIndex)) return;
  // A virtual selection only counts as chosen when real printers existed; with none it was forced,
  // and new printers then take over.
  const bool virtualChosen = IsVirtual() && VirtualPrinterIndex > 0;
  const QString name = SelectedName();
  int selected = int(installed.indexOf(name));
  if (selected < 0) selected = std::max(0, int(installed.indexOf(DefaultPrinterName())));
  AttachPrinterNames(installed, selected);
  if (virtualChosen) SelectPrinter(VirtualPrinterIndex);
  printer_.reset();
}

// Out-of-range and unchanged indexes are ignored, so the printer is not rebuilt needlessly.
void TfrPrinter::SelectPrinter(int index) {
  if (index == PrinterIndex || index < 0 || index >= Printers.size()) return;
  PrinterIndex = index;
  printer_.reset();
  ReadPapers();
  ApplySettings();
}

// For a known code the printer's size replaces the stored one, swapped in landscape: 2100 by 2970
// with Orientation 1 gives PaperWidth 2970, PaperHeight 2100. Custom and unknown codes keep their
// sizes.
void TfrPrinter::ApplySettings() {
  if (PaperSize != 256) {
    int w = 0, h = 0;
    if (PrinterPaper(PaperSize, w, h)) {
      PaperWidth = Orientation == 1 ? h : w;
      PaperHeight = Orientation == 1 ? w : h;
    }
  }
  if (printer_) ApplyToPrinter();
}

// Custom sizes match within one tenth of a millimetre per side; standard codes ignore sizes, and
// bin -1 or 0xFFFF matches any current bin.
bool TfrPrinter::MatchesPaper(int code, int width, int height, int bin, int orientation) const {
  if (code == PaperSize && code == 256)
    return std::abs(PaperWidth - width) <= 1 && std::abs(PaperHeight - height) <= 1 && orientation == Orientation;
  return code == PaperSize && orientation == Orientation && (bin == Bin || bin == -1 || bin == 0xFFFF);
}

void TfrPrinter::SetPaper(int code, int width, int height, int bin, int orientation, bool applyAnyway) {
  if (!applyAnyway && MatchesPaper(code, width, height, bin, orientation)) return;
  PaperSize = code;
  PaperWidth = width;
  PaperHeight = height;
  Bin = bin == -1 ? 0xFFFF : bin;
  Orientation = orientation;
  ApplySettings();
}

// Fifty tenths of a millimetre, 5 mm, is the offset on each side; at 96 per inch a width of 2100
// gives 2100 * 96 / 254 = 793.7, rounded to 794.
void TfrPrinter::FillPageMetrics(PageMetrics& m) const {
  const double k = kReportPixelsPerInch;
  m.PageWidth = RoundHalfEven(PaperWidth * k / 254.0);
  m.PageHeight = RoundHalfEven(PaperHeight * k / 254.0);
  m.OffsetX = m.OffsetY = RoundHalfEven(50 * k / 254.0);
  m.PrintableWidth = m.PageWidth - 36;
  m.PrintableHeight = m.PageHeight - 36;
  // Device dots at the resolution the pages print at.
  const double dpi = kPrintedPixelsPerInch;
  m.PhysWidthDots = RoundHalfEven(PaperWidth * dpi / 254.0);
  m.PhysHeightDots = RoundHalfEven(PaperHeight * dpi / 254.0);
  m.OffsetXDots = m.OffsetYDots = RoundHalfEven(50 * dpi / 254.0);
  m.PrintableWidthDots = m.PhysWidthDots - 2 * m.OffsetXDots;
  m.PrintableHeightDots = m.PhysHeightDots - 2 * m.OffsetYDots;
}

// An unknown code falls to the last entry, the custom size in both list forms; an empty list gives
// -1.
int TfrPrinter::PaperIndexOf(int code) const {
  const int i = int(PaperSizes.indexOf(code));
  return i >= 0 ? i : int(PaperSizes.size()) - 1;
}

// The QPrinter is kept across calls; without an output file the virtual printer keeps whatever
// output format it already has.
QPrinter* TfrPrinter::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setResolution(kPrintedPixelsPerInch);
    sourceSet_ = false;
    ApplyToPrinter();
  }
  if (!OutputFileName.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(OutputFileName);
  } else {
    // The file of an earlier job must not take this one.
    printer_->setOutputFileName(QString());
    if (!IsVirtual()) {
      printer_->setOutputFormat(QPrinter::NativeFormat);
      printer_->setPrinterName(SelectedName());
    }
  }
  return printer_.get();
}

// JobPageSize and a JobOrientation of 0 or more override the stored settings; zero margins with
// full page put coordinates at the paper edge.
void TfrPrinter::ApplyToPrinter() {
  if (!printer_) return;
  // The paper in portrait form; the orientation turns it.
  const int w = Orientation == 1 ? PaperHeight : PaperWidth;
  const int h = Orientation == 1 ? PaperWidth : PaperHeight;
  if (JobPageSize.isValid()) printer_->setPageSize(JobPageSize);
  else if (w > 0 && h > 0) printer_->setPageSize(QPageSize(QSizeF(w / 10.0, h / 10.0), QPageSize::Millimeter));
  const int orientation = JobOrientation >= 0 ? JobOrientation : Orientation;
  printer_->setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer_->setFullPage(true);
  // The standard bins 1 (upper) to 11 (large capacity) are the platform's paper sources 0 to 10.
  // Other bins leave the printer's own choice, or take back one set before.
  if (Bin >= 1 && Bin <= 11) {
    printer_->setPaperSource(QPrinter::PaperSource(Bin - 1));
    sourceSet_ = true;
  } else if (sourceSet_) {
    printer_->setPaperSource(QPrinter::Auto);
    sourceSet_ = false;
  }
}

// Created on first call, never deleted, and attached to the printers installed at that moment.
TfrPrinter& ReportPrinter() {
  static TfrPrinter* printer = [] {
    auto* p = new TfrPrinter;
    p->AttachPrinter();
    return p;
  }();
  return *printer;
}

// Spaces are removed, a trailing dash runs to pageCount, and a comma is added so the last number
// is flushed: "1,3-5" gives 1,3,4,5 and "7-" with 9 pages gives 7,8,9. Empty text returns an empty
// list, which PrintOrder treats as every page.
QList<int> ParsePageList(const QString& text0, int pageCount) {
  QList<int> pages;
  QString text = text0;
  text.remove(QLatin1Char(' '));
  if (text.isEmpty()) return pages;
  if (text.endsWith(QLatin1Char('-'))) text += QString::number(pageCount);
  text += QLatin1Char(',');
  QString number;
  int rangeStart = -1;
  for (QChar c : text) {
    if (c == QLatin1Char('-')) {
      rangeStart = number.toInt();
      number.clear();
    } else if (c == QLatin1Char(',')) {
      const int n = number.toInt();
      if (rangeStart >= 0) {
        for (int i = rangeStart; i <= n; ++i) pages << i;
      } else if (!number.isEmpty()) {
        pages << n;
      }
      rangeStart = -1;
      number.clear();
    } else {
      number += c;
    }
  }
  // A list that names nothing (for example "5-3") selects no page at all, not every page.
  if (pages.isEmpty()) pages << 0;
  return pages;
}

// Mode 1 keeps odd pages, mode 2 even ones. With 3 pages, copies 2 and no collate the order is
// 1,1,2,2,3,3; with collate each page appears once.
QList<int> PrintOrder(int pageCount, const QList<int>& selected, int mode, int copies, bool collate) {
  QList<int> order;
  if (copies < 1) copies = 1;
  for (int n = 1; n <= pageCount; ++n) {
    if (!selected.isEmpty() && !selected.contains(n)) continue;
    if (mode == 1 && n % 2 == 0) continue;
    if (mode == 2 && n % 2 == 1) continue;
    for (int c = 0; c < (collate ? 1 : copies); ++c) order << n;
  }
  return order;
}
