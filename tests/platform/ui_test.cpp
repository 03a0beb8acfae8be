#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPageSize>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#include <unistd.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/operatortext.h"
#include "platform/ui.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/queued_calls.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/tool_run.h"
#include "tests/support/work_folder.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Sets the application title for one test and puts the previous one back.
struct TitleScope {
  explicit TitleScope(const QString& title) : previous(QGuiApplication::applicationDisplayName()) {
    QGuiApplication::setApplicationDisplayName(title);
  }
  ~TitleScope() { QGuiApplication::setApplicationDisplayName(previous); }
  QString previous;
};

}  // namespace

// The office's message conventions: icon, buttons, caption and preselected button.
TEST(UiMessages, ConventionsOfTheHelpers) {
  TitleScope title(U("岚舟软件"));
  ScriptedUi ui;
  ui.answerMessage(mrNo).answerMessage(mrYes);
  ShowNotice(U("请输入业主代码！"));
  ShowInformation(U("没有找到"));
  ShowError(U("所选打印机错误"));
  ShowMessage(U("没有输入缴费年度,重新输入"));
  EXPECT_FALSE(AskYesNo(U("要删除当前记录吗? ")));
  EXPECT_TRUE(AskYesNo(U("确定吗?"), U("提示"), mrYes));

  struct Want {
    const char* text;
    const char* caption;
    MsgIcon icon;
    QList<int> buttons;
    int defaultButton;
  };
  const Want want[] = {
      {"请输入业主代码！", "提示", MsgIcon::Exclamation, {mrOk}, mrOk},
      {"没有找到", "提示", MsgIcon::Information, {mrOk}, mrOk},
      {"所选打印机错误", "错误", MsgIcon::Error, {mrOk}, mrOk},
      {"没有输入缴费年度,重新输入", "岚舟软件", MsgIcon::None, {mrOk}, mrOk},
      {"要删除当前记录吗? ", "请选择", MsgIcon::Question, {mrYes, mrNo}, mrNo},
      {"确定吗?", "提示", MsgIcon::Question, {mrYes, mrNo}, mrYes},
  };
  ASSERT_EQ(ui.messages().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const auto& m = ui.messages()[int(i)];
    EXPECT_EQ(m.text, U(want[i].text)) << i;
    EXPECT_EQ(m.caption, U(want[i].caption)) << i;
    EXPECT_EQ(m.icon, want[i].icon) << i;
    EXPECT_EQ(m.buttons, want[i].buttons) << i;
    EXPECT_EQ(m.defaultButton, want[i].defaultButton) << i;
  }
}

// The numeric form: buttons, icon and default button from MB_* flags.
TEST(UiMessages, FlagsAndMessageDlg) {
  struct Case {
    int flags;
    QList<int> buttons;
    MsgIcon icon;
    int defaultButton;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, {mrOk}, MsgIcon::None, mrOk, mrOk},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {mrYes, mrNo}, MsgIcon::Question, mrNo, mrYes},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, {mrOk, mrCancel}, MsgIcon::Exclamation, mrOk, mrCancel},
      {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, {mrYes, mrNo, mrCancel}, MsgIcon::Information, mrCancel, mrNo},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR, {mrAbort, mrRetry, mrIgnore}, MsgIcon::Error, mrAbort, mrRetry},
      {MB_RETRYCANCEL | MB_DEFBUTTON3, {mrRetry, mrCancel}, MsgIcon::None, mrRetry, mrRetry},  // no third button
  };
  for (const auto& c : cases) {
    ScriptedUi ui;
    if (c.buttons.size() > 1) ui.answerMessage(c.answer);
    EXPECT_EQ(MessageBoxFlags(U("t"), U("c"), c.flags), c.answer) << c.flags;
    const auto& m = ui.lastMessage();
    EXPECT_EQ(m.buttons, c.buttons) << c.flags;
    EXPECT_EQ(m.icon, c.icon) << c.flags;
    EXPECT_EQ(m.defaultButton, c.defaultButton) << c.flags;
  }

  ScriptedUi ui;
  ui.answerMessage(mrAll);
  EXPECT_EQ(MessageDlg(U("是否忽略该错误?"), mtError, {mrYes, mrNo, mrAll}), mrAll);
  EXPECT_EQ(ui.lastMessage().defaultButton, mrYes);
  ui.cancel(ScriptedUi::Dialog::Message);
  EXPECT_EQ(MessageDlg(U("Delete record?"), mtConfirmation, {mrOk, mrCancel}), mrCancel);

  // Each type's icon and caption; a custom message is captioned with the program's title.
  const TitleScope title(U("物业管理系统"));
  const struct {
    TMsgDlgType type;
    MsgIcon icon;
    const char* caption;
  } types[] = {{mtWarning, MsgIcon::Exclamation, "警告"},
               {mtError, MsgIcon::Error, "错误"},
               {mtInformation, MsgIcon::Information, "信息"},
               {mtConfirmation, MsgIcon::Question, "确认"},
               {mtCustom, MsgIcon::None, "物业管理系统"}};
  for (const auto& t : types) {
    MessageDlg(U("x"), t.type, {mrOk});
    EXPECT_EQ(ui.lastMessage().icon, t.icon) << t.caption;
    EXPECT_EQ(ui.lastMessage().caption, U(t.caption));
  }
}

// A dialog the test did not expect fails the test, names what was shown and is answered
// the way that changes nothing; it never waits for a person.
TEST(UiScript, UnexpectedDialogsFailClearly) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        EXPECT_FALSE(AskYesNo(U("要删除当前记录吗? ")));
      },
      "要删除当前记录吗?");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        ui.answerOpenFile(QStringLiteral("/tmp/a.txt"));
        EXPECT_EQ(MessageBox(U("q"), U("c"), MsgIcon::Question, MsgButtons::YesNoCancel), mrCancel);
        ui.answerOpenFile(QStringLiteral("x"));  // consumed below so only one failure
        (void)OpenFileDialog({});
        (void)OpenFileDialog({});
      },
      "the next scripted answer is for a open-file dialog");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        ui.answerMessage(mrRetry);
        EXPECT_EQ(MessageBox(U("q"), U("c"), MsgIcon::Question, MsgButtons::YesNo), mrNo);
      },
      "is not a button of");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        ui.answerMessage(mrYes).answerColor(clRed);
      },
      "never used: message box, colour dialog");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Form_unexpected"));
        EXPECT_EQ(RunModal(&dialog), QDialog::Rejected);
      },
      "Form_unexpected");
}

