# The page's program: the same objects as the node build of the game, linked for the browser (web/cmake/Web.cmake).
# scripts/web.sh puts it beside web/index.html and the content package.
add_executable(zorvane_page $<TARGET_OBJECTS:zorvane>)
set_target_properties(zorvane_page PROPERTIES LINKER_LANGUAGE CXX ZV_WEB_PAGE ON OUTPUT_NAME zorvane
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
target_link_libraries(zorvane_page PRIVATE zv_bot zv_game zv_platform zv_platform_desktop zv_platform_web CLI11::CLI11)
