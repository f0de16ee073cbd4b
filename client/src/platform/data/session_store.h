#pragma once

#include <QString>
#include <optional>

#include "platform/data/auth_session.h"

namespace vt {

// Keeps the signed-in session in a file between runs of the program. The
// file holds live tokens, so only its owner may read it.
class SessionStore {
 public:
  // An empty path means "session.json" in the application's data folder.
  explicit SessionStore(QString path = {});

  static QString defaultPath();
  const QString& path() const { return path_; }

  // The stored session; none when there is no file or it cannot be read
  // (an unreadable file is logged and removed).
  std::optional<Session> load() const;
  // Returns false (and logs) when the file cannot be written.
  bool save(const Session& session) const;
  void clear() const;

 private:
  QString path_;
};

}  // namespace vt
