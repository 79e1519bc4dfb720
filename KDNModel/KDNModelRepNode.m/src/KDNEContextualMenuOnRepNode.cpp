// The right-click on a tree node of a PDM window: its context menu with the
// availability of the PDM window's command headers, and the preselection of
// the tree nodes of the same PDM object (see the header).

#include "KDNEContextualMenuOnRepNode.h"

#include <string>

#include "CATCallbackManager.h"
#include "CATCmdAccess.h"
#include "CATCmdContainer.h"
#include "CATCommandHeader.h"
#include "CATErrorMacros.h"
#include "CATEventSubscriber.h"
#include "CATFrmEditor.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNotificationAny.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

// Builds the right-click menu of a tree node and sets which commands in it can be used.
// Constructing the extension links a first chain of PDM entries behind those already in _Menu.
// Each request then either reuses that chain, replaces it when the node's PDM class has changed,
// or, with several nodes selected, fills a fresh container. Before the menu is returned,
// UpdateHeaders reads permissions and KdnInfo entries and switches the command headers, which are
// looked up by id and not through the menu entries. The sub-menu extension supplies no menu of its
// own: its request is the moment at which tree nodes of the same PDM object are preselected.
CATImplementClass(KDNEContextualMenuOnRepNode, DataExtension, CATExtIContextualMenu, KDNRepNode);
// A data extension has one instance per extended object, so the chain head and the PDM class kept
// in the members belong to a single tree node. GetImpl() leads from the extension back to that
// node.
CATImplementBOA(CATIContextualMenu, KDNEContextualMenuOnRepNode);
// A second, separate extension of the same KDNRepNode. It uses neither _Menu nor the chain of the
// first one, so the order in which the two are asked does not matter here.
CATImplementClass(KDNEContextualSubMenuOnRepNode, DataExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATIContextualSubMenu, KDNEContextualSubMenuOnRepNode);

namespace {

// Makes the header available or not; a header no workshop declared is
// skipped.
void CtxMenuSetHeader(const char* pcHeaderId, CATBoolean bAvailable) {
  CATCommandHeader* pHeader = NULL;
  // The pointer is tested as well as the result, so a lookup that succeeds without delivering a
  // header is also passed over. The caller learns nothing of a skip and goes on with its next
  // header.
  if (FAILED(CATAfrGetCommandHeader(pcHeaderId, pHeader)) || !pHeader) return;
  if (bAvailable)
    pHeader->BecomeAvailable();
  else
    pHeader->BecomeUnavailable();
}

// A boolean KdnInfo entry; the default when the entry cannot be read.
CATBoolean CtxMenuKdnInfoFlag(const KDNIPdmNode_var& spIPdmNode, const char* pcEntry, CATBoolean bDefault) {
  // Three outcomes have to be kept apart: read, missing, and present but unreadable. With the
  // default TRUE, as for "KdnIsLatestVersion", a missing entry gives TRUE but one of the wrong
  // type gives FALSE; with the default FALSE both give FALSE.
  CATBoolean bValue = bDefault;
  CATBoolean bExists = FALSE;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr(pcEntry, &bValue, FALSE, &bExists);
  if (FAILED(hr)) {
    // The failure is answered here with a value, so its error is dropped and does not reach the
    // caller.
    KDNErrorUtil::ForgetError(hr);
    // An entry that is there but no boolean counts as false.
    if (bExists) return FALSE;
    KDN_TRACE_LINE("KDNEContextualMenuOnRepNode::GetContextualMenu -> KdnInfo entry '", pcEntry,
                   "' missing, default ", KDNTraceUtil::GetBooleanString(bDefault));
    return bDefault;
  }
  // Whatever non-zero value was read is brought to exactly TRUE.
  return bValue ? TRUE : FALSE;
}

// Whether editing the PDM node is allowed: a missing "KdnIsEditAllowed", or
// any entry that cannot be read, counts as not allowed.
CATBoolean CtxMenuEditAllowed(const KDNIPdmNode_var& spIPdmNode) {
  unsigned char bEditAllowed = FALSE;
  // Used both for the clicked node and, from ParentRelationIsEditable, for the node two levels
  // above it, so a change here affects two headers.
  HRESULT hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bEditAllowed, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return bEditAllowed ? TRUE : FALSE;
}

}  // namespace

