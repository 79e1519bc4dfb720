// The command dispatcher: the received command string (a command name and
// "|"-separated options) becomes a load command, set up and run.

#include "KDNModComm.h"

#include <iostream>
#include <new>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNAddTempToCatiaCmd.h"
#include "KDNBackboneSampleCmd.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNInformation.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"
#include "KDNToCatiaCmd.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNWarning.h"
#include "KDNWindowManagementUtil.h"

CATImplementClass(KDNModComm, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIModComm, KDNModComm);
CATImplementClass(KDNEModComm, CodeExtension, CATBaseUnknown, KDNModComm);
CATImplementBOA(CATICreateInstance, KDNEModComm);

namespace {

CATString& ModCommStatusText() {
  static CATString s_StatusText;
  return s_StatusText;
}

// The value of "UseAmlAttributes" the option table asks for: "true",
// "false" or "" (no attribute).
CATUnicodeString ModCommAmlAttributeValue(const CATHashTabKDNHashTableStringValue& Options) {
  CATUnicodeString usValue;
  if (FAILED(KDNHtUtil::GetValue(Options, "UseAmlAttributes", &usValue, 0)) || usValue.GetLengthInChar() == 0)
    return CATUnicodeString();
  if (usValue.Compare("true") != 0) return "true";
  if (usValue.Compare("false") != 0) return "false";
  return CATUnicodeString();
}

// Sets up and runs a load command; raises its error when Execute fails.
template <class LoadCmd>
HRESULT ModCommRunLoad(LoadCmd* pLoadCmd, const CATUnicodeString& usAmlValue, const CATUnicodeString& usParameters) {
  if (usAmlValue.GetLengthInChar() > 0) pLoadCmd->AddAdditionalPdmRequestAttribute("UseAmlAttributes", usAmlValue);
  pLoadCmd->SetParametersFromSender(usParameters);
  const bool bLoggedIn = KDNGlobVarsUtil::GetLoginOk() ? true : false;
  const HRESULT hr = pLoadCmd->Execute();
  // The command is driven by this request alone: it ends with it.
  pLoadCmd->RequestDelayedDestruction();
  if (SUCCEEDED(hr) && !bLoggedIn) {
    // Without a login the command only asked the user to log in: nothing
    // was loaded, and the sender learns why.
    CATError* pInformation = KDNMessageUtil::LoginBeforeToCatia(KDN_MESSAGE_TYPE_INFORMATION);
    if (!pInformation)
      pInformation = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "KDNGlobVarsUtil::GetLoginOk",
                                                    __FILE__, __LINE__);
    CATError::Throw(pInformation, __FILE__, __LINE__);
  }
  if (SUCCEEDED(hr)) return S_OK;
  CATError* pError = CATGetLastError(hr);
  if (!pError) pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "pToCatiaCmd->Execute",
                                                       __FILE__, __LINE__);
  if (!dynamic_cast<KDNInformation*>(pError) && !dynamic_cast<KDNWarning*>(pError))
    KDN_TRACE_LINE("KDNModComm::StartCmd -> Execute failed: ", pError->GetNLSMessage().ConvertToChar());
  CATError::Throw(pError, __FILE__, __LINE__);
}

}  // namespace

KDNModComm::KDNModComm() {}
KDNModComm::~KDNModComm() {}

int KDNModComm::GetStatusText(CATString* pStatusText) {
  if (pStatusText) *pStatusText = ModCommStatusText();
  return TRUE;
}

int KDNModComm::SetStatusText(const CATString& StatusText) {
  std::cout << "KDN: changing status to: '" << StatusText.CastToCharPtr() << "'" << std::endl;
  ModCommStatusText() = StatusText;
  return TRUE;
}

