// What a clerk types into the everyday windows, sent as real X key and mouse events (xdotool) to
// the windows the main window opens from its menus, and what the office then keeps: a house code
// of the column's full length typed with blanks around it, an owner's name with a character
// beyond the basic plane, the ten characters of a new password, a typed date in the house's date
// box. ctest runs them on a virtual X server of their own (scripts/on-x-display); offscreen they
// are skipped.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "shell/houseinfo.h"
#include "shell/password.h"
#include "tests/app/office_fixture.h"

using namespace office;

#include "tests/support/desk.h"
#include "tests/support/shots.h"

namespace {

class DeskKeptText : public DeskCase<OfficeTest> {
 protected:
  void SetUp() override {
    DeskCase<OfficeTest>::SetUp();
    if (IsSkipped()) return;
    fillOffice();
    ScriptedUi login;
    startProgram(login);
  }
  // A real click into `box`, everything in it chosen with ctrl+a, then `typed` as real key
  // presses and a Tab away. Each wait holds until the program has handled its event: the click
  // (the box may have had the focus before it) and the Tab, after which every key before it was
  // handled too.
  static void clickAndType(QLineEdit* box, const QString& typed) {
    realClick(box);
    ASSERT_TRUE(box->hasFocus()) << "the click did not give the box the keys";
    const Seen tab(box, QEvent::KeyPress, Qt::Key_Tab);
    xdotoolInto(box, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
    xdotoolInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), typed});
    xdotoolInto(box, {QStringLiteral("key"), QStringLiteral("Tab")});
    ASSERT_TRUE(waitFor([&tab, box] { return tab() && !box->hasFocus(); }))
        << "the Tab did not move on from the box, which shows " << box->text().toStdString();
  }
  // A picture of `w` for the one who looks at the run: into DESK_SHOTS when set, else the
  // case's own folder.
  void shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("DESK_SHOTS");
    if (!dir.isEmpty()) QDir().mkpath(dir);
    SaveShot(w->grab(), dir.isEmpty() ? shotPath(name) : QDir(dir).filePath(name));
  }
  QString stored(const QString& sql) {
    const QStringList rows = FieldsIn(Dm1->ADO_system, sql);
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u("/"));
  }
};

}  // namespace

// 房屋业主资料管理: the house A-101 edited by real keys. A code of the column's full length (20)
// with blanks around it keeps its last characters, in capitals; the owner's name keeps its rare
// character whole and its blanks as typed.
TEST_F(DeskKeptText, AFullLengthCodeWithBlanksAndARareNameAreKeptWhole) {
  const struct {
    const char* code;
    const char* kept;
    const char* name;
  } cases[] = {
      {"  abcdefghij-123456789 ", "ABCDEFGHIJ-123456789", " 𠮷田 "},
      {"\u3000A-101-0000000000000x\u3000", "A-101-0000000000000X", "𠮷"},
  };
  // Keys for what an input method would give: the rare character, 田 and the full-width blank.
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"\U00020BB7\u7530\u3000");
  ASSERT_TRUE(keys.loaded());
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ScriptedUi ui;
    inWindow<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
      activate(w);
      TDataSet* houses = w->ds_houseinfo->DataSet();
      const QString before = round == 0 ? u("A-101") : u("ABCDEFGHIJ-123456789");
      ASSERT_TRUE(houses->Locate(u("房屋代码"), Variant(before))) << before.toStdString();
      realClick(w->bitbtn_edit);
      const bool editing = waitFor([w] { return w->IsEditing(); });
      ASSERT_TRUE(editing) << "编辑 did not edit the house";
      clickAndType(w->DBEdit2, QString::fromUtf8(c.code));
      clickAndType(w->DBEdit4, QString::fromUtf8(c.name));
      shot(w, QStringLiteral("desk_kept_house_%1.png").arg(round));
      realClick(w->bitbtn_save);
      ASSERT_TRUE(waitFor([w] { return !w->IsEditing(); })) << "保存 did not save the house";
    });
    EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
    EXPECT_EQ(stored(u("select 业主名称 from 房屋资料 where 房屋代码='%1'").arg(QString::fromUtf8(c.kept))),
              QString::fromUtf8(c.name));
    ++round;
  }
}

// 修改操作员口令: ten characters are the password; an eleventh key is refused, the ten kept.
TEST_F(DeskKeptText, ThePasswordBoxKeepsItsTenCharacters) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"abc123xyz9", "ABC123XYZ9"}, {"qwertyuiopz", "QWERTYUIOP"}};
  QString old;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedUi ui;
    bool seen = false;
    ui.onModal([&](QDialog* d) {
      seen = true;
      auto* w = qobject_cast<TForm_password*>(d);
      ASSERT_NE(w, nullptr) << d->metaObject()->className();
      activate(w);
      clickAndType(w->MaskEdit3, old);
      clickAndType(w->MaskEdit1, QString::fromLatin1(c.typed));
      clickAndType(w->MaskEdit2, QString::fromLatin1(c.typed));
      EXPECT_EQ(w->MaskEdit1->text(), QString::fromLatin1(c.kept));
      shot(w, QStringLiteral("desk_kept_password_%1.png").arg(QString::fromLatin1(c.typed)));
      realClick(w->bitbtn_ok);
      EXPECT_TRUE(waitFor([w] { return !w->isVisible(); })) << "保存 left the window open";
      if (w->isVisible()) w->reject();
    });
    menuItem("N3")->trigger();
    ASSERT_TRUE(seen) << "修改操作员口令 opened no window";
    EXPECT_EQ(ui.lastMessage().text, u("已经成功的修改了操作口令,请牢记!"));
    const QString hash = stored(u("select 操作口令 from 权限表 where 代码='001'"));
    EXPECT_TRUE(PasswordMatches(hash, QString::fromLatin1(c.kept))) << hash.toStdString();
    old = QString::fromLatin1(c.kept).toLower();
  }
}

