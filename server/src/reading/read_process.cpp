/*
 * Runs each document read in a child process of this same program and turns its end into a draft
 * or an exception. readInChild spawns the child with pipes on its standard input and output, sets
 * its limits, then feeds the file and collects the answer in one poll loop until the child closes
 * its output or time runs out. It reaps the child before judging the wait status and the answer. A
 * shared set of running pids and a stop flag, both under childrenMutex, let stopReadingChildren
 * end reads that other threads are waiting on.
 */
#include "reading/read_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "reading/read_command.h"

extern char** environ;

namespace vts::reading {

namespace {

// The most a child may answer: a draft is a few kilobytes.
constexpr std::size_t kMaxAnswerBytes = 4 * 1024 * 1024;

// Reading children not reaped yet; a pid leaves before it is reaped, so a
// pid here is never one reused by another process.
std::mutex childrenMutex;
std::set<pid_t> children;
bool stopping = false;

const char* mediaTypeName(MediaType type) {
  switch (type) {
    case MediaType::pdf:
      return "application/pdf";
    case MediaType::jpeg:
      return "image/jpeg";
    case MediaType::png:
      return "image/png";
    case MediaType::webp:
      return "image/webp";
  }
  return "";
}

// Owns one file descriptor and closes it at the end of its scope, also when readInChild throws; -1
// means none is held.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int* out() { return &fd_; }

 private:
  int fd_ = -1;
};

// O_CLOEXEC keeps these ends out of programs that other threads start meanwhile; the child gets
// its two through dup2, whose copies do not carry the flag.
void makePipe(Descriptor& readEnd, Descriptor& writeEnd) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  *readEnd.out() = ends[0];
  *writeEnd.out() = ends[1];
}

// The server's environment without its own settings and database variables:
// a child has no use for passwords or connection strings.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> kept;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    // An inherited OMP_WAIT_POLICY is dropped so that the entry added below is the only one.
    if (text.starts_with("VANTOREL_") || text.starts_with("PG") || text.starts_with("OMP_WAIT_POLICY=")) continue;
    kept.emplace_back(text);
  }
  // The OCR library's threads would otherwise spin while they wait for each
  // other, taking processors the server's own threads need.
  kept.emplace_back("OMP_WAIT_POLICY=PASSIVE");
  return kept;
}

// One running child: killed and reaped when it goes out of scope.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    // reap() sets pid_ to -1, so after it there is nothing left to kill. The rest runs when an
    // exception leaves readInChild earlier, for instance from a limit that could not be set.
    if (pid_ <= 0) return;
    forget();
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }

  // Waits for the child's end until `end`, killing it then; its wait status.
  int reap(std::chrono::steady_clock::time_point end, bool& killed) {
    forget();
    int status = 0;
    while (true) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (done < 0 && errno != EINTR) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
      if (std::chrono::steady_clock::now() >= end) {
        ::kill(pid_, SIGKILL);
        killed = true;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = -1;
    return status;
  }

 private:
  void forget() {
    const std::lock_guard lock(childrenMutex);
    children.erase(pid_);
  }
  pid_t pid_;
};

// Starts this program with `args`, its standard input and output on the given descriptors and
// standard error discarded. File actions run in the order they are added, so both dup2 calls must
// come before everything above 2 is closed.
pid_t spawnReader(const std::vector<std::string>& args, int input, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Client sockets and database connections stay with the server.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // A spawned process inherits the signal mask; an empty one lets signals blocked in the calling
  // thread, such as SIGXCPU, still reach the child.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = childEnvironment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) throw std::runtime_error(std::string("starting a reader: ") + std::strerror(failed));
  return pid;
}

void limit(pid_t pid, __rlimit_resource resource, rlim_t soft, rlim_t hard) {
  const rlimit value{soft, hard};
  if (::prlimit(pid, resource, &value, nullptr) != 0) {
    throw std::runtime_error(std::string("limiting a reader: ") + std::strerror(errno));
  }
}

// Truncates to whole milliseconds, so less than 1 ms left gives 0, which readInChild takes as time
// over. A past `end` gives 0 too, since a negative value would make poll wait without limit.
int millisecondsUntil(std::chrono::steady_clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 1'000'000'000));
}

}  // namespace

