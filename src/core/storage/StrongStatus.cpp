/*
 * Maps each Status to the user's text, reusing VaultMessages for the cases shared with other vault
 * files and the format's own Messages otherwise.
 */
#include "StrongStatus.h"

#include "VaultMessages.h"

namespace StrongFormat {

QString message(Status status)
{
    switch (status) {
    case Status::Ok:
        return {};
    case Status::NotStrong:
    case Status::BadFormat:
        return VaultMessages::kBadFormat;
    case Status::WrongOrDamaged:
    case Status::KeyDoesNotFit:
        return Messages::kWrongOrDamaged;
    case Status::BadParams:
        return Messages::kBadParams;
    case Status::UnsupportedVersion:
        return Messages::kUnsupportedVersion;
    case Status::NoPassword:
        return Messages::kNoPassword;
    case Status::OutOfMemory:
        return Messages::kOutOfMemory;
    case Status::ReadError:
        return VaultMessages::kErrorReading;
    case Status::WriteError:
        return Messages::kWriteFailed;
    case Status::Unavailable:
        return Messages::kUnavailable;
    }
    // Reached only for a value outside the enum, such as one cast from an integer; it then reads
    // as a wrong password or damage.
    return Messages::kWrongOrDamaged;
}

} // namespace StrongFormat
