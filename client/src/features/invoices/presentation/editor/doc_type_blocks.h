#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "features/invoices/domain/doc_type.h"
#include "features/invoices/domain/import_costing.h"
#include "features/invoices/domain/invoice_line.h"
#include "platform/l10n/app_l10n.h"

class QVBoxLayout;

namespace vt {

class TotalsBlock;

// The types of the editor's kind as chips under a caption; a tap hands the
// type on, the chosen one included.
class DocTypeSelector : public QWidget {
  Q_OBJECT

 public:
  DocTypeSelector(InvoiceKind kind, DocType current, std::function<void(DocType)> onChanged, const AppL10n& l10n,
                  QWidget* parent = nullptr);
};

// The customs costing of an import purchase with its figures over the
// lines. The fields keep what is typed; the owner rebuilds the card only
// when it replaces the whole form.
class ImportCostingCard : public QWidget {
  Q_OBJECT

 public:
  ImportCostingCard(ImportCosting costing, std::vector<InvoiceLine> lines,
                    std::function<void(ImportCosting)> onChanged, const AppL10n& l10n, QWidget* parent = nullptr);
  // The figures for the editor's current lines (their prices taken as the
  // supplier's).
  void setLines(std::vector<InvoiceLine> lines);

 private:
  void change(const ImportCostingChanges& changes);
  void refreshTotals();

  ImportCosting costing_;
  std::vector<InvoiceLine> lines_;
  std::function<void(ImportCosting)> onChanged_;
  const AppL10n& l10n_;
  QVBoxLayout* totalsHost_ = nullptr;
  TotalsBlock* totals_ = nullptr;
};

// The shipment facts of an export sale.
class ExportShipmentCard : public QWidget {
  Q_OBJECT

 public:
  ExportShipmentCard(ExportShipment shipment, std::function<void(ExportShipment)> onChanged, const AppL10n& l10n,
                     QWidget* parent = nullptr);

 private:
  void change(const ExportShipmentChanges& changes);

  ExportShipment shipment_;
  std::function<void(ExportShipment)> onChanged_;
};

}  // namespace vt
