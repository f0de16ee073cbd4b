/*
 * Drives the partners screen from end to end: the list with its balances, the editor sheet, the
 * file import and the error state. The fixture puts a local partner store, a fixed list of
 * invoices and a canned file chooser into the container and then shows the screen. Tests act
 * through widgets found by object name and check both what is visible and what the partners stream
 * holds afterwards. Saving and importing finish through the event loop, so their results are
 * awaited with a time limit. The error test replaces the stream itself and therefore does its own
 * setup.
 */
#include "features/partners/presentation/partners_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/invoices/data/invoices_repository.h"
#include "features/partners/data/partners_codec.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/presentation/partner_editor.h"
#include "platform/data/local_entity_repository.h"
#include "support/open_form_sheet.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/app_switch.h"
#include "ui/file_choosers.h"
#include "ui/filter_chips.h"
#include "ui/form_sheet.h"
#include "ui/snack_bar.h"

namespace vt {
namespace {

using test::company;

// The local partners, whose writes fail while `failing` holds.
class Partners : public LocalEntityRepository<Partner> {
 public:
  explicit Partners(QList<Partner> seed) : LocalEntityRepository(std::make_shared<PartnerCodec>(), std::move(seed)) {}
  Future<void> upsert(const Partner& partner) override {
    // Returned before the base class is called, so the stored partners stay untouched by a failed
    // write.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalEntityRepository::upsert(partner);
  }
  bool failing = false;
};

// Paid decides the status: above zero gives a partly paid invoice with one payment, zero an issued
// one without payments. The rate comes from the caller, so 100 at the standard rate is 118 gross
// and at the exempt rate 100.
Invoice openInvoice(const char* partnerId, InvoiceKind kind, double net, VatRate rate, double paid) {
  Invoice invoice;
  invoice.companyId = "c1";
  invoice.kind = kind;
  invoice.partnerId = QString::fromUtf8(partnerId);
  invoice.status = paid > 0 ? InvoiceStatus::partiallyPaid : InvoiceStatus::issued;
  invoice.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = rate});
  if (paid > 0) invoice.payments.push_back(Payment{.amount = paid});
  return invoice;
}

class PartnersScreenTest : public test::ScreenTest {
 protected:
  // `file` is what the import's file dialog gives.
  void open(QList<Partner> seed, QList<Invoice> invoices, QByteArray file = {}) {
    // Made anew on every call, so a test that opens twice starts its second half from the seed
    // again.
    partners = std::make_shared<Partners>(std::move(seed));
    start({company("c1", "Alfa")},
          {partnersRepositoryProvider.overrideWithValue(std::static_pointer_cast<EntityRepository<Partner>>(partners)),
           invoicesStreamProvider.overrideWithValue(invoices),
           openFileChooserProvider.overrideWithValue(OpenFileChooser([file](QWidget*, const QString&) {
             // Answers at once without showing a dialog. The bytes are captured by value because
             // the chooser is called long after `open` has returned.
             return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = "partneret.csv", .bytes = file});
           }))});
    screen = std::make_unique<PartnersScreen>(*container, *router);
    // Wide enough for the kind pills, which disappear at a width of 700.
    screen->resize(1200, 900);
    screen->show();
    settle();
  }
  // Gives the balance texts in child order, which the tests compare with the order of the list.
  // Hidden labels are found too and have to be skipped.
  QStringList balances() {
    QStringList shown;
    for (QLabel* label : screen->findChildren<QLabel*>("partnerBalance"))
      if (label->isVisible()) shown << label->text();
    return shown;
  }
  // Opens a partner by clicking its card and returns the editor inside the sheet, or null if no
  // sheet came up, so callers assert on it before going on. The sheet is kept in the fixture for
  // checks on whether it is still open.
  PartnerEditor* edit(const char* id) {
    QTest::mouseClick(screen->findChild<AppCard*>(QStringLiteral("partner:") + id), Qt::LeftButton);
    sheet = test::openFormSheet();
    settle();
    return sheet ? sheet->findChild<PartnerEditor*>() : nullptr;
  }
  int pills() {
    int shown = 0;
    for (QWidget* pill : screen->findChildren<QWidget*>("partnerKindPill")) shown += pill->isVisible() ? 1 : 0;
    return shown;
  }
  // Dereferences without a check, so it may be called only once the stream has delivered a list.
  QList<Partner> stored() { return *container->read(partnersStreamProvider).valueOrNull(); }
  // "Name:City" of every stored partner, sorted.
  QStringList cities() {
    QStringList out;
    for (const Partner& partner : stored()) out << partner.name + ":" + partner.city;
    out.sort();
    return out;
  }

  std::shared_ptr<Partners> partners;
  std::unique_ptr<PartnersScreen> screen;
  // A QPointer turns null when the sheet is deleted, so tests can ask about it after a save
  // whether it was hidden or destroyed.
  QPointer<FormSheet> sheet;
};

