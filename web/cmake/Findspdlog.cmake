# Debian's spdlog, header only, on the fmt above.
if(NOT TARGET fmt::fmt)
  include(${CMAKE_CURRENT_LIST_DIR}/Findfmt.cmake)
endif()
add_library(spdlog::spdlog INTERFACE IMPORTED)
set_property(TARGET spdlog::spdlog PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ZV_WEB_PREFIX}/include)
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS "SPDLOG_FMT_EXTERNAL;SPDLOG_NO_THREAD_ID"
  INTERFACE_LINK_LIBRARIES fmt::fmt)
set(spdlog_FOUND TRUE)
