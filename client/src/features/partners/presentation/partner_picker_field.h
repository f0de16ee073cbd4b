#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "features/partners/domain/partner.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;

namespace vt {

// Opens the dialog in which the user chooses one of the selected company's
// partners of a side (customers on the sale side, suppliers on the purchase
// side; partners of kind both on either) or creates a new one. Gives the
// chosen or created partner, or nothing when the dialog was closed.
Future<std::optional<Partner>> showPartnerDialog(QWidget* context, ProviderContainer& container, bool isSale);

// The partner of a document form: shows the chosen partner's name and opens
// showPartnerDialog when clicked. The form owns the value: it gives it with
// setValue and hears of the user's choice through `onChanged`, which runs
// before the field takes the new partner over.
class PartnerPickerField : public QWidget {
  Q_OBJECT

 public:
  PartnerPickerField(ProviderContainer& container, bool isSale, std::function<void(const Partner&)> onChanged,
                     QWidget* parent = nullptr);

  // Takes a partner set from outside (a document that was read, say); the
  // required check then judges the partner shown.
  void setValue(std::optional<Partner> partner);
  const std::optional<Partner>& value() const { return value_; }
  // The required check: false, with the message under the box, while no
  // partner is chosen.
  bool validate();
  // Opens the dialog as a click does.
  Future<void> choose();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Watcher watcher_;
  bool isSale_;
  std::function<void(const Partner&)> onChanged_;
  std::optional<Partner> value_;
  bool touched_ = false;
  QLabel* caption_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* box_ = nullptr;
};

}  // namespace vt
