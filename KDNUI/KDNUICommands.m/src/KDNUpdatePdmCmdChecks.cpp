// The update-PDM command's checks of the session's files before the update:
// repeated file names, the PDM file data sent before the update, and the PDM
// file node of a product's CATIA file.

#include "KDNUpdatePdmCmd.h"

#include <map>
#include <string>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATListPtrCATDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"

namespace {

bool UpdChkSettingIsTrue(const char* pcSetting) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(pcSetting, &usValue) && usValue.Compare("true") != 0;
}

}  // namespace

HRESULT KDNUpdatePdmCmd::CheckForRepeatedlyOccurringFilenames() {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::CheckForRepeatedlyOccurringFilenames");
  if (!UpdChkSettingIsTrue("CheckForRepeatedlyOccurringFilenames")) KDN_RETURN_OK;
  CATListPtrCATDocument Documents;
  KDN_CHECK_HR(KDNDocUtil::GetPsnDocumentsInSession(&Documents, TRUE, TRUE, FALSE),
               "KDNDocUtil::GetPsnDocumentsInSession");
  // File name (exact, letter case counts) -> documents met under it.
  std::map<std::string, int> DocumentsOfName;
  CATListValCATUnicodeString RepeatedNames;
  for (int i = 1; i <= Documents.Size(); i++) {
    CATDocument* pDocument = Documents[i];
    if (!pDocument) continue;
    const CATUnicodeString usPath = pDocument->StorageName();
    if (!KDNFileUtil::FileHasExtension(usPath, usCATPART) && !KDNFileUtil::FileHasExtension(usPath, usCATPRODUCT))
      continue;
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName), "KDNFileUtil::GetFileNameFromPathString");
    KDNIPdmNode_var spIPdmNodeOnFile;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmFileForFileName(KDNIPdmUpdCtx_var(), usFileName, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !spIPdmNodeOnFile) continue;
    CATIProduct_var spIProductOnRoot;
    const HRESULT hrRoot = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    KDNErrorUtil::ForgetError(hrRoot);
    if (FAILED(hrRoot) || !spIProductOnRoot) continue;
    KDN_TRACE("file ", usFileName, " part number ", spIProductOnRoot->GetPartNumber());
    // Every further document of a name is reported, whatever its part
    // number: two documents of one file name cannot both be uploaded.
    if (DocumentsOfName[usFileName.ConvertToStdString()]++ > 0) RepeatedNames.Append(usFileName);
  }
  if (RepeatedNames.Size() == 0) KDN_RETURN_OK;
  CATError* pMessage = KDNMessageUtil::RepeatedlyOccurringFilenames(RepeatedNames);
  KDNCmd::PromptCaughtError(pMessage, __FILE__, __LINE__);
  if (pMessage) pMessage->Release();
  KDN_RETURN_FAIL;
}

HRESULT KDNUpdatePdmCmd::CheckRefreshBeforeUpdate() {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::CheckRefreshBeforeUpdate");
  if (!UpdChkSettingIsTrue("RefreshBeforeUpdate")) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var PdmNodes;
  CATIProduct_var spIProductOnRoot;
  const HRESULT hr = KDNDocUtil::GetCurrentDocumentInformation(&spIProductOnRoot);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIProductOnRoot) {
    KDN_CHECK_HR(KDNPsnTreeUtil::GetUniquePdmNodesOfPsnStructure(spIProductOnRoot, &PdmNodes),
                 "KDNPsnTreeUtil::GetUniquePdmNodesOfPsnStructure");
  } else {
    CATFrmWindow* pFrmWindow = nullptr;
    const HRESULT hrWindow = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
    KDNErrorUtil::ForgetError(hrWindow);
    if (SUCCEEDED(hrWindow) && pFrmWindow) {
      CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
      KDN_CHECK_ASSERT(pFrmEditor != NULL);
      unsigned char bExistsInPdm = FALSE;
      KDNIPdmNode_var spIPdmNodeOnFile;
      KDN_CHECK_HR(KDNDocUtil::DocumentExistsInPdm(pFrmEditor, KDNIPdmUpdCtx_var(), &bExistsInPdm, &spIPdmNodeOnFile),
                   "KDNDocUtil::DocumentExistsInPdm");
      if (bExistsInPdm && !!spIPdmNodeOnFile) PdmNodes.Append(spIPdmNodeOnFile);
    }
  }
  KDN_CHECK_HR(SendFileDataBeforeUpdate(PdmNodes), "SendFileDataBeforeUpdate");
  KDN_RETURN_OK;
}

HRESULT KDNUpdatePdmCmd::SendFileDataBeforeUpdate(const CATListValCATBaseUnknown_var& PdmNodes) {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::SendFileDataBeforeUpdate");
  KDN_TRACE("PDM nodes for \"RefreshBeforeUpdate\": ", PdmNodes.Size());
  // A synchronous request of the nodes' file data alone: no links, no
  // products, nothing written back into CATIA.
  CATListValCATBaseUnknown_var CatiaFilePdmNodes = PdmNodes;
  const CATListValKDNCatiaLinkInfo NoLinkInfos;
  const CATListValCATBaseUnknown_var NoPsnNodes;
  const CATListValCATUnicodeString NoIdentifiers;
  KDN_CHECK_HR(KDNUpdateUtil::UpdatePdmFileData(&CatiaFilePdmNodes, NoLinkInfos, NoPsnNodes, NoLinkInfos,
                                                CATUnicodeString(), FALSE, FALSE, FALSE, nullptr,
                                                "RefreshBeforeUpdate", nullptr, FALSE, KDNIUpdatePdmMgr_var(), nullptr,
                                                nullptr, NoIdentifiers, NoIdentifiers, nullptr, NoIdentifiers),
               "KDNUpdateUtil::UpdatePdmFileData");
  KDN_RETURN_OK;
}

HRESULT KDNUpdatePdmCmd::GetCorrespondingPdmNode(const CATIProduct_var& spIProduct,
                                                 KDNIPdmNode_var* pspPdmNodeOnCorrespondingNode) {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::GetCorrespondingPdmNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pspPdmNodeOnCorrespondingNode != NULL);
  *pspPdmNodeOnCorrespondingNode = NULL_var;
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, pspPdmNodeOnCorrespondingNode, FALSE),
               "spILinkToKdn->CatiaFilePdmNodeExists");
  KDN_TRACE("CatiaFilePdmNodeExists: ", bExists ? "true" : "false", ", node: ",
            KDNTraceUtil::GetNodeString(CATBaseUnknown_var(*pspPdmNodeOnCorrespondingNode)));
  KDN_CHECK_VAR(*pspPdmNodeOnCorrespondingNode);
  KDN_RETURN_OK;
}
