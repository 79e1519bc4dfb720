#ifndef CATDftDrawingModel_h
#define CATDftDrawingModel_h
// Building the content of a drawing document in the stand-in session: its
// parameters, design tables and sheets (session state, see CATIDrawing.h).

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
  // A new sheet named iName after the drawing's last one; E_FAIL for a
  // document that is no drawing document, E_INVALIDARG for an empty name or
  // the name of a sheet the drawing has.
  static HRESULT AddSheet(CATDocument& iDocument, const CATUnicodeString& iName);
};

#endif
