// SPDX-License-Identifier: GPL-3.0-or-later
// Owner-drawn round push button of the skinned windows.
#include "skin/CShadedButton.h"

#include "skin/KeyboardCues.h"
#include "skin/SkinBitmaps.h"
#include "skin/SkinColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The shading constants are kept as first tuned, not replaced by exact multiples of pi: the look
// of every ring pixel depends on them.
constexpr double LIGHT_ANGLE = -1.88;
constexpr double kWrapBound = 3.1415;
constexpr double kWrapPeriod = 6.293;
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = kPi * 0.5;

void setPixel(QPainter& dc, int x, int y, QRgb colour) {
    // A one-unit rectangle rather than a point: it covers exactly the pixel's device block at
    // any device pixel ratio, with no pen width or antialiasing in play.
    dc.fillRect(QRect(x, y, 1, 1), QColor(colour));
}

// Midpoint walk over the first octant of a circle of `radius`: calls plot(step, xo, yo) for each
// pixel offset, from (radius, 0) up to the diagonal.
template <class Plot> void walkRing(int radius, Plot plot) {
    int xo = radius;
    int yo = 0;
    int e = -radius;
    int step = 0;
    do {
        plot(step++, xo, yo);
        e += yo;
        ++yo;
        e += yo;
        if (e >= 0) {
            --xo;
            e -= 2 * xo;
        }
    } while (yo <= xo);
}

QRgb roleColour(const QWidget& widget, QPalette::ColorRole role) {
    // System colours do not depend on the control's state, so always the active group.
    return widget.palette().color(QPalette::Active, role).rgb();
}

// Every window built from a template links this file, so the skin's pictures are registered here
// at start-up, before any template picture is loaded.
[[maybe_unused]] const bool kSkinResourcesRegistered = (EnsureSkinResources(), true);

QRgb halfway(QRgb a, QRgb b) {
    return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

// The keyboard focus of a pill: a two-pixel light ring just inside the shaded rim (`radius` and
// `radius` - 1), on the dark face, along the straight edges and round ends. The caption keeps its
// room inside it.
void drawFocusPill(QPainter& dc, QPoint leftHub, QPoint rightHub, int radius) {
    const QColor colour(CLR_FOCUS_RING);
    for (const int ring : {radius - 2, radius - 3}) {
        walkRing(ring, [&](int, int xo, int yo) {
            for (const QPoint p : {QPoint(-xo, yo), QPoint(-xo, -yo), QPoint(-yo, xo), QPoint(-yo, -xo)}) {
                dc.fillRect(QRect(leftHub + p, QSize(1, 1)), colour);
                dc.fillRect(QRect(rightHub - p, QSize(1, 1)), colour);
            }
        });
        const int length = rightHub.x() - leftHub.x();
        dc.fillRect(QRect(leftHub.x(), leftHub.y() - ring, length, 1), colour);
        dc.fillRect(QRect(leftHub.x(), leftHub.y() + ring, length, 1), colour);
    }
}

} // namespace

QRgb ShadeColour(double angle, QRgb bright, QRgb dark) {
    double d = LIGHT_ANGLE - angle;
    if (d < -kWrapBound)
        d += kWrapPeriod;
    else if (d > kWrapBound)
        d = kWrapPeriod - d;
    const double w = (std::cos(d) + 1.0) * 0.5;
    auto mix = [w](int b, int k) { return static_cast<int>(w * b + (1.0 - w) * k); };
    return qRgb(mix(qRed(bright), qRed(dark)), mix(qGreen(bright), qGreen(dark)), mix(qBlue(bright), qBlue(dark)));
}

void DrawRing(QPainter& dc, int x, int y, int radius, QRgb colour, bool dotted) {
    walkRing(radius, [&](int step, int xo, int yo) {
        if (dotted && step % 2 == 1)
            return;
        setPixel(dc, x + xo, y + yo, colour);
        setPixel(dc, x + xo, y - yo, colour);
        setPixel(dc, x + yo, y + xo, colour);
        setPixel(dc, x + yo, y - xo, colour);
        setPixel(dc, x - yo, y + xo, colour);
        setPixel(dc, x - yo, y - xo, colour);
        setPixel(dc, x - xo, y + yo, colour);
        setPixel(dc, x - xo, y - yo, colour);
    });
}

void DrawShadedRightHalf(QPainter& dc, int x, int y, int radius, QRgb bright, QRgb dark) {
    walkRing(radius, [&](int, int xo, int yo) {
        const double a = std::atan2(static_cast<double>(yo), static_cast<double>(xo));
        setPixel(dc, x + xo, y + yo, ShadeColour(a, bright, dark));
        setPixel(dc, x + yo, y + xo, ShadeColour(kHalfPi - a, bright, dark));
        setPixel(dc, x + yo, y - xo, ShadeColour(a - kHalfPi, bright, dark));
        setPixel(dc, x + xo, y - yo, ShadeColour(-a, bright, dark));
    });
}

