// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard cues of the skinned controls.
#include "skin/KeyboardCues.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Watches the whole application for the Alt key. A window that loses the keyboard while Alt is
// down never sees the release, so leaving the window also ends the cue.
class AltWatch : public QObject {
public:
    static AltWatch& instance() {
        static auto* watch = [] {
            auto* created = new AltWatch(qApp);
            qApp->installEventFilter(created);
            return created;
        }();
        return *watch;
    }
    bool held() const { return m_bHeld; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Alt && !key->isAutoRepeat())
                setHeld(event->type() == QEvent::KeyPress);
            else if (!(key->modifiers() & Qt::AltModifier))
                setHeld(false);
            break;
        }
        case QEvent::ApplicationDeactivate:
        case QEvent::WindowDeactivate:
            setHeld(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    void setHeld(bool held) {
        if (held == m_bHeld)
            return;
        m_bHeld = held;
        // Repainting a window repaints every control in it.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->update();
    }

    bool m_bHeld = false;
};

} // namespace

bool MnemonicsShown() {
    if (qApp == nullptr)
        return false;
    return AltWatch::instance().held();
}

QString CaptionWithoutMnemonic(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&x" shows x, "&&" shows one '&'
        shown += caption[i];
    }
    return shown;
}
