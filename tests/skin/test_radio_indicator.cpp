// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's radio indicator: on both greens the checked button shows a dark dot that stands out
// from its white disc, and an unchecked one shows none.
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "support/QtTestMain.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

struct Indicator {
    int centre; // grey level at the centre of the indicator
    int inside; // grey level three quarters of the way from centre to rim
};

Indicator look(QRadioButton& radio) {
    QStyleOptionButton option;
    option.initFrom(&radio);
    const QRect box = radio.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &radio);
    const QImage image = radio.window()->grab().toImage();
    const QPoint origin = radio.mapTo(radio.window(), box.center());
    const int r = box.width() / 2;
    auto grey = [&](QPoint p) { return qGray(image.pixel(p)); };
    return {grey(origin), grey(origin + QPoint(r * 3 / 4, 0))};
}

} // namespace

class TestRadioIndicator : public QObject {
    Q_OBJECT
private slots:
    void checkedStandsOutOnBothGreens() {
        for (bool main : {false, true}) {
            QWidget window;
            window.setFixedSize(200, 80);
            auto* on = new QRadioButton(QStringLiteral("Professional"), &window);
            auto* off = new QRadioButton(QStringLiteral("Government"), &window);
            on->setGeometry(10, 10, 150, 20);
            off->setGeometry(10, 40, 150, 20);
            on->setChecked(true);
            if (main)
                ApplyMainColours(&window, LoadSkinBitmap(192), nullptr, nullptr, nullptr);
            else
                ApplyDialogColours(&window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const Indicator checked = look(*on);
            const Indicator unchecked = look(*off);
            const QString where = main ? QStringLiteral("main") : QStringLiteral("dialog");
            // The dot is dark, the disc around it light, and the difference unmistakable.
            QVERIFY2(checked.centre < 110, qPrintable(where + QString::number(checked.centre)));
            QVERIFY2(checked.inside > 200, qPrintable(where + QString::number(checked.inside)));
            QVERIFY2(unchecked.centre > 200, qPrintable(where + QString::number(unchecked.centre)));
            QVERIFY2(checked.inside - checked.centre > 120, qPrintable(where));
        }
    }
};

VANEXA_QTEST_MAIN(TestRadioIndicator)
#include "test_radio_indicator.moc"
