/*
 * Lists the company's tax agreements as cards with status, progress and instalments, and offers to
 * create, edit, void and delete them. refresh watches the language and the agreements stream, and
 * the watcher runs it again when either changes. Each run throws the cards away and builds new
 * ones, so nothing may be kept in a card or point to one. Menu actions write to the repository
 * without touching the cards. Their failures come back through reportFailure to one label above
 * the list.
 */
#include "features/deadlines/presentation/agreements_section.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "features/deadlines/data/tax_agreements_repository.h"
#include "features/deadlines/data/tax_agreements_stream.h"
#include "features/deadlines/presentation/agreement_dialog.h"
#include "features/deadlines/presentation/deadlines_view_texts.h"
#include "features/deadlines/instalment_row.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/modal_dialog.h"
#include "ui/progress_line.h"
#include "ui/skeleton.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = deadlines_view_texts;

namespace {

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kMore{0xe5d4};

// Runs a write and hands its failure's text to `failed`.
Future<void> reportFailure(QPointer<QWidget> owner, Future<void> pending, std::function<void(const QString&)> failed) {
  try {
    co_await pending;
  } catch (...) {
    // The owner may be destroyed while the write runs; `failed` is then not called.
    if (owner) failed(errorMessage(std::current_exception()));
  }
}

// Joins the paid sum with the one state that matters most, and writes the matching tone to `tone`,
// which must not be null. The order of the branches decides: a voided agreement does not report
// late instalments, and a late one comes before the next one due. With unpaid parts due 1 May and
// 1 June, 10 May shows one overdue; once May is paid it shows 1 June.
QString statusLine(const AppL10n& l10n, const TaxAgreement& agreement, const QDate& today, QString* tone) {
  const QString paid = tr3(l10n, formatMoney(agreement.paid()) + QStringLiteral(" of ") + formatMoney(agreement.total) + QStringLiteral(" paid"),
                           QStringLiteral("Paguar ") + formatMoney(agreement.paid()) + QStringLiteral(" nga ") + formatMoney(agreement.total),
                           QStringLiteral("Plaćeno ") + formatMoney(agreement.paid()) + QStringLiteral(" od ") + formatMoney(agreement.total));
  QString state;
  if (agreement.status == AgreementStatus::done) {
    state = texts::settled.in(l10n);
    *tone = QStringLiteral("done");
  } else if (agreement.status == AgreementStatus::broken) {
    state = texts::voided.in(l10n);
    *tone = QStringLiteral("error");
  } else if (const auto late = agreement.overdue(today); !late.isEmpty()) {
    state = texts::instalmentsOverdue.of(l10n, late.size());
    *tone = QStringLiteral("error");
  } else if (const auto next = agreement.next()) {
    state = texts::nextInstalment.in(l10n) + QStringLiteral(": ") + formatDate(next->due) + QStringLiteral(" · ") +
            formatMoney(next->amount);
    *tone = QStringLiteral("muted");
  } else {
    // Reached when the status is active but nothing is unpaid, for instance when a fully paid
    // agreement is voided and then made active again from the menu, which sets the status
    // directly.
    state = texts::settled.in(l10n);
    *tone = QStringLiteral("muted");
  }
  return paid + QStringLiteral(" · ") + state;
}

}  // namespace

