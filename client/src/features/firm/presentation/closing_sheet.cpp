/*
 * Shows the sheet for one client's closing and acts on how it ends. The form starts from the
 * board's row, keeps the chosen stage in step with its chips, and on save writes one record
 * through the closings repository. It closes itself with a result: after a save the caller shows a
 * short message, and on a request to open the client it selects that company and navigates. A
 * sheet dismissed without a result changes nothing more.
 */
#include "features/firm/presentation/closing_sheet.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/presentation/closing_sheet_texts.h"
#include "features/home/home_module.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/filter_chips.h"
#include "ui/form_sheet.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = closing_sheet_texts;

namespace {

constexpr AppIcon kOpenInNew{0xe89e};

// How the form closed itself; a dismissed sheet gives no value instead.
enum class SheetResult { saved, openClient };

class ClosingForm : public QWidget {
 public:
  ClosingForm(ProviderContainer& container, CompanyClosing row, CloseForm<SheetResult> close)
      : container_(container), row_(std::move(row)), close_(std::move(close)) {
    setObjectName(QStringLiteral("closingForm"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    // The stage picked by hand, or none for automatic. It can differ from row_.stage, the stage
    // the heading shows.
    stage_ = row_.record ? row_.record->stage : std::nullopt;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(0);
    column->addWidget(makeLabel(row_.company.name, TextRole::headlineSmall));
    column->addWidget(makeLabel(texts::period.in(l10n) + QLatin1Char(' ') + row_.period + QStringLiteral(" · ") +
                                    stageLabel(l10n, row_.stage),
                                TextRole::bodySmall));
    column->addSpacing(16);
    books_ = checkRow(column, QStringLiteral("closingBooks"), texts::books.in(l10n), row_.booksDone, true, l10n);
    // A step the client doesn't need shows unticked and disabled, whatever the row says; submit
    // later keeps the row's own value for it.
    vat_ = checkRow(column, QStringLiteral("closingVat"), texts::vat.in(l10n), row_.vatNeeded && row_.vatDone,
                    row_.vatNeeded, l10n);
    payroll_ = checkRow(column, QStringLiteral("closingPayroll"), texts::payroll.in(l10n),
                        row_.payrollNeeded && row_.payrollDone, row_.payrollNeeded, l10n);
    submitted_ = checkRow(column, QStringLiteral("closingSubmitted"), texts::submitted.in(l10n), row_.submittedDone,
                          true, l10n);
    // Connected after checkRow has set the starting tick, so opening a submitted closing doesn't
    // overwrite its recorded stage. Ticking moves the stage to submitted; unticking leaves the
    // stage as it is.
    connect(submitted_, &QCheckBox::toggled, this, [this](bool on) {
      if (on) stage_ = ClosingStage::submitted;
      refreshChips();
    });
    column->addSpacing(12);
    column->addWidget(makeLabel(texts::column.in(l10n), TextRole::labelLarge));
    column->addSpacing(8);
    QStringList labels{texts::automatic.in(l10n)};
    for (ClosingStage stage : kClosingStages) labels << stageLabel(l10n, stage);
    // Index 0 is automatic, so the stages are shifted by one: index 2 reads kClosingStages[1],
    // which is review.
    chips_ = new ChoiceChipRow(labels, chipIndex(), [this](int index) {
      stage_ = index == 0 ? std::nullopt : std::optional(kClosingStages[index - 1]);
      refreshChips();
    });
    chips_->setObjectName(QStringLiteral("closingColumn"));
    column->addWidget(chips_);
    column->addSpacing(12);
    column->addWidget(makeLabel(texts::note.in(l10n), TextRole::labelMedium));
    note_ = new QPlainTextEdit(row_.record ? row_.record->note : QString());
    note_->setObjectName(QStringLiteral("closingNote"));
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 2 + 16);
    column->addWidget(note_);
    failure_ = makeLabel(QString(), TextRole::bodySmall);
    failure_->setObjectName(QStringLiteral("closingFailure"));
    failure_->setWordWrap(true);
    setTone(failure_, QStringLiteral("error"));
    failure_->hide();
    column->addWidget(failure_);
    column->addSpacing(24);
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(texts::openClient.in(l10n));
    open->setObjectName(QStringLiteral("closingOpenClient"));
    open->setIcon(kOpenInNew.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
    // Closes without calling submit, so ticks and notes not yet saved are not stored.
    connect(open, &QPushButton::clicked, this, [this] { close_(SheetResult::openClient); });
    buttons->addWidget(open);
    buttons->addStretch(1);
    save_ = new QPushButton(texts::save.in(l10n));
    save_->setObjectName(QStringLiteral("closingSave"));
    save_->setProperty("variant", "filled");
    connect(save_, &QPushButton::clicked, this, [this] { std::ignore = submit(); });
    buttons->addWidget(save_);
    column->addLayout(buttons);
    refreshChips();
  }

  // Tall enough for the column chips as they wrap at the form's width, so
  // the sheet shows the buttons below them.
  QSize sizeHint() const override {
    QSize hint = QWidget::sizeHint();
    // The layout's height depends on its width because the chips wrap. Before the form has a
    // width, the hinted width stands in for it.
    if (layout() && layout()->hasHeightForWidth())
      hint.setHeight(std::max(hint.height(), layout()->heightForWidth(width() > 0 ? width() : hint.width())));
    return hint;
  }

 private:
  // Adds one step's box and, if the step isn't needed, a line under it saying so. The object name
  // of that line is built from the box's name.
  QCheckBox* checkRow(QVBoxLayout* column, const QString& name, const QString& label, bool ticked, bool needed,
                      const AppL10n& l10n) {
    auto* box = new QCheckBox(label);
    box->setObjectName(name);
    box->setChecked(ticked);
    box->setEnabled(needed);
    column->addWidget(box);
    if (!needed) {
      QLabel* subtitle = makeLabel(texts::notNeeded.in(l10n), TextRole::bodySmall);
      subtitle->setObjectName(name + QStringLiteral("NotNeeded"));
      subtitle->setContentsMargins(28, 0, 0, 4);
      column->addWidget(subtitle);
    }
    return box;
  }

  // Automatic first, then the stages in their order.
  int chipIndex() const { return stage_ ? static_cast<int>(*stage_) + 1 : 0; }

  // Relies on the enum values following the order of kClosingStages: ready has the value 2 and so
  // selects chip 3, after automatic, processing and review.
  void refreshChips() { chips_->setSelectedIndex(chipIndex()); }

  // Writes the form's state and closes the sheet on success. saving_ turns away a second call
  // while a write is under way; after a failure it is cleared, so the user can try again.
  Future<void> submit() {
    if (saving_) co_return;
    saving_ = true;
    save_->setEnabled(false);
    failure_->hide();
    // The identifier comes from company and month, so saving the same closing again addresses the
    // same record.
    const PeriodClosing record{.id = PeriodClosing::idFor(row_.company.id, row_.period),
                               .companyId = row_.company.id,
                               .period = row_.period,
                               .stage = stage_,
                               .booksDone = books_->isChecked(),
                               // A step that is not needed keeps its starting value.
                               .vatDone = row_.vatNeeded ? vat_->isChecked() : row_.vatDone,
                               .payrollDone = row_.payrollNeeded ? payroll_->isChecked() : row_.payrollDone,
                               .submittedDone = submitted_->isChecked(),
                               .note = note_->toPlainText().trimmed(),
                               .updatedAt = QDateTime::currentDateTime()};
    // The form may be destroyed while the write is awaited, so members must not be touched after
    // the wait until this pointer has been checked.
    QPointer<ClosingForm> self(this);
    ProviderContainer& container = container_;
    // Keeps the error beyond the catch block, so that the check for a destroyed form comes first
    // for success and failure alike.
    std::exception_ptr failed;
    try {
      Future<void> write = container.read(closingsRepositoryProvider)->upsert(record);
      co_await write;
    } catch (...) {
      failed = std::current_exception();
    }
    if (!self) co_return;
    saving_ = false;
    save_->setEnabled(true);
    if (failed) {
      failure_->setText(texts::notSaved.in(*container.read(appL10nProvider)) + errorMessage(failed));
      failure_->show();
      co_return;
    }
    close_(SheetResult::saved);
  }

  ProviderContainer& container_;
  CompanyClosing row_;
  CloseForm<SheetResult> close_;
  std::optional<ClosingStage> stage_;
  bool saving_ = false;
  QCheckBox* books_ = nullptr;
  QCheckBox* vat_ = nullptr;
  QCheckBox* payroll_ = nullptr;
  QCheckBox* submitted_ = nullptr;
  ChoiceChipRow* chips_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace

// The row is taken by value because the coroutine outlives the call that started it. The container
// and the router are references and must live until the sheet has closed and its result is
// handled.
Future<void> showClosingSheet(QWidget* context, ProviderContainer& container, AppRouter& router, CompanyClosing row) {
  QPointer<QWidget> asker(context);
  const QString companyId = row.company.id;
  Future<std::optional<SheetResult>> sheet = showFormSheet<SheetResult>(
      context, container,
      [&container, row](CloseForm<SheetResult> close) { return new ClosingForm(container, row, std::move(close)); },
      620);
  const std::optional<SheetResult> result = co_await sheet;
  if (!result) co_return;
  if (*result == SheetResult::saved) {
    // The widget that asked may have gone while the sheet was open; the record is saved all the
    // same and just the message is dropped.
    if (asker) showSnackBar(asker, closing_sheet_texts::saved.in(*container.read(appL10nProvider)));
    co_return;
  }
  // Awaited before navigating, so that the client route opens with this company already selected.
  Future<void> selecting = container.notifier(selectedCompanyIdProvider).select(companyId);
  co_await selecting;
  router.goNamed(routes::client);
}

}  // namespace vt
