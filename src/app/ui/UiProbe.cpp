// SPDX-License-Identifier: GPL-3.0-or-later
// Test probe: the focused control and the text areas of its window, for session tests that
// drive the program with real key presses and measure its pixels.
//
// Lines, window-relative pixels:
//   focus WINDOW CONTROL                 the control that has just taken the keyboard focus
//   shown WINDOW                         a window has just shown; its text areas follow
//   text WINDOW CONTROL X Y W H          an enabled control showing text, and where the text is;
//                                        for a picture with words written over it, one line per
//                                        line of words, CONTROL being picture<bitmap>:<n>
// WINDOW is a template's number, or the window's class (QMessageBox, QFileDialog, ...); CONTROL
// is the control's object name (IDC_<id>), or its class and caption.
#include "app/ui/UiProbe.h"

#include "framework/CDialog.h"
#include "skin/KeyboardCues.h"
#include "skin/SkinBitmaps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTextStream>

#include <algorithm>

namespace {

QString windowName(const QWidget* window) {
    if (const auto* dialog = qobject_cast<const CDialog*>(window))
        return QString::number(dialog->TemplateId());
    return QString::fromLatin1(window->metaObject()->className());
}

QString controlName(const QWidget* control) {
    QString name = control->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        name = QString::fromLatin1(control->metaObject()->className());
    else if (name != QLatin1String("IDC_-1"))
        return name; // a control of its own id
    if (const auto* label = qobject_cast<const QLabel*>(control))
        name += QLatin1Char(':') + label->text().left(20).replace(QLatin1Char(' '), QLatin1Char('_'));
    else if (const auto* group = qobject_cast<const QGroupBox*>(control))
        name += QLatin1Char(':') + group->title().left(20).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        name += QLatin1Char(':') + CaptionWithoutMnemonic(button->text()).replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

// Where `control` shows text, in its own coordinates; empty when it shows none.
QRect textArea(const QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        return metrics.boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text());
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        const QString shown = CaptionWithoutMnemonic(button->text());
        if (shown.isEmpty())
            return {};
        // The caption's letters from the top of the capitals down to the baseline, where the
        // button draws them (centred, one pixel up and left), inside the focus ring's rows.
        const int width = std::min(metrics.horizontalAdvance(shown) + 4, control->width() - 8);
        const int baseline = control->height() / 2 - metrics.height() / 2 - 1 + metrics.ascent();
        const int top = std::max(baseline - metrics.capHeight() - 1, 5);
        const int bottom = std::min(baseline, control->height() - 6);
        return {(control->width() - width) / 2 - 1, top, width, bottom + 1 - top};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        if (edit->text().isEmpty())
            return {};
        const int width = std::min(metrics.horizontalAdvance(edit->text()) + 6, control->width() - 4);
        return {2, 2, width, control->height() - 4};
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) {
        if (text->toPlainText().isEmpty())
            return {};
        return text->viewport()->geometry();
    }
    if (const auto* list = qobject_cast<const QListWidget*>(control)) {
        QRect rows;
        for (int i = 0; i < list->count(); ++i)
            rows |= list->visualItemRect(list->item(i)).translated(list->viewport()->pos());
        return rows.intersected(list->viewport()->geometry());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        if (combo->currentText().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(combo);
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        if (group->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    return {};
}

class UiProbe : public QObject {
public:
    UiProbe(const QString& path, QObject* parent) : QObject(parent), m_file(path) {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocus(now); });
        qApp->installEventFilter(this);
    }

private:
    void onFocus(QWidget* now) {
        if (now == nullptr || !m_file.isOpen())
            return;
        QWidget* window = now->window();
        QTextStream out(&m_file);
        out << "focus " << windowName(window) << ' ' << controlName(now) << '\n';
        writeTextAreas(out, window);
    }

    // A window that never takes the focus (the splash) is reported when it shows.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && m_file.isOpen()) {
            if (auto* window = qobject_cast<CDialog*>(watched); window && window->isWindow()) {
                QTextStream out(&m_file);
                out << "shown " << windowName(window) << '\n';
                writeTextAreas(out, window);
            }
        }
        return QObject::eventFilter(watched, event);
    }

    void writeTextAreas(QTextStream& out, QWidget* window) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window) || !control->isEnabled())
                continue;
            if (const QVariant bitmap = control->property(kPictureBitmapProperty); bitmap.isValid()) {
                // Where the words written over the picture lie; the label shows it at its own size.
                int n = 0;
                for (const PictureText& line : PictureLettering(bitmap.toInt())) {
                    const QRect words = QFontMetricsF(line.font)
                                            .boundingRect(line.box, int(line.align | Qt::AlignVCenter), line.text)
                                            .toAlignedRect()
                                            .intersected(control->rect());
                    const QPoint at = control->mapTo(window, words.topLeft());
                    out << "text " << windowName(window) << " picture" << bitmap.toInt() << ':' << ++n << ' ' << at.x()
                        << ' ' << at.y() << ' ' << words.width() << ' ' << words.height() << '\n';
                }
            }
            const QRect area = textArea(control).intersected(control->rect());
            if (area.isEmpty())
                continue;
            const QRect in = QRect(control->mapTo(window, area.topLeft()), area.size());
            out << "text " << windowName(window) << ' ' << controlName(control) << ' ' << in.x() << ' ' << in.y() << ' '
                << in.width() << ' ' << in.height() << '\n';
        }
        out.flush();
        m_file.flush();
    }

    QFile m_file;
};

} // namespace

void StartUiProbeFromEnvironment() {
    const QString path = qEnvironmentVariable("VANEXA_UI_LOG");
    if (!path.isEmpty())
        new UiProbe(path, qApp);
}
