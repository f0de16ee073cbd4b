/*
 * Lets the user choose a table file, reads it on a worker thread behind a progress dialog and
 * answers with the table, or with nothing. The worker and the dialog share one XlsxReadProgress: a
 * timer copies its counters to the bar, and the Stop button sets its flag. Backing out at any
 * stage gives an empty answer without a message, while a real failure is put into words by
 * tableErrorText and shown in a snack bar.
 */
#include "ui/pick_table.h"

#include <QDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include "platform/async/async_errors.h"
#include "platform/async/worker_thread.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/app_locale.h"
#include "platform/utils/xlsx.h"
#include "ui/file_choosers.h"
#include "ui/snack_bar.h"
#include "ui/table_texts.h"

namespace vt {
namespace {

// A dialog's snack bar goes to the window beneath it, where it has room.
QWidget* snackHost(QWidget* context) {
  // Climbs through nested dialogs to the first window that is none; a dialog without a parent is
  // taken itself.
  QWidget* window = context->window();
  while (qobject_cast<QDialog*>(window) && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

}  // namespace

ReadingProgress::ReadingProgress(QWidget* context, std::shared_ptr<XlsxReadProgress> progress, const AppL10n& l10n)
    : dialog_(new QProgressDialog(table_texts::readingFile.in(l10n), table_texts::stop.in(l10n), 0, 1000,
                                  context->window())) {
  dialog_->setObjectName(QStringLiteral("tableReading"));
  dialog_->setWindowModality(Qt::WindowModal);
  // A read finished within 400 ms shows no dialog at all.
  dialog_->setMinimumDuration(400);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->setValue(0);
  // Only raises the shared flag; pickTable turns the resulting XlsxReadStopped into an empty
  // answer.
  QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [progress] { progress->stop = true; });
  auto* timer = new QTimer(dialog_);
  QObject::connect(timer, &QTimer::timeout, dialog_, [dialog = dialog_.data(), progress] {
    const qint64 expected = progress->expected.load();
    const qint64 done = progress->inflated.load();
    // The bar counts thousandths: 500000 of 2000000 bytes give 250. It stops at 999 even when more
    // is unpacked than expected, and stays put while the expected size is 0, which also avoids
    // dividing by zero.
    if (expected > 0) dialog->setValue(static_cast<int>(std::min<qint64>(999, done * 1000 / expected)));
  });
  timer->start(100);
}

ReadingProgress::~ReadingProgress() {
  // The dialog is a child of the asking window and may already have gone with it.
  if (dialog_) dialog_->deleteLater();
}

// Rethrows the failure to sort it by type. What no handler turns into a text of its own falls
// through to the general message at the end.
QString tableErrorText(const std::exception_ptr& failure, const AppL10n& l10n) {
  try {
    std::rethrow_exception(failure);
  } catch (const XlsxLimitError& error) {
    // Bytes to whole MiB, rounded down: 209715200 gives 200. The limits that count rows, cells or
    // texts use the bound itself.
    const qint64 mib = error.bound() >> 20;
    switch (error.limit()) {
      case XlsxLimitError::Limit::partBytes:
        return table_texts::partTooLarge.in(l10n).arg(error.part()).arg(mib);
      case XlsxLimitError::Limit::rows:
        return table_texts::tooManyRows.in(l10n).arg(countText(l10n.localeName(), error.bound()));
      case XlsxLimitError::Limit::cells:
        return table_texts::tooManyCells.in(l10n).arg(countText(l10n.localeName(), error.bound()));
      case XlsxLimitError::Limit::sharedStrings:
        return table_texts::tooManyTexts.in(l10n).arg(countText(l10n.localeName(), error.bound()));
      case XlsxLimitError::Limit::sharedStringBytes:
        return table_texts::textsTooLarge.in(l10n).arg(mib);
      case XlsxLimitError::Limit::textBytes:
        return table_texts::textTooLarge.in(l10n).arg(mib);
      case XlsxLimitError::Limit::fileBytes:
        return table_texts::fileTooLarge.in(l10n).arg(mib);
      case XlsxLimitError::Limit::inflatedBytes:
        return table_texts::unpacksTooLarge.in(l10n).arg(mib);
      case XlsxLimitError::Limit::textRun:
        return table_texts::textTooLong.in(l10n).arg(mib);
    }
  } catch (const TableReadError& error) {
    return table_texts::openQuote.in(l10n).arg(error.row());
  } catch (const XlsxFormatError& error) {
    return table_texts::notAWorkbook.in(l10n) + QString::fromStdString(error.what());
  } catch (...) {
  }
  return errorMessage(failure);
}

Future<std::optional<ImportedTable>> pickTable(QWidget* context, ProviderContainer& container) {
  // The widget can be deleted during either wait, so it is checked again after each before use.
  QPointer<QWidget> asker(context);
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  Future<std::optional<ChosenFile>> chosen =
      container.read(openFileChooserProvider)(context, QStringLiteral("*.xlsx *.csv *.txt"));
  std::exception_ptr failure;
  try {
    const std::optional<ChosenFile> file = co_await chosen;
    // A dismissed chooser, an empty file and a vanished asker all end here without a message.
    if (!file || file->bytes.isEmpty() || !asker) co_return std::nullopt;
    auto progress = std::make_shared<XlsxReadProgress>();
    // Lives as long as the try block, so the dialog is sent away on success, stop and failure
    // alike.
    ReadingProgress shown(asker, progress, *l10n);
    // The function holds the bytes, the name and a share of the progress itself, so the worker
    // does not lean on this coroutine's variables.
    Future<ImportedTable> reading = runOnWorkerThread<ImportedTable>(
        [bytes = file->bytes, name = file->name, progress] { return readTable(bytes, name, 0, progress.get()); });
    co_return co_await reading;
  } catch (const Cancelled&) {
    throw;
  } catch (const BrokenPromise&) {
    // The dialog went away with its window: nothing was chosen.
    co_return std::nullopt;
  } catch (const XlsxReadStopped&) {
    co_return std::nullopt;
  } catch (...) {
    // Kept until after the try block, when the progress dialog is already due for deletion and the
    // message can be shown.
    failure = std::current_exception();
  }
  if (asker) showSnackBar(snackHost(asker), table_texts::unreadableFile.in(*l10n) + tableErrorText(failure, *l10n));
  co_return std::nullopt;
}

}  // namespace vt
