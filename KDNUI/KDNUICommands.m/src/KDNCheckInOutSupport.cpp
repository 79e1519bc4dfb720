// What the check-in and the check-out command share (see the header).

#include "KDNCheckInOutSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATProcess.h"
#include "KDNBomType.h"
#include "KDNCommUtil.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNDocUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNILinkToKdn.h"
#include "KDNILinkToPsn.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNInformation.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNSyncUtil.h"
#include "KDNSystemUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"
#include "KDNWarning.h"

namespace {

// The catalogue of the commands' own messages.
const char* const kCioCatalog = "KDNCheckInOutCmd";

// The records of the selection as the flags choose.
HRESULT CioSelectedRecords(unsigned char bSingle, unsigned char bSelectionOrCurrentNode,
                        CATListValKDNSelectedNodeInfo* pRecords) {
  // Fills the list by one of two routes. The whole selection is read unless bSingle is set without
  // bSelectionOrCurrentNode; the single node is read when that route was not taken, or when
  // bSelectionOrCurrentNode is set and the selection came back empty.
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::CioSelectedRecords");
  const KDNIPdmUpdCtx_var spNoContext;
  if (bSelectionOrCurrentNode || !bSingle) {
    KDN_CHECK_HR(KDNVisUtil::GetSelectedNodes(pRecords, FALSE, spNoContext), "KDNVisUtil::GetSelectedNodes");
    // Without bSelectionOrCurrentNode an empty selection is a valid result and the caller gets an
    // empty list. With it, an empty list falls through to the single node below, while two
    // selected nodes, say, end here with two records.
    if (!bSelectionOrCurrentNode || pRecords->Size() > 0) KDN_RETURN_OK;
  }
  KDNSelectedNodeInfo Record;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedNode(&Record, TRUE, spNoContext),
               "KDNUserInterfaceUtil::GetSelectedNode");
  pRecords->Append(Record);
  KDN_RETURN_OK;
}

// A PDM-window record in the all scope: its object tree node and every
// object tree node below it.
HRESULT CioCollectTreeNodes(const KDNSelectedNodeInfo& Record, const KDNIPdmNode_var& spIPdmNode,
                         KDNCheckCandidates* pCandidates, CATListValCATBaseUnknown_var* pRepNodes) {
  // Adds to SelectionRoots and to pRepNodes but not to the candidates themselves:
  // CollectFromSelection turns the collected tree nodes into candidates once every record has been
  // walked.
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::CioCollectTreeNodes");
  unsigned char bHasRepNode = FALSE;
  KDNIRepNode_var spIRepNode;
  KDN_CHECK_HR(Record.HasAtLeastOneRepNode(&bHasRepNode, &spIRepNode), "Record.HasAtLeastOneRepNode");
  // A record without a tree node, or whose tree node does not stand for a PDM object, contributes
  // nothing and is no error; the other records still count.
  if (!bHasRepNode || !spIRepNode) KDN_RETURN_OK;
  CATBoolean bIsObject = FALSE;
  KDN_CHECK_HR(spIRepNode->RepresentsPdmObjNode(&bIsObject), "spIRepNode->RepresentsPdmObjNode");
  if (!bIsObject) KDN_RETURN_OK;
  // The root is noted only after both checks, so SelectionRoots holds no record that was skipped.
  // The record's own tree node goes in ahead of its children.
  pCandidates->SelectionRoots.Append(CATBaseUnknown_var(spIPdmNode));
  pRepNodes->Append(CATBaseUnknown_var(spIRepNode));
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIRepNode->GetAllChildren(&Children, TRUE), "spIRepNode->GetAllChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    CATBoolean bChildIsObject = FALSE;
    KDN_CHECK_HR(spIRepNodeOnChild->RepresentsPdmObjNode(&bChildIsObject), "spIRepNodeOnChild->RepresentsPdmObjNode");
    // Children that stand for something other than an object are left out here, so the later
    // filter sees object nodes only.
    if (bChildIsObject) pRepNodes->Append(Children[i]);
  }
  KDN_RETURN_OK;
}

