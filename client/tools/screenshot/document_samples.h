#pragma once

#include "platform/state/provider_container.h"
#include "ui/file_choosers.h"

namespace vt {

// Uploads a few documents (an invoice PDF, a statement CSV, a contract) and
// one custom folder to the selected company, as a user would, so that the
// documents page has files to show.
void addSampleDocuments(ProviderContainer& container);

// Hands the files of an import (an item list, a purchase book, an invoice
// PDF, an invoice photo) to any dialog that asks for several files.
OpenFilesChooser sampleFilesChooser();

}  // namespace vt
