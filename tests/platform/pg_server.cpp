/*
 * Runs a private PostgreSQL server for the tests, made on first use and stopped when the process
 * ends. Start gives the postgres account a temporary folder, runs initdb there and starts the
 * server on a socket in that folder, trying up to five random ports. Start remembers success or
 * failure, so later calls return at once. CreateDatabase starts the server if needed, drops and
 * recreates a named database, and returns a connection string for it. The destructor stops the
 * server with a spawned process and deletes the folder.
 */
#include "tests/platform/pg_server.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "platform/data/ado.h"
#include "platform/data/backend.h"
#include "platform/data/connection.h"
#include "platform/exception.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/process_end.h"
#include "tests/support/tool_run.h"

namespace {
const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

// Output holds stdout and stderr merged; true only on a normal exit with code 0. When EndsWithin
// fails after 120000 ms, output names the command instead.
bool runAsPostgres(const QStringList& args, QString& output) {
  QProcess p;
  QStringList all{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")};
  all += args;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("runuser"), all);
  if (!EndsWithin(p, 120000)) {
    output = QStringLiteral("timed out: ") + args.join(QLatin1Char(' '));
    return false;
  }
  output = QString::fromLocal8Bit(p.readAll());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}  // namespace

// A function-local static: built on the first call and destroyed at exit, after the application
// object.
PgServer& PgServer::instance() {
  static PgServer server;
  return server;
}

bool PgServer::Start(QString& error) {
  if (started_) return true;
  // A failure is sticky: every later call repeats the first reason without trying again.
  if (failed_) { error = failure_; return false; }
  auto fail = [&](const QString& why) {
    failed_ = true;
    failure_ = why;
    error = why;
    return false;
  };
  struct passwd* pw = getpwnam("postgres");
  if (!pw) return fail(QStringLiteral("no postgres user on this machine"));
  // For example, pid 4321 and random 57 give <temp>/estate-pg-4321-57, keeping parallel test
  // processes apart.
  root_ = QDir::tempPath() + QStringLiteral("/estate-pg-%1-%2").arg(getpid()).arg(QRandomGenerator::global()->bounded(1000000));
  QDir().mkpath(root_);
  sockDir_ = root_ + QStringLiteral("/sock");
  QDir().mkpath(sockDir_);
  // initdb and the server run as postgres, so both folders must belong to that account.
  for (const QString& d : {root_, sockDir_}) {
    if (chown(d.toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid) != 0) return fail(QStringLiteral("cannot give %1 to postgres").arg(d));
    chmod(d.toLocal8Bit().constData(), 0700);
  }
  QString out;
  // Trust authentication lets the empty passwords in CreateDatabase's strings log in.
  if (!runAsPostgres({kBin + QStringLiteral("initdb"), QStringLiteral("-D"), root_ + QStringLiteral("/data"), QStringLiteral("-A"),
                      QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"),
                      QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
                     out))
    return fail(QStringLiteral("initdb failed: ") + out);
  // A private port: try a few in the high range.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // The sum is never negative, so ports fall in 20000..59999; pid 100, attempt 0, random 5000
    // give (700+5000)%40000=5700, port 25700.
    port_ = 20000 + int((getpid() * 7 + attempt * 997 + QRandomGenerator::global()->bounded(20000)) % 40000);
    QString opts = QStringLiteral("-c listen_addresses='' -k %1 -p %2 -c fsync=off").arg(sockDir_).arg(port_);
    if (runAsPostgres({kBin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), root_ + QStringLiteral("/data"), QStringLiteral("-o"), opts,
                       QStringLiteral("-l"), root_ + QStringLiteral("/log"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                       QStringLiteral("start")},
                      out)) {
      started_ = true;
      return true;
    }
  }
  return fail(QStringLiteral("pg_ctl start failed: ") + out);
}

QString PgServer::CreateDatabase(const QString& name, QString& error) {
  if (!Start(error)) return QString();
  // The admin string opens the postgres database, because the named one may not exist yet.
  QString admin = QStringLiteral("Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=postgres;Initial Catalog=postgres;Data Source=%1,%2")
                      .arg(sockDir_)
                      .arg(port_);
  try {
    TADOConnection c;
    c.ConnectionString = admin;
    c.Open();
    // The name is spliced in unquoted, so it must be a plain identifier; dropping first leaves
    // every caller with an empty database.
    c.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    c.Execute(QStringLiteral("CREATE DATABASE ") + name);
  } catch (const Exception& e) {
    error = e.message();
    return QString();
  }
  return QStringLiteral("Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=postgres;Initial Catalog=%1;Data Source=%2,%3;Workstation ID=%2")
      .arg(name, sockDir_)
      .arg(port_);
}

PgServer::~PgServer() {
  // Unless Start succeeded, nothing is stopped or removed.
  if (!started_) return;
  // Runs after the application object is gone: a plain process, no Qt one, waited for within a
  // bound (a server that does not stop is killed with its processes; the folder is temporary).
  std::string runuser = "runuser", user = "-u", postgres = "postgres", dashes = "--";
  std::string pgctl = (kBin + QStringLiteral("pg_ctl")).toStdString(), d = "-D", data = QFile::encodeName(root_ + QStringLiteral("/data")).toStdString();
  std::string m = "-m", immediate = "immediate", w = "-w", stop = "stop";
  // posix_spawn takes non-const char*, so the words live in local strings that outlast the wait.
  char* argv[] = {runuser.data(), user.data(), postgres.data(), dashes.data(), pgctl.data(), d.data(), data.data(),
                  m.data(), immediate.data(), w.data(), stop.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  // stderr joins stdout on /dev/null, so the stop prints nothing.
  posix_spawn_file_actions_adddup2(&quiet, 1, 2);
  pid_t stopper = 0;
  if (posix_spawnp(&stopper, "runuser", &quiet, nullptr, argv, environ) == 0) {
    int status = 0;
    if (!ReapWithin(stopper, 120000, &status)) {
      std::fprintf(stderr, "the test server did not stop in time; it was killed\n");
      KillProcessTree(stopper);
      // After the kill, a further 10000 ms is allowed to reap the process.
      ReapWithin(stopper, 10000, &status);
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing inside a destructor.
  std::filesystem::remove_all(QFile::encodeName(root_).toStdString(), ignored);
}

void OpenNewPgDatabase(TADOConnection& conn, const QString& name) {
  QString error;
  const QString cs = PgServer::instance().CreateDatabase(name, error);
  // On failure the ASSERT returns from this helper only, leaving conn unopened.
  ASSERT_FALSE(cs.isEmpty()) << "PostgreSQL test server: " << error.toStdString();
  conn.ConnectionString = cs;
  conn.Open();
}

void RunSchemaResource(TADOConnection& conn, const QString& resource) {
  QFile script(resource);
  ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << resource.toStdString();
  conn.backend_()->executeScript(QString::fromUtf8(script.readAll()));
}
