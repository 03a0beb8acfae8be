// Company documents and their circulation on a real PostgreSQL server: the one-use
// connection from 公司信息, numbers unique and upper case, recipients without duplicates,
// reading and marking read, the searches, pictures, and the connection failure.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>
#include <set>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "services/DM2.h"
#include "services/chooseperson.h"
#include "services/companyfile.h"
#include "services/companyfile_check.h"
#include "services/servicecommands.h"
#include "services/showphoto.h"
#include "shell/loginstate.h"
#include "tests/platform/pg_server.h"
#include "tests/shell/other_seat.h"
#include "tests/services/services_fixture.h"
#include "tests/support/code_forms.h"
#include "tests/support/keys.h"
#include "tests/support/scripted_ui.h"

namespace {

TEST(CompanyFileQuery, ConditionsQuotedAndInDialogOrder) {
  CompanyFileQueryFields f;
  EXPECT_EQ(CompanyFileQueryCondition(f), QString());
  f.number = u8("F'1%");
  f.title = u8("通知");
  f.dates = true;
  f.from = EncodeDate(2006, 5, 1);
  f.to = EncodeDate(2006, 5, 31);
  EXPECT_EQ(CompanyFileQueryCondition(f),
            u8("(文件名称 ilike '%通知%' ESCAPE '\\')and(translate(发文号, 'abcdefghijklmnopqrstuvwxyz', "
               "'ABCDEFGHIJKLMNOPQRSTUVWXYZ') like '%F''1\\%%' ESCAPE '\\')"
               "and(发文日期 between '2006-05-01 00:00:00' and '2006-05-31 23:59:59')"));
  f = {};
  f.read = u8("否");
  f.operatorCode = u8("0'2");
  EXPECT_EQ(CompanyFileQueryCondition(f),
            u8("(发文号 in (select 发文号 from 阅览公司文件明细表 where (代码='0''2')and(阅览完毕 = 0)))"));
}

class CompanyFileTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    dm2_ = std::make_unique<Tform_Dm2>();
    {
      TADOConnection c;
      ASSERT_NO_FATAL_FAILURE(OpenNewPgDatabase(c, QStringLiteral("company_docs")));
      ASSERT_NO_FATAL_FAILURE(RunSchemaResource(c, QStringLiteral(":/schema/company_pg.sql")));
    }
    setServer(serverName());
    exec(u8("insert into 权限表 (代码, 姓名) values ('002', '张三'), ('003', '李四')"));
    exec(u8("insert into 部门表 (部门名称) values ('办公室'), ('财务部')"));
  }
  void TearDown() override {
    DisconnectCompanyServer();
    dm2_.reset();
    ServicesTest::TearDown();
  }
  // The test server as 公司信息 names it: its socket folder and port.
  static QString serverName() {
    return QStringLiteral("%1,%2").arg(PgServer::instance().socketDir()).arg(PgServer::instance().port());
  }
  // A connection of its own to the company database, as another seat or another tool opens one.
  static void openServer(TADOConnection& c) {
    c.ConnectionString = CompanyServerConnectionString(serverName(), u8("company_docs"), u8("postgres"), QString());
    c.Open();
  }
  void setServer(const QString& server) {
    exec(u8("update 公司信息 set 服务器名=") + SqlQuote::Text(server) +
         u8(", 数据库名='company_docs', 登陆名='postgres', 登陆口令=''"));
  }
  // A value read from the company database, or "<none>".
  QString company(const QString& sql) { return FirstValueIn(form_Dm2->ADO_system1, sql); }
  std::unique_ptr<TForm_companyfile> openDocuments() {
    auto form = std::make_unique<TForm_companyfile>();
    OpenOrdered(form->q_companyfile, u8("select * from 公司文件"), u8("order by 发文号 desc"));
    form->show();
    return form;
  }
  void fill(TADOQuery* q, const char* title, const char* number, TDateTime date) {
    q->FieldByName(u8("文件名称"))->SetAsString(u8(title));
    q->FieldByName(u8("发文号"))->SetAsString(u8(number));
    q->FieldByName(u8("发文日期"))->SetAsDateTime(date);
  }
  // 增加 and 保存 in the editing dialog: 新通知 under FW-002, dated 2006-06-01.
  void saveNewDocument(TForm_companyfile& form, ScriptedUi& ui) {
    TForm_companyfile_edit edit(&form);
    edit.FormShow();
    edit.b_appendClick();
    fill(form.q_companyfile, "新通知", "FW-002", EncodeDate(2006, 6, 1));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
  }
  std::unique_ptr<Tform_Dm2> dm2_;
};

