#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QToolButton>
#include <memory>
#include <optional>

#include "billing/houseitem.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan.h"
#include "billing/shoukuan.h"
#include "billing/yajin.h"
#include "platform/sourcetree.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"
#include "report/FR_Preview.h"
#include "report/FR_Prntr.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"

#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/money.h"
#include "shell/choosehouse.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "tests/support/data_module_test.h"
#include "tests/support/db_values.h"

#include <ostream>

inline QString u8(const char* utf8) { return QString::fromUtf8(utf8); }
inline Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// The single-month window's payment row, Dm1->q_sfhzb, opened empty with a new row being added:
// the row PostMonthPayment posts, as the window appends it for a month not saved before.
inline TADOQuery* NewPaymentRow() {
  TADOQuery* q = Dm1->q_sfhzb;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u8("select * from 收费汇总表 where 1=0"));
  q->Open();
  q->Append();
  return q;
}

// New databases in a fresh folder, an operator with every action right, and helpers to put
// houses, charge items and standards in place and read values back.
class BillingTest : public DataModuleTest {
 protected:
  void SetUp() override {
    OpenDatabases();
    LogIn(u8("收银员甲"));
  }
  // Another tool writes from here on: the file's form checks are dropped, as that tool did.
  void writeAsAnotherTool() { TakeOffFormChecks(db()); }
  // Another tool runs `sql` on the main database without the file's form checks; then the
  // program brings the file into its stored forms, as its start does.
  void writtenByAnotherTool(const QString& sql) {
    writeAsAnotherTool();
    exec(sql);
    QStringList notices;
    const QString problem = TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices, true);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
  }
  Money storedMoney(const QString& sql) {
    TADOQuery q;
    q.SetConnection(db());
    q.SQL.Add(sql);
    q.Open();
    return q.IsEmpty() || q.Fields()[0]->IsNull() ? Money::fromUnits(-1) : q.Fields()[0]->AsMoney();
  }

  void addHouse(const QString& code, const QString& owner, double area = 80.25, const char* balance = "0") {
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, "
            "使用面积, 关联单位, 零头) values ('0001', '默认小区', 'A', 'A栋', '1单元', ") +
         SqlQuote::Text(code) + u8(", ") + SqlQuote::Text(owner) + u8(", ") + QString::number(area + 10) + u8(", ") +
         QString::number(area) + u8(", '', ") + SqlQuote::Money(money(balance)) + u8(")"));
  }
  void addItem(const QString& name, const QString& formula, const char* price, const char* area = "",
               const char* stopped = "否", const char* kind = "业主收费金额不同", const char* amount = "0") {
    exec(u8("insert into 收费项目 (收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别, 金额) values (") +
         SqlQuote::Text(name) + u8(", ") + SqlQuote::Money(money(price)) + u8(", ") + SqlQuote::Text(formula) +
         u8(", ") + SqlQuote::Text(u8(area)) + u8(", ") + SqlQuote::Text(u8(stopped)) + u8(", ") +
         SqlQuote::Text(u8(kind)) + u8(", ") + SqlQuote::Money(money(amount)) + u8(")"));
  }
  // Items of one amount a month for every owner ({name, amount}), with their standards given
  // to the default estate's houses `houses`.
  void addFixedItems(std::initializer_list<std::pair<const char*, const char*>> items,
                     std::initializer_list<const char*> houses) {
    for (const auto& [name, amount] : items)
      addItem(u8(name), ChargeFormula::Direct, "0", "", "否", "业主收费金额相同", amount);
    QList<EstateHouseKey> keys;
    for (const char* h : houses) keys << EstateHouseKey{u8("0001"), u8(h)};
    AssignChargeItems(db(), keys, kAllChargeItems, CurrentOperatorName);
  }
  // House `code` of the default estate's building A, unit 1, as bill generation copies it.
  static BillHouse billHouse(const char* code, const char* owner = "张三") {
    return BillHouse{u8(code), u8("0001"), u8("默认小区"), u8("A"), u8("A栋"), u8("1单元"), u8(owner), QString()};
  }
  // The bill rows of `houses` for every item (or `item` alone) from one month to another.
  void billMonths(const QVector<BillHouse>& houses, int fromYear, int fromMonth, int toYear, int toMonth,
                  const QString& item = QString()) {
    GenerateBills(db(), houses, item, BillMonthsBetween(fromYear, fromMonth, toYear, toMonth), CurrentOperatorName,
                  Now());
  }
};

