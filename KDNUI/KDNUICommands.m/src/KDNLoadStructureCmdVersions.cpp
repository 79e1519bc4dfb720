// Version conflicts of a structure load: one CATIA file in two versions
// within the structure, and files that the session already holds in another
// version (the user may keep the session's version).

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNInfoUtil.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Decides whether CATIA files about to be loaded clash in their versions, first among themselves
// and then with what the session holds. The check of the structure runs first and hands on a list
// with one node per file name, which the check against the session then compares with parts in
// visualisation mode and open documents. That second check returns two lists paired by index, and
// its callers rely on the pairing when they ask the user or process the differing versions. The
// same session check also filters the additional files waiting in the load context.
const CATUnicodeString usLsvCATPart("CATPart");
const CATUnicodeString usLsvCATProduct("CATProduct");

// A table of the check emptied, its values deleted, however the check ends.
class LsvTableValues {
 public:
  // Only a reference is kept, so the table has to outlive this object. Both users declare the
  // guard right after its table; locals are destroyed in reverse order, so the values go before
  // the table does.
  explicit LsvTableValues(CATHashTabKDNHashTableValue& Table) : m_Table(Table) {}
  ~LsvTableValues() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_Table, TRUE)); }
  // A copy would empty the same table at the end of its own life, while the original's scope may
  // still be using it.
  LsvTableValues(const LsvTableValues&) = delete;
  LsvTableValues& operator=(const LsvTableValues&) = delete;

 private:
  CATHashTabKDNHashTableValue& m_Table;
};

// The PDM node that the open document of the root product belongs to (file
// structure first, then the CATIA file); null when it belongs to none.
HRESULT LsvPdmNodeOfDocument(CATDocument& Document, KDNIPdmNode_var* pspIPdmNode) {
  *pspIPdmNode = NULL_var;
  // A document that belongs to no PDM node is a success with a null result. A root product that
  // cannot be had, or that does not offer the link interface, is an error instead, so callers have
  // to tell the two apart.
  CATIProduct_var spIProductOnRoot;
  HRESULT hr = KDNDocUtil::GetDocumentRootProduct(Document, &spIProductOnRoot);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentRootProduct");
  KDNILinkToKdn_var spILinkToKdn = spIProductOnRoot;
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  hr = spILinkToKdn->FileStrucPdmNodeExists(&bExists, &spIPdmNode, nullptr);
  KDN_CHECK_HR(hr, "spILinkToKdn->FileStrucPdmNodeExists");
  // A positive answer without a node counts as no answer. Both variables are reset so that the
  // result rests on the second query alone and nothing of the first is left over.
  if (!bExists || !spIPdmNode) {
    bExists = FALSE;
    spIPdmNode = NULL_var;
    hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE);
    KDN_CHECK_HR(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
  }
  if (bExists && !!spIPdmNode) *pspIPdmNode = spIPdmNode;
  KDN_RETURN_OK;
}

}  // namespace

