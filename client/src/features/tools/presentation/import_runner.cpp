#include "features/tools/presentation/import_runner.h"

#include <QSet>

#include "features/assets/asset_register_import.h"
#include "features/assets/domain/asset_import.h"
#include "features/bank/bank_statement_import.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/books/domain/book_import.h"
#include "features/companies/data/companies_repository.h"
#include "features/invoices/data/invoice_reader.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/pending_draft.h"
#include "features/items/data/items_repository.h"
#include "features/items/domain/item_import.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/domain/partner_import.h"
#include "features/payroll/domain/employee_import.h"
#include "features/payroll/staff_list_import.h"
#include "features/tools/tools_texts.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/state/latest_list.h"

namespace vt {

namespace texts = tools_texts;

namespace {

const ImportedTable& tableOf(const StagedFile& file, const AppL10n& l10n) {
  if (!file.table) throw ImportFailure(texts::couldNotRead.in(l10n) + texts::noTable.in(l10n));
  return *file.table;
}

QString importedText(const AppL10n& l10n, qsizetype imported, qsizetype skipped = 0) {
  QString text = texts::rowsImported.of(l10n, imported);
  if (skipped > 0) text += texts::alreadyOnFilePrefix.in(l10n) + texts::alreadyOnFileSkipped.of(l10n, skipped);
  return text;
}

Future<QString> importItems(ProviderContainer& container, const ImportedTable& table, QString client,
                            const AppL10n& l10n) {
  const auto repository = container.read(itemsRepositoryProvider);
  const QList<Item> parsed = ItemImport::parse(table, client).first;
  Future<QList<Item>> reading = firstValue(repository->watch(client));
  const QList<Item> fresh = ItemImport::newOnly(parsed, co_await reading);
  Future<void> writing = repository->upsertAll(fresh);
  co_await writing;
  co_return importedText(l10n, fresh.size(), parsed.size() - fresh.size());
}

Future<QString> importPartners(ProviderContainer& container, const ImportedTable& table, QString client,
                               const AppL10n& l10n) {
  const auto repository = container.read(partnersRepositoryProvider);
  const QList<Partner> parsed = PartnerImport::parse(table, client).first;
  Future<QList<Partner>> reading = firstValue(repository->watch(client));
  const QList<Partner> fresh = PartnerImport::newOnly(parsed, co_await reading);
  Future<void> writing = repository->upsertAll(fresh);
  co_await writing;
  co_return importedText(l10n, fresh.size(), parsed.size() - fresh.size());
}

Future<QString> importStatement(ProviderContainer& container, QByteArray bytes, QString client, const AppL10n& l10n) {
  Future<QList<BankAccount>> reading = firstValue(container.read(bankAccountsRepositoryProvider)->watch(client));
  const QList<BankAccount> accounts = co_await reading;
  if (accounts.isEmpty()) throw ImportFailure(texts::couldNotRead.in(l10n) + texts::noBankAccount.in(l10n));
  BankAccount account = accounts.front();
  for (const BankAccount& each : accounts) {
    if (!each.isCash) {
      account = each;
      break;
    }
  }
  // The bytes as UTF-8 text, malformed sequences replaced, whatever the file.
  const QByteArray text = QString::fromUtf8(bytes).toUtf8();
  Future<void> importing = importBankStatement(container, text, account.id, client);
  co_await importing;
  co_return texts::statementImported.in(l10n) + account.name;
}

Future<QString> importInvoice(ProviderContainer& container, const StagedFile& file, QString client, bool sale,
                              const AppL10n& l10n) {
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
    if (refused.error() == QLatin1String("quota"))
      throw ImportFailure(texts::quota.of(l10n, refused.limit().value_or(0)));
    throw ImportFailure(texts::couldNotRead.in(l10n) + refused.error());
  }
  container.notifier(pendingDraftProvider).set(PendingDraftValue{.companyId = client, .kind = kind, .draft = draft});
  co_return texts::readPrefix.in(l10n) + (draft.partner ? draft.partner->name : QString()) + QLatin1Char(' ') +
      draft.number + texts::readSuffix.in(l10n);
}

Future<QString> importBook(ProviderContainer& container, const StagedFile& file, QString client, bool sales,
                           const AppL10n& l10n) {
  if (!file.table) throw ImportFailure(texts::couldNotRead.in(l10n) + texts::kindUnknown.in(l10n));
  // The client's VAT flag from the companies' list once it has arrived.
  Future<QList<Company>> readingCompanies = latestList(container, companiesStreamProvider);
  std::optional<Company> company;
  for (const Company& each : co_await readingCompanies)
    if (each.id == client) company = each;
  const auto partners = container.read(partnersRepositoryProvider);
  const auto invoices = container.read(invoicesRepositoryProvider);
  Future<QList<Partner>> readingPartners = firstValue(partners->watch(client));
  const QList<Partner> known = co_await readingPartners;
  Future<QList<Invoice>> readingInvoices = firstValue(invoices->watch(client));
  const QList<Invoice> onFile = co_await readingInvoices;
  const BookKind kind = sales ? BookKind::sales : BookKind::purchases;
  const bool vat = file.withVat.value_or(company ? company->isVatRegistered : true);
  const BookImportResult result =
      BookImport::parse(*file.table, client, BookImport::knownNumbers(kind, onFile), known, kind, vat);
  Future<void> writingPartners = partners->upsertAll(result.partners);
  co_await writingPartners;
  Future<void> writingInvoices = invoices->upsertAll(result.invoices);
  co_await writingInvoices;
  co_return texts::bookInvoices.of(l10n, result.invoices.size()) +
      texts::bookPartners.of(l10n, result.partners.size()) + texts::bookSkipped.of(l10n, result.leftOut.size());
}

}  // namespace

