# Checks that every quoted include under client/src points down the layers:
#   platform <- ui <- navigation <- features <- shell <- app
# A layer includes only itself and the layers before it. Inside the features,
# a feature reaches another feature's domain and data and the files at its
# root (its module header with the route names, the entries it lets others
# add), never its screens; a domain or data folder reaches no widgets. The
# shell reaches the domain and data of auth, companies and settings and the
# files at a feature's root, nothing else of a feature. A feature's domain
# reaches another feature's domain only where domain_uses_<feature> below
# lists it: the ledger and tax sit below every record that posts or is taxed.
#
#   cmake -DSOURCE_DIR=client/src -P layer_includes.cmake
# Prints each include that breaks the rule and fails when there is one.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "Give the source folder: -DSOURCE_DIR=...")
endif()

set(layers platform ui navigation features shell app)
set(shell_features auth companies settings)

# The other features' domains a feature's domain builds on; a domain not
# named here builds on none.
set(domain_uses_bank ledger invoices)
set(domain_uses_assets ledger)
set(domain_uses_rent ledger)
set(domain_uses_payroll ledger tax companies)
set(domain_uses_invoices ledger tax bank companies partners)
set(domain_uses_companies tax)
set(domain_uses_items ledger tax invoices companies)
set(domain_uses_partners invoices)
set(domain_uses_reports invoices items ledger companies)
set(domain_uses_deadlines companies payroll rent)
set(domain_uses_fiscal tax invoices)
set(domain_uses_pos fiscal tax invoices ledger items partners companies demo)
set(domain_uses_vat invoices tax)
set(domain_uses_declarations reports vat payroll rent companies invoices ledger)
set(domain_uses_rentacar assets invoices pos partners companies ledger tax)
set(domain_uses_firm companies books declarations payroll)
set(domain_uses_vat invoices tax partners items)
set(domain_uses_books invoices tax partners)
set(domain_uses_settings companies)
set(domain_uses_tools auth books items partners invoices tax ledger)
set(domain_uses_assistant companies invoices partners tax)
set(domain_uses_compliance ledger tax assets companies deadlines invoices partners payroll rent rentacar)
set(domain_uses_home compliance deadlines declarations firm fiscal items ledger vat)
set(domain_uses_workspace tax auth companies)
# The demonstration data builds every feature's records and posts them.
set(domain_uses_demo companies deadlines ledger tax bank invoices assets payroll rent partners items fiscal pos rentacar)

# The layer's rank of a path relative to SOURCE_DIR; main.cpp is the app's.
function(rank_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  if(path STREQUAL "main.cpp")
    set(top app)
  endif()
  list(FIND layers "${top}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Why `file` may not include `included`; empty when it may.
function(offence file included out)
  set(${out} "" PARENT_SCOPE)
  if(NOT included MATCHES "/")
    return()  # beside the file
  endif()
  rank_of("${file}" from)
  rank_of("${included}" to)
  if(to EQUAL -1)
    return()  # not one of ours (a generated header names its layer)
  endif()
  if(to GREATER from)
    set(${out} "reaches up" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^features/([^/]+)/([^/]+)" _ "${included}")
  set(target_feature "${CMAKE_MATCH_1}")
  set(target_part "${CMAKE_MATCH_2}")
  set(feature_root FALSE)
  if(included MATCHES "^features/[^/]+/[^/]+$")
    set(feature_root TRUE)
  endif()
  if(file MATCHES "^features/([^/]+)/([^/]+)/")
    set(own_feature "${CMAKE_MATCH_1}")
    set(own_part "${CMAKE_MATCH_2}")
    if(own_part MATCHES "^(domain|data)$" AND
       (included MATCHES "^(ui|navigation)/" OR (target_part STREQUAL "presentation")))
      set(${out} "domain and data use no widgets" PARENT_SCOPE)
      return()
    endif()
  elseif(file MATCHES "^features/([^/]+)/")
    set(own_feature "${CMAKE_MATCH_1}")
  endif()
  if(file MATCHES "^features/" AND included MATCHES "^features/" AND NOT target_feature STREQUAL own_feature)
    if(NOT target_part MATCHES "^(domain|data)$" AND NOT feature_root)
      set(${out} "another feature's screens" PARENT_SCOPE)
    elseif(own_part STREQUAL "domain" AND target_part STREQUAL "domain")
      list(FIND domain_uses_${own_feature} "${target_feature}" below)
      if(below EQUAL -1)
        set(${out} "the ${own_feature} domain does not build on the ${target_feature} domain" PARENT_SCOPE)
      endif()
    elseif(own_part STREQUAL "domain")
      set(${out} "a domain builds on no feature's data" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(file MATCHES "^shell/" AND included MATCHES "^features/")
    list(FIND shell_features "${target_feature}" known)
    if(NOT feature_root AND (known EQUAL -1 OR NOT target_part MATCHES "^(domain|data)$"))
      set(${out} "the shell reaches into a feature" PARENT_SCOPE)
    endif()
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(broken 0)
foreach(file IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    offence("${file}" "${included}" why)
    if(why)
      message("${file}: includes \"${included}\": ${why}")
      math(EXPR broken "${broken} + 1")
    endif()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) against the layers")
endif()
