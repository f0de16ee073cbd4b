#pragma once

#include <optional>
#include <string_view>

#include "functions/function_registry.h"

namespace vts {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The frame size a JPEG's header declares; none for bytes that are not a
// JPEG or whose header ends before a frame.
std::optional<PixelSize> jpegFrameSize(std::string_view bytes);

// "capture-upload": a phone's photo for a capture token, sent without signing
// in.
void registerCaptureFunctions(FunctionRegistry& registry);

}  // namespace vts
