// Typed access to the schema settings that the PDM session reads: named
// settings, the data model, the password encoding, the template files and the
// CATIA environment.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"

unsigned char KDNSchemaUtil::SettingExists(const CATUnicodeString& usSettingName, CATUnicodeString* pusValue,
                                           unsigned char bTraceMissing) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SettingExists");
  if (!s_pCurrentSchema) return 0;
  for (const auto& setting : s_pCurrentSchema->Settings)
    if (setting.usName == usSettingName) {
      if (pusValue) *pusValue = setting.usValue;
      return 1;
    }
  if (bTraceMissing) KDN_TRACE("setting '", usSettingName, "' not found");
  return 0;
}

HRESULT KDNSchemaUtil::GetUseBomPartStructure(CATUnicodeString* pusUseBomPartStructure) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetUseBomPartStructure");
  KDN_CHECK_ASSERT(pusUseBomPartStructure != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusUseBomPartStructure = pSchema->usUseBomPartStructure;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetPasswordEncryption(CATUnicodeString* pusName, CATUnicodeString* pusWindowsUserNameEnvVar,
                                             CATUnicodeString* pusCustomLoginTokenUrl,
                                             CATUnicodeString* pusOauthClientId,
                                             CATUnicodeString* pusOauthRedirectUri) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPasswordEncryption");
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  const bool bHas = pSchema->bHasPasswordEncryption;
  CATUnicodeString usWindowsUserNameEnvVar = pSchema->usWindowsUserNameEnvVar;
  if (usWindowsUserNameEnvVar.GetLengthInChar() == 0) usWindowsUserNameEnvVar = "USERNAME";
  if (pusName) *pusName = bHas ? pSchema->usPasswordEncryptionName : CATUnicodeString();
  if (pusWindowsUserNameEnvVar) *pusWindowsUserNameEnvVar = bHas ? usWindowsUserNameEnvVar : CATUnicodeString();
  if (pusCustomLoginTokenUrl) *pusCustomLoginTokenUrl = bHas ? pSchema->usCustomLoginTokenUrl : CATUnicodeString();
  if (pusOauthClientId) *pusOauthClientId = bHas ? pSchema->usOauthClientId : CATUnicodeString();
  if (pusOauthRedirectUri) *pusOauthRedirectUri = bHas ? pSchema->usOauthRedirectUri : CATUnicodeString();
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
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  if (pusLoadFrom) *pusLoadFrom = pSchema->usTemplateLoadFrom;
  if (pusCatPrdTemplPartNumber) *pusCatPrdTemplPartNumber = pSchema->usTemplateCatPrdTemplPartNumber;

  struct Kind {
    CATUnicodeString* pusOutput;
    const char* pcSessionAttr;
    const char* pcExtension;
    const CATUnicodeString* pusDataSource;
  };
  const Kind Kinds[3] = {
      {pusCatPartTemplate, "DefaultCatPrtTemplateFileName", ".CATPart", &pSchema->usTemplateCatPrt},
      {pusCatProductTemplate, "DefaultCatPrdTemplateFileName", ".CATProduct", &pSchema->usTemplateCatPrd},
      {pusCatDrawingTemplate, "DefaultCatDrwTemplateFileName", ".CATDrawing", &pSchema->usTemplateCatDrw}};
  for (const Kind& kind : Kinds) {
    if (!kind.pusOutput) continue;
    CATUnicodeString usSessionName;
    if (SUCCEEDED(KDNPdmSessionUtil::GetPdmSessionStringAttribute(kind.pcSessionAttr, &usSessionName, 0)) &&
        usSessionName.GetLengthInChar() > 0) {
      *kind.pusOutput = usSessionName + kind.pcExtension;
      continue;
    }
    if (kind.pusDataSource->GetLengthInChar() == 0) continue;
    const CATUnicodeString* pusFirstValue = NULL;
    for (const auto& dataSource : pSchema->DataSources)
      if (dataSource.usName == *kind.pusDataSource) {
        pusFirstValue = &dataSource.usFirstValue;
        break;
      }
    KDN_CHECK_ASSERT(pusFirstValue != NULL);
    *kind.pusOutput = *pusFirstValue;
  }

  if (pusCatPartDataSource) *pusCatPartDataSource = pSchema->usTemplateCatPrt;
  if (pusCatProductDataSource) *pusCatProductDataSource = pSchema->usTemplateCatPrd;
  if (pusCatDrawingDataSource) *pusCatDrawingDataSource = pSchema->usTemplateCatDrw;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetCatiaEnvironmentStandIn(const CurrentSchemaStandIn** ppSchema) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCatiaEnvironmentStandIn");
  KDN_CHECK_ASSERT(ppSchema != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  if (!pSchema->bHasCatiaEnvironment) KDN_RETURN_FAIL;
  *ppSchema = pSchema;
  KDN_RETURN_OK;
}
