/*
 * Builds the designer's small modal dialogs: display format, highlight, tag, restrictions,
 * password, about and picture editor. Each dialog is filled from public fields or widgets before
 * it runs, and is read back only after it is accepted. The free Edit… functions, AskPassword and
 * ShowAbout each build a dialog on the stack, seed it from the first given view and run it with
 * RunModal. On acceptance they call beforeChange once and then write the result into every view
 * that qualifies. The dialogs that read their fields in showEvent use a filled_ flag, so list and
 * radio signals fired while filling do not rewrite those fields.
 */
#include "designer/FR_Small.h"

#include "platform/typednumber.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "designer/FR_Expr.h"
#include "designer/FR_Glyphs.h"
#include "platform/ui.h"
#include "report/FR_Class.h"
#include "report/FR_Utils.h"
#include "platform/enterkey.h"

namespace {

// Gives the button a Latin-1 object name; the parent widget owns it through Qt's parent–child
// tree.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// When a buddy is given, the label's mnemonic moves focus to that widget.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy = nullptr) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  if (buddy) l->setBuddy(buddy);
  return l;
}

// A colour glyph: a small square of the colour (hatched for "none") for a colour button.
QIcon colourGlyph(TColor colour) {
  // The square is 14×14 pixels. The outline runs from 0 to 13 because drawRect with a one-pixel
  // pen covers width + 1 pixels, so the whole pixmap is used. The transparent fill keeps unpainted
  // pixels see-through.
  QPixmap pm(14, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  // clNone has no colour to show, so a gray diagonal hatch marks it.
  if (colour == clNone) {
    p.setBrush(QBrush(Qt::gray, Qt::BDiagPattern));
  } else {
    p.setBrush(ToQColor(colour));
  }
  p.drawRect(0, 0, 13, 13);
  return QIcon(pm);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shared parts

QHBoxLayout* OkCancelRow(QDialog* d, QPushButton*& ok, QPushButton*& cancel, const char* okName, const char* cancelName) {
  // The first button is the default and accepts the dialog; the second rejects it. A stretch
  // pushes both to the right. The caller must add the returned row to a layout, which then owns
  // it.
  ok = makeButton(d, okName, LocaleText(55000));
  cancel = makeButton(d, cancelName, LocaleText(55001));
  SetDefaultButton(ok);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// ---------------------------------------------------------------------------------------
// Expression edits

void AttachExpressionBuilder(TfrComboEdit* edit, bool replaceAll) {
  edit->setButtonHint(LocaleText(53575));
  // Three dots; drawn on the key colour so the black dots are not taken as see-through.
  edit->setGlyph(KeyedGlyph([](QPainter& p) {
    for (int x : {1, 5, 9}) p.fillRect(x, 8, 2, 2, Qt::black);
  }, 12, 12));
  // With replaceAll the builder starts from the whole current text and its result replaces it.
  // Otherwise it starts empty and its result is inserted. A cancelled builder (EditExpression
  // returning false) leaves the edit untouched.
  edit->OnButtonClick = [replaceAll](TfrComboEdit* e) {
    QString text = replaceAll ? e->currentText() : QString();
    if (!EditExpression(text, e->window())) return;
    // A combo without a line edit has no cursor or selection to insert at, so the result replaces
    // its text even when replaceAll is false.
    if (replaceAll || !e->lineEdit()) {
      e->setEditText(text);
    } else {
      e->lineEdit()->insert(text);  // replaces the selection, or goes in at the cursor
    }
  };
}

// ---------------------------------------------------------------------------------------
// Display format

QStringList DisplayFormatKinds(int category) {
  // Each category owns five consecutive locale ids starting at 55150 + 5 × category; for category
  // 1 these are 55155 to 55159. Reading stops at the first empty text, so a category may have
  // fewer than five kinds.
  QStringList kinds;
  for (int i = 0; i < 5; ++i) {
    const QString t = LocaleText(55150 + 5 * category + i);
    if (t.isEmpty()) break;
    kinds << t;
  }
  return kinds;
}

bool MakeDisplayFormat(int category, int kind, const QString& decimals, const QString& separator, uint32_t& word,
                       QString& error) {
  // Read as every whole-number box reads a count ("３", "1e1"); a text that is no whole number is
  // taken as 0. The decimals and the separator have 8 bits each: a larger count would change
  // the kind or the category of the format, and is refused as every box refuses a number past
  // its range.
  QString refusal;
  // Decimals are read in the range 0 to 255 with the decimal-comma box settings. On failure,
  // refusal holds the reason.
  const std::optional<int64_t> count = TryReadNumberBoxWhole(decimals, 0, 255, &refusal, DecimalCommaBoxSettings());
  // Only an out-of-range refusal stops the dialog. Any other unreadable text, including an empty
  // box, yields 0 decimals below.
  if (!count && refusal == WholeNumberRangeRefusal(decimals, 0, 255)) {
    error = refusal;
    return false;
  }
  const int dec = count ? int(*count) : 0;
  // An empty separator box means a comma. Only the first character is used, and anything above 255
  // would not fit the low byte of the word.
  const char16_t sep = separator.isEmpty() ? u',' : separator.at(0).unicode();
  if (sep > 255) {
    error = QString::fromUtf8("小数位分隔符必须是西文字符 (如 . 或 ,)。");
    return false;
  }
  // Packs the category into bits 24–27, the kind into 16–23, the decimals into 8–15 and the
  // separator into 0–7. For example, category 1, kind 2, "2" decimals and "." give 0x01000000 |
  // 0x020000 | 0x0200 | 0x2E = 0x0102022E.
  word = (uint32_t(category & 0x0F) << 24) | (uint32_t(kind & 0xFF) << 16) | (uint32_t(dec) << 8) | uint32_t(sep);
  return true;
}

// Callers set FormatValue and FormatText before showing the dialog. The lists are filled on the
// first show and the fields are written back only by accept.
TfrFmtForm::TfrFmtForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frFmtForm"));
  setWindowTitle(LocaleText(53420));
  GroupBox2 = new QGroupBox(this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  CatLB = new QListWidget(GroupBox2);
  CatLB->setObjectName(QStringLiteral("CatLB"));
  TypeLB = new QListWidget(GroupBox2);
  TypeLB->setObjectName(QStringLiteral("TypeLB"));
  DecEdit = new QLineEdit(GroupBox2);
  DecEdit->setObjectName(QStringLiteral("DecEdit"));
  SplEdit = new QLineEdit(GroupBox2);
  SplEdit->setObjectName(QStringLiteral("SplEdit"));
  FormatEdit = new QLineEdit(GroupBox2);
  FormatEdit->setObjectName(QStringLiteral("FormatEdit"));
  Label1 = makeLabel(GroupBox2, "Label1", LocaleText(53422), DecEdit);
  Label2 = makeLabel(GroupBox2, "Label2", LocaleText(53423), SplEdit);
  Label3 = makeLabel(GroupBox2, "Label3", LocaleText(53424), FormatEdit);
  CatLB->setFixedWidth(90);
  auto* grid = new QGridLayout(GroupBox2);
  auto* lists = new QHBoxLayout;
  lists->addWidget(CatLB);
  lists->addWidget(TypeLB, 1);
  grid->addLayout(lists, 0, 0, 1, 2);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(DecEdit, 1, 1);
  grid->addWidget(Label2, 2, 0);
  grid->addWidget(SplEdit, 2, 1);
  grid->addWidget(Label3, 3, 0);
  grid->addWidget(FormatEdit, 3, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(GroupBox2, 1);
  v->addLayout(OkCancelRow(this, Button1, Button2, "Button1", "Button2"));
  resize(300, 300);

  // While FormActivate is filling the lists, setCurrentRow emits these signals; filled_ is false
  // then, so they do nothing. A user's category change refills the kinds and selects the first
  // one, since the old kind row may not exist in the new list.
  connect(CatLB, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filled_ || row < 0) return;
    fillKinds(row);
    TypeLB->setCurrentRow(0);
    updateEdits();
  });
  // A kind change only re-evaluates which edits apply and what they show.
  connect(TypeLB, &QListWidget::currentRowChanged, this, [this](int) {
    if (filled_) updateEdits();
  });
  // Watched only so that focusing the separator box selects its one character; see eventFilter.
  SplEdit->installEventFilter(this);
}

// Fills only once. A second show keeps what the dialog already holds instead of re-reading
// FormatValue.
void TfrFmtForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!filled_) FormActivate();
}

