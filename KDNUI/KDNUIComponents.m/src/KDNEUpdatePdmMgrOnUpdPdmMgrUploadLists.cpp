// The upload lists: one entry per design table, product node and derived file.
//
// Eight parallel lists, entry i of each describing one file: the CAD item's
// key, the file item's key, the exchange-folder path, the create-new-version
// value, the new-version flag, the attribute or relation carrying the file,
// the CATIA part number and the parameters for creating a multishape.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "CATDocument.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTable.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNWarning.h"

namespace {

// The value of a KdnInfo entry of a PDM node, "-" when it cannot be read.
CATUnicodeString UplKdnInfoOrDash(const KDNIPdmNode_var& spIPdmNode, const char* pcEntry) {
  // A successful read of an empty entry returns the empty string, so the dash stands for a failed
  // read alone. The failure ends here, and callers go on with the dash as an ordinary value.
  CATUnicodeString usValue;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(pcEntry, &usValue, FALSE, NULL, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return "-";
  }
  return usValue;
}

// The attribute or relation that carries a file, read by its getter; empty
// when the session lacks it, where the getter would raise.
CATUnicodeString UplSessionAttr(const char* pcName, CATUnicodeString (*pGetter)()) {
  // The getter comes in as a function pointer so that it runs only after the name was found.
  // Passing its result instead would call it before the test and raise for a session without the
  // attribute.
  return KDNPdmSessionUtil::PdmSessionStringAttrExists(pcName) ? pGetter() : CATUnicodeString();
}

// The parameters for creating a multishape that the run's context holds for
// the exchange-folder file, empty when it holds none (the usual case: the
// look-up of a missing entry makes no error object).
CATUnicodeString UplMultishapeParameters(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usExMapFilePath) {
  if (!spIPdmUpdCtx) return CATUnicodeString();
  CATBoolean bFound = FALSE;
  // The path string itself is the key into the context, so callers must pass the final
  // exchange-folder path of the entry, after every replacement of it.
  const CATUnicodeString usParameters = spIPdmUpdCtx->GetAttrVal(usExMapFilePath, &bFound);
  return bFound ? usParameters : CATUnicodeString();
}

// The message of two design-table files that stand for one PDM object (or
// one file for two objects): both named, the second left out of the upload.
void UplReportDesignTableConflict(const CATUnicodeString& usFirst, const CATUnicodeString& usSecond) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetDesignTableInfoFromPsnNodes");
  KDN_TRACE("design tables '", usFirst, "' and '", usSecond, "' stand for one PDM object; '", usSecond,
            "' is not uploaded");
  KDNWarning* pWarning = new KDNWarning("GetDesignTableInfoFromPsnNodes.DesignTablesOfOnePdmObject", "KDNUpdatePdmMgr");
  pWarning->SetNLSParameters(2, usFirst, usSecond);
  // A failure to add the message is only traced: the conflict is already settled by leaving the
  // second one out, and the collecting goes on either way.
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
}

// The eight upload lists must be given; the first missing one is named.
HRESULT UplCheckLists(CATListValCATUnicodeString* pPdmKeyList, CATListValCATUnicodeString* pFileInfoList,
                      CATListValCATUnicodeString* pExMapFilePathList, CATListValCATUnicodeString* pCreateNewVersionList,
                      CATListValCATUnicodeString* pNewVersionList, CATListValCATUnicodeString* pItemPropertyList,
                      CATListValCATUnicodeString* pCatiaPartNumberList,
                      CATListValCATUnicodeString* pParametersForCreateMultishapeList) {
  // The callers run these checks before they append anything. A null list found halfway through an
  // entry would leave the lists with different lengths, and entry i would no longer describe one
  // file.
  KDN_CHECK_ASSERT(pPdmKeyList != NULL);
  KDN_CHECK_ASSERT(pFileInfoList != NULL);
  KDN_CHECK_ASSERT(pExMapFilePathList != NULL);
  KDN_CHECK_ASSERT(pCreateNewVersionList != NULL);
  KDN_CHECK_ASSERT(pNewVersionList != NULL);
  KDN_CHECK_ASSERT(pItemPropertyList != NULL);
  KDN_CHECK_ASSERT(pCatiaPartNumberList != NULL);
  KDN_CHECK_ASSERT(pParametersForCreateMultishapeList != NULL);
  KDN_RETURN_OK;
}

}  // namespace

