/*
 * Does the child's half of a document read: takes the file from standard input, turns it into
 * words, laid-out text and then a draft, and writes one JSON object to standard output. Each
 * outcome of the command goes through answer(), which ends the process, so nothing after such a
 * call runs.
 */
#include "reading/read_command.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>
#include <stdexcept>

#include "reading/page_layout.h"
#include "util/json_input.h"

namespace vts::reading {

namespace {

// The largest file a reading child accepts; the function refuses larger ones first.
constexpr std::size_t kMaxInputBytes = 4 * 1024 * 1024;

// False both when a read fails and when more than `limit` bytes arrive; a read interrupted by a
// signal is retried. The limit is checked after each append, so `into` can exceed it by up to one
// buffer.
bool readAll(int fd, std::string& into, std::size_t limit) {
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    into.append(buffer, static_cast<std::size_t>(got));
    if (into.size() > limit) return false;
  }
}

// A pipe may take only part of the text, so writing resumes at `done` until all of it is out.
bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Leaves without running the libraries' teardown: the answer is written.
[[noreturn]] void answer(const Json& value) { _exit(writeAll(STDOUT_FILENO, value.dump()) ? 0 : 1); }

}  // namespace

Json readDraft(const std::string& bytes, MediaType type, PartnerSide side, const ReadBounds& bounds) {
  const DocumentWords words = readDocument(bytes, type, bounds);
  // A hostile PDF may carry text that is no valid UTF-8.
  const std::string text = validUtf8(layoutText(words.pages));
  return draftJson(readInvoiceText(text, side));
}

int runReadDocumentCommand(const std::vector<std::string>& args) {
  // The child ends with the thread that started it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  MediaType type{};
  // args[0] is the command's name, so a valid call has three arguments after it.
  if (args.size() != 4 || !mediaTypeOf(args[1], type) || (args[2] != "sale" && args[2] != "purchase")) {
    answer(Json{{"failure", "read-document: wrong arguments"}});
  }
  ReadBounds bounds;
  try {
    bounds.ocrMilliseconds = std::stoi(args[3]);
  } catch (const std::exception&) {
    answer(Json{{"failure", "read-document: wrong OCR time"}});
  }
  std::string bytes;
  if (!readAll(STDIN_FILENO, bytes, kMaxInputBytes)) answer(Json{{"error", "The file is larger than 4 MB"}});
  try {
    answer(Json{{"draft", readDraft(bytes, type, args[2] == "sale" ? PartnerSide::buyer : PartnerSide::seller,
                                    bounds)}});
  } catch (const DocumentError& error) {
    answer(Json{{"error", error.what()}});
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so it must be caught before it to count as the user's
    // error and not as a failure.
    answer(Json{{"error", "The file is too large to read"}});
  } catch (const std::exception& error) {
    answer(Json{{"failure", error.what()}});
  }
}

}  // namespace vts::reading
