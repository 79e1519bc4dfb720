// Fuzz target over the schema loader: every input is written to a file of its
// own process and read by the global schema manager as the schema file, the
// whole read included (schemata, schema record, element collections, the
// linking of the loaded forms); a schema that loads is then asked for its
// current schema, a few lookups, the renderings of its PDM trees, the custom
// context actions and conditions of its types and the lengths of its form
// attributes. Between inputs the manager is emptied,
// which frees everything the read built.
//
// Nothing may crash, leak or show undefined behaviour, whatever the input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListPtrKDNSchemaElementBase.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemata.h"

namespace {

std::string g_Path;

// Drops the error filed under hr, if any.
void Forget(HRESULT hr) {
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) pError->Release();
  }
}

// What a schema node offers beyond its reading: custom context actions with
// their dialogs, and the lengths of the attributes of its forms.
void WalkNode(const KDNSchemaNode* pNode) {
  if (!pNode) return;
  CATListValCATUnicodeString Names, UsedIn, Confirm, Multiple, CmdHeaderIds;
  CATListPtrKDNSchemaElementBase Dialogs;
  Forget(pNode->GetCustomContextActionInfo(&Names, &UsedIn, &Confirm, &Multiple, &Dialogs, &CmdHeaderIds));
  for (int i = 1; i <= pNode->GetFormCount(); i++) {
    KDNSchemaForm* pForm = nullptr;
    const HRESULT hrForm = pNode->GetFormPtr(i, &pForm);
    Forget(hrForm);
    if (FAILED(hrForm) || !pForm) continue;
    for (int j = 1; j <= pForm->GetFormElementCount(); j++) {
      KDNSchemaFormElement* pElement = nullptr;
      KDNSchemaFormAttr* pAttr = nullptr;
      const HRESULT hrElement = pForm->GetFormElementPtr(j, &pElement);
      Forget(hrElement);
      if (SUCCEEDED(hrElement) && pElement && SUCCEEDED(pElement->GetAttributeElement(&pAttr)) && pAttr) {
        int iVisible = 0, iAllowed = 0;
        pAttr->GetVisibleAndAllowedLength(&iVisible, &iAllowed);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The environment the fixtures expect, and nothing that would replace what
  // the input says.
  setenv("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient", 1);
  setenv("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient", 1);
  setenv("KDN_TEST_EXMAP_ROOT", "/tmp", 1);
  for (const char* pcName : {"KDN_SCHEMA_FILE", "CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL",
                             "KDN_ADDTEMP_PREFIX", "KDN_EXTERNAL_EXEC", "KDN_DEBUG", "CATDLLPath"})
    unsetenv(pcName);
  const char* pcTmp = std::getenv("TMPDIR");
  g_Path = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/KDNSchemaLoaderFuzz-" + std::to_string(getpid()) + ".xml";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize) {
  FILE* pFile = std::fopen(g_Path.c_str(), "wb");
  if (!pFile) return 0;
  const bool bWritten = std::fwrite(pData, 1, iSize, pFile) == iSize;
  if (std::fclose(pFile) != 0 || !bWritten) return 0;

  HRESULT hr = GlobalSchemaManager.InitFromFile(g_Path.c_str());
  Forget(hr);

  KDNSchema* pSchema = nullptr;
  hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  if (SUCCEEDED(hr) && pSchema) {
    KDNSchemaForm* pForm = nullptr;
    Forget(pSchema->GetLoginFormPtr(&pForm));
    for (int i = 1; i <= pSchema->GetFormCount(); i++) {
      pForm = nullptr;
      if (SUCCEEDED(pSchema->GetFormPtr(i, &pForm)) && pForm)
        Forget(GlobalSchemaManager.SetAllFormAttributeDefaultValues(*pSchema, pForm));
    }
    CATUnicodeString usValue;
    Forget(pSchema->GetSettingValue("CreatePartsWithCadFile", &usValue, 0, 0));
    int iLevel = 0;
    Forget(pSchema->GetMaxExpansionLevel(&iLevel));
    for (int i = 1; i <= pSchema->GetPdmTreeCount(); i++) {
      KDNPdmTree* pTree = nullptr;
      const HRESULT hrTree = pSchema->GetPdmTreePtr(i, &pTree);
      Forget(hrTree);
      if (FAILED(hrTree) || !pTree) continue;
      CATUnicodeString usText;
      Forget(pTree->ToXmlString(&usText));
      Forget(pTree->ToAsciiString(&usText));
    }
    for (int i = 1; i <= pSchema->GetObjectCount(); i++) {
      KDNSchemaObject* pObject = nullptr;
      const HRESULT hrObject = pSchema->GetObjectPtr(i, &pObject);
      Forget(hrObject);
      if (SUCCEEDED(hrObject)) WalkNode(pObject);
    }
    for (int i = 1; i <= pSchema->GetRelationCount(); i++) {
      KDNSchemaRelation* pRelation = nullptr;
      const HRESULT hrRelation = pSchema->GetRelationPtr(i, &pRelation);
      Forget(hrRelation);
      if (FAILED(hrRelation) || !pRelation) continue;
      WalkNode(pRelation);
      unsigned char bDefined = 0, bTrue = 0;
      Forget(pRelation->CheckDefinition(&bDefined, &bTrue));
    }
    CATTry {
      pSchema->GetExMapPath();
    }
    CATCatch(CATError, pError) {
      pError->Release();
    }
    CATEndTry;
  } else {
    Forget(hr);
  }

  GlobalSchemaManager.Empty();
  std::remove(g_Path.c_str());
  // Errors filed under failure codes are kept until handed on; nothing here
  // hands them on, so each input starts without any (and every allocation of
  // an input is freed by its end, which lets the fuzzer check for leaks after
  // every input).
  CATError::CATCleanLastError();
  return 0;
}
