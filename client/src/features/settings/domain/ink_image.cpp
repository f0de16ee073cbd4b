/*
 * Turns uploaded pictures into stored logos, stamps and signatures. One path only fits a picture
 * to its printed size; the other estimates the paper's brightness, turns darkness into alpha,
 * crops to the ink and can cut a sheet into signature and stamp. Both decode first and encode
 * last, and both report unreadable bytes as NotAnImage. The pixel loops read raw bytes in R, G, B,
 * A order, so each image passes through toRgba or is created in that format before its rows are
 * touched.
 */
#include "features/settings/domain/ink_image.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace vt {

namespace {

QByteArray encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A picture that cannot be written ends in the same exception as one that cannot be read.
  if (!image.save(&buffer, format, quality)) throw NotAnImage();
  return bytes;
}

}  // namespace

std::optional<QImage> InkImage::decode(const QByteArray& bytes) {
  try {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format comes from the content, never from a name.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    // QImageReader reports failure by a null image, not by throwing.
    if (image.isNull()) return std::nullopt;
    return image;
  } catch (...) {
    return std::nullopt;
  }
}

// Points are 1/72 inch. Rounding up keeps the resolution from falling short: the ink box of 260 x
// 52 needs 1084 x 217 pixels, the logo box of 190 x 72 needs 792 x 300.
QSize InkImage::pixelsFor(QSizeF box) {
  return {static_cast<int>(std::ceil(box.width() / 72.0 * kDotsPerInch)),
          static_cast<int>(std::ceil(box.height() / 72.0 * kDotsPerInch))};
}

QImage InkImage::fitted(const QImage& image, QSize limit) {
  if (image.width() <= limit.width() && image.height() <= limit.height()) return image;
  // The tighter side decides: 2000 x 1000 within 1084 x 217 becomes 434 x 217.
  return image.scaled(limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

namespace {

// The picture fitted into what `box` needs; lossless where it has
// transparency.
QByteArray stored(const QByteArray& bytes, QSizeF box) {
  const std::optional<QImage> image = InkImage::decode(bytes);
  if (!image) throw NotAnImage();
  const QImage picture = InkImage::fitted(*image, InkImage::pixelsFor(box));
  // This asks about the pixel format, not the pixels: an opaque picture in a format with alpha is
  // still stored as PNG.
  if (picture.hasAlphaChannel()) return encode(picture, "PNG");
  return encode(picture.convertToFormat(QImage::Format_RGB32), "JPG", 90);
}

}  // namespace

QByteArray InkImage::normalizeInk(const QByteArray& bytes) { return stored(bytes, kInkBox); }

QByteArray InkImage::normalizeLogo(const QByteArray& bytes) { return stored(bytes, kLogoBox); }

}  // namespace vt

namespace vt {

QString toName(InkKind kind) {
  switch (kind) {
    case InkKind::stamp:
      return QStringLiteral("stamp");
    case InkKind::signature:
      return QStringLiteral("signature");
    case InkKind::both:
      return QStringLiteral("both");
  }
  // Reached only by a value outside the enum.
  return QStringLiteral("stamp");
}

std::optional<InkKind> inkKindFromName(const QString& name) {
  // Searching through toName keeps the two directions in step; the match is exact, case included.
  for (InkKind kind : {InkKind::stamp, InkKind::signature, InkKind::both}) {
    if (toName(kind) == name) return kind;
  }
  return std::nullopt;
}

namespace {

// Above this alpha a pixel is ink; at or below it, paper.
constexpr int kInkAlpha = 40;

// Clamped before the callers cast to uchar, where 275 would otherwise wrap round to 19.
int channel(double value) {
  return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
}

std::vector<double> sorted(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values;
}

QImage decoded(const QByteArray& bytes) {
  std::optional<QImage> image = InkImage::decode(bytes);
  if (!image) throw NotAnImage();
  return std::move(*image);
}

// A line counts as empty with a few specks on it, up to 0.4 % of its length: 4 pixels in 1000, the
// fifth makes it inked. Below 250 pixels a single one is enough. The image must already be
// RGBA8888, as the alpha is read at byte 3 of 4.
bool lineIsEmpty(const QImage& image, int index, bool column) {
  const int length = column ? image.height() : image.width();
  const double allowance = 0.004 * length;
  int ink = 0;
  for (int i = 0; i < length; ++i) {
    const uchar* pixel = column ? image.constScanLine(i) + 4 * index : image.constScanLine(index) + 4 * i;
    if (pixel[3] > kInkAlpha && ++ink > allowance) return false;
  }
  return true;
}

}  // namespace

QImage InkImage::downscale(const QImage& image, int limit) {
  // Limits the longer side and never enlarges.
  if (std::max(image.width(), image.height()) <= limit) return image;
  if (image.width() < image.height()) return image.scaledToHeight(limit, Qt::SmoothTransformation);
  return image.scaledToWidth(limit, Qt::SmoothTransformation);
}

QImage InkImage::toRgba(const QImage& image) {
  if (image.format() == QImage::Format_RGBA8888) return image;
  return image.convertToFormat(QImage::Format_RGBA8888);
}

double InkImage::luminance(int r, int g, int b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

std::vector<double> InkImage::sample(const QImage& source) {
  const QImage image = toRgba(source);
  const qint64 count = static_cast<qint64>(image.width()) * image.height();
  // Takes every step-th pixel in row order, to bound the sorting that follows: 400 x 400 is 160000
  // pixels, so step 4 and 40000 values. At least 1, or the loop would not advance.
  const qint64 step = std::max<qint64>(1, std::llround(static_cast<double>(count) / 40000.0));
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(count / step + 1));
  for (qint64 k = 0; k < count; k += step) {
    const uchar* p = image.constScanLine(static_cast<int>(k / image.width())) + 4 * (k % image.width());
    // A nearly transparent pixel counts as white paper, whatever colour it stores.
    values.push_back(p[3] < kInkAlpha ? 255.0 : luminance(p[0], p[1], p[2]));
  }
  return values;
}

double InkImage::paperLuminance(const QImage& image) {
  const std::vector<double> values = sorted(sample(image));
  if (values.empty()) return 255;
  const auto n = static_cast<std::ptrdiff_t>(values.size());
  // The 80th percentile: of 10 values the one at index 8. It lands on paper as long as the paper
  // is the brighter part and covers more than about a fifth of the picture.
  return values[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(0.8 * n), 0, n - 1))];
}

