#include "tests/support/new_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/data/ado.h"

void OpenNewDatabase(TADOConnection* connection) {
  const QString file = TADOConnection::DatabaseFileFor(connection->ConnectionString);
  if (!file.isEmpty() && !QFileInfo::exists(file)) {
    // Made by the program's own path, a folder for each name and script, kept for the process.
    static QTemporaryDir made;
    static QHash<QByteArray, QString> madeFiles;
    const QString name = QFileInfo(file).fileName();
    const QByteArray key =
        QCryptographicHash::hash((name + QLatin1Char('\n') + TADOConnection::SchemaScriptFor(QFileInfo(file).completeBaseName()))
                                     .toUtf8(),
                                 QCryptographicHash::Sha1);
    QString source = madeFiles.value(key);
    if (source.isEmpty() && made.isValid()) {
      const QString folder = made.filePath(QString::number(madeFiles.size()));
      QString error;
      if (QDir().mkpath(folder) && TADOConnection::CreateDatabaseFile(QDir(folder).filePath(name), &error))
        source = madeFiles[key] = QDir(folder).filePath(name);
      else
        ADD_FAILURE() << "no new database " << name.toStdString() << ": " << error.toStdString();
    }
    // Where no file could be made beforehand, Open makes it (and says why it could not).
    if (!source.isEmpty() && !QFile::copy(source, file)) ADD_FAILURE() << "cannot copy a new database to " << file.toStdString();
  }
  connection->Open();
}
