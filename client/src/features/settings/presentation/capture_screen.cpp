/*
 * The page behind a capture link: it takes or picks a photo, shows it and uploads it under the
 * token it was created with. phase_ leads from idle over preview and sending to sent or failed,
 * and refresh() derives from it what is visible and enabled. take() and send() are coroutines that
 * change the state and then call refresh(). The photo is kept until an upload succeeds, so that a
 * retry can send the same one.
 */
#include "features/settings/presentation/capture_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "features/settings/data/capture_repository.h"
#include "features/settings/settings_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/brand_mark.h"
#include "ui/camera_picker.h"
#include "ui/file_choosers.h"
#include "ui/icon_view.h"
#include "ui/language_menu.h"
#include "ui/max_width_box.h"
#include "ui/progress_ring.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = settings_texts::capture;

namespace {

constexpr AppIcon kCamera{0xe412};
constexpr AppIcon kSend{0xe163};
constexpr AppIcon kCheckCircle{0xe86c};
// Serves both as the fixed height of the label and as the limit for scaling, so a scaled photo
// fits the label.
constexpr int kPhotoHeight = 300;

}  // namespace

// send() fetches the upload function through the container instead of calling uploadCapture()
// itself.
const Provider<CaptureUpload> captureUploadProvider(
    [](Ref&) -> CaptureUpload {
      return [](QByteArray bytes, QString token) { return uploadCapture(std::move(bytes), std::move(token)); };
    },
    {.name = "captureUploadProvider", .keepAlive = true});

