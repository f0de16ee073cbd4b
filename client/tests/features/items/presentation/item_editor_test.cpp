/*
 * Drives the item editor and the items screen through their widgets, found by object name, against
 * an in-memory repository. A test opens the editor on a seeded list, types into fields, presses
 * save and reads the result back from the items stream. The repository can be told to fail, and it
 * can change the stock behind the open form. The remaining tests cover the order of the list and
 * how the screen goes from a failed read to a loaded one.
 */
#include "features/items/presentation/item_editor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/items/data/items_codec.h"
#include "features/items/data/items_repository.h"
#include "features/items/data/local_items_repository.h"
#include "features/items/presentation/items_screen.h"
#include "support/screen_fixture.h"
#include "ui/app_switch.h"

namespace vt {
namespace {

using test::company;

// An in-memory repository whose upsert can be made to fail on demand; other calls, such as
// addStock, still go through while failing is set.
class Items : public LocalItemsRepository {
 public:
  explicit Items(QList<Item> seed) : LocalItemsRepository(std::make_shared<ItemCodec>(), std::move(seed)) {}
  Future<void> upsert(const Item& item) override {
    // The error comes back in the future, not as a throw, and the stored list stays untouched.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalItemsRepository::upsert(item);
  }
  bool failing = false;
};

class ItemEditorTest : public test::ScreenTest {
 protected:
  // Builds the repository, the container and the editor in that order. The repository is kept in a
  // member so that a test can move stock or switch on failing after the form is open. No edited
  // item means a new one.
  void open(QList<Item> seed, std::optional<Item> edited) {
    items = std::make_shared<Items>(std::move(seed));
    start({company("c1", "Alfa")},
          {itemsRepositoryProvider.overrideWithValue(std::static_pointer_cast<ItemsRepository>(items))});
    // The list the editor's page keeps watched.
    watching = container->listen(itemsStreamProvider, {});
    settle();
    editor = std::make_unique<ItemEditor>(*container, "c1", edited, [this] { ++saves; });
    editor->show();
    settle();
  }
  template <class W>
  W* field(const char* name) {
    return editor->findChild<W*>(QString::fromUtf8(name));
  }
  // Presses the button and waits for an outcome: the saved callback, the failure text or a field
  // error. Watching the errors too lets a refused form return at once instead of after the two
  // seconds.
  void save() {
    // Read before the click, so a save that finishes during the click is still noticed.
    const int before = saves;
    QTest::mouseClick(field<QPushButton>("itemSave"), Qt::LeftButton);
    runEventsUntil([&] { return saves > before || field<QLabel>("itemSaveFailure")->isVisible() ||
                                field<QLabel>("itemNameError")->isVisible() ||
                                field<QLabel>("itemSalePriceError")->isVisible(); },
                   std::chrono::seconds(2));
    settle();
  }
  // Needs a loaded list, since the value is dereferenced without a check; open() settles the
  // stream first.
  QList<Item> stored() { return *container->read(itemsStreamProvider).valueOrNull(); }