TEST_F(CompanyFileTest, ConnectionFailureOpensNoWindow) {
  setServer(u8("/nonexistent-socket-dir"));
  ScriptedUi ui;
  OpenCompanyFiles(nullptr);
  EXPECT_EQ(ui.lastMessage().text, u8("公司的数据库连接不上，请检查网络配置！"));
  EXPECT_TRUE(ui.modalWindows().isEmpty());
  EXPECT_FALSE(form_Dm2->ADO_system1->Connected());
  OpenCompanyFilesToRead(nullptr);
  EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(CompanyFileTest, DocumentsCirculateAndAreMarkedRead) {
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  auto form = openDocuments();
  TADOQuery* q = form->q_companyfile;
  {
    // 编辑 on an empty list starts a new document; the number is kept in upper case.
    TForm_companyfile_edit edit(form.get());
    edit.FormShow();
    EXPECT_EQ(q->State(), dsInsert);
    edit.b_saveClick();  // nothing typed: nothing happens
    EXPECT_TRUE(ui.messages().isEmpty());
    q->FieldByName(u8("发文号"))->SetAsString(u8("x"));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("文件名称不能为空,请重新输入!"));
    fill(q, "通知", "fw-001", EncodeDate(2006, 5, 2));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
    edit.b_appendClick();
    EXPECT_FALSE(edit.b_append->isEnabled());
    EXPECT_FALSE(edit.b_return->isEnabled());
    fill(q, "决定", "FW-001", EncodeDate(2006, 5, 3));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("发文号不能重复,请重新输入!"));
    q->FieldByName(u8("发文号"))->SetAsString(u8("FW-002"));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
    EXPECT_TRUE(edit.b_append->isEnabled());
  }
  EXPECT_EQ(company(u8("select count(*) from 公司文件 where 发文号 in ('FW-001', 'FW-002')")), u8("2"));
  EXPECT_EQ(company(u8("select 操作员 from 公司文件 where 发文号='FW-001'")), u8("操作员甲"));
  {
    // An existing document keeps its own number; another's number is refused.
    form->BitBtn_refreshClick();
    ASSERT_TRUE(q->Locate(u8("发文号"), Variant(u8("FW-002"))));
    TForm_companyfile_edit edit(form.get());
    edit.FormShow();
    q->FieldByName(u8("文件名称"))->SetAsString(u8("决定（修订）"));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
    edit.FormShow();
    q->FieldByName(u8("发文号"))->SetAsString(u8("FW-001"));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("发文号不能重复,请重新输入!"));
    edit.b_cancelClick();
  }
  EXPECT_EQ(company(u8("select 文件名称 from 公司文件 where 发文号='FW-002'")), u8("决定（修订）"));

  // Recipients: both operators for FW-002, then 张三 again: one row each.
  auto choose = [&](const QStringList& codes) {
    TForm_chooseperson picker(form.get());
    picker.SetCallerTag(u8("companyfile"));
    picker.q_temp->SQL.Add(u8("select * from 权限表 order by 代码"));
    picker.q_temp->Open();
    picker.show();
    for (const QString& code : codes) {
      ASSERT_TRUE(picker.q_temp->Locate(u8("代码"), Variant(code)));
      picker.DBGrideh1->MarkedRows()->SetCurrentRowMarked(true);
    }
    picker.DBGrideh1DblClick();
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
  };
  ASSERT_TRUE(q->Locate(u8("发文号"), Variant(u8("FW-002"))));
  choose({u8("002"), u8("003")});
  choose({u8("002")});
  EXPECT_EQ(company(u8("select count(*) from 阅览公司文件明细表 where 发文号='FW-002'")), u8("2"));
  EXPECT_EQ(company(u8("select count(*) from 阅览公司文件明细表 where 发文号='FW-002' and 阅览完毕 = 0")), u8("2"));
  ASSERT_TRUE(q->Locate(u8("发文号"), Variant(u8("FW-001"))));
  choose({u8("002")});
  EXPECT_EQ(form->t_temp->RecordCount(), 1);

  // 张三 reads: two unread documents; marking one read and refreshing leaves one.
  CurrentOperatorCode = u8("002");
  CurrentOperatorName = u8("张三");
  TForm_companyfile_check reading;
  for (const QString& line : UnreadDocumentsSql(CurrentOperatorCode)) reading.q_companyfile->SQL.Add(line);
  reading.q_companyfile->Open();
  ASSERT_EQ(reading.q_companyfile->RecordCount(), 2);
  EXPECT_EQ(reading.q_companyfile->FieldByName(u8("发文号"))->AsString(), u8("FW-002"));
  {
    TForm_companyfile_check_edit dialog(&reading);
    dialog.LoadCirculationRow();
    ASSERT_EQ(dialog.q_temp->RecordCount(), 1);
    const int shown = ui.messages().size();
    dialog.bitbtn_saveClick();  // nothing changed
    EXPECT_EQ(ui.messages().size(), shown);
    dialog.q_temp->Edit();
    dialog.q_temp->FieldByName(u8("阅览完毕"))->SetAsBoolean(true);
    dialog.q_temp->FieldByName(u8("阅览人"))->SetAsString(u8("手写"));
    dialog.bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
  }
  EXPECT_EQ(company(u8("select 阅览人 from 阅览公司文件明细表 where 发文号='FW-002' and 代码='002'")), u8("张三"));
  EXPECT_NE(company(u8("select 阅览日期 from 阅览公司文件明细表 where 发文号='FW-002' and 代码='002'")), u8("<none>"));
  EXPECT_EQ(company(u8("select 阅览完毕 from 阅览公司文件明细表 where 发文号='FW-002' and 代码='003'")), u8("False"));
  reading.BitBtn_refreshClick();
  ASSERT_EQ(reading.q_companyfile->RecordCount(), 1);
  EXPECT_EQ(reading.q_companyfile->FieldByName(u8("发文号"))->AsString(), u8("FW-001"));
  {
    // 查找 with 阅览完毕 "是": only what he has read.
    TForm_companyfile_check_query search(&reading);
    search.Target = reading.q_companyfile;
    search.ComboBox2->setCurrentText(u8("是"));
    search.bitbtn_seekClick();
    ASSERT_EQ(reading.q_companyfile->RecordCount(), 1);
    EXPECT_EQ(reading.q_companyfile->FieldByName(u8("发文号"))->AsString(), u8("FW-002"));
  }

  // Deleting a document removes its circulation with it: a new document under the same
  // number starts without recipients and in nobody's unread list.
  ASSERT_TRUE(q->Locate(u8("发文号"), Variant(u8("FW-002"))));
  ui.answerMessage(mrYes);
  form->bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u8("确实要删除当前记录?"));
  EXPECT_EQ(company(u8("select count(*) from 公司文件")), u8("1"));
  EXPECT_EQ(company(u8("select count(*) from 阅览公司文件明细表 where 发文号='FW-002'")), u8("0"));
  EXPECT_EQ(company(u8("select count(*) from 阅览公司文件明细表 where 发文号='FW-001'")), u8("1"));
  saveNewDocument(*form, ui);
  EXPECT_EQ(form->t_temp->RecordCount(), 0);
  reading.q_companyfile->Close();
  reading.q_companyfile->SQL.Clear();
  for (const QString& line : UnreadDocumentsSql(CurrentOperatorCode)) reading.q_companyfile->SQL.Add(line);
  reading.q_companyfile->Open();
  ASSERT_EQ(reading.q_companyfile->RecordCount(), 1);
  EXPECT_EQ(reading.q_companyfile->FieldByName(u8("发文号"))->AsString(), u8("FW-001"));
}

