#pragma once

#include "platform/state/async_value.h"

namespace vt {

// What a view shows of an asynchronous value that it cannot wait for: the
// value, or `fallback` while it first loads and after a failure.
template <class T>
T valueOr(const AsyncValue<T>& value, T fallback) {
  if (value.hasError() || !value.hasValue()) return fallback;
  return *value.valueOrNull();
}

}  // namespace vt