double InkImage::inkThreshold(const QImage& image, double paper) {
  const std::vector<double> values = sorted(sample(image));
  if (values.empty()) return paper - 60;
  // The 5th percentile stands for the darkest ink, so a few stray black pixels do not set it.
  const double low = values[static_cast<std::size_t>(0.05 * static_cast<double>(values.size()))];
  // The threshold lies 55 % of the way from paper to ink: paper 240 and low 40 give 130. With
  // faint contrast, low 220, that would be 229, so the second term takes over with 212. It also
  // keeps the result at least 28 below `paper`, which cleanImage divides by.
  return std::min(paper - 0.55 * (paper - low), paper - 28);
}

double InkImage::saturation(QRgb pixel) {
  const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
  const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
  // Black has no saturation; the test avoids dividing by zero.
  return high == 0 ? 0.0 : static_cast<double>(high - low) / high;
}

std::optional<QRect> InkImage::contentBox(const QImage& source) {
  const QImage image = toRgba(source);
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      if (row[4 * x + 3] <= kInkAlpha) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // `right` is still -1 when no pixel passed the alpha test.
  if (right < 0) return std::nullopt;
  // The margin is 4 % of the longer extent but at least 4 pixels: an extent of 200 gives 8. It is
  // then cut off at the picture's edges.
  const int margin = std::max(4, static_cast<int>(std::lround(0.04 * std::max(right - left, bottom - top))));
  const int x = std::max(0, left - margin);
  const int y = std::max(0, top - margin);
  const int r = std::min(image.width() - 1, right + margin);
  const int b = std::min(image.height() - 1, bottom + margin);
  // `r` and `b` are the last pixels inside, hence the + 1.
  return QRect(x, y, r - x + 1, b - y + 1);
}

QImage InkImage::cleanImage(const QImage& image, bool keepColor) {
  // Reduced first, so that the estimates and the loop both work on the same, bounded picture.
  const QImage work = toRgba(downscale(image, kWorkingLimit));
  const double paper = paperLuminance(work);
  const double ink = inkThreshold(work, paper);
  QImage out(work.size(), QImage::Format_RGBA8888);
  out.fill(Qt::transparent);
  for (int y = 0; y < work.height(); ++y) {
    const uchar* src = work.constScanLine(y);
    uchar* dst = out.scanLine(y);
    for (int x = 0; x < work.width(); ++x) {
      const uchar* p = src + 4 * x;
      // A nearly transparent pixel is paper whatever colour it stores: the
      // cleaner's own output keeps its background as transparent black.
      if (p[3] < kInkAlpha) continue;
      const double e = std::clamp((paper - luminance(p[0], p[1], p[2])) / (paper - ink), 0.0, 1.0);
      // A smooth step from paper to ink softens the edges. With paper 240 and ink 130, luminance
      // 185 gives e = 0.5 and about half opacity; anything at or below 130 is fully opaque.
      const double o = e <= 0 ? 0.0 : e >= 1 ? 1.0 : e * e * (3 - 2 * e);
      // Faint traces of paper stay transparent, as `out` was filled.
      if (o <= 0.02) continue;
      uchar* q = dst + 4 * x;
      q[3] = static_cast<uchar>(channel(o * 255));
      if (!keepColor) {
        q[0] = static_cast<uchar>(qRed(kInk));
        q[1] = static_cast<uchar>(qGreen(kInk));
        q[2] = static_cast<uchar>(qBlue(kInk));
      } else if (saturation(qRgb(p[0], p[1], p[2])) > 0.18) {
        q[0] = static_cast<uchar>(channel(p[0] * 1.25));
        q[1] = static_cast<uchar>(channel(p[1] * 0.95));
        q[2] = static_cast<uchar>(channel(p[2] * 1.25));
      } else {
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
      }
    }
  }
  const std::optional<QRect> box = contentBox(out);
  // Cropping comes before the last reduction, so the ink rather than empty paper gets the pixels.
  // Without any ink the whole transparent picture is returned.
  return downscale(box ? out.copy(*box) : out, kOutputLimit);
}