// The watcher is built before the widgets that refresh uses. That works because nothing is watched
// until the first refresh at the end of this constructor.
AgreementsSection::AgreementsSection(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("AgreementsSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* head = new QHBoxLayout;
  title_ = makeLabel(QString(), TextRole::titleMedium);
  title_->setWordWrap(true);
  head->addWidget(title_, 1);
  add_ = new QPushButton;
  add_->setObjectName(QStringLiteral("newAgreement"));
  add_->setProperty("variant", "text");
  add_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  // Called without an agreement, the dialog creates a new one.
  connect(add_, &QPushButton::clicked, this, [this] { std::ignore = showAgreementDialog(this, watcher_.container()); });
  head->addWidget(add_);
  column->addLayout(head);
  help_ = makeLabel(QString(), TextRole::bodySmall);
  help_->setWordWrap(true);
  column->addWidget(help_);
  failure_ = makeLabel(QString(), TextRole::bodySmall);
  failure_->setObjectName(QStringLiteral("agreementsFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  // refresh leaves this label alone, so a message survives a rebuild of the cards. It goes when
  // the next void, reactivate or confirmed delete starts.
  failure_->hide();
  column->addWidget(failure_);
  loading_ = new SkeletonList(2, 96);
  column->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("agreementsFailed"));
  // Invalidating the provider makes it load afresh; the watcher then brings the outcome to
  // refresh.
  failed_->setRetry([this] { watcher_.container().invalidate(taxAgreementsStreamProvider); });
  column->addWidget(failed_);
  cards_ = new QVBoxLayout;
  cards_->setSpacing(12);
  column->addLayout(cards_);
  // Needs every widget above to exist, so it stays last.
  refresh();
}

void AgreementsSection::showFailure(const QString& message) {
  // Read, not watched: a message on show keeps its language until the next one is set.
  failure_->setText(texts::writeFailed.in(*watcher_.container().read(appL10nProvider)) + message);
  failure_->show();
}

void AgreementsSection::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<TaxAgreement>> value = watcher_.watch(taxAgreementsStreamProvider);
  title_->setText(texts::agreements.in(l10n));
  add_->setText(texts::newAgreement.in(l10n));
  // 20 and 12 are also the values AgreementForm starts with, so the text and the form have to
  // change together.
  help_->setText(texts::helpPrefix.in(l10n) + QStringLiteral("20") + texts::helpMiddle.in(l10n) +
                 QStringLiteral("12") + texts::helpSuffix.in(l10n));
  const QList<TaxAgreement>* agreements = value.valueOrNull();
  // A list at hand wins over both: the skeleton and the error view show only while there is none.
  loading_->setVisible(!agreements && !value.hasError());
  failed_->setVisible(!agreements && value.hasError());
  if (!agreements && value.hasError()) failed_->setError(value.error());
  // Comes before the early returns, so that no old card stays beside the skeleton, the error or
  // the empty text.
  clearLayout(cards_);
  if (!agreements) return;
  if (agreements->isEmpty()) {
    QLabel* none = makeLabel(texts::noAgreement.in(l10n), TextRole::bodyMedium);
    auto* card = new AppCard(none);
    card->setObjectName(QStringLiteral("noAgreement"));
    cards_->addWidget(card);
    return;
  }
  // Taken once, so that all cards and rows judge lateness by the same day.
  const QDate today = QDate::currentDate();
  for (const TaxAgreement& agreement : *agreements) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    QStringList first;
    if (!agreement.number.isEmpty()) first << agreement.number;
    if (!agreement.taxKind.isEmpty()) first << agreement.taxKind;
    first << formatMoney(agreement.total);
    QLabel* heading = makeLabel(first.join(QStringLiteral(" · ")), TextRole::titleSmall);
    heading->setWordWrap(true);
    lines->addWidget(heading);
    // Skips row 0, the down payment, to find the regular monthly amount. The last part can differ
    // from it by the rounding. A plan with only a down payment has no such row, and the amount
    // stays empty.
    const auto monthly = std::find_if(agreement.instalments.begin(), agreement.instalments.end(),
                                      [](const Instalment& each) { return each.n != 0; });
    lines->addWidget(makeLabel(formatDate(agreement.signedOn) + QStringLiteral(" · ") +
                                   QString::number(agreement.downPercent, 'f', 0) + QStringLiteral(" % + ") +
                                   QString::number(agreement.months) + QStringLiteral(" × ") +
                                   (monthly != agreement.instalments.end() ? formatMoney(monthly->amount) : QString()),
                               TextRole::bodySmall));
    // Fetches the label just added from the layout to let it wrap; it has to follow that addWidget
    // directly.
    static_cast<QLabel*>(lines->itemAt(lines->count() - 1)->widget())->setWordWrap(true);
    QString tone;
    // Fills `tone` as well, so it has to run before setTone.
    QLabel* status = makeLabel(statusLine(l10n, agreement, today, &tone), TextRole::bodyMedium);
    status->setObjectName(QStringLiteral("agreementStatus"));
    status->setWordWrap(true);
    setTone(status, tone);
    lines->addWidget(status);
    if (!agreement.note.isEmpty()) {
      QLabel* note = makeLabel(agreement.note, TextRole::bodySmall);
      note->setWordWrap(true);
      lines->addWidget(note);
    }
    top->addLayout(lines, 1);
    auto* more = new QToolButton;
    more->setObjectName(QStringLiteral("agreementMenu"));
    more->setAutoRaise(true);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setIcon(kMore.toIcon(20, [](const AppTheme& look) { return look.colors().onSurface; }));
    // Owned by the button, so the menu goes with its card at the next refresh.
    auto* menu = new QMenu(more);
    QAction* editAction = menu->addAction(texts::edit.in(l10n));
    editAction->setObjectName(QStringLiteral("agreementEdit"));
    // Captures a copy: `agreement` refers into a list that lives only as long as this run of
    // refresh, while the action fires later.
    connect(editAction, &QAction::triggered, this,
            [this, agreement] { std::ignore = showAgreementDialog(this, watcher_.container(), agreement); });
    const bool broken = agreement.status == AgreementStatus::broken;
    QAction* switchAction = menu->addAction(broken ? texts::active.in(l10n) : texts::voided.in(l10n));
    switchAction->setObjectName(QStringLiteral("agreementSwitch"));
    connect(switchAction, &QAction::triggered, this, [this, agreement, broken] {
      failure_->hide();
      TaxAgreement changed = agreement;
      // Only the status changes; the instalments keep their ticks, so voiding can be undone with
      // the same entry.
      changed.status = broken ? AgreementStatus::active : AgreementStatus::broken;
      QPointer<AgreementsSection> self(this);
      std::ignore = reportFailure(QPointer<QWidget>(self), watcher_.container().read(taxAgreementsRepositoryProvider)->upsert(changed),
                          [self](const QString& message) {
                            if (self) self->showFailure(message);
                          });
    });
    QAction* deleteAction = menu->addAction(texts::deleteText.in(l10n));
    deleteAction->setObjectName(QStringLiteral("agreementDelete"));
    connect(deleteAction, &QAction::triggered, this, [this, id = agreement.id] {
      // Looked up again at the click, because `l10n` belongs to the run of refresh that built the
      // menu.
      const AppL10n& words = *watcher_.container().read(appL10nProvider);
      // A child of the section, not of the card: a refresh while the question is open removes the
      // card but not the dialog.
      auto* dialog = new QDialog(this);
      dialog->setObjectName(QStringLiteral("deleteAgreementDialog"));
      auto* rows = new QVBoxLayout(dialog);
      rows->addWidget(makeLabel(texts::deleteQuestion.in(words), TextRole::bodyLarge));
      auto* box = new QDialogButtonBox;
      box->addButton(texts::cancel.in(words), QDialogButtonBox::RejectRole);
      QPushButton* confirm = box->addButton(texts::deleteText.in(words), QDialogButtonBox::AcceptRole);
      confirm->setObjectName(QStringLiteral("deleteAgreementConfirm"));
      confirm->setProperty("variant", "filled");
      connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
      connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
      rows->addWidget(box);
      QPointer<AgreementsSection> self(this);
      // open() returns at once, so the deletion hangs on the finished signal. Every code but
      // Accepted leaves the agreement alone.
      connect(dialog, &QDialog::finished, this, [self, id](int code) {
        if (!self || code != QDialog::Accepted) return;
        self->failure_->hide();
        std::ignore = reportFailure(QPointer<QWidget>(self), self->watcher_.container().read(taxAgreementsRepositoryProvider)->remove(id),
                            [self](const QString& message) {
                              if (self) self->showFailure(message);
                            });
      });
      // A new dialog is made for each request, so it deletes itself instead of piling up under the
      // section.
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->open();
    });
    more->setMenu(menu);
    top->addWidget(more, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* bar = new ProgressLine(4);
    bar->setObjectName(QStringLiteral("agreementProgress"));
    // Guards the division: a total of 0 gives an empty bar. With 200 paid of 1000 the bar gets
    // 0.2.
    const double fraction = agreement.total > 0 ? agreement.paid() / agreement.total : 0;
    bar->setValue(fraction,
                  broken ? ProgressLine::Colour([](const AppTheme& look) { return look.colors().error; })
                         : ProgressLine::Colour([](const AppTheme& look) { return look.colors().tertiary; }),
                  [](const AppTheme& look) { return look.colors().surfaceContainerHigh; });
    column->addWidget(bar);
    // Each row receives the whole agreement, as a tick stores all of it and not the single
    // instalment. The final false asks for a plain line without badge or card of its own, since
    // the row already sits in one.
    for (const Instalment& instalment : agreement.instalments)
      column->addWidget(new InstalmentRow(watcher_.container(), agreement, instalment, today, false));
    auto* card = new AppCard(body);
    card->setObjectName(QStringLiteral("agreement:") + agreement.id);
    cards_->addWidget(card);
  }
}

}  // namespace vt
