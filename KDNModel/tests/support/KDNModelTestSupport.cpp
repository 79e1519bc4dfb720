// Helpers and fakes of the node-model tests.

#include "KDNModelTestSupport.h"

#include <gtest/gtest.h>

#include <set>

#include "CATMetaClass.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTestSupport.h"

// Supplies the node-model tests with real components made by late type, readable key texts for
// comparing relation lists, and fakes with settable answers. The fakes return their public
// members, fail on request and log calls as strings, so a test sets fields first and reads the
// logs afterwards. KDNModelSessionContainer puts the fake PDM container behind the global session
// object, where code that goes through the global interface finds it.
CATImplementClass(KDNModelFakePdmNode, Implementation, KDNNode, CATNull);
// Binds the interface to the implementation; without it a KDNIPdmNode handle built on this fake
// would be null.
CATImplementBOA(KDNIPdmNode, KDNModelFakePdmNode);
CATImplementClass(KDNModelFakeRelNode, Implementation, KDNNode, CATNull);
CATImplementBOA(KDNIPdmNode, KDNModelFakeRelNode);
CATImplementBOA(KDNIPdmRelNode, KDNModelFakeRelNode);
CATImplementClass(KDNModelFakeRepNode, Implementation, KDNNode, CATNull);
CATImplementBOA(KDNIRepNode, KDNModelFakeRepNode);
CATImplementClass(KDNModelFakeRepNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, KDNModelFakeRepNodeCont);
CATImplementClass(KDNModelTestNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(KDNModelFakePdmNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNodeCont, KDNModelFakePdmNodeCont);

namespace kdn_model_test {

CATBaseUnknown_var MakeNode(const char* iLateType) {
  CATBaseUnknown* pNode = nullptr;
  HRESULT hr = ::CATInstantiateComponent(iLateType, IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode));
  // An EXPECT does not leave the function, so the same condition is tested again below before the
  // pointer is used.
  EXPECT_TRUE(SUCCEEDED(hr) && pNode) << "cannot make a " << iLateType;
  if (FAILED(hr) || !pNode) return NULL_var;
  CATBaseUnknown_var spNode(pNode);
  // The handle has taken its own reference, so the one from the creation is given back. Without
  // this the node would outlive its last handle.
  pNode->Release();
  return spNode;
}

// If the node cannot be made, the attribute check reports a second failure and the null handle is
// returned.
CATBaseUnknown_var MakeKeyedNode(const char* iLateType, const char* iKey) {
  CATBaseUnknown_var spNode = MakeNode(iLateType);
  KDNINodeAttributes_var spINodeAttributes(spNode);
  EXPECT_TRUE(!!spINodeAttributes) << iLateType << " has no attributes";
  if (!!spINodeAttributes) spINodeAttributes->SetKey(iKey);
  return spNode;
}

std::string KeyOf(const CATBaseUnknown_var& spNode) {
  KDNINodeAttributes_var spINodeAttributes(spNode);
  if (!spINodeAttributes) return "<no attributes>";
  CATUnicodeString usKey;
  spINodeAttributes->GetKey(&usKey);
  return kdn_test::Narrow(usKey);
}

std::string Keys(const CATListValCATBaseUnknown_var& Nodes) {
  std::string Text;
  // These lists count from 1. Nodes keyed A, B and C give "A|B|C", and an empty list gives "".
  for (int i = 1; i <= Nodes.Size(); i++) Text += (i > 1 ? "|" : "") + KeyOf(Nodes[i]);
  return Text;
}

namespace {

std::string SideKeys(const CATBaseUnknown_var& spNode, const char* iRelationName, bool bRight) {
  KDNINodeRelations_var spINodeRelations(spNode);
  if (!spINodeRelations) return "<no relations>";
  CATListValCATBaseUnknown_var Nodes;
  const KDNNodesToRetrieve All = ALL_NODES;
  HRESULT hr = bRight ? spINodeRelations->GetRightNodeList(iRelationName, &Nodes, All)
                      : spINodeRelations->GetLeftNodeList(iRelationName, &Nodes, All);
  // Kept apart from "", which is the answer for an empty list.
  if (FAILED(hr)) return "<failed>";
  return Keys(Nodes);
}

}  // namespace

std::string RightKeys(const CATBaseUnknown_var& spNode, const char* iRelationName) {
  return SideKeys(spNode, iRelationName, true);
}

std::string LeftKeys(const CATBaseUnknown_var& spNode, const char* iRelationName) {
  return SideKeys(spNode, iRelationName, false);
}

// Walks from each given node to its neighbours and asks them for the opposite side. A link held
// only by B is found only when B itself is in Nodes, so pass both ends of the links under test.
// Example: A has B on its right under N, but B lacks A on its left; the visit to A returns "A
// right N: B does not hold it back".
std::string RelationBreaches(const std::vector<CATBaseUnknown_var>& Nodes) {
  const KDNNodesToRetrieve All = ALL_NODES;
  for (const CATBaseUnknown_var& spNode : Nodes) {
    KDNINodeRelations_var spINodeRelations(spNode);
    if (!spINodeRelations) return KeyOf(spNode) + " has no relations";
    for (int iSide = 0; iSide < 2; iSide++) {
      const bool bRight = iSide == 1;
      CATListValCATUnicodeString Names;
      if (bRight)
        spINodeRelations->GetRightRelationNames(&Names, FALSE);
      else
        spINodeRelations->GetLeftRelationNames(&Names, FALSE);
      // Starts afresh for each side, because one name may stand on both the left and the right of
      // a node.
      std::set<std::string> SeenNames;
      for (int n = 1; n <= Names.Size(); n++) {
        const std::string Where = KeyOf(spNode) + (bRight ? " right " : " left ") + kdn_test::Narrow(Names[n]);
        if (!SeenNames.insert(kdn_test::Narrow(Names[n])).second) return Where + ": the name twice";
        CATListValCATBaseUnknown_var Related;
        HRESULT hr = bRight ? spINodeRelations->GetRightNodeList(Names[n], &Related, All)
                            : spINodeRelations->GetLeftNodeList(Names[n], &Related, All);
        if (FAILED(hr)) return Where + ": cannot be read";
        for (int i = 1; i <= Related.Size(); i++) {
          // Compares each entry with those before it: in the list A, B, A the third entry meets
          // the first, and "A twice" is reported.
          for (int j = 1; j < i; j++)
            if (Related[j] == Related[i]) return Where + ": " + KeyOf(Related[i]) + " twice";
          KDNINodeRelations_var spOther(Related[i]);
          if (!spOther) return Where + ": " + KeyOf(Related[i]) + " has no relations";
          // Starts as FALSE, so a query that fails without writing its answer counts as a missing
          // back link.
          CATBoolean bBack = FALSE;
          if (bRight)
            spOther->LeftNodeExists(Names[n], spNode, &bBack);
          else
            spOther->RightNodeExists(Names[n], spNode, &bBack);
          if (!bBack) return Where + ": " + KeyOf(Related[i]) + " does not hold it back";
        }
      }
    }
  }
  return "";
}

}  // namespace kdn_model_test

