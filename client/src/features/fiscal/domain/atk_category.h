#pragma once

#include <QString>

namespace vt {

// An item category of the tax office's list.
struct AtkCategory {
  QString code;
  QString name;

  // The code, " · " and the name.
  QString text() const { return code + QStringLiteral(" · ") + name; }

  bool operator==(const AtkCategory&) const = default;
};

}  // namespace vt
