// The query dialog's result lists, selection, search values, expand mode, the
// query itself and Cancel.

#include <algorithm>
#include <vector>

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNAttrsDialog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElements.h"
#include "KDNDialogObjContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNQdStringTable.h"
#include "KDNQueryDialog.h"
#include "KDNQueryDialogColumns.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNISynchronizePartManager.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The list is taken to be the first child of the result frame, child numbers counting from 1.
// Missing elements, a missing frame or a first child of another type give null, which callers have
// to check.
CATDlgMultiList* QdResultList(const KDNDialogElements* pElements) {
  if (!pElements || !pElements->m__ResultFrame) return nullptr;
  return dynamic_cast<CATDlgMultiList*>(pElements->m__ResultFrame->GetChildFromChildNumber(1));
}

// The link check button at iPosition (from 0) of the class's link frame.
CATDlgCheckButton* QdLinkButton(const KDNDialogElements* pElements, int iPosition) {
  // Position 0 is child 1. Null means that the class shows no such button; the three getters for
  // the link options then keep the global setting.
  if (!pElements || !pElements->m__LinkFrame) return nullptr;
  return dynamic_cast<CATDlgCheckButton*>(pElements->m__LinkFrame->GetChildFromChildNumber(iPosition + 1));
}

// The text is const, so the blanks at both ends are stripped from a copy.
CATUnicodeString QdStripped(const CATUnicodeString& usText) {
  CATUnicodeString usCopy(usText);
  return usCopy.Strip(CATUnicodeString::CATStripModeBoth);
}

}  // namespace

// ---- the active list ----

HRESULT KDNQueryDialog::GetActiveDlgMultiListPtr(CATDlgMultiList** ppActiveDlgMultiList) {
  // The dialog's own list comes first; without it the list of the visible class is used. A caller
  // that gets success can use the pointer without a null test, because a missing list is a
  // failure.
  KDN_CHECK_ASSERT(ppActiveDlgMultiList != NULL);
  *ppActiveDlgMultiList = m_pDlgMultiList ? m_pDlgMultiList : QdResultList(m_pVisibleDialogElements);
  KDN_CHECK_ASSERT(*ppActiveDlgMultiList != NULL);
  KDN_RETURN_OK;
}

CATListValCATBaseUnknown_var KDNQueryDialog::GetActiveRepNodeList() const {
  // The result is a copy of the handles. Code that has to change the list, such as SortActiveList
  // or RemoveLinesFromActiveList, goes to the member itself; a change to this copy would be lost.
  if (m_bUseSingleResultList) return m_ListOfRepNodes;
  if (m_pVisibleDialogElements) return m_pVisibleDialogElements->m__ListOfRepNodes;
  return CATListValCATBaseUnknown_var();
}

// The nodes go into the list behind the display, and the display is then rebuilt from it.
// Duplicates are not looked for: a node that is already listed gets a second line.
HRESULT KDNQueryDialog::AddLinesToActiveList(const CATListValCATBaseUnknown_var& RepNodes) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::AddLinesToActiveList");
  for (int i = 1; i <= RepNodes.Size(); ++i) {
    if (m_bUseSingleResultList)
      m_ListOfRepNodes.Append(RepNodes[i]);
    else if (m_pVisibleDialogElements)
      m_pVisibleDialogElements->m__ListOfRepNodes.Append(RepNodes[i]);
  }
  // While held, the added lines wait for the one redraw at the end.
  if (m_iResultListRedrawHolds > 0) {
    // The nodes are already in the list, so only the drawing is put off; the destructor of the
    // last ResultListRedrawHold does it.
    m_bResultListRedrawPending = true;
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(RefreshQueryResultList(), "RefreshQueryResultList");
  KDN_RETURN_OK;
}

// Holds may be nested, as they are counted. With two of them the counter goes 1, 2, then back to 1
// without a redraw, and at 0 the one redraw runs if a change asked for it.
KDNQueryDialog::ResultListRedrawHold::ResultListRedrawHold(KDNQueryDialog* pDialog) : m_pDialog(pDialog) {
  if (m_pDialog) m_pDialog->m_iResultListRedrawHolds++;
}

KDNQueryDialog::ResultListRedrawHold::~ResultListRedrawHold() {
  // The count goes down before the pending flag is looked at, so it stays right also when nothing
  // was changed during the hold.
  if (!m_pDialog || --m_pDialog->m_iResultListRedrawHolds > 0 || !m_pDialog->m_bResultListRedrawPending) return;
  // Cleared before the redraw, so that a redraw that fails is not repeated by a later hold that
  // changed nothing.
  m_pDialog->m_bResultListRedrawPending = false;
  // A destructor cannot return the result, so a failure is only traced.
  KDN_CHECK_HR_TRACE(m_pDialog->RefreshQueryResultList(), "RefreshQueryResultList");
}

// The output list is emptied first, whatever it held. bAllWhenNone decides what an empty selection
// means: all nodes of the active list, or none.
HRESULT KDNQueryDialog::GetSelectedRepNodes(CATListValCATBaseUnknown_var* pRepNodes, bool bAllWhenNone) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::GetSelectedRepNodes");
  KDN_CHECK_ASSERT(pRepNodes);
  pRepNodes->RemoveAll();
  CATDlgMultiList* pList = nullptr;
  KDN_CHECK_HR(GetActiveDlgMultiListPtr(&pList), "GetActiveDlgMultiListPtr");
  const int iLineCount = pList->GetLineCount();
  const CATListValCATBaseUnknown_var& Nodes = GetActiveRepNodeList();
  if (pList->GetSelectCount() == 0) {
    if (bAllWhenNone) *pRepNodes = Nodes;
    KDN_RETURN_OK;
  }
  // The selected lines, in line order (the list keeps them ascending): the
  // lines that are not selected are not walked.
  std::vector<int> Selected(static_cast<size_t>(pList->GetSelectCount()));
  const int iSelected = pList->GetSelect(Selected.data(), static_cast<int>(Selected.size()));
  Selected.resize(static_cast<size_t>(std::min(iSelected, static_cast<int>(Selected.size()))));
  for (const int i : Selected) {
    if (i < 0 || i >= iLineCount || i + 1 > Nodes.Size()) continue;
    KDNIRepNode_var spIRepNode(Nodes[i + 1]);
    // An entry that is not a rep node ends the call with a failure, and pRepNodes then holds just
    // the nodes before it.
    KDN_CHECK_VAR(spIRepNode);
    pRepNodes->Append(spIRepNode);
  }
  KDN_RETURN_OK;
}

