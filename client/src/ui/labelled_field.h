#pragma once

class QLabel;
class QWidget;

namespace vt {

// A form field under its caption (given the label style), with an optional
// error line under it, 4 apart.
QWidget* labelledField(QLabel* caption, QWidget* field, QLabel* error = nullptr);

}  // namespace vt
