#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/tables/imported_table.h"
#include "platform/utils/xlsx.h"

class QWidget;

namespace vt {

// What an import of items of type T needs from the register it fills.
template <class T>
struct ImportRequest {
  QString title;
  QString explanation;
  // The sheet offered as a template, and its file name without extension.
  XlsxSheet templateSheet;
  QString templateFileName;
  // The recognised items of a table and the number of rows skipped.
  std::function<std::pair<QList<T>, int>(const ImportedTable&)> parse;
  // One line of the preview.
  std::function<QString(const T&)> describe;
  // Saves one item. When given, the confirmed items are saved one at a time
  // under a progress dialog that can stop between two items; the result is
  // then the items saved.
  std::function<Future<void>(const T&)> write;
  // Why the table parsed last gave nothing, in the user's language (a file
  // refused whole); when given, told after the hint that nothing was
  // recognised.
  std::function<QString()> refusal = {};
  // What the import does with a row matching a record on file, said under
  // the preview (one of table_texts' match notes); none when empty.
  QString matchNote = {};
  // How many rows of the table parsed last are already on file and left as
  // they are (counted among the skipped); when all recognised rows are,
  // the user is told so instead of that nothing was recognised.
  std::function<int()> onFile = {};
};

// The import flow without its item type: items are addressed by index.
struct ImportSteps {
  QString title;
  QString explanation;
  XlsxSheet templateSheet;
  QString templateFileName;
  // Parses the table; the number of items and of skipped rows.
  std::function<std::pair<int, int>(const ImportedTable&)> parse;
  std::function<QString(int item)> describe;
  std::function<Future<void>(int item)> write;
  std::function<QString()> refusal = {};
  QString matchNote = {};
  std::function<int()> onFile = {};
};

// The dialogs of an import: the explanation with the template download and
// the file choice, then the preview of what was recognised with its counts.
// Gives how many leading items were accepted (all of them, or those written),
// or nothing when the user cancelled, nothing was recognised or `context` is
// gone.
Future<std::optional<int>> runImportDialogs(QWidget* context, ProviderContainer& container, ImportSteps steps);

// The shared import flow: the table the user picks, parsed by the request,
// previewed and confirmed. The accepted items, or nothing.
template <class T>
Future<std::optional<QList<T>>> showImportDialog(QWidget* context, ProviderContainer& container,
                                                 ImportRequest<T> request) {
  auto items = std::make_shared<QList<T>>();
  ImportSteps steps{
      .title = std::move(request.title),
      .explanation = std::move(request.explanation),
      .templateSheet = std::move(request.templateSheet),
      .templateFileName = std::move(request.templateFileName),
      .parse =
          [items, parse = std::move(request.parse)](const ImportedTable& table) {
            auto [recognised, skipped] = parse(table);
            *items = std::move(recognised);
            return std::pair<int, int>(static_cast<int>(items->size()), skipped);
          },
      .describe = [items, describe = std::move(request.describe)](int item) { return describe(items->at(item)); },
      .write = {},
      .refusal = std::move(request.refusal),
      .matchNote = std::move(request.matchNote),
      .onFile = std::move(request.onFile),
  };
  if (request.write)
    steps.write = [items, write = std::move(request.write)](int item) { return write(items->at(item)); };
  Future<std::optional<int>> accepted = runImportDialogs(context, container, std::move(steps));
  const std::optional<int> count = co_await accepted;
  if (!count) co_return std::nullopt;
  co_return items->mid(0, *count);
}

}  // namespace vt
