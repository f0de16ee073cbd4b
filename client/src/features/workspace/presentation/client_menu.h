#pragma once

#include <QAbstractButton>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

#include "features/companies/domain/company.h"
#include "features/workspace/presentation/client_tabs.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace vt {

class AppRouter;
class BrandTile;
class ElidedLabel;

// What the client menus ask of the window around them.
struct ClientMenuHooks {
  // Opens the shell's drawer (the compact bar).
  std::function<void()> openDrawer;
  // Closes the shell's drawer; a tab in the drawer runs it before its action.
  std::function<void()> closeDrawer;
  // Lets the user switch to another client (the active company card).
  std::function<void()> openClientSearch;
  // The side menu's collapse button; none leaves it out.
  std::function<QWidget*()> makeRailToggle;
};

// Runs a tab's action: a route, a route of the company's pages, or a
// module's web application in the browser.
void openClientTab(AppRouter& router, const QString& companyId, const ClientTab& tab);

// One row of the client menu: icon, label, an arrow for a separate app and
// the badge; drawn on the secondary container while active.
class ClientTabLink : public QAbstractButton {
  Q_OBJECT

 public:
  ClientTabLink(ClientTab tab, bool active, bool nested, QWidget* parent = nullptr);
  const ClientTab& tab() const { return tab_; }
  bool isActive() const { return active_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {60, sizeHint().height()}; }
  // A label too long for one line wraps onto the next: the link grows.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QFont labelFont() const;
  // The label's width in a link `width` wide, beside the icon, badge and arrow.
  int labelWidth(int width) const;

  ClientTab tab_;
  bool active_;
  bool nested_;
  bool hovered_ = false;
};

// The full client menu: the way back to all companies, the active company,
// the menu search and the company's tabs in foldable groups. 248 wide beside
// the page; as wide as the drawer inside it.
class ClientMenu : public QWidget {
  Q_OBJECT

 public:
  ClientMenu(AppRouter& router, ClientMenuHooks hooks, bool inDrawer, QWidget* parent = nullptr);

  void setContent(const QList<ClientTab>& tabs, const QString& location, const Company& company,
                  const AppL10n& l10n);

  QLineEdit* searchField() const { return search_; }
  // The labels of the groups the user folded; one set for every client menu
  // of the run, never stored.
  static QSet<QString>& folded();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildGroups();
  QWidget* section(const QString& label, AppIcon icon, const QList<ClientTab>& tabs, bool searching);
  ClientTabLink* link(const ClientTab& tab, bool nested);

  AppRouter& router_;
  ClientMenuHooks hooks_;
  bool inDrawer_;
  QList<ClientTab> tabs_;
  QString location_;
  QString backText_;
  QString companyId_;
  QLabel* caption_ = nullptr;
  BrandTile* initials_ = nullptr;
  ElidedLabel* companyName_ = nullptr;
  QAbstractButton* back_ = nullptr;
  QLineEdit* search_ = nullptr;
  QWidget* groups_ = nullptr;
  QVBoxLayout* groupsLayout_ = nullptr;
};

// The menu of a collapsed side rail, 64 wide: the rail toggle, the way back
// to all companies and one icon per tab.
class ClientIconMenu : public QWidget {
  Q_OBJECT

 public:
  ClientIconMenu(AppRouter& router, ClientMenuHooks hooks, QWidget* parent = nullptr);
  void setContent(const QList<ClientTab>& tabs, const QString& location, const QString& companyId,
                  const AppL10n& l10n);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppRouter& router_;
  ClientMenuHooks hooks_;
  QAbstractButton* back_ = nullptr;
  QWidget* icons_ = nullptr;
  QVBoxLayout* iconsLayout_ = nullptr;
};

}  // namespace vt
