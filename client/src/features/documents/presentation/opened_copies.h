#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

#include "platform/state/provider.h"

namespace vt {

// The copies of documents opened on the local backend, whose bytes have no
// address a program of the desktop could open: files in a folder of this
// run's own, readable by the user alone, which go with the folder when the
// program closes (when the container lets this go).
class OpenedCopies {
 public:
  // A new file holding `bytes`, named with `extension` (letters and digits
  // kept, none when it has none); its address. Throws when it cannot be
  // written.
  QUrl write(const QByteArray& bytes, const QString& extension);
  // The folder of the copies; empty before the first.
  QString folder() const;

 private:
  std::optional<QTemporaryDir> folder_;
};

extern const Provider<std::shared_ptr<OpenedCopies>> openedCopiesProvider;

}  // namespace vt
