// The look of a tree node in the navigator: icon, state colour and tooltip
// (see the header).

#include "KDNENavigModifyOnRepNode_node.h"

#include "CATErrorMacros.h"
#include "CATIGraphNode.h"
#include "CATIProduct.h"
#include "CATNavigInstance.h"
#include "KDNArchiveUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToPsn.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNNodeAttr.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncReason.h"

// Refreshes how a tree node is drawn: its icon, its colour and its tooltip text. UpdateElem is the
// entry and keeps errors from its caller, while UpdateElemSteps does the work. It first decides
// whether the node needs a new look at all, then sets the icon, then weighs the answers of the
// helper methods into one colour, and finally stores the tooltip. Between calls the object
// remembers whether the icon was set, the last action index it saw and the tooltip text.
// ModifyShortHelp hands out that stored text, so it shows the state of an earlier update.
CATImplementClass(KDNENavigModifyOnRepNode_node, DataExtension, CATNodeExtension, KDNRepNode_node);
CATImplementBOA(CATINavigModify, KDNENavigModifyOnRepNode_node);

namespace {

// Switching the colour on or off: the later switch first, then the earlier.
void NavigColorSwitches(const CATIGraphNode_var& spIGraphNode, CATBoolean bOn) {
  spIGraphNode->SetColorShown(bOn);
  spIGraphNode->SetColorUsed(bOn);
}

void NavigSetColor(const CATIGraphNode_var& spIGraphNode, unsigned int iColor) {
  // The switches come on with every colour, because an earlier update may have turned them off for
  // this node.
  NavigColorSwitches(spIGraphNode, TRUE);
  spIGraphNode->SetColor(iColor);
}

}  // namespace

// With m_bIconIsSet FALSE the first update passes the currency gate and fetches an icon, even if
// action index 0 should count as current.
KDNENavigModifyOnRepNode_node::KDNENavigModifyOnRepNode_node() : m_bIconIsSet(FALSE), m_iLastActionIndex(0) {}

KDNENavigModifyOnRepNode_node::~KDNENavigModifyOnRepNode_node() {}

// There is no return value, so a failure can only be traced. It may arrive as a thrown CATError or
// as a failed HRESULT, and in both cases the error object is released after its message was
// traced. The node keeps whatever look it had reached by then.
void KDNENavigModifyOnRepNode_node::UpdateElem(CATNavigInstance* pInstance) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnRepNode_node::UpdateElem");
  HRESULT hr = S_OK;
  CATTry { hr = UpdateElemSteps(pInstance); }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNENavigModifyOnRepNode_node::UpdateElem -> caught exception:");
    KDN_TRACE_LINE(pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
    return;
  }
  CATEndTry;
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    KDN_TRACE_LINE("KDNENavigModifyOnRepNode_node::UpdateElem -> caught exception:");
    KDN_TRACE_LINE(pError ? pError->GetNLSMessage() : CATUnicodeString("E_FAIL"));
    if (pError) pError->Release();
  }
}

