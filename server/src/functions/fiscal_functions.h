#pragma once

#include "functions/function_registry.h"

namespace vts {

// "fiscal-onboard" (staff register a company's till: a key pair made here or
// imported, the private key sealed with the server's fiscal key) and
// "fiscalize" (sale, cancel, return, retry and verify of coupons, built from
// the stored invoice and signed with the till's key). Coupon and till rows
// are written as the server after the caller's right to the invoice or
// company has been checked as the caller.
void registerFiscalFunctions(FunctionRegistry& registry);

}  // namespace vts