HRESULT KDNModComm::StartCmd(const CATUnicodeString& usCommandName, const CATUnicodeString& usParameters) {
  KDN_DEBUG_SCOPE("KDNModComm::StartCmd");
  KDN_CHECK_HR_TRACE(KDNWindowManagementUtil::SetCatiaWindowTop(), "KDNWindowManagementUtil::SetCatiaWindowTop");

  CATListValCATUnicodeString Items;
  HRESULT hr = KDNStringUtil::ConvertStringToList(usCommandName, "|", &Items);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  CATHashTabKDNHashTableStringValue Options(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                            10 * (Items.Size() > 0 ? Items.Size() : 1));
  // The table's values are its own.
  struct OptionsOwner {
    CATHashTabKDNHashTableStringValue* pOptions;
    ~OptionsOwner() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(pOptions, TRUE)); }
  } Owner{&Options};
  for (int i = 2; i <= Items.Size(); ++i) {
    CATListValCATUnicodeString Pieces;
    KDNStringUtil::ConvertStringToList(Items[i], "=", &Pieces);
    if (Pieces.Size() < 1) continue;
    const CATUnicodeString usKey = Pieces[1].Strip();
    if (usKey.GetLengthInChar() == 0) continue;
    const CATUnicodeString usValue = Pieces.Size() >= 2 ? Pieces[2].Strip() : CATUnicodeString();
    hr = KDNHtUtil::SetValue(usKey, usValue, &Options, 1);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }

  const CATUnicodeString usName = Items.Size() >= 1 ? Items[1] : CATUnicodeString();
  const bool bKnown = usName == "KDNToCatiaCmd" || usName == "KDNAddTempToCatiaCmd";
  if (bKnown && KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("KDNModComm::StartCmd", 1)) {
    // A load now would use the exchange-folder files of the running request.
    CATError* pError = KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_INFORMATION);
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  // The sample command shows the sender's parameters in a blocking box: a
  // release build does not dispatch it, since any program of the user's that
  // reaches the bus could put such boxes before the user. The class is built
  // and registered in every build.
#ifndef NDEBUG
  if (usName == "KDNBackboneSampleCmd") {
    KDNBackboneSampleCmd* pSampleCmd = new (std::nothrow) KDNBackboneSampleCmd();
    KDN_CHECK_ASSERT(pSampleCmd != NULL);
    pSampleCmd->SetParametersFromSender(usParameters);
    pSampleCmd->Activate(nullptr, nullptr);
    return S_OK;
  }
#endif
  if (usName == "KDNToCatiaCmd") {
    const unsigned char bLoadWithLinks = Items.Locate("LoadWithLinks", 1) > 0;
    const unsigned char bLoadWithDrawing = Items.Locate("LoadWithDrawing", 1) > 0;
    KDNCmd::CleanSessionIfNeeded();
    KDNToCatiaCmd* pToCatiaCmd = new (std::nothrow) KDNToCatiaCmd(FALSE, "KDNToCatiaCmd");
    KDN_CHECK_ASSERT(pToCatiaCmd != NULL);
    pToCatiaCmd->SetLoadWithLinks(bLoadWithLinks);
    pToCatiaCmd->SetLoadWithDrawing(bLoadWithDrawing);
    return ModCommRunLoad(pToCatiaCmd, ModCommAmlAttributeValue(Options), usParameters);
  }
  if (usName == "KDNAddTempToCatiaCmd") {
    KDNAddTempToCatiaCmd* pAddTempToCatiaCmd = new (std::nothrow) KDNAddTempToCatiaCmd(FALSE, "KDNAddTempToCatiaCmd");
    KDN_CHECK_ASSERT(pAddTempToCatiaCmd != NULL);
    return ModCommRunLoad(pAddTempToCatiaCmd, ModCommAmlAttributeValue(Options), usParameters);
  }
  return E_FAIL;
}

KDNEModComm::KDNEModComm() {}
KDNEModComm::~KDNEModComm() {}

HRESULT KDNEModComm::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNModComm* pModComm = new (std::nothrow) KDNModComm();
  if (!pModComm) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pModComm);
  return S_OK;
}
