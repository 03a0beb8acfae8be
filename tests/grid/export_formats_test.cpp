#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>
#include <functional>
#include <map>
#include <vector>

#include "grid/DBGridEhBookmarks.h"
#include "grid/DBGridEhImpExp.h"
#include "platform/gbk.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/support/csv_rows.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/tool_run.h"
#include "tests/support/work_folder.h"

namespace {

// A two-column list: a text column and an integer column, titled in Chinese.
struct SmallList {
  GridDbFixture db;
  TDBGridEh grid;
  TColumnEh *name, *qty;

  explicit SmallList(const QStringList& inserts, const QString& columns = QStringLiteral("name VARCHAR(20), qty INTEGER"))
      : db(columns) {
    for (const QString& values : inserts) db.Exec(QStringLiteral("INSERT INTO t (name, qty) VALUES (%1)").arg(values));
    name = grid.Columns()->AppendColumn();
    name->SetFieldName("name");
    name->SetWidth(64);
    name->Title()->SetCaption(QStringLiteral("名称"));
    qty = grid.Columns()->AppendColumn();
    qty->SetFieldName("qty");
    qty->SetWidth(64);
    qty->Title()->SetCaption(QStringLiteral("数量"));
    grid.SetDataSource(&db.source);
    db.query.Open();
    name->SetWidth(64);
    qty->SetWidth(64);
  }

  // The list read anew holding `rows` rows "r" with the quantities 1..rows.
  void fillRows(int rows) {
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO t (name, qty) SELECT 'r', i FROM n")
                .arg(rows));
    db.query.Close();
    db.query.Open();
  }

  template <class T>
  QByteArray Export() {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ExportGridToStream(ExportClassOf<T>(), &grid, buf, true);
    return bytes;
  }
};

QByteArray u16(int v) {
  QByteArray b(2, 0);
  qToLittleEndian(uint16_t(v), b.data());
  return b;
}

QByteArray label(int row, int col, const QString& text) {
  const QByteArray t = EncodeGbk(text);
  return u16(0x0204) + u16(8 + int(t.size())) + u16(row) + u16(col) + u16(0) + u16(int(t.size())) + t;
}

QByteArray number(int row, int col, double v) {
  QByteArray d(8, 0);
  qToLittleEndian(v, d.data());
  return u16(0x0203) + u16(14) + u16(row) + u16(col) + u16(0) + d;
}

QByteArray rk(int row, int col, int v) {
  QByteArray d(4, 0);
  qToLittleEndian(uint32_t(v * 4 + 2), d.data());
  return u16(0x027E) + u16(10) + u16(row) + u16(col) + u16(0) + d;
}

QByteArray blank(int row, int col) { return u16(0x0201) + u16(6) + u16(row) + u16(col) + u16(0x17); }

const QByteArray kBof = QByteArray::fromHex("090808000000100000000000");
const QByteArray kCodePage936 = QByteArray::fromHex("42000200a803");
const QByteArray kEof = QByteArray::fromHex("0a000000");

}  // namespace

// One label, one number, one blank, and integers beyond the 30 bits of an RK cell.
TEST(ExportXls, ExactBytesOfASmallSheet) {
  SmallList list({QStringLiteral("'水费', 0"), QStringLiteral("'a', NULL"), QStringLiteral("'大', 1000000000"),
                  QStringLiteral("'小', -536870912")});
  const QByteArray expected = kBof + kCodePage936 + label(0, 0, QStringLiteral("名称")) +
                              label(0, 1, QStringLiteral("数量")) + label(1, 0, QStringLiteral("水费")) + rk(1, 1, 0) +
                              label(2, 0, QStringLiteral("a")) + blank(2, 1) + label(3, 0, QStringLiteral("大")) +
                              number(3, 1, 1000000000.0) + label(4, 0, QStringLiteral("小")) +
                              rk(4, 1, -536870912) + kEof;
  EXPECT_EQ(list.Export<TDBGridEhExportAsXLS>().toHex(' '), expected.toHex(' '));
}

TEST(ExportXls, FooterSumsAreFixedPointNumbers) {
  SmallList list({QStringLiteral("'x', 0.1"), QStringLiteral("'y', 0.2"), QStringLiteral("'z', NULL")},
                 QStringLiteral("name VARCHAR(20), qty REAL"));
  list.grid.SetOptions(list.grid.Options() & ~dgTitles);
  list.grid.SetFooterRowCount(1);
  list.name->Footer()->SetValueType(fvtCount);
  list.qty->Footer()->SetValueType(fvtSum);
  const QByteArray bytes = list.Export<TDBGridEhExportAsXLS>();
  const QByteArray footer = number(3, 0, 3.0) + number(3, 1, 0.3) + kEof;
  EXPECT_TRUE(bytes.endsWith(footer)) << bytes.toHex(' ').toStdString();
  EXPECT_TRUE(bytes.startsWith(kBof + kCodePage936 + label(0, 0, "x")));
}

TEST(ExportXls, MoreRowsThanASheetHoldsIsRefusedBeforeWriting) {
  SmallList list({});
  list.fillRows(65536);
  WorkFolder work;
  const QString file = work.file(QStringLiteral("big.xls"));
  try {
    ExportGridToFile(ExportClassOf<TDBGridEhExportAsXLS>(), &list.grid, file, true);
    FAIL() << "the export must be refused";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("65537"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("65536")));
  }
  EXPECT_FALSE(QFile::exists(file));
  // Without the title row the same list fits exactly.
  list.grid.SetOptions(list.grid.Options() & ~dgTitles);
  ExportGridToFile(ExportClassOf<TDBGridEhExportAsXLS>(), &list.grid, file, true);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.endsWith(rk(65535, 1, 65536) + kEof));
}

// An XLS export refused for more rows than a sheet holds, whichever rows it was asked for (the
// whole list, the marked rows, a rectangle that runs past the last sheet row while it is being
// written), leaves no file of its own in the folder and an existing chosen file as it was.
TEST(ExportXls, ARefusedExportLeavesNoFileItCreatedOnEveryPath) {
  SmallList list({});
  list.fillRows(65540);
  TDataSet& ds = list.db.query;
  list.grid.SetOptions(list.grid.Options() | dgMultiSelect);
  enum Rows { Whole, Marked, Rectangle };
  auto select = [&](Rows rows) {
    list.grid.CurrentSelection()->Unselect();
    if (rows == Marked) {
      ds.DisableControls();
      int n = 0;
      for (ds.First(); !ds.Eof() && n < 65537; ds.Next(), ++n) list.grid.MarkedRows()->SetCurrentRowMarked(true);
      ds.EnableControls();
      ASSERT_EQ(list.grid.MarkedRows()->BookmarkCount(), 65537);
    } else if (rows == Rectangle) {
      ds.First();
      list.grid.CurrentSelection()->Rect().SetRectangleCorner(0, ds.Bookmark(), false);
      ds.Last();
      list.grid.CurrentSelection()->Rect().SetRectangleCorner(1, ds.Bookmark(), true);
      ASSERT_EQ(list.grid.CurrentSelection()->ActiveType(), gstRectangle);
    }
  };
  for (Rows rows : {Whole, Marked, Rectangle}) {
    select(rows);
    for (bool existed : {false, true}) {
      SCOPED_TRACE(QStringLiteral("rows %1, file existed %2").arg(int(rows)).arg(existed).toStdString());
      WorkFolder work;
      const QString file = work.file(QStringLiteral("清单.xls"));
      if (existed) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
      }
      EXPECT_THROW(ExportGridToFile(ExportClassOf<TDBGridEhExportAsXLS>(), &list.grid, file, rows == Whole),
                   Exception);
      const QStringList left = QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
      EXPECT_EQ(left, existed ? QStringList{QStringLiteral("清单.xls")} : QStringList{}) << left.join(',').toStdString();
      if (existed) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
      }
    }
  }
  // Marks of rows a filter hides are not written, so they do not count against the sheet:
  // 65,535 shown marked rows and the title row fit.
  select(Marked);
  ds.SetFilter(QStringLiteral("qty > 2"));
  ds.SetFiltered(true);
  WorkFolder work;
  const QString file = work.file(QStringLiteral("shown.xls"));
  ExportGridToFile(ExportClassOf<TDBGridEhExportAsXLS>(), &list.grid, file, false);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().endsWith(rk(65535, 1, 65537) + kEof));
}

