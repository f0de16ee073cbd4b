#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "features/partners/domain/partner.h"
#include "platform/state/provider_container.h"

namespace vt {

// The partner field of a document form, for forms of other features, which
// may not include the partners' screens: the field itself and what the form
// does with it.
struct PartnerPickerHandle {
  QWidget* widget = nullptr;
  std::function<void(std::optional<Partner>)> setValue;
  // False, with the message under the box, while no partner is chosen.
  std::function<bool()> validate;
};

PartnerPickerHandle makePartnerPicker(ProviderContainer& container, bool isSale,
                                      std::function<void(const Partner&)> onChanged, QWidget* parent = nullptr);

}  // namespace vt
