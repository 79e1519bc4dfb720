// The CATIA side of the server's dialog method: the PDM nodes of an update
// handed to it, one control value of its answer, and its action data written
// on the product being synchronised.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATMetaClass.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDynDlgConstants.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLinkedProductFake.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPsnNode.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

// Checks three static methods of KDNUserInterfaceUtil that carry data between CATIA and a server
// dialog method. The first test sets attributes and nodes on an update context, runs the transfer
// and inspects the two hash tables owned by the fixture. The second keeps control values as string
// attributes on a node, reads them back by name, and has the action data written on a product that
// records what it receives. Session settings also steer the transfer, so the test that stores one
// clears it again. Outcomes are compared as text, with "ok" for success.
class KDNUserInterfaceUtilServerDialogsTestAccess {
 public:
  static HRESULT Transfer(const KDNIPdmUpdCtx_var& spCtx, CATHashTabKDNHashTableCatBaseUnknownValue* pNodes,
                          CATHashTabKDNHashTableCatBaseUnknownListValue* pLists) {
    return KDNUserInterfaceUtil::TransferServerDialogMethodInformation(spCtx, pNodes, pLists);
  }
};

// A product node recording the synchronisation information written on it;
// an instance when it is given a reference (or told that its reference is
// not loaded).
class UiDlgPsnNode : public KDNProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  // One "name=value" entry per call, in call order, so a comparison with an expected vector checks
  // the order and number of writes as well as their content.
  std::vector<std::string> m_Written;
  CATIProduct_var m_spReference;
  // When true while m_spReference is null, the node plays an instance whose reference is not
  // loaded.
  bool m_bInstance = false;
  // A failed HRESULT is the answer "no" here, not an error.
  HRESULT IsReference() const override { return m_bInstance ? E_FAIL : S_OK; }
  CATIProduct_var GetReferenceProduct() override {
    return m_bInstance ? m_spReference : KDNProductFake::GetReferenceProduct();
  }
  HRESULT SetSyncInfoAttribute(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override {
    m_Written.push_back(usAttrName.ConvertToStdString() + "=" + usAttrValue.ConvertToStdString());
    return S_OK;
  }
};
CATImplementClass(UiDlgPsnNode, Implementation, CATBaseUnknown, CATNull);
// The tests hand the node over as a CATIProduct. These bindings tie both interfaces to the one
// implementation, so that KDNIPsnNode can be queried from that handle.
CATImplementBOA(CATIProduct, UiDlgPsnNode);
CATImplementBOA(KDNIPsnNode, UiDlgPsnNode);

namespace {

// The node of a synchronisation standing for a product node.
class UiDlgNodeForSync : public KDNCatiaNodeForSync {
 public:
  UiDlgNodeForSync() : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", KDNIPdmUpdCtx_var(), FALSE) {}
  // Sets the inherited product handle. A node on which this was not called has no product, which
  // is the failure case at the end of the second test.
  void SetProduct(const CATIProduct_var& spProduct) { m_spIProduct = spProduct; }
};

// A new update context of the node model.
KDNIPdmUpdCtx_var UiDlgNewContext() {
  KDNIPdmUpdCtx* pCtx = nullptr;
  // The function returns a value, so a fatal ASSERT cannot be used here. After a failed creation
  // it returns a null handle, and the caller has to test it.
  EXPECT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNIPdmUpdCtx, reinterpret_cast<void**>(&pCtx)));
  KDNIPdmUpdCtx_var spCtx(pCtx);
  // The handle has taken its own reference, so the one from the creation is given up and the
  // handle alone keeps the context alive.
  if (pCtx) pCtx->Release();
  return spCtx;
}

class UiUtilsServerDialogs : public KDNGlobVarsTest {
 protected:
  CATHashTabKDNHashTableCatBaseUnknownValue m_Nodes{KDNHashTableCatBaseUnknownValue::Hash,
                                                    KDNHashTableCatBaseUnknownValue::Compare, 20};
  CATHashTabKDNHashTableCatBaseUnknownListValue m_Lists{KDNHashTableCatBaseUnknownListValue::Hash,
                                                        KDNHashTableCatBaseUnknownListValue::Compare, 20};
  void TearDown() override {
    // The tables are fixture members and would otherwise keep their entries until after the base
    // class's TearDown.
    KDNHashTableUtil::RemoveAll(&m_Nodes, TRUE);
    KDNHashTableUtil::RemoveAll(&m_Lists, TRUE);
    KDNGlobVarsTest::TearDown();
  }
  bool HasNode(const char* iKey) {
    KDNHashTableValue* pValue = nullptr;
    const HRESULT hr = KDNHashTableUtil::Find(iKey, &m_Nodes, &pValue, 0);
    // A key that is not there comes back as a failed HRESULT. Since an absent node can be the
    // expected result, that error is dropped instead of being left behind.
    kdn_test::ForgetError(hr);
    return SUCCEEDED(hr);
  }
};

