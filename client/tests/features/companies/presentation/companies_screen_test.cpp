/*
 * Covers the directory of client businesses on two levels. The filter and the count of open
 * invoices are tested as plain functions on lists, and the screen is tested with its invoices,
 * employees and office company overridden with empty values. A deletion runs from the row's menu
 * through a confirmation to the repository, and its outcome is read from the snack bar. The
 * repository used there can be told to fail, so one screen goes through both outcomes.
 */
#include "features/companies/presentation/companies_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "features/companies/data/client_profile.h"
#include "features/companies/data/local_companies_repository.h"
#include "features/firm/data/firm_lists.h"
#include "features/settings/data/firm_settings_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"

namespace vt {
namespace {

using test::company;

TEST(DirectoryCompanies, LeavesOutTheOfficeAndFiltersByFormAndSearch) {
  // The office is recognised by its id, "o", which is passed to the filter. The archived company
  // is there to show that being archived does not remove a business from the list.
  Company office = company("o", "Zyra");
  Company drini = company("c1", "Drini");
  drini.legalForm = "B.I.";
  drini.nui = "811223344";
  Company arta = company("c2", "arta");
  arta.isArchived = true;
  const QList<Company> all{office, drini, arta};
  // Reduces a list to its ids, so a case compares both the choice and the order.
  auto ids = [](const QList<Company>& list) {
    QStringList out;
    for (const Company& c : list) out << c.id;
    return out;
  };
  struct Case {
    const char* what;
    std::optional<QString> form;
    QString search;
    QStringList expected;
  };
  // Without a legal form nothing is filtered by form. The search ignores case and surrounding
  // spaces, and finds 2233 inside 811223344.
  const Case cases[] = {
      {"everything but the office, archived kept", std::nullopt, "", {"c1", "c2"}},
      {"legal form", QString("B.I."), "", {"c1"}},
      {"name without case", std::nullopt, " ARTA ", {"c2"}},
      {"part of a NUI", std::nullopt, "2233", {"c1"}},
      {"nothing", QString("OJQ"), "", {}},
  };
  for (const Case& each : cases)
    EXPECT_EQ(ids(directoryCompanies(all, QString("o"), each.form, each.search)), each.expected) << each.what;
}

TEST(OpenInvoiceCount, CountsIssuedAndPartlyPaidWithMoneyOutstanding) {
  // One line with quantity 1 makes the unit price the total. A paid amount of 0 adds no payment at
  // all, so such an invoice has an empty payment list.
  const auto invoice = [](const QString& companyId, InvoiceStatus status, double total, double paid) {
    Invoice result;
    result.companyId = companyId;
    result.status = status;
    result.lines = {InvoiceLine{.quantity = 1, .unitPrice = total}};
    if (paid > 0) result.payments = {Payment{.amount = paid}};
    return result;
  };
  const QList<Invoice> invoices{invoice("c1", InvoiceStatus::issued, 100, 0),
                                invoice("c1", InvoiceStatus::partiallyPaid, 100, 40),
                                invoice("c1", InvoiceStatus::draft, 100, 0),
                                invoice("c1", InvoiceStatus::paid, 100, 100),
                                invoice("c2", InvoiceStatus::issued, 100, 0)};
  // Of the four invoices of c1, the issued one owes 100 and the partly paid one 60, so both count.
  // The draft is not issued, the paid one owes nothing, and the fifth belongs to c2.
  EXPECT_EQ(openInvoiceCount(invoices, "c1"), 2);
  EXPECT_EQ(openInvoiceCount(invoices, "c3"), 0);
}

class CompaniesScreenTest : public test::ScreenTest {};

// The local companies, whose deletions fail while `failing` holds.
class FlakyCompanies : public LocalCompaniesRepository {
 public:
  using LocalCompaniesRepository::LocalCompaniesRepository;
  Future<void> remove(const QString& companyId) override {
    // The failure comes back as a failed future, not as an exception from the call, and before the
    // id is noted. The removed list therefore holds only ids handed on to the real deletion.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    removed << companyId;
    return LocalCompaniesRepository::remove(companyId);
  }
  // Read at each call, so a test can switch it between two attempts on the same screen.
  bool failing = false;
  QStringList removed;
};

TEST_F(CompaniesScreenTest, CountsTheListedBusinessesAndShowsTheEmptyPanelWhenFilteredOut) {
  Company drini = company("c1", "Drini");
  drini.legalForm = "B.I.";
  start({drini, company("c2", "Arta")}, {firmInvoicesProvider.overrideWithValue(QList<Invoice>{}),
                                         firmEmployeesProvider.overrideWithValue(QList<Employee>{}),
                                         officeCompanyIdProvider.overrideWithValue(std::optional<QString>())});
  CompaniesScreen screen(*container, *router);
  screen.resize(1300, 900);
  screen.show();
  settle();
  EXPECT_EQ(screen.findChild<QLabel*>("directoryCount")->text(), "2 businesses");
  QStringList traits;
  // The row can hold other pills too, so only those placed directly in the traits box are
  // collected.
  for (const AppPill* pill : screen.findChild<QWidget*>("clientRow:c1")->findChildren<AppPill*>())
    if (pill->parentWidget()->objectName() == "rowTraits") traits << pill->text();
  // The expected text is taken from the same translations the screen uses, so it does not depend
  // on the language.
  EXPECT_TRUE(traits.contains(traitLabel(ClientTrait::vat, {}, *container->read(appL10nProvider)))) << traits.join(", ").toStdString();
  auto* filter = screen.findChild<QComboBox*>("legalFormFilter");
  // Selects the entry by its stored value instead of its label. Only Drini has this form, and the
  // count switches to the singular.
  filter->setCurrentIndex(filter->findData("B.I."));
  settle();
  EXPECT_EQ(screen.findChild<QLabel*>("directoryCount")->text(), "1 business");
  // The search narrows the list further while the legal form stays chosen, until nothing is left
  // and the empty panel takes over.
  screen.findChild<QLineEdit*>("directorySearch")->setText("zzz");
  settle();
  EXPECT_TRUE(screen.findChild<QWidget*>("directoryEmpty")->isVisible());
}

TEST_F(CompaniesScreenTest, ADeletionNamesTheDeletedClientOrShowsWhyItFailed) {
  const Company drini = company("c1", "Drini");
  // The test keeps the derived pointer to switch failures and read the removed ids, while the
  // provider gets the same object as its base type.
  auto companies = std::make_shared<FlakyCompanies>(QList<Company>{drini});
  start({drini}, {companiesRepositoryProvider.overrideWithValue(std::static_pointer_cast<CompaniesRepository>(companies)),
                  firmInvoicesProvider.overrideWithValue(QList<Invoice>{}),
                  firmEmployeesProvider.overrideWithValue(QList<Employee>{}),
                  officeCompanyIdProvider.overrideWithValue(std::optional<QString>())});
  CompaniesScreen screen(*container, *router);
  screen.resize(1300, 900);
  screen.show();
  settle();
  // A failed ASSERT inside this lambda leaves only the lambda, and the test goes on after the
  // call.
  const auto deleteDrini = [&] {
    QMenu* menu = screen.findChild<QToolButton*>("clientMenu:c1")->menu();
    ASSERT_NE(menu, nullptr);
    // Guards the index below, which would otherwise reach past the end of a shorter menu.
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions()[1]->trigger();  // archive, then delete
    settle();
    QPushButton* confirm = nullptr;
    // Takes the button that is visible, since more than one with this name may exist when the
    // deletion is tried twice.
    for (QPushButton* button : screen.findChildren<QPushButton*>("confirmDelete"))
      if (button->isVisible()) confirm = button;
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    settle();
  };
  // Without a snack bar the text is empty, so a check fails with a message instead of following a
  // null pointer.
  const auto snack = [&] {
    auto* bar = screen.window()->findChild<QLabel*>("snackBar");
    return bar ? bar->text() : QString();
  };

  // The failure goes first, because the client must still be in the list for the second attempt to
  // find its menu.
  companies->failing = true;
  deleteDrini();
  EXPECT_TRUE(snack().contains("the server is offline")) << snack().toStdString();
  EXPECT_FALSE(snack().contains("deleted"));
  EXPECT_TRUE(companies->removed.isEmpty());

  companies->failing = false;
  deleteDrini();
  EXPECT_EQ(snack(), "Drini deleted.");
  // One entry after two attempts shows that the failed one never reached the deletion.
  EXPECT_EQ(companies->removed, QStringList{"c1"});
}

}  // namespace
}  // namespace vt
