#include "realtime/realtime_session.h"

#include <boost/beast/core/buffers_to_string.hpp>

// The session's WebSocket: the accept, the reads, the writes and the close,
// apart from the messages' meaning (realtime_session.cpp).

namespace vts {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

RealtimeSession::RealtimeSession(beast::tcp_stream stream, RealtimeHub& hub, ConnectionCounter::Place place)
    : ws_(std::move(stream)), hub_(hub), place_(std::move(place)) {}

void RealtimeSession::start(BeastRequest request) {
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.read_message_max(1024 * 1024);
  ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
    if (error) return;
    self->hub_.add(self);
    self->read();
  });
}

void RealtimeSession::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) return;  // closed: the hub forgets the session once it is released
    std::string text = beast::buffers_to_string(self->buffer_.data());
    self->buffer_.consume(self->buffer_.size());
    self->received(text);
    self->read();
  });
}

// The queued texts stay until the pending write has ended.
void RealtimeSession::close() {
  closed_ = true;
  pending_.clear();
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

void RealtimeSession::write() {
  ws_.text(true);
  ws_.async_write(boost::asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error || self->outbox_.empty()) return;
    self->outboxBytes_ -= self->outbox_.front().size();
    self->outbox_.pop_front();
    if (!self->outbox_.empty()) self->write();
  });
}

}  // namespace vts
