/*
 * Checks the card that warns about medicines bought with an expiry date, and the pill that words
 * the days left. The card reads purchase invoices from an overridden stream and stores the ticked
 * batches in the preferences under a key that ends in the company id. Ticking a batch lowers the
 * count in the title and brings up a button that shows the ticked ones again.
 */
#include "features/items/expiry_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "features/invoices/data/invoices_repository.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/preferences/preferences_service.h"
#include "support/screen_fixture.h"
#include "ui/section_title.h"

namespace vt {
namespace {

using test::company;

TEST(ExpiryPill, TextsAndTones) {
  const AppL10nEn en;
  // The cases sit on the limits: the day itself is still a warning and not expired, and the
  // warning reaches up to 30 days, with 31 neutral.
  const std::tuple<int, const char*, PillTone> cases[] = {{-365, "expired 365 days ago", PillTone::danger},
                                                          {0, "expires today", PillTone::warning},
                                                          {30, "expires in 30 days", PillTone::warning},
                                                          {31, "expires in 31 days", PillTone::neutral}};
  for (const auto& [days, text, tone] : cases) {
    EXPECT_EQ(expiryPill(days, en).first, text);
    EXPECT_EQ(expiryPill(days, en).second, tone) << days;
  }
}

class ExpiryCardTest : public test::ScreenTest {};

TEST_F(ExpiryCardTest, TickingStoresSortedKeysAndHidesTheBatch) {
  Invoice bought;
  bought.id = "inv";
  bought.companyId = "c1";
  bought.kind = InvoiceKind::purchase;
  bought.status = InvoiceStatus::issued;
  const QDate today = QDate::currentDate();
  // Forty batches expire from today to 39 days ahead. The ids are padded to two digits, l00 to
  // l39.
  for (int i = 0; i < 40; ++i)
    bought.lines.push_back(InvoiceLine{.id = QStringLiteral("l%1").arg(i, 2, 10, QChar('0')),
                                       .description = "Aspirinë",
                                       .expiryDate = today.addDays(i)});
  start({company("c1", "Barnatore")}, {invoicesStreamProvider.overrideWithValue(QList<Invoice>{bought})});
  ExpiryCard card(*container, *router);
  card.show();
  settle();
  auto* title = card.findChild<SectionTitle*>("expiryTitle");
  EXPECT_EQ(title->findChild<QLabel*>()->text(), "Medicines expiring · 40");
  // The title counts all 40 batches, but only 30 get a row with a tick box.
  EXPECT_EQ(card.findChildren<QCheckBox*>("expiryTick").size(), 30);
  EXPECT_FALSE(card.findChild<QPushButton*>("expiryToggle")->isVisible());

  // A batch is keyed by invoice id and line id. Ticking l05 before l01 shows that the stored list
  // is sorted and not kept in tick order.
  waitFor(card.setChecked("inv:l05", true));
  waitFor(card.setChecked("inv:l01", true));
  settle();
  EXPECT_EQ(container->read(sharedPreferencesProvider)->getStringList("expiry_checked:c1"),
            std::optional(QStringList{"inv:l01", "inv:l05"}));
  EXPECT_EQ(title->findChild<QLabel*>()->text(), "Medicines expiring · 38");
  auto* toggle = card.findChild<QPushButton*>("expiryToggle");
  EXPECT_TRUE(toggle->isVisible());
  EXPECT_EQ(toggle->text(), "Show checked");
  QTest::mouseClick(toggle, Qt::LeftButton);
  settle();
  EXPECT_EQ(toggle->text(), "Checked");
  EXPECT_TRUE(card.findChild<QWidget*>("expiry:inv:l01"));
}

}  // namespace
}  // namespace vt
