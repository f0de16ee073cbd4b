#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/async/future.h"

namespace vt {

// The device's key-value store of preferences (an INI file in the user's
// configuration folder). Reads answer at once; a write changes the value at
// once and its future completes when the file is saved. A stored value of the
// wrong kind for the read (text where a number is asked) throws
// std::invalid_argument.
class PreferencesStore {
 public:
  explicit PreferencesStore(std::unique_ptr<QSettings> settings);

  // The user's own store.
  static std::shared_ptr<PreferencesStore> openDefault();
  // A store in the given INI file (tests).
  static std::shared_ptr<PreferencesStore> openFile(const QString& path);

  bool contains(const QString& key) const;
  std::optional<QString> getString(const QString& key) const;
  std::optional<int> getInt(const QString& key) const;
  std::optional<bool> getBool(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  Future<void> setString(const QString& key, const QString& value);
  Future<void> setInt(const QString& key, int value);
  Future<void> setBool(const QString& key, bool value);
  Future<void> setStringList(const QString& key, const QStringList& value);

 private:
  Future<void> store(const QString& key, const QVariant& value);

  std::unique_ptr<QSettings> settings_;
};

}  // namespace vt
