// Process-wide state: clipboards, copy and paste of tree nodes, and the
// working selections that commands and dialogs hand to each other.

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobVarsUtilState.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIRepNodeCont.h"
#include "KDNTraceUtil.h"

// ==== clipboards and copy/paste ====================================================

HRESULT KDNGlobVarsUtil::SetClipboardPdmNode(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetClipboardPdmNode");
  KDNGlobVars().s_spClipboardIPdmNode = spIPdmNode;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetClipboardPdmNode(KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetClipboardPdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  *pspIPdmNode = KDNGlobVars().s_spClipboardIPdmNode;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetRepNodeClipboard");
  KDN_CHECK_ASSERT(pspIRepNodeContOnClipboard != NULL);
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->GetRepNodeClipboard(pspIRepNodeContOnClipboard), "spIGlobal->GetRepNodeClipboard");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetRepNodesForCopyPosition(const CATListValCATBaseUnknown_var& RepNodes) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetRepNodesForCopyPosition");
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->SetRepNodesForCopyPosition(RepNodes), "spIGlobal->SetRepNodesForCopyPosition");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetRepNodesForCopyPosition(CATListValCATBaseUnknown_var* pRepNodes) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetRepNodesForCopyPosition");
  // A null list is the session object's to refuse.
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->GetRepNodesForCopyPosition(pRepNodes), "spIGlobal->GetRepNodesForCopyPosition");
  KDN_RETURN_OK;
}

