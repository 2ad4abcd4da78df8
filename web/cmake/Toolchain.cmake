# The web build: Debian's emscripten, with Bullet, SDL2 and googletest from build/web/prefix (scripts/web.sh
# builds them) and Debian's header-only libraries through the Find modules beside this file.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
get_filename_component(ZV_WEB_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../../build/web/prefix ABSOLUTE)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
# pkg-config sees the prefix only, never the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} ${ZV_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
# Exceptions at compile and link time: emscripten's default would turn every throw into an abort.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
# node's own fetch breaks this emscripten's loader under node.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
