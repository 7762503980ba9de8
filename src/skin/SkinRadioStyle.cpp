// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's radio-button indicator.
#include "skin/SkinRadioStyle.h"

#include "skin/SkinColours.h"

#include <QApplication>

#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace {

class SkinRadioStyle : public QProxyStyle {
public:
    explicit SkinRadioStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorRadioButton) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal side = std::min(box.width(), box.height());
        const QPointF centre = box.center();
        const QColor ring =
            (option->state & State_Enabled) ? QColor(CLR_BUTTON_FACE) : QColor(CLR_BUTTON_FACE_DISABLED);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal ringWidth = std::max<qreal>(1.5, side / 8);
        painter->setPen(QPen(ring, ringWidth));
        painter->setBrush(QColor(CLR_SKIN_TEXT));
        const qreal outer = (side - ringWidth) / 2;
        painter->drawEllipse(centre, outer, outer);
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(ring);
            const qreal dot = outer * 0.58;
            painter->drawEllipse(centre, dot, dot);
        }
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
}