TEST_F(UiUtilsServerDialogs, TheUpdateContextsNodesForTheDialogMethod) {
  // Nothing asked: nothing handed over.
  KDNIPdmUpdCtx_var spCtx = UiDlgNewContext();
  ASSERT_TRUE(!!spCtx);
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtilServerDialogsTestAccess::Transfer(spCtx, &m_Nodes, &m_Lists)));
  EXPECT_EQ(0, m_Nodes.Size());
  EXPECT_EQ(0, m_Lists.Size());

  // A duplication: the corresponding object and the source file; the source
  // "part" is no part node and is left out.
  const CATBaseUnknown_var spCorresponding = kdn_ui_test::ModelObjNode("CORR", "Part");
  const CATBaseUnknown_var spSourcePart = kdn_ui_test::ModelObjNode("SRC", "Part");
  const CATBaseUnknown_var spSourceFile = kdn_ui_test::ModelObjNode("SRCFILE", "CAD");
  ASSERT_EQ(S_OK, spCtx->SetAttr(usDYNDLG_DATA_CORRESPONDING_PDM_OBJ, spCorresponding));
  // This attribute names the server method the nodes are meant for; the second context below uses
  // the update value instead.
  ASSERT_EQ(S_OK, spCtx->SetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, usDYNDLG_CTX_SRV_DUPLICATE));
  ASSERT_EQ(S_OK, spCtx->SetSourcePdmNodesForDuplicate(spSourcePart, spSourceFile, FALSE, FALSE));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtilServerDialogsTestAccess::Transfer(spCtx, &m_Nodes, &m_Lists)));
  EXPECT_TRUE(HasNode("CorrespondingPdmObj"));
  EXPECT_TRUE(HasNode("DuplicateSourceFile"));
  EXPECT_FALSE(HasNode("DuplicateSourcePart"));
  EXPECT_EQ(0, m_Lists.Size()) << "no parts in the duplication";

  // An update without BOM part structure: the parts of the duplication.
  KDNIPdmUpdCtx_var spUpdate = UiDlgNewContext();
  ASSERT_EQ(S_OK, spUpdate->SetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, usDYNDLG_CTX_SRV_PDM_UPDATE));
  // The same node that was left out as a duplication source is accepted here as a part of the
  // duplicate process.
  ASSERT_EQ(S_OK, spUpdate->AddToPartsInDuplicateProcess(KDNIPdmNode_var(spSourcePart), FALSE));
  EXPECT_EQ("ok",
            kdn_test::Outcome(KDNUserInterfaceUtilServerDialogsTestAccess::Transfer(spUpdate, &m_Nodes, &m_Lists)));
  // m_Nodes still holds the entries of the duplication, so the check looks at the lists alone.
  EXPECT_EQ(1, m_Lists.Size());

  // With the BOM part structure the parts are those loaded in the session:
  // none loaded, none handed over.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  // Without emptying the table, the list from the previous call would still be counted and the
  // expected 0 would prove nothing about this call.
  KDNHashTableUtil::RemoveAll(&m_Lists, TRUE);
  EXPECT_EQ("ok",
            kdn_test::Outcome(KDNUserInterfaceUtilServerDialogsTestAccess::Transfer(spUpdate, &m_Nodes, &m_Lists)));
  EXPECT_EQ(0, m_Lists.Size());
  KDNClearTestSession();

  // A null context is reported as a missing interface, while a null table below fails an assertion
  // whose text names the condition.
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmUpdCtx",
            kdn_test::Outcome(KDNUserInterfaceUtilServerDialogsTestAccess::Transfer(KDNIPdmUpdCtx_var(), &m_Nodes,
                                                                                    &m_Lists)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pPdmNodeListHt != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtilServerDialogsTestAccess::Transfer(spCtx, &m_Nodes, nullptr)));
}