TEST(UiScript, CommonDialogs) {
  ScriptedUi ui;
  ui.answerOpenFile(QStringLiteral("/data/bill.txt"))
      .cancel(ScriptedUi::Dialog::OpenFile)
      .answerSaveFile(QStringLiteral("/data/export"))
      .answerSaveFile(QStringLiteral("/data/export.csv"))
      .answerColor(clRed)
      .cancel(ScriptedUi::Dialog::Color)
      .answerFont(TFont())
      .answerPrint([](PrintDialogRequest& r) {
        r.range = PrintDialogRequest::PageRange;
        r.fromPage = 2;
        r.toPage = 3;
      })
      .cancel(ScriptedUi::Dialog::Print)
      .answerPrinterSetup([](PrinterSetupRequest& r) { r.landscape = true; })
      .answerInput(U("2024"))
      .cancel(ScriptedUi::Dialog::Input)
      .answerInput(U("2025"));

  FileDialogRequest open;
  open.filter = U("文本文件|*.txt|所有文件|*.*");
  EXPECT_EQ(OpenFileDialog(open), std::optional<QString>(QStringLiteral("/data/bill.txt")));
  EXPECT_EQ(OpenFileDialog(open), std::nullopt);
  FileDialogRequest save;
  save.defaultExt = QStringLiteral("xls");
  save.fileName = U("收费明细");
  EXPECT_EQ(SaveFileDialog(save), std::optional<QString>(QStringLiteral("/data/export.xls")));
  EXPECT_EQ(SaveFileDialog(save), std::optional<QString>(QStringLiteral("/data/export.csv")));
  EXPECT_EQ(ui.fileRequests().size(), 4);
  EXPECT_EQ(ui.fileRequests()[2].fileName, U("收费明细"));
  EXPECT_EQ(ColorDialog(clBlack), std::optional<TColor>(clRed));
  EXPECT_EQ(ColorDialog(clBlack), std::nullopt);
  EXPECT_TRUE(FontDialog(TFont()).has_value());
  PrintDialogRequest print;
  print.maxPage = 5;
  EXPECT_TRUE(PrintDialog(print));
  EXPECT_EQ(print.range, PrintDialogRequest::PageRange);
  EXPECT_EQ(print.fromPage, 2);
  EXPECT_EQ(print.toPage, 3);
  EXPECT_FALSE(PrintDialog(print));
  PrinterSetupRequest setup;
  EXPECT_TRUE(PrinterSetupDialog(setup));
  EXPECT_TRUE(setup.landscape);
  QString year = U("2023");
  EXPECT_TRUE(InputQuery(U("缴费年度"), U("年度"), year));
  EXPECT_EQ(year, U("2024"));
  EXPECT_EQ(InputBox(U("缴费年度"), U("年度"), U("2023")), U("2023"));
  EXPECT_EQ(InputBox(U("缴费年度"), U("年度"), U("2023")), U("2025"));
  EXPECT_EQ(ui.pendingAnswers(), 0);
}

TEST(UiDialogs, FileFilterAndDefaultExtension) {
  struct FilterCase {
    const char* platform;
    const char* qt;
  };
  const FilterCase filters[] = {
      {"文本文件|*.txt|所有文件|*.*", "文本文件 (*.txt);;所有文件 (*.*)"},
      {"Excel 文件(*.xls)|*.xls;*.xlsx", "Excel 文件(*.xls) (*.xls *.xlsx)"},
      // A label that names its patterns already shows them once.
      {"表单 (*.fr3)|*.fr3|模版 (*.frt;*.frf)|*.frt;*.frf", "表单 (*.fr3);;模版 (*.frt;*.frf) (*.frt *.frf)"},
      {"报表 (*.frp)|*.frp", "报表 (*.frp)"},
      {"", ""},
  };
  for (const auto& c : filters) EXPECT_EQ(QtFileFilter(U(c.platform)), U(c.qt)) << c.platform;

  struct ExtCase {
    const char* name;
    const char* ext;
    const char* result;
  };
  const ExtCase exts[] = {
      {"/a/b", "txt", "/a/b.txt"},       {"/a/b", ".txt", "/a/b.txt"},  {"/a/b.csv", "txt", "/a/b.csv"},
      {"/a.d/b", "frf", "/a.d/b.frf"},   {"", "txt", ""},               {"/a/b", "", "/a/b"},
  };
  for (const auto& c : exts) EXPECT_EQ(ApplyDefaultExt(U(c.name), U(c.ext)), U(c.result)) << c.name;
}

// The real message box maps its buttons back to the answers, Escape included.
TEST(UiDialogs, QtMessageBoxReturnsThePressedButton) {
  ASSERT_EQ(&CurrentUiBackend(), &QtUiBackend());
  auto press = [](const QString& caption, bool escape) {
    QTimer::singleShot(0, [caption, escape] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      if (escape) {
        box->reject();
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == caption) b->click();
    });
  };
  press(U("否(&N)"), false);
  EXPECT_EQ(MessageBox(U("删除?"), U("请选择"), MsgIcon::Question, MsgButtons::YesNo, mrNo), mrNo);
  press(U("是(&Y)"), false);
  EXPECT_EQ(MessageBox(U("删除?"), U("请选择"), MsgIcon::Question, MsgButtons::YesNo, mrNo), mrYes);
  press(QString(), true);
  EXPECT_EQ(MessageBox(U("保存?"), U("提示"), MsgIcon::Question, MsgButtons::YesNoCancel), mrCancel);
  press(U("全部(&A)"), false);
  EXPECT_EQ(MessageDlg(U("x"), mtError, {mrYes, mrNo, mrAll}), mrAll);
}

