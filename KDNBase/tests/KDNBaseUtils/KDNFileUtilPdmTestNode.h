#ifndef KDNFileUtilPdmTestNode_h
#define KDNFileUtilPdmTestNode_h
// A PDM file object of the file-service tests: a PDM key, a class name,
// KdnInfo entries and string attributes set by the test, and the parts left
// of it through a relation type (what GetLeftNodes answers). Defined in
// test_fileutil_linkedfiles.cpp.

#include <map>
#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNFakeNodes.h"
#include "KDNIPdmObjNode.h"

class KDNFileUtilPdmTestNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  // A node held by the returned handle only; *ppNode, when asked for, is it.
  static KDNIPdmObjNode_var Make(const char* iKey, const char* iClass = "CAD Part",
                                 KDNFileUtilPdmTestNode** ppNode = nullptr);

  CATUnicodeString m_usPdmKey;
  CATUnicodeString m_usClassName;
  std::map<std::string, std::string> m_Info;
  std::map<std::string, std::string> m_Attributes;
  // Parts on the left of a relation type.
  std::map<std::string, std::vector<KDNIPdmObjNode_var>> m_LeftParts;

  const CATUnicodeString& GetPdmKey() override { return m_usPdmKey; }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists) override;
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;
  HRESULT GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                       CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
                       const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames,
                       const CATBoolean& bNewestVersions) override;
};

#endif
