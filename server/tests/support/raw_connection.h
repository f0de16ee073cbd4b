#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vts::test {

// A plain TCP connection to 127.0.0.1:port for writing requests byte by
// byte, as a misbehaving client would. Reads give up after a generous wait
// so that a server that never answers fails the test instead of hanging it.
class RawConnection {
 public:
  // `from`: the local address to connect from (any of 127.0.0.0/8), "" for the usual.
  explicit RawConnection(std::uint16_t port, const std::string& from = {});
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False when the server has closed or reset the connection.
  bool send(std::string_view bytes);
  // Everything the server sends until it closes the connection.
  std::string readToEnd();
  // Whether the server closes (or resets) the connection without sending anything.
  bool closedByServer();

 private:
  int socket_ = -1;
};

// One answer read from raw bytes: status, header block, body.
struct RawAnswer {
  int status = 0;  // 0 for bytes that do not start an answer (then all in `body`)
  std::string head;
  std::string body;
};
// The answers in what a connection received, one after the other; each
// body is as long as its Content-Length says (the rest when it has none).
std::vector<RawAnswer> answersIn(std::string_view bytes);

}  // namespace vts::test
