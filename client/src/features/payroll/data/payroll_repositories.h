#pragma once

#include <QList>
#include <memory>

#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/leave_request.h"
#include "features/payroll/domain/payslip.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The staff, payslips and leave requests of every company: hosted over
// "employees", "payslips" and "leave_requests", or in memory on the local
// backend, which starts from the demonstration rows. Kept alive with the
// container.
extern const Provider<std::shared_ptr<EntityRepository<Employee>>> employeesRepositoryProvider;
extern const Provider<std::shared_ptr<EntityRepository<Payslip>>> payslipsRepositoryProvider;
extern const Provider<std::shared_ptr<EntityRepository<LeaveRequest>>> leavesRepositoryProvider;

// The selected company's employees and payslips in the backend's order
// (callers sort); one empty list when no company is selected. A row the
// codec cannot read fails the read: an error of the stream, never an empty
// list.
extern const StreamProvider<QList<Employee>> employeesStreamProvider;
extern const StreamProvider<QList<Payslip>> payslipsStreamProvider;
// The selected company's leave requests, latest first day first.
extern const StreamProvider<QList<LeaveRequest>> leavesStreamProvider;

}  // namespace vt
