#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/async/future.h"

class QPainter;
class QLabel;

namespace vt {

using SignatureStroke = QList<QPointF>;

// The strokes of a drawn signature, in logical pixels of the pad; tells its
// listeners (changed) of every change.
class SignatureController : public QObject {
  Q_OBJECT

 public:
  explicit SignatureController(QObject* parent = nullptr) : QObject(parent) {}

  void start(QPointF point);
  void extend(QPointF point);
  void undo();
  void clear();
  QList<SignatureStroke> strokes() const { return strokes_; }
  bool isEmpty() const { return strokes_.isEmpty(); }
  QSizeF size() const { return size_; }
  void setSize(QSizeF size) { size_ = size; }
  // The strokes in the dark ink at twice their size on a transparent
  // ground, cropped to them with 12 logical pixels round; none without
  // strokes or before the pad was laid out.
  Future<std::optional<QByteArray>> toPng() const;

 signals:
  void changed();

 private:
  QList<SignatureStroke> strokes_;
  QSizeF size_;
};

// Draws strokes as smooth curves: the pad on screen and the exported PNG.
struct SignaturePainter {
  static void draw(QPainter& painter, const QList<SignatureStroke>& strokes, QColor color);
};

// The area the signature is drawn in with a mouse, a pen or a finger.
class SignaturePad : public QWidget {
  Q_OBJECT

 public:
  SignaturePad(SignatureController* controller, int height, QWidget* parent = nullptr);
  void setHint(const QString& hint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  SignatureController* controller_;
  QLabel* hint_;
};

}  // namespace vt
