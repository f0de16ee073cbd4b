#pragma once

#include <QWidget>

#include "features/compliance/domain/compliance_issue.h"
#include "platform/state/watcher.h"

class QLabel;
class QVBoxLayout;

namespace vt {

class AppL10n;
class AppPill;
class AppRouter;
class ErrorView;
class SectionTitle;

// The book check of the selected company: a title with the number of
// findings and counters by severity, then one card per finding (its message,
// the law it breaks; a tap opens the screen that fixes it), at most `limit`
// of them, or one card saying nothing was found. The checks run again on
// every change of the company's lists. While a list is on its way the card
// shows skeletons and no verdict; a list that failed before its first value
// shows the error with a retry. No company: the card is hidden.
class ComplianceCard : public QWidget {
  Q_OBJECT

 public:
  // Runs the checks itself on every change of the company's lists.
  ComplianceCard(ProviderContainer& container, AppRouter& router, int limit, QWidget* parent = nullptr);

  // A card that watches nothing and shows the findings its page hands it
  // (`showFindings`): for a page that runs the checks for figures of its own
  // and shows its own loading and errors, so that they run once per change.
  static ComplianceCard* given(ProviderContainer& container, AppRouter& router, int limit, QWidget* parent = nullptr);

  void showFindings(const AppL10n& l10n, const QList<ComplianceIssue>& issues);

 private:
  ComplianceCard(ProviderContainer& container, AppRouter& router, int limit, bool own, QWidget* parent);
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  int limit_;
  SectionTitle* title_ = nullptr;
  AppPill* errors_ = nullptr;
  AppPill* warnings_ = nullptr;
  AppPill* notes_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};

}  // namespace vt
