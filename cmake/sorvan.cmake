# SPDX-License-Identifier: MIT
# Shared helpers: warnings per target, libraries made of a folder's files, the test helper.

function(sorvan_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# sorvan_add_library(name DIR dir [QT] LIBS ...): a static library of every .cpp in dir
# (not recursive). Without QT the library is toolkit-free; a grep in the tests keeps it so.
function(sorvan_add_library name)
    cmake_parse_arguments(ARG "QT" "DIR" "LIBS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    foreach(ex ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "/${ex}$")
    endforeach()
    if(NOT sources)
        message(FATAL_ERROR "${name}: no sources in ${ARG_DIR}")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(NOT ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
    sorvan_warnings(${name})
endfunction()

# sorvan_add_test(name SOURCES ... LIBS ... [GUI]): one GoogleTest executable, one ctest
# test, run on the offscreen platform with a HOME of its own so settings never touch the
# user's. GUI tests get a main that creates the QApplication.
function(sorvan_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_GUI)
        add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/guimain.cpp)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest Qt6::Widgets Qt6::Test)
    else()
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        SORVAN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        SORVAN_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples"
        SORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        SORVAN_BATCH_EXE="$<TARGET_FILE:sorvan-batch>")
    sorvan_warnings(${name})
    set(home ${CMAKE_BINARY_DIR}/test-home/${name})
    file(MAKE_DIRECTORY ${home})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;LC_ALL=C.UTF-8"
        WORKING_DIRECTORY ${home}
        TIMEOUT 900)
endfunction()

# Every tst_*.cpp of a test folder becomes part of that folder's test executable.
function(sorvan_folder_test name)
    cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    if(ARG_GUI)
        sorvan_add_test(${name} GUI SOURCES ${sources} LIBS ${ARG_LIBS})
    else()
        sorvan_add_test(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
    endif()
endfunction()
