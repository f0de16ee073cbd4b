/*
 * Leads the user through four pages, identity, contact, finances and summary, and then either
 * sends an application or creates the client directly, depending on the apply mode. step_ is the
 * index of the open page: next() raises it once the page's checks pass, back() lowers it, and both
 * let showStep() bring the dialog in line. The form fields and units_ hold the input until the
 * end, where summaryRows() turns them into display text and company() into the record to send.
 * create() sets busy_ while it waits; a failure leaves the dialog open with its input for another
 * try, and success closes it.
 */
#include "features/companies/presentation/new_client_wizard.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/domain/company_import.h"
#include "features/companies/units_editor.h"
#include "features/settings/data/banks_repository.h"
#include "features/workspace/workspace_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/validators.h"
#include "ui/app_switch.h"
#include "ui/form_field.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kGroupAdd{0xe7f0};
constexpr AppIcon kClose{0xe5cd};
constexpr AppIcon kCheck{0xe5ca};
constexpr AppIcon kArrowForward{0xe5c8};
const QString kDash = QStringLiteral("—");

QStringList legalForms() {
  return {QStringLiteral("SH.P.K."), QStringLiteral("B.I."), QStringLiteral("SH.A."), QStringLiteral("O.P."),
          QStringLiteral("OJQ")};
}

// Returns the scroll area to put into the stack and points rows at the layout inside it. The
// caller's pointer is overwritten by each call, so everything added afterwards goes to the newest
// page. The scroll area owns the holder, and the resizable setting lets the content follow the
// width of the view.
QWidget* page(QVBoxLayout*& rows) {
  auto* holder = new QWidget;
  rows = new QVBoxLayout(holder);
  rows->setContentsMargins(24, 20, 24, 20);
  rows->setSpacing(14);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(holder);
  return scroll;
}

// The shares are stretch factors: 2 and 1 give the first widget about two thirds of the width,
// while 0 beside 1 leaves the second at its own width. Top alignment keeps the two level when
// their heights differ.
QHBoxLayout* pair(QWidget* first, int firstShare, QWidget* second, int secondShare) {
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addWidget(first, firstShare, Qt::AlignTop);
  row->addWidget(second, secondShare, Qt::AlignTop);
  return row;
}

// Blank parts are dropped before joining, so no separator is left hanging: an empty address and
// the city "Peja" give "Peja" and not ", Peja". If all parts are blank the result is empty, which
// the summary shows as a dash.
QString joined(const QStringList& parts, const QString& separator) {
  QStringList kept;
  for (const QString& part : parts)
    if (!part.trimmed().isEmpty()) kept << part.trimmed();
  return kept.join(separator);
}

}  // namespace

StepIndicator::StepIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("stepper"));
  // The width may grow, but the height stays at the 56 pixels of sizeHint(), which the fixed
  // offsets in paintEvent() fit into.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// current counts from zero, and the steps below it are painted as done. It is only compared and
// never used as an index, so a value equal to the number of labels simply ticks them all.
void StepIndicator::setSteps(const QStringList& labels, int current) {
  labels_ = labels;
  current_ = current;
  update();
}

QSize StepIndicator::sizeHint() const { return {480, 56}; }

