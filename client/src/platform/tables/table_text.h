#pragma once

#include <QByteArray>
#include <QString>

namespace vt {

// The text of a CSV or text file as offices save it: UTF-16 (little or big
// endian) behind its byte-order mark, as spreadsheet programs save "Unicode
// text"; else UTF-8 when the bytes are valid UTF-8 (a leading byte-order
// mark is dropped), otherwise
// Windows-1250 or Windows-1252 as the whole file tells: a byte one of them
// leaves unassigned rules it out, then the one whose letters the offices
// write (Albanian, Serbian, accented Western letters) the other reads as
// rarer ones wins; the byte of "č" and "è" counts for "č" before a vowel and
// for "è" elsewhere. Windows-1252 on a tie.
QString decodeTableText(const QByteArray& bytes);

}  // namespace vt
