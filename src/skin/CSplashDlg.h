// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window of a normal start: the splash picture fading in, held, fading out.
#pragma once

#include "framework/CDialog.h"

// One fade step; re-armed with 30 ms per step, or 2500 ms for the hold at full opacity.
inline constexpr int IDT_FADE = 19367;
// Ends the splash.
inline constexpr int IDT_SPLASH_END = 101;

class CSplashDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kFadeStep = 17; // 255 = 15 steps
    static constexpr int kFadeTickMs = 30;
    static constexpr int kHoldMs = 2500;

    explicit CSplashDlg(QWidget* parent = nullptr);

    int FadePhase() const { return m_nFadePhase; }
    int Alpha() const { return m_nAlpha; }
    bool MayClose() const { return m_bMayClose; }

protected:
    // Starts invisible (opacity 0) and arms the first fade step.
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    void OnTimer(int id) override;
    // Enter, Escape and closing the window do nothing until the sequence has ended.
    void OnOK() override;
    void OnCancel() override;

private:
    void fadeStep();

    int m_nFadePhase = 0; // 0 fading in; 1 holding, then fading out
    int m_nAlpha = 0;     // opacity shown at the next step, 0 to 255
    bool m_bMayClose = false;
};
