#pragma once

#include <QString>

#include "platform/data/json.h"

namespace vt {

// One entry of the business registry.
struct ArbkBusiness {
  QString nui{};
  QString name{};
  // Legal form as the registry writes it: "SH.P.K.", "B.I.".
  QString kind{};
  // "Aktiv", "Regjistruar", ...
  QString status{};
  QString municipality{};

  // Keys "nui", "name", "kind", "status", "municipality"; a key that is
  // absent or not a text reads as "". Other keys are ignored.
  static ArbkBusiness fromRow(const Json& row);

  // An empty status, or one starting (in any case) with "aktiv" or
  // "regjistruar".
  bool isActive() const;
  // Status, kind and municipality that are not empty, joined by " · ".
  QString caption() const;

  bool operator==(const ArbkBusiness&) const = default;
};

}  // namespace vt