// A notice of hundreds of lines (the start's list of values another tool left) stays on the
// screen: its buttons are inside it and its text scrolls to its last line; a notice of a few
// lines is a plain box.
TEST(UiDialogs, ALongNoticeScrollsInsideTheScreenWithItsButtonsShown) {
  ASSERT_EQ(&CurrentUiBackend(), &QtUiBackend());
  QStringList lines{U("主数据库中有别的程序或旧版本写入的数据不是本系统保存的形式：")};
  for (int i = 1; i <= 230; ++i) lines << U("表 押金明细表  第 %1 行  日期：“2023-13-%2”（不能读作日期）").arg(1870 + i).arg(1 + i % 28);
  struct Case {
    const char* what;
    QString text;
    bool scrolls;
  };
  const Case cases[] = {{"230 lines", lines.join(QLatin1Char('\n')), true},
                        {"one long paragraph", QString(U("很长的说明，")).repeated(4000), true},
                        {"three lines", lines.mid(0, 3).join(QLatin1Char('\n')), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      QApplication::processEvents();
      const QRect screen = box->screen()->availableGeometry();
      EXPECT_LE(box->frameGeometry().height(), screen.height());
      EXPECT_LE(box->frameGeometry().width(), screen.width());
      for (QAbstractButton* b : box->buttons()) {
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(screen.contains(r)) << b->text().toStdString();
      }
      auto* pane = box->findChild<QPlainTextEdit*>();
      EXPECT_EQ(pane != nullptr && pane->isVisible(), c.scrolls);
      if (pane) {
        EXPECT_EQ(pane->toPlainText(), c.text);
        EXPECT_GT(pane->verticalScrollBar()->maximum(), 0);
        EXPECT_GT(pane->viewport()->height(), 10 * pane->fontMetrics().height());
        // Inside the box, whole: none of its width cut by the box's edge.
        const QRect inBox(pane->mapTo(box, QPoint(0, 0)), pane->size());
        EXPECT_TRUE(box->rect().contains(inBox));
        // Its lines wrap inside the pane: no text runs past its right edge.
        EXPECT_LE(pane->document()->size().width(), pane->viewport()->width() + 1);
      }
      box->buttons().first()->click();
    });
    ShowNotice(c.text);
    EXPECT_TRUE(seen);
  }
}

// The windows under a box or dialog are painted again before the call returns: long work
// that follows on this thread (a restore after its question, an export after its file) starts
// with the screen whole, never with the closed box still drawn over the windows.
TEST(UiDialogs, TheWindowsUnderAClosedBoxOrDialogArePaintedBeforeTheCallReturns) {
  ASSERT_EQ(&CurrentUiBackend(), &QtUiBackend());
  // A window that notes each paint and whether a modal window was up then.
  struct Under : QWidget {
    int paintsAfterClose = 0;
    bool modalUp = false;
    void paintEvent(QPaintEvent*) override {
      if (!QApplication::activeModalWidget() && modalUp) ++paintsAfterClose;
    }
  } under;
  under.resize(400, 300);
  under.show();
  QApplication::processEvents();
  auto close = [&](auto answer) {
    QTimer::singleShot(0, [&, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      under.modalUp = true;
      answer(modal);
    });
  };
  struct Case {
    const char* what;
    std::function<void()> ask;
    std::function<void(QWidget*)> answer;
  };
  const Case cases[] = {
      {"a question",
       [] { MessageBox(U("确实要恢复数据库吗? "), U("请选择"), MsgIcon::Question, MsgButtons::YesNo, mrNo); },
       [](QWidget* modal) {
         for (QAbstractButton* b : qobject_cast<QMessageBox*>(modal)->buttons())
           if (b->text() == U("是(&Y)")) b->click();
       }},
      {"a file to save", [] { SaveFileDialog(FileDialogRequest{}); },
       [](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject", Qt::DirectConnection); }},
      {"a file to open", [] { OpenFileDialog(FileDialogRequest{}); },
       [](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject", Qt::DirectConnection); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    under.paintsAfterClose = 0;
    under.modalUp = false;
    close(c.answer);
    c.ask();
    EXPECT_TRUE(under.modalUp);
    EXPECT_GT(under.paintsAfterClose, 0);
  }
}

// A question left without pressing a button is declined: Cancel where the box has it, else No
// (Abort of a box without either); whether the box is closed from its title bar, by Escape or
// goes away by itself. Only a box of one button gives that button.
TEST(UiDialogs, QtMessageBoxClosedWithoutAButtonDeclines) {
  ASSERT_EQ(&CurrentUiBackend(), &QtUiBackend());
  enum Way { Reject, CloseButton, Escape };
  struct Case {
    MsgButtons buttons;
    int defaultButton;
    Way way;
    int expected;
  };
  const Case cases[] = {
      {MsgButtons::YesNo, mrYes, Reject, mrNo},
      {MsgButtons::YesNo, mrYes, CloseButton, mrNo},
      {MsgButtons::YesNo, mrYes, Escape, mrNo},
      {MsgButtons::YesNoCancel, mrYes, Reject, mrCancel},
      {MsgButtons::YesNoCancel, mrNo, CloseButton, mrCancel},
      {MsgButtons::YesNoCancel, mrYes, Escape, mrCancel},
      {MsgButtons::OKCancel, mrOk, Reject, mrCancel},
      {MsgButtons::OKCancel, mrOk, CloseButton, mrCancel},
      {MsgButtons::OKCancel, mrOk, Escape, mrCancel},
      {MsgButtons::RetryCancel, mrRetry, Reject, mrCancel},
      {MsgButtons::YesNoAll, mrAll, Reject, mrNo},
      {MsgButtons::YesNoAll, mrYes, CloseButton, mrNo},
      {MsgButtons::AbortRetryIgnore, mrIgnore, Reject, mrAbort},
      {MsgButtons::OK, mrOk, Reject, mrOk},
      {MsgButtons::OK, mrOk, CloseButton, mrOk},
  };
  for (const Case& c : cases) {
    bool sawBox = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      sawBox = true;
      switch (c.way) {
        case Reject: box->reject(); break;
        case CloseButton: box->close(); break;
        case Escape: {
          QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(box, &key);
          break;
        }
      }
      // A box that ignored the way of closing is left by its first button, so the case fails
      // rather than waits.
      if (box->isVisible()) box->buttons().first()->click();
    });
    const int answer = MessageBox(U("保存修改吗?"), U("确认"), MsgIcon::Question, c.buttons, c.defaultButton);
    EXPECT_TRUE(sawBox);
    EXPECT_EQ(answer, c.expected) << "buttons " << int(c.buttons) << ", closed by " << int(c.way);
  }
  // The routines that ask for a yes take the same answer.
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
  });
  EXPECT_FALSE(AskYesNo(U("删除该记录吗?"), U("确认"), mrYes));
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
  });
  EXPECT_EQ(MessageBoxFlags(U("保存修改吗?"), U("确认"), MB_YESNOCANCEL | MB_ICONQUESTION), mrCancel);
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
  });
  EXPECT_EQ(MessageDlg(U("覆盖该文件吗?"), mtConfirmation, {mrYes, mrNo}, mrYes), mrNo);
}

