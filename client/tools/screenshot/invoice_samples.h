#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/state/provider_container.h"

namespace vt {

// The first page of a sample invoice's PDF in `layout`, rasterised by the
// poppler tools when they are installed (else painted by the renderer that
// wrote the PDF), on white at the given width.
QImage invoicePdfPicture(const QString& layout, QSize size, ProviderContainer& container);

// The invoice design view: the letterhead card and the design panel beside
// the paper of a sample invoice, in the applied look and language.
QImage invoiceDesignPicture(QSize size, ProviderContainer& container);

}  // namespace vt
