# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program's translations: the .ts files here are kept by lupdate from the sources
# (tools/update-translations.sh, or `cmake --build build --target update_translations`) and
# compiled by lrelease into .qm files beside the built program and into the installed data folder.
# Both tools come from Debian's qt6-l10n-tools; Qt's CMake helpers for them would need the whole
# of qt6-tools-dev.
find_program(VANEXA_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin
             REQUIRED)
set(vanexa_languages de fr)
# Found at start beside the program in the build tree (see app/ui/Translations.cpp).
set(vanexa_qm_dir ${CMAKE_BINARY_DIR}/src/translations)
set(vanexa_qm_files)
foreach(language IN LISTS vanexa_languages)
    set(ts ${PROJECT_SOURCE_DIR}/translations/vanexa_${language}.ts)
    set(qm ${vanexa_qm_dir}/vanexa_${language}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${vanexa_qm_dir}
        COMMAND ${VANEXA_LRELEASE} -silent ${ts} -qm ${qm}
        DEPENDS ${ts} VERBATIM)
    list(APPEND vanexa_qm_files ${qm})
endforeach()
add_custom_target(vanexa_translations ALL DEPENDS ${vanexa_qm_files})
add_dependencies(vanexa vanexa_translations)
install(FILES ${vanexa_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/vanexa/translations)
add_custom_target(update_translations
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/update-translations.sh
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM USES_TERMINAL)