// filled_ is cleared first so the row changes below do not trigger updateEdits on half-filled
// lists.
void TfrFmtForm::FormActivate() {
  filled_ = false;
  CatLB->clear();
  for (int i = 0; i < 5; ++i) CatLB->addItem(LocaleText(55130 + i));
  // The category comes from bits 24–27. Values above 4 have no list row and fall back to row 0;
  // for example, 0x01020200 selects category 1.
  int category = int((FormatValue >> 24) & 0x0F);
  if (category > 4) category = 0;
  CatLB->setCurrentRow(category);
  fillKinds(category);
  // The kind comes from bits 16–23 and is clamped to the filled list; with 0x01020200 it is row 2.
  int kind = int((FormatValue >> 16) & 0xFF);
  if (kind >= TypeLB->count()) kind = 0;
  TypeLB->setCurrentRow(kind);
  filled_ = true;
  updateEdits();
}

void TfrFmtForm::fillKinds(int category) {
  TypeLB->clear();
  TypeLB->addItems(DisplayFormatKinds(category));
}

void TfrFmtForm::updateEdits() {
  // Row 1 is the only category with decimals and a separator. In every other category these boxes
  // are disabled and cleared.
  const bool number = CatLB->currentRow() == 1;
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(DecEdit), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(SplEdit)})
    w->setEnabled(number);
  if (number) {
    // The boxes show the decimals and separator stored in FormatValue, not in the current rows. A
    // zero separator byte is shown as a comma, matching what MakeDisplayFormat writes for an empty
    // box.
    DecEdit->setText(QString::number((FormatValue >> 8) & 0xFF));
    const uint32_t sep = FormatValue & 0xFF;
    SplEdit->setText(sep ? QString(QChar(char16_t(sep))) : QStringLiteral(","));
  } else {
    DecEdit->clear();
    SplEdit->clear();
  }
  // Kind row 4 enables the free format text. Only then does FormatEdit show FormatText, and only
  // then does accept store it.
  const bool custom = TypeLB->currentRow() == 4;
  Label3->setEnabled(custom);
  FormatEdit->setEnabled(custom);
  FormatEdit->setText(custom ? FormatText : QString());
}

