/*
 * Turns the fiscalisation requests read from the repository into cards and sends staff decisions
 * on the pending ones back to it. The list widget gets a read callback and a card callback; card()
 * takes its text from subtitleOf() and askedOf(). A click on approve or reject starts review(),
 * which waits for the dialog built by askReview(), sends the answer and then reloads the list.
 * busy_ ties review() and card() together: while a decision is being sent, both the buttons on
 * screen and those on newly built cards are disabled.
 */
#include "features/fiscal/presentation/fiscal_requests_admin_tab.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "features/fiscal/data/fiscal_requests_repository.h"
#include "features/fiscal/fiscal_module.h"
#include "features/fiscal/presentation/fiscal_screen_texts.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/flow_layout.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/icon_view.h"
#include "ui/labelled_field.h"
#include "ui/modal_dialog.h"
#include "ui/progress_ring.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = fiscal_screen_texts;

namespace {

constexpr AppIcon kShield{0xe9e0};
constexpr AppIcon kPointOfSale{0xf17e};
constexpr AppIcon kCheck{0xe5ca};

// Gives an empty string both when the key is missing and when its value is not a string, so
// askedOf() can treat the two alike.
QString detailText(const Json& details, const char* key) {
  const auto found = details.find(key);
  if (found == details.end() || !found->is_string()) return {};
  return QString::fromStdString(found->get<std::string>());
}

// What the dialog hands to review(). Both texts are trimmed and may be empty.
struct ReviewAnswer {
  QString number;
  QString note;
};

// The staff's confirmation of a review: for a unit approval the number from
// the tax office, and always a note; none when they cancel.
Future<std::optional<ReviewAnswer>> askReview(QWidget* context, const AppL10n& l10n, const FiscalRequest& request,
                                              bool approve) {
  const QString action = (approve ? texts::approve : texts::reject).in(l10n);
  auto* dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("fiscalReviewDialog"));
  dialog->setWindowTitle(action);
  dialog->setFixedWidth(420);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(10);
  QLabel* heading = makeLabel(action + QStringLiteral(" · ") + request.companyName, TextRole::titleLarge, dialog);
  heading->setObjectName(QStringLiteral("reviewTitle"));
  heading->setWordWrap(true);
  column->addWidget(heading);
  QLineEdit* number = nullptr;
  // Only a unit approval shows the number field, filled in advance with the code the request
  // already carries. In the other cases number stays null, and the code below has to check for
  // that.
  if (approve && request.isUnit()) {
    number = new QLineEdit(request.fiscalizationCode, dialog);
    number->setObjectName(QStringLiteral("reviewNumber"));
    column->addWidget(labelledField(makeLabel(texts::numberFromAtk.in(l10n), TextRole::labelMedium), number));
    QLabel* explanation = makeLabel(texts::numberExplanation.in(l10n), TextRole::bodySmall, dialog);
    explanation->setWordWrap(true);
    setTone(explanation, QStringLiteral("muted"));
    column->addWidget(explanation);
  }
  auto* note = new QPlainTextEdit(dialog);
  note->setObjectName(QStringLiteral("reviewNote"));
  // Room for three lines of text plus 20 pixels for the frame and margins, whatever the font size.
  note->setFixedHeight(note->fontMetrics().lineSpacing() * 3 + 20);
  column->addWidget(labelledField(makeLabel(texts::noteToApplicant.in(l10n), TextRole::labelMedium), note));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = new QPushButton(texts::cancel.in(l10n), dialog);
  cancel->setObjectName(QStringLiteral("reviewCancel"));
  cancel->setProperty("variant", QStringLiteral("text"));
  auto* ok = new QPushButton(action, dialog);
  ok->setObjectName(QStringLiteral("reviewConfirm"));
  ok->setProperty("variant", QStringLiteral("filled"));
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  if (number) number->setFocus();
  // Copied because request is only a reference, while the callback below runs when the dialog
  // closes, after this function has returned.
  const QString carried = request.fiscalizationCode;
  return showModal<std::optional<ReviewAnswer>>(
      dialog, [number, note, carried](QDialog&, int code) -> std::optional<ReviewAnswer> {
        // Cancelling, or closing the dialog in another way than by the confirm button, gives no
        // answer, and review() then sends nothing. Without a number field the request's own code
        // goes back, so a rejection or a till approval does not blank it.
        if (code != QDialog::Accepted) return std::nullopt;
        return ReviewAnswer{.number = number ? number->text().trimmed() : carried.trimmed(),
                            .note = note->toPlainText().trimmed()};
      });
}

}  // namespace

