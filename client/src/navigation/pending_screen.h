#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "navigation/route_table.h"
#include "platform/state/watcher.h"

class QLabel;

namespace vt {

using ScreenArguments = std::vector<std::pair<QString, QString>>;

// Stands in for a screen that is not built yet: names the screen and the
// arguments the route gave it, and says in the active language that it is
// still to come. Its object name is the screen's name and the property
// "screenArguments" holds "name=value" pairs joined by "; ".
class PendingScreen : public QWidget {
 public:
  PendingScreen(ProviderContainer& container, const QString& screenName, const ScreenArguments& arguments = {},
                QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QLabel* notice_ = nullptr;
};

// The page builder of a screen not built yet: a PendingScreen named `screen`
// with the arguments that `arguments` takes from the route.
PageBuilder pendingScreen(QString screen, std::function<ScreenArguments(const PageContext&)> arguments = {});

// An argument's text: "true" or "false"; the value or "".
QString argumentText(bool value);
QString argumentText(const std::optional<QString>& value);

}  // namespace vt
