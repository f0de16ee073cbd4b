/*
 * Stages picked files, lets the user correct what each one holds, and hands them with a client to
 * runImports; below stands a grid of links to other pages and dialogs. pick() adds to files_ one
 * file at a time, and start() runs them while busy_ holds off a second run. Handlers change this
 * state first, then refresh() rebuilds the staging card from files_, clientId_ and the watched
 * providers. The links are built apart from that, once at first and again when the number of
 * columns changes.
 */
#include "features/tools/presentation/import_hub_screen.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "features/assets/assets_module.h"
#include "features/bank/bank_module.h"
#include "features/books/book_actions.h"
#include "features/companies/companies_module.h"
#include "features/companies/data/selected_company.h"
#include "features/declarations/new_declaration.h"
#include "features/firm/data/firm_lists.h"
#include "features/invoices/data/pending_draft.h"
#include "features/invoices/invoices_module.h"
#include "features/items/items_module.h"
#include "features/partners/partners_module.h"
#include "features/payroll/payroll_module.h"
#include "features/rent/rent_module.h"
#include "features/tools/tools_module.h"
#include "features/tools/tools_texts.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/async/worker_thread.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "platform/theme/color_scheme.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/file_choosers.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/pick_table.h"
#include "ui/progress_ring.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/upload_box.h"

namespace vt {

namespace texts = tools_texts;

namespace {

constexpr AppIcon kInventory{0xe179};
constexpr AppIcon kPeople{0xe7fb};
constexpr AppIcon kBadge{0xea67};
constexpr AppIcon kMachinery{0xe869};
constexpr AppIcon kBank{0xe84f};
constexpr AppIcon kReceipt{0xe8b0};
constexpr AppIcon kLongReceipt{0xef6e};
constexpr AppIcon kBook{0xe0e0};
constexpr AppIcon kHouse{0xe88a};
constexpr AppIcon kOffice{0xe0af};
constexpr AppIcon kPhotos{0xe413};
constexpr AppIcon kDocument{0xe873};
constexpr AppIcon kCloudUpload{0xe2c3};
constexpr AppIcon kCheck{0xe86c};
constexpr AppIcon kFile{0xe24d};
constexpr AppIcon kClose{0xe5cd};
constexpr AppIcon kPlay{0xe037};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kOpenNew{0xe89e};
constexpr AppIcon kChevron{0xe5cc};

// The switch has no default, so a compiler that checks enums can point out a new kind. unknown
// leaves the switch and gets the plain file icon.
AppIcon kindIcon(ImportKind kind) {
  switch (kind) {
    case ImportKind::items: return kInventory;
    case ImportKind::partners: return kPeople;
    case ImportKind::employees: return kBadge;
    case ImportKind::assets: return kMachinery;
    case ImportKind::bankStatement: return kBank;
    case ImportKind::purchaseInvoice: return kReceipt;
    case ImportKind::salesInvoice: return kLongReceipt;
    case ImportKind::salesBook:
    case ImportKind::purchaseBook: return kBook;
    case ImportKind::unknown: break;
  }
  return kFile;
}

QString upper(const QString& text) { return text.toUpper(); }

// One card of the link grid. `name` is not shown: it ends the card's object name, so "items" gives
// "importLink:items" in every language, while `label` is translated.
struct HubLink {
  AppIcon icon;
  QString label;
  QString name;
  std::function<void()> run;
};

}  // namespace

QString ImportHubScreen::kindLabel(const AppL10n& l10n, ImportKind kind) {
  switch (kind) {
    case ImportKind::items: return texts::kindItems.in(l10n);
    case ImportKind::partners: return texts::kindPartners.in(l10n);
    case ImportKind::employees: return texts::kindEmployees.in(l10n);
    case ImportKind::assets: return texts::kindAssets.in(l10n);
    case ImportKind::bankStatement: return texts::kindBank.in(l10n);
    case ImportKind::purchaseInvoice: return texts::kindPurchaseInvoice.in(l10n);
    case ImportKind::salesInvoice: return texts::kindSalesInvoice.in(l10n);
    case ImportKind::salesBook: return texts::kindSalesBook.in(l10n);
    case ImportKind::purchaseBook: return texts::kindPurchaseBook.in(l10n);
    case ImportKind::unknown: break;
  }
  return texts::kindUnknown.in(l10n);
}

// The limits belong to the wider layout: 599 gives 1 column, 600 and 999 give 2, 1000 gives 3. The
// result is never 0, which lets refresh() take a linkColumns_ of 0 as links not built yet.
int ImportHubScreen::linkColumns(int width) {
  if (width < 600) return 1;
  return width < 1000 ? 2 : 3;
}

// Builds the fixed frame once: header, staging card, separator and the layouts staging_ and
// links_. Texts stay empty here because refresh() sets them in the active language.
ImportHubScreen::ImportHubScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("ImportHubScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(0);
  header_ = new PageHeader(QString(), QString());
  header_->setObjectName(QStringLiteral("importHeader"));
  column->addWidget(header_);
  column->addSpacing(16);
  auto* stagingBody = new QWidget;
  staging_ = new QVBoxLayout(stagingBody);
  staging_->setContentsMargins(0, 0, 0, 0);
  staging_->setSpacing(8);
  auto* stagingCard = new AppCard(stagingBody, QMargins(24, 24, 24, 24));
  stagingCard->setObjectName(QStringLiteral("importStaging"));
  column->addWidget(stagingCard);
  column->addSpacing(24);
  auto* separatorRow = new QHBoxLayout;
  separatorRow->setSpacing(12);
  separator_ = makeLabel(QString(), TextRole::labelSmall);
  // font() is copied, so the wider spacing takes effect only when the copy is set back.
  QFont spaced = separator_->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  separator_->setFont(spaced);
  separatorRow->addWidget(separator_);
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  separatorRow->addWidget(line, 1);
  column->addLayout(separatorRow);
  column->addSpacing(16);
  links_ = new QVBoxLayout;
  links_->setSpacing(0);
  column->addLayout(links_);
  column->addStretch(1);
  setScrollingPage(this, content, 1400);
  // Has to follow the building above: refresh() writes to header_, separator_ and staging_, and
  // through rebuildLinks() to links_.
  refresh();
}

void ImportHubScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Resizing fires many events, so the cards are rebuilt only when a limit is crossed: from 990 to
  // 1010 the count goes from 2 to 3, from 700 to 900 it stays 2.
  if (linkColumns(width()) != linkColumns_) rebuildLinks();
}

