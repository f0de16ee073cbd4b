#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/async/future.h"
#include "platform/state/provider.h"

class QWidget;

namespace vt {

class AppL10n;

// This device has no camera to take a picture with.
class NoCamera : public std::runtime_error {
 public:
  NoCamera() : std::runtime_error("no camera") {}
};

// Takes one still with the device's camera (the rear one when there is one):
// JPEG of quality 88, at most 1800 pixels wide; none when the user cancels.
// Fails with NoCamera on a device without one.
using CameraPicker = std::function<Future<std::optional<QByteArray>>(QWidget* context, const AppL10n& l10n)>;

// The platform's camera; tests put their own here.
extern const Provider<CameraPicker> cameraPickerProvider;

// A still brought to what a picker hands over: at most 1800 pixels wide, JPEG
// of quality 88.
QByteArray cameraStill(const class QImage& image);

}  // namespace vt
