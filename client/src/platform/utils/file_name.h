#pragma once

#include <QString>

namespace vt {

// A file name safe on every file system and in storage paths: every run of
// characters other than A-Z, a-z, 0-9, ".", "_" and "-" becomes "_", and a
// name of dots only becomes "_".
QString safeFileName(const QString& fileName);

}  // namespace vt
