# Debian's fmt, header only.
add_library(fmt::fmt INTERFACE IMPORTED)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ZV_WEB_PREFIX}/include)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
set(fmt_FOUND TRUE)
