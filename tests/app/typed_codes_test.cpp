// Codes as the clerk types them and as the office keeps them, each window opened through the
// main window's menu:
// - a house code typed with blanks, tabs, full-width blanks or in other letters is the house
//   (业主退谱单管理, the statistics' house filters, the house picker); a code of no house is told,
//   never printed as a statement of zeros (generated inputs, seeded);
// - 新增 in each of the five type trees beside an entry coded with letters;
// - a house kept with its estate's code but without its name shows its estate in 房屋状态表 and
//   the lists beside it.
#include <gtest/gtest.h>

#include <QToolButton>
#include <cstdlib>
#include <random>
#include <set>

#include "billing/yajin.h"
#include "billing/yajinreport.h"
#include "shell/houseinfo.h"
#include "shell/houselease.h"
#include "shell/housesearch.h"
#include "services/tousuinfo.h"
#include "stats/paymentstats.h"
#include "stats/statisticswindow.h"
#include "stats/tuipudan.h"
#include "tests/app/office_fixture.h"
#include "tests/support/test_seed.h"

using namespace office;

namespace {

class TypedCodesTest : public StartedOfficeTest {
 protected:
  // The scratch table's rows, "a|b|…" per row in the order written.
  QStringList scratch(const char* columns, const char* where = "1=1") {
    return FieldsIn(Dm1->db_local, u("select ") + u(columns) + u(" from 通用 where ") + u(where) + u(" order by rowid"));
  }
};

// The forms a clerk's house code takes. Each kind says how the text is made from a code the
// office keeps and whether it names that house.
enum class CodeKind { Blanks, Tab, IdeographicBlank, OtherCase, AllTogether, FullWidth, NoHouse };
struct TypedInput {
  CodeKind kind;
  QString house;  // the code of the house meant ("" for a code of no house)
  QString typed;  // what is typed
  QString read;   // the code as read (what a refusal names)
};

const char* KindName(CodeKind k) {
  switch (k) {
    case CodeKind::Blanks: return "blanks";
    case CodeKind::Tab: return "tab";
    case CodeKind::IdeographicBlank: return "ideographic blank";
    case CodeKind::OtherCase: return "other case";
    case CodeKind::AllTogether: return "all together";
    case CodeKind::FullWidth: return "full-width";
    case CodeKind::NoHouse: return "no house";
  }
  return "";
}

std::vector<TypedInput> GenerateTypedCodes(unsigned seed, int count) {
  std::mt19937 random(seed);
  const QStringList houses{u("A-101"), u("A-102"), u("B-201"), u("C-301")};
  const QStringList blanks{u(" "), u("  "), u("\t"), QString(QChar(0x3000)), QString()};
  auto pick = [&](const QStringList& from) { return from[int(random() % unsigned(from.size()))]; };
  auto lower = [&](const QString& code) {
    QString out = code;
    for (QChar& c : out)
      if (c.isUpper() && random() % 2 == 0) c = c.toLower();
    return out == code ? code.toLower() : out;
  };
  std::vector<TypedInput> out;
  for (int i = 0; i < count; ++i) {
    // Every kind once first, then at random.
    const auto kind = CodeKind(i < 7 ? i : int(random() % 7));
    const QString house = pick(houses);
    TypedInput t{kind, house, QString(), house};
    switch (kind) {
      case CodeKind::Blanks: t.typed = u(" ") + house + QString(int(random() % 3), QLatin1Char(' ')); break;
      case CodeKind::Tab: t.typed = u("\t") + house + pick(blanks); break;
      case CodeKind::IdeographicBlank: t.typed = QString(QChar(0x3000)) + house + QString(QChar(0x3000)); break;
      case CodeKind::OtherCase: t.typed = lower(house); break;
      case CodeKind::AllTogether: t.typed = pick(blanks) + u("\t") + lower(house) + pick(blanks) + QString(QChar(0x3000)); break;
      case CodeKind::FullWidth: {
        // Full-width letters and digits are other characters: no house keeps such a code.
        QString wide;
        for (QChar c : house) wide += c.unicode() > 0x20 && c.unicode() < 0x7F ? QChar(char16_t(c.unicode() + 0xFEE0)) : c;
        t.typed = pick(blanks) + wide + pick(blanks);
        t.read = wide;
        t.house.clear();
        break;
      }
      case CodeKind::NoHouse:
        t.read = u("Z-") + QString::number(100 + int(random() % 900));
        t.typed = pick(blanks) + t.read + pick(blanks);
        t.house.clear();
        break;
    }
    out.push_back(t);
  }
  return out;
}

QString Shown(const QString& text) {
  QString out;
  for (QChar c : text) out += c == QLatin1Char('\t') ? u("\\t") : c == QChar(0x3000) ? u("[U+3000]") : QString(c);
  return out;
}

}  // namespace

