#pragma once

#include <QDialog>
#include <QHash>
#include <optional>

#include "features/pos/pos_dialogs.h"
#include "platform/l10n/app_l10n.h"

class QLabel;
class QPushButton;

namespace vt {

// What comes back from a sale and how the money goes back: one row per line
// with a returnable quantity, stepped within 0 and that quantity, the refund
// method and the total. Confirming runs the submit while the dialog stays
// open; a failure is shown and everything chosen stays.
class ReturnDialog : public QDialog {
  Q_OBJECT

 public:
  ReturnDialog(QWidget* parent, const AppL10n& l10n, Invoice sale, pos_checkout::Quantities returnable,
               ReturnSubmit submit);

  // The refund method and the chosen quantities above 0.
  ReturnChoice choice() const;
  // The answer once confirmed and carried out.
  const std::optional<ReturnChoice>& answer() const { return answer_; }

 private:
  struct Row {
    QPushButton* minus = nullptr;
    QPushButton* plus = nullptr;
    QLabel* quantity = nullptr;
    QLabel* amount = nullptr;
  };

  // The chosen quantities, every line of the sale at 0 at first.
  pos_checkout::Quantities& qty();
  void step(const QString& lineId, bool up);
  void redraw();
  Future<void> confirm();

  const AppL10n& l10n_;
  Invoice sale_;
  pos_checkout::Quantities returnable_;
  ReturnSubmit submit_;
  std::optional<pos_checkout::Quantities> qty_;
  QString method_ = QStringLiteral("cash");
  std::optional<ReturnChoice> answer_;
  bool busy_ = false;

  QHash<QString, Row> rows_;
  QPushButton* cash_ = nullptr;
  QPushButton* bank_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* confirm_ = nullptr;
};

}  // namespace vt
