/*
 * Gives staff the list of company applications as cards, on which they open the certificate and
 * approve or reject. A ReadCardList reads the applications from the repository and asks card() for
 * each one's widget. A decision runs through review(): it asks for a note, sends the verdict,
 * after an approval sees to the accountant's invitation, and then reloads the list. busy_ links
 * these parts, as setBusy() switches the buttons already on screen and card() reads the flag for
 * new ones. The coroutines can outlast the tab, so review() checks that it still exists before
 * touching it.
 */
#include "features/onboarding/presentation/applications_admin_tab.h"

#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "features/companies/data/accountant_invites_repository.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/domain/module_title.h"
#include "features/companies/invite_accountant_dialog.h"
#include "features/companies/units_editor.h"
#include "features/onboarding/onboarding_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/flow_layout.h"
#include "ui/modal_dialog.h"
#include "ui/progress_ring.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kInbox{0xe156};
constexpr AppIcon kDocument{0xe873};
constexpr AppIcon kCheck{0xe5ca};

// Reads one text field of the company draft. A missing key falls back to a null Json, and that,
// like a number or any other value that is not a string, comes out as an empty QString, so callers
// need just one isEmpty() check.
QString draftText(const CompanyApplication& application, const char* key) {
  const Json value = application.company.value(key, Json());
  return value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed() : QString();
}

// The note the staff add to a review; none when they cancel.
Future<std::optional<QString>> askReviewNote(QWidget* context, const AppL10n& l10n, const QString& title,
                                             const QString& confirm, bool approve) {
  auto* dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("reviewDialog"));
  dialog->setWindowTitle(title);
  dialog->setMinimumWidth(440);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(10);
  QLabel* heading = makeLabel(title, TextRole::titleLarge, dialog);
  heading->setWordWrap(true);
  column->addWidget(heading);
  column->addWidget(makeLabel(onboarding_texts::noteToApplicant.in(l10n), TextRole::labelMedium, dialog));
  auto* note = new QPlainTextEdit(dialog);
  note->setObjectName(QStringLiteral("reviewNote"));
  note->setPlaceholderText(onboarding_texts::noteHint.in(l10n));
  // Room for three lines of text plus 20 pixels for frame and margins: a line spacing of 17 gives
  // 17 * 3 + 20 = 71.
  note->setFixedHeight(note->fontMetrics().lineSpacing() * 3 + 20);
  column->addWidget(note);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = new QPushButton(onboarding_texts::cancel.in(l10n), dialog);
  cancel->setObjectName(QStringLiteral("reviewCancel"));
  cancel->setProperty("variant", QStringLiteral("text"));
  auto* ok = new QPushButton(confirm, dialog);
  ok->setObjectName(QStringLiteral("reviewConfirm"));
  // The filled look marks approval; a rejection passes an empty variant, so its confirm button is
  // not emphasised in the same way.
  ok->setProperty("variant", approve ? QStringLiteral("filled") : QString());
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  // Turns the dialog's result into the answer. Cancel and Escape both reject and give nullopt,
  // while confirming with nothing typed gives an empty string that is still a value; review()
  // needs that difference, as a note is optional. The text field is a child of the dialog handed
  // to this callback, so it can still be read.
  return showModal<std::optional<QString>>(dialog, [note](QDialog&, int code) -> std::optional<QString> {
    if (code != QDialog::Accepted) return std::nullopt;
    return note->toPlainText().trimmed();
  });
}

}  // namespace

// Joins email, NUI, city, VAT state and date with dots. Pieces may go in empty, since they are all
// filtered out once before the join.
QString ApplicationsAdminTab::detailLine(const CompanyApplication& application, const AppL10n& l10n) {
  QStringList parts{application.applicantEmail};
  // Needs its own check, because with the prefix the piece would never be empty and the filter
  // below would let a bare "NUI " through.
  if (!application.nui().isEmpty()) parts << QStringLiteral("NUI ") + application.nui();
  parts << application.city();
  const Json vat = application.company.value("is_vat_registered", Json(false));
  // Only a boolean true counts as registered. A missing field, a null or the text "true" reads as
  // exempt.
  parts << (vat.is_boolean() && vat.get<bool>() ? onboarding_texts::registeredForVat.in(l10n)
                                                : onboarding_texts::vatExempt.in(l10n));
  if (application.createdAt) parts << formatDate(application.createdAt->toLocalTime().date());
  parts.removeAll(QString());
  return parts.join(QStringLiteral(" · "));
}

