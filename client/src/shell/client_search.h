#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <optional>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace vt {

class AppRouter;
class ErrorView;

// The companies that the search shows for `query`: those not archived whose
// name contains the query (case ignored) or whose NUI contains it, in list
// order, at most 12. Surrounding white space of the query is ignored, so a
// blank query lists the first 12.
QList<Company> clientSearchMatches(const QList<Company>& companies, const QString& query);

// The keys of the search shortcut as the search field shows them: "⌘ K"
// where Ctrl+K is ⌘K (macOS), "Ctrl K" elsewhere.
QString clientSearchKeys();

// Opens the client search over the current companies list and, when a client
// is chosen, selects it and opens its page. Nothing happens when the search is
// dismissed, nor once `from` is gone.
Future<void> showClientSearch(QWidget& from, ProviderContainer& container, AppRouter& router);

// The search dialog over the companies list; its answer is the chosen
// company's identifier. A list that failed to load shows its error with a
// way to load it again, never "no client matches".
class ClientSearchDialog : public QDialog {
 public:
  explicit ClientSearchDialog(ProviderContainer& container, QWidget* parent = nullptr);

  const std::optional<QString>& chosen() const { return chosen_; }

 private:
  void refresh();
  void showMatches();
  void choose(const QString& companyId);

  Watcher watcher_;
  QList<Company> companies_;
  bool failed_ = false;
  ErrorView* failure_ = nullptr;
  QList<Company> matches_;
  std::optional<QString> chosen_;
  QLineEdit* input_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* empty_ = nullptr;
};

// The search field of the wide top bar: it looks like an input but is a
// button that opens the client search.
class ClientSearchField : public QAbstractButton {
 public:
  ClientSearchField(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {260, 38}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Watcher watcher_;
  QString hint_;
};

}  // namespace vt
