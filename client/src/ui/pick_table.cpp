#include "ui/pick_table.h"

#include <QDialog>
#include <QPointer>

#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "ui/file_choosers.h"
#include "ui/snack_bar.h"
#include "ui/table_texts.h"

namespace vt {
namespace {

// A dialog's snack bar goes to the window beneath it, where it has room.
QWidget* snackHost(QWidget* context) {
  QWidget* window = context->window();
  while (qobject_cast<QDialog*>(window) && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

}  // namespace

Future<std::optional<ImportedTable>> pickTable(QWidget* context, ProviderContainer& container) {
  QPointer<QWidget> asker(context);
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  Future<std::optional<ChosenFile>> chosen =
      container.read(openFileChooserProvider)(context, QStringLiteral("*.xlsx *.csv *.txt"));
  std::exception_ptr failure;
  try {
    const std::optional<ChosenFile> file = co_await chosen;
    if (!file || file->bytes.isEmpty()) co_return std::nullopt;
    co_return readTable(file->bytes, file->name);
  } catch (const Cancelled&) {
    throw;
  } catch (const BrokenPromise&) {
    // The dialog went away with its window: nothing was chosen.
    co_return std::nullopt;
  } catch (...) {
    failure = std::current_exception();
  }
  if (asker) showSnackBar(snackHost(asker), table_texts::unreadableFile.in(*l10n) + errorMessage(failure));
  co_return std::nullopt;
}

}  // namespace vt
