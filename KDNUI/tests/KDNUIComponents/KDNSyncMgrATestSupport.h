#ifndef KDNSyncMgrATestSupport_h
#define KDNSyncMgrATestSupport_h
// The synchronise-part manager's component, queries, checks and skip test
// on a manager made as the update run makes it, with states whose node
// lists a test fills directly: a batch-mode session over the minimal
// schema, CATIA products of test fakes (a part number, a link to PDM that
// answers whether the file is in PDM, a tree node that answers its type,
// its reference children and its child-instance comparison), and real
// CATPart documents where a file name is needed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNDumpFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHeldDocumentFake.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNLinkedProductFake.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNSyncPartChildrenTestAccess.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestRootProduct.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

// A product with a part number, a link to PDM and a tree node.
class SyncMgrAProduct : public KDNLinkedProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, SyncMgrAProduct** ppProduct = nullptr) {
    SyncMgrAProduct* pProduct = new SyncMgrAProduct();
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
  std::string m_Type = "CATPart";
  std::string m_FileName;  // the file of its reference, when a test names one
  bool m_bFileInPdm = false;
  HRESULT m_hrFileInPdm = S_OK;
  int m_iSyncResets = 0;
  HRESULT m_hrSyncReset = S_OK;
  std::vector<CATIProduct_var> m_ReferenceChildren;
  int m_iAddedInstances = 0;
  HRESULT m_hrChildInstances = S_OK;

  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var*, CATBoolean) override {
    if (FAILED(m_hrFileInPdm)) return m_hrFileInPdm;
    *pbExists = m_bFileInPdm ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetPsnNodeType(CATUnicodeString* pusType, CATUnicodeString* pusFileName, CATUnicodeString*,
                         CATUnicodeString*) override {
    if (pusType) *pusType = m_Type.c_str();
    if (pusFileName && !m_FileName.empty()) *pusFileName = m_FileName.c_str();
    return S_OK;
  }
  HRESULT SetSyncIsNecessary(KDNSyncReason, CATBoolean) override {
    if (FAILED(m_hrSyncReset)) return m_hrSyncReset;
    m_iSyncResets++;
    return S_OK;
  }
  HRESULT GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pChildren, const KDNBomType&,
                                       CATListValCATUnicodeString*, CATBoolean, KDNContextProcess,
                                       CATBoolean) override {
    pChildren->RemoveAll();
    for (const CATIProduct_var& spChild : m_ReferenceChildren) pChildren->Append(CATBaseUnknown_var(spChild));
    return S_OK;
  }
  HRESULT CheckCurrentChildInstanceInfoLists(CATListValCATUnicodeString* pAdded, CATListValCATUnicodeString* pMissing,
                                             CATBoolean, CATListValCATBaseUnknown_var*) override {
    if (FAILED(m_hrChildInstances)) return m_hrChildInstances;
    pAdded->RemoveAll();
    pMissing->RemoveAll();
    for (int i = 1; i <= m_iAddedInstances; i++) pAdded->Append("Added.1");
    return S_OK;
  }
};

// The same held by a document of its own: the file of its reference can be
// read, as the auxiliary-file mark of the registry needs.
class SyncMgrADocProduct : public SyncMgrAProduct, public KDNHeldDocumentFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, SyncMgrAProduct** ppProduct = nullptr) {
    SyncMgrADocProduct* pProduct = new SyncMgrADocProduct();
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
};

// A product without a link to PDM or a tree node.
class SyncMgrAUnlinkedProduct : public KDNProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber) {
    return KDNProductFake::Hold(new SyncMgrAUnlinkedProduct(), iPartNumber);
  }
};

