/*
 * Gives each controller the shared document, prompt and view. Clipboard and lock receive edit and
 * files, which are declared earlier and so built first.
 */
#include "Controllers.h"

#include "app/CTrovixDoc.h"

Controllers::Controllers(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view,
                         FinderSplitter& splitter)
    : files(doc.vault(), prompt), edit(doc, prompt, view), clipboard(doc, prompt, view, edit),
      fields(doc, prompt, view), search(doc, splitter), imports(doc, prompt, view),
      health(doc, view), lock(doc, files)
{
}
