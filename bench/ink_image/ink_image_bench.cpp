// ink_image_bench [rounds]: medians of interleaved rounds of
//   - cleaning a 4000 × 3000 photograph of a stamp against decoding it and
//     reducing it to 1600 pixels;
//   - splitting an A4 scan at 300 dpi (2480 × 3508) holding a stamp and a
//     signature against decoding it and reducing it to 1600 pixels.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench_measure.h"
#include "features/settings/domain/ink_image.h"

namespace {

using vt::bench::median;
using vt::bench::msSince;

using Clock = std::chrono::steady_clock;

QByteArray encoded(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

// Greyish paper with grain, a blue round stamp and a dark scrawl.
QImage sheet(QSize size, bool signature) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int grain = 225 + static_cast<int>(random.bounded(20));
      row[x] = qRgb(grain, grain, grain - 6);
    }
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const int r = size.width() / 8;
  painter.setPen(QPen(QColor(40, 60, 170), r / 10));
  painter.drawEllipse(QPoint(size.width() / 4, size.height() / 3), r, r);
  painter.drawEllipse(QPoint(size.width() / 4, size.height() / 3), r * 2 / 3, r * 2 / 3);
  if (signature) {
    painter.setPen(QPen(QColor(20, 20, 25), r / 20));
    QPainterPath path(QPointF(size.width() * 0.55, size.height() * 0.7));
    for (int i = 1; i < 12; ++i) {
      path.quadTo(QPointF(size.width() * (0.55 + i * 0.03), size.height() * (i % 2 ? 0.62 : 0.78)),
                  QPointF(size.width() * (0.56 + i * 0.03), size.height() * 0.7));
    }
    painter.drawPath(path);
  }
  painter.end();
  return image;
}

// The floor: what any use of the picture does anyway.
void floorWork(const QByteArray& bytes) {
  const std::optional<QImage> image = vt::InkImage::decode(bytes);
  if (!image) std::abort();
  const QImage reduced = vt::InkImage::downscale(*image, 1600);
  if (reduced.isNull()) std::abort();
}

void compare(const char* name, const QByteArray& bytes, const std::function<void()>& work, int rounds) {
  std::vector<double> ours, floor;
  for (int i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    work();
    ours.push_back(msSince(start));
    start = Clock::now();
    floorWork(bytes);
    floor.push_back(msSince(start));
  }
  const double a = median(ours), b = median(floor);
  std::printf("%-34s %8.1f ms   floor %8.1f ms   ratio %.2f\n", name, a, b, a / b);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const QByteArray photo = encoded(sheet({4000, 3000}, false), "JPG", 90);
  const QByteArray scan = encoded(sheet({2480, 3508}, true), "PNG", -1);
  compare("clean 4000x3000 photograph", photo, [&] {
    if (vt::InkImage::clean(photo).isEmpty()) std::abort();
  }, rounds);
  compare("split A4 scan at 300 dpi", scan, [&] {
    if (vt::InkImage::splitSheet(scan).first.isEmpty()) std::abort();
  }, rounds);
  return 0;
}
