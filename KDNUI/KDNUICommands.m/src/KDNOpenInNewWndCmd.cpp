// The open-in-new-window command: the selected object nodes with their trees
// in a new PDM window.

#include "KDNOpenInNewWndCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNodeCont.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNRepTreeUtil.h"
#include "KDNVisUtil.h"

// The header gives no argument.
CATCommand* fctCreateKDNOpenInNewWndCmd(void*) {
  KDNOpenInNewWndCmd* pCmd = new (std::nothrow) KDNOpenInNewWndCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNOpenInNewWndCmd);

KDNOpenInNewWndCmd::KDNOpenInNewWndCmd() : KDNCmd("KDNOpenInNewWndCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNOpenInNewWndCmd::~KDNOpenInNewWndCmd() {}

HRESULT KDNOpenInNewWndCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNOpenInNewWndCmd::Execute");
  // The selected object nodes in the order the selection gives them.
  CATListValCATBaseUnknown_var SelectedRepNodes;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, TRUE, FALSE), "KDNVisUtil::GetSelectedRepNodes");
  // The new window opens whatever the selection holds.
  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, nullptr, nullptr),
               "KDNDocUtil::CreateNewKdnDocument");
  KDN_CHECK_VAR(spIKdnFrmWindow);
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont), "KDNIKdnFrmWindow::GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  // Each selected node becomes a root of the new window, expanded as in the
  // source window.
  const CATListValKDNNodeRelationInfo NoNodeRelationInfos;
  KDN_CHECK_HR(KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont(SelectedRepNodes, &spIRepNodeCont, NoNodeRelationInfos),
               "KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont");
  KDN_CHECK_HR(spIKdnFrmWindow->Update(TRUE, FALSE, CATUnicodeString()), "KDNIKdnFrmWindow::Update");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
