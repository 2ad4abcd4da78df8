# Debian's header-only library, through the prefix's link to its headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_property(TARGET nlohmann_json::nlohmann_json PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ZV_WEB_PREFIX}/include)
set(nlohmann_json_FOUND TRUE)
