// The office's books list against a throwaway PostgreSQL and server of its
// own, with the program's own classes: an office of `clients` companies,
// each with both books of every month of `months` months, every book of
// `rows` rows of the full purchase layout's width (29 cells).
//   bytes  the list's reply (every column but the rows, for every company)
//          against the same read of every column, as JSON and gzipped.
//          Target: the list at most a tenth of the rows' bytes.
//   list   the live list's first delivery (the books repository's
//          watchMany, as the books screen listens to it) against the same
//          list read whole (the generic repository over the same table),
//          with each side's growth of the client's resident size at its
//          peak and the server's peak.
//   open   one book read whole by id, as a download reads it.
// Rounds are interleaved, the side that goes first turning each round,
// after one round that is not counted; medians.
//
//   books_list_bench [--clients N] [--months M] [--rows R] [--rounds K]

#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/connection.h"
#include "features/firm/data/firm_codecs.h"
#include "live_bench.h"
#include "features/firm/data/supabase_books_repository.h"
#include "platform/async/async_errors.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_query.h"
#include "platform/data/session_store.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/utils/id.h"
#include "process_times.h"
#include "support/http_client.h"
#include "support/test_backend.h"

namespace {

using namespace vt;
using Clock = std::chrono::steady_clock;
using bench::median;
using bench::msSince;
using bench::resetPeak;
using bench::statusKib;

// The first list `list` delivers, the event loop running until it does.
template <class List>
List firstList(Stream<List> list) {
  // An optional, so that an empty list still counts as delivered.
  std::optional<List> delivered;
  std::string failure;
  QEventLoop loop;
  // After five minutes the loop ends with neither a value nor a failure, which is reported below
  // as "timed out".
  QTimer::singleShot(std::chrono::minutes(5), &loop, &QEventLoop::quit);
  // The callbacks refer to the locals above, so the subscription is declared after them and is
  // destroyed first.
  Subscription subscription = list.listen(
      [&](const List& value) {
        // A live list may deliver again before the loop has ended; only the first value is kept.
        if (!delivered) delivered = value;
        loop.quit();
      },
      [&](std::exception_ptr error) {
        failure = errorMessage(error).toStdString();
        loop.quit();
      });
  // The answer may already have come during listen(). A quit() before exec() has no effect, so
  // entering the loop then would wait for the timer.
  if (!delivered && failure.empty()) loop.exec();
  if (!delivered) throw std::runtime_error("the list was not read: " + (failure.empty() ? "timed out" : failure));
  return std::move(*delivered);
}

// Runs the event loop until the future completes, for at most a minute. The callbacks only note
// completion and end the loop; value and error are both left to future.get(). As in firstList, the
// loop is skipped when the future has completed already.
template <class T>
T await(const Future<T>& future) {
  QEventLoop loop;
  bool completed = false;
  future.then([&](const auto&...) { completed = true, loop.quit(); },
              [&](std::exception_ptr) { completed = true, loop.quit(); });
  QTimer::singleShot(std::chrono::minutes(1), &loop, &QEventLoop::quit);
  if (!completed) loop.exec();
  return future.get();
}

// A book's sheet: three header rows, then `count` rows of the purchase
// layout's 29 cells: number, date, invoice and supplier, amounts in some
// of the columns and the rest blank, as produced books have them.
QList<BookRow> sheetRows(int count, int seed) {
  // The first two header rows hold numbered titles and the third holds "[30]" to "[58]", so every
  // row, header or not, has 29 cells.
  QList<BookRow> rows;
  for (int header = 0; header < 3; ++header) {
    BookRow row;
    for (int c = 0; c < 29; ++c)
      row << (header == 2 ? BookCell{QStringLiteral("[%1]").arg(c + 30)}
                          : BookCell{QStringLiteral("Blerjet dhe importet %1").arg(c + 1)});
    rows << row;
  }
  for (int i = 0; i < count; ++i) {
    // Keeps the numbers of different seeds apart as long as a book has at most 1,000 rows: seed
    // 102, row 5 gives 102005. The same seed gives the same rows.
    const int n = seed * 1000 + i;
    BookRow row;
    // The first five cells. The day runs from 01 to 28, so it exists in any month.
    row << BookCell{double(i + 1)} << BookCell{QStringLiteral("%1.03.2025").arg(1 + i % 28, 2, 10, QChar('0'))}
        << BookCell{QStringLiteral("F-%1").arg(n)} << BookCell{QStringLiteral("Furnitori %1 SH.P.K.").arg(n % 997)}
        << BookCell{QStringLiteral("81%1").arg(n % 9'999'999, 7, 10, QChar('0'))};
    // Dividing by 7 gives amounts with varied decimals, from 10 to about 7,152.71. For n = 7, net
    // is 11.00, and the three filled cells hold 11.00, 1.98 (18 %) and 12.98 (both together).
    const double net = 10 + (n % 50'000) / 7.0;
    // Of these 24 cells three are filled and 21 stay blank, which completes the 29.
    for (int c = 5; c < 29; ++c) {
      if (c == 14) row << BookCell{std::round(net * 100) / 100};
      else if (c == 20) row << BookCell{std::round(net * 18) / 100};
      else if (c == 28) row << BookCell{std::round(net * 118) / 100};
      else row << BookCell{};
    }
    rows << row;
  }
  return rows;
}

// Measures the body as httpRequest hands it over; the caller's headers decide whether gzip is
// asked for. Any status but 200 throws with the first 300 characters of the body, so an error
// reply is not counted as a size.
std::size_t replyBytes(std::uint16_t port, const std::string& target, const vts::test::Headers& headers) {
  const vts::test::HttpAnswer answer = vts::test::httpRequest(port, boost::beast::http::verb::get, target, headers);
  if (answer.status != 200) throw std::runtime_error("reading the reply's size: " + answer.body.substr(0, 300));
  return answer.body.size();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int clients = 50;
  int months = 24;
  int rowsPerBook = 400;
  int rounds = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (option == "--clients") clients = value;
    else if (option == "--months") months = value;
    else if (option == "--rows") rowsPerBook = value;
    else if (option == "--rounds") rounds = value;
    else {
      std::fprintf(stderr, "usage: books_list_bench [--clients N] [--months M] [--rows R] [--rounds K]\n");
      return 2;
    }
  }

  int status = 0;
  try {
    bench::LiveBackend live(1);
    const vts::test::Member& member = live.member();
    const std::shared_ptr<HostedClient>& client = live.client();
    vts::db::Connection& owner = live.owner();
    // The server runs as a child of this process and is found by its command name. If none is
    // found this stays empty, and the server's memory figures are reported as 0.
    std::string serverPid;
    for (pid_t child : vts::bench::childrenOf(getpid()))
      if (vts::bench::commandOf(child) == "vantorel-server") serverPid = std::to_string(child);

    std::printf("storing %d books...\n", clients * months * 2);
    std::fflush(stdout);
    const Clock::time_point storing = Clock::now();
    const AtkBookCodec codec;
    QStringList companies;
    double rowsJsonBytes = 0;
    QString someBook;
    for (int c = 0; c < clients; ++c) {
      const QString name = QStringLiteral("Klienti %1 SH.P.K.").arg(c + 1);
      const QString company = live.addCompany(name.toStdString());
      companies << company;
      // One batch per company, inserted in one go: with the defaults 24 months of two books, so 48
      // rows.
      Json batch = Json::array();
      for (int m = 0; m < months; ++m) {
        // Month 0 is "2024-01" and, with the default 24 months, the last is "2025-12".
        const QString period = QDate(2024, 1, 1).addMonths(m).toString(QStringLiteral("yyyy-MM"));
        for (BookKind kind : {BookKind::sales, BookKind::purchases}) {
          // The id is derived from company, kind and period, so each book stored here has its own.
          // Both books of a month share a seed and therefore their rows. rowsCount leaves out the
          // three header rows: 400 for a sheet of 403.
          const AtkBook book{.id = AtkBook::idFor(company, kind, period),
                             .companyId = company,
                             .companyName = name,
                             .kind = kind,
                             .period = period,
                             .rows = sheetRows(rowsPerBook, c * 100 + m),
                             .rowsCount = rowsPerBook,
                             .total = 123456.78,
                             .createdAt = QDateTime::currentDateTimeUtc()};
          Json row = codec.toRow(book);
          // Adds up the rows column alone, as compact JSON. This is what the list's plain size is
          // compared with at the end.
          rowsJsonBytes += static_cast<double>(row.at("rows").dump().size());
          batch.push_back(std::move(row));
          // Picks the sales book of the middle client and month, with the defaults client 26 and
          // 2025-01. The isEmpty() test keeps the purchase book of the same month from replacing
          // it.
          if (someBook.isEmpty() && c == clients / 2 && m == months / 2) someBook = book.id;
        }
      }
      live.insertRows("atk_books", batch);
    }
    // Gives the planner statistics of the freshly loaded table before anything is measured.
    // PostgreSQL refuses VACUUM inside a transaction block, so this must run outside one.
    owner.exec("vacuum analyze public.atk_books");
    std::printf("stored in %.1f s\n", msSince(storing) / 1000);

    // ---- bytes ----
    const vts::test::Headers auth{{"apikey", vts::test::TestBackend::kApiKey},
                                  {"Authorization", "Bearer " + member.accessToken()}};
    // Names the list's columns, while wholeQuery below has no select and so reads every column.
    // Both filter on the same companies, so the replies cover the same books.
    RestQuery listQuery(QStringLiteral("atk_books"));
    listQuery.select(AtkBookCodec::listColumns()).in(QStringLiteral("company_id"), companies);
    RestQuery wholeQuery(QStringLiteral("atk_books"));
    wholeQuery.in(QStringLiteral("company_id"), companies);
    const std::string listTarget = "/rest/v1/atk_books?" + RestQuery::encode(listQuery.readItems()).toStdString();
    const std::string wholeTarget = "/rest/v1/atk_books?" + RestQuery::encode(wholeQuery.readItems()).toStdString();
    vts::test::Headers gzip = auth;
    gzip.emplace_back("Accept-Encoding", "gzip, deflate");
    // The four sizes are read once, outside the rounds, because the stored books no longer change.
    const double listJson = static_cast<double>(replyBytes(live.port(), listTarget, auth));
    const double listGzip = static_cast<double>(replyBytes(live.port(), listTarget, gzip));
    const double wholeJson = static_cast<double>(replyBytes(live.port(), wholeTarget, auth));
    const double wholeGzip = static_cast<double>(replyBytes(live.port(), wholeTarget, gzip));

    // ---- list and whole read, open one ----
    const auto books = std::make_shared<SupabaseBooksRepository>(
        client, std::make_shared<const AtkBookCodec>(), StreamController<RefreshEvent>({.broadcast = true}));
    // Gets the same client and codec type as books, so the two sides differ only in the repository
    // class that reads the table.
    const auto generic = std::make_shared<SupabaseEntityRepository<AtkBook>>(
        client, std::make_shared<const AtkBookCodec>(), StreamController<RefreshEvent>({.broadcast = true}));
    std::vector<double> listMs, wholeMs, openMs, listGrowth, wholeGrowth, listServer, wholeServer;
    // Times one read of either side. With counted false, the read and its checks still run but no
    // figure is kept.
    const auto measure = [&](bool list, bool counted) {
      // Returns freed heap memory to the system. Otherwise a read could reuse pages left resident
      // by the round before, and its growth would look too small.
      malloc_trim(0);
      const long before = statusKib("self", "VmRSS:");
      // VmHWM is the highest resident size so far. Without the reset it would still show the peak
      // of an earlier, larger read.
      resetPeak("self");
      if (!serverPid.empty()) resetPeak(serverPid);
      const long serverBefore = serverPid.empty() ? 0 : statusKib(serverPid, "VmRSS:");
      const Clock::time_point start = Clock::now();
      qsizetype count = 0;
      qsizetype cells = 0;
      {
        // The list is released at the end of this block, before the clock is read, so the time
        // includes counting the cells and freeing the books. The peak is not lost by that, since
        // VmHWM keeps it.
        const QList<AtkBook> read =
            firstList(list ? books->watchMany(companies) : generic->watchMany(companies));
        count = read.size();
        for (const AtkBook& book : read) cells += book.rows.size();
      }
      const double ms = msSince(start);
      // The values are in KiB, so a start of 100,000 and a peak of 151,200 give 50.0.
      const double growth = (statusKib("self", "VmHWM:") - before) / 1024.0;
      const double serverGrowth =
          serverPid.empty() ? 0 : (statusKib(serverPid, "VmHWM:") - serverBefore) / 1024.0;
      // With the defaults 50 x 24 x 2 = 2,400 books must arrive; a partial list would make its
      // side look fast.
      if (count != static_cast<qsizetype>(clients) * months * 2)
        throw std::runtime_error("the list has " + std::to_string(count) + " books");
      // The list must bring no row cells at all and the whole read must bring some, which proves
      // that each side read what it stands for.
      if (list != (cells == 0)) throw std::runtime_error("the list's rows are not as expected");
      if (!counted) return;
      (list ? listMs : wholeMs).push_back(ms);
      (list ? listGrowth : wholeGrowth).push_back(growth);
      (list ? listServer : wholeServer).push_back(serverGrowth);
    };
    // The book must come with its three header rows, so 403 rows for 400.
    const auto open = [&](bool counted) {
      const Clock::time_point start = Clock::now();
      const std::optional<AtkBook> book = await(books->book(someBook));
      const double ms = msSince(start);
      if (!book || book->rows.size() != rowsPerBook + 3) throw std::runtime_error("the book was not read whole");
      if (counted) openMs.push_back(ms);
    };
    measure(true, false);
    measure(false, false);
    open(false);
    for (int round = 0; round < rounds; ++round) {
      // Even rounds read the list first and odd rounds the whole books; the second call takes
      // whichever side is left.
      measure(round % 2 == 0, true);
      measure(round % 2 != 0, true);
      open(true);
    }

    std::printf("load %s\n", bench::loadAverage().c_str());
    std::printf("%d clients x %d months x 2 books of %d rows = %d books; %d rounds after one not counted\n", clients,
                months, rowsPerBook, clients * months * 2, rounds);
    std::printf("the rows' JSON alone                 %10.1f MB\n", rowsJsonBytes / 1e6);
    std::printf("reply, every column                  %10.1f MB JSON, %8.1f MB gzipped\n", wholeJson / 1e6,
                wholeGzip / 1e6);
    std::printf("reply, the list                      %10.3f MB JSON, %8.3f MB gzipped\n", listJson / 1e6,
                listGzip / 1e6);
    // The two ratios have different bases: the plain one divides by the rows' JSON alone, the
    // gzipped one by the whole gzipped reply, as the rows are not compressed on their own.
    std::printf("list / rows' bytes                   %10.4f JSON, %.4f gzipped (target <= 0.1)\n",
                listJson / rowsJsonBytes, listGzip / wholeGzip);
    std::printf("list read (medians)                  %10.1f ms, client peak +%.1f MB, server peak +%.1f MB\n",
                median(listMs), median(listGrowth), median(listServer));
    std::printf("whole read (medians)                 %10.1f ms, client peak +%.1f MB, server peak +%.1f MB\n",
                median(wholeMs), median(wholeGrowth), median(wholeServer));
    std::printf("one book read whole by id (median)   %10.1f ms\n", median(openMs));
  } catch (const std::exception& error) {
    // A failed check or request ends the run here without medians and with exit status 1.
    std::fprintf(stderr, "books_list_bench: %s\n", error.what());
    status = 1;
  }
  return status;
}
