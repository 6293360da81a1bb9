#pragma once

// The strong vault format in one include: detection (StrongHeader.h), key derivation
// (StrongKdf.h), reading (StrongReader.h), writing (StrongWriter.h) and the messages
// (StrongStatus.h). docs/strong-format.md describes the bytes.
#include "StrongHeader.h"
#include "StrongKdf.h"
#include "StrongReader.h"
#include "StrongStatus.h"
#include "StrongWriter.h"
