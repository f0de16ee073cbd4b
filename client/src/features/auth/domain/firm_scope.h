#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "features/auth/domain/current_user.h"
#include "platform/async/stream.h"
#include "platform/state/ref.h"

namespace vt {

// The signed-in user's firm, watched by the provider being built; none
// without a user or while the user belongs to no firm.
std::optional<QString> watchFirmId(Ref& ref);

// The firm guard of a firm's live data: `read(firmId)` for the signed-in
// user's firm, otherwise a stream of the one value `outside`.
template <class T, class Read>
Stream<T> firmScoped(Ref& ref, T outside, Read read) {
  const std::optional<QString> firmId = watchFirmId(ref);
  if (!firmId) return Stream<T>::value(std::move(outside));
  return read(*firmId);
}

}  // namespace vt
