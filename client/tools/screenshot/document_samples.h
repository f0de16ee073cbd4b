#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "platform/state/provider_container.h"
#include "ui/file_choosers.h"

namespace vt {

// Uploads a few documents (an invoice PDF, a statement CSV, a contract) and
// one custom folder to the selected company, as a user would, so that the
// documents page has files to show.
void addSampleDocuments(ProviderContainer& container);

class DocumentsRepository;

// The local store, whose uploads stop after the first once `holdUploads` was
// called: a page caught while its upload runs.
std::shared_ptr<DocumentsRepository> pausingDocuments();
void holdUploads(const std::shared_ptr<DocumentsRepository>& repository);

// Runs the menu entry `action` ("rename", "move", ...) of the first file the
// documents page lists; false when the page lists none.
bool runFileAction(QWidget& window, const QString& action);

// Hands the files of an import (an item list, a purchase book, an invoice
// PDF, an invoice photo) to any dialog that asks for several files.
OpenFilesChooser sampleFilesChooser();

}  // namespace vt
