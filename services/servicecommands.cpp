/*
 * Opens the service windows from the main menu. Each open function creates its window, points its
 * query at the given lines, runs it modally and frees it. Company document windows also connect to
 * the company server for as long as they are open. RegisterServiceCommands binds the menu names to
 * these functions and registers the complaint-for-house hook.
 */
#include "services/servicecommands.h"

#include <QDialog>
#include <QLabel>
#include <QString>
#include <memory>

#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "services/clean.h"
#include "services/companyfile.h"
#include "services/companyfile_check.h"
#include "services/equipment.h"
#include "services/tousuinfo.h"
#include "services/worklog.h"
#include "shell/commandregistry.h"
#include "shell/loginstate.h"
#include "shell/windowparts.h"

namespace {

// Shows the window over its query opened with the lines, then frees it (also when the query
// cannot be opened).
void showOverQuery(QDialog* window, TADOQuery* query, const QStringList& sqlLines) {
  // The window is owned before the query is reopened, so it is freed even if ReopenQuery throws.
  const std::unique_ptr<QDialog> owned(window);
  ReopenQuery(query, sqlLines);
  RunModal(window);
}

// The company document windows: the company connection is opened for the window's use and
// closed after it; without it no window opens.
template <class Form>
void showOverCompanyServer(QWidget* parent, const QStringList& sqlLines) {
  // Without a connection no window is created.
  if (!ConnectCompanyServer()) return;
  try {
    auto* window = new Form(parent);
    showOverQuery(window, window->q_companyfile, sqlLines);
  } catch (...) {
    // Disconnects on any exception and rethrows, so the connection is closed on both paths.
    DisconnectCompanyServer();
    throw;
  }
  DisconnectCompanyServer();
}

// The upkeep windows: the item query ordered by the item code.
template <class Form>
void openUpkeep(QWidget* parent, const char* table, const char* order) {
  auto* window = new Form(parent);
  showOverQuery(window, window->ItemQuery(), {u(table), u(order)});
}
}  // namespace

void OpenComplaintRegister(QWidget* parent) {
  auto* window = new TForm_tousuinfo(parent);
  showOverQuery(window, window->q_tousuinfo,
                {u("select * from 业主投诉表 where (处理结果='未完成')"), u("order by 投诉日期 desc")});
}

void OpenComplaintForHouse(QWidget* parent, const QString& estate, const QString& houseCode,
                           const QString& complaintNumber) {
  auto* window = new TForm_tousuinfo(parent);
  window->Label13->setText(u("前台模式"));
  window->Label15->setText(houseCode);
  // A null estate is stored as an empty but non-null string.
  window->FrontDeskEstate = estate.isNull() ? QStringLiteral("") : estate;
  showOverQuery(window, window->q_tousuinfo,
                {u("select * from 业主投诉表 where (投诉单号=") + SqlQuote::Stored(complaintNumber) + u(")"),
                 u("order by 投诉日期 desc")});
}

void OpenCleanItems(QWidget* parent) { openUpkeep<TForm_clean>(parent, "select * from 保洁项目", "order by 保洁代码 desc"); }
// The cleaning log opens over the same item selection as the cleaning items.
void OpenCleanLog(QWidget* parent) { openUpkeep<TForm_cleanmx>(parent, "select * from 保洁项目", "order by 保洁代码 desc"); }
void OpenEquipment(QWidget* parent) { openUpkeep<TForm_equipment>(parent, "select * from 设备表", "order by 设备代码 desc"); }
void OpenEquipmentLog(QWidget* parent) {
  openUpkeep<TForm_equipmentmx>(parent, "select * from 设备表", "order by 设备代码 desc");
}

void OpenWorkLog(QWidget* parent) {
  // The work-log windows open without any query lines; each is deleted after RunModal returns.
  auto* window = new TForm_worklog(parent);
  RunModal(window);
  delete window;
}

void OpenWorkLogReview(QWidget* parent) {
  auto* window = new TForm_worklog_check(parent);
  RunModal(window);
  delete window;
}

void OpenCompanyFiles(QWidget* parent) {
  showOverCompanyServer<TForm_companyfile>(parent, {u("select * from 公司文件"), u("order by 发文号 desc")});
}

void OpenCompanyFilesToRead(QWidget* parent) {
  // The operator code is read when the command runs, so the list reflects whoever is logged in
  // then.
  showOverCompanyServer<TForm_companyfile_check>(parent, UnreadDocumentsSql(CurrentOperatorCode));
}

void RegisterServiceCommands() {
  const struct {
    const char* menuName;
    void (*open)(QWidget*);
  } commands[] = {{"N60", OpenComplaintRegister}, {"N92", OpenCleanItems}, {"N93", OpenCleanLog},
                  {"N95", OpenEquipment},         {"N96", OpenEquipmentLog},
                  {"N89", OpenWorkLog},           {"N90", OpenWorkLogReview},
                  {"N86", OpenCompanyFiles},      {"N88", OpenCompanyFilesToRead}};
  // The menu names are Latin-1 literals and are converted with fromLatin1.
  for (const auto& c : commands) RegisterMainCommand(QString::fromLatin1(c.menuName), c.open);
  RegisterWindowHook(QStringLiteral("complaintForHouse"), OpenComplaintForHouse);
}
