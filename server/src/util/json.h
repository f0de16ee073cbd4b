#pragma once

#include <nlohmann/json.hpp>

namespace vts {

// Rows and documents keep the order of their object keys.
using Json = nlohmann::ordered_json;

}  // namespace vts
