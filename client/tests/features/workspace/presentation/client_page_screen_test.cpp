#include "features/workspace/presentation/client_page_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "features/companies/data/local_companies_repository.h"
#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/workspace/presentation/declarations_tab.h"
#include "platform/async/first_value.h"
#include "platform/async/stream.h"
#include "platform/l10n/app_l10n_sr.h"
#include "platform/utils/money_format.h"
#include "support/failing_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"
#include "ui/app_switch.h"
#include "ui/file_choosers.h"

namespace vt {
namespace {

// The local companies, whose writes wait while `holding` and fail while
// `failing`; every company written is kept.
class HeldCompanies : public LocalCompaniesRepository {
 public:
  using LocalCompaniesRepository::LocalCompaniesRepository;
  Future<void> upsert(const Company& company) override {
    if (failing) throw std::runtime_error("the server is offline");
    if (holding) {
      Completer<void> gate;
      gates.append(gate);
      Future<void> opened = gate.future();
      co_await opened;
    }
    written << company;
    Future<void> stored = LocalCompaniesRepository::upsert(company);
    co_await stored;
  }
  void release() {
    const QList<Completer<void>> waiting = gates;
    gates.clear();
    holding = false;
    for (const Completer<void>& gate : waiting) gate.complete();
  }
  bool holding = false;
  bool failing = false;
  QList<Completer<void>> gates;
  QList<Company> written;
};

using StoredDeclarations = test::FailingLocalRepository<Declaration, DeclarationCodec>;

Declaration declaration(const char* company, DeclarationType type, const char* period,
                        std::optional<QDateTime> created = QDateTime(QDate(2025, 2, 1), QTime(9, 0))) {
  Declaration d{.companyId = company, .type = type, .period = period, .createdAt = created};
  d.id = Declaration::idFor(d.companyId, type, d.period);
  d.boxes = {{"Paga bruto", 1000}, {"Tatimi", 52.5}};
  d.total = 252.5;
  return d;
}

class ClientPageTest : public test::ScreenTest {
 protected:
  // Opens the page of `id` over the local backend whose office holds
  // `clients`; the office lists are the fixture's.
  void open(const QList<Company>& clients, const QString& id = "c1", bool books = false,
            std::vector<Override> extra = {}) {
    screen.reset();
    companies = std::make_shared<HeldCompanies>(clients);
    std::vector<Override> overrides{
        companiesRepositoryProvider.overrideWithValue(std::static_pointer_cast<CompaniesRepository>(companies)),
        companiesStreamProvider.overrideWith([this](Ref&) { return companies->watch("f1"); }),
        firmEmployeesProvider.overrideWithValue(employees),
        firmRentsProvider.overrideWithValue(rents),
        firmInvoicesProvider.overrideWithValue(invoices),
        firmBooksProvider.overrideWithValue(booksList),
        firmDeclarationsProvider.overrideWith([this](Ref&) { return stored->watchMany({"c1", "c2"}); }),
        declarationsRepositoryProvider.overrideWithValue(
            std::static_pointer_cast<EntityRepository<Declaration>>(stored)),
    };
    for (auto& each : extra) overrides.push_back(std::move(each));
    start(clients, std::move(overrides));
    screen = std::make_unique<ClientPageScreen>(*container, *router, id, books);
    screen->resize(1000, 1400);
    screen->show();
    settle();
  }

  QWidget* shown(const QString& name) const {
    for (QWidget* child : screen->findChildren<QWidget*>(name))
      if (child->isVisibleTo(screen.get())) return child;
    return nullptr;
  }
  template <class W>
  W* find(const QString& name) const {
    return screen->findChild<W*>(name);
  }
  // The shown history rows' titles (declarations: the code and period).
  QStringList rows() const {
    QStringList titles;
    for (QWidget* row : screen->findChildren<QWidget*>("historyRow")) {
      if (!row->isVisibleTo(screen.get())) continue;
      titles << row->findChild<QLabel*>("historyCode")->text() + " " +
                    row->findChild<QLabel*>("historyTitle")->text();
    }
    return titles;
  }
  QString snack() const {
    auto* bar = screen->window()->findChild<QLabel*>("snackBar");
    return bar ? bar->text() : QString();
  }
  AppSwitch* preset(const char* name) const { return find<AppToggleRow>(QString("preset:") + name)->toggle(); }

