#ifndef KDNContainerFakes_h
#define KDNContainerFakes_h
// Fake PDM object and relation nodes for the tests of the value records:
// they answer the class name, the PDM key, the class attribute, a KdnInfo
// part number, the description and their own request XML from what the test
// set, and remember how their XML writer was called. An operation whose name
// is in m_Fail fails with E_FAIL. Everything else is the dump fakes' (E_NOTIMPL).

#include "KDNDumpFakes.h"

// The arguments of the last XML-writer call.
struct KDNContainerFakeToXmlCall {
  int iCalls = 0;
  CATUnicodeString usInnerXml;
  CATUnicodeString usStartTagText;
  CATBoolean bFirst = FALSE;   // right relations (object) / left object (relation)
  CATBoolean bSecond = FALSE;  // identifying attributes only
  CATBoolean bThird = FALSE;   // node type
  bool bAttrNamesGiven = false;
  bool bUpdCtxGiven = false;
  CATBoolean bLast = FALSE;    // status attributes (object)

  // One more call with these arguments.
  void Record(const CATUnicodeString& iInnerXml, const CATUnicodeString& iStartTagText, CATBoolean iFirst,
              CATBoolean iSecond, CATBoolean iThird) {
    iCalls++;
    usInnerXml = iInnerXml;
    usStartTagText = iStartTagText;
    bFirst = iFirst;
    bSecond = iSecond;
    bThird = iThird;
  }
};

class KDNContainerFakeObjNode : public KDNDumpFakeObjNode {
  CATDeclareClass;

 public:
  // A node of that class and key whose XML writer appends iXml; the handle
  // holds the only reference.
  static KDNIPdmObjNode_var Make(const char* iClass, const char* iKey, const char* iXml = "",
                                 KDNContainerFakeObjNode** ppNode = nullptr);

  CATUnicodeString m_usXml;
  CATUnicodeString m_usPartNumber;  // the KdnInfo entry of the CATIA part number
  KDNContainerFakeToXmlCall m_ToXml;

  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  using KDNDumpFakeObjNode::GetKdnInfoAttr;
  HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                CATListValCATUnicodeString* pAdditionalAttrNames, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                const CATBoolean& bWithStatusAttributes) override;
};

class KDNContainerFakeRelNode : public KDNDumpFakeRelNode {
  CATDeclareClass;

 public:
  // A relation node with that description whose XML writer appends
  // "<r>" + iStartXml + the inner XML + "</r>".
  static KDNIPdmRelNode_var Make(const char* iDescription, const char* iStartXml = "",
                                 KDNContainerFakeRelNode** ppNode = nullptr);

  CATUnicodeString m_usStartXml;
  KDNContainerFakeToXmlCall m_ToXml;

  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) override;
  HRESULT ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithLeftObject,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType) override;
};

#endif
