/*
 * Shows one company's audit entries and lets the user filter, export, open and verify them. The
 * constructor builds the widgets once, and refresh() then fills in the translated texts and
 * follows the selected company. A change of company, period or table goes through load(), which
 * reads from the repository; the action and search filters only pass the entries already held in
 * loaded_ through showEntries() again. That method derives shown_, which feeds both the rows and
 * the download. Verification runs beside this with its own state, and its result is dropped when
 * the company changes.
 */
#include "features/audit/presentation/audit_screen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "features/audit/audit_texts.h"
#include "features/audit/data/audit_repository.h"
#include "features/audit/domain/audit_export.h"
#include "features/audit/domain/audit_labels.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/invoices_module.h"
#include "features/items/items_module.h"
#include "features/ledger/ledger_module.h"
#include "features/partners/partners_module.h"
#include "features/payroll/payroll_module.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/file_download.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/progress_ring.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = audit_texts;
namespace {

constexpr AppIcon kVerified{0xef76};
constexpr AppIcon kBroken{0xf014};
constexpr AppIcon kHistory{0xe889};
constexpr AppIcon kSearch{0xe8b6};

// entryRow() compares these with an entry's action exactly and case-sensitively, so an action
// spelled in another way ends up with the wording for a deletion.
const QString kInsert = QStringLiteral("insert");
const QString kUpdate = QStringLiteral("update");
const QString kDelete = QStringLiteral("delete");

// The button gets no text here because refresh() sets it in the current language. The id is the
// button's position in the group, and the click handlers use it as an index into kSpans or
// kActions. The group does not own the button; the layout's widget does.
QPushButton* chip(const QString& name, QButtonGroup* group, int id) {
  auto* button = new QPushButton;
  button->setObjectName(name);
  button->setProperty("variant", "segment");
  button->setCheckable(true);
  group->addButton(button, id);
  return button;
}

// Reads a string out of an optional JSON row. A missing row, a missing key and a value that is not
// a string all give a null QString, so callers need no checks of their own.
QString textMember(const std::optional<Json>& row, const char* key) {
  if (!row) return {};
  const auto found = row->find(key);
  return found != row->end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// The tab order of the period and action chips.
const AuditSpan kSpans[] = {AuditSpan::week, AuditSpan::month, AuditSpan::year, AuditSpan::all};
// Position 0 stands for no action filter. The chip names and the click handler both test for 0
// before they index, so a new action belongs after it, together with its text in refresh() and the
// loop bounds.
const char* const kActions[] = {"", "insert", "update", "delete"};

}  // namespace

// Week and month are rolling periods that keep the time of day: at 14:20 on the 10th, a week
// starts at 14:20 on the 3rd. The year instead starts at local midnight on 1 January, so early in
// January it covers less than a week does.
std::optional<QDateTime> auditSpanStart(AuditSpan span, const QDateTime& now) {
  switch (span) {
    case AuditSpan::week:
      return now.addDays(-7);
    case AuditSpan::month:
      return now.addDays(-30);
    case AuditSpan::year:
      return QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0));
    case AuditSpan::all:
      // Leaves the switch for the empty result, which load() hands to the repository as no lower
      // bound.
      break;
  }
  return std::nullopt;
}

// An entry must pass both filters, and the cheap action test runs first. With the action "update"
// and the search " Ana ", the needle becomes "ana", and an update stays if its label, actor email
// or summary contains it. An empty action or a blank search lets everything through.
QList<AuditEntry> auditEntriesShown(const QList<AuditEntry>& loaded, const std::optional<QString>& action,
                                    const QString& search) {
  const QString needle = search.trimmed().toLower();
  QList<AuditEntry> shown;
  for (const AuditEntry& entry : loaded) {
    if (action && entry.action != *action) continue;
    // The search asks for summary(99), whereas the row is drawn with the default argument, so an
    // entry can match on text that its row does not display.
    if (!needle.isEmpty() && !entry.label.toLower().contains(needle) && !entry.actorEmail.toLower().contains(needle) &&
        !entry.summary(99).toLower().contains(needle)) {
      continue;
    }
    shown.append(entry);
  }
  return shown;
}

AuditScreen::AuditScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("AuditScreen"));
  // The widgets must exist before refresh() runs, since it writes to them without null checks. It
  // also makes the first load when a company is already selected.
  build();
  refresh();
}

