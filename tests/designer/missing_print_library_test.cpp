// A computer without the print server's library, or with a version lacking a function the
// program calls: the page options show why the printer's trays cannot be read, with the default
// tray only, and the program goes on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "designer/FR_Dialogs.h"
#include "report/FR_Prntr.h"
#include "tests/support/child_process.h"
#include "tests/support/preloads.h"

namespace {

// The page options of a report for a printer of the computer, then for the virtual printer. It
// tells the parent, for each, the trays listed and the text shown beside them ("-" when hidden),
// each ending in a record separator.
const ChildWork kPageOptions("page options of a printer", [](const QStringList&) {
  TfrPrinter& prn = ReportPrinter();
  QByteArray told;
  const auto tellDialog = [&told] {
    TfrPgoptForm dialog;
    QStringList trays;
    for (int i = 0; i < dialog.BinList->count(); ++i) trays << dialog.BinList->itemText(i);
    told += (trays.join(QStringLiteral(",")) + QStringLiteral("\x1e")).toUtf8();
    const QLabel* problem = dialog.findChild<QLabel*>(QStringLiteral("BinProblem"));
    told += ((problem && !problem->isHidden() ? problem->text() : QStringLiteral("-")) + QStringLiteral("\x1e")).toUtf8();
  };
  prn.AttachPrinterNames({QString::fromUtf8("前台打印机")}, 0);
  tellDialog();
  prn.SelectPrinter(prn.VirtualPrinterIndex);
  tellDialog();
  TellParent(told);
});

TEST(MissingPrintLibraryTest, ThePageOptionsTellWhyTheTraysCannotBeReadAndTheProgramGoesOn) {
  const struct {
    const char* what;
    const char* variable;
    const char* value;
    const char* refusal;
  } cases[] = {
      {"the library missing", "NO_LIBRARY", "libcups.so",
       "不能读出打印机的纸盒，只能用缺省纸盒：本机找不到或不能载入打印服务程序库 libcups.so.2，请安装它后再试。"},
      {"a function missing", "NO_FUNCTION", "ppdClose",
       "不能读出打印机的纸盒，只能用缺省纸盒：本机的打印服务程序库 libcups.so.2 缺少函数 ppdClose（版本不对），请安装正确的版本后再试。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Child::Options hidden;
    hidden.environment = {{QString::fromUtf8(c.variable), QString::fromUtf8(c.value)},
                          {QStringLiteral("LD_PRELOAD"), PreloadFirst(NoLibraryPreloadLibrary())}};
    Child options(kPageOptions, {}, hidden);
    EXPECT_EQ(options.Wait("the page options"), 0) << "the program ended at the trays";
    const QStringList told = QString::fromUtf8(options.Rest()).split(QStringLiteral("\x1e"));
    ASSERT_EQ(told.size(), 5) << told.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(told[0], QString::fromUtf8("缺省"));
    EXPECT_EQ(told[1], QString::fromUtf8(c.refusal));
    // The virtual printer has no trays to read: nothing to tell.
    EXPECT_EQ(told[2], QString::fromUtf8("缺省"));
    EXPECT_EQ(told[3], QStringLiteral("-"));
  }
}

}  // namespace
