// Multishape data of the product node data: the named multishape attributes
// that the load registry keeps per part number for link ("Multishape_" and the
// name), the multishape mark, the XML fragment sent with a product's file
// data, the context in which the node was last updated, and the report of
// instances that other occurrences of the same multishape original still hold
// when the node lost one.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIInfoNode.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

// ---- attributes ----------------------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::SetMultishapeAttr(const CATUnicodeString& usAttrName,
                                                   const CATUnicodeString& usAttrValue, CATBoolean bTrace) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetMultishapeAttr");
  KDN_CHECK_ASSERT(usAttrName != "");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  // The part number serves the trace line only; it is taken on every call
  // (the link's look-up keeps its seen part number up to date).
  KDNIPsnNode_var spIPsnNodeOnThis(this);
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  CATUnicodeString usPartNumber;
  HRESULT hr = spIPsnNodeOnThis->GetCatiaPartNumber(&usPartNumber, FALSE);
  KDNErrorUtil::ForgetError(hr);
  // The number shown by the node is preferred, and the link's number is the fallback. If both
  // fail, the attribute is still written and the trace line merely lacks the number.
  if (FAILED(hr) || usPartNumber.IsNull()) {
    KDNILinkToKdn_var spILinkToKdnOnThis(this);
    KDN_CHECK_VAR(spILinkToKdnOnThis);
    hr = spILinkToKdnOnThis->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL);
    KDN_CHECK_HR_TRACE_FORGET(hr, "spILinkToKdnOnThis->GetCatiaPartNumberForLink");
  }
  if (bTrace)
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetMultishapeAttr -> ", KDNTraceUtil::GetNodeString(spIProductOnThis),
                   ": '", usPartNumber, m_usMultishapeAttrPrefix, usAttrName, "' -> '", usAttrValue, "'");
  // The key is the prefix plus the name, and GetMultishapeAttr builds it the same way and passes
  // the same last two arguments, 0 and 1. A change to the key or to these arguments must be made
  // in both methods, or values written here are no longer found.
  KDN_CHECK_HR(g_KDNLoadManager.SetPsnNodeRefAttr(spIProductOnThis, m_usMultishapeAttrPrefix + usAttrName, usAttrValue,
                                                  0, 1),
               "g_KDNLoadManager.SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// Reads the registry entry that SetMultishapeAttr writes for the same name. A failing registry
// read is passed on as a failure, and the callers that regard a missing attribute as normal drop
// that error themselves.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetMultishapeAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue,
                                                   CATBoolean bTrace) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetMultishapeAttr");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  KDNILinkToKdn_var spILinkToKdnOnThis(this);
  KDN_CHECK_VAR(spILinkToKdnOnThis);
  const CATUnicodeString usFullName = m_usMultishapeAttrPrefix + usAttrName;
  // The part number serves the trace only (the read also brings the link's
  // seen part number up to date); a failure is traced and the read goes on.
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR_TRACE_FORGET(spILinkToKdnOnThis->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL),
                            "spILinkToKdnOnThis->GetCatiaPartNumberForLink");
  if (bTrace)
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetMultishapeAttr -> '", usPartNumber, "': '", usFullName, "'");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  KDN_CHECK_HR(g_KDNLoadManager.GetPsnNodeRefAttr(spIProductOnThis, usFullName, pusAttrValue, 0, 1),
               "g_KDNLoadManager.GetPsnNodeRefAttr");
  if (bTrace)
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetMultishapeAttr -> '", usPartNumber, "': '", usFullName, "' -> '",
                   *pusAttrValue, "'");
  KDN_RETURN_OK;
}

// ---- the mark ------------------------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::SetIsMultishapeNode(CATBoolean bIsMultishapeNode) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetIsMultishapeNode");
  // Only setting the mark is refused when the session does not use multishape. Clearing it still
  // goes through, so a mark left from before can be removed in such a session.
  if (!KDNPdmSessionUtil::UseMultishape() && bIsMultishapeNode) {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetIsMultishapeNode -> ",
                   "KDNPdmSessionUtil::UseMultishape() is FALSE, not setting '",
                   KDNTraceUtil::GetBooleanString(bIsMultishapeNode), "'");
    KDN_RETURN_FAIL;
  }
  // The mark is kept as text. IsMultishapeNode compares with exactly "true", so the spelling here
  // and there must stay the same; "false", an empty value and a missing attribute all read as not
  // marked.
  KDN_CHECK_HR(SetMultishapeAttr("IsMultishapeNode", bIsMultishapeNode ? "true" : "false", TRUE), "SetMultishapeAttr");
  KDN_RETURN_OK;
}

