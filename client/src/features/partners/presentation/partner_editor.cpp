/*
 * Builds the form for one partner, new or existing, and writes what was typed to the partners
 * repository. showPartnerEditor takes the selected company, hosts the form in a sheet and closes
 * the sheet once a save succeeds. The constructor creates the widgets with empty texts; refresh()
 * then fills in the texts, the visibility of the number fields and their errors, and runs again
 * when the watched localisation changes. partner() reads the inputs back into a record, and save()
 * checks, writes and reports. Two flags steer this: attempted_ holds number errors back until the
 * first save, and saving_ keeps a second write from starting.
 */
#include "features/partners/presentation/partner_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/partners_texts.h"
#include "features/partners/presentation/arbk_name_field.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/id.h"
#include "platform/utils/validators.h"
#include "ui/app_switch.h"
#include "ui/filter_chips.h"
#include "ui/form_sheet.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = partners_texts;
namespace {

// The chip row's callback turns a chip index into a kind through this array, while its starting
// index is kind_ cast to int. The order here therefore has to agree with the enum's numeric values
// and with the texts listed in refresh().
const PartnerKind kKinds[] = {PartnerKind::customer, PartnerKind::supplier, PartnerKind::both};

QLabel* captionLabel() {
  QLabel* caption = makeLabel(QString(), TextRole::labelMedium);
  setTone(caption, QStringLiteral("muted"));
  return caption;
}

// Starts hidden because save() reads a hidden error label as "this number is fine".
QLabel* errorLabel(const char* name) {
  QLabel* error = makeLabel(QString(), TextRole::bodySmall);
  error->setObjectName(QString::fromUtf8(name));
  setTone(error, QStringLiteral("error"));
  error->hide();
  return error;
}

}  // namespace

// The company id is copied when the sheet opens, so selecting another company meanwhile does not
// move the partner being edited. The container is captured by reference and has to outlive the
// sheet.
Future<void> showPartnerEditor(QWidget* context, ProviderContainer& container, std::optional<Partner> partner) {
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  // Without a company record this is false, and the form leaves the buyer's documents hidden.
  const bool weapons = company && company->sector == QStringLiteral("weapons");
  Future<std::optional<bool>> closed = showFormSheet<bool>(
      context, container,
      [&container, companyId, weapons, partner](CloseForm<bool> close) -> QWidget* {
        return new PartnerEditor(container, *companyId, weapons, partner, [close] { close(true); });
      },
      640);
  // The result is dropped: the caller only learns that the sheet has closed, not whether anything
  // was saved.
  co_await closed;
}

