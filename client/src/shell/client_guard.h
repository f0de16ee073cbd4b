#pragma once

#include <QSet>
#include <QString>

#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

class QWidget;

namespace vt {

class ProviderContainer;

// The clients whose books the user confirmed changing in this run; never
// stored. Forgotten when the user signs out or another user signs in, so the
// next person at the device confirms for himself.
class ConfirmedClients : public Notifier<QSet<QString>> {
 public:
  QSet<QString> build() override;
  void add(const QString& companyId);
};

extern const NotifierProvider<ConfirmedClients> confirmedClientsProvider;

// Before the first change to a client's books on a compact window, asks the
// accountant to confirm the client; true when the caller may go on. Wide
// windows, owners and a missing user or company are never asked; a client
// once confirmed is not asked again in this run.
Future<bool> confirmClientChange(QWidget* context, ProviderContainer& container);

}  // namespace vt
