// CATIA file attributes after an update of PDM file data: the server's answer
// read into the graph, tree nodes redrawn, updated nodes reported, and the
// record of downloaded files brought up to date with the PDM's last-update
// time stamps and the files' present time stamps.

#include <sys/stat.h>

#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMsgCatalog.h"
#include "CATUnicodeString.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// Gives the file back its owner's write permission (the Windows "normal"
// attributes) so that the user can edit it again. The outcome is traced only.
void FaMakeWritable(const CATUnicodeString& usPath) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp");
  struct stat Status;
  const char* pcPath = usPath.ConvertToChar();
  if (::stat(pcPath, &Status) != 0) {
    KDN_TRACE("cannot read the permissions of '", usPath, "'");
    return;
  }
  if (::chmod(pcPath, (Status.st_mode & 07777) | S_IWUSR) != 0) {
    KDN_TRACE("cannot make '", usPath, "' writable");
    return;
  }
  KDN_TRACE("'", usPath, "' is writable");
}

// Whether files recorded for the node are made writable: only with
// asynchronous PDM requests, and only when the node allows editing (a file
// the user may no longer change stays as the check-in left it).
HRESULT FaMakeFilesWritable(const KDNIPdmObjNode_var& spIPdmObjNode, unsigned char* pbMakeWritable) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp");
  *pbMakeWritable = FALSE;
  if (!KDNSchemaUtil::AsyncPdmRequest("")) KDN_RETURN_OK;
  unsigned char bIsEditAllowed = FALSE;
  const HRESULT hr = KDNInfoUtil::PdmObjectIsEditAllowed(KDNIPdmNode_var(spIPdmObjNode), &bIsEditAllowed, FALSE);
  if (FAILED(hr)) {
    // A node without edit permission keeps its files as they are.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no edit permission on the node: its files stay as they are");
    KDN_RETURN_OK;
  }
  *pbMakeWritable = bIsEditAllowed ? TRUE : FALSE;
  if (!bIsEditAllowed) KDN_TRACE("the node does not allow editing: its files stay as they are");
  KDN_RETURN_OK;
}

