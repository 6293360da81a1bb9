/*
 * Maps between vault file types, the name filter strings shown in file dialogs, file suffixes and
 * vault formats. typeOf recognises a filter by comparing it with filter() of each type, so both
 * sides go through the same translation. formatFor turns a Save As choice into a format, by the
 * filter first and then by the file's suffix.
 */
#include "VaultFileTypes.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace VaultFileTypes {

QString filter(Prompt::VaultFileType type)
{
    switch (type) {
    case Prompt::VaultFileType::Strong:
        return QCoreApplication::translate("QtPrompt", "Trovix vault (*.trvx)");
    case Prompt::VaultFileType::Legacy:
        return QCoreApplication::translate("QtPrompt", "MyType Files (*.trv)");
    case Prompt::VaultFileType::Any:
        break;
    }
    // Any, and any value the switch does not name, gives the all-files filter.
    return QCoreApplication::translate("QtPrompt", "All Files (*)");
}

QStringList saveFilters()
{
    // Saving offers the strong type first.
    return {filter(Prompt::VaultFileType::Strong), filter(Prompt::VaultFileType::Legacy),
            filter(Prompt::VaultFileType::Any)};
}

QStringList openFilters()
{
    // The legacy type stays first: most vaults are still in it.
    return {filter(Prompt::VaultFileType::Legacy), filter(Prompt::VaultFileType::Strong),
            filter(Prompt::VaultFileType::Any)};
}

Prompt::VaultFileType typeOf(const QString& chosen)
{
    for (Prompt::VaultFileType type :
         {Prompt::VaultFileType::Strong, Prompt::VaultFileType::Legacy})
        if (chosen == filter(type))
            return type;
    // A string matching neither filter, the all-files one included, gives Any.
    return Prompt::VaultFileType::Any;
}

Prompt::VaultFileType typeOf(VaultFormat format)
{
    // Every format other than Strong maps to the legacy type.
    return format == VaultFormat::Strong ? Prompt::VaultFileType::Strong
                                         : Prompt::VaultFileType::Legacy;
}

QString suffix(Prompt::VaultFileType type)
{
    // Legacy and Any both give trv.
    return type == Prompt::VaultFileType::Strong ? QStringLiteral("trvx") : QStringLiteral("trv");
}

VaultFormat formatFor(const Prompt::SaveFileChoice& choice, VaultFormat fallback)
{
    switch (choice.type) {
    case Prompt::VaultFileType::Strong:
        return VaultFormat::Strong;
    case Prompt::VaultFileType::Legacy:
        return VaultFormat::Legacy;
    case Prompt::VaultFileType::Any:
        break;
    }
    // The suffix is compared without case: "a.TRVX" under "All Files" gives Strong, while
    // "notes.txt" gives the fallback.
    const QString suffix = QFileInfo(choice.path).suffix();
    if (suffix.compare(QLatin1String("trvx"), Qt::CaseInsensitive) == 0)
        return VaultFormat::Strong;
    if (suffix.compare(QLatin1String("trv"), Qt::CaseInsensitive) == 0)
        return VaultFormat::Legacy;
    return fallback;
}

} // namespace VaultFileTypes