// The real save dialog tells its caller which format the operator left chosen, so an export
// follows the filter picked in the dialog rather than the one it opened with.
TEST(UiDialogs, QtSaveDialogReportsTheChosenFilter) {
  ASSERT_EQ(&CurrentUiBackend(), &QtUiBackend());
  WorkFolder work;
  FileDialogRequest request;
  request.filter = U("Text files (*.txt)|*.TXT|Comma separated values (*.csv)|*.CSV");
  request.filterIndex = 1;
  request.defaultExt = QStringLiteral("txt");
  int chosen = 0;
  request.chosenFilterIndex = &chosen;
  bool sawDialog = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    sawDialog = true;
    const QStringList filters = dialog->nameFilters();
    ASSERT_EQ(filters.size(), 2);
    dialog->selectNameFilter(filters[1]);
    dialog->selectFile(work.file(QStringLiteral("list.csv")));
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  const auto name = SaveFileDialog(request);
  ASSERT_TRUE(sawDialog);
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(chosen, 2);
}

TEST(UiBarrier, EscapingExceptionsAreShownAndSwallowed) {
  TitleScope title(U("岚舟软件"));
  ScriptedUi ui;
  EXPECT_TRUE(Guard([] {}));
  EXPECT_FALSE(Guard([] { throw EConvertError(U("'abc' 不是有效的整数")); }));
  EXPECT_FALSE(Guard([] { throw std::runtime_error("disk full"); }));
  EXPECT_FALSE(Guard([] { throw 42; }));
  ASSERT_EQ(ui.messages().size(), 3);
  EXPECT_EQ(ui.messages()[0].text, U("'abc' 不是有效的整数"));
  EXPECT_EQ(ui.messages()[1].text, QStringLiteral("disk full"));
  for (const auto& m : ui.messages()) {
    EXPECT_EQ(m.caption, U("岚舟软件"));
    EXPECT_EQ(m.icon, MsgIcon::Error);
  }
}

// A failing click handler shows its message and the event loop keeps running.
TEST(UiBarrier, GuardedSlotKeepsTheEventLoopRunning) {
  ScriptedUi ui;
  QPushButton button;
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, &button, Guarded([&] {
                     ++clicks;
                     throw EDatabaseError(U("数据库已锁定"));
                   }));
  bool checkedArg = true;
  QObject::connect(&button, &QPushButton::clicked, &button, Guarded([&](bool checked) { checkedArg = checked; }));
  QTimer::singleShot(0, &button, [&] { button.click(); });
  QTimer::singleShot(0, &button, [&] { button.click(); });
  bool loopWentOn = false;
  QTimer::singleShot(10, &button, [&] {
    loopWentOn = true;
    QCoreApplication::exit(0);
  });
  QCoreApplication::exec();
  EXPECT_TRUE(loopWentOn);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(checkedArg);
  EXPECT_EQ(ui.messageTexts(), QStringList({U("数据库已锁定"), U("数据库已锁定")}));
}

namespace {

// A small window as the program's windows are built: named children, a handler that asks
// before it finishes the window.
class TForm_sample : public QDialog {
 public:
  TForm_sample() {
    setObjectName(QStringLiteral("Form_sample"));
    auto* layout = new QVBoxLayout(this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("edit_name"));
    auto* ok = new QPushButton(U("确定"), this);
    ok->setObjectName(QStringLiteral("bitbtn_ok"));
    layout->addWidget(edit_);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { bitbtn_okClick(); }));
  }
  void bitbtn_okClick() {
    if (edit_->text().isEmpty()) {
      ShowNotice(U("名称不能为空！"));
      return;
    }
    if (AskYesNo(U("要保存吗? "))) accept();
  }

 private:
  QLineEdit* edit_;
};

}  // namespace

TEST(UiModal, TestActsOnTheModalWindowAndClosesIt) {
  ScriptedUi ui;
  TForm_sample form;
  ui.onModal([](QDialog* d) {
      EXPECT_TRUE(d->isVisible());
      EXPECT_TRUE(d->isModal());
      auto* ok = d->findChild<QPushButton*>(QStringLiteral("bitbtn_ok"));
      ASSERT_NE(ok, nullptr);
      ok->click();  // empty name: a notice, the window stays
      EXPECT_TRUE(d->isVisible());
      d->findChild<QLineEdit*>(QStringLiteral("edit_name"))->setText(U("一号楼"));
      ok->click();  // answered No: stays
      EXPECT_TRUE(d->isVisible());
      ok->click();  // answered Yes: accepted
    })
      .answerMessage(mrNo)
      .answerMessage(mrYes);
  EXPECT_EQ(RunModal(&form), QDialog::Accepted);
  EXPECT_EQ(ui.messageTexts(), QStringList({U("名称不能为空！"), U("要保存吗? "), U("要保存吗? ")}));
  EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.messages()[1].caption, U("请选择"));
  EXPECT_EQ(ui.modalWindows(), QStringList{QStringLiteral("Form_sample")});
  EXPECT_FALSE(form.isVisible());
}

