// SPDX-License-Identifier: GPL-3.0-or-later
// Our small dialog framework over QDialog: windows built from a template table, modal runs that
// return IDOK or IDCANCEL, data exchange between members and controls, numeric timers, and one
// guard that reports a FileError of any handler in a message box and keeps the window open.
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/Win32Ids.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class CDialog;
class FileError;
class QAbstractButton;
class QButtonGroup;
class QEventLoop;
class QPixmap;
class QPushButton;

// One direction of a data exchange: members into controls (false) or controls into members (true).
class CDataExchange {
public:
    CDataExchange(CDialog& dialog, bool saveAndValidate) : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CDialog& m_dialog;
    const bool m_bSaveAndValidate;
};

// Labels, edit fields, combo boxes and buttons: their text.
void DDX_Text(CDataExchange& dx, int id, std::string& value);
// The same for a number shown as decimal text; text that is not a number leaves `value` as it is.
void DDX_Text(CDataExchange& dx, int id, int& value);
// Radio group starting at `firstId`: index of the checked button in template order, -1 for none.
void DDX_Radio(CDataExchange& dx, int firstId, int& value);
// The same for a group whose buttons stand for the values of the enum `E` in template order (the
// first button for 0); with no button checked, `value` stays as it is.
template <class E>
requires std::is_enum_v<E>
void DDX_Radio(CDataExchange& dx, int firstId, E& value) {
    int index = static_cast<int>(value);
    DDX_Radio(dx, firstId, index);
    if (dx.m_bSaveAndValidate && index >= 0)
        value = static_cast<E>(index);
}
// Check box: true when checked.
void DDX_Check(CDataExchange& dx, int id, bool& value);

// The file-error message: names the file and the cause in plain words.
std::string FileErrorText(const FileError& error);

// What a skin supplies to the controls the framework builds: owner-drawn push buttons and the
// pictures of picture controls, by bitmap id. The framework knows no skin of its own: until one
// is set, owner-drawn buttons are plain push buttons and picture controls stay empty.
struct ControlSkin {
    std::function<QPushButton*(QWidget* parent)> makeOwnerDrawnButton;
    std::function<QPixmap(int bitmapId)> loadBitmap;
};
// Used by every control built from then on; UI thread only.
void SetControlSkin(ControlSkin skin);

// Property of every control built from a template: its caption as the template writes it (before
// translation), by which a window finds its labels, which share the id IDC_STATIC.
inline constexpr const char* kTemplateCaptionProperty = "vanexaTemplateCaption";
// Property of a picture control built from a template: the number of the bitmap it shows, so that
// probes can ask the skin what it drew over it.
inline constexpr const char* kPictureBitmapProperty = "vanexaPictureBitmap";

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);
    // A window built from a template of its own rather than one of the program's resources.
    explicit CDialog(DialogTemplate ownTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    // Builds the window afresh from its template, runs OnInitDialog and, unless the window ended
    // itself there, shows it modally until EndDialog. Returns the value given to EndDialog.
    int DoModal();
    // Builds the window and runs OnInitDialog without showing it or running a loop (tests).
    void Create();
    // Ends the modal run with `result`; the window hides at once.
    void EndDialog(int result);
    bool IsModalRunning() const { return m_pLoop != nullptr; }
    int Result() const { return m_nResult; }
    int TemplateId() const { return m_nTemplateId; }

    // Moves member values into the controls (false) or the controls into the members (true).
    bool UpdateData(bool saveAndValidate = true);

    QWidget* GetDlgItem(int id) const;
    template <class T> T* GetDlgItemAs(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void EnableDlgItem(int id, bool enable);
    // Keyboard order: Tab visits the controls `ids` in this order, which follows the layout (top to
    // bottom, left to right); `firstFocus` (0: the first of `ids`) has the focus when the window
    // opens. Tab passes over disabled and hidden controls as usual. Call after the controls exist.
    void SetTabOrder(const std::vector<int>& ids, int firstFocus = 0);
    // Shows `bitmapId` in picture control `id` (a null pixmap clears it).
    void SetPicture(int id, const QPixmap& picture);
    // Sets progress bar `id` to `percent`, drawn with the window's next paint.
    void SetProgress(int id, int percent);

    // Timers keep their numeric ids and repeat until killed, as the platform's window timers do.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    bool HasTimer(int id) const { return m_timers.count(id) != 0; }

    // SW_HIDE, SW_SHOW, SW_MINIMIZE. A window hidden with SW_HIDE comes back with SW_SHOW at the
    // place it had, also when the user moved it there.
    void ShowWindow(int command);

    // Runs `handler`; a FileError is reported in the file-error box and the rest is skipped.
    // Returns false when an error was reported.
    bool RunGuarded(const std::function<void()>& handler);
    // Sends a command as if its control had been clicked (the guard included).
    void SendCommand(int id);

    // Test hook: called with every window that has initialised in DoModal, before it is shown.
    static void SetModalObserver(std::function<void(CDialog&)> observer);

protected:
    virtual bool OnInitDialog(); // shows the member values in the controls
    virtual void OnOK();         // reads the controls, ends with IDOK
    virtual void OnCancel();     // ends with IDCANCEL
    virtual void OnTimer(int id);
    virtual void OnDestroy() {} // after a modal run ends, before DoModal returns
    // False for a window that works unseen and ends while initialising (the main window of a
    // right-click start): DoModal then builds none of its controls.
    virtual bool BuildsControls() const { return true; }
    virtual void DoDataExchange(CDataExchange& dx);
    // Registers the handler of control `id` (button, radio, check box); it survives rebuilds.
    void OnCommand(int id, std::function<void()> handler);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

public slots:
    void reject() override;
    void accept() override;

private:
    void buildFromTemplate();
    void clearControls();
    QWidget* createControl(const ControlTemplate& control, QButtonGroup*& currentGroup);
    void dispatchCommand(int id);
    void killAllTimers();

    int m_nTemplateId;
    std::optional<DialogTemplate> m_ownTemplate;
    int m_nResult = IDCANCEL;
    bool m_bEnded = false;
    QEventLoop* m_pLoop = nullptr;
    std::map<int, QPointer<QWidget>> m_controls;
    std::map<int, QButtonGroup*> m_radioGroups; // by the id of the group's first button
    std::map<int, std::function<void()>> m_commands;
    std::map<int, int> m_timers;      // our id -> Qt timer id
    std::optional<QPoint> m_hiddenAt; // where SW_HIDE found the window
};
