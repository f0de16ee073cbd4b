#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "features/partners/domain/partner.h"
#include "platform/async/future.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vt {

class AppSwitch;
class ArbkNameField;
class ChoiceChipRow;

// Opens the partner editor in a form sheet for `partner`, or for a new
// partner of the selected company; does nothing without a selected company.
// Completes when the sheet closes.
Future<void> showPartnerEditor(QWidget* context, ProviderContainer& container,
                               std::optional<Partner> partner = std::nullopt);

// The form of the partner editor. Saving writes the partner and calls
// `onSaved`; a failed write shows why and keeps everything typed.
class PartnerEditor : public QWidget {
  Q_OBJECT

 public:
  PartnerEditor(ProviderContainer& container, QString companyId, bool weapons, std::optional<Partner> partner,
                std::function<void()> onSaved, QWidget* parent = nullptr);

  // The partner the form would save now.
  Partner partner() const;
  Future<void> save();

 private:
  void refresh();
  QLineEdit* field(const char* name, const QString& text);

  Watcher watcher_;
  QString companyId_;
  bool weapons_;
  std::optional<Partner> original_;
  std::function<void()> onSaved_;
  PartnerKind kind_ = PartnerKind::customer;
  bool saving_ = false;
  bool attempted_ = false;

  QLabel* title_ = nullptr;
  ArbkNameField* name_ = nullptr;
  ChoiceChipRow* kindChoice_ = nullptr;
  AppSwitch* individual_ = nullptr;
  QLabel* individualLabel_ = nullptr;
  QWidget* numbersRow_ = nullptr;
  QLineEdit* nui_ = nullptr;
  QLineEdit* fiscal_ = nullptr;
  QLineEdit* vat_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* city_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* term_ = nullptr;
  QWidget* weaponsBox_ = nullptr;
  QLineEdit* idNumber_ = nullptr;
  QLineEdit* licence_ = nullptr;
  QPlainTextEdit* documents_ = nullptr;
  QLabel* nuiError_ = nullptr;
  QLabel* fiscalError_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
  QList<std::pair<QLabel*, const InlineText*>> captions_;
};

}  // namespace vt
