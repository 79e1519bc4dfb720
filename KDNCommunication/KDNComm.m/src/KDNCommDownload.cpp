// File downloads through the file-transfer program: the entries of a
// download (PDM key of the CAD item, key of the file item or "-", target
// path, item property; four parallel lists) made from PDM file nodes, the
// files registered in the load context, duplicates removed, and the run of
// the program (KDNCommDownloadProgram.cpp).

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CATError.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathUtil.h"
#include "KDNCftResultMessage.h"
#include "KDNComm.h"
#include "KDNCommDownloadNodes.h"
#include "KDNCommGuard.h"
#include "KDNCommSessionObject.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIGlobal.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The name-value sets of the load context that name files by their names.
const char* const kDownloadDoNotOverwriteSet = "DoNotDownloadAndOverwrite";
const char* const kDownloadOverwriteSet = "DownloadAndOverwrite";

// Appends one entry to the four lists.
void DownloadAppendEntry(CATListValCATUnicodeString& Keys, CATListValCATUnicodeString& Infos,
                         CATListValCATUnicodeString& Paths, CATListValCATUnicodeString& Properties,
                         const CATUnicodeString& usKey, const CATUnicodeString& usInfo, const CATUnicodeString& usPath,
                         const CATUnicodeString& usProperty) {
  Keys.Append(usKey);
  Infos.Append(usInfo);
  Paths.Append(usPath);
  Properties.Append(usProperty);
}

// The specific CAD files of one CAD item, file name to file information (100
// buckets); the values are deleted with the table.
struct DownloadSpecificCadFilesTable {
  CATHashTabKDNHashTableStringValue m_Table{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 100};
  DownloadSpecificCadFilesTable() = default;
  DownloadSpecificCadFilesTable(const DownloadSpecificCadFilesTable&) = delete;
  DownloadSpecificCadFilesTable& operator=(const DownloadSpecificCadFilesTable&) = delete;
  ~DownloadSpecificCadFilesTable() { KDNHashTableUtil::RemoveAll(&m_Table, TRUE); }
};

// The entries of one download seen so far, entry key to target path; the
// values are deleted with the table.
struct DownloadEntryKeyTable {
  CATHashTabKDNHashTableStringValue m_Table;
  explicit DownloadEntryKeyTable(int iBuckets)
      : m_Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iBuckets) {}
  DownloadEntryKeyTable(const DownloadEntryKeyTable&) = delete;
  DownloadEntryKeyTable& operator=(const DownloadEntryKeyTable&) = delete;
  ~DownloadEntryKeyTable() { KDNHashTableUtil::RemoveAll(&m_Table, TRUE); }
};

// Writes the names of the load context's set to the trace.
void DownloadTraceContextSet(const KDNILoadCtx_var& spILoadCtx, const char* pcSetName) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::TraceContextSet");
  CATListValCATUnicodeString Names;
  CATListValCATBaseUnknown_var Values;
  const HRESULT hr = spILoadCtx->GetNvSetData(pcSetName, &Names, &Values);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", pcSetName, "': none");
    return;
  }
  for (int i = 1; i <= Names.Size(); i++) KDN_TRACE("'", pcSetName, "' ", i, ": '", Names[i], "'");
}

// The key of an entry in the duplicate check: each field with its length in
// front, so that no two different entries share a key (fields may hold the
// "|" that would join them).
CATUnicodeString DownloadEntryKey(const CATUnicodeString& usKey, const CATUnicodeString& usInfo,
                                  const CATUnicodeString& usPath, const CATUnicodeString& usProperty) {
  std::u16string Key;
  for (const CATUnicodeString* pusField : {&usKey, &usInfo, &usPath, &usProperty}) {
    const std::u16string& Field = pusField->GetUnits();
    for (char cDigit : std::to_string(Field.size())) Key.push_back(static_cast<char16_t>(cDigit));
    Key.push_back(u':');
    Key.append(Field);
  }
  return CATUnicodeString(std::u16string_view(Key));
}

