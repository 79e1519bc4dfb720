#ifndef SyncStateFakes_h
#define SyncStateFakes_h
// The neighbours of the synchronisation state and its nodes in their tests:
// PDM object nodes (a key, a class, a description, the "KdnCreateNewVersion"
// entry), PDM relation nodes (a key), products (a part number, a link part
// number, a node type and a PDM node type, a PDM part of their product
// structure), and a node whose handles and records a test sets directly.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIEditor.h"
#include "CATSessionServices.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNFakeNodes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHeldDocumentFake.h"
#include "KDNIPsnNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNTestSupport.h"

class SyncStPdmNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey, SyncStPdmNode** ppNode = nullptr) {
    SyncStPdmNode* pNode = new SyncStPdmNode();
    pNode->m_usKey = iKey;
    pNode->m_usDescription = CATUnicodeString("Object ") + iKey;
    if (ppNode) *ppNode = pNode;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  CATUnicodeString m_usClass = "Document";
  // The "KdnCreateNewVersion" and "KdnNewlyCreated" entries: -1 absent,
  // else their value.
  int m_iCreateNewVersion = -1;
  int m_iNewlyCreated = -1;

  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = m_usClass;
    return S_OK;
  }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override {
    *pusPdmClass = m_usClass;
    return S_OK;
  }
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean) override {
    if (m_bDescriptionFails) return E_FAIL;
    *pusDescriptionString = m_usDescription;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean,
                         CATBoolean* pbExists) override {
    const int iValue = usEntryName == "KdnCreateNewVersion" ? m_iCreateNewVersion
                       : usEntryName == "KdnNewlyCreated"   ? m_iNewlyCreated
                                                            : -1;
    if (pbExists) *pbExists = iValue >= 0 ? TRUE : FALSE;
    if (iValue < 0) return E_FAIL;
    *pbAttrValue = iValue ? TRUE : FALSE;
    return S_OK;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
};

class SyncStRelNode : public KDNStubPdmRelNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey) {
    SyncStRelNode* pNode = new SyncStRelNode();
    pNode->m_usKey = iKey;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  CATUnicodeString m_usKey;
  using KDNStubPdmRelNode::IsA;
  HRESULT GetKey(CATUnicodeString* pusKey) override {
    *pusKey = m_usKey;
    return S_OK;
  }
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  using KDNStubPdmRelNode::GetStringAttributeValue;
  using KDNStubNodeAttributes::GetStringAttributeValue;
};

// A product with its product-node data and its link to PDM. A null node
// type or PDM node type makes the query fail.
class SyncStProduct : public KDNLinkedProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const char* iLinkPartNumber = nullptr,
                              SyncStProduct** ppProduct = nullptr) {
    SyncStProduct* pProduct = new SyncStProduct();
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iLinkPartNumber ? iLinkPartNumber : iPartNumber);
  }
  const char* m_pcNodeType = "CATPart";
  const char* m_pcPdmNodeType = "Part";
  bool m_bLinkPartNumberFails = false;
  // The PDM part of the product structure (none: no part in PDM).
  KDNIPdmObjNode_var m_spPart;
  // The link says the part exists but hands out no node for it.
  bool m_bExistsWithoutNode = false;

  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString*, CATUnicodeString*,
                         CATUnicodeString*) override {
    if (!m_pcNodeType) return E_FAIL;
    *pusPsnNodeType = m_pcNodeType;
    return S_OK;
  }
  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString*, CATBoolean*, CATUnicodeString*,
                         CATBoolean, KDNContextProcess) override {
    if (!m_pcPdmNodeType) return E_FAIL;
    *pusPdmNodeType = m_pcPdmNodeType;
    return S_OK;
  }
  using KDNStubPsnNode::GetPdmNodeType;
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber, CATBoolean b, CATBoolean* p) override {
    if (m_bLinkPartNumberFails) return E_FAIL;
    return KDNLinkedProductFake::GetCatiaPartNumberForLink(pusCatiaPartNumber, b, p);
  }
  HRESULT ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var*, KDNIPdmObjNode_var* pspPart) override {
    *pbExists = (!!m_spPart || m_bExistsWithoutNode) ? TRUE : FALSE;
    if (pspPart) *pspPart = m_spPart;
    return S_OK;
  }
};

// The same held by a document of its own: the file of its reference can be
// read, as the auxiliary-file mark of the registry needs.
class SyncStDocProduct : public SyncStProduct, public KDNHeldDocumentFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber) {
    return KDNLinkedProductFake::Hold(new SyncStDocProduct(), iPartNumber, iPartNumber);
  }
};

