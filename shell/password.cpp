/*
 * Makes, recognises and checks the stored form of operators' passwords with libsodium's password
 * hashing, and builds the dialog in which the logged-in operator changes theirs. HashPassword and
 * PasswordMatches both upper-case the text before hashing or comparing, so a hash made by one is
 * matched by the other whatever case is typed. PasswordMatches falls back to a plain comparison
 * when the stored value is not a hash, and UpgradeStoredPassword replaces such a value with its
 * hash. The dialog reads the operator's row from Dm1->q_qxb, which must be open on that row before
 * 保存 is pressed, and posts the new hash into that row.
 */
#include "shell/password.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sodium.h>

#include "platform/passwordcost.h"
#include "platform/textlength.h"

#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/windowparts.h"

namespace {

// Converts a literal through u() before showing it, so the dialog's checks can pass plain string
// literals.
void notice(const char* text) { ShowNotice(u(text)); }

void initialiseLibrary() {
  // The static makes sodium_init run only once per process; 0 (first success) and 1 (already done)
  // both count as ready, and a failure is kept, so every later call throws again rather than
  // retrying.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw Exception(u("口令库不能初始化"));
}

// The hash prefix crypto_pwhash_str writes for argon2id and argon2i.
bool hasHashPrefix(const QString& s) {
  // '$argon2i$' does not match an argon2id string, whose ninth character is 'd', so both prefixes
  // are tested.
  return s.startsWith(QLatin1String("$argon2id$")) || s.startsWith(QLatin1String("$argon2i$"));
}
}  // namespace

QString HashPassword(const QString& password) {
  initialiseLibrary();
  // Upper-casing before the UTF-8 encoding makes 'abc' and 'ABC' hash alike; PasswordMatches
  // applies the same toUpper, or verification would fail.
  const QByteArray text = password.toUpper().toUtf8();
  // The cost affects only new hashes: the string written records its own limits, so
  // crypto_pwhash_str_verify accepts hashes of either cost.
  const bool least = NewPasswordHashCost() == PasswordHashCost::Least;
  // crypto_pwhash_STRBYTES is the buffer size the library requires, terminator included; the
  // output is ASCII, so fromLatin1 reads it whole.
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, text.constData(), static_cast<unsigned long long>(text.size()),
                        least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw Exception(u("内存不足，不能保存口令"));
  return QString::fromLatin1(out);
}

// A value counts as a hash only with an argon2 prefix and more than 40 characters, so a short text
// password that happens to begin with '$argon2i$' is still compared as text.
bool IsPasswordHash(const QString& stored) {
  // A password typed in the windows has at most 10 characters; a hash is far longer.
  return hasHashPrefix(stored) && stored.size() > 40;
}

bool PasswordMatches(const QString& stored, const QString& typed) {
  // Text passwords are compared with both sides upper-cased; an empty stored value matches only an
  // empty typed one.
  if (!IsPasswordHash(stored)) return typed.toUpper() == stored.toUpper();
  initialiseLibrary();
  // toLatin1 is enough because a stored hash is ASCII; the verify call reads the salt and limits
  // from the string itself.
  const QByteArray hash = stored.toLatin1();
  const QByteArray text = typed.toUpper().toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), text.constData(), static_cast<unsigned long long>(text.size())) == 0;
}

bool UpgradeStoredPassword(TADOConnection* connection, const QString& operatorCode, const QString& stored,
                           const QString& typed) {
  // Writes only when the stored value is still text; a row already holding a hash is not
  // rewritten.
  if (IsPasswordHash(stored)) return false;
  // The code is the stored one, quoted whole: a code another tool kept with a nought byte is no
  // value a parameter takes, and still names its operator's row (the key keeps codes unique).
  connection->Execute(u("update 权限表 set 操作口令=? where 代码=") + SqlQuote::Stored(operatorCode), {Variant(HashPassword(typed))});
  return true;
}

// The whole input is upper-cased in place, then refused when it exceeds maxLength_ characters as
// TextLength counts them; 0 disables the limit. Example: with a limit of 10 and 9 characters
// typed, pasting 'ab' makes 11 and the paste is refused whole.
QValidator::State TUpperCaseValidator::validate(QString& input, int&) const {
  input = input.toUpper();
  return maxLength_ > 0 && TextLength(input) > maxLength_ ? Invalid : Acceptable;
}

