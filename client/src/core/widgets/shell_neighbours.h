#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/widgets/deadline_count.h"

class QWidget;

namespace vt {

class AppRouter;
class ProviderContainer;
class Watcher;

// What the application shell places from features built elsewhere: the
// client frame around a client's pages, its menu for the compact drawer, the
// assistant button and the inactivity sign-out. Each function is a stand-in
// until its feature exists; that feature changes only the function's body.

// Whether a location (a path without query) is one of a client's pages,
// which the client frame shows: it starts with the path of a client route,
// its "/:companyId" segment taken out.
bool isClientLocation(const QString& location);

// The client frame around `page` at a client location (takes the page).
QWidget* clientFrame(ProviderContainer& container, AppRouter& router, const QString& location, QWidget* page);

// The compact drawer's content at a client location; opening an entry first
// calls `closeDrawer`.
QWidget* clientMenuDrawer(ProviderContainer& container, AppRouter& router, const QString& location,
                          std::function<void()> closeDrawer);

// The assistant button, labelled when `extended`; none while the assistant
// does not exist.
QWidget* assistantFab(ProviderContainer& container, bool extended, QWidget* parent);

// Starts the inactivity sign-out over `frame` (its events restart the timer).
void watchInactivity(ProviderContainer& container, QWidget* frame);

// What the deadline bell counts: the office's companies' filing flags (from
// their employees and rent contracts), the tax calendar and the instalments
// of the tax payment agreements; read through `watcher`, so the bell follows
// every change.
struct DeadlineSources {
  QList<Deadline> agreementDeadlines{};
  QList<FilingFlags> companies{};
  TaxCalendar calendar = [](const QDate&, const FilingFlags&) { return QList<Deadline>(); };
};
DeadlineSources deadlineSources(Watcher& watcher);

// Keeps the selected company's monthly depreciation posted while `frame`
// lives.
void keepDepreciationPosted(ProviderContainer& container, QWidget* frame);

}  // namespace vt
