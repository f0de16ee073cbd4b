#include "features/documents/presentation/document_actions.h"

#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "features/auth/domain/current_user.h"
#include "features/documents/data/documents_repository.h"
#include "features/documents/documents_texts.h"
#include "features/documents/presentation/opened_copies.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/id.h"
#include "ui/app_icon.h"
#include "ui/external_opener.h"
#include "ui/file_choosers.h"
#include "ui/file_download.h"
#include "ui/form_sheet.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = documents_texts;

namespace {

constexpr AppIcon kFolderFilled{0xe2c7};
constexpr AppIcon kFolderOutlined{0xe2c8};

// A file the store would refuse for its size.
class DocumentTooLarge : public std::runtime_error {
 public:
  DocumentTooLarge() : std::runtime_error("the file is larger than 20 MB") {}
};

void tell(QWidget* context, const QString& text) {
  if (context) showSnackBar(context, text);
}

const AppL10n& l10nOf(ProviderContainer& container) { return *container.read(appL10nProvider); }

QDialog* dialogWithTitle(QWidget* context, const QString& objectName, const QString& title, QVBoxLayout** column) {
  auto* dialog = new QDialog(context);
  dialog->setObjectName(objectName);
  dialog->setWindowTitle(title);
  *column = new QVBoxLayout(dialog);
  (*column)->setContentsMargins(24, 24, 24, 20);
  (*column)->setSpacing(12);
  (*column)->addWidget(makeLabel(title, TextRole::titleLarge, dialog));
  return dialog;
}

// Cancel and the confirming button at the dialog's foot.
QPushButton* addButtons(QDialog* dialog, QVBoxLayout* column, const AppL10n& l10n, const QString& confirm,
                        const QString& confirmName, bool danger = false) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* cancel = new QPushButton(texts::cancel.in(l10n), dialog);
  cancel->setObjectName(QStringLiteral("dialogCancel"));
  cancel->setProperty("variant", QStringLiteral("text"));
  auto* ok = new QPushButton(confirm, dialog);
  ok->setObjectName(confirmName);
  ok->setDefault(true);
  if (danger) {
    const AppTheme& theme = AppTheme::of(dialog);
    ok->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }")
                          .arg(theme.colors().error.name(), theme.colors().onError.name()));
  }
  row->addWidget(cancel);
  row->addWidget(ok);
  column->addLayout(row);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return ok;
}

Future<bool> confirmDeletion(QWidget* context, const AppL10n& l10n, const QString& title, const QString& text) {
  QVBoxLayout* column = nullptr;
  QDialog* dialog = dialogWithTitle(context, QStringLiteral("confirmDocumentDialog"), title, &column);
  QLabel* message = makeLabel(text, TextRole::bodyMedium, dialog);
  message->setWordWrap(true);
  column->addWidget(message);
  addButtons(dialog, column, l10n, texts::deleteTitle.in(l10n), QStringLiteral("confirmDelete"), true);
  return showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
}

struct Renamed {
  QString name;
  QString note;
};

Future<std::optional<Renamed>> askRename(QWidget* context, const AppL10n& l10n, const BusinessDocument& document) {
  QVBoxLayout* column = nullptr;
  QDialog* dialog = dialogWithTitle(context, QStringLiteral("renameDialog"), texts::rename.in(l10n), &column);
  column->addWidget(makeLabel(texts::fileName.in(l10n), TextRole::labelMedium, dialog));
  auto* name = new QLineEdit(document.name, dialog);
  name->setObjectName(QStringLiteral("renameName"));
  column->addWidget(name);
  column->addWidget(makeLabel(texts::note.in(l10n), TextRole::labelMedium, dialog));
  auto* note = new QPlainTextEdit(document.note, dialog);
  note->setObjectName(QStringLiteral("renameNote"));
  note->setFixedHeight(note->fontMetrics().lineSpacing() * 2 + 16);
  column->addWidget(note);
  addButtons(dialog, column, l10n, texts::save.in(l10n), QStringLiteral("renameSave"));
  name->setFocus();
  return showModal<std::optional<Renamed>>(dialog, [name, note](QDialog&, int code) -> std::optional<Renamed> {
    if (code != QDialog::Accepted) return std::nullopt;
    return Renamed{name->text().trimmed(), note->toPlainText().trimmed()};
  });
}

