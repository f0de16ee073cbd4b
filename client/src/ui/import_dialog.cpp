/*
 * Leads the user through an import in up to three dialogs: one to choose a table, one to confirm
 * what was parsed from it, and one that shows the writing. runImportDialogs() awaits them in turn;
 * before the writing starts it ends with nothing when a step is declined or the asking widget is
 * gone. The callbacks in ImportSteps depend on order: parse runs first, since describe, write,
 * onFile and refusal speak of the table parsed last.
 */
#include "ui/import_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/file_download.h"
#include "ui/modal_dialog.h"
#include "ui/pick_table.h"
#include "ui/snack_bar.h"
#include "ui/table_texts.h"
#include "ui/text_label.h"

namespace vt {
namespace {

// The width left for the texts: dialogFrame() adds 48 for its two side margins of 24, which makes
// the dialog 488 wide.
constexpr int kContentWidth = 440;
constexpr int kPreviewLines = 8;

QPushButton* button(const QString& text, const char* variant, const QString& name, QWidget* parent,
                    AppIcon icon = {}) {
  auto* pushButton = new QPushButton(text, parent);
  pushButton->setObjectName(name);
  pushButton->setProperty("variant", QString::fromLatin1(variant));
  if (!icon.isNull()) {
    // The view compares characters; comparing the bare pointers would compare addresses.
    const bool filled = QByteArrayView(variant) == "filled";
    pushButton->setIcon(icon.toIcon(18, [filled](const AppTheme& theme) {
      return filled ? theme.filledButtonText() : theme.colors().secondary;
    }));
  }
  return pushButton;
}

// Wrapping lets a long text grow in height inside the dialog's fixed width. An empty name leaves
// the object name unset.
QLabel* paragraph(const QString& text, TextRole role, QWidget* parent, const QString& name = {}) {
  QLabel* label = makeLabel(text, role, parent);
  label->setWordWrap(true);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

// A dialog over the window of `context` with a title, room for content and a
// row of buttons at the bottom right.
struct DialogFrame {
  QDialog* dialog;
  QVBoxLayout* content;
  QHBoxLayout* buttons;
};

DialogFrame dialogFrame(QWidget* context, const QString& name, const QString& title) {
  // Parented to the whole window, not to `context`, so the dialog survives when only the asking
  // widget goes, but not when the window does.
  auto* dialog = new QDialog(context->window());
  dialog->setObjectName(name);
  dialog->setWindowTitle(QStringLiteral("Vantorel"));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(16);
  QLabel* heading = paragraph(title, TextRole::headlineSmall, dialog, name + QStringLiteral("Title"));
  column->addWidget(heading);
  auto* content = new QVBoxLayout;
  content->setSpacing(4);
  column->addLayout(content);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  // The stretch goes in first, so buttons added later are pushed to the right.
  buttons->addStretch(1);
  column->addLayout(buttons);
  // The content is 440 wide; on a compact window the dialog takes the
  // window's width and its texts wrap within it.
  dialog->setFixedWidth(kContentWidth + 48);
  return {dialog, content, buttons};
}

// Takes the sheet and the texts by value, as the coroutine still needs them after it has
// suspended. A failure is told on the window beneath the dialog; a cancellation is passed on
// without a message.
Future<void> saveTemplate(QDialog& dialog, ProviderContainer& container, XlsxSheet sheet, QString fileName,
                          QString failedText) {
  std::exception_ptr failure;
  try {
    // A template is a few fixed rows: its sheet is written as it is held.
    Future<bool> saved =
        downloadXlsx(&dialog, container, [sheet](XlsxSheetSink& out) { out.beginSheet(sheet); }, fileName);
    co_await saved;
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) showSnackBar(dialog.parentWidget(), failedText + errorMessage(failure));
}

// Enables or disables the dialog's buttons (not the dialog, whose
// disabled state the file dialog over it would take on).
void setButtonsEnabled(QDialog& dialog, bool enabled) {
  for (QPushButton* each : dialog.findChildren<QPushButton*>()) each->setEnabled(enabled);
}

// Runs the file choice over the first dialog. Without a table the dialog stays open with its
// buttons enabled again, so the user can retry. With one, `chosen` is filled before accept(),
// because askForTable() reads it once the dialog has been accepted.
Future<void> chooseTable(QDialog& dialog, ProviderContainer& container,
                         std::shared_ptr<std::optional<ImportedTable>> chosen) {
  // Keeps the buttons from starting a second choice while this one is open.
  setButtonsEnabled(dialog, false);
  Future<std::optional<ImportedTable>> picked = pickTable(&dialog, container);
  std::optional<ImportedTable> table = co_await picked;
  setButtonsEnabled(dialog, true);
  if (!table) co_return;
  *chosen = std::move(*table);
  dialog.accept();
}

// The first dialog: what to fill in, the template, the file choice. The
// table chosen, or nothing.
Future<std::optional<ImportedTable>> askForTable(QWidget* context, ProviderContainer& container,
                                                 const ImportSteps& steps, const AppL10n& l10n) {
  DialogFrame frame = dialogFrame(context, QStringLiteral("importExplanation"), steps.title);
  frame.content->addWidget(paragraph(steps.explanation, TextRole::bodyMedium, frame.dialog));
  QPushButton* cancel = button(table_texts::cancel.in(l10n), "text", QStringLiteral("importCancel"), frame.dialog);
  QPushButton* templateButton = button(table_texts::downloadTemplate.in(l10n), "segment",
                                       QStringLiteral("importTemplate"), frame.dialog, AppIcon{0xe2c4});
  QPushButton* choose = button(table_texts::chooseFile.in(l10n), "filled", QStringLiteral("importChooseFile"),
                               frame.dialog, AppIcon{0xe2c6});
  frame.buttons->addWidget(cancel);
  frame.buttons->addWidget(templateButton);
  frame.buttons->addWidget(choose);
  choose->setDefault(true);

  // Shared with the click handler, because chooseTable() fills it after the handler itself has
  // returned.
  auto chosen = std::make_shared<std::optional<ImportedTable>>();
  QDialog* dialog = frame.dialog;
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(templateButton, &QPushButton::clicked, dialog,
                   [dialog, &container, sheet = steps.templateSheet, name = steps.templateFileName,
                    failed = table_texts::saveFailed.in(l10n)] { saveTemplate(*dialog, container, sheet, name, failed); });
  QObject::connect(choose, &QPushButton::clicked, dialog,
                   [dialog, &container, chosen] { chooseTable(*dialog, container, chosen); });
  Future<bool> answer = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  // Stays false when the promise breaks, so a dialog that vanished counts as cancelled.
  bool accepted = false;
  try {
    accepted = co_await answer;
  } catch (const BrokenPromise&) {
    // The window closed under the dialog.
  }
  // Being accepted does not by itself prove there is a table; the second test keeps the
  // dereference below valid.
  if (!accepted || !*chosen) co_return std::nullopt;
  co_return std::move(**chosen);
}

// The second dialog: the counts and the first items. Whether to import.
Future<bool> confirmItems(QWidget* context, const ImportSteps& steps, int items, int skipped, const AppL10n& l10n) {
  const QString title = table_texts::rowsRecognised.of(l10n, items) + table_texts::rowsSkipped.of(l10n, skipped);
  DialogFrame frame = dialogFrame(context, QStringLiteral("importConfirmation"), title);
  // With 10 items, indexes 0 to 7 get a line and the ellipsis follows; with exactly 8, all are
  // shown and there is no ellipsis.
  for (int i = 0; i < std::min(items, kPreviewLines); ++i) {
    // One line a row, ended with an ellipsis where the width runs out.
    auto* line = new ElidedLabel(steps.describe(i), frame.dialog);
    setTextStyle(line, TextRole::bodyMedium);
    line->setObjectName(QStringLiteral("importPreviewLine"));
    frame.content->addWidget(line);
  }
  if (items > kPreviewLines)
    frame.content->addWidget(paragraph(QStringLiteral("…"), TextRole::bodyMedium, frame.dialog,
                                       QStringLiteral("importPreviewMore")));
  if (!steps.matchNote.isEmpty()) {
    frame.content->addSpacing(12);
    frame.content->addWidget(
        paragraph(steps.matchNote, TextRole::bodySmall, frame.dialog, QStringLiteral("importMatchNote")));
  }
  QPushButton* cancel = button(table_texts::cancel.in(l10n), "text", QStringLiteral("importCancel"), frame.dialog);
  QPushButton* import =
      button(table_texts::import.in(l10n), "filled", QStringLiteral("importConfirm"), frame.dialog);
  import->setDefault(true);
  frame.buttons->addWidget(cancel);
  frame.buttons->addWidget(import);
  QObject::connect(cancel, &QPushButton::clicked, frame.dialog, &QDialog::reject);
  QObject::connect(import, &QPushButton::clicked, frame.dialog, &QDialog::accept);
  Future<bool> answer = showModal<bool>(frame.dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  try {
    const bool accepted = co_await answer;
    co_return accepted;
  } catch (const BrokenPromise&) {
    // The dialog went without an answer, which is taken as a refusal, so nothing gets written.
    co_return false;
  }
}

// Writes the items one at a time under a progress dialog whose Stop button
// (or closing it) ends the import before the next item, never inside one.
// How many items were written.
Future<int> writeItems(QWidget* context, const ImportSteps& steps, int rowsRead, int items, const AppL10n& l10n) {
  DialogFrame frame = dialogFrame(context, QStringLiteral("importProgress"), table_texts::importing.in(l10n));
  // Becomes null if the window takes the dialog down during a write. `written` and `bar` go with
  // it, so show() may only be called while this is set.
  QPointer<QDialog> dialog = frame.dialog;
  frame.content->addWidget(paragraph(table_texts::rowsRead.in(l10n) + QString::number(rowsRead), TextRole::bodyMedium,
                                     frame.dialog, QStringLiteral("importRowsRead")));
  QLabel* written = paragraph({}, TextRole::bodyMedium, frame.dialog, QStringLiteral("importRowsWritten"));
  frame.content->addWidget(written);
  auto* bar = new QProgressBar(frame.dialog);
  // `items` is at least 1, as runImportDialogs() returns earlier on none; a range from 0 to 0
  // would turn the bar into a busy indicator.
  bar->setRange(0, items);
  bar->setTextVisible(false);
  frame.content->addSpacing(8);
  frame.content->addWidget(bar);
  QPushButton* stop = button(table_texts::stop.in(l10n), "text", QStringLiteral("importStop"), frame.dialog);
  frame.buttons->addWidget(stop);
  // Shared, so the handlers and the loop use one flag that stays valid whichever of them lasts
  // longer.
  auto stopped = std::make_shared<bool>(false);
  QObject::connect(stop, &QPushButton::clicked, frame.dialog, [stopped, stop] {
    *stopped = true;
    // One press is enough. The write under way still finishes and is counted.
    stop->setEnabled(false);
  });
  // Escape and the window's close button also finish the dialog, so they act like Stop.
  QObject::connect(frame.dialog, &QDialog::finished, frame.dialog, [stopped] { *stopped = true; });
  const auto show = [&](int done) {
    written->setText(table_texts::rowsWritten.in(l10n) + QString::number(done) + table_texts::of.in(l10n) +
                     QString::number(items));
    bar->setValue(done);
  };
  show(0);
  frame.dialog->setWindowModality(Qt::ApplicationModal);
  // Returns at once, unlike exec(), so the loop below runs while the dialog stands.
  frame.dialog->open();

  QPointer<QWidget> asker(context);
  int done = 0;
  std::exception_ptr failure;
  // The conditions are checked between items. With 5 items, a failure at index 2 leaves `done` at
  // 2, for indexes 0 and 1; a Stop pressed during that same write, if it succeeds, gives 3.
  while (done < items && !*stopped && dialog) {
    try {
      Future<void> saved = steps.write(done);
      co_await saved;
    } catch (const Cancelled&) {
      throw;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) break;
    // Raised only after a successful write, which keeps `done` both the number written and the
    // next index.
    ++done;
    if (dialog) show(done);
  }
  // Needed after Stop too, which only disables its button and leaves the dialog open.
  if (dialog) dialog->deleteLater();
  if (failure && asker) showSnackBar(asker, table_texts::writeFailed.in(l10n) + errorMessage(failure));
  co_return done;
}

}  // namespace

Future<std::optional<int>> runImportDialogs(QWidget* context, ProviderContainer& container, ImportSteps steps) {
  // The widget may go during any of the waits below, so this is tested after each dialog before
  // the next step uses it.
  QPointer<QWidget> asker(context);
  // Held here for the whole flow: the helpers take the texts, like `steps`, by reference and use
  // them across their own waits.
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  Future<std::optional<ImportedTable>> picked = askForTable(context, container, steps, *l10n);
  const std::optional<ImportedTable> table = co_await picked;
  if (!table || !asker) co_return std::nullopt;

  const auto [items, skipped] = steps.parse(*table);
  if (items == 0) {
    // If onFile reports 3, the user reads that these 3 are already on file; if it gives 0 or is
    // not set, that nothing was recognised.
    const int onFile = steps.onFile ? steps.onFile() : 0;
    QString told = onFile > 0 ? table_texts::allOnFile.of(*l10n, onFile) : table_texts::nothingRecognised.in(*l10n);
    if (const QString why = steps.refusal ? steps.refusal() : QString(); !why.isEmpty())
      told += QLatin1Char(' ') + why;
    showSnackBar(asker, told);
    co_return std::nullopt;
  }
  Future<bool> confirmation = confirmItems(asker, steps, items, skipped, *l10n);
  const bool confirmed = co_await confirmation;
  if (!confirmed || !asker) co_return std::nullopt;
  // Without a writer nothing is saved here; the full count goes back and showImportDialog()
  // returns all the items.
  if (!steps.write) co_return items;

  // The first number is the table's rows, which include those that gave no item, so it can exceed
  // `items`.
  Future<int> writing = writeItems(asker, steps, static_cast<int>(table->rows.size()), items, *l10n);
  // After Stop or a failure this can be below `items`, even 0. It is still a value, so the caller
  // can tell it from a cancelled import.
  const int written = co_await writing;
  co_return written;
}

}  // namespace vt