// Goes through the elements of every class, not just the visible one. Lines and nodes are emptied
// together, because line i has to keep showing node i + 1.
HRESULT KDNQueryDialog::ClearAllResults() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::ClearAllResults");
  for (int i = 1; i <= m_ListOfDialogElements.Size(); ++i) {
    KDNDialogElements* pCurrentDialogElements = GetDialogElements(i);
    KDN_CHECK_ASSERT(pCurrentDialogElements);
    CATDlgMultiList* pActiveDlgMultiList = QdResultList(pCurrentDialogElements);
    KDN_CHECK_ASSERT(pActiveDlgMultiList);
    pActiveDlgMultiList->ClearLine();
    pCurrentDialogElements->m__ListOfRepNodes.RemoveAll();
  }
  KDN_RETURN_OK;
}

// Rebuilds the visible class's list from its nodes: clear, fill with the columns of the class,
// then sort. The filling follows the order of the nodes, so line i shows node i + 1 before the
// sort, and SortActiveList keeps it so.
HRESULT KDNQueryDialog::RefreshQueryResultList() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::RefreshQueryResultList");
  KDN_CHECK_ASSERT(m_pVisibleDialogElements != NULL);
  KDN_CHECK_ASSERT(m_pVisibleDialogElements->m__ResultFrame != NULL);
  CATDlgMultiList* pActiveList = QdResultList(m_pVisibleDialogElements);
  KDN_CHECK_ASSERT(pActiveList != NULL);
  pActiveList->ClearLine();
  CATListValCATUnicodeString Columns;
  // The columns depend on the class name, which GetAndSyncDlgAttrs may have changed from the form
  // since the last fill.
  KDNQueryDialogColumns::GetListViewAttributes(m_pVisibleDialogElements->m__ClassName, &Columns, nullptr);
  KDN_CHECK_HR(KDNDialogUtil::FillListWithRepNodeData(m_pVisibleDialogElements->m__ListOfRepNodes, Columns, nullptr,
                                                      pActiveList),
               "KDNDialogUtil::FillListWithRepNodeData");
  // The sort the user chose comes back; the other columns forget theirs.
  KDN_CHECK_HR(RestoreSortOfActiveList(), "RestoreSortOfActiveList");
  // With sort column 2 and flags 0, 1, 1 the flags become 0, 1, 0. A later click on column 3 then
  // turns its flag to 1 and starts with a single sort.
  const int iSort = m_pVisibleDialogElements->m__SortColumn;
  CATRawCollint& Flags = m_pVisibleDialogElements->m__ListOfColumnSortFlags;
  for (int j = 1; j <= Flags.Size(); ++j)
    if (j != iSort) Flags[j] = 0;
  KDN_RETURN_OK;
}

// Sorts the shown lines and then puts the nodes behind them into the same order. Every sort of the
// active list goes through here; sorting the list control alone would make a selected line stand
// for another node.
HRESULT KDNQueryDialog::SortActiveList(int iColumn) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::SortActiveList");
  CATDlgMultiList* pList = nullptr;
  KDN_CHECK_HR(GetActiveDlgMultiListPtr(&pList), "GetActiveDlgMultiListPtr");
  CATListValCATBaseUnknown_var* pNodes = nullptr;
  if (m_bUseSingleResultList)
    pNodes = &m_ListOfRepNodes;
  else if (m_pVisibleDialogElements)
    pNodes = &m_pVisibleDialogElements->m__ListOfRepNodes;
  std::vector<int> PreviousRows;
  // PreviousRows tells for each new line, from the top, the line it had before, counted from 0.
  // For nodes A, B, C and rows 2, 0, 1 the new order is C, A, B.
  pList->SortColumn(iColumn, &PreviousRows);
  // Without row numbers there is nothing to follow, and the nodes keep their order.
  if (!pNodes || PreviousRows.empty()) KDN_RETURN_OK;
  // Line i shows node i+1, which every selection relies on: the nodes move
  // with their lines.
  CATListValCATBaseUnknown_var Sorted;
  for (const int iPrevious : PreviousRows)
    if (iPrevious + 1 <= pNodes->Size()) Sorted.Append((*pNodes)[iPrevious + 1]);
  // Nodes beyond the sorted lines keep their order at the end, so they are not lost: with 3 rows
  // and 5 nodes, nodes 4 and 5 are appended.
  for (int i = static_cast<int>(PreviousRows.size()) + 1; i <= pNodes->Size(); ++i) Sorted.Append((*pNodes)[i]);
  *pNodes = Sorted;
  KDN_RETURN_OK;
}

// Brings back the order the user last chose by clicking a column header, from the column and the
// flag that SelectionProcess stored. RefreshQueryResultList calls it after each refill.
HRESULT KDNQueryDialog::RestoreSortOfActiveList() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::RestoreSortOfActiveList");
  if (!m_pVisibleDialogElements) KDN_RETURN_OK;
  const int iSort = m_pVisibleDialogElements->m__SortColumn;
  // Column 0 means that there is no sort to bring back.
  if (iSort == 0) KDN_RETURN_OK;
  const CATRawCollint& Flags = m_pVisibleDialogElements->m__ListOfColumnSortFlags;
  // The list's own sort reverses a second sort of the same column: a column
  // whose flag is 0 is sorted twice.
  KDN_CHECK_HR(SortActiveList(iSort), "SortActiveList");
  // Two clicks on column 2 take its flag from 0 to 1 and back to 0, so two sorts give the same
  // order again. After one click the flag is 1 and one sort is enough. A column without a flag is
  // sorted once.
  if (iSort <= Flags.Size() && Flags[iSort] == 0) KDN_CHECK_HR(SortActiveList(iSort), "SortActiveList");
  KDN_RETURN_OK;
}

// Removes nodes and their lines in step. All positions are looked up first, then removed from the
// back, so that no removal shifts a position still to come. Nodes that are not in the list are
// ignored.
HRESULT KDNQueryDialog::RemoveLinesFromActiveList(const CATListValCATBaseUnknown_var& RepNodes, bool bResort) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::RemoveLinesFromActiveList");
  CATListValCATBaseUnknown_var* pSource = nullptr;
  if (m_bUseSingleResultList)
    pSource = &m_ListOfRepNodes;
  else if (m_pVisibleDialogElements)
    pSource = &m_pVisibleDialogElements->m__ListOfRepNodes;
  std::vector<int> Positions;
  // Without a source list Positions stays empty, and the removal loop below, which uses pSource,
  // does not run.
  if (pSource) {
    for (int i = RepNodes.Size(); i >= 1; --i) {
      const int iPosition = pSource->Locate(RepNodes[i]);
      // A node given twice yields the same position twice. Kept, the second removal would hit the
      // node that moved up into that place.
      if (iPosition > 0 && std::find(Positions.begin(), Positions.end(), iPosition) == Positions.end())
        Positions.push_back(iPosition);
    }
  }
  std::sort(Positions.begin(), Positions.end());
  CATDlgMultiList* pList = nullptr;
  KDN_CHECK_HR(GetActiveDlgMultiListPtr(&pList), "GetActiveDlgMultiListPtr");
  // While the redraw is held, the first removal empties the shown list at
  // once (instead of taking out one line at a time); the redraw at the end
  // shows it again.
  const bool bHeld = m_iResultListRedrawHolds > 0 && !Positions.empty();
  if (bHeld) {
    // From here the shown list is empty until the hold ends, while the nodes are still removed one
    // by one below.
    m_bResultListRedrawPending = true;
    if (pList->GetLineCount() > 0) pList->ClearLine();
  }
  // With positions 2 and 5, position 5 goes first and then 2. The other way round the node at 5
  // would have moved to 4 and a wrong one would go.
  for (auto it = Positions.rbegin(); it != Positions.rend(); ++it) {
    pSource->RemovePosition(*it);
    if (!bHeld) pList->ClearLine(*it - 1);
  }
  // A held list is sorted when it is redrawn.
  if (bResort && !bHeld && !Positions.empty()) KDN_CHECK_HR(RestoreSortOfActiveList(), "RestoreSortOfActiveList");
  KDN_RETURN_OK;
}

