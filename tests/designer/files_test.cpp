// The designer's files, options and settings: new, open, save through a temporary file, save
// as in the other formats, preview from the designer, page, report and designer options, and
// the settings kept between windows.
#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QComboBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QTimer>
#include <QtEndian>

#include <map>
#include <vector>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <sys/wait.h>
#include <unistd.h>

#include "designer/FR_Dialogs.h"
#include "platform/wholefile.h"
#include "designer/FR_Dict.h"
#include "designer/FR_Small.h"
#include "report/FR_Built.h"
#include "report/FR_FileStream.h"
#include "report/FR_Utils.h"
#include "tests/designer/window_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_ui.h"

namespace {

class DesignerFilesTest : public designtest::DesignerWindowFixture {
 protected:
  void deleteMemo1() {
    form->SelectByName("Memo1");
    form->action("N27")->trigger();
    ASSERT_TRUE(form->IsModified());
  }
  QStringList objectsInFile(const QString& file) {
    TfrReport r;
    QStringList names;
    if (!r.LoadFromFile(file)) return {"<unreadable>"};
    for (auto& p : r.Pages)
      for (auto& o : p->Objects) names << o->Name;
    return names;
  }
  static void clickOk(QDialog* d) { d->findChild<QPushButton*>("OKButton")->click(); }
  // What another designer saves: the template on disk with Memo1 only.
  QByteArray othersTemplate() {
    TfrReport other;
    EXPECT_TRUE(other.LoadFromFile(path));
    for (auto& p : other.Pages)
      std::erase_if(p->Objects, [](const std::unique_ptr<TfrView>& v) { return v->Name == "Memo2"; });
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    other.SaveTemplate(b);
    return bytes;
  }
  // Save over the other's file: one question, 否 offered first and answered; nothing written.
  void expectSaveAskedAndDeclined() {
    ScriptedUi ui;
    ui.answerMessage(mrNo);
    form->action("N20")->trigger();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastMessage().text.contains(QString::fromUtf8("在打开以后已被别处修改"))) << ui.lastMessage().text.toStdString();
    EXPECT_EQ(ui.lastMessage().defaultButton, mrNo);
    EXPECT_FALSE(form->SaveSucceeded);
    EXPECT_TRUE(form->IsModified());
    EXPECT_EQ(objectsInFile(path), QStringList({"Memo1"}));
  }
};

TEST_F(DesignerFilesTest, SaveReplacesTheFileWholeOrReportsWhyNot) {
  ScriptedUi ui;
  open();
  deleteMemo1();
  form->action("N20")->trigger();
  EXPECT_TRUE(form->SaveSucceeded);
  EXPECT_FALSE(form->IsModified());
  EXPECT_FALSE(form->button("FileBtn3")->isEnabled());
  EXPECT_EQ(objectsInFile(path), QStringList({"Memo2"}));
  EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).filter(QString::fromUtf8("收据")),
            QStringList({QString::fromUtf8("收据.frf")}));   // no temporary file left behind

  // A text the template cannot hold: the file keeps its last good contents.
  obj("Memo2")->Memo = QStringList{QString::fromUtf8("表情 \U0001F600")};
  form->MarkModified(true);
  form->action("N20")->trigger();
  EXPECT_FALSE(form->SaveSucceeded);
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(ui.lastMessage().text.startsWith(QString::fromUtf8("无法保存报表文件"))) << ui.lastMessage().text.toStdString();
  EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Error);
  EXPECT_EQ(objectsInFile(path), QStringList({"Memo2"}));

  // A place that cannot be written.
  obj("Memo2")->Memo = QStringList{"ok"};
  form->SetDesignFileName(work.path());
  form->action("N20")->trigger();
  EXPECT_FALSE(form->SaveSucceeded);
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(QFileInfo(work.path()).isDir());
}

// Two designers on one template: the file saved by the other since this one read it is not
// replaced without a question, and 否 keeps it; 是 replaces it, after which this designer's own
// later saves ask nothing.
TEST_F(DesignerFilesTest, SaveOverAFileChangedSinceItWasReadAsksFirst) {
  open();
  // The other designer's save.
  ASSERT_TRUE(WriteFileWhole(path, othersTemplate()));
  ASSERT_EQ(objectsInFile(path), QStringList({"Memo1"}));
  deleteMemo1();
  expectSaveAskedAndDeclined();
  {
    ScriptedUi ui;
    ui.answerMessage(mrYes);
    form->action("N20")->trigger();
    EXPECT_TRUE(form->SaveSucceeded);
    EXPECT_EQ(objectsInFile(path), QStringList({"Memo2"}));
    EXPECT_EQ(ui.pendingAnswers(), 0);
  }
  // The next save of this designer finds its own file.
  obj("Memo2")->Memo = QStringList{QString::fromUtf8("合计")};
  form->MarkModified(true);
  ScriptedUi ui;
  form->action("N20")->trigger();
  EXPECT_TRUE(form->SaveSucceeded);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(" | ").toStdString();
}

// The design a window read long before its designer opens: another program (here a second
// process) saved the template between the read and the designer's opening. The designer holds
// what was read, not what the file holds when it opens, so its Save asks before replacing.
namespace {

// Another program saving a template (args: the template, a file holding what it saves): exit
// code 1 when it could not.
const ChildWork kOtherProgramSaving("other program saving a template", [](const QStringList& args) {
  QFile source(args.value(1));
  _exit(source.open(QIODevice::ReadOnly) && WriteFileWhole(args.value(0), source.readAll()) ? 0 : 1);
});

}  // namespace

