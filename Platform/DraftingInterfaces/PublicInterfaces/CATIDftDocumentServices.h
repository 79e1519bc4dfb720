#ifndef CATIDftDocumentServices_h
#define CATIDftDocumentServices_h
// The drafting services of a document.
//
// Stand-in rules: every document offers them (an extension of the late type
// "CATDocument"); only a drawing document ("CATDrawing") gives a drawing.
// The root container of a drawing document offers CATICkeParmFactory and
// CATIParmPublisher (its parameter set is the drawing's).

#include "CATMacForIUnknown.h"

extern const IID IID_CATIDftDocumentServices;

class CATIDftDocumentServices : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The document's drawing queried for iIID, with one reference for the
  // caller. E_POINTER for a null output; E_FAIL (null output) for a document
  // that is no drawing document, E_NOINTERFACE when the drawing does not
  // offer iIID.
  virtual HRESULT GetDrawing(const IID& iIID, void** oDrawing) = 0;
};

CATDeclareHandler(CATIDftDocumentServices, CATBaseUnknown);

#endif