void StepIndicator::paintEvent(QPaintEvent*) {
  if (labels_.isEmpty()) return;
  const ColorScheme& colours = AppTheme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int count = static_cast<int>(labels_.size());
  // Each step gets an equal slot with its circle in the middle. At a width of 480 with four steps
  // a slot is 120, the centres lie at 60, 180, 300 and 420, and the first connecting line runs
  // from 79 to 161, leaving a gap of 6 beside each circle. The labels start at 32 and are 20 high,
  // so they end at 52.
  const qreal slot = width() / static_cast<qreal>(count);
  const qreal radius = 13;
  const qreal y = radius + 2;
  for (int i = 0; i < count; ++i) {
    const QPointF centre(slot * i + slot / 2, y);
    if (i + 1 < count) {
      // A line belongs to the step on its left and is highlighted once that step is done. With
      // current at 2, the lines after steps 0 and 1 are highlighted and the one after step 2 is
      // not.
      painter.setPen(QPen(i < current_ ? colours.primary : colours.outlineVariant, 1.5));
      painter.drawLine(QPointF(centre.x() + radius + 6, y), QPointF(centre.x() + slot - radius - 6, y));
    }
    const QRectF circle(centre.x() - radius, y - radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(i <= current_ ? colours.primary : colours.outline, 1.5));
    // Three looks come out of this: a done step is filled and ticked, the current one has a
    // highlighted outline around its number, and a later one has a plain outline.
    painter.setBrush(i < current_ ? QBrush(colours.primary) : Qt::NoBrush);
    painter.drawEllipse(circle);
    const QColor text = i == current_ ? colours.onSurface : colours.onSurfaceVariant;
    if (i < current_) {
      kCheck.paint(painter, circle, 16, colours.onPrimary);
    } else {
      painter.setPen(text);
      painter.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
    }
    painter.setPen(text);
    painter.drawText(QRectF(slot * i, y + radius + 4, slot, 20), Qt::AlignHCenter | Qt::AlignTop, labels_[i]);
  }
}

// nullopt and an empty list differ. The built-in names serve only while the firm's own list is not
// available; a firm whose list is empty gets no suggestions at all.
QStringList bankSuggestions(const std::optional<QStringList>& firmBanks) {
  if (firmBanks) return *firmBanks;
  return {QStringLiteral("Banka Ekonomike"),        QStringLiteral("Banka Kombëtare Tregtare (BKT)"),
          QStringLiteral("Banka për Biznes (BPB)"), QStringLiteral("Credins Bank Kosovë"),
          QStringLiteral("IS Bank"),                QStringLiteral("NLB Banka"),
          QStringLiteral("PriBank"),                QStringLiteral("ProCredit Bank"),
          QStringLiteral("Raiffeisen Bank Kosovo"), QStringLiteral("TEB Bank"),
          QStringLiteral("Ziraat Bank")};
}