// Circulation rows of a number no document holds (left by a delete of an earlier release) are
// cleared at connection, and again when a document takes the number, whether saved new under
// it or renumbered onto it; the renumbered document keeps its own recipients.
TEST_F(CompanyFileTest, ANumberTakenStartsWithoutTheCirculationOfAnEarlierDocument) {
  auto leftovers = [](TADOConnection& c, const char* number) {
    c.Execute(u8("insert into 阅览公司文件明细表 (发文号, 代码, 姓名, 阅览完毕) values ('%1', '003', '李四', false)").arg(u8(number)));
  };
  {
    TADOConnection c;
    openServer(c);
    c.Execute(u8("insert into 公司文件 (发文号, 文件名称, 发文日期) values ('FW-001', '通知', '2006-05-02 00:00:00')"));
    c.Execute(u8("insert into 阅览公司文件明细表 (发文号, 代码, 姓名, 阅览完毕) values ('FW-001', '002', '张三', false)"));
    leftovers(c, "FW-009");
  }
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  EXPECT_EQ(company(u8("select string_agg(发文号 || 代码, ',' order by 发文号) from 阅览公司文件明细表")), u8("FW-001002"));

  // Rows left while this seat was connected, by a seat of the earlier release.
  leftovers(*form_Dm2->ADO_system1, "FW-002");
  leftovers(*form_Dm2->ADO_system1, "FW-003");
  auto form = openDocuments();
  TADOQuery* q = form->q_companyfile;
  saveNewDocument(*form, ui);
  EXPECT_EQ(form->t_temp->RecordCount(), 0);
  {
    ASSERT_TRUE(q->Locate(u8("发文号"), Variant(u8("FW-001"))));
    TForm_companyfile_edit edit(form.get());
    edit.FormShow();
    q->FieldByName(u8("发文号"))->SetAsString(u8("FW-003"));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
  }
  EXPECT_EQ(company(u8("select string_agg(发文号 || 代码, ',' order by 发文号) from 阅览公司文件明细表")), u8("FW-003002"));
  TADOQuery unread;
  unread.SetConnection(form_Dm2->ADO_system1);
  for (const QString& line : UnreadDocumentsSql(u8("003"))) unread.SQL.Add(line);
  unread.Open();
  EXPECT_TRUE(unread.IsEmpty());
}

