// The complaint counts: per house over dates, per month, per month and house.
#include "stats/complaintstats.h"
#include "platform/format.h"
#include "tests/stats/stats_fixture.h"

#include <sqlite3.h>

#include <QFile>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QThread>
#include <QRegularExpression>
#include <cstdio>
#include <set>

namespace {

class ComplaintStatsTest : public StatsTest {
 protected:
  void seed() {
    twoBuildingsWithAHouseEach();
    complaint("T1", "2008-02-29 10:00:00", "A-101", "一栋", "未完成", "漏水");
    complaint("T2", "2008-02-10 08:00:00", "A-101", "一栋", "完成", "噪音");
    complaint("T3", "2008-03-01 00:00:00", "A-101", "一栋", "处理中", "漏水");
    complaint("T4", "2008-02-15 12:00:00", "", "一栋", "未完成", "路灯");
    complaint("T5", "2005-10-01 09:00:00", "B-201", "十一栋", "完成", "漏水");
    complaint("T6", "2005-02-28 23:00:00", "B-201", "十一栋", "未完成", "漏水");
  }
};

}  // namespace

TEST_F(ComplaintStatsTest, ByHouseCountsTotalsOpenAndDoneOverTheDates) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_z_tousuinfo_house>();
  EXPECT_EQ(w->ComboBox2->count(), 2);
  struct Case {
    QDate from, to;
    const char* buildingName;
    const char* content;
    QStringList expected;  // textc|numbera|numberb|numberc|texta
  };
  const Case cases[] = {
      {{2008, 2, 1}, {2008, 2, 29}, "", "", {u8("A-101|2|1|1|")}},
      // A result other than 未完成/完成 raises only the total.
      {{2008, 2, 1}, {2008, 3, 31}, "", "", {u8("A-101|3|1|1|")}},
      {{2008, 2, 1}, {2008, 3, 31}, "", " 漏水 ", {u8("A-101|2|1|0|漏水")}},
      {{2008, 2, 1}, {2008, 3, 31}, "十一栋", "", {}},
      {{2008, 2, 1}, {2008, 3, 31}, "", "漏水' or '1'='1", {}},
      // Dates across a month of two digits: compared as dates, not as text.
      {{2005, 9, 30}, {2005, 10, 1}, "", "", {u8("B-201|1|0|1|")}},
      {{2005, 2, 1}, {2005, 2, 28}, "", "", {u8("B-201|1|1|0|")}},
  };
  for (const Case& c : cases) {
    period(w.get(), 2000, 1, 2000, 1);
    w->DateTimePicker1->SetDate(c.from);
    w->DateTimePicker2->SetDate(c.to);
    w->ComboBox2->setEditText(u8(c.buildingName));
    w->Edit1->setText(u8(c.content));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch({"textc", "numbera", "numberb", "numberc", "texta"}), c.expected)
        << c.from.toString().toStdString() << " " << c.content;
  }
  EXPECT_TRUE(ui.messages().isEmpty());
  w->ComboBox2->setEditText(QString());
  w->Edit1->clear();
  w->DateTimePicker1->SetDate({2008, 2, 1});
  w->DateTimePicker2->SetDate({2008, 2, 29});
  w->SpeedButton1->click();
  EXPECT_EQ(scratch({"datea", "dateb", "texte", "textd"}), QStringList{u8("2008-2-1|2008-2-29|一栋|张三")});

  // Refusals keep the previous result.
  w->DateTimePicker1->SetDate({2008, 3, 1});
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("投诉时间从不能大于投诉时间到,请重新输入!"));
  w->DateTimePicker2->Clear();
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入投诉时间,请重新输入!"));
  EXPECT_EQ(scratchCount(), 1);
}

TEST_F(ComplaintStatsTest, ByMonthCountsComplaintsOfTheBuildingIncludingThoseWithoutHouse) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_z_tousuinfo_yue>();
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入统计年度,重新输入！"));
  EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Information);

  setText(w->ComboBox1, QStringLiteral("2008"));
  w->SpeedButton1->click();
  const QStringList fields{"texta", "textb", "numbera", "numberb", "numberc", "textc"};
  EXPECT_EQ(scratch(fields), (QStringList{u8("2008年|02月|3|2|1|"), u8("2008年|03月|1|0|0|")}));
  w->ComboBox2->setEditText(u8("十一栋"));
  w->SpeedButton1->click();
  EXPECT_EQ(scratchCount(), 0);
  setText(w->ComboBox1, QStringLiteral("2005"));
  w->SpeedButton1->click();
  EXPECT_EQ(scratch(fields), (QStringList{u8("2005年|02月|1|1|0|十一栋"), u8("2005年|10月|1|0|1|十一栋")}));
}

