// Generates a journal (by default 1,000,000 lines on 400 accounts of 20
// companies over three years), writes it as the backend's JSON rows and as a
// plain-text ledger file, and times two questions:
//   all data      the trial balance of the whole journal;
//   company-year  the trial balance of one company in one year.
// ours, in a fresh process per run, three ways:
//   from rows   the rows parsed into JSON values beforehand (not timed), then
//               JournalEntryCodec.fromRow for every row, Balances (for the
//               company-year over that company's entries) and its net();
//   from text   the whole process: reading the rows file as the hosted
//               client reads a reply body, then what a read of the journal
//               does with it (JsonText parses it, entitiesOf hands each row
//               to the codec), Balances and net();
//   hosted      the journal loaded (not timed) into a throwaway PostgreSQL
//               behind our server; timed: the live list of the hosted
//               repository (watchMany over the 20 companies, watch of the
//               one company) from its start to its first delivery (the
//               request, the gzipped reply inflated, parsed, decoded, put in
//               order by id), then Balances and net(). Also the server's
//               processor time and peak memory over the read, the client's
//               peak memory over its own before the read, and the reply's
//               size as JSON and on the wire.
// ledger   `ledger -f FILE balance` over the plain-text journal;
// hledger  `hledger -f FILE balance` over the plain-text journal;
// both timed as whole processes. Each program's account totals are checked
// against ours to the cent. Times are wall time and processor time (user +
// system); every figure is the median of rounds that take the programs in
// turn. The targets: hosted at least 5 times faster than ledger in wall
// time, the client's peak for the read at most twice the reply (JSON), the
// server's peak at most the reply and a constant over its idle size.
//
//   ledger_bench [--lines N] [--repeats R] [--dir DIR] [--no-tools] [--no-hosted] [--pause]

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "db/connection.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/domain/balances.h"
#include "journal_generator.h"
#include "platform/async/async_errors.h"
#include "platform/data/hosted_client.h"
#include "platform/data/json_text.h"
#include "platform/data/rest_query.h"
#include "platform/data/session_store.h"
#include "platform/data/supabase_entity_repository.h"
#include "process_times.h"
#include "support/http_client.h"
#include "support/test_backend.h"

