// What the server's dialog method is told and what it answers, on the CATIA
// side: the PDM nodes of an update handed to it, one control value of its
// answer, and its action data applied to the product being synchronised.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Stores the node under the key; a failed store is traced and skipped.
void StoreNode(const CATUnicodeString& usKey, const CATBaseUnknown_var& spNode,
               CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt) {
  KDN_CHECK_HR_TRACE(KDNHtUtil::SetValue(usKey, spNode, pPdmNodeHt, TRUE), "KDNHtUtil::SetValue");
}

}  // namespace

HRESULT KDNUserInterfaceUtil::TransferServerDialogMethodInformation(
    const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt,
    CATHashTabKDNHashTableCatBaseUnknownListValue* pPdmNodeListHt) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::TransferServerDialogMethodInformation");
  KDN_CHECK_VAR(spIPdmUpdCtx);
  KDN_CHECK_ASSERT(pPdmNodeHt != NULL);
  KDN_CHECK_ASSERT(pPdmNodeListHt != NULL);
  CATUnicodeString usServerMethodContext;
  HRESULT hr = spIPdmUpdCtx->GetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, &usServerMethodContext);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usServerMethodContext = "";
  }
  KDN_TRACE("server method context '", usServerMethodContext, "'");

  CATBaseUnknown_var spCorrespondingPdmObj;
  hr = spIPdmUpdCtx->GetAttr(usDYNDLG_DATA_CORRESPONDING_PDM_OBJ, &spCorrespondingPdmObj);
  KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetAttr");
  if (SUCCEEDED(hr) && !!spCorrespondingPdmObj)
    StoreNode(usDYNDLG_DATA_CORRESPONDING_PDM_OBJ, spCorrespondingPdmObj, pPdmNodeHt);

  if (usServerMethodContext == usDYNDLG_CTX_SRV_DUPLICATE) {
    CATBaseUnknown_var spSourcePart, spSourceFile;
    hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, nullptr, nullptr, nullptr);
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (!!spSourcePart) {
      CATBoolean bIsPartNode = FALSE;
      hr = KDNPdmGraphUtil::IsPartNode(KDNIPdmObjNode_var(spSourcePart), &bIsPartNode);
      KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsPartNode");
      if (SUCCEEDED(hr) && bIsPartNode) StoreNode(usDYNDLG_DATA_DUPLICATE_SOURCE_PART, spSourcePart, pPdmNodeHt);
    }
    if (!!spSourceFile) StoreNode(usDYNDLG_DATA_DUPLICATE_SOURCE_FILE, spSourceFile, pPdmNodeHt);
  }

  if (usServerMethodContext == usDYNDLG_CTX_SRV_PDM_UPDATE || usServerMethodContext == usDYNDLG_CTX_SRV_DUPLICATE) {
    CATListValCATBaseUnknown_var Parts;
    if (KDNPdmSessionUtil::UseBomPartStructure()) {
      KDN_CHECK_HR(KDNDocUtil::GetLoadedPartsInSession(&Parts, FALSE), "KDNDocUtil::GetLoadedPartsInSession");
    } else {
      KDN_CHECK_HR_TRACE(spIPdmUpdCtx->GetPartsInDuplicateProcess(&Parts), "spIPdmUpdCtx->GetPartsInDuplicateProcess");
    }
    if (Parts.Size() > 0)
      KDN_CHECK_HR_TRACE(KDNHtUtil::ReplaceValues(usDYNDLG_DATA_BOMPARTS_IN_SESSION, Parts, pPdmNodeListHt),
                         "KDNHtUtil::ReplaceValues");
  }
  KDN_RETURN_OK;
}

CATUnicodeString KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj, CATUnicodeString usCtrlAttrName) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue");
  if (!spINodeAttributesOnCtrlAttrValueObj) {
    KDN_TRACE("'", usCtrlAttrName, "' -> spINodeAttributesOnCtrlAttrValueObj == NULL_var");
    return "";
  }
  if (usCtrlAttrName == "") return "";
  CATUnicodeString usValue;
  const HRESULT hr = spINodeAttributesOnCtrlAttrValueObj->GetStringAttributeValue(usCtrlAttrName, &usValue, FALSE, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("spINodeAttributesOnCtrlAttrValueObj->GetStringAttributeValue not successful");
    return "";
  }
  KDN_TRACE("'", usCtrlAttrName, "' -> '", usValue, "'");
  return usValue;
}

HRESULT KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer, KDNCatiaNodeForSync* pCatiaNodeForSync) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog");
  if (!spINodeAttributesOnCtrlAttrValueObjFromServer) {
    KDN_TRACE("spINodeAttributesOnCtrlAttrValueObjFromServer == NULL_var !");
    KDN_RETURN_FAIL;
  }
  const CATUnicodeString usActionData =
      GetServerMethodCtrlAttrValue(spINodeAttributesOnCtrlAttrValueObjFromServer, usSRVCTRL_ACTION_DATA);
  CATListValCATUnicodeString Entries;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usActionData, "|", &Entries), "KDNStringUtil::ConvertStringToList");
  CATUnicodeString usOriginalObjectId, usIncludePart;
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString NameAndValue;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Entries[i], "=", &NameAndValue),
                 "KDNStringUtil::ConvertStringToList");
    if (NameAndValue.Size() < 2) continue;
    if (NameAndValue[1] == "OriginalObjectId") usOriginalObjectId = NameAndValue[2];
    if (NameAndValue[1] == "IncludePart") usIncludePart = NameAndValue[2];
  }
  if (!pCatiaNodeForSync) {
    KDN_TRACE("pCatiaNodeForSync == NULL !");
    KDN_RETURN_FAIL;
  }
  KDNIPsnNode_var spIPsnNode(pCatiaNodeForSync->GetPsnNode());
  if (!spIPsnNode) {
    KDN_TRACE("spIPsnNode == NULL_var !");
    KDN_RETURN_FAIL;
  }
  KDNIPsnNode_var spIPsnNodeOnReference;
  const HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIPsnNode, &spIPsnNodeOnReference, FALSE, TRUE, FALSE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
  } else if (!!spIPsnNodeOnReference) {
    spIPsnNode = spIPsnNodeOnReference;
  }
  if (usOriginalObjectId != "")
    KDN_CHECK_HR_TRACE(spIPsnNode->SetSyncInfoAttribute("createdFromId", usOriginalObjectId),
                       "spIPsnNode->SetSyncInfoAttribute");
  if (usIncludePart != "")
    KDN_CHECK_HR_TRACE(spIPsnNode->SetSyncInfoAttribute("includePart", usIncludePart),
                       "spIPsnNode->SetSyncInfoAttribute");
  KDN_RETURN_OK;
}
