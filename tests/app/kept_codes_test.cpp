// Codes another tool or an older release kept with blanks around them: in every window saving a
// code (houses, buildings, estates, charge items, customers, operators, associated units, the
// upkeep registers) a new code, or a renamed one, that reads as a kept code is refused as
// taken, whatever blanks either side has, and no second row of the code is written; a free code
// is not refused, one typed with blanks around it is saved without them, and a row kept with
// blanks keeps its own code when it is saved again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <functional>

#include "billing/iteminfo.h"
#include "billing/meter.h"
#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "services/tousuinfo.h"
#include "shell/choosehouse.h"
#include "services/clean.h"
#include "services/equipment.h"
#include "shell/dm.h"
#include "shell/gardeninfo.h"
#include "shell/guestinfo.h"
#include "shell/houseinfo.h"
#include "shell/loginstate.h"
#include "shell/qxb.h"
#include "shell/relatedunit.h"
#include "shell/storeyinfo.h"
#include "tests/app/office_fixture.h"
#include "tests/support/db_values.h"
#include "platform/textlength.h"

using namespace office;

namespace {

class KeptCodesTest : public StartedOfficeTest {
 protected:
  int count(const QString& sql) {
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    q.SQL.Add(sql);
    q.Open();
    return q.Fields()[0]->AsInteger();
  }
};

// One coded window: the menu item opening it, the row another tool kept (its code with blanks),
// the dataset a new row is typed into, and what a duplicate is told.
struct CodedWindow {
  const char* what;
  const char* menu;
  const char* table;
  const char* codeField;
  const char* keptRow;  // the values of (columns) in `keptColumns`, %1 the current estate
  const char* keptColumns;
  std::function<TDataSet*(QDialog*)> rows;
  std::vector<std::pair<const char*, const char*>> otherFields;  // what a new row needs besides its code
  const char* duplicate;
};

TEST_F(KeptCodesTest, ACodeReadingAsAKeptOneIsRefusedInEveryCodedWindow) {
  const CodedWindow windows[] = {
      {"houses", "N13", "房屋资料", "房屋代码", "'0001', '翠湖花园', 'A', '一栋', ' A-103 '", "小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码",
       [](QDialog* d) -> TDataSet* {
         auto* w = qobject_cast<TForm_houseinfo_input*>(d);
         w->CheckBox1->setChecked(false);
         w->q_storeyinfo->Locate(u("楼宇代码"), Variant(u("A")));
         return w->t_houseinfo;
       },
       {{"业主名称", "新业主"}},
       "房屋代码重复,请重新输入!"},
      {"buildings", "N54", "楼宇资料", "楼宇代码", "'0001', '翠湖花园', 'D\t', 'D栋'", "小区代码, 小区名称, 楼宇代码, 楼宇名称",
       [](QDialog* d) -> TDataSet* {
         auto* w = qobject_cast<TForm_storeyinfo*>(d);
         w->q_gardeninfo->Locate(u("小区代码"), Variant(u("0001")));
         return w->t_storeyinfo;
       },
       {{"楼宇名称", "新楼"}},
       "该楼盘名称中的楼宇代码重复,请重新输入!"},
      {"estates", "N77", "小区资料", "小区代码", "'WEST ', '西苑'", "小区代码, 小区名称",
       [](QDialog* d) -> TDataSet* { return qobject_cast<TForm_gardeninfo*>(d)->q_gardeninfo; }, {{"小区名称", "新苑"}},
       "楼盘代码重复,请重新输入!"},
      {"charge items", "N12", "收费项目", "收费名称", "%1, ' 电费', 1, '单价*数量'", "小区代码, 收费名称, 单价, 计算公式",
       [](QDialog* d) -> TDataSet* { return qobject_cast<TForm_iteminfo*>(d)->q_iteminfo; }, {{"计算公式", "单价*数量"}},
       "收费名称重复,请重新输入!"},
      {"customers", "N99", "客户资料", "客户代码", "'K002 ', '孙丽', 0", "客户代码, 客户名称, 停用",
       [](QDialog*) -> TDataSet* { return Dm1->q_guestinfo; }, {{"客户名称", "周杰"}}, "客户代码重复,请重新输入!"},
      {"operators", "N2", "权限表", "代码", "'\u3000009', '钱七'", "代码, 姓名",
       [](QDialog* d) -> TDataSet* { return qobject_cast<TForm_qxb*>(d)->q_qxb; }, {{"姓名", "孙八"}}, "代码重复,请重新输入!"},
      {"associated units", "N79", "关联单位", "关联单位", "' 保安公司', '0001', '翠湖花园'", "关联单位, 小区代码, 小区名称",
       [](QDialog* d) -> TDataSet* { return qobject_cast<TForm_housecompany*>(d)->Q_temp; },
       {{"小区代码", "0001"}, {"小区名称", "翠湖花园"}},
       "关联单位不能重复,请重新输入!"},
      {"clean items", "N92", "保洁项目", "保洁代码", "'BJ1 ', '楼道'", "保洁代码, 保洁名称",
       [](QDialog* d) -> TDataSet* { return qobject_cast<TForm_clean*>(d)->ItemQuery(); }, {{"保洁名称", "外墙"}},
       "保洁代码重复,请重新输入!"},
      {"equipment", "N95", "设备表", "设备代码", "'SB1 ', '电梯'", "设备代码, 设备名称",
       [](QDialog* d) -> TDataSet* { return qobject_cast<TForm_equipment*>(d)->ItemQuery(); }, {{"设备名称", "水泵"}},
       "设备代码重复,请重新输入!"},
  };
  // The kept codes (as read) and forms a clerk types them in, each refused; then a free code, and
  // another typed with blanks around it, which is saved as the code it reads as (`freeRead`).
  const struct {
    const char* read;
    std::vector<const char*> typed;
    const char* free;
    const char* freeTyped;
    const char* freeRead;
  } codes[] = {{"A-103", {"A-103", "a-103 "}, "A-109", " A-110\u3000", "A-110"},
               {"D", {"D", " d"}, "E", "F ", "F"},
               {"WEST", {"WEST", "west\t"}, "EAST", " NORTH", "NORTH"},
               {"电费", {"电费", "电费\u3000"}, "燃气费", "有线电视费 ", "有线电视费"},
               {"K002", {"K002", "k002"}, "K003", " K009", "K009"},
               {"009", {"009", " 009 "}, "010", "011 ", "011"},
               {"保安公司", {"保安公司"}, "保洁公司", "\u3000绿化公司", "绿化公司"},
               {"BJ1", {"BJ1", "bj1 "}, "BJ2", "BJ3\t", "BJ3"},
               {"SB1", {"SB1", "\tsb1"}, "SB2", " SB3", "SB3"}};
  ASSERT_EQ(std::size(codes), std::size(windows));
  for (size_t i = 0; i < std::size(windows); ++i) {
    const CodedWindow& c = windows[i];
    SCOPED_TRACE(c.what);
    // Another tool, without the file's form checks, kept the code with blanks.
    TakeOffFormChecks(Dm1->ADO_system);
    QString kept = u(c.keptRow);
    kept.replace(u("%1"), SqlQuote::Text(CurrentGardenCode));
    exec(u("insert into ") + u(c.table) + u(" (") + u(c.keptColumns) + u(") values (") + kept + u(")"));
    ScriptedUi ui;
    inWindow<TRecordForm>(ui, c.menu, [&](TRecordForm* w) {
      TDataSet* rows = c.rows(w);
      auto save = [&](const QString& code) {
        // The item window asks before a new item is saved.
        if (QString::fromUtf8(c.menu) == u("N12")) ui.answerMessage(mrYes);
        w->bitbtn_addClick();
        rows->FieldByName(u(c.codeField))->SetAsString(code);
        for (const auto& [field, value] : c.otherFields) rows->FieldByName(u(field))->SetAsString(u(value));
        const qsizetype told = ui.messages().size();
        w->bitbtn_saveClick();
        const QString said = ui.messages().size() > told ? ui.lastMessage().text : QString();
        if (IsEditingRow(rows)) w->bitbtn_cancelClick();
        return said;
      };
      for (const char* typed : codes[i].typed) EXPECT_EQ(save(u(typed)), u(c.duplicate)) << "typed [" << typed << "]";
      EXPECT_NE(save(u(codes[i].free)), u(c.duplicate));
      // The free code's row renamed to the kept code, as the clerk types it, is refused too (an
      // item keeps its name once saved).
      if (QString::fromUtf8(c.menu) != u("N12"))
        for (const char* typed : codes[i].typed) {
          ASSERT_TRUE(rows->Locate(u(c.codeField), Variant(u(codes[i].free)))) << codes[i].free;
          w->bitbtn_editClick();
          if (!IsEditingRow(rows)) rows->Edit();
          rows->FieldByName(u(c.codeField))->SetAsString(u(typed));
          const qsizetype told = ui.messages().size();
          w->bitbtn_saveClick();
          EXPECT_EQ(ui.messages().size() > told ? ui.lastMessage().text : QString(), u(c.duplicate)) << "renamed to [" << typed << "]";
          if (IsEditingRow(rows)) w->bitbtn_cancelClick();
        }
      // The free code's row goes again, so that its other fields (names kept once) are free too.
      exec(u("delete from %1 where %2=%3").arg(u(c.table), u(c.codeField), SqlQuote::Text(u(codes[i].free))));
      const QString said = save(u(codes[i].freeTyped));
      EXPECT_EQ(count(u("select count(*) from %1 where %2=%3").arg(u(c.table), u(c.codeField), SqlQuote::Text(u(codes[i].freeRead)))), 1)
          << "typed [" << codes[i].freeTyped << "]: " << said.toStdString() << " kept: "
          << FieldsIn(Dm1->ADO_system, u("select quote(%2) from %1").arg(u(c.table), u(c.codeField))).join(u(",")).toStdString();
    });
    EXPECT_EQ(count(u("select count(*) from %1 where %2=%3").arg(u(c.table), u(c.codeField), SqlQuote::Text(u(codes[i].read)))), 0)
        << "no second row of the kept code";
  }
}

// A house renamed to the code of a house kept with blanks is refused; the kept house saved
// again with its code as the rule reads it is no duplicate of itself.
TEST_F(KeptCodesTest, ARenamedHouseTakesNoKeptCodeAndAKeptHouseIsNoDuplicateOfItself) {
  TakeOffFormChecks(Dm1->ADO_system);
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) values "
         "('0001', '翠湖花园', 'A', '一栋', 'A-103 ', '周某')"));
  ScriptedUi ui;
  inWindow<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
    w->CheckBox1->setChecked(false);
    ASSERT_TRUE(w->q_storeyinfo->Locate(u("楼宇代码"), Variant(u("A"))));
    TADOTable* t = w->t_houseinfo;
    auto rename = [&](const char* from, const char* to) {
      for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName(u("房屋代码"))->AsString() == u(from)) break;
      EXPECT_FALSE(t->Eof()) << from;
      w->bitbtn_editClick();
      t->Edit();
      t->FieldByName(u("房屋代码"))->SetAsString(u(to));
      const qsizetype told = ui.messages().size();
      w->bitbtn_saveClick();
      const QString said = ui.messages().size() > told ? ui.lastMessage().text : QString();
      if (IsEditingRow(t)) w->bitbtn_cancelClick();
      return said;
    };
    EXPECT_EQ(rename("A-101", "A-103"), u("房屋代码重复,请重新输入!"));
    EXPECT_EQ(rename("A-103 ", "A-103"), u("保存完毕！"));
  });
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 房屋代码='A-103'")), 1);
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 房屋代码='A-101'")), 1);
}