TEST_F(DesignerFilesTest, SaveAsksWhenTheFileChangedBetweenTheReadAndTheDesignerOpening) {
  ASSERT_TRUE(report->LoadFromFile(path));
  const QString others = path + QStringLiteral(".others");
  {
    QFile f(others);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(othersTemplate());
  }
  ASSERT_EQ(runChild(kOtherProgramSaving, {path, others}, -1), 0);
  QFile::remove(others);
  ASSERT_EQ(objectsInFile(path), QStringList({"Memo1"}));

  open();
  deleteMemo1();
  expectSaveAskedAndDeclined();
}

// A save of an older release killed in the middle left its temporary file beside the template
// ("收据.frf.oenikl": the name, a dot, six letters or digits, holding the start of a template).
// Opening the template in the designer removes such files, and so does saving it; the office's
// own files of similar names (a whole template, another format, another length, a date, another
// template's name) stay as they are, and so does one written a moment ago (a seat on the older
// release saving).
TEST_F(DesignerFilesTest, WhatOlderKilledSavesLeftGoesAtOpenAndAtSave) {
  QFile own(path);
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  const QByteArray templ = own.readAll();
  own.close();
  ASSERT_GT(templ.size(), 100);
  const QByteArray xml = "<?xml version=\"1.0\"?>\r\n<TfrReport ScriptLanguage=\"Pascal\"";
  // The template as an older release wrote it with a 2000-pt text (today's reader refuses the
  // size): a whole copy of it is the clerk's, a cut one a leftover.
  QByteArray older;
  {
    TfrReport r;
    ASSERT_TRUE(r.LoadFromFile(path));
    static_cast<TfrMemoView*>(r.FindObject("Memo1"))->Font.setSize(1357);
    QBuffer b(&older);
    b.open(QIODevice::WriteOnly);
    r.SaveTemplate(b);
    QByteArray from(4, '\0'), to(4, '\0');
    qToLittleEndian<qint32>(1357, from.data());
    qToLittleEndian<qint32>(2000, to.data());
    ASSERT_TRUE(older.contains(from));
    older.replace(from, to);
  }
  struct Sibling {
    const char* name;
    QByteArray content;
    bool leftover;
  };
  const Sibling siblings[] = {
      {"收据.frf.oenikl", templ.left(templ.size() / 2), true},
      {"收据.frf.A1b2C3", templ.left(9), true},
      {"收据.frf.nearly", templ.chopped(1), true},
      {"收据.frf.xmlcut", xml, true},
      {"收据.frf.Qx7Tz0", templ, false},   // whole: a clerk's copy, whatever its name
      {"收据.frf.old123", older, false},   // whole, whatever values it holds
      {"收据.frf.oldcut", older.left(older.size() * 2 / 3), true},
      {"收据.frf.xmlcpy", xml + " Stored.PrintToDefault=\"0\"/>\r\n", false},
      {"收据.frf.backup", QByteArray("办公室自己的备注：收据模板改过两次"), false},
      {"收据.frf.250506", templ, false},
      {"收据.frf.oenik", templ.left(templ.size() / 2), false},
      {"收据.frf.oenikla", templ.left(templ.size() / 2), false},
      {"收据.frf.oe-ikl", templ.left(templ.size() / 2), false},
      {"收据.frf.pdfcut", QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj"), false},
      {"收据.frf.shortt", templ.left(4), false},
      {"收据.frf.emptyy", QByteArray(), false},
      {"收据.frf.prints", QByteArray("\x19\x00\x00\x00\x00\x05\x00HP1234\xff"), false},
      {"收据.frfoenikl", templ, false},
      {"收条.frf.oenikl", templ, false},
      {"收据.frf.inwork", templ.left(templ.size() / 2), false},   // a seat's save at work now
  };
  // What killed saves left has stood for an hour; the save at work was written a moment ago.
  auto lay = [&] {
    for (const Sibling& s : siblings) {
      QFile f(work.file(QString::fromUtf8(s.name)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(s.content);
      if (QByteArray(s.name).endsWith("inwork")) continue;
      f.flush();   // the bytes first: their writing would stamp the time anew
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
  };
  auto check = [&](const char* when) {
    for (const Sibling& s : siblings)
      EXPECT_EQ(QFile::exists(work.file(QString::fromUtf8(s.name))), !s.leftover) << when << ": " << s.name;
  };
  open();
  lay();
  ScriptedUi ui;
  ASSERT_TRUE(form->ReadTemplateFile(path));
  check("open");
  lay();
  deleteMemo1();
  form->action("N20")->trigger();
  EXPECT_TRUE(form->SaveSucceeded);
  check("save");
  EXPECT_EQ(objectsInFile(path), QStringList({"Memo2"}));
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(" | ").toStdString();
}

TEST_F(DesignerFilesTest, NewThenSaveRunsSaveAsAndCancelLeavesTheDesignModified) {
  ScriptedUi ui;
  open();
  form->button("FileBtn1")->Click();   // nothing changed: no question
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("设计器 - Untitled"));
  ASSERT_EQ(report->Pages.size(), 1u);
  EXPECT_TRUE(report->Pages[0]->Objects.empty());
  EXPECT_EQ(form->Model().UndoCount(), 0);
  form->SetTool(toolText);
  ui.onModal([](QDialog* d) { d->reject(); });   // the editor after the insertion
  QTest::mouseMove(form->DesignSurface, {100, 100});
  QTest::mouseClick(form->DesignSurface, Qt::LeftButton, Qt::NoModifier, {100, 100});
  ASSERT_TRUE(form->IsModified());
  ui.cancel(ScriptedUi::Dialog::SaveFile);
  form->action("N20")->trigger();
  EXPECT_FALSE(form->SaveSucceeded);
  EXPECT_TRUE(form->IsModified());
  const QString fresh = work.file(QString::fromUtf8("新报表"));
  ui.answerSaveFile(fresh);
  form->action("N20")->trigger();
  EXPECT_TRUE(form->SaveSucceeded);
  EXPECT_FALSE(form->IsModified());
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("设计器 - 新报表.frf"));
  EXPECT_EQ(objectsInFile(fresh + ".frf"), QStringList({"Memo1"}));
  // New with unsaved changes asks first; Cancel keeps everything.
  form->MarkModified(true);
  ui.answerMessage(mrCancel);
  form->button("FileBtn1")->Click();
  EXPECT_EQ(report->Pages[0]->Objects.size(), 1u);
  EXPECT_EQ(ui.lastMessage().text, QString::fromUtf8("保存变动 到 新报表.frf?"));
}

TEST_F(DesignerFilesTest, SaveAsTemplateOrDictionaryKeepsTheDesignFileAndItsState) {
  ScriptedUi ui;
  open();
  deleteMemo1();
  const QString templ = work.file(QString::fromUtf8("模版.frt"));
  ui.answerSaveFile(templ);
  ui.onModal([](QDialog* d) {
    d->findChild<QPlainTextEdit*>("Memo1")->setPlainText(QString::fromUtf8("缴费收据模版"));
    d->accept();
  });
  form->action("N17")->trigger();
  EXPECT_TRUE(QFileInfo(templ).isFile());
  EXPECT_EQ(form->DesignFileName, path);
  EXPECT_TRUE(form->IsModified());   // the design's own file is still the old one
  TfrReport probe;
  QStringList description;
  QImage picture;
  ASSERT_TRUE(probe.ReadDescribedTemplate(templ, description, true, picture));
  EXPECT_EQ(description, QStringList{QString::fromUtf8("缴费收据模版")});
  EXPECT_EQ(probe.Pages[0]->Objects.size(), 1u);

  const QString dict = work.file(QString::fromUtf8("字典.frd"));
  ui.answerSaveFile(dict);
  form->action("N17")->trigger();
  EXPECT_TRUE(QFileInfo(dict).isFile());
  EXPECT_FALSE(form->SaveSucceeded);
  EXPECT_TRUE(form->IsModified());
  EXPECT_EQ(form->DesignFileName, path);
}

// Save as an XML template makes the XML file the design's file; Save keeps writing XML to it
// (never the binary template under an XML name), and Open offers the XML templates and reads
// them back as the design that was saved.
TEST_F(DesignerFilesTest, SaveAsXmlMakesItTheDesignFileThatSaveAndOpenKeep) {
  ScriptedUi ui;
  open();
  deleteMemo1();
  const QString xml = work.file(QString::fromUtf8("收据 & 通知.fr3"));
  auto startOf = [](const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  };
  ui.answerSaveFile(xml);
  form->action("N17")->trigger();
  ASSERT_TRUE(QFileInfo(xml).isFile()) << ui.messageTexts().join(" | ").toStdString();
  EXPECT_TRUE(startOf(xml).startsWith("<?xml")) << startOf(xml).left(80).toStdString();
  EXPECT_FALSE(startOf(xml).contains("Memo1"));
  EXPECT_TRUE(form->SaveSucceeded);
  EXPECT_FALSE(form->IsModified());
  EXPECT_EQ(form->DesignFileName, xml);
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("设计器 - 收据 & 通知.fr3"));
  EXPECT_EQ(objectsInFile(path), QStringList({"Memo1", "Memo2"}));   // the old file is left alone
  EXPECT_EQ(objectsInFile(xml), QStringList({"Memo2"}));

  // Save writes XML to the design's XML file.
  auto* memo = static_cast<TfrMemoView*>(obj("Memo2"));
  ASSERT_NE(memo, nullptr);
  memo->Memo = QStringList{QString::fromUtf8("已改 & <保存>")};
  memo->SetBounds(memo->Left + 3, memo->Top + 5, memo->Width + 7, memo->Height);
  const QRect bounds(memo->Left, memo->Top, memo->Width, memo->Height);
  form->MarkModified(true);
  form->action("N20")->trigger();
  EXPECT_TRUE(form->SaveSucceeded);
  EXPECT_FALSE(form->IsModified());
  EXPECT_TRUE(startOf(xml).startsWith("<?xml")) << startOf(xml).left(80).toStdString();
  EXPECT_EQ(ui.pendingAnswers(), 0);

  // A text the templates cannot hold: the XML file keeps its last good contents, as the
  // template file does, and the design stays modified.
  const QByteArray good = startOf(xml);
  memo->Memo = QStringList{QString::fromUtf8("表情 \U0001F600")};
  form->MarkModified(true);
  form->action("N20")->trigger();
  EXPECT_FALSE(form->SaveSucceeded);
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(ui.lastMessage().text.startsWith(QString::fromUtf8("无法保存报表文件"))) << ui.lastMessage().text.toStdString();
  EXPECT_EQ(startOf(xml), good);
  memo->Memo = QStringList{QString::fromUtf8("已改 & <保存>")};
  form->MarkModified(false);

  // Another design is opened, then the XML file: the design comes back as it was saved, and the
  // XML file is the design's file again.
  ui.answerOpenFile(path);
  form->action("N19")->trigger();
  ASSERT_NE(obj("Memo1"), nullptr);
  EXPECT_EQ(form->DesignFileName, path);
  ui.answerOpenFile(xml);
  form->action("N19")->trigger();
  const FileDialogRequest& request = ui.fileRequests().last();
  EXPECT_TRUE(request.filter.endsWith(QString::fromUtf8("|Chartula3 表单 (*.fr3)|*.fr3"))) << request.filter.toStdString();
  EXPECT_TRUE(request.filter.startsWith(QString::fromUtf8("Chartula 表单 (*.frf)|*.frf|Chartula 字典 (*.frd)|*.frd|")))
      << request.filter.toStdString();
  EXPECT_EQ(obj("Memo1"), nullptr) << ui.messageTexts().join(" | ").toStdString();
  memo = static_cast<TfrMemoView*>(obj("Memo2"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->Memo, QStringList{QString::fromUtf8("已改 & <保存>")});
  EXPECT_EQ(QRect(memo->Left, memo->Top, memo->Width, memo->Height), bounds);
  EXPECT_EQ(form->DesignFileName, xml);
  EXPECT_EQ(report->FileName, xml);
  EXPECT_FALSE(form->IsModified());
  EXPECT_EQ(form->Model().UndoCount(), 0);
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("设计器 - 收据 & 通知.fr3"));

  // A change saved after the Open is XML again, and Save as a template file goes back to the
  // binary format under the new name.
  form->SelectByName("Memo2");
  form->action("N27")->trigger();
  form->action("N20")->trigger();
  EXPECT_TRUE(form->SaveSucceeded);
  EXPECT_TRUE(startOf(xml).startsWith("<?xml"));
  EXPECT_EQ(objectsInFile(xml), QStringList());
  const QString binary = work.file(QString::fromUtf8("回到.frf"));
  ui.answerSaveFile(binary);
  form->action("N17")->trigger();
  EXPECT_EQ(form->DesignFileName, binary);
  EXPECT_FALSE(startOf(binary).startsWith("<"));
  EXPECT_EQ(uint8_t(startOf(binary).at(0)), kCurrentStreamVersion);
  EXPECT_EQ(ui.messages().size(), 1) << ui.messageTexts().join(" | ").toStdString();
}

namespace {

// The file dialog a clerk sees, driven with keys: the type list is stepped to `type` with the
// arrow keys, the name typed over the proposed one, and Enter pressed. `replace` answers the
// overwrite question if one comes (its text is kept in `asked`); when the answer is No the
// dialog stays open and is closed with Escape, as a clerk gives up.
struct ClerkAtSaveDialog {
  QString type;
  QString name;
  QMessageBox::StandardButton replace = QMessageBox::No;
  QString asked;
  QStringList typeLabels;
  bool sawDialog = false;

  void start() {
    QTimer::singleShot(0, [this] { act(); });
  }
  void act() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      QTimer::singleShot(20, [this] { act(); });
      return;
    }
    sawDialog = true;
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!types || !edit) {
      ADD_FAILURE() << "no type list or name box in the file dialog";
      dialog->reject();
      return;
    }
    for (int i = 0; i < types->count(); ++i) typeLabels << types->itemText(i);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Home);
    for (int i = 0; i < types->count() && types->currentText() != type; ++i) QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentText(), type);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // The name comes from the input method, as a clerk types Chinese.
    QInputMethodEvent typed;
    typed.setCommitString(name);
    QApplication::sendEvent(edit, &typed);
    // The completion list a typed name may open is closed first, as a clerk does.
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    QTimer::singleShot(0, [this] { answer(); });
    QTest::keyClick(edit, Qt::Key_Return);
    if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
  }
  void answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;   // no question: the dialog took the name
    asked = box->text();
    box->button(replace)->click();
  }
};

