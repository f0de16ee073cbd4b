#include "features/rentacar/presentation/rent_shared.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/rentacar_texts.h"
#include "platform/async/async_errors.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "ui/elided_combo_box.h"
#include "ui/labelled_field.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = rentacar_texts;

QWidget* sumLine(const QString& label, const QString& value, bool strong, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(12);
  QLabel* name = makeLabel(label, TextRole::bodySmall, line);
  name->setWordWrap(true);
  row->addWidget(name, 1);
  auto* figure = new QLabel(value, line);
  figure->setObjectName(QStringLiteral("sumValue"));
  const AppTheme& theme = AppTheme::current();
  figure->setFont((strong ? MonoTextStyle::monoStrong(theme) : MonoTextStyle::mono(theme)).font);
  figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(figure);
  return line;
}

QWidget* quoteBox(const AppL10n& l10n, const VehicleRental& rental, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("quoteBox"));
  box->setStyleSheet(QStringLiteral("QFrame#quoteBox { background: %1; border-radius: 12px; }")
                         .arg(AppTheme::current().colors().surfaceContainerHigh.name()));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(14, 10, 14, 10);
  column->setSpacing(0);
  column->addWidget(sumLine(texts::days.of(l10n, rental.days()) + QStringLiteral(" × ") +
                                formatMoney(rental.dailyRate),
                            formatMoney(rental.rentalAmount()), false, box));
  if (rental.discountPercent > 0) {
    QString label = texts::discount.in(l10n) + u' ' + formatNumber(rental.discountPercent, 0) + QStringLiteral(" %");
    if (!rental.discountNote.isEmpty()) label += QStringLiteral(" · ") + rental.discountNote;
    column->addWidget(sumLine(label, QChar(0x2212) + formatMoney(rental.discount()), false, box));
  }
  for (const ExtraLine& extra : rental.extrasItems) column->addWidget(sumLine(extra.name, formatMoney(extra.amount), false, box));
  if (rental.extras > 0)
    column->addWidget(sumLine(rental.extrasNote.isEmpty() ? texts::extras.in(l10n) : rental.extrasNote,
                              formatMoney(rental.extras), false, box));
  auto* divider = new QFrame(box);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(12);
  column->addWidget(divider);
  QWidget* total = sumLine(texts::total.in(l10n), formatMoney(rental.total()), true, box);
  total->setObjectName(QStringLiteral("quoteTotal"));
  column->addWidget(total);
  return box;
}

QComboBox* choiceField(const QString& name, const QList<QString>& options, const QString& value,
                       std::function<void(const QString&)> onChosen, QWidget* parent,
                       const std::function<QString(const QString&)>& shown) {
  auto* field = new ElidedComboBox(parent);
  field->setObjectName(name);
  for (const QString& option : options) field->addItem(shown ? shown(option) : option, option);
  field->setCurrentIndex(static_cast<int>(options.indexOf(value)));
  field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  field->setMinimumContentsLength(6);
  QObject::connect(field, qOverload<int>(&QComboBox::activated), field,
                   [field, onChosen = std::move(onChosen)](int index) {
                     if (onChosen) onChosen(field->itemData(index).toString());
                   });
  return field;
}

QDateTimeEdit* dateTimeField(const QString& name, const QDateTime& value,
                             std::function<void(const QDateTime&)> onChanged, QWidget* parent) {
  auto* field = new QDateTimeEdit(parent);
  field->setObjectName(name);
  field->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
  field->setCalendarPopup(true);
  field->setDateTimeRange(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
  field->setDateTime(value);
  QObject::connect(field, &QDateTimeEdit::dateTimeChanged, field,
                   [onChanged = std::move(onChanged)](const QDateTime& moment) {
                     if (onChanged) onChanged(moment);
                   });
  return field;
}

QString rentErrorText(const AppL10n& l10n, const std::exception_ptr& error) {
  if (const std::optional<QString> number = rentalClashNumber(error))
    return texts::carOutOnContract.in(l10n) + *number + u'.';
  return errorMessage(error);
}

QLineEdit* lineField(const QString& name, const QString& text, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(name);
  return field;
}

QPlainTextEdit* linesField(const QString& name, const QString& text, QWidget* parent) {
  auto* field = new QPlainTextEdit(text, parent);
  field->setObjectName(name);
  field->setFixedHeight(56);
  return field;
}

QLabel* formTitle(const QString& text, QWidget* parent) {
  QLabel* title = makeLabel(text, TextRole::headlineSmall, parent);
  title->setWordWrap(true);
  return title;
}

QBoxLayout* buttonRow(bool compact) {
  auto* buttons = new QBoxLayout(compact ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
  if (!compact) buttons->addStretch(1);
  return buttons;
}

QLabel* problemLabel(const QString& name, QWidget* parent) {
  QLabel* label = makeLabel(QString(), TextRole::bodySmall, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  setTone(label, QStringLiteral("error"));
  label->hide();
  return label;
}

void showProblem(QLabel* label, const std::optional<QString>& message) {
  label->setText(message.value_or(QString()));
  label->setVisible(message.has_value());
}

QWidget* labelledField(const QString& caption, QWidget* field, QLabel* problem) {
  return labelledField(new QLabel(caption), field, problem);
}

}  // namespace vt
