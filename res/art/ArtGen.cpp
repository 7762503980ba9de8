// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the skin's artwork: every bitmap the windows show and the program icon, as PNG files.
//
//   vanexa-artgen RESDIR   writes RESDIR/bitmaps/<name>.png and <name>@2x.png (the names of
//                          skin/BitmapFiles.h), RESDIR/icons/vanexa-<n>.png
//                          and RESDIR/icons/vanexa.svg
//
// Everything is drawn in vector form at the bitmap's own size and rendered once at 1x and once at
// 2x, so that high-density screens get a sharp copy. The drawing is deterministic (fixed seeds,
// the DejaVu fonts), so running it again gives the same files.
#include "skin/BitmapFiles.h"
#include "skin/SkinColours.h"

#include <QConicalGradient>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Pi to double precision, used to turn step counts into radians, for example 2*kPi*i/60 for the
// cookie's edge.
constexpr double kPi = 3.14159265358979323846;

using Drawing = std::function<void(QPainter&)>;

// Small deterministic generator, so the pictures come out the same on every run.
class Noise {
public:
    // The seed fixes the whole sequence. Each drawing that seeds its own generator with its bitmap
    // number gets the same values on every run, whatever else was drawn first.
    explicit Noise(unsigned seed) : m_state(seed) {}
    // A linear congruential step. With a 32-bit unsigned the product wraps modulo 2^32, and the
    // top 24 bits divided by 2^24 give a value in [0, 1). From seed 0 the state becomes
    // 1013904223, which shifts to 3960563, so next() returns about 0.236.
    double next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24);
    }

private:
    // The whole generator state. Each next() call advances it once, so the order of calls decides
    // which value each use gets.
    unsigned m_state;
};

// Blends a towards b channel by channel, alpha included: t = 0 gives a and t = 1 gives b.
// drawMeter's unlit red, mix((22,26,22), (236,40,28), 0.28), comes out near (82, 30, 24).
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Takes the colour by value, so the caller's colour keeps its alpha.
QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// Rounds the pixel size half away from zero, so 9.5 would become 10. Hinting is turned off and
// antialiasing preferred, so glyphs follow their outlines rather than the pixel grid.
QFont sansFont(double pixelSize, int weight = QFont::Normal, const char* family = "DejaVu Sans") {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Makes a transparent image scale times the given size and scales the painter by the same factor,
// so each drawing works in 1x coordinates. The 352 x 61 banner at scale 2 fills 704 x 122 pixels.
QImage render(int width, int height, int scale, const Drawing& drawing) {
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    drawing(painter);
    // Ends painting before the image is returned, so the copy the caller gets holds every stroke.
    painter.end();
    return image;
}

// The "off" look of the option pictures: much darker and mostly drained of colour.
QImage darkened(const QImage& source) {
    // Works on unpremultiplied pixels, so the colour maths sees true channel values rather than
    // values already scaled by alpha. The result goes back to the premultiplied format that render
    // makes.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // A luminance-weighted grey. Each channel keeps 30% of its own value, takes 70% of the
            // grey, and then falls to 42%. White becomes 107 in every channel, and pure red (255,
            // 0, 0) becomes (54, 22, 22). Alpha is untouched, so the outline stays the same.
            const double grey = 0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p);
            auto channel = [grey](int c) { return static_cast<int>((0.3 * c + 0.7 * grey) * 0.42); };
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), qAlpha(p));
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// ---------------------------------------------------------------------------------------------
// Lettering

// "Vanexa" as a glowing, bevelled green word with its baseline's left end at `origin`.
void drawLogo(QPainter& p, QPointF origin, double pixelSize, double glow = 1.0) {
    // Builds the word as a path so it can be stroked, filled and used as a clip. The letters are
    // pulled together by 2% of the size: 0.76 pixels at the banner's size of 38.
    QPainterPath word;
    QFont font = sansFont(pixelSize, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -pixelSize * 0.02);
    word.addText(origin, font, QStringLiteral("Vanexa"));
    const QRectF box = word.boundingRect();

    p.save();
    p.setBrush(Qt::NoBrush);
    // Four strokes from widest to narrowest, with widths 0.28 down to 0.07 of the size and alphas
    // 18, 36, 54 and 72 times glow. Where the strokes overlap near the letters, the halo grows
    // brighter. At glow 1.3 the innermost alpha is 93.
    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(QColor(90, 255, 80, static_cast<int>(18 * glow * (5 - i))), pixelSize * 0.07 * i, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(word);
    }
    // Drop shadow, then the dark rim that separates the word from the glow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 30, 0, 150));
    // The shadow is the word moved 3% of the size right and 5% down. It is drawn before the face,
    // so only its offset edge shows.
    p.drawPath(word.translated(pixelSize * 0.03, pixelSize * 0.05));
    // This pen strokes the face drawn next, giving the dark rim between the face and the glow. The
    // fill runs from pale at the top of the word's box to deep green at its foot.
    p.setPen(QPen(QColor(4, 48, 10), pixelSize * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, QColor(236, 255, 224));
    fill.setColorAt(0.42, QColor(132, 246, 104));
    fill.setColorAt(0.55, QColor(52, 206, 48));
    fill.setColorAt(1.0, QColor(20, 128, 28));
    p.setBrush(fill);
    p.drawPath(word);
    // Glassy highlight over the upper half of the letters.
    p.setClipPath(word);
    p.setPen(Qt::NoPen);
    QLinearGradient shine(box.topLeft(), QPointF(box.left(), box.center().y()));
    shine.setColorAt(0.0, QColor(255, 255, 255, 120));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.5));
    p.restore();
}

// Draws a shadow copy 0.6 right and 0.8 down before the text; a shadow with alpha 0 skips it. The
// painter state is saved and restored around both.
void drawText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
              Qt::Alignment align, const QColor& shadow = QColor(0, 0, 0, 110)) {
    p.save();
    p.setFont(font);
    if (shadow.alpha() > 0) {
        p.setPen(shadow);
        p.drawText(box.translated(0.6, 0.8), align, text);
    }
    p.setPen(colour);
    p.drawText(box, align, text);
    p.restore();
}

