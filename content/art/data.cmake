# Images drawn by the art generator (tools/art): "<sheet name> <path below build/data>".
set(_art_sheets
  "back_button textures/menu/back_button.png"
  "generic_button textures/menu/generic_button.png"
  "header textures/menu/header.png")
foreach(_entry ${_art_sheets})
  separate_arguments(_fields UNIX_COMMAND "${_entry}")
  list(GET _fields 0 _sheet)
  list(GET _fields 1 _out)
  get_filename_component(_dir ${POLLIMO_DATA_DIR}/${_out} DIRECTORY)
  pollimo_data_output(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND art_build ${_sheet} ${POLLIMO_DATA_DIR}/${_out}
    DEPENDS art_build)
endforeach()
