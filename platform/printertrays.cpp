/*
 * Lists the paper trays of a named print queue, each as its keyword, the name shown for it and a
 * number. PrinterTrays looks up the queue and asks for its media-source choices first. Only when
 * those give none does it read the InputSlot choices from the queue's option file. Both paths
 * number every tray through TrayCode.
 */
#include "platform/printertrays.h"

#include <QFile>
#include <QHash>
#include <cups/cups.h>

#include "platform/loadedlibraries.h"

// The option file of a queue is read through the older interface, which is marked outdated but
// is still the only way to a queue's own tray choices.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

int TrayCode(const QString& keyword, int index) {
  static const QHash<QString, int> codes = {
      {QStringLiteral("top"), 1},          {QStringLiteral("upper"), 1},
      {QStringLiteral("tray-1"), 1},       {QStringLiteral("tray1"), 1},
      {QStringLiteral("bottom"), 2},       {QStringLiteral("lower"), 2},
      {QStringLiteral("tray-2"), 2},       {QStringLiteral("tray2"), 2},
      {QStringLiteral("middle"), 3},       {QStringLiteral("tray-3"), 3},
      {QStringLiteral("tray3"), 3},        {QStringLiteral("manual"), 4},
      {QStringLiteral("manualfeed"), 4},   {QStringLiteral("by-pass-tray"), 4},
      {QStringLiteral("envelope"), 5},     {QStringLiteral("auto"), 7},
      {QStringLiteral("autoselect"), 7},   {QStringLiteral("default"), 7},
      {QStringLiteral("large-capacity"), 11}, {QStringLiteral("largecapacity"), 11},
  };
  // Known keywords match in any letter case. Any other keyword gets 256 plus its position among
  // the trays gathered so far: for example, an unknown third tray (index 2) gets 258.
  return codes.value(keyword.toLower(), 256 + index);
}

namespace {

QList<PrinterTray> mediaSources(cups_dest_t* dest) {
  QList<PrinterTray> trays;
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  if (!info) return trays;
  if (ipp_attribute_t* attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media-source")) {
    for (int i = 0; i < ippGetCount(attr); ++i) {
      const char* keyword = ippGetString(attr, i, nullptr);
      // A skipped null keyword takes no position, so the index passed on counts only the trays
      // kept.
      if (!keyword) continue;
      // With no localized text, the keyword itself is shown.
      const char* shown = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, "media-source", keyword);
      const QString k = QString::fromUtf8(keyword);
      trays.append({k, shown ? QString::fromUtf8(shown) : k, TrayCode(k, int(trays.size()))});
    }
  }
  // Reached whether or not the attribute exists; only a null info returns before it.
  cupsFreeDestInfo(info);
  return trays;
}

QList<PrinterTray> inputSlots(const QByteArray& printer) {
  QList<PrinterTray> trays;
  const char* file = cupsGetPPD(printer.constData());
  if (!file) return trays;
  const QByteArray path(file);
  if (ppd_file_t* ppd = ppdOpenFile(path.constData())) {
    if (ppd_option_t* slot = ppdFindOption(ppd, "InputSlot")) {
      for (int i = 0; i < slot->num_choices; ++i) {
        const QString k = QString::fromUtf8(slot->choices[i].choice);
        const QString shown = QString::fromUtf8(slot->choices[i].text);
        trays.append({k, shown.isEmpty() ? k : shown, TrayCode(k, int(trays.size()))});
      }
    }
    ppdClose(ppd);
  }
  // cupsGetPPD hands back a temporary copy, which is removed here even when ppdOpenFile fails.
  QFile::remove(QString::fromLocal8Bit(path));
  return trays;
}

}  // namespace

QList<PrinterTray> PrinterTrays(const QString& printer) {
  // An empty name or a failed print server library gives no trays without asking the server.
  if (printer.isEmpty() || !LoadedLibraryProblem(LoadedLibrary::PrintServer).isEmpty()) return {};
  const QByteArray name = printer.toUtf8();
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
  if (!dest) return {};
  QList<PrinterTray> trays = mediaSources(dest);
  // The dest is freed before the fallback, which needs only the name.
  cupsFreeDests(1, dest);
  if (trays.isEmpty()) trays = inputSlots(name);
  return trays;
}

#pragma GCC diagnostic pop
