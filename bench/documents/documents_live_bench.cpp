// The documents' storage and the import hub over a throwaway PostgreSQL and
// server, with the program's own classes (the hosted client, and the hub's
// staging and import in a provider container of the hosted backend).
//   upload    a file of `megabytes` MiB (20, the bucket's largest) through
//             the storage route, against inserting the same bytes into the
//             same table with plain SQL (one binary parameter over libpq).
//             Target: within 2x. With it, the server's peak memory during the
//             upload above its size just before (its peak reset first),
//             against the file, for the server's first upload and the
//             later ones. Target: under 3x the file.
//   download  the same file read back through the storage route, against
//             selecting the same bytes with plain SQL (binary result).
//             Target: within 2x.
//   hub       a CSV item list of `items` rows (5,000) staged and imported
//             through the hub into a new client, against one bulk REST
//             insert of the same rows into another new client. Target:
//             within 3x.
// Rounds are interleaved, the side that goes first turning each round,
// after one round that is not counted; medians.
//
//   documents_live_bench [--megabytes M] [--items N] [--rounds R]

#include <libpq-fe.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/connection.h"
#include "features/auth/domain/current_user.h"
#include "features/items/data/items_codec.h"
#include "features/items/domain/item_import.h"
#include "features/tools/presentation/import_runner.h"
#include "live_bench.h"
#include "platform/async/async_errors.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n.h"
#include "platform/preferences/preferences_service.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/state.h"
#include "process_times.h"

namespace {

using namespace vt;
using Clock = std::chrono::steady_clock;
using bench::median;
using bench::msSince;
using bench::resetPeak;
using bench::statusKib;

constexpr auto kPatience = std::chrono::minutes(5);

// A PDF of `size` bytes whose body does not compress, as a scan's mostly
// does not.
QByteArray scannedPdf(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (char& c : bytes) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    c = static_cast<char>(state >> 56);
  }
  const QByteArray head("%PDF-1.7\n"), tail("\n%%EOF\n");
  bytes.replace(0, head.size(), head);
  bytes.replace(size - tail.size(), tail.size(), tail);
  return bytes;
}

void check(PGresult* result, ExecStatusType wanted, const char* what) {
  const bool ok = PQresultStatus(result) == wanted;
  const std::string message = ok ? std::string() : PQresultErrorMessage(result);
  if (!ok) {
    PQclear(result);
    throw std::runtime_error(std::string(what) + ": " + message);
  }
}

struct Storage {
  std::vector<double> upload, uploadFloor, download, downloadFloor, peakKib;
};

// One round of the storage: the route's upload and download of `bytes`, and
// the same through plain SQL, in the order `routeFirst` says.
void storageRound(bench::LiveBackend& live, pid_t server, const QString& company, const QByteArray& bytes, int round,
                  bool routeFirst, Storage* out) {
  HostedClient& client = *live.client();
  PGconn* sql = live.owner().raw();
  const QString routePath = QStringLiteral("%1/tjera/route-%2.bin").arg(company).arg(round);
  const std::string floorPath = QStringLiteral("%1/tjera/floor-%2.bin").arg(company).arg(round).toStdString();

  const auto route = [&] {
    resetPeak(server);
    const long before = statusKib(server, "VmRSS:");
    Clock::time_point start = Clock::now();
    waitFor(client.uploadObject(QStringLiteral("documents"), routePath, bytes,
                                {.contentType = QStringLiteral("application/pdf")}),
            kPatience);
    const double up = msSince(start);
    const long peak = statusKib(server, "VmHWM:") - before;
    start = Clock::now();
    const QByteArray back = waitFor(client.downloadObject(QStringLiteral("documents"), routePath), kPatience);
    const double down = msSince(start);
    if (back != bytes) throw std::runtime_error("the route gave back other bytes");
    waitFor(client.removeObjects(QStringLiteral("documents"), {routePath}), kPatience);
    if (out) out->upload.push_back(up), out->download.push_back(down), out->peakKib.push_back(double(peak));
  };
  const auto floor = [&] {
    const char* insertValues[] = {floorPath.c_str(), bytes.constData()};
    const int insertLengths[] = {0, static_cast<int>(bytes.size())};
    const int insertFormats[] = {0, 1};
    Clock::time_point start = Clock::now();
    PGresult* inserted = PQexecParams(
        sql,
        "insert into storage.objects (bucket, path, content, content_type) values ('documents', $1, $2, "
        "'application/pdf')",
        2, nullptr, insertValues, insertLengths, insertFormats, 0);
    check(inserted, PGRES_COMMAND_OK, "insert");
    PQclear(inserted);
    const double up = msSince(start);
    const char* selectValues[] = {floorPath.c_str()};
    start = Clock::now();
    PGresult* selected = PQexecParams(sql, "select content from storage.objects where bucket = 'documents' and path = $1",
                                      1, nullptr, selectValues, nullptr, nullptr, 1);
    check(selected, PGRES_TUPLES_OK, "select");
    const double down = msSince(start);
    const bool same = PQntuples(selected) == 1 && PQgetlength(selected, 0, 0) == bytes.size() &&
                      std::equal(bytes.begin(), bytes.end(), PQgetvalue(selected, 0, 0));
    PQclear(selected);
    if (!same) throw std::runtime_error("SQL gave back other bytes");
    live.owner().exec("delete from storage.objects where bucket = 'documents' and path = $1", {floorPath});
    if (out) out->uploadFloor.push_back(up), out->downloadFloor.push_back(down);
  };
  if (routeFirst) {
    route();
    floor();
  } else {
    floor();
    route();
  }
}

