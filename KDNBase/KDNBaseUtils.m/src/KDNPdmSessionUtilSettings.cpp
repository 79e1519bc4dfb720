// The PDM session: structured session settings (lists packed into one text,
// numbers, pairs of attributes, settings combined with the schema, the
// autoname rule).

#include "KDNPdmSessionUtil.h"

#include "CATBaseUnknown.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

// Turns the texts of session attributes into lists, numbers, switches and pairs of values. Most
// methods fetch their text through GetPdmSessionStringAttributeInternal and differ in how they
// treat a missing one: some return an error naming the setting, others fall back to an empty text,
// 0 or a default switch. A few also ask the client's schema settings or the login state. The
// design table and tree refresh answers are kept in static members with a flag that says whether
// they were read; the others are worked out on each call.
const unsigned int KDNPdmSessionUtil::MaxContextProductCount = 10000;

namespace {

// A lookup that failed, traced as the failed call it is; the operation goes
// on. Most sessions lack the settings traced this way and they are asked per
// node: nothing is built while the error trace is off.
void TraceFailedLookup(HRESULT hr, const char* pcFile, int iLine) {
  if (KDNDebugUtil::IsErrorTraceOn())
    KDNErrorUtil::HResultFailedTrace(hr, "GetPdmSessionStringAttributeInternal", pcFile, iLine);
}

}  // namespace

// ---- new generations ------------------------------------------------------------

CATListValCATUnicodeString KDNPdmSessionUtil::CadStructureAttrsToCopyToNewGen() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::CadStructureAttrsToCopyToNewGen");
  CATListValCATUnicodeString Attrs;
  CATUnicodeString usValue;
  // The value packs names with bars, so "A|B" gives the two entries A and B. A missing or empty
  // value skips the split and the empty list is returned; a failed split is only traced.
  if (SUCCEEDED(GetPdmSessionStringAttributeInternal("CadStructureAttrsToCopyToNewGen", &usValue, 1)) &&
      usValue.GetLengthInChar() > 0)
    KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertStringToList(usValue, "|", &Attrs),
                       "KDNStringUtil::ConvertStringToList");
  return Attrs;
}

// Depends on the mode first, as BOM structure rules it out. After that the setting counts as on
// when it holds some text: it is not compared with "true", since its content is not a yes or no.
unsigned char KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn");
  if (UseBomPartStructure()) return FALSE;
  CATUnicodeString usValue;
  const HRESULT hr = GetPdmSessionStringAttributeInternal("ClaimedIsNewGenAttr", &usValue, 0);
  if (FAILED(hr)) {
    TraceFailedLookup(hr, __FILE__, __LINE__);
    return FALSE;
  }
  return usValue.GetLengthInChar() > 0 ? TRUE : FALSE;
}

// Builds on FlexibleItemInfoIsSwitchedOn: where that is off, the server's own setting is not even
// asked. Where it is on, propagation is the default.
unsigned char KDNPdmSessionUtil::PropagateNewGen() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::PropagateNewGen");
  if (!FlexibleItemInfoIsSwitchedOn()) return FALSE;
  CATUnicodeString usValue;
  const HRESULT hr = GetPdmSessionStringAttributeInternal("PropagateNewGen", &usValue, 0);
  if (FAILED(hr)) {
    TraceFailedLookup(hr, __FILE__, __LINE__);
    // The setting is missing, which means on, just as for a value other than "false" below.
    return TRUE;
  }
  return usValue == "false" ? FALSE : TRUE;
}

