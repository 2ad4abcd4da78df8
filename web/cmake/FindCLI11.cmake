# Debian's header-only library, through the prefix's link to its headers.
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_property(TARGET CLI11::CLI11 PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ZV_WEB_PREFIX}/include)
set(CLI11_FOUND TRUE)
