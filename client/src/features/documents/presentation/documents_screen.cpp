#include "features/documents/presentation/documents_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHash>
#include <algorithm>
#include <tuple>

#include "features/companies/data/selected_company.h"
#include "features/documents/data/documents_repository.h"
#include "features/documents/documents_texts.h"
#include "features/documents/presentation/document_actions.h"
#include "features/documents/presentation/document_file_list.h"
#include "features/invoices/data/invoices_repository.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/icon_view.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/skeleton.h"
#include "ui/text_label.h"
#include "ui/upload_box.h"

namespace vt {

namespace texts = documents_texts;

namespace {

constexpr AppIcon kFolder{0xe2c7};
constexpr AppIcon kFolderOpen{0xe2c8};
constexpr AppIcon kUpload{0xf09b};
constexpr AppIcon kSearch{0xe8b6};
constexpr AppIcon kSearchOff{0xea76};
constexpr AppIcon kOpen{0xe89e};
constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kMove{0xe2c6};
constexpr AppIcon kEdit{0xe3c9};
constexpr AppIcon kDelete{0xe872};

// The upload flow: the client change question, a folder when none is open,
// then the files with their progress.
Future<void> uploadFlow(QPointer<DocumentsScreen> page, ProviderContainer& container, QString companyId,
                        QList<DocumentFolder> folders, std::optional<QString> folder,
                        std::function<void(std::optional<std::pair<int, int>>)> setProgress) {
  Future<bool> confirming = askClientChange(page, container);
  if (!co_await confirming || !page) co_return;
  if (!folder) {
    Future<std::optional<QString>> choosing = chooseDocumentFolder(page, container, folders);
    folder = co_await choosing;
    if (!folder || !page) co_return;
  }
  Future<QList<BusinessDocument>> uploading =
      pickAndUploadDocuments(page, container, companyId, *folder, [page, setProgress](int done, int picked) {
        if (!page) return;
        setProgress(done < picked ? std::optional(std::pair(done, picked)) : std::nullopt);
      });
  co_await uploading;
  if (page) setProgress(std::nullopt);
}

}  // namespace

int DocumentsScreen::folderGridColumns(int width) {
  if (width < ResponsiveContext::compactBreakpoint) return 2;
  return width < 1000 ? 3 : 4;
}

DocumentsScreen::DocumentsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("DocumentsScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);

  noCompany_ = new SkeletonPage(0);
  noCompany_->setObjectName(QStringLiteral("documentsNoCompany"));
  column->addWidget(noCompany_);

  // Title, subtitle and search field, then six cards.
  loading_ = new QWidget;
  loading_->setObjectName(QStringLiteral("documentsLoading"));
  auto* skeleton = new QVBoxLayout(loading_);
  skeleton->setContentsMargins(0, 0, 0, 0);
  skeleton->setSpacing(12);
  skeleton->addWidget(new Skeleton(260, 28));
  skeleton->addWidget(new Skeleton(420, 16));
  skeleton->addWidget(new Skeleton(std::nullopt, 44));
  auto* skeletonGrid = new QGridLayout;
  skeletonGrid->setSpacing(12);
  for (int i = 0; i < 6; ++i) skeletonGrid->addWidget(new SkeletonCard(120), i / 3, i % 3);
  skeleton->addLayout(skeletonGrid);
  column->addWidget(loading_);

  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("documentsFailed"));
  column->addWidget(failed_);