// 房屋业主资料管理: a date typed by real keys into the house's 迁入日期 box, after a click into it
// and everything chosen, is that date; a house's address typed there is no date, is refused in
// Chinese and leaves the date as it was.
TEST_F(DeskKeptText, ADateTypedIntoTheHousesDateBoxIsThatDateOrRefused) {
  const struct {
    const char* typed;
    const char* kept;  // 迁入日期 stored ("" the date as it was)
  } cases[] = {
      {"2025-5-6", "2025-05-06"},
      {"25/5/6", "2025-05-06"},
      {"2025年5月6日", "2025-05-06"},
      {"3栋2单元5室", ""},
  };
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"年月日栋单元室");
  ASSERT_TRUE(keys.loaded());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    exec(u("update 房屋资料 set 迁入日期='2020-01-01 00:00:00' where 房屋代码='A-101'"));
    ScriptedUi ui;
    inWindow<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
      activate(w);
      ASSERT_TRUE(w->t_houseinfo->Locate(u("房屋代码"), Variant(u("A-101"))));
      realClick(w->bitbtn_edit);
      ASSERT_TRUE(waitFor([w] { return w->IsEditing(); })) << "编辑 did not edit the house";
      TDBDateTimeEditEh* box = w->DBDateTimeEditEh2;
      if (*c.kept) {
        clickAndType(box, QString::fromUtf8(c.typed));
      } else {
        // Refused: the Tab leaves the keys in the box, which shows the date it showed before.
        realClick(box);
        ASSERT_TRUE(box->hasFocus()) << "the click did not give the date box the keys";
        const Seen tab(box, QEvent::KeyPress, Qt::Key_Tab);
        xdotoolInto(box, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
        xdotoolInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QString::fromUtf8(c.typed)});
        xdotoolInto(box, {QStringLiteral("key"), QStringLiteral("Tab")});
        ASSERT_TRUE(waitFor([&] { return tab() && (!ui.messages().isEmpty() || !box->hasFocus()); }))
            << "the Tab after the address was not handled, the box shows " << box->text().toStdString();
        handleQueued();
        EXPECT_FALSE(ui.messages().isEmpty()) << "the box took it as " << box->text().toStdString();
        EXPECT_EQ(box->text(), u("2020-01-01"));
      }
      shot(w, QStringLiteral("desk_kept_date_%1.png").arg(QString::fromUtf8(c.typed)));
      // 保存 is handled when its click is: the house is saved, or it stays in editing when the
      // save was refused, and 取消 ends that.
      realClick(w->bitbtn_save);
      handleQueued();
      if (w->IsEditing()) realClick(w->bitbtn_cancel);
      EXPECT_TRUE(waitFor([w] { return !w->IsEditing(); })) << "neither 保存 nor 取消 ended the editing";
    });
    const QString stored = this->stored(u("select substr(迁入日期, 1, 10) from 房屋资料 where 房屋代码='A-101'"));
    EXPECT_EQ(stored, *c.kept ? QString::fromUtf8(c.kept) : u("2020-01-01"));
    if (!*c.kept)
      EXPECT_TRUE(ui.messageTexts().contains(u("“%1”不是有效的日期，请按“年-月-日”输入，例如 2025-5-6。").arg(QString::fromUtf8(c.typed))))
          << ui.messageTexts().join(u(" / ")).toStdString();
  }
}

// The find window of a list (ctrl+F in 房屋业主资料管理's houses): Enter in its text box runs its
// own 查找下一个, which moves the list to the house found; the window stays for the next search
// and no other button is pressed.
TEST_F(DeskKeptText, EnterInTheListsFindWindowFindsTheHouse) {
  ScriptedUi ui;
  inWindow<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
    activate(w);
    TDataSet* houses = w->t_houseinfo;
    ASSERT_TRUE(houses->Locate(u("房屋代码"), Variant(u("A-101"))));
    bool seen = false;
    QStringList clicked;
    ui.onModal([&](QDialog* d) {
      seen = true;
      activate(d);
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        QObject::connect(b, &QAbstractButton::clicked, d, [&clicked, b] { clicked << b->text(); });
      auto* box = d->findChild<QWidget*>(QStringLiteral("cbText"));
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(waitFor([box] { return box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()); }))
          << "the find window opened without the keys in its text box";
      realKeysInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("a-102")});
      realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Return")}, [d] { return !d->isVisible(); });
      handleQueued();
      const bool found = houses->FieldByName(u("房屋代码"))->AsString() == u("A-102");
      shot(d, QStringLiteral("desk_find_enter.png"));
      EXPECT_TRUE(found) << "the list stayed on " << houses->FieldByName(u("房屋代码"))->AsString().toStdString();
      EXPECT_TRUE(d->isVisible()) << "Enter closed the find window";
      EXPECT_TRUE(clicked.isEmpty() || clicked == QStringList{QStringLiteral("查找下一个(&F)")})
          << "Enter pressed " << clicked.join(u("、")).toStdString();
      d->close();
    });
    realClick(w->DBGridEh1->viewport());
    ASSERT_TRUE(w->DBGridEh1->hasFocus()) << "the click on the list did not give it the keys";
    xdotoolInto(w->DBGridEh1, {QStringLiteral("key"), QStringLiteral("ctrl+f")});
    EXPECT_TRUE(waitFor([&] { return seen; })) << "ctrl+F opened no find window";
  });
}
