/*
 * Turns text into a grid of modules with libqrencode and paints the grid as one filled path. The
 * two steps share only the QrMatrix, so a code encoded once can be painted at different sizes.
 */
#include "ui/document/qr_code.h"

#include <qrencode.h>

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <memory>
#include <stdexcept>

namespace vt::doc {

QrMatrix encodeQr(const QString& text, QrLevel level) {
  const QByteArray bytes = text.toUtf8();
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        level == QrLevel::low ? QR_ECLEVEL_L : QR_ECLEVEL_M),
      &QRcode_free);
  if (!code) throw std::runtime_error("The text cannot be put in a QR code");
  QrMatrix matrix;
  matrix.size = code->width;
  matrix.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
  // The lowest bit of each byte is the module's colour; the other bits say what part of the symbol
  // it belongs to.
  for (std::size_t i = 0; i < matrix.dark.size(); ++i) matrix.dark[i] = (code->data[i] & 1) != 0;
  return matrix;
}

void paintQrCode(QPainter& painter, const QRectF& box, const QrMatrix& matrix) {
  if (matrix.size == 0) return;
  // Modules are square and sized by the box's width alone; its height is not used.
  const qreal module = box.width() / matrix.size;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (int y = 0; y < matrix.size; ++y) {
    int x = 0;
    while (x < matrix.size) {
      if (!matrix.at(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < matrix.size && matrix.at(x, y)) ++x;
      // With modules 10 wide, a run from x = 2 that stops at x = 5 becomes one rectangle 30 wide,
      // 20 from the box's left.
      path.addRect(QRectF(box.left() + start * module, box.top() + y * module, (x - start) * module, module));
    }
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillPath(path, Qt::black);
  painter.restore();
}

}  // namespace vt::doc
