/*
 * Shows a built report's pages in a scrollable, zoomable window where the user can print, load,
 * save and search them and, with a registered designer, edit them. TfrPreviewForm owns the layout:
 * FormResize computes one rectangle per page in rects_ from the zoom and the page box size, and
 * drawPages, the scroll handlers, paging and the search all read those rectangles together with
 * ScrollX and ScrollY. TfrPBox is only the drawing surface: it forwards paint, resize and mouse
 * input to the form and paints nothing while the form's Ready flag is false. The search replays a
 * page through a recording paint engine that keeps each text output with its bounds, then scrolls
 * to the hit and inverts it through MarkRect. Zoom and zoom mode carry over between preview
 * windows through two function statics.
 */
#include "report/FR_Preview.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/canvas.h"
#include "platform/exception.h"
#include "platform/ui.h"
#include "report/FR_Built.h"
#include "report/FR_Class.h"
#include "report/FR_Prntr.h"
#include "report/FR_Report.h"
#include "report/FR_Utils.h"
#include "platform/enterkey.h"

namespace {

const QColor kGrey(128, 128, 128);

// Runs a handler so that no exception leaves a Qt event handler.
template <class F>
void guarded(F&& f) {
  // Only the platform Exception is caught and shown; any other exception type still propagates.
  try {
    f();
  } catch (const Exception& e) {
    ShowError(e.message(), LocaleText(55206));
  }
}

int roundInt(double v) { return int(std::lround(v)); }

// ---- recording the drawing of a page: every drawing call is one record; text outputs keep
// their string and bounds so the search can look at them.

class RecordingEngine : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  // Text outputs in drawing order, with bounds in device pixels after the painter's transform.
  std::vector<TfrTextRecord> texts;
  int ordinal = 1;   // record 0 stands for the header
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // Every other state change counts as a record, so text drawn after a pen or font change never
  // joins the text before it.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    // The painter changes its render hints alone between the runs of a text drawn scaled (as
    // the preview draws its pages' texts): that parts no text.
    if (state.state() != QPaintEngine::DirtyHints) ++ordinal;
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++ordinal; }
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++ordinal; }
  void drawRects(const QRectF*, int) override { ++ordinal; }
  void drawRects(const QRect*, int) override { ++ordinal; }
  void drawLines(const QLineF*, int) override { ++ordinal; }
  void drawLines(const QLine*, int) override { ++ordinal; }
  void drawPath(const QPainterPath&) override { ++ordinal; }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++ordinal; }
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++ordinal; }
  void drawEllipse(const QRectF&) override { ++ordinal; }
  void drawPoints(const QPointF*, int) override { ++ordinal; }
  // The painter hands over one text output in runs of one font each (a Chinese run and a
  // Latin run of the same line come separately); runs that follow each other directly on the
  // same baseline are joined back into the one record they were drawn as.
  void drawTextItem(const QPointF& p, const QTextItem& ti) override {
    const QFontMetricsF fm(ti.font());
    const qreal advance = fm.horizontalAdvance(ti.text());
    const QRectF r(p.x(), p.y() - fm.ascent(), advance, fm.ascent() + fm.descent());
    const QRect bounds = transform_.mapRect(r).toAlignedRect();
    const QPointF base = transform_.map(p);
    // Joins only when nothing was recorded in between and the new run starts within 1 px of where
    // the last run ended and within 0.5 px of its baseline. Example: a run ending at x 100.0
    // followed by one at x 100.4 on the same line is appended to the last record's text, and the
    // bounds grow to cover both. The first text never joins, because lastTextOrdinal_ starts at
    // -10.
    if (!texts.empty() && lastTextOrdinal_ == ordinal - 1 && std::abs(base.y() - lastBase_.y()) < 0.5 &&
        std::abs(base.x() - lastBase_.x()) < 1.0) {
      texts.back().Text += ti.text();
      texts.back().Bounds |= bounds;
    } else {
      texts.push_back({ordinal, ti.text(), bounds});
    }
    lastTextOrdinal_ = ordinal;
    // Where a following run of the same output would start.
    lastBase_ = transform_.map(QPointF(p.x() + advance, p.y()));
    ++ordinal;
  }
  Type type() const override { return QPaintEngine::User; }

 private:
  QTransform transform_;
  int lastTextOrdinal_ = -10;
  QPointF lastBase_;
};

class RecordingDevice : public QPaintDevice {
 public:
  // A 96-dpi paint surface with no pixels behind it: everything painted on it reaches
  // RecordingEngine only.
  RecordingDevice(int w, int h) : w_(w), h_(h) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  // mutable because paintEngine() is const while the engine still collects records.
  mutable RecordingEngine engine;

 protected:
  // Millimetre sizes follow from 96 dpi: a width of 794 px gives 794 × 25.4 / 96 ≈ 210 mm.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return w_;
      case PdmHeight: return h_;
      case PdmWidthMM: return roundInt(w_ * 25.4 / 96);
      case PdmHeightMM: return roundInt(h_ * 25.4 / 96);
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  int w_, h_;
};

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, int tag) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setToolTip(text);
  b->setProperty("tag", tag);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

// Draws the page at its full, unzoomed size into a RecordingDevice and returns its text records,
// so their Bounds are in unzoomed page pixels, which scrollToHit scales by Zoom. The size comes
// from the page metrics when set, otherwise from the page's width and height in tenths of a
// millimetre, and is at least 1 × 1.
std::vector<TfrTextRecord> TextRecordsOfPage(TfrReport* report, int index) {
  TfrEMFPages& pages = report->EMFPages();
  TfrEMFPages::Entry& e = pages.EntryAt(index);
  const int w = e.Metrics.PageWidth > 0 ? e.Metrics.PageWidth : TenthsMmToPixels(e.pgWidth);
  const int h = e.Metrics.PageHeight > 0 ? e.Metrics.PageHeight : TenthsMmToPixels(e.pgHeight);
  RecordingDevice device(std::max(1, w), std::max(1, h));
  {
    QPainter painter(&device);
    TCanvas canvas(&painter);
    e.Visible = true;
    pages.Draw(index, &canvas, QRect(0, 0, w, h));
  }
  return std::move(device.engine.texts);
}

