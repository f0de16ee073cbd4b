#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/invoices/domain/invoice_line.h"
#include "features/items/domain/item.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"

class QCompleter;
class QLabel;
class QLineEdit;
class QStandardItemModel;

namespace vt {

// Creates an item from a typed name and the line; the stored item, or none.
using CreateItem = std::function<Future<std::optional<Item>>(QString name, InvoiceLine line)>;

struct LineEditorOptions {
  bool sale = true;
  bool vatEditable = true;
  bool pharmacy = false;
  bool weapons = false;
};

// One line of the invoice editor in a wrapping row of fields. The
// description suggests the company's items and links the line to the one
// chosen. Every edit hands a changed copy of the line to `onChanged`; the
// fields keep what is typed.
class InvoiceLineEditor : public QWidget {
  Q_OBJECT

 public:
  InvoiceLineEditor(InvoiceLine line, QList<Item> items, LineEditorOptions options, CreateItem createItem,
                    std::function<void(InvoiceLine)> onChanged, std::function<void()> onRemove, const AppL10n& l10n,
                    QWidget* parent = nullptr);

  const InvoiceLine& line() const { return line_; }
  void setItems(QList<Item> items);
  void setRemovable(bool removable);
  // Links the line to the item as choosing it in the suggestions does.
  void link(const Item& item);

 private:
  void changed(InvoiceLine line);
  void refreshOptions(const QString& text);
  void refreshLinked();
  Future<void> create(QString name);
  std::optional<Item> linked() const;

  InvoiceLine line_;
  QList<Item> items_;
  LineEditorOptions options_;
  CreateItem createItem_;
  std::function<void(InvoiceLine)> onChanged_;
  std::function<void()> onRemove_;
  const AppL10n& l10n_;
  QLineEdit* description_ = nullptr;
  QLineEdit* quantity_ = nullptr;
  QLineEdit* unit_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* account_ = nullptr;
  QWidget* vat_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* total_ = nullptr;
  QWidget* remove_ = nullptr;
  QCompleter* completer_ = nullptr;
  QStandardItemModel* options_model_ = nullptr;
};

}  // namespace vt
