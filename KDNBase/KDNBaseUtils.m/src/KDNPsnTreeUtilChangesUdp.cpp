// Services on the CATIA product structure: the user-defined properties of a
// reference, its bounding box and its inertia values, compared with what the
// PDM server holds and put into the records an update sends.

#include <cstdio>
#include <string>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIAParameters.h"
#include "CATIAProduct.h"
#include "CATIInertia.h"  // CATAsmInertiaValues: the values in the order of the read
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMathBox.h"
#include "KDNBomType.h"
#include "KDNBoundingBoxAttributes.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLocale.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNPsnTreeUtilLocal.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

namespace kdn_psntree_udp {

// The short name and value of a collection item.
HRESULT ReadItem(CATIAParameters* pParams, int i, CATUnicodeString* pusShortName, CATUnicodeString* pusValue) {
  // The results of both getters are kept and checked only at the end, so the parameter is released
  // and both strings are freed before a failed check leaves the function. The index goes to CATIA
  // unchanged, and the callers in this file count from 1.
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ReadUserProperty");
  CATIAParameter* pParam = NULL;
  HRESULT hr = pParams->Item(CATShortVariant(static_cast<short>(i)), pParam);
  KDN_CHECK_HR(hr, "pParams->Item");
  KDN_CHECK_ASSERT(pParam != NULL);
  CATBSTR bstrName = NULL, bstrValue = NULL;
  const HRESULT hrName = pParam->get_Name(bstrName);
  const HRESULT hrValue = pParam->ValueAsString(bstrValue);
  // The two strings belong to this function, not to the parameter, so they can still be converted
  // after the release.
  pParam->Release();
  *pusShortName = KDNPsnTreeUtilShortName(CATBuildFromBSTR(bstrName));
  *pusValue = CATBuildFromBSTR(bstrValue);
  CATFreeString(bstrName);
  CATFreeString(bstrValue);
  KDN_CHECK_HR(hrName, "pParam->get_Name");
  KDN_CHECK_HR(hrValue, "pParam->ValueAsString");
  KDN_RETURN_OK;
}

// The user-property collection of the product's reference: *ppParams null
// when the reference is not loaded or has no collection.
HRESULT UserProperties(const CATIProduct_var& spIProduct, CATIAParameters** ppParams, int* piCount) {
  // On success with a non-null *ppParams the caller owns one reference and must release it. Both
  // outputs are cleared first and set only after the count has been read, so a caller never sees a
  // collection without its count.
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::UserProperties");
  *ppParams = NULL;
  *piCount = 0;
  const CATIProduct_var spReference = spIProduct->GetReferenceProduct();
  if (!spReference) {
    KDN_TRACE("the reference of '", KDNTraceUtil::GetNodeString(spIProduct), "' is not loaded");
    KDN_RETURN_OK;
  }
  const CATIAProduct_var spIAProduct(spReference);
  KDN_CHECK_VAR(spIAProduct);
  CATIAParameters* pParams = NULL;
  // A collection that cannot be fetched counts as "no user properties" and not as an error, so
  // callers test the pointer as well as the result.
  if (FAILED(spIAProduct->get_UserRefProperties(pParams)) || !pParams) KDN_RETURN_OK;
  CATLONG iCount = 0;
  const HRESULT hr = pParams->get_Count(iCount);
  // The release has to come before the check, because the check leaves the function and the caller
  // has not been given the pointer yet.
  if (FAILED(hr)) pParams->Release();
  KDN_CHECK_HR(hr, "pParams->get_Count");
  *ppParams = pParams;
  *piCount = iCount;
  KDN_RETURN_OK;
}

// The inertia names an update reports, with the number of values of each.
struct InertiaName {
  const char* pszName;
  // InertiaText uses this as the loop bound over the matching array of CATAsmInertiaValues, so it
  // must not exceed the length of that array. Single values do not go through the loop.
  int iCount;
  // Adds one blank after the last number, so moments 1, 2 and 3 become "1 2 3 " and not "1 2 3".
  // SameNumbers drops that blank again before it compares.
  bool bTrailingBlank;
};
// The spelling of each name is a key: it is compared exactly with the names listed in the session
// attribute, with the branches of InertiaText, and is used as the attribute name on the PDM node.
// A name added here without a branch in InertiaText would be reported as "0".
const InertiaName kInertiaNames[] = {
    {"CadInertiaMatrix", 9, false}, {"CadPricipalAxis", 9, false}, {"CadPrincipalMoments", 3, true},
    {"CadDensity", 1, false},       {"CadMass", 1, false},         {"CadVolume", 1, false},
    {"CadArea", 1, false},          {"CadCOGX", 1, false},         {"CadCOGY", 1, false},
    {"CadCOGZ", 1, false}};

// The values of a reference's geometry, read in one call
// (KDNPsnTreeUtil::GetInertiaInformation). A read that fails fails: no value
// is made up.
HRESULT ReadInertia(const CATIProduct_var& spIProduct, CATAsmInertiaValues* pValues) {
  // The read goes into a local structure, so *pValues stays untouched when it fails. The addresses
  // follow the parameter order of GetInertiaInformation (mass, volume, density, area, centre of
  // gravity, matrix, axes, moments); most are plain double pointers, so the compiler would not
  // notice two of them swapped.
  CATAsmInertiaValues v;
  const HRESULT hr = KDNPsnTreeUtil::GetInertiaInformation(spIProduct, &v.mass, &v.volume, &v.density, &v.area,
                                                           &v.cog[0], &v.cog[1], &v.cog[2], v.matrix, v.axes,
                                                           v.moments);
  if (SUCCEEDED(hr)) *pValues = v;
  return hr;
}

// The values of one inertia name as "%g" numbers separated by one blank.
CATUnicodeString InertiaText(const InertiaName& Name, const CATAsmInertiaValues& v) {
  // Stays null for the single-value names, which is how the code below tells a scalar in dScalar
  // from an array.
  const double* pValues = nullptr;
  double dScalar = 0;
  const std::string name = Name.pszName;
  if (name == "CadInertiaMatrix") pValues = v.matrix;
  else if (name == "CadPricipalAxis") pValues = v.axes;
  else if (name == "CadPrincipalMoments") pValues = v.moments;
  else if (name == "CadDensity") dScalar = v.density;
  else if (name == "CadMass") dScalar = v.mass;
  else if (name == "CadVolume") dScalar = v.volume;
  else if (name == "CadArea") dScalar = v.area;
  else if (name == "CadCOGX") dScalar = v.cog[0];
  else if (name == "CadCOGY") dScalar = v.cog[1];
  else if (name == "CadCOGZ") dScalar = v.cog[2];
  if (!pValues) return KDNPsnTreeUtilNumber(dScalar, "%g");
  CATUnicodeString usText;
  for (int i = 0; i < Name.iCount; i++) {
    if (i > 0) usText.Append(" ");
    usText.Append(KDNPsnTreeUtilNumber(pValues[i], "%g"));
  }
  if (Name.bTrailingBlank) usText.Append(" ");
  return usText;
}

// Whether the PDM text holds the same numbers as the CATIA text once both are
// written with "%g" (what the server stores is what an update sent).
bool SameNumbers(const CATUnicodeString& usCatia, const CATUnicodeString& usPdm) {
  // The PDM text is split at blanks, and each number is parsed and written again with "%g". For
  // example "7.850  2.0" becomes "7.85 2" and equals a CATIA text "7.85 2". As "%g" keeps six
  // significant digits, a difference beyond them does not count as a change.
  CATListValCATUnicodeString PdmItems;
  const std::u16string& units = usPdm.GetUnits();
  CATUnicodeString usNormal;
  size_t start = 0;
  bool bFirst = true;
  // The last item ends at units.size(), so start becomes size + 1 and the loop stops. An empty PDM
  // text makes one pass without an item and leaves usNormal empty, which cannot equal a CATIA text
  // that holds a number.
  while (start <= units.size()) {
    size_t end = units.find(u' ', start);
    if (end == std::u16string::npos) end = units.size();
    // Leading, trailing and doubled blanks give empty pieces, which are skipped, so the spacing of
    // the PDM text has no influence on the result.
    if (end > start) {
      double d = 0;
      // A piece that is not a finite number makes the texts different, so the caller sends the
      // CATIA value in place of the unreadable one.
      if (!KDNStringUtil::ReadFiniteNumber(CATUnicodeString(std::u16string_view(units).substr(start, end - start)), &d))
        return false;
      if (!bFirst) usNormal.Append(" ");
      usNormal.Append(KDNPsnTreeUtilNumber(d, "%g"));
      bFirst = false;
    }
    start = end + 1;
  }
  // Only a single trailing blank is removed, which is what InertiaText adds for names with
  // bTrailingBlank. usNormal never ends with a blank, so without this step such a name would look
  // changed on each update.
  CATUnicodeString usCatiaTrimmed = usCatia;
  if (usCatiaTrimmed.GetLengthInChar() > 0 && usCatiaTrimmed.GetUnits().back() == u' ')
    usCatiaTrimmed = CATUnicodeString(std::u16string_view(usCatia.GetUnits()).substr(0, usCatia.GetUnits().size() - 1));
  return usNormal == usCatiaTrimmed;
}

}  // namespace kdn_psntree_udp

