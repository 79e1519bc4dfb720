#ifndef KDNSyncBTestHelper_h
#define KDNSyncBTestHelper_h
// Helper of the part-number, attach, replacement, surplus and new-node tests
// of the tree synchronisation: the product node fixture's structure (ASM with
// PartA.1, PartA.2, Sub.1 with PartB.1, Fix.1, Missing.1) in a BOM session
// with the CATIA file classes, the session's PDM node container filled from
// response text, one PDM window (a real rep-node container) over it, the
// information list of a stand-in session object and a listing of the
// exchange folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CATListValKDNNodeRelationInfo.h"
#include "CATMetaClass.h"
#include "KDNGlobVarsFakes.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNTestSupport.h"

namespace kdn_sync_b_test {

using kdn_model_pdm_test::KdnInfoXml;

inline std::string Obj(const std::string& iKey, const std::string& iClass, const kdn_model_pdm_test::Entries& iInfo,
                       const std::string& iExtra = "") {
  return kdn_model_pdm_test::ObjectXml(iKey, iClass, KdnInfoXml(iInfo) + iExtra);
}
inline std::string Rel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                       const kdn_model_pdm_test::Entries& iInfo, const std::string& iClass = "Part BOM") {
  using kdn_model_pdm_test::AttrXml;
  return kdn_model_pdm_test::RelationXml(iKey, iClass,
                                         AttrXml("itemtype", iClass) + AttrXml("source_id", iLeft) +
                                             AttrXml("related_id", iRight) + KdnInfoXml(iInfo));
}