// ---------------------------------------------------------------------------
// The context menu
// ---------------------------------------------------------------------------

namespace {

// The node's menu chain. A failure thrown while the menu is built comes back
// as the failure of the call, with its error; no chain is handed out then.
HRESULT InitContextMenuCaught(const KDNIRepNode_var& spIRepNode, CATCmdAccess** ppChain,
                              CATHashTabKDNHashTableStringValue* pContextMenuInfoSetHt,
                              CATHashTabKDNHashTableStringValue* pExpandSubMenuInfoSetHt) {
  // Both set pointers may be NULL, which is how the single-node callers ask; the multi-selection
  // caller passes two filled tables. A failure that is returned and not thrown passes through with
  // its own HRESULT.
  KDN_DEBUG_SCOPE("KDNEContextualMenuOnRepNode::InitContextMenuCaught");
  HRESULT hr = E_FAIL;
  CATTry { hr = spIRepNode->InitContextMenuInfo(ppChain, pContextMenuInfoSetHt, pExpandSubMenuInfoSetHt); }
  CATCatch(CATError, pError) {
    *ppChain = NULL;
    KDN_TRACE("the context menu cannot be built: '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    // The caught error travels on with the returned result, so it is not released here, unlike in
    // the handlers that swallow their error.
    if (pError) KDN_RETURN_ERROR(pError);
    KDN_RETURN_FAIL;
  }
  CATEndTry;
  return hr;
}

}  // namespace

// The head starts as NULL because LinkFirstChain may stop before it stores one. Nothing thrown may
// leave the constructor, so a node whose entries cannot be built still gets its extension.
KDNEContextualMenuOnRepNode::KDNEContextualMenuOnRepNode() : m_pMenuChainHead(NULL) {
  KDN_DEBUG_SCOPE("KDNEContextualMenuOnRepNode::KDNEContextualMenuOnRepNode");
  // The node's first chain of PDM entries; a failure leaves the state
  // reached, and the first request asks again.
  CATTry {
    const HRESULT hr = LinkFirstChain();
    KDN_CHECK_HR_TRACE(hr, "LinkFirstChain");
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught exception '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    // The handler ends the error's journey, so it has to release it.
    if (pError) pError->Release();
  }
  CATEndTry;
}

KDNEContextualMenuOnRepNode::~KDNEContextualMenuOnRepNode() {
  KDN_DEBUG_SCOPE("KDNEContextualMenuOnRepNode::~KDNEContextualMenuOnRepNode");
  // The chain belongs to _Menu, which the adapter releases.
  m_pMenuChainHead = NULL;
}

// Appends the node's PDM entries to _Menu and records the head of the chain together with the PDM
// class it was built for. The two members belong together: GetContextualMenu compares the class to
// decide whether the chain still fits.
HRESULT KDNEContextualMenuOnRepNode::LinkFirstChain() {
  KDN_DEBUG_SCOPE("KDNEContextualMenuOnRepNode::LinkFirstChain");
  KDNIRepNode_var spIRepNode(GetImpl());
  KDN_CHECK_VAR(spIRepNode);
  CATCmdAccess* pChain = NULL;
  // No info sets are passed, since this chain describes one node and not a selection.
  HRESULT hr = InitContextMenuCaught(spIRepNode, &pChain, NULL, NULL);
  KDN_CHECK_HR(hr, "InitContextMenuCaught");
  KDN_CHECK_ASSERT(_Menu != NULL);
  CATCmdAccess* pLast = _Menu->GetLastChild();
  if (!pLast) {
    // Nothing to link behind: the chain is let go, nothing is stored.
    if (pChain) pChain->Release();
  } else {
    // One link attaches the whole chain. If _Menu holds A and B and the new chain is X, Y, the
    // menu reads A, B, X, Y afterwards, and X is remembered as the place where the PDM entries
    // begin.
    pLast->SetNext(pChain);
    CATUnicodeString usPdmClass;
    hr = spIRepNode->GetPdmClass(&usPdmClass);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmClass");
    m_pMenuChainHead = pChain;
    m_usPdmClass = usPdmClass;
  }
  if (KDNDebugUtil::IsTraceOn()) {
    // The entries, and those of the expand menus one level down.
    const CATUnicodeString usExpandTitle = CATMsgCatalog::BuildMessage(
        "KDNCtxExpandCmdHdr", "KDNCtxExpandCmdHdr.KDNPdmWksCtxExpandCmdHdr.Title", NULL, 0, "");
    const CATUnicodeString usExpandMultiTitle = CATMsgCatalog::BuildMessage(
        "KDNCtxExpandMultiCmdHdr", "KDNCtxExpandMultiCmdHdr.KDNPdmWksCtxExpandMultiCmdHdr.Title", NULL, 0, "");
    // Runs for the trace alone and changes nothing in the menu.
    for (CATCmdAccess* pEntry = _Menu->GetChild(); pEntry; pEntry = pEntry->GetNext()) {
      const CATUnicodeString usName(pEntry->GetName().CastToCharPtr());
      KDN_TRACE("menu entry '", usName, "'");
      CATCmdContainer* pSubMenu = dynamic_cast<CATCmdContainer*>(pEntry);
      // The expand menus are recognised by their displayed title from the message catalog, not by
      // a header id. The cast filters out plain entries, which have no children to walk.
      if (!pSubMenu || (usName != usExpandTitle && usName != usExpandMultiTitle)) continue;
      for (CATCmdAccess* pSub = pSubMenu->GetChild(); pSub; pSub = pSub->GetNext())
        KDN_TRACE("\tsub-entry '", pSub->GetName().CastToCharPtr(), "'");
    }
  }
  KDN_RETURN_OK;
}

// Hands out _Menu for up to one selected node and a newly built container for two or more. The
// headers are updated only after oMenu is set, so a failure there can no longer cost the user the
// menu.
HRESULT KDNEContextualMenuOnRepNode::GetContextualMenu(CATCmdContainer*& oMenu) {
  KDN_DEBUG_SCOPE("KDNEContextualMenuOnRepNode::GetContextualMenu");
  // While a PDM request is running or the script interface is active, the request ends with an
  // information message, before the selection is read and before oMenu is set.
  if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNEContextualMenuOnRepNode::GetContextualMenu", TRUE) ||
      KDNGlobVarsUtil::GetScriptApiIsActive()) {
    KDN_TRACE("AsyncPdmRequestIsRunning !");
    KDN_RETURN_ERROR(KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_INFORMATION));
  }
  KDNIRepNode_var spIRepNode(GetImpl());
  KDN_CHECK_VAR(spIRepNode);

  // Every selected tree node, relation and object nodes alike.
  CATListValCATBaseUnknown_var SelectedRepNodes;
  HRESULT hr = KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedRepNodes");
  CATUnicodeString usKey;
  hr = spIRepNode->GetPdmNodeKey(&usKey, FALSE);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeKey");
  KDN_TRACE("node '", usKey, "', selected nodes: ", SelectedRepNodes.Size());
  // CATIA lists count from 1, hence the inclusive upper bound. Besides tracing, the loop checks
  // that each selected element is a tree node with a readable key; one that is not ends the
  // request before a menu is built.
  for (int i = 1; i <= SelectedRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnSelected(SelectedRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnSelected);
    CATUnicodeString usSelectedKey;
    hr = spIRepNodeOnSelected->GetPdmNodeKey(&usSelectedKey, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnSelected->GetPdmNodeKey");
    KDN_TRACE("selected ", i, ": '", usSelectedKey, "'");
  }

  // The selection count decides and not the clicked node: 0 or 1 selected nodes take the kept
  // menu, 2 or more the combined one.
  if (SelectedRepNodes.Size() < 2) {
    CATUnicodeString usPdmClass;
    hr = spIRepNode->GetPdmClass(&usPdmClass);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmClass");
    // The entries depend on the PDM class, so repeated clicks on a node whose class is unchanged
    // skip the rebuild and reuse the linked chain.
    if (usPdmClass != m_usPdmClass) {
      KDN_CHECK_ASSERT(_Menu != NULL);
      // The old chain leaves _Menu as a whole and is released with it.
      _Menu->RemoveChild(m_pMenuChainHead);
      // Cleared before the rebuild, because the rebuild can fail and return, and the member must
      // not go on pointing at the removed chain.
      m_pMenuChainHead = NULL;
      CATCmdAccess* pChain = NULL;
      hr = InitContextMenuCaught(spIRepNode, &pChain, NULL, NULL);
      KDN_CHECK_HR(hr, "InitContextMenuCaught");
      if (CATCmdAccess* pLast = _Menu->GetLastChild()) {
        pLast->SetNext(pChain);
        m_pMenuChainHead = pChain;
        // Stored only once the new chain is really linked, so that the recorded class does not get
        // ahead of what _Menu contains.
        m_usPdmClass = usPdmClass;
      } else {
        // Linked nowhere, nothing stored: the next request asks again.
        if (pChain) pChain->Release();
      }
    }
    oMenu = _Menu;
    // The caller receives a reference of its own; the adapter keeps the one it holds on _Menu for
    // later requests.
    oMenu->AddRef();
  } else {
    // The two tables gather what the selected nodes have to say about the menu and its expand
    // sub-menu. They are needed only while the chain is being built.
    CATHashTabKDNHashTableStringValue MenuSet(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 100);
    CATHashTabKDNHashTableStringValue SubMenuSet(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                 100);
    // Empties both tables on every way out of the block, including the early returns of the checks
    // below. It is declared after the tables and is therefore destroyed before them, while they
    // are still valid.
    struct SetsOwner {
      CATHashTabKDNHashTableStringValue* a;
      CATHashTabKDNHashTableStringValue* b;
      ~SetsOwner() {
        KDNHashTableUtil::RemoveAll(a, 1);
        KDNHashTableUtil::RemoveAll(b, 1);
      }
    } Owner{&MenuSet, &SubMenuSet};
    hr = KDNRepTreeUtil::GetContextMenuInfoSets(spIRepNode, SelectedRepNodes, &MenuSet, &SubMenuSet);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetContextMenuInfoSets");
    CATCmdAccess* pChain = NULL;
    hr = InitContextMenuCaught(spIRepNode, &pChain, &MenuSet, &SubMenuSet);
    KDN_CHECK_HR(hr, "InitContextMenuCaught");
    // A new container for each request: a combined menu fits only the current selection, so
    // neither m_pMenuChainHead nor m_usPdmClass is touched on this branch.
    oMenu = new CATCmdContainer("Dummy", 1);
    KDN_CHECK_ASSERT(oMenu != NULL);
    oMenu->AddChild(pChain);
  }

  // From here on the menu is handed out whatever happens.
  HRESULT hrHeaders = S_OK;
  // A failure that is returned reaches the caller along with the finished menu. One that is thrown
  // is traced, released and turned into S_OK.
  CATTry { hrHeaders = UpdateHeaders(spIRepNode); }
  CATCatch(CATError, pError) {
    KDN_TRACE(pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
    hrHeaders = S_OK;
  }
  CATEndTry;
  return hrHeaders;
}

// Switches the headers one after another from the permissions of the selection, the clicked PDM
// node and its surroundings in the tree. Headers are shared by id and keep their state between
// clicks, so a row left out would show the answer for an earlier node.
HRESULT KDNEContextualMenuOnRepNode::UpdateHeaders(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNEContextualMenuOnRepNode::UpdateHeaders");
  // Listeners of the current editor are told.
  CATFrmEditor* pCurrentEditor = CATFrmEditor::GetCurrentEditor();
  // Without a current editor there is no callback manager, and the assertion ends the update
  // before any header has been changed.
  CATCallbackManager* pCBManagerCurrentEditor = pCurrentEditor ? GetDefaultCallbackManager(pCurrentEditor) : NULL;
  KDN_CHECK_ASSERT(pCBManagerCurrentEditor != NULL);
  // Sent before the first header is set, so listeners run while the headers still have their
  // previous state.
  pCBManagerCurrentEditor->DispatchCallbacks(KDNNotificationAny::CtxMenuSelected(), NULL, NULL);

  if (KDNDebugUtil::IsTraceOn()) {
    HRESULT hrTrace = KDNTraceUtil::PrintDisplayString(spIRepNode, FALSE);
    KDN_CHECK_HR_TRACE(hrTrace, "KDNTraceUtil::PrintDisplayString");
  }
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  // A tree node without a PDM node is no failure of the menu: the update ends with success and
  // leaves the headers as they are.
  if (FAILED(hr) || !spIPdmNode) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }

  unsigned char bCheckIn = FALSE, bCheckOut = FALSE, bPromote = FALSE;
  // These three answers are for the whole selection, while most rows below look at the clicked
  // node alone. A failure is only traced, and the flags start as FALSE so that unanswered
  // permissions leave their commands unavailable.
  hr = KDNInfoUtil::GetPermissionOnSelectedPdmObjects(&bCheckIn, &bCheckOut, &bPromote);
  KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetPermissionOnSelectedPdmObjects");
  // Selects one of two families of headers. With claiming in use and bCheckIn TRUE, the unclaim
  // header becomes available and the check-in header is not touched; bCheckOut drives the claim
  // header in the same way.
  const bool bClaim = KDNSystemUtil::UseClaimUnclaim() ? true : false;

  // Every row is applied; a read that fails makes its header unavailable
  // and the first such failure is returned at the end.
  HRESULT hrFirstFailure = S_OK;
  // Captures by reference because it has to write the outer variable. If the sub-component read
  // and later the part test both fail, the first result is kept for the return and the second is
  // dropped.
  auto Remember = [&hrFirstFailure](HRESULT hrFailed) {
    if (SUCCEEDED(hrFirstFailure)) hrFirstFailure = hrFailed;
    else KDNErrorUtil::ForgetError(hrFailed);
  };
  CtxMenuSetHeader(bClaim ? "KDNPdmWksCtxUnclaimCmdHdr" : "KDNPdmWksCtxCheckInCmdHdr", bCheckIn);
  CtxMenuSetHeader(bClaim ? "KDNPdmWksCtxClaimCmdHdr" : "KDNPdmWksCtxCheckOutCmdHdr", bCheckOut);
  // The two "All" commands are offered regardless of the permissions read above.
  CtxMenuSetHeader(bClaim ? "KDNPdmWksCtxUnclaimAllCmdHdr" : "KDNPdmWksCtxCheckInAllCmdHdr", TRUE);
  CtxMenuSetHeader(bClaim ? "KDNPdmWksCtxClaimAllCmdHdr" : "KDNPdmWksCtxCheckOutAllCmdHdr", TRUE);

  unsigned char bUpdateSubCmpRels = FALSE;
  hr = KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed(spIPdmNode, &bUpdateSubCmpRels);
  if (FAILED(hr)) {
    // Reset because the failed call may already have written to the flag.
    bUpdateSubCmpRels = FALSE;
    Remember(KDNErrorUtil::HResultFailedReturn(hr, "KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed", __FILE__,
                                               __LINE__));
  }
  CtxMenuSetHeader("KDNPdmWksCtxUpdateSubCmpRelsCmdHdr", bUpdateSubCmpRels);
  CtxMenuSetHeader("KDNPdmWksCtxUpdateParentCmpRelCmdHdr", ParentRelationIsEditable(spIRepNode));
  CtxMenuSetHeader("KDNPdmWksCtxPromoteCmdHdr", bPromote);
  CtxMenuSetHeader("KDNPdmWksCtxReviseCmdHdr", CtxMenuKdnInfoFlag(spIPdmNode, "KdnIsReviseAllowed", FALSE));
  // Read once for three headers, so they always agree. A node without the entry counts as the
  // latest version, whereas a missing "KdnIsReviseAllowed" above counts as a no.
  const CATBoolean bLatest = CtxMenuKdnInfoFlag(spIPdmNode, "KdnIsLatestVersion", TRUE);
  CtxMenuSetHeader("KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr", bLatest);
  CtxMenuSetHeader("KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr", bLatest);
  CtxMenuSetHeader("KDNPdmWksCtxCreateNewVersionCmdHdr", bLatest);
  CtxMenuSetHeader("KDNGenWksCtxUpdateItemCmdHdr", CtxMenuEditAllowed(spIPdmNode));

  // Highlight and open in the web client: part and CATIA file objects,
  // part-to-part relations.
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  // The same PDM node is queried for both interfaces, and the object interface is tried first. A
  // node offering neither leaves the headers of this part alone.
  if (!!spIPdmObjNode) {
    CATBoolean bShown = FALSE;
    hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bShown);
    const char* pcFailedCall = "KDNPdmGraphUtil::IsPartNode";
    // The file test runs only after the part test has succeeded with a no. A failed part test
    // therefore stays in hr and is reported under its own name through pcFailedCall.
    if (SUCCEEDED(hr) && !bShown) {
      hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bShown);
      pcFailedCall = "KDNPdmGraphUtil::IsCatiaFileNode";
    }
    if (FAILED(hr)) {
      bShown = FALSE;
      Remember(KDNErrorUtil::HResultFailedReturn(hr, pcFailedCall, __FILE__, __LINE__));
    }
    CtxMenuSetHeader("KDNPdmWksCtxHighlightCmdHdr", bShown);
    CtxMenuSetHeader("KDNPdmWksCtxOpenInArasCmdHdr", bShown);
  } else if (!!spIPdmRelNode) {
    CATBoolean bPartToPart = FALSE;
    hr = KDNPdmGraphUtil::IsPartToPartRelationNode(spIPdmRelNode, &bPartToPart);
    if (FAILED(hr)) {
      bPartToPart = FALSE;
      Remember(KDNErrorUtil::HResultFailedReturn(hr, "KDNPdmGraphUtil::IsPartToPartRelationNode", __FILE__,
                                                 __LINE__));
    }
    CtxMenuSetHeader("KDNPdmWksCtxHighlightCmdHdr", bPartToPart);
  }
  if (FAILED(hrFirstFailure)) return hrFirstFailure;
  KDN_RETURN_OK;
}

