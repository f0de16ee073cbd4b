#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/balances_provider.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/presentation/ledger_controller.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

// What the ledger data tests share: entries by hand and a container whose
// journal, balances, mapping and controller are listened to.

namespace vt {

inline const QString kFirm = QStringLiteral("firm-1");
inline const QString kCompany = QStringLiteral("c1");

inline JournalLine dr(const QString& account, double amount) { return {.account = account, .debit = amount}; }
inline JournalLine cr(const QString& account, double amount) { return {.account = account, .credit = amount}; }

inline JournalEntry entry(const char* id, QDate date, QList<JournalLine> lines, JournalSource source = JournalSource::manual,
                   const QString& companyId = kCompany) {
  return {
      .id = QString::fromUtf8(id), .companyId = companyId, .date = date, .lines = std::move(lines), .source = source};
}

inline QStringList idsOf(const QList<JournalEntry>& entries) {
  QStringList ids;
  for (const JournalEntry& each : entries) ids << each.id;
  return ids;
}

// A container on the local backend whose selected company is "c1" of the
// signed-in user's firm; `extra` overrides more. The journal, the balances,
// the mapping and the controller are listened to, as the screens would.
class LedgerDataTest : public ::testing::Test {
 protected:
  void start(std::vector<Override> extra = {},
             std::optional<AppUser> user = AppUser{.id = QStringLiteral("u1"), .teamId = kFirm});

  const AsyncValue<QList<JournalEntry>>& journal() { return container->read(journalStreamProvider); }
  const AsyncValue<Balances>& balances() { return container->read(balancesProvider); }
  LedgerController& controller() { return container->notifier(ledgerControllerProvider); }
  const AsyncValue<void>& controllerState() { return container->read(ledgerControllerProvider); }

  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

}  // namespace vt
