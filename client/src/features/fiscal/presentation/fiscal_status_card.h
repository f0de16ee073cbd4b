#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <array>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/companies/domain/company_application.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "features/fiscal/domain/fiscal_request.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

class QVBoxLayout;

namespace vt {

class AppRouter;

enum class FiscalStage { underReview, inTest, live };

// One of the status card's four steps, as facts: what it says, whether it is
// done or the one being waited on, the button it offers and the request
// boxes under it (each with its line).
struct FiscalStatusStep {
  enum class Action { none, applyForFiscalisation, applyForPos, employeesAndTillStaff };
  struct Box {
    FiscalRequest request;
    QString line;
  };
  QString title;
  QString detail;
  bool done = false;
  bool current = false;
  Action action = Action::none;
  QList<Box> boxes;
};

struct FiscalStatus {
  FiscalStage stage = FiscalStage::underReview;
  std::array<FiscalStatusStep, 4> steps;
};

// Where a company's fiscalisation stands, from its applications, its requests
// (in the store's order), its till and whether it has issued a coupon.
// `today` dates a waiting request that has no creation time.
FiscalStatus fiscalStatusOf(const Company& company, const std::optional<FiscalDevice>& device, bool hasCoupons,
                            const QList<CompanyApplication>& applications, const QList<FiscalRequest>& requests,
                            const AppL10n& l10n, const QDate& today, const QString& supportEmail);

// The company's fiscalisation as four numbered steps with a stage pill; it
// files the two kinds of request, lists the company's requests with a
// withdrawal of the pending ones and, once a till exists, leads to the
// employees and the till staff. Follows the applications, the requests and
// the language; the page hands it the company, till and coupon fact.
class FiscalStatusCard : public QWidget {
  Q_OBJECT

 public:
  FiscalStatusCard(ProviderContainer& container, AppRouter* router, QWidget* parent = nullptr);

  void setInputs(const Company& company, const std::optional<FiscalDevice>& device, bool hasCoupons);

 private:
  void refresh();
  QWidget* stepRow(int number, const FiscalStatusStep& step, bool isLast, const AppL10n& l10n);
  QWidget* requestBox(const FiscalStatusStep::Box& box, const AppL10n& l10n);
  QWidget* actionOf(FiscalStatusStep::Action action, const AppL10n& l10n);

  Watcher watcher_;
  AppRouter* router_;
  std::optional<Company> company_;
  std::optional<FiscalDevice> device_;
  bool hasCoupons_ = false;
  QVBoxLayout* column_ = nullptr;
};

}  // namespace vt