// The company's server keeps no nought byte: an operator's code another tool kept with one in the
// main file names no row there, never the rows of the code without the byte.
TEST_F(CompanyFileTest, AnOperatorCodeHoldingANoughtByteNamesNoRowOnTheServer) {
  {
    TADOConnection c;
    openServer(c);
    c.Execute(u8("insert into 公司文件 (发文号, 文件名称, 发文日期) values ('FW-001', '通知', '2006-05-02 00:00:00')"));
    c.Execute(u8("insert into 阅览公司文件明细表 (发文号, 代码, 姓名, 阅览完毕) values ('FW-001', '002', '张三', false)"));
  }
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  const QString kept = u8("0") + QChar(0) + u8("02");
  auto rows = [](const QStringList& lines) {
    TADOQuery q;
    q.SetConnection(form_Dm2->ADO_system1);
    for (const QString& line : lines) q.SQL.Add(line);
    q.Open();
    return q.RecordCount();
  };
  for (const auto& [code, found] : {std::pair{u8("002"), 1}, {kept, 0}}) {
    SCOPED_TRACE(code.size());
    EXPECT_EQ(rows(UnreadDocumentsSql(code)), found);
    CompanyFileQueryFields f;
    f.read = u8("否");
    f.operatorCode = code;
    EXPECT_EQ(rows({u8("select * from 公司文件 where ") + CompanyFileQueryCondition(f)}), found);
  }

  // Such an operator chosen as a reader is refused, naming the operator's row, and no reader is
  // added (the server could not keep the code).
  exec(u8("drop trigger 权限表_形式_增"));
  exec(u8("insert into 权限表 (代码, 姓名) values ('0'||char(0)||'02', '王五')"));
  QStringList notices;
  ASSERT_EQ(TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices, true), QString());
  const QString row = FirstValueIn(Dm1->ADO_system, u8("select rowid from 权限表 where instr(代码, x'00')>0"));
  auto form = openDocuments();
  ASSERT_TRUE(form->q_companyfile->Locate(u8("发文号"), Variant(u8("FW-001"))));
  TForm_chooseperson picker(form.get());
  picker.SetCallerTag(u8("companyfile"));
  picker.q_temp->SQL.Add(u8("select * from 权限表 order by 代码"));
  picker.q_temp->Open();
  picker.show();
  for (const QString& code : {u8("003"), kept}) {
    ASSERT_TRUE(picker.q_temp->Locate(u8("代码"), Variant(code)));
    picker.DBGrideh1->MarkedRows()->SetCurrentRowMarked(true);
  }
  picker.DBGrideh1DblClick();
  EXPECT_EQ(ui.lastMessage().text, NoughtByteRefusal(u8("权限表"), row.toLongLong(), u8("代码"), kept,
                                                     u8("本次选中的人员都没有加入，没有写入任何数据。")));
  EXPECT_EQ(company(u8("select string_agg(代码, ',' order by 代码) from 阅览公司文件明细表 where 发文号='FW-001'")), u8("002"));
}

// The other seat of the two-seat tests of test_services (tests/shell/other_seat.h).
TEST(ServicesOtherSeatChild, RunsItsStatements) { RunOtherSeatStatements(); }

