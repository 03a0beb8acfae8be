// Enter in a window's box: it presses the button the window names its default one, and no other;
// Enter on a button presses that button.
// Qt would press the first push button of a dialog (打印, 删除, 返回 placed first) instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/enterkey.h"
#include "platform/ui.h"

namespace {

// A dialog with a box followed by push buttons, as the windows lay them out.
struct ProbeDialog {
  QDialog dialog;
  QLineEdit* box = nullptr;
  QList<QPushButton*> buttons;
  QStringList clicked;
  explicit ProbeDialog(const QStringList& captions) {
    auto* row = new QHBoxLayout(&dialog);
    box = new QLineEdit(&dialog);
    row->addWidget(box);
    for (const QString& caption : captions) addButton(caption);
  }
  QPushButton* addButton(const QString& caption) {
    auto* b = new QPushButton(caption, &dialog);
    dialog.layout()->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, &dialog, [this, caption] { clicked << caption; });
    buttons << b;
    return b;
  }
};

void PressEnter(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Opens `d` through RunModal, as every window of the program opens, runs `act` while it is
// shown and closes it.
void WhileOpen(QDialog& d, const std::function<void()>& act) {
  QPointer<QDialog> guard(&d);
  QTimer::singleShot(0, &d, [guard, act] {
    act();
    if (guard && guard->isVisible()) guard->reject();
  });
  RunModal(&d);
}

}  // namespace

TEST(EnterKey, PressesOnlyTheNamedDefaultButton) {
  const struct {
    const char* what;
    QStringList buttons;
    int named;      // the button the window names its default one, -1 for none
    int focus;      // the button Enter is pressed on, -1 for the box
    int pressed;    // the button Enter presses, -1 for none
  } cases[] = {
      {"print first, none named", {"打印", "返回"}, -1, -1, -1},
      {"delete first, none named", {"删除", "保存", "返回"}, -1, -1, -1},
      {"closing only, none named", {"返回"}, -1, -1, -1},
      {"OK named, placed second", {"打印机设置", "确定", "取消"}, 1, -1, 1},
      {"OK named, Enter on another button", {"删除", "确定"}, 1, 0, 0},
      {"none named, Enter on a button", {"缴费", "返回"}, -1, 0, 0},
      {"none named, Enter on the last button", {"缴费", "返回"}, -1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeDialog p(c.buttons);
    if (c.named >= 0) SetDefaultButton(p.buttons[c.named]);
    bool open = false;
    WhileOpen(p.dialog, [&] {
      QWidget* target = c.focus < 0 ? static_cast<QWidget*>(p.box) : p.buttons[c.focus];
      target->setFocus();
      PressEnter(target);
      open = p.dialog.isVisible();
    });
    EXPECT_EQ(p.clicked, c.pressed < 0 ? QStringList() : QStringList{c.buttons[c.pressed]});
    // The named OK here closes nothing (it only records its click): the window stays.
    EXPECT_TRUE(open);
    for (int i = 0; i < p.buttons.size(); ++i) EXPECT_EQ(p.buttons[i]->isDefault(), i == c.named) << i;
  }
}

// A button made after the rule was put on the window, or named no default once, follows it too.
TEST(EnterKey, ButtonsMadeLaterOrUnnamedFollowTheRule) {
  ProbeDialog p({"确定"});
  SetDefaultButton(p.buttons[0]);
  KeepEnterForBoxes(&p.dialog);
  p.addButton(QStringLiteral("打印"));
  SetDefaultButton(p.buttons[0], false);
  WhileOpen(p.dialog, [&] {
    p.box->setFocus();
    PressEnter(p.box);
  });
  EXPECT_TRUE(p.clicked.isEmpty()) << p.clicked.join(QLatin1Char(',')).toStdString();
  EXPECT_FALSE(p.buttons[1]->isDefault());
}

// A tick, a choice or a list box with the keys has no Enter of its own: Enter there presses the
// OK the window names (the band dialog's 分页 ticked, then Enter), and nothing in a window that
// names none. A memo box keeps Enter as a new line.
TEST(EnterKey, BoxesWithoutTheirOwnEnterPressTheNamedOk) {
  enum Kind { Tick, Choice, Pick, Memo };
  const struct {
    const char* what;
    Kind kind;
    bool named;   // the window names 确定 its default button
    bool pressed;
  } cases[] = {
      {"tick, OK named", Tick, true, true},
      {"choice, OK named", Choice, true, true},
      {"pick list, OK named", Pick, true, true},
      {"memo, OK named", Memo, true, false},
      {"tick, none named", Tick, false, false},
      {"choice, none named", Choice, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeDialog p({"打印", "确定"});
    if (c.named) SetDefaultButton(p.buttons[1]);
    QWidget* box = nullptr;
    QPlainTextEdit* memo = nullptr;
    switch (c.kind) {
      case Tick: box = new QCheckBox(QStringLiteral("分页"), &p.dialog); break;
      case Choice: box = new QRadioButton(QStringLiteral("按行"), &p.dialog); break;
      case Pick: {
        auto* combo = new QComboBox(&p.dialog);
        combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
        box = combo;
        break;
      }
      case Memo: box = memo = new QPlainTextEdit(&p.dialog); break;
    }
    p.dialog.layout()->addWidget(box);
    WhileOpen(p.dialog, [&] {
      box->setFocus();
      PressEnter(box);
    });
    EXPECT_EQ(p.clicked, c.pressed ? QStringList{QStringLiteral("确定")} : QStringList());
    if (memo) EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
  }
}

// A question asked from a window that keeps Enter for its boxes answers Enter with its own
// default button, whichever that is.
TEST(EnterKey, QuestionFromAWindowAnswersEnterWithItsDefault) {
  for (const int answer : {int(mrYes), int(mrNo)}) {
    SCOPED_TRACE(answer);
    ProbeDialog p({"删除", "返回"});
    int got = -1;
    WhileOpen(p.dialog, [&] {
      p.box->setFocus();
      QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        PressEnter(focus);
        if (QApplication::activeModalWidget() == box) box->close();
      });
      got = MessageBox(QStringLiteral("删除这一行?"), QStringLiteral("请选择"), MsgIcon::Question, MsgButtons::YesNo,
                       answer);
    });
    EXPECT_EQ(got, answer);
    EXPECT_TRUE(p.clicked.isEmpty());
  }
}
