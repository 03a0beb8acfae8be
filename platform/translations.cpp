#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

QString QtTranslationsDir() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallQtChineseTranslations() {
  static QTranslator* installed = nullptr;
  if (installed) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QtTranslationsDir())) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  UseChineseLocale();
  return true;
}

void UseChineseLocaleEnvironment() {
  // LC_ALL beats every category: its value goes to LANG, which every category the program does
  // not set still falls back to, and the program's own categories are set below it.
  const QByteArray all = qgetenv("LC_ALL");
  if (!all.isEmpty()) {
    for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_PAPER", "LC_NAME",
                                 "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
      qunsetenv(category);
    qputenv("LANG", all);
    qunsetenv("LC_ALL");
  }
  // Only the categories the toolkit reads for dates and texts: the C library's numbers and
  // character classes stay as they were (the program formats with its own routines).
  qputenv("LC_TIME", "zh_CN.UTF-8");
  qputenv("LC_MESSAGES", "zh_CN.UTF-8");
  // The list of languages a desktop sets beside its language ("en_US:en") goes before
  // LC_MESSAGES: the toolkit names the kinds of files (a file dialog's "SQLite3 database") in
  // its first language. The texts follow LC_MESSAGES; the locale that orders and compares
  // names does not change.
  qputenv("LANGUAGE", "zh_CN:zh");
}

namespace {
// Qt 6 asks the file kinds ("Folder", "%1 File", "Drive") under a context its Chinese
// translations do not hold yet; they keep the same texts under the file dialog's and the file
// model's contexts, which this translator looks them up in.
class FileKindTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileIconProvider") != 0)
      return QString();
    for (const char* older : {"QFileDialog", "QFileSystemModel"}) {
      QString text = QCoreApplication::translate(older, source, nullptr, n);
      if (text != QLatin1String(source)) return text;
      text = QCoreApplication::translate(older, source, disambiguation, n);
      if (text != QLatin1String(source)) return text;
    }
    return QString();
  }
};
}  // namespace

QLocale ChineseLocale() { return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China); }

void UseChineseLocale() {
  static QTranslator* kinds = nullptr;
  if (kinds || !QCoreApplication::instance()) return;
  kinds = new FileKindTranslator(QCoreApplication::instance());
  QCoreApplication::installTranslator(kinds);
}