// Only the kind is certain to appear. Empty fields are left out before joining, so no separator
// stands without text beside it.
QString FiscalRequestsAdminTab::subtitleOf(const FiscalRequest& request, const AppL10n& l10n) {
  QStringList parts{(request.isUnit() ? texts::unitFiscalisation : texts::tillPos).in(l10n)};
  if (!request.nui.isEmpty()) parts << QStringLiteral("NUI ") + request.nui;
  if (!request.requestedByEmail.isEmpty()) parts << request.requestedByEmail;
  // The day is taken after the change to local time: a request filed at 23:30 UTC shows the next
  // day's date in a zone one hour ahead.
  if (request.createdAt) parts << formatDate(request.createdAt->toLocalTime().date());
  return parts.join(QStringLiteral(" · "));
}

// A unit request shows its fiscalisation number, or a waiting text while it has none. A till
// request is put together from the details, with defaults for what they lack.
QString FiscalRequestsAdminTab::askedOf(const FiscalRequest& request, const AppL10n& l10n) {
  if (request.isUnit()) {
    if (!request.fiscalizationCode.isEmpty())
      return texts::fiscalisationNumberFromEdi.in(l10n) + QStringLiteral(": ") + request.fiscalizationCode;
    return texts::vantorelOnIt.in(l10n);
  }
  // The number is read as a double and cut to an int, so 3 and 3.0 both show as "POS 3". A missing
  // pos_id, or one that is not a number, shows as "POS 1".
  const auto till = request.details.find("pos_id");
  const int number = till != request.details.end() && till->is_number() ? static_cast<int>(till->get<double>()) : 1;
  // Only the exact value "phone" counts as a phone; a missing or different value shows as desktop.
  QString text = detailText(request.details, "name") + QStringLiteral(" · POS ") + QString::number(number) +
                 QStringLiteral(" · ") +
                 (detailText(request.details, "where") == u"phone" ? texts::onPhone : texts::onDesktop).in(l10n);
  const QString email = detailText(request.details, "email");
  if (!email.isEmpty()) text += QStringLiteral(" · ") + email;
  text += QStringLiteral(" · ") + (request.hasDevice ? texts::tillRegistered : texts::tillNotRegistered).in(l10n);
  return text;
}

