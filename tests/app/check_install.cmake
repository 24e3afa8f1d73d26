# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and checks the programs, desktop entry, icons,
# file type, manual pages and examples.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${rc}")
endif()
foreach(f bin/sorvan bin/sorvan-batch share/applications/sorvan.desktop
        share/icons/hicolor/16x16/apps/sorvan.png share/icons/hicolor/256x256/apps/sorvan.png
        share/icons/hicolor/64x64/apps/sorvan.png share/icons/hicolor/scalable/apps/sorvan.svg
        share/mime/packages/sorvan.xml share/man/man1/sorvan.1.gz share/man/man1/sorvan-batch.1.gz
        share/sorvan/examples/theis-confined.svp share/doc/sorvan/copyright)
    if(NOT EXISTS ${PREFIX}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
file(READ ${PREFIX}/share/applications/sorvan.desktop entry)
foreach(line "Type=Application" "Name=Sorvan" "Exec=sorvan %f" "Icon=sorvan" "MimeType=application/x-sorvan-project;")
    string(FIND "${entry}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "desktop entry lacks ${line}")
    endif()
endforeach()