void AuditScreen::build() {
  auto* content = new QWidget;
  content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(16);

  auto* verifyAction = new QWidget;
  auto* verifyLine = new QHBoxLayout(verifyAction);
  verifyLine->setContentsMargins(0, 0, 0, 0);
  verifyLine->setSpacing(8);
  verifyRing_ = new ProgressRing(18);
  verifyRing_->hide();
  verifyButton_ = new QPushButton;
  verifyButton_->setObjectName(QStringLiteral("auditVerify"));
  verifyButton_->setIcon(kVerified.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  // verify() returns a future that nobody waits for here; it reports its outcome through
  // showVerification() or a snack bar.
  connect(verifyButton_, &QPushButton::clicked, this, [this] { verify(); });
  verifyLine->addWidget(verifyRing_);
  verifyLine->addWidget(verifyButton_);
  csvButton_ = new QPushButton(QStringLiteral("CSV"));
  csvButton_->setObjectName(QStringLiteral("auditCsv"));
  connect(csvButton_, &QPushButton::clicked, this, [this] { download(false); });
  excelButton_ = new QPushButton(QStringLiteral("Excel"));
  excelButton_->setObjectName(QStringLiteral("auditExcel"));
  connect(excelButton_, &QPushButton::clicked, this, [this] { download(true); });
  header_ = new PageHeader(QString(), QString(), {}, {verifyAction, csvButton_, excelButton_}, content);
  header_->setObjectName(QStringLiteral("auditHeader"));
  column->addWidget(header_);

  auto* verificationBody = new QWidget;
  auto* verificationLine = new QHBoxLayout(verificationBody);
  verificationLine->setContentsMargins(0, 0, 0, 0);
  verificationLine->setSpacing(12);
  verificationIcon_ = new IconView(kVerified, 22);
  verificationText_ = makeLabel(QString(), TextRole::bodyMedium);
  verificationText_->setObjectName(QStringLiteral("auditVerificationText"));
  verificationText_->setWordWrap(true);
  verificationLine->addWidget(verificationIcon_, 0, Qt::AlignTop);
  verificationLine->addWidget(verificationText_, 1);
  verificationCard_ = new AppCard(verificationBody);
  verificationCard_->setObjectName(QStringLiteral("auditVerification"));
  // Hidden until there is a result; showVerification() decides its visibility from then on.
  verificationCard_->hide();
  column->addWidget(verificationCard_);

  auto* filters = new QWidget;
  auto* flow = new FlowLayout(filters, 12);
  spans_ = new QButtonGroup(this);
  // Same order as kSpans and the texts in refresh(): the index i becomes the button id, so the
  // three lists must be changed together.
  const char* spanNames[] = {"span:week", "span:month", "span:year", "span:all"};
  for (int i = 0; i < 4; ++i) flow->addWidget(chip(QString::fromUtf8(spanNames[i]), spans_, i));
  // Matches the initial value of span_, which is month. Checking a button from code does not emit
  // idClicked, so this starts no read.
  spans_->button(1)->setChecked(true);
  connect(spans_, &QButtonGroup::idClicked, this, [this](int id) {
    span_ = kSpans[id];
    load();
  });
  tables_ = new QComboBox;
  tables_->setObjectName(QStringLiteral("auditTable"));
  tables_->setFixedWidth(220);
  // The first item carries no data, and that is how the handler below recognises "all tables". The
  // others keep the raw table name as data, so their visible text can be translated freely.
  tables_->addItem(QString());
  for (const QString& table : auditedTables()) tables_->addItem(table, table);
  // activated fires only when the user picks an item, so retranslating the items in refresh()
  // cannot start a read.
  connect(tables_, &QComboBox::activated, this, [this](int index) {
    const QVariant table = tables_->itemData(index);
    table_ = table.isValid() ? std::optional(table.toString()) : std::nullopt;
    load();
  });
  auto* tableFilter = new QWidget;
  auto* tableLine = new QHBoxLayout(tableFilter);
  tableLine->setContentsMargins(0, 0, 0, 0);
  tableLine->setSpacing(8);
  tableCaption_ = makeLabel(QString(), TextRole::labelMedium);
  setTone(tableCaption_, QStringLiteral("muted"));
  tableLine->addWidget(tableCaption_);
  tableLine->addWidget(tables_);
  flow->addWidget(tableFilter);
  actions_ = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i)
    flow->addWidget(chip(QStringLiteral("action:") + (i == 0 ? QStringLiteral("all") : QString::fromUtf8(kActions[i])),
                         actions_, i));
  actions_->button(0)->setChecked(true);
  // The action narrows entries that are already loaded, so unlike the period and the table it
  // needs no new read.
  connect(actions_, &QButtonGroup::idClicked, this, [this](int id) {
    action_ = id == 0 ? std::nullopt : std::optional(QString::fromUtf8(kActions[id]));
    showEntries();
  });
  searchField_ = new QLineEdit;
  searchField_->setObjectName(QStringLiteral("auditSearch"));
  searchField_->setFixedWidth(240);
  searchField_->setClearButtonEnabled(true);
  searchField_->addAction(kSearch.toIcon(18, [](const AppTheme& look) { return look.muted(); }),
                          QLineEdit::LeadingPosition);
  // Runs on each keystroke and rebuilds the rows from memory without asking the repository.
  connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
    search_ = text.trimmed();
    showEntries();
  });
  flow->addWidget(searchField_);
  column->addWidget(filters);

  // Loading, failure, nothing and the rows share one scrolling area, so the
  // page never asks for more height than the window has.
  auto* listBody = new QWidget;
  auto* listColumn = new QVBoxLayout(listBody);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(0);
  loading_ = new SkeletonList(8, 56);
  listColumn->addWidget(loading_);
  failed_ = new ErrorView(watcher_.container());
  failed_->setObjectName(QStringLiteral("auditFailed"));
  // A retry is an ordinary load with the filters as they stand at that moment, not those of the
  // read that failed.
  failed_->setRetry([this] { load(); });
  listColumn->addWidget(failed_);
  empty_ = new EmptyState(kHistory, QString(), QString());
  empty_->setObjectName(QStringLiteral("auditEmpty"));
  listColumn->addWidget(empty_);
  rows_ = new QVBoxLayout;
  rows_->setSpacing(8);
  listColumn->addLayout(rows_);
  // Takes up the spare height, so a few rows stay at the top instead of spreading over the area.
  listColumn->addStretch(1);
  listArea_ = new QScrollArea;
  listArea_->setObjectName(QStringLiteral("auditList"));
  listArea_->setFrameShape(QFrame::NoFrame);
  // Lets the body follow the width of the viewport, which the word-wrapped texts in the rows
  // depend on.
  listArea_->setWidgetResizable(true);
  listArea_->setWidget(listBody);
  column->addWidget(listArea_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  body_ = new PageBody(content, 1400);
  layout->addWidget(body_);
}

