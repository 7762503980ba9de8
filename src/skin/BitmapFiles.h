// SPDX-License-Identifier: GPL-3.0-or-later
// Which file holds each skin bitmap: the one place where a bitmap's resource id meets its file,
// res/bitmaps/<name>.png and <name>@2x.png (":/bitmaps/..." in the program).
#pragma once

#include <string_view>

struct BitmapFile {
    int id;
    std::string_view name; // without ".png"
};

inline constexpr BitmapFile kBitmapFiles[] = {
    {135, "main-title-banner"},
    {136, "bottom-strip"},
    {137, "top-strip"},
    {140, "spinner-frame-1"},
    {141, "spinner-frame-2"},
    {142, "spinner-frame-3"},
    {143, "spinner-frame-4"},
    {148, "job-done-badge"},
    {154, "level-meter-government"},
    {155, "level-meter-fast"},
    {156, "level-meter-professional"},
    {161, "cookies-ticked"},
    {162, "cookies-unticked"},
    {163, "site-history-ticked"},
    {164, "site-history-unticked"},
    {165, "form-info-ticked"},
    {166, "form-info-unticked"},
    {168, "cache-unticked"},
    {169, "cache-ticked"},
    {175, "splash"},
    {179, "info-side-picture"},
    {192, "main-background"},
};

// The file name (without ".png") of bitmap `id`; empty for an id that has no picture.
constexpr std::string_view BitmapFileName(int id) {
    for (const BitmapFile& file : kBitmapFiles)
        if (file.id == id)
            return file.name;
    return {};
}