// The names of a name set of the load context that name one exchange-folder
// file each, with that file's path.
std::vector<std::pair<CATUnicodeString, CATUnicodeString>> DownloadSetFiles(const KDNILoadCtx_var& spILoadCtx,
                                                                            const char* pcSetName) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadSetFiles");
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> Files;
  CATListValCATUnicodeString Names;
  CATListValCATBaseUnknown_var Values;
  HRESULT hr = spILoadCtx->GetNvSetData(pcSetName, &Names, &Values);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return Files;
  }
  for (int i = 1; i <= Names.Size(); i++) {
    if (!KDNFileUtil::IsNameFromOutsideAccepted(Names[i])) continue;
    CATUnicodeString usPath;
    hr = KDNFileUtil::CreateExMapFilePath(Names[i], &usPath);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::CreateExMapFilePath");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    Files.emplace_back(Names[i], usPath);
  }
  return Files;
}

// The names of the load context's set "DownloadAndOverwrite" whose files in
// the exchange folder are targets of this download: the files the download
// decision set aside for this download to overwrite.
void DownloadOverwrittenNames(const KDNILoadCtx_var& spILoadCtx, const CATListValCATUnicodeString& Paths,
                              CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadOverwrittenNames");
  for (const auto& File : DownloadSetFiles(spILoadCtx, kDownloadOverwriteSet))
    for (int j = 1; j <= Paths.Size(); j++) {
      if (Paths[j] != File.second) continue;
      pNames->Append(File.first);
      break;
    }
}

// The exchange-folder paths of the files the load context says must not be
// downloaded and overwritten (the files the user keeps).
std::unordered_set<std::string> DownloadKeptPaths(CATBaseUnknown_var* pspLoadCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadKeptPaths");
  std::unordered_set<std::string> KeptPaths;
  if (!pspLoadCtx || !*pspLoadCtx) return KeptPaths;
  const KDNILoadCtx_var spILoadCtx(*pspLoadCtx);
  if (!spILoadCtx) return KeptPaths;
  for (const auto& File : DownloadSetFiles(spILoadCtx, kDownloadDoNotOverwriteSet))
    KeptPaths.insert(File.second.ConvertToStdString());
  return KeptPaths;
}