// Runs once from the constructor and again whenever a watched provider changes. The two watch()
// calls subscribe the page to the language and the selected company; the other methods use read(),
// which only takes the current value.
void AuditScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<QString> companyId = watcher_.watch(selectedCompanyIdProvider);

  header_->setSubtitle(texts::subtitle.in(l10n));
  verifyButton_->setText(texts::verify.in(l10n));
  const InlineText spanTexts[] = {texts::lastWeek, texts::lastMonth, texts::thisYear, texts::allTime};
  for (int i = 0; i < 4; ++i) spans_->button(i)->setText(spanTexts[i].in(l10n));
  tables_->setItemText(0, texts::all.in(l10n));
  // Starts at 1 because item 0 has no table name. Only the text is replaced; the item data stays,
  // so the user's selection and table_ remain valid after a language change.
  for (int i = 1; i < tables_->count(); ++i)
    tables_->setItemText(i, auditTableLabel(tables_->itemData(i).toString(), l10n));
  tableCaption_->setText(texts::document.in(l10n));
  const InlineText actionTexts[] = {texts::all, texts::created, texts::changed, texts::deleted};
  for (int i = 0; i < 4; ++i) actions_->button(i)->setText(actionTexts[i].in(l10n));
  searchField_->setPlaceholderText(texts::search.in(l10n));
  empty_->setMessage(texts::noChanges.in(l10n));

  body_->setVisible(companyId.has_value());
  // Only a different company costs a new read. A language change leaves companyId_ equal, falls
  // through, and redraws the loaded entries and the verification result in the new language.
  if (companyId != companyId_) {
    companyId_ = companyId;
    // A verification result belongs to one company's log, so it must not outlive the switch.
    // Changing the period or the table keeps it.
    verification_.reset();
    load();
    return;
  }
  showEntries();
  showVerification();
}

