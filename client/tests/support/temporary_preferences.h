#pragma once

#include <QTemporaryDir>
#include <memory>

#include "platform/preferences/preferences_store.h"

namespace vt::test {

// A preferences file of its own for one test; `reopen` reads the same file
// again as a later run of the program would.
class TemporaryPreferences {
 public:
  TemporaryPreferences() : store_(reopen()) {}
  std::shared_ptr<PreferencesStore> store() const { return store_; }
  std::shared_ptr<PreferencesStore> reopen() const { return PreferencesStore::openFile(path()); }
  QString path() const { return folder_.filePath(QStringLiteral("preferences.ini")); }

 private:
  QTemporaryDir folder_;
  std::shared_ptr<PreferencesStore> store_;
};

}  // namespace vt::test
