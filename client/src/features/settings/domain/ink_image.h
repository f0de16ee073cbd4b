#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <stdexcept>

namespace vt {

// The bytes given are not a picture the image codec can read.
class NotAnImage : public std::runtime_error {
 public:
  NotAnImage() : std::runtime_error("not an image") {}
};

// Pictures that users upload for their documents (a logo, a stamp, a
// signature), brought to a small stored form. Every routine is static and
// keeps nothing between calls.
class InkImage {
 public:
  // The picture of any format the codec recognises by content, or none;
  // never throws.
  static std::optional<QImage> decode(const QByteArray& bytes);
  // The picture reduced so that its longer side is at most 720 pixels
  // (aspect kept, averaged), as PNG; channels are kept. Throws NotAnImage.
  static QByteArray normalize(const QByteArray& bytes);
  // The image itself when its longer side is at most `limit`, else scaled
  // so that the longer side is `limit`.
  static QImage downscale(const QImage& image, int limit);
};

}  // namespace vt
