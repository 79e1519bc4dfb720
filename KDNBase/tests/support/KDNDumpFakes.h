/*
 * Builds object graphs in memory that a trace dump can walk as if they came from a running CATIA
 * session with PDM data. A test fills the public members, links the objects and hands one to a
 * dump, whose calls are then answered from those members. The node classes take their shared
 * members and overrides from two macros, while stub bases or one-line bodies fill up the rest of
 * each interface. Counted handles run downward, from container to node and from parent to child,
 * and the way back up is a raw pointer. Failures are forced by operation name, in the classes that
 * derive from KDNDumpFakeFailures, and have to be set before the dump runs.
 */
#ifndef KDNDumpFakes_h
#define KDNDumpFakes_h
// Small fake components for the trace-dump tests: PDM object, relation and
// information nodes, tree nodes and their container, products with their
// documents and links, drawings, editors, windows, update contexts and
// feature objects. Each answers the operations the dumps read from
// what the test set in its public members; every other operation answers
// E_NOTIMPL (or an empty value). An operation whose name is in m_Fail fails
// with E_FAIL. The stub lists follow the interface declarations.
//
// Objects are made with New() (one reference, held by the returned handle
// alone). Fathers and parents are plain pointers so that no reference cycle
// keeps a graph alive; the test keeps them alive.

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIDOMElement.h"
#include "CATIEditor.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATPathElement.h"
#include "CATUnicodeString.h"
#include "KDNIDrawing.h"
#include "KDNIGlobal.h"
#include "KDNIInfoNode.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNINode.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNNodeAttr.h"
#include "KDNStubGlobal.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNStubRepNode.h"
#include "KDNStubRepNodeCont.h"
#include "KDNTestSupport.h"

// The getters below pass these classes as pointers to pointers, for which a declaration is enough.
// Code that calls a method of an attribute, or deletes one, needs the full class definition.
class KDNNameValueListAttr;
class KDNObjectAttr;
class KDNSimpleListAttr;
class KDNStringAttr;
class KDNTableAttr;

// ---------------------------------------------------------------------------
// Shared parts
// ---------------------------------------------------------------------------

// Names of failing operations.
struct KDNDumpFakeFailures : kdn_test::FakeFailures {};

// The attributes of a fake node: names, data types and attribute objects,
// made from XML texts of attribute elements "a" (owned).
struct KDNDumpFakeAttributeStore {
  // Has to be spelled out: declaring the copy constructor, even as deleted, stops the language
  // from supplying a default constructor, and the node classes create their store without
  // arguments.
  KDNDumpFakeAttributeStore() = default;
  // A copy would hold the same raw pointers as the original, and both would own them. Since the
  // store is a direct member of the fake nodes, this makes those nodes impossible to copy as well.
  KDNDumpFakeAttributeStore(const KDNDumpFakeAttributeStore&) = delete;
  KDNDumpFakeAttributeStore& operator=(const KDNDumpFakeAttributeStore&) = delete;
  // A std::vector of raw pointers deletes nothing when it goes away, so releasing the attribute
  // objects is the work of this destructor. Attributes handed out by the pointer getters therefore
  // end with the node that owns the store.
  ~KDNDumpFakeAttributeStore();

  // iXml: one element "a" with its name, e.g. <a name="Title">Bolt</a>.
  void AddString(const char* iXml);
  void AddSimpleList(const char* iXml);
  void AddNameValueList(const char* iXml);
  void AddTable(const char* iXml);
  // iXml: an element "a" holding one element "o"; iObject: the node it refers to.
  void AddObject(const char* iXml, const CATBaseUnknown_var& iObject);
  // An attribute of another data type, without an object.
  void AddOfType(const char* iName, const char* iDataType);
  // A name whose pointer getter gives a null attribute.
  void AddNull(const char* iName, const char* iDataType);

  // The names come back as a list of texts without their types; a reader asks for the type of each
  // name next and picks the matching pointer getter from that.
  HRESULT GetNames(CATListValCATUnicodeString* pNames) const;
  HRESULT GetDataType(const CATUnicodeString& usName, CATUnicodeString* pusDataType) const;
  // The result has the general type KDNNodeAttr, while the getters of the nodes hand out
  // particular attribute classes. The data type is therefore part of the search, beside the name.
  KDNNodeAttr* Find(const CATUnicodeString& usName, const char* iDataType) const;

  // CATIA lists count from 1 and std::vector from 0. Code that pairs an entry of this list or of
  // m_DataTypes with one of m_Attributes has to shift the index: entry 1 here goes with
  // m_Attributes[0].
  CATListValCATUnicodeString m_Names;
  CATListValCATUnicodeString m_DataTypes;
  // May hold null entries, because AddNull files a name without an attribute behind it. Check a
  // pointer taken from here before using it.
  std::vector<KDNNodeAttr*> m_Attributes;

 private:
  // Takes over the attribute, filed under its own name.
  void Add(KDNNodeAttr* pAttr, const CATUnicodeString& usDataType);
};

// The node-model operations every fake node answers: description, class, key
// and attributes.
#define KDN_DUMP_FAKE_NODE_OPERATIONS                                                                         \
  CATUnicodeString m_usDescription;                                                                          \
  CATUnicodeString m_usClass;                                                                                \
  CATUnicodeString m_usKey;                                                                                  \
  KDNDumpFakeAttributeStore m_Attributes;                                                                    \
  int m_iDescriptionReads = 0;                                                                               \
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override;                     \
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override;                                               \
  HRESULT GetKey(CATUnicodeString* pusKey) override;                                                         \
  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override;                                   \
  HRESULT GetAllAttributeNames(CATListValCATUnicodeString* pNames) override;                                 \
  HRESULT GetAttributeDataType(const CATUnicodeString& usAttrName, CATUnicodeString* pusDataType) override;  \
  HRESULT GetStringAttributePtr(const CATUnicodeString& usAttrName, KDNStringAttr** ppStringAttr) override;  \
  HRESULT GetSimpleListAttributePtr(const CATUnicodeString& usAttrName,                                      \
                                    KDNSimpleListAttr** ppSimpleListAttr) override;                          \
  HRESULT GetNameValueListAttributePtr(const CATUnicodeString& usAttrName,                                   \
                                       KDNNameValueListAttr** ppNameValueListAttr) override;                 \
  HRESULT GetTableAttributePtr(const CATUnicodeString& usAttrName, KDNTableAttr** ppTableAttr) override;     \
  HRESULT GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) override

