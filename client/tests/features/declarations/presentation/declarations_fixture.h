#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <memory>

#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "platform/async/stream.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "support/failing_repository.h"
#include "ui/file_choosers.h"

namespace vt::test {

// An office of three VAT-registered clients whose journal and stored
// declarations arrive when the test says; every other office list is empty.
struct DeclarationsOffice {
  using Repository = FailingLocalRepository<Declaration, DeclarationCodec>;

  DeclarationsOffice() {
    for (const char* id : {"a", "b", "c"}) {
      Company client;
      client.id = id;
      client.name = QStringLiteral("Klienti ") + QString::fromLatin1(id).toUpper();
      client.nui = QStringLiteral("81100000") + QString::fromLatin1(id);
      companies.append(client);
    }
  }

  std::unique_ptr<ProviderContainer> container(std::function<Stream<QList<Declaration>>()> declarations = {}) {
    if (!declarations) declarations = [this] { return stored->watchMany({"a", "b", "c"}); };
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
        firmCompaniesProvider.overrideWithValue(companies),
        firmInvoicesProvider.overrideWithValue({}),
        firmPayslipsProvider.overrideWithValue({}),
        firmEmployeesProvider.overrideWithValue({}),
        firmRentsProvider.overrideWithValue({}),
        firmJournalProvider.overrideWith([this](Ref&) { return journal.stream(); }),
        firmDeclarationsProvider.overrideWith([declarations](Ref&) { return declarations(); }),
        declarationsRepositoryProvider.overrideWithValue(
            std::static_pointer_cast<EntityRepository<Declaration>>(stored)),
        saveFileChooserProvider.overrideWithValue(SaveFileChooser([this](QWidget*, const QString&, DownloadKind) {
          return Future<std::optional<QString>>::value(savePath);
        })),
    });
  }

  QList<Declaration> declarations() const {
    QList<Declaration> rows;
    const Subscription reading =
        stored->watchMany({"a", "b", "c"}).listen([&rows](const QList<Declaration>& list) { rows = list; });
    drainEvents();
    return rows;
  }

  static QDialog* openDialog(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == name && widget->isVisible()) return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
  }

  static QStringList snackBars(QWidget* window) {
    QStringList texts;
    for (auto* bar : window->findChildren<QLabel*>(QStringLiteral("snackBar"))) texts << bar->text();
    return texts;
  }

  QList<Company> companies;
  StreamController<QList<JournalEntry>> journal{StreamControllerOptions{.broadcast = true}};
  std::shared_ptr<Repository> stored = std::make_shared<Repository>();
  // Where a download saves; none is a cancelled save dialog.
  std::optional<QString> savePath;
};

}  // namespace vt::test