  page_ = new QWidget;
  auto* pageColumn = new QVBoxLayout(page_);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(16);
  headerSlot_ = new QVBoxLayout;
  headerSlot_->setContentsMargins(0, 0, 0, 0);
  pageColumn->addLayout(headerSlot_);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("documentsSearch"));
  search_->setClearButtonEnabled(true);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                     QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  pageColumn->addWidget(search_);

  progressText_ = makeLabel(QString(), TextRole::bodyMedium);
  progressText_->setObjectName(QStringLiteral("uploadProgressText"));
  progressBar_ = new QProgressBar;
  progressBar_->setTextVisible(false);
  progressBar_->setFixedHeight(6);
  auto* progressBody = new QWidget;
  auto* progressColumn = new QVBoxLayout(progressBody);
  progressColumn->setContentsMargins(0, 0, 0, 0);
  progressColumn->setSpacing(8);
  progressColumn->addWidget(progressText_);
  progressColumn->addWidget(progressBar_);
  progressCard_ = new AppCard(progressBody);
  progressCard_->setObjectName(QStringLiteral("uploadProgress"));
  pageColumn->addWidget(progressCard_);

  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(12);
  pageColumn->addLayout(body_);
  files_ = new DocumentFileList;
  files_->setOnOpen([this](const BusinessDocument& document) {
    std::ignore = openDocument(this, watcher_.container(), document);
  });
  files_->setMenuOf([this](const BusinessDocument& document, QWidget* owner) { return fileMenu(document, owner); });
  fileCard_ = new AppCard(files_, QMargins(4, 4, 4, 4));
  fileCard_->setObjectName(QStringLiteral("fileListCard"));
  fileCard_->hide();
  pageColumn->addWidget(fileCard_);
  column->addWidget(page_);
  column->addStretch(1);
  setScrollingPage(this, content, 1180);
  page_->installEventFilter(this);
  refresh();
}

// The grid follows the width the page's column has, which is known only once
// the scroll area has laid it out; the cards are made again after the resize.
bool DocumentsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == page_ && event->type() == QEvent::Resize && folderGridColumns(page_->width()) != gridColumns_)
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void DocumentsScreen::rebuildHeader(const QString& title, const QString& subtitle, bool inFolder,
                                    QList<QWidget*> actions) {
  // The old header goes out of sight at once: it is deleted only when the
  // event loop turns, and until then it would stand beside the new one.
  if (header_) {
    header_->hide();
    headerSlot_->removeWidget(header_);
    header_->deleteLater();
  }
  header_ = new PageHeader(title, subtitle,
                           inFolder ? std::function<void()>([this] {
                             openFolder_.reset();
                             refresh();
                           })
                                    : std::function<void()>(),
                           actions);
  header_->setObjectName(QStringLiteral("documentsHeader"));
  headerSlot_->addWidget(header_);
}

// The header's buttons; what they act on is read when they are pressed.
QList<QWidget*> DocumentsScreen::headerActions(const AppL10n& l10n, const QString& companyId,
                                               const DocumentFolder* open) {
  QList<QWidget*> actions;
  auto* upload = new QPushButton(kUpload.toIcon(18, [](const AppTheme& t) { return t.colors().onPrimary; }),
                                 texts::upload.in(l10n));
  upload->setObjectName(QStringLiteral("documentsUpload"));
  upload->setProperty("variant", QStringLiteral("filled"));
  upload->setEnabled(!progress_);
  connect(upload, &QPushButton::clicked, this, [this] { startUpload(openFolder_); });
  actions << upload;
  if (!open) {
    auto* add = new QPushButton(texts::newFolder.in(l10n));
    add->setObjectName(QStringLiteral("documentsNewFolder"));
    add->setProperty("variant", QStringLiteral("outlined"));
    connect(add, &QPushButton::clicked, this, [this, companyId] {
      std::ignore = createDocumentFolder(this, watcher_.container(), companyId, DocumentFolder::all(lastFolders_));
    });
    actions << add;
  } else if (!open->isDefault()) {
    auto* remove = new QPushButton(texts::deleteFolder.in(l10n));
    remove->setObjectName(QStringLiteral("documentsDeleteFolder"));
    remove->setProperty("variant", QStringLiteral("outlined"));
    connect(remove, &QPushButton::clicked, this, [this, folder = *open] {
      QPointer<DocumentsScreen> self(this);
      deleteDocumentFolder(this, watcher_.container(), folder, sortedFrom_)
          .then(
              [self](bool deleted) {
                if (!self || !deleted) return;
                self->openFolder_.reset();
                self->refresh();
              },
              [](std::exception_ptr) {});
    });
    actions << remove;
  }
  return actions;
}

