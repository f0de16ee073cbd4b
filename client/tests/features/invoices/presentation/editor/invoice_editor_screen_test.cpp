#include "features/invoices/presentation/editor/invoice_editor_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "features/assets/data/assets_repository.h"
#include "features/demo/data/demo_rows.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/pending_draft.h"
#include "features/invoices/presentation/pending_doc_type.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/presentation/editor/invoice_line_editor.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

QWidget* topLevel(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->objectName() == QLatin1String(name)) return top;
  return nullptr;
}

// Writes, saves and issues documents in the editor over the local backend,
// then opens each again.
class InvoiceEditorScreenTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    Company firm = test::company("c1", "Alfa");
    firm.vatNumber = "330000001";
    start({firm}, {demoDayProvider.overrideWithValue(std::nullopt)});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    waitFor(container->read(partnersRepositoryProvider)
                ->upsert(Partner{.id = "p1", .companyId = "c1", .name = "Blerësi", .vatNumber = "330111222"}));
    waitFor(container->read(itemsRepositoryProvider)
                ->upsert(Item{.id = "i1", .companyId = "c1", .name = "Kafe", .salePrice = 4, .tracksStock = true,
                              .stock = 3}));
    watching.push_back(container->listen(invoicesStreamProvider, {}));
    watching.push_back(container->listen(itemsStreamProvider, {}));
    watching.push_back(container->listen(partnersStreamProvider, {}));
    watching.push_back(container->listen(assetsStreamProvider, {}));
    // What the save road reads, kept watched as the program's pages do.
    watching.push_back(container->listen(journalStreamProvider, {}));
    watching.push_back(container->listen(accountMappingProvider, {}));
    watching.push_back(container->listen(invoicesControllerProvider, {}));
    settle();
  }

  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
    settle();
    screen.reset();
  }

  void open(InvoiceKind kind, const QString& invoiceId = {}) {
    screen = std::make_unique<InvoiceEditorScreen>(*container, *router, kind, invoiceId);
    screen->resize(1280, 900);
    screen->show();
    settle();
  }

  // Fills partner and lines as a read document does, through its review.
  void fill(std::vector<DraftLine> lines) {
    InvoiceDraft draft;
    draft.partner = DraftPartner{.name = "Blerësi", .vatNumber = "330 111 222"};
    draft.lines = std::move(lines);
    screen->applyDraft(draft, "c1");
    ASSERT_TRUE(runEventsUntil([] { return topLevel("pdfReviewDialog") != nullptr; }, std::chrono::seconds(2)));
    QTest::mouseClick(topLevel("pdfReviewDialog")->findChild<QPushButton*>("reviewFill"), Qt::LeftButton);
    settle();
  }

  // Clicks the button and waits for the command to end (the invoices
  // controller idle again).
  void press(const char* name) {
    QTest::mouseClick(screen->findChild<QPushButton*>(name), Qt::LeftButton);
    settle();
    runEventsUntil([this] { return !container->read(invoicesControllerProvider).isLoading(); },
                   std::chrono::seconds(5));
    settle();
  }

  QList<Invoice> stored() { return *container->read(invoicesStreamProvider).valueOrNull(); }

  std::vector<Subscription> watching;
  std::unique_ptr<InvoiceEditorScreen> screen;
};

TEST_F(InvoiceEditorScreenTest, ASaleShortOfStockIsRefusedThenSavedAndReopenedUnchanged) {
  open(InvoiceKind::sale);
  fill({DraftLine{.description = "Kafe", .quantity = 5, .unitPrice = 4}});
  auto* line = screen->findChild<InvoiceLineEditor*>();
  ASSERT_NE(line, nullptr);
  line->link(container->read(itemsStreamProvider).valueOrNull()->front());
  ASSERT_EQ(screen->form().lines.size(), 1u);
  EXPECT_EQ(screen->form().lines.front().itemId, "i1");
  EXPECT_EQ(screen->form().lines.front().quantity, 5);

  press("invoiceIssue");
  EXPECT_TRUE(stored().isEmpty());

  ASSERT_TRUE(screen->form().partner.has_value());
  EXPECT_FALSE(screen->form().number.isEmpty());
  press("invoiceSave");
  ASSERT_EQ(stored().size(), 1);
  const Invoice saved = stored().front();
  EXPECT_EQ(saved.status, InvoiceStatus::draft);
  EXPECT_EQ(saved.partnerId, "p1");
  EXPECT_DOUBLE_EQ(saved.gross(), 23.6);

  open(InvoiceKind::sale, saved.id);
  EXPECT_EQ(editor_rules::build(screen->form(), "c1", saved.status, ""), saved);
}