Future<std::optional<QString>> askFolderName(QWidget* context, const AppL10n& l10n) {
  QVBoxLayout* column = nullptr;
  QDialog* dialog = dialogWithTitle(context, QStringLiteral("folderNameDialog"), texts::newFolder.in(l10n), &column);
  column->addWidget(makeLabel(texts::folderName.in(l10n), TextRole::labelMedium, dialog));
  auto* name = new QLineEdit(dialog);
  name->setObjectName(QStringLiteral("folderName"));
  column->addWidget(name);
  // Each sentence starts with a capital letter.
  QObject::connect(name, &QLineEdit::textEdited, name, [name](const QString& text) {
    if (text.size() == 1 && text[0].isLower()) name->setText(text.toUpper());
  });
  QObject::connect(name, &QLineEdit::returnPressed, dialog, &QDialog::accept);
  addButtons(dialog, column, l10n, texts::create.in(l10n), QStringLiteral("folderCreate"));
  name->setFocus();
  return showModal<std::optional<QString>>(dialog, [name](QDialog&, int code) -> std::optional<QString> {
    if (code != QDialog::Accepted) return std::nullopt;
    return name->text();
  });
}

// Writes a document's bytes to a private file with its extension: desktop
// programs open files, not "data:" addresses.
}  // namespace

Future<bool> askClientChange(QWidget* context, ProviderContainer& container) {
  QPointer<QWidget> asker(context);
  Future<bool> asked = container.read(formSheetGateProvider)(context, container);
  const bool confirmed = co_await asked;
  co_return confirmed && asker;
}

QString folderTitle(const AppL10n& l10n, const DocumentFolder& folder) {
  static const QList<std::pair<const char*, InlineText>> titles{
      {"tjera", texts::folderOther},    {"blerje", texts::folderPurchases},  {"mjete", texts::folderAssets},
      {"shitje", texts::folderSales},   {"shpenzime", texts::folderExpenses}, {"z-raporti", texts::folderZReport}};
  for (const auto& [key, title] : titles)
    if (folder.key == QLatin1String(key)) return title.in(l10n);
  return folder.title;
}

QString documentErrorText(const AppL10n& l10n, const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const DocumentNameTooLong&) {
    return texts::nameTooLong.in(l10n);
  } catch (const DocumentTooLarge&) {
    return texts::tooLargePrefix.in(l10n) + QStringLiteral("20 MB") + texts::tooLargeSuffix.in(l10n);
  } catch (...) {
    return errorMessage(failure);
  }
}

QString downloadNameOf(const BusinessDocument& document) {
  const QString extension = document.extension();
  QString base = extension.isEmpty() ? document.name : document.name.left(document.name.lastIndexOf(QLatin1Char('.')));
  for (QChar& c : base)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  while (base.startsWith(QLatin1Char('.'))) base.remove(0, 1);
  if (base.isEmpty()) base = QStringLiteral("file");
  QString cleanExtension;
  for (const QChar c : extension)
    if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c.category() != QChar::Other_Control) cleanExtension.append(c);
  return cleanExtension.isEmpty() ? base : base + QLatin1Char('.') + cleanExtension;
}

Future<std::optional<QString>> chooseDocumentFolder(QWidget* context, ProviderContainer& container,
                                                    QList<DocumentFolder> folders, std::optional<QString> current) {
  const AppL10n& l10n = l10nOf(container);
  QVBoxLayout* column = nullptr;
  QDialog* dialog = dialogWithTitle(context, QStringLiteral("chooseFolderDialog"), texts::whichFolder.in(l10n), &column);
  auto chosen = std::make_shared<std::optional<QString>>();
  const QColor gold = AppTheme::of(dialog).colors().primary;
  for (const DocumentFolder& folder : folders) {
    auto* option = new QPushButton(folderTitle(l10n, folder), dialog);
    option->setObjectName(QStringLiteral("folder:") + folder.key);
    option->setProperty("variant", QStringLiteral("text"));
    option->setStyleSheet(QStringLiteral("text-align: left;"));
    option->setIcon((folder.key == current ? kFolderFilled : kFolderOutlined).toIcon(20, gold));
    QObject::connect(option, &QPushButton::clicked, dialog, [dialog, chosen, key = folder.key] {
      *chosen = key;
      dialog->accept();
    });
    column->addWidget(option);
  }
  return showModal<std::optional<QString>>(dialog, [chosen](QDialog&, int code) -> std::optional<QString> {
    if (code != QDialog::Accepted) return std::nullopt;
    return *chosen;
  });
}

