#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

#include "features/assets/data/assets_repository.h"
#include "features/assets/data/fixed_asset_codec.h"
#include "features/companies/data/companies_repository.h"
#include "features/demo/data/demo_rows.h"
#include "features/rentacar/presentation/rent_settings_page.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

using test::company;

// Keeps every company written; a write can be made to fail.
class StoredCompanies : public CompaniesRepository {
 public:
  Stream<QList<Company>> watch(const QString&) override { return Stream<QList<Company>>::value({}); }
  Future<void> upsert(const Company& written) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("server unreachable")));
    writes.append(written);
    return Future<void>::value();
  }
  Future<void> remove(const QString&) override { return Future<void>::value(); }
  void dispose() override {}

  QList<Company> writes;
  bool failing = false;
};

class SettingsPageTest : public test::ScreenTest {
 protected:
  void open(Json settings = Json::object(), int width = 1200, const QString& language = "en",
            QList<FixedAsset> fleet = {}) {
    Company qira = company("c1", "Qira", {CompanyModule::rent});
    qira.rentalSettings = std::move(settings);
    start({qira},
          {demoDayProvider.overrideWithValue(std::nullopt),
           appL10nProvider.overrideWithValue(lookupAppL10n(language)),
           companiesRepositoryProvider.overrideWithValue(std::shared_ptr<CompaniesRepository>(stored)),
           assetsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FixedAsset>>(
               std::make_shared<LocalEntityRepository<FixedAsset>>(std::make_shared<const FixedAssetCodec>(),
                                                                   std::move(fleet))))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    window = std::make_unique<QWidget>();
    window->resize(width, 900);
    page = new RentSettingsPage(*container, window.get());
    page->resize(width, 900);
    window->show();
    settle();
  }
  RentSettings lastStored() { return rentSettingsOf(stored->writes.back()); }
  template <class W>
  W* child(const char* name) {
    return page->findChild<W*>(QString::fromUtf8(name));
  }

  std::shared_ptr<StoredCompanies> stored = std::make_shared<StoredCompanies>();
  std::unique_ptr<QWidget> window;
  RentSettingsPage* page = nullptr;
};

}  // namespace

// The second of two quick changes builds on the first, which is still
// being saved, and the saves land in order.
TEST_F(SettingsPageTest, TwoQuickChangesAreBothStored) {
  open();
  auto* place = child<QLineEdit>("settingsLocation");
  place->setText("Prishtinë");
  child<QPushButton>("settingsAddLocation")->click();
  place->setText(" Prizren ");
  QTest::keyClick(place, Qt::Key_Return);
  place->setText("prishtinë");
  child<QPushButton>("settingsAddLocation")->click();
  place->setText("Prishtinë");
  child<QPushButton>("settingsAddLocation")->click();
  settle();
  EXPECT_EQ(place->text(), "Prishtinë") << "an exact duplicate stays in the field";
  ASSERT_EQ(stored->writes.size(), 3);
  EXPECT_EQ(lastStored().locations, (QList<QString>{"Prishtinë", "Prizren", "prishtinë"}));
  EXPECT_EQ(lastStored().classes, RentSettings::defaultClasses());
}

TEST_F(SettingsPageTest, UnreadableAmountsAreRefusedAndEnterSavesTheDepositAlone) {
  open(Json{{"default_deposit", 150}, {"km_per_day", 300}});
  auto* deposit = child<QLineEdit>("settingsDeposit");
  deposit->setText("1O0");
  QTest::keyClick(deposit, Qt::Key_Return);
  settle();
  EXPECT_TRUE(child<QLabel>("settingsDepositProblem")->isVisibleTo(page));
  EXPECT_TRUE(stored->writes.isEmpty());

  deposit->setText("200");
  child<QLineEdit>("settingsKm")->setText("250");
  QTest::keyClick(deposit, Qt::Key_Return);
  settle();
  ASSERT_EQ(stored->writes.size(), 1);
  EXPECT_EQ(lastStored().defaultDeposit, 200);
  EXPECT_EQ(lastStored().kmPerDay, 300) << "Enter in the deposit keeps the stored km";
  child<QPushButton>("settingsSave")->click();
  settle();
  EXPECT_EQ(lastStored().kmPerDay, 250);
}