bool TfrFmtForm::eventFilter(QObject* watched, QEvent* event) {
  // selectAll is queued through a zero-delay timer, so it runs after the focus change and any
  // click that caused it have been handled.
  if (watched == SplEdit && event->type() == QEvent::FocusIn) QTimer::singleShot(0, SplEdit, &QLineEdit::selectAll);
  return QDialog::eventFilter(watched, event);
}

void TfrFmtForm::accept() {
  uint32_t word = 0;
  QString error;
  // A current row of −1 (nothing selected) is treated as row 0 for both lists.
  if (!MakeDisplayFormat(std::max(0, CatLB->currentRow()), std::max(0, TypeLB->currentRow()), DecEdit->text(),
                         SplEdit->text(), word, error)) {
    // After the message, focus goes to the box the error is about. The separator message built in
    // MakeDisplayFormat selects SplEdit; a range refusal selects DecEdit.
    MessageBox(error, LocaleText(53420), MsgIcon::Exclamation);
    (error.contains(QString::fromUtf8("分隔符")) ? SplEdit : DecEdit)->setFocus();
    return;  // the dialog stays open with what was typed
  }
  FormatValue = word;
  // FormatText is kept unchanged unless the custom kind enabled FormatEdit.
  if (FormatEdit->isEnabled()) FormatText = FormatEdit->text();
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------
// Highlight

TfrHilightForm::TfrHilightForm(QWidget* parent) : QDialog(parent) {
  // Callers set FontColor and FillColor and fill the check boxes and Edit1 before running the
  // dialog. RB1 stands for no fill and RB2 for the chosen FillColor, and the two buttons show both
  // colours as glyphs.
  setObjectName(QStringLiteral("frHilightForm"));
  setWindowTitle(LocaleText(53520));
  GroupBox3 = new QGroupBox(LocaleText(53521), this);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  Edit1 = new TfrComboEdit(GroupBox3);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // The condition builder starts from the whole condition and replaces it.
  AttachExpressionBuilder(Edit1, true);
  (new QVBoxLayout(GroupBox3))->addWidget(Edit1);

  GroupBox1 = new QGroupBox(LocaleText(53522), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  SpeedButton1 = makeButton(GroupBox1, "SpeedButton1", LocaleText(53523));
  CB1 = new QCheckBox(LocaleText(53524), GroupBox1);
  CB1->setObjectName(QStringLiteral("CB1"));
  CB2 = new QCheckBox(LocaleText(53525), GroupBox1);
  CB2->setObjectName(QStringLiteral("CB2"));
  CB3 = new QCheckBox(LocaleText(53526), GroupBox1);
  CB3->setObjectName(QStringLiteral("CB3"));
  auto* g1 = new QVBoxLayout(GroupBox1);
  g1->addWidget(SpeedButton1);
  g1->addWidget(CB1);
  g1->addWidget(CB2);
  g1->addWidget(CB3);

  GroupBox2 = new QGroupBox(LocaleText(53527), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  SpeedButton2 = makeButton(GroupBox2, "SpeedButton2", LocaleText(53528));
  RB1 = new QRadioButton(LocaleText(53529), GroupBox2);
  RB1->setObjectName(QStringLiteral("RB1"));
  RB2 = new QRadioButton(LocaleText(53530), GroupBox2);
  RB2->setObjectName(QStringLiteral("RB2"));
  auto* g2 = new QVBoxLayout(GroupBox2);
  g2->addWidget(SpeedButton2);
  g2->addWidget(RB1);
  g2->addWidget(RB2);
  g2->addStretch(1);

  auto* v = new QVBoxLayout(this);
  v->addWidget(GroupBox3);
  auto* row = new QHBoxLayout;
  row->addWidget(GroupBox1);
  row->addWidget(GroupBox2);
  v->addLayout(row);
  v->addLayout(OkCancelRow(this, Button3, Button4, "Button3", "Button4"));
  resize(300, 280);

  // Choosing RB1 forgets the fill colour and redraws its glyph. filled_ keeps this from firing
  // while FormActivate sets the initial button.
  connect(RB1, &QRadioButton::toggled, this, [this](bool on) {
    SpeedButton2->setEnabled(!on);
    if (on && filled_) {
      FillColor = clNone;
      drawGlyphs();
    }
  });
  connect(RB2, &QRadioButton::toggled, this, [this](bool on) { SpeedButton2->setEnabled(on); });
  // ColorDialog returns an empty optional on cancel, which leaves the colour and glyph unchanged.
  connect(SpeedButton1, &QPushButton::clicked, this, [this] {
    if (auto c = ColorDialog(FontColor)) {
      FontColor = *c;
      drawGlyphs();
    }
  });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] {
    // A "no fill" colour has nothing to offer the colour dialog, so white is proposed instead.
    if (auto c = ColorDialog(FillColor == clNone ? clWhite : FillColor)) {
      FillColor = *c;
      drawGlyphs();
    }
  });
}

void TfrHilightForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!filled_) FormActivate();
}