// Climbs two levels: for a branch A, relation R, B, a click on B checks the direction of R and
// then asks whether A may be edited. B's own edit permission plays no part. Any step that finds no
// node or fails to read one gives FALSE and drops the error, so UpdateHeaders does not see it as a
// failure.
CATBoolean KDNEContextualMenuOnRepNode::ParentRelationIsEditable(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNEContextualMenuOnRepNode::ParentRelationIsEditable");
  KDNIRepNode_var spIRepNodeOnParent;
  HRESULT hr = spIRepNode->GetParent(&spIRepNodeOnParent);
  if (FAILED(hr) || !spIRepNodeOnParent) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  CATBoolean bRelation = FALSE;
  hr = spIRepNodeOnParent->RepresentsPdmRelNode(&bRelation, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    if (!bRelation) return FALSE;
  }
  KDNNodeRelationInfo RelationInfo;
  hr = spIRepNodeOnParent->GetSinglePdmRelationToBeDisplayed(&RelationInfo);
  // Only a relation displayed from left to right qualifies; any other direction makes the header
  // unavailable, just like a failed read.
  if (FAILED(hr) || RelationInfo.GetRelationDirection() != usLEFT_TO_RIGHT) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  KDNIRepNode_var spIRepNodeOnGrandParent;
  // The start is the parent and not the clicked node, which gives the node above the relation.
  hr = spIRepNodeOnParent->GetParent(&spIRepNodeOnGrandParent);
  if (FAILED(hr) || !spIRepNodeOnGrandParent) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  KDNIPdmNode_var spIPdmNodeOnGrandParent;
  hr = spIRepNodeOnGrandParent->GetPdmNode(&spIPdmNodeOnGrandParent, TRUE, NULL);
  if (FAILED(hr) || !spIPdmNodeOnGrandParent) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return CtxMenuEditAllowed(spIPdmNodeOnGrandParent);
}

