#ifndef KDNGraphDocPropsFixture_h
#define KDNGraphDocPropsFixture_h
// The fixture of the file-attribute, document-property, clash, context-action
// and product-tree decoration tests: the session's real container with nodes
// read from a response, a session with the CATIA file classes and drawing
// attribute directions, a session object that records what reaches the
// information list, and real documents of the CATIA session (saved under the
// exchange folder) with their drawing parameters; the session, the load
// registry and the knowledge function factory are reset after each test.
//
// Session: CATPart "CATPart", CATProduct "CATProduct", CATDrawing
// "CATDrawing"; drawing attribute "Title" "Title|CadToPdm|", "Scale"
// "Scale|PdmToCad|", "Sheet" without direction; "CadCacheFileItemProperty" "cache".

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CATDftDrawingModel.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "CATKnowledgeModel.h"
#include "CATSessionServices.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNDrawingUtil.h"
#include "KDNGraphReadFixture.h"
#include "KDNLoadManager.h"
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
    g_KDNLoadManager.CleanAllHashtables();
  }
  void TearDown() override {
    CATKnowledgeModel::SetFunctionFactoryAvailable(TRUE);
    Delete_Session("test");
    g_KDNLoadManager.CleanAllHashtables();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    if (!!m_spCont) { EXPECT_EQ(S_OK, m_spCont->Cleanup()); }
    ResetSession();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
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
  // A new document of the session (its type from the file's extension),
  // saved at the exchange-folder path of the file name.
  CATDocument* OpenDoc(const std::string& iFileName) {
    const std::string Extension = iFileName.substr(iFileName.find_last_of('.') + 1);
    const std::string Type = Extension.compare(0, 3, "CAT") == 0 ? Extension.substr(3) : Extension;
    return SavedDoc(Type.c_str(), m_Schema.ExMapDir() + "/" + iFileName);
  }
  // The same for the cgr form of a part file: a cgr document of the cache,
  // named after the file it shows.
  CATDocument* OpenCgrOf(const std::string& iFileName) {
    return SavedDoc("cgr", m_Schema.ExMapDir() + "/cache/" + iFileName + ".2026-01-01-10.00.00.cgr");
  }
  static CATDocument* SavedDoc(const char* iType, const std::string& iPath) {
    std::filesystem::create_directories(std::filesystem::path(iPath).parent_path());
    CATDocument* pDoc = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDoc)) << iType;
    if (pDoc) { EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDoc, iPath.c_str())) << iPath; }
    return pDoc;
  }
  // Gives the drawing string parameters (name, value), created as needed.
  static void SetParams(CATDocument* pDrawing, const std::map<std::string, std::string>& iParams) {
    CATListValCATUnicodeString Names, Values;
    for (const auto& Param : iParams) {
      Names.Append(Param.first.c_str());
      Values.Append(Param.second.c_str());
    }
    unsigned char bChanged = FALSE;
    EXPECT_EQ(S_OK, KDNDrawingUtil::SetParameterToDrawing(pDrawing, Names, Values, KDN_DRW_ATTR_MODIF_ALL, &bChanged,
                                                          TRUE));
    pDrawing->SetDirty(FALSE);
  }
  // The drawing's parameters by name.
  static std::map<std::string, std::string> Params(CATDocument* pDrawing) {
    CATListValCATUnicodeString Names, Values;
    EXPECT_EQ(S_OK, KDNDrawingUtil::GetAllParametersFromDrawing(pDrawing, &Names, &Values));
    std::map<std::string, std::string> Found;
    for (int i = 1; i <= Names.Size() && i <= Values.Size(); i++)
      Found[Names[i].ConvertToStdString()] = Values[i].ConvertToStdString();
    return Found;
  }
  // Registers the node as the PDM file of the document in the load registry.
  static void Register(CATDocument* pDoc, const KDNIPdmNode_var& spIPdmNode) {
    ASSERT_EQ(S_OK, g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDoc, NULL_var, spIPdmNode));
  }
  // The texts that reached the information list.
  const std::vector<std::string>& InfoList() const { return m_pGlobal->m_InfoList; }

  KDNDpFakeGlobal* m_pGlobal = nullptr;
};

}  // namespace kdn_graph_docprops

#endif