// A house or building another tool kept with blanks around its code, as a clerk takes it from a
// list of the codes as kept: beside a record whose code reads the same without the blanks
// ('A-101 ' beside A-101) it is refused, naming both, and nothing is written onto either; kept
// so alone ('A-109 ') it is that record, and the row names it as kept, so its rows stay one.
TEST_F(KeptCodesTest, ACodeKeptWithBlanksIsTheRecordPickedOrRefusedInEveryPickingWindow) {
  // Another tool, without the file's form checks, kept the codes with blanks.
  TakeOffFormChecks(Dm1->ADO_system);
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头, 租赁, 押金) values "
         "('0001', '翠湖花园', 'A', '一栋', '1', 'A-101 ', '周某', 0, 0, 0), ('0001', '翠湖花园', 'A', '一栋', '1', 'A-109 ', '吴某', 0, 0, 0)"));
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0001', '翠湖花园', 'A ', '一栋附楼'), "
         "('0001', '翠湖花园', 'D ', '四栋')"));
  const QString twinHouse = u("房屋资料中的房屋代码“A-101 ”前后有空格（是别的程序写入的），去掉空格后与另一条记录的“A-101”相同，"
                              "保存后分不清是哪一个，不能保存！请系统管理员先改正其中一个房屋代码。");
  const QString twinBuilding = u("楼宇资料中的楼宇代码“A ”前后有空格（是别的程序写入的），去掉空格后与另一条记录的“A”相同，"
                                 "保存后分不清是哪一个，不能保存！请系统管理员先改正其中一个楼宇代码。");
  // 选择房屋资料 answered on the very row of the code as kept.
  const auto pickKept = [](ScriptedUi& ui, const QString& kept) {
    ui.onWindow<TForm_choosehouse>([kept](TForm_choosehouse* picker) {
      TDataSet* houses = picker->DBGridEh1->DataSource()->DataSet();
      for (houses->First(); !houses->Eof(); houses->Next())
        if (houses->FieldByName(u("房屋代码"))->AsString() == kept) break;
      ASSERT_FALSE(houses->Eof()) << kept.toStdString();
      picker->bitbtn_selectClick();
    });
  };
  // Each window saves a row of the kept code chosen and tells what it said first.
  const struct {
    const char* what;
    const char* table;   // the rows it writes
    const char* column;  // the code they name the record by
    std::function<QString(ScriptedUi&, const QString&)> save;
  } windows[] = {
      {"业主押金管理", "押金明细表", "房屋代码",
       [&](ScriptedUi& ui, const QString& kept) {
         QString said;
         inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
           w->bitbtn_addClick();
           TADOQuery* q = w->q_yajin;
           q->FieldByName(u("日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
           q->FieldByName(u("操作类型"))->SetAsString(u("收取"));
           q->FieldByName(u("金额"))->SetAsMoney(Money::fromInt(80));
           // 选择房屋资料 through the ellipsis of 房屋代码.
           const qsizetype told = ui.messages().size();
           pickKept(ui, kept);
           ClickAt(PickButtonOf(w->DBComboBoxEh4));
           w->bitbtn_saveClick();
           said = ui.messages().size() > told ? ui.messages()[told].text : QString();
           if (w->IsEditing()) w->bitbtn_cancelClick();
         });
         return said;
       }},
      {"业主投诉", "业主投诉表", "房屋代码",
       [&](ScriptedUi& ui, const QString& kept) {
         QString said;
         inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
           w->bitbtn_addClick();
           const qsizetype told = ui.messages().size();
           pickKept(ui, kept);
           w->DBComboBoxEh4EditButtons0Click();
           TADOQuery* q = w->q_tousuinfo;
           q->FieldByName(u("投诉形式"))->SetAsString(u("电话"));
           q->FieldByName(u("投诉内容"))->SetAsString(u("楼道灯不亮"));
           w->bitbtn_saveClick();
           said = ui.messages().size() > told ? ui.messages()[told].text : QString();
           if (w->IsEditing()) w->bitbtn_cancelClick();
         });
         return said;
       }},
      {"楼宇电表分摊管理", "楼宇电表分摊", "楼宇代码",
       [&](ScriptedUi& ui, const QString& kept) {
         QString said;
         inWindow<TForm_storeyammeter>(ui, "N81", [&](TForm_storeyammeter* w) {
           // The building line of the code as kept.
           TDataSet* buildings = w->q_storeyinfo;
           for (buildings->First(); !buildings->Eof(); buildings->Next())
             if (buildings->FieldByName(u("楼宇代码"))->AsString() == kept) break;
           ASSERT_FALSE(buildings->Eof()) << kept.toStdString();
           const qsizetype told = ui.messages().size();
           w->bitbtn_addClick();
           if (w->IsEditing()) {
             TADOTable* t = w->t_storeyammeter;
             t->FieldByName(u("收费日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
             t->FieldByName(u("本月止码"))->SetAsFloat(1057);
             t->FieldByName(u("收费名称"))->SetAsString(u("垃圾清运费"));
             w->bitbtn_saveClick();
           }
           said = ui.messages().size() > told ? ui.messages()[told].text : QString();
           if (w->IsEditing()) w->bitbtn_cancelClick();
         });
         return said;
       }},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.what);
    const bool building = QString::fromUtf8(window.column) == u("楼宇代码");
    const struct {
      const char* kept;
      const char* twin;  // the record reading the same without the blanks, if any
    } codes[] = {{"A-101 ", "A-101"}, {"A-109 ", nullptr}};
    const struct {
      const char* kept;
      const char* twin;
    } buildingCodes[] = {{"A ", "A"}, {"D ", nullptr}};
    for (size_t i = 0; i < std::size(codes); ++i) {
      const QString kept = u(building ? buildingCodes[i].kept : codes[i].kept);
      const char* twin = building ? buildingCodes[i].twin : codes[i].twin;
      SCOPED_TRACE(kept.toStdString());
      auto rowsOf = [&](const QString& code) {
        return count(u("select count(*) from %1 where %2 = %3 collate binary").arg(u(window.table), u(window.column), SqlQuote::Text(code)));
      };
      const int twinRows = twin ? rowsOf(u(twin)) : 0;
      ScriptedUi ui;
      const QString said = window.save(ui, kept);
      if (twin) {
        EXPECT_EQ(said, building ? twinBuilding : twinHouse);
        EXPECT_EQ(rowsOf(kept), 0);
        EXPECT_EQ(rowsOf(u(twin)), twinRows) << "nothing on " << twin;
      } else {
        EXPECT_EQ(rowsOf(kept), 1) << "saved as kept: " << said.toStdString();
        EXPECT_EQ(rowsOf(TypedCode(kept)), 0);
      }
    }
  }
}

}  // namespace
