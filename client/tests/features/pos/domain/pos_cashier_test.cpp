/*
 * Checks how a cashier's PIN is digested and verified, how a cashier is turned into JSON and back,
 * and which items the starter menu yields. The PIN tests build on each other: hashPin is first
 * held to a literal digest, then its result is stored in a cashier and compared by
 * LocalPosPinCheck, whose answer is a future that waitFor resolves. The menu test passes in its
 * own id maker, so an item's id tells which position it came from.
 */
#include <gtest/gtest.h>

#include "features/pos/data/pos_cashier_codec.h"
#include "features/pos/data/pos_pin_check.h"
#include "platform/async/wait_for.h"
#include "features/pos/domain/starter_menu.h"

namespace vt {
namespace {

TEST(PosCashier, PinDigestsAreSaltedWithTheCashiersIdentifier) {
  // SHA-256 of "quibmesh:k1:1234", the stored format the server digests and
  // checks PINs with.
  const QString digest = PosCashier::hashPin(QStringLiteral("k1"), QStringLiteral("1234"));
  EXPECT_EQ(digest, u"b7ba59b63c464c1e1cf0ecd8cc96ca60706bfdf9b79ad50a5479e0525ce8a7ca");
  EXPECT_NE(digest, PosCashier::hashPin(QStringLiteral("k2"), QStringLiteral("1234")));
}

TEST(PosCashier, TheLocalCheckComparesTheDigestMadeNowOrBefore) {
  LocalPosPinCheck pins;
  const PosCashier besa{.id = QStringLiteral("k1"), .pinHash = PosCashier::hashPin(QStringLiteral("k1"), QStringLiteral("2468"))};
  EXPECT_TRUE(waitFor(pins.check(besa, QStringLiteral("2468"))));
  EXPECT_FALSE(waitFor(pins.check(besa, QStringLiteral("2469"))));
  // No digest is set for k2, and an empty PIN must not pass merely because there is nothing to
  // compare it with.
  EXPECT_FALSE(waitFor(pins.check(PosCashier{.id = QStringLiteral("k2")}, QString())));
  // SHA-256 of "arkatari:k1:1234", as earlier builds stored it: the cashier is not locked out.
  const PosCashier earlier{.id = QStringLiteral("k1"),
                           .pinHash = QStringLiteral("72bc8669a9ed8a7166d73d15e10784bae0bcaec196b6348f2821de224786c656")};
  EXPECT_TRUE(waitFor(pins.check(earlier, QStringLiteral("1234"))));
  EXPECT_FALSE(waitFor(pins.check(earlier, QStringLiteral("1235"))));
  // The earlier digest also depends on the id: the right PIN fails once k1's digest is stored
  // under k2.
  EXPECT_FALSE(waitFor(pins.check(PosCashier{.id = QStringLiteral("k2"), .pinHash = earlier.pinHash}, QStringLiteral("1234"))));
}

TEST(PosCashier, CodecDefaultsAndOrder) {
  const PosCashierCodec codec;
  const PosCashier bare = codec.fromRow(Json{{"id", "k1"}, {"company_id", "c1"}});
  EXPECT_EQ(bare.name, u"");
  EXPECT_EQ(bare.pinHash, u"");
  EXPECT_TRUE(bare.isActive);
  EXPECT_FALSE(bare.employeeId);
  const PosCashier full{.id = QStringLiteral("k1"), .companyId = QStringLiteral("c1"), .name = QStringLiteral("Besa"),
                        .employeeId = QStringLiteral("e1"), .pinHash = QStringLiteral("ab"), .isActive = false};
  // The dump is compared as text, so the order of the keys counts too, with employee_id last.
  EXPECT_EQ(codec.toRow(full).dump(),
            R"({"id":"k1","company_id":"c1","name":"Besa","pin_hash":"ab","is_active":false,"employee_id":"e1"})");
  EXPECT_EQ(codec.fromRow(codec.toRow(full)), full);
  EXPECT_EQ(full.copyWith(true).isActive, true);
  // Unlike the name or the PIN digest, company_id has no default: a row without it is refused.
  EXPECT_THROW(codec.fromRow(Json{{"id", "k1"}}), std::invalid_argument);
}

TEST(StarterMenu, MakesTheMenuWithoutTheExcludedRows) {
  const QList<Item> items = StarterMenu::items([](int p) { return QStringLiteral("m%1").arg(p); });
  ASSERT_EQ(items.size(), 52);
  EXPECT_EQ(items.first().name, u"Makiato e madhe");
  // Positions count from 0 and codes from 1, so position 2 carries id m2 and code M003.
  EXPECT_EQ(items.first().code, u"M003");
  EXPECT_EQ(items.first().id, u"m2");
  EXPECT_DOUBLE_EQ(items.first().salePrice, 1.1017);
  const auto find = [&items](const char* name) {
    for (const Item& item : items)
      if (item.name == QString::fromUtf8(name)) return item;
    // An unknown name gives a default Item, whose empty name is how the Espresso check below sees
    // that the row was left out.
    return Item{};
  };
  EXPECT_DOUBLE_EQ(find("Pjatë e përzier").salePrice, 10.1695);
  EXPECT_DOUBLE_EQ(find("Bërxollë viçi").salePrice, 7.6271);
  EXPECT_EQ(find("Trileçe").code, u"M060");
  EXPECT_EQ(find("Trileçe").station, u"kitchen");
  EXPECT_EQ(find("Espresso").name, u"");
  QStringList skipped;
  for (int p = 0; p < 65; ++p) {
    const QString id = QStringLiteral("m%1").arg(p);
    if (std::none_of(items.begin(), items.end(), [&id](const Item& item) { return item.id == id; }))
      skipped << QString::number(p + 1);
  }
  // These are row numbers, position plus one. The 13 rows skipped and the 52 items made account
  // for the 65 positions tried.
  EXPECT_EQ(skipped.join(','), u"1,2,4,9,11,13,20,24,38,39,45,58,61");
}

}  // namespace
}  // namespace vt
