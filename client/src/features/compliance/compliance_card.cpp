/*
 * Shows the findings of the book check as counters and cards, in one of two modes. A card from the
 * public constructor gathers its sources in refresh(), stops there while the gate is not ready,
 * and otherwise runs the checks and passes the result to showFindings(); the watcher's callback is
 * refresh() again. A card from given() does none of this and relies on its page to call
 * showFindings().
 */
#include "features/compliance/compliance_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "features/compliance/compliance_texts.h"
#include "features/compliance/data/book_sources.h"
#include "features/compliance/presentation/finding_card.h"
#include "features/compliance/presentation/issue_text.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/section_title.h"
#include "ui/skeleton.h"

namespace vt {

namespace texts = compliance_texts;

ComplianceCard::ComplianceCard(ProviderContainer& container, AppRouter& router, int limit, QWidget* parent)
    : ComplianceCard(container, router, limit, true, parent) {}

ComplianceCard* ComplianceCard::given(ProviderContainer& container, AppRouter& router, int limit, QWidget* parent) {
  return new ComplianceCard(container, router, limit, false, parent);
}

ComplianceCard::ComplianceCard(ProviderContainer& container, AppRouter& router, int limit, bool own, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router), limit_(limit) {
  setObjectName(QStringLiteral("ComplianceCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* counters = new QWidget;
  auto* row = new QHBoxLayout(counters);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  errors_ = new AppPill(QString(), PillTone::danger);
  errors_->setObjectName(QStringLiteral("complianceErrors"));
  warnings_ = new AppPill(QString(), PillTone::warning);
  warnings_->setObjectName(QStringLiteral("complianceWarnings"));
  notes_ = new AppPill(QString(), PillTone::neutral);
  notes_->setObjectName(QStringLiteral("complianceNotes"));
  for (AppPill* pill : {errors_, warnings_, notes_}) row->addWidget(pill);
  title_ = new SectionTitle(QString(), counters);
  title_->setObjectName(QStringLiteral("complianceTitle"));
  column->addWidget(title_);
  loading_ = new SkeletonList(2, 64);
  loading_->setObjectName(QStringLiteral("complianceLoading"));
  column->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("complianceFailed"));
  column->addWidget(failed_);
  list_ = new QVBoxLayout;
  list_->setSpacing(8);
  column->addLayout(list_);
  // refresh() makes the first watch calls. A given card never runs it and so subscribes to
  // nothing, which is why the loading and error widgets are hidden by hand here.
  if (own) {
    refresh();
  } else {
    loading_->hide();
    failed_->hide();
  }
}

void ComplianceCard::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  ListGate gate(watcher_);
  const BookSources sources = watchBookSources(watcher_, gate);
  setVisible(sources.company.has_value());
  // Old findings go before the gate's state is acted on, so that none stay beside the skeletons or
  // the error.
  clearLayout(list_);
  failed_->setVisible(static_cast<bool>(gate.failure()));
  loading_->setVisible(gate.waiting());
  if (gate.failure()) {
    failed_->setError(gate.failure());
    failed_->setRetry(gate.retry());
  }
  if (!sources.company || !gate.ready()) {
    title_->setTitle(texts::checks.in(l10n));
    for (AppPill* pill : {errors_, warnings_, notes_}) pill->hide();
    return;
  }

  showFindings(l10n, ComplianceChecks::run(sources.inputs));
}

void ComplianceCard::showFindings(const AppL10n& l10n, const QList<ComplianceIssue>& issues) {
  // Cleared here too, as a page with a given card calls this directly, without refresh() before
  // it.
  clearLayout(list_);
  int counts[3] = {0, 0, 0};
  // The severity's number is the index into counts, labels and pills, so its order must stay
  // error, warning, note. Severities 0, 0, 2 give the counts 2, 0, 1: two errors, a hidden
  // warnings pill and one note.
  for (const ComplianceIssue& issue : issues) ++counts[static_cast<int>(issue.severity)];
  title_->setTitle(checksTitle(l10n, static_cast<int>(issues.size())));
  const CountedText* labels[3] = {&texts::errors, &texts::warnings, &texts::notes};
  AppPill* pills[3] = {errors_, warnings_, notes_};
  for (int i = 0; i < 3; ++i) {
    pills[i]->setText(labels[i]->of(l10n, counts[i]));
    pills[i]->setVisible(counts[i] > 0);
  }

  if (issues.isEmpty()) {
    list_->addWidget(cleanBooksCard(l10n));
    return;
  }
  // limit_ caps the cards only; the counters and the number handed to the title cover every issue.
  // With 12 issues and a limit of 5, the title gets 12 and five cards follow.
  for (qsizetype i = 0; i < issues.size() && i < limit_; ++i) {
    const RouteName route = routeFor(issues[i].kind);
    list_->addWidget(findingCard(l10n, issues[i], [this, route] { router_.goNamed(route); }));
  }
}

}  // namespace vt
