/*
 * Wraps Qt widgets as report objects placed on dialog forms. Each control keeps its state in view
 * fields (Memo, position, size, Visible, and per-class fields such as Checked or ItemIndex) and
 * builds its widget lazily through makeControl. Script and designer writes go through PropWrite,
 * which updates the fields and then pushes them to the widget with updating_ set, so the widget's
 * own change signals don't reach OnEvent. User edits flow the other way: widget signals update the
 * fields and then call fireEvent. LoadRecord and StoreRecord write the base view record followed
 * by each subclass's own fields, and RegisterDialogControls makes the five visual classes
 * creatable by name.
 */
#include "report/FR_Dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/canvas.h"
#include "platform/syscolors.h"
#include "report/FR_FileStream.h"
#include "platform/enterkey.h"

namespace {

// Memo lines map to widget text by joining with newlines; textLines splits it back, so {"a","b"}
// becomes "a\nb", and an empty string splits into one empty line.
QString memoText(const QStringList& memo) { return memo.join(QLatin1Char('\n')); }
QStringList textLines(const QString& text) { return text.split(QLatin1Char('\n')); }

}  // namespace

// ---- visual control

TfrControl::TfrControl() {
  Typ = gtAddIn;
  BaseName = QStringLiteral("Control");
  FillColor = clBtnFace;
  FrameTyp = 0;
  Flags = 0;
}

TfrControl::~TfrControl() { delete control_.data(); }

// Creates the widget on first use and applies name and geometry. If makeControl returns null,
// nothing is cached and the next call tries again.
QWidget* TfrControl::Control() {
  if (!control_) {
    control_ = makeControl();
    if (control_) {
      control_->setObjectName(Name);
      control_->setGeometry(Left, Top, Width, Height);
    }
  }
  return control_;
}

// Name and geometry are set again here, since they may have been written while the widget did not
// yet exist.
void TfrControl::PlaceOn(QWidget* form) {
  QWidget* w = Control();
  if (!w) return;
  w->setParent(form);
  w->setObjectName(Name);
  w->setGeometry(Left, Top, Width, Height);
  w->setVisible(Visible);
}

// Detaches the widget from the form but keeps it alive, so a later PlaceOn or Paint reuses it.
void TfrControl::TakeOff() {
  if (control_ && control_->parent()) {
    control_->hide();
    control_->setParent(nullptr);
  }
}

// Suppressed while PropWrite or a subclass is pushing values into the widget, so only user-driven
// changes reach OnEvent.
void TfrControl::fireEvent() {
  if (!updating_ && OnEvent) OnEvent(this);
}

// TEXT and CAPTION are stored as MEMO. ENABLED lives only on the widget, creating it if needed,
// and is not kept in any field.
void TfrControl::PropWrite(const QString& name, const Variant& value) {
  const QString n = name.toUpper();
  if (n == QLatin1String("TEXT") || n == QLatin1String("CAPTION")) {
    TfrView::PropWrite(QStringLiteral("MEMO"), value);
  } else if (n == QLatin1String("ENABLED")) {
    if (Control()) Control()->setEnabled(value.toBool());
    return;
  } else {
    TfrView::PropWrite(n, value);
  }
  // Without a widget the fields alone are enough, because makeControl and Control read them when
  // the widget is built.
  if (!control_) return;
  // Guards the setters below, whose change signals would otherwise write back into Memo and fire
  // OnEvent.
  updating_ = true;
  if (n == QLatin1String("VISIBLE")) control_->setVisible(Visible);
  if (n == QLatin1String("NAME")) control_->setObjectName(Name);
  if (n == QLatin1String("LEFT") || n == QLatin1String("TOP") || n == QLatin1String("WIDTH") ||
      n == QLatin1String("HEIGHT"))
    control_->setGeometry(Left, Top, Width, Height);
  // Only the matching cast succeeds; QCheckBox and QPushButton both take the QAbstractButton
  // branch.
  if (n == QLatin1String("TEXT") || n == QLatin1String("CAPTION") || n == QLatin1String("MEMO")) {
    const QString t = memoText(Memo);
    if (auto* l = qobject_cast<QLabel*>(control_)) l->setText(t);
    if (auto* e = qobject_cast<QLineEdit*>(control_)) e->setText(t);
    if (auto* b = qobject_cast<QAbstractButton*>(control_)) b->setText(t);
  }
  updating_ = false;
}

Variant TfrControl::PropRead(const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("TEXT") || n == QLatin1String("CAPTION")) return Variant(memoText(Memo));
  // Reports true when no widget can be made.
  if (n == QLatin1String("ENABLED")) return Variant(Control() ? Control()->isEnabled() : true);
  return TfrView::PropRead(n);
}

