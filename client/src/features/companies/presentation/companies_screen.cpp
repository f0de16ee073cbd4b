/*
 * Shows the directory of client companies as rows with a search, a legal form filter and, when not
 * compact, further columns and a menu. Providers, both filters and resizing lead to refresh(),
 * which joins the companies with the office's own company, the invoices, the selection and the
 * profiles. It rebuilds the rows through row() only when the key in shownKey_ differs. The
 * controls of a row start the coroutines open(), archive() and remove(), while import() belongs to
 * the header. Each coroutine keeps a QPointer to the screen and checks it after waiting, because
 * the screen may be gone by then.
 */
#include "features/companies/presentation/companies_screen.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "features/companies/client_trait_pills.h"
#include "features/companies/companies_texts.h"
#include "features/companies/data/client_profile.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/presentation/company_import_flow.h"
#include "features/companies/presentation/new_client_wizard.h"
#include "features/firm/data/firm_lists.h"
#include "features/settings/data/firm_settings_repository.h"
#include "features/workspace/workspace_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/l10n/plural.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kUpload{0xe2c6};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kSearch{0xe8b6};
constexpr AppIcon kBusiness{0xe0af};
constexpr AppIcon kLogin{0xea77};
constexpr AppIcon kMore{0xe5d4};
const QString kDash = QStringLiteral("—");

// Stretch factors of the seven columns, used by the caption row and by row() alike so that
// captions and cells line up. They add up to 17, of which the name column takes 5. The last one is
// for the buttons.
const int kShares[] = {5, 2, 2, 3, 2, 2, 1};

// `parent` owns the label and also supplies the theme from which the mono font is taken.
QLabel* cell(const QString& text, bool mono, QWidget* parent) {
  QLabel* label = new ElidedLabel(text, parent);
  setTextStyle(label, TextRole::bodyMedium);
  if (mono) label->setFont(MonoTextStyle::mono(AppTheme::of(parent)).font);
  return label;
}

// Text of nothing but blanks becomes the dash too; other text is returned as it is, untrimmed.
QString orDash(const QString& text) { return text.trimmed().isEmpty() ? kDash : text; }

// Not a coroutine itself: it reads `l10n` and `name` while building the dialog and then hands on
// the future of showModal(), so neither reference has to outlive the call.
Future<bool> confirmDelete(QWidget* context, const AppL10n& l10n, const QString& name) {
  auto* dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("deleteClientDialog"));
  dialog->setWindowTitle(name);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 20);
  QLabel* title = makeLabel(name, TextRole::titleLarge, dialog);
  QLabel* warning = makeLabel(companies_texts::deleteClientWarning.in(l10n), TextRole::bodyMedium, dialog);
  warning->setWordWrap(true);
  column->addWidget(title);
  column->addWidget(warning);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = new QPushButton(companies_texts::cancel.in(l10n), dialog);
  cancel->setProperty("variant", QStringLiteral("text"));
  auto* remove = new QPushButton(companies_texts::deleteClient.in(l10n), dialog);
  remove->setObjectName(QStringLiteral("confirmDelete"));
  remove->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::of(context).colors().error.name()));
  buttons->addWidget(cancel);
  buttons->addWidget(remove);
  column->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(remove, &QPushButton::clicked, dialog, &QDialog::accept);
  // Only the delete button accepts the dialog. Cancel and the Escape key reject it, which gives
  // false.
  return showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
}

}  // namespace

// Keeps the order of the input and, unlike the home page's list, the archived companies as well.
// An absent office identifier or legal form switches that filter off, as does a blank search. The
// filters add up: a company has to pass all of them.
QList<Company> directoryCompanies(const QList<Company>& companies, const std::optional<QString>& officeCompanyId,
                                  const std::optional<QString>& legalForm, const QString& search) {
  const QString needle = search.trimmed().toLower();
  QList<Company> shown;
  for (const Company& company : companies) {
    if (officeCompanyId && company.id == *officeCompanyId) continue;
    // An exact comparison, so the stored form has to be spelled like the entry in the filter box.
    if (legalForm && company.legalForm != *legalForm) continue;
    if (!needle.isEmpty() && !company.name.toLower().contains(needle) && !company.nui.contains(needle)) continue;
    shown << company;
  }
  return shown;
}

