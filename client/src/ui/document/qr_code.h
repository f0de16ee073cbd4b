#pragma once

#include <QString>
#include <vector>

class QPainter;
class QRectF;

namespace vt::doc {

// The modules of a QR code, row by row; true is a dark module. No quiet zone.
struct QrMatrix {
  int size = 0;
  std::vector<bool> dark;

  bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
  bool operator==(const QrMatrix&) const = default;
};

// How much of a damaged code can still be read: L about 7 %, M about 15 %.
enum class QrLevel { low, medium };

// The QR code of the text's UTF-8 bytes at the error-correction level, in the
// smallest version that holds it. Throws std::runtime_error when the text is
// too long for any version.
QrMatrix encodeQr(const QString& text, QrLevel level = QrLevel::medium);

// Fills the dark modules in black over `box`, merging the runs of each row.
void paintQrCode(QPainter& painter, const QRectF& box, const QrMatrix& matrix);

}  // namespace vt::doc