// The steps build on each other, and a failed check ends the pass at that point. If a colour
// question fails, for instance, a new icon may already be set while colour and tooltip stay as
// they were.
HRESULT KDNENavigModifyOnRepNode_node::UpdateElemSteps(CATNavigInstance* pInstance) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnRepNode_node::UpdateElemSteps");
  KDN_CHECK_ASSERT(pInstance != NULL);
  KDNIRepNode_var spIRepNode(pInstance->GetReference());
  KDN_CHECK_VAR(spIRepNode);

  CATUnicodeString usPdmNodeKey;
  HRESULT hr = spIRepNode->GetPdmNodeKey(&usPdmNodeKey, FALSE);
  // A node whose key cannot be read is left as it is, and this counts as success. Only a message
  // goes to the trace.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    CATError* pError = KDNMessageUtil::FunctionalityNotImplemented();
    KDN_CHECK_ASSERT(pError != NULL);
    KDN_TRACE(pError->GetNLSMessage());
    pError->Release();
    KDN_RETURN_OK;
  }
  // The default root node gets no icon, colour or tooltip from here.
  if (usPdmNodeKey == "DEFAULT_ROOT_NODE") KDN_RETURN_OK;

  unsigned char bIsCatiaFileNode = FALSE;
  CATUnicodeString usFileName, usFileType;
  hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bIsCatiaFileNode, &usFileName, &usFileType);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");

  // The currency gate: untouched nodes keep their look, CATIA file nodes are
  // looked at every time (their documents change without PDM actions).
  CATBoolean bIsCurrent = TRUE;
  // m_iLastActionIndex is both the index to compare and the place for the new one, so the next
  // update compares with the state seen now. If the call fails, the node is treated as changed and
  // the update goes on.
  hr = spIRepNode->ActionIndexIsCurrent(m_iLastActionIndex, &bIsCurrent, &m_iLastActionIndex);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIRepNode->ActionIndexIsCurrent");
  } else if (bIsCurrent && !bIsCatiaFileNode && m_bIconIsSet) {
    KDN_RETURN_OK;
  }

  CATIGraphNode_var spIGraphNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIGraphNodeOnThis);

  CATBoolean bRefreshIcon = FALSE;
  hr = spIRepNode->GetRefreshIcon(&bRefreshIcon);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetRefreshIcon");
    bRefreshIcon = FALSE;
  }
  // The icon is fetched once and afterwards only when the node asks for it. A failed question
  // about the refresh counts as no.
  if (!m_bIconIsSet || bRefreshIcon) {
    CATUnicodeString usIconName;
    hr = GetIconForNode(spIRepNode, &usIconName);
    KDN_CHECK_HR(hr, "GetIconForNode");
    spIGraphNodeOnThis->SetPixelImage(usIconName);
    m_bIconIsSet = TRUE;
  }

  // The edit check covers CATIA files, and with a BOM part structure parts as well. For other
  // nodes PdmNodeIsReadOnly gets NULL and bEditOrCheckOut keeps its initial FALSE, which is no
  // answer. The colour choice below therefore tests bEditCheck before it reads that flag.
  CATBoolean bEditCheck = bIsCatiaFileNode ? TRUE : FALSE;
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    unsigned char bIsPartNode = FALSE;
    hr = KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNode, &bIsPartNode, NULL);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
    bEditCheck = (bIsPartNode || bIsCatiaFileNode) ? TRUE : FALSE;
  }
  CATBoolean bIsReadOnly = FALSE, bEditOrCheckOut = FALSE;
  hr = PdmNodeIsReadOnly(spIRepNode, &bIsReadOnly, bEditCheck ? &bEditOrCheckOut : NULL);
  KDN_CHECK_HR(hr, "PdmNodeIsReadOnly");

  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);

  unsigned char bHasFile = TRUE;
  hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNode, &bHasFile);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmDocumentHasFile");
  // A CATIA file node without a file gets its colour here and skips the questions about version,
  // changes and outdated state.
  if (bIsCatiaFileNode && !bHasFile) {
    NavigSetColor(spIGraphNodeOnThis, 248);
  } else {
    unsigned char bIsLatestVersion = FALSE;
    hr = KDNInfoUtil::GetPdmVersionInfo(spIPdmNode, &bIsLatestVersion, NULL, NULL, NULL, NULL);
    // The plain latest-version query is the fallback for the detailed one. The update stops only
    // if both fail.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      hr = KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNode, &bIsLatestVersion);
      KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsLatestVersion");
    }
    CATBoolean bDirty = FALSE;
    hr = PdmNodeIsDirtyCatiaFileNode(spIRepNode, bIsCatiaFileNode, usFileName, usFileType, &bDirty);
    KDN_CHECK_HR(hr, "PdmNodeIsDirtyCatiaFileNode");
    CATBoolean bMovedToCurrent = FALSE;
    CATUnicodeString usSetting;
    // SettingExists has to be evaluated first because it fills usSetting. Unless the setting is
    // "true" and the file is a CATIA product, the question is not asked and bMovedToCurrent stays
    // FALSE.
    if (KDNSchemaUtil::SettingExists("PdmWnd-ShowMoveRelsToCurrentAsModified", &usSetting, TRUE) &&
        usSetting == "true" && usFileType == usCATPRODUCT) {
      hr = CheckForUpdateToCurrentForChildNodes(spIPdmNode, &bMovedToCurrent);
      KDN_CHECK_HR(hr, "CheckForUpdateToCurrentForChildNodes");
    }
    CATBoolean bOutdated = FALSE;
    hr = PdmNodeIsOutdatedCatiaFileNode(spIRepNode, bIsCatiaFileNode, &bOutdated);
    KDN_CHECK_HR(hr, "PdmNodeIsOutdatedCatiaFileNode");

    // The order is the priority, and the first match wins. A file that is both outdated and dirty
    // gets 243, not 244. An unchanged, current file that may be edited falls through to 246. If it
    // may only be checked out, it is read-only but passes the edit check, so it reaches the last
    // branch and its colour is switched off.
    if (bOutdated)
      NavigSetColor(spIGraphNodeOnThis, 243);
    else if (bDirty && !bIsReadOnly)
      NavigSetColor(spIGraphNodeOnThis, 244);
    else if (bDirty && bIsReadOnly)
      NavigSetColor(spIGraphNodeOnThis, 247);
    else if (bMovedToCurrent)
      NavigSetColor(spIGraphNodeOnThis, 244);
    else if (bEditCheck && !bEditOrCheckOut)
      NavigSetColor(spIGraphNodeOnThis,
                    (!bIsLatestVersion && KDNSchemaUtil::ColorSupersededNodesAsOutdated()) ? 243u : 249u);
    else if (!bIsReadOnly)
      NavigSetColor(spIGraphNodeOnThis, 246);
    else
      NavigColorSwitches(spIGraphNodeOnThis, FALSE);
  }
  // A colour set on the tree node itself overrides the choice made above, so this must stay behind
  // it. The value 0 means that the node has none.
  const int iNodeColor = spIRepNode->GetNodeColor();
  if (iNodeColor != 0) NavigSetColor(spIGraphNodeOnThis, static_cast<unsigned int>(iNodeColor));

  hr = UpdateTooltipString(spIPdmNode);
  KDN_CHECK_HR(hr, "UpdateTooltipString");
  KDN_RETURN_OK;
}

