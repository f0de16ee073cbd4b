/*
 * Builds the month page once and refills it on every change. The constructor lays out the fixed
 * widgets; refresh() then watches the providers, sets the texts and rebuilds the rows of `list_`
 * for `month_`. A month step, a tick and a change in a watched provider all end in refresh(), so
 * what is drawn follows from `month_`, `ticks_` and the provider values. Ticks are held in memory
 * for the company in `ticksOf_` and written through the preferences service.
 */
#include "features/deadlines/presentation/deadlines_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/deadlines/data/tax_agreements_stream.h"
#include "features/deadlines/domain/deadline_count.h"
#include "features/deadlines/domain/kosovo_calendar.h"
#include "features/deadlines/presentation/agreements_section.h"
#include "features/deadlines/presentation/deadline_status.h"
#include "features/deadlines/presentation/deadlines_view_texts.h"
#include "features/deadlines/instalment_row.h"
#include "features/deadlines/deadlines_texts.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/rent/data/rent_repository.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/month_stepper.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/skeleton.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = deadlines_view_texts;

namespace {

// Joins code and period, so the same kind of deadline has a separate tick for each period. The key
// is also what is stored: a changed format would no longer match the ticks already kept.
QString keyOf(const Deadline& deadline) { return deadline.code + QLatin1Char('-') + deadline.period; }

// A calendar deadline's card: badge, title, period and day, status, tick.
class DeadlineCard : public AppCard {
 public:
  DeadlineCard(const AppL10n& l10n, const Deadline& deadline, bool ticked, const QDate& today,
               std::function<void(bool)> onTick) {
    setObjectName(QStringLiteral("deadline:") + keyOf(deadline));
    auto* body = new QWidget;
    auto* line = new QHBoxLayout(body);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(deadlineBadge(deadline.code));
    // This local does not hide the namespace alias of the same name in `texts::period` below: a
    // name before `::` is looked up among namespaces and types, not variables.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = makeLabel(KosovoCalendar::title(deadline, l10n), TextRole::titleSmall);
    title->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(makeLabel(texts::period.in(l10n) + QLatin1Char(' ') + deadline.period + QStringLiteral(" · ") +
                                   formatDate(deadline.date),
                               TextRole::bodySmall));
    const DeadlineStatus status = calendarStatus(l10n, deadline, ticked, today);
    status_ = makeLabel(status.text, TextRole::bodyMedium);
    status_->setObjectName(QStringLiteral("deadlineStatus"));
    setTone(status_, toneName(status.tone));
    // Two holders for the one status label: `below_` under the texts for narrow windows, `beside_`
    // next to the tick for wide ones. The label starts in `beside_` and resizeEvent() moves it.
    below_ = new QWidget;
    below_->setLayout(new QVBoxLayout);
    below_->layout()->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(below_);
    line->addLayout(texts, 1);
    beside_ = new QWidget;
    beside_->setLayout(new QVBoxLayout);
    beside_->layout()->setContentsMargins(0, 0, 0, 0);
    beside_->layout()->addWidget(status_);
    line->addWidget(beside_);
    auto* box = new QCheckBox;
    box->setObjectName(QStringLiteral("deadlineTick"));
    box->setChecked(ticked);
    // Connected after setChecked(), so showing a stored tick does not emit toggled into onTick;
    // otherwise building a ticked card would write the ticks and refresh again.
    QObject::connect(box, &QCheckBox::toggled, box, [onTick](bool on) { onTick(on); });
    line->addWidget(box);
    setChild(body);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    AppCard::resizeEvent(event);
    // The window's width decides, not the card's, so the layout follows the window even where the
    // page's margins make the card narrower.
    const bool compact = ResponsiveContext::isCompactWidth(window() ? window()->width() : width());
    QWidget* target = compact ? below_ : beside_;
    // Adding the label to the other holder's layout also reparents it. The parent check skips this
    // while the width stays on the same side of the limit, as resize events come in quick
    // succession.
    if (status_->parentWidget() != target) target->layout()->addWidget(status_);
    below_->setVisible(compact);
    beside_->setVisible(!compact);
  }

