// The materials a CATIA part uses and their request fragment.

#include "KDNMaterialUtil.h"

#include "CATIProduct.h"
#include "CATListValKDNMaterial.h"
#include "KDNCatiaUpdateServices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNStringUtil.h"

KDNMaterial::KDNMaterial(const CATUnicodeString& usName, const MaterialLocation& Location,
                         const unsigned char& bIsVisible)
    : m_usName(usName), m_Location(Location), m_bIsVisible(bIsVisible ? 1 : 0) {}

CATUnicodeString KDNMaterial::MatLocToString(const MaterialLocation& Location) {
  switch (Location) {
    case CATPart:
      return "CATPart";
    case Composite:
      return "Composite";
    case MainBody:
      return "MainBody";
    case Body:
      return "Body";
    default:
      return "Undef";
  }
}

HRESULT KDNMaterial::ToXml(CATUnicodeString* pusMaterialXmlString) const {
  KDN_DEBUG_SCOPE("KDNMaterial::ToXml");
  KDN_CHECK_ASSERT(pusMaterialXmlString != NULL);
  CATUnicodeString& usXml = *pusMaterialXmlString;
  usXml += "<material><a name=\"name\">";
  usXml += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(m_usName, 1, 0);
  usXml += "</a><a name=\"visibility\">";
  usXml += m_bIsVisible ? "true" : "false";
  usXml += "</a><a name=\"location\">";
  usXml += MatLocToString(m_Location);
  usXml += "</a></material>";
  KDN_RETURN_OK;
}

int KDNMaterial::operator==(const KDNMaterial& iOther) const {
  return m_usName == iOther.m_usName && m_Location == iOther.m_Location && m_bIsVisible == iOther.m_bIsVisible;
}

HRESULT KDNMaterialUtil::GetMaterials(const CATIProduct_var& spIProductOnPsnNode,
                                      CATListValKDNMaterial* pMaterialList) {
  KDN_DEBUG_SCOPE("KDNMaterialUtil::GetMaterials");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pMaterialList != NULL);
  pMaterialList->RemoveAll();
  const HRESULT hr = KDNCatiaUpdateServices::Get().GetMaterials(spIProductOnPsnNode, pMaterialList);
  KDN_CHECK_HR(hr, "GetMaterials");
  KDN_RETURN_OK;
}

HRESULT KDNMaterialUtil::ToXml(const CATListValKDNMaterial& MaterialList, CATUnicodeString* pusMaterialListXmlString,
                               const KDNIPdmObjNode_var& spIPdmObjNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNMaterialUtil::ToXml");
  KDN_CHECK_ASSERT(pusMaterialListXmlString != NULL);
  *pusMaterialListXmlString = "<materials>";
  if (!!spIPdmObjNodeOnPart) {
    const HRESULT hrNode = spIPdmObjNodeOnPart->ToXml(pusMaterialListXmlString, CATUnicodeString(), CATUnicodeString(),
                                                      FALSE, FALSE, FALSE, NULL, NULL, FALSE);
    KDN_CHECK_HR_TRACE(hrNode, "spIPdmObjNodeOnPart->ToXml");
  }
  for (int i = 1; i <= MaterialList.Size(); i++) {
    const HRESULT hr = MaterialList[i].ToXml(pusMaterialListXmlString);
    KDN_CHECK_HR(hr, "MaterialList[i].ToXml");
  }
  *pusMaterialListXmlString += "</materials>";
  KDN_RETURN_OK;
}
