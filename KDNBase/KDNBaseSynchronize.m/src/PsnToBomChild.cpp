// A child entry of the CAD-to-BOM mapping: the instances of one CATIA file
// below one product, and the "BomChild" element of the sync-to-BOM request.

#include "PsnToBomChild.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNStringUtil.h"
#include "KDNSyncToBomXml.h"

CATUnicodeString PsnToBomChild::ComputeCadPdmKey(const CATIProduct_var& spProduct)
{
  CATUnicodeString usCadPdmKey;
  KDNILinkToKdn_var spILinkToKdn(spProduct);
  if (!spILinkToKdn) return usCadPdmKey;
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  const HRESULT hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE);
  if (SUCCEEDED(hr) && !!spIPdmNode) usCadPdmKey = spIPdmNode->GetPdmKey();
  else KDNErrorUtil::ForgetError(hr);
  return usCadPdmKey;
}

HRESULT PsnToBomChild::GetCatiaFileNode(const CATIProduct_var& spProduct, KDNIPdmNode_var* pspIPdmNodeOnProduct)
{
  KDN_DEBUG_SCOPE("PsnToBomChild::GetCatiaFileNode");
  KDNILinkToKdn_var spILinkToKdnOnProduct(spProduct);
  KDN_CHECK_VAR(spILinkToKdnOnProduct);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnProduct;
  KDN_CHECK_HR(spILinkToKdnOnProduct->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnProduct, FALSE),
               "spILinkToKdnOnProduct->CatiaFilePdmNodeExists");
  KDN_CHECK_VAR(spIPdmNodeOnProduct);
  *pspIPdmNodeOnProduct = spIPdmNodeOnProduct;
  KDN_RETURN_OK;
}

CATUnicodeString PsnToBomChild::ActivationFlagOf(const CATIProduct_var& spProduct)
{
  KDNIPsnNode_var spIPsnNode(spProduct);
  if (!!spIPsnNode && !spIPsnNode->IsComponentActivated()) return "false";
  return "true";
}

PsnToBomChild::PsnToBomChild(const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                             const CATIProduct_var& spProduct, const CATUnicodeString& usPartPdmKey,
                             const CATUnicodeString& usRelationPdmKey)
    : m_bIgnore(0),
      m_bAddPartBom(0),
      m_bUpdateQuantity(0),
      m_bCreatePartCad(0),
      m_usCadFileName(usCadFileName),
      m_spProduct(spProduct),
      m_usPartPdmKey(usPartPdmKey),
      m_usRelationPdmKey(usRelationPdmKey),
      m_usCadPdmKey(ComputeCadPdmKey(spProduct))
{
  m_InstanceNames.Append(usInstanceName);
  m_ActivationFlags.Append(ActivationFlagOf(spProduct));
}

PsnToBomChild::PsnToBomChild(const PsnToBomChild& iOther) = default;

PsnToBomChild& PsnToBomChild::operator=(const PsnToBomChild& iOther) = default;

PsnToBomChild::~PsnToBomChild() = default;

int PsnToBomChild::operator==(const PsnToBomChild& iOther) const { return m_usCadPdmKey == iOther.m_usCadPdmKey; }
int PsnToBomChild::operator!=(const PsnToBomChild& iOther) const { return !(*this == iOther); }
int PsnToBomChild::operator==(const PsnToBomChild* pOther) const { return pOther && *this == *pOther; }
int PsnToBomChild::operator!=(const PsnToBomChild* pOther) const { return !(*this == pOther); }
int PsnToBomChild::operator==(const CATUnicodeString& usCadPdmKey) const { return m_usCadPdmKey == usCadPdmKey; }
int PsnToBomChild::operator!=(const CATUnicodeString& usCadPdmKey) const { return !(*this == usCadPdmKey); }

HRESULT PsnToBomChild::AddInstance(const CATUnicodeString& usInstanceName, const CATUnicodeString& usActivated)
{
  const int iPosition = m_InstanceNames.Locate(usInstanceName);
  if (iPosition > 0) {
    if (m_ActivationFlags.Size() >= iPosition) m_ActivationFlags[iPosition] = usActivated;
    return E_FAIL;
  }
  m_InstanceNames.Append(usInstanceName);
  m_ActivationFlags.Append(usActivated);
  return S_OK;
}

HRESULT PsnToBomChild::GetPsnToBomChild(CATUnicodeString* pusCadFileName, CATUnicodeString* pusCadPdmKey,
                                        CATUnicodeString* pusPartPdmKey, CATUnicodeString* pusRelationPdmKey) const
{
  if (pusCadFileName) *pusCadFileName = m_usCadFileName;
  if (pusCadPdmKey) *pusCadPdmKey = m_usCadPdmKey;
  if (pusPartPdmKey) *pusPartPdmKey = m_usPartPdmKey;
  if (pusRelationPdmKey) *pusRelationPdmKey = m_usRelationPdmKey;
  return S_OK;
}

HRESULT PsnToBomChild::SetRelationAttributes(const CATListValCATUnicodeString& Names,
                                             const CATListValCATUnicodeString& Values)
{
  KDN_DEBUG_SCOPE("PsnToBomChild::SetRelationAttributes");
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  m_RelationAttrNames = Names;
  m_RelationAttrValues = Values;
  KDN_RETURN_OK;
}