 private:
  QLabel* status_ = nullptr;
  QWidget* below_ = nullptr;
  QWidget* beside_ = nullptr;
};

}  // namespace

DeadlinesScreen::DeadlinesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("DeadlinesScreen"));
  const QDate today = QDate::currentDate();
  // Always the first of the month at the start; only its year and month are compared with the
  // instalments' due dates.
  month_ = QDate(today.year(), today.month(), 1);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(12);
  // Header, stepper and help start with empty texts because refresh() sets them in the current
  // language, and sets them again when the language changes.
  header_ = new PageHeader(QString(), QString(), {}, {}, content);
  header_->setObjectName(QStringLiteral("deadlinesHeader"));
  column->addWidget(header_);
  stepper_ = new MonthStepper(month_, QString(), [this](QDate month) {
    month_ = month;
    refresh();
  });
  stepper_->setObjectName(QStringLiteral("deadlinesMonth"));
  column->addWidget(stepper_, 0, Qt::AlignLeft);
  help_ = makeLabel(QString(), TextRole::bodySmall);
  help_->setWordWrap(true);
  column->addWidget(help_);
  loading_ = new SkeletonList(3, 72);
  loading_->setObjectName(QStringLiteral("deadlinesLoading"));
  column->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("deadlinesFailed"));
  column->addWidget(failed_);
  // Only this inner layout is emptied and refilled. The widgets around it live as long as the
  // page.
  list_ = new QVBoxLayout;
  list_->setSpacing(8);
  column->addLayout(list_);
  column->addSpacing(12);
  // The section has its own watcher, loading and error widgets, so it takes nothing from this page
  // but the container.
  column->addWidget(new AgreementsSection(container, content));
  column->addStretch(1);
  setScrollingPage(this, content, 1100);
  // Has to come last: refresh() uses the header, stepper, help, loading, error and list pointers
  // without checking them.
  refresh();
}

void DeadlinesScreen::tick(const QString& key, bool ticked) {
  if (ticked) ticks_.insert(key);
  else ticks_.remove(key);
  // The whole set is written, not just the changed key, under the company it was loaded for.
  // Before a first company is seen `ticksOf_` is empty and nothing is written.
  if (ticksOf_) std::ignore = watcher_.container().read(preferencesServiceProvider)->writeDeadlinesDone(*ticksOf_, ticks_);
  refresh();
}

