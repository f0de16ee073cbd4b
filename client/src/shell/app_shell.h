#pragma once

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

#include "features/companies/domain/company.h"
#include "navigation/shell_frame.h"
#include "navigation/shell_parts.h"
#include "platform/state/watcher.h"
#include "shell/nav_sections.h"

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QShortcut;
class QVBoxLayout;

namespace vt {

class AccountMenu;
class ActingBanner;
class AppRouter;
class ClientSearchField;
class Crumb;
class DeadlineBell;
class LanguageMenu;
class ModuleRegistry;
class OfficeTitle;
class OwnerTitle;
class Rail;

namespace shell {
class BottomBar;
class Drawer;
}  // namespace shell

// The frame around every signed-in page. It follows the user's situation:
// office mode (the office menu), owner mode (an owner's own company) or
// acting mode (an office user acting as a client, with the acting band), and
// the window's width: wide (side menu and the top bar's tools) or compact
// (app bar, bottom bar and a drawer).
class AppShell : public ShellFrame {
  Q_OBJECT

 public:
  // `modules` give the menus and what the features show in the frame.
  AppShell(ProviderContainer& container, AppRouter& router, std::shared_ptr<const ModuleRegistry> modules,
           QWidget* parent = nullptr);
  ~AppShell() override;

  void showPage(QWidget* page, const RouteMatch& match) override;
  QWidget* page() const override { return page_; }

  bool isCompactLayout() const { return compact_; }
  bool isOwnerLayout() const { return ownerLayout_; }
  // The compact layout's drawer.
  void openDrawer();
  void closeDrawer();
  bool isDrawerOpen() const;

  // The office's menu and a company's menu from the modules' entries
  // (nav_sections.cpp).
  static QList<NavSection> sections(const ModuleRegistry& modules, const AppL10n& l10n, bool isStaff, bool isOffice);
  static QList<NavSection> ownerSections(const ModuleRegistry& modules, const AppL10n& l10n,
                                         const std::optional<Company>& company, bool isRentacar);
  // The entry to highlight: the longest route that the location is at or
  // below; the companies for a client's page in the office's menu.
  static std::optional<RouteName> activeRoute(const RouteTable& routes, const QString& location,
                                              const QList<NavSection>& sections);
  static bool matches(const QString& location, const RouteName& route);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void placePage();
  void selectOwnerCompanyLater(const QString& companyId);
  QList<NavItem> bottomEntries(const AppL10n& l10n) const;
  ShellHooks hooks();

  Watcher watcher_;
  AppRouter& router_;
  std::shared_ptr<const ModuleRegistry> modules_;

  // What the frame is shown for, derived on every refresh.
  QString location_;
  std::optional<QString> actingAs_;
  std::optional<Company> company_;
  bool ownerLayout_ = false;
  bool isRentacar_ = false;
  bool isClient_ = false;
  bool compact_ = false;
  bool selecting_ = false;

  QPointer<QWidget> page_;
  QWidget* pageContent_ = nullptr;  // the page, or the client frame around it
  QWidget* pageHost_ = nullptr;
  QVBoxLayout* pageColumn_ = nullptr;
  ActingBanner* actingBanner_ = nullptr;

  Rail* rail_ = nullptr;
  QFrame* railDivider_ = nullptr;
  QWidget* bar_ = nullptr;
  QHBoxLayout* barRow_ = nullptr;
  QFrame* barDivider_ = nullptr;
  OfficeTitle* officeTitle_ = nullptr;
  Crumb* crumb_ = nullptr;
  OwnerTitle* ownerTitle_ = nullptr;
  DeadlineBell* bell_ = nullptr;
  ClientSearchField* search_ = nullptr;
  LanguageMenu* language_ = nullptr;
  AccountMenu* account_ = nullptr;
  shell::BottomBar* bottomBar_ = nullptr;
  shell::Drawer* drawer_ = nullptr;
  // The feature's launcher over the page area, wide and compact forms.
  QWidget* launcherWide_ = nullptr;
  QWidget* launcherCompact_ = nullptr;
  void placeLauncher();
  QList<QShortcut*> searchShortcuts_;
};

}  // namespace vt
