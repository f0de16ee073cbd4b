#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "features/firm/domain/closing_board.h"
#include "platform/state/watcher.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppRouter;
class BoardCard;
class BoardHero;
class ChoiceChipRow;
class StepTile;

// The office's month-end page: the board of the month being closed from the
// office-wide lists, the clients' cards with a stage filter and a search,
// the progress panel, today's work, the checklist and the quick actions.
// It only reads; a card's checklist button opens the closing sheet.
class FirmDashboardScreen : public QWidget {
  Q_OBJECT

 public:
  FirmDashboardScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void placeTools();
  void fillCards(const ClosingBoard& board, const std::optional<QString>& ownId);
  void fillToday(const ClosingBoard& board, const QDate& month, const QDate& deadline);

  Watcher watcher_;
  AppRouter& router_;
  std::optional<ClosingStage> filter_;
  ClosingBoard board_;
  QWidget* loading_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* content_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QLabel* ownHeading_ = nullptr;
  QGridLayout* ownGrid_ = nullptr;
  QLabel* clientsHeading_ = nullptr;
  QHBoxLayout* tools_ = nullptr;
  QHBoxLayout* chipsBelow_ = nullptr;
  QLineEdit* search_ = nullptr;
  ChoiceChipRow* chips_ = nullptr;
  QPushButton* newClient_ = nullptr;
  QGridLayout* grid_ = nullptr;
  QHash<QString, BoardCard*> cards_;
  QStringList placedOwn_;
  QStringList placedClients_;
  int placedColumns_ = 0;
  QLabel* noMatch_ = nullptr;
  BoardHero* hero_ = nullptr;
  QVBoxLayout* today_ = nullptr;
  QLabel* checklistTitle_ = nullptr;
  QGridLayout* tiles_ = nullptr;
  QList<StepTile*> steps_;
  int tileColumns_ = 0;
  QLabel* railTitle_ = nullptr;
  QList<QPushButton*> actions_;
  QLabel* rules_ = nullptr;
};

}  // namespace vt
