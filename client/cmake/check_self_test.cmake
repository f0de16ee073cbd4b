# What the checks' self-tests share: runs a check over a one-case tree and
# counts a case judged otherwise than expected.

# Runs `CHECK` with `-D<tree_variable>=<tree>` and compares the outcome with
# `expected` ("refused" or "accepted"); a refusal must name `named` in its
# output. A wrong judgement is printed under `label` and counted in `failures`.
function(judge_case tree_variable tree named expected label)
  execute_process(COMMAND ${CMAKE_COMMAND} -D${tree_variable}=${tree} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(result EQUAL 0)
    set(outcome accepted)
  else()
    set(outcome refused)
  endif()
  if(outcome STREQUAL "refused" AND NOT out MATCHES "${named}")
    set(outcome "refused without naming the file")
  endif()
  if(NOT outcome STREQUAL expected)
    message("${label}: ${outcome}, expected ${expected}\n${out}")
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
  endif()
endfunction()

# Ends the self-test: its scratch folder removed, a failure if any case was
# judged wrongly.
function(finish_self_test)
  file(REMOVE_RECURSE "${WORK_DIR}")
  if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) judged wrongly")
  endif()
endfunction()
