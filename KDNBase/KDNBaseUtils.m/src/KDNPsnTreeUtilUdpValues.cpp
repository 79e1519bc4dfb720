// Services on the CATIA product structure: the values of a reference's
// user-defined properties (through CATIA's automation collection), the
// properties the schema fills from CATIA values, and the inertia of a part.

#include <stdio.h>

#include <string>

#include "CATAutomationTypes.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIAParameters.h"
#include "CATIAProduct.h"
#include "CATIInertia.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATRawCollint.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNLocale.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNPsnTreeUtilLocal.h"
#include "KDNTraceUtil.h"

namespace {

// The user-property collection of a product (one reference, the caller
// releases it); null when there is none.
CATIAParameters* PsnUdpCollection(CATIAProduct* pIAProduct) {
  CATIAParameters* pParameters = NULL;
  // A failed call and a success with a null collection look the same to the callers, who test only
  // the pointer.
  if (FAILED(pIAProduct->get_UserRefProperties(pParameters))) return NULL;
  return pParameters;
}

// One item of the collection (one reference, the caller releases it) with
// its short name and value text; a failed call or a null item fails.
HRESULT PsnUdpItem(CATIAParameters* pParameters, int i, CATIAParameter** ppItem, CATUnicodeString* pusShortName,
                   CATUnicodeString* pusValue) {
  *ppItem = NULL;
  // Automation collections count from 1 and take the index as a variant. On failure nothing has
  // been read yet, so no string has to be freed.
  if (FAILED(pParameters->Item(CATShortVariant(static_cast<short>(i)), *ppItem)) || *ppItem == NULL) return E_FAIL;
  CATBSTR bstrName = NULL, bstrValue = NULL;
  // Both strings are read before either result is looked at, so that one path frees them. If a
  // read fails, *ppItem is still set and the caller still has to release it.
  const HRESULT hrName = (*ppItem)->get_Name(bstrName);
  const HRESULT hrValue = (*ppItem)->ValueAsString(bstrValue);
  *pusShortName = KDNPsnTreeUtilShortName(CATBuildFromBSTR(bstrName));
  *pusValue = CATBuildFromBSTR(bstrValue);
  CATFreeString(bstrName);
  CATFreeString(bstrValue);
  // The error of the name goes first; the result of the value counts only when the name could be
  // read.
  return FAILED(hrName) ? hrName : hrValue;
}

}  // namespace

// Looks the property up on the reference of the given node, as user properties belong to the
// reference and not to the instance. The short name must match exactly. *pusValue is written only
// when the property is found, so the caller's text stays as it was otherwise.
HRESULT KDNPsnTreeUtil::UserDefinedPropertyExists(const CATIProduct_var& spIProductOnPsnNode,
                                                  const CATUnicodeString& usPropertyName, unsigned char* pbExists,
                                                  CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::UserDefinedPropertyExists");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(usPropertyName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  CATIProduct_var spIProductOnReference;
  HRESULT hr = GetReferencePsnNode(spIProductOnPsnNode, &spIProductOnReference, FALSE, TRUE, FALSE);
  // A reference that cannot be reached gives "does not exist" and a success, so a caller cannot
  // tell this case from a missing property by the result.
  if (FAILED(hr) || !spIProductOnReference) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the reference is not available: no property");
    KDN_RETURN_OK;
  }
  // These holders take over the references obtained below, so the many early returns need no
  // release of their own. Being destroyed in reverse order, the collection goes before its
  // product.
  KDNPsnTreeUtilReleased Product, Parameters;
  CATIAProduct* pIAProduct = KDNPsnTreeUtilAutomationOf(spIProductOnReference);
  Product.p = pIAProduct;
  KDN_CHECK_VAR(pIAProduct);
  CATIAParameters* pParameters = PsnUdpCollection(pIAProduct);
  Parameters.p = pParameters;
  // A product without a collection has no user properties, and *pbExists is still FALSE.
  if (pParameters == NULL) KDN_RETURN_OK;
  CATLONG iCount = 0;
  KDN_CHECK_HR(pParameters->get_Count(iCount), "pParameters->get_Count");
  for (int i = 1; i <= iCount; i++) {
    KDNPsnTreeUtilReleased Item;
    CATIAParameter* pItem = NULL;
    CATUnicodeString usShortName, usValue;
    hr = PsnUdpItem(pParameters, i, &pItem, &usShortName, &usValue);
    // The holder takes the item before the result is checked, because PsnUdpItem can fail with an
    // item already handed out.
    Item.p = pItem;
    KDN_CHECK_HR(hr, "pParameters->Item");
    if (usShortName != usPropertyName) continue;
    *pbExists = TRUE;
    if (pusValue) *pusValue = usValue;
    break;
  }
  KDN_RETURN_OK;
}

