// The login command.

#include "KDNLoginCmd.h"

#include <new>

#include "CATApplication.h"
#include "CATCommandCreation.h"
#include "CATErrorMacros.h"
#include "CATGetCATIALevelInfo.h"
#include "CATInteractiveApplication.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoginDialog.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"

namespace {
const int s_iHiddenLoginDelay = 1000;
}  // namespace

KDNLoginCmd::KDNLoginCmd(unsigned char bDirectConfirm)
    : KDNCmd("KDNLoginCmd", TRUE, TRUE, FALSE, TRUE), m_bDirectConfirm(bDirectConfirm) {}

KDNLoginCmd::~KDNLoginCmd() {}

// The header's argument: direct confirm when it points to the integer 1.
CATCommand* fctCreateKDNLoginCmd(void* iArgument) {
  const unsigned char bDirectConfirm = iArgument && *static_cast<int*>(iArgument) == 1;
  KDNLoginCmd* pCmd = new (std::nothrow) KDNLoginCmd(bDirectConfirm);
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNLoginCmd);

HRESULT KDNLoginCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNLoginCmd::Execute");
  CATTry {
    CATUnicodeString usValue;
    if (SUCCEEDED(KDNEnvVarUtil::GetEnvVarValue("KDN_DATETIME_FORMATSTRING", &usValue)) &&
        usValue.GetLengthInChar() > 0)
      KDNDebugUtil::SetDatetimeFormatString(usValue);
    if (SUCCEEDED(KDNEnvVarUtil::GetEnvVarValue("KDN_SOAPCLIENT_DEBUG", &usValue)) && usValue == "ON")
      KDNGlobVarsUtil::SetSoapClientDebug(TRUE);
    if (SUCCEEDED(KDNEnvVarUtil::GetEnvVarValue("KDN_FILECLIENT_DEBUG", &usValue)) && usValue == "ON")
      KDNGlobVarsUtil::SetFileClientDebug(TRUE);
    CATError::CATCleanLastError();

    // The error the add-in met while building its toolbars is shown once.
    // The process state holds no reference of its own (the add-in keeps
    // it): the one the throw hands to the error display is taken here.
    CATError* pStartupError = nullptr;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetError(&pStartupError), "KDNGlobVarsUtil::GetError");
    if (pStartupError) {
      KDN_CHECK_HR(KDNGlobVarsUtil::ClearError(), "KDNGlobVarsUtil::ClearError");
      pStartupError->AddRef();
      CATThrow(pStartupError);
    }

    // The level of the running CATIA, which the uploads, the "CatiaLevel"
    // property, the check-out and the release check carry. A level that
    // cannot be read keeps the one stored before.
    CATCATIALevelInfo Level;
    const HRESULT hrLevel = ::CATGetCATIALevelInfo(&Level);
    if (FAILED(hrLevel)) {
      KDN_CHECK_HR_TRACE(hrLevel, "::CATGetCATIALevelInfo");
      KDNErrorUtil::ForgetError(hrLevel);
    } else {
      KDNGlobVarsUtil::SetCatiaInformation(Level.Version, Level.Release, Level.ServicePack, Level.HotFix,
                                           Level.BuildDate);
      KDN_TRACE("CATIA level: version ", Level.Version, ", release ", Level.Release, ", service pack ",
                Level.ServicePack, ", hot fix ", Level.HotFix, ", build date ", Level.BuildDate);
    }

    KDN_CHECK_HR(KDNGlobVarsUtil::SetDebugFlagStatus(KDNDebugUtil::GetDebugStatus(), KDNDebugUtil::GetDebugTraceLevel()),
                 "KDNGlobVarsUtil::SetDebugFlagStatus");

    KDNSchema* pSchema = nullptr;
    KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    KDN_CHECK_ASSERT(pSchema != NULL);
    CATError::CATCleanLastError();
    // Checks the exchange folder until it has once been found sound; throws
    // the warning otherwise.
    pSchema->GetExMapPath();

    KDN_CHECK_HR(KDNGlobVarsUtil::SetPdmSystem(pSchema->GetSystem()), "KDNGlobVarsUtil::SetPdmSystem");
    KDN_CHECK_HR(KDNGlobVarsUtil::SetPdmCustomization(pSchema->GetCustomization()),
                 "KDNGlobVarsUtil::SetPdmCustomization");
    KDN_CHECK_HR(KDNGlobVarsUtil::SetPdmDisplayName(pSchema->GetSystemDisplayName()),
                 "KDNGlobVarsUtil::SetPdmDisplayName");

    CATUnicodeString usPrompt;
    const unsigned char bPrompt = KDNSchemaUtil::SettingExists("PromptInternalErrors", &usPrompt) && usPrompt == "true";
    KDNGlobVarsUtil::SetPromptInternalErrors(bPrompt ? TRUE : FALSE);

    KDNLoginDialog* pLoginWindow = new (std::nothrow) KDNLoginDialog();
    KDN_CHECK_ASSERT(pLoginWindow != NULL);
    pLoginWindow->Build();
    // A dialog whose build failed has told why and is ending: it is neither
    // shown nor confirmed, and the command ends.
    if (!pLoginWindow->IsBeingDestroyed()) {
      CATUnicodeString usShow;
      if (KDNSchemaUtil::SettingExists("ShowLoginDialog", &usShow) && usShow == "false") {
        if (m_bDirectConfirm) {
          pLoginWindow->ConfirmHiddenLogin();
        } else {
          // Without the loop nothing can confirm the hidden dialog later.
          CATApplication* pApplication = CATApplication::MainApplication();
          KDN_CHECK_ASSERT_THROW(pApplication);
          pApplication->AddTimeOut(s_iHiddenLoginDelay, pLoginWindow, nullptr, &KDNLoginCmd::ContinueLogin);
        }
      } else {
        pLoginWindow->SetVisibility(CATDlgShow);
      }
    }
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATEndTry;

  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

void KDNLoginCmd::ContinueLogin(CATCommand* iClient, int, void*) {
  KDN_DEBUG_SCOPE("KDNLoginCmd::ContinueLogin");
  KDNLoginDialog* pLoginWindow = dynamic_cast<KDNLoginDialog*>(iClient);
  if (pLoginWindow && pLoginWindow->IsBeingDestroyed()) return;
  CATApplication* pApplication = CATApplication::MainApplication();
  if (pApplication) {
    // The display brought up to date before the login runs; a display that
    // cannot be refreshed now gets another second.
    bool bRefreshed = true;
    if (CATInteractiveApplication* pInteractive = dynamic_cast<CATInteractiveApplication*>(pApplication)) {
      CATTry { pInteractive->UpdateDisplay(); }
      CATCatch(CATError, pError) {
        KDN_TRACE("the display could not be refreshed: '", pError ? pError->GetNLSMessage() : CATUnicodeString(),
                  "'; the login is tried again in ", s_iHiddenLoginDelay, " ms");
        if (pError) pError->Release();
        bRefreshed = false;
      }
      CATEndTry;
    }
    if (!bRefreshed) {
      pApplication->AddTimeOut(s_iHiddenLoginDelay, iClient, nullptr, &KDNLoginCmd::ContinueLogin);
      return;
    }
    if (iClient) pApplication->RemoveTimeOut(iClient, nullptr, &KDNLoginCmd::ContinueLogin);
  }
  if (!pLoginWindow || pLoginWindow->IsBeingDestroyed()) return;
  pLoginWindow->ConfirmHiddenLogin();
}
