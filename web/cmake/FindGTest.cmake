# googletest as scripts/web.sh builds it into the prefix.
foreach(lib gtest gtest_main gmock gmock_main)
  add_library(GTest::${lib} STATIC IMPORTED)
  set_target_properties(GTest::${lib} PROPERTIES IMPORTED_LOCATION ${ZV_WEB_PREFIX}/lib/lib${lib}.a
    INTERFACE_INCLUDE_DIRECTORIES "/usr/src/googletest/googletest/include;/usr/src/googletest/googlemock/include")
endforeach()
set_target_properties(GTest::gtest_main PROPERTIES INTERFACE_LINK_LIBRARIES GTest::gtest)
set_target_properties(GTest::gmock PROPERTIES INTERFACE_LINK_LIBRARIES GTest::gtest)
set(GTest_FOUND TRUE)
