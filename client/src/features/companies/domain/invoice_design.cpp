#include "features/companies/domain/invoice_design.h"

#include <cmath>

namespace vt {

namespace {

constexpr std::uint32_t kFormerDefaultAccent = 0xFF136F4B;
// Written with every design. Rows from before it may carry the former
// default accent, which reads as the current default; a row that has it was
// written after that change, so its accent is what the user chose, the
// former default's colour included.
constexpr int kVersion = 2;

const Json* field(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// A colour stored as an integer or a real; a real is truncated.
std::optional<std::uint32_t> colourOf(const Json& object, const char* key) {
  const Json* value = field(object, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  if (value->is_number_unsigned()) return static_cast<std::uint32_t>(value->get<std::uint64_t>());
  if (value->is_number_integer()) return static_cast<std::uint32_t>(value->get<std::int64_t>());
  const double real = std::trunc(value->get<double>());
  // Outside this range the conversion to an integer is undefined.
  if (!(real > -9.2e18 && real < 9.2e18)) return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(real));
}

}  // namespace

InvoiceDesign InvoiceDesign::fromJson(const Json& value) {
  InvoiceDesign design;
  if (!value.is_object()) return design;
  if (const Json* layout = field(value, "layout"); layout != nullptr && layout->is_string()) {
    design.layout = QString::fromStdString(layout->get<std::string>());
  }
  design.accent = colourOf(value, "accent").value_or(design.accent);
  const Json* version = field(value, "version");
  const bool current = version != nullptr && version->is_number() && version->get<double>() >= kVersion;
  if (!current && design.accent == kFormerDefaultAccent) design.accent = InvoiceDesign{}.accent;
  if (const Json* showLogo = field(value, "show_logo"); showLogo != nullptr && showLogo->is_boolean()) {
    design.showLogo = showLogo->get<bool>();
  }
  if (const Json* logoSize = field(value, "logo_size"); logoSize != nullptr && logoSize->is_number()) {
    design.logoSize = logoSize->get<double>();
  }
  if (const Json* showSender = field(value, "show_sender"); showSender != nullptr && showSender->is_boolean()) {
    design.showSender = showSender->get<bool>();
  }
  if (const Json* showSignatures = field(value, "show_signatures");
      showSignatures != nullptr && showSignatures->is_boolean()) {
    design.showSignatures = showSignatures->get<bool>();
  }
  design.ink = colourOf(value, "ink").value_or(design.ink);
  return design;
}

Json InvoiceDesign::toJson() const {
  return Json{
      {"layout", layout.toStdString()},
      {"accent", accent},
      {"show_logo", showLogo},
      {"logo_size", logoSize},
      {"show_sender", showSender},
      {"show_signatures", showSignatures},
      {"ink", ink},
      {"version", kVersion},
  };
}

InvoiceDesign InvoiceDesign::copyWith(const InvoiceDesignChanges& changes) const {
  return InvoiceDesign{
      .layout = changes.layout.value_or(layout),
      .accent = changes.accent.value_or(accent),
      .showLogo = changes.showLogo.value_or(showLogo),
      .logoSize = changes.logoSize.value_or(logoSize),
      .showSender = showSender,
      .showSignatures = changes.showSignatures.value_or(showSignatures),
      .ink = changes.ink.value_or(ink),
  };
}

}  // namespace vt
