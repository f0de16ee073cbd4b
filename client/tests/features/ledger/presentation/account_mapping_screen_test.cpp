/*
 * Drives the account mapping screen through its real widgets and checks what it shows against what
 * is stored. The screen reads its mapping from a provider and saves through a local repository
 * that the tests can make fail. startWith puts that repository into the container, open builds a
 * shown screen over the container, and choose acts as the user on a drop-down. The results are
 * read back as drop-down data, label texts and the provider's value. Two tests replace the stream
 * provider as well, to decide when a read succeeds, fails or stays unanswered.
 */
#include "features/ledger/presentation/account_mapping_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>
#include <stdexcept>

#include "features/ledger/data/account_mapping_codec.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "platform/async/first_value.h"
#include "platform/async/stream.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"
#include "ui/async_value_widget.h"
#include "ui/error_view.h"
#include "ui/page_header.h"

namespace vt {
namespace {

using test::company;

// The local mappings, whose writes fail while `failing` is set.
class FlakyMappings : public LocalEntityRepository<CompanyAccountMapping> {
 public:
  FlakyMappings() : LocalEntityRepository(std::make_shared<AccountMappingCodec>()) {}
  Future<void> upsert(const CompanyAccountMapping& mapping) override {
    // The failure comes back inside the Future instead of being thrown, so the caller meets it
    // where it handles the result. The base class is not reached, which leaves the stored mapping
    // as it was.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is unreachable")));
    return LocalEntityRepository::upsert(mapping);
  }
  bool failing = false;
};

class AccountMappingScreenTest : public test::ScreenTest {
 protected:
  // The repository override is added to whatever the test passes, so a test that replaces the
  // stream provider still saves into `mappings`. Call it before open, which builds the screen from
  // the container.
  void startWith(QList<Company> companies, std::vector<Override> extra = {}) {
    extra.push_back(accountMappingRepositoryProvider.overrideWithValue(mappings));
    start(companies, std::move(extra));
  }

  std::unique_ptr<AccountMappingScreen> open() {
    auto screen = std::make_unique<AccountMappingScreen>(*container);
    screen->resize(1000, 900);
    // Qt reports a child as visible only when its ancestors are shown too, so the isVisible checks
    // depend on this call.
    screen->show();
    settle();
    return screen;
  }

  // The drop-downs are told apart by object name, for example "mapping:cash". An unknown purpose
  // gives null.
  static QComboBox* dropDown(QWidget& screen, const char* purpose) {
    return screen.findChild<QComboBox*>(QStringLiteral("mapping:") + purpose);
  }
  // Reads the account code behind the current row, not its label. With no current row the data is
  // invalid and the result is an empty string.
  static QString chosen(QWidget& screen, const char* purpose) {
    return dropDown(screen, purpose)->currentData().toString();
  }
  static void choose(QWidget& screen, const char* purpose, const QString& code) {
    QComboBox* accounts = dropDown(screen, purpose);
    const int index = accounts->findData(code);
    // A fatal assertion in a helper leaves the helper, not the test, so the caller's next checks
    // still run after a missing code.
    ASSERT_GE(index, 0) << code.toStdString();
    accounts->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. It is
    // emitted by hand so that the screen sees such a choice.
    emit accounts->activated(index);
    settle();
  }
  // Reads through the provider, as the screen's side of the program would, and not from the
  // repository. While the provider has no value the result is a default-constructed mapping.
  AccountMapping stored() {
    const AsyncValue<AccountMapping>& value = container->read(accountMappingProvider);
    return value.valueOrNull() ? *value.valueOrNull() : AccountMapping();
  }
  // The message is searched from the window down, since it need not be a child of the screen. No
  // bar gives an empty string.
  static QString snack(QWidget& screen) {
    auto* bar = screen.window()->findChild<QLabel*>("snackBar");
    return bar ? bar->text() : QString();
  }

