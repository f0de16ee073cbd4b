#pragma once

#include <QWidget>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace vt {

// The company's logo and name, with the commands that add, replace or
// remove the logo. A new logo is a PNG or JPEG file of at most 1 MiB,
// stored as PNG at most 720 pixels on its longer side. It saves through the
// companies controller; the owner passes the company again once stored.
class LetterheadCard : public QWidget {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxBytes = 1024 * 1024;

  LetterheadCard(ProviderContainer& container, Company company, QWidget* parent = nullptr);

  void setCompany(Company company);
  bool busy() const { return busy_; }

  Future<void> change();
  Future<void> remove();

 private:
  void refresh();
  void setBusy(bool busy);

  ProviderContainer& container_;
  Company company_;
  bool busy_ = false;
  QLabel* tile_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* detail_ = nullptr;
  QToolButton* remove_ = nullptr;
  QPushButton* change_ = nullptr;
};

}  // namespace vt
