#ifndef KDNSyncLocalFixture_h
#define KDNSyncLocalFixture_h
// A small fixture of the instance-property, auxiliary-file and visibility
// tests: a PDM graph read from response text by the session's real
// container, a real PDM window tree (rep nodes) over it, stand-in product
// documents, and a guard for the process-wide synchronisation state.
//
//   SyncStateGuard Guard(TRUE, "loadStructure");  // write switch on, the
//                                                 // context pushed; both
//                                                 // undone when it goes
//   Read(body); Tree("FT") -> the rep tree below FT; RepOf(m_spCont, "FS")

#include <gtest/gtest.h>

#include <string>

#include "../KDNModelRepNodeCont/KDNRepTreeProductTestSupport.h"
#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"

namespace kdn_sync_local {

// Sets the write switch and pushes a synchronisation context (none for a
// null one); both are undone when the guard goes, whatever happened.
class SyncStateGuard {
 public:
  SyncStateGuard(CATBoolean iWrite, const char* iContext) : m_bPushed(iContext != nullptr) {
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(iWrite));
    if (m_bPushed) EXPECT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(iContext));
  }
  ~SyncStateGuard() {
    if (m_bPushed) {
      CATUnicodeString usPopped;
      EXPECT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usPopped));
    }
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE));
  }
  SyncStateGuard(const SyncStateGuard&) = delete;
  SyncStateGuard& operator=(const SyncStateGuard&) = delete;

 private:
  bool m_bPushed;
};

// The context on top of the stack and the write switch, as "<context>
// <switch>" ("none FALSE" at rest).
inline std::string SyncState() {
  CATUnicodeString usContext;
  CATBoolean bWrite = TRUE;
  if (FAILED(KDNGlobVarsUtil::GetSynchronizeContext(&usContext)) ||
      FAILED(KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite)))
    return "?";
  return std::string(usContext.ConvertToChar()) + (bWrite ? " TRUE" : " FALSE");
}

}  // namespace kdn_sync_local

// The PDM side read into the session's container and shown as one tree, the
// CATIA side as new stand-in documents; the load registry emptied before and
// after.
class SyncRepTreeTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ("none FALSE", kdn_sync_local::SyncState());
  }
  void TearDown() override {
    EXPECT_EQ("none FALSE", kdn_sync_local::SyncState()) << "the synchronisation state was left changed";
    m_spCont = NULL_var;
    g_KDNLoadManager.CleanAllHashtables();
    Delete_Session("sync-local-fixture");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  // The session attributes of a CATIA-file structure, plus iExtra.
  static void Session(const KDNSessionAttrs& iExtra) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = {{"CatiaDocStructRelType", "CAD Structure"},
                             {"CadDocStructMainClass", "CAD Structure"},
                             {"CATProductType", "CATProduct"},
                             {"CATPartType", "CATPart"},
                             {"CATDrawingType", "CATDrawing"}};
    for (const auto& Attr : iExtra) Attrs.push_back(Attr);
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // The rep tree below the PDM node of that key, shown in a new container,
  // following the relation classes given (left to right).
  std::string Tree(const std::string& iRootKey, const std::vector<std::string>& iKeys,
                   const std::vector<std::string>& iRelationClasses) {
    m_spCont = NewCont();
    std::vector<KDNNodeRelationInfo> Infos;
    for (const std::string& Class : iRelationClasses) Infos.push_back({Class.c_str(), "LEFT_TO_RIGHT"});
    const CATListValKDNNodeRelationInfo Rels = kdn_rep_tree_test::Relations(Infos);
    Stamp(iKeys);
    EXPECT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm(iRootKey), &Rels, FALSE, NULL, NULL, TRUE));
    return kdn_rep_tree_test::PrintTrees(m_spCont);
  }
  KDNIRepNode_var Node(const std::string& iKey) { return RepOf(m_spCont, iKey); }
  // A new product document of that part number (its root product).
  static CATIProduct_var NewProduct(const char* iPartNumber, CATDocument** ppDocument = nullptr) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
    const CATIProduct_var spRoot = kdn_rep_tree_test::RootOf(pDocument);
    if (!!spRoot) spRoot->SetPartNumber(iPartNumber);
    if (ppDocument) *ppDocument = pDocument;
    return spRoot;
  }

  KDNIRepNodeCont_var m_spCont;
};

#endif
