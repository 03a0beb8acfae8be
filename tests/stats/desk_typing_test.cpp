// What a clerk types into the statistics windows' month and date boxes, sent as real X key and
// mouse events (xdotool) to the window shown on an X display. Offscreen these cases are
// skipped; scripts/desk-tests runs them on the virtual desktop.
#include "stats/complaintstats.h"
#include "stats/paymentstats.h"
#include "tests/stats/stats_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

namespace {

class DeskTypingTest : public StatsTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display (scripts/desk-tests)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
    StatsTest::SetUp();
  }
  static void xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    ASSERT_TRUE(p.waitForFinished(10000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }
  static void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // A real click on the character `at` of the box's text, then `typed` as real key presses,
  // then a Tab away (the box completes what was typed when it is left).
  static void clickAndType(TDateTimePicker* box, int at, bool doubleClick, const QString& typed) {
    auto* line = box->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const QFontMetrics metrics(line->font());
    const QString shown = line->text();
    const int x = line->contentsRect().left() + 2 + metrics.horizontalAdvance(shown.left(at)) +
                  metrics.horizontalAdvance(shown.at(at)) / 2;
    const QPoint global = line->mapToGlobal(QPoint(x, line->height() / 2));
    xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    settle(100);
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), doubleClick ? QStringLiteral("2") : QStringLiteral("1"),
             QStringLiteral("1")});
    settle(300);
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), typed});
    settle(300);
    xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    settle(300);
  }
};

}  // namespace

// A click (or double-click) on the year or the month of a month box and digits typed: the box
// takes them ("2026年12月" stayed as it was whatever was typed).
TEST_F(DeskTypingTest, ATypedYearOrMonthChangesTheMonthBox) {
  const struct {
    int at;
    bool doubleClick;
    const char* typed;
    int year, month;
  } cases[] = {
      {1, false, "2021", 2021, 12}, {2, true, "2019", 2019, 12}, {6, false, "03", 2026, 3}, {5, true, "7", 2026, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at) + (c.doubleClick ? " double " : " ") + c.typed);
    auto w = open<TForm_statistics_arrear>();
    w->show();
    w->activateWindow();
    w->raise();
    settle(600);
    w->DateTimePicker1->SetDate(QDate(2026, 12, 1));
    clickAndType(w->DateTimePicker1, c.at, c.doubleClick, QString::fromLatin1(c.typed));
    EXPECT_EQ(w->DateTimePicker1->Month().year, c.year) << w->DateTimePicker1->text().toStdString();
    EXPECT_EQ(w->DateTimePicker1->Month().month, c.month) << w->DateTimePicker1->text().toStdString();
    w->hide();
  }
}

// The same in a date box of the complaint statistics ("yyyy-MM-dd").
TEST_F(DeskTypingTest, ATypedYearOrDayChangesTheDateBox) {
  auto w = open<TForm_z_tousuinfo_house>();
  w->show();
  w->activateWindow();
  w->raise();
  settle(600);
  w->DateTimePicker1->SetDate(QDate(2026, 12, 13));
  clickAndType(w->DateTimePicker1, 2, false, QStringLiteral("2008"));
  EXPECT_EQ(w->DateTimePicker1->date(), QDate(2008, 12, 13)) << w->DateTimePicker1->text().toStdString();
  clickAndType(w->DateTimePicker1, 9, false, QStringLiteral("05"));
  EXPECT_EQ(w->DateTimePicker1->date(), QDate(2008, 12, 5)) << w->DateTimePicker1->text().toStdString();
  w->hide();
}
