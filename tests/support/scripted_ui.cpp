/*
 * Stands in for the program's UI backend in tests: every message box, file, colour, font, print,
 * printer-setup, input and modal-window request is answered from a queue of scripted answers and
 * recorded for later assertions. The constructor installs the object as the backend and keeps the
 * one it replaced, which the destructor reinstates. Each override calls take, which pops the front
 * answer only when its kind matches the dialog now asked for and otherwise fails the test, leaving
 * the queue untouched. The queue's order is therefore the order in which the test must meet the
 * dialogs; OK-only boxes take nothing from it.
 */
#include "tests/support/scripted_ui.h"

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives the icon's word for failure messages; a value outside the enum yields an empty string.
QString IconName(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QStringLiteral("none");
    case MsgIcon::Exclamation: return QStringLiteral("exclamation");
    case MsgIcon::Information: return QStringLiteral("information");
    case MsgIcon::Question: return QStringLiteral("question");
    case MsgIcon::Error: return QStringLiteral("error");
  }
  return QString();
}

// Buttons appear as their numeric values joined by commas, so a box offering mrYes and mrNo reads
// "buttons <yes>,<no>" with those numbers.
QString Describe(const MessageRequest& r) {
  QStringList buttons;
  for (int b : r.buttons) buttons << QString::number(b);
  return QStringLiteral("message box \"%1\" captioned \"%2\" (icon %3, buttons %4)")
      .arg(r.text, r.caption, IconName(r.icon), buttons.join(QLatin1Char(',')));
}

// The answer a box gets when the script did not give one: the one that changes nothing.
int SafeAnswer(const QList<int>& buttons) {
  // Cancel wins over No, and No over Ignore: {mrYes, mrNo, mrCancel} gives mrCancel, {mrYes, mrNo}
  // gives mrNo.
  for (int b : {int(mrCancel), int(mrNo), int(mrIgnore)})
    if (buttons.contains(b)) return b;
  // An empty list gives mrOk; a list with none of the three, such as {mrOk, mrYes}, gives its last
  // entry.
  return buttons.isEmpty() ? int(mrOk) : buttons.last();
}

}  // namespace

// The object is the backend from construction on; the backend it displaced is kept for the
// destructor.
ScriptedUi::ScriptedUi() : previous_(SetUiBackend(this)) {}

ScriptedUi::~ScriptedUi() {
  // When the displaced backend was QtUiBackend(), nullptr is passed instead of its address; any
  // other earlier backend is put back as it was.
  SetUiBackend(previous_ == &QtUiBackend() ? nullptr : previous_);
  // Unused answers fail the test, listed by kind in queue order.
  if (!answers_.empty()) {
    QStringList left;
    for (const Answer& a : answers_) left << describe(a.kind);
    ADD_FAILURE() << "scripted answers were never used: " << left.join(QStringLiteral(", ")).toStdString();
  }
}

QString ScriptedUi::describe(Dialog kind) {
  switch (kind) {
    case Dialog::Message: return QStringLiteral("message box");
    case Dialog::OpenFile: return QStringLiteral("open-file dialog");
    case Dialog::SaveFile: return QStringLiteral("save-file dialog");
    case Dialog::Color: return QStringLiteral("colour dialog");
    case Dialog::Font: return QStringLiteral("font dialog");
    case Dialog::Print: return QStringLiteral("print dialog");
    case Dialog::PrinterSetup: return QStringLiteral("printer-setup dialog");
    case Dialog::Input: return QStringLiteral("input box");
    case Dialog::Modal: return QStringLiteral("modal window");
  }
  return QString();
}