// A client chosen on this page wins over the company selected elsewhere, and the choice is not
// written back there. Empty when neither is set. refresh() follows the same precedence, and the
// two must stay alike so that the client shown is the one imported for.
std::optional<QString> ImportHubScreen::resolvedClient() {
  if (clientId_) return clientId_;
  return watcher_.container().read(selectedCompanyIdProvider);
}

// A coroutine that can outlive the screen, so `self` is checked after each wait before a member is
// touched. l10n is held as a shared pointer because the progress display gets a reference to it
// across a wait.
Future<void> ImportHubScreen::pick() {
  QPointer<ImportHubScreen> self(this);
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  Future<QList<PickedFile>> picking =
      container.read(openFilesChooserProvider)(this, QStringLiteral("(*.xlsx *.csv *.txt *.pdf *.jpg *.jpeg *.png)"));
  QList<PickedFile> files;
  try {
    files = co_await picking;
  } catch (...) {
    if (self) showSnackBar(self, errorMessage(std::current_exception()));
    co_return;
  }
  // Each file is read, and a table file read as a table, on a worker: the
  // window answers meanwhile, and a reading that lasts shows its progress
  // with a Stop button, which leaves that file and those after it out.
  for (const PickedFile& file : files) {
    if (!self) co_return;
    auto progress = std::make_shared<XlsxReadProgress>();
    std::shared_ptr<StagedFile> staged;
    std::exception_ptr failure;
    bool stopped = false;
    {
      // Lives only in this block, so the display has ended before a message is shown or the list
      // is refreshed.
      const ReadingProgress shown(self, progress, *l10n);
      // The task holds its own copies of the reader and the name and touches no widget, since it
      // runs off the window's thread. A file without a reader is staged with empty bytes.
      Future<std::shared_ptr<StagedFile>> staging = runOnWorkerThread<std::shared_ptr<StagedFile>>(
          [read = file.read, name = file.name, progress] {
            return stageFile(name, read ? read() : QByteArray(), progress.get());
          });
      try {
        staged = co_await staging;
      } catch (const XlsxReadStopped&) {
        // Stopping is the user's choice, so it is caught ahead of the general case, which would
        // report it as a failure.
        stopped = true;
      } catch (...) {
        failure = std::current_exception();
      }
    }
    // A stop ends the loop, a failure only skips its own file. Of three files, a stop at the
    // second keeps the first staged; a failure at the second still lets the third be read.
    if (!self || stopped) break;
    if (failure) {
      showSnackBar(self, file.name + QStringLiteral(": ") + errorMessage(failure));
      continue;
    }
    self->files_.append(staged);
    self->refresh();
  }
}

