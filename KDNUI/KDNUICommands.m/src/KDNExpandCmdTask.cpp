// The expand command's progress task: the level count, the expansion, the
// BOM children of new CATIA file objects and the server's return text; and
// the result list window of the new objects.

#include <algorithm>
#include <new>
#include <vector>

#include "CATError.h"
#include "CATFrmWindow.h"
#include "CATIProgressTaskUI.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandCmd.h"
#include "KDNExpandUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPromptUtil.h"
#include "KDNQueryExpandDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

void AppendAll(const CATListValCATBaseUnknown_var& From, CATListValCATBaseUnknown_var* pTo) {
  for (int i = 1; i <= From.Size(); i++) pTo->Append(From[i]);
}

}  // namespace

HRESULT KDNExpandCmd::PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void*) {
  KDN_DEBUG_SCOPE("KDNExpandCmd::PerformTask");
  KDN_CHECK_ASSERT(pIProgressTaskUI != NULL);
  pIProgressTaskUI->SetRange(1, 3);
  pIProgressTaskUI->SetComment("Preparing ...");
  pIProgressTaskUI->SetProgress(1);
  pIProgressTaskUI->SetComment("Expanding ...");
  pIProgressTaskUI->SetProgress(2);
  KDN_CHECK_ASSERT(m_pExpandInfo != NULL);

  // The level count, applied to the record itself: one level is a plain
  // single-level expansion, 0 all levels.
  if (m_pExpandInfo->MultiExpandLevelsSet()) {
    const int iLevels = m_pExpandInfo->MultiExpandLevelsValue();
    if (iLevels == 1) {
      m_pExpandInfo->SetMultiExpandValue(FALSE);
      m_pExpandInfo->SetMultiExpandLevelsSet(FALSE);
    } else {
      m_pExpandInfo->SetMultiExpandValue(TRUE);
      if (iLevels == 0) m_pExpandInfo->SetMultiExpandLevelsSet(FALSE);
    }
  }

  CATUnicodeString usReturnString;
  HRESULT hr = S_OK;
  if (!!m_spIRepNodeOnSelectedNode)
    hr = KDNExpandUtil::ExpandRelationOnNode(m_spIRepNodeOnSelectedNode, *m_pExpandInfo,
                                             m_pExpandInfo->IsMultiExpand(), &usReturnString,
                                             &m_NewlyCreatedRelRepNodes, &m_NewlyCreatedObjRepNodes);
  else
    hr = KDNExpandUtil::ExpandRelationOnNodes(m_SelectedRepNodes, *m_pExpandInfo, m_pExpandInfo->IsMultiExpand(),
                                              FALSE, &usReturnString, &m_NewlyCreatedRelRepNodes,
                                              &m_NewlyCreatedObjRepNodes);
  if (FAILED(hr)) return hr;

  if (m_bExpandBomChildrenForNonBom) {
    hr = ExpandBomChildren(&usReturnString);
    if (FAILED(hr)) return hr;
  }
  // The PDM windows show the new children of the expanded nodes.
  CATListValCATBaseUnknown_var ExpandedRepNodes = m_SelectedRepNodes;
  if (!!m_spIRepNodeOnSelectedNode) {
    ExpandedRepNodes.RemoveAll();
    ExpandedRepNodes.Append(m_spIRepNodeOnSelectedNode);
  }
  std::vector<CATFrmWindow*> Windows;
  for (int i = 1; i <= ExpandedRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(ExpandedRepNodes[i]);
    CATFrmWindow* pFrmWindow = nullptr;
    CATBoolean bHasWindow = FALSE;
    if (!spIRepNode || FAILED(spIRepNode->FrmWindowPtrExists(&bHasWindow)) || !bHasWindow ||
        FAILED(spIRepNode->GetFrmWindowPtr(&pFrmWindow)) || !pFrmWindow) {
      // A tree node of no window (a container of code only) shows nothing.
      CATError::CATCleanLastError();
      continue;
    }
    if (std::find(Windows.begin(), Windows.end(), pFrmWindow) == Windows.end()) Windows.push_back(pFrmWindow);
  }
  for (CATFrmWindow* pFrmWindow : Windows)
    KDN_CHECK_HR(KDNRepTreeUtil::UpdateKdnWindow(pFrmWindow, FALSE, FALSE), "KDNRepTreeUtil::UpdateKdnWindow");
  if (usReturnString.GetLengthInChar() > 0) {
    hr = KDNPromptUtil::PromptPdmResponseReturnValue(usReturnString);
    if (FAILED(hr)) return hr;
  }
  pIProgressTaskUI->SetComment("Done");
  pIProgressTaskUI->SetProgress(2);
  KDN_RETURN_OK;
}