// Named relations with the number of nodes each leads to.
#define KDN_DUMP_FAKE_RELATION_OPERATIONS                                                                    \
  std::vector<std::pair<CATUnicodeString, int>> m_RightRelations;                                           \
  std::vector<std::pair<CATUnicodeString, int>> m_LeftRelations;                                            \
  /* the node selection of the latest node-list read, -1 before any */                                     \
  int m_iLastNodesToRetrieve = -1;                                                                           \
  HRESULT GetRightNodeList(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodeList, \
                           const KDNNodesToRetrieve& NodesToRetrieve) override;                              \
  HRESULT GetLeftNodeList(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodeList,  \
                          const KDNNodesToRetrieve& NodesToRetrieve) override;                               \
  HRESULT GetRightRelationNames(CATListValCATUnicodeString* pRelationNames,                                 \
                                const CATBoolean& bWithoutPdmToRep) override;                                \
  HRESULT GetLeftRelationNames(CATListValCATUnicodeString* pRelationNames,                                  \
                               const CATBoolean& bWithoutPdmToRep) override

// A new fake node of class Fake (one reference, for the caller) with its
// description, key and class; *ppNode, when asked for, is the node too.
template <class Fake>
Fake* KDNDumpNewNode(const char* iDescription, const char* iKey, const char* iClass, Fake** ppNode = nullptr) {
  // Fake needs a default constructor that can be reached from here and the three text members set
  // below; a class that uses KDN_DUMP_FAKE_NODE_OPERATIONS has those members.
  Fake* pNode = new Fake();
  // The texts are assigned after construction because the node classes have no constructor that
  // takes them. Description, key and class are all of type const char*, so a call with two of them
  // swapped compiles and shows up only as odd dump text.
  pNode->m_usDescription = iDescription;
  pNode->m_usKey = iKey;
  pNode->m_usClass = iClass;
  // This is the same pointer as the return value and no reference is added for it. Whoever uses
  // both must still release the node just once.
  if (ppNode) *ppNode = pNode;
  return pNode;
}

// ---------------------------------------------------------------------------
// PDM object node
// ---------------------------------------------------------------------------

class KDNDumpFakeObjNode : public KDNStubPdmObjNode,
                           public KDNStubNodeAttributes,
                           public KDNStubNodeRelations,
                           public KDNDumpFakeFailures {
  // Declares the CATIA run-time type data of the class. It needs its counterpart,
  // CATImplementClass, in exactly one source file; a fake added here without that does not link.
  CATDeclareClass;

 public:
  // The default class suits tests that do not look at the class. A test that tells nodes apart by
  // class should pass its own, since two nodes made with the default both report "Part".
  static KDNDumpFakeObjNode* New(const char* iDescription, const char* iKey, const char* iClass = "Part");

  // The macro leaves off its last semicolon, so the one here is required. It puts data members as
  // well as overrides into the class and has to stand in the public section for tests to reach
  // them. Where several bases declare a method with the same signature, the one override answers
  // for all of them, whichever interface the dump came through.
  KDN_DUMP_FAKE_NODE_OPERATIONS;
  // The relations are stored as a name and a count, not as nodes. A test that only needs to see
  // "three nodes to the right" can enter the number 3 without creating three objects.
  KDN_DUMP_FAKE_RELATION_OPERATIONS;
  // Returns a reference to the member, not a copy: it is valid while the node lives and shows a
  // later change of m_usKey. There is no HRESULT here, so unlike GetKey this call has no way to
  // report a failure. The two using lines below join the overloads of both stub bases; without
  // them a call by that name would be ambiguous between the bases.
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  // The other methods answer E_NOTIMPL (the stub bases).
  using KDNStubPdmObjNode::GetStringAttributeValue;
  using KDNStubNodeAttributes::GetStringAttributeValue;
};

// ---------------------------------------------------------------------------
// PDM relation node
// ---------------------------------------------------------------------------

class KDNDumpFakeRelNode : public KDNStubPdmRelNode,
                           public KDNStubNodeAttributes,
                           public KDNStubNodeRelations,
                           public KDNDumpFakeFailures {
  CATDeclareClass;

 public:
  // The parameters are the same as for an object node; the two ends are not among them. A test
  // sets the end objects and their keys on the members afterwards, and until then the handles are
  // null and the keys empty.
  static KDNDumpFakeRelNode* New(const char* iDescription, const char* iKey, const char* iClass = "Uses");

  KDN_DUMP_FAKE_NODE_OPERATIONS;
  KDN_DUMP_FAKE_RELATION_OPERATIONS;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }

  // The end objects, and the keys the relation stores for them.
  KDNIPdmObjNode_var m_spLeftObject;
  // Both ends are counted handles, so a relation keeps its objects alive. Object nodes list their
  // relations by name and count alone, which means that these two references by themselves close
  // no cycle.
  KDNIPdmObjNode_var m_spRightObject;
  // Stored apart from m_spLeftObject: setting the object does not fill in the key, nor the other
  // way round. This allows a relation that knows the key of an end whose object is null, and also
  // requires tests that want both to set both.
  CATUnicodeString m_usLeftObjKey;
  CATUnicodeString m_usRightObjKey;
  // An end that was not set is a null handle, which is a different case from a failing call. A
  // caller has to look at the handle as well as at the result.
  HRESULT GetLeftObject(KDNIPdmObjNode_var* pspIPdmObjNode) override;
  HRESULT GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode) override;
  // The value comes first and the attribute name second, while GetStringAttributeValue below takes
  // the name first. Both outputs have the same type, so the compiler does not notice swapped
  // arguments.
  HRESULT GetLeftRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetRightRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  // The two keys as the string attributes the minimal schema names for them
  // ("source_id", "related_id"); no other attribute.
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;

  // The other methods answer E_NOTIMPL (the stub bases).
  using KDNStubPdmRelNode::IsA;
  using KDNStubPdmRelNode::GetStringAttributeValue;
};

// ---------------------------------------------------------------------------
// Information node (a node of the model that is no PDM node)
// ---------------------------------------------------------------------------

