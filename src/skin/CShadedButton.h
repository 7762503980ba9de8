// Owner-drawn round push button of the skinned windows.
#pragma once

#include <QPushButton>

class CShadedButton : public QPushButton {
    Q_OBJECT
public:
    explicit CShadedButton(QWidget* parent = nullptr);
};
