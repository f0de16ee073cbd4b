/*
 * Brings a client list from a chosen sheet into the stored companies. The parse step splits the
 * table into companies and left-out rows, the refusal step reads those left-out rows for a
 * missing-columns message, and the write step stores one company at a time through the companies
 * controller. The writes share one import run, which the first of them opens and which gives the
 * result at the end.
 */
#include "features/companies/presentation/company_import_flow.h"

#include <memory>
#include <stdexcept>

#include "features/companies/companies_texts.h"
#include "features/companies/domain/company_import.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "ui/import_dialog.h"
#include "ui/table_texts.h"
#include "ui/left_out_rows.h"

namespace vt {
namespace {

using RunSlot = std::shared_ptr<std::shared_ptr<CompanyImportRun>>;

// An empty NUI or city is skipped, so the line has no stray separator for it.
QString describe(const Company& company) {
  QStringList parts{company.name, company.legalForm};
  if (!company.nui.isEmpty()) parts << QStringLiteral("NUI ") + company.nui;
  if (!company.city.isEmpty()) parts << company.city;
  return parts.join(QStringLiteral(" · "));
}

// The first row opens the import, which reads the company list once.
Future<void> writeImported(ProviderContainer* container, RunSlot run, Company company) {
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  // The slot is shared by the rows, so a filled one means an earlier row opened the run. A failed
  // opening leaves it null, and a further call would try again.
  if (!*run) {
    Future<std::shared_ptr<CompanyImportRun>> opened = container->notifier(companiesControllerProvider).startImport();
    *run = co_await opened;
    if (!*run) throw std::runtime_error(CompaniesUnavailable::text(*l10n).toStdString());
  }
  // The company is this coroutine's own copy, so it outlives the wait above and can be moved on.
  Future<bool> written = container->notifier(companiesControllerProvider).importRow(*run, std::move(company));
  if (!co_await written)
    throw std::runtime_error(container->read(companiesControllerProvider).errorText().toStdString());
}

}  // namespace

Future<std::optional<CompanyImportResult>> showCompanyImport(QWidget* context, ProviderContainer& container) {
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // The controller stays while the dialogs are open.
  const Subscription holding = container.listen(companiesControllerProvider, {});
  auto run = std::make_shared<std::shared_ptr<CompanyImportRun>>();
  auto leftOut = std::make_shared<QList<LeftOutRow>>();
  ProviderContainer* owner = &container;
  ImportRequest<Company> request{
      .title = companies_texts::importClientsTitle.in(*l10n),
      .explanation = companies_texts::importClientsExplanation.in(*l10n),
      .templateSheet = CompanyImport::templateSheet(),
      .templateFileName = CompanyImport::templateFileName(),
      .parse =
          [leftOut](const ImportedTable& table) {
            auto [companies, left] = CompanyImport::parse(table);
            *leftOut = std::move(left);
            // The count comes from the shared list because the local one has just been moved from.
            return std::pair<QList<Company>, int>(std::move(companies), static_cast<int>(leftOut->size()));
          },
      .describe = &describe,
      .write = [owner, run](const Company& company) { return writeImported(owner, run, company); },
      .refusal =
          [leftOut, l10n] {
            // Reasons other than missing columns give an empty text here.
            for (const LeftOutRow& row : *leftOut)
              if (row.reason == LeftOutRow::Reason::noColumns) return leftOutText(row, *l10n);
            return QString();
          },
      .matchNote = table_texts::matchCompletes.in(*l10n),
  };
  Future<std::optional<QList<Company>>> accepted = showImportDialog(context, container, std::move(request));
  const std::optional<QList<Company>> written = co_await accepted;
  // The run is still null if no write opened one, even when the dialog returned a list, so the
  // dereference below needs this test.
  if (!written || !*run) co_return std::nullopt;
  co_return (*run)->result();
}

}  // namespace vt