// ---- expand values -------------------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetCadStructureExpandValues(CATUnicodeString* pusAsSaved, CATUnicodeString* pusCurrent,
                                                       CATUnicodeString* pusReleased, ExpandMode* pExpandMode) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCadStructureExpandValues");
  KDN_CHECK_ASSERT(pusAsSaved != NULL);
  KDN_CHECK_ASSERT(pusCurrent != NULL);
  KDN_CHECK_ASSERT(pusReleased != NULL);

  // The three values are read independently. A missing one is traced, the others are still
  // fetched, and the method goes on to the expand mode.
  KDN_CHECK_HR_TRACE(GetPdmSessionStringAttributeInternal("CadStructureExpandAsSavedValue", pusAsSaved, 1),
                     "GetPdmSessionStringAttributeInternal");
  KDN_CHECK_HR_TRACE(GetPdmSessionStringAttributeInternal("CadStructureExpandCurrentValue", pusCurrent, 1),
                     "GetPdmSessionStringAttributeInternal");
  KDN_CHECK_HR_TRACE(GetPdmSessionStringAttributeInternal("CadStructureExpandReleasedValue", pusReleased, 1),
                     "GetPdmSessionStringAttributeInternal");

  // The mode is optional and starts as AsSaved, so a missing or unknown default needs no further
  // assignment. Only the exact texts "Current" and "Released" change it; "current" in small
  // letters ends in the last branch, where it is traced as invalid and AsSaved stays.
  if (pExpandMode) {
    *pExpandMode = ExpandModeAsSaved;
    CATUnicodeString usDefault;
    if (FAILED(GetPdmSessionStringAttributeInternal("CadStructureExpandDefaultValue", &usDefault, 0))) {
      KDN_TRACE_LINE("KDNPdmSessionUtil::GetCadStructureExpandValues -> ", "could not get '",
                     "CadStructureExpandDefaultValue", "', setting '", "AsSaved", "'");
    } else if (usDefault == "Current") {
      *pExpandMode = ExpandModeCurrent;
      KDN_TRACE_LINE("KDNPdmSessionUtil::GetCadStructureExpandValues -> default expand mode is 'Current'");
    } else if (usDefault == "Released") {
      *pExpandMode = ExpandModeReleased;
      KDN_TRACE_LINE("KDNPdmSessionUtil::GetCadStructureExpandValues -> default expand mode is 'Released'");
    } else if (usDefault == "AsSaved") {
      KDN_TRACE_LINE("KDNPdmSessionUtil::GetCadStructureExpandValues -> default expand mode is 'AsSaved'");
    } else {
      KDN_TRACE_LINE("KDNPdmSessionUtil::GetCadStructureExpandValues -> 'CadStructureExpandDefaultValue' has the "
                     "invalid value '", usDefault, "', setting 'AsSaved'");
    }
  }
  KDN_RETURN_OK;
}

// ---- context products ------------------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetContextProducts(CATListValCATUnicodeString* pContextProducts,
                                              CATListValCATUnicodeString* pContextProductIds) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetContextProducts");
  KDN_CHECK_ASSERT(pContextProducts != NULL);
  KDN_CHECK_ASSERT(pContextProductIds != NULL);
  // Emptied before the first lookup, so that after an error the caller holds two empty lists and
  // not entries from an earlier call.
  pContextProducts->RemoveAll();
  pContextProductIds->RemoveAll();

  // The count comes from the server: a negative number (which would read as a
  // huge unsigned one) or an absurd one is refused, not looped over. A count
  // the server does not send, or one that gives no product, is told to the
  // user by the setting's name.
  CATUnicodeString usCount;
  if (FAILED(GetPdmSessionStringAttributeInternal("ContextProductCount", &usCount, 0)))
    return SessionSettingMissingReturn("ContextProductCount", 0);
  unsigned int iCount = 0;
  int iSigned = 0;
  // Read as a signed number so that the sign can be seen: "-1" fails the test and leaves the count
  // at 0, as does a text that is no number.
  if (usCount.ConvertToNum(&iSigned, "%d") && iSigned > 0) iCount = (unsigned int)iSigned;
  // The limit itself is allowed: 10000 goes on to the loop, 10001 is set to 0 and so shares the
  // error below with zero, negative and unreadable counts.
  if (iCount > MaxContextProductCount) {
    KDN_TRACE("'ContextProductCount' ", usCount, " is above ", MaxContextProductCount, ", refused");
    iCount = 0;
  }
  if (iCount == 0)
    KDN_RETURN_ERROR(KDNMessageUtil::InvalidSettingValue("ContextProductCount", usCount, KDN_MESSAGE_TYPE_ERROR));

  // The suffixes run from 0 to the count less one. A count of 2 reads ContextProduct_0 and
  // ContextProductId_0, then ContextProduct_1 and ContextProductId_1.
  for (unsigned int n = 0; n < iCount; n++) {
    CATUnicodeString usNumber;
    usNumber.BuildFromNum(n, "%u");
    CATUnicodeString usProduct;
    CATUnicodeString usProductId;
    // The results of both lookups are left untested on purpose of position: an entry is appended
    // to each list in every round, so the lists have equal length and the same index names a
    // product and its id.
    GetPdmSessionStringAttributeInternal(CATUnicodeString("ContextProduct_") + usNumber, &usProduct, 0);
    GetPdmSessionStringAttributeInternal(CATUnicodeString("ContextProductId_") + usNumber, &usProductId, 0);
    pContextProducts->Append(usProduct);
    pContextProductIds->Append(usProductId);
  }
  KDN_RETURN_OK;
}

