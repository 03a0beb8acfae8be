#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QImage;

#include "tests/support/tool_run.h"

// Reading back the PDF files a test made, through poppler's command-line tools.

enum class PdfLayout { Kept, Raw };

// The text pdftotext reads from `pdf` (one page when `page` > 0), with compatibility forms
// folded back: the embedded fonts share some simplified characters' glyphs with CJK radicals
// (页 as U+2EDA), which come back as those radicals.
QString PdfText(const QString& pdf, PdfLayout layout = PdfLayout::Kept, int page = 0);
// The same with the layout kept (the form most list and report tests compare against).
inline QString PdfTextOf(const QString& pdf) { return PdfText(pdf); }
// The number of pages pdfinfo counts, or -1 when it cannot read the file.
int PdfPageCount(const QString& pdf);
// The size of each page in points, rounded: "595 x 842".
QStringList PdfPageSizes(const QString& pdf);

// Page `page` of `pdf` as pdftoppm draws it at `dpi` dots per inch, only `area` of it (in pixels at
// that resolution) when given; a null image when it could not be drawn. The pixels pass through
// an uncompressed file: pdftoppm spends half of its time compressing a PNG.
QImage PdfPageImage(const QString& pdf, int page, double dpi, const QRect& area = QRect());
// Pages `first` to `last` (0: the last) of `pdf` drawn at `dpi`, written for a person to look at
// as PNG pictures named as pdftoppm names its own (`stem`.png for a single page asked for with
// `singleFile`, else `stem`-N.png), compressed as the window pictures are (SaveShot); false when
// none was written.
bool SavePdfPages(const QString& pdf, const QString& stem, double dpi, int first = 1, int last = 0,
                  bool singleFile = false);