// An empty stored text leaves the given help text alone, so a node without a tooltip attribute
// keeps its usual help.
void KDNENavigModifyOnRepNode_node::ModifyShortHelp(CATUnicodeString& usShortHelp) {
  if (m_usTooltipString.GetLengthInChar() == 0) return;
  KDN_TRACE_LINE("KDNENavigModifyOnRepNode_node::ModifyShortHelp -> changing tooltip string from [", usShortHelp,
                 "] to [", m_usTooltipString, "]");
  usShortHelp = m_usTooltipString;
}

HRESULT KDNENavigModifyOnRepNode_node::GetIconForNode(const KDNIRepNode_var& spIRepNode,
                                                      CATUnicodeString* pusIconName) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnRepNode_node::GetIconForNode");
  CATUnicodeString usIconName;
  HRESULT hr = spIRepNode->GetIconName(&usIconName, 0);
  // A failed call and an empty name are treated alike, so the caller gets a usable name and the
  // update does not stop for want of an icon.
  if (FAILED(hr) || usIconName.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    usIconName = "KDNCatiaV5";
  }
  *pusIconName = usIconName;
  KDN_RETURN_OK;
}

// Read-only is the reverse of edit allowed. A node that may not be edited but may be checked out
// gives TRUE for both results. The second result is optional, and passing NULL saves the check-out
// query.
HRESULT KDNENavigModifyOnRepNode_node::PdmNodeIsReadOnly(const KDNIRepNode_var& spIRepNode, CATBoolean* pbIsReadOnly,
                                                         CATBoolean* pbEditOrCheckOutAllowed) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnRepNode_node::PdmNodeIsReadOnly");
  KDN_CHECK_ASSERT(pbIsReadOnly != NULL);
  *pbIsReadOnly = FALSE;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  unsigned char bEditAllowed = FALSE;
  hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bEditAllowed, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsEditAllowed");
  *pbIsReadOnly = bEditAllowed ? FALSE : TRUE;
  if (pbEditOrCheckOutAllowed) {
    unsigned char bCheckOutAllowed = FALSE;
    hr = KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, &bCheckOutAllowed, NULL);
    KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
    *pbEditOrCheckOutAllowed = (bEditAllowed || bCheckOutAllowed) ? TRUE : FALSE;
  }
  KDN_RETURN_OK;
}

