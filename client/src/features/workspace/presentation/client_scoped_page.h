#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "features/companies/domain/company.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace vt {

class PageHeader;

// The clients the picker offers for `search`: those matching it by
// lower-cased name or NUI (all when it is blank), at most the first 8.
QList<Company> scopedPageCandidates(const QList<Company>& companies, const QString& search);

// Wraps an office page that works on one client at a time: it first asks for
// which client, selects the one picked and then shows the page under a bar
// that switches the client or goes back to the question. It starts at the
// question every time it is made.
class ClientScopedPage : public QWidget {
  Q_OBJECT

 public:
  // `title` and `subtitle` head the question, in the language of the moment.
  ClientScopedPage(ProviderContainer& container, InlineText title, InlineText subtitle,
                   std::function<QWidget*()> makePage, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  bool showsPage() const;

 private:
  void refresh();
  void refreshCandidates(const QList<Company>& companies);
  void pick(const QString& companyId);

  Watcher watcher_;
  std::function<QWidget*()> makePage_;
  InlineText title_;
  InlineText subtitle_;
  PageHeader* header_ = nullptr;
  bool picked_ = false;
  QStackedLayout* views_ = nullptr;
  QWidget* picker_ = nullptr;
  QWidget* pickedView_ = nullptr;
  QLabel* question_ = nullptr;
  QLabel* hint_ = nullptr;
  QLineEdit* search_ = nullptr;
  QWidget* candidates_ = nullptr;
  QVBoxLayout* candidatesLayout_ = nullptr;
  QComboBox* switcher_ = nullptr;
  QPushButton* change_ = nullptr;
  QVBoxLayout* pageArea_ = nullptr;
  QWidget* page_ = nullptr;
  QList<Company> shown_;
};

}  // namespace vt