// There are three outcomes: an error when the load must not go on, success with the flag TRUE to
// go on, and success with the flag FALSE when the user declines. The flag is set to TRUE early and
// stays so on the later error paths, so a caller has to look at the HRESULT before the flag.
HRESULT KDNLoadStructureCmd::CheckCatiaFileVersions(const CATListValCATBaseUnknown_var& PdmFileNodesToLoad,
                                                    const KDNIPdmNode_var& spIPdmNodeOnSelectedStartNode,
                                                    unsigned char* pbContinueLoading) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::CheckCatiaFileVersions");
  KDN_CHECK_VAR(spIPdmNodeOnSelectedStartNode);
  KDN_CHECK_ASSERT(pbContinueLoading != NULL);
  *pbContinueLoading = TRUE;

  CATListValCATBaseUnknown_var PdmNodesWithoutMultipleVersions;
  KDNIPdmObjNode_var spIPdmObjNodeInSecondVersion;
  HRESULT hr = CheckForMultipleVersionsInStructure(PdmFileNodesToLoad, &PdmNodesWithoutMultipleVersions,
                                                   &spIPdmObjNodeInSecondVersion);
  // The node in the second version is filled only when a real version conflict was found. After
  // other failures, such as an unreadable file name, it is still null, and the box below appears
  // with an empty part number and file name.
  if (FAILED(hr)) {
    if (m_bReplaceMode) {
      // The user sees which file stops the replacement; the error itself
      // goes back to the load.
      CATUnicodeString usPartNumber, usFileName;
      const KDNIPdmNode_var spIPdmNodeInSecondVersion(spIPdmObjNodeInSecondVersion);
      if (!!spIPdmNodeInSecondVersion) {
        // These two look-ups only feed the message, so a failure is traced and the box is still
        // shown with what could be read.
        KDN_CHECK_HR_TRACE(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeInSecondVersion, &usPartNumber, FALSE, TRUE),
                           "KDNInfoUtil::GetCatiaPartNumberFromPdm");
        KDN_CHECK_HR_TRACE(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeInSecondVersion, &usFileName, TRUE),
                           "KDNInfoUtil::GetCatiaFileNameFromPdm");
      }
      // The message takes its parameters by position: part number, file name, node text. A change
      // of the order here has to go together with the catalogue text.
      CATUnicodeString Parameters[3] = {usPartNumber, usFileName,
                                        KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmObjNodeInSecondVersion))};
      const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUserPrompts", "ReplaceVersionConflictTitle",
                                                                   nullptr, 0, "ReplaceVersionConflictTitle");
      const CATUnicodeString usMessage = CATMsgCatalog::BuildMessage("KDNUserPrompts", "ReplaceVersionConflictMsg",
                                                                     Parameters, 3, "ReplaceVersionConflictMsg");
      const HRESULT hrBox = KDNPromptUtil::ConfirmBoxOK(usTitle, usMessage);
      KDNErrorUtil::ForgetError(hrBox);
    }
    return hr;
  }
  // Temporary loads only mind the structure itself.
  if (m_bAddTempMode) KDN_RETURN_OK;

  // The two lists run in parallel: entry i of the first is the node to be loaded, entry i of the
  // second the node the session holds for the same file.
  CATListValCATBaseUnknown_var ConflictedPdmNodesToBeLoaded, CorrespondingLoadedPdmNodes;
  hr = CheckForPdmFileNodesLoadedInSession(PdmNodesWithoutMultipleVersions, &ConflictedPdmNodesToBeLoaded,
                                           &CorrespondingLoadedPdmNodes);
  if (FAILED(hr)) return hr;
  KDN_TRACE("conflicts: ", ConflictedPdmNodesToBeLoaded.Size());
  if (ConflictedPdmNodesToBeLoaded.Size() == 0) KDN_RETURN_OK;

  unsigned char bAllowed = TRUE;
  // A single conflict is refused without a question when it concerns the very node the load starts
  // from. If the start node is Top.CATProduct and only Top.CATProduct is in the session in another
  // version, the keys are equal and the load ends with an error; if only a part below it differs,
  // the user is asked.
  if (ConflictedPdmNodesToBeLoaded.Size() == 1) {
    CATBoolean bKeysAreEqual = FALSE;
    hr = KDNPdmGraphUtil::KeysAreEqual(KDNIPdmNode_var(ConflictedPdmNodesToBeLoaded[1]), spIPdmNodeOnSelectedStartNode,
                                       &bKeysAreEqual);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::KeysAreEqual");
    if (bKeysAreEqual) {
      KDN_TRACE("the start node itself is in the session in another version");
      bAllowed = FALSE;
    }
  } else {
    CATUnicodeString usAllow;
    if (KDNSchemaUtil::SettingExists("AllowLoadWithOtherVersionLoaded", &usAllow) && usAllow.Compare("false") != 0)
      bAllowed = FALSE;
  }
  if (!bAllowed) {
    // The refusal names the first pair only, even when there are more conflicts. The lists count
    // from 1, and the size was checked above, so entry 1 exists.
    const KDNIPdmObjNode_var spIPdmObjNodeToBeLoaded = ConflictedPdmNodesToBeLoaded[1];
    const KDNIPdmObjNode_var spIPdmObjNodeInSession = CorrespondingLoadedPdmNodes[1];
    KDN_CHECK_VAR_THROW(spIPdmObjNodeToBeLoaded);
    KDN_RETURN_ERROR(
        KDNMessageUtil::LoadedInDifferentVersion(spIPdmObjNodeToBeLoaded, spIPdmObjNodeInSession, KDN_MESSAGE_TYPE_WARNING));
  }

  // The error object serves only as a carrier for the translated text and is not raised. Its
  // message is taken into a string of its own before the release, since the pointer must not be
  // used afterwards.
  CATError* pQuestion = KDNMessageUtil::LoadWithOtherVersionLoaded(ConflictedPdmNodesToBeLoaded,
                                                                   CorrespondingLoadedPdmNodes, KDN_MESSAGE_TYPE_WARNING);
  KDN_CHECK_ASSERT(pQuestion != NULL);
  const CATUnicodeString usQuestion = pQuestion->GetNLSMessage();
  pQuestion->Release();
  const KDNPromptResult Answer = KDNPromptUtil::PromptMessage(usQuestion, KDN_PROMPT_STYLE_QUESTION_YES_NO,
                                                              CATUnicodeString(), CATUnicodeString(), CATUnicodeString());
  // Declining is not an error: the method succeeds and only the flag tells the caller to stop. An
  // answer other than NO goes on with the load.
  if (Answer == KDN_PROMPT_RESULT_NO) {
    KDN_TRACE("the user declined");
    *pbContinueLoading = FALSE;
    KDN_RETURN_OK;
  }
  // The session's node goes first and the node to be loaded second. A failure ends the loop at
  // once; pairs handled before it are not taken back here.
  for (int i = 1; i <= ConflictedPdmNodesToBeLoaded.Size(); i++) {
    hr = KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(KDNIPdmObjNode_var(CorrespondingLoadedPdmNodes[i]),
                                                         KDNIPdmObjNode_var(ConflictedPdmNodesToBeLoaded[i]),
                                                         &m_spILoadCtx, FALSE);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::ProcessDifferingPdmObjVersions");
  }
  KDN_RETURN_OK;
}

