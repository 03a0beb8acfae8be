// SaveShot, which writes the screenshots and pages the tests keep for a person to look at: the
// file read back shows every pixel as the picture held it.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "tests/support/shots.h"
#include "tests/support/work_folder.h"

namespace {

struct ShotCase {
  const char* name;
  QImage::Format format;
  int translucentAlpha;  // the alpha of one pixel; 255 for none
};

class SaveShotTest : public testing::TestWithParam<ShotCase> {};

TEST_P(SaveShotTest, TheFileReadBackHoldsEveryPixel) {
  const ShotCase& c = GetParam();
  QImage picture(37, 21, c.format);
  picture.fill(QColor(250, 250, 250));
  QPainter painter(&picture);
  painter.fillRect(3, 4, 20, 9, QColor(20, 90, 200));
  painter.drawLine(0, 20, 36, 0);
  painter.end();
  picture.setPixelColor(5, 5, QColor(200, 10, 10, c.translucentAlpha));
  WorkFolder work;
  const QString file = QDir(work.path()).filePath(QStringLiteral("shot.png"));
  ASSERT_TRUE(SaveShot(picture, file));
  const QImage read(file);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.hasAlphaChannel(), c.translucentAlpha != 255);
  EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), picture.convertToFormat(QImage::Format_ARGB32));
  // A window's grab comes as a pixmap (which keeps a translucent pixel premultiplied).
  const QPixmap pixmap = QPixmap::fromImage(picture);
  const QString fromPixmap = QDir(work.path()).filePath(QStringLiteral("pixmap.png"));
  ASSERT_TRUE(SaveShot(pixmap, fromPixmap));
  EXPECT_EQ(QImage(fromPixmap).convertToFormat(QImage::Format_ARGB32), pixmap.toImage().convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(Pictures, SaveShotTest,
                         testing::Values(ShotCase{"Opaque", QImage::Format_RGB32, 255},
                                         ShotCase{"AlphaButOpaque", QImage::Format_ARGB32_Premultiplied, 255},
                                         ShotCase{"OnePixelTranslucent", QImage::Format_ARGB32, 128},
                                         ShotCase{"OnePixelClear", QImage::Format_ARGB32, 0}),
                         [](const testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

TEST(SaveShot, ANameInAMissingFolderIsNotWritten) {
  WorkFolder work;
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::white);
  EXPECT_FALSE(SaveShot(picture, QDir(work.path()).filePath(QStringLiteral("no such folder/shot.png"))));
}

}  // namespace
