// The files a root drawing shows, added to the files a load decides on: one
// file object per CATIA file name, the most recent generation.

#include <map>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILoadCtx.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNLoadMode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The generation as an unsigned number; a text that is no number counts as 0.
HRESULT DlDrwGeneration(const KDNIPdmNode_var& spIPdmNode, unsigned int* pGeneration) {
  CATUnicodeString usGeneration;
  if (!spIPdmNode) return E_FAIL;
  const HRESULT hr = spIPdmNode->GetStringAttributeValue("generation", &usGeneration);
  if (FAILED(hr)) return hr;
  *pGeneration = 0;
  if (usGeneration.ConvertToNum(pGeneration, "%u") != 1) *pGeneration = 0;
  return S_OK;
}

HRESULT DlDrwTellNotLoaded(const KDNIPdmObjNode_var& spIPdmObjNode) {
  CATError* pMessage = KDNMessageUtil::MoreRecentDrawingDownloaded(spIPdmObjNode, KDN_MESSAGE_TYPE_INFORMATION);
  return KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE);
}

}  // namespace

HRESULT KDNFileUtil::AddFilesLinkedToRootDrawing(const KDNIPdmNode_var& spIPdmNodeOnRootFile,
                                                 unsigned char bLoadWithLinks, KDNILoadCtx_var* pspILoadCtx,
                                                 KDNLoadMode LoadMode, CATListValCATBaseUnknown_var* pWorkingList) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  KDN_CHECK_ASSERT(pWorkingList != NULL);
  CATListValCATBaseUnknown_var LinkedDrawingsToDownload;
  if (!spIPdmNodeOnRootFile) {
    KDN_TRACE("spIPdmNodeOnRootFileKdnNode is NULL_var");
  } else {
    KDN_TRACE("spIPdmNodeOnRootFileKdnNode:'", KDNTraceUtil::GetNodeString(spIPdmNodeOnRootFile), "'");
    // The file names the load holds already (only a load with links drops
    // linked files for them).
    std::map<std::string, int> LoadedNames;
    if (bLoadWithLinks) {
      for (int i = 1; i <= pWorkingList->Size(); i++) {
        KDNIPdmObjNode_var spIPdmObjNode = (*pWorkingList)[i];
        KDN_CHECK_VAR(spIPdmObjNode);
        CATUnicodeString usName;
        const HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmObjNode, &usName, 1);
        KDNErrorUtil::ForgetError(hr);
        if (SUCCEEDED(hr) && usName.GetLengthInChar() > 0) LoadedNames[usName.ConvertToStdString()] = 1;
      }
    }
    CATListValCATBaseUnknown_var Linked;
    KDN_CHECK_HR(GetLinkedFilesForDrawingObjects(spIPdmNodeOnRootFile, bLoadWithLinks, &Linked, pspILoadCtx, LoadMode),
                 "KDNFileUtil::GetLinkedFilesForDrawingObjects");
    KDN_TRACE("LinkedDrawingsToDownload.Size():", Linked.Size());

    // The chosen object per file name, in the order the names first came.
    std::map<std::string, int> ChosenIndex;
    std::vector<KDNIPdmObjNode_var> Chosen;
    for (int i = 1; i <= Linked.Size(); i++) {
      KDNIPdmObjNode_var spIPdmObjNode = Linked[i];
      KDN_CHECK_VAR(spIPdmObjNode);
      KDN_TRACE("spIPdmObjNodeOnDrw (", i, "/", Linked.Size(), "):'", KDNTraceUtil::GetNodeString(spIPdmObjNode), "'");
      CATUnicodeString usName;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmObjNode, &usName, 1),
                   "KDNInfoUtil::GetCatiaFileNameFromPdm");
      const std::string sName = usName.ConvertToStdString();
      if (LoadedNames.count(sName)) continue;
      const auto Found = ChosenIndex.find(sName);
      if (Found == ChosenIndex.end()) {
        ChosenIndex[sName] = static_cast<int>(Chosen.size());
        Chosen.push_back(spIPdmObjNode);
        continue;
      }
      KDNIPdmObjNode_var& spChosen = Chosen[Found->second];
      KDN_CHECK_VAR(spChosen);
      KDNIPdmNode_var spIPdmNodeChosen = spChosen, spIPdmNodeEntry = spIPdmObjNode;
      KDN_CHECK_VAR(spIPdmNodeChosen);
      KDN_CHECK_VAR(spIPdmNodeEntry);
      if (spIPdmNodeChosen->GetPdmKey() == spIPdmNodeEntry->GetPdmKey()) continue;
      unsigned int ChosenGeneration = 0, EntryGeneration = 0;
      KDN_CHECK_HR(DlDrwGeneration(spIPdmNodeChosen, &ChosenGeneration), "GetGeneration");
      KDN_CHECK_HR(DlDrwGeneration(spIPdmNodeEntry, &EntryGeneration), "GetGeneration");
      if (ChosenGeneration < EntryGeneration) {
        const KDNIPdmObjNode_var spNotLoaded = spChosen;
        spChosen = spIPdmObjNode;
        KDN_CHECK_HR(DlDrwTellNotLoaded(spNotLoaded), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      } else if (EntryGeneration < ChosenGeneration) {
        KDN_CHECK_HR(DlDrwTellNotLoaded(spIPdmObjNode), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      }
    }
    for (const KDNIPdmObjNode_var& spChosen : Chosen) LinkedDrawingsToDownload.Append(spChosen);
  }
  if (pspILoadCtx && !!*pspILoadCtx) {
    const HRESULT hr = (*pspILoadCtx)->SetAttr("LinkedDrawingsToOpen", LinkedDrawingsToDownload);
    KDN_CHECK_HR_TRACE(hr, "spILoadCtx->SetAttr");
    KDNErrorUtil::ForgetError(hr);
  }
  pWorkingList->Append(LinkedDrawingsToDownload);
  KDN_RETURN_OK;
}