// The watcher exists before list_ does, so its callback checks the pointer. After a language
// change it asks the list to show its cards again and not to reload them. Watching starts only
// once the list stands in the layout.
FiscalRequestsAdminTab::FiscalRequestsAdminTab(ProviderContainer& container, AppRouter* router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] {
        if (list_) list_->showAgain();
      }),
      router_(router) {
  setObjectName(QStringLiteral("FiscalRequestsAdminTab"));
  // Reads the language at the moment of each call, so cards built after a change get the new
  // texts. The reference is used only while a card or title is being made and is not kept.
  const auto l10n = [this]() -> const AppL10n& { return *watcher_.container().read(appL10nProvider); };
  list_ = new ReadCardList<FiscalRequest>(
      container, QStringLiteral("fiscalRequests"), kShield,
      {.read = [this] { return watcher_.container().read(fiscalRequestsRepositoryProvider)->all(); },
       .card = [this, l10n](const FiscalRequest& request) { return card(request, l10n()); },
       .emptyTitle = [l10n] { return texts::noRequests.in(l10n()); }},
      this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  watcher_.watch(appL10nProvider);
  reload();
}

Future<void> FiscalRequestsAdminTab::reload() { return list_->reload(); }

// Builds one card from scratch. request and l10n are references that need to last only for this
// call, so the click handlers below take copies of what they need.
QWidget* FiscalRequestsAdminTab::card(const FiscalRequest& request, const AppL10n& l10n) {
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  auto* square = new QWidget;
  square->setObjectName(QStringLiteral("requestKindIcon"));
  square->setFixedSize(40, 40);
  square->setProperty("kind", request.kind);
  auto* squareLayout = new QVBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  auto* icon = new IconView(request.isUnit() ? kShield : kPointOfSale, 22);
  icon->setThemeColour([](const AppTheme& look) { return look.colors().primary; });
  squareLayout->addWidget(icon, 0, Qt::AlignCenter);
  // The colour must be written with its alpha, as the plain name() would drop the 0.12 and paint
  // the square in full colour. The theme is looked up through the tab because content has no
  // parent yet.
  square->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                            .arg(withOpacity(AppTheme::of(this).colors().primary, 0.12).name(QColor::HexArgb)));
  row->addWidget(square, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  QLabel* title = makeLabel(request.companyName, TextRole::titleMedium, content);
  title->setObjectName(QStringLiteral("requestCompany"));
  title->setWordWrap(true);
  titleRow->addWidget(title, 1);
  // Every status other than "pending" and "approved" is shown as rejected.
  AppPill* status = request.status == u"pending"    ? new AppPill(texts::pending.in(l10n), PillTone::warning)
                    : request.status == u"approved" ? new AppPill(texts::accepted.in(l10n), PillTone::accent)
                                                    : new AppPill(texts::rejected.in(l10n), PillTone::danger);
  status->setObjectName(QStringLiteral("requestStatus"));
  titleRow->addWidget(status, 0, Qt::AlignTop);
  column->addLayout(titleRow);
  QLabel* subtitle = makeLabel(subtitleOf(request, l10n), TextRole::bodySmall, content);
  subtitle->setObjectName(QStringLiteral("requestSubtitle"));
  subtitle->setWordWrap(true);
  setTone(subtitle, QStringLiteral("muted"));
  column->addWidget(subtitle);
  QLabel* asked = makeLabel(askedOf(request, l10n), TextRole::bodyMedium, content);
  asked->setObjectName(QStringLiteral("requestAsked"));
  asked->setWordWrap(true);
  // Fixed-width type for a unit request, whose line holds the fiscalisation number.
  if (request.isUnit()) asked->setFont(MonoTextStyle::mono(AppTheme::of(this)).font);
  column->addWidget(asked);
  if (!request.note.isEmpty()) {
    QLabel* note = makeLabel(request.note, TextRole::bodyMedium, content);
    note->setObjectName(QStringLiteral("requestNote"));
    note->setWordWrap(true);
    column->addWidget(note);
  }
  if (!request.reviewNote.isEmpty()) {
    // The reviewer is known by user id only: the note stands alone.
    QLabel* review = makeLabel(request.reviewNote, TextRole::bodySmall, content);
    review->setObjectName(QStringLiteral("requestReview"));
    review->setWordWrap(true);
    setTone(review, QStringLiteral("muted"));
    column->addWidget(review);
  }
  // The review buttons stand at the right, or on a row of their own below.
  auto* actionsHost = new QWidget(content);
  auto* actions = new FlowLayout(actionsHost, 8);
  // Till requests keep this button whatever their status; it leads to the fiscal page of the
  // company that asked. The router is held weakly, so a click after it is gone does nothing.
  if (!request.isUnit()) {
    auto* open = new QPushButton(kPointOfSale.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }),
                                 texts::registerTill.in(l10n), content);
    open->setObjectName(QStringLiteral("registerTill:") + request.id);
    QPointer<AppRouter> router(router_);
    const QString companyId = request.companyId;
    connect(open, &QPushButton::clicked, this, [router, companyId] {
      if (router) router->goNamed(routes::clientFiscal, {{QStringLiteral("companyId"), companyId}});
    });
    actions->addWidget(open);
  }
  // The decision buttons exist only while the request is pending. Their names must begin with
  // "reject:" and "approve:", since setBusy() finds them by these prefixes.
  if (request.status == u"pending") {
    auto* reject = new QPushButton(texts::reject.in(l10n), content);
    reject->setObjectName(QStringLiteral("reject:") + request.id);
    reject->setProperty("variant", QStringLiteral("text"));
    reject->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::of(this).colors().error.name()));
    // A card can be rebuilt while a review is being sent, for instance after a language change, so
    // new buttons must take over the current state.
    reject->setEnabled(!busy_);
    // The handler holds its own copy of the request, so it does not depend on the list's data
    // staying in place.
    connect(reject, &QPushButton::clicked, this, [this, request] { review(request, false); });
    auto* approve = new QPushButton(kCheck.toIcon(18, QColor(0x24, 0x27, 0x2B)), texts::approve.in(l10n), content);
    approve->setObjectName(QStringLiteral("approve:") + request.id);
    approve->setProperty("variant", QStringLiteral("filled"));
    approve->setEnabled(!busy_);
    connect(approve, &QPushButton::clicked, this, [this, request] { review(request, true); });
    // The two stay together, at the right end of their row.
    QWidget* review = unbrokenRow({reject, approve});
    // From its declaration on, the local review hides the method of the same name. The click
    // handlers above still mean the method, so they must stay before it.
    actions->addWidget(review);
    actions->setAlignment(review, Qt::AlignRight);
  }
  column->addWidget(actionsHost);
  row->addLayout(column, 1);
  auto* frame = new AppCard(content, {16, 14, 16, 14});
  frame->setObjectName(QStringLiteral("fiscalRequest:") + request.id);
  return frame;
}