class SyncBTest : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    AddClasses(m_SchemaXml);
    SchemaExtra(m_SchemaXml);
    InstallSchema();
    StoreSession(SessionAttrs());
    BuildStructure();
    KDNIPdmNodeCont_var spCont;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
    m_pGlobal = KDNGVInstallGlobal<KDNGVFakeGlobal>();
    m_pGlobal->m_spPdmNodeCont = spCont;
    KDNIRepNodeCont* pICont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont,
                                              reinterpret_cast<void**>(&pICont)));
    m_spRepCont = pICont;
    pICont->Release();
  }
  void TearDown() override {
    if (!!m_spRepCont) EXPECT_EQ(S_OK, m_spRepCont->Cleanup());
    m_spRepCont = NULL_var;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    kdn_psn_fixture::PsnNodeTest::TearDown();
  }

  // Part classes Assembly (main file a CATProduct), Component (a CATPart)
  // and Gadget (a CATDrawing), each with the drawings as auxiliary files;
  // the file classes CATProduct, CATPart, CATDrawing and CGR; the relations
  // "Part BOM" (part to part) and "Part Document" (part to file).
  static void AddClasses(kdn_current_schema_test::SchemaXml& Xml) {
    Xml.Add("<partClasses baseClassName=\"Part\">"
            "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
            "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
            "<partClassName name=\"Gadget\" canHaveSubParts=\"false\"/>"
            "</partClasses>");
    Xml.Add("<pdmTree name=\"Models\" displayName=\"Models\">"
            "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\">"
            "<pdmTreeObj class=\"CATProduct|CATPart|CATDrawing|CGR\">"
            "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"CATProduct\" fileType=\"Main\"/>"
            "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/>"
            "<pdmTreeObjPartToFileInfo partClass=\"Gadget\" fileClass=\"CATDrawing\" fileType=\"Main\"/>"
            "<pdmTreeObjPartToFileInfo partClass=\"Assembly|Component\" fileClass=\"CATDrawing|CATPart\" "
            "fileType=\"Auxiliary\"/>"
            "</pdmTreeObj></pdmTreeRel></pdmTree>");
    for (const char* pcClass : {"Assembly", "Component", "Gadget"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>"
              "</object>");
    for (const char* pcClass : {"CATProduct", "CATPart", "CATDrawing", "CGR", "Document"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
    Xml.Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
            "expandAllowed=\"true\"/>"
            "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnPartDoc\" "
            "createAllowed=\"true\" expandAllowed=\"true\"/>");
  }
  // What a test adds to the schema before it is installed.
  virtual void SchemaExtra(kdn_current_schema_test::SchemaXml&) {}
  virtual KDNSessionAttrs SessionAttrs() {
    return {{"UseBomPartStructure", "true"},  {"BomPartStructRelType", "Part BOM"},
            {"CatiaDocStructRelType", "Part Document"}, {"CadDocStructMainClass", "Part Document"},
            {"UseNonBom3DCadDocs", "false"},  {"CATPartType", "CATPart"},
            {"CATProductType", "CATProduct"}, {"CATDrawingType", "CATDrawing"},
            {"CATCgrType", "CGR"}};
  }

  // Objects and relations into the session's container, all stamped with
  // the current action index, then shown in the window below the root (one
  // level of the given relation classes).
  void Show(const std::string& iBody, const std::vector<std::string>& iKeys, const std::string& iRoot,
            const std::vector<std::string>& iRelationClasses = {"Part BOM"}) {
    ReadIntoGlobalContainer(iBody);
    for (const std::string& Key : iKeys) {
      KDNIPdmNode_var spNode = GlobalPdmNode(Key.c_str());
      ASSERT_EQ(S_OK, KDNPdmGraphUtil::SetCurrentActionIndex(&spNode)) << Key;
    }
    CATListValKDNNodeRelationInfo Relations;
    for (const std::string& Class : iRelationClasses) Relations.Append(KDNNodeRelationInfo(Class.c_str(), "LEFT_TO_RIGHT"));
    ASSERT_EQ(S_OK, m_spRepCont->UpdateRepTrees(GlobalPdmNode(iRoot.c_str()), iRelationClasses.empty() ? NULL : &Relations,
                                                TRUE, NULL, NULL, TRUE));
  }
  // The window's rep node of the PDM node (the first).
  KDNIRepNode_var Rep(const std::string& iKey) {
    CATListValCATBaseUnknown_var RepNodes;
    KDNIPdmNode_var spNode = GlobalPdmNode(iKey.c_str());
    if (!spNode) return NULL_var;
    EXPECT_EQ(S_OK, spNode->GetRepNodes(&RepNodes, m_spRepCont)) << iKey;
    EXPECT_LE(1, RepNodes.Size()) << iKey;
    return RepNodes.Size() ? KDNIRepNode_var(RepNodes[1]) : NULL_var;
  }

  // The information list joined by " | ", emptied.
  std::string TakeInfoList() {
    std::string Out;
    for (const std::string& Line : m_pGlobal->m_InfoList) Out += (Out.empty() ? "" : " | ") + Line;
    m_pGlobal->m_InfoList.clear();
    return Out;
  }

  // A stand-in document file of the type whose root product has the part
  // number, in the exchange folder.
  void WriteExMapDoc(const std::string& iName, const std::string& iType, const std::string& iPartNumber) const {
    WriteExMapFile(iName, "CATStandInDocument\t1\t" + iType + "\nproduct\t1\t" + iPartNumber + "\nend\n");
  }
  // The exchange folder: one "<name>[<part number of its document>]" per
  // file ("[-]" for a file that is no document), sorted, joined by " ".
  std::string ExMapListing() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(m_ExMap)) {
      if (!Entry.is_regular_file()) continue;
      std::ifstream In(Entry.path(), std::ios::binary);
      std::string Line, PartNumber = "-";
      while (std::getline(In, Line))
        if (Line.rfind("product\t1\t", 0) == 0) {
          PartNumber = Line.substr(10);
          break;
        }
      Names.push_back(Entry.path().filename().string() + "[" + PartNumber + "]");
    }
    std::sort(Names.begin(), Names.end());
    std::string Out;
    for (const std::string& Name : Names) Out += (Out.empty() ? "" : " ") + Name;
    return Out;
  }
  // Opens BRK.CATProduct (part number BRK) of the structure's folder, whose
  // instances Broken1.1 ... Broken<n>.1 link files that do not exist; its
  // root product.
  CATIProduct_var OpenBrokenAssembly(int iCount) {
    std::ofstream Out(Folder() / "BRK.CATProduct", std::ios::binary);
    Out << "CATStandInDocument\t1\tCATProduct\nproduct\t1\tBRK\n";
    for (int i = 1; i <= iCount; i++)
      Out << "instance\t1\tBroken" << i << ".1\tfile\tmissing" << i << ".CATPart\t\n";
    Out << "end\n";
    Out.close();
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::Open((Folder() / "BRK.CATProduct").string().c_str(), pDocument));
    return pDocument ? kdn_psn_fixture::PsnRootOf(pDocument) : CATIProduct_var();
  }
  // "<instance name> -> <part number>" of the product's direct children.
  static std::string Children(const CATIProduct_var& iProduct) {
    std::string Out;
    CATListValCATBaseUnknown_var* pChildren = iProduct->GetChildren("CATIProduct");
    for (int i = 1; pChildren && i <= pChildren->Size(); ++i) {
      CATIProduct_var spChild((*pChildren)[i]);
      CATUnicodeString usName;
      if (!!spChild) spChild->GetPrdInstanceName(usName);
      Out += (Out.empty() ? "" : ", ") + kdn_test::Narrow(usName) + " -> " +
             (!spChild ? std::string("?") : kdn_test::Narrow(spChild->GetPartNumber()));
    }
    delete pChildren;
    return Out;
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNIRepNodeCont_var m_spRepCont;
};

}  // namespace kdn_sync_b_test

#endif
