#pragma once

#include <QString>
#include <optional>

#include "features/invoices/domain/invoice_draft.h"
#include "features/invoices/domain/invoice_kind.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// A read document handed to the next new editor of its kind.
struct PendingDraftValue {
  QString companyId;
  InvoiceKind kind = InvoiceKind::purchase;
  InvoiceDraft draft;
};

// One slot: a later set replaces an untaken one; take empties it.
class PendingDraft : public Notifier<std::optional<PendingDraftValue>> {
 public:
  std::optional<PendingDraftValue> build() override { return std::nullopt; }
  void set(PendingDraftValue value) { setState(std::move(value)); }
  std::optional<PendingDraftValue> take() {
    std::optional<PendingDraftValue> taken = state();
    setState(std::nullopt);
    return taken;
  }
};

// Lives for the whole run, so the hand-over survives the navigation.
extern const NotifierProvider<PendingDraft> pendingDraftProvider;


}  // namespace vt
