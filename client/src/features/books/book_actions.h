#pragma once

#include "features/books/domain/atk_book.h"
#include "platform/async/future.h"

class QWidget;

namespace vt {

class ProviderContainer;

// What other features may do with the office's tax-office books, without
// reaching the books' screens.

// Shows the produce-book dialog over `context`; completes when it closes.
// It produces and stores a client's sales book, purchase book or both for
// the chosen months or quarters, from the client's registered invoices or
// from an uploaded list of one book.
Future<void> showProduceBookDialog(QWidget* context, ProviderContainer& container);

// Writes a stored book as the workbook filed in EDI where the user chooses,
// and tells the outcome in a snack bar: "Downloaded " and the file's name
// once saved, nothing after a cancel, "The file could not be saved. " and
// the failure otherwise. Never fails.
Future<void> downloadBook(QWidget* context, ProviderContainer& container, AtkBook book);

}  // namespace vt
