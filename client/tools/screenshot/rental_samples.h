#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/state/provider_container.h"

class QDialog;

namespace vt {

// The first page of a demonstration rental's contract PDF, rasterised by
// the poppler tools at the given width: a closed rental of "co-consulting"
// with its return protocol.
QImage rentalContractPicture(QSize size, ProviderContainer& container);

// Opens a dialog of the rent-a-car desk over the window, on the
// demonstration cars and rentals of the selected company: "rent:reserve"
// (the editor booking a car already reserved for those days),
// "rent:rent-out" (the editor handing a free car over now, with its quote),
// "rent:handover", "rent:return" (with more km than the limit),
// "rent:return-refused" (with extras below zero), "rent:vehicle",
// "rent:sale" (with a price typed) or "rent:service". None when there is no
// such dialog.
QDialog* openRentDialog(QWidget& window, ProviderContainer& container, const QString& which);

// The window's picture with `which` of `openRentDialog` over it; a null
// picture when there is no such dialog.
QImage rentDialogPicture(QWidget& window, ProviderContainer& container, const QString& which);

}  // namespace vt
