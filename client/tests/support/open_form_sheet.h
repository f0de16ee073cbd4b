#pragma once

#include <QApplication>
#include <chrono>

#include "platform/async/wait_for.h"
#include "ui/form_sheet.h"

namespace vt::test {

// The form sheet the page opened, once it shows; none after two seconds.
inline FormSheet* openFormSheet() {
  FormSheet* found = nullptr;
  runEventsUntil(
      [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
          if (widget->objectName() == QStringLiteral("formSheet") && widget->isVisible())
            found = static_cast<FormSheet*>(widget);
        return found != nullptr;
      },
      std::chrono::seconds(2));
  return found;
}

}  // namespace vt::test