using namespace kdn_psntree_udp;

// The name of the marking property comes from the schema, and the product is then asked for a
// property of that name. The output is FALSE from the start, so a missing property and an
// unrecognised value give the same answer.
HRESULT KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute(const CATIProduct_var& spIProduct,
                                                                 unsigned char* pbContainsAttribute) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbContainsAttribute != NULL);
  *pbContainsAttribute = FALSE;
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usName;
  HRESULT hr = KDNSchemaUtil::GetStandardPartUserDefPropAttribute(&usName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetStandardPartUserDefPropAttribute");
  // An empty name means the schema defines no such property; the answer stays FALSE and the
  // product is not searched.
  if (usName.GetLengthInChar() == 0) KDN_RETURN_OK;
  unsigned char bExists = FALSE;
  CATUnicodeString usValue;
  hr = UserDefinedPropertyExists(spIProduct, usName, &bExists, &usValue);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::UserDefinedPropertyExists");
  // The comparison is exact: "1", "true" and "TRUE" count, while "True" or "yes" do not.
  if (bExists && (usValue == "1" || usValue == "true" || usValue == "TRUE")) *pbContainsAttribute = TRUE;
  KDN_RETURN_OK;
}

// Appends to both lists without clearing them, one name and one value per property, so entry n of
// one belongs to entry n of the other if they were of equal length on entry. A reference that is
// not loaded adds nothing and still succeeds.
HRESULT KDNPsnTreeUtil::GetAllUserDefinedProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                    CATListValCATUnicodeString* pPropertyNames,
                                                    CATListValCATUnicodeString* pPropertyValues) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetAllUserDefinedProperties");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pPropertyNames != NULL);
  KDN_CHECK_ASSERT(pPropertyValues != NULL);
  KDNLocale CLocale;
  CATIAParameters* pParams = NULL;
  int iCount = 0;
  HRESULT hr = UserProperties(spIProductOnPsnNode, &pParams, &iCount);
  KDN_CHECK_HR(hr, "UserProperties");
  if (!pParams) KDN_RETURN_OK;
  // The collection counts from 1. The first failed read ends the loop instead of leaving the
  // function, so the release below is reached on each path. The items read before the failure
  // remain in the lists.
  for (int i = 1; i <= iCount && SUCCEEDED(hr); i++) {
    CATUnicodeString usName, usValue;
    hr = ReadItem(pParams, i, &usName, &usValue);
    if (SUCCEEDED(hr)) {
      pPropertyNames->Append(usName);
      pPropertyValues->Append(usValue);
    }
  }
  pParams->Release();
  KDN_CHECK_HR(hr, "pParams->Item");
  KDN_RETURN_OK;
}

