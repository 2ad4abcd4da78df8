# Shared warning set for every target of ours.
function(zv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# A static library made of every .cpp below DIR (globbed, so new files need no list edit).
function(zv_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  zv_warnings(${name})
endfunction()