HRESULT KDNExpandCmd::ExpandBomChildren(CATUnicodeString* pusReturnString) {
  KDN_DEBUG_SCOPE("KDNExpandCmd::ExpandBomChildren");
  CATListValCATBaseUnknown_var FileRepNodes;
  for (int i = 1; i <= m_NewlyCreatedObjRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(m_NewlyCreatedObjRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
    const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmObjNode);
    CATBoolean bIsCatiaFileNode = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode),
                 "KDNPdmGraphUtil::IsCatiaFileNode");
    if (bIsCatiaFileNode) FileRepNodes.Append(m_NewlyCreatedObjRepNodes[i]);
  }
  CATListValCATBaseUnknown_var RelRepNodes, PartRepNodes;
  const HRESULT hr = KDNExpandUtil::ExpandBomChildrenInNonBom(FileRepNodes, pusReturnString, &RelRepNodes,
                                                              &PartRepNodes);
  if (FAILED(hr)) return hr;
  AppendAll(RelRepNodes, &m_NewlyCreatedRelRepNodes);
  AppendAll(PartRepNodes, &m_NewlyCreatedObjRepNodes);
  KDN_CHECK_HR(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  KDN_RETURN_OK;
}

HRESULT KDNExpandCmd::ShowResultInListView() {
  KDN_DEBUG_SCOPE("KDNExpandCmd::ShowResultInListView");
  const KDNIRepNode_var spIRepNodeOnFirst(m_NewlyCreatedObjRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnFirst);
  CATUnicodeString usClassName;
  KDN_CHECK_HR(spIRepNodeOnFirst->GetPdmNodeClassName(&usClassName), "spIRepNodeOnFirst->GetPdmNodeClassName");

  KDNIRepNode_var spIRepNodeOnTitleNode = m_spIRepNodeOnSelectedNode;
  if (!spIRepNodeOnTitleNode && m_SelectedRepNodes.Size() > 0) spIRepNodeOnTitleNode = m_SelectedRepNodes[1];
  CATUnicodeString usTitle;
  if (!!spIRepNodeOnTitleNode)
    KDN_CHECK_HR(spIRepNodeOnTitleNode->GetDisplayString(&usTitle, FALSE), "spIRepNodeOnTitleNode->GetDisplayString");
  CATUnicodeString usRelationTitle;
  if (KDNSchemaRelation* pRelation = m_pExpandInfo->GetRelationPtr()) {
    KDNSchemaRelationship* pRelationship = m_pExpandInfo->UseAsLeftToRightExpand()
                                               ? pRelation->GetLeftToRightRelationshipPtr()
                                               : pRelation->GetRightToLeftRelationshipPtr();
    if (pRelationship) usRelationTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(pRelationship->GetDisplayName(), FALSE);
  }
  usTitle += "     (";
  usTitle += usRelationTitle;
  usTitle += ")";

  KDNQueryExpandDialog* pDialog = new (std::nothrow) KDNQueryExpandDialog();
  KDN_CHECK_ASSERT(pDialog != NULL);
  pDialog->Build(usClassName, m_NewlyCreatedObjRepNodes, usTitle);
  pDialog->SetVisibility(2);
  KDN_RETURN_OK;
}