TEST(UiModal, WindowsLeftOpenOrNestedAreHandled) {
  // A window the test forgets to close fails the test and is closed, never hangs.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Form_open"));
        ui.onModal([](QDialog*) {});
        EXPECT_EQ(RunModal(&dialog), QDialog::Rejected);
      },
      "was left open");

  // A modal window opened from a modal window gets the next action.
  ScriptedUi ui;
  QDialog outer, inner;
  outer.setObjectName(QStringLiteral("Form_outer"));
  inner.setObjectName(QStringLiteral("Form_inner"));
  int innerResult = -1;
  ui.onModal([&](QDialog* d) {
      innerResult = RunModal(&inner);
      d->done(mrYes);
    })
      .onModal([](QDialog* d) { d->reject(); });
  EXPECT_EQ(RunModal(&outer), mrYes);
  EXPECT_EQ(innerResult, QDialog::Rejected);
  EXPECT_EQ(ui.modalWindows(), QStringList({QStringLiteral("Form_outer"), QStringLiteral("Form_inner")}));
}

// A modal window opened around the seams fails the test after a while instead of hanging.
TEST(TestSupport, WatchdogClosesForgottenModalWindows) {
  EXPECT_NONFATAL_FAILURE(
      {
        ModalWatchdog watchdog(200);
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Form_forgotten"));
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
      },
      "Form_forgotten");
}

