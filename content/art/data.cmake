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
  "eggcounter textures/sprites/hud/eggcounter.png"

  # The things in a level.
  "pollimo_basic textures/sprites/pollimo/pollimo_basic.png"
  "pollimo_basic_goggles textures/sprites/pollimo/pollimo_basic_goggles.png"
  "pollimo_sucker textures/sprites/pollimo/pollimo_sucker.png"
  "pollimo_freeze textures/sprites/pollimo/pollimo_freeze.png"
  "pollimo_freeze_goggles textures/sprites/pollimo/pollimo_freeze_goggles.png"
  "enemy_forestfalls textures/sprites/enemies/enemy_forestfalls.png"
  "egg_forestfalls textures/sprites/misc/egg_forestfalls.png"
  "bridgebuilder_forestfalls textures/sprites/misc/bridgebuilder_forestfalls.png"
  "enemy_creepycastle textures/sprites/enemies/enemy_creepycastle.png"
  "egg_creepycastle textures/sprites/misc/egg_creepycastle.png"
  "bridgebuilder_creepycastle textures/sprites/misc/bridgebuilder_creepycastle.png"
  "enemy_slimysewer textures/sprites/enemies/enemy_slimysewer.png"
  "egg_slimysewer textures/sprites/misc/egg_slimysewer.png"
  "bridgebuilder_slimysewer textures/sprites/misc/bridgebuilder_slimysewer.png"
  "enemy_bubblebarrage textures/sprites/enemies/enemy_bubblebarrage.png"
  "egg_bubblebarrage textures/sprites/misc/egg_bubblebarrage.png"
  "bridgebuilder_bubblebarrage textures/sprites/misc/bridgebuilder_bubblebarrage.png"
  "crate textures/sprites/misc/crate.png"
  "switchbrick textures/sprites/misc/switchbrick.png"
  "freezeray textures/sprites/misc/freezeray.png"
  "sucker textures/sprites/misc/sucker.png")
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
