#include "http/http_server.h"

#include "api/gzip.h"
#include "util/log.h"
#include "util/memory_trim.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <array>
#include <charconv>
#include <exception>
#include <limits>
#include <string_view>

namespace vts {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(120);
// How often a request waiting for its place asks for it again.
constexpr auto kPlacePoll = std::chrono::milliseconds(20);
// Pause before accepting again after a failed accept (out of descriptors).
constexpr auto kAcceptRetry = std::chrono::milliseconds(75);
// Request bodies at least this large are followed by a trim once answered.
constexpr std::uint64_t kTrimAfterBodyBytes = 1024 * 1024;
// Read size while dropping what a refused request still sends.
constexpr std::size_t kDrainChunk = 16 * 1024;
constexpr std::string_view kInternalError =
    R"({"code":"internal_error","message":"Internal server error","details":null,"hint":null})";
using Clock = std::chrono::steady_clock;

ApiResponse internalError() { return ApiResponse::json(500, std::string(kInternalError)); }

bool hasHeader(const ApiResponse& answer, beast::string_view name) {
  for (const auto& header : answer.headers)
    if (beast::iequals(header.first, name)) return true;
  return false;
}

// A parse error the client made (answered 400), as against a connection that
// ended or broke (closed without an answer).
bool malformed(const beast::error_code& error) {
  if (!error || error.category() != http::make_error_code(http::error::bad_method).category()) return false;
  return error != http::error::end_of_stream && error != http::error::partial_message &&
         error != http::error::need_more && error != http::error::need_buffer;
}

bool bodyless(int status) { return status / 100 == 1 || status == 204 || status == 304; }

std::string_view headerValue(const ApiResponse& answer, beast::string_view name) {
  for (const auto& header : answer.headers)
    if (beast::iequals(header.first, name)) return header.second;
  return {};
}

// A body worth compressing goes out gzipped to a client that takes it.
void compress(ApiResponse& answer) {
  if (answer.body.size() < kGzipFrom || hasHeader(answer, "Content-Encoding") ||
      !compressibleType(headerValue(answer, "Content-Type"))) {
    return;
  }
  answer.body = gzipped(answer.body);
  answer.headers.emplace_back("Content-Encoding", "gzip");
  answer.headers.emplace_back("Vary", "Accept-Encoding");
}

// The status line and header block of an answer, written into `out` (whose
// room is kept from one request to the next). An answer to HEAD says it
// carries no body.
void writeHead(std::string& out, unsigned version, bool keepAlive, bool headOnly, const ApiResponse& answer,
               bool sized = true) {
  out.clear();
  out += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
  char number[16];
  auto end = std::to_chars(number, number + sizeof number, answer.status).ptr;
  out.append(number, end);
  out += ' ';
  const auto reason = http::obsolete_reason(static_cast<http::status>(answer.status));
  out.append(reason.data(), reason.size());
  out += "\r\n";
  if (version == 10 && keepAlive) out += "Connection: keep-alive\r\n";
  if (version != 10 && !keepAlive) out += "Connection: close\r\n";
  if (!answer.body.empty() && !hasHeader(answer, "Content-Type")) {
    out += "Content-Type: application/json; charset=utf-8\r\n";
  }
  for (const auto& [name, value] : answer.headers) {
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
  }
  if (!bodyless(answer.status) && sized) {
    out += "Content-Length: ";
    end = std::to_chars(number, number + sizeof number, headOnly ? 0 : answer.body.size()).ptr;
    out.append(number, end);
    out += "\r\n";
  }
  out += "\r\n";
}

std::string whatFailed(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

// One HTTP/1.1 connection. A request's header is read first; what it may
// send is decided from it, and only then is its body read. Answers are
// written straight to the socket when it takes them at once (the usual
// case), and asynchronously otherwise. The timeouts are a deadline that each
// step moves, watched by a timer set again only when it fires (at the
// latest one header timeout ahead, so that a deadline moved nearer is kept),
// so that no request pays for setting a timer.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::string peer, ConnectionCounter::Place place,
          std::shared_ptr<const HttpHandlers> handlers, std::chrono::seconds headerTimeout,
          std::shared_ptr<BodyBudget> budget)
      : socket_(std::move(socket)), timer_(socket_.get_executor()), placeTimer_(socket_.get_executor()), peer_(std::move(peer)), place_(std::move(place)),
        budget_(std::move(budget)), handlers_(std::move(handlers)), headerTimeout_(headerTimeout) {}

  ~Session() {
    if (stream_) stream_->cancel();
  }

  tcp::socket::executor_type executor() { return socket_.get_executor(); }

  void start() {
    beast::error_code ignored;
    socket_.non_blocking(true, ignored);
    deadline_ = Clock::now() + headerTimeout_;
    watch();
    read();
  }

