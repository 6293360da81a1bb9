#include "PasswordFields.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

QCheckBox* makeShowPasswordBox(QWidget* parent, const QList<QLineEdit*>& fields)
{
    auto* box =
        new QCheckBox(QCoreApplication::translate("PasswordFields", "&Show password"), parent);
    box->setObjectName(QStringLiteral("showPassword"));
    auto apply = [fields](bool shown) {
        for (QLineEdit* field : fields)
            field->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    };
    apply(false);
    QObject::connect(box, &QCheckBox::toggled, parent, apply);
    return box;
}