NewClientWizard::NewClientWizard(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QDialog(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("NewClientWizard"));
  resize(820, 720);
  setMaximumSize(820, 720);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(24, 20, 16, 12);
  header->setSpacing(12);
  auto* tile = new IconView(kGroupAdd, 22, this);
  tile->setFixedSize(44, 44);
  tile->setStyleSheet(QStringLiteral("border-radius: 12px;"));
  header->addWidget(tile);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  title_ = makeLabel(QString(), TextRole::titleLarge, this);
  subtitle_ = makeLabel(QString(), TextRole::bodySmall, this);
  setTone(subtitle_, QStringLiteral("muted"));
  title_->setWordWrap(true);
  subtitle_->setWordWrap(true);
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  header->addLayout(titles, 1);
  auto* close = new QPushButton(this);
  close->setObjectName(QStringLiteral("wizardClose"));
  close->setProperty("variant", QStringLiteral("text"));
  close->setIcon(kClose.toIcon(20, [](const AppTheme& look) { return look.muted(); }));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);
  stepper_ = new StepIndicator(this);
  stepper_->setContentsMargins(24, 0, 24, 8);
  column->addWidget(stepper_);
  auto* topLine = new QFrame(this);
  topLine->setFrameShape(QFrame::HLine);
  column->addWidget(topLine);

  // The pages must be added in the order that step_ counts them, 0 to 3. The last index is written
  // as 3 in the main button's handler, next(), refresh() and create(), so another page means
  // changing all of them.
  steps_ = new QStackedWidget(this);
  QVBoxLayout* rows = nullptr;

  steps_->addWidget(page(rows));
  whoIsClient_ = makeLabel(QString(), TextRole::titleMedium);
  whoIsClient_->setAlignment(Qt::AlignCenter);
  nuiHint_ = makeLabel(QString(), TextRole::bodySmall);
  nuiHint_->setAlignment(Qt::AlignCenter);
  nuiHint_->setWordWrap(true);
  setTone(nuiHint_, QStringLiteral("muted"));
  rows->addWidget(whoIsClient_);
  rows->addWidget(nuiHint_);
  // The check reads the localizations each time it runs, so its message is in the language used at
  // that moment. The container is captured by reference and must outlive the field. Choosing a
  // registry entry goes to picked(), which fills the other fields.
  name_ = makeRegistryNameField(
      container, companies_texts::companyName,
      [&container](const QString& text) { return Validators(container.read(appL10nProvider)).required(text); },
      [this](const ArbkBusiness& entry) { picked(entry); }, false);
  rows->addWidget(name_.widget);
  nui_ = new FormField(QStringLiteral("nui"));
  nui_->input()->setMaxLength(9);
  // Lets through digits only, up to nine, and accepts shorter input so that the number can be
  // typed one digit at a time. Whether the finished number is valid is decided in next().
  nui_->input()->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), nui_->input()));
  nui_->input()->setPlaceholderText(QStringLiteral("81•••••••"));
  QFont mono = MonoTextStyle::mono(AppTheme::of(this)).font;
  mono.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  nui_->input()->setFont(mono);
  auto* legalBox = new QWidget;
  auto* legalColumn = new QVBoxLayout(legalBox);
  legalColumn->setContentsMargins(0, 0, 0, 0);
  legalColumn->setSpacing(4);
  legalFormLabel_ = makeLabel(QString(), TextRole::labelMedium, legalBox);
  legalForm_ = new QComboBox(legalBox);
  legalForm_->setObjectName(QStringLiteral("legalForm"));
  legalForm_->addItems(legalForms());
  legalColumn->addWidget(legalFormLabel_);
  legalColumn->addWidget(legalForm_);
  legalBox->setFixedWidth(150);
  rows->addLayout(pair(nui_, 1, legalBox, 0));
  noNuiYet_ = makeLabel(QString(), TextRole::bodySmall);
  setTone(noNuiYet_, QStringLiteral("muted"));
  rows->addWidget(noNuiYet_);
  unitsEditor_ = new UnitsEditor(container);
  // The editor is filled before its callback is set, so this first fill cannot write back. From
  // then on units_ has to follow every edit, because the checks, the summary and the saved company
  // read units_ and not the editor.
  unitsEditor_->setUnits(units_);
  unitsEditor_->setOnChanged([this](const std::vector<BusinessUnit>& units) { units_ = units; });
  rows->addWidget(unitsEditor_);
  rows->addStretch();

  steps_->addWidget(page(rows));
  address_ = new FormField(QStringLiteral("address"));
  city_ = new FormField(QStringLiteral("city"));
  rows->addLayout(pair(address_, 2, city_, 1));
  email_ = new FormField(QStringLiteral("email"));
  phone_ = new FormField(QStringLiteral("phone"));
  rows->addLayout(pair(email_, 1, phone_, 1));
  rows->addStretch();

  steps_->addWidget(page(rows));
  // Flipping the switch runs refresh(), which enables or disables the VAT number field. The switch
  // starts off, so that field starts disabled.
  vatRegistered_ = new AppToggleRow(QString(), QString(), false, [this](bool) { refresh(); });
  vatRegistered_->setObjectName(QStringLiteral("vatRegistered"));
  rows->addWidget(vatRegistered_);
  fiscalNumber_ = new FormField(QStringLiteral("fiscalNumber"));
  vatNumber_ = new FormField(QStringLiteral("vatNumber"));
  rows->addLayout(pair(fiscalNumber_, 1, vatNumber_, 1));
  bank_ = new FormField(QStringLiteral("bankName"));
  iban_ = new FormField(QStringLiteral("iban"));
  auto* completer = new QCompleter(bank_);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  // Starts empty; refresh() finds this model again through the completer and fills it. Matching
  // anywhere in the name means that typing "tregtare" finds "Banka Kombëtare Tregtare (BKT)". The
  // completer only suggests, so a bank outside the list can still be typed.
  completer->setModel(new QStringListModel(completer));
  bank_->input()->setCompleter(completer);
  rows->addLayout(pair(bank_, 1, iban_, 2));
  rows->addStretch();

  steps_->addWidget(page(rows));
  summaryRows_ = new QVBoxLayout;
  summaryRows_->setSpacing(8);
  rows->addLayout(summaryRows_);
  certificate_ = new CertificatePicker(container);
  rows->addWidget(certificate_);
  noteLabel_ = makeLabel(QString(), TextRole::labelMedium);
  rows->addWidget(noteLabel_);
  note_ = new QPlainTextEdit;
  note_->setObjectName(QStringLiteral("applyNote"));
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 2 + 20);
  rows->addWidget(note_);
  applyHint_ = makeLabel(QString(), TextRole::bodySmall);
  applyHint_->setWordWrap(true);
  setTone(applyHint_, QStringLiteral("muted"));
  rows->addWidget(applyHint_);
  failure_ = makeLabel(QString(), TextRole::bodySmall);
  failure_->setObjectName(QStringLiteral("wizardFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  rows->addWidget(failure_);
  rows->addStretch();
  column->addWidget(steps_, 1);

  auto* bottomLine = new QFrame(this);
  bottomLine->setFrameShape(QFrame::HLine);
  column->addWidget(bottomLine);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(24, 12, 24, 16);
  back_ = new QPushButton(this);
  back_->setObjectName(QStringLiteral("wizardBack"));
  connect(back_, &QPushButton::clicked, this, [this] { back(); });
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("wizardCancel"));
  cancel_->setProperty("variant", QStringLiteral("text"));
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  main_ = new QPushButton(this);
  main_->setObjectName(QStringLiteral("wizardMain"));
  main_->setProperty("variant", QStringLiteral("filled"));
  connect(main_, &QPushButton::clicked, this, [this] {
    if (step_ < 3)
      next();
    else
      create();
  });
  for (QPushButton* button : {back_, cancel_, main_}) button->setAutoDefault(false);
  buttons->addWidget(back_);
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(main_);
  column->addLayout(buttons);
  // refresh() uses widgets from all four pages without checking them, so its first run has to wait
  // until everything is built. showStep() then selects the first page and puts the cursor into the
  // name field.
  refresh();
  showStep();
}

