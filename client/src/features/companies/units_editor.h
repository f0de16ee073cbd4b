#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "features/companies/domain/business_unit.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppCard;
class FormField;

// The twelve activity keys in the order the editor offers them.
const QStringList& activityKeys();
// The text of an activity key; any key outside the list reads as the
// warehouse.
QString activityLabel(const AppL10n& l10n, const QString& key);
// At least one unit that is not empty, and every such unit complete (a name
// and an activity): good enough to file an application.
bool unitsAreValid(const std::vector<BusinessUnit>& units);

// The edits of the units editor, each a new list made from the shown one
// (at least one unit: an empty list shows as one empty unit).
namespace unit_edits {
std::vector<BusinessUnit> shown(const std::vector<BusinessUnit>& units);
// The activities keep the order they were chosen in.
std::vector<BusinessUnit> toggled(const std::vector<BusinessUnit>& units, int index, const QString& key);
std::vector<BusinessUnit> added(const std::vector<BusinessUnit>& units);
std::vector<BusinessUnit> removed(const std::vector<BusinessUnit>& units, int index);
}  // namespace unit_edits

// Edits a company's business units: one card per unit with its name, city,
// address, number and activities, a way to add and to delete units. Every
// change is reported whole through the callback; the parent keeps the list.
class UnitsEditor : public QWidget {
  Q_OBJECT

 public:
  explicit UnitsEditor(ProviderContainer& container, QWidget* parent = nullptr);

  void setUnits(const std::vector<BusinessUnit>& units);
  const std::vector<BusinessUnit>& units() const { return units_; }
  // Units must be given: the titles carry a star and, with `showErrors`,
  // what is missing is marked.
  void setRequired(bool required);
  void setShowErrors(bool showErrors);
  void setOnChanged(std::function<void(const std::vector<BusinessUnit>&)> onChanged);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Card {
    AppCard* frame = nullptr;
    QLabel* badge = nullptr;
    QLabel* heading = nullptr;
    QPushButton* remove = nullptr;
    QList<FormField*> fields;
    QGridLayout* grid = nullptr;
    QLabel* activitiesLabel = nullptr;
    QList<QPushButton*> chips;
  };

  void refresh();
  void rebuildCards();
  void change(std::vector<BusinessUnit> units);
  Card makeCard(int index);
  void placeFields(const Card& card) const;

  Watcher watcher_;
  std::vector<BusinessUnit> units_;
  bool required_ = false;
  bool showErrors_ = false;
  std::function<void(const std::vector<BusinessUnit>&)> onChanged_;
  QLabel* title_ = nullptr;
  QLabel* explanation_ = nullptr;
  QVBoxLayout* cardsColumn_ = nullptr;
  QList<Card> cards_;
  // A narrow editor has its fields two by two.
  bool twoByTwo_ = false;
  QPushButton* add_ = nullptr;
  QLabel* missing_ = nullptr;
};

}  // namespace vt
