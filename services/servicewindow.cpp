/*
 * Shared helpers for the complaint, upkeep, document and work-log windows. They join search
 * conditions into WHERE text, check pairs of from/to date boxes, create editors bound to a data
 * source, set up the document print and open the memo editor on a double click.
 * TServiceQueryDialog gives each search dialog its 查询 and 返回 buttons and an Enter chain that runs
 * the search.
 */
#include "services/servicewindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "grid/DBCtrlsEh.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "grid/PrnDbgeh.h"
#include "shell/bz.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"

void AddCondition(QString& where, const QString& condition) {
  // The "and" needs no spaces because every condition is in parentheses: "(a = 'x')" then "(b =
  // 'y')" gives "(a = 'x')and(b = 'y')".
  if (!where.isEmpty()) where += QStringLiteral("and");
  where += condition;
}

QString ContainsCondition(const QString& field, const QString& value) {
  // The value gets wildcards on both sides and the escape clause is appended, so its own quotes
  // and wildcard characters match literally.
  return QStringLiteral("(") + field + QStringLiteral(" like ") + SqlQuote::Like(value, true, true) +
         SqlQuote::LikeEscape() + QStringLiteral(")");
}

QString EqualsCondition(const QString& field, const QString& value) {
  return QStringLiteral("(") + field + QStringLiteral(" = ") + SqlQuote::Text(value) + QStringLiteral(")");
}

bool DateBoxEmpty(const TCustomDBEditEh* box) {
  const QString text = box->Text();
  // Any of three tests marks the box empty: no text, a leading blank from the empty mask, or a
  // null or empty value.
  return text.isEmpty() || text.at(0) == QLatin1Char(' ') || box->Value().isNullOrEmpty();
}

// DateOf drops the time, so a from of the 5th at 18:00 and a to of the 5th at 09:00 compare as the
// same day.
TDateTime DateBoxDay(const TCustomDBEditEh* box) { return DateOf(box->Value().toDateTime()); }

DateRangeState CheckDateRange(const TCustomDBEditEh* from, const TCustomDBEditEh* to) {
  const bool noFrom = DateBoxEmpty(from), noTo = DateBoxEmpty(to);
  // The cases are tested in order, so the dates are compared only when both boxes are filled.
  if (noFrom && noTo) return DateRangeState::Empty;
  if (noFrom != noTo) return DateRangeState::OneMissing;
  if (DateBoxDay(to) < DateBoxDay(from)) return DateRangeState::Reversed;
  return DateRangeState::Filled;
}

bool AcceptDateRange(TCustomDBEditEh* from, TCustomDBEditEh* to, const QString& missing, const QString& reversed) {
  const DateRangeState state = CheckDateRange(from, to);
  // Empty and Filled are both accepted; a caller that must tell them apart calls CheckDateRange
  // itself.
  if (state == DateRangeState::Empty || state == DateRangeState::Filled) return true;
  ShowNotice(state == DateRangeState::OneMissing ? missing : reversed);
  from->setFocus();
  return false;
}

namespace {
template <class E>
E* bound(E* editor, const char* name, TDataSource* source, const QString& field) {
  editor->setObjectName(QString::fromLatin1(name));
  editor->SetDataSource(source);
  editor->SetDataField(field);
  return editor;
}
}  // namespace

TDBEditEh* MakeDBEdit(QWidget* parent, const char* name, TDataSource* source, const QString& field) {
  return bound(new TDBEditEh(parent), name, source, field);
}

TDBDateTimeEditEh* MakeDBDateEdit(QWidget* parent, const char* name, TDataSource* source, const QString& field) {
  return bound(new TDBDateTimeEditEh(parent), name, source, field);
}

TDBComboBoxEh* MakeDBCombo(QWidget* parent, const char* name, TDataSource* source, const QString& field) {
  return bound(new TDBComboBoxEh(parent), name, source, field);
}

TDBMemo* MakeDBMemo(QWidget* parent, const char* name, TDataSource* source, const QString& field) {
  return bound(new TDBMemo(parent), name, source, field);
}

TDBCheckBoxEh* MakeDBCheck(QWidget* parent, const char* name, TDataSource* source, const QString& field,
                           const QString& caption) {
  auto* c = bound(new TDBCheckBoxEh(parent), name, source, field);
  // The caption is set beyond what bound() does, and a minimum size of 60 by 20 is applied.
  c->Caption = caption;
  c->setMinimumSize(60, 20);
  return c;
}

// Has no data source or field; it serves only as a search input.
TDBDateTimeEditEh* MakeDateBox(QWidget* parent, const char* name) {
  auto* e = new TDBDateTimeEditEh(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

TPrintDBGridEh* NewCompanyFilePrint(QObject* owner, TDBGridEh* grid) {
  TPrintDBGridEh* print = NewGridPrint(owner, "PrintDBGridEh1", grid, QString::fromUtf8("公司文件明细表"));
  print->PageHeader.CenterText = QStringList{QString::fromUtf8("公司文件明细表打印列表")};
  print->PageHeader.RightText = QStringList{QString::fromUtf8("第&[Page]页")};
  // The left header is cleared, leaving the title centred and the page number at the right.
  print->PageHeader.LeftText.clear();
  return print;
}

void ViewMemosOnDoubleClick(QWidget* parent, TDataSource* source, std::initializer_list<TDBMemo*> memos) {
  for (TDBMemo* m : memos)
    OnEditorDoubleClick(m, [parent, source, m] {
      auto* form = new TForm_bz(parent);
      form->Bind(source, m->DataField());
      // Read-only is copied at click time, so a memo made read-only after this call still opens
      // read-only.
      form->DBMemo1->setReadOnly(m->isReadOnly());
      RunModal(form);
      delete form;
    });
}

TServiceQueryDialog::TServiceQueryDialog(QWidget* parent, const char* name) : QDialog(parent) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(u("查询"));
}

void TServiceQueryDialog::AddSearchButtons(QGridLayout* grid, int row, const QList<QWidget*>& fields) {
  bitbtn_seek = new QPushButton(u("查询 (&F)"), this);
  bitbtn_seek->setObjectName(QStringLiteral("bitbtn_seek"));
  bitbtn_return = new QPushButton(u("返回 (&R)"), this);
  bitbtn_return->setObjectName(QStringLiteral("bitbtn_return"));
  grid->addLayout(NewButtonRow({bitbtn_seek, bitbtn_return}), row, 0, 1, 4);
  connect(bitbtn_seek, &QPushButton::clicked, this, Guarded([this] { bitbtn_seekClick(); }));
  connect(bitbtn_return, &QPushButton::clicked, this, &QDialog::reject);
  // Parented to the dialog; Enter steps through `fields` in the order given and runs the search
  // after the last one.
  auto* chain = new TEnterChain(this);
  chain->Chain(fields, [this] { bitbtn_seekClick(); });
}