TEST_F(PartnersScreenTest, ListsBalancesBySideAndSearch) {
  // Seeded out of order, with an archived partner that must not appear in any of the lists below.
  open({{.id = "a", .companyId = "c1", .name = "Klienti", .kind = PartnerKind::customer},
        {.id = "b", .companyId = "c1", .name = "Both", .kind = PartnerKind::both, .nui = "811000222"},
        {.id = "s", .companyId = "c1", .name = "Supplier", .kind = PartnerKind::supplier},
        {.id = "x", .companyId = "c1", .name = "Archived", .isArchived = true}},
       {openInvoice("a", InvoiceKind::sale, 100, VatRate::standard, 18), openInvoice("b", InvoiceKind::sale, 50, VatRate::exempt, 0),
        openInvoice("b", InvoiceKind::purchase, 80, VatRate::exempt, 0)});
  // Sorted by name: Both has 50 - 80 = -30, Klienti has 118 - 18 = 100, and Supplier has no
  // invoices and shows a dash. A non-breaking space stands before the euro sign.
  EXPECT_EQ(balances(), (QStringList{"-30,00\u00A0€", "100,00\u00A0€", "–"}));
  // Only an amount below zero carries the error tone; the positive one and the dash have none.
  for (QLabel* label : screen->findChildren<QLabel*>("partnerBalance"))
    EXPECT_EQ(label->property("tone").toString(), label->text().startsWith('-') ? "error" : "") << label->text().toStdString();

  // Found inside the NUI 811000222, not in a name.
  screen->findChild<QLineEdit*>("partnerSearch")->setText("0002");
  settle();
  EXPECT_EQ(balances(), QStringList{"-30,00\u00A0€"});
  // Emptied first, so that the chip alone decides what is listed next.
  screen->findChild<QLineEdit*>("partnerSearch")->setText("");
  QList<QPushButton*> chips = screen->findChild<ChoiceChipRow*>("partnerSides")->chips();
  // The third chip is the supplier side, which keeps Both and Supplier and drops Klienti.
  QTest::mouseClick(chips[2], Qt::LeftButton);
  settle();
  EXPECT_EQ(balances(), (QStringList{"-30,00\u00A0€", "–"}));
  EXPECT_EQ(pills(), 2);
  // The narrow layout hides the pills, while rows and balances have to stay the same.
  screen->resize(700, 900);
  settle();
  EXPECT_EQ(pills(), 0);
  EXPECT_EQ(balances(), (QStringList{"-30,00\u00A0€", "–"})) << "nothing else changes";
}