// 业主退谱单管理 → 统计 for generated house codes: a code with blanks, tabs, full-width blanks
// or in other letters gives the statement of the house itself; a code of no house (full-width
// letters and digits, or one nobody keeps) is told by name and no statement is written.
TEST_F(TypedCodesTest, SettlementTakesATypedCodeAsTheHouseAndTellsACodeOfNoHouse) {
  const unsigned seed = testseed::Seed("typed codes", 64064u);
  SCOPED_TRACE(testseed::Replay(seed));
  ScriptedUi ui;
  auto statement = [&](const QString& typed, QStringList* lines, QStringList* told) {
    inWindow<TForm_tj_tuipudan>(ui, "N104", [&](TForm_tj_tuipudan* w) {
      const qsizetype before = ui.messages().size();
      w->Edit1->setText(typed);
      w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
      w->DateTimePicker2->SetDate(QDate(2025, 12, 31));
      w->SpeedButton1->click();
      *lines = scratch("texta, moneyb");
      for (qsizetype i = before; i < ui.messages().size(); ++i) *told << ui.messages()[i].text;
    });
  };
  // The statement of each house as its plain code gives it.
  QHash<QString, QStringList> expected;
  for (const QString& house : {u("A-101"), u("A-102"), u("B-201"), u("C-301")}) {
    QStringList lines, told;
    statement(house, &lines, &told);
    ASSERT_TRUE(told.isEmpty()) << told.join(u(" | ")).toStdString();
    ASSERT_EQ(lines.filter(u("--**应收合计**--|")).size(), 1) << lines.join(u(" ")).toStdString();
    ASSERT_FALSE(lines.contains(u("--**应收合计**--|0"))) << house.toStdString() << " owes nothing in the fixture";
    expected.insert(house, lines);
  }
  std::set<CodeKind> made;
  for (const TypedInput& t : GenerateTypedCodes(seed, 14)) {
    SCOPED_TRACE(std::string(KindName(t.kind)) + " [" + Shown(t.typed).toStdString() + "]");
    made.insert(t.kind);
    QStringList lines, told;
    statement(t.typed, &lines, &told);
    if (!t.house.isEmpty()) {
      EXPECT_TRUE(told.isEmpty()) << told.join(u(" | ")).toStdString();
      EXPECT_EQ(lines, expected.value(t.house));
    } else {
      EXPECT_EQ(told, QStringList{u("房屋代码“") + t.read + u("”不存在,请重新输入!")});
      EXPECT_EQ(lines, QStringList{});
    }
  }
  EXPECT_EQ(made.size(), 7u) << "every kind of typed code was tried";
}

