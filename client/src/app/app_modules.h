#pragma once

#include <memory>

#include "navigation/module_registry.h"

namespace vt {

// The program's feature modules, each added once (app_modules.cpp lists
// them); built on first use and never changed.
std::shared_ptr<const ModuleRegistry> appModules();

}  // namespace vt
