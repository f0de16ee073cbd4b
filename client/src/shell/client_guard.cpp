/*
 * Holds back a change to a client's books on a compact window until the user has confirmed the
 * client. confirmClientChange() first lets through the cases that need no question, then looks in
 * the set kept by `confirmedClientsProvider`, and otherwise shows the dialog and waits for its
 * answer. An accepted dialog adds the company's id to the set, which ends the questions for that
 * client. The set's notifier follows the current user and empties it when the user's id changes.
 */
#include "shell/client_guard.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/selected_company.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/responsive_context.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"

namespace vt {
namespace {

// The object name and the `variant` property can both be used in style sheet selectors. They are
// set before the button is first shown, so its first styling already sees them.
QPushButton* button(const QString& text, const char* variant, const QString& name, QWidget* parent) {
  auto* pushButton = new QPushButton(text, parent);
  pushButton->setObjectName(name);
  pushButton->setProperty("variant", QString::fromLatin1(variant));
  return pushButton;
}

// Returns the dialog without showing it. Besides the Cancel button, Escape and closing the window
// also end it as rejected, so only Continue gives QDialog::Accepted.
QDialog* confirmationDialog(QWidget* context, const AppL10n& l10n, const QString& companyName) {
  auto* dialog = new QDialog(context->window());
  dialog->setObjectName(QStringLiteral("clientChangeDialog"));
  dialog->setWindowTitle(QStringLiteral("Vantorel"));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(12);
  QLabel* title = makeLabel(tr3(l10n, QStringLiteral("Working on "), QStringLiteral("Po punon te "),
                                QStringLiteral("Radite na ")) +
                                companyName,
                            TextRole::headlineSmall, dialog);
  title->setWordWrap(true);
  column->addWidget(title);
  QLabel* text = makeLabel(tr3(l10n, QStringLiteral("What you change now is saved to this client's books. Continue?"),
                               QStringLiteral("Çka ndryshon tani ruhet te librat e këtij klienti. Vazhdon?"),
                               QStringLiteral("Ono što sada menjate čuva se u knjige ovog klijenta. Nastaviti?")),
                           TextRole::bodyMedium, dialog);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* cancel = button(tr3(l10n, QStringLiteral("Cancel"), QStringLiteral("Anulo"), QStringLiteral("Otkaži")),
                               "text", QStringLiteral("clientChangeCancel"), dialog);
  QPushButton* proceed = button(tr3(l10n, QStringLiteral("Continue"), QStringLiteral("Vazhdo"), QStringLiteral("Nastavi")),
                                "filled", QStringLiteral("clientChangeContinue"), dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(proceed, &QPushButton::clicked, dialog, &QDialog::accept);
  buttons->addWidget(cancel);
  buttons->addWidget(proceed);
  column->addLayout(buttons);
  return dialog;
}

}  // namespace

QSet<QString> ConfirmedClients::build() {
  // Compares ids rather than whole users. A missing previous value and a signed-out user both
  // count as no id, so fresh data for the same user keeps the set, while going from one id to
  // none, or to another, clears it.
  ref().listen(currentUserProvider,
               [this](const std::optional<AppUser>* previous, const std::optional<AppUser>& next) {
                 const std::optional<QString> before = previous && *previous ? std::optional((*previous)->id) : std::nullopt;
                 const std::optional<QString> after = next ? std::optional(next->id) : std::nullopt;
                 if (before != after) setState({});
               });
  return {};
}

// Works on a copy and passes it through setState(), so the change is made as a new state. Adding
// an id twice leaves the set as it was.
void ConfirmedClients::add(const QString& companyId) {
  QSet<QString> next = state();
  next.insert(companyId);
  setState(std::move(next));
}

// Kept alive because confirmClientChange() merely reads it and never watches; the answers must
// last between two calls.
const NotifierProvider<ConfirmedClients> confirmedClientsProvider({.name = "confirmedClientsProvider",
                                                                   .keepAlive = true});

Future<bool> confirmClientChange(QWidget* context, ProviderContainer& container) {
  if (!ResponsiveContext::isCompact(context)) co_return true;
  const std::optional<AppUser> user = container.read(currentUserProvider);
  // A copy, taken before the wait: the id stored after the answer is that of the client named in
  // the dialog, even if the selection changes meanwhile.
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!user || user->isOwner() || !company) co_return true;
  if (container.read(confirmedClientsProvider).contains(company->id)) co_return true;

  Future<bool> answer = showModal<bool>(confirmationDialog(context, *container.read(appL10nProvider), company->name),
                                        [](QDialog&, int result) { return result == QDialog::Accepted; });
  // Starts as false, so a question that ends without an answer counts as a refusal and the client
  // is asked about again next time.
  bool confirmed = false;
  try {
    confirmed = co_await answer;
  } catch (const BrokenPromise&) {
    // The window closed under the question: nothing was confirmed.
  }
  if (!confirmed) co_return false;
  container.notifier(confirmedClientsProvider).add(company->id);
  co_return true;
}

}  // namespace vt
