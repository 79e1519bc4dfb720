// The changed CATIA properties of a product-structure node as request XML.

#include "CATIProduct.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// The start-tag attributes of a multishape product: the file name of its
// reference's document, with one blank before and after; empty for any other
// product and when the name cannot be read (traced).
CATUnicodeString ChangedPropsMultishapeAttrs(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::ToXml");
  const KDNIPsnNode_var spIPsnNode = spIProduct;
  if (!spIPsnNode || !spIPsnNode->IsMultishapeNode(CATUnicodeString())) return CATUnicodeString();
  CATIProduct_var spIProductOnReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, FALSE, FALSE, FALSE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
    return CATUnicodeString();
  }
  CATUnicodeString usFileName;
  hr = KDNFileUtil::GetFileName(spIProductOnReference, &usFileName);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileName");
    return CATUnicodeString();
  }
  if (usFileName.GetLengthInChar() == 0) return CATUnicodeString();
  CATUnicodeString usAttrs(" isMultishapeNode=\"true\" specificCadFileName=\"");
  usAttrs += KDNXmlRequestText::Escaped(usFileName);
  usAttrs += "\" ";
  return usAttrs;
}

void ChangedPropsAppendAttr(const CATUnicodeString& usXmlName, const CATUnicodeString& usXmlValue,
                            const char* pcNameLead, CATUnicodeString* pusXml) {
  *pusXml += pcNameLead;
  *pusXml += usXmlName;
  *pusXml += "\">";
  *pusXml += usXmlValue;
  *pusXml += "</a>";
}

}  // namespace

HRESULT KDNChangedCatiaPropertiesInfo::ToXml(CATUnicodeString* pusXmlString, const CATUnicodeString& usDialogXml,
                                             const CATIProduct_var& spIProduct) const {
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  *pusXmlString = "";
  if (!!spIProduct) KDN_TRACE("product '", KDNTraceUtil::GetNodeString(spIProduct), "'");

  const KDNIPdmObjNode_var spIPdmObjNodeOnProdStrucNode = m_spIPdmNodeOnProdStruc;
  const KDNIPdmRelNode_var spIPdmRelNodeOnProdStrucNode = m_spIPdmNodeOnProdStruc;
  // A node that can write no element would drop the properties unseen.
  if (!!m_spIPdmNodeOnProdStruc)
    KDN_CHECK_ASSERT(spIPdmObjNodeOnProdStrucNode != NULL_var || spIPdmRelNodeOnProdStrucNode != NULL_var);

  CATUnicodeString usFragment;
  HRESULT hr = S_OK;
  if (!!spIPdmRelNodeOnProdStrucNode) {
    hr = KDNXmlUtil::AddLeftRelationClassAttrToXml(spIPdmRelNodeOnProdStrucNode, &usFragment);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddLeftRelationClassAttrToXml");
    hr = KDNXmlUtil::AddLeftRelationshipAttrToXml(spIPdmRelNodeOnProdStrucNode, &usFragment);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddLeftRelationshipAttrToXml");
  }
  const int PropNameSize = m_PropNames.Size();
  KDN_CHECK_ASSERT(m_PropValues.Size() == PropNameSize);

  const CATUnicodeString usTag = KDNPdmSessionUtil::GetCatiaPropertiesAttr();
  usFragment += "<";
  usFragment += usTag;
  usFragment += ChangedPropsMultishapeAttrs(spIProduct);
  usFragment += ">";
  // Names lose every control character, values keep line feeds and tabs.
  for (int i = 1; i <= PropNameSize; i++)
    ChangedPropsAppendAttr(KDNXmlRequestText::Escaped(m_PropNames[i]), KDNXmlRequestText::EscapedKeepingControls(m_PropValues[i]),
                           "<a name=\"", &usFragment);
  if (KDNPdmSessionUtil::ContextProductMethod().GetLengthInChar() > 0) {
    CATUnicodeString usContextProduct, usContextProductId;
    KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
    ChangedPropsAppendAttr("ContextProduct", KDNXmlRequestText::EscapedKeepingControls(usContextProduct), "<a name= \"",
                           &usFragment);
    ChangedPropsAppendAttr("ContextProductId", KDNXmlRequestText::EscapedKeepingControls(usContextProductId), "<a name= \"",
                           &usFragment);
  }
  const KDNIPsnNode_var spIPsnNode = spIProduct;
  if (!!spIPsnNode && KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::UseNonBom3DCadDocs()) {
    CATUnicodeString usPdmNodeType;
    CATBoolean bIsNonBomNode = FALSE;
    hr = spIPsnNode->GetPdmNodeType(&usPdmNodeType, NULL, &bIsNonBomNode, NULL, FALSE,
                                    static_cast<KDNContextProcess>(0));
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIPsnNode->GetPdmNodeType");
      bIsNonBomNode = FALSE;
    }
    usFragment += "<a name=\"CadIsBomNode\" >";
    usFragment += bIsNonBomNode ? "false" : "true";
    usFragment += "</a>";
  }
  usFragment += "</";
  usFragment += usTag;
  usFragment += ">";
  usFragment += usDialogXml;

  if (!!spIPdmObjNodeOnProdStrucNode) {
    hr = spIPdmObjNodeOnProdStrucNode->ToXml(pusXmlString, usFragment, CATUnicodeString(), TRUE, TRUE, TRUE, NULL,
                                             NULL, FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnProdStrucNode->ToXml");
  } else if (!!spIPdmRelNodeOnProdStrucNode) {
    hr = spIPdmRelNodeOnProdStrucNode->ToXml(pusXmlString, usFragment, CATUnicodeString(), TRUE, TRUE, TRUE);
    KDN_CHECK_HR(hr, "spIPdmRelNodeOnProdStrucNode->ToXml");
  } else {
    *pusXmlString = usFragment;
  }
  KDN_RETURN_OK;
}