TEST(ExportCsvText, ExactBytesWithQuotesAndFooters) {
  SmallList list({QStringLiteral("'水\"费', 2"), QStringLiteral("NULL, 3")});
  list.grid.SetFooterRowCount(1);
  list.name->Footer()->SetValueType(fvtStaticText);
  list.name->Footer()->SetValue(QStringLiteral("合计"));
  list.qty->Footer()->SetValueType(fvtSum);
  const QByteArray csv = list.Export<TDBGridEhExportAsCSV>();
  EXPECT_EQ(csv, EncodeGbk(QStringLiteral("\"名称\";\"数量\"\r\n\"水\"\"费\";\"2\"\r\n\"\";\"3\"\r\n\"合计\";\"5\"")));
  const QByteArray text = list.Export<TDBGridEhExportAsText>();
  EXPECT_EQ(text, EncodeGbk(QStringLiteral("名称\t数量\r\n水\"费\t2\r\n\t3\r\n合计\t5")));
  // Without titles the file starts with the first record.
  list.grid.SetOptions(list.grid.Options() & ~dgTitles);
  EXPECT_TRUE(list.Export<TDBGridEhExportAsText>().startsWith(EncodeGbk(QStringLiteral("水\"费\t2\r\n"))));
}

// A footer sum beyond the money type is exported as the mark the grid shows, never as a wrapped
// total; a float too large for any amount does not stop the export.
TEST(ExportCsvText, FooterSumsBeyondTheMoneyTypeAreMarked) {
  struct Case {
    const char* values;
    const char* columns;
  };
  const Case cases[] = {{"'a', 9000000000000000000", "name VARCHAR(20), qty INTEGER"},
                        {"'a', 1e300", "name VARCHAR(20), qty FLOAT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    SmallList list({QString::fromUtf8(c.values), QStringLiteral("'b', 1")}, QString::fromUtf8(c.columns));
    list.grid.SetFooterRowCount(1);
    list.qty->Footer()->SetValueType(fvtSum);
    QByteArray text;
    ASSERT_NO_THROW(text = list.Export<TDBGridEhExportAsText>());
    EXPECT_TRUE(text.endsWith(EncodeGbk(QStringLiteral("\t") + FooterOverflowText()))) << text.toStdString();
  }
}

// Characters GBK cannot hold are written as "?" and the operator is told how many, once per
// export; repeated texts count every time they are written.
TEST(ExportGbk, ReplacedCharactersAreCountedAndShown) {
  WorkFolder work;
  SmallList list({QString::fromUtf8("'水😀费', 1"), QString::fromUtf8("'😀😀', 2"), QString::fromUtf8("'水😀费', 3")});
  struct Case {
    const char* name;
    TDBGridEhExportClass cls;
  };
  const Case cases[] = {{"text", ExportClassOf<TDBGridEhExportAsText>()},
                        {"csv", ExportClassOf<TDBGridEhExportAsCSV>()},
                        {"xls", ExportClassOf<TDBGridEhExportAsXLS>()}};
  for (const Case& c : cases) {
    ScriptedUi ui;
    const QString file = work.file(QStringLiteral("list.") + QString::fromLatin1(c.name));
    ExportGridToFile(c.cls, &list.grid, file, true);
    ASSERT_EQ(ui.messages().size(), 1) << c.name;
    EXPECT_EQ(ui.messages()[0].text, GbkReplacementNotice(4)) << c.name;
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("4"))) << c.name;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(EncodeGbk(QStringLiteral("水?费")))) << c.name;
  }
  // Nothing replaced: nothing said.
  SmallList clean({QStringLiteral("'水费', 1")});
  ScriptedUi ui;
  ExportGridToFile(ExportClassOf<TDBGridEhExportAsCSV>(), &clean.grid, work.file(QStringLiteral("clean.csv")), true);
  EXPECT_TRUE(ui.messages().isEmpty());
}

// The dataset's position comes back after the walk, and the grid is not left disabled.
TEST(ExportCsvText, WalkRestoresThePosition) {
  SmallList list({QStringLiteral("'a', 1"), QStringLiteral("'b', 2"), QStringLiteral("'c', 3")});
  list.db.query.Next();
  list.Export<TDBGridEhExportAsCSV>();
  EXPECT_EQ(list.db.query.FieldByName("name")->AsString(), "b");
  EXPECT_FALSE(list.db.query.ControlsDisabled());
  // A selection export of a grid with nothing selected writes nothing at all.
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  ExportGridToStream(ExportClassOf<TDBGridEhExportAsHTML>(), &list.grid, buf, false);
  EXPECT_TRUE(bytes.isEmpty());
}

TEST(ExportHtml, CharsetAndEntitiesWithSemicolons) {
  SmallList list({QStringLiteral("'a<b & c\"', 1"), QStringLiteral("'', 2")});
  const QString html = DecodeGbk(list.Export<TDBGridEhExportAsHTML>());
  EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<HTML>\r\n<HEAD>\r\n")));
  EXPECT_TRUE(html.contains(QStringLiteral("charset=GBK")));
  EXPECT_TRUE(html.contains(QStringLiteral(">a&lt;b &amp; c&quot;</FONT>")));
  EXPECT_TRUE(html.contains(QStringLiteral(">&nbsp;</FONT>")));
  EXPECT_TRUE(html.contains(QStringLiteral(">名称</FONT>")));
  EXPECT_TRUE(html.endsWith(QStringLiteral("</TABLE>\r\n</BODY>\r\n</HTML>\r\n")));
}

// Multi-line titles: the shared upper caption spans its columns, a lone caption spans the rows.
TEST(ExportHtml, MultiLineTitlesSpanColumnsAndRows) {
  const TExportTitleLevelsEh levels =
      BuildExportTitleLevels({QStringLiteral("项目"), QStringLiteral("操作类型|收取"), QStringLiteral("操作类型|退还")});
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0][0].text, QStringLiteral("项目"));
  EXPECT_EQ(levels[0][0].rowSpan, 2);
  EXPECT_EQ(levels[0][1].text, QStringLiteral("操作类型"));
  EXPECT_EQ(levels[0][1].colSpan, 2);
  EXPECT_TRUE(levels[0][2].covered);
  EXPECT_TRUE(levels[1][0].covered);
  EXPECT_EQ(levels[1][1].text, QStringLiteral("收取"));
  EXPECT_EQ(levels[1][2].text, QStringLiteral("退还"));
  // Equal texts under different groups stay apart.
  const TExportTitleLevelsEh apart = BuildExportTitleLevels({QStringLiteral("甲|合计"), QStringLiteral("乙|合计")});
  EXPECT_EQ(apart[0][0].colSpan, 1);
  EXPECT_EQ(apart[1][0].colSpan, 1);
  EXPECT_FALSE(apart[1][1].covered);

  SmallList list({QStringLiteral("'a', 1")});
  list.grid.SetUseMultiTitle(true);
  list.name->Title()->SetCaption(QStringLiteral("收费|名称"));
  list.qty->Title()->SetCaption(QStringLiteral("收费|数量"));
  const QString html = DecodeGbk(list.Export<TDBGridEhExportAsHTML>());
  EXPECT_TRUE(html.contains(QStringLiteral("<TD ALIGN=\"CENTER\" COLSPAN = \"2\">"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral(">收费</FONT>")));
}

TEST(ExportRtf, CodePageEscapesAndCellEdges) {
  // 刓 is 84 5C and 墋 89 7D in GBK: their second bytes must not act as \ or }.
  SmallList list({QStringLiteral("'刓{墋}\\', 7")});
  const QByteArray rtf = list.Export<TDBGridEhExportAsRTF>();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936")) << rtf.left(60).toStdString();
  EXPECT_TRUE(rtf.contains("\\fcharset134 "));
  EXPECT_TRUE(rtf.contains("\\cellx960\r\n")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\cellx1920\r\n"));
  EXPECT_TRUE(rtf.contains(" \\'84\\'5c\\{\\'89\\'7d\\}\\\\\\cell}"));
  for (char b : rtf) ASSERT_LT(uchar(b), 0x80) << "every byte above ASCII is escaped";
  EXPECT_TRUE(rtf.endsWith("\\pard\\intbl\\row}\r\n}"));
  // Braces balance: a reader sees one group.
  int depth = 0;
  for (int i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
      continue;
    }
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}') --depth;
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(TDBGridEhExportAsRTF::RtfText(QStringLiteral("a😀")), QByteArray("a\\u-10179?\\u-8704?"));
}