// Ends the overwrite of each name: its set-aside copy goes when the program
// reported the file "OK" (and nothing else for it) from iFirst on, else the
// copy comes back. A failure is traced and listed, and changes nothing of the
// download's outcome.
void DownloadEndOverwrites(const CATListValCATUnicodeString& Names, const CATListValKDNCftResultMessage* pResults,
                           int iFirst) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadEndOverwrites");
  for (int i = 1; i <= Names.Size(); i++) {
    bool bOk = false, bNotOk = false;
    for (int j = iFirst; pResults && j <= pResults->Size(); j++) {
      if ((*pResults)[j].GetFileName() != Names[i]) continue;
      if ((*pResults)[j].GetResult() == "OK")
        bOk = true;
      else
        bNotOk = true;
    }
    const unsigned char bDownloaded = bOk && !bNotOk ? 1 : 0;
    KDN_TRACE("ending the overwrite of '", Names[i], "', downloaded: ", static_cast<int>(bDownloaded));
    HRESULT hr = KDNFileUtil::EndOverwriteOfModifiedFile(Names[i], bDownloaded);
    if (SUCCEEDED(hr)) continue;
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::EndOverwriteOfModifiedFile");
    CATError* pError = CATError::CATGetLastError(hr);
    KDNErrorUtil::ForgetError(hr);
    if (pError)
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
    else
      hr = KDNGlobVarsUtil::AddErrorToInfoListDialog(KDNFileUtil::GetSetAsideFileName(Names[i]));
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hr);
  }
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::DownloadResultsOutcome(const CATListValKDNCftResultMessage& Results) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadResultsOutcome");
  for (int i = 1; i <= Results.Size(); i++) {
    if (Results[i].GetResult() == "OK") continue;
    KDN_TRACE("not downloaded: '", Results[i].GetFileName(), "': ", Results[i].GetMessage());
    KDNIGlobal_var spIGlobal;
    HRESULT hr = KDNCommGetSessionObject(&spIGlobal);
    KDN_CHECK_HR(hr, "KDNCommGetSessionObject");
    if (!!spIGlobal) {
      hr = spIGlobal->AddCouldNotDownloadFileInfo(Results[i].GetFileName(), Results[i].GetMessage());
      KDN_CHECK_HR_TRACE(hr, "KDNIGlobal::AddCouldNotDownloadFileInfo");
    } else {
      // Batch mode: the entry the information list would show, the file
      // and its reason, goes to the error list.
      CATUnicodeString usEntry = Results[i].GetFileName();
      if (Results[i].GetMessage().GetLengthInChar() > 0) usEntry += " ( " + Results[i].GetMessage() + " )";
      CATListValCATUnicodeString Entries;
      Entries.Append(usEntry);
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::FileDownloadError(Entries), TRUE);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::RemoveDuplicateEntries(CATListValCATUnicodeString* pFilePdmKeyList,
                                                                CATListValCATUnicodeString* pFileInfoList,
                                                                CATListValCATUnicodeString* pFilePathList,
                                                                CATListValCATUnicodeString* pItemPropertyList) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::RemoveDuplicateEntries");
  KDN_CHECK_ASSERT(pFilePdmKeyList != NULL && pFileInfoList != NULL && pFilePathList != NULL &&
                   pItemPropertyList != NULL);
  const int iCount = pFilePdmKeyList->Size();
  KDN_CHECK_ASSERT(pFileInfoList->Size() == iCount && pFilePathList->Size() == iCount &&
                   pItemPropertyList->Size() == iCount);
  const int iBuckets = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT(iBuckets >= 1);
  DownloadEntryKeyTable Entries(iBuckets);
  // From the last entry to the first: the last of equal entries stays, in
  // its place.
  for (int i = iCount; i >= 1; i--) {
    const CATUnicodeString usEntryKey = DownloadEntryKey((*pFilePdmKeyList)[i], (*pFileInfoList)[i],
                                                         (*pFilePathList)[i], (*pItemPropertyList)[i]);
    CATUnicodeString usKnownPath;
    HRESULT hr = KDNHtUtil::GetValue(Entries.m_Table, usEntryKey, &usKnownPath);
    if (SUCCEEDED(hr)) {
      pFilePdmKeyList->RemovePosition(i);
      pFileInfoList->RemovePosition(i);
      pFilePathList->RemovePosition(i);
      pItemPropertyList->RemovePosition(i);
      continue;
    }
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("adding (", i, "/", iCount, ")");
    hr = KDNHtUtil::SetValue(usEntryKey, (*pFilePathList)[i], &Entries.m_Table);
    KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_CHECK_ASSERT(pFileInfoList->Size() == pFilePdmKeyList->Size() &&
                   pFilePathList->Size() == pFilePdmKeyList->Size() &&
                   pItemPropertyList->Size() == pFilePdmKeyList->Size());
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::AddSpecificCadFiles(CATListValCATBaseUnknown_var* pPdmObjFileNodesToDownload,
                                                             CATListValCATUnicodeString* pAdditionalFilePdmKeyList,
                                                             CATListValCATUnicodeString* pAdditionalFileInfoList,
                                                             CATListValCATUnicodeString* pAdditionalExMapFilePathList) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::AddSpecificCadFiles");
  KDN_CHECK_ASSERT(pPdmObjFileNodesToDownload != NULL);
  KDN_CHECK_ASSERT(pAdditionalFilePdmKeyList != NULL);
  KDN_CHECK_ASSERT(pAdditionalFileInfoList != NULL);
  KDN_CHECK_ASSERT(pAdditionalExMapFilePathList != NULL);
  for (int i = 1; i <= pPdmObjFileNodesToDownload->Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode((*pPdmObjFileNodesToDownload)[i]);
    if (!spIPdmObjNode) {
      KDN_TRACE("no PDM object node: ", KDNTraceUtil::GetNodeString((*pPdmObjFileNodesToDownload)[i]));
      continue;
    }
    // The item's specific CAD files, file name to file information; an item
    // without them (or whose entry cannot be read) is passed over.
    DownloadSpecificCadFilesTable SpecificCadFiles;
    const HRESULT hrFiles = KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNode, &SpecificCadFiles.m_Table);
    if (FAILED(hrFiles)) {
      KDNErrorUtil::ForgetError(hrFiles);
      continue;
    }
    int iPosition = 0;
    while (const KDNHashTableStringValue* pFile = SpecificCadFiles.m_Table.Next(iPosition)) {
      // A name from the server names a file of the exchange folder, nothing
      // else, and none the system keeps for itself; the user learns which
      // name was refused.
      HRESULT hr = KDNFileUtil::CheckNameFromPdm(pFile->GetKey());
      if (FAILED(hr)) return hr;
      CATUnicodeString usPath;
      hr = KDNFileUtil::CreateExMapFilePath(pFile->GetKey(), &usPath);
      KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
      if (KDNCommDocumentIsOpen(usPath)) {
        KDN_TRACE("open in the session, not downloaded: '", usPath, "'");
        continue;
      }
      pAdditionalFilePdmKeyList->Append(spIPdmObjNode->GetPdmKey());
      pAdditionalFileInfoList->Append(pFile->GetValue());
      pAdditionalExMapFilePathList->Append(usPath);
    }
  }
  KDN_RETURN_OK;
}