class KDNDumpFakeInfoNode : public KDNINode,
                            public KDNStubNodeAttributes,
                            public KDNIInfoNode,
                            public KDNDumpFakeFailures {
  // KDNIInfoNode comes in without a stub base here, which is why its unused methods are written
  // out further down. A pure virtual method added to that interface needs a body in this class
  // too, or New can no longer create the object.
  CATDeclareClass;

 public:
  // Unlike the object and relation nodes this one takes no class text. A test that needs a certain
  // class sets m_usClass on the node afterwards.
  static KDNDumpFakeInfoNode* New(const char* iDescription, const char* iKey);

  // The m_Attributes that this macro adds belongs to the node operations and is a different store
  // from m_StringAttrs and m_ListAttrs, which serve KDNIInfoNode. An attribute put into one of
  // them does not appear in the other.
  KDN_DUMP_FAKE_NODE_OPERATIONS;

  // String attributes first, then list attributes.
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> m_StringAttrs;
  // A vector of pairs keeps the order in which the test added the names, where a map would sort
  // them. It also accepts the same name twice, so keeping names unique is up to the test.
  std::vector<std::pair<CATUnicodeString, CATListValCATUnicodeString>> m_ListAttrs;
  // Names that GetAttrNames gives but AttrExists denies.
  CATListValCATUnicodeString m_UnknownAttrNames;
  // The names from m_UnknownAttrNames let a test drive the case in which a name is listed here and
  // then not found by AttrExists.
  HRESULT GetAttrNames(CATListValCATUnicodeString* pAttrNames, int iStringAttrsOnly) override;
  // The return value tells whether the name is known; kind and content come back through the three
  // pointers. A single value and a list have separate outputs, so a caller needs the kind before
  // it knows which of them to read.
  CATBoolean AttrExists(const CATUnicodeString& usAttrName, int* piKind, CATUnicodeString* pusValue,
                        CATListValCATUnicodeString* pValues) override;

  // ---- not used by the dumps ----
  HRESULT SetAttr(const CATUnicodeString& usName, const CATListValCATUnicodeString& Values) override { return E_NOTIMPL; }
  // This stub and the ones after it return without touching their output arguments. A caller that
  // ignores the result goes on with whatever its variables held before the call.
  HRESULT SetAttr(const CATUnicodeString& usName, const CATUnicodeString& usValue, int iTrace) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString& usName, CATListValCATUnicodeString* pValues, int iTrace) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString& usName, CATUnicodeString* pusValue, int iTrace) override { return E_NOTIMPL; }
  HRESULT GetStrAttrByIndex(int Index, CATUnicodeString* pusValue, int iTrace) override { return E_NOTIMPL; }
  HRESULT SetChildNode(const CATBaseUnknown_var& spChild, int iFailIfPresent) override {
  const KDNIInfoNode_var spIInfoNodeOnChild(spChild); return E_NOTIMPL; }
  HRESULT ChildNodeExists(const CATUnicodeString& usKey, CATBoolean* pbExists, KDNIInfoNode_var* pspIInfoNodeOnNextNode) override { return E_NOTIMPL; }
  HRESULT GetChildNodes(CATListValCATBaseUnknown_var* pNextNodes) override { return E_NOTIMPL; }
  HRESULT FindNodesByAttrValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATListValCATBaseUnknown_var* pNodes) override { return E_NOTIMPL; }
  HRESULT GetAllValusesOfStrAttr(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pValues) override { return E_NOTIMPL; }
  HRESULT BuildFromString(const CATUnicodeString& usInformation) override { return E_NOTIMPL; }
  HRESULT ToString(CATUnicodeString* pusInformation, int iWithChildren, const CATUnicodeString& usPrefix) override { return E_NOTIMPL; }
  // A void method has no result in which to say E_NOTIMPL, so the body is empty and the name is
  // dropped. GetKeyAttrValue answers E_NOTIMPL whether or not a name was given here.
  void SetKeyAttrName(const CATUnicodeString& usKeyAttrName) override {}
  HRESULT GetKeyAttrValue(CATUnicodeString* pusValue, int iTrace) override { return E_NOTIMPL; }
};

// ---------------------------------------------------------------------------
// Tree node of a PDM window and its container
// ---------------------------------------------------------------------------

class KDNDumpFakeRepNode : public KDNINode,
                           public KDNStubRepNode,
                           public KDNStubNodeAttributes,
                           public KDNDumpFakeFailures {
  CATDeclareClass;

 public:
  // A tree node showing the PDM node (null: none); iIsRelation: it shows a
  // relation.
  static KDNDumpFakeRepNode* New(const char* iDisplayString, const char* iKey, const KDNIPdmNode_var& iPdmNode,
                                 bool iIsRelation = false);
  // Makes iChild a child of this node.
  void AddChild(KDNDumpFakeRepNode* iChild);

  // These operations describe the tree node itself, with its own key, class and attributes. They
  // are not forwarded by this class declaration to the PDM node in m_spIPdmNode, which carries a
  // set of its own.
  KDN_DUMP_FAKE_NODE_OPERATIONS;

  // A different text from the m_usDescription that the macro adds: one belongs to
  // GetDisplayString, the other to GetNodeDescriptionString. Giving them different values in a
  // test shows which of the two a dump has used.
  CATUnicodeString m_usDisplayString;
  // Counted, so the tree node keeps the PDM node alive. The PDM fakes have no member that points
  // back at a tree node.
  KDNIPdmNode_var m_spIPdmNode;
  // Kept as a flag of its own and not tied here to the class of m_spIPdmNode. That way a node
  // without a PDM node behind it can also be marked as a relation.
  bool m_bIsRelation = false;
  // Shown from right to left: left out of the children when those are asked for.
  bool m_bRightToLeft = false;
  // Goes with m_Children of the parent, and AddChild is the call that links the two. Setting this
  // pointer by hand gives a node that knows its parent while the parent does not list it.
  KDNDumpFakeRepNode* m_pParent = nullptr;
  // Counted handles: releasing the top node of a tree releases a child too, unless the test holds
  // a reference of its own to it.
  CATListValCATBaseUnknown_var m_Children;
  // The relation records the node shows, as name and direction.
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> m_RelationsToBeDisplayed;

  HRESULT GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine) override;
  // The node itself holds its parent without a reference, but the output is a handle, which counts
  // one for as long as the caller keeps it.
  HRESULT GetParent(KDNIRepNode_var* pspIRepNode) override;
  // bSkipRightToLeft concerns the m_bRightToLeft of the single children and not that of the node
  // being asked. Children of one parent can therefore differ in it.
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override;
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean bTrace, CATBoolean* pbLinked) override;
  HRESULT RepresentsPdmRelNode(CATBoolean* pbRepresentsPdmRelNode, CATBoolean* pbIsMultiQuantity) override;
  // m_pParent is the only link upward that a node has, so the chain to the root ends at the first
  // node where it is null. A test that wants a deeper root has to link every level in between.
  HRESULT GetRootParentObject(KDNIRepNode_var* pspIRepNodeOnRootParentObject, CATListValCATBaseUnknown_var* pPath,
                              CATBoolean bInsertAtFront) override;
  // The stored pairs are turned into KDNNodeRelationInfo records only for this answer. Name and
  // direction are what a test can set, so other data of such a record cannot be driven from here.
  HRESULT GetPdmRelationsToBeDisplayed(CATListValKDNNodeRelationInfo* pNodeRelationInfos) override;

  // ---- not used by the dumps ----
  HRESULT GetAttributeHashTablePtr( CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override { return E_NOTIMPL; }
};

// The list is flat and independent of the tree: adding a child to a node in m_RepNodes does not
// add the child to this container. A test puts in each node it wants to be found through
// GetAllRepNodes.
class KDNDumpFakeRepNodeCont : public KDNStubRepNodeCont, public KDNDumpFakeFailures {
  CATDeclareClass;

 public:
  static KDNDumpFakeRepNodeCont* New() { return new KDNDumpFakeRepNodeCont(); }