// Replaces the inherited property list with the subset that makes sense for a widget; subclasses
// call this first and then append their own entries.
void TfrControl::DeclareProps() {
  ClearProperties();
  AddProperty(QStringLiteral("Name"), frdtString | frdtOneObject);
  for (const char* p : {"Left", "Top", "Width", "Height"}) AddProperty(QString::fromLatin1(p), frdtSize);
  AddProperty(QStringLiteral("Visible"), frdtBoolean);
  AddProperty(QStringLiteral("Restrictions"), frdtHasEditor,
              [this] {
                if (EditorHooks().EditRestrictions) EditorHooks().EditRestrictions(this);
              });
}

// The widget is resized first and its actual size read back, so the object's Width and Height snap
// to any size limits the widget enforces.
void TfrControl::Paint(TCanvas* canvas) {
  AlignInBand(canvas);
  if (QWidget* w = Control()) {
    w->resize(Width, Height);
    Width = w->width();
    Height = w->height();
  }
  ScaleForDraw();
  // The control paints itself into a picture on the button-face colour; the picture is drawn
  // at the object's place.
  QImage picture(Width + 1, Height + 1, QImage::Format_RGB32);
  picture.fill(ToQColor(clBtnFace));
  if (QWidget* w = Control()) {
    const bool wasVisible = w->isVisible();
    w->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // A widget that was hidden and unparented before rendering is hidden again afterwards.
    if (!wasVisible && w->parent() == nullptr) w->hide();
  }
  canvas->StretchDraw(DrawRect, picture);
  RestoreScale();
}

// Base record first, then subclass fields, matching StoreRecord. The old widget is destroyed so
// the next Control() rebuilds it from the loaded fields.
void TfrControl::LoadRecord(QIODevice& s) {
  TfrView::LoadRecord(s);
  loadOwn(s);
  if (control_) {
    delete control_.data();
    control_ = nullptr;
  }
}

void TfrControl::StoreRecord(QIODevice& s) {
  TfrView::StoreRecord(s);
  storeOwn(s);
}

// ---- non-visual control

TfrNonVisualControl::TfrNonVisualControl() {
  // Non-visual components draw as a fixed 28×28 square; Paint resets the size each time, so
  // resizing has no lasting effect.
  Width = Height = 28;
  BaseName = QStringLiteral("Component");
}

void TfrNonVisualControl::PropWrite(const QString& name, const Variant& value) {
  TfrControl::PropWrite(name, value);
  // Keeps the attached component's object name equal to the report name.
  if (name.toUpper() == QLatin1String("NAME") && Component) Component->setObjectName(Name);
}

void TfrNonVisualControl::DeclareProps() {
  ClearProperties();
  AddProperty(QStringLiteral("Name"), frdtString | frdtOneObject);
  AddProperty(QStringLiteral("Restrictions"), frdtHasEditor,
              [this] {
                if (EditorHooks().EditRestrictions) EditorHooks().EditRestrictions(this);
              });
}

// Draws a button-face square with a shadow outline and never creates a widget.
void TfrNonVisualControl::Paint(TCanvas* canvas) {
  Width = Height = 28;
  AlignInBand(canvas);
  ScaleForDraw();
  FillColor = clBtnFace;
  PaintFill();
  canvas->brush().style = bsClear;
  canvas->pen().color = clBtnShadow;
  canvas->Rectangle(DrawRect);
  RestoreScale();
}

// ---- label

TfrLabelControl::TfrLabelControl() {
  BaseName = QStringLiteral("Label");
  Width = 80;
  Height = 17;
}

void TfrLabelControl::DeclareProps() {
  TfrControl::DeclareProps();
  AddProperty(QStringLiteral("Caption"), frdtString);
}

// A label connects no signals, so it never fires OnEvent.
QWidget* TfrLabelControl::makeControl() { return new QLabel(memoText(Memo)); }

// ---- edit

TfrEditControl::TfrEditControl() {
  BaseName = QStringLiteral("Edit");
  Width = 121;
  Height = 21;
}

void TfrEditControl::DeclareProps() {
  TfrControl::DeclareProps();
  AddProperty(QStringLiteral("Text"), frdtString);
}

QWidget* TfrEditControl::makeControl() {
  auto* e = new QLineEdit(memoText(Memo));
  // Typed text replaces Memo with a single line. Using the widget as context ends the connection
  // when the widget is destroyed.
  QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString& t) {
    if (updating_) return;
    Memo = QStringList{t};
    fireEvent();
  });
  return e;
}

// ---- check box

TfrCheckBoxControl::TfrCheckBoxControl() {
  BaseName = QStringLiteral("CheckBox");
  Width = 97;
  Height = 17;
}

