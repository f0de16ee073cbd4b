#pragma once

#include <functional>

namespace vt {

// Runs `work` later on the thread of the application object, in the order of
// posting. Callable from any thread; needs a QCoreApplication.
void postToUiThread(std::function<void()> work);

}  // namespace vt
