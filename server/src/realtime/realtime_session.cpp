#include "realtime/realtime_session.h"

#include <boost/asio/post.hpp>

#include "realtime/realtime_hub.h"
#include "util/json_input.h"

namespace vts {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

// What one socket may hold: a client that never reads is closed once its
// unsent messages pass this bound (it reconnects and reads afresh).
constexpr std::size_t kOutboxBytes = 8 * 1024 * 1024;
constexpr std::size_t kChannelsPerSocket = 256;
constexpr std::size_t kListenersPerChannel = 64;
constexpr std::size_t kEchoBytes = 128;  // of a client's text quoted back

// Error messages quote at most a short prefix of what the client sent.
std::string errorMessage(const Json& channel, const std::string& message) {
  Json out = Json::object();
  out["type"] = "error";
  out["channel"] = channel.is_string() ? Json(validUtf8(channel.get_ref<const std::string&>(), kEchoBytes))
                                       : Json(nullptr);
  out["message"] = validUtf8(message, 2 * kEchoBytes);
  return dumpSafe(out);
}

std::string textMember(const Json& message, const char* key) {
  auto it = message.find(key);
  return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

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
    try {
      self->onMessage(text);
    } catch (const std::exception&) {
      self->send(errorMessage(nullptr, "the message could not be handled"));
    }
    self->read();
  });
}

void RealtimeSession::onMessage(const std::string& text) {
  Json message;
  try {
    message = parseClientJson(text, "a message");
  } catch (const JsonInputError& error) {
    return send(errorMessage(nullptr, error.what()));
  }
  if (!message.is_object()) return send(errorMessage(nullptr, "a message must be a JSON object"));
  const std::string type = textMember(message, "type");
  const Json channel = message.contains("channel") ? message["channel"] : Json(nullptr);

  if (type == "access_token") {
    const std::string token = textMember(message, "token");
    const TokenCheck check = hub_.checkToken(token);
    std::lock_guard lock(mutex_);
    if (check.claims) {
      userId_ = check.claims->userId;
      token_ = token;
      expiresAt_ = check.claims->expiresAt;
    } else {
      userId_.clear();
      token_.clear();
      expiresAt_ = 0;
    }
    if (!check.claims) send(errorMessage(nullptr, check.error));
    return;
  }
  if (type == "join") {
    if (!channel.is_string()) return send(errorMessage(channel, "a join names its channel"));
    if (channel.get_ref<const std::string&>().size() > kEchoBytes) {
      return send(errorMessage(channel, "a channel name has at most " + std::to_string(kEchoBytes) + " bytes"));
    }
    std::vector<ChannelListener> listeners;
    try {
      if (!message.contains("listeners") || !message["listeners"].is_array()) {
        throw std::invalid_argument("a join carries a list of listeners");
      }
      if (message["listeners"].size() > kListenersPerChannel) {
        throw std::invalid_argument("a channel has at most " + std::to_string(kListenersPerChannel) + " listeners");
      }
      for (const auto& listener : message["listeners"]) {
        listeners.push_back(parseChannelListener(listener, hub_.catalogue()));
      }
    } catch (const std::invalid_argument& error) {
      return send(errorMessage(channel, error.what()));
    }
    {
      std::lock_guard lock(mutex_);
      const std::string& name = channel.get_ref<const std::string&>();
      if (channels_.size() >= kChannelsPerSocket && !channels_.contains(name)) {
        return send(errorMessage(channel, "a connection joins at most " + std::to_string(kChannelsPerSocket) +
                                              " channels"));
      }
      channels_[name] = std::move(listeners);
    }
    Json joined = Json::object();
    joined["type"] = "joined";
    joined["channel"] = channel;
    return send(dumpSafe(joined));
  }
  if (type == "leave") {
    if (channel.is_string()) {
      std::lock_guard lock(mutex_);
      channels_.erase(channel.get<std::string>());
    }
    return;
  }
  send(errorMessage(channel, "unknown message type \"" + type + "\""));
}

std::optional<RealtimeSession::Delivery> RealtimeSession::match(const Change& change, long long now) {
  std::lock_guard lock(mutex_);
  if (userId_.empty() || expiresAt_ <= now) return std::nullopt;
  Delivery delivery{userId_, token_, {}};
  for (const auto& [name, listeners] : channels_) {
    for (const auto& listener : listeners) {
      if (listener.matches(change)) delivery.targets.emplace_back(name, listener.id);
    }
  }
  if (delivery.targets.empty()) return std::nullopt;
  return delivery;
}

void RealtimeSession::send(std::string text) {
  boost::asio::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
    if (self->closed_) return;
    if (self->outboxBytes_ + text.size() > kOutboxBytes) {
      // A client that does not read what it is sent: drop it rather than queue without end.
      // The queued texts stay until the pending write has ended.
      self->closed_ = true;
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws_).socket().close(ignored);
      return;
    }
    self->outboxBytes_ += text.size();
    self->outbox_.push_back(std::move(text));
    if (self->outbox_.size() == 1) self->write();
  });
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
