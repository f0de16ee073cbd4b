/*
 * Stores one session as JSON in a single file, replaces it as a whole on save, and drops it on
 * load when its content can't be turned back into a session.
 */
#include "platform/data/session_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "platform/data/data_log.h"
#include "platform/data/json_text.h"

namespace vt {
namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

SessionStore::SessionStore(QString path) : path_(path.isEmpty() ? defaultPath() : std::move(path)) {}

QString SessionStore::defaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("session.json"));
}

std::optional<Session> SessionStore::load() const {
  QFile file(path_);
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    // A file that can't be opened stays on disk; only one with bad content is removed below.
    qCWarning(dataLog).noquote() << "Cannot read the stored session" << path_ << ":" << file.errorString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  // Closed before parsing, since the handler below may delete the file and Windows refuses to
  // delete one that is open.
  file.close();
  try {
    const Json stored = JsonText(bytes).toJson();
    // Joins the parse failure to the path of a failed Session::fromJson, so both log and remove
    // the file.
    if (stored.is_discarded()) throw std::invalid_argument("not JSON");
    return Session::fromJson(stored);
  } catch (const std::exception& error) {
    qCWarning(dataLog).noquote() << "The stored session" << path_ << "is unreadable and is removed:" << error.what();
    QFile::remove(path_);
    return std::nullopt;
  }
}

bool SessionStore::save(const Session& session) const {
  // A failure here needs no check of its own, as opening the file then fails.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  // The temporary file gets the owner-only mode before any token is written.
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly)) {
    qCWarning(dataLog).noquote() << "Cannot write the session file" << path_ << ":" << file.errorString();
    return false;
  }
  file.write(QByteArray::fromStdString(session.toJson().dump()));
  // A failed write above also makes commit() return false. Until it succeeds, the previous session
  // file stays untouched.
  if (!file.commit()) {
    qCWarning(dataLog).noquote() << "Cannot write the session file" << path_ << ":" << file.errorString();
    return false;
  }
  return QFile::setPermissions(path_, ownerOnly);
}

void SessionStore::clear() const { QFile::remove(path_); }

}  // namespace vt