// The statistics' house filter (按月份统计缴费总金额) reads the code as the settlement does: the
// same totals for " a-101\t" as for A-101, the code shown as read; a code of no house is told.
TEST_F(TypedCodesTest, StatisticsHouseFilterReadsTheCodeAsTheSettlementDoes) {
  const struct {
    QString typed;
    const char* told;  // null: the statistic runs
  } cases[] = {
      {u("A-101"), nullptr},
      {u(" a-101\t"), nullptr},
      {QString(QChar(0x3000)) + u("A-101") + QString(QChar(0x3000)), nullptr},
      {u("  Z-404 "), "房屋代码“Z-404”不存在,请重新输入!"},
  };
  ScriptedUi ui;
  QStringList plain;
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.typed).toStdString());
    inWindow<TStatisticsWindow>(ui, "N49", [&](TStatisticsWindow* w) {
      const qsizetype before = ui.messages().size();
      w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
      w->DateTimePicker2->SetDate(QDate(2025, 12, 1));
      w->Edit1->setText(c.typed);
      w->SpeedButton1->click();
      const QStringList lines = scratch("texta, textb, moneya, textc");
      if (c.told) {
        ASSERT_EQ(ui.messages().size(), before + 1);
        EXPECT_EQ(ui.lastMessage().text, u(c.told));
        EXPECT_EQ(lines, QStringList{});
        return;
      }
      EXPECT_EQ(ui.messages().size(), before) << ui.lastMessage().text.toStdString();
      ASSERT_FALSE(lines.isEmpty());
      if (plain.isEmpty()) plain = lines;
      EXPECT_EQ(lines, plain);
      // The house's code as the register keeps it.
      EXPECT_TRUE(lines.first().endsWith(u("|A-101"))) << lines.first().toStdString();
    });
  }
}

// 业主押金明细表 reads the house code typed into its box as the settlement does: " a-101\t" lists
// A-101's movements, and a code of no house is told rather than listed as nothing.
TEST_F(TypedCodesTest, DepositMovementsReadTheCodeAsTheSettlementDoes) {
  const struct {
    QString typed;
    const char* told;  // null: the list of A-101
  } cases[] = {
      {u("A-101"), nullptr},
      {u(" a-101\t"), nullptr},
      {QString(QChar(0x3000)) + u("A-101 "), nullptr},
      {u(" Z-404 "), "房屋代码“Z-404”不存在,请重新输入!"},
  };
  ScriptedUi ui;
  QStringList plain;
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.typed).toStdString());
    inWindow<TForm_yajin_mingxi>(ui, "N45", [&](TForm_yajin_mingxi* w) {
      const qsizetype before = ui.messages().size();
      w->ComboBox1->setCurrentText(c.typed);
      w->DateTimePicker1->setDate(QDate(2025, 1, 1));
      w->DateTimePicker2->setDate(QDate(2025, 12, 31));
      w->SpeedButton1->click();
      const QStringList lines = scratch("texta, moneya, moneyb");
      if (c.told) {
        ASSERT_EQ(ui.messages().size(), before + 1);
        EXPECT_EQ(ui.lastMessage().text, u(c.told));
        return;
      }
      EXPECT_EQ(ui.messages().size(), before) << ui.lastMessage().text.toStdString();
      ASSERT_FALSE(lines.isEmpty());
      if (plain.isEmpty()) plain = lines;
      EXPECT_EQ(lines, plain);
    });
  }
}

// The house picker of 业主投诉 (选择房屋资料) searches a code typed with blanks around it.
TEST_F(TypedCodesTest, HousePickerSearchesACodeTypedWithBlanks) {
  ScriptedUi ui;
  inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
    ClickAt(w->bitbtn_add);
    settle(10);
    ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) {
      PickHouse(picker, u("\tc-301") + QString(QChar(0x3000)), u("东湖苑"));
    });
    ClickAt(PickButtonOf(w->DBComboBoxEh4));
    settle(10);
    EXPECT_EQ(w->q_tousuinfo->FieldByName(u("房屋代码"))->AsString(), u("C-301"));
    ClickAt(w->bitbtn_cancel);
  });
}

