#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "features/companies/domain/invoice_design.h"
#include "platform/l10n/app_l10n.h"

class QLabel;
class QLineEdit;
class QSlider;

namespace vt {

class AppToggleRow;

// One row of colour swatches with a hex field: a tap on a swatch or six hex
// digits typed give a fully opaque colour to the change callback.
class ColorRow : public QWidget {
  Q_OBJECT
 public:
  ColorRow(const QString& title, const QString& hexLabel, std::vector<std::uint32_t> palette, std::uint32_t value,
           std::function<void(std::uint32_t)> onChanged, QWidget* parent = nullptr);

  // The owner's value; rewrites the field unless it already shows it.
  void setValue(std::uint32_t value);
  std::uint32_t value() const { return value_; }
  // The six upper-case digits of a colour's lower 24 bits.
  static QString hexOf(std::uint32_t value);

 private:
  void edited(const QString& text);

  std::vector<std::uint32_t> palette_;
  std::uint32_t value_;
  std::function<void(std::uint32_t)> onChanged_;
  QLineEdit* field_ = nullptr;
  QWidget* dot_ = nullptr;
  std::vector<QWidget*> swatches_;
};

// Edits how a company's invoices look: layout, accent and text colours, the
// logo switch and size, and the signature lines. It saves nothing: every
// action hands the whole new design to the change callback once.
class InvoiceDesignPanel : public QWidget {
  Q_OBJECT
 public:
  InvoiceDesignPanel(InvoiceDesign design, std::function<void(InvoiceDesign)> onChanged, bool hasLogo,
                     const AppL10n& l10n, QWidget* parent = nullptr);

  // What the owner holds now (after a save, say).
  void setDesign(InvoiceDesign design, bool hasLogo);
  const InvoiceDesign& design() const { return design_; }

  static const std::vector<std::uint32_t>& accentPalette();
  static const std::vector<std::uint32_t>& inkPalette();
  // The slider's stops: 28, 39, 50, 61 and 72.
  static int nearestStop(double size);

 private:
  void emitChange(const InvoiceDesignChanges& changes);
  void refresh();

  InvoiceDesign design_;
  bool hasLogo_;
  std::function<void(InvoiceDesign)> onChanged_;
  std::vector<QWidget*> layouts_;
  ColorRow* accent_ = nullptr;
  ColorRow* ink_ = nullptr;
  AppToggleRow* showLogo_ = nullptr;
  QLabel* sizeValue_ = nullptr;
  QSlider* size_ = nullptr;
  AppToggleRow* signatures_ = nullptr;
  bool updating_ = false;
};

}  // namespace vt
