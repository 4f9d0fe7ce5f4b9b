# The five glyph sets, rasterised from Debian's DejaVu fonts (fonts-dejavu-core).
# Each line: name, font file, pixel size, bits per pixel.
set(_dejavu /usr/share/fonts/truetype/dejavu)
set(_glyph_sets
  "smallfont DejaVuSans.ttf 18 8"
  "badgefont DejaVuSans-Bold.ttf 22 8"
  "font DejaVuSans.ttf 24 8"
  "smallheader DejaVuSans-Bold.ttf 28 8"
  "largefont DejaVuSans-Bold.ttf 44 8")
foreach(_set ${_glyph_sets})
  separate_arguments(_fields UNIX_COMMAND "${_set}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _font)
  list(GET _fields 2 _size)
  list(GET _fields 3 _bits)
  pollimo_data_output(OUTPUT localization/${_name}.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/localization
    COMMAND font_build ${_dejavu}/${_font} ${_size} ${_bits} ${POLLIMO_DATA_DIR}/localization/${_name}.bin
    DEPENDS font_build ${_dejavu}/${_font})
endforeach()
