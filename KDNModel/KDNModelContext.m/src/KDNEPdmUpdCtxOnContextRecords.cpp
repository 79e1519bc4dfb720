// The update process check of the PDM update context: the records of each
// model at the five points of an update, their check, and the report the
// context makes when it goes.

#include <string>
#include <vector>

#include "CATErrorMacros.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEPdmUpdCtxOnContext.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// The user message of a problem of the check (source KDNUpdCheckMessages.cpp).
CATUnicodeString KDNUpdCheckUserMessage(const char* iKey, const std::vector<CATUnicodeString>& iParams,
                                        const CATUnicodeString& iDefault);

namespace {

// A setting that exists and compares equal to "true" (letter case aside).
bool UpdRecSettingIsTrue(const char* iSetting) {
  // An absent setting reads as false; usValue is compared only after SettingExists has found the
  // setting.
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(iSetting, &usValue, 0) && usValue.Compare("true") != 0;
}

// A field of a record; a missing one throws the called-operation error.
CATUnicodeString UpdRecRequired(const KDNHashTableNvSetValue& Record, const char* iField) {
  CATUnicodeString usValue;
  const HRESULT hr = Record.GetValue(iField, &usValue);
  // The error thrown here lands in the CATCatch of CheckModelForValidity. A missing field
  // therefore ends the check of that model as a failed call and not as one of the named problems.
  KDN_CHECK_HR_THROW(hr, "KDNHashTableNvSetValue::GetValue");
  return usValue;
}

// A field of a record; a missing one reads as iDefault.
CATUnicodeString UpdRecOptional(const KDNHashTableNvSetValue& Record, const char* iField, const char* iDefault = "") {
  CATUnicodeString usValue;
  const HRESULT hr = Record.GetValue(iField, &usValue);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // The default stands in for a missing field only. If "UpdateToCurrent" is present but empty,
    // the result is "" and not "false".
    return iDefault;
  }
  return usValue;
}

// The outcome of the check of one model that found a problem.
struct UpdRecProblem {
  // Null means that no problem was found, and CheckModelForValidity tests this pointer before
  // anything else when it fills its outputs. It is given string literals, so nothing has to be
  // freed.
  const char* m_Key;
  // The order matters, because the values are passed on by position: "PartNumberHasChanged", for
  // example, gets part number, file name, old number and new number.
  std::vector<CATUnicodeString> m_Params;
  // Text for the trace only; the user gets the message that KDNUpdCheckUserMessage makes from key
  // and parameters.
  CATUnicodeString m_Trace;
};

}  // namespace

// Decides for all record output of this class. With the log setting on, an active error trace is
// enough; otherwise the normal trace must be on.
bool KDNEPdmUpdCtxOnContext::RecordTraceOn() const {
  return m_bLogPdmUpdFileInfoInPerfLog ? KDNDebugUtil::IsErrorTraceOn() != 0 : KDNDebugUtil::IsTraceOn() != 0;
}

// ---- records ----

void KDNEPdmUpdCtxOnContext::LogFileInfo(const CATUnicodeString& usLabel, const CATUnicodeString& usPdmKey,
                                         const CATUnicodeString& usFileName, const CATUnicodeString& usUploadResult,
                                         const CATUnicodeString& usUploadMessage) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::LogFileInfo");
  if (RecordTraceOn())
    KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> file info ('",
                            usLabel, "'): PDM key:'", usPdmKey, "', file name:'", usFileName, "', result:'",
                            usUploadResult, "', message:'", usUploadMessage, "'");
}

void KDNEPdmUpdCtxOnContext::LogFileInfo(const CATUnicodeString& usLabel,
                                         const CATHashTabKDNHashTableStringValue& NodeInfo) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::LogFileInfo");
  // Must come before the stream is used, since the heading below is written straight to it without
  // a further test.
  if (!RecordTraceOn()) return;
  KDNDebugUtil::Stream() << kdnDebugScope.GetContextCharPtr() << ":" << kdnDebugScope.GetLineNumber()
                         << " -> file info ('" << usLabel.ConvertToChar() << "'): ";
  KDNTraceUtil::PrintHashTable(NodeInfo, 0, 1, "", m_bLogPdmUpdFileInfoInPerfLog);
}

