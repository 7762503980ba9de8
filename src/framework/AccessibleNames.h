// SPDX-License-Identifier: GPL-3.0-or-later
// Names for assistive technology: what a screen reader says for a window and its controls, the
// tooltips that show the same words to sighted users, label buddies and announced status lines.
#pragma once

#include <QString>

#include <initializer_list>

class CDialog;

// What is said about one control of a template. An empty name keeps the name the control has by
// itself (its caption); the description is also its tooltip, so a sighted user reads the same.
struct ControlNames {
    int id;
    QString name;
    QString description = {};
};

// Names the listed controls of `dialog`; ids the window does not hold are skipped.
void NameControls(CDialog& dialog, std::initializer_list<ControlNames> controls);

// Gives the window its title (what the task switcher and screen readers show, also for a window
// without a caption bar) and the same accessible name, and a description.
void NameWindow(CDialog& dialog, const QString& title, const QString& description = {});

// Makes the template label whose caption (as written in the template) is `caption` the buddy of
// control `fieldId`, so the label names the field and a mnemonic in it moves the focus there.
// Returns false when the window has no such label or control.
bool SetBuddy(CDialog& dialog, const char* caption, int fieldId);

// Makes the template label `caption` the label of the radio group that starts at `firstId`: its
// buddy follows the checked button, so the group is announced with it and the label's mnemonic
// moves the focus into the group without changing the choice. False when either is missing.
bool LabelRadioGroup(CDialog& dialog, const char* caption, int firstId);

// Turns label `id` into a status line: `name` says which status it is, its text is its accessible
// description, and every change of the text is announced (DDX_Text and SetDlgItemText go through
// AnnounceStatusText).
void MakeStatusLine(CDialog& dialog, int id, const QString& name);
// Called by the framework after a label's text changed: announces the new text of a status line.
class QLabel;
void AnnounceStatusText(QLabel& label);

// Shows a read-only one-line field to assistive technology as read-only text, which Qt would
// otherwise offer as an editable field that refuses input. Its text stays readable and selectable.
class QLineEdit;
void ExposeAsReadOnlyText(QLineEdit& field);
