#pragma once

#include <QWidget>

#include "platform/state/watcher.h"

class QLabel;
class QPushButton;

namespace vt {

class AppRouter;
class ElidedLabel;

// The compact title in office mode: the firm's name, or "Vantorel" while it
// is empty or loading.
class OfficeTitle : public QWidget {
 public:
  explicit OfficeTitle(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QLabel* name_ = nullptr;
};

// The title of the owner's view: a business icon and the selected company's
// name.
class OwnerTitle : public QWidget {
 public:
  explicit OwnerTitle(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  ElidedLabel* name_ = nullptr;
};

// The breadcrumb of the wide top bar in office mode on a client's pages: a
// link back to the companies, a chevron and the selected company's name.
// Empty elsewhere.
class Crumb : public QWidget {
 public:
  Crumb(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  void setClient(bool isClient);

 private:
  void refresh();

  Watcher watcher_;
  bool isClient_ = false;
  QPushButton* companies_ = nullptr;
  QWidget* chevron_ = nullptr;
  ElidedLabel* name_ = nullptr;
};

// The dark band above the page while an office user acts as a client
// company: whose books these are, and the way back to the office.
class ActingBanner : public QWidget {
 public:
  ActingBanner(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  void setCompanyId(const QString& companyId);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void exit();

  Watcher watcher_;
  AppRouter& router_;
  QString companyId_;
  QLabel* actingAs_ = nullptr;
  ElidedLabel* name_ = nullptr;
  QLabel* pill_ = nullptr;
  QPushButton* exit_ = nullptr;
};

}  // namespace vt
