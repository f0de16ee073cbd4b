/*
 * Declares the command line options and turns them into a running window over the local backend.
 * The work goes in one direction: check the options, write the preferences, override the
 * providers, fill in sample data, choose user and company, then show the window and act on it. The
 * actions on the page keep a fixed order whatever the order of the options: tab, scroll, clicks,
 * file action, assistant text, row tap, typing. Between steps the event loop runs for a set time
 * so that streams and layouts catch up. What must outlive the call is held by the Scene; on
 * failure the result is null and `error` holds the reason.
 */
#include "scene.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <algorithm>
#include <optional>

#include "app/go_router.h"
#include "features/assistant/presentation/assistant_dialog.h"
#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/acting_as_company.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/domain/periods.h"
#include "features/reports/data/statement_forms_repository.h"
#include "features/reports/domain/financial_statements.h"
#include "features/reports/domain/form_from_built_in.h"
#include "features/reports/statements_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "features/settings/data/capture_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/observers/provider_logger.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "ui/camera_picker.h"
#include "ui/form_sheet.h"
#include "assistant_samples.h"
#include "book_samples.h"
#include "declaration_samples.h"
#include "document_samples.h"
#include "features/documents/data/documents_repository.h"
#include "ink_samples.h"
#include "onboarding_samples.h"
#include "table_samples.h"
#include "ui/report_grid.h"