// ---- the files as LibreOffice reads them ---------------------------------------------------

namespace {

// The longest wait for one conversion by the office suite: it took 121 s for a small RTF file
// at load 34; a sanitized build's programs beside it wait four times as long (TestDeadline).
constexpr int kOfficeWaitMs = 300000;

// Converts `file` with LibreOffice in its own profile; returns the converted text. The suite
// runs in a process group of its own: a conversion past kOfficeWaitMs is ended with every
// process it started, and so is the suite's process, with a failure naming the bound (the
// conversion's checks after it would only repeat that nothing came out).
QString convertWithOffice(const WorkFolder& work, const QString& file, const QString& to,
                          const QString& inFilter = QString()) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) return QString();
  const QString outDir = work.file(QStringLiteral("out"));
  QDir().mkpath(outDir);
  QStringList args{QStringLiteral("-env:UserInstallation=file://") + work.file(QStringLiteral("profile")),
                   QStringLiteral("--headless")};
  if (!inFilter.isEmpty()) args << QStringLiteral("--infilter=") + inFilter;
  args << QStringLiteral("--convert-to") << to << QStringLiteral("--outdir") << outDir << file;
  QProcess p;
  p.setChildProcessModifier([] { ::setpgid(0, 0); });
  p.start(soffice, args);
  if (!EndsWithin(p, kOfficeWaitMs)) {
    ADD_FAILURE() << "the office suite did not convert " << QFileInfo(file).fileName().toStdString() << " within "
                  << kOfficeWaitMs / 1000 << " s on an idle machine (scaled by TEST_MODAL_WAIT_MS and the load as it went): it and this test program are ended";
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
  }
  const QString ext = to.section(QLatin1Char(':'), 0, 0);
  QFile out(QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + ext));
  if (!out.open(QIODevice::ReadOnly)) return QStringLiteral("<no output: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
  return QString::fromUtf8(out.readAll());
}

struct OfficeList : SmallList {
  OfficeList()
      : SmallList({QStringLiteral("'物业管理费', 120"), QStringLiteral("'水费', 35"), QStringLiteral("'刓墋', 1000000000"),
                   QStringLiteral("'电费', -7")}) {
    grid.SetFooterRowCount(1);
    name->Footer()->SetValueType(fvtStaticText);
    name->Footer()->SetValue(QStringLiteral("合计"));
    qty->Footer()->SetValueType(fvtSum);
  }
};

void expectListSurvived(const QString& text, int expectedLines) {
  for (const char* s : {"名称", "数量", "物业管理费", "水费", "刓墋", "电费", "合计"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " missing in:\n" << text.toStdString();
  for (const char* s : {"120", "35", "1000000000", "-7", "1000000148"})
    EXPECT_TRUE(text.contains(QLatin1String(s))) << s << " missing in:\n" << text.toStdString();
  QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), expectedLines) << text.toStdString();
}

// The office list exported into the file `name` by `format` and converted by the office suite
// `to` another format (read in with `inFilter`); null when the suite is not installed.
QString officeReadingOf(TDBGridEhExportClass format, const char* name, const QString& to,
                        const QString& inFilter = QString()) {
  WorkFolder work;
  OfficeList list;
  const QString file = work.file(QString::fromLatin1(name));
  ExportGridToFile(format, &list.grid, file, true);
  return convertWithOffice(work, file, to, inFilter);
}

const QString kToCsv = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76");

}  // namespace

// Each format is a suite of its own (a conversion takes the office suite several seconds), so
// that the three run side by side.
TEST(ExportOfficeXls, XlsOpensInTheSpreadsheet) {
  const QString csv = officeReadingOf(ExportClassOf<TDBGridEhExportAsXLS>(), "list.xls", kToCsv);
  if (csv.isNull()) GTEST_SKIP() << "soffice is not installed";
  expectListSurvived(csv, 6);
  EXPECT_TRUE(csv.contains(QStringLiteral("水费,35")));
}

TEST(ExportOfficeRtf, RtfOpensInTheWordProcessor) {
  const QString txt =
      officeReadingOf(ExportClassOf<TDBGridEhExportAsRTF>(), "list.rtf", QStringLiteral("txt:Text (encoded):UTF8"));
  if (txt.isNull()) GTEST_SKIP() << "soffice is not installed";
  // Each table cell becomes a line of its own.
  expectListSurvived(txt, 12);
}

TEST(ExportOfficeHtml, HtmlOpensInTheSpreadsheet) {
  const QString csv = officeReadingOf(ExportClassOf<TDBGridEhExportAsHTML>(), "list.htm", kToCsv,
                                     QStringLiteral("calc_HTML_WebQuery"));
  if (csv.isNull()) GTEST_SKIP() << "soffice is not installed";
  expectListSurvived(csv, 6);
}

TEST(ExportRtf, ExactBytesOfASmallTable) {
  SmallList list({QStringLiteral("'水', 7")});
  const QByteArray expected =
      "{\\rtf1\\ansi\\ansicpg936\\deff0\r\n"
      "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red212\\green208\\blue200;\r\n}\r\n"
      "{\\fonttbl\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;\r\n}\r\n"
      "\\trowd\\trgaph40\r\n"
      "\\clbrdrl\\brdrs\\brdrcf0\r\n\\clbrdrt\\brdrs\\brdrcf0\r\n\\clbrdrb\\brdrs\\brdrcf0\r\n\\clbrdrr\\brdrs\\brdrcf0\r\n"
      "\\clshdng10000\\clcfpat2\\cellx960\r\n"
      "\\clbrdrl\\brdrs\\brdrcf0\r\n\\clbrdrt\\brdrs\\brdrcf0\r\n\\clbrdrb\\brdrs\\brdrcf0\r\n\\clbrdrr\\brdrs\\brdrcf0\r\n"
      "\\clshdng10000\\clcfpat2\\cellx1920\r\n"
      "{\\trrh0\r\n"
      "\\pard\\intbl{\\ql\\sb24\\sa24\\fs18\\f0\\cf0\\cb2 \\'c3\\'fb\\'b3\\'c6\\cell}\r\n"
      "\\pard\\intbl{\\ql\\sb24\\sa24\\fs18\\f0\\cf0\\cb2 \\'ca\\'fd\\'c1\\'bf\\cell}\r\n"
      "\\pard\\intbl\\row}\r\n"
      "\\trowd\\trgaph40\r\n"
      "\\clbrdrl\\brdrs\\brdrcf0\r\n\\clbrdrt\\brdrs\\brdrcf0\r\n\\clbrdrb\\brdrs\\brdrcf0\r\n\\clbrdrr\\brdrs\\brdrcf0\r\n"
      "\\clshdng10000\\clcfpat1\\cellx960\r\n"
      "\\clbrdrl\\brdrs\\brdrcf0\r\n\\clbrdrt\\brdrs\\brdrcf0\r\n\\clbrdrb\\brdrs\\brdrcf0\r\n\\clbrdrr\\brdrs\\brdrcf0\r\n"
      "\\clshdng10000\\clcfpat1\\cellx1920\r\n"
      "{\\trrh0\r\n"
      "\\pard\\intbl{\\ql\\sb24\\sa24\\fs18\\f0\\cf0\\cb1 \\'cb\\'ae\\cell}\r\n"
      "\\pard\\intbl{\\qr\\sb24\\sa24\\fs18\\f0\\cf0\\cb1 7\\cell}\r\n"
      "\\pard\\intbl\\row}\r\n"
      "}";
  EXPECT_EQ(list.Export<TDBGridEhExportAsRTF>(), expected);
}

