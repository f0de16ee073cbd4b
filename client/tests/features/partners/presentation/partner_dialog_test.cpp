/*
 * Drives the dialog that picks or creates a partner for an invoice, using a fake partner store and
 * a fake business registry. The fixture starts the container with both fakes, opens the dialog for
 * the sale or purchase side and keeps whatever the dialog hands back in one optional. Tests type
 * into fields found by object name, let the event loop run, then look at that result, the visible
 * matches or the registry's record of searches. Either fake can be switched to fail in the middle
 * of a test to see how the form recovers.
 */
#include "features/partners/presentation/partner_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <stdexcept>

#include "features/partners/data/arbk_repository.h"
#include "features/partners/data/partners_codec.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/presentation/arbk_name_field.h"
#include "features/partners/presentation/partner_picker_field.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/app_switch.h"

namespace vt {
namespace {

using test::company;

// A local partner store whose writes can be made to fail. The error is returned before the base
// class is reached, so a failed write leaves the stored list as it was.
class Partners : public LocalEntityRepository<Partner> {
 public:
  explicit Partners(QList<Partner> seed) : LocalEntityRepository(std::make_shared<PartnerCodec>(), std::move(seed)) {}
  Future<void> upsert(const Partner& partner) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalEntityRepository::upsert(partner);
  }
  // Read at every write, so a test can fail one attempt and let the next one through on the same
  // dialog.
  bool failing = false;
};

// A registry that counts the searches it is asked and answers a fixed list.
class CountingRegistry : public ArbkRepository {
 public:
  Future<QList<ArbkBusiness>> suggest(QString query) override {
    // Noted before the failure check, so failed searches count too; waitForSearch depends on that.
    asked << query;
    if (failing) return Future<QList<ArbkBusiness>>::error(std::make_exception_ptr(std::runtime_error("offline")));
    QList<ArbkBusiness> found;
    for (const ArbkBusiness& entry : entries)
      if (entry.name.toLower().contains(query.trimmed().toLower())) found << entry;
    return Future<QList<ArbkBusiness>>::value(found);
  }
  QStringList asked;
  bool failing = false;
  // Both names contain "drit", so one search returns two entries, and the second has a closed
  // status to show how inactive businesses are marked.
  QList<ArbkBusiness> entries{{.nui = "811234567", .name = "Drita Gashi SH.P.K.", .kind = "SH.P.K.",
                               .status = "Aktiv", .municipality = "Vushtrri"},
                              {.nui = "811000999", .name = "Drita Closed", .status = "Shuar"}};
};

class PartnerDialogTest : public test::ScreenTest {
 protected:
  // The overrides go in before the dialog is built from the container, so it works on the fakes
  // from its first read.
  void open(bool isSale, QList<Partner> seed) {
    partners = std::make_shared<Partners>(std::move(seed));
    start({company("c1", "Alfa")},
          {partnersRepositoryProvider.overrideWithValue(std::static_pointer_cast<EntityRepository<Partner>>(partners)),
           arbkRepositoryProvider.overrideWithValue(std::static_pointer_cast<ArbkRepository>(registry))});
    dialog = std::make_unique<PartnerDialog>(*container, isSale, [this](std::optional<Partner> p) { closed = p; });
    dialog->show();
    settle();
  }
  // Gives the ids of the matches on show, in child order. Cards may exist while hidden, hence the
  // visibility test, and mid(13) cuts the 13 characters of "partnerMatch:".
  QStringList listed() {
    QStringList ids;
    for (AppCard* card : dialog->findChildren<AppCard*>())
      if (card->objectName().startsWith("partnerMatch:") && card->isVisibleTo(dialog.get()))
        ids << card->objectName().mid(13);
    return ids;
  }
  // Replaces the whole text in one change, unlike QTest::keyClicks, which sends one key after
  // another.
  void type(const char* name, const QString& text) {
    dialog->findChild<QLineEdit*>(QString::fromUtf8(name))->setText(text);
    settle();
  }
  // `asked` is the total since the test began, not the number of new searches. The query is
  // recorded before its answer reaches the field, so the wait also needs the field to stop being
  // busy.
  void waitForSearch(int asked) {
    runEventsUntil([&] { return registry->asked.size() >= asked && !dialog->findChild<ArbkNameField*>()->isBusy(); },
                   std::chrono::seconds(2));
    settle();
  }