// Answers two questions. With an empty context it tells whether the node is marked at all; with a
// part number it also demands that the node belongs to that context. For a marked node with
// ContextPartNumber "A1", the empty text and "A1" give TRUE and "B2" gives FALSE. Failures end as
// FALSE, since there is no result code to carry them.
CATBoolean KDNEPsnNodeOnASMPRODUCT::IsMultishapeNode(const CATUnicodeString& usContextPartNumber) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::IsMultishapeNode");
  if (!KDNPdmSessionUtil::UseMultishape()) return FALSE;
  CATBoolean bIsMultishapeNode = FALSE;
  // Errors thrown during the attribute reads are caught here, so a caller asking a yes-or-no
  // question is not torn out of its work. The answer is gathered in a variable and returned after
  // the end of the block, and no path returns from inside it.
  CATTry {
    CATUnicodeString usValue;
    HRESULT hr = GetMultishapeAttr("IsMultishapeNode", &usValue, FALSE);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usValue == "true") {
      if (usContextPartNumber.IsNull()) {
        bIsMultishapeNode = TRUE;
      } else {
        CATUnicodeString usContext;
        hr = GetMultishapeAttr("ContextPartNumber", &usContext, TRUE);
        KDNErrorUtil::ForgetError(hr);
        // A marked node without a readable context counts as not belonging to the one asked for.
        // An empty stored context is ruled out separately from the comparison.
        bIsMultishapeNode = SUCCEEDED(hr) && !usContext.IsNull() && usContext == usContextPartNumber;
      }
    }
  }
  CATCatch(CATError, pError) {
    // The message has to be read before the release, which may free the error object. The handler
    // owns the caught error and so must release it.
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::IsMultishapeNode -> ", "caught error:'", pError->GetNLSMessage(), "'");
    pError->Release();
    bIsMultishapeNode = FALSE;
  }
  CATEndTry;
  return bIsMultishapeNode;
}

// ---- XML and the context mark --------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetMultishapeInfoXml(CATUnicodeString* pusMultishapeXml) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetMultishapeInfoXml");
  KDN_CHECK_ASSERT(pusMultishapeXml != NULL);
  CATUnicodeString usHasSpecificCadFiles;
  const HRESULT hr = GetMultishapeAttr("HasSpecificCadFiles", &usHasSpecificCadFiles, FALSE);
  KDNErrorUtil::ForgetError(hr);
  // A node without this attribute has nothing to send. The call succeeds and leaves the caller's
  // text unchanged, so a caller that needs an empty fragment has to pass in an empty text.
  if (FAILED(hr) || usHasSpecificCadFiles.IsNull()) KDN_RETURN_OK;
  CATUnicodeString usTag;
  // The element name is a setting of the PDM session. It is fetched only once there is a value to
  // wrap, so a failure to get it concerns just the nodes that carry the attribute.
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("MultishapeInfoXmlTag", &usTag, 1),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  // The value comes from the registry: escaped once, as element text.
  *pusMultishapeXml = "<" + usTag + ">HasSpecificCadFiles=" +
                      KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usHasSpecificCadFiles, 0, 0) + "</" +
                      usTag + ">";
  KDN_RETURN_OK;
}

// The context is kept in a member of this node object and not in the load registry, unlike the
// attributes above. It is thus not shared by way of the part number.
HRESULT KDNEPsnNodeOnASMPRODUCT::MultishapeSetUpdatedInContext(const CATUnicodeString& usContext, CATBoolean bTrace) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::MultishapeSetUpdatedInContext");
  if (bTrace) {
    CATIProduct_var spProductOnThis(this);
    KDN_CHECK_VAR(spProductOnThis);
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::MultishapeSetUpdatedInContext -> '",
                   KDNTraceUtil::GetNodeString(spProductOnThis), "' -> '", m_usMultishapeUpdatedInContext, "' -> '",
                   usContext, "'");
  }
  // The assignment comes after the trace, which prints the old context and the new one side by
  // side.
  m_usMultishapeUpdatedInContext = usContext;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::MultishapeGetUpdatedInContext(CATUnicodeString* pusContext, CATBoolean bTrace) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::MultishapeGetUpdatedInContext");
  KDN_CHECK_ASSERT(pusContext != NULL);
  if (bTrace) {
    CATIProduct_var spProductOnThis(this);
    KDN_CHECK_VAR(spProductOnThis);
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::MultishapeGetUpdatedInContext -> '",
                   KDNTraceUtil::GetNodeString(spProductOnThis), "' -> '", m_usMultishapeUpdatedInContext, "'");
  }
  *pusContext = m_usMultishapeUpdatedInContext;
  KDN_RETURN_OK;
}

