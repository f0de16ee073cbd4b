#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <memory>
#include <vector>

#include "app/app_route_table.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "navigation/app_router.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

// Texts as texts in the messages of failed assertions.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) { *out << '"' << texts.join("\", \"").toStdString() << '"'; }

namespace vt::test {

inline Company company(const QString& id, const QString& name, CompanyModuleSet modules = {CompanyModule::accounting}) {
  return {.id = id, .firmId = QStringLiteral("f1"), .name = name, .modules = std::move(modules)};
}

// A container over the local backend whose signed-in user of firm "f1" sees
// the given companies, and a router over the program's routes without the
// redirect rule.
class ScreenTest : public ::testing::Test {
 protected:
  void start(const QList<Company>& companies, std::vector<Override> extra = {});

  // Lets provider changes and posted refreshes run.
  static void settle() {
    for (int i = 0; i < 5; ++i) drainEvents();
  }

  TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<AppRouter> router;
};

}  // namespace vt::test
