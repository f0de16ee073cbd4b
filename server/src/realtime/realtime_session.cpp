/*
 * Handles one client's messages and sends it the changes its listeners match. An offered change is
 * matched, its token checked and the user's access looked up; it then goes out at once or waits in
 * a queue until the answer arrives, so that a slow answer holds back later changes instead of
 * letting them overtake. Sign-in and channels are guarded by the mutex, while the outbox and the
 * waiting queue belong to the socket's own thread. Work from elsewhere is therefore posted to that
 * thread.
 */
#include "realtime/realtime_session.h"

#include <boost/asio/post.hpp>

#include "realtime/realtime_hub.h"
#include "util/json_input.h"

namespace vts {

namespace {

// What one socket may hold: a client that never reads is closed once its
// unsent messages pass this bound (it reconnects and reads afresh).
constexpr std::size_t kOutboxBytes = 8 * 1024 * 1024;
// Changes waiting for their user's access answer; past this the socket is
// closed as above (the database does not answer, or far too slowly).
constexpr std::size_t kPendingChanges = 100000;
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

// A member of another type counts as missing, so a numeric "type" ends as an unknown message type.
std::string textMember(const Json& message, const char* key) {
  auto it = message.find(key);
  return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void RealtimeSession::received(const std::string& text) {
  try {
    onMessage(text);
  } catch (const std::exception&) {
    send(errorMessage(nullptr, "the message could not be handled"));
  }
}

// A good access token and a leave get no reply; a join is answered with "joined" or an error.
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
    // Checked before taking the lock, so the mutex is not held during the check.
    const TokenCheck check = hub_.checkToken(token);
    std::lock_guard lock(mutex_);
    if (check.claims) {
      userId_ = check.claims->userId;
      token_ = token;
      expiresAt_ = check.claims->expiresAt;
    } else {
      // A refused token signs the user out. The channels stay joined, but match() finds nobody
      // until a good token arrives.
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
    // Collected outside channels_, so one bad listener refuses the whole join and leaves an
    // earlier join of that name as it was.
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
      // Joining a name again replaces its entry, so it is allowed even at the limit.
      if (channels_.size() >= kChannelsPerSocket && !channels_.contains(name)) {
        return send(errorMessage(channel, "a connection joins at most " + std::to_string(kChannelsPerSocket) +
                                              " channels"));
      }
      // The new join number marks targets matched under the previous join as outdated, and the
      // count restarts so that the first change gets number 1.
      channels_[name] = Channel{std::move(listeners), ++joins_, 0};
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

// Copies the user and token so that the caller can go on without the lock. Two listeners of one
// channel that both match give two targets, hence two messages with a number each. A token
// expiring exactly at `now` no longer counts.
std::optional<RealtimeSession::Delivery> RealtimeSession::match(const Change& change, long long now) {
  std::lock_guard lock(mutex_);
  if (userId_.empty() || expiresAt_ <= now) return std::nullopt;
  Delivery delivery{userId_, token_, {}};
  for (const auto& [name, channel] : channels_) {
    for (const auto& listener : channel.listeners) {
      if (listener.matches(change)) delivery.targets.push_back({name, listener.id, channel.join});
    }
  }
  if (delivery.targets.empty()) return std::nullopt;
  return delivery;
}

void RealtimeSession::offer(const std::shared_ptr<const ChangeBatch>& batch, std::size_t index, long long now,
                            std::uint64_t round) {
  if (closed_) return;
  const Change& change = batch->changes[index];
  // Done before matching, so the gap shows even if this change concerns none of the listeners.
  if (change.afterLoss) skipSeq();
  auto delivery = match(change, now);
  if (!delivery || !tokenHolds(delivery->token, round)) return;
  auto& checker = hub_.checker();
  const auto visible = checker.known(delivery->userId, change);
  Pending pending{batch, index, std::move(delivery->targets), visible};
  // The shortcut is taken only when nothing waits, otherwise this change would overtake earlier
  // ones. An invisible change uses up no sequence number, so the client sees no gap.
  if (pending_.empty() && visible) {
    if (*visible) deliver(pending);
    return;
  }
  if (pending_.size() >= kPendingChanges) return close();
  // Identifies the entry however many leave the front meanwhile: with firstPending_ at 7 and three
  // waiting, the new one is 10.
  const std::uint64_t sequence = firstPending_ + pending_.size();
  pending_.push_back(std::move(pending));
  // The answer is already known; the entry waits only for those ahead of it.
  if (visible) return;
  // The weak pointer keeps an outstanding question from holding the session open. The answer is
  // posted because pending_ may be touched only on the socket's thread.
  checker.ask(delivery->userId, change, [weak = weak_from_this(), sequence](bool answer) {
    auto self = weak.lock();
    if (!self) return;
    boost::asio::post(self->ws_.get_executor(), [self, sequence, answer] { self->answered(sequence, answer); });
  });
}

// The token is checked once per piece of changes, not for each of them:
// they reached the socket together.
bool RealtimeSession::tokenHolds(const std::string& token, std::uint64_t round) {
  // The hub numbers its pieces from 1 and tokenRound_ starts at 0, so the first call does check. A
  // token replaced within a piece is checked anew.
  if (round != tokenRound_ || token != tokenChecked_) {
    tokenRound_ = round;
    tokenChecked_ = token;
    tokenValid_ = hub_.checkToken(token).claims.has_value();
  }
  return tokenValid_;
}

void RealtimeSession::answered(std::uint64_t sequence, bool visible) {
  // The first comparison also keeps the unsigned subtraction from wrapping around.
  if (sequence < firstPending_ || sequence - firstPending_ >= pending_.size()) return;
  pending_[sequence - firstPending_].visible = visible;
  deliverReady();
}

void RealtimeSession::deliverReady() {
  // Stops at the first unanswered change. With 7, 8 and 9 waiting, an answer for 8 sends nothing;
  // once 7 is answered both leave the queue, and 9 is in front.
  while (!closed_ && !pending_.empty() && pending_.front().visible) {
    if (*pending_.front().visible) deliver(pending_.front());
    pending_.pop_front();
    ++firstPending_;
  }
}

// Changes were lost before this one: each channel skips a number, so that
// its client sees the gap and reads afresh.
void RealtimeSession::skipSeq() {
  std::lock_guard lock(mutex_);
  // If 4 was the last number sent, the next change goes out as 6.
  for (auto& [name, channel] : channels_) ++channel.sent;
}

// A change matched before its channel was left or joined again belongs to
// a join that is over: it is not sent.
void RealtimeSession::deliver(const Pending& pending) {
  const std::string& tail = pending.batch->tails[pending.index];
  for (const auto& target : pending.targets) {
    std::uint64_t seq = 0;
    {
      std::lock_guard lock(mutex_);
      auto channel = channels_.find(target.channel);
      if (channel == channels_.end() || channel->second.join != target.join) continue;
      // Numbered on delivery, not when matched, so changes withheld from the user leave no hole.
      seq = ++channel->second.sent;
    }
    // The head ends in a comma and the shared tail begins at "event" and closes the object, so
    // joining them gives the complete message.
    std::string head = "{\"type\":\"change\",\"channel\":" + Json(target.channel).dump() +
                       ",\"listener\":" + target.listener.dump() + ",\"seq\":" + std::to_string(seq) + ",";
    std::string message;
    message.reserve(head.size() + tail.size());
    message += head;
    message += tail;
    enqueue(std::move(message));
  }
}

void RealtimeSession::send(std::string text) {
  // Posted even when called on the socket's thread, and it keeps the session alive until it has
  // run. deliver() is already on that thread and calls enqueue directly.
  boost::asio::post(ws_.get_executor(),
                    [self = shared_from_this(), text = std::move(text)]() mutable { self->enqueue(std::move(text)); });
}

void RealtimeSession::enqueue(std::string text) {
  if (closed_) return;
  if (outboxBytes_ + text.size() > kOutboxBytes) {
    // A client that does not read what it is sent: drop it rather than queue without end.
    return close();
  }
  outboxBytes_ += text.size();
  outbox_.push_back(std::move(text));
  // Beast allows one write at a time on a stream, so a write is started here only if the queue was
  // empty.
  if (outbox_.size() == 1) write();
}

}  // namespace vts