// The refresh comes after the page change because the step indicator, the button texts and the
// summary all depend on step_.
void NewClientWizard::showStep() {
  steps_->setCurrentIndex(step_);
  if (step_ == 0) name_.edit->setFocus();
  refresh();
}

// The number is overwritten by the entry, while a city already typed survives an entry without a
// municipality. The combo box is not editable, so a legal form that is not in its list leaves the
// current choice as it was.
void NewClientWizard::picked(const ArbkBusiness& entry) {
  nui_->setText(entry.nui);
  if (!entry.municipality.isEmpty()) city_->setText(entry.municipality);
  legalForm_->setCurrentText(CompanyImport::legalForm(entry.kind, entry.name));
}

// Checks only the open page and returns true only if the wizard moved on. The errors are stored on
// the fields, so the user sees what to correct while step_ stays the same.
bool NewClientWizard::next() {
  if (step_ >= 3) return false;
  const Validators validators(watcher_.container().read(appL10nProvider));
  bool valid = true;
  if (step_ == 0) {
    // The name's result is kept instead of returning at once, so that a wrong name and a wrong
    // number are both marked in the same attempt.
    const bool named = name_.validate();
    nui_->setError(validators.businessNumber(nui_->text()));
    valid = named && !nui_->error();
    // Units are required only when applying, and they are looked at once the name and number are
    // right. The flag reaches the editor through the refresh() at the end of this method.
    if (valid && watcher_.container().read(applyModeProvider) && !unitsAreValid(units_)) {
      showUnitErrors_ = true;
      valid = false;
    }
  } else if (step_ == 1) {
    // The email is optional: blank input clears an earlier error, and only typed text is checked.
    email_->setError(email_->text().trimmed().isEmpty() ? std::nullopt : validators.email(email_->text()));
    valid = !email_->error();
  } else if (step_ == 2) {
    fiscalNumber_->setError(validators.businessNumber(fiscalNumber_->text()));
    valid = !fiscalNumber_->error();
  }
  if (!valid) {
    refresh();
    return false;
  }
  ++step_;
  showStep();
  return true;
}