// A product-tree record in the all scope: the product and its reference
// children, the selected product first, each PDM object once.
HRESULT CioCollectProductTree(const CATIProduct_var& spIProduct, CATHashTabKDNHashTableStringValue* pSeen,
                           KDNCheckCandidates* pCandidates) {
  // Walks the reference children of one selected product and adds a candidate pair of PDM node and
  // product for each object not met before. pSeen is shared by all records of the selection, so an
  // object found under two selected products is added once, with the product that came first.
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::CioCollectProductTree");
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  pCandidates->SelectionRoots.Append(CATBaseUnknown_var(spIPsnNode));
  CATListValCATBaseUnknown_var Entries;
  KDN_CHECK_HR(spIPsnNode->GetAllReferenceChildNodes(&Entries, KDN_BOM_TYPE_ALL, nullptr, KDN_CONTEXT_PROCESS_DEFAULT,
                                                     FALSE),
               "spIPsnNode->GetAllReferenceChildNodes");
  // The selected product is appended at the end and the list is walked backwards, which puts it
  // first. With children A and B and the selected product S the list is A, B, S and the visit
  // order S, B, A; if A and B belong to the same object, B is the one kept.
  Entries.Append(CATBaseUnknown_var(spIPsnNode));
  for (int i = Entries.Size(); i >= 1; i--) {
    const KDNILinkToKdn_var spILinkToKdn(Entries[i]);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNode, &spIPdmObjNodeOnPart,
                                                          &spIPdmObjNodeOnFile),
                 "spILinkToKdn->CorrespondingPdmNodesExist");
    // The file object is preferred over the part object when both exist. CollectFromSelection
    // makes the same choice for a product picked without the all scope, so both scopes act on the
    // same object.
    const KDNIPdmNode_var spIPdmNode(!!spIPdmObjNodeOnFile ? spIPdmObjNodeOnFile : spIPdmObjNodeOnPart);
    // A product with no counterpart in PDM is passed over, not reported: there is nothing to check
    // in or out for it.
    if (!bExist || !spIPdmNode) continue;
    CATUnicodeString usDescription;
    KDN_CHECK_HR(spIPdmNode->GetDescriptionString(&usDescription, FALSE), "spIPdmNode->GetDescriptionString");
    // The description string is the identity used for duplicates. The table keeps the value once
    // it is added; when the add fails or the key was there already, the value stays with this
    // method and is deleted below.
    KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usDescription);
    unsigned char bKeyExisted = FALSE;
    if (FAILED(KDNHashTableUtil::SetAdd(pValue, pSeen, &bKeyExisted)) || bKeyExisted) {
      // Another product of the same object.
      delete pValue;
      // A rejected add may leave an error behind; it is cleared so that a later look at the last
      // error does not find it.
      CATError::CATCleanLastError();
      continue;
    }
    // Node and product are added together, so that the two lists of the candidates stay parallel
    // by index.
    pCandidates->Add(CATBaseUnknown_var(spIPdmNode), Entries[i]);
  }
  KDN_RETURN_OK;
}

}  // namespace

// Reads two 32-bit integers from the command's argument; a non-null pArgument must therefore point
// to at least eight readable bytes. The first integer chooses all (1) or single (2), the second,
// when 1, sets the selection-or-current flag. All and single can never both be set, and any other
// value leaves its flags FALSE: {2, 1} gives single with selection-or-current.
void KDNCheckInOutSupport::ReadOptions(const void* pArgument, unsigned char* pbAll, unsigned char* pbSingle,
                                       unsigned char* pbSelectionOrCurrentNode) {
  *pbAll = *pbSingle = *pbSelectionOrCurrentNode = FALSE;
  // No argument means all three flags stay FALSE, which CollectFromSelection treats as the plain
  // multiple selection.
  if (!pArgument) return;
  std::int32_t Record[2] = {0, 0};
  // The bytes are copied instead of casting the pointer, so the argument needs no particular
  // alignment.
  std::memcpy(Record, pArgument, sizeof(Record));
  *pbAll = Record[0] == 1 ? TRUE : FALSE;
  *pbSingle = Record[0] == 2 ? TRUE : FALSE;
  *pbSelectionOrCurrentNode = Record[1] == 1 ? TRUE : FALSE;
}