// An item list as an office keeps one: name, code, price, stock and unit.
QByteArray itemList(int count) {
  QByteArray csv = "Emri,Kodi,Cmimi,Stoku,Njesia\n";
  for (int i = 0; i < count; ++i)
    csv += QStringLiteral("Artikulli %1 i stokut,A%1,%2.%3,%4,copë\n")
               .arg(i, 5, 10, QChar('0'))
               .arg(1 + i % 300)
               .arg(i % 100, 2, 10, QChar('0'))
               .arg(i % 40)
               .toUtf8();
  return csv;
}

long long itemsOf(bench::LiveBackend& live, const QString& company) {
  return live.owner().exec("select count(*) from public.items where company_id = $1", {company.toStdString()}).number(0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int megabytes = 20;
  int items = 5'000;
  int rounds = 7;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (option == "--megabytes") megabytes = value;
    else if (option == "--items") items = value;
    else if (option == "--rounds") rounds = value;
    else {
      std::fprintf(stderr, "usage: documents_live_bench [--megabytes M] [--items N] [--rounds R]\n");
      return 2;
    }
  }

  int status = 0;
  try {
    bench::LiveBackend live(1);
    const vts::test::Member& member = live.member();
    pid_t server = 0;
    for (pid_t child : vts::bench::childrenOf(getpid()))
      if (vts::bench::commandOf(child) == "vantorel-server") server = child;
    if (server == 0) throw std::runtime_error("the server process was not found");
    const QString company = QString::fromStdString(member.companies.at(0));

    // The storage.
    const QByteArray bytes = scannedPdf(qsizetype(megabytes) * 1024 * 1024);
    Storage storage, first;
    storageRound(live, server, company, bytes, 0, true, &first);
    for (int round = 1; round <= rounds; ++round)
      storageRound(live, server, company, bytes, round, round % 2 == 1, &storage);
    const double up = median(storage.upload), upFloor = median(storage.uploadFloor);
    const double down = median(storage.download), downFloor = median(storage.downloadFloor);
    const double peakMib = median(storage.peakKib) / 1024;
    const double peakMax = *std::max_element(storage.peakKib.begin(), storage.peakKib.end()) / 1024;
    std::printf("storage, a file of %d MiB, %d rounds (medians)\n", megabytes, rounds);
    std::printf("  upload    route %8.1f ms   SQL %8.1f ms   %.2f x  (target 2)\n", up, upFloor, up / upFloor);
    std::printf("  download  route %8.1f ms   SQL %8.1f ms   %.2f x  (target 2)\n", down, downFloor, down / downFloor);
    // After the first upload the server's allocator keeps some of what it
    // freed, so the later rounds grow less; the first shows the whole need.
    const double peakFirst = first.peakKib.front() / 1024;
    std::printf("  server peak above its size during an upload: first %.1f MiB = %.2f x the file, later %.1f MiB "
                "median, %.1f MiB most (target under 3 x)\n",
                peakFirst, peakFirst / megabytes, peakMib, peakMax);
    std::fflush(stdout);

    // The hub.
    QTemporaryDir folder;
    ProviderContainer container(std::vector<Override>{
        backendProvider.overrideWithValue(Backend::supabase),
        supabaseClientProvider.overrideWithValue(live.client()),
        sharedPreferencesProvider.overrideWithValue(
            PreferencesStore::openFile(folder.filePath(QStringLiteral("preferences.ini")))),
        currentUserProvider.overrideWithValue(std::optional<AppUser>(
            AppUser{.id = QString::fromStdString(member.userId), .email = QString::fromStdString(member.email),
                    .teamId = QString::fromStdString(member.firmId)})),
    });
    const std::shared_ptr<const AppL10n> words = lookupAppL10n(QStringLiteral("en"));
    const QByteArray csv = itemList(items);
    const ItemCodec codec;
    std::vector<double> hub, bulk;
    for (int round = 0; round <= rounds; ++round) {
      const QString hubClient = live.addCompany("Hub " + std::to_string(round));
      const QString bulkClient = live.addCompany("Bulk " + std::to_string(round));
      double hubMs = 0, bulkMs = 0;
      const auto throughHub = [&] {
        const Clock::time_point start = Clock::now();
        const std::shared_ptr<StagedFile> staged = stageFile(QStringLiteral("artikujt.csv"), csv);
        if (staged->kind != ImportKind::items) throw std::runtime_error("the list is not taken for items");
        const QString said = waitFor(importStagedFile(container, staged, hubClient, words), kPatience).text;
        hubMs = msSince(start);
        if (itemsOf(live, hubClient) != items)
          throw std::runtime_error("the hub stored another count: " + said.toStdString());
      };
      const auto inBulk = [&] {
        // The same rows as the hub writes them, made before the clock starts.
        const QList<Item> parsed = ItemImport::parse(*stageFile(QStringLiteral("artikujt.csv"), csv)->table,
                                                     bulkClient).first;
        Json rows = Json::array();
        for (const Item& item : parsed) rows.push_back(codec.toRow(item));
        const Clock::time_point start = Clock::now();
        waitFor(live.client()->insert(QStringLiteral("items"), rows), kPatience);
        bulkMs = msSince(start);
        if (itemsOf(live, bulkClient) != items) throw std::runtime_error("the bulk insert stored another count");
      };
      if (round % 2 == 0) {
        throughHub();
        inBulk();
      } else {
        inBulk();
        throughHub();
      }
      if (round == 0) continue;
      hub.push_back(hubMs);
      bulk.push_back(bulkMs);
    }
    std::printf("hub, an item list of %d rows, %d rounds (medians)\n", items, rounds);
    std::printf("  hub %8.1f ms   one bulk REST insert %8.1f ms   %.2f x  (target 3)\n", median(hub), median(bulk),
                median(hub) / median(bulk));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "documents_live_bench: %s\n", error.what());
    status = 1;
  }
  return status;
}