// ---------------------------------------------------------------------------
// The sub-menu: the preselection of the same PDM object
// ---------------------------------------------------------------------------

KDNEContextualSubMenuOnRepNode::KDNEContextualSubMenuOnRepNode() {}

KDNEContextualSubMenuOnRepNode::~KDNEContextualSubMenuOnRepNode() {}

// Returns NULL on every path; callers get the preselection as a side effect and no sub-menu.
CATCmdContainer* KDNEContextualSubMenuOnRepNode::GetContextualSubMenu() {
  KDN_DEBUG_SCOPE("KDNEContextualSubMenuOnRepNode::GetContextualSubMenu");
  // The guard matches that of GetContextualMenu but stays silent, as a NULL return carries no
  // error.
  if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNEContextualSubMenuOnRepNode::GetContextualSubMenu", TRUE) ||
      KDNGlobVarsUtil::GetScriptApiIsActive()) {
    KDN_TRACE("AsyncPdmRequestIsRunning !");
    return NULL;
  }
  // Preselection is a matter of configuration; when it is switched off the selection is left
  // untouched.
  if (!KDNSchemaUtil::PreselectSamePdmNode()) return NULL;
  CATTry {
    KDNIRepNode_var spIRepNode(GetImpl());
    KDN_CHECK_VAR_THROW(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    if (SUCCEEDED(hr) && !!spIPdmNode) {
      // The PDM node does the work, as it is the one that can reach the tree nodes representing
      // it. A failure is traced and has no further effect.
      hr = spIPdmNode->PreselectRepNodes();
      KDN_CHECK_HR_TRACE(hr, "spIPdmNode->PreselectRepNodes");
    } else {
      KDNErrorUtil::ForgetError(hr);
    }
    if (KDNDebugUtil::IsTraceOn()) {
      // Read after the preselection, so the trace shows the selection as it then stands.
      CATListValCATBaseUnknown_var SelectedRepNodes;
      hr = KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, FALSE, FALSE);
      KDN_CHECK_HR_TRACE(hr, "KDNVisUtil::GetSelectedRepNodes");
      hr = KDNTraceUtil::PrintKdnRepNodeList(
          SelectedRepNodes, "KDNEContextualSubMenuOnRepNode::GetContextualSubMenu -> SelectedRepNodes:", FALSE);
      KDN_CHECK_HR_TRACE(hr, "KDNTraceUtil::PrintKdnRepNodeList");
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught exception '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    // The error is used up here, so a failed preselection does not disturb the opening of the
    // context menu.
    if (pError) pError->Release();
  }
  CATEndTry;
  return NULL;
}