// Appends to the back of the queue and returns *this so calls chain, e.g.
// ui.answerMessage(mrYes).answerOpenFile(name).
ScriptedUi& ScriptedUi::push(Answer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

// Each answer sets one field of a fresh Answer of its kind; every other field keeps its default.
ScriptedUi& ScriptedUi::answerMessage(int result) { return pushWith(Dialog::Message, &Answer::button, result); }
ScriptedUi& ScriptedUi::answerOpenFile(const QString& fileName) {
  return pushWith(Dialog::OpenFile, &Answer::text, fileName);
}
ScriptedUi& ScriptedUi::answerSaveFile(const QString& fileName) {
  return pushWith(Dialog::SaveFile, &Answer::text, fileName);
}
ScriptedUi& ScriptedUi::answerColor(TColor color) { return pushWith(Dialog::Color, &Answer::color, color); }
ScriptedUi& ScriptedUi::answerFont(const TFont& font) { return pushWith(Dialog::Font, &Answer::font, font); }
ScriptedUi& ScriptedUi::answerPrint(std::function<void(PrintDialogRequest&)> choose) {
  return pushWith(Dialog::Print, &Answer::print, std::move(choose));
}
ScriptedUi& ScriptedUi::answerPrinterSetup(std::function<void(PrinterSetupRequest&)> choose) {
  return pushWith(Dialog::PrinterSetup, &Answer::setup, std::move(choose));
}
ScriptedUi& ScriptedUi::answerInput(const QString& value) { return pushWith(Dialog::Input, &Answer::text, value); }
// Works for any kind, but the kind must still match the dialog that actually comes next.
ScriptedUi& ScriptedUi::cancel(Dialog kind) { return pushWith(kind, &Answer::cancel, true); }
ScriptedUi& ScriptedUi::onModal(std::function<void(QDialog*)> act) {
  return pushWith(Dialog::Modal, &Answer::modal, std::move(act));
}

const ScriptedUi::Message& ScriptedUi::lastMessage() const {
  // Returned after the failure so the caller still gets a valid reference: empty text, answer
  // mrNone.
  static const Message none;
  if (messages_.isEmpty()) {
    ADD_FAILURE() << "no message box was shown";
    return none;
  }
  return messages_.last();
}

QStringList ScriptedUi::messageTexts() const {
  QStringList out;
  for (const Message& m : messages_) out << m.text;
  return out;
}

bool ScriptedUi::take(Dialog kind, const QString& what, Answer* out) {
  // The kind is recorded before any check, so dialogs() lists unanswered dialogs too.
  dialogs_.append(kind);
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected " << what.toStdString() << ": no scripted answer";
    return false;
  }
  // On a mismatch the front answer stays queued; if nothing later takes it, the destructor reports
  // it as well.
  if (answers_.front().kind != kind) {
    ADD_FAILURE() << "unexpected " << what.toStdString() << ": the next scripted answer is for a "
                  << describe(answers_.front().kind).toStdString();
    return false;
  }
  *out = std::move(answers_.front());
  answers_.pop_front();
  return true;
}

int ScriptedUi::messageBox(const MessageRequest& request) {
  Message shown{request.text, request.caption, request.icon, request.buttons, request.defaultButton};
  // Only a list equal to exactly {mrOk} counts as a notice; {mrOk, mrCancel} takes the question
  // path below.
  if (request.buttons == QList<int>{mrOk}) {
    // whileTold runs before the box is recorded, so messages() does not yet hold it.
    if (whileTold) whileTold(request.text);
    dialogs_.append(Dialog::Message);
    shown.answer = mrOk;
    messages_.append(shown);
    return mrOk;
  }
  if (whileAsked) whileAsked();
  Answer a;
  // Stays the answer whenever take fails or the scripted answer does not fit this box.
  int result = SafeAnswer(request.buttons);
  if (take(Dialog::Message, Describe(request), &a)) {
    if (a.cancel) {
      if (request.buttons.contains(mrCancel)) {
        result = mrCancel;
      } else {
        // A box without Cancel, such as {mrYes, mrNo}, keeps the default answer mrNo.
        ADD_FAILURE() << Describe(request).toStdString() << " cannot be cancelled: it has no Cancel button";
      }
    } else if (request.buttons.contains(a.button)) {
      result = a.button;
    } else {
      ADD_FAILURE() << "scripted answer " << a.button << " is not a button of " << Describe(request).toStdString();
    }
  }
  // The recorded answer is the one actually returned, whether scripted or the default.
  shown.answer = result;
  messages_.append(shown);
  return result;
}

