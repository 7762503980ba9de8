// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's radio-button indicator.
#include "skin/SkinRadioStyle.h"

#include "skin/KeyboardCues.h"
#include "skin/SkinColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace {

// Checked: a dark dot on a white disc, with the white showing all round it; unchecked: the ring
// alone, the window's green inside, so only the chosen button carries a mark. The ring is white
// like the labels, edged in dark green so it holds on the bright green of the main window too.
class SkinRadioStyle : public QProxyStyle {
public:
    explicit SkinRadioStyle(QStyle* base) : QProxyStyle(base) {}

    // Mnemonic letters are underlined only while Alt is held, like the shaded buttons' captions.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_UnderlineShortcut)
            return MnemonicsShown() ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            drawFocusFrame(option->rect, painter);
            return;
        }
        if (element != PE_IndicatorRadioButton) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const bool enabled = (option->state & State_Enabled) != 0;
        const QRectF box = QRectF(option->rect);
        const qreal side = std::min(box.width(), box.height());
        const QPointF centre = box.center();
        const qreal edge = 1.0;                                   // dark hairline outside the ring
        const qreal ringWidth = std::max<qreal>(1.5, side / 9.0); // the white ring
        const qreal outer = side / 2 - 0.5;
        // Greyed when disabled: a dimmer ring and dot, never brighter than an enabled button.
        const QColor white = enabled ? QColor(CLR_SKIN_TEXT) : QColor(196, 200, 194);
        const QColor dark = enabled ? QColor(CLR_RADIO_DOT) : QColor(96, 100, 94);

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(dark);
        if (option->state & State_On) {
            painter->drawEllipse(centre, outer, outer);
            painter->setBrush(white);
            painter->drawEllipse(centre, outer - edge, outer - edge);
            // The dot keeps at least two pixels of white around it at any size.
            const qreal inner = outer - edge;
            const qreal dot = std::min(inner * 0.5, inner - 2.0);
            painter->setBrush(dark);
            painter->drawEllipse(centre, dot, dot);
        } else {
            QPainterPath ring;
            ring.addEllipse(centre, outer, outer);
            const qreal hole = outer - edge - ringWidth;
            ring.addEllipse(centre, hole, hole);
            painter->drawPath(ring); // the dark edge; the white ring goes over all but its outside
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(white, ringWidth));
            const qreal middle = outer - edge - ringWidth / 2;
            painter->drawEllipse(centre, middle, middle);
        }
        painter->restore();
    }

private:
    // The keyboard focus around a label: a light frame edged in dark green inside and out, so it
    // stands out on the flat green, on the main window's bright and dark stripes and on the
    // label's own backing.
    static void drawFocusFrame(const QRect& rect, QPainter* painter) {
        const QRect outer = rect.adjusted(-1, 0, 1, 0);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        auto frame = [painter](const QRect& r, QRgb colour) {
            const QColor c(colour);
            painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
            painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
            painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
        };
        frame(outer, CLR_RADIO_DOT);
        frame(outer.adjusted(1, 1, -1, -1), CLR_FOCUS_RING);
        frame(outer.adjusted(2, 2, -2, -2), CLR_FOCUS_RING);
        painter->restore();
    }
};

// One style for the whole process, owned by the application so it goes before the platform does.
QStyle* skinRadioStyle() {
    static QStyle* style = [] {
        auto* s = new SkinRadioStyle(QStyleFactory::create(QApplication::style()->name()));
        s->setParent(qApp);
        return s;
    }();
    return style;
}

} // namespace

void UseSkinRadioIndicators(QWidget* window) {
    if (window == nullptr)
        return;
    for (QRadioButton* radio : window->findChildren<QRadioButton*>())
        radio->setStyle(skinRadioStyle());
    // Check boxes keep the desktop's box; they take the skin's focus frame and mnemonic rule.
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
        box->setStyle(skinRadioStyle());
}