void DocumentsScreen::startUpload(std::optional<QString> folder) {
  if (progress_) return;
  const std::optional<QString> companyId = watcher_.container().read(selectedCompanyIdProvider);
  if (!companyId) return;
  QList<DocumentFolder> folders = DocumentFolder::all(lastFolders_);
  QPointer<DocumentsScreen> self(this);
  std::ignore = uploadFlow(self, watcher_.container(), *companyId, folders, std::move(folder),
                           [self](std::optional<std::pair<int, int>> progress) {
                             if (!self) return;
                             self->progress_ = progress;
                             self->refresh();
                           });
}

void DocumentsScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<Company> company = watcher_.watch(selectedCompanyProvider);
  noCompany_->setVisible(!company);
  if (!company) {
    loading_->hide();
    failed_->hide();
    page_->hide();
    return;
  }
  const AsyncValue<QList<BusinessDocument>> documents = watcher_.watch(documentsStreamProvider);
  const AsyncValue<QList<DocumentFolder>> custom = watcher_.watch(documentFoldersStreamProvider);
  if (const QList<DocumentFolder>* list = custom.valueOrNull()) lastFolders_ = *list;
  const QList<DocumentFolder> folders = DocumentFolder::all(lastFolders_);
  if (openFolder_ && std::none_of(folders.begin(), folders.end(),
                                  [this](const DocumentFolder& f) { return f.key == *openFolder_; }))
    openFolder_.reset();

  const QList<BusinessDocument>* all = documents.valueOrNull();
  failed_->setVisible(!all && documents.hasError());
  if (!all && documents.hasError()) {
    failed_->setError(documents.error());
    failed_->setRetry([this] { watcher_.container().invalidate(documentsStreamProvider); });
  }
  loading_->setVisible(!all && !documents.hasError());
  page_->setVisible(all != nullptr);
  if (!all) return;

  sortDocuments(*all);
  const QString query = search_->text().trimmed().toLower();
  QList<int> visible;
  for (int i = 0; i < sorted_.size(); ++i) {
    if (openFolder_ && sorted_[i].folder != *openFolder_) continue;
    if (!query.isEmpty() && !lowered_[i].first.contains(query) && !lowered_[i].second.contains(query)) continue;
    visible.append(i);
  }
  const DocumentFolder* open = nullptr;
  for (const DocumentFolder& folder : folders)
    if (openFolder_ && folder.key == *openFolder_) open = &folder;

  // The header.
  const QString heading = texts::documents.in(l10n);
  QString title = heading;
  QString subtitle;
  if (open) {
    title = heading + QStringLiteral(" / ") + folderTitle(l10n, *open);
    subtitle = texts::records.of(l10n, visible.size());
  } else {
    subtitle = texts::records.of(l10n, all->size()) + QStringLiteral(" · ") + texts::everyFile.in(l10n);
  }
  // The header is made again only when what it shows changed, so a keystroke
  // in the search leaves it standing.
  const QString headerKey = QStringList{company->id, title, subtitle, open ? open->key : QString(),
                                        progress_ ? QStringLiteral("uploading") : QString()}
                                .join(QChar(u'\n'));
  if (headerKey != headerKey_ || !header_) {
    headerKey_ = headerKey;
    rebuildHeader(title, subtitle, open != nullptr, headerActions(l10n, company->id, open));
  }
  search_->setPlaceholderText(texts::searchFiles.in(l10n));

  progressCard_->setVisible(progress_.has_value());
  if (progress_) {
    progressText_->setText(texts::uploading.in(l10n) + QString::number(progress_->first) + texts::of.in(l10n) +
                           QString::number(progress_->second) + QStringLiteral("…"));
    progressBar_->setRange(0, progress_->second);
    progressBar_->setValue(progress_->first);
  }

  clearLayout(body_);
  const bool listed = (open || !query.isEmpty()) && !visible.isEmpty();
  if (listed) showFiles(visible, folders, !open);
  else files_->setRows({}, QString());
  fileCard_->setVisible(listed);
  if (!open && query.isEmpty()) {
    body_->addWidget(folderGrid(folders, *all));
    return;
  }
  if (open) {
    auto* box = new UploadBox(texts::pickOrDrop.in(l10n), [this] {
      if (!progress_) startUpload(openFolder_);
    }, kUpload, 60);
    box->setObjectName(QStringLiteral("documentsUploadBox"));
    body_->addWidget(box);
  }
  if (listed) return;
  if (!query.isEmpty()) {
    auto* none = new EmptyState(kSearchOff, QString(), texts::noMatch.in(l10n));
    none->setObjectName(QStringLiteral("documentsNoMatch"));
    body_->addWidget(none);
  } else {
    auto* button = new QPushButton(texts::upload.in(l10n));
    button->setObjectName(QStringLiteral("documentsEmptyUpload"));
    button->setProperty("variant", QStringLiteral("filled"));
    connect(button, &QPushButton::clicked, this, [this] { startUpload(openFolder_); });
    auto* empty = new EmptyState(kFolderOpen, QString(), texts::emptyFolder.in(l10n), button);
    empty->setObjectName(QStringLiteral("documentsEmptyFolder"));
    body_->addWidget(empty);
  }
}