// A product instance whose reference is m_spReference (null: not loaded,
// and it cannot be loaded), with direct children.
class SyncStInstance : public KDNProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const CATIProduct_var& spReference, SyncStInstance** ppInstance = nullptr) {
    SyncStInstance* pInstance = new SyncStInstance();
    pInstance->m_spReference = spReference;
    if (ppInstance) *ppInstance = pInstance;
    return KDNProductFake::Hold(pInstance, "Instance");
  }
  CATIProduct_var m_spReference;
  CATListValCATBaseUnknown_var m_Children;
  HRESULT IsReference() const override { return E_FAIL; }
  CATIProduct_var GetReferenceProduct() override { return m_spReference; }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pChildren, CATBoolean, CATBoolean, KDNBomType, CATBoolean,
                            CATBoolean, CATBoolean, KDNContextProcess) override {
    *pChildren = m_Children;
    return S_OK;
  }
  using KDNStubPsnNode::GetDirectChildren;
};

// A product reference without product-node data.
class SyncStBareProduct : public KDNProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber) { return Hold(new SyncStBareProduct(), iPartNumber); }
};

// A product with product-node data but no link to PDM.
class SyncStUnlinkedProduct : public KDNProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPdmNodeType) {
    SyncStUnlinkedProduct* pProduct = new SyncStUnlinkedProduct();
    pProduct->m_pcPdmNodeType = iPdmNodeType;
    return KDNProductFake::Hold(pProduct, "Unlinked");
  }
  const char* m_pcPdmNodeType = nullptr;
  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString*, CATBoolean*, CATUnicodeString*,
                         CATBoolean, KDNContextProcess) override {
    if (!m_pcPdmNodeType) return E_FAIL;
    *pusPdmNodeType = m_pcPdmNodeType;
    return S_OK;
  }
  using KDNStubPsnNode::GetPdmNodeType;
};

// A node whose handles and records the test sets.
class SyncStNode : public KDNCatiaNodeForSync {
 public:
  explicit SyncStNode(unsigned char bUseBomPartStructure = FALSE, const KDNIPdmUpdCtx_var& spIPdmUpdCtx = NULL_var)
      : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx, bUseBomPartStructure) {}
  SyncStNode& Product(const CATIProduct_var& spProduct) {
    m_spIProduct = spProduct;
    return *this;
  }
  SyncStNode& Drawing(const CATIEditor_var& spEditor) {
    m_spIEditorOnDrw = spEditor;
    return *this;
  }
  SyncStNode& Catalog(const CATIEditor_var& spEditor) {
    m_spIEditorOnCatalog = spEditor;
    return *this;
  }
  SyncStNode& Process(const CATIEditor_var& spEditor) {
    m_spIEditorOnCATProcess = spEditor;
    return *this;
  }
  KDNPdmNodeForSync& PartRecord() { return m_PartPdmNodeForSync; }
  KDNPdmNodeForSync& FileRelRecord() { return m_FileRelPdmNodeForSync; }
  void SetInstanceInformation(const char* iText) { m_usInstanceInformation = iText; }
  HRESULT BuildPartRecord() { return BuildPartPdmNodeFromSyncFromPsnNode(); }
  HRESULT DefaultPartClass(CATUnicodeString* pusClass) const { return GetDefaultPartPdmClassName(pusClass); }
};

// A new document of the stand-in's type ("Drawing", "Catalog", "Process",
// "Part", "Product") saved under that file name, and its editor.
inline CATDocument* SyncStNewDoc(const char* iType, const std::string& iPath) {
  CATDocument* pDocument = nullptr;
  if (FAILED(CATDocumentServices::New(iType, pDocument)) || !pDocument) return nullptr;
  if (FAILED(CATDocumentServices::SaveAs(*pDocument, iPath.c_str()))) return nullptr;
  return pDocument;
}

// The fixture of the tests that make documents: batch mode (messages go to
// the batch lists) and no document left in the session after a test.
class SyncStateDocTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
  }
  void TearDown() override {
    Delete_Session("test");
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsTest::TearDown();
  }
  // The editor of a new document of that stand-in type saved in the
  // exchange folder under that name.
  CATIEditor_var Editor(const char* iType, const char* iFileName) {
    CATDocument* pDocument = SyncStNewDoc(iType, (m_ExMap / iFileName).string());
    EXPECT_NE(nullptr, pDocument);
    return CATIEditor_var(pDocument);
  }
  // The errors of the batch lists, emptied.
  static CATListValCATUnicodeString TakeErrors() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    return Errors;
  }
};

#endif
