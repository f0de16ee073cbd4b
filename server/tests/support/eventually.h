#pragma once

#include <chrono>
#include <functional>

namespace vts::test {

// Whether `done` comes to hold within `wait` (asked every 20 ms).
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds wait = std::chrono::minutes(1));

}  // namespace vts::test
