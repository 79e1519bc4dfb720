// Version clashes with files in the session, recorded in the load context, and
// the PDM side of the data for the check after an update.

#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHtUtil.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphPartNumber.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSyncReason.h"

namespace {

// The set of the load context that holds, per CATIA file name, the version
// whose document stays in the session.
const CATUnicodeString kClFilesAlreadyInSession("FilesAlreadyInSession");

// The clash message: the object to be loaded first, the one in the session
// second.
CATError* ClClashMessage(const KDNIPdmObjNode_var& spIPdmObjNodeToBeLoaded,
                         const KDNIPdmObjNode_var& spIPdmObjNodeInSession, CATBoolean bFoundAsCgr,
                         KDNMessageType iType) {
  // The two messages differ in whether the session holds the other version as visualization data
  // only. The argument order is the same for both.
  return bFoundAsCgr
             ? KDNMessageUtil::LoadedInVisuDifferentVersion(spIPdmObjNodeToBeLoaded, spIPdmObjNodeInSession, iType)
             : KDNMessageUtil::LoadedInDifferentVersion(spIPdmObjNodeToBeLoaded, spIPdmObjNodeInSession, iType);
}

}  // namespace

// The load context decides how a clash ends. Without one the clash is returned as an error. With
// one it becomes a warning, and the version in the session is recorded under its CATIA file name,
// where CheckForDifferingPdmObjVersions finds it for later nodes of that file.
HRESULT KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(KDNIPdmObjNode_var spIPdmObjNodeInSession,
                                                        KDNIPdmObjNode_var spIPdmObjNodeToBeLoaded,
                                                        KDNILoadCtx_var* pspILoadCtx, CATBoolean bFoundAsCgr) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::ProcessDifferingPdmObjVersions");
  // The test is on the pointer: null means that the caller has no load context. A pointer to an
  // empty variable is a different case and is checked further down.
  if (!pspILoadCtx) {
    CATError* pError =
        ClClashMessage(spIPdmObjNodeToBeLoaded, spIPdmObjNodeInSession, bFoundAsCgr, KDN_MESSAGE_TYPE_ERROR);
    KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  }
  CATError* pWarning =
      ClClashMessage(spIPdmObjNodeToBeLoaded, spIPdmObjNodeInSession, bFoundAsCgr, KDN_MESSAGE_TYPE_WARNING);
  // A warning that cannot be added to the dialog is traced and forgotten, because the version must
  // still be recorded for the rest of the load.
  HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDNErrorUtil::ForgetError(hr);

  const KDNILoadCtx_var spILoadCtx = *pspILoadCtx;
  KDN_CHECK_VAR(spILoadCtx);
  const KDNIPdmNode_var spIPdmNodeInSession(spIPdmObjNodeInSession);
  KDN_CHECK_VAR(spIPdmNodeInSession);
  CATUnicodeString usCatiaFileName, usVersion;
  // The name is read with the same last argument as in CheckForDifferingPdmObjVersions. The two
  // calls must stay alike, since the name is the key under which the version is stored and looked
  // up.
  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeInSession, &usCatiaFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  hr = KDNInfoUtil::GetKdnVersion(spIPdmNodeInSession, &usVersion);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnVersion");
  // The version recorded is that of the node in the session, not of the one that was to be loaded.
  hr = spILoadCtx->SetNvAttr(kClFilesAlreadyInSession, usCatiaFileName, usVersion);
  KDN_CHECK_HR(hr, "spILoadCtx->SetNvAttr");
  KDN_RETURN_OK;
}

// Tells whether another version of the node's file was recorded as staying in the session. If
// version A is recorded, a node of version B gets TRUE and "A", while a node of version A gets
// FALSE and an empty string. A file name without a record gives FALSE as well. The method only
// reads the load context.
HRESULT KDNPdmGraphUtil::CheckForDifferingPdmObjVersions(const KDNILoadCtx_var& spILoadCtx,
                                                         const KDNIPdmObjNode_var& spIPdmNodeOnCatiaFile,
                                                         CATBoolean* pbAlreadyLoadedInSession,
                                                         CATUnicodeString* pusVersionAlreadyLoadedInSession) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::CheckForDifferingPdmObjVersions");
  KDN_CHECK_VAR(spILoadCtx);
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFile);
  KDN_CHECK_ASSERT(pbAlreadyLoadedInSession != NULL);
  KDN_CHECK_ASSERT(pusVersionAlreadyLoadedInSession != NULL);
  *pbAlreadyLoadedInSession = FALSE;
  *pusVersionAlreadyLoadedInSession = "";
  const KDNIPdmNode_var spIPdmNode(spIPdmNodeOnCatiaFile);
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usCatiaFileName, usOwnVersion;
  HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usCatiaFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  hr = KDNInfoUtil::GetKdnVersion(spIPdmNode, &usOwnVersion);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnVersion");
  CATBoolean bFound = FALSE;
  // bFound separates a file name without a record from one whose recorded version is an empty
  // string.
  const CATUnicodeString usRecordedVersion =
      spILoadCtx->GetNvAttrVal(kClFilesAlreadyInSession, usCatiaFileName, &bFound);
  // The node of the version that stays in the session is no clash: it is the
  // one loaded, and its product is linked to it.
  if (bFound && usRecordedVersion != usOwnVersion) {
    *pbAlreadyLoadedInSession = TRUE;
    *pusVersionAlreadyLoadedInSession = usRecordedVersion;
    KDN_TRACE("'", usCatiaFileName, "' is already loaded in version '", usRecordedVersion, "': version '",
              usOwnVersion, "' cannot be loaded");
  }
  KDN_RETURN_OK;
}

