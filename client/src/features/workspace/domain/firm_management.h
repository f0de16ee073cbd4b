#pragma once

#include <optional>

#include "features/auth/domain/app_user.h"
#include "features/companies/domain/company.h"

namespace vt {

// Whether `user` is a member of the firm that owns `company`. Accountants
// invited from another firm and the company's owner login work on its books,
// but only its firm's members manage its owner login and its accountants.
bool managesCompany(const std::optional<AppUser>& user, const Company& company);

}  // namespace vt
