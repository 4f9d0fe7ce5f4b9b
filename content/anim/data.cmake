# Sprite animations: every text source below content/anim compiles to animdata/<folder>/<name>.anim.
file(GLOB_RECURSE _anim_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/*.txt)
foreach(src ${_anim_sources})
  string(REGEX REPLACE "\\.txt$" ".anim" _anim_out "animdata/${src}")
  get_filename_component(_anim_dir ${_anim_out} DIRECTORY)
  # The commands come first: OUTPUT takes every argument up to the next keyword.
  pollimo_data_output(
    COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/${_anim_dir}
    COMMAND anim_build ${CMAKE_CURRENT_LIST_DIR}/${src} ${POLLIMO_DATA_DIR}/${_anim_out}
    OUTPUT ${_anim_out}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${src} anim_build)
endforeach()
