/*
 * Defines the process-wide log-in values declared in loginstate.h and the helpers around them.
 * TRightFlags gives each right a slot by its position in Names(), so the name list and kCount must
 * agree. LoadOperatorFromRow builds a fresh set of rights and then replaces the global one.
 * OperatorNameLiteral quotes the operator name for statements that stamp rows with it.
 * CompanyServerConnectionString assembles the connection text for the company server.
 * ResetLoginState restores the same values the definitions start with.
 */
#include "shell/loginstate.h"

#include "platform/data/dataset.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "shell/dm.h"

QString CurrentOperatorName;
QString CurrentOperatorCode;
QString CurrentOperatorIme;
QString LoginPasswordText;
bool LoggedIn = false;
int LoginFailures = 0;
QString CurrentGardenCode;
QString CurrentGardenName;
bool GardenScoped = false;
QString PerGardenServerDb = QStringLiteral("否");
QString CompanyDocCheckSwitch = QStringLiteral("是");
TRightFlags RightFlags;

const QStringList& TRightFlags::Names() {
  // The position of a name in this list is the index of its flag, so inserting a name shifts every
  // later right.
  static const QStringList names = {
      QStringLiteral("操作员设置"), QStringLiteral("数据初始化"), QStringLiteral("楼宇资料设置"), QStringLiteral("业主资料设置"),
      QStringLiteral("收费项目设置"), QStringLiteral("房屋收费项目设置"), QStringLiteral("到期报警"), QStringLiteral("到期报警设置"),
      QStringLiteral("楼宇电表分摊管理"), QStringLiteral("楼宇水表分摊管理"), QStringLiteral("业主投诉"), QStringLiteral("业主投诉统计"),
      QStringLiteral("物资库存管理"), QStringLiteral("业主应缴费用管理"), QStringLiteral("业主缴费管理"), QStringLiteral("业主资料明细表"),
      QStringLiteral("前台管理模式"), QStringLiteral("实收费用明细表"), QStringLiteral("业主缴费明细查询"), QStringLiteral("业主押金管理"),
      QStringLiteral("业主押金明细表"), QStringLiteral("业主押金汇总表"), QStringLiteral("业主缴费全况表"), QStringLiteral("业主已缴费项目明细表"),
      QStringLiteral("业主未缴费项目明细表"), QStringLiteral("业主欠费总表"), QStringLiteral("按月份统计缴费总金额"),
      QStringLiteral("按收费项目统计缴费总金额"), QStringLiteral("编辑工作日志"), QStringLiteral("阅审工作日志"), QStringLiteral("编辑公司文件"),
      QStringLiteral("阅读公司文件"), QStringLiteral("保洁项目设置"), QStringLiteral("保洁明细表"), QStringLiteral("设备资料设置"),
      QStringLiteral("设备维护明细表"), QStringLiteral("打印权"), QStringLiteral("删除权"), QStringLiteral("编辑权"), QStringLiteral("导出权"),
      QStringLiteral("查找权"),
  };
  return names;
}

bool TRightFlags::value(const QString& name) const {
  // indexOf gives -1 for an unknown name, which returns false without touching the array.
  int i = int(Names().indexOf(name));
  return i >= 0 && flags_[size_t(i)];
}

void TRightFlags::set(const QString& name, bool on) {
  int i = int(Names().indexOf(name));
  if (i >= 0) flags_[size_t(i)] = on;
}

QString OperatorNameLiteral() {
  // The row is looked up only to name it in the refusal; when no 权限表 row has the code, the rowid
  // given is 0.
  if (HoldsNoughtByte(CurrentOperatorName)) {
    TADOQuery row;
    row.SetConnection(Dm1->ADO_system);
    row.SQL.Add(QString::fromUtf8("select rowid from 权限表 where 代码=") + SqlQuote::Stored(CurrentOperatorCode));
    row.Open();
    throw Exception(NoughtByteRefusal(QString::fromUtf8("权限表"), row.IsEmpty() ? 0 : row.Fields()[0]->AsLargeInt(),
                                      QString::fromUtf8("姓名"), CurrentOperatorName, QString::fromUtf8("没有写入任何数据。")));
  }
  return SqlQuote::Stored(CurrentOperatorName);
}

void ResetLoginState() {
  CurrentOperatorName.clear();
  CurrentOperatorCode.clear();
  CurrentOperatorIme.clear();
  LoginPasswordText.clear();
  LoggedIn = false;
  LoginFailures = 0;
  CurrentGardenCode.clear();
  CurrentGardenName.clear();
  GardenScoped = false;
  PerGardenServerDb = QStringLiteral("否");
  CompanyDocCheckSwitch = QStringLiteral("是");
  RightFlags.clear();
}

static QString textOf(TDataSet* ds, const QString& name) {
  TField* f = ds ? ds->FindField(name) : nullptr;
  return f ? f->AsString() : QString();
}

void LoadOperatorFromRow(TDataSet* row) {
  CurrentOperatorName = textOf(row, QStringLiteral("姓名"));
  CurrentOperatorCode = textOf(row, QStringLiteral("代码"));
  CurrentOperatorIme = textOf(row, QStringLiteral("输入法"));
  // The rights are gathered in a local set first, so the global set changes in one assignment.
  TRightFlags flags;
  for (const QString& name : TRightFlags::Names()) {
    TField* f = row ? row->FindField(name) : nullptr;
    flags.set(name, f && !f->IsNull() && f->AsBoolean());
  }
  RightFlags = flags;
}

// A value with ';', quotes or edge blanks is put in double quotes (inner ones doubled) so it
// cannot end early or add a key; other values go in as they are.
static QString keyValue(const QString& v) {
  // For example, srv01 is returned as is, a;b becomes "a;b", and ab"c becomes "ab""c". A single
  // quote also triggers quoting but is left undoubled.
  bool plain = !v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\'')) &&
               v.trimmed() == v;
  if (plain) return v;
  QString q = v;
  q.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

QString CompanyServerConnectionString(const QString& serverIn, const QString& databaseIn, const QString& loginIn,
                                      const QString& passwordIn) {
  const QString server = keyValue(serverIn), database = keyValue(databaseIn), login = keyValue(loginIn), password = keyValue(passwordIn);
  // The server value is written twice, once as Data Source and once as Workstation ID.
  return QStringLiteral("Provider=SQLOLEDB.1;") + QStringLiteral("Password=") + password +
         QStringLiteral(";Persist Security Info=True;") + QStringLiteral("User ID=") + login + QStringLiteral(";Initial Catalog=") +
         database + QStringLiteral(";Data Source=") + server + QStringLiteral(";Workstation ID=") + server;
}

QString CompanyServerConnectionString(TDataSet* companyInfo) {
  return CompanyServerConnectionString(textOf(companyInfo, QStringLiteral("服务器名")), textOf(companyInfo, QStringLiteral("数据库名")),
                                       textOf(companyInfo, QStringLiteral("登陆名")), textOf(companyInfo, QStringLiteral("登陆口令")));
}
