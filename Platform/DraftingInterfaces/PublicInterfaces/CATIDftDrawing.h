#ifndef CATIDftDrawing_h
#define CATIDftDrawing_h
// The drafting view of the drawing of a drawing document, as the document's
// drafting services hand it out (CATIDftDocumentServices::GetDrawing).
//
// Stand-in rules: the same object as the document's CATIDrawing; its active
// sheet is the drawing's current sheet.

#include "CATISheet.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIDftDrawing;

class CATIDftDrawing : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The active sheet, with one reference for the caller. E_POINTER for a
  // null output; E_FAIL (null output) when no sheet is active.
  virtual HRESULT GetActiveSheet(CATISheet** oActiveSheet) = 0;
};

CATDeclareHandler(CATIDftDrawing, CATBaseUnknown);

#endif
