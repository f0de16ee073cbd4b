#pragma once

#include <QImage>
#include <QSize>

#include "platform/state/provider_container.h"
#include "ui/file_choosers.h"

class QWidget;

namespace vt {

// The file the import sample "chooses": a few clients, one without a name.
OpenFileChooser sampleClientsFile();

// The import dialogs over `window` up to the preview of what the sample
// file gives, drawn over the dimmed window.
QImage importPreviewPicture(QWidget& window, ProviderContainer& container);

// A report page of `size`: filter chips, a month stepper, a grid with a
// totals row and a block of totals, in the applied look and language.
QImage reportPicture(QSize size, ProviderContainer& container);

}  // namespace vt