// Stores the starting record of a model under its CATIA part number. PerformDestructorChecks walks
// this table alone, so a model without an entry here is not checked, whatever the other four
// tables hold about it.
HRESULT KDNEPdmUpdCtxOnContext::AddNodeInfoBeforePdmSync(const CATHashTabKDNHashTableStringValue& NodeInfo) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::AddNodeInfoBeforePdmSync");
  LogFileInfo("AddNodeInfoBeforePdmSync", NodeInfo);
  CATUnicodeString usPartNumber;
  HRESULT hr = KDNHtUtil::GetValue(NodeInfo, "CatiaPartNumber", &usPartNumber);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  KDN_CHECK_ASSERT(usPartNumber != "");
  hr = KDNHtUtil::SetValue(usPartNumber, NodeInfo, &m_ModelsBeforePdmSyncHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

// Stores the record that links the two kinds of key: it is filed under the part number, as before
// the sync, and its "KdnKey" field leads to the records of the later steps.
HRESULT KDNEPdmUpdCtxOnContext::AddNodeInfoAfterPdmSync(const CATHashTabKDNHashTableStringValue& NodeInfo) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::AddNodeInfoAfterPdmSync");
  LogFileInfo("AddNodeInfoAfterPdmSync", NodeInfo);
  CATUnicodeString usPartNumber;
  HRESULT hr = KDNHtUtil::GetValue(NodeInfo, "CatiaPartNumber", &usPartNumber, 1);
  // An empty CATIA part number is treated like a missing one, and the PDM part number becomes the
  // key instead. The check looks here with the CATIA part number from before the sync, so a record
  // stored under the fallback is found only if both numbers are equal.
  if (FAILED(hr) || usPartNumber == "") {
    KDNErrorUtil::ForgetError(hr);
    hr = KDNHtUtil::GetValue(NodeInfo, "PdmCadPartNumber", &usPartNumber, 1);
    KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  }
  KDN_CHECK_ASSERT(usPartNumber != "");
  // This block only traces that an entry for the number exists; the new record is stored in either
  // case.
  if (KDNDebugUtil::IsTraceOn()) {
    if (KDNHashTableNvSetValue* pOld = KDNHtUtil::GetValue(m_ModelsAfterPdmSyncHt, usPartNumber)) {
      KDN_TRACE("entry for '", usPartNumber, "' already exists with value:");
      pOld->PrintValues();
      KDN_TRACE("new value:");
      KDNTraceUtil::PrintHashTable(NodeInfo, 0, 1, "", 0);
    }
  }
  hr = KDNHtUtil::SetValue(usPartNumber, NodeInfo, &m_ModelsAfterPdmSyncHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

// From this step on, records are filed under the PDM key and no longer under the part number. A
// model "P100" whose record after the sync holds the key "K7" is looked up as "K7" here, in the
// upload results and after the PDM update.
HRESULT KDNEPdmUpdCtxOnContext::AddNodeInfoAfterLocalSave(const CATHashTabKDNHashTableStringValue& NodeInfo) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::AddNodeInfoAfterLocalSave");
  LogFileInfo("AddNodeInfoAfterLocalSave", NodeInfo);
  CATUnicodeString usPdmKey;
  HRESULT hr = KDNHtUtil::GetValue(NodeInfo, "KdnKey", &usPdmKey, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  KDN_CHECK_ASSERT(usPdmKey != "");
  hr = KDNHtUtil::SetValue(usPdmKey, NodeInfo, &m_ModelsAfterLocalSaveHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::AddFileUploadResult(const CATUnicodeString& usPdmKey,
                                                    const CATUnicodeString& usFileName,
                                                    const CATUnicodeString& usUploadResult,
                                                    const CATUnicodeString& usUploadMessage) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::AddFileUploadResult");
  KDN_CHECK_ASSERT(usPdmKey != "");
  KDN_CHECK_ASSERT(usFileName != "");
  LogFileInfo("AddFileUploadResult", usPdmKey, usFileName, usUploadResult, usUploadMessage);
  // The three values become fields of one record under the PDM key. CheckModelForValidity requires
  // "Result" and takes only the exact text "OK" as success, while "Message" may be missing.
  HRESULT hr = KDNHtUtil::SetValue(usPdmKey, "FileName", usFileName, &m_FileUploadResultHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  hr = KDNHtUtil::SetValue(usPdmKey, "Result", usUploadResult, &m_FileUploadResultHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  hr = KDNHtUtil::SetValue(usPdmKey, "Message", usUploadMessage, &m_FileUploadResultHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::AddNodeInfoAfterPdmUpdate(const CATHashTabKDNHashTableStringValue& NodeInfo) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::AddNodeInfoAfterPdmUpdate");
  LogFileInfo("AddNodeInfoAfterPdmUpdate", NodeInfo);
  CATUnicodeString usPdmKey;
  HRESULT hr = KDNHtUtil::GetValue(NodeInfo, "KdnKey", &usPdmKey, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  KDN_CHECK_ASSERT(usPdmKey != "");
  // NodeInfo is const, so the test mark below has to go into a copy.
  CATHashTabKDNHashTableStringValue Copy(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                         KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  hr = KDNHtUtil::CopyHashtable(NodeInfo, &Copy);
  // With this setting on, each record stored is marked as failing the final check.
  // CheckModelForValidity then gives a warning, but only for a model that has passed all the real
  // checks.
  if (SUCCEEDED(hr) && UpdRecSettingIsTrue("PdmUpdateProcessCheck-DummyWarning"))
    hr = KDNHtUtil::SetValue("FinalCheckOk", "false", &Copy, 1);
  if (SUCCEEDED(hr)) hr = KDNHtUtil::SetValue(usPdmKey, Copy, &m_ModelsAfterPdmUpdateHt);
  // The copy is emptied whether or not the steps above succeeded, which is why hr is checked only
  // afterwards; an earlier return would skip this.
  KDNHashTableUtil::RemoveAll(&Copy, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::AddValue");
  KDN_RETURN_OK;
}

void KDNEPdmUpdCtxOnContext::PrintUpdInfoAttrs(const CATUnicodeString& usKeyPrefix,
                                               const CATUnicodeString& usHeading) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::PrintUpdInfoAttrs");
  // The attributes of the base context are printed before the trace is tested here; the five
  // record tables follow only if the trace is on.
  KDNECtxOnCtx::PrintAttrs(usKeyPrefix, usHeading);
  if (!KDNDebugUtil::IsTraceOn()) return;
  const struct {
    const CATHashTabKDNHashTableNvSetValue* m_pHt;
    const char* m_Heading;
  } Tables[] = {{&m_ModelsBeforePdmSyncHt, "Models before PDM sync:"},
                {&m_ModelsAfterPdmSyncHt, "Models after PDM sync:"},
                {&m_ModelsAfterLocalSaveHt, "Models after local save:"},
                {&m_FileUploadResultHt, "File upload result:"},
                {&m_ModelsAfterPdmUpdateHt, "Models after PDM update:"}};
  for (const auto& Table : Tables) {
    // Empty tables are left out together with their headings.
    if (Table.m_pHt->Size() == 0) continue;
    KDNDebugUtil::WriteLine(Table.m_Heading);
    KDNTraceUtil::PrintHashTable(*Table.m_pHt, usKeyPrefix);
  }
}

// ---- the frame window of the update ----

HRESULT KDNEPdmUpdCtxOnContext::SetCurrentFrmWindowForUpdate() {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::SetCurrentFrmWindowForUpdate");
  // Overwrites the window saved before, so a later call makes the then current window the one that
  // GetSavedFrmWindowForUpdate looks for.
  const HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&m_pSavedFrmWindow);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::GetSavedFrmWindowForUpdate(CATFrmWindow** ppSavedFrmWindow) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::GetSavedFrmWindowForUpdate");
  KDN_CHECK_ASSERT(ppSavedFrmWindow != NULL);
  // The saved pointer can be null if no window was obtained when the context was built.
  KDN_CHECK_ASSERT(m_pSavedFrmWindow != NULL);
  *ppSavedFrmWindow = nullptr;
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pFrmLayout != NULL);
  // Handed out only while the window is open: the user may have closed it.
  const CATListPtrCATFrmWindow Windows = pFrmLayout->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++) {
    // Only the addresses are compared, and the saved pointer is not followed. That matters because
    // it may point to a window that has been destroyed since.
    if (Windows[i] != m_pSavedFrmWindow) continue;
    *ppSavedFrmWindow = Windows[i];
    KDN_RETURN_OK;
  }
  KDN_RETURN_FAIL;
}

// ---- the check ----

HRESULT KDNEPdmUpdCtxOnContext::CheckModelForValidity(CATBoolean bUploadCheck,
                                                      KDNHashTableNvSetValue* pNodeInfoBeforeSync,
                                                      CATBoolean* pbIsValid, KDNPdmMessageType* pProblemType,
                                                      CATUnicodeString* pusProblemDescription) {
  // Follows one model through the record tables in the order of the update and stops at the first
  // problem. The lambda leaves one of three results: a problem with a key, a dummy warning text,
  // or bValid. The outputs are filled from these afterwards. A model with a problem still returns
  // OK; a failed result means that the check itself could not be carried out, for instance because
  // a required field was missing.
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::CheckModelForValidity");
  KDN_CHECK_ASSERT(pNodeInfoBeforeSync != NULL);
  KDN_CHECK_ASSERT(pbIsValid != NULL);
  KDN_CHECK_ASSERT(pProblemType != NULL);
  KDN_CHECK_ASSERT(pusProblemDescription != NULL);
  *pbIsValid = FALSE;
  *pProblemType = KDN_PDM_MESSAGE_TYPE_INVALID;
  *pusProblemDescription = "-";
  // UpdRecRequired throws, so reading the records has to take place inside this block.
  CATTry {
    KDN_TRACE_LINE("");
    KDN_TRACE("'", m_usInfo, "': before PDM sync:");
    pNodeInfoBeforeSync->PrintValues();
    const KDNHashTableNvSetValue& B = *pNodeInfoBeforeSync;
    const CATUnicodeString P = UpdRecRequired(B, "CatiaPartNumber");
    const CATUnicodeString F = UpdRecRequired(B, "CatiaFileName");
    const CATUnicodeString usFileType = UpdRecRequired(B, "CatiaFileType");
    const CATUnicodeString K = UpdRecOptional(B, "KdnKey");
    UpdRecProblem Problem = {nullptr, {}, ""};
    bool bValid = false;
    CATUnicodeString usDummy;
    [&] {
      // With the setting on, a drawing counts as valid before any of the later tables is
      // consulted.
      if (UpdRecSettingIsTrue("PdmUpdateProcessCheck-DisableForDrawings") && usFileType == usCATDRAWING) {
        KDN_TRACE("check disabled for CATDrawing '", F, "'");
        bValid = true;
        return;
      }
      // Looked up by part number, because a model that is new to PDM may have no key before the
      // sync.
      KDNHashTableNvSetValue* pS = KDNHtUtil::GetValue(m_ModelsAfterPdmSyncHt, P, 1);
      if (!pS) {
        Problem = {"GeneralPdmUpdateProblem", {P, F},
                   "Problem with processing '" + P + "'/'" + F + "', PDM sync was not called or did not return successfully !"};
        return;
      }
      KDN_TRACE("after PDM sync:");
      pS->PrintValues();
      const CATUnicodeString usUpdateToCurrent = UpdRecOptional(B, "UpdateToCurrent", "false");
      const CATUnicodeString usModified = UpdRecRequired(B, "CatiaFileIsModified");
      // This exit must stay ahead of the local save and upload lookups, which would otherwise
      // demand entries for a model that had nothing to save.
      if (usUpdateToCurrent == "true" && usModified == "false") {
        KDN_TRACE("only moving child node(s) to the newest generation, nothing more to check, returning");
        bValid = true;
        return;
      }
      CATUnicodeString BPN, BFN, BID, BCS, GFN, GPN;
      // Without a key the model was not known in PDM before the sync, and all these values stay
      // empty. The comparisons of part number, file name and previous generation are then skipped,
      // and any checksum after the update counts as new.
      if (K != "") {
        BPN = UpdRecRequired(B, "PdmCadPartNumber");
        BFN = UpdRecRequired(B, "PdmCadFileName");
        // A PDM node that had no file yet (a drawing registered just before
        // its first update) has neither file object nor checksum.
        const bool bHadNoFile = UpdRecOptional(B, "PdmNodeHasFile") == "false";
        // With "PdmNodeHasFile" equal to "false", missing fields read as empty. In all other
        // cases, also when that field itself is missing, they are required and their absence ends
        // the check with an error.
        BID = bHadNoFile ? UpdRecOptional(B, "PdmFileObjectId") : UpdRecRequired(B, "PdmFileObjectId");
        BCS = bHadNoFile ? UpdRecOptional(B, "PdmFileChecksum") : UpdRecRequired(B, "PdmFileChecksum");
        GFN = UpdRecOptional(B, "KdnPrevGenFileName");
        GPN = UpdRecOptional(B, "KdnPrevGenPartNumber");
      }
      const CATUnicodeString SPN = UpdRecRequired(*pS, "PdmCadPartNumber");
      if (BPN != "" && BPN != SPN) {
        Problem = {"PartNumberHasChanged", {P, F, BPN, SPN},
                   "'" + P + "'/'" + F + "': The part number after sync is different : '" + BPN + "'/'" + SPN + "' !"};
        return;
      }
      // The key is taken from the record after the sync and not from K, which is empty for a model
      // that got its key only during the sync.
      const CATUnicodeString SK = UpdRecRequired(*pS, "KdnKey");
      KDNHashTableNvSetValue* pL = KDNHtUtil::GetValue(m_ModelsAfterLocalSaveHt, SK, 1);
      if (!pL) {
        Problem = {"ProblemWithLocalSave", {P, F}, "No entry found for '" + P + "'/'" + F + "' after local save !"};
        return;
      }
      KDN_TRACE("after local save:");
      pL->PrintValues();
      // Without the upload check, an entry after the local save is enough for a valid model.
      if (!bUploadCheck) {
        bValid = true;
        return;
      }
      KDNHashTableNvSetValue* pR = KDNHtUtil::GetValue(m_FileUploadResultHt, SK, 1);
      if (!pR) {
        Problem = {"ProblemWithFileUpload", {P, F},
                   "No entry found for '" + P + "'/'" + F + "' in file upload results !"};
        return;
      }
      KDN_TRACE("file upload result:");
      pR->PrintValues();
      const CATUnicodeString R = UpdRecRequired(*pR, "Result");
      if (R != "OK") {
        CATUnicodeString M;
        // The message only adds detail to the report. If it is missing, this is traced and the
        // failed upload is still reported, with an empty message.
        const HRESULT hrMessage = pR->GetValue("Message", &M);
        KDN_CHECK_HR_TRACE(hrMessage, "KDNHashTableNvSetValue::GetValue");
        if (FAILED(hrMessage)) M = "";
        Problem = {"FileUploadNotSuccessful", {P, F, R, M},
                   "File upload result not OK for '" + P + "'/'" + F + "': '" + R + "'/'" + M + "' !"};
        return;
      }
      KDNHashTableNvSetValue* pU = KDNHtUtil::GetValue(m_ModelsAfterPdmUpdateHt, SK, 1);
      if (!pU) {
        Problem = {"ProblemWithPdmUpdate", {P, F}, "No entry found for '" + P + "'/'" + F + "' after PDM update !"};
        return;
      }
      KDN_TRACE("after PDM update:");
      pU->PrintValues();
      // The number is compared a second time because the update itself could have changed it after
      // the sync left it as it was.
      const CATUnicodeString UPN = UpdRecRequired(*pU, "PdmCadPartNumber");
      if (BPN != "" && BPN != UPN) {
        Problem = {"PartNumberHasChanged", {P, F, BPN, UPN},
                   "'" + P + "'/'" + F + "': The part number after PDM update is different : '" + BPN + "'/'" + UPN + "' !"};
        return;
      }
      const CATUnicodeString UFN = UpdRecRequired(*pU, "PdmCadFileName");
      // An empty name from before the sync means there is nothing to compare with, so the name
      // given by the update is accepted.
      if (BFN != "" && BFN != UFN) {
        Problem = {"FileNameHasChanged", {P, F, BFN, UFN},
                   "'" + P + "'/'" + F + "': The file name after PDM update is different : '" + BFN + "'/'" + UFN + "' !"};
        return;
      }
      // The file in PDM changed when its content did: a server may keep its
      // file object and replace the file in it (an upload without a new
      // version), or make a new file object of the same content, which is
      // no change.
      const CATUnicodeString UID = UpdRecRequired(*pU, "PdmFileObjectId");
      const CATUnicodeString UCS = UpdRecRequired(*pU, "PdmFileChecksum");
      // From "" to "a1" is a change, as is "a1" to "b2". From "a1" to "a1" is none even if the
      // file object id differs, and from "" to "" is none either, so a model that still has no
      // checksum is reported as not updated.
      const bool bChecksumChanged = (BCS == "" && UCS != "") || (BCS != "" && BCS != UCS);
      KDN_TRACE("file object '", BID, "' -> '", UID, "', checksum changed:", bChecksumChanged ? "TRUE" : "FALSE");
      if (!bChecksumChanged) {
        Problem = {"FileHasNotBeenUpdated", {P, F}, "'" + P + "'/'" + F + "': The file in PDM has not changed !"};
        return;
      }
      if (UpdRecRequired(*pU, "PdmNodeHasFile") != "true") {
        Problem = {"NoFileOnCadDocument", {P, F}, "'" + P + "'/'" + F + "': The PDM node doesn't have a file !"};
        return;
      }
      // Runs only if the record before the sync named a file of the previous generation. The CATIA
      // name, the PDM name before the sync and the PDM name after it are each compared with that
      // name, and one difference is enough for a problem.
      if (GFN != "") {
        CATUnicodeString L, N, Q = P;
        if (F != "") {
          N = F;
          if (N != GFN) L = "CATIA file name before sync";
        }
        if (BFN != "") {
          N = BFN;
          if (N != GFN) L = "PDM file name before sync";
        }
        if (UFN != "") {
          N = UFN;
          Q = UPN;
          // A later difference overwrites the label of an earlier one. With "A.CATPart" in the
          // previous generation and "B.CATPart" in all three places, the report speaks of the PDM
          // file name after sync.
          if (N != GFN) L = "PDM file name after sync";
        }
        if (L != "") {
          Problem = {"FileNameHasChangedFromPrevGen", {P, F, GFN, GPN},
                     "'" + GPN + "'/'" + GFN + "': " + L + " : '" + Q + "'/'" + N + "' !"};
          return;
        }
      }
      // Comes last, so that the test warning cannot hide a real problem.
      if (UpdRecSettingIsTrue("PdmUpdateProcessCheck-DummyWarning") && UpdRecOptional(*pU, "FinalCheckOk") == "false") {
        usDummy = "The dummy check for '" + P + "'/'" + F + "' has been triggered !";
        return;
      }
      bValid = true;
    }();
    if (Problem.m_Key) {
      // The trace gets the fixed text, while the caller gets the user message built from the key.
      KDN_TRACE(Problem.m_Trace);
      KDN_ERROR_TRACE_LINE("\"", Problem.m_Trace, "\" -> ERROR ( ", __FILE__, " : line ", __LINE__, " )");
      *pProblemType = KDN_PDM_MESSAGE_TYPE_ERROR;
      *pusProblemDescription = KDNUpdCheckUserMessage(Problem.m_Key, Problem.m_Params, CATUnicodeString());
    } else if (usDummy != "") {
      KDN_TRACE(usDummy);
      KDN_ERROR_TRACE_LINE("\"", usDummy, "\" -> ERROR ( ", __FILE__, " : line ", __LINE__, " )");
      *pProblemType = KDN_PDM_MESSAGE_TYPE_WARNING;
      *pusProblemDescription = usDummy;
    } else if (bValid) {
      *pbIsValid = TRUE;
      *pProblemType = KDN_PDM_MESSAGE_TYPE_INFORMATION;
      *pusProblemDescription = "";
    }
    KDN_TRACE_LINE("");
  }
  CATCatch(CATError, pError) {
    // The outputs may be half filled when an error arrives, so they are put back to their starting
    // values before the error is returned.
    KDN_ERROR_TRACE_LINE(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(),
                         " -> caught error:", pError->GetNLSMessage());
    *pbIsValid = FALSE;
    *pProblemType = KDN_PDM_MESSAGE_TYPE_INVALID;
    *pusProblemDescription = "-";
    KDN_RETURN_ERROR(pError);
  }
  CATEndTry;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::PerformDestructorChecks(const CATUnicodeString& usContext, CATBoolean bUploadCheck,
                                                        CATListValKDNPdmMessage* pFoundProblems) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::PerformDestructorChecks");
  KDN_CHECK_ASSERT(pFoundProblems != NULL);
  // The list is emptied first, so on return it holds the problems of this call only.
  pFoundProblems->RemoveAll();
  if (KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE("'", m_usInfo, "', context:'", usContext, "'': destructor check information begin\n");
    PrintUpdInfoAttrs("", "");
    KDN_TRACE("'", m_usInfo, "', context:'", usContext, "'': destructor check information end");
  }
  // A null pointer asks for the first record, and each further call passes the current record to
  // get the next one. The table must not be changed during the loop.
  for (KDNHashTableNvSetValue* pRecord = m_ModelsBeforePdmSyncHt.Next(static_cast<const KDNHashTableNvSetValue*>(NULL));
       pRecord != NULL; pRecord = m_ModelsBeforePdmSyncHt.Next(pRecord)) {
    CATBoolean bIsValid = FALSE;
    KDNPdmMessageType ProblemType = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usProblemDescription;
    const HRESULT hr = CheckModelForValidity(bUploadCheck, pRecord, &bIsValid, &ProblemType, &usProblemDescription);
    // A check that breaks off counts as an error of that model alone: the error is dropped, a
    // general text takes the place of the description, and the loop goes on. The key named in the
    // text is the CATIA part number under which the record was stored.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usProblemDescription =
          "Something went wrong with the update of '" + pRecord->GetKey() + "'. Please check that CATIA file.";
      ProblemType = KDN_PDM_MESSAGE_TYPE_ERROR;
    } else if (bIsValid) {
      continue;
    }
    if (ProblemType == KDN_PDM_MESSAGE_TYPE_INVALID) KDN_TRACE("ProblemType == KDN_PDM_MESSAGE_TYPE_INVALID !");
    if (usProblemDescription == "") KDN_TRACE("usProblemDescription is empty !");
    KDN_ERROR_TRACE_LINE(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(),
                         " -> file info: model not valid, problem description: ", usProblemDescription);
    pFoundProblems->Append(KDNPdmMessage(usProblemDescription, ProblemType));
  }
  // OK says only that the loop was completed; whether there were problems shows in the size of the
  // list.
  KDN_RETURN_OK;
}

// ---- the end of the context ----

void KDNEPdmUpdCtxOnContext::ReportAtDestruction() {
  // Decides from the stored attributes whether the check is still wanted, runs it and hands the
  // problems to the info list dialog. It may throw, so it is kept apart from the destructor, which
  // catches whatever comes out of it.
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::~KDNEPdmUpdCtxOnContext");
  if (m_bDestructorChecksActive && RecordTraceOn())
    KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> '", m_usInfo,
                            "': m_bDestructorChecksActive is TRUE");
  // Each switch is read from the context's own string attributes; one that
  // is absent leaves the checks as they are.
  const auto ReadSwitch = [this](const char* iName, CATUnicodeString* pusValue) {
    const HRESULT hr = KDNECtxOnCtx::GetAttr(iName, pusValue);
    KDNErrorUtil::ForgetError(hr);
    return SUCCEEDED(hr);
  };
  CATUnicodeString usValue;
  // The order of the two switches matters. This one sets the flag either way, while the next can
  // only clear it: "ignore" turns the checks on, but a following "NothingToUpdateInformation"
  // turns them off again.
  if (ReadSwitch("UpdateParamsDialog Cancel", &usValue)) {
    if (RecordTraceOn())
      KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(),
                              " -> 'UpdateParamsDialog Cancel':'", usValue, "'");
    // If the attribute is present, any value other than "ignore" turns the checks off, even if
    // they were active before.
    m_bDestructorChecksActive = usValue == "ignore" ? TRUE : FALSE;
  }
  if (ReadSwitch("UpdatePdmMgr Execute Message", &usValue)) {
    if (RecordTraceOn())
      KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(),
                              " -> 'UpdatePdmMgr Execute Message':'", usValue, "'");
    // These two results mean that there was no update to be checked. Models recorded before the
    // sync would otherwise be reported for lack of later records.
    if (usValue == "NothingToUpdateInformation" || usValue == "NoUpdateOnlyReadOnlyFilesInformation")
      m_bDestructorChecksActive = FALSE;
  }
  if (!m_bDestructorChecksActive) return;
  CATListValKDNPdmMessage Problems;
  HRESULT hr = PerformDestructorChecks("KDNEPdmUpdCtxOnContext::~KDNEPdmUpdCtxOnContext", TRUE, &Problems);
  // A failure is only traced, and problems already collected are still shown below.
  KDN_CHECK_HR_TRACE(hr, "PerformDestructorChecks");
  if (Problems.Size() == 0) return;
  if (RecordTraceOn())
    KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> '", m_usInfo,
                            "': adding problem message");
  hr = KDNGlobVarsUtil::AddMessagesToInfoListDialog(Problems);
  // The throw ends in the destructor, where the error is traced and released.
  KDN_CHECK_HR_THROW(hr, "KDNGlobVarsUtil::AddMessagesToInfoListDialog");
}

