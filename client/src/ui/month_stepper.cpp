/*
 * Lays out a back chevron, a label and a forward chevron in a row and turns clicks into dates. A
 * click leaves the shown month as it is: it hands the first day of the neighbouring month to the
 * callback, and the row moves on only when its owner calls setMonth with a month and the label for
 * it.
 */
#include "ui/month_stepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kChevronLeft{0xe5cb};
constexpr AppIcon kChevronRight{0xe5cc};

QToolButton* chevron(AppIcon icon, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(icon.toIcon(22, [](const AppTheme& theme) { return theme.colors().onSurface; }));
  button->setIconSize({22, 22});
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// The day becomes 1 before the months are added, so a short month cannot shift it: 31 March with
// -1 step gives 1 February.
QDate stepMonth(const QDate& date, int steps) { return QDate(date.year(), date.month(), 1).addMonths(steps); }

MonthStepper::MonthStepper(QDate month, const QString& label, std::function<void(QDate)> onChanged, QWidget* parent)
    : QWidget(parent),
      month_(month),
      onChanged_(std::move(onChanged)),
      back_(chevron(kChevronLeft, QStringLiteral("monthBack"), this)),
      label_(makeLabel(label, TextRole::titleSmall, this)),
      forward_(chevron(kChevronRight, QStringLiteral("monthForward"), this)) {
  setObjectName(QStringLiteral("monthStepper"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(back_);
  row->addWidget(label_);
  row->addWidget(forward_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(back_, &QToolButton::clicked, this, [this] {
    // month_ is read at the click, so steps count from the month last set. Without a callback the
    // click does nothing.
    if (onChanged_) onChanged_(stepMonth(month_, -1));
  });
  connect(forward_, &QToolButton::clicked, this, [this] {
    if (onChanged_) onChanged_(stepMonth(month_, 1));
  });
}

void MonthStepper::setMonth(QDate month, const QString& label) {
  month_ = month;
  label_->setText(label);
}

}  // namespace vt
