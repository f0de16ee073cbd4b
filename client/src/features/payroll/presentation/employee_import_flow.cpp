/*
 * Runs the staff list import as a coroutine, from the dialog to the closing message. The dialog
 * turns the picked table into employees through the parse callback and gives back the list the
 * user confirmed; only then does the payroll controller store it for the company. Rows that could
 * not be used travel beside that list in a shared holder and are named in the closing message.
 * After each wait the context widget is checked before anything else is shown.
 */
#include <QPointer>
#include <QWidget>
#include <memory>

#include "features/payroll/domain/employee_import.h"
#include "features/payroll/domain/payroll_sheets.h"
#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/payroll_controller.h"
#include "features/payroll/presentation/payroll_labels.h"
#include "features/payroll/staff_list_import.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/money_format.h"
#include "ui/import_dialog.h"
#include "ui/table_texts.h"
#include "ui/snack_bar.h"
#include "ui/left_out_rows.h"

namespace vt {

// The company id is held by value, but the container is a reference, so it must outlive the whole
// import and not just the call.
Future<void> showEmployeeImport(QWidget* context, ProviderContainer& container, QString companyId) {
  namespace texts = payroll_texts;
  const AppL10n& l10n = *container.read(appL10nProvider);
  // Shared between the parse callback, which fills it, and the coroutine, which reads it once the
  // dialog has closed.
  auto leftOut = std::make_shared<QList<LeftOutRow>>();
  QPointer<QWidget> self(context);
  Future<std::optional<QList<Employee>>> dialog = showImportDialog<Employee>(
      context, container,
      ImportRequest<Employee>{
          .title = texts::importTitle.in(l10n),
          .explanation = texts::importExplanation.in(l10n),
          .templateSheet = employeeImportTemplate(),
          .templateFileName = QStringLiteral("Punetoret-shablloni"),
          .parse =
              [companyId, leftOut](const ImportedTable& table) {
                // Each parse replaces the left-out rows of the one before, so the closing message
                // tells of the last table read.
                EmployeeImport parsed = EmployeeImport::parse(table, companyId);
                *leftOut = parsed.leftOut;
                return std::pair<QList<Employee>, int>(parsed.items, static_cast<int>(parsed.leftOut.size()));
              },
          .describe = [](const Employee& e) { return e.name + QStringLiteral(" · ") + formatMoney(e.grossSalary); },
          .write = {},
          .matchNote = table_texts::matchUpdates.in(l10n),
      });
  const std::optional<QList<Employee>> chosen = co_await dialog;
  // The guarded pointer is null once the context widget has been destroyed; that, or a dialog
  // closed without a choice, ends the import with nothing written.
  if (!self || !chosen) co_return;
  Future<bool> importing = container.notifier(payrollControllerProvider).importEmployees(*chosen, companyId);
  const bool ok = co_await importing;
  if (!self) co_return;
  // Read again after the waits, so the message uses the language the provider holds now.
  const AppL10n& now = *container.read(appL10nProvider);
  if (!ok) {
    showSnackBar(self, payrollFailureText(now, container.read(payrollControllerProvider).error()));
    co_return;
  }
  QStringList message{texts::rowsImported.of(now, chosen->size())};
  message << leftOutTexts(*leftOut, now);
  showSnackBar(self, message.join(QStringLiteral(". ")));
}

}  // namespace vt