TEST_F(SettingsPageTest, ARuleStoresItsFieldsAndAFailedSaveSaysWhy) {
  open();
  child<QComboBox>("settingsRuleKind")->setCurrentIndex(1);
  child<QLineEdit>("settingsRuleName")->setText("Vera 2027");
  child<QLineEdit>("settingsRuleRate")->setText("55");
  child<QPushButton>("settingsAddRule")->click();
  settle();
  ASSERT_EQ(stored->writes.size(), 1);
  const PriceRule rule = lastStored().rules.front();
  EXPECT_EQ(rule.kind, PriceRuleKind::seasonal);
  EXPECT_EQ(rule.percentOff, 10) << "the hidden percent keeps its text";
  EXPECT_EQ(rule.dailyRate, 55);
  EXPECT_EQ(rule.minDays, 7);
  EXPECT_TRUE(child<QLineEdit>("settingsRuleName")->text().isEmpty());

  stored->failing = true;
  child<QLineEdit>("settingsRuleName")->setText("Dimër");
  child<QPushButton>("settingsAddRule")->click();
  settle();
  auto* failure = child<QLabel>("settingsFailure");
  EXPECT_TRUE(failure->isVisibleTo(page));
  EXPECT_TRUE(failure->text().contains("server unreachable")) << failure->text().toStdString();
  EXPECT_EQ(stored->writes.size(), 1);
}

// Settings a peer stored with a wrong type are shown as unreadable and
// never written over.
TEST_F(SettingsPageTest, UnreadableStoredSettingsAreNeverOverwritten) {
  open(Json{{"default_deposit", "lots"}});
  EXPECT_TRUE(child<QLabel>("settingsUnreadable")->isVisibleTo(page));
  child<QLineEdit>("settingsLocation")->setText("Pejë");
  child<QPushButton>("settingsAddLocation")->click();
  settle();
  EXPECT_TRUE(stored->writes.isEmpty());
}

// Each field carries its caption above it, in the page's language, and the
// seasonal rate's caption takes the discount's place with the kind.
TEST_F(SettingsPageTest, EveryFieldHasItsCaptionAboveIt) {
  open(Json::object(), 1200, "sq");
  const auto captionOf = [this](const char* field) -> QLabel* {
    return child<QLabel>((std::string(field) + "Caption").c_str());
  };
  for (const auto& [field, caption] : std::initializer_list<std::pair<const char*, const char*>>{
           {"settingsDeposit", "Depozita standarde (€)"},
           {"settingsKm", "Km të përfshira në ditë (0 = pa kufi)"},
           {"settingsLocation", "Shto lokacion"},
           {"settingsExtraName", "Shto shtesë"},
           {"settingsExtraPrice", "Çmimi ditor (€)"},
           {"settingsRuleName", "Emri"},
           {"settingsRuleKind", "Lloji"},
           {"settingsRuleClass", "Klasa"},
           {"settingsRuleVehicle", "Vetura"},
           {"settingsRuleFrom", "E vlefshme nga"},
           {"settingsRuleTo", "E vlefshme deri"},
           {"settingsRuleMinDays", "Min. ditë"},
           {"settingsRulePercent", "Zbritja (%)"},
           {"settingsTestVehicle", "Vetura"},
           {"settingsTestHandover", "Dorëzimi"},
           {"settingsTestReturn", "Kthimi i caktuar"}}) {
    QLabel* label = captionOf(field);
    QWidget* input = child<QWidget>(field);
    ASSERT_NE(label, nullptr) << field;
    ASSERT_NE(input, nullptr) << field;
    EXPECT_EQ(label->text(), QString::fromUtf8(caption)) << field;
    EXPECT_TRUE(label->isVisibleTo(page)) << field;
    EXPECT_LE(label->mapTo(page, QPoint(0, label->height())).y(), input->mapTo(page, QPoint()).y()) << field;
  }
  EXPECT_FALSE(captionOf("settingsRuleRate")->isVisibleTo(page));
  child<QComboBox>("settingsRuleKind")->setCurrentIndex(1);
  settle();
  EXPECT_TRUE(captionOf("settingsRuleRate")->isVisibleTo(page));
  EXPECT_FALSE(captionOf("settingsRulePercent")->isVisibleTo(page));
}

