#ifndef KDNDocUtilTestFixture_h
#define KDNDocUtilTestFixture_h
// Fixture of the document-service tests: the process state and a temporary
// exchange folder (KDNGlobVarsTest), a fresh CATIA session per test, batch
// mode unless a test calls Interactive(), which makes the application frame.
// Documents are made in the session and saved under real files.

#include <gtest/gtest.h>

#include <string>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDocRoots.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTestRootProduct.h"
#include "KDNTestSupport.h"

// ---- PDM windows, document state, window titles: access to private parts ----
class KDNDocUtilKdnDocTestAccess {
 public:
  static int& DocIndex() { return KDNDocUtil::s_DocIndex; }
  static unsigned char& FirstOpened() { return KDNDocUtil::s_bFirstKdnDocOpened; }
  static HRESULT GetKdnDocumentsInSession(CATListPtrCATDocument* pList) {
    return KDNDocUtil::GetKdnDocumentsInSession(pList);
  }
  static HRESULT GetExpandModeStrings(CATFrmWindow* pWindow, CATUnicodeString* pusOld, CATUnicodeString* pusNew) {
    return KDNDocUtil::GetExpandModeStrings(pWindow, pusOld, pusNew);
  }
  static HRESULT GetExpandModeForAllPsnNodesFromWindow(CATFrmWindow* pWindow, CATUnicodeString* pusNew) {
    return KDNDocUtil::GetExpandModeForAllPsnNodesFromWindow(pWindow, pusNew);
  }
};
// ---- end of PDM windows, document state, window titles ----

class KDNDocUtilTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
  }
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    CATDocumentServices::ResetTestSwitches();
    CATFrmEditor::FailNextCreateDefaultWindow(0);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsTest::TearDown();
  }

  // Interactive mode: the application frame with its window layout.
  void Interactive() {
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
  }

  static CATIProduct_var RootOf(CATDocument* pDocument) { return KDNTestRootProduct(pDocument); }

  // A new document of the type in the session, its root product (if any)
  // numbered iPartNumber when that is given.
  static CATDocument* NewDoc(const char* iType, const char* iPartNumber = nullptr) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New(iType, pDocument), S_OK);
    const CATIProduct_var spRoot = RootOf(pDocument);
    if (iPartNumber && !!spRoot) spRoot->SetPartNumber(iPartNumber);
    return pDocument;
  }
  // The same, saved under the path (a file of iFolder, default the exchange
  // folder).
  CATDocument* SavedDoc(const char* iType, const std::string& iPath, const char* iPartNumber = nullptr) {
    CATDocument* pDocument = NewDoc(iType, iPartNumber);
    if (pDocument) { EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, iPath.c_str()), S_OK); }
    return pDocument;
  }
  std::string ExMapPath(const char* iName) const { return ExMapFile(iName).string(); }
  std::string OtherPath(const char* iName) const {
    std::filesystem::create_directories(m_Folder / "other");
    return (m_Folder / "other" / iName).string();
  }
  // A saved file that is no longer in the session.
  std::string FileOnly(const char* iType, const std::string& iPath, const char* iPartNumber = nullptr) {
    CATDocument* pDocument = SavedDoc(iType, iPath, iPartNumber);
    if (pDocument) { EXPECT_EQ(CATDocumentServices::Remove(*pDocument), S_OK); }
    return iPath;
  }

  static int SessionCount() {
    CATSession* pSession = ::GetPtrSession();
    return pSession ? pSession->GetDocumentCount() : 0;
  }
  static std::string Storage(CATDocument* pDocument) {
    return pDocument ? kdn_test::Narrow(pDocument->StorageName()) : std::string("<null>");
  }
  static CATFrmWindow* CurrentWindow() {
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    return pLayout ? pLayout->GetCurrentWindow() : nullptr;
  }
  static CATFrmWindow* ShowInWindow(CATDocument* pDocument) {
    const CATIEditor_var spIEditor(pDocument);
    return spIEditor->GetEditor()->CreateDefaultWindow();
  }
};


// ==== the session object of the application frame (registered in test_docutil_open.cpp) ====
#include <vector>

#include "KDNIPdmNodeCont.h"
#include "KDNStubGlobal.h"

// Records the messages added to the information list and hands out the PDM
// node container a test sets (none: E_NOTIMPL).
class DocOpenGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean) override {
    s_Messages.push_back(kdn_test::ErrorText(pMessage));
    return S_OK;
  }
  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override {
    if (!s_spPdmNodeCont) return E_NOTIMPL;
    *pspIPdmNodeCont = s_spPdmNodeCont;
    return S_OK;
  }
  inline static std::vector<std::string> s_Messages;
  inline static KDNIPdmNodeCont_var s_spPdmNodeCont;
};
// ---- end of the session object ----