// ---------------------------------------------------------------------------------------
// The page box

TfrPBox::TfrPBox(TfrPreviewForm* preview, QWidget* parent) : QWidget(parent), Preview(preview) {
  // The tag property, like those on the form's controls, is what help mode reports as HelpContext.
  setObjectName(QStringLiteral("PageBox"));
  setProperty("tag", 207);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void TfrPBox::paintEvent(QPaintEvent* e) {
  // Ready is false while FormResize or FindNext are changing the layout or the search state.
  if (!Preview->Ready) return;
  QPainter painter(this);
  Preview->drawPages(painter, e->rect());
}

void TfrPBox::resizeEvent(QResizeEvent*) { Preview->FormResize(); }

void TfrPBox::mousePressEvent(QMouseEvent* e) {
  TfrPreviewForm* p = Preview;
  if (p->PageCount() == 0) return;
  // The context menu shows the page-edit commands only when pages may be modified.
  if (e->button() == Qt::RightButton) {
    p->showEditItems(p->CanModifyPages());
    p->ProcMenu->popup(mapToGlobal(e->pos()));
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  // The first press after a double click only clears the flag and is otherwise ignored.
  if (DblClicked) {
    DblClicked = false;
    return;
  }
  PageUnderMouse = 0;
  // The scroll offsets are the negated bar values, so subtracting them gives layout coordinates
  // that match rects_. PageUnderMouse is 1-based with 0 for none; if rectangles overlap, the last
  // one wins.
  const QPoint pt = e->pos() - QPoint(p->ScrollX, p->ScrollY);
  for (int i = 0; i < p->PageCount(); ++i)
    if (p->PageRect(i).contains(pt)) PageUnderMouse = i + 1;
  Dragging = true;
  LastX = e->pos().x();
  LastY = e->pos().y();
  if (PageUnderMouse > 0) p->CurPage = PageUnderMouse;
  p->ShowPageNumber();
}

void TfrPBox::mouseMoveEvent(QMouseEvent* e) {
  if (!Dragging) return;
  TfrPreviewForm* p = Preview;
  // The bars move against the pointer's travel so that the page follows the pointer: dragging 30
  // px down lowers the vertical position by 30.
  p->HScrollBar->setValue(p->HScrollBar->value() + LastX - e->pos().x());
  p->VScrollBar->setValue(p->VScrollBar->value() + LastY - e->pos().y());
  LastX = e->pos().x();
  LastY = e->pos().y();
}

void TfrPBox::mouseReleaseEvent(QMouseEvent*) { Dragging = false; }

void TfrPBox::mouseDoubleClickEvent(QMouseEvent* e) {
  Dragging = false;
  DblClicked = true;
  const QPoint pt = e->pos() - QPoint(Preview->ScrollX, Preview->ScrollY);
  for (int i = 0; i < Preview->PageCount(); ++i)
    if (Preview->PageRect(i).contains(pt)) {
      Preview->CurPage = i + 1;
      Preview->ShowPageNumber();
      // A double click makes the page under it current and, when modification is allowed, opens it
      // for editing.
      if (Preview->CanModifyPages()) guarded([&] { Preview->EditBtnClick(); });
      return;
    }
}

void TfrPBox::wheelEvent(QWheelEvent* e) {
  // Each wheel event scrolls exactly one single step, whatever the size of its delta.
  const int step = Preview->VScrollBar->singleStep();
  Preview->VScrollBar->setValue(Preview->VScrollBar->value() + (e->angleDelta().y() > 0 ? -step : step));
}

// ---------------------------------------------------------------------------------------
// The find dialog

TfrPreviewSearchForm::TfrPreviewSearchForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrPreviewSearchForm"));
  setWindowTitle(LocaleText(53000));
  auto* lay = new QVBoxLayout(this);
  Label1 = new QLabel(LocaleText(53001), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Label1->setBuddy(Edit1);
  GroupBox1 = new QGroupBox(LocaleText(53002), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  CB1 = new QCheckBox(LocaleText(53003), GroupBox1);
  CB1->setObjectName(QStringLiteral("CB1"));
  (new QVBoxLayout(GroupBox1))->addWidget(CB1);
  GroupBox2 = new QGroupBox(LocaleText(53004), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  RB1 = new QRadioButton(LocaleText(53005), GroupBox2);
  RB1->setObjectName(QStringLiteral("RB1"));
  RB1->setChecked(true);
  RB2 = new QRadioButton(LocaleText(53006), GroupBox2);
  RB2->setObjectName(QStringLiteral("RB2"));
  auto* l2 = new QVBoxLayout(GroupBox2);
  l2->addWidget(RB1);
  l2->addWidget(RB2);
  Button1 = new QPushButton(LocaleText(55000), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  SetDefaultButton(Button1);
  Button2 = new QPushButton(LocaleText(55001), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  lay->addWidget(Label1);
  lay->addWidget(Edit1);
  lay->addWidget(GroupBox1);
  lay->addWidget(GroupBox2);
  lay->addLayout(buttons);
  // Results 1 and 2 tell the two buttons apart; FindBtnClick searches only on 1.
  connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

void TfrPreviewSearchForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The line edit gets focus with its previous text selected each time the dialog appears, so
  // typing replaces that text.
  Edit1->setFocus();
  Edit1->selectAll();
}

// ---------------------------------------------------------------------------------------
// The preview window

double& TfrPreviewForm::LastZoom() {
  // Shared by every preview window in the process: RefreshView starts from these values and
  // N3Click stores into them.
  static double z = 1.0;
  return z;
}
int& TfrPreviewForm::LastZoomMode() {
  static int m = 0;
  return m;
}

TfrPreviewForm::TfrPreviewForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrPreviewForm"));
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(2, 2, 2, 2);
  ZoomBtn = toolButton(Panel1, "ZoomBtn", QStringLiteral("100%"), 200);
  ZoomBtn->setToolTip(LocaleText(53024));
  LoadBtn = toolButton(Panel1, "LoadBtn", LocaleText(53025), 201);
  SaveBtn = toolButton(Panel1, "SaveBtn", LocaleText(53026), 202);
  PrintBtn = toolButton(Panel1, "PrintBtn", LocaleText(53027), 203);
  FindBtn = toolButton(Panel1, "FindBtn", LocaleText(53028), 204);
  HelpBtn = toolButton(Panel1, "HelpBtn", LocaleText(53032), 0);
  HelpBtn->setCheckable(true);
  ExitBtn = toolButton(Panel1, "ExitBtn", LocaleText(53023), 205);
  bar->addWidget(ZoomBtn);
  bar->addSpacing(8);
  bar->addWidget(LoadBtn);
  bar->addWidget(SaveBtn);
  bar->addWidget(PrintBtn);
  bar->addSpacing(8);
  bar->addWidget(FindBtn);
  bar->addWidget(HelpBtn);
  bar->addSpacing(8);
  bar->addWidget(ExitBtn);
  bar->addStretch();
  main->addWidget(Panel1);

  PreviewPanel = new QWidget(this);
  PreviewPanel->setObjectName(QStringLiteral("PreviewPanel"));
  auto* grid = new QGridLayout(PreviewPanel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  ScrollBox1 = new QWidget(PreviewPanel);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setFocusPolicy(Qt::StrongFocus);
  auto* sbLay = new QHBoxLayout(ScrollBox1);
  sbLay->setContentsMargins(0, 0, 0, 0);
  sbLay->setSpacing(0);
  PageBox = new TfrPBox(this, ScrollBox1);
  sbLay->addWidget(PageBox, 1);
  RPanel = new QWidget(ScrollBox1);
  RPanel->setObjectName(QStringLiteral("RPanel"));
  auto* rLay = new QVBoxLayout(RPanel);
  rLay->setContentsMargins(0, 0, 0, 0);
  rLay->setSpacing(0);
  VScrollBar = new QScrollBar(Qt::Vertical, RPanel);
  VScrollBar->setObjectName(QStringLiteral("VScrollBar"));
  // Steps of 10 px for the arrows, keys and wheel; 200 px for page keys and clicks on the bar.
  VScrollBar->setSingleStep(10);
  VScrollBar->setPageStep(200);
  PgUp = toolButton(RPanel, "PgUp", QStringLiteral("▲"), 0);
  PgDown = toolButton(RPanel, "PgDown", QStringLiteral("▼"), 0);
  PgUp->setFixedSize(16, 16);
  PgDown->setFixedSize(16, 16);
  rLay->addWidget(VScrollBar, 1);
  rLay->addWidget(PgUp);
  rLay->addWidget(PgDown);
  sbLay->addWidget(RPanel);
  grid->addWidget(ScrollBox1, 0, 0);
  BPanel = new QWidget(PreviewPanel);
  BPanel->setObjectName(QStringLiteral("BPanel"));
  auto* bLay = new QHBoxLayout(BPanel);
  bLay->setContentsMargins(2, 0, 0, 0);
  Label1 = new QLabel(BPanel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setProperty("tag", 206);
  Label1->setMinimumWidth(90);
  HScrollBar = new QScrollBar(Qt::Horizontal, BPanel);
  HScrollBar->setObjectName(QStringLiteral("HScrollBar"));
  HScrollBar->setSingleStep(10);
  HScrollBar->setPageStep(200);
  bLay->addWidget(Label1);
  bLay->addWidget(HScrollBar, 1);
  grid->addWidget(BPanel, 1, 0);
  main->addWidget(PreviewPanel, 1);

  ProcMenu = new QMenu(this);
  ProcMenu->setObjectName(QStringLiteral("ProcMenu"));
  auto* group = new QActionGroup(this);
  // Zoom entries carry their percentage as the tag, while tags 1 to 3 stand for the fit modes that
  // FormResize computes. The exclusive action group keeps one entry ticked, and each entry calls
  // N3Click through guarded.
  auto item = [&](const char* name, const QString& text, int tag) {
    QAction* a = ProcMenu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    a->setData(tag);
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, tag] { guarded([&] { N3Click(tag); }); });
    return a;
  };
  N2001 = item("N2001", QStringLiteral("200%"), 200);
  N1501 = item("N1501", QStringLiteral("150%"), 150);
  N1001 = item("N1001", QStringLiteral("100%"), 100);
  N751 = item("N751", QStringLiteral("75%"), 75);
  N501 = item("N501", QStringLiteral("50%"), 50);
  N251 = item("N251", QStringLiteral("25%"), 25);
  N101 = item("N101", QStringLiteral("10%"), 10);
  N1 = item("N1", LocaleText(53020), 1);
  N2 = item("N2", LocaleText(53021), 2);
  N3 = item("N3", LocaleText(53022), 3);
  N1001->setChecked(true);
  N4 = ProcMenu->addSeparator();
  N4->setObjectName(QStringLiteral("N4"));
  // Edit commands run through guarded, so a failing command shows its message and no exception
  // leaves the slot.
  auto command = [&](const char* name, int textId, void (TfrPreviewForm::*handler)()) {
    QAction* a = ProcMenu->addAction(LocaleText(textId));
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    return a;
  };
  N5 = command("N5", 53029, &TfrPreviewForm::EditBtnClick);
  N6 = command("N6", 53030, &TfrPreviewForm::NewPageBtnClick);
  N7 = command("N7", 53031, &TfrPreviewForm::DelPageBtnClick);

  connect(ZoomBtn, &QToolButton::clicked, this, [this] { guarded([&] { ZoomBtnClick(); }); });
  connect(LoadBtn, &QToolButton::clicked, this, [this] { guarded([&] { LoadBtnClick(); }); });
  connect(SaveBtn, &QToolButton::clicked, this, [this] { guarded([&] { SaveBtnClick(); }); });
  connect(PrintBtn, &QToolButton::clicked, this, [this] { guarded([&] { PrintBtnClick(); }); });
  connect(FindBtn, &QToolButton::clicked, this, [this] { guarded([&] { FindBtnClick(); }); });
  connect(ExitBtn, &QToolButton::clicked, this, [this] { guarded([&] { ExitBtnClick(); }); });
  connect(HelpBtn, &QToolButton::clicked, this, [this] { guarded([&] { HelpBtnClick(); }); });
  connect(PgUp, &QToolButton::clicked, this, [this] { PgUpClick(); });
  connect(PgDown, &QToolButton::clicked, this, [this] { PgDownClick(); });
  // valueChanged drives ScrollX and ScrollY; code that sets a bar without wanting that side effect
  // blocks its signals, as RefreshView and N3Click do.
  connect(VScrollBar, &QScrollBar::valueChanged, this, [this](int v) { VScrollChange(v); });
  connect(HScrollBar, &QScrollBar::valueChanged, this, [this](int v) { HScrollChange(v); });
  resize(900, 700);
}

TfrPreviewForm::~TfrPreviewForm() = default;

int TfrPreviewForm::PageCount() const { return Report ? Report->EMFPages().Count() : 0; }

// Needs Report set and a valid page index; the size rule matches TextRecordsOfPage.
QSize TfrPreviewForm::PageSizePixels(int i) const {
  TfrEMFPages::Entry& e = Report->EMFPages().EntryAt(i);
  return {e.Metrics.PageWidth > 0 ? e.Metrics.PageWidth : TenthsMmToPixels(e.pgWidth),
          e.Metrics.PageHeight > 0 ? e.Metrics.PageHeight : TenthsMmToPixels(e.pgHeight)};
}

void TfrPreviewForm::Connect(TfrReport* report) { Report = report; }

// Needs a report, its ModifyPrepared flag and a registered designer, all three.
bool TfrPreviewForm::CanModifyPages() const { return Report && Report->ModifyPrepared && bool(RegisteredDesigner()); }

// The separator and the three edit commands share one visibility.
void TfrPreviewForm::showEditItems(bool on) {
  for (QAction* a : {N4, N5, N6, N7}) a->setVisible(on);
}

void TfrPreviewForm::ApplyReportOptions() {
  showEditItems(CanModifyPages());
  // Deleting is offered only while more than one page exists, matching DelPageBtnClick's own
  // check.
  N7->setEnabled(PageCount() > 1);
}

void TfrPreviewForm::ShowReport(TfrReport* report) {
  Connect(report);
  ApplyReportOptions();
  // A print is possible with an installed printer (the virtual one is last in the list),
  // when printing goes into a file, or through the print dialog.
  // With the print dialog the operator can always choose a PDF file, printers or not.
  PrintBtn->setEnabled(report->ShowPrintDialog || ReportPrinter().VirtualPrinterIndex > 0 ||
                       !ReportPrinter().OutputFileName.isEmpty());
  // Starts at page 1 with both scroll positions at 0 before the window appears.
  RefreshView(true);
  if (report->ModalPreview) {
    RunModal(this);
  } else {
    show();
  }
}

// In a fit mode the entry whose tag equals the mode is ticked; in fixed mode it is the percentage
// entry equal to the rounded zoom. The separator and the commands carry no data, read as tag 0,
// and are never ticked.
void TfrPreviewForm::tickZoomItems() {
  for (QAction* a : ProcMenu->actions()) {
    const int tag = a->data().toInt();
    if (ZoomMode >= 1 && ZoomMode <= 3)
      a->setChecked(tag == ZoomMode);
    else if (tag > 3 && tag == roundInt(Zoom * 100))
      a->setChecked(true);
  }
  // A fixed zoom that matches no entry, such as 101%, leaves every entry unticked.
  if (ZoomMode == 0 && roundInt(Zoom * 100) > 3) {
    bool any = false;
    for (QAction* a : ProcMenu->actions()) any = any || (a->isChecked() && a->data().toInt() == roundInt(Zoom * 100));
    if (!any)
      for (QAction* a : ProcMenu->actions()) a->setChecked(false);
  }
}

// With reset false the current page and scroll position are kept, as after printing or editing.
// Every page is then passed to Draw with Visible false and an empty canvas; drawPages sets Visible
// again for the pages it shows.
void TfrPreviewForm::RefreshView(bool reset) {
  Zoom = LastZoom();
  ZoomMode = LastZoomMode();
  tickZoomItems();
  if (reset) {
    CurPage = 1;
    ScrollX = ScrollY = LastVPos = LastHPos = 0;
    // Blocked so that VScrollChange does not recompute the current page from the old layout.
    const QSignalBlocker bv(VScrollBar), bh(HScrollBar);
    VScrollBar->setValue(0);
    HScrollBar->setValue(0);
  }
  ShowPageNumber();
  FormResize();
  if (Report) {
    TfrEMFPages& pages = Report->EMFPages();
    TCanvas none;
    for (int i = 0; i < pages.Count(); ++i) {
      pages.EntryAt(i).Visible = false;
      pages.Draw(i, &none, QRect());
    }
  }
  N7->setEnabled(PageCount() > 1);
  PageBox->update();
}

void TfrPreviewForm::ShowPageNumber() {
  if (PageCount() == 0)
    Label1->clear();
  else
    Label1->setText(LocaleText(55004) + QStringLiteral(" %1/%2").arg(CurPage).arg(PageCount()));
}

void TfrPreviewForm::ScrollToCurPage() {
  if (CurPage < 1 || CurPage > int(rects_.size())) return;
  // The bar clamps the position near the end, and the scroll change then takes the page at the
  // view's top as current; the page asked for stays current.
  const int page = CurPage;
  // The -10 keeps the 10-px gap above the page in view.
  VScrollBar->setValue(rects_[size_t(CurPage - 1)].top() - 10);
  CurPage = page;
  ShowPageNumber();
}

// Must run before drawPages or ScrollToCurPage can use rects_, and again whenever the box size,
// the zoom or the pages change. Fit modes use the current page's size: with the box 820 px wide
// and a page 794 px wide, mode 1 gives (820 − 20) / 794 ≈ 1.008 and the button reads 101%, and
// mode 3 gives (820 − 30) / 1588 ≈ 0.497, shown as 50%.
void TfrPreviewForm::FormResize() {
  const int n = PageCount();
  if (n == 0) {
    rects_.clear();
    return;
  }
  Ready = false;
  const int W = PageBox->width(), H = PageBox->height();
  const QSize cur = PageSizePixels(std::clamp(CurPage, 1, n) - 1);
  if (ZoomMode == 1) Zoom = (W - 20) / double(cur.width());
  if (ZoomMode == 2) Zoom = (H - 20) / double(cur.height());
  if (ZoomMode == 3) Zoom = (W - 30) / (2.0 * cur.width());
  tickZoomItems();
  ZoomBtn->setText(QString::number(roundInt(Zoom * 100)) + QLatin1Char('%'));

  // Pages per row: the most pages that fit side by side in any row.
  int per = 1, inRow = 0, x = 10;
  // Example: with a box 1000 px wide and pages 397 px wide after zoom, the first page ends at x
  // 417, the second fits (417 + 397 ≤ 1000) and ends at 824, and the third would reach 1221 and
  // wraps, so per is 2.
  for (int i = 0; i < n; ++i) {
    const int w = roundInt(PageSizePixels(i).width() * Zoom);
    if (inRow > 0 && x + w > W) {
      inRow = 0;
      x = 10;
    }
    ++inRow;
    x += w + 10;
    per = std::max(per, inRow);
  }
  if (ZoomMode == 2) per = 1;
  if (ZoomMode == 3) per = 2;
  perRow_ = per;

  rects_.assign(size_t(n), QRect());
  int y = 10, maxRight = 0, maxBottom = 0;
  // Rows of per pages, 10 px apart, each row as tall as its tallest page; when there is one page
  // per row, a page narrower than the box is centred.
  for (int first = 0; first < n; first += per) {
    int px = 10, tallest = 0;
    for (int i = first; i < std::min(n, first + per); ++i) {
      const QSize s = PageSizePixels(i);
      const int w = roundInt(s.width() * Zoom), h = roundInt(s.height() * Zoom);
      int left = px;
      if (per == 1 && w < W) left = (W - w) / 2;
      rects_[size_t(i)] = QRect(QPoint(left, y), QPoint(left + w, y + h));
      px += w + 10;
      tallest = std::max(tallest, h);
      maxRight = std::max(maxRight, left + w);
      maxBottom = std::max(maxBottom, y + h);
    }
    y += tallest + 10;
  }
  // A layout smaller than the view gives a maximum of 0 and disables the bar; otherwise 10 px of
  // margin are added, so a layout 2300 px tall in a view 600 px high gives 1710.
  auto setMax = [](QScrollBar* bar, int extent, int view) {
    int m = extent - view;
    m = m < 0 ? 0 : m + 10;
    bar->setMaximum(m);
    bar->setEnabled(m > 0);
  };
  setMax(HScrollBar, maxRight, W);
  setMax(VScrollBar, maxBottom, H);
  if (isVisible()) ScrollBox1->setFocus();
  // Ready becomes true only after the scroll, so paint events that arrive in the meantime are
  // skipped.
  ScrollToCurPage();
  Ready = true;
}

void TfrPreviewForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  FormResize();
}

void TfrPreviewForm::VScrollChange(int pos) {
  const int dy = -pos - ScrollY;
  ScrollY = -pos;
  LastVPos = pos;
  MarkRect = QRect();
  if (dy != 0) PageBox->update();
  for (int i = 0; i < int(rects_.size()); ++i) {
    const QRect& r = rects_[size_t(i)];
    if (r.top() < pos + 11 && pos + 11 < r.bottom()) {
      CurPage = i + 1;
      break;
    }
  }
  ShowPageNumber();
}

void TfrPreviewForm::HScrollChange(int pos) {
  ScrollX = -pos;
  LastHPos = pos;
  MarkRect = QRect();
  PageBox->update();
}

// clip is the area to repaint, in page box coordinates.
void TfrPreviewForm::drawPages(QPainter& painter, const QRect& clip) {
  const int n = PageCount();
  if (n == 0) {
    painter.fillRect(PageBox->rect(), PageBox->palette().button());
    return;
  }
  TfrEMFPages& pages = Report->EMFPages();
  std::vector<bool> visible(size_t(n), false);
  QRegion outside(PageBox->rect());
  for (int i = 0; i < n; ++i) {
    const QRect r = rects_[size_t(i)].translated(ScrollX, ScrollY);
    // Pages wholly above the box, or whose top lies more than 2000 px down, are not drawn,
    // whatever the clip says.
    if (r.top() > 2000 || r.bottom() < 0) continue;
    visible[size_t(i)] = r.intersects(clip);
    if (visible[size_t(i)]) outside -= r.adjusted(1, 1, -1, -1);
  }
  // The grey fill is clipped away from the inner area of every page about to be drawn, so page
  // contents are not painted over twice.
  painter.save();
  painter.setClipRegion(outside);
  painter.fillRect(PageBox->rect(), kGrey);
  painter.restore();
  TCanvas canvas(&painter);
  for (int i = 0; i < n; ++i) {
    const QRect r = rects_[size_t(i)].translated(ScrollX, ScrollY);
    TfrEMFPages::Entry& e = pages.EntryAt(i);
    if (!visible[size_t(i)]) {
      e.Visible = false;
      // A page that is not shown still goes through Draw, with Visible false and an empty
      // rectangle.
      pages.Draw(i, &canvas, QRect());
      continue;
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(r);
    // One-pixel shadow along the bottom and right edges.
    painter.drawLine(r.left() + 1, r.bottom() + 1, r.right() + 1, r.bottom() + 1);
    painter.drawLine(r.right() + 1, r.bottom() + 1, r.right() + 1, r.top() + 1);
    QRect target = r;
    // Without page margins and with known printer metrics, the content goes into the printable
    // area, shifted by the printer's offset plus the page margins and scaled by Zoom; otherwise it
    // fills the whole page rectangle.
    if (!e.UseMargins && e.Metrics.PrintableWidth > 0) {
      const PageMetrics& m = e.Metrics;
      target = QRect(r.left() + roundInt((m.OffsetX + e.LeftMargin) * Zoom), r.top() + roundInt((m.OffsetY + e.TopMargin) * Zoom),
                     roundInt((m.PrintableWidth - e.LeftMargin - e.RightMargin) * Zoom),
                     roundInt((m.PrintableHeight - e.TopMargin - e.BottomMargin) * Zoom));
    }
    e.Visible = true;
    pages.Draw(i, &canvas, target);
  }
  if (!MarkRect.isEmpty()) {
    // XOR with white inverts the hit's pixels, so the mark shows on any colour and the text stays
    // readable.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(MarkRect, Qt::white);
  }
}

// ---- zoom and paging

void TfrPreviewForm::ZoomBtnClick() {
  // The zoom menu opened from the button hides the edit commands, unlike the right-click menu.
  showEditItems(false);
  ProcMenu->popup(ZoomBtn->mapToGlobal(QPoint(0, ZoomBtn->height())));
}

// Tags 1 to 3 select a fit mode, and any other tag is a percentage, so 75 gives Zoom 0.75. The
// horizontal bar returns to 0 with its signals blocked because ScrollX is already reset here, and
// the result is stored for the next preview window.
void TfrPreviewForm::N3Click(int tag) {
  if (PageCount() == 0) return;
  ScrollX = 0;
  if (tag >= 1 && tag <= 3) {
    ZoomMode = tag;
  } else {
    ZoomMode = 0;
    Zoom = tag / 100.0;
  }
  {
    const QSignalBlocker b(HScrollBar);
    HScrollBar->setValue(0);
  }
  FormResize();
  LastZoom() = Zoom;
  LastZoomMode() = ZoomMode;
  PageBox->update();
}

void TfrPreviewForm::PgUpClick() {
  // Moves at most one page and stops at the first or the last page.
  if (CurPage > 1) --CurPage;
  ShowPageNumber();
  ScrollToCurPage();
}

void TfrPreviewForm::PgDownClick() {
  if (CurPage < PageCount()) ++CurPage;
  ShowPageNumber();
  ScrollToCurPage();
}

void TfrPreviewForm::ExitBtnClick() {
  if (!Report) return;
  // A modal preview ends with result 1; a modeless one closes.
  if (Report->ModalPreview)
    done(1);
  else
    close();
}

// FormKeyDown decides whether the key is accepted; keys it leaves ignored get QDialog's default
// handling, so with no pages Escape reaches QDialog.
void TfrPreviewForm::keyPressEvent(QKeyEvent* e) {
  guarded([&] { FormKeyDown(e); });
  if (!e->isAccepted()) QDialog::keyPressEvent(e);
}

void TfrPreviewForm::FormKeyDown(QKeyEvent* e) {
  // Ignored by default and accepted once pages exist; keys without Ctrl that are not handled below
  // are ignored again.
  e->ignore();
  if (PageCount() == 0) return;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  auto move = [](QScrollBar* b, int d) { b->setValue(b->value() + d); };
  e->accept();
  switch (e->key()) {
    case Qt::Key_Up: move(VScrollBar, -VScrollBar->singleStep()); return;
    case Qt::Key_Down: move(VScrollBar, VScrollBar->singleStep()); return;
    case Qt::Key_Left: move(HScrollBar, -HScrollBar->singleStep()); return;
    case Qt::Key_Right: move(HScrollBar, HScrollBar->singleStep()); return;
    case Qt::Key_PageUp: ctrl ? PgUpClick() : move(VScrollBar, -VScrollBar->pageStep()); return;
    case Qt::Key_PageDown: ctrl ? PgDownClick() : move(VScrollBar, VScrollBar->pageStep()); return;
    case Qt::Key_Space: ZoomBtnClick(); return;
    case Qt::Key_Escape: ExitBtnClick(); return;
    case Qt::Key_F3:
      if (FindText.isEmpty()) return;
      // F3 repeats the last search; when the user has moved to another page since, the search
      // restarts at that page's first record.
      if (FindPage != CurPage - 1) {
        FindPage = CurPage - 1;
        FindStart = 0;
      }
      FindNext();
      return;
    default: break;
  }
  // Keys without Ctrl that are not handled above go back to QDialog.
  if (!ctrl) {
    e->ignore();
    return;
  }
  switch (e->key()) {
    // Scrolling to the top lets VScrollChange make page 1 current.
    case Qt::Key_Home: VScrollBar->setValue(0); break;
    case Qt::Key_End:
      CurPage = PageCount();
      ShowPageNumber();
      ScrollToCurPage();
      break;
    case Qt::Key_O: LoadBtnClick(); break;
    case Qt::Key_S: SaveBtnClick(); break;
    case Qt::Key_P:
      if (PrintBtn->isEnabled()) PrintBtnClick();
      break;
    case Qt::Key_F: FindBtnClick(); break;
    case Qt::Key_E:
      if (CanModifyPages()) EditBtnClick();
      break;
    default: break;   // any other key with Ctrl is consumed
  }
}

// ---- printing and files

void TfrPreviewForm::PrintBtnClick() {
  // Nothing happens without pages or while printing is disabled, which also covers the Ctrl+P
  // path.
  if (PageCount() == 0 || !PrintBtn->isEnabled()) return;
  QString pageList;
  int copies = Report->DefaultCopies;
  bool collate = Report->DefaultCollate;
  TfrPrinter& printer = ReportPrinter();
  // The dialog's choice holds for this job only: file, paper and orientation come back after.
  struct JobSettings {
    // The destructor runs on every way out, including a cancelled dialog or an exception from
    // printing. file can be initialised from p because p is declared first.
    TfrPrinter& p;
    QString file = p.OutputFileName;
    ~JobSettings() {
      p.OutputFileName = file;
      p.JobPageSize = QPageSize();
      p.JobOrientation = -1;
    }
  } restore{printer};
  if (Report->ShowPrintDialog) {
    printer.RefreshPrinters();
    PrintDialogRequest req;
    req.minPage = 1;
    req.maxPage = PageCount();
    req.fromPage = 1;
    req.toPage = PageCount();
    req.copies = copies;
    req.collate = collate;
    req.printerName = printer.IsVirtual() ? QString() : printer.SelectedName();
    req.printToFile = !printer.OutputFileName.isEmpty();
    req.outputFileName = printer.OutputFileName;
    // Paper sizes are in tenths of a millimetre, with width and height swapped for orientation 1
    // (landscape): 2100 × 2970 becomes a 210 × 297 mm QPageSize.
    const int w = printer.Orientation == 1 ? printer.PaperHeight : printer.PaperWidth;
    const int h = printer.Orientation == 1 ? printer.PaperWidth : printer.PaperHeight;
    const QPageSize paper(QSizeF(w / 10.0, h / 10.0), QPageSize::Millimeter);
    req.pageSize = paper;
    req.landscape = printer.Orientation == 1;
    req.documentName = Report->Title;
    if (!PrintDialog(req, nullptr)) return;
    // A range from 2 to 5 becomes "2-5"; any other choice leaves pageList empty.
    if (req.range == PrintDialogRequest::PageRange)
      pageList = QStringLiteral("%1-%2").arg(req.fromPage).arg(req.toPage);
    else if (req.range == PrintDialogRequest::Selection)
      pageList = QString::number(CurPage);   // the selection stands for the current page
    copies = req.copies;
    collate = req.collate;
    // Printing to a file needs a file name; otherwise the file output is cleared and the chosen
    // printer, if named, is selected.
    if (req.printToFile && !req.outputFileName.isEmpty()) {
      printer.OutputFileName = req.outputFileName;
    } else {
      printer.OutputFileName.clear();
      if (!req.printerName.isEmpty()) Report->SelectPrinterByName(req.printerName);
    }
    // Paper and orientation are overridden only when the dialog's choice differs from the
    // printer's own.
    if (req.pageSize.isValid() && !req.pageSize.isEquivalentTo(paper)) printer.JobPageSize = req.pageSize;
    if (req.landscape != (printer.Orientation == 1)) printer.JobOrientation = req.landscape ? 1 : 0;
  }
  Report->PrintWithProgress(pageList, copies, 0, collate);
  // Without a reset, the current page and scroll position stay after printing.
  RefreshView(false);
}

void TfrPreviewForm::LoadBtnClick() {
  if (PageCount() == 0) return;
  FileDialogRequest req;
  req.filter = LocaleText(55211) + QStringLiteral(" (*.frp)|*.frp");
  req.defaultExt = QStringLiteral("frp");
  // Loads only when the dialog returns a name.
  if (const auto name = OpenFileDialog(req)) LoadBuiltFile(*name);
}

// After loading, the current page, the search position and the mark start over. FormResize sets
// Ready to true at its end, so it is cleared again until the scroll to page 1 is done.
void TfrPreviewForm::LoadBuiltFile(const QString& fileName) {
  Report->LoadBuiltReportFile(fileName);
  CurPage = 1;
  FindPage = FindStart = 0;
  MarkRect = QRect();
  FormResize();
  Ready = false;
  ShowPageNumber();
  ScrollToCurPage();
  Ready = true;
  PageBox->update();
}

void TfrPreviewForm::SaveBtnClick() {
  if (PageCount() == 0) return;
  FileDialogRequest req;
  req.filter = LocaleText(55211) + QStringLiteral(" (*.frp)|*.frp");
  req.filterIndex = 1;
  req.defaultExt = QStringLiteral("frp");
  if (const auto name = SaveFileDialog(req)) SaveBuiltFile(*name);
}

// The extension is forced to .frp: "out/rep.v2.txt" becomes "out/rep.v2.frp", since
// completeBaseName keeps everything before the last dot. The save stops when
// MayReplaceFileNamedOtherwise returns false.
void TfrPreviewForm::SaveBuiltFile(const QString& fileName) {
  const QFileInfo fi(fileName);
  const QString path = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".frp");
  if (!MayReplaceFileNamedOtherwise(fileName, path)) return;
  Report->SaveBuiltReportFile(path);
}

// ---- built pages in the designer

void TfrPreviewForm::EditBtnClick() {
  // The current page is clamped into range before editing; afterwards the report is connected
  // again and the view refreshes, keeping page and scroll.
  if (!CanModifyPages() || PageCount() == 0) return;
  CurPage = std::clamp(CurPage, 1, PageCount());
  Report->EditBuiltPage(CurPage - 1);
  Connect(Report);
  RefreshView(false);
}

void TfrPreviewForm::NewPageBtnClick() {
  if (!CanModifyPages() || PageCount() == 0) return;
  TfrEMFPages& pages = Report->EMFPages();
  // The index is the current page's position, so the new page goes in before the current one.
  const int index = std::clamp(CurPage - 1, 0, PageCount());
  if (!Report->Pages.empty()) {
    // The report's first template page is the model for the new page.
    pages.InsertPage(index, Report->Pages.front().get());
  } else {
    // Pages read from a built-report file have no template: the new page takes the paper of
    // the current one.
    TfrPage* current = pages.ObjectsToPage(std::min(index, PageCount() - 1));
    TfrPage paper;
    paper.pgSize = current->pgSize;
    paper.pgOr = current->pgOr;
    paper.pgWidth = current->pgWidth;
    paper.pgHeight = current->pgHeight;
    paper.pgBin = current->pgBin;
    paper.UseMargins = current->UseMargins;
    paper.LeftMargin = current->LeftMargin;
    paper.TopMargin = current->TopMargin;
    paper.RightMargin = current->RightMargin;
    paper.BottomMargin = current->BottomMargin;
    pages.InsertPage(index, &paper);
  }
  RefreshView(false);
}

void TfrPreviewForm::DelPageBtnClick() {
  if (!CanModifyPages() || PageCount() <= 1) return;
  if (MessageBox(LocaleText(55005), LocaleText(55006), MsgIcon::Question, MsgButtons::YesNo) != mrYes) return;
  // Search positions refer to page indexes, which shift after a deletion, so the search starts
  // over and the view goes back to page 1.
  Report->EMFPages().DeletePage(std::clamp(CurPage, 1, PageCount()) - 1);
  FindPage = FindStart = 0;
  MarkRect = QRect();
  RefreshView(true);
}

// ---- the help tool

void TfrPreviewForm::HelpBtnClick() {
  // The mouse grab sends the next click anywhere to this form's mousePressEvent, which ends help
  // mode.
  if (HelpMode) return;
  HelpMode = true;
  HelpBtn->setChecked(true);
  QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  grabMouse();
}

void TfrPreviewForm::endHelpMode(const QPoint& globalPos) {
  HelpMode = false;
  releaseMouse();
  QApplication::restoreOverrideCursor();
  HelpBtn->setChecked(false);
  HelpBtn->setDown(false);
  QWidget* control = childAt(mapFromGlobal(globalPos));
  // The help viewer would pop up the topic of the control's tag; this system has none.
  HelpContext = control && control != HelpBtn ? control->property("tag").toInt() : -1;
}

// In help mode the click only picks the control under it and is not passed on.
void TfrPreviewForm::mousePressEvent(QMouseEvent* e) {
  if (HelpMode) {
    endHelpMode(e->globalPosition().toPoint());
    return;
  }
  QDialog::mousePressEvent(e);
}

// ---- text search

void TfrPreviewForm::FindBtnClick() {
  if (!Report) return;
  TfrPreviewSearchForm dlg(this);
  if (RunModal(&dlg) != 1) return;
  FindText = dlg.Edit1->text();
  FindCaseSensitive = dlg.CB1->isChecked();
  // Without case sensitivity the search text is upper-cased here, and each record's text in
  // FindNext, so "Total" finds both "TOTAL" and "total".
  if (!FindCaseSensitive) FindText = FindText.toUpper();
  // With RB1 checked the search restarts on the first page; otherwise it continues on the current
  // page, from its first record when the last search was on another page.
  if (dlg.RB1->isChecked()) {
    FindPage = 0;
    FindStart = 0;
  } else if (FindPage != CurPage - 1) {
    FindPage = CurPage - 1;
    FindStart = 0;
  }
  FindNext();
}

// Pages are searched from FindPage and records from ordinal FindStart; a hit sets FindStart past
// its record, so the next call finds the following match. When no page from FindPage on has a hit,
// FindPage ends at the page count and nothing is marked.
void TfrPreviewForm::FindNext() {
  Ready = false;
  FindFound = false;
  MarkRect = QRect();
  // An empty text would match every record; there is nothing to look for.
  if (FindText.isEmpty() || !Report) {
    Ready = true;
    return;
  }
  TfrEMFPages& pages = Report->EMFPages();
  while (FindPage < pages.Count()) {
    const std::vector<TfrTextRecord> records = TextRecordsOfPage(Report, FindPage);
    for (const TfrTextRecord& r : records) {
      // Each record is matched on its own; a text split across two records is not found.
      if (r.Ordinal < FindStart) continue;
      const QString text = FindCaseSensitive ? r.Text : r.Text.toUpper();
      if (text.contains(FindText)) {
        FindFound = true;
        FoundRect = r.Bounds;
        FindStart = r.Ordinal + 1;
        break;
      }
    }
    if (FindFound) {
      CurPage = FindPage + 1;
      ShowPageNumber();
      scrollToHit();
      break;
    }
    // A page without a hit gets the same Visible-false Draw pass as pages drawPages does not show,
    // and the next page is searched from its first record.
    TCanvas none;
    pages.EntryAt(FindPage).Visible = false;
    pages.Draw(FindPage, &none, QRect());
    FindStart = 0;
    ++FindPage;
  }
  Ready = true;
  PageBox->update();
}

// Example: with Zoom 0.5, a page whose top is at 10, and a hit with top 400 that is 10 px tall, y
// = 10 + 200 = 210 and hz = 5. In a 600-px view 210 − 10 + 10 + 5 ≤ 600, so the bar goes to 0 and
// the gap above the page shows.
void TfrPreviewForm::scrollToHit() {
  const double z = Zoom;
  const QRect page = rects_.at(size_t(CurPage - 1));
  const int L = page.left(), T = page.top();
  const int W = PageBox->width(), H = PageBox->height();
  const int wz = roundInt((FoundRect.right() + 1 - FoundRect.left()) * z);
  const int hz = roundInt((FoundRect.bottom() + 1 - FoundRect.top()) * z);
  // The hit in unscrolled page box coordinates.
  const int x = L + roundInt(FoundRect.left() * z);
  const int y = T + roundInt(FoundRect.top() * z);
  // The page's top 10 pixels below the view's top when the hit fits so; otherwise the hit's
  // bottom on the view's bottom edge. Likewise horizontally.
  if (y - T + 10 + hz > H)
    VScrollBar->setValue(y + hz - H);
  else
    VScrollBar->setValue(T - 10);
  if (x + wz > W)
    HScrollBar->setValue(x + wz - W);
  else
    HScrollBar->setValue(L - 10 < 0 ? 0 : L - 10);
  // The vertical scroll derives the page number from the view's top line; the hit's page
  // stays current.
  CurPage = FindPage + 1;
  ShowPageNumber();
  // The bars' valueChanged handlers clear MarkRect, so the mark is set only after all scrolling,
  // once pending events have been processed.
  QCoreApplication::processEvents();
  // The mark, placed with the positions the bars actually took (they clamp to their range).
  MarkRect = QRect(x - HScrollBar->value(), y - VScrollBar->value(), wz + 1, hz + 1);
}