 private:
  void watch() {
    timer_.expires_at(std::min(deadline_, Clock::now() + headerTimeout_));
    timer_.async_wait([weak = weak_from_this()](beast::error_code error) {
      auto self = weak.lock();
      if (error || !self || !self->socket_.is_open()) return;
      if (Clock::now() >= self->deadline_) {
        // The place is given back before the client can see the connection end.
        self->place_.release();
        beast::error_code ignored;
        self->socket_.close(ignored);
        return;
      }
      self->watch();
    });
  }

  void read() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    // The request's own limit is set once its header is read. (Not boost::none:
    // this Beast takes a length over "none" for a length over the limit.)
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    version_ = 11;
    headOnly_ = false;
    gzip_ = false;
    deadline_ = Clock::now() + headerTimeout_;
    http::async_read_header(socket_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error == http::error::header_limit) return self->refuse(headerTooLarge());
                              if (malformed(error)) return self->refuse(malformedRequest(error.message()));
                              if (error) return self->close();
                              self->readBody();
                            });
  }

  void readBody() {
    const BeastRequest& header = parser_->get();
    version_ = header.version();
    keepAlive_ = header.keep_alive();
    headOnly_ = header.method() == http::verb::head;
    gzip_ = acceptsGzip(header);
    deadline_ = Clock::now() + kIdleTimeout;
    Admission admission;
    answered_ = false;
    if (!guarded(header, [&] { admission = handlers_->admit(header); })) return refuse(internalError());
    if (admission.refusal && admission.retry) return waitForPlace(std::move(admission), Clock::now() + headerTimeout_);
    if (admission.refusal) return refuse(std::move(*admission.refusal));
    admitted(std::move(admission));
  }

  // A request waiting for its place sends nothing more until it has one: its
  // body stays in the network's buffers, at no cost here.
  void waitForPlace(Admission admission, Clock::time_point until) {
    deadline_ = until + headerTimeout_;
    placeTimer_.expires_after(kPlacePoll);
    placeTimer_.async_wait([self = shared_from_this(), admission = std::move(admission), until](
                               beast::error_code error) mutable {
      if (error || !self->socket_.is_open()) return;
      auto place = admission.retry();
      if (place) {
        admission.refusal.reset();
        admission.place = std::move(place);
        return self->admitted(std::move(admission));
      }
      if (Clock::now() >= until) return self->refuse(std::move(*admission.refusal));
      self->waitForPlace(std::move(admission), until);
    });
  }

  void admitted(Admission admission) {
    deadline_ = Clock::now() + kIdleTimeout;
    requestPlace_ = std::move(admission.place);
    const auto length = parser_->content_length();
    if (length && *length > admission.bodyLimit) return refuse(bodyTooLarge(admission.bodyLimit));
    if (parser_->is_done()) return respond();
    // A chunked body may grow to its limit: that much is held for it.
    bodyBytes_ = length ? *length : admission.bodyLimit;
    if (!budget_->take(bodyBytes_, bodyHold_)) return refuse(bodiesBusy());
    parser_->body_limit(admission.bodyLimit);
    http::async_read(socket_, buffer_, *parser_,
                     [self = shared_from_this(), limit = admission.bodyLimit](beast::error_code error, std::size_t) {
                       if (error == http::error::body_limit) return self->refuse(bodyTooLarge(limit));
                       if (malformed(error)) return self->refuse(malformedRequest(error.message()));
                       if (error) return self->close();
                       self->respond();
                     });
  }

  // The request is kept until its answer is written: handlers that answer
  // later read it until then.
  void respond() {
    request_ = parser_->release();
    ++serial_;
    deadline_ = Clock::time_point::max();  // a slow answer is not an idle connection
    if (beast::websocket::is_upgrade(request_)) {
      std::optional<ApiResponse> refusal;
      if (!guarded(request_, [&] { refusal = handlers_->checkUpgrade(request_); })) return answer(internalError());
      if (!refusal) return takeOver();
      return answer(std::move(*refusal));
    }
    // An answer may come from a worker thread: it is taken on the connection's own.
    const bool ran = guarded(request_, [&] {
      handlers_->request(request_, peer_, [self = shared_from_this(), serial = serial_](ApiResponse reply) {
        net::dispatch(self->socket_.get_executor(), [self, serial, reply = std::move(reply)]() mutable {
          if (serial == self->serial_) self->answer(std::move(reply));
        });
      });
    });
    if (!ran) answer(internalError());
  }

  void takeOver() {
    timer_.cancel();
    beast::error_code ignored;
    socket_.non_blocking(false, ignored);
    try {
      handlers_->startWebSocket(beast::tcp_stream(std::move(socket_)), std::move(request_), std::move(place_));
    } catch (...) {
      log::error("starting a WebSocket: " + whatFailed(std::current_exception()));
    }
  }

  // Runs a call into the handlers; false when it threw (logged).
  template <class Call>
  bool guarded(const BeastRequest& request, Call&& call) {
    try {
      call();
      return true;
    } catch (...) {
      log::error(std::string(request.method_string()) + " " +
                 log::loggedTarget({request.target().data(), request.target().size()}) + ": " +
                 whatFailed(std::current_exception()));
      return false;
    }
  }

  // Each request is answered once: a handler that answers after it threw (and
  // was answered for) is not heard.
  void answer(ApiResponse reply) {
    if (answered_) return;
    answered_ = true;
    write(std::move(reply));
  }

  // An answer given without reading the rest of the request: the connection
  // closes after it.
  void refuse(ApiResponse reply) {
    answered_ = true;
    keepAlive_ = false;
    lingering_ = true;
    write(std::move(reply));
  }

  void write(ApiResponse reply) {
    if (reply.stream) return writeStream(std::move(reply));
    answerBytes_ = reply.body.size();
    if (gzip_ && !headOnly_ && !bodyless(reply.status)) {
      try {
        compress(reply);
      } catch (const std::exception& error) {
        log::error(std::string("compressing an answer: ") + error.what());
      }
    }
    writeHead(head_, version_, keepAlive_, headOnly_, reply);
    body_ = bodyless(reply.status) || headOnly_ ? std::string() : std::move(reply.body);
    const std::array<net::const_buffer, 2> buffers{net::buffer(head_), net::buffer(body_)};
    beast::error_code error;
    const std::size_t sent = socket_.write_some(buffers, error);
    if (!error && sent == head_.size() + body_.size()) return written();
    if (error && error != net::error::would_block && error != net::error::try_again) return close();
    auto rest = std::make_shared<beast::buffers_suffix<std::array<net::const_buffer, 2>>>(buffers);
    rest->consume(error ? 0 : sent);
    deadline_ = Clock::now() + kIdleTimeout;
    net::async_write(socket_, *rest, [self = shared_from_this(), rest](beast::error_code failure, std::size_t) {
      if (failure) return self->close();
      self->written();
    });
  }

  // An answer sent while it is made: in chunks (to HTTP/1.0, until the
  // connection closes). Each piece is written once the previous one is, so
  // the producer runs no further ahead than its stream's room.
  void writeStream(ApiResponse reply) {
    stream_ = std::move(reply.stream);
    if (headOnly_ || bodyless(reply.status)) {
      stream_->cancel();
      stream_.reset();
      return write(std::move(reply));
    }
    streamedBytes_ = 0;
    chunked_ = version_ != 10;
    if (!chunked_) keepAlive_ = false;
    if (chunked_) reply.headers.emplace_back("Transfer-Encoding", "chunked");
    writeHead(head_, version_, keepAlive_, false, reply, false);
    piece_.clear();
    sendStreamed(false);
  }

  void pumpStream() {
    if (!stream_) return;
    std::string piece;
    const auto next = stream_->take(piece, [weak = weak_from_this()] {
      if (auto self = weak.lock()) net::post(self->socket_.get_executor(), [self] { self->pumpStream(); });
    });
    switch (next) {
      case BodyStream::Next::wait: return;
      case BodyStream::Next::failed:
        stream_.reset();
        return close();
      case BodyStream::Next::end:
        stream_.reset();
        head_ = chunked_ ? "0\r\n\r\n" : "";
        piece_.clear();
        return sendStreamed(true);
      case BodyStream::Next::piece:
        if (piece.empty()) return pumpStream();
        streamedBytes_ += piece.size();
        head_.clear();
        if (chunked_) {
          char size[20];
          head_.append(size, std::to_chars(size, size + sizeof size, piece.size(), 16).ptr);
          head_ += "\r\n";
        }
        piece_ = std::move(piece);
        return sendStreamed(false);
    }
  }

  // Writes head_, piece_ and (in chunks) the piece's line end.
  void sendStreamed(bool last) {
    static constexpr std::string_view kLineEnd = "\r\n";
    const bool framed = chunked_ && !piece_.empty();
    const std::array<net::const_buffer, 3> buffers{net::buffer(head_), net::buffer(piece_),
                                                   net::buffer(kLineEnd.data(), framed ? kLineEnd.size() : 0)};
    deadline_ = Clock::now() + kIdleTimeout;
    net::async_write(socket_, buffers, [self = shared_from_this(), last](beast::error_code failure, std::size_t) {
      if (failure) return self->close();
      std::string().swap(self->piece_);
      if (!last) return self->pumpStream();
      self->answerBytes_ = self->streamedBytes_;
      self->written();
    });
  }

  // A large body's memory is given back once it is sent, not kept while the
  // connection waits for its next request.
  void written() {
    requestPlace_.reset();
    std::string().swap(body_);
    if (bodyBytes_ > 0) {
      // The request's body, too, is freed once it has been answered.
      request_ = BeastRequest();
      bodyHold_.release();
      if (bodyBytes_ >= kTrimAfterBodyBytes) buffer_.shrink_to_fit();
    }
    if (answerBytes_ >= kTrimAfterBytes || bodyBytes_ >= kTrimAfterBodyBytes) releaseFreedMemory();
    bodyBytes_ = 0;
    if (lingering_) return linger();
    if (!keepAlive_) return close();
    read();
  }

  // After a refusal the client may still be sending its request. Closing a
  // socket with unread data resets the connection, and the client may lose
  // the answer with it; so what arrives is read and dropped until the client
  // closes, for at most a header timeout.
  void linger() {
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    deadline_ = Clock::now() + headerTimeout_;
    buffer_.clear();
    drain();
  }

  void drain() {
    socket_.async_read_some(buffer_.prepare(kDrainChunk),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->close();
                              self->drain();
                            });
  }

  void close() {
    bodyHold_.release();
    requestPlace_.reset();
    if (stream_) {
      stream_->cancel();
      stream_.reset();
    }
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    timer_.cancel();
    placeTimer_.cancel();
  }

  tcp::socket socket_;
  net::steady_timer timer_;
  net::steady_timer placeTimer_;  // while a request waits for its place
  Clock::time_point deadline_;
  const std::string peer_;
  ConnectionCounter::Place place_;
  std::shared_ptr<BodyBudget> budget_;
  BodyBudget::Hold bodyHold_;  // of the request's body, until it is answered
  std::shared_ptr<void> requestPlace_;  // the admission's place, until it is answered
  std::uint64_t bodyBytes_ = 0;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  BeastRequest request_;
  std::uint64_t serial_ = 0;  // of the request being answered
  unsigned version_ = 11;
  bool keepAlive_ = true;
  bool headOnly_ = false;
  bool gzip_ = false;  // the request takes gzip
  std::size_t answerBytes_ = 0;  // of the answer being written, before compression
  std::shared_ptr<BodyStream> stream_;  // of an answer being sent while it is made
  std::string piece_;                   // the stream's piece being written
  std::size_t streamedBytes_ = 0;
  bool chunked_ = false;
  bool answered_ = false;
  bool lingering_ = false;
  std::string head_;
  std::string body_;
  std::shared_ptr<const HttpHandlers> handlers_;
  const std::chrono::seconds headerTimeout_;
};

}  // namespace

