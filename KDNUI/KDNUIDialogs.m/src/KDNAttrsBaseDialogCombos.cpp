// The special combo boxes of attribute dialogs: the main geometry file of a
// drawing ("MainDrwGeometryFile") and the part number of its source
// geometry ("Orig3DGeoPartNumber").

#include "KDNAttrsBaseDialog.h"

#include "CATDlgCombo.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSpecialAttrType.h"

// Finds special combo boxes of a form by name and ties them to the drawing link. The name lookup
// checks the field's widget type and hands out the combo pointer; the initialising and storing
// methods take its failure as "this form has no such combo" and still succeed. Initialisation
// registers the selection callback and may preselect a line. A separate call later passes the text
// of the selected line to the global settings as the main target file of the drawing link.
HRESULT KDNAttrsBaseDialog::GetSpecialComboBoxPtr(KDNFormAttrListCont* pFormAttrListCont,
                                                  const CATUnicodeString& usSpecialComboBoxName,
                                                  CATDlgCombo** ppDlgCombo) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::GetSpecialComboBoxPtr");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(usSpecialComboBoxName != "");
  KDN_CHECK_ASSERT(ppDlgCombo != NULL);
  CATListPtrKDNDialogElementContainer Fields;
  const HRESULT hr =
      pFormAttrListCont->GetSpecialDialogElements(KDN_SPECIALATTR_ATTRINFO, FALSE, &Fields, usSpecialComboBoxName, FALSE);
  // hr may be a success code here, when the lookup worked but matched nothing; both cases end as
  // E_FAIL for the caller.
  if (FAILED(hr) || Fields.Size() == 0) {
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  // These lists count from 1, so this is the first match; further matches are ignored.
  KDNDialogElementContainer* pDialogElementContainer = Fields[1];
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  CATDialog* pDialog = pDialogElementContainer->GetDialogElement();
  KDN_CHECK_ASSERT(pDialog != NULL);
  const CATUnicodeString& usWidgetType = pDialogElementContainer->GetWidgetType();
  CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(pDialog);
  // The type name and the real class must both fit. The output is written after this test, so on
  // E_FAIL the caller's pointer keeps its old value and should start as nullptr.
  if ((usWidgetType != "ComboBox" && usWidgetType != "ComboBoxDate") || !pCombo) return E_FAIL;
  *ppDlgCombo = pCombo;
  KDN_RETURN_OK;
}

HRESULT KDNAttrsBaseDialog::GetMainDrwGeometryFileComboBoxPtr(KDNFormAttrListCont* pFormAttrListCont,
                                                              CATDlgCombo** ppDlgCombo) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::GetMainDrwGeometryFileComboBoxPtr");
  KDN_CHECK_ASSERT(ppDlgCombo != NULL);
  KDN_CHECK_HR(GetSpecialComboBoxPtr(pFormAttrListCont, "MainDrwGeometryFile", ppDlgCombo), "GetSpecialComboBoxPtr");
  KDN_RETURN_OK;
}

HRESULT KDNAttrsBaseDialog::InitMainDrawingLinkWidget(KDNFormAttrListCont* pFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::InitMainDrawingLinkWidget");
  CATDlgCombo* pMainCombo = nullptr;
  const HRESULT hr = GetMainDrwGeometryFileComboBoxPtr(pFormAttrListCont, &pMainCombo);
  if (FAILED(hr) || !pMainCombo) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  CATDlgCombo* pOrigCombo = nullptr;
  const HRESULT hrOrig = GetSpecialComboBoxPtr(pFormAttrListCont, "Orig3DGeoPartNumber", &pOrigCombo);
  KDNErrorUtil::ForgetError(hrOrig);
  // Without the part number combo there is nothing to keep in step, so the selection callback is
  // not registered.
  if (SUCCEEDED(hrOrig) && pOrigCombo)
    AddCallbackId(AddAnalyseNotificationCB(pMainCombo, pMainCombo->GetComboSelectNotification(),
                                           static_cast<CATCommandMethod>(&KDNAttrsBaseDialog::SetOrig3DPartNumber),
                                           nullptr));
  if (pMainCombo->GetLineCount() == 2) {
    CATUnicodeString usFirst;
    pMainCombo->GetLine(usFirst, 0);
    if (usFirst == "") {
      const HRESULT hrSelect = KDNDialogUtil::SetSelect("InitMainDrawingLinkWidget", 1, pMainCombo, 1, FALSE);
      KDN_CHECK_HR_TRACE(hrSelect, "KDNDialogUtil::SetSelect");
      KDNErrorUtil::ForgetError(hrSelect);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNAttrsBaseDialog::SetMainDrawingLinkInformation(KDNFormAttrListCont* pFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::SetMainDrawingLinkInformation");
  CATDlgCombo* pMainCombo = nullptr;
  const HRESULT hr = GetMainDrwGeometryFileComboBoxPtr(pFormAttrListCont, &pMainCombo);
  if (FAILED(hr) || !pMainCombo) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  CATUnicodeString usFile;
  const int iSelected = KDNDialogUtil::GetSelect("SetMainDrawingLinkInformation", pMainCombo);
  // With no selection the index is negative, usFile stays empty and the empty name is passed on.
  if (iSelected >= 0) pMainCombo->GetLine(usFile, iSelected);
  KDN_CHECK_HR(KDNGlobVarsUtil::SetDrawingLinkMainTargetFile(usFile), "KDNGlobVarsUtil::SetDrawingLinkMainTargetFile");
  KDN_RETURN_OK;
}

void KDNAttrsBaseDialog::SetOrig3DPartNumber(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_TRACE_LINE("KDNAttrsBaseDialog::SetOrig3DPartNumber: nothing to do");
}
