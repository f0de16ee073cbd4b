/*
 * Lets the user pick an existing partner or create one, and reports the outcome through close_: a
 * Partner when one was chosen or saved, nullopt when the choice was cancelled. One stacked widget
 * holds both faces, the searchable list at index 0 and the form at index 1. refresh() recomputes
 * matches_ from the partner stream and the search text, then showMatches() rebuilds the rows if
 * they differ. create() validates the form, builds the record with newPartner() and closes the
 * dialog once the repository has written it.
 */
#include "features/partners/presentation/partner_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/partners_texts.h"
#include "features/partners/presentation/arbk_name_field.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/id.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = partners_texts;
namespace {

// Joins what is known: NUI 123 and Pejë give "NUI 123 · Pejë", one of them alone stands without
// the dot, and neither gives an empty string.
QString rowDetail(const Partner& partner) {
  QStringList parts;
  if (!partner.nui.isEmpty()) parts << QStringLiteral("NUI ") + partner.nui;
  if (!partner.city.isEmpty()) parts << partner.city;
  return parts.join(QStringLiteral(" · "));
}

QLineEdit* lineEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromUtf8(name));
  return edit;
}

}  // namespace

// Drops the archived partners and those of the opposite kind: a sale leaves out suppliers, a
// purchase leaves out customers, and any other kind stays in both. The order of the input is kept.
QList<Partner> partnerCandidates(const QList<Partner>& partners, bool isSale) {
  QList<Partner> kept;
  for (const Partner& partner : partners) {
    if (partner.isArchived) continue;
    if (partner.kind == (isSale ? PartnerKind::supplier : PartnerKind::customer)) continue;
    kept.append(partner);
  }
  return kept;
}

// Finds the trimmed search text anywhere in the name, whatever the case: " AL " matches "Alba" and
// "Metal". An empty search is contained in every name and so returns all candidates, sorted.
QList<Partner> partnerMatches(const QList<Partner>& candidates, const QString& search) {
  const QString needle = search.trimmed().toLower();
  QList<Partner> found;
  for (const Partner& partner : candidates)
    if (partner.name.toLower().contains(needle)) found.append(partner);
  // Stable, so partners with the same name keep the order they came in. The comparison is
  // QString's own, by character code, which puts capitals before small letters.
  std::stable_sort(found.begin(), found.end(), [](const Partner& a, const Partner& b) { return a.name < b.name; });
  return found;
}