// The initial radio button follows FillColor: clNone checks RB1, anything else checks RB2.
void TfrHilightForm::FormActivate() {
  filled_ = false;
  drawGlyphs();
  (FillColor == clNone ? RB1 : RB2)->setChecked(true);
  // The fill button is usable only with RB2; the toggled handlers keep this true afterwards.
  SpeedButton2->setEnabled(RB2->isChecked());
  filled_ = true;
}

// Both glyphs are rebuilt from the current fields, and FillColor is shown hatched while it is
// clNone.
void TfrHilightForm::drawGlyphs() {
  SpeedButton1->setIcon(colourGlyph(FontColor));
  SpeedButton2->setIcon(colourGlyph(FillColor));
}

// ---------------------------------------------------------------------------------------
// Tag

TfrAttrEditorForm::TfrAttrEditorForm(QWidget* parent) : QDialog(parent) {
  // A single expression combo whose text the caller sets from and reads back into the view's Tag.
  setObjectName(QStringLiteral("frAttrEditorForm"));
  setWindowTitle(LocaleText(53740));
  GB1 = new QGroupBox(this);
  GB1->setObjectName(QStringLiteral("GB1"));
  Edit1 = new TfrComboEdit(GB1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Builder results are inserted at the cursor, so an expression can be added inside existing tag
  // text.
  AttachExpressionBuilder(Edit1, false);  // an empty builder; its result replaces the selection
  (new QVBoxLayout(GB1))->addWidget(Edit1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(GB1);
  v->addLayout(OkCancelRow(this, Button1, Button2, "Button1", "Button2"));
  resize(320, 110);
}

// ---------------------------------------------------------------------------------------
// Restrictions

TfrRestrictionsForm::TfrRestrictionsForm(QWidget* parent) : QDialog(parent) {
  // Seven check boxes map one to one onto bits 0–6 of a view's restriction flags; see SetFlags and
  // Flags.
  setObjectName(QStringLiteral("frRestrictionsForm"));
  setWindowTitle(LocaleText(53260));
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* g = new QVBoxLayout(GroupBox1);
  // The names and member pointers are paired by index, so "Cb3" keeps its spelling to match the
  // Cb3 member.
  const char* names[] = {"CB1", "CB2", "Cb3", "CB4", "CB5", "CB6", "CB7"};
  QCheckBox** boxes[] = {&CB1, &CB2, &Cb3, &CB4, &CB5, &CB6, &CB7};
  for (int i = 0; i < 7; ++i) {
    *boxes[i] = new QCheckBox(LocaleText(53261 + i), GroupBox1);
    (*boxes[i])->setObjectName(QString::fromLatin1(names[i]));
    g->addWidget(*boxes[i]);
  }
  auto* v = new QVBoxLayout(this);
  v->addWidget(GroupBox1);
  v->addLayout(OkCancelRow(this, Button1, Button2, "Button1", "Button2"));
}

// The order of this list fixes the bit order: box i is bit i.
QList<QCheckBox*> TfrRestrictionsForm::Boxes() const { return {CB1, CB2, Cb3, CB4, CB5, CB6, CB7}; }

// Example: flags 5 (binary 101) checks CB1 and Cb3 and clears the other five. Bits above 6 are
// ignored.
void TfrRestrictionsForm::SetFlags(int flags) {
  const auto boxes = Boxes();
  for (int i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(flags & (1 << i));
}

// The reverse of SetFlags: each checked box i adds 1 << i, so the result is in the range 0 to 127.
int TfrRestrictionsForm::Flags() const {
  int flags = 0;
  const auto boxes = Boxes();
  for (int i = 0; i < boxes.size(); ++i)
    if (boxes[i]->isChecked()) flags |= 1 << i;
  return flags;
}

// ---------------------------------------------------------------------------------------
// Password

TfrPasswEditForm::TfrPasswEditForm(QWidget* parent) : QDialog(parent) {
  // L2 stays hidden; it only holds the second prompt text that AskPassword copies into L1 for the
  // confirmation run.
  setObjectName(QStringLiteral("frPasswForm"));
  setWindowTitle(LocaleText(55653));
  L1 = makeLabel(this, "L1", LocaleText(55654));
  L2 = makeLabel(this, "L2", LocaleText(55655));
  L2->hide();
  E1 = new QLineEdit(this);
  E1->setObjectName(QStringLiteral("E1"));
  E1->setEchoMode(QLineEdit::Password);
  auto* v = new QVBoxLayout(this);
  v->addWidget(L1);
  v->addWidget(E1);
  v->addLayout(OkCancelRow(this, OK, Cancel, "OK", "Cancel"));
  resize(280, 110);
}

// E1 takes focus on every show, including the second, confirming run of the same form.
void TfrPasswEditForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  E1->setFocus();
}

// ---------------------------------------------------------------------------------------
// About

TfrAboutForm::TfrAboutForm(QWidget* parent) : QDialog(parent) {
  // The panel and its link labels track the mouse without a button held. This lets the filter
  // underline a label on hover, clear the underline elsewhere, and drag the window by the panel.
  setObjectName(QStringLiteral("frAboutForm"));
  setWindowTitle(LocaleText(53540));
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setMouseTracking(true);
  setMouseTracking(true);
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  {
    // A 48×48 icon is drawn in code; its bars alternate between 28 and 22 pixels wide (28 − 6 × (i
    // % 2)).
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2a, 0x6f, 0xb0));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 6, 40, 38, 4, 4);
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i) p.drawRect(8, 14 + 7 * i, 28 - 6 * (i % 2), 3);
    Image1->setPixmap(pm);
  }
  // The "tag" property selects what LinkTarget opens: 1 is a mail address, 2 is a web address
  // taken from the label text, and 3 is a fixed address.
  Image1->setProperty("tag", 3);
  auto* name = makeLabel(Panel1, "Label1", QString::fromUtf8("Chartula 报表引擎"));
  QFont f = name->font();
  f.setBold(true);
  f.setPointSize(std::max(f.pointSize(), 9) + 3);
  name->setFont(f);
  auto* version = makeLabel(Panel1, "Label2", QString::fromUtf8("版本 2.3 (物业管理系统版)"));
  auto* web = makeLabel(Panel1, "Label3", QString::fromUtf8("网址:"));
  auto* mail = makeLabel(Panel1, "Label4", QString::fromUtf8("电子邮件:"));
  lbUrl = makeLabel(Panel1, "lbUrl", QStringLiteral("http://www.chartula.cn"));
  lbUrl2 = makeLabel(Panel1, "lbUrl2", QStringLiteral("http://www.chartula.cn/support"));
  lbEMail = makeLabel(Panel1, "lbEMail", QStringLiteral("info@chartula.cn"));
  lbEMail2 = makeLabel(Panel1, "lbEMail2", QStringLiteral("support@chartula.cn"));
  for (QLabel* l : {lbUrl, lbUrl2}) l->setProperty("tag", 2);
  for (QLabel* l : {lbEMail, lbEMail2}) l->setProperty("tag", 1);
  // Every clickable label gets the hand cursor, mouse tracking and this dialog's event filter.
  // Only the text labels get the link colour.
  for (QLabel* l : {lbUrl, lbUrl2, lbEMail, lbEMail2, Image1}) {
    l->setCursor(Qt::PointingHandCursor);
    l->setMouseTracking(true);
    l->installEventFilter(this);
    if (l != Image1) l->setStyleSheet(QStringLiteral("color: #0000c0"));
  }
  Panel1->installEventFilter(this);
  auto* pv = new QVBoxLayout(Panel1);
  auto* top = new QHBoxLayout;
  top->addWidget(Image1);
  auto* titles = new QVBoxLayout;
  titles->addWidget(name);
  titles->addWidget(version);
  top->addLayout(titles, 1);
  pv->addLayout(top);
  pv->addSpacing(12);
  pv->addWidget(web);
  pv->addWidget(lbUrl);
  pv->addWidget(lbUrl2);
  pv->addSpacing(8);
  pv->addWidget(mail);
  pv->addWidget(lbEMail);
  pv->addWidget(lbEMail2);
  pv->addStretch(1);
  Button1 = makeButton(this, "Button1", LocaleText(55000));
  SetDefaultButton(Button1);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Panel1, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(Button1);
  row->addStretch(1);
  v->addLayout(row);
  resize(280, 300);
}

