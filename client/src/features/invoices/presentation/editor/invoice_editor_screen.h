#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/invoices/data/invoice_reader.h"
#include "features/invoices/domain/invoice_kind.h"
#include "features/invoices/presentation/editor/invoice_editor_rules.h"
#include "features/partners/partner_picker.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class QHBoxLayout;

namespace vt {

class AppRouter;
class ImportCostingCard;
class TotalsBlock;
class InvoiceLineEditor;
class InvoicePaper;
class PageHeader;

// The one form in which every sales and purchase document is written: a
// new one, or a change to a stored one. It keeps the invoice being written
// until it is saved or issued through the invoices controller.
class InvoiceEditorScreen : public QWidget {
  Q_OBJECT

 public:
  InvoiceEditorScreen(ProviderContainer& container, AppRouter& router, InvoiceKind kind, QString invoiceId = {},
                      bool proforma = false, QWidget* parent = nullptr);
  ~InvoiceEditorScreen() override;

  const InvoiceForm& form() const { return form_; }
  // The commands behind "Save" and "Issue".
  Future<void> save(bool issue);
  // Picks a PDF or photo and fills the form from what is read in it.
  Future<void> fillFromFile();
  // Reviews a read document and fills the form once the user agrees.
  Future<void> applyDraft(InvoiceDraft draft, QString companyId);
  // Switches the document type of a new document.
  void setDocType(DocType type);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void load();
  void rebuildForm();
  void rebuildLines();
  void addLineEditor(const InvoiceLine& line);
  void lineChanged(const InvoiceLine& line);
  void refreshTotals();
  void schedulePreview();
  void refreshPreview();
  void refreshButtons();
  Invoice current() const;
  std::optional<Company> company() const;
  QList<Item> activeItems() const;
  Future<bool> stockAllows(Invoice invoice);
  Future<void> askPurchaseKind();
  Future<void> showPreviewPage();
  Future<std::optional<Item>> createItem(QString name, InvoiceLine line);
  void takePendingDraft();
  // Asks before a compact window's user works on another client's books;
  // a refusal leaves the editor.
  Future<void> guardClient();

  mutable Watcher watcher_;
  AppRouter& router_;
  InvoiceKind kind_;
  QString invoiceId_;
  InvoiceForm form_;
  bool loaded_ = false;
  // A new document's number waits for the invoices it is counted over.
  bool numberPending_ = false;
  bool reading_ = false;
  bool designShown_ = false;
  bool wide_ = true;
  bool compact_ = false;
  int revision_ = 0;
  int builtRevision_ = -1;
  QString builtShape_;
  std::optional<Company> shownCompany_;

  PageHeader* header_ = nullptr;
  QPushButton* fill_ = nullptr;
  QPushButton* previewButton_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* issue_ = nullptr;
  QPushButton* saveBottom_ = nullptr;
  QPushButton* issueBottom_ = nullptr;
  QWidget* segments_ = nullptr;
  QPushButton* contentSegment_ = nullptr;
  QPushButton* designSegment_ = nullptr;
  QVBoxLayout* formHost_ = nullptr;
  QWidget* formBody_ = nullptr;
  QWidget* designBody_ = nullptr;
  QWidget* previewColumn_ = nullptr;
  QLabel* previewCaption_ = nullptr;
  InvoicePaper* paper_ = nullptr;
  QTimer* previewTimer_ = nullptr;
  QLineEdit* number_ = nullptr;
  QLabel* numberError_ = nullptr;
  QLineEdit* supplierNumber_ = nullptr;
  QLineEdit* term_ = nullptr;
  QLineEdit* note_ = nullptr;
  QLineEdit* intro_ = nullptr;
  PartnerPickerHandle partner_{};
  ImportCostingCard* importCard_ = nullptr;
  QVBoxLayout* linesHost_ = nullptr;
  QList<InvoiceLineEditor*> lineEditors_;
  QVBoxLayout* totalsHost_ = nullptr;
  TotalsBlock* totals_ = nullptr;
};

}  // namespace vt
