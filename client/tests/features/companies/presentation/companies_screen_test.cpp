#include "features/companies/presentation/companies_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "features/companies/data/client_profile.h"
#include "features/firm/data/firm_lists.h"
#include "features/settings/data/firm_settings_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"

namespace vt {
namespace {

using test::company;

TEST(DirectoryCompanies, LeavesOutTheOfficeAndFiltersByFormAndSearch) {
  Company office = company("o", "Zyra");
  Company drini = company("c1", "Drini");
  drini.legalForm = "B.I.";
  drini.nui = "811223344";
  Company arta = company("c2", "arta");
  arta.isArchived = true;
  const QList<Company> all{office, drini, arta};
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
  EXPECT_EQ(openInvoiceCount(invoices, "c1"), 2);
  EXPECT_EQ(openInvoiceCount(invoices, "c3"), 0);
}

class CompaniesScreenTest : public test::ScreenTest {};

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
  for (const AppPill* pill : screen.findChild<QWidget*>("clientRow:c1")->findChildren<AppPill*>())
    if (pill->parentWidget()->objectName() == "rowTraits") traits << pill->text();
  EXPECT_TRUE(traits.contains(traitLabel(ClientTrait::vat, {}, *container->read(appL10nProvider)))) << traits.join(", ").toStdString();
  auto* filter = screen.findChild<QComboBox*>("legalFormFilter");
  filter->setCurrentIndex(filter->findData("B.I."));
  settle();
  EXPECT_EQ(screen.findChild<QLabel*>("directoryCount")->text(), "1 business");
  screen.findChild<QLineEdit*>("directorySearch")->setText("zzz");
  settle();
  EXPECT_TRUE(screen.findChild<QWidget*>("directoryEmpty")->isVisible());
}

}  // namespace
}  // namespace vt