// Decides whether a CATIA file has changes that are not yet saved in PDM. Other nodes are not
// dirty, archives are judged by their loaded product, and the rest by the document at the file
// path. Doubt is settled differently on the two routes: a failed archive test gives not dirty,
// while a failed path or save test gives dirty.
HRESULT KDNENavigModifyOnRepNode_node::PdmNodeIsDirtyCatiaFileNode(const KDNIRepNode_var& spIRepNode,
                                                                   CATBoolean bIsCatiaFileNode,
                                                                   const CATUnicodeString& usFileName,
                                                                   const CATUnicodeString& usFileType,
                                                                   CATBoolean* pbDirtyCatiaFile) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnRepNode_node::PdmNodeIsDirtyCatiaFileNode");
  KDN_CHECK_ASSERT(pbDirtyCatiaFile != NULL);
  *pbDirtyCatiaFile = FALSE;
  if (!bIsCatiaFileNode) KDN_RETURN_OK;
  KDNILinkToPsn_var spILinkToPsn(spIRepNode);
  KDN_CHECK_VAR(spILinkToPsn);
  if (usFileType == usRVQARCHIVE) {
    CATBoolean bExists = FALSE;
    CATIProduct_var spIProduct;
    HRESULT hr = spILinkToPsn->CorrespondingPsnNodeExists(&bExists, &spIProduct);
    KDN_CHECK_HR(hr, "spILinkToPsn->CorrespondingPsnNodeExists");
    // An archive with no corresponding product in the session counts as not dirty.
    if (!bExists || !spIProduct) KDN_RETURN_OK;
    unsigned char bIsDirty = FALSE;
    hr = KDNArchiveUtil::IsArchiveDirty(spIProduct, &bIsDirty);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("KDNArchiveUtil::IsArchiveDirty !");
      bIsDirty = FALSE;
    }
    *pbDirtyCatiaFile = bIsDirty ? TRUE : FALSE;
    KDN_RETURN_OK;
  }
  CATUnicodeString usPath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pbDirtyCatiaFile = TRUE;
    KDN_RETURN_OK;
  }
  const unsigned char bIsDesignTable = usFileType == usDESIGNTABLE ? TRUE : FALSE;
  unsigned char bParentIsInSession = FALSE;
  // Only a design table needs to know whether its parent document is in the session. For other
  // types the flag stays FALSE, and a failed test gives FALSE too.
  if (bIsDesignTable) {
    hr = KDNRepTreeUtil::ParentCatDocObjIsInSession(spIRepNode, &bParentIsInSession);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNRepTreeUtil::ParentCatDocObjIsInSession");
      bParentIsInSession = FALSE;
    }
  }
  unsigned char bNeedsToBeSaved = FALSE;
  hr = KDNDocUtil::DocumentNeedsToBeSavedInPdm(usPath, &bNeedsToBeSaved, bIsDesignTable, bParentIsInSession);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNDocUtil::DocumentNeedsToBeSavedInPdm !");
    bNeedsToBeSaved = TRUE;
  }
  *pbDirtyCatiaFile = bNeedsToBeSaved ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Reads the outdated flag of the PDM node, and only for CATIA file nodes. Other nodes are reported