  std::shared_ptr<Partners> partners;
  std::shared_ptr<CountingRegistry> registry = std::make_shared<CountingRegistry>();
  std::unique_ptr<PartnerDialog> dialog;
  // Stays empty until the dialog hands over a partner, so an empty value means nothing was chosen.
  std::optional<Partner> closed;
};

TEST_F(PartnerDialogTest, ListsTheSidesCandidatesAndEnterTakesTheOnlyMatch) {
  // A sale offers customers and partners of both kinds. The archived one has the default kind,
  // both, so only its archive flag keeps it out.
  open(true, {{.id = "c", .companyId = "c1", .name = "beta", .kind = PartnerKind::customer},
              {.id = "s", .companyId = "c1", .name = "Alfa Supply", .kind = PartnerKind::supplier},
              {.id = "b", .companyId = "c1", .name = "Alfa Both", .kind = PartnerKind::both},
              {.id = "x", .companyId = "c1", .name = "Alfa Old", .isArchived = true}});
  EXPECT_EQ(listed(), (QStringList{"b", "c"}));
  type("partnerDialogSearch", "ALFA");
  EXPECT_EQ(listed(), QStringList{"b"});
  // "ALFA" also fits the supplier and the archived partner, but neither is a candidate, which
  // leaves one match for Return to take.
  QTest::keyClick(dialog->findChild<QLineEdit*>("partnerDialogSearch"), Qt::Key_Return);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->id, "b");
  // Cleared so that the second Return is judged alone; "a" occurs in both "Alfa Both" and "beta".
  closed.reset();
  type("partnerDialogSearch", "a");
  QTest::keyClick(dialog->findChild<QLineEdit*>("partnerDialogSearch"), Qt::Key_Return);
  EXPECT_FALSE(closed) << "two matches";
}

TEST_F(PartnerDialogTest, CreatesFromTheSearchTextAndTriesAgainAfterAFailedWrite) {
  // Opened for a purchase, which is why the created partner ends up as a supplier.
  open(false, {});
  EXPECT_TRUE(dialog->findChild<QLabel*>("partnerDialogHint")->isVisible());
  type("partnerDialogSearch", " Drita ");
  auto* start = dialog->findChild<QPushButton*>("partnerDialogStartCreate");
  EXPECT_EQ(start->text(), "Create \"Drita\"");
  QTest::mouseClick(start, Qt::LeftButton);
  settle();
  ASSERT_TRUE(dialog->isCreating());
  EXPECT_EQ(dialog->findChild<QLineEdit*>("arbkName")->text(), "Drita");
  // A NUI that is too short has to stop the creation for a business; the VAT number is there to
  // see whether it is dropped later.
  type("partnerDialogNui", "81100");
  type("partnerDialogVat", "330001");
  QTest::mouseClick(dialog->findChild<QPushButton*>("partnerDialogCreate"), Qt::LeftButton);
  settle();
  EXPECT_EQ(dialog->findChild<QLabel*>("partnerDialogNuiError")->text(), "Not a valid number");
  // For a private person the NUI is no longer checked, so the same text that was just refused does
  // not block the next attempt.
  dialog->findChild<AppSwitch*>("partnerDialogIndividual")->click();
  partners->failing = true;
  QTest::mouseClick(dialog->findChild<QPushButton*>("partnerDialogCreate"), Qt::LeftButton);
  // The failure arrives through the event loop, so the label is awaited, not read right after the
  // click.
  runEventsUntil([&] { return dialog->findChild<QLabel*>("partnerDialogFailure")->isVisible(); }, std::chrono::seconds(2));
  EXPECT_FALSE(closed);
  EXPECT_TRUE(dialog->findChild<QPushButton*>("partnerDialogCreate")->isEnabled()) << "creating can be tried again";
  partners->failing = false;
  QTest::mouseClick(dialog->findChild<QPushButton*>("partnerDialogCreate"), Qt::LeftButton);
  runEventsUntil([&] { return closed.has_value(); }, std::chrono::seconds(2));
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->name, "Drita");
  EXPECT_EQ(closed->kind, PartnerKind::supplier);
  EXPECT_TRUE(closed->isIndividual);
  EXPECT_EQ(closed->nui, "") << "a private person keeps no numbers";
  EXPECT_EQ(closed->vatNumber, "");
  EXPECT_EQ(closed->companyId, "c1");
}

