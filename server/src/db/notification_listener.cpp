/*
 * Keeps a libpq connection subscribed to a channel and passes what arrives to callbacks on a
 * background thread. start() makes the first connection on the caller's thread, so a failure
 * reaches the caller, then gives it to run(), which from there on owns, replaces and closes it.
 * stop() sets a flag that run() checks, and joins the thread.
 */
#include "db/notification_listener.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <stdexcept>

#include "util/log.h"

namespace vts::db {

void* NotificationListener::listen() const {
  PGconn* conn = PQconnectdb(conninfo_.c_str());
  if (PQstatus(conn) == CONNECTION_OK) {
    // If escaping returns null, the bare LISTEN is a syntax error and ends in the throw below.
    char* channel = PQescapeIdentifier(conn, channel_.c_str(), channel_.size());
    PGresult* result = PQexec(conn, ("LISTEN " + std::string(channel ? channel : "")).c_str());
    PQfreemem(channel);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (ok) return conn;
  }
  // Copied first, because PQfinish frees the message.
  std::string message = PQerrorMessage(conn);
  PQfinish(conn);
  throw std::runtime_error("cannot listen on " + channel_ + ": " + message);
}

void NotificationListener::start() {
  void* conn = listen();
  thread_ = std::thread([this, conn] { run(conn); });
}

void NotificationListener::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void NotificationListener::run(void* first) {
  PGconn* conn = static_cast<PGconn*>(first);
  while (!stopping_) {
    if (conn == nullptr) {
      try {
        conn = static_cast<PGconn*>(listen());
        if (onReconnect_) onReconnect_();
      } catch (const std::exception& error) {
        log::error(error.what());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        continue;
      }
    }
    pollfd descriptor{PQsocket(conn), POLLIN, 0};
    // The 250 ms limit bounds how long an idle thread takes to notice stop().
    if (poll(&descriptor, 1, 250) < 0) continue;
    if (PQconsumeInput(conn) != 1 || PQstatus(conn) != CONNECTION_OK) {
      log::warn("the listener of " + channel_ + " lost its connection; reconnecting");
      PQfinish(conn);
      conn = nullptr;
      continue;
    }
    Notices notices;
    while (PGnotify* notice = PQnotifies(conn)) {
      notices.emplace_back(notice->extra);
      PQfreemem(notice);
    }
    if (notices.empty()) continue;
    // A std::exception from the callback costs this batch only; leaving the thread's function, it
    // would end the process.
    try {
      onNotices_(std::move(notices));
    } catch (const std::exception& error) {
      log::error("notifications on " + channel_ + " failed: " + error.what());
    }
  }
  if (conn) PQfinish(conn);
}

}  // namespace vts::db