void SetupPasswordEdit(QLineEdit* edit, int maxLength) {
  edit->setEchoMode(QLineEdit::Password);
  // The validator is parented to the edit, so Qt deletes it together with the edit.
  edit->setValidator(new TUpperCaseValidator(edit, maxLength));
  // The password echo of the office's windows is "*".
  edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

// Builds a four-row form: a label with the operator's name and three password fields, each limited
// to 10 characters.
TForm_password::TForm_password(QWidget* parent) : QDialog(parent) {
  // Fixed border without title-bar buttons.
  SetupFixedDialog(this, "Form_password", u("修改当前操作员口令"), false);

  auto* grid = new QGridLayout;
  auto addRow = [&](int row, const char* caption, QWidget* field) {
    auto* label = new QLabel(u(caption), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
  };
  Label5 = new QLabel(this);
  Label5->setObjectName(QStringLiteral("Label5"));
  addRow(0, "用户名称：", Label5);
  auto makeEdit = [&](const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    SetupPasswordEdit(edit, 10);
    // Each edit is filtered by this dialog so eventFilter can turn Enter into a move to the next
    // field.
    edit->installEventFilter(this);
    return edit;
  };
  MaskEdit3 = makeEdit("MaskEdit3");
  MaskEdit1 = makeEdit("MaskEdit1");
  MaskEdit2 = makeEdit("MaskEdit2");
  addRow(1, "旧口令：", MaskEdit3);
  addRow(2, "新口令：", MaskEdit1);
  addRow(3, "确认新口令：", MaskEdit2);

  using D = TForm_password;
  AddDialogButtons<D>(this, {{&D::bitbtn_ok, "bitbtn_ok", "保存", &D::BitBtn_OKClick},
                            {&D::bitbtn1, "bitbtn1", "返回", &D::bitbtn1Click}});

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Bevel1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* buttons = NewButtonRow({bitbtn_ok, bitbtn1});
  // Passing `this` installs the column as the dialog's layout; the grid and the button row come
  // under it through addLayout.
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addWidget(line);
  column->addLayout(buttons);
  setFixedSize(300, 190);
}

// FormActivate runs on every show, so showing the same dialog again refreshes the name and puts
// focus back on the old-password field.
void TForm_password::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TForm_password::FormActivate() {
  Label5->setText(CurrentOperatorName);
  MaskEdit3->setFocus();
}

bool TForm_password::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter moves from old to new to confirmation, and in the confirmation it saves; a watched
    // object that is none of the three goes to the base filter.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (watched == MaskEdit3) MaskEdit1->setFocus();
      else if (watched == MaskEdit1) MaskEdit2->setFocus();
      else if (watched == MaskEdit2) BitBtn_OKClick();
      else return QDialog::eventFilter(watched, event);
      return true;  // the handled Enter is swallowed
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm_password::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the window; 返回 does.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void TForm_password::BitBtn_OKClick() {
  // Dm1->q_qxb is shared with the opener: this method reads the stored password from it and writes
  // the new hash back through it.
  TADOQuery* q = Dm1->q_qxb;
  // The old password is checked against the password stored in the operator's own row
  // (the opener selects it by code), compared in capitals.
  const QString stored = q->Active() && !q->IsEmpty() ? q->FieldByName(u("操作口令"))->AsString() : QString();
  // A closed or empty query is treated like a wrong old password, so nothing is written without a
  // row to check against.
  if (!q->Active() || q->IsEmpty() || !PasswordMatches(stored, MaskEdit3->text())) {
    notice("旧操作口令不正确,请重新输入!");
    MaskEdit3->setFocus();
    return;
  }
  // The confirmation is compared before the emptiness test, so two blank new fields pass this
  // check and reach the emptiness notice.
  if (MaskEdit1->text() != MaskEdit2->text()) {
    notice("两次输入的操作口令不一致,请重新输入!");
    MaskEdit1->setFocus();
    return;
  }
  // trimmed() refuses a new password made only of spaces; a non-blank one is hashed with its
  // spaces kept.
  if (MaskEdit1->text().trimmed().isEmpty()) {
    notice("没有输入新操作口令,请重新输入!");
    MaskEdit1->setFocus();
    return;
  }
  try {
    // The hash is made before Edit, so an out-of-memory failure leaves the query as it was; a
    // failure in Post cancels the edit below.
    const QString hash = HashPassword(MaskEdit1->text());
    q->Edit();
    q->FieldByName(u("操作口令"))->SetAsString(hash);
    q->Post();
  } catch (const Exception& e) {
    // A failed write is reported; the row is left unchanged.
    if (q->State() == dsEdit) q->Cancel();
    ShowNotice(e.message());
    return;
  }
  ShowInformation(u("已经成功的修改了操作口令,请牢记!"));
  // LoginPasswordText takes the new text as typed (already upper-cased by the validator), not its
  // hash.
  LoginPasswordText = MaskEdit1->text();
  accept();
}

void TForm_password::bitbtn1Click() { reject(); }
