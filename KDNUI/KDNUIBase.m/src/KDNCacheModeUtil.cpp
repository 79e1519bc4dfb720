// The cache-mode checks of the reference attributes of the product tree.

#include "KDNCacheModeUtil.h"

#include "CATDlgUtility.h"
#include "CATFrmWindow.h"
#include "CATSettingRepository.h"
#include "KDNCacheModePropertyDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSettingsUtil.h"

unsigned char KDNCacheModeUtil::s_bCacheModeRead = FALSE;
unsigned char KDNCacheModeUtil::s_bCacheModeOn = FALSE;

unsigned char KDNCacheModeUtil::CacheModeOn() {
  KDN_DEBUG_SCOPE("KDNCacheModeUtil::CacheModeOn");
  if (!s_bCacheModeRead) {
    s_bCacheModeRead = TRUE;
    CATSettingRepository* pRepository = KDNSettingsUtil::GetRepository("CATIAV5Cache");
    int iValue = 0;
    if (pRepository && pRepository->ReadSetting("CacheActivation", &iValue) == 1 && iValue == 1) s_bCacheModeOn = TRUE;
    KDN_TRACE("cache mode ", s_bCacheModeOn);
  }
  return s_bCacheModeOn;
}

void KDNCacheModeUtil::ResetCacheModeForTests() {
  s_bCacheModeRead = FALSE;
  s_bCacheModeOn = FALSE;
}

HRESULT KDNCacheModeUtil::CheckPsnTreeCatiaAttributes(CATListValCATUnicodeString* pRefCatiaAttrNames,
                                                      CATListValCATUnicodeString* pCurrentPsnNodeRefCatiaAttrValues,
                                                      CATListValCATUnicodeString* pKdnNodeRefCatiaAttrValues,
                                                      CATListValCATBaseUnknown_var* pRefCatiaAttrPsnNodes) {
  KDN_DEBUG_SCOPE("KDNCacheModeUtil::CheckPsnTreeCatiaAttributes");
  KDN_CHECK_ASSERT(pRefCatiaAttrNames != NULL);
  KDN_CHECK_ASSERT(pCurrentPsnNodeRefCatiaAttrValues != NULL);
  KDN_CHECK_ASSERT(pKdnNodeRefCatiaAttrValues != NULL);
  KDN_CHECK_ASSERT(pRefCatiaAttrPsnNodes != NULL);
  if (!CacheModeOn()) return S_OK;

  pRefCatiaAttrNames->RemoveAll();
  pCurrentPsnNodeRefCatiaAttrValues->RemoveAll();
  pKdnNodeRefCatiaAttrValues->RemoveAll();
  pRefCatiaAttrPsnNodes->RemoveAll();

  CATFrmWindow* pFrmWindow = nullptr;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  if (FAILED(hr) || !pFrmWindow) {
    KDNErrorUtil::ForgetError(hr);
    return S_OK;
  }
  CATIProduct_var spIProductOnRoot;
  if (!KDNDocUtil::IsCadPartOrProductWindow(pFrmWindow, &spIProductOnRoot) || !spIProductOnRoot) return S_OK;

  KDNIPsnNode_var spIPsnNodeOnDocRoot = spIProductOnRoot;
  KDN_CHECK_VAR(spIPsnNodeOnDocRoot);
  CATListValCATBaseUnknown_var ReferenceChildNodes;
  KDN_CHECK_HR(spIPsnNodeOnDocRoot->GetAllReferenceChildNodes(&ReferenceChildNodes, KDN_BOM_TYPE_ALL,
                                                              NULL, KDN_CONTEXT_PROCESS_DEFAULT, TRUE),
               "KDNIPsnNode::GetAllReferenceChildNodes");

  CATListValCATBaseUnknown_var CatPartNodes;
  for (int i = ReferenceChildNodes.Size(); i >= 1; --i) {
    KDNIPsnNode_var spIPsnNodeOnNodeToProcess = ReferenceChildNodes[i];
    KDN_CHECK_VAR(spIPsnNodeOnNodeToProcess);
    CATUnicodeString usPsnNodeType;
    KDN_CHECK_HR(spIPsnNodeOnNodeToProcess->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL),
                 "KDNIPsnNode::GetPsnNodeType");
    if (usPsnNodeType == "CATPart") CatPartNodes.Append(ReferenceChildNodes[i]);
  }
  for (int i = 1; i <= CatPartNodes.Size(); ++i) {
    CATIProduct_var spIProductOnCatPartNode = CatPartNodes[i];
    KDN_CHECK_VAR(spIProductOnCatPartNode);
    KDN_CHECK_HR(SetPdmInfoIfNecessary(&spIProductOnCatPartNode, pRefCatiaAttrNames,
                                       pCurrentPsnNodeRefCatiaAttrValues, pKdnNodeRefCatiaAttrValues,
                                       pRefCatiaAttrPsnNodes),
                 "SetPdmInfoIfNecessary");
  }
  return S_OK;
}