// An update context that notes when it is marked cancelled, when it logs
// its elapsed time and when it is destroyed, in one journal.
class SyncMgrAUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNIPdmUpdCtx_var Make(const char* iName, std::vector<std::string>* pJournal,
                                SyncMgrAUpdCtx** ppCtx = nullptr) {
    SyncMgrAUpdCtx* pCtx = new SyncMgrAUpdCtx();
    pCtx->m_Name = iName;
    pCtx->m_pJournal = pJournal;
    if (ppCtx) *ppCtx = pCtx;
    return kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
  }
  ~SyncMgrAUpdCtx() override {
    if (m_pJournal) m_pJournal->push_back(m_Name + " destroyed");
  }
  void LogElapsedTimeSinceCreation(const CATUnicodeString& usLabel) override {
    if (m_pJournal) m_pJournal->push_back(m_Name + " logged " + usLabel.ConvertToStdString());
  }
  CATBoolean IsCanceled() override { return m_bCanceled; }
  void IsCanceled(const CATBoolean& bIsCanceled) override { m_bCanceled = bIsCanceled; }

  std::string m_Name;
  std::vector<std::string>* m_pJournal = nullptr;
  CATBoolean m_bCanceled = FALSE;
};

// A PDM object whose edit right is set ("KdnIsEditAllowed"; missing when
// unset, a failed read when asked to).
class SyncMgrAPdmNode : public KDNStubPdmObjNode {
  CATDeclareClass;

 public:
  // kNone: no PDM object at all (for the tests that describe records).
  enum Right { kAllowed, kRefused, kMissing, kFails, kNone };
  static KDNIPdmNode_var Make(Right iRight) {
    SyncMgrAPdmNode* pNode = new SyncMgrAPdmNode();
    pNode->m_Right = iRight;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean,
                         CATBoolean* pbExists) override {
    if (usEntryName != "KdnIsEditAllowed" || m_Right == kFails) return E_FAIL;
    if (pbExists) *pbExists = m_Right != kMissing ? TRUE : FALSE;
    if (m_Right != kMissing) *pbAttrValue = m_Right == kAllowed ? TRUE : FALSE;
    return S_OK;
  }
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  Right m_Right = kAllowed;
};

// Child product nodes, drawing, catalog and process nodes whose product or
// document the test gives, without a build.
class SyncMgrAChildNode : public KDNChildPsnNodeForSync {
 public:
  SyncMgrAChildNode(const CATIProduct_var& spIProduct, unsigned char bUseBomPartStructure = TRUE)
      : KDNChildPsnNodeForSync("auxPsnNodeForSync", KDNIPdmUpdCtx_var(), bUseBomPartStructure) {
    m_spIProduct = spIProduct;
  }
  // An instance that is to be deleted, without a product.
  static SyncMgrAChildNode* Deleted() {
    SyncMgrAChildNode* pNode = new SyncMgrAChildNode(CATIProduct_var());
    pNode->m_usInstanceInformation = "Gone.1";
    (void)pNode->m_FileRelPdmNodeForSync.SetStatus(KDN_PDM_STATUS_TO_BE_DELETED, "", "", KDNIPdmNode_var());
    return pNode;
  }
};

class SyncMgrAMainNode : public KDNMainPsnNodeForSync {
 public:
  SyncMgrAMainNode(const CATIProduct_var& spIProduct, const CATIEditor_var& spIEditorOnDrw = CATIEditor_var())
      : KDNMainPsnNodeForSync(KDNIPdmUpdCtx_var(), FALSE) {
    m_spIProduct = spIProduct;
    m_spIEditorOnDrw = spIEditorOnDrw;
  }
  // The records point at existing PDM nodes (null: the record stays as it is).
  void SetRecords(const KDNIPdmNode_var& spIPdmNodeOnPart, const KDNIPdmNode_var& spIPdmNodeOnFile) {
    if (!!spIPdmNodeOnPart) (void)m_PartPdmNodeForSync.SetToExistingPdmNode(spIPdmNodeOnPart);
    if (!!spIPdmNodeOnFile) (void)m_FilePdmNodeForSync.SetToExistingPdmNode(spIPdmNodeOnFile);
  }
};

