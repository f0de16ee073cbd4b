/*
 * Builds a retry callback that copies the failed list, so it outlives the gate.
 */
#include "features/compliance/data/list_gate.h"

namespace vt {

std::function<void()> ListGate::retry() const {
  return [&container = watcher_.container(), failed = failed_] {
    for (const ProviderBase* provider : failed) container.invalidate(*provider);
  };
}

}  // namespace vt
