# Targets whose sources clash when compiled as one file: the same file-local helper name in two sources
# (nrbf, animation tests), and two different zv::test::CountingTrigger classes from two fixture headers
# (scripted action tests).
set(ZV_UNITY_SKIP zv_platform_nrbf test_platform_animation test_scripted_actions)

# What every library, executable and test of ours shares: call zv_target_defaults(target) right after
# creating it. It sets the warning set (errors under ZV_WERROR), the unity build (ZV_UNITY) and enlists
# the target for the shared precompiled headers (ZV_PCH), which are settled once every target and link
# exists.
function(zv_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(ZV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZV_UNITY AND NOT target IN_LIST ZV_UNITY_SKIP)
    set_property(TARGET ${target} PROPERTY UNITY_BUILD ON)
    # In a unity file each source is an included file, so gcc reports every coroutine frame that holds
    # a file-local type; the warning means nothing there.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(ZV_PCH)
    get_property(pending GLOBAL PROPERTY ZV_PCH_TARGETS)
    if(NOT pending)
      cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zv_share_precompiled_headers)
    endif()
    set_property(GLOBAL APPEND PROPERTY ZV_PCH_TARGETS ${target})
  endif()
endfunction()

# The older name, still used by src/CMakeLists.txt.
function(zv_warnings target)
  zv_target_defaults(${target})
endfunction()

# Every target that TARGET links, directly or through usage requirements (link-only deps carry none).
# Imported targets that only their own folder sees (pkg-config's) cannot be read from here: they are
# returned by name in UNSEEN, so that targets using them at least get a group of their own.
function(_zv_link_closure target out unseen_out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending "")
  endif()
  set(closure "")
  set(unseen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(lib MATCHES "^\\$<" OR lib IN_LIST closure OR lib IN_LIST unseen)
      continue()
    elseif(NOT TARGET ${lib})
      if(lib MATCHES "::")
        list(APPEND unseen ${lib})
      endif()
      continue()
    endif()
    list(APPEND closure ${lib})
    get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
  set(${unseen_out} ${unseen} PARENT_SCOPE)
endfunction()

# The headers worth precompiling for a target: the standard ones most files use, plus the heavy headers
# of the third-party libraries it links (only those, so the header cannot hide a missing link).
function(_zv_pch_headers closure out)
  set(headers <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>)
  if(glm::glm IN_LIST closure)
    list(APPEND headers <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>)
  endif()
  if(nlohmann_json::nlohmann_json IN_LIST closure)
    list(APPEND headers <nlohmann/json.hpp>)
  endif()
  if(fmt::fmt IN_LIST closure)
    list(APPEND headers <fmt/core.h>)
  endif()
  if(GTest::gtest IN_LIST closure)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(GTest::gmock IN_LIST closure)
    list(APPEND headers <gmock/gmock.h>)
  endif()
  if(benchmark::benchmark IN_LIST closure)
    list(APPEND headers <benchmark/benchmark.h>)
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# A precompiled header is only valid for compiles with the same flags and third-party macros, so targets
# are grouped by those and each group shares one header, built by a carrier target of its own: a
# consumer then waits for that header alone, never for another library's sources. Our own ZV_ macros
# are left out of the key: none of the precompiled headers reads them.
function(_zv_share_precompiled_headers)
  get_property(targets GLOBAL PROPERTY ZV_PCH_TARGETS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zv_pch/carrier.cpp CONTENT "// Compiles the shared precompiled header only.\n")
  set(keys "")
  foreach(target IN LISTS targets)
    _zv_link_closure(${target} closure unseen)
    _zv_pch_headers("${closure}" headers)
    get_target_property(flags ${target} COMPILE_OPTIONS)
    get_target_property(defs ${target} COMPILE_DEFINITIONS)
    foreach(lib IN LISTS closure)
      get_target_property(lib_flags ${lib} INTERFACE_COMPILE_OPTIONS)
      get_target_property(lib_defs ${lib} INTERFACE_COMPILE_DEFINITIONS)
      list(APPEND flags ${lib_flags})
      list(APPEND defs ${lib_defs})
    endforeach()
    list(FILTER flags EXCLUDE REGEX "-NOTFOUND$|^-DZV_")
    list(FILTER defs EXCLUDE REGEX "-NOTFOUND$|^ZV_")
    list(REMOVE_DUPLICATES flags)
    list(REMOVE_DUPLICATES defs)
    list(SORT defs)
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    list(SORT unseen)
    string(SHA1 key "${headers}|${flags}|${defs}|${pic}|${unseen}")

    list(FIND keys ${key} index)
    if(index EQUAL -1)
      list(LENGTH keys index)
      list(APPEND keys ${key})
      set(carrier zv_pch_${index})
      add_library(${carrier} OBJECT ${CMAKE_BINARY_DIR}/zv_pch/carrier.cpp)
      # The carrier compiles exactly as its group's first target does.
      foreach(prop COMPILE_OPTIONS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES)
        set_property(TARGET ${carrier} PROPERTY ${prop} "$<TARGET_PROPERTY:${target},${prop}>")
      endforeach()
      set_property(TARGET ${carrier} PROPERTY POSITION_INDEPENDENT_CODE ${pic})
      target_precompile_headers(${carrier} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM zv_pch_${index})
    message(DEBUG "precompiled headers of ${target}: zv_pch_${index} [${closure}] ${defs} ${flags}")
  endforeach()
endfunction()
