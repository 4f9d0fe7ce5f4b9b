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