// Exporting the selection: marked rows in bookmark order with footers summed over them only;
// a rectangle's rows and columns; the selected columns over every row.
TEST(ExportCsvText, SelectionsWriteWhatIsSelected) {
  SmallList list({QStringLiteral("'a', 1"), QStringLiteral("'b', 2"), QStringLiteral("'c', 4"), QStringLiteral("'d', 8")});
  list.grid.SetFooterRowCount(1);
  list.qty->Footer()->SetValueType(fvtSum);
  list.grid.SetOptions(list.grid.Options() | dgMultiSelect | dgRowSelect);
  TDataSet& ds = list.db.query;
  auto exportSelection = [&] {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ExportGridToStream(ExportClassOf<TDBGridEhExportAsCSV>(), &list.grid, buf, false);
    return DecodeGbk(bytes);
  };
  ds.Last();  // marked out of order: d, then b
  list.grid.MarkedRows()->SetCurrentRowMarked(true);
  ds.First();
  ds.Next();
  list.grid.MarkedRows()->SetCurrentRowMarked(true);
  ASSERT_EQ(list.grid.CurrentSelection()->ActiveType(), gstRecordBookmarks);
  EXPECT_EQ(exportSelection(), QStringLiteral("\"名称\";\"数量\"\r\n\"b\";\"2\"\r\n\"d\";\"8\"\r\n\"\";\"10\""));
  EXPECT_EQ(ds.FieldByName("name")->AsString(), "b");

  list.grid.CurrentSelection()->Unselect();
  EXPECT_TRUE(exportSelection().isEmpty());

  list.grid.CurrentSelection()->Columns().SelectColumn(list.qty, false);
  list.grid.CurrentSelection()->SetActiveType(gstColumns);
  EXPECT_EQ(exportSelection(), QStringLiteral("\"数量\"\r\n\"1\"\r\n\"2\"\r\n\"4\"\r\n\"8\"\r\n\"15\""));
}

// A long list states a row definition only when it changes; a file gets the same bytes as a
// stream, whether its rows go straight to it or through the cache (when events may change
// the colours of single rows).
TEST(ExportRtf, RowDefinitionsAreWrittenWhenTheyChangeAndFilesMatchStreams) {
  SmallList list({QStringLiteral("'a', 1"), QStringLiteral("'b', 2"), QStringLiteral("'c', 3"), QStringLiteral("'d', 4")});
  list.grid.SetFooterRowCount(1);
  list.qty->Footer()->SetValueType(fvtSum);
  WorkFolder work;
  auto fileBytes = [&] {
    const QString file = work.file(QStringLiteral("list.rtf"));
    ExportGridToFile(ExportClassOf<TDBGridEhExportAsRTF>(), &list.grid, file, true);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  };
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int definitions;  // title, rows whose shading changes, footer
  } cases[] = {
      {"plain", [] {}, 2},  // the footer is white like the rows
      {"second row yellow",
       [&] {
         list.grid.OnGetCellParams = [&](QObject*, TColumnEh*, TFontEh& font, TColor& background, TGridDrawState) {
           if (list.db.query.FieldByName("name")->AsString() == "b") background = clYellow;
           font.Color = clNavy;
         };
       },
       4},
  };
  for (const Case& c : cases) {
    c.setUp();
    const QByteArray file = fileBytes();
    EXPECT_EQ(file, list.Export<TDBGridEhExportAsRTF>()) << c.name;
    EXPECT_EQ(file.count("\\trowd"), c.definitions) << c.name << "\n" << file.toStdString();
    EXPECT_EQ(file.count("{\\trrh0"), 6) << c.name;
    EXPECT_EQ(file.count("\\row}"), 6) << c.name;
    EXPECT_TRUE(file.contains("\\cb1 10\\cell}")) << c.name;  // the footer sum
  }
  // The navy text colour of the second case is in the table.
  EXPECT_TRUE(fileBytes().contains("\\red0\\green0\\blue128;"));
}

// HTML states each font once as a class in the head and the column widths once, in the
// title row; a font that only an event gives keeps its own style.
TEST(ExportHtml, FontsAreClassesAndWidthsAreStatedOnce) {
  SmallList list({QStringLiteral("'a', 1"), QStringLiteral("'b', 2")});
  const QString html = DecodeGbk(list.Export<TDBGridEhExportAsHTML>());
  EXPECT_TRUE(html.contains(QStringLiteral("<STYLE TYPE=\"text/css\">\r\n.f0 { font-family: "))) << html.toStdString();
  EXPECT_EQ(html.count(QStringLiteral("font-family")), 1) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("<FONT CLASS=f0>a</FONT>")));
  EXPECT_EQ(html.count(QStringLiteral("WIDTH=64")), 2);  // the two title cells
  list.grid.SetOptions(list.grid.Options() & ~dgTitles);
  list.grid.OnGetCellParams = [&](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    if (list.db.query.FieldByName("name")->AsString() == "b") font.Color = clRed;
  };
  const QString bare = DecodeGbk(list.Export<TDBGridEhExportAsHTML>());
  EXPECT_EQ(bare.count(QStringLiteral("WIDTH=64")), 2) << bare.toStdString();  // the first row's cells
  EXPECT_TRUE(bare.contains(QStringLiteral("color: #FF0000\">b</FONT>"))) << bare.toStdString();
}

namespace {

// A list of ticks: a flag field (ticked, empty, without a value) and a number shown as a tick
// through its key list, beside the name of each row.
struct TickList {
  GridDbFixture db{QStringLiteral("name VARCHAR(20), done BOOLEAN, paid INTEGER")};
  TDBGridEh grid;

