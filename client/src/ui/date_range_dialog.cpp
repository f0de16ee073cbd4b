/*
 * Keeps a first and a last day in order on two linked calendars. range_ holds the pair in force: a
 * new selection on either calendar goes to setRange(), which stores the pair, moves the other
 * calendar if needed and has mark() repaint the days and the written range. The constructor sets
 * the start values before it connects the signals, so setRange() runs only for later changes.
 * pickDateRange() shows the dialog and turns its result code into a range or none.
 */
#include "ui/date_range_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/date_format.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr InlineText kTitle{"Choose dates", "Zgjidh datat", "Izaberi datume"};
constexpr InlineText kFirstDay{"First day", "Dita e parë", "Prvi dan"};
constexpr InlineText kLastDay{"Last day", "Dita e fundit", "Poslednji dan"};
constexpr InlineText kConfirm{"Choose", "Zgjidh", "Izaberi"};
// Marking a long range day by day would cost a format per day; a few years
// are marked, longer ranges only at their ends.
constexpr qint64 kMarkedDays = 3 * 366;

// Both calendars are made alike and without a parent; labelled() puts each into a layout, which
// hands ownership to the widget around it.
QCalendarWidget* calendar(const QDate& first, const QDate& last) {
  auto* made = new QCalendarWidget;
  made->setDateRange(first, last);
  made->setGridVisible(false);
  made->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  made->setFirstDayOfWeek(Qt::Monday);
  return made;
}

QWidget* labelled(const QString& label, QCalendarWidget* calendar) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* title = new QLabel(label);
  setTextStyle(title, TextRole::labelLarge);
  column->addWidget(title);
  column->addWidget(calendar);
  return box;
}

}  // namespace

DateRangeDialog::DateRangeDialog(const AppL10n& l10n, const QDate& first, const QDate& last,
                                 const DateRange& initial, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dateRangeDialog"));
  setWindowTitle(kTitle.in(l10n));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(14);
  auto* heading = new QLabel(kTitle.in(l10n));
  setTextStyle(heading, TextRole::titleMedium);
  column->addWidget(heading);

  from_ = calendar(first, last);
  from_->setObjectName(QStringLiteral("dateRangeFrom"));
  to_ = calendar(first, last);
  to_->setObjectName(QStringLiteral("dateRangeTo"));
  // Side by side, or one under the other over a compact window.
  const bool compact = parent && ResponsiveContext::isCompact(parent);
  // Chosen once, when the dialog is built; without a parent the calendars stand side by side.
  auto* calendars = new QBoxLayout(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  calendars->setSpacing(compact ? 14 : 20);
  calendars->addWidget(labelled(kFirstDay.in(l10n), from_));
  calendars->addWidget(labelled(kLastDay.in(l10n), to_));
  column->addLayout(calendars);

  shown_ = new QLabel;
  shown_->setObjectName(QStringLiteral("dateRangeShown"));
  setTextStyle(shown_, TextRole::bodyMedium);
  column->addWidget(shown_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(l10n.cancel);
  cancel->setObjectName(QStringLiteral("dateRangeCancel"));
  cancel->setProperty("variant", "text");
  // Left on, Enter with the focus on Cancel would press Cancel and not the default button.
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  confirm_ = new QPushButton(kConfirm.in(l10n));
  confirm_->setObjectName(QStringLiteral("dateRangeConfirm"));
  confirm_->setDefault(true);
  connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(cancel);
  buttons->addWidget(confirm_);
  column->addLayout(buttons);

  // The calendars clamp what they are given to their bounds.
  from_->setSelectedDate(initial.from);
  to_->setSelectedDate(initial.to);
  // Read back from the calendars, since either end may have been clamped. Ends in the wrong order
  // collapse onto the first: 10 May to 5 May starts as 10 May to 10 May.
  DateRange start{from_->selectedDate(), to_->selectedDate()};
  if (start.to < start.from) start.to = start.from;
  range_ = start;
  to_->setSelectedDate(start.to);
  mark({});

  connect(from_, &QCalendarWidget::selectionChanged, this, [this] {
    const QDate day = from_->selectedDate();
    // With 3 to 7 May set, picking 10 May gives 10 to 10 May, while picking 5 May gives 5 to 7
    // May.
    setRange({day, std::max(day, range_.to)});
  });
  connect(to_, &QCalendarWidget::selectionChanged, this, [this] {
    const QDate day = to_->selectedDate();
    setRange({std::min(day, range_.from), day});
  });
  // Enter on a calendar confirms, as it does on the dialog's buttons.
  connect(from_, &QCalendarWidget::activated, this, &QDialog::accept);
  connect(to_, &QCalendarWidget::activated, this, &QDialog::accept);
}

void DateRangeDialog::setRange(const DateRange& range) {
  if (range == range_) return;
  const DateRange previous = range_;
  // Stored before the calendars move, because their signals read range_. With 3 to 7 May set and 1
  // May picked as the last day, moving the first calendar too early would compute 1 to 7 May and
  // push the last day back to 7.
  range_ = range;
  // Moving one calendar may move the other; their own signals then find
  // the range already set.
  if (from_->selectedDate() != range.from) from_->setSelectedDate(range.from);
  if (to_->selectedDate() != range.to) to_->setSelectedDate(range.to);
  mark(previous);
}

void DateRangeDialog::mark(const DateRange& previous) {
  const auto paint = [this](const DateRange& range, const QTextCharFormat& format) {
    // Needed for the empty range the constructor passes: a null date plus a day stays null, so the
    // loop below would never end.
    if (!range.from.isValid() || !range.to.isValid()) return;
    const auto apply = [&](const QDate& day) {
      from_->setDateTextFormat(day, format);
      to_->setDateTextFormat(day, format);
    };
    // The same limit applies when clearing, so just the days that were marked are reset.
    if (range.from.daysTo(range.to) > kMarkedDays) {
      apply(range.from);
      apply(range.to);
      return;
    }
    for (QDate day = range.from; day <= range.to; day = day.addDays(1)) apply(day);
  };
  // Cleared first: the old and new ranges may share days, which would otherwise lose their new
  // marking.
  paint(previous, QTextCharFormat());
  QTextCharFormat within;
  const AppTheme& theme = AppTheme::current();
  within.setBackground(theme.colors().primaryContainer);
  within.setForeground(theme.colors().onPrimaryContainer);
  paint(range_, within);
  shown_->setText(formatDate(range_.from) + QStringLiteral(" – ") + formatDate(range_.to));
}

Future<std::optional<DateRange>> pickDateRange(QWidget* parent, const AppL10n& l10n, const QDate& first,
                                               const QDate& last, const DateRange& initial) {
  auto* dialog = new DateRangeDialog(l10n, first, last, initial, parent);
  return showModal<std::optional<DateRange>>(dialog, [](QDialog& shown, int code) -> std::optional<DateRange> {
    if (code != QDialog::Accepted) return std::nullopt;
    // The cast relies on showModal() passing back the dialog created above; the range is returned
    // as a copy.
    return static_cast<DateRangeDialog&>(shown).range();
  });
}

}  // namespace vt
