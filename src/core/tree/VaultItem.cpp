#include "VaultItem.h"

#include <QDateTime>

VaultTime currentVaultTime()
{
    return QDateTime::currentSecsSinceEpoch();
}