  CATListValCATBaseUnknown_var m_RepNodes;
  HRESULT GetAllRepNodes(CATListValCATBaseUnknown_var* pListOfNodes) override {
    // The text must be spelled exactly like the method, because it is the name a test puts into
    // m_Fail to make this call fail. With a different spelling the test would still compile but
    // get the normal answer.
    return Answer("GetAllRepNodes", pListOfNodes, m_RepNodes);
  }
  // The other methods answer E_NOTIMPL (the stub base).
};

// ---------------------------------------------------------------------------
// Documents, editors, shape representations and products
// ---------------------------------------------------------------------------

// Documents of two types.
class KDNDumpFakePartDoc : public CATDocument {
  // Neither this class nor KDNDumpFakeProductDoc adds data to CATDocument. What sets the two apart
  // at run time is the type data declared by this macro, so it must stay in both.
  CATDeclareClass;

 public:
  static KDNDumpFakePartDoc* New(const char* iStorageName, const char* iDisplayName);

 private:
  // Private, so that objects come from New() and live on the heap. They are reference counted, and
  // a last Release on an object that stands on the stack would delete memory that new never gave
  // out.
  KDNDumpFakePartDoc(const char* iStorageName, const char* iDisplayName) : CATDocument(iStorageName, iDisplayName) {}
};

class KDNDumpFakeProductDoc : public CATDocument {
  CATDeclareClass;

 public:
  static KDNDumpFakeProductDoc* New(const char* iStorageName, const char* iDisplayName);

 private:
  KDNDumpFakeProductDoc(const char* iStorageName, const char* iDisplayName) : CATDocument(iStorageName, iDisplayName) {}
};

// An object held by a document (a shape representation, an external object).
class KDNDumpFakeLinkable : public CATILinkableObject {
  CATDeclareClass;

 public:
  static KDNDumpFakeLinkable* New(CATDocument* iDocument);

  // Holding the linkable object does not keep its document alive. The test has to hold the
  // document for as long as a dump may ask for it.
  CATDocument* m_pDocument = nullptr;  // not owned
  // Hands out the bare pointer without adding a reference, so the caller has nothing to release.
  // The answer is null when no document was set, and a dump has to cope with that.
  CATDocument* GetDocument() override { return m_pDocument; }
};

// Stands between the interface CATIEditor and a CATFrmEditor that the test supplies. It adds no
// state beyond that one pointer.
class KDNDumpFakeEditor : public CATIEditor {
  CATDeclareClass;

 public:
  static KDNDumpFakeEditor* New(CATFrmEditor* iFrmEditor);

  CATFrmEditor* m_pFrmEditor = nullptr;  // not owned
  // Gives back the same pointer on each call, again without a reference for the caller; null means
  // that there is no frame editor behind the interface.
  CATFrmEditor* GetEditor() override { return m_pFrmEditor; }
};

// A CATIA product with its PDM product-node data and its link to PDM nodes.
class KDNDumpFakeProduct : public CATIProduct,
                   public KDNStubPsnNode,
                   public KDNILinkToKdn,
                   public CATILinkableObject,
                   public KDNDumpFakeFailures {
  // One object answers for the product, its PDM product-node data, its link to PDM nodes and its
  // document. A dump that moves from one of these interfaces to another stays on the same fake, so
  // a test sets up a single object per product.
  CATDeclareClass;

 public:
  // A reference product.
  static KDNDumpFakeProduct* NewReference(const char* iPartNumber);
  // An instance of iReference (which may be null: not loaded) under iFather.
  static KDNDumpFakeProduct* NewInstance(const char* iInstanceName, KDNDumpFakeProduct* iReference, KDNDumpFakeProduct* iFather);

  // GetPartNumber returns this text as it is and does not ask m_spReference. An instance and its
  // reference can therefore report different part numbers if a test gives them different ones.
  CATUnicodeString m_usPartNumber;
  CATUnicodeString m_usInstanceName;
  // IsReference turns this into a result code: true gives S_OK and false gives E_FAIL. For an
  // instance E_FAIL is thus the normal answer and no error, and it does not depend on m_Fail.
  bool m_bIsReference = true;
  // A counted handle, so an instance keeps its reference product alive. Several instances can
  // share one reference, as they do in a real assembly.
  CATIProduct_var m_spReference;          // instances only
  // The father holds its children through handles in m_Children, and a handle in this direction
  // too would close a cycle in which neither count reaches zero.
  KDNDumpFakeProduct* m_pFather = nullptr;        // not owned
  // Belongs to this product object alone. The shape representation in m_spShapeRep has a document
  // pointer of its own, so the two can name different documents.
  CATDocument* m_pDocument = nullptr;     // not owned
  CATILinkableObject_var m_spShapeRep;    // null: none
  CATUnicodeString m_usPsnNodeType;
  // Starts with 1, one of the two numbers that Child::m_iBomType uses as well. Plain zero
  // initialisation would give a value that is neither of them.
  KDNBomType m_BomType = static_cast<KDNBomType>(1);
  // Direct children with their BOM type (1 or 2) and reference file name.
  struct Child {
    // This handle is what keeps a child product alive; the child's own m_pFather adds no reference
    // to the parent.
    CATBaseUnknown_var m_spProduct;
    // Has no default value, so a Child that is declared and not filled holds an undefined number
    // here. Give all three members when adding one.
    int m_iBomType;
    CATUnicodeString m_usFileName;
  };
  // The two directions are separate data: pushing a Child here does not set m_pFather of the
  // product inside it. A test that needs the way up as well as the way down has to see that both
  // are set.
  std::vector<Child> m_Children;
  KDNIPdmNode_var m_spLinkedPdmNode;      // null: not linked
  // The product-node reads with their flags, in call order, e.g.
  // "GetDirectChildren 1 1 2 0 0 1 0" (the wanted BOM type in its place).
  std::vector<std::string> m_PsnReads;

  // CATIProduct
  CATUnicodeString GetPartNumber() const override { return m_usPartNumber; }
  // The text is written to a reference argument, so there is no pointer to check. The result code
  // still has to be looked at before the text is used.
  HRESULT GetPrdInstanceName(CATUnicodeString& oInstanceName) const override;
  HRESULT IsReference() const override { return m_bIsReference ? S_OK : E_FAIL; }
  // The answer can be null for an instance, since NewInstance accepts a null iReference for a
  // reference that is not loaded. Callers must test the handle before using it.
  CATIProduct_var GetReferenceProduct() override;
  HRESULT GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName,
                      CATPrdRepType iRepType, CATBoolean iSearchInReference, CATBoolean iLoad) override;
  // CATILinkableObject
  CATDocument* GetDocument() override { return m_pDocument; }
  // KDNIPsnNode (the rest answers as the stub does)
  using KDNStubPsnNode::GetDirectChildren;
  // The father is known here only as the raw m_pFather, which is null for a product at the top of
  // a structure.
  HRESULT GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean bConsiderNodeBehavior,
                           CATBoolean bReturnReference) override;
  // All four outputs have the same type, so their order matters and the compiler does not check
  // it. The product has a member for the first of them alone, m_usPsnNodeType.
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName,
                         CATUnicodeString* pusComponentName, CATUnicodeString* pusSpecType) override;
  HRESULT GetPdmBomInfo(KDNBomType* pBomType, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) override;
  // The instance name as path and name (a reference: ""), never embedded.
  HRESULT GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct, CATUnicodeString* pusInstanceName,
                          CATBoolean* pbIsEmbeddedInstance, CATIProduct_var* pspIProductOnFather) override;
  // Calls are logged in m_PsnReads with the arguments in the order declared here.
  // "GetDirectChildren 1 1 2 0 0 1 0" reads as: consider node behaviour 1, stop at archive root 1,
  // wanted BOM type 2, remove invalid node types 0, consider ignore-at-update 0, mark auxiliary
  // file 1, context process 0. Changing that order breaks tests that compare the texts. The using
  // line further up is needed because this declaration would otherwise hide the stub's other
  // overloads of the name.
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes, CATBoolean bConsiderNodeBehavior,
                            CATBoolean bStopAtArchiveRoot, KDNBomType WantedBomType,
                            CATBoolean bRemoveInvalidNodeTypes, CATBoolean bConsiderIgnoreAtUpdate,
                            CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) override;
  // Here the BOM type is a const reference, while GetDirectChildren takes it by value; override
  // makes the compiler insist on exactly these signatures. The file names go into a second list
  // beside the nodes, which is why Child stores a name for each child. An instance made with a
  // null reference is the case for bSkipChildrenWithoutReference.
  HRESULT GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pDirectReferenceChildNodes,
                                       const KDNBomType& WantedBomType, CATListValCATUnicodeString* pFileNames,
                                       CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess,
                                       CATBoolean bSkipChildrenWithoutReference) override;
  // KDNILinkToKdn
  HRESULT ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) override;

  // ---- not used by the dumps ----
  HRESULT HighlightProdStrucNode(CATBoolean bHighlightFlag, CATBoolean bActivateWindow, CATFrmWindow** ppFrmWindowWhereHighlighted) override { return E_NOTIMPL; }
  // Of the link operations, ProdStrucPdmNodeExists is the one with data behind it. This one leaves
  // *pbExists as it was, so a caller has to check the result before it believes the flag.
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean bFatherIs2DCatProduct) override { return E_NOTIMPL; }
  HRESULT HighlightCatiaFileNode(CATBoolean bHighlightFlag, CATBoolean bActivateWindow, CATFrmWindow** ppFrmWindowWhereHighlighted) override { return E_NOTIMPL; }
  HRESULT FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNameOrVersionDiffers) override { return E_NOTIMPL; }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel, KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj, KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) override { return E_NOTIMPL; }
  // The text is not stored. GetCatiaPartNumberForLink therefore cannot return what was set here,
  // and answers E_NOTIMPL instead.
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString& usCatiaPartNumber) override { return E_NOTIMPL; }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber, CATBoolean bLoadDocument, CATBoolean* pbChanged) override { return E_NOTIMPL; }
};