QByteArray contentsOf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

}  // namespace

// Save as with a bare name typed in the real file dialog: the type chosen is what is written,
// under that type's extension, and a file that is there already is replaced only after the
// dialog asked about that very file. The office's live 缴费收据.frf is never replaced by the XML
// design nor silently by the binary one; the type labels name their pattern once.
TEST_F(DesignerFilesTest, SaveAsWritesTheChosenTypeAndAsksBeforeReplacingAnyFile) {
  const QString live = work.file(QString::fromUtf8("缴费收据.frf"));
  ASSERT_TRUE(QFile::copy(path, live));
  const QByteArray liveBytes = contentsOf(live);
  open();
  deleteMemo1();
  const QString xmlType = QString::fromUtf8("Chartula3 表单 (*.fr3)");
  const QString binaryType = QString::fromUtf8("Chartula 表单 (*.frf)");
  const QString templateType = QString::fromUtf8("Chartula 模版 (*.frt)");
  const QString dictionaryType = QString::fromUtf8("Chartula 字典 (*.frd)");
  struct Case {
    const char* what;
    QString type;
    const char* typed;
    QMessageBox::StandardButton replace;
    const char* written;        // the file that must hold the design afterwards ("" none)
    const char* askedAbout;     // the file the question names ("" no question)
  };
  const QList<Case> cases = {
      {"XML type, bare name beside the live template", xmlType, "缴费收据", QMessageBox::No, "缴费收据.fr3", ""},
      {"XML type again: the XML file is there now", xmlType, "缴费收据", QMessageBox::No, "", "缴费收据.fr3"},
      {"binary type, bare name of the live template, not replaced", binaryType, "缴费收据", QMessageBox::No, "",
       "缴费收据.frf"},
      {"binary type, replaced after the question", binaryType, "缴费收据", QMessageBox::Yes, "缴费收据.frf",
       "缴费收据.frf"},
      {"dictionary type, bare name", dictionaryType, "缴费字典", QMessageBox::No, "缴费字典.frd", ""},
      {"dictionary type again", dictionaryType, "缴费字典", QMessageBox::No, "", "缴费字典.frd"},
      {"template type: a new file", templateType, "缴费模版", QMessageBox::No, "缴费模版.frt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<QString, QByteArray> before;
    for (const QString& f : QDir(work.path()).entryList(QDir::Files)) before[f] = contentsOf(work.file(f));
    ClerkAtSaveDialog clerk{c.type, QString::fromUtf8(c.typed), c.replace};
    clerk.start();
    // The template with description asks for its description after the file dialog.
    auto describe = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->findChild<QPlainTextEdit*>("Memo1")) d->accept();
    };
    QTimer describer;
    QObject::connect(&describer, &QTimer::timeout, describe);
    describer.start(50);
    form->action("N17")->trigger();
    describer.stop();
    ASSERT_TRUE(clerk.sawDialog);
    EXPECT_EQ(clerk.typeLabels, QStringList({binaryType, xmlType, templateType, dictionaryType}));
    if (*c.askedAbout) EXPECT_TRUE(clerk.asked.contains(QString::fromUtf8(c.askedAbout))) << clerk.asked.toStdString();
    else EXPECT_EQ(clerk.asked, QString());
    for (const QString& f : QDir(work.path()).entryList(QDir::Files)) {
      if (f == QString::fromUtf8(c.written) || f == "settings.ini") continue;
      EXPECT_EQ(contentsOf(work.file(f)), before.count(f) ? before[f] : QByteArray("<none>")) << f.toStdString();
    }
    if (*c.written) {
      const QByteArray now = contentsOf(work.file(QString::fromUtf8(c.written)));
      const QString ext = QFileInfo(QString::fromUtf8(c.written)).suffix();
      if (ext == "fr3") EXPECT_TRUE(now.startsWith("<?xml")) << now.left(40).toStdString();
      if (ext == "frf") EXPECT_EQ(uint8_t(now.at(0)), kCurrentStreamVersion);
      if (ext == "frf" || ext == "fr3") EXPECT_EQ(objectsInFile(work.file(QString::fromUtf8(c.written))), QStringList({"Memo2"}));
      EXPECT_NE(now, before.count(QString::fromUtf8(c.written)) ? before[QString::fromUtf8(c.written)] : QByteArray());
    }
  }
  EXPECT_FALSE(QFileInfo::exists(work.file(QString::fromUtf8("缴费收据.frf.fr3"))));
  EXPECT_NE(contentsOf(live), liveBytes);   // replaced once, after the question was answered Yes
}