// Turns the selection into candidates. Each record comes either from a PDM window or from a CATIA
// window, and bAll decides whether only the picked object or everything below it is taken. An
// empty selection yields no candidates and success.
HRESULT KDNCheckInOutSupport::CollectFromSelection(unsigned char bAll, unsigned char bSingle,
                                                   unsigned char bSelectionOrCurrentNode,
                                                   KDNCheckCandidates* pCandidates) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::CollectFromSelection");
  KDN_CHECK_ASSERT(pCandidates != NULL);
  CATListValKDNSelectedNodeInfo Records;
  KDN_CHECK_HR(CioSelectedRecords(bSingle, bSelectionOrCurrentNode, &Records), "CioSelectedRecords");
  CATListValCATBaseUnknown_var RepNodes;
  // Guards against the same object reached through several products; only the product-tree branch
  // of the all scope uses it.
  CATHashTabKDNHashTableStringValue Seen(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 1000);
  HRESULT hr = S_OK;
  // The loop is left by break or by its condition, not by return, so the table is emptied below on
  // failures too. For that reason the checking macros that return are not used inside it.
  for (int i = 1; i <= Records.Size() && SUCCEEDED(hr); i++) {
    const KDNSelectedNodeInfo& Record = Records[i];
    unsigned char bInKdnWindow = FALSE;
    KDNIPdmNode_var spIPdmNode;
    hr = Record.WasSelectedInKdnWindow(&bInKdnWindow, &spIPdmNode, nullptr);
    if (FAILED(hr)) break;
    if (bInKdnWindow) {
      if (!spIPdmNode) {
        // A record that claims a PDM window must carry its node. The error is kept in hr, and the
        // continue below ends the loop through the SUCCEEDED test.
        hr = KDNErrorUtil::NoInterfaceReturn("spIPdmNode", __FILE__, __LINE__);
      } else if (bAll) {
        hr = CioCollectTreeNodes(Record, spIPdmNode, pCandidates, &RepNodes);
      } else {
        // A pick in a PDM window has no product; a null one is added to keep the lists parallel.
        // UpdateReadOnlyStates looks for a product itself when it is given none.
        pCandidates->Add(CATBaseUnknown_var(spIPdmNode), NULL_var);
      }
      continue;
    }
    unsigned char bInCatiaWindow = FALSE;
    CATIProduct_var spIProduct;
    KDNIPdmRelNode_var spIPdmRelNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
    hr = Record.WasSelectedInCatiaWindow(&bInCatiaWindow, &spIProduct, &spIPdmRelNode, &spIPdmObjNodeOnPartObj,
                                         &spIPdmObjNodeOnFileObj);
    if (FAILED(hr)) break;
    if (bAll) {
      // In the all scope a record without a product is passed over, unlike the single objects
      // below, where a missing PDM node is an error.
      if (!!spIProduct) hr = CioCollectProductTree(spIProduct, &Seen, pCandidates);
      continue;
    }
    const KDNIPdmNode_var spIPdmNodeOnObject(!!spIPdmObjNodeOnFileObj ? spIPdmObjNodeOnFileObj
                                                                      : spIPdmObjNodeOnPartObj);
    // Outside the all scope the user pointed at exactly this item, so an item with no PDM object
    // fails the whole collection.
    if (!spIPdmNodeOnObject) {
      hr = KDNErrorUtil::NoInterfaceReturn("spIPdmObjNodeOnPartObj", __FILE__, __LINE__);
      break;
    }
    pCandidates->Add(CATBaseUnknown_var(spIPdmNodeOnObject), CATBaseUnknown_var(spIProduct));
  }
  // Must run before hr is checked, since the check returns on failure and the values allocated for
  // the table would remain.
  KDNHashTableUtil::RemoveAll(&Seen, TRUE);
  KDN_CHECK_HR(hr, "KDNCheckInOutSupport::CollectFromSelection");
  // Tree nodes are places in a tree, and one PDM node can stand at several of them. The filter
  // reduces them to the PDM nodes, each once, and the candidate lists are rebuilt from its result
  // with null products. SelectionRoots is left as it was.
  if (bAll && RepNodes.Size() > 0) {
    CATListValCATBaseUnknown_var Unique;
    KDN_CHECK_HR(KDNRepTreeUtil::FilterForUniquePdmNodes(RepNodes, &Unique, nullptr, FALSE),
                 "KDNRepTreeUtil::FilterForUniquePdmNodes");
    pCandidates->Nodes.RemoveAll();
    pCandidates->Products.RemoveAll();
    for (int i = 1; i <= Unique.Size(); i++) pCandidates->Add(Unique[i], NULL_var);
  }
  KDN_RETURN_OK;
}

// Highlights the product nodes if there are any, else the PDM nodes; the two lists are never
// mixed. Failures are only traced and then cleared, because a missing highlight must not stop the
// command.
void KDNCheckInOutSupport::Highlight(const CATListValCATBaseUnknown_var& ProductNodes,
                                     const CATListValCATBaseUnknown_var& PdmNodes) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::Highlight");
  const bool bProducts = ProductNodes.Size() > 0;
  const CATListValCATBaseUnknown_var& Nodes = bProducts ? ProductNodes : PdmNodes;
  for (int i = 1; i <= Nodes.Size(); i++) {
    // The first call alone gets TRUE, so the calls have to be made in list order.
    const CATBoolean bFirst = i == 1 ? TRUE : FALSE;
    const KDNIPsnNode_var spIPsnNode(Nodes[i]);
    const KDNIPdmNode_var spIPdmNode(Nodes[i]);
    // The interface of each entry decides the call: a product-tree node is highlighted directly, a
    // PDM node through its tree nodes. An entry with neither is passed over.
    if (!!spIPsnNode)
      KDN_CHECK_HR_TRACE(spIPsnNode->Highlight(bFirst), "spIPsnNode->Highlight");
    else if (!!spIPdmNode)
      KDN_CHECK_HR_TRACE(spIPdmNode->HighlightRepNodes(bFirst, FALSE), "spIPdmNode->HighlightRepNodes");
  }
  CATError::CATCleanLastError();
}

// An absent setting and one with an empty value both come back as an empty string, so callers
// cannot tell them apart. StartAfterCallback relies on this and reads empty as "no program
// configured".
CATUnicodeString KDNCheckInOutSupport::Setting(const char* pcName) {
  CATUnicodeString usValue;
  if (!KDNSchemaUtil::SettingExists(pcName, &usValue)) return CATUnicodeString();
  return usValue;
}

// Only the value "true" disables the prompt; an absent setting leaves it enabled.
bool KDNCheckInOutSupport::ConfirmPromptDisabled() { return Setting("DisableConfirmPromptOnClaimUnclaim") == "true"; }

