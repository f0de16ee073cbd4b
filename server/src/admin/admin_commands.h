#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "config/settings.h"

namespace vts {

bool isAdminCommand(const std::string& name);

// Runs an operator command (`migrate`, `create-user`, `make-staff`,
// `create-firm`, `load-arbk`) against the database of the settings, after bringing its
// schema up to date. Returns the process exit code.
int runAdminCommand(const std::vector<std::string>& arguments, const Settings& settings, std::ostream& out,
                    std::ostream& err);

}  // namespace vts
