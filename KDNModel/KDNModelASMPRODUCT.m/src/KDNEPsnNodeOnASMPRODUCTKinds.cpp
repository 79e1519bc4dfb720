// What kind of node a product is (its PSN node type, cached for one operation
// context), whether it is the root of a structure archive, and whether the
// schema's CATIA node behaviours ask to ignore or skip it (cached per CATIA
// part number).

#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATISpecObject.h"
#include "KDNCatiaNodeBehavior.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNDebugUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// ---- node type ----

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName,
                                                CATUnicodeString* pusComponentName, CATUnicodeString* pusSpecType) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetPsnNodeType");
  KDN_CHECK_ASSERT(pusPsnNodeType != NULL);
  const CATBoolean bContextIsActive = KDNGlobVarsUtil::GetContextIsActive();
  // The cache is valid for one operation context. A stamp of 0 means nothing is kept, so three
  // tests must hold: a stamp, an active context, and the same id. Kept under context 7 and asked
  // in 7, the texts are reused; asked in 8, they are computed again and stamped 8.
  if (m_uiCachedTypeContextId != 0 && bContextIsActive && m_uiCachedTypeContextId == KDNGlobVarsUtil::GetContextId()) {
    // Asked many times per product in a run: the kept texts are handed out
    // directly.
    *pusPsnNodeType = m_usCachedPsnNodeType;
    if (pusFileName) *pusFileName = m_usCachedFileName;
  } else {
    CATUnicodeString usType;
    CATUnicodeString usFileName;
    CATBoolean bIsRvqArchiveRoot = FALSE;
    CATUnicodeString usRvqArchiveFileName;
    KDN_CHECK_HR(IsRvqArchiveRoot(&bIsRvqArchiveRoot, &usRvqArchiveFileName), "IsRvqArchiveRoot");
    // The archive test comes before the look-up of the reference file, because an archive root
    // gets the type usRVQARCHIVE and the archive's file name whatever its own document would
    // yield. The reference file is looked up just for the other nodes.
    if (bIsRvqArchiveRoot) {
      usType = usRVQARCHIVE;
      usFileName = usRvqArchiveFileName;
    } else {
      CATIProduct_var spIProductOnThis(this);
      KDN_CHECK_VAR(spIProductOnThis);
      KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProductOnThis, &usFileName, &usType),
                   "KDNFileUtil::GetReferenceFileName");
    }
    if (bContextIsActive) {
      m_uiCachedTypeContextId = KDNGlobVarsUtil::GetContextId();
      m_usCachedPsnNodeType = usType;
      m_usCachedFileName = usFileName;
    } else {
      // Without an active context there is no id that could tell when the answer goes stale. The
      // stamp is therefore set to 0, which makes the next call compute again even if older texts
      // are still in the members.
      m_uiCachedTypeContextId = 0;
    }
    *pusPsnNodeType = usType;
    if (pusFileName) *pusFileName = usFileName;
  }
  // The component name and the feature type stay outside the cache and are fetched anew whenever
  // the caller asks for them. A failure in either is traced and the method still ends with OK, so
  // its result vouches for the node type and file name and not for these two texts.
  if (pusComponentName) {
    CATIProduct_var spIProductOnThis(this);
    KDN_CHECK_VAR(spIProductOnThis);
    const HRESULT hr = KDNInfoUtil::GetComponentName(spIProductOnThis, pusComponentName);
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetComponentName");
  }
  if (pusSpecType) {
    const HRESULT hr = GetPsnSpecType(pusSpecType);
    KDN_CHECK_HR_TRACE(hr, "GetPsnSpecType");
  }
  KDN_RETURN_OK;
}

// Asks the product for its spec object interface and returns that feature's own type. This is a
// different text from the node type of GetPsnNodeType, which comes from the file; the behaviour
// definitions may name either one.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetPsnSpecType(CATUnicodeString* pusSpecType) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetPsnSpecType");
  KDN_CHECK_ASSERT(pusSpecType != NULL);
  CATIProduct_var spProductOnThis(this);
  KDN_CHECK_VAR(spProductOnThis);
  CATISpecObject* pISpecObject = NULL;
  const HRESULT hr = spProductOnThis->QueryInterface(IID_CATISpecObject, reinterpret_cast<void**>(&pISpecObject));
  KDN_CHECK_HR(hr, "QueryInterface");
  KDN_CHECK_ASSERT(pISpecObject != NULL);
  // QueryInterface hands over a counted reference. The smart pointer takes its own count first and
  // the raw one is released afterwards; in the opposite order the release could drop the last
  // reference before the smart pointer holds it.
  CATISpecObject_var spISpecObject(pISpecObject);
  pISpecObject->Release();
  KDN_CHECK_VAR(spISpecObject);
  *pusSpecType = spISpecObject->GetType();
  KDN_RETURN_OK;
}

