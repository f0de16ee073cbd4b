#include "features/assistant/data/assistant_repository.h"

#include "platform/async/awaitables.h"
#include "platform/data/backend_repository_provider.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_error.h"

namespace vt {

namespace {

Future<AssistantReply> ask(std::shared_ptr<HostedData> client, Json body) {
  Json answer;
  int status = 200;
  QString fallback;
  try {
    Future<Json> call = client->invokeFunction(QStringLiteral("assistant"), body);
    answer = co_await call;
  } catch (const FunctionError& error) {
    status = error.status();
    answer = error.body();
    fallback = error.message();
  }
  co_return readAssistantAnswer(status, answer, fallback);
}

}  // namespace

Json SupabaseAssistantRepository::body(const QList<ChatMessage>& messages, const QString& selectedClient) {
  Json list = Json::array();
  for (const ChatMessage& message : messages) list.push_back(message.toApi());
  return Json{{"messages", std::move(list)}, {"selected_client", selectedClient.toStdString()}};
}

Future<AssistantReply> SupabaseAssistantRepository::send(QList<ChatMessage> messages, QString selectedClient) {
  return ask(client_, body(messages, selectedClient));
}

Future<AssistantReply> LocalAssistantRepository::send(QList<ChatMessage>, QString) {
  Future<void> wait = delay(std::chrono::milliseconds(300));
  co_await wait;
  AssistantReply reply;
  reply.parts << TextPart{QStringLiteral(
      "Kontabilisti punon në versionin online, me llogarinë e zyrës. Këtu është demonstrimi pa model.")};
  co_return reply;
}

const Provider<std::shared_ptr<AssistantRepository>> assistantRepositoryProvider =
    backendRepositoryProvider<AssistantRepository, LocalAssistantRepository, SupabaseAssistantRepository>(
        "assistantRepositoryProvider");

}  // namespace vt
