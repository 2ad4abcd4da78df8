# Link settings of the web build. Every program runs under node with the host's files (the game's node
# build, the unit tests) except those marked ZV_WEB_PAGE, which run in a browser page with IndexedDB for
# lasting files and a runtime that stays up after main returns. WebGL2 and the browser's OpenAL are linked
# into both, as the node build carries the window backend too (it is never opened there). The node programs skip
# the link-time whole-program pass (about 50 CPU-s each, for the tests and the bot whose code the compiler has
# optimised already); the page keeps it.
set(zv_page $<BOOL:$<TARGET_PROPERTY:ZV_WEB_PAGE>>)
add_link_options(-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
  "$<$<NOT:${zv_page}>:-sNODERAWFS=1;-sEXIT_RUNTIME=1;-sENVIRONMENT=node;-O0>"
  "$<${zv_page}:-sENVIRONMENT=web;-lidbfs.js;-sFORCE_FILESYSTEM=1;-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency>")