HttpServer::HttpServer(std::vector<boost::asio::io_context*> contexts, const std::string& address,
                       std::uint16_t port, HttpHandlers handlers, ConnectionLimits limits)
    : contexts_(std::move(contexts)),
      acceptor_(*contexts_.at(0), tcp::endpoint(boost::asio::ip::make_address(address), port)),
      acceptRetry_(*contexts_.at(0)),
      handlers_(std::make_shared<const HttpHandlers>(std::move(handlers))),
      headerTimeout_(limits.headerTimeout),
      counter_(ConnectionCounter::make(limits.perAddress, limits.total)),
      budget_(BodyBudget::make(limits.bodyBudget)) {}

void HttpServer::start() { accept(); }

std::uint16_t HttpServer::port() const { return acceptor_.local_endpoint().port(); }

void HttpServer::accept() {
  auto& context = *contexts_[next_++ % contexts_.size()];
  acceptor_.async_accept(context, [this](beast::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted) return;
    if (error) return acceptLater();
    try {
      serve(std::move(socket));
    } catch (const std::exception& failure) {
      log::error(std::string("taking a connection: ") + failure.what());
    }
    accept();
  });
}

// A failed accept (out of descriptors, mostly) would fail again at once:
// accepting again straight away would keep a core busy and starve the
// connections being answered.
void HttpServer::acceptLater() {
  acceptRetry_.expires_after(kAcceptRetry);
  acceptRetry_.async_wait([this](beast::error_code error) {
    if (!error) accept();
  });
}

void HttpServer::serve(tcp::socket socket) {
  beast::error_code error;
  const auto peer = socket.remote_endpoint(error);
  if (error) return;
  auto place = counter_->enter(peer.address());
  if (!place) return;  // over a cap: closed at once
  socket.set_option(tcp::no_delay(true), error);
  auto session = std::make_shared<Session>(std::move(socket), peer.address().to_string(), std::move(place), handlers_,
                                           headerTimeout_, budget_);
  net::post(session->executor(), [session] { session->start(); });
}

}  // namespace vts