void DeadlinesScreen::refresh() {
  ProviderContainer& container = watcher_.container();
  // All providers are watched before the early return further down, so a list that arrives or
  // changes later still leads back here.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<Company> company = watcher_.watch(selectedCompanyProvider);
  const AsyncValue<QList<Employee>> employees = watcher_.watch(employeesStreamProvider);
  const AsyncValue<QList<RentContract>> rents = watcher_.watch(rentsStreamProvider);
  const AsyncValue<QList<TaxAgreement>> agreements = watcher_.watch(taxAgreementsStreamProvider);

  header_->setTitle(deadlines_texts::deadlines.in(l10n));
  header_->setSubtitle(texts::whatPrefix.in(l10n) + (company ? company->name : QString()) + texts::whatSuffix.in(l10n));
  stepper_->setMonth(month_, formatMonth(month_, l10n.localeName()));
  help_->setText(texts::help.in(l10n));

  // Ticks are read only when the company changes; after a tick the set in memory is already
  // current. An empty `ticksOf_` differs from every id, so the first company always loads its
  // ticks.
  if (company && company->id != ticksOf_) {
    ticksOf_ = company->id;
    ticks_ = container.read(preferencesServiceProvider)->readDeadlinesDone(company->id);
  }

  // A list that failed before its first value is the page's error; one still
  // on its way keeps the page loading: neither may pass for an empty list.
  const std::exception_ptr failure = !employees.hasValue() && employees.hasError() ? employees.error()
                                     : !rents.hasValue() && rents.hasError()       ? rents.error()
                                     : !agreements.hasValue() && agreements.hasError() ? agreements.error()
                                                                                       : std::exception_ptr();
  // Asks for a value, not for the absence of an error: a list that fails after its first value
  // still counts as arrived and its last value is used.
  const bool waiting = !employees.hasValue() || !rents.hasValue() || !agreements.hasValue();
  failed_->setVisible(static_cast<bool>(failure));
  if (failure) {
    failed_->setError(failure);
    // The flags are copied into the handler because the list states are locals of this call.
    // Employees and leases are reloaded only if they had failed, the agreements on every retry.
    failed_->setRetry([this, employeesFailed = !employees.hasValue() && employees.hasError(),
                       rentsFailed = !rents.hasValue() && rents.hasError()] {
      ProviderContainer& providers = watcher_.container();
      if (employeesFailed) providers.invalidate(employeesStreamProvider);
      if (rentsFailed) providers.invalidate(rentsStreamProvider);
      providers.invalidate(taxAgreementsStreamProvider);
    });
  }
  // A list that failed without a value makes `waiting` true as well, so the failure is tested too,
  // or the skeleton would show next to the error.
  loading_->setVisible(!failure && waiting);
  // Cleared before the return, so rows of the previous month or company do not stay under the
  // skeleton or the error.
  clearLayout(list_);
  if (failure || waiting) return;

  const QDate today = QDate::currentDate();
  QList<std::pair<TaxAgreement, Instalment>> instalments;
  // Past the return above all three lists hold a value, which is what allows valueOrNull() to be
  // dereferenced here and below.
  for (const TaxAgreement& agreement : *agreements.valueOrNull()) {
    // The instalments of a broken agreement are left out of the month altogether, even unpaid
    // ones.
    if (agreement.status == AgreementStatus::broken) continue;
    for (const Instalment& instalment : agreement.instalments)
      if (instalment.due.year() == month_.year() && instalment.due.month() == month_.month())
        instalments << std::pair(agreement, instalment);
  }
  // Stable, so instalments due on the same day keep the order of their agreements: dues on the
  // 20th, 5th and 20th come out as the 5th, then the first 20th, then the second.
  std::stable_sort(instalments.begin(), instalments.end(),
                   [](const auto& a, const auto& b) { return a.second.due < b.second.due; });

  QList<Deadline> calendar;
  // Without a company there are no flags to compute and the calendar stays empty. With one, the
  // flags drawn from its data and the two lists decide which kinds of deadline forMonth() is asked
  // for.
  if (company) {
    const FilingFlags flags = filingFlags(*company, *employees.valueOrNull(), *rents.valueOrNull());
    calendar = KosovoCalendar::forMonth(month_, flags.payroll, flags.rent, flags.corporate, flags.vat);
  }

  // Shown only when both lists are empty; a month with instalments alone gets no such card.
  if (instalments.isEmpty() && calendar.isEmpty()) {
    QLabel* none = makeLabel(texts::nothingDue.in(l10n), TextRole::bodyMedium);
    auto* card = new AppCard(none);
    card->setObjectName(QStringLiteral("nothingDue"));
    list_->addWidget(card);
  }
  for (const auto& [agreement, instalment] : instalments)
    list_->addWidget(new InstalmentRow(container, agreement, instalment, today, true));
  for (const Deadline& deadline : calendar) {
    const QString key = keyOf(deadline);
    // The key is captured by value, as the handler outlives this loop and its `deadline`.
    list_->addWidget(new DeadlineCard(l10n, deadline, ticks_.contains(key), today,
                                      [this, key](bool on) { tick(key, on); }));
  }
}

}  // namespace vt