// ---- entry-list form ----

HRESULT KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver(
    const CATListValCATUnicodeString& FilePdmKeyList, const CATListValCATUnicodeString& FileInfoList,
    const CATListValCATUnicodeString& FilePathList, const CATListValCATUnicodeString& ItemPropertyList,
    CATListValKDNCftResultMessage* pResultMessages, const CATUnicodeString* pusExchangeFolder,
    CATBaseUnknown_var* pspLoadCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver");
    KDN_CHECK_ASSERT(FilePdmKeyList.Size() == FileInfoList.Size());
    KDN_CHECK_ASSERT(FileInfoList.Size() == FilePathList.Size());
    KDN_CHECK_ASSERT(FileInfoList.Size() == ItemPropertyList.Size());
    CATListValCATUnicodeString Keys(FilePdmKeyList), Infos(FileInfoList), Paths(FilePathList),
        Properties(ItemPropertyList);
    HRESULT hr = S_OK;

    // The files the load registered to be downloaded with these.
    if (pspLoadCtx && !!*pspLoadCtx) {
      const KDNILoadCtx_var spILoadCtx(*pspLoadCtx);
      KDN_CHECK_VAR(spILoadCtx);
      CATListValCATBaseUnknown_var AdditionalFiles;
      hr = spILoadCtx->GetAndClearAdditionalFilesToBeDownloaded(&AdditionalFiles);
      KDN_CHECK_HR(hr, "KDNILoadCtx::GetAndClearAdditionalFilesToBeDownloaded");
      DownloadTraceContextSet(spILoadCtx, kDownloadOverwriteSet);
      DownloadTraceContextSet(spILoadCtx, kDownloadDoNotOverwriteSet);
      for (int i = 1; i <= AdditionalFiles.Size(); i++) {
        const KDNIPdmNode_var spIPdmNode(AdditionalFiles[i]);
        KDN_CHECK_VAR(spIPdmNode);
        CATUnicodeString usKey, usInfo, usPath, usFileName;
        hr = KDNCommFileClientData(spIPdmNode, &usKey, &usInfo, &usPath, pusExchangeFolder, &usFileName);
        KDN_CHECK_HR(hr, "KDNCommFileClientData");
        CATBaseUnknown_var spKept;
        const HRESULT hrKept = spILoadCtx->GetAttr(kDownloadDoNotOverwriteSet, usFileName, &spKept);
        if (SUCCEEDED(hrKept)) {
          KDN_TRACE(KDNTraceUtil::GetNodeString(spIPdmNode), "' should not be downloaded and overwritten.");
          continue;
        }
        KDNErrorUtil::ForgetError(hrKept);
        DownloadAppendEntry(Keys, Infos, Paths, Properties, usKey, usInfo, usPath, CATUnicodeString());
      }
    }

    hr = RemoveDuplicateEntries(&Keys, &Infos, &Paths, &Properties);
    KDN_CHECK_HR(hr, "RemoveDuplicateEntries");
    CATUnicodeString usExchangeFolder;
    if (pusExchangeFolder) {
      usExchangeFolder = *pusExchangeFolder;
    } else {
      hr = KDNSchemaUtil::GetExMapPath(&usExchangeFolder);
      KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
    }
    // Files the decision set aside for this download get their overwrite
    // ended by the program's results: read even when the caller wants none.
    CATListValCATUnicodeString OverwrittenNames;
    if (pspLoadCtx && !!*pspLoadCtx)
      DownloadOverwrittenNames(KDNILoadCtx_var(*pspLoadCtx), Paths, &OverwrittenNames);
    CATListValKDNCftResultMessage OwnResults;
    CATListValKDNCftResultMessage* pResults = pResultMessages;
    if (!pResults && OverwrittenNames.Size() > 0) pResults = &OwnResults;
    const int iFirstResult = pResults ? pResults->Size() + 1 : 1;
    const HRESULT hrRun = RunFileClientDownload(Keys, Infos, Paths, Properties, pResults, usExchangeFolder);
    DownloadEndOverwrites(OverwrittenNames, pResults, iFirstResult);
    KDN_CHECK_HR(hrRun, "RunFileClientDownload");
    KDN_RETURN_OK;
  });
}