// A product of another program: CATIProduct without the PDM interfaces.
class KDNDumpFakeBareProduct : public CATIProduct {
  // Has no m_Fail, unlike KDNDumpFakeProduct, so its operations cannot be made to fail by name.
  // What it offers a test is a product on which a dump must manage with CATIProduct alone.
  CATDeclareClass;

 public:
  static KDNDumpFakeBareProduct* New(const char* iPartNumber, const char* iInstanceName);

  CATUnicodeString m_usPartNumber;
  CATUnicodeString m_usInstanceName;
  CATUnicodeString GetPartNumber() const override { return m_usPartNumber; }
  HRESULT GetPrdInstanceName(CATUnicodeString& oInstanceName) const override;
  // By the convention of KDNDumpFakeProduct, where S_OK stands for a reference, this product
  // always presents itself as an instance.
  HRESULT IsReference() const override { return E_FAIL; }
  CATIProduct_var GetReferenceProduct() override;
  HRESULT GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName,
                      CATPrdRepType iRepType, CATBoolean iSearchInReference, CATBoolean iLoad) override {
    // Fails without touching oShapeRep. The handle keeps what the caller had in it, so a caller
    // should start with a null handle or go by the result.
    return E_FAIL;
  }
};

class KDNDumpFakeDrawing : public KDNIDrawing {
  CATDeclareClass;

 public:
  static KDNDumpFakeDrawing* New(const char* iFileName);

  CATUnicodeString m_usFileName;
  // The file name is the one piece of data this fake can supply. GetDocumentPtr below answers
  // E_NOTIMPL, so a dump cannot reach a name by way of the document.
  HRESULT GetFileName(CATUnicodeString* pusFileName) override;

  // ---- not used by the dumps ----
  HRESULT GetDocumentPtr(CATDocument** ppDocument) override { return E_NOTIMPL; }
  HRESULT CatiaFilePdmNodeExists(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode) override { return E_NOTIMPL; }
  HRESULT SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad, const CATUnicodeString& usOriginatedFromPart) override { return E_NOTIMPL; }
  HRESULT GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad, CATUnicodeString* pusOriginatedFromPart) override { return E_NOTIMPL; }
  HRESULT GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) override { return E_NOTIMPL; }
  HRESULT DocumentIsDirty(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbIsDirty) override { return E_NOTIMPL; }
};

// An object the labels know nothing of.
class KDNDumpFakeThing : public CATBaseUnknown {
  // Derives from CATBaseUnknown directly and adds no interface, which leads a dump to its branch
  // for unknown objects. Adding an interface here would take that case away from the tests.
  CATDeclareClass;

 public:
  static KDNDumpFakeThing* New() { return new KDNDumpFakeThing(); }
};

class KDNDumpFakeUpdCtx : public KDNIPdmUpdCtx {
  CATDeclareClass;

 public:
  static KDNDumpFakeUpdCtx* New(const char* iText);

  CATUnicodeString m_usText;
  // The only operation here with content. It returns a copy, so changing m_usText later does not
  // alter a text that has already been read.
  CATUnicodeString ToString() override { return m_usText; }

