# SPDX-License-Identifier: GPL-3.0-or-later
# The user guide (docs/guide): installed under share/vanexa/guide and copied to the same place
# relative to the build tree's programs, so that a program finds it beside itself in both.
set(VANEXA_GUIDE_SUBDIR ${CMAKE_INSTALL_DATADIR}/vanexa/guide)
file(GLOB_RECURSE vanexa_guide_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide/*)
set(vanexa_guide_copies "")
foreach(source ${vanexa_guide_files})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/docs/guide ${source})
    set(copy ${CMAKE_BINARY_DIR}/${VANEXA_GUIDE_SUBDIR}/${relative})
    add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy} DEPENDS ${source} VERBATIM)
    list(APPEND vanexa_guide_copies ${copy})
endforeach()
add_custom_target(vanexa_guide ALL DEPENDS ${vanexa_guide_copies})
add_dependencies(vanexa_gui vanexa_guide)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/ DESTINATION ${VANEXA_GUIDE_SUBDIR})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/ui/CInfoDlg.cpp TARGET_DIRECTORY vanexa_gui APPEND PROPERTY
    COMPILE_DEFINITIONS "VANEXA_GUIDE_SUBDIR=\"${VANEXA_GUIDE_SUBDIR}\""
                        "VANEXA_GUIDE_INSTALLED=\"${CMAKE_INSTALL_FULLDATADIR}/vanexa/guide\"")
