#pragma once

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "db/connection.h"
#include "platform/data/hosted_client.h"
#include "platform/data/json.h"
#include "support/test_backend.h"

class QEventLoop;

namespace vt::bench {

// Runs the event loop until `done` holds or `time` has passed; no polling, so
// that waiting costs no processor time of its own. `wake` ends the current
// wait early so that `done` is asked again.
class Wait {
 public:
  bool until(const std::function<bool()>& done, std::chrono::milliseconds time);
  void idle(std::chrono::milliseconds time);
  void wake();

 private:
  QEventLoop* loop_ = nullptr;
};

// A throwaway PostgreSQL and server, one member of a new firm signed in, the
// member's hosted client (as the program under test uses it) and a
// connection as the schema's owner, which writes past the row rules as
// another desk's changes would arrive.
class LiveBackend {
 public:
  // `companies`: the member firm's companies made at sign-up.
  explicit LiveBackend(int companies = 0);
  ~LiveBackend();
  LiveBackend(const LiveBackend&) = delete;
  LiveBackend& operator=(const LiveBackend&) = delete;

  const vts::test::Member& member() const { return member_; }
  std::uint16_t port() const { return backend_.port(); }
  const std::shared_ptr<HostedClient>& client() const { return client_; }
  vts::db::Connection& owner() { return *owner_; }

  // A new company of the member's firm.
  QString addCompany(const std::string& name);
  // `rows` (of one set of columns) into `table`.
  void insertRows(const std::string& table, const Json& rows);

 private:
  vts::test::TestBackend backend_;
  vts::test::Member member_;
  QTemporaryDir folder_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<vts::db::Connection> owner_;
};

struct Round {
  std::vector<double> latenciesMs;
  double cpuMsPerChange = 0;
};

// Times one round of changes reaching a list that is already listened to.
// `write` makes one change (its database call is its own processor time, on
// this thread, and is taken out); `seenAt` gives when the list showed the
// last change written, none until it has, and the list's listener calls
// wait.wake() on each delivery. First writes until the list hears one (its channel joins some
// time after its first read), then `changes` changes one after the other,
// each after the one before was shown, leaving the list 200 ms after each to
// finish what it does for it.
//   latency: from just before the write to the list showing it;
//   cpu:     the process's processor time per change, the writes' own out.
Round timeChanges(Wait& wait, const std::function<void()>& write,
                  const std::function<std::optional<Clock::time_point>()>& seenAt, int changes);

}  // namespace vt::bench
