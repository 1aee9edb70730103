# Run by CTest after a GoogleTest program's own cases were listed: one test
# a suite (PROGRAM:Suite, label `suite`), the suite's cases in one process,
# so that starting a process a case does not cost more than the cases do.
# Each case stays a test of its own too (label `case`, `ctest --preset
# cases`). Set before including: zantor_suite_program (its path),
# zantor_suite_prefix (its name), zantor_suite_cases (the listed cases'
# names) and zantor_suite_properties (more test properties, may be empty).
set(zantor_suites "")
foreach(zantor_case IN LISTS zantor_suite_cases)
  string(REGEX REPLACE "\\..*" "" zantor_suite "${zantor_case}")
  list(APPEND zantor_suites "${zantor_suite}")
endforeach()
list(REMOVE_DUPLICATES zantor_suites)
foreach(zantor_suite IN LISTS zantor_suites)
  set(zantor_name "${zantor_suite_prefix}:${zantor_suite}")
  add_test("${zantor_name}" "${zantor_suite_program}" "--gtest_filter=${zantor_suite}.*"
           --gtest_also_run_disabled_tests)
  set_tests_properties("${zantor_name}" PROPERTIES LABELS suite ${zantor_suite_properties})
endforeach()
