#include "features/payroll/presentation/hr_print.h"

#include <QPointer>
#include <QWidget>

#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/hr_pdf.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "ui/file_download.h"
#include "ui/snack_bar.h"

namespace vt {

Future<void> printHrDocument(QWidget* context, ProviderContainer& container, QString fileName, HrDocument document) {
  QByteArray bytes;
  try {
    bytes = hrPdf(document);
  } catch (...) {
    if (context)
      showSnackBar(context, payroll_texts::documentFailed.in(*container.read(appL10nProvider)) +
                                errorMessage(std::current_exception()));
    co_return;
  }
  if (fileName.endsWith(QLatin1String(".pdf"))) fileName.chop(4);
  Future<void> saved = downloadFile(context, container, std::move(bytes), DownloadKind::pdf, std::move(fileName));
  co_await saved;
}

}  // namespace vt
