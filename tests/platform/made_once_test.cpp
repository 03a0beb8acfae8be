// Files made once a run for every process of the test program that asks (MadeOnceARun): one
// process makes them, the others that ask meanwhile wait for them and take the same folder, and
// a maker that fails or dies leaves the making to the next that asks. Every asker but the test
// itself is a process of its own (the test program exec'd), as the processes of a run are.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

#include <unistd.h>

#include "platform/datafolder.h"
#include "tests/support/child_process.h"
#include "tests/support/made_once.h"
#include "tests/support/work_folder.h"

namespace {

// Notes in the data folder's "makers" that the process `who` made the files, and writes them.
void makeAs(const QString& who, const QString& folder) {
  QFile makers(QDir(DataFolder()).filePath(QStringLiteral("makers")));
  ASSERT_TRUE(makers.open(QIODevice::Append));
  makers.write(who.toUtf8() + '\n');
  makers.close();
  QFile made(QDir(folder).filePath(QStringLiteral("made")));
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.write(who.toUtf8());
}

QStringList makers() {
  QFile f(QDir(DataFolder()).filePath(QStringLiteral("makers")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString madeBy(const QString& folder) {
  QFile f(QDir(folder).filePath(QStringLiteral("made")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<nothing>");
}

// Asks for the files of the name and words its parent gives (args: name, inputs, how). "ask": it
// tells "a" just before it asks and makes them if it is the first; "hold": as its maker it tells
// "m" and then waits (to be killed); "fail": its maker fails. Then tells the folder it got and a
// line's end.
const ChildWork kAskingChild("asking for files made once", [](const QStringList& args) {
  const QString how = args.value(2);
  const QString who = QStringLiteral("child %1").arg(::getpid());
  const QByteArray name = args.value(0).toUtf8();
  TellParent("a");
  const QString folder = MadeOnceARun(name.constData(), args.value(1).toUtf8(), [&](const QString& making) {
    if (how == QStringLiteral("fail")) {
      ADD_FAILURE() << "the maker fails as the test asked";
      return;
    }
    makeAs(who, making);
    if (how == QStringLiteral("hold")) {
      TellParent("m");
      HearFromParent(1);
    }
  });
  TellParent(folder.toUtf8() + '\n');
});

class MadeOnceTest : public ::testing::Test {
 protected:
  // A name of this process's own, so that no other run's folders meet this one's.
  void SetUp() override { name_ = QStringLiteral("made-once-test-%1").arg(::getpid()).toUtf8(); }
  // Its folders and locks go, whatever the case left.
  void TearDown() override {
    const QDir root(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("made-once")));
    for (const QFileInfo& fi : root.entryInfoList({QString::fromUtf8(name_) + QStringLiteral("-*")}, QDir::AllEntries | QDir::NoDotAndDotDot)) {
      if (fi.isDir())
        QDir(fi.absoluteFilePath()).removeRecursively();
      else
        QFile::remove(fi.absoluteFilePath());
    }
  }
  std::unique_ptr<Child> asking(const char* inputs, const char* how = "ask") {
    return std::make_unique<Child>(kAskingChild, QStringList{QString::fromUtf8(name_), QString::fromLatin1(inputs), QString::fromLatin1(how)});
  }
  // The folder a child got, once it told it (a line).
  static QString folderOf(Child& child) {
    QByteArray line;
    while (!line.endsWith('\n')) {
      const QByteArray got = child.Hear(1, "the folder it got");
      if (got.isEmpty()) return QStringLiteral("<none told>");
      line += got;
    }
    return QString::fromUtf8(line.chopped(1));
  }
  QByteArray name_;
  WorkFolder work_;
};

// Processes that ask while this one makes the files wait for them and take its folder; none of
// them makes them again, and a later ask takes them as made.
TEST_F(MadeOnceTest, ProcessesAskingWhileOneMakesTakeItsFolderAndMakeNothing) {
  std::vector<std::unique_ptr<Child>> askers;
  const QString folder = MadeOnceARun(name_.constData(), "office", [&](const QString& making) {
    for (int i = 0; i < 3; ++i) askers.push_back(asking("office"));
    // Each is about to ask while the making goes on (it then waits for it, or finds it kept).
    for (auto& asker : askers) ASSERT_EQ(asker->Hear(1, "that it asks"), QByteArray("a"));
    makeAs(QStringLiteral("the test"), making);
  });
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_EQ(madeBy(folder), QStringLiteral("the test"));
  for (auto& asker : askers) {
    EXPECT_EQ(folderOf(*asker), folder);
    EXPECT_EQ(asker->Wait("its end"), 0);
  }
  EXPECT_EQ(MadeOnceARun(name_.constData(), "office", [&](const QString& making) { makeAs(QStringLiteral("the test again"), making); }),
            folder);
  EXPECT_EQ(makers(), QStringList{QStringLiteral("the test")});
  // Other words name other files.
  const QString other = MadeOnceARun(name_.constData(), "another office", [&](const QString& making) { makeAs(QStringLiteral("other"), making); });
  EXPECT_NE(other, folder);
  EXPECT_EQ(madeBy(other), QStringLiteral("other"));
}

// A maker that fails keeps nothing, and one killed while it makes lets the waiting process make
// them: the next asker makes them itself and takes its own files.
TEST_F(MadeOnceTest, AMakerThatFailsOrDiesLeavesTheMakingToTheNextAsker) {
  {
    SCOPED_TRACE("a maker that fails");
    auto failing = asking("failed", "fail");
    EXPECT_EQ(failing->Hear(1, "that it asks"), QByteArray("a"));
    EXPECT_EQ(folderOf(*failing), QString());
    EXPECT_EQ(failing->Wait("its end"), 1);
    const QString folder = MadeOnceARun(name_.constData(), "failed", [&](const QString& making) { makeAs(QStringLiteral("the test"), making); });
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(madeBy(folder), QStringLiteral("the test"));
  }
  {
    SCOPED_TRACE("a maker killed while it makes");
    auto holding = asking("killed", "hold");
    EXPECT_EQ(holding->Hear(1, "that it asks"), QByteArray("a"));
    ASSERT_EQ(holding->Hear(1, "that it makes"), QByteArray("m"));
    auto waiting = asking("killed");
    EXPECT_EQ(waiting->Hear(1, "that it asks"), QByteArray("a"));
    holding->Kill();
    holding->Wait("its end once killed");
    const QString folder = folderOf(*waiting);
    EXPECT_EQ(waiting->Wait("its end"), 0);
    EXPECT_EQ(madeBy(folder), QStringLiteral("child %1").arg(waiting->pid()));
    EXPECT_EQ(makers().size(), 3) << makers().join(QStringLiteral(", ")).toStdString();
  }
}

}  // namespace
