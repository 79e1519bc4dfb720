// The structure checks before the grouping (temporary nodes, broken links),
// the part synchronisation states of a tree or a drawing, and the modified
// marks of the fathers of renamed parts.

#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNIGlobal.h"
#include "KDNILinkToKdn.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

#include <unordered_map>

// Tells by the node type whether a link is broken. A type that cannot be read also counts as
// broken, and the call still succeeds; a failure result is left for cases such as a missing
// interface.
HRESULT CheckForBrokenLinkOnChildNode(const CATIProduct_var& spIProductOnChildNode, unsigned char* pbIsBrokenLink) {
  KDN_DEBUG_SCOPE("::CheckForBrokenLinkOnChildNode");
  KDN_CHECK_VAR(spIProductOnChildNode);
  KDN_CHECK_ASSERT(pbIsBrokenLink != NULL);
  *pbIsBrokenLink = FALSE;
  const KDNIPsnNode_var spIPsnNodeOnChildNode(spIProductOnChildNode);
  KDN_CHECK_VAR(spIPsnNodeOnChildNode);
  CATUnicodeString usType;
  const HRESULT hr = spIPsnNodeOnChildNode->GetPsnNodeType(&usType, NULL, NULL, NULL);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnChildNode->GetPsnNodeType");
    KDNErrorUtil::ForgetError(hr);
    *pbIsBrokenLink = TRUE;
    KDN_RETURN_OK;
  }
  if (usType == usBROKENLINK) *pbIsBrokenLink = TRUE;
  KDN_RETURN_OK;
}

// Looks at the whole tree before any group is built. The two findings weigh differently: a
// temporary node stops the update with an error, while a broken link is reported and noted in the
// flag, and the call still succeeds.
HRESULT CheckStructure(const KDNIPsnNode_var& spIPsnNodeOnCurrentPsnTreeMainNode, unsigned char* pbBrokenLinkFound) {
  KDN_DEBUG_SCOPE("::CheckStructure");
  KDN_CHECK_VAR(spIPsnNodeOnCurrentPsnTreeMainNode);
  CATListValCATBaseUnknown_var Nodes;
  KDN_CHECK_HR(spIPsnNodeOnCurrentPsnTreeMainNode->GetAllChildren(&Nodes, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, TRUE,
                                                                   FALSE),
               "spIPsnNodeOnCurrentPsnTreeMainNode->GetAllChildren");
  // The main node joins the list so that it is tested for being temporary along with its children.
  Nodes.Append(spIPsnNodeOnCurrentPsnTreeMainNode);
  for (int i = 1; i <= Nodes.Size(); i++) {
    const CATIProduct_var spIProduct(Nodes[i]);
    KDN_CHECK_VAR(spIProduct);
    unsigned char bIsTempNode = FALSE;
    const HRESULT hr = g_KDNLoadManager.GetIsTempNode(spIProduct, &bIsTempNode, FALSE);
    // An unreadable mark counts as not temporary, so a registry failure alone does not block the
    // update.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.GetIsTempNode");
      KDNErrorUtil::ForgetError(hr);
      bIsTempNode = FALSE;
    }
    if (bIsTempNode) KDN_RETURN_ERROR(KDNMessageUtil::TempNodeInStructureNoUpdateError(spIProduct));
  }
  KDN_CHECK_HR(CheckStructureRecursively(spIPsnNodeOnCurrentPsnTreeMainNode, pbBrokenLinkFound),
               "CheckStructureRecursively");
  KDN_RETURN_OK;
}

// Walks down depth first and reports each broken link it meets. The flag may be NULL and is only
// ever set to TRUE here, so the caller has to initialise it.
HRESULT CheckStructureRecursively(const KDNIPsnNode_var& spIPsnNode, unsigned char* pbBrokenLinkFound) {
  KDN_DEBUG_SCOPE("::CheckStructureRecursively");
  KDN_CHECK_VAR(spIPsnNode);
  const CATIProduct_var spIProduct(spIPsnNode);
  KDN_CHECK_VAR(spIProduct);
  unsigned char bIsBrokenLink = FALSE;
  KDN_CHECK_HR(CheckForBrokenLinkOnChildNode(spIProduct, &bIsBrokenLink), "CheckForBrokenLinkOnChildNode");
  if (bIsBrokenLink) {
    KDN_TRACE_LINE("CheckStructureRecursively -> '", KDNTraceUtil::GetNodeString(spIProduct), "' is a broken link !");
    KDNIGlobal_var spIGlobal;
    HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
    // Without the global interface the message is left out, but the flag below is still set and
    // the caller still learns of the broken link.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::GetGlobalInterface");
      KDNErrorUtil::ForgetError(hr);
    }
    if (!!spIGlobal) {
      // The setting changes the severity shown to the user, not the course of the check: with a
      // warning or an error the function returns success.
      CATError* pMessage = KDNMessageUtil::ChildNodeIsBrokenLink(
          spIProduct, KDNSchemaUtil::AllowBrokenLinkAtNewProduct() ? KDN_MESSAGE_TYPE_WARNING : KDN_MESSAGE_TYPE_ERROR);
      hr = spIGlobal->AddMessageToInfoListDialog(pMessage, TRUE);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIGlobal->AddMessageToInfoListDialog");
        KDNErrorUtil::ForgetError(hr);
      }
      // Gives back this function's reference to the message, whether or not the dialog took it.
      if (pMessage) pMessage->Release();
    }
    if (pbBrokenLinkFound) *pbBrokenLinkFound = TRUE;
    // Nothing is looked for below a broken link; its siblings are still checked by the calling
    // level.
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var Children;
  const HRESULT hr = spIPsnNode->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, TRUE, TRUE,
                                                   KDNContextProcess(0));
  // Children that cannot be read do not fail the check. The loop below runs over whatever the list
  // holds, and an empty list ends this branch.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPsnNode->GetDirectChildren");
    KDNErrorUtil::ForgetError(hr);
  }
  for (int i = 1; i <= Children.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    KDN_CHECK_HR(CheckStructureRecursively(spIPsnNodeOnChild, pbBrokenLinkFound), "CheckStructureRecursively");
  }
  KDN_RETURN_OK;
}

