#pragma once

#include <QWidget>
#include <functional>

#include "ui/app_icon.h"

class QVariantAnimation;

namespace vt {

// A dashed drop area to click for picking a file: icon and label centred.
// Under the pointer its border, fill and text turn to the accent colours
// (over 140 ms).
class UploadBox : public QWidget {
  Q_OBJECT

 public:
  UploadBox(const QString& label, std::function<void()> onTap, AppIcon icon = icons::uploadFile, int height = 96,
            QWidget* parent = nullptr);

  void setLabel(const QString& label);
  bool isHovered() const { return hovered_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setHovered(bool hovered);

  QString label_;
  std::function<void()> onTap_;
  AppIcon icon_;
  bool hovered_ = false;
  qreal highlight_ = 0;  // 0 idle, 1 hovered
  QVariantAnimation* fade_ = nullptr;
};

}  // namespace vt
