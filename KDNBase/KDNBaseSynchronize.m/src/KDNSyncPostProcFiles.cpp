// The post-processing record of main files in the update context.

#include "KDNSyncPostProcFiles.h"

#include <string>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {

// The context's text attribute; empty, and FALSE in *pbExists, when it is
// missing.
CATUnicodeString KDNPostProcFilesGetAttr(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const char* pName,
                                         unsigned char* pbExists) {
  CATUnicodeString usValue;
  const HRESULT hr = spIPdmUpdCtx->GetAttr(pName, &usValue);
  *pbExists = SUCCEEDED(hr);
  // The error is forgotten because a missing attribute is normal: nothing has been recorded in
  // this context yet.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return CATUnicodeString();
  }
  return usValue;
}

// Compares whole pieces between the bars, not substrings: in "F10|F2" the key "F2" is found, but
// "F1" is not.
unsigned char KDNPostProcFilesKeyIsListed(const CATUnicodeString& usKeys, const CATUnicodeString& usKey) {
  const std::u16string& Keys = usKeys.GetUnits();
  const std::u16string& Key = usKey.GetUnits();
  // Without this test an empty key would match the single empty piece of an empty list.
  if (Keys.empty()) return FALSE;
  size_t Start = 0;
  // Start may equal the size, so an empty piece after a final bar is still looked at. For "F10|F2"
  // Start runs 0, 4, 7, and 7 exceeds the size 6.
  while (Start <= Keys.size()) {
    size_t End = Keys.find(u'|', Start);
    if (End == std::u16string::npos) End = Keys.size();
    if (Keys.compare(Start, End - Start, Key) == 0) return TRUE;
    Start = End + 1;
  }
  return FALSE;
}

}  // namespace

unsigned char KDNSyncPostProcFiles::IsRecorded(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                               const CATUnicodeString& usFileId) {
  if (!spIPdmUpdCtx) return FALSE;
  unsigned char bExists = FALSE;
  // A missing attribute reads as an empty list, so bExists needs no test here.
  return KDNPostProcFilesKeyIsListed(KDNPostProcFilesGetAttr(spIPdmUpdCtx, "UpdatedFileIds", &bExists), usFileId);
}

void KDNSyncPostProcFiles::Record(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usFileId,
                                  const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNSyncPostProcFiles::Record");
  if (!spIPdmUpdCtx || usFileId.GetLengthInChar() == 0) return;
  // Set before the test for a listed id, so recording a file again still sets the flag.
  KDN_CHECK_HR_TRACE(spIPdmUpdCtx->SetAttr("PostProcUpdateNeeded", CATUnicodeString("true")), "spIPdmUpdCtx->SetAttr");
  unsigned char bIdsExist = FALSE;
  unsigned char bNamesExist = FALSE;
  CATUnicodeString usIds = KDNPostProcFilesGetAttr(spIPdmUpdCtx, "UpdatedFileIds", &bIdsExist);
  // The name recorded first stays with a listed id; a different name passed later is ignored.
  if (KDNPostProcFilesKeyIsListed(usIds, usFileId)) return;
  CATUnicodeString usNames = KDNPostProcFilesGetAttr(spIPdmUpdCtx, "UpdatedFileNames", &bNamesExist);
  // Both lists get the bar even if one is empty, which keeps ids and names at matching positions.
  // Ids "F1" with names "" become "F1|F2" and "|b" when F2 is recorded as "b".
  if (usIds.GetLengthInChar() > 0 || usNames.GetLengthInChar() > 0) {
    usIds.Append("|");
    usNames.Append("|");
  }
  usIds.Append(usFileId);
  usNames.Append(usFileName);
  KDN_CHECK_HR_TRACE(spIPdmUpdCtx->SetAttr("UpdatedFileIds", usIds), "spIPdmUpdCtx->SetAttr");
  KDN_CHECK_HR_TRACE(spIPdmUpdCtx->SetAttr("UpdatedFileNames", usNames), "spIPdmUpdCtx->SetAttr");
  KDN_TRACE("recorded ", usFileId, " (", usFileName, ")");
}
