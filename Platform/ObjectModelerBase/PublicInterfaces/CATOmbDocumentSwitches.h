#ifndef CATOmbDocumentSwitches_H
#define CATOmbDocumentSwitches_H

// Test switches of the stand-in's documents that only a few tests need, kept
// out of CATDocument.h.

#include "IUnknown.h"

class CATDocument;

// With iFails set the document's automation interface cannot tell whether
// the document is saved (its get_Saved fails).
void CATOmbSetSavedQueryFails(CATDocument& ioDocument, CATBoolean iFails);

#endif