namespace vt {
namespace {

// The user shown: set once the demonstration companies are known.
class ShownUser : public Notifier<std::optional<AppUser>> {
 public:
  // Nobody is signed in until `set` is called, and for a visitor it stays that way.
  std::optional<AppUser> build() override { return std::nullopt; }
  void set(AppUser user) { setState(std::move(user)); }
};
// The override of `currentUserProvider` in `openScene` watches this provider, so setting the user
// here is what signs somebody in for the whole window.
const NotifierProvider<ShownUser> shownUserProvider({.keepAlive = true});

// The demonstration firm's first company by name (of the demonstration data,
// or of the sample clients); none when the firm has no company.
std::optional<QString> firstDemoCompany(ProviderContainer& container) {
  // The list arrives through a stream, so events run until a list with companies comes or 500 ms
  // pass. A firm without companies therefore costs the full wait before the empty result.
  auto repository = container.read(companiesRepositoryProvider);
  QList<Company> companies;
  // The callback writes into `companies` by reference; the list is declared before the
  // subscription, so the subscription is destroyed first and cannot write into a dead list.
  Subscription first = repository->watch(demoFirmId).listen([&](const QList<Company>& list) { companies = list; });
  runEventsUntil([&] { return !companies.isEmpty(); }, std::chrono::milliseconds(500));
  if (companies.isEmpty()) return std::nullopt;
  return companies.first().id;
}

// Last month's closing of every demonstration company: the first with a
// chosen column, the others with ticks and a note (the local backend starts
// without closings).
void addSampleClosings(ProviderContainer& container) {
  // The companies must be stored before this runs: with an empty list the loop below adds nothing
  // and reports no error.
  auto companies = container.read(companiesRepositoryProvider);
  QList<Company> listed;
  Subscription first = companies->watch(demoFirmId).listen([&](const QList<Company>& list) { listed = list; });
  runEventsUntil([&] { return !listed.isEmpty(); }, std::chrono::milliseconds(500));
  // The month is taken from today's date, so the same options give a different period in another
  // month.
  const QString period = Periods::monthKey(Periods::closingMonth(QDate::currentDate()));
  auto closings = container.read(closingsRepositoryProvider);
  for (int i = 0; i < listed.size(); ++i) {
    // The id is derived from the company and the month, which ties each closing to one company and
    // one period.
    PeriodClosing closing{.id = PeriodClosing::idFor(listed[i].id, period), .companyId = listed[i].id, .period = period};
    if (i == 0) {
      // Only the stage is set for the first company, with no ticks and no note; the others keep
      // the default stage and get the ticks instead, so both ways of showing progress are on the
      // page.
      closing.stage = ClosingStage::review;
    } else {
      closing.booksDone = true;
      closing.vatDone = true;
      closing.note = QStringLiteral("Mungon fatura e blerjes nga furnitori.");
    }
    // Each write is finished before the next begins, so all closings are stored when the function
    // returns.
    waitFor(closings->upsert(closing));
  }
}

// A form of the demonstration firm made from each statement, named as the
// page names its copies (the local backend starts without forms).
void addSampleForms(ProviderContainer& container) {
  // Titles and names are resolved in the language written to the preferences, so that must happen
  // before the forms are made.
  const AppL10n& l10n = *container.read(appL10nProvider);
  // Calculated from empty balances, because just the keys and levels of the lines are used here
  // and no amount is read.
  const FinancialStatements::All none = FinancialStatements::all(Balances(), Period::ofYear(2025));
  // The table holds pointers into `none`, which has to stay alive until the loop ends.
  const std::tuple<const char*, const QList<StatementLine>*, InlineText> statements[] = {
      {"is", &none.income, statements_texts::incomeStatement},
      {"bs", &none.balance, statements_texts::financialPosition},
      {"cf", &none.cashFlow, statements_texts::cashFlow},
      {"eq", &none.equity, statements_texts::equityChanges}};
  for (const auto& [base, lines, title] : statements) {
    QList<QPair<QString, int>> rows;
    for (const StatementLine& line : *lines) {
      // The heading keys belong to the balance sheet, so they are looked up for "bs" alone; a line
      // of another statement keeps its own level even if its key were the same.
      const bool heading = QLatin1String(base) == QLatin1String("bs") && balanceSheetHeadingKeys().contains(line.key);
      rows.append({line.key, heading ? kFormHeadingLevel : line.level});
    }
    // Gives the statement's title followed by the text of `mine` in brackets, both in the chosen
    // language.
    const QString name = title.in(l10n) + QStringLiteral(" (") + statements_texts::mine.in(l10n) + QLatin1Char(')');
    waitFor(container.read(statementFormsRepositoryProvider)
                ->save(demoFirmId, formFromBuiltIn(l10n, QString::fromLatin1(base), rows, name)));
  }
}

// A few clients of different modules for the office's pages.
void addSampleClients(ProviderContainer& container) {
  // The ids are fixed, so an option or a route can name a client, for example the company option
  // with "demo-rent".
  auto repository = container.read(companiesRepositoryProvider);
  const auto client = [](const char* id, const char* name, const char* nui, const char* city,
                         CompanyModuleSet modules) {
    // The names hold letters such as ë, so the literals are read as UTF-8.
    return Company{.id = QString::fromUtf8(id), .firmId = demoFirmId, .name = QString::fromUtf8(name),
                   .nui = QString::fromUtf8(nui), .city = QString::fromUtf8(city), .modules = std::move(modules)};
  };
  // Built outside the list below because it needs a sector, which the helper does not take; the
  // market is likewise taken out to clear its VAT registration.
  Company rent = client("demo-rent", "Kosova Rent SH.P.K.", "811400220", "Pejë", {CompanyModule::rent});
  rent.sector = QStringLiteral("rentacar");
  Company market = client("demo-market", "Drini Market", "811300110", "Prizren", {CompanyModule::sef, CompanyModule::pos});
  market.isVatRegistered = false;
  // Covers different sets of modules, one of them with two and no VAT, so that the office's pages
  // have varied rows. Each client is stored before the next.
  for (const Company& company :
       {client("demo-books", "Arbëria Trade SH.P.K.", "811200330", "Prishtinë", {CompanyModule::accounting}), market,
        rent, client("demo-clinic", "Klinika Dardania", "811500440", "Gjakovë",
                     {CompanyModule::accounting, CompanyModule::clinic})})
    waitFor(repository->upsert(company));
}

}  // namespace

void addSceneOptions(QCommandLineParser& options) {
  // The flags collapsed, clients and apply take no value and are asked for with `isSet`. Of the
  // others, only route, user, size, theme and lang have a default; the rest read as an empty
  // string when left out, which `openScene` accepts as "no sample" and "no applications". A new
  // sample name must also be added to the list that `openScene` checks.
  options.addOptions({
      {QStringLiteral("route"), QStringLiteral("The location to show."), QStringLiteral("path"), QStringLiteral("/")},
      {QStringLiteral("user"), QStringLiteral("office, owner, acting or visitor (nobody signed in)."), QStringLiteral("who"), QStringLiteral("office")},
      {QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"), QStringLiteral("1280x800")},
      {QStringLiteral("theme"), QStringLiteral("light or dark."), QStringLiteral("look"), QStringLiteral("dark")},
      {QStringLiteral("lang"), QStringLiteral("sq, en or sr."), QStringLiteral("code"), QStringLiteral("sq")},
      {QStringLiteral("collapsed"), QStringLiteral("Show the side menu collapsed.")},
      {QStringLiteral("clients"), QStringLiteral("Give the demonstration office a few clients first.")},
      {QStringLiteral("tab"), QStringLiteral("Show tab INDEX of the page's tab bar named NAME."), QStringLiteral("NAME:INDEX")},
      {QStringLiteral("company"), QStringLiteral("Select the company ID first (for an owner or acting user: their company, instead of the first)."), QStringLiteral("ID")},
      {QStringLiteral("click"), QStringLiteral("Click the first visible widget named NAME (opening its sheet)."),
       QStringLiteral("NAME")},
      {QStringLiteral("sample"),
       QStringLiteral("Instead of the page alone: \"import\" (the import preview over it, from a sample file) or "
                      "\"report\" (a sample report with filter chips and totals), \"invoice-design\" (the invoice design view "
                      "with a sample invoice) or \"invoice-classic\", \"invoice-minimal\", \"invoice-band\" (the first "
                      "page of a sample invoice's PDF), \"hr-contract\" or \"hr-leave\" (a page of a demonstration contract or leave decision), \"rental-contract\" (the first page of a demonstration rental's contract), \"closings\" (the page over last month's "
                      "stored closings of the demonstration companies), "
                      "\"declarations\" (the page over last month's VAT and wage declarations, prepared for the office's clients), "
                      "\"ink\" (the page after a drawn stamp and signature were cleaned into the company the route names, else the first), "
                      "\"books\" (the page over the demonstration companies' books of the last months, produced by "
                      "the book service), \"documents\" (a few documents and a custom folder uploaded to the "
                      "selected company), \"forms\" (the page after a statement form was made from each "
                      "statement), \"assistant\" (a stored conversation with the assistant, which answers a "
                      "new request with an invoice for the first company, waiting for Confirm). Any dialog asking for several files gets sample files of an import."),
       QStringLiteral("what")},
      {QStringLiteral("say"), QStringLiteral("Send TEXT to the assistant opened by a click."), QStringLiteral("TEXT")},
      {QStringLiteral("tap"), QStringLiteral("Tap row INDEX of the page's table grid named NAME first."),
       QStringLiteral("NAME:INDEX")},
      {QStringLiteral("file-action"),
       QStringLiteral("Run the menu entry ACTION (open, download, move, rename, delete) of the first file the "
                      "documents page lists, after the clicks, and draw the dialog it opens."),
       QStringLiteral("ACTION")},
      {QStringLiteral("scroll"), QStringLiteral("Scroll the page to the widget named NAME."), QStringLiteral("NAME")},
      {QStringLiteral("type"), QStringLiteral("Type TEXT into the first visible text field named NAME last."),
       QStringLiteral("NAME:TEXT")},
      {QStringLiteral("apply"), QStringLiteral("New companies go through an application, as on the hosted backend.")},
      {QStringLiteral("applications"),
       QStringLiteral("File company applications first: \"pending\" (one under review, one refused) or \"refused\"."),
       QStringLiteral("which")},
      {QStringLiteral("dialog"),
       QStringLiteral("Show a dialog over the page: \"wizard:STEP\", \"access\", \"invite\", \"cashiers\", \"return\", \"cancel-coupon[:later]\" or the add-ink dialog's \"ink:sources:KIND\", \"ink:phone\", \"ink:draw\", \"ink:preview\", \"ink:paper\", \"ink:both\", or the rent-a-car desk's \"rent:reserve\", \"rent:rent-out\", \"rent:handover\", \"rent:return\", \"rent:vehicle\", \"rent:sale\", \"rent:service\"."),
       QStringLiteral("which")},
  });
}

// Needs a running QApplication, since it creates widgets and runs events. Returning early destroys
// the scene built so far, window included, so the caller gets either a complete scene or null with
// `error` filled.
std::unique_ptr<Scene> openScene(const QCommandLineParser& options, QString& error) {
  const QString route = options.value(QStringLiteral("route"));
  const QString who = options.value(QStringLiteral("user"));
  // "1280x800" splits into "1280" and "800"; the parts are turned into numbers only in the check
  // below and when the window is resized.
  const QStringList size = options.value(QStringLiteral("size")).split(QLatin1Char('x'));
  const QString theme = options.value(QStringLiteral("theme"));
  const QString language = options.value(QStringLiteral("lang"));
  const QString sample = options.value(QStringLiteral("sample"));
  const QString applications = options.value(QStringLiteral("applications"));
  const QString dialog = options.value(QStringLiteral("dialog"));
  // The count is tested first, so the two parts can be read without going past the list. `toInt`
  // gives 0 for text that is no number, so "ax800" is refused by the same test as "0x800".
  if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0 ||
      !QStringList({"office", "owner", "acting", "visitor"}).contains(who) || !QStringList({"light", "dark"}).contains(theme) ||
      !QStringList({"sq", "en", "sr"}).contains(language) || !QStringList({"", "import", "report", "invoice-design", "invoice-classic", "invoice-minimal", "invoice-band", "hr-contract", "hr-leave", "closings", "declarations", "ink", "books", "rental-contract", "documents", "documents-uploading", "forms", "assistant"}).contains(sample) ||
      !QStringList({"", "pending", "refused"}).contains(applications)) {
    // A wrong value is answered with the whole help text, while the later failures name the one
    // thing that was not found.
    error = options.helpText();
    return nullptr;
  }

  // Allocated first and filled step by step; the references taken to its members below stay valid
  // because the object itself does not move when the pointer is returned.
  auto scene = std::make_unique<Scene>();
  // The preferences live in the scene's own temporary folder, so the settings of an installed
  // program are neither read nor changed, and the file goes away with the scene.
  scene->store = PreferencesStore::openFile(scene->folder.filePath(QStringLiteral("preferences.ini")));
  const std::shared_ptr<PreferencesStore>& store = scene->store;
  PreferencesService preferences(store);
  // Theme and language are written before the container and the window exist, so they are already
  // in the store when the first widget asks for them.
  waitFor(preferences.writeThemeMode(theme == QLatin1String("light") ? ThemeMode::light : ThemeMode::dark));
  waitFor(preferences.writeLocale(language));
  // Written straight to the store under its key, and only when asked, so without the option the
  // key is absent and the program's own default holds.
  if (options.isSet(QStringLiteral("collapsed"))) waitFor(store->setBool(QStringLiteral("rail_collapsed"), true));

  // The user is set directly and the sign-in state never arrives, so the
  // redirect rule leaves the requested page alone.
  std::vector<Override> overrides{
      sharedPreferencesProvider.overrideWithValue(store),
      backendProvider.overrideWithValue(Backend::local),
      initialLocationProvider.overrideWithValue(route),
      currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(shownUserProvider); }),
      authStateChangesProvider.overrideWith([](Ref&) { return StreamController<std::optional<AppUser>>().stream(); }),
      openFileChooserProvider.overrideWithValue(sampleFileChooser(sampleClientsFile())),
      openFilesChooserProvider.overrideWithValue(sampleFilesChooser()),
      // No camera here: the pages fall back to a file, which is a sample photo.
      cameraPickerProvider.overrideWithValue(CameraPicker([](QWidget*, const AppL10n&) {
        // The future fails at once rather than staying open, which is what lets a page go on to
        // its fallback.
        return Future<std::optional<QByteArray>>::error(std::make_exception_ptr(NoCamera()));
      })),
      // As on the hosted backend: new companies go through an application.
      applyModeProvider.overrideWithValue(options.isSet(QStringLiteral("apply"))),
  };
  // The phone's code as the hosted backend shows it.
  if (dialog == QLatin1String("ink:phone"))
    overrides.push_back(captureRepositoryProvider.overrideWithValue(sampleCaptures()));
  // "ink:phone" starts with "ink:" too, so that dialog gets both the sample captures and the
  // picture chooser.
  if (dialog.startsWith(QLatin1String("ink:")))
    overrides.push_back(pickFileChooserProvider.overrideWithValue(samplePictureChooser()));
  // Uploads that stop after the first, to catch the page while one runs.
  scene->pausing = pausingDocuments();
  // Created for every scene but put in place of the real repository for "documents-uploading"
  // alone. The scene shares ownership, so it lives as long as the window that may use it.
  const std::shared_ptr<DocumentsRepository>& pausing = scene->pausing;
  if (sample == QLatin1String("documents-uploading"))
    overrides.push_back(documentsRepositoryProvider.overrideWithValue(pausing));
  // The assistant answers a request with an invoice for the first company.
  scene->assistant = std::make_shared<SampleAssistant>();
  // The same object goes to the container and stays reachable here, because its `clientId` can be
  // filled in only after the companies can be read, which needs the container.
  const std::shared_ptr<SampleAssistant>& assistant = scene->assistant;
  if (sample == QLatin1String("assistant"))
    overrides.push_back(assistantRepositoryProvider.overrideWithValue(std::shared_ptr<AssistantRepository>(assistant)));
  // The overrides are moved into the container, so each one has to be in the vector before this
  // point.
  scene->container = std::make_unique<ProviderContainer>(std::move(overrides),
                                                         std::vector<std::shared_ptr<ProviderObserver>>{std::make_shared<ProviderLogger>()});
  ProviderContainer& container = *scene->container;

  // Stays as it is for the office and for an acting user; an owner replaces it below, and for a
  // visitor it is not used.
  AppUser user = demoUser();
  // The clients come before the other samples and before the first company is looked up, since
  // closings are made for the companies found and an owner needs one to belong to.
  if (options.isSet(QStringLiteral("clients"))) addSampleClients(container);
  if (sample == QLatin1String("closings")) addSampleClosings(container);
  if (sample == QLatin1String("ink")) addSampleInk(container, route);
  if (!applications.isEmpty()) addSampleApplications(container, applications);
  if (who == QLatin1String("owner") || who == QLatin1String("acting")) {
    const std::optional<QString> found = firstDemoCompany(container);
    // Asked even when the company option names one, so an owner or acting user needs at least one
    // company in the firm.
    if (!found) {
      error = QStringLiteral("the demonstration firm has no company");
      return nullptr;
    }
    const QString companyId =
        options.isSet(QStringLiteral("company")) ? options.value(QStringLiteral("company")) : *found;
    // An owner is another user, bound to one company through `companyId`. Acting keeps the
    // office's user and enters the company instead.
    if (who == QLatin1String("owner")) {
      user = AppUser{.id = QStringLiteral("owner-demo"), .name = QStringLiteral("Demo Owner"), .email = user.email,
                     .teamId = demoFirmId, .role = QStringLiteral("owner"), .companyId = companyId};
    } else {
      container.notifier(actingAsCompanyProvider).enter(companyId);
    }
  }
  // Applies to every kind of user, and is awaited so that the selection is stored before the
  // samples that go into the selected company are added.
  if (options.isSet(QStringLiteral("company")))
    waitFor(container.notifier(selectedCompanyIdProvider).select(options.value(QStringLiteral("company"))));
  // A visitor is nobody: the sign-in pages.
  if (who != QLatin1String("visitor")) container.notifier(shownUserProvider).set(user);
  // These samples follow the user and the selection; the documents, for instance, are uploaded to
  // the selected company.
  if (sample == QLatin1String("declarations")) addSampleDeclarations(container);
  if (sample == QLatin1String("books")) addSampleBooks(container);
  // The prefix matches "documents" and "documents-uploading", so both start from the same sample
  // files.
  if (sample.startsWith(QLatin1String("documents"))) addSampleDocuments(container);
  // Comes after the sample documents, so that adding them is over before uploads are held. It is
  // called for every sample, but the page sees the effect only where `pausing` was put in as the
  // repository.
  holdUploads(pausing);
  if (sample == QLatin1String("forms")) addSampleForms(container);
  if (sample == QLatin1String("assistant")) {
    addSampleChat(container);
    // Sets the shared object the container already holds. Without any company the id stays an
    // empty string.
    assistant->clientId = firstDemoCompany(container).value_or(QString());
  }

  // Created once all data is in place, so the first pages load the samples. In Scene the window is
  // declared after the container, so it is destroyed before it.
  scene->window = std::make_unique<MirovaldApp>(container);
  MirovaldApp& window = *scene->window;
  window.resize(size[0].toInt(), size[1].toInt());
  window.show();
  // Let streams deliver, the shell settle and the owner's selection land;
  // then go to the page again, past the staff console that the redirect
  // rule shows a staff user first.
  runEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  // The route was also given as the initial location; going there a second time is what leaves the
  // requested page on show.
  container.read(goRouterProvider)->go(route);
  // A condition that is never true turns the call into a plain wait: events run for the full 400
  // ms.
  runEventsUntil([] { return false; }, std::chrono::milliseconds(400));
  if (options.isSet(QStringLiteral("tab"))) {
    const QStringList tab = options.value(QStringLiteral("tab")).split(QLatin1Char(':'));
    // Anything but exactly one colon leaves `bar` null, and the check below then stops before it
    // reads `tab[1]`. The index counts from 0, so "NAME:1" opens the second tab.
    auto* bar = tab.size() == 2 ? window.findChild<QTabBar*>(tab[0]) : nullptr;
    if (!bar || tab[1].toInt() < 0 || tab[1].toInt() >= bar->count()) {
      error = QStringLiteral("no tab %1 on the page").arg(options.value(QStringLiteral("tab")));
      return nullptr;
    }
    bar->setCurrentIndex(tab[1].toInt());
    runEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  }
  if (options.isSet(QStringLiteral("scroll"))) {
    auto* target = window.findChild<QWidget*>(options.value(QStringLiteral("scroll")));
    QScrollArea* area = nullptr;
    // Climbs from the widget itself to the nearest scroll area around it. With no such widget the
    // loop does not start, so an unknown name and a widget outside a scroll area end in the same
    // error.
    for (QWidget* up = target; up && !area; up = up->parentWidget()) area = qobject_cast<QScrollArea*>(up);
    if (!area) {
      error = QStringLiteral("nothing named %1 in a scrolling area").arg(options.value(QStringLiteral("scroll")));
      return nullptr;
    }
    // Handles the sideways direction; the next line then sets the height so that the widget's top
    // meets the top of the view. The scroll bar keeps values within its range: a widget at 900 in
    // a page that scrolls to 700 ends up lower in the view.
    area->ensureWidgetVisible(target, 0, 0);
    area->verticalScrollBar()->setValue(target->mapTo(area->widget(), QPoint(0, 0)).y());
    runEventsUntil([] { return false; }, std::chrono::milliseconds(200));
  }
  // Clicks in the order given, e.g. an answer to a question the page asks
  // first, then a button of the page.
  for (const QString& name : options.values(QStringLiteral("click"))) {
    QWidget* target = nullptr;
    // Several widgets may share a name, for example on a hidden page, so the first visible one is
    // taken. The search is made afresh for each click, because an earlier click may have changed
    // the page.
    for (QWidget* widget : window.findChildren<QWidget*>(name))
      if (widget->isVisible()) {
        target = widget;
        break;
      }
    if (!target) {
      error = QStringLiteral("no widget %1 on the page").arg(name);
      return nullptr;
    }
    // Given in the widget's own coordinates: (50, 15) for one of 100 by 30.
    const QPointF centre = QRectF(target->rect()).center();
    // Press and release are sent as real mouse events, so widgets that are not buttons respond as
    // well. They go directly to the named widget, not to a child lying under that point.
    QMouseEvent press(QEvent::MouseButtonPress, centre, target->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // In a release the left button is the cause but no longer held, hence `LeftButton` followed by
    // `NoButton`.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, target->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    // Long enough for a document read by the local backend to come back.
    runEventsUntil([] { return false; }, std::chrono::milliseconds(1000));
  }
  if (options.isSet(QStringLiteral("file-action"))) {
    // Runs after the clicks, so these can first bring the page to the state in which the file is
    // listed.
    if (!runFileAction(window, options.value(QStringLiteral("file-action")))) {
      error = QStringLiteral("no file with the entry %1 on the page").arg(options.value(QStringLiteral("file-action")));
      return nullptr;
    }
    runEventsUntil([] { return false; }, std::chrono::milliseconds(500));
  }
  if (options.isSet(QStringLiteral("say"))) {
    // The dialog is looked up among the window's children, so a click option has to have opened it
    // before.
    auto* opened = window.findChild<AssistantDialog*>();
    if (!opened) {
      error = QStringLiteral("the assistant is not open");
      return nullptr;
    }
    // The text is handed over first and sent by the next call; the wait after it leaves time for
    // the answer to appear.
    opened->pick(options.value(QStringLiteral("say")));
    opened->sendInput();
    runEventsUntil([] { return false; }, std::chrono::milliseconds(1000));
  }
  if (options.isSet(QStringLiteral("tap"))) {
    const QStringList tap = options.value(QStringLiteral("tap")).split(QLatin1Char(':'));
    auto* grid = tap.size() == 2 ? window.findChild<ReportGrid*>(tap[0]) : nullptr;
    // An unknown grid gives an invalid index, and so does a row outside the table, so one check
    // covers both. Rows count from 0.
    const QModelIndex row = grid ? grid->view()->model()->index(tap[1].toInt(), 0) : QModelIndex();
    if (!row.isValid()) {
      error = QStringLiteral("no row %1 on the page").arg(options.value(QStringLiteral("tap")));
      return nullptr;
    }
    // The view's signal is emitted directly, so whatever is connected to it runs without a mouse
    // event, and the row need not be scrolled into view.
    emit grid->view()->clicked(row);
    runEventsUntil([] { return false; }, std::chrono::milliseconds(400));
  }
  if (options.isSet(QStringLiteral("type"))) {
    const QString given = options.value(QStringLiteral("type"));
    // Split at the first colon only, so the text may hold colons: "field:10:30" types "10:30" into
    // "field".
    const qsizetype colon = given.indexOf(QLatin1Char(':'));
    QLineEdit* field = nullptr;
    // Refuses a missing colon (-1) as well as an empty name (0); `field` then stays null and the
    // error below is given.
    if (colon > 0)
      for (QLineEdit* each : window.findChildren<QLineEdit*>(given.left(colon)))
        if (each->isVisible()) {
          field = each;
          break;
        }
    if (!field) {
      error = QStringLiteral("no text field %1 on the page").arg(given);
      return nullptr;
    }
    field->setFocus();
    // Replaces the whole content, and with nothing after the colon clears it. `setText` emits
    // `textChanged` but not `textEdited`, so only what listens to the former reacts.
    field->setText(given.mid(colon + 1));
    // Long enough for suggestions asked for while typing to come back.
    runEventsUntil([] { return false; }, std::chrono::milliseconds(800));
  }
  return scene;
}

}  // namespace vt
