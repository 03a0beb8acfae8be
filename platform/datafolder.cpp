/*
 * Works out the folder that holds the program's data and fills it with report templates. An
 * override set from code or the command line wins, then the environment variable, then the
 * platform's per-user application-data folder or a fallback under the home folder; each result is
 * made absolute and cleaned. DataFilePath builds on DataFolder, so ApplyDataFolderOption must run
 * before any path is asked for. Shipped templates are found beside the executable, in an installed
 * share folder or in the source tree, and are copied only under names still free in the data
 * folder.
 */
#include "platform/datafolder.h"
#include "platform/sourcetree.h"
#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace {
QString& overrideFolder() {
  // Process-wide override; empty means none is set.
  static QString folder;
  return folder;
}

// A relative folder resolves against the working directory at the moment of the call.
QString cleanAbsolute(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }
}  // namespace

void SetDataFolder(const QString& folder) {
  overrideFolder() = folder.isEmpty() ? QString() : cleanAbsolute(folder);
}

QString DataFolder() {
  if (!overrideFolder().isEmpty()) return overrideFolder();
  const QString fromEnvironment = qEnvironmentVariable(kDataFolderVariable);
  if (!fromEnvironment.isEmpty()) return cleanAbsolute(fromEnvironment);
  QString standard = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (standard.isEmpty()) standard = QDir::homePath() + QStringLiteral("/.local/share/estate");
  return cleanAbsolute(standard);
}

QString DataFilePath(const QString& name) { return DataFolder() + QLatin1Char('/') + name; }

bool ApplyDataFolderOption(const QStringList& arguments) {
  const QString option = QString::fromLatin1(kDataFolderOption);
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == option) {
      // Only the first occurrence counts: "--data-dir" given last, or followed by empty text,
      // fails without touching the folder.
      if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) return false;
      SetDataFolder(arguments[i + 1]);
      return true;
    }
    if (a.startsWith(option + QLatin1Char('='))) {
      const QString value = a.mid(option.size() + 1);
      if (value.isEmpty()) return false;
      SetDataFolder(value);
      return true;
    }
  }
  // A command line without the option succeeds and leaves the folder as it was.
  return true;
}

namespace {
const QStringList& templatePatterns() {
  static const QStringList patterns = {QStringLiteral("*.frf")};
  return patterns;
}

bool holdsTemplates(const QString& folder) {
  return !folder.isEmpty() && !QDir(folder).entryList(templatePatterns(), QDir::Files).isEmpty();
}
}  // namespace

QString ShippedTemplatesFolder() {
  QStringList candidates;
  // The executable's folder needs an application object; without one, only the source tree is
  // tried.
  if (QCoreApplication::instance()) {
    const QString program = QCoreApplication::applicationDirPath();
    candidates << program + QStringLiteral("/templates") << program + QStringLiteral("/../share/estate-office/templates");
  }
  candidates << SourceTreeDir() + QStringLiteral("/templates");
  for (const QString& folder : candidates)
    if (holdsTemplates(folder)) return QDir::cleanPath(QDir(folder).absolutePath());
  return QString();
}

TemplatesInstalled InstallShippedTemplates() {
  TemplatesInstalled result;
  const QString from = ShippedTemplatesFolder();
  const QString to = DataFolder();
  if (from.isEmpty()) {
    // Without templates of its own the office cannot print; one it keeps is enough.
    if (!holdsTemplates(to)) result.problem = QString::fromUtf8("找不到本程序附带的报表模板，数据文件夹中没有报表模板，不能打印。");
    return result;
  }
  if (!QDir().mkpath(to)) {
    result.problem = QString::fromUtf8("不能建立数据文件夹：") + QDir::toNativeSeparators(to);
    return result;
  }
  QStringList failed;
  for (const QString& name : QDir(from).entryList(templatePatterns(), QDir::Files, QDir::Name)) {
    const QString target = to + QLatin1Char('/') + name;
    // A file already there is skipped and appears in neither the copied nor the failed list.
    if (QFileInfo::exists(target)) continue;
    // Written whole, and named only while the name is free: never over another file.
    TWholeFile copy(target);
    QFile source(from + QLatin1Char('/') + name);
    // When commitIfAbsent reports the name taken, the template counts as neither copied nor
    // failed; a short write compared with the source size fails it.
    bool taken = false;
    if (copy.open(QIODevice::WriteOnly) && source.open(QIODevice::ReadOnly) && copy.write(source.readAll()) == source.size() &&
        copy.commitIfAbsent(&taken))
      result.copied << name;
    else if (!taken)
      failed << name;
  }
  if (!failed.isEmpty())
    result.problem = QString::fromUtf8("不能把报表模板复制到数据文件夹 %1：%2").arg(QDir::toNativeSeparators(to), failed.join(QString::fromUtf8("、")));
  return result;
}