// Same-named extras are told apart by their place; a rule whose car was
// sold names the car by its stored identifier.
TEST_F(SettingsPageTest, RowsActOnThemselvesAndRulesNameTheirTargets) {
  FixedAsset golf{.id = "golf", .companyId = "c1", .name = "Golf", .category = AssetCategory::vehicles,
                  .plate = "01-111-KS"};
  FixedAsset sold = golf;
  sold.id = "sold-polo";
  sold.name = "Polo";
  sold.isDisposed = true;
  const Json rule = Json{{"name", "Car"}, {"kind", "discount"}, {"min_days", 1}, {"percent_off", 5}};
  Json forGolf = rule;
  forGolf["vehicle_id"] = "golf";
  Json forSold = rule;
  forSold["vehicle_id"] = "sold-polo";
  Json started = rule;
  started["from"] = "2027-06-01";
  open(Json{{"extras", Json::array({Json{{"name", "GPS"}, {"price", 3}, {"per_day", true}},
                                    Json{{"name", "GPS"}, {"price", 5}, {"per_day", false}}})},
            {"rules", Json::array({forGolf, forSold, started})}},
       1200, "en", {golf, sold});
  QStringList lines;
  for (QLabel* line : page->findChildren<QLabel*>("settingsRuleLine")) lines << line->text();
  EXPECT_EQ(lines, (QStringList{"Discount in %: 5 % · Golf · 01-111-KS", "Discount in %: 5 % · sold-polo",
                                "Discount in %: 5 % · All vehicles · 01.06.2027 – "}));

  page->findChildren<QToolButton*>("settingsRemoveExtra")[1]->click();
  settle();
  ASSERT_EQ(stored->writes.size(), 1);
  ASSERT_EQ(lastStored().extras.size(), 1);
  EXPECT_EQ(lastStored().extras.front().price, 3) << "the first GPS stays";
}

// A name of 10 000 characters is stored whole and shown cut, and the page
// keeps to the window.
TEST_F(SettingsPageTest, HugeNamesAreKeptWholeAndShownCut) {
  const QString huge(10000, u'x');
  FixedAsset car{.id = "car", .companyId = "c1", .name = huge, .category = AssetCategory::vehicles};
  open(Json::object(), 1200, "en", {car});
  child<QLineEdit>("settingsLocation")->setText(huge);
  child<QPushButton>("settingsAddLocation")->click();
  child<QLineEdit>("settingsRuleName")->setText(huge);
  child<QPushButton>("settingsAddRule")->click();
  settle();
  EXPECT_EQ(lastStored().locations, QList<QString>{huge});
  ASSERT_EQ(lastStored().rules.size(), 1);
  EXPECT_EQ(lastStored().rules.front().name, huge);
  EXPECT_LE(page->minimumSizeHint().width(), 1200);
  EXPECT_LE(window->width(), 1200);
  for (QWidget* shown : {child<QWidget>("settingsLocationChip"), child<QWidget>("settingsRuleRow"),
                         child<QWidget>("settingsTestVehicle")}) {
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(shown->mapTo(page, QPoint(shown->width(), 0)).x(), page->width()) << shown->objectName().toStdString();
  }
}

TEST_F(SettingsPageTest, TwoColumnsFrom1100) {
  for (const auto& [width, two] : {std::pair{1099, false}, {1100, true}}) {
    open(Json::object(), width);
    EXPECT_EQ(page->twoColumns(), two) << width;
  }
}

}  // namespace vt
