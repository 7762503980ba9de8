# SPDX-License-Identifier: GPL-3.0-or-later
# vanexa-artgen: draws the skin's bitmaps and the program icon. It is built with the rest so it
# never rots; run the `vanexa-art` target to redraw res/bitmaps and res/icons after changing the art.
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)
add_executable(vanexa-artgen ${PROJECT_SOURCE_DIR}/res/art/ArtGen.cpp)
target_link_libraries(vanexa-artgen PRIVATE vanexa_options Qt6::Gui)
add_custom_target(vanexa-art
    COMMAND vanexa-artgen ${PROJECT_SOURCE_DIR}/res
    DEPENDS vanexa-artgen
    COMMENT "Drawing the skin artwork into res/bitmaps and res/icons"
    VERBATIM)
