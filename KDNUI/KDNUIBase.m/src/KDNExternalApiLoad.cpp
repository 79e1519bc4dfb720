// The external API's load of a PDM structure into CATIA: the load-from-PDM
// command's task run directly, the root's file name and the messages
// collected meanwhile.

#include <new>

#include "CATError.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNExternalApi.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNToCatiaCmd.h"

HRESULT KDNExternalApi::LoadStructure(const CATUnicodeString& usParameterFile, CATListValCATUnicodeString* pMessages,
                                      CATUnicodeString* pusFileNameOfRootProduct) {
  KDN_DEBUG_SCOPE("KDNExternalApi::LoadStructure");
  KDN_CHECK_ASSERT(usParameterFile.GetLengthInChar() != 0);
  KDN_CHECK_ASSERT(pusFileNameOfRootProduct != NULL);
  KDN_CHECK_ASSERT(pMessages != NULL);

  // Without login data nothing is asked of the server: the caller gets the
  // command's login message and a failure.
  if (!KDNGlobVarsUtil::GetLoginOk()) {
    CATError* pInformation = KDNMessageUtil::LoginBeforeToCatia(KDN_MESSAGE_TYPE_INFORMATION);
    if (pInformation) {
      pMessages->Append(pInformation->GetNLSMessage());
      pInformation->Release();
    }
    return E_FAIL;
  }
  // The document is a file of the exchange folder, named without a folder:
  // anything else is refused before the server is asked.
  if (!CATIsSinglePathComponent(usParameterFile.ConvertToStdString())) {
    KDNError* pRefusal = new KDNError("KDNExternalApi.StructureDocumentNotInExchangeFolder", "KDNUserMessages");
    pRefusal->SetNLSParameters(1, usParameterFile);
    pMessages->Append(pRefusal->GetNLSMessage());
    pRefusal->Release();
    return E_FAIL;
  }

  KDNToCatiaCmd* pCmd = new (std::nothrow) KDNToCatiaCmd(FALSE, "KDNToCatiaCmd");
  KDN_CHECK_ASSERT(pCmd != NULL);
  pCmd->SetParametersFromSender(usParameterFile);
  KDNIRepNode_var spIRepNodeOnRoot;
  // The task shows its failures itself (in batch mode: the messages taken
  // below).
  const HRESULT hrTask = pCmd->PerformTask(nullptr, nullptr, &spIRepNodeOnRoot);
  KDNErrorUtil::ForgetError(hrTask);
  // The command has done its work: it ends once control is back in the
  // loop, with the load context it shared with the load and the container of
  // the root rep node read below.
  pCmd->RequestDelayedDestruction();

  if (SUCCEEDED(hrTask) && !!spIRepNodeOnRoot) {
    KDNIPdmNode_var spIPdmNodeOnRoot;
    KDN_CHECK_HR(spIRepNodeOnRoot->GetPdmNode(&spIPdmNodeOnRoot, TRUE, nullptr), "spIRepNodeOnRoot->GetPdmNode");
    KDNIPdmObjNode_var spIPdmObjNodeOnRoot(spIPdmNodeOnRoot);
    KDN_CHECK_VAR(spIPdmObjNodeOnRoot);
    CATBoolean bIsPartNode = FALSE;
    CATUnicodeString usPartNumber;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnRoot, &bIsPartNode, &usPartNumber),
                 "KDNPdmGraphUtil::IsPartNode");
    if (!bIsPartNode) {
      KDN_CHECK_HR(KDNFileUtil::GetFileName(spIRepNodeOnRoot, pusFileNameOfRootProduct), "KDNFileUtil::GetFileName");
    } else {
      unsigned char bExists = FALSE;
      KDNIRepNode_var spIRepNodeOnMainFile;
      KDN_CHECK_HR(KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNodeOnRoot, &bExists, &spIRepNodeOnMainFile,
                                                                   nullptr, nullptr),
                   "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
      if (bExists) {
        KDN_CHECK_HR(KDNFileUtil::GetFileName(spIRepNodeOnMainFile, pusFileNameOfRootProduct),
                     "KDNFileUtil::GetFileName");
      } else {
        // A part without a CATIA file: the name its empty document gets.
        CATUnicodeString usDocumentType;
        KDN_CHECK_HR_THROW(KDNSchemaUtil::GetFilteredModelsForPartClassInfo(spIPdmObjNodeOnRoot, &usDocumentType),
                           "KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
        *pusFileNameOfRootProduct = usPartNumber + "." + usDocumentType;
      }
    }
  }

  HRESULT hrResult = S_OK;
  KDN_CHECK_HR(TakeBatchModeMessages(pMessages, &hrResult), "KDNExternalApi::TakeBatchModeMessages");
  return hrResult;
}