Future<void> AuditScreen::load() {
  // Raised before the company check, so that deselecting the company also makes a read still under
  // way out of date.
  const int generation = ++generation_;
  if (!companyId_) co_return;
  loaded_ = AsyncValue<QList<AuditEntry>>::loading();
  showEntries();
  // refresh() returns right after calling load(), so this call is what hides the card of the
  // previous company.
  showVerification();
  const std::shared_ptr<AuditRepository> repository = watcher_.container().read(auditRepositoryProvider);
  // The filters are copied before the wait, because the members can change while the read runs.
  // The lambda captures these copies and the shared repository, not the page.
  const QString companyId = *companyId_;
  const std::optional<QDateTime> from = auditSpanStart(span_, QDateTime::currentDateTime());
  const std::optional<QString> table = table_;
  Future<AsyncValue<QList<AuditEntry>>> reading = AsyncValue<QList<AuditEntry>>::guard(
      [repository, companyId, from, table] { return repository->list(companyId, from, table); });
  AsyncValue<QList<AuditEntry>> read = co_await reading;
  // A later filter started a newer read.
  if (generation != generation_) co_return;
  loaded_ = std::move(read);
  showEntries();
}

// Derives the whole list area from loaded_, action_ and search_, so it can be called after a
// change to any of them. It replaces the rows each time instead of updating them.
void AuditScreen::showEntries() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const QList<AuditEntry>* loaded = loaded_.valueOrNull();
  shown_ = loaded ? auditEntriesShown(*loaded, action_, search_) : QList<AuditEntry>{};
  // Counts what was loaded, not what is shown: with 120 entries loaded and 5 matching the search,
  // the title still says 120.
  header_->setTitle(loaded ? texts::auditLog.in(l10n) + QStringLiteral(" · ") + texts::changes.of(l10n, loaded->size())
                           : texts::auditLog.in(l10n));
  const bool waiting = loaded_.isLoading();
  // A failed read is its error, never "no change in this period".
  const bool failed = !waiting && loaded_.hasError();
  loading_->setVisible(waiting);
  failed_->setVisible(failed);
  if (failed) failed_->setError(loaded_.error());
  // Also appears when entries were loaded but the action or the search leaves none of them.
  empty_->setVisible(!waiting && !failed && shown_.isEmpty());
  csvButton_->setEnabled(!waiting && !failed && !shown_.isEmpty());
  // Both downloads share one condition: a finished, successful read with at least one visible
  // entry.
  excelButton_->setEnabled(csvButton_->isEnabled());

  // Must come before the early return, otherwise the old rows would stay below the skeleton or the
  // error.
  clearLayout(rows_);
  if (waiting || failed) return;
  for (const AuditEntry& entry : shown_) rows_->addWidget(entryRow(entry));
}

// Builds one tappable card. The time, actor, action and document columns have fixed widths so that
// they line up across separate cards; the description takes the remaining width.
QWidget* AuditScreen::entryRow(const AuditEntry& entry) {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  auto* body = new QWidget;
  auto* line = new QHBoxLayout(body);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);

  auto* time = new QLabel(formatDateTime(entry.at));
  time->setFont(MonoTextStyle::mono(AppTheme::current()).font);
  time->setFixedWidth(128);
  line->addWidget(time);
  auto* actor = new ElidedLabel(auditActorLabel(entry, l10n));
  setTextStyle(actor, TextRole::bodySmall);
  actor->setFixedWidth(180);
  line->addWidget(actor);
  const PillTone tone = entry.isInsert() ? PillTone::success : entry.isDelete() ? PillTone::danger : PillTone::neutral;
  auto* pill = new AppPill(auditActionLabel(entry.action, l10n), tone);
  pill->setFixedWidth(96);
  line->addWidget(pill);
  auto* document = new ElidedLabel(auditDocumentLabel(entry, l10n));
  setTextStyle(document, TextRole::bodyMedium);
  QFont strong = document->font();
  strong.setWeight(QFont::DemiBold);
  document->setFont(strong);
  document->setFixedWidth(220);
  line->addWidget(document);
  const QString table = auditTableLabel(entry.tableName, l10n);
  QString what;
  if (entry.action == kUpdate) {
    what = entry.summary();
  } else if (entry.action == kInsert) {
    // No space is added between the label and the translated ending, so that text has to bring its
    // own.
    what = table + u' ' + entry.label + texts::wasCreated.in(l10n);
  } else {
    what = table + u' ' + entry.label + texts::wasDeleted.in(l10n);
  }
  QLabel* happened = makeLabel(what, TextRole::bodySmall);
  happened->setObjectName(QStringLiteral("auditWhat"));
  happened->setWordWrap(true);
  // Limits a long change to three lines: with a line spacing of 16 pixels, the label is at most 48
  // pixels high.
  happened->setMaximumHeight(happened->fontMetrics().lineSpacing() * 3);
  line->addWidget(happened, 1);

  auto* card = new AppCard(body, {14, 10, 14, 10});
  card->setObjectName(QStringLiteral("auditRow:") + QString::number(entry.id));
  // The entry is captured by value because shown_ is replaced on every redraw and a reference into
  // it could dangle.
  card->setOnTap([this, entry] { open(entry); });
  return card;
}

