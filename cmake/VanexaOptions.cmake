# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler options shared by every target of the project.
add_library(vanexa_options INTERFACE)
target_compile_options(vanexa_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    $<$<BOOL:${VANEXA_WERROR}>:-Werror>)
target_include_directories(vanexa_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# Release hardening.
target_compile_options(vanexa_options INTERFACE
    -fstack-protector-strong
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>
    -D_GLIBCXX_ASSERTIONS)
target_link_options(vanexa_options INTERFACE -Wl,-z,relro,-z,now)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(VANEXA_SANITIZE)
    target_compile_options(vanexa_options INTERFACE -fsanitize=${VANEXA_SANITIZE} -fno-omit-frame-pointer)
    target_link_options(vanexa_options INTERFACE -fsanitize=${VANEXA_SANITIZE})
endif()

# Stricter conversions for the engine and platform code, where lengths and offsets live.
add_library(vanexa_strict INTERFACE)
target_compile_options(vanexa_strict INTERFACE -Wconversion -Wsign-conversion)

# vanexa_add_core_library(NAME [STRICT] [DEPS ...]): a Qt-free static library; the folder that owns
# it adds its files with target_sources (a missing file stops the configure step).
function(vanexa_add_core_library name)
    cmake_parse_arguments(ARG "STRICT" "" "DEPS" ${ARGN})
    add_library(${name} STATIC)
    target_link_libraries(${name} PUBLIC vanexa_options ${ARG_DEPS})
    if(ARG_STRICT)
        target_link_libraries(${name} PRIVATE vanexa_strict)
    endif()
endfunction()