Future<QList<BusinessDocument>> pickAndUploadDocuments(QWidget* context, ProviderContainer& container,
                                                       QString companyId, QString folder,
                                                       std::function<void(int, int)> progress) {
  QPointer<QWidget> view(context);
  Future<QList<PickedFile>> picking = container.read(openFilesChooserProvider)(context, QString());
  QList<PickedFile> files;
  try {
    files = co_await picking;
  } catch (...) {
    tell(view, texts::uploadFailed.in(l10nOf(container)) + documentErrorText(l10nOf(container), std::current_exception()));
    co_return QList<BusinessDocument>{};
  }
  if (files.isEmpty()) co_return QList<BusinessDocument>{};
  const AppL10n& l10n = l10nOf(container);
  const std::shared_ptr<DocumentsRepository> repository = container.read(documentsRepositoryProvider);
  const std::optional<AppUser> user = container.read(currentUserProvider);
  const int picked = static_cast<int>(files.size());
  if (progress) progress(0, picked);
  QList<BusinessDocument> uploaded;
  for (const PickedFile& file : files) {
    std::exception_ptr failure;
    try {
      // The size is known before the bytes are read: a file the store
      // refuses is never loaded.
      if (file.size > kLargestDocumentBytes) throw DocumentTooLarge();
      documentFileName(file.name);
      QByteArray bytes = file.read ? file.read() : QByteArray();
      if (bytes.size() > kLargestDocumentBytes) throw DocumentTooLarge();
      Future<BusinessDocument> storing = repository->upload(DocumentUpload{
          .bytes = std::move(bytes),
          .companyId = companyId,
          .folder = folder,
          .name = file.name,
          .mime = mimeOfName(file.name),
          .uploadedBy = user ? std::optional<QString>(user->id) : std::nullopt,
          .uploadedByName = user ? user->name : QString()});
      uploaded.append(co_await storing);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      tell(view, texts::uploadFailed.in(l10n) + documentErrorText(l10n, failure));
      break;
    }
    if (progress) progress(static_cast<int>(uploaded.size()), picked);
  }
  if (!uploaded.isEmpty()) tell(view, texts::filesUploaded.of(l10n, uploaded.size()));
  co_return uploaded;
}

Future<void> openDocument(QWidget* context, ProviderContainer& container, BusinessDocument document) {
  QPointer<QWidget> view(context);
  const AppL10n& l10n = l10nOf(container);
  try {
    const std::shared_ptr<DocumentsRepository> repository = container.read(documentsRepositoryProvider);
    Future<QUrl> linking = repository->openUrl(document);
    QUrl url = co_await linking;
    if (url.scheme() == QLatin1String("data")) {
      Future<QByteArray> reading = repository->download(document);
      const QByteArray bytes = co_await reading;
      url = container.read(openedCopiesProvider)->write(bytes, document.extension());
    }
    container.read(externalOpenerProvider)(url);
  } catch (...) {
    tell(view, texts::couldNotOpen.in(l10n) + documentErrorText(l10n, std::current_exception()));
  }
}

Future<void> downloadDocument(QWidget* context, ProviderContainer& container, BusinessDocument document) {
  QPointer<QWidget> view(context);
  const AppL10n& l10n = l10nOf(container);
  try {
    Future<QByteArray> reading = container.read(documentsRepositoryProvider)->download(document);
    QByteArray bytes = co_await reading;
    Future<bool> saving = downloadAnyFile(view, container, std::move(bytes), downloadNameOf(document));
    co_await saving;
  } catch (...) {
    tell(view, texts::couldNotOpen.in(l10n) + documentErrorText(l10n, std::current_exception()));
  }
}

Future<void> renameDocument(QWidget* context, ProviderContainer& container, BusinessDocument document) {
  QPointer<QWidget> view(context);
  const AppL10n& l10n = l10nOf(container);
  try {
    Future<bool> confirming = askClientChange(context, container);
    if (!co_await confirming) co_return;
    Future<std::optional<Renamed>> asking = askRename(view, l10n, document);
    const std::optional<Renamed> answer = co_await asking;
    if (!answer) co_return;
    Future<void> writing = container.read(documentsRepositoryProvider)
                               ->update(document.copyWith(std::nullopt,
                                                          answer->name.isEmpty() ? document.name : answer->name,
                                                          answer->note));
    co_await writing;
  } catch (...) {
    tell(view, texts::actionFailed.in(l10n) + documentErrorText(l10n, std::current_exception()));
  }
}