TEST_F(PartnerDialogTest, TheNameFieldSearchesTheRegistryOnceAfterTypingAndFillsTheForm) {
  open(true, {});
  QTest::mouseClick(dialog->findChild<QPushButton*>("partnerDialogStartCreate"), Qt::LeftButton);
  settle();
  auto* field = dialog->findChild<ArbkNameField*>();
  QLineEdit* name = field->edit();
  // Two characters are too few to search, so the field stays idle; the next keys take it over the
  // limit.
  QTest::keyClicks(name, "dr");
  settle();
  EXPECT_FALSE(field->isBusy());
  QTest::keyClicks(name, "it");
  // The field is busy as soon as enough is typed, before the registry has been asked.
  EXPECT_TRUE(field->isBusy());
  waitForSearch(1);
  EXPECT_EQ(registry->asked, QStringList{"drit"}) << "one search after the last keystroke";
  ASSERT_EQ(field->suggestions().size(), 2);
  EXPECT_EQ(field->findChildren<QWidget*>("arbkInactive").size(), 1);

  // The pick writes into the name field just as typing would, yet it must not set off a search for
  // the name it filled in.
  field->pick(field->suggestions().front());
  settle();
  EXPECT_EQ(name->text(), "Drita Gashi SH.P.K.");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("partnerDialogNui")->text(), "811234567");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("partnerDialogCity")->text(), "Vushtrri");
  EXPECT_TRUE(field->suggestions().isEmpty());
  EXPECT_FALSE(field->isBusy()) << "a pick starts no search";

  name->setText("zzzz");
  waitForSearch(2);
  EXPECT_FALSE(field->isReady()) << "an empty answer to four characters: the registry is not loaded";
  // A search that finds something makes the field ready again after the empty answer.
  name->setText("dri");
  waitForSearch(3);
  EXPECT_TRUE(field->isReady());
  // A failed search has to end like a finished one: no suggestions left over and no lasting busy
  // state.
  registry->failing = true;
  name->setText("drita");
  waitForSearch(4);
  EXPECT_TRUE(field->suggestions().isEmpty());
  EXPECT_FALSE(field->isBusy());
  // Going back below the limit must leave the field idle, without waiting for another search.
  name->setText("dr");
  settle();
  EXPECT_FALSE(field->isBusy());
}

TEST_F(PartnerDialogTest, ThePickerTakesAValueSetFromOutsideForItsCheck) {
  // The dialog itself is not used here; opening it prepares the container the picker is built
  // from.
  open(true, {});
  QList<Partner> heard;
  PartnerPickerField picker(*container, true, [&](const Partner& p) { heard << p; });
  EXPECT_FALSE(picker.validate());
  EXPECT_EQ(picker.findChild<QLabel*>("partnerPickerError")->text(), "Required");
  // Setting a value clears the earlier "Required" and shows the name, but the callback stays
  // silent because the value came from code.
  picker.setValue(Partner{.id = "p1", .name = "Drita"});
  EXPECT_TRUE(picker.findChild<QLabel*>("partnerPickerError")->isHidden());
  EXPECT_EQ(picker.findChild<QLabel*>("partnerPickerName")->text(), "Drita");
  EXPECT_TRUE(heard.isEmpty());
}

}  // namespace
}  // namespace vt