namespace {

// While tracing: the caption and one line per node, "<position>.:<tab><display
// string>". A node that is no tree node, or whose display string cannot be
// read, fails.
HRESULT TraceClipboardContent(const char* iCaption, const CATListValCATBaseUnknown_var& Nodes) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::TraceClipboardContent");
  if (!KDNDebugUtil::IsTraceOn()) KDN_RETURN_OK;
  KDN_TRACE_LINE(iCaption);
  for (int i = 1; i <= Nodes.Size(); ++i) {
    KDNIRepNode_var spIRepNode(Nodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usDisplayString;
    KDN_CHECK_HR(spIRepNode->GetDisplayString(&usDisplayString, FALSE), "spIRepNode->GetDisplayString");
    KDN_TRACE_LINE(i, ".:\t", usDisplayString);
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNGlobVarsUtil::SetExtractedRepNodes(const CATListValCATBaseUnknown_var& RepNodes) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetExtractedRepNodes");
  KDNIRepNodeCont_var spIRepNodeContOnClipboard;
  KDN_CHECK_HR(GetRepNodeClipboard(&spIRepNodeContOnClipboard), "GetRepNodeClipboard");
  KDN_CHECK_VAR(spIRepNodeContOnClipboard);
  // The clipboard is emptied first; new roots stand for the nodes' PDM nodes.
  const CATBoolean bClear = TRUE;
  const CATBoolean bDistinctObjects = TRUE;
  KDN_CHECK_HR(spIRepNodeContOnClipboard->AddAsRepRootNodes(RepNodes, bClear, bDistinctObjects, NULL, NULL, 0),
               "spIRepNodeContOnClipboard->AddAsRepRootNodes");
  KDN_CHECK_HR(SetRepNodesForCopyPosition(RepNodes), "SetRepNodesForCopyPosition");
  CATListValCATBaseUnknown_var RootNodes;
  const CATBoolean bOnlyCurrent = FALSE;
  const CATBoolean bFromRegistry = FALSE;
  KDN_CHECK_HR(spIRepNodeContOnClipboard->GetRepRootNodes(&RootNodes, bOnlyCurrent, bFromRegistry),
               "spIRepNodeContOnClipboard->GetRepRootNodes");
  KDN_CHECK_HR(TraceClipboardContent("Copy: Clipboard Content:", RootNodes), "TraceClipboardContent");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetExtractedRepNodes(CATListValCATBaseUnknown_var* pRepNodes) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetExtractedRepNodes");
  KDN_CHECK_ASSERT(pRepNodes != NULL);
  KDNIRepNodeCont_var spIRepNodeContOnClipboard;
  KDN_CHECK_HR(GetRepNodeClipboard(&spIRepNodeContOnClipboard), "GetRepNodeClipboard");
  KDN_CHECK_VAR(spIRepNodeContOnClipboard);
  CATListValCATBaseUnknown_var RootNodes;
  const CATBoolean bOnlyCurrent = FALSE;
  const CATBoolean bFromRegistry = FALSE;
  KDN_CHECK_HR(spIRepNodeContOnClipboard->GetRepRootNodes(&RootNodes, bOnlyCurrent, bFromRegistry),
               "spIRepNodeContOnClipboard->GetRepRootNodes");
  // Appended to the caller's list, whose earlier elements stay in front; the
  // trace shows the whole list.
  for (int i = 1; i <= RootNodes.Size(); ++i) {
    KDNIRepNode_var spIRepNode(RootNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    if (SUCCEEDED(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL)))
      pRepNodes->Append(RootNodes[i]);
    else
      KDN_TRACE_LINE("KDNGlobVarsUtil::GetExtractedRepNodes -> spIRepNode->GetPdmNode !");
  }
  KDN_CHECK_HR(TraceClipboardContent("Paste: Clipboard Content:", *pRepNodes), "TraceClipboardContent");
  KDN_RETURN_OK;
}

void KDNGlobVarsUtil::SetExpandSourceRepNode(const KDNIRepNode_var& spIRepNode) {
  KDNGlobVars().s_spIRepNodeOnExpandSource = spIRepNode;
}

KDNIRepNode_var KDNGlobVarsUtil::GetExpandSourceRepNode() { return KDNGlobVars().s_spIRepNodeOnExpandSource; }

// ==== relate to part and create from template =======================================

HRESULT KDNGlobVarsUtil::SetRelateToPartInformation(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                    const KDNIPdmObjNode_var& spIPdmObjNodeOnMainFile,
                                                    const CATListValCATBaseUnknown_var& AuxDrwFilePdmNodes) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetRelateToPartInformation");
  KDNGlobVarsState& state = KDNGlobVars();
  // A copy first: the given list may be the stored one itself.
  const CATListValCATBaseUnknown_var NewAuxNodes(AuxDrwFilePdmNodes);
  state.s_AuxDrwFilePdmNodesForRelateToPart.RemoveAll();
  state.s_bRelateToPart = TRUE;
  state.s_spIPdmObjNodeOnPartForRelateToPart = spIPdmObjNodeOnPart;
  state.s_spIPdmObjNodeOnMainFileForRelateToPart = spIPdmObjNodeOnMainFile;
  state.s_AuxDrwFilePdmNodesForRelateToPart.Append(NewAuxNodes);
  state.s_pUpdateRunOfRelateToPart = nullptr;
  state.s_pSyncRunOfRelateToPart = nullptr;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetRelateToPartInformation(CATBoolean* pbRelateToPart,
                                                    KDNIPdmObjNode_var* pspIPdmObjNodeOnPart,
                                                    KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile,
                                                    CATListValCATBaseUnknown_var* pAuxDrwFilePdmNodes) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetRelateToPartInformation");
  KDN_CHECK_ASSERT(pbRelateToPart != NULL);
  const KDNGlobVarsState& state = KDNGlobVars();
  *pbRelateToPart = state.s_bRelateToPart;
  KDN_TRACE_LINE("KDNGlobVarsUtil::GetRelateToPartInformation -> usRelateToPart:'",
                 KDNTraceUtil::GetBooleanString(state.s_bRelateToPart), "'");
  if (pspIPdmObjNodeOnPart) *pspIPdmObjNodeOnPart = state.s_spIPdmObjNodeOnPartForRelateToPart;
  if (pspIPdmObjNodeOnMainFile) *pspIPdmObjNodeOnMainFile = state.s_spIPdmObjNodeOnMainFileForRelateToPart;
  if (pAuxDrwFilePdmNodes && pAuxDrwFilePdmNodes != &state.s_AuxDrwFilePdmNodesForRelateToPart) {
    pAuxDrwFilePdmNodes->RemoveAll();
    pAuxDrwFilePdmNodes->Append(state.s_AuxDrwFilePdmNodesForRelateToPart);
  }
  KDN_RETURN_OK;
}

void KDNGlobVarsUtil::ClearRelateToPartInformation() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::ClearRelateToPartInformation");
  KDNGlobVarsState& state = KDNGlobVars();
  state.s_bRelateToPart = FALSE;
  state.s_spIPdmObjNodeOnPartForRelateToPart = NULL_var;
  state.s_spIPdmObjNodeOnMainFileForRelateToPart = NULL_var;
  state.s_AuxDrwFilePdmNodesForRelateToPart.RemoveAll();
  state.s_pUpdateRunOfRelateToPart = nullptr;
  state.s_pSyncRunOfRelateToPart = nullptr;
}

