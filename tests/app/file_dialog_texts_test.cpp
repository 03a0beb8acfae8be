// Every file dialog the program opens speaks Chinese whatever the machine's language: its title,
// buttons, labels, the types it offers and, for each file it lists, the size, kind and date. Each
// window's command is run as the clerk runs it (the dialog it asks for is recorded), then that
// very dialog is shown as the program shows it over a folder holding the files a clerk keeps
// there, and every text in it is read. The cases run in a child process of this program started
// under each machine language (the toolkit reads the language when the program starts).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "designer/FR_Desgn.h"
#include "platform/sourcetree.h"
#include "report/FR_Class.h"
#include "services/companyfile.h"
#include "shell/maintenance.h"
#include "shell/qxb.h"
#include "stats/dbbar.h"
#include "tests/app/office_fixture.h"
#include "tests/platform/pg_server.h"
#include "tests/support/machine_language.h"
#include "tests/support/modal_watchdog.h"

using namespace office;

namespace {

bool IsDialogChild() { return qEnvironmentVariable("ESTATE_FILE_DIALOG_CHILD") == QLatin1String("1"); }

// The files of the folder the dialogs are shown over: a folder, a database, a text, a template,
// a picture and a workbook, each a kind of its own.
QStringList FillFolder(const QString& dir) {
  QDir(dir).mkdir(QStringLiteral("备份"));
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(QDir(dir).filePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  };
  QByteArray db("SQLite format 3", 16);
  db.append(QByteArray(4096 - 16, '\0'));
  write(QStringLiteral("kelo-备份.db"), db);
  write(QStringLiteral("说明.txt"), QByteArray("收费说明\n"));
  QFile::copy(SourceTreeDir() + QStringLiteral("/templates/") + QDir(SourceTreeDir() + QStringLiteral("/templates"))
                                                                     .entryList({QStringLiteral("*.frf")})
                                                                     .value(0),
              QDir(dir).filePath(QStringLiteral("收据.frf")));
  write(QStringLiteral("list.csv"), QByteArray("代码,名称\n1,甲\n"));
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(Qt::red);
  picture.save(QDir(dir).filePath(QStringLiteral("照片.bmp")), "BMP");
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// The texts of a file dialog a clerk reads that are written in English: a text with a word of
// Latin letters and no Chinese, once the names of files and folders, the patterns of the types
// ("(*.db)"), the keys of the buttons ("(&S)") and the units of sizes (KiB) are taken out. A
// Chinese text may name a format ("RTF 文档").
QStringList EnglishTexts(QFileDialog* dialog, const QStringList& names) {
  QStringList texts{dialog->windowTitle()};
  for (const QLabel* l : dialog->findChildren<QLabel*>())
    if (l->isVisibleTo(dialog)) texts << l->text();
  for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(dialog)) texts << b->text() << b->toolTip();
  for (const QComboBox* box : dialog->findChildren<QComboBox*>())
    if (box->objectName() != QLatin1String("lookInCombo"))
      for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  for (const QLineEdit* e : dialog->findChildren<QLineEdit*>()) texts << e->placeholderText();
  if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QAbstractItemModel* model = list->model();
    for (int c = 0; c < model->columnCount(); ++c) texts << model->headerData(c, Qt::Horizontal).toString();
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r)
      for (int c = 1; c < model->columnCount(root); ++c) texts << model->index(r, c, root).data().toString();
  }
  // The side bar's places: a folder shows its own name.
  if (auto* side = dialog->findChild<QListView*>(QStringLiteral("sidebar")))
    for (int r = 0; r < side->model()->rowCount(); ++r) {
      const QModelIndex place = side->model()->index(r, 0);
      const QString path = place.data(Qt::UserRole + 1).toUrl().toLocalFile();
      const QString shown = place.data().toString();
      if (path.isEmpty() || shown != QFileInfo(path).fileName()) texts << shown;
    }
  static const QRegularExpression patterns(QStringLiteral("\\([^()]*\\*[^()]*\\)|\\(&.\\)|&|\\b[KMGT]i?B\\b"));
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  static const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QStringList english;
  for (QString text : texts) {
    for (const QString& name : names) text.remove(name);
    text.remove(patterns);
    if (text.contains(word) && !text.contains(chinese)) english << text;
  }
  english.removeDuplicates();
  return english;
}

// Shows the dialog `request` asks for as the program shows it, over `dir`, reads its texts once
// the folder's files are listed with their kinds and closes it.
QStringList EnglishInDialog(ScriptedUi::Dialog kind, FileDialogRequest request, const QString& dir,
                            const QStringList& names) {
  request.initialDir = dir;
  request.fileName.clear();
  QStringList english;
  bool seen = false;
  std::function<void()> look = [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      QTimer::singleShot(20, look);
      return;
    }
    seen = true;
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto listed = [&] {
      if (!model) return false;
      const QModelIndex root = model->index(dir);
      const int rows = model->rowCount(root);
      int kinds = 0;
      for (int r = 0; r < rows; ++r) kinds += !model->index(r, 2, root).data().toString().isEmpty();
      return rows > 0 && kinds == rows;
    };
    HandleEventsUntil(listed, 10000);
    EXPECT_TRUE(listed()) << "the dialog did not list the folder's files";
    english = EnglishTexts(dialog, names);
    dialog->reject();
  };
  QTimer::singleShot(0, look);
  if (kind == ScriptedUi::Dialog::OpenFile) QtUiBackend().openFile(request);
  else QtUiBackend().saveFile(request);
  EXPECT_TRUE(seen);
  return english;
}