// Brings the button, the ring and the card in line with verifying_ and verification_. While a
// repeated check runs, the card keeps showing the previous result.
void AuditScreen::showVerification() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  verifyButton_->setEnabled(!verifying_);
  verifyRing_->setVisible(verifying_);
  verificationCard_->setVisible(verification_.has_value());
  if (!verification_) return;
  const AppTheme& theme = AppTheme::current();
  if (verification_->ok) {
    // Falls back to the secondary colour when the theme defines no valid tertiary one.
    const QColor colour = theme.colors().tertiary.isValid() ? theme.colors().tertiary : theme.colors().secondary;
    verificationIcon_->setIcon(kVerified);
    verificationIcon_->setColor(colour);
    verificationCard_->setBorderColor(colour);
    verificationText_->setText(texts::intactAfterCount.of(l10n, verification_->checkedCount));
  } else {
    verificationIcon_->setIcon(kBroken);
    verificationIcon_->setColor(theme.colors().error);
    verificationCard_->setBorderColor(theme.colors().error);
    // An answer without a broken id is displayed as 0.
    verificationText_->setText(texts::brokenBeforeId.in(l10n) + QString::number(verification_->brokenId.value_or(0)) +
                               texts::brokenAfterId.in(l10n));
  }
}

Future<void> AuditScreen::verify() {
  // One check at a time, and none without a company. The flag is set before the wait, so a second
  // call returns here.
  if (verifying_ || !companyId_) co_return;
  verifying_ = true;
  showVerification();
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<AuditRepository> repository = container.read(auditRepositoryProvider);
  // The guard delivers a failure as a value, so the code after the wait runs either way and
  // verifying_ is cleared.
  Future<AsyncValue<AuditVerification>> checking = AsyncValue<AuditVerification>::guard(
      [repository, companyId = *companyId_] { return repository->verify(companyId); });
  const AsyncValue<AuditVerification> answer = co_await checking;
  verifying_ = false;
  if (answer.hasValue()) {
    verification_ = *answer.valueOrNull();
  } else {
    // An earlier result stays; the failure is said, not swallowed.
    showSnackBar(this, texts::notVerified.in(*container.read(appL10nProvider)) + answer.errorText());
  }
  showVerification();
}

// Invoices open at their own record; the other known tables open only their general page. A table
// that is not listed does nothing when tapped.
void AuditScreen::open(const AuditEntry& entry) {
  const QString& table = entry.tableName;
  if (table == QStringLiteral("invoices")) {
    QString kind = textMember(entry.after, "kind");
    // The newer row decides. The older one is asked only when the newer is absent or has no
    // "kind", so a deleted purchase, with just a row from before, still opens the purchase page.
    if (!entry.after || !entry.after->contains("kind")) kind = textMember(entry.before, "kind");
    // Anything other than "purchase", including a kind that could not be read, goes to the sale
    // page.
    router_.goNamed(kind == QStringLiteral("purchase") ? routes::purchaseDetail : routes::saleDetail,
                    {{QStringLiteral("invoiceId"), entry.rowId}});
  } else if (table == QStringLiteral("items")) {
    router_.goNamed(routes::items);
  } else if (table == QStringLiteral("partners")) {
    router_.goNamed(routes::partners);
  } else if (table == QStringLiteral("employees") || table == QStringLiteral("payslips")) {
    router_.goNamed(routes::payroll);
  } else if (table == QStringLiteral("journal_entries")) {
    router_.goNamed(routes::ledger);
  }
}

// Exports shown_, so the file holds the entries left by all the filters, in the order on screen.
void AuditScreen::download(bool workbook) {
  ProviderContainer& container = watcher_.container();
  const ReportTable table = auditExportTable(shown_, *container.read(appL10nProvider));
  const QString name = QStringLiteral("auditimi-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  Future<bool> saved =
      downloadTable(this, container, table, name, workbook ? DownloadKind::xlsx : DownloadKind::csv);
  // A download can fail after the page has been closed, so the handler checks a QPointer before
  // showing the message. Success, including a false result, is passed over silently.
  saved.then([](bool) {}, [guard = QPointer<AuditScreen>(this)](std::exception_ptr error) {
    if (guard) showSnackBar(guard, errorMessage(error));
  });
}

}  // namespace vt
