// Superseded objects: the user may open the object that supersedes the
// opened root instead.

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToPsn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

const char* const kSupersedeCatalog = "KDNDuplicateSupersedeDialog";

// The key does double duty: it selects the message in the catalog and is also passed as the last
// argument, the text to fall back on. The labels are joined into one string first because the
// message takes a single parameter.
CATUnicodeString SupersedeText(const char* pcKey, const CATListValCATUnicodeString& Labels) {
  CATUnicodeString usLabels;
  KDNStringUtil::StringListToString(Labels, &usLabels, 20);
  return CATMsgCatalog::BuildMessage(kSupersedeCatalog, pcKey, &usLabels, 1, pcKey);
}

CATUnicodeString SupersedeTitle() {
  return CATMsgCatalog::BuildMessage(kSupersedeCatalog, "DuplicateSupersedeBoxTitle", nullptr, 0,
                                     "DuplicateSupersedeBoxTitle");
}

// A box that cannot be shown is traced and its error forgotten, so the caller goes on as if the
// user had confirmed it.
void InformBox(const char* pcKey, const CATListValCATUnicodeString& Labels) {
  const HRESULT hr = KDNPromptUtil::ConfirmBoxOK(SupersedeTitle(), SupersedeText(pcKey, Labels));
  KDN_CHECK_HR_TRACE(hr, "KDNPromptUtil::ConfirmBoxOK");
  KDNErrorUtil::ForgetError(hr);
}

}  // namespace