class FileDialogTextsChild : public OfficeTest {
 protected:
  void SetUp() override {
    if (!IsDialogChild()) GTEST_SKIP() << "run under each machine language by FileDialogTexts.UnderEveryMachineLanguage";
    OfficeTest::SetUp();
  }
};

}  // namespace

TEST(FileDialogTexts, UnderEveryMachineLanguage) {
  if (IsDialogChild()) GTEST_SKIP() << "the child runs the cases themselves";
  // A machine set to nothing, to English (with the list of languages its desktop sets beside)
  // and to Chinese.
  const MachineLanguage machines[] = {{"C"}, {"en_US.UTF-8", "en_US:en"}, {"zh_CN.UTF-8", "zh_CN:zh"}};
  for (const MachineLanguage& machine : machines) {
    SCOPED_TRACE(machine.language);
    const LanguageRun run =
        RunUnderLanguage(machine, QStringLiteral("FileDialogTextsChild.*"), "ESTATE_FILE_DIALOG_CHILD", 240000);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << run.output.toStdString();
  }
}

// The table of windows: each opens its file dialog through the command the clerk uses.
TEST_F(FileDialogTextsChild, EveryWindowsFileDialog) {
  fillOffice();
  {
    TADOConnection c;
    ASSERT_NO_FATAL_FAILURE(OpenNewPgDatabase(c, QStringLiteral("dialog_documents")));
    ASSERT_NO_FATAL_FAILURE(RunSchemaResource(c, QStringLiteral(":/schema/company_pg.sql")));
  }
  exec(u("update 公司信息 set 服务器名='%1,%2', 数据库名='dialog_documents', 登陆名='postgres', 登陆口令=''")
           .arg(PgServer::instance().socketDir())
           .arg(PgServer::instance().port()));
  {
    ScriptedUi login;
    startProgram(login);
  }
  const QString dir = work_->file(QStringLiteral("文件"));
  QDir().mkpath(dir);
  const QStringList names = FillFolder(dir);
  ASSERT_EQ(names.size(), 6);

  struct Window {
    const char* name;
    std::function<void(ScriptedUi&)> open;  // runs the command; the dialog it asks for is cancelled
  };
  const Window windows[] = {
      {"数据备份", [&](ScriptedUi& ui) {
         inWindow<TForm_backup>(ui, "N16", [&ui](TForm_backup* w) {
           ui.cancel(ScriptedUi::Dialog::SaveFile);
           w->SpeedButton1->click();
         });
       }},
      {"数据恢复", [&](ScriptedUi& ui) {
         inWindow<TForm_restore>(ui, "N7", [&ui](TForm_restore* w) {
           ui.cancel(ScriptedUi::Dialog::OpenFile);
           w->SpeedButton1->click();
         });
       }},
      {"操作员设置 导出", [&](ScriptedUi& ui) {
         inWindow<TForm_qxb>(ui, "N2", [&ui](TForm_qxb* w) {
           ui.cancel(ScriptedUi::Dialog::SaveFile);
           w->bitbtn_outClick();
         });
       }},
      {"报表设计 打开", [&](ScriptedUi& ui) {
         ui.cancel(ScriptedUi::Dialog::OpenFile);
         TfrReport report;
         TfrDesignerForm designer(&report, true);
         designer.OpenReport();
       }},
      {"报表设计 另存为", [&](ScriptedUi& ui) {
         ui.cancel(ScriptedUi::Dialog::SaveFile);
         TfrReport report;
         TfrDesignerForm designer(&report, true);
         designer.SaveReportAs();
       }},
      {"统计图形 保存", [&](ScriptedUi& ui) {
         ui.cancel(ScriptedUi::Dialog::SaveFile);
         TForm_dbbar chart;
         chart.SpeedButton1Click();
       }},
      {"公司文件 照片文件", [&](ScriptedUi& ui) {
         inWindow<QDialog>(ui, "N86", [&ui](QDialog* list) {
           ui.onWindow<TForm_companyfile_edit>([&ui](TForm_companyfile_edit* e) {
             settleLists();
             ui.cancel(ScriptedUi::Dialog::OpenFile);
             e->LoadPicture(1);
             e->b_cancelClick();
             e->b_return->click();
           });
           auto* edit = list->findChild<QAbstractButton*>(QStringLiteral("bitbtn_edit"));
           ASSERT_NE(edit, nullptr);
           edit->click();
         });
       }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    ScriptedUi ui;
    w.open(ui);
    ASSERT_EQ(ui.fileRequests().size(), 1) << "the window asked for no file";
    const ScriptedUi::Dialog kind = ui.dialogs().contains(ScriptedUi::Dialog::OpenFile) ? ScriptedUi::Dialog::OpenFile
                                                                                        : ScriptedUi::Dialog::SaveFile;
    const QStringList english = EnglishInDialog(kind, ui.fileRequests().first(), dir, names);
    EXPECT_TRUE(english.isEmpty()) << w.name << " under LANG=" << qgetenv("LANG").constData() << ": "
                                   << english.join(QStringLiteral(" | ")).toStdString();
  }
}
