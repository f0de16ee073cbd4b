#pragma once

#include <QDialog>
#include <functional>

#include "platform/async/future.h"

namespace vt {

// Shows `dialog` modally without blocking the event loop and completes with
// `answer` of the dialog and its result code when it closes (Escape and the
// window's close button give QDialog::Rejected). The dialog is deleted
// afterwards.
template <class T>
Future<T> showModal(QDialog* dialog, std::function<T(QDialog&, int)> answer) {
  Completer<T> completer;
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, completer, answer = std::move(answer)](int code) {
    completer.complete(answer(*dialog, code));
    dialog->deleteLater();
  });
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->open();
  return completer.future();
}

}  // namespace vt
