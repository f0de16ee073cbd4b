#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppRouter;
class EmptyState;
class ErrorView;
class PageHeader;

// The category's label in the active language, with its rate.
QString categoryLabel(const AppL10n& l10n, AssetCategory category);

// The register's cards: assets not disposed, by name compared by character
// codes (capitals first).
QList<FixedAsset> listedAssets(const QList<FixedAsset>& assets);
// Whether the forced posting of last month has anything to do for the list.
bool anyNeedsPosting(const QList<FixedAsset>& listed, const QDate& lastMonth);

// The fixed-asset register: one card per asset with its book value and
// schedule, the editor, the import of a register and the forced posting of
// last month's depreciation.
class AssetsScreen : public QWidget {
  Q_OBJECT

 public:
  AssetsScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void build();
  void refresh();
  QWidget* card(const FixedAsset& asset, const AppL10n& l10n);
  Future<void> edit(std::optional<FixedAsset> asset);
  Future<void> importList();
  Future<void> postLastMonth();

  Watcher watcher_;
  QString shownKey_;
  PageHeader* header_ = nullptr;
  QPushButton* import_ = nullptr;
  QPushButton* post_ = nullptr;
  QPushButton* add_ = nullptr;
  QLabel* note_ = nullptr;
  ErrorView* failed_ = nullptr;
  EmptyState* empty_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
};

}  // namespace vt