// Walks the writable nodes and appends one entry for the file of each node, followed by one entry
// per derived file saved from its document. A node whose data cannot be obtained ends the whole
// method, with the entries of earlier nodes still in the lists, while a failure to save derived
// files costs only those files.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessPsnNodesForUpdate(
    CATListValCATUnicodeString* pPdmKeyList, CATListValCATUnicodeString* pFileInfoList,
    CATListValCATUnicodeString* pExMapFilePathList, CATListValCATUnicodeString* pCreateNewVersionList,
    CATListValCATUnicodeString* pNewVersionList, CATListValCATUnicodeString* pItemPropertyList,
    CATListValCATUnicodeString* pCatiaPartNumberList, CATListValCATUnicodeString* pParametersForCreateMultishapeList) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessPsnNodesForUpdate");
  const HRESULT hrLists = UplCheckLists(pPdmKeyList, pFileInfoList, pExMapFilePathList, pCreateNewVersionList,
                                        pNewVersionList, pItemPropertyList, pCatiaPartNumberList,
                                        pParametersForCreateMultishapeList);
  if (FAILED(hrLists)) return hrLists;

  CATUnicodeString usDerivedFileFormat;
  // A failed read is not an error for the upload. As long as the format string is empty, the
  // format list stays empty too, and the loop below lists only the nodes' own files.
  HRESULT hr = KDNPdmSessionUtil::GetDerivedFileFormat(&usDerivedFileFormat);
  KDNErrorUtil::ForgetError(hr);
  CATListValCATUnicodeString DerivedFileFormats;
  unsigned char bDerivedFilesForDrawings = FALSE;
  if (usDerivedFileFormat.GetLengthInChar() > 0) {
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usDerivedFileFormat, ",", &DerivedFileFormats),
                 "KDNStringUtil::ConvertStringToList");
    // The match must be at position 0, so the format has to begin with the document type. With
    // "CATPart|stp,CATDrawing|pdf" the first entry does not match, the second does, and the flag
    // is set for the whole run.
    for (int i = 1; i <= DerivedFileFormats.Size(); i++)
      if (DerivedFileFormats[i].SearchSubString("CATDrawing|") == 0) {
        bDerivedFilesForDrawings = TRUE;
        break;
      }
  }
  const unsigned char bUseMultishape = KDNPdmSessionUtil::UseMultishape();

  CATListValCATUnicodeString DerivedFileNames, DerivedFilePaths, DerivedFileItemProperties;
  int iPosition = 0, iCount = 0;
  // Next moves iPosition forward itself and returns null after the last entry, so the position
  // must start at 0 and must not be changed in the loop body.
  while (KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
    // This is a reference into the table, not a copy: the document path set further down changes
    // the stored node.
    KDNPsnNodeForUpdate& Node = pValue->GetValue();
    KDN_TRACE("node ", ++iCount, ": ", Node.ToString(FALSE));
    CATUnicodeString usCadItemPdmKey, usFileItemPdmKey, usExMapFilePath, usCreateNewVersion, usNewVersion, usFileInfo,
        usCatiaPartNumber;
    // The seven values are fetched completely before the first append, so a node that fails here
    // adds to none of the lists and their lengths stay equal.
    hr = GetClientFileTransceiverData(Node, &usCadItemPdmKey, &usFileItemPdmKey, &usExMapFilePath, &usCreateNewVersion,
                                      &usNewVersion, &usFileInfo, &usCatiaPartNumber);
    KDN_CHECK_HR(hr, "GetClientFileTransceiverData");
    pPdmKeyList->Append(usCadItemPdmKey);
    pFileInfoList->Append(usFileItemPdmKey);
    pExMapFilePathList->Append(usExMapFilePath);
    pCreateNewVersionList->Append(usCreateNewVersion);
    pNewVersionList->Append(usNewVersion);
    pItemPropertyList->Append(usFileInfo);
    pCatiaPartNumberList->Append(usCatiaPartNumber);
    pParametersForCreateMultishapeList->Append(UplMultishapeParameters(m_spIPdmUpdCtx, usExMapFilePath));
    // Remembers which node the path came from, so that GetUploadedFileNodeKey can later lead from
    // an uploaded file back to its node.
    NoteUploadedFile(usExMapFilePath, pValue->GetKey());

    unsigned char bHasSpecificCadFiles = FALSE;
    // With multishape in use, a CAD item that lists specific CAD files gets no derived files. The
    // look-up uses the key as GetClientFileTransceiverData returned it, which for a multishape
    // node may be the corresponding CAD item and not the node's own.
    if (bUseMultishape) {
      KDNIPdmNodeCont_var spIPdmNodeCont;
      KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                   "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
      KDN_CHECK_VAR(spIPdmNodeCont);
      KDNIPdmNode_var spIPdmNodeOnCadItem;
      CATBoolean bFound = FALSE;
      KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usCadItemPdmKey, &spIPdmNodeOnCadItem, &bFound),
                   "spIPdmNodeCont->GetPdmNodeByKey");
      // A CAD item without a node in the container, or whose entry cannot be read, counts as
      // having no specific CAD files, so its derived files are still made.
      if (bFound && !!spIPdmNodeOnCadItem) {
        CATUnicodeString usSpecificCadFiles;
        hr = spIPdmNodeOnCadItem->GetKdnInfoAttr("KdnSpecificCadFiles", &usSpecificCadFiles, FALSE, NULL, TRUE);
        KDNErrorUtil::ForgetError(hr);
        if (SUCCEEDED(hr) && usSpecificCadFiles.GetLengthInChar() > 0) bHasSpecificCadFiles = TRUE;
      }
    }
    // The node's own file is already in the lists at this point; continuing here drops only the
    // derived files.
    if (bHasSpecificCadFiles || DerivedFileFormats.Size() == 0) continue;

    KDN_TRACE("exchange-folder path: '", usExMapFilePath, "'");
    CATUnicodeString usExMapFileName, usExtension;
    KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usExMapFilePath, &usExMapFileName),
                 "KDNFileUtil::GetFileNameFromPathString");
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usExMapFileName, &usExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    // A structure archive keeps its path: the exchange-folder file is the
    // packed archive, not the document.
    if (usExtension != usRVQARCHIVE)
      KDN_CHECK_HR_THROW(Node.SetDocumentFilePath(usExMapFilePath), "PsnNodeForUpdate.SetDocumentFilePath");
    CATDocument* pDocument = NULL;
    KDN_CHECK_HR(Node.GetCatDocPtrInSession(&pDocument), "PsnNodeForUpdate.GetCatDocPtrInSession");
    CATUnicodeString usDocType;
    KDN_CHECK_HR(KDNDocUtil::GetDocumentType(pDocument, &usDocType), "KDNDocUtil::GetDocumentType");
    // The PDM attributes go into the drawing before the derived files are saved from it below, so
    // that those files are made from the updated drawing. This is done only if some format asks
    // for files from drawings.
    if (bDerivedFilesForDrawings && usDocType == "CATDrawing") {
      KDNIPdmNode_var spIPdmNodeOnFile;
      KDN_CHECK_HR(Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile),
                   "PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
      unsigned char bChanged = FALSE;
      KDN_CHECK_HR(KDNDrawingUtil::SetDrawingAttributesFromPdm(spIPdmNodeOnFile, pDocument,
                                                               KDN_DRW_ATTR_MODIF_ONLY_CREATE_NEW, &bChanged),
                   "KDNDrawingUtil::SetDrawingAttributesFromPdm");
      // The document in the session has now moved ahead of the file in the exchange folder, so
      // that file is saved again. If this fails, the run continues with the entry already listed.
      if (bChanged) {
        hr = KDNUpdateUtil::SaveFileInExMap(Node);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          KDN_TRACE("KDNUpdateUtil::SaveFileInExMap failed !");
        }
      }
    }
    hr = KDNUpdateUtil::SaveDerivedFilesInExMap(pDocument, usDocType, DerivedFileFormats, &DerivedFileNames,
                                                &DerivedFilePaths, &DerivedFileItemProperties);
    // The user gets a warning that names the file item, and the loop goes on to the next node. The
    // entry of the node's own file stays in the lists.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                             KDNMessageUtil::CreatingDerived2DFilesFailedWarning(usFileItemPdmKey), TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      continue;
    }
    // A derived file shares the CAD item key, both version values and the part number with its
    // node's file, and differs in name, path, item property and multishape parameters. A node with
    // two derived files thus adds three entries in a row. The CATIA lists count from 1.
    for (int j = 1; j <= DerivedFileNames.Size(); j++) {
      pPdmKeyList->Append(usCadItemPdmKey);
      // A derived file has its file name in this list, where the node's own file has the key of
      // its file item.
      pFileInfoList->Append(DerivedFileNames[j]);
      pExMapFilePathList->Append(DerivedFilePaths[j]);
      pCreateNewVersionList->Append(usCreateNewVersion);
      pNewVersionList->Append(usNewVersion);
      pItemPropertyList->Append(DerivedFileItemProperties[j]);
      pCatiaPartNumberList->Append(usCatiaPartNumber);
      pParametersForCreateMultishapeList->Append(UplMultishapeParameters(m_spIPdmUpdCtx, DerivedFilePaths[j]));
      // Derived files are noted under the key of the same node, so several paths can lead back to
      // one node.
      NoteUploadedFile(DerivedFilePaths[j], pValue->GetKey());
    }
  }
  KDN_RETURN_OK;
}

