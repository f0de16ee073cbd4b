#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vt {

// Column letters of a 1-based column number: 1 is A, 26 is Z, 27 is AA.
QString xlsxColumnLetters(int column);

// Whether the text holds a character that XML 1.0 cannot carry (control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF,
// unpaired surrogates).
bool hasXmlForbiddenChars(QStringView text);
// The text without those characters.
QString withoutXmlForbiddenChars(QStringView text);

// Sheet names a workbook accepts, one per given name in the same order:
// forbidden XML characters dropped, [ ] : * ? / \ and an apostrophe at either
// end replaced with "_", at most 31 characters, an empty name becoming "Sheet"
// and its 1-based position, and a name already taken or reserved ("History"),
// compared without case, getting " (2)", " (3)", ...
QStringList xlsxSheetNames(const QStringList& names);

}  // namespace vt
