#pragma once

#include <QString>

// How a read or a write of a vault in the strong format ended, and what the user is told.
namespace StrongFormat {

enum class Status {
    Ok,
    NotStrong,          // the bytes do not start with the strong format's magic
    WrongOrDamaged,     // authentication failed: wrong password, damaged or tampered file
    KeyDoesNotFit,      // a key derived before was for another salt or cost: derive again
    BadParams,          // key derivation settings outside the accepted range
    UnsupportedVersion, // a format or inner version this program does not know
    BadFormat,          // authentic plaintext that is no vault serialization
    NoPassword,         // saving without a master password
    OutOfMemory,
    ReadError,
    WriteError,
    Unavailable, // the crypto library could not start
};

// English, as the command line prints them, and marked for translation under "StrongFormat":
// the window shows them through VaultMessages::translated().
namespace Messages {
inline const QString kWrongOrDamaged =
    QStringLiteral(QT_TRANSLATE_NOOP("StrongFormat", "Wrong password, or the file was damaged."));
inline const QString kBadParams = QStringLiteral(QT_TRANSLATE_NOOP(
    "StrongFormat", "The vault asks for key derivation settings outside the accepted range "
                    "(8 MiB to 4 GiB of memory, 1 to 16 passes). It was not opened."));
inline const QString kUnsupportedVersion = QStringLiteral(QT_TRANSLATE_NOOP(
    "StrongFormat", "The vault was written by a newer version of Trovix and cannot be opened."));
inline const QString kNoPassword = QStringLiteral(
    QT_TRANSLATE_NOOP("StrongFormat", "A vault in the strong format needs a master password."));
inline const QString kOutOfMemory =
    QStringLiteral(QT_TRANSLATE_NOOP("StrongFormat", "Out of memory!"));
inline const QString kUnavailable = QStringLiteral(
    QT_TRANSLATE_NOOP("StrongFormat", "The encryption library could not be started."));
inline const QString kWriteFailed =
    QStringLiteral(QT_TRANSLATE_NOOP("StrongFormat", "The vault could not be written."));
} // namespace Messages

// The user's message for a failed read or write; empty for Ok. Damage, tampering, a wrong
// password and a key that does not fit all read the same, so a file says nothing about why.
// NotStrong, BadFormat, ReadError and WriteError give the vault files' usual texts.
QString message(Status status);

} // namespace StrongFormat