TEST_F(ComplaintStatsTest, ByMonthAndHouseCountsOnlyComplaintsOfHouses) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_z_tousuinfo_yuehouse>();
  setText(w->ComboBox1, QStringLiteral("2008"));
  w->SpeedButton1->click();
  const QStringList fields{"texta", "textb", "textd", "texte", "numbera", "numberb", "numberc", "textf"};
  EXPECT_EQ(scratch(fields), (QStringList{u8("2008年|02月|A-101|张三|2|1|1|"), u8("2008年|03月|A-101|张三|1|0|0|")}));
  w->Edit1->setText(u8("漏水"));
  w->SpeedButton1->click();
  EXPECT_EQ(scratch(fields), (QStringList{u8("2008年|02月|A-101|张三|1|1|0|漏水"), u8("2008年|03月|A-101|张三|1|0|0|漏水")}));
  EXPECT_EQ(scratchSum("numbera").toString(), QStringLiteral("2"));
}

// Two estates with a house of the same code in buildings of the same name: each house counts
// the complaints of its own estate (its code compared without regard to case); those written
// without an estate count once, on the house of the lowest estate code (张三's, not 李四's too);
// the lines come month by month, the houses in the order of their codes, and the building
// filter keeps both estates' houses of that name.
TEST_F(ComplaintStatsTest, ByMonthAndHouseKeepsTwoEstatesSharingCodesAndNamesApart) {
  ScriptedUi ui;
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '01', '一栋')");
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0002', '01', '一栋')");
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0002', '02', '二栋')");
  for (const char* h : {"('0002', 'A-101', '一栋', '李四')", "('0001', 'A-101', '一栋', '张三')",
                        "('0001', 'A-100', '一栋', '赵六')", "('0002', 'C-301', '二栋', '钱七')"})
    exec(u8("insert into 房屋资料 (小区代码, 房屋代码, 楼宇名称, 业主名称) values %1").arg(u8(h)));
  const char* complaints[][5] = {
      {"0001", "T1", "2008-02-10 08:00:00", "A-101", "完成"},   {"0001", "T2", "2008-02-11 08:00:00", "a-101", "未完成"},
      {"0002", "T3", "2008-02-12 08:00:00", "A-101", "未完成"}, {"", "T4", "2008-03-01 08:00:00", "A-101", "完成"},
      {nullptr, "T5", "2008-03-02 08:00:00", "A-101", "处理中"}, {"0002", "T6", "2008-01-05 08:00:00", "C-301", "完成"},
      {"0003", "T7", "2008-01-06 08:00:00", "A-100", "完成"},   {"0001", "T8", "2007-12-31 23:59:59", "A-100", "完成"},
      {"0001", "T9", "2008-12-31 23:59:59", "A-100", "未完成"},
  };
  for (const auto& c : complaints)
    exec(u8("insert into 业主投诉表 (小区代码, 投诉单号, 投诉日期, 房屋代码, 处理结果, 投诉内容) values (%1, '%2', '%3', '%4', '%5', '漏水')")
             .arg(c[0] ? u8("'") + u8(c[0]) + u8("'") : u8("null"), u8(c[1]), u8(c[2]), u8(c[3]), u8(c[4])));
  auto w = open<TForm_z_tousuinfo_yuehouse>();
  const QStringList fields{"textb", "textc", "textd", "texte", "numbera", "numberb", "numberc"};
  struct Case {
    const char* building;
    QStringList lines;  // in the order shown
  };
  const Case cases[] = {
      {"",
       {u8("01月|二栋|C-301|钱七|1|0|1"), u8("02月|一栋|A-101|李四|1|1|0"), u8("02月|一栋|A-101|张三|2|1|1"),
        u8("03月|一栋|A-101|张三|2|0|1"), u8("12月|一栋|A-100|赵六|1|1|0")}},
      {"一栋",
       {u8("02月|一栋|A-101|李四|1|1|0"), u8("02月|一栋|A-101|张三|2|1|1"), u8("03月|一栋|A-101|张三|2|0|1"),
        u8("12月|一栋|A-100|赵六|1|1|0")}},
      // The building typed with blanks around it (a tab, the full-width blank) is the building.
      {"\t一栋\u3000",
       {u8("02月|一栋|A-101|李四|1|1|0"), u8("02月|一栋|A-101|张三|2|1|1"), u8("03月|一栋|A-101|张三|2|0|1"),
        u8("12月|一栋|A-100|赵六|1|1|0")}},
  };
  for (const Case& c : cases) {
    setText(w->ComboBox1, QStringLiteral("2008"));
    setText(w->ComboBox2, u8(c.building));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch(fields), c.lines) << c.building;
    // The list shows the lines in the same order.
    QStringList shown;
    TADOQuery* list = Dm1->q_tongyong;
    for (list->First(); !list->Eof(); list->Next()) {
      QStringList cells;
      for (const QString& f : fields) cells << list->FieldByName(f)->AsString();
      shown << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(shown, c.lines) << c.building;
    EXPECT_TRUE(ui.messages().isEmpty()) << c.building;
  }
}

