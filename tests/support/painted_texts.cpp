/*
 * A paint device whose engine draws nothing records each text item a painter hands it: its string,
 * its box and baseline mapped through the painter's device transform, and the clip's bounding box
 * at that moment. The two PaintedTexts functions render a widget, or run a paint function, on such
 * a device of the asked size and return the records in drawing order. The PaintedText queries then
 * compare each box with its clip.
 */
#include "tests/support/painted_texts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>

namespace {

// An engine that draws nothing and keeps each text item with the painter's clip.
class TextSpyEngine : public QPaintEngine {
 public:
  TextSpyEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  // The box runs from ascent above the baseline point p to descent below it, item.width() wide,
  // then goes through the device transform so that the widget's offsets apply; p=(10,20), ascent
  // 12, descent 3 and width 40 give (10,8,40,15) before mapping.
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    QPainter* painter = this->painter();
    const QTransform t = painter->deviceTransform();
    PaintedText text;
    text.text = item.text();
    const double ascent = item.ascent(), descent = item.descent();
    text.box = t.mapRect(QRectF(p.x(), p.y() - ascent, item.width(), ascent + descent));
    text.baseline = t.map(p).y();
    text.clipped = painter->hasClipping();
    // An unclipped text gets a clip far wider than any device, though each query checks clipped
    // first.
    text.clip = text.clipped ? t.mapRect(painter->clipBoundingRect()) : QRectF(-1e9, -1e9, 2e9, 2e9);
    texts.push_back(text);
  }
  Type type() const override { return QPaintEngine::User; }
  std::vector<PaintedText> texts;
};

class TextSpyDevice : public QPaintDevice {
 public:
  explicit TextSpyDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable TextSpyEngine engine;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      // Millimetres at 96 dpi: 25.4 mm per inch over 96 pixels is 254/960, so 960 pixels give 254
      // mm.
      case PdmWidthMM: return size_.width() * 254 / 960;
      case PdmHeightMM: return size_.height() * 254 / 960;
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize size_;
};

}  // namespace

double PaintedText::hiddenWidth() const {
  if (!clipped) return 0;
  // Clip 0..100 and box 90..130 give 0 + 30 = 30 hidden pixels.
  return std::max(0.0, clip.left() - box.left()) + std::max(0.0, box.right() - clip.right());
}

bool PaintedText::cutAcross() const {
  if (!clipped) return false;
  // The second test fails when less than 70% of the ascent lies inside the clip: baseline 20, box
  // top 10 and clip top 14 give 6 < 7, so the line is cut.
  return baseline > clip.bottom() + 1 || baseline - clip.top() < 0.7 * (baseline - box.top());
}

bool PaintedText::hidden() const {
  return clipped && (box.bottom() <= clip.top() || box.top() >= clip.bottom() || box.right() <= clip.left() ||
                     box.left() >= clip.right());
}

std::vector<PaintedText> PaintedTexts(QWidget* widget) {
  TextSpyDevice device(widget->size());
  // Only DrawChildren is passed, so the window background is not drawn; only what the widget and
  // its children paint is recorded.
  widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  return device.engine.texts;
}

std::vector<PaintedText> PaintedTexts(QSize size, const std::function<void(QPainter&)>& paint) {
  TextSpyDevice device(size);
  {
    // The painter is scoped so that it ends on the device before the texts are read.
    QPainter painter(&device);
    paint(painter);
  }
  return device.engine.texts;
}
