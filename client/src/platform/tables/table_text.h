#pragma once

#include <QByteArray>
#include <QString>

namespace vt {

// The text of a CSV or text file as offices save it: UTF-8 when the bytes
// are valid UTF-8 (a leading byte-order mark is dropped), otherwise
// Windows-1250 or Windows-1252, whichever gives more of the Albanian and
// Serbian letters (ë, ç, č, ć, š, ž, đ), Windows-1252 on a tie.
QString decodeTableText(const QByteArray& bytes);

}  // namespace vt
