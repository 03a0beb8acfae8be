#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
#include "grid/PrnDbgeh.h"

// The page setup of grid printing: margins, fitting, colours, row stretching and the print
// font, loaded from a print component and written back when confirmed.
class TfPrnDBGridEhSetupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TfPrnDBGridEhSetupDialog(QWidget* parent = nullptr);

  QGroupBox* gbPrintFields = nullptr;
  QLineEdit* seUpMargin = nullptr;
  QLineEdit* seLowMargin = nullptr;
  QLineEdit* seLeftMargin = nullptr;
  QLineEdit* seRightMargin = nullptr;
  QCheckBox* cbFitWidthToPage = nullptr;
  QGroupBox* rgFitingType = nullptr;
  QRadioButton* rbScaleGrid = nullptr;    // item 0
  QRadioButton* rbColWidths = nullptr;    // item 1
  QCheckBox* cbOptimalColWidths = nullptr;
  QCheckBox* cbAutoStretch = nullptr;
  QCheckBox* cbColored = nullptr;
  QLineEdit* ePrintFont = nullptr;
  QPushButton* bPrintFont = nullptr;
  QPushButton* bPrinterSetupDialog = nullptr;
  QPushButton* bOk = nullptr;
  QPushButton* bCancel = nullptr;

  // Fills the controls from the component.
  void LoadFrom(const TPrintDBGridEh* component);
  // Writes the controls back; raises EConvertError for a margin that is not a number.
  void StoreTo(TPrintDBGridEh* component) const;
  // Fills, shows modally and on OK stores; true when confirmed.
  bool Execute(TPrintDBGridEh* component);

  // On OK every margin must be a number from 0 to the largest that leaves a page of the list
  // a row and a column; otherwise the dialog stays open, saying which and the largest.
  void accept() override;

 private:
  void CheckMargins();
  QPointer<TPrintDBGridEh> component_;
  QStringList loadedTexts_;   // the margins as filled in
  void PrintFontClick();
  void PrinterSetupClick();
};

// The one page setup dialog of the program, created on first use.
TfPrnDBGridEhSetupDialog* SharedPageSetupDialog();