// Walks the nodes once and remembers the first version met for each file name. With A in version
// 1, B in version 1, A in version 1 and A in version 2, the list gets A and B, the third node is
// passed over, and the fourth ends the method with an error and is handed out as the second
// version. After a failure the list holds just the nodes met so far.
HRESULT KDNLoadStructureCmd::CheckForMultipleVersionsInStructure(
    CATListValCATBaseUnknown_var PdmFileNodes, CATListValCATBaseUnknown_var* pPdmNodesWithoutMultipleVersions,
    KDNIPdmObjNode_var* pspIPdmObjNodeInSecondVersion) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::CheckForMultipleVersionsInStructure");
  KDN_CHECK_ASSERT(pPdmNodesWithoutMultipleVersions != NULL);
  pPdmNodesWithoutMultipleVersions->RemoveAll();
  // The version first met per file name.
  CATHashTabKDNHashTableStringValue VersionsHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  // The error returns inside the loop leave the table filled; this guard deletes the values on
  // those paths too.
  const LsvTableValues VersionValues(VersionsHt);
  for (int i = 1; i <= PdmFileNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode = PdmFileNodes[i];
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usFileName;
    HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    const KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
    KDN_CHECK_VAR(spIPdmObjNode);
    CATUnicodeString usVersion;
    hr = KDNInfoUtil::GetKdnVersion(spIPdmNode, &usVersion);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnVersion");
    KDNHashTableValue* pStored = nullptr;
    hr = KDNHashTableUtil::Find(usFileName, &VersionsHt, &pStored, FALSE);
    // A failed look-up is treated like a name not met before. The last error is cleared because a
    // first occurrence is the normal case and must not leave an error behind.
    if (FAILED(hr) || !pStored) {
      CATError::CATCleanLastError();
      pPdmNodesWithoutMultipleVersions->Append(CATBaseUnknown_var(spIPdmObjNode));
      KDNHashTableStringValue* pVersion = new KDNHashTableStringValue(usFileName, usVersion);
      hr = KDNHashTableUtil::Insert(pVersion, &VersionsHt, TRUE, TRUE);
      // Once inserted, the value belongs to the table and is deleted with it. After a failed
      // insert nobody else owns it, so it is deleted here before the check below leaves the
      // method.
      if (FAILED(hr)) delete pVersion;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      continue;
    }
    const KDNHashTableStringValue* pStoredVersion = dynamic_cast<const KDNHashTableStringValue*>(pStored);
    KDN_CHECK_ASSERT(pStoredVersion != NULL);
    const CATUnicodeString usStoredVersion = pStoredVersion->GetValue();
    // The same file in the same version, used several times in a structure, is no conflict. It is
    // not appended again, so the later check against the session meets each file name once.
    if (usStoredVersion == usVersion) continue;
    KDN_TRACE("'", usFileName, "' in the versions '", usStoredVersion, "' and '", usVersion, "'");
    if (pspIPdmObjNodeInSecondVersion) *pspIPdmObjNodeInSecondVersion = spIPdmObjNode;
    CATError* pError =
        KDNMessageUtil::MultipleVersionsInStructure(spIPdmObjNode, usVersion, usStoredVersion, KDN_MESSAGE_TYPE_ERROR);
    KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  }
  KDN_RETURN_OK;
}