// ---- deleting on the server ----

HRESULT KDNQueryDialog::DeleteNodes(const CATListValCATBaseUnknown_var& RepNodes, int* pNumberOfRemovedNodes) {
  // Deletes in this order: sort the nodes into objects and relations, drop the objects in use, ask
  // the user, send the request, take out the lines, then bring the session up to date. An output
  // of 0 with a success code means that no line was taken out, for instance because the user
  // declined.
  KDN_DEBUG_SCOPE("KDNQueryDialog::DeleteNodes");
  KDN_CHECK_ASSERT(pNumberOfRemovedNodes != NULL);
  *pNumberOfRemovedNodes = 0;
  CATListValCATBaseUnknown_var PdmObjNodes, PdmRelNodes, ObjRepNodes, RelRepNodes;
  KDN_CHECK_HR(KDNRepTreeUtil::FilterForUniquePdmNodes2(RepNodes, &PdmObjNodes, &PdmRelNodes, &ObjRepNodes, &RelRepNodes),
               "KDNRepTreeUtil::FilterForUniquePdmNodes2");
  // The relation texts in the prompt come from RelRepNodes and the request from PdmRelNodes, so
  // both lists have to match.
  KDN_CHECK_ASSERT(PdmRelNodes.Size() == RelRepNodes.Size());
  // Objects used in a structure open in the session stay: each is named in
  // the information list.
  CATListValCATBaseUnknown_var KeptObjNodes, KeptObjRepNodes;
  for (int i = 1; i <= PdmObjNodes.Size(); ++i) {
    KDNIPdmNode_var spIPdmNode(PdmObjNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    unsigned char bIsUsed = FALSE;
    KDN_CHECK_HR(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(spIPdmNode, &bIsUsed),
                 "KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure");
    if (bIsUsed) {
      // The message names the object that stays. Having been handed to the information list, it is
      // not released here.
      CATError* pInformation = KDNMessageUtil::CouldNotDeleteUsedNodeInformation(KDNIPdmObjNode_var(spIPdmNode));
      // The list takes the message over.
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pInformation, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      // The object goes into neither of the two kept lists, so it is missing from the prompt, from
      // the request and from the removed lines.
      continue;
    }
    KeptObjNodes.Append(PdmObjNodes[i]);
    if (i <= ObjRepNodes.Size()) KeptObjRepNodes.Append(ObjRepNodes[i]);
  }
  // Nothing is left to delete, so the user sees the reasons collected above and no question is
  // asked. Relations alone are enough to go on.
  if (KeptObjNodes.Size() == 0 && PdmRelNodes.Size() == 0) {
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString ObjTexts, RelTexts;
  KDN_CHECK_HR(KDNRepTreeUtil::GetDisplayStrings(KeptObjRepNodes, &ObjTexts), "KDNRepTreeUtil::GetDisplayStrings");
  KDN_CHECK_HR(KDNRepTreeUtil::GetDisplayStrings(RelRepNodes, &RelTexts), "KDNRepTreeUtil::GetDisplayStrings");
  int iAnswer = 0;
  KDN_CHECK_HR(KDNPromptUtil::ConfirmDeleteList(RelTexts, ObjTexts, &iAnswer, FALSE), "KDNPromptUtil::ConfirmDeleteList");
  // Answer 3 is the one that leads to the deletion; with every other answer the server is not
  // called.
  if (iAnswer != 3) KDN_RETURN_OK;
  // The relations stand before the objects in the request.
  CATListValCATBaseUnknown_var ToDelete(PdmRelNodes);
  ToDelete.Append(KeptObjNodes);
  KDNICommunicationServices_var spComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spComm);
  CATIDOMDocument_var spResponse;
  KDN_CHECK_HR(spComm->Delete(ToDelete, &spResponse), "spICommunicationServicesOnComm->Delete");
  CATUnicodeString usReturn;
  // A non-empty return string counts as the sign that the server deleted something. Without it the
  // lines stay, but the session is still updated from the response below.
  if (SUCCEEDED(KDNXmlUtil::GetPdmResponseReturnString(spResponse, &usReturn)) && usReturn != "") {
    // Lines are taken out for the objects, and the count is that of the object nodes too; deleted
    // relations are not included.
    KDN_CHECK_HR(RemoveLinesFromActiveList(KeptObjRepNodes, true), "RemoveLinesFromActiveList");
    *pNumberOfRemovedNodes = KeptObjRepNodes.Size();
  } else {
    CATError::CATCleanLastError();
    KDN_TRACE("no return string: no line removed");
  }
  // The PDM graph takes in the response first, then the rep node containers, then the windows.
  // Drawn earlier, the windows would show the state before the deletion.
  KDNIPdmNodeCont_var spGlobal;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spGlobal), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spGlobal);
  KDN_CHECK_HR(spGlobal->UpdatePdmGraph(spResponse, nullptr, nullptr, "function", FALSE, TRUE), "UpdatePdmGraph");
  KDN_CHECK_HR(spGlobal->UpdateAllRepNodeContainers(TRUE, FALSE), "UpdateAllRepNodeContainers");
  KDN_CHECK_HR(KDNUserInterfaceUtil::UpdateAllKdnWindows(false, false, CATUnicodeString()),
               "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  // Now the messages about the objects that were kept are shown, after the windows are up to date.
  KDN_CHECK_HR(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

// ---- link check buttons ----

HRESULT KDNQueryDialog::GetActivateDlgShowLoadWithLinks(bool* pbShowLoadWithLinks) {
  // The global option is the starting value, and the check button of the visible class overrides
  // it if there is one. The two getters after this work the same way, each with its own option and
  // button.
  KDN_CHECK_ASSERT(pbShowLoadWithLinks != NULL);
  CATBoolean bOption = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetShowLoadWithLinks(&bOption), "KDNGlobVarsUtil::GetShowLoadWithLinks");
  *pbShowLoadWithLinks = bOption != 0;
  // The button is found by its place in the link frame alone: 0 here, 1 for drawings, 2 for
  // related CATDrawings. Changing the order of the buttons in the frame means changing these
  // numbers too.
  if (CATDlgCheckButton* pButton = QdLinkButton(m_pVisibleDialogElements, 0))
    *pbShowLoadWithLinks = pButton->GetState() == CATDlgCheck;
  KDN_RETURN_OK;
}

HRESULT KDNQueryDialog::GetActivateDlgShowLoadWithDrawing(bool* pbShowLoadWithDrawing) {
  KDN_CHECK_ASSERT(pbShowLoadWithDrawing != NULL);
  CATBoolean bOption = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetShowLoadWithDrawing(&bOption), "KDNGlobVarsUtil::GetShowLoadWithDrawing");
  *pbShowLoadWithDrawing = bOption != 0;
  if (CATDlgCheckButton* pButton = QdLinkButton(m_pVisibleDialogElements, 1))
    *pbShowLoadWithDrawing = pButton->GetState() == CATDlgCheck;
  KDN_RETURN_OK;
}