void DrawShadedLeftHalf(QPainter& dc, int x, int y, int radius, QRgb bright, QRgb dark) {
    walkRing(radius, [&](int, int xo, int yo) {
        const double a = std::atan2(static_cast<double>(yo), static_cast<double>(xo));
        setPixel(dc, x - yo, y + xo, ShadeColour(kHalfPi + a, bright, dark));
        setPixel(dc, x - xo, y + yo, ShadeColour(kPi - a, bright, dark));
        setPixel(dc, x - xo, y - yo, ShadeColour(a - kPi, bright, dark));
        setPixel(dc, x - yo, y - xo, ShadeColour(-kHalfPi - a, bright, dark));
    });
}

CShadedButton::CShadedButton(QWidget* parent) : QPushButton(parent) {}

CShadedButton::~CShadedButton() = default;

QFont FittingFont(const QFont& font, const QString& caption, int width) {
    // The desktop's fonts run wider than the ones the buttons were sized for: step the size down
    // (not below 6 points) until the caption fits its clip instead of losing its ends.
    QFont fitted = font;
    while (QFontMetrics(fitted).horizontalAdvance(caption) > width && fitted.pointSizeF() > 6.0)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return fitted;
}

void CShadedButton::PreSubclassWindow() {
    QRect rc(0, 0, width(), height());
    m_bStretched = rc.width() > rc.height();
    if (!m_bStretched) {
        const int side = std::min(rc.width(), rc.height());
        rc.setWidth(side);
        rc.setHeight(side);
    }
    const int right = rc.width();
    const int bottom = rc.height();
    m_ptMid = QPoint(right / 2, bottom / 2);
    m_ptLeftHub = m_ptRightHub = m_ptMid;
    m_nRingRadius = bottom / 2 - 1;
    m_ptLeftHub.setX(m_nRingRadius);
    m_ptRightHub.setX(right - m_nRingRadius - 1);

    m_laidOutFor = rc.size();
    setMask(QRegion(rc, QRegion::Ellipse));
    if (!m_bStretched && rc.size() != size())
        resize(rc.size()); // a round control becomes the square of its smaller side
}

unsigned CShadedButton::CurrentItemState() const {
    unsigned state = 0;
    if (isDown())
        state |= ODS_SELECTED;
    if (!isEnabled())
        state |= ODS_DISABLED;
    if (hasFocus())
        state |= ODS_FOCUS;
    if (!MnemonicsShown())
        state |= ODS_NOACCEL;
    return state;
}