// A field of faint binary digits over `area`, brighter towards `focus`.
void drawBinaryField(QPainter& p, const QRectF& area, QPointF focus, unsigned seed, double strength) {
    // Seeded per picture, so the digits come out the same on each run. Each cell takes two values
    // in order, one for brightness and one for the digit, so changing the loop bounds changes
    // every later digit.
    Noise noise(seed);
    p.save();
    p.setFont(sansFont(7, QFont::Bold, "DejaVu Sans Mono"));
    // Brightness falls off linearly over 60% of the area's diagonal. For the banner's 352 x 61
    // area that is about 214 units.
    const double reach = std::hypot(area.width(), area.height()) * 0.6;
    for (double y = area.top() + 7; y < area.bottom() + 4; y += 7.0) {
        for (double x = area.left() + 1; x < area.right(); x += 5.0) {
            const double r = noise.next();
            const double near = 1.0 - std::min(1.0, std::hypot(x - focus.x(), y - focus.y()) / reach);
            // Alpha is (25 + 95r²) × (0.35 + 0.65·near) × strength. r = 1 at the focus gives 120,
            // and r = 0 far away gives 8. The clamp keeps strengths above about 2.1 within 0 to
            // 255.
            const int alpha = static_cast<int>((25 + 95 * r * r) * (0.35 + 0.65 * near) * strength);
            p.setPen(QColor(90, 230, 90, std::clamp(alpha, 0, 255)));
            p.drawText(QPointF(x, y), noise.next() < 0.5 ? QStringLiteral("0") : QStringLiteral("1"));
        }
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// 135: title banner

void drawBanner(QPainter& p) {
    // The frame sits on half-pixel offsets so its 1-pixel rim lines fall on pixel centres. At 351
    // x 60 plus the offset, it fills the 352 x 61 bitmap.
    const QRectF frame(0.5, 0.5, 351, 60);
    QPainterPath outline;
    outline.addRoundedRect(frame, 7, 7);

    QLinearGradient field(0, 0, 0, 61);
    field.setColorAt(0.0, QColor(14, 66, 22));
    field.setColorAt(0.5, QColor(7, 44, 14));
    field.setColorAt(1.0, QColor(3, 26, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(field);
    p.drawPath(outline);

    p.save();
    p.setClipPath(outline);
    // Digits are focused at (90, 30), behind the logo, with the banner's own number as the seed.
    // The clip keeps them, and the lighting layers after them, inside the rounded outline.
    drawBinaryField(p, QRectF(0, 0, 352, 61), QPointF(90, 30), 135, 1.0);
    // Soft light behind the lettering, and a sheen sweeping across.
    QRadialGradient halo(QPointF(92, 30), 95);
    halo.setColorAt(0.0, QColor(60, 220, 60, 80));
    halo.setColorAt(1.0, QColor(60, 220, 60, 0));
    p.setBrush(halo);
    p.drawRect(QRectF(0, 0, 352, 61));
    QLinearGradient sheen(0, 0, 352, 61);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.55, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.62, QColor(255, 255, 255, 22));
    sheen.setColorAt(0.70, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawRect(QRectF(0, 0, 352, 61));
    // Darken behind the right-hand text so that it reads well over the digits.
    QLinearGradient veil(180, 0, 352, 0);
    veil.setColorAt(0.0, QColor(2, 24, 6, 0));
    veil.setColorAt(0.25, QColor(2, 24, 6, 150));
    veil.setColorAt(1.0, QColor(2, 24, 6, 170));
    p.setBrush(veil);
    p.drawRect(QRectF(180, 0, 172, 61));
    p.restore();

    // The logo goes on after restore, so it lies outside the clip and above the digits and
    // lighting. Its baseline starts at (16, 43) at size 38.
    drawLogo(p, QPointF(16, 43), 38);

    // The tagline above the rule, the three steps and the credit below it are written by the program
    // when it loads the picture (src/skin/SkinBitmaps.cpp), in the user's language.
    QLinearGradient rule(196, 0, 342, 0);
    rule.setColorAt(0.0, QColor(120, 240, 110, 0));
    rule.setColorAt(0.3, QColor(120, 240, 110, 200));
    rule.setColorAt(1.0, QColor(120, 240, 110, 200));
    p.setPen(QPen(QBrush(rule), 1));
    p.drawLine(QPointF(196, 30.5), QPointF(342, 30.5));

    // Rim: a dark outer line and a light inner line, for a pressed-in plate.
    p.setBrush(Qt::NoBrush);
    // The dark outer rim comes last so it lies over everything else. The inner rounded rectangle,
    // one unit in with radius 6, carries the light line.
    p.setPen(QPen(QColor(2, 20, 4), 1));
    p.drawPath(outline);
    QPainterPath inner;
    inner.addRoundedRect(frame.adjusted(1, 1, -1, -1), 6, 6);
    QLinearGradient rimLight(0, 0, 0, 61);
    rimLight.setColorAt(0.0, QColor(150, 255, 140, 170));
    rimLight.setColorAt(1.0, QColor(60, 160, 60, 60));
    p.setPen(QPen(QBrush(rimLight), 1));
    p.drawPath(inner);
}

// ---------------------------------------------------------------------------------------------
// 136, 137: edge strips

void drawBand(QPainter& p, bool lightAtTop) {
    // For the dark-at-top strip, the painter is moved down 30 and flipped, which maps y to 30 − y,
    // so the same drawing, edge lines included, comes out upside down. The progress and TraceSweep
    // templates put 137 along the top edge and 136 along the bottom.
    p.save();
    if (!lightAtTop) {
        p.translate(0, 30);
        p.scale(1, -1);
    }
    QLinearGradient band(0, 0, 0, 30);
    band.setColorAt(0.0, QColor(168, 236, 140));
    band.setColorAt(0.07, QColor(124, 218, 100));
    band.setColorAt(0.35, QColor(70, 176, 56));
    band.setColorAt(0.75, QColor(24, 104, 26));
    band.setColorAt(1.0, QColor(6, 52, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(QRectF(0, 0, 369, 30));
    // Fine diagonal grain, strongest in the dark half.
    p.setClipRect(QRectF(0, 0, 369, 30));
    // Each grain line rises 30 units to the right across the strip's full height. Starting at x
    // −30 lets the first lines still cross the left corner, and spacing them 4 apart gives 100
    // lines.
    for (double x = -30; x < 369; x += 4) {
        QLinearGradient grain(0, 0, 0, 30);
        grain.setColorAt(0.0, QColor(255, 255, 255, 0));
        grain.setColorAt(1.0, QColor(0, 0, 0, 34));
        p.setPen(QPen(QBrush(grain), 1));
        p.drawLine(QPointF(x, 30), QPointF(x + 30, 0));
    }
    // A shine across the middle of the strip and a crisp edge line on its light side.
    QRadialGradient shine(QPointF(184.5, 6), 190, QPointF(184.5, 6));
    shine.setColorAt(0.0, QColor(255, 255, 255, 60));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRect(QRectF(0, 0, 369, 30));
    // Lines at 0.5 and 29.5 land on the first and last pixel rows: a light one on the light edge
    // and a dark one on the dark edge.
    p.setPen(QPen(QColor(214, 255, 196, 200), 1));
    p.drawLine(QPointF(0, 0.5), QPointF(369, 0.5));
    p.setPen(QPen(QColor(0, 30, 4, 180), 1));
    p.drawLine(QPointF(0, 29.5), QPointF(369, 29.5));
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// 140 to 143: spinner, 148: completion badge

void drawSoftShadow(QPainter& p, QPointF centre, double radius) {
    // A round shadow, darkest in the middle and gone at its radius. The spinner and the badge both
    // offset it down and to the right.
    QRadialGradient shadow(centre, radius);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 90));
    shadow.setColorAt(0.8, QColor(0, 0, 0, 40));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(centre, radius, radius);
}

void drawGloss(QPainter& p, QPointF centre, double radius) {
    // The gradient runs from the top of the circle to its centre. The gloss ellipse, 1.36 radii
    // wide and 0.95 high and starting 0.9 radii above the centre, is therefore brightest at its
    // top and clear by the middle.
    QLinearGradient gloss(0, centre.y() - radius, 0, centre.y());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 170));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(centre.x() - radius * 0.68, centre.y() - radius * 0.9, radius * 1.36, radius * 0.95));
}

// Draws one of four spinner frames on a 35 x 35 grid. The layers go shadow, gold disc, black
// sectors, then gloss, each covering the one before.
void drawSpinner(QPainter& p, int frame) {
    const QPointF c(17.5, 17.5);
    drawSoftShadow(p, c + QPointF(0.6, 1.2), 17.2);

    QRadialGradient disc(c, 16, c + QPointF(-5, -6));
    disc.setColorAt(0.0, QColor(255, 250, 190));
    disc.setColorAt(0.45, QColor(255, 222, 40));
    disc.setColorAt(0.85, QColor(240, 170, 0));
    disc.setColorAt(1.0, QColor(190, 120, 0));
    p.setPen(QPen(QColor(92, 58, 0), 1));
    p.setBrush(disc);
    p.drawEllipse(c, 15.5, 15.5);

    // Three black sectors, turned a quarter of their 120-degree repeat per frame.
    p.save();
    p.translate(c);
    // The sectors are 60 degrees wide and repeat every 120, so four 30-degree steps complete one
    // repeat. A frame 4 would look like frame 0, which lets bitmaps 140 to 143 loop without a
    // jump.
    p.rotate(frame * 30.0);
    QPainterPath sectors;
    for (int i = 0; i < 3; ++i) {
        const double start = -90.0 - 30.0 + i * 120.0; // degrees, Qt counts counter-clockwise
        QPainterPath sector;
        const QRectF outer(-13.2, -13.2, 26.4, 26.4);
        const QRectF inner(-4.6, -4.6, 9.2, 9.2);
        // Each sector starts on the outer circle, sweeps 60 degrees along it, then comes back the
        // same 60 degrees along the inner circle. That makes a ring piece between radius 4.6 and
        // 13.2, with angles negated for arcMoveTo and arcTo.
        sector.arcMoveTo(outer, -start);
        sector.arcTo(outer, -start, -60);
        sector.arcTo(inner, -(start + 60), 60);
        sector.closeSubpath();
        sectors.addPath(sector);
    }
    // The hub dot, radius 2.7, lies inside the sectors' inner radius of 4.6. No shapes in the path
    // overlap, so the fill rule does not matter.
    sectors.addEllipse(QPointF(0, 0), 2.7, 2.7);
    QRadialGradient ink(QPointF(-3, -4), 16);
    ink.setColorAt(0.0, QColor(70, 60, 40));
    ink.setColorAt(1.0, QColor(0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(sectors);
    p.restore();

    drawGloss(p, c, 15.5);
}

// The same shadow, disc and gloss as the spinner, in greens, with two thin rings in place of the
// sectors.
void drawDoneBadge(QPainter& p) {
    const QPointF c(17.5, 17.5);
    drawSoftShadow(p, c + QPointF(0.6, 1.2), 17.2);
    QRadialGradient disc(c, 16, c + QPointF(-4, -6));
    disc.setColorAt(0.0, QColor(200, 255, 170));
    disc.setColorAt(0.45, QColor(70, 210, 50));
    disc.setColorAt(0.9, QColor(16, 130, 20));
    disc.setColorAt(1.0, QColor(8, 90, 12));
    p.setPen(QPen(QColor(4, 60, 8), 1));
    p.setBrush(disc);
    p.drawEllipse(c, 15.5, 15.5);
    // Inner ring, as on a medal. No mark inside: the picture ends every run, failed ones too.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 255, 200, 120), 1));
    p.drawEllipse(c, 12.5, 12.5);
    p.setPen(QPen(QColor(4, 70, 8, 110), 1));
    p.drawEllipse(c, 9.0, 9.0);
    drawGloss(p, c, 15.5);
}

// ---------------------------------------------------------------------------------------------
// 154, 155, 156: level meters

void drawMeter(QPainter& p, int lit) {
    // The case fills the 21 x 64 bitmap. Five bands 9.5 high at 12-unit steps from y 3.5 end at y
    // 61, inside the case.
    QPainterPath body;
    body.addRoundedRect(QRectF(0.5, 0.5, 20, 63), 3.5, 3.5);
    QLinearGradient case_(0, 0, 21, 0);
    case_.setColorAt(0.0, QColor(18, 48, 20));
    case_.setColorAt(0.5, QColor(8, 28, 10));
    case_.setColorAt(1.0, QColor(4, 16, 6));
    p.setPen(QPen(QColor(0, 10, 0), 1));
    p.setBrush(case_);
    p.drawPath(body);

    // Bands from the top: red, orange, yellow, light green, green.
    const QColor colours[5] = {QColor(236, 40, 28), QColor(255, 142, 24), QColor(252, 226, 36), QColor(150, 236, 56),
                               QColor(36, 204, 44)};
    for (int i = 0; i < 5; ++i) {
        const int fromBottom = 4 - i;
        // Bands count from the bottom. With lit = 3, bands i = 2, 3 and 4 (yellow, light green,
        // green) are on, and red and orange are off. The generator uses 5, 1 and 3 for bitmaps
        // 154, 155 and 156.
        const bool on = fromBottom < lit;
        const QRectF band(3.5, 3.5 + i * 12.0, 14, 9.5);
        QColor base = colours[i];
        if (!on)
            base = mix(QColor(22, 26, 22), base, 0.28);
        if (on) {
            // Light spilling round the lit band.
            QRadialGradient glow(band.center(), 11);
            glow.setColorAt(0.0, withAlpha(base, 110));
            glow.setColorAt(1.0, withAlpha(base, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawRect(band.adjusted(-3, -2.5, 3, 2.5));
        }
        QLinearGradient face(band.left(), 0, band.right(), 0);
        // Each face is a horizontal gradient, darker at both sides and lighter a third of the way
        // in. Lit bands get stronger contrast and a darker outline than unlit ones.
        face.setColorAt(0.0, base.darker(on ? 135 : 120));
        face.setColorAt(0.35, on ? base.lighter(125) : base);
        face.setColorAt(1.0, base.darker(on ? 150 : 130));
        p.setPen(QPen(on ? base.darker(190) : QColor(0, 0, 0, 160), 1));
        p.setBrush(face);
        p.drawRoundedRect(band, 1.5, 1.5);
        QLinearGradient gloss(0, band.top(), 0, band.center().y());
        gloss.setColorAt(0.0, QColor(255, 255, 255, on ? 150 : 40));
        gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // Gloss over the top half of the band, inset by one unit. It is much brighter on lit bands
        // (alpha 150) than on unlit ones (alpha 40).
        p.drawRoundedRect(band.adjusted(1, 1, -1, -band.height() / 2), 1, 1);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 200, 110, 90), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 18, 61), 2.5, 2.5);
}

// ---------------------------------------------------------------------------------------------
// TraceSweep option pictures, 40 x 30, drawn bright; the "off" copies are darkened.

void drawCookie(QPainter& p) {
    // The cookie's edge is 61 points, each 12.6 ± 0.45 from the centre; the last point is back at
    // angle 0 with its own radius. The generator seeded with 161 supplies these values, then the
    // speckles, then the chip corners, in that order.
    const QPointF c(20, 15.5);
    Noise noise(161);
    QPainterPath edge;
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * kPi * i / steps;
        const double r = 12.6 + (noise.next() - 0.5) * 0.9;
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            edge.moveTo(point);
        else
            edge.lineTo(point);
    }
    edge.closeSubpath();
    // A bite out of the upper right.
    QPainterPath bite;
    bite.addEllipse(QPointF(32.5, 5.5), 5.2, 5.2);
    bite.addEllipse(QPointF(35.0, 10.0), 4.0, 4.0);
    // The first bite circle's centre is 16 from the cookie's centre. With radius 5.2 it reaches to
    // 10.8 from the centre, well inside the 12.6 edge, so it cuts a clear notch.
    edge = edge.subtracted(bite);

    // The shadow is made from the bitten outline, so the notch shows in the shadow too.
    QPainterPath shadow = edge.translated(0.8, 1.3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(shadow);

    QRadialGradient dough(c, 13.5, c + QPointF(-4, -5));
    dough.setColorAt(0.0, QColor(250, 214, 140));
    dough.setColorAt(0.6, QColor(224, 164, 82));
    dough.setColorAt(0.92, QColor(184, 118, 48));
    dough.setColorAt(1.0, QColor(140, 84, 30));
    p.setPen(QPen(QColor(110, 62, 20), 0.8));
    p.setBrush(dough);
    p.drawPath(edge);

    p.save();
    // Speckles land up to 12 from the centre on each axis, so some fall in the bite or outside the
    // edge. The clip keeps them, and the chips, on the dough.
    p.setClipPath(edge);
    // Baked speckles.
    for (int i = 0; i < 40; ++i) {
        const QPointF s(c.x() + (noise.next() - 0.5) * 24, c.y() + (noise.next() - 0.5) * 24);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 90, 30, 90));
        p.drawEllipse(s, 0.45, 0.45);
    }
    // Chocolate chips.
    const QPointF chips[] = {{14.5, 10.5}, {22.5, 9.0},  {12.0, 18.5}, {19.5, 16.0},
                             {26.0, 18.5}, {17.5, 23.0}, {27.5, 13.0}};
    for (const QPointF& chip : chips) {
        QPainterPath blob;
        const int corners = 7;
        // Eight points go round each chip at radii from 1.6 to 2.4, squashed to 85% vertically.
        // The last point returns to angle 0 with a fresh radius, and filling the path closes the
        // shape.
        for (int i = 0; i <= corners; ++i) {
            const double a = 2 * kPi * i / corners;
            const double r = 1.6 + noise.next() * 0.8;
            const QPointF point(chip.x() + r * std::cos(a), chip.y() + r * 0.85 * std::sin(a));
            if (i == 0)
                blob.moveTo(point);
            else
                blob.lineTo(point);
        }
        QRadialGradient choc(chip, 2.6, chip + QPointF(-0.8, -0.9));
        choc.setColorAt(0.0, QColor(120, 70, 40));
        choc.setColorAt(1.0, QColor(52, 26, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(choc);
        p.drawPath(blob);
    }
    p.restore();
    // Rim highlight along the upper left.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 236, 190, 130), 0.9));
    // drawArc takes sixteenths of a degree. This arc starts at 100 degrees and spans 80, running
    // from just left of straight up round to the left side.
    p.drawArc(QRectF(c.x() - 11.5, c.y() - 11.5, 23, 23), 100 * 16, 80 * 16);
}

// The sheet runs from x 9 to 31 and the rolls from 4.5 to 10 and from 30 to 35.5. The rolls are
// drawn after the sheet, so they cover its side edges.
void drawScroll(QPainter& p) {
    // A parchment sheet held between two rolls.
    const QRectF sheet(9, 6.5, 22, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(sheet.translated(0.8, 1.4));
    QLinearGradient paper(0, sheet.top(), 0, sheet.bottom());
    paper.setColorAt(0.0, QColor(255, 249, 226));
    paper.setColorAt(0.5, QColor(246, 230, 180));
    paper.setColorAt(1.0, QColor(226, 202, 140));
    p.setPen(QPen(QColor(150, 118, 60), 0.7));
    p.setBrush(paper);
    p.drawRect(sheet);
    // Writing.
    Noise noise(163);
    for (int line = 0; line < 5; ++line) {
        const double y = sheet.top() + 3.5 + line * 2.8;
        // Each line is 15 long, less up to 3; the fifth line loses up to 8, so it ends short. The
        // five lines, 2.8 apart, end at y 21.2, above the sheet's foot at 23.5.
        const double length = 15 - noise.next() * (line == 4 ? 8 : 3);
        p.setPen(QPen(QColor(110, 80, 40, 170), 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.left() + 3 + length, y));
    }
    auto roll = [&](double x) {
        const QRectF body(x, 3.5, 5.5, 23);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(body.translated(0.8, 1.4), 2.7, 2.0);
        QLinearGradient wood(body.left(), 0, body.right(), 0);
        wood.setColorAt(0.0, QColor(190, 160, 100));
        wood.setColorAt(0.35, QColor(255, 246, 214));
        wood.setColorAt(1.0, QColor(170, 136, 72));
        p.setPen(QPen(QColor(120, 90, 40), 0.7));
        p.setBrush(wood);
        p.drawRoundedRect(body, 2.7, 2.0);
        // The rolled paper's ends.
        for (double y : {body.top() + 1.2, body.bottom() - 1.2}) {
            p.setBrush(QColor(230, 212, 160));
            p.setPen(QPen(QColor(130, 100, 50), 0.6));
            p.drawEllipse(QPointF(body.center().x(), y), 2.7, 1.1);
        }
    };
    roll(4.5);
    roll(30.0);
    // A red wax seal on the lower right corner of the sheet.
    QRadialGradient wax(QPointF(25.5, 20.5), 3.2, QPointF(24.6, 19.6));
    wax.setColorAt(0.0, QColor(255, 120, 100));
    wax.setColorAt(1.0, QColor(160, 20, 20));
    p.setPen(QPen(QColor(110, 10, 10), 0.5));
    p.setBrush(wax);
    p.drawEllipse(QPointF(25.5, 20.5), 2.9, 2.9);
}

void drawKey(QPainter& p) {
    // A keycap. The outer rounded rectangle shows the sloped sides, and a smaller face sits on top
    // of it, set higher so its foot is 5.7 above the base's foot, with a letter on it.
    const QRectF base(6.5, 2.5, 27, 25);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(base.translated(0.8, 1.5), 4, 4);
    // The keycap's sloped sides...
    QLinearGradient sides(0, base.top(), 0, base.bottom());
    sides.setColorAt(0.0, QColor(222, 224, 228));
    sides.setColorAt(1.0, QColor(128, 132, 140));
    p.setPen(QPen(QColor(70, 74, 80), 0.9));
    p.setBrush(sides);
    p.drawRoundedRect(base, 4, 4);
    // ...and its slightly dished top face, set back towards the upper edge.
    const QRectF top(10, 3.8, 20, 18);
    QLinearGradient face(top.topLeft(), top.bottomRight());
    face.setColorAt(0.0, QColor(255, 255, 255));
    face.setColorAt(0.6, QColor(236, 238, 242));
    face.setColorAt(1.0, QColor(200, 204, 210));
    p.setPen(QPen(QColor(160, 164, 170), 0.7));
    p.setBrush(face);
    p.drawRoundedRect(top, 3, 3);
    // The letter is nudged up half a unit and given a white shadow offset down and to the right.
    drawText(p, top.adjusted(0, -0.5, 0, 0), QStringLiteral("A"), sansFont(12, QFont::Bold), QColor(56, 60, 68),
             Qt::AlignCenter, QColor(255, 255, 255, 200));
}

void drawDisk(QPainter& p) {
    const QPointF c(20, 15);
    p.save();
    // Every part of the disc is drawn around the origin after moving to (20, 15) and tilting by 14
    // degrees, so one set of ellipse sizes serves the shadow, the thickness, the face and the
    // rings.
    p.translate(c);
    p.rotate(-14);
    const double rx = 17.5;
    const double ry = 9.5;
    // Thickness and shadow of the disc under it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(0.6, 2.4), rx, ry);
    p.setBrush(QColor(110, 114, 122));
    // The grey ellipse 1.3 lower is the disc's edge thickness. It also shows through the centre
    // hole that is cut out next.
    p.drawEllipse(QPointF(0, 1.3), rx, ry);

    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), rx, ry);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 2.8, 1.5);
    disc = disc.subtracted(hole);

    // Silver with the faint rainbow of a pressed disc.
    QConicalGradient sheen(QPointF(0, 0), 30);
    sheen.setColorAt(0.00, QColor(250, 250, 252));
    sheen.setColorAt(0.10, QColor(196, 220, 236));
    sheen.setColorAt(0.20, QColor(150, 156, 166));
    sheen.setColorAt(0.32, QColor(236, 226, 246));
    sheen.setColorAt(0.45, QColor(252, 252, 252));
    sheen.setColorAt(0.55, QColor(214, 240, 222));
    sheen.setColorAt(0.70, QColor(146, 150, 160));
    sheen.setColorAt(0.85, QColor(246, 234, 214));
    sheen.setColorAt(1.00, QColor(250, 250, 252));
    QTransform squash;
    // A conical gradient is round, so the brush is squashed to 9.5/17.5, about 0.54 of its height,
    // making the colour spokes follow the elliptic face. The brush transform works in the
    // painter's already tilted coordinates.
    squash.scale(1.0, ry / rx);
    QBrush brush(sheen);
    brush.setTransform(squash);
    p.setPen(QPen(QColor(92, 96, 104), 0.8));
    p.setBrush(brush);
    p.drawPath(disc);
    // Clear hub ring and the data edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.drawEllipse(QPointF(0, 0), 6.2, 3.4);
    p.setPen(QPen(QColor(120, 124, 132, 160), 0.6));
    p.drawEllipse(QPointF(0, 0), 4.3, 2.3);
    // An ellipse 1.3 and 0.75 inside the rim marks the edge of the data area.
    p.drawEllipse(QPointF(0, 0), rx - 1.3, ry - 0.75);
    p.setPen(QPen(QColor(90, 94, 100), 0.7));
    p.drawEllipse(QPointF(0, 0), 2.8, 1.5);
    // Glint.
    QRadialGradient glint(QPointF(-7, -4), 6);
    glint.setColorAt(0.0, QColor(255, 255, 255, 220));
    glint.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glint);
    p.drawEllipse(QPointF(-7, -4), 6, 3);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// 192: main window background

double bandProfile(double x) {
    // Two interleaved waves give bands of uneven width that still repeat smoothly.
    return 0.5 + 0.33 * std::sin(2 * kPi * x / 92.0) + 0.17 * std::sin(2 * kPi * x / 37.0 + 1.1);
}

// Fills a width x height area with vertical bands. The band pattern is sampled at 185 stops on a
// fixed 368-unit scale, so a wider area, such as the 369-unit miniature, stretches the same bands.
void drawMainBackground(QPainter& p, double width = 368, double height = 642) {
    const QColor dark(8, 86, 18);
    const QColor bright(46, 196, 44);
    QLinearGradient bands(0, 0, width, 0);
    for (int i = 0; i <= 184; ++i) {
        const double t = i / 184.0;
        const double v = std::clamp(bandProfile(t * 368.0), 0.0, 1.0);
        // The smoothstep v²(3 − 2v) sharpens the changes between bands: 0.5 stays 0.5, and 0.25
        // becomes about 0.16. The clamp holds the profile's values within 0 to 1 against rounding.
        bands.setColorAt(t, mix(dark, bright, v * v * (3 - 2 * v)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(bands);
    p.drawRect(QRectF(0, 0, width, height));
    // Thin lit edges where bands meet, like folds of a curtain.
    for (int i = 0; i < 184; ++i) {
        const double x0 = i * 2.0;
        const double slope = bandProfile(x0 + 2) - bandProfile(x0);
        if (slope > 0.045) {
            p.setBrush(QColor(190, 255, 170, static_cast<int>(std::min(60.0, slope * 500))));
            p.drawRect(QRectF(x0 * width / 368.0, 0, width / 368.0, height));
        }
    }
    // Light from above, shade towards the bottom.
    QLinearGradient light(0, 0, 0, height);
    light.setColorAt(0.0, QColor(255, 255, 255, 56));
    light.setColorAt(0.18, QColor(255, 255, 255, 0));
    light.setColorAt(0.7, QColor(0, 0, 0, 0));
    light.setColorAt(1.0, QColor(0, 20, 0, 90));
    p.setBrush(light);
    p.drawRect(QRectF(0, 0, width, height));
    QLinearGradient sides(0, 0, width, 0);
    sides.setColorAt(0.0, QColor(0, 30, 0, 70));
    sides.setColorAt(0.06, QColor(0, 30, 0, 0));
    sides.setColorAt(0.94, QColor(0, 30, 0, 0));
    sides.setColorAt(1.0, QColor(0, 30, 0, 70));
    p.setBrush(sides);
    p.drawRect(QRectF(0, 0, width, height));
}

// ---------------------------------------------------------------------------------------------
// 175: splash

// A line of words in the miniature window, too small to read: a light bar as long as `chars`
// letters would run, so the picture holds no words of any language.
void drawWordBar(QPainter& p, const QRectF& box, int chars, double fontSize, const QColor& colour,
                 Qt::Alignment align) {
    // Each letter counts as 0.55 of the font size, capped at the box width, so 14 letters at size
    // 11 give 84.7 units. The bar is half the font size tall with round ends and is centred
    // vertically. Any alignment without AlignHCenter puts it at the box's left edge.
    const double width = std::min(box.width(), chars * fontSize * 0.55);
    const double height = fontSize * 0.5;
    const double left = align & Qt::AlignHCenter ? box.center().x() - width / 2 : box.left();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(left, box.center().y() - height / 2, width, height), height / 2, height / 2);
    p.restore();
}

// A full ellipse in the box, with the skin's button face colour in the middle. The label bar is
// kept half the height away from each end, so it stays inside the round ends.
void drawPill(QPainter& p, const QRectF& r, int captionChars, double fontSize) {
    QLinearGradient face(0, r.top(), 0, r.bottom());
    face.setColorAt(0.0, QColor(70, 150, 50));
    face.setColorAt(0.5, QColor(CLR_BUTTON_FACE));
    face.setColorAt(1.0, QColor(4, 50, 0));
    p.setPen(QPen(QColor(200, 255, 180, 180), 0.8));
    p.setBrush(face);
    p.drawEllipse(r);
    drawWordBar(p, r.adjusted(r.height() / 2, 0, -r.height() / 2, 0), captionChars, fontSize, QColor(240, 255, 236),
                Qt::AlignHCenter);
}

// The main window in miniature, at its own pixel size (369 x 645).
QImage drawMainWindowPicture() {
    // Rendered once at scale 1. The splash shrinks it to 0.4, so even the splash's 2x copy draws
    // it at about 0.8 of its pixels.
    return render(369, 645, 1, [](QPainter& p) {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(0, 0, 369, 645), 25, 25);
        // Everything below is clipped to the window's rounded outline until clipping is switched
        // off for the border.
        p.setClipPath(outline);
        drawMainBackground(p, 369, 645);
        p.save();
        // The banner goes where template 102 places picture 135: (5, 21) units, times 6/4 and
        // 13/8, is (7.5, 34.1).
        p.translate(7.5, 34);
        drawBanner(p);
        p.restore();

        // Turns dialog units into the picture's pixels with the same ratios: du(188, 61, 15, 13)
        // is (282, 99.1, 22.5, 21.1). For the 246 x 397 window this gives 369 x 645.
        auto du = [](double x, double y, double w, double h) {
            return QRectF(x * 6 / 4, y * 13 / 8, w * 6 / 4, h * 13 / 8);
        };
        const QColor white(255, 255, 255);
        // The pills follow template 102's push buttons. The numbers are the caption letters, such
        // as 7 for Options and 17 for TraceSweep Wizard, so each bar is as long as its caption
        // would be.
        drawPill(p, du(188, 61, 15, 13), 1, 11);
        drawPill(p, du(204, 61, 15, 13), 1, 11);
        drawPill(p, du(220, 61, 15, 13), 1, 11);
        drawPill(p, du(18, 65, 86, 13), 7, 10);
        drawPill(p, du(105, 65, 72, 13), 17, 9);
        // Labels for the Express Delete and Task Manager sections, 14 and 12 letters long.
        drawWordBar(p, du(5, 80, 80, 10), 14, 11, white, Qt::AlignLeft | Qt::AlignVCenter);
        drawWordBar(p, du(5, 196, 80, 10), 12, 11, white, Qt::AlignLeft | Qt::AlignVCenter);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(230, 255, 220, 200), 1.2));
        p.drawRoundedRect(du(7, 89, 232, 104), 4, 4);
        p.drawRoundedRect(du(7, 206, 232, 169), 4, 4);
        drawWordBar(p, du(16, 100, 80, 10), 16, 10, white, Qt::AlignLeft | Qt::AlignVCenter);
        drawWordBar(p, du(166, 98, 80, 10), 14, 10, white, Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(QPen(QColor(10, 90, 10), 1));
        p.setBrush(QColor(CLR_MAIN_FACE));
        // The read-only path box and the job list box, both in the main face colour.
        p.drawRect(du(15, 118, 121, 14));
        p.drawRect(du(14, 218, 217, 94));
        p.setPen(QPen(QColor(CLR_LIST_TEXT), 1));
        for (int i = 0; i < 4; ++i) {
            // Four list lines, 9 units apart and 22 units shorter each time: 150, 128, 106 and 84.
            const QRectF line = du(18, 222 + i * 9, 150 - i * 22, 3);
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(QColor(CLR_LIST_TEXT), 150));
            p.drawRoundedRect(line, 1.5, 1.5);
        }
        p.save();
        // The meter at its template position with one band lit, the same as bitmap 155, which
        // template 102 shows there.
        p.translate(du(163, 114, 0, 0).topLeft());
        drawMeter(p, 1);
        p.restore();
        for (int i = 0; i < 3; ++i) {
            const QRectF dot = du(180, 115 + i * 14.5, 7, 7);
            p.setPen(QPen(QColor(40, 60, 40), 1));
            // Three radio dots at 14.5-unit steps from y 115. Only the bottom one, i = 2, on the
            // Fast row, gets the black centre of a chosen button.
            p.setBrush(i == 2 ? QColor(255, 255, 255) : QColor(230, 236, 230));
            p.drawEllipse(dot.adjusted(1, 1, -1, -1));
            if (i == 2) {
                p.setBrush(QColor(20, 40, 20));
                p.drawEllipse(dot.center(), 2, 2);
            }
        }
        const int levelChars[] = {10, 12, 4}; // Government, Professional, Fast
        for (int i = 0; i < 3; ++i)
            drawWordBar(p, du(190, 114 + i * 14.5, 50, 10), levelChars[i], 9.5, white,
                        Qt::AlignLeft | Qt::AlignVCenter);
        // Pills for Browse..., the Express Delete button, Add Job, Clear Jobs and Start Job(s),
        // with 9, 20, 7, 10 and 12 letters.
        drawPill(p, du(13, 142, 140, 12), 9, 10);
        drawPill(p, du(14, 170, 218, 13), 20, 10);
        drawPill(p, du(23, 319, 95, 13), 7, 10);
        drawPill(p, du(127, 319, 93, 13), 10, 10);
        drawPill(p, du(22, 350, 201, 14), 12, 11);
        // Clipping is turned off so the 2-unit border on (1, 1, 367, 643) is not cut along the
        // outline. Its radius of 24 sits just inside the clip's 25.
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 255, 190, 160), 2));
        p.drawRoundedRect(QRectF(1, 1, 367, 643), 24, 24);
    });
}

