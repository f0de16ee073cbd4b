# Shows that the layer check catches what it must: each case is a one-file
# source tree that the check must refuse (or, for the allowed ones, accept).
#   cmake -DCHECK=layer_includes.cmake -DWORK_DIR=<scratch folder> -P layer_includes_self_test.cmake

# file | its include | "refused" or "accepted"
set(cases
  "ui/card.h|shell/app_shell.h|refused"
  "platform/state/ref.h|ui/app_card.h|refused"
  "navigation/router.cpp|features/auth/domain/app_user.h|refused"
  "features/invoices/presentation/list.cpp|shell/app_shell.h|refused"
  "features/invoices/presentation/list.cpp|features/workspace/presentation/client_frame.h|refused"
  "features/invoices/domain/invoice.h|ui/app_card.h|refused"
  "features/invoices/data/repository.cpp|features/invoices/presentation/list.h|refused"
  "shell/rail.cpp|features/invoices/data/invoices_repository.h|refused"
  "shell/rail.cpp|features/workspace/presentation/client_frame.h|refused"
  "features/ledger/domain/posting.h|features/invoices/domain/invoice.h|refused"
  "features/invoices/domain/invoice.h|features/payroll/domain/payslip.h|refused"
  "features/companies/domain/company.h|features/invoices/domain/invoice.h|refused"
  "features/tax/domain/vat_rate.h|features/ledger/domain/account_codes.h|refused"
  "features/invoices/domain/invoice.h|features/companies/data/selected_company.h|refused"
  "features/companies/presentation/company_card.cpp|features/workspace/presentation/client_tabs.h|refused"
  "features/onboarding/presentation/welcome_screen.cpp|features/companies/presentation/units_editor.h|refused"
  "shell/rail.cpp|features/onboarding/presentation/welcome_screen.h|refused"
  "features/invoices/domain/invoice_posting.h|features/ledger/domain/journal_entry.h|accepted"
  "features/payroll/domain/payslip.cpp|features/tax/domain/kosovo_tax.h|accepted"
  "main.cpp|app/app.h|accepted"
  "ui/card.cpp|platform/theme/app_theme.h|accepted"
  "features/invoices/presentation/list.cpp|features/companies/domain/company.h|accepted"
  "features/invoices/presentation/list.cpp|features/companies/companies_module.h|accepted"
  "shell/rail.cpp|features/companies/data/selected_company.h|accepted"
  "shell/rail.cpp|features/invoices/invoices_module.h|accepted"
  "features/onboarding/presentation/welcome_screen.cpp|features/companies/units_editor.h|accepted"
  "features/workspace/presentation/client_settings_screen.cpp|features/companies/data/companies_controller.h|accepted"
  "features/invoices/invoices_module.cpp|features/workspace/workspace_menus.h|accepted"
  "app/modules.cpp|features/invoices/presentation/list.h|accepted")

include(${CMAKE_CURRENT_LIST_DIR}/check_self_test.cmake)
set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  list(GET parts 2 expected)
  math(EXPR index "${index} + 1")
  set(tree "${WORK_DIR}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "#pragma once\n#include <QString>\n#include \"${included}\"\n")
  judge_case(SOURCE_DIR "${tree}" "${file}: includes" "${expected}" "${file} including ${included}")
endforeach()
finish_self_test()