class SyncMgrATest : public KDNGlobVarsTest {
 protected:
  using Access = KDNSyncPartMgrTestAccess;
  using StateAccess = KDNSyncPartChildrenTestAccess;

  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_EQ(S_OK, KDNStoreSession(Session()));
  }
  void TearDown() override {
    m_spManager = KDNISynchronizePartManager_var();
    for (CATDocument* pDocument : m_Documents) (void)CATDocumentServices::Remove(*pDocument);
    m_Documents.clear();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATError::CATCleanLastError();
    KDNGlobVarsTest::TearDown();
  }
  virtual KDNSessionAttrs Session() const { return {}; }
  void UseSession(const KDNSessionAttrs& iAttrs) { ASSERT_EQ(S_OK, KDNStoreSession(iAttrs)); }

  // A manager as the update run makes it; the extension behind it.
  KDNESynchronizePartManagerOnSyncPartMgr& NewManager(const KDNIPdmUpdCtx_var& spCtx = KDNIPdmUpdCtx_var(),
                                                      const KDNIPdmUpdCtx_var& spDestructing = KDNIPdmUpdCtx_var(),
                                                      const CATIProduct_var& spRoot = CATIProduct_var()) {
    m_spManager = KDNISynchronizePartManager_var();
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        spCtx, spDestructing, &m_spManager, spRoot, TRUE, FALSE, FALSE)));
    KDNESynchronizePartManagerOnSyncPartMgr* pMgr = Access::From(m_spManager);
    EXPECT_TRUE(pMgr != nullptr);
    return *pMgr;
  }
  // A state of that part number appended to the manager's list (the
  // manager owns it); its status WORKING, so that a rebuild decides nothing.
  // (A state of BOM mode needs the schema's part classes to be built on.)
  static KDNSynchronizePartState* AddState(KDNESynchronizePartManagerOnSyncPartMgr& Mgr, const char* iPartNumber,
                                           unsigned char bUseBomPartStructure = FALSE) {
    KDNSynchronizePartState* pState = new KDNSynchronizePartState(KDNIPdmUpdCtx_var(), bUseBomPartStructure);
    EXPECT_EQ(S_OK, pState->SetPartNumber(iPartNumber));
    pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
    Access::States(Mgr).Append(pState);
    return pState;
  }
  // The state at the current position taken without its rebuild.
  static void TakeWithoutRebuild(KDNESynchronizePartManagerOnSyncPartMgr& Mgr) {
    Access::StateIndex(Mgr) = Access::GroupIndex(Mgr);
    Access::CurrentState(Mgr) = Access::States(Mgr)[Access::GroupIndex(Mgr)];
  }
  // The root product of a new CATPart saved in the exchange folder under
  // that file name, with that part number.
  CATIProduct_var NewPart(const char* iFileName, const char* iPartNumber) {
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::New("CATPart", pDocument)) || !pDocument) return CATIProduct_var();
    m_Documents.push_back(pDocument);
    if (FAILED(CATDocumentServices::SaveAs(*pDocument, ExMapFile(iFileName).string().c_str())))
      return CATIProduct_var();
    CATIProduct_var spProduct = KDNTestRootProduct(pDocument);
    if (!!spProduct) spProduct->SetPartNumber(iPartNumber);
    return spProduct;
  }
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
  // The information list of batch mode, taken (it is empty afterwards).
  struct BatchMessages {
    std::vector<std::string> Errors, Warnings, Infos;
  };
  static BatchMessages TakeMessages() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    return {kdn_test::Strings(Errors), kdn_test::Strings(Warnings), kdn_test::Strings(Infos)};
  }

  // The journal of the contexts of a test (it outlives the manager).
  std::vector<std::string> m_Journal;
  KDNISynchronizePartManager_var m_spManager;
  std::vector<CATDocument*> m_Documents;
};

#endif
