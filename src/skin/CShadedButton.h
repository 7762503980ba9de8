// SPDX-License-Identifier: GPL-3.0-or-later
// Owner-drawn round push button of the skinned windows: a green face inside an elliptic outline,
// a ring shaded pixel by pixel as if lit from the upper left, and a light caption.
#pragma once

#include <QFont>
#include <QPoint>
#include <QPushButton>
#include <QRgb>

class QPainter;

// Colour of a ring pixel at `angle` (radians, screen coordinates: 0 right, +pi/2 down): `bright`
// where the pixel faces the light from the upper left, `dark` where it faces away, blended between.
QRgb ShadeColour(double angle, QRgb bright, QRgb dark);

// `font`, made smaller in half-point steps (not below 6 points) until `caption` fits in `width` pixels.
QFont FittingFont(const QFont& font, const QString& caption, int width);

// One-pixel circle of `radius` around (x, y); with `dotted` every other step of the walk is left out.
void DrawRing(QPainter& dc, int x, int y, int radius, QRgb colour, bool dotted);
// The right and left halves of a circle, each pixel shaded by ShadeColour for its own angle.
void DrawShadedRightHalf(QPainter& dc, int x, int y, int radius, QRgb bright, QRgb dark);
void DrawShadedLeftHalf(QPainter& dc, int x, int y, int radius, QRgb bright, QRgb dark);

class CShadedButton : public QPushButton {
    Q_OBJECT
public:
    // Drawing states, the owner-draw bits of the platform this look comes from.
    enum ItemState : unsigned {
        ODS_SELECTED = 0x1,
        ODS_DISABLED = 0x4,
        ODS_FOCUS = 0x10,
        ODS_NOACCEL = 0x100, // the mnemonic letter is not underlined
    };

    explicit CShadedButton(QWidget* parent = nullptr);
    ~CShadedButton() override;

    // Computes the geometry and the elliptic outline from the current size; a control not wider
    // than tall becomes a square of its smaller side, keeping its top-left corner. Runs by itself
    // whenever the control is shown or resized, since the size comes after construction.
    void PreSubclassWindow();

    // Paints the whole control for `itemState` (ItemState bits) into `rcItem` of `dc`.
    void DrawItem(QPainter& dc, const QRect& rcItem, unsigned itemState) const;
    // The state the control is in now: pressed, disabled, focused, and whether Alt is held.
    unsigned CurrentItemState() const;

    QPoint MidPoint() const { return m_ptMid; }
    QPoint LeftHub() const { return m_ptLeftHub; }
    QPoint RightHub() const { return m_ptRightHub; }
    int RingRadius() const { return m_nRingRadius; }
    bool IsStretched() const { return m_bStretched; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPoint m_ptMid;
    QPoint m_ptLeftHub;
    QPoint m_ptRightHub;
    int m_nRingRadius = 0;
    bool m_bFocusRings = true;
    bool m_bStretched = false;
    QSize m_laidOutFor; // the size the geometry was computed for
};
