#include "features/invoices/presentation/detail/invoice_detail_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <stdexcept>

#include "features/fiscal/data/fiscal_coupon_codec.h"
#include "features/fiscal/data/fiscal_device_codec.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/items/data/items_codec.h"
#include "features/items/data/items_repository.h"
#include "features/items/data/local_items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

using test::company;

// The local invoices, whose saves and deletes fail while `failing` holds.
class Invoices : public LocalInvoicesRepository {
 public:
  using LocalInvoicesRepository::LocalInvoicesRepository;
  Future<Invoice> save(const Invoice& invoice) override {
    if (failing) return Future<Invoice>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalInvoicesRepository::save(invoice);
  }
  Future<void> remove(const QString& id) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalInvoicesRepository::remove(id);
  }
  bool failing = false;
};

Invoice draftSale(const char* id, double quantity) {
  Invoice invoice{.id = id,
                  .companyId = "c1",
                  .number = "F-2026-001",
                  .partnerName = "Drita",
                  .date = QDate(2026, 3, 2),
                  .dueDate = QDate(2026, 4, 1),
                  .status = InvoiceStatus::draft};
  invoice.lines.push_back(InvoiceLine{
      .itemId = "flour", .description = "Miell", .quantity = quantity, .unitPrice = 2, .vatRate = VatRate::exempt});
  return invoice;
}

class InvoiceDetailScreenTest : public test::ScreenTest {
 protected:
  void open(const Invoice& invoice, const QList<FiscalCoupon>& coupons = {}) {
    screen.reset();
    keep.clear();
    invoices = std::make_shared<Invoices>(std::make_shared<InvoiceCodec>(), QList<Invoice>{invoice});
    const Item flour{.id = "flour", .companyId = "c1", .name = "Miell", .tracksStock = true, .stock = 5};
    const FiscalDevice till{.id = "fd-1", .companyId = "c1", .operatorId = "Arben", .status = "active"};
    start({company("c1", "Alfa")},
          {invoicesRepositoryProvider.overrideWithValue(std::static_pointer_cast<InvoicesRepository>(invoices)),
           itemsRepositoryProvider.overrideWithValue(std::shared_ptr<ItemsRepository>(
               std::make_shared<LocalItemsRepository>(std::make_shared<ItemCodec>(), QList<Item>{flour}))),
           fiscalDevicesRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FiscalDevice>>(
               std::make_shared<LocalEntityRepository<FiscalDevice>>(std::make_shared<FiscalDeviceCodec>(),
                                                                     QList<FiscalDevice>{till}))),
           fiscalCouponsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FiscalCoupon>>(
               std::make_shared<LocalEntityRepository<FiscalCoupon>>(std::make_shared<FiscalCouponCodec>(),
                                                                     coupons)))});
    router->go(QStringLiteral("/sales/") + invoice.id);
    screen = std::make_unique<InvoiceDetailScreen>(*container, *router, invoice.kind, invoice.id);
    screen->resize(1100, 900);
    screen->show();
    keep.push_back(container->listen(itemsStreamProvider, {}));
    keep.push_back(container->listen(journalStreamProvider, {}));
    keep.push_back(container->listen(accountMappingProvider, {}));
    keep.push_back(container->listen(fiscalCouponsStreamProvider, {}));
    settleUntil([&] { return button("invoiceIssue") || button("invoicePay"); });
  }
  template <class Done>
  void settleUntil(Done done) {
    runEventsUntil(done, std::chrono::seconds(2));
    settle();
  }
  QPushButton* button(const char* name) { return screen->findChild<QPushButton*>(name); }
  QStringList menu() {
    QStringList shown;
    for (QAction* action : screen->findChild<QToolButton*>("invoiceMenu")->menu()->actions())
      shown << action->text() + (action->isEnabled() ? "" : " (off)");
    return shown;
  }
  QString snack() {
    auto* bar = screen->window()->findChild<QLabel*>("snackBar");
    return bar ? bar->text() : QString();
  }
  InvoiceStatus stored(const QString& id) {
    const AsyncValue<QList<Invoice>>& listed = container->read(invoicesStreamProvider);
    if (!listed.hasValue()) return InvoiceStatus::cancelled;
    for (const Invoice& invoice : *listed.valueOrNull())
      if (invoice.id == id) return invoice.status;
    return InvoiceStatus::cancelled;
  }

  std::shared_ptr<Invoices> invoices;
  std::unique_ptr<InvoiceDetailScreen> screen;
  std::vector<Subscription> keep;
};

TEST_F(InvoiceDetailScreenTest, ADraftOffersIssueAndTheFullMenu) {
  open(draftSale("d1", 2));
  ASSERT_NE(button("invoiceIssue"), nullptr);
  EXPECT_EQ(button("invoicePay"), nullptr);
  EXPECT_EQ(menu(), QStringList({"Edit", "Cancel invoice", "Delete"}));
}

TEST_F(InvoiceDetailScreenTest, TheLinesAreHeadedInTheActiveLanguage) {
  open(draftSale("d1", 2));
  QStringList heads;
  for (QLabel* label : screen->findChildren<QLabel*>())
    if (label->text() == label->text().toUpper() && label->text().size() > 2) heads << label->text();
  for (const char* head : {"DESCRIPTION", "QTY", "UNIT PRICE", "VAT", "NET"})
    EXPECT_TRUE(heads.contains(QString::fromUtf8(head))) << head << ": " << heads.join(", ").toStdString();
  EXPECT_FALSE(heads.contains("TVSH"));
}

