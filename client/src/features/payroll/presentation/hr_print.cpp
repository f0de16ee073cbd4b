#include "features/payroll/presentation/hr_print.h"

#include <QPointer>
#include <QWidget>

#include "features/payroll/payroll_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "ui/snack_bar.h"

namespace vt {

Future<void> printHrDocument(QWidget* context, ProviderContainer& container, QString, HrDocument) {
  // The documents' content is complete; their drawing waits for the shared
  // page painter, so the user is told rather than handed nothing.
  if (context)
    showSnackBar(context, payroll_texts::printingUnavailable.in(*container.read(appL10nProvider)));
  co_return;
}

}  // namespace vt
