/*
 * Polls a condition until it holds or a steady-clock deadline passes.
 */
#include "support/eventually.h"

#include <thread>

namespace vts::test {

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!done()) {
    // Checked after the condition, so even a zero wait asks once.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace vts::test