// A single function object shared by all About forms. It is returned by reference so it can be
// replaced, and the release handler calls it only when it is non-empty.
std::function<void(const QString&)>& TfrAboutForm::OpenLink() {
  static std::function<void(const QString&)> open = [](const QString& target) {
    QDesktopServices::openUrl(QUrl(target));
  };
  return open;
}

// Example: a tag-1 label with text "a@b" yields "mailto:a@b". Labels without a known tag yield an
// empty string, which the release handler ignores.
QString TfrAboutForm::LinkTarget(QLabel* label) {
  switch (label->property("tag").toInt()) {
    case 1: return QStringLiteral("mailto:") + label->text();
    case 2: return label->text();
    case 3: return QStringLiteral("http://www.chartula.cn");
    default: return {};
  }
}

// The underline is set through a copied font because QLabel::font returns a copy.
void TfrAboutForm::setUnderline(QLabel* label, bool on) {
  QFont f = label->font();
  f.setUnderline(on);
  label->setFont(f);
}

// Panel1's events drive both link un-highlighting and window dragging; the link labels' events
// drive highlighting and opening.
bool TfrAboutForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1) {
    if (event->type() == QEvent::MouseMove) {
      for (QLabel* l : {lbUrl, lbUrl2, lbEMail, lbEMail2}) setUnderline(l, false);
    } else if (event->type() == QEvent::MouseButtonPress) {
      // Press events on the panel are handled here and consumed, so the press starts a drag
      // instead of reaching the panel.
      mousePressEvent(static_cast<QMouseEvent*>(event));
      return true;
    }
    // Drag moves are forwarded only while dragging_, which the panel's button release ends.
    if (event->type() == QEvent::MouseMove && dragging_) mouseMoveEvent(static_cast<QMouseEvent*>(event));
    if (event->type() == QEvent::MouseButtonRelease) dragging_ = false;
    return QDialog::eventFilter(watched, event);
  }
  // Any other watched object that is not a label goes to the default filter.
  auto* label = qobject_cast<QLabel*>(watched);
  if (!label) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
      if (label != Image1) setUnderline(label, true);
      break;
    case QEvent::MouseButtonPress:
      // Pressing nudges the label one pixel right and down, like a pushed button. The release
      // moves it back, and both events are consumed.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) label->move(label->pos() + QPoint(1, 1));
      return true;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        label->move(label->pos() - QPoint(1, 1));
        const QString target = LinkTarget(label);
        // The link opens only on left-button release, and only when the label has a target and
        // OpenLink holds a function.
        if (!target.isEmpty() && OpenLink()) OpenLink()(target);
      }
      return true;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