void KDNGlobVarsUtil::BindRelateToPartToUpdate(const void* pUpdateRun) {
  KDNGlobVarsState& state = KDNGlobVars();
  if (state.s_bRelateToPart) state.s_pUpdateRunOfRelateToPart = pUpdateRun;
}

void KDNGlobVarsUtil::ShareRelateToPartWithSync(const void* pUpdateRun, const void* pSyncRun) {
  KDNGlobVarsState& state = KDNGlobVars();
  if (!state.s_bRelateToPart || !pUpdateRun || state.s_pUpdateRunOfRelateToPart != pUpdateRun) return;
  state.s_pSyncRunOfRelateToPart = pSyncRun;
}

void KDNGlobVarsUtil::EndRelateToPartOfUpdate(const void* pUpdateRun) {
  KDNGlobVarsState& state = KDNGlobVars();
  if (!pUpdateRun) return;
  bool bBound = false;
  if (state.s_pUpdateRunOfRelateToPart == pUpdateRun) {
    state.s_pUpdateRunOfRelateToPart = nullptr;
    bBound = true;
  }
  if (state.s_pSyncRunOfRelateToPart == pUpdateRun) {
    state.s_pSyncRunOfRelateToPart = nullptr;
    bBound = true;
  }
  // The state goes with the last of the run and its synchronisation.
  if (!bBound || state.s_pUpdateRunOfRelateToPart || state.s_pSyncRunOfRelateToPart) return;
  KDN_TRACE_LINE("KDNGlobVarsUtil::EndRelateToPartOfUpdate -> the update run of the relate-to-part ended");
  ClearRelateToPartInformation();
}

HRESULT KDNGlobVarsUtil::SetCreateFromTemplate(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetCreateFromTemplate");
  KDN_CHECK_ASSERT(spIPdmNode != NULL_var);
  KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usKey;
  KDN_CHECK_HR(spINodeAttributes->GetKey(&usKey), "spINodeAttributes->GetKey");
  KDNGlobVars().s_usCreateFromTemplate = usKey;
  KDN_TRACE("'", usKey, "'");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetCreateFromTemplate(CATUnicodeString* pusTemplateKey) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetCreateFromTemplate");
  KDN_CHECK_ASSERT(pusTemplateKey != NULL);
  *pusTemplateKey = KDNGlobVars().s_usCreateFromTemplate;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::ClearCreateFromTemplateInfo() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::ClearCreateFromTemplateInfo");
  KDNGlobVars().s_usCreateFromTemplate = "";
  KDN_RETURN_OK;
}

CATUnicodeString KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(const CATBoolean& bIncrement) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetCurrentCreateNewPartNumber");
  int& Index = KDNGlobVars().s_CurrentCreateNewPartNumberIndex;
  if (bIncrement) {
    const int OldIndex = Index;
    ++Index;
    KDN_TRACE("incremented index from ", OldIndex, " to ", Index);
  }
  CATUnicodeString usNumber;
  if (usNumber.BuildFromNum(Index, "%d") <= 0) {
    KDN_TRACE("Could not convert '", Index, "' to string!");
    return "New";
  }
  return CATUnicodeString("New") + usNumber;
}

// ==== load, update and synchronisation values =========================================

void KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var spIProduct) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::Set2DCatProduct");
  KDNGlobVars().s_spIProductOn2DCatProd = spIProduct;
}

