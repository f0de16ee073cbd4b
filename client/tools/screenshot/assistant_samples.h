#pragma once

#include "platform/state/provider_container.h"

namespace vt {

// Stores one worked conversation with the assistant in the chat store: an
// invoice created, the books produced and an e-mail the user declined.
// Needs the user set.
void addSampleChat(ProviderContainer& container);

}  // namespace vt