// ---- node-list form ----

HRESULT KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver(
    CATListValCATBaseUnknown_var* pPdmObjFileNodesToDownload, CATListValKDNCftResultMessage* pResultMessages,
    const CATUnicodeString* pusExchangeFolder, CATListValCATUnicodeString& AdditionalFilePdmKeyList,
    CATListValCATUnicodeString& AdditionalFileInfoList, CATListValCATUnicodeString& AdditionalExMapFilePathList,
    CATBaseUnknown_var* pspLoadCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver");
    KDN_CHECK_ASSERT(pPdmObjFileNodesToDownload != NULL);
    KDN_CHECK_ASSERT(AdditionalFilePdmKeyList.Size() == AdditionalFileInfoList.Size());
    KDN_CHECK_ASSERT(AdditionalFileInfoList.Size() == AdditionalExMapFilePathList.Size());
    const CATListValCATBaseUnknown_var& Nodes = *pPdmObjFileNodesToDownload;
    if (Nodes.Size() == 0 && AdditionalFilePdmKeyList.Size() == 0) {
      KDN_TRACE("no files to download, returning.");
      KDN_RETURN_OK;
    }
    HRESULT hr = S_OK;

    // Files of another CAD owner stop the whole download.
    if (KDNSchemaUtil::CheckForCadOwner()) {
      for (int i = 1; i <= Nodes.Size(); i++) {
        const KDNIPdmNode_var spIPdmNode(Nodes[i]);
        KDN_CHECK_VAR(spIPdmNode);
        CATBoolean bFits = TRUE;
        CATUnicodeString usOwner, usLabel;
        hr = KDNPdmGraphUtil::CadOwnerFits(spIPdmNode, &bFits, &usOwner, &usLabel);
        KDN_CHECK_HR(hr, "KDNPdmGraphUtil::CadOwnerFits");
        if (!bFits) KDN_RETURN_ERROR(KDNMessageUtil::WrongCadOwnerError(usLabel, usOwner));
      }
    }

    CATListValCATUnicodeString Keys, Infos, Paths, Properties;
    for (int i = 1; i <= Nodes.Size(); i++) {
      const KDNIPdmNode_var spIPdmNode(Nodes[i]);
      KDN_CHECK_VAR(spIPdmNode);
      CATUnicodeString usKey, usInfo, usPath;
      hr = KDNCommFileClientData(spIPdmNode, &usKey, &usInfo, &usPath, pusExchangeFolder, NULL);
      KDN_CHECK_HR(hr, "KDNCommFileClientData");
      // An item with specific CAD files keeps the file it has.
      CATUnicodeString usSpecificCadFiles;
      const HRESULT hrSpecific =
          spIPdmNode->GetKdnInfoAttr(KDNCommSpecificCadFilesEntry, &usSpecificCadFiles, FALSE, NULL, TRUE);
      if (SUCCEEDED(hrSpecific) && usSpecificCadFiles.GetLengthInChar() > 0) {
        unsigned char bExists = 0;
        hr = KDNFileUtil::FileExists(usPath, &bExists);
        KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
        if (bExists) {
          KDN_TRACE("already there, not downloaded again: '", usPath, "'");
          continue;
        }
      }
      KDNErrorUtil::ForgetError(hrSpecific);
      DownloadAppendEntry(Keys, Infos, Paths, Properties, usKey, usInfo, usPath, CATUnicodeString());
    }
    KDN_CHECK_ASSERT(Keys.Size() == Infos.Size() && Infos.Size() == Paths.Size() && Paths.Size() == Properties.Size());

    const int iAdditionalBefore = AdditionalFilePdmKeyList.Size();
    hr = AddSpecificCadFiles(pPdmObjFileNodesToDownload, &AdditionalFilePdmKeyList, &AdditionalFileInfoList,
                             &AdditionalExMapFilePathList);
    KDN_CHECK_HR_TRACE(hr, "AddSpecificCadFiles");
    KDN_CHECK_ASSERT(AdditionalFilePdmKeyList.Size() == AdditionalFileInfoList.Size() &&
                     AdditionalFileInfoList.Size() == AdditionalExMapFilePathList.Size());
    // A specific CAD file the user keeps as it was changed here is not
    // fetched over it.
    const std::unordered_set<std::string> KeptPaths =
        AdditionalFilePdmKeyList.Size() > iAdditionalBefore ? DownloadKeptPaths(pspLoadCtx)
                                                            : std::unordered_set<std::string>();
    for (int i = 1; i <= AdditionalFilePdmKeyList.Size(); i++) {
      if (i > iAdditionalBefore && KeptPaths.count(AdditionalExMapFilePathList[i].ConvertToStdString())) {
        KDN_TRACE("'", AdditionalExMapFilePathList[i], "' should not be downloaded and overwritten.");
        continue;
      }
      DownloadAppendEntry(Keys, Infos, Paths, Properties, AdditionalFilePdmKeyList[i], AdditionalFileInfoList[i],
                          AdditionalExMapFilePathList[i], CATUnicodeString());
    }

    hr = KDNCommAdaptToReleasedCache(Keys, Infos, Paths, Properties, pusExchangeFolder);
    KDN_CHECK_HR(hr, "KDNCommAdaptToReleasedCache");
    hr = DownloadWithClientFileTransceiver(Keys, Infos, Paths, Properties, pResultMessages, pusExchangeFolder,
                                           pspLoadCtx);
    KDN_CHECK_HR(hr, "DownloadWithClientFileTransceiver");
    KDN_RETURN_OK;
  });
}

// ---- single-node form ----

HRESULT KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver(const CATBaseUnknown_var& spPdmObjFileNode,
                                                                           CATBaseUnknown_var* pspLoadCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver");
    KDN_CHECK_VAR(spPdmObjFileNode);
    CATListValCATBaseUnknown_var Nodes;
    Nodes.Append(spPdmObjFileNode);
    CATListValKDNCftResultMessage Results;
    CATListValCATUnicodeString Keys, Infos, Paths;
    const HRESULT hrDownload =
        DownloadWithClientFileTransceiver(&Nodes, &Results, NULL, Keys, Infos, Paths, pspLoadCtx);
    // A file the program reports as not downloaded fails (the information
    // list tells); without such a report, the caller goes on as if the file
    // were there: a download that failed is its failure.
    HRESULT hr = DownloadResultsOutcome(Results);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hrDownload);
      return hr;
    }
    KDN_CHECK_HR(hrDownload, "DownloadWithClientFileTransceiver");
    KDN_RETURN_OK;
  });
}
