// The platform's own dialogs speak Chinese: Qt's translations are loaded at start-up (the test
// programs load them as the program does).
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/translations.h"
#include "tests/support/shots.h"

TEST(QtTranslations, ChineseTextsLoad) {
  ASSERT_TRUE(InstallQtChineseTranslations()) << QtTranslationsDir().toStdString();
  EXPECT_TRUE(InstallQtChineseTranslations());  // a second call keeps the one translator
  struct Case {
    const char* context;
    const char* source;
  };
  const Case cases[] = {
      {"QFileDialog", "Save As"},          {"QFileDialog", "Open"},          {"QPrintDialog", "Print"},
      {"QPageSetupWidget", "Portrait"},    {"QColorDialog", "Select Color"}, {"QFontDialog", "Select Font"},
      {"QPlatformTheme", "Cancel"},        {"QPrintDialog", "Print to File (PDF)"},
  };
  for (const Case& c : cases) {
    const QString text = QCoreApplication::translate(c.context, c.source);
    EXPECT_NE(text, QString::fromLatin1(c.source)) << c.context << " " << c.source;
    bool chinese = false;
    for (QChar ch : text) chinese = chinese || (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF);
    EXPECT_TRUE(chinese) << c.source << " -> " << text.toStdString();
  }
}

// The dialogs themselves carry the translated texts.
TEST(QtTranslations, DialogsShowChinese) {
  ASSERT_TRUE(InstallQtChineseTranslations());
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("取消"));
  EXPECT_TRUE(buttons.button(QDialogButtonBox::Save)->text().contains(QString::fromUtf8("保存")));
  QColorDialog color;
  EXPECT_TRUE(color.windowTitle().contains(QString::fromUtf8("颜色"))) << color.windowTitle().toStdString();
  QFileDialog file(nullptr, QString(), QString());
  file.setOption(QFileDialog::DontUseNativeDialog);
  file.setAcceptMode(QFileDialog::AcceptSave);
  file.show();
  QStringList texts;
  for (const QPushButton* b : file.findChildren<QPushButton*>()) texts << b->text();
  EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QString::fromUtf8("保存"))) << texts.join('|').toStdString();
  file.hide();
  QPrinter printer;
  QPrintDialog print(&printer);
  EXPECT_TRUE(print.windowTitle().contains(QString::fromUtf8("打印"))) << print.windowTitle().toStdString();
  // Without printers the dialog still offers printing into a PDF file.
  print.show();
  QStringList entries;
  for (const QComboBox* box : print.findChildren<QComboBox*>())
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  EXPECT_TRUE(entries.join(QLatin1Char('|')).contains(QStringLiteral("PDF"))) << entries.join('|').toStdString();
  // Screenshots for a look (build folder).
  SaveShot(print.grab(), QStringLiteral("print_dialog_zh.png"));
  print.hide();
  file.show();
  SaveShot(file.grab(), QStringLiteral("save_dialog_zh.png"));
  file.hide();
}

// ---------------------------------------------------------------------------------------
// The toolkit's texts drawn from the locale (month and day names, file dates and kinds) are
// Chinese whatever the machine's language. The cases run in a child process of this program
// started with LANG=C and LC_ALL=C, as on a machine set to English or to nothing.
#include <QCalendarWidget>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeView>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/inputchars.h"
#include "platform/ui.h"
#include "tests/support/machine_language.h"
#include "tests/support/modal_watchdog.h"

namespace {
bool IsLocaleChild() { return qEnvironmentVariable("ESTATE_LOCALE_CHILD") == QLatin1String("1"); }
bool HasLatinLetter(const QString& text) {
  for (QChar c : text)
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) return true;
  return false;
}
}  // namespace

TEST(ChineseLocale, UnderAnyMachineLanguage) {
  if (IsLocaleChild()) GTEST_SKIP() << "the child runs the cases themselves";
  for (const char* language : {"C", "en_US.UTF-8"}) {
    const LanguageRun run = RunUnderLanguage({language}, QStringLiteral("ChineseLocaleChild.*"), "ESTATE_LOCALE_CHILD");
    EXPECT_EQ(run.exitCode, 0) << language << "\n" << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << run.output.toStdString();
  }
}

