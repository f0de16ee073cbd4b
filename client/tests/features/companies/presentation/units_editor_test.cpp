/*
 * Covers the business units a company declares and the certificate picker. The plain rules come
 * first: when a list of units is valid, how edits change it, and which files are refused. The
 * widget tests then check that the editor reports the whole list after each edit and that errors
 * and upload progress show only when they apply. Where a test looks up rebuilt views by name, it
 * calls settleAndSweep first.
 */
#include "features/companies/units_editor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "features/companies/certificate_picker.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/file_choosers.h"
#include "ui/form_field.h"

namespace vt {
namespace {

// Lets posted work run and the views replaced meanwhile go.
void settleAndSweep() {
  // Several rounds are run because work handled in one round can post more for the next.
  for (int i = 0; i < 5; ++i) drainEvents();
  // Deferred deletes are sent explicitly, since draining events outside a running event loop can
  // leave them waiting. A replaced view left alive could still be found by its name.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BusinessUnit unit(const QString& name, QStringList activities = {}) {
  return {.name = name, .activities = std::move(activities)};
}

// A unit counts as filled once it has a name, an activity or a city, and then needs both a name
// that is not blank and an activity. Empty units are skipped, but at least one filled unit must
// remain.
TEST(UnitsAreValid, NeedsOneFilledUnitAndEveryFilledOneComplete) {
  struct Case {
    const char* what;
    std::vector<BusinessUnit> units;
    bool valid;
  };
  const Case cases[] = {
      {"no units", {}, false},
      {"only empty units", {BusinessUnit{}, BusinessUnit{.name = "  "}}, false},
      {"one complete and one empty", {unit("Dyqani", {"retail"}), BusinessUnit{}}, true},
      {"one complete and one without activity", {unit("Dyqani", {"retail"}), unit("Depo")}, false},
      {"an activity without a name", {unit(" ", {"retail"})}, false},
      {"a city alone is not empty", {unit("Dyqani", {"retail"}), BusinessUnit{.city = "Prizren"}}, false},
  };
  for (const Case& each : cases) EXPECT_EQ(unitsAreValid(each.units), each.valid) << each.what;
}

TEST(ActivityLabel, NamesEveryKeyAndTakesUnknownKeysForTheWarehouse) {
  const AppL10nEn l10n;
  EXPECT_EQ(activityLabel(l10n, "catering"), "Food and drink");
  EXPECT_EQ(activityLabel(l10n, "parts"), "Auto parts");
  EXPECT_EQ(activityLabel(l10n, "somethingElse"), "Warehouse");
  EXPECT_EQ(activityKeys().size(), 12);
}

TEST(UnitEdits, ActivitiesKeepTheOrderChosenAndEditsStartFromTheShownList) {
  // Index 0 works on an empty list because an empty list is shown as one blank unit.
  std::vector<BusinessUnit> units = unit_edits::toggled({}, 0, "services");
  units = unit_edits::toggled(units, 0, "retail");
  EXPECT_EQ(units[0].activities, QStringList({"services", "retail"}));
  // Taking "services" off and putting it back moves it to the end: services, retail becomes
  // retail, then retail, services.
  units = unit_edits::toggled(unit_edits::toggled(units, 0, "services"), 0, "services");
  EXPECT_EQ(units[0].activities, QStringList({"retail", "services"}));

  const std::vector<BusinessUnit> two{unit("A"), unit("B")};
  EXPECT_EQ(unit_edits::removed(two, 0), std::vector<BusinessUnit>({unit("B")}));
  // Adding to an empty list gives two units: the blank one already shown and the new one.
  EXPECT_EQ(unit_edits::added({}).size(), 2u);
}

TEST(CertificateRefusal, TakesPdfsAndPhotosUpToTenMegabytes) {
  // The limit itself is still accepted and the ending is compared without regard to case.
  EXPECT_FALSE(certificateRefusal("certifikata.PDF", kMaxCertificateBytes));
  EXPECT_FALSE(certificateRefusal("foto.webp", 10));
  EXPECT_EQ(certificateRefusal("certifikata.pdf", kMaxCertificateBytes + 1), CertificateRefusal::tooLarge);
  EXPECT_EQ(certificateRefusal("program.exe", 10), CertificateRefusal::wrongType);
  // A name without a dot has no ending, so "pdf" alone does not pass as a PDF.
  EXPECT_EQ(certificateRefusal("pdf", 10), CertificateRefusal::wrongType);
}

class UnitsEditorTest : public test::ScreenTest {};

TEST_F(UnitsEditorTest, AnEmptyListShowsOneCardWhoseEditsReportAWholeList) {
  start({});
  UnitsEditor editor(*container);
  std::vector<BusinessUnit> reported;
  editor.setOnChanged([&](const std::vector<BusinessUnit>& units) { reported = units; });
  editor.setUnits({});
  editor.show();
  EXPECT_TRUE(editor.findChild<AppCard*>("unit-0"));
  // The only card offers no delete button, so the editor keeps a card to type in.
  EXPECT_FALSE(editor.findChild<QPushButton*>("deleteUnit")->isVisible());

  // Each key reports the list again, so reported holds the result of the last one.
  QTest::keyClicks(editor.findChild<FormField*>("unitName")->input(), "Dyqani");
  EXPECT_EQ(reported, std::vector<BusinessUnit>({unit("Dyqani")}));
  QTest::mouseClick(editor.findChild<QPushButton*>("activity:retail"), Qt::LeftButton);
  // The name is still there although setUnits was not called in between: the editor keeps its own
  // edits.
  EXPECT_EQ(reported, std::vector<BusinessUnit>({unit("Dyqani", {"retail"})}));
  QTest::mouseClick(editor.findChild<QPushButton*>("addUnit"), Qt::LeftButton);
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_TRUE(editor.findChild<AppCard*>("unit-1"));
}

TEST_F(UnitsEditorTest, MarksWhatIsMissingOnlyWhenRequiredAndAsked) {
  start({});
  UnitsEditor editor(*container);
  // One blank and one complete unit: the blank card is marked, but the general message stays
  // hidden because a filled unit exists.
  editor.setUnits({BusinessUnit{}, unit("Dyqani", {"retail"})});
  editor.setRequired(true);
  editor.setShowErrors(true);
  editor.show();
  // New units bring new cards, so the old ones are swept away before any card is looked up by
  // name.
  settleAndSweep();
  EXPECT_FALSE(editor.findChild<QLabel*>("unitsMissing")->isVisible());
  EXPECT_TRUE(editor.findChild<AppCard*>("unit-0")->property("marked").toBool());
  EXPECT_FALSE(editor.findChild<AppCard*>("unit-1")->property("marked").toBool());
  EXPECT_EQ(editor.findChild<QLabel*>("unitsTitle")->text(), "Business units *");

  editor.setUnits({BusinessUnit{}});
  settleAndSweep();
  EXPECT_TRUE(editor.findChild<QLabel*>("unitsMissing")->isVisible());
  // showErrors is still on; dropping the requirement alone must clear the message, the star in the
  // title and the mark.
  editor.setRequired(false);
  EXPECT_FALSE(editor.findChild<QLabel*>("unitsMissing")->isVisible());
  EXPECT_EQ(editor.findChild<QLabel*>("unitsTitle")->text(), "Business units");
  EXPECT_FALSE(editor.findChild<AppCard*>("unit-0")->property("marked").toBool());
}

TEST_F(UnitsEditorTest, TheCertificatePickerShowsItsUploadAndRefusesAFileItCannotTake) {
  start({}, {openFileChooserProvider.overrideWithValue(OpenFileChooser([](QWidget*, const QString&) {
    // One byte over the limit with an accepted ending, so only the size can be the reason for the
    // refusal.
    return Future<std::optional<ChosenFile>>::value(
        ChosenFile{.name = "certifikata.pdf", .bytes = QByteArray(kMaxCertificateBytes + 1, 'x')});
  }))});
  CertificatePicker picker(*container);
  int changes = 0;
  picker.setOnChanged([&](const std::optional<PickedCertificate>&) { ++changes; });
  picker.show();
  QTest::mouseClick(picker.findChild<QPushButton*>("chooseCertificate"), Qt::LeftButton);
  settleAndSweep();
  // A refused file neither calls the callback nor replaces the empty choice.
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(picker.certificate());

  picker.setCertificate(PickedCertificate{.name = "c.pdf", .bytes = "%PDF"});
  // The pair is bytes sent and bytes in total: 50 of 200 shows as 25 percent. While progress is
  // set no other file can be chosen, and nullopt hides the bar again.
  picker.setUploadProgress(std::pair<qint64, qint64>(50, 200));
  auto* upload = picker.findChild<QProgressBar*>("certificateUpload");
  EXPECT_TRUE(upload->isVisible());
  EXPECT_EQ(upload->value(), 25);
  EXPECT_FALSE(picker.findChild<QPushButton*>("chooseCertificate")->isEnabled());
  picker.setUploadProgress(std::nullopt);
  EXPECT_FALSE(upload->isVisible());
}

}  // namespace
}  // namespace vt
