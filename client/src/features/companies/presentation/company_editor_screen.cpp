/*
 * Edits a stored company, or a new one when no id is given, in one scrolling form. The constructor
 * builds the widgets; refresh(), run by the watcher and after changes of the saving state, puts in
 * the translated texts and decides between the waiting label, the missing notice and the form.
 * load() copies the company into the form just once, so later values of the stream do not
 * overwrite what the user has typed. Modules, units and design live in members kept current by
 * callbacks, the other values in their widgets, until fromForm() gathers both for save().
 */
#include "features/companies/presentation/company_editor_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/auth/data/fresh_sign_up.h"
#include "features/companies/companies_module.h"
#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/domain/company_import.h"
#include "features/companies/letterhead_card.h"
#include "features/companies/module_picker.h"
#include "features/companies/presentation/invoice_design_panel.h"
#include "features/companies/units_editor.h"
#include "features/fiscal/fiscal_module.h"
#include "features/onboarding/onboarding_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/app_switch.h"
#include "ui/elided_combo_box.h"
#include "ui/empty_state.h"
#include "ui/form_field.h"
#include "ui/labelled_field.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kQrCode{0xef6b};
constexpr AppIcon kBusiness{0xe0af};

// The texts are both shown and stored. The first is preselected for a new company, and
// fillRegimes() compares with "B.I." literally, so a changed spelling must be changed there too.
const QStringList kLegalForms{QStringLiteral("SH.P.K."), QStringLiteral("B.I."), QStringLiteral("SH.A."),
                              QStringLiteral("O.P."), QStringLiteral("OJQ")};
// The stored keys, in the order in which refresh() names the items; a new key needs its title at
// the same position there. The empty key is the general line of business.
const QStringList kSectors{QString(), QStringLiteral("pharmacy"), QStringLiteral("weapons"), QStringLiteral("rentacar")};

// Makes a card and hands back, through the two references, its title label and the column for
// further rows. The title stays empty until refresh() sets it.
QWidget* section(QLabel*& title, QVBoxLayout*& rows) {
  auto* content = new QWidget;
  rows = new QVBoxLayout(content);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  title = makeLabel(QString(), TextRole::titleMedium, content);
  rows->addWidget(title);
  return new AppCard(content, {20, 18, 20, 18});
}

// Creates the label empty and returns it through the reference, so that refresh() can set its text
// again when the language changes.
QWidget* labelled(QLabel*& label, QWidget* control) {
  label = new QLabel;
  return labelledField(label, control);
}

// The number beside each widget is its stretch share; 0 leaves it at its own width. In a row 720
// wide, bank 1, IBAN 2 and a prefix fixed at 120 leave 576 after two gaps of 12, which is shared
// as 192 and 384.
QHBoxLayout* row(std::initializer_list<std::pair<QWidget*, int>> cells) {
  auto* line = new QHBoxLayout;
  line->setSpacing(12);
  for (const auto& [widget, share] : cells) line->addWidget(widget, share, Qt::AlignTop);
  return line;
}

}  // namespace

