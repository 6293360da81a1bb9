#pragma once

#include "UrlOpener.h"

#include <QStringList>

// Records every target, without starting anything.
class RecordingOpener : public UrlOpener
{
public:
    QStringList targets;
    bool open(const QString& target) override
    {
        targets << target;
        return true;
    }
};