HRESULT KDNGlobVarsUtil::Get2DCatProduct(CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::Get2DCatProduct");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  const CATIProduct_var& spIProduct = KDNGlobVars().s_spIProductOn2DCatProd;
  if (!spIProduct) KDN_RETURN_FAIL;
  *pspIProduct = spIProduct;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetFilter3dRepTypeList(const CATRawCollPV& Filter3dRepTypeList) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetFilter3dRepTypeList");
  KDNGlobVarsState& state = KDNGlobVars();
  if (&Filter3dRepTypeList != &state.s_Filter3dRepTypeList) state.s_Filter3dRepTypeList = Filter3dRepTypeList;
  state.s_Filter3dRepTypeListIsSet = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetFilter3dRepTypeList(CATRawCollPV* pFilter3dRepTypeList) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetFilter3dRepTypeList");
  KDN_CHECK_ASSERT(pFilter3dRepTypeList != NULL);
  *pFilter3dRepTypeList = KDNGlobVars().s_Filter3dRepTypeList;
  KDN_RETURN_OK;
}

CATBoolean KDNGlobVarsUtil::Filter3dRepTypeListIsSet() { return KDNGlobVars().s_Filter3dRepTypeListIsSet; }

void KDNGlobVarsUtil::SetContextProduct(const CATUnicodeString& usContextProduct,
                                        const CATUnicodeString& usContextProductId) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetContextProduct");
  KDNGlobVarsState& state = KDNGlobVars();
  state.s_usContextProduct = usContextProduct;
  state.s_usContextProductId = usContextProductId;
  KDN_TRACE("'", usContextProduct, "' / '", usContextProductId, "'");
}

void KDNGlobVarsUtil::GetContextProduct(CATUnicodeString* pusContextProduct, CATUnicodeString* pusContextProductId) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetContextProduct");
  const KDNGlobVarsState& state = KDNGlobVars();
  if (pusContextProduct) *pusContextProduct = state.s_usContextProduct;
  if (pusContextProductId) *pusContextProductId = state.s_usContextProductId;
}

HRESULT KDNGlobVarsUtil::SetPartNumberBeingLoaded(const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetPartNumberBeingLoaded");
  CATUnicodeString& usStored = KDNGlobVars().s_usPartNumberBeingLoaded;
  KDN_TRACE("'", usStored, "' -> '", usPartNumber, "'");
  usStored = usPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetPartNumberBeingLoaded(CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPartNumberBeingLoaded");
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  *pusPartNumber = KDNGlobVars().s_usPartNumberBeingLoaded;
  KDN_TRACE("'", *pusPartNumber, "'");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetIsDrawingRelated3DFile(const CATBoolean& bIsDrawingRelated3DFile) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetIsDrawingRelated3DFile");
  KDNGlobVars().s_bIsDrawingRelated3DFile = bIsDrawingRelated3DFile;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetIsDrawingRelated3DFile(CATBoolean* pbIsDrawingRelated3DFile) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetIsDrawingRelated3DFile");
  KDN_CHECK_ASSERT(pbIsDrawingRelated3DFile != NULL);
  *pbIsDrawingRelated3DFile = KDNGlobVars().s_bIsDrawingRelated3DFile;
  KDN_RETURN_OK;
}

void KDNGlobVarsUtil::SetIgnoreLinksForDrawing(const CATBoolean& bIgnoreLinksForDrawing) {
  KDNGlobVars().s_bIgnoreLinksForDrawing = bIgnoreLinksForDrawing;
}

CATBoolean KDNGlobVarsUtil::GetIgnoreLinksForDrawing() { return KDNGlobVars().s_bIgnoreLinksForDrawing; }

HRESULT KDNGlobVarsUtil::SetLatestVersionOfSelectedNode(const CATUnicodeString& usLatestVersion) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetLatestVersionOfSelectedNode");
  KDNGlobVars().s_usLatestVersionOfSelectedNode = usLatestVersion;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetLatestVersionOfSelectedNode(CATUnicodeString* pusLatestVersion) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetLatestVersionOfSelectedNode");
  KDN_CHECK_ASSERT(pusLatestVersion != NULL);
  *pusLatestVersion = KDNGlobVars().s_usLatestVersionOfSelectedNode;
  KDN_RETURN_OK;
}