QWidget* TfrCheckBoxControl::makeControl() {
  auto* b = new QCheckBox(memoText(Memo));
  b->setChecked(Checked);
  QObject::connect(b, &QCheckBox::toggled, b, [this](bool on) {
    if (updating_) return;
    Checked = on;
    fireEvent();
  });
  return b;
}

void TfrCheckBoxControl::PropWrite(const QString& name, const Variant& value) {
  // Every other name, including Caption, goes to the base class. Checked is pushed with updating_
  // set so the toggled signal doesn't fire OnEvent.
  if (name.toUpper() != QLatin1String("CHECKED")) return TfrControl::PropWrite(name, value);
  Checked = value.toBool();
  if (auto* b = qobject_cast<QCheckBox*>(control_)) {
    updating_ = true;
    b->setChecked(Checked);
    updating_ = false;
  }
}

Variant TfrCheckBoxControl::PropRead(const QString& name) {
  if (name.toUpper() == QLatin1String("CHECKED")) return Variant(Checked);
  return TfrControl::PropRead(name);
}

void TfrCheckBoxControl::DeclareProps() {
  TfrControl::DeclareProps();
  AddProperty(QStringLiteral("Caption"), frdtString);
  AddProperty(QStringLiteral("Checked"), frdtBoolean);
}

// One byte, nonzero meaning checked.
void TfrCheckBoxControl::loadOwn(QIODevice& s) { Checked = frs::ReadU8(s) != 0; }
void TfrCheckBoxControl::storeOwn(QIODevice& s) { frs::WriteU8(s, Checked ? 1 : 0); }

// ---- combo box

TfrComboBoxControl::TfrComboBoxControl() {
  BaseName = QStringLiteral("ComboBox");
  Width = 145;
  Height = 21;
}

// Items are added before the index is set; with index -1 nothing is selected, and an editable box
// then shows the free Text.
QWidget* TfrComboBoxControl::makeControl() {
  auto* c = new QComboBox;
  c->setEditable(Editable);
  c->addItems(Memo);
  c->setCurrentIndex(ItemIndex);
  if (Editable && ItemIndex < 0) c->setEditText(Text);
  QObject::connect(c, &QComboBox::currentTextChanged, c, [this, c](const QString& t) {
    if (updating_) return;
    ItemIndex = c->currentIndex();
    Text = t;
    fireEvent();
  });
  return c;
}

void TfrComboBoxControl::PropWrite(const QString& name, const Variant& value) {
  const QString n = name.toUpper();
  if (n == QLatin1String("ITEMINDEX")) {
    // Out-of-range indexes become -1 and clear Text. Example: Memo {"a","b"}, value 1 gives Text
    // "b"; value 5 gives -1 and empty Text.
    ItemIndex = value.toInt() >= 0 && value.toInt() < Memo.size() ? value.toInt() : -1;
    Text = ItemIndex >= 0 ? Memo[ItemIndex] : QString();
  } else if (n == QLatin1String("TEXT")) {
    Text = value.toString();
    // Needs an exact match in Memo. A non-editable box drops unknown text, while an editable one
    // keeps it with index -1.
    ItemIndex = int(Memo.indexOf(Text));
    if (!Editable && ItemIndex < 0) Text.clear();
  } else if (n == QLatin1String("ITEMS") || n == QLatin1String("MEMO")) {
    Memo = textLines(value.toString());
    // Shrinking the list past the current index deselects it; Text is left as it was.
    if (ItemIndex >= Memo.size()) ItemIndex = -1;
  } else if (n == QLatin1String("EDITABLE")) {
    Editable = value.toBool();
  } else {
    return TfrControl::PropWrite(name, value);
  }
  if (auto* c = qobject_cast<QComboBox*>(control_)) {
    updating_ = true;
    c->setEditable(Editable);
    // The item list is rebuilt only when items or Editable changed; clearing resets the selection,
    // so the index is applied again just after.
    if (n != QLatin1String("ITEMINDEX") && n != QLatin1String("TEXT")) {
      c->clear();
      c->addItems(Memo);
    }
    c->setCurrentIndex(ItemIndex);
    if (Editable && ItemIndex < 0) c->setEditText(Text);
    updating_ = false;
  }
}

Variant TfrComboBoxControl::PropRead(const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("ITEMINDEX")) return Variant(ItemIndex);
  if (n == QLatin1String("TEXT")) return Variant(Text);
  if (n == QLatin1String("ITEMS")) return Variant(memoText(Memo));
  if (n == QLatin1String("EDITABLE")) return Variant(Editable);
  return TfrControl::PropRead(name);
}