// An empty id is treated like no id, so the rest of the class needs to test only whether
// companyId_ is set.
CompanyEditorScreen::CompanyEditorScreen(ProviderContainer& container, AppRouter& router,
                                         std::optional<QString> companyId, bool fromWelcome, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      companyId_(companyId && !companyId->isEmpty() ? companyId : std::nullopt),
      fromWelcome_(fromWelcome) {
  setObjectName(QStringLiteral("CompanyEditorScreen"));
  // A new company has nothing to wait for, so its form is ready at once. With an id this stays
  // false until load() finds the company.
  loaded_ = !companyId_;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);
  fiscal_ = new QPushButton(QStringLiteral("VantoSEF"));
  fiscal_->setObjectName(QStringLiteral("editorFiscal"));
  fiscal_->setIcon(kQrCode.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  // Dereferencing companyId_ relies on the button being visible only once stored_ is set, which
  // happens in load() and so only for an editor opened with an id.
  connect(fiscal_, &QPushButton::clicked, this,
          [this] { router_.goNamed(routes::companyFiscal, {{QStringLiteral("companyId"), *companyId_}}); });
  saveTop_ = new QPushButton;
  saveTop_->setObjectName(QStringLiteral("editorSave"));
  saveTop_->setProperty("variant", QStringLiteral("filled"));
  connect(saveTop_, &QPushButton::clicked, this, [this] { save(); });
  header_ = new PageHeader(QString(), QString(), [this] { router_.goNamed(routes::companies); }, {fiscal_, saveTop_},
                           content);
  column->addWidget(header_);
  waiting_ = makeLabel(QStringLiteral("…"), TextRole::bodyMedium, content);
  waiting_->setObjectName(QStringLiteral("editorWaiting"));
  column->addWidget(waiting_);
  missing_ = new EmptyState(kBusiness, QString(), QString(), nullptr, content);
  missing_->setObjectName(QStringLiteral("editorMissing"));
  column->addWidget(missing_);

  form_ = new QWidget(content);
  auto* formColumn = new QVBoxLayout(form_);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(16);
  // One pointer serves all sections: each call of section() below points it at the new card's
  // column, so rows must be added before the next section begins.
  QVBoxLayout* rows = nullptr;
  formColumn->addWidget(section(modulesTitle_, rows));
  modulesNote_ = makeLabel(QString(), TextRole::bodySmall);
  setTone(modulesNote_, QStringLiteral("muted"));
  rows->addWidget(modulesNote_);
  picker_ = new ModulePicker(container);
  picker_->setSelected(modules_);
  // The picker reports each change here, and fromForm() reads modules_, not the picker. The units
  // editor below works the same way with units_.
  picker_->setOnChanged([this](const CompanyModuleSet& modules) { modules_ = modules; });
  rows->addWidget(picker_);

  formColumn->addWidget(section(detailsTitle_, rows));
  name_ = makeRegistryNameField(
      container, companies_texts::companyName,
      [&container](const QString& text) { return Validators(container.read(appL10nProvider)).required(text); },
      [this](const ArbkBusiness& entry) { picked(entry); }, false);
  // These keys tie the fields together: the layout rows below, load(), the labels in refresh() and
  // fromForm() look them up by the same strings. A new field needs its key in each of them.
  for (const char* key : {"nui", "fiscal", "vat", "address", "city", "email", "phone", "bank", "iban", "prefix",
                          "trade", "representative"})
    fields_.insert(QString::fromLatin1(key), new FormField(QStringLiteral("field:") + QString::fromLatin1(key)));
  legalForm_ = new QComboBox;
  legalForm_->setObjectName(QStringLiteral("legalForm"));
  legalForm_->addItems(kLegalForms);
  // Connected only after the items are added: adding the first one changes the current index, and
  // fillRegimes() would then reach for regime_ before it is built.
  connect(legalForm_, &QComboBox::currentIndexChanged, this, [this] { fillRegimes(); });
  QWidget* legalBox = labelled(legalFormLabel_, legalForm_);
  legalBox->setFixedWidth(150);
  rows->addLayout(row({{name_.widget, 1}, {legalBox, 0}}));
  sector_ = new QComboBox;
  sector_->setObjectName(QStringLiteral("sector"));
  // The items get their key as data and no text; refresh() names them by position.
  for (const QString& key : kSectors) sector_->addItem(QString(), key);
  rows->addWidget(labelled(sectorLabel_, sector_));
  sectorHelp_ = makeLabel(QString(), TextRole::bodySmall);
  sectorHelp_->setWordWrap(true);
  setTone(sectorHelp_, QStringLiteral("muted"));
  rows->addWidget(sectorHelp_);
  unitsEditor_ = new UnitsEditor(container);
  unitsEditor_->setOnChanged([this](const std::vector<BusinessUnit>& units) { units_ = units; });
  rows->addWidget(unitsEditor_);
  // A regime's long name ends with an ellipsis in a narrow field.
  regime_ = new ElidedComboBox;
  regime_->setObjectName(QStringLiteral("taxRegime"));
  // Sizes the box by the minimum length set below instead of by its longest item, so a long regime
  // name cannot widen the whole form.
  regime_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  regime_->setMinimumContentsLength(12);
  // The order must match the texts in fillRegimes(), which go by position. The value itself
  // travels as the item's data, so load() and fromForm() do not depend on the position.
  for (TaxRegime regime : {TaxRegime::auto_, TaxRegime::real, TaxRegime::presumptiveTrade, TaxRegime::presumptiveServices})
    regime_->addItem(QString(), static_cast<int>(regime));
  rows->addWidget(labelled(regimeLabel_, regime_));
  regimeHelp_ = makeLabel(QString(), TextRole::bodySmall);
  regimeHelp_->setWordWrap(true);
  setTone(regimeHelp_, QStringLiteral("muted"));
  rows->addWidget(regimeHelp_);
  rows->addLayout(row({{fields_["trade"], 1}, {fields_["representative"], 1}}));
  rows->addLayout(row({{fields_["nui"], 1}, {fields_["fiscal"], 1}, {fields_["vat"], 1}}));
  vatRegistered_ = new AppToggleRow(QString(), QString(), true);
  vatRegistered_->setObjectName(QStringLiteral("vatRegistered"));
  rows->addWidget(vatRegistered_);
  rows->addLayout(row({{fields_["address"], 2}, {fields_["city"], 1}}));
  rows->addLayout(row({{fields_["email"], 1}, {fields_["phone"], 1}}));
  fields_["prefix"]->input()->setPlaceholderText(QStringLiteral("F-"));
  fields_["prefix"]->setFixedWidth(120);
  rows->addLayout(row({{fields_["bank"], 1}, {fields_["iban"], 2}, {fields_["prefix"], 0}}));

  // The letterhead card stores the logo by itself, so it comes only with a
  // stored company.
  letterheadHolder_ = new QWidget(form_);
  auto* letterheadColumn = new QVBoxLayout(letterheadHolder_);
  letterheadColumn->setContentsMargins(0, 0, 0, 0);
  letterheadHolder_->hide();
  formColumn->addWidget(letterheadHolder_);

  formColumn->addWidget(section(designTitle_, rows));
  footer_ = new QPlainTextEdit;
  footer_->setObjectName(QStringLiteral("invoiceFooter"));
  // Room for three lines of the current font plus 20 for frame and margins; with a line spacing of
  // 17 that is 71.
  footer_->setFixedHeight(footer_->fontMetrics().lineSpacing() * 3 + 20);
  rows->addWidget(labelled(footerLabel_, footer_));
  footerHelp_ = makeLabel(QString(), TextRole::bodySmall);
  footerHelp_->setWordWrap(true);
  setTone(footerHelp_, QStringLiteral("muted"));
  rows->addWidget(footerHelp_);
  // The panel reports a changed design through the callback, which stores it for fromForm() and
  // gives it back to the panel together with the current logo state.
  designPanel_ = new InvoiceDesignPanel(
      design_,
      [this](InvoiceDesign design) {
        design_ = std::move(design);
        designPanel_->setDesign(design_, shownLogo_);
      },
      false,
      *container.read(appL10nProvider));
  rows->addWidget(designPanel_);
  failure_ = makeLabel(QString(), TextRole::bodySmall);
  failure_->setObjectName(QStringLiteral("editorFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  formColumn->addWidget(failure_);
  saveBottom_ = new QPushButton;
  saveBottom_->setProperty("variant", QStringLiteral("filled"));
  connect(saveBottom_, &QPushButton::clicked, this, [this] { save(); });
  formColumn->addWidget(saveBottom_, 0, Qt::AlignRight);
  column->addWidget(form_);
  column->addStretch();
  setScrollingPage(this, content, 760);
  // Both calls come last because they write into the widgets built above.
  fillRegimes();
  refresh();
}

// Only the first entry depends on the legal form: for "B.I." the automatic regime is described as
// presumptive, for the others as real. The texts change but the selection and the item data stay.
// It runs from the legal form's signal as well as from refresh(), so it reads the language without
// watching it; the watch in refresh() covers a change of language.
void CompanyEditorScreen::fillRegimes() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const bool soleTrader = legalForm_->currentText() == QStringLiteral("B.I.");
  const InlineText texts[] = {soleTrader ? companies_texts::regimeAutoPresumptive : companies_texts::regimeAutoReal,
                              companies_texts::regimeReal, companies_texts::regimeTrade, companies_texts::regimeServices};
  for (int i = 0; i < 4; ++i) regime_->setItemText(i, texts[i].in(l10n));
}

// Takes over what the registry entry knows. The NUI is replaced in any case, while an empty
// municipality or an unrecognised legal form leaves the user's own choice in place. A changed
// legal form also renames the automatic regime through its signal.
void CompanyEditorScreen::picked(const ArbkBusiness& entry) {
  fields_["nui"]->setText(entry.nui);
  if (!entry.municipality.isEmpty()) fields_["city"]->setText(entry.municipality);
  const QString form = CompanyImport::legalForm(entry.kind, entry.name);
  if (!form.isEmpty()) legalForm_->setCurrentText(form);
}

// Looks up the loaded company in the stream's current list and falls back to the version load()
// kept when there is no list or the company is not in it. The result is therefore empty only while
// nothing has been loaded.
std::optional<Company> CompanyEditorScreen::newest() {
  if (!stored_) return std::nullopt;
  const AsyncValue<QList<Company>> companies = watcher_.container().read(companiesStreamProvider);
  if (const auto* list = companies.valueOrNull())
    for (const Company& each : *list)
      if (each.id == stored_->id) return each;
  return stored_;
}

// Fills the form from the company with the wanted id, at most once in the editor's life. Without a
// match it changes nothing, and refresh() tries again with the next list. It needs companyId_ to
// be set, which holds because loaded_ starts true without one.
void CompanyEditorScreen::load(const QList<Company>& companies) {
  if (loaded_) return;
  for (const Company& company : companies) {
    if (company.id != *companyId_) continue;
    stored_ = company;
    loaded_ = true;
    name_.setText(company.name);
    const QMap<QString, QString> values{{"nui", company.nui},
                                        {"fiscal", company.fiscalNumber}, {"vat", company.vatNumber},
                                        {"address", company.address}, {"city", company.city},
                                        {"email", company.email},     {"phone", company.phone},
                                        {"bank", company.bankName},   {"iban", company.iban},
                                        {"prefix", company.invoicePrefix}, {"trade", company.tradeName},
                                        {"representative", company.representative}};
    for (auto it = values.begin(); it != values.end(); ++it) fields_[it.key()]->setText(it.value());
    footer_->setPlainText(company.invoiceFooter);
    vatRegistered_->setValue(company.isVatRegistered);
    legalForm_->setCurrentText(company.legalForm);
    // findData() gives -1 for a key that is not in the list; the maximum turns that into 0, the
    // general entry. The regime below falls back to the automatic one in the same way.
    sector_->setCurrentIndex(std::max(0, sector_->findData(company.sector)));
    units_ = company.units;
    // The members are set along with the editors, since fromForm() reads units_, modules_ and
    // design_ and a company saved without further edits must keep them.
    unitsEditor_->setUnits(units_);
    regime_->setCurrentIndex(std::max(0, regime_->findData(static_cast<int>(company.taxRegime))));
    modules_ = company.modules;
    picker_->setSelected(modules_);
    design_ = company.invoiceDesign;
    shownLogo_ = company.logoBase64 && !company.logoBase64->isEmpty();
    designPanel_->setDesign(design_, shownLogo_);
    letterhead_ = new LetterheadCard(watcher_.container(), company, letterheadHolder_);
    letterheadHolder_->layout()->addWidget(letterhead_);
    letterheadHolder_->show();
    return;
  }
}

// Brings all that is shown in line with the providers and the members. It can run at any time,
// also while the user types, so it sets labels, visibility and enabled states but leaves the
// entered values alone, apart from the one load().
void CompanyEditorScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Company>> companies = watcher_.watch(companiesStreamProvider);
  const bool busy = saving_ || watcher_.watch(companiesControllerProvider).isLoading();
  // Must come before the two states below, as load() may set loaded_ and both depend on it.
  if (companyId_ && companies.valueOrNull()) load(*companies.valueOrNull());
  // An editor for a company that has not come yet waits for it, and says so
  // when the list has come without it: saving then must not make a new one.
  const bool absent = companyId_ && !loaded_ && companies.valueOrNull() != nullptr;
  // Waiting lasts while the stream has no value. Once a list arrives without the company, absent
  // takes over; when a later list brings it, load() succeeds and both become false.
  const bool waiting = companyId_ && !loaded_ && !absent;
  waiting_->setVisible(waiting);
  missing_->setVisible(absent);
  missing_->setTitle(companies_texts::noSuchCompanyHint.in(l10n));
  form_->setVisible(loaded_);
  // A logo the letterhead card stored shows there and in the design panel.
  if (const std::optional<Company> current = letterhead_ ? newest() : std::nullopt) {
    letterhead_->setCompany(*current);
    const bool hasLogo = current->logoBase64 && !current->logoBase64->isEmpty();
    // The panel is updated only when the presence of a logo has changed, not at each refresh.
    if (hasLogo != shownLogo_) {
      shownLogo_ = hasLogo;
      designPanel_->setDesign(design_, shownLogo_);
    }
  }
  header_->setTitle(stored_ ? stored_->name : companies_texts::addCompany.in(l10n));
  fiscal_->setVisible(stored_.has_value());
  saveTop_->setText(companies_texts::save.in(l10n));
  saveBottom_->setText(companies_texts::save.in(l10n));
  // Both buttons follow the same rule, so neither can start a save before the company is loaded or
  // while the controller is busy.
  saveTop_->setEnabled(loaded_ && !busy);
  saveBottom_->setEnabled(loaded_ && !busy);
  modulesTitle_->setText(companies_texts::modules.in(l10n));
  modulesNote_->setText(companies_texts::menuFollowsModules.in(l10n));
  detailsTitle_->setText(companies_texts::companyDetails.in(l10n));
  const QMap<QString, QString> labels{{"nui", l10n.nui},
                                      {"fiscal", l10n.fiscalNumber},
                                      {"vat", l10n.vatNumber},
                                      {"address", l10n.address},
                                      {"city", l10n.city},
                                      {"email", l10n.email},
                                      {"phone", l10n.phone},
                                      {"bank", l10n.bankName},
                                      {"iban", l10n.iban},
                                      {"prefix", companies_texts::invoicePrefix.in(l10n)},
                                      {"trade", companies_texts::tradeName.in(l10n)},
                                      {"representative", companies_texts::representative.in(l10n)}};
  for (auto it = labels.begin(); it != labels.end(); ++it) fields_[it.key()]->setLabel(it.value());
  legalFormLabel_->setText(l10n.legalForm);
  sectorLabel_->setText(companies_texts::lineOfBusiness.in(l10n));
  const InlineText sectors[] = {companies_texts::sectorGeneral, companies_texts::sectorPharmacy,
                                companies_texts::sectorWeapons, companies_texts::sectorRentACar};
  // Goes by position, so the titles must stay in the order of kSectors and the count of 4 must
  // match both lists.
  for (int i = 0; i < 4; ++i) sector_->setItemText(i, sectors[i].in(l10n));
  regimeLabel_->setText(companies_texts::taxRegime.in(l10n));
  sectorHelp_->setText(companies_texts::sectorHelp.in(l10n));
  regimeHelp_->setText(companies_texts::regimeHelp.in(l10n));
  fillRegimes();
  vatRegistered_->setTitle(l10n.vatRegistered);
  designTitle_->setText(companies_texts::invoiceDesign.in(l10n));
  footerLabel_->setText(companies_texts::invoiceFooter.in(l10n));
  footerHelp_->setText(companies_texts::invoiceFooterHelp.in(l10n));
}

// Copies the form's values over the base, so whatever is not named here, such as the id and the
// logo, stays as the base has it. A new company passes an empty Company as base. Typed texts are
// trimmed; the key given to text() must be one made in the constructor, as the field is
// dereferenced at once.
Company CompanyEditorScreen::fromForm(const Company& base) const {
  const auto text = [this](const char* key) { return fields_[QString::fromLatin1(key)]->text().trimmed(); };
  return base.copyWith({.name = name_.edit->text().trimmed(),
                        .nui = text("nui"),
                        .fiscalNumber = text("fiscal"),
                        .vatNumber = text("vat"),
                        .isVatRegistered = vatRegistered_->toggle()->value(),
                        .address = text("address"),
                        .city = text("city"),
                        .email = text("email"),
                        .phone = text("phone"),
                        .bankName = text("bank"),
                        .iban = text("iban"),
                        .invoicePrefix = text("prefix"),
                        .legalForm = legalForm_->currentText(),
                        .invoiceDesign = design_,
                        .invoiceFooter = footer_->toPlainText().trimmed(),
                        .sector = sector_->currentData().toString(),
                        .tradeName = text("trade"),
                        .representative = text("representative"),
                        .taxRegime = static_cast<TaxRegime>(regime_->currentData().toInt()),
                        .units = units_,
                        .modules = modules_});
}

// Runs as a coroutine: it checks the form, waits for the controller and then either shows the
// failure and stays, or reports success and leaves the page. The guard ends a second call while
// the first is still waiting.
Future<void> CompanyEditorScreen::save() {
  if (!loaded_ || saving_) co_return;
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  const Validators validators(l10n);
  // The name is validated into a variable and the numbers set their errors before any of them is
  // tested, so that all wrong fields are marked at once and not just the first.
  const bool named = name_.validate();
  fields_["nui"]->setError(validators.businessNumber(fields_["nui"]->text()));
  fields_["fiscal"]->setError(validators.businessNumber(fields_["fiscal"]->text()));
  if (!named || fields_["nui"]->error() || fields_["fiscal"]->error()) co_return;
  // Set before the first wait, so the guard above already holds when control returns to the event
  // loop; refresh() then disables both buttons.
  saving_ = true;
  failure_->hide();
  refresh();
  // The screen can be destroyed while the call is running. This pointer turns null then, and the
  // container and router are kept as locals of the coroutine.
  QPointer<CompanyEditorScreen> self(this);
  AppRouter* router = &router_;
  // Keeps a listener on the controller until the coroutine ends, even if the screen and its
  // watcher go away during the wait.
  const Subscription holding = container->listen(companiesControllerProvider, {});
  bool done = false;
  bool applied = false;
  // A loaded company is saved under its own id. Otherwise apply mode sends an application, marked
  // "own" when coming from the welcome page and "client" if not, and without that mode the company
  // is added directly.
  if (stored_) {
    // The newest stored version keeps what the form does not show (a logo
    // saved meanwhile, say).
    const Company base = *newest();
    Future<bool> saving = container->notifier(companiesControllerProvider).saveCompany(fromForm(base));
    done = co_await saving;
  } else if (container->read(applyModeProvider)) {
    Future<bool> applying = container->notifier(companiesControllerProvider)
                                .apply(fromForm(Company{}), fromWelcome_ ? QStringLiteral("own") : QStringLiteral("client"));
    done = co_await applying;
    applied = done;
  } else {
    Future<std::optional<QString>> adding = container->notifier(companiesControllerProvider).add(fromForm(Company{}));
    // The call gives an optional string, and having one counts as success.
    done = (co_await adding).has_value();
  }
  // Must stand before any use of a member after the wait, since the lines below touch the screen
  // again.
  if (!self) co_return;
  saving_ = false;
  if (!done) {
    // The fields keep their values on failure, so the user can correct them and save again.
    failure_->setText(companies_texts::somethingWentWrong.in(*l10n) + QLatin1Char(' ') +
                      container->read(companiesControllerProvider).errorText());
    failure_->show();
    refresh();
    co_return;
  }
  container->notifier(freshSignUpProvider).set(false);
  showSnackBar(this, applied ? companies_texts::applicationSent.in(*l10n) : companies_texts::companySaved.in(*l10n));
  // Coming from the welcome page, the flag ends up true and the user returns there; in the other
  // cases it stays false.
  if (fromWelcome_) {
    container->notifier(freshSignUpProvider).set(true);
    router->goNamed(routes::welcome);
  } else {
    // save() never sets stored_, so it still tells the two cases apart here: an edited company
    // leads back to the list, a new one to the home page.
    router->goNamed(stored_ ? routes::companies : routes::home);
  }
}

}  // namespace vt
