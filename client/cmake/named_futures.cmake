# Checks that every co_await under the given folders awaits a named value,
# never what a call returns: GCC 12 can destroy the temporaries of a co_await
# expression twice when the awaited future throws. Write
#   Future<JsonText> read = client->select(query);
#   co_await read;
# instead of `co_await client->select(query);`.
# Nor may a co_await stand where GCC 12 loses what was built before it
# suspends: inside a braced initialiser (`Chosen{.name = n, .bytes = co_await
# reading}`), beside other arguments of a call (`f(x(), co_await read)`), or
# as the argument of a call on a temporary (`read()->write(co_await bytes)`).
# Await into a local first.
#
#   cmake "-DSOURCE_DIRS=client/src;client/tests" -P named_futures.cmake
# Prints each offending co_await with its file and fails when there is one.

if(NOT SOURCE_DIRS)
  message(FATAL_ERROR "Give the source folders: -DSOURCE_DIRS=...")
endif()

# An operand that is a name, a member or a qualified name, followed by a call
# or template arguments: co_await f(...), co_await a.b(...), co_await x->y(...),
# co_await Future<int>::value(1).
set(name "[A-Za-z_][A-Za-z_0-9]*")
set(call "co_await[ \t\r\n]+${name}(([.]|->|::)${name})*[ \t\r\n]*[(<]")
set(operand "co_await[ \t\r\n]+[*]?${name}(([.]|->)${name})*")
set(braced "[{][^{};]*${operand}[ \t\r\n]*[,}]")
set(beside "(${operand}[ \t\r\n]*,|,[ \t\r\n]*co_await[ \t\r\n])")
set(onTemporary "[)][ \t\r\n]*([.]|->)[ \t\r\n]*${name}[ \t\r\n]*[(][ \t\r\n]*co_await[ \t\r\n]")

set(broken 0)
foreach(dir IN LISTS SOURCE_DIRS)
  file(GLOB_RECURSE sources "${dir}/*.h" "${dir}/*.cpp")
  list(SORT sources)
  foreach(file IN LISTS sources)
    file(READ "${file}" text)
    if(NOT text MATCHES "co_await")
      continue()
    endif()
    string(REGEX MATCHALL "${call}" found "${text}")
    foreach(expression IN LISTS found)
      string(REGEX REPLACE "[ \t\r\n]+" " " expression "${expression}")
      if(expression MATCHES "^co_await ownedBy ?[(]")
        continue()  # binds an owner; no future, nothing thrown
      endif()
      message("${file}: \"${expression}\" awaits a temporary; name the future first")
      math(EXPR broken "${broken} + 1")
    endforeach()
    foreach(shape IN ITEMS braced beside onTemporary)
      string(REGEX MATCHALL "${${shape}}" found "${text}")
      foreach(expression IN LISTS found)
        string(REGEX REPLACE "[ \t\r\n]+" " " expression "${expression}")
        message("${file}: \"${expression}\" awaits beside what was built before it; await into a local first")
        math(EXPR broken "${broken} + 1")
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} co_await(s) of a temporary")
endif()