// Collects the PDM side of the comparison as named strings in the caller's hash table. Some keys
// are conditional: the file id and checksum need a file, the update mark needs a matching sync
// reason, and the previous generation needs an object node with such data. The table is not
// cleared here, and a failure part of the way leaves the values set so far in it.
HRESULT KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(const KDNIPdmNode_var& spIPdmNode,
                                                            CATHashTabKDNHashTableStringValue* pDataForCheckHt) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pDataForCheckHt != NULL);
  unsigned char bHasFile = FALSE;
  HRESULT hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNode, &bHasFile);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmDocumentHasFile");
  // The table holds strings, so the flag is stored as the text "true" or "false". It is written in
  // both cases, unlike UpdateToCurrent below.
  hr = KDNHtUtil::SetValue("PdmNodeHasFile", bHasFile ? "true" : "false", pDataForCheckHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue PdmNodeHasFile");
  if (bHasFile) {
    CATUnicodeString usFileObjectId;
    CATBoolean bExists = FALSE;
    hr = spIPdmNode->GetKdnInfoAttr("KdnFileObjectId", &usFileObjectId, TRUE, &bExists, TRUE);
    // A missing file object id is no reason to stop. The key is still written with an empty value,
    // so a document with a file has this entry in the table. The checksum that follows is
    // mandatory.
    if (FAILED(hr) || !bExists) {
      KDN_CHECK_HR_TRACE(hr, "spIPdmNode->GetKdnInfoAttr KdnFileObjectId");
      KDNErrorUtil::ForgetError(hr);
      usFileObjectId = "";
    }
    hr = KDNHtUtil::SetValue("PdmFileObjectId", usFileObjectId, pDataForCheckHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue PdmFileObjectId");
    CATUnicodeString usChecksum;
    hr = KDNInfoUtil::GetFileChecksumFromPdm(spIPdmNode, &usChecksum);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetFileChecksumFromPdm");
    hr = KDNHtUtil::SetValue("PdmFileChecksum", usChecksum, pDataForCheckHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue PdmFileChecksum");
  }

  CATUnicodeString usPartNumber;
  hr = KDNPdmGraphCatiaPartNumber(spIPdmNode, &usPartNumber, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  hr = KDNHtUtil::SetValue("PdmCadPartNumber", usPartNumber, pDataForCheckHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue PdmCadPartNumber");

  CATUnicodeString usFileName;
  // The last argument differs from the one in the two clash methods above, so this name should not
  // be taken for the key used in the load context.
  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, FALSE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  hr = KDNHtUtil::SetValue("PdmCadFileName", usFileName, pDataForCheckHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue PdmCadFileName");

  hr = KDNHtUtil::SetValue("KdnKey", spIPdmNode->GetPdmKey(), pDataForCheckHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue KdnKey");

  const char* const InfoKeys[2] = {"KdnClass", "KdnVersion"};
  // Each name serves twice, as the attribute to read and as the key in the table, so renaming one
  // changes both.
  for (const char* pcKey : InfoKeys) {
    CATUnicodeString usValue;
    hr = spIPdmNode->GetKdnInfoAttr(pcKey, &usValue, TRUE, NULL, TRUE);
    KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
    hr = KDNHtUtil::SetValue(pcKey, usValue, pDataForCheckHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }

  unsigned char bSyncIsNecessary = FALSE;
  unsigned int iReasons = 0;
  // Without an answer nothing is written: the absent key means no update
  // to the current version.
  hr = KDNInfoUtil::SyncIsNecessary(spIPdmNode, &bSyncIsNecessary, &iReasons);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::SyncIsNecessary");
    KDNErrorUtil::ForgetError(hr);
  } else if (bSyncIsNecessary && (iReasons & KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT)) {
    hr = KDNHtUtil::SetValue("UpdateToCurrent", "true", pDataForCheckHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue UpdateToCurrent");
  }

  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  // The previous generation is asked for on object nodes. For another kind of node the data is
  // complete at this point, so this is a success.
  if (!spIPdmObjNode) KDN_RETURN_OK;
  CATUnicodeString PrevGen[3];
  hr = KDNInfoUtil::GetPrevGenInfo(spIPdmObjNode, &PrevGen[0], &PrevGen[1], &PrevGen[2]);
  // The previous generation is optional, so a failure is forgotten. Strings that are still empty
  // are skipped below and their keys stay absent.
  KDNErrorUtil::ForgetError(hr);
  // The order must match the arguments of GetPrevGenInfo: part number, file name, version.
  const char* const PrevGenKeys[3] = {"KdnPrevGenPartNumber", "KdnPrevGenFileName", "KdnPrevGenVersion"};
  for (int i = 0; i < 3; i++) {
    if (PrevGen[i].GetLengthInChar() == 0) continue;
    hr = KDNHtUtil::SetValue(PrevGenKeys[i], PrevGen[i], pDataForCheckHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}
