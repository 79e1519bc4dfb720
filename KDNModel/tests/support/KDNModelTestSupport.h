#ifndef KDNModelTestSupport_h
#define KDNModelTestSupport_h
// Helpers and fakes of the node-model tests.
//
// Nodes are made as the system makes them, by late-type name. The fakes are
// late types derived from "KDNNode" (so they carry the real attribute and
// relation extensions) whose implementation answers one more interface the
// node model asks its nodes for:
//   "KDNModelFakePdmNode"  KDNIPdmNode: action index, description, class,
//                          information entries
//   "KDNModelFakeRelNode"  the same, and KDNIPdmRelNode (a relation node)
//   "KDNModelFakeRepNode"  KDNIRepNode: display string and class, container
//                          and window, logged redraw/preselect/highlight
// A container derived from the container base ("KDNModelTestNodeCont") files
// nodes by their key; a fake session PDM node container makes the object
// nodes of "GenericObject" attributes ("KDNPdmObjNode", outside its table),
// records removals from the graph and finds nodes by key; a fake tree-node
// container ("KDNModelFakeRepNodeCont") stands for a PDM window.

#include <map>
#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNodeCont.h"
#include "KDNNode.h"
#include "KDNNodeContainer.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubRepNode.h"
#include "KDNStubRepNodeCont.h"

namespace kdn_model_test {

// A new component of the late type (null, and a test failure, when it cannot
// be made); the handle holds the only reference.
CATBaseUnknown_var MakeNode(const char* iLateType);
// The same with its key set (KDNINodeAttributes::SetKey).
CATBaseUnknown_var MakeKeyedNode(const char* iLateType, const char* iKey);
// The node's key ("<no attributes>" when it does not answer).
std::string KeyOf(const CATBaseUnknown_var& spNode);
// The keys of the nodes, joined by "|".
std::string Keys(const CATListValCATBaseUnknown_var& Nodes);
// The keys of a side's list of the node ("<no relations>" when it has no
// KDNINodeRelations), all nodes, unfiltered.
std::string RightKeys(const CATBaseUnknown_var& spNode, const char* iRelationName);
std::string LeftKeys(const CATBaseUnknown_var& spNode, const char* iRelationName);

// Checks the invariants of the node relations over the nodes: every link is
// held by both ends (B on A's right under N exactly when A on B's left under
// N), and no list holds a node twice. "" when they hold, else a description
// of the first breach. Every node must answer KDNINodeRelations and
// KDNINodeAttributes (keys name them).
std::string RelationBreaches(const std::vector<CATBaseUnknown_var>& Nodes);

}  // namespace kdn_model_test

// A PDM node as the node model sees it through KDNIPdmNode.
class KDNModelFakePdmNode : public KDNNode, public KDNStubPdmNode {
  CATDeclareClass;

 public:
  int m_iActionIndex = 0;
  CATUnicodeString m_usDescription = "fake description";
  CATUnicodeString m_usClassName = "FakeClass";
  bool m_bFailDescription = false;
  bool m_bFailClassName = false;
  bool m_bFailIsAffected = false;
  int m_iInvalidations = 0;
  // Information entries by name.
  std::map<std::string, std::string> m_InfoEntries;

  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) override;
  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                         CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  using KDNStubPdmNode::GetKdnInfoAttr;
  HRESULT InvalidateKdnInfoAttrCache() override;
  HRESULT IsAffectedByCurrentAction(CATBoolean* pbIsAffected) override;
  void SetActionIndex(int iActionIndex) override { m_iActionIndex = iActionIndex; }
  int GetActionIndex() override { return m_iActionIndex; }
};

// A PDM relation node: its lists are never filtered.
class KDNModelFakeRelNode : public KDNNode, public KDNStubPdmRelNode {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
  int m_iActionIndex = 0;
  void SetActionIndex(int iActionIndex) override { m_iActionIndex = iActionIndex; }
  int GetActionIndex() override { return m_iActionIndex; }
};

// A tree node of a PDM window: its container and the editor of its window
// (none: no window); Redraw, Preselect and Highlight are logged in s_Calls
// as "<key>:<call>(<flags as digits>)"; m_FailCall names the one that fails.
class KDNModelFakeRepNode : public KDNNode, public KDNStubRepNode {
  CATDeclareClass;

 public:
  CATUnicodeString m_usDisplayString = "fake display";
  CATUnicodeString m_usPdmClass = "FakeShownClass";
  bool m_bFail = false;
  KDNIRepNodeCont_var m_spCont;
  CATFrmEditor* m_pEditor = nullptr;
  std::string m_FailCall;
  static std::vector<std::string> s_Calls;
  HRESULT GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine) override;
  HRESULT GetPdmNodeClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override;
  HRESULT FrmWindowPtrExists(CATBoolean* pbFrmWindowPtrExists) override;
  HRESULT GetFrmEditorPtr(CATFrmEditor** ppFrmEditor) override;
  HRESULT Redraw(const CATBoolean& bWithDescendants) override;
  HRESULT Preselect(const CATBoolean& bEmptyPso) override;
  HRESULT Highlight(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) override;
};

// A tree-node container of a PDM window (made by name; does nothing).
class KDNModelFakeRepNodeCont : public KDNStubRepNodeCont {
  CATDeclareClass;
};

// The implementation object of a fake node (null when it is none).
template <class Fake>
Fake* KDNModelFakeOf(const CATBaseUnknown_var& spNode) {
  CATBaseUnknown* pNode = spNode;
  return pNode ? dynamic_cast<Fake*>(pNode->GetImpl()) : nullptr;
}

// A node container over the container base; AddNode files a node under its
// key as the derived containers do.
class KDNModelTestNodeCont : public KDNNodeContainer {
  CATDeclareClass;

 public:
  HRESULT AddNode(const CATBaseUnknown_var& spNode);
  int Size() const { return m_NodeHt.Size(); }
};

// The session's PDM node container as far as the node model uses it: new
// "KDNPdmObjNode" components with their keys, recorded ("<key>" and "!" when
// they were to be registered) and otherwise left alone; removal from the
// graph recorded ("<key>" and the three flags as digits) and done by taking
// the node's relations off; nodes found by key in m_Nodes.
class KDNModelFakePdmNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  std::vector<std::string> m_Created;
  bool m_bFailCreate = false;
  std::vector<std::string> m_Removed;
  std::map<std::string, CATBaseUnknown_var> m_Nodes;
  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                           CATBoolean bRegisterNode) override;
  HRESULT RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode, CATBoolean bRemoveFromPdmSystem,
                                 CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts,
                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  using KDNStubPdmNodeCont::RemoveNodeFromPdmGraph;
  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode,
                          CATBoolean* pbNodeFound) override;
};

// Installs a session object whose PDM node container is a new
// KDNModelFakePdmNodeCont for the life of this object.
class KDNModelSessionContainer {
 public:
  KDNModelSessionContainer();
  ~KDNModelSessionContainer();
  KDNModelSessionContainer(const KDNModelSessionContainer&) = delete;
  KDNModelSessionContainer& operator=(const KDNModelSessionContainer&) = delete;
  KDNModelFakePdmNodeCont& Container() { return *m_pContainer; }

 private:
  KDNModelFakePdmNodeCont* m_pContainer;  // held by the session object
};

#endif