void CShadedButton::DrawItem(QPainter& dc, const QRect& rcItem, unsigned itemState) const {
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setBrush(Qt::NoBrush);
    int r = m_nRingRadius;
    const bool pressed = (itemState & ODS_SELECTED) != 0;
    const bool focusRings = (itemState & ODS_FOCUS) != 0 && m_bFocusRings && !m_bStretched;

    // A disabled button is greyed: a grey face no lighter than the enabled one, its ring drawn
    // half-way towards the face and a grey caption, so it never looks lit up.
    const bool disabled = (itemState & ODS_DISABLED) != 0;
    const QRgb faceColour = disabled ? CLR_BUTTON_FACE_DISABLED : CLR_BUTTON_FACE;
    auto muted = [&](QRgb colour) { return disabled ? halfway(colour, faceColour) : colour; };
    const QRgb btnHighlight = muted(roleColour(*this, QPalette::Light));
    const QRgb darkShadow = muted(roleColour(*this, QPalette::Shadow));
    const QRgb light3d = muted(roleColour(*this, QPalette::Midlight));
    const QRgb btnShadow = muted(roleColour(*this, QPalette::Dark));
    const QRgb captionColour = disabled ? CLR_BUTTON_TEXT_DISABLED : roleColour(*this, QPalette::Light);

    // Face: a rounded rectangle one row below the top, corners of the ring's radius.
    QPainterPath face;
    face.addRoundedRect(QRectF(rcItem.left(), rcItem.top() + 1, rcItem.width(), rcItem.height() - 1), r, r);
    dc.fillPath(face, QColor(faceColour));

    if (focusRings) {
        DrawRing(dc, m_ptMid.x(), m_ptMid.y(), r, qRgb(0, 0, 0), false);
        --r;
    }

    const QRgb outerBright = pressed ? darkShadow : btnHighlight;
    const QRgb outerDark = pressed ? btnHighlight : darkShadow;
    const QRgb innerBright = pressed ? btnShadow : light3d;
    const QRgb innerDark = pressed ? light3d : btnShadow;
    DrawShadedLeftHalf(dc, m_ptLeftHub.x(), m_ptLeftHub.y(), r, outerBright, outerDark);
    DrawShadedRightHalf(dc, m_ptRightHub.x(), m_ptRightHub.y(), r, outerBright, outerDark);
    DrawShadedLeftHalf(dc, m_ptLeftHub.x(), m_ptLeftHub.y(), r - 1, innerBright, innerDark);
    DrawShadedRightHalf(dc, m_ptRightHub.x(), m_ptRightHub.y(), r - 1, innerBright, innerDark);

    if (m_bStretched) {
        // The pill's straight edges continue the rings' top and bottom pixels. Released, those
        // pixels are the ring colours at straight up and straight down, which is what the ring
        // walk drew there.
        const int hy = m_ptLeftHub.y();
        struct Edge {
            int y;
            QRgb colour;
        };
        const std::array<Edge, 4> edges =
            pressed
                ? std::to_array<Edge>({{1, darkShadow}, {2, btnShadow}, {hy + r - 1, light3d}, {hy + r, btnHighlight}})
                : std::to_array<Edge>({{1, ShadeColour(-kHalfPi, outerBright, outerDark)},
                                       {2, ShadeColour(-kHalfPi, innerBright, innerDark)},
                                       {hy + r, ShadeColour(kHalfPi, outerBright, outerDark)},
                                       {hy + r - 1, ShadeColour(kHalfPi, innerBright, innerDark)}});
        for (const Edge& edge : edges)
            dc.fillRect(QRect(m_ptLeftHub.x(), edge.y, m_ptRightHub.x() - m_ptLeftHub.x(), 1), QColor(edge.colour));
    }

    if ((itemState & ODS_FOCUS) != 0 && m_bStretched)
        drawFocusPill(dc, m_ptLeftHub, m_ptRightHub, r);

    // The caption may carry a mnemonic ('&' before the letter that presses the button): measured
    // and fitted without the mark, its letter underlined only while Alt is held.
    const QString caption = text();
    const QString shown = CaptionWithoutMnemonic(caption);
    if (!shown.isEmpty()) {
        const QRegion clip = m_bStretched
                                 ? QRegion(QRect(QPoint(m_ptLeftHub.x() - r / 2, m_ptMid.y() - r),
                                                 QPoint(m_ptRightHub.x() + r / 2 - 1, m_ptMid.y() + r - 1)))
                                 : QRegion(QRect(m_ptMid.x() - r, m_ptMid.y() - r, 2 * r, 2 * r), QRegion::Ellipse);
        dc.setClipRegion(clip);
        // The caption must also stay inside the elliptic outline at the height of its capitals.
        const double halfHeight = height() / 2.0;
        const double capTop = std::min(halfHeight, QFontMetrics(font()).capHeight() / 2.0 + 1.0);
        const int chord = static_cast<int>(width() * std::sqrt(1.0 - (capTop / halfHeight) * (capTop / halfHeight)));
        int room = std::min(clip.boundingRect().width(), chord - 2);
        if (m_bStretched) {
            // The focus ring's round ends (inner radius r - 3) come in towards the caption's top
            // and bottom: the caption keeps a pixel clear of them at its capitals' rows and the row
            // beyond, focused or not, so that the ring never runs into its first or last letter.
            const int inner = r - 3;
            const int beyond = std::min(inner, static_cast<int>(std::ceil(capTop)) + 1);
            const int reach = static_cast<int>(std::sqrt(static_cast<double>(inner * inner - beyond * beyond)));
            room = std::min(room, m_ptRightHub.x() - m_ptLeftHub.x() + 2 * (reach - 2));
        }
        const QFont captionFont = FittingFont(font(), shown, room);
        dc.setFont(captionFont);
        const QFontMetrics metrics(captionFont);
        const int cx = metrics.horizontalAdvance(shown);
        const int cy = metrics.height();
        QPoint position(m_ptMid.x() - cx / 2, m_ptMid.y() - cy / 2);
        if (pressed)
            position += QPoint(1, 1);
        // Drawn one pixel up and left of its place: the press offset then lands it centred.
        position -= QPoint(1, 1);
        dc.setPen(QColor(captionColour));
        const int mnemonic = (itemState & ODS_NOACCEL) != 0 ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
        dc.drawText(QRect(position, QSize(cx + 1, cy)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | mnemonic,
                    caption);
        dc.setClipping(false);
    }

    if (focusRings)
        DrawRing(dc, m_ptMid.x(), m_ptMid.y(), r - 2, qRgb(0, 0, 0), true);
    dc.restore();
}

void CShadedButton::paintEvent(QPaintEvent*) {
    if (m_laidOutFor != size())
        PreSubclassWindow();
    QPainter dc(this);
    DrawItem(dc, rect(), CurrentItemState());
}

void CShadedButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    if (m_laidOutFor != size())
        PreSubclassWindow();
}

void CShadedButton::showEvent(QShowEvent* event) {
    QPushButton::showEvent(event);
    if (m_laidOutFor != size())
        PreSubclassWindow();
}
