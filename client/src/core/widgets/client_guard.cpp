/*
 * Asks, on a compact layout, whether the user means to work on the selected company.
 * confirmClientChange() first lets through the cases that need no question, then shows the dialog
 * and records a yes in ConfirmedClients. A refusal is not recorded, so the question comes again
 * next time.
 */
#include "core/widgets/client_guard.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/l10n/app_l10n_provider.h"
#include "core/l10n/inline_text.h"
#include "core/theme/responsive_context.h"
#include "core/widgets/modal_dialog.h"
#include "core/widgets/text_label.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/selected_company.h"

namespace vt {
namespace {

QDialog* confirmationDialog(const AppL10n& l10n, const Company& company, QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("clientChangeConfirmation"));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(16);
  const QString title = tr3(l10n, "Working on ", "Po punon te ", "Radite na ") + company.name;
  dialog->setWindowTitle(title);
  auto* heading = makeLabel(title, TextRole::headlineSmall, dialog);
  heading->setWordWrap(true);
  column->addWidget(heading);
  auto* text = makeLabel(tr3(l10n, "What you change now is saved to this client's books. Continue?",
                             "Çka ndryshon tani ruhet te librat e këtij klienti. Vazhdon?",
                             "Ono što sada menjate čuva se u knjige ovog klijenta. Nastaviti?"),
                         TextRole::bodyMedium, dialog);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(tr3(l10n, "Cancel", "Anulo", "Otkaži"), dialog);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setProperty("variant", QStringLiteral("text"));
  auto* proceed = new QPushButton(tr3(l10n, "Continue", "Vazhdo", "Nastavi"), dialog);
  proceed->setObjectName(QStringLiteral("continue"));
  proceed->setProperty("variant", QStringLiteral("filled"));
  // Return triggers Continue, while Escape rejects the dialog just as Cancel does.
  proceed->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(proceed);
  column->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(proceed, &QPushButton::clicked, dialog, &QDialog::accept);
  return dialog;
}

}  // namespace

// Starts with no confirmed company and clears the set whenever the user's id changes, so one
// user's answers never count for the next. Other changes to the same user keep the set.
QSet<QString> ConfirmedClients::build() {
  ref().listen(currentUserProvider,
               [this](const std::optional<AppUser>* previous, const std::optional<AppUser>& next) {
                 // `previous` may be null, or point to an empty optional when nobody was signed
                 // in; both count as no id.
                 const std::optional<QString> before = previous && *previous ? std::optional((*previous)->id) : std::nullopt;
                 const std::optional<QString> after = next ? std::optional(next->id) : std::nullopt;
                 if (before != after) setState({});
               });
  return {};
}

void ConfirmedClients::add(const QString& companyId) {
  // Works on a copy and replaces the whole state through setState(), which is how a notifier's
  // listeners learn of a change.
  QSet<QString> confirmed = state();
  confirmed.insert(companyId);
  setState(std::move(confirmed));
}

const NotifierProvider<ConfirmedClients> confirmedClientsProvider({.name = "confirmedClientsProvider",
                                                                   .keepAlive = true});

Future<bool> confirmClientChange(QWidget& context, ProviderContainer& container) {
  if (!ResponsiveContext::isCompact(&context)) co_return true;
  const std::optional<AppUser> user = container.read(currentUserProvider);
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  // Owners are not asked, and without a user or a selected company there is nothing to confirm.
  if (!user || user->isOwner() || !company) co_return true;
  if (container.read(confirmedClientsProvider).contains(company->id)) co_return true;

  QDialog* dialog = confirmationDialog(*container.read(appL10nProvider), *company, context.window());
  // Any code other than Accepted counts as a no, including a dialog closed without pressing a
  // button.
  Future<bool> answer =
      showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  // The coroutine is suspended until the dialog is answered, so `container` must still exist then.
  // `company` is a local copy: the id recorded below is the one the dialog named, even if the
  // selection has changed meanwhile.
  if (!co_await answer) co_return false;
  container.notifier(confirmedClientsProvider).add(company->id);
  co_return true;
}

}  // namespace vt