HRESULT KDNQueryDialog::GetActiveDlgShowRelatedCATDrawings(bool* pbShowRelatedCATDrawings) {
  KDN_CHECK_ASSERT(pbShowRelatedCATDrawings != NULL);
  CATBoolean bOption = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetShowCATDrawings(&bOption), "KDNGlobVarsUtil::GetShowCATDrawings");
  *pbShowRelatedCATDrawings = bOption != 0;
  if (CATDlgCheckButton* pButton = QdLinkButton(m_pVisibleDialogElements, 2))
    *pbShowRelatedCATDrawings = pButton->GetState() == CATDlgCheck;
  KDN_RETURN_OK;
}

// ---- search values ----

HRESULT KDNQueryDialog::CheckDialogSearchSettings(int iSelectedLineIndex) {
  // Carries search values from the visible class's form over to the form of the class at
  // iSelectedLineIndex, counted from 0. It has to run while the old class is still visible,
  // because pFormAttrListCont_new is the form shown now, the source, and pFormAttrListCont_old is
  // the target.
  KDN_DEBUG_SCOPE("KDNQueryDialog::CheckDialogSearchSettings");
  CATBoolean bTakeOver = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetTakeOverDialogSearchSettings(&bTakeOver),
               "KDNGlobVarsUtil::GetTakeOverDialogSearchSettings");
  // With the option off, each class keeps its own values and neither form is read.
  if (!bTakeOver) KDN_RETURN_OK;
  CATTry {
    KDN_CHECK_HR_THROW(PerformQueryAndSyncDlgAttrs(false, false, false), "PerformQueryAndSyncDlgAttrs");
    KDN_CHECK_ASSERT_THROW(m_pVisibleDialogElements != NULL);
    KDN_CHECK_ASSERT_THROW(m_pVisibleDialogElements->m__pFormAttrListContFrame != NULL);
    KDNDialogElements* pTarget = GetDialogElements(iSelectedLineIndex + 1);
    if (!pTarget)
      KDNErrorUtil::AssertionFailedThrow("m_ListOfDialogElements[SelectedLineIndex+1] != NULL", __FILE__, __LINE__);
    if (!pTarget->m__pFormAttrListContFrame)
      KDNErrorUtil::AssertionFailedThrow(
          "((KDNDialogElements*)(m_ListOfDialogElements[SelectedLineIndex+1]))->m__pFormAttrListContFrame != NULL",
          __FILE__, __LINE__);
    KDNFormAttrListCont* pFormAttrListCont_new = GetVisibleFormAttrListCont();
    KDN_CHECK_ASSERT_THROW(pFormAttrListCont_new != NULL);
    KDNFormAttrListCont* pFormAttrListCont_old =
        dynamic_cast<KDNFormAttrListCont*>(pTarget->m__pFormAttrListContFrame->GetChildFromChildNumber(1));
    KDN_CHECK_ASSERT_THROW(pFormAttrListCont_old != NULL);
    CATListValCATUnicodeString SourceNames, SourceValues, TargetNames, TargetValues;
    KDN_CHECK_HR_THROW(pFormAttrListCont_new->GetDialogAttributeValues(&SourceNames, &SourceValues),
                       "GetDialogAttributeValues");
    KDN_CHECK_HR_THROW(pFormAttrListCont_old->GetDialogAttributeValues(&TargetNames, &TargetValues),
                       "GetDialogAttributeValues");
    for (int i = 1; i <= TargetNames.Size() && i <= TargetValues.Size(); ++i) {
      // The classes may have different attributes, so the values are matched by name and not by
      // position. A name the source form does not have leaves the target's value as it is.
      const int iSource = SourceNames.Locate(TargetNames[i]);
      if (iSource <= 0 || iSource > SourceValues.Size()) continue;
      // Only empty fields are filled: a target field holding 'A' keeps it although the source says
      // 'B', while an empty one becomes 'B'.
      if (TargetValues[i] == "") {
        KDN_TRACE("'", TargetNames[i], "': setting value to '", SourceValues[iSource], "'");
        TargetValues[i] = SourceValues[iSource];
      } else {
        KDN_TRACE("'", TargetNames[i], "': keeping value of '", TargetValues[i], "'");
      }
    }
    KDN_CHECK_HR_THROW(pFormAttrListCont_old->SetDialogAttributeValues(TargetNames, TargetValues, CATUnicodeString()),
                       "SetDialogAttributeValues");
  }
  CATCatch(CATError, pError) {
    // The taking over is a convenience: after a failure the information list is shown if it has
    // entries, and the method still returns success, so the caller goes on.
    pError->Release();
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  }
  CATEndTry;
  KDN_RETURN_OK;
}