// A modal window in which the test's own code works (here a step of three times the watchdog's
// wait that never turns the event loop, as a second seat started and waited for) is not
// forgotten: the watchdog counts only the time the event loop waits with nothing to do.
TEST(TestSupport, WatchdogLeavesAModalWindowTheTestWorksIn) {
  ModalWatchdog watchdog(200);
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("Form_at_work"));
  QTimer::singleShot(0, &dialog, [&dialog] {
    // Turns of the event loop that never wait, each after one of the watchdog's looks (every
    // tenth of its wait): the watchdog looks at the window.
    auto turns = [] {
      for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
      }
      QCoreApplication::processEvents();
    };
    turns();
    // Three of the watchdog's waits, counted as it counts (at the load of each moment).
    TestDeadline working(3 * 200);
    while (!working.Passed()) QThread::msleep(10);
    turns();
    dialog.accept();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

// A window a test drives waits for what the test sent it many times over (a key's answer, the
// pause between two clicks), each wait short, together far longer than the watchdog's wait: it is
// not forgotten. Once the test stops driving it and leaves it open, it is, whatever came before.
TEST(TestSupport, WatchdogCountsOnlyTheWaitSinceTheTestLastWorked) {
  struct Case {
    bool forgetAtTheEnd;
    const char* name;
  } cases[] = {{false, "Form_driven"}, {true, "Form_driven_then_forgotten"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto driveThenEnd = [&c](QDialog* dialog) {
      QTimer::singleShot(0, dialog, [dialog, &c] {
        // Ten waits of the event loop, each half the watchdog's (counted as it counts, at the
        // load of each moment): five times its wait in all.
        for (int step = 0; step < 10; ++step) {
          TestDeadline pause(100);
          while (!pause.Passed()) HandleEventsWaiting(pause.LeftMs(20));
          int turns = 0;
          HandleEventsUntil([&turns] { return ++turns > 2; });
        }
        if (!c.forgetAtTheEnd) dialog->accept();
      });
    };
    QDialog dialog;
    dialog.setObjectName(QString::fromLatin1(c.name));
    driveThenEnd(&dialog);
    if (c.forgetAtTheEnd) {
      EXPECT_NONFATAL_FAILURE(
          {
            ModalWatchdog watchdog(200);
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
          },
          "Form_driven_then_forgotten");
    } else {
      ModalWatchdog watchdog(200);
      EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
  }
}


// A thread of the test that waits in steps beside a window (one holding a lock until the program
// is ready) does nothing in the window: a window nobody answers meanwhile is still forgotten, and
// closed while that thread still waits, not once its wait is over.
TEST(TestSupport, WatchdogClosesAForgottenWindowWhileAnotherThreadWaits) {
  std::atomic<bool> windowGone{false}, threadWaitOver{false};
  std::thread waiter([&] {
    PollUntil([&windowGone] { return windowGone.load(); }, 5000, 1000);
    threadWaitOver = true;
  });
  bool closedAfterTheThreadsWait = true;
  EXPECT_NONFATAL_FAILURE(
      {
        ModalWatchdog watchdog(200);
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Form_forgotten_beside_a_thread"));
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        closedAfterTheThreadsWait = threadWaitOver.load();
      },
      "Form_forgotten_beside_a_thread");
  windowGone = true;
  waiter.join();
  EXPECT_FALSE(closedAfterTheThreadsWait) << "the window stayed open as long as the other thread waited";
}

// A window a test left open (shown modal, never closed) is forgotten, though the tests after it
// wait in steps: it is closed and fails the test then running, naming the test that opened it.
// Two cases in a child process (the program's own watchdog, its wait 1 s there) show it.
namespace {
bool IsLeftWindowChild() { return qEnvironmentVariable("ESTATE_LEFT_WINDOW_CHILD") == QLatin1String("1"); }
}  // namespace

TEST(TestSupport, WatchdogClosesAWindowAnEarlierTestLeftOpen) {
  if (IsLeftWindowChild()) GTEST_SKIP() << "the child runs the cases themselves";
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ESTATE_LEFT_WINDOW_CHILD"), QStringLiteral("1"));
  env.insert(QStringLiteral("TEST_MODAL_WAIT_MS"), QStringLiteral("1000"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WatchdogLeftWindowChild.*")});
  ASSERT_TRUE(StartsWithin(run, 10000)) << "the child did not start";
  ASSERT_TRUE(EndsWithin(run, 120000)) << "the child did not end";
  const std::string out = run.readAll().toStdString();
  EXPECT_NE(out.find("(Form_left_open) stayed open"), std::string::npos) << out;
  EXPECT_NE(out.find("(left open by WatchdogLeftWindowChild.LeavesAModalWindowOpen)"), std::string::npos) << out;
  EXPECT_EQ(out.find("the window left open was never closed"), std::string::npos) << out;
  EXPECT_NE(out.find("[  FAILED  ] WatchdogLeftWindowChild.WaitsInStepsMeanwhile"), std::string::npos) << out;
}

TEST(WatchdogLeftWindowChild, LeavesAModalWindowOpen) {
  if (!IsLeftWindowChild()) GTEST_SKIP() << "run in a child by TestSupport.WatchdogClosesAWindowAnEarlierTestLeftOpen";
  auto* window = new QDialog;  // left to the watchdog, as a forgotten window is
  window->setObjectName(QStringLiteral("Form_left_open"));
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  EXPECT_EQ(QApplication::activeModalWidget(), window);
}

TEST(WatchdogLeftWindowChild, WaitsInStepsMeanwhile) {
  if (!IsLeftWindowChild()) GTEST_SKIP() << "run in a child by TestSupport.WatchdogClosesAWindowAnEarlierTestLeftOpen";
  // Ten times the watchdog's wait, in steps of a few milliseconds.
  EXPECT_TRUE(HandleEventsUntil([] { return QApplication::activeModalWidget() == nullptr; }, 100000))
      << "the window left open was never closed";
}

// A step of a wait that sleeps in the event loop (HandleEventsWaiting) ends at the event it waits
// for, whoever sends it: a call the test's own code queued, one queued from another thread while
// the loop sleeps, a timer of the program, a child process's end, bytes another thread writes
// into a pipe the loop watches. None is left to the step's own timer (an hour here): a guard that
// wakes the loop once 20 s (TestDeadline) went by without the event tells a missed one.
TEST(TestSupport, AStepSleepingInTheLoopEndsAtItsEvent) {
  const struct {
    const char* what;
    // Sends the event that sets `came`; what it started is ended by `atEnd` at the case's end.
    std::function<void(bool& came, std::vector<std::function<void()>>& atEnd)> send;
  } cases[] = {
      {"a call queued by the test",
       [](bool& came, auto&) { QMetaObject::invokeMethod(qApp, [&came] { came = true; }, Qt::QueuedConnection); }},
      {"a call queued by another thread while the loop sleeps",
       [](bool& came, auto& atEnd) {
         auto* thread = new std::thread([&came] {
           QThread::msleep(50);
           QMetaObject::invokeMethod(qApp, [&came] { came = true; }, Qt::QueuedConnection);
         });
         atEnd.push_back([thread] {
           thread->join();
           delete thread;
         });
       }},
      {"a timer of the program", [](bool& came, auto&) { QTimer::singleShot(50, qApp, [&came] { came = true; }); }},
      {"a child process's end",
       [](bool& came, auto& atEnd) {
         auto* child = new QProcess;
         QObject::connect(child, &QProcess::finished, [&came] { came = true; });
         child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=NoCaseHasThisName")});
         atEnd.push_back([child] {
           EndNow(*child);
           delete child;
         });
       }},
      {"bytes another thread writes into a pipe the loop watches",
       [](bool& came, auto& atEnd) {
         auto* ends = new int[2];
         ASSERT_EQ(::pipe(ends), 0);
         auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read);
         QObject::connect(notifier, &QSocketNotifier::activated, [&came, notifier] {
           came = true;
           notifier->setEnabled(false);
         });
         auto* thread = new std::thread([fd = ends[1]] {
           QThread::msleep(50);
           EXPECT_EQ(::write(fd, "x", 1), 1);
         });
         atEnd.push_back([thread, notifier, ends] {
           thread->join();
           delete thread;
           delete notifier;
           ::close(ends[0]);
           ::close(ends[1]);
           delete[] ends;
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool came = false;
    std::atomic<bool> guardWoke{false};
    std::mutex lock;
    std::condition_variable over;
    bool done = false;
    std::thread guard([&] {
      std::unique_lock<std::mutex> held(lock);
      TestDeadline deadline(20000);
      while (!done && !deadline.Passed()) over.wait_for(held, std::chrono::milliseconds(deadline.LeftMs()));
      if (!done) {
        guardWoke = true;
        QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
      }
    });
    std::vector<std::function<void()>> atEnd;
    c.send(came, atEnd);
    while (!came && !guardWoke) HandleEventsWaiting(3600000);
    {
      std::lock_guard<std::mutex> held(lock);
      done = true;
    }
    over.notify_all();
    guard.join();
    EXPECT_TRUE(came);
    EXPECT_FALSE(guardWoke) << "the step slept past its event until the guard woke it";
    for (const auto& end : atEnd) end();
    HandleQueuedCalls();
  }
}
// A test's wait counts the machine's time as the machine goes: a moment counts for less the
// busier the machine is then. A load that comes during the wait lengthens what is left of it; one
// that goes shortens what is left only, never what was already waited; and however busy the
// machine stays, the wait ends at its longest.
TEST(TestSupport, AWaitFollowsTheLoadAsItChanges) {
  struct Phase {
    qint64 ms;     // how long the machine stays
    double scale;  // this busy (the scale of a wait)
  };
  const struct {
    const char* what;
    int ms;
    qint64 longest;
    std::vector<Phase> phases;
    qint64 passedAt;  // the real time at which the wait is over
  } cases[] = {
      {"an idle machine", 1000, 16000, {{100000, 1}}, 1000},
      {"a machine twice as busy all along", 1000, 16000, {{100000, 2}}, 2000},
      {"a load that comes halfway", 1000, 16000, {{500, 1}, {100000, 4}}, 2500},
      {"a load that goes after a long wait", 1000, 16000, {{2000, 4}, {100000, 1}}, 2500},
      {"a load that comes and goes", 1000, 16000, {{200, 1}, {800, 8}, {100000, 1}}, 1700},
      {"a machine busier than the longest wait allows", 1000, 16000, {{100000, 40}}, 16000},
      {"a load that comes near the end", 1000, 16000, {{990, 1}, {100000, 10}}, 1090},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qint64 now = 0;
    auto scaleAt = [&c, &now] {
      qint64 from = 0;
      for (const Phase& p : c.phases) {
        // A look at the end of a phase still sees the phase's load.
        if (now <= from + p.ms) return p.scale;
        from += p.ms;
      }
      return c.phases.back().scale;
    };
    TestDeadline deadline(c.ms, scaleAt, [&now] { return now; }, c.longest);
    // Looked at every 10 ms of the machine's time; each step of a wait is bounded by what is left.
    qint64 passedAt = -1;
    for (; now <= 200000; now += 10) {
      if (deadline.Passed()) {
        passedAt = now;
        break;
      }
      EXPECT_GE(deadline.LeftMs(100000), 1);
    }
    EXPECT_EQ(passedAt, c.passedAt);
    EXPECT_EQ(deadline.WaitedMs(), c.passedAt);
    EXPECT_EQ(deadline.LeftMs(), 0);
  }
}

// What is left of a wait, at the load of now, bounds one step of it.
TEST(TestSupport, WhatIsLeftOfAWaitIsItsNextStep) {
  qint64 now = 0;
  double scale = 1;
  TestDeadline deadline(1000, [&scale] { return scale; }, [&now] { return now; }, 16000);
  now = 400;
  EXPECT_EQ(deadline.LeftMs(5000), 600);
  EXPECT_EQ(deadline.LeftMs(), 600);
  EXPECT_EQ(deadline.LeftMs(50), 50);
  scale = 3;  // the rest takes three times as long
  EXPECT_EQ(deadline.LeftMs(5000), 1800);
  scale = 40;
  now = 16000 - 5;  // the longest wait leaves less than the load would
  EXPECT_EQ(deadline.LeftMs(5000), 5);
}

// A wait in steps (the shape of every wait of the tests for something that comes by itself) bounds
// each step anew by what is left at the load of that moment, never by a bound scaled once at its
// start: a load that comes during the wait lets what comes late still be seen, one that goes
// ends the wait sooner; no step outlasts what is left or its slice.
TEST(TestSupport, AWaitInStepsBoundsEachStepByTheLoadOfItsMoment) {
  const struct {
    const char* what;
    double scaleBefore, scaleAfter;  // the load's scale before and after 500 ms
    qint64 comesAt;                  // what is waited for comes then
    bool seen;
    qint64 endsAt;  // the machine's time at the wait's end
  } cases[] = {
      {"an idle machine, what comes within the wait", 1, 1, 700, true, 700},
      {"an idle machine, what comes too late", 1, 1, 2000, false, 1000},
      {"a load that comes halfway lets the late one be seen", 1, 4, 2000, true, 2000},
      {"a load that comes halfway, what never comes", 1, 4, 100000, false, 2500},
      {"a load that goes halfway ends the wait sooner", 4, 1, 2000, false, 1375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qint64 now = 0;
    TestDeadline deadline(1000, [&] { return now <= 500 ? c.scaleBefore : c.scaleAfter; }, [&now] { return now; }, 16000);
    int steps = 0, longest = 0;
    const bool seen = WaitInSteps(
        deadline,
        [&](int stepMs) {
          ++steps;
          longest = std::max(longest, stepMs);
          now += std::min<qint64>(stepMs, std::max<qint64>(1, c.comesAt - now));
          return now >= c.comesAt;
        },
        100);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(now, c.endsAt);
    EXPECT_LE(longest, 100);
    EXPECT_GT(steps, 1);
  }
}

// The test support's temporary folder: current while it lives, gone afterwards.
TEST(TestSupport, WorkFolderIsCurrentAndRemoved) {
  const QString before = QDir::currentPath();
  QString path;
  {
    WorkFolder work;
    path = work.path();
    EXPECT_EQ(QDir::currentPath(), QDir(path).canonicalPath());
    QFile f(QStringLiteral("kelo.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(QFile::exists(work.file(QStringLiteral("kelo.db"))));
  }
  EXPECT_EQ(QDir::currentPath(), before);
  EXPECT_FALSE(QDir(path).exists());
}

// The choice of a print dialog reaches the printer of the job whole, and reads back the same.
TEST(UiDialogs, PrintChoiceAppliesToThePrinter) {
  struct Case {
    const char* name;
    bool toFile;
    int copies;
    bool collate;
    PrintDialogRequest::Range range;
    QPageSize::PageSizeId paper;
    bool landscape;
  };
  const Case cases[] = {
      {"pdf, pages 2-3, A5 landscape", true, 1, false, PrintDialogRequest::PageRange, QPageSize::A5, true},
      {"pdf, all pages, A4 portrait, 3 copies collated", true, 3, true, PrintDialogRequest::AllPages, QPageSize::A4, false},
      {"B5 portrait", true, 2, false, PrintDialogRequest::AllPages, QPageSize::B5, false},
  };
  WorkFolder work;
  for (const Case& c : cases) {
    PrintDialogRequest r;
    r.printToFile = c.toFile;
    r.outputFileName = work.file(QStringLiteral("job.pdf"));
    r.copies = c.copies;
    r.collate = c.collate;
    r.range = c.range;
    r.fromPage = 2;
    r.toPage = 3;
    r.pageSize = QPageSize(c.paper);
    r.landscape = c.landscape;
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrintChoice(r, &printer);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat) << c.name;
    EXPECT_EQ(printer.outputFileName(), r.outputFileName) << c.name;
    EXPECT_EQ(printer.copyCount(), c.copies) << c.name;
    EXPECT_EQ(printer.collateCopies(), c.collate) << c.name;
    EXPECT_EQ(printer.fromPage(), c.range == PrintDialogRequest::PageRange ? 2 : 0) << c.name;
    EXPECT_EQ(printer.pageLayout().pageSize().id(), c.paper) << c.name;
    EXPECT_EQ(printer.pageLayout().orientation() == QPageLayout::Landscape, c.landscape) << c.name;
    PrintDialogRequest back;
    DescribePrinter(back, &printer);
    EXPECT_TRUE(back.printToFile) << c.name;
    EXPECT_EQ(back.outputFileName, r.outputFileName) << c.name;
    EXPECT_EQ(back.copies, c.copies) << c.name;
    EXPECT_EQ(back.pageSize.id(), c.paper) << c.name;
    EXPECT_EQ(back.landscape, c.landscape) << c.name;
  }
  // Back to a printer: the file of the earlier job no longer takes the output.
  QPrinter printer(QPrinter::HighResolution);
  PrintDialogRequest toFile;
  toFile.printToFile = true;
  toFile.outputFileName = work.file(QStringLiteral("a.pdf"));
  ApplyPrintChoice(toFile, &printer);
  PrintDialogRequest toPrinter;
  ApplyPrintChoice(toPrinter, &printer);
  EXPECT_TRUE(printer.outputFileName().isEmpty());
  // The page set-up's choice likewise.
  PrinterSetupRequest setup;
  setup.landscape = true;
  setup.pageSize = QPageSize(QPageSize::A5);
  ApplyPrinterSetup(setup, &printer);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  // The printer list is read at each call, never kept.
  EXPECT_EQ(InstalledPrinterNames(), QPrinterInfo::availablePrinterNames());
}

// The platform layers' failure texts reach the operator in Chinese, whatever layer raised them.
TEST(UiMessages, FailureTextsShownInChinese) {
  struct Case {
    const char* raised;
    const char* shown;
  };
  const Case cases[] = {
      {"Money overflow", "金额超出范围"},
      {"Integer overflow", "整数超出范围"},
      {"'12a' is not a valid integer value", "“12a”不是有效的整数"},
      {"'abc' is not a valid floating point value", "“abc”不是有效的数字"},
      {"'2004-2-30' is not a valid date", "“2004-2-30”不是有效的日期"},
      {"'2004-6-1x' is not a valid date and time", "“2004-6-1x”不是有效的日期时间"},
      {"Could not convert variant of type (String) into type (Double)", "无法把文本转换为数字"},
      {"The character '😀' (U+1F600) has no GBK form", "字符“😀”（U+1F600）不能用 GBK 编码保存"},
      {"Cannot create file \"/ro/a.xls\". Permission denied", "无法创建文件“/ro/a.xls”。 没有访问权限"},
      {"Stream write error: No space left on device", "写入文件出错: 磁盘空间不足"},
      {"Field '房屋代码' must have a value", "“房屋代码”必须填写"},
      {"Division by zero", "除数不能为零"},
      {"请输入房屋代码！", "请输入房屋代码！"},  // the program's own texts stay as they are
  };
  for (const Case& c : cases) EXPECT_EQ(OperatorText(QString::fromUtf8(c.raised)), QString::fromUtf8(c.shown)) << c.raised;

  // An exception escaping a handler is shown translated.
  ScriptedUi ui;
  Guard([] { throw EOverflow(QStringLiteral("Money overflow")); });
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text, QString::fromUtf8("金额超出范围"));
}

// The real print dialog on a machine without printers proposes a PDF file named after the
// document, and takes the request's pages and copies.
TEST(UiDialogs, RealPrintDialogProposesAPdfFileWithoutPrinters) {
  // The test programs hide the machine's printers (tests/support/main.cpp).
  ASSERT_EQ(QPrinterInfo::availablePrinterNames(), QStringList());
  PrintDialogRequest r;
  r.maxPage = 3;
  r.toPage = 3;
  r.copies = 2;
  r.documentName = U("业主花名册");
  QString proposed;
  int copies = 0;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    proposed = d->printer()->outputFileName();
    copies = d->printer()->copyCount();
    d->reject();
  });
  EXPECT_FALSE(QtUiBackend().print(r, nullptr));
  EXPECT_TRUE(proposed.endsWith(U("/业主花名册.pdf"))) << proposed.toStdString();
  EXPECT_EQ(copies, 2);
}

// The real print dialog, accepted as it opens, keeps the paper the job asked for: a form's own
// paper (a receipt of 241 × 140 mm) as well as a standard one. Its page setup offers only named
// papers, and accepting it turned a paper of the form's own size into Letter, so the PDF
// printed had another page than the preview. The paper changes only where the clerk chose
// another in the dialog's properties.
TEST(UiDialogs, RealPrintDialogKeepsThePaperAsked) {
  ASSERT_EQ(QPrinterInfo::availablePrinterNames(), QStringList());
  const QTemporaryDir dir;
  const struct {
    QPageSize paper;
    bool landscape;
  } cases[] = {
      {QPageSize(QSizeF(241, 140), QPageSize::Millimeter), false},
      {QPageSize(QSizeF(241, 140), QPageSize::Millimeter), true},
      {QPageSize(QSizeF(190, 93), QPageSize::Millimeter), false},
      {QPageSize(QPageSize::A4), false},
      {QPageSize(QPageSize::A5), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paper.name().toStdString() + (c.landscape ? " landscape" : ""));
    PrintDialogRequest r;
    r.maxPage = 1;
    r.toPage = 1;
    r.printToFile = true;
    r.outputFileName = dir.filePath(U("收款收据.pdf"));
    r.pageSize = c.paper;
    r.landscape = c.landscape;
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
      auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      shown = true;
      d->accept();
    });
    ASSERT_TRUE(QtUiBackend().print(r, nullptr));
    EXPECT_TRUE(shown);
    const QSizeF got = r.pageSize.size(QPageSize::Millimeter), wanted = c.paper.size(QPageSize::Millimeter);
    EXPECT_NEAR(got.width(), wanted.width(), 0.5) << r.pageSize.name().toStdString();
    EXPECT_NEAR(got.height(), wanted.height(), 0.5) << r.pageSize.name().toStdString();
    EXPECT_EQ(r.landscape, c.landscape);
    EXPECT_EQ(r.outputFileName, dir.filePath(U("收款收据.pdf")));
  }
}