// ---- instances kept by other occurrences ---------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::CheckForExistingPsnMultishapeInstance(const CATUnicodeString& usInstanceInfoString,
                                                                       CATBoolean* pbAdditionalInstanceExists) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::CheckForExistingPsnMultishapeInstance");
  KDN_CHECK_ASSERT(pbAdditionalInstanceExists != NULL);
  CATUnicodeString usInstanceName;
  // The instance name is taken out first, because it is what the children of the other occurrences
  // are compared with at the end.
  KDN_CHECK_HR(KDNStringUtil::GetInstanceNameFromInstanceInfoString(usInstanceInfoString, &usInstanceName),
               "KDNStringUtil::GetInstanceNameFromInstanceInfoString");
  *pbAdditionalInstanceExists = FALSE;

  KDNILinkToKdn_var spPdmNodeOnThis(this);
  if (!spPdmNodeOnThis) KDN_RETURN_OK;
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  KDN_CHECK_HR(spPdmNodeOnThis->CorrespondingPdmNodesExist(&bExist, NULL, &spIPdmObjNodeOnPart, NULL),
               "spPdmNodeOnThis->CorrespondingPdmNodesExist");
  // From here to the search itself, a missing precondition ends the method with OK and FALSE: no
  // link, no PDM part, no context above, or an original that the context does not list. In these
  // cases there is no other occurrence to report.
  if (!bExist || !spIPdmObjNodeOnPart) KDN_RETURN_OK;

  // A node whose own part carries multishape information is a context.
  CATUnicodeString usOwnInfo;
  CATBoolean bInfoExists = FALSE;
  HRESULT hr = spIPdmObjNodeOnPart->GetKdnInfoAttr("KdnMultishapeInfo", &usOwnInfo, FALSE, &bInfoExists, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !usOwnInfo.IsNull()) KDN_RETURN_OK;

  // The multishape context: the nearest father whose part carries the
  // information.
  KDNIPsnNode_var spIPsnNodeOnCurrentNode(this);
  KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
  KDNIPsnNode_var spPsnNodeOnMultishapeContext;
  KDNIInfoNode_var spIInfoNodeOnRefRootNode;
  // Climbs one father per pass and stops at the first whose part yields the information structure.
  // It also ends at the root, and at a father without a link or a PDM part, so a context above
  // such a gap is not searched for.
  while (!spPsnNodeOnMultishapeContext) {
    CATIProduct_var spIProductOnFather;
    hr = spIPsnNodeOnCurrentNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    if (FAILED(hr) || !spIProductOnFather) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    KDNILinkToKdn_var spPdmNodeOnFather(spIProductOnFather);
    if (!spPdmNodeOnFather) KDN_RETURN_OK;
    KDNIPdmObjNode_var spIPdmObjNodeOnFatherPart;
    bExist = FALSE;
    KDN_CHECK_HR(spPdmNodeOnFather->CorrespondingPdmNodesExist(&bExist, NULL, &spIPdmObjNodeOnFatherPart, NULL),
                 "spPdmNodeOnThis->CorrespondingPdmNodesExist");
    if (!bExist || !spIPdmObjNodeOnFatherPart) KDN_RETURN_OK;
    KDNIInfoNode_var spIInfoNodeOnRoot;
    hr = KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnFatherPart, &spIInfoNodeOnRoot);
    KDNErrorUtil::ForgetError(hr);
    // The current node moves up before the information is judged, whether or not the father has
    // any. Without this step the loop would ask for the same father again and again.
    spIPsnNodeOnCurrentNode = spIProductOnFather;
    KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
    // The context node and its information root are set together from the same father. Both are
    // used after the loop, one for the tree below the context and one for the list of originals,
    // so they must not come from different levels.
    if (SUCCEEDED(hr) && !!spIInfoNodeOnRoot) {
      spPsnNodeOnMultishapeContext = spIPsnNodeOnCurrentNode;
      spIInfoNodeOnRefRootNode = spIInfoNodeOnRoot;
    }
  }

  // The original this node stands for.
  CATUnicodeString usOwnPartNumber;
  hr = GetCatiaPartNumber(&usOwnPartNumber, FALSE);
  KDNErrorUtil::ForgetError(hr);
  CATUnicodeString usKey = usOwnPartNumber;
  // A marked node carries a part number of its own and keeps that of its original in "OP"; an
  // unmarked node is its own original. A marked "P1_A" with "OP" set to "P1" and an unmarked "P1"
  // both give the key "P1".
  if (IsMultishapeNode(CATUnicodeString())) KDN_CHECK_HR(GetMultishapeAttr("OP", &usKey, FALSE), "GetMultishapeAttr");
  CATListValCATBaseUnknown_var Occurrences;
  KDN_CHECK_HR(spIInfoNodeOnRefRootNode->FindNodesByAttrValue("OP", usKey, &Occurrences),
               "spIInfoNodeOnRefRootNode->FindNodesByAttrValue");
  // Only the number of entries matters here. If the context's information has none for this
  // original, it is not handled as multishape there and the tree need not be walked.
  if (Occurrences.Size() == 0) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var AllChildNodes;
  KDN_CHECK_HR(spPsnNodeOnMultishapeContext->GetAllChildren(&AllChildNodes, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                           FALSE),
               "spPsnNodeOnMultishapeContext->GetAllChildren");
  for (int i = 1; i <= AllChildNodes.Size(); i++) {
    KDNIPsnNode_var spChildNode(AllChildNodes[i]);
    KDN_CHECK_VAR(spChildNode);
    CATUnicodeString usPartNumber;
    hr = spChildNode->GetCatiaPartNumber(&usPartNumber, FALSE);
    KDNErrorUtil::ForgetError(hr);
    // A child without a readable part number can be compared with neither the key nor the own
    // number. It is passed over, so one such node does not end the whole search.
    if (FAILED(hr) || usPartNumber.IsNull()) continue;
    CATUnicodeString usOriginalPartNumber = usPartNumber;
    if (spChildNode->IsMultishapeNode(CATUnicodeString()))
      KDN_CHECK_HR(spChildNode->GetMultishapeAttr("OP", &usOriginalPartNumber, FALSE), "GetMultishapeAttr");
    // Keeps the nodes with the same original but a different part number. With key "P1" and own
    // number "P1_A", a child "P1_B" whose original is "P1" is examined, while "P1_A" is the part
    // that lost the instance and "P2" has another original.
    if (usOriginalPartNumber != usKey || usPartNumber == usOwnPartNumber) continue;

    CATListValCATBaseUnknown_var DirectChildNodes;
    KDN_CHECK_HR(spChildNode->GetDirectChildren(&DirectChildNodes, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                KDN_CONTEXT_PROCESS_DEFAULT),
                 "spChildNode->GetDirectChildren");
    for (int j = 1; j <= DirectChildNodes.Size(); j++) {
      KDNIPsnNode_var spDirectChildNode(DirectChildNodes[j]);
      KDN_CHECK_VAR(spDirectChildNode);
      CATUnicodeString usInstancePath;
      KDN_CHECK_HR(spDirectChildNode->GetInstanceName(&usInstancePath, NULL, NULL, NULL),
                   "spDirectChildNode->GetInstanceName");
      // There is no exit after the first hit: each further child with this name adds its own
      // message and is selected as well, so the user learns of every occurrence that still holds
      // the instance.
      if (usInstancePath != usInstanceName) continue;
      *pbAdditionalInstanceExists = TRUE;
      KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                       KDNMessageUtil::NotAllMultishapeInstancesDeleted(usPartNumber, usInstanceName), TRUE),
                   "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      // The selection is an extra beside the message, which is already in the list by now. A
      // failed selection is therefore dropped and the search goes on.
      hr = spDirectChildNode->Select(FALSE);
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}