// The window is dragged by any point of its client area.
void TfrAboutForm::mousePressEvent(QMouseEvent* event) {
  // Keeps the offset from the window frame's top-left corner to the pointer. For example, a press
  // at global (500, 300) with the frame at (400, 200) stores (100, 100).
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

// Any move over the panel clears the link underlines.
void TfrAboutForm::mouseMoveEvent(QMouseEvent* event) {
  for (QLabel* l : {lbUrl, lbUrl2, lbEMail, lbEMail2}) setUnderline(l, false);
  // With that offset, moving to (520, 310) puts the frame at (420, 210), so the pointer keeps its
  // place on the window.
  if (dragging_ && (event->buttons() & Qt::LeftButton)) move(event->globalPosition().toPoint() - dragOffset_);
}

// ---------------------------------------------------------------------------------------
// Entries

bool EditDisplayFormat(const QList<TfrView*>& views, QWidget* parent, const std::function<void()>& beforeChange) {
  // The dialog is seeded from the first view only. Nothing happens with no views, and a cancelled
  // dialog changes nothing.
  if (views.isEmpty()) return false;
  TfrFmtForm form(parent);
  form.FormatValue = views.first()->Format;
  form.FormatText = views.first()->FormatStr;
  if (RunModal(&form) != QDialog::Accepted) return false;
  // beforeChange runs once, after acceptance and before any view is written.
  if (beforeChange) beforeChange();
  for (TfrView* v : views) {
    // Only memo views are changed, and memo views with restriction bit 8 set are skipped. The
    // function still returns true when every view was skipped.
    if (!dynamic_cast<TfrMemoView*>(v) || (v->Restrictions & 8)) continue;
    v->Format = form.FormatValue;
    v->FormatStr = form.FormatText;
  }
  return true;
}

bool EditHighlight(const QList<TfrView*>& views, QWidget* parent, const std::function<void()>& beforeChange) {
  // The first view must be a memo, because the dialog is seeded from its highlight fields;
  // otherwise nothing is shown.
  auto* first = views.isEmpty() ? nullptr : dynamic_cast<TfrMemoView*>(views.first());
  if (!first) return false;
  TfrHilightForm form(parent);
  form.FontColor = first->HighlightColor;
  form.FillColor = first->HighlightFill;
  // stored style bits: italic 1, bold 2, underline 4, strike-out 8
  form.CB1->setChecked(first->HighlightStyle & 2);
  form.CB2->setChecked(first->HighlightStyle & 1);
  form.CB3->setChecked(first->HighlightStyle & 4);
  form.Edit1->setEditText(first->HighlightCondition);
  if (RunModal(&form) != QDialog::Accepted) return false;
  if (beforeChange) beforeChange();
  // The style is rebuilt from the three boxes alone, so any strike-out bit (8) stored before is
  // not carried over.
  uint16_t style = 0;
  if (form.CB1->isChecked()) style |= 2;
  if (form.CB2->isChecked()) style |= 1;
  if (form.CB3->isChecked()) style |= 4;
  // RB1 means no fill, whatever colour the fill button last held.
  const TColor fill = form.RB1->isChecked() ? clNone : form.FillColor;
  for (TfrView* v : views) {
    auto* m = dynamic_cast<TfrMemoView*>(v);
    if (!m) continue;
    m->HighlightCondition = form.Edit1->currentText();
    // HighlightCoded is cleared together with every rewrite of HighlightCondition; non-memo views
    // in the list are skipped.
    m->HighlightCoded.clear();
    m->HighlightColor = form.FontColor;
    m->HighlightFill = fill;
    m->HighlightStyle = style;
  }
  return true;
}

bool EditTag(TfrView* view, QWidget* parent, const std::function<void()>& beforeChange, bool designerForbids) {
  // Nothing opens for a null view, when the caller forbids it, or when the view has restriction
  // bit 4 set.
  if (!view || designerForbids || (view->Restrictions & 4)) return false;
  TfrAttrEditorForm form(parent);
  form.Edit1->setEditText(view->Tag);
  if (RunModal(&form) != QDialog::Accepted) return false;
  if (beforeChange) beforeChange();
  view->Tag = form.Edit1->currentText();
  return true;
}

bool EditRestrictions(const QList<TfrView*>& views, QWidget* parent, const std::function<void()>& beforeChange) {
  if (views.isEmpty()) return false;
  TfrRestrictionsForm form(parent);
  form.SetFlags(views.first()->Restrictions);
  if (RunModal(&form) != QDialog::Accepted) return false;
  if (beforeChange) beforeChange();
  // Every view, memo or not, gets the same flags, narrowed to 16 bits.
  for (TfrView* v : views) v->Restrictions = uint16_t(form.Flags());
  return true;
}

// ---------------------------------------------------------------------------------------
// Picture editor

namespace {
// The preview of the picture editor: the picture stretched when it does not fit, else centred.
class PicturePreview : public QWidget {
 public:
  // Holds a reference to the editor's picture, so any change to it shows on the next update()
  // without copying.
  PicturePreview(TfrPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // An empty picture, or one with no image, shows a centred placeholder text 100 pixels below
    // the top.
    if (picture_.isEmpty() || picture_.image().isNull()) {
      const QString none = QString::fromUtf8("[无]");
      const int w = p.fontMetrics().horizontalAdvance(none);
      p.setPen(palette().color(QPalette::Text));
      p.drawText((width() - w) / 2, 100 + p.fontMetrics().ascent(), none);
      return;
    }
    // PreviewRect decides between stretching the image to the whole widget and centring it at its
    // own size.
    p.drawImage(TfrGEditorForm::PreviewRect(picture_.image().size(), size()), picture_.image());
  }

 private:
  TfrPicture& picture_;
};
}  // namespace

// EditView loads Image1 from a picture view, the buttons and paste change Image1 and repaint PB1,
// and only acceptance copies it back.
TfrGEditorForm::TfrGEditorForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frGEditorForm"));
  setWindowTitle(LocaleText(53460));
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  // The preview refers to the Image1 member itself, so Image1 must live as long as PB1.
  PB1 = new PicturePreview(Image1, GroupBox1);
  PB1->setObjectName(QStringLiteral("PB1"));
  PB1->setMinimumSize(300, 200);
  Button3 = makeButton(GroupBox1, "Button3", LocaleText(53462));
  Button4 = makeButton(GroupBox1, "Button4", LocaleText(53463));
  auto* g = new QVBoxLayout(GroupBox1);
  g->addWidget(PB1, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(Button3);
  row->addWidget(Button4);
  row->addStretch(1);
  g->addLayout(row);
  auto* v = new QVBoxLayout(this);
  v->addWidget(GroupBox1, 1);
  v->addLayout(OkCancelRow(this, Button1, Button2));
  connect(Button3, &QPushButton::clicked, this, Guarded([this] {
            FileDialogRequest r;
            // The filter is a sequence of "description|patterns|" pairs, with ";" between patterns
            // and a final catch-all "*.*".
            r.filter = LocaleText(55216) + QStringLiteral(" (*.bmp *.jpg *.ico *.wmf *.emf)|*.bmp;*.jpg;*.ico;*.wmf;*.emf|") +
                       LocaleText(55221) + QStringLiteral("|*.*");
            if (auto f = OpenFileDialog(r)) LoadFile(*f);
          }));
  connect(Button4, &QPushButton::clicked, this, [this] {
    // Clearing leaves an empty picture, which the preview draws as the placeholder.
    Image1.clear();
    PB1->update();
  });
  resize(360, 320);
}

// A picture larger than the box on either axis fills the whole box (stretched); otherwise it is
// centred. Example: 100×50 in a 300×200 box gives (100, 75, 100, 50); 400×100 gives (0, 0, 300,
// 200).
QRect TfrGEditorForm::PreviewRect(QSize picture, QSize box) {
  if (picture.width() > box.width() || picture.height() > box.height()) return QRect(QPoint(0, 0), box);
  return QRect((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2, picture.width(),
               picture.height());
}

bool TfrGEditorForm::LoadFile(const QString& path) {
  // The file is loaded into a temporary, so a failed or throwing load leaves the current picture
  // untouched.
  TfrPicture loaded;
  bool ok = false;
  try {
    ok = loaded.loadFromFile(path);
  } catch (const Exception&) {
    ok = false;
  }
  if (!ok) {
    MessageBox(QString::fromUtf8("不能读取图片文件 %1。").arg(QFileInfo(path).fileName()), LocaleText(53460),
               MsgIcon::Exclamation);
    return false;
  }
  // Only a successful load replaces Image1 and repaints.
  Image1 = loaded;
  PB1->update();
  return true;
}

void TfrGEditorForm::keyPressEvent(QKeyEvent* event) {
  // Shift+Insert and Ctrl+V paste; only an exact modifier match counts, so Ctrl+Shift+V does not.
  const bool paste = (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier) ||
                     (event->key() == Qt::Key_V && event->modifiers() == Qt::ControlModifier);
  if (paste) {
    const QImage image = QGuiApplication::clipboard()->image();
    // A clipboard without an image leaves the picture as it is; a pasted image is stored as a
    // bitmap.
    if (!image.isNull()) Image1.setImage(TfrPicture::Bitmap, image);
  }
  PB1->update();
  // Paste keys are consumed; other keys reach QDialog, which handles Escape and Enter.
  if (!paste) QDialog::keyPressEvent(event);
}

int TfrGEditorForm::EditView(TfrView* view, const std::function<void()>& beginChange) {
  // Returns 2 when the view is no picture view or the dialog is cancelled, and 1 after the picture
  // was written back.
  auto* pv = dynamic_cast<TfrPictureView*>(view);
  if (!pv) return 2;
  Image1 = pv->Picture;
  if (RunModal(this) != QDialog::Accepted) return 2;
  // beginChange runs only after acceptance and before the view's picture is replaced.
  if (beginChange) beginChange();
  pv->Picture = Image1;
  return 1;
}

bool AskPassword(QString& password, bool confirm, QWidget* parent) {
  // The same form runs once, or twice with confirm. On any cancel or mismatch, false is returned
  // and password is untouched.
  TfrPasswEditForm form(parent);
  if (RunModal(&form) != QDialog::Accepted) return false;
  const QString first = form.E1->text();
  if (confirm) {
    // For the second run the prompt becomes L2's text and the field is emptied, so the second
    // entry must be typed anew.
    form.L1->setText(form.L2->text());
    form.E1->clear();
    if (RunModal(&form) != QDialog::Accepted) return false;
    // A mismatch is reported and nothing changes.
    if (form.E1->text() != first) {
      MessageBox(QString::fromUtf8("两次输入的口令不一致, 口令没有改变。"), LocaleText(55653), MsgIcon::Exclamation);
      return false;
    }
  }
  password = first;
  return true;
}

void ShowAbout(QWidget* parent) {
  TfrAboutForm form(parent);
  RunModal(&form);
}
