#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vt {

// The bytes given are not a picture the image codec can read.
class NotAnImage : public std::runtime_error {
 public:
  NotAnImage() : std::runtime_error("not an image") {}
};

// What the add-ink dialog is asked for; the names travel in phone capture
// links.
enum class InkKind { stamp, signature, both };
QString toName(InkKind kind);
std::optional<InkKind> inkKindFromName(const QString& name);

// Pictures that users upload for their documents (a logo, a stamp, a
// signature), brought to a small stored form: no larger than they print.
// Every routine is static and keeps nothing between calls.
class InkImage {
 public:
  // The largest box each kind prints in, in points: the logo at the largest
  // logo size of the invoice designs (190 wide, 72 high); a stamp or a
  // signature in a signature box of the invoice's footer.
  static constexpr QSizeF kLogoBox{190, 72};
  static constexpr QSizeF kInkBox{260, 52};
  // Pictures are kept at this resolution of their printed size.
  static constexpr double kDotsPerInch = 300;

  // The picture of any format the codec recognises by content, or none;
  // never throws.
  static std::optional<QImage> decode(const QByteArray& bytes);
  // The pixels a picture printed within `box` (points) needs.
  static QSize pixelsFor(QSizeF box);
  // A stamp or a signature fitted into pixelsFor(kInkBox) (aspect kept,
  // averaged): PNG with its transparency when it has some, else (a
  // photograph of the paper) JPEG, which keeps it small. Throws NotAnImage.
  static QByteArray normalizeInk(const QByteArray& bytes);
  // A logo fitted into pixelsFor(kLogoBox), stored as normalizeInk does.
  static QByteArray normalizeLogo(const QByteArray& bytes);
  // The image itself when it fits within `limit`, else scaled down to fit
  // (aspect kept).
  static QImage fitted(const QImage& image, QSize limit);

  // The dark ink of every signature the system makes (cleaned, split, drawn).
  static constexpr QRgb kInk = 0xFF181A1E;
  // The largest side of a cleaned or normalized picture.
  static constexpr int kOutputLimit = 720;
  // The largest side the cleaning works on.
  static constexpr int kWorkingLimit = 1600;

  // The picture reduced to at most kOutputLimit, as PNG, channels kept.
  // Throws NotAnImage.
  static QByteArray normalize(const QByteArray& bytes);
  // The picture with its paper made transparent, cropped to the ink and
  // reduced, as PNG. Throws NotAnImage.
  static QByteArray clean(const QByteArray& bytes, bool keepColor = true);
  static QImage cleanImage(const QImage& image, bool keepColor = true);
  // The box round the pixels whose alpha is above 40, with a margin; none
  // when there is no such pixel.
  static std::optional<QRect> contentBox(const QImage& image);
  // A sheet holding a stamp and a signature, cleaned and cut in two:
  // (signature, stamp) as PNG. Throws NotAnImage.
  static std::pair<QByteArray, QByteArray> splitSheet(const QByteArray& bytes);

  // The middle of the widest band without ink: a column when vertical,
  // else a row.
  struct Gap {
    int position = 0;
    bool vertical = true;
    friend bool operator==(const Gap&, const Gap&) = default;
  };

  // The routines the ones above are built from, open to the tests.
  static QImage downscale(const QImage& image, int limit);
  static QImage toRgba(const QImage& image);
  static std::vector<double> sample(const QImage& image);
  static double luminance(int r, int g, int b);
  static double paperLuminance(const QImage& image);
  static double inkThreshold(const QImage& image, double paper);
  static double saturation(QRgb pixel);
  static std::optional<Gap> widestGap(const QImage& image);
  static QImage trim(const QImage& image);
  static double stampScore(const QImage& image);
  static void darken(QImage& image);
};

}  // namespace vt