// An invoice counts when it is issued or partly paid and something is still outstanding. An issued
// invoice with nothing left to pay is left out, and so is one in another status, whatever its
// outstanding amount.
int openInvoiceCount(const QList<Invoice>& invoices, const QString& companyId) {
  int count = 0;
  for (const Invoice& invoice : invoices)
    if (invoice.companyId == companyId &&
        (invoice.status == InvoiceStatus::issued || invoice.status == InvoiceStatus::partiallyPaid) &&
        invoice.outstanding() > 0)
      ++count;
  return count;
}

CompaniesScreen::CompaniesScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("CompaniesScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(12);
  import_ = new QPushButton;
  import_->setObjectName(QStringLiteral("importClients"));
  import_->setIcon(kUpload.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  connect(import_, &QPushButton::clicked, this, [this] { import(); });
  newClient_ = new QPushButton;
  newClient_->setObjectName(QStringLiteral("directoryNewClient"));
  newClient_->setProperty("variant", QStringLiteral("filled"));
  newClient_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.filledButtonText(); }));
  connect(newClient_, &QPushButton::clicked, this,
          [this] { std::ignore = showNewClientWizard(this, watcher_.container(), router_); });
  header_ = new PageHeader(QString(), QString(), {}, {import_, newClient_}, content);
  column->addWidget(header_);

  auto* tools = new QHBoxLayout;
  tools->setSpacing(8);
  search_ = new QLineEdit(content);
  search_->setObjectName(QStringLiteral("directorySearch"));
  search_->setFixedWidth(320);
  search_->setClearButtonEnabled(true);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& look) { return look.muted(); }), QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  tools->addWidget(search_);
  legalForm_ = new QComboBox(content);
  legalForm_->setObjectName(QStringLiteral("legalFormFilter"));
  legalForm_->setFixedWidth(150);
  // The entry for all forms carries no data; refresh() reads the missing value as no filter and
  // fills in the text in the current language.
  legalForm_->addItem(QString());
  for (const char* form : {"SH.P.K.", "B.I.", "SH.A.", "O.P.", "OJQ"}) legalForm_->addItem(QString::fromLatin1(form), QString::fromLatin1(form));
  // Connected after the entries are added: the first addItem() moves the current index from -1 to
  // 0, and the signal would run refresh() before the widgets below exist.
  connect(legalForm_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  tools->addWidget(legalForm_);
  tools->addStretch();
  column->addLayout(tools);

  auto* cardContent = new QWidget;
  auto* cardColumn = new QVBoxLayout(cardContent);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  cardColumn->setSpacing(0);
  emptyNewClient_ = new QPushButton;
  emptyNewClient_->setProperty("variant", QStringLiteral("filled"));
  connect(emptyNewClient_, &QPushButton::clicked, this,
          [this] { std::ignore = showNewClientWizard(this, watcher_.container(), router_); });
  empty_ = new EmptyState(kBusiness, QString(), QString(), emptyNewClient_, cardContent);
  empty_->setObjectName(QStringLiteral("directoryEmpty"));
  cardColumn->addWidget(empty_);
  captions_ = new QWidget(cardContent);
  auto* captionRow = new QHBoxLayout(captions_);
  captionRow->setContentsMargins(16, 10, 16, 10);
  // Makes seven labels for six captions; the last stays empty above the buttons and keeps the
  // widths equal to those of the rows.
  for (int share : kShares) {
    QLabel* caption = makeLabel(QString(), TextRole::labelSmall, captions_);
    setTone(caption, QStringLiteral("muted"));
    captionRow->addWidget(caption, share);
  }
  cardColumn->addWidget(captions_);
  // Filled by refresh(), which empties and refills this layout and leaves the empty state and the
  // captions above it alone.
  rows_ = new QVBoxLayout;
  rows_->setSpacing(0);
  cardColumn->addLayout(rows_);
  column->addWidget(new AppCard(cardContent, {0, 0, 0, 0}, content));
  count_ = makeLabel(QString(), TextRole::bodySmall, content);
  count_->setObjectName(QStringLiteral("directoryCount"));
  setTone(count_, QStringLiteral("muted"));
  column->addWidget(count_);
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PageBody(content, 1400, this));
  // Comes last, because refresh() uses all the widgets created above.
  refresh();
}

void CompaniesScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Whether the layout is compact is asked anew at each resize. The rows are rebuilt only when the
  // answer changes, since it is part of the key.
  refresh();
}

void CompaniesScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Company>> companies = watcher_.watch(companiesStreamProvider);
  const AsyncValue<std::optional<QString>> office = watcher_.watch(officeCompanyIdProvider);
  const AsyncValue<QList<Invoice>> invoices = watcher_.watch(firmInvoicesProvider);
  const std::optional<QString> selected = watcher_.watch(selectedCompanyIdProvider);
  const bool compact = ResponsiveContext::isCompact(this);

  header_->setTitle(companies_texts::clients.in(l10n));
  header_->setSubtitle(companies_texts::clientDirectorySubtitle.in(l10n));
  import_->setText(companies_texts::importClients.in(l10n));
  newClient_->setText(companies_texts::newClient.in(l10n));
  search_->setPlaceholderText(companies_texts::searchClients.in(l10n));
  // Replaces only the text of the first entry; it still has no data and so still stands for no
  // filter.
  legalForm_->setItemText(0, companies_texts::allLegalForms.in(l10n));
  empty_->setTitle(companies_texts::noCompanyYet.in(l10n));
  empty_->setMessage(companies_texts::addFirstCompany.in(l10n));
  emptyNewClient_->setText(companies_texts::newClient.in(l10n));
  const InlineText captions[] = {companies_texts::columnBusiness,    companies_texts::columnUniqueNumber,
                                 companies_texts::columnVatNumber,   companies_texts::columnBank,
                                 companies_texts::columnOpenInvoices, companies_texts::columnStatus};
  // The labels come in the order of their creation, which is the order of the columns. Direct
  // children only, so that no label nested deeper could shift the index.
  const QList<QLabel*> captionLabels = captions_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < 6 && i < captionLabels.size(); ++i) captionLabels[i]->setText(captions[i].in(l10n).toUpper());

  const QVariant form = legalForm_->currentData();
  // Lists without a value yet are taken as empty, and an office identifier that is not known
  // leaves no company out. When the values arrive, the watcher runs refresh() again.
  const QList<Company> shown =
      directoryCompanies(companies.valueOrNull() ? *companies.valueOrNull() : QList<Company>(),
                         office.valueOrNull() ? *office.valueOrNull() : std::nullopt,
                         form.isValid() ? std::optional<QString>(form.toString()) : std::nullopt, search_->text());
  const QList<Invoice> allInvoices = invoices.valueOrNull() ? *invoices.valueOrNull() : QList<Invoice>();
  // The third text keeps %n in its singular because Slavic languages use that form beyond 1: 21
  // firma, 22 firme, 25 firmi. English and Albanian need no separate form for few and repeat the
  // general one.
  count_->setText(plural(l10n.localeName(), static_cast<int>(shown.size()),
                         {.one = tr3(l10n, QStringLiteral("1 business"), QStringLiteral("1 biznes"), QStringLiteral("%n firma")),
                          .other = tr3(l10n, QStringLiteral("%n businesses"), QStringLiteral("%n biznese"),
                                       QStringLiteral("%n firmi")),
                          .few = tr3(l10n, QStringLiteral("%n businesses"), QStringLiteral("%n biznese"),
                                     QStringLiteral("%n firme"))}));
  empty_->setVisible(shown.isEmpty());
  captions_->setVisible(!shown.isEmpty() && !compact);

  // The key gathers what the rows depend on: language, layout, selection and, for each company,
  // the traits, the fields shown and the invoice count. A value newly shown in row() has to join
  // it, or the row would keep its old text when that value alone changes.
  QString key = QString::number(static_cast<int>(l10n.appLanguage())) + QString::number(compact) + selected.value_or(QString());
  // Both lists run parallel to `shown`: the entry at an index belongs to the company at the same
  // index, and the last loop relies on that.
  QList<int> counts;
  QList<ClientProfile> profiles;
  for (const Company& company : shown) {
    counts << openInvoiceCount(allInvoices, company.id);
    // Watched before the key is compared, because the traits are part of it and a changed profile
    // has to renew the row.
    profiles << watcher_.watch(clientProfileProvider(company.id));
    for (ClientTrait trait : profiles.last().traits) key += QString::number(static_cast<int>(trait));
    key += QLatin1Char('|') + company.id + company.name + company.nui + company.vatNumber + company.bankName +
           company.legalForm + company.city + QString::number(company.isArchived) + QString::number(counts.last());
  }
  // Leaves the rows in place when nothing they show has changed, so an open menu, hover and focus
  // survive a refresh for another reason.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(rows_);
  for (int i = 0; i < shown.size(); ++i)
    rows_->addWidget(row(shown[i], counts[i], profiles[i], selected && *selected == shown[i].id, compact, l10n));
}