// A dictionary whose first entry is a variable outside any category comes back in its order from
// the template file and from the dictionary file the designer saves; a damaged dictionary file
// is refused with the damaged-file message and changes nothing, not even the modified state.
TEST_F(DesignerFilesTest, DictionaryOrderSurvivesSavingAndADamagedDictionaryChangesNothing) {
  ScriptedUi ui;
  TfrVariables& vars = report->Dictionary.Variables;
  const QList<QPair<QString, QString>> entries = {
      {QString::fromUtf8("零散"), "1"},       {QString::fromUtf8(" 收费"), ""},
      {QString::fromUtf8("单价"), "2.5"},     {QString::fromUtf8(" 业主"), ""},
      {QString::fromUtf8("姓名"), "'张三'"}, {QString::fromUtf8("房号"), "'A-1'"},
  };
  for (const auto& [name, value] : entries) vars.PutValue(name, Variant(value));
  auto listOf = [](const TfrVariables& v) {
    QStringList out;
    for (int i = 0; i < v.EntryCount(); ++i) out << v.NameAt(i) + "=" + v.ValueAt(i).toString();
    return out;
  };
  const QStringList expected = listOf(vars);
  ASSERT_EQ(expected.size(), 6);
  open();
  const QString dict = work.file(QString::fromUtf8("字典.frd"));
  const QString templ = work.file(QString::fromUtf8("字典模板.frf"));
  ui.answerSaveFile(dict);
  form->action("N17")->trigger();
  ui.answerSaveFile(templ);
  form->action("N17")->trigger();
  {
    TfrReport back;
    ASSERT_TRUE(back.LoadFromFile(templ));
    EXPECT_EQ(listOf(back.Dictionary.Variables), expected) << "template file";
  }
  vars.RemoveAll();
  form->MarkModified(false);
  ui.answerOpenFile(dict);
  form->action("N19")->trigger();
  EXPECT_EQ(listOf(vars), expected) << "dictionary file";
  EXPECT_TRUE(form->IsModified());

  // Damaged dictionary files: cut short and with a count beyond the file.
  QFile f(dict);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  f.close();
  QByteArray bigCount = good;
  bigCount[6] = char(0x7F);   // the variable count (bytes 3 to 6, after the version byte and the mark)
  for (const QByteArray& damaged : {good.left(good.size() * 2 / 3), bigCount}) {
    form->MarkModified(false);
    const int before = ui.messages().size();
    const QString broken = work.file(QString::fromUtf8("坏字典.frd"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(damaged);
    out.close();
    ui.answerOpenFile(broken);
    form->action("N19")->trigger();
    EXPECT_EQ(listOf(vars), expected);
    EXPECT_FALSE(form->IsModified());
    ASSERT_GT(ui.messages().size(), before);
    EXPECT_EQ(ui.messages().at(before).text, LocaleText(55345));
  }
}

// The variable list editor refuses a list naming a category or variable twice: it says which
// name, stays open, and the dictionary keeps its variables and values.
TEST_F(DesignerFilesTest, VariableListEditorRefusesRepeatedNames) {
  ScriptedUi ui;
  TfrVariables vars;
  vars.PutValue(QString::fromUtf8(" 收费"), Variant(QString()));
  vars.PutValue(QString::fromUtf8("单价"), Variant(QStringLiteral("2.5")));
  vars.PutValue(QString::fromUtf8("数量"), Variant(QStringLiteral("3")));
  struct Case {
    const char* text;
    const char* repeated;   // "" when the list is taken
  };
  const Case cases[] = {
      {"收费\n 单价\n 数量\n 单价", "单价"},
      {"收费\n 单价\n收费\n 数量", "收费"},
      {"收费\n Ab\n AB", "AB"},   // letter case makes no other name
      {"收费\n 单价\n 数量\n 金额", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TfrVaredForm::RepeatedName(QString::fromUtf8(c.text).split('\n')), QString::fromUtf8(c.repeated));
  }
  open();
  TfrVaredForm editor(form.get());
  editor.EditedVariables = &vars;
  editor.show();
  editor.Memo1->setPlainText(QString::fromUtf8("收费\n 单价\n 数量\n 单价"));
  editor.Button4->click();
  EXPECT_TRUE(editor.isVisible());
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_TRUE(ui.messages().front().text.contains(QString::fromUtf8("单价"))) << ui.messages().front().text.toStdString();
  EXPECT_EQ(vars.EntryCount(), 3);
  EXPECT_EQ(vars.ValueOf(QString::fromUtf8("数量")).toString(), "3");
  editor.Memo1->setPlainText(QString::fromUtf8("收费\n 单价\n 金额\n 数量"));
  editor.Button4->click();
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(vars.Names(), QStringList({QString::fromUtf8(" 收费"), QString::fromUtf8("单价"), QString::fromUtf8("金额"),
                                       QString::fromUtf8("数量")}));
  EXPECT_EQ(vars.ValueOf(QString::fromUtf8("数量")).toString(), "3");
}

// Reading a dictionary file changes the design: the Save button wakes up and closing asks; the
// saved template carries the dictionary.
TEST_F(DesignerFilesTest, OpeningADictionaryMarksTheDesignChanged) {
  ScriptedUi ui;
  const QString dict = work.file(QString::fromUtf8("字典.frd"));
  report->Dictionary.Variables.PutValue(QString::fromUtf8("单位"), QString::fromUtf8("'物业'"));
  ASSERT_TRUE(report->SaveDictionaryFile(dict));
  report->Dictionary.Variables.RemoveAll();
  open();
  ASSERT_FALSE(form->IsModified());
  ui.answerOpenFile(dict);
  form->action("N19")->trigger();
  ASSERT_EQ(report->Dictionary.Variables.EntryCount(), 1);
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(form->button("FileBtn3")->isEnabled());
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("设计器 - 收据.frf"));
  ui.answerMessage(mrYes);
  form->done(mrOk);
  EXPECT_EQ(ui.lastMessage().text, QString::fromUtf8("保存变动 到 收据.frf?"));
  EXPECT_FALSE(form->isVisible());
  TfrReport saved;
  ASSERT_TRUE(saved.LoadFromFile(path));
  ASSERT_EQ(saved.Dictionary.Variables.EntryCount(), 1);
  EXPECT_EQ(saved.Dictionary.Variables.NameAt(0).trimmed(), QString::fromUtf8("单位"));
}

TEST_F(DesignerFilesTest, AFileThatIsNoReadableTemplateIsNeverTreatedAsOpened) {
  ScriptedUi ui;
  // A built-report file and a damaged template.
  report->ShowProgress = false;
  ASSERT_TRUE(report->BuildReport());
  const QString built = work.file(QString::fromUtf8("收据.frp"));
  report->SaveBuiltReportFile(built);
  ASSERT_TRUE(QFileInfo(built).isFile());
  const QString damaged = work.file(QString::fromUtf8("坏.frf"));
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QFile good(path);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    f.write(good.readAll().left(40));
  }
  const QString dict = work.file(QString::fromUtf8("字典.frd"));
  report->Dictionary.Variables.PutValue(QString::fromUtf8("单位"), QString::fromUtf8("'物业'"));
  ASSERT_TRUE(report->SaveDictionaryFile(dict));
  report->Dictionary.Variables.RemoveAll();
  open();
  deleteMemo1();
  for (const QString& file : {built, damaged}) {
    ui.answerMessage(mrNo);   // the unsaved change is not to be saved
    ui.answerOpenFile(file);
    form->action("N19")->trigger();
    EXPECT_TRUE(ui.lastMessage().text.startsWith(QString::fromUtf8("无法打开报表文件")))
        << file.toStdString() << ": " << ui.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("设计器 - 收据.frf"));
    EXPECT_TRUE(form->IsModified());
    EXPECT_EQ(obj("Memo1"), nullptr);   // the design as it was, not half a file
    EXPECT_NE(obj("Memo2"), nullptr);
    EXPECT_EQ(report->FileName, path);
  }
  // A dictionary file changes the dictionary only.
  ui.answerMessage(mrNo);
  ui.answerOpenFile(dict);
  form->action("N19")->trigger();
  ASSERT_EQ(report->Dictionary.Variables.EntryCount(), 1);
  EXPECT_EQ(report->Dictionary.Variables.NameAt(0).trimmed(), QString::fromUtf8("单位"));
  EXPECT_TRUE(form->IsModified());
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("设计器 - 收据.frf"));
  // The template itself opens: its objects, a clean state and no steps.
  ui.answerMessage(mrNo);
  ui.answerOpenFile(path);
  form->action("N19")->trigger();
  EXPECT_NE(obj("Memo1"), nullptr);
  EXPECT_FALSE(form->IsModified());
  EXPECT_EQ(form->Model().UndoCount(), 0);
}

