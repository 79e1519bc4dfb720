#ifndef KDNDocUtilNodeTestSupport_h
#define KDNDocUtilNodeTestSupport_h
// CATIA file nodes for the document-service tests: a PDM object node with a
// class, KdnInfo entries, the "direction" of entries, a description and an
// authoring tool, a tree node showing such a node, and the session's CATIA
// file classes ("CadPart", "CadAssembly", "CadDrawing", "CadOther").

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KDNFakeNodes.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"

class KDNDocUtilFileNode : public KDNXmlRequestFakeObjNode {
 public:
  // A node of the key and PDM class with the KdnInfo entries; *ppNode, when
  // asked for, is the node (owned by the handle).
  static KDNIPdmObjNode_var Make(const char* iKey, const char* iClass,
                                 const std::vector<std::pair<std::string, std::string>>& iEntries,
                                 KDNDocUtilFileNode** ppNode = nullptr) {
    KDNDocUtilFileNode* pNode = new KDNDocUtilFileNode();
    pNode->m_usKey = iKey;
    pNode->m_usClass = iClass;
    pNode->m_usDescription = std::string("Descr of ").append(iKey).c_str();
    pNode->m_Values.SetString("id", iKey);
    pNode->m_Values.SetString("itemtype", iClass);
    pNode->SetKdnInfo(iEntries);
    if (ppNode) *ppNode = pNode;
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }

  std::map<std::string, std::string> m_Directions;  // entry -> "direction"
  bool m_bExternal = false;                          // of another authoring tool

  // An entry is there when it is not empty or empty values are accepted;
  // one that is not there: with a found flag S_OK and FALSE, else E_FAIL.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    if (Fails("GetKdnInfoAttr")) return E_FAIL;
    CATUnicodeString usValue;
    CATBoolean bListed = FALSE;
    m_Values.GetKdnInfo(usEntryName, &usValue, &bListed, TRUE);
    const bool bThere = bListed && (usValue.GetLengthInChar() > 0 || bAcceptEmpty);
    if (pbExists) *pbExists = bThere ? TRUE : FALSE;
    if (bThere && pusAttrValue) *pusAttrValue = usValue;
    return (bThere || pbExists) ? S_OK : E_FAIL;
  }
  // "true" / "false"; anything else fails.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists) override {
    CATUnicodeString usValue;
    CATBoolean bThere = FALSE;
    const HRESULT hr = GetKdnInfoAttr(usEntryName, &usValue, bPrintError, &bThere, FALSE);
    if (pbExists) *pbExists = bThere;
    if (FAILED(hr) || !bThere) return pbExists && SUCCEEDED(hr) ? S_OK : E_FAIL;
    if (usValue != "true" && usValue != "false") return E_FAIL;
    if (pbAttrValue) *pbAttrValue = usValue == "true" ? TRUE : FALSE;
    return S_OK;
  }
  using KDNXmlRequestFakeObjNode::GetKdnInfoAttr;
  HRESULT GetKdnInfoAttrXmlAttrVal(const CATUnicodeString& usEntryName, const CATUnicodeString& usXmlAttrName,
                                   CATUnicodeString* pusXmlAttrValue) override {
    if (!pusXmlAttrValue || usXmlAttrName != "direction") return E_FAIL;
    CATBoolean bExists = FALSE;
    if (FAILED(m_Values.GetKdnInfo(usEntryName, nullptr, &bExists, TRUE)) || !bExists) return E_FAIL;
    const auto it = m_Directions.find(usEntryName.ConvertToChar());
    *pusXmlAttrValue = it == m_Directions.end() ? "" : it->second.c_str();
    return S_OK;
  }
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString*) override {
    return Answer("GetClassAttr", pusAttrValue, m_usClass);
  }
  CATBoolean BelongsToExternalAuthoringTool() override { return m_bExternal ? TRUE : FALSE; }
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean) override {
    return Answer("GetDescriptionString", pusDescriptionString, m_usDescription);
  }
  // The schema object the node answers (none: E_NOTIMPL).
  KDNSchemaObject* m_pSchemaObject = nullptr;
  HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) override {
    if (!m_pSchemaObject || !ppSchemaObject) return E_NOTIMPL;
    *ppSchemaObject = m_pSchemaObject;
    return S_OK;
  }
};

// A tree node showing a PDM node.
class KDNDocUtilRepNode : public KDNFakeRepNode {
 public:
  static KDNIRepNode_var Make(const KDNIPdmObjNode_var& spPdmNode) {
    KDNDocUtilRepNode* pNode = new KDNDocUtilRepNode();
    pNode->m_spPdmNode = spPdmNode;
    return kdn_test::Hold<KDNIRepNode_var>(pNode);
  }
  CATBaseUnknown_var m_spPdmNode;
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean* pbLinked) override {
    if (!pspIPdmNode || !m_spPdmNode) return E_FAIL;
    *pspIPdmNode = m_spPdmNode;
    if (pbLinked) *pbLinked = TRUE;
    return S_OK;
  }
  HRESULT GetPdmNodeClassName(CATUnicodeString* pusClassName) override {
    KDNIPdmNode_var spIPdmNode(m_spPdmNode);
    if (!pusClassName || !spIPdmNode) return E_FAIL;
    return spIPdmNode->GetClassName(pusClassName);
  }
};

// The session's CATIA file classes of the tests.
inline KDNSessionAttrs KDNDocUtilFileClasses() {
  return {{"CATPartType", "CadPart"}, {"CATProductType", "CadAssembly"}, {"CATDrawingType", "CadDrawing"}};
}

#endif
