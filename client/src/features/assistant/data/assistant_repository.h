#pragma once

#include <QList>
#include <memory>

#include "features/assistant/domain/assistant_reply.h"
#include "features/assistant/domain/chat.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace vt {

class AppL10n;
class HostedData;

// Asks the assistant service for the next message of a conversation.
class AssistantRepository {
 public:
  virtual ~AssistantRepository() = default;
  // `selectedClient`: the name of the client being worked on, "" for none;
  // `companyId`: the company the question is asked in, "" for none.
  // Fails with AssistantException when the service refuses or fails.
  virtual Future<AssistantReply> send(QList<ChatMessage> messages, QString selectedClient, QString companyId) = 0;
};

// The server's "assistant" function.
class SupabaseAssistantRepository : public AssistantRepository {
 public:
  explicit SupabaseAssistantRepository(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}
  Future<AssistantReply> send(QList<ChatMessage> messages, QString selectedClient, QString companyId) override;

  // The request body: every message's wire form, the client's name and the
  // company's identifier when there is one.
  static Json body(const QList<ChatMessage>& messages, const QString& selectedClient, const QString& companyId);

 private:
  std::shared_ptr<HostedData> client_;
};

// Without a server there is no model: one fixed answer, in the language of
// `l10n`, after a short wait.
class LocalAssistantRepository : public AssistantRepository {
 public:
  explicit LocalAssistantRepository(std::shared_ptr<const AppL10n> l10n) : l10n_(std::move(l10n)) {}
  Future<AssistantReply> send(QList<ChatMessage> messages, QString selectedClient, QString companyId) override;

 private:
  std::shared_ptr<const AppL10n> l10n_;
};

extern const Provider<std::shared_ptr<AssistantRepository>> assistantRepositoryProvider;

}  // namespace vt
