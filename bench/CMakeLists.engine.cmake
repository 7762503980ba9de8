# SPDX-License-Identifier: GPL-3.0-or-later
# vanexa-bench-pass: one Fast pass of the engine over an existing file (used by bench/run.sh).
add_executable(vanexa-bench-pass ${CMAKE_CURRENT_SOURCE_DIR}/PassBench.cpp)
target_link_libraries(vanexa-bench-pass PRIVATE vanexa_engine)
# vanexa-bench-floor: the least work that shreds a file, with and without the 33 renames.
add_executable(vanexa-bench-floor ${CMAKE_CURRENT_SOURCE_DIR}/FloorBench.cpp)
find_package(Threads REQUIRED)
target_link_libraries(vanexa-bench-floor PRIVATE Threads::Threads)
