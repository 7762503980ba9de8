// SPDX-License-Identifier: GPL-3.0-or-later
// Looks at the program's windows from outside, over the X protocol.
//
//   x11-probe compositor               exit 0 when the _NET_WM_CM_S<screen> selection has an owner
//   x11-probe shape WINDOW             prints "bounding N input M": rectangles of each shape
//   x11-probe pixel X Y                prints "R G B" of the screen at (X, Y)
//   x11-probe screenshot [X Y W H]     writes the screen (or that part of it) as a PPM image to
//                                      standard output: what the server shows, a compositor's
//                                      painting included (xwd reads 32-bit windows on their own)
//   x11-probe bbox RRGGBB [W H]        prints "X Y W H", the smallest rectangle holding every
//                                      pixel not of colour RRGGBB in the top-left W x H of the
//                                      screen (default all of it; "0 0 0 0": none)
//   x11-probe record-opacity TIMEOUT_MS
//                                      prints "WINDOW N MS" for every request of any client that
//                                      sets a window's _NET_WM_WINDOW_OPACITY to N * 0x01010101,
//                                      with the server's time in ms when it received it (RECORD
//                                      extension), until time is up; "ready" once recording, so a
//                                      script can start the program only then
//
// Exit status 2: bad use or no X server.
#include <xcb/record.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <string>
#include <vector>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

int rectangleCount(xcb_connection_t* c, xcb_window_t window, xcb_shape_kind_t kind) {
    xcb_shape_get_rectangles_reply_t* reply =
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, kind), nullptr);
    const int count = reply != nullptr ? static_cast<int>(reply->rectangles_len) : -1;
    std::free(reply);
    return count;
}

int recordOpacity(xcb_connection_t* c, int timeoutMs);

// The pixels of a rectangle of the screen as 0xRRGGBB, row by row (24- and 32-bit TrueColor).
std::vector<uint32_t> screenPixels(xcb_connection_t* c, xcb_window_t root, int left, int top, int width, int height) {
    std::vector<uint32_t> pixels;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(left), static_cast<int16_t>(top),
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
        nullptr);
    if (image == nullptr || xcb_get_image_data_length(image) < width * height * 4) {
        std::free(image);
        return pixels;
    }
    const uint8_t* data = xcb_get_image_data(image);
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (data[i * 4 + 2] << 16) | (data[i * 4 + 1] << 8) | data[i * 4];
    std::free(image);
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "no X server\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    if (command == "compositor" && argc == 2) {
        const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber);
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, internAtom(c, name.c_str())), nullptr);
        const bool owned = owner != nullptr && owner->owner != XCB_NONE;
        std::free(owner);
        return owned ? 0 : 1;
    }
    if (command == "shape" && argc == 3) {
        const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
        std::printf("bounding %d input %d\n", rectangleCount(c, window, XCB_SHAPE_SK_BOUNDING),
                    rectangleCount(c, window, XCB_SHAPE_SK_INPUT));
        return 0;
    }
    const int screenWidth = it.data->width_in_pixels;
    const int screenHeight = it.data->height_in_pixels;
    if (command == "pixel" && argc == 4) {
        const int x = std::atoi(argv[2]);
        const int y = std::atoi(argv[3]);
        if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight)
            return 2;
        const std::vector<uint32_t> pixel = screenPixels(c, root, x, y, 1, 1);
        if (pixel.empty())
            return 2;
        std::printf("%u %u %u\n", pixel[0] >> 16, (pixel[0] >> 8) & 0xFF, pixel[0] & 0xFF);
        return 0;
    }
    if (command == "screenshot" && (argc == 2 || argc == 6)) {
        const int left = argc == 6 ? std::clamp(std::atoi(argv[2]), 0, screenWidth - 1) : 0;
        const int top = argc == 6 ? std::clamp(std::atoi(argv[3]), 0, screenHeight - 1) : 0;
        const int width = argc == 6 ? std::clamp(std::atoi(argv[4]), 1, screenWidth - left) : screenWidth;
        const int height = argc == 6 ? std::clamp(std::atoi(argv[5]), 1, screenHeight - top) : screenHeight;
        const std::vector<uint32_t> pixels = screenPixels(c, root, left, top, width, height);
        if (pixels.empty())
            return 2;
        std::printf("P6\n%d %d\n255\n", width, height);
        for (const uint32_t p : pixels) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, stdout);
        }
        return 0;
    }
    if (command == "bbox" && (argc == 3 || argc == 5)) {
        const int width = argc == 5 ? std::clamp(std::atoi(argv[3]), 1, screenWidth) : screenWidth;
        const int height = argc == 5 ? std::clamp(std::atoi(argv[4]), 1, screenHeight) : screenHeight;
        const std::vector<uint32_t> pixels = screenPixels(c, root, 0, 0, width, height);
        if (pixels.empty())
            return 2;
        const auto background = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 16));
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[static_cast<std::size_t>(y) * width + x] != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < 0)
            std::printf("0 0 0 0\n");
        else
            std::printf("%d %d %d %d\n", left, top, right - left + 1, bottom - top + 1);
        return 0;
    }
    if (command == "record-opacity" && argc == 3)
        return recordOpacity(c, std::atoi(argv[2]));
    std::fprintf(stderr,
                 "usage: %s compositor | shape WINDOW | pixel X Y | screenshot [X Y W H] | bbox RRGGBB [W H] | "
                 "record-opacity TIMEOUT_MS\n",
                 argv[0]);
    return 2;
}

