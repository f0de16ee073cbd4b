#pragma once

#include "platform/state/provider_container.h"

namespace vt {

// Prepares the VAT and wage declarations of last month for every company of
// the demonstration office through the declaration builder, as an office
// would, so that the declarations page has rows to show. Needs the user set.
void addSampleDeclarations(ProviderContainer& container);

}  // namespace vt
