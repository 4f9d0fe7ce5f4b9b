# The three text tables, each from its XML source.
foreach(_table menu ingame helptext)
  pollimo_data_output(OUTPUT localization/${_table}.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/localization
    COMMAND loc_table_tool ${CMAKE_CURRENT_LIST_DIR}/${_table}.xml ${POLLIMO_DATA_DIR}/localization/${_table}.bin
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${_table}.xml loc_table_tool)
endforeach()
