#pragma once

#include <QString>

namespace vt {

// A file name safe on every file system and in storage paths: every run of
// characters other than A-Z, a-z, 0-9, ".", "_" and "-" becomes "_", and a
// name of dots only becomes "_".
QString safeFileName(const QString& fileName);

// A part of a file name made of `text` (a company's name, a title): every
// run of characters other than A-Z, a-z and 0-9 becomes one "_", and at most
// 100 characters are kept, so that a name joined of a few parts stays well
// inside the 255 bytes file systems take, however long the text.
QString fileNamePart(const QString& text);

}  // namespace vt
