#ifndef KDNDrawingUtil_h
#define KDNDrawingUtil_h
// The knowledge parameters of drawings: read, write (creating the missing
// ones) and set from the drawing attributes of a PDM file object.
//
// Only parameters of type "String" or "Real" count. A requested name also
// matches the parameter named "Drawing\" and that name. Values travel as text
// under the "C" numeric locale. A Real value is compared as a number: a
// parameter whose current value and the new value are the same number (10.5
// and 10.50) is left as it is. A document changed by a write is marked
// modified, also when the write fails after changing it.
//
// The session can make CATIA the master of a drawing attribute (update
// direction "CadToPdm"): such an attribute is neither changed nor created
// from PDM values unless the writer ignores directions.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATListValCATUnicodeString;
#include "CATRawCollint.h"
class KDNIPdmNode_var;

enum KDNDrwAttrModification {
  KDN_DRW_ATTR_MODIF_ALL = 0,              // an existing parameter gets the new value
  KDN_DRW_ATTR_MODIF_ONLY_CREATE_NEW = 1,  // existing parameters keep theirs
};

class KDNDrawingUtil {
 public:
  // Appends name and value of every readable parameter (names with a "\"
  // only when they begin with it).
  static HRESULT GetAllParametersFromDrawing(CATDocument* pDocument, CATListValCATUnicodeString* pvParamName,
                                             CATListValCATUnicodeString* pvParamValue);
  // One value per requested name (empty when not found) and, when asked, one
  // found flag (1/0) per name; both outputs are refilled.
  static HRESULT GetParameterFromDrawing(CATDocument* pDocument, const CATListValCATUnicodeString& vParamName,
                                         CATListValCATUnicodeString* pvParamValue, CATRawCollint* pFoundFlags);
  // Writes the values into the existing parameters (by mode and direction),
  // creates the missing ones as text parameters, marks the document modified
  // when something changed; *pbChanged (may be null) receives whether it did.
  static HRESULT SetParameterToDrawing(CATDocument* pDocument, const CATListValCATUnicodeString& vParamName,
                                       const CATListValCATUnicodeString& vParamValue,
                                       KDNDrwAttrModification DrwAttrModification, unsigned char* pbChanged,
                                       const unsigned char& bIgnoreUpdateDirection);
  // The PDM file object's drawing attributes into the drawing, unless the
  // session maps attributes only for current files and the object is
  // read-only or not the latest version. With pOnlyNames only the attributes
  // of those names are written.
  static HRESULT SetDrawingAttributesFromPdm(const KDNIPdmNode_var& spIPdmNodeOnFile, CATDocument* pDrwDoc,
                                             KDNDrwAttrModification DrwAttrModification, unsigned char* pbChanged,
                                             const CATListValCATUnicodeString* pOnlyNames = NULL);
};

#endif