namespace {
// The file of the main database the program has open.
QString MainFile() {
  return QString::fromUtf8(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"));
}
// Copies the main database to `copy` and changes every complaint's content there, so that a
// count over the copy differs from one over the original.
void CopyWithOtherComplaints(const QString& copy) {
  QFile::remove(copy);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(MainFile().toUtf8().constData(), &db), SQLITE_OK);
  const QString vacuum = u8("vacuum into '%1'").arg(copy);
  ASSERT_EQ(sqlite3_exec(db, vacuum.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_EQ(sqlite3_open(copy.toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "update 业主投诉表 set 处理结果='完成'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}
}  // namespace

// The main database's file replaced at its path while the program keeps the old one open (a
// restore made on another computer): every complaint count refuses with the replaced-file
// message and leaves the previous lines, as any other reading of the main database does; none
// counts the complaints of a file the program is not working on.
TEST_F(ComplaintStatsTest, CountsAfterTheMainFileWasReplacedUnderTheProgramRefuse) {
  ScriptedUi ui;
  seed();
  auto byMonth = open<TForm_z_tousuinfo_yue>();
  auto byMonthAndHouse = open<TForm_z_tousuinfo_yuehouse>();
  TStatisticsWindow* windows[] = {byMonth.get(), byMonthAndHouse.get()};
  const QStringList fields{"textb", "textd", "numbera", "numberb", "numberc"};
  QStringList before[2];
  for (int i = 0; i < 2; ++i) {
    auto* w = static_cast<TComplaintStatistics*>(windows[i]);
    setText(w->ComboBox1, QStringLiteral("2008"));
    w->SpeedButton1->click();
  }
  // Both windows share the scratch table: the last run's lines stay.
  before[1] = scratch(fields);
  ASSERT_FALSE(before[1].isEmpty());
  const QString copy = MainFile() + u8(".restored");
  CopyWithOtherComplaints(copy);
  ASSERT_EQ(std::rename(copy.toUtf8().constData(), MainFile().toUtf8().constData()), 0);
  for (int i = 0; i < 2; ++i) {
    auto* w = static_cast<TComplaintStatistics*>(windows[i]);
    const int shown = ui.messages().size();
    w->SpeedButton1->click();
    EXPECT_EQ(ui.messages().size(), shown + 1) << i;
    if (ui.messages().size() > shown) EXPECT_TRUE(ui.messages().last().text.contains(u8("数据库文件已经被替换"))) << i;
    EXPECT_EQ(scratch(fields), before[1]) << i;
    EXPECT_FALSE(Dm1->db_local->InTransaction());
  }
}

// A backup restored by the program between two runs (the main connection closed, the file
// replaced, the connection opened again): the second run counts the restored file.
TEST_F(ComplaintStatsTest, ByMonthAndHouseCountsTheRestoredFileOnTheNextRun) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_z_tousuinfo_yuehouse>();
  setText(w->ComboBox1, QStringLiteral("2008"));
  const QStringList fields{"textb", "textd", "numbera", "numberb", "numberc"};
  w->SpeedButton1->click();
  EXPECT_EQ(scratch(fields), (QStringList{u8("02月|A-101|2|1|1"), u8("03月|A-101|1|0|0")}));
  const QString file = MainFile();
  CopyWithOtherComplaints(file + u8(".restored"));
  Dm1->ADO_system->Close();
  ASSERT_EQ(std::rename((file + u8(".restored")).toUtf8().constData(), file.toUtf8().constData()), 0);
  Dm1->ADO_system->Open();
  for (int run = 0; run < 2; ++run) {
    w->SpeedButton1->click();
    EXPECT_EQ(scratch(fields), (QStringList{u8("02月|A-101|2|0|2"), u8("03月|A-101|1|0|1")})) << run;
  }
  EXPECT_TRUE(ui.messages().isEmpty());
}

// 停止 in the middle of the count per month and house: no message, the previous lines stay,
// the main database takes writes at once and the next run counts everything.
TEST_F(ComplaintStatsTest, ByMonthAndHouseStopKeepsThePreviousLinesAndFreesTheMainDatabase) {
  ScriptedUi ui;
  building("01", "一栋");
  exec("begin");
  for (int h = 0; h < 300; ++h) house(qPrintable(u8("H-%1").arg(h, 3, 10, QLatin1Char('0'))), "一栋", "业主");
  for (int i = 0; i < 6000; ++i)
    complaint(qPrintable(u8("T%1").arg(i)), qPrintable(u8("2008-%1-10 08:00:00").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))),
              qPrintable(u8("H-%1").arg(i % 300, 3, 10, QLatin1Char('0'))), "一栋", i % 2 ? "完成" : "未完成");
  exec("commit");
  auto w = open<TForm_z_tousuinfo_yuehouse>();
  setText(w->ComboBox1, QStringLiteral("2007"));
  complaint("T-old", "2007-05-01 08:00:00", "H-000", "一栋", "完成");
  w->SpeedButton1->click();
  const QStringList fields{"textb", "textd", "numbera"};
  const QStringList before = scratch(fields);
  ASSERT_EQ(before, QStringList{u8("05月|H-000|1")});

  int ticks = 0;
  QWidget* shown = nullptr;
  TStatisticsProgress::OnTick = [&](TStatisticsProgress& progress) {
    ++ticks;
    if (ticks == 1) QThread::msleep(1100);
    if (!shown && progress.Window() && progress.Window()->isVisible()) {
      shown = progress.Window();
      if (auto* stop = shown->findChild<QPushButton*>()) stop->click();
    }
  };
  setText(w->ComboBox1, QStringLiteral("2008"));
  w->SpeedButton1->click();
  TStatisticsProgress::OnTick = nullptr;
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(scratch(fields), before);
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_FALSE(Dm1->db_local->InTransaction());
  // Nothing holds the main database: a write goes through at once.
  complaint("T-new", "2008-01-01 08:00:00", "H-000", "一栋", "完成");

  w->SpeedButton1->click();
  EXPECT_EQ(scratch(fields).size(), 300);  // each house's complaints fall in one month
  EXPECT_EQ(scratchSum("numbera").toString(), QStringLiteral("6001"));
}

// Estates with shared house codes differing in case, quotes in codes, building names and
// estates, complaints without an estate, without a house, outside the year: the lines equal a
// count made independently on the main database, month by month in the order of house codes.
TEST_F(ComplaintStatsTest, ByMonthAndHouseEqualsAnIndependentCount) {
  // The rows below are another tool's, written without the file's form checks.
  writeAsAnotherTool();
  ScriptedUi ui;
  const char* estates[] = {"0001", "ab", "AB'"};
  exec(u8("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '01', '一栋')"));
  exec(u8("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('ab', '02', '二''栋')"));
  const char* codes[] = {"A-101", "a-101", "B'2", "C-3", "c-3 "};
  const char* buildings[] = {"一栋", "二'栋"};
  int n = 0;
  for (int e = 0; e < 3; ++e)
    for (int c = 0; c < 5; ++c) {
      if ((e + c) % 4 == 3) continue;  // not every estate has every code
      if (c < 2 && (e + c) % 2 == 1) continue;  // A-101 and a-101 are one code within an estate
      exec(u8("insert into 房屋资料 (小区代码, 房屋代码, 楼宇名称, 业主名称) values (%1, '%2', '%3', '业主%4')")
               .arg(e == 2 && c == 0 ? u8("null") : u8("'") + QString(u8(estates[e])).replace(u8("'"), u8("''")) + u8("'"),
                    QString(u8(codes[c])).replace(u8("'"), u8("''")),
                    QString(u8(buildings[(e + c) % 2])).replace(u8("'"), u8("''")), QString::number(++n)));
    }
  const char* complaintEstates[] = {"0001", "AB", "ab", "AB'", "", nullptr, "9999"};
  const char* results[] = {"完成", "未完成", "处理中"};
  for (int i = 0; i < 400; ++i) {
    const char* estate = complaintEstates[i % 7];
    const QString code = QString(u8(i % 23 == 0 ? "无此房" : codes[(i / 7) % 5])).replace(u8("'"), u8("''"));
    const QString date = u8("%1-%2-%3 10:00:00").arg(i % 17 == 0 ? 2007 : 2008).arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    exec(u8("insert into 业主投诉表 (小区代码, 投诉单号, 投诉日期, 房屋代码, 处理结果, 投诉内容) values (%1, 'T%2', '%3', '%4', '%5', '%6')")
             .arg(estate ? u8("'") + QString(u8(estate)).replace(u8("'"), u8("''")) + u8("'") : u8("null"), QString::number(i), date,
                  code, u8(results[i % 3]), i % 5 ? u8("漏''水") : u8("噪音")));
  }
  auto w = open<TForm_z_tousuinfo_yuehouse>();
  const QStringList fields{"textb", "textc", "textd", "texte", "numbera", "numberb", "numberc"};
  struct Case {
    const char* building;
    const char* filter;
  };
  for (const Case& c : {Case{"", ""}, Case{"二'栋", ""}, Case{"", "漏'"}}) {
    setText(w->ComboBox1, QStringLiteral("2008"));
    setText(w->ComboBox2, u8(c.building));
    w->Edit1->setText(u8(c.filter));
    w->SpeedButton1->click();
    // Independently: for each month and house, the complaints of the year with the same code
    // whose estate is the house's, and those without an estate on the house of the code with
    // the lowest estate code only.
    QStringList expected;
    for (int m = 1; m <= 12; ++m) {
      const QString base = (u8("select 楼宇名称, 房屋代码, 业主名称, "
                   "(select count(*) from 业主投诉表 t where upper(t.房屋代码)=upper(h.房屋代码) and "
                   " (upper(t.小区代码)=upper(h.小区代码) or ((t.小区代码 is null or t.小区代码='') and "
                   "  coalesce(h.小区代码,'')=(select min(coalesce(o.小区代码,'') collate nocase) from 房屋资料 o "
                   "  where upper(o.房屋代码)=upper(h.房屋代码)))) and "
                   " substr(t.投诉日期,1,7)='2008-%1' and instr(t.投诉内容, '%2')>0 and "
                   " t.处理结果 in (@IN@)) as n from 房屋资料 h %3 order by upper(房屋代码), rowid")
                    .arg(m, 2, 10, QLatin1Char('0'))
                    .arg(QString(u8(c.filter)).replace(u8("'"), u8("''")))
                    .arg(*c.building ? u8("where 楼宇名称='") + QString(u8(c.building)).replace(u8("'"), u8("''")) + u8("'") : QString()));
      auto countOf = [&](const QString& inList) {
        QStringList out;
        TADOQuery r;
        r.SetConnection(Dm1->ADO_system);
        r.SQL.Add(QString(base).replace(u8("@IN@"), inList));
        r.Open();
        for (r.First(); !r.Eof(); r.Next()) out << r.Fields()[3]->AsString();
        return out;
      };
      const QStringList all = countOf(u8("'完成','未完成','处理中'")), open = countOf(u8("'未完成'")), done = countOf(u8("'完成'"));
      TADOQuery r;
      r.SetConnection(Dm1->ADO_system);
      r.SQL.Add(QString(base).replace(u8("@IN@"), u8("'完成'")));
      r.Open();
      int i = 0;
      for (r.First(); !r.Eof(); r.Next(), ++i) {
        if (all[i] == u8("0")) continue;
        expected << QStringList{u8("%1月").arg(m, 2, 10, QLatin1Char('0')), r.Fields()[0]->AsString(), r.Fields()[1]->AsString(),
                                r.Fields()[2]->AsString(), all[i], open[i], done[i]}
                        .join(QLatin1Char('|'));
      }
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(scratch(fields), expected) << c.building << c.filter;
  }
  EXPECT_TRUE(ui.messages().isEmpty());
}

// An address typed into a date box and 统计 clicked straight after it (a button that takes no
// focus, so the box is never left): the clerk is told of the refused text, and the statistic is
// not counted over the date the box kept as though it were the one typed.
TEST_F(ComplaintStatsTest, TheClickAfterARefusedDateTellsTheClerkAndCountsNothing) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_z_tousuinfo_house>();
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w.get());
  w->DateTimePicker1->SetDate({2008, 2, 1});
  w->DateTimePicker2->SetDate({2008, 2, 29});
  w->DateTimePicker1->setFocus();
  ASSERT_TRUE(w->DateTimePicker1->hasFocus());
  w->DateTimePicker1->setSelectedSection(QDateTimeEdit::YearSection);
  for (QChar ch : u8("3栋2单元")) {
    QKeyEvent press(QEvent::KeyPress, ch.isDigit() ? ch.unicode() : 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w->DateTimePicker1, &press);
  }
  const QPointF at = QRectF(w->SpeedButton1->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, w->SpeedButton1->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w->SpeedButton1, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->SpeedButton1->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w->SpeedButton1, &release);
  QCoreApplication::processEvents();
  EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(u8("3栋2单元"))});
  EXPECT_EQ(scratchCount(), 0) << "counted over the date kept";
  w->hide();
}