// Fills both lists with one entry per node whose file the session holds in another version. If A
// is to be loaded in version 2 and is open in version 1, B is open in the version wanted and C is
// not open, each list gets one entry, for A. The input is not reduced to one node per file here,
// so a node passed twice can appear twice in the result.
HRESULT KDNLoadStructureCmd::CheckForPdmFileNodesLoadedInSession(
    CATListValCATBaseUnknown_var PdmFileNodes, CATListValCATBaseUnknown_var* pConflictedPdmNodesToBeLoaded,
    CATListValCATBaseUnknown_var* pCorrespondingLoadedPdmNodes) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::CheckForPdmFileNodesLoadedInSession");
  KDN_CHECK_ASSERT(pConflictedPdmNodesToBeLoaded != NULL);
  KDN_CHECK_ASSERT(pCorrespondingLoadedPdmNodes != NULL);
  pConflictedPdmNodesToBeLoaded->RemoveAll();
  pCorrespondingLoadedPdmNodes->RemoveAll();
  const int iBuckets = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT_THROW(iBuckets > 0);
  CATHashTabKDNHashTableCatBaseUnknownValue VisuModePartsHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                            KDNHashTableCatBaseUnknownValue::Compare, iBuckets);
  const LsvTableValues VisuModeValues(VisuModePartsHt);
  // What could be read of the parts shown in visualisation mode is enough.
  KDNErrorUtil::ForgetError(KDNDocUtil::GetPartsInVisuMode(&VisuModePartsHt));
  CATUnicodeString usExMapPath;
  HRESULT hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");

  for (int i = 1; i <= PdmFileNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode = PdmFileNodes[i];
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    // Only parts and products are compared. Files of other types, drawings among them, are passed
    // over before their name is checked or a path is built.
    if (!KDNFileUtil::FileHasExtension(usFileName, usLsvCATPart) &&
        !KDNFileUtil::FileHasExtension(usFileName, usLsvCATProduct))
      continue;
    // The name from PDM names one file of the folder.
    KDN_CHECK_HR(KDNFileUtil::CheckNameFromPdm(usFileName), "KDNFileUtil::CheckNameFromPdm");
    CATUnicodeString usPath;
    hr = KDNFileUtil::MakePath(usExMapPath, usFileName, &usPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::MakePath");

    KDNIPdmNode_var spIPdmNodeLoaded;
    CATBaseUnknown_var spVisuModeNode;
    // Parts in visualisation mode are looked up first, by file name alone. If the name is not in
    // the table, or its entry is not a PDM node, the variable stays null and the open documents
    // are tried.
    const HRESULT hrVisu = KDNHtUtil::GetValue(VisuModePartsHt, usFileName, &spVisuModeNode);
    KDNErrorUtil::ForgetError(hrVisu);
    if (SUCCEEDED(hrVisu)) spIPdmNodeLoaded = spVisuModeNode;
    if (!spIPdmNodeLoaded) {
      CATDocument* pDocument = nullptr;
      // Documents are looked up by their full path in the exchange map folder, so a file of the
      // same name opened from another folder is not found by this call. A failure means here that
      // the document is not open, hence no conflict.
      const HRESULT hrDoc = CATDocumentServices::GetDocumentInSession(usPath, pDocument);
      if (FAILED(hrDoc) || !pDocument) {
        CATError::CATCleanLastError();
        continue;
      }
      hr = LsvPdmNodeOfDocument(*pDocument, &spIPdmNodeLoaded);
      KDN_CHECK_HR(hr, "LsvPdmNodeOfDocument");
      // Without a PDM node there is no loaded version to compare with, so the file is not reported
      // as a conflict.
      if (!spIPdmNodeLoaded) {
        KDN_TRACE("'", usFileName, "' is open without a PDM node");
        continue;
      }
    }
    const KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
    KDN_CHECK_VAR(spIPdmObjNode);
    CATUnicodeString usVersion, usLoadedVersion;
    hr = KDNInfoUtil::GetKdnVersion(spIPdmNode, &usVersion);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnVersion");
    hr = KDNInfoUtil::GetKdnVersion(spIPdmNodeLoaded, &usLoadedVersion);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnVersion");
    if (usVersion == usLoadedVersion) continue;
    KDN_TRACE("'", usFileName, "' is in the session in version '", usLoadedVersion, "'");
    // Both appends belong together. A way out between them would shift the pairs that the callers
    // read by a common index.
    pConflictedPdmNodesToBeLoaded->Append(CATBaseUnknown_var(spIPdmObjNode));
    pCorrespondingLoadedPdmNodes->Append(CATBaseUnknown_var(spIPdmNodeLoaded));
  }
  KDN_CHECK_ASSERT(pConflictedPdmNodesToBeLoaded->Size() == pCorrespondingLoadedPdmNodes->Size());
  KDN_RETURN_OK;
}

