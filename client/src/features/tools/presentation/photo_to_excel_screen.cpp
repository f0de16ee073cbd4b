/*
 * Reads photos and PDFs as purchase invoices and gathers the drafts for one workbook. pick() opens
 * the chooser and starts readFiles, a coroutine that sends the files to the invoice reader one by
 * one and reports through callbacks. Those callbacks change files_, failures_, progress_ and
 * busy_, and refresh() draws the page from these members, so a change shows once refresh() has
 * run. download() writes the files_ held at that moment. The waits can outlast the page, so the
 * asynchronous steps hold it by QPointer and check it before use.
 */
#include "features/tools/presentation/photo_to_excel_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoice_reader.h"
#include "features/invoices/invoices_texts.h"
#include "features/tools/domain/import_kind.h"
#include "features/tools/tools_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/file_choosers.h"
#include "ui/file_download.h"
#include "ui/icon_view.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = tools_texts;

namespace {

constexpr AppIcon kAddPhoto{0xe439};
constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kPhotos{0xe413};
constexpr AppIcon kImage{0xe3f4};
constexpr AppIcon kClose{0xe5cd};

// Shown in place of the partner's name when a draft has none. It is a narrow string, hence the
// fromUtf8 where it is used.
constexpr char kDash[] = "\u2014";

// Tallies one run of readFiles for the closing message. Files not reached after a quota stop are
// in neither number: of 5 files with the quota used up at the third, two are not counted.
struct PickOutcome {
  int read = 0;
  int unrecognised = 0;
};

// Reads each file in turn; stops at a used-up quota.
Future<void> readFiles(QPointer<PhotoToExcelScreen> page, ProviderContainer& container, QString companyId,
                       QList<PickedFile> files, std::function<void(const QString&)> setProgress,
                       std::function<void(ReadInvoiceFile)> add, std::function<void(const QString&)> fail,
                       std::function<void(PickOutcome)> done) {
  // Taken once and held for the whole run, so the messages of one run keep one language.
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  PickOutcome outcome;
  for (int i = 0; i < files.size(); ++i) {
    // The page may have been closed while the file before was being read; the QPointer is null
    // then, and the run ends without calling `done`.
    if (!page) co_return;
    const PickedFile& file = files[i];
    // The index starts at 0, so the second of five files shows as "2/5 · " and its name.
    setProgress(QString::number(i + 1) + QLatin1Char('/') + QString::number(files.size()) + QStringLiteral(" · ") +
                file.name);
    // A file the reader refuses for its size is not read at all.
    if (file.size > kMaxReadBytes) {
      ++outcome.unrecognised;
      fail(file.name + texts::photoLimitSuffix.in(*l10n));
      continue;
    }
    // Both are declared outside the try because they are needed after the handler, when the
    // exception itself is gone.
    bool quota = false;
    std::optional<int> limit;
    try {
      // A picked file without a read function gives empty bytes, which still go to the reader.
      QByteArray bytes = file.read ? file.read() : QByteArray();
      // The earlier check used the size the chooser gave; this one measures the bytes really read,
      // which are what would be sent.
      if (bytes.size() > kMaxReadBytes) {
        ++outcome.unrecognised;
        fail(file.name + texts::photoLimitSuffix.in(*l10n));
        continue;
      }
      Future<InvoiceDraft> reading = container.read(invoiceReaderProvider)
                                         ->read(companyId, file.name, InvoiceKind::purchase,
                                                invoiceMediaType(file.name), std::move(bytes));
      const InvoiceDraft draft = co_await reading;
      // Checked again, since the page can go away during the wait just above.
      if (!page) co_return;
      // A reading without content is counted as unrecognised and adds no row; unlike a file over
      // the limit it gets no line among the failures.
      if (draft.hasContent()) {
        ++outcome.read;
        add(ReadInvoiceFile{file.name, draft});
      } else {
        ++outcome.unrecognised;
      }
    } catch (const InvoiceReadException& refused) {
      ++outcome.unrecognised;
      // The quota alone ends the run, as the files after it would meet the same refusal. After
      // another refusal the loop goes on with the next file.
      quota = refused.error() == QLatin1String("quota");
      limit = refused.limit();
    } catch (...) {
      ++outcome.unrecognised;
    }
    if (quota) {
      if (page)
        showSnackBar(page, invoices_texts::readQuota.of(*l10n, limit.value_or(0)));
      // Leaves the loop rather than the coroutine, so that `done` still runs and the files read so
      // far stay on the page.
      break;
    }
  }
  // `done` is what clears busy_ on the page; an ending that skipped it with the page still open
  // would leave the add button disabled.
  if (page) done(outcome);
}

QLabel* monoLabel(const QString& text, QWidget* context, bool strong = false) {
  QLabel* label = makeLabel(text, TextRole::bodyMedium);
  // The theme is taken from `context`, as the new label is made without a parent and has no place
  // in the page yet.
  QFont font = MonoTextStyle::mono(AppTheme::of(context)).font;
  if (strong) font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

// A draft without lines counts as one row. Drafts with 3, 0 and 2 lines add up to 3 + 1 + 2 = 6 in
// the summary.
int lineCountOf(const InvoiceDraft& draft) { return draft.lines.empty() ? 1 : static_cast<int>(draft.lines.size()); }

}  // namespace

// Builds the parts that stay for the page's lifetime and leaves their texts empty; refresh() fills
// them in, also when the language or the company it watches changes.
PhotoToExcelScreen::PhotoToExcelScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("PhotoToExcelScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(0);
  downloadButton_ = new QPushButton;
  downloadButton_->setObjectName(QStringLiteral("photoDownload"));
  downloadButton_->setProperty("variant", QStringLiteral("outlined"));
  downloadButton_->setIcon(kDownload.toIcon(18, [](const AppTheme& t) { return t.colors().primary; }));
  connect(downloadButton_, &QPushButton::clicked, this, [this] { download(); });
  addButton_ = new QPushButton;
  addButton_->setObjectName(QStringLiteral("photoAdd"));
  addButton_->setProperty("variant", QStringLiteral("filled"));
  addButton_->setIcon(kAddPhoto.toIcon(18, [](const AppTheme& t) { return t.colors().onPrimary; }));
  connect(addButton_, &QPushButton::clicked, this, [this] { pick(); });
  header_ = new PageHeader(QString(), QString(), {}, {downloadButton_, addButton_});
  header_->setObjectName(QStringLiteral("photoHeader"));
  column->addWidget(header_);
  column->addSpacing(16);
  hint_ = makeLabel(QString(), TextRole::bodySmall);
  hint_->setObjectName(QStringLiteral("photoHint"));
  hint_->setWordWrap(true);
  column->addWidget(hint_);
  column->addSpacing(8);
  failuresLabel_ = makeLabel(QString(), TextRole::bodySmall);
  failuresLabel_->setObjectName(QStringLiteral("photoFailures"));
  failuresLabel_->setWordWrap(true);
  setTone(failuresLabel_, QStringLiteral("error"));
  column->addWidget(failuresLabel_);
  column->addSpacing(8);
  // The one part rebuilt by each refresh: it holds either the empty state or the list of files.
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(body_);
  column->addStretch(1);
  setScrollingPage(this, content, 1200);
  // Has to come last, because refresh() uses the header, the buttons, the labels and body_ without
  // checking them for null.
  refresh();
}

void PhotoToExcelScreen::pick() {
  // Read once and passed on by value, so a run stays with the client it was started for even if
  // another is selected meanwhile.
  const std::optional<QString> companyId = watcher_.container().read(selectedCompanyIdProvider);
  if (!companyId || busy_) return;
  QPointer<PhotoToExcelScreen> self(this);
  ProviderContainer& container = watcher_.container();
  Future<QList<PickedFile>> picking =
      container.read(openFilesChooserProvider)(this, QStringLiteral("(*.jpg *.jpeg *.png *.pdf)"));
  // A failing chooser is passed over without a message; busy_ is not set until files have arrived,
  // so there is nothing to reset.
  picking.then(
      [self, &container, id = *companyId](const QList<PickedFile>& files) {
        // An empty pick changes nothing: the failures of the run before stay in view.
        if (!self || files.isEmpty()) return;
        self->busy_ = true;
        // Failures belong to one run and start afresh, while files_ is kept, so several picks add
        // up to one sheet.
        self->failures_.clear();
        self->refresh();
        // The future is dropped on purpose, as results come back through the four callbacks. Each
        // of them checks `self`, since it may be called after the page has closed.
        std::ignore = readFiles(
            self, container, id, files,
            [self](const QString& progress) {
              if (!self) return;
              self->progress_ = progress;
              self->refresh();
            },
            [self](ReadInvoiceFile file) {
              // Adds without a refresh; the row appears with the progress of the next file or, for
              // the last one, when the run is done.
              if (self) self->files_.append(std::move(file));
            },
            [self](const QString& failure) {
              if (self) self->failures_.append(failure);
            },
            [self](PickOutcome outcome) {
              if (!self) return;
              // State first, then the refresh, so that the button is enabled again and shows its
              // usual text by the time the message appears.
              self->busy_ = false;
              self->progress_.clear();
              self->refresh();
              const AppL10n& l10n = *self->watcher_.container().read(appL10nProvider);
              showSnackBar(self, texts::readCount.of(l10n, outcome.read) +
                                     texts::notRecognised.of(l10n, outcome.unrecognised));
            });
      },
      [self](std::exception_ptr) {});
}

void PhotoToExcelScreen::download() {
  const QString name = photoWorkbookFileName(QDate::currentDate());
  QPointer<PhotoToExcelScreen> self(this);
  ProviderContainer& container = watcher_.container();
  // The writer gets its own copy of the list, so rows removed or added during the download do not
  // change the workbook being written. The name is passed without its ending, which the message
  // adds; when `saved` is false no message is shown.
  downloadXlsx(
      this, container, [files = files_](XlsxSheetSink& out) { writePhotoWorkbookSheet(out, files); }, name)
      .then(
          [self, &container, name](bool saved) {
            if (self && saved)
              showSnackBar(self, downloadedText(*container.read(appL10nProvider), name + QStringLiteral(".xlsx")));
          },
          [self, &container](std::exception_ptr error) {
            if (self) showSnackBar(self, notSavedText(*container.read(appL10nProvider), errorMessage(error)));
          });
}

void PhotoToExcelScreen::refresh() {
  // watch, unlike the read used elsewhere, also subscribes: a change of the language or of the
  // selected company calls refresh() again.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<Company> company = watcher_.watch(selectedCompanyProvider);
  header_->setTitle(texts::photoToExcel.in(l10n));
  header_->setSubtitle(texts::photoSubtitle.in(l10n));
  downloadButton_->setText(texts::downloadExcel.in(l10n));
  downloadButton_->setVisible(!files_.isEmpty());
  // While a run is on, the button itself shows the progress; it is disabled then, and also when no
  // company is selected.
  addButton_->setText(busy_ ? progress_ : texts::addPhotos.in(l10n));
  addButton_->setEnabled(!busy_ && company.has_value());
  hint_->setText(texts::photoHintPrefix.in(l10n) + (company ? company->name : QString()) +
                 texts::photoHintSuffix.in(l10n));
  failuresLabel_->setText(failures_.join(QLatin1Char('\n')));
  failuresLabel_->setVisible(!failures_.isEmpty());

  // The rows are made anew each time, which keeps the positions caught by their remove buttons in
  // step with files_.
  clearLayout(body_);
  if (files_.isEmpty()) {
    auto* add = new QPushButton(kAddPhoto.toIcon(18, [](const AppTheme& t) { return t.colors().onPrimary; }),
                                texts::addPhotos.in(l10n));
    add->setObjectName(QStringLiteral("photoEmptyAdd"));
    add->setProperty("variant", QStringLiteral("filled"));
    add->setEnabled(!busy_ && company.has_value());
    connect(add, &QPushButton::clicked, this, [this] { pick(); });
    auto* empty = new EmptyState(kPhotos, texts::noSheetYet.in(l10n), texts::noSheetText.in(l10n), add);
    auto* card = new AppCard(empty);
    card->setObjectName(QStringLiteral("photoEmpty"));
    body_->addWidget(card);
    return;
  }
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  int lineCount = 0;
  double netSum = 0;
  // Decided once per rebuild, so the rows of one list share the same form.
  const bool compact = ResponsiveContext::isCompact(this);
  for (int i = 0; i < files_.size(); ++i) {
    const ReadInvoiceFile& file = files_[i];
    const InvoiceDraft& draft = file.draft;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("photoRow"));
    row->setStyleSheet(QStringLiteral("QWidget#photoRow { border-bottom: 1px solid %1; }")
                           .arg(AppTheme::of(this).colors().outlineVariant.name()));
    // On a compact window the figures stand on a line of their own under
    // the file's names.
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 8, 0, 8);
    lines->setSpacing(4);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    lines->addLayout(line);
    // On a wide window both names mean the same layout, so the figures follow the names on one
    // line; the compact case points `figures` at a second line.
    QHBoxLayout* figures = line;
    if (compact) {
      figures = new QHBoxLayout;
      figures->setSpacing(8);
      lines->addLayout(figures);
    }
    line->addWidget(new IconView(kImage, 18));
    auto* name = new ElidedLabel(file.name);
    setTextStyle(name, TextRole::bodyMedium);
    line->addWidget(name, 3);
    auto* partner = new ElidedLabel(draft.partner ? draft.partner->name : QString::fromUtf8(kDash));
    setTextStyle(partner, TextRole::titleSmall);
    line->addWidget(partner, 3);
    figures->addWidget(monoLabel(draft.number, this), 2);
    const int count = lineCountOf(draft);
    lineCount += count;
    figures->addWidget(monoLabel(QString::number(count), this), 1);
    // A missing total counts as 0 in the row and in the sum: nets of 100, none and 50 give 150.
    const double net = draft.netTotal.value_or(0);
    netSum += net;
    QLabel* netLabel = monoLabel(formatMoney(net), this);
    netLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(netLabel, 2);
    QLabel* gross = monoLabel(formatMoney(draft.grossTotal.value_or(0)), this, true);
    gross->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(gross, 2);
    auto* remove = new QPushButton(kClose.toIcon(18, [](const AppTheme& t) { return t.colors().onSurfaceVariant; }), {});
    remove->setObjectName(QStringLiteral("photoRemove"));
    remove->setProperty("variant", QStringLiteral("text"));
    // The button remembers its row's position. Files added by a running read go to the end and do
    // not shift it; the range check covers a position that no longer exists.
    connect(remove, &QPushButton::clicked, this, [this, i] {
      if (i < files_.size()) files_.removeAt(i);
      // Queued, because refresh() clears the layout holding this very button, whose click is still
      // being handled here.
      QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    // Added to `line` after the figures: on a wide window it ends the row, on a compact one it
    // stays beside the names on the first line.
    line->addWidget(remove);
    column->addWidget(row);
  }
  auto* footer = new QHBoxLayout;
  footer->setContentsMargins(0, 8, 0, 8);
  // Counts files and rows separately: two files with 3 and 2 lines show as 2 files and 5 rows.
  QLabel* summary = makeLabel(texts::files.of(l10n, files_.size()) + QStringLiteral(" · ") +
                                  texts::rows.of(l10n, lineCount),
                              TextRole::bodyMedium);
  summary->setObjectName(QStringLiteral("photoSummary"));
  footer->addWidget(summary, 1);
  // The sum of the net amounts; the gross figures are shown per file and not added up.
  QLabel* total = monoLabel(formatMoney(netSum), this, true);
  total->setObjectName(QStringLiteral("photoTotal"));
  footer->addWidget(total);
  column->addLayout(footer);
  auto* card = new AppCard(rows, QMargins(16, 8, 16, 8));
  card->setObjectName(QStringLiteral("photoList"));
  body_->addWidget(card);
}

}  // namespace vt
