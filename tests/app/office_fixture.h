#pragma once
// A small office for tests that run the whole program: two estates with buildings, houses
// with owners, charge items, each house's standards, a year of bills, some of them paid,
// a deposit, an associated unit, a customer with a lease and an open complaint. The main
// window is started as the program starts it (data modules, the other folders' commands,
// log-in as the administrator) and closed at the end.

#include <gtest/gtest.h>
#include "platform/utf8.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

#include "app/app.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "services/DM2.h"
#include "shell/dm.h"
#include "shell/enter.h"
#include "shell/houseinfo.h"
#include "shell/TreeEditBase.h"
#include "billing/yajin.h"
#include "shell/choosehouse.h"
#include "shell/choosestorey.h"
#include "shell/loginstate.h"
#include "shell/mainform.h"
#include "tests/support/keys.h"
#include "tests/support/lists_read.h"
#include "tests/support/login_answer.h"
#include "tests/support/queued_calls.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/data_module_test.h"
#include "tests/support/new_database.h"

namespace office {


// Lets the calls queued so far run (layouts, first activation), and events for about `ms`
// milliseconds (short timers).
inline void settle(int ms = 30) {
  ASSERT_TRUE(HandleQueuedCalls(ms)) << "the calls the program had queued did not run";
}

// Lets a window's lists come once it opened or a search or a sort ran: the calls the program
// queued run and every open dataset of the windows and of the data modules reads the rest of its
// rows in idle time and tells its lists (WaitForListsRead): tied to that reading, never a time.
inline void settleLists() {
  ASSERT_TRUE(WaitForListsRead({Dm1, form_Dm2})) << "the lists were not read to their end";
}

// Handles events until `dialog` closed itself (a progress window once its work is over).
inline void waitUntilClosed(QDialog* dialog) {
  QPointer<QDialog> d(dialog);
  EXPECT_TRUE(HandleEventsUntil([d] { return !d || !d->isVisible(); }))
      << (d ? d->metaObject()->className() : "the window") << " did not close";
}

// Searches a picker of a shared list (选择房屋资料, 选择客户资料) as the clerk does: `text` typed
// into its box, then Enter.
inline void SearchInPicker(TSearchPicker* picker, const QString& text) {
  settle(10);
  picker->Edit1->setFocus();
  TypeText(picker->Edit1, text);
  PressKey(picker->Edit1, Qt::Key_Return);
  settleLists();
}

// The button of a pick-only box (its ellipsis, the last of its buttons).
inline QWidget* PickButtonOf(TCustomDBEditEh* box) {
  const auto& buttons = box->ButtonControls();
  return buttons.empty() ? nullptr : buttons.back().control;
}

// Picks the house `code` of the estate named `estate` in the house picker 选择房屋资料: its code
// typed and searched with Enter, the row of that estate clicked, then 选中.
inline void PickHouse(TForm_choosehouse* picker, const QString& code, const QString& estate) {
  SearchInPicker(picker, code);
  TDataSet* houses = picker->DBGridEh1->DataSource()->DataSet();
  for (houses->First(); !houses->Eof(); houses->Next())
    if (houses->FieldByName(u("小区名称"))->AsString() == estate) break;
  ASSERT_FALSE(houses->Eof()) << "no house " << code.toStdString() << " of " << estate.toStdString();
  ClickAt(picker->bitbtn_select);
}

// Picks, through the ellipsis of 房屋代码 of the deposit window `w`, the house `code` of the
// estate `estateCode` (null: the picker is closed); when given, the picker's houses of the code
// are `expectedLines` ("小区名称|房屋代码|楼宇名称|业主名称", sorted).
inline void PickDepositHouse(ScriptedUi& ui, TForm_yajin* w, const QString& code, const char* estateCode,
                             const QStringList& expectedLines = {}) {
  bool shown = false;
  ui.onWindow<TForm_choosehouse>([=, &shown](TForm_choosehouse* picker) {
    shown = true;
    TDataSet* houses = Dm1->q_houseinfo;
    QStringList lines;
    for (houses->First(); !houses->Eof(); houses->Next())
      if (houses->FieldByName(u("房屋代码"))->AsString() == code)
        lines << QStringList{houses->FieldByName(u("小区名称"))->AsString(), code, houses->FieldByName(u("楼宇名称"))->AsString(),
                             houses->FieldByName(u("业主名称"))->AsString()}
                     .join(u("|"));
    lines.sort();
    if (!expectedLines.isEmpty()) EXPECT_EQ(lines, expectedLines);
    if (!estateCode) {
      picker->reject();
      return;
    }
    for (houses->First(); !houses->Eof(); houses->Next())
      if (houses->FieldByName(u("房屋代码"))->AsString() == code && houses->FieldByName(u("小区代码"))->AsString() == u(estateCode))
        break;
    ASSERT_FALSE(houses->Eof()) << "no house " << code.toStdString() << " of " << estateCode;
    ClickAt(picker->bitbtn_select);
  });
  ClickAt(PickButtonOf(w->DBComboBoxEh4));
  EXPECT_TRUE(shown) << "the house picker did not open";
}

// Chooses the entry named `name` in a tree of types: its node clicked, then 确定.
inline void ChooseTreeEntry(TfrmTreeEditBase* tree, const QString& name) {
  settle(10);
  QList<QTreeWidgetItem*> found = tree->tvType->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1) << name.toStdString();
  ClickAt(tree->tvType->viewport(), tree->tvType->visualItemRect(found[0]).center());
  ClickAt(tree->btnOK);
}

