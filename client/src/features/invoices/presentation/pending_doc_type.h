#pragma once

#include <optional>

#include "features/invoices/domain/doc_type.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// The document type the invoices list is filtered on, taken once by the
// next new editor.
class PendingDocType : public Notifier<std::optional<DocType>> {
 public:
  std::optional<DocType> build() override { return std::nullopt; }
  void set(std::optional<DocType> type) { setState(type); }
};

extern const NotifierProvider<PendingDocType> pendingDocTypeProvider;

}  // namespace vt
