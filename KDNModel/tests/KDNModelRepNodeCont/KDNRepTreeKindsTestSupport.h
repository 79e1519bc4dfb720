#ifndef KDNRepTreeKindsTestSupport_h
#define KDNRepTreeKindsTestSupport_h
// A PDM window over nodes of every kind the tree utilities tell apart: two
// versions of a part, CATIA files of two document types, a plain document,
// a part-to-part relation and a document-structure relation.
//
//   P9 (Assembly, PN-P, version 9, configuration CFG-P)
//     -RB "Part BOM" (instance p10.1)-> P10 (Assembly, PN-P, version 10, CFG-P)
//   F3 (CATProduct, f3.CATProduct, PN-F3, CFG-F)
//     -RS "Part Document"-> F1 (CATPart, f1.CATPart, PN-F1, CFG-F)
//     -RT "Part Document"-> F2 (CATPart, f2.CATPart, no part number, no version)
//   D1 (Document, version A, CFG-P)

#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeTestSupport.h"

class RepTreeKindsTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
        "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnDocument\"/>"
        "<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_KdnDocument\"/>"))));
    // A fresh session: the file-class lists of earlier sessions are dropped.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"CatiaDocStructRelType", "Part Document"},
                                     {"CadDocStructMainClass", "Part Document"},
                                     {"UseNonBom3DCadDocs", "false"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATPartType", "CATPart"},
                                     {"CATDrawingType", "CATDrawing"}}));
    using kdn_model_pdm_test::KdnInfoXml;
    using kdn_rep_tree_test::TreeObj;
    using kdn_rep_tree_test::TreeRel;
    ASSERT_EQ(S_OK,
              Read(TreeObj("P9", "Assembly",
                           KdnInfoXml({{"CatiaPartNumber", "PN-P"}, {"KdnVersion", "9"}, {"KdnConfigId", "CFG-P"}})) +
                   TreeObj("P10", "Assembly",
                           KdnInfoXml({{"CatiaPartNumber", "PN-P"}, {"KdnVersion", "10"}, {"KdnConfigId", "CFG-P"}})) +
                   TreeObj("F3", "CATProduct",
                           KdnInfoXml({{"CatiaFileName", "f3.CATProduct"},
                                       {"CatiaPartNumber", "PN-F3"},
                                       {"KdnVersion", "1"},
                                       {"KdnConfigId", "CFG-F"}})) +
                   TreeObj("F1", "CATPart",
                           KdnInfoXml({{"CatiaFileName", "f1.CATPart"},
                                       {"CatiaPartNumber", "PN-F1"},
                                       {"KdnVersion", "1"},
                                       {"KdnConfigId", "CFG-F"}})) +
                   TreeObj("F2", "CATPart", KdnInfoXml({{"CatiaFileName", "f2.CATPart"}})) +
                   TreeObj("D1", "Document", KdnInfoXml({{"KdnVersion", "A"}, {"KdnConfigId", "CFG-P"}})) +
                   TreeRel("RB", "P9", "P10", KdnInfoXml({{"CatiaInstanceName", "p10.1"}})) +
                   TreeRel("RS", "F3", "F1", KdnInfoXml({}), "Part Document") +
                   TreeRel("RT", "F3", "F2", KdnInfoXml({}), "Part Document")));
    m_spCont = NewCont();
    const CATListValKDNNodeRelationInfo Bom = kdn_rep_tree_test::Relations({{"Part BOM", "LEFT_TO_RIGHT"}});
    const CATListValKDNNodeRelationInfo Docs = kdn_rep_tree_test::Relations({{"Part Document", "LEFT_TO_RIGHT"}});
    // Each update advances the action index: the nodes are stamped anew.
    Stamp({"P9", "P10", "RB"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("P9"), &Bom, TRUE, NULL, NULL, TRUE));
    Stamp({"F3", "F1", "F2", "RS", "RT"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("F3"), &Docs, TRUE, NULL, NULL, TRUE));
    Stamp({"D1"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("D1"), NULL, TRUE, NULL, NULL, TRUE));
    ASSERT_EQ("P9\n  RB [Part BOM >]\n    P10\nF3\n  RS [Part Document >]\n    F1\n  RT [Part Document >]\n    F2\nD1\n",
              kdn_rep_tree_test::PrintTrees(m_spCont));
  }
  void TearDown() override {
    m_spCont = NULL_var;
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  KDNIRepNode_var R(const std::string& iKey) { return RepOf(m_spCont, iKey); }
  CATListValCATBaseUnknown_var Reps(const std::vector<std::string>& iKeys) {
    CATListValCATBaseUnknown_var List;
    for (const std::string& Key : iKeys) List.Append(R(Key));
    return List;
  }

  KDNIRepNodeCont_var m_spCont;
};

#endif
