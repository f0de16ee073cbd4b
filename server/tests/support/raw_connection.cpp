/*
 * Gives tests a bare TCP socket to the local server, so they can send arbitrary bytes and see what
 * comes back or whether the connection is closed. Received bytes can then be split into separate
 * HTTP answers by the parser at the end, which needs no socket.
 */
#include "support/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vts::test {

namespace {

// How long a read waits for the server before the test counts it as silent.
constexpr int kPatienceSeconds = 30;

sockaddr_in loopback(const std::string& address, std::uint16_t port) {
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &out.sin_addr) != 1) throw std::runtime_error("bad address " + address);
  return out;
}

}  // namespace

RawConnection::RawConnection(std::uint16_t port, const std::string& from) {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket_ < 0) throw std::runtime_error("socket failed");
  timeval patience{kPatienceSeconds, 0};
  // After this wait recv fails with EAGAIN or EWOULDBLOCK, which the reading methods tell apart
  // from a closed connection.
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  if (!from.empty()) {
    // Port 0 lets the system pick the local port.
    const sockaddr_in local = loopback(from, 0);
    if (bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
      throw std::runtime_error("bind to " + from + " failed: " + std::strerror(errno));
    }
  }
  const sockaddr_in server = loopback("127.0.0.1", port);
  if (connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    throw std::runtime_error(std::string("connect failed: ") + std::strerror(errno));
  }
}

RawConnection::~RawConnection() {
  if (socket_ >= 0) ::close(socket_);
}

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would by default
    // end the test process. send may take only part of the bytes, hence the loop.
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string RawConnection::readToEnd() {
  std::string out;
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      throw std::runtime_error("the server neither answered nor closed the connection; so far: " + out);
    }
    if (got <= 0) return out;  // closed, or reset after its answer
    out.append(chunk, static_cast<std::size_t>(got));
  }
}

// A byte received or a timeout gives false, an orderly end or another error true. A byte read here
// is consumed, so a later readToEnd lacks it.
bool RawConnection::closedByServer() {
  char byte;
  for (;;) {
    const ssize_t got = ::recv(socket_, &byte, 1, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) return true;
    return got < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

std::vector<RawAnswer> answersIn(std::string_view bytes) {
  std::vector<RawAnswer> out;
  while (!bytes.empty()) {
    RawAnswer& answer = out.emplace_back();
    const auto end = bytes.find("\r\n\r\n");
    // Twelve bytes are the least that hold a status: in "HTTP/1.1 200" the code starts at offset
    // 9.
    if (bytes.substr(0, 7) != "HTTP/1." || end == std::string_view::npos || bytes.size() < 12) {
      answer.body = std::string(bytes);
      break;
    }
    answer.status = std::stoi(std::string(bytes.substr(9, 3)));
    // Keeps the line break of the last header, so that each line of the head ends in CRLF.
    answer.head = std::string(bytes.substr(0, end + 2));
    bytes.remove_prefix(end + 4);
    std::string lower = answer.head;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t length = bytes.size();
    // The leading CRLF ties the match to the start of a header line; the searched text is 17
    // characters long, so the number follows at field + 17.
    if (const auto field = lower.find("\r\ncontent-length:"); field != std::string::npos) {
      // A body cut short gives what is there: a length of 10 with 4 bytes left takes 4.
      length = std::min<std::size_t>(length, std::stoul(lower.substr(field + 17)));
    }
    answer.body = std::string(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  return out;
}

}  // namespace vts::test
