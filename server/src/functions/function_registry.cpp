/*
 * Keeps server functions in a map by name: emplace leaves an existing entry alone, so a repeated
 * name throws instead of replacing the first handler.
 */
#include "functions/function_registry.h"

#include <stdexcept>

namespace vts {

void FunctionRegistry::add(const std::string& name, FunctionHandler handler, BodyParse parse) {
  if (!handlers_.emplace(name, FunctionEntry{std::move(handler), parse}).second) {
    throw std::logic_error("the server function " + name + " is registered twice");
  }
}

const FunctionEntry* FunctionRegistry::find(const std::string& name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace vts