Json readInChild(const std::string& bytes, MediaType type, PartnerSide side, const ChildLimits& limits) {
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + limits.wallClock;
  // The child's OCR stops itself a little before it would be killed.
  const auto ocr = std::max<long long>(1, limits.wallClock.count() * 3 / 4);
  // The OCR time is three quarters of the wall clock, at least 1 ms and at most the ReadBounds
  // default: 60,000 ms gives 45,000 unless that default is lower.
  const std::vector<std::string> args{"vantorel-server", kReadDocumentCommand, mediaTypeName(type),
                                      side == PartnerSide::buyer ? "sale" : "purchase",
                                      std::to_string(std::min<long long>(ocr, ReadBounds{}.ocrMilliseconds))};
  Descriptor childInput, toChild, fromChild, childOutput;
  makePipe(childInput, toChild);
  makePipe(fromChild, childOutput);

  // Held from the stop check to the insert, so stopReadingChildren either finds this pid in the
  // set or has set `stopping` before the spawn.
  std::unique_lock lock(childrenMutex);
  if (stopping) throw ReadingStopped();
  Child child(spawnReader(args, childInput.get(), childOutput.get()));
  children.insert(child.pid());
  lock.unlock();
  // The child has its own copies. If the server kept childOutput open, reading fromChild would
  // never meet the end of file.
  childInput.reset();
  childOutput.reset();

  // Its limits are set before it gets a byte of the file.
  limit(child.pid(), RLIMIT_AS, static_cast<rlim_t>(limits.addressSpaceBytes),
        static_cast<rlim_t>(limits.addressSpaceBytes));
  // With 240 seconds, the soft limit sends SIGXCPU at 240 and the hard one SIGKILL at 241.
  limit(child.pid(), RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds) + 1);
  limit(child.pid(), RLIMIT_CORE, 0, 0);
  if (limits.idleClass) {
    const sched_param none{};
    if (::sched_setscheduler(child.pid(), SCHED_IDLE, &none) != 0) {
      throw std::runtime_error(std::string("lowering a reader's priority: ") + std::strerror(errno));
    }
  }

  ::fcntl(toChild.get(), F_SETFL, O_NONBLOCK);
  ::fcntl(fromChild.get(), F_SETFL, O_NONBLOCK);
  std::size_t written = 0;
  std::string answer;
  bool timedOut = false;
  bool ended = false;
  // Writing and reading share one loop because a child may answer before it has read everything;
  // writing the whole file first could leave both sides waiting on full pipes.
  while (!ended) {
    pollfd polled[2];
    nfds_t count = 0;
    if (toChild.get() >= 0) polled[count++] = {toChild.get(), POLLOUT, 0};
    polled[count++] = {fromChild.get(), POLLIN, 0};
    const int wait = millisecondsUntil(end);
    if (wait == 0) {
      timedOut = true;
      break;
    }
    const int ready = ::poll(polled, count, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    for (nfds_t i = 0; i < count; ++i) {
      if (polled[i].revents == 0) continue;
      if (polled[i].fd == toChild.get()) {
        // Closing toChild is what gives the child its end of file. For an empty file `written`
        // equals the size at once, so the pipe closes on the first round.
        const ssize_t put = ::write(toChild.get(), bytes.data() + written, bytes.size() - written);
        if (put > 0) written += static_cast<std::size_t>(put);
        // A child that stops reading early answers (or fails) on its own.
        if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == bytes.size()) toChild.reset();
      } else {
        char buffer[65536];
        const ssize_t got = ::read(fromChild.get(), buffer, sizeof buffer);
        if (got == 0) ended = true;
        if (got > 0) answer.append(buffer, static_cast<std::size_t>(got));
        if (got < 0 && errno != EAGAIN && errno != EINTR) ended = true;
        if (answer.size() > kMaxAnswerBytes) throw std::runtime_error("a reader answered too much");
      }
    }
  }
  toChild.reset();
  fromChild.reset();
  bool killed = timedOut;
  // After a timeout the deadline is now, so a child still running is killed at once; one that has
  // only closed its output gets until `end` to exit.
  const int status = child.reap(timedOut ? std::chrono::steady_clock::now() : end, killed);

  bool stopped = false;
  {
    const std::lock_guard stopLock(childrenMutex);
    stopped = stopping;
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    // SIGKILL can come from shutdown, the deadline or the hard CPU limit, so shutdown is checked
    // first. Other signals, such as SIGSEGV, are blamed on the file.
    if (stopped && signal == SIGKILL) throw ReadingStopped();
    if (killed || signal == SIGXCPU || signal == SIGKILL) throw DocumentError("The file took too long to read");
    throw DocumentError("The file is too large or too damaged to read");
  }
  Json result;
  try {
    result = Json::parse(answer);
  } catch (const std::exception&) {
    throw std::runtime_error("a reader's answer is no JSON (exit " + std::to_string(WEXITSTATUS(status)) + ")");
  }
  if (result.contains("draft")) return std::move(result.at("draft"));
  if (result.contains("error") && result.at("error").is_string()) {
    throw DocumentError(result.at("error").get<std::string>());
  }
  if (result.contains("failure") && result.at("failure").is_string()) {
    throw std::runtime_error("reader: " + result.at("failure").get<std::string>());
  }
  throw std::runtime_error("a reader's answer has no draft");
}

void stopReadingChildren() {
  const std::lock_guard lock(childrenMutex);
  // New reads are refused from here on; the killed children are reaped by the threads waiting in
  // readInChild.
  stopping = true;
  for (const pid_t pid : children) ::kill(pid, SIGKILL);
}

}  // namespace vts::reading
