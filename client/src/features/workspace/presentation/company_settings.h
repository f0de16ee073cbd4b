#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/settings/domain/ink_image.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QBoxLayout;
class QLabel;
class QPushButton;

namespace vt {

class AppPill;
class FormField;
class LetterheadCard;

// The company in the companies stream with the identifier of `company`, or
// `company` itself while the stream has no value or no such company.
Company liveCompany(const AsyncValue<QList<Company>>& companies, const Company& company);

// The invoice's sender block as it will print: logo, the word "Invoice",
// the body as grey bars, then the name (a dash when empty), the NUI and the
// address line. Drawn in paper colours whatever the theme.
class SheetPreview : public QWidget {
  Q_OBJECT

 public:
  explicit SheetPreview(QWidget* parent = nullptr);

  void show(const std::optional<QByteArray>& logo, const QString& name, const QString& nui, const QString& addressLine,
            const AppL10n& l10n);
  // The sender lines as drawn, from the top.
  QStringList senderLines() const;

 private:
  class Sheet;
  QLabel* caption_ = nullptr;
  Sheet* sheet_ = nullptr;
  QLabel* note_ = nullptr;
};

// The trimmed address and city, the empty ones left out, joined by ", ".
QString addressLine(const QString& address, const QString& city);

// The company's printed identity and contact beside a live preview of the
// invoice header; saves onto the newest stored copy of the company, so what
// changed elsewhere meanwhile survives.
class CompanyProfilePanel : public QWidget {
  Q_OBJECT

 public:
  CompanyProfilePanel(ProviderContainer& container, Company company, QWidget* parent = nullptr);

  // Another company resets the fields to its values; a new copy of the same
  // one leaves them as typed.
  void setCompany(Company company);
  Future<void> save();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void fill();
  void arrange();

  Watcher watcher_;
  Company company_;
  QBoxLayout* split_ = nullptr;
  QWidget* form_ = nullptr;
  QList<QBoxLayout*> pairs_;
  QList<std::pair<QLabel*, QLabel*>> sectionLabels_;
  QLabel* heading_ = nullptr;
  QLabel* subheading_ = nullptr;
  LetterheadCard* letterhead_ = nullptr;
  FormField* name_ = nullptr;
  FormField* nui_ = nullptr;
  FormField* fiscal_ = nullptr;
  FormField* email_ = nullptr;
  FormField* phone_ = nullptr;
  FormField* address_ = nullptr;
  FormField* city_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
  SheetPreview* preview_ = nullptr;
};

// One image of the stamp panel: title and status, the image on white, and
// the commands that add, change or remove it.
class InkCard : public QWidget {
  Q_OBJECT

 public:
  explicit InkCard(QWidget* parent = nullptr);

  void show(const QString& title, const std::optional<QByteArray>& image, const QString& addLabel,
            const AppL10n& l10n);
  void setOnAdd(std::function<void()> onAdd) { onAdd_ = std::move(onAdd); }
  void setOnRemove(std::function<void()> onRemove) { onRemove_ = std::move(onRemove); }

 private:
  std::function<void()> onAdd_;
  std::function<void()> onRemove_;
  QLabel* title_ = nullptr;
  AppPill* status_ = nullptr;
  QLabel* image_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QByteArray shown_;
};



// The company's stamp and signature images, each in its own card, and the
// card that takes both from one sheet. A new image comes from the add-ink
// dialog; every write starts from the newest stored copy of the company.
class CompanyInkPanel : public QWidget {
  Q_OBJECT

 public:
  CompanyInkPanel(ProviderContainer& container, Company company, QWidget* parent = nullptr);

  Future<void> add(InkKind kind);
  Future<void> remove(InkKind kind);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  // The stored company as it is now, read without watching.
  Company latest();

  Watcher watcher_;
  Company company_;
  bool busy_ = false;
  QLabel* title_ = nullptr;
  QLabel* note_ = nullptr;
  QBoxLayout* cards_ = nullptr;
  InkCard* stamp_ = nullptr;
  InkCard* signature_ = nullptr;
  QPushButton* sheet_ = nullptr;
  QLabel* sheetTitle_ = nullptr;
  QLabel* sheetNote_ = nullptr;
};

}  // namespace vt
