#pragma once

#include <QByteArray>
#include <QString>

#include "platform/async/future.h"
#include "platform/state/provider_container.h"

namespace vt {

// Stores a statement file's lines on the account through the bank's
// controller (only the lines the account does not hold yet); fails with the
// controller's error text when it refuses. For other features' imports.
Future<void> importBankStatement(ProviderContainer& container, QByteArray file, QString bankAccountId,
                                 QString companyId);

}  // namespace vt