// ---- archive roots ----

HRESULT KDNEPsnNodeOnASMPRODUCT::IsRvqArchiveRoot(CATBoolean* pbIsRvqArchiveRoot,
                                                  CATUnicodeString* pusRvqArchiveFileName) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::IsRvqArchiveRoot");
  KDN_CHECK_ASSERT(pbIsRvqArchiveRoot != NULL);
  // The cheap exits come first: a session without archives, an embedded component and a product
  // without a file name are each answered FALSE before the load manager is asked. They return OK,
  // since not being an archive root is a normal answer.
  if (!KDNPdmSessionUtil::UseRVQArchives()) {
    *pbIsRvqArchiveRoot = FALSE;
    KDN_RETURN_OK;
  }
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  unsigned char bIsEmbedded = 0;
  KDN_CHECK_HR(KDNPsnTreeUtil::IsEmbeddedComponentNode(spIProductOnThis, &bIsEmbedded),
               "KDNPsnTreeUtil::IsEmbeddedComponentNode");
  if (bIsEmbedded) {
    *pbIsRvqArchiveRoot = FALSE;
    KDN_RETURN_OK;
  }
  // The document belongs to the reference product, so an instance goes over to its reference to
  // get a file name. If there is no reference, the name stays empty and the test below answers
  // FALSE. The name serves for that test alone; the load manager is given the node itself.
  CATIProduct_var spIProductOnDocument =
      spIProductOnThis->IsReference() == S_OK ? spIProductOnThis : spIProductOnThis->GetReferenceProduct();
  CATUnicodeString usFileName;
  if (!!spIProductOnDocument) KDN_CHECK_HR(KDNFileUtil::GetFileName(spIProductOnDocument, &usFileName), "GetFileName");
  if (usFileName.GetLengthInChar() == 0) {
    *pbIsRvqArchiveRoot = FALSE;
    KDN_RETURN_OK;
  }
  unsigned char bIsRoot = 0;
  KDN_CHECK_HR(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spIProductOnThis, &bIsRoot, &m_usRvqArchiveFileName),
               "g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot");
  // The two archive members change only when the load manager has been asked; the early FALSE
  // answers above leave them as they were. Callers should therefore go by the out-parameter and
  // not by the members.
  m_bIsRvqArchiveRoot = bIsRoot ? TRUE : FALSE;
  *pbIsRvqArchiveRoot = m_bIsRvqArchiveRoot;
  // The file name is handed out for an archive root only. For any other node the caller's text
  // stays untouched, which is why GetPsnNodeType reads it just in its archive branch.
  if (m_bIsRvqArchiveRoot && pusRvqArchiveFileName) *pusRvqArchiveFileName = m_usRvqArchiveFileName;
  KDN_RETURN_OK;
}

// ---- special behaviour ----

// The schema's definitions, first match in schema order deciding. A
// definition with a part-number prefix compares the node type only and asks
// for the prefix at the start of the part number; one without compares the
// node type and the type of the product's feature.
HRESULT KDNEPsnNodeOnASMPRODUCT::NeedsSpecialBehavior(const CATUnicodeString& usNodeType,
                                                      const CATUnicodeString& usPartNumber,
                                                      CATBoolean* pbNeedsSpecialBehavior,
                                                      CATUnicodeString* pusBehavior) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::NeedsSpecialBehavior");
  KDN_CHECK_ASSERT(pbNeedsSpecialBehavior != NULL);
  KDN_CHECK_ASSERT(pusBehavior != NULL);
  *pbNeedsSpecialBehavior = FALSE;
  KDNCatiaNodeBehaviorDefinitions* pDefinitions = NULL;
  const HRESULT hrDefinitions = KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions);
  // A schema without definitions is a normal case: the answer stays FALSE and the call succeeds.
  if (FAILED(hrDefinitions) || pDefinitions == NULL) KDN_RETURN_OK;

  CATUnicodeString usSpecType;
  const HRESULT hrSpec = GetPsnSpecType(&usSpecType);
  KDN_CHECK_HR_TRACE(hrSpec, "GetPsnSpecType");
  // Without a feature type the search still goes on with an empty one, because definitions can
  // also match by node type. A node whose feature cannot be read thus keeps its chance of a match.
  if (FAILED(hrSpec)) usSpecType = CATUnicodeString();

  const int iCount = pDefinitions->GetCatiaNodeBehaviorCount();
  for (int i = 1; i <= iCount; i++) {
    KDNCatiaNodeBehavior* pBehavior = NULL;
    KDN_CHECK_HR(pDefinitions->GetCatiaNodeBehaviorPtr(i, &pBehavior), "GetCatiaNodeBehaviorPtr");
    KDN_CHECK_ASSERT(pBehavior != NULL);
    const CATUnicodeString& usDefType = pBehavior->GetCatiaNodeType();
    const CATUnicodeString& usPrefix = pBehavior->GetPartNumberPrefix();
    bool bMatches = false;
    // Take a definition for usCATPRODUCT with the prefix "STD_". Part number "STD_100" has it at
    // position 0 and matches; "A_STD_1" has it at position 2 and does not; a number without it
    // gives no position 0 either.
    if (usPrefix.GetLengthInChar() == 0)
      bMatches = usDefType == usSpecType || usDefType == usNodeType;
    else
      bMatches = usDefType == usNodeType && usPartNumber.SearchSubString(usPrefix) == 0;
    if (!bMatches) continue;
    const CATUnicodeString& usBehavior = pBehavior->GetBehavior();
    // A match decides only if its behaviour is one of these two. Any other text is traced below
    // and the loop goes on, so a later definition can still decide. The behaviour text is written
    // together with TRUE and is otherwise left as the caller passed it.
    if (usBehavior == usIGNORE_NODE || usBehavior == usSKIP_NODE) {
      *pbNeedsSpecialBehavior = TRUE;
      *pusBehavior = usBehavior;
      KDN_RETURN_OK;
    }
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::NeedsSpecialBehavior -> illegal behavior string:[", usBehavior, "]");
  }
  KDN_RETURN_OK;
}