Future<void> moveDocument(QWidget* context, ProviderContainer& container, BusinessDocument document,
                          QList<DocumentFolder> folders) {
  QPointer<QWidget> view(context);
  const AppL10n& l10n = l10nOf(container);
  try {
    Future<bool> confirming = askClientChange(context, container);
    if (!co_await confirming) co_return;
    Future<std::optional<QString>> asking = chooseDocumentFolder(view, container, folders, document.folder);
    const std::optional<QString> key = co_await asking;
    if (!key || *key == document.folder) co_return;
    Future<void> writing = container.read(documentsRepositoryProvider)->update(document.copyWith(*key));
    co_await writing;
  } catch (...) {
    tell(view, texts::actionFailed.in(l10n) + documentErrorText(l10n, std::current_exception()));
  }
}

Future<bool> deleteDocument(QWidget* context, ProviderContainer& container, BusinessDocument document) {
  QPointer<QWidget> view(context);
  const AppL10n& l10n = l10nOf(container);
  try {
    Future<bool> confirming = askClientChange(context, container);
    if (!co_await confirming) co_return false;
    Future<bool> asking = confirmDeletion(view, l10n, texts::deleteTitle.in(l10n),
                                          texts::deletePrefix.in(l10n) + document.name + texts::deleteSuffix.in(l10n));
    if (!co_await asking) co_return false;
    Future<void> deleting = container.read(documentsRepositoryProvider)->remove(document);
    co_await deleting;
  } catch (...) {
    tell(view, texts::actionFailed.in(l10n) + documentErrorText(l10n, std::current_exception()));
    co_return false;
  }
  tell(view, texts::deleted.in(l10n));
  co_return true;
}

Future<void> createDocumentFolder(QWidget* context, ProviderContainer& container, QString companyId,
                                  QList<DocumentFolder> folders) {
  QPointer<QWidget> view(context);
  const AppL10n& l10n = l10nOf(container);
  try {
    Future<bool> confirming = askClientChange(context, container);
    if (!co_await confirming) co_return;
    Future<std::optional<QString>> asking = askFolderName(view, l10n);
    const std::optional<QString> answer = co_await asking;
    const QString title = answer ? answer->trimmed() : QString();
    if (title.isEmpty()) co_return;
    const QString key = DocumentFolder::keyFrom(title);
    for (const DocumentFolder& folder : folders) {
      if (folder.key == key) {
        tell(view, texts::folderExists.in(l10n));
        co_return;
      }
    }
    Future<void> adding = container.read(documentsRepositoryProvider)
                              ->addFolder(DocumentFolder{.id = newId(),
                                                         .companyId = companyId,
                                                         .key = key,
                                                         .title = title,
                                                         .sort = static_cast<int>(folders.size()) + 100});
    co_await adding;
  } catch (...) {
    tell(view, texts::actionFailed.in(l10n) + documentErrorText(l10n, std::current_exception()));
  }
}

Future<bool> deleteDocumentFolder(QWidget* context, ProviderContainer& container, DocumentFolder folder,
                                  QList<BusinessDocument> documents) {
  if (folder.isDefault() || folder.id.isEmpty()) co_return false;
  QPointer<QWidget> view(context);
  const AppL10n& l10n = l10nOf(container);
  try {
    Future<bool> confirming = askClientChange(context, container);
    if (!co_await confirming) co_return false;
    Future<bool> asking =
        confirmDeletion(view, l10n, texts::deleteFolder.in(l10n),
                        texts::deleteFolderPrefix.in(l10n) + folderTitle(l10n, folder) + texts::deleteFolderSuffix.in(l10n));
    if (!co_await asking) co_return false;
    const std::shared_ptr<DocumentsRepository> repository = container.read(documentsRepositoryProvider);
    for (const BusinessDocument& document : documents) {
      if (document.folder != folder.key) continue;
      Future<void> moving = repository->update(document.copyWith(kOtherDocumentsFolder));
      co_await moving;
    }
    Future<void> deleting = repository->deleteFolder(folder);
    co_await deleting;
  } catch (...) {
    tell(view, texts::actionFailed.in(l10n) + documentErrorText(l10n, std::current_exception()));
    co_return false;
  }
  co_return true;
}

}  // namespace vt
