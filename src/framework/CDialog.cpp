// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog framework over QDialog.
#include "framework/CDialog.h"

#include "framework/AccessibleNames.h"
#include "framework/MessageBox.h"
#include "platform/FileError.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimerEvent>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kControlIdProperty = "vanexaControlId";

std::function<void(CDialog&)>& modalObserver() {
    static std::function<void(CDialog&)> observer;
    return observer;
}

ControlSkin& controlSkin() {
    static ControlSkin skin;
    return skin;
}

QString toQt(const std::string& s) {
    return QString::fromStdString(s);
}

// The templates' captions go through the translation machinery (context "DialogTemplate"); with
// no translation loaded they show as written. A "%1" in a caption is the program's version.
QString captionText(const std::string& caption) {
    if (caption.empty())
        return {};
    QString text = QCoreApplication::translate("DialogTemplate", caption.c_str());
    return text.contains(QStringLiteral("%1")) ? text.arg(QStringLiteral(VANEXA_VERSION)) : text;
}

Qt::Alignment textAlignment(unsigned style) {
    if (style & ctlCenter)
        return Qt::AlignHCenter | Qt::AlignTop;
    if (style & ctlRight)
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

QRect pixelRect(const ControlTemplate& control) {
    return {DialogUnitsToPixelsX(control.x), DialogUnitsToPixelsY(control.y), DialogUnitsToPixelsX(control.cx),
            DialogUnitsToPixelsY(control.cy)};
}

// A label, radio button or check box that grew for its caption stops at the next control on its
// row; a caption still too long for that room (a translation runs longer than the English it was
// laid out for) is set in a narrower cut instead of being cut off or hidden under that control.
void fitCaption(QWidget& w, const ControlTemplate& control, const std::vector<ControlTemplate>& controls) {
    const bool grows = control.kind == ControlKind::Text || control.kind == ControlKind::RadioButton ||
                       control.kind == ControlKind::CheckBox;
    if (!grows || (control.style & ctlHidden))
        return;
    int right = w.parentWidget() ? w.parentWidget()->width() : w.geometry().right() + 1;
    for (const ControlTemplate& other : controls) {
        if (&other == &control || other.kind == ControlKind::GroupBox || (other.style & ctlHidden) ||
            other.x <= control.x || other.y >= control.y + control.cy || control.y >= other.y + other.cy)
            continue;
        right = std::min(right, DialogUnitsToPixelsX(other.x));
    }
    const int room = std::max(right - w.x(), DialogUnitsToPixelsX(control.cx));
    if (w.width() <= room)
        return;
    w.resize(room, w.height());
    for (const int stretch : {QFont::Condensed, QFont::ExtraCondensed}) {
        if (w.sizeHint().width() <= room)
            break;
        QFont font = w.font();
        font.setStretch(stretch);
        w.setFont(font);
    }
}

// A radio group is one stop of the Tab order, the arrow keys moving within it: Tab lands on the
// chosen button only (any of them while none is chosen).
void tabStopOnChosen(const QButtonGroup& group) {
    const QList<QAbstractButton*> buttons = group.buttons();
    const bool anyChosen = std::any_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isChecked(); });
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(!anyChosen || button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---- the controls of a template ----
// Each new... makes the widget of one kind of template control as a child of `parent`, styled as
// the template says; the dialog connects and places it.

QPushButton* newPushButton(const ControlTemplate& control, QWidget* parent) {
    QPushButton* button = (control.style & ctlOwnerDraw) && controlSkin().makeOwnerDrawnButton
                              ? controlSkin().makeOwnerDrawnButton(parent)
                              : new QPushButton(parent);
    button->setText(captionText(control.caption));
    button->setAutoDefault(false);
    button->setDefault(control.kind == ControlKind::DefPushButton);
    return button;
}

Qt::ScrollBarPolicy scrollBarPolicy(unsigned style, unsigned scrollFlag) {
    return (style & scrollFlag) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

QWidget* newMultiLineEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(control.style & ctlReadOnly);
    edit->setVerticalScrollBarPolicy(scrollBarPolicy(control.style, ctlVScroll));
    edit->setHorizontalScrollBarPolicy(scrollBarPolicy(control.style, ctlHScroll));
    edit->setLineWrapMode((control.style & ctlHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    return edit;
}

QWidget* newLineEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QLineEdit(toQt(control.caption), parent);
    edit->setReadOnly(control.style & ctlReadOnly);
    if (control.style & ctlReadOnly)
        ExposeAsReadOnlyText(*edit);
    if (control.style & ctlPassword)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QWidget* newListBox(const ControlTemplate& control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode((control.style & ctlNoSelect) ? QAbstractItemView::NoSelection
                                                         : QAbstractItemView::SingleSelection);
    list->setSortingEnabled(control.style & ctlSorted);
    list->setVerticalScrollBarPolicy(scrollBarPolicy(control.style, ctlVScroll));
    list->setHorizontalScrollBarPolicy(scrollBarPolicy(control.style, ctlHScroll));
    return list;
}

QWidget* newPicture(const ControlTemplate& control, QWidget* parent) {
    auto* picture = new QLabel(parent);
    const QPixmap pixmap =
        control.bitmap && controlSkin().loadBitmap ? controlSkin().loadBitmap(control.bitmap) : QPixmap();
    picture->setPixmap(pixmap);
    if (control.bitmap)
        picture->setProperty(kPictureBitmapProperty, control.bitmap);
    return picture;
}

QWidget* newProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

// The controls whose click is sent to the dialog as a command with their id.
bool isCommandButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton || kind == ControlKind::RadioButton ||
           kind == ControlKind::CheckBox;
}

// Where the control `w` made from `control` goes in a dialog `dialogWidth` pixels wide.
QRect controlRect(const ControlTemplate& control, QWidget& w, int dialogWidth) {
    QRect rect = pixelRect(control);
    if (control.kind == ControlKind::Picture) {
        // A picture shows its bitmap at the bitmap's own size.
        const QPixmap pixmap = static_cast<QLabel&>(w).pixmap();
        if (!pixmap.isNull())
            rect.setSize(pixmap.deviceIndependentSize().toSize());
    }
    // The desktop's sans-serif runs wider than the font the dialog units were laid out for: a
    // one-line label, radio button or check box grows to the right (within the window) to show
    // its whole caption instead of cutting or wrapping it.
    const bool oneLine = rect.height() < 2 * w.fontMetrics().lineSpacing();
    if ((control.kind == ControlKind::Text && oneLine) || control.kind == ControlKind::RadioButton ||
        control.kind == ControlKind::CheckBox) {
        if (auto* label = qobject_cast<QLabel*>(&w))
            label->setWordWrap(false);
        const int room = dialogWidth - rect.x();
        rect.setWidth(std::max(rect.width(), std::min(w.sizeHint().width(), room)));
    }
    return rect;
}

// The template's tip, id, caption and state on the control, where tests and GetDlgItem find them.
void tagControl(const ControlTemplate& control, QWidget& w) {
    if (!control.tip.empty()) {
        w.setToolTip(toQt(control.tip));
        w.setAccessibleDescription(toQt(control.tip));
    }
    w.setProperty(kControlIdProperty, control.id);
    w.setProperty(kTemplateCaptionProperty, toQt(control.caption));
    w.setObjectName(QStringLiteral("IDC_%1").arg(control.id));
    if (control.style & ctlDisabled)
        w.setEnabled(false);
    if (control.style & ctlHidden)
        w.setVisible(false);
}

} // namespace

void SetControlSkin(ControlSkin skin) {
    controlSkin() = std::move(skin);
}

std::string FileErrorText(const FileError& error) {
    return QCoreApplication::translate("CDialog", "The file \"%1\" could not be used: %2.")
        .arg(QString::fromStdString(error.fileName()), QString::fromStdString(error.cause()))
        .toStdString();
}

// ---- data exchange ----

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
    QWidget* w = dx.m_dialog.GetDlgItem(id);
    if (!w)
        return;
    if (dx.m_bSaveAndValidate) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            value = edit->text().toStdString();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            value = text->toPlainText().toStdString();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            value = combo->currentText().toStdString();
        else if (auto* label = qobject_cast<QLabel*>(w))
            value = label->text().toStdString();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            value = button->text().toStdString();
        return;
    }
    const QString text = toQt(value);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text() != text) {
            label->setText(text);
            AnnounceStatusText(*label);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    }
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
    // Numbers are shown and read in the user's locale (digit grouping of 1,234 or 1.234).
    const QLocale locale;
    std::string text = locale.toString(value).toStdString();
    DDX_Text(dx, id, text);
    if (dx.m_bSaveAndValidate) {
        bool ok = false;
        const int parsed = locale.toInt(QString::fromStdString(text).trimmed(), &ok);
        if (ok)
            value = parsed;
    }
}

