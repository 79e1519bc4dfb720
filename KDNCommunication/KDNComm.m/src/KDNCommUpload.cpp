// Uploads through the file-transfer program: the list of files, the
// program's parameter set, the synchronous and asynchronous starts, and the
// uploads of the file of one PDM node.

#include <cerrno>

#include "CATError.h"
#include "KDNCftResultMessage.h"
#include "KDNComm.h"
#include "KDNCommDownloadNodes.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

const char* const kUploadVerb = "upload";
// The form of the CAD-files relation whose attributes a multishape upload
// keeps.
const char* const kUploadCreateFormName = "Create";
// The number of upload lists, one field of a line each.
const int kUploadFieldCount = 8;
// The buckets of the program's parameter set.
const int kUploadParameterBuckets = 100;

// The program's parameter set: a string table owning its values.
struct UploadParameterTable {
  CATHashTabKDNHashTableStringValue Table;
  UploadParameterTable()
      : Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
              kUploadParameterBuckets) {}
  ~UploadParameterTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  UploadParameterTable(const UploadParameterTable&) = delete;
  UploadParameterTable& operator=(const UploadParameterTable&) = delete;
};

// A session attribute the parameter set needs; a missing one fails
// (traced when bTrace).
HRESULT UploadSessionAttribute(const char* pcName, CATUnicodeString* pusValue, unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadSessionAttribute");
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(pcName, pusValue, bTrace);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_RETURN_OK;
}

// The attributes a multishape upload keeps: the additional ones of the
// session (their "|" as ","), then the names of the "formAttribute" elements
// of the CAD-files relation's form "Create", in the form's order (frames and
// what they hold, KDN and custom attributes are passed over); joined by ",".
HRESULT UploadKeepAttributes(const CATUnicodeString& usAdditionalKeepAttrs, CATUnicodeString* pusKeepAttrs) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadKeepAttributes");
  CATUnicodeString usKeepAttrs = usAdditionalKeepAttrs;
  usKeepAttrs.ReplaceAll("|", ",");
  KDNSchemaForm* pForm = NULL;
  HRESULT hr = KDNSchemaUtil::GetFormPtr(KDNPdmSessionUtil::GetCadFilesRelation(), kUploadCreateFormName, &pForm);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFormPtr");
  KDN_CHECK_ASSERT(pForm != NULL);
  for (int i = 1; i <= pForm->GetFormElementCount(); i++) {
    KDNSchemaFormElement* pFormElement = NULL;
    hr = pForm->GetFormElementPtr(i, &pFormElement);
    KDN_CHECK_HR(hr, "pForm->GetFormElementPtr");
    KDN_CHECK_ASSERT(pFormElement != NULL);
    if (!pFormElement->IsAttribute()) continue;
    KDNSchemaFormAttr* pFormAttr = NULL;
    hr = pFormElement->GetAttributeElement(&pFormAttr);
    KDN_CHECK_HR(hr, "pFormElement->GetAttributeElement");
    KDN_CHECK_ASSERT(pFormAttr != NULL);
    if (usKeepAttrs.GetLengthInChar() > 0) usKeepAttrs += ",";
    usKeepAttrs += pFormAttr->GetName();
  }
  *pusKeepAttrs = usKeepAttrs;
  KDN_RETURN_OK;
}

