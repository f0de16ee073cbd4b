#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <memory>

#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/data/local_books_repository.h"
#include "platform/async/stream.h"
#include "platform/async/wait_for.h"
#include "support/failing_repository.h"
#include "support/screen_fixture.h"
#include "ui/file_choosers.h"

namespace vt::test {

// The stored books, whose writes and deletions fail while `failing` holds
// and whose reads of one book fail while `failingReads` holds.
class BooksStore : public FailingLocalRepository<AtkBook, AtkBookCodec, LocalBooksRepository> {
 public:
  Future<std::optional<AtkBook>> book(const QString& id) override {
    bookReads << id;
    if (failingReads)
      return Future<std::optional<AtkBook>>::error(
          std::make_exception_ptr(std::runtime_error("the connection was lost")));
    return LocalBooksRepository::book(id);
  }
  bool failingReads = false;
  // The ids of the books read whole, in order.
  QStringList bookReads;
};

// An office over the local backend with a VAT-registered client "a" (Nova
// Trade SH.P.K.) and one outside VAT, "b"; the office's invoices and stored
// books come from what the test gives.
class BooksOffice : public ScreenTest {
 protected:
  void open(std::function<Stream<QList<Invoice>>()> invoices = {},
            std::function<Stream<QList<AtkBook>>()> books = {}) {
    Company a = company("a", "Nova Trade SH.P.K.");
    a.isVatRegistered = true;
    Company b = company("b", "Dardania Shop");
    b.isVatRegistered = false;
    companies = {a, b};
    if (!invoices) invoices = [this] { return Stream<QList<Invoice>>::value(officeInvoices); };
    if (!books) books = [this] { return stored->watchMany({"a", "b"}); };
    start(companies,
          {firmCompaniesProvider.overrideWithValue(companies),
           firmInvoicesProvider.overrideWith([invoices](Ref&) { return invoices(); }),
           firmBooksProvider.overrideWith([books](Ref&) { return books(); }),
           booksRepositoryProvider.overrideWithValue(std::static_pointer_cast<BooksRepository>(stored)),
           saveFileChooserProvider.overrideWithValue(SaveFileChooser([this](QWidget*, const QString&, DownloadKind) {
             return Future<std::optional<QString>>::value(savePath);
           }))});
    window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    window->show();
  }

  QList<AtkBook> books() const {
    QList<AtkBook> rows;
    const Subscription reading =
        stored->watchMany({"a", "b"}).listen([&rows](const QList<AtkBook>& list) { rows = list; });
    settle();
    return rows;
  }

  QStringList snackBars() const {
    QStringList texts;
    for (auto* bar : window->findChildren<QLabel*>(QStringLiteral("snackBar"))) texts << bar->text();
    return texts;
  }

  static QDialog* openDialog(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == name && widget->isVisible()) return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
  }

  QList<Company> companies;
  QList<Invoice> officeInvoices;
  std::shared_ptr<BooksStore> stored = std::make_shared<BooksStore>();
  // Where a download saves; none is a cancelled save dialog.
  std::optional<QString> savePath;
  std::unique_ptr<QWidget> window;
};

}  // namespace vt::test
