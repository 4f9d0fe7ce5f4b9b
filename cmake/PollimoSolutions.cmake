include_guard(GLOBAL)
# Level solutions as tests: pollimo_level_solution(<map source> <solution> [WORLD n])
# adds a CTest test "solution.<folder>.<name>" that plays the solution with
# solve_level on the built data and passes only when the level is won.
set_property(GLOBAL PROPERTY POLLIMO_LEVEL_SOLUTIONS "")
function(pollimo_level_solution map solution)
  cmake_parse_arguments(A "" "WORLD" "" ${ARGN})
  if(NOT A_WORLD)
    set(A_WORLD 0)
  endif()
  set_property(GLOBAL APPEND PROPERTY POLLIMO_LEVEL_SOLUTIONS "${map}|${solution}|${A_WORLD}")
endfunction()

# Called from the tests' folder, where testing is on.
function(pollimo_add_level_solution_tests)
  get_property(entries GLOBAL PROPERTY POLLIMO_LEVEL_SOLUTIONS)
  foreach(entry ${entries})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 map)
    list(GET parts 1 solution)
    list(GET parts 2 world)
    get_filename_component(name ${map} NAME_WE)
    get_filename_component(dir ${map} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/content/levels ${dir})
    string(REPLACE "/" "." folder "${folder}")
    # The item test levels also draw every frame; the shipped levels are
    # played without drawing, which takes most of a frame's time under Mesa.
    set(render "")
    if(NOT folder MATCHES "^test")
      set(render --no-render)
    endif()
    add_test(NAME solution.${folder}.${name}
      COMMAND solve_level --data ${POLLIMO_DATA_DIR} --world ${world} ${render} ${map} ${solution})
    set(env KX_WINDOWED_ONLY=1 LP_NUM_THREADS=2)
    if(KX_SANITIZE)
      # The player ends the process at once after its report.
      list(APPEND env ASAN_OPTIONS=detect_leaks=0)
    endif()
    set_tests_properties(solution.${folder}.${name} PROPERTIES
      TIMEOUT 300 LABELS solution ENVIRONMENT "${env}")
  endforeach()
endfunction()