HRESULT PsnToBomChild::GetRelationAttributes(CATListValCATUnicodeString* pNames,
                                             CATListValCATUnicodeString* pValues) const
{
  KDN_DEBUG_SCOPE("PsnToBomChild::GetRelationAttributes");
  KDN_CHECK_ASSERT(pNames);
  KDN_CHECK_ASSERT(pValues);
  *pNames = m_RelationAttrNames;
  *pValues = m_RelationAttrValues;
  KDN_RETURN_OK;
}

CATUnicodeString PsnToBomChild::EntryKeyOf(const CATUnicodeString& usCadPdmKey, const CATUnicodeString& usCadFileName)
{
  if (usCadPdmKey.GetLengthInChar() > 0) return usCadPdmKey;
  // A PDM key is one line: a line break before the file name keeps the two
  // kinds of key apart.
  CATUnicodeString usEntryKey = "\n";
  usEntryKey += usCadFileName;
  return usEntryKey;
}

void PsnToBomChild::RefreshCadId()
{
  const CATUnicodeString usCadPdmKey = ComputeCadPdmKey(m_spProduct);
  if (usCadPdmKey.GetLengthInChar() > 0) m_usCadPdmKey = usCadPdmKey;
}

HRESULT PsnToBomChild::GetCadStructureNode(KDNIPdmRelNode_var* pspIPdmRelNodeOnCadStructure) const
{
  KDN_DEBUG_SCOPE("PsnToBomChild::GetCadStructureNode");
  KDN_CHECK_ASSERT(pspIPdmRelNodeOnCadStructure);
  KDNILinkToKdn_var spILinkToKdnOnChildPsnNode(m_spProduct);
  if (!spILinkToKdnOnChildPsnNode) KDN_RETURN_OK;
  CATBoolean bExist = FALSE;
  KDN_CHECK_HR(spILinkToKdnOnChildPsnNode->CorrespondingPdmNodesExist(&bExist, pspIPdmRelNodeOnCadStructure,
                                                                      nullptr, nullptr),
               "spILinkToKdnOnChildPsnNode->CorrespondingPdmNodesExist");
  KDN_RETURN_OK;
}

HRESULT PsnToBomChild::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("PsnToBomChild::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& usXml = *pusXmlString;

  usXml += "<BomChild";
  // The file the product is linked to now, not the one it was linked to when
  // the entry was made (none when the link is gone).
  KDNSyncToBomXml::AppendAttribute(usXml, "CAD", ComputeCadPdmKey(m_spProduct));
  KDNSyncToBomXml::AppendAttribute(usXml, "Part", m_usPartPdmKey);
  KDNSyncToBomXml::AppendAttribute(usXml, "PartBOM", m_usRelationPdmKey);
  usXml += " >";

  KDNSyncToBomXml::AppendElement(usXml, "fileName", KDNSyncToBomXml::Escape(m_usCadFileName));
  CATUnicodeString usInstanceNames;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(m_InstanceNames, ":", &usInstanceNames),
               "KDNStringUtil::ConvertListToString");
  KDNSyncToBomXml::AppendElement(usXml, "instanceNames", KDNSyncToBomXml::Escape(usInstanceNames));
  CATUnicodeString usActivated;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(m_ActivationFlags, ":", &usActivated),
               "KDNStringUtil::ConvertListToString");
  KDNSyncToBomXml::AppendElement(usXml, "activated", usActivated);
  CATUnicodeString usQuantity;
  usQuantity.BuildFromNum(m_InstanceNames.Size());
  KDNSyncToBomXml::AppendElement(usXml, "catiaQuantity", usQuantity);
  KDNSyncToBomXml::AppendElement(usXml, "ignore", m_bIgnore ? "1" : "0");
  KDNSyncToBomXml::AppendElement(usXml, "addPartBom", m_bAddPartBom ? "1" : "0");
  KDNSyncToBomXml::AppendElement(usXml, "updateQuantity", m_bUpdateQuantity ? "1" : "0");
  KDNSyncToBomXml::AppendElement(usXml, "createPartCad", m_bCreatePartCad ? "1" : "0");

  usXml += "<pdmStrucRel>";
  KDNIPdmRelNode_var spIPdmRelNodeOnCadStructure;
  const HRESULT hrStructure = GetCadStructureNode(&spIPdmRelNodeOnCadStructure);
  if (SUCCEEDED(hrStructure) && !!spIPdmRelNodeOnCadStructure) {
    KDN_CHECK_HR(spIPdmRelNodeOnCadStructure->ToXml(&usXml, "", "", TRUE, FALSE, TRUE),
                 "spIPdmRelNodeOnCadStructure->ToXml");
  } else {
    KDNErrorUtil::ForgetError(hrStructure);
  }
  usXml += "</pdmStrucRel>";

  usXml += "<updatePartBomAttributes>";
  KDNSyncToBomXml::AppendAttributeElements(usXml, m_RelationAttrNames, m_RelationAttrValues);
  usXml += "</updatePartBomAttributes>";
  usXml += "</BomChild>";
  KDN_RETURN_OK;
}
