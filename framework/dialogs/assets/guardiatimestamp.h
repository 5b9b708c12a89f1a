#pragma once

class CTesalDoc;

// The guard every maintenance dialog runs right before it writes a row of the
// declaration (insert, update or delete). It works on the document of the
// host's active form window: when another user changed the declaration since
// that document read it, the document reports it (message 1125) and nothing
// may be written; otherwise the declaration is stamped with a fresh time and
// the write may go ahead. Without an active document the user is told that
// nothing was saved. Returns whether the write may go ahead.
bool PasarGuardiaTimeStamp();

// The same on a document the dialog was handed (none: refused as above).
bool PasarGuardiaTimeStamp(CTesalDoc* pDoc);