// Reads the visible form once and spreads its values: to the class name, to the values remembered
// as used, to the file if wanted, to the form's data sources and to the caller. The output
// pointers may be null when the caller does not need them.
HRESULT KDNQueryDialog::GetAndSyncDlgAttrs(bool bWriteFile, bool bWarn, CATListValCATUnicodeString* pAttrNames,
                                           CATListPtrKDNAttributeValuesContainer* pAttrValues, bool* pbAllRequiredSet) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::GetAndSyncDlgAttrs");
  KDN_CHECK_ASSERT(m_pVisibleDialogElements != NULL);
  KDNFormAttrListCont* pFormAttrListCont = GetVisibleFormAttrListCont();
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDNFormValues Values;
  unsigned char bValid = TRUE;
  CATUnicodeString usMissing;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetAllDialogContainerAttributes(pFormAttrListCont, &Values.Names, &Values.Values,
                                                                     &bValid, nullptr, &usMissing, FALSE),
               "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  // A missing required value does not stop the method: the values are still stored, and
  // pbAllRequiredSet tells the caller to hold back the query.
  if (bWarn && !bValid) KDNDialogUtil::PromptRequiredAttributeNotSet(usMissing);
  CATUnicodeString usClass;
  // The form can offer a choice of class. Its value replaces the stored class name, which
  // PerformQueryAndSyncDlgAttrs then queries and RefreshQueryResultList uses for the columns.
  if (SUCCEEDED(pFormAttrListCont->GetKdnAttrInfoDialogElementValue("PdmClassAttr", &usClass)) && usClass != "")
    m_pVisibleDialogElements->m__ClassName = usClass;
  else
    CATError::CATCleanLastError();
  KDN_CHECK_HR(AddDlgAttrValsToUsedAttrValInfo(Values.Names, Values.Values), "AddDlgAttrValsToUsedAttrValInfo");
  // The file is written after the used values were added, so that it contains the current ones.
  if (bWriteFile)
    KDN_CHECK_HR(KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile("KDNUsedAttrVals.xml"),
                 "KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile");
  KDN_CHECK_HR(pFormAttrListCont->UpdateDataSourceValues(), "pFormAttrListCont->UpdateDataSourceValues");
  if (pAttrNames) *pAttrNames = Values.Names;
  if (pAttrValues) {
    // The containers go to the caller.
    *pAttrValues = Values.Values;
    // Emptying the local list leaves the caller as the one holder of the containers; otherwise
    // Values would still refer to them when it ends.
    Values.Values.RemoveAll();
  }
  if (pbAllRequiredSet) *pbAllRequiredSet = bValid != 0;
  KDN_RETURN_OK;
}

// Stores the form's values, the file included, without a warning about missing ones and without
// handing anything back.
HRESULT KDNQueryDialog::UpdateDlgAttrs() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::UpdateDlgAttrs");
  KDN_CHECK_HR(GetAndSyncDlgAttrs(true, false, nullptr, nullptr, nullptr), "GetAndSyncDlgAttrs");
  KDN_RETURN_OK;
}

// ---- the query ----

namespace {

// Query or count from a button: a caught failure shows the information list,
// or itself when the list is empty.
void QdRunQueryButton(KDNQueryDialog* pDialog, bool bCount) {
  // Whether the request runs asynchronously is decided by the schema's setting for 'Query', for
  // the query and the count alike.
  CATTry {
    KDN_CHECK_HR_THROW(pDialog->PerformQueryAndSyncDlgAttrs(bCount, KDNSchemaUtil::AsyncPdmRequest("Query") != 0, true),
                       "PerformQueryAndSyncDlgAttrs");
  }
  CATCatch(CATError, pError) {
    // Starts as TRUE, so the error itself is still shown when the call for the information list
    // fails and leaves the flag alone.
    unsigned char bEmpty = TRUE;
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bEmpty), "ShowInfoListDialogIfNotEmpty");
    if (bEmpty) KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
}

}  // namespace

void KDNQueryDialog::OnQueryPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnQueryPressed");
  if (RefuseWhileBusy("KDNQueryDialog::OnQueryPressed")) return;
  // The full query: its result goes into the list.
  QdRunQueryButton(this, false);
}

void KDNQueryDialog::OnCount(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnCount");
  if (RefuseWhileBusy("KDNQueryDialog::OnCount")) return;
  // Counting takes the same way through the form and the server, but UpdateWithQueryResponse
  // leaves the list untouched.
  QdRunQueryButton(this, true);
}

// Stores the form's values first, then decides whether to ask the server. With bQuery false, as
// CheckDialogSearchSettings calls it, it ends after the storing.
HRESULT KDNQueryDialog::PerformQueryAndSyncDlgAttrs(bool bCount, bool bAsync, bool bQuery) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::PerformQueryAndSyncDlgAttrs");
  if (bAsync)
    KDN_TRACE("KDNQueryDialog::PerformQueryAndSyncDlgAttrs -> 'Query' is called asynchronously");
  else if (bQuery)
    KDN_TRACE("KDNQueryDialog::PerformQueryAndSyncDlgAttrs -> 'Query' is called synchronously");
  else
    KDN_TRACE("KDNQueryDialog::PerformQueryAndSyncDlgAttrs -> TakeOverDialogSearchSettings is set");
  KDN_CHECK_ASSERT(m_pVisibleDialogElements != NULL);
  KDN_CHECK_ASSERT(m_pVisibleDialogElements->m__pFormAttrListContFrame != NULL);
  KDNFormValues Values;
  bool bComplete = false;
  // The values file is written for a real query only, as bQuery is passed for bWriteFile. The
  // warning about missing required values comes in both cases.
  KDN_CHECK_HR(GetAndSyncDlgAttrs(bQuery, true, &Values.Names, &Values.Values, &bComplete), "GetAndSyncDlgAttrs");
  // An incomplete form is no failure here: the user has been warned, and the buttons show no
  // further error.
  if (!bComplete || !bQuery) KDN_RETURN_OK;
  CATUnicodeString usAdditional;
  const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT(iSize > 0);
  // CallAttrs is a reference into this table object, which therefore has to live as long as the
  // lookups below.
  KDNQdStringTable CallAttrsTable(iSize);
  CATHashTabKDNHashTableStringValue& CallAttrs = CallAttrsTable.Ht();
  unsigned char bExists = FALSE;
  if (SUCCEEDED(KDNSchemaUtil::TryGetHtValueSetting("AmlCallAttrs", &bExists, &CallAttrs))) {
    // A setting without an entry for 'Query' is normal, so the failed lookup leaves the additional
    // attributes empty and its error is cleaned.
    if (bExists && FAILED(KDNHtUtil::GetValue(CallAttrs, "Query", &usAdditional))) {
      CATError::CATCleanLastError();
      usAdditional = "";
    }
  } else {
    // An unreadable setting does not prevent the query; it goes out without the additional
    // attributes.
    CATError::CATCleanLastError();
    KDN_TRACE("AmlCallAttrs could not be read");
  }
  // A query for the corresponding part of a synchronisation in the BOM part
  // structure asks the server for BOM parts only.
  if (m_pSyncToPdmAttrsDialog && KDNPdmSessionUtil::FilterQueryForBomPartsMethod() != "") {
    KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog = dynamic_cast<KDNSyncToPdmAttrsDialog*>(m_pSyncToPdmAttrsDialog);
    KDN_CHECK_ASSERT(pSyncToPdmAttrsDialog != NULL);
    KDNISynchronizePartManager_var spISynchronizePartManager;
    const HRESULT hrManager = pSyncToPdmAttrsDialog->GetSynchronizeInformation(&spISynchronizePartManager);
    // The error code is forgotten here because the check of the manager below reports a missing
    // one.
    if (FAILED(hrManager)) KDNErrorUtil::ForgetError(hrManager);
    KDN_CHECK_VAR(spISynchronizePartManager);
    KDNSynchronizePartState* pSynchronizePartState = nullptr;
    KDN_CHECK_HR(spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(
                     &pSynchronizePartState, TRUE, "KDNQueryDialog::PerformQueryAndSyncDlgAttrs"),
                 "spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
    KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
    if (pSynchronizePartState->UseBomPartStructure()) {
      // The attributes are separated by commas: 'a=1' becomes 'a=1,queryForBomPart=1', while an
      // empty text gets no leading comma.
      if (usAdditional != "") usAdditional.Append(",");
      usAdditional.Append("queryForBomPart=1");
    }
  }
  // The class name is read only now, since GetAndSyncDlgAttrs may have replaced it with the one
  // chosen in the form.
  KDN_CHECK_HR(PerformQuery(m_pVisibleDialogElements->m__ClassName, Values.Names, Values.Values, usAdditional, bCount,
                            bAsync),
               "PerformQuery");
  KDN_RETURN_OK;
}

