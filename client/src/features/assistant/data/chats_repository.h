#pragma once

#include <QList>
#include <memory>

#include "features/assistant/domain/chat.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/in_memory_table.h"
#include "platform/data/supabase_watch.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

class HostedClient;

// The stored conversations of the signed-in user.
class ChatsRepository {
 public:
  virtual ~ChatsRepository() = default;
  // The stored chats, newest first.
  virtual Stream<QList<Chat>> watch() = 0;
  // Stores the chat, replacing a stored one with the same id.
  virtual Future<void> save(Chat chat) = 0;
  virtual Future<void> remove(QString id) = 0;
};

// The hosted table "assistant_chats": the server keeps each user to his own
// rows; the list holds the 50 saved last.
class SupabaseChatsRepository : public ChatsRepository {
 public:
  static constexpr int kListed = 50;
  SupabaseChatsRepository(std::shared_ptr<HostedClient> client, QString firmId);
  Stream<QList<Chat>> watch() override;
  Future<void> save(Chat chat) override;
  Future<void> remove(QString id) override;

 private:
  std::shared_ptr<HostedClient> client_;
  QString firmId_;
  StreamController<RefreshEvent> refresh_{{.broadcast = true}};
};

// Chats in memory, lost with the signed-in user or the backend.
class LocalChatsRepository : public ChatsRepository {
 public:
  Stream<QList<Chat>> watch() override;
  Future<void> save(Chat chat) override;
  Future<void> remove(QString id) override;

 private:
  InMemoryTable<Chat> table_;
};

// Rebuilt with a new repository when the user or the backend changes.
extern const Provider<std::shared_ptr<ChatsRepository>> chatsRepositoryProvider;
extern const StreamProvider<QList<Chat>> chatsProvider;
// Whether the launcher offers the assistant: always on the local backend,
// to every signed-in user on the hosted one.
extern const Provider<bool> assistantAllowedProvider;

}  // namespace vt
