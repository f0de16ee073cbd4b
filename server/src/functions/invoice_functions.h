#pragma once

#include "functions/function_registry.h"

namespace vts {

// "send-invoice": e-mails a sale invoice's PDF to a recipient the caller names.
void registerInvoiceFunctions(FunctionRegistry& registry);

}  // namespace vts