// The date pickers' calendar drop-down: month and day names.
TEST(ChineseLocaleChild, CalendarNames) {
  if (!IsLocaleChild()) GTEST_SKIP() << "run under LANG=C by ChineseLocale.UnderAnyMachineLanguage";
  TDateEdit picker(QDate(2026, 12, 13));
  picker.setCalendarPopup(true);
  QCalendarWidget* calendar = picker.calendarWidget();
  ASSERT_NE(calendar, nullptr);
  calendar->setSelectedDate(QDate(2026, 12, 13));
  calendar->setFirstDayOfWeek(Qt::Monday);
  calendar->show();
  auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text(), QString::fromUtf8("十二月"));
  auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  ASSERT_NE(view, nullptr);
  QStringList days;
  for (int column = 0; column < view->model()->columnCount(); ++column)
    days << view->model()->index(0, column).data().toString();
  EXPECT_EQ(days.join(QLatin1Char(' ')), QString::fromUtf8("周一 周二 周三 周四 周五 周六 周日"));
  calendar->hide();
}

// The file dialog's list: a folder's kind and a file's date.
TEST(ChineseLocaleChild, FileDialogTexts) {
  if (!IsLocaleChild()) GTEST_SKIP() << "run under LANG=C by ChineseLocale.UnderAnyMachineLanguage";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("备份")));
  QFile file(dir.filePath(QStringLiteral("kelo.db")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A database file (its kind read from its first bytes) of 39 KiB: a long kind and size.
  QByteArray bytes("SQLite format 3", 16);
  bytes.append(QByteArray(39 * 1024 - 16, '\0'));
  file.write(bytes);
  file.flush();
  file.setFileTime(QDateTime(QDate(2026, 12, 12), QTime(15, 50, 29)), QFileDevice::FileModificationTime);
  file.close();
  QFileDialog dialog(nullptr, QString(), dir.path());
  PrepareFileDialog(dialog);
  dialog.show();
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex folder = model->index(dir.filePath(QStringLiteral("备份")));
  const QModelIndex db = model->index(dir.filePath(QStringLiteral("kelo.db")));
  HandleEventsUntil(
      [&] { return !model->data(folder.siblingAtColumn(2)).toString().isEmpty() && !model->data(db.siblingAtColumn(3)).toString().isEmpty(); },
      10000, 50);
  const QString kind = model->data(folder.siblingAtColumn(2)).toString();
  const QString date = model->data(db.siblingAtColumn(3)).toString();
  const QString size = model->data(db.siblingAtColumn(1)).toString();
  EXPECT_EQ(kind, QString::fromUtf8("文件夹"));
  EXPECT_EQ(date, QStringLiteral("2026/12/12 15:50")) << date.toStdString();
  EXPECT_FALSE(HasLatinLetter(date) || HasLatinLetter(kind)) << date.toStdString() << " " << kind.toStdString();
  EXPECT_EQ(size, QStringLiteral("39.00 KiB"));
  // Each column is as wide as its widest text: none is shown cut ("39...iB", "SQ...据库").
  QCoreApplication::processEvents();
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(list, nullptr);
  for (int column = 1; column <= 3; ++column)
    for (const QModelIndex& row : {folder, db}) {
      const QString text = model->data(row.siblingAtColumn(column)).toString();
      EXPECT_GT(list->header()->sectionSize(column), list->fontMetrics().horizontalAdvance(text))
          << "column " << column << " " << text.toStdString();
    }
  dialog.hide();
}

// A wide form is narrowed wherever it stands (first, in the middle, last, after narrow ones) and
// a text of none comes back unchanged.
TEST(NarrowInputText, WideFormsAnywhereAreNarrowed) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"2015-03-01 08:30:00", "2015-03-01 08:30:00"},
      {"小区 A-101", "小区 A-101"},
      {"２015-3-1", "2015-3-1"},
      {"2015－3－1", "2015-3-1"},
      {"2015-3-１", "2015-3-1"},
      {"12。5", "12.5"},
      {"a　b｡", "a b."},
      {"ＡＢＣ～", "ABC~"},
  };
  for (const auto& [typed, narrow] : cases) EXPECT_EQ(NarrowInputText(QString::fromUtf8(typed)), QString::fromUtf8(narrow)) << typed;
}