void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
    QWidget* first = dx.m_dialog.GetDlgItem(firstId);
    auto* radio = qobject_cast<QAbstractButton*>(first);
    QButtonGroup* group = radio ? radio->group() : nullptr;
    if (!group)
        return;
    const QList<QAbstractButton*> buttons = group->buttons();
    if (dx.m_bSaveAndValidate) {
        value = group->checkedButton() ? group->id(group->checkedButton()) : -1;
        return;
    }
    // An exclusive group refuses to uncheck its last button; lift that for "none".
    group->setExclusive(false);
    for (QAbstractButton* b : buttons)
        b->setChecked(group->id(b) == value);
    group->setExclusive(true);
}

void DDX_Check(CDataExchange& dx, int id, bool& value) {
    auto* box = dx.m_dialog.GetDlgItemAs<QAbstractButton>(id);
    if (!box)
        return;
    if (dx.m_bSaveAndValidate)
        value = box->isChecked();
    else
        box->setChecked(value);
}

// ---- CDialog ----

CDialog::CDialog(int templateId, QWidget* parent) : QDialog(parent), m_nTemplateId(templateId) {}

CDialog::CDialog(DialogTemplate ownTemplate, QWidget* parent)
    : QDialog(parent), m_nTemplateId(ownTemplate.id), m_ownTemplate(std::move(ownTemplate)) {}

