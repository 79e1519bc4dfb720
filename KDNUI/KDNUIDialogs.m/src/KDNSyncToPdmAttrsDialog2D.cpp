// The attribute dialog of a part synchronisation: the "2DProduct" check box
// that marks the node's product as the session's 2D CATProduct, whose
// children then count as auxiliary files of the part, or unmarks it.

#include <vector>

#include "CATDlgCheckButton.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNAttrsDialogValues.h"
#include "KDNBomType.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"

namespace {

void Sync2DReport(HRESULT hr, const char* pcCall) {
  if (SUCCEEDED(hr)) return;
  KDN_CHECK_HR_TRACE(hr, pcCall);
  KDNErrorUtil::ForgetError(hr);
}

// What the load registry held for one child before the choice changed it.
struct Sync2DChild {
  CATIProduct_var spIProduct;
  unsigned char bAuxStored = FALSE, bIsAuxFile = FALSE, bIsSet = TRUE, bWasBomNode = TRUE;
  bool bWasBomNodeWritten = false, bAuxWritten = false;
};

HRESULT Sync2DChildren(const KDNIPsnNode_var& spIPsnNode, CATListValCATBaseUnknown_var* pChildren) {
  KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(pChildren, KDN_BOM_TYPE_ALL, NULL, TRUE,
                                                        KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "spIPsnNode->GetDirectReferenceChildNodes");
  KDN_RETURN_OK;
}

// A child whose document could not be read (a broken link) does not keep
// the product from being a 2D CATProduct, and has no reference to mark.
bool Sync2DIsBrokenLink(const CATBaseUnknown_var& spChild) {
  const KDNIPsnNode_var spIPsnNodeOnChild(spChild);
  CATUnicodeString usChildType;
  const HRESULT hr = !spIPsnNodeOnChild ? E_FAIL : spIPsnNodeOnChild->GetPsnNodeType(&usChildType, NULL, NULL, NULL);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && usChildType == usBROKENLINK;
}

// The registry's flags of every child, read before anything is written.
HRESULT Sync2DReadChildren(const CATListValCATBaseUnknown_var& Children, std::vector<Sync2DChild>* pChildren) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SelectIs2DProductCallback (children)");
  for (int i = 1; i <= Children.Size(); i++) {
    if (Sync2DIsBrokenLink(Children[i])) {
      KDN_TRACE(KDNTraceUtil::GetNodeString(Children[i]), "' child PSN node Broken Link: left as it is");
      continue;
    }
    Sync2DChild Child;
    Child.spIProduct = Children[i];
    if (!Child.spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProductOnChildNode", __FILE__, __LINE__);
    const KDNIPsnNode_var spIPsnNodeOnChildNode(Children[i]);
    if (!spIPsnNodeOnChildNode) return KDNErrorUtil::NoInterfaceReturn("spIPsnNodeOnChildNode", __FILE__, __LINE__);
    HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(Child.spIProduct, &Child.bIsAuxFile, NULL, FALSE);
    Child.bAuxStored = SUCCEEDED(hr) ? TRUE : FALSE;
    if (FAILED(hr)) Child.bIsAuxFile = FALSE;
    Sync2DReport(hr, "g_KDNLoadManager.GetPsnReferenceIsAuxFile");
    hr = g_KDNLoadManager.Get2DCatProdChildWasBomNode(Child.spIProduct, &Child.bIsSet, &Child.bWasBomNode);
    if (FAILED(hr)) Child.bIsSet = Child.bWasBomNode = TRUE;
    Sync2DReport(hr, "g_KDNLoadManager.Get2DCatProdChildWasBomNode");
    KDN_TRACE("spIProductOnChildNode:'", KDNTraceUtil::GetNodeString(Children[i]), "', bPsnReferenceIsAuxFile:'",
              Child.bIsAuxFile, "', bIsSet:'", Child.bIsSet, "', bWasBomNode:'", Child.bWasBomNode, "'");
    pChildren->push_back(Child);
  }
  KDN_RETURN_OK;
}

// Puts back what a failed choice wrote, so that no child stays marked for a
// product the session does not hold as its 2D CATProduct.
void Sync2DRestore(const std::vector<Sync2DChild>& Children) {
  for (const Sync2DChild& Child : Children) {
    if (Child.bWasBomNodeWritten)
      Sync2DReport(g_KDNLoadManager.Unset2DCatProdChildWasBomNode(Child.spIProduct),
                   "g_KDNLoadManager.Unset2DCatProdChildWasBomNode");
    if (!Child.bAuxWritten) continue;
    if (Child.bAuxStored)
      Sync2DReport(g_KDNLoadManager.SetPsnReferenceIsAuxFile(Child.spIProduct, Child.bIsAuxFile, "", FALSE),
                   "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
    else
      Sync2DReport(g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(Child.spIProduct),
                   "g_KDNLoadManager.UnsetPsnReferenceIsAuxFile");
  }
}

}  // namespace

HRESULT KDNSyncToPdmAttrsDialog::Add2DProductCallbackIfDefined() {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::Add2DProductCallbackIfDefined");
  CATDlgCheckButton* pCheckButton = nullptr;
  if (!m_pFormAttrListCont || FAILED(Get2DProductCheckButtonPtr(&pCheckButton)) || !pCheckButton ||
      !m_pCatiaNodeForSync) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  const CATIProduct_var spIProduct = m_pCatiaNodeForSync->GetPsnNode();
  if (!spIProduct || !!spIProduct->GetFatherProduct()) {
    KDN_TRACE("no product, or not the root of its structure: not a 2D CATProduct");
    pCheckButton->SetSensitivity(CATDlgDisable);
    KDN_RETURN_OK;
  }
  unsigned char bIsAuxFile = FALSE;
  const HRESULT hrAux = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &bIsAuxFile, NULL, FALSE);
  if (FAILED(hrAux) || !bIsAuxFile) {
    if (FAILED(hrAux))
      KDN_TRACE("KDNSyncToPdmAttrsDialog::Add2DProductCallbackIfDefined -> "
                "g_KDNLoadManager.GetPsnReferenceIsAuxFile not successful for '",
                KDNTraceUtil::GetNodeString(spIProduct), "' !");
    KDNErrorUtil::ForgetError(hrAux);
    pCheckButton->SetSensitivity(CATDlgDisable);
    KDN_RETURN_OK;
  }
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(Sync2DChildren(spIPsnNode, &Children), "Sync2DChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    const KDNILinkToKdn_var spILinkToChildKdn(Children[i]);
    KDN_CHECK_VAR(spILinkToChildKdn);
    CATBoolean bExist = FALSE;
    HRESULT hr = spILinkToChildKdn->CorrespondingPdmNodesExist(&bExist, NULL, NULL, NULL);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bExist) continue;
    CATUnicodeString usPartNumber;
    hr = spILinkToChildKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usPartNumber != "") {
      KDN_TRACE("'", usPartNumber, "' child PSN node not in PDM. Not a 2D CATProduct!");
      pCheckButton->SetSensitivity(CATDlgDisable);
      KDN_RETURN_OK;
    }
    KDN_TRACE(KDNTraceUtil::GetNodeString(Children[i]), "' child PSN node Broken Link!");
  }
  // The session's 2D CATProduct is unmarked in no dialog of its own.
  CATIProduct_var spIProductOn2DCatProduct;
  const HRESULT hr2D = KDNGlobVarsUtil::Get2DCatProduct(&spIProductOn2DCatProduct);
  KDNErrorUtil::ForgetError(hr2D);
  if (SUCCEEDED(hr2D) && !!spIProductOn2DCatProduct && spIProductOn2DCatProduct->IsEqual(spIProduct)) {
    pCheckButton->SetState(CATDlgCheck, 0);
    pCheckButton->SetSensitivity(CATDlgDisable);
  }
  AddCallbackId(AddAnalyseNotificationCB(pCheckButton, pCheckButton->GetChkBModifyNotification(),
                                         static_cast<CATCommandMethod>(&KDNSyncToPdmAttrsDialog::SelectIs2DProductCB),
                                         nullptr));
  KDN_RETURN_OK;
}