void NewClientWizard::back() {
  // While create() is waiting the wizard stays on the summary, where a failure message would
  // appear.
  if (step_ == 0 || busy_) return;
  --step_;
  showStep();
}

// The ids stay empty: this is a description of a client still to be created, and add() returns the
// new id. Texts are trimmed here, so the fields may hold stray spaces.
Company NewClientWizard::company() const {
  const bool vat = vatRegistered_->toggle()->value();
  Company company{.id = QString(),
                  .firmId = QString(),
                  .name = name_.edit->text().trimmed(),
                  .nui = nui_->text().trimmed(),
                  .fiscalNumber = fiscalNumber_->text().trimmed(),
                  // A business outside VAT has no VAT number, whatever was typed before the switch went off.
                  .vatNumber = vat ? vatNumber_->text().trimmed() : QString(),
                  .isVatRegistered = vat,
                  .address = address_->text().trimmed(),
                  .city = city_->text().trimmed(),
                  .email = email_->text().trimmed(),
                  .phone = phone_->text().trimmed(),
                  .bankName = bank_->text().trimmed(),
                  .iban = iban_->text().trimmed(),
                  .legalForm = legalForm_->currentText()};
  company.units = units_;
  // The modules are derived from the units and not asked for separately, so both come from the
  // same input.
  company.modules = BusinessUnit::modulesFor(units_);
  return company;
}

// Reads the localizations without watching them, since refresh(), which calls this, already does.
// A unit "Bar" with two activities becomes "Bar (first, second)", units are separated by a dot,
// and empty ones are left out. Other values may come back blank; refresh() replaces those with a
// dash.
QList<std::pair<QString, QString>> NewClientWizard::summaryRows() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  QStringList units;
  for (const BusinessUnit& unit : units_) {
    if (unit.isEmpty()) continue;
    QStringList activities;
    for (const QString& key : unit.activities) activities << activityLabel(l10n, key);
    units << unit.name + QStringLiteral(" (") + activities.join(QStringLiteral(", ")) + QStringLiteral(")");
  }
  const bool vat = vatRegistered_->toggle()->value();
  return {
      {l10n.companyName, name_.edit->text() + QStringLiteral(" (") + legalForm_->currentText() + QStringLiteral(")")},
      {l10n.unitsTitle, units.join(QStringLiteral(" · "))},
      {QStringLiteral("NUI"), nui_->text()},
      {l10n.fiscalNumber, fiscalNumber_->text()},
      {l10n.vatRegistered, vat ? l10n.vatNumber + QLatin1Char(' ') + vatNumber_->text() : l10n.exemptSales},
      {l10n.address, joined({address_->text(), city_->text()}, QStringLiteral(", "))},
      {QStringLiteral("Email"), email_->text()},
      {l10n.phone, phone_->text()},
      {l10n.bankName, joined({bank_->text(), iban_->text()}, QStringLiteral(" · "))},
  };
}

