#ifndef KDNSyncATestSupport_h
#define KDNSyncATestSupport_h
// The small structures of the child-matching, linking and driver tests: a
// session that synchronises the CATIA file structure (no BOM part
// structure), its PDM side read from response text into the real container
// and shown in a real tree-node container, and the CATIA side written as
// stand-in documents into the exchange folder and opened from there.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../KDNModelRepNodeCont/KDNRepTreeProductTestSupport.h"
#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilTestAccess.h"

namespace kdn_sync_a_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

// A CATIA file object of the structure.
inline std::string FileObj(const std::string& iKey, const std::string& iClass, const std::string& iFileName,
                           const std::string& iPartNumber) {
  return TreeObj(iKey, iClass, KdnInfoXml({{"CatiaFileName", iFileName}, {"CatiaPartNumber", iPartNumber}}));
}
// A file structure relation carrying one instance name.
inline std::string FileRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                           const std::string& iInstanceName) {
  return TreeRel(iKey, iLeft, iRight, KdnInfoXml({{"CatiaInstanceName", iInstanceName}}), "CAD Structure");
}

// Instance names of products, or PDM keys of tree nodes, joined by "|".
inline std::string Names(const CATListValCATBaseUnknown_var& Nodes) {
  std::string Text;
  for (int i = 1; i <= Nodes.Size(); i++) {
    if (i > 1) Text += "|";
    const CATIProduct_var spProduct(Nodes[i]);
    const KDNIRepNode_var spRepNode(Nodes[i]);
    CATUnicodeString usName;
    if (!!spProduct && SUCCEEDED(spProduct->GetPrdInstanceName(usName))) {
      Text += usName.ConvertToChar();
    } else if (!!spRepNode) {
      CATListValCATBaseUnknown_var One;
      One.Append(spRepNode);
      Text += kdn_rep_tree_test::PdmKeys(One);
    } else {
      Text += "?";
    }
  }
  return Text;
}

// The direct child of the product with that instance name (null if none).
inline CATIProduct_var ChildNamed(const CATIProduct_var& spFather, const char* iName) {
  CATListValCATBaseUnknown_var* pChildren = spFather->GetChildren("CATIProduct");
  CATIProduct_var spFound;
  for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
    const CATIProduct_var spChild((*pChildren)[i]);
    CATUnicodeString usName;
    if (!!spChild && SUCCEEDED(spChild->GetPrdInstanceName(usName)) && usName == iName) spFound = spChild;
  }
  delete pChildren;
  return spFound;
}

// The fixture: PDM text read and shown as trees from the root key, stand-in
// documents in the exchange folder.
class SyncATest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_rep_tree_test::CadFilesSchemaXml())));
    Session({});
    g_KDNLoadManager.CleanAllHashtables();
  }
  void TearDown() override {
    m_spCont = NULL_var;
    Delete_Session("sync-a-test");
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  // A session synchronising the CATIA file structure, plus iExtra.
  void Session(const KDNSessionAttrs& iExtra) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = {{"UseCadInstance", "false"},           {"CatiaDocStructRelType", "CAD Structure"},
                             {"CadDocStructMainClass", "CAD Structure"}, {"CATProductType", "CATProduct"},
                             {"CATPartType", "CATPart"},                {"CATDrawingType", "CATDrawing"}};
    for (const auto& Attr : iExtra) Attrs.push_back(Attr);
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // Reads the PDM text and shows it as a tree from iRootKey.
  void Pdm(const std::string& iXml, const std::string& iRootKey, const std::vector<std::string>& iKeys) {
    ASSERT_EQ(S_OK, Read(iXml));
    Stamp(iKeys);
    if (!m_spCont) m_spCont = NewCont();
    const CATListValKDNNodeRelationInfo Rels = kdn_rep_tree_test::Relations({{"CAD Structure", "LEFT_TO_RIGHT"}});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(RepTreeTest::Pdm(iRootKey), &Rels, FALSE, NULL, NULL, TRUE));
  }
  KDNIRepNode_var Rep(const std::string& iKey) { return RepOf(m_spCont, iKey); }

  // A stand-in document in the exchange folder: "product\t1\tPN\n" lines
  // and "instance\t1\tName\tfile\tFILE\t\n" lines.
  void WriteDoc(const std::string& iName, const std::string& iType, const std::string& iContent) const {
    std::ofstream(std::filesystem::path(m_Schema.ExMapDir()) / iName, std::ios::binary)
        << "CATStandInDocument\t1\t" << iType << "\n"
        << iContent << "end\n";
  }
  void WritePart(const std::string& iPartNumber) {
    WriteDoc(iPartNumber + ".CATPart", "CATPart", "product\t1\t" + iPartNumber + "\n");
  }
  // Opens the document of the exchange folder; its root product.
  CATIProduct_var Open(const std::string& iName) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::Open((m_Schema.ExMapDir() + "/" + iName).c_str(), pDocument)) << iName;
    return pDocument ? kdn_rep_tree_test::RootOf(pDocument) : CATIProduct_var();
  }

  KDNIRepNodeCont_var m_spCont;
};

}  // namespace kdn_sync_a_test

#endif