  // ---- not used by the dumps ----
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey, const CATBaseUnknown_var& spBaseUnknownOnNvSetValue) override { return E_NOTIMPL; }
  // Nothing that is set on this context is stored, and the GetAttr overloads answer E_NOTIMPL. It
  // can be printed, but code that passes values from one step to the next through the context will
  // not find them here.
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATListValCATBaseUnknown_var& AttrValue) override { return E_NOTIMPL; }
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATBaseUnknown_var& spAttrValue) override { return E_NOTIMPL; }
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey, CATBaseUnknown_var* pspBaseUnknownOnNvSetValue) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATListValCATBaseUnknown_var* pAttrValue) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pAttrValue) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override { return E_NOTIMPL; }
  // The empty braces give an empty text, and *pbFound is not written. A caller has to set the flag
  // to false before the call, or it may take an old value for a hit.
  CATUnicodeString GetAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override { return {}; }
  HRESULT SetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey, const CATUnicodeString& usNvValue) override { return E_NOTIMPL; }
  HRESULT GetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey, CATUnicodeString* pusNvValue) override { return E_NOTIMPL; }
  CATUnicodeString GetNvAttrVal(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey, CATBoolean* pbFound) override { return {}; }
  HRESULT GetNvSetData(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pNvNames, CATListValCATBaseUnknown_var* pNvValues) override { return E_NOTIMPL; }
  void PrintAttrs(const CATUnicodeString& usKeyPrefix, const CATUnicodeString& usHeading) override {}
  HRESULT SetNodeAttr(const CATUnicodeString& usAttrName, const KDNIInfoNode_var& spIInfoNode) override { return E_NOTIMPL; }
  HRESULT GetNodeAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pspIInfoNode) override { return E_NOTIMPL; }
  // For a handle the empty braces mean a null handle. As in GetAttrVal, the found flag keeps the
  // value the caller gave it.
  KDNIInfoNode_var GetNodeAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override { return {}; }
  void NewContextId() override {}
  void SetDestructorCheckActivation(CATBoolean bActive) override {}
  HRESULT SetInfo(const CATUnicodeString& usInfo, int iNumber) override { return E_NOTIMPL; }
  void LogElapsedTimeSinceCreation(const CATUnicodeString& usLabel) override {}
  // For CATBoolean the empty braces give 0, which is false. The overload below takes a new value
  // and drops it, so after IsInDuplicateProcess(TRUE) this one still answers false. IsCanceled
  // works in the same way.
  CATBoolean IsInDuplicateProcess() override { return {}; }
  void IsInDuplicateProcess(CATBoolean bIsInDuplicateProcess) override {}
  CATBoolean IsCanceled() override { return {}; }
  void IsCanceled(const CATBoolean& bIsCanceled) override {}
  HRESULT SetPartsInDuplicateProcess(const CATListValCATBaseUnknown_var& PartPdmNodes) override { return E_NOTIMPL; }
  HRESULT AddToPartsInDuplicateProcess(const CATListValCATBaseUnknown_var& PartPdmNodes, CATBoolean bAtFront) override { return E_NOTIMPL; }
  HRESULT AddToPartsInDuplicateProcess(const KDNIPdmNode_var& spIPdmNodeOnPart, CATBoolean bAtFront) override { return E_NOTIMPL; }
  HRESULT GetPartsInDuplicateProcess( CATListValCATBaseUnknown_var* pPartPdmNodesForDuplicate) override { return E_NOTIMPL; }
  HRESULT SetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo, CATBoolean bIsBeingDuplicated) override { return E_NOTIMPL; }
  CATBoolean GetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo) override { return {}; }
  HRESULT SetDupDrwLinked3DFilesInfo(CATBoolean bProcessing, CATBoolean bStepDone, CATDocument* pDrawingDocument, CATListValCATBaseUnknown_var Linked3DFiles) override { return E_NOTIMPL; }
  HRESULT SetDupDrwLinked3DFilesInfo(CATBoolean bProcessing, CATBoolean bStepDone) override { return E_NOTIMPL; }
  HRESULT GetDupDrwLinked3DFilesInfo(CATBoolean* pbProcessing, CATBoolean* pbStepDone, CATDocument** ppDrawingDocument, CATListValCATBaseUnknown_var* pLinked3DFiles) override { return E_NOTIMPL; }
  HRESULT SaveDialogAttrVals(const CATUnicodeString& usFileIdString, const CATBaseUnknown_var& spIInfoNodeForDlg, const CATBaseUnknown_var& spIInfoNodeForPartDlg) override { return E_NOTIMPL; }
  HRESULT RetrieveDialogAttrVals(const CATUnicodeString& usFileIdString, CATBaseUnknown_var* pspIInfoNodeForDlg, CATBaseUnknown_var* pspIInfoNodeForPartDlg) override { return E_NOTIMPL; }
  void TempSwitchOffSaveDialogAttrVals() override {}
  void SetSoapExceptionInfoFromServer(const CATUnicodeString& usSoapExceptionInfo) override {}
  CATUnicodeString GetSoapExceptionInfoFromServer() override { return {}; }
  CATBoolean ServerSoapExcInfoAttrExists( const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override { return {}; }
  void PrintUpdInfoAttrs(const CATUnicodeString& usKeyPrefix, const CATUnicodeString& usHeading) override {}
  HRESULT SetUpdInfoAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override { return E_NOTIMPL; }
  HRESULT GetUpdInfoAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override { return E_NOTIMPL; }
  CATUnicodeString GetUpdInfoAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override { return {}; }
  HRESULT SetUpdInfoNodeAttr(const CATUnicodeString& usAttrName, const KDNIInfoNode_var& spIInfoNode) override { return E_NOTIMPL; }
  HRESULT GetUpdInfoNodeAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pspIInfoNode) override { return E_NOTIMPL; }
  KDNIInfoNode_var GetUpdInfoNodeAttrVal( const CATUnicodeString& usAttrName, CATBoolean* pbFound) override { return {}; }
  HRESULT ClearDuplicateInformation() override { return E_NOTIMPL; }
  HRESULT SetSourcePsnNodeForDuplicate(const CATBaseUnknown_var& spIPsnNodeOnSource) override { return E_NOTIMPL; }
  HRESULT GetSourcePsnNodeForDuplicate(CATBaseUnknown_var* pspIPsnNodeOnSource) override { return E_NOTIMPL; }
  HRESULT ClearSourcePsnNodeForDuplicate() override { return E_NOTIMPL; }
  HRESULT SetSourcePdmNodesForDuplicate(const CATBaseUnknown_var& spSourcePartPdmNode, const CATBaseUnknown_var& spSourceFilePdmNode, CATBoolean bDuplicateDelete, CATBoolean bDuplicateSupersede) override { return E_NOTIMPL; }
  HRESULT SetTargetPartPdmNodeForDuplicate( const CATBaseUnknown_var& spTargetPartPdmNode) override { return E_NOTIMPL; }
  HRESULT GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePartPdmNode, CATBaseUnknown_var* pspSourceFilePdmNode, CATBaseUnknown_var* pspTargetPartPdmNode, CATBoolean* pbDuplicateDelete, CATBoolean* pbDuplicateSupersede) override { return E_NOTIMPL; }
  void AddToCatDrwNameListProcessedAtDuplicate(const CATUnicodeString& usCatDrwName) override {}
  CATBoolean IsInCatDrwNameListProcessedAtDuplicate( const CATUnicodeString& usCatDrwName) override { return {}; }
  void RemoveCatDrwNameListProcessedAtDuplicate() override {}
  HRESULT SetNodesInUpdateParamsMultiJobListForCheckIn( const CATListValKDNPsnNodeForUpdate& PsnNodesInJobMultiList) override { return E_NOTIMPL; }
  HRESULT GetNodesInUpdateParamsMultiJobListForCheckIn( CATListValKDNPsnNodeForUpdate* pPsnNodesInJobMultiList) override { return E_NOTIMPL; }
  void SetMultiJobCheckInEnabled() override {}
  // Stays false even after SetMultiJobCheckInEnabled, whose body is empty.
  CATBoolean IsMultiJobCheckInEnabled() override { return {}; }
  HRESULT AddRenamedDesignTable(const CATUnicodeString& usOrinalFullPath, const CATBaseUnknown_var& spPdmNodeOnDesignTable) override { return E_NOTIMPL; }
  HRESULT GetRenamedDesignTable(const CATUnicodeString& usOrinalFullPath, CATBaseUnknown_var* pspPdmNodeOnDesignTable) override { return E_NOTIMPL; }
  void SetCorrespondingPartDataSourcePtr(KDNSchemaDataSource* pDataSource) override {}
  // Always null, also after a pointer was passed to the setter above. The context never keeps that
  // pointer, so its ownership stays with the caller.
  KDNSchemaDataSource* GetCorrespondingPartDataSourcePtr() override { return nullptr; }
  HRESULT AddModifiedReadOnlyProducts( const CATListValCATUnicodeString& UnsavedReadOnlyProducts) override { return E_NOTIMPL; }
  HRESULT GetModifiedReadOnlyProducts(CATListValCATUnicodeString* pUnsavedReadOnlyProducts, CATBoolean bRemove) override { return E_NOTIMPL; }
  HRESULT AddNodeInfoBeforePdmSync(const CATHashTabKDNHashTableStringValue& NodeInfo) override { return E_NOTIMPL; }
  HRESULT AddNodeInfoAfterPdmSync(const CATHashTabKDNHashTableStringValue& NodeInfo) override { return E_NOTIMPL; }
  HRESULT AddNodeInfoAfterLocalSave(const CATHashTabKDNHashTableStringValue& NodeInfo) override { return E_NOTIMPL; }
  HRESULT AddFileUploadResult(const CATUnicodeString& usPdmKey, const CATUnicodeString& usFileName, const CATUnicodeString& usUploadResult, const CATUnicodeString& usUploadMessage) override { return E_NOTIMPL; }
  HRESULT AddNodeInfoAfterPdmUpdate(const CATHashTabKDNHashTableStringValue& NodeInfo) override { return E_NOTIMPL; }
  HRESULT PerformDestructorChecks(const CATUnicodeString& usContext, CATBoolean bUploadCheck, CATListValKDNPdmMessage* pFoundProblems) override { return E_NOTIMPL; }
  HRESULT SetCurrentFrmWindowForUpdate() override { return E_NOTIMPL; }
  HRESULT GetSavedFrmWindowForUpdate(CATFrmWindow** ppSavedFrmWindow) override { return E_NOTIMPL; }
};