// Handles at most one root, so the parallel lists hold one entry or none. S_OK does not mean that
// a replacement was found: the outcome is in m_bOpenSupersedingNode, with the node to open in
// m_spIRepNodeOnSupersededNode. Both stay untouched when the root is not superseded, the user
// declines, or the superseding object is not found.
HRESULT KDNOpenCmd::ProcessSupersededRootNodes(const KDNIRepNode_var& spIRepNodeOnRoot, unsigned char bIsDrawing) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::ProcessSupersededRootNodes");
  KDN_CHECK_VAR(spIRepNodeOnRoot);
  CATListValCATUnicodeString IdsOfSupersedingNodes;
  CATListValCATBaseUnknown_var SupersededRepNodes, SupersededPsnNodes, SupersedingPdmNodes;
  KDNIPdmNode_var spIPdmNodeOnRoot;
  KDN_CHECK_HR(spIRepNodeOnRoot->GetPdmNode(&spIPdmNodeOnRoot, TRUE, nullptr), "spIRepNodeOnRoot->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnRoot);
  CATUnicodeString usSupersedingKey;
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spIPdmNodeOnRoot->GetKdnInfoAttr("KdnSupersededByObject", &usSupersedingKey, FALSE, &bExists, TRUE),
               "spIPdmNodeOnRoot->GetKdnInfoAttr");
  // An attribute that exists but is empty counts as not superseded.
  const bool bSuperseded = bExists && usSupersedingKey.GetLengthInChar() > 0;
  if (bSuperseded) {
    IdsOfSupersedingNodes.Append(usSupersedingKey);
    SupersededRepNodes.Append(CATBaseUnknown_var(spIRepNodeOnRoot));
  }
  KDNILinkToPsn_var spILinkToPsn = spIRepNodeOnRoot;
  KDN_CHECK_VAR(spILinkToPsn);
  CATBoolean bPsnExists = FALSE;
  CATIProduct_var spIProductOnPsn;
  KDN_CHECK_HR(spILinkToPsn->CorrespondingPsnNodeExists(&bPsnExists, &spIProductOnPsn),
               "spILinkToPsn->CorrespondingPsnNodeExists");
  // The product is recorded for models only; for a drawing this list stays empty, which is why
  // later steps on it are guarded by bIsDrawing.
  if (!bIsDrawing && bSuperseded && bPsnExists && !!spIProductOnPsn)
    SupersededPsnNodes.Append(CATBaseUnknown_var(spIProductOnPsn));
  KDN_CHECK_ASSERT(IdsOfSupersedingNodes.Size() == SupersededRepNodes.Size());
  // A superseded model root without a product node fails here, with one entry against none. A root
  // that is not superseded passes with zero on both sides.
  if (!bIsDrawing) KDN_CHECK_ASSERT(SupersededRepNodes.Size() == SupersededPsnNodes.Size());
  if (IdsOfSupersedingNodes.Size() == 0) KDN_RETURN_OK;

  CATListValCATUnicodeString Labels;
  for (int i = 1; i <= SupersededRepNodes.Size(); i++) Labels.Append(KDNTraceUtil::GetNodeString(SupersededRepNodes[i]));
  // The question comes before the query, so a user who declines causes no further PDM work.
  if (!KDNPromptUtil::ConfirmBoxYesNo(SupersedeTitle(), SupersedeText("DuplicateSupersedeBoxMessage", Labels),
                                      CATUnicodeString()))
    KDN_RETURN_OK;

  // Has to precede the look-up by key below, which searches the global container for the
  // superseding object.
  KDN_CHECK_HR(QuerySupersededNodesIfNeeded(IdsOfSupersedingNodes), "QuerySupersededNodesIfNeeded");
  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATUnicodeString NotSuperseded;
  KDNIPdmNode_var spIPdmNodeOnSuperseding;
  CATBoolean bFound = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(IdsOfSupersedingNodes[1], &spIPdmNodeOnSuperseding, &bFound),
               "spIPdmNodeCont->GetPdmNodeByKey");
  if (!bFound || !spIPdmNodeOnSuperseding) {
    KDN_TRACE("not found, removing position and continuing");
    // The label is taken before the entry is removed. All filled lists are then shortened at the
    // same position, so that equal positions still mean the same node.
    NotSuperseded.Append(KDNTraceUtil::GetNodeString(SupersededRepNodes[1]));
    IdsOfSupersedingNodes.RemovePosition(1);
    SupersededRepNodes.RemovePosition(1);
    if (!bIsDrawing) SupersededPsnNodes.RemovePosition(1);
  } else {
    KDNIPdmObjNode_var spIPdmObjNodeOnSupersedingNode = spIPdmNodeOnSuperseding;
    KDN_CHECK_VAR(spIPdmObjNodeOnSupersedingNode);
    // The session's structure mode decides which kind of node may supersede: a part in BOM mode, a
    // CATIA file otherwise. Another kind ends the method with an error, not with a box.
    if (bBomMode) {
      CATBoolean bIsPartNode = FALSE;
      KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnSupersedingNode, &bIsPartNode),
                   "KDNPdmGraphUtil::IsPartNode");
      KDN_CHECK_ASSERT(bIsPartNode);
    } else {
      CATBoolean bIsCatiaFileNode = FALSE;
      KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnSupersedingNode, &bIsCatiaFileNode),
                   "KDNPdmGraphUtil::IsCatiaFileNode");
      KDN_CHECK_ASSERT(bIsCatiaFileNode);
    }
    SupersedingPdmNodes.InsertBefore(1, CATBaseUnknown_var(spIPdmObjNodeOnSupersedingNode));
  }
  if (NotSuperseded.Size() > 0) InformBox("NodesCouldNotBeSuperseded", NotSuperseded);
  // Past this point the superseded node was not removed, so reading its first entry for the label
  // below is within range.
  if (SupersedingPdmNodes.Size() == 0) KDN_RETURN_OK;

  KDNIPdmNode_var spIPdmNodeOnFirst = SupersedingPdmNodes[1];
  CATListValCATBaseUnknown_var RepNodes;
  KDN_CHECK_HR(spIPdmNodeOnFirst->GetRepNodes(&RepNodes, KDNIRepNodeCont_var()), "spIPdmNodeOnFirst->GetRepNodes");
  // The superseding object can be opened only through a representation node; the first one is
  // taken. Without one the flag is not set and the user is told below.
  if (RepNodes.Size() > 0) {
    KDNIRepNode_var spIRepNodeOnSuperseding = RepNodes[1];
    KDN_CHECK_VAR(spIRepNodeOnSuperseding);
    m_spIRepNodeOnSupersededNode = spIRepNodeOnSuperseding;
    m_bOpenSupersedingNode = TRUE;
  }
  // Tests the member itself, so the box relies on the flag having been FALSE on entry.
  if (!m_bOpenSupersedingNode) {
    CATListValCATUnicodeString RootLabel;
    RootLabel.Append(KDNTraceUtil::GetNodeString(SupersededRepNodes[1]));
    InformBox("NodesCouldNotBeReplaced", RootLabel);
  }
  KDN_RETURN_OK;
}