  TickList() {
    db.Exec(QStringLiteral("INSERT INTO t (name, done, paid) VALUES ('甲', 1, 1), ('乙', 0, 0), ('丙', NULL, NULL)"));
    const struct {
      const char* field;
      const char* title;
    } columns[] = {{"name", "名称"}, {"done", "完成"}, {"paid", "已缴"}};
    for (const auto& c : columns) {
      TColumnEh* column = grid.Columns()->AppendColumn();
      column->SetFieldName(QString::fromLatin1(c.field));
      column->SetWidth(64);
      column->Title()->SetCaption(QString::fromUtf8(c.title));
    }
    TColumnEh* paid = grid.Columns()->Items(2);
    paid->SetCheckboxes(true);
    paid->KeyList = {QStringLiteral("1"), QStringLiteral("0")};
    grid.SetDataSource(&db.source);
    db.query.Open();
  }
};

using Cells = QList<QStringList>;

// The rows of cells of a text export: lines of `separator`-separated cells, quotes taken off.
Cells textCells(const QByteArray& bytes, QChar separator) {
  Cells rows;
  for (const QString& line : DecodeGbk(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    QStringList cells = line.split(separator);
    for (QString& cell : cells)
      if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"'))) cell = cell.mid(1, cell.size() - 2);
    rows << cells;
  }
  return rows;
}

// The cells of an HTML export, row by row.
Cells htmlCells(const QByteArray& bytes) {
  Cells rows;
  const QString html = DecodeGbk(bytes);
  static const QRegularExpression row(QStringLiteral("<TR>(.*?)</TR>"), QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cell(QStringLiteral(">([^<>]*)</FONT>"));
  for (auto r = row.globalMatch(html); r.hasNext();) {
    QStringList cells;
    for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
      QString text = c.next().captured(1);
      cells << (text == QStringLiteral("&nbsp;") ? QString() : text);
    }
    rows << cells;
  }
  return rows;
}

// The cells of an RTF export, row by row, its escaped bytes read as GBK.
Cells rtfCells(const QByteArray& bytes) {
  Cells rows;
  QStringList cells;
  static const QRegularExpression cell(QStringLiteral("\\\\pard\\\\intbl\\{\\S* (.*?)\\\\cell\\}|\\\\row\\}"));
  for (auto m = cell.globalMatch(QString::fromLatin1(bytes)); m.hasNext();) {
    const QRegularExpressionMatch found = m.next();
    if (found.captured(0) == QStringLiteral("\\row}")) {
      rows << cells;
      cells.clear();
      continue;
    }
    const QString escaped = found.captured(1);
    QByteArray raw;
    for (int i = 0; i < escaped.size(); ++i) {
      if (escaped.mid(i, 2) == QStringLiteral("\\'")) {
        raw += char(escaped.mid(i + 2, 2).toInt(nullptr, 16));
        i += 3;
      } else {
        raw += escaped[i].toLatin1();
      }
    }
    cells << DecodeGbk(raw);
  }
  return rows;
}

// The cells of an XLS export: labels as their text, numbers as their value, blanks empty.
Cells xlsCells(const QByteArray& bytes) {
  Cells rows;
  auto at = [&](int i) { return qFromLittleEndian<uint16_t>(bytes.constData() + i); };
  for (int i = 0; i + 4 <= bytes.size();) {
    const int type = at(i), length = at(i + 2);
    // Every field is read within its record, and the record within the file: the last record
    // (the end of the file) holds no field, and a cut record is a fault of the export.
    if (i + 4 + length > bytes.size()) {
      ADD_FAILURE() << "the XLS record at " << i << " runs past the end of the file";
      break;
    }
    // The fields a record needs: a label's length, a number's eight bytes, an integer's four.
    const int needs = type == 0x0204 ? 8 : type == 0x0203 ? 14 : type == 0x027E ? 10 : type == 0x0201 ? 6 : 0;
    const bool isCell = needs > 0;
    if (isCell && length < needs) {
      ADD_FAILURE() << "the XLS cell record at " << i << " is " << length << " bytes, less than its fields";
      break;
    }
    if (type == 0x0204 && at(i + 10) > length - 8) {
      ADD_FAILURE() << "the XLS label at " << i << " runs past its record";
      break;
    }
    QString text;
    if (type == 0x0204) text = DecodeGbk(bytes.mid(i + 12, at(i + 10)));
    else if (type == 0x0203) text = QString::number(qFromLittleEndian<double>(bytes.constData() + i + 10));
    else if (type == 0x027E) text = QString::number(int32_t(qFromLittleEndian<uint32_t>(bytes.constData() + i + 10)) >> 2);
    if (isCell) {
      const int row = at(i + 4), col = at(i + 6);
      while (rows.size() <= row) rows << QStringList();
      while (rows[row].size() <= col) rows[row] << QString();
      rows[row][col] = text;
    }
    i += 4 + length;
  }
  return rows;
}

}  // namespace

// Every export writes what the grid shows: a check box's tick as 是, its empty box as 否, the grey
// box of a cell without a value as an empty cell, whether the field is a flag or a number shown
// as a tick through its key list; never the field's True/False or 1/0.
TEST(ExportCheckBoxes, EveryFormatWritesTheTickAsTheGridShowsIt) {
  const struct {
    const char* format;
    TDBGridEhExportClass exporter;
    std::function<Cells(const QByteArray&)> cells;
  } formats[] = {
      {"text", ExportClassOf<TDBGridEhExportAsText>(), [](const QByteArray& b) { return textCells(b, QLatin1Char('\t')); }},
      {"csv", ExportClassOf<TDBGridEhExportAsCSV>(), [](const QByteArray& b) { return textCells(b, QLatin1Char(';')); }},
      {"html", ExportClassOf<TDBGridEhExportAsHTML>(), htmlCells},
      {"rtf", ExportClassOf<TDBGridEhExportAsRTF>(), rtfCells},
      {"xls", ExportClassOf<TDBGridEhExportAsXLS>(), xlsCells},
  };
  const Cells expected = {{QStringLiteral("名称"), QStringLiteral("完成"), QStringLiteral("已缴")},
                          {QStringLiteral("甲"), QStringLiteral("是"), QStringLiteral("是")},
                          {QStringLiteral("乙"), QStringLiteral("否"), QStringLiteral("否")},
                          {QStringLiteral("丙"), QString(), QString()}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.format);
    TickList list;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ExportGridToStream(f.exporter, &list.grid, buffer, true);
    Cells cells = f.cells(bytes);
    // A text line ends without its empty last cells.
    for (QStringList& row : cells)
      while (row.size() < 3) row << QString();
    EXPECT_EQ(cells, expected) << bytes.toStdString();
  }
}

// A spreadsheet reads the ticks as the words the grid shows.
TEST(ExportOfficeCsv, CheckBoxesOpenAsWords) {
  WorkFolder work;
  TickList list;
  const QString file = work.file(QStringLiteral("ticks.csv"));
  ExportGridToFile(ExportClassOf<TDBGridEhExportAsCSV>(), &list.grid, file, true);
  // Read as the export writes it: ";" between cells, quoted, code page 936 (the suite's 61).
  const QString csv = convertWithOffice(work, file, kToCsv, QStringLiteral("Text - txt - csv (StarCalc):59,34,61"));
  if (csv.isNull()) GTEST_SKIP() << "soffice is not installed";
  EXPECT_TRUE(csv.contains(QStringLiteral("甲,是,是"))) << csv.toStdString();
  EXPECT_TRUE(csv.contains(QStringLiteral("乙,否,否"))) << csv.toStdString();
  EXPECT_FALSE(csv.contains(QStringLiteral("True")) || csv.contains(QStringLiteral("False"))) << csv.toStdString();
}

// An export written over a file whose earlier writing by an older release was killed (its
// temporary "NAME.XXXXXX" left beside it, holding the start of an export) clears that file when
// the format has marks of its own to tell a cut file by; a whole export of such a name (a
// clerk's copy) stays, as do the office's files of similar names in another format, and text
// and CSV, which have no mark, never take a file for theirs.
TEST(ExportFiles, WhatOlderKilledExportsLeftGoesWhenItIsCut) {
  WorkFolder work;
  SmallList list({QStringLiteral("'水费', 1"), QStringLiteral("'电费', 2")});
  struct Case {
    const char* ext;
    TDBGridEhExportClass cls;
    QByteArray own;   // what the format writes
    bool marked;
  };
  const Case cases[] = {
      {"txt", ExportClassOf<TDBGridEhExportAsText>(), list.Export<TDBGridEhExportAsText>(), false},
      {"csv", ExportClassOf<TDBGridEhExportAsCSV>(), list.Export<TDBGridEhExportAsCSV>(), false},
      {"htm", ExportClassOf<TDBGridEhExportAsHTML>(), list.Export<TDBGridEhExportAsHTML>(), true},
      {"rtf", ExportClassOf<TDBGridEhExportAsRTF>(), list.Export<TDBGridEhExportAsRTF>(), true},
      {"xls", ExportClassOf<TDBGridEhExportAsXLS>(), list.Export<TDBGridEhExportAsXLS>(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    const QString file = work.file(QString::fromUtf8("收费明细.") + QString::fromLatin1(c.ext));
    const QString cut = file + QStringLiteral(".oenikl"), whole = file + QStringLiteral(".Qx7Tz0");
    const QString nearly = file + QStringLiteral(".nearly");
    const QString other = file + QStringLiteral(".backup"), dated = file + QStringLiteral(".250506");
    const struct {
      QString name;
      QByteArray content;
    } siblings[] = {{cut, c.own.left(c.own.size() / 2)},
                    {nearly, c.own.chopped(3)},   // short of its end mark only
                    {whole, c.own},
                    {other, "%PDF-1.4\n"},
                    {dated, c.own}};
    for (const auto& s : siblings) {
      QFile f(s.name);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(s.content);
      f.flush();   // the bytes first: their writing would stamp the time anew
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    ExportGridToFile(c.cls, &list.grid, file, true);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), c.own);
    EXPECT_EQ(QFile::exists(cut), !c.marked);
    EXPECT_EQ(QFile::exists(nearly), !c.marked);
    EXPECT_TRUE(QFile::exists(whole));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(QFile::exists(dated));
  }
}

// ---- long texts ----------------------------------------------------------------------------

namespace {

// A text of `n` Chinese characters that does not repeat in short runs, none that a format
// quotes or escapes.
QString longText(int n, int seed) {
  static const QString pool = QString::fromUtf8("物业管理费水电燃气清洁维修投诉内容说明楼宇房屋业主缴费电梯门窗");
  QString out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out += pool[(i * 7 + i / 13 + seed) % pool.size()];
  return out;
}

// A list of long texts, each with what an XLS cell keeps of it (the 2,072 bytes of one
// label): 40,000 Chinese characters, 40,000 digits, 1,036 Chinese characters (2,072 bytes,
// whole), 1,037 (one beyond), 2,072 digits (whole) and a short text.
struct LongTexts : SmallList {
  QStringList texts, inXls;
  QStringList cut;  // the cells an XLS export names as cut
  LongTexts() : SmallList({}, QStringLiteral("name TEXT, qty INTEGER")) {
    const QString digits = QString(40000, QLatin1Char('7'));
    texts = {longText(40000, 1), digits, longText(1036, 2), longText(1037, 3), digits.left(2072), QStringLiteral("短")};
    inXls = {texts[0].left(1036), digits.left(2072), texts[2], texts[3].left(1036), texts[4], texts[5]};
    cut = {QStringLiteral("第2行“名称”"), QStringLiteral("第3行“名称”"), QStringLiteral("第5行“名称”")};
    for (int i = 0; i < texts.size(); ++i)
      db.Exec(QStringLiteral("INSERT INTO t (name, qty) VALUES ('%1', %2)").arg(texts[i]).arg(i + 1));
    db.query.Close();
    db.query.Open();
  }
};

// The label texts of an XLS sheet by row and column.
std::map<std::pair<int, int>, QString> xlsLabels(const QByteArray& bytes) {
  std::map<std::pair<int, int>, QString> cells;
  auto at16 = [&bytes](qsizetype i) { return int(qFromLittleEndian<uint16_t>(bytes.constData() + i)); };
  for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4 + at16(i + 2)) {
    EXPECT_LE(at16(i + 2), TDBGridEhExportAsXLS::kMaxRecordData);
    if (at16(i) != 0x0204) continue;
    const int total = at16(i + 10);
    EXPECT_EQ(total, at16(i + 2) - 8);
    cells[{at16(i + 4), at16(i + 6)}] = DecodeGbk(bytes.mid(i + 12, total));
  }
  return cells;
}

}  // namespace