// Builds one row: the identity at the left, the value columns when not compact, then the buttons.
// The handlers copy what they need, because `company` refers to a list that refresh() drops when
// it returns.
QWidget* CompaniesScreen::row(const Company& company, int openInvoices, const ClientProfile& profile, bool selected,
                              bool compact, const AppL10n& l10n) {
  auto* content = new QWidget;
  auto* line = new QHBoxLayout(content);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  auto* identity = new QHBoxLayout;
  identity->setSpacing(10);
  auto* tile = new IconView(kBusiness, 18, content);
  tile->setFixedSize(36, 36);
  const ColorScheme& colours = AppTheme::of(this).colors();
  tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                          .arg((selected ? colours.primaryContainer : colours.surfaceContainerHigh).name()));
  tile->setThemeColour(selected ? ThemeColour([](const AppTheme& look) { return look.colors().onPrimaryContainer; })
                                : ThemeColour([](const AppTheme& look) { return look.muted(); }));
  identity->addWidget(tile);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* name = new ElidedLabel(company.name, content);
  name->setObjectName(QStringLiteral("rowName"));
  setTextStyle(name, TextRole::titleSmall);
  QStringList parts{company.legalForm, company.city};
  // The compact row has no column for the NUI, so it joins the detail line.
  if (compact) parts << company.nui;
  // Takes out the empty parts before joining, so no separator stands alone: with a form but no
  // city the line is just "SH.P.K.".
  parts.removeAll(QString());
  QLabel* detail = new ElidedLabel(parts.join(QStringLiteral(" · ")), content);
  setTextStyle(detail, TextRole::bodySmall);
  setTone(detail, QStringLiteral("muted"));
  texts->addWidget(name);
  texts->addWidget(detail);
  auto* traits = new ClientTraitPills(true, content);
  traits->setObjectName(QStringLiteral("rowTraits"));
  traits->setProfile(profile, l10n);
  texts->addWidget(traits);
  identity->addLayout(texts, 1);
  // In the compact row the identity takes all the spare width, as the buttons get a stretch of 0
  // below.
  line->addLayout(identity, compact ? 1 : kShares[0]);
  if (!compact) {
    line->addWidget(cell(orDash(company.nui), true, content), kShares[1]);
    line->addWidget(cell(orDash(company.vatNumber), true, content), kShares[2]);
    line->addWidget(cell(orDash(company.bankName), false, content), kShares[3]);
    // No open invoices show as the dash and not as a zero.
    QLabel* open = cell(openInvoices == 0 ? kDash : companies_texts::openCount.of(l10n, openInvoices),
                        true, content);
    open->setObjectName(QStringLiteral("rowOpenInvoices"));
    line->addWidget(open, kShares[4]);
    auto* status = new AppPill(company.isArchived ? companies_texts::archived.in(l10n) : companies_texts::active.in(l10n),
                               company.isArchived ? PillTone::neutral : PillTone::success, {}, content);
    status->setObjectName(QStringLiteral("rowStatus"));
    // The stretch takes up the rest of the column, so the pill keeps its own width at the left.
    auto* statusHolder = new QHBoxLayout;
    statusHolder->addWidget(status);
    statusHolder->addStretch();
    line->addLayout(statusHolder, kShares[5]);
  }
  auto* actions = new QHBoxLayout;
  actions->setSpacing(2);
  auto* openButton = new QToolButton(content);
  openButton->setObjectName(QStringLiteral("openClient:") + company.id);
  openButton->setAutoRaise(true);
  openButton->setIcon(kLogin.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  openButton->setToolTip(companies_texts::openTheClient.in(l10n));
  openButton->setFixedSize(32, 32);
  connect(openButton, &QToolButton::clicked, this, [this, id = company.id] { open(id); });
  actions->addStretch();
  actions->addWidget(openButton);
  // Archiving and deleting are offered in the wide layout only; the compact row has just the open
  // button.
  if (!compact) {
    auto* more = new QToolButton(content);
    more->setObjectName(QStringLiteral("clientMenu:") + company.id);
    more->setAutoRaise(true);
    more->setFixedSize(32, 32);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setIcon(kMore.toIcon(18, [](const AppTheme& look) { return look.muted(); }));
    // The button is the menu's parent, since setMenu() does not take ownership; the menu goes when
    // the row is rebuilt.
    auto* menu = new QMenu(more);
    QAction* archiving = menu->addAction(company.isArchived ? companies_texts::restoreClient.in(l10n)
                                                            : companies_texts::archiveClient.in(l10n));
    // The new state is the opposite of the one in the copied company. That copy stays current
    // because isArchived is part of the key, so a change rebuilds the row and its menu.
    connect(archiving, &QAction::triggered, this, [this, company] { archive(company, !company.isArchived); });
    QAction* deleting = menu->addAction(companies_texts::deleteClient.in(l10n));
    connect(deleting, &QAction::triggered, this, [this, company] { remove(company); });
    more->setMenu(menu);
    actions->addWidget(more);
  }
  line->addLayout(actions, compact ? 0 : kShares[6]);
  auto* frame = new AppCard(content, {16, 8, 16, 8});
  frame->setObjectName(QStringLiteral("clientRow:") + company.id);
  // A tap on the row goes straight to the client page and leaves the selected company as it is,
  // whereas the open button selects the company first.
  frame->setOnTap([this, id = company.id] { router_.goNamed(routes::clientPage, {{QStringLiteral("companyId"), id}}); });
  return frame;
}

