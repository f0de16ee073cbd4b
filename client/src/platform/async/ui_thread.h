#pragma once

#include <functional>

namespace vt {

// Runs `work` later on the thread of the application object, in the order of
// posting. Callable from any thread; work posted before there is an
// application object, or once it has begun to end, is dropped.
void postToUiThread(std::function<void()> work);

}  // namespace vt