void drawSplash(QPainter& p) {
    const QRectF all(0, 0, 457, 320);
    // The glow is centred at (318, 150), where the miniature window stands, and fades to deep
    // green 330 units away.
    QRadialGradient glow(QPointF(318, 150), 330);
    glow.setColorAt(0.0, QColor(180, 255, 150));
    glow.setColorAt(0.18, QColor(84, 236, 64));
    glow.setColorAt(0.45, QColor(28, 160, 34));
    glow.setColorAt(0.8, QColor(6, 70, 16));
    glow.setColorAt(1.0, QColor(2, 36, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(all);

    // Rays from behind the window.
    p.save();
    p.translate(318, 150);
    // Eighteen rays, each 8 degrees wide, one every 20 degrees. The 520 arc radius is longer than
    // the 361 from the centre to the farthest corner, (0, 320), so every ray runs off the picture.
    for (int i = 0; i < 18; ++i) {
        QPainterPath ray;
        ray.moveTo(0, 0);
        ray.arcTo(QRectF(-520, -520, 1040, 1040), i * 20.0, 8.0);
        ray.closeSubpath();
        QRadialGradient fade(QPointF(0, 0), 360);
        fade.setColorAt(0.0, QColor(255, 255, 255, 46));
        fade.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(fade);
        p.drawPath(ray);
    }
    p.restore();
    // Digits only in the lower-left region, brightest at the corner itself, at 0.55 strength.
    drawBinaryField(p, QRectF(0, 200, 230, 120), QPointF(0, 320), 175, 0.55);

    // The main window, turned towards the text.
    const QImage window = drawMainWindowPicture();
    // QTransform calls apply to points in reverse order. The window is first centred on the
    // origin, then tilted 2.5 degrees, turned 34 degrees about the vertical axis with perspective,
    // shrunk to 0.4, and placed with its centre at (326, 152).
    QTransform turn;
    // Turned at full size, so that the perspective reads, then shrunk into place.
    turn.translate(326, 152);
    turn.scale(0.4, 0.4);
    turn.rotate(-34, Qt::YAxis);
    turn.rotate(2.5);
    turn.translate(-369 / 2.0, -645 / 2.0);
    p.save();
    // Glow and shadow around it.
    p.setTransform(turn, true);
    // Six outline strokes, from 54 down to 9 units wide, each with alpha 16. Near the window's
    // edge up to six layers build up a soft, pale halo.
    for (int i = 6; i >= 1; --i) {
        p.setPen(QPen(QColor(220, 255, 200, 16), i * 9.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0, 0, 369, 645), 25, 25);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 30, 0, 90));
    // The shadow is the window outline moved 18 by 24 units, about 7 by 10 pixels after the 0.4
    // scale. The window image drawn next covers most of it.
    p.drawRoundedRect(QRectF(18, 24, 369, 645), 25, 25);
    p.drawImage(QPointF(0, 0), window);
    // A glassy sweep across the screen of the window.
    QLinearGradient glass(0, 0, 369, 300);
    glass.setColorAt(0.0, QColor(255, 255, 255, 70));
    glass.setColorAt(0.45, QColor(255, 255, 255, 10));
    glass.setColorAt(0.46, QColor(255, 255, 255, 0));
    p.setBrush(glass);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, 369, 645), 25, 25);
    p.drawPath(outline);
    p.restore();

    // The name and the progress track on the left; the program writes its version and the tagline
    // under the name, the loading line over the track and the credit when it loads the picture
    // (src/skin/SkinBitmaps.cpp), so they follow the user's language and never go stale.
    drawLogo(p, QPointF(22, 112), 52, 1.3);

    const QRectF track(26, 262, 170, 7);
    p.setPen(QPen(QColor(0, 40, 0, 200), 1));
    p.setBrush(QColor(0, 40, 0, 120));
    p.drawRoundedRect(track, 3.5, 3.5);
    QLinearGradient progress(0, track.top(), 0, track.bottom());
    progress.setColorAt(0.0, QColor(230, 255, 210));
    progress.setColorAt(1.0, QColor(90, 230, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(progress);
    // The fill stops 62 units short of the track's right end, covering 107 of its 170 units, so
    // the track shows partly loaded.
    p.drawRoundedRect(track.adjusted(1, 1, -62, -1), 2.5, 2.5);
}

// ---------------------------------------------------------------------------------------------
// 179: information window side picture

void drawSphere(QPainter& p, QPointF c, double r, bool black) {
    // A large soft shadow below and to the right, then the body with its highlight up and to the
    // left. Both palettes end in a greenish rim, and a second pass adds green bounce light along
    // the lower edge.
    QRadialGradient shadow(c + QPointF(r * 0.25, r * 0.45), r * 1.2);
    shadow.setColorAt(0.0, QColor(0, 30, 0, 110));
    shadow.setColorAt(1.0, QColor(0, 30, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(r * 0.25, r * 0.45), r * 1.2, r * 1.2);
    QRadialGradient body(c, r, c + QPointF(-r * 0.4, -r * 0.45));
    if (black) {
        body.setColorAt(0.0, QColor(150, 156, 160));
        body.setColorAt(0.25, QColor(60, 64, 68));
        body.setColorAt(0.8, QColor(12, 14, 16));
        body.setColorAt(1.0, QColor(30, 60, 34));
    } else {
        body.setColorAt(0.0, QColor(255, 255, 255));
        body.setColorAt(0.3, QColor(204, 208, 212));
        body.setColorAt(0.8, QColor(110, 114, 120));
        body.setColorAt(1.0, QColor(70, 100, 74));
    }
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    // Green light bounced from the field on the lower edge.
    QRadialGradient bounce(c + QPointF(r * 0.3, r * 0.9), r * 0.9);
    bounce.setColorAt(0.0, QColor(90, 230, 80, 90));
    bounce.setColorAt(1.0, QColor(90, 230, 80, 0));
    p.setBrush(bounce);
    p.drawEllipse(c, r, r);
}

void drawLink(QPainter& p, QPointF a, QPointF b) {
    p.setPen(QPen(QColor(6, 70, 12), 8.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(QColor(52, 200, 48), 6.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(QColor(190, 255, 170, 200), 1.8, Qt::SolidLine, Qt::RoundCap));
    // The unit normal of the link, so the 1.8-wide highlight sits 1.6 to one side of the centre
    // line whatever the link's length. a and b must differ, or the length is zero.
    const QPointF normal = QPointF(-(b - a).y(), (b - a).x()) / std::hypot((b - a).x(), (b - a).y());
    p.drawLine(a - normal * 1.6, b - normal * 1.6);
}

void drawInfoSide(QPainter& p) {
    const QRectF all(0, 0, 169, 320);
    QLinearGradient field(0, 0, 0, 320);
    field.setColorAt(0.0, QColor(86, 206, 70));
    field.setColorAt(0.55, QColor(36, 150, 36));
    field.setColorAt(1.0, QColor(10, 74, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(field);
    p.drawRect(all);
    QRadialGradient light(QPointF(60, 40), 150);
    light.setColorAt(0.0, QColor(220, 255, 200, 90));
    light.setColorAt(1.0, QColor(220, 255, 200, 0));
    p.setBrush(light);
    p.drawRect(all);
    // Faint diagonal lines across the field.
    p.save();
    p.setClipRect(all);
    for (double x = -320; x < 169; x += 7)
        p.setPen(QPen(QColor(255, 255, 255, 14), 1)), p.drawLine(QPointF(x, 320), QPointF(x + 320, 0));
    p.restore();

    const QPointF spheres[] = {{44, 30}, {118, 58}, {62, 100}, {128, 132}, {50, 168}, {112, 204}};
    const double radii[] = {17, 14, 19, 13, 16, 14};
    // All links go down before any sphere, so every sphere covers the ends of its links: 0–2, 2–4,
    // the chain 0–1 to 4–5, and 3–5. Odd-numbered spheres are black.
    drawLink(p, spheres[0], spheres[2]);
    drawLink(p, spheres[2], spheres[4]);
    for (int i = 0; i + 1 < 6; ++i)
        drawLink(p, spheres[i], spheres[i + 1]);
    drawLink(p, spheres[3], spheres[5]);
    for (int i = 0; i < 6; ++i)
        drawSphere(p, spheres[i], radii[i], i % 2 == 1);

    // Name plate at the bottom.
    QLinearGradient plate(0, 232, 0, 320);
    plate.setColorAt(0.0, QColor(0, 40, 6, 0));
    plate.setColorAt(0.25, QColor(0, 40, 6, 150));
    plate.setColorAt(1.0, QColor(0, 30, 4, 210));
    p.setPen(Qt::NoPen);
    p.setBrush(plate);
    // The plate darkens from clear at y 232 to nearly solid at the foot, under a light rule at
    // 256.5 and the logo.
    p.drawRect(QRectF(0, 232, 169, 88));
    p.setPen(QPen(QColor(140, 255, 120, 140), 1));
    p.drawLine(QPointF(14, 256.5), QPointF(155, 256.5));
    drawLogo(p, QPointF(16, 287), 32, 0.9);
    // The version line (0, 290, 169, 14) and the credit under it are written by the program when it
    // loads the picture.
}

// ---------------------------------------------------------------------------------------------
// 128: program icon, drawn on a 256-unit grid with fewer details at small sizes.

void drawIcon(QPainter& p, int size) {
    // Everything is drawn on a 256-unit grid and scaled to size. Of the sizes main asks for, only
    // 16 counts as tiny, and 16, 32 and 48 count as small.
    p.scale(size / 256.0, size / 256.0);
    const bool tiny = size <= 24;
    const bool small = size <= 48;
    const QRectF tile(8, 8, 240, 240);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 0, 80));
    p.drawRoundedRect(tile.translated(0, 4), 54, 54);
    QLinearGradient green(0, tile.top(), 0, tile.bottom());
    green.setColorAt(0.0, QColor(110, 236, 88));
    green.setColorAt(0.5, QColor(40, 170, 40));
    green.setColorAt(1.0, QColor(10, 96, 22));
    // Tiny icons get thicker lines so they stay visible after scaling: a 14-unit pen at 16 pixels
    // is 0.875 pixels wide, where 6 units would be only 0.375.
    p.setPen(QPen(QColor(6, 70, 14), tiny ? 14 : 6));
    p.setBrush(green);
    p.drawRoundedRect(tile, 54, 54);
    if (!tiny) {
        p.setPen(QPen(QColor(220, 255, 200, 120), 5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(8, 8, -8, -8), 46, 46);
    }

    // A sheet going into the shredder...
    QPainterPath sheet;
    sheet.moveTo(74, 34);
    sheet.lineTo(156, 34);
    sheet.lineTo(184, 62);
    sheet.lineTo(184, 128);
    sheet.lineTo(74, 128);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(30, 60, 30), tiny ? 10 : 4));
    QLinearGradient paper(0, 34, 0, 128);
    paper.setColorAt(0.0, QColor(255, 255, 255));
    paper.setColorAt(1.0, QColor(220, 232, 220));
    p.setBrush(paper);
    p.drawPath(sheet);
    if (!tiny) {
        QPainterPath fold;
        fold.moveTo(156, 34);
        fold.lineTo(156, 62);
        fold.lineTo(184, 62);
        fold.closeSubpath();
        p.setBrush(QColor(196, 210, 196));
        p.drawPath(fold);
    }
    // Text lines appear on the sheet only above 48 pixels. They end at x 140, 160, 154 and 148.
    if (!small) {
        p.setPen(QPen(QColor(120, 140, 120), 6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(92, 62 + i * 16), QPointF(i == 0 ? 140 : 166 - i * 6, 62 + i * 16));
    }
    // ...the shredder's mouth...
    const QRectF slot(44, 120, 168, 34);
    QLinearGradient metal(0, slot.top(), 0, slot.bottom());
    metal.setColorAt(0.0, QColor(90, 96, 100));
    metal.setColorAt(0.45, QColor(36, 40, 42));
    metal.setColorAt(1.0, QColor(10, 12, 14));
    p.setPen(QPen(QColor(0, 0, 0), tiny ? 8 : 4));
    p.setBrush(metal);
    p.drawRoundedRect(slot, 14, 14);
    if (!tiny) {
        p.setPen(QPen(QColor(160, 255, 140), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(62, 129), QPointF(194, 129));
    }
    // ...and the strips coming out below.
    const int strips = tiny ? 3 : (small ? 4 : 6);
    const double left = 66;
    const double span = 124;
    const double width = span / strips;
    for (int i = 0; i < strips; ++i) {
        const double x = left + i * width + width * 0.14;
        const double length = 62 + ((i * 37) % 5) * 8.0;
        QPainterPath strip;
        strip.moveTo(x, 156);
        // Both edges use the same wavy cubic, the right one shifted by the strip width, so each
        // strip bends as one ribbon.
        strip.cubicTo(x + 6, 156 + length * 0.4, x - 6, 156 + length * 0.7, x + 2, 156 + length);
        strip.lineTo(x + 2 + width * 0.72, 156 + length);
        strip.cubicTo(x - 6 + width * 0.72, 156 + length * 0.7, x + 6 + width * 0.72, 156 + length * 0.4,
                      x + width * 0.72, 156);
        strip.closeSubpath();
        p.setPen(QPen(QColor(30, 60, 30), tiny ? 8 : 3));
        p.setBrush(paper);
        p.drawPath(strip);
    }
}

// ---------------------------------------------------------------------------------------------

// The same icon as scalable vector graphics, for desktops that prefer it; the shapes follow
// drawIcon at its full detail.
QString iconSvg() {
    // Builds the six strips the same way drawIcon does at full detail. Each arg call fills the
    // lowest-numbered marker left, everywhere it occurs, so %3, %5 and %7 are each filled once and
    // appear twice, and %10 and %11 take their own values.
    QString strips;
    const int count = 6;
    const double width = 124.0 / count;
    for (int i = 0; i < count; ++i) {
        const double x = 66 + i * width + width * 0.14;
        const double length = 62 + ((i * 37) % 5) * 8.0;
        const double w = width * 0.72;
        strips += QStringLiteral(
                      "  <path class=\"paper\" d=\"M%1 156 C%2 %3 %4 %5 %6 %7 L%8 %7 C%9 %5 %10 %3 %11 156 Z\"/>\n")
                      .arg(x)
                      .arg(x + 6)
                      .arg(156 + length * 0.4)
                      .arg(x - 6)
                      .arg(156 + length * 0.7)
                      .arg(x + 2)
                      .arg(156 + length)
                      .arg(x + 2 + w)
                      .arg(x - 6 + w)
                      .arg(x + 6 + w)
                      .arg(x + w);
    }
    // The fixed part repeats drawIcon's colours in hex and its alphas as opacities: 80/255 gives
    // the 0.31 shadow and 120/255 the 0.47 inner ring. There is no tiny or small variant.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
               "  <title>Vanexa</title>\n"
               "  <defs>\n"
               "    <linearGradient id=\"tile\" x1=\"0\" y1=\"8\" x2=\"0\" y2=\"248\" "
               "gradientUnits=\"userSpaceOnUse\">\n"
               "      <stop offset=\"0\" stop-color=\"#6eec58\"/><stop offset=\"0.5\" stop-color=\"#28aa28\"/>"
               "<stop offset=\"1\" stop-color=\"#0a6016\"/>\n"
               "    </linearGradient>\n"
               "    <linearGradient id=\"paper\" x1=\"0\" y1=\"34\" x2=\"0\" y2=\"128\" "
               "gradientUnits=\"userSpaceOnUse\">\n"
               "      <stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\"#dce8dc\"/>\n"
               "    </linearGradient>\n"
               "    <linearGradient id=\"metal\" x1=\"0\" y1=\"120\" x2=\"0\" y2=\"154\" "
               "gradientUnits=\"userSpaceOnUse\">\n"
               "      <stop offset=\"0\" stop-color=\"#5a6064\"/><stop offset=\"0.45\" stop-color=\"#24282a\"/>"
               "<stop offset=\"1\" stop-color=\"#0a0c0e\"/>\n"
               "    </linearGradient>\n"
               "    <style>.paper{fill:url(#paper);stroke:#1e3c1e;stroke-width:3}</style>\n"
               "  </defs>\n"
               "  <rect x=\"8\" y=\"12\" width=\"240\" height=\"240\" rx=\"54\" fill=\"#002800\" "
               "fill-opacity=\"0.31\"/>\n"
               "  <rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"54\" fill=\"url(#tile)\" stroke=\"#06460e\" "
               "stroke-width=\"6\"/>\n"
               "  <rect x=\"16\" y=\"16\" width=\"224\" height=\"224\" rx=\"46\" fill=\"none\" stroke=\"#dcffc8\" "
               "stroke-opacity=\"0.47\" stroke-width=\"5\"/>\n"
               "  <path class=\"paper\" style=\"stroke-width:4\" d=\"M74 34 L156 34 L184 62 L184 128 L74 128 Z\"/>\n"
               "  <path d=\"M156 34 L156 62 L184 62 Z\" fill=\"#c4d2c4\" stroke=\"#1e3c1e\" stroke-width=\"4\"/>\n"
               "  <g stroke=\"#788c78\" stroke-width=\"6\" stroke-linecap=\"round\">\n"
               "    <line x1=\"92\" y1=\"62\" x2=\"140\" y2=\"62\"/><line x1=\"92\" y1=\"78\" x2=\"160\" y2=\"78\"/>\n"
               "    <line x1=\"92\" y1=\"94\" x2=\"154\" y2=\"94\"/><line x1=\"92\" y1=\"110\" x2=\"148\" "
               "y2=\"110\"/>\n"
               "  </g>\n"
               "  <rect x=\"44\" y=\"120\" width=\"168\" height=\"34\" rx=\"14\" fill=\"url(#metal)\" stroke=\"#000\" "
               "stroke-width=\"4\"/>\n"
               "  <line x1=\"62\" y1=\"129\" x2=\"194\" y2=\"129\" stroke=\"#a0ff8c\" stroke-width=\"5\" "
               "stroke-linecap=\"round\"/>\n") +
           strips + QStringLiteral("</svg>\n");
}

// Reports a failed write on standard error and returns false; the caller goes on writing the other
// files.
bool save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "vanexa-artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// One bitmap to write: id picks the file name, width and height give the 1x size in pixels,
// drawing paints it, and darken makes the "off" copy.
struct Bitmap {
    int id;
    int width;
    int height;
    Drawing drawing;
    bool darken = false;
};

} // namespace

int main(int argc, char** argv) {
    // Fonts and painting need a GUI application but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QT_QPA_PLATFORM must be set before the application object is created, since that is when the
    // platform plugin loads. A value already in the environment is kept.
    QGuiApplication app(argc, argv);
    // The output root defaults to the current directory.
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QDir out(root);
    // mkpath also makes any missing parent folders. If either call fails, nothing is drawn and the
    // exit code is 1.
    if (!out.mkpath(QStringLiteral("bitmaps")) || !out.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "vanexa-artgen: cannot create folders under %s\n", qPrintable(root));
        return 1;
    }

    // Each option picture comes in a bright and a darkened copy: cookie 161/162, scroll 163/164
    // and key 165/166, while the disk has the order reversed, with 169 bright and 168 dark.
    const Bitmap bitmaps[] = {
        {135, 352, 61, drawBanner},
        {136, 369, 30, [](QPainter& p) { drawBand(p, true); }},
        {137, 369, 30, [](QPainter& p) { drawBand(p, false); }},
        {140, 35, 35, [](QPainter& p) { drawSpinner(p, 0); }},
        {141, 35, 35, [](QPainter& p) { drawSpinner(p, 1); }},
        {142, 35, 35, [](QPainter& p) { drawSpinner(p, 2); }},
        {143, 35, 35, [](QPainter& p) { drawSpinner(p, 3); }},
        {148, 35, 35, drawDoneBadge},
        {154, 21, 64, [](QPainter& p) { drawMeter(p, 5); }},
        {155, 21, 64, [](QPainter& p) { drawMeter(p, 1); }},
        {156, 21, 64, [](QPainter& p) { drawMeter(p, 3); }},
        {161, 40, 30, drawCookie},
        {162, 40, 30, drawCookie, true},
        {163, 40, 30, drawScroll},
        {164, 40, 30, drawScroll, true},
        {165, 40, 30, drawKey},
        {166, 40, 30, drawKey, true},
        {168, 40, 30, drawDisk, true},
        {169, 40, 30, drawDisk},
        {175, 457, 320, drawSplash},
        {179, 169, 320, drawInfoSide},
        {192, 368, 642, [](QPainter& p) { drawMainBackground(p); }},
    };
    bool ok = true;
    for (const Bitmap& bitmap : bitmaps) {
        for (int scale : {1, 2}) {
            // Each scale is rendered anew from the vector drawing and darkened after rendering, so
            // the 2x copy is not an enlarged 1x copy.
            QImage image = render(bitmap.width, bitmap.height, scale, bitmap.drawing);
            if (bitmap.darken)
                image = darkened(image);
            // The name is held as a string_view, which need not end in a null, so it is passed by
            // pointer and size.
            const std::string_view file = BitmapFileName(bitmap.id);
            const QString base =
                QStringLiteral("bitmaps/") + QLatin1String(file.data(), static_cast<qsizetype>(file.size()));
            const QString name = base + (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"));
            // save comes first in the &&, so one failure does not skip later files, and ok stays
            // false once any write fails.
            ok = save(image, out.filePath(name)) && ok;
        }
    }
    // Each icon size is drawn afresh rather than scaled from one image, so drawIcon can leave out
    // details at small sizes.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon = render(size, size, 1, [size](QPainter& p) { drawIcon(p, size); });
        ok = save(icon, out.filePath(QStringLiteral("icons/vanexa-%1.png").arg(size))) && ok;
    }
    QFile svg(out.filePath(QStringLiteral("icons/vanexa.svg")));
    // Truncate drops anything left from a longer earlier file.
    if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        svg.write(iconSvg().toUtf8());
    } else {
        std::fprintf(stderr, "vanexa-artgen: cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    // Exit code 1 if any file failed, 0 otherwise.
    return ok ? 0 : 1;
}
