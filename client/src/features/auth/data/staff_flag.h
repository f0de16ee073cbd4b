#pragma once

#include <memory>

#include "platform/async/future.h"
#include "platform/data/hosted_data.h"
#include "platform/state/future_provider.h"

namespace vt {

// Whether the signed-in user is platform staff: false while nobody is signed
// in; true for every signed-in user of the local backend; on the hosted
// backend the answer of the "is_staff" procedure.
extern const FutureProvider<bool> isStaffProvider;

// Asks the hosted backend; anything but a boolean true answers false.
Future<bool> askIsStaff(std::shared_ptr<HostedData> client);

}  // namespace vt
