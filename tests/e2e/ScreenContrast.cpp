// SPDX-License-Identifier: GPL-3.0-or-later
// Measures contrast on screenshots of the real program (WCAG relative luminance):
//
//   screen_contrast text SHOT X Y W H
//       the ratio between the text and the background inside the rectangle: the pixels split
//       into two classes by luminance (Otsu), the smaller class is the text; the text's own
//       colour is taken from its strongest pixels, the background's from its weakest ones, so
//       one light stripe behind a label decides. Edge pixels next to the text are left out.
//   screen_contrast focus BEFORE AFTER X Y W H
//       what changed inside the rectangle from BEFORE to AFTER: the number of pixels changed and
//       the contrast of the change (the median, over the changed pixels, of the ratio between
//       their colours before and after).
// Prints the numbers on one line; exits 2 on a usage error.
#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double luminance(QRgb colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The value below which `share` of the sorted values lie.
double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Otsu's threshold over luminance in 256 bins: the split that best separates two classes.
double otsu(const std::vector<double>& values) {
    std::array<double, 256> histogram{};
    for (const double v : values)
        histogram[static_cast<std::size_t>(std::clamp(v, 0.0, 1.0) * 255.0)] += 1.0;
    const double total = static_cast<double>(values.size());
    double sumAll = 0;
    for (std::size_t i = 0; i < 256; ++i)
        sumAll += static_cast<double>(i) * histogram[i];
    double below = 0, sumBelow = 0, best = -1;
    std::size_t threshold = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        below += histogram[i];
        if (below == 0 || below == total)
            continue;
        sumBelow += static_cast<double>(i) * histogram[i];
        const double meanBelow = sumBelow / below;
        const double meanAbove = (sumAll - sumBelow) / (total - below);
        const double between = below * (total - below) * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (between > best) {
            best = between;
            threshold = i;
        }
    }
    return (static_cast<double>(threshold) + 0.5) / 255.0;
}

int textContrast(const QImage& shot, const QRect& area) {
    const QRect box = area.intersected(shot.rect());
    if (box.width() < 2 || box.height() < 2) {
        std::fprintf(stderr, "screen_contrast: the rectangle lies outside the picture\n");
        return 2;
    }
    std::vector<double> lum;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            lum.push_back(luminance(shot.pixel(x, y)));
    const double split = otsu(lum);
    const auto above = std::count_if(lum.begin(), lum.end(), [split](double v) { return v > split; });
    const bool lightText = above * 2 <= static_cast<std::ptrdiff_t>(lum.size());
    auto isText = [&](int x, int y) {
        const double v = lum[static_cast<std::size_t>((y - box.top()) * box.width() + (x - box.left()))];
        return lightText ? v > split : v <= split;
    };
    std::vector<double> text, background;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const double v = lum[static_cast<std::size_t>((y - box.top()) * box.width() + (x - box.left()))];
            if (isText(x, y)) {
                text.push_back(v);
                continue;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = box.contains(x + dx, y + dy) && isText(x + dx, y + dy);
            if (!edge)
                background.push_back(v);
        }
    if (text.empty() || background.empty()) {
        std::printf("text 0 background 0 ratio 1.00\n");
        return 0;
    }
    // The text's strongest pixels (its colour where the glyphs cover whole pixels) against the
    // background's weakest ones.
    const double textLum = percentile(text, lightText ? 0.95 : 0.05);
    const double backgroundLum = percentile(background, lightText ? 0.98 : 0.02);
    std::printf("text %.4f background %.4f ratio %.2f\n", textLum, backgroundLum, ratio(textLum, backgroundLum));
    return 0;
}

int focusChange(const QImage& before, const QImage& after, const QRect& area) {
    const QRect box = area.intersected(before.rect()).intersected(after.rect());
    std::vector<double> ratios;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb a = before.pixel(x, y) & 0xFFFFFF;
            const QRgb b = after.pixel(x, y) & 0xFFFFFF;
            if (a != b)
                ratios.push_back(ratio(luminance(a), luminance(b)));
        }
    const double median = ratios.empty() ? 1.0 : percentile(ratios, 0.5);
    std::printf("changed %zu ratio %.2f\n", ratios.size(), median);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto rectAt = [&](int first) {
        return QRect(args[first].toInt(), args[first + 1].toInt(), args[first + 2].toInt(), args[first + 3].toInt());
    };
    if (args.size() == 7 && args[1] == QLatin1String("text")) {
        const QImage shot(args[2]);
        if (shot.isNull())
            return 2;
        return textContrast(shot, rectAt(3));
    }
    if (args.size() == 8 && args[1] == QLatin1String("focus")) {
        const QImage before(args[2]);
        const QImage after(args[3]);
        if (before.isNull() || after.isNull())
            return 2;
        return focusChange(before, after, rectAt(4));
    }
    std::fprintf(stderr, "usage: screen_contrast text SHOT X Y W H | focus BEFORE AFTER X Y W H\n");
    return 2;
}
