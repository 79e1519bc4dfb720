#ifndef CATIDrawing_h
#define CATIDrawing_h
// The drawing of a drawing document ("CATDrawing").
//
// Stand-in rules: every drawing document has one drawing, made on first use
// and kept as long as the document. The drawing is a feature
// (CATISpecObject, named "Drawing") and a knowledge publisher
// (CATIParmPublisher): its parameters and design tables are session state
// (CATDftDrawingModel), not written to the document's file. The drawing's
// sheets are counted only.

#include "CATMacForIUnknown.h"

extern const IID IID_CATIDrawing;

class CATIDrawing : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The number of sheets (a new drawing has one).
  virtual int GetSheetCount() = 0;
};

CATDeclareHandler(CATIDrawing, CATBaseUnknown);

#endif
