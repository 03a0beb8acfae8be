// A computer without the company database's client library, or with a version lacking a function
// the program calls: the windows that need it refuse in Chinese, and the program goes on.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>

#include <dlfcn.h>

#include "services/DM2.h"
#include "services/servicecommands.h"
#include "tests/services/services_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/preloads.h"
#include "tests/support/scripted_ui.h"

namespace {

// A seat on the folder args[0] opening the company documents, then the complaint register (a
// window of the office's own database). It tells the parent, each ending in a record separator:
// the last message, the windows opened, whether the company connection is open.
const ChildWork kSeatOpeningWindows("seat opening the company documents and the complaints", [](const QStringList& args) {
  ServiceChildSeat seat(args.value(0), u8("操作员甲"), kListRights);
  Tform_Dm2 dm2;
  ScriptedUi ui;
  QByteArray told;
  const auto tell = [&told](const QString& text) { told += (text + u8("\x1e")).toUtf8(); };
  OpenCompanyFiles(nullptr);
  tell(ui.lastMessage().text);
  tell(ui.modalWindows().join(u8(",")));
  tell(form_Dm2->ADO_system1->Connected() ? u8("connected") : u8("not connected"));
  ui.onModal([](QDialog* window) { window->reject(); });
  OpenComplaintRegister(nullptr);
  tell(ui.modalWindows().join(u8(",")));
  TellParent(told);
});

// Opens libraries through the dlopen found after the program (RTLD_NEXT), as a library wrapping
// dlopen finds the one it passes on to (the sanitizers' runtime does so): it tells, each ending
// in a record separator, whether the company database's client library and the compression
// library opened ("opened" or "refused").
const ChildWork kOpeningThroughTheNextDlopen("seat opening libraries through the next dlopen", [](const QStringList&) {
  using Dlopen = void* (*)(const char*, int);
  const auto next = reinterpret_cast<Dlopen>(::dlsym(RTLD_NEXT, "dlopen"));
  QByteArray told;
  for (const char* library : {"libpq.so.5", "libz.so.1"})
    told += QByteArray(next && next(library, RTLD_NOW | RTLD_LOCAL) ? "opened" : "refused") + "\x1e";
  TellParent(told);
});

class MissingLibraryTest : public ServicesTest {};

// The dlopen found after the program (RTLD_NEXT) is the hiding one, whatever else wraps dlopen in
// between (the sanitizers' runtime): the library stays hidden through it; the others still open.
TEST_F(MissingLibraryTest, TheLibraryStaysHiddenFromTheDlopenFoundAfterTheProgram) {
  Child::Options hidden;
  hidden.environment = {{u8("NO_LIBRARY"), u8("libpq.so")}, {u8("LD_PRELOAD"), PreloadFirst(NoLibraryPreloadLibrary())}};
  Child seat(kOpeningThroughTheNextDlopen, {}, hidden);
  EXPECT_EQ(seat.Wait("the seat"), 0);
  EXPECT_EQ(QString::fromUtf8(seat.Rest()), u8("refused\x1eopened\x1e"));
}

TEST_F(MissingLibraryTest, TheCompanyDocumentsRefuseInChineseAndTheOfficesWindowsStillOpen) {
  exec(u8("update 公司信息 set 服务器名='/nonexistent-socket-dir', 数据库名='company_docs', 登陆名='postgres', 登陆口令=''"));
  const struct {
    const char* what;
    const char* variable;
    const char* value;
    const char* refusal;
  } cases[] = {
      {"the library missing", "NO_LIBRARY", "libpq.so", "本机找不到或不能载入数据库客户端程序库 libpq.so.5，请安装它后再试。"},
      {"a function missing", "NO_FUNCTION", "PQdescribePrepared",
       "本机的数据库客户端程序库 libpq.so.5 缺少函数 PQdescribePrepared（版本不对），请安装正确的版本后再试。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Child::Options hidden;
    hidden.environment = {{u8(c.variable), u8(c.value)}, {u8("LD_PRELOAD"), PreloadFirst(NoLibraryPreloadLibrary())}};
    Child seat(kSeatOpeningWindows, {QDir::currentPath()}, hidden);
    EXPECT_EQ(seat.Wait("the seat"), 0) << "the program ended at the refusal";
    const QStringList told = QString::fromUtf8(seat.Rest()).split(u8("\x1e"));
    ASSERT_EQ(told.size(), 5) << told.join(u8(" | ")).toStdString();
    EXPECT_EQ(told[0], u8(c.refusal));
    EXPECT_EQ(told[1], QString()) << "a company window opened";
    EXPECT_EQ(told[2], u8("not connected"));
    EXPECT_FALSE(told[3].isEmpty()) << "the complaint register did not open after the refusal";
  }
}

}  // namespace