TEST_F(DesignerFilesTest, PageOptionsApplyWholeOrNotAtAll) {
  ScriptedUi ui;
  TfrPage* p = report->Pages[0].get();
  p->LeftMargin = p->TopMargin = p->RightMargin = p->BottomMargin = 36;
  open();
  QStringList shown;
  ui.onModal([&](QDialog* d) {
    for (const char* e : {"E3", "E4", "E5", "E6"}) shown << d->findChild<QLineEdit*>(e)->text();
    d->findChild<QLineEdit*>("E3")->setText("12.5");
    d->findChild<QLineEdit*>("E4")->setText("7,5");
    d->findChild<QRadioButton*>("RB2")->setChecked(true);
    clickOk(d);
  });
  form->action("N25")->trigger();
  EXPECT_EQ(shown, QStringList({"10", "10", "10", "10"}));
  EXPECT_EQ(p->LeftMargin, 45);
  EXPECT_EQ(p->TopMargin, 27);
  EXPECT_EQ(p->pgOr, 1);
  EXPECT_TRUE(form->IsModified());
  EXPECT_EQ(form->DesignSurface->width(), p->PageWidthPixels());

  // One bad entry: a message, the dialog stays, and nothing of it is applied.
  bool stayedOpen = false;
  ui.onModal([&](QDialog* d) {
    d->findChild<QLineEdit*>("E3")->setText("20");
    d->findChild<QRadioButton*>("RB1")->setChecked(true);
    d->findChild<QLineEdit*>("Edit1")->setText("abc");
    clickOk(d);
    stayedOpen = d->isVisible() && d->result() != QDialog::Accepted;
    d->reject();
  });
  form->action("N25")->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(ui.lastMessage().text, QString::fromUtf8("“abc”不是有效的整数，请输入整数，例如 1234。"));
  EXPECT_EQ(p->LeftMargin, 45);
  EXPECT_EQ(p->pgOr, 1);

  // A custom paper is shown in millimetres.
  p->pgSize = 256;
  p->pgWidth = 2100;
  p->pgHeight = 2970;
  TfrPgoptForm dialog;
  dialog.Fill(*p, false);
  EXPECT_EQ(dialog.E1->text(), "210");
  EXPECT_EQ(dialog.E2->text(), "297");
  EXPECT_TRUE(dialog.E1->isEnabled());
}

