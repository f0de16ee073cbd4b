/*
 * Asks for a printer through the system dialog and, once confirmed, paints the document on it with
 * the painter used for the PDF. The function is a coroutine: the printer and the by-value document
 * stay in its frame while the dialog is open.
 */
#include "features/payroll/presentation/hr_print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <memory>

#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/hr_pdf.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"

namespace vt {

Future<void> printHrDocument(QWidget* context, ProviderContainer& container, QString fileName, HrDocument document) {
  if (!context) co_return;
  QPointer<QWidget> asker(context);
  // Shared because the dialog works on this printer while the coroutine waits, and painting needs
  // it afterwards.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(fileName);
  printer->setOutputFileName(fileName);
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  // Puts the origin at the sheet's corner, not at the printable area's.
  printer->setFullPage(true);
  auto* dialog = new QPrintDialog(printer.get(), context);
  dialog->setObjectName(QStringLiteral("hrPrintDialog"));
  Future<bool> asked = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  const bool confirmed = co_await asked;
  if (!confirmed) co_return;
  try {
    QPainter painter;
    if (!painter.begin(printer.get())) throw std::runtime_error("The printer could not be started");
    // The document is laid out in points.
    const qreal scale = printer->resolution() / 72.0;
    // At 1200 dots per inch the factor is 1200 / 72, about 16.7 dots per point.
    painter.scale(scale, scale);
    paintHrDocument(painter, document, [&printer] { printer->newPage(); });
    painter.end();
  } catch (...) {
    // Without the asking widget the failure stays unreported.
    if (asker)
      showSnackBar(asker, payroll_texts::documentFailed.in(*container.read(appL10nProvider)) +
                              errorMessage(std::current_exception()));
  }
}

}  // namespace vt