// Runs after step changes, failed checks, the VAT switch and changes of a watched provider, so it
// must be repeatable at any step. It therefore sets values on existing widgets, and the summary,
// the one part it builds anew, is emptied first.
void NewClientWizard::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const bool applying = watcher_.watch(applyModeProvider);
  const AsyncValue<QStringList> banks = watcher_.watch(firmBanksProvider);
  title_->setText(companies_texts::newClient.in(l10n));
  setWindowTitle(title_->text());
  subtitle_->setText(companies_texts::newClientSubtitle.in(l10n));
  stepper_->setSteps({companies_texts::stepIdentity.in(l10n), companies_texts::stepContact.in(l10n),
                      companies_texts::stepFinances.in(l10n), companies_texts::stepSummary.in(l10n)},
                     step_);
  whoIsClient_->setText(l10n.whoIsClient);
  nuiHint_->setText(l10n.nuiHint);
  nui_->setLabel(l10n.nui);
  legalFormLabel_->setText(l10n.legalForm);
  noNuiYet_->setText(l10n.noNuiYet);
  unitsEditor_->setRequired(applying);
  unitsEditor_->setShowErrors(showUnitErrors_);
  address_->setLabel(l10n.address);
  city_->setLabel(l10n.city);
  email_->setLabel(l10n.email);
  phone_->setLabel(l10n.phone);
  vatRegistered_->setTitle(l10n.vatRegistered);
  fiscalNumber_->setLabel(l10n.fiscalNumber);
  vatNumber_->setLabel(l10n.vatNumber);
  vatNumber_->input()->setEnabled(vatRegistered_->toggle()->value());
  bank_->setLabel(l10n.bankName);
  iban_->setLabel(l10n.iban);
  if (auto* model = qobject_cast<QStringListModel*>(bank_->input()->completer()->model())) {
    // A list that is still loading or has failed without a value becomes nullopt, which selects
    // the built-in names.
    const QStringList suggestions =
        bankSuggestions(banks.valueOrNull() ? std::optional<QStringList>(*banks.valueOrNull()) : std::nullopt);
    // Setting the list resets the model and with it any open suggestions, so an unchanged list is
    // left alone.
    if (model->stringList() != suggestions) model->setStringList(suggestions);
  }
  // The summary is needed only on the last page. The fields it shows lie on earlier pages, so
  // building it on arrival is enough to pick up the edits.
  if (step_ == 3) {
    // Deleting a layout does not delete the widgets it arranges, so the labels of each row are
    // deleted first, then their layout items, and last the row itself. Without this, old labels
    // would stay on the page beneath the new ones.
    while (QLayoutItem* item = summaryRows_->takeAt(0)) {
      if (QLayout* row = item->layout()) {
        while (QLayoutItem* cell = row->takeAt(0)) {
          delete cell->widget();
          delete cell;
        }
      }
      delete item;
    }
    for (const auto& [label, value] : summaryRows()) {
      auto* row = new QHBoxLayout;
      QLabel* name = makeLabel(label, TextRole::bodySmall);
      setTone(name, QStringLiteral("muted"));
      name->setFixedWidth(170);
      QLabel* shown = makeLabel(value.trimmed().isEmpty() ? kDash : value, TextRole::bodyMedium);
      shown->setObjectName(QStringLiteral("summaryValue"));
      shown->setWordWrap(true);
      row->addWidget(name);
      row->addWidget(shown, 1);
      summaryRows_->addLayout(row);
    }
  }
  // The certificate picker, the note and the hint always exist and are only hidden when a client
  // is created directly; create() does not read them in that case.
  certificate_->setVisible(applying);
  noteLabel_->setText(l10n.applyNote);
  noteLabel_->setVisible(applying);
  note_->setPlaceholderText(l10n.applyNoteHint);
  note_->setVisible(applying);
  applyHint_->setText(l10n.applyWelcomeHint);
  applyHint_->setVisible(applying);
  back_->setText(companies_texts::back.in(l10n));
  back_->setVisible(step_ > 0);
  cancel_->setText(companies_texts::cancel.in(l10n));
  if (step_ < 3) {
    main_->setText(companies_texts::continueOn.in(l10n));
    main_->setIcon(kArrowForward.toIcon(18, QColor(0x24, 0x27, 0x2B)));
  } else {
    main_->setText(applying ? companies_texts::sendApplication.in(l10n) : companies_texts::createClient.in(l10n));
    main_->setIcon(kCheck.toIcon(18, QColor(0x24, 0x27, 0x2B)));
  }
  main_->setEnabled(!busy_);
}