// Every format but XLS writes each long text whole. An XLS label holds 2,072 bytes in its one
// record (the spreadsheets read no continuation of it): a longer text is cut at a character
// boundary and the cells cut are named to the operator.
TEST(ExportLongTexts, EveryFormatWritesLongTextsWholeOrNamesTheCellsCut) {
  LongTexts list;
  struct Format {
    const char* name;
    TDBGridEhExportClass exporter;
    std::function<QByteArray(const QString&)> written;  // how the format writes a text
  };
  const Format formats[] = {
      {"text", ExportClassOf<TDBGridEhExportAsText>(), [](const QString& t) { return EncodeGbk(t); }},
      {"csv", ExportClassOf<TDBGridEhExportAsCSV>(), [](const QString& t) { return EncodeGbk(t); }},
      {"html", ExportClassOf<TDBGridEhExportAsHTML>(), [](const QString& t) { return EncodeGbk(t); }},
      {"rtf", ExportClassOf<TDBGridEhExportAsRTF>(), [](const QString& t) { return TDBGridEhExportAsRTF::RtfText(t); }},
  };
  WorkFolder work;
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    ScriptedUi ui;
    const QString file = work.file(QStringLiteral("long.") + QString::fromLatin1(f.name));
    ExportGridToFile(f.exporter, &list.grid, file, true);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    for (int i = 0; i < list.texts.size(); ++i) EXPECT_TRUE(bytes.contains(f.written(list.texts[i]))) << "text " << i;
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
  }

  ScriptedUi ui;
  const QString file = work.file(QStringLiteral("long.xls"));
  ExportGridToFile(ExportClassOf<TDBGridEhExportAsXLS>(), &list.grid, file, true);
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  EXPECT_TRUE(TDBGridEhExportAsXLS().IsWholeFileOfThisFormat(bytes));
  const auto cells = xlsLabels(bytes);
  EXPECT_EQ(cells.at({0, 0}), QStringLiteral("名称"));
  for (int i = 0; i < list.texts.size(); ++i)
    EXPECT_EQ(FirstDifference(cells.at({i + 1, 0}), list.inXls[i]), "") << "text " << i;
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.lastMessage().text,
            QStringLiteral("XLS 文件的一个单元格最多容纳 2072 个字节的文字（1036 个汉字），以下单元格的文字较长，只导出了前面的部分：") +
                list.cut.join(QStringLiteral("、")) + QStringLiteral("。需要完整的文字请改用 CSV、文本、HTML 或 RTF 格式导出。"));
}

// The spreadsheet reads the XLS of long texts cell by cell as the grid shows them, each cut
// only where the export said.
TEST(ExportOfficeXlsLong, LongTextsReadBackCellByCell) {
  WorkFolder work;
  LongTexts list;
  ScriptedUi ui;
  const QString file = work.file(QStringLiteral("long.xls"));
  ExportGridToFile(ExportClassOf<TDBGridEhExportAsXLS>(), &list.grid, file, true);
  const QString csv = convertWithOffice(work, file, kToCsv);
  if (csv.isNull()) GTEST_SKIP() << "soffice is not installed";
  const std::vector<QStringList> rows = ReadCsvRows(csv);
  ASSERT_EQ(rows.size(), size_t(list.texts.size() + 1)) << csv.left(200).toStdString();
  EXPECT_EQ(rows[0], (QStringList{QStringLiteral("名称"), QStringLiteral("数量")}));
  for (int i = 0; i < list.texts.size(); ++i) {
    ASSERT_EQ(rows[i + 1].size(), 2) << "row " << i + 1;
    EXPECT_EQ(FirstDifference(rows[i + 1][0], list.inXls[i]), "") << "row " << i + 1;
    EXPECT_EQ(rows[i + 1][1], QString::number(i + 1));
  }
}

// Every kind of text a cell holds is written as the reference escaping writes it (RtfText),
// row after row, across the writes the export passes to the file: plain characters and
// the ones RTF escapes, GBK characters whose second byte is \ { or }, characters without a GBK form
// (also beyond the basic plane), empty cells and cells longer than one write.
TEST(ExportRtf, EveryKindOfTextIsWrittenAsTheReferenceEscapesIt) {
  const QString longText = QString(QStringLiteral("长文本{}\\x")).repeated(12000);
  const QString texts[] = {QStringLiteral("plain text 123"), QStringLiteral("\\{}"), QStringLiteral("刓墋刓"),
                           QStringLiteral("水费 物业费"), QStringLiteral("a😀b"), QStringLiteral("€"),
                           QStringLiteral("ŉ"), QString(), longText, QStringLiteral("尾")};
  QStringList rows;
  for (int copy = 0; copy < 3; ++copy)
    for (const QString& t : texts) rows << QStringLiteral("'%1', %2").arg(t).arg(copy);
  SmallList list(rows, QStringLiteral("name VARCHAR(200000), qty INTEGER"));
  const QByteArray rtf = list.Export<TDBGridEhExportAsRTF>();
  qsizetype at = 0;
  for (int copy = 0; copy < 3; ++copy)
    for (const QString& t : texts) {
      SCOPED_TRACE(t.left(20).toStdString());
      // The text's cell and the quantity's cell right after it.
      const QByteArray cells = "\\cb1 " + TDBGridEhExportAsRTF::RtfText(t) + "\\cell}\r\n" +
                               "\\pard\\intbl{\\qr\\sb24\\sa24\\fs18\\f0\\cf0\\cb1 " + QByteArray::number(copy) + "\\cell}\r\n";
      const qsizetype found = rtf.indexOf(cells, at);
      ASSERT_GE(found, 0);
      at = found + cells.size();
    }
  EXPECT_GT(rtf.size(), 3 * (1 << 16));
}

namespace {

// A list with a cell of every kind the office's lists hold: money with and without a column
// format, dates and times with and without one, integers, floats, a key list, a check box;
// Nulls in every column; Chinese, the characters RTF, HTML and CSV escape, characters beyond
// the basic plane and without a GBK form, and texts longer than one write; two footer rows.
struct EveryCellList {
  GridDbFixture db{QStringLiteral("name VARCHAR(100000), amount MONEY, day DATETIME, qty INTEGER, price FLOAT, "
                                  "kind INTEGER, paid INTEGER")};
  TDBGridEh grid;