// Builds on the overload above and packs its lists into three attributes of the record: display
// names, names and values. Nothing is compared with the PDM server here, so unchanged properties
// are included too.
HRESULT KDNPsnTreeUtil::GetAllUserDefinedProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                    KDNChangedCatiaPropertiesInfo* pAllUserDefProps) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetAllUserDefinedProperties");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pAllUserDefProps != NULL);
  CATListValCATUnicodeString Names, Values;
  HRESULT hr = GetAllUserDefinedProperties(spIProductOnPsnNode, &Names, &Values);
  KDN_CHECK_HR(hr, "GetAllUserDefinedProperties");
  // Display names and names are both made from the CATIA names, as no PDM entry is consulted that
  // could give a different name. The three texts keep the same order, which ties a value to its
  // name.
  CATUnicodeString usDisplay, usNames, usValues;
  KDN_CHECK_HR(KDNStringUtil::ConvertKdnInfoStringList(Names, &usDisplay), "KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_HR(KDNStringUtil::ConvertKdnInfoStringList(Names, &usNames), "KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_HR(KDNStringUtil::ConvertKdnInfoStringList(Values, &usValues), "KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_HR(pAllUserDefProps->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetUDPDisplayNamesAttribute(), usDisplay),
               "pAllUserDefProps->AppendChangedCatiaProperty");
  KDN_CHECK_HR(pAllUserDefProps->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetUDPNamesAttribute(), usNames),
               "pAllUserDefProps->AppendChangedCatiaProperty");
  KDN_CHECK_HR(pAllUserDefProps->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetUDPValuesAttribute(), usValues),
               "pAllUserDefProps->AppendChangedCatiaProperty");
  KDN_RETURN_OK;
}