// Packs class, names and values into one container, checks on demand that something was filled in,
// and sends the request. A synchronous answer is worked into the list before the return; an
// asynchronous one is not there yet when this method returns.
HRESULT KDNQueryDialog::PerformQuery(const CATUnicodeString& usClassName, const CATListValCATUnicodeString& AttrNames,
                                     const CATListPtrKDNAttributeValuesContainer& AttrValues,
                                     const CATUnicodeString& usAdditionalAttrs, bool bCount, bool bAsync) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::PerformQuery");
  KDNDialogObjContainer DialogObjectContainer;
  KDN_CHECK_HR(DialogObjectContainer.SetAttributeNamesList(AttrNames), "DialogObjectContainer.SetAttributeNamesList");
  KDN_CHECK_HR(DialogObjectContainer.SetAttributeValuesList(AttrValues), "DialogObjectContainer.SetAttributeValuesList");
  KDN_CHECK_HR(DialogObjectContainer.SetClass(usClassName), "DialogObjectContainer.SetClass");
  // With this setting on, a query without a single filled value is not sent.
  if (KDNSchemaUtil::CheckIfNoQueryAttrsFilled()) {
    // The values as the request will carry them.
    CATListPtrKDNAttributeValuesContainer RequestValues;
    KDN_CHECK_HR(DialogObjectContainer.GetAttributeValuesList(&RequestValues),
                 "DialogObjectContainer.GetStringAttributes");
    bool bFilled = false;
    for (int i = 1; i <= RequestValues.Size() && !bFilled; ++i) {
      const KDNAttributeValuesContainer* pAttributeValuesContainer = RequestValues[i];
      KDN_CHECK_ASSERT(pAttributeValuesContainer != NULL);
      CATBoolean bIsBoolean = FALSE;
      pAttributeValuesContainer->IsSingleAttributeValue(&bIsBoolean);
      // Values of this kind are passed over and do not count as filled, so a query holding nothing
      // else is held back.
      if (bIsBoolean) continue;
      CATUnicodeString usValue;
      // Blanks do not count: a value of two spaces is stripped to the empty text and the search
      // goes on.
      if (SUCCEEDED(pAttributeValuesContainer->GetAttributeValue(&usValue)) && QdStripped(usValue) != "") {
        bFilled = true;
        break;
      }
      // Reached both after a failed read and after a blank value; the error of the former must not
      // linger while the value set is tried.
      CATError::CATCleanLastError();
      if (pAttributeValuesContainer->IsAttributeValueSet()) {
        KDN_TRACE("is value set");
        CATListValCATUnicodeString Set;
        if (SUCCEEDED(pAttributeValuesContainer->GetAttributeValueSet(&Set))) {
          KDN_TRACE("value set:");
          KDNTraceUtil::PrintStringList(Set);
          // One entry with more than blanks is enough: a set of '' and 'A' counts as filled.
          for (int j = 1; j <= Set.Size() && !bFilled; ++j) bFilled = QdStripped(Set[j]) != "";
        } else {
          CATError::CATCleanLastError();
        }
      }
    }
    if (!bFilled) {
      CATError* pInformation = KDNMessageUtil::NoQueryAttributeFilled();
      KDNCmd::PromptCaughtError(pInformation, __FILE__, __LINE__);
      if (pInformation) pInformation->Release();
      // The user has been told, so this ends as a success. A failure code would make
      // QdRunQueryButton show a second message.
      KDN_RETURN_OK;
    }
  }
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  if (bAsync) {
    KDN_TRACE("asynchronous request");
    KDNIAsyncPdmRequest_var spIAsyncPdmRequest;
    KDN_CHECK_HR(KDNUserInterfaceUtil::CreateAsyncMgr("Query", NULL_var, &spIAsyncPdmRequest),
                 "KDNUserInterfaceUtil::CreateAsyncMgr");
    KDN_CHECK_VAR(spIAsyncPdmRequest);
    KDN_CHECK_HR(spIAsyncPdmRequest->QueryAsync(DialogObjectContainer, bCount ? TRUE : FALSE, usAdditionalAttrs),
                 "spIAsyncPdmRequest->QueryAsync");
    // Success here means that the request was handed over, not that a result exists.
    KDN_RETURN_OK;
  }
  KDN_TRACE("synchronous request");
  CATIDOMDocument_var spResponse;
  KDN_CHECK_HR(spICommunicationServicesOnComm->Query(DialogObjectContainer, &spResponse, bCount ? TRUE : FALSE,
                                                     usAdditionalAttrs),
               "spICommunicationServicesOnComm->Query");
  // The count flag goes along, so the response to a count gives a message and no lines.
  KDN_CHECK_HR(UpdateWithQueryResponse(spResponse, bCount ? TRUE : FALSE), "UpdateWithQueryResponse");
  KDN_RETURN_OK;
}

// Collects the containers the nodes live in, each one once. Nodes without a container are skipped,
// and what pContainers already holds stays.
void KDNQueryDialog::AddResultContainers(const CATListValCATBaseUnknown_var& RepNodes,
                                         CATListValCATBaseUnknown_var* pContainers) {
  if (!pContainers) return;
  for (int i = 1; i <= RepNodes.Size(); ++i) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDNIRepNodeCont_var spIRepNodeCont;
    if (!spIRepNode || FAILED(spIRepNode->GetRepNodeContainer(&spIRepNodeCont)) || !spIRepNodeCont) {
      CATError::CATCleanLastError();
      continue;
    }
    // Many results may share one container; Locate gives 0 or less for one that is not in the list
    // yet.
    if (pContainers->Locate(spIRepNodeCont) <= 0) pContainers->Append(spIRepNodeCont);
  }
}