// Makes one line for each business unit, in the order of the draft. Activity keys are turned into
// labels in the given language, and pieces that are blank after trimming are dropped: a unit named
// "Bar" with just the address "Main 1" gives the label, then "Bar · Main 1".
QStringList ApplicationsAdminTab::unitLines(const CompanyApplication& application, const AppL10n& l10n) {
  QStringList lines;
  for (const BusinessUnit& unit : BusinessUnit::listFrom(application.company.value("units", Json()))) {
    QStringList activities;
    for (const QString& key : unit.activities) activities << activityLabel(l10n, key);
    QStringList parts{unit.name, unit.city, unit.address, unit.number, activities.join(QStringLiteral(", "))};
    QStringList kept;
    for (const QString& part : parts)
      if (!part.trimmed().isEmpty()) kept << part.trimmed();
    lines << onboarding_texts::businessUnits.in(l10n) + QStringLiteral(": ") + kept.join(QStringLiteral(" · "));
  }
  return lines;
}

// Wires the list to its three callbacks, subscribes to the language and starts the first read.
// When the language changes, the watcher calls showAgain() on the list and not reload().
ApplicationsAdminTab::ApplicationsAdminTab(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] {
        if (list_) list_->showAgain();
      }) {
  setObjectName(QStringLiteral("ApplicationsAdminTab"));
  // Looks the texts up at each call instead of keeping them, so cards built after a language
  // change use the new language.
  const auto l10n = [this]() -> const AppL10n& { return *watcher_.container().read(appL10nProvider); };
  list_ = new ReadCardList<CompanyApplication>(
      container, QStringLiteral("applications"), kInbox,
      {.read = [this] { return watcher_.container().read(companyApplicationsRepositoryProvider)->all(); },
       .card = [this, l10n](const CompanyApplication& application) { return card(application, l10n()); },
       .emptyTitle = [l10n] { return onboarding_texts::noApplications.in(l10n()); }},
      this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  // Called for the subscription alone, its result is dropped; the l10n lambda uses read(), which
  // does not stand in for it.
  watcher_.watch(appL10nProvider);
  reload();
}

// Hands back the list's own future, so review() can wait until the reading is over.
Future<void> ApplicationsAdminTab::reload() { return list_->reload(); }

// Builds the card from top to bottom: title with pills, details, modules, units, accountant,
// notes, then the certificate and the review buttons. Optional parts are added only when they have
// content, so a sparse application gives a short card without gaps.
QWidget* ApplicationsAdminTab::card(const CompanyApplication& application, const AppL10n& l10n) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  const QString legalForm = draftText(application, "legal_form");
  QLabel* title = makeLabel(application.name() + (legalForm.isEmpty() ? QString() : QStringLiteral(" · ") + legalForm),
                            TextRole::titleMedium, content);
  title->setObjectName(QStringLiteral("applicationTitle"));
  title->setWordWrap(true);
  titleRow->addWidget(title, 1);
  // Anything that is neither approved nor rejected is labelled as in review, while the buttons
  // below depend on isPending().
  auto* status = application.isApproved()   ? new AppPill(onboarding_texts::approved.in(l10n), PillTone::success)
                 : application.isRejected() ? new AppPill(onboarding_texts::rejected.in(l10n), PillTone::danger)
                                            : new AppPill(onboarding_texts::inReview.in(l10n), PillTone::warning);
  status->setObjectName(QStringLiteral("applicationStatus"));
  titleRow->addWidget(status);
  // Any kind other than "own" is labelled as an office client.
  auto* kind = new AppPill(application.kind == QStringLiteral("own") ? onboarding_texts::ownBusiness.in(l10n)
                                                                     : onboarding_texts::officeClient.in(l10n),
                           PillTone::neutral);
  kind->setObjectName(QStringLiteral("applicationKind"));
  titleRow->addWidget(kind);
  column->addLayout(titleRow);
  QLabel* details = makeLabel(detailLine(application, l10n), TextRole::bodySmall, content);
  details->setObjectName(QStringLiteral("applicationDetails"));
  details->setWordWrap(true);
  setTone(details, QStringLiteral("muted"));
  column->addWidget(details);
  const CompanyModuleSet modules = CompanyModuleSet::parseAll(application.company.value("modules", Json()));
  if (!modules.isEmpty()) {
    auto* pills = new QWidget(content);
    auto* flow = new FlowLayout(pills, 6);
    for (CompanyModule module : modules) flow->addWidget(new AppPill(moduleTitle(l10n, module), PillTone::accent));
    column->addWidget(pills);
  }
  for (const QString& line : unitLines(application, l10n)) {
    QLabel* unit = makeLabel(line, TextRole::bodySmall, content);
    unit->setWordWrap(true);
    setTone(unit, QStringLiteral("muted"));
    column->addWidget(unit);
  }
  const QString accountant = draftText(application, "accountant_email");
  if (!accountant.isEmpty()) {
    QLabel* line = makeLabel(onboarding_texts::accountant.in(l10n) + QStringLiteral(": ") + accountant,
                             TextRole::bodySmall, content);
    setTone(line, QStringLiteral("muted"));
    column->addWidget(line);
  }
  if (!application.note.isEmpty()) {
    QLabel* note = makeLabel(application.note, TextRole::bodyMedium, content);
    note->setWordWrap(true);
    column->addWidget(note);
  }
  if (!application.reviewNote.isEmpty()) {
    // The row names the reviewer by user id only, which says nothing to
    // staff: the note stands alone.
    QLabel* review = makeLabel(application.reviewNote, TextRole::bodySmall, content);
    review->setObjectName(QStringLiteral("applicationReview"));
    review->setWordWrap(true);
    setTone(review, QStringLiteral("muted"));
    column->addWidget(review);
  }
  // The review buttons stand at the right, or on a row of their own below
  // where they do not fit beside the certificate.
  auto* bottomHost = new QWidget(content);
  auto* bottom = new FlowLayout(bottomHost, 8);
  // A path that is absent and one that is present but empty are treated alike: a muted line takes
  // the place of the button.
  if (!application.certificatePath || application.certificatePath->isEmpty()) {
    QLabel* none = makeLabel(onboarding_texts::noCertificate.in(l10n), TextRole::bodySmall, content);
    none->setObjectName(QStringLiteral("noCertificate"));
    setTone(none, QStringLiteral("muted"));
    bottom->addWidget(none);
  } else {
    auto* open = new QPushButton(kDocument.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }),
                                 onboarding_texts::openCertificate.in(l10n), content);
    open->setObjectName(QStringLiteral("openCertificate"));
    // The handler keeps its own copy of the application, because the parameter is a reference that
    // need not live until the click.
    connect(open, &QPushButton::clicked, this, [this, application] { openCertificate(application); });
    bottom->addWidget(open);
  }
  // Decided applications get no buttons, so a verdict can be given from here only while the
  // application is pending.
  if (application.isPending()) {
    auto* reject = new QPushButton(onboarding_texts::reject.in(l10n), content);
    // setBusy() finds the review buttons by the "reject:" and "approve:" prefixes, so a change to
    // these names has to be made there too.
    reject->setObjectName(QStringLiteral("reject:") + application.id);
    reject->setProperty("variant", QStringLiteral("text"));
    reject->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::of(this).colors().error.name()));
    // A card built while a review is being sent starts with its buttons off; setBusy() reaches
    // only the cards that exist when it is called.
    reject->setEnabled(!busy_);
    connect(reject, &QPushButton::clicked, this, [this, application] { review(application, false); });
    auto* approve = new QPushButton(kCheck.toIcon(18, QColor(0x24, 0x27, 0x2B)), onboarding_texts::approve.in(l10n),
                                    content);
    approve->setObjectName(QStringLiteral("approve:") + application.id);
    approve->setProperty("variant", QStringLiteral("filled"));
    approve->setEnabled(!busy_);
    connect(approve, &QPushButton::clicked, this, [this, application] { review(application, true); });
    // The two stay together, at the right end of their row.
    QWidget* review = unbrokenRow({reject, approve});
    bottom->addWidget(review);
    bottom->setAlignment(review, Qt::AlignRight);
  }
  column->addWidget(bottomHost);
  auto* frame = new AppCard(content, {16, 14, 16, 14});
  frame->setObjectName(QStringLiteral("application:") + application.id);
  return frame;
}