// ---- fakes ----

HRESULT KDNModelFakePdmNode::GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) {
  if (!pusDescriptionString) return E_FAIL;
  if (bMultiLine) return E_UNEXPECTED;  // the node model asks for one line
  // The out text is written even though the call fails, so a caller that uses it despite the
  // result shows up in the test's output.
  if (m_bFailDescription) {
    *pusDescriptionString = "left by a failure";
    return E_FAIL;
  }
  *pusDescriptionString = m_usDescription;
  return S_OK;
}

HRESULT KDNModelFakePdmNode::GetClassName(CATUnicodeString* pusClassName) {
  if (!pusClassName) return E_FAIL;
  if (m_bFailClassName) return E_FAIL;
  *pusClassName = m_usClassName;
  return S_OK;
}

// An empty entry counts as missing unless bAcceptEmpty is set. For an entry holding "" and
// bAcceptEmpty FALSE, a caller passing pbExists gets S_OK with FALSE, and one passing null gets
// E_FAIL. In both cases pusAttrValue keeps its former content.
HRESULT KDNModelFakePdmNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                            CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  if (!pusAttrValue) return E_FAIL;
  auto Found = m_InfoEntries.find(kdn_test::Narrow(usEntryName));
  const bool bPresent = Found != m_InfoEntries.end() && (bAcceptEmpty || !Found->second.empty());
  if (bPresent) *pusAttrValue = Found->second.c_str();
  // Without an is-defined out a missing entry is a plain failure.
  if (!pbExists) return bPresent ? S_OK : E_FAIL;
  *pbExists = bPresent ? TRUE : FALSE;
  return S_OK;
}