CDialog::~CDialog() {
    if (m_pLoop)
        m_pLoop->exit();
}

void CDialog::SetModalObserver(std::function<void(CDialog&)> observer) {
    modalObserver() = std::move(observer);
}

void CDialog::clearControls() {
    killAllTimers();
    // Every deletion changes children(): collect first, then delete through guards, so that a
    // control that took another one with it is not deleted twice.
    std::vector<QPointer<QObject>> doomed;
    for (QObject* child : children()) {
        const bool control = child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow();
        if (control || qobject_cast<QButtonGroup*>(child))
            doomed.emplace_back(child);
    }
    for (const QPointer<QObject>& child : doomed)
        delete child.data();
    m_controls.clear();
    m_radioGroups.clear();
}

QWidget* CDialog::createControl(const ControlTemplate& control, QButtonGroup*& currentGroup) {
    QWidget* w = nullptr;
    if (control.kind != ControlKind::RadioButton || (control.style & ctlGroup))
        currentGroup = nullptr; // any control that starts a group ends the previous radio group
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        w = newPushButton(control, this);
        break;
    case ControlKind::Text: {
        auto* label = new QLabel(captionText(control.caption), this);
        label->setAlignment(textAlignment(control.style));
        label->setWordWrap(true);
        w = label;
        break;
    }
    case ControlKind::Edit:
        w = (control.style & ctlMultiLine) ? newMultiLineEdit(control, this) : newLineEdit(control, this);
        break;
    case ControlKind::ListBox:
        w = newListBox(control, this);
        break;
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(this);
        combo->setEditable(control.style & ctlEditable);
        w = combo;
        break;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(captionText(control.caption), this);
        if (!currentGroup) {
            currentGroup = new QButtonGroup(this);
            m_radioGroups[control.id] = currentGroup;
        }
        currentGroup->addButton(radio, static_cast<int>(currentGroup->buttons().size()));
        w = radio;
        break;
    }
    case ControlKind::CheckBox:
        w = new QCheckBox(captionText(control.caption), this);
        break;
    case ControlKind::GroupBox:
        w = new QGroupBox(captionText(control.caption), this);
        break;
    case ControlKind::Picture:
        w = newPicture(control, this);
        break;
    case ControlKind::ProgressBar:
        w = newProgressBar(this);
        break;
    }
    if (isCommandButton(control.kind)) {
        const int id = control.id;
        connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this, [this, id] { dispatchCommand(id); });
    }
    if (control.kind == ControlKind::RadioButton)
        connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, currentGroup,
                [group = currentGroup] { tabStopOnChosen(*group); });
    w->setGeometry(controlRect(control, *w, width()));
    tagControl(control, *w);
    return w;
}

