/*
 * Runs the invoice editor as a user would, over a real container and local backend: it fills a
 * form, saves or issues it, and opens the stored document again. fill() enters partner and lines
 * through the review dialog, press() clicks a button and waits for the command to finish, and
 * stored() reads the invoices back. Streams are listened to from SetUp on, because the tests and
 * the commands read their current values. Opening a purchase may bring up a dialog asking for its
 * kind, which has to be answered or dismissed before the form is used.
 */
#include "features/invoices/presentation/editor/invoice_editor_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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
#include "platform/utils/money_format.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

// Dialogs are windows of their own, so they are looked up among the application's top-level
// widgets. Hidden ones are passed over, since a closed dialog may still exist for a while.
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
    // The company is selected first, so the streams listened to below start out with c1 as the
    // current company.
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    waitFor(container->read(partnersRepositoryProvider)
                ->upsert(Partner{.id = "p1", .companyId = "c1", .name = "Blerësi", .vatNumber = "330111222"}));
    // A stock of 3 is what makes a sale of 5 pieces fall short.
    waitFor(container->read(itemsRepositoryProvider)
                ->upsert(Item{.id = "i1", .companyId = "c1", .name = "Kafe", .salePrice = 4, .tracksStock = true,
                              .stock = 3}));
    // The subscriptions are kept in a member because a dropped one would end the listening.
    // stored() dereferences the stream's value and so needs it to be loaded.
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
    // Dialogs left open, for instance by a failed check, are rejected first and events are run, so
    // that whatever waits for an answer can finish while the screen still exists.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
    settle();
    screen.reset();
  }

  // Replaces the editor of an earlier call: the new screen is constructed before the old one is
  // destroyed. A non-empty invoiceId opens that stored document, an empty one starts a new
  // document.
  void open(InvoiceKind kind, const QString& invoiceId = {}, bool proforma = false, QSize size = {1280, 900}) {
    screen = std::make_unique<InvoiceEditorScreen>(*container, *router, kind, invoiceId, proforma);
    screen->resize(size);
    screen->show();
    settle();
  }

  // Fills partner and lines as a read document does, through its review.
  void fill(std::vector<DraftLine> lines) {
    InvoiceDraft draft;
    // The VAT number equals that of p1 apart from its spaces, so the draft ends up with the stored
    // partner.
    draft.partner = DraftPartner{.name = "Blerësi", .vatNumber = "330 111 222"};
    draft.lines = std::move(lines);
    screen->applyDraft(draft, "c1");
    // A failed ASSERT in a helper returns from the helper alone, and the test that called it goes
    // on.
    ASSERT_TRUE(runEventsUntil([] { return topLevel("pdfReviewDialog") != nullptr; }, std::chrono::seconds(2)));
    QTest::mouseClick(topLevel("pdfReviewDialog")->findChild<QPushButton*>("reviewFill"), Qt::LeftButton);
    settle();
  }

  // Clicks the button and waits for the command to end (the invoices
  // controller idle again).
  void press(const char* name) {
    QTest::mouseClick(screen->findChild<QPushButton*>(name), Qt::LeftButton);
    // Lets the click start its command. Asked too early, the controller would still be idle and
    // the wait below would end at once.
    settle();
    runEventsUntil([this] { return !container->read(invoicesControllerProvider).isLoading(); },
                   std::chrono::seconds(5));
    settle();
  }

  QList<Invoice> stored() { return *container->read(invoicesStreamProvider).valueOrNull(); }

  // Keeps the listened providers supplied with values for the whole test.
  std::vector<Subscription> watching;
  std::unique_ptr<InvoiceEditorScreen> screen;
};