// ---- CAD owner ------------------------------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetCadOwnerInformation(CATUnicodeString* pusCadOwnerAttrName,
                                                  CATUnicodeString* pusCadOwnerAttrValue) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCadOwnerInformation");
  KDN_CHECK_ASSERT(pusCadOwnerAttrName != NULL);
  KDN_CHECK_ASSERT(pusCadOwnerAttrValue != NULL);
  // A setting the server does not send is told by its name.
  HRESULT hr = GetPdmSessionStringAttributeInternal("ExternalOwnerAttrName", pusCadOwnerAttrName, 0);
  // Name and value are only useful as a pair, so the value is not looked up once the name is
  // missing.
  if (FAILED(hr)) return SessionSettingMissingReturn("ExternalOwnerAttrName", 0);
  hr = GetPdmSessionStringAttributeInternal("ExternalOwnerAttrValue", pusCadOwnerAttrValue, 0);
  if (FAILED(hr)) return SessionSettingMissingReturn("ExternalOwnerAttrValue", 0);
  KDN_RETURN_OK;
}

// ---- identification and revisions -------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetIdentifyingAttributes(CATListValCATUnicodeString** ppIdentifyingAttributes) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetIdentifyingAttributes");
  KDN_CHECK_ASSERT(ppIdentifyingAttributes != NULL);
  // A list attribute: the method passes on a pointer to a list instead of filling one that the
  // caller owns.
  HRESULT hr = GetPdmSessionListAttributeInternal("IdentifyingAttributes", ppIdentifyingAttributes, 0);
  if (FAILED(hr)) return SessionSettingMissingReturn("IdentifyingAttributes", 0);
  KDN_RETURN_OK;
}

// Reads a setting of its own. If it is missing, that is an error; the list of
// GetIdentifyingAttributes is not used in its place.
HRESULT KDNPdmSessionUtil::GetIdentifyingAttributes2D(CATListValCATUnicodeString** ppIdentifyingAttributes2D) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetIdentifyingAttributes2D");
  KDN_CHECK_ASSERT(ppIdentifyingAttributes2D != NULL);
  HRESULT hr = GetPdmSessionListAttributeInternal("IdentifyingAttributes2D", ppIdentifyingAttributes2D, 0);
  if (FAILED(hr)) return SessionSettingMissingReturn("IdentifyingAttributes2D", 0);
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetRevisionAttribute(CATUnicodeString* pusRevisionAttribute) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetRevisionAttribute");
  KDN_CHECK_ASSERT(pusRevisionAttribute != NULL);
  HRESULT hr = GetPdmSessionStringAttributeInternal("RevisionAttribute", pusRevisionAttribute, 1);
  if (FAILED(hr)) return SessionSettingMissingReturn("RevisionAttribute", 1);
  KDN_RETURN_OK;
}