// The record of downloaded files after an update of the node whose PDM
// last-update time stamp is already read: its CATIA file and its specific
// CAD files get that time stamp and their present file times.
HRESULT FaUpdateLastPdmUpdateTimeStamp(const KDNIPdmObjNode_var& spIPdmObjNode, const KDNIPdmNode_var& spIPdmNode,
                                       const CATUnicodeString& usPdmDate) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp");
  const KDNINode_var spINode(spIPdmObjNode);
  KDN_CHECK_VAR(spINode);

  unsigned char bMakeWritable = FALSE;
  HRESULT hr = FaMakeFilesWritable(spIPdmObjNode, &bMakeWritable);
  KDN_CHECK_HR(hr, "FaMakeFilesWritable");

  // The file must be in the exchange folder with a readable modification
  // time; otherwise the object counts as one without a file.
  CATUnicodeString usFileDate;
  hr = KDNFileUtil::GetLastModificationFromCatiaFileKdnNode(spINode, &usFileDate);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // Told to the user in words of the catalogue, not in the program's own.
    hr = KDNGlobVarsUtil::AddWarningToInfoListDialog(CATMsgCatalog::BuildMessage(
        "KDNUserMessages", "FileObjectWithoutFile", nullptr, 0,
        "The file of a file object is not in the exchange folder: its update time was not recorded."));
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddWarningToInfoListDialog");
  } else {
    CATUnicodeString usCatiaFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usCatiaFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    if (bMakeWritable) {
      CATUnicodeString usPath;
      hr = KDNFileUtil::CreateExMapFilePath(usCatiaFileName, &usPath);
      KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
      FaMakeWritable(usPath);
    }
    hr = KDNGlobVarsUtil::SetDownloadedFileInformation(usCatiaFileName, usPdmDate);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetDownloadedFileInformation");
  }

  CATListValCATUnicodeString FileNames, TimeStamps;
  hr = KDNInfoUtil::GetSpecificCadFileInfos(spIPdmObjNode, &FileNames, &TimeStamps, FALSE);
  if (FAILED(hr) || FileNames.Size() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDN_CHECK_ASSERT(FileNames.Size() == TimeStamps.Size());
  for (int i = 1; i <= FileNames.Size(); i++) {
    if (bMakeWritable) {
      CATUnicodeString usPath;
      hr = KDNFileUtil::CreateExMapFilePath(FileNames[i], &usPath);
      KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
      FaMakeWritable(usPath);
    }
    hr = KDNGlobVarsUtil::SetDownloadedFileInformation(FileNames[i], TimeStamps[i]);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetDownloadedFileInformation");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNPdmGraphUtil::UpdateCatiaFileAttrsFromPdm(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                     unsigned char bUpdateCatiaFileAttrs,
                                                     unsigned char bAddUpdatedNodeInfo,
                                                     CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                     CATListValCATBaseUnknown_var* pPdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateCatiaFileAttrsFromPdm");
  // The answer is read in batch mode too: later loads of the same run compare
  // against the versions and time stamps it brings. Its nodes are written
  // into as soon as they are read (time stamps, flags of the run), so none
  // is kept on an earlier element and no element of it is filed for a later
  // comparison.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadObjs, ReadRels;
  {
    struct KeepScope {
      const KDNIPdmNodeCont_var& spIPdmNodeCont;
      ~KeepScope() { spIPdmNodeCont->SetKeepUnchangedNodes(TRUE); }
    } Scope{spIPdmNodeCont};
    spIPdmNodeCont->SetKeepUnchangedNodes(FALSE);
    hr = UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadObjs, &ReadRels, &spIPdmNodeCont);
  }
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");

  // Batch mode has no information-list window: the session object is asked
  // for only when updated nodes are to be reported.
  KDNIGlobal_var spIGlobal;
  if (!KDNGlobVarsUtil::GetUseBatchMode() || bAddUpdatedNodeInfo) {
    hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
    KDN_CHECK_VAR(spIGlobal);
  }

  for (int i = 1; i <= ReadObjs.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(ReadObjs[i]);
    KDN_CHECK_VAR(spIPdmNode);
    if (bAddUpdatedNodeInfo) {
      hr = spIGlobal->AddUpdatedPdmNodeInfo(spIPdmNode);
      KDN_CHECK_HR(hr, "spIGlobal->AddUpdatedPdmNodeInfo");
    }
    hr = spIPdmNode->RedrawRepNodes(FALSE);
    KDN_CHECK_HR(hr, "spIPdmNode->RedrawRepNodes");
    if (!bUpdateCatiaFileAttrs) continue;

    const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    if (!spIPdmObjNode) continue;
    CATBoolean bIsCatiaFileNode = FALSE;
    KDNCatiaFileClass CatiaFileClass = KDN_CATIAFILECLASS_INVALID;
    hr = IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode, NULL, &CatiaFileClass);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    if (!bIsCatiaFileNode) {
      KDN_TRACE("not a CATIA file node: ", spIPdmNode->GetPdmKey());
      continue;
    }
    // The CATIA file name as the exchange folder knows the file (a document of
    // another authoring tool by its external name); an empty name counts.
    CATUnicodeString usCatiaFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usCatiaFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    if (usCatiaFileName.GetLengthInChar() > 0) {
      CATUnicodeString usLastUpdate;
      hr = KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNode, &usLastUpdate);
      if (SUCCEEDED(hr) && usLastUpdate.GetLengthInChar() > 0) {
        unsigned char bFileExistsInExMap = FALSE;
        hr = KDNFileUtil::FileExistsInExMap(usCatiaFileName, &bFileExistsInExMap, NULL);
        KDN_CHECK_HR(hr, "KDNFileUtil::FileExistsInExMap");
        if (bFileExistsInExMap) {
          hr = UpdateLastPdmUpdateTimeStamp(spIPdmObjNode);
          KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp");
        }
      } else {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("no \"KdnLastUpdate\" on '", usCatiaFileName, "': its time stamp is not updated");
      }
    }
    if (CatiaFileClass == KDN_CATIAFILECLASS_CATDRAWING) {
      hr = UpdateCatDrawingProperties(spIPdmObjNode, NULL);
      KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::UpdateCatDrawingProperties");
      KDNErrorUtil::ForgetError(hr);
    }
  }

  hr = KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile("KDNDownloadedFiles.xml");
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile");

  if (pPdmObjNodes) *pPdmObjNodes = ReadObjs;
  if (pPdmRelNodes) *pPdmRelNodes = ReadRels;

  if (bAddUpdatedNodeInfo) {
    for (int i = 1; i <= ReadRels.Size(); i++) {
      const KDNIPdmNode_var spIPdmNodeOnRel(ReadRels[i]);
      KDN_CHECK_VAR(spIPdmNodeOnRel);
      hr = spIGlobal->AddUpdatedPdmNodeInfo(spIPdmNodeOnRel);
      KDN_CHECK_HR(hr, "spIGlobal->AddUpdatedPdmNodeInfo");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp(const KDNIPdmObjNode_var& spIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp");
  const KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usPdmDate;
  HRESULT hr = KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNode, &usPdmDate);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetLastModificationDateFromPdm");
  hr = FaUpdateLastPdmUpdateTimeStamp(spIPdmObjNode, spIPdmNode, usPdmDate);
  KDN_CHECK_HR(hr, "FaUpdateLastPdmUpdateTimeStamp");
  KDN_RETURN_OK;
}
