#include "platform/ui.h"

#include <QApplication>
#include <QDialog>
#include <QPageLayout>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTreeView>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>

#include "platform/enterkey.h"
#include "platform/openingfocus.h"
#include "platform/operatortext.h"
#include "platform/translations.h"

// ---------------------------------------------------------------------------------------
// Message boxes

QList<int> ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK: return {mrOk};
    case MsgButtons::OKCancel: return {mrOk, mrCancel};
    case MsgButtons::YesNo: return {mrYes, mrNo};
    case MsgButtons::YesNoCancel: return {mrYes, mrNo, mrCancel};
    case MsgButtons::AbortRetryIgnore: return {mrAbort, mrRetry, mrIgnore};
    case MsgButtons::RetryCancel: return {mrRetry, mrCancel};
    case MsgButtons::YesNoAll: return {mrYes, mrNo, mrAll};
  }
  return {mrOk};
}

QString ButtonCaption(int result) {
  switch (result) {
    case mrOk: return QString::fromUtf8("确定");
    case mrCancel: return QString::fromUtf8("取消");
    case mrAbort: return QString::fromUtf8("中止(&A)");
    case mrRetry: return QString::fromUtf8("重试(&R)");
    case mrIgnore: return QString::fromUtf8("忽略(&I)");
    case mrYes: return QString::fromUtf8("是(&Y)");
    case mrNo: return QString::fromUtf8("否(&N)");
    case mrAll: return QString::fromUtf8("全部(&A)");
    default: return QString();
  }
}

int DeclinedAnswer(const QList<int>& buttons) {
  for (int answer : {int(mrCancel), int(mrNo), int(mrAbort)})
    if (buttons.contains(answer)) return answer;
  return buttons.size() == 1 ? buttons.first() : int(mrCancel);
}

QString ApplicationTitle() { return QGuiApplication::applicationDisplayName(); }

namespace {

UiBackend* g_backend = nullptr;

int ShowRequest(MessageRequest request) {
  // The platform layers' English failure texts reach the operator in Chinese.
  request.text = OperatorText(request.text);
  if (request.buttons.isEmpty()) request.buttons = {mrOk};
  if (!request.buttons.contains(request.defaultButton)) request.defaultButton = request.buttons.first();
  return CurrentUiBackend().messageBox(request);
}

}  // namespace

int MessageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
               int defaultButton) {
  MessageRequest request;
  request.text = text;
  request.caption = caption;
  request.icon = icon;
  request.buttons = ButtonsOf(buttons);
  request.defaultButton = defaultButton;
  return ShowRequest(request);
}

int MessageBoxFlags(const QString& text, const QString& caption, int flags) {
  MsgButtons buttons = MsgButtons::OK;
  switch (flags & 0xF) {
    case MB_OKCANCEL: buttons = MsgButtons::OKCancel; break;
    case MB_ABORTRETRYIGNORE: buttons = MsgButtons::AbortRetryIgnore; break;
    case MB_YESNOCANCEL: buttons = MsgButtons::YesNoCancel; break;
    case MB_YESNO: buttons = MsgButtons::YesNo; break;
    case MB_RETRYCANCEL: buttons = MsgButtons::RetryCancel; break;
    default: buttons = MsgButtons::OK; break;
  }
  MsgIcon icon = MsgIcon::None;
  switch (flags & 0xF0) {
    case MB_ICONERROR: icon = MsgIcon::Error; break;
    case MB_ICONQUESTION: icon = MsgIcon::Question; break;
    case MB_ICONEXCLAMATION: icon = MsgIcon::Exclamation; break;
    case MB_ICONINFORMATION: icon = MsgIcon::Information; break;
    default: break;
  }
  const QList<int> list = ButtonsOf(buttons);
  const int index = (flags & 0xF00) >> 8;
  const int defaultButton = index < list.size() ? list[index] : list.first();
  return MessageBox(text, caption, icon, buttons, defaultButton);
}

