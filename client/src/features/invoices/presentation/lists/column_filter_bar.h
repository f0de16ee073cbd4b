#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "features/invoices/domain/invoice_kind.h"
#include "features/invoices/presentation/lists/invoice_list_filter.h"
#include "features/partners/domain/partner.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

class AppL10n;

// The invoice list's column filters in a bordered panel whose fields wrap:
// number, partner, date and amount bounds, creator, and Clear. Every edit
// hands all seven values to the callback at once.
class ColumnFilterBar : public QWidget {
  Q_OBJECT

 public:
  ColumnFilterBar(InvoiceKind kind, std::function<void(const ColumnFilterValues&)> onChanged,
                  QWidget* parent = nullptr);

  void setTexts(const AppL10n& l10n);
  // Partners sorted by name in plain character order; the chosen one stays.
  void setPartners(const QList<Partner>& partners);
  const ColumnFilterValues& values() const { return values_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void changed();
  void clearAll();

  InvoiceKind kind_;
  std::function<void(const ColumnFilterValues&)> onChanged_;
  ColumnFilterValues values_;
  QList<QString> partnerIds_;
  bool quiet_ = false;
  QLineEdit* number_ = nullptr;
  QComboBox* partner_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QLineEdit* amountFrom_ = nullptr;
  QLineEdit* amountTo_ = nullptr;
  QLineEdit* enteredBy_ = nullptr;
  QPushButton* clear_ = nullptr;
  QList<QLabel*> labels_;
};

}  // namespace vt
