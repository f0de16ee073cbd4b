#include "features/fiscal/presentation/sef_log_export_dialog.h"

#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/audit/data/audit_repository.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/presentation/fiscal_log_pdf.h"
#include "features/fiscal/presentation/fiscal_print_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/app_icon.h"
#include "ui/file_download.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = fiscal_print_texts;
namespace {

// The log reads at most this many of the newest changes of the till.
constexpr int kChangeLimit = 1000;

QPushButton* button(const QString& name, const char* variant, char16_t icon, const QString& text) {
  auto* made = new QPushButton(text);
  made->setObjectName(name);
  made->setProperty("variant", variant);
  if (icon != 0) {
    const bool filled = QByteArray(variant) == "filled";
    made->setIcon(AppIcon{icon}.toIcon(
        18, [filled](const AppTheme& theme) { return filled ? theme.colors().onPrimary : theme.colors().primary; }));
  }
  return made;
}

// The first and the last day of a period, from two date fields.
Future<std::optional<std::pair<QDate, QDate>>> pickRange(QWidget* parent, const AppL10n& l10n, QDate first,
                                                         QDate last) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("sefLogRangePicker"));
  dialog->setWindowTitle(texts::period.in(l10n));
  auto* form = new QFormLayout(dialog);
  const QDate earliest(2026, 1, 1);
  const QDate latest(QDate::currentDate().year() + 1, 12, 31);
  auto field = [&](const QString& name, QDate day) {
    auto* edit = new QDateEdit(day);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setDateRange(earliest, latest);
    return edit;
  };
  auto* from = field(QStringLiteral("sefLogFrom"), first);
  auto* to = field(QStringLiteral("sefLogTo"), last);
  form->addRow(texts::from.in(l10n), from);
  form->addRow(texts::to.in(l10n), to);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* cancel = button(QStringLiteral("sefLogRangeCancel"), "text", 0, texts::cancel.in(l10n));
  auto* ok = button(QStringLiteral("sefLogRangeOk"), "filled", 0, texts::choose.in(l10n));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  row->addWidget(cancel);
  row->addWidget(ok);
  form->addRow(row);
  return showModal<std::optional<std::pair<QDate, QDate>>>(
      dialog, [from, to](QDialog&, int code) -> std::optional<std::pair<QDate, QDate>> {
        if (code != QDialog::Accepted) return std::nullopt;
        const QDate a = from->date();
        const QDate b = to->date();
        return a <= b ? std::pair(a, b) : std::pair(b, a);
      });
}

class SefLogExportDialog : public QDialog {
 public:
  SefLogExportDialog(QWidget* parent, ProviderContainer& container, QString companyId, QString companyName,
                     FiscalDevice device)
      : QDialog(parent),
        container_(container),
        companyId_(std::move(companyId)),
        companyName_(std::move(companyName)),
        device_(std::move(device)) {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    const QDate today = QDate::currentDate();
    first_ = QDate(today.year(), today.month(), 1);
    last_ = today;
    setObjectName(QStringLiteral("sefLogExportDialog"));
    setWindowTitle(texts::exportTitle.in(l10n));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    auto* title = new QLabel(texts::exportTitle.in(l10n));
    setTextStyle(title, TextRole::titleLarge);
    column->addWidget(title);
    auto* explanation = new QLabel(texts::exportExplanation.in(l10n));
    explanation->setObjectName(QStringLiteral("sefLogExplanation"));
    explanation->setWordWrap(true);
    explanation->setFixedWidth(420);
    setTextStyle(explanation, TextRole::bodySmall);
    column->addWidget(explanation);
    period_ = button(QStringLiteral("sefLogPeriod"), "outlined", 0xe916, QString());
    QObject::connect(period_, &QPushButton::clicked, this, [this] { (void)choosePeriod(); });
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(period_);
    periodRow->addStretch(1);
    column->addLayout(periodRow);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = button(QStringLiteral("sefLogCancel"), "text", 0, texts::cancel.in(l10n));
    QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    csv_ = button(QStringLiteral("sefLogCsv"), "outlined", 0xe265, texts::csv.in(l10n));
    QObject::connect(csv_, &QPushButton::clicked, this, [this] { (void)exportLog(DownloadKind::csv); });
    pdf_ = button(QStringLiteral("sefLogPdf"), "filled", 0xe415, texts::pdf.in(l10n));
    QObject::connect(pdf_, &QPushButton::clicked, this, [this] { (void)exportLog(DownloadKind::pdf); });
    actions->addWidget(cancel);
    actions->addWidget(csv_);
    actions->addWidget(pdf_);
    column->addLayout(actions);
    refresh();
  }