// Has to be called before the information list is shown, as FinishAfterCallback does: with prompts
// disabled, a list that holds plain information only is emptied, so no dialog opens. If it holds
// even one error or warning, the whole list is kept, its information included.
void KDNCheckInOutSupport::EmptyQuietInfoList() {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::EmptyQuietInfoList");
  if (!ConfirmPromptDisabled()) return;
  bool bErrors = false, bWarnings = false;
  const HRESULT hr = KDNUserInterfaceUtil::InfoListDialogHasErrorMessages(&bErrors, &bWarnings);
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::InfoListDialogHasErrorMessages");
  if (FAILED(hr) || (!bErrors && !bWarnings))
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  CATError::CATCleanLastError();
}

// Writes the input file for a callback program and composes the command line that reads it;
// starting the program is left to the caller. *pusCommandLine is assigned last, so after a failure
// it still has its former value. With program "prog", callback "OnAfterUnclaimCB" and a path P the
// options read: prog -r OnAfterUnclaimCB -inputFile P.
HRESULT KDNCheckInOutSupport::PrepareCallback(const CATUnicodeString& usProgram, const char* pcCallbackName,
                                              const char* pcInputFileName, const CATListValCATBaseUnknown_var& Nodes,
                                              const CATListValCATBaseUnknown_var* pFilter,
                                              CATUnicodeString* pusCommandLine) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::PrepareCallback");
  KDN_CHECK_ASSERT(pusCommandLine != NULL);
  CATUnicodeString usInput;
  KDN_CHECK_HR(KDNInfoUtil::GetScriptApiInputFileString(Nodes, &usInput, pFilter),
               "KDNInfoUtil::GetScriptApiInputFileString");
  CATUnicodeString usPath;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(pcInputFileName, &usPath), "KDNFileUtil::CreateExMapFilePath");
  // The file must be complete before the command line is handed out, since the program finds its
  // objects only through it.
  KDN_CHECK_HR(KDNFileUtil::WriteStringToFile(usInput, usPath, FALSE), "KDNFileUtil::WriteStringToFile");
  // The path is one argument of the program, whatever it holds.
  const std::string QuotedPath =
      CATProcess::QuoteArgument(usPath.ConvertToStdString(), CATProcess::QuoteWhenNeeded);
  *pusCommandLine = usProgram + " -r " + pcCallbackName + " " + " -inputFile " + QuotedPath.c_str();
  KDN_RETURN_OK;
}

// pcSettingName serves twice: it is the setting that holds the program and the callback name
// passed to it after -r. Failing to prepare the call is returned, and RunCheckIn turns that into a
// warning; failing to start the program is traced and still gives success.
HRESULT KDNCheckInOutSupport::StartAfterCallback(const char* pcSettingName, const char* pcInputFileName,
                                                 const CATListValCATBaseUnknown_var& ReadNodes,
                                                 const CATListValCATBaseUnknown_var& RequestedNodes) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::StartAfterCallback");
  const CATUnicodeString usProgram = Setting(pcSettingName);
  // No program configured is the normal case and counts as success, before any file is written.
  if (usProgram.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATUnicodeString usCommandLine;
  KDN_CHECK_HR(PrepareCallback(usProgram, pcSettingName, pcInputFileName, ReadNodes, &RequestedNodes, &usCommandLine),
               "KDNCheckInOutSupport::PrepareCallback");
  unsigned long ExitCode = 0;
  // The exit code is received but not looked at: the server's work is already done and the
  // program's outcome cannot change it.
  const HRESULT hr = KDNSystemUtil::SystemCall(usCommandLine, &ExitCode, TRUE, CATUnicodeString(), FALSE,
                                               CATUnicodeString());
  if (FAILED(hr)) {
    KDN_TRACE("the program of ", pcSettingName, " was not started or failed at once: only traced");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Merges the server's answer into the session's global PDM graph and returns the nodes it
// contained. The graph is changed as a side effect, so later lookups of node data see the new
// state. RunCheckIn uses it for the check-in's answer and CioReadAgain for each query.
HRESULT KDNCheckInOutSupport::ReadAnswer(const CATIDOMDocument_var& spResponse,
                                         CATListValCATBaseUnknown_var* pReadNodes) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::ReadAnswer");
  KDN_CHECK_ASSERT(pReadNodes != NULL);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spResponse, pReadNodes, NULL, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_RETURN_OK;
}

namespace {

// The product the node's document shows: one its tree nodes link to, else
// the root product of its document in the session.
CATIProduct_var CioProductOfNode(const KDNIPdmObjNode_var& spIPdmObjNode) {
  // The tree nodes are tried first because they lead to a product directly; the first one with an
  // existing link wins. The result can be a null handle, which UpdateReadOnlyStates takes to mean
  // that the document is not loaded.
  CATListValCATBaseUnknown_var RepNodes;
  if (SUCCEEDED(spIPdmObjNode->GetRepNodes(&RepNodes, KDNIRepNodeCont_var()))) {
    for (int i = 1; i <= RepNodes.Size(); i++) {
      const KDNILinkToPsn_var spILinkToPsn(RepNodes[i]);
      CATBoolean bExists = FALSE;
      CATIProduct_var spIProduct;
      if (!!spILinkToPsn && SUCCEEDED(spILinkToPsn->CorrespondingPsnNodeExists(&bExists, &spIProduct)) && bExists &&
          !!spIProduct)
        return spIProduct;
    }
  }
  // Failed attempts are expected here, so their errors are cleared before the second way is tried
  // and again before returning.
  CATError::CATCleanLastError();
  CATDocument* pDocument = nullptr;
  CATIProduct_var spIProductOnRoot;
  if (SUCCEEDED(KDNDocUtil::GetDocumentPtrInSession(spIPdmObjNode, &pDocument)) && pDocument)
    KDNErrorUtil::ForgetError(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot));
  CATError::CATCleanLastError();
  return spIProductOnRoot;
}

}  // namespace