// Writes the value of an existing property or creates a text property when none has this short
// name. *pbChanged is set to TRUE after a successful write or creation and is never set to FALSE,
// so the caller must initialise it; several calls can then share one flag.
HRESULT KDNPsnTreeUtil::SetUserDefinedPropertyValue(const CATUnicodeString& usPropertyName,
                                                    const CATUnicodeString& usNewValue,
                                                    CATIProduct_var* pspIProductOnReference, unsigned char* pbChanged) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetUserDefinedPropertyValue");
  KDN_CHECK_ASSERT(pspIProductOnReference != NULL);
  KDN_CHECK_VAR(*pspIProductOnReference);
  KDNPsnTreeUtilReleased Product, Parameters;
  CATIAProduct* pIAProduct = KDNPsnTreeUtilAutomationOf(*pspIProductOnReference);
  Product.p = pIAProduct;
  KDN_CHECK_VAR(pIAProduct);
  const KDNLocale Locale;
  CATIAParameters* pParameters = PsnUdpCollection(pIAProduct);
  Parameters.p = pParameters;
  // Unlike UserDefinedPropertyExists, a missing collection is a failure here, because the value
  // could not be stored.
  if (pParameters == NULL) {
    KDN_TRACE_LINE("KDNPsnTreeUtil::SetUserDefinedPropertyValue -> the user defined properties of '",
                   KDNTraceUtil::GetNodeString(*pspIProductOnReference), "' could not be retrieved");
    KDN_RETURN_FAIL;
  }
  // A write CATIA refuses is a plain failure: the caller is not told that a
  // value was written when it was not.
  HRESULT hrResult = S_OK;
  // CATIA can throw from these calls. Inside the block the checks throw instead of returning, so
  // the handlers below run and turn each error into hrResult.
  CATTry {
    CATLONG iCount = 0;
    KDN_CHECK_HR_THROW(pParameters->get_Count(iCount), "pParameters->get_Count");
    bool bFound = false;
    for (int i = 1; i <= iCount && !bFound; i++) {
      KDNPsnTreeUtilReleased Item;
      CATIAParameter* pItem = NULL;
      CATUnicodeString usShortName, usValue;
      const HRESULT hrItem = PsnUdpItem(pParameters, i, &pItem, &usShortName, &usValue);
      Item.p = pItem;
      // An unreadable item stops the search. Going on could miss the wanted property and create a
      // second one with the same name.
      if (FAILED(hrItem) || pItem == NULL) KDN_CHECK_ASSERT_THROW(FALSE);
      if (usShortName != usPropertyName) continue;
      // Set before the comparison and the write, so neither an equal value nor a refused write
      // leads to the creation below.
      bFound = true;
      // An equal value is not written again: the result stays S_OK and *pbChanged is left alone.
      if (usValue == usNewValue) break;
      KDN_TRACE_LINE("KDNPsnTreeUtil::SetUserDefinedPropertyValue -> '", usPropertyName, "': '", usValue, "' -> '",
                     usNewValue, "'");
      CATBSTR bstrValue = NULL;
      CATConvertToBSTR(usNewValue, &bstrValue);
      // The value is passed as text, so CATIA interprets it according to the type of the
      // parameter. Text that does not fit the type can be refused.
      hrResult = pItem->ValuateFromString(bstrValue);
      CATFreeString(bstrValue);
      if (FAILED(hrResult))
        KDN_TRACE_LINE("KDNPsnTreeUtil::SetUserDefinedPropertyValue -> '", usPropertyName, "' not valued");
      else if (pbChanged)
        *pbChanged = TRUE;
    }
    if (!bFound) {
      KDN_TRACE_LINE("KDNPsnTreeUtil::SetUserDefinedPropertyValue -> creating '", usPropertyName, "' = '", usNewValue,
                     "'");
      CATBSTR bstrName = NULL, bstrValue = NULL;
      CATConvertToBSTR(usPropertyName, &bstrName);
      CATConvertToBSTR(usNewValue, &bstrValue);
      CATIAParameter* pCreated = NULL;
      hrResult = pParameters->CreateString(bstrName, bstrValue, pCreated);
      CATFreeString(bstrName);
      CATFreeString(bstrValue);
      // The parameter stays in its collection; only the reference handed out here is given back.
      if (pCreated) pCreated->Release();
      if (FAILED(hrResult))
        KDN_TRACE_LINE("KDNPsnTreeUtil::SetUserDefinedPropertyValue -> '", usPropertyName, "' not created");
      else if (pbChanged)
        *pbChanged = TRUE;
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNPsnTreeUtil::SetUserDefinedPropertyValue -> error caught: '",
                   pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
    // The error has been dealt with, so it is also removed as CATIA's last error. Otherwise a
    // later query of the last error could still return it.
    CATError::CATCleanLastError();
    hrResult = E_FAIL;
  }
  CATCatchOthers {
    KDN_TRACE_LINE("KDNPsnTreeUtil::SetUserDefinedPropertyValue -> error caught");
    hrResult = E_FAIL;
  }
  CATEndTry;
  // Whatever the cause, the caller receives the one general failure code; the details are in the
  // trace.
  if (FAILED(hrResult)) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

// Reads all inertia values in one call and hands them out. The scalar outputs may be NULL. The
// three arrays are mandatory and need room for 9, 9 and 3 values.
HRESULT KDNPsnTreeUtil::GetInertiaInformation(const CATIProduct_var& spIProductOnReference, double* pdMass,
                                              double* pdVolume, double* pdDensity, double* pdArea, double* pdCogX,
                                              double* pdCogY, double* pdCogZ, double* const pdInertiaMatrix,
                                              double* const pdPrincipalAxes, double* const pdPrincipalMoments) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetInertiaInformation");
  KDN_CHECK_VAR(spIProductOnReference);
  KDN_CHECK_ASSERT(pdInertiaMatrix != NULL);
  KDN_CHECK_ASSERT(pdPrincipalAxes != NULL);
  KDN_CHECK_ASSERT(pdPrincipalMoments != NULL);
  const CATIInertia_var spIInertia(spIProductOnReference);
  KDN_CHECK_VAR(spIInertia);
  spIInertia->SetComputationMode(1);
  // The values are read into local variables first, so a failed call leaves the caller's outputs
  // unchanged.
  double dDensity = 0, dMass = 0, dVolume = 0, dArea = 0;
  double dCog[3] = {0}, dMatrix[9] = {0}, dAxes[9] = {0}, dMoments[3] = {0};
  const HRESULT hrRead = spIInertia->GetInertiaValues(dDensity, dMass, dCog, dMatrix, dAxes, dMoments, dVolume, dArea);
  if (FAILED(hrRead)) {
    CATError* pLastError = CATError::CATGetLastError(hrRead);
    KDN_TRACE_LINE("KDNPsnTreeUtil::GetInertiaInformation -> the inertia of '",
                   KDNTraceUtil::GetNodeString(spIProductOnReference), "' could not be read",
                   pLastError ? CATUnicodeString(": ") + pLastError->GetNLSMessage() : CATUnicodeString());
    if (pLastError) pLastError->Release();
    KDNErrorUtil::ForgetError(hrRead);
    KDN_RETURN_FAIL;
  }
  if (pdMass) *pdMass = dMass;
  if (pdVolume) *pdVolume = dVolume;
  if (pdDensity) *pdDensity = dDensity;
  if (pdArea) *pdArea = dArea;
  // The centre of gravity comes as one array of three coordinates and is handed out in single
  // values, each of them optional.
  if (pdCogX) *pdCogX = dCog[0];
  if (pdCogY) *pdCogY = dCog[1];
  if (pdCogZ) *pdCogZ = dCog[2];
  for (int i = 0; i < 9; i++) {
    pdInertiaMatrix[i] = dMatrix[i];
    pdPrincipalAxes[i] = dAxes[i];
  }
  for (int i = 0; i < 3; i++) pdPrincipalMoments[i] = dMoments[i];
  KDN_RETURN_OK;
}

