#include "tests/support/new_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <gtest/gtest.h>

#include "platform/data/ado.h"
#include "tests/support/made_once.h"

void OpenNewDatabase(TADOConnection* connection) {
  const QString file = TADOConnection::DatabaseFileFor(connection->ConnectionString);
  if (!file.isEmpty() && !QFileInfo::exists(file)) {
    // Made by the program's own path once a run for each name and script (MadeOnceARun: the
    // processes of the run that ask meanwhile wait for it), looked up once a process.
    static QHash<QByteArray, QString> madeFiles;
    const QString name = QFileInfo(file).fileName();
    const QByteArray words = (name + QLatin1Char('\n') + TADOConnection::SchemaScriptFor(QFileInfo(file).completeBaseName())).toUtf8();
    const QByteArray key = QCryptographicHash::hash(words, QCryptographicHash::Sha1);
    QString source = madeFiles.value(key);
    if (source.isEmpty()) {
      const QString folder = MadeOnceARun("new-database", words, [&name](const QString& making) {
        QString error;
        if (!TADOConnection::CreateDatabaseFile(QDir(making).filePath(name), &error))
          ADD_FAILURE() << "no new database " << name.toStdString() << ": " << error.toStdString();
      });
      if (!folder.isEmpty()) source = madeFiles[key] = QDir(folder).filePath(name);
    }
    // Where no file could be made beforehand, Open makes it (and says why it could not).
    if (!source.isEmpty() && !QFile::copy(source, file)) ADD_FAILURE() << "cannot copy a new database to " << file.toStdString();
  }
  connection->Open();
}