// Builds the states for a whole product tree, starting on root level with children processed. The
// list should come in empty: the group list starts empty here, and the two sizes are compared at
// the end.
HRESULT GetSyncPartStateList(KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATIProduct_var& spIProductOnPsnTreeRoot,
                             CATListPtrKDNSynchronizePartState* pSynchronizePartStateList,
                             unsigned char bPartNumberRequired) {
  KDN_DEBUG_SCOPE("::GetSyncPartStateList");
  KDN_CHECK_VAR(spIProductOnPsnTreeRoot);
  KDN_CHECK_ASSERT(pSynchronizePartStateList != NULL);
  const int Size = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableStringValue PartNumbers(KDNHashTableValue::Hash, KDNHashTableValue::Compare, Size);
  CATListValKDNBomPsnNodeGroup Groups;
  const unsigned char bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();
  const HRESULT hr = GetBomPsnNodeGroupInformation(spIPdmUpdCtx, spIProductOnPsnTreeRoot, &Groups,
                                                   pSynchronizePartStateList, &PartNumbers, NULL, TRUE,
                                                   bUseBomPartStructure, FALSE, bPartNumberRequired, NULL, TRUE,
                                                   bUseBomPartStructure, TRUE);
  // The table is emptied before hr is checked, so its entries are released after a failed walk as
  // well. A failure of the clean-up is forgotten and does not hide the result of the walk.
  KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&PartNumbers, TRUE));
  KDN_CHECK_HR(hr, "GetBomPsnNodeGroupInformation");
  // The walk appends one state for each group. With three groups found, a list that came in with
  // one state would hold four and fail here.
  KDN_CHECK_ASSERT(Groups.Size() == pSynchronizePartStateList->Size());
  KDN_RETURN_OK;
}

// The variant for a drawing, which starts from its editor. The groups serve the call alone and are
// dropped on return; the caller receives the states.
HRESULT GetSyncPartStateList(KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATIEditor_var& spIEditorOnCatDrw,
                             CATListPtrKDNSynchronizePartState* pSynchronizePartStateList) {
  KDN_DEBUG_SCOPE("::GetSyncPartStateList");
  KDN_CHECK_VAR(spIEditorOnCatDrw);
  KDN_CHECK_ASSERT(pSynchronizePartStateList != NULL);
  CATListValKDNBomPsnNodeGroup Groups;
  KDN_CHECK_HR(GetBomPsnNodeGroupInformation(spIPdmUpdCtx, spIEditorOnCatDrw, &Groups, pSynchronizePartStateList),
               "GetBomPsnNodeGroupInformation");
  KDN_RETURN_OK;
}

