#include "features/workspace/presentation/history_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "ui/text_label.h"

namespace vt {

HistoryRow::HistoryRow(const QString& code, const QString& title, const QString& subtitle, QWidget* status,
                       const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("historyRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 10, 0, 10);
  row->setSpacing(12);
  auto* badge = new QLabel(code);
  badge->setObjectName(QStringLiteral("historyCode"));
  badge->setFont(MonoTextStyle::monoStrong(AppTheme::current()).font);
  badge->setFixedWidth(44);
  row->addWidget(badge);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* titleLabel = makeLabel(title, TextRole::titleSmall);
  titleLabel->setObjectName(QStringLiteral("historyTitle"));
  QLabel* subtitleLabel = makeLabel(subtitle, TextRole::bodySmall);
  subtitleLabel->setObjectName(QStringLiteral("historySubtitle"));
  setTone(subtitleLabel, QStringLiteral("muted"));
  subtitleLabel->setWordWrap(true);
  texts->addWidget(titleLabel);
  texts->addWidget(subtitleLabel);
  row->addLayout(texts, 1);
  if (status) row->addWidget(status, 0, Qt::AlignVCenter);
  for (QWidget* action : actions) row->addWidget(action, 0, Qt::AlignVCenter);
}

void HistoryRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(AppTheme::current().colors().outlineVariant);
  painter.drawLine(0, 0, width(), 0);
}

}  // namespace vt
