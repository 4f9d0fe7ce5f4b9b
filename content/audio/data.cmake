# The game's sound: effects and ambience synthesised into WAV files and
# packed into the cue engine's banks; music and jingles rendered from
# scores to Ogg Vorbis, each piece of music with its playlist.
set(_audio_src ${CMAKE_CURRENT_LIST_DIR})
set(_audio_work ${CMAKE_CURRENT_BINARY_DIR}/audio)

# Every sound is brought to its category's level (levels.txt).
set(_levels ${_audio_src}/levels.txt)
set(_ambiences forest_falls creepy_castle slimy_sewer bubble_barrage waterfall)

file(GLOB _sfx_sources CONFIGURE_DEPENDS ${_audio_src}/sfx/*.sfx)
list(SORT _sfx_sources)
set(_sfx_waves "")
foreach(src ${_sfx_sources})
  get_filename_component(name ${src} NAME_WE)
  set(category effects)
  if(name IN_LIST _ambiences)
    set(category ambience)
  endif()
  set(wav ${_audio_work}/sfx/${name}.wav)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_audio_work}/sfx
    COMMAND sfx_build --levels ${_levels} ${category} ${src} ${wav}
    DEPENDS ${src} ${_levels} sfx_build
    COMMENT "sound: ${name}"
    VERBATIM)
  list(APPEND _sfx_waves ${wav})
endforeach()

# The manifest names its WAV files beside it. The commands come first: the
# helper takes what precedes its keywords as the command list.
pollimo_data_output(
  COMMAND ${CMAKE_COMMAND} -E copy ${_audio_src}/sfx/banks.txt ${_audio_work}/sfx/banks.txt
  COMMAND xact_build ${POLLIMO_DATA_DIR}/audio ${_audio_work}/sfx/banks.txt
  OUTPUT audio/pollimo.xgs audio/sfx.xsb audio/sfx.xwb audio/ambient.xsb audio/ambient.xwb
  DEPENDS ${_audio_src}/sfx/banks.txt ${_sfx_waves} xact_build
  COMMENT "cue banks ")

# Music: each score with a loop becomes a playlist and its two Ogg files,
# the jingles one Ogg file each.
find_file(POLLIMO_SOUND_FONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH)
if(NOT POLLIMO_SOUND_FONT)
  message(FATAL_ERROR "TimGM6mb.sf2 not found: run scripts/setup.sh")
endif()
set(_jingles LevelComplete PollimoDies)
file(GLOB _scores CONFIGURE_DEPENDS ${_audio_src}/music/*.score)
list(SORT _scores)
foreach(src ${_scores})
  get_filename_component(name ${src} NAME_WE)
  if(name IN_LIST _jingles)
    pollimo_data_output(
      COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/audio/jingles
      COMMAND music_build --levels ${_levels} jingles ${POLLIMO_SOUND_FONT} ${src}
              ${POLLIMO_DATA_DIR}/audio/jingles/${name}.ogg
      OUTPUT audio/jingles/${name}.ogg
      DEPENDS ${src} ${_levels} music_build
      COMMENT "jingle ")
  else()
    pollimo_data_output(
      COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/audio/music
      COMMAND music_build --levels ${_levels} music --root audio/music/ ${POLLIMO_SOUND_FONT}
              ${src} ${POLLIMO_DATA_DIR}/audio/music/${name}.kxim
      OUTPUT audio/music/${name}.kxim audio/music/${name}Intro.ogg audio/music/${name}Loop.ogg
      DEPENDS ${src} ${_levels} music_build
      COMMENT "music ")
  endif()
endforeach()
