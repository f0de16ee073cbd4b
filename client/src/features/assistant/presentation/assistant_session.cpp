#include "features/assistant/presentation/assistant_session.h"

#include "features/assistant/assistant_texts.h"
#include "features/assistant/data/assistant_repository.h"
#include "features/assistant/data/chats_repository.h"
#include "features/companies/data/selected_company.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/provider_container.h"
#include "platform/utils/id.h"

namespace vt {

AssistantSession::AssistantSession(ProviderContainer& container, AssistantToolHost tools,
                                   std::function<QString()> clientName)
    : container_(container), tools_(std::move(tools)), clientName_(std::move(clientName)) {}

void AssistantSession::show(std::optional<Chat> chat) {
  chat_ = std::move(chat);
  error_.reset();
  changed();
}

void AssistantSession::forget(const QString& chatId) {
  if (chat_ && chat_->id == chatId) {
    chat_.reset();
    changed();
  }
}

void AssistantSession::changed() const {
  if (attached_ && onChange_) onChange_();
}

QString AssistantSession::errorText(std::exception_ptr failure) const {
  const AppL10n& l10n = *container_.read(appL10nProvider);
  try {
    std::rethrow_exception(failure);
  } catch (const AssistantException& refused) {
    if (refused.quota) {
      return assistant_texts::quota.in(l10n) + QString::number(refused.used.value_or(0)) + QLatin1Char('/') +
             QString::number(refused.limit.value_or(0)) + QStringLiteral(").");
    }
    if (refused.error.contains(QLatin1String("VANTOREL_ASSISTANT_MODEL_KEY_FILE")))
      return assistant_texts::missingKey.in(l10n);
    return refused.error;
  } catch (...) {
    return errorMessage(std::current_exception());
  }
}

Future<void> AssistantSession::send(QString text) { return exchange(shared_from_this(), std::move(text)); }

Future<void> AssistantSession::exchange(std::shared_ptr<AssistantSession> self, QString text) {
  text = text.trimmed();
  if (text.isEmpty() || self->busy_) co_return;
  ProviderContainer& container = self->container_;
  const std::shared_ptr<AssistantRepository> assistant = container.read(assistantRepositoryProvider);
  const std::shared_ptr<ChatsRepository> chats = container.read(chatsRepositoryProvider);
  AssistantTools tools(self->tools_);

  Chat chat = self->chat_.value_or(
      Chat{.id = newId(), .title = chatTitleOf(text), .updatedAt = QDateTime::currentDateTime()});
  QList<ChatMessage> messages = chat.messages;
  messages << ChatMessage{.role = ChatRole::user, .parts = {TextPart{text}}};
  chat = chat.copyWith(messages);
  const QString client = self->clientName_ ? self->clientName_() : QString();
  const QString companyId = container.read(selectedCompanyIdProvider).value_or(QString());
  self->chat_ = chat;
  self->busy_ = true;
  self->error_.reset();
  self->changed();

  // What is shown follows the exchange only while this chat is the one on screen.
  const auto publish = [&self](const Chat& next) {
    if (!self->attached_) return;
    if (!self->chat_ || self->chat_->id == next.id) self->chat_ = next;
    self->changed();
  };
  try {
    Future<void> first = chats->save(chat);
    co_await first;
    for (int pass = 0; pass < kPasses; ++pass) {
      Future<AssistantReply> asking = assistant->send(chat.messages, client, companyId);
      const AssistantReply reply = co_await asking;
      if (reply.used) self->used_ = reply.used;
      if (reply.limit) self->limit_ = reply.limit;
      messages = chat.messages;
      messages << ChatMessage{.role = ChatRole::assistant, .parts = reply.parts, .raw = reply.content};
      chat = chat.copyWith(messages);
      publish(chat);
      Future<void> stored = chats->save(chat);
      co_await stored;

      QList<ToolCallPart> calls;
      for (const ChatPart& part : reply.parts)
        if (const auto* call = std::get_if<ToolCallPart>(&part)) calls << *call;
      if (reply.stopReason != QLatin1String("tool_use") || calls.isEmpty()) break;

      QList<ChatPart> results;
      for (const ToolCallPart& call : calls) {
        Future<ToolResultPart> running = tools.run(call);
        results << co_await running;
      }
      messages = chat.messages;
      messages << ChatMessage{.role = ChatRole::user, .parts = results};
      chat = chat.copyWith(messages);
      publish(chat);
      Future<void> storedResults = chats->save(chat);
      co_await storedResults;
    }
  } catch (...) {
    const QString failure = self->errorText(std::current_exception());
    if (self->attached_) self->error_ = failure;
  }
  self->busy_ = false;
  self->changed();
}

}  // namespace vt
