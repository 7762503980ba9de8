# SPDX-License-Identifier: GPL-3.0-or-later
# The update server the information window and "Check for Updates..." open: scheme and host,
# without a trailing slash. The page's path and query are fixed in the program.
set(VANEXA_UPDATE_SERVER "https://updates.vanexa.invalid" CACHE STRING
    "Address of the update server (scheme and host, no trailing slash)")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/ui/CInfoDlg.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS "VANEXA_UPDATE_SERVER=\"${VANEXA_UPDATE_SERVER}\"")
