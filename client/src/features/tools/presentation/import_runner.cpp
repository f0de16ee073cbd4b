/*
 * Turns picked files into stored data, one at a time. stageFile reads the bytes and guesses a
 * kind; runImports later walks the staged files and gives each to importStagedFile, which picks an
 * importer by that kind. The list importers share one path: parse on a worker, compare with what
 * is on file where duplicates matter, write, then return an ImportDone with the texts to show.
 * Failures leave importStagedFile as ImportFailure, whose text runImports stores on the file. The
 * StagedFile is the state shared with the page, so its table and bytes are kept for another try.
 */
#include "features/tools/presentation/import_runner.h"

#include <QSet>
#include <exception>
#include <stdexcept>
#include <utility>

#include "features/assets/asset_register_import.h"
#include "features/assets/domain/asset_import.h"
#include "features/bank/bank_statement_import.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/books/domain/book_import.h"
#include "features/companies/data/companies_repository.h"
#include "features/invoices/data/invoice_reader.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/invoices_texts.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/pending_draft.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/items/domain/item_import.h"
#include "features/items/items_texts.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/domain/partner_import.h"
#include "features/payroll/domain/employee_import.h"
#include "features/payroll/staff_list_import.h"
#include "features/tools/tools_texts.h"
#include "platform/async/async_errors.h"
#include "platform/async/awaitables.h"
#include "platform/async/first_value.h"
#include "platform/async/worker_thread.h"
#include "platform/state/latest_list.h"
#include "ui/left_out_rows.h"
#include "ui/pick_table.h"

