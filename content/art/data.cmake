# Images drawn by the art generator (tools/art): "<sheet name> <path below build/data>".
set(_art_sheets
  "back_button textures/menu/back_button.png"
  "generic_button textures/menu/generic_button.png"
  "header textures/menu/header.png"
  "splash_background textures/sequences/splash_background.png"
  "title_logo textures/sequences/title_logo.png"
  "ending_background textures/sequences/ending_background.png"
  "ending_page textures/sequences/ending_page.png"
  "credits_background textures/sequences/credits_background.png"
  "credits_page_1 textures/sequences/credits_page_1.png"
  "credits_page_2 textures/sequences/credits_page_2.png"
  "credits_page_3 textures/sequences/credits_page_3.png"
  "menucursor textures/menu/menucursor.png"
  "text_bg textures/hud/items/text_bg.png"
  "return_to_pemo textures/hud/return_to_pemo.png"
  "pause_button textures/hud/pause_button.png"
  "eggcounter textures/sprites/hud/eggcounter.png")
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
