#include "realtime/realtime_session.h"

#include <boost/asio/post.hpp>

#include "realtime/realtime_hub.h"

namespace vts {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

Json errorMessage(const Json& channel, const std::string& message) {
  Json out = Json::object();
  out["type"] = "error";
  out["channel"] = channel;
  out["message"] = message;
  return out;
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
    self->onMessage(text);
    self->read();
  });
}

void RealtimeSession::onMessage(const std::string& text) {
  Json message;
  try {
    message = Json::parse(text);
  } catch (const Json::exception&) {
    return send(errorMessage(nullptr, "a message must be a JSON object").dump());
  }
  if (!message.is_object()) return send(errorMessage(nullptr, "a message must be a JSON object").dump());
  const std::string type = message.value("type", "");
  const Json channel = message.contains("channel") ? message["channel"] : Json(nullptr);

  if (type == "access_token") {
    const std::string token = message.contains("token") && message["token"].is_string()
                                  ? message["token"].get<std::string>() : std::string();
    const TokenCheck check = hub_.checkToken(token);
    std::lock_guard lock(mutex_);
    if (check.claims) {
      userId_ = check.claims->userId;
      expiresAt_ = check.claims->expiresAt;
    } else {
      userId_.clear();
      expiresAt_ = 0;
    }
    if (!check.claims) send(errorMessage(nullptr, check.error).dump());
    return;
  }
  if (type == "join") {
    if (!channel.is_string()) return send(errorMessage(channel, "a join names its channel").dump());
    std::vector<ChannelListener> listeners;
    try {
      if (!message.contains("listeners") || !message["listeners"].is_array()) {
        throw std::invalid_argument("a join carries a list of listeners");
      }
      for (const auto& listener : message["listeners"]) {
        listeners.push_back(parseChannelListener(listener, hub_.catalogue()));
      }
    } catch (const std::invalid_argument& error) {
      return send(errorMessage(channel, error.what()).dump());
    }
    {
      std::lock_guard lock(mutex_);
      channels_[channel.get<std::string>()] = std::move(listeners);
    }
    Json joined = Json::object();
    joined["type"] = "joined";
    joined["channel"] = channel;
    return send(joined.dump());
  }
  if (type == "leave") {
    if (channel.is_string()) {
      std::lock_guard lock(mutex_);
      channels_.erase(channel.get<std::string>());
    }
    return;
  }
  send(errorMessage(channel, "unknown message type \"" + type + "\"").dump());
}

std::optional<RealtimeSession::Delivery> RealtimeSession::match(const Change& change, long long now) {
  std::lock_guard lock(mutex_);
  if (userId_.empty() || expiresAt_ <= now) return std::nullopt;
  Delivery delivery{userId_, {}};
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
    self->outbox_.push_back(std::move(text));
    if (self->outbox_.size() == 1) self->write();
  });
}

void RealtimeSession::write() {
  ws_.text(true);
  ws_.async_write(boost::asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) return;
    self->outbox_.pop_front();
    if (!self->outbox_.empty()) self->write();
  });
}

}  // namespace vts