// as not outdated without a query.
HRESULT KDNENavigModifyOnRepNode_node::PdmNodeIsOutdatedCatiaFileNode(const KDNIRepNode_var& spIRepNode,
                                                                      CATBoolean bIsCatiaFileNode,
                                                                      CATBoolean* pbIsOutdated) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnRepNode_node::PdmNodeIsOutdatedCatiaFileNode");
  *pbIsOutdated = FALSE;
  if (!bIsCatiaFileNode) KDN_RETURN_OK;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  unsigned char bOutdated = FALSE;
  hr = KDNInfoUtil::IsOutdatedFlagSet(spIPdmNode, &bOutdated);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsOutdatedFlagSet");
  *pbIsOutdated = bOutdated ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// The children are not visited: the answer comes from the sync reasons of the given node. A failed
// query is traced and returned as success with FALSE, so that the colour can still be chosen.
HRESULT KDNENavigModifyOnRepNode_node::CheckForUpdateToCurrentForChildNodes(
    const KDNIPdmNode_var& spIPdmNode, CATBoolean* pbChildNodesCanBeUpdatedToCurrent) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnRepNode_node::CheckForUpdateToCurrentForChildNodes");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbChildNodesCanBeUpdatedToCurrent != NULL);
  *pbChildNodesCanBeUpdatedToCurrent = FALSE;
  unsigned char bSyncIsNecessary = FALSE;
  unsigned int iSyncReasons = 0;
  HRESULT hr = KDNInfoUtil::SyncIsNecessary(spIPdmNode, &bSyncIsNecessary, &iSyncReasons);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::SyncIsNecessary");
    KDN_RETURN_OK;
  }
  // The reasons are flags that can be set together, so the one of interest is masked out instead
  // of compared. A sync that is needed for other reasons alone leaves the result FALSE.
  if (bSyncIsNecessary && (iSyncReasons & KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT))
    *pbChildNodesCanBeUpdatedToCurrent = TRUE;
  KDN_RETURN_OK;
}

// A missing schema node, tooltip attribute or attribute definition is no error. Each ends the
// method with success and leaves m_usTooltipString as the last update set it.
HRESULT KDNENavigModifyOnRepNode_node::UpdateTooltipString(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnRepNode_node::UpdateTooltipString");
  KDN_CHECK_VAR(spIPdmNode);
  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  KDN_CHECK_HR(hr, "spIPdmNode->GetSchemaNodePtr");
  if (!pSchemaNode) KDN_RETURN_OK;
  const CATUnicodeString usAttrName = pSchemaNode->GetTooltipAttribute();
  if (usAttrName.GetLengthInChar() == 0) KDN_RETURN_OK;
  KDNINodeAttributes_var spINodeAttribtes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttribtes);
  CATBoolean bIsDefined = FALSE;
  hr = spINodeAttribtes->AttributeIsDefined(usAttrName, &bIsDefined);
  KDN_CHECK_HR(hr, "spINodeAttribtes->AttributeIsDefined");
  if (!bIsDefined) KDN_RETURN_OK;
  KDNNodeAttr* pNodeAttr = NULL;
  hr = spINodeAttribtes->GetAttributePtr(usAttrName, &pNodeAttr);
  KDN_CHECK_HR(hr, "spINodeAttribtes->GetAttributePtr");
  if (pNodeAttr) m_usTooltipString = pNodeAttr->ToString(KDN_TO_STRING_DEFAULT);
  KDN_RETURN_OK;
}
