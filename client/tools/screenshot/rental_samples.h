#pragma once

#include <QImage>
#include <QSize>

#include "platform/state/provider_container.h"

namespace vt {

// The first page of a demonstration rental's contract PDF, rasterised by
// the poppler tools at the given width: a closed rental of "co-consulting"
// with its return protocol.
QImage rentalContractPicture(QSize size, ProviderContainer& container);

}  // namespace vt
