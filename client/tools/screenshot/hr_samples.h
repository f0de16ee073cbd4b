#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/state/provider_container.h"

namespace vt {

// A page of a demonstration HR document's PDF, rasterised by the poppler
// tools at the given width: "contract" (the first page of an employment
// contract) or "leave" (the decision page of a leave request).
QImage hrPdfPicture(const QString& what, QSize size, ProviderContainer& container);

}  // namespace vt