HRESULT KDNCacheModeUtil::CorrectPartNumberIfNecessary(const CATIProduct_var& spIProductOnPsnNode) {
  KDN_DEBUG_SCOPE("KDNCacheModeUtil::CorrectPartNumberIfNecessary");
  CATUnicodeString usSetting;
  if (!KDNSchemaUtil::SettingExists("SetPartNumberAtLoad", &usSetting, TRUE) || usSetting != "true") return S_OK;
  if (KDNPdmSessionUtil::UseBomPartStructure() || SUCCEEDED(spIProductOnPsnNode->IsReference())) return S_OK;

  CATIProduct_var spIProductOnReference = spIProductOnPsnNode->GetReferenceProduct();
  if (!spIProductOnReference) return S_OK;
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileName(spIProductOnReference, &usFileName);
  if (FAILED(hr) || usFileName == "") {
    KDNErrorUtil::ForgetError(hr);
    return S_OK;
  }
  KDNIPdmNode_var spIPdmNodeOnFile;
  hr = g_KDNLoadManager.GetPdmFileForFileName(KDNIPdmUpdCtx_var(), usFileName, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
  if (FAILED(hr) || !spIPdmNodeOnFile) {
    KDNErrorUtil::ForgetError(hr);
    return S_OK;
  }
  const CATUnicodeString usPdmKey = spIPdmNodeOnFile->GetPdmKey();
  if (g_KDNLoadManager.IsPartnumberVerifiedById(usPdmKey)) return S_OK;

  CATUnicodeString usClassName;
  KDN_CHECK_HR(spIPdmNodeOnFile->GetClassName(&usClassName), "KDNIPdmNode::GetClassName");
  unsigned char bIsCatPart = FALSE;
  unsigned char bIsCatProduct = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, usClassName, &bIsCatPart),
               "KDNPdmSessionUtil::IsCatiaFileClass");
  if (!bIsCatPart)
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPRODUCT, usClassName, &bIsCatProduct),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
  if (bIsCatPart || bIsCatProduct) {
    const CATUnicodeString usCatiaPartNumber = spIProductOnReference->GetPartNumber();
    CATUnicodeString usPdmPartNumber;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPdmPartNumber, FALSE, TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    if (usCatiaPartNumber != usPdmPartNumber) {
      KDN_TRACE("changing PSN node part number from \"", usCatiaPartNumber, "\" to \"", usPdmPartNumber, "\"");
      KDNIPsnNode_var spIPsnNodeOnReference = spIProductOnReference;
      KDN_CHECK_VAR(spIPsnNodeOnReference);
      const HRESULT hrSet = spIPsnNodeOnReference->SetCatiaPartNumber(usPdmPartNumber, FALSE);
      KDN_CHECK_HR_TRACE_FORGET(hrSet, "KDNIPsnNode::SetCatiaPartNumber");
      KDN_CHECK_HR(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnReference, FALSE),
                   "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
      // A part number that could not be set is not checked: the next
      // command tries again.
      if (FAILED(hrSet)) return S_OK;
    }
  }
  KDN_CHECK_HR(g_KDNLoadManager.AddVerifiedPsnPartnumberById(usPdmKey), "KDNLoadManager::AddVerifiedPsnPartnumberById");
  return S_OK;
}

