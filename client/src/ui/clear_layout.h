#pragma once

class QLayout;

namespace vt {

// Empties a layout of rows that are rebuilt: its widgets are hidden and
// deleted later (one of them may be the sender of the click that asked for
// the rebuild), its spacers deleted.
void clearLayout(QLayout* layout);

}  // namespace vt