// The build behind a preview reads the template back into new objects; every step recorded
// before it still applies to them, both ways, and editing goes on.
TEST_F(DesignerFilesTest, PreviewFromTheDesignerKeepsTheUndoHistory) {
  ScriptedUi ui;
  report->ShowProgress = false;
  open();
  form->SelectByName("Memo1");
  QTest::keyClick(form->DesignSurface, Qt::Key_Right, Qt::ControlModifier);   // moved
  form->SelectByName("Memo2");
  form->action("N27")->trigger();                                             // deleted
  TfrView* added = form->Model().InsertObject(CreateViewByType(gtMemo));      // inserted
  added->SetBounds(200, 200, 96, 20);
  const QString addedName = added->Name;
  ASSERT_EQ(form->Model().UndoCount(), 3);
  QString caption;
  ui.onModal([&](QDialog* d) {
    caption = d->windowTitle();
    d->reject();
  });
  form->action("N39")->trigger();
  EXPECT_EQ(caption, QString::fromUtf8("预览"));
  EXPECT_EQ(form->Model().Page(), report->Pages[0].get());
  EXPECT_EQ(form->Model().UndoCount(), 3);
  EXPECT_TRUE(form->action("N46")->isEnabled());
  auto names = [&] {
    QStringList n;
    for (auto& o : report->Pages[0]->Objects) n << o->Name;
    return n;
  };
  ASSERT_EQ(names(), QStringList({"Memo1", addedName}));
  form->Undo();
  EXPECT_EQ(names(), QStringList({"Memo1"}));
  form->Undo();
  EXPECT_EQ(names(), QStringList({"Memo1", "Memo2"}));
  form->Undo();
  EXPECT_EQ(obj("Memo1")->Left, 40);
  EXPECT_EQ(form->Model().UndoCount(), 0);
  form->Redo();
  EXPECT_EQ(obj("Memo1")->Left, 41);
  // Editing goes on with the objects the build left, and a second preview keeps it too.
  form->SelectByName("Memo1");
  QTest::keyClick(form->DesignSurface, Qt::Key_Right, Qt::ControlModifier);
  ui.onModal([](QDialog* d) { d->reject(); });
  form->action("N39")->trigger();
  form->Undo();
  EXPECT_EQ(obj("Memo1")->Left, 41);
  form->Undo();
  EXPECT_EQ(obj("Memo1")->Left, 40);
  EXPECT_EQ(names(), QStringList({"Memo1", "Memo2"}));
}

