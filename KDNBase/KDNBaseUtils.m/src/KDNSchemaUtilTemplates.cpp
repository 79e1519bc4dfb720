// The template files and the password encoding of the current schema.
//
// The password encoding is configuration only: the method name and the
// values of the alternative login methods. No password and no digest of one
// passes through here.

#include "KDNDebugUtil.h"
#include "KDNFileUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPasswordEncryption.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionSettings.h"

namespace {

// The three kinds of template: the session attribute that overrides the
// schema's template, and the extension added to the session's name.
struct TemplateKind {
  const char* pcSessionAttr;
  const char* pcExtension;
};
const TemplateKind TemplateKinds[3] = {{"DefaultCatPrtTemplateFileName", ".CATPart"},
                                       {"DefaultCatPrdTemplateFileName", ".CATProduct"},
                                       {"DefaultCatDrwTemplateFileName", ".CATDrawing"}};

}  // namespace

HRESULT KDNSchemaUtil::GetPasswordEncryption(CATUnicodeString* pusName, CATUnicodeString* pusWindowsUserNameEnvVar,
                                             CATUnicodeString* pusCustomLoginTokenUrl,
                                             CATUnicodeString* pusOauthClientId,
                                             CATUnicodeString* pusOauthRedirectUri) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPasswordEncryption");

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNSessionSettings* pSessionSettings = NULL;
  hr = pSchema->GetSessionSettingsPtr(&pSessionSettings);
  if (FAILED(hr)) {
    // A site whose schema has no session settings is told which element it
    // lacks, not an internal error at the login.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the schema has no 'sessionSettings'");
    KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError("sessionSettings"));
  }
  KDN_CHECK_ASSERT(pSessionSettings != NULL);
  KDNPasswordEncryption* pPasswordEncryption = NULL;
  hr = pSessionSettings->GetPasswordEncryptionPtr(&pPasswordEncryption);
  KDN_CHECK_HR(hr, "pSessionSettings->GetPasswordEncryptionPtr");

  if (!pPasswordEncryption) {
    if (pusName) *pusName = "";
    if (pusWindowsUserNameEnvVar) *pusWindowsUserNameEnvVar = "";
    if (pusCustomLoginTokenUrl) *pusCustomLoginTokenUrl = "";
    if (pusOauthClientId) *pusOauthClientId = "";
    if (pusOauthRedirectUri) *pusOauthRedirectUri = "";
    KDN_RETURN_OK;
  }
  // The reader has put "USERNAME" in place of an absent or empty variable name.
  if (pusName) *pusName = pPasswordEncryption->GetName();
  if (pusWindowsUserNameEnvVar) *pusWindowsUserNameEnvVar = pPasswordEncryption->GetWindowsUserNameEnvVar();
  if (pusCustomLoginTokenUrl) *pusCustomLoginTokenUrl = pPasswordEncryption->GetCustomLoginTokenUrl();
  if (pusOauthClientId) *pusOauthClientId = pPasswordEncryption->GetOAuthClientId();
  if (pusOauthRedirectUri) *pusOauthRedirectUri = pPasswordEncryption->GetOAuthRedirectUri();
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetTemplateFileInformation(CATUnicodeString* pusLoadFrom, CATUnicodeString* pusCatPartTemplate,
                                                  CATUnicodeString* pusCatProductTemplate,
                                                  CATUnicodeString* pusCatDrawingTemplate,
                                                  CATUnicodeString* pusCatPrdTemplPartNumber,
                                                  CATUnicodeString* pusCatPartDataSource,
                                                  CATUnicodeString* pusCatProductDataSource,
                                                  CATUnicodeString* pusCatDrawingDataSource) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetTemplateFileInformation");

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  CATUnicodeString DataSourceNames[3];
  hr = pSchema->GetTemplateFileInformation(pusLoadFrom, &DataSourceNames[0], &DataSourceNames[1], &DataSourceNames[2],
                                           pusCatPrdTemplPartNumber);
  KDN_CHECK_HR(hr, "pSchema->GetTemplateFileInformation");

  // Each requested template: the session's name with its extension, else the
  // first value of the schema's data source, else what the caller put there.
  CATUnicodeString* Outputs[3] = {pusCatPartTemplate, pusCatProductTemplate, pusCatDrawingTemplate};
  for (int i = 0; i < 3; i++) {
    if (!Outputs[i]) continue;
    CATUnicodeString usSessionName;
    if (SUCCEEDED(KDNPdmSessionUtil::GetPdmSessionStringAttribute(TemplateKinds[i].pcSessionAttr, &usSessionName, 0)) &&
        usSessionName.GetLengthInChar() > 0) {
      *Outputs[i] = usSessionName + TemplateKinds[i].pcExtension;
      continue;
    }
    if (DataSourceNames[i].GetLengthInChar() == 0) continue;
    CATUnicodeString usFirstValue;
    hr = GetFirstDataSourceValue(DataSourceNames[i], &usFirstValue);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFirstDataSourceValue");
    *Outputs[i] = usFirstValue;
  }

  if (pusCatPartDataSource) *pusCatPartDataSource = DataSourceNames[0];
  if (pusCatProductDataSource) *pusCatProductDataSource = DataSourceNames[1];
  if (pusCatDrawingDataSource) *pusCatDrawingDataSource = DataSourceNames[2];
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::AddTemplateFileInformation(KDNDialogObjContainer* pDialogObjContainer) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::AddTemplateFileInformation");
  KDN_CHECK_ASSERT(pDialogObjContainer != NULL);
  CATUnicodeString usLoadFrom;
  CATUnicodeString Templates[3];
  HRESULT hr = GetTemplateFileInformation(&usLoadFrom, &Templates[0], &Templates[1], &Templates[2]);
  if (FAILED(hr)) {
    // Nothing to add: the request goes without template names.
    KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::GetTemplateFileInformation");
    KDN_RETURN_OK;
  }
  if (usLoadFrom != "PDM") KDN_RETURN_OK;
  for (int i = 0; i < 3; i++) {
    CATUnicodeString usName;
    hr = KDNFileUtil::GetFileNameWithoutExtension(Templates[i], &usName);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileNameWithoutExtension");
      continue;
    }
    hr = pDialogObjContainer->AddStringAttribute(TemplateKinds[i].pcSessionAttr, usName);
    KDN_CHECK_HR_TRACE(hr, "pDialogObjContainer->AddStringAttribute");
  }
  KDN_RETURN_OK;
}