TEST_F(PartnersScreenTest, TheEditorSavesWhatWasTypedAndKeepsTheFormWhenTheWriteFails) {
  open({{.id = "a", .companyId = "c1", .name = "Klienti", .kind = PartnerKind::customer, .nui = "81100011",
         .country = "Shqipëri"}},
       {});
  PartnerEditor* editor = edit("a");
  ASSERT_TRUE(editor);
  // Text that is no number, left in the field during the failing save and replaced by 45 before
  // the second one.
  editor->findChild<QLineEdit*>("partnerTerm")->setText("abc");
  // Making the partner a private person hides the number fields, but what they hold has to survive
  // the save.
  editor->findChild<AppSwitch*>("partnerIndividual")->click();
  settle();
  EXPECT_FALSE(editor->findChild<QLineEdit*>("partnerNui")->isVisible());
  partners->failing = true;
  QTest::mouseClick(editor->findChild<QPushButton*>("partnerSave"), Qt::LeftButton);
  runEventsUntil([&] { return editor->findChild<QLabel*>("partnerSaveFailure")->isVisible(); }, std::chrono::seconds(2));
  // The sheet has to stay open with its button enabled, or the typed changes could not be sent
  // again.
  EXPECT_TRUE(sheet && sheet->isVisible());
  EXPECT_EQ(editor->findChild<QLabel*>("partnerSaveFailure")->text(), "Not saved: the server is offline");
  EXPECT_TRUE(editor->findChild<QPushButton*>("partnerSave")->isEnabled());
  // The seed has the default term of 30, and the failed write must not have changed it.
  EXPECT_EQ(stored().front().paymentTermDays, 30);

  partners->failing = false;
  editor->findChild<QLineEdit*>("partnerTerm")->setText("45");
  QTest::mouseClick(editor->findChild<QPushButton*>("partnerSave"), Qt::LeftButton);
  // Closing may hide the sheet or delete it, so either one ends the wait.
  runEventsUntil([&] { return !sheet || !sheet->isVisible(); }, std::chrono::seconds(2));
  settle();
  EXPECT_FALSE(sheet && sheet->isVisible());
  const Partner saved = stored().front();
  EXPECT_EQ(saved.paymentTermDays, 45);
  EXPECT_TRUE(saved.isIndividual);
  // The create dialog drops the numbers of a private person; the editor keeps those already on
  // file.
  EXPECT_EQ(saved.nui, "81100011") << "hidden numbers are kept";
  EXPECT_EQ(saved.country, "Shqipëri");
}

// Waits up to two seconds for a visible top-level widget with this object name and returns null if
// none appears, so callers assert before using it. The cast is unchecked: the name has to belong
// to a QDialog.
QDialog* shownDialog(const char* name) {
  QDialog* found = nullptr;
  runEventsUntil([&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String(name) && top->isVisible()) found = static_cast<QDialog*>(top);
    return found != nullptr;
  }, std::chrono::seconds(2));
  return found;
}

// Unlike balances(), this includes hidden labels, so it tells that a text exists, not that it is
// on show.
QStringList texts(const QWidget* in, const char* name) {
  QStringList shown;
  for (QLabel* label : in->findChildren<QLabel*>(name)) shown << label->text();
  return shown;
}

// A list imported again adds what is new and changes nothing on file, and
// says so: before, when every row was on file, after, when some were.
TEST_F(PartnersScreenTest, ImportingAgainAddsOnlyNewPartnersAndSaysTheOthersWereLeftAlone) {
  // Drita can be recognised by NUI and Besa only by name. The files below give known partners
  // another city, so an overwrite would show in cities().
  const QList<Partner> onFile{{.id = "a", .companyId = "c1", .name = "Drita", .nui = "811000111", .city = "Pejë"},
                              {.id = "b", .companyId = "c1", .name = "Besa"}};
  open(onFile, {}, "Emri;NUI;Qyteti\nDrita;811000111;Prizren\nBesa;;Gjakovë\n");
  QTest::mouseClick(screen->findChild<QPushButton*>("partnerImport"), Qt::LeftButton);
  QDialog* explanation = shownDialog("importExplanation");
  ASSERT_NE(explanation, nullptr);
  QTest::mouseClick(explanation->findChild<QPushButton*>("importChooseFile"), Qt::LeftButton);
  // With nothing new in the file, the import goes straight from choosing it to the message,
  // without asking for confirmation.
  runEventsUntil([&] { return !texts(screen.get(), "snackBar").isEmpty(); }, std::chrono::seconds(2));
  EXPECT_EQ(texts(screen.get(), "snackBar"),
            QStringList{"2 rows are already on file and were left as they are; nothing to import."});
  EXPECT_EQ(cities(), (QStringList{"Besa:", "Drita:Pejë"}));
  // The first screen was built on the container and router of the first start, so it goes before
  // `open` starts again.
  screen.reset();

  // One known row and one new one: Drita keeps Pejë, Arta is added, and two stored partners become
  // three.
  open(onFile, {}, "Emri;NUI;Qyteti\nDrita;811000111;Prizren\nArta;811000222;Ferizaj\n");
  QTest::mouseClick(screen->findChild<QPushButton*>("partnerImport"), Qt::LeftButton);
  explanation = shownDialog("importExplanation");
  ASSERT_NE(explanation, nullptr);
  QTest::mouseClick(explanation->findChild<QPushButton*>("importChooseFile"), Qt::LeftButton);
  // The confirmation comes up here because there is a row to add.
  QDialog* confirmation = shownDialog("importConfirmation");
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(texts(confirmation, "importMatchNote"),
            QStringList{"Only new rows are added; rows already on file are left as they are."});
  QTest::mouseClick(confirmation->findChild<QPushButton*>("importConfirm"), Qt::LeftButton);
  runEventsUntil([&] { return stored().size() == 3; }, std::chrono::seconds(2));
  EXPECT_EQ(cities(), (QStringList{"Arta:Ferizaj", "Besa:", "Drita:Pejë"}));
}