void KDNSyncToPdmAttrsDialog::SelectIs2DProductCB(CATCommand* iSender, CATNotification* iNotification,
                                                  CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SelectIs2DProductCB");
  if (!IsBeingDestroyed())
    (void)RunShowingFailure([&]() { return SelectIs2DProductCallback(dynamic_cast<CATDlgCheckButton*>(iSender)); });
  if (iNotification) SendNotification(GetFather(), iNotification);
}

HRESULT KDNSyncToPdmAttrsDialog::SelectIs2DProductCallback(CATDlgCheckButton* pDlgCheckButton) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SelectIs2DProductCallback");
  KDN_CHECK_ASSERT(pDlgCheckButton != NULL);
  KDN_CHECK_ASSERT(m_pCatiaNodeForSync != NULL);
  const bool bChecked = (pDlgCheckButton->GetState() & CATDlgCheck) != 0;
  const CATIProduct_var spIProduct = m_pCatiaNodeForSync->GetPsnNode();
  CATIProduct_var spIProductOn2DCatProduct;
  const HRESULT hr2D = KDNGlobVarsUtil::Get2DCatProduct(&spIProductOn2DCatProduct);
  KDNErrorUtil::ForgetError(hr2D);
  const bool b2DSet = SUCCEEDED(hr2D) && !!spIProductOn2DCatProduct;
  if (bChecked && b2DSet) {
    // The session holds another 2D CATProduct: the box must not claim this
    // one is marked, and the user is told which product holds the mark.
    if (!spIProductOn2DCatProduct->IsEqual(spIProduct)) {
      KDN_TRACE("another 2D CATProduct is set: the box is reset");
      pDlgCheckButton->SetState(CATDlgUncheck, 0);
      KDN_RETURN_ERROR(KDNMessageUtil::Another2DProductIsMarked(spIProductOn2DCatProduct));
    }
    KDN_RETURN_OK;
  }
  // Unchecked: only the session's own 2D CATProduct is unmarked.
  if (!bChecked && (!b2DSet || !spIProductOn2DCatProduct->IsEqual(spIProduct))) KDN_RETURN_OK;

  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var ChildNodes;
  KDN_CHECK_HR(Sync2DChildren(spIPsnNode, &ChildNodes), "Sync2DChildren");
  std::vector<Sync2DChild> Children;
  KDN_CHECK_HR(Sync2DReadChildren(ChildNodes, &Children), "Sync2DReadChildren");

  // Every write that fails puts the children back as they were.
  const auto Write = [&]() -> HRESULT {
    for (Sync2DChild& Child : Children) {
      if (bChecked) {
        if (!Child.bIsSet) {
          KDN_TRACE("setting 'bWasBomNode'");
          KDN_CHECK_HR(g_KDNLoadManager.Set2DCatProdChildWasBomNode(Child.spIProduct, Child.bIsAuxFile ? FALSE : TRUE),
                       "g_KDNLoadManager.Set2DCatProdChildWasBomNode");
          Child.bWasBomNodeWritten = true;
        }
        Child.bAuxWritten = true;
        KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(Child.spIProduct, TRUE, "", FALSE),
                     "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
      } else if (Child.bIsSet && Child.bWasBomNode) {
        // Only a child recorded as a former BOM node becomes one again; a
        // child without record kept its own mark.
        Child.bAuxWritten = true;
        KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(Child.spIProduct, FALSE, "", FALSE),
                     "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
      }
    }
    KDN_CHECK_HR(g_KDNLoadManager.SetIs2DCatProduct(spIProduct, bChecked ? TRUE : FALSE),
                 bChecked ? "g_KDNLoadManager.SetIs2DCatProduct" : "g_KDNLoadManager.SetIs2DCatProduct FALSE");
    KDN_RETURN_OK;
  };
  const HRESULT hrWrite = Write();
  if (FAILED(hrWrite)) {
    Sync2DRestore(Children);
    return hrWrite;
  }
  if (bChecked) {
    KDNGlobVarsUtil::Set2DCatProduct(spIProduct);
  } else {
    for (const Sync2DChild& Child : Children)
      Sync2DReport(g_KDNLoadManager.Unset2DCatProdChildWasBomNode(Child.spIProduct),
                   "g_KDNLoadManager.Unset2DCatProdChildWasBomNode");
    KDNGlobVarsUtil::Set2DCatProduct(NULL_var);
  }

  // The children now count (or no longer count) as auxiliary files of the
  // part being synchronised.
  KDNISynchronizePartManager_var spISynchronizePartManager;
  KDN_CHECK_HR(GetSynchronizeInformation(&spISynchronizePartManager), "GetSynchronizeInformation");
  KDNSynchronizePartState* pState = nullptr;
  KDN_CHECK_HR(spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(&pState, TRUE, ""),
               "spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
  KDN_CHECK_ASSERT(pState != NULL);
  KDN_CHECK_HR(pState->ReProcessChildPsnNodes(spIPsnNode, bChecked ? TRUE : FALSE), "pState->ReProcessChildPsnNodes");
  KDN_RETURN_OK;
}
