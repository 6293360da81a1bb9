#pragma once

#include <QList>

class QCheckBox;
class QLineEdit;
class QWidget;

// A "Show password" check box for password fields: they start masked, so a master password
// is not on screen for anyone behind the user, and one click shows what was typed.
QCheckBox* makeShowPasswordBox(QWidget* parent, const QList<QLineEdit*>& fields);