void KDNQueryDialog::TakeOverResultContainers(const CATListValCATBaseUnknown_var& RepNodes) {
  // The member keeps a handle on each container, and repeated queries add to it without doubling
  // entries.
  AddResultContainers(RepNodes, &m_ResultContainers);
}

// Shows the server's message, then refills the visible class's list unless it was only a count.
// The nodes are changed first and the lines drawn from them afterwards by RefreshQueryResultList.
HRESULT KDNQueryDialog::UpdateWithQueryResponse(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                unsigned char bCountOnly) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::UpdateWithQueryResponse");
  KDN_CHECK_ASSERT(m_pVisibleDialogElements != NULL);
  CATDlgMultiList* pActiveList = QdResultList(m_pVisibleDialogElements);
  KDN_CHECK_ASSERT(pActiveList != NULL);
  CATUnicodeString usReturn;
  KDN_CHECK_HR(KDNXmlUtil::GetPdmResponseReturnString(spIDOMDocumentOnResponse, &usReturn),
               "KDNXmlUtil::GetPdmResponseReturnString");
  // The server's code stays in the trace; the user reads its text.
  if (usReturn != "") KDN_TRACE("return string '", usReturn, "'");
  if (usReturn != "")
    KDN_CHECK_HR(KDNPromptUtil::PromptPdmResponseReturnValue(usReturn), "KDNPromptUtil::PromptPdmResponseReturnValue");
  if (!bCountOnly) {
    pActiveList->ClearLine();
    // A reference to the class's own list, in contrast to the copy from GetActiveRepNodeList, so
    // the changes below stay.
    CATListValCATBaseUnknown_var& Nodes = m_pVisibleDialogElements->m__ListOfRepNodes;
    if (m_bReplaceExisting) Nodes.RemoveAll();
    CATListValCATBaseUnknown_var NewNodes;
    // With this answer no nodes are read from the response. NewNodes stays empty, so replacing
    // leaves an empty list and adding leaves the old results.
    if (usReturn != "NO_OBJECTS_FOUND")
      KDN_CHECK_HR(KDNRepTreeUtil::GetResultRepNodes(spIDOMDocumentOnResponse, &NewNodes, FALSE),
                   "KDNRepTreeUtil::GetResultRepNodes");
    TakeOverResultContainers(NewNodes);
    if (m_bReplaceExisting) {
      // The old nodes were removed above, so the new ones can go in as a block; when adding, each
      // node goes through SetAdd against those already there.
      Nodes.Append(NewNodes);
    } else {
      for (int i = 1; i <= NewNodes.Size(); ++i)
        KDN_CHECK_HR(KDNRepTreeUtil::SetAdd(KDNIRepNode_var(NewNodes[i]), &Nodes, TRUE), "KDNRepTreeUtil::SetAdd");
    }
    KDN_CHECK_HR(RefreshQueryResultList(), "RefreshQueryResultList");
  }
  // During a synchronisation the next entry is made visible and then the selected one again. With
  // entry 2 of 5 selected, counted from 0, this shows 3 and then 2; for the last entry, 4, the
  // first step is left out.
  if (m_pSyncToPdmAttrsDialog && m_pQueryList) {
    const int iSelected = m_pQueryList->GetSelect();
    if (iSelected >= 0 && iSelected + 1 < m_ListOfDialogElements.Size()) SetVisibleDialogElements(iSelected + 1);
    if (iSelected >= 0 && iSelected < m_ListOfDialogElements.Size()) SetVisibleDialogElements(iSelected);
  }
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

// ---- list callbacks ----

void KDNQueryDialog::SelectionProcess(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) {
  // Serves two events of the result list, told apart by the number in the client data: 3 sorts by
  // the clicked column, 4 runs the default action of the selected node.
  KDN_DEBUG_SCOPE("KDNQueryDialog::SelectionProcess");
  // The client data is a plain number stored in the pointer and must not be dereferenced.
  const intptr_t iEvent = reinterpret_cast<intptr_t>(iData);
  CATTry {
    if (iEvent == 3 && m_pVisibleDialogElements) {
      CATDlgMultiList* pList = nullptr;
      KDN_CHECK_HR_THROW(GetActiveDlgMultiListPtr(&pList), "GetActiveDlgMultiListPtr");
      const int iColumn = pList->GetSelectedColumn();
      // The column is stored before the sort, because RestoreSortOfActiveList reads it at the next
      // refill.
      m_pVisibleDialogElements->m__SortColumn = iColumn;
      CATRawCollint& Flags = m_pVisibleDialogElements->m__ListOfColumnSortFlags;
      // The flag flips with each click: the first on column 2 makes it 1, the second 0.
      // RestoreSortOfActiveList turns that into one or two sorts, so this flip and the sort below
      // have to stay in step.
      if (iColumn > 0 && iColumn <= Flags.Size()) Flags[iColumn] = Flags[iColumn] ? 0 : 1;
      // The click sorts by the column, a second click the other way round;
      // the column and its flag bring the order back after a refill.
      if (iColumn >= 0) KDN_CHECK_HR_THROW(SortActiveList(iColumn), "SortActiveList");
    } else if (iEvent == 4) {
      CATListValCATBaseUnknown_var RepNodes, PdmObjNodes, PdmRelNodes;
      KDN_CHECK_HR_THROW(GetSelectedRepNodes(&RepNodes, false), "GetSelectedRepNodes");
      KDN_CHECK_HR_THROW(KDNRepTreeUtil::FilterForUniquePdmNodes2(RepNodes, &PdmObjNodes, &PdmRelNodes, nullptr, nullptr),
                         "KDNRepTreeUtil::FilterForUniquePdmNodes2");
      KDN_TRACE(RepNodes.Size(), " rep nodes, ", PdmObjNodes.Size() + PdmRelNodes.Size(), " PDM nodes");
      // What counts are the PDM nodes left after the filter, not the selected lines. With none or
      // several of them there is no single node whose default action could run.
      if (PdmObjNodes.Size() + PdmRelNodes.Size() == 1) {
        KDNIPdmNode_var spIPdmNode(PdmObjNodes.Size() ? PdmObjNodes[1] : PdmRelNodes[1]);
        KDN_CHECK_VAR_THROW(spIPdmNode);
        // Created on the heap because OnContextMenuActionClicked is handed the string; it is
        // deleted here just when the action could not be found.
        CATUnicodeString* pusCommandString = new CATUnicodeString();
        const HRESULT hr = KDNSchemaUtil::GetDefaultContextAction(spIPdmNode, pusCommandString);
        if (FAILED(hr)) {
          // Deleted before the check, which throws and would leave the string behind.
          delete pusCommandString;
          KDN_CHECK_HR_THROW(hr, "KDNSchemaUtil::GetDefaultContextAction");
        }
        KDN_TRACE("executing action '", *pusCommandString, "' on node '", KDNTraceUtil::GetNodeString(spIPdmNode), "'");
        OnContextMenuActionClicked(iSender, iNotification, pusCommandString);
      } else {
        KDN_TRACE("not exactly one node selected -> not executing action");
      }
    }
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
}

void KDNQueryDialog::OnReplaceExistingCheckButtonModifyed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnReplaceExistingCheckButtonModifyed");
  if (RefuseWhileBusy("KDNQueryDialog::OnReplaceExistingCheckButtonModifyed")) return;
  // The failure goes to the information list, as a callback has no caller to return it to.
  if (FAILED(UpdateReplaceExistingCheckButtonTitle(m_pReplaceExistingCheckButton))) {
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  }
}

