#pragma once

#include <QColor>
#include <optional>

#include "ui/app_card.h"
#include "ui/app_icon.h"

class QLabel;

namespace vt {

class IconView;

// A card with a figure: a small icon and an upper-case label, and below them
// the value in the figure typeface at size 20.
class StatTile : public AppCard {
  Q_OBJECT

 public:
  StatTile(const QString& label, const QString& value, AppIcon icon, std::optional<QColor> valueColor = {},
           QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setValue(const QString& value, std::optional<QColor> valueColor = {});
  // The icon in `colour`, or the muted colour for none.
  void setIconColor(std::optional<QColor> colour);
  // A small muted line under the value; empty hides it.
  void setNote(const QString& note);
  QLabel* valueLabel() const { return value_; }
  QLabel* noteLabel() const { return note_; }

 private:
  QLabel* label_ = nullptr;
  QLabel* value_ = nullptr;
  QLabel* note_ = nullptr;
  IconView* icon_ = nullptr;
};

}  // namespace vt