// Works in three steps: index the nodes read by key, decide which nodes to set, then set each one.
// Say A and B were requested and the answer holds A and C: A is set with its own product, B goes
// to pMissing, and C is set only when bEveryNodeRead is true. With no requested nodes every object
// node read is set. pNotSet and pMissing may be null and are only appended to.
void KDNCheckInOutSupport::UpdateReadOnlyStates(const CATListValCATBaseUnknown_var& ReadNodes,
                                                const CATListValCATBaseUnknown_var& RequestedNodes,
                                                const CATListValCATBaseUnknown_var& RequestedProducts,
                                                CATListValCATUnicodeString* pNotSet,
                                                CATListValCATBaseUnknown_var* pMissing, bool bEveryNodeRead) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::UpdateReadOnlyStates");
  // The object nodes read, by key.
  std::unordered_map<std::string, KDNIPdmObjNode_var> ReadByKey;
  for (int i = 1; i <= ReadNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(ReadNodes[i]);
    const KDNIPdmNode_var spIPdmNode(ReadNodes[i]);
    // Entries that are not objects, such as relations, are left out. If a key occurs twice,
    // emplace keeps the first node.
    if (!!spIPdmObjNode && !!spIPdmNode) ReadByKey.emplace(spIPdmNode->GetPdmKey().ConvertToStdString(), spIPdmObjNode);
  }
  // What is set: each requested node the answer names (with the product it
  // was picked through), else every node read.
  std::vector<std::pair<KDNIPdmObjNode_var, CATIProduct_var>> ToSet;
  // RequestedNodes and RequestedProducts are parallel by index. The product list may be shorter or
  // empty; positions past its end get a null product, which is looked up later.
  for (int j = 1; j <= RequestedNodes.Size(); j++) {
    const KDNIPdmNode_var spIPdmNodeRequested(RequestedNodes[j]);
    // A requested entry that is not an object node is passed over and does not count as missing.
    if (!spIPdmNodeRequested || !KDNIPdmObjNode_var(RequestedNodes[j])) continue;
    const auto Found = ReadByKey.find(spIPdmNodeRequested->GetPdmKey().ConvertToStdString());
    if (Found == ReadByKey.end()) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNodeRequested), "' is not in the answer");
      if (pMissing) pMissing->Append(RequestedNodes[j]);
      continue;
    }
    // The node taken is the one from the answer, found by key, and not the requested handle.
    ToSet.emplace_back(Found->second, j <= RequestedProducts.Size() ? CATIProduct_var(RequestedProducts[j])
                                                                    : CATIProduct_var());
  }
  if (RequestedNodes.Size() == 0 || bEveryNodeRead) {
    // The keys set already (requested and named).
    std::unordered_map<std::string, bool> Requested;
    // Seeds the map with the nodes chosen above, so the loop below does not set them a second time
    // without the product they were picked through.
    for (const auto& Entry : ToSet) Requested[KDNIPdmNode_var(Entry.first)->GetPdmKey().ConvertToStdString()] = true;
    for (int i = 1; i <= ReadNodes.Size(); i++) {
      const KDNIPdmNode_var spIPdmNode(ReadNodes[i]);
      if (!KDNIPdmObjNode_var(ReadNodes[i]) || !spIPdmNode) continue;
      // emplace reports false for a key already present. This drops both the requested nodes and
      // repeated entries within ReadNodes.
      if (!Requested.emplace(spIPdmNode->GetPdmKey().ConvertToStdString(), true).second) continue;
      ToSet.emplace_back(KDNIPdmObjNode_var(ReadNodes[i]), CATIProduct_var());
    }
  }
  for (const auto& Entry : ToSet) {
    const KDNIPdmObjNode_var& spIPdmObjNode = Entry.first;
    const KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
    // A copy, since the fallback lookup may fill it and the update below takes its address.
    CATIProduct_var spIProduct = Entry.second;
    if (!spIProduct) spIProduct = CioProductOfNode(spIPdmObjNode);
    if (!spIProduct) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNode), "' is not loaded: no read-only state to set");
      continue;
    }
    const HRESULT hr = KDNSyncUtil::UpdateCatDocReadOnlyFlag(spIPdmObjNode, &spIProduct);
    // One document's failure does not stop the others: its error is dropped and its description
    // collected for a single message at the end.
    if (SUCCEEDED(hr)) continue;
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("UpdateCatDocReadOnlyFlag (", KDNTraceUtil::GetNodeString(spIPdmNode), ") !");
    CATUnicodeString usDescription;
    // The key stands in when no description can be had, so the user's list never loses an object
    // that failed.
    if (FAILED(spIPdmNode->GetDescriptionString(&usDescription, FALSE))) usDescription = spIPdmNode->GetPdmKey();
    CATError::CATCleanLastError();
    if (pNotSet) pNotSet->Append(usDescription);
  }
}