int MessageDlg(const QString& text, TMsgDlgType type, const QList<int>& buttons, int defaultButton) {
  MessageRequest request;
  request.text = text;
  request.buttons = buttons;
  request.defaultButton = defaultButton;
  // Each type's icon and caption; a custom message has no icon and the program's title.
  struct Look {
    TMsgDlgType type;
    MsgIcon icon;
    const char* caption;
  };
  static const Look looks[] = {{mtWarning, MsgIcon::Exclamation, "警告"},
                               {mtError, MsgIcon::Error, "错误"},
                               {mtInformation, MsgIcon::Information, "信息"},
                               {mtConfirmation, MsgIcon::Question, "确认"}};
  request.caption = ApplicationTitle();
  for (const Look& look : looks)
    if (look.type == type) {
      request.icon = look.icon;
      request.caption = QString::fromUtf8(look.caption);
    }
  return ShowRequest(request);
}

void ShowNotice(const QString& text, const QString& caption) {
  MessageBox(text, caption, MsgIcon::Exclamation, MsgButtons::OK);
}

void ShowInformation(const QString& text, const QString& caption) {
  MessageBox(text, caption, MsgIcon::Information, MsgButtons::OK);
}

bool AskYesNo(const QString& text, const QString& caption, int defaultButton) {
  return MessageBox(text, caption, MsgIcon::Question, MsgButtons::YesNo, defaultButton) == mrYes;
}

void ShowError(const QString& text, const QString& caption) {
  MessageBox(text, caption, MsgIcon::Error, MsgButtons::OK);
}

void ShowMessage(const QString& text) { MessageBox(text, ApplicationTitle(), MsgIcon::None, MsgButtons::OK); }

void ShowException(const QString& message) {
  MessageBox(message, ApplicationTitle(), MsgIcon::Error, MsgButtons::OK);
}

// ---------------------------------------------------------------------------------------
// Common dialogs and modal windows: forwarded to the backend

void PrepareFileDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setLocale(ChineseLocale());
  dialog.setViewMode(QFileDialog::Detail);
  dialog.resize(std::max(dialog.width(), 820), std::max(dialog.height(), 480));
  if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

std::optional<QString> OpenFileDialog(const FileDialogRequest& request) {
  return CurrentUiBackend().openFile(request);
}
std::optional<QString> SaveFileDialog(const FileDialogRequest& request) {
  return CurrentUiBackend().saveFile(request);
}
std::optional<TColor> ColorDialog(TColor initial) { return CurrentUiBackend().chooseColor(initial); }
std::optional<TFont> FontDialog(const TFont& initial) { return CurrentUiBackend().chooseFont(initial); }
bool PrintDialog(PrintDialogRequest& request, QPrinter* printer) {
  return CurrentUiBackend().print(request, printer);
}
bool PrinterSetupDialog(PrinterSetupRequest& request, QPrinter* printer) {
  return CurrentUiBackend().printerSetup(request, printer);
}

void ApplyPrintChoice(const PrintDialogRequest& request, QPrinter* printer) {
  if (!printer) return;
  if (request.printToFile && !request.outputFileName.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(request.outputFileName);
  } else {
    // A real printer: the output file of an earlier run must not divert this one.
    printer->setOutputFileName(QString());
    printer->setOutputFormat(QPrinter::NativeFormat);
    if (!request.printerName.isEmpty()) printer->setPrinterName(request.printerName);
  }
  printer->setCopyCount(std::max(1, request.copies));
  printer->setCollateCopies(request.collate);
  if (request.range == PrintDialogRequest::PageRange) {
    printer->setPrintRange(QPrinter::PageRange);
    printer->setFromTo(request.fromPage, request.toPage);
  } else {
    printer->setPrintRange(request.range == PrintDialogRequest::Selection ? QPrinter::Selection : QPrinter::AllPages);
    printer->setFromTo(0, 0);
  }
  if (request.pageSize.isValid()) printer->setPageSize(request.pageSize);
  printer->setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void DescribePrinter(PrintDialogRequest& request, const QPrinter* printer) {
  if (!printer) return;
  request.printToFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
  request.outputFileName = printer->outputFileName();
  request.printerName = request.printToFile ? QString() : printer->printerName();
  request.copies = printer->copyCount();
  request.collate = printer->collateCopies();
  request.pageSize = printer->pageLayout().pageSize();
  request.landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
}

void ApplyPrinterSetup(const PrinterSetupRequest& request, QPrinter* printer) {
  if (!printer) return;
  if (!request.printerName.isEmpty() && printer->outputFormat() == QPrinter::NativeFormat)
    printer->setPrinterName(request.printerName);
  if (request.pageSize.isValid()) printer->setPageSize(request.pageSize);
  printer->setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QStringList InstalledPrinterNames() { return QPrinterInfo::availablePrinterNames(); }
QString DefaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }
bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
  return CurrentUiBackend().inputQuery(caption, prompt, value);
}
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
  QString value = defaultValue;
  return InputQuery(caption, prompt, value) ? value : defaultValue;
}
int RunModal(QDialog* dialog) {
  FocusOnOpening(dialog);
  KeepEnterForBoxes(dialog);
  return CurrentUiBackend().runModal(dialog);
}

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString description = parts[i];
    // The description often repeats the patterns ("文本文件(*.txt)"); Qt reads the patterns
    // from the last parenthesis, so they are given once more in Qt's form, unless the
    // description ends with exactly them.
    const QString qtPatterns = QLatin1Char('(') + patterns.simplified() + QLatin1Char(')');
    if (description.trimmed().endsWith(qtPatterns)) out << description.trimmed();
    else out << description + QLatin1Char(' ') + qtPatterns;
  }
  if (out.isEmpty() && !filter.isEmpty() && parts.size() == 1) out << filter;
  return out.join(QStringLiteral(";;"));
}

