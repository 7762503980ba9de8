// Owner-drawn round push button of the skinned windows.
#include "skin/CShadedButton.h"

CShadedButton::CShadedButton(QWidget* parent) : QPushButton(parent) {}
