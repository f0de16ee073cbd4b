/*
 * Takes a picture in a modal dialog with a live view and returns it as JPEG bytes. The button
 * starts a capture, the captured image is encoded by cameraStill into a shared slot, and accepting
 * the dialog lets the result function read that slot. The coroutine waits for this result; the
 * provider hands out the function itself, so each call opens a new dialog.
 */
#include "ui/camera_picker.h"

#include <QBuffer>
#include <QCamera>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "platform/l10n/app_l10n.h"
#include "platform/l10n/inline_text.h"
#include "ui/modal_dialog.h"

namespace vt {

namespace {

constexpr int kWidest = 1800;
constexpr int kQuality = 88;

constexpr InlineText kTake{"Take the picture", "Bëj foton", "Slikaj"};
constexpr InlineText kCancel{"Cancel", "Anulo", "Otkaži"};

// Needs at least one camera, since first() must not be called on an empty list; takeStill tests
// for that beforehand. A camera facing back wins, then the system's default, then the first
// listed.
QCameraDevice rearCamera() {
  const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
  for (const QCameraDevice& camera : cameras) {
    if (camera.position() == QCameraDevice::BackFace) return camera;
  }
  return QMediaDevices::defaultVideoInput().isNull() ? cameras.first() : QMediaDevices::defaultVideoInput();
}

Future<std::optional<QByteArray>> takeStill(QWidget* context, const AppL10n& l10n) {
  // Tested before any window is built, so no dialog appears on a device without a camera.
  if (QMediaDevices::videoInputs().isEmpty()) throw NoCamera();
  auto* dialog = new QDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("cameraDialog"));
  dialog->resize(720, 560);
  auto* column = new QVBoxLayout(dialog);
  auto* view = new QVideoWidget(dialog);
  column->addWidget(view, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = new QPushButton(kCancel.in(l10n), dialog);
  cancel->setProperty("variant", QStringLiteral("text"));
  auto* take = new QPushButton(kTake.in(l10n), dialog);
  take->setProperty("variant", QStringLiteral("filled"));
  buttons->addWidget(cancel);
  buttons->addWidget(take);
  column->addLayout(buttons);

  // The camera, the session and the capture are children of the dialog and live as long as it
  // does.
  auto* camera = new QCamera(rearCamera(), dialog);
  auto* session = new QMediaCaptureSession(dialog);
  auto* capture = new QImageCapture(dialog);
  session->setCamera(camera);
  session->setImageCapture(capture);
  session->setVideoOutput(view);
  // Shared by the capture handler, which fills it, and the result function, which reads it; each
  // holds a reference, so it outlives neither too early.
  auto still = std::make_shared<std::optional<QByteArray>>();
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(take, &QPushButton::clicked, dialog, [capture, take] {
    // Blocks a second capture while one is under way. A failure enables the button again; a
    // success closes the dialog.
    take->setEnabled(false);
    capture->capture();
  });
  QObject::connect(capture, &QImageCapture::imageCaptured, dialog, [dialog, still](int, const QImage& image) {
    *still = cameraStill(image);
    dialog->accept();
  });
  QObject::connect(capture, &QImageCapture::errorOccurred, dialog, [take](int, QImageCapture::Error, const QString&) {
    take->setEnabled(true);
  });
  camera->start();
  Future<std::optional<QByteArray>> taken = showModal<std::optional<QByteArray>>(
      dialog, [still](QDialog&, int code) -> std::optional<QByteArray> {
        // Cancelling and closing the window both end here with no picture.
        if (code != QDialog::Accepted) return std::nullopt;
        return *still;
      });
  co_return co_await taken;
}

}  // namespace

QByteArray cameraStill(const QImage& image) {
  // Only the width is limited: 3600 by 2400 becomes 1800 by 1200, while 1500 by 4000 stays as it
  // is. Smaller pictures are not enlarged.
  const QImage scaled = image.width() > kWidest ? image.scaledToWidth(kWidest, Qt::SmoothTransformation) : image;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPEG has no transparency, so the picture is first brought to a format without an alpha
  // channel.
  scaled.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", kQuality);
  return bytes;
}

const Provider<CameraPicker> cameraPickerProvider(
    [](Ref&) -> CameraPicker { return [](QWidget* context, const AppL10n& l10n) { return takeStill(context, l10n); }; },
    {.name = "cameraPickerProvider", .keepAlive = true});

}  // namespace vt