// Success does not promise a box: without a reference the function returns OK and leaves *pMathBox
// as it was. A caller therefore passes in an empty box and tests IsEmpty() afterwards, as
// GetChangedBoundingBoxProperties does. A box that cannot be measured is a failure.
HRESULT KDNPsnTreeUtil::GetBoundingBox(const CATIProduct_var& spIProductOnPsnNode, unsigned char bLoadIfNotLoaded,
                                       CATMathBox* pMathBox) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetBoundingBox");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pMathBox != NULL);
  CATIProduct_var spReference;
  HRESULT hr = GetReferencePsnNode(spIProductOnPsnNode, &spReference, bLoadIfNotLoaded, FALSE, FALSE);
  if (FAILED(hr) || !spReference) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no reference for '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode), "'");
    KDN_RETURN_OK;
  }
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(NULL != pFrmLayout);
  // The window of the document that holds the product; failing that, the
  // current window, but only when it shows that very document: a window of
  // another document does not show the product and would give a wrong box.
  CATFrmEditor* pFrmEditor = NULL;
  CATFrmWindow* pFrmWindow = NULL;
  // Both steps must succeed to use the product's own window. If either fails or yields no window,
  // the error is dropped and the current window is tried.
  hr = GetFrmEditorPtrFromPsnNode(spIProductOnPsnNode, &pFrmEditor);
  if (SUCCEEDED(hr) && pFrmEditor) hr = KDNDocUtil::GetFirstWindowPtrOfEditor(pFrmEditor, &pFrmWindow);
  if (FAILED(hr) || !pFrmWindow) {
    KDNErrorUtil::ForgetError(hr);
    pFrmWindow = pFrmLayout->GetCurrentWindow();
    KDN_CHECK_ASSERT(NULL != pFrmWindow);
    CATUnicodeString usFileType;
    hr = KDNFileUtil::GetFileType(pFrmWindow, &usFileType);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileType");
    // The type test turns away windows such as a drawing before their editor and document are
    // looked at.
    if (usFileType != "CATProduct" && usFileType != "CATPart") {
      KDN_TRACE("no window shows '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode), "'");
      KDN_RETURN_FAIL;
    }
    pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT(NULL != pFrmEditor);
    CATDocument* pProductDocument = NULL;
    hr = GetDocumentPtrFromPsnNode(spIProductOnPsnNode, &pProductDocument, FALSE, FALSE);
    // The documents are compared by pointer, so it must be the same open document and not merely
    // one of the same name. The null test stops a product without a document from matching an
    // editor without one.
    if (FAILED(hr) || pProductDocument == NULL || pFrmEditor->GetDocument() != pProductDocument) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("the current window does not show the document of '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode),
                "'");
      KDN_RETURN_FAIL;
    }
  }
  // The measurement goes into a local box, so a failed or empty result does not overwrite the
  // caller's box.
  CATMathBox Box;
  hr = KDNVisUtil::GetModelBoundingBox(spIProductOnPsnNode, pFrmWindow, pFrmEditor, &Box);
  if (FAILED(hr) || Box.IsEmpty()) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the bounding box of '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode), "' could not be measured");
    KDN_RETURN_FAIL;
  }
  *pMathBox = Box;
  KDN_RETURN_OK;
}

