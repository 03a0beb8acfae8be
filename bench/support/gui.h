#pragma once

#include <QApplication>
#include <memory>

#include "platform/fonts.h"

// The application a benchmark of windows runs in: offscreen unless a platform is named, with
// the program's fonts installed before it starts and its default font applied.
inline std::unique_ptr<QApplication> NewBenchApplication(int& argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  InstallProgramFonts();
  auto app = std::make_unique<QApplication>(argc, argv);
  ApplyDefaultApplicationFont();
  return app;
}
