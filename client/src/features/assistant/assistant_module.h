#pragma once

namespace vt {

class ModuleRegistry;

// The assistant: its launcher over every signed-in page.
void addAssistantModule(ModuleRegistry& app);

}  // namespace vt