// Adds either all six limits or none. OK with nothing added means there is no PDM file node, no
// box to report, or a PDM box that already matches; a box that could not be measured returns a
// failure instead.
HRESULT KDNPsnTreeUtil::GetChangedBoundingBoxProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                        KDNChangedCatiaPropertiesInfo* pChangedProps,
                                                        unsigned char bLoadIfNotLoaded) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedBoundingBoxProperties");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pChangedProps != NULL);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmCatiaFileNode(spIProductOnPsnNode, &spIPdmNode);
  if (FAILED(hr) || !spIPdmNode) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no PDM CATIA file node");
    KDN_RETURN_OK;
  }
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  // The node may be a relation. The box is read from and recorded on the object at its right end,
  // so the relation is replaced by that object before the node goes into the record.
  if (!!spIPdmRelNode) {
    KDNIPdmObjNode_var spRight;
    hr = spIPdmRelNode->GetRightObject(&spRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    spIPdmNode = spRight;
    KDN_CHECK_VAR(spIPdmNode);
  }
  // The node is set before the comparison, so the record can name a node while holding no
  // property. Callers cannot take a set node as a sign of change.
  hr = pChangedProps->SetPdmProdStrucNode(spIPdmNode);
  KDN_CHECK_HR(hr, "pChangedProps->SetPdmProdStrucNode");
  CATMathBox PdmBox;
  unsigned char bPdmBoxValid = FALSE;
  hr = KDNInfoUtil::GetBoundingBoxFromPdm(spIPdmNode, &PdmBox, &bPdmBoxValid);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetBoundingBoxFromPdm");
  CATMathBox CatiaBox;
  hr = GetBoundingBox(spIProductOnPsnNode, bLoadIfNotLoaded, &CatiaBox);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no bounding box for '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode), "': nothing is sent");
    KDN_RETURN_FAIL;
  }
  // Catches the case where GetBoundingBox succeeded without a reference and wrote nothing. Without
  // this test the limits of an empty box would be handled as real ones.
  if (CatiaBox.IsEmpty()) KDN_RETURN_OK;
  // Without a valid PDM box there is nothing to compare with, so the CATIA box is sent as it is.
  if (bPdmBoxValid) {
    unsigned char bEqual = FALSE;
    hr = KDNInfoUtil::CompareBoundingBoxInfo(CatiaBox, PdmBox, &bEqual);
    KDN_CHECK_HR(hr, "KDNInfoUtil::CompareBoundingBoxInfo");
    if (bEqual) KDN_RETURN_OK;
  }
  // The limits are filled as minimum and maximum of X, then Y, then Z. The Names array below
  // follows the same order, and the two are paired by index, so they must be changed together.
  double dLimits[6] = {0, 0, 0, 0, 0, 0};
  KDN_CHECK_HR(CatiaBox.GetLimits(dLimits[0], dLimits[1], dLimits[2], dLimits[3], dLimits[4], dLimits[5]),
               "CatiaBox.GetLimits");
  KDNSchema* pSchema = NULL;
  hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);
  KDNBoundingBoxAttributes* pNames = NULL;
  hr = pSchema->GetBoundingBoxAttributesPtr(&pNames);
  KDN_CHECK_HR(hr, "pSchema->GetBoundingBoxAttributesPtr");
  KDN_CHECK_ASSERT(pNames != NULL);
  KDNLocale CLocale;
  const CATUnicodeString* Names[6] = {&pNames->GetXMinAttr(), &pNames->GetXMaxAttr(), &pNames->GetYMinAttr(),
                                      &pNames->GetYMaxAttr(), &pNames->GetZMinAttr(), &pNames->GetZMaxAttr()};
  // "%.16e" writes 17 significant digits, enough to restore a double exactly when it is read back;
  // 12.5 becomes 1.2500000000000000e+01. The "%g" used for inertia values would round a limit to
  // six digits.
  for (int i = 0; i < 6; i++) (void)pChangedProps->AppendChangedCatiaProperty(*Names[i], KDNPsnTreeUtilNumber(dLimits[i], "%.16e"));
  KDN_RETURN_OK;
}