  EveryCellList() {
    const QString longText = QStringLiteral("长文本{}\\x<&>\"；").repeated(2500);
    const QString rows[] = {
        QStringLiteral("'水费', 1234.5, '2024-03-05', 3, 1.25, 1, 1"),
        QStringLiteral("'\\{}刓墋 a😀b €ŉ', NULL, NULL, NULL, NULL, NULL, NULL"),
        QStringLiteral("NULL, -0.01, '2024-12-31 23:59:59', 0, 0.1, 2, 0"),
        QStringLiteral("'%1', 99999999.99, '2009-01-01 08:05:00', -7, 1e10, 9, 1").arg(longText),
        QStringLiteral("'A \"quoted\" 备注 <b>&amp;;', 0, '1999-12-31', 2147483647, -3.5, 1, 1"),
        QStringLiteral("'', 0.05, '2024-02-29 12:00:00', 1, 0.3, NULL, 0"),
    };
    for (const QString& r : rows)
      db.Exec(QStringLiteral("INSERT INTO t (name, amount, day, qty, price, kind, paid) VALUES (%1)").arg(r));
    struct Column {
      const char* field;
      const char* title;
      const char* format;
    } columns[] = {{"name", "名称", ""},         {"amount", "金额", ""},  {"amount", "金额|格式", "#,##0.00"},
                   {"day", "日期", ""},          {"day", "日期|格式", "yyyy年m月d日 hh:nn"},
                   {"qty", "数量", ""},          {"price", "单价", ""},   {"kind", "项目", ""},
                   {"paid", "已缴", ""}};
    grid.SetFooterRowCount(2);
    for (const Column& c : columns) {
      TColumnEh* column = grid.Columns()->AppendColumn();
      column->SetFieldName(QString::fromUtf8(c.field));
      column->Title()->SetCaption(QString::fromUtf8(c.title));
      column->SetDisplayFormat(QString::fromUtf8(c.format));
      column->SetWidth(80);
    }
    TDBGridColumnsEh& cols = *grid.Columns();
    cols.Items(7)->KeyList = {QStringLiteral("1"), QStringLiteral("2")};
    cols.Items(7)->PickList = {QStringLiteral("物业费"), QStringLiteral("电费")};
    cols.Items(8)->SetCheckboxes(true);
    cols.Items(8)->KeyList = {QStringLiteral("1"), QStringLiteral("0")};
    cols.Items(0)->Footer()->SetValueType(fvtCount);
    for (int i : {1, 2, 5, 6}) cols.Items(i)->Footer()->SetValueType(fvtSum);
    cols.Items(3)->Footer()->SetValueType(fvtStaticText);
    cols.Items(3)->Footer()->SetValue(QStringLiteral("合计{}\\"));
    TColumnFooterEh* second = cols.Items(0)->AddFooter();
    second->SetValueType(fvtStaticText);
    second->SetValue(QStringLiteral("制表：物业管理处 <审核>"));
    grid.SetDataSource(&db.source);
    db.query.Open();
  }

  // Cell events that colour the third row and give the empty names a text of their own.
  void AddEvents() {
    grid.OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor& background, TGridDrawState) {
      if (db.query.FieldByName("qty")->AsInteger() == 0 && !db.query.FieldByName("qty")->IsNull()) {
        background = clYellow;
        font.Color = clNavy;
      }
    };
    grid.Columns()->Items(0)->OnGetCellParams = [](TColumnEh*, bool, TColCellParamsEh& params) {
      if (params.Text.isEmpty()) params.Text = QStringLiteral("（空）");
    };
  }
};

}  // namespace

// The reader of the XLS exports reads each field within its record and each record within the
// file: a record cut short is told as the export's fault, never read past its bytes.
TEST(ExportFormats, TheXlsReaderTellsACutRecordInsteadOfReadingPastIt) {
  const struct {
    std::vector<char> bytes;
    const char* told;
  } cases[] = {
      // A label of 12 bytes cut after its row and column.
      {{0x04, 0x02, 0x0c, 0x00, 0x01, 0x00}, "runs past the end of the file"},
      // A number whose record holds its row and column but not its value.
      {{0x03, 0x02, 0x04, 0x00, 0x01, 0x00, 0x02, 0x00}, "less than its fields"},
      // A label whose text runs past its record.
      {{0x04, 0x02, 0x09, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x41}, "runs past its record"},
  };
  for (const auto& c : cases) {
    // Exactly the record's bytes, so a read past them leaves the buffer.
    const QByteArray cut(c.bytes.data(), qsizetype(c.bytes.size()));
    EXPECT_NONFATAL_FAILURE(xlsCells(cut), c.told);
  }
}

// Every format's bytes of the list above, with and without cell events, as files and as
// streams: the first 16 hex digits of their SHA-256 and their sizes, so that a change in how
// the exports are made cannot change a byte they write. A failure keeps the bytes written
// in the temporary folder and names it.
TEST(ExportFormats, EveryFormatWritesTheSameBytesForEveryKindOfCell) {
  const struct {
    const char* format;
    TDBGridEhExportClass exporter;
    bool events;
    qsizetype size;
    const char* digest;
  } cases[] = {
      {"txt", ExportClassOf<TDBGridEhExportAsText>(), false, 40602, "cdb6781e0b965fb8"},
      {"csv", ExportClassOf<TDBGridEhExportAsCSV>(), false, 43266, "1be3c80d271a7c28"},
      {"htm", ExportClassOf<TDBGridEhExportAsHTML>(), false, 83792, "bb61ebca418fec93"},
      {"rtf", ExportClassOf<TDBGridEhExportAsRTF>(), false, 115303, "7bc04d44e0129341"},
      {"xls", ExportClassOf<TDBGridEhExportAsXLS>(), false, 3526, "22948b130f450416"},
      {"txt", ExportClassOf<TDBGridEhExportAsText>(), true, 40614, "2325eb784f927c2b"},
      {"csv", ExportClassOf<TDBGridEhExportAsCSV>(), true, 43278, "4afb36721fe0c4f3"},
      {"htm", ExportClassOf<TDBGridEhExportAsHTML>(), true, 84233, "11cd589cb8bb8d38"},
      {"rtf", ExportClassOf<TDBGridEhExportAsRTF>(), true, 117771, "c85e3aa8346f1153"},
      {"xls", ExportClassOf<TDBGridEhExportAsXLS>(), true, 3532, "8e70e353db6b69f7"},
  };
  WorkFolder work;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + (c.events ? " with events" : ""));
    EveryCellList list;
    if (c.events) list.AddEvents();
    const QString file = work.file(QStringLiteral("list.") + QString::fromLatin1(c.format));
    {
      ScriptedUi ui;  // the notices of the characters without a GBK form and of cut cells
      ExportGridToFile(c.exporter, &list.grid, file, true);
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QByteArray streamed;
    QBuffer buffer(&streamed);
    buffer.open(QIODevice::WriteOnly);
    ExportGridToStream(c.exporter, &list.grid, buffer, true);
    EXPECT_EQ(streamed, bytes);
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    if (digest != c.digest || bytes.size() != c.size) {
      const QString kept = QDir::temp().filePath(QStringLiteral("export-%1%2.%3")
                                                     .arg(QCoreApplication::applicationPid())
                                                     .arg(c.events ? QStringLiteral("-events") : QString())
                                                     .arg(QString::fromLatin1(c.format)));
      QFile out(kept);
      if (out.open(QIODevice::WriteOnly)) out.write(bytes);
      ADD_FAILURE() << "bytes " << bytes.size() << " digest " << digest.toStdString() << ", kept in "
                    << kept.toStdString();
    }
  }
}

