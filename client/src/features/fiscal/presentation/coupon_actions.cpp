/*
 * Runs the two coupon commands of the fiscal controller: cancelling a coupon, and issuing one
 * after asking how the customer paid. The controller answers only true or false, so on false
 * controllerFailure() reads the reason from its provider state. That works while a subscription is
 * held, which is why both functions take one before the command and keep it to their end.
 */
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/fiscal/coupon_dialogs.h"
#include "features/fiscal/presentation/coupon_texts.h"
#include "features/fiscal/presentation/fiscal_controller.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = coupon_texts;
namespace {

// The controller's failure as text, once a command answered false.
QString controllerFailure(ProviderContainer& container) {
  const AsyncValue<void>& state = container.read(fiscalControllerProvider);
  // Gives an empty text when the state holds no error.
  return state.hasError() ? errorMessage(state.error()) : QString();
}

}  // namespace

Future<std::optional<QString>> sendCancellationCoupon(ProviderContainer& container, Invoice invoice,
                                                       QString reason) {
  // Held so that the failure can still be read once the command ended.
  const Subscription holding = container.listen(fiscalControllerProvider, {});
  Future<bool> cancelling = container.notifier(fiscalControllerProvider).cancel(std::move(invoice), std::move(reason));
  // An empty optional means success. After a failure the optional is set even if its text is
  // empty, so callers should test the optional and not the text.
  if (co_await cancelling) co_return std::nullopt;
  co_return controllerFailure(container);
}

Future<void> issueFiscalCoupon(QWidget* context, ProviderContainer& container, Invoice invoice) {
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  auto* dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("paymentTypeDialog"));
  dialog->setWindowTitle(texts::howPaid.in(*l10n));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(texts::howPaid.in(*l10n));
  setTextStyle(title, TextRole::titleLarge);
  column->addWidget(title);
  // Shared between the button handlers and this coroutine, so the answer can still be read after
  // the dialog is gone. It stays empty when the question is dismissed.
  auto choice = std::make_shared<QString>();
  const QList<std::pair<QString, InlineText>> options{{QStringLiteral("cash"), texts::payCash},
                                                      {QStringLiteral("card"), texts::payCard},
                                                      {QStringLiteral("other"), texts::payOther}};
  for (const auto& each : options) {
    const QString value = each.first;
    const InlineText label = each.second;
    auto* option = new QPushButton(label.in(*l10n));
    option->setObjectName(QStringLiteral("paymentType-") + value);
    // Captures copies, because the loop's variables are gone by the time a button is clicked.
    QObject::connect(option, &QPushButton::clicked, dialog, [dialog, choice, value] {
      *choice = value;
      dialog->accept();
    });
    column->addWidget(option);
  }
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* dismiss = new QPushButton(texts::dismiss.in(*l10n));
  dismiss->setProperty("variant", "text");
  QObject::connect(dismiss, &QPushButton::clicked, dialog, &QDialog::reject);
  row->addWidget(dismiss);
  column->addLayout(row);
  // The asking widget may be destroyed during either wait below, so it is reached through a
  // guarded pointer from here on.
  QPointer<QWidget> asker(context);
  Future<int> closed = showModal<int>(dialog, [](QDialog&, int code) { return code; });
  co_await closed;
  // Nothing is issued without an answer, nor when the asking widget has disappeared meanwhile.
  if (choice->isEmpty() || !asker) co_return;

  const Subscription holding = container.listen(fiscalControllerProvider, {});
  Future<bool> issuing = container.notifier(fiscalControllerProvider).fiscalize(std::move(invoice), *choice);
  const bool done = co_await issuing;
  // Checked again after the second wait: if the widget is gone, the failure has nowhere to be
  // shown. A success shows no message here.
  if (!done && asker) showSnackBar(asker, controllerFailure(container));
}

}  // namespace vt
