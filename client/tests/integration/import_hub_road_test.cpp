#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "app/app_route_table.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/pending_draft.h"
#include "features/invoices/presentation/editor/invoice_editor_screen.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/tools/presentation/import_runner.h"
#include "hosted_accounts.h"
#include "navigation/app_router.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/invoice_samples.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

QWidget* shownWindow(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == name && top->isVisible()) return top;
  return nullptr;
}

template <class T>
QStringList namesOf(const QList<T>& records) {
  QStringList names;
  for (const T& record : records) names << record.name;
  names.sort();
  return names;
}

// An office drops three files on the hub for one client: an item list, a
// customer list and a supplier's PDF. The lists reach the client's items and
// partners on the server; the PDF, read by the server, opens as a new
// purchase invoice whose supplier is stored with it.
TEST(ImportHubRoad, ListsAndASupplierPdfReachTheListsAndTheInvoiceEditor) {
  const Member member = TestBackend::get().newMember(1);
  const QString company = q(member.companies.at(0));
  TemporaryPreferences preferences;
  auto container =
      std::make_unique<ProviderContainer>(memberOverrides(member, signedIn(member), preferences.store()));
  std::vector<Subscription> listening;
  listening.push_back(container->listen(companiesStreamProvider, {}));
  listening.push_back(container->listen(itemsStreamProvider, {}));
  listening.push_back(container->listen(partnersStreamProvider, {}));
  ASSERT_TRUE(runEventsUntil([&] {
    const auto* companies = container->read(companiesStreamProvider).valueOrNull();
    return companies && !companies->isEmpty();
  }));
  waitFor(container->notifier(selectedCompanyIdProvider).select(company));

  const std::string pdf = vts::test::sampleInvoice("serbian-purchase.pdf");
  const StagedFiles files{
      stageFile("artikujt.csv", "Emri,Kodi,Cmimi,Stoku\nKafe,K1,1.50,10\nUjë,U1,0.40,24\n"),
      stageFile("klientet.csv", "Emri,NUI,Telefoni\nBesa SH.P.K.,810000001,044111222\nDrita,810000002,\n"),
      stageFile("FAKTURA.PDF", QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()))),
  };
  ASSERT_EQ(files[0]->kind, ImportKind::items);
  ASSERT_EQ(files[1]->kind, ImportKind::partners);
  ASSERT_EQ(files[2]->kind, ImportKind::purchaseInvoice);
  waitFor(runImports(*container, files, company, lookupAppL10n("en"), [] {}), std::chrono::seconds(90));
  for (const auto& file : files)
    EXPECT_TRUE(file->done) << (file->name + ": " + file->result.value_or(QString())).toStdString();

  const auto listed = [&](const auto& provider) {
    const auto* list = container->read(provider).valueOrNull();
    return list ? namesOf(*list) : QStringList();
  };
  EXPECT_TRUE(runEventsUntil([&] { return listed(itemsStreamProvider) == QStringList{"Kafe", "Ujë"}; },
                             liveListDeadline * 2))
      << listed(itemsStreamProvider).join(", ").toStdString();
  EXPECT_TRUE(runEventsUntil(
      [&] { return listed(partnersStreamProvider) == QStringList{"Besa SH.P.K.", "Drita"}; }, liveListDeadline * 2))
      << listed(partnersStreamProvider).join(", ").toStdString();

  // The draft waits for the next new purchase invoice, which fills itself
  // from it once the review is agreed.
  const std::optional<PendingDraftValue> pending = container->read(pendingDraftProvider);
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->companyId, company);
  AppRouter router(appRouteTable(), QStringLiteral("/"));
  auto editor = std::make_unique<InvoiceEditorScreen>(*container, router, InvoiceKind::purchase);
  editor->resize(1100, 900);
  editor->show();
  ASSERT_TRUE(runEventsUntil([] { return shownWindow("pdfReviewDialog") != nullptr; }, std::chrono::seconds(5)));
  QTest::mouseClick(shownWindow("pdfReviewDialog")->findChild<QPushButton*>("reviewFill"), Qt::LeftButton);
  ASSERT_TRUE(runEventsUntil([&] { return editor->form().partner.has_value(); }, std::chrono::seconds(10)));
  EXPECT_EQ(editor->form().partner->name, "Mlekara Sloga D.O.O.");
  EXPECT_EQ(editor->form().supplierNumber, "77/2026");
  EXPECT_EQ(editor->form().lines.size(), 3u);
  EXPECT_TRUE(runEventsUntil(
      [&] { return listed(partnersStreamProvider).contains("Mlekara Sloga D.O.O."); }, liveListDeadline * 2))
      << "the supplier is stored with the client's partners";

  for (const char* dialog : {"purchaseKindDialog", "pdfReviewDialog"})
    if (auto* open = qobject_cast<QDialog*>(shownWindow(dialog))) open->reject();
  editor.reset();
  listening.clear();
  container.reset();
}

}  // namespace
}  // namespace vt::test
