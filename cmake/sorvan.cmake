# SPDX-License-Identifier: MIT
# Shared helpers: warnings per target, one library per layer folder, the test helper.

function(sorvan_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# sorvan_include_root(target PUBLIC|PRIVATE): gives the target an include root that holds
# only the folder that calls it (as a link), so its headers are included as
# "folder/header.h" by the target and by what links it, and by nothing else.
function(sorvan_include_root target scope)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()

# sorvan_add_layer(name SOURCES ... [LIBS ...] [QT]): the static library of the layer
# folder that calls it, built from exactly the files listed.
#
# Each layer exports an include root of its own, so `#include "render/mapcanvas.h"`
# resolves only for targets that link the render layer: an include of a layer a target
# does not link, in particular of a higher one, fails to compile. Without QT the library is toolkit-free; a check in the tests keeps it so.
function(sorvan_add_layer name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "${name}: no sources listed")
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    sorvan_include_root(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(NOT ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
    sorvan_warnings(${name})
endfunction()

# sorvan_add_test(name SOURCES ... LIBS ... [GUI]): one GoogleTest executable whose cases
# ctest lists one by one, run on the offscreen platform with a HOME of its own so settings
# never touch the user's. GUI tests get a main that creates the QApplication. The cases of
# one executable share that HOME, so they run one at a time (executables run in parallel).
function(sorvan_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_GUI)
        add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/guimain.cpp)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest Qt6::Widgets Qt6::Test)
    else()
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        SORVAN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        SORVAN_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples"
        SORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        SORVAN_BATCH_EXE="$<TARGET_FILE:sorvan-batch>")
    sorvan_warnings(${name})
    set(home ${CMAKE_BINARY_DIR}/test-home/${name})
    file(MAKE_DIRECTORY ${home})
    # The listing and every case run through `cmake -E env`: gtest_discover_tests cannot
    # pass an ENVIRONMENT of more than one variable.
    set(env QT_QPA_PLATFORM=offscreen HOME=${home} XDG_CONFIG_HOME=${home}/.config LC_ALL=C.UTF-8
        ${SORVAN_TEST_ENV})
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        TEST_PREFIX "${name}."
        WORKING_DIRECTORY ${home}
        PROPERTIES TIMEOUT 900 RESOURCE_LOCK ${name})
endfunction()