// The node's own answer, computed once per CATIA part number.
HRESULT KDNEPsnNodeOnASMPRODUCT::NeedsSpecialBehavior(CATBoolean* pbNeedsSpecialBehavior,
                                                      CATUnicodeString* pusBehavior) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::NeedsSpecialBehavior");
  KDN_CHECK_ASSERT(pbNeedsSpecialBehavior != NULL);
  KDN_CHECK_ASSERT(pusBehavior != NULL);
  CATBoolean bPartNumberHasChanged = FALSE;
  CATUnicodeString usNewPartNumber;
  KDN_CHECK_HR(PartNumberHasChanged(&bPartNumberHasChanged, &usNewPartNumber), "PartNumberHasChanged");
  if (bPartNumberHasChanged) {
    // The new number must be stored before the recomputation, because
    // RecomputeNeedsSpecialBehavior takes the part number from this member and not from a
    // parameter. Stored later, the prefixes would be compared with the previous number.
    m_usCachedPartNumber = usNewPartNumber;
    m_bSpecialBehaviorCacheInvalid = TRUE;
  }
  if (m_bSpecialBehaviorCacheInvalid) {
    CATBoolean bNeeds = FALSE;
    CATUnicodeString usBehavior;
    const HRESULT hr = RecomputeNeedsSpecialBehavior(&bNeeds, &usBehavior);
    KDN_CHECK_HR_TRACE(hr, "RecomputeNeedsSpecialBehavior");
    // A failure is kept as the answer "nothing special", and the flag is cleared as after a
    // success. A node that cannot be judged is thus not computed again on every call, but only
    // after the flag is set again, for instance by a changed part number.
    if (FAILED(hr)) {
      bNeeds = FALSE;
      usBehavior = CATUnicodeString();
    }
    m_bNeedsSpecialBehavior = bNeeds;
    m_usSpecialBehavior = usBehavior;
    m_bSpecialBehaviorCacheInvalid = FALSE;
  }
  *pbNeedsSpecialBehavior = m_bNeedsSpecialBehavior;
  *pusBehavior = m_usSpecialBehavior;
  KDN_RETURN_OK;
}

// Compares and reports without storing anything, so repeated calls give the same answer until the
// caller takes over the new number.
HRESULT KDNEPsnNodeOnASMPRODUCT::PartNumberHasChanged(CATBoolean* pbPartNumberHasChanged,
                                                      CATUnicodeString* pusNewPartNumber) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::PartNumberHasChanged");
  KDN_CHECK_ASSERT(pbPartNumberHasChanged != NULL);
  KDN_CHECK_ASSERT(pusNewPartNumber != NULL);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATUnicodeString usPartNumber = spIProductOnThis->GetPartNumber();
  // A product that shows no number itself is asked through its reference, with the flag for
  // loading that reference off. If this fails too, the number stays empty and is compared like any
  // other: empty against an empty kept number counts as unchanged.
  if (usPartNumber.GetLengthInChar() == 0) {
    CATIProduct_var spIProductOnReference;
    const HRESULT hr =
        KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnReference, FALSE, FALSE, FALSE);
    if (SUCCEEDED(hr) && !!spIProductOnReference) usPartNumber = spIProductOnReference->GetPartNumber();
  }
  *pbPartNumberHasChanged = usPartNumber != m_usCachedPartNumber ? TRUE : FALSE;
  *pusNewPartNumber = usPartNumber;
  KDN_RETURN_OK;
}

