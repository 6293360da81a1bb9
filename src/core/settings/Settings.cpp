#include "Settings.h"

namespace {

void store(bool on, qint32& flag)
{
    if (on != (flag != 0))
        flag = on ? 1 : 0;
}

} // namespace

Settings settingsFromFlags(const TrovixSettings& flags)
{
    Settings s;
    s.openRecentFile = flags.OpenRecentFile != 0;
    s.minimizeAfterCopy = flags.MinimazeAfterCopy != 0;
    s.maskPassword = flags.MaskPassword != 0;
    s.saveOldPassword = flags.SaveOldPassword != 0;
    s.clearClipboard = flags.ClearClipboard != 0;
    s.searchFields = SearchFields{flags.ffName != 0, flags.ffLogin != 0, flags.ffURL != 0,
                                  flags.ffCustom != 0, flags.ffComment != 0};
    return s;
}

void storeSettingsInFlags(const Settings& s, TrovixSettings& flags)
{
    store(s.openRecentFile, flags.OpenRecentFile);
    store(s.minimizeAfterCopy, flags.MinimazeAfterCopy);
    store(s.maskPassword, flags.MaskPassword);
    store(s.saveOldPassword, flags.SaveOldPassword);
    store(s.clearClipboard, flags.ClearClipboard);
    store(s.searchFields.name, flags.ffName);
    store(s.searchFields.login, flags.ffLogin);
    store(s.searchFields.url, flags.ffURL);
    store(s.searchFields.custom, flags.ffCustom);
    store(s.searchFields.comment, flags.ffComment);
}
