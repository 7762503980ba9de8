# The Qt Widgets side: framework, skin, every window and the resources, in vanexa_gui.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

file(GLOB gui_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/framework/*.cpp
    ${PROJECT_SOURCE_DIR}/src/skin/*.cpp
    ${PROJECT_SOURCE_DIR}/src/*/ui/*.cpp
    ${PROJECT_SOURCE_DIR}/res/*.cpp
    ${PROJECT_SOURCE_DIR}/res/*.qrc)
list(FILTER gui_sources EXCLUDE REGEX "/app/ui/main\\.cpp$")
file(GLOB gui_headers CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/framework/*.h
    ${PROJECT_SOURCE_DIR}/src/skin/*.h
    ${PROJECT_SOURCE_DIR}/src/*/ui/*.h)
add_library(vanexa_gui STATIC ${gui_sources} ${gui_headers})
target_include_directories(vanexa_gui PUBLIC ${PROJECT_SOURCE_DIR}/res)
# The skin talks to the X server itself for what Qt does not offer (compositor, input shape).
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-shape)
target_link_libraries(vanexa_gui PUBLIC vanexa_core Qt6::Widgets PRIVATE PkgConfig::XCB)

if(EXISTS ${PROJECT_SOURCE_DIR}/src/app/ui/main.cpp)
    add_executable(vanexa ${PROJECT_SOURCE_DIR}/src/app/ui/main.cpp)
    target_link_libraries(vanexa PRIVATE vanexa_gui)
    install(TARGETS vanexa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
include(${PROJECT_SOURCE_DIR}/res/art/artgen.cmake)
include(${PROJECT_SOURCE_DIR}/src/app/ui/updates.cmake)
include(${PROJECT_SOURCE_DIR}/src/app/ui/guide.cmake)