namespace {

// The object nodes of the list read again from the server into the
// session's PDM graph: one query per class by their keys; the nodes read
// into *pReadNodes.
HRESULT CioReadAgain(const CATListValCATBaseUnknown_var& Nodes, CATListValCATBaseUnknown_var* pReadNodes) {
  // Groups the keys by class so that each class costs one query. Nodes P1 of class Part, D1 of
  // class Doc and P2 of class Part give two entries, Part with "P1,P2" and Doc with "D1", and so
  // two queries. If a query fails, nodes from earlier classes may already be in *pReadNodes;
  // FollowTheServer does not use the list in that case.
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::CioReadAgain");
  CATUnicodeString usKeyAttr;
  KDN_CHECK_HR(KDNSchemaUtil::GetKeyAttr(&usKeyAttr), "KDNSchemaUtil::GetKeyAttr");
  // The keys by class, in the order of the nodes.
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> KeysByClass;
  for (int i = 1; i <= Nodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(Nodes[i]);
    // Null entries and entries that are not objects are skipped. If nothing is left, no query is
    // sent and the result is success with an empty list.
    if (!spIPdmNode || !KDNIPdmObjNode_var(Nodes[i])) continue;
    CATUnicodeString usClass;
    KDN_CHECK_HR(spIPdmNode->GetPdmClass(&usClass), "spIPdmNode->GetPdmClass");
    const CATUnicodeString& usKey = spIPdmNode->GetPdmKey();
    // A key that would read as several names nothing of its own.
    if (usKey.SearchSubString(",") >= 0) continue;
    // A linear search in a vector keeps the classes in the order in which the nodes first name
    // them.
    auto Entry = std::find_if(KeysByClass.begin(), KeysByClass.end(),
                              [&](const std::pair<CATUnicodeString, CATUnicodeString>& e) { return e.first == usClass; });
    if (Entry == KeysByClass.end())
      KeysByClass.emplace_back(usClass, usKey);
    else
      Entry->second += CATUnicodeString(",") + usKey;
  }
  KDNICommunicationServices_var spComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spComm);
  for (const auto& Entry : KeysByClass) {
    KDNDialogObjContainer Criteria;
    KDN_CHECK_HR(Criteria.SetClass(Entry.first), "Criteria.SetClass");
    KDN_CHECK_HR(Criteria.AddStringAttribute(usKeyAttr, Entry.second), "Criteria.AddStringAttribute");
    CATIDOMDocument_var spResponse;
    KDN_CHECK_HR(spComm->Query(Criteria, &spResponse, FALSE, CATUnicodeString()), "spComm->Query");
    CATListValCATBaseUnknown_var Read;
    // Each answer goes into the PDM graph at once, before the next class is queried.
    KDN_CHECK_HR(KDNCheckInOutSupport::ReadAnswer(spResponse, &Read), "KDNCheckInOutSupport::ReadAnswer");
    for (int i = 1; i <= Read.Size(); i++) pReadNodes->Append(Read[i]);
  }
  KDN_RETURN_OK;
}

// The descriptions of the nodes, one a line.
CATUnicodeString CioDescriptions(const CATListValCATBaseUnknown_var& Nodes) {
  // Builds the text for a message parameter. The separator is put in only when the list already
  // has text, so skipped null entries leave no blank line.
  CATUnicodeString usList;
  for (int i = 1; i <= Nodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(Nodes[i]);
    if (!spIPdmNode) continue;
    CATUnicodeString usDescription;
    if (FAILED(spIPdmNode->GetDescriptionString(&usDescription, FALSE))) usDescription = spIPdmNode->GetPdmKey();
    usList += (usList.GetLengthInChar() > 0 ? "\n" : "") + usDescription;
  }
  CATError::CATCleanLastError();
  return usList;
}

}  // namespace

