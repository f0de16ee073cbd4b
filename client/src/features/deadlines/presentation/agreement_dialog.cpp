/*
 * Edits a tax agreement in a form sheet and stores it. showAgreementDialog opens an AgreementForm
 * for the selected company; typing in the amount fields runs refresh, which only recomputes the
 * preview. submit checks the input, builds a new plan, carries the old payments onto it, asks
 * about those that would be lost, then writes and closes the sheet. It can suspend at the question
 * and at the write, and the form may be gone after either, so it checks a guarded pointer before
 * touching a member again.
 */
#include "features/deadlines/presentation/agreement_dialog.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "features/companies/data/selected_company.h"
#include "features/deadlines/data/tax_agreements_repository.h"
#include "features/deadlines/presentation/deadline_status.h"
#include "features/deadlines/presentation/deadlines_view_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/date_format.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/fit_row.h"
#include "ui/form_sheet.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = deadlines_view_texts;

namespace {

// Checked in submit only; the preview shows whatever number is typed.
constexpr int kMaxMonths = 600;

QWidget* captioned(const QString& caption, QWidget* field, QLabel* error = nullptr) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(makeLabel(caption, TextRole::labelMedium));
  column->addWidget(field);
  if (error) column->addWidget(error);
  return box;
}

QLineEdit* lineEdit(const QString& name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  return edit;
}

// Starts hidden and so takes no room in the column until there is something to say.
QLabel* errorLabel(const QString& name) {
  QLabel* label = makeLabel(QString(), TextRole::bodySmall);
  label->setObjectName(name);
  label->setWordWrap(true);
  setTone(label, QStringLiteral("error"));
  label->hide();
  return label;
}

// Gives 0 for what is not a whole number: " 12 " gives 12, while "12.5" and an empty field give 0.
// As 0 is outside the accepted range, submit needs no separate check for unreadable text.
int monthsOf(const QString& text) {
  bool ok = false;
  const int months = text.trimmed().toInt(&ok);
  return ok ? months : 0;
}