TEST_F(DesignerFilesTest, DesignerOptionsApplyAndSettingsComeBackInTheNextWindow) {
  ScriptedUi ui;
  open();
  ui.onModal([](QDialog* d) {
    d->findChild<QRadioButton*>("RB3")->setChecked(true);    // 18 pixels
    d->findChild<QRadioButton*>("RB7")->setChecked(true);    // millimetres
    d->findChild<QRadioButton*>("RB10")->setChecked(true);   // page on the left
    d->findChild<QCheckBox*>("CB1")->setChecked(false);      // no grid
    d->findChild<QCheckBox*>("CB4")->setChecked(false);      // no editor after inserting
    d->accept();
  });
  form->action("N14")->trigger();
  EXPECT_EQ(form->Model().Settings.GridSize, 18);
  EXPECT_EQ(form->StatusUnits->text(), "MM");
  // On the left, right of the gutter of the bands' titles.
  EXPECT_EQ(form->DesignSurface->x(), 10 + form->DesignSurface->Titles()->LeftWidth());
  EXPECT_FALSE(form->button("GB1")->Down());
  form->SelectByName("Memo1");
  EXPECT_EQ(form->StatusBox->text(), QString::fromUtf8("11.11; 11.11   26.67; 5.56"));
  form->button("ExitB")->Click();
  form.reset();
  EXPECT_EQ(ReadSettingString(TfrDesignerSettings::Key(), "GridSize", ""), "18");
  open();
  EXPECT_EQ(form->Model().Settings.GridSize, 18);
  EXPECT_EQ(form->Model().Settings.Units, 1);
  EXPECT_FALSE(form->Model().Settings.ShowGrid);
  EXPECT_FALSE(form->Model().Settings.EditAfterInsert);
  EXPECT_EQ(form->StatusUnits->text(), "MM");
}