// Goes through the design tables of all given nodes, copies the accepted ones to the exchange
// folder and appends their file names and PDM object names to two parallel lists. These lists are
// the input that ProcessDesignTablesForUpdate expects. Tables that may not be edited and
// conflicting ones are left out without failing the call.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetDesignTableInfoFromPsnNodes(
    const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
    CATListValCATUnicodeString* pDirtyDesignTableFileNames, CATListValCATUnicodeString* pDirtyDesignTablePdmObjNames) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetDesignTableInfoFromPsnNodes");
  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  // This return comes before the null checks, so with design tables switched off the lists are
  // neither needed nor touched.
  if (!bUseDesignTables) KDN_RETURN_OK;
  KDN_CHECK_ASSERT(pDirtyDesignTableFileNames != NULL);
  KDN_CHECK_ASSERT(pDirtyDesignTablePdmObjNames != NULL);
  KDN_CHECK_ASSERT(pDirtyDesignTableFileNames->Size() == pDirtyDesignTablePdmObjNames->Size());

  // One entry per pair of file name and PDM object name; a file name met
  // with another object, or an object met with another file name, is a
  // conflict (two files cannot be one PDM file). The lists may hold the
  // entries of an earlier call.
  std::set<std::pair<std::string, std::string>> Recorded;
  std::map<std::string, std::string> FileOfObject, ObjectOfFile;
  for (int i = 1; i <= pDirtyDesignTableFileNames->Size(); i++) {
    const std::string File = (*pDirtyDesignTableFileNames)[i].ConvertToStdString();
    const std::string Object = (*pDirtyDesignTablePdmObjNames)[i].ConvertToStdString();
    Recorded.insert({File, Object});
    // Unlike an assignment, emplace keeps the first value for a key, so a conflict is later
    // reported against the file that was recorded first.
    FileOfObject.emplace(Object, File);
    ObjectOfFile.emplace(File, Object);
  }

  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = PsnNodesForUpdateHt.Next(iPosition)) {
    const KDNPsnNodeForUpdate& Node = pValue->GetValue();
    CATListValKDNDesignTable DesignTables;
    CATListValCATBaseUnknown_var PdmNodes;
    CATListValCATUnicodeString FileNames, PdmObjNames;
    // Entry i of the four lists belongs to one design table. They are declared inside the loop, so
    // nothing from the previous node remains in them.
    KDN_CHECK_HR(Node.GetDesignTableInformation(&DesignTables, &PdmNodes, &FileNames, &PdmObjNames),
                 "PsnNodeForUpdate.GetDesignTableInformation");
    for (int i = 1; i <= DesignTables.Size(); i++) {
      // The node list may be shorter than the table list. A table without a PDM node gets a null
      // handle, passes the edit test below untested and is still collected.
      const KDNIPdmNode_var spIPdmNodeOnDesignTable = i <= PdmNodes.Size() ? PdmNodes[i] : CATBaseUnknown_var();
      if (!!spIPdmNodeOnDesignTable) {
        unsigned char bIsEditAllowed = FALSE;
        KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnDesignTable, &bIsEditAllowed, TRUE),
                     "KDNInfoUtil::PdmObjectIsEditAllowed");
        if (!bIsEditAllowed) {
          KDN_TRACE("design table '", FileNames[i], "' may not be edited, skipped");
          continue;
        }
      }
      const std::string File = FileNames[i].ConvertToStdString();
      const std::string Object = PdmObjNames[i].ConvertToStdString();
      // Take "a.xls" recorded with object "T1". The same pair again, as when two nodes use one
      // table, skips both conflict tests. "b.xls" with "T1" is stopped by the look-up by object,
      // and "a.xls" with "T2" by the look-up by file.
      if (!Recorded.count({File, Object})) {
        const auto itFile = FileOfObject.find(Object);
        if (itFile != FileOfObject.end()) {
          UplReportDesignTableConflict(itFile->second.c_str(), FileNames[i]);
          continue;
        }
        const auto itObject = ObjectOfFile.find(File);
        if (itObject != ObjectOfFile.end()) {
          // The object of this table is the one left out here: the file stays in the upload under
          // the object it was first recorded with.
          UplReportDesignTableConflict(FileNames[i], PdmObjNames[i]);
          continue;
        }
      }
      // The conflict tests come first, so a table that is left out is not copied. The recording
      // comes after, so a table whose copy failed does not get into the lists.
      KDN_CHECK_HR(DesignTables[i].CopyToExMap(spIPdmNodeOnDesignTable), "DesignTable.CopyToExMap");
      // The second member is true only for a new pair. A repeated pair is copied again but not
      // listed again, and the set, both maps and both lists grow together.
      if (Recorded.insert({File, Object}).second) {
        FileOfObject.emplace(Object, File);
        ObjectOfFile.emplace(File, Object);
        pDirtyDesignTableFileNames->Append(FileNames[i]);
        pDirtyDesignTablePdmObjNames->Append(PdmObjNames[i]);
      }
    }
  }
  KDN_CHECK_ASSERT(pDirtyDesignTableFileNames->Size() == pDirtyDesignTablePdmObjNames->Size());
  KDN_RETURN_OK;
}

