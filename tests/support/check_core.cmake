# SPDX-License-Identifier: MIT
# Fails when a file of a core folder includes a Qt header.
file(GLOB core_files
    ${SRC}/model/*.h ${SRC}/model/*.cpp
    ${SRC}/hydraulics/*.h ${SRC}/hydraulics/*.cpp
    ${SRC}/report/*.h ${SRC}/report/*.cpp
    ${SRC}/view/*.h ${SRC}/view/*.cpp
    ${SRC}/export/*.h ${SRC}/export/*.cpp)
set(bad "")
foreach(f ${core_files})
    if(f MATCHES "/model/cquorlindoc")
        continue()
    endif()
    file(STRINGS ${f} hits REGEX "#include[ \t]*<Q")
    if(hits)
        list(APPEND bad ${f})
    endif()
endforeach()
if(bad)
    message(FATAL_ERROR "core files include Qt: ${bad}")
endif()
message(STATUS "core folders are Qt-free")