  QList<Employee> employees;
  QList<RentContract> rents;
  QList<Invoice> invoices;
  QList<AtkBook> booksList;
  std::shared_ptr<StoredDeclarations> stored = std::make_shared<StoredDeclarations>();
  std::shared_ptr<HeldCompanies> companies;
  std::unique_ptr<ClientPageScreen> screen;
};

Company archived(const char* id) {
  Company company = test::company(id, "Arkiv");
  company.isArchived = true;
  return company;
}

TEST_F(ClientPageTest, AClientOutsideTheOfficeLeadsBackToTheCompanies) {
  for (const char* id : {"gone", "c2"}) {
    open({test::company("c1", "Arta"), archived("c2")}, id);
    ASSERT_TRUE(shown("clientPageMissing")) << id;
    EXPECT_EQ(find<QWidget>("clientPageMissing")->findChild<QLabel*>("emptyStateTitle")->text(),
              "This client is not in your office.");
    EXPECT_FALSE(shown("clientDeclarationsTab"));
  }
  find<QPushButton>("clientPageCompanies")->click();
  EXPECT_EQ(router->location(), "/companies");
}

TEST_F(ClientPageTest, TheCompaniesLoadingOrFailingFirstIsNeverTheMissingPanel) {
  StreamController<QList<Company>> stream;
  open({test::company("c1", "Arta")}, "c1", false,
       {companiesStreamProvider.overrideWith([&stream](Ref&) { return stream.stream(); })});
  EXPECT_TRUE(shown("clientPageLoading"));
  EXPECT_FALSE(shown("clientPageMissing"));
  stream.addError(std::make_exception_ptr(std::runtime_error("no network")));
  settle();
  ASSERT_TRUE(shown("clientPageError"));
  EXPECT_FALSE(shown("clientPageMissing"));
}

TEST_F(ClientPageTest, WithoutAccountingTheDashboardStandsInButTheBooksRouteShowsTheBooks) {
  const Company shop = test::company("c1", "Arta", {CompanyModule::sef});
  open({shop, test::company("c2", "Blerta")});
  waitFor(container->notifier(selectedCompanyIdProvider).select("c2"));
  screen = std::make_unique<ClientPageScreen>(*container, *router, "c1", false);
  screen->show();
  settle();
  EXPECT_EQ(container->read(selectedCompanyIdProvider), std::optional<QString>("c1")) << "selected once it is up";
  EXPECT_TRUE(shown("DashboardScreen"));
  EXPECT_FALSE(shown("clientDeclarationsTab"));

  open({shop}, "c1", true);
  EXPECT_TRUE(shown("clientBooksTab"));
  EXPECT_FALSE(shown("DashboardScreen"));
}

TEST_F(ClientPageTest, ThePresetCardsStandSideBySideFrom700) {
  open({test::company("c1", "Arta")});
  EXPECT_FALSE(shown("presetsBody")) << "collapsed at first";
  find<QToolButton>("presetsHeader")->click();
  ASSERT_TRUE(shown("presetsBody"));
  auto* tab = find<DeclarationsTab>("clientDeclarationsTab");
  for (const auto& [width, side] : {std::pair{700, true}, std::pair{699, false}}) {
    tab->setParent(nullptr);
    tab->resize(width, 900);
    tab->show();
    settle();
    QWidget* wm = tab->findChild<QWidget*>("presetCard:WM");
    QWidget* wr = tab->findChild<QWidget*>("presetCard:WR");
    EXPECT_EQ(wm->y() == wr->y(), side) << width;
    EXPECT_EQ(wr->y() > wm->y() + wm->height() - 1, !side) << width;
    if (side) {
      EXPECT_EQ(wm->width(), wr->width());
    }
  }
  delete tab;
}

TEST_F(ClientPageTest, TheHistoryIsSearchedByPeriodOrCodeAndFilteredByForm) {
  QList<Declaration> all{declaration("c1", DeclarationType::wm, "2024-12"),
                         declaration("c1", DeclarationType::tv, "2025-01", std::nullopt),
                         declaration("c1", DeclarationType::wm, "2025-01"),
                         declaration("c1", DeclarationType::il, "2025-T1"),
                         declaration("c2", DeclarationType::wm, "2025-02")};
  for (const Declaration& d : all) waitFor(stored->upsert(d));
  open({test::company("c1", "Arta")});
  EXPECT_EQ(rows(), (QStringList{"IL 2025-T1", "WM 2025-01", "TV 2025-01", "WM 2024-12"}));

  auto* search = find<QLineEdit>("declarationHistorySearch");
  auto* type = find<QComboBox>("declarationHistoryType");
  EXPECT_EQ(type->itemText(0), "All types");
  EXPECT_EQ(type->itemText(3), "TV");
  search->setText(" 2025");
  settle();
  EXPECT_EQ(rows(), (QStringList{"IL 2025-T1", "WM 2025-01", "TV 2025-01"}));
  search->setText("wm");
  settle();
  EXPECT_EQ(rows(), (QStringList{"WM 2025-01", "WM 2024-12"}));
  search->setText("2025");
  type->setCurrentIndex(3);
  settle();
  EXPECT_EQ(rows(), (QStringList{"TV 2025-01"}));
  type->setCurrentIndex(0);
  settle();
  EXPECT_EQ(search->text(), "2025");
  EXPECT_EQ(rows(), (QStringList{"IL 2025-T1", "WM 2025-01", "TV 2025-01"}));

  // The subtitle's date only when the declaration has one.
  QStringList subtitles;
  for (QWidget* row : screen->findChildren<QWidget*>("historyRow"))
    if (row->isVisibleTo(screen.get())) subtitles << row->findChild<QLabel*>("historySubtitle")->text();
  EXPECT_EQ(subtitles[1], QString::fromUtf8("2 boxes · ") + formatMoney(252.5) + QString::fromUtf8(" · 01.02.2025"));
  EXPECT_EQ(subtitles[2], QString::fromUtf8("2 boxes · ") + formatMoney(252.5));

  search->setText("2023");
  settle();
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_TRUE(shown("declarationHistoryEmpty"));
}

TEST_F(ClientPageTest, TheStatusButtonSubmitsAndTakesBackAndARefusalIsTold) {
  waitFor(stored->upsert(declaration("c1", DeclarationType::wm, "2025-01")));
  open({test::company("c1", "Arta")});
  const QString id = Declaration::idFor("c1", DeclarationType::wm, "2025-01");
  auto storedOne = [this, &id] { return waitFor(firstValue(stored->watchMany({"c1"}))).first(); };
  ASSERT_EQ(find<AppPill>("declarationStatus")->text(), "Draft");
  EXPECT_EQ(find<QToolButton>("declarationToggleStatus")->toolTip(), "Mark as submitted");

  find<QToolButton>("declarationToggleStatus")->click();
  settle();
  EXPECT_EQ(storedOne().status, DeclarationStatus::submitted);
  ASSERT_TRUE(storedOne().submittedAt.has_value());
  EXPECT_LE(storedOne().submittedAt->secsTo(QDateTime::currentDateTime()), 5);
  EXPECT_EQ(find<AppPill>("declarationStatus")->text(), "Submitted");
  EXPECT_EQ(find<QToolButton>("declarationToggleStatus")->toolTip(), "Back to draft");

  find<QToolButton>("declarationToggleStatus")->click();
  settle();
  EXPECT_EQ(storedOne().status, DeclarationStatus::draft);
  EXPECT_FALSE(storedOne().submittedAt.has_value());

  stored->failing = true;
  find<QToolButton>("declarationToggleStatus")->click();
  settle();
  EXPECT_EQ(storedOne().status, DeclarationStatus::draft);
  EXPECT_EQ(snack(), "The status was not saved. the server is offline");
  EXPECT_EQ(find<AppPill>("declarationStatus")->text(), "Draft");
}

TEST_F(ClientPageTest, QuickPresetSwitchesAllStayAndARefusedSaveReturnsTheSwitches) {
  open({test::company("c1", "Arta")});
  find<QToolButton>("presetsHeader")->click();
  companies->holding = true;
  preset("WM:zero")->click();
  settle();
  EXPECT_TRUE(preset("WM:zero")->value());
  EXPECT_TRUE(preset("WR:zero")->value()) << "both cards show the one flag";
  preset("WM:voluntary")->click();  // while the first save is out
  settle();
  EXPECT_TRUE(preset("WM:zero")->value());
  companies->release();
  settle();
  settle();
  ASSERT_GE(companies->written.size(), 2);
  EXPECT_EQ(companies->written.last().declarationDefaults, (DeclarationDefaults{.zero = true, .voluntary = true}));
  EXPECT_EQ(companies->written.last().name, "Arta");
  EXPECT_TRUE(preset("WM:voluntary")->value());
  EXPECT_TRUE(preset("WR:zero")->value());

  companies->failing = true;
  preset("WR:wrZero")->click();
  settle();
  EXPECT_FALSE(preset("WR:wrZero")->value());
  EXPECT_TRUE(preset("WM:zero")->value());
  EXPECT_TRUE(snack().startsWith("The presets were not saved. ")) << snack().toStdString();
  EXPECT_TRUE(snack().contains("the server is offline")) << snack().toStdString();
}

TEST_F(ClientPageTest, InSerbianTheCountsFollowTheLanguagesRule) {
  for (int i = 0; i < 21; ++i) employees << Employee{.id = QString::number(i), .companyId = "c1", .name = "E"};
  employees << Employee{.id = "gone", .companyId = "c1", .name = "Left", .isActive = false}
            << Employee{.id = "other", .companyId = "c2", .name = "Other"};
  rents << RentContract{.id = "r", .companyId = "c1"};
  const auto serbian = [] { return appL10nProvider.overrideWithValue(std::make_shared<const AppL10nSr>()); };
  open({test::company("c1", "Arta"), test::company("c2", "Blerta")}, "c1", false, {serbian()});
  EXPECT_EQ(find<QLabel>("presetCount:WM")->text(), "21 zaposleni");
  EXPECT_EQ(find<QLabel>("presetCount:WR")->text(), "1 ugovor o zakupu");
  employees.clear();
  rents.clear();
  open({test::company("c1", "Arta")}, "c1", false, {serbian()});
  EXPECT_EQ(find<QLabel>("presetCount:WM")->text(), "Nema zaposlenih");
  EXPECT_EQ(find<QLabel>("presetCount:WR")->text(), "Nema ugovora o zakupu");
}

TEST_F(ClientPageTest, TheHistoryWaitsShowsAFirstFailureWithARetryAndKeepsItsListThroughALaterOne) {
  StreamController<QList<Declaration>> declarations{StreamControllerOptions{.broadcast = true}};
  int reads = 0;
  open({test::company("c1", "Arta")}, "c1", false,
       {firmDeclarationsProvider.overrideWith([&](Ref&) {
         ++reads;
         return declarations.stream();
       })});
  EXPECT_TRUE(shown("declarationHistoryLoading"));
  EXPECT_FALSE(shown("declarationHistoryEmpty"));
  declarations.addError(std::make_exception_ptr(std::runtime_error("no network")));
  settle();
  ASSERT_TRUE(shown("declarationHistoryError"));
  EXPECT_FALSE(shown("declarationHistoryEmpty"));
  const int before = reads;
  find<QWidget>("declarationHistoryError")->findChild<QPushButton*>("errorRetry")->click();
  settle();
  EXPECT_GT(reads, before);
  declarations.add({declaration("c1", DeclarationType::wm, "2025-01")});
  settle();
  EXPECT_EQ(rows(), QStringList{"WM 2025-01"});
  declarations.addError(std::make_exception_ptr(std::runtime_error("no network")));
  settle();
  EXPECT_EQ(rows(), QStringList{"WM 2025-01"});
  EXPECT_FALSE(shown("declarationHistoryError"));
}

AtkBook book(const char* company, BookKind kind, const char* period, bool vat = true) {
  AtkBook made{.id = AtkBook::idFor(company, kind, period), .companyId = company, .kind = kind, .period = period};
  made.rowsCount = 12;
  made.total = 1234.5;
  made.vat = vat;
  return made;
}

TEST_F(ClientPageTest, TheBooksTabListsTheLatestPeriodFirstAndCountsIssuedInvoices) {
  booksList = {book("c1", BookKind::sales, "2024-12"), book("c1", BookKind::sales, "2025-01"),
               book("c1", BookKind::purchases, "2025-T1", false), book("c2", BookKind::sales, "2025-02")};
  booksList[1].createdAt = QDateTime(QDate(2025, 2, 3), QTime(10, 0));
  for (InvoiceStatus status : {InvoiceStatus::draft, InvoiceStatus::cancelled, InvoiceStatus::issued}) {
    Invoice invoice;
    invoice.companyId = "c1";
    invoice.status = status;
    invoices << invoice;
  }
  open({test::company("c1", "Arta", {CompanyModule::sef}), test::company("c2", "Blerta")}, "c1", true);
  EXPECT_EQ(rows(), (QStringList{"LB Purchase book · 2025-T1", "LSH Sales book · 2025-01",
                                 "LSH Sales book · 2024-12"}));
  EXPECT_EQ(find<QLabel>("clientIssuedInvoices")->text(), "Issued invoices: 2");
  QStringList subtitles;
  QStringList pills;
  for (QWidget* row : screen->findChildren<QWidget*>("historyRow")) {
    subtitles << row->findChild<QLabel*>("historySubtitle")->text();
    pills << row->findChild<AppPill*>()->text();
  }
  const QString plain = QString::fromUtf8("12 rows · ") + formatMoney(1234.5);
  EXPECT_EQ(subtitles, (QStringList{plain, plain + QString::fromUtf8(" · 03.02.2025"), plain}));
  EXPECT_TRUE(plain.contains(QString::fromUtf8("1.234,50"))) << plain.toStdString();
  EXPECT_EQ(pills, (QStringList{"no VAT", "TVSH", "TVSH"}));
  EXPECT_FALSE(shown("clientBooksEmpty"));

  booksList.clear();
  invoices.clear();
  open({test::company("c1", "Arta")}, "c1", true);
  EXPECT_TRUE(shown("clientBooksEmpty"));
  EXPECT_EQ(find<QLabel>("clientIssuedInvoices")->text(), "Issued invoices: 0");
}

TEST_F(ClientPageTest, TheBooksWaitAndAFirstFailureIsAnErrorNeverNoBooks) {
  StreamController<QList<AtkBook>> books{StreamControllerOptions{.broadcast = true}};
  open({test::company("c1", "Arta")}, "c1", true,
       {firmBooksProvider.overrideWith([&books](Ref&) { return books.stream(); })});
  EXPECT_TRUE(shown("clientBooksLoading"));
  EXPECT_FALSE(shown("clientBooksEmpty"));
  EXPECT_FALSE(shown("clientIssuedInvoices"));
  books.addError(std::make_exception_ptr(std::runtime_error("no network")));
  settle();
  ASSERT_TRUE(shown("clientBooksError"));
  EXPECT_FALSE(shown("clientBooksEmpty"));
  EXPECT_TRUE(find<QWidget>("clientBooksError")->findChild<QPushButton*>("errorRetry"));
}

QDialog* shownDialog(const QString& name) {
  QDialog* found = nullptr;
  runEventsUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) found = static_cast<QDialog*>(w);
    return found != nullptr;
  }, std::chrono::seconds(2));
  return found;
}

