# Levels: every text map below content/levels compiles to maps/<folder>/<name>.pemolevel.
file(GLOB_RECURSE _level_maps CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/*.txt)
foreach(map ${_level_maps})
  string(REGEX REPLACE "\\.txt$" ".pemolevel" _level_out "maps/${map}")
  get_filename_component(_level_dir ${_level_out} DIRECTORY)
  # The commands come first: OUTPUT takes every argument up to the next keyword.
  pollimo_data_output(
    COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/${_level_dir}
    COMMAND level_build ${CMAKE_CURRENT_LIST_DIR}/${map} ${POLLIMO_DATA_DIR}/${_level_out}
    OUTPUT ${_level_out}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${map} level_build)
endforeach()

# Solutions: every <name>.solution beside its <name>.txt becomes a test that
# the level is won (tests/game/game adds them, see README.md "Solutions").
include(${PROJECT_SOURCE_DIR}/cmake/PollimoSolutions.cmake)
file(GLOB_RECURSE _level_solutions CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.solution)
foreach(solution ${_level_solutions})
  string(REGEX REPLACE "\\.solution$" ".txt" _solution_map ${solution})
  if(EXISTS ${_solution_map})
    pollimo_level_solution(${_solution_map} ${solution})
  else()
    message(WARNING "${solution} has no map ${_solution_map}")
  endif()
endforeach()
