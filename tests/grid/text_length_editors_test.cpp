#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTemporaryDir>

#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/textlength.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/scratch_db.h"
#include "tests/support/scripted_ui.h"

namespace {

QString tleText(const char* s) { return QString::fromUtf8(s); }

// A text column of four characters whose row already holds a longer text.
struct ShortColumnDb {
  QTemporaryDir dir;
  TADOConnection conn;
  TADOQuery query;
  TDataSource source;
  ShortColumnDb() {
    OpenScratchDatabase(conn, dir.path(), QStringLiteral("length.mdb"));
    conn.Execute(tleText("create table t (id integer primary key, 名称 varchar(4))"));
    conn.Execute(tleText("insert into t values (1, '原有六个字的')"));
    ReadThrough(query, conn, QStringLiteral("select * from t"), source);
    query.Open();
    query.FieldByName(tleText("名称"))->SetDisplayLabel(tleText("楼栋名称"));
  }
};

// Every way a text enters a box bound to the column: shown from the record, pasted, committed
// by an input method. What fits is taken whole; what does not is refused whole with the
// field's name and limit, never cut to the characters that fit.
TEST(TextLengthEditors, BoundBoxTakesWholeOrRefusesWhole) {
  ShortColumnDb db;
  QWidget form;
  auto* edit = new TDBEditEh(&form);
  edit->SetDataSource(&db.source);
  edit->SetDataField(tleText("名称"));
  form.show();
  EXPECT_EQ(edit->MaxLength(), 4);
  EXPECT_EQ(edit->EditText(), tleText("原有六个字的"));  // the older row's text, shown whole

  struct Case {
    const char* how;       // "paste" or "commit"
    const char* text;
    const char* result;    // the box's text afterwards; nullptr: unchanged
    bool refused;
  };
  // A refused text leaves the box as it was: the older row's text.
  const char* kept = "原有六个字的";
  const Case cases[] = {
      {"paste", "一二三四", "一二三四", false},
      {"paste", "一二三四五", nullptr, true},
      {"paste", "abcde", nullptr, true},
      {"paste", "ab😀d", "ab😀d", false},  // four characters in five UTF-16 units
      {"commit", "东区一栋", "东区一栋", false},
      {"commit", "东区一栋楼", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " " + c.text);
    ScriptedUi ui;
    edit->DoEnter();
    edit->SelectAll();  // what comes in replaces the whole text
    if (QByteArray(c.how) == "paste") {
      QApplication::clipboard()->setText(tleText(c.text));
      testkeys::press(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(tleText(c.text));
      QApplication::sendEvent(edit, &commit);
    }
    EXPECT_EQ(edit->EditText(), tleText(c.result ? c.result : kept));
    db.query.Cancel();  // back to the older row's text for the next case
    if (c.refused) {
      ASSERT_EQ(ui.messages().size(), 1);
      EXPECT_EQ(ui.lastMessage().text, TextLengthRefusal(tleText("楼栋名称"), 4, TextLength(tleText(c.text))));
    } else {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
    }
  }
  db.query.Cancel();
}

}  // namespace