// The session attribute selects which inertia values are reported, as a comma-separated list such
// as "CadMass,CadCOGX". spIPdmNode may be null; there is then nothing to compare with and each
// recognised name is added.
HRESULT KDNPsnTreeUtil::GetChangedInertiaAttributes(const KDNIPdmNode_var& spIPdmNode, const CATIProduct_var& spIProduct,
                                                    KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedInertiaAttributes");
  KDN_CHECK_ASSERT(pChangedCatPropsOfProdStrucNode != NULL);
  // Asked once per part node and missing in most sessions: a missing
  // attribute is answered without an error to build and forget.
  static const CATUnicodeString usInertiaAttrName("CadInertiaAttributes");
  CATUnicodeString usNames;
  if (!KDNPdmSessionUtil::PdmSessionStringAttrExists(usInertiaAttrName, &usNames) || usNames.GetLengthInChar() == 0)
    KDN_RETURN_OK;
  CATListValCATUnicodeString Items;
  HRESULT hr = KDNStringUtil::ConvertStringToList(usNames, ",", &Items);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  CATAsmInertiaValues Values;
  // One read serves all names in the list, so the reported values come from the same state of the
  // geometry.
  hr = ReadInertia(spIProduct, &Values);
  if (FAILED(hr)) {
    // Nothing is sent rather than zeros: the server keeps its values.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("could not retrieve inertia information !");
    KDN_RETURN_OK;
  }
  KDNLocale CLocale;
  for (int i = 1; i <= Items.Size(); i++) {
    const InertiaName* pName = nullptr;
    for (const InertiaName& Name : kInertiaNames)
      if (Items[i] == Name.pszName) pName = &Name;
    // An unknown name is traced and skipped, so one wrong entry in the session attribute does not
    // keep the other values from being sent.
    if (!pName) {
      KDN_TRACE("'", Items[i], "' is no inertia value: skipped");
      continue;
    }
    const CATUnicodeString usText = InertiaText(*pName, Values);
    if (!!spIPdmNode) {
      CATUnicodeString usPdmText;
      CATBoolean bExists = FALSE;
      hr = spIPdmNode->GetKdnInfoAttr(Items[i], &usPdmText, FALSE, &bExists, FALSE);
      KDNErrorUtil::ForgetError(hr);
      // A value is left out only when the attribute was read, exists and holds the same numbers.
      // In every other case the CATIA text is added, so an attribute that does not exist on the
      // node yet is sent as well.
      if (SUCCEEDED(hr) && bExists && SameNumbers(usText, usPdmText)) continue;
    }
    hr = pChangedCatPropsOfProdStrucNode->AppendChangedCatiaProperty(Items[i], usText);
    KDN_CHECK_HR(hr, "pChangedCatPropsOfProdStrucNode->AppendChangedCatiaProperty");
  }
  KDN_RETURN_OK;
}