HRESULT KDNQueryDialog::UpdateReplaceExistingCheckButtonTitle(CATDlgCheckButton* pDlgCheckButton) {
  KDN_CHECK_ASSERT(pDlgCheckButton != NULL);
  // The button's state becomes the rule for the next response: UpdateWithQueryResponse replaces
  // the old results when this is true and adds to them otherwise. The title changes along with it.
  m_bReplaceExisting = pDlgCheckButton->GetState() == CATDlgCheck;
  pDlgCheckButton->SetTitle(CATMsgCatalog::BuildMessage(
      "KDNQueryDialog", m_bReplaceExisting ? "KDNMainFrame.ButtonFrame.ReplaceExistingCheckButton.Checked"
                                           : "KDNMainFrame.ButtonFrame.ReplaceExistingCheckButton.Unchecked"));
  KDN_RETURN_OK;
}

void KDNQueryDialog::Cancel(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::Cancel");
  // The dialog is hidden, not deleted, so it can still talk to the attribute dialog and its father
  // below.
  SetVisibility(CATDlgHide);
  if (m_pSyncToPdmAttrsDialog) {
    // No part was picked: the attribute dialog gets the first entry of its
    // corresponding-part choice, its callback running only when that
    // changes its selection.
    const KDNIPdmUpdCtx_var spIPdmUpdCtx = m_pSyncToPdmAttrsDialog->GetPdmUpdateContextIntf();
    // Without an update context there is no data source either, and the hand-back is skipped.
    KDNSchemaDataSource* pDataSource = !!spIPdmUpdCtx ? spIPdmUpdCtx->GetCorrespondingPartDataSourcePtr() : nullptr;
    if (pDataSource) {
      CATUnicodeString usAction, usActionData;
      const HRESULT hr =
          KDNSchemaUtil::DataSourceValueIndexToServerActionInfo(pDataSource, 0, &usAction, &usActionData);
      // A failure is traced and forgotten: cancelling goes on in any case and the father is still
      // told.
      KDN_CHECK_HR_TRACE_FORGET(hr, "KDNSchemaUtil::DataSourceValueIndexToServerActionInfo");
      if (SUCCEEDED(hr))
        KDN_CHECK_HR_TRACE_FORGET(
            m_pSyncToPdmAttrsDialog->SetCorrespondingPartAndTriggerCallback(usAction, usActionData, FALSE),
            "SetCorrespondingPartAndTriggerCallback");
    } else {
      KDN_TRACE("no corresponding-part choice: nothing handed back");
    }
  }
  // Comes last, so that the corresponding part is already set when the father reacts.
  if (CATCommand* pFather = GetFather()) SendNotification(pFather, iNotification);
}

// ---- expand mode ----

HRESULT KDNQueryDialog::GetExpandModeToUse(ExpandMode* pExpandModeToUse, const CATIProduct_var& spIProduct) {
  // Finds the mode from the PDM relation of a product instance: the given product or, without one,
  // the selected node. The session's default is set first and stays whenever a later step finds
  // nothing, so these ways out return success.
  KDN_DEBUG_SCOPE("KDNQueryDialog::GetExpandModeToUse");
  KDN_CHECK_ASSERT(pExpandModeToUse != NULL);
  // These are the texts to compare with; the session may replace them by its own. If that call
  // fails, its error is traced and the method goes on.
  CATUnicodeString usAsSaved("AsSaved"), usCurrent("Current"), usReleased("Released");
  ExpandMode Default = static_cast<ExpandMode>(0);
  KDN_CHECK_HR_TRACE(KDNPdmSessionUtil::GetCadStructureExpandValues(&usAsSaved, &usCurrent, &usReleased, &Default),
                     "KDNPdmSessionUtil::GetCadStructureExpandValues");
  *pExpandModeToUse = Default;
  CATIProduct_var spNode = spIProduct;
  if (!spNode && FAILED(KDNUserInterfaceUtil::GetSelectedPsnNode(&spNode))) CATError::CATCleanLastError();
  if (!spNode) KDN_RETURN_OK;
  // The relation is looked up for an instance, so for a reference one of its children has to stand
  // in.
  if (SUCCEEDED(spNode->IsReference())) {
    CATListValCATBaseUnknown_var* pChildren = spNode->GetChildren("CATIProduct");
    if (pChildren) {
      // Searched from the last child to the first, ending at the first one that has a relation.
      // With relations on children 1 and 3 of 4, child 3 is taken.
      for (int i = pChildren->Size(); i >= 1; --i) {
        CATIProduct_var spChild((*pChildren)[i]);
        KDNIPdmRelNode_var spRelation;
        if (!!spChild && SUCCEEDED(KDNPsnTreeUtil::GetPdmRelationForInstance(spChild, &spRelation)) && !!spRelation) {
          spNode = spChild;
          break;
        }
        CATError::CATCleanLastError();
      }
      // GetChildren hands the list over to its caller, so it is deleted here; spNode keeps its own
      // handle on the child found.
      delete pChildren;
    }
  }
  // Still a reference means that no child has a relation, and the default stays.
  if (SUCCEEDED(spNode->IsReference())) KDN_RETURN_OK;
  KDNIPdmRelNode_var spRelation;
  if (FAILED(KDNPsnTreeUtil::GetPdmRelationForInstance(spNode, &spRelation)) || !spRelation) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  CATUnicodeString usMode;
  if (SUCCEEDED(KDNIPdmNode_var(spRelation)->GetKdnInfoAttr("KdnExpandMode", &usMode, FALSE, nullptr, FALSE))) {
    // The stored text is turned into 0, 1 or 2 by comparing it with the session's three texts in
    // this order. A text that matches none of them keeps the default.
    if (usMode == usAsSaved)
      *pExpandModeToUse = static_cast<ExpandMode>(0);
    else if (usMode == usCurrent)
      *pExpandModeToUse = static_cast<ExpandMode>(1);
    else if (usMode == usReleased)
      *pExpandModeToUse = static_cast<ExpandMode>(2);
  } else {
    CATError::CATCleanLastError();
  }
  KDN_RETURN_OK;
}
