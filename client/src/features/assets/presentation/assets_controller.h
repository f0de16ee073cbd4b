#pragma once

#include <optional>

#include <QDate>
#include <QList>

#include "features/assets/domain/fixed_asset.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"

namespace vt {

// The commands of the fixed-asset register. Its state has no data: done,
// loading while a command runs, or the failure of the last command. Every
// command answers whether it completed; a failed write ends it and leaves
// what was written before (entries have fixed identifiers, so running the
// command again replaces them instead of adding).
class AssetsController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  Future<bool> save(FixedAsset asset);
  // Merges by name into the current register (depreciation::mergeByName)
  // and writes the assets one after another; with `companyId`, into that
  // company's register as stored.
  Future<bool> importAssets(QList<FixedAsset> assets, std::optional<QString> companyId = std::nullopt);
  // Forces the posting through `month` (depreciation::monthsToForce): each
  // month its own entry, then the asset once.
  Future<bool> postMonth(QDate month);
  // Posts every month due up to the month of `through`, each month its own
  // entry, then writes each posted asset once.
  Future<bool> postPending(QDate through);
  // Rewrites the accumulated value of the given assets that drifted from
  // their schedule; only the entry of a closing month is posted again
  // (depreciation::repostsLastMonth).
  Future<bool> repair(QList<FixedAsset> assets);
};

extern const AsyncNotifierProvider<AssetsController> assetsControllerProvider;

// Watches the selected company's assets for as long as the application runs
// and, on every change of the list, repairs drifted accumulated values or
// posts every month due through last month. One run at a time: a change that
// arrives while a run is going is dropped. Two programs running it at once
// write the same entries under the same identifiers, so a month is never
// counted twice.
extern const Provider<bool> autoDepreciationProvider;

}  // namespace vt