std::optional<QString> ScriptedUi::openFile(const FileDialogRequest& request) {
  // Recorded before take, so a request with no matching answer is still kept.
  fileRequests_.append(request);
  Answer a;
  if (!take(Dialog::OpenFile, QStringLiteral("open-file dialog \"%1\"").arg(request.title), &a) || a.cancel)
    return std::nullopt;
  return a.text;
}

std::optional<QString> ScriptedUi::saveFile(const FileDialogRequest& request) {
  fileRequests_.append(request);
  Answer a;
  if (!take(Dialog::SaveFile, QStringLiteral("save-file dialog \"%1\"").arg(request.title), &a) || a.cancel)
    return std::nullopt;
  // A scripted answer names a file; the filter stays the one the dialog opened with.
  if (request.chosenFilterIndex) *request.chosenFilterIndex = request.filterIndex;
  // The scripted name goes through ApplyDefaultExt with the request's default extension before it
  // is returned.
  return ApplyDefaultExt(a.text, request.defaultExt);
}

// The initial colour is ignored; the scripted colour is returned as given.
std::optional<TColor> ScriptedUi::chooseColor(TColor) {
  Answer a;
  if (!take(Dialog::Color, describe(Dialog::Color), &a) || a.cancel) return std::nullopt;
  return a.color;
}

std::optional<TFont> ScriptedUi::chooseFont(const TFont&) {
  Answer a;
  if (!take(Dialog::Font, describe(Dialog::Font), &a) || a.cancel) return std::nullopt;
  return a.font;
}

bool ScriptedUi::print(PrintDialogRequest& request, QPrinter*) {
  // QVector stores a copy, so printRequests() shows the request as the program made it, before any
  // `choose` alters it.
  printRequests_.append(request);
  Answer a;
  if (!take(Dialog::Print, describe(Dialog::Print), &a) || a.cancel) return false;
  // With no `choose`, the request is left as it came and the dialog still counts as accepted.
  if (a.print) a.print(request);
  return true;
}

bool ScriptedUi::printerSetup(PrinterSetupRequest& request, QPrinter*) {
  Answer a;
  if (!take(Dialog::PrinterSetup, describe(Dialog::PrinterSetup), &a) || a.cancel) return false;
  if (a.setup) a.setup(request);
  return true;
}

bool ScriptedUi::inputQuery(const QString& caption, const QString& prompt, QString& value) {
  Answer a;
  // On failure or cancel `value` keeps what the caller put in it.
  if (!take(Dialog::Input, QStringLiteral("input box \"%1\" (%2)").arg(caption, prompt), &a) || a.cancel) return false;
  value = a.text;
  return true;
}

int ScriptedUi::runModal(QDialog* dialog) {
  // The object name is preferred; the window title is used only when the object name is empty.
  const QString name = dialog->objectName().isEmpty() ? dialog->windowTitle() : dialog->objectName();
  modalWindows_ << name;
  Answer a;
  // Without a matching answer the window is never shown and Rejected is returned at once.
  if (!take(Dialog::Modal, QStringLiteral("modal window \"%1\"").arg(name), &a)) return QDialog::Rejected;
  if (a.cancel) return QDialog::Rejected;
  // Becomes null if `act` destroys the dialog, so the visibility check below does not touch a
  // deleted object.
  QPointer<QDialog> guard(dialog);
  auto act = std::move(a.modal);
  // Runs once the window's own event loop is running, i.e. while it is shown modally.
  QTimer::singleShot(0, dialog, [guard, act, name] {
    try {
      if (act) act(guard.data());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the action on modal window \"" << name.toStdString() << "\" threw: " << e.what();
    }
    // Rejecting a window left open ends exec below instead of leaving it waiting for input.
    if (guard && guard->isVisible()) {
      ADD_FAILURE() << "modal window \"" << name.toStdString() << "\" was left open by the test";
      guard->reject();
    }
  });
  // Returns whatever result accept, reject or done set from inside `act`.
  return dialog->exec();
}