// Brings the documents' read-only states in line with what the server reports. A first pass uses
// the answer, and requested objects it does not name are queried again and get a second pass.
// Without a readable answer all requested objects go straight to the query. The result is false
// only if that query failed; it is true as well when nothing had to be read again.
bool KDNCheckInOutSupport::FollowTheServer(const CATListValCATBaseUnknown_var& ReadNodes, bool bAnswerRead,
                                           const CATListValCATBaseUnknown_var& RequestedNodes,
                                           const CATListValCATBaseUnknown_var& RequestedProducts,
                                           bool bEveryNodeRead) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::FollowTheServer");
  CATListValCATUnicodeString NotSet;
  CATListValCATBaseUnknown_var Missing;
  if (bAnswerRead)
    UpdateReadOnlyStates(ReadNodes, RequestedNodes, RequestedProducts, &NotSet, &Missing, bEveryNodeRead);
  else
    Missing = RequestedNodes;
  // Starts as true so that a complete answer, with nothing missing, counts as known.
  bool bReadAgain = true;
  if (Missing.Size() > 0) {
    CATListValCATBaseUnknown_var ReadAgain;
    const HRESULT hr = CioReadAgain(Missing, &ReadAgain);
    bReadAgain = SUCCEEDED(hr);
    CATListValCATBaseUnknown_var StillMissing;
    if (bReadAgain) {
      // The products picked are not passed on here, so the second pass finds each product through
      // CioProductOfNode. NotSet is the same list as in the first pass and collects the failures
      // of both.
      UpdateReadOnlyStates(ReadAgain, Missing, CATListValCATBaseUnknown_var(), &NotSet, &StillMissing);
      // An object that a successful query does not return is traced only; the result stays true.
      if (StillMissing.Size() > 0) KDN_TRACE(StillMissing.Size(), " objects are no longer in PDM");
    } else {
      KDN_CHECK_HR_TRACE(hr, "CioReadAgain");
      CATError::CATCleanLastError();
    }
    // This warning is for an answer that was read but left objects out. With no answer at all
    // AfterFailedRequest gives its own message, and a second one here would repeat it.
    if (bAnswerRead) {
      KDNWarning* pWarning = new KDNWarning(bReadAgain ? "CheckInOut.NotInAnswerReadAgain" : "CheckInOut.NotInAnswer",
                                            kCioCatalog);
      pWarning->SetNLSParameters(1, CioDescriptions(Missing));
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
  }
  // Placed after both passes so that the user gets one message for all documents, and none when
  // the list is empty.
  WarnStateNotSet(NotSet);
  return bReadAgain;
}

// Separates failures that are clear to the user from those that leave the server's state open. The
// clear ones are returned as they are. For the open ones the requested objects are queried again,
// the windows refreshed and an error put in the information list, and the result is success.
HRESULT KDNCheckInOutSupport::AfterFailedRequest(HRESULT hr, bool bCheckOut,
                                                 const CATListValCATBaseUnknown_var& RequestedNodes,
                                                 const CATListValCATBaseUnknown_var& RequestedProducts) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::AfterFailedRequest");
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  // Must be fetched before anything clears the last error. When there is none, the cause is
  // unknown and the case is handled as an answer that could not be read.
  CATError* pError = CATError::CATGetLastError(hr);
  bool bNotFinished = false;
  // A message for the user (a refusal before anything was sent, the
  // server's own fault, the session's time-out) says what happened; only
  // the internal failures of reading the answer leave it open.
  if (pError) {
    const CATErrorId Id = pError->GetId();
    const bool bInternal = Id == 1001 || Id == 1002 || Id == 1003;
    // The program ran and left no answer (killed once the server had done
    // its work, or ended without writing it).
    const CATUnicodeString usResponseFile = bCheckOut ? "KDNCheckOutResponse.xml" : "KDNCheckInResponse.xml";
    // The id alone is not enough: the message must also name the response file of this very
    // operation, which is why bCheckOut picks the file name first.
    const bool bNoAnswer = Id == 1150 && pError->GetNLSMessage().SearchSubString(usResponseFile) >= 0;
    // The program did not finish: a signal ended it or it ran past the
    // time-out of a call. The server may have taken or released the locks
    // before; what it holds now is only known by asking it.
    bNotFinished = Id == 1404 || Id == 1402;
    // On this way out the error is not released, because it travels back to the caller; on the
    // other it is released after tracing.
    if (!bInternal && !bNoAnswer && !bNotFinished) KDN_RETURN_ERROR(pError);
    KDN_TRACE("the answer was lost: ", pError->GetNLSMessage());
    pError->Release();
  }
  // Cleared before the recovery, whose own steps check and report errors of their own.
  CATError::CATCleanLastError();
  // The empty node list and false say that there is no answer, so every requested object is read
  // again. The result picks the wording of the message below.
  const bool bReadAgain = FollowTheServer(CATListValCATBaseUnknown_var(), false, RequestedNodes, RequestedProducts);
  // The refresh comes after the states are set, so the windows show the new ones. Its failure
  // becomes a warning and does not hide the main message.
  WarnAfterServerSuccess(RefreshWindows(), "RefreshWindows");
  // Three facts choose the text: check-out or check-in, program not finished or answer not read,
  // and whether reading again worked. A check-in ended by the time-out and then read again gives
  // "CheckIn.AnswerLostReadAgain".
  const char* pcMessage = NULL;
  if (bNotFinished)
    pcMessage = bCheckOut ? (bReadAgain ? "CheckOut.AnswerLostReadAgain" : "CheckOut.AnswerLost")
                          : (bReadAgain ? "CheckIn.AnswerLostReadAgain" : "CheckIn.AnswerLost");
  else
    pcMessage = bCheckOut ? (bReadAgain ? "CheckOut.AnswerNotReadReadAgain" : "CheckOut.AnswerNotRead")
                          : (bReadAgain ? "CheckIn.AnswerNotReadReadAgain" : "CheckIn.AnswerNotRead");
  KDNError* pNotRead = new KDNError(pcMessage, kCioCatalog);
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pNotRead, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  // Success, since the error is already in the information list. A failure returned here would
  // pass through RunCheckIn and make ContinueExecute prompt for it as well.
  KDN_RETURN_OK;
}

