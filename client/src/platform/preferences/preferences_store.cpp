/*
 * Keeps typed preferences in one QSettings object. The getters answer nullopt for a missing key
 * and otherwise convert what is stored; those for text, numbers and flags throw through wrongKind
 * when the value does not fit. The setters all hand their value to store, which writes it, syncs
 * and turns the resulting status into a completed or failed future.
 */
#include "platform/preferences/preferences_store.h"

#include <stdexcept>

namespace vt {
namespace {

[[noreturn]] void wrongKind(const QString& key, const char* expected) {
  throw std::invalid_argument("the preference \"" + key.toStdString() + "\" does not hold " + expected);
}

}  // namespace

PreferencesStore::PreferencesStore(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}

std::shared_ptr<PreferencesStore> PreferencesStore::openDefault() {
  return std::make_shared<PreferencesStore>(std::make_unique<QSettings>(
      QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorel"), QStringLiteral("Vantorel")));
}

std::shared_ptr<PreferencesStore> PreferencesStore::openFile(const QString& path) {
  return std::make_shared<PreferencesStore>(std::make_unique<QSettings>(path, QSettings::IniFormat));
}

bool PreferencesStore::contains(const QString& key) const { return settings_->contains(key); }

std::optional<QString> PreferencesStore::getString(const QString& key) const {
  if (!contains(key)) return std::nullopt;
  const QVariant value = settings_->value(key);
  // QSettings reads an INI entry with unquoted commas as a list, and toString() would turn a list
  // of several texts into an empty one.
  if (value.typeId() == QMetaType::QStringList) wrongKind(key, "a text");
  return value.toString();
}

std::optional<int> PreferencesStore::getInt(const QString& key) const {
  if (!contains(key)) return std::nullopt;
  bool ok = false;
  // After a reload the INI format gives numbers back as text, so text is parsed: "12" gives 12,
  // while "12a", "" or a number beyond the range of int clears ok.
  const int number = settings_->value(key).toString().toInt(&ok);
  if (!ok) wrongKind(key, "a whole number");
  return number;
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
  if (!contains(key)) return std::nullopt;
  const QString text = settings_->value(key).toString();
  // The match is exact, so "True" or "1" throws; setBool writes just these two words.
  if (text == u"true") return true;
  if (text == u"false") return false;
  wrongKind(key, "true or false");
}

std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const {
  if (!contains(key)) return std::nullopt;
  // The INI format gives a list of one back as plain text.
  return settings_->value(key).toStringList();
}

Future<void> PreferencesStore::setString(const QString& key, const QString& value) { return store(key, value); }

Future<void> PreferencesStore::setInt(const QString& key, int value) { return store(key, value); }

Future<void> PreferencesStore::setBool(const QString& key, bool value) {
  return store(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

Future<void> PreferencesStore::setStringList(const QString& key, const QStringList& value) {
  return store(key, value);
}

Future<void> PreferencesStore::store(const QString& key, const QVariant& value) {
  settings_->setValue(key, value);
  // Saves now, so that status() covers this write; QSettings would otherwise save later. A failed
  // save does not undo setValue.
  settings_->sync();
  if (settings_->status() != QSettings::NoError)
    return Future<void>::error(
        std::make_exception_ptr(std::runtime_error("the preferences could not be saved to " +
                                                   settings_->fileName().toStdString())));
  return Future<void>::value();
}

}  // namespace vt