// Waits for the selection before it navigates, so the new company is already selected when the
// client page opens. The identifier comes by value: selecting changes the key, so refresh() may
// remove the clicked button and its handler while this waits.
Future<void> CompaniesScreen::open(QString companyId) {
  QPointer<CompaniesScreen> self(this);
  AppRouter* router = &router_;
  Future<void> selecting = watcher_.container().notifier(selectedCompanyIdProvider).select(companyId);
  co_await selecting;
  if (self) router->goNamed(routes::clientPage, {{QStringLiteral("companyId"), companyId}});
}

Future<void> CompaniesScreen::import() {
  QPointer<CompaniesScreen> self(this);
  ProviderContainer* container = &watcher_.container();
  Future<std::optional<CompanyImportResult>> importing = showCompanyImport(this, *container);
  const std::optional<CompanyImportResult> result = co_await importing;
  // Without a result there is nothing to report, and without the screen there is nowhere to show
  // it.
  if (!result || !self) co_return;
  // Read after the wait, so the message is in the language in use when the import ends.
  const AppL10n& l10n = *container->read(appL10nProvider);
  QString text = companies_texts::clientsCreated.of(l10n, result->created) +
                 companies_texts::alreadyOnFile.of(l10n, result->skipped);
  // The created and the skipped clients are always reported, the updated ones only when there are
  // some.
  if (result->updated >= 1)
    text += QLatin1Char(' ') + companies_texts::completedWithNumbers.of(l10n, result->updated);
  showSnackBar(self, text);
}

// Takes the company by value, as the row it came from may be rebuilt during the wait. Success
// shows no message of its own; only a failure does.
Future<void> CompaniesScreen::archive(Company company, bool archived) {
  QPointer<CompaniesScreen> self(this);
  ProviderContainer* container = &watcher_.container();
  // Listens without a callback until the coroutine ends, so the controller stays in use during the
  // wait and its error text can be read afterwards.
  const Subscription holding = container->listen(companiesControllerProvider, {});
  Future<bool> archiving = container->notifier(companiesControllerProvider).setArchived(company, archived);
  // The wait comes first in the condition, so `self` is tested only once the outcome is known.
  if (!co_await archiving && self) showSnackBar(self, container->read(companiesControllerProvider).errorText());
}

Future<void> CompaniesScreen::remove(Company company) {
  QPointer<CompaniesScreen> self(this);
  ProviderContainer* container = &watcher_.container();
  Future<bool> asking = confirmDelete(this, *container->read(appL10nProvider), company.name);
  // Nothing is deleted unless the user confirms. The screen is checked as well, since it may close
  // while the question is open.
  if (!co_await asking || !self) co_return;
  const Subscription holding = container->listen(companiesControllerProvider, {});
  Future<bool> deleting = container->notifier(companiesControllerProvider).deleteCompany(company.id);
  const bool deleted = co_await deleting;
  if (!self) co_return;
  // The name comes from the copied company, which still has it after the deletion.
  showSnackBar(self, deleted ? company.name + tr3(*container->read(appL10nProvider), QStringLiteral(" deleted."),
                                                  QStringLiteral(" u fshi."), QStringLiteral(" je obrisan."))
                             : container->read(companiesControllerProvider).errorText());
}

}  // namespace vt
