#pragma once

#include "functions/function_registry.h"

namespace vts {

// "read-invoice": reads a PDF or photo of an invoice into a draft, counted
// against the company's monthly quota.
void registerInvoiceReadingFunctions(FunctionRegistry& registry);

}  // namespace vts
