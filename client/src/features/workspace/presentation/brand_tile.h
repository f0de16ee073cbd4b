#pragma once

#include <QString>
#include <QWidget>

#include "ui/app_icon.h"

namespace vt {

// A dark rounded square with a company's initials or an icon in the brand
// gold, the mark of the client frame's company.
class BrandTile : public QWidget {
 public:
  BrandTile(int size, qreal radius, QWidget* parent = nullptr);
  void setSide(int size);
  void setText(const QString& text);
  const QString& text() const { return text_; }
  void setIcon(AppIcon icon, int iconSize);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal radius_;
  QString text_;
  AppIcon icon_{};
  int iconSize_ = 16;
};

}  // namespace vt