// One form for both uses: with an agreement in old_ it edits that one, without it starts a new one
// from default values.
class AgreementForm : public QWidget {
 public:
  AgreementForm(ProviderContainer& container, QString companyId, std::optional<TaxAgreement> agreement,
                CloseForm<bool> close)
      : container_(container), companyId_(std::move(companyId)), old_(std::move(agreement)), close_(std::move(close)) {
    setObjectName(QStringLiteral("agreementForm"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    const QDate today = QDate::currentDate();
    // A stored first due day counts as chosen, so correcting the signing date of an existing
    // agreement does not move it.
    firstDueChosen_ = old_.has_value();
    // Kept as text so that percent() can tell whether the field was touched.
    initialPercent_ = percentText(old_ ? old_->downPercent : 20);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(12);
    column->addWidget(makeLabel(old_ ? texts::agreements.in(l10n) : texts::newAgreement.in(l10n),
                                TextRole::headlineSmall));
    number_ = lineEdit(QStringLiteral("agreementNumber"), old_ ? old_->number : QString());
    taxKind_ = lineEdit(QStringLiteral("agreementTaxKind"), old_ ? old_->taxKind : QString());
    auto* first = new FitRow;
    first->addPart(captioned(texts::agreementNo.in(l10n), number_), 1);
    first->addPart(captioned(texts::taxKind.in(l10n), taxKind_), 1);
    column->addWidget(first);
    total_ = lineEdit(QStringLiteral("agreementTotal"), old_ ? formatNumber(old_->total) : QString());
    totalError_ = errorLabel(QStringLiteral("agreementTotalError"));
    const QDate signedOn = old_ ? old_->signedOn : today;
    const QDate min(today.year() - 3, 1, 1);
    const QDate max(today.year() + 3, 1, 1);
    signedOn_ = dateEdit(QStringLiteral("agreementSignedOn"), signedOn, min, max);
    auto* second = new FitRow;
    second->addPart(captioned(texts::totalDebt.in(l10n), total_, totalError_), 1);
    second->addPart(captioned(texts::agreementDate.in(l10n), signedOn_), 1);
    column->addWidget(second);
    percent_ = lineEdit(QStringLiteral("agreementPercent"), initialPercent_);
    months_ = lineEdit(QStringLiteral("agreementMonths"), QString::number(old_ ? old_->months : 12));
    monthsError_ = errorLabel(QStringLiteral("agreementMonthsError"));
    firstDue_ = dateEdit(QStringLiteral("agreementFirstDue"), old_ ? old_->firstDue : proposedFirstDue(signedOn), min,
                         max);
    auto* third = new FitRow;
    third->addPart(captioned(texts::downPercent.in(l10n), percent_), 1);
    third->addPart(captioned(texts::instalmentCount.in(l10n), months_, monthsError_), 1);
    third->addPart(captioned(texts::firstDue.in(l10n), firstDue_), 1);
    column->addWidget(third);
    preview_ = makeLabel(QString(), TextRole::bodySmall);
    preview_->setObjectName(QStringLiteral("agreementPreview"));
    column->addWidget(preview_);
    note_ = lineEdit(QStringLiteral("agreementNote"), old_ ? old_->note : QString());
    column->addWidget(captioned(texts::note.in(l10n), note_));
    failure_ = errorLabel(QStringLiteral("agreementFailure"));
    column->addWidget(failure_);
    save_ = new QPushButton(texts::save.in(l10n));
    save_->setObjectName(QStringLiteral("agreementSave"));
    save_->setProperty("variant", "filled");
    column->addWidget(save_);
    // The fields that feed the preview. Number, tax kind, note and dates do not change its
    // amounts.
    for (QLineEdit* edit : {total_, percent_, months_}) connect(edit, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(signedOn_, &QDateEdit::dateChanged, this, [this](const QDate& day) {
      if (!firstDueChosen_) {
        // Setting the date emits dateChanged, which would mark the proposal as the user's own
        // choice; the first due day would then follow the signing date only once.
        const QSignalBlocker quiet(firstDue_);
        firstDue_->setDate(proposedFirstDue(day));
      }
    });
    connect(firstDue_, &QDateEdit::dateChanged, this, [this] { firstDueChosen_ = true; });
    connect(save_, &QPushButton::clicked, this, [this] { std::ignore = submit(); });
    // The signals were connected after the fields were filled, so the first preview has to be
    // asked for.
    refresh();
  }

 private:
  static QDateEdit* dateEdit(const QString& name, const QDate& date, const QDate& min, const QDate& max) {
    auto* edit = new QDateEdit;
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // A stored day outside the offered years stays as it is.
    edit->setDateRange(std::min(min, date), std::max(max, date));
    edit->setDate(date);
    return edit;
  }

  // The stored percentage while its text is untouched, else the typed one.
  double percent() const {
    // Whatever percentText leaves out of the stored value survives a save that does not touch this
    // field.
    if (old_ && percent_->text() == initialPercent_) return old_->downPercent;
    // Text that is not an amount counts as 0, for which schedule makes no down payment.
    return parseAmountOrNull(percent_->text()).value_or(0);
  }

  void refresh() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    const double total = parseAmountOrNull(total_->text()).value_or(0);
    const int months = monthsOf(months_->text());
    // Follows the same steps as TaxAgreement::schedule and has to change with it: 1200 at 20
    // percent over 12 months shows 240 and 12 × 80. The last part may differ by the rounding,
    // which the preview does not show.
    const double down = std::isfinite(total) ? cents(total * percent() / 100) : 0;
    const double part = months > 0 && std::isfinite(total) ? cents((total - down) / months) : 0;
    preview_->setText(texts::downPayment.in(l10n) + QLatin1Char(' ') + formatMoney(down) + QStringLiteral(" · ") +
                      QString::number(months) + QStringLiteral(" × ") + formatMoney(part));
  }

  // Asks before saving a plan that unticks payments; true to go on.
  Future<bool> confirmUnticking(const QList<Instalment>& unticked) {
    // Nothing is lost, so no dialog opens and the save goes straight on.
    if (unticked.isEmpty()) co_return true;
    const AppL10n& l10n = *container_.read(appL10nProvider);
    QStringList names;
    // paidOn is read without a check: carryPayments lists only paid instalments as unticked.
    for (const Instalment& each : unticked)
      names << (each.n == 0 ? texts::downPayment.in(l10n) : texts::instalment.in(l10n) + QString::number(each.n)) +
                   QStringLiteral(" (") + formatMoney(each.amount) + QStringLiteral(", ") + formatDate(*each.paidOn) +
                   QLatin1Char(')');
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("untickDialog"));
    auto* column = new QVBoxLayout(dialog);
    QLabel* text = makeLabel(texts::willUntick.in(l10n) + names.join(QStringLiteral(", ")), TextRole::bodyLarge);
    text->setObjectName(QStringLiteral("untickText"));
    text->setWordWrap(true);
    column->addWidget(text);
    auto* box = new QDialogButtonBox;
    box->addButton(texts::cancel.in(l10n), QDialogButtonBox::RejectRole);
    QPushButton* confirm = box->addButton(texts::saveAnyway.in(l10n), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("untickConfirm"));
    connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(box);
    // Only the confirm button gives true; cancelling or pressing Escape counts as no.
    Future<bool> asked = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
    const bool confirmed = co_await asked;
    co_return confirmed;
  }

  Future<void> submit() {
    // Stops a second run while the question is open or the write is under way.
    if (saving_) co_return;
    const AppL10n& l10n = *container_.read(appL10nProvider);
    Validators validators(container_.read(appL10nProvider));
    const std::optional<QString> totalFault = validators.amount(total_->text());
    const std::optional<double> total = parseAmountOrNull(total_->text());
    totalError_->setText(totalFault.value_or(QString()));
    totalError_->setVisible(totalFault.has_value());
    // The validator supplies the message and the parser the value, so both must agree before going
    // on. Each early return leaves the typed text in place.
    if (totalFault || !total || !std::isfinite(*total)) co_return;
    const int months = monthsOf(months_->text());
    const bool monthsOk = months >= 1 && months <= kMaxMonths;
    monthsError_->setText(texts::monthsOutOfRange.in(l10n));
    monthsError_->setVisible(!monthsOk);
    if (!monthsOk) co_return;
    failure_->hide();
    // An edit keeps its id, so upsert replaces the stored agreement instead of adding another. The
    // instalments are filled in further down, once the plan has been compared with the old one.
    TaxAgreement agreement{.id = old_ ? old_->id : newId(),
                           .companyId = companyId_,
                           .number = number_->text().trimmed(),
                           .taxKind = taxKind_->text().trimmed(),
                           .signedOn = signedOn_->date(),
                           .total = *total,
                           .downPercent = percent(),
                           .months = months,
                           .firstDue = firstDue_->date(),
                           .status = old_ ? old_->status : AgreementStatus::active,
                           .note = note_->text().trimmed()};
    const QList<Instalment> plan =
        TaxAgreement::schedule(agreement.total, agreement.downPercent, months, agreement.firstDue, agreement.signedOn);
    // schedule knows nothing of earlier payments, so they are brought over here. A new agreement
    // has none and gets the plan unchanged.
    const CarriedPlan carried = carryPayments(old_ ? old_->instalments : QList<Instalment>{}, plan);
    agreement.instalments = carried.instalments;
    // Carried payments settle or reopen the plan as a tick would.
    if (old_) agreement.status = TaxAgreement::statusAfter(agreement.instalments, agreement.status);
    QPointer<AgreementForm> self(this);
    // Set before the first suspension, as the user can click again from that moment.
    saving_ = true;
    save_->setEnabled(false);
    Future<bool> asked = confirmUnticking(carried.unticked);
    const bool goOn = co_await asked;
    // The sheet may have been closed during the question. From here on only locals may be used
    // until this check has passed.
    if (!self) co_return;
    if (!goOn) {
      // Refused: the form is freed for another try with its entries kept, and nothing has been
      // written.
      saving_ = false;
      save_->setEnabled(true);
      co_return;
    }
    ProviderContainer& container = container_;
    std::exception_ptr failed;
    try {
      Future<void> write = container.read(taxAgreementsRepositoryProvider)->upsert(agreement);
      co_await write;
    } catch (...) {
      // Kept for later, so that success and failure both pass the check on the form and the
      // release of the button below.
      failed = std::current_exception();
    }
    if (!self) co_return;
    saving_ = false;
    save_->setEnabled(true);
    if (failed) {
      failure_->setText(texts::writeFailed.in(*container.read(appL10nProvider)) + errorMessage(failed));
      failure_->show();
      // The sheet stays open, and the next click submits the same entries again.
      co_return;
    }
    // Comes last, after all use of members, as closing the sheet may take the form with it.
    close_(true);
  }

  ProviderContainer& container_;
  QString companyId_;
  // The agreement as it was opened, never changed here: the source of the old payments, id and
  // status.
  std::optional<TaxAgreement> old_;
  CloseForm<bool> close_;
  QString initialPercent_;
  // Once true, a new signing date no longer moves the first due day.
  bool firstDueChosen_ = false;
  // True from just before the question until the write has ended or the user has refused.
  bool saving_ = false;
  QLineEdit* number_ = nullptr;
  QLineEdit* taxKind_ = nullptr;
  QLineEdit* total_ = nullptr;
  QLabel* totalError_ = nullptr;
  QDateEdit* signedOn_ = nullptr;
  QLineEdit* percent_ = nullptr;
  QLineEdit* months_ = nullptr;
  QLabel* monthsError_ = nullptr;
  QDateEdit* firstDue_ = nullptr;
  QLabel* preview_ = nullptr;
  QLineEdit* note_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace

QDate proposedFirstDue(const QDate& signedOn) {
  // Counting starts at the first because addMonths on the 31st would cut the day to the month's
  // end. For 31 January 2025 this is 1 February, and the 30 days added below reach 3 March.
  const QDate firstOfNext = QDate(signedOn.year(), signedOn.month(), 1).addMonths(1);
  return firstOfNext.addDays(signedOn.day() - 1);
}

Future<void> showAgreementDialog(QWidget* context, ProviderContainer& container, std::optional<TaxAgreement> agreement) {
  // Read once, when the sheet opens: the agreement is saved under this company even if the
  // selection changes meanwhile.
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  Future<std::optional<bool>> sheet = showFormSheet<bool>(
      context, container,
      [&container, id = *companyId, agreement](CloseForm<bool> close) {
        // The lambda owns copies of the id and the agreement, so it does not depend on the
        // caller's variables.
        return new AgreementForm(container, id, agreement, std::move(close));
      },
      560);
  // The result is dropped, as the form has already written when it closes with true.
  co_await sheet;
}

}  // namespace vt
