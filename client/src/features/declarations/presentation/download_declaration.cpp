/*
 * Saves one declaration as an .xlsx file and tells the user how it went: a snack bar naming the
 * file on success, another with the error text on failure, and none when downloadXlsx gives false.
 */
#include "features/declarations/download_declaration.h"

#include <QPointer>
#include <QWidget>

#include "features/declarations/domain/declaration_workbook.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/provider_container.h"
#include "ui/file_download.h"
#include "ui/snack_bar.h"

namespace vt {

Future<void> downloadDeclaration(QWidget* context, ProviderContainer& container, Declaration declaration) {
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // Becomes null if the widget is destroyed while the save is awaited; both messages check it
  // before using it.
  QPointer<QWidget> self(context);
  const QString name = declarationFileName(declaration);
  try {
    Future<bool> saving = downloadXlsx(
        context, container, [declaration](XlsxSheetSink& out) { writeDeclarationSheet(out, declaration); }, name);
    const bool saved = co_await saving;
    if (saved && self) showSnackBar(self, downloadedText(*l10n, name + QStringLiteral(".xlsx")));
  } catch (...) {
    if (self) showSnackBar(self, notSavedText(*l10n, errorMessage(std::current_exception())));
  }
}

}  // namespace vt
