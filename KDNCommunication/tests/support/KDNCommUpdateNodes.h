#ifndef KDNCommUpdateNodes_h
#define KDNCommUpdateNodes_h
// The PDM nodes of the update tests (file-data updates, sub-component
// relations) and the elements their writers put into requests: the one source
// of nodes those tests use.
//
// The node model does not write its own elements yet, so the nodes are fakes
// over the request-writer fakes (string attributes "id" and "itemtype" or
// "reltype", KdnInfo entries, relation ends). The object writer records the
// options of every call and writes
//   <o><a name="id">KEY</a><a name="itemtype">CLASS</a>INNER
//      [<a name="NodeType">OBJECT</a>][<a name="KdnDuplicateSupersedesObj">SOURCE</a>]</o>
// taking the update context's duplicate-supersede mark as the node model's
// writer does (the mark goes to the first object written, then the context's
// duplicate information is cleared). The golden requests of the tests are
// built from ObjectXml: once the node model writes its own elements, the
// nodes made here and the element texts of ObjectXml are what changes.
//
//   KDNCommUpdateObjNode* pFile = KDNCommUpdateObjNode::New("K1", "CATPart");
//   CATBaseUnknown_var spFile = kdn_test::Hold<CATBaseUnknown_var>(pFile);
//   pFile->SetKdnInfo({{"CatiaFileName", "bolt.CATPart"}});

#include <string>
#include <vector>

#include "KDNXmlRequestFakes.h"

class KDNCommUpdateObjNode : public KDNXmlRequestFakeObjNode {
  CATDeclareClass;

 public:
  // A node of that key and class (one reference, for the caller).
  static KDNCommUpdateObjNode* New(const char* iKey, const char* iClass);

  // Per ToXml call, the options (kdn_comm_update_nodes::Options) and
  // "|inner=<caller content>".
  std::vector<std::string> m_ToXmlCalls;

  // The class attribute's value.
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  // The element above; "ToXml" in m_Fail: half an element, then E_FAIL.
  HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                CATListValCATUnicodeString* pAdditionalAttrNames, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                const CATBoolean& bWithStatusAttributes) override;
};

class KDNCommUpdateRelNode : public KDNXmlRequestFakeRelNode {
  CATDeclareClass;

 public:
  using KDNXmlRequestFakeRelNode::IsA;
  // A relation of that key and class between the two objects (either may be
  // null; one reference, for the caller).
  static KDNCommUpdateRelNode* New(const char* iKey, const char* iClass, const KDNIPdmObjNode_var& iLeft,
                                   const KDNIPdmObjNode_var& iRight);

  // The classes the relation is a kind of besides its own.
  std::vector<std::string> m_ParentClasses;
  HRESULT IsA(const CATUnicodeString& usRelationClass, CATBoolean* pbIsA) override;
};

namespace kdn_comm_update_nodes {

// The options of a writer call as the fakes record them, e.g.
// "rightRels=1|identifying=1|nodeType=1|extraNames=0|updCtx=1|status=1".
std::string Options(bool iRightRelations, bool iIdentifyingOnly, bool iNodeType, bool iExtraNames, bool iUpdCtx,
                    bool iStatus);

// The element the object's writer puts into a request: the node of that key
// and class, the caller content iInner (as it is), with the node type when
// asked, and the duplicate-supersede mark naming iSupersedes when not empty.
std::string ObjectXml(const std::string& iKey, const std::string& iClass, const std::string& iInner, bool iNodeType,
                      const std::string& iSupersedes = "");

}  // namespace kdn_comm_update_nodes

#endif
