#include "features/bank/bank_statement_import.h"

#include <stdexcept>

#include "features/bank/presentation/bank_controller.h"

namespace vt {

Future<void> importBankStatement(ProviderContainer& container, QByteArray file, QString bankAccountId,
                                 QString companyId) {
  Future<bool> importing =
      container.notifier(bankControllerProvider).importCsv(std::move(file), std::move(bankAccountId), std::move(companyId));
  if (!co_await importing) throw std::runtime_error(container.read(bankControllerProvider).errorText().toStdString());
}

}  // namespace vt