Future<void> NewClientWizard::create() {
  // busy_ keeps a second click from sending the same client twice while the first request is under
  // way.
  if (busy_ || step_ != 3) co_return;
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  const bool applying = container->read(applyModeProvider);
  busy_ = true;
  failure_->hide();
  refresh();
  // The dialog may be destroyed during any wait, so self is tested after each one before members
  // are used. The closing message goes to the parent, since the wizard itself is closed by then,
  // and the parent is guarded in the same way.
  QPointer<NewClientWizard> self(this);
  QPointer<QWidget> anchor(parentWidget());
  AppRouter* router = &router_;
  // The controller stays while its command runs.
  const Subscription holding = container->listen(companiesControllerProvider, {});
  // Taken before the first wait, so the request carries the input as it was when the button was
  // pressed.
  const Company described = company();
  // Shared by both branches. It uses members and the locals of this coroutine, so it may be called
  // only after the test of self and before the coroutine ends. Clearing busy_ before refresh()
  // makes the main button usable again for another try.
  const auto failed = [&] {
    const QString cause = container->read(companiesControllerProvider).errorText();
    const QString text =
        companies_texts::somethingWentWrong.in(*l10n) + (cause.isEmpty() ? QString() : QLatin1Char(' ') + cause);
    busy_ = false;
    certificate_->setUploadProgress(std::nullopt);
    failure_->setText(text);
    failure_->show();
    showSnackBar(this, text);
    refresh();
  };
  if (applying) {
    // The bytes and the name go together: both are set when a certificate was picked, and both are
    // nullopt when none was.
    const std::optional<PickedCertificate> picked = certificate_->certificate();
    Future<bool> applied = container->notifier(companiesControllerProvider)
                               .apply(described, QStringLiteral("client"), QString(),
                                      picked ? std::optional<QByteArray>(picked->bytes) : std::nullopt,
                                      picked ? std::optional<QString>(picked->name) : std::nullopt,
                                      note_->toPlainText().trimmed(),
                                      [picker = QPointer<CertificatePicker>(certificate_)](qint64 sent, qint64 total) {
                                        // Progress may be reported after the dialog has gone, so
                                        // the picker is held by a guarded pointer of its own and
                                        // not reached through the wizard.
                                        if (picker) picker->setUploadProgress(std::pair(sent, total));
                                      });
    const bool done = co_await applied;
    if (!self) co_return;
    if (!done) {
      failed();
      co_return;
    }
    // An application yields only success or failure and no company id, so this branch ends with a
    // message and opens no client page.
    accept();
    if (anchor) showSnackBar(anchor, companies_texts::applicationSent.in(*l10n));
    co_return;
  }
  Future<std::optional<QString>> adding = container->notifier(companiesControllerProvider).add(described);
  const std::optional<QString> id = co_await adding;
  if (!self) co_return;
  if (!id) {
    failed();
    co_return;
  }
  try {
    Future<void> selecting = container->notifier(selectedCompanyIdProvider).select(*id);
    co_await selecting;
  } catch (...) {
    // The client exists; its page opens it whether or not it is selected.
  }
  // Selecting was another wait, so the dialog has to be tested again, also when the selection
  // failed.
  if (!self) co_return;
  accept();
  if (anchor) showSnackBar(anchor, companies_texts::clientCreated.in(*l10n));
  // Uses only locals, so it does not depend on the dialog still existing after accept().
  router->goNamed(routes::clientPage, {{QStringLiteral("companyId"), *id}});
}

// Finishes when the dialog closes. The result is dropped, because the wizard has already shown its
// message and opened the client page itself.
Future<void> showNewClientWizard(QWidget* context, ProviderContainer& container, AppRouter& router) {
  auto* wizard = new NewClientWizard(container, router, context);
  // On a compact window the wizard takes the whole window.
  if (context && ResponsiveContext::isCompact(context->window())) {
    // The limit of 820 by 720 set in the constructor has to be lifted first, or it would cap the
    // geometry on the next line.
    wizard->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    wizard->setGeometry(context->window()->geometry());
  }
  Future<bool> closing = showModal<bool>(wizard, [](QDialog&, int code) { return code == QDialog::Accepted; });
  co_await closing;
}

}  // namespace vt
