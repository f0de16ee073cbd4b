#pragma once

#include <QAbstractButton>
#include <QList>
#include <QVariantAnimation>
#include <functional>
#include <memory>
#include <optional>

#include "features/companies/domain/company.h"
#include "platform/state/watcher.h"
#include "shell/nav_sections.h"

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace vt {

class AppRouter;
class ElidedLabel;
class ModuleRegistry;

// The brand block at the top of the side menu: the logo, and unless compact
// the firm's name (else the user's, else the product's) above the product
// word.
class RailBrand : public QWidget {
 public:
  RailBrand(ProviderContainer& container, bool compact, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  ElidedLabel* name_ = nullptr;
};

// One entry of the side menu: in the full rail its icon and label, in the
// icon rail its icon alone with the label as tooltip. The active entry is
// tinted; the tint fades in and out.
class NavTile : public QAbstractButton {
  Q_OBJECT

 public:
  NavTile(const NavItem& item, bool iconOnly, QWidget* parent = nullptr);

  void setActive(bool active);
  bool isActive() const { return active_; }
  const NavItem& item() const { return item_; }
  QSize sizeHint() const override;
  // A label too long for one line takes a second one: the tile grows.
  bool hasHeightForWidth() const override { return !iconOnly_; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;
  // Where the label goes in a tile `width` wide; its height is the tile's.
  QRectF labelArea(int width, int height) const;

  NavItem item_;
  bool iconOnly_;
  bool active_ = false;
  qreal tint_ = 0;  // 0 inactive, 1 active
  QVariantAnimation fade_;
};

// What the side menu is shown for.
struct RailContext {
  QString location{};
  std::optional<Company> company{};
  bool isRentacar = false;
  bool ownerLayout = false;

  bool operator==(const RailContext&) const = default;
};

// The side menu: the office menu or the company menu, as the full rail with
// section titles or, when collapsed outside the drawer, the narrow icon rail.
class Rail : public QWidget {
  Q_OBJECT

 public:
  // `beforeOpen` runs before an entry opens (the drawer closes itself).
  Rail(ProviderContainer& container, AppRouter& router, std::shared_ptr<const ModuleRegistry> modules, bool inDrawer,
       std::function<void()> beforeOpen = {}, QWidget* parent = nullptr);

  void setContext(const RailContext& context);
  bool isIconRail() const;
  // Every entry tile currently shown, in order.
  QList<NavTile*> tiles() const;

 private:
  void refresh();
  void rebuildTiles(const QList<NavSection>& sections, bool iconOnly);
  void open(const NavItem& item);

  Watcher watcher_;
  AppRouter& router_;
  std::shared_ptr<const ModuleRegistry> modules_;
  bool inDrawer_;
  std::function<void()> beforeOpen_;
  RailContext context_;
  QList<NavSection> shownSections_;
  std::optional<bool> shownIconOnly_;

  QStackedLayout* stack_ = nullptr;
  QWidget* full_ = nullptr;
  QWidget* icons_ = nullptr;
  QVBoxLayout* fullEntries_ = nullptr;
  QVBoxLayout* iconEntries_ = nullptr;
  QList<NavTile*> tiles_;
};

// The top of the icon rail: the brand mark with the toggle beside it.
class RailTileWithToggle : public QWidget {
 public:
  explicit RailTileWithToggle(ProviderContainer& container, QWidget* parent = nullptr);
};

}  // namespace vt
