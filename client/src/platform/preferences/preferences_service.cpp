/*
 * Maps typed settings to string keys in a PreferencesStore. Reads return at once and supply a
 * fallback where the type needs one, while writes hand back the store's Future, so a caller that
 * cares about the outcome has to await it. The per-company sets share one pair of helpers that
 * convert between QSet and a sorted list. The service provider builds the object around whatever
 * store the start-up override supplies.
 */
#include "platform/preferences/preferences_service.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace vt {
namespace {

// These strings name data already on devices: changing one makes the earlier value unreadable and
// brings back the fallback.
const QString kCompanyId = QStringLiteral("company_id");
const QString kThemeMode = QStringLiteral("theme_mode");
const QString kLocale = QStringLiteral("locale");
const QString kAutoLogoutMinutes = QStringLiteral("auto_logout_minutes");
const QString kSetupDismissed = QStringLiteral("setup_dismissed");
// The company id follows the colon, so company "42" uses "deadlines_done:42" and companies do not
// share marks.
const QString kDeadlinesDonePrefix = QStringLiteral("deadlines_done:");
const QString kExpiryCheckedPrefix = QStringLiteral("expiry_checked:");

}  // namespace

std::optional<QString> PreferencesService::readCompanyId() const { return store_->getString(kCompanyId); }

Future<void> PreferencesService::writeCompanyId(const QString& companyId) {
  return store_->setString(kCompanyId, companyId);
}

ThemeMode PreferencesService::readThemeMode() const {
  const auto stored = store_->getString(kThemeMode);
  // An empty optional equals no name, so a missing value runs through the loop to the fallback
  // just like an unknown one.
  for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark})
    if (stored == toName(mode)) return mode;
  return ThemeMode::dark;
}

Future<void> PreferencesService::writeThemeMode(ThemeMode mode) { return store_->setString(kThemeMode, toName(mode)); }

std::optional<QString> PreferencesService::readLocale() const { return store_->getString(kLocale); }

Future<void> PreferencesService::writeLocale(const QString& languageCode) {
  return store_->setString(kLocale, languageCode);
}

// A missing value reads as 0, so callers cannot tell it from a stored 0.
int PreferencesService::readAutoLogoutMinutes() const { return store_->getInt(kAutoLogoutMinutes).value_or(0); }

Future<void> PreferencesService::writeAutoLogoutMinutes(int minutes) {
  return store_->setInt(kAutoLogoutMinutes, minutes);
}

Future<void> PreferencesService::writeSetupDismissed() { return store_->setBool(kSetupDismissed, true); }

QSet<QString> PreferencesService::readDeadlinesDone(const QString& companyId) const {
  return readSet(kDeadlinesDonePrefix + companyId);
}

// Replaces the whole stored set. To add one key, read the set, insert into it and write it all
// back, or the earlier keys are lost.
Future<void> PreferencesService::writeDeadlinesDone(const QString& companyId, const QSet<QString>& keys) {
  return writeSet(kDeadlinesDonePrefix + companyId, keys);
}

QSet<QString> PreferencesService::readExpiryChecked(const QString& companyId) const {
  return readSet(kExpiryCheckedPrefix + companyId);
}

Future<void> PreferencesService::writeExpiryChecked(const QString& companyId, const QSet<QString>& keys) {
  return writeSet(kExpiryCheckedPrefix + companyId, keys);
}

// A missing key and an empty list both give an empty set, and duplicates in the list collapse.
QSet<QString> PreferencesService::readSet(const QString& key) const {
  const QStringList stored = store_->getStringList(key).value_or(QStringList());
  return QSet<QString>(stored.begin(), stored.end());
}

Future<void> PreferencesService::writeSet(const QString& key, const QSet<QString>& values) {
  // QSet iterates in no fixed order, so sorting makes equal sets produce the same stored list.
  QStringList sorted(values.begin(), values.end());
  // QString's operator< compares UTF-16 code units, independent of locale.
  std::sort(sorted.begin(), sorted.end());
  return store_->setStringList(key, sorted);
}

const Provider<std::shared_ptr<PreferencesStore>> sharedPreferencesProvider(
    [](Ref&) -> std::shared_ptr<PreferencesStore> {
      // Throwing here reports the missing override at its source instead of letting a null store
      // fail later inside a read or write.
      throw std::logic_error("sharedPreferencesProvider must be overridden");
    },
    {.name = "sharedPreferencesProvider", .keepAlive = true});

const Provider<std::shared_ptr<PreferencesService>> preferencesServiceProvider(
    [](Ref& ref) { return std::make_shared<PreferencesService>(ref.watch(sharedPreferencesProvider)); },
    {.name = "preferencesServiceProvider", .keepAlive = true});

}  // namespace vt
