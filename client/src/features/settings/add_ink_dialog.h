#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "features/settings/domain/ink_image.h"
#include "platform/async/future.h"
#include "platform/async/subscription.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace vt {

class AppToggleRow;
class CaptureRepository;
class SignatureController;
class SignaturePad;

// What the add-ink dialog hands back: PNG bytes of the marks it was asked for.
struct InkResult {
  std::optional<QByteArray> signature;
  std::optional<QByteArray> stamp;
};

// A picture to turn into ink, as it crosses to the worker.
struct InkJob {
  QByteArray bytes;
  bool clean = true;
  InkKind kind = InkKind::stamp;
};

// Cleans, reduces or splits the job's picture. Throws NotAnImage.
InkResult processInk(const InkJob& job);

// The largest picture file the dialog takes: the capture page's rule for a
// phone's photo, so that every source takes the same pictures.
inline constexpr qint64 kLargestInkPicture = qint64(4) << 20;

// Gets a stamp, a signature or both from a file, this device's camera, a
// phone or a drawing, and shows how they will print before handing them back.
class AddInkDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Step { choose, phone, draw, busy, preview };
  enum class Source { upload, camera, phone, draw };

  AddInkDialog(ProviderContainer& container, InkKind kind, QWidget* parent = nullptr);
  ~AddInkDialog() override;

  Step step() const { return step_; }
  const std::optional<InkResult>& result() const { return result_; }
  bool removesPaper() const { return paper_; }

 private:
  void refresh();
  void setStep(Step step);
  QWidget* buildChoose();
  QWidget* buildPhone();
  QWidget* buildDraw();
  QWidget* buildPreview();
  void showPreview();

  Future<void> upload();
  Future<void> camera();
  Future<void> phone();
  Future<void> process(QByteArray bytes, bool clean);
  Future<void> saveDrawing();
  void photoArrived(const QByteArray& bytes);
  void back();
  void finishCapture();

  Watcher watcher_;
  InkKind kind_;
  std::shared_ptr<CaptureRepository> captures_;
  Step step_ = Step::choose;
  std::optional<Source> source_;
  std::optional<QByteArray> raw_;
  std::optional<InkResult> result_;
  bool paper_ = true;
  QString error_;
  std::optional<QString> token_;
  std::optional<QUrl> link_;
  std::optional<QString> phoneFailure_;
  Subscription watch_;
  // Counts the pictures handed to the worker: only the latest one's outcome
  // is shown.
  int jobs_ = 0;
  SignatureController* signature_;

  QToolButton* back_;
  QLabel* title_;
  QToolButton* close_;
  QLabel* error_label_;
  QStackedWidget* pages_;
  QWidget* choose_;
  QWidget* phone_;
  QWidget* draw_;
  QWidget* busy_;
  QWidget* preview_;
  // Texts refreshed with the language.
  QList<std::pair<QLabel*, const InlineText*>> texts_;
  QList<std::pair<QPushButton*, const InlineText*>> buttons_;
  QWidget* drawTile_ = nullptr;
  QLabel* bothNote_ = nullptr;
  QWidget* qr_ = nullptr;
  QLabel* link_label_ = nullptr;
  QWidget* waiting_ = nullptr;
  QLabel* phoneMessage_ = nullptr;
  QWidget* phoneProgress_ = nullptr;
  QPushButton* drawSave_ = nullptr;
  SignaturePad* pad_ = nullptr;
  QWidget* stampTile_ = nullptr;
  QWidget* signatureTile_ = nullptr;
  QLabel* stampImage_ = nullptr;
  QLabel* signatureImage_ = nullptr;
  AppToggleRow* paperRow_ = nullptr;
};

// Opens the dialog for `kind`; the marks when the user saves them, none when
// the dialog is closed any other way.
Future<std::optional<InkResult>> showAddInkDialog(QWidget* context, ProviderContainer& container, InkKind kind);

}  // namespace vt