namespace vt {

namespace texts = tools_texts;

namespace {

// The reference points into the staged file. The importers take the table by value, so each import
// works on a copy and the file still has its table if it must be imported again.
const ImportedTable& tableOf(const StagedFile& file, const AppL10n& l10n) {
  if (!file.table) throw ImportFailure(texts::couldNotRead.in(l10n) + texts::noTable.in(l10n));
  return *file.table;
}

// `work` on a worker thread: what it gives, once given.
template <class Work>
auto aside(Work work) {
  using Result = decltype(work());
  // `work` runs off the window's thread, so the lambdas given here capture their data by value and
  // return all they produce; the caller goes on with the result after its co_await.
  return runOnWorkerThread<Result>(std::function<Result()>(std::move(work)));
}

// Writes `rows` a block at a time, the window's events running between two
// blocks: a long list never holds the window for one long write.
template <class Repository, class T>
Future<void> writeInBlocks(std::shared_ptr<Repository> repository, QList<T> rows) {
  // With 4500 rows the writes are 2000, 2000 and 500, since mid() stops at the end of the list; an
  // empty list writes nothing. Blocks are separate writes: when a later one fails, the earlier
  // ones stay stored.
  constexpr qsizetype kBlock = 2000;
  for (qsizetype start = 0; start < rows.size(); start += kBlock) {
    Future<void> writing = repository->upsertAll(rows.mid(start, kBlock));
    co_await writing;
    Future<void> turning = delay(std::chrono::milliseconds(0));
    co_await turning;
  }
}

// Removes each of `rows`, whatever an earlier removal did.
Future<void> removeEach(std::shared_ptr<EntityRepository<Partner>> repository, QList<Partner> rows) {
  // An error is dropped here and the loop goes on, so one partner that cannot be removed does not
  // keep the others, and the caller can still report the failure that led to the removal.
  for (const Partner& row : rows) {
    try {
      Future<void> removing = repository->remove(row.id);
      co_await removing;
    } catch (...) {
    }
  }
}

// Parts with a zero count are left out. With 7 imported, 3 skipped and 0 left out, the text has
// the imported and the skipped part but says nothing of rows left out.
QString importedText(const AppL10n& l10n, qsizetype imported, qsizetype skipped, qsizetype leftOut) {
  QString text = texts::rowsImported.of(l10n, imported);
  if (skipped > 0) text += texts::alreadyOnFilePrefix.in(l10n) + texts::alreadyOnFileSkipped.of(l10n, skipped);
  if (leftOut > 0) text += texts::alreadyOnFilePrefix.in(l10n) + texts::rowsLeftOut.of(l10n, leftOut);
  return text;
}

// A list's import: its rows and every row left out, told.
ImportDone listDone(const AppL10n& l10n, qsizetype imported, qsizetype skipped, const QList<LeftOutRow>& leftOut) {
  // The count in the text and the list of reasons come from the same `leftOut`, so the two agree.
  return {importedText(l10n, imported, skipped, leftOut.size()), leftOutTexts(leftOut, l10n)};
}

Future<ImportDone> importItems(ProviderContainer& container, ImportedTable table, QString client,
                               const AppL10n& l10n) {
  // The repository is held by this coroutine across its suspensions, for both the read of existing
  // items and the writes.
  const auto repository = container.read(itemsRepositoryProvider);
  using Parsed = std::pair<ImportedRows<Item>, QSet<QString>>;
  // The set of guessed rates is filled as a side result of parsing. It is created inside the
  // worker's lambda and returned with the rows in a pair, so nothing is shared between the two
  // threads.
  Future<Parsed> parsing = aside([table = std::move(table), client] {
    QSet<QString> guessedRates;
    ImportedRows<Item> rows = ItemImport::parse(table, client, &guessedRates);
    return Parsed(std::move(rows), std::move(guessedRates));
  });
  const Parsed read = co_await parsing;
  const ImportedRows<Item>& parsed = read.first;
  // The items on file are read after parsing and just before the comparison, so a file imported
  // earlier in the same run is already among them.
  Future<QList<Item>> reading = firstValue(repository->watch(client));
  const QList<Item> existing = co_await reading;
  // Comparing the two lists may be long as well, so it gets its own turn on the worker, with
  // copies of both lists.
  Future<QList<Item>> sorting = aside([parsed = parsed.first, existing] { return ItemImport::newOnly(parsed, existing); });
  const QList<Item> fresh = co_await sorting;
  Future<void> writing = writeInBlocks(repository, fresh);
  co_await writing;
  // The skipped count is the difference: 10 parsed rows of which 7 are fresh give 3 already on
  // file. Rows the parser left out are not part of those 10 and are told separately.
  ImportDone done = listDone(l10n, fresh.size(), parsed.first.size() - fresh.size(), parsed.second);
  // Guessed rates are counted over the fresh rows, not over all parsed ones, so an item that was
  // skipped does not add to the number the user is asked to look at.
  if (const qsizetype guessed = ItemImport::countAmong(fresh, read.second); guessed > 0)
    done.text += texts::alreadyOnFilePrefix.in(l10n) + items_texts::ratesGuessed.of(l10n, guessed);
  co_return done;
}

// Takes the same steps as importItems: parse, read what is on file, keep the new rows, write them
// in blocks. The order matters, as the comparison needs both lists complete.
Future<ImportDone> importPartners(ProviderContainer& container, ImportedTable table, QString client,
                                  const AppL10n& l10n) {
  const auto repository = container.read(partnersRepositoryProvider);
  Future<ImportedRows<Partner>> parsing =
      aside([table = std::move(table), client] { return PartnerImport::parse(table, client); });
  const ImportedRows<Partner> parsed = co_await parsing;
  Future<QList<Partner>> reading = firstValue(repository->watch(client));
  const QList<Partner> existing = co_await reading;
  Future<QList<Partner>> sorting =
      aside([parsed = parsed.first, existing] { return PartnerImport::newOnly(parsed, existing); });
  const QList<Partner> fresh = co_await sorting;
  Future<void> writing = writeInBlocks(repository, fresh);
  co_await writing;
  co_return listDone(l10n, fresh.size(), parsed.first.size() - fresh.size(), parsed.second);
}

// No comparison with the staff on file is made here: the parsed list goes whole to
// importStaffList, and the skipped count passed on is a fixed 0, so the text has no skipped part.
Future<ImportDone> importEmployees(ProviderContainer& container, ImportedTable table, QString client,
                                   const AppL10n& l10n) {
  Future<EmployeeImport> parsing =
      aside([table = std::move(table), client] { return EmployeeImport::parse(table, client); });
  const EmployeeImport parsed = co_await parsing;
  Future<void> importing = importStaffList(container, parsed.items, client);
  co_await importing;
  co_return listDone(l10n, parsed.items.size(), 0, parsed.leftOut);
}

// Like the staff list, the parsed register is handed over whole and the text counts the parsed
// rows, with 0 as the skipped count.
Future<ImportDone> importAssets(ProviderContainer& container, ImportedTable table, QString client,
                                const AppL10n& l10n) {
  Future<ImportedRows<FixedAsset>> parsing =
      aside([table = std::move(table), client] { return AssetImport::parse(table, client); });
  const ImportedRows<FixedAsset> parsed = co_await parsing;
  Future<void> importing = importAssetRegister(container, parsed.first, client);
  co_await importing;
  co_return listDone(l10n, parsed.first.size(), 0, parsed.second);
}

// To be called with a real refusal: anything but noDateColumn gets the text about the amount,
// `none` included. importStatement rules out `none` first.
QString refusalText(StatementRead::Refusal refusal, const AppL10n& l10n) {
  return refusal == StatementRead::Refusal::noDateColumn ? texts::statementNoDate.in(l10n)
                                                         : texts::statementNoAmount.in(l10n);
}

Future<ImportDone> importStatement(ProviderContainer& container, ImportedTable table, QString client,
                                   const AppL10n& l10n) {
  // The accounts are looked up before the statement is touched, since its rows need an account to
  // belong to; a client without one fails here with its own message.
  Future<QList<BankAccount>> reading = firstValue(container.read(bankAccountsRepositoryProvider)->watch(client));
  const QList<BankAccount> accounts = co_await reading;
  if (accounts.isEmpty()) throw ImportFailure(texts::couldNotRead.in(l10n) + texts::noBankAccount.in(l10n));
  // The first account that is not cash is taken. Cash, bank A, bank B gives bank A; when all are
  // cash, the first in the list stays chosen.
  BankAccount account = accounts.front();
  for (const BankAccount& each : accounts) {
    if (!each.isCash) {
      account = each;
      break;
    }
  }
  // The outcome is shared with the importer and filled by it, so a refusal it noted can still be
  // read here after it has thrown.
  auto outcome = std::make_shared<StatementOutcome>();
  // The exception is kept rather than passed on at once, because a refusal noted in the outcome
  // explains more to the user and is checked first. Without a refusal the kept exception goes on
  // unchanged.
  std::exception_ptr failure;
  try {
    Future<void> importing = importBankStatement(container, std::move(table), account.id, client, outcome);
    co_await importing;
  } catch (...) {
    failure = std::current_exception();
  }
  if (outcome->refusal != StatementRead::Refusal::none)
    throw ImportFailure(texts::couldNotRead.in(l10n) + refusalText(outcome->refusal, l10n));
  if (failure) std::rethrow_exception(failure);
  co_return ImportDone{texts::statementImported.in(l10n) + account.name + QStringLiteral(": ") +
                           importedText(l10n, outcome->imported, outcome->alreadyStored, outcome->problems.size()),
                       leftOutTexts(outcome->problems, l10n)};
}

Future<ImportDone> importInvoice(ProviderContainer& container, const StagedFile& file, QString client, bool sale,
                                 const AppL10n& l10n) {
  // Checked before the reader is called; a file of exactly kMaxReadBytes passes. The size in the
  // message is written out as text, so a change of the constant needs a change here too.
  if (file.bytes.size() > kMaxReadBytes)
    throw ImportFailure(texts::couldNotRead.in(l10n) + texts::readLimitPrefix.in(l10n) + QStringLiteral("4 MB") +
                        texts::readLimitSuffix.in(l10n));
  const InvoiceKind kind = sale ? InvoiceKind::sale : InvoiceKind::purchase;
  InvoiceDraft draft;
  try {
    Future<InvoiceDraft> reading =
        container.read(invoiceReaderProvider)->read(client, file.name, kind, invoiceMediaType(file.name), file.bytes);
    draft = co_await reading;
  } catch (const InvoiceReadException& refused) {
    // A used-up quota has a text of its own with the limit in it, 0 when the reader gave none;
    // other refusals show the reader's error after the common prefix.
    if (refused.error() == QLatin1String("quota"))
      throw ImportFailure(invoices_texts::readQuota.of(l10n, refused.limit().value_or(0)));
    throw ImportFailure(texts::couldNotRead.in(l10n) + refused.error());
  }
  // Nothing is saved as an invoice here. The draft is handed on together with its client and kind,
  // so that whoever takes it up knows where it belongs.
  container.notifier(pendingDraftProvider).set(PendingDraftValue{.companyId = client, .kind = kind, .draft = draft});
  co_return ImportDone{texts::readPrefix.in(l10n) + (draft.partner ? draft.partner->name : QString()) +
                           QLatin1Char(' ') + draft.number + texts::readSuffix.in(l10n),
                       {}};
}

Future<ImportDone> importBook(ProviderContainer& container, ImportedTable table, std::optional<bool> withVat,
                              QString client, bool sales, const AppL10n& l10n) {
  // The client's VAT flag from the companies' list once it has arrived.
  Future<QList<Company>> readingCompanies = latestList(container, companiesStreamProvider);
  // Stays empty when the client is not in the list; the VAT choice below has a fallback for that.
  std::optional<Company> company;
  for (const Company& each : co_await readingCompanies)
    if (each.id == client) company = each;
  const auto partners = container.read(partnersRepositoryProvider);
  const auto invoices = container.read(invoicesRepositoryProvider);
  Future<QList<Partner>> readingPartners = firstValue(partners->watch(client));
  // Partners and invoices on file are both read before parsing, because the parser is given them
  // to recognise known partners and documents.
  const QList<Partner> known = co_await readingPartners;
  Future<QList<Invoice>> readingInvoices = firstValue(invoices->watch(client));
  const QList<Invoice> onFile = co_await readingInvoices;
  const BookKind kind = sales ? BookKind::sales : BookKind::purchases;
  // The user's answer wins, then the client's registration, then true. An answer of "no" for a
  // registered client gives false; no answer and no such client gives true.
  const bool vat = withVat.value_or(company ? company->isVatRegistered : true);
  Future<BookImportResult> parsing = aside([table = std::move(table), client, onFile, known, kind, vat] {
    return BookImport::parse(table, client, BookImport::knownDocuments(kind, onFile), known, kind, vat);
  });
  const BookImportResult result = co_await parsing;
  // C++ does not allow co_await inside a catch handler, so the exception is kept here and the
  // undo, which has to wait for its removals, runs after the try block.
  std::exception_ptr failure;
  try {
    // The partners are stored before the invoices that are posted with them. A failure from here
    // on, in either step, leads to the same undo below.
    Future<void> writingPartners = partners->upsertAll(result.partners);
    co_await writingPartners;
    // The rows become posted invoices as typed ones do: in the ledger by the
    // client's account mapping, not only in the lists.
    // The controller and what it reads are held while the rows are posted.
    const Subscription holding = container.listen(invoicesControllerProvider, {});
    const Subscription mapping = container.listen(accountMappingProvider, {});
    Future<bool> posting = container.notifier(invoicesControllerProvider).saveImported(result.invoices);
    const bool posted = co_await posting;
    // saveImported reports failure by returning false. Throwing here sends that case down the same
    // path as an exception; the error text is read while the subscription still holds the
    // controller.
    if (!posted) throw std::runtime_error(container.read(invoicesControllerProvider).errorText().toStdString());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The controller took back the documents; the partners made for them go
    // too, so that a corrected file starts from what was on file.
    Future<void> undone = removeEach(partners, result.partners);
    co_await undone;
    std::rethrow_exception(failure);
  }
  co_return ImportDone{texts::bookInvoices.of(l10n, result.invoices.size()) +
                           texts::bookPartners.of(l10n, result.partners.size()) +
                           texts::bookSkipped.of(l10n, result.leftOut.size()),
                       leftOutTexts(result.leftOut, l10n)};
}

// These two kinds are read from the file's bytes; the other known kinds need its table.
bool isInvoiceKind(ImportKind kind) { return kind == ImportKind::purchaseInvoice || kind == ImportKind::salesInvoice; }

}  // namespace

// Keeps the bytes even when a table was read, since the user may change the kind to an invoice,
// which is read from them. A file whose name is not a table's has neither a table nor a failure.
std::shared_ptr<StagedFile> stageFile(const QString& name, const QByteArray& bytes, XlsxReadProgress* progress) {
  auto file = std::make_shared<StagedFile>();
  file->name = name;
  file->bytes = bytes;
  if (isTableFileName(name)) {
    try {
      file->table = readTable(bytes, name, 0, progress);
    } catch (const XlsxReadStopped&) {
      // Must stand before the general handler: a stop that was asked for ends the staging and must
      // not be kept as an unreadable file.
      throw;
    } catch (...) {
      file->unreadable = std::current_exception();
    }
  }
  // The guess runs after the reading so that it can use the table; with a null pointer it has the
  // name alone to go by.
  file->kind = detectImportKind(name, file->table ? &*file->table : nullptr);
  return file;
}

Future<ImportDone> importStagedFile(ProviderContainer& container, std::shared_ptr<StagedFile> file, QString client,
                                    std::shared_ptr<const AppL10n> l10n) {
  // The importers hold references to these words and, for invoices, to the file. Both stay valid
  // across the waits because this coroutine owns its shared_ptr parameters until the importer has
  // finished.
  const AppL10n& words = *l10n;
  try {
    // A table the reader refused is told by its reason, whatever kind the
    // user gave it: no list can be read from it.
    if (file->unreadable && !isInvoiceKind(file->kind))
      throw ImportFailure(texts::couldNotRead.in(words) + tableErrorText(file->unreadable, words));
    // A list kind given to a file without a table fails in tableOf. An unknown kind leaves the
    // switch and reaches the throw at the end.
    switch (file->kind) {
      case ImportKind::items: {
        Future<ImportDone> importing = importItems(container, tableOf(*file, words), client, words);
        co_return co_await importing;
      }
      case ImportKind::partners: {
        Future<ImportDone> importing = importPartners(container, tableOf(*file, words), client, words);
        co_return co_await importing;
      }
      case ImportKind::employees: {
        Future<ImportDone> importing = importEmployees(container, tableOf(*file, words), client, words);
        co_return co_await importing;
      }
      case ImportKind::assets: {
        Future<ImportDone> importing = importAssets(container, tableOf(*file, words), client, words);
        co_return co_await importing;
      }
      case ImportKind::bankStatement: {
        Future<ImportDone> importing = importStatement(container, tableOf(*file, words), client, words);
        co_return co_await importing;
      }
      case ImportKind::purchaseInvoice:
      case ImportKind::salesInvoice: {
        Future<ImportDone> importing =
            importInvoice(container, *file, client, file->kind == ImportKind::salesInvoice, words);
        co_return co_await importing;
      }
      case ImportKind::salesBook:
      case ImportKind::purchaseBook: {
        Future<ImportDone> importing =
            importBook(container, tableOf(*file, words), file->withVat, client, file->kind == ImportKind::salesBook, words);
        co_return co_await importing;
      }
      case ImportKind::unknown:
        break;
    }
  } catch (const ImportFailure&) {
    // Already a text for the user; the general handler would put the "could not read" prefix in
    // front of it a second time.
    throw;
  } catch (...) {
    throw ImportFailure(texts::couldNotRead.in(words) + errorMessage(std::current_exception()));
  }
  throw ImportFailure(texts::couldNotRead.in(words) + texts::kindUnknown.in(words));
}

Future<void> runImports(ProviderContainer& container, StagedFiles files, QString client,
                        std::shared_ptr<const AppL10n> l10n, std::function<void()> redraw) {
  // The next file starts after the earlier one is finished. Two item lists with the same rows
  // therefore do not race: the second is compared with what the first has stored.
  for (const std::shared_ptr<StagedFile>& file : files) {
    if (file->done) continue;
    // Cleared before the try, so that a failed repeat does not show the rows left out by an
    // earlier attempt.
    file->leftOut.clear();
    try {
      Future<ImportDone> importing = importStagedFile(container, file, client, l10n);
      ImportDone done = co_await importing;
      file->result = std::move(done.text);
      file->leftOut = std::move(done.leftOut);
      // Set on success alone. A failed file keeps `done` false with the reason in `result`, so the
      // next run tries it again, for instance after the user has corrected its kind.
      file->done = true;
    } catch (const ImportFailure& failure) {
      file->result = failure.text();
    } catch (...) {
      file->result = tools_texts::couldNotRead.in(*l10n) + errorMessage(std::current_exception());
    }
    // Reached after a success and after a failure; files passed over as done cause no redraw. An
    // empty function is allowed.
    if (redraw) redraw();
  }
}

}  // namespace vt
