#pragma once

#include <QString>
#include <memory>

#include "features/assistant/data/assistant_repository.h"
#include "platform/state/provider_container.h"

namespace vt {

// Stores one worked conversation with the assistant in the chat store: an
// invoice created, the books produced and an e-mail the user declined.
// Needs the user set.
void addSampleChat(ProviderContainer& container);

// Answers as the service does to a request for an invoice: a create_invoice
// call for company `clientId` (118 € of consulting for Beta), so that the
// dialog shows its card waiting for Confirm; a text after the result.
class SampleAssistant : public AssistantRepository {
 public:
  Future<AssistantReply> send(QList<ChatMessage> messages, QString selectedClient, QString companyId) override;
  QString clientId;
};

}  // namespace vt
