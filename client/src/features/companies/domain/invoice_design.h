#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/data/json.h"

namespace vt {

struct InvoiceDesignChanges;

// The look of a company's invoices. A default-constructed value is the
// default design that every new company gets.
struct InvoiceDesign {
  // "classic", "minimal" or "band".
  QString layout = QStringLiteral("classic");
  // ARGB colours.
  std::uint32_t accent = 0xFFC9A227;
  bool showLogo = true;
  double logoSize = 44.0;
  // Stored and carried along; nothing changes it.
  bool showSender = false;
  bool showSignatures = true;
  std::uint32_t ink = 0xFF17211C;

  // Anything but a JSON object gives the default design; a missing, null or
  // mistyped key reads as its default. The former default accent FF136F4B
  // reads as the current one.
  static InvoiceDesign fromJson(const Json& value);
  Json toJson() const;

  InvoiceDesign copyWith(const InvoiceDesignChanges& changes) const;

  bool operator==(const InvoiceDesign&) const = default;
};

// Arguments of InvoiceDesign::copyWith; a value left out keeps the current one.
struct InvoiceDesignChanges {
  std::optional<QString> layout{};
  std::optional<std::uint32_t> accent{};
  std::optional<bool> showLogo{};
  std::optional<double> logoSize{};
  std::optional<bool> showSignatures{};
  std::optional<std::uint32_t> ink{};
};

}  // namespace vt
