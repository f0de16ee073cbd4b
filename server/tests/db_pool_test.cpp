#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "db/pool.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

long long backendOf(db::Pool::Lease& lease) { return lease->exec("select pg_backend_pid()").number(0, 0); }

// A statement whose answer is 2 MiB, which leaves the connection's buffers that large.
void largeStatement(db::Pool::Lease& lease) { lease->exec("select repeat('x', 2 * 1024 * 1024)"); }

}  // namespace

// A connection that carried a large statement is used again while such work
// goes on (not opened anew each time), taken only when no other is idle, and
// closed once it has stayed unused.
TEST(DbPool, ALargeConnectionIsReusedWhileBusyAndClosedOnceIdle) {
  db::Pool pool(TestBackend::get().conninfo(), 2);
  long long large = 0;
  long long small = 0;
  {
    auto first = pool.acquire();
    auto second = pool.acquire();
    large = backendOf(first);
    small = backendOf(second);
    largeStatement(first);
  }
  {
    auto lease = pool.acquire();
    EXPECT_EQ(backendOf(lease), small) << "the small connection is taken first";
    auto next = pool.acquire();
    EXPECT_EQ(backendOf(next), large) << "the large one is used again, not replaced";
    largeStatement(next);
  }
  std::this_thread::sleep_for(db::Pool::kLargeIdle + std::chrono::milliseconds(500));
  auto first = pool.acquire();
  auto second = pool.acquire();
  const long long a = backendOf(first);
  const long long b = backendOf(second);
  EXPECT_TRUE(a == small || b == small);
  EXPECT_NE(a, large);
  EXPECT_NE(b, large) << "the large connection was closed once idle";
}

}  // namespace vts::test
