// SPDX-License-Identifier: GPL-3.0-or-later
// The radio-button indicator of the skinned windows: checked, a dark dot on a white disc with the
// white visible all round it; unchecked, an empty white ring. The chosen level reads at a glance
// on either green. Radio buttons and check boxes both show the keyboard focus as a light frame
// edged in dark green around their label, and underline their mnemonic only while Alt is held.
#pragma once

class QWidget;

// Gives every radio button that is a child of `window` the skin's indicator, and radio buttons and
// check boxes the skin's focus frame. Other controls keep the desktop's style. Safe to call again after the window
// rebuilt its controls.
void UseSkinRadioIndicators(QWidget* window);
