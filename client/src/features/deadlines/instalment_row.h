#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

#include "features/deadlines/domain/tax_agreement.h"
#include "platform/state/provider_container.h"

class QCheckBox;
class QLabel;

namespace vt {

// A code in a rounded square, as the deadlines page badges each line.
QWidget* deadlineBadge(const QString& code);

// One instalment of an agreement with its status and a box that pays or
// unpays it. Stand-alone (on the deadlines page) it is a card with the ATK
// badge and the Albanian title; inside an agreement a plain line. A failed
// write shows its text and puts the box back as stored.
class InstalmentRow : public QWidget {
  Q_OBJECT

 public:
  InstalmentRow(ProviderContainer& container, TaxAgreement agreement, Instalment instalment, QDate today,
                bool standalone, QWidget* parent = nullptr);

  QCheckBox* box() const { return box_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void toggle(bool paid);

  ProviderContainer& container_;
  TaxAgreement agreement_;
  Instalment instalment_;
  QDate today_;
  QCheckBox* box_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* failure_ = nullptr;
  QWidget* statusBeside_ = nullptr;
  QWidget* statusBelow_ = nullptr;
};

}  // namespace vt
