# The game's sound: effects and ambience synthesised into WAV files and
# packed into the cue engine's banks; music and jingles rendered from
# scores to Ogg Vorbis, each piece of music with its playlist.
set(_audio_src ${CMAKE_CURRENT_LIST_DIR})
set(_audio_work ${CMAKE_CURRENT_BINARY_DIR}/audio)

# Effects share one peak level; ambience sits lower, beneath them.
set(_sfx_peak_db -1)
set(_ambience_peak_db -6)
set(_ambiences forest_falls creepy_castle slimy_sewer bubble_barrage waterfall)

file(GLOB _sfx_sources CONFIGURE_DEPENDS ${_audio_src}/sfx/*.sfx)
list(SORT _sfx_sources)
set(_sfx_waves "")
foreach(src ${_sfx_sources})
  get_filename_component(name ${src} NAME_WE)
  set(peak ${_sfx_peak_db})
  if(name IN_LIST _ambiences)
    set(peak ${_ambience_peak_db})
  endif()
  set(wav ${_audio_work}/sfx/${name}.wav)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_audio_work}/sfx
    COMMAND sfx_build --peak ${peak} ${src} ${wav}
    DEPENDS ${src} sfx_build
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