TEST_F(InvoiceEditorScreenTest, ASaleShortOfStockIsRefusedThenSavedAndReopenedUnchanged) {
  open(InvoiceKind::sale);
  fill({DraftLine{.description = "Kafe", .quantity = 5, .unitPrice = 4}});
  auto* line = screen->findChild<InvoiceLineEditor*>();
  ASSERT_NE(line, nullptr);
  // Ties the free-text line to the stock item, without which there would be no stock to check. The
  // quantity of 5 has to survive the link.
  line->link(container->read(itemsStreamProvider).valueOrNull()->front());
  ASSERT_EQ(screen->form().lines.size(), 1u);
  EXPECT_EQ(screen->form().lines.front().itemId, "i1");
  EXPECT_EQ(screen->form().lines.front().quantity, 5);

  // Issuing 5 pieces against a stock of 3 is refused and stores nothing, not even a draft.
  press("invoiceIssue");
  EXPECT_TRUE(stored().isEmpty());

  ASSERT_TRUE(screen->form().partner.has_value());
  EXPECT_FALSE(screen->form().number.isEmpty());
  // Saving as a draft does not require the stock, so the same form goes through.
  press("invoiceSave");
  ASSERT_EQ(stored().size(), 1);
  const Invoice saved = stored().front();
  EXPECT_EQ(saved.status, InvoiceStatus::draft);
  EXPECT_EQ(saved.partnerId, "p1");
  // 5 x 4 = 20 net, plus 18% VAT of 3.60, gives 23.60.
  EXPECT_DOUBLE_EQ(saved.gross(), 23.6);

  open(InvoiceKind::sale, saved.id);
  // Building from the reopened form must give an equal invoice, ids included. The empty creator
  // passed here does not replace the stored one.
  EXPECT_EQ(editor_rules::build(screen->form(), "c1", saved.status, ""), saved);
}

TEST_F(InvoiceEditorScreenTest, ADocumentWithoutALineWithAnAmountIsNotIssued) {
  open(InvoiceKind::sale);
  // The line has a description and a quantity but the price is zero, so it has no amount.
  fill({DraftLine{.description = "Kafe", .quantity = 2, .unitPrice = 0}});
  press("invoiceIssue");
  EXPECT_TRUE(stored().isEmpty()) << "no number is taken";
  auto* snack = screen->window()->findChild<QLabel*>("snackBar");
  ASSERT_NE(snack, nullptr);
  EXPECT_EQ(snack->text(), "Add at least one line with an amount before issuing.");
  press("invoiceSave");
  ASSERT_EQ(stored().size(), 1) << "a draft may still be saved";
  EXPECT_EQ(stored().front().status, InvoiceStatus::draft);
}

// A line shows its quantity and price as kept, so that they multiply to the
// total beside them.
TEST_F(InvoiceEditorScreenTest, ALineShowsItsQuantityAndPriceAsKept) {
  open(InvoiceKind::sale);
  // A price rounded to 0,51 would suggest 100 x 0,51 = 51,00 instead of 50,85. Further decimals
  // are therefore shown where the value has them, while 4.5 is still padded to 4,50.
  fill({DraftLine{.description = "Vida", .quantity = 100, .unitPrice = 0.5085},
        DraftLine{.description = "Tel", .quantity = 2.125, .unitPrice = 4.5}});
  const QList<InvoiceLineEditor*> lines = screen->findChildren<InvoiceLineEditor*>();
  ASSERT_EQ(lines.size(), 2);
  const QStringList expected[] = {{"100", "0,5085"}, {"2,125", "4,50"}};
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ((QStringList{lines[i]->findChild<QLineEdit*>("lineQuantity")->text(),
                           lines[i]->findChild<QLineEdit*>("linePrice")->text()}),
              expected[i]);
  EXPECT_DOUBLE_EQ(screen->form().lines.front().unitPrice, 0.5085);
}