// List methods act directly on Memo. The snapshot comparison means only a changed list is pushed
// through PropWrite, which also clamps ItemIndex and rebuilds the widget.
Variant TfrComboBoxControl::InvokeMethod(const QString& name, const Variant& a1, const Variant& a2,
                                         const Variant& a3) {
  Variant result = Variant::null();
  const QStringList before = Memo;
  if (ListPropertyMethod(Memo, name, result, a1, a2, a3, QStringLiteral("ITEMS"))) {
    if (Memo != before) PropWrite(QStringLiteral("ITEMS"), Variant(memoText(Memo)));
    return result;
  }
  return TfrControl::InvokeMethod(name, a1, a2, a3);
}

void TfrComboBoxControl::DeclareProps() {
  TfrControl::DeclareProps();
  AddProperty(QStringLiteral("Items"), frdtString | frdtHasEditor,
              [this] {
                if (EditorHooks().EditMemo) EditorHooks().EditMemo(this);
              });
  AddProperty(QStringLiteral("ItemIndex"), frdtInteger);
  AddProperty(QStringLiteral("Text"), frdtString);
  AddProperty(QStringLiteral("Editable"), frdtBoolean);
}

// LoadRecord reads the base record, including Memo, before this, so the index can be checked
// against the loaded items. Field order must match storeOwn: int32 index, byte flag, counted
// string.
void TfrComboBoxControl::loadOwn(QIODevice& s) {
  ItemIndex = frs::ReadI32(s);
  Editable = frs::ReadU8(s) != 0;
  Text = ReadStreamString(s);
  if (ItemIndex < -1 || ItemIndex >= Memo.size()) ItemIndex = -1;
}

void TfrComboBoxControl::storeOwn(QIODevice& s) {
  frs::WriteI32(s, ItemIndex);
  frs::WriteU8(s, Editable ? 1 : 0);
  WriteCountedString(s, Text);
}

// ---- button

TfrButtonControl::TfrButtonControl() {
  BaseName = QStringLiteral("Button");
  Width = 75;
  Height = 25;
}

QWidget* TfrButtonControl::makeControl() {
  auto* b = new QPushButton(memoText(Memo));
  SetDefaultButton(b, Default);
  // Every click fires OnEvent; clicks come only from the user, so there is no updating_ check
  // here.
  QObject::connect(b, &QPushButton::clicked, b, [this] { fireEvent(); });
  return b;
}

void TfrButtonControl::PropWrite(const QString& name, const Variant& value) {
  const QString n = name.toUpper();
  // ModalResult is only stored and is not applied to the widget here.
  if (n == QLatin1String("MODALRESULT")) {
    ModalResult = value.toInt();
  } else if (n == QLatin1String("DEFAULT")) {
    Default = value.toBool();
    if (auto* b = qobject_cast<QPushButton*>(control_)) SetDefaultButton(b, Default);
  } else {
    TfrControl::PropWrite(name, value);
  }
}

Variant TfrButtonControl::PropRead(const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("MODALRESULT")) return Variant(ModalResult);
  if (n == QLatin1String("DEFAULT")) return Variant(Default);
  return TfrControl::PropRead(name);
}

void TfrButtonControl::DeclareProps() {
  TfrControl::DeclareProps();
  AddProperty(QStringLiteral("Caption"), frdtString);
  // The enum names map in order to the values 0, 1 and 2.
  AddEnumProperty(QStringLiteral("ModalResult"), QStringLiteral("mrNone;mrOk;mrCancel"),
                  Variant::array({Variant(0), Variant(1), Variant(2)}));
  AddProperty(QStringLiteral("Default"), frdtBoolean);
}

// Field order must match storeOwn: int32 result, then one byte for Default.
void TfrButtonControl::loadOwn(QIODevice& s) {
  ModalResult = frs::ReadI32(s);
  Default = frs::ReadU8(s) != 0;
}

void TfrButtonControl::storeOwn(QIODevice& s) {
  frs::WriteI32(s, ModalResult);
  frs::WriteU8(s, Default ? 1 : 0);
}

// Each class name is paired with a factory that returns a new object on every call.
void RegisterDialogControls() {
  RegisterAddInObject(QStringLiteral("TfrLabelControl"), [] { return new TfrLabelControl; });
  RegisterAddInObject(QStringLiteral("TfrEditControl"), [] { return new TfrEditControl; });
  RegisterAddInObject(QStringLiteral("TfrCheckBoxControl"), [] { return new TfrCheckBoxControl; });
  RegisterAddInObject(QStringLiteral("TfrComboBoxControl"), [] { return new TfrComboBoxControl; });
  RegisterAddInObject(QStringLiteral("TfrButtonControl"), [] { return new TfrButtonControl; });
}
