include(GoogleTest)

# Qt Test defines each test target's source and build folders for
# QFINDTESTDATA, which these tests don't use. Those absolute paths made every
# test file compile anew in each checkout, past the compiler cache.
get_target_property(_definiciones_qttest Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER _definiciones_qttest EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS ${_definiciones_qttest})

# One precompiled header shared by the framework, plug-ins, host and tests.
# Every target that reuses it links modelo_qt, so that all of them compile
# with the same definitions and the header stays valid for each.
add_library(modelo_qt INTERFACE)
target_link_libraries(modelo_qt INTERFACE
  Qt6::Core Qt6::Sql Qt6::Network Qt6::Widgets Qt6::PrintSupport)

add_library(modelo_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(modelo_pch PUBLIC modelo_qt)
target_precompile_headers(modelo_pch PUBLIC ${PROJECT_SOURCE_DIR}/cmake/pch.h)

function(modelo_use_pch target)
  target_link_libraries(${target} PRIVATE modelo_qt)
  target_precompile_headers(${target} REUSE_FROM modelo_pch)
endfunction()

# modelo_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# One GoogleTest executable per module's tests folder, run inside a
# QApplication (modelo_testmain); every test case is a ctest entry so that
# ctest -j spreads them over the cores.
function(modelo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE modelo_testmain ${ARG_LIBS})
  modelo_use_pch(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MODELO_DATA_DIR=${PROJECT_SOURCE_DIR}/data")
endfunction()
