#pragma once

#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "features/documents/domain/document.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// The commands on a company's documents and folders, each asking what it
// needs in dialogs and telling the outcome in a snack bar, in the active
// language. None lets a failure out: what was written before it stays.

// The client change confirmation; false also when `context` went away
// while it was asked.
Future<bool> askClientChange(QWidget* context, ProviderContainer& container);

// A built-in folder's title in the active language; a custom folder's own.
QString folderTitle(const AppL10n& l10n, const DocumentFolder& folder);

// The key of the folder the user picks among `folders`, or none.
Future<std::optional<QString>> chooseDocumentFolder(QWidget* context, ProviderContainer& container,
                                                    QList<DocumentFolder> folders,
                                                    std::optional<QString> current = std::nullopt);

// Picks files and uploads them one after another into the folder; the
// first failure (a file over the limit, one that cannot be read, a refused
// upload) is told and ends the batch. `progress` hears (done, picked).
Future<QList<BusinessDocument>> pickAndUploadDocuments(QWidget* context, ProviderContainer& container,
                                                       QString companyId, QString folder,
                                                       std::function<void(int done, int picked)> progress);

Future<void> openDocument(QWidget* context, ProviderContainer& container, BusinessDocument document);
Future<void> downloadDocument(QWidget* context, ProviderContainer& container, BusinessDocument document);
Future<void> renameDocument(QWidget* context, ProviderContainer& container, BusinessDocument document);
Future<void> moveDocument(QWidget* context, ProviderContainer& container, BusinessDocument document,
                          QList<DocumentFolder> folders);
// True once the document and its bytes are gone.
Future<bool> deleteDocument(QWidget* context, ProviderContainer& container, BusinessDocument document);
Future<void> createDocumentFolder(QWidget* context, ProviderContainer& container, QString companyId,
                                  QList<DocumentFolder> folders);
// Moves the folder's documents to "Other documents", then deletes it; true
// once deleted. A built-in folder is never deleted.
Future<bool> deleteDocumentFolder(QWidget* context, ProviderContainer& container, DocumentFolder folder,
                                  QList<BusinessDocument> documents);

// A failure of the documents in the user's words: the limits by name, any
// other by its own text.
QString documentErrorText(const AppL10n& l10n, const std::exception_ptr& failure);

// The name a downloaded document is proposed under: its name with the
// extension in lower case, path separators and control characters as "_".
QString downloadNameOf(const BusinessDocument& document);

}  // namespace vt
