/*
 * Carries out the register's commands and the automatic depreciation run. A command collects its
 * repositories and, where needed, the current list, then gives runCommand a coroutine that writes
 * one item after another. Journal entries go before the asset that counts them, so a run that
 * breaks off leaves the asset unmarked and its months still to post. The automatic run watches the
 * asset list and calls the same controller to repair or to post.
 */
#include "features/assets/presentation/assets_controller.h"

#include <memory>

#include "features/assets/data/assets_repository.h"
#include "features/assets/domain/asset_posting.h"
#include "features/assets/domain/depreciation_plan.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/first_value.h"
#include "platform/state/command.h"

namespace vt {

namespace {

using Assets = std::shared_ptr<EntityRepository<FixedAsset>>;
using Journal = std::shared_ptr<EntityRepository<JournalEntry>>;

QList<FixedAsset> currentAssets(Ref& ref) {
  // A register that hasn't arrived yet counts as empty, so a posting command then finds nothing to
  // write.
  const QList<FixedAsset>* listed = ref.read(assetsStreamProvider).valueOrNull();
  return listed ? *listed : QList<FixedAsset>{};
}

// Each month's entry first, then the asset once, marked through the last one.
Future<void> postMonths(Assets assets, Journal journal, FixedAsset asset, QList<QDate> months) {
  for (const QDate& month : months) {
    Future<void> posted = journal->upsert(posting::forDepreciation(asset, month));
    co_await posted;
  }
  // With no months there is no last one to take, and the asset stays unwritten.
  if (months.isEmpty()) co_return;
  const QDate last = months.last();
  // The total is taken from the schedule, not added to the stored one, so repeating the run can't
  // count a month twice. If February and March are posted and April fails, the asset still says
  // January, and the next run writes all three again under the same identifiers.
  Future<void> written = assets->upsert(asset.copyWith({.accumulated = asset.accumulatedThrough(last),
                                                        .depreciatedThrough = last}));
  co_await written;
}

// monthsOf is the one difference between the forced and the pending posting. It is asked for each
// asset just before that asset's turn.
Future<void> postEach(Assets assets, Journal journal, QList<FixedAsset> list,
                      std::function<QList<QDate>(const FixedAsset&)> monthsOf) {
  for (const FixedAsset& asset : list) {
    Future<void> done = postMonths(assets, journal, asset, monthsOf(asset));
    co_await done;
  }
}

// Parameters are taken by value because the coroutine goes on after its caller has returned; a
// reference to the caller's list could dangle at the first co_await.
Future<void> writeAll(Assets assets, QList<FixedAsset> list) {
  for (const FixedAsset& asset : list) {
    Future<void> written = assets->upsert(asset);
    co_await written;
  }
}

// A repaired asset's closing month is posted again before the asset.
Future<void> repairEach(Assets assets, Journal journal, QList<FixedAsset> list) {
  for (const FixedAsset& asset : list) {
    // The asset already carries its corrected accumulated value here. The test reads only the
    // schedule and depreciatedThrough, so the correction doesn't change its answer.
    if (depreciation::repostsLastMonth(asset)) {
      Future<void> posted = journal->upsert(posting::forDepreciation(asset, *asset.depreciatedThrough));
      co_await posted;
    }
    Future<void> written = assets->upsert(asset);
    co_await written;
  }
}

// Merges into the register of `companyId` as stored, then writes.
Future<void> mergeIntoCompany(Assets assets, QString companyId, QList<FixedAsset> imported) {
  // Reads this company's own list, since the one the stream provider holds is the selected
  // company's and may be another's.
  Future<QList<FixedAsset>> reading = firstValue(assets->watch(companyId));
  const QList<FixedAsset> existing = co_await reading;
  Future<void> writing = writeAll(assets, depreciation::mergeByName(existing, imported));
  co_await writing;
}

}  // namespace

Future<void> AssetsController::build() { co_return; }

Future<bool> AssetsController::save(FixedAsset asset) {
  Assets assets = ref().read(assetsRepositoryProvider);
  return runCommand(*this, [assets, asset = std::move(asset)] { return assets->upsert(asset); });
}

Future<bool> AssetsController::importAssets(QList<FixedAsset> imported, std::optional<QString> companyId) {
  Assets assets = ref().read(assetsRepositoryProvider);
  if (companyId)
    return runCommand(*this, [assets, id = *companyId, imported] { return mergeIntoCompany(assets, id, imported); });
  // The merge is done before the command starts, against the list as it is at this moment.
  QList<FixedAsset> written = depreciation::mergeByName(currentAssets(ref()), imported);
  return runCommand(*this, [assets, written = std::move(written)] { return writeAll(assets, written); });
}

Future<bool> AssetsController::postMonth(QDate month) {
  Assets assets = ref().read(assetsRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  // The list is copied into the command, so changes that arrive during the run don't alter which
  // months it posts.
  return runCommand(*this, [assets, journal, list = currentAssets(ref()), month] {
    return postEach(assets, journal, list,
                    [month](const FixedAsset& asset) { return depreciation::monthsToForce(asset, month); });
  });
}

Future<bool> AssetsController::postPending(QDate through) {
  Assets assets = ref().read(assetsRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  return runCommand(*this, [assets, journal, list = currentAssets(ref()), through] {
    return postEach(assets, journal, list, [through](const FixedAsset& asset) { return asset.monthsDue(through); });
  });
}

Future<bool> AssetsController::repair(QList<FixedAsset> list) {
  Assets assets = ref().read(assetsRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  QList<FixedAsset> repaired;
  // Filtering again lets callers pass any assets, and drifted() returns only those with a posted
  // month, so depreciatedThrough can be dereferenced below.
  for (const FixedAsset& asset : depreciation::drifted(list))
    repaired.append(asset.copyWith({.accumulated = asset.accumulatedThrough(*asset.depreciatedThrough)}));
  return runCommand(*this, [assets, journal, repaired = std::move(repaired)] {
    return repairEach(assets, journal, repaired);
  });
}

const AsyncNotifierProvider<AssetsController> assetsControllerProvider({.name = "assetsControllerProvider"});

namespace {

// The automatic run's one piece of state besides the list it was last given.
class AutoDepreciation : public std::enable_shared_from_this<AutoDepreciation> {
 public:
  explicit AutoDepreciation(ProviderContainer& container) : container_(container) {}

  void changed(const AsyncValue<QList<FixedAsset>>& value) {
    // A value without a list, such as an error, keeps the last list. The list is stored even while
    // a run is going, though it starts none.
    if (const QList<FixedAsset>* list = value.valueOrNull()) last_ = *list;
    if (!last_ || running_) return;
    const QList<FixedAsset> drifted = depreciation::drifted(*last_);
    const QDate through = depreciation::lastMonthBefore(QDate::currentDate());
    if (drifted.isEmpty() && !depreciation::anyDue(*last_, through)) return;
    // Set before the controller is called, because its writes can change the list and lead back
    // into changed() before this call is over.
    running_ = true;
    // Listening holds the controller while the run goes, so its state shows
    // the outcome.
    auto holding = std::make_shared<Subscription>(container_.listen(assetsControllerProvider, {}));
    AssetsController& controller = container_.notifier(assetsControllerProvider);
    // Repair and posting don't share a run. A list with drift is repaired first, and its due
    // months wait for a later change.
    Future<bool> run = drifted.isEmpty() ? controller.postPending(through) : controller.repair(drifted);
    finish(std::move(run), weak_from_this(), std::move(holding));
  }

 private:
  // Static and given a weak pointer, so the wait neither keeps the object alive nor touches it
  // once it is gone. `holding` lives in the coroutine until the run has ended.
  static Future<void> finish(Future<bool> run, std::weak_ptr<AutoDepreciation> self,
                             std::shared_ptr<Subscription> holding) {
    co_await run;
    holding.reset();
    if (auto alive = self.lock()) alive->running_ = false;
  }

  ProviderContainer& container_;
  std::optional<QList<FixedAsset>> last_;
  bool running_ = false;
};

}  // namespace

const Provider<bool> autoDepreciationProvider(
    [](Ref& ref) {
      // Owned by the listener's lambda below. It has to be a shared_ptr, as changed() uses
      // weak_from_this().
      auto run = std::make_shared<AutoDepreciation>(ref.container());
      ref.listen(assetsStreamProvider,
                 [run](const AsyncValue<QList<FixedAsset>>*, const AsyncValue<QList<FixedAsset>>& next) {
                   run->changed(next);
                 });
      // Looks at the value present now, so a list that came earlier needn't change before it is
      // handled.
      run->changed(ref.read(assetsStreamProvider));
      return true;
    },
    {.name = "autoDepreciationProvider", .keepAlive = true});

}  // namespace vt