class OfficeTest : public DataModuleTest {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    CreateDataModule();
    dm2_ = std::make_unique<Tform_Dm2>();
    app::registerCommands();
  }
  void TearDown() override {
    if (form_ && form_->isVisible()) form_->close();
    form_.reset();
    dm2_.reset();
    CloseDatabases();
  }

  void exec(const QString& sql) {
    if (!Dm1->ADO_system->Connected()) OpenNewDatabase(Dm1->ADO_system);
    Dm1->ADO_system->Execute(sql);
  }
  QString shotPath(const QString& name) const { return QDir(StartFolder()).filePath(name); }

  // Starts the main window maximised and logs the administrator in.
  void startProgram(ScriptedUi& ui) {
    form_ = std::make_unique<TForm_main>();
    AnswerLogIn(ui);
    form_->showMaximized();
    WaitForStartup(form_.get());
    settle();
  }

  QAction* menuItem(const char* item) { return form_->MainMenu1->findChild<QAction*>(QString::fromLatin1(item)); }
  // Opens the window of a menu item and runs `act` on it while it is shown; `act` leaves it
  // open and the window is closed afterwards as the operator closes it.
  template <class W>
  void inWindow(ScriptedUi& ui, const char* item, std::function<void(W*)> act) {
    // The answer stays queued when the window does not open; a later window then takes it, so
    // it holds nothing of this call's frame.
    auto seen = std::make_shared<bool>(false);
    ui.onModal([this, seen, item, act](QDialog* d) {
      *seen = true;
      settleLists();
      auto* w = qobject_cast<W*>(d);
      if (!w) {
        ADD_FAILURE() << item << " opened " << d->metaObject()->className();
      } else {
        act(w);
      }
      if (d->isVisible()) d->close();
    });
    QAction* action = menuItem(item);
    if (!action) {
      ADD_FAILURE() << "no menu item " << item;
      return;
    }
    action->trigger();
    settle(10);
    EXPECT_TRUE(*seen) << item << " opened no window";
  }

  // Opens 房屋业主资料管理 (N13), edits its current house and opens the 房型 tree from the
  // house's drop-down; `act` runs on the tree, `after` on the house window once the tree is
  // closed (the house is then cancelled). False when no tree was shown.
  bool inHouseTypeTree(ScriptedUi& ui, std::function<void(TfrmTreeEditBase*)> act,
                       std::function<void(TForm_houseinfo_input*)> after = {}) {
    bool seen = false;
    inWindow<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
      ClickAt(w->bitbtn_edit);
      settle(10);
      ui.onWindow<TfrmTreeEditBase>([&](TfrmTreeEditBase* tree) {
        seen = true;
        settleLists();
        act(tree);
      });
      ClickAt(PickButtonOf(w->DBComboBoxEh2));
      settle(10);
      if (after) after(w);
      ClickAt(w->bitbtn_cancel);
    });
    return seen;
  }

  // The fixture office, written in one commit. Its statements run once a process, into a file of
  // a folder of their own, and each case whose main database is still closed gets a copy of that
  // file, as a new database is copied (OpenNewDatabase); a case that wrote to its database
  // before gets the statements run on it.
  void fillOffice() {
    TADOConnection* db = Dm1->ADO_system;
    const QString file = TADOConnection::DatabaseFileFor(db->ConnectionString);
    if (db->Connected() || file.isEmpty() || QFileInfo::exists(file)) {
      if (!db->Connected()) OpenNewDatabase(db);
      writeOffice(db);
      return;
    }
    static QTemporaryDir made;
    static QHash<QByteArray, QString> filled;  // by the file's name and the script it is made of
    const QString name = QFileInfo(file).fileName();
    const QByteArray key = QCryptographicHash::hash(
        (name + QLatin1Char('\n') + TADOConnection::SchemaScriptFor(QFileInfo(file).completeBaseName())).toUtf8(),
        QCryptographicHash::Sha1);
    if (!filled.contains(key)) {
      ASSERT_TRUE(made.isValid()) << "no folder for the fixture office";
      const QString kept = QDir(made.path()).filePath(QString::number(filled.size()) + QLatin1Char('/') + name);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).path()));
      OpenNewDatabase(db);
      writeOffice(db);
      if (HasFatalFailure()) return;
      // Every case opens the written file as the later ones open its copy.
      db->Close();
      ASSERT_TRUE(QFile::copy(file, kept)) << "cannot keep the fixture office in " << kept.toStdString();
      filled[key] = kept;
    } else {
      ASSERT_TRUE(QFile::copy(filled[key], file)) << "cannot copy the fixture office to " << file.toStdString();
    }
    db->Open();
  }

  // The fixture office's statements, run on `db`.
  void writeOffice(TADOConnection* db) {
    const auto exec = [db](const QString& sql) { db->Execute(sql); };
    exec(u("update 小区资料 set 小区名称='翠湖花园', 小区地址='城南路1号' where 小区代码='0001'"));
    db->BeginTrans();
    exec(u("insert into 小区资料 (小区代码, 小区名称, 小区地址) values ('0002', '东湖苑', '东湖路8号')"));
    struct Building { const char* garden; const char* gardenName; const char* code; const char* name; };
    const Building buildings[] = {{"0001", "翠湖花园", "A", "一栋"},
                                  {"0001", "翠湖花园", "B", "二栋"},
                                  {"0002", "东湖苑", "C", "东一栋"}};
    for (const Building& b : buildings)
      exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼房结构, 楼宇层数, 房屋数量, 住户数量, "
             "空置房数量, 建成日期) values ('%1', '%2', '%3', '%4', '框架', 18, 2, 2, 0, '2015-06-01 00:00:00')")
               .arg(u(b.garden), u(b.gardenName), u(b.code), u(b.name)));
    struct House { int building; const char* code; const char* owner; const char* phone; double area; };
    const House houses[] = {{0, "A-101", "张伟", "13800000001", 88.5},
                            {0, "A-102", "王芳", "13800000002", 120.25},
                            {1, "B-201", "李娜", "13800000003", 96},
                            {1, "B-202", "刘洋", "13800000004", 75.5},
                            {2, "C-301", "陈静", "13800000005", 132},
                            {2, "C-302", "杨磊", "13800000006", 64.75}};
    exec(u("insert into 关联单位 (关联单位, 小区代码, 小区名称) values ('物业公司', '0001', '翠湖花园')"));
    for (const House& h : houses) {
      const Building& b = buildings[h.building];
      exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 房号, 业主名称, 联系电话, "
             "身份证号, 房屋面积, 使用面积, 其它面积一, 关联单位, 零头, 租赁, 使用状况, 迁入日期, 入伙日期) values "
             "('%1', '%2', '%3', '%4', '1', '%5', '%6', '%7', '%8', '110101198001010011', %9, %10, 0, '', 0, 0, '入住', "
             "'2020-01-01 00:00:00', '2019-12-01 00:00:00')")
               .arg(u(b.garden), u(b.gardenName), u(b.code), u(b.name), u(h.code), u(h.code).mid(2), u(h.owner),
                    u(h.phone))
               .arg(h.area)
               .arg(h.area - 10));
    }
    struct Item { const char* name; const char* price; const char* formula; const char* area; };
    const Item items[] = {{"物业管理费", "1.5", "单价*面积", "房屋面积"},
                          {"垃圾清运费", "10", "单价*数量", ""},
                          {"水费", "3.2", "单价*(本月数-上月数)", ""}};
    for (const Item& i : items)
      exec(u("insert into 收费项目 (收费名称, 单价, 计算公式, 收费面积, 收费范围, 停止收费, 收费周期, 收费类别, 金额) values "
             "('%1', %2, '%3', '%4', '全部用户', '否', '每月收取', '业主收费金额不同', 0)")
               .arg(u(i.name), u(i.price), u(i.formula), u(i.area)));
    // Standards and a year of bills for every house; the first five months of 2025 are paid.
    int receipt = 1;
    for (const House& h : houses) {
      const Building& b = buildings[h.building];
      const QString houseCols = u("小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称");
      const QString houseVals =
          u("'%1', '%2', '%3', '%4', '1', '%5', '%6'").arg(u(b.garden), u(b.gardenName), u(b.code), u(b.name), u(h.code), u(h.owner));
      for (const Item& i : items) {
        const double basis = QString::fromUtf8(i.formula) == u("单价*面积") ? h.area : 1;
        const double amount = QString::fromUtf8(i.price).toDouble() * basis;
        exec(u("insert into 房屋收费项目 (%1, 房屋面积, 收费名称, 单价, 计算公式, 收费面积, 收费范围, 收费周期, 收费类别, 预付金额, "
               "金额) values (%2, %3, '%4', %5, '%6', '%7', '全部用户', '每月收取', '业主收费金额不同', %8, %9)")
                 .arg(houseCols, houseVals)
                 .arg(h.area)
                 .arg(u(i.name), u(i.price), u(i.formula), u(i.area))
                 .arg(basis)
                 .arg(amount));
        for (int month = 1; month <= 12; ++month) {
          const bool paid = month <= 5;
          const QString first = u("2025-%1-01 00:00:00").arg(month, 2, 10, QLatin1Char('0'));
          exec(u("insert into 收费明细表 (%1, 收费名称, 单价, 收费金额, 计算公式, 收费面积, 面积或数量, 本月表数, 上月表数, "
                 "开始日期, 结束日期, 年度, 月份, 关联单位, 缴费状态, 缴费时间, 收款人, 单据号码, 操作人员, 操作日期) values "
                 "(%2, '%3', %4, %5, '%6', '%7', %8, 0, 0, '%9', '%9', '2025', '%10', '', '%11', %12, %13, %14, "
                 "'系统管理员', '2025-01-01 00:00:00')")
                   .arg(houseCols, houseVals, u(i.name), u(i.price))
                   .arg(amount)
                   .arg(u(i.formula), u(i.area))
                   .arg(basis)
                   .arg(first, QString::number(month), paid ? u("现金") : u("未缴费"),
                        paid ? u("'2025-%1-20 10:00:00'").arg(month, 2, 10, QLatin1Char('0')) : u("null"),
                        paid ? u("'系统管理员'") : u("null"),
                        paid ? u("'%1'").arg(receipt + month - 1, 8, 10, QLatin1Char('0')) : u("null")));
        }
      }
      for (int month = 1; month <= 5; ++month) {
        exec(u("insert into 收费汇总表 (%1, 收费项目, 收费年月, 年度, 月份, 收费金额, 现金, 实收金额, 上次零头, 零头, 缴费时间, "
               "缴费方式, 缴费人, 收款人, 单据号码, 打印, 操作人员, 操作日期) values (%2, '物业管理费,垃圾清运费,水费', "
               "'2025年%3月;', '2025', '%3', 100, 100, 100, 0, 0, '2025-%4-20 10:00:00', '现金', '%5', '系统管理员', "
               "'%6', 0, '系统管理员', '2025-%4-20 10:00:00')")
                 .arg(houseCols, houseVals)
                 .arg(month)
                 .arg(month, 2, 10, QLatin1Char('0'))
                 .arg(u(h.owner))
                 .arg(receipt + month - 1, 8, 10, QLatin1Char('0')));
      }
      receipt += 5;
    }
    exec(u("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额, "
           "缴费方式, 单据号码, 押金类别, 操作人员, 操作日期) values ('2025-02-01 00:00:00', '0001', '翠湖花园', 'A', '一栋', '1', "
           "'A-101', '张伟', '收取', 500, '现金', 'Y0001', '装修押金', '系统管理员', '2025-02-01 00:00:00')"));
    exec(u("insert into 客户资料 (客户代码, 客户名称, 身份证号, 联系电话, 房屋代码, 停用, 是否使用) values "
           "('K001', '赵敏', '110101199001010022', '13900000001', 'B-202', 0, '是')"));
    exec(u("insert into 房屋租赁表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 客户代码, 客户名称, 联系电话, "
           "客户类型名称, 租售情况, 迁入日期, 已经迁入, 预计迁出日期, 已经迁出) values ('0001', '翠湖花园', 'B', '二栋', '1', "
           "'B-202', 'K001', '赵敏', '13900000001', '个人', '租房', '2025-03-01 00:00:00', 1, '2026-03-01 00:00:00', 0)"));
    exec(u("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, "
           "联系电话, 投诉形式, 投诉内容, 记录人, 处理结果) values ('T0001', '2025-06-02 00:00:00', '0001', '翠湖花园', 'A', "
           "'一栋', '1', 'A-102', '王芳', '13800000002', '电话', '电梯噪音', '系统管理员', '未完成')"));
    db->CommitTrans();
  }

  std::unique_ptr<Tform_Dm2> dm2_;
  std::unique_ptr<TForm_main> form_;
};

// The fixture office filled and the program started with the administrator logged in.
class StartedOfficeTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    fillOffice();
    ScriptedUi login;
    startProgram(login);
  }
  QString folder() const { return work_->path(); }
};

}  // namespace office
