#ifndef KDNCadDocumentRegistration_h
#define KDNCadDocumentRegistration_h
// Registers the root product of a CATIA document in PDM as a CAD document of
// its own (an auxiliary file): its file part number and representation type
// as the new object's attributes.

#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "KDNIPdmObjNode.h"

namespace KDNCadDocumentRegistration {

// The new object in *opNewFile. With bWarnWithoutRepTypeAttribute, a session
// that names no representation-type attribute is told in the information
// list (the registration goes on).
HRESULT Register(const CATIProduct_var& iRoot, const CATUnicodeString& iPartNumber,
                 const CATUnicodeString& iRepTypeAttribute, const CATUnicodeString& iRepTypeValue,
                 bool bWarnWithoutRepTypeAttribute, KDNIPdmObjNode_var* opNewFile);

}  // namespace KDNCadDocumentRegistration

#endif
