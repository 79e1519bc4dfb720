// The insert command: one product selected in CATIA, then the query dialog
// for inserting below it.

#include "KDNInsertCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNQueryForInsertDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

CATCommand* fctCreateKDNInsertCmd(void*) { return new (std::nothrow) KDNInsertCmd(); }
CATImplementCommandCreation(KDNInsertCmd);

KDNInsertCmd::KDNInsertCmd() : KDNCmd("KDNInsertCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNInsertCmd::KDNInsertCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNInsertCmd::~KDNInsertCmd() { KDN_DEBUG_SCOPE("KDNInsertCmd::~KDNInsertCmd"); }

CATDlgStyle KDNInsertCmd::GetDialogStyle() {
  unsigned char bShowOkButton = TRUE;
  if (!KDNSchemaUtil::DisplayCustomQueryButtons(&bShowOkButton)) return 0x2040001;
  return bShowOkButton ? 0x40401 : 0x44001;
}

HRESULT KDNInsertCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNInsertCmd::Execute");
  // Exactly one product; the dialog reads the selection again when the
  // user inserts.
  CATIProduct_var spIProduct;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedPsnNode(&spIProduct), "KDNUserInterfaceUtil::GetSelectedPsnNode");
  // A part, or a document the user may not change, takes nothing: said
  // before the dialog opens.
  KDN_CHECK_HR(KDNUserInterfaceUtil::CheckProductTakesInsert(spIProduct), "KDNUserInterfaceUtil::CheckProductTakesInsert");
  const CATDlgStyle Style = GetDialogStyle();
  KDN_TRACE("insert below '", KDNTraceUtil::GetNodeString(spIProduct), "', dialog style ", (unsigned long long)Style);
  KDNQueryForInsertDialog* pDialog = new (std::nothrow) KDNQueryForInsertDialog("KDNQueryForInsertDialog", Style);
  KDN_CHECK_ASSERT(pDialog != NULL);
  // A failed build is shown by the dialog, which ends itself.
  if (FAILED(pDialog->Build())) return E_FAIL;
  pDialog->SetVisibility(CATDlgShow);
  pDialog->SetInsertReplace(KDN_INSERTREPLACE_INSERT);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