  // Shared with the container through the override, so a test can set `failing` or write a mapping
  // directly after the start.
  std::shared_ptr<FlakyMappings> mappings = std::make_shared<FlakyMappings>();
};

TEST_F(AccountMappingScreenTest, AChoiceIsSavedAtOnceAndBackToDefaultsClearsIt) {
  startWith({company("c1", "Alfa")});
  auto screen = open();
  auto* reset = screen->findChild<QPushButton*>("mappingReset");
  EXPECT_EQ(reset->text(), "Back to defaults");
  // Nothing differs from the defaults yet, so there is nothing to reset.
  EXPECT_FALSE(reset->isEnabled());
  EXPECT_EQ(chosen(*screen, "receivables"), "1200");
  EXPECT_EQ(dropDown(*screen, "receivables")->count(), 46);
  EXPECT_TRUE(dropDown(*screen, "receivables")->isEnabled());
  EXPECT_FALSE(screen->findChild<QLabel*>("mappingChanged:receivables")->isVisible());

  choose(*screen, "receivables", "1500");
  EXPECT_EQ(stored().of(AccountPurpose::receivables), "1500");
  EXPECT_EQ(snack(*screen), "Mapping saved");
  EXPECT_EQ(chosen(*screen, "receivables"), "1500");
  // The same label is checked again after the reset, so the screen has to keep its row widgets
  // when the mapping changes.
  auto* changed = screen->findChild<QLabel*>("mappingChanged:receivables");
  EXPECT_TRUE(changed->isVisible());
  // The label names the default that a reset would bring back: 1200, although 1500 is now chosen.
  EXPECT_EQ(changed->text(), "back to defaults: 1200");
  EXPECT_TRUE(reset->isEnabled());

  QTest::mouseClick(reset, Qt::LeftButton);
  settle();
  EXPECT_TRUE(stored().isDefault());
  EXPECT_EQ(chosen(*screen, "receivables"), "1200");
  EXPECT_FALSE(changed->isVisible());
  EXPECT_FALSE(reset->isEnabled());
}

TEST_F(AccountMappingScreenTest, AFailedSaveSaysSoAndShowsTheStoredChoiceAgain) {
  startWith({company("c1", "Alfa")});
  auto screen = open();
  // This save goes through and gives the screen a stored choice to return to: 1100 is stored, 1500
  // is refused, and the drop-down must show 1100 again.
  choose(*screen, "cash", "1100");
  mappings->failing = true;
  choose(*screen, "cash", "1500");
  EXPECT_EQ(snack(*screen), "The mapping was not saved: the server is unreachable");
  EXPECT_EQ(stored().of(AccountPurpose::cash), "1100");
  EXPECT_EQ(chosen(*screen, "cash"), "1100");
}

TEST_F(AccountMappingScreenTest, AStoredCodeOutsideThePostingAccountsShowsNoChoice) {
  startWith({company("c1", "Alfa")});
  // Written straight to the repository, because the drop-down has no row for "2" and choose would
  // stop at its assertion. The write is finished before the screen opens.
  waitFor(mappings->upsert({"c1", AccountMapping({{AccountPurpose::payables, "2"}})}));
  auto screen = open();
  // Index -1 is Qt's "no current row". The unusual code still counts as a change, so the label
  // shows and the reset stays available to clear it.
  EXPECT_EQ(dropDown(*screen, "payables")->currentIndex(), -1);
  EXPECT_TRUE(screen->findChild<QLabel*>("mappingChanged:payables")->isVisible());
  EXPECT_TRUE(screen->findChild<QPushButton*>("mappingReset")->isEnabled());
}

TEST_F(AccountMappingScreenTest, AFailedReadShowsTheErrorNotTheDefaults) {
  // The count is shared with the callback, which runs once per read: the first run fails and the
  // next one delivers cash on 1100.
  auto attempts = std::make_shared<int>(0);
  startWith({company("c1", "Alfa")}, {accountMappingStreamProvider.overrideWith([attempts](Ref&) {
              if (++*attempts == 1)
                return Stream<QList<CompanyAccountMapping>>::error(std::make_exception_ptr(std::runtime_error("offline")));
              return Stream<QList<CompanyAccountMapping>>::value({{"c1", AccountMapping({{AccountPurpose::cash, "1100"}})}});
            })});
  auto screen = open();
  auto* view = screen->findChild<AsyncValueView*>("mappingView");
  EXPECT_EQ(view->face(), AsyncValueView::Face::error);
  // With the mapping unknown, a reset must not be offered, as it would overwrite something the
  // user has not seen.
  EXPECT_FALSE(screen->findChild<QPushButton*>("mappingReset")->isEnabled());
  // The retry makes the provider run its callback a second time, which now returns a value.
  QTest::mouseClick(view->errorView()->findChild<QPushButton*>("errorRetry"), Qt::LeftButton);
  settle();
  EXPECT_EQ(view->face(), AsyncValueView::Face::data);
  EXPECT_EQ(chosen(*screen, "cash"), "1100");
}

// Switching from a company whose mapping was read to one whose read is
// still running, then fails: the page never shows the first company's
// mapping under the second one's name, so no choice made there can write it
// into the second company.
TEST_F(AccountMappingScreenTest, AnotherCompanysMappingIsNeverShownUnderTheSelectedOnesName) {
  using Rows = QList<CompanyAccountMapping>;
  // Each company's read, answered when the test says.
  auto reads = std::make_shared<std::map<QString, StreamController<Rows>>>();
  startWith({company("c1", "Alfa"), company("c2", "Beta")},
            {accountMappingStreamProvider.overrideWith([reads](Ref& ref) {
              // Watching the selection makes the provider run again when the company changes, so a
              // switch leads to that company's own controller.
              const QString id = ref.watch(selectedCompanyIdProvider).value_or(QString());
              // A controller is kept once made, so the test can still answer it after a retry. It
              // broadcasts because the retry asks for the stream of "c2" a second time.
              if (!reads->count(id)) reads->emplace(id, StreamController<Rows>({.broadcast = true}));
              return reads->at(id).stream();
            })});
  settle();
  waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
  auto screen = open();
  // The entry for "c1" exists once the open screen has caused the read; `at` would throw before
  // that.
  reads->at("c1").add({{"c1", AccountMapping({{AccountPurpose::cash, "1100"}})}});
  settle();
  ASSERT_EQ(chosen(*screen, "cash"), "1100");

  auto* view = screen->findChild<AsyncValueView*>("mappingView");
  auto* reset = screen->findChild<QPushButton*>("mappingReset");
  // Looks the label up anew on each call. The subtitle is the second label in the header.
  const auto subtitle = [&] {
    return screen->findChild<PageHeader*>("mappingHeader")->findChildren<QLabel*>().at(1)->text();
  };
  waitFor(container->notifier(selectedCompanyIdProvider).select("c2"));
  settle();
  EXPECT_TRUE(subtitle().startsWith("Beta · ")) << subtitle().toStdString();
  // The read for "c2" is unanswered here, so the page must fall back to loading instead of keeping
  // the 1100 of "c1".
  EXPECT_EQ(view->face(), AsyncValueView::Face::loading);
  EXPECT_FALSE(reset->isEnabled());
  reads->at("c2").addError(std::make_exception_ptr(std::runtime_error("offline")));
  settle();
  EXPECT_EQ(view->face(), AsyncValueView::Face::error);
  EXPECT_FALSE(reset->isEnabled());

  // Read again: Beta's own mapping, the defaults, and a choice writes
  // Beta's mapping with that one change.
  QTest::mouseClick(view->errorView()->findChild<QPushButton*>("errorRetry"), Qt::LeftButton);
  settle();
  // An empty list is a successful read without a row for "c2", which means the defaults.
  reads->at("c2").add({});
  settle();
  ASSERT_EQ(view->face(), AsyncValueView::Face::data);
  EXPECT_EQ(chosen(*screen, "cash"), defaultCode(AccountPurpose::cash));
  choose(*screen, "receivables", "1500");
  // Read from the repository itself: the stream provider is replaced in this test and would not
  // report the write.
  const Rows written = waitFor(firstValue(mappings->watch("c2")));
  ASSERT_EQ(written.size(), 1);
  EXPECT_EQ(written[0].mapping.of(AccountPurpose::receivables), "1500");
  // Had the mapping of "c1" leaked into this save, cash would be 1100 here.
  EXPECT_EQ(written[0].mapping.of(AccountPurpose::cash), defaultCode(AccountPurpose::cash));
}

TEST_F(AccountMappingScreenTest, WithoutACompanyTheHintStandsAloneAndNothingCanChange) {
  startWith({});
  auto screen = open();
  const QList<QLabel*> header = screen->findChild<PageHeader*>("mappingHeader")->findChildren<QLabel*>();
  EXPECT_EQ(header.at(1)->text(),
            "Which account each purpose posts to. The defaults are what the books used so far.");
  EXPECT_FALSE(screen->findChild<QPushButton*>("mappingReset")->isEnabled());
  EXPECT_FALSE(dropDown(*screen, "receivables")->isEnabled());
  // The first screen was built over the container, so it is destroyed before startWith runs again.
  screen.reset();

  startWith({company("c1", "Alfa")});
  auto withCompany = open();
  // With a company the same hint follows its name and a " · ".
  EXPECT_EQ(withCompany->findChild<PageHeader*>("mappingHeader")->findChildren<QLabel*>().at(1)->text(),
            "Alfa · Which account each purpose posts to. The defaults are what the books used so far.");
}

}  // namespace
}  // namespace vt