// Works in two separate stages, first the report and then the end of the update process with the
// emptying of the tables, so that an error in the report does not keep the second stage from
// running.
KDNEPdmUpdCtxOnContext::~KDNEPdmUpdCtxOnContext() {
  try {
    CATTry { ReportAtDestruction(); }
    // Takes CATIA errors, which can be traced and must be released here; the outer catch is for
    // all other exceptions.
    CATCatch(CATError, pError) {
      if (RecordTraceOn()) KDNDebugUtil::WriteLine("caught error:", pError->GetNLSMessage());
      pError->Release();
    }
    CATEndTry;
  } catch (...) {
    // Nothing leaves the destructor.
  }
  try {
    // Called after the report, so the messages have been handed over before the update process is
    // declared ended.
    KDNGlobVarsUtil::EndPdmUpdateProcess(m_bLogPdmUpdFileInfoInPerfLog);
    KDN_TRACE_LINE("KDNEPdmUpdCtxOnContext::~KDNEPdmUpdCtxOnContext -> ", ToString());
    KDNHashTableUtil::RemoveAll(&m_IsBeingDuplicatedHt, 1);
    KDNHashTableUtil::RemoveAll(&m_DlgAttrValInfoNodeHt, 1);
    KDNHashTableUtil::RemoveAll(&m_PartDlgAttrValInfoNodeHt, 1);
    KDNHashTableUtil::RemoveAll(&m_RenamedDesignTableHt, 1);
    KDNHashTableUtil::RemoveAll(&m_ModelsBeforePdmSyncHt, 1);
    KDNHashTableUtil::RemoveAll(&m_ModelsAfterPdmSyncHt, 1);
    KDNHashTableUtil::RemoveAll(&m_ModelsAfterLocalSaveHt, 1);
    KDNHashTableUtil::RemoveAll(&m_FileUploadResultHt, 1);
    KDNHashTableUtil::RemoveAll(&m_ModelsAfterPdmUpdateHt, 1);
  } catch (...) {
  }
  // These are only reset and not deleted, since the context does not own document, data source or
  // window.
  m_pDupDrwDocument = nullptr;
  m_pCorrespondingPartDataSource = nullptr;
  m_pSavedFrmWindow = nullptr;
}
