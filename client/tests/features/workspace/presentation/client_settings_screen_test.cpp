/*
 * Checks the settings of one client: its modules and stock switch, the profile form with its
 * printed preview, and the stamp and signature. A repository that records accepted writes and
 * refuses them on demand stands behind the screen, so the tests can compare what was stored with
 * what the user sees. The usual path is startWith() with a company, open(), an action on a widget,
 * settle(), and then a look at the recorded writes, the fields or the snack bar. A recurring rule
 * is that saving one part leaves the others as they were.
 */
#include "features/workspace/presentation/client_settings_screen.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/companies/data/local_companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/settings/add_ink_dialog.h"
#include "features/workspace/presentation/company_settings.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/app_switch.h"
#include "ui/file_choosers.h"
#include "ui/form_field.h"

namespace vt {
namespace {

// The local companies, whose writes fail while `failing` holds; every
// company written is kept.
class FlakyCompanies : public LocalCompaniesRepository {
 public:
  using LocalCompaniesRepository::LocalCompaniesRepository;
  // A refusal comes back as a failed future and is not recorded, so the size of the written list
  // counts accepted writes alone and the tests can use it to show that nothing went through.
  Future<void> upsert(const Company& company) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    written << company;
    return LocalCompaniesRepository::upsert(company);
  }
  bool failing = false;
  QList<Company> written;
};

// A plain dark picture of the given size, used where a company needs some logo or signature whose
// content does not matter. The buffer writes straight into the byte array that is returned.
QByteArray png(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(QColor(24, 26, 30));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// White paper with a blue square stamp on the left and a long dark signature
// on the right, each when asked for.
QByteArray sheet(QSize size, bool withStamp, bool withSignature) {
  // All measures follow from the size. At 800 by 400 the stamp is a square of 320 at 40, 40, and
  // the signature starts at 440, 200 and is 320 wide and 20 high. The sheet has to be clearly
  // wider than high, or the two would run into each other.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (withStamp) painter.fillRect(QRect(40, 40, size.height() - 80, size.height() - 80), QColor(30, 50, 180));
  if (withSignature) painter.fillRect(QRect(size.width() / 2 + 40, size.height() / 2, size.width() / 2 - 80, 20), QColor(10, 10, 10));
  // The painter has to be finished before the image is saved, while it would otherwise still be
  // active on it.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class ClientSettingsScreenTest : public test::ScreenTest {
 protected:
  // The company goes both into the recording repository and into the list given to the fixture. It
  // has to run before open(), which needs the container set up here. The repository pointer is
  // shared with the test, so changing its failing flag later takes effect on the running screen.
  void startWith(Company stored) {
    companies = std::make_shared<FlakyCompanies>(QList<Company>{stored});
    start({stored, test::company("c2", "Blerta")},
          {companiesRepositoryProvider.overrideWithValue(std::static_pointer_cast<CompaniesRepository>(companies)),
           pickFileChooserProvider.overrideWithValue(PickFileChooser([this](QWidget*, const QString&) {
             // Read when the chooser is called and not when it is set up, so a test can assign
             // chosen before each upload. The copy is handed to the read function, which therefore
             // keeps its bytes if chosen changes afterwards.
             const QByteArray bytes = chosen;
             return Future<std::optional<PickedFile>>::value(
                 PickedFile{.name = "stamp", .size = bytes.size(), .read = [bytes] { return bytes; }});
           }))});
  }
  // The caller owns the screen, and several can be open on the same container. Settling here means
  // that the first checks see the loaded page.
  std::unique_ptr<ClientSettingsScreen> open(const QString& companyId = "c1") {
    auto screen = std::make_unique<ClientSettingsScreen>(*container, companyId);
    screen->resize(1000, 1800);
    screen->show();
    settle();
    return screen;
  }
  // The key completes the field's object name, so "nui" finds "profile:nui". It has to name a
  // field that exists on the profile panel, because the result of the search is used without a
  // check.
  static QLineEdit* field(QWidget& screen, const char* key) {
    return screen.findChild<FormField*>(QString("profile:") + key)->input();
  }
  static std::optional<QString> error(QWidget& screen, const char* key) {
    return screen.findChild<FormField*>(QString("profile:") + key)->error();
  }
  // The bar is searched from the window and not below the screen itself. Before any message there
  // is no bar, and the empty text returned then fits the checks for a missing message.
  static QString snack(QWidget& screen) {
    auto* bar = screen.window()->findChild<QLabel*>("snackBar");
    return bar == nullptr ? QString() : bar->text();
  }

  std::shared_ptr<FlakyCompanies> companies;
  QByteArray chosen;
};

TEST_F(ClientSettingsScreenTest, SelectsItsCompanyAndWaitsForOneItDoesNotKnow) {
  startWith(test::company("c1", "Arta"));
  // Selecting c2 first makes sure that the change to c1 comes from opening the screen.
  waitFor(container->notifier(selectedCompanyIdProvider).select("c2"));
  auto screen = open();
  EXPECT_EQ(container->read(selectedCompanyIdProvider), std::optional<QString>("c1"));
  EXPECT_TRUE(screen->findChild<QWidget*>("clientSettingsContent")->isVisible());

  // An unknown id leads to the waiting state, and the form is not even built, so there is nothing
  // that could be filled in and saved for it.
  auto unknown = open("gone");
  EXPECT_TRUE(unknown->findChild<QWidget*>("clientSettingsLoading")->isVisible());
  EXPECT_EQ(unknown->findChild<QWidget*>("companyProfilePanel"), nullptr);
}

TEST_F(ClientSettingsScreenTest, AModuleAndTheStockSwitchAreStoredOnTheCompany) {
  Company stored = test::company("c1", "Arta");
  // Any value will do: it lets the test see that storing a module does not drop a field the click
  // has nothing to do with.
  stored.stampBase64 = "c3RhbXA=";
  startWith(stored);
  auto screen = open();
  QTest::mouseClick(screen->findChild<AppCard*>("module:pos"), Qt::LeftButton);
  settle();
  ASSERT_EQ(companies->written.size(), 1);
  // The clicked module is added to the one the company already had; the set is not replaced by the
  // new choice.
  EXPECT_EQ(companies->written.last().modules, (CompanyModuleSet{CompanyModule::accounting, CompanyModule::pos}));
  EXPECT_EQ(companies->written.last().stampBase64, stored.stampBase64) << "the rest of the company is kept";

  auto* stock = screen->findChild<AppToggleRow*>("allowNegativeStock");
  EXPECT_FALSE(stock->toggle()->value());
  stock->toggle()->click();
  settle();
  ASSERT_EQ(companies->written.size(), 2);
  EXPECT_TRUE(companies->written.last().allowNegativeStock);

  // A refused write leaves the switch on the stored value and says why.
  companies->failing = true;
  stock->toggle()->click();
  settle();
  // Still 2, since a refused write is not recorded.
  EXPECT_EQ(companies->written.size(), 2);
  EXPECT_FALSE(stock->toggle()->value());
  EXPECT_TRUE(snack(*screen).contains("the server is offline")) << snack(*screen).toStdString();
}

TEST_F(ClientSettingsScreenTest, TheProfileIsCheckedSavedTrimmedAndKeptAsTypedWhenTheSaveFails) {
  Company stored = test::company("c1", "Arta");
  // The logo is not a field of this form, so it would be lost if the form built a new company from
  // its fields instead of changing the stored one.
  stored.logoBase64 = QString::fromLatin1(png({20, 10}).toBase64());
  stored.nui = "811234567";
  startWith(stored);
  auto screen = open();
  EXPECT_EQ(field(*screen, "nui")->text(), "811234567");

  struct Case {
    const char* name;
    const char* nui;
    const char* fiscal;
    bool nameRefused;
    bool nuiRefused;
  };
  // A name of spaces counts as empty. The number is refused with seven digits, and also with nine
  // characters when one is a letter. Left empty it is accepted, as the first case shows, where
  // only the name is at fault.
  for (const Case& c : {Case{"   ", "", "", true, false}, Case{"Arta", "8112345", "", false, true},
                        Case{"Arta", "81123456a", "", false, true}}) {
    field(*screen, "name")->setText(c.name);
    field(*screen, "nui")->setText(c.nui);
    field(*screen, "fiscal")->setText(c.fiscal);
    QTest::mouseClick(screen->findChild<QPushButton*>("profileSave"), Qt::LeftButton);
    settle();
    EXPECT_EQ(error(*screen, "name").has_value(), c.nameRefused) << c.name << "/" << c.nui;
    EXPECT_EQ(error(*screen, "nui").has_value(), c.nuiRefused) << c.name << "/" << c.nui;
  }
  // None of the three refused forms may have reached the repository.
  EXPECT_TRUE(companies->written.isEmpty());

  // Spaces are put around the values on purpose: they have to stay in the field while the save
  // fails and be gone from the company once it succeeds.
  field(*screen, "name")->setText("  Arta Trade ");
  field(*screen, "nui")->setText("");
  field(*screen, "email")->setText(" zyra@arta.com ");
  field(*screen, "city")->setText(" Prizren ");
  // The form is valid now, so this refusal comes from the repository. It is told in the form's own
  // label, and the typed text must survive for another try.
  companies->failing = true;
  QTest::mouseClick(screen->findChild<QPushButton*>("profileSave"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(companies->written.isEmpty());
  EXPECT_EQ(field(*screen, "name")->text(), "  Arta Trade ");
  // The same label is checked again after the second save, so it has to be hidden on success and
  // not replaced along with the panel.
  auto* failure = screen->findChild<QLabel*>("profileFailure");
  EXPECT_TRUE(failure->isVisible());
  EXPECT_TRUE(failure->text().contains("the server is offline"));
  EXPECT_NE(snack(*screen), "Saved");

  // Nothing is typed again before this click: the text left over from the failed save is what gets
  // stored.
  companies->failing = false;
  QTest::mouseClick(screen->findChild<QPushButton*>("profileSave"), Qt::LeftButton);
  settle();
  ASSERT_EQ(companies->written.size(), 1);
  const Company saved = companies->written.last();
  EXPECT_EQ(saved.name, "Arta Trade");
  EXPECT_EQ(saved.nui, "");
  EXPECT_EQ(saved.email, "zyra@arta.com");
  EXPECT_EQ(saved.city, "Prizren");
  EXPECT_EQ(saved.logoBase64, stored.logoBase64) << "the logo is not the form's to drop";
  EXPECT_FALSE(failure->isVisible());
  EXPECT_EQ(snack(*screen), "Saved");
}

TEST_F(ClientSettingsScreenTest, ThePreviewFollowsThePrintedFieldsOnly) {
  startWith(test::company("c1", "Arta"));
  auto screen = open();
  auto* preview = screen->findChild<SheetPreview*>();
  ASSERT_NE(preview, nullptr);
  struct Case {
    const char* name;
    const char* nui;
    const char* address;
    const char* city;
    QStringList lines;
  };
  // The cases cover the lines one by one. Without any value a dash stands in. The number gets a
  // line of its own when filled in. Address and city share a line, joined by a comma when both are
  // there, and either can stand alone. Spaces at the ends are dropped, so " Pejë" gives "Pejë".
  for (const Case& c : {Case{"", "", "", "", {"—"}},
                        Case{" Arta ", "811234567", "", " Pejë", {"Arta", "NUI: 811234567", "Pejë"}},
                        Case{"Arta", "", "Rr. Dardania 4 ", "", {"Arta", "Rr. Dardania 4"}},
                        Case{"Arta", "", "Rr. Dardania 4", "Pejë", {"Arta", "Rr. Dardania 4, Pejë"}}}) {
    field(*screen, "name")->setText(c.name);
    field(*screen, "nui")->setText(c.nui);
    field(*screen, "address")->setText(c.address);
    field(*screen, "city")->setText(c.city);
    // Read straight after typing, without settle(), so the preview has to follow the fields at
    // once.
    EXPECT_EQ(preview->senderLines(), c.lines);
  }
  // Neither value is printed with the sender, so the lines from the last case have to stay
  // unchanged.
  field(*screen, "email")->setText("zyra@arta.com");
  field(*screen, "phone")->setText("+383 44 000 000");
  EXPECT_EQ(preview->senderLines(), (QStringList{"Arta", "Rr. Dardania 4, Pejë"}));
}

TEST_F(ClientSettingsScreenTest, TheMarksComeFromTheDialogAndKeepWhatItDoesNotReturn) {
  Company stored = test::company("c1", "Arta");
  // The company starts with a signature and no stamp, which gives the two different pills below
  // and a mark that must survive the saving of the other.
  stored.signatureBase64 = QString::fromLatin1(png({30, 12}).toBase64());
  startWith(stored);
  auto screen = open();
  QTest::mouseClick(screen->findChild<QPushButton*>("segment:ink"), Qt::LeftButton);
  settle();
  auto* panel = screen->findChild<CompanyInkPanel*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(screen->findChild<QWidget*>("companyProfilePanel"), nullptr);
  auto* stampCard = panel->findChild<QWidget*>("stampCard");
  EXPECT_EQ(stampCard->findChild<AppPill*>("inkStatus")->text(), "Missing");
  EXPECT_EQ(panel->findChild<QWidget*>("signatureCard")->findChild<AppPill*>("inkStatus")->text(), "Active");
  // Dialogs closed earlier may still be children of the screen, so the visible one is picked out.
  // The result is null when the click opened none.
  auto openDialog = [&](QPushButton* button) -> AddInkDialog* {
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    AddInkDialog* shown = nullptr;
    for (auto* dialog : screen->findChildren<AddInkDialog*>()) {
      if (dialog->isVisible()) shown = dialog;
    }
    return shown;
  };
  // Needs chosen to be set beforehand, as the upload reads it. Finding the marks takes time, so up
  // to twenty seconds are allowed for the preview step; the save button is pressed after that.
  auto saveFromFile = [&](AddInkDialog* dialog) {
    dialog->findChild<QAbstractButton*>("sourceUpload")->click();
    EXPECT_TRUE(runEventsUntil([&] { return dialog->step() == AddInkDialog::Step::preview; }, std::chrono::seconds(20)));
    dialog->findChild<QPushButton*>("inkSave")->click();
    settle();
  };

  // Closed without saving: nothing is written.
  AddInkDialog* dialog = openDialog(stampCard->findChild<QPushButton*>("inkAdd"));
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  settle();
  EXPECT_TRUE(companies->written.isEmpty());

  // This sheet has a stamp and no signature, so the dialog returns one mark and the stored
  // signature has to be kept.
  chosen = sheet({800, 400}, true, false);
  dialog = openDialog(stampCard->findChild<QPushButton*>("inkAdd"));
  ASSERT_NE(dialog, nullptr);
  saveFromFile(dialog);
  ASSERT_EQ(companies->written.size(), 1);
  // A copy, because the list grows with later writes and the new stamp is compared with this one
  // further down.
  const Company saved = companies->written.last();
  ASSERT_TRUE(saved.stampBytes());
  const QImage stamp = QImage::fromData(*saved.stampBytes());
  // The sheet is 800 wide, so a picture stored at its full size would break the limit of 720 for
  // the longer side.
  EXPECT_LE(std::max(stamp.width(), stamp.height()), 720);
  EXPECT_EQ(stamp.pixelColor(0, 0).alpha(), 0) << "the paper is gone";
  EXPECT_EQ(saved.signatureBase64, stored.signatureBase64);
  EXPECT_EQ(snack(*screen), "Saved. It prints on the invoices.");

  // One sheet gives both marks.
  chosen = sheet({1000, 400}, true, true);
  dialog = openDialog(panel->findChild<QPushButton*>("inkSheet"));
  ASSERT_NE(dialog, nullptr);
  saveFromFile(dialog);
  // One write more, not two: both marks of the sheet are stored together.
  ASSERT_EQ(companies->written.size(), 2);
  EXPECT_NE(companies->written.last().stampBase64, saved.stampBase64);
  EXPECT_NE(companies->written.last().signatureBase64, stored.signatureBase64);

  QTest::mouseClick(panel->findChild<QWidget*>("signatureCard")->findChild<QPushButton*>("inkRemove"),
                    Qt::LeftButton);
  settle();
  // Removing a mark is stored at once, without a dialog in between.
  ASSERT_EQ(companies->written.size(), 3);
  EXPECT_FALSE(companies->written.last().hasSignature());

  // Back on the profile, a fresh panel from the company as the page knows it.
  QTest::mouseClick(screen->findChild<QPushButton*>("segment:company"), Qt::LeftButton);
  settle();
  EXPECT_EQ(screen->findChild<CompanyInkPanel*>(), nullptr);
  EXPECT_EQ(field(*screen, "name")->text(), "Arta");
}

}  // namespace
}  // namespace vt