void KDNGlobVarsUtil::SetPdmPartNodeKeys(const CATListValCATUnicodeString& PdmPartNodeKeys) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetPdmPartNodeKeys");
  KDNGlobVars().s_PdmPartNodeKeys = PdmPartNodeKeys;
}

HRESULT KDNGlobVarsUtil::GetPdmPartNodeKeys(CATListValCATUnicodeString* pPdmPartNodeKeys) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPdmPartNodeKeys");
  KDN_CHECK_ASSERT(pPdmPartNodeKeys != NULL);
  *pPdmPartNodeKeys = KDNGlobVars().s_PdmPartNodeKeys;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetPerformPostUpdateActions(const CATBoolean& bPerform) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetPerformPostUpdateActions");
  CATBoolean& bStored = KDNGlobVars().s_bPerformPostUpdateActions;
  KDN_TRACE("[", KDNTraceUtil::GetBooleanString(bStored), " -> ", KDNTraceUtil::GetBooleanString(bPerform), "]");
  bStored = bPerform;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetPerformPostUpdateActions(CATBoolean* pbPerform) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPerformPostUpdateActions");
  KDN_CHECK_ASSERT(pbPerform != NULL);
  *pbPerform = KDNGlobVars().s_bPerformPostUpdateActions;
  KDN_TRACE("[", KDNTraceUtil::GetBooleanString(*pbPerform), "]");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetWritePsnNodeStdProps(const CATBoolean& bWrite) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetWritePsnNodeStdProps");
  KDNGlobVars().s_bWritePsnNodeStdProps = bWrite;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetWritePsnNodeStdProps(CATBoolean* pbWrite) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetWritePsnNodeStdProps");
  KDN_CHECK_ASSERT(pbWrite != NULL);
  *pbWrite = KDNGlobVars().s_bWritePsnNodeStdProps;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetAddNewNodeRelationsAt(const KDNPlaceToAdd& PlaceToAdd) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetAddNewNodeRelationsAt");
  KDNGlobVars().s_AddNewNodeRelationsAt = PlaceToAdd;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetAddNewNodeRelationsAt(KDNPlaceToAdd* pPlaceToAdd) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetAddNewNodeRelationsAt");
  KDN_CHECK_ASSERT(pPlaceToAdd != NULL);
  *pPlaceToAdd = KDNGlobVars().s_AddNewNodeRelationsAt;
  KDN_RETURN_OK;
}

// ---- the synchronisation-context stack (top at the end) ----

HRESULT KDNGlobVarsUtil::PushSynchronizeContext(const CATUnicodeString& usContext) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::PushSynchronizeContext");
  KDNGlobVars().s_SynchronizeContextStack.Append(usContext);
  KDN_TRACE("'", usContext, "'");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::PopSynchronizeContext(CATUnicodeString* pusContext) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::PopSynchronizeContext");
  KDN_CHECK_ASSERT(pusContext != NULL);
  CATListValCATUnicodeString& Stack = KDNGlobVars().s_SynchronizeContextStack;
  const int Size = Stack.Size();
  KDN_CHECK_ASSERT(Size > 0);
  *pusContext = Stack[Size];
  Stack.RemovePosition(Size);
  KDN_TRACE("'", *pusContext, "'");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetSynchronizeContext(CATUnicodeString* pusContext) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetSynchronizeContext");
  KDN_CHECK_ASSERT(pusContext != NULL);
  CATListValCATUnicodeString& Stack = KDNGlobVars().s_SynchronizeContextStack;
  if (Stack.Size() == 0) Stack.Append("none");
  *pusContext = Stack[Stack.Size()];
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetDrawingLinkSourceFile(const CATUnicodeString& usDrawingFile) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetDrawingLinkSourceFile");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetDrawingLinkMainTargetFile(const CATUnicodeString& usMain3DGeoFile) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetDrawingLinkMainTargetFile");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetDrawingLinkInformation(CATUnicodeString* pusDrawingFile,
                                                   CATUnicodeString* pusMain3DGeoFile) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetDrawingLinkInformation");
  KDN_CHECK_ASSERT(pusDrawingFile != NULL);
  KDN_CHECK_ASSERT(pusMain3DGeoFile != NULL);
  KDN_RETURN_OK;
}
