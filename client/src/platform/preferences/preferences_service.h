#pragma once

#include <QSet>
#include <QString>
#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/provider.h"
#include "platform/theme/theme_mode.h"

namespace vt {

// The typed front of the preferences store: every key the program keeps on
// the device, with its default and encoding.
class PreferencesService {
 public:
  explicit PreferencesService(std::shared_ptr<PreferencesStore> store) : store_(std::move(store)) {}

  std::optional<QString> readCompanyId() const;
  Future<void> writeCompanyId(const QString& companyId);

  // Dark unless exactly "system", "light" or "dark" is stored.
  ThemeMode readThemeMode() const;
  Future<void> writeThemeMode(ThemeMode mode);

  // The stored language code, unchanged (also one the program does not speak).
  std::optional<QString> readLocale() const;
  Future<void> writeLocale(const QString& languageCode);

  int readAutoLogoutMinutes() const;
  Future<void> writeAutoLogoutMinutes(int minutes);

  Future<void> writeSetupDismissed();

  // Per-company sets, stored as lists sorted by character code.
  QSet<QString> readDeadlinesDone(const QString& companyId) const;
  Future<void> writeDeadlinesDone(const QString& companyId, const QSet<QString>& keys);
  QSet<QString> readExpiryChecked(const QString& companyId) const;
  Future<void> writeExpiryChecked(const QString& companyId, const QSet<QString>& keys);

 private:
  QSet<QString> readSet(const QString& key) const;
  Future<void> writeSet(const QString& key, const QSet<QString>& values);

  std::shared_ptr<PreferencesStore> store_;
};

// The store opened at start-up; start-up overrides this provider, and using it
// without that override fails.
extern const Provider<std::shared_ptr<PreferencesStore>> sharedPreferencesProvider;
extern const Provider<std::shared_ptr<PreferencesService>> preferencesServiceProvider;

}  // namespace vt
