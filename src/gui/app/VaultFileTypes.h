#pragma once

#include "Prompt.h"

#include <QString>
#include <QStringList>

// The types the vault file dialogs offer, as name filters, and what each stands for: the
// strong format ("Trovix vault (*.trvx)"), the legacy one ("MyType Files (*.trv)") and any file.
namespace VaultFileTypes {

QString filter(Prompt::VaultFileType type);
// The filters in the order the dialogs list them.
QStringList saveFilters();
QStringList openFilters();
// The type a filter of the list stands for; Any for one not in it.
Prompt::VaultFileType typeOf(const QString& filter);
Prompt::VaultFileType typeOf(VaultFormat format);
// The suffix a name typed without one gets: "trvx" for the strong type, "trv" otherwise.
QString suffix(Prompt::VaultFileType type);

// The format a file chosen with type is written in: the type's own; for any file, the one its
// name's suffix names, else fallback (the vault's current or preselected format).
VaultFormat formatFor(const Prompt::SaveFileChoice& choice, VaultFormat fallback);

} // namespace VaultFileTypes