// Newest first; sorted, and the names and notes lower-cased for the search,
// only when another list arrives, not at every keystroke.
void DocumentsScreen::sortDocuments(const QList<BusinessDocument>& all) {
  if (all.constData() == sortedFrom_.constData() && all.size() == sortedFrom_.size()) return;
  // The list held keeps its storage from being reused by another list.
  sortedFrom_ = all;
  sorted_ = all;
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const BusinessDocument& a, const BusinessDocument& b) { return a.createdAt > b.createdAt; });
  lowered_.clear();
  lowered_.reserve(sorted_.size());
  for (const BusinessDocument& document : sorted_) lowered_.append({document.name.toLower(), document.note.toLower()});
}

QWidget* DocumentsScreen::folderGrid(const QList<DocumentFolder>& folders, const QList<BusinessDocument>& documents) {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  QHash<QString, int> counts;
  QHash<QString, QDateTime> newest;
  for (const BusinessDocument& document : documents) {
    ++counts[document.folder];
    if (!newest.contains(document.folder) || document.createdAt > newest[document.folder])
      newest[document.folder] = document.createdAt;
  }
  gridColumns_ = folderGridColumns(page_->width() > 0 ? page_->width() : width());
  const bool two = gridColumns_ == 2;
  auto* grid = new QWidget;
  grid->setObjectName(QStringLiteral("folderGrid"));
  grid->setProperty("columns", gridColumns_);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  const int available = page_->width() > 0 ? page_->width() : width();
  const int cardWidth = std::max(120, (available - 12 * (gridColumns_ - 1)) / gridColumns_);
  const int cardHeight = static_cast<int>(cardWidth / (two ? 1.15 : 1.45));
  for (int i = 0; i < folders.size(); ++i) {
    const DocumentFolder& folder = folders[i];
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* icon = new IconView(kFolder, two ? 40 : 48);
    icon->setThemeColour([](const AppTheme& theme) { return theme.colors().primary; });
    column->addWidget(icon, 0, Qt::AlignLeft);
    column->addStretch(1);
    QLabel* name = makeLabel(folderTitle(l10n, folder), TextRole::titleSmall);
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(name);
    const int count = counts.value(folder.key);
    QLabel* countLabel = makeLabel(count > 0 ? texts::files.of(l10n, count) : texts::noFilesYet.in(l10n),
                                   TextRole::bodySmall);
    countLabel->setObjectName(QStringLiteral("folderCount"));
    column->addWidget(countLabel);
    if (count > 0) {
      auto* last = new ElidedLabel(texts::lastUpload.in(l10n) + formatDate(newest.value(folder.key).date()));
      setTextStyle(last, TextRole::bodySmall);
      setTone(last, QStringLiteral("muted"));
      last->setObjectName(QStringLiteral("folderLastUpload"));
      column->addWidget(last);
    }
    auto* card = new AppCard(inside);
    card->setObjectName(QStringLiteral("folderCard:") + folder.key);
    card->setMinimumHeight(std::max(cardHeight, 120));
    card->setOnTap([this, key = folder.key] {
      openFolder_ = key;
      refresh();
    });
    layout->addWidget(card, i / gridColumns_, i % gridColumns_);
  }
  for (int c = 0; c < gridColumns_; ++c) layout->setColumnStretch(c, 1);
  return grid;
}

