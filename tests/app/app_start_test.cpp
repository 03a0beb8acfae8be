#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QTimer>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/app.h"
#include "shell/dm.h"
#include "shell/enter.h"
#include "shell/loginstate.h"
#include "shell/mainform.h"
#include "tests/app/program_start.h"
#include "tests/support/login_answer.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"

// The program starts on fresh databases in its working folder: the first activation of the
// main window connects the main database, the administrator logs in with the empty password,
// the caption comes from the company row; closing the main window ends the event loop.
TEST(ProgramEntry, StartsLogsInAndCloses) {
  WorkFolder work;
  app::prepareApplication(*qApp);
  EXPECT_EQ(QApplication::applicationDisplayName(), QString::fromUtf8("岚舟软件"));
  // The office's windows are set in 宋体 9 points, which the pinned fonts provide.
  EXPECT_EQ(QApplication::font().family(), QString::fromUtf8("宋体"));
  EXPECT_EQ(QApplication::font().pixelSize(), 12);
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Noto Serif CJK SC"));

  ScriptedUi ui;
  AnswerLogIn(ui);
  QString caption;
  bool loggedIn = false;
  WhenProgramStarted([&](TForm_main* main) {
    caption = main->windowTitle();
    loggedIn = LoggedIn;
  });
  EXPECT_EQ(app::runProgram(*qApp), 0);
  EXPECT_TRUE(loggedIn);
  EXPECT_EQ(caption, QString::fromUtf8("物业管理系统"));
  EXPECT_EQ(CurrentOperatorName, QString::fromUtf8("系统管理员"));
  // The databases were created in the data folder with their first rows, and the operator
  // was told where.
  EXPECT_TRUE(QFile::exists(work.file("kelo.db")));
  EXPECT_TRUE(QFile::exists(work.file("tongyong.db")));
  EXPECT_TRUE(QFile::exists(work.file("data/data.db")));
  ASSERT_FALSE(ui.messages().isEmpty());
  EXPECT_TRUE(ui.messages().first().text.startsWith(QString::fromUtf8("已在数据文件夹 ") + work.path()))
      << ui.messages().first().text.toStdString();
}

// A main database that is empty (a start killed long ago, a copy that failed) is reported with
// its place; the program ends before any window and leaves the file as it is.
TEST(ProgramEntry, EmptyMainDatabaseIsReportedAndLeftAlone) {
  WorkFolder work;
  app::prepareApplication(*qApp);
  {
    QFile empty(work.file("kelo.db"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  }
  ScriptedUi ui;
  EXPECT_EQ(app::runProgram(*qApp), 1);
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_TRUE(ui.messages().first().text.contains(work.file("kelo.db"))) << ui.messages().first().text.toStdString();
  EXPECT_TRUE(ui.messages().first().text.contains(QString::fromUtf8("空的")));
  EXPECT_TRUE(ui.modalWindows().isEmpty());
  EXPECT_EQ(QFileInfo(work.file("kelo.db")).size(), 0);
  EXPECT_FALSE(QFile::exists(work.file("tongyong.db")));
}

// A start that sets something aside and then stops tells both, what it set aside first: the
// clerk who mends the file must know where the journal went. Every word of it is Chinese.
TEST(ProgramEntry, AStartThatStopsAfterSettingAJournalAsideTellsThatFirst) {
  struct Case {
    const char* what;
    std::function<void(const QString& file)> spoil;  // the main database, its journal beside
    const char* says;                                 // in the message that stops the start
  };
  const Case cases[] = {
      {"an empty main database", [](const QString& f) { ASSERT_TRUE(QFile(f).open(QIODevice::WriteOnly | QIODevice::Truncate)); },
       "空的"},
      {"a main database whose schema names a page it does not have",
       [](const QString& f) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open_v2(f.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "PRAGMA writable_schema=ON; update sqlite_master set rootpage=99999 where name='公司信息'", nullptr,
                                nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       },
       "数据库结构已损坏"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    app::prepareApplication(*qApp);
    const QString file = work.file("kelo.db");
    // A database made as the program makes it, then spoilt, with a journal another file's
    // write left beside it (its header names 4096-byte pages and ten pages before the write).
    {
      ScriptedUi ui;
      ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    }
    ASSERT_NO_FATAL_FAILURE(c.spoil(file));
    {
      QFile journal(file + QStringLiteral("-journal"));
      ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
      QByteArray header(512, '\0');
      const unsigned char head[28] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7, 0, 0, 0, 0, 0, 0, 0, 7,
                                      0,    0,    0,    10,   0,    0,    2,    0,    0, 0, 16, 0};
      header.replace(0, 28, QByteArray(reinterpret_cast<const char*>(head), 28));
      journal.write(header);
    }
    ScriptedUi ui;
    EXPECT_EQ(app::runProgram(*qApp), 1);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("kelo.db-journal"))) << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromUtf8("已改名保留为"))) << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[1].text.contains(QString::fromUtf8(c.says))) << ui.messages()[1].text.toStdString();
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{2,} +[A-Za-z]{2,}"));
    for (const auto& m : ui.messages()) EXPECT_FALSE(m.text.contains(english)) << m.text.toStdString();
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
  }
}