// ==== CATIA links and loaded parts: fakes (registered in test_docutil_links.cpp) ====
#include <map>
#include <vector>

#include "KDNDumpFakes.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"

// A PDM object node: key, class, KdnInfo entries (booleans read from "true" /
// "false"), description, and string attributes where a test gives them.
class KDNDocUtilTestPdmNode : public KDNStubPdmObjNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  CATUnicodeString m_usKey, m_usClass, m_usDescription;
  std::map<std::string, std::string> m_Info;
  std::map<std::string, std::string> m_Attrs;

  HRESULT GetKey(CATUnicodeString* pusKey) override { return kdn_test::Answer(pusKey, m_usKey); }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override { return kdn_test::Answer(pusClassName, m_usClass); }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return kdn_test::Answer(pusPdmClass, m_usClass); }
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString*) override {
    return kdn_test::Answer(pusAttrValue, m_usClass);
  }
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetDescriptionString(CATUnicodeString* pusDescription, CATBoolean) override {
    return kdn_test::Answer(pusDescription, m_usDescription);
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it != m_Info.end() && pusAttrValue) *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean,
                         CATBoolean* pbExists) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it == m_Info.end()) return pbExists ? S_OK : E_FAIL;
    *pbAttrValue = it->second == "true" ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT SetCatiaAttribute(const CATUnicodeString&, const CATUnicodeString&) override { return S_OK; }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    auto it = m_Attrs.find(usAttrName.ConvertToStdString());
    if (it == m_Attrs.end()) return E_NOTIMPL;
    return kdn_test::Answer(pusValue, CATUnicodeString(it->second.c_str()));
  }
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  using KDNStubPdmObjNode::GetStringAttributeValue;
};

// The root product of a session document with what the product links give:
// its CATIA file node, its PDM part, the file names and nodes of its BOM
// reference children, the modified state of its document.
class KDNDocUtilTestProduct : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  KDNIPdmNode_var m_spFileNode;
  KDNIPdmObjNode_var m_spPartNode;
  std::vector<CATBaseUnknown_var> m_ChildNodes;
  std::vector<std::string> m_ChildFileNames;
  bool m_bDirty = false;

  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFileNode;
    if (pspIPdmNode) *pspIPdmNode = m_spFileNode;
    return S_OK;
  }
  HRESULT ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) override {
    *pbExists = !!m_spPartNode;
    if (pspIPdmNode) *pspIPdmNode = m_spPartNode;
    if (pspIPdmObjNodeOnPart) *pspIPdmObjNodeOnPart = m_spPartNode;
    return S_OK;
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var* pspPart,
                                     KDNIPdmObjNode_var* pspFile) override {
    *pbExist = !!m_spPartNode || !!m_spFileNode;
    if (pspPart) *pspPart = m_spPartNode;
    if (pspFile) *pspFile = m_spFileNode;
    return S_OK;
  }
  HRESULT GetAllReferenceChildNodes(CATListValCATBaseUnknown_var* pNodes, const KDNBomType&,
                                    CATListValCATUnicodeString* pFileNames, KDNContextProcess, CATBoolean) override {
    for (const auto& spNode : m_ChildNodes) pNodes->Append(spNode);
    for (const auto& Name : m_ChildFileNames)
      if (pFileNames) pFileNames->Append(Name.c_str());
    return S_OK;
  }
  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override { return kdn_test::Answer(pbIsDirty, m_bDirty ? 1 : 0); }

  // A new product (the caller holds one reference).
  static KDNDocUtilTestProduct* Make(const char* iPartNumber) {
    KDNDocUtilTestProduct* pProduct = new KDNDocUtilTestProduct();
    pProduct->m_usPartNumber = iPartNumber;
    return pProduct;
  }
  // Makes a new product the only root of the document (which holds it).
  static KDNDocUtilTestProduct* BecomeRootOf(CATDocument* pDocument, const char* iPartNumber) {
    KDNDocUtilTestProduct* pProduct = Make(iPartNumber);
    pProduct->m_pDocument = pDocument;
    pDocument->RemoveAllRoots();
    pDocument->AddRoot(static_cast<CATIProduct*>(pProduct));
    pProduct->Release();
    return pProduct;
  }
};

// A new PDM node (the handle holds the only reference).
inline KDNIPdmObjNode_var KDNDocUtilTestNode(const char* iKey, const char* iClass,
                                             std::map<std::string, std::string> iInfo = {},
                                             const char* iDescription = "") {
  KDNDocUtilTestPdmNode* pNode = new KDNDocUtilTestPdmNode();
  pNode->m_usKey = iKey;
  pNode->m_usClass = iClass;
  pNode->m_Info = std::move(iInfo);
  pNode->m_usDescription = iDescription;
  return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
}
// ==== end of CATIA links and loaded parts: fakes ====

#endif
