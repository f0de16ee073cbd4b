#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

#include "features/invoices/domain/invoice.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace vt {

class AppL10n;

// The VAT page of a company outside VAT: the year's turnover against the
// registration threshold, and one quarter between arrows with the
// downloads of its two simple books.
class VatQuarterView : public QWidget {
  Q_OBJECT

 public:
  // `onStep` gets -3 or 3 months from the arrows, `onDownload` whether the
  // purchase book was asked for.
  VatQuarterView(std::function<void(int)> onStep, std::function<void(bool)> onDownload, QWidget* parent = nullptr);

  // Shows the quarter that starts on `quarter`, and the turnover of `year`.
  void showQuarter(const QList<Invoice>& invoices, const QDate& quarter, int year, const AppL10n& l10n);

 private:
  QLabel* notRegistered_ = nullptr;
  QLabel* turnover_ = nullptr;
  QLabel* threshold_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* note_ = nullptr;
  QToolButton* back_ = nullptr;
  QLabel* label_ = nullptr;
  QToolButton* forward_ = nullptr;
  QPushButton* sales_ = nullptr;
  QPushButton* purchases_ = nullptr;
};

}  // namespace vt
