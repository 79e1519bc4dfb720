#ifndef KDNCommUpdateNodes_h
#define KDNCommUpdateNodes_h
// The PDM nodes of the update tests (file-data updates, sub-component
// relations) and the elements their writers put into requests: the one source
// of nodes those tests use.
//
// Where a test must see the options a writer was asked for, or make a writer
// fail, the nodes are fakes over the request-writer fakes (string attributes
// "id" and "itemtype" or "reltype", KdnInfo entries, relation ends). The object writer records the
// options of every call and writes
//   <o><a name="id">KEY</a><a name="itemtype">CLASS</a>INNER
//      [<a name="NodeType">OBJECT</a>][<a name="KdnDuplicateSupersedesObj">SOURCE</a>]</o>
// taking the update context's duplicate-supersede mark as the node model's
// writer does (the mark goes to the first object written, then the context's
// duplicate information is cleared). The golden requests built from the
// node model's own nodes use RealNodes and RealObjectXml (below).
//
//   KDNCommUpdateObjNode* pFile = KDNCommUpdateObjNode::New("K1", "CATPart");
//   CATBaseUnknown_var spFile = kdn_test::Hold<CATBaseUnknown_var>(pFile);
//   pFile->SetKdnInfo({{"CatiaFileName", "bolt.CATPart"}});

#include <string>
#include <utility>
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

// ---- the node model's own nodes ----------------------------------------------------------------
//
// The same requests built from the node model's nodes ("KDNPdmObjNode",
// "KDNPdmRelNode", made by name) bound to response-like elements: an object
// <o> with "id", "itemtype", its KdnInfo entries and further attribute
// elements; a relation <r> with "id", "reltype" and the same. The nodes
// live as long as the RealNodes that made them, which takes every
// relation off at its end so that the graph frees itself.
//
//   kdn_comm_update_nodes::RealNodes Nodes;
//   CATBaseUnknown_var spPart = Nodes.Object("P1", "Part");
//   CATBaseUnknown_var spChild = Nodes.Object("C1", "Part");
//   Nodes.Relation("R1", "PartBom", spPart, spChild);   // P1 -R1-> C1

typedef std::vector<std::pair<std::string, std::string>> RealEntries;

class RealNodes {
 public:
  RealNodes() = default;
  ~RealNodes();
  RealNodes(const RealNodes&) = delete;
  RealNodes& operator=(const RealNodes&) = delete;

  // An object node of that key and class (a test failure, and null, when
  // it cannot be made); iExtra is added inside the element as it is.
  CATBaseUnknown_var Object(const std::string& iKey, const std::string& iClass, const RealEntries& iKdnInfo = {},
                            const std::string& iExtra = "");
  // A relation node between the two objects (either may be null).
  CATBaseUnknown_var Relation(const std::string& iKey, const std::string& iRelationClass,
                              const CATBaseUnknown_var& spLeft, const CATBaseUnknown_var& spRight,
                              const RealEntries& iKdnInfo = {}, const std::string& iExtra = "");

 private:
  CATBaseUnknown_var Bound(const char* iLateType, const std::string& iKey, const std::string& iXml);
  std::vector<CATBaseUnknown_var> m_Nodes;
};

// <a name="NAME">VALUE</a> with the value escaped once.
std::string RealAttr(const std::string& iName, const std::string& iValue);

// The element the node model's object writer puts into a request when asked
// for identifying attributes only: the class attribute, the key attribute,
// the further attribute elements iMore (as they are), the caller content
// iInner, the node type when asked, the duplicate-supersede mark naming
// iSupersedes when not empty, and iRightRelations (as it is: for a part,
// "<rightRelations>...</rightRelations>").
std::string RealObjectXml(const std::string& iKey, const std::string& iClass, const std::string& iInner,
                          bool iNodeType, const std::string& iSupersedes = "", const std::string& iRightRelations = "",
                          const std::string& iMore = "");
// The element of a relation asked for identifying attributes only with the
// node type and nothing else (as in a part's right relations): the key
// attribute, then the node type.
std::string RealRightRelationXml(const std::string& iKey);

}  // namespace kdn_comm_update_nodes

#endif
