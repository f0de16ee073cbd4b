#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "features/workspace/presentation/client_menu.h"
#include "platform/state/watcher.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QVBoxLayout;

namespace vt {

class AppRouter;
class ClientHeader;
class EmptyState;

// The working surface of one client company: the selected company's header
// and its menu of tabs around the page. Wide windows show the menu at the
// left (icons only while the side rail is collapsed); compact ones show a bar
// naming the active tab, whose tap opens the shell's drawer. Without a
// selected company only an invitation to add one is shown. The company the
// location names becomes the selected one; one that is not listed is shown
// as not found.
//
// The frame stays while the user moves between client pages, so the menu
// keeps its search text: showPage swaps the page.
class ClientFrame : public QWidget {
  Q_OBJECT

 public:
  // `tabs`: the client tabs the modules add.
  ClientFrame(ProviderContainer& container, AppRouter& router, std::shared_ptr<const QList<ClientTabEntry>> tabs,
              ClientMenuHooks hooks = {}, QWidget* parent = nullptr);

  // Shows `page` (taking it; the previous page goes) for `location`, a path
  // without query.
  void showPage(QWidget* page, const QString& location);
  QWidget* page() const { return page_; }

  // The compact bar's title: the active tab's group and label, or "Client
  // menu" when no tab is active.
  static QString menuBarTitle(const QList<ClientTab>& tabs, const QString& location, const AppL10n& l10n);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  std::shared_ptr<const QList<ClientTabEntry>> tabs_;
  ClientMenuHooks hooks_;
  QString location_;
  // The company the location names; "" outside a company's pages.
  QString named_;
  bool namedSelected_ = false;
  QWidget* page_ = nullptr;
  bool compact_ = false;
  EmptyState* empty_ = nullptr;
  QWidget* body_ = nullptr;
  ClientMenu* menu_ = nullptr;
  ClientIconMenu* iconMenu_ = nullptr;
  QFrame* divider_ = nullptr;
  ClientHeader* header_ = nullptr;
  QAbstractButton* menuBar_ = nullptr;
  QVBoxLayout* pageArea_ = nullptr;
};

// The client menu inside the shell's drawer on compact windows: nothing
// without a selected company. Each tab closes the drawer before it acts.
class ClientMenuDrawer : public QWidget {
  Q_OBJECT

 public:
  ClientMenuDrawer(ProviderContainer& container, AppRouter& router, std::shared_ptr<const QList<ClientTabEntry>> tabs,
                   ClientMenuHooks hooks, const QString& location, QWidget* parent = nullptr);
  void setLocation(const QString& location);
  ClientMenu* menu() const { return menu_; }

 private:
  void refresh();

  Watcher watcher_;
  std::shared_ptr<const QList<ClientTabEntry>> tabs_;
  QString location_;
  ClientMenu* menu_ = nullptr;
};

}  // namespace vt