// Combines two settings: the list of identifying attributes and the name of the revision
// attribute. With the list "Name", "Rev" and the revision attribute "Rev", Locate gives 2 and the
// answer is TRUE; a name not in the list gives 0 and FALSE. If either setting is missing there is
// no answer, only the error.
HRESULT KDNPdmSessionUtil::RevisionIsIdentifyingAttribute(unsigned char* pbRevIsIdAttr) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::RevisionIsIdentifyingAttribute");
  KDN_CHECK_ASSERT(pbRevIsIdAttr != NULL);
  CATListValCATUnicodeString* pIdentifyingAttributes = NULL;
  HRESULT hr = GetIdentifyingAttributes(&pIdentifyingAttributes);
  KDN_CHECK_HR(hr, "GetIdentifyingAttributes");
  CATUnicodeString usRevisionAttribute;
  hr = GetRevisionAttribute(&usRevisionAttribute);
  KDN_CHECK_HR(hr, "GetRevisionAttribute");
  *pbRevIsIdAttr = pIdentifyingAttributes->Locate(usRevisionAttribute) > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// The revisions arrive as one text with bars, so "A|B|C" gives three entries in that order. A
// missing setting is a plain failure here, without the message naming the setting that the
// neighbouring methods give.
HRESULT KDNPdmSessionUtil::GetPartRevisions(CATListValCATUnicodeString* pPartRevisions) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPartRevisions");
  KDN_CHECK_ASSERT(pPartRevisions != NULL);
  CATUnicodeString usValue;
  if (FAILED(GetPdmSessionStringAttributeInternal("PartRevisions", &usValue, 1))) KDN_RETURN_FAIL;
  HRESULT hr = KDNStringUtil::ConvertStringToList(usValue, "|", pPartRevisions);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  KDN_RETURN_OK;
}

// Delivers the name of an attribute, not its value; the caller still has to read that attribute
// from its object.
HRESULT KDNPdmSessionUtil::GetLastModifiedByAttrName(CATUnicodeString* pusLastModifiedByAttrName) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetLastModifiedByAttrName");
  KDN_CHECK_ASSERT(pusLastModifiedByAttrName != NULL);
  HRESULT hr = GetPdmSessionStringAttributeInternal("LastModifiedByAttrName", pusLastModifiedByAttrName, 1);
  if (FAILED(hr)) return SessionSettingMissingReturn("LastModifiedByAttrName", 1);
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetLastModifiedOnAttrName(CATUnicodeString* pusLastModifiedOnAttrName) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetLastModifiedOnAttrName");
  KDN_CHECK_ASSERT(pusLastModifiedOnAttrName != NULL);
  HRESULT hr = GetPdmSessionStringAttributeInternal("LastModifiedOnAttrName", pusLastModifiedOnAttrName, 1);
  if (FAILED(hr)) return SessionSettingMissingReturn("LastModifiedOnAttrName", 1);
  KDN_RETURN_OK;
}

// ---- design tables -----------------------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetDesignTableInformation(unsigned char* pbUseDesignTables,
                                                     CATUnicodeString* pusDesignTableRelationClass) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDesignTableInformation");
  KDN_CHECK_ASSERT(pbUseDesignTables != NULL);

  // Read once, after which the flag answers. A missing setting leaves the text empty, which is not
  // "true", so design tables are off, and that answer is kept as well.
  if (!s_bUseDesignTablesInitialized) {
    CATUnicodeString usValue;
    GetPdmSessionStringAttributeInternal("UseDesignTables", &usValue, 1);
    s_bUseDesignTables = usValue == "true" ? TRUE : FALSE;
    s_bUseDesignTablesInitialized = TRUE;
  }
  *pbUseDesignTables = s_bUseDesignTables;

  // The class is looked up only when design tables are on and the caller wants it. Otherwise the
  // second output is not touched, so the first one has to be tested before the class is used.
  if (s_bUseDesignTables && pusDesignTableRelationClass) {
    if (!s_usDesignTableRelationClassInitialized) {
      // Without a relation class (missing or empty) design tables cannot be
      // related: the user is told which setting the site lacks.
      const CATUnicodeString usRelTypeAttr = GetDesignTableRelType();
      // The lookup writes straight into the caller's text. The static copy and its flag are set
      // only after the check, so a failed attempt is not remembered and the next call asks again.
      HRESULT hr = GetPdmSessionStringAttributeInternal(usRelTypeAttr, pusDesignTableRelationClass, 0);
      if (FAILED(hr) || *pusDesignTableRelationClass == "") return SessionSettingMissingReturn(usRelTypeAttr, 0);
      s_usDesignTableRelationClass = *pusDesignTableRelationClass;
      s_usDesignTableRelationClassInitialized = TRUE;
    }
    *pusDesignTableRelationClass = s_usDesignTableRelationClass;
  }
  KDN_RETURN_OK;
}

