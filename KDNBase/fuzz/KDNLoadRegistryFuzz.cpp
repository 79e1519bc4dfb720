// Fuzz target over the restore of the load registry from the saved client
// session: every input is parsed as an XML text and, when its root parses,
// handed to g_KDNLoadManager.LoadFromXml over a registry that holds one entry
// in each of its saved tables. A restore either takes the whole element or
// leaves the registry as it was: after a refused input the registry must
// write exactly what it wrote before; after an accepted one, writing,
// restoring and writing again must give the same text.
//
// Nothing may crash, leak or show undefined behaviour, whatever the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "KDNErrorUtil.h"
#include "KDNLoadManager.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kSeed =
    "<ht><PartNumberToPdmPart><htStrAttr key= \"PN\" value = \"K\" /></PartNumberToPdmPart>"
    "<InstanceInfoToPdmRel><htStrAttr key= \"PN/x.1\" value = \"R\" /></InstanceInfoToPdmRel>"
    "<PdmObjNameToPdmFile></PdmObjNameToPdmFile><PdmObjNameToPdmPart></PdmObjNameToPdmPart>"
    "<PartNumberToPdmFile></PartNumberToPdmFile><FileNameToPdmFile></FileNameToPdmFile>"
    "<PdmObjNameToPdmFile_2DCatProd></PdmObjNameToPdmFile_2DCatProd>"
    "<PartNumberToPdmFile_2DCatProd></PartNumberToPdmFile_2DCatProd>"
    "<FileNameToPdmFile_2DCatProd></FileNameToPdmFile_2DCatProd>"
    "<PersRefAttrNvSet><htNvSetAttr key= \"PN\" ><entry name= \"IsAuxFile\" value = \"false\" /></htNvSetAttr>"
    "</PersRefAttrNvSet><PersInstAttrNvSet></PersInstAttrNvSet><PersFileAttrNvSet></PersFileAttrNvSet>"
    "<TempRefAttrNvSet></TempRefAttrNvSet><TempInstAttrNvSet></TempInstAttrNvSet>"
    "<TempFileAttrNvSet></TempFileAttrNvSet><CatiaAttrNvSet></CatiaAttrNvSet>"
    "<PdmRelKeyToInstanceInfo><htStrListAttr key= \"R\" ><entry value = \"PN/x.1\" /></htStrListAttr>"
    "</PdmRelKeyToInstanceInfo><LinksSetForPartNumber></LinksSetForPartNumber>"
    "<TemporaryCatProdToRoot></TemporaryCatProdToRoot>"
    "<SurPlusInstanceNamesForPartNumber></SurPlusInstanceNamesForPartNumber></ht>";

CATIDOMElement_var Root(const CATUnicodeString& usXml) {
  CATUnicodeString usText = usXml;
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0);
  KDNErrorUtil::ForgetError(hr);
  CATIDOMElement_var spRoot;
  if (SUCCEEDED(hr) && !!spDocument) KDNErrorUtil::ForgetError(spDocument->GetDocumentElement(spRoot));
  return spRoot;
}

CATUnicodeString Written() {
  CATUnicodeString usXml;
  KDNErrorUtil::ForgetError(g_KDNLoadManager.WriteToXml(&usXml));
  return usXml;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize) {
  g_KDNLoadManager.CleanAllHashtables();
  HRESULT hr = g_KDNLoadManager.LoadFromXml(Root(kSeed));
  if (FAILED(hr)) std::abort();
  const CATUnicodeString usBefore = Written();

  CATIDOMElement_var spRoot = Root(CATUnicodeString(reinterpret_cast<const char*>(pData), iSize));
  if (!spRoot) return 0;
  hr = g_KDNLoadManager.LoadFromXml(spRoot);
  KDNErrorUtil::ForgetError(hr);
  const CATUnicodeString usAfter = Written();
  if (FAILED(hr)) {
    if (usAfter != usBefore) std::abort();
    return 0;
  }
  // An accepted element comes back unchanged.
  hr = g_KDNLoadManager.LoadFromXml(Root(usAfter));
  if (FAILED(hr) || Written() != usAfter) std::abort();
  CATError::CATCleanLastError();
  return 0;
}