// The first watch happens in the refresh() that ends the constructor, when every widget refresh()
// touches exists. Keep that call last when adding widgets.
PartnerEditor::PartnerEditor(ProviderContainer& container, QString companyId, bool weapons,
                             std::optional<Partner> partner, std::function<void()> onSaved, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      companyId_(std::move(companyId)),
      weapons_(weapons),
      original_(std::move(partner)),
      onSaved_(std::move(onSaved)) {
  setObjectName(QStringLiteral("partnerEditor"));
  // Editing and creating share one path from here on: each input is filled from `start`, which for
  // a new partner is a blank customer.
  const Partner start = original_.value_or(Partner{.kind = PartnerKind::customer});
  kind_ = start.kind;
  // Shared with the name field's check, which is still called after the constructor has returned.
  auto validators = std::make_shared<Validators>(container.read(appL10nProvider));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  title_ = makeLabel(QString(), TextRole::titleLarge);
  title_->setObjectName(QStringLiteral("partnerEditorTitle"));
  column->addWidget(title_);

  // The second callback uses individual_, nui_ and city_, which are created further down, so it
  // must not run before the constructor is done. A chosen business is not a private individual,
  // hence the switch goes off and refresh() brings the number fields back.
  name_ = new ArbkNameField(
      container, texts::name, [validators](const QString& text) { return validators->required(text); },
      [this](const ArbkBusiness& entry) {
        individual_->setValue(false);
        nui_->setText(entry.nui);
        // An entry without a municipality leaves the city already typed.
        if (!entry.municipality.isEmpty()) city_->setText(entry.municipality);
        refresh();
      },
      true);
  name_->setText(start.name, false);
  column->addWidget(name_);

  // The three empty labels only reserve the chips; refresh() names them by position.
  kindChoice_ = new ChoiceChipRow({QString(), QString(), QString()}, static_cast<int>(kind_), [this](int chosen) {
    kind_ = kKinds[chosen];
    kindChoice_->setSelectedIndex(chosen);
  });
  kindChoice_->setObjectName(QStringLiteral("partnerKind"));
  column->addWidget(kindChoice_);

  auto* switchRow = new QHBoxLayout;
  individual_ = new AppSwitch(start.isIndividual, [this](bool on) {
    individual_->setValue(on);
    refresh();
  });
  individual_->setObjectName(QStringLiteral("partnerIndividual"));
  individualLabel_ = makeLabel(QString(), TextRole::bodyMedium);
  switchRow->addWidget(individual_);
  switchRow->addWidget(individualLabel_, 1);
  column->addLayout(switchRow);

  // Stacks caption, input and optional error. Only the address of `text` is kept in captions_, for
  // refresh() to translate later, so every text passed in must live as long as the editor.
  const auto labelled = [this](const InlineText& text, QWidget* input, QLabel* error = nullptr) {
    auto* box = new QWidget;
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    QLabel* caption = captionLabel();
    captions_.append({caption, &text});
    lines->addWidget(caption);
    lines->addWidget(input);
    if (error) lines->addWidget(error);
    lines->addStretch(1);
    return box;
  };

  numbersRow_ = new QWidget;
  auto* numbers = new QHBoxLayout(numbersRow_);
  numbers->setContentsMargins(0, 0, 0, 0);
  numbers->setSpacing(12);
  nui_ = field("partnerNui", start.nui);
  fiscal_ = field("partnerFiscal", start.fiscalNumber);
  vat_ = field("partnerVat", start.vatNumber);
  nuiError_ = errorLabel("partnerNuiError");
  fiscalError_ = errorLabel("partnerFiscalError");
  // Static because labelled() keeps its address beyond the constructor.
  static constexpr InlineText nuiText{"NUI", "NUI", "NUI"};
  numbers->addWidget(labelled(nuiText, nui_, nuiError_), 1);
  numbers->addWidget(labelled(texts::fiscalNumber, fiscal_, fiscalError_), 1);
  numbers->addWidget(labelled(texts::vatNumber, vat_), 1);
  column->addWidget(numbersRow_);

  auto* place = new QHBoxLayout;
  place->setSpacing(12);
  address_ = field("partnerAddress", start.address);
  city_ = field("partnerCity", start.city);
  place->addWidget(labelled(texts::address, address_), 2);
  place->addWidget(labelled(texts::city, city_), 1);
  column->addLayout(place);

  auto* contact = new QHBoxLayout;
  contact->setSpacing(12);
  email_ = field("partnerEmail", start.email);
  phone_ = field("partnerPhone", start.phone);
  term_ = field("partnerTerm", QString::number(start.paymentTermDays));
  term_->setFixedWidth(120);
  contact->addWidget(labelled(texts::email, email_), 1);
  contact->addWidget(labelled(texts::phone, phone_), 1);
  contact->addWidget(labelled(texts::paymentTerm, term_));
  column->addLayout(contact);

  idNumber_ = field("partnerIdNumber", start.idNumber);
  licence_ = field("partnerLicence", start.licenseNumber);
  documents_ = new QPlainTextEdit(start.documentNote);
  documents_->setObjectName(QStringLiteral("partnerDocuments"));
  // Room for two lines plus 16 pixels: a line spacing of 17 gives 17 * 2 + 16 = 50.
  documents_->setFixedHeight(documents_->fontMetrics().lineSpacing() * 2 + 16);
  weaponsBox_ = new QWidget;
  auto* weaponsLines = new QVBoxLayout(weaponsBox_);
  weaponsLines->setContentsMargins(0, 0, 0, 0);
  weaponsLines->setSpacing(8);
  QLabel* heading = makeLabel(QString(), TextRole::titleSmall);
  captions_.append({heading, &texts::buyersDocuments});
  weaponsLines->addWidget(heading);
  auto* ids = new QHBoxLayout;
  ids->setSpacing(12);
  ids->addWidget(labelled(texts::idNumber, idNumber_), 1);
  ids->addWidget(labelled(texts::licenceNumber, licence_), 1);
  weaponsLines->addLayout(ids);
  weaponsLines->addWidget(labelled(texts::documentsShown, documents_));
  // The inputs are hidden rather than left out, so partner() can still read them and hands stored
  // document data back when the company is of another sector.
  weaponsBox_->setVisible(weapons_);
  column->addWidget(weaponsBox_);

  failure_ = makeLabel(QString(), TextRole::bodyMedium);
  failure_->setObjectName(QStringLiteral("partnerSaveFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  column->addWidget(failure_);

  save_ = new QPushButton;
  save_->setObjectName(QStringLiteral("partnerSave"));
  save_->setProperty("variant", "filled");
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  column->addWidget(save_);

  // After the first attempt to save, the number errors follow the typing; before it, a half-typed
  // number draws no complaint.
  for (QLineEdit* number : {nui_, fiscal_})
    connect(number, &QLineEdit::textChanged, this, [this] {
      if (attempted_) refresh();
    });
  refresh();
}

QLineEdit* PartnerEditor::field(const char* name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(QString::fromUtf8(name));
  return edit;
}

void PartnerEditor::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  // The title keeps the stored name while the name field is being edited.
  title_->setText(original_ ? original_->name : texts::newPartner.in(l10n));
  const QStringList kinds{texts::customer.in(l10n), texts::supplier.in(l10n), texts::both.in(l10n)};
  const QList<QPushButton*> chips = kindChoice_->chips();
  for (int i = 0; i < chips.size(); ++i) chips[i]->setText(kinds[i]);
  individualLabel_->setText(texts::privateIndividual.in(l10n));
  for (const auto& [label, text] : captions_) label->setText(text->in(l10n));
  save_->setText(texts::save.in(l10n));
  save_->setEnabled(!saving_);
  numbersRow_->setVisible(!individual_->value());
  // The error labels are updated even while their row is hidden, since each label's own hidden
  // flag is what save() looks at.
  if (attempted_) {
    const Validators validators(watcher_.container().read(appL10nProvider));
    for (auto [edit, error] : {std::pair{nui_, nuiError_}, std::pair{fiscal_, fiscalError_}}) {
      const std::optional<QString> message = validators.businessNumber(edit->text());
      error->setText(message.value_or(QString()));
      error->setVisible(message.has_value());
    }
  }
}

// For a new partner each call draws a new id, so save() calls this once and writes that one
// record. Country and the archived flag have no input here and are carried over from the original.
Partner PartnerEditor::partner() const {
  bool whole = false;
  // Text that is not a whole number falls back to 30 days: "14" gives 14, while "14 days" or an
  // empty field gives 30.
  const int term = term_->text().toInt(&whole);
  return Partner{
      .id = original_ ? original_->id : newId(),
      .companyId = companyId_,
      .name = name_->text().trimmed(),
      .kind = kind_,
      .nui = nui_->text().trimmed(),
      .fiscalNumber = fiscal_->text().trimmed(),
      .vatNumber = vat_->text().trimmed(),
      .address = address_->text().trimmed(),
      .city = city_->text().trimmed(),
      .country = original_ ? original_->country : QStringLiteral("Kosovë"),
      .email = email_->text().trimmed(),
      .phone = phone_->text().trimmed(),
      .paymentTermDays = whole ? term : 30,
      .isIndividual = individual_->value(),
      .isArchived = original_ ? original_->isArchived : false,
      .idNumber = idNumber_->text().trimmed(),
      .licenseNumber = licence_->text().trimmed(),
      .documentNote = documents_->toPlainText().trimmed(),
  };
}

Future<void> PartnerEditor::save() {
  if (saving_) co_return;
  // Must be set before refresh(), which only checks the numbers once it is true; the result is
  // read from the error labels just below.
  attempted_ = true;
  refresh();
  // Run before any early return, so that name and number errors appear together.
  const bool nameOk = name_->validate();
  // The numbers are checked only where the form shows them.
  const bool numbersOk = individual_->value() || (nuiError_->isHidden() && fiscalError_->isHidden());
  if (!nameOk || !numbersOk) co_return;
  // The sheet can be closed during the write. The container is fetched now because watcher_ goes
  // away with the editor.
  QPointer<PartnerEditor> self(this);
  ProviderContainer& container = watcher_.container();
  const Partner saved = partner();
  saving_ = true;
  failure_->hide();
  refresh();
  // Carrying the exception out of the handler lets success and failure pass the same check for a
  // destroyed editor.
  std::exception_ptr failed;
  try {
    Future<void> writing = container.read(partnersRepositoryProvider)->upsert(saved);
    co_await writing;
  } catch (...) {
    failed = std::current_exception();
  }
  // From here on members are touched, which is only possible while the editor exists.
  if (!self) co_return;
  saving_ = false;
  if (failed) {
    failure_->setText(texts::notSaved.in(*container.read(appL10nProvider)) + errorMessage(failed));
    failure_->show();
    refresh();
    co_return;
  }
  refresh();
  // Comes last, because the callback may close the sheet and destroy this editor with it.
  if (onSaved_) onSaved_();
}

}  // namespace vt
