# The page's program: the same objects as the node build of the game, linked for the browser (web/cmake/Web.cmake).
# scripts/web.sh puts it beside web/index.html and the content package.
add_executable(zorvane_page $<TARGET_OBJECTS:zorvane>)
set_target_properties(zorvane_page PROPERTIES LINKER_LANGUAGE CXX ZV_WEB_PAGE ON OUTPUT_NAME zorvane
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
target_link_libraries(zorvane_page PRIVATE zv_bot zv_game zv_platform zv_platform_desktop zv_platform_web CLI11::CLI11)

# The node build of the game as a command, for scripts that run the game by path (the command-line test).
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/app/zorvane-node
  CONTENT "#!/bin/sh\nexec /usr/bin/node --no-experimental-fetch \"$<TARGET_FILE:zorvane>\" \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(ZV_GAME_COMMAND ${CMAKE_BINARY_DIR}/app/zorvane-node CACHE INTERNAL "The game as a command")
