#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "features/books/domain/atk_book.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"
#include "platform/tables/imported_table.h"
#include "ui/action_dialog.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QResizeEvent;

namespace vt {

class UploadBox;

// Produces and stores one client's sales book, purchase book or both for
// the chosen months or quarters of a year, in the layout of the client's
// VAT status, from its registered invoices or from an uploaded list of one
// book, each period taking the list's rows dated in it. Produce waits for
// the office's invoices and the client's partners and items; a failed read
// or store is shown in the dialog, which stays open with what was chosen
// and can produce again. Once done it closes and tells the count.
class ProduceBookDialog : public ActionDialog {
  Q_OBJECT

 public:
  enum class Source { registered, upload };

  ProduceBookDialog(ProviderContainer& container, const QDate& today, QWidget* parent = nullptr);

  // The Produce action; completes when the run has ended.
  Future<void> produce();

  // What is chosen.
  BookKind kind() const { return kind_; }
  bool both() const { return both_; }
  const std::optional<QString>& companyId() const { return companyId_; }
  bool quarterly() const { return quarterly_; }
  int year() const { return year_; }
  const QList<int>& months() const { return months_; }
  Source source() const { return source_; }

  void chooseCompany(const QString& companyId);
  void setUploadedTable(ImportedTable table);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh() override;
  void setSource(Source source);
  void pickUpload();

  Watcher watcher_;
  BookKind kind_ = BookKind::purchases;
  bool both_ = false;
  std::optional<QString> companyId_;
  bool quarterly_ = false;
  int year_ = 0;
  QList<int> months_;
  Source source_ = Source::registered;
  std::optional<ImportedTable> table_;

  QComboBox* kindMenu_ = nullptr;
  QComboBox* clientMenu_ = nullptr;
  QLabel* divisionLabel_ = nullptr;
  QPushButton* monthly_ = nullptr;
  QPushButton* quarterlyButton_ = nullptr;
  QComboBox* yearMenu_ = nullptr;
  QLabel* monthsLabel_ = nullptr;
  QList<QPushButton*> monthChips_;
  QLabel* oneEach_ = nullptr;
  QLabel* sourceLabel_ = nullptr;
  QPushButton* registered_ = nullptr;
  QPushButton* upload_ = nullptr;
  QLabel* registeredText_ = nullptr;
  QWidget* uploadPart_ = nullptr;
  QLabel* uploadHint_ = nullptr;
  UploadBox* drop_ = nullptr;
  QBoxLayout* body_ = nullptr;
  QStringList clientNames_;
};

// "3 books produced" in the active language.
QString producedText(const AppL10n& l10n, int count);

}  // namespace vt
