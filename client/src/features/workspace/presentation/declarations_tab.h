#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

#include "features/companies/domain/company.h"
#include "features/declarations/domain/declaration.h"
#include "features/workspace/domain/preset_flags.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace vt {

class AppCard;
class AppRouter;
class AppToggleRow;
class ErrorView;

// A client's declarations: its presets for the wage (WM) and rent
// withholding (WR) declarations in a section that opens on a tap, with the
// employee import and the way to a rent contract, then the history of its
// declarations, searched by period or form code and filtered by form, each
// downloaded or marked submitted or back to draft.
//
// A preset switch builds on the newest presets, a still unsaved one
// included, so quick switches all stay; a refused save shows its reason and
// the switches return to what is stored. The counts and the history wait
// for the office's lists behind skeletons, show a first failure with a
// retry and keep the last lists through later ones.
class DeclarationsTab : public QWidget {
  Q_OBJECT

 public:
  DeclarationsTab(ProviderContainer& container, AppRouter& router, Company company, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct PresetCard {
    QLabel* title = nullptr;
    QPushButton* upload = nullptr;
    QLabel* uploadText = nullptr;
    QLabel* count = nullptr;
    QLabel* caption = nullptr;
    QList<std::pair<PresetFlag, AppToggleRow*>> toggles{};
  };

  QWidget* buildPresets();
  QWidget* buildCard(const QString& code, PresetCard& card, const QList<PresetFlag>& flags);
  QWidget* buildHistory();
  void refresh();
  void showHistory(const QList<Declaration>& all, const AppL10n& l10n);
  void placeCards();
  void switchPreset(PresetFlag flag, bool on);
  Future<void> savePresets();
  void toggleStatus(const Declaration& declaration);
  void importEmployees();

  Watcher watcher_;
  AppRouter& router_;
  Company company_;
  // The presets last switched to while their save has not come back.
  std::optional<DeclarationDefaults> pending_{};
  bool saving_ = false;
  // The client as it was when the last save ended.
  Company savedOver_{};

  QToolButton* presetsHeader_ = nullptr;
  QLabel* presetsTitle_ = nullptr;
  QLabel* presetsNote_ = nullptr;
  QLabel* presetsChevron_ = nullptr;
  QWidget* presetsBody_ = nullptr;
  QBoxLayout* cards_ = nullptr;
  PresetCard wm_{};
  PresetCard wr_{};

  QLabel* historyTitle_ = nullptr;
  QLineEdit* search_ = nullptr;
  QComboBox* type_ = nullptr;
  QStackedLayout* historyFaces_ = nullptr;
  ErrorView* failed_ = nullptr;
  AppCard* historyCard_ = nullptr;
  AppCard* emptyCard_ = nullptr;
  QLabel* empty_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
