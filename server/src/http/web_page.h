#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_request.h"

namespace vts {

// The files of server/web by name, compiled in.
const std::map<std::string, std::string>& webFiles();

// Whether `path` is one of the capture page's files: "/" (the page itself),
// "/capture.js" or "/capture.css".
bool isWebPath(std::string_view path);

// The page file at `path` with its type and a content security policy that
// lets it load nothing but its own files and talk to nothing but this
// server; the page carries `publishableKey` for its one call. None for
// another path.
std::optional<ApiResponse> webAnswer(std::string_view path, const std::string& publishableKey);

}  // namespace vts
