#pragma once

#include <QWidget>
#include <optional>

#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/leave_request.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class StatTile;

// The company's leave: this year's annual days used and left, who is away
// today, the legal rules and every request as a card that opens its
// decision.
class LeavesSection : public QWidget {
  Q_OBJECT

 public:
  explicit LeavesSection(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QLabel* heading_ = nullptr;
  QPushButton* request_ = nullptr;
  QWidget* tiles_ = nullptr;
  StatTile* used_ = nullptr;
  StatTile* left_ = nullptr;
  StatTile* away_ = nullptr;
  StatTile* sick_ = nullptr;
  QLabel* legal_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
};

// The sheet that enters a new request, the employee preselected when given.
// Gives the stored request, or nothing.
Future<std::optional<LeaveRequest>> showLeaveRequestDialog(QWidget* context, ProviderContainer& container,
                                                           std::optional<Employee> employee = std::nullopt);
// The sheet that decides or deletes one request.
Future<void> showLeaveDecisionDialog(QWidget* context, ProviderContainer& container, LeaveRequest request);
// Prints the request with its decision; the employee record is optional.
Future<void> printLeave(QWidget* context, ProviderContainer& container, LeaveRequest request,
                        std::optional<Employee> employee);

}  // namespace vt
