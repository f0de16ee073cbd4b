#pragma once

#include "navigation/shell_parts.h"

namespace vt {

// What the features show in the program's shell: the client frame and its
// drawer menu (companies), the deadline bell's count (deadlines) and the
// sign-out (auth).
ShellParts appShellParts();

}  // namespace vt
