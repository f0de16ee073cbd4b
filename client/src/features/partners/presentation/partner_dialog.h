#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/partners/domain/partner.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vt {

class AppSwitch;
class ArbkNameField;

// The candidates a side's dialog lists: not archived, not of the other side.
QList<Partner> partnerCandidates(const QList<Partner>& partners, bool isSale);
// The candidates whose lower-case name holds the trimmed lower-case search
// text, by name in character-code order.
QList<Partner> partnerMatches(const QList<Partner>& candidates, const QString& search);

// The two faces of the partner dialog: choosing among the candidates, and
// creating a new partner. `close` ends the dialog with a partner or none.
class PartnerDialog : public QWidget {
  Q_OBJECT

 public:
  PartnerDialog(ProviderContainer& container, bool isSale, std::function<void(std::optional<Partner>)> close,
                QWidget* parent = nullptr);

  bool isCreating() const;
  // The partner that creating would write now.
  Partner newPartner(const QString& companyId) const;
  Future<void> create();

 private:
  void refresh();
  void showMatches();
  void startCreating();

  Watcher watcher_;
  bool isSale_;
  std::function<void(std::optional<Partner>)> close_;
  bool weapons_ = false;
  bool saving_ = false;
  QList<Partner> matches_;
  QString shownKey_;

  QStackedWidget* faces_ = nullptr;
  QLabel* chooseTitle_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* hint_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QPushButton* startCreate_ = nullptr;
  QPushButton* cancelChoose_ = nullptr;

  QLabel* createTitle_ = nullptr;
  ArbkNameField* name_ = nullptr;
  AppSwitch* individual_ = nullptr;
  QLabel* individualLabel_ = nullptr;
  QWidget* numbers_ = nullptr;
  QLineEdit* nui_ = nullptr;
  QLabel* nuiError_ = nullptr;
  QLineEdit* vat_ = nullptr;
  QLineEdit* city_ = nullptr;
  QWidget* weaponsBox_ = nullptr;
  QLineEdit* idNumber_ = nullptr;
  QLineEdit* licence_ = nullptr;
  QLineEdit* documents_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* cancelCreate_ = nullptr;
  QPushButton* createButton_ = nullptr;
  QList<QLabel*> captions_;
};

}  // namespace vt
