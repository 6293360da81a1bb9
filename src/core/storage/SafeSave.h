#pragma once

#include "MessageSink.h"
#include "vault/FileIdentity.h"

#include <QString>

#include <functional>

class QSaveFile;

// The one way a vault file is written, whatever its format: into a temporary file beside it,
// then an atomic replace. Only a regular file is replaced; a replaced file keeps its owner,
// group and mode, a new one is readable by its owner only, and the folder is synced after
// the rename. On any failure the old file stays byte for byte and the message names the file
// and the system's reason.
namespace SafeSave {

// Writes the whole new content into the open file. On failure it returns false with the
// error number of the failed write in *errorNumber (0 when there is none), or with
// *handled set when it has told the user itself.
struct WriteFailure
{
    int errorNumber = 0;
    bool handled = false;
};
using Writer = std::function<bool(QSaveFile& file, WriteFailure* failure)>;

struct ReplaceOptions
{
    // The file at path as it was last read or written. When a file is there and it is no
    // longer this one, it is left alone: nothing is written, no message is shown, and
    // *changedOnDisk is set. Checked once the new content is complete, just before the
    // replace. Null: no check (a new file, or the user chose to overwrite).
    FileIdentity expected;
    bool* changedOnDisk = nullptr;
    // Receives the identity of the new file, its digest taken of the bytes as they were
    // written.
    FileIdentity* written = nullptr;
};

bool replaceFile(const QString& path, MessageSink& messages, const Writer& write,
                 const ReplaceOptions& options = {});

// The reason a write failed. Qt's text for a failed write or commit can be "Unknown error"
// although the system said exactly why (a full disk, a quota, a file-size limit).
QString failureReason(const QSaveFile& file, int errorNumber);

} // namespace SafeSave
