#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/async/future.h"
#include "platform/state/provider.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;

namespace vt {

class IconView;
class ProgressRing;

// Sends a photo to a capture token; the program's hosted server by default.
using CaptureUpload = std::function<Future<void>(QByteArray bytes, QString token)>;
extern const Provider<CaptureUpload> captureUploadProvider;

// The page a capture link opens on this computer: it explains what to
// photograph, takes one photo (camera or file) and sends it to the token.
class CaptureScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Phase { idle, preview, sending, sent, failed };

  CaptureScreen(ProviderContainer& container, QString token, QString kind, QWidget* parent = nullptr);

  Phase phase() const { return phase_; }
  bool holdsPhoto() const { return photo_.has_value(); }

 private:
  void refresh();
  Future<void> take();
  Future<void> send();

  Watcher watcher_;
  QString token_;
  QString kind_;
  Phase phase_ = Phase::idle;
  std::optional<QByteArray> photo_;
  QString error_;
  bool expired_ = false;

  QLabel* title_;
  QLabel* instructions_;
  QPushButton* take_;
  QLabel* photoView_;
  QPushButton* send_;
  ProgressRing* sending_;
  QPushButton* another_;
  IconView* sentIcon_;
  QLabel* sentText_;
  QLabel* failure_;
  QPushButton* retry_;
};

}  // namespace vt