// ---- drawing attribute update direction ------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection(const CATUnicodeString& usAttrName,
                                                              CATUnicodeString* pusUpdateDirection,
                                                              unsigned char* pbAttributeDefined) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection");
  KDN_CHECK_ASSERT(pusUpdateDirection != NULL);
  KDN_CHECK_ASSERT(pbAttributeDefined != NULL);

  // A name the session does not hold (the empty one included) is an
  // attribute that is not defined.
  CATUnicodeString usValue;
  const HRESULT hr = GetPdmSessionStringAttributeInternal(usAttrName, &usValue, 0);
  if (FAILED(hr)) {
    // Being absent is a normal answer here, so the error of the lookup is dropped and the method
    // succeeds with the attribute marked as not defined.
    KDNErrorUtil::ForgetError(hr);
    *pbAttributeDefined = FALSE;
    KDN_RETURN_OK;
  }
  *pbAttributeDefined = TRUE;

  // The text strictly between the first and the last bar. With a single bar
  // (first and last coincide) there is no such text: the output is left as
  // it was, like a value without bars.
  const int iFirst = usValue.SearchSubString("|", 0, CATUnicodeString::CATSearchModeForward);
  const int iLast = usValue.SearchSubString("|", 0, CATUnicodeString::CATSearchModeBackward);
  // For "a|in|b" the bars are at 1 and 4, so two characters from position 2 are taken: "in". Inner
  // bars stay in the text: "a|b|c|d" has its outer bars at 1 and 5 and gives "b|c". The caller
  // should preset the output, because it can stay unchanged although the attribute is defined.
  if (iFirst > 0 && iLast > 0 && iLast > iFirst)
    *pusUpdateDirection = usValue.SubString(iFirst + 1, iLast - iFirst - 1);
  KDN_RETURN_OK;
}

// ---- duplication ------------------------------------------------------------------------------

CATUnicodeString KDNPdmSessionUtil::CustomCorrespondingPartActionForDuplicate(const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  // The configured action is returned only if the update context also has a source file node; in
  // the remaining cases the answer is the empty text, meaning no custom action.
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::CustomCorrespondingPartActionForDuplicate");
  if (!spIPdmUpdCtx) {
    KDN_TRACE("spIPdmUpdCtx == NULL not successful -> returning \"\"");
    return "";
  }
  CATUnicodeString usAction;
  // Asked before the nodes, so a site without this setting does not need the context at all.
  if (FAILED(GetPdmSessionStringAttributeInternal("CustomCorrespondingPartActionForDuplicate", &usAction, 0))) {
    KDN_TRACE("GetPdmSessionStringAttributeInternal \"CustomCorrespondingPartActionForDuplicate\" not successful "
              "-> returning \"\"");
    return "";
  }
  CATBaseUnknown_var spSourceFilePdmNode;
  // Only the source file node is wanted; null is passed for the other outputs.
  const HRESULT hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(NULL, &spSourceFilePdmNode, NULL, NULL, NULL);
  KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
  // This test decides, not the HRESULT: a failed call was merely traced, and without a node there
  // is nothing to apply the action to.
  if (!spSourceFilePdmNode) return "";
  return usAction;
}

// ---- autoname rule --------------------------------------------------------------------------------