QString ApplyDefaultExt(const QString& fileName, const QString& defaultExt) {
  if (fileName.isEmpty() || defaultExt.isEmpty()) return fileName;
  if (!QFileInfo(fileName).suffix().isEmpty()) return fileName;
  QString ext = defaultExt;
  if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
  return fileName + QLatin1Char('.') + ext;
}

UiBackend* SetUiBackend(UiBackend* backend) {
  UiBackend* previous = g_backend ? g_backend : &QtUiBackend();
  g_backend = backend;
  return previous;
}

UiBackend& CurrentUiBackend() { return g_backend ? *g_backend : QtUiBackend(); }

// ---------------------------------------------------------------------------------------
// The Qt backend

namespace {

QString InitialPath(const FileDialogRequest& request) {
  if (request.fileName.isEmpty()) return request.initialDir;
  if (request.initialDir.isEmpty() || QFileInfo(request.fileName).isAbsolute()) return request.fileName;
  return QDir(request.initialDir).filePath(request.fileName);
}

QString SelectedFilter(const FileDialogRequest& request) {
  const QStringList filters = QtFileFilter(request.filter).split(QStringLiteral(";;"));
  const int index = request.filterIndex - 1;
  return index >= 0 && index < filters.size() ? filters[index] : QString();
}

// The extension of a Qt filter's first pattern ("表单 (*.frf *.frt)" gives "frf"); empty when
// the pattern names no single extension ("*.*", "*").
QString FilterExtension(const QString& filter) {
  const int open = int(filter.lastIndexOf(QLatin1Char('(')));
  const int close = int(filter.lastIndexOf(QLatin1Char(')')));
  if (open < 0 || close < open) return QString();
  const QString first = filter.mid(open + 1, close - open - 1).simplified().section(QLatin1Char(' '), 0, 0);
  if (!first.startsWith(QStringLiteral("*."))) return QString();
  const QString ext = first.mid(2);
  return ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')) ? QString() : ext;
}

// Tells the caller which filter the operator left chosen (1-based), when it asked.
void ReportChosenFilter(const FileDialogRequest& request, const QString& selected) {
  if (!request.chosenFilterIndex) return;
  const QStringList filters = QtFileFilter(request.filter).split(QStringLiteral(";;"));
  const int index = int(filters.indexOf(selected));
  *request.chosenFilterIndex = index >= 0 ? index + 1 : request.filterIndex;
}

// The windows still shown are painted at once and the screen is told: the place of a box or
// dialog that just closed is theirs again. Work that follows on this thread (a restore after
// its question, an export after its file) would otherwise leave the closed window drawn over
// them until it ends.
void paintShownWindowsNow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->repaint();
  QGuiApplication::sync();
}

// The file dialog of `request` set up as the program shows it: named `name` (the tests find it by
// it), opening or saving as `mode` says, the files it takes, the program's look and texts, and
// the type the caller asked for chosen.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, const char* name,
                     QFileDialog::AcceptMode mode, QFileDialog::FileMode files) {
  dialog.setObjectName(QString::fromLatin1(name));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(files);
  PrepareFileDialog(dialog);
  const QString selected = SelectedFilter(request);
  if (!selected.isEmpty()) dialog.selectNameFilter(selected);
}

