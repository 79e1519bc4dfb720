#ifndef CATMmrPartModel_h
#define CATMmrPartModel_h
// Building the content of a Part document in the stand-in session: bodies,
// their component features and string attributes, their hide state and the
// materials applied to the part or to a body. The host and tests use it to
// give a part the state a user would have made in CATIA.
//
// The part object of a Part document (CATIPrtContainer::GetPart) offers
// CATIPrtPart, CATIPartRequest and CATIMaterialSupport. Bodies and component
// features are CATISpecObject with CATISpecAttrAccess (string attributes);
// bodies also offer CATIMaterialSupport and CATIMechanicalVisu. The content
// lives as long as the document and is session state: it is not written to
// the document's file.

#include "IUnknown.h"
#include "CATISpecObject.h"
#include "CATUnicodeString.h"

class CATDocument;

class CATMmrPartModel {
 public:
  // A new body (type "Body", or another feature type such as
  // "CompParametersFeature") appended to the part's bodies. The first body
  // becomes the main body unless SetMainBody says otherwise. Null when the
  // document is not a Part.
  static CATISpecObject_var AddBody(CATDocument& iPartDocument, const CATUnicodeString& iName,
                                    const CATUnicodeString& iType = "Body");
  // Makes the body the main body; a null handle leaves the part without one.
  static HRESULT SetMainBody(CATDocument& iPartDocument, const CATISpecObject_var& iBody);
  // A new component feature aggregated by the feature.
  static CATISpecObject_var AddComponent(const CATISpecObject_var& iFather, const CATUnicodeString& iName,
                                         const CATUnicodeString& iType);
  // Sets a string attribute of a body or component (a new key is appended).
  static HRESULT SetStringAttribute(const CATISpecObject_var& iFeature, const char* iKey,
                                    const CATUnicodeString& iValue);
  static HRESULT SetHidden(const CATISpecObject_var& iBody, CATBoolean iHidden);
  // Whether the body offers CATIMechanicalVisu (it does by default).
  static HRESULT SetOffersVisu(const CATISpecObject_var& iBody, CATBoolean iOffers);
  // Applies the material of that name to the part object (iSupport from
  // CATIPrtContainer::GetPart) or to a body. With iMaterialMissing the
  // application stays but leads to no material object.
  static HRESULT ApplyMaterial(const CATBaseUnknown_var& iSupport, const CATUnicodeString& iMaterialName,
                               CATBoolean iMaterialMissing = FALSE);
  static HRESULT RemoveMaterial(const CATBaseUnknown_var& iSupport);

  // Test switches: the next n calls of GetAllBodies / GetMainBody /
  // GetHideState fail.
  static void FailNextGetAllBodies(int n);
  static void FailNextGetMainBody(int n);
  static void FailNextGetHideState(int n);
  static void ResetTestSwitches();
};

#endif
