# config/config.bcfg from every content/config/*.txt, in name order.
file(GLOB _config_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
list(SORT _config_sources)
pollimo_data_output(OUTPUT config/config.bcfg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POLLIMO_DATA_DIR}/config
  COMMAND bcfg_build ${_config_sources} ${POLLIMO_DATA_DIR}/config/config.bcfg
  DEPENDS ${_config_sources} bcfg_build)
