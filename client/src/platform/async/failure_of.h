#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/async/future.h"

namespace vt {

// Runs a submission that answers its failure's text (none when it worked) or
// throws, and gives the failure as text either way: for forms that stay open
// and show why after a failed write.
Future<std::optional<QString>> failureOf(std::function<Future<std::optional<QString>>()> submit);

}  // namespace vt