// Fills the user properties that the schema ties to CATIA values. CatiaInfos[i] names the source
// and PropertyNames[i] the property to be written. "CatiaLevel" is written for all node types, the
// inertia values only for parts.
HRESULT KDNPsnTreeUtil::UpdateUserDefinedPropertyValues(CATIProduct_var* pspIProductOnReference) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::UpdateUserDefinedPropertyValues");
  KDN_CHECK_ASSERT(pspIProductOnReference != NULL);
  KDN_CHECK_VAR(*pspIProductOnReference);
  CATListValCATUnicodeString CatiaInfos, PropertyNames;
  CATRawCollint UsedAsFloat;
  KDN_CHECK_HR(KDNSchemaUtil::GetUpdateUdpInformation(&CatiaInfos, &PropertyNames, &UsedAsFloat),
               "KDNSchemaUtil::GetUpdateUdpInformation");
  const KDNIPsnNode_var spIPsnNode(*pspIProductOnReference);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
  const bool bIsPart = usPsnNodeType == usCATPART;

  const char* const kInertiaInfos[] = {"Mass", "Volume", "Density", "Area", "CtrOfGravX", "CtrOfGravY", "CtrOfGravZ"};
  // Gives the position of a name in kInertiaInfos, or -1 for other names. The position is also the
  // index in dValues: "CtrOfGravY" gives 5, and dValues[5] receives the y coordinate of the centre
  // of gravity.
  auto InertiaIndex = [&](const CATUnicodeString& usInfo) {
    for (int k = 0; k < 7; k++)
      if (usInfo == kInertiaInfos[k]) return k;
    return -1;
  };
  // Computing inertia can be expensive on a large part, so it is done only if the schema asks for
  // at least one of the values, and then once for all of them.
  bool bInertiaNeeded = false;
  for (int i = 1; i <= CatiaInfos.Size(); i++)
    if (InertiaIndex(CatiaInfos[i]) >= 0) bInertiaNeeded = true;

  const KDNLocale Locale;
  double dValues[7] = {0};  // in the order of kInertiaInfos
  bool bInertiaRead = false;
  if (bInertiaNeeded && bIsPart) {
    double dMatrix[9], dAxes[9], dMoments[3];
    // The order of the arguments must follow kInertiaInfos. Swapping two of them would write, for
    // example, the volume into the mass property without any error.
    const HRESULT hr = GetInertiaInformation(*pspIProductOnReference, &dValues[0], &dValues[1], &dValues[2],
                                             &dValues[3], &dValues[4], &dValues[5], &dValues[6], dMatrix, dAxes,
                                             dMoments);
    // A failure is not passed on, so "CatiaLevel" can still be written; bInertiaRead stays false
    // and the inertia properties keep their old values.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNPsnTreeUtil::UpdateUserDefinedPropertyValues -> could not retrieve inertia information !");
    } else {
      bInertiaRead = true;
    }
  }
  // The loop ends with the shorter list, so a source without a property name is ignored.
  for (int i = 1; i <= CatiaInfos.Size() && i <= PropertyNames.Size(); i++) {
    const CATUnicodeString& usInfo = CatiaInfos[i];
    CATUnicodeString usValue;
    if (usInfo == "CatiaLevel") {
      KDNGlobVarsUtil::GetCatiaInformation(&usValue);
    } else if (!bIsPart) {
      continue;
    } else if (InertiaIndex(usInfo) >= 0) {
      // No value is made up for inertia that could not be read.
      if (!bInertiaRead) continue;
      usValue = KDNPsnTreeUtilNumber(dValues[InertiaIndex(usInfo)]);
    } else {
      KDN_TRACE_LINE("KDNPsnTreeUtil::UpdateUserDefinedPropertyValues -> invalid CATIA info '", usInfo, "'");
      continue;
    }
    // A failed write ends the method. Properties written before it keep their new values, and the
    // later ones are not attempted.
    KDN_CHECK_HR(SetUserDefinedPropertyValue(PropertyNames[i], usValue, pspIProductOnReference, NULL),
                 "SetUserDefinedPropertyValue");
  }
  KDN_RETURN_OK;
}