void CDialog::buildFromTemplate() {
    clearControls();
    m_bEnded = false;
    m_nResult = IDCANCEL;
    const DialogTemplate& t = m_ownTemplate ? *m_ownTemplate : GetDialogTemplate(m_nTemplateId);

    Qt::WindowFlags flags = Qt::Dialog;
    if (t.style & dlgPopup)
        flags = ((t.style & dlgAppWindow) ? Qt::Window : Qt::Dialog) | Qt::FramelessWindowHint;
    if (t.style & dlgCaption) {
        flags = ((t.style & dlgToolWindow) ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowCloseButtonHint;
    }
    if (t.style & dlgSysModal)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    if (!t.caption.empty())
        setWindowTitle(captionText(t.caption));

    // The templates were laid out for a narrow 8-point dialog font; the desktop's sans-serif is
    // wider, so a condensed cut keeps captions such as "TraceSweep Wizard" inside their buttons.
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::SemiCondensed);
    setFont(font);
    setFixedSize(DialogUnitsToPixelsX(t.cx), DialogUnitsToPixelsY(t.cy));

    QButtonGroup* currentGroup = nullptr;
    std::vector<QWidget*> groupBoxes;
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& control : t.controls) {
        QWidget* w = createControl(control, currentGroup);
        widgets.push_back(w);
        if (control.id != IDC_STATIC)
            m_controls[control.id] = w;
        if (control.kind == ControlKind::GroupBox)
            groupBoxes.push_back(w);
    }
    for (std::size_t i = 0; i < widgets.size(); ++i)
        fitCaption(*widgets[i], t.controls[i], t.controls);
    // Frames lie behind the controls they frame, whatever their place in the table.
    for (QWidget* box : groupBoxes)
        box->lower();
}

void CDialog::Create() {
    buildFromTemplate();
    RunGuarded([this] { OnInitDialog(); });
}

int CDialog::DoModal() {
    // A second run of a window that is already running would tear down the controls the first
    // run is showing: bring the running one forward instead.
    if (m_pLoop) {
        raise();
        activateWindow();
        return IDCANCEL;
    }
    if (BuildsControls())
        buildFromTemplate();
    RunGuarded([this] { OnInitDialog(); });
    if (m_bEnded) { // ended itself while initialising: never shown
        OnDestroy();
        return m_nResult;
    }
    if (modalObserver())
        modalObserver()(*this);
    if (!m_bEnded) {
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
        QEventLoop loop;
        m_pLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_pLoop = nullptr;
    }
    killAllTimers();
    hide();
    RunGuarded([this] { OnDestroy(); });
    return m_nResult;
}

void CDialog::EndDialog(int result) {
    m_nResult = result;
    m_bEnded = true;
    killAllTimers();
    hide();
    if (m_pLoop)
        m_pLoop->exit();
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return true;
}

void CDialog::DoDataExchange(CDataExchange&) {}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnTimer(int) {}

void CDialog::OnCommand(int id, std::function<void()> handler) {
    m_commands[id] = std::move(handler);
}

void CDialog::dispatchCommand(int id) {
    const auto it = m_commands.find(id);
    if (it != m_commands.end()) {
        RunGuarded(it->second);
    } else if (id == IDOK) {
        RunGuarded([this] { OnOK(); });
    } else if (id == IDCANCEL) {
        RunGuarded([this] { OnCancel(); });
    }
}

void CDialog::SendCommand(int id) {
    dispatchCommand(id);
}

QWidget* CDialog::GetDlgItem(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.data();
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
    std::string copy = text;
    CDataExchange dx(*this, false);
    DDX_Text(dx, id, copy);
}

