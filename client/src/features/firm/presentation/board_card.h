#pragma once

#include <QColor>
#include <functional>
#include <optional>

#include "features/companies/data/client_profile.h"
#include "features/firm/domain/closing_board.h"
#include "platform/l10n/app_l10n.h"
#include "ui/app_card.h"

class QLabel;
class QToolButton;

namespace vt {

class ClientTraitPills;
class ElidedLabel;
class ProgressLine;

// One client's card on the office board: its initial, name and facts, the
// closing sheet button, the trait pills, the stage with the steps done and
// a bar. The board keeps a card per company across refreshes and `setRow`
// touches only what differs from what the card shows, so a closing heard on
// the stream redraws the cards it changed and no others.
class BoardCard : public AppCard {
  Q_OBJECT

 public:
  BoardCard(std::function<void(const CompanyClosing&)> openSheet, std::function<void(const QString&)> openClient);

  void setRow(const CompanyClosing& row, bool own, const ClientProfile& profile, const AppL10n& l10n);
  const CompanyClosing& row() const { return row_; }

 private:
  // What the card shows, to compare with the next row.
  struct Shown {
    QString name{};
    QString facts{};
    ClosingStage stage = ClosingStage::processing;
    int done = 0;
    int steps = 0;
    bool own = false;
    ClientProfile profile{};
    QString locale{};

    bool operator==(const Shown&) const = default;
  };

  CompanyClosing row_{};
  std::optional<Shown> shown_;
  QLabel* avatar_ = nullptr;
  ElidedLabel* name_ = nullptr;
  ElidedLabel* facts_ = nullptr;
  QToolButton* sheet_ = nullptr;
  ClientTraitPills* traits_ = nullptr;
  QLabel* stage_ = nullptr;
  QLabel* count_ = nullptr;
  ProgressLine* bar_ = nullptr;
};

}  // namespace vt
