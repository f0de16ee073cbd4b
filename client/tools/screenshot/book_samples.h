#pragma once

#include "platform/state/provider_container.h"

namespace vt {

// Produces the books of the demonstration office's companies through the
// book service, as an office would, so that the books page has rows to
// show: both books of the last three months for a VAT-registered company,
// of the last quarter for one outside VAT. Needs the user set.
void addSampleBooks(ProviderContainer& container);

}  // namespace vt
