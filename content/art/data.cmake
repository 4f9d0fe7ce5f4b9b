# Images drawn by the art generator (tools/art): "<sheet name> <path below build/data>".
# Each entry "<sheet> <file below the data folder>" is drawn by art_build.
macro(pollimo_art_sheets)
  foreach(_entry ${ARGN})
    separate_arguments(_fields UNIX_COMMAND "${_entry}")
    list(GET _fields 0 _sheet)
    list(GET _fields 1 _out)
    get_filename_component(_dir ${POLLIMO_DATA_DIR}/${_out} DIRECTORY)
    pollimo_data_output(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
      COMMAND art_build ${_sheet} ${POLLIMO_DATA_DIR}/${_out}
      DEPENDS art_build)
  endforeach()
endmacro()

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
  "arrows textures/sprites/misc/arrows.png"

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
  list(APPEND _art_sheets "menu_${_world}_below textures/menu/menu_${_world}_below.png")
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
pollimo_art_sheets(${_art_sheets})

# Each world's tile atlas. Its tile-animation set (water, lava, waterfalls) is
# data/animdata/tiles/<world>.xml, written by "art_build --tile-animations"
# from the same table of tile codes; the art lint keeps the two in step.
set(_tile_worlds forestfalls creepycastle slimysewer bubblebarrage)
foreach(_world ${_tile_worlds})
  pollimo_data_output(OUTPUT textures/tiles/${_world}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/textures/tiles
    COMMAND art_build tiles_${_world} ${POLLIMO_DATA_DIR}/textures/tiles/${_world}.png
    DEPENDS art_build)
endforeach()

# Level sceneries: each world's pictures behind and in front of its levels, and
# its scenery file. pollimo_level_scenery(<level path below maps/> <world>)
# gives a level (its path without ".pemolevel") the scenery of its world.
foreach(_world ${_tile_worlds})
  foreach(_part back front)
    pollimo_data_output(OUTPUT textures/scenery/${_world}_${_part}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/textures/scenery
      COMMAND art_build scenery_${_world}_${_part} ${POLLIMO_DATA_DIR}/textures/scenery/${_world}_${_part}.png
      DEPENDS art_build)
  endforeach()
endforeach()
function(pollimo_level_scenery level world)
  set(_src ${PROJECT_SOURCE_DIR}/content/art/scenery/${world}_shoebox.xml)
  get_filename_component(_dir ${POLLIMO_DATA_DIR}/maps/${level} DIRECTORY)
  pollimo_data_output(OUTPUT maps/${level}_shoebox.xml
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${_src} ${POLLIMO_DATA_DIR}/maps/${level}_shoebox.xml
    DEPENDS ${_src})
  set(POLLIMO_DATA_OUTPUTS ${POLLIMO_DATA_OUTPUTS} PARENT_SCOPE)
endfunction()
foreach(_world ${_tile_worlds})
  pollimo_level_scenery(test/art_${_world} ${_world})
endforeach()

# Particle textures, tinted by the effects under data/fx/particles.
foreach(_particle glow puff drop star leaf bubble ring shard)
  pollimo_data_output(OUTPUT textures/particles/${_particle}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/textures/particles
    COMMAND art_build particle_${_particle} ${POLLIMO_DATA_DIR}/textures/particles/${_particle}.png
    DEPENDS art_build)
endforeach()

# The level screen's controls: item buttons, the selection ring, the READY
# panel and the path previews.
foreach(_item look bubble cratecreator brickswitch bridgebuilder teleport freezegun ghosttrap sucker)
  list(APPEND _play_hud "item_${_item} textures/sprites/misc/items/${_item}.png")
endforeach()
list(APPEND _play_hud "item_selection textures/hud/item_selection.png"
  "ready_panel textures/hud/forestfalls/Ready.png")
foreach(_path pathpreview pathpreview_nopath pathpreviewfall pathpreviewfallhazard pathpreviewturn
    pathbubblepreview pathbubblepreview_nopath pathtarget pathbubbletarget gridpreview pathcursor)
  list(APPEND _play_hud "${_path} textures/sprites/effects/${_path}.png")
endforeach()
pollimo_art_sheets(${_play_hud})
