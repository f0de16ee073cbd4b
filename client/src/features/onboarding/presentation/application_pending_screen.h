#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company_application.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace vt {

class AppRouter;

// The state of one step of the path from application to open company.
enum class PathStage { done, now, stopped, later };

// What the pending page shows for a list of applications: the first pending
// one, else the first refused one; under review while any is pending.
struct PendingPageView {
  std::optional<CompanyApplication> shown;
  bool underReview = false;
  // The stage of the path's second step ("Under review").
  PathStage reviewStage = PathStage::stopped;

  static PendingPageView of(const QList<CompanyApplication>& applications);
};

// The breathing dot of a step under way: its animation starts when first
// drawn and ends with the view.
class PulseDot : public QWidget {
  Q_OBJECT

 public:
  explicit PulseDot(const QColor& colour, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {22, 22}; }
  bool isRunning() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  QVariantAnimation* animation_ = nullptr;
};

// One row of the path: its marker (with the connector under it unless it is
// the last row), title and subtitle.
class PathStep : public QWidget {
  Q_OBJECT

 public:
  PathStep(const QString& title, const QString& subtitle, PathStage stage, bool last, QWidget* parent = nullptr);
  PathStage stage() const { return stage_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PathStage stage_;
  bool last_;
};

// Where a user whose company application waits for review, or was refused,
// sees where it stands; re-read, withdraw or apply again.
class ApplicationPendingScreen : public QWidget {
  Q_OBJECT

 public:
  ApplicationPendingScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  QWidget* pill_ = nullptr;
  QLabel* headline_ = nullptr;
  QLabel* explanation_ = nullptr;
  QVBoxLayout* cardColumn_ = nullptr;
  QPushButton* signOut_ = nullptr;
  QLabel* footer_ = nullptr;
  QWidget* downloads_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