TEST_F(InvoiceDetailScreenTest, IssueRunsTheStockCheckAndShowsWhyItRefused) {
  open(draftSale("d1", 9));
  waitFor(screen->issue());
  settle();
  EXPECT_TRUE(snack().startsWith("Not enough in stock: Miell")) << snack().toStdString();
  EXPECT_EQ(stored("d1"), InvoiceStatus::draft);
}

TEST_F(InvoiceDetailScreenTest, AFailedCommandShowsItsErrorAndStaysOnTheInvoice) {
  open(draftSale("d1", 2));
  invoices->failing = true;
  waitFor(screen->issue());
  settle();
  EXPECT_TRUE(snack().contains("offline")) << snack().toStdString();
  EXPECT_EQ(stored("d1"), InvoiceStatus::draft);

  waitFor(screen->remove());
  settle();
  EXPECT_EQ(router->location(), "/sales/d1");

  invoices->failing = false;
  waitFor(screen->remove());
  settle();
  EXPECT_EQ(router->location(), "/sales");
}

TEST_F(InvoiceDetailScreenTest, AnIssuedInvoiceIsPaidAndItsMenuHasNoDelete) {
  open(draftSale("d1", 2));
  waitFor(screen->issue());
  settleUntil([&] { return button("invoicePay") != nullptr; });
  ASSERT_NE(button("invoicePay"), nullptr);
  EXPECT_EQ(stored("d1"), InvoiceStatus::issued);
  EXPECT_EQ(menu(), QStringList({"Edit", "Cancel invoice"}));
}

TEST_F(InvoiceDetailScreenTest, APaymentOfMoreThanZeroIsRecordedAndClosesTheDialog) {
  open(draftSale("d1", 2));
  waitFor(screen->issue());
  settleUntil([&] { return button("invoicePay") != nullptr; });
  Future<void> paying = screen->recordPayment();
  QDialog* dialog = nullptr;
  runEventsUntil(
      [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
          if (top->objectName() == "paymentDialog" && top->isVisible()) dialog = qobject_cast<QDialog*>(top);
        return dialog != nullptr;
      },
      std::chrono::seconds(2));
  ASSERT_NE(dialog, nullptr);
  auto* amount = dialog->findChild<QLineEdit*>("paymentAmount");
  EXPECT_EQ(amount->text(), "4,00");
  amount->setText("0");
  dialog->findChild<QPushButton*>("paymentSave")->click();
  settle();
  EXPECT_TRUE(dialog->isVisible());

  amount->setText("5,50");
  dialog->findChild<QLineEdit*>("paymentNote")->setText("  ref 7 ");
  dialog->findChild<QPushButton*>("paymentSave")->click();
  waitFor(std::move(paying));
  settle();
  const AsyncValue<QList<Invoice>>& listed = container->read(invoicesStreamProvider);
  ASSERT_TRUE(listed.hasValue());
  const Invoice& paid = listed.valueOrNull()->front();
  ASSERT_EQ(paid.payments.size(), 1u);
  EXPECT_DOUBLE_EQ(paid.payments[0].amount, 5.5);
  EXPECT_EQ(paid.payments[0].method, "bank");
  EXPECT_EQ(paid.payments[0].reference, "ref 7");
  EXPECT_EQ(paid.derivedStatus(), InvoiceStatus::paid);
  EXPECT_EQ(snack(), "Payment recorded");
}

}  // namespace
TEST_F(InvoiceDetailScreenTest, AnInvoiceWithASaleCouponOpensItsReceiptAsACopy) {
  Invoice sale = draftSale("s1", 2);
  sale.status = InvoiceStatus::issued;
  const FiscalCoupon cancel{.id = "fc-2", .companyId = "c1", .deviceId = "fd-1", .invoiceId = QStringLiteral("s1"),
                            .couponId = 1002, .type = "cancel", .issuedAt = QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
  const FiscalCoupon coupon{.id = "fc-1", .companyId = "c1", .deviceId = "fd-1", .invoiceId = QStringLiteral("s1"),
                            .couponId = 1001, .verificationNo = "DEMO1",
                            .issuedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0)), .total = 400,
                            .items = {{.name = "Miell", .price = 20000, .quantity = 2, .total = 400}},
                            .qrCode = "abc|def", .status = "fiscalized"};
  open(sale, {cancel, coupon});
  settleUntil([&] { return button("invoiceViewCoupon") != nullptr; });
  ASSERT_NE(button("invoiceViewCoupon"), nullptr);
  EXPECT_EQ(button("invoiceFiscal"), nullptr) << "a coupon is issued once";
  button("invoiceViewCoupon")->click();
  QDialog* preview = nullptr;
  runEventsUntil(
      [&] {
        preview = screen->window()->findChild<QDialog*>("couponPreview");
        return preview != nullptr;
      },
      std::chrono::seconds(5));
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(preview->findChild<QWidget*>("receiptPaper"), nullptr);
  auto* print = preview->findChild<QPushButton*>("couponPreviewPrint");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), "Print coupon");
  QPointer<QDialog> shown(preview);
  preview->findChild<QPushButton*>("couponPreviewClose")->click();
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull()) << "Close closes the preview";

  this->open(draftSale("d2", 1));
  EXPECT_EQ(button("invoiceViewCoupon"), nullptr) << "no sale coupon, no receipt";

  // A coupon of a till the company no longer has shows nothing.
  FiscalCoupon orphan = coupon;
  orphan.deviceId = "fd-gone";
  this->open(sale, {orphan});
  settleUntil([&] { return button("invoiceViewCoupon") != nullptr; });
  ASSERT_NE(button("invoiceViewCoupon"), nullptr);
  button("invoiceViewCoupon")->click();
  settle();
  EXPECT_EQ(screen->window()->findChild<QDialog*>("couponPreview"), nullptr);
  EXPECT_TRUE(snack().isEmpty());
}

}  // namespace vt