CATUnicodeString KDNPdmSessionUtil::GetCurrentAutonameRule() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCurrentAutonameRule");
  CATUnicodeString usRule;
  // A failure is traced and the text is returned as the lookup left it, so the caller should
  // expect an empty rule.
  if (FAILED(GetPdmSessionStringAttributeInternal("kdnAutonameRule", &usRule, 1)))
    KDN_TRACE_LINE("KDNPdmSessionUtil::GetCurrentAutonameRule -> GetPdmSessionStringAttributeInternal",
                   " \"kdnAutonameRule\" not successful -> returning \"\"");
  return usRule;
}

// Writes the same attribute that GetCurrentAutonameRule reads. The name must stay identical in
// both, or a rule set here would not be seen there.
HRESULT KDNPdmSessionUtil::SetAutonameRule(const CATUnicodeString& usAutonameRule) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SetAutonameRule");
  HRESULT hr = SetPdmSessionAttribute("kdnAutonameRule", usAutonameRule);
  KDN_CHECK_HR(hr, "SetPdmSessionAttribute");
  KDN_RETURN_OK;
}

// The text is passed on without being interpreted. It starts empty and a failed lookup is only
// traced, so the caller cannot tell a missing setting from an empty one.
CATUnicodeString KDNPdmSessionUtil::CustomizationBasedAutonameDlgAttrValue() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::CustomizationBasedAutonameDlgAttrValue");
  CATUnicodeString usValue;
  if (FAILED(GetPdmSessionStringAttributeInternal("CustomizationBasedAutonameDlgAttrValue", &usValue, 0)))
    KDN_TRACE_LINE("KDNPdmSessionUtil::CustomizationBasedAutonameDlgAttrValue -> GetPdmSessionStringAttributeInternal",
                   " \"CustomizationBasedAutonameDlgAttrValue\" not successful -> returning \"\"");
  return usValue;
}

// ---- part and CAD filter attributes ------------------------------------------------------------

unsigned char KDNPdmSessionUtil::UsePartCadFilterAttributes(CATUnicodeString* pusRepTypeAttribute,
                                                            CATUnicodeString* pusDefault3DRepType,
                                                            CATUnicodeString* pusThirdOutput,
                                                            CATUnicodeString* pusDefault2DRepType) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::UsePartCadFilterAttributes");
  CATUnicodeString usRepTypeAttribute;
  CATUnicodeString usDefault3DRepType;
  // Both settings must be there for the answer TRUE, and the second is not asked when the first is
  // missing. Presence is what counts: an empty value still passes.
  if (FAILED(GetPdmSessionStringAttributeInternal("RepTypeAttribute", &usRepTypeAttribute, 0)) ||
      FAILED(GetPdmSessionStringAttributeInternal("Default3DRepType", &usDefault3DRepType, 0)))
    return FALSE;

  // The outputs are written only after both lookups succeeded, so on FALSE the caller's texts are
  // unchanged. Each pointer may be null.
  if (pusDefault3DRepType) *pusDefault3DRepType = usDefault3DRepType;
  // This output carries no setting: it is emptied whenever the method returns TRUE.
  if (pusThirdOutput) *pusThirdOutput = "";
  if (pusRepTypeAttribute) *pusRepTypeAttribute = usRepTypeAttribute;
  // The 2D type is a mere addition: if the setting is missing this is traced and the answer stays
  // TRUE.
  if (pusDefault2DRepType) {
    *pusDefault2DRepType = "";
    KDN_CHECK_HR_TRACE(GetPdmSessionStringAttributeInternal("Default2DRepType", pusDefault2DRepType, 0),
                       "GetPdmSessionStringAttributeInternal");
  }
  return TRUE;
}

// ---- numbers -------------------------------------------------------------------------------------

int KDNPdmSessionUtil::MaxNumberOfNodesPerRequest() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::MaxNumberOfNodesPerRequest");
  CATUnicodeString usValue;
  // 0 stands for "no number given", both here and for a text that cannot be converted below. A
  // caller must treat it as the absence of a limit setting, not as a size to work with.
  if (FAILED(GetPdmSessionStringAttributeInternal("MaxNumberOfNodesPerRequest", &usValue, 0))) return 0;
  int iValue = 0;
  if (!usValue.ConvertToNum(&iValue, "%d")) {
    KDN_TRACE("conversion failed: '", usValue, "' -> returning '", 0, "'");
    return 0;
  }
  KDN_TRACE("conversion succeeded: '", usValue, "' -> returning '", iValue, "'");
  return iValue;
}

