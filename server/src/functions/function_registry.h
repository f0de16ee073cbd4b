#pragma once

#include <functional>
#include <map>
#include <string>

#include "functions/function_context.h"
#include "util/json.h"

namespace vts {

// A server function: answers the JSON it returns with status 200, or fails by
// throwing (FunctionError for a chosen status and message).
using FunctionHandler = std::function<Json(FunctionContext&)>;

// When a function's JSON body is parsed: before its handler runs (the usual
// case), or by the handler through `FunctionContext::readBody`, for a function
// that can turn a request away on cheaper checks first.
enum class BodyParse { first, byHandler };

struct FunctionEntry {
  FunctionHandler handler;
  BodyParse parse = BodyParse::first;
};

// The server functions by name (/functions/v1/<name>).
class FunctionRegistry {
 public:
  // Adds a function; throws std::logic_error when the name is taken.
  void add(const std::string& name, FunctionHandler handler, BodyParse parse = BodyParse::first);
  const FunctionEntry* find(const std::string& name) const;

 private:
  std::map<std::string, FunctionEntry> handlers_;
};

// Registers every server function the server offers.
void registerServerFunctions(FunctionRegistry& registry);

}  // namespace vts
