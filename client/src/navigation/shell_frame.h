#pragma once

#include <QWidget>

#include "navigation/route_table.h"

class QVBoxLayout;

namespace vt {

// The frame around the pages of the routes inside the shell. It stays while
// the user moves between those pages and is told of every new one.
class ShellFrame : public QWidget {
 public:
  using QWidget::QWidget;

  // Shows `page` (taking it) in place of the previous page, which goes.
  virtual void showPage(QWidget* page, const RouteMatch& match) = 0;
  virtual QWidget* page() const = 0;
};

// A frame that only holds the page.
class PlainShellFrame : public ShellFrame {
 public:
  explicit PlainShellFrame(QWidget* parent = nullptr);

  void showPage(QWidget* page, const RouteMatch& match) override;
  QWidget* page() const override { return page_; }

 private:
  QVBoxLayout* layout_ = nullptr;
  QWidget* page_ = nullptr;
};

}  // namespace vt