// A PDM node container and the session object that holds it.
class KDNDumpFakePdmNodeCont : public KDNStubPdmNodeCont, public KDNDumpFakeFailures {
  CATDeclareClass;

 public:
  static KDNDumpFakePdmNodeCont* New() { return new KDNDumpFakePdmNodeCont(); }

  // Holds a reference to each node in it. Nodes at the ends of a relation are not added by
  // themselves, so a test lists here whatever should be found through the container.
  CATListValCATBaseUnknown_var m_PdmNodes;
  HRESULT GetAllPdmNodes(CATListValCATBaseUnknown_var* pListOfNodes) override {
    // Same pattern as in KDNDumpFakeRepNodeCont, with this method's own name as the text for
    // m_Fail.
    return Answer("GetAllPdmNodes", pListOfNodes, m_PdmNodes);
  }
  // The other methods answer E_NOTIMPL (the stub base).
};

// First step on the way from the session to the PDM nodes: a dump asks it for the container and
// the container for its nodes. It has no m_Fail of its own, so a failure on this path is forced in
// the container.
class KDNDumpFakeGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  static KDNDumpFakeGlobal* New(const KDNIPdmNodeCont_var& iPdmNodeCont);

  // Null when the session has no container. A dump has to test the handle it gets before asking it
  // for nodes.
  KDNIPdmNodeCont_var m_spPdmNodeCont;
  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override;

  // The other methods answer E_NOTIMPL (the stub base).
};

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------

class KDNDumpFakeKdnWindow : public CATFrmWindow, public KDNIKdnFrmWindow, public KDNDumpFakeFailures {
  // The object is a frame window and also carries KDNIKdnFrmWindow. That second base is what a
  // dump can tell it by from a KDNDumpFakeCatiaWindow.
  CATDeclareClass;

 public:
  // The two texts go different ways: the base name to the CATFrmWindow constructor and the title
  // to m_usTitle. With different values a test can see which one a dump prints.
  static KDNDumpFakeKdnWindow* New(const char* iBaseName, const char* iTitle);

  CATUnicodeString m_usTitle;
  HRESULT GetWindowTitle(CATUnicodeString* pusWindowTitle) override;

  // ---- not used by the dumps ----
  HRESULT SetNecessaryData(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow, KDNIRepNodeCont_var* pspIRepNodeCont) override { return E_NOTIMPL; }
  HRESULT Initialize() override { return E_NOTIMPL; }
  HRESULT SetBackgroundColor(const CATBoolean& bCompareStructureColor) override { return E_NOTIMPL; }
  // Answers E_NOTIMPL although the object is a CATFrmWindow itself, so code that needs the frame
  // window has to come by the class and not by this call.
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override { return E_NOTIMPL; }
  HRESULT SetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override { return E_NOTIMPL; }
  // The window leads to no tree-node container. A test that needs one creates a
  // KDNDumpFakeRepNodeCont and hands it over separately.
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override { return E_NOTIMPL; }
  HRESULT Update(const CATBoolean& bUpdateRootList, const CATBoolean& bRecreateRoots, const CATUnicodeString& usResponseFileName) override { return E_NOTIMPL; }
  HRESULT UpdateWindowTitle() override { return E_NOTIMPL; }
  HRESULT Cleanup() override { return E_NOTIMPL; }
  void SetPdmWindowType(KDNPdmWindowType PdmWindowType) override {}
  // Returns the zero value of the type, whatever was passed to SetPdmWindowType. A test cannot
  // choose the window type through this fake.
  KDNPdmWindowType GetPdmWindowType() override { return {}; }
  void SetLoadedFromKdnDoc(CATBoolean bLoadedFromKdnDoc) override {}
  CATBoolean GetLoadedFromKdnDoc() override { return {}; }

