// The knowledge parameters of drawings.

#include "KDNDrawingUtil.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "CATCkeGlobalFunctions.h"
#include "CATDocument.h"
#include "CATICkeParm.h"
#include "CATICkeParmFactory.h"
#include "CATIDftDocumentServices.h"
#include "CATIDrawing.h"
#include "CATIParmPublisher.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATISpecObject_var.h"
#include "CATRawCollint.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNLocale.h"
#include "KDNPdmSessionUtil.h"

namespace {

// The doubled backslash is an escape, so the prefix ends in a single one: "Title" becomes
// "Drawing\Title".
const char* const kKDNDrwDrawingPath = "Drawing\\";

// What the parameter operations reach of a drawing document.
struct KDNDrwAccess {
  // Kept after the reading is done because SetParameterToDrawing adds new parameters to the set
  // published by this container.
  CATBaseUnknown_var spRootContainer;
  // Obtained from the root container and used to create the parameters a drawing doesn't have yet.
  CATICkeParmFactory_var spCkeParmFactory;
  // The parameters published by the drawing, counted from 1.
  CATListValCATISpecObject_var Children;
};

// The common first step of reading and writing. Access is filled only after the last check has
// passed, so after a failure it is unchanged and must not be used.
HRESULT KDNDrwReach(CATDocument* pDocument, KDNDrwAccess& Access) {
  KDN_DEBUG_SCOPE("KDNDrawingUtil::GetParameters");
  CATBaseUnknown_var spRootContainer;
  // A document without a root container is the missing container.
  HRESULT hr = KDNDocUtil::GetRootContainerFromDocumentPtr(pDocument, &spRootContainer);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // Turning the failure into an empty pointer lets the check below report both cases in the same
    // way.
    spRootContainer = NULL_var;
  }
  KDN_CHECK_VAR(spRootContainer);
  CATICkeParmFactory_var spCkeParmFactory(spRootContainer);
  KDN_CHECK_VAR(spCkeParmFactory);
  CATIDftDocumentServices* piDftDocServices = NULL;
  hr = pDocument->QueryInterface(IID_CATIDftDocumentServices, reinterpret_cast<void**>(&piDftDocServices));
  KDN_CHECK_HR(hr, "QueryInterface: IID_CATIDftDocumentServices");
  KDN_CHECK_ASSERT(piDftDocServices != NULL);
  CATIDrawing* piDrawing = NULL;
  hr = piDftDocServices->GetDrawing(IID_CATIDrawing, reinterpret_cast<void**>(&piDrawing));
  // Given back before the result of GetDrawing is examined, because the checks that follow can
  // leave the function.
  piDftDocServices->Release();
  // After a failure the pointer's content is not relied on; with NULL, the one check below covers
  // a failed call and an empty result.
  if (FAILED(hr)) piDrawing = NULL;
  KDN_CHECK_ASSERT(piDrawing != NULL);
  CATIParmPublisher_var spPublisher(piDrawing);
  // The smart pointer holds its own reference by now, so the raw one can go, and it has to go
  // before the check that may return.
  piDrawing->Release();
  KDN_CHECK_VAR(spPublisher);
  spPublisher->GetAllChildren("CATICkeParm", Access.Children);
  Access.spRootContainer = spRootContainer;
  Access.spCkeParmFactory = spCkeParmFactory;
  KDN_RETURN_OK;
}

// A readable parameter: a "String" or "Real" with a value.
bool KDNDrwRead(const CATISpecObject_var& spChild, CATICkeParm_var& spCkeParm, CATUnicodeString& usName,
                CATUnicodeString& usType, CATUnicodeString& usValue) {
  // The assignment asks the child for the parameter interface and leaves the pointer empty if it
  // has none. When the function returns false the outputs may be partly filled and must not be
  // used.
  spCkeParm = spChild;
  if (!spCkeParm) return false;
  usName = spCkeParm->Name();
  if (FAILED(spCkeParm->GetTypeName(usType))) return false;
  // Parameters of other types are passed over by the callers as if they were not readable.
  if (!(usType == "String") && !(usType == "Real")) return false;
  return SUCCEEDED(spCkeParm->GetValueText(usValue));
}

// The position of the parameter's name among the requested names, else
// among the full names ("Drawing\" and the name); 0 when none.
int KDNDrwPosition(const CATUnicodeString& usName, const CATListValCATUnicodeString& Names,
                   const CATListValCATUnicodeString& FullNames) {
  // For the names "Title" and "Scale" a parameter called "Drawing\Scale" is not found in the first
  // list but is second in the full names, so the result is 2. The position fits both lists because
  // they have the same order.
  const int m = Names.Locate(usName);
  return m > 0 ? m : FullNames.Locate(usName);
}

