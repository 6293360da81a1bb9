#pragma once

#include "ClipboardCommands.h"
#include "EditCommands.h"
#include "FieldCommands.h"
#include "HealthCommands.h"
#include "ImportCommands.h"
#include "LockCommands.h"
#include "SearchCommands.h"
#include "app/VaultSession.h"

class CTrovixDoc;
class FinderSplitter;
class Prompt;
class TreeViewPort;

// The window's command controllers, one per subject. Each works on the document and the
// prompt seam, and reaches the view only through TreeViewPort.
struct Controllers
{
    Controllers(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view, FinderSplitter& splitter);

    VaultSession files;
    EditCommands edit;
    ClipboardCommands clipboard;
    FieldCommands fields;
    SearchCommands search;
    ImportCommands imports;
    HealthCommands health;
    LockCommands lock;
};