  std::shared_ptr<Items> items;
  Subscription watching;
  // Members are destroyed in reverse order, so the editor goes before the subscription and the
  // repository.
  std::unique_ptr<ItemEditor> editor;
  int saves = 0;
};

TEST_F(ItemEditorTest, ANewItemWithOnlyANameGetsTheDefaults) {
  open({}, std::nullopt);
  // The name is left empty and the price is no number: both errors must show together, and nothing
  // may be stored.
  field<QLineEdit>("itemSalePrice")->setText("abc");
  save();
  EXPECT_TRUE(field<QLabel>("itemNameError")->isVisible());
  EXPECT_TRUE(field<QLabel>("itemSalePriceError")->isVisible());
  EXPECT_TRUE(stored().isEmpty());
  // The spaces around the name are trimmed, and a price of zero written with a comma is accepted.
  field<QLineEdit>("itemName")->setText(" Kafe ");
  field<QLineEdit>("itemSalePrice")->setText("0,00");
  save();
  ASSERT_EQ(stored().size(), 1);
  const Item item = stored().front();
  EXPECT_EQ(item.name, "Kafe");
  EXPECT_EQ(item.code, "");
  EXPECT_EQ(item.unit, "pcs") << "the piece word of the window's language";
  EXPECT_EQ(item.vatRate, VatRate::standard);
  EXPECT_FALSE(item.tracksStock);
  EXPECT_EQ(item.stock, 0);
  EXPECT_EQ(item.revenueAccount, "7000");
  EXPECT_EQ(item.expenseAccount, "5000");
  EXPECT_EQ(item.companyId, "c1");
}

TEST_F(ItemEditorTest, TheServiceSwitchHidesStockAndSetsTheAccounts) {
  const Item kafe{.id = "i1", .companyId = "c1", .name = "Kafe", .tracksStock = true, .stock = 2.5,
                  .revenueAccount = "7999", .barcodes = {{"A", 1}, {"C", 12}}};
  open({kafe}, kafe);
  // A barcode that stands for one piece is shown bare, one for 12 pieces as 12*C; saving must read
  // the same pairs back from this text.
  EXPECT_EQ(field<QLineEdit>("itemBarcodes")->text(), "A, 12*C");
  EXPECT_EQ(field<QLineEdit>("itemStock")->text(), "2,5");
  EXPECT_TRUE(field<QLineEdit>("itemStock")->isVisible());
  field<AppSwitch>("itemService")->click();
  settle();
  EXPECT_FALSE(field<QLineEdit>("itemStock")->isVisible());
  EXPECT_FALSE(field<AppSwitch>("itemTracksStock")->isVisible());
  save();
  Item item = stored().front();
  EXPECT_TRUE(item.isService);
  EXPECT_FALSE(item.tracksStock);
  // Switching to a service replaces even the item's own account 7999.
  EXPECT_EQ(item.revenueAccount, "7100");
  EXPECT_EQ(item.expenseAccount, "5700");
  EXPECT_EQ(item.barcodes, kafe.barcodes);
  // The hidden stock field does not wipe the stock: 2.5 stays on the item although it is no longer
  // tracked.
  EXPECT_DOUBLE_EQ(item.stock, 2.5);
}

TEST_F(ItemEditorTest, AStockMovedWhileTheFormWasOpenIsNotUndoneAndAFailedWriteKeepsTheForm) {
  const Item kafe{.id = "i1", .companyId = "c1", .name = "Kafe", .unit = "kg", .tracksStock = true, .stock = 10,
                  .revenueAccount = "7999"};
  open({kafe}, kafe);
  EXPECT_EQ(field<QLabel>("itemCouponHint")->text(), "On the coupon: KGN");
  // The form was opened with a stock of 10; this makes the stored stock 7 while the field is left
  // alone.
  waitFor(items->addStock("i1", -3));
  settle();
  items->failing = true;
  field<QLineEdit>("itemName")->setText("Kafe e zezë");
  save();
  EXPECT_EQ(field<QLabel>("itemSaveFailure")->text(), "Not saved: the server is offline");
  // The callback runs only after a successful write, so the typed name must still be in the form
  // for the second try.
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(field<QLineEdit>("itemName")->text(), "Kafe e zezë");
  items->failing = false;
  save();
  EXPECT_EQ(saves, 1);
  Item item = stored().front();
  EXPECT_EQ(item.name, "Kafe e zezë");
  // Writing back the 10 the form was opened with would undo the −3. An untouched stock field
  // therefore keeps the stored 7, while a typed 12 replaces it.
  EXPECT_DOUBLE_EQ(item.stock, 7) << "the sale's stock change stays";
  EXPECT_EQ(item.revenueAccount, "7000");
  field<QLineEdit>("itemStock")->setText("12");
  save();
  EXPECT_DOUBLE_EQ(stored().front().stock, 12) << "a typed stock is taken";
}

TEST_F(ItemEditorTest, PricesKeepTheirDecimalsUnlessTypedOver) {
  struct Case {
    const char* label;
    const char* typedSale;  // nullptr: only the till group changes
    double sale;
  };
  const Item espresso{.id = "i1", .companyId = "c1", .name = "Espresso", .salePrice = 1.1017,
                      .purchasePrice = 0.3349, .category = "Kafe"};
  // The first case leaves the price field alone and changes only the group, so 1.1017 must survive
  // a save without being rounded to two decimals. Point and comma are both read as the decimal
  // sign.
  for (const Case& c : {Case{"untouched", nullptr, 1.1017}, Case{"typed with a point", "1.2345", 1.2345},
                        Case{"typed with a comma", "1,2345", 1.2345}, Case{"typed short", "1,3", 1.3}}) {
    SCOPED_TRACE(c.label);
    open({espresso}, espresso);
    EXPECT_EQ(field<QLineEdit>("itemSalePrice")->text(), "1,1017");
    EXPECT_EQ(field<QLineEdit>("itemPurchasePrice")->text(), "0,3349");
    field<QLineEdit>("itemGroup")->setText("Pije");
    if (c.typedSale) field<QLineEdit>("itemSalePrice")->setText(c.typedSale);
    save();
    ASSERT_EQ(saves, 1);
    const Item item = stored().front();
    EXPECT_EQ(item.category, "Pije");
    EXPECT_DOUBLE_EQ(item.salePrice, c.sale);
    EXPECT_DOUBLE_EQ(item.purchasePrice, 0.3349);
    // open() calls start() before it makes the next editor, so the old editor and subscription are
    // dropped here first. The counter goes back to 0 because each round expects exactly one save.
    editor.reset();
    watching = Subscription();
    saves = 0;
  }
}

// The editor and the list show prices and stock with the decimals they are
// kept with.
TEST_F(ItemEditorTest, PricesAndStockShowTheDecimalsTheyHave) {
  // Prices show at least two decimals and more when they have them, so 4.5 becomes 4,50 and 0.123
  // stays 0,123. Stock is not padded: 12 stays 12. The list puts a no-break space before the euro
  // sign.
  const struct {
    double sale;
    double purchase;
    double stock;
    const char* shownSale;
    const char* shownPurchase;
    const char* shownStock;
    const char* listed;
  } cases[] = {
      {1.1017, 0.5085, 2.125, "1,1017", "0,5085", "2,125", "1,1017\u00A0€"},
      {4.5, 0, 12, "4,50", "0,00", "12", "4,50\u00A0€"},
      {0.25, 0.123, 0.5, "0,25", "0,123", "0,5", "0,25\u00A0€"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownSale);
    const Item item{.id = "i1", .companyId = "c1", .name = "Kafe", .salePrice = c.sale, .purchasePrice = c.purchase,
                    .tracksStock = true, .stock = c.stock};
    open({item}, item);
    EXPECT_EQ(field<QLineEdit>("itemSalePrice")->text(), c.shownSale);
    EXPECT_EQ(field<QLineEdit>("itemPurchasePrice")->text(), c.shownPurchase);
    EXPECT_EQ(field<QLineEdit>("itemStock")->text(), c.shownStock);
    editor.reset();

    ItemsScreen screen(*container, *router);
    screen.resize(1200, 800);
    screen.show();
    settle();
    EXPECT_EQ(screen.findChild<QLabel*>("itemDetail")->text(), QStringLiteral("copë · 18 % · Stock: ") + c.shownStock);
    EXPECT_EQ(screen.findChild<QLabel*>("itemPrice")->text(), QString::fromUtf8(c.listed));
    watching = Subscription();
  }
}

TEST(ItemsList, ArchivedLeftOutAndSortedByCharacterCode) {
  // Capitals come before small letters by code, so Banana stands between Apple and apple; a sort
  // that ignores case would put both apples first.
  const QList<Item> listed = listedItems({{.id = "1", .name = "apple"}, {.id = "2", .name = "Banana"},
                                          {.id = "3", .name = "Apple"}, {.id = "4", .name = "Old", .isArchived = true}});
  QStringList names;
  for (const Item& item : listed) names << item.name;
  EXPECT_EQ(names, (QStringList{"Apple", "Banana", "apple"}));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

class ItemsScreenTest : public test::ScreenTest {};

TEST_F(ItemsScreenTest, AFailedReadShowsTheErrorAndTheListShowsTrackedItemsWithTheirStockCard) {
  // Shared with the provider's function, which counts its own runs: the first gives an error, and
  // the run after the invalidate gives the list.
  auto attempts = std::make_shared<int>(0);
  start({company("c1", "Alfa")},
        {itemsStreamProvider.overrideWith([attempts](Ref&) {
          if (++*attempts == 1) return Stream<QList<Item>>::error(std::make_exception_ptr(std::runtime_error("offline")));
          return Stream<QList<Item>>::value({{.id = "g", .companyId = "c1", .name = "Miell", .code = "M1",
                                              .salePrice = 6.5, .tracksStock = true, .stock = 12},
                                             {.id = "s", .companyId = "c1", .name = "Transport", .unit = "rrugë",
                                              .isService = true}});
        })});
  ItemsScreen screen(*container, *router);
  screen.resize(1200, 800);
  screen.show();
  settle();
  EXPECT_TRUE(screen.findChild<QWidget*>("itemsFailed")->isVisible());
  // A failed read must not look like an empty list, and the stock list button stays disabled until
  // there are items.
  EXPECT_FALSE(screen.findChild<QWidget*>("itemsEmpty")->isVisible());
  EXPECT_FALSE(screen.findChild<QPushButton*>("itemsStockList")->isEnabled());
  container->invalidate(itemsStreamProvider);
  settle();
  EXPECT_FALSE(screen.findChild<QWidget*>("itemsFailed")->isVisible());
  QStringList details;
  // Hidden labels are found too, so only the visible ones count. The service shows neither a code
  // nor a stock.
  for (QLabel* label : screen.findChildren<QLabel*>("itemDetail"))
    if (label->isVisible()) details << label->text();
  EXPECT_EQ(details, (QStringList{"M1 · copë · 18 % · Stock: 12", "rrugë · 18 %"}));
  int stockCards = 0;
  for (QWidget* button : screen.findChildren<QWidget*>("itemStockCard")) stockCards += button->isVisible() ? 1 : 0;
  EXPECT_EQ(stockCards, 1) << "only a tracked item has a stock card";
  EXPECT_TRUE(screen.findChild<QPushButton*>("itemsStockList")->isEnabled());
}

}  // namespace
}  // namespace vt
