#pragma once

#include <QWidget>

#include "platform/state/watcher.h"

class QPushButton;
class QVBoxLayout;

namespace vt {

class AppRouter;
class PageHeader;
class RentLawCard;
template <class T>
class FilterChips;

// The desk's tabs, in the order their chips stand.
enum class RentTab { dashboard, calendar, fleet, contracts, customers, reports, settings, archive };

// The rent-a-car desk: the header with its everyday actions (reserve, rent
// out), a chip per tab and the chosen tab's body. Every visit starts on the
// dashboard; a tab's body is built afresh each time it is chosen.
class RentACarScreen : public QWidget {
  Q_OBJECT

 public:
  RentACarScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  RentTab tab() const { return tab_; }
  void showTab(RentTab tab);

 private:
  void refresh();

  Watcher watcher_;
  RentTab tab_ = RentTab::dashboard;
  PageHeader* header_ = nullptr;
  QPushButton* newVehicle_ = nullptr;
  QPushButton* reserve_ = nullptr;
  QPushButton* rentOut_ = nullptr;
  FilterChips<RentTab>* chips_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  RentLawCard* law_ = nullptr;
};

}  // namespace vt
