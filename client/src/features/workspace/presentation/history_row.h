#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace vt {

// One row of a client's history list (a declaration, a book): the short
// code as a badge in a narrow column, the title over the subtitle taking
// the width, then the status and the actions; a thin line above.
class HistoryRow : public QWidget {
  Q_OBJECT

 public:
  HistoryRow(const QString& code, const QString& title, const QString& subtitle, QWidget* status,
             const QList<QWidget*>& actions, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vt
