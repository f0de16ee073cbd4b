#include "features/settings/domain/ink_image.h"

#include <QBuffer>
#include <QImageReader>

namespace vt {

std::optional<QImage> InkImage::decode(const QByteArray& bytes) {
  try {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format comes from the content, never from a name.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
  } catch (...) {
    return std::nullopt;
  }
}

QImage InkImage::downscale(const QImage& image, int limit) {
  if (std::max(image.width(), image.height()) <= limit) return image;
  if (image.width() < image.height()) return image.scaledToHeight(limit, Qt::SmoothTransformation);
  return image.scaledToWidth(limit, Qt::SmoothTransformation);
}

QByteArray InkImage::normalize(const QByteArray& bytes) {
  const std::optional<QImage> image = decode(bytes);
  if (!image) throw NotAnImage();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!downscale(*image, 720).save(&buffer, "PNG")) throw NotAnImage();
  return png;
}

}  // namespace vt