// Runs `dialog` and gives the file the operator chose (none where they cancelled or chose none),
// telling the caller of `request` the type left chosen; the windows under it are painted again.
std::optional<QString> ChosenFile(QFileDialog& dialog, const FileDialogRequest& request) {
  const int answer = dialog.exec();
  dialog.hide();
  paintShownWindowsNow();
  if (answer != QDialog::Accepted) return std::nullopt;
  const QString name = dialog.selectedFiles().value(0);
  if (name.isEmpty()) return std::nullopt;
  ReportChosenFilter(request, dialog.selectedNameFilter());
  return name;
}

// A message taller than the screen (the start's list of values another tool left, say) would
// put its buttons and its end below the screen: its text then scrolls in a pane as tall as the
// screen allows, as wide as the box may grow, the buttons under it.
void ScrollLongText(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  if (!label || !grid || !screen) return;
  const QRect available = screen->availableGeometry();
  // The widest the box makes itself (its icon and margins beside the text).
  const int widest = available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
  const int paneWidth = std::max(240, widest - 140);
  const QFontMetrics fm(label->font());
  const int textWidth = paneWidth - 40;
  const QRect needed = fm.boundingRect(QRect(0, 0, textWidth, 1 << 24), Qt::TextWordWrap | Qt::AlignLeft, label->text());
  // Room for the title bar, the box's margins and its buttons.
  const int room = std::max(available.height() - 6 * fm.height() - 120, 4 * fm.height());
  if (needed.height() <= room) return;
  auto* pane = new QPlainTextEdit(&box);
  pane->setObjectName(QStringLiteral("qt_msgbox_scrolled_text"));
  pane->setReadOnly(true);
  pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  pane->setFont(label->font());
  pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setPlainText(label->text());
  pane->setFixedSize(paneWidth, room);
  grid->replaceWidget(label, pane);
  label->hide();
}

