// The template files and the password encoding of the current schema.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"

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