// Keeps size and order of the given names, which KDNDrwPosition depends on.
CATListValCATUnicodeString KDNDrwFullNames(const CATListValCATUnicodeString& Names) {
  CATListValCATUnicodeString FullNames;
  for (int i = 1; i <= Names.Size(); ++i) FullNames.Append(CATUnicodeString(kKDNDrwDrawingPath) + Names[i]);
  return FullNames;
}

// The whole text has to be a number: "12.5" is accepted, while "12.5mm" stops at the "m" and is
// refused, as are an empty text and a value outside the range of double. The decimal sign is the
// one of the C locale in force.
bool KDNDrwParseNumber(const CATUnicodeString& usText, double& oValue) {
  const std::string text = usText.ConvertToStdString();
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but doesn't clear it on success, so an old value would be
  // mistaken for an error.
  errno = 0;
  oValue = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && errno != ERANGE;
}

// Whether the new value differs from the current one: Real values that both
// read as numbers compare as numbers, everything else as text.
bool KDNDrwDiffers(const CATUnicodeString& usType, const CATUnicodeString& usCurrent, const CATUnicodeString& usNew) {
  if (usType == "Real") {
    double current = 0.0, value = 0.0;
    // "1.50" and "1.5" are equal as Real values and cause no write, but differ as String values.
    // If either side is not a plain number, for example because it carries a unit, the texts are
    // compared.
    if (KDNDrwParseNumber(usCurrent, current) && KDNDrwParseNumber(usNew, value)) return current != value;
  }
  return !(usCurrent == usNew);
}

// The part of the name after its first "\" (all of it without one).
CATUnicodeString KDNDrwShortName(const CATUnicodeString& usName) {
  // "Drawing\Title" has its backslash at position 7, so the text from position 8 on is "Title".
  // Only the first backslash counts: "A\B\C" gives "B\C".
  const std::string name = usName.ConvertToStdString();
  const size_t slash = name.find('\\');
  return slash == std::string::npos ? usName : CATUnicodeString(name.substr(slash + 1).c_str());
}

// Whether the session makes CATIA the master of the attribute.
HRESULT KDNDrwIsCadToPdm(const CATUnicodeString& usName, unsigned char& bCadToPdm) {
  KDN_DEBUG_SCOPE("KDNDrawingUtil::SetParameterToDrawing");
  CATUnicodeString usDirection;
  unsigned char bDefined = FALSE;
  HRESULT hr = KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection(usName, &usDirection, &bDefined);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection");
  bCadToPdm = bDefined && usDirection == "CadToPdm" ? TRUE : FALSE;
  KDN_RETURN_OK;
}

}  // namespace

// Adds to the lists without clearing them, so callers who want this drawing's parameters alone
// must pass empty lists. Name and value are added in pairs and share the same position.
HRESULT KDNDrawingUtil::GetAllParametersFromDrawing(CATDocument* pDocument, CATListValCATUnicodeString* pvParamName,
                                                    CATListValCATUnicodeString* pvParamValue) {
  KDN_DEBUG_SCOPE("KDNDrawingUtil::GetAllParametersFromDrawing");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pvParamName != NULL);
  KDN_CHECK_ASSERT(pvParamValue != NULL);
  KDNDrwAccess Access;
  HRESULT hr = KDNDrwReach(pDocument, Access);
  if (FAILED(hr)) return hr;
  KDNLocale Locale;
  for (int i = 1; i <= Access.Children.Size(); ++i) {
    CATICkeParm_var spCkeParm;
    CATUnicodeString usName, usType, usValue;
    if (!KDNDrwRead(Access.Children[i], spCkeParm, usName, usType, usValue)) continue;
    const std::string name = usName.ConvertToStdString();
    const size_t slash = name.find('\\');
    // Names with a path such as "Drawing\Title" are left out. A name without a backslash is kept,
    // and so is one that begins with it.
    if (slash != std::string::npos && slash != 0) continue;
    pvParamName->Append(usName);
    pvParamValue->Append(usValue);
  }
  KDN_RETURN_OK;
}