// busy_ is stored as well as applied, because cards built later read it in card(). The search goes
// through all descendants and picks by name, so the till button stays usable.
void FiscalRequestsAdminTab::setBusy(bool busy) {
  busy_ = busy;
  for (QPushButton* button : findChildren<QPushButton*>()) {
    const QString name = button->objectName();
    if (name.startsWith(QStringLiteral("approve:")) || name.startsWith(QStringLiteral("reject:")))
      button->setEnabled(!busy);
  }
}

// request is taken by value because the coroutine goes on after the caller's copy may be gone. A
// second call while a decision is being sent ends at once.
Future<void> FiscalRequestsAdminTab::review(FiscalRequest request, bool approve) {
  if (busy_) co_return;
  ProviderContainer* container = &watcher_.container();
  // Holding the shared pointer keeps these texts alive across the waits, even if the language
  // changes meanwhile.
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  // The tab can be destroyed during either wait, so self is checked after each one before a member
  // is touched.
  QPointer<FiscalRequestsAdminTab> self(this);
  Future<std::optional<ReviewAnswer>> asking = askReview(this, *l10n, request, approve);
  const std::optional<ReviewAnswer> answer = co_await asking;
  if (!answer || !self) co_return;
  // Set only after the answer, so a cancelled dialog leaves nothing to undo.
  setBusy(true);
  try {
    Future<void> reviewing =
        container->read(fiscalRequestsRepositoryProvider)->review(request.id, approve, answer->number, answer->note);
    co_await reviewing;
    if (self) showSnackBar(self, (approve ? texts::requestApproved : texts::requestRejected).in(*l10n));
  } catch (...) {
    // A failed review is shown and not passed on, so the lines below still free the buttons and
    // read the list again.
    if (self) showSnackBar(self, errorMessage(std::current_exception()));
  }
  if (!self) co_return;
  setBusy(false);
  Future<void> reloading = reload();
  co_await reloading;
}

}  // namespace vt