// Turns each pair of file name and PDM object name into one upload entry, using the overload of
// GetClientFileTransceiverData that works from names. In contrast to the nodes, a design table
// that cannot be resolved is reported and skipped, and the remaining ones are still processed.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessDesignTablesForUpdate(
    CATListValCATUnicodeString* pPdmKeyList, CATListValCATUnicodeString* pFileInfoList,
    CATListValCATUnicodeString* pExMapFilePathList, CATListValCATUnicodeString* pCreateNewVersionList,
    CATListValCATUnicodeString* pNewVersionList, CATListValCATUnicodeString* pItemPropertyList,
    CATListValCATUnicodeString* pCatiaPartNumberList, const CATListValCATUnicodeString& DirtyDesignTableFileNames,
    const CATListValCATUnicodeString& DirtyDesignTablePdmObjNames,
    CATListValCATUnicodeString* pParametersForCreateMultishapeList) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessDesignTablesForUpdate");
  const HRESULT hrLists = UplCheckLists(pPdmKeyList, pFileInfoList, pExMapFilePathList, pCreateNewVersionList,
                                        pNewVersionList, pItemPropertyList, pCatiaPartNumberList,
                                        pParametersForCreateMultishapeList);
  if (FAILED(hrLists)) return hrLists;
  // Both lists are read with the same index, so a shorter object list would be read past its end.
  KDN_CHECK_ASSERT(DirtyDesignTableFileNames.Size() == DirtyDesignTablePdmObjNames.Size());
  for (int i = 1; i <= DirtyDesignTableFileNames.Size(); i++) {
    CATUnicodeString usCadItemPdmKey, usFileItemPdmKey, usExMapFilePath, usCreateNewVersion, usNewVersion;
    const HRESULT hr =
        GetClientFileTransceiverData(DirtyDesignTableFileNames[i], DirtyDesignTablePdmObjNames[i], &usCadItemPdmKey,
                                     &usFileItemPdmKey, &usExMapFilePath, &usCreateNewVersion, &usNewVersion);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("GetClientFileTransceiverData failed for DirtyDesignTableFileNames[", i, "]: [",
                DirtyDesignTableFileNames[i], "] !");
      // The rest goes up without it: the user learns that this change of the
      // design table stays in CATIA.
      KDNWarning* pWarning =
          new KDNWarning("ProcessDesignTablesForUpdate.DesignTableNotUploaded", "KDNUpdatePdmMgr");
      pWarning->SetNLSParameters(1, &DirtyDesignTableFileNames[i]);
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      continue;
    }
    pPdmKeyList->Append(usCadItemPdmKey);
    pFileInfoList->Append(usFileItemPdmKey);
    pExMapFilePathList->Append(usExMapFilePath);
    pCreateNewVersionList->Append(usCreateNewVersion);
    pNewVersionList->Append(usNewVersion);
    // Design tables have no item property, part number or multishape parameters here. The empty
    // strings keep the eight lists at equal length, without which the entries appended later would
    // shift against each other.
    pItemPropertyList->Append(CATUnicodeString());
    pCatiaPartNumberList->Append(CATUnicodeString());
    pParametersForCreateMultishapeList->Append(CATUnicodeString());
  }
  KDN_RETURN_OK;
}