// Marks the father's document as modified when a child's part number has changed but the father's
// has not. Example: if B below A was renamed and A was not, A is marked; if A was renamed too, A
// is skipped as father of B.
HRESULT SetToModifiedWhereNecessary(KDNIPsnNode_var* pspIPsnNodeOnCurrentPsnTreeMainNode) {
  KDN_DEBUG_SCOPE("::SetToModifiedWhereNecessary");
  KDN_CHECK_ASSERT(pspIPsnNodeOnCurrentPsnTreeMainNode != NULL);
  KDN_CHECK_VAR(*pspIPsnNodeOnCurrentPsnTreeMainNode);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR((*pspIPsnNodeOnCurrentPsnTreeMainNode)
                   ->GetAllReferenceChildNodes(&Children, KDN_BOM_TYPE_ALL, NULL, KDNContextProcess(0), FALSE),
               "GetAllReferenceChildNodes");

  // Reading a link's part number records the new one, so a link reports its
  // change only to the first read. A product is read as a child and again as
  // the father of each of its children: every link is read once here, and its
  // answer is kept for every later ask, whatever order the products come in.
  struct LinkAnswer {
    KDNILinkToKdn_var spILinkToKdn;  // keeps the key alive
    CATUnicodeString usCatiaPartNumber;
    CATBoolean bPartNumberHasChanged = FALSE;
  };
  // Keyed by the interface address. Since each entry also holds a smart pointer to the link, an
  // address cannot be released and reused for another link while the map exists.
  std::unordered_map<const KDNILinkToKdn*, LinkAnswer> Answers;
  const auto ReadPartNumberForLink = [&Answers](const KDNILinkToKdn_var& spILinkToKdn,
                                                CATUnicodeString* pusCatiaPartNumber,
                                                CATBoolean* pbPartNumberHasChanged) -> HRESULT {
    // A known link is answered from the map with the change flag of its first read, even if that
    // read took place when the product was met as a father.
    const auto It = Answers.find(spILinkToKdn.operator->());
    if (It != Answers.end()) {
      *pusCatiaPartNumber = It->second.usCatiaPartNumber;
      *pbPartNumberHasChanged = It->second.bPartNumberHasChanged;
      return S_OK;
    }
    *pbPartNumberHasChanged = FALSE;
    const HRESULT hr = spILinkToKdn->GetCatiaPartNumberForLink(pusCatiaPartNumber, FALSE, pbPartNumberHasChanged);
    // A failed read records nothing: the next ask reads again.
    if (SUCCEEDED(hr))
      Answers[spILinkToKdn.operator->()] = LinkAnswer{spILinkToKdn, *pusCatiaPartNumber, *pbPartNumberHasChanged};
    return hr;
  };

  for (int i = 1; i <= Children.Size(); i++) {
    const KDNILinkToKdn_var spILinkToKdnOnChildNode(Children[i]);
    KDN_CHECK_VAR(spILinkToKdnOnChildNode);
    KDN_TRACE_LINE("::SetToModifiedWhereNecessary -> i: '", KDNTraceUtil::GetNodeString(Children[i]), "'");
    CATUnicodeString usCatiaPartNumber;
    CATBoolean bPartNumberHasChanged = FALSE;
    HRESULT hr = ReadPartNumberForLink(spILinkToKdnOnChildNode, &usCatiaPartNumber, &bPartNumberHasChanged);
    // A child whose number cannot be read is treated as unchanged and skipped. The same failure on
    // a father, further down, ends the function with an error.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("::SetToModifiedWhereNecessary -> ", "spILinkToKdnOnChildNode->GetCatiaPartNumberForLink !");
      bPartNumberHasChanged = FALSE;
    }
    KDN_TRACE_LINE("::SetToModifiedWhereNecessary -> usCatiaPartNumber:'", usCatiaPartNumber,
                   "', bPartNumberHasChanged:'", KDNTraceUtil::GetBooleanString(bPartNumberHasChanged), "'");
    if (!bPartNumberHasChanged) continue;
    const KDNIPsnNode_var spIPsnNodeOnChildNode(Children[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChildNode);
    CATIProduct_var spIProductOnFather;
    KDN_CHECK_HR(spIPsnNodeOnChildNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE),
                 "spIPsnNodeOnChildNode->GetFatherProduct");
    const KDNILinkToKdn_var spILinkToKdnOnFatherNode(spIProductOnFather);
    KDN_CHECK_VAR(spILinkToKdnOnFatherNode);
    CATUnicodeString usFatherCatiaPartNumber;
    CATBoolean bFatherPartNumberHasChanged = FALSE;
    // Goes through the same map as the child's read. Calling the link directly would use up its
    // change report, and the father would look unchanged when its own turn as a child comes.
    KDN_CHECK_HR(ReadPartNumberForLink(spILinkToKdnOnFatherNode, &usFatherCatiaPartNumber,
                                       &bFatherPartNumberHasChanged),
                 "spILinkToKdnOnFatherNode->GetCatiaPartNumberForLink");
    KDN_TRACE_LINE("::SetToModifiedWhereNecessary -> usFatherCatiaPartNumber:'", usFatherCatiaPartNumber,
                   "', bFatherPartNumberHasChanged:'", KDNTraceUtil::GetBooleanString(bFatherPartNumberHasChanged),
                   "'");
    // A father with a new number of its own needs no mark from this child. When it comes up as a
    // child itself, its change is still in the map and is passed on to its own father.
    if (bFatherPartNumberHasChanged) continue;
    // A changed multishape node does not mark its father either.
    if (spIPsnNodeOnChildNode->IsMultishapeNode("")) continue;
    KDN_CHECK_HR(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnFather, FALSE),
                 "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
  }
  KDN_RETURN_OK;
}