// Stores the flag for cards still to be built and switches the buttons of those already there.
// Matching on the name prefix leaves the certificate buttons usable during a review.
void ApplicationsAdminTab::setBusy(bool busy) {
  busy_ = busy;
  for (QPushButton* button : findChildren<QPushButton*>()) {
    const QString name = button->objectName();
    if (name.startsWith(QStringLiteral("approve:")) || name.startsWith(QStringLiteral("reject:")))
      button->setEnabled(!busy);
  }
}

// Fetches a link for the certificate and opens it outside the application. The application is
// taken by value, so the coroutine owns it while it waits, and no member is touched after the
// wait.
Future<void> ApplicationsAdminTab::openCertificate(CompanyApplication application) {
  Future<std::optional<QString>> signing =
      watcher_.container().read(companyApplicationsRepositoryProvider)->certificateUrl(application);
  try {
    const std::optional<QString> link = co_await signing;
    if (link) QDesktopServices::openUrl(QUrl(*link));
  } catch (...) {
    // A missing link opens nothing.
  }
}

// Carries one decision from question to reloaded list. It takes the application by value, because
// the card that started it may be gone before the coroutine ends, and fetches what it needs from
// the tab before the first wait.
Future<void> ApplicationsAdminTab::review(CompanyApplication application, bool approve) {
  if (busy_) co_return;
  // Taken now because watcher_ belongs to the tab; after a wait the work goes on through this
  // pointer even if the tab has been closed. The container itself must outlive the coroutine.
  ProviderContainer* container = &watcher_.container();
  // Holding the shared pointer keeps these texts valid across the waits, so the messages stay in
  // the language the dialog was opened in.
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  // Becomes null when the tab is destroyed, which can happen during any co_await below; each use
  // of the tab after a wait tests it first.
  QPointer<ApplicationsAdminTab> self(this);
  const QString title = (approve ? onboarding_texts::approveTitle : onboarding_texts::rejectTitle).in(*l10n) +
                        application.name() + QStringLiteral("?");
  Future<std::optional<QString>> asking =
      askReviewNote(this, *l10n, title, (approve ? onboarding_texts::approve : onboarding_texts::reject).in(*l10n),
                    approve);
  const std::optional<QString> note = co_await asking;
  // Stops on cancel, but not on an empty note. Nothing has been sent and busy_ is still false, so
  // there is nothing to undo.
  if (!note || !self) co_return;
  setBusy(true);
  try {
    Future<std::optional<QString>> reviewing =
        container->read(companyApplicationsRepositoryProvider)->review(application.id, approve, *note);
    const std::optional<QString> companyId = co_await reviewing;
    if (self)
      showSnackBar(self, (approve ? onboarding_texts::approvedDone : onboarding_texts::rejectedDone).in(*l10n));
    // Runs only for an approval that returned a company id. A rejection, or an approval without an
    // id, goes straight on to the reload.
    if (approve && companyId) {
      const QString accountant = draftText(application, "accountant_email");
      if (!accountant.isEmpty()) {
        // Has its own handler because the approval already stands at this point: a failed
        // invitation shows its error and does not count as a failed review. The invitation is sent
        // even if the tab has been closed meanwhile; just the messages need it.
        try {
          Future<void> inviting = container->read(accountantInvitesRepositoryProvider)->invite(*companyId, accountant);
          co_await inviting;
          if (self) showSnackBar(self, onboarding_texts::invitationWentTo.in(*l10n) + accountant);
        } catch (...) {
          if (self) showSnackBar(self, errorMessage(std::current_exception()));
        }
      } else if (self) {
        // With no accountant named in the application, staff are offered the invitation dialog
        // instead. It needs the tab as its parent, so it is skipped once the tab is gone.
        Future<bool> inviting = showInviteAccountantDialog(self, *container, *companyId, application.name(), true);
        co_await inviting;
      }
    }
  } catch (...) {
    // Shows the error and then falls through, so the buttons come back and the list is read again
    // after a failure too. The waiting has to stay outside, as C++ does not allow co_await in a
    // handler.
    if (self) showSnackBar(self, errorMessage(std::current_exception()));
  }
  if (!self) co_return;
  // Cleared before the reload, because card() copies the flag into new buttons: cards built while
  // it was still true would come up disabled.
  setBusy(false);
  Future<void> reloading = reload();
  co_await reloading;
}

}  // namespace vt
