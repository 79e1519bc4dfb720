// The reader of the schema record: exchange folder, server address and the
// external programs, with their environment overrides and defaults.

#include "CATError.h"
#include "CATGetFilePathFromOfficialVariable.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaInitRules.h"

using namespace KDNSchemaInitRules;

namespace {

// The failure of this group: the warning that the named variable (or
// element) gives no value.
HRESULT NotDefined(const CATUnicodeString& usName, const char* pcFile, int iLine) {
  return CATError::GetReturn(2, KDNMessageUtil::EnvVarNotDefinedWarning(usName), nullptr, pcFile, iLine);
}

// The program's call path: the environment variable named by the element's
// "value", else the default program found along "CATDLLPath". Empty when
// neither gives one; the name of what the user must set is then the
// variable's when the element names one, else the element's.
void ReadProgramCallPath(const CATIDOMElement_var& spIDOMElement, const char* pcElement, const char* pcDefaultProgram,
                         CATUnicodeString* pusCallPath, CATUnicodeString* pusMissing) {
  *pusCallPath = "";
  *pusMissing = pcElement;
  CATUnicodeString usEnvVarName;
  HRESULT hr = ReadLocal(spIDOMElement, pcElement, "value", &usEnvVarName);
  if (SUCCEEDED(hr) && usEnvVarName != "") *pusMissing = usEnvVarName;
  if (SUCCEEDED(hr) && usEnvVarName != "") {
    hr = KDNEnvVarUtil::GetOptionalEnvVarValue(usEnvVarName, pusCallPath);
    KDN_CHECK_HR_TRACE(hr, "KDNEnvVarUtil::GetOptionalEnvVarValue");
  }
  if (*pusCallPath == "") {
    char acFullPath[4096] = {0};
    if (CATGetFilePathFromOfficialVariable("CATDLLPath", pcDefaultProgram, acFullPath, sizeof acFullPath) == 0)
      *pusCallPath = acFullPath;
  }
}

}  // namespace

HRESULT KDNSchema::InitExchangeFolderAndPrograms(const CATIDOMElement_var& spIDOMElement) {
  // Exchange folder: the environment first, then the schema file with its
  // ${NAME} references resolved.
  KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_XMAP", &m_usExMapPath);
  if (m_usExMapPath != "") {
    KDN_TRACE_LINE("Exchange map set from environment: ", m_usExMapPath);
  } else {
    HRESULT hr = ReadAttr(spIDOMElement, "xmap", "value", &m_usExMapPath, 1);
    if (FAILED(hr)) {
      KDN_TRACE_LINE("Error: Environment variable \"KDN_XMAP\" is not defined.");
      return NotDefined("KDN_XMAP", __FILE__, __LINE__);
    }
    hr = KDNFileUtil::ResolvePath(&m_usExMapPath);
    if (FAILED(hr)) {
      KDN_TRACE_LINE("Error: Cannot resolve xmap ", m_usExMapPath);
      return NotDefined("KDN_XMAP", __FILE__, __LINE__);
    }
    KDN_TRACE_LINE("Exchange map set from schema file: ", m_usExMapPath);
  }

  // Size threshold in megabytes, whichever source gave the folder.
  CATUnicodeString usSizeThreshold;
  HRESULT hr = ReadLocal(spIDOMElement, "xmap", "sizeThreshold", &usSizeThreshold);
  long long SizeThreshold = 0;
  if (SUCCEEDED(hr) && usSizeThreshold.ConvertToNum(&SizeThreshold, "%I64d") == 1) {
    KDN_TRACE_LINE(" sizeThreshold found in xml schema: \"", usSizeThreshold, "\"");
    m_ExMapSizeThreshold = SizeThreshold;
  }
  KDN_TRACE_LINE(" m_ExMapSizeThreshold = ", m_ExMapSizeThreshold);

  // SOAP target address.
  KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_SOAP_TARGET_URL", &m_usSoapTargetUrl);
  if (m_usSoapTargetUrl != "") {
    KDN_TRACE_LINE("Soap target url set from environment: ", m_usSoapTargetUrl);
  } else {
    hr = ReadAttr(spIDOMElement, "soapTargetUrl", "value", &m_usSoapTargetUrl, 1);
    if (FAILED(hr)) {
      KDN_TRACE_LINE("Error: Environment variable \"KDN_SOAP_TARGET_URL\" is not defined.");
      return NotDefined("KDN_SOAP_TARGET_URL", __FILE__, __LINE__);
    }
    KDN_TRACE_LINE("Soap target url set from schema file: ", m_usSoapTargetUrl);
  }

  // The two client programs. Without one, the warning names the variable
  // to set (the element when the schema names none).
  CATUnicodeString usMissing;
  ReadProgramCallPath(spIDOMElement, "externalSoapClientCallPathEnvVar", "KdnArasSoapClient.exe",
                      &m_usSoapClientCallPath, &usMissing);
  if (m_usSoapClientCallPath == "") return NotDefined(usMissing, __FILE__, __LINE__);
  ReadProgramCallPath(spIDOMElement, "externalFileClientCallPathEnvVar", "KdnArasFileClient.exe",
                      &m_usFileClientCallPath, &usMissing);
  if (m_usFileClientCallPath == "") return NotDefined(usMissing, __FILE__, __LINE__);

  // Prefix of temporary documents.
  KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_ADDTEMP_PREFIX", &m_usAddTempPrefix);
  if (m_usAddTempPrefix == "") {
    hr = ReadAttr(spIDOMElement, "addTempPrefix", "value", &m_usAddTempPrefix);
    if (FAILED(hr) || m_usAddTempPrefix == "") m_usAddTempPrefix = "TMP";
    KDN_TRACE_LINE("KDNSchema::InitFromElement -> prefix of temporary documents (addTempPrefix):'", m_usAddTempPrefix,
                   "'");
  }

  // External program of the query dialog.
  KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_EXTERNAL_EXEC", &m_usExternalExec);
  if (m_usExternalExec == "") {
    hr = ReadAttr(spIDOMElement, "externalExec", "value", &m_usExternalExec);
    if (FAILED(hr) || m_usExternalExec == "") m_usExternalExec = "KDNExternal";
    KDN_TRACE_LINE("KDNSchema::InitFromElement -> external program (externalExec):'", m_usExternalExec, "'");
  }
  KDN_RETURN_OK;
}
