#pragma once

class QWidget;

namespace vt {

class AppRouter;
class ProviderContainer;

// The selected company's dashboard for other features' pages (the client
// page of a company that does not keep its books with the office).
QWidget* makeDashboardView(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

}  // namespace vt
