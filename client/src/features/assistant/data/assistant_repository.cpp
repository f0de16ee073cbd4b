/*
 * Turns a conversation into a request and the service's answer, or its refusal, into an
 * AssistantReply. The hosted repository builds the body and hands it to ask(), which reads success
 * and failure through the same function. The local one waits briefly and returns a fixed text. The
 * provider at the end chooses between them by backend.
 */
#include "features/assistant/data/assistant_repository.h"

#include "features/assistant/assistant_texts.h"
#include "platform/async/awaitables.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_error.h"
#include "platform/l10n/app_l10n_provider.h"

namespace vt {

namespace {

// Client and body are taken by value, so the coroutine keeps both alive while it waits. Status 200
// stands for a call that returned normally; a FunctionError replaces status, answer and fallback
// together. Other exceptions are not caught here.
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

// The client's name is sent even when empty, while company_id is left out: without either, the
// body holds just messages and "selected_client": "".
Json SupabaseAssistantRepository::body(const QList<ChatMessage>& messages, const QString& selectedClient,
                                       const QString& companyId) {
  Json list = Json::array();
  for (const ChatMessage& message : messages) list.push_back(message.toApi());
  Json body{{"messages", std::move(list)}, {"selected_client", selectedClient.toStdString()}};
  if (!companyId.isEmpty()) body["company_id"] = companyId.toStdString();
  return body;
}

Future<AssistantReply> SupabaseAssistantRepository::send(QList<ChatMessage> messages, QString selectedClient,
                                                         QString companyId) {
  // The body is complete before the call starts, so ask() needs nothing from this repository
  // afterwards.
  return ask(client_, body(messages, selectedClient, companyId));
}

Future<AssistantReply> LocalAssistantRepository::send(QList<ChatMessage>, QString, QString) {
  // Copied before the wait, so that the text can be read afterwards without touching the
  // repository, which may be gone by then.
  const std::shared_ptr<const AppL10n> l10n = l10n_;
  Future<void> wait = delay(std::chrono::milliseconds(300));
  co_await wait;
  AssistantReply reply;
  reply.parts << TextPart{assistant_texts::localAnswer.in(*l10n)};
  co_return reply;
}

// As backendRepositoryProvider declares a repository, but the local one
// answers in the window's language.
const Provider<std::shared_ptr<AssistantRepository>> assistantRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<AssistantRepository> {
      // The language is watched only in the local branch, as the hosted repository does not use
      // it.
      if (ref.watch(backendProvider) == Backend::local)
        return std::make_shared<LocalAssistantRepository>(ref.watch(appL10nProvider));
      return std::make_shared<SupabaseAssistantRepository>(ref.watch(supabaseClientProvider));
    },
    {.name = "assistantRepositoryProvider", .keepAlive = true});

}  // namespace vt
