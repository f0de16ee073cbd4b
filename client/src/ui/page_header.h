#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;

namespace vt {

class FlowLayout;

// A square outlined button with a back arrow.
class BackChip : public QAbstractButton {
  Q_OBJECT

 public:
  explicit BackChip(std::function<void()> onBack, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {40, 40}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The head of a page: title and subtitle, an optional back chip and the
// page's actions. At 760 pixels of its own width or more everything stands in
// one row and the actions wrap beside the title; narrower, the parts stack
// and the actions wrap under the title across the whole width, so that none
// is cut or scrolled out of sight.
class PageHeader : public QWidget {
  Q_OBJECT

 public:
  PageHeader(const QString& title, const QString& subtitle = {}, std::function<void()> onBack = {},
             QList<QWidget*> actions = {}, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);
  QLabel* titleLabel() const { return title_; }
  // Whether the parts stand stacked (narrower than 760).
  bool isStacked() const { return stacked_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange(bool stacked);

  QBoxLayout* main_ = nullptr;
  BackChip* back_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QList<QWidget*> actions_;
  QWidget* wrapHost_ = nullptr;
  FlowLayout* wrap_ = nullptr;
  bool stacked_ = false;
  bool arranged_ = false;
};

}  // namespace vt