class QtBackend final : public UiBackend {
 public:
  int messageBox(const MessageRequest& request) override {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    switch (request.icon) {
      case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
      case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
      case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
      case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
      case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    }
    QList<QPair<QAbstractButton*, int>> map;
    const int declined = DeclinedAnswer(request.buttons);
    for (int result : request.buttons) {
      // Escape and the close button answer Cancel, No or the only button; never Abort or Retry
      // (a box of those stays until one is pressed).
      const QMessageBox::ButtonRole role = result == mrCancel ? QMessageBox::RejectRole
                                           : result == mrNo   ? QMessageBox::NoRole
                                                              : QMessageBox::AcceptRole;
      QPushButton* button = box.addButton(ButtonCaption(result), role);
      map.append({button, result});
      if (result == request.defaultButton) box.setDefaultButton(button);
      if (result == declined && result != mrAbort) box.setEscapeButton(button);
    }
    // A short message makes a narrow box whose caption the title bar cuts ("提…"): the box is
    // at least as wide as its caption with the program's name and the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
      const QString title = request.caption + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
      const int width = box.fontMetrics().horizontalAdvance(title) + 140;
      grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                    grid->columnCount());
    }
    ScrollLongText(box);
    box.exec();
    box.hide();
    paintShownWindowsNow();
    for (const auto& [button, result] : map)
      if (box.clickedButton() == button) return result;
    return declined;
  }

  std::optional<QString> openFile(const FileDialogRequest& request) override {
    QFileDialog dialog(QApplication::activeWindow(), request.title, InitialPath(request), QtFileFilter(request.filter));
    SetUpFileDialog(dialog, request, "OpenFileDialog", QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    return ChosenFile(dialog, request);
  }

  std::optional<QString> saveFile(const FileDialogRequest& request) override {
    QFileDialog dialog(QApplication::activeWindow(), request.title, InitialPath(request), QtFileFilter(request.filter));
    SetUpFileDialog(dialog, request, "SaveFileDialog", QFileDialog::AcceptSave, QFileDialog::AnyFile);
    if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A bare name takes the extension of the type chosen when the dialog is accepted, and the
    // dialog adds it before it looks for the file: the overwrite question names the file that
    // is written, and no other file is replaced without one.
    auto follow = [&dialog, &request](const QString& filter) {
      const QString ext = FilterExtension(filter);
      QString suffix = ext.isEmpty() ? request.defaultExt : ext;
      if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
      dialog.setDefaultSuffix(suffix);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    follow(dialog.selectedNameFilter());
    const std::optional<QString> name = ChosenFile(dialog, request);
    if (!name) return std::nullopt;
    return ApplyDefaultExt(*name, request.defaultExt);
  }

  std::optional<TColor> chooseColor(TColor initial) override {
    const QColor color = QColorDialog::getColor(ToQColor(initial), QApplication::activeWindow());
    paintShownWindowsNow();
    if (!color.isValid()) return std::nullopt;
    return FromQColor(color);
  }

  std::optional<TFont> chooseFont(const TFont& initial) override {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial.toQFont(), QApplication::activeWindow());
    paintShownWindowsNow();
    if (!ok) return std::nullopt;
    TFont result = TFont::fromQFont(font, initial.color(), initial.pixelsPerInch());
    result.setCharset(initial.charset());
    return result;
  }

  bool print(PrintDialogRequest& request, QPrinter* printer) override {
    QPrinter local(QPrinter::HighResolution);
    QPrinter* target = printer ? printer : &local;
    ApplyPrintChoice(request, target);
    if (!request.documentName.isEmpty()) target->setDocName(request.documentName);
    // Without a printer the job goes into a PDF file: one is proposed in the documents folder.
    if (target->outputFileName().isEmpty() && InstalledPrinterNames().isEmpty()) {
      const QString name = target->docName().isEmpty() ? QString::fromUtf8("打印") : target->docName();
      QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
      target->setOutputFileName(QDir(folder).filePath(name + QStringLiteral(".pdf")));
    }
    // The dialog lists the printers installed now, and always "Print to File (PDF)".
    QPrintDialog dialog(target, QApplication::activeWindow());
    dialog.setMinMax(request.minPage, request.maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The dialog's page setup offers only named papers: accepted as it opened, it turned a form's
    // own paper (a receipt's) into one of them, and the page printed was not the page previewed.
    // The paper and orientation stay as asked unless the clerk opened the dialog's properties,
    // where they are chosen.
    const QPageLayout asked = target->pageLayout();
    struct PropertiesOpened : QObject {
      QObject* dialog = nullptr;
      bool opened = false;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched != dialog && qobject_cast<QDialog*>(watched))
          for (QObject* p = watched->parent(); p; p = p->parent())
            if (p == dialog) opened = true;
        return false;
      }
    } properties;
    properties.dialog = &dialog;
    qApp->installEventFilter(&properties);
    const int answer = dialog.exec();
    qApp->removeEventFilter(&properties);
    dialog.hide();
    paintShownWindowsNow();
    if (answer != QDialog::Accepted) return false;
    if (!properties.opened) target->setPageLayout(asked);
    switch (dialog.printRange()) {
      case QAbstractPrintDialog::PageRange:
        request.range = PrintDialogRequest::PageRange;
        request.fromPage = target->fromPage();
        request.toPage = target->toPage();
        break;
      case QAbstractPrintDialog::Selection: request.range = PrintDialogRequest::Selection; break;
      default: request.range = PrintDialogRequest::AllPages; break;
    }
    DescribePrinter(request, target);
    return true;
  }

  bool printerSetup(PrinterSetupRequest& request, QPrinter* printer) override {
    QPrinter local(QPrinter::HighResolution);
    QPrinter* target = printer ? printer : &local;
    if (!request.printerName.isEmpty()) target->setPrinterName(request.printerName);
    target->setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dialog(target, QApplication::activeWindow());
    const int answer = dialog.exec();
    dialog.hide();
    paintShownWindowsNow();
    if (answer != QDialog::Accepted) return false;
    request.printerName = target->printerName();
    request.landscape = target->pageLayout().orientation() == QPageLayout::Landscape;
    request.paperName = target->pageLayout().pageSize().name();
    request.pageSize = target->pageLayout().pageSize();
    return true;
  }

  bool inputQuery(const QString& caption, const QString& prompt, QString& value) override {
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    paintShownWindowsNow();
    if (!ok) return false;
    value = text;
    return true;
  }

  int runModal(QDialog* dialog) override {
    const int answer = dialog->exec();
    paintShownWindowsNow();
    return answer;
  }
};

}  // namespace

UiBackend& QtUiBackend() {
  static QtBackend backend;
  return backend;
}