// The shipped report template of that name, in the source tree.
// Picks the house `code` of the estate `estate` for the deposit row being added or edited, as
// the clerk does: the ellipsis of 房屋代码, then 选中 on that house's row of the picker. Messages
// the pick shows go to the test's scripted dialogs when it has them.
inline void PickDepositHouse(TForm_yajin* w, const QString& code, const QString& estate = u8("0001")) {
  std::optional<ScriptedUi> own;
  auto* ui = dynamic_cast<ScriptedUi*>(&CurrentUiBackend());
  if (!ui) ui = &own.emplace();
  bool shown = false;
  ui->onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) {
    shown = true;
    EXPECT_EQ(picker->CallerTag(), u8("yajin"));
    TDataSet* houses = Dm1->q_houseinfo;
    for (houses->First(); !houses->Eof(); houses->Next())
      if (houses->FieldByName(u8("房屋代码"))->AsString() == code && houses->FieldByName(u8("小区代码"))->AsString() == estate)
        break;
    ASSERT_FALSE(houses->Eof()) << "no house " << code.toStdString() << " of " << estate.toStdString();
    picker->bitbtn_selectClick();
  });
  w->DBComboBoxEh4EditButtonsClick();
  EXPECT_TRUE(shown) << "the house picker did not open";
  // The window is active again once the picker is gone, as the desktop makes it.
  if (w->isVisible()) {
    w->activateWindow();
    QCoreApplication::processEvents();
  }
}

inline QString ShippedTemplate(const char* name) {
  return SourceTreeDir() + QString::fromUtf8("/templates/") + u8(name);
}

// Puts the shipped template where the windows look for their templates. The copy lands under
// a temporary name and is renamed into place, so tests running side by side never read half a
// file.
inline void InstallTemplate(const char* name) {
  const QString target = ProgramTemplatePath(u8(name));
  if (QFile::exists(target)) return;
  QDir().mkpath(QFileInfo(target).absolutePath());
  const QString part = target + u8(".") + QString::number(QCoreApplication::applicationPid());
  QFile::remove(part);
  ASSERT_TRUE(QFile::copy(ShippedTemplate(name), part)) << target.toStdString();
  if (!QFile::rename(part, target)) QFile::remove(part);
}

// Answers the next report preview: with `pdf` it prints the pages into that PDF file through
// the preview's print button first; then it closes the preview. `caption` gets its title.
inline void AnswerPreview(ScriptedUi& ui, const QString& pdf = QString(), int* pagesShown = nullptr,
                          QString* caption = nullptr) {
  if (!pdf.isEmpty()) ReportPrinter().OutputFileName = pdf;
  ui.onWindow<TfrPreviewForm>([pdf, pagesShown, caption](TfrPreviewForm* preview) {
    if (pagesShown) *pagesShown = preview->PageCount();
    if (caption) *caption = preview->windowTitle();
    if (!pdf.isEmpty()) preview->PrintBtn->click();
    preview->ExitBtn->click();
  });
  if (!pdf.isEmpty()) ui.answerPrint();
}

// The record sources a window offers the shipped templates: frDBDataSet1 and frDS_HT over
// q_biao1 (表1, or the local 收费明细表 of a notice), frDS_biao2 over q_biao2 (表2, or
// 澄川交费通知单), and the receipt number query. Create it after Dm1.
struct PrintSources {
  QObject window;
  TADOQuery q_biao1, q_biao2, q_shoujuhao;
  TfrReport* report = new TfrReport(&window);  // finds the record sources beside it
  PrintSources() {
    report->ShowProgress = false;
    q_biao1.SetConnection(Dm1->db_local);
    q_biao2.SetConnection(Dm1->db_local);
    q_shoujuhao.SetConnection(Dm1->ADO_system);
    // The receipt reads its drawn number from the window's own query, found by name.
    q_shoujuhao.setObjectName(QStringLiteral("q_shoujuhao"));
    q_shoujuhao.setParent(&window);
    for (const char* name : {"frDBDataSet1", "frDS_HT"}) {
      auto* source = new TfrDBDataSet(&window);
      source->setObjectName(QString::fromLatin1(name));
      source->SetDataSet(&q_biao1);
    }
    auto* totals = new TfrDBDataSet(&window);
    totals->setObjectName(QStringLiteral("frDS_biao2"));
    totals->SetDataSet(&q_biao2);
  }
  ReceiptQueries queries() { return ReceiptQueries{&q_biao1, &q_biao2, &q_shoujuhao}; }
};

// Prepares the bill window and lists the houses whose code begins with `code`.
inline void SeekHouses(TForm_jiaofeidan_duoyue& form, const char* code) {
  form.Prepare();
  form.Edit1->setText(QString::fromUtf8(code));
  form.bitbtn_seekClick();
}

// A printing test: the local database open too, a query `rows` over the main database for the
// rows to print, and the record sources of the shipped templates.
class PrintTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    if (!Dm1->db_local->Connected()) OpenNewDatabase(Dm1->db_local);
    rows = std::make_unique<TADOQuery>();
    rows->SetConnection(db());
    sources = std::make_unique<PrintSources>();
  }
  void TearDown() override {
    sources.reset();
    rows.reset();
    BillingTest::TearDown();
  }
  // Reads `rows` anew from `sql` and returns the bookmark of each row, in list order.
  QStringList openAll(const QString& sql) {
    rows->Close();
    rows->SQL.Clear();
    rows->SQL.Add(sql);
    rows->Open();
    QStringList marks;
    for (rows->First(); !rows->Eof(); rows->Next()) marks << rows->Bookmark();
    return marks;
  }
  QString localValue(const QString& sql) { return FirstValueIn(Dm1->db_local, sql); }
  std::unique_ptr<TADOQuery> rows;
  std::unique_ptr<PrintSources> sources;
};