// The loop runs over the PDM entries, so a CATIA property the server does not know is not
// reported. *pbPdmToCadPropertyChanged may be null; it is only ever raised to TRUE here, so its
// earlier value survives when no such property differs.
HRESULT KDNPsnTreeUtil::GetChangedUserDefinedProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                        KDNChangedCatiaPropertiesInfo* pChangedUserDefProps,
                                                        unsigned char* pbPdmToCadPropertyChanged,
                                                        unsigned char bIncludeCadToPdmProperties) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedUserDefinedProperties");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pChangedUserDefProps != NULL);
  const KDNILinkToKdn_var spILinkToKdn(spIProductOnPsnNode);
  KDN_CHECK_VAR(spILinkToKdn);
  const KDNIPsnNode_var spIPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  KDNBomType BomType = KDN_BOM_TYPE_NONBOM;
  HRESULT hr = spIPsnNode->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPdmBomInfo");
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  // Parts of the BOM are compared with their product structure node when the session uses the BOM
  // part structure; everything else is compared with the node of the CATIA file. The record and
  // the PDM lists below both use the node chosen here.
  if (KDNPdmSessionUtil::UseBomPartStructure() && BomType != KDN_BOM_TYPE_NONBOM) {
    hr = spILinkToKdn->ProdStrucPdmNodeExists(&bExists, &spIPdmNode, NULL);
    KDN_CHECK_HR(hr, "spILinkToKdn->ProdStrucPdmNodeExists");
  } else {
    hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE);
    KDN_CHECK_HR(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
  }
  if (!bExists) KDN_RETURN_OK;
  KDN_CHECK_VAR(spIPdmNode);
  hr = pChangedUserDefProps->SetPdmProdStrucNode(spIPdmNode);
  KDN_CHECK_HR(hr, "pChangedUserDefProps->SetPdmProdStrucNode");
  unsigned char bDefined = FALSE;
  hr = KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, KDNPdmSessionUtil::GetUDPNamesAttribute(), &bDefined, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
  // A node type without the attribute for the property names cannot hold user properties, so there
  // is nothing to compare or to send.
  if (!bDefined) KDN_RETURN_OK;
  CATListValCATUnicodeString OrigUserPropsNameList, OrigUserPropsValueList, OrigUserPropsDisplayList,
      OrigUserPropsUpdateDirectionList;
  hr = KDNInfoUtil::GetUserDefPropsFromPdm(spIPdmNode, &OrigUserPropsNameList, &OrigUserPropsValueList,
                                           &OrigUserPropsDisplayList, &OrigUserPropsUpdateDirectionList);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetUserDefPropsFromPdm");
  // The four lists are read in parallel by the index k below, so their lengths must agree before
  // the loop starts.
  KDN_CHECK_ASSERT(OrigUserPropsDisplayList.Size() == OrigUserPropsValueList.Size());
  KDN_CHECK_ASSERT(OrigUserPropsDisplayList.Size() == OrigUserPropsNameList.Size());
  KDN_CHECK_ASSERT(OrigUserPropsDisplayList.Size() == OrigUserPropsUpdateDirectionList.Size());

  KDNLocale CLocale;
  CATIAParameters* pParams = NULL;
  int iCount = 0;
  hr = UserProperties(spIProductOnPsnNode, &pParams, &iCount);
  KDN_CHECK_HR(hr, "UserProperties");
  // Each PDM entry looks through the CATIA properties in collection order for
  // the first of its short name; an item is read from CATIA when a look first
  // reaches it and kept for the entries after it.
  CATListValCATUnicodeString CatiaNames, CatiaValues;
  CATListValCATUnicodeString DisplayNames, PdmNames, Values;
  // With CATIA properties A, B, C and PDM entries B, A, the first entry reads items 1 and 2 and
  // finds B at 2. The second finds A at 1 in the kept lists, and C is never read.
  for (int k = 1; k <= OrigUserPropsDisplayList.Size() && SUCCEEDED(hr); k++) {
    int iFound = 0;
    for (int i = 1; pParams && i <= iCount && !iFound; i++) {
      // Items are read strictly in order, so i is at most one past the kept ones and each Append
      // lands at index i. Skipping an item here would shift all later names and values.
      if (i > CatiaNames.Size()) {
        CATUnicodeString usName, usValue;
        hr = ReadItem(pParams, i, &usName, &usValue);
        if (FAILED(hr)) break;
        CatiaNames.Append(usName);
        CatiaValues.Append(usValue);
      }
      if (CatiaNames[i] == OrigUserPropsDisplayList[k]) iFound = i;
    }
    // Leaves the outer loop too after a failed read; without it the entry would be traced as
    // missing from the CATProduct. The collection is released after the loop, before the error is
    // returned.
    if (FAILED(hr)) break;
    if (!iFound) {
      KDN_TRACE("the property '", OrigUserPropsDisplayList[k], "' is not in the CATProduct");
      continue;
    }
    // Values are compared as text, so "10" and "10.0" count as different, unlike the inertia
    // values.
    if (CatiaValues[iFound] == OrigUserPropsValueList[k]) continue;
    const CATUnicodeString& usDirection = OrigUserPropsUpdateDirectionList[k];
    // For this direction the PDM value leads: the difference is only signalled through the flag
    // and the CATIA value is not sent.
    if (usDirection == "PdmToCad") {
      if (pbPdmToCadPropertyChanged) *pbPdmToCadPropertyChanged = TRUE;
      continue;
    }
    // Only "CadToPdm" entries depend on the caller's switch. An entry with any direction other
    // than the two named here is added whenever its value differs.
    if (usDirection == "CadToPdm" && !bIncludeCadToPdmProperties) continue;
    DisplayNames.Append(OrigUserPropsDisplayList[k]);
    PdmNames.Append(OrigUserPropsNameList[k]);
    Values.Append(CatiaValues[iFound]);
  }
  if (pParams) pParams->Release();
  KDN_CHECK_HR(hr, "pParams->Item");
  CATUnicodeString usDisplay, usNames, usValues;
  KDN_CHECK_HR(KDNStringUtil::ConvertKdnInfoStringList(DisplayNames, &usDisplay), "KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_HR(KDNStringUtil::ConvertKdnInfoStringList(PdmNames, &usNames), "KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_HR(KDNStringUtil::ConvertKdnInfoStringList(Values, &usValues), "KDNStringUtil::ConvertKdnInfoStringList");
  // The three lists grow together, so testing one is enough. When nothing differs no attribute is
  // added, as empty lists in the record would be taken for changed properties.
  if (DisplayNames.Size() > 0) {
    KDN_CHECK_HR(pChangedUserDefProps->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetUDPDisplayNamesAttribute(), usDisplay),
                 "pChangedUserDefProps->AppendChangedCatiaProperty");
    KDN_CHECK_HR(pChangedUserDefProps->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetUDPNamesAttribute(), usNames),
                 "pChangedUserDefProps->AppendChangedCatiaProperty");
    KDN_CHECK_HR(pChangedUserDefProps->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetUDPValuesAttribute(), usValues),
                 "pChangedUserDefProps->AppendChangedCatiaProperty");
  }
  KDN_RETURN_OK;
}
