/*
 * Runs poppler's command-line tools through ToolOutput and RunTool and parses what they print or
 * write. pdftotext's output is normalized, pdfinfo's Pages and page-size lines are read, and
 * pdftoppm's PPM files are read back. The PPM files pass through a temporary folder that is
 * removed when the function returns.
 */
#include "tests/support/pdf_read.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/support/shots.h"

QString PdfText(const QString& pdf, PdfLayout layout, int page) {
  QStringList args;
  if (layout == PdfLayout::Kept) args << QStringLiteral("-layout");
  // Giving the same page to -f and -l limits pdftotext to that page; the trailing "-" sends the
  // text to standard output, which ToolOutput returns.
  if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  args << pdf << QStringLiteral("-");
  QString text = ToolOutput(QStringLiteral("pdftotext"), args).normalized(QString::NormalizationForm_KC);
  static const char16_t pairs[][2] = {{u'⻚', u'页'}, {u'⻓', u'长'}, {u'⻔', u'门'}, {u'⻛', u'风'}, {u'⻜', u'飞'},
                                      {u'⻢', u'马'}, {u'⻋', u'车'}, {u'⻅', u'见'}, {u'⻉', u'贝'}, {u'⻩', u'黄'},
                                      {u'⻬', u'齐'}, {u'⻮', u'齿'}, {u'⻰', u'龙'}, {u'⻳', u'龟'}, {u'⻄', u'西'},
                                      {u'⻆', u'角'}, {u'⻘', u'青'}, {u'⻝', u'食'}, {u'⻧', u'麦'}, {u'⻦', u'鸟'},
                                      {u'⺠', u'民'}, {u'戶', u'户'}};
  // The replacements run after the KC normalization, so they apply to its output.
  for (const auto& pr : pairs) text.replace(QChar(pr[0]), QChar(pr[1]));
  return text;
}

int PdfPageCount(const QString& pdf) {
  for (const QString& line : ToolOutput(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

QStringList PdfPageSizes(const QString& pdf) {
  const QString info =
      ToolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("999"), pdf});
  static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                       QRegularExpression::MultilineOption);
  QStringList sizes;
  for (auto it = size.globalMatch(info); it.hasNext();) {
    const auto m = it.next();
    // For example, "Page    1 size: 595.276 x 841.89 pts" becomes "595 x 842".
    sizes << QStringLiteral("%1 x %2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
  }
  return sizes;
}

namespace {

// pdftoppm's pages as PPM files in `dir`, named from `name` as pdftoppm names them.
bool DrawPages(const QString& pdf, const QString& dir, const QString& name, double dpi, int first, int last, bool singleFile,
               const QRect& area) {
  QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(first)};
  // A last of 0 leaves out -l, so pdftoppm draws through the final page.
  if (last > 0) args << QStringLiteral("-l") << QString::number(last);
  if (!area.isNull())
    args << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y") << QString::number(area.y())
         << QStringLiteral("-W") << QString::number(area.width()) << QStringLiteral("-H") << QString::number(area.height());
  if (singleFile) args << QStringLiteral("-singlefile");
  args << pdf << QDir(dir).filePath(name);
  const ToolRun run = RunTool(QStringLiteral("pdftoppm"), args);
  // A tool that did not end or exited nonzero both give false.
  return run.ended && run.exitCode == 0;
}

}  // namespace

QImage PdfPageImage(const QString& pdf, int page, double dpi, const QRect& area) {
  QTemporaryDir dir;
  // With singleFile and a single page, pdftoppm writes page.ppm with no page number, the name read
  // below.
  if (!dir.isValid() || !DrawPages(pdf, dir.path(), QStringLiteral("page"), dpi, page, page, true, area)) return QImage();
  return QImage(dir.filePath(QStringLiteral("page.ppm")));
}

bool SavePdfPages(const QString& pdf, const QString& stem, double dpi, int first, int last, bool singleFile) {
  QTemporaryDir dir;
  const QFileInfo target(stem);
  if (!dir.isValid() || !DrawPages(pdf, dir.path(), target.fileName(), dpi, first, last, singleFile, QRect())) return false;
  bool written = false;
  // Each PPM drawn becomes a PNG of the same base name in the stem's folder, so report-1.ppm gives
  // report-1.png; one saved page is enough for true.
  for (const QFileInfo& drawn : QDir(dir.path()).entryInfoList({QStringLiteral("*.ppm")}, QDir::Files)) {
    const QImage page(drawn.filePath());
    written |= !page.isNull() && SaveShot(page, target.dir().filePath(drawn.completeBaseName() + QStringLiteral(".png")));
  }
  return written;
}