namespace {

// Keeps the writing of standard properties on for its lifetime.
class PsnStdPropsWriting {
 public:
  PsnStdPropsWriting() = default;
  // A copy would switch the setting off a second time, possibly while the original still needs it.
  PsnStdPropsWriting(const PsnStdPropsWriting&) = delete;
  PsnStdPropsWriting& operator=(const PsnStdPropsWriting&) = delete;
  HRESULT SwitchOn() {
    const HRESULT hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE);
    // After a failed switch the destructor has nothing to undo.
    m_bOn = SUCCEEDED(hr);
    return hr;
  }
  HRESULT SwitchOff() {
    // Cleared before the call, so the destructor does not try again even if this call fails. The
    // error goes to the caller, which the destructor could not do.
    m_bOn = false;
    return KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE);
  }
  ~PsnStdPropsWriting() {
    // Covers the early returns between SwitchOn and SwitchOff. The setting always ends at FALSE,
    // not at the value it had before, so two of these objects must not overlap.
    if (m_bOn) KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE));
  }

 private:
  bool m_bOn = false;
};

}  // namespace

// Brings the properties of the PDM node onto the reference of the given product. As instances
// share their reference, the change shows on all of them.
HRESULT KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(const KDNIPdmNode_var& spIPdmNode,
                                                  CATIProduct_var* pspIProductOnPsnNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetPdmPropertiesToPsnNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnPsnNode);
  CATIProduct_var spIProductOnReference;
  HRESULT hr = GetReferencePsnNode(*pspIProductOnPsnNode, &spIProductOnReference, TRUE, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProductOnReference);

  // Switched on only after the reference has been found, and destroyed on each way out, so a
  // failed check below does not leave writing enabled for later operations.
  PsnStdPropsWriting Writing;
  hr = Writing.SwitchOn();
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetWritePsnNodeStdProps");
  const KDNIPsnNode_var spIPsnNodeOnReference = spIProductOnReference;
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  hr = spIPsnNodeOnReference->SetReferenceCatiaAttrsChecked(TRUE);
  KDN_CHECK_HR(hr, "spIPsnNodeOnReference->SetReferenceCatiaAttrsChecked");
  hr = KDNSyncUtil::CheckCatiaReferenceProperties(spIPdmNode, &spIProductOnReference);
  KDN_CHECK_HR(hr, "KDNSyncUtil::CheckCatiaReferenceProperties");
  // Switched off explicitly on the normal path so that a failure is reported; the destructor would
  // swallow it.
  hr = Writing.SwitchOff();
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetWritePsnNodeStdProps");
  KDN_RETURN_OK;
}
