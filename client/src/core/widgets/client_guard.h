#pragma once

#include <QSet>
#include <QString>

#include "core/async/future.h"
#include "core/state/notifier_provider.h"

class QWidget;

namespace vt {

// The clients whose books the signed-in user has confirmed working on during
// this run. Forgotten when the user signs out or another user signs in, so
// the next person at the device is asked again.
class ConfirmedClients : public Notifier<QSet<QString>> {
 public:
  QSet<QString> build() override;
  void add(const QString& companyId);
};

extern const NotifierProvider<ConfirmedClients> confirmedClientsProvider;

// Asks an office user on a compact window, before his first change to a
// client's data in this run, to confirm the client the change goes to.
// Answers true at once on wide windows, for owners, without a user or a
// selected company, and for a client already confirmed; otherwise true once
// the user continues and false when he cancels or dismisses the question.
// `context` is the view that asks (its window decides compactness).
Future<bool> confirmClientChange(QWidget& context, ProviderContainer& container);

}  // namespace vt