HRESULT KDNModelFakePdmNode::InvalidateKdnInfoAttrCache() {
  m_iInvalidations++;
  return S_OK;
}

// Compares the stamp with the global action index at the time of the call: a node stamped 3 is
// affected while the index is 3 and no longer once it is 4.
HRESULT KDNModelFakePdmNode::IsAffectedByCurrentAction(CATBoolean* pbIsAffected) {
  if (!pbIsAffected || m_bFailIsAffected) return E_FAIL;
  *pbIsAffected = m_iActionIndex == KDNGlobVarsUtil::GetCurrentActionIndex() ? TRUE : FALSE;
  return S_OK;
}

HRESULT KDNModelFakeRepNode::GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine) {
  if (!pusDisplayString || bMultiLine || m_bFail) return E_FAIL;
  *pusDisplayString = m_usDisplayString;
  return S_OK;
}

HRESULT KDNModelFakeRepNode::GetPdmNodeClassName(CATUnicodeString* pusClassName) {
  if (!pusClassName || m_bFail) return E_FAIL;
  *pusClassName = m_usPdmClass;
  return S_OK;
}

// Shared by all fake tree nodes, so the log keeps the order of calls across nodes. The class never
// empties it; a test that compares the whole log must clear it first.
std::vector<std::string> KDNModelFakeRepNode::s_Calls;

// A node without a container still succeeds and hands out a null handle.
HRESULT KDNModelFakeRepNode::GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) {
  if (!pspIRepNodeCont || m_FailCall == "GetRepNodeContainer") return E_FAIL;
  *pspIRepNodeCont = m_spCont;
  return S_OK;
}

// Having no window is a valid answer here, S_OK with FALSE, whereas GetFrmEditorPtr fails in that
// state.
HRESULT KDNModelFakeRepNode::FrmWindowPtrExists(CATBoolean* pbFrmWindowPtrExists) {
  if (!pbFrmWindowPtrExists || m_FailCall == "FrmWindowPtrExists") return E_FAIL;
  *pbFrmWindowPtrExists = m_pEditor ? TRUE : FALSE;
  return S_OK;
}

HRESULT KDNModelFakeRepNode::GetFrmEditorPtr(CATFrmEditor** ppFrmEditor) {
  if (!ppFrmEditor || !m_pEditor) return E_FAIL;
  *ppFrmEditor = m_pEditor;
  return S_OK;
}

HRESULT KDNModelFakeRepNode::Redraw(const CATBoolean& bWithDescendants) {
  // Logged before the result is chosen, so a call made to fail through m_FailCall leaves its entry
  // as well. Preselect and Highlight do the same.
  s_Calls.push_back(kdn_model_test::KeyOf(this) + ":Redraw(" + kdn_test::Flag(bWithDescendants) + ")");
  return m_FailCall == "Redraw" ? E_FAIL : S_OK;
}

HRESULT KDNModelFakeRepNode::Preselect(const CATBoolean& bEmptyPso) {
  s_Calls.push_back(kdn_model_test::KeyOf(this) + ":Preselect(" + kdn_test::Flag(bEmptyPso) + ")");
  return m_FailCall == "Preselect" ? E_FAIL : S_OK;
}

