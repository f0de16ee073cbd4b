#pragma once

#include <boost/asio/thread_pool.hpp>
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace vts {

// The kinds of blocking work, each with its share of the threads.
enum class Work {
  accounts,   // sign-up, codes and mailed links: password hashing for strangers
  signIn,     // password sign-in
  files,      // storage uploads and downloads
  functions,  // server functions
  refresh,    // token refresh: sent without a session, by anyone
  other,      // sign-out, changes to one's own account
};

// Threads for work that blocks (password hashing, pooled database
// connections), so that the I/O threads keep answering table reads meanwhile.
// Each kind of work runs on at most its share of the threads at once (a
// quarter for accounts, files and token refresh, half for sign-in and
// functions, all for the rest), its further tasks waiting in its own line,
// so that a flood of one kind leaves threads for the others. The lines are bounded: past
// `queueLimit` waiting tasks in all, `post` refuses.
class WorkerPool {
 public:
  WorkerPool(std::size_t threads, std::size_t queueLimit);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False (and `task` not run) when the lines are full.
  bool post(Work kind, std::function<void()> task);
  bool post(std::function<void()> task) { return post(Work::other, std::move(task)); }
  void stop();

  // How many tasks of `kind` may run at once.
  std::size_t share(Work kind) const { return lines_[index(kind)].share; }

 private:
  static constexpr std::size_t kKinds = 6;
  static std::size_t index(Work kind) { return static_cast<std::size_t>(kind); }
  void launch(std::size_t kind, std::function<void()> task);

  struct Line {
    std::size_t share = 1;
    std::size_t running = 0;
    std::deque<std::function<void()>> waiting;
  };

  boost::asio::thread_pool pool_;
  std::size_t queueLimit_;
  std::mutex mutex_;
  std::size_t waiting_ = 0;
  std::array<Line, kKinds> lines_;
};

}  // namespace vts
