#pragma once

#include <QWidget>

#include "features/companies/domain/company.h"
#include "platform/l10n/app_l10n.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace vt {

class AppPill;
class BrandTile;
class AppRouter;
class ElidedLabel;
class ProviderContainer;

// The selected company's head above its pages: initials, name, the archived
// mark, the identity numbers, the quick actions and the More menu. The
// compact form adds a way back to the companies and moves the quick actions
// into the More menu.
class ClientTraitPills;

class ClientHeader : public QWidget {
  Q_OBJECT

 public:
  ClientHeader(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  void setContent(const Company& company, bool compact, const AppL10n& l10n);

  // "NUI …", "NF …", "TVSH …" and, on wide windows, e-mail and phone.
  static QString identityLine(const Company& company, bool compact);

 private:
  void fillMoreMenu();
  void chooseMore(const QString& value);

  ProviderContainer& container_;
  AppRouter& router_;
  Company company_;
  bool compact_ = false;
  const AppL10n* l10n_ = nullptr;
  QPushButton* back_ = nullptr;
  BrandTile* initials_ = nullptr;
  ElidedLabel* name_ = nullptr;
  AppPill* archived_ = nullptr;
  ElidedLabel* details_ = nullptr;
  ClientTraitPills* traits_ = nullptr;
  QPushButton* declaration_ = nullptr;
  QPushButton* portal_ = nullptr;
  QToolButton* more_ = nullptr;
};

}  // namespace vt
