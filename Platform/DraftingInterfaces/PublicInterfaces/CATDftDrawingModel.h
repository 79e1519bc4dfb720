#ifndef CATDftDrawingModel_h
#define CATDftDrawingModel_h
// Building the content of a drawing document in the stand-in session: its
// parameters and design tables (session state, see CATIDrawing.h).

#include "CATIDrawing.h"
#include "CATUnicodeString.h"

class CATDocument;

class CATDftDrawingModel {
 public:
  // The drawing of a drawing document; null for any other document.
  static CATIDrawing_var GetDrawing(CATDocument& iDocument);
  // A new parameter of the drawing (CATKnowledgeModel::NewParameter), e.g.
  // "Drawing\Scale" of type "Real" with the value "2".
  static HRESULT AddParameter(CATDocument& iDocument, const CATUnicodeString& iName,
                              const CATUnicodeString& iTypeName, const CATUnicodeString& iValue,
                              CATBoolean iHasValue = TRUE);
};

#endif