// Issuing says what became of the document: only what the ledger posts is
// said to be posted.
TEST_F(InvoiceEditorScreenTest, IssuingSaysWhetherTheDocumentWasPosted) {
  // A null docType keeps the type the editor starts with. A pro forma is asked for when the editor
  // is opened, a delivery note by clicking its type.
  const struct {
    const char* what;
    bool proforma;
    const char* docType;
    const char* told;
  } cases[] = {
      {"an invoice", false, nullptr, "Invoice issued and posted"},
      {"a pro forma", true, nullptr, "Pro forma issued; an offer is not posted"},
      {"a delivery note", false, "docType:deliveryNote", "Delivery note issued; it is not posted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(InvoiceKind::sale, {}, c.proforma);
    if (c.docType) {
      QTest::mouseClick(screen->findChild<QWidget*>(c.docType), Qt::LeftButton);
      settle();
    }
    fill({DraftLine{.description = "Shërbim", .quantity = 1, .unitPrice = 10}});
    // The documents of earlier rounds stay in the store, so the check is for one more than before
    // and not for a fixed number.
    const qsizetype before = stored().size();
    press("invoiceIssue");
    ASSERT_EQ(stored().size(), before + 1);
    auto* snack = screen->window()->findChild<QLabel*>("snackBar");
    ASSERT_NE(snack, nullptr);
    // An alert about the partner's or the company's figures may follow on lines of its own.
    EXPECT_EQ(snack->text().section(u'\n', 0, 0), c.told);
  }
}

// Issued without a partner on a short window, scrolled to its end: the
// partner, whose mark says what is missing, is scrolled back into view and
// takes the focus.
TEST_F(InvoiceEditorScreenTest, IssuingWithoutAPartnerBringsThePartnerIntoViewAndFocusesIt) {
  // The small window is what pushes the partner field out of view. At the default size of 1280 x
  // 900 there might be nothing to scroll.
  open(InvoiceKind::sale, {}, false, {400, 360});
  // The partner field and the scroll area it is in, found again after each
  // step in case the form was built anew.
  const auto partner = [&] { return screen->findChild<QWidget*>("invoicePartner"); };
  // Walks up the parents to the nearest scroll area and gives null if the field is missing or has
  // none above it.
  const auto areaOf = [](QWidget* field) -> QScrollArea* {
    for (QWidget* above = field ? field->parentWidget() : nullptr; above; above = above->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(above)) return area;
    return nullptr;
  };
  const auto inView = [&] {
    QScrollArea* area = areaOf(partner());
    if (!area) return false;
    // The field's rectangle in the viewport's coordinates. The whole field has to lie inside, so
    // one that is partly cut off does not count as in view.
    const QRect shown(partner()->mapTo(area->viewport(), QPoint(0, 0)), partner()->size());
    return area->viewport()->rect().contains(shown);
  };
  QScrollArea* area = areaOf(partner());
  ASSERT_NE(area, nullptr);
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  settle();
  // Without this the test would prove nothing, since a field that was visible from the start needs
  // no scrolling back.
  ASSERT_FALSE(inView()) << "the window is short enough to scroll the partner away";

  press("invoiceIssue");
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(inView());
  // Asks the screen for its focus child rather than the application for the focused widget, so the
  // result does not depend on the window being active.
  EXPECT_EQ(screen->focusWidget(), partner());
  EXPECT_TRUE(screen->findChild<QLabel*>("partnerPickerError")->isVisible());
}

TEST_F(InvoiceEditorScreenTest, AnIssuedAssetPurchaseYieldsItsAssetOnceAndCannotBeIssuedAgain) {
  open(InvoiceKind::purchase);
  // A new purchase asks for its kind before anything else, and the answer sets both the document
  // type and the number's prefix.
  ASSERT_TRUE(runEventsUntil([] { return topLevel("purchaseKindDialog") != nullptr; }, std::chrono::seconds(2)));
  QTest::mouseClick(topLevel("purchaseKindDialog")->findChild<QPushButton*>("purchaseKind:purchaseAsset"),
                    Qt::LeftButton);
  settle();
  EXPECT_EQ(screen->form().docType, DocType::purchaseAsset);
  EXPECT_TRUE(screen->form().number.startsWith("BI-"));
  // 1000 is exactly the amount from which a line counts as an asset. One cent less and the
  // document would be issued as an expense with no asset.
  fill({DraftLine{.description = "Torno", .quantity = 1, .unitPrice = 1000}});
  // The question may come up again after the fill. It is dismissed here so that it does not stand
  // in the way of the click on issue.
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
  // Saving an issued document again keeps it issued and must not add a second asset. The asset's
  // id is derived from the invoice and its line, so it stays the same from one save to the next.
  press("invoiceSave");
  EXPECT_EQ(container->read(assetsStreamProvider).valueOrNull()->size(), 1);
  EXPECT_EQ(stored().front().status, InvoiceStatus::issued);
}

TEST_F(InvoiceEditorScreenTest, HandOversAreTakenOnlyByANewEditorOfTheirKind) {
  // The two hand-overs wait in providers until an editor opens: a document type, and a draft that
  // names its company and kind.
  container->notifier(pendingDocTypeProvider).set(DocType::purchaseImport);
  InvoiceDraft draft;
  draft.number = "S-9";
  draft.partner = DraftPartner{.name = "Blerësi", .vatNumber = "330111222"};
  container->notifier(pendingDraftProvider).set({.companyId = "c1", .kind = InvoiceKind::purchase, .draft = draft});

  open(InvoiceKind::sale);
  EXPECT_EQ(screen->form().docType, DocType::saleLocal);
  // The sale editor cannot use a purchase type but clears it all the same, so it does not turn up
  // in a later editor. The draft is marked as a purchase and stays for an editor of that kind.
  EXPECT_FALSE(container->read(pendingDocTypeProvider));
  EXPECT_TRUE(container->read(pendingDraftProvider));

  // Set again because the sale editor has just used it up.
  container->notifier(pendingDocTypeProvider).set(DocType::purchaseImport);
  open(InvoiceKind::purchase);
  EXPECT_EQ(screen->form().docType, DocType::purchaseImport);
  EXPECT_TRUE(screen->form().number.startsWith("BLI-"));
  EXPECT_FALSE(container->read(pendingDraftProvider));
  ASSERT_TRUE(runEventsUntil([] { return topLevel("pdfReviewDialog") != nullptr; }, std::chrono::seconds(2)));
  // The type came with the hand-over, so there is no need to ask for the kind, and the draft goes
  // straight to its review.
  EXPECT_EQ(topLevel("purchaseKindDialog"), nullptr);
  QTest::mouseClick(topLevel("pdfReviewDialog")->findChild<QPushButton*>("reviewFill"), Qt::LeftButton);
  settle();
  // For a purchase the number on the read document is the supplier's. The form's own number keeps
  // its BLI- prefix.
  EXPECT_EQ(screen->form().supplierNumber, "S-9");
  ASSERT_TRUE(screen->form().partner);
  EXPECT_EQ(screen->form().partner->id, "p1");
}

TEST_F(InvoiceEditorScreenTest, AnImportPurchaseStoresItsLandedPricesAndCostingAndReopensAtTheSupplierPrices) {
  open(InvoiceKind::purchase);
  ASSERT_TRUE(runEventsUntil([] { return topLevel("purchaseKindDialog") != nullptr; }, std::chrono::seconds(2)));
  // The question is dismissed and the type is chosen with its chip instead, which is the other way
  // to an import.
  static_cast<QDialog*>(topLevel("purchaseKindDialog"))->reject();
  settle();
  QTest::mouseClick(screen->findChild<QWidget*>("docType:purchaseImport"), Qt::LeftButton);
  settle();
  ASSERT_EQ(screen->form().docType, DocType::purchaseImport);
  fill({DraftLine{.description = "Mall", .quantity = 10, .unitPrice = 12}});
  if (QWidget* asked = topLevel("purchaseKindDialog")) static_cast<QDialog*>(asked)->reject();
  settle();

  const struct {
    const char* field;
    const char* typed;
  } typing[] = {{"importDud", " DUD-77 "}, {"importTransport", "20"}, {"importDutyPercent", "10"},
                {"importAfterCosts", "5"}};
  for (const auto& t : typing) {
    auto* field = screen->findChild<QLineEdit*>(t.field);
    ASSERT_NE(field, nullptr) << t.field;
    // Emptied first, so that the typed text replaces what the field starts with instead of being
    // added to it.
    field->clear();
    QTest::keyClicks(field, t.typed);
  }
  settle();
  // Supplier value 120, customs base 140, duty 14, landed cost 159.
  const QStringList shown = [&] {
    QStringList texts;
    for (QLabel* label : screen->findChild<QWidget*>("importTotals")->findChildren<QLabel*>()) texts << label->text();
    return texts;
  }();
  // The last two figures follow from the landed cost: 18% VAT on 159 is 28.62, and together they
  // make 187.62.
  for (double figure : {120.0, 140.0, 14.0, 159.0, 28.62, 187.62})
    EXPECT_TRUE(shown.contains(formatMoney(figure))) << formatMoney(figure).toStdString() << " in "
                                                      << shown.join(" | ").toStdString();

  press("invoiceSave");
  ASSERT_EQ(stored().size(), 1);
  const Invoice saved = stored().front();
  ASSERT_EQ(saved.lines.size(), 1u);
  // The landed cost spread over the quantity: 159 / 10 = 15.90 a piece, against the supplier's 12.
  EXPECT_DOUBLE_EQ(saved.lines.front().unitPrice, 15.9);
  EXPECT_DOUBLE_EQ(saved.lines.front().quantity, 10);
  const ImportCosting costing = ImportCosting::fromExtra(saved.extra);
  EXPECT_EQ(costing.dudNumber, "DUD-77");
  EXPECT_DOUBLE_EQ(costing.transport, 20);
  EXPECT_DOUBLE_EQ(costing.dutyPercent, 10);
  EXPECT_DOUBLE_EQ(costing.afterCosts, 5);
  // The supplier's price is kept per line id, because the line itself now holds the landed price.
  // Reopening depends on this to get back to 12.
  EXPECT_EQ(costing.supplierPrices, (SupplierPrices{{saved.lines.front().id, 12.0}}));
  // Worked out again from the saved lines, the cost is still 159. It starts from the supplier's
  // prices, so duty and transport are not counted twice.
  EXPECT_DOUBLE_EQ(costing.landedCost(saved.lines), 159);

  open(InvoiceKind::purchase, saved.id);
  ASSERT_EQ(screen->form().lines.size(), 1u);
  EXPECT_DOUBLE_EQ(screen->form().lines.front().unitPrice, 12);
  EXPECT_EQ(screen->form().costing, costing);
  EXPECT_EQ(screen->findChild<QLineEdit*>("importTransport")->text(), formatNumber(20, 2));
}

TEST_F(InvoiceEditorScreenTest, AnExportSaleStoresItsShipmentAndShowsItWhenReopened) {
  open(InvoiceKind::sale);
  // A new sale starts with one line ready to be filled in.
  ASSERT_EQ(screen->form().lines.size(), 1u);
  EXPECT_EQ(screen->form().lines.front().unit, "pcs") << "a new line's unit in the window's language";
  auto* chip = screen->findChild<QPushButton*>("docType:saleExport");
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->text(), "Export sale");
  QTest::mouseClick(chip, Qt::LeftButton);
  settle();
  ASSERT_EQ(screen->form().docType, DocType::saleExport);
  fill({DraftLine{.description = "Verë", .quantity = 2, .unitPrice = 50}});
  const struct {
    const char* field;
    const char* typed;
  } typing[] = {{"exportDud", "EX-7 "}, {"exportNetWeight", "120.5"}, {"exportGrossWeight", "131"},
                {"exportPackages", "2.5"}, {"exportPlate", " 01-123-AB"}, {"exportContainer", "MSKU1234567"}};
  for (const auto& t : typing) {
    auto* field = screen->findChild<QLineEdit*>(t.field);
    ASSERT_NE(field, nullptr) << t.field;
    QTest::keyClicks(field, t.typed);
  }
  settle();

  press("invoiceSave");
  ASSERT_EQ(stored().size(), 1);
  const Invoice saved = stored().front();
  const ExportShipment expected{.dudNumber = "EX-7",
                                .netWeight = 120.5,
                                .grossWeight = 131,
                                .packages = 3,
                                .plate = "01-123-AB",
                                .container = "MSKU1234567"};
  // The shipment travels in the invoice's extra data and is read back from there as one value, so
  // a single comparison covers its six fields.
  EXPECT_EQ(ExportShipment::fromExtra(saved.extra), expected);
  EXPECT_EQ(saved.type(), DocType::saleExport);

  open(InvoiceKind::sale, saved.id);
  EXPECT_EQ(screen->form().shipment, expected);
  EXPECT_EQ(screen->findChild<QLineEdit*>("exportDud")->text(), "EX-7");
  // Packages are stored as a whole number but shown with the same two-decimal format as the
  // weights.
  EXPECT_EQ(screen->findChild<QLineEdit*>("exportPackages")->text(), formatNumber(3, 2));
  EXPECT_EQ(screen->findChild<QLineEdit*>("exportNetWeight")->text(), formatNumber(120.5, 2));
}

}  // namespace
}  // namespace vt