TEST_F(DesignerFilesTest, ReportOptionsProtectOnlyWithTwoEqualEntries) {
  ScriptedUi ui;
  open();
  auto options = [&](bool protect, const QString& name, QStringList typed) {
    ui.onModal([=](QDialog* d) {
      d->findChild<QCheckBox*>("CB3")->setChecked(protect);
      d->findChild<QCheckBox*>("CB2")->setChecked(true);
      d->findChild<QLineEdit*>("E1")->setText(name);
      d->accept();
    });
    // The password dialog asks twice; the second time with its own prompt.
    for (const QString& t : typed)
      ui.onModal([t](QDialog* d) {
        auto* f = qobject_cast<TfrPasswEditForm*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->E1->text().isEmpty());
        QTest::keyClicks(f->E1, t);
        QTest::keyClick(f->E1, Qt::Key_Return);
      });
    form->action("N8")->trigger();
  };
  options(true, QString::fromUtf8("收据"), {"abc", "abd"});
  EXPECT_FALSE(report->Protected);
  EXPECT_TRUE(report->Password.isEmpty());
  EXPECT_TRUE(report->DoublePassReport);
  EXPECT_EQ(report->ReportName, QString::fromUtf8("收据"));
  EXPECT_TRUE(form->IsModified());
  options(true, QString::fromUtf8("收据"), {"abc", "abc"});
  EXPECT_TRUE(report->Protected);
  EXPECT_EQ(report->Password, QByteArray("abc"));
  options(false, QString::fromUtf8("收据"), {});
  EXPECT_FALSE(report->Protected);
  EXPECT_TRUE(report->Password.isEmpty());
}

}  // namespace

// A template whose scripts hold text after their one statement (an older office's template,
// which printed with its first statement run) is opened with a warning naming each such script
// and where the text that never runs starts: from the Open command and when the designer starts
// on the template. A template whose scripts are whole opens without a word.
TEST_F(DesignerFilesTest, OpeningATemplateNamesTheScriptTextThatNeverRuns) {
  const QString ignored = QString::fromUtf8("这里的语句不会执行");
  struct Case {
    const char* memo1;   // scripts of Memo1, Memo2 and the page
    const char* memo2;
    const char* page;
    std::vector<const char*> named;   // the places the warning names, in this order
  };
  const Case cases[] = {
      {"Memo2.Visible := 0;\nMemo1.Visible := 0", "", "", {"Memo1：第 2 行第 1 列："}},
      {"", "Memo1.Visible := 0 Memo2.Visible := 0", "begin a := 1 end; b := 2",
       {"Page1：第 1 行第 19 列：", "Memo2：第 1 行第 20 列："}},
      {"begin Memo2.Visible := 0; Memo1.Visible := 0 end;", "Memo1.Visible := 0;;", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memo1 + std::string(" | ") + c.memo2 + " | " + c.page);
    auto lines = [](const char* s) { return *s ? QString::fromUtf8(s).split(QLatin1Char('\n')) : QStringList(); };
    report->FindObject("Memo1")->Script = lines(c.memo1);
    report->FindObject("Memo2")->Script = lines(c.memo2);
    report->Pages[0]->Script = lines(c.page);
    ASSERT_TRUE(report->SaveToFile(path));
    auto expectWarning = [&](const ScriptedUi& ui, const char* when) {
      if (c.named.empty()) {
        EXPECT_TRUE(ui.messages().isEmpty()) << when << ": " << ui.messageTexts().join(" | ").toStdString();
        return;
      }
      ASSERT_EQ(ui.messages().size(), 1) << when;
      const QString text = ui.messages().first().text;
      EXPECT_TRUE(text.contains(QString::fromUtf8("收据.frf"))) << text.toStdString();
      qsizetype from = 0;
      for (const char* place : c.named) {
        const qsizetype at = text.indexOf(QString::fromUtf8(place) + ignored, from);
        EXPECT_GE(at, from) << when << ": " << place << " in " << text.toStdString();
        from = std::max(from, at);
      }
      EXPECT_EQ(text.count(ignored), qsizetype(c.named.size())) << text.toStdString();
    };
    {
      ScriptedUi ui;
      report->ClearTemplate();
      ASSERT_TRUE(report->LoadFromFile(path));
      open();
      expectWarning(ui, "the designer started on it");
    }
    {
      ScriptedUi ui;
      ASSERT_TRUE(form->ReadTemplateFile(path));
      expectWarning(ui, "opened");
    }
    form.reset();
  }
}
