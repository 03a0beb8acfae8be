// The PostgreSQL client and the print server's library come into a program at the first call of
// one of their functions, never at its start (each start would map and relocate some twenty-five
// libraries for them), and then work as linked ones do. Looked at in a program of its own (this
// test program started again), where nothing called them before.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <dlfcn.h>

#include "platform/data/pgbackend.h"
#include "platform/exception.h"
#include "platform/printertrays.h"
#include "tests/support/child_process.h"

namespace {

bool InProgram(const char* soname) {
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (library) ::dlclose(library);
  return library != nullptr;
}

// Tells, in order, whether each library is in the program at its start, then after a connection
// to a company database with no server (args: a folder no server listens in) and a look at the
// trays of a printer no print server knows; then libpq's refusal of the connection.
const ChildWork kFirstCalls("libraries at their first calls", [](const QStringList& args) {
  QByteArray told;
  const auto tell = [&told](const char* soname) { told += InProgram(soname) ? 'y' : 'n'; };
  tell("libpq.so.5");
  tell("libcups.so.2");
  QString refusal;
  try {
    PgBackend company({{"host", args.value(0).toUtf8()}, {"dbname", "estate"}});
  } catch (const EDatabaseError& e) {
    refusal = e.message();
  }
  tell("libpq.so.5");
  const bool noTrays = PrinterTrays(QStringLiteral("没有这台打印机")).isEmpty();
  tell("libcups.so.2");
  told += noTrays ? 'e' : 't';
  TellParent(told + refusal.toUtf8());
});

}  // namespace

TEST(LoadedLibraries, TheCompanyDatabasesAndThePrintServersLibrariesComeAtTheirFirstCall) {
  QTemporaryDir noServer;
  ASSERT_TRUE(noServer.isValid());
  Child child(kFirstCalls, {noServer.path()});
  const QByteArray told = child.Hear(5, "what the libraries were at each step");
  EXPECT_EQ(told, QByteArray("nnyye")) << "(libpq, libcups at the start; libpq after the connection, libcups after the trays; "
                                          "no trays)";
  EXPECT_EQ(child.Wait("its end"), 0);
  // The refusal is libpq's own, naming the socket it looked for in the folder.
  const QString refusal = QString::fromUtf8(child.Rest());
  EXPECT_TRUE(refusal.contains(QDir(noServer.path()).filePath(QStringLiteral(".s.PGSQL.")))) << refusal.toStdString();
}