// The building box of each window offers the names its filter can find: the house windows those
// of the register and the houses (they choose houses by 房屋资料's 楼宇名称), the month window also
// those the complaints alone hold (a building renamed since, one kept only in the complaints).
// Every name offered, chosen, gives the counts of a query written here; every name of a
// complaint is offered by the month window, once whatever its letter case.
TEST_F(ComplaintStatsTest, BuildingBoxesOfferWhatEachWindowCounts) {
  ScriptedUi ui;
  seed();
  building("21", "A座");
  house("C-301", "a座", "赵六");
  complaint("T7", "2008-05-02 10:00:00", "", "旧三栋", "完成");    // renamed in the register since
  complaint("T8", "2008-05-03 10:00:00", "C-301", "A座", "未完成");
  complaint("T9", "2008-06-03 10:00:00", "", "a座", "处理中");
  const auto items = [](QComboBox* box) {
    QStringList names;
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
    return names;
  };
  auto byMonth = open<TForm_z_tousuinfo_yue>();
  const QStringList offered = items(byMonth->ComboBox2);
  for (const QString& name : FieldsIn(db(), u8("select distinct 楼宇名称 from 业主投诉表")))
    EXPECT_EQ(offered.filter(QRegularExpression(u8("^") + QRegularExpression::escape(name) + u8("$"),
                                                QRegularExpression::CaseInsensitiveOption))
                  .size(),
              1)
        << name.toStdString() << " in " << offered.join(u8(",")).toStdString();
  setText(byMonth->ComboBox1, QStringLiteral("2008"));
  for (const QString& name : offered) {
    SCOPED_TRACE(name.toStdString());
    setText(byMonth->ComboBox2, name);
    byMonth->SpeedButton1->click();
    const QString sql = u8("select count(*), count(case when 处理结果='未完成' then 1 end), count(case when 处理结果='完成' "
                           "then 1 end) from 业主投诉表 where upper(楼宇名称)=upper('%1') and 投诉日期 like '2008-%'")
                            .arg(name);
    EXPECT_EQ(scratchSum("numbera").toString() + u8("|") + scratchSum("numberb").toString() + u8("|") +
                  scratchSum("numberc").toString(),
              FieldsIn(db(), sql).value(0));
  }
  for (auto* w : {static_cast<TComplaintStatistics*>(open<TForm_z_tousuinfo_house>().release()),
                  static_cast<TComplaintStatistics*>(open<TForm_z_tousuinfo_yuehouse>().release())}) {
    std::unique_ptr<TComplaintStatistics> owned(w);
    SCOPED_TRACE(w->objectName().toStdString());
    std::set<QString> names;
    for (const QString& name : items(w->ComboBox2)) EXPECT_TRUE(names.insert(name.toUpper()).second) << name.toStdString();
    EXPECT_EQ(names, (std::set<QString>{u8("A座"), u8("一栋"), u8("十一栋")}));
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}

// A building name another tool kept with blanks around it (a house's, a complaint's) is the name
// it reads as: each window's box offers it once, and chosen it counts every complaint of that
// building, as a query here counts them (the stored names read without their blanks).
TEST_F(ComplaintStatsTest, ABuildingNameKeptWithBlanksIsOfferedOnceAndCountsWhole) {
  ScriptedUi ui;
  seed();
  house("C-301", "一栋 ", "赵六");
  complaint("T7", "2008-05-02 10:00:00", "", " 一栋", "完成");
  complaint("T8", "2008-05-03 10:00:00", "C-301", "一栋\t", "未完成");
  const auto offered = [](QComboBox* box) {
    QStringList names;
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
    return names;
  };
  auto byMonth = open<TForm_z_tousuinfo_yue>();
  auto byHouse = open<TForm_z_tousuinfo_house>();
  auto byMonthAndHouse = open<TForm_z_tousuinfo_yuehouse>();
  EXPECT_EQ(offered(byMonth->ComboBox2), (QStringList{u8("一栋"), u8("十一栋")}));
  EXPECT_EQ(offered(byHouse->ComboBox2), (QStringList{u8("一栋"), u8("十一栋")}));
  EXPECT_EQ(offered(byMonthAndHouse->ComboBox2), (QStringList{u8("一栋"), u8("十一栋")}));
  const auto counted = [&](const char* sql) { return FieldsIn(db(), u8(sql)).value(0); };
  // By month: the complaints whose own name reads as 一栋.
  setText(byMonth->ComboBox1, QStringLiteral("2008"));
  setText(byMonth->ComboBox2, u8("一栋"));
  byMonth->SpeedButton1->click();
  EXPECT_EQ(scratchSum("numbera").toString(),
            counted("select count(*) from 业主投诉表 where trim(楼宇名称, ' '||char(9))='一栋' and 投诉日期 like '2008-%'"));
  // The house windows: the complaints of the houses whose name reads as 一栋 (A-101 and C-301).
  const char* ofHouses =
      "select count(*) from 业主投诉表 where 房屋代码 in (select 房屋代码 from 房屋资料 where trim(楼宇名称)='一栋') "
      "and 投诉日期 like '2008-%'";
  setText(byMonthAndHouse->ComboBox1, QStringLiteral("2008"));
  setText(byMonthAndHouse->ComboBox2, u8("一栋"));
  byMonthAndHouse->SpeedButton1->click();
  EXPECT_EQ(scratchSum("numbera").toString(), counted(ofHouses));
  byHouse->DateTimePicker1->SetDate({2008, 1, 1});
  byHouse->DateTimePicker2->SetDate({2008, 12, 31});
  setText(byHouse->ComboBox2, u8("一栋"));
  byHouse->SpeedButton1->click();
  EXPECT_EQ(scratchSum("numbera").toString(), counted(ofHouses));
  EXPECT_TRUE(scratch({"textc"}).contains(u8("C-301"))) << scratch({"textc"}).join(u8(",")).toStdString();
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}

// Building names kept by complaints another tool wrote, two of them the same up to a nought byte:
// a union by the column's NOCASE reads them only that far and offered one; the program reads them
// whole, and the box offers each once.
TEST_F(ComplaintStatsTest, BuildingNamesANoughtByteApartAreEachOffered) {
  ScriptedUi ui;
  writeAsAnotherTool();
  seed();
  complaint("T10", "2008-05-02 10:00:00", "", "X'||char(0)||'甲", "完成");
  complaint("T11", "2008-05-03 10:00:00", "", "X'||char(0)||'乙", "完成");
  complaint("T12", "2008-05-04 10:00:00", "", "x'||char(0)||'乙", "完成");  // the same name by the letter rule
  const QString nought(QChar(0));
  auto byMonth = open<TForm_z_tousuinfo_yue>();
  QStringList offered;
  for (int i = 0; i < byMonth->ComboBox2->count(); ++i) offered << byMonth->ComboBox2->itemText(i);
  EXPECT_EQ(offered.filter(nought), (QStringList{u8("X") + nought + u8("乙"), u8("X") + nought + u8("甲")}))
      << offered.join(u8(",")).replace(nought, u8("\\0")).toStdString();
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}

// Houses and buildings another tool kept with codes and names a nought byte apart (in estates of
// their own: an estate's key on its codes reads no further than the byte), two estates sharing a
// code, codes spelt in the other letter case by some complaints, and complaints kept without an
// estate: each window counts every complaint on the one house (or building) its whole code
// names, and lists that code whole. Y\0乙 is kept by the second estate only, so a complaint of it
// without an estate belongs there, and not to the first estate's Y\0甲.
TEST_F(ComplaintStatsTest, CodesANoughtByteApartAreEachCountedAndListedWhole) {
  ScriptedUi ui;
  writeAsAnotherTool();
  const QString nought(QChar(0));
  const auto text = [&](const char* utf8) { return u8(utf8).replace(u8("\\0"), nought); };
  const auto sql = [](const char* utf8) { return u8("'") + u8(utf8).replace(u8("\\0"), u8("'||char(0)||'")) + u8("'"); };
  const char* houses[][4] = {{"0001", "Y\\0甲", "Z\\0东", "甲主"}, {"0002", "Y\\0乙", "Z\\0西", "乙主"},
                             {"0003", "Y\\0甲", "Z\\0东", "丙主"}, {"0001", "V-1", "Z\\0东", "丁主"}};
  for (const auto& h : houses)
    exec(u8("insert into 房屋资料 (小区代码, 房屋代码, 楼宇名称, 业主名称) values ('%1', %2, %3, '%4')")
             .arg(u8(h[0]), sql(h[1]), sql(h[2]), u8(h[3])));
  // estate (null: none), number, date, house, building, result
  const char* complaints[][6] = {
      {"0001", "T1", "2008-02-10 08:00:00", "Y\\0甲", "Z\\0东", "完成"},
      {"0002", "T2", "2008-02-11 08:00:00", "y\\0乙", "Z\\0西", "未完成"},
      {"0002", "T3", "2008-03-01 08:00:00", "Y\\0乙", "Z\\0西", "完成"},
      {"0003", "T4", "2008-02-12 08:00:00", "Y\\0甲", "Z\\0东", "未完成"},
      {nullptr, "T5", "2008-02-13 08:00:00", "Y\\0乙", "Z\\0西", "完成"},
      {"", "T6", "2008-02-14 08:00:00", "y\\0甲", "Z\\0东", "处理中"},
      {"0001", "T7", "2008-03-15 08:00:00", "V-1", "Z\\0东", "完成"},
      // A code its estate keeps no house of, a nought byte from one it keeps: counted on none.
      {"0001", "T8", "2008-02-20 08:00:00", "Y\\0乙", "Z\\0北", "未完成"},
  };
  for (const auto& c : complaints)
    exec(u8("insert into 业主投诉表 (小区代码, 投诉单号, 投诉日期, 房屋代码, 楼宇名称, 处理结果, 投诉内容) "
            "values (%1, '%2', '%3', %4, %5, '%6', '漏水')")
             .arg(c[0] ? u8("'") + u8(c[0]) + u8("'") : u8("null"), u8(c[1]), u8(c[2]), sql(c[3]), sql(c[4]), u8(c[5])));
  const auto sorted = [&](QStringList lines) {
    for (QString& l : lines) l.replace(nought, u8("\\0"));
    lines.sort();
    return lines;
  };
  {
    auto w = open<TForm_z_tousuinfo_house>();
    w->DateTimePicker1->SetDate({2008, 1, 1});
    w->DateTimePicker2->SetDate({2008, 12, 31});
    w->SpeedButton1->click();
    EXPECT_EQ(sorted(scratch({"textc", "textd", "numbera", "numberb", "numberc"})),
              (QStringList{u8("V-1|丁主|1|0|1"), u8("Y\\0乙|乙主|3|1|2"), u8("Y\\0甲|丙主|1|1|0"), u8("Y\\0甲|甲主|2|0|1")}));
  }
  {
    auto w = open<TForm_z_tousuinfo_yuehouse>();
    setText(w->ComboBox1, QStringLiteral("2008"));
    w->SpeedButton1->click();
    EXPECT_EQ(sorted(scratch({"textb", "textc", "textd", "texte", "numbera", "numberb", "numberc"})),
              (QStringList{u8("02月|Z\\0东|Y\\0甲|丙主|1|1|0"), u8("02月|Z\\0东|Y\\0甲|甲主|2|0|1"),
                           u8("02月|Z\\0西|Y\\0乙|乙主|2|1|1"), u8("03月|Z\\0东|V-1|丁主|1|0|1"),
                           u8("03月|Z\\0西|Y\\0乙|乙主|1|0|1")}));
  }
  {
    auto w = open<TForm_z_tousuinfo_yue>();
    struct Case {
      const char* building;
      QStringList lines;  // textc|textb|numbera|numberb|numberc
    };
    const Case cases[] = {
        {"Z\\0东", {u8("Z\\0东|02月|3|1|1"), u8("Z\\0东|03月|1|0|1")}},
        {"Z\\0西", {u8("Z\\0西|02月|2|1|1"), u8("Z\\0西|03月|1|0|1")}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.building);
      setText(w->ComboBox1, QStringLiteral("2008"));
      ASSERT_GE(w->ComboBox2->findText(text(c.building)), 0);
      setText(w->ComboBox2, text(c.building));
      w->SpeedButton1->click();
      EXPECT_EQ(sorted(scratch({"textc", "textb", "numbera", "numberb", "numberc"})), c.lines);
    }
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << sorted(ui.messageTexts()).join(u8(" / ")).toStdString();
}
