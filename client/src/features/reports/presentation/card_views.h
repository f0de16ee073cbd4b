#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "features/invoices/domain/invoice_kind.h"
#include "features/ledger/domain/account.h"
#include "features/reports/domain/cards.h"
#include "platform/l10n/app_l10n.h"

class QLabel;
class QVBoxLayout;

class QGridLayout;

namespace vt {

class ReportGrid;

// Opens the document a card line comes from.
using OpenInvoice = std::function<void(const QString& invoiceId, InvoiceKind kind)>;

// One headline figure: the label in small capitals above the value in the
// monospaced face, larger and bold when strong.
class FactView : public QWidget {
  Q_OBJECT

 public:
  FactView(const QString& label, const QString& value, bool strong, QWidget* parent = nullptr);
};

// The data rows an expanded account block of `lines` lines shows without
// scrolling: the opening and the lines, at most 13 (14 with the totals).
int accountBlockRows(qsizetype lines);

// One account of the general ledger: a header line with the code, the name,
// the count of lines, the debit and credit totals and the closing balance;
// a tap opens the account's card below it, in a box as high as its first
// accountBlockRows rows, scrolling inside beyond them; its figures are never
// cut, a long description is. The card's grid is made on the first opening only, so
// closed blocks cost no grid.
class AccountBlock : public QWidget {
  Q_OBJECT

 public:
  // What the header line shows.
  struct Heading {
    qsizetype lines = 0;
    double debit = 0;
    double credit = 0;
    double closing = 0;
  };

  // `card` makes the account's card when the block is first opened.
  AccountBlock(std::shared_ptr<const AppL10n> l10n, Account account, Heading heading,
               std::function<CardStatement()> card, OpenInvoice open, bool expanded = false, QWidget* parent = nullptr);

  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  const Account& account() const { return account_; }
  // Null until the block was first opened.
  QWidget* body() const { return body_; }
  // Told of every toggle, with the new state.
  std::function<void(bool)> onToggled;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void toggle();
  // The sums beside the name on one line, or under it on a compact window.
  void placeSums(bool below);

  std::shared_ptr<const AppL10n> l10n_;
  Account account_;
  Heading heading_;
  std::function<CardStatement()> card_;
  OpenInvoice open_;
  bool expanded_ = false;
  QLabel* arrow_ = nullptr;
  QGridLayout* header_ = nullptr;
  QLabel* sums_ = nullptr;
  std::optional<bool> sumsBelow_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
};

// The grid of an account or partner card, or "No movement in this period."
// when it has no line and a zero opening. A tap on a line's row opens its
// document when the line has one.
QWidget* cardTableView(const AppL10n& l10n, const CardStatement& statement, const OpenInvoice& open, bool partner);

}  // namespace vt
