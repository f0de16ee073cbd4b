#pragma once

#include <nlohmann/json.hpp>

namespace vt {

// Rows of the backend and stored JSON documents. The ordered form keeps the
// order of object keys, which some stored documents rely on.
using Json = nlohmann::ordered_json;

}  // namespace vt
