// The multishape command: what its dialogs hand over to it.

#include "KDNMultishapeCmd.h"

#include "CATDlgUtility.h"
#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"

KDNMultishapeCmd::KDNMultishapeCmd(const unsigned char& bRunAsCommand)
    : KDNCmd("KDNMultishapeCmd", FALSE, TRUE, FALSE, TRUE) {
  if (bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNMultishapeCmd::~KDNMultishapeCmd() {}

HRESULT KDNMultishapeCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::Execute");
  KDN_RETURN_ERROR(KDNMessageUtil::FunctionalityNotImplemented());
}

HRESULT KDNMultishapeCmd::ContinueCreateMultishape(const CATIProduct_var& spIProductOnRoot,
                                                   CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                                                   const CATUnicodeString* pusMultishapeFilePath,
                                                   const unsigned char* pbUseExistingMultishape,
                                                   const CATUnicodeString* pusAttrsForCreate) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::ContinueCreateMultishape");
  KDN_CHECK_VAR(spIProductOnRoot);
  KDN_CHECK_ASSERT(pMultishapePathInfoToOccurrence != NULL);
  KDN_CHECK_ASSERT(pbUseExistingMultishape != NULL);
  if (pMultishapePathInfoToOccurrence->Size() == 0) {
    KDN_TRACE("no path records");
    KDN_RETURN_FAIL;
  }
  const KDNMultishapePathInfo& Occurrence = (*pMultishapePathInfoToOccurrence)[pMultishapePathInfoToOccurrence->Size()];
  KDN_TRACE("occurrence ", Occurrence.ToString(), ", file '",
            pusMultishapeFilePath ? *pusMultishapeFilePath : CATUnicodeString(), "', existing ",
            *pbUseExistingMultishape ? "yes" : "no", ", attributes '",
            pusAttrsForCreate ? *pusAttrsForCreate : CATUnicodeString("<none>"), "'");
  KDN_RETURN_ERROR(KDNMessageUtil::FunctionalityNotImplemented());
}
