// The information a server-driven dialog exchanges with the PDM server's
// dialog method: the values of its answer per dialog key, and the context in
// which the dialog information of an update is asked for.

#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHtUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The named values of the key; a miss is traced and leaves the handle.
void DialogInfoTakeValues(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht, const CATUnicodeString& usKey,
                          const char* pcName, KDNINodeAttributes_var* pspINodeAttributes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt");
  CATBaseUnknown_var spBaseUnknownOnValues;
  const HRESULT hr = KDNHtUtil::GetValue(Ht, usKey, pcName, &spBaseUnknownOnValues, TRUE);
  if (FAILED(hr) || !spBaseUnknownOnValues) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no values for '", pcName, "'");
    return;
  }
  *pspINodeAttributes = spBaseUnknownOnValues;
}

}  // namespace

HRESULT KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(
    const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& DialogOutputAttrValInfoHt,
    const CATUnicodeString& usDlgEntryKey, KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObj,
    KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObj) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt");
  KDN_CHECK_ASSERT(usDlgEntryKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspINodeAttributesOnDlgAttrValueObj != NULL);
  DialogInfoTakeValues(DialogOutputAttrValInfoHt, usDlgEntryKey, "DlgAttrVals", pspINodeAttributesOnDlgAttrValueObj);
  if (pspINodeAttributesOnCtrlAttrValueObj)
    DialogInfoTakeValues(DialogOutputAttrValInfoHt, usDlgEntryKey, "CtrlAttrVals",
                         pspINodeAttributesOnCtrlAttrValueObj);
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::GetDialogInfoContext(KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                                   CATUnicodeString* pusDialogInfoContext) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogInfoContext");
  KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
  KDN_CHECK_ASSERT(pusDialogInfoContext != NULL);
  const KDNIPdmUpdCtx_var& spIPdmUpdCtx = *pspIPdmUpdCtx;
  KDN_CHECK_VAR(spIPdmUpdCtx);

  CATUnicodeString usDialogInfoContext("Init");
  CATUnicodeString usValue;
  HRESULT hr = spIPdmUpdCtx->GetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, &usValue);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && usValue.GetLengthInChar() > 0) {
    KDN_TRACE("changing usDialogInfoContext from '", usDialogInfoContext, "' to '", usValue, "'");
    usDialogInfoContext = usValue;
    hr = spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, "");
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
  }

  CATBaseUnknown_var spSourceFilePdmNode;
  hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(NULL, &spSourceFilePdmNode, NULL, NULL, NULL);
  KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
  if (!!spSourceFilePdmNode && usDialogInfoContext == "Init") {
    KDN_TRACE("changing usDialogInfoContext from '", usDialogInfoContext, "' to '", usDYNDLG_CTX_SRV_DUPLICATE, "'");
    usDialogInfoContext = usDYNDLG_CTX_SRV_DUPLICATE;
  }
  *pusDialogInfoContext = usDialogInfoContext;
  KDN_RETURN_OK;
}