// The values come back in the order of the requested names, one for each, with an empty text for a
// name not found. The optional flags tell a parameter with an empty value (1) from a missing one
// (0).
HRESULT KDNDrawingUtil::GetParameterFromDrawing(CATDocument* pDocument, const CATListValCATUnicodeString& vParamName,
                                                CATListValCATUnicodeString* pvParamValue, CATRawCollint* pFoundFlags) {
  KDN_DEBUG_SCOPE("KDNDrawingUtil::GetParameterFromDrawing");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pvParamValue != NULL);
  pvParamValue->RemoveAll();
  // Both result lists get their full size before the drawing is opened up, so the positions are
  // valid for writing below, and after a failure the caller still has lists of the right length.
  for (int i = 1; i <= vParamName.Size(); ++i) pvParamValue->Append(CATUnicodeString());
  const CATListValCATUnicodeString FullNames = KDNDrwFullNames(vParamName);
  if (pFoundFlags) {
    pFoundFlags->RemoveAll();
    for (int i = 1; i <= vParamName.Size(); ++i) pFoundFlags->Append(0);
  }
  KDNDrwAccess Access;
  HRESULT hr = KDNDrwReach(pDocument, Access);
  if (FAILED(hr)) return hr;
  KDNLocale Locale;
  for (int i = 1; i <= Access.Children.Size(); ++i) {
    CATICkeParm_var spCkeParm;
    CATUnicodeString usName, usType, usValue;
    if (!KDNDrwRead(Access.Children[i], spCkeParm, usName, usType, usValue)) continue;
    // If two parameters match the same request, for instance "Title" and "Drawing\Title", the
    // later one in the list overwrites the earlier.
    const int m = KDNDrwPosition(usName, vParamName, FullNames);
    if (m <= 0) continue;
    (*pvParamValue)[m] = usValue;
    if (pFoundFlags) (*pFoundFlags)[m] = 1;
  }
  KDN_RETURN_OK;
}

// Works in two passes: the first updates parameters the drawing already has, the second creates
// the requested ones that were not found. Attributes for which CATIA is the master are skipped
// unless bIgnoreUpdateDirection is set. A failure does not undo earlier changes, and pbChanged is
// written on success only.
HRESULT KDNDrawingUtil::SetParameterToDrawing(CATDocument* pDocument, const CATListValCATUnicodeString& vParamName,
                                              const CATListValCATUnicodeString& vParamValue,
                                              KDNDrwAttrModification DrwAttrModification, unsigned char* pbChanged,
                                              const unsigned char& bIgnoreUpdateDirection) {
  KDN_DEBUG_SCOPE("KDNDrawingUtil::SetParameterToDrawing");
  KDN_CHECK_ASSERT(pDocument != NULL);
  // Names and values belong together by position, so lists of different length are refused before
  // anything is changed.
  KDN_CHECK_ASSERT(vParamName.Size() == vParamValue.Size());
  KDNDrwAccess Access;
  HRESULT hr = KDNDrwReach(pDocument, Access);
  if (FAILED(hr)) return hr;
  const CATListValCATUnicodeString FullNames = KDNDrwFullNames(vParamName);
  // One element more than there are names, because the positions start at 1; element 0 stays
  // unused.
  std::vector<int> Found(static_cast<size_t>(vParamName.Size()) + 1, 0);
  unsigned char bChanged = FALSE;
  KDNLocale Locale;
  // A document changed by this write is marked modified on every way out, so
  // that a change made before a failure is not lost unnoticed.
  struct DirtyOnExit {
    CATDocument* pDocument;
    // A reference, so that the destructor sees the flag as it stands on leaving and not as it was
    // at the start.
    unsigned char& bChanged;
    ~DirtyOnExit() {
      if (bChanged) pDocument->SetDirty(TRUE);
    }
  } MarkDirty{pDocument, bChanged};

  for (int i = 1; i <= Access.Children.Size(); ++i) {
    CATICkeParm_var spCkeParm(Access.Children[i]);
    if (!spCkeParm) continue;
    const CATUnicodeString usName = spCkeParm->Name();
    const int m = KDNDrwPosition(usName, vParamName, FullNames);
    if (m <= 0) continue;
    unsigned char bCadToPdm = FALSE;
    // The direction is asked for by the short name, so "Drawing\Title" is looked up as "Title".
    hr = KDNDrwIsCadToPdm(KDNDrwShortName(usName), bCadToPdm);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection");
    // Leaves before the parameter is marked as found, which is why the second pass has to test the
    // direction again.
    if (!bIgnoreUpdateDirection && bCadToPdm) continue;
    CATUnicodeString usNameRead, usType, usCurrent;
    if (!KDNDrwRead(Access.Children[i], spCkeParm, usNameRead, usType, usCurrent)) continue;
    // Marked before the values are compared: a parameter that is equal, or that the mode protects,
    // still exists and must not be created a second time.
    Found[static_cast<size_t>(m)] = 1;
    const CATUnicodeString& usNew = vParamValue[m];
    // An equal value is not written again, so an update without differences doesn't mark the
    // document as modified.
    if (!KDNDrwDiffers(usType, usCurrent, usNew)) continue;
    if (DrwAttrModification == KDN_DRW_ATTR_MODIF_ALL) {
      KDN_TRACE("changing '", usName, "' from '", usCurrent, "' to '", usNew, "'.");
      hr = spCkeParm->Valuate(usNew);
      KDN_CHECK_HR(hr, "spCkeParm->Valuate");
      bChanged = TRUE;
    } else if (DrwAttrModification == KDN_DRW_ATTR_MODIF_ONLY_CREATE_NEW) {
      KDN_TRACE("not changing '", usName, "' from '", usCurrent, "' to '", usNew,
                "' because DrwAttrModification == KDN_DRW_ATTR_MODIF_ONLY_CREATE_NEW.");
    } else {
      KDN_TRACE("invalid value '", static_cast<int>(DrwAttrModification), "' for DrwAttrModification !");
    }
  }

  // Fetched even if there is nothing to create. When it is missing the call fails, but changes of
  // the first pass are kept and the document is marked modified.
  const CATICkeFunctionFactory_var spFuncFact = CATCkeGlobalFunctions::GetFunctionFactory();
  KDN_CHECK_VAR(spFuncFact);
  const CATIParmPublisher_var spRootPublisher(Access.spRootContainer);
  for (int j = 1; j <= vParamName.Size(); ++j) {
    unsigned char bCadToPdm = FALSE;
    hr = KDNDrwIsCadToPdm(vParamName[j], bCadToPdm);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection");
    // Skips names handled by the first pass and empty ones, which can't name a parameter.
    if (Found[static_cast<size_t>(j)] || vParamName[j].GetLengthInChar() == 0) continue;
    if (!bIgnoreUpdateDirection && bCadToPdm) continue;
    // New parameters are of type String whatever the value looks like, so a later update compares
    // "1.50" and "1.5" as different texts.
    CATICkeParm_var spCkeParm = Access.spCkeParmFactory->CreateString(vParamName[j], vParamValue[j]);
    KDN_CHECK_VAR(spCkeParm);
    // User access is switched off for parameters created here only; existing ones keep theirs when
    // their value changes.
    spCkeParm->SetUserAccess(CATCke::False);
    hr = spFuncFact->AddToParameterSet(spCkeParm, spRootPublisher);
    KDN_CHECK_HR(hr, "spFuncFact->AddToParameterSet");
    KDN_TRACE("created parameter '", vParamName[j], "' with value '", vParamValue[j], "'.");
    // Set only after the parameter has joined the set; one that was created but could not be added
    // doesn't count as a change.
    bChanged = TRUE;
  }
  if (pbChanged) *pbChanged = bChanged;
  KDN_RETURN_OK;
}

