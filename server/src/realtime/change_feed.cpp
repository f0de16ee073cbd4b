#include "realtime/change_feed.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "realtime/change.h"
#include "realtime/realtime_hub.h"
#include "util/log.h"

namespace vts {

namespace {

PGconn* listen(const std::string& conninfo) {
  PGconn* conn = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn) == CONNECTION_OK) {
    PGresult* result = PQexec(conn, "LISTEN vantorel_changes");
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (ok) return conn;
  }
  std::string message = PQerrorMessage(conn);
  PQfinish(conn);
  throw std::runtime_error("the change feed cannot listen: " + message);
}

}  // namespace

void ChangeFeed::start() {
  PGconn* conn = listen(conninfo_);
  thread_ = std::thread([this, conn] { run(conn); });
}

void ChangeFeed::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void ChangeFeed::run(void* first) {
  PGconn* conn = static_cast<PGconn*>(first);
  while (!stopping_) {
    if (conn == nullptr) {
      try {
        conn = listen(conninfo_);
      } catch (const std::exception& error) {
        log::error(error.what());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        continue;
      }
    }
    pollfd descriptor{PQsocket(conn), POLLIN, 0};
    if (poll(&descriptor, 1, 250) < 0) continue;
    if (PQconsumeInput(conn) != 1 || PQstatus(conn) != CONNECTION_OK) {
      log::warn("the change feed lost its connection; reconnecting");
      PQfinish(conn);
      conn = nullptr;
      continue;
    }
    // What arrived together goes to the hub together: it hands the changes
    // on to the I/O threads, which deliver them.
    std::vector<Change> changes;
    while (PGnotify* notice = PQnotifies(conn)) {
      auto change = Change::fromPayload(notice->extra);
      PQfreemem(notice);
      if (change) changes.push_back(std::move(*change));
    }
    hub_.dispatch(std::move(changes));
  }
  if (conn) PQfinish(conn);
}

}  // namespace vts