std::string CDialog::GetDlgItemText(int id) const {
    std::string text;
    CDataExchange dx(const_cast<CDialog&>(*this), true);
    DDX_Text(dx, id, text);
    return text;
}

void CDialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

void CDialog::SetTabOrder(const std::vector<int>& ids, int firstFocus) {
    QWidget* previous = nullptr;
    for (const int id : ids) {
        QWidget* control = GetDlgItem(id);
        if (control == nullptr)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    // Set before the window shows, the focus lands there when it is activated; a control that
    // cannot take it passes it on down the list.
    auto canFocus = [](const QWidget* w) { return w && w->isEnabled() && !w->isHidden(); };
    QWidget* first = GetDlgItem(firstFocus);
    for (auto it = ids.begin(); !canFocus(first) && it != ids.end(); ++it)
        first = GetDlgItem(*it);
    if (canFocus(first))
        first->setFocus(Qt::TabFocusReason);
}

void CDialog::SetPicture(int id, const QPixmap& picture) {
    if (auto* label = GetDlgItemAs<QLabel>(id)) {
        label->setPixmap(picture);
        if (!picture.isNull())
            label->resize(picture.deviceIndependentSize().toSize());
    }
}

void CDialog::SetProgress(int id, int percent) {
    auto* bar = GetDlgItemAs<QProgressBar>(id);
    if (!bar || bar->value() == percent)
        return;
    // A progress bar repaints itself, and the background under it, the moment its value changes;
    // with updates held it is drawn once, with whatever else the window changed meanwhile.
    bar->setUpdatesEnabled(false);
    bar->setValue(percent);
    bar->setUpdatesEnabled(true);
}

void CDialog::SetTimer(int id, int milliseconds) {
    KillTimer(id);
    m_timers[id] = startTimer(milliseconds, Qt::PreciseTimer);
}

void CDialog::KillTimer(int id) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    killTimer(it->second);
    m_timers.erase(it);
}

void CDialog::killAllTimers() {
    for (const auto& [id, qtId] : m_timers)
        killTimer(qtId);
    m_timers.clear();
}

void CDialog::timerEvent(QTimerEvent* event) {
    // The handler may set or kill timers: look the id up first, then dispatch outside the walk.
    const auto it = std::find_if(m_timers.begin(), m_timers.end(),
                                 [event](const auto& entry) { return entry.second == event->timerId(); });
    if (it == m_timers.end()) {
        QDialog::timerEvent(event);
        return;
    }
    const int ourId = it->first;
    RunGuarded([this, ourId] { OnTimer(ourId); });
}

void CDialog::ShowWindow(int command) {
    switch (command) {
    case SW_HIDE:
        if (isVisible() && !isMinimized())
            m_hiddenAt = pos();
        hide();
        break;
    case SW_MINIMIZE:
        showMinimized();
        break;
    default:
        // A dialog is placed anew (centred) at every show unless the program itself moved it, and
        // a move by the user through the desktop does not count: put it back where it was hidden.
        // Desktops that place windows themselves (Wayland) take this as a wish.
        if (m_hiddenAt && !isVisible())
            move(*m_hiddenAt);
        m_hiddenAt.reset();
        show();
        raise();
        activateWindow();
        break;
    }
}

bool CDialog::RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const FileError& error) {
        ShowMessageBox(this, FileErrorText(error), "Vanexa", MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
}

void CDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        RunGuarded([this] { OnCancel(); });
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return presses the focused push button, else the default one, else means OK.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        for (const auto& [id, w] : m_controls) {
            auto* button = qobject_cast<QPushButton*>(w.data());
            if (button && button->isDefault()) {
                if (button->isEnabled())
                    button->click();
                return;
            }
        }
        dispatchCommand(IDOK);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::closeEvent(QCloseEvent* event) {
    event->ignore(); // the window decides in OnCancel whether it closes
    if (!m_bEnded)
        RunGuarded([this] { OnCancel(); });
}

void CDialog::reject() {
    RunGuarded([this] { OnCancel(); });
}

void CDialog::accept() {
    RunGuarded([this] { OnOK(); });
}
