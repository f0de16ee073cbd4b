#pragma once

#include <QString>

namespace vt {

// A new random UUID (version 4) as 36 lower-case characters,
// e.g. "3f2b8c1e-9a4d-4e7b-8c21-5d6f7a8b9c0d".
QString newId();

}  // namespace vt