// Works in stages: the configuration switch, the node type, the schema's definitions, and for
// embedded components the leaf rule. Each stage can end the method. It expects
// m_usCachedPartNumber to be current, which the caller sees to.
HRESULT KDNEPsnNodeOnASMPRODUCT::RecomputeNeedsSpecialBehavior(CATBoolean* pbNeedsSpecialBehavior,
                                                               CATUnicodeString* pusBehavior) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::RecomputeNeedsSpecialBehavior");
  KDN_CHECK_ASSERT(pbNeedsSpecialBehavior != NULL);
  KDN_CHECK_ASSERT(pusBehavior != NULL);
  *pbNeedsSpecialBehavior = FALSE;
  CATBoolean bConfigurable = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState(&bConfigurable),
               "KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState");
  if (!bConfigurable) KDN_RETURN_OK;

  CATUnicodeString usNodeType;
  const HRESULT hrType = GetPsnNodeType(&usNodeType, NULL, NULL, NULL);
  if (FAILED(hrType)) {
    KDN_CHECK_HR_TRACE(hrType, "GetPsnNodeType");
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::NeedsSpecialBehavior -> ",
                   "'GetPsnNodeType' not successful -> returning FALSE");
    KDN_RETURN_OK;
  }
  // Only embedded components and product files can be ignored or skipped. Other types leave here
  // with FALSE, before the definitions are read.
  if (usNodeType != usEMBCOMP && usNodeType != usCATPRODUCT) KDN_RETURN_OK;

  KDN_CHECK_HR(NeedsSpecialBehavior(usNodeType, m_usCachedPartNumber, pbNeedsSpecialBehavior, pusBehavior),
               "NeedsSpecialBehavior");
  // A definition that matched has priority over the leaf rule, and also over the test for an own
  // representation below. An embedded component with such a match is therefore ignored or skipped
  // even if it has a representation.
  if (*pbNeedsSpecialBehavior && pusBehavior->GetLengthInChar() > 0) {
    KDN_TRACE("'", m_usCachedPartNumber, "' (", usNodeType, ") -> ", *pusBehavior);
    KDN_RETURN_OK;
  }

  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  if (usNodeType == usEMBCOMP) {
    // A component that refers to a representation of its own is kept.
    CATIProductInSession_var spIProductInSession(spIProductOnThis);
    if (!!spIProductInSession) {
      CATUnicodeString usRepName;
      int iRepKind = 0;
      const HRESULT hrRep = spIProductInSession->GetComponentRepresentation(usRepName, iRepKind, 1);
      if (SUCCEEDED(hrRep) && usRepName.GetLengthInChar() > 0) {
        *pbNeedsSpecialBehavior = FALSE;
        KDN_RETURN_OK;
      }
    }
    // The leaf rule is reached by embedded components that no definition matched and that yielded
    // no representation name. With 0 children and the schema's leaf switch on, the answer becomes
    // TRUE with usIGNORE_NODE; with one child or more it stays FALSE.
    if (spIProductOnThis->GetChildrenCount() == 0) {
      KDNCatiaNodeBehaviorDefinitions* pDefinitions = NULL;
      const HRESULT hrDefinitions = KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions);
      if (FAILED(hrDefinitions) || pDefinitions == NULL) {
        *pbNeedsSpecialBehavior = FALSE;
      } else if (pDefinitions->IgnoreLeafComponents()) {
        *pbNeedsSpecialBehavior = TRUE;
        *pusBehavior = usIGNORE_NODE;
        KDN_TRACE("'", m_usCachedPartNumber, "' is a leaf component -> ", usIGNORE_NODE);
      }
    }
  }
  KDN_RETURN_OK;
}

// ---- node information ----

HRESULT KDNEPsnNodeOnASMPRODUCT::PrintNodeInformation() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::PrintNodeInformation");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATUnicodeString usText = KDNTraceUtil::GetNodeString(spIProductOnThis);
  CATUnicodeString usType;
  CATUnicodeString usFileName;
  KDN_CHECK_HR(GetPsnNodeType(&usType, &usFileName, NULL, NULL), "GetPsnNodeType");
  usText.Append(" type:[");
  usText.Append(usType);
  usText.Append("]");
  usText.Append(" file name:[");
  usText.Append(usFileName);
  usText.Append("]");
  KDN_TRACE_LINE("PSN node information: ", usText);
  KDN_RETURN_OK;
}