namespace {

using vt::AccountAmounts;
using vt::Balances;
using vt::JournalEntry;
using Clock = std::chrono::steady_clock;
using Totals = std::map<std::string, long long>;  // account code to cents
using vt::bench::resetPeak;
using vt::bench::secondsSince;
using vt::bench::statusKib;

// Processor time of this process (every thread).
double cpuNow() { return vt::bench::seconds(CLOCK_PROCESS_CPUTIME_ID); }

// ---- the measuring child: ledger_bench --measure rows|text FILE all|COMPANY YEAR ----

// Processor seconds of the steps, then "<code> <cents>" per account.
void measure(bool fromText, const QString& rowsFile, const QString& companyId, int year) {
  const vt::JournalEntryCodec codec;
  QList<JournalEntry> entries;

  double parseSeconds = 0;  // from text: reading the file and the read of its rows
  double fromRowSeconds = 0;
  double start = cpuNow();
  QFile file(rowsFile);
  if (!file.open(QIODevice::ReadOnly)) std::exit(3);
  // The reply body as the hosted client reads it off the network.
  const QByteArray body = vt::JsonText::readBody(file);
  if (fromText) {
    // What a read of the journal does with the reply body.
    entries = vt::entitiesOf(codec, vt::JsonText(body), codec.table());
    parseSeconds = cpuNow() - start;
  } else {
    std::vector<vt::Json> rows;
    vt::JsonText(body).forEachItem([&](const vt::Json& row) { rows.push_back(row); });
    parseSeconds = cpuNow() - start;
    start = cpuNow();
    entries.reserve(static_cast<qsizetype>(rows.size()));
    for (const vt::Json& row : rows) entries.append(codec.fromRow(row));
    fromRowSeconds = cpuNow() - start;
    // The rows are dropped once they are read (not timed).
    rows = {};
  }

  start = cpuNow();
  // The other companies' entries are left, like everything else here, for the
  // operating system to take back at exit instead of being destroyed one by one.
  QList<JournalEntry> otherCompanies;
  if (!companyId.isEmpty()) {
    QList<JournalEntry> company;
    for (JournalEntry& entry : entries) {
      if (entry.companyId == companyId) company.append(std::move(entry));
    }
    otherCompanies = std::move(entries);
    entries = std::move(company);
  }
  const Balances balances(std::move(entries));
  const double indexSeconds = cpuNow() - start;

  start = cpuNow();
  const AccountAmounts net =
      companyId.isEmpty() ? balances.net() : balances.net(QDate(year, 1, 1), QDate(year, 12, 31));
  const double netSeconds = cpuNow() - start;

  std::printf("%.9f %.9f %.9f %.9f\n", parseSeconds, fromRowSeconds, indexSeconds, netSeconds);
  for (const auto& item : net) {
    const long long cents = std::llround(item.amount * 100);
    if (cents != 0) std::printf("%s %lld\n", qPrintable(item.code), cents);
  }
  std::fflush(stdout);
  // The operating system takes the memory back faster than the destructors.
  std::_Exit(0);
}

// ---- the hosted child: ledger_bench --hosted PORT SESSION_FILE all|COMPANY YEAR COMPANIES ----

// Wall seconds and processor seconds (the process's, every thread) of the
// read and of the whole, the resident size before the read and the peaks
// after the read and at the end (KiB), then "<code> <cents>" per account.
void measureHosted(std::uint16_t port, const QString& sessionFile, const QString& companyId, int year,
                   const QStringList& companies) {
  auto client = std::make_shared<vt::HostedClient>(QStringLiteral("http://127.0.0.1:%1").arg(port),
                                                   QString::fromLatin1(vts::test::TestBackend::kApiKey), sessionFile);
  auto codec = std::make_shared<const vt::JournalEntryCodec>();
  vt::SupabaseEntityRepository<JournalEntry> repository(client, codec,
                                                       vt::StreamController<vt::RefreshEvent>({.broadcast = true}));
  const long rssBefore = statusKib("self", "VmRSS:");
  const auto wallStart = Clock::now();
  const double cpuStart = cpuNow();

  // The live list as the ledger reads it: its first delivery is the read,
  // in order by id.
  vt::Stream<QList<JournalEntry>> list = companyId.isEmpty() ? repository.watchMany(companies)
                                                             : repository.watch(companyId);
  std::optional<QList<JournalEntry>> delivered;
  std::string failure;
  QEventLoop loop;
  vt::Subscription subscription = list.listen(
      [&](const QList<JournalEntry>& entries) {
        if (!delivered) delivered = entries;
        loop.quit();
      },
      [&](std::exception_ptr error) {
        failure = vt::errorMessage(error).toStdString();
        loop.quit();
      });
  if (!delivered && failure.empty()) loop.exec();
  const double readWall = secondsSince(wallStart);
  const double readCpu = cpuNow() - cpuStart;
  const long readPeak = statusKib("self", "VmHWM:");
  if (std::getenv("LEDGER_BENCH_HEAP")) {
    const struct mallinfo2 heap = mallinfo2();
    std::fprintf(stderr, "heap in use %.1f MB, held %.1f MB (mmapped %.1f MB), resident %.1f MB\n", heap.uordblks / 1e6,
                 (heap.arena) / 1e6, heap.hblkhd / 1e6, statusKib("self", "VmRSS:") / 1024.0);
  }
  if (!delivered) {
    std::fprintf(stderr, "the hosted read failed: %s\n", failure.c_str());
    std::_Exit(4);
  }

  const Balances balances(std::move(*delivered));
  delivered.reset();
  const AccountAmounts net =
      companyId.isEmpty() ? balances.net() : balances.net(QDate(year, 1, 1), QDate(year, 12, 31));
  const double totalWall = secondsSince(wallStart);
  const double totalCpu = cpuNow() - cpuStart;
  const long totalPeak = statusKib("self", "VmHWM:");

  std::printf("%.9f %.9f %.9f %.9f %ld %ld %ld %lld\n", readWall, readCpu, totalWall, totalCpu, rssBefore, readPeak,
              totalPeak, static_cast<long long>(balances.entries().size()));
  for (const auto& item : net) {
    const long long cents = std::llround(item.amount * 100);
    if (cents != 0) std::printf("%s %lld\n", qPrintable(item.code), cents);
  }
  std::fflush(stdout);
  std::_Exit(0);
}

// ---- the loading child: ledger_bench --load CONNINFO ROWS_FILE ----

// The rows file into journal_entries as the schema's owner (past the row
// rules), in batches.
int load(const std::string& conninfo, const QString& rowsFile) {
  QFile file(rowsFile);
  if (!file.open(QIODevice::ReadOnly)) return 3;
  vts::db::Connection owner(conninfo);
  const vt::JsonText rows(vt::JsonText::readBody(file));
  vt::Json batch = vt::Json::array();
  std::string columns;
  const auto insert = [&] {
    owner.exec("insert into public.journal_entries (" + columns + ") select " + columns +
                   " from json_populate_recordset(null::public.journal_entries, $1::json)",
               {batch.dump()});
    batch = vt::Json::array();
  };
  rows.forEachItem([&](const vt::Json& row) {
    if (columns.empty()) {
      for (auto it = row.begin(); it != row.end(); ++it) columns += (columns.empty() ? "" : ", ") + it.key();
    }
    batch.push_back(row);
    if (batch.size() == 20'000) insert();
  });
  if (!batch.empty()) insert();
  owner.exec("vacuum analyze public.journal_entries");
  return 0;
}

// The size of a reply's body as it comes over the wire (before inflating).
std::size_t replyBytes(std::uint16_t port, const std::string& target, const vts::test::Headers& headers) {
  const vts::test::HttpAnswer answer = vts::test::httpRequest(port, boost::beast::http::verb::get, target, headers);
  if (answer.status != 200) throw std::runtime_error("reading the reply's size: " + answer.body);
  return answer.body.size();
}

// ---- the generating child: ledger_bench --generate DIR LINES ----

int generate(const vt::bench::JournalShape& shape, const QString& dirPath) {
  const auto start = Clock::now();
  const QList<JournalEntry> journal = vt::bench::generateJournal(shape);
  qsizetype lines = 0;
  for (const JournalEntry& entry : journal) lines += entry.lines.size();
  QFile rows(dirPath + QStringLiteral("/journal_entries.json"));
  QFile text(dirPath + QStringLiteral("/journal.ledger"));
  if (!rows.open(QIODevice::WriteOnly) || !text.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "cannot write into %s\n", qPrintable(dirPath));
    return 1;
  }
  rows.write(vt::bench::toRowsJson(journal));
  text.write(vt::bench::toPlainText(journal));
  std::printf("journal: %lld entries, %lld lines, %d accounts, %d companies, %d-%d (%.1f s to generate)\n",
              static_cast<long long>(journal.size()), static_cast<long long>(lines), shape.accounts, shape.companies,
              shape.firstYear, shape.firstYear + shape.years - 1, secondsSince(start));
  std::printf("files: %s (%.1f MB), %s (%.1f MB)\n", qPrintable(rows.fileName()), rows.size() / 1e6,
              qPrintable(text.fileName()), text.size() / 1e6);
  return 0;
}

// ---- the parent ----

struct Run {
  bool ran = false;
  double seconds = 0;
  double cpuSeconds = 0;
  long peakKib = 0;
  QByteArray output;
  std::string error;
};

// Runs a program with its output in a file.
Run runProgram(const std::vector<std::string>& argv, const QString& outputFile) {
  Run run;
  const QString errorFile = outputFile + QStringLiteral(".err");
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int out = ::open(outputFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errorFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.seconds = secondsSince(start);
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakKib = usage.ru_maxrss;
  QFile out(outputFile);
  if (out.open(QIODevice::ReadOnly)) run.output = out.readAll();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    QFile err(errorFile);
    if (err.open(QIODevice::ReadOnly)) run.error = err.readAll().left(300).toStdString();
    run.error = "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + run.error;
    return run;
  }
  run.ran = true;
  return run;
}

double wallOf(const Run& run) { return run.seconds; }
double cpuOf(const Run& run) { return run.cpuSeconds; }
double peakOf(const Run& run) { return static_cast<double>(run.peakKib); }

// The figures a measuring child prints on its first line: parse, fromRow,
// Balances, net (--measure); see measureHosted (--hosted).
std::vector<double> stepsOf(const Run& run, std::size_t count = 4) {
  std::vector<double> steps;
  for (const QByteArray& part : run.output.left(run.output.indexOf('\n')).split(' ')) steps.push_back(part.toDouble());
  steps.resize(count);
  return steps;
}

// From rows: the codec, Balances and net, in processor time.
double rowsLoadOf(const Run& run) {
  const auto steps = stepsOf(run);
  return steps[1] + steps[2] + steps[3];
}

// Lines of "<amount>  <account>" (both programs leave out accounts that total
// zero; ours prints "<account> <cents>" after its line of step times).
Totals totalsOf(const QByteArray& output, bool ours) {
  Totals totals;
  const QList<QByteArray> lines = output.split('\n');
  for (qsizetype i = ours ? 1 : 0; i < lines.size(); ++i) {
    const QList<QByteArray> parts = lines[i].simplified().split(' ');
    if (parts.size() != 2) continue;
    bool ok = false;
    const QByteArray& amount = ours ? parts[1] : parts[0];
    const long long cents = ours ? amount.toLongLong(&ok) : std::llround(amount.toDouble(&ok) * 100);
    if (ok && cents != 0) totals[(ours ? parts[0] : parts[1]).toStdString()] = cents;
  }
  return totals;
}

// The number of accounts on which the totals differ; the first few printed.
int differences(const Totals& ours, const Totals& theirs) {
  int count = 0;
  const auto report = [&](const std::string& code, long long a, long long b) {
    if (++count <= 5) std::printf("    differs at %s: ours %lld, theirs %lld cents\n", code.c_str(), a, b);
  };
  for (const auto& [code, cents] : ours) {
    const auto found = theirs.find(code);
    const long long other = found == theirs.end() ? 0 : found->second;
    if (other != cents) report(code, cents, other);
  }
  for (const auto& [code, cents] : theirs) {
    if (!ours.count(code)) report(code, 0, cents);
  }
  return count;
}

bool hasProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 6 && std::string(argv[1]) == "--measure") {
    const std::string which = argv[4];
    measure(std::string(argv[2]) == "text", QString::fromLocal8Bit(argv[3]),
            which == "all" ? QString() : QString::fromLocal8Bit(argv[4]), std::atoi(argv[5]));
    return 0;
  }
  if (argc == 7 && std::string(argv[1]) == "--hosted") {
    const std::string which = argv[4];
    measureHosted(static_cast<std::uint16_t>(std::atoi(argv[2])), QString::fromLocal8Bit(argv[3]),
                  which == "all" ? QString() : QString::fromLocal8Bit(argv[4]), std::atoi(argv[5]),
                  QString::fromLocal8Bit(argv[6]).split(u','));
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--load") return load(argv[2], QString::fromLocal8Bit(argv[3]));
  if (argc == 4 && std::string(argv[1]) == "--generate") {
    vt::bench::JournalShape shape;
    shape.lines = std::atoi(argv[3]);
    return generate(shape, QString::fromLocal8Bit(argv[2]));
  }

  vt::bench::JournalShape shape;
  int repeats = 5;
  bool tools = true;
  bool hosted = true;
  bool pause = false;  // after loading, until a line comes on the standard input (to profile by hand)
  QString dirPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--lines" && hasValue) {
      shape.lines = std::max(2, std::atoi(argv[++i]));
    } else if (arg == "--repeats" && hasValue) {
      repeats = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--dir" && hasValue) {
      dirPath = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == "--no-tools") {
      tools = false;
    } else if (arg == "--no-hosted") {
      hosted = false;
    } else if (arg == "--pause") {
      pause = true;
    } else {
      std::fprintf(stderr, "usage: ledger_bench [--lines N] [--repeats R] [--dir DIR] [--no-tools] [--no-hosted] [--pause]\n");
      return 2;
    }
  }
  QTemporaryDir temporary;
  if (dirPath.isEmpty()) dirPath = temporary.path();
  const QString rowsFile = dirPath + QStringLiteral("/journal_entries.json");
  const QString textFile = dirPath + QStringLiteral("/journal.ledger");
  const QStringList companies = vt::bench::companyIds(shape);
  const std::string company = companies.at(2).toStdString();
  const int year = shape.firstYear + 1;

  // Generated in a process of its own, so that this one stays small: a
  // child inherits the peak memory of the process it was forked from.
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  const Run generated = runProgram({self, "--generate", dirPath.toStdString(), std::to_string(shape.lines)},
                                   dirPath + QStringLiteral("/generate.txt"));
  if (!generated.ran) {
    std::fprintf(stderr, "generating the journal failed: %s\n", generated.error.c_str());
    return 1;
  }
  std::printf("%s", generated.output.constData());

  // The throwaway database and server, with the journal loaded as its
  // owner; the companies belong to one member's firm.
  std::optional<vts::test::TestBackend> backend;
  std::optional<vts::test::Member> member;
  pid_t serverPid = 0;
  long serverIdleKib = 0;
  const QString sessionFile = dirPath + QStringLiteral("/session.json");
  if (hosted) {
    backend.emplace();
    backend->SetUp();
    member = backend->newMember(0);
    {
      vts::db::Connection owner(backend->conninfo());
      for (const QString& id : companies)
        owner.exec("insert into public.companies (id, firm_id, name) values ($1, $2, $1)",
                   {id.toStdString(), member->firmId});
    }
    vt::SessionStore(sessionFile).save(vt::Session::fromJson(member->session));
    const auto start = Clock::now();
    const Run loaded = runProgram({self, "--load", backend->conninfo(), rowsFile.toStdString()},
                                  dirPath + QStringLiteral("/load.txt"));
    if (!loaded.ran) {
      std::fprintf(stderr, "loading the journal failed: %s\n", loaded.error.c_str());
      backend->TearDown();
      return 1;
    }
    for (const pid_t child : vts::bench::childrenOf(getpid())) {
      if (vts::bench::commandOf(child).rfind("vantorel", 0) == 0) serverPid = child;
    }
    serverIdleKib = statusKib(std::to_string(serverPid), "VmRSS:");
    std::printf("hosted: journal loaded in %.1f s; server (pid %d) idle at %.0f MB\n", secondsSince(start),
                static_cast<int>(serverPid), serverIdleKib / 1024.0);
    if (pause) {
      std::printf("measure by hand: %s --hosted %d %s all 0 %s\n", self.c_str(), backend->port(),
                  qPrintable(sessionFile), qPrintable(companies.join(u',')));
      std::fflush(stdout);
      std::getchar();
    }
  }
  std::printf("company-year: %s in %d; medians of %d rounds, each round running every program once in turn\n",
              company.c_str(), year, repeats);
  std::printf("load average at the start: %s\n", vt::bench::loadAverage().c_str());
  std::printf("\n");

  const std::string file = textFile.toStdString();
  const std::string from = std::to_string(year) + "-01-01";
  const std::string until = std::to_string(year + 1) + "-01-01";
  struct Question {
    const char* label;
    std::vector<std::string> scope;  // the measuring child's last two arguments
    std::vector<std::string> ledger;
    std::vector<std::string> hledger;
  };
  const Question questions[] = {
      {"all data",
       {"all", "0"},
       {"ledger", "-f", file, "balance", "--flat", "--no-total"},
       {"hledger", "-f", file, "balance", "--flat", "--no-total"}},
      {"company-year",
       {company, std::to_string(year)},
       {"ledger", "-f", file, "balance", "--flat", "--no-total", "-b", from, "-e", until, "%company=" + company},
       {"hledger", "-f", file, "balance", "--flat", "--no-total", "date:" + std::to_string(year),
        "tag:company=" + company}},
  };

  bool allEqual = true;
  bool targetMet = true;
  for (const Question& question : questions) {
    std::printf("%s\n", question.label);
    const QString prefix = dirPath + QStringLiteral("/") + QString::fromUtf8(question.label).replace(u' ', u'-');
    const auto ours = [&](const char* mode) {
      return std::vector<std::string>{
          self, "--measure", mode, rowsFile.toStdString(), question.scope[0], question.scope[1]};
    };
    struct Contender {
      const char* name;
      std::vector<std::string> argv;
      std::vector<Run> runs;
      std::vector<double> serverCpu;   // hosted: the server's processor seconds over the run
      std::vector<double> serverPeak;  // hosted: the server's peak over its size before the run, KiB
      bool failed = false;
    };
    std::vector<Contender> contenders{{"rows", ours("rows"), {}, {}, {}}, {"text", ours("text"), {}, {}, {}}};
    if (hosted) {
      contenders.push_back({"hosted",
                            {self, "--hosted", std::to_string(backend->port()), sessionFile.toStdString(),
                             question.scope[0], question.scope[1], companies.join(u',').toStdString()},
                            {}, {}, {}});
    }
    for (const auto& [name, command] :
         {std::pair{"ledger", &question.ledger}, std::pair{"hledger", &question.hledger}}) {
      if (!tools) break;
      if (hasProgram(name)) {
        contenders.push_back({name, *command, {}, {}, {}});
      } else {
        std::printf("  %-15s not installed (bench/ledger/run.sh installs it)\n", name);
        allEqual = false;
        if (std::string(name) == "ledger") targetMet = false;
      }
    }
    // Round by round, so that a change in the machine's load falls on every
    // program alike; the order turns each round.
    for (int r = 0; r < repeats; ++r) {
      for (std::size_t k = 0; k < contenders.size(); ++k) {
        Contender& contender = contenders[(k + static_cast<std::size_t>(r)) % contenders.size()];
        if (contender.failed) continue;
        const bool isHosted = std::string(contender.name) == "hosted";
        double serverBefore = 0;
        long serverRss = 0;
        if (isHosted) {
          resetPeak(serverPid);
          serverRss = statusKib(std::to_string(serverPid), "VmRSS:");
          serverBefore = vts::bench::processSeconds(serverPid);
        }
        Run run = runProgram(contender.argv, prefix + QStringLiteral(".") + QString::fromLatin1(contender.name) +
                                                 QStringLiteral(".txt"));
        if (isHosted) {
          contender.serverCpu.push_back(vts::bench::processSeconds(serverPid) - serverBefore);
          contender.serverPeak.push_back(
              static_cast<double>(statusKib(std::to_string(serverPid), "VmHWM:") - serverRss));
        }
        if (!run.ran) {
          contender.failed = true;
          std::printf("  %-15s failed, %s\n", contender.name, run.error.c_str());
        }
        contender.runs.push_back(std::move(run));
      }
    }

    using vt::bench::median;
    const auto medianOf = [&](const Contender& contender, const std::function<double(const Run&)>& value) {
      std::vector<double> values;
      for (const Run& run : contender.runs) values.push_back(value(run));
      return median(values);
    };
    const auto step = [](std::size_t i) { return [i](const Run& run) { return stepsOf(run, 8)[i]; }; };

    const Contender& rows = contenders[0];
    const Contender& text = contenders[1];
    if (rows.failed || text.failed) return 1;
    const Totals ourTotals = totalsOf(rows.runs.back().output, true);
    if (totalsOf(text.runs.back().output, true) != ourTotals) {
      std::printf("  ours: reading from rows and from text disagree\n");
      allEqual = false;
    }
    std::printf("  %-15s %7.3f s processor: fromRow %.3f, Balances %.3f, net %.4f (JSON parsed beforehand in %.3f)\n",
                "ours from rows", medianOf(rows, rowsLoadOf), medianOf(rows, step(1)), medianOf(rows, step(2)),
                medianOf(rows, step(3)), medianOf(rows, step(0)));
    std::printf(
        "  %-15s %7.3f s wall, %7.3f s processor, peak %5.0f MB: parse and fromRow %.3f, Balances %.3f, "
        "net %.4f\n",
        "ours from text", medianOf(text, wallOf), medianOf(text, cpuOf), medianOf(text, peakOf) / 1024.0,
        medianOf(text, step(0)), medianOf(text, step(2)), medianOf(text, step(3)));

    double hostedWall = 0;
    double clientPeakKib = 0;
    double serverPeakKib = 0;
    double replyJson = 0;
    if (hosted) {
      const Contender& hostedRuns = contenders[2];
      if (hostedRuns.failed) {
        allEqual = false;
        targetMet = false;
      } else {
        // The reply as the repository asks for it, once as JSON and once
        // as it comes gzipped.
        vt::RestQuery query(QStringLiteral("journal_entries"));
        if (question.scope[0] == "all")
          query.in(QStringLiteral("company_id"), companies);
        else
          query.eq(QStringLiteral("company_id"), QString::fromStdString(question.scope[0]));
        const std::string target = "/rest/v1/journal_entries?" + vt::RestQuery::encode(query.readItems()).toStdString();
        vts::test::Headers headers{
            {"apikey", vts::test::TestBackend::kApiKey}, {"Authorization", "Bearer " + member->accessToken()}};
        replyJson = static_cast<double>(replyBytes(backend->port(), target, headers));
        headers.emplace_back("Accept-Encoding", "gzip, deflate");
        const double replyWire = static_cast<double>(replyBytes(backend->port(), target, headers));

        hostedWall = medianOf(hostedRuns, step(2));
        clientPeakKib = medianOf(hostedRuns, [](const Run& run) { return stepsOf(run, 8)[5] - stepsOf(run, 8)[4]; });
        serverPeakKib = median(hostedRuns.serverPeak);
        const Totals hostedTotals = totalsOf(hostedRuns.runs.back().output, true);
        const bool same = hostedTotals == ourTotals;
        allEqual = allEqual && same;
        std::printf(
            "  %-15s %7.3f s wall, %7.3f s processor (client) + %.3f s (server): read %.3f s wall, %.3f s "
            "processor; %.0f entries; %s\n",
            "hosted", hostedWall, medianOf(hostedRuns, step(3)), median(hostedRuns.serverCpu), medianOf(hostedRuns, step(0)),
            medianOf(hostedRuns, step(1)), medianOf(hostedRuns, step(7)),
            same ? "totals equal ours from rows" : "TOTALS DIFFER FROM OURS FROM ROWS");
        std::printf(
            "  %-15s reply %.1f MB JSON, %.1f MB on the wire; client peak for the read %.1f MB over %.0f MB "
            "before it (whole process %.0f MB at the end); server peak %.1f MB over its size before the read (idle at the start %.0f MB)\n",
            "", replyJson / 1e6, replyWire / 1e6, clientPeakKib * 1024 / 1e6,
            medianOf(hostedRuns, step(4)) / 1024.0, medianOf(hostedRuns, step(6)) / 1024.0, serverPeakKib * 1024 / 1e6,
            static_cast<double>(serverIdleKib) / 1024.0);
      }
    }

    for (std::size_t i = hosted ? 3 : 2; i < contenders.size(); ++i) {
      const Contender& tool = contenders[i];
      if (tool.failed) {
        allEqual = false;
        if (std::string(tool.name) == "ledger") targetMet = false;
        continue;
      }
      const Totals totals = totalsOf(tool.runs.back().output, false);
      const int differ = differences(ourTotals, totals);
      allEqual = allEqual && differ == 0;
      const double wall = medianOf(tool, wallOf);
      std::printf("  %-15s %7.3f s wall, %7.3f s processor, peak %5.0f MB, %zu accounts, %s\n", tool.name, wall,
                  medianOf(tool, cpuOf), medianOf(tool, peakOf) / 1024.0, totals.size(),
                  differ == 0 ? "totals equal ours to the cent" : "TOTALS DIFFER");
      std::printf("  %-15s from text %.1f times faster (wall)%s\n", "", wall / medianOf(text, wallOf),
                  hosted ? ("; hosted " + std::to_string(wall / hostedWall).substr(0, 4) + " times faster (wall)")
                               .c_str()
                         : "");
      if (hosted && std::string(tool.name) == "ledger") {
        const bool fast = wall / hostedWall >= 5;
        const bool clientSmall = clientPeakKib * 1024 <= 2 * replyJson;
        // The constant: what the server's slices and buffers may hold.
        constexpr double kServerConstant = 64.0 * 1024 * 1024;
        const bool serverSmall = serverPeakKib * 1024 <= replyJson + kServerConstant;
        targetMet = targetMet && fast && clientSmall && serverSmall;
        std::printf(
            "  target: hosted %.1f times faster than ledger (5: %s); client peak %.2f times the reply (2: %s); "
            "server peak %.0f MB over its size before the read, reply + 64 MB = %.0f MB (%s)\n",
            wall / hostedWall, fast ? "met" : "NOT MET", clientPeakKib * 1024 / replyJson,
            clientSmall ? "met" : "NOT MET", serverPeakKib / 1024.0, (replyJson + kServerConstant) / 1048576.0,
            serverSmall ? "met" : "NOT MET");
      }
    }
    std::printf("\n");
  }
  if (backend) backend->TearDown();
  std::printf("load average at the end: %s\n", vt::bench::loadAverage().c_str());
  std::printf("%s; %s\n", allEqual ? "all totals equal to the cent" : "NOT ALL TOTALS CHECKED EQUAL",
              !hosted || !tools ? "targets not checked" : targetMet ? "TARGET MET" : "TARGET NOT MET");
  return allEqual ? 0 : 1;
}
