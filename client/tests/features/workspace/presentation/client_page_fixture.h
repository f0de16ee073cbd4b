#pragma once

#include "features/workspace/presentation/client_page_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "features/companies/data/local_companies_repository.h"
#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/workspace/presentation/declarations_tab.h"
#include "platform/async/first_value.h"
#include "platform/async/stream.h"
#include "platform/l10n/app_l10n_sr.h"
#include "platform/utils/money_format.h"
#include "support/failing_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"
#include "ui/app_switch.h"
#include "ui/file_choosers.h"

// What the client page tests share: an office whose company writes can be
// held or made to fail, its lists, and the page opened over them.

namespace vt {

// The local companies, whose writes wait while `holding` and fail while
// `failing`; every company written is kept.
class HeldCompanies : public LocalCompaniesRepository {
 public:
  using LocalCompaniesRepository::LocalCompaniesRepository;
  Future<void> upsert(const Company& company) override {
    if (failing) throw std::runtime_error("the server is offline");
    if (holding) {
      Completer<void> gate;
      gates.append(gate);
      Future<void> opened = gate.future();
      co_await opened;
    }
    written << company;
    Future<void> stored = LocalCompaniesRepository::upsert(company);
    co_await stored;
  }
  void release() {
    const QList<Completer<void>> waiting = gates;
    gates.clear();
    holding = false;
    for (const Completer<void>& gate : waiting) gate.complete();
  }
  bool holding = false;
  bool failing = false;
  QList<Completer<void>> gates;
  QList<Company> written;
};

using StoredDeclarations = test::FailingLocalRepository<Declaration, DeclarationCodec>;

inline Declaration declaration(const char* company, DeclarationType type, const char* period,
                        std::optional<QDateTime> created = QDateTime(QDate(2025, 2, 1), QTime(9, 0))) {
  Declaration d{.companyId = company, .type = type, .period = period, .createdAt = created};
  d.id = Declaration::idFor(d.companyId, type, d.period);
  d.boxes = {{"Paga bruto", 1000}, {"Tatimi", 52.5}};
  d.total = 252.5;
  return d;
}

class ClientPageTest : public test::ScreenTest {
 protected:
  // Opens the page of `id` over the local backend whose office holds
  // `clients`; the office lists are the fixture's.
  void open(const QList<Company>& clients, const QString& id = "c1", bool books = false,
            std::vector<Override> extra = {});

  QWidget* shown(const QString& name) const {
    for (QWidget* child : screen->findChildren<QWidget*>(name))
      if (child->isVisibleTo(screen.get())) return child;
    return nullptr;
  }
  template <class W>
  W* find(const QString& name) const {
    return screen->findChild<W*>(name);
  }
  // The shown history rows' titles (declarations: the code and period).
  QStringList rows() const {
    QStringList titles;
    for (QWidget* row : screen->findChildren<QWidget*>("historyRow")) {
      if (!row->isVisibleTo(screen.get())) continue;
      titles << row->findChild<QLabel*>("historyCode")->text() + " " +
                    row->findChild<QLabel*>("historyTitle")->text();
    }
    return titles;
  }
  QString snack() const {
    auto* bar = screen->window()->findChild<QLabel*>("snackBar");
    return bar ? bar->text() : QString();
  }
  AppSwitch* preset(const char* name) const { return find<AppToggleRow>(QString("preset:") + name)->toggle(); }

  QList<Employee> employees;
  QList<RentContract> rents;
  QList<Invoice> invoices;
  QList<AtkBook> booksList;
  std::shared_ptr<StoredDeclarations> stored = std::make_shared<StoredDeclarations>();
  std::shared_ptr<HeldCompanies> companies;
  std::unique_ptr<ClientPageScreen> screen;
};

inline Company archived(const char* id) {
  Company company = test::company(id, "Arkiv");
  company.isArchived = true;
  return company;
}

}  // namespace vt
