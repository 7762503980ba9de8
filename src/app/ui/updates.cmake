# SPDX-License-Identifier: GPL-3.0-or-later
# "Check for Updates..." and the information window's "Updates": updates come with the system's
# package manager, and a software centre shows the program's page by its AppStream id.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/ui/CInfoDlg.cpp TARGET_DIRECTORY vanexa_gui APPEND PROPERTY
    COMPILE_DEFINITIONS "VANEXA_APP_ID=\"${VANEXA_APP_ID}\"")
