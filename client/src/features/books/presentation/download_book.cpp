/*
 * Reads one stored book in full by its id, writes it as an XLSX sheet and tells the outcome in a
 * snack bar. A failure while reading or saving ends in the same catch block.
 */
#include <QPointer>
#include <QWidget>

#include "features/books/book_actions.h"
#include "features/books/books_texts.h"
#include "features/books/data/book_service.h"
#include "features/firm/data/firm_repository.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/provider_container.h"
#include "ui/file_download.h"
#include "ui/snack_bar.h"

namespace vt {

// The book is taken by value, since the coroutine outlives the click that started it. Messages are
// shown only while the widget still exists.
Future<void> downloadBook(QWidget* context, ProviderContainer& container, AtkBook book) {
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  QPointer<QWidget> self(context);
  const QString name = bookFileName(book);
  try {
    // The lists hold books without their rows: the download reads them.
    Future<std::optional<AtkBook>> reading = container.read(booksRepositoryProvider)->book(book.id);
    const std::optional<AtkBook> stored = co_await reading;
    if (!stored) {
      if (self) showSnackBar(self, notSavedText(*l10n, books_texts::bookGone.in(*l10n)));
      co_return;
    }
    Future<bool> saving = downloadXlsx(
        context, container, [book = *stored](XlsxSheetSink& out) { BookService::writeSheetOf(out, book); }, name);
    // False ends the download without a message, neither of success nor of failure.
    const bool saved = co_await saving;
    if (saved && self) showSnackBar(self, downloadedText(*l10n, name + QStringLiteral(".xlsx")));
  } catch (...) {
    if (self) showSnackBar(self, notSavedText(*l10n, errorMessage(std::current_exception())));
  }
}

}  // namespace vt