 private:
  void refresh() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    period_->setText(texts::period.in(l10n) + QStringLiteral(": ") + formatDate(first_) + QStringLiteral(" – ") +
                     formatDate(last_));
    period_->setEnabled(!busy_);
    csv_->setEnabled(!busy_);
    pdf_->setEnabled(!busy_);
  }

  Future<void> choosePeriod() {
    QPointer<SefLogExportDialog> self(this);
    Future<std::optional<std::pair<QDate, QDate>>> picking =
        pickRange(this, *container_.read(appL10nProvider), first_, last_);
    const std::optional<std::pair<QDate, QDate>> picked = co_await picking;
    if (!self || !picked) co_return;
    first_ = picked->first;
    last_ = picked->second;
    refresh();
  }

  // The till's changes since `from`; none when they cannot be read.
  Future<QList<AuditEntry>> changesSince(QDateTime from, QDateTime to) {
    try {
      const std::shared_ptr<AuditRepository> audit = container_.read(auditRepositoryProvider);
      if (!audit) co_return QList<AuditEntry>{};
      Future<QList<AuditEntry>> reading =
          audit->list(companyId_, from, QStringLiteral("fiscal_devices"), kChangeLimit);
      const QList<AuditEntry> entries = co_await reading;
      co_return sef_log::changesUntil(entries, to);
    } catch (...) {
      co_return QList<AuditEntry>{};
    }
  }

  Future<void> exportLog(DownloadKind kind) {
    if (busy_) co_return;
    QPointer<SefLogExportDialog> self(this);
    busy_ = true;
    refresh();
    try {
      const QDateTime from(first_, QTime(0, 0, 0));
      const QDateTime to(last_, QTime(23, 59, 59));
      const AsyncValue<QList<FiscalCoupon>>& held = container_.read(fiscalCouponsStreamProvider);
      const QList<FiscalCoupon> all = held.hasValue() ? *held.valueOrNull() : QList<FiscalCoupon>{};
      const QList<FiscalCoupon> coupons = sef_log::couponsOf(all, companyId_, from, to);
      Future<QList<AuditEntry>> reading = changesSince(from, to);
      const QList<AuditEntry> changes = co_await reading;
      if (!self) co_return;
      const QString name = sef_log::fileName(from, to);
      bool saved = false;
      if (kind == DownloadKind::pdf) {
        Future<QByteArray> building = FiscalLogPdf::log(coupons, companyName_, device_, changes, from, to);
        const QByteArray pdf = co_await building;
        if (!self) co_return;
        Future<bool> saving = downloadFile(this, container_, pdf, DownloadKind::pdf, name);
        saved = co_await saving;
      } else {
        Future<bool> saving = downloadTable(this, container_, FiscalLogPdf::logTable(coupons, companyName_, device_, from, to),
                                            name, DownloadKind::csv);
        saved = co_await saving;
        if (!self) co_return;
        if (saved && !changes.isEmpty()) {
          Future<bool> second = downloadTable(this, container_, FiscalLogPdf::deviceChangesTable(changes),
                                              name + QStringLiteral("-arka"), DownloadKind::csv);
          co_await second;
        }
      }
      if (!self) co_return;
      busy_ = false;
      // A cancelled save leaves the dialog open, as it was.
      if (saved) {
        accept();
      } else {
        refresh();
      }
    } catch (...) {
      // The dialog stays open for another try.
      if (!self) co_return;
      busy_ = false;
      refresh();
      showSnackBar(this, errorMessage(std::current_exception()));
    }
  }

  ProviderContainer& container_;
  QString companyId_;
  QString companyName_;
  FiscalDevice device_;
  QDate first_;
  QDate last_;
  bool busy_ = false;
  QPushButton* period_ = nullptr;
  QPushButton* csv_ = nullptr;
  QPushButton* pdf_ = nullptr;
};

}  // namespace

Future<void> showSefLogExportDialog(QWidget* context, ProviderContainer& container, QString companyId,
                                    QString companyName, FiscalDevice device) {
  auto* dialog = new SefLogExportDialog(context ? context->window() : nullptr, container, std::move(companyId),
                                        std::move(companyName), std::move(device));
  Future<bool> closed = showModal<bool>(dialog, [](QDialog&, int) { return true; });
  co_await closed;
}

}  // namespace vt
