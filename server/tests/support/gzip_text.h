#pragma once

#include <string>

namespace vts::test {

// The text of one whole gzip stream, or a marker text saying what was wrong.
std::string inflated(const std::string& gzip);

}  // namespace vts::test