QByteArray InkImage::normalize(const QByteArray& bytes) {
  return encode(downscale(decoded(bytes), kOutputLimit), "PNG");
}

QByteArray InkImage::clean(const QByteArray& bytes, bool keepColor) {
  return encode(cleanImage(decoded(bytes), keepColor), "PNG");
}

std::optional<InkImage::Gap> InkImage::widestGap(const QImage& source) {
  const QImage image = toRgba(source);
  int bestWidth = 0;
  std::optional<Gap> best;
  for (const bool vertical : {true, false}) {
    const int n = vertical ? image.width() : image.height();
    int start = -1;
    // Runs one past the end, where `empty` is false, so that a band touching the edge is closed
    // too.
    for (int i = 0; i <= n; ++i) {
      const bool empty = i < n && lineIsEmpty(image, i, vertical);
      if (empty) {
        if (start < 0) start = i;
        continue;
      }
      if (start < 0) continue;
      const int s = start;
      start = -1;
      // Bands that start in the first 12 % or end in the last 12 % are outer margins, not a
      // division between two marks.
      if (!(s > 0.12 * n) || !(i < 0.88 * n)) continue;
      // Strictly wider, so on a tie the earlier band wins, and columns win over rows. A band from
      // 300 to 400 gives position 350.
      if (i - s > bestWidth) {
        bestWidth = i - s;
        best = Gap{s + (i - s) / 2, vertical};
      }
    }
  }
  if (!best) return std::nullopt;
  const int across = best->vertical ? image.width() : image.height();
  // A band narrower than 3 % of its side, 30 pixels in 1000, is taken for a space within one mark.
  if (bestWidth < 0.03 * across) return std::nullopt;
  return best;
}

QImage InkImage::trim(const QImage& image) {
  const std::optional<QRect> box = contentBox(image);
  return box ? image.copy(*box) : image;
}

double InkImage::stampScore(const QImage& source) {
  if (source.width() == 0 || source.height() == 0) return 0;
  const QImage image = toRgba(source);
  const qint64 count = static_cast<qint64>(image.width()) * image.height();
  const qint64 step = std::max<qint64>(1, std::llround(static_cast<double>(count) / 20000.0));
  qint64 samples = 0, inked = 0;
  for (qint64 k = 0; k < count; k += step) {
    ++samples;
    if (image.constScanLine(static_cast<int>(k / image.width()))[4 * (k % image.width()) + 3] > kInkAlpha) ++inked;
  }
  const double density = samples == 0 ? 0.0 : static_cast<double>(inked) / static_cast<double>(samples);
  // Compact and dense scores high: a 200 x 200 picture with 30 % ink gives 2.3, a 400 x 100 one
  // with 10 % gives 0.6.
  return 2.0 * std::min(image.width(), image.height()) / std::max(image.width(), image.height()) + density;
}

void InkImage::darken(QImage& image) {
  if (image.format() != QImage::Format_RGBA8888) image = image.convertToFormat(QImage::Format_RGBA8888);
  for (int y = 0; y < image.height(); ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      uchar* p = row + 4 * x;
      // Alpha is left alone, so soft edges survive; fully transparent pixels are skipped.
      if (p[3] == 0) continue;
      p[0] = static_cast<uchar>(qRed(kInk));
      p[1] = static_cast<uchar>(qGreen(kInk));
      p[2] = static_cast<uchar>(qBlue(kInk));
    }
  }
}

std::pair<QByteArray, QByteArray> InkImage::splitSheet(const QByteArray& bytes) {
  // Colour is kept for the stamp's sake; only the signature is darkened, once it is known which
  // half it is.
  const QImage sheet = cleanImage(decoded(bytes), true);
  const int w = sheet.width();
  const int h = sheet.height();
  QRect first, second;
  if (const std::optional<Gap> gap = widestGap(sheet)) {
    first = gap->vertical ? QRect(0, 0, gap->position, h) : QRect(0, 0, w, gap->position);
    second = gap->vertical ? QRect(gap->position, 0, w - gap->position, h) : QRect(0, gap->position, w, h - gap->position);
  } else if (w >= h) {
    first = QRect(0, 0, w / 2, h);
    second = QRect(w / 2, 0, w - w / 2, h);
  } else {
    first = QRect(0, 0, w, h / 2);
    second = QRect(0, h / 2, w, h - h / 2);
  }
  QImage a = trim(sheet.copy(first));
  QImage b = trim(sheet.copy(second));
  // Scored after trimming, because the score depends on the shape of the ink's box, not of the
  // half sheet. A tie makes the first part the stamp.
  const bool firstIsStamp = stampScore(a) >= stampScore(b);
  QImage stamp = firstIsStamp ? a : b;
  QImage signature = firstIsStamp ? b : a;
  darken(signature);
  return {encode(signature, "PNG"), encode(stamp, "PNG")};
}

}  // namespace vt