void ImportHubScreen::start() {
  const std::optional<QString> client = resolvedClient();
  if (!client || busy_) return;
  // Set before refresh(), so that the start, add and cancel buttons are rebuilt disabled before
  // the run begins.
  busy_ = true;
  refresh();
  QPointer<ImportHubScreen> self(this);
  // The callbacks go through a QPointer, as the run can end after the screen is gone. Success and
  // failure both clear busy_; left set, it would keep those buttons disabled and make start()
  // return at once.
  runImports(watcher_.container(), files_, *client, watcher_.container().read(appL10nProvider),
             [self] {
               if (self) self->refresh();
             })
      .then(
          [self] {
            if (!self) return;
            self->busy_ = false;
            self->refresh();
          },
          [self](std::exception_ptr) {
            if (!self) return;
            self->busy_ = false;
            self->refresh();
          });
}

// Builds the box of one file from its present state; after a change refresh() makes a new box
// instead of updating this one. The handlers hold the file by shared pointer, so the entry they
// change stays valid even when files_ has let go of it. `companyVat` is the book choice shown
// while the file has none of its own.
QWidget* ImportHubScreen::stagedBox(const std::shared_ptr<StagedFile>& file, const AppL10n& l10n, bool companyVat) {
  const AppTheme& theme = AppTheme::of(this);
  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("importStaged"));
  box->setProperty("fileName", file->name);
  const QColor border = file->done ? withOpacity(theme.colors().tertiary, 0.5) : theme.colors().outlineVariant;
  // The object name in the selector keeps the border off the labels inside, which are QFrames too.
  // HexArgb carries the opacity of a finished file's border; the plain colour name would drop it.
  box->setStyleSheet(QStringLiteral("QFrame#importStaged { border: 1px solid %1; border-radius: 12px; }")
                         .arg(border.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(8);
  auto* first = new QHBoxLayout;
  first->setSpacing(12);
  auto* icon = new IconView(file->done ? kCheck : kFile, 20);
  if (file->done) icon->setThemeColour([](const AppTheme& t) { return t.colors().tertiary; });
  first->addWidget(icon);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  auto* name = new ElidedLabel(file->name);
  setTextStyle(name, TextRole::titleSmall);
  words->addWidget(name);
  QString status;
  // A result without `done` means the import failed, and its text gets the error tone. The status
  // is the first that applies: the result, the reading error, or the size with any row count. 1536
  // bytes are 1536 / 1024 = 1.5, shown as "2 KB"; under 512 bytes it reads "0 KB".
  bool failed = file->result && !file->done;
  if (file->result) {
    status = *file->result;
  } else if (file->unreadable) {
    status = texts::couldNotRead.in(l10n) + tableErrorText(file->unreadable, l10n);
    failed = true;
  } else {
    status = QString::number(qRound(file->bytes.size() / 1024.0)) + QStringLiteral(" KB");
    if (file->table)
      status += QStringLiteral(" · ") + texts::rows.of(l10n, file->table->rows.size());
  }
  QLabel* statusLabel = makeLabel(status, TextRole::bodySmall);
  statusLabel->setObjectName(QStringLiteral("importStatus"));
  statusLabel->setWordWrap(true);
  if (failed) setTone(statusLabel, QStringLiteral("error"));
  words->addWidget(statusLabel);
  if (!file->leftOut.isEmpty()) {
    // Every row the import left out, however many: a list view draws only
    // the lines in sight.
    auto* leftOut = new QListView;
    leftOut->setObjectName(QStringLiteral("importLeftOut"));
    // The model is a child of the view and is deleted with it.
    leftOut->setModel(new QStringListModel(file->leftOut, leftOut));
    leftOut->setUniformItemSizes(true);
    leftOut->setEditTriggers(QAbstractItemView::NoEditTriggers);
    leftOut->setSelectionMode(QAbstractItemView::NoSelection);
    leftOut->setMaximumHeight(140);
    words->addWidget(leftOut);
  }
  first->addLayout(words, 1);
  if (!file->done) {
    auto* kinds = new QComboBox;
    kinds->setObjectName(QStringLiteral("importKind"));
    for (ImportKind kind : chosenImportKinds())
      kinds->addItem(kindIcon(kind).toIcon(16, [](const AppTheme& t) { return t.colors().onSurface; }),
                     kindLabel(l10n, kind), static_cast<int>(kind));
    // `unknown` is offered only while the file has that kind, so that findData() below has an
    // entry to find. Once another kind is chosen, the rebuilt box leaves it out.
    if (file->kind == ImportKind::unknown) {
      kinds->addItem(kindLabel(l10n, ImportKind::unknown), static_cast<int>(ImportKind::unknown));
      kinds->setProperty("invalid", true);
      kinds->setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; border-radius: 8px; padding: 4px 12px; }")
                               .arg(theme.colors().error.name()));
    }
    kinds->setCurrentIndex(kinds->findData(static_cast<int>(file->kind)));
    QPointer<ImportHubScreen> self(this);
    // activated follows the user's choice and not setCurrentIndex(), so building the box starts no
    // refresh. The refresh is queued because it deletes the box whose signal is still being
    // handled.
    connect(kinds, &QComboBox::activated, this, [self, file, kinds](int index) {
      file->kind = static_cast<ImportKind>(kinds->itemData(index).toInt());
      if (self) QMetaObject::invokeMethod(self, [self] { if (self) self->refresh(); }, Qt::QueuedConnection);
    });
    // On a compact window the choice stands under the file's name, across
    // the width there is.
    if (ResponsiveContext::isCompact(this)) {
      // The minimum width comes from eight characters instead of the longest kind name, which lets
      // the box shrink with the window.
      kinds->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      kinds->setMinimumContentsLength(8);
      words->addWidget(kinds);
    } else {
      first->addWidget(kinds);
    }
  }
  auto* remove = new QPushButton(kClose.toIcon(18, [](const AppTheme& t) { return t.colors().onSurfaceVariant; }), {});
  remove->setObjectName(QStringLiteral("importRemove"));
  remove->setProperty("variant", QStringLiteral("text"));
  connect(remove, &QPushButton::clicked, this, [this, file] {
    // Shared pointers are compared, not contents: the same file picked twice is two entries, and
    // only the clicked one goes.
    files_.removeAll(file);
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
  });
  first->addWidget(remove);
  column->addLayout(first);

  if (!file->done && (file->kind == ImportKind::salesBook || file->kind == ImportKind::purchaseBook)) {
    // The two choices wrap under the caption where the width runs out.
    auto* secondRow = new QWidget;
    auto* second = new FlowLayout(secondRow, 8);
    second->addWidget(makeLabel(texts::book.in(l10n), TextRole::bodySmall));
    // An unset choice follows the company and so changes with the client; a click fixes it. With
    // withVat unset and a company not registered for VAT, the second button is checked. After a
    // click on the first, true holds whatever client is chosen.
    const bool vat = file->withVat.value_or(companyVat);
    auto* with = new QPushButton(texts::withVat.in(l10n));
    with->setObjectName(QStringLiteral("withVat"));
    auto* without = new QPushButton(texts::withoutVat.in(l10n));
    without->setObjectName(QStringLiteral("withoutVat"));
    for (QPushButton* segment : {with, without}) {
      segment->setProperty("variant", QStringLiteral("segment"));
      segment->setCheckable(true);
    }
    // The two buttons form no exclusive group, so a click on the checked one unchecks it. The
    // queued refresh settles this by setting both from file->withVat again.
    with->setChecked(vat);
    without->setChecked(!vat);
    connect(with, &QPushButton::clicked, this, [this, file] {
      file->withVat = true;
      QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    connect(without, &QPushButton::clicked, this, [this, file] {
      file->withVat = false;
      QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    second->addWidget(with);
    second->addWidget(without);
    column->addWidget(secondRow);
  }
  return box;
}

// Runs at construction, after changes on the page and when a watched value changes. Reading
// through watch() ties the page to the language, the selected company and the company list; read()
// would give the value without the tie.
void ImportHubScreen::refresh() {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<QString> selected = watcher_.watch(selectedCompanyIdProvider);
  const QList<Company> companies = watcher_.watch(firmCompaniesProvider);
  const std::optional<PendingDraftValue> pending = watcher_.watch(pendingDraftProvider);
  const std::optional<QString> clientId = clientId_ ? clientId_ : selected;
  std::optional<Company> company;
  // An id that is not in the list leaves `company` empty: the client box then shows its
  // placeholder and the start button stays disabled.
  for (const Company& each : companies)
    if (clientId && each.id == *clientId) company = each;

  header_->setTitle(texts::import.in(l10n));
  header_->setSubtitle(texts::importSubtitle.in(l10n));
  separator_->setText(upper(texts::pickYourself.in(l10n)));

  // The card's widgets are replaced on each refresh, so do not keep a pointer to one of them in a
  // member.
  clearLayout(staging_);
  if (files_.isEmpty()) {
    auto* drop = new UploadBox(texts::dropHere.in(l10n), [this] { std::ignore = pick(); }, kCloudUpload, 150);
    drop->setObjectName(QStringLiteral("importDropArea"));
    staging_->addWidget(drop);
    QLabel* hint = makeLabel(texts::dropHint.in(l10n), TextRole::bodySmall);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    staging_->addWidget(hint);
  } else {
    // In a widget of its own: clearing the list deletes the widgets it holds.
    auto* headingRow = new QWidget;
    auto* heading = new QHBoxLayout(headingRow);
    heading->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(makeLabel(texts::readyToImport.in(l10n), TextRole::titleMedium));
    heading->addStretch(1);
    QLabel* count = makeLabel(texts::files.of(l10n, files_.size()), TextRole::bodySmall);
    count->setObjectName(QStringLiteral("importCount"));
    heading->addWidget(count);
    staging_->addWidget(headingRow);
    staging_->addSpacing(4);
    // Until a company is known, a book without a choice of its own is shown as one with VAT.
    const bool companyVat = company ? company->isVatRegistered : true;
    for (const std::shared_ptr<StagedFile>& file : files_) staging_->addWidget(stagedBox(file, l10n, companyVat));

    auto* controls = new QWidget;
    auto* flow = new FlowLayout(controls, 8);
    auto* client = new QComboBox;
    client->setObjectName(QStringLiteral("importClient"));
    client->setFixedWidth(280);
    client->setPlaceholderText(texts::client.in(l10n));
    client->setToolTip(texts::client.in(l10n));
    for (const Company& each : companies) client->addItem(each.name, each.id);
    client->setCurrentIndex(company ? client->findData(company->id) : -1);
    connect(client, &QComboBox::activated, this, [this, client](int index) {
      // From this choice on, a change of the selected company no longer moves the client on this
      // page.
      clientId_ = client->itemData(index).toString();
      QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    flow->addWidget(client);
    const bool anyOpen = std::any_of(files_.begin(), files_.end(), [](const auto& f) { return !f->done; });
    auto* start = new QPushButton(texts::startImports.in(l10n));
    // A run going on turns a small ring where the play icon stands.
    if (busy_)
      showRingIcon(start, 14);
    else
      start->setIcon(kPlay.toIcon(18, [](const AppTheme& t) { return t.colors().onPrimary; }));
    start->setObjectName(QStringLiteral("importStart"));
    start->setProperty("variant", QStringLiteral("filled"));
    // Finished files stay in the list but do not count: with every file done there is nothing to
    // start until another is added.
    start->setEnabled(!busy_ && company.has_value() && anyOpen);
    connect(start, &QPushButton::clicked, this, [this] { this->start(); });
    flow->addWidget(start);
    auto* add = new QPushButton(kAdd.toIcon(16, [](const AppTheme& t) { return t.colors().primary; }),
                                texts::addFiles.in(l10n));
    add->setObjectName(QStringLiteral("importAddFiles"));
    add->setProperty("variant", QStringLiteral("outlined"));
    add->setEnabled(!busy_);
    connect(add, &QPushButton::clicked, this, [this] { std::ignore = pick(); });
    flow->addWidget(add);
    auto* cancel = new QPushButton(texts::cancel.in(l10n));
    cancel->setObjectName(QStringLiteral("importCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    cancel->setEnabled(!busy_);
    connect(cancel, &QPushButton::clicked, this, [this] {
      // With files_ empty, the queued refresh brings the drop area back.
      files_.clear();
      QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    flow->addWidget(cancel);
    const bool invoiceDone = std::any_of(files_.begin(), files_.end(), [](const auto& f) {
      return f->done && (f->kind == ImportKind::purchaseInvoice || f->kind == ImportKind::salesInvoice);
    });
    if (invoiceDone) {
      auto* open = new QPushButton(kOpenNew.toIcon(16, [](const AppTheme& t) { return t.colors().primary; }),
                                   texts::openDraft.in(l10n));
      open->setObjectName(QStringLiteral("importOpenDraft"));
      open->setProperty("variant", QStringLiteral("text"));
      // The draft is read at the click, as it may have been taken or replaced since the button was
      // made. Its own kind chooses the page, not the kind of a file in the list.
      connect(open, &QPushButton::clicked, this, [this] {
        const std::optional<PendingDraftValue> draft = watcher_.container().read(pendingDraftProvider);
        if (!draft) return;
        router_.goNamed(draft->kind == InvoiceKind::sale ? routes::saleNew : routes::purchaseNew);
      });
      flow->addWidget(open);
    }
    staging_->addSpacing(4);
    staging_->addWidget(controls);
  }
  Q_UNUSED(pending);
  Q_UNUSED(container);
  // The links depend on no staged file, so they are built here only the first time; later rebuilds
  // come from resizeEvent().
  if (linkColumns_ == 0) rebuildLinks();
}

void ImportHubScreen::rebuildLinks() {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *container.read(appL10nProvider);
  // Stored before the cards are laid out, because their places in the grid use it and
  // resizeEvent() compares with it.
  linkColumns_ = linkColumns(width());
  QPointer<ImportHubScreen> self(this);
  // Makes the action for one route. The route is copied into it, since a tap comes long after this
  // method has returned.
  const auto go = [self](const RouteName& route) {
    return [self, route] {
      if (self) self->router_.goNamed(route);
    };
  };
  // Three links share this action: the two books under the registers and the first entry under
  // accounting.
  const auto produce = [self] {
    if (self) std::ignore = showProduceBookDialog(self, self->watcher_.container());
  };
  const auto declare = [self] {
    if (self) std::ignore = showNewDeclarationDialog(self, self->watcher_.container());
  };
  const QList<std::pair<QString, QList<HubLink>>> groups{
      {texts::registers.in(l10n),
       {{kInventory, texts::kindItems.in(l10n), "items", go(routes::items)},
        {kPeople, texts::kindPartners.in(l10n), "partners", go(routes::partners)},
        {kBook, texts::kindPurchaseBook.in(l10n), "purchaseBook", produce},
        {kBook, texts::kindSalesBook.in(l10n), "salesBook", produce},
        {kBadge, texts::kindEmployees.in(l10n), "payroll", go(routes::payroll)},
        {kHouse, texts::wrList.in(l10n), "rent", go(routes::rent)},
        {kMachinery, texts::kindAssets.in(l10n), "assets", go(routes::assets)},
        {kOffice, texts::clientsInBulk.in(l10n), "companyNew", go(routes::companyNew)}}},
      {texts::documentsGroup.in(l10n),
       {{kBank, texts::kindBank.in(l10n), "bank", go(routes::bank)},
        {kReceipt, texts::kindPurchaseInvoice.in(l10n), "purchaseNew", go(routes::purchaseNew)},
        {kLongReceipt, texts::kindSalesInvoice.in(l10n), "saleNew", go(routes::saleNew)},
        {kPhotos, texts::photoToExcel.in(l10n), "photoToExcel", go(routes::photoToExcel)}}},
      {texts::accounting.in(l10n),
       {{kBook, texts::produceAtk.in(l10n), "produceAtk", produce},
        {kDocument, texts::newDeclaration.in(l10n), "newDeclaration", declare}}},
  };
  clearLayout(links_);
  for (const auto& [title, links] : groups) {
    QLabel* heading = makeLabel(upper(title), TextRole::labelSmall);
    links_->addWidget(heading);
    links_->addSpacing(8);
    auto* cards = new QWidget;
    auto* grid = new QGridLayout(cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (int i = 0; i < links.size(); ++i) {
      const HubLink& link = links[i];
      auto* inside = new QWidget;
      auto* row = new QHBoxLayout(inside);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(12);
      auto* glyph = new IconView(link.icon, 18);
      glyph->setThemeColour([](const AppTheme& t) { return t.colors().onSecondaryContainer; });
      auto* tile = new AppCard(glyph, QMargins(9, 9, 9, 9));
      tile->setFixedSize(36, 36);
      // Clicks on the icon tile pass through to the card under it, so a tap there runs the link as
      // well.
      tile->setAttribute(Qt::WA_TransparentForMouseEvents);
      row->addWidget(tile);
      auto* label = new ElidedLabel(link.label);
      setTextStyle(label, TextRole::titleSmall);
      row->addWidget(label, 1);
      auto* chevron = new IconView(kChevron, 16);
      chevron->setThemeColour([](const AppTheme& t) { return t.colors().outline; });
      row->addWidget(chevron);
      auto* card = new AppCard(inside, QMargins(14, 14, 14, 14));
      card->setObjectName(QStringLiteral("importLink:") + link.name);
      card->setFixedHeight(64);
      card->setOnTap(link.run);
      // Fills row by row: with 3 columns, link 5 goes to row 5 / 3 = 1 and column 5 % 3 = 2.
      grid->addWidget(card, i / linkColumns_, i % linkColumns_);
    }
    // Empty columns get the same stretch. The last group has 2 links, and in 3 columns its cards
    // keep the width of those above instead of sharing the whole row.
    for (int c = 0; c < linkColumns_; ++c) grid->setColumnStretch(c, 1);
    links_->addWidget(cards);
    links_->addSpacing(16);
  }
}

}  // namespace vt