// Readers another seat deleted, or gave another code, after the list of operators was read: none
// of the marked is added (a document left to a code no operator holds would go to whoever takes
// the code next), and the refusal names the operator as the list showed him. A change to an
// operator not marked adds the readers as ever.
TEST_F(CompanyFileTest, AReaderAnotherSeatDeletedOrRecodedIsNotAdded) {
  {
    TADOConnection c;
    openServer(c);
    c.Execute(u8("insert into 公司文件 (发文号, 文件名称, 发文日期) values ('FW-001', '通知', '2006-05-02 00:00:00')"));
  }
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  auto form = openDocuments();
  const struct {
    const char* what;
    const char* otherSeat;
    const char* readers;  // afterwards
  } cases[] = {
      {"deleted", "delete from 权限表 where 代码='003'", "<none>"},
      {"code changed", "update 权限表 set 代码='009' where 代码='003'", "<none>"},
      {"another operator deleted", "delete from 权限表 where 代码='005'", "002,003"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec(u8("delete from 权限表 where 代码 in ('003', '005', '009')"));
    exec(u8("insert into 权限表 (代码, 姓名) values ('003', '李四'), ('005', '王五')"));
    form_Dm2->ADO_system1->Execute(u8("delete from 阅览公司文件明细表"));
    ASSERT_TRUE(form->q_companyfile->Locate(u8("发文号"), Variant(u8("FW-001"))));
    TForm_chooseperson picker(form.get());
    picker.SetCallerTag(u8("companyfile"));
    picker.q_temp->SQL.Add(u8("select * from 权限表 order by 代码"));
    picker.q_temp->Open();
    picker.show();
    for (const char* code : {"002", "003"}) {
      ASSERT_TRUE(picker.q_temp->Locate(u8("代码"), Variant(u8(code))));
      picker.DBGrideh1->MarkedRows()->SetCurrentRowMarked(true);
    }
    EXPECT_EQ(RunOtherSeat(work_->path(), {u8(c.otherSeat)}), QStringList{u8("1")});
    const int shown = int(ui.messages().size());
    picker.DBGrideh1DblClick();
    EXPECT_EQ(company(u8("select coalesce(string_agg(代码, ',' order by 代码), '<none>') from 阅览公司文件明细表")), u8(c.readers));
    if (u8(c.readers) == u8("<none>"))
      EXPECT_EQ(ui.lastMessage().text, u8("操作员 003 李四 已被其他电脑修改或删除，本次选中的人员都没有加入，没有写入任何数据。请重新选择。"));
    else
      EXPECT_EQ(int(ui.messages().size()), shown);
  }
}

// Two operators of the same name are two recipients; searches ignore letter case.
TEST_F(CompanyFileTest, RecipientsByCodeAndSearchesIgnoreCase) {
  ScriptedUi ui;
  exec(u8("insert into 权限表 (代码, 姓名) values ('004', '张三')"));
  ASSERT_TRUE(ConnectCompanyServer());
  auto form = openDocuments();
  TADOQuery* q = form->q_companyfile;
  {
    TForm_companyfile_edit edit(form.get());
    edit.FormShow();
    fill(q, "Safety Notice", "AQ-1", EncodeDate(2006, 5, 2));
    q->FieldByName(u8("文件全文"))->SetAsString(u8("Fire Drill on Friday"));
    edit.b_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
  }
  form->BitBtn_refreshClick();
  TForm_chooseperson picker(form.get());
  picker.SetCallerTag(u8("companyfile"));
  picker.q_temp->SQL.Add(u8("select * from 权限表 order by 代码"));
  picker.q_temp->Open();
  picker.show();
  for (const char* code : {"002", "004"}) {
    ASSERT_TRUE(picker.q_temp->Locate(u8("代码"), Variant(u8(code))));
    picker.DBGrideh1->MarkedRows()->SetCurrentRowMarked(true);
  }
  picker.DBGrideh1DblClick();
  EXPECT_EQ(company(u8("select string_agg(代码, ',' order by 代码) from 阅览公司文件明细表 where 发文号='AQ-1'")),
            u8("002,004"));

  const struct {
    const char* title;
    const char* fullText;
    int found;
  } searches[] = {{"safety", "", 1}, {"NOTICE", "", 1}, {"", "fire drill", 1}, {"safety", "flood", 0}};
  for (const auto& c : searches) {
    TForm_companyfile_query search(form.get());
    search.Target = q;
    search.Edit1->setText(u8(c.title));
    search.Edit4->setText(u8(c.fullText));
    if (c.found == 0) ui.answerMessage(mrNo);
    search.bitbtn_seekClick();
    EXPECT_EQ(q->RecordCount(), c.found) << c.title << c.fullText;
  }
}

// Leaving the document window with a pending document change, with the recipients open or
// closed, writes nothing; taking it down (the documents and their footer go first, the
// recipients' table linked to them after) touches no freed object.
TEST_F(CompanyFileTest, LeavingWithAPendingChangeWritesNothing) {
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  {
    auto form = openDocuments();
    form->q_companyfile->Append();
    fill(form->q_companyfile, "通知", "FW-001", EncodeDate(2006, 5, 2));
    form->q_companyfile->Post();
  }
  for (const bool closeFirst : {true, false}) {
    for (const char* state : {"browse", "edit", "insert", "recipients closed"}) {
      SCOPED_TRACE(std::string(state) + (closeFirst ? " close" : " destroy"));
      auto form = openDocuments();
      ASSERT_TRUE(form->t_temp->Active());
      if (qstrcmp(state, "edit") == 0) {
        form->q_companyfile->Edit();
        form->q_companyfile->FieldByName(u8("文件名称"))->SetAsString(u8("决定"));
      } else if (qstrcmp(state, "insert") == 0) {
        form->q_companyfile->Append();
        fill(form->q_companyfile, "决定", "FW-002", EncodeDate(2006, 5, 3));
      } else if (qstrcmp(state, "recipients closed") == 0) {
        form->t_temp->Close();
      }
      if (closeFirst) form->close();
      form.reset();
      EXPECT_EQ(company(u8("select count(*) from 公司文件")), u8("1"));
      EXPECT_EQ(company(u8("select 文件名称 from 公司文件")), u8("通知"));
    }
  }
}

// Another seat changes or deletes the document this seat shows, then this seat deletes or
// renumbers it: nothing is written, and the refusal names the document by its number, since the
// list read again may no longer show it.
TEST_F(CompanyFileTest, ADocumentAnotherSeatChangedIsRefusedByItsNumber) {
  ASSERT_TRUE(ConnectCompanyServer());
  TADOConnection other;
  openServer(other);
  const struct {
    const char* name;
    const char* meanwhile;  // what the other seat does
    bool renumber;          // this seat renumbers the document (else deletes it)
    const char* said;
  } cases[] = {
      {"deleted, then deleted here", "delete from 公司文件 where 发文号='FW-001'", false,
       "删除失败：发文号 FW-001的文件已被其他电脑修改或删除，请刷新后再试！"},
      {"renamed, then deleted here", "update 公司文件 set 文件名称='决定' where 发文号='FW-001'", false,
       "删除失败：发文号 FW-001的文件已被其他电脑修改或删除，请刷新后再试！"},
      {"renamed, then renumbered here", "update 公司文件 set 文件名称='决定' where 发文号='FW-001'", true,
       "发文号 FW-001的文件已被其他电脑修改或删除，请刷新后再试！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    other.Execute(u8("delete from 公司文件"));
    other.Execute(u8("insert into 公司文件 (发文号, 文件名称, 发文日期) values ('FW-001', '通知', '2006-05-02 00:00:00')"));
    ScriptedUi ui;
    auto form = openDocuments();
    ASSERT_TRUE(form->q_companyfile->Locate(u8("发文号"), Variant(u8("FW-001"))));
    other.Execute(u8(c.meanwhile));
    if (c.renumber) {
      TForm_companyfile_edit edit(form.get());
      edit.FormShow();
      form->q_companyfile->FieldByName(u8("发文号"))->SetAsString(u8("FW-005"));
      edit.b_saveClick();
    } else {
      ui.answerMessage(mrYes);
      form->bitbtn_deleteClick();
    }
    EXPECT_EQ(ui.lastMessage().text, u8(c.said));
    EXPECT_EQ(company(u8("select count(*) from 公司文件 where 发文号='FW-005'")), u8("0"));
  }
}

// Numbers an older release or a hand edit kept in lower case: a number typed again in any letter
// case a to z (blanks around it dropped) is the same number and refused, as the searches take it
// for that document; a letter beyond a to z in the other case is another number; the document
// itself may take its number in upper case.
TEST_F(CompanyFileTest, ANumberKeptInLowerCaseIsTakenForTheSameNumber) {
  ASSERT_TRUE(ConnectCompanyServer());
  const struct {
    const char* kept;   // the number an earlier document holds
    const char* typed;  // the number typed for a document
    bool renumber;      // typed over the earlier document's own number (else a new document)
    const char* said;
  } cases[] = {
      {"fw-001", "FW-001", false, "发文号不能重复,请重新输入!"},
      {"fw-001", "\tFw-001\u3000", false, "发文号不能重复,请重新输入!"},
      {"fw-é1", "FW-É1", false, "存盘完毕！"},
      {"fw-ж1", "fw-Ж1", false, "存盘完毕！"},
      {"fw-001", "FW-001", true, "存盘完毕！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kept) + " / " + c.typed);
    form_Dm2->ADO_system1->Execute(u8("delete from 公司文件"));
    form_Dm2->ADO_system1->Execute(u8("insert into 公司文件 (发文号, 文件名称, 发文日期) values (") + SqlQuote::Text(u8(c.kept)) +
                                   u8(", '通知', '2006-05-02 00:00:00')"));
    ScriptedUi ui;
    auto form = openDocuments();
    TADOQuery* q = form->q_companyfile;
    ASSERT_TRUE(q->Locate(u8("发文号"), Variant(u8(c.kept))));
    TForm_companyfile_edit edit(form.get());
    edit.FormShow();
    if (!c.renumber) edit.b_appendClick();
    fill(q, "新通知", c.typed, EncodeDate(2006, 6, 1));
    edit.b_saveClick();
    const bool saved = ui.lastMessage().text == u8("存盘完毕！");
    EXPECT_EQ(ui.lastMessage().text, u8(c.said));
    if (!saved) edit.b_cancelClick();
    EXPECT_EQ(company(u8("select count(*) from 公司文件")), saved && !c.renumber ? u8("2") : u8("1"));
  }
}

TEST_F(CompanyFileTest, FirstPictureClearedAtOnceOthersWithTheSave) {
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString file = work_->file(QStringLiteral("p.bmp"));
  ASSERT_TRUE(picture.save(file, "BMP"));
  auto form = openDocuments();
  TADOQuery* q = form->q_companyfile;
  TForm_companyfile_edit edit(form.get());
  edit.FormShow();
  fill(q, "图", "P-1", EncodeDate(2006, 1, 1));
  edit.ShowPicture(1);  // empty box: nothing
  edit.ClearPicture(1);
  ui.answerOpenFile(file).answerOpenFile(file);
  edit.LoadPicture(1);
  edit.LoadPicture(2);
  // On a new document, clearing picture one saves nothing: the document waits for 保存.
  q->FieldByName(u8("文件名称"))->Clear();
  ui.answerMessage(mrYes);
  edit.ClearPicture(1);
  EXPECT_EQ(company(u8("select count(*) from 公司文件")), u8("0"));
  EXPECT_EQ(q->State(), dsInsert);
  q->FieldByName(u8("文件名称"))->SetAsString(u8("图"));
  ui.answerOpenFile(file);
  edit.LoadPicture(1);
  edit.b_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
  const QString stored = u8("select (文件图片一 is not null)::text || (文件图片二 is not null)::text from 公司文件");
  EXPECT_EQ(company(stored), u8("truetrue"));
  edit.FormShow();
  EXPECT_EQ(edit.PictureBox(2)->Picture().size(), QSize(8, 6));
  ui.answerMessage(mrYes).answerMessage(mrYes);
  edit.ClearPicture(2);
  EXPECT_EQ(company(stored), u8("truetrue"));  // pending until 保存
  edit.ClearPicture(1);
  EXPECT_EQ(ui.lastMessage().text, u8("确实要清除当前的照片吗？"));
  EXPECT_EQ(company(stored), u8("falsefalse"));  // picture one posted at once, with the pending edit
  ui.onWindow<TForm_showphoto>([](TForm_showphoto* viewer) {
    EXPECT_EQ(viewer->Picture().size(), QSize(8, 6));
    viewer->N1Click();
    EXPECT_TRUE(viewer->Stretched());
    viewer->Image1DblClick();
  });
  ShowPhoto(nullptr, picture);
}

TEST_F(CompanyFileTest, CommandsUseTheConnectionOnlyWhileTheirWindowIsOpen) {
  {
    ASSERT_TRUE(ConnectCompanyServer());
    TADOConnection* c = form_Dm2->ADO_system1;
    c->Execute(u8("insert into 公司文件 (发文号, 文件名称, 发文日期) values ('A1', '甲', '2006-01-01'), ('A2', '乙', '2006-01-02')"));
    c->Execute(u8("insert into 阅览公司文件明细表 (发文号, 代码, 姓名, 阅览完毕) values "
                  "('A1', '001', '操作员甲', false), ('A1', '001', '操作员甲', false), ('A2', '001', '操作员甲', true)"));
    DisconnectCompanyServer();
  }
  ScriptedUi ui;
  QStringList seen;
  auto list = [&](TADOQuery* q) {
    seen.clear();
    for (q->First(); !q->Eof(); q->Next()) seen << q->FieldByName(u8("发文号"))->AsString();
  };
  ui.onModal([&](QDialog* d) {
    auto* f = qobject_cast<TForm_companyfile*>(d);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(form_Dm2->ADO_system1->Connected());
    list(f->q_companyfile);
    d->reject();
  });
  OpenCompanyFiles(nullptr);
  EXPECT_EQ(seen, (QStringList{u8("A2"), u8("A1")}));
  EXPECT_FALSE(form_Dm2->ADO_system1->Connected());
  // Reading: the unread document once, although it was circulated twice.
  ui.onModal([&](QDialog* d) {
    auto* f = qobject_cast<TForm_companyfile_check*>(d);
    ASSERT_NE(f, nullptr);
    list(f->q_companyfile);
    d->reject();
  });
  OpenCompanyFilesToRead(nullptr);
  EXPECT_EQ(seen, (QStringList{u8("A1")}));
  EXPECT_FALSE(form_Dm2->ADO_system1->Connected());
  EXPECT_TRUE(ui.messages().isEmpty());
}

// Document numbers and keywords typed in every generated form (seeded): a number is kept
// without the blanks around it and with a to z in upper case, any other character as typed;
// another form of a kept number is refused as taken, while a number that only looks alike (a
// letter beyond a to z in the other case, a full-width digit) is a number of its own; a keyword
// has a to z in upper case and keeps every other character as typed.
TEST_F(CompanyFileTest, GeneratedNumbersAreKeptAsTheTablesCompareThem) {
  const unsigned seed = codeforms::Seed(67577u);
  SCOPED_TRACE(testseed::Replay(seed));
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  auto form = openDocuments();
  TADOQuery* q = form->q_companyfile;
  TForm_companyfile_edit edit(form.get());
  edit.FormShow();
  int saved = 0, day = 0;
  auto save = [&](const QString& number, const QString& keyword) {
    if (q->State() != dsInsert) edit.b_appendClick();
    q->FieldByName(u8("文件名称"))->SetAsString(u8("通知") + QString::number(++day));
    q->FieldByName(u8("发文号"))->SetAsString(number);
    q->FieldByName(u8("关键字"))->SetAsString(keyword);
    q->FieldByName(u8("发文日期"))->SetAsDateTime(EncodeDate(2006, 5, 1 + day % 28));
    edit.b_saveClick();
    const QString told = ui.lastMessage().text;
    if (told == u8("存盘完毕！")) ++saved;
    else edit.b_cancelClick();
    return told;
  };
  const QRegularExpression lower(u8("[a-z]"));
  const std::vector<codeforms::Form> forms = codeforms::Generate(seed, 12);
  std::vector<std::pair<QString, QString>> numbers;  // per form: the kept number, the other's ("" when refused)
  std::set<codeforms::Kind> made;
  for (const codeforms::Form& f : forms) {
    SCOPED_TRACE(codeforms::Described(f));
    made.insert(f.kind);
    ASSERT_EQ(save(f.kept, f.typed), u8("存盘完毕！"));
    const QString number = q->FieldByName(u8("发文号"))->AsString(), keyword = q->FieldByName(u8("关键字"))->AsString();
    EXPECT_EQ(company(u8("select count(*) from 公司文件 where 发文号 = ") + SqlQuote::Text(number)), u8("1"));
    EXPECT_TRUE(codeforms::SameInTables(db(), number, f.kept)) << codeforms::Shown(number);
    EXPECT_TRUE(codeforms::SameInTables(db(), keyword, f.typed)) << codeforms::Shown(keyword);
    EXPECT_FALSE(number.contains(lower) || keyword.contains(lower)) << codeforms::Shown(number) << " " << codeforms::Shown(keyword);
    EXPECT_EQ(save(f.typed, QString()), f.same ? u8("发文号不能重复,请重新输入!") : u8("存盘完毕！"));
    numbers.emplace_back(number, f.same ? QString() : q->FieldByName(u8("发文号"))->AsString());
  }
  EXPECT_EQ(int(made.size()), codeforms::kKinds) << "every kind of form was made";

  // The searches, on a server whose ilike and upper() fold every letter's case (as a server in
  // the office's own language does): a number or a keyword finds the codes the tables take for
  // it, and nothing that only looks alike.
  form_Dm2->ADO_system1->Execute(u8("create collation office_letters (provider = libc, locale = 'C.utf8')"));
  form_Dm2->ADO_system1->Execute(u8("alter table 公司文件 alter column 发文号 type text collate office_letters, "
                                    "alter column 关键字 type text collate office_letters"));
  ASSERT_EQ(company(u8("select count(*) from 公司文件 where 'É' collate office_letters ilike 'é'")), QString::number(saved))
      << "the server folds é";
  auto found = [&](CompanyFileQueryFields fields) {
    QStringList numbersFound = ValuesIn(form_Dm2->ADO_system1, u8("select 发文号 from 公司文件 where ") +
                                                                   CompanyFileQueryCondition(fields) + u8(" order by 发文号"))
                                   .split(u8(","), Qt::SkipEmptyParts);
    return numbersFound;
  };
  for (size_t i = 0; i < forms.size(); ++i) {
    const codeforms::Form& f = forms[i];
    SCOPED_TRACE(codeforms::Described(f));
    CompanyFileQueryFields byNumber;
    byNumber.number = f.typed;
    EXPECT_EQ(found(byNumber), QStringList{f.same ? numbers[i].first : numbers[i].second});
    CompanyFileQueryFields byKeyword;
    byKeyword.keyword = f.kept;
    EXPECT_EQ(found(byKeyword), f.same ? QStringList{numbers[i].first} : QStringList{});
  }
  EXPECT_EQ(company(u8("select count(*) from 公司文件")), QString::number(saved));
}

}  // namespace

// Enter in the boxes of the reading dialog, opened as every window opens: the dialog names no
// default button, so Enter presses none of 保存, 取消, 返回 and the dialog stays open.
TEST_F(CompanyFileTest, EnterInTheReadingDialogPressesNoButton) {
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  TForm_companyfile_check reading;
  for (const QString& line : UnreadDocumentsSql(CurrentOperatorCode)) reading.q_companyfile->SQL.Add(line);
  reading.q_companyfile->Open();
  TForm_companyfile_check_edit dialog(&reading);
  QStringList clicked;
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    QObject::connect(b, &QPushButton::clicked, &dialog, [&clicked, b] { clicked << b->text(); });
  QStringList closedBy;
  ui.onModal([&](QDialog* d) {
    for (QWidget* box : std::initializer_list<QWidget*>{dialog.DBEdit1, dialog.DBEdit3, dialog.DBEdit6, dialog.DBEdit10,
                                                         dialog.DBDateTimeEditEh1}) {
      box->setFocus();
      PressKey(box, Qt::Key_Return);
      if (!d->isVisible()) {
        closedBy << box->objectName();
        break;
      }
    }
    if (d->isVisible()) d->reject();
  });
  RunModal(&dialog);
  EXPECT_TRUE(clicked.isEmpty()) << "Enter pressed " << clicked.join(u8"、").toStdString();
  EXPECT_TRUE(closedBy.isEmpty()) << "Enter in " << closedBy.join(u8"、").toStdString() << " closed the dialog";
}

// Departments another tool kept with blanks around their names and in a second spelling: the
// department names (of the document's box and of the search) offer each once, as it reads, so
// the name the clerk picks is written as offered; blanks alone name no department.
TEST_F(CompanyFileTest, ADepartmentKeptInSeveralSpellingsIsOfferedOnceAsItReads) {
  exec(u8("insert into 部门表 (部门名称) values (' 办公室　'), ('财务部 '), (' ')"));
  const QStringList offered{u8("办公室"), u8("财务部")};
  EXPECT_EQ(DepartmentNames(), offered);
  ScriptedUi ui;
  ASSERT_TRUE(ConnectCompanyServer());
  auto form = openDocuments();
  QStringList shown;
  ui.onModal([&](QDialog* d) {
    if (auto* edit = qobject_cast<TForm_companyfile_edit*>(d)) shown = edit->DBComboBoxEh1->Items();
    d->reject();
  });
  form->bitbtn_editClick();
  EXPECT_EQ(shown, offered);
}