// Starts from what PDM holds for the node's file and then corrects it by the node itself. The path
// may come from PDM, from the archive name or from the document name, and a path noted at saving
// replaces it in the end unless an archive is uploaded.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetClientFileTransceiverData(
    const KDNPsnNodeForUpdate& PsnNodeForUpdate, CATUnicodeString* pusCadItemPdmKey,
    CATUnicodeString* pusFileItemPdmKey, CATUnicodeString* pusExMapFilePath, CATUnicodeString* pusCreateNewVersion,
    CATUnicodeString* pusNewVersion, CATUnicodeString* pusFileInfo, CATUnicodeString* pusCatiaPartNumber) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetClientFileTransceiverData");
  KDN_CHECK_ASSERT(pusCadItemPdmKey != NULL);
  KDN_CHECK_ASSERT(pusFileItemPdmKey != NULL);
  KDN_CHECK_ASSERT(pusExMapFilePath != NULL);
  KDN_CHECK_ASSERT(pusCreateNewVersion != NULL);
  KDN_CHECK_ASSERT(pusNewVersion != NULL);
  KDN_CHECK_ASSERT(pusFileInfo != NULL);
  KDN_CHECK_ASSERT(pusCatiaPartNumber != NULL);

  KDNIPdmNode_var spIPdmNodeOnCatiaFileNode;
  HRESULT hr = PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnCatiaFileNode);
  KDN_CHECK_HR(hr, "PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  // The results are built in local variables and handed out at the very end, so a failed check on
  // the way leaves the caller's strings untouched.
  CATUnicodeString usCadItemPdmKey, usFileItemPdmKey, usExMapFilePath, usCreateNewVersion, usNewVersion,
      usPdmFileName;
  hr = KDNFileUtil::GetFileClientData(spIPdmNodeOnCatiaFileNode, &usCadItemPdmKey, &usFileItemPdmKey,
                                      &usExMapFilePath, &usCreateNewVersion, &usNewVersion, NULL, &usPdmFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileClientData");
  // Without a file name in PDM the path is discarded. For a node with a reference, the empty path
  // then makes the code below build one from the document name.
  if (usPdmFileName.GetLengthInChar() == 0) usExMapFilePath = CATUnicodeString();
  CATUnicodeString usCatiaPartNumber;
  KDN_CHECK_HR(GetCatiaPartNumberForMultishape(PsnNodeForUpdate, spIPdmNodeOnCatiaFileNode, &usCatiaPartNumber),
               "GetCatiaPartNumberForMultishape");
  // This is the default for the item property. For a multishape reference it is replaced below by
  // the relation to the CAD files.
  CATUnicodeString usFileInfo = UplSessionAttr("NativeFileAttribute", &KDNPdmSessionUtil::GetNativeFileAttribute);

  CATBoolean bIsArchiveRoot = FALSE;
  CATIProduct_var spIProductOnReference;
  hr = PsnNodeForUpdate.GetReferenceNode(&spIProductOnReference);
  // Without a reference product there is nothing to ask about multishape or archives. The path is
  // then built from the document's file name, even if PDM gave one, and the archive flag stays
  // false.
  if (FAILED(hr) || !spIProductOnReference) {
    KDNErrorUtil::ForgetError(hr);
    CATUnicodeString usDocumentFileName;
    KDN_CHECK_HR(PsnNodeForUpdate.GetDocumentFileInformation(NULL, &usDocumentFileName),
                 "PsnNodeForUpdate.GetDocumentFileInformation");
    KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usDocumentFileName, &usExMapFilePath),
                 "KDNFileUtil::CreateExMapFilePath");
  } else {
    const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
    KDN_CHECK_VAR(spIPsnNodeOnReference);
    const CATBoolean bIsMultishape = spIPsnNodeOnReference->IsMultishapeNode(CATUnicodeString());
    if (bIsMultishape) {
      usFileInfo = UplSessionAttr("CadFilesRelation", &KDNPdmSessionUtil::GetCadFilesRelation);
      CATUnicodeString usCorrespondingCadItemId;
      // The search may well find nothing, which is why the failure is traced and dropped. In that
      // case the CAD item key from PDM remains in use.
      hr = GetCorrespondingCadItemId(PsnNodeForUpdate, &usCorrespondingCadItemId);
      KDN_CHECK_HR_TRACE(hr, "GetCorrespondingCadItemId");
      KDNErrorUtil::ForgetError(hr);
      // The key is replaced only by a non-empty and different one. If PDM gave "A" and the search
      // finds "B", the file is uploaded under "B".
      if (SUCCEEDED(hr) && usCorrespondingCadItemId.GetLengthInChar() > 0 &&
          usCorrespondingCadItemId != usCadItemPdmKey) {
        KDN_TRACE("CAD item '", usCadItemPdmKey, "' replaced by the corresponding '", usCorrespondingCadItemId, "'");
        usCadItemPdmKey = usCorrespondingCadItemId;
      }
      // Despite the variable's name this is the node of the file as PDM gave it, not the
      // corresponding CAD item whose key may just have been taken over. The specific CAD files are
      // therefore looked up on the node's own item.
      const KDNIPdmObjNode_var spIPdmObjNodeOnCadItem(spIPdmNodeOnCatiaFileNode);
      KDN_CHECK_VAR(spIPdmObjNodeOnCadItem);
      CATHashTabKDNHashTableStringValue SpecificCadFilesHt(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
      // The table leads from a file name to the id of the specific CAD file, and the reference's
      // file name is the search key.
      hr = KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNodeOnCadItem, &SpecificCadFilesHt);
      KDNErrorUtil::ForgetError(hr);
      CATUnicodeString usReferenceFileName;
      // If the table could not be filled, the name is not fetched and hrName takes over that
      // error, so one condition below covers both failures.
      const HRESULT hrName = SUCCEEDED(hr) ? KDNFileUtil::GetFileName(spIProductOnReference, &usReferenceFileName) : hr;
      KDNErrorUtil::ForgetError(hrName);
      KDNHashTableValue* pFound = NULL;
      if (SUCCEEDED(hr) && SUCCEEDED(hrName) &&
          SUCCEEDED(KDNHashTableUtil::Find(usReferenceFileName, &SpecificCadFilesHt, &pFound, FALSE)) && pFound) {
        const KDNHashTableStringValue* pId = dynamic_cast<const KDNHashTableStringValue*>(pFound);
        // The id of the specific file replaces the file item key from PDM. When no entry is found
        // or the value has another type, the key from PDM stays.
        if (pId) usFileItemPdmKey = pId->GetValue();
      } else {
        KDN_TRACE("no specific CAD file for '", usReferenceFileName, "'");
      }
      // The table is emptied only now because pFound points to one of its values. The clearing
      // stands outside the branches so that it happens whether or not a file was found.
      KDNHashTableUtil::RemoveAll(&SpecificCadFilesHt, TRUE);
    }
    CATUnicodeString usArchiveFileName;
    KDN_CHECK_HR(spIPsnNodeOnReference->IsRvqArchiveRoot(&bIsArchiveRoot, &usArchiveFileName),
                 "spIPsnNodeOnReference->IsRvqArchiveRoot");
    // For the root of an archive, the packed archive is what goes up, so its name determines the
    // path in place of the PDM file name.
    if (bIsArchiveRoot)
      KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usArchiveFileName, &usExMapFilePath),
                   "KDNFileUtil::CreateExMapFilePath");
    // Multishape takes precedence over both the PDM name and the archive name. Clearing the path
    // sends the node into the branch below, which uses the document's name.
    if (bIsMultishape) usExMapFilePath = CATUnicodeString();
    if (usExMapFilePath.GetLengthInChar() == 0) {
      CATUnicodeString usType, usDocumentFileName;
      KDN_CHECK_HR(spIPsnNodeOnReference->GetPsnNodeType(&usType, &usDocumentFileName, NULL, NULL),
                   "spIPsnNodeOnReference->GetPsnNodeType");
      KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usDocumentFileName, &usExMapFilePath),
                   "KDNFileUtil::CreateExMapFilePath");
    }
    // The path of a multishape node was just built from the document, even if it is an archive
    // root. The flag must be reset, or the look-up of the saved path below would be skipped for
    // it.
    if (bIsMultishape) bIsArchiveRoot = FALSE;
  }

  // The file the save of this run wrote is the one uploaded: a document the
  // save kept under its own name is not read from the PDM name's file.
  CATUnicodeString usDocumentFilePath;
  KDNErrorUtil::ForgetError(PsnNodeForUpdate.GetDocumentFileInformation(&usDocumentFilePath, NULL));
  // The map is searched by the document's own path and gives the path the save wrote to. If the
  // save wrote "a.CATPart" while PDM's name led to "b.CATPart", the entry gets "a.CATPart". An
  // archive root is excluded, because its upload is the archive and not the saved document.
  const auto itSaved = m_SavedExMapFilePaths.find(usDocumentFilePath.ConvertToStdString());
  if (!bIsArchiveRoot && itSaved != m_SavedExMapFilePaths.end() && itSaved->second.c_str() != usExMapFilePath) {
    KDN_TRACE("uploading '", itSaved->second.c_str(), "' as saved, not '", usExMapFilePath, "'");
    usExMapFilePath = itSaved->second.c_str();
  }

  // The names the node was loaded with only tell the trace how they differ.
  {
    CATUnicodeString usPsnPartNumber, usDocumentFileName, usPdmPartNumber, usPdmFileNameAtLoad;
    // Nothing below this call changes the results, so a failure is traced and dropped.
    hr = PsnNodeForUpdate.GetKeyStringInfo(&usPsnPartNumber, &usDocumentFileName, &usPdmPartNumber,
                                           &usPdmFileNameAtLoad);
    KDN_CHECK_HR_TRACE(hr, "PsnNodeForUpdate.GetKeyStringInfo");
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usPdmFileNameAtLoad.GetLengthInChar() > 0 && usPdmFileNameAtLoad != usPdmFileName)
      KDN_TRACE("PDM file name at load '", usPdmFileNameAtLoad, "' differs from '", usPdmFileName, "' (document '",
                usDocumentFileName, "', part number '", usPsnPartNumber, "', PDM part number '", usPdmPartNumber,
                "')");
  }

  *pusCadItemPdmKey = usCadItemPdmKey;
  *pusFileItemPdmKey = usFileItemPdmKey;
  *pusExMapFilePath = usExMapFilePath;
  *pusCreateNewVersion = usCreateNewVersion;
  *pusNewVersion = usNewVersion;
  *pusFileInfo = usFileInfo;
  *pusCatiaPartNumber = usCatiaPartNumber;
  KDN_RETURN_OK;
}