// 新增 in each of the five type trees of an older office holding "001" and an entry coded with
// letters ("A02"): the next code follows the numeric ones.
TEST_F(TypedCodesTest, EveryTypeTreeAddsBesideACodeWithLetters) {
  const struct {
    const char* table;
    const char* item;      // the menu item of the window
    const char* start;     // the button that puts its row into editing
    const char* drop;      // the editor whose drop-down (or the button) opens the tree
  } cases[] = {
      {"楼层信息", "N13", "bitbtn_edit", "dbcomboboxeh1"},
      {"房型信息", "N13", "bitbtn_edit", "DBComboBoxEh2"},
      {"产权状况", "N13", "bitbtn_edit", "DBComboBoxEh3"},
      {"客户类型", "N100", "bitbtn_add", "DBComboBoxEh2"},
      {"押金类别", "N43", "bitbtn_add", "DBComboBoxEh3"},
  };
  ScriptedUi ui;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    exec(u("delete from ") + u(c.table));
    exec(u("insert into ") + u(c.table) + u(" (代码, 名称) values ('001', '第一'), ('A02', '字母的')"));
    QString drawn;
    bool treeSeen = false;
    inWindow<QDialog>(ui, c.item, [&](QDialog* w) {
      ClickAt(w->findChild<QAbstractButton*>(QString::fromLatin1(c.start)));
      settleLists();
      ui.onWindow<TfrmTreeEditBase>([&](TfrmTreeEditBase* tree) {
        treeSeen = true;
        settle(10);
        ClickAt(tree->tvType->viewport(), tree->tvType->visualItemRect(tree->RootNode()).center());
        ui.onWindow<TfrmTypeEdit>([&](TfrmTypeEdit* name) {
          drawn = name->edtCode->Text();
          name->edtName->setFocus();
          TypeText(name->edtName, u("新的"));
          ClickAt(name->btnOK);
        });
        ClickAt(tree->btnAddNew);
        settle(10);
        ClickAt(tree->btnClose);
      });
      if (auto* box = w->findChild<TCustomDBEditEh*>(QString::fromLatin1(c.drop)))
        ClickAt(PickButtonOf(box));
      else
        ClickAt(w->findChild<QAbstractButton*>(QString::fromLatin1(c.drop)));
      settle(10);
      if (auto* cancel = w->findChild<QAbstractButton*>(QStringLiteral("bitbtn_cancel"))) ClickAt(cancel);
    });
    EXPECT_TRUE(treeSeen);
    EXPECT_EQ(drawn, u("002"));
    EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select group_concat(代码||'='||名称, ';') from (select * from ") + u(c.table) +
                                                u(" order by 代码)")),
              u("001=第一;002=新的;A02=字母的"));
  }
}

// A house kept with its estate's code but without the estate's name: 房屋状态表 names its estate,
// so 东湖苑's A-101 and 翠湖花园's A-101 are told apart; so do the arrears list and the complaint
// statistics beside it.
TEST_F(TypedCodesTest, AHouseKeptWithoutItsEstatesNameShowsItsEstate) {
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 使用状况, 零头, 租赁) values "
         "('0002', null, 'C', '东一栋', '1', 'A-101', '孙丽', '入住', 0, 0)"));
  exec(u("update 房屋资料 set 小区名称='' where 房屋代码='A-102'"));
  exec(u("insert into 收费明细表 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
         "values ('0002', 'C', '东一栋', 'A-101', '物管费', ccur(80), '2025-07-01 00:00:00', '2025-07-31 00:00:00', '2025', '7', '未缴费')"));
  ScriptedUi ui;
  inWindow<TForm_house_zhuangtai>(ui, "N15", [&](TForm_house_zhuangtai* w) {
    ClickAt(w->bitbtn_tj);
    settleLists();
    QStringList estates = scratch("textg", "texta='A-101'");
    estates.sort();
    EXPECT_EQ(estates, (QStringList{u("东湖苑"), u("翠湖花园")}));
    EXPECT_EQ(scratch("textg", "texta='A-102'"), QStringList{u("翠湖花园")});
  });
  inWindow<TStatisticsWindow>(ui, "N40", [&](TStatisticsWindow* w) {
    w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
    w->DateTimePicker2->SetDate(QDate(2025, 12, 1));
    w->SpeedButton1->click();
    QStringList estates = scratch("texth", "textc in ('A-101', 'A-102') and coalesce(texth,'')<>''");
    estates.removeDuplicates();
    estates.sort();
    EXPECT_EQ(estates, (QStringList{u("东湖苑"), u("翠湖花园")}));
    EXPECT_TRUE(scratch("textc", "textc in ('A-101', 'A-102') and texte<>'' and coalesce(texth,'')=''").isEmpty());
  });
  inWindow<TStatisticsWindow>(ui, "N62", [&](TStatisticsWindow* w) {
    w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
    w->DateTimePicker2->SetDate(QDate(2025, 12, 31));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch("textc, textf"), QStringList{u("A-102|翠湖花园")});
  });
}
