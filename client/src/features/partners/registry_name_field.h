#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/partners/domain/arbk_business.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/provider_container.h"

class QLineEdit;

namespace vt {

// The business-registry name field, for forms of other features, which may
// not include the partners' screens: it offers the registry's entries while
// the user types; picking one writes its name into the field and hands the
// entry to `onPick`, which fills the rest of the form.
struct RegistryNameFieldHandle {
  QWidget* widget = nullptr;
  // The typed name.
  QLineEdit* edit = nullptr;
  // Shows a stored name as it stands, without asking the registry.
  std::function<void(const QString&)> setText;
  // Runs the check and shows its message under the field; true when it passes.
  std::function<bool()> validate;
};

using RegistryNameCheck = std::function<std::optional<QString>(const QString& text)>;

RegistryNameFieldHandle makeRegistryNameField(ProviderContainer& container, InlineText label, RegistryNameCheck check,
                                              std::function<void(const ArbkBusiness&)> onPick, bool autofocus,
                                              QWidget* parent = nullptr);

}  // namespace vt
