#include "book_samples.h"

#include <QDate>

#include "features/books/data/book_service.h"
#include "features/companies/data/companies_repository.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/domain/periods.h"
#include "platform/async/wait_for.h"

namespace vt {

void addSampleBooks(ProviderContainer& container) {
  // The firm streams ask for the companies' rows once the companies are known.
  waitFor(container.readFuture(companiesStreamProvider));
  container.flush();
  waitFor(container.readFuture(firmInvoicesProvider));
  const QDate closing = Periods::closingMonth(QDate::currentDate());
  const QList<BookKind> both{BookKind::sales, BookKind::purchases};
  for (const Company& company : container.read(firmCompaniesProvider)) {
    if (!company.isVatRegistered) {
      const QDate quarter = closing.addMonths(-((closing.month() - 1) % 3) - 1);
      waitFor(BookService::produce(container, company, both, quarter.month(), true, quarter.year()));
      continue;
    }
    for (int back = 2; back >= 0; --back) {
      const QDate month = closing.addMonths(-back);
      waitFor(BookService::produce(container, company, both, month.month(), false, month.year()));
    }
  }
}

}  // namespace vt