// Redraws the PDM windows first, then the product tree; a failure of the first is returned and the
// tree is then not refreshed.
HRESULT KDNCheckInOutSupport::RefreshWindows() {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::RefreshWindows");
  KDN_CHECK_HR(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString()),
               "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  KDN_CHECK_HR(RefreshProductTree(), "KDNCheckInOutSupport::RefreshProductTree");
  KDN_RETURN_OK;
}

// What is refreshed depends on the current window: a product window has the tree of its own root
// refreshed, and any other window leads to a refresh of all product windows. The session option
// can switch the whole step off, which counts as success.
HRESULT KDNCheckInOutSupport::RefreshProductTree() {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::RefreshProductTree");
  if (!KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction()) KDN_RETURN_OK;
  CATFrmWindow* pFrmWindow = nullptr;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  // Having no current window is a normal state, so it ends in success with the error only traced
  // and forgotten.
  if (FAILED(hr) || !pFrmWindow) {
    KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::GetCurrentFrmWindowPtr");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  unsigned char bIsProductWindow = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::IsCatProductWindow(pFrmWindow, &bIsProductWindow), "KDNInfoUtil::IsCatProductWindow");
  if (!bIsProductWindow) {
    // The user is not looking at a product window here, so a failure is only traced; for the
    // current product window the failures below are returned.
    KDN_CHECK_HR_TRACE(KDNVisUtil::RefreshAllCatProductWindows(), "KDNVisUtil::RefreshAllCatProductWindows");
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATIProduct_var spIProductOnRoot;
  KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot),
               "KDNDocUtil::GetRootProductFromEditor");
  const KDNIPsnNode_var spIPsnNodeOnRootNode(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRootNode);
  KDN_CHECK_HR(spIPsnNodeOnRootNode->Refresh(TRUE), "spIPsnNodeOnRootNode->Refresh");
  KDN_RETURN_OK;
}

// Takes the result of a step directly and does nothing on success, so callers can wrap the call
// without testing it. Meant for steps after the server has done its work: the failure is recorded
// as a warning and the caller carries on.
void KDNCheckInOutSupport::WarnAfterServerSuccess(HRESULT hr, const char* pcStep) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::WarnAfterServerSuccess");
  if (SUCCEEDED(hr)) return;
  CATUnicodeString usReason;
  // The text is read before the error is released and before the last error is cleared; afterwards
  // the reason would be gone.
  if (CATError* pError = CATError::CATGetLastError(hr)) {
    KDN_TRACE(pcStep, ": ", pError->GetNLSMessage());
    usReason = KDNErrorUtil::UserText(pError);
    pError->Release();
  }
  CATError::CATCleanLastError();
  // With no error object, or one without text, the step's name fills the message, so its parameter
  // is never empty.
  if (usReason.GetLengthInChar() == 0) usReason = pcStep;
  KDN_TRACE(pcStep, " failed after the server's answer: ", usReason);
  KDNWarning* pWarning = new KDNWarning("CheckInOut.StepFailedAfterServer", kCioCatalog);
  pWarning->SetNLSParameters(1, usReason);
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
}

// Puts all descriptions, one a line, into one warning; an empty list adds none. FollowTheServer
// can therefore call it unconditionally.
void KDNCheckInOutSupport::WarnStateNotSet(const CATListValCATUnicodeString& Descriptions) {
  if (Descriptions.Size() == 0) return;
  CATUnicodeString usList;
  for (int i = 1; i <= Descriptions.Size(); i++) usList += (i > 1 ? "\n" : "") + Descriptions[i];
  KDNWarning* pWarning = new KDNWarning("CheckInOut.ReadOnlyStateNotSet", kCioCatalog);
  pWarning->SetNLSParameters(1, usList);
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
}

// The caller owns the error returned and releases it, as OnCallbackLimit does after prompting.
CATError* KDNCheckInOutSupport::CallbackTimedOutError(const char* pcCallbackName) {
  return KDNMessageUtil::ProgramTimedOutError(pcCallbackName, KDNSystemUtil::TimeOutSeconds());
}

// Shows the list itself, because a cancelled command does not pass through FinishAfterCallback.
// EmptyQuietInfoList is not called on this path, so the message appears even when prompts are
// disabled.
void KDNCheckInOutSupport::TellCancelledWhileWaiting(const char* pcCallbackName) {
  KDN_DEBUG_SCOPE("KDNCheckInOutSupport::TellCancelledWhileWaiting");
  KDNInformation* pInformation = new KDNInformation("CheckInOut.CancelledWhileWaiting", kCioCatalog);
  pInformation->SetNLSParameters(1, pcCallbackName);
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pInformation, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  CATError::CATCleanLastError();
}

// Converts the time-out to milliseconds and caps it at 86,400,000. A limit of 600 seconds gives
// 600,000. Without the cap the product would overflow a 32-bit int from 2,147,484 seconds on.
int KDNCheckInOutSupport::CallbackLimitMilliseconds() {
  const int iSeconds = KDNSystemUtil::TimeOutSeconds();
  // Far beyond a day the limit is a day: the loop's delays are ints.
  return iSeconds > 86400 ? 86400 * 1000 : iSeconds * 1000;
}