// Reads the attribute values from the PDM node, narrows them to the wanted names and hands them to
// SetParameterToDrawing. The three PDM state queries run in every case, so a failure in one of
// them ends the call even if the session setting that uses them is off.
HRESULT KDNDrawingUtil::SetDrawingAttributesFromPdm(const KDNIPdmNode_var& spIPdmNodeOnFile, CATDocument* pDrwDoc,
                                                    KDNDrwAttrModification DrwAttrModification,
                                                    unsigned char* pbChanged,
                                                    const CATListValCATUnicodeString* pOnlyNames) {
  KDN_DEBUG_SCOPE("KDNDrawingUtil::SetDrawingAttributesFromPdm");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDN_CHECK_ASSERT(pDrwDoc != NULL);
  CATListValCATUnicodeString AllNames, AllValues;
  HRESULT hr = KDNInfoUtil::GetDrawingAttrsFromPdm(spIPdmNodeOnFile, &AllNames, &AllValues);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetDrawingAttrsFromPdm");
  CATListValCATUnicodeString Names, Values;
  for (int i = 1; i <= AllNames.Size(); i++) {
    // A NULL list means all attributes, while an empty list means none. Locate gives 0 for a name
    // that is not in the list.
    if (pOnlyNames && !pOnlyNames->Locate(AllNames[i])) continue;
    Names.Append(AllNames[i]);
    Values.Append(AllValues[i]);
  }
  unsigned char bEditAllowed = FALSE, bLatestVersion = FALSE, bCheckOutAllowed = FALSE;
  hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnFile, &bEditAllowed, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsEditAllowed");
  hr = KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNodeOnFile, &bLatestVersion);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsLatestVersion");
  hr = KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNodeOnFile, &bCheckOutAllowed, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
  // Being allowed to check the file out is enough: an object not editable now but open for
  // check-out is not read-only.
  const bool bReadOnly = !bEditAllowed && !bCheckOutAllowed;
  // With this setting an editable file that is not the latest version is skipped, and so is a
  // read-only latest one. Skipping is a success and leaves pbChanged untouched, so the caller must
  // give it a start value.
  if (KDNPdmSessionUtil::AttrMappingOnlyForCurrentFiles() && (bReadOnly || !bLatestVersion)) KDN_RETURN_OK;
  // The FALSE keeps the update direction in force, so attributes that CATIA is the master of are
  // not overwritten from PDM.
  hr = SetParameterToDrawing(pDrwDoc, Names, Values, DrwAttrModification, pbChanged, FALSE);
  KDN_CHECK_HR(hr, "KDNDrawingUtil::SetParameterToDrawing");
  KDN_RETURN_OK;
}