TEST_F(InvoiceEditorScreenTest, AnIssuedAssetPurchaseYieldsItsAssetOnceAndCannotBeIssuedAgain) {
  open(InvoiceKind::purchase);
  ASSERT_TRUE(runEventsUntil([] { return topLevel("purchaseKindDialog") != nullptr; }, std::chrono::seconds(2)));
  QTest::mouseClick(topLevel("purchaseKindDialog")->findChild<QPushButton*>("purchaseKind:purchaseAsset"),
                    Qt::LeftButton);
  settle();
  EXPECT_EQ(screen->form().docType, DocType::purchaseAsset);
  EXPECT_TRUE(screen->form().number.startsWith("BI-"));
  fill({DraftLine{.description = "Torno", .quantity = 1, .unitPrice = 1000}});
  if (QWidget* asked = topLevel("purchaseKindDialog")) static_cast<QDialog*>(asked)->reject();
  settle();

  press("invoiceIssue");
  ASSERT_EQ(stored().size(), 1);
  const Invoice issued = stored().front();
  EXPECT_EQ(issued.type(), DocType::purchaseAsset);
  EXPECT_EQ(issued.status, InvoiceStatus::issued);
  const QList<FixedAsset> assets = *container->read(assetsStreamProvider).valueOrNull();
  ASSERT_EQ(assets.size(), 1);
  EXPECT_DOUBLE_EQ(assets.front().cost, 1000.0);
  EXPECT_EQ(assets.front().account, "0300");

  open(InvoiceKind::purchase, issued.id);
  EXPECT_EQ(screen->form().docType, DocType::purchaseAsset);
  EXPECT_FALSE(screen->findChild<QPushButton*>("invoiceIssue")->isVisible());
  press("invoiceSave");
  EXPECT_EQ(container->read(assetsStreamProvider).valueOrNull()->size(), 1);
  EXPECT_EQ(stored().front().status, InvoiceStatus::issued);
}

TEST_F(InvoiceEditorScreenTest, HandOversAreTakenOnlyByANewEditorOfTheirKind) {
  container->notifier(pendingDocTypeProvider).set(DocType::purchaseImport);
  InvoiceDraft draft;
  draft.number = "S-9";
  draft.partner = DraftPartner{.name = "Blerësi", .vatNumber = "330111222"};
  container->notifier(pendingDraftProvider).set({.companyId = "c1", .kind = InvoiceKind::purchase, .draft = draft});

  open(InvoiceKind::sale);
  EXPECT_EQ(screen->form().docType, DocType::saleLocal);
  EXPECT_FALSE(container->read(pendingDocTypeProvider));
  EXPECT_TRUE(container->read(pendingDraftProvider));

  container->notifier(pendingDocTypeProvider).set(DocType::purchaseImport);
  open(InvoiceKind::purchase);
  EXPECT_EQ(screen->form().docType, DocType::purchaseImport);
  EXPECT_TRUE(screen->form().number.startsWith("BLI-"));
  EXPECT_FALSE(container->read(pendingDraftProvider));
  ASSERT_TRUE(runEventsUntil([] { return topLevel("pdfReviewDialog") != nullptr; }, std::chrono::seconds(2)));
  EXPECT_EQ(topLevel("purchaseKindDialog"), nullptr);
  QTest::mouseClick(topLevel("pdfReviewDialog")->findChild<QPushButton*>("reviewFill"), Qt::LeftButton);
  settle();
  EXPECT_EQ(screen->form().supplierNumber, "S-9");
  ASSERT_TRUE(screen->form().partner);
  EXPECT_EQ(screen->form().partner->id, "p1");
}

}  // namespace
}  // namespace vt
