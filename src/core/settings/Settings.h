#pragma once

#include "search/FindItem.h"
#include "settings/TrovixSettings.h"

// The user's options as the program uses them. The settings file keeps them as ten 32-bit
// numbers (TrovixSettings); only SettingsStore and the two functions below see those.
struct Settings
{
    bool openRecentFile = true;
    bool minimizeAfterCopy = false;
    bool maskPassword = true;
    bool saveOldPassword = true;
    bool clearClipboard = true;
    // The fields a search looks at.
    SearchFields searchFields;
    // The options beyond the ten flags, kept under names of their own.
    SecurityOptions security;

    bool operator==(const Settings&) const = default;
};

// Any non-zero number is on, as a hand-edited file may hold 2 or -1.
Settings settingsFromFlags(const TrovixSettings& flags);
// Writes the options back into the numbers they came from: a flag whose meaning did not
// change keeps its number (a 2 stays a 2), a changed one becomes 1 or 0.
void storeSettingsInFlags(const Settings& settings, TrovixSettings& flags);
