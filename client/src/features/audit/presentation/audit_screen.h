#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/audit/domain/audit_entry.h"
#include "platform/async/future.h"
#include "platform/state/async_value.h"
#include "platform/state/watcher.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vt {

class AppCard;
class AppRouter;
class EmptyState;
class ErrorView;
class IconView;
class PageHeader;
class ProgressRing;
class SkeletonList;

// The period the audit page reads: the last 7 or 30 days, this calendar year
// or everything.
enum class AuditSpan { week, month, year, all };

// Where a period starts, seen at `now`; none for all time.
std::optional<QDateTime> auditSpanStart(AuditSpan span, const QDateTime& now);

// The loaded entries the page shows, in their order: those of `action` when
// given, and those whose label, actor or summary holds `search` (any case).
QList<AuditEntry> auditEntriesShown(const QList<AuditEntry>& loaded, const std::optional<QString>& action,
                                    const QString& search);

// The selected company's audit log: filtered by period, table, action and
// text, downloaded as CSV or XLSX, each change opening its record's page,
// and the backend's check of the hash chain on request.
class AuditScreen : public QWidget {
  Q_OBJECT

 public:
  AuditScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void build();
  void refresh();
  void showEntries();
  void showVerification();
  Future<void> load();
  Future<void> verify();
  void open(const AuditEntry& entry);
  void download(bool workbook);
  QWidget* entryRow(const AuditEntry& entry);

  Watcher watcher_;
  AppRouter& router_;
  std::optional<QString> companyId_;
  AuditSpan span_ = AuditSpan::month;
  std::optional<QString> table_;
  std::optional<QString> action_;
  QString search_;
  // The read of the entries and what it was started for.
  AsyncValue<QList<AuditEntry>> loaded_;
  QString loadedKey_;
  int generation_ = 0;
  std::optional<AuditVerification> verification_;
  bool verifying_ = false;
  QList<AuditEntry> shown_;

  QWidget* body_ = nullptr;
  PageHeader* header_ = nullptr;
  QPushButton* verifyButton_ = nullptr;
  ProgressRing* verifyRing_ = nullptr;
  QPushButton* csvButton_ = nullptr;
  QPushButton* excelButton_ = nullptr;
  AppCard* verificationCard_ = nullptr;
  IconView* verificationIcon_ = nullptr;
  QLabel* verificationText_ = nullptr;
  QButtonGroup* spans_ = nullptr;
  QLabel* tableCaption_ = nullptr;
  QComboBox* tables_ = nullptr;
  QButtonGroup* actions_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  SkeletonList* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  EmptyState* empty_ = nullptr;
  QScrollArea* listArea_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
};

}  // namespace vt
