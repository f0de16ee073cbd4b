#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/rent_settings.h"
#include "platform/async/future.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/watcher.h"

class QBoxLayout;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vt {

// The settings tab: the standard deposit and km, the places, the extras
// and the price rules, and a test quote over the rules as they stand.
//
// Every change starts from the newest settings, those of a change still
// being saved included, and saves run one after the other, so a quick
// second change never undoes the first. A failed save says why and the page
// goes back to the settings as stored. Stored settings that cannot be read
// are shown as such and never written over.
class RentSettingsPage : public QWidget {
  Q_OBJECT

 public:
  explicit RentSettingsPage(ProviderContainer& container, QWidget* parent = nullptr);

  // Two columns from this window width.
  static constexpr int kTwoColumns = 1100;
  bool twoColumns() const { return twoColumns_; }
  // The settings the next change builds on.
  const std::optional<RentSettings>& shownSettings() const { return settings_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void arrange();
  void change(const RentSettings::Changes& changes);
  Future<void> drain();
  void addLocation();
  void saveDeposit(bool deposit, bool km);
  void addExtra();
  void addRule();
  void showLists();
  void showQuote();
  // The field under its caption, which follows the language (with " (€)"
  // for amounts); the caption is named after `name`, else the field.
  QWidget* captioned(const InlineText& caption, QWidget* field, QLabel* problem = nullptr, bool euro = false,
                     const QString& name = {});

  Watcher watcher_;
  std::optional<RentSettings> settings_;
  // The settings last handed to a save, until the company brings them back.
  std::optional<RentSettings> saving_;
  QList<RentSettings> queue_;
  // The company's stored settings when the last save ended.
  Json savedOver_;
  bool draining_ = false;
  bool loaded_ = false;
  bool twoColumns_ = false;

  struct Caption {
    QLabel* label;
    const InlineText* text;
    bool euro;
  };
  QList<Caption> captions_;
  QLabel* unreadable_ = nullptr;
  QLabel* failure_ = nullptr;
  QWidget* sections_[5] = {};
  QGridLayout* grid_ = nullptr;
  QLineEdit* deposit_ = nullptr;
  QLabel* depositProblem_ = nullptr;
  QLineEdit* km_ = nullptr;
  QLabel* kmProblem_ = nullptr;
  QWidget* locationChips_ = nullptr;
  QLabel* noLocations_ = nullptr;
  QLineEdit* location_ = nullptr;
  QVBoxLayout* extrasList_ = nullptr;
  QLabel* noExtras_ = nullptr;
  QLineEdit* extraName_ = nullptr;
  QLineEdit* extraPrice_ = nullptr;
  QLabel* extraProblem_ = nullptr;
  QPushButton* perDay_ = nullptr;
  QVBoxLayout* rulesList_ = nullptr;
  QLabel* noRules_ = nullptr;
  QLineEdit* ruleName_ = nullptr;
  QComboBox* ruleKind_ = nullptr;
  QComboBox* ruleClass_ = nullptr;
  QComboBox* ruleVehicle_ = nullptr;
  std::optional<QDate> ruleFrom_;
  std::optional<QDate> ruleTo_;
  QLineEdit* ruleMinDays_ = nullptr;
  QLineEdit* rulePercent_ = nullptr;
  QLineEdit* ruleRate_ = nullptr;
  QWidget* percentBox_ = nullptr;
  QWidget* rateBox_ = nullptr;
  QLabel* ruleProblem_ = nullptr;
  QComboBox* testVehicle_ = nullptr;
  QDateTimeEdit* testHandover_ = nullptr;
  QDateTimeEdit* testReturn_ = nullptr;
  QWidget* quoteHolder_ = nullptr;
  QLabel* rateNote_ = nullptr;
  QList<FixedAsset> fleet_;
};

}  // namespace vt