// Takes the waiting files out of the load context, puts back those without a conflict, and
// processes the others as differing versions. Of A, B and C with B open in another version, A and
// C go back and B is left out of the download. No question is put to the user here.
HRESULT KDNLoadStructureCmd::PassOverAdditionalFilesOpenInOtherVersions() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::PassOverAdditionalFilesOpenInOtherVersions");
  // A temporary load writes its files under their own names.
  if (!m_spILoadCtx || m_bAddTempMode) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var AdditionalFiles;
  // This call empties the context's list. From here on the local list holds the files, and a way
  // out that does not add them back would lose them for the download.
  HRESULT hr = m_spILoadCtx->GetAndClearAdditionalFilesToBeDownloaded(&AdditionalFiles);
  KDN_CHECK_HR(hr, "m_spILoadCtx->GetAndClearAdditionalFilesToBeDownloaded");
  if (AdditionalFiles.Size() == 0) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var ToBeLoaded, InSession;
  hr = CheckForPdmFileNodesLoadedInSession(AdditionalFiles, &ToBeLoaded, &InSession);
  if (FAILED(hr)) {
    // The files stay in the context as they came.
    const HRESULT hrBack = m_spILoadCtx->AddToAdditionalFilesToBeDownloaded(AdditionalFiles);
    KDNErrorUtil::ForgetError(hrBack);
    return hr;
  }
  CATListValCATBaseUnknown_var Kept;
  for (int i = 1; i <= AdditionalFiles.Size(); i++) {
    bool bOpenInOtherVersion = false;
    for (int j = 1; j <= ToBeLoaded.Size() && !bOpenInOtherVersion; j++) {
      CATBoolean bEqual = FALSE;
      const HRESULT hrKeys =
          KDNPdmGraphUtil::KeysAreEqual(KDNIPdmNode_var(AdditionalFiles[i]), KDNIPdmNode_var(ToBeLoaded[j]), &bEqual);
      // A comparison that fails counts as not equal, so in doubt the file stays among those to be
      // downloaded.
      KDNErrorUtil::ForgetError(hrKeys);
      bOpenInOtherVersion = SUCCEEDED(hrKeys) && bEqual;
    }
    if (!bOpenInOtherVersion) Kept.Append(AdditionalFiles[i]);
  }
  // The kept files go back before the conflicts are processed, so a failure in the loop below does
  // not cost the context its remaining downloads.
  hr = m_spILoadCtx->AddToAdditionalFilesToBeDownloaded(Kept);
  KDN_CHECK_HR(hr, "m_spILoadCtx->AddToAdditionalFilesToBeDownloaded");
  for (int i = 1; i <= ToBeLoaded.Size(); i++) {
    KDN_TRACE("open in the session in another version, not downloaded: ",
              KDNTraceUtil::GetNodeString(CATBaseUnknown_var(ToBeLoaded[i])));
    hr = KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(KDNIPdmObjNode_var(InSession[i]),
                                                         KDNIPdmObjNode_var(ToBeLoaded[i]), &m_spILoadCtx, FALSE);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::ProcessDifferingPdmObjVersions");
  }
  KDN_RETURN_OK;
}
