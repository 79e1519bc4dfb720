// The exchange folder, the external client programs and the server address of
// the current schema.
//
// The values were fixed when the schema was read (environment first, then the
// schema file, then the defaults); nothing is looked up again here. Only the
// exchange folder is checked: until it has once been found valid, every call
// asks the schema to check it. While it is invalid no call succeeds, so that
// nothing is ever written into a folder that is not there (an empty path would
// put the request files into the current folder or the root). Every refused
// call carries the warning that names the folder, so that each action the user
// starts says why it cannot run; a warning the workbench kept from its own
// check at start-up is the one the next call hands on (once, as it is taken
// out of the process state).

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"

namespace {

// The failure of a call that found the exchange folder invalid; takes over
// the reference to the schema's warning. A warning the workbench kept at its
// start (it checks the folder itself) is handed out in its place, as the one
// warning of its check; otherwise the schema's warning is the reason.
HRESULT RefuseInvalidExMap(CATError* pWarning) {
  CATError* pKeptError = NULL;
  HRESULT hr = KDNGlobVarsUtil::GetError(&pKeptError);
  if (FAILED(hr)) {
    pWarning->Release();
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetError");
  }
  if (pKeptError) {
    hr = KDNGlobVarsUtil::ClearError();
    if (FAILED(hr)) {
      pWarning->Release();
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::ClearError");
    }
    // The slot holds no reference: the one handed on is our own.
    pKeptError->AddRef();
    pWarning->Release();
    pWarning = pKeptError;
  }
  KDN_TRACE_LINE("KDNSchemaUtil::GetExMapPath -> request refused: '", pWarning->GetNLSMessage(), "'");
  KDN_RETURN_ERROR(pWarning);
}

// Copies a value the schema reader fixed (the environment, the schema or the
// default); nothing is looked up again. An empty value is handed on as it is:
// the caller that needs the value names what is missing (the communication
// component, for instance, reports the server address missing).
template <class Getter>
HRESULT CopyReadValue(Getter iGetter, CATUnicodeString* pusOutput) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::CopyReadValue");
  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusOutput = (pSchema->*iGetter)();
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSchemaUtil::GetExMapPath(CATUnicodeString* pusExMapPath, long long* pSizeThreshold) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_ASSERT(pusExMapPath != NULL);

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  // The schema checks the folder until it has once been found valid, and
  // throws its warning when the check fails.
  const CATUnicodeString* pusPath = NULL;
  CATError* pWarning = NULL;
  CATTry { pusPath = &pSchema->GetExMapPath(); }
  CATCatch(CATError, pError) { pWarning = pError; }
  CATEndTry;
  if (pWarning) return RefuseInvalidExMap(pWarning);
  KDN_CHECK_ASSERT(pusPath != NULL);
  // A valid folder has a path: SetExMapPath refuses an empty one.
  KDN_CHECK_ASSERT(pusPath->GetLengthInChar() > 0);

  *pusExMapPath = *pusPath;
  if (pSizeThreshold) *pSizeThreshold = pSchema->GetExMapSizeThreshold();
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::SetExMapPath(const CATUnicodeString& usExMapPath) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SetExMapPath");
  // An empty folder would put every request file into the current folder.
  KDN_CHECK_ASSERT(usExMapPath != "");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->SetExMapPath(usExMapPath);
  KDN_CHECK_HR(hr, "pSchema->SetExMapPath");
  KDN_TRACE_LINE("KDNSchemaUtil::SetExMapPath -> '", usExMapPath, "'");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetSoapClientCallPath(CATUnicodeString* pusSoapClientCallPath) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSoapClientCallPath");
  KDN_CHECK_ASSERT(pusSoapClientCallPath != NULL);
  return CopyReadValue(&KDNSchema::GetSoapClientCallPath, pusSoapClientCallPath);
}

HRESULT KDNSchemaUtil::GetFileClientCallPath(CATUnicodeString* pusFileClientCallPath) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFileClientCallPath");
  KDN_CHECK_ASSERT(pusFileClientCallPath != NULL);
  return CopyReadValue(&KDNSchema::GetFileClientCallPath, pusFileClientCallPath);
}

HRESULT KDNSchemaUtil::GetSoapTargetUrl(CATUnicodeString* pusSoapTargetUrl) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSoapTargetUrl");
  KDN_CHECK_ASSERT(pusSoapTargetUrl != NULL);
  return CopyReadValue(&KDNSchema::GetSoapTargetUrl, pusSoapTargetUrl);
}

HRESULT KDNSchemaUtil::GetAddTempPrefix(CATUnicodeString* pusAddTempPrefix) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetAddTempPrefix");
  KDN_CHECK_ASSERT(pusAddTempPrefix != NULL);
  return CopyReadValue(&KDNSchema::GetAddTempPrefix, pusAddTempPrefix);
}

HRESULT KDNSchemaUtil::GetExternalExec(CATUnicodeString* pusExternalExec) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetExternalExec");
  KDN_CHECK_ASSERT(pusExternalExec != NULL);
  return CopyReadValue(&KDNSchema::GetExternalExec, pusExternalExec);
}