HRESULT KDNModelFakeRepNode::Highlight(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) {
  s_Calls.push_back(kdn_model_test::KeyOf(this) + ":Highlight(" + kdn_test::Flag(bEmptyHso) +
                    kdn_test::Flag(bObjectOfRelation) + ")");
  return m_FailCall == "Highlight" ? E_FAIL : S_OK;
}

HRESULT KDNModelTestNodeCont::AddNode(const CATBaseUnknown_var& spNode) {
  KDNINodeAttributes_var spINodeAttributes(spNode);
  if (!spINodeAttributes) return E_FAIL;
  CATUnicodeString usKey;
  spINodeAttributes->GetKey(&usKey);
  KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usKey, spNode);
  HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_NodeHt, 1, 0);
  // After a successful insert the value belongs to the table; only a refused one is still ours to
  // delete.
  if (FAILED(hr)) delete pValue;
  return hr;
}

// The new node is not put into m_Nodes, so GetPdmNodeByKey will not find it unless the test adds
// it. Key "K7" is recorded as "K7!" when registration was asked for, else as "K7".
HRESULT KDNModelFakePdmNodeCont::CreatePdmObjNode(const CATUnicodeString& usKey,
                                                  CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                                                  CATBoolean bRegisterNode) {
  if (!pspBaseUnknownOnNewNode || m_bFailCreate) return E_FAIL;
  *pspBaseUnknownOnNewNode = kdn_model_test::MakeKeyedNode("KDNPdmObjNode", kdn_test::Narrow(usKey).c_str());
  m_Created.push_back(kdn_test::Narrow(usKey) + (bRegisterNode ? "!" : ""));
  return !!*pspBaseUnknownOnNewNode ? S_OK : E_FAIL;
}

HRESULT KDNModelFakePdmNodeCont::RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode, CATBoolean bRemoveFromPdmSystem,
                                                        CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts,
                                                        CATIDOMDocument_var*) {
  if (!pspIPdmNode || !*pspIPdmNode) return E_FAIL;
  // Recorded before the relations are taken off, so the entry exists even if that step fails.
  // Removing P1 with the flags TRUE, FALSE, TRUE gives "P1 101". The node's entry in m_Nodes, if
  // it has one, stays.
  m_Removed.push_back(kdn_model_test::KeyOf(*pspIPdmNode) + " " + kdn_test::Flag(bRemoveFromPdmSystem) +
                      kdn_test::Flag(bKeepRegistered) + kdn_test::Flag(bReportLinkedProducts));
  KDNINodeRelations_var spINodeRelations(*pspIPdmNode);
  return spINodeRelations ? spINodeRelations->RemoveAllRels(NULL) : E_FAIL;
}

// An unknown key is no failure: the call returns S_OK with FALSE and leaves the node handle as it
// was.
HRESULT KDNModelFakePdmNodeCont::GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode,
                                                 CATBoolean* pbNodeFound) {
  if (!pspIPdmNode || !pbNodeFound) return E_FAIL;
  auto Found = m_Nodes.find(kdn_test::Narrow(usKey));
  *pbNodeFound = Found != m_Nodes.end() ? TRUE : FALSE;
  if (*pbNodeFound) *pspIPdmNode = Found->second;
  return S_OK;
}

// The order matters for ownership. The session object takes its handle on the container and is
// installed before both creation references are released. From then on m_pContainer is a plain
// pointer, valid only as long as the session object holds the container.
KDNModelSessionContainer::KDNModelSessionContainer() : m_pContainer(new KDNModelFakePdmNodeCont) {
  KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
  pGlobal->m_spPdmNodeCont = KDNIPdmNodeCont_var(m_pContainer);
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  pGlobal->Release();
  m_pContainer->Release();
}

KDNModelSessionContainer::~KDNModelSessionContainer() { KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr); }