// The widgets of all phases are created here once and stand in one column; hidden ones take no
// room, so each phase looks like a page of its own.
CaptureScreen::CaptureScreen(ProviderContainer& container, QString token, QString kind, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), token_(std::move(token)), kind_(std::move(kind)) {
  setObjectName(QStringLiteral("CaptureScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setSpacing(16);
  auto* top = new QHBoxLayout;
  // The word in the page's own text colour, which follows the theme.
  top->addWidget(new BrandLockup(28, false, content), 1, Qt::AlignLeft);
  top->addWidget(new LanguageMenu(container, content));
  column->addLayout(top);
  title_ = makeLabel({}, TextRole::headlineSmall, content);
  title_->setObjectName(QStringLiteral("captureTitle"));
  title_->setWordWrap(true);
  column->addWidget(title_);
  instructions_ = makeLabel({}, TextRole::bodyMedium, content);
  instructions_->setObjectName(QStringLiteral("captureInstructions"));
  instructions_->setWordWrap(true);
  column->addWidget(instructions_);
  take_ = new QPushButton(content);
  take_->setObjectName(QStringLiteral("captureTake"));
  take_->setProperty("variant", QStringLiteral("filled"));
  take_->setMinimumHeight(48);
  take_->setIcon(kCamera.toIcon(20, [](const AppTheme& theme) { return theme.filledButtonText(); }));
  connect(take_, &QPushButton::clicked, this, [this] { take(); });
  column->addWidget(take_);
  photoView_ = new QLabel(content);
  photoView_->setObjectName(QStringLiteral("capturePhoto"));
  photoView_->setFixedHeight(kPhotoHeight);
  // The photo is scaled to the width there is; the label asks for none.
  photoView_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  photoView_->setAlignment(Qt::AlignCenter);
  column->addWidget(photoView_);
  auto* sendRow = new QHBoxLayout;
  send_ = new QPushButton(content);
  send_->setObjectName(QStringLiteral("captureSend"));
  send_->setProperty("variant", QStringLiteral("filled"));
  send_->setIcon(kSend.toIcon(18, [](const AppTheme& theme) { return theme.filledButtonText(); }));
  connect(send_, &QPushButton::clicked, this, [this] { send(); });
  sending_ = new ProgressRing(16, content);
  sendRow->addWidget(send_, 1);
  sendRow->addWidget(sending_);
  column->addLayout(sendRow);
  another_ = new QPushButton(content);
  another_->setObjectName(QStringLiteral("captureAnother"));
  another_->setProperty("variant", QStringLiteral("text"));
  // The same way as for the first photo. The present one is replaced only when a new one has
  // really been taken or chosen.
  connect(another_, &QPushButton::clicked, this, [this] { take(); });
  column->addWidget(another_);
  sentIcon_ = new IconView(kCheckCircle, 56, content);
  sentIcon_->setThemeColour([](const AppTheme& theme) { return theme.colors().tertiary; });
  column->addWidget(sentIcon_, 0, Qt::AlignHCenter);
  sentText_ = makeLabel({}, TextRole::bodyMedium, content);
  sentText_->setObjectName(QStringLiteral("captureSent"));
  sentText_->setWordWrap(true);
  sentText_->setAlignment(Qt::AlignCenter);
  column->addWidget(sentText_);
  failure_ = makeLabel({}, TextRole::bodyMedium, content);
  failure_->setObjectName(QStringLiteral("captureFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  column->addWidget(failure_);
  retry_ = new QPushButton(content);
  retry_->setObjectName(QStringLiteral("captureRetry"));
  retry_->setProperty("variant", QStringLiteral("filled"));
  // Works without a new photo, since a failed upload leaves photo_ in place.
  connect(retry_, &QPushButton::clicked, this, [this] { send(); });
  column->addWidget(retry_);
  column->addStretch();
  auto* area = new QScrollArea(this);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(new MaxWidthBox(content, 440, {16, 24, 16, 24}));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(area);
  // Comes after all widgets exist, because refresh() touches each of the labels and buttons kept
  // as members.
  refresh();
}

// Runs after a change of state and again when the language changes, because watch() subscribes to
// the texts.
void CaptureScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  title_->setText(texts::title.in(l10n));
  // A kind other than signature or both gets the words for a stamp.
  const InlineText& what = kind_ == QStringLiteral("signature") ? texts::theSignature
                           : kind_ == QStringLiteral("both")    ? texts::theBoth
                                                                 : texts::theStamp;
  instructions_->setText(texts::putBefore.in(l10n) + what.in(l10n) + texts::putAfter.in(l10n));
  take_->setText(texts::take.in(l10n));
  send_->setText(texts::send.in(l10n));
  another_->setText(texts::chooseAnother.in(l10n));
  sentText_->setText(texts::sent.in(l10n));
  retry_->setText(texts::retry.in(l10n));
  // Set in all phases but visible only in the failed one. An expired capture has its own text,
  // without the details in error_.
  failure_->setText(expired_ ? texts::expired.in(l10n) : texts::couldNotSend.in(l10n) + error_);

  // The photo stays on show while it is sent; the two buttons remain visible then but are
  // disabled.
  const bool showing = phase_ == Phase::preview || phase_ == Phase::sending;
  instructions_->setVisible(phase_ == Phase::idle);
  take_->setVisible(phase_ == Phase::idle);
  photoView_->setVisible(showing);
  send_->setVisible(showing);
  another_->setVisible(showing);
  send_->setEnabled(phase_ == Phase::preview);
  another_->setEnabled(phase_ == Phase::preview);
  sending_->setVisible(phase_ == Phase::sending);
  sentIcon_->setVisible(phase_ == Phase::sent);
  sentText_->setVisible(phase_ == Phase::sent);
  failure_->setVisible(phase_ == Phase::failed);
  // An expired capture offers no retry, as the token stays the same for the life of this page.
  retry_->setVisible(phase_ == Phase::failed && !expired_);
  if (showing && photo_) {
    const QImage image = QImage::fromData(*photo_);
    // The label may not be laid out yet: the column it stands in is.
    const QWidget* column = photoView_->parentWidget();
    const QMargins margins = column->layout() ? column->layout()->contentsMargins() : QMargins();
    // A column 440 wide with margins of 12 leaves 416 by 300, so a photo of 4000 by 3000 is shown
    // at 400 by 300 and one of 3000 by 4000 at 225 by 300. The lower bound of 1 keeps the size
    // valid before the column has a width.
    const QSize room(std::max(1, column->width() - margins.left() - margins.right()), kPhotoHeight);
    photoView_->setPixmap(image.isNull() ? QPixmap()
                                         : QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  } else {
    photoView_->clear();
  }
}

// Asks the camera first and falls back to a file. The page may be gone after each wait, so self is
// checked before it is used again. Without a picture in the end, phase and earlier photo stay as
// they were.
Future<void> CaptureScreen::take() {
  QPointer<CaptureScreen> self(this);
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  Future<std::optional<QByteArray>> taken = container.read(cameraPickerProvider)(this, *l10n);
  std::optional<QByteArray> photo;
  bool noCamera = false;
  try {
    photo = co_await taken;
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    // Only noted here, because a handler may not contain co_await; the file chooser opens after
    // the try block.
    noCamera = true;  // no camera here: a file instead, without a word
  }
  if (!self) co_return;
  if (noCamera) {
    Future<std::optional<ChosenFile>> chosen =
        container.read(openFileChooserProvider)(this, QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp)"));
    std::optional<ChosenFile> file;
    try {
      file = co_await chosen;
    } catch (const Cancelled&) {
      throw;
    } catch (...) {
      // A chooser that fails ends the attempt quietly and leaves the page unchanged.
      co_return;
    }
    if (!self || !file) co_return;
    photo = file->bytes;
  }
  if (!photo) co_return;
  self->photo_ = std::move(photo);
  self->phase_ = Phase::preview;
  self->refresh();
}

// Uploads the photo for both the send and the retry button. Without a photo, or while an upload is
// running, it does nothing.
Future<void> CaptureScreen::send() {
  if (!photo_ || phase_ == Phase::sending) co_return;
  QPointer<CaptureScreen> self(this);
  // Set before the first wait, so that a second tap meets the check above instead of starting
  // another upload.
  phase_ = Phase::sending;
  refresh();
  Future<void> sent = watcher_.container().read(captureUploadProvider)(*photo_, token_);
  try {
    co_await sent;
    if (!self) co_return;
    // The photo is dropped only now that the upload has succeeded; the failure branches keep it
    // for a retry.
    self->photo_.reset();
    self->phase_ = Phase::sent;
  } catch (const Cancelled&) {
    throw;
  } catch (const CaptureUploadException& refused) {
    if (!self) co_return;
    self->phase_ = Phase::failed;
    self->error_ = refused.error;
    self->expired_ = refused.expired;
  } catch (...) {
    if (!self) co_return;
    self->phase_ = Phase::failed;
    self->error_ = errorMessage(std::current_exception());
  }
  // Reached after success and failure alike; the branches have already left if the page is gone.
  self->refresh();
}

}  // namespace vt
