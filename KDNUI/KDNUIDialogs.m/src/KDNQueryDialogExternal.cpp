// The installation's external program started on the query dialog's result:
// the server address, the session's login data, the PDM class and the
// object's PDM key.
//
// Each value reaches the program as one argument of its own (the command line
// is joined so that the argument splitter gives them back unchanged); line
// feeds become blanks and carriage returns go, so that a value spans one
// line. The password and the login attributes never appear in a trace: the
// trace line shows them masked.

#include <string>
#include <vector>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmDesktop.h"
#include "CATProcess.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElements.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The value on one line: line feeds as blanks, carriage returns removed.
std::string QdExternalValue(const CATUnicodeString& usValue) {
  std::string Value = usValue.ConvertToStdString();
  std::string Result;
  Result.reserve(Value.size());
  for (char c : Value) {
    if (c == '\r') continue;
    Result.push_back(c == '\n' ? ' ' : c);
  }
  return Result;
}

void QdExternalPrompt(CATError* pInformation) {
  KDNCmd::PromptCaughtError(pInformation, __FILE__, __LINE__);
  if (pInformation) pInformation->Release();
}

}  // namespace

void KDNQueryDialog::OnExecuteExternal(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnExecuteExternal");
  if (RefuseWhileBusy("KDNQueryDialog::OnExecuteExternal")) return;
  CATTry {
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR_THROW(GetSelectedRepNodes(&RepNodes, false), "GetSelectedRepNodes");
    if (RepNodes.Size() >= 2) return QdExternalPrompt(KDNMessageUtil::OnlyOneObjectInformation());

    CATUnicodeString usProgram, usUser, usPassword, usLoginXml, usServer;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetExternalExec(&usProgram), "KDNSchemaUtil::GetExternalExec");
    KDN_CHECK_HR_THROW(KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, &usPassword, &usLoginXml, nullptr,
                                                                     nullptr, FALSE),
                       "KDNPdmSessionUtil::GetSessionLoginInformation");
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSoapTargetUrl(&usServer), "KDNSchemaUtil::GetSoapTargetUrl");

    CATUnicodeString usClass, usKey("-");
    if (RepNodes.Size() == 1) {
      KDNIRepNode_var spIRepNode(RepNodes[1]);
      KDN_CHECK_VAR_THROW(spIRepNode);
      KDNIPdmNode_var spIPdmNode;
      KDN_CHECK_HR_THROW(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
      KDN_CHECK_VAR_THROW(spIPdmNode);
      KDN_CHECK_HR_THROW(spIPdmNode->GetClassName(&usClass), "spIPdmNode->GetClassName");
      if (spIPdmNode->GetPdmKey() != "") usKey = spIPdmNode->GetPdmKey();
    } else {
      KDN_CHECK_ASSERT_THROW(m_pVisibleDialogElements != NULL);
      KDN_CHECK_ASSERT_THROW(m_pVisibleDialogElements->m__pFormAttrListContFrame != NULL);
      KDNFormAttrListCont* pFormAttrListCont = GetVisibleFormAttrListCont();
      if (!pFormAttrListCont || FAILED(pFormAttrListCont->GetKdnAttrInfoDialogElementValue("PdmClassAttr", &usClass)))
        usClass = "";
      CATError::CATCleanLastError();
      if (usClass == "") usClass = m_pVisibleDialogElements->m__ClassName;
    }

    std::vector<std::string> Arguments = {QdExternalValue(usProgram), QdExternalValue(usServer),
                                          QdExternalValue(usUser),    QdExternalValue(usPassword),
                                          QdExternalValue(usClass),   QdExternalValue(usKey),
                                          QdExternalValue(usLoginXml)};
    std::string CommandLine, TraceLine;
    KDN_CHECK_HR_THROW(CATProcess::JoinCommandLine(Arguments, CommandLine), "CATProcess::JoinCommandLine");
    Arguments[3] = "---";
    Arguments[6] = "---";
    KDN_CHECK_HR_THROW(CATProcess::JoinCommandLine(Arguments, TraceLine), "CATProcess::JoinCommandLine");
    unsigned long iExitCode = 0;
    const HRESULT hr = KDNSystemUtil::SystemCall(CommandLine.c_str(), &iExitCode, TRUE, "ExecuteExternal", FALSE,
                                                 TraceLine.c_str());
    if (FAILED(hr) && iExitCode == 0) {
      KDN_TRACE("SYSTEM CreateProcess failed: ", KDNSystemUtil::LastStartErrorNumber());
      KDN_TRACE("Commandline: ", TraceLine.c_str());
      CATError::CATCleanLastError();
      // The user is told whatever the information list holds; then the
      // dialog ends as after any failure of the callback.
      QdExternalPrompt(KDNMessageUtil::ProcessCreationFailed());
      EndAfterFailure(nullptr, __FILE__, __LINE__);
      return;
    }
    // A program that has ended already is no concern of the dialog's.
    CATError::CATCleanLastError();
    // The program started may bring its window to the front.
    CATFrmDesktop::AllowSetForegroundWindowForAny();
  }
  CATCatch(CATError, pError) {
    EndAfterFailure(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
}
