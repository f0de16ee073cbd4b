# Shows that the named-future check catches what it must: each case is one
# statement in a file of its own that the check must refuse (or, for the
# allowed ones, accept).
#   cmake -DCHECK=named_futures.cmake -DWORK_DIR=<scratch folder> -P named_futures_self_test.cmake

# code | "refused" or "accepted"
set(cases
  "co_await delay(std::chrono::milliseconds(1))|refused"
  "co_await ref().read(preferencesServiceProvider)->writeLocale(code)|refused"
  "co_await client->select(query)|refused"
  "co_await gate.future()|refused"
  "co_await Future<int>::value(1)|refused"
  "co_await\n      load(id)|refused"
  "int value = co_await completer.future ()|refused"
  "co_await ownedBy(*this)|accepted"
  "co_await read|accepted"
  "const JsonText rows = co_await read|accepted"
  "if (!co_await sending || isHidden()) co_return|accepted"
  "// co_await expression twice (a comment)|accepted"
  "co_return ChosenFile{.name = picked->name, .bytes = co_await reading}|refused"
  "co_return Pair{co_await first, second}|refused"
  "const auto previous = findIn(co_await listed, invoice.id)|refused"
  "make(at, note, co_await numbering)|refused"
  "url = read(opened)->write(co_await reading)|refused"
  "const QByteArray bytes = co_await reading|accepted"
  "for (const Partner& each : co_await partners) use(each)|accepted"
  "co_return AsyncValue::data(co_await running)|accepted")

include(${CMAKE_CURRENT_LIST_DIR}/check_self_test.cmake)
string(ASCII 59 semicolon)  # ends each statement; a list cannot hold one
set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
  string(REGEX MATCH "^(.*)[|]([a-z]+)$" _ "${case}")
  set(code "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_2}")
  math(EXPR index "${index} + 1")
  set(tree "${WORK_DIR}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/work.cpp" "Future<void> work() {\n  ${code}${semicolon}\n}\n")
  judge_case(SOURCE_DIRS "${tree}" "work.cpp: " "${expected}" "${code}")
endforeach()
finish_self_test()