TEST_F(PartnersScreenTest, ANewPartnerNeedsANameAndAValidNui) {
  open({}, {});
  EXPECT_TRUE(screen->findChild<QWidget*>("partnersEmpty")->isVisible());
  QTest::mouseClick(screen->findChild<QPushButton*>("partnerNew"), Qt::LeftButton);
  sheet = test::openFormSheet();
  settle();
  PartnerEditor* editor = sheet ? sheet->findChild<PartnerEditor*>() : nullptr;
  ASSERT_TRUE(editor);
  // Seven digits are not a valid NUI, and the name is still empty, so one press has to report both
  // faults and store nothing.
  editor->findChild<QLineEdit*>("partnerNui")->setText("1234567");
  QTest::mouseClick(editor->findChild<QPushButton*>("partnerSave"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(editor->findChild<QLabel*>("arbkNameError")->isVisible());
  EXPECT_EQ(editor->findChild<QLabel*>("partnerNuiError")->text(), "Not a valid number");
  EXPECT_TRUE(stored().isEmpty());
  // The surrounding spaces are there to be trimmed; the partner is stored as "Drita".
  editor->findChild<QLineEdit*>("arbkName")->setText("  Drita  ");
  editor->findChild<QLineEdit*>("partnerNui")->setText("811000111");
  QTest::mouseClick(editor->findChild<QPushButton*>("partnerSave"), Qt::LeftButton);
  runEventsUntil([&] { return !stored().isEmpty(); }, std::chrono::seconds(2));
  ASSERT_EQ(stored().size(), 1);
  const Partner saved = stored().front();
  EXPECT_EQ(saved.name, "Drita");
  // The editor starts a new partner as a customer, whereas a plain Partner defaults to both.
  EXPECT_EQ(saved.kind, PartnerKind::customer);
  EXPECT_EQ(saved.country, "Kosovë");
  EXPECT_EQ(saved.paymentTermDays, 30);
  EXPECT_EQ(saved.companyId, "c1");
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST_F(PartnersScreenTest, AFailedReadShowsTheErrorWithARetryInsteadOfAnEmptyList) {
  // Shared with the provider's function, so the count lasts when the stream is built a second
  // time.
  auto attempts = std::make_shared<int>(0);
  start({company("c1", "Alfa")},
        {invoicesStreamProvider.overrideWithValue(QList<Invoice>{}),
         partnersStreamProvider.overrideWith([attempts](Ref&) {
           // The first build fails and later ones deliver a partner, so the list can recover only
           // if the stream is really built again.
           if (++*attempts == 1) return Stream<QList<Partner>>::error(std::make_exception_ptr(std::runtime_error("offline")));
           return Stream<QList<Partner>>::value({{.id = "a", .companyId = "c1", .name = "Alfa"}});
         })});
  screen = std::make_unique<PartnersScreen>(*container, *router);
  screen->show();
  settle();
  EXPECT_TRUE(screen->findChild<QWidget*>("partnersFailed")->isVisible());
  // An empty list and a failed read must not look alike, or the user would take the partners for
  // gone.
  EXPECT_FALSE(screen->findChild<QWidget*>("partnersEmpty")->isVisible());
  // Invalidating the provider has the stream built again, which is the second attempt.
  container->invalidate(partnersStreamProvider);
  settle();
  EXPECT_FALSE(screen->findChild<QWidget*>("partnersFailed")->isVisible());
  // The partner has no invoices, so its balance is a dash.
  EXPECT_EQ(balances(), QStringList{"–"});
}

}  // namespace
}  // namespace vt
