#pragma once

#include <QList>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_request.h"
#include "platform/async/future.h"

class QWidget;

namespace vt {

class ProviderContainer;

// The number the next till request gets: one more than the company's till
// requests that were not rejected (unit requests never count).
int nextTillNumber(const QList<FiscalRequest>& requests);

// Ask for the company's fiscalisation as a whole, with an optional note.
// Answers true when the request was filed; then "Request sent" shows. A
// failed filing keeps the dialog open with what was typed and says why.
Future<bool> showFiscalUnitRequestDialog(QWidget* context, ProviderContainer& container, Company company);

// Ask for one more till: its name, number, where it runs and the e-mail the
// registration code goes to. Same answer and failure handling as above.
Future<bool> showFiscalPosRequestDialog(QWidget* context, ProviderContainer& container, Company company);

}  // namespace vt