// Resolves a design table by its PDM object name instead of by a node. The keys and the
// create-new-version value come from the PDM file found, while the exchange-folder path is built
// from the given file name.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetClientFileTransceiverData(
    const CATUnicodeString& usFileName, const CATUnicodeString& usPdmObjName, CATUnicodeString* pusCadItemPdmKey,
    CATUnicodeString* pusFileItemPdmKey, CATUnicodeString* pusExMapFilePath, CATUnicodeString* pusCreateNewVersion,
    CATUnicodeString* pusNewVersion) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetClientFileTransceiverData");
  KDN_CHECK_ASSERT(pusCadItemPdmKey != NULL);
  KDN_CHECK_ASSERT(pusFileItemPdmKey != NULL);
  KDN_CHECK_ASSERT(pusExMapFilePath != NULL);
  KDN_CHECK_ASSERT(pusCreateNewVersion != NULL);
  KDN_CHECK_ASSERT(pusNewVersion != NULL);
  KDNIPdmNode_var spIPdmNodeOnFile;
  HRESULT hr = g_KDNLoadManager.GetPdmFileForPdmObjName(m_spIPdmUpdCtx, usPdmObjName, &spIPdmNodeOnFile, FALSE,
                                                        LINK_INFO_DEFAULT);
  if (FAILED(hr) || !spIPdmNodeOnFile) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no PDM file for the design table '", usPdmObjName, "'");
    // ProcessDesignTablesForUpdate answers this failure with a warning to the user and goes on
    // with the next table.
    KDN_RETURN_FAIL;
  }
  const KDNINodeAttributes_var spINodeAttributes(spIPdmNodeOnFile);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usCadItemPdmKey;
  KDN_CHECK_HR(spINodeAttributes->GetKey(&usCadItemPdmKey), "spINodeAttributes->GetKey");
  // An unreadable id does not stop the upload of the table; the entry then has a dash in its
  // place.
  const CATUnicodeString usFileItemPdmKey = UplKdnInfoOrDash(spIPdmNodeOnFile, "KdnFileObjectId");
  CATUnicodeString usExMapFilePath;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usFileName, &usExMapFilePath), "KDNFileUtil::CreateExMapFilePath");
  const CATUnicodeString usCreateNewVersion = UplKdnInfoOrDash(spIPdmNodeOnFile, "KdnCreateNewVersion");
  CATUnicodeString usVersioning;
  // The new-version flag is "true" only if versioning is on and no new version is to be created
  // through the other value. With versioning "true", a create value of "false" gives "true" and a
  // create value of "true" gives "false", so the two are not both requested for one table.
  hr = KDNGlobVarsUtil::GetUpdateParameter("Versioning", &usVersioning);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) usVersioning = CATUnicodeString();
  *pusCadItemPdmKey = usCadItemPdmKey;
  *pusFileItemPdmKey = usFileItemPdmKey;
  *pusExMapFilePath = usExMapFilePath;
  *pusCreateNewVersion = usCreateNewVersion;
  *pusNewVersion =
      KDNStringUtil::IsTrue(usVersioning) && !KDNStringUtil::IsTrue(usCreateNewVersion) ? "true" : "false";
  KDN_RETURN_OK;
}