// Same pattern as MaxNumberOfNodesPerRequest: a missing or unreadable setting gives 0, and only
// the trace lines tell the two cases apart.
int KDNPdmSessionUtil::MultishapeMaxLevels() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::MultishapeMaxLevels");
  CATUnicodeString usValue;
  if (FAILED(GetPdmSessionStringAttributeInternal("MultishapeMaxLevels", &usValue, 0))) {
    KDN_TRACE_LINE("KDNPdmSessionUtil::MultishapeMaxLevels -> GetPdmSessionStringAttributeInternal !");
    return 0;
  }
  int iValue = 0;
  if (!usValue.ConvertToNum(&iValue, "%i")) {
    KDN_TRACE_LINE("KDNPdmSessionUtil::MultishapeMaxLevels -> '", usValue, "' could not be converted !");
    return 0;
  }
  KDN_TRACE_LINE("KDNPdmSessionUtil::MultishapeMaxLevels -> retrieved '", iValue, "'.");
  return iValue;
}

// ---- product-tree refresh, create dialogs ----------------------------------------------------------

unsigned char KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction() {
  if (s_bRefreshPsnTreeAfterActionInitialized) return s_bRefreshPsnTreeAfterAction;
  // Refreshing is off unless the server names a custom method for the tree icons. With such a
  // method it is on, and only the client setting "false" turns it off again; a missing setting or
  // another value leaves it on.
  s_bRefreshPsnTreeAfterAction = FALSE;
  CATUnicodeString usMethod;
  if (SUCCEEDED(GetPdmSessionStringAttributeInternal("CustomMethod_CadTreeIconInfo", &usMethod, 0)) &&
      usMethod.GetLengthInChar() > 0) {
    CATUnicodeString usSetting;
    const unsigned char bExists = KDNSchemaUtil::SettingExists("RefreshPsnTreeAfterAction", &usSetting, 1);
    s_bRefreshPsnTreeAfterAction = (bExists && usSetting == "false") ? FALSE : TRUE;
  }
  // The answer is kept only once the login is complete. Asked earlier, the attribute may not have
  // arrived yet, and a FALSE kept at that point would hold for the rest of the session.
  if (KDNGlobVarsUtil::GetLoginOk()) s_bRefreshPsnTreeAfterActionInitialized = TRUE;
  return s_bRefreshPsnTreeAfterAction;
}

// Three sources in a fixed order: batch mode, then the client's setting, then the server's. The
// first one with a valid answer wins, so a client "true" beats a server "false".
unsigned char KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate");
  // Comes first because nobody is there to answer a dialog in batch mode, whatever the settings
  // say.
  if (KDNGlobVarsUtil::GetUseBatchMode()) return FALSE;
  CATUnicodeString usSetting;
  if (KDNSchemaUtil::SettingExists("ShowCreateDialogsDuringUpdate", &usSetting, 1)) {
    KDN_TRACE("client setting 'ShowCreateDialogsDuringUpdate' value '", usSetting, "'");
    if (usSetting == "true") return TRUE;
    if (usSetting == "false") return FALSE;
    // An invalid client value does not decide anything: with "yes" on the client and "false" on
    // the server the answer is FALSE.
    KDN_TRACE("client setting value '", usSetting, "' is not valid, ignoring it.");
  }
  CATUnicodeString usValue;
  const HRESULT hr = GetPdmSessionStringAttributeInternal("ShowCreateDialogsDuringUpdate", &usValue, 0);
  // Dialogs are the default. Only a server value of exactly "false" turns them off; a failed
  // lookup or another text gives TRUE.
  return (SUCCEEDED(hr) && usValue == "false") ? FALSE : TRUE;
}
