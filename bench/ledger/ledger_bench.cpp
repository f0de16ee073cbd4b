// Generates a journal (by default 1,000,000 lines on 400 accounts of 20
// companies over three years), writes it as the backend's JSON rows and as a
// plain-text ledger file, and times two questions:
//   all data      the trial balance of the whole journal;
//   company-year  the trial balance of one company in one year.
// ours, in a fresh process per run, two ways:
//   from rows   the rows parsed into JSON values beforehand (not timed), then
//               JournalEntryCodec.fromRow for every row, Balances (for the
//               company-year over that company's entries) and its net();
//   from text   the whole process: reading the rows file as the hosted
//               client reads a reply body, then what a read of the journal
//               does with it (JsonText parses it, entitiesOf hands each row
//               to the codec), Balances and net().
// ledger   `ledger -f FILE balance` over the plain-text journal;
// hledger  `hledger -f FILE balance` over the plain-text journal;
// both timed as whole processes. Each program's account totals are checked
// against ours to the cent. Times are wall time and processor time (user +
// system). The target: ours from text at least 5 times faster than the
// faster of the two, in processor time.
//
//   ledger_bench [--lines N] [--repeats R] [--dir DIR] [--no-tools]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/domain/balances.h"
#include "journal_generator.h"
#include "platform/data/json_text.h"
#include "platform/data/supabase_entity_repository.h"

namespace {

using vt::AccountAmounts;
using vt::Balances;
using vt::JournalEntry;
using Clock = std::chrono::steady_clock;
using Totals = std::map<std::string, long long>;  // account code to cents

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Processor time of this (single-threaded) process.
double cpuNow() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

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

// The step times that the measuring child prints on its first line: parse,
// fromRow, Balances, net.
std::vector<double> stepsOf(const Run& run) {
  std::vector<double> steps;
  for (const QByteArray& part : run.output.left(run.output.indexOf('\n')).split(' ')) steps.push_back(part.toDouble());
  steps.resize(4);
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

  if (argc == 4 && std::string(argv[1]) == "--generate") {
    vt::bench::JournalShape shape;
    shape.lines = std::atoi(argv[3]);
    return generate(shape, QString::fromLocal8Bit(argv[2]));
  }

  vt::bench::JournalShape shape;
  int repeats = 3;
  bool tools = true;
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
    } else {
      std::fprintf(stderr, "usage: ledger_bench [--lines N] [--repeats R] [--dir DIR] [--no-tools]\n");
      return 2;
    }
  }
  QTemporaryDir temporary;
  if (dirPath.isEmpty()) dirPath = temporary.path();
  const QString rowsFile = dirPath + QStringLiteral("/journal_entries.json");
  const QString textFile = dirPath + QStringLiteral("/journal.ledger");
  const std::string company = vt::bench::companyIds(shape).at(2).toStdString();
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
  std::printf("company-year: %s in %d; best of %d runs of each program\n\n", company.c_str(), year, repeats);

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
      double (*score)(const Run&);
      Run best;
    };
    std::vector<Contender> contenders{{"rows", ours("rows"), rowsLoadOf, {}}, {"text", ours("text"), wallOf, {}}};
    for (const auto& [name, command] :
         {std::pair{"ledger", &question.ledger}, std::pair{"hledger", &question.hledger}}) {
      if (!tools) break;
      if (hasProgram(name)) {
        contenders.push_back({name, *command, wallOf, {}});
      } else {
        std::printf("  %-15s not installed (bench/ledger/run.sh installs it)\n", name);
        allEqual = false;
      }
    }
    // Round by round, so that a change in the machine's load falls on every
    // program alike.
    for (int r = 0; r < repeats; ++r) {
      for (Contender& contender : contenders) {
        if (r > 0 && !contender.best.ran) continue;
        Run run = runProgram(contender.argv, prefix + QStringLiteral(".") + QString::fromLatin1(contender.name) +
                                                 QStringLiteral(".txt"));
        if (r == 0 || (run.ran && contender.score(run) < contender.score(contender.best)))
          contender.best = std::move(run);
      }
    }

    const Run& rows = contenders[0].best;
    const Run& text = contenders[1].best;
    for (const Run* run : {&rows, &text}) {
      if (!run->ran) {
        std::printf("  ours: failed, %s\n", run->error.c_str());
        return 1;
      }
    }
    const Totals ourTotals = totalsOf(rows.output, true);
    if (totalsOf(text.output, true) != ourTotals) {
      std::printf("  ours: reading from rows and from text disagree\n");
      allEqual = false;
    }
    const auto rowSteps = stepsOf(rows);
    const auto textSteps = stepsOf(text);
    std::printf("  %-15s %7.3f s processor: fromRow %.3f, Balances %.3f, net %.4f (JSON parsed beforehand in %.3f)\n",
                "ours from rows", rowsLoadOf(rows), rowSteps[1], rowSteps[2], rowSteps[3], rowSteps[0]);
    std::printf(
        "  %-15s %7.3f s wall, %7.3f s processor, peak %5.0f MB: parse and fromRow %.3f, Balances %.3f, "
        "net %.4f\n",
        "ours from text", text.seconds, text.cpuSeconds, text.peakKib / 1024.0, textSteps[0], textSteps[2],
        textSteps[3]);

    const Contender* fastest = nullptr;
    for (std::size_t i = 2; i < contenders.size(); ++i) {
      const Contender& tool = contenders[i];
      const Run& run = tool.best;
      if (!run.ran) {
        std::printf("  %-15s failed, %s\n", tool.name, run.error.c_str());
        allEqual = false;
        continue;
      }
      const Totals totals = totalsOf(run.output, false);
      const int differ = differences(ourTotals, totals);
      allEqual = allEqual && differ == 0;
      std::printf("  %-15s %7.3f s wall, %7.3f s processor, peak %5.0f MB, %zu accounts, %s\n", tool.name, run.seconds,
                  run.cpuSeconds, run.peakKib / 1024.0, totals.size(),
                  differ == 0 ? "totals equal ours to the cent" : "TOTALS DIFFER");
      if (!fastest || run.seconds < fastest->best.seconds) fastest = &tool;
    }
    if (fastest) {
      const Run& run = fastest->best;
      const double fromText = run.cpuSeconds / text.cpuSeconds;
      targetMet = targetMet && fromText >= 5;
      std::printf(
          "  ours against %s, the faster: from text %.1f times faster (processor; target 5), %.1f times (wall); "
          "from rows %.1f times (processor)\n",
          fastest->name, fromText, run.seconds / text.seconds, run.cpuSeconds / rowsLoadOf(rows));
    }
    std::printf("\n");
  }
  if (!tools) return 0;
  std::printf("%s; %s\n", allEqual ? "all totals equal to the cent" : "NOT ALL TOTALS CHECKED EQUAL",
              targetMet ? "target met" : "TARGET NOT MET");
  return allEqual ? 0 : 1;
}