// The first multishape instance of type product that has a context part number decides. Only when
// there is none is the part number read from PDM. The output is preset to a dash.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetCatiaPartNumberForMultishape(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                                                     const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                                                     CATUnicodeString* pusCatiaPartNumber) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetCatiaPartNumberForMultishape");
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  KDN_CHECK_ASSERT(pusCatiaPartNumber != NULL);
  *pusCatiaPartNumber = "-";
  CATListValCATBaseUnknown_var Instances;
  KDN_CHECK_HR(PsnNodeForUpdate.GetInstanceNodeList(&Instances), "PsnNodeForUpdate.GetInstanceNodeList");
  for (int i = 1; i <= Instances.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnInstance(Instances[i]);
    KDN_CHECK_VAR(spIPsnNodeOnInstance);
    // Instances that are not multishape, or not products, are passed over and do not end the
    // search.
    if (!spIPsnNodeOnInstance->IsMultishapeNode(CATUnicodeString())) continue;
    CATUnicodeString usType, usFileName;
    KDN_CHECK_HR(spIPsnNodeOnInstance->GetPsnNodeType(&usType, &usFileName, NULL, NULL),
                 "spIPsnNodeOnInstance->GetPsnNodeType");
    if (usType != usCATPRODUCT) continue;
    CATUnicodeString usContextPartNumber;
    // A missing attribute is treated like an empty one, so the next instance gets its turn. If
    // instance 1 is not multishape, 2 has no context and 3 has "P100", the result is "P100".
    const HRESULT hr = spIPsnNodeOnInstance->GetMultishapeAttr("ContextPartNumber", &usContextPartNumber, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no context part number on the multishape instance ", i);
      usContextPartNumber = CATUnicodeString();
    }
    if (usContextPartNumber.GetLengthInChar() > 0) {
      KDN_TRACE("multishape instance ", i, " in the context '", usContextPartNumber, "'");
      *pusCatiaPartNumber = usContextPartNumber;
      KDN_RETURN_OK;
    }
  }
  // Reached when no instance supplied a number, which includes a node without any instances.
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnCatiaFileNode, pusCatiaPartNumber, FALSE, FALSE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_RETURN_OK;
}

