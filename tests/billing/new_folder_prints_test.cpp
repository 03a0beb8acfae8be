// A new data folder prints: the start puts the shipped report templates into the folder it
// creates the databases in (named on the command line, or the per-user default), so the first
// receipt of a new office prints; a template the office keeps there is never replaced.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "billing/shoukuan_window.h"
#include "grid/DBGridEh.h"
#include "platform/datafolder.h"
#include "platform/sourcetree.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"

namespace {

// The environment variable `name` set to `value` (unset when null) while the object lives.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    if (had_) was_ = qgetenv(name);
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value.toUtf8());
  }
  ~EnvironmentValue() {
    if (had_) qputenv(name_, was_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray was_;
};

QStringList shippedTemplates() {
  return QDir(SourceTreeDir() + QString::fromUtf8("/templates")).entryList({u8("*.frf")}, QDir::Files, QDir::Name);
}

// Starts on the data folder as the program starts (databases, then templates), pays a bill of
// a house and prints its receipt into `pdf` from the receipt window; what the window said.
QStringList startPayAndPrint(const QString& pdf) {
  ResetLoginState();
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  const TemplatesInstalled installed = InstallShippedTemplates();
  EXPECT_TRUE(installed.problem.isEmpty()) << installed.problem.toStdString();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  Dm1->db_local->Open();
  CurrentOperatorName = u8("收银员甲");
  for (const char* right : {"编辑权", "删除权", "打印权", "导出权", "查找权"}) RightFlags.set(u8(right), true);
  Dm1->ADO_system->Execute(
      u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) "
         "values ('0001', '默认小区', 'A', 'A栋', 'H1', '新住户')"));
  Dm1->ADO_system->Execute(
      u8("insert into 收费汇总表 (小区代码, 收费项目, 收费年月, 收费金额, 实收金额, 上次零头, 零头, 缴费时间, 打印, 房屋代码, "
         "业主名称, 备注) values ('0001', '物业费', '2005年5月;', 88, 88, 0, 0, '2005-05-03 10:00:00', 0, 'H1', '新住户', '')"));
  ScriptedUi ui;
  {
    TForm_jiaofeidan_shouju form;
    form.frReport1->ShowProgress = false;
    form.OpenForHouse(u8("0001"), u8("H1"));
    EXPECT_EQ(form.q_sfhzb->RecordCount(), 1);
    form.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
    AnswerPreview(ui, pdf);
    form.bitbtn_shouju->click();
  }
  delete Dm1;
  Dm1 = nullptr;
  ResetLoginState();
  return ui.messageTexts();
}

}  // namespace

TEST(NewDataFolderTest, TheFirstReceiptOfANewFolderPrints) {
  struct Case {
    const char* what;
    // Makes the data folder the case starts on (inside `root`); returns it.
    std::function<QString(const QString& root)> folder;
  };
  const Case cases[] = {
      {"a folder named on the command line, not there yet",
       [](const QString& root) {
         const QString folder = root + u8("/办公室数据");
         SetDataFolder(folder);
         return folder;
       }},
      {"the per-user default folder",
       [](const QString& root) {
         SetDataFolder(QString());
         qputenv("XDG_DATA_HOME", (root + u8("/home-data")).toUtf8());
         return DataFolder();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    const EnvironmentValue noFolder(kDataFolderVariable, QString());
    const EnvironmentValue home("XDG_DATA_HOME", QString());
    const QString folder = c.folder(work.path());
    ASSERT_TRUE(folder.startsWith(work.path())) << folder.toStdString();
    ASSERT_FALSE(QFileInfo::exists(folder + u8("/缴费收据.frf")));
    const QString pdf = work.file(u8("receipt.pdf"));
    const QStringList said = startPayAndPrint(pdf);
    EXPECT_FALSE(said.join(u8(" / ")).contains(u8("不存在"))) << said.join(u8(" / ")).toStdString();
    EXPECT_EQ(QDir(folder).entryList({u8("*.frf")}, QDir::Files, QDir::Name), shippedTemplates());
    ASSERT_TRUE(QFileInfo::exists(pdf)) << said.join(u8(" / ")).toStdString();
    const QString text = PdfText(pdf);
    const QString number = QString::number(QDate::currentDate().year()) + u8("00001");
    for (const QString& shown : {u8("缴费收据"), number, u8("新住户"), u8("物业费"), u8("88.00")})
      EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in the receipt: " << text.toStdString();
    // Nothing half-copied stays beside the templates.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(u8(".part-")), QStringList());
  }
}

TEST(NewDataFolderTest, TemplatesTheOfficeKeepsAreNeverReplaced) {
  WorkFolder work;
  const QByteArray own = "the office's own receipt, changed in the designer";
  {
    QFile f(work.file(u8("缴费收据.frf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(own);
  }
  TemplatesInstalled first = InstallShippedTemplates();
  EXPECT_TRUE(first.problem.isEmpty()) << first.problem.toStdString();
  QStringList others = shippedTemplates();
  others.removeAll(u8("缴费收据.frf"));
  EXPECT_EQ(first.copied, others);
  QFile kept(work.file(u8("缴费收据.frf")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), own);
  // The next start finds every template there and copies nothing.
  EXPECT_EQ(InstallShippedTemplates().copied, QStringList());
  EXPECT_EQ(QDir(work.path()).entryList({u8("*.frf")}, QDir::Files, QDir::Name), shippedTemplates());
}

// A start copies the templates without leaving a part copy; files of a part copy's shape that
// no note of the program names (the clerk's, or an older release's) stay, whatever their age.
TEST(NewDataFolderTest, FilesOfAPartCopysShapeStay) {
  WorkFolder work;
  const auto part = [&](const char* name, qint64 ageSeconds) {
    const QString path = work.file(u8(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half a template");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    f.close();
  };
  part(".缴费收据.frf.part-AbC123", 3600);
  part(".收款收据.frf.part-xYz789", 11 * 60);
  part(".欠费通知单.frf.part-Now111", 5);
  const TemplatesInstalled installed = InstallShippedTemplates();
  EXPECT_TRUE(installed.problem.isEmpty()) << installed.problem.toStdString();
  QStringList parts = QDir(work.path()).entryList(QDir::Files | QDir::Hidden).filter(u8(".part-"));
  parts.sort();
  QStringList alike{u8(".缴费收据.frf.part-AbC123"), u8(".收款收据.frf.part-xYz789"), u8(".欠费通知单.frf.part-Now111")};
  alike.sort();
  EXPECT_EQ(parts, alike);
  EXPECT_EQ(QDir(work.path()).entryList({u8("*.frf")}, QDir::Files, QDir::Name), shippedTemplates());
}