std::shared_ptr<StagedFile> stageFile(const QString& name, const QByteArray& bytes) {
  auto file = std::make_shared<StagedFile>();
  file->name = name;
  file->bytes = bytes;
  if (isTableFileName(name)) {
    try {
      file->table = readTable(bytes, name);
    } catch (...) {
      file->table.reset();
    }
  }
  file->kind = detectImportKind(name, file->table ? &*file->table : nullptr);
  return file;
}

Future<QString> importStagedFile(ProviderContainer& container, std::shared_ptr<StagedFile> file, QString client,
                                 std::shared_ptr<const AppL10n> l10n) {
  const AppL10n& words = *l10n;
  try {
    switch (file->kind) {
      case ImportKind::items: {
        Future<QString> importing = importItems(container, tableOf(*file, words), client, words);
        co_return co_await importing;
      }
      case ImportKind::partners: {
        Future<QString> importing = importPartners(container, tableOf(*file, words), client, words);
        co_return co_await importing;
      }
      case ImportKind::employees: {
        const EmployeeImport parsed = EmployeeImport::parse(tableOf(*file, words), client);
        Future<void> importing = importStaffList(container, parsed.items, client);
        co_await importing;
        co_return importedText(words, parsed.items.size());
      }
      case ImportKind::assets: {
        const QList<FixedAsset> parsed = AssetImport::parse(tableOf(*file, words), client).first;
        Future<void> importing = importAssetRegister(container, parsed, client);
        co_await importing;
        co_return importedText(words, parsed.size());
      }
      case ImportKind::bankStatement: {
        Future<QString> importing = importStatement(container, file->bytes, client, words);
        co_return co_await importing;
      }
      case ImportKind::purchaseInvoice:
      case ImportKind::salesInvoice: {
        Future<QString> importing =
            importInvoice(container, *file, client, file->kind == ImportKind::salesInvoice, words);
        co_return co_await importing;
      }
      case ImportKind::salesBook:
      case ImportKind::purchaseBook: {
        Future<QString> importing = importBook(container, *file, client, file->kind == ImportKind::salesBook, words);
        co_return co_await importing;
      }
      case ImportKind::unknown:
        break;
    }
  } catch (const ImportFailure&) {
    throw;
  } catch (...) {
    throw ImportFailure(texts::couldNotRead.in(words) + errorMessage(std::current_exception()));
  }
  throw ImportFailure(texts::couldNotRead.in(words) + texts::kindUnknown.in(words));
}

Future<void> runImports(ProviderContainer& container, StagedFiles files, QString client,
                        std::shared_ptr<const AppL10n> l10n, std::function<void()> redraw) {
  for (const std::shared_ptr<StagedFile>& file : files) {
    if (file->done) continue;
    try {
      Future<QString> importing = importStagedFile(container, file, client, l10n);
      file->result = co_await importing;
      file->done = true;
    } catch (const ImportFailure& failure) {
      file->result = failure.text();
    } catch (...) {
      file->result = tools_texts::couldNotRead.in(*l10n) + errorMessage(std::current_exception());
    }
    if (redraw) redraw();
  }
}

}  // namespace vt