void clickWhenEnabled(QWidget* in, const QString& button) {
  QPushButton* found = in->findChild<QPushButton*>(button);
  ASSERT_NE(found, nullptr) << button.toStdString();
  runEventsUntil([&] { return found->isEnabled(); }, std::chrono::seconds(10));
  QTest::mouseClick(found, Qt::LeftButton);
}

// The WM card's upload box runs the employee import for the page's client:
// a damaged workbook is named and stores nothing; a list is merged into the
// client's staff and counted.
TEST_F(ClientPageTest, TheEmployeeImportNamesADamagedFileAndStoresAReadOneForTheClient) {
  QByteArray chosen = "not a workbook";
  QString chosenName = "Punetoret.xlsx";
  open({test::company("c1", "Arta")}, "c1", false,
       {openFileChooserProvider.overrideWithValue(OpenFileChooser([&](QWidget*, const QString&) {
         return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = chosenName, .bytes = chosen});
       }))});
  const auto staff = [this] {
    return waitFor(firstValue(container->read(employeesRepositoryProvider)->watch("c1")));
  };
  const qsizetype before = staff().size();
  find<QToolButton>("presetsHeader")->click();

  find<QPushButton>("presetUpload:WM")->click();
  QDialog* explanation = shownDialog("importExplanation");
  ASSERT_NE(explanation, nullptr);
  clickWhenEnabled(explanation, "importChooseFile");
  runEventsUntil([&] { return snack().startsWith("The file could not be read. "); }, std::chrono::seconds(5));
  EXPECT_TRUE(snack().startsWith("The file could not be read. ")) << snack().toStdString();
  EXPECT_TRUE(explanation->isVisible());
  clickWhenEnabled(explanation, "importCancel");
  settle();
  EXPECT_EQ(staff().size(), before);

  chosen = QString::fromUtf8("Emri dhe mbiemri;Numri personal;Paga bruto\nArta Krasniqi;1234567890;850\n"
                             "Besa Gashi;1234567891;920,50\n").toUtf8();
  chosenName = "Punetoret.csv";
  find<QPushButton>("presetUpload:WM")->click();
  clickWhenEnabled(shownDialog("importExplanation"), "importChooseFile");
  QDialog* confirmation = shownDialog("importConfirmation");
  ASSERT_NE(confirmation, nullptr);
  clickWhenEnabled(confirmation, "importConfirm");
  runEventsUntil([&] { return snack().contains("rows imported"); }, std::chrono::seconds(5));
  EXPECT_EQ(snack(), "2 rows imported");
  const QList<Employee> after = staff();
  EXPECT_EQ(after.size(), before + 2);
  EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const Employee& e) {
    return e.name == "Besa Gashi" && e.companyId == "c1" && e.grossSalary == 920.5;
  }));
}

}  // namespace
}  // namespace vt
