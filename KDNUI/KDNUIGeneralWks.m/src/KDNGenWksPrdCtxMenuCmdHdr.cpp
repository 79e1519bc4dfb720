// The hook of the product context menu.

#include "KDNGenWksPrdCtxMenuCmdHdr.h"

#include <iostream>

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATIDocId.h"
#include "CATICtxMenuProvider.h"
#include "CATIProviders.h"
#include "KDNErrorUtil.h"
#include "KDNPrdWksCtxMenuProvider.h"
#include "KDNSchemaUtil.h"

namespace {

// Registers the product context menu's provider with the current CATProduct
// document, once: a document that holds one already gets no second (each
// would append its own PDM sub-menu).
void PcmRegisterProvider(bool bTrace) {
  CATFrmEditor* pEditor = CATFrmEditor::GetCurrentEditor();
  if (!pEditor) return;
  CATDocument* pDocument = pEditor->GetDocument();
  if (!pDocument) return;
  // The type as the document's identifier names it.
  CATIDocId* pDocId = nullptr;
  KDN_CHECK_HR_THROW(pDocument->GetDocId(&pDocId), "Doc::GetDocId");
  KDN_CHECK_ASSERT_THROW(pDocId != NULL);
  CATUnicodeString usType;
  const HRESULT hrType = pDocId->GetType(usType);
  pDocId->Release();
  KDN_CHECK_HR_THROW(hrType, "CATIDocId::GetType");
  KDN_CHECK_ASSERT_THROW(usType != "");
  if (!(usType == "CATProduct")) return;
  CATIProviders_var spIProviders(pDocument);
  KDN_CHECK_VAR_THROW(spIProviders);
  CATListValCATBaseUnknown_var Providers;
  KDN_CHECK_HR_TRACE(spIProviders->ListProviders(IID_CATICtxMenuProvider, &Providers), "spIProviders->ListProviders");
  bool bHeld = false;
  for (int i = 1; i <= Providers.Size() && !bHeld; i++)
    bHeld = Providers[i] && Providers[i]->IsAKindOf("KDNPrdWksCtxMenuProvider");
  if (!bHeld) {
    KDNPrdWksCtxMenuProvider* pProvider = new KDNPrdWksCtxMenuProvider();
    // A failure left by the call itself is traced with its own message.
    KDN_CHECK_HR_TRACE(spIProviders->AddProvider(IID_CATICtxMenuProvider, pProvider), "spIProviders->AddProvider");
    pProvider->Release();
  }
  // The document's providers of the context menu after the registration.
  const int iSize = Providers.Size() + (bHeld ? 0 : 1);
  if (bTrace) {
    std::cout << "KDNGenWksPrdCtxMenuCmdHdr::Init -> " << "pListProvider->Size():" << iSize << "\n";
    if (iSize > 1) std::cout << "KDNGenWksPrdCtxMenuCmdHdr::Init -> size > 1 not expected!\n";
  }
}

}  // namespace

KDNImplementCmdHdr(KDNGenWksPrdCtxMenuCmdHdr, nullptr, Init)

void KDNGenWksPrdCtxMenuCmdHdr::Init() {
  KDN_DEBUG_SCOPE("KDNGenWksPrdCtxMenuCmdHdr::Init");
  static const char* const kMethod = "KDNGenWksPrdCtxMenuCmdHdr::Init";
  if (KDNSchemaUtil::GetActionForMethod(kMethod) == KDN_METHOD_ACTION_DO_NOT_EXECUTE) return;
  const bool bLogs = KDNSchemaUtil::AdditionalLogsForMethod(kMethod) && KDNDebugUtil::GetDebugStatus() &&
                     KDNDebugUtil::GetDebugTraceLevel() != 2;
  if (bLogs) std::cout << kMethod << " -> before try/catch block\n";
  CATTry { PcmRegisterProvider(KDNDebugUtil::GetDebugStatus() && KDNDebugUtil::GetDebugTraceLevel() != 2); }
  CATCatch(CATError, pError) {
    if (KDNDebugUtil::GetDebugStatus() && KDNDebugUtil::GetDebugTraceLevel() != 2) std::cout << "Init FAILED.\n";
    if (pError) pError->Release();
  }
  CATEndTry;
  if (bLogs) std::cout << kMethod << " -> before 'SetAvailability'\n";
  SetAvailability();
}

void KDNGenWksPrdCtxMenuCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksPrdCtxMenuCmdHdr::SetAvailability");
  BecomeUnavailable();
}