// The list above in the shapes the windows give their lists: a column hidden after the list
// was shown, titles of several lines, footers coloured by their event, no title row, columns
// of their own fonts and colours, no rows at all. A file gets the very bytes a stream does
// (a file of RTF is written straight from the list, a stream through memory), for every
// format; the bytes of all five formats of a shape are pinned by one digest.
TEST(ExportFormats, AFileGetsTheBytesOfAStreamForEveryShapeOfList) {
  auto ownFont = [](const char* family, TColor color) {
    TFontEh font;
    font.Font.setFamily(QString::fromUtf8(family));
    font.Color = color;
    return font;
  };
  const struct {
    const char* shape;
    const char* digest;
    std::function<void(EveryCellList&)> make;
  } shapes[] = {
      {"a column hidden after showing", "9ac1601f487e6080",
       [&](EveryCellList& l) {
         TColumnEh* c = l.grid.Columns()->Items(2);
         c->SetColor(clRed);
         c->Title()->SetColor(clLime);
         c->SetFont(ownFont("黑体", clMaroon));
         c->SetVisible(false);
       }},
      {"a column shown after hiding", "bacf7d2abc0d3f34",
       [&](EveryCellList& l) {
         TColumnEh* c = l.grid.Columns()->Items(4);
         c->SetVisible(false);
         c->SetColor(clAqua);
         c->SetFont(ownFont("楷体", clPurple));
         c->SetVisible(true);
       }},
      {"titles of several lines", "ef74ed60ba4b751a", [](EveryCellList& l) { l.grid.SetUseMultiTitle(true); }},
      {"footers coloured by their event", "21ec0b68cdcdfec4",
       [](EveryCellList& l) {
         l.grid.OnGetFooterParams = [](QObject*, int dataCol, int row, TColumnEh*, TFontEh& font, TColor& background,
                                       TAlignment&, TGridDrawState, QString&) {
           if ((dataCol + row) % 2) background = clSkyBlue;
           if (row == 1) font.Color = clRed;
         };
       }},
      {"no title row", "769d1fda2be3fe97", [](EveryCellList& l) { l.grid.SetOptions(l.grid.Options() & ~dgTitles); }},
      {"columns, titles and footers of their own fonts and colours", "714ddf0230ec10dd",
       [&](EveryCellList& l) {
         TDBGridColumnsEh& cols = *l.grid.Columns();
         cols.Items(1)->SetFont(ownFont("宋体", clBlue));
         cols.Items(1)->SetColor(clMoneyGreen);
         cols.Items(3)->Title()->SetFont(ownFont("仿宋", clGreen));
         cols.Items(5)->Footer()->SetFont(ownFont("隶书", clOlive));
         cols.Items(5)->Footer()->SetColor(clCream);
         l.grid.SetFooterColor(clInfoBk);
       }},
      {"no rows", "65d13a3b28100eac",
       [](EveryCellList& l) {
         l.db.query.Close();
         l.db.Exec(QStringLiteral("DELETE FROM t"));
         l.db.query.Open();
       }},
  };
  const struct {
    const char* format;
    TDBGridEhExportClass exporter;
  } formats[] = {{"txt", ExportClassOf<TDBGridEhExportAsText>()},
                 {"csv", ExportClassOf<TDBGridEhExportAsCSV>()},
                 {"htm", ExportClassOf<TDBGridEhExportAsHTML>()},
                 {"rtf", ExportClassOf<TDBGridEhExportAsRTF>()},
                 {"xls", ExportClassOf<TDBGridEhExportAsXLS>()}};
  WorkFolder work;
  for (const auto& s : shapes) {
    QCryptographicHash all(QCryptographicHash::Sha256);
    for (const auto& f : formats) {
      SCOPED_TRACE(std::string(s.shape) + " as " + f.format);
      EveryCellList list;
      s.make(list);
      const QString file = work.file(QStringLiteral("list.") + QString::fromLatin1(f.format));
      {
        ScriptedUi ui;
        ExportGridToFile(f.exporter, &list.grid, file, true);
      }
      QFile in(file);
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      QByteArray streamed;
      QBuffer buffer(&streamed);
      buffer.open(QIODevice::WriteOnly);
      ExportGridToStream(f.exporter, &list.grid, buffer, true);
      EXPECT_EQ(in.readAll(), streamed);
      all.addData(QByteArray(f.format) + QByteArray::number(streamed.size()) + ':');
      all.addData(streamed);
    }
    EXPECT_EQ(all.result().toHex().left(16).toStdString(), s.digest) << s.shape;
  }
}

// Values another tool left in number columns: a text in an amount column (whether or not it
// spells a number), an amount beyond the money type, a text that is no number in a quantity
// column. Every format writes them as the grid shows them, the formatted amount column too; the
// spreadsheet gets them as texts, so that it never counts what the grid's footer leaves out, and
// gets the amounts the footer counts as numbers.
TEST(ExportFormats, ValuesTheFieldsShowAsStoredAreWrittenAsShown) {
  GridDbFixture db(QStringLiteral("name VARCHAR(20), amount MONEY, qty FLOAT"));
  const struct {
    const char* values;   // name, amount, qty as SQL literals
    const char* amount;   // what the grid shows of the amount, with and without the format
    const char* formatted;
    const char* qty;
    bool amountNumber;    // the spreadsheet gets the amount as a number
    bool qtyNumber;
  } rows[] = {
      {"'a text', '100元', '85.5平方'", "100元", "100元", "85.5平方", false, false},
      {"'a number with a separator', '1,000', '12'", "1,000", "1,000", "12", false, true},
      {"'beyond the type', 1e300, 2.5", "1E300", "1E300", "2.5", false, true},
      {"'beyond 2^53', 9007199254740993, 1", "9007199254740993", "9007199254740993", "1", false, true},
      {"'an amount', 1234.5, 0.5", "1234.5", "1,234.50", "0.5", true, true},
  };
  for (const auto& r : rows) db.Exec(QStringLiteral("INSERT INTO t (name, amount, qty) VALUES (%1)").arg(QString::fromUtf8(r.values)));
  TDBGridEh grid;
  for (const auto& [field, format] : {std::pair{"name", ""}, std::pair{"amount", ""}, std::pair{"amount", "#,##0.00"}, std::pair{"qty", ""}}) {
    TColumnEh* column = grid.Columns()->AppendColumn();
    column->SetFieldName(QString::fromLatin1(field));
    column->Title()->SetCaption(QString::fromLatin1(field));
    column->SetDisplayFormat(QString::fromLatin1(format));
    column->Footer()->SetValueType(QLatin1String(field) == QLatin1String("name") ? fvtCount : fvtSum);
  }
  grid.SetFooterRowCount(1);
  grid.SetDataSource(&db.source);
  db.query.Open();
  const struct {
    const char* format;
    TDBGridEhExportClass exporter;
    std::function<Cells(const QByteArray&)> cells;
  } formats[] = {
      {"text", ExportClassOf<TDBGridEhExportAsText>(), [](const QByteArray& b) { return textCells(b, QLatin1Char('\t')); }},
      {"csv", ExportClassOf<TDBGridEhExportAsCSV>(), [](const QByteArray& b) { return textCells(b, QLatin1Char(';')); }},
      {"html", ExportClassOf<TDBGridEhExportAsHTML>(), htmlCells},
      {"rtf", ExportClassOf<TDBGridEhExportAsRTF>(), rtfCells},
      {"xls", ExportClassOf<TDBGridEhExportAsXLS>(), xlsCells},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.format);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_NO_THROW(ExportGridToStream(f.exporter, &grid, buffer, true));
    const Cells cells = f.cells(bytes);
    ASSERT_EQ(cells.size(), qsizetype(std::size(rows)) + 2);
    for (size_t i = 0; i < std::size(rows); ++i) {
      const QStringList& line = cells[qsizetype(i) + 1];
      SCOPED_TRACE(rows[i].values);
      ASSERT_EQ(line.size(), 4);
      EXPECT_EQ(line[1], QString::fromUtf8(rows[i].amount));
      EXPECT_EQ(line[2], QString::fromUtf8(f.format == std::string("xls") ? rows[i].amount : rows[i].formatted));
      EXPECT_EQ(line[3], QString::fromUtf8(rows[i].qty));
    }
    // The footers count the one amount, and the quantities that are numbers.
    EXPECT_EQ(cells.back().mid(1), (QStringList{QStringLiteral("1234.5"), QStringLiteral("1234.5"), QStringLiteral("16")}))
        << cells.back().join(QLatin1Char('|')).toStdString();
  }
  // Which cells of the spreadsheet are numbers: the label and number records, row by row.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ExportGridToStream(ExportClassOf<TDBGridEhExportAsXLS>(), &grid, buffer, true);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].values);
    const int row = int(i) + 1;
    for (const auto& [col, numberWanted] : {std::pair{1, rows[i].amountNumber}, std::pair{2, rows[i].amountNumber}, std::pair{3, rows[i].qtyNumber}}) {
      const bool isNumber = bytes.contains(u16(0x0203) + u16(14) + u16(row) + u16(col)) || bytes.contains(u16(0x027E) + u16(10) + u16(row) + u16(col));
      EXPECT_EQ(isNumber, numberWanted) << "column " << col;
    }
  }
}