namespace {

int recordOpacity(xcb_connection_t* c, int timeoutMs) {
    const xcb_atom_t opacity = internAtom(c, "_NET_WM_WINDOW_OPACITY");
    const xcb_record_context_t context = xcb_generate_id(c);
    xcb_record_range_t range{};
    range.core_requests.first = XCB_CHANGE_PROPERTY;
    range.core_requests.last = XCB_CHANGE_PROPERTY;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_record_create_context_checked(c, context, XCB_RECORD_H_TYPE_FROM_CLIENT_TIME, 1, 1, &clients, &range));
    if (error != nullptr) {
        std::fprintf(stderr, "no RECORD extension\n");
        std::free(error);
        return 2;
    }
    // The recorded data comes on a connection of its own.
    xcb_connection_t* data = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(data) != 0)
        return 2;
    const xcb_record_enable_context_cookie_t cookie = xcb_record_enable_context(data, context);
    xcb_flush(data);
    std::printf("ready\n");
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(data), POLLIN, 0};
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return 0;
        void* reply = nullptr;
        xcb_generic_error_t* failure = nullptr;
        if (xcb_poll_for_reply(data, cookie.sequence, &reply, &failure) == 0) {
            if (xcb_connection_has_error(data) != 0)
                return 1;
            poll(&fd, 1, static_cast<int>(left.count()));
            continue;
        }
        std::free(failure);
        auto* recorded = static_cast<xcb_record_enable_context_reply_t*>(reply);
        if (recorded == nullptr)
            continue;
        const uint8_t* bytes = xcb_record_enable_context_data(recorded);
        const int length = xcb_record_enable_context_data_length(recorded);
        // Recorded core requests, one after the other, each after the server time it came in:
        // ChangeProperty is opcode, mode, length in 4-byte units, window, property, type,
        // format + 3 pad, count, data.
        constexpr uint8_t kFromClient = 1;
        if (recorded->category == kFromClient) {
            for (int at = 0; at + 28 <= length;) {
                uint32_t serverTime = 0;
                std::memcpy(&serverTime, bytes + at, 4);
                at += 4;
                uint16_t units = 0;
                std::memcpy(&units, bytes + at + 2, 2);
                if (units == 0)
                    break;
                uint32_t window = 0, property = 0, count = 0;
                std::memcpy(&window, bytes + at + 4, 4);
                std::memcpy(&property, bytes + at + 8, 4);
                std::memcpy(&count, bytes + at + 20, 4);
                if (bytes[at] == XCB_CHANGE_PROPERTY && property == opacity && bytes[at + 16] == 32 && count == 1 &&
                    at + 28 <= length) {
                    uint32_t value = 0;
                    std::memcpy(&value, bytes + at + 24, 4);
                    std::printf("%u %u %u\n", window, value / 0x01010101u, serverTime);
                    std::fflush(stdout);
                }
                at += units * 4;
            }
        }
        std::free(recorded);
    }
}

} // namespace
