#ifndef KDNGraphDocPropsFixture_h
#define KDNGraphDocPropsFixture_h
// The fixture of the file-attribute, document-property, clash, context-action
// and product-tree decoration tests: the session's real container with nodes
// read from a response, a session with the CATIA file classes and drawing
// attribute directions, a session object that records what reaches the
// information list, and fakes of the documents of the session, their
// drawing parameters, their states and the load registry
// (KDNPdmGraphDocServices), kept in DpWorld.
//
// Session: CATPart "CATPart", CATProduct "CATProduct", CATDrawing
// "CATDrawing"; drawing attribute "Title" "Title|CadToPdm|", "Scale"
// "Scale|PdmToCad|", "Sheet" without direction; "CadCacheFileItemProperty" "cache".

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphDocServices.h"
#include "KDNGraphReadFixture.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

// A session object that also records updated nodes ("U:<key>").
class KDNDpFakeGlobal : public KDNGVFakeGlobal {
  CATDeclareClass;

 public:
  static KDNDpFakeGlobal* NewDp() { return new KDNDpFakeGlobal(); }
  HRESULT AddUpdatedPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode) override;
};

namespace kdn_graph_docprops {

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Entries;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_graph_test::Obj;
using kdn_graph_test::Rel;

inline std::string Out(HRESULT hr) { return kdn_test::Outcome(hr); }

// The schema of these tests: the node tests' schema with the CATIA file
// classes as objects, and iExtra (further objects and settings).
inline kdn_current_schema_test::SchemaXml DpSchemaXml(const std::string& iExtra = "") {
  std::string Objects;
  for (const char* pcClass : {"CATPart", "CATProduct", "CATDrawing", "CATProcess"})
    Objects += std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_F\"/>";
  return kdn_model_pdm_test::PdmSchemaXml(Objects + iExtra);
}

// A document of the session with its storage path.
class DpTestDoc : public CATDocument {
 public:
  explicit DpTestDoc(const std::string& iPath) : CATDocument(iPath.c_str(), iPath.c_str()) {}
};

// What the fakes of the neighbour services hold and record.
struct DpWorld {
  // Documents of the session by file name; names found as cgr.
  std::map<std::string, CATDocument*> Docs;
  std::set<std::string> CgrNames;
  // Drawing parameters per document (name -> value).
  std::map<CATDocument*, std::map<std::string, std::string>> Params;
  // Calls: "write:<doc file>:<names joined by ,>" (all names: "*"),
  // "modified?", "notsynced?".
  std::vector<std::string> Calls;
  bool bFailWrite = false;
  std::set<CATDocument*> Modified, NotSynchronized;
  // Roots of documents, PDM file-object names of documents, registry.
  std::map<CATDocument*, CATIProduct_var> Roots;
  std::map<CATDocument*, std::string> ObjNames;
  std::map<std::string, KDNIPdmNode_var> Registry;
  // Non-BOM files (by key) and synchronisation reasons (by key).
  std::set<std::string> NonBom;
  std::map<std::string, unsigned int> SyncReasons;
};

// The world the fakes read while a test runs (set by the fixture).
inline DpWorld*& DpCurrentWorld() {
  static DpWorld* s_pWorld = nullptr;
  return s_pWorld;
}

// The table of fakes over DpCurrentWorld(); the KdnInfo and exchange-folder
// readers are the defaults.
const KDNPdmGraphDocServices& DpFakeServices();

class GraphDocPropsTest : public kdn_graph_test::GraphReadTest {
 protected:
  void SetUp() override {
    KDNGlobVarsUtil::ReleaseProcessState();
    PdmNodeContTest::SetUp();
    InstallSchema("");
    m_pGlobal = KDNDpFakeGlobal::NewDp();
    m_pGlobal->m_spPdmNodeCont = m_spCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    ResetSession();
    StoreSession({});
    DpCurrentWorld() = &m_World;
    KDNPdmGraphDocServices::Set(&DpFakeServices());
  }
  void TearDown() override {
    KDNPdmGraphDocServices::Set(nullptr);
    DpCurrentWorld() = nullptr;
    KDNGlobVarsUtil::UnSetUseBatchMode();
    if (!!m_spCont) { EXPECT_EQ(S_OK, m_spCont->Cleanup()); }
    ResetSession();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    for (CATDocument* pDoc : m_OwnDocs) pDoc->Release();
    m_OwnDocs.clear();
    PdmNodeContTest::TearDown();
    KDNGlobVarsUtil::ReleaseProcessState();
  }
  // Makes DpSchemaXml(iExtra) the current schema.
  void InstallSchema(const std::string& iExtra) {
    ASSERT_EQ("ok", Out(m_Schema.Install(DpSchemaXml(iExtra))));
  }
  // The fixture's session with the attributes added or replaced (an empty
  // value removes one).
  void StoreSession(const KDNSessionAttrs& iChanges) {
    KDNSessionAttrs Attrs = {{"UseBomPartStructure", "false"},
                             {"CatiaDocStructRelType", "Doc Structure"},
                             {"CATProductType", "CATProduct"},
                             {"CATPartType", "CATPart"},
                             {"CATDrawingType", "CATDrawing"},
                             {"Title", "Title|CadToPdm|"},
                             {"Scale", "Scale|PdmToCad|"},
                             {"CadCacheFileItemProperty", "cache"}};
    const KDNSessionAttrs Stored = KDNMergeSessionAttrs(Attrs, iChanges);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(Stored));
  }
  // The response text of the objects and relations.
  static std::string Response(const std::string& iBody) {
    return "<response><function>" + iBody + "</function></response>";
  }
  // A document of the session at the exchange-folder path of the file name.
  CATDocument* OpenDoc(const std::string& iFileName) {
    CATDocument* pDoc = new DpTestDoc(m_Schema.ExMapDir() + "/" + iFileName);
    m_OwnDocs.push_back(pDoc);
    m_World.Docs[iFileName] = pDoc;
    return pDoc;
  }
  // The texts that reached the information list.
  const std::vector<std::string>& InfoList() const { return m_pGlobal->m_InfoList; }

  DpWorld m_World;
  KDNDpFakeGlobal* m_pGlobal = nullptr;
  std::vector<CATDocument*> m_OwnDocs;
};

}  // namespace kdn_graph_docprops

#endif
