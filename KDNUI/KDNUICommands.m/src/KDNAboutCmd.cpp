// The about command.

#include "KDNAboutCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNAboutDialog.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// Traces type details of the selected PSN nodes, then opens the about box. Execute treats the
// trace as a side job: when it fails, the failure is traced, its error is cleared and the dialog
// still opens. The command then requests its own end, while the dialog stays until one of its
// closing notifications ends it.
KDNAboutCmd::KDNAboutCmd() : KDNCmd("KDNAboutCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNAboutCmd::~KDNAboutCmd() {}

CATCommand* fctCreateKDNAboutCmd(void*) {
  KDNAboutCmd* pCmd = new (std::nothrow) KDNAboutCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNAboutCmd);

HRESULT KDNAboutCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNAboutCmd::Execute");
  KDN_CHECK_HR_TRACE(PrintSelectedNodesInformation(), "PrintSelectedNodesInformation");
  // An error left by the listing must not stay behind as the last error, where a later look-up
  // could take it for its own.
  CATError::CATCleanLastError();
  if (KDNEnvVarUtil::EnvVarIsSetTo("KDN_TEST_SCRIPT_FUNCTIONALITY", "true"))
    KDN_TRACE("KDN_TEST_SCRIPT_FUNCTIONALITY: this program runs no test macro");

  KDNAboutDialog* pAboutDialog = new (std::nothrow) KDNAboutDialog();
  KDN_CHECK_ASSERT(pAboutDialog != NULL);
  pAboutDialog->Build();
  pAboutDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// A selected object that is no PSN node ends the listing with an error. A node whose type cannot
// be read still gets its line, with the strings as they stand.
HRESULT KDNAboutCmd::PrintSelectedNodesInformation() {
  KDN_DEBUG_SCOPE("KDNAboutCmd::PrintSelectedNodesInformation");
  CATListValCATBaseUnknown_var SelectedPsnNodes;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedPsnNodes(&SelectedPsnNodes), "KDNUserInterfaceUtil::GetSelectedPsnNodes");
  const int iCount = SelectedPsnNodes.Size();
  KDN_TRACE_LINE("KDNAboutCmd::PrintSelectedNodesInformation -> ", iCount, " selected PSN nodes:");
  // The list counts from 1, so three nodes are traced as 1/3 to 3/3.
  for (int i = 1; i <= iCount; i++) {
    KDNIPsnNode_var spIPsnNode(SelectedPsnNodes[i]);
    KDN_CHECK_VAR(spIPsnNode);
    CATUnicodeString usPsnNodeType, usComponentName, usSpecType;
    KDN_CHECK_HR_TRACE(spIPsnNode->GetPsnNodeType(&usPsnNodeType, nullptr, &usComponentName, &usSpecType),
                       "spIPsnNode->GetPsnNodeType");
    KDN_TRACE_LINE("(", i, "/", iCount, "): '", KDNTraceUtil::GetNodeString(SelectedPsnNodes[i]), "' usPsnNodeType:'",
                   usPsnNodeType, "' usComponentName:'", usComponentName, "' usSpecType:'", usSpecType, "'");
  }
  KDN_RETURN_OK;
}
