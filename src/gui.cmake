# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt Widgets side: the dialog framework, skin and resources, then every window.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Network)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

# Two layers, so that the linker refuses an upward reference: vanexa_gui_base (the dialog
# framework, the skin and the resources) knows no window; vanexa_gui holds the windows.
set(src ${PROJECT_SOURCE_DIR}/src)
set(res ${PROJECT_SOURCE_DIR}/res)
add_library(vanexa_gui_base STATIC
    ${src}/framework/AccessibleNames.cpp
    ${src}/framework/CDialog.cpp
    ${src}/framework/FileDialog.cpp
    ${src}/framework/MessageBox.cpp
    ${src}/skin/CShadedButton.cpp
    ${src}/skin/CSplashDlg.cpp
    ${src}/skin/Desktop.cpp
    ${src}/skin/KeyboardCues.cpp
    ${src}/skin/SkinBitmaps.cpp
    ${src}/skin/SkinRadioStyle.cpp
    ${src}/skin/WindowSkin.cpp
    ${res}/OptionsMenu.cpp
    ${res}/Strings.cpp
    ${res}/AboutTemplate.cpp
    ${res}/MainWindowTemplate.cpp
    ${res}/ExpressProgressTemplate.cpp
    ${res}/InfoTemplate.cpp
    ${res}/QueueProgressTemplate.cpp
    ${res}/AddJobTemplate.cpp
    ${res}/TraceSweepTemplate.cpp
    ${res}/ErrorLogTemplate.cpp
    ${res}/SplashTemplate.cpp
    ${res}/RightClickTemplate.cpp
    ${res}/Templates.cpp
    ${res}/skin.qrc)
target_include_directories(vanexa_gui_base PUBLIC ${res})
# The one version the windows show (title, information window, About, splash), from the project's.
target_compile_definitions(vanexa_gui_base PUBLIC VANEXA_VERSION="${PROJECT_VERSION}")
# The skin talks to the X server itself for what Qt does not offer (compositor, input shape).
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-shape)
target_link_libraries(vanexa_gui_base PUBLIC vanexa_platform vanexa_options Qt6::Widgets PRIVATE PkgConfig::XCB)

add_library(vanexa_gui STATIC
    ${src}/queue/ui/CAddJobDlg.cpp
    ${src}/queue/ui/CErrorLogDlg.cpp
    ${src}/queue/ui/CExpressProgressDlg.cpp
    ${src}/queue/ui/CFolderPicker.cpp
    ${src}/queue/ui/CQueueProgressDlg.cpp
    ${src}/queue/ui/ConfirmShredding.cpp
    ${src}/queue/ui/ShredTexts.cpp
    ${src}/browser/ui/CTraceSweepDlg.cpp
    ${src}/browser/ui/SweepConfirmation.cpp
    ${src}/shell/ui/CRightClickDlg.cpp
    ${src}/app/ui/CAboutDlg.cpp
    ${src}/app/ui/CInfoDlg.cpp
    ${src}/app/ui/CMainDlg.cpp
    ${src}/app/ui/CMainDlgCommands.cpp
    ${src}/app/ui/CVanexaApp.cpp
    ${src}/app/ui/InstanceServer.cpp
    ${src}/app/ui/Translations.cpp
    ${src}/app/ui/UiProbe.cpp
    ${src}/ui/Settings.cpp)
target_link_libraries(vanexa_gui PUBLIC vanexa_gui_base vanexa_core vanexa_shell_extension_core Qt6::Widgets
                                        PRIVATE Qt6::Network)

add_executable(vanexa ${src}/app/ui/main.cpp)
target_link_libraries(vanexa PRIVATE vanexa_gui)
install(TARGETS vanexa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
include(${PROJECT_SOURCE_DIR}/translations/translations.cmake)
include(${PROJECT_SOURCE_DIR}/res/art/artgen.cmake)
include(${PROJECT_SOURCE_DIR}/src/app/ui/updates.cmake)
include(${PROJECT_SOURCE_DIR}/src/app/ui/guide.cmake)