TEST_F(UiUtilsServerDialogs, ControlValuesAndTheServersActionData) {
  // Control values as the server's answer brings them.
  const KDNINodeAttributes_var spControls(kdn_ui_test::ModelObjNode("ctrlValues", "Part"));
  ASSERT_TRUE(!!spControls);
  ASSERT_EQ(S_OK, spControls->AddStringAttributeValue(usSRVCTRL_ACTION, "CreateCorrespondingPart"));
  ASSERT_EQ(S_OK, spControls->AddStringAttributeValue(usSRVCTRL_ACTION_DATA, ""));
  EXPECT_EQ("CreateCorrespondingPart",
            KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(spControls, usSRVCTRL_ACTION).ConvertToStdString());
  // A missing name, an empty name and a null handle all give an empty string without an error, so
  // a caller cannot tell them from a value that is empty.
  EXPECT_EQ("", KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(spControls, "Missing").ConvertToStdString());
  EXPECT_EQ("", KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(spControls, "").ConvertToStdString());
  EXPECT_EQ("", KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(KDNINodeAttributes_var(), usSRVCTRL_ACTION)
                    .ConvertToStdString());

  // In the first row the data is split at "|" and then at "=". The repeated OriginalObjectId keeps
  // its last value, B2, and is written as createdFromId ahead of includePart although IncludePart
  // comes first in the data. A name without "=" and an unknown name write nothing, yet the call
  // still succeeds.
  struct Row {
    const char* data;
    std::vector<std::string> written;
  } Rows[] = {
      {"IncludePart=true|OriginalObjectId=A1|OriginalObjectId=B2", {"createdFromId=B2", "includePart=true"}},
      {"OriginalObjectId", {}},
      {"Other=1", {}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.data);
    ASSERT_EQ(S_OK, spControls->SetStringAttributeValue(usSRVCTRL_ACTION_DATA, r.data));
    UiDlgPsnNode* pPsnNode = new UiDlgPsnNode();
    UiDlgNodeForSync Node;
    Node.SetProduct(CATIProduct_var(static_cast<CATIProduct*>(pPsnNode)));
    // Gives up the reference from new; the product held by Node keeps the object alive until
    // m_Written has been read. The cast selects one of the two base classes.
    static_cast<CATIProduct*>(pPsnNode)->Release();
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(spControls, &Node)));
    EXPECT_EQ(r.written, pPsnNode->m_Written);
  }

  // The values belong to the reference of the instance being synchronised;
  // an instance whose reference is not loaded takes them itself.
  ASSERT_EQ(S_OK, spControls->SetStringAttributeValue(usSRVCTRL_ACTION_DATA, "OriginalObjectId=A1|IncludePart=false"));
  for (const bool bReferenceLoaded : {true, false}) {
    SCOPED_TRACE(bReferenceLoaded ? "reference loaded" : "reference not loaded");
    UiDlgPsnNode* pReference = new UiDlgPsnNode();
    // Held in both passes, so the reference's record can still be read when the instance does not
    // know it.
    const CATIProduct_var spReference(static_cast<CATIProduct*>(pReference));
    static_cast<CATIProduct*>(pReference)->Release();
    UiDlgPsnNode* pInstance = new UiDlgPsnNode();
    pInstance->m_bInstance = true;
    if (bReferenceLoaded) pInstance->m_spReference = spReference;
    UiDlgNodeForSync Node;
    Node.SetProduct(CATIProduct_var(static_cast<CATIProduct*>(pInstance)));
    static_cast<CATIProduct*>(pInstance)->Release();
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(spControls, &Node)));
    const std::vector<std::string> Written = {"createdFromId=A1", "includePart=false"};
    // Both records are compared in each pass: one node receives the two values and the other must
    // stay untouched.
    EXPECT_EQ(bReferenceLoaded ? Written : std::vector<std::string>{}, pReference->m_Written);
    EXPECT_EQ(bReferenceLoaded ? std::vector<std::string>{} : Written, pInstance->m_Written);
  }

  UiDlgNodeForSync NoProduct;
  // spControls still holds valid action data, so the failure comes from the node without a
  // product.
  EXPECT_EQ("fail", kdn_test::Outcome(KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(spControls, &NoProduct)));
  EXPECT_EQ("fail", kdn_test::Outcome(KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(spControls, nullptr)));
  EXPECT_EQ("fail", kdn_test::Outcome(KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(KDNINodeAttributes_var(),
                                                                                         &NoProduct)));
}

}  // namespace
