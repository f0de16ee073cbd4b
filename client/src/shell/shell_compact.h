#pragma once

#include <QAbstractButton>
#include <QList>
#include <functional>

#include "shell/nav_sections.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vt::shell {

// One destination of the bottom bar: its icon above its label, the chosen
// one on a tinted pill.
class BottomEntry : public QAbstractButton {
  Q_OBJECT

 public:
  BottomEntry(AppIcon icon, const QString& label, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppIcon icon_;
  bool selected_ = false;
};

// The bottom bar of the compact layout: the entries, then "Menu".
class BottomBar : public QWidget {
  Q_OBJECT

 public:
  BottomBar(std::function<void(const NavItem&)> onEntry, std::function<void()> onMenu, QWidget* parent = nullptr);

  // `selected` may be one past the last entry: the "Menu" destination.
  void setEntries(const QList<NavItem>& entries, int selected, const QString& menuLabel);
  QList<BottomEntry*> destinations() const { return destinations_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(const NavItem&)> onEntry_;
  std::function<void()> onMenu_;
  QList<NavItem> entries_;
  QString menuLabel_;
  QHBoxLayout* row_ = nullptr;
  QList<BottomEntry*> destinations_;
};

// The compact layout's drawer: a 300-wide panel over a dimmed window; a tap
// beside the panel closes it.
class Drawer : public QWidget {
 public:
  explicit Drawer(QWidget* parent);

  // Shows `content` in the panel (taking it) in place of the previous one.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }
  void open();
  void close();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* panel_ = nullptr;
  QVBoxLayout* panelColumn_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace vt::shell
