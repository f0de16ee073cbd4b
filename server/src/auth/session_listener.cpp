#include "auth/session_listener.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <stdexcept>

#include "auth/session_cache.h"
#include "util/log.h"

namespace vts {

namespace {

PGconn* listen(const std::string& conninfo) {
  PGconn* conn = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn) == CONNECTION_OK) {
    PGresult* result = PQexec(conn, "LISTEN vantorel_sessions");
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (ok) return conn;
  }
  std::string message = PQerrorMessage(conn);
  PQfinish(conn);
  throw std::runtime_error("the session listener cannot listen: " + message);
}

}  // namespace

void SessionListener::start() {
  PGconn* conn = listen(conninfo_);
  thread_ = std::thread([this, conn] { run(conn); });
}

void SessionListener::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void SessionListener::run(void* first) {
  PGconn* conn = static_cast<PGconn*>(first);
  while (!stopping_) {
    if (conn == nullptr) {
      try {
        conn = listen(conninfo_);
        cache_.clear();
      } catch (const std::exception& error) {
        log::error(error.what());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        continue;
      }
    }
    pollfd descriptor{PQsocket(conn), POLLIN, 0};
    if (poll(&descriptor, 1, 250) < 0) continue;
    if (PQconsumeInput(conn) != 1 || PQstatus(conn) != CONNECTION_OK) {
      log::warn("the session listener lost its connection; reconnecting");
      PQfinish(conn);
      conn = nullptr;
      continue;
    }
    while (PGnotify* notice = PQnotifies(conn)) {
      cache_.ended(notice->extra);
      PQfreemem(notice);
    }
  }
  if (conn) PQfinish(conn);
}

}  // namespace vts