HRESULT KDNCacheModeUtil::SetPdmInfoIfNecessary(CATIProduct_var* pspIProductOnPsnNode,
                                                CATListValCATUnicodeString* pRefCatiaAttrNames,
                                                CATListValCATUnicodeString* pCurrentPsnNodeRefCatiaAttrValues,
                                                CATListValCATUnicodeString* pKdnNodeRefCatiaAttrValues,
                                                CATListValCATBaseUnknown_var* pRefCatiaAttrPsnNodes) {
  KDN_DEBUG_SCOPE("KDNCacheModeUtil::SetPdmInfoIfNecessary");
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnPsnNode);
  KDN_CHECK_ASSERT(pRefCatiaAttrNames != NULL);
  KDN_CHECK_ASSERT(pCurrentPsnNodeRefCatiaAttrValues != NULL);
  KDN_CHECK_ASSERT(pKdnNodeRefCatiaAttrValues != NULL);
  KDN_CHECK_ASSERT(pRefCatiaAttrPsnNodes != NULL);

  KDN_CHECK_HR(CorrectPartNumberIfNecessary(*pspIProductOnPsnNode), "CorrectPartNumberIfNecessary");

  KDNILinkToKdn_var spILinkToKdnOnPsnNode = *pspIProductOnPsnNode;
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  CATBoolean bLinked = FALSE;
  KDNIPdmNode_var spIPdmNode;
  if (KDNPdmSessionUtil::UseBomPartStructure())
    KDN_CHECK_HR(spILinkToKdnOnPsnNode->ProdStrucPdmNodeExists(&bLinked, &spIPdmNode, NULL),
                 "KDNILinkToKdn::ProdStrucPdmNodeExists");
  else
    KDN_CHECK_HR(spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists(&bLinked, &spIPdmNode, FALSE),
                 "KDNILinkToKdn::CatiaFilePdmNodeExists");
  if (!bLinked) return S_OK;

  CATListValCATUnicodeString RefCatiaAttrNames;
  CATListValCATUnicodeString CurrentPsnNodeRefCatiaAttrValues;
  CATListValCATUnicodeString KdnNodeRefCatiaAttrValues;
  CATListValCATBaseUnknown_var RefCatiaAttrPsnNodes;
  KDN_CHECK_HR(KDNSyncUtil::SetRefCatiaPropsFromPdm(KDNIRepNode_var(), pspIProductOnPsnNode, &RefCatiaAttrNames,
                                                    &CurrentPsnNodeRefCatiaAttrValues, &KdnNodeRefCatiaAttrValues,
                                                    &RefCatiaAttrPsnNodes, TRUE),
               "KDNSyncUtil::SetRefCatiaPropsFromPdm");
  if (CurrentPsnNodeRefCatiaAttrValues.Size() == 0) return S_OK;
  KDN_CHECK_ASSERT(RefCatiaAttrNames.Size() == CurrentPsnNodeRefCatiaAttrValues.Size());
  KDN_CHECK_ASSERT(CurrentPsnNodeRefCatiaAttrValues.Size() == KdnNodeRefCatiaAttrValues.Size());
  for (int i = 1; i <= RefCatiaAttrNames.Size(); ++i) {
    if (RefCatiaAttrNames[i] == "PARTNUMBER") continue;
    pRefCatiaAttrNames->Append(RefCatiaAttrNames[i]);
    pCurrentPsnNodeRefCatiaAttrValues->Append(CurrentPsnNodeRefCatiaAttrValues[i]);
    pKdnNodeRefCatiaAttrValues->Append(KdnNodeRefCatiaAttrValues[i]);
    pRefCatiaAttrPsnNodes->Append(*pspIProductOnPsnNode);
  }
  return S_OK;
}

HRESULT KDNCacheModeUtil::CheckCatiaProperties() {
  KDN_DEBUG_SCOPE("KDNCacheModeUtil::CheckCatiaProperties");
  CATListValCATUnicodeString Names, CurrentValues, PdmValues;
  CATListValCATBaseUnknown_var Products;
  const HRESULT hr = CheckPsnTreeCatiaAttributes(&Names, &CurrentValues, &PdmValues, &Products);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "CheckPsnTreeCatiaAttributes failed");
    KDNErrorUtil::ForgetError(hr);
  }
  if (Names.Size() > 0 && KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions()) {
    KDN_TRACE("checking CATIA attributes");
    ShowPropertyDialog(Names, CurrentValues, PdmValues, Products, nullptr);
  }
  KDN_RETURN_OK;
}

HRESULT KDNCacheModeUtil::CheckCatiaPropertiesAfterSync() {
  KDN_DEBUG_SCOPE("KDNCacheModeUtil::CheckCatiaPropertiesAfterSync");
  CATListValCATUnicodeString Names, CurrentValues, PdmValues;
  CATListValCATBaseUnknown_var Products;
  KDN_CHECK_HR(KDNSyncUtil::GetRefCatiaAttrInformation(&Names, &CurrentValues, &PdmValues, &Products, TRUE),
               "KDNSyncUtil::GetRefCatiaAttrInformation");
  if (Names.Size() > 0 && KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions())
    ShowPropertyDialog(Names, CurrentValues, PdmValues, Products, nullptr);
  KDN_RETURN_OK;
}

void KDNCacheModeUtil::ShowPropertyDialog(const CATListValCATUnicodeString& RefCatiaAttrNames,
                                          const CATListValCATUnicodeString& CurrentPsnNodeRefCatiaAttrValues,
                                          const CATListValCATUnicodeString& KdnNodeRefCatiaAttrValues,
                                          const CATListValCATBaseUnknown_var& RefCatiaAttrPsnNodes, KDNCmd* pKdnCmd) {
  KDN_DEBUG_SCOPE("KDNCacheModeUtil::ShowPropertyDialog");
  KDNCacheModePropertyDialog* pDialog = new KDNCacheModePropertyDialog(
      RefCatiaAttrNames, CurrentPsnNodeRefCatiaAttrValues, KdnNodeRefCatiaAttrValues, RefCatiaAttrPsnNodes, pKdnCmd);
  pDialog->Build();
  // A dialog whose build failed has shown why and ended.
  if (!pDialog->IsBeingDestroyed()) pDialog->SetVisibility(CATDlgShow);
}