 private:
  // Takes the base name alone, because that is what the base class needs at construction; the
  // title is a normal member and is set afterwards.
  explicit KDNDumpFakeKdnWindow(const char* iBaseName) : CATFrmWindow(iBaseName) {}
};

// A window of CATIA itself.
class KDNDumpFakeCatiaWindow : public CATFrmWindow {
  // Without KDNIKdnFrmWindow there is no title operation to ask, so the base name is what this
  // window has to offer a dump.
  CATDeclareClass;

 public:
  static KDNDumpFakeCatiaWindow* New(const char* iBaseName) { return new KDNDumpFakeCatiaWindow(iBaseName); }

 private:
  explicit KDNDumpFakeCatiaWindow(const char* iBaseName) : CATFrmWindow(iBaseName) {}
};

// ---------------------------------------------------------------------------
// Feature objects
// ---------------------------------------------------------------------------

class KDNDumpFakeAttrKey : public CATISpecAttrKey {
  CATDeclareClass;

 public:
  // iListKind is the kind of the entries and has a meaning only for a list attribute. For a single
  // value it can be left at its default.
  static KDNDumpFakeAttrKey* New(const char* iName, CATAttrKind iKind, CATAttrKind iListKind = tk_integer);

  std::string m_Name;
  CATAttrKind m_Kind = tk_integer;
  CATAttrKind m_ListKind = tk_integer;
  // The pointer leads into m_Name. It is valid while the key exists and the name is unchanged, so
  // a caller that needs the text for longer must copy it.
  const char* GetName() override { return m_Name.c_str(); }
  CATAttrKind GetType() override { return m_Kind; }
  // Answers tk_integer for a key made without a list kind, even if the attribute is no list. Look
  // at GetType first and use this answer for lists alone.
  CATAttrKind GetListType() override { return m_ListKind; }
};

// A feature that is reached through three interfaces at once. A conversion to CATBaseUnknown has
// to say which of them it goes through, as GetFeatContainer does with its cast to CATISpecObject.
class KDNDumpFakeSpecObject : public CATISpecObject, public CATISpecAttrAccess, public CATILinkableObject {
  CATDeclareClass;

 public:
  static KDNDumpFakeSpecObject* New(const char* iName, const char* iDisplayName, CATDocument* iDocument);

  // One attribute: its key and type name, quality and values by position
  // (0 for a single value, 1 to n for list entries).
  struct Attribute {
    // The key is how callers name an attribute: the access methods below take a key, not a name,
    // and Find leads from it to this record.
    CATISpecAttrKey_var m_spKey;
    CATUnicodeString m_usTypeName;
    // A plain int here, while GetQuality answers a CATAttrInOut. Use values that exist in that
    // type.
    int m_iQuality = 0;
    // There is one vector for each type of value, and an attribute needs just the one that fits
    // the kind of its key. The others stay empty.
    std::vector<int> m_Integers;
    std::vector<double> m_Reals;
    std::vector<CATUnicodeString> m_Strings;
    // Counted handles, and unlike the father pointer they can close a cycle: two features that
    // refer to each other keep each other alive until Clear() is called on one of them. Do that
    // before dropping the last handles.
    std::vector<CATBaseUnknown_var> m_Objects;
    // The bytes of one single value, not a list of values as in the vectors above.
    std::vector<unsigned char> m_Binary;
  };
  // Adds an attribute and gives it to fill.
  Attribute& Add(const char* iName, const char* iTypeName, CATAttrKind iKind, CATAttrKind iListKind = tk_integer);
  // Drops every attribute (and so every reference to other objects).
  void Clear() { m_Attributes.clear(); }

  CATUnicodeString m_usName;
  CATUnicodeString m_usDisplayName;
  // Not a parameter of New, so the type is set on the member by tests that look at it.
  CATUnicodeString m_usType;
  CATDocument* m_pDocument = nullptr;       // not owned
  // Raw like the document, so a feature keeps neither of them alive.
  KDNDumpFakeSpecObject* m_pFather = nullptr;  // not owned
  // Add hands out a reference to an element of this vector, and a further Add may move the
  // elements to new memory. Fill one attribute completely before adding the next, and do not keep
  // the reference.
  std::vector<Attribute> m_Attributes;

  // CATISpecObject
  CATUnicodeString GetName() override { return m_usName; }
  CATUnicodeString GetDisplayName() override { return m_usDisplayName; }
  CATUnicodeString GetType() override { return m_usType; }
  // The result type is the interface, so a caller sees the father as a CATISpecObject and not as
  // this fake. A feature at the top has a null father.
  CATISpecObject* GetFather() override;
  // The object is its own feature container: it knows its document.
  CATBaseUnknown_var GetFeatContainer() override { return CATBaseUnknown_var(static_cast<CATISpecObject*>(this)); }
  // CATILinkableObject
  CATDocument* GetDocument() override { return m_pDocument; }
  // CATISpecAttrAccess
  CATListValCATISpecAttrKey_var* ListAttrKeys(int iWithPrivateAttributes) override;
  CATUnicodeString GetTypeName(CATISpecAttrKey* iKey) override;
  CATAttrInOut GetQuality(CATISpecAttrKey* iKey) override;
  // The value is the return value itself, so there is no result code to tell a wrong key or index
  // from a real number. The same holds for GetReal and GetString.
  int GetInteger(CATISpecAttrKey* iKey, int iIndex) override;
  double GetReal(CATISpecAttrKey* iKey, int iIndex) override;
  CATUnicodeString GetString(CATISpecAttrKey* iKey, int iIndex) override;
  // List entries are read at positions 1 to this size. Position 0 belongs to attributes with a
  // single value.
  int GetListSize(CATISpecAttrKey* iKey) override;
  // Attribute has one vector of objects, m_Objects, for this method and for GetExternalObject.
  // Which of the two suits an attribute follows from the kind in its key.
  CATISpecObject* GetSpecObject(CATISpecAttrKey* iKey, int iIndex) override;
  CATBaseUnknown* GetExternalObject(CATISpecAttrKey* iKey, int iIndex) override;
  // Unlike the other value getters this one returns a result code and writes the bytes to oValue,
  // so a missing value can be told from an empty one.
  HRESULT GetExternalBinaryValue(CATISpecAttrKey* iKey, std::vector<unsigned char>& oValue, int iIndex) override;

 private:
  // Returns a pointer into m_Attributes, so the result must not be used after Add or Clear. Being
  // a pointer, it can also be null for a key that belongs to another object.
  const Attribute* Find(CATISpecAttrKey* iKey) const;
};

#endif
