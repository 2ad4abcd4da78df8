# Debian's header-only library, through the prefix's link to its headers.
add_library(glm::glm INTERFACE IMPORTED)
set_property(TARGET glm::glm PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ZV_WEB_PREFIX}/include)
set(glm_FOUND TRUE)