PartnerDialog::PartnerDialog(ProviderContainer& container, bool isSale,
                             std::function<void(std::optional<Partner>)> close, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), isSale_(isSale), close_(std::move(close)) {
  setObjectName(QStringLiteral("partnerDialog"));
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  // Decided once, when the dialog is built. It is false for a purchase and when no company is
  // selected, and it governs both the visible fields and what newPartner() stores.
  weapons_ = isSale_ && company && company->sector == QStringLiteral("weapons");
  // Shared with the name field's check, which runs long after this constructor has returned.
  auto validators = std::make_shared<Validators>(container.read(appL10nProvider));

  faces_ = new QStackedWidget;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(faces_);

  // Choosing.
  auto* choose = new QWidget;
  choose->setMinimumSize(420, 380);
  auto* column = new QVBoxLayout(choose);
  column->setContentsMargins(24, 24, 24, 16);
  column->setSpacing(10);
  chooseTitle_ = makeLabel(QString(), TextRole::titleLarge);
  column->addWidget(chooseTitle_);
  search_ = lineEdit("partnerDialogSearch");
  search_->addAction(AppIcon{0xe8b6}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                     QLineEdit::LeadingPosition);
  // The handlers connected in this constructor use widgets that are created further down; that
  // works because they run on user input, once all of them exist.
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  // Enter picks when exactly one match is left and does nothing otherwise. matches_ is up to date
  // here, since each text change has already run refresh().
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    if (matches_.size() == 1) close_(matches_.front());
  });
  column->addWidget(search_);
  hint_ = makeLabel(QString(), TextRole::bodyMedium);
  hint_->setObjectName(QStringLiteral("partnerDialogHint"));
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setWordWrap(true);
  setTone(hint_, QStringLiteral("muted"));
  column->addWidget(hint_, 1);
  list_ = new QWidget;
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(2);
  auto* scroller = new QScrollArea;
  scroller->setObjectName(QStringLiteral("partnerDialogList"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setWidget(list_);
  column->addWidget(scroller, 1);
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);
  startCreate_ = new QPushButton;
  startCreate_->setObjectName(QStringLiteral("partnerDialogStartCreate"));
  startCreate_->setProperty("variant", "text");
  startCreate_->setIcon(AppIcon{0xe145}.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  connect(startCreate_, &QPushButton::clicked, this, [this] { startCreating(); });
  column->addWidget(startCreate_, 0, Qt::AlignLeft);
  cancelChoose_ = new QPushButton;
  cancelChoose_->setObjectName(QStringLiteral("partnerDialogCancel"));
  cancelChoose_->setProperty("variant", "text");
  connect(cancelChoose_, &QPushButton::clicked, this, [this] { close_(std::nullopt); });
  column->addWidget(cancelChoose_, 0, Qt::AlignRight);
  // The order of the two addWidget calls on faces_ fixes the indexes: 0 is the list, 1 the form.
  // isCreating(), startCreating() and the back button depend on it.
  faces_->addWidget(choose);

  // Creating.
  auto* form = new QWidget;
  form->setMinimumWidth(420);
  auto* lines = new QVBoxLayout(form);
  lines->setContentsMargins(24, 24, 24, 16);
  lines->setSpacing(10);
  createTitle_ = makeLabel(QString(), TextRole::titleLarge);
  lines->addWidget(createTitle_);
  // Picking a registry entry turns the private person switch off, because the entry brings a NUI
  // and the number fields must show it. A town is taken over only when the entry has one, so a
  // typed city is not wiped by an empty value.
  name_ = new ArbkNameField(
      container, texts::partnerLabel, [validators](const QString& text) { return validators->required(text); },
      [this](const ArbkBusiness& entry) {
        individual_->setValue(false);
        nui_->setText(entry.nui);
        if (!entry.municipality.isEmpty()) city_->setText(entry.municipality);
        refresh();
      },
      true);
  // Enter moves on to the next field in view: the NUI, or the city while the private person switch
  // hides the numbers.
  connect(name_->edit(), &QLineEdit::returnPressed, this, [this] { nui_->isVisible() ? nui_->setFocus() : city_->setFocus(); });
  lines->addWidget(name_);
  auto* switchRow = new QHBoxLayout;
  // The value is written to the switch before refresh(), which reads it to show or hide the
  // numbers.
  individual_ = new AppSwitch(false, [this](bool on) {
    individual_->setValue(on);
    refresh();
  });
  individual_->setObjectName(QStringLiteral("partnerDialogIndividual"));
  individualLabel_ = makeLabel(QString(), TextRole::bodyMedium);
  switchRow->addWidget(individual_);
  switchRow->addWidget(individualLabel_, 1);
  lines->addLayout(switchRow);

  // Puts a caption above an input and, if given, an error below it. The caption is left blank and
  // appended to captions_; refresh() fills it in by position, so the order of the calls to this
  // function counts.
  const auto labelled = [this](QWidget* input, QLabel* error = nullptr) {
    auto* box = new QWidget;
    auto* parts = new QVBoxLayout(box);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(4);
    QLabel* caption = makeLabel(QString(), TextRole::labelMedium);
    setTone(caption, QStringLiteral("muted"));
    captions_.append(caption);
    parts->addWidget(caption);
    parts->addWidget(input);
    if (error) parts->addWidget(error);
    parts->addStretch(1);
    return box;
  };
  // NUI and VAT share one parent so that refresh() can hide both, with their captions and the
  // error, in one call.
  numbers_ = new QWidget;
  auto* numbers = new QHBoxLayout(numbers_);
  numbers->setContentsMargins(0, 0, 0, 0);
  numbers->setSpacing(12);
  nui_ = lineEdit("partnerDialogNui");
  vat_ = lineEdit("partnerDialogVat");
  nuiError_ = makeLabel(QString(), TextRole::bodySmall);
  nuiError_->setObjectName(QStringLiteral("partnerDialogNuiError"));
  setTone(nuiError_, QStringLiteral("error"));
  nuiError_->hide();
  numbers->addWidget(labelled(nui_, nuiError_), 1);
  numbers->addWidget(labelled(vat_), 1);
  lines->addWidget(numbers_);
  city_ = lineEdit("partnerDialogCity");
  lines->addWidget(labelled(city_));
  idNumber_ = lineEdit("partnerDialogIdNumber");
  licence_ = lineEdit("partnerDialogLicence");
  documents_ = lineEdit("partnerDialogDocuments");
  weaponsBox_ = new QWidget;
  auto* weapons = new QVBoxLayout(weaponsBox_);
  weapons->setContentsMargins(0, 0, 0, 0);
  auto* ids = new QHBoxLayout;
  ids->addWidget(labelled(idNumber_), 1);
  ids->addWidget(labelled(licence_), 1);
  weapons->addLayout(ids);
  weapons->addWidget(labelled(documents_));
  weaponsBox_->setVisible(weapons_);
  lines->addWidget(weaponsBox_);
  // Enter in the city or the documents field submits, just like the button.
  connect(city_, &QLineEdit::returnPressed, this, [this] { create(); });
  connect(documents_, &QLineEdit::returnPressed, this, [this] { create(); });
  failure_ = makeLabel(QString(), TextRole::bodyMedium);
  failure_->setObjectName(QStringLiteral("partnerDialogFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  lines->addWidget(failure_);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  cancelCreate_ = new QPushButton;
  cancelCreate_->setObjectName(QStringLiteral("partnerDialogBack"));
  cancelCreate_->setProperty("variant", "text");
  // Goes back to the list instead of closing. What the form holds stays; the next startCreating()
  // overwrites the name alone.
  connect(cancelCreate_, &QPushButton::clicked, this, [this] {
    faces_->setCurrentIndex(0);
    search_->setFocus();
  });
  createButton_ = new QPushButton;
  createButton_->setObjectName(QStringLiteral("partnerDialogCreate"));
  createButton_->setProperty("variant", "filled");
  connect(createButton_, &QPushButton::clicked, this, [this] { create(); });
  actions->addWidget(cancelCreate_);
  actions->addWidget(createButton_);
  lines->addLayout(actions);
  lines->addStretch(1);
  faces_->addWidget(form);

  search_->setFocus();
  // Runs once everything is built, as it touches the widgets of both faces, and it gives them
  // their first texts.
  refresh();
}

bool PartnerDialog::isCreating() const { return faces_->currentIndex() == 1; }

// Carries the search text over as the name. setText() is called with its default, so three or more
// characters also start a registry lookup, as if typed. The face changes before the focus is set,
// so that the field is in view when it receives it.
void PartnerDialog::startCreating() {
  name_->setText(search_->text().trimmed());
  faces_->setCurrentIndex(1);
  name_->edit()->setFocus();
  refresh();
}

// Runs on each change of the search, the switch, the saving state, the language or the partner
// stream, so it has to be cheap to repeat and must not alter what the user typed.
void PartnerDialog::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Partner>>& partners = watcher_.watch(partnersStreamProvider);
  // Until the stream has a value, the dialog works with an empty list.
  const QList<Partner> candidates =
      partners.hasValue() ? partnerCandidates(*partners.valueOrNull(), isSale_) : QList<Partner>{};
  const QString typed = search_->text().trimmed();
  // Assigned before showMatches(), which draws from it, and kept for the Enter key in the search.
  matches_ = partnerMatches(candidates, search_->text());

  chooseTitle_->setText(texts::chooseOrCreate.in(l10n));
  search_->setPlaceholderText(texts::search.in(l10n));
  // The hint replaces the list only when there are no candidates and nothing is typed. With "ab"
  // typed the list stays, even if it is empty.
  const bool showList = !candidates.isEmpty() || !search_->text().isEmpty();
  hint_->setText(texts::noPartnersType.in(l10n));
  hint_->setVisible(!showList);
  // Looked up by object name, so the name given in the constructor has to stay the same as this
  // one.
  findChild<QScrollArea*>(QStringLiteral("partnerDialogList"))->setVisible(showList);
  startCreate_->setText(typed.isEmpty() ? texts::newCustomerOrSupplier.in(l10n)
                                        : texts::create.in(l10n) + QStringLiteral(" \"") + typed + u'"');
  cancelChoose_->setText(texts::cancel.in(l10n));
  showMatches();

  createTitle_->setText(texts::newCustomerOrSupplier.in(l10n));
  individualLabel_->setText(texts::privatePerson.in(l10n));
  numbers_->setVisible(!individual_->value());
  static constexpr InlineText nuiText{"NUI", "NUI", "NUI"};
  // Must follow the order of the labelled() calls in the constructor: NUI, VAT, city, ID number,
  // licence, documents. A new labelled field needs an entry at the same position, or the loop
  // below reads past the end of the array.
  const InlineText* captions[] = {&nuiText, &texts::vatNumber, &texts::city, &texts::idNumber,
                                  &texts::licenceNumber, &texts::documentsShown};
  for (int i = 0; i < captions_.size(); ++i) captions_[i]->setText(captions[i]->in(l10n));
  cancelCreate_->setText(texts::cancel.in(l10n));
  createButton_->setText(texts::createAndSelect.in(l10n));
  // Disabled while a write is running, so a second click cannot start another.
  createButton_->setEnabled(!saving_);
}

void PartnerDialog::showMatches() {
  QString key;
  // The key joins the id and the texts a row shows: id a1, name Alba, no NUI and city Pejë give
  // "a1|Alba|Pejë" and a line break.
  for (const Partner& partner : matches_) key += partner.id + u'|' + partner.name + u'|' + rowDetail(partner) + u'\n';
  // Equal keys leave the rows alone, so a refresh() for another reason does not rebuild the list
  // under the user's pointer. With no matches at the start both keys are empty and nothing is
  // built.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(rows_);
  for (const Partner& partner : matches_) {
    auto* body = new QWidget;
    auto* words = new QVBoxLayout(body);
    words->setContentsMargins(0, 0, 0, 0);
    words->setSpacing(0);
    auto* name = new ElidedLabel(partner.name);
    setTextStyle(name, TextRole::bodyLarge);
    words->addWidget(name);
    auto* detail = new ElidedLabel(rowDetail(partner));
    setTextStyle(detail, TextRole::bodySmall);
    words->addWidget(detail);
    auto* row = new AppCard(body, QMargins(12, 6, 12, 6));
    row->setObjectName(QStringLiteral("partnerMatch:") + partner.id);
    // The row keeps its own copy of the partner, because matches_ is replaced at each refresh().
    row->setOnTap([this, partner] { close_(partner); });
    rows_->addWidget(row);
  }
  // Takes up the spare height, so that a few rows stay at the top of the list. It is added anew
  // with each rebuild.
  rows_->addStretch(1);
}

// Builds the record from the form, trimmed, under a new id. A sale creates a customer, a purchase
// a supplier. Numbers typed before the private person switch was turned on stay in the hidden
// fields, so they are left out here by the switch; the weapons fields depend on weapons_ in the
// same way.
Partner PartnerDialog::newPartner(const QString& companyId) const {
  const bool individual = individual_->value();
  return Partner{
      .id = newId(),
      .companyId = companyId,
      .name = name_->text().trimmed(),
      .kind = isSale_ ? PartnerKind::customer : PartnerKind::supplier,
      .nui = individual ? QString() : nui_->text().trimmed(),
      .vatNumber = individual ? QString() : vat_->text().trimmed(),
      .city = city_->text().trimmed(),
      .country = QStringLiteral("Kosovë"),
      .paymentTermDays = 30,
      .isIndividual = individual,
      .isArchived = false,
      .idNumber = weapons_ ? idNumber_->text().trimmed() : QString(),
      .licenseNumber = weapons_ ? licence_->text().trimmed() : QString(),
      .documentNote = weapons_ ? documents_->text().trimmed() : QString(),
  };
}

Future<void> PartnerDialog::create() {
  // Enter reaches create() without the button, so disabling the button is not enough to keep a
  // second write from starting.
  if (saving_) co_return;
  ProviderContainer& container = watcher_.container();
  const Validators validators(container.read(appL10nProvider));
  // The result is kept rather than returned on at once, so the NUI is checked too and both
  // messages appear together.
  const bool nameOk = name_->validate();
  const std::optional<QString> nuiMessage =
      individual_->value() ? std::nullopt : validators.businessNumber(nui_->text());
  nuiError_->setText(nuiMessage.value_or(QString()));
  nuiError_->setVisible(nuiMessage.has_value());
  if (!nameOk || nuiMessage) co_return;
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  // A record needs its company's id; without a selected company nothing is written and the dialog
  // stays open.
  if (!companyId) co_return;
  // Taken before the wait, so typing during the write changes neither what is stored nor what
  // close_ receives.
  const Partner partner = newPartner(*companyId);
  QPointer<PartnerDialog> self(this);
  saving_ = true;
  failure_->hide();
  // Shows the disabled button before the wait begins; saving_ must be set first.
  refresh();
  std::exception_ptr failed;
  try {
    Future<void> writing = container.read(partnersRepositoryProvider)->upsert(partner);
    co_await writing;
  } catch (...) {
    // Kept for later so that the check on self below covers success and failure alike.
    failed = std::current_exception();
  }
  // The dialog can be destroyed while the write runs; after that neither its members nor close_
  // may be used.
  if (!self) co_return;
  saving_ = false;
  if (failed) {
    // What was typed stays, and creating can be tried again.
    failure_->setText(texts::notSaved.in(*container.read(appL10nProvider)) + errorMessage(failed));
    failure_->show();
    refresh();
    co_return;
  }
  // Hands over the very record that was written, id included, so the caller can select it without
  // waiting for the stream.
  close_(partner);
}

}  // namespace vt