void DocumentsScreen::showFiles(const QList<int>& visible, const QList<DocumentFolder>& folders, bool showFolder) {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *container.read(appL10nProvider);
  // Invoice numbers are looked up only when a shown file is linked to one.
  const AsyncValue<QList<Invoice>> invoices = watcher_.watch(invoicesStreamProvider);
  QHash<QString, QString> numbers;
  const bool linked = std::any_of(visible.begin(), visible.end(),
                                  [this](int i) { return sorted_[i].linkedInvoiceId.has_value(); });
  if (const QList<Invoice>* list = invoices.valueOrNull(); list && linked)
    for (const Invoice& invoice : *list) numbers.insert(invoice.id, invoice.number);
  QHash<QString, QString> titles;
  if (showFolder)
    for (const DocumentFolder& folder : folders)
      if (!titles.contains(folder.key)) titles.insert(folder.key, folderTitle(l10n, folder));

  QList<DocumentRow> rows;
  rows.reserve(visible.size());
  const QString invoiceWord = documents_texts::invoice.in(l10n);
  for (const int i : visible) {
    const BusinessDocument& document = sorted_[i];
    DocumentRow row{.document = document};
    if (showFolder) row.folderLabel = titles.value(document.folder, document.folder);
    if (document.linkedInvoiceId) {
      const auto number = numbers.constFind(*document.linkedInvoiceId);
      if (number != numbers.constEnd()) row.invoiceLabel = invoiceWord + *number;
    }
    rows.append(std::move(row));
  }
  files_->setRows(std::move(rows), documents_texts::by.in(l10n));
}

QMenu* DocumentsScreen::fileMenu(const BusinessDocument& document, QWidget* parent) {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  auto* menu = new QMenu(parent);
  QPointer<DocumentsScreen> self(this);
  const QList<DocumentFolder> folders = DocumentFolder::all(lastFolders_);
  const ThemeColour plain = [](const AppTheme& theme) { return theme.colors().onSurface; };
  const auto entry = [&](const char* value, AppIcon glyph, const QString& text, ThemeColour tint,
                         std::function<void()> run) {
    QAction* action = menu->addAction(glyph.toIcon(18, tint), text);
    action->setObjectName(QString::fromLatin1(value));
    connect(action, &QAction::triggered, this, std::move(run));
  };
  entry("open", kOpen, documents_texts::open.in(l10n), plain,
        [self, document] { if (self) std::ignore = openDocument(self, self->watcher_.container(), document); });
  entry("download", kDownload, documents_texts::download.in(l10n), plain,
        [self, document] { if (self) std::ignore = downloadDocument(self, self->watcher_.container(), document); });
  entry("move", kMove, documents_texts::moveTo.in(l10n), plain, [self, document, folders] {
    if (self) std::ignore = moveDocument(self, self->watcher_.container(), document, folders);
  });
  entry("rename", kEdit, documents_texts::rename.in(l10n), plain,
        [self, document] { if (self) std::ignore = renameDocument(self, self->watcher_.container(), document); });
  menu->addSeparator();
  entry("delete", kDelete, documents_texts::deleteTitle.in(l10n),
        [](const AppTheme& theme) { return theme.colors().error; },
        [self, document] { if (self) std::ignore = deleteDocument(self, self->watcher_.container(), document); });
  return menu;
}

}  // namespace vt
