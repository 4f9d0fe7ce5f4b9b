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
  "sucker textures/sprites/misc/sucker.png"

  "text_panel textures/menu/text_panel.png"
  "square_button textures/menu/square_button.png"
  "level_panel textures/menu/level_panel.png"
  "tab textures/menu/tab.png"
  "locked textures/menu/locked.png"
  "solved textures/menu/solved.png"
  "wildcard textures/menu/wildcard.png"
  "level_locked textures/menu/level_locked.png"
  "level_solved textures/menu/level_solved.png"
  "level_wildcard textures/menu/level_wildcard.png"
  "special_locked textures/menu/special_locked.png"
  "edit textures/menu/edit.png"
  "edit_disabled textures/menu/edit_disabled.png"
  "off textures/menu/off.png"
  "off_disabled textures/menu/off_disabled.png"
  "wildcard_unavailable textures/menu/wildcard_unavailable.png")
# The front end: each world's scenery picture, its level buttons (tab folder and
# number) and its empty slot; the counts are the worlds' normal, hard and bonus
# levels.
set(_world_levels "forestfalls 12 7 3" "creepycastle 12 7 2" "slimysewer 12 9 2" "bubblebarrage 12 6 0")
foreach(_world_entry ${_world_levels})
  separate_arguments(_wf UNIX_COMMAND "${_world_entry}")
  list(GET _wf 0 _world)
  list(APPEND _art_sheets "menu_${_world} textures/menu/menu_${_world}.png")
  set(_buttons textures/menu/forestfalls/levelbuttons/${_world})
  list(APPEND _art_sheets "levelbutton_${_world}_unused ${_buttons}/unused_slot.png")
  foreach(_tab 1 2 3)
    list(GET _wf ${_tab} _count)
    if(_tab EQUAL 1)
      set(_folder normal)
    elseif(_tab EQUAL 2)
      set(_folder hard)
    else()
      set(_folder bonus)
    endif()
    if(_count GREATER 0)
      foreach(_n RANGE 1 ${_count})
        list(APPEND _art_sheets "levelbutton_${_world}_${_folder}_${_n} ${_buttons}/${_folder}/${_n}.png")
      endforeach()
    endif()
  endforeach()
endforeach()
# The options and controls menus.
list(APPEND _art_sheets
  "on textures/menu/on.png"
  "percent_25 textures/menu/percent_25.png"
  "percent_50 textures/menu/percent_50.png"
  "percent_75 textures/menu/percent_75.png"
  "percent_100 textures/menu/percent_100.png"
  "low textures/menu/low.png"
  "medium textures/menu/medium.png"
  "high textures/menu/high.png"
  "key_button textures/menu/key_button.png"
  "mouse textures/menu/mouse.png"
  "joypad textures/menu/joypad.png")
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
