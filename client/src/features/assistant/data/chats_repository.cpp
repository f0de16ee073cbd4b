/*
 * Supplies the assistant's stored chats from one of two stores, a hosted table or a table in
 * memory, picked by the backend provider. Hosted reads go through watchQuery, which gets a reader,
 * the table's name and a refresh stream; a save or removal adds an event to that stream's
 * controller once the server call has finished. The hosted work sits in free coroutines that take
 * their arguments by value, so these stay alive across a suspension. chatsProvider passes on the
 * stream of whichever repository is current.
 */
#include "features/assistant/data/chats_repository.h"

#include <algorithm>

#include "features/auth/domain/current_user.h"
#include "platform/async/awaitables.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/json_text.h"
#include "platform/data/rest_query.h"

namespace vt {

namespace {

const QString kTable = QStringLiteral("assistant_chats");

// Sorts its own by-value copy. The stable sort leaves chats with equal times in the order they had
// in the table.
QList<Chat> newestFirst(QList<Chat> chats) {
  std::stable_sort(chats.begin(), chats.end(),
                   [](const Chat& a, const Chat& b) { return a.updatedAt > b.updatedAt; });
  return chats;
}

Future<QList<Chat>> readChats(std::shared_ptr<HostedClient> client) {
  RestQuery query(kTable);
  // The place of nulls matters because of the limit: PostgreSQL puts nulls first in a descending
  // order, and rows without a time would then use up the 50 places.
  query.select(QStringLiteral("id, title, messages, updated_at"))
      .order(QStringLiteral("updated_at"), {.ascending = false, .nulls = RestQuery::Nulls::last})
      .limit(SupabaseChatsRepository::kListed);
  Future<JsonText> read = client->select(query);
  const JsonText rows = co_await read;
  QList<Chat> chats;
  rows.forEachItem([&](const Json& row) { chats << Chat::fromJson(row); });
  co_return chats;
}

Future<void> upsertChat(std::shared_ptr<HostedClient> client, QString firmId, Chat chat,
                        StreamController<RefreshEvent> refresh) {
  // Read only before the co_await below. The user's id is copied into the row by then, so a
  // session that changes during the request does not change what is written.
  const std::optional<Session>& session = client->currentSession();
  if (!session) throw std::runtime_error("a chat is stored for a signed-in user");
  Json messages = Json::array();
  for (const ChatMessage& message : chat.messages) messages.push_back(message.toJson());
  // The stored time is that of this save and not chat.updatedAt, so saving a chat moves it to the
  // front of the list.
  const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  Future<void> saved = client->upsert(kTable, Json{{"id", chat.id.toStdString()},
                                                   {"firm_id", firmId.toStdString()},
                                                   {"user_id", session->user.id.toStdString()},
                                                   {"title", chat.title.toStdString()},
                                                   {"messages", std::move(messages)},
                                                   {"updated_at", now.toStdString()}});
  co_await saved;
  // The event comes after the awaited upsert so that a new read finds the stored row; a failed
  // upsert throws above and adds none. The controller may have been closed during the wait.
  if (!refresh.isClosed()) refresh.add({});
}

Future<void> deleteChat(std::shared_ptr<HostedClient> client, QString id,
                        StreamController<RefreshEvent> refresh) {
  RestQuery filters(kTable);
  filters.eq(QStringLiteral("id"), id);
  Future<void> removed = client->remove(filters);
  co_await removed;
  if (!refresh.isClosed()) refresh.add({});
}

}  // namespace

SupabaseChatsRepository::SupabaseChatsRepository(std::shared_ptr<HostedClient> client, QString firmId)
    : client_(std::move(client)),
      firmId_(std::move(firmId)) {}

// The reader captures the client and not the repository, so it does not depend on this object once
// the stream is handed out.
Stream<QList<Chat>> SupabaseChatsRepository::watch() {
  auto client = client_;
  return watchQuery<QList<Chat>>(
      client_, [client] { return readChats(client); }, {kTable}, {.refresh = refresh_.stream()});
}

Future<void> SupabaseChatsRepository::save(Chat chat) { return upsertChat(client_, firmId_, std::move(chat), refresh_); }

Future<void> SupabaseChatsRepository::remove(QString id) { return deleteChat(client_, std::move(id), refresh_); }

Stream<QList<Chat>> LocalChatsRepository::watch() { return table_.watch().map(newestFirst); }

// Stores the chat with its own updatedAt, which watch sorts by; the hosted store writes the time
// of the save instead. The returned future is already complete.
Future<void> LocalChatsRepository::save(Chat chat) {
  const QString id = chat.id;
  table_.upsert([&id](const Chat& stored) { return stored.id == id; }, chat);
  return Future<void>::value();
}

Future<void> LocalChatsRepository::remove(QString id) {
  table_.remove([&id](const Chat& stored) { return stored.id == id; });
  return Future<void>::value();
}

// keepAlive holds the repository while nobody listens. The local store needs this most, since its
// chats live in the object itself.
const Provider<std::shared_ptr<ChatsRepository>> chatsRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<ChatsRepository> {
      // Watched before the backend is checked, although the local branch does not use the user: a
      // change of user then replaces the local repository too, and its table starts empty.
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      if (ref.watch(backendProvider) == Backend::local) return std::make_shared<LocalChatsRepository>();
      return std::make_shared<SupabaseChatsRepository>(ref.watch(supabaseClientProvider),
                                                       user ? user->teamId.value_or(QString()) : QString());
    },
    {.name = "chatsRepositoryProvider", .keepAlive = true});

const StreamProvider<QList<Chat>> chatsProvider(
    [](Ref& ref) { return ref.watch(chatsRepositoryProvider)->watch(); }, {.name = "chatsProvider"});

const Provider<bool> assistantAllowedProvider(
    [](Ref& ref) {
      if (ref.watch(backendProvider) == Backend::local) return true;
      return ref.watch(currentUserProvider).has_value();
    },
    {.name = "assistantAllowedProvider"});

}  // namespace vt