// The parameter set of the program as "name=value" entries joined by "|"
// (in the table's order: the program finds its values by name).
HRESULT UploadParameterList(const CATUnicodeString& usCustomLoginTokenUrl, const CATUnicodeString& usOauthClientId,
                            const CATUnicodeString& usOauthRedirectUri, CATUnicodeString* pusParameterList) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadParameterList");
  UploadParameterTable Parameters;
  const auto Set = [&](const char* pcName, const CATUnicodeString& usValue) -> HRESULT {
    return KDNHtUtil::SetValue(pcName, usValue, &Parameters.Table);
  };

  // Required, also when it says "false".
  CATUnicodeString usDeleteOrphanFiles;
  HRESULT hr = UploadSessionAttribute("DeleteOrphanFilesAtUpdate", &usDeleteOrphanFiles, 0);
  KDN_CHECK_HR(hr, "UploadSessionAttribute");
  if (usDeleteOrphanFiles == "true") {
    hr = Set("DeleteOrphanFilesAtUpdate", "true");
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  if (KDNPdmSessionUtil::MultishapeSpecialPermissions()) {
    hr = Set("MultishapeSpecialPermissions", "true");
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  if (KDNPdmSessionUtil::UseMultishape()) {
    CATUnicodeString usStateAttr, usReadOnlyState, usAdditionalKeepAttrs, usKeepAttrs;
    hr = UploadSessionAttribute("CADFilesStateAttr", &usStateAttr, 1);
    KDN_CHECK_HR(hr, "UploadSessionAttribute");
    hr = UploadSessionAttribute("CADFilesReadOnlyState", &usReadOnlyState, 1);
    KDN_CHECK_HR(hr, "UploadSessionAttribute");
    hr = UploadSessionAttribute("CADFilesAdditionalKeepAttrs", &usAdditionalKeepAttrs, 1);
    KDN_CHECK_HR(hr, "UploadSessionAttribute");
    hr = UploadKeepAttributes(usAdditionalKeepAttrs, &usKeepAttrs);
    KDN_CHECK_HR(hr, "UploadKeepAttributes");
    hr = Set("CADFilesKeepAttrs", usKeepAttrs);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    hr = Set("CADFilesStateAttr", usStateAttr);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    hr = Set("CADFilesReadOnlyState", usReadOnlyState);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  CATUnicodeString usContextProductId;
  KDNGlobVarsUtil::GetContextProduct(NULL, &usContextProductId);
  const struct {
    const char* pcName;
    const CATUnicodeString& usValue;
  } Optional[] = {{"KdnContextProductId", usContextProductId},
                  {"CustomLoginTokenUrl", usCustomLoginTokenUrl},
                  {"OAuthClientId", usOauthClientId},
                  {"OAuthRedirectUri", usOauthRedirectUri}};
  for (const auto& Entry : Optional) {
    if (Entry.usValue.GetLengthInChar() == 0) continue;
    hr = Set(Entry.pcName, Entry.usValue);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  CATUnicodeString usNativeFileIsStaleAttr;
  if (KDNPdmSessionUtil::PdmSessionStringAttrExists("KdnNativeFileIsStaleAttr", &usNativeFileIsStaleAttr) &&
      usNativeFileIsStaleAttr.GetLengthInChar() > 0) {
    hr = Set("KdnNativeFileIsStaleAttr", usNativeFileIsStaleAttr);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }

  // A name or value that would merge with its neighbours is refused here.
  hr = KDNHtUtil::HtToString(Parameters.Table, pusParameterList);
  KDN_CHECK_HR(hr, "KDNHtUtil::HtToString");
  KDN_TRACE("usFileClientParamsNvSet:'", *pusParameterList, "'");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::UploadWithClientFileTransceiverInternal(
    const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
    const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList,
    const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList,
    const CATListValCATUnicodeString& CatiaPartNumberList,
    const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode, CATBoolean bAsyncPdmRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiverInternal");
  const CATListValCATUnicodeString* Lists[kUploadFieldCount] = {
      &PdmKeyList,     &FileInfoList,     &ExMapFilePathList,   &CreateNewVersionList,
      &NewVersionList, &ItemPropertyList, &CatiaPartNumberList, &ParametersForCreateMultishapeList};
  const int iFiles = PdmKeyList.Size();
  KDN_TRACE("sizes of the lists: ", PdmKeyList.Size(), ", ", FileInfoList.Size(), ", ", ExMapFilePathList.Size(), ", ",
            CreateNewVersionList.Size(), ", ", NewVersionList.Size(), ", ", ItemPropertyList.Size(), ", ",
            CatiaPartNumberList.Size(), ", ", ParametersForCreateMultishapeList.Size());
  // Entry j of every list belongs to file j.
  for (const CATListValCATUnicodeString* pList : Lists) KDN_CHECK_ASSERT(pList->Size() >= iFiles);

  CATUnicodeString usExMapPath;
  HRESULT hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");

  // ---- the list of files: one line of eight fields per file ----
  CATUnicodeString usList;
  for (int j = 1; j <= iFiles; j++) {
    const CATUnicodeString* Fields[kUploadFieldCount];
    for (int i = 0; i < kUploadFieldCount; i++) Fields[i] = &(*Lists[i])[j];
    hr = AppendTransferListLine(Fields, kUploadFieldCount, &usList);
    KDN_CHECK_HR(hr, "AppendTransferListLine");
  }

  // ---- the exchange folder: the list file is free, no result of an earlier upload stays ----
  hr = CheckTransferListIsFree(usExMapPath);
  KDN_CHECK_HR(hr, "CheckTransferListIsFree");
  hr = RemoveUploadResultFiles();
  KDN_CHECK_HR(hr, "RemoveUploadResultFiles");

  // ---- the run; the parameter set is made once the command line's other
  // arguments are there ----
  unsigned long ExitCode = 0;
  CATBoolean bRanToEnd = FALSE;
  hr = RunFileClient(kUploadVerb, usExMapPath, usList, bAsyncPdmRequest,
                     KDNSchemaUtil::CreateThumbnailWithWindows() ? "true" : "false", &UploadParameterList, &ExitCode,
                     &bRanToEnd);
  if (FAILED(hr) && pExitCode) *pExitCode = static_cast<int>(ExitCode);
  KDN_CHECK_HR(hr, "RunFileClient");
  if (ExitCode != 0) {
    if (pExitCode) *pExitCode = static_cast<int>(ExitCode);
    const int iErrno = errno;
    KDN_TRACE("KDNSystemUtil::SystemCall failed with exit code '", ExitCode, "' / errno:'", iErrno, "' !");
    if (!bRanToEnd) KDN_TRACE("the file-transfer program did not run to its end");
    // The program's own account of what went wrong, for the user.
    hr = CheckUploadError();
    if (FAILED(hr)) {
      KDN_TRACE("CheckUploadError !");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver(
    const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
    const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList,
    const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList,
    const CATListValCATUnicodeString& CatiaPartNumberList,
    const CATListValCATUnicodeString& ParametersForCreateMultishapeList, CATUnicodeString* pusFilesToDeleteOnServer,
    CATListValKDNCftResultMessage* pResultMessages) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver");
    KDN_CHECK_ASSERT(pusFilesToDeleteOnServer != NULL);
    int iExitCode = 0;
    HRESULT hr = UploadWithClientFileTransceiverInternal(
        PdmKeyList, FileInfoList, ExMapFilePathList, CreateNewVersionList, NewVersionList, ItemPropertyList,
        CatiaPartNumberList, ParametersForCreateMultishapeList, &iExitCode, FALSE);
    KDN_CHECK_HR(hr, "UploadWithClientFileTransceiverInternal");
    // The result file, the files not uploaded and the exit code decide.
    hr = GetUploadResult(pusFilesToDeleteOnServer, pResultMessages, iExitCode);
    KDN_CHECK_HR(hr, "GetUploadResult");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::UploadWithClientFileTransceiverAsync(
    const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
    const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList,
    const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList,
    const CATListValCATUnicodeString& CatiaPartNumberList,
    const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiverAsync", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiverAsync");
    int iExitCode = 0;
    const HRESULT hr =
        KDNCommGuarded("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiverInternal", [&]() -> HRESULT {
          return UploadWithClientFileTransceiverInternal(
              PdmKeyList, FileInfoList, ExMapFilePathList, CreateNewVersionList, NewVersionList, ItemPropertyList,
              CatiaPartNumberList, ParametersForCreateMultishapeList, &iExitCode, TRUE);
        });
    if (pExitCode) *pExitCode = iExitCode;
    // No program runs that would remove the marker: the request manager
    // would wait for it for ever.
    if (FAILED(hr) || iExitCode != 0) RemoveMarkerOfFailedAsyncStart();
    KDN_CHECK_HR(hr, "UploadWithClientFileTransceiverInternal");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::UploadFileOfNode(const KDNIPdmNode_var& spIPdmNode, CATBoolean bFileItem,
                                                          CATBoolean bRequirePartNumber,
                                                          CATUnicodeString* pusFilesToDeleteOnServer,
                                                          CATListValKDNCftResultMessage* pResultMessages) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadFileOfNode");
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usPdmKey, usFileItem, usPath, usCreateNewVersion, usNewVersion;
  HRESULT hr =
      KDNCommFileClientData(spIPdmNode, &usPdmKey, &usFileItem, &usPath, NULL, NULL, &usCreateNewVersion, &usNewVersion);
  KDN_CHECK_HR(hr, "KDNCommFileClientData");

  // The part number the node records, not one derived from its file name.
  CATUnicodeString usPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, 0, 0);
  if (bRequirePartNumber) KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  if (FAILED(hr) || usPartNumber.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNECommunicationServicesOnComm::Upload -> no usCatiaPartNumber for '",
              KDNTraceUtil::GetNodeString(spIPdmNode), "'");
  }

  CATListValCATUnicodeString PdmKeys, FileInfos, Paths, CreateNewVersions, NewVersions, ItemProperties, PartNumbers,
      MultishapeParameters;
  PdmKeys.Append(usPdmKey);
  FileInfos.Append(bFileItem ? usFileItem : CATUnicodeString());
  Paths.Append(usPath);
  CreateNewVersions.Append(usCreateNewVersion);
  NewVersions.Append(usNewVersion);
  ItemProperties.Append(CATUnicodeString());
  PartNumbers.Append(usPartNumber);
  MultishapeParameters.Append(CATUnicodeString());
  hr = UploadWithClientFileTransceiver(PdmKeys, FileInfos, Paths, CreateNewVersions, NewVersions, ItemProperties,
                                       PartNumbers, MultishapeParameters, pusFilesToDeleteOnServer, pResultMessages);
  KDN_CHECK_HR(hr, "UploadWithClientFileTransceiver");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver(const KDNIPdmNode_var& spIPdmNodeOnFileObj,
                                                                         const CATUnicodeString& usExMapFilePath,
                                                                         CATUnicodeString* pusFilesToDeleteOnServer) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver");
    KDN_CHECK_VAR(spIPdmNodeOnFileObj);
    KDN_CHECK_ASSERT(usExMapFilePath.GetLengthInChar() > 0);
    CATListValKDNCftResultMessage Results;
    HRESULT hr = UploadFileOfNode(spIPdmNodeOnFileObj, TRUE, TRUE, pusFilesToDeleteOnServer, &Results);
    KDN_CHECK_HR(hr, "UploadFileOfNode");
    for (int i = 1; i <= Results.Size(); i++) {
      if (Results[i].GetResult() == "OK") continue;
      KDN_TRACE("'", Results[i].GetFileName(), "' -> '", Results[i].GetMessage(), "' !");
      KDN_RETURN_FAIL;
    }
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::Upload(const CATUnicodeString& usTraceText,
                                                const CATBaseUnknown_var& spPdmNode) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Upload", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Upload");
    KDN_TRACE("KDNECommunicationServicesOnComm::Upload -> [", usTraceText, "]");
    CATUnicodeString usPdmSystem;
    HRESULT hr = KDNGlobVarsUtil::GetPdmSystem(&usPdmSystem);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetPdmSystem");
    const KDNIPdmNode_var spIPdmNode(spPdmNode);
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usFilesToDeleteOnServer;
    hr = UploadFileOfNode(spIPdmNode, FALSE, FALSE, &usFilesToDeleteOnServer, NULL);
    KDN_CHECK_HR(hr, "UploadFileOfNode");
    // The files to delete on the server go to the trace; this form hands
    // them to nobody.
    KDN_TRACE("KDNECommunicationServicesOnComm::Upload -> ", "usFilesToDeleteOnServer:'", usFilesToDeleteOnServer, "'");
    KDN_RETURN_OK;
  });
}