// Reads from the reference which part number the corresponding CAD document has, then looks for a
// node with it on the path from each instance to the root. The first one with an existing PDM file
// node gives the key. The output is written only on success.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetCorrespondingCadItemId(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                                               CATUnicodeString* pusCorrespondingCadItemId) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetCorrespondingCadItemId");
  KDN_CHECK_ASSERT(pusCorrespondingCadItemId != NULL);
  CATIProduct_var spIProductOnReference;
  // A reference node is required here. GetClientFileTransceiverData calls this method only after
  // it has obtained one.
  KDN_CHECK_HR(PsnNodeForUpdate.GetReferenceNode(&spIProductOnReference), "PsnNodeForUpdate.GetReferenceNode");
  const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  CATUnicodeString usCorrespondingPartNumber;
  KDN_CHECK_HR(spIPsnNodeOnReference->GetMultishapeAttr("CorrespondingCadCatiaPartNumber", &usCorrespondingPartNumber,
                                                        FALSE),
               "spIPsnNodeOnReference->GetMultishapeAttr");
  CATListValCATBaseUnknown_var Instances;
  KDN_CHECK_HR(PsnNodeForUpdate.GetInstanceNodeList(&Instances), "PsnNodeForUpdate.GetInstanceNodeList");
  for (int i = 1; i <= Instances.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnInstance(Instances[i]);
    KDN_CHECK_VAR(spIPsnNodeOnInstance);
    KDNIPsnNode_var spIPsnNodeOnFound;
    HRESULT hr =
        KDNPsnTreeUtil::GetFittingPathToRootNode(spIPsnNodeOnInstance, usCorrespondingPartNumber, &spIPsnNodeOnFound,
                                                 FALSE);
    // An instance may sit in a branch of the tree that does not contain the wanted node, so a miss
    // moves on to the next instance.
    if (FAILED(hr) || !spIPsnNodeOnFound) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no node '", usCorrespondingPartNumber, "' on the path of instance ", i);
      continue;
    }
    const KDNILinkToKdn_var spILinkToKdn(spIPsnNodeOnFound);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnCadItem;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnCadItem, FALSE),
                 "spILinkToKdn->CatiaFilePdmNodeExists");
    // Finding the node in the tree is not enough: without a PDM node behind it there is no key to
    // return, and the search continues.
    if (bExists && !!spIPdmNodeOnCadItem) {
      *pusCorrespondingCadItemId = spIPdmNodeOnCadItem->GetPdmKey();
      KDN_RETURN_OK;
    }
    KDN_TRACE("no corresponding CAD document node for instance ", i);
  }
  KDN_TRACE("usCorrespondingCadItemId not found");
  // The failure tells the caller to keep the CAD item key it already has; it does not stop the
  // upload.
  KDN_RETURN_FAIL;
}

void KDNEUpdatePdmMgrOnUpdPdmMgr::NoteUploadedFile(const CATUnicodeString& usExMapFilePath,
                                                   const CATUnicodeString& usNodeKey) {
  // The assignment overwrites an earlier entry, so for a path noted twice the node noted last
  // counts.
  m_UploadedFileNodeKeys[usExMapFilePath.ConvertToStdString()] = usNodeKey.ConvertToStdString();
}

CATUnicodeString KDNEUpdatePdmMgrOnUpdPdmMgr::GetUploadedFileNodeKey(const CATUnicodeString& usExMapFilePath) const {
  // find leaves the map as it is, where the index operator would add an empty entry and could not
  // be used in a const method. The path must match the noted string exactly, and a path that was
  // not noted gives an empty string.
  const auto it = m_UploadedFileNodeKeys.find(usExMapFilePath.ConvertToStdString());
  return it == m_UploadedFileNodeKeys.end() ? CATUnicodeString() : CATUnicodeString(it->second.c_str());
}
