// A CD run of the new-declaration dialog for the 20 companies of the ledger
// benchmark's journal (by default 1,000,000 lines on 400 accounts over three
// years) through a throwaway PostgreSQL and server. The journal is loaded as
// the schema's owner (not timed); the office's lists are read by the hosted
// repositories as the program reads them.
//   first run   Start pressed with nothing read yet: the run waits for the
//               office's lists (the journal among them), makes every
//               company's balances, builds and stores the 20 declarations;
//   next runs   a new dialog over the lists already held: the replace check,
//               then building and storing the 20 declarations again (each
//               an upsert answered by the server).
// Time per declaration is a run's wall time over 20; the next runs' figure
// is the median of the rounds. The stored totals are checked against the
// corporate tax of each company's balances made from the generated journal.
//
//   declaration_run_bench [lines] [rounds]

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "db/connection.h"
#include "features/companies/data/companies_repository.h"
#include "features/declarations/presentation/new_declaration_dialog.h"
#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/reports/domain/financial_statements.h"
#include "journal_generator.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/entity_reads.h"
#include "platform/data/hosted_client.h"
#include "platform/data/session_store.h"
#include "platform/preferences/preferences_service.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/state.h"
#include "support/test_backend.h"

using namespace vt;

namespace {

using vt::bench::median;

// Rows into journal_entries as the schema's owner, past the row rules.
void insertRows(vts::db::Connection& owner, const Json& rows) {
  std::string columns;
  for (auto it = rows.at(0).begin(); it != rows.at(0).end(); ++it) columns += (columns.empty() ? "" : ", ") + it.key();
  owner.exec("insert into public.journal_entries (" + columns + ") select " + columns +
                 " from json_populate_recordset(null::public.journal_entries, $1::json)",
             {rows.dump()});
}

// One run of a new dialog: CD for every client, Start, until it has closed.
// The run's wall time in milliseconds.
double runOnce(ProviderContainer& container, int clients) {
  auto* dialog = new NewDeclarationDialog(container, QDate(2026, 1, 15));
  dialog->show();
  drainEvents();
  for (QPushButton* chip : dialog->findChild<QWidget*>(QStringLiteral("declarationTypes"))->findChildren<QPushButton*>())
    if (chip->text() == QLatin1String("CD")) chip->click();
  dialog->findChild<QPushButton*>(QStringLiteral("selectAll"))->click();
  drainEvents();
  if (dialog->selection().size() != clients) throw std::runtime_error("not every client is selected");
  QElapsedTimer timer;
  timer.start();
  Future<void> running = dialog->run();
  waitFor(running, std::chrono::minutes(10));
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  if (dialog->isVisible()) throw std::runtime_error("the run stopped: it did not close the dialog");
  delete dialog;
  drainEvents();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::JournalShape shape;
  if (argc > 1) shape.lines = std::atoi(argv[1]);
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  const QStringList ids = bench::companyIds(shape);
  const int year = shape.firstYear + shape.years - 1;

  vts::test::TestBackend backend;
  backend.SetUp();
  int status = 0;
  try {
    const vts::test::Member member = backend.newMember(0);
    QList<JournalEntry> journal = bench::generateJournal(shape);
    QList<Company> companies;
    {
      vts::db::Connection owner(backend.conninfo());
      for (const QString& id : ids) {
        owner.exec("insert into public.companies (id, firm_id, name) values ($1, $2, $1)",
                   {id.toStdString(), member.firmId});
        Company company;
        company.id = id;
        company.firmId = QString::fromStdString(member.firmId);
        company.name = id;
        companies.append(company);
      }
      const JournalEntryCodec codec;
      QElapsedTimer loading;
      loading.start();
      for (qsizetype from = 0; from < journal.size(); from += 20'000) {
        Json rows = Json::array();
        for (qsizetype i = from; i < std::min(journal.size(), from + 20'000); ++i) rows.push_back(codec.toRow(journal[i]));
        insertRows(owner, rows);
      }
      owner.exec("vacuum analyze public.journal_entries");
      std::printf("lines %d, accounts %d, companies %d, years %d; journal loaded in %.1f s\n", shape.lines,
                  shape.accounts, shape.companies, shape.years, static_cast<double>(loading.elapsed()) / 1000);
    }
    // What each company's declaration must say: its corporate tax for the
    // year, from balances made here.
    QHash<QString, double> expected;
    {
      QHash<QString, QList<JournalEntry>> byCompany;
      for (const JournalEntry& entry : journal) byCompany[entry.companyId].append(entry);
      for (auto it = byCompany.begin(); it != byCompany.end(); ++it) {
        expected.insert(it.key(),
                        std::max(FinancialStatements::corporateTax(Balances(it.value()), year).balanceDue(), 0.0));
      }
    }
    journal.clear();

    QTemporaryDir folder;
    const QString sessionFile = folder.filePath(QStringLiteral("session.json"));
    SessionStore(sessionFile).save(Session::fromJson(member.session));
    auto client = std::make_shared<HostedClient>(QStringLiteral("http://127.0.0.1:%1").arg(backend.port()),
                                                 QString::fromLatin1(vts::test::TestBackend::kApiKey), sessionFile);
    ProviderContainer container({
        sharedPreferencesProvider.overrideWithValue(
            PreferencesStore::openFile(folder.filePath(QStringLiteral("preferences.ini")))),
        backendProvider.overrideWithValue(Backend::supabase),
        supabaseClientProvider.overrideWithValue(client),
        companiesStreamProvider.overrideWithValue(companies),
    });

    const double first = runOnce(container, shape.companies);
    std::printf("first run (reads the office's lists): %.1f ms, %.2f ms per declaration\n", first,
                first / shape.companies);
    std::vector<double> next;
    for (int round = 0; round < rounds; ++round) {
      next.push_back(runOnce(container, shape.companies));
      std::printf("run %d over the lists held: %.1f ms\n", round + 2, next.back());
      std::fflush(stdout);
    }
    const double middle = median(next);
    std::printf("next runs (median of %d): %.1f ms, %.2f ms per declaration\n", rounds, middle,
                middle / shape.companies);

    // The stored declarations, read back from the server.
    RestQuery query(QStringLiteral("declarations"));
    query.in(QStringLiteral("company_id"), ids);
    const QList<Declaration> stored =
        entitiesOf(DeclarationCodec(), waitFor(client->select(query)), QStringLiteral("declarations"));
    int checked = 0;
    for (const Declaration& declaration : stored) {
      if (declaration.type != DeclarationType::cd || declaration.period != QString::number(year)) continue;
      if (std::abs(declaration.total - expected.value(declaration.companyId)) > 0.005) {
        std::fprintf(stderr, "%s: CD total %.2f, the tax due %.2f\n", qPrintable(declaration.companyId),
                     declaration.total, expected.value(declaration.companyId));
        status = 1;
      }
      ++checked;
    }
    if (checked != shape.companies) {
      std::fprintf(stderr, "%d CD declarations stored, %d expected\n", checked, shape.companies);
      status = 1;
    }
    std::printf("stored CD totals checked: %d\n", checked);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "declaration_run_bench: %s\n", error.what());
    status = 1;
  }
  backend.TearDown();
  return status;
}
