# SPDX-License-Identifier: GPL-3.0-or-later
# vanexa-bench-pass: one Fast pass of the engine over an existing file (used by bench/run.sh).
add_executable(vanexa-bench-pass ${CMAKE_CURRENT_SOURCE_DIR}/PassBench.cpp)
target_link_libraries(vanexa-bench-pass PRIVATE vanexa_engine)
