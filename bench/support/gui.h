#pragma once

#include <QApplication>
#include <memory>

#include <QDialog>

#include "grid/DBGridEh.h"
#include "platform/data/dataset.h"
#include "platform/fonts.h"
#include "platform/ui.h"

// The application a benchmark of windows runs in: offscreen unless a platform is named, with
// the program's fonts installed before it starts and its default font applied.
inline std::unique_ptr<QApplication> NewBenchApplication(int& argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  InstallProgramFonts();
  auto app = std::make_unique<QApplication>(argc, argv);
  ApplyDefaultApplicationFont();
  return app;
}

// The answers a benchmark gives to every file, colour, font, print and input dialog: none, as a
// clerk pressing 取消. A benchmark answers messages and modal windows itself.
class BenchDecliningUi : public UiBackend {
 public:
  std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<TColor> chooseColor(TColor) override { return std::nullopt; }
  std::optional<TFont> chooseFont(const TFont&) override { return std::nullopt; }
  bool print(PrintDialogRequest&, QPrinter*) override { return false; }
  bool printerSetup(PrinterSetupRequest&, QPrinter*) override { return false; }
  bool inputQuery(const QString&, const QString&, QString&) override { return false; }
};

// The grid of the list a window shows most of (the most rows read), or null.
inline TDBGridEh* MainGrid(QDialog* window) {
  TDBGridEh* best = nullptr;
  int rows = -1;
  for (TDBGridEh* grid : window->findChildren<TDBGridEh*>()) {
    TDataSet* ds = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    const int n = ds && ds->Active() ? ds->ReadRecordCount() : 0;
    if (n > rows) {
      rows = n;
      best = grid;
    }
  }
  return best;
}
