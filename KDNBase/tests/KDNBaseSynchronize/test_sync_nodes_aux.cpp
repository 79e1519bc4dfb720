// The auxiliary drawing, catalog and CATProcess nodes: their builders, their
// equality by editor, their tags and their change check.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"
#include "SyncNodesFakes.h"

namespace kdn_sync_nodes_aux_test {

using kdn_test::Outcome;

class SyncNodesAux : public SyncNodesTest {};

// A node of each kind keeps its editor (and no other handle) and gets its
// file record NOT_IN_PDM of the session's class of its file class; a session
// without the catalog or process class gives an empty one, one without the
// drawing class fails the drawing builder after it took the editor, with
// the message that names the setting, the record left as it was. The
// drawing node's catalog builder sets the catalog editor and the catalog
// class.
class SyncNodesAuxBuild : public SyncNodesAux,
                          public ::testing::WithParamInterface<std::pair<bool, std::vector<const char*>>> {};

TEST_P(SyncNodesAuxBuild, EachBuilderSetsItsEditorAndTheFileRecordOfItsClass) {
  const bool bWithClasses = GetParam().first;
  const std::vector<const char*>& Expected = GetParam().second;
  if (bWithClasses)
    ASSERT_EQ(S_OK, KDNStoreSession({{"CATDrawingType", "CAD Drawing"},
                                     {"CatalogType", "CAD Catalog"},
                                     {"CATProcessType", "CAD Process"}}));
  else
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  const CATIEditor_var spDrawing = Editor("Drawing", "D.CATDrawing"), spCatalog = Editor("Catalog", "K.catalog"),
                       spProcess = Editor("Process", "L.CATProcess");
  KDNAuxDrwNodeForSync Drawing(NULL_var);
  KDNAuxCatalogNodeForSync Catalog(NULL_var);
  KDNAuxCATProcessNodeForSync Process(NULL_var);
  KDNAuxDrwNodeForSync CatalogOnDrawingNode(NULL_var);
  EXPECT_EQ(Expected[3], Outcome(Drawing.BuildFromCatDrw(spDrawing)));
  EXPECT_EQ("ok", Outcome(Catalog.BuildFromCatalog(spCatalog)));
  EXPECT_EQ("ok", Outcome(Process.BuildFromCATProcess(spProcess)));
  EXPECT_EQ("ok", Outcome(CatalogOnDrawingNode.BuildFromCatalog(spCatalog)));
  const struct {
    KDNCatiaNodeForSync* pNode;
    const char* file;
    const char* type;
  } Nodes[] = {{&Drawing, Expected[0], "CATDrawing"},
               {&Catalog, Expected[1], "catalog"},
               {&Process, Expected[2], "CATProcess"},
               {&CatalogOnDrawingNode, Expected[1], "catalog"}};
  for (const auto& Node : Nodes) {
    KDNPdmNodeForSync *pPart = nullptr, *pFile = nullptr, *pFileRel = nullptr;
    ASSERT_EQ(S_OK, Node.pNode->GetPdmNodesForSync(&pPart, &pFile, &pFileRel));
    EXPECT_EQ(Node.file, Record(*pFile)) << Node.type;
    EXPECT_EQ("INVALID ||none", Record(*pPart)) << Node.type << ": the part record stays as constructed";
    EXPECT_EQ("INVALID ||none", Record(*pFileRel)) << Node.type;
    EXPECT_TRUE(!Node.pNode->GetPsnNode()) << Node.type;
    CATUnicodeString usType;
    EXPECT_EQ(S_OK, Node.pNode->GetCatiaFileType(&usType));
    EXPECT_EQ(Node.type, Str(usType)) << "only the builder's editor is held";
  }
  EXPECT_TRUE(Drawing.GetDrwDoc() == spDrawing);
  EXPECT_TRUE(!CatalogOnDrawingNode.GetDrwDoc()) << "the catalog builder leaves the drawing handle null";
}

INSTANTIATE_TEST_SUITE_P(
    SessionClasses, SyncNodesAuxBuild,
    ::testing::Values(std::make_pair(true, std::vector<const char*>{"NOT_IN_PDM CAD Drawing||none",
                                                                    "NOT_IN_PDM CAD Catalog||none",
                                                                    "NOT_IN_PDM CAD Process||none", "ok"}),
                      std::make_pair(false, std::vector<const char*>{
                                                "INVALID ||none", "NOT_IN_PDM ||none", "NOT_IN_PDM ||none",
                                                "KDNMessageUtil.SessionSettingMissing_1630 CATDrawingType"})));

// Nodes of one class are equal when both hold the same editor; an unbuilt
// node (no editor) equals nothing, not even itself.
TEST_F(SyncNodesAux, NodesOfAClassAreEqualByTheirEditor) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATDrawingType", "CAD Drawing"}}));
  const CATIEditor_var spD1 = Editor("Drawing", "D1.CATDrawing"), spD2 = Editor("Drawing", "D2.CATDrawing");
  const CATIEditor_var spK1 = Editor("Catalog", "K1.catalog"), spL1 = Editor("Process", "L1.CATProcess");
  KDNAuxDrwNodeForSync D1a(NULL_var), D1b(NULL_var), D2(NULL_var), Unbuilt(NULL_var);
  ASSERT_EQ(S_OK, D1a.BuildFromCatDrw(spD1));
  ASSERT_EQ(S_OK, D1b.BuildFromCatDrw(spD1));
  ASSERT_EQ(S_OK, D2.BuildFromCatDrw(spD2));
  KDNAuxCatalogNodeForSync K1a(NULL_var), K1b(NULL_var), KUnbuilt(NULL_var);
  ASSERT_EQ(S_OK, K1a.BuildFromCatalog(spK1));
  ASSERT_EQ(S_OK, K1b.BuildFromCatalog(spK1));
  KDNAuxCATProcessNodeForSync L1a(NULL_var), L1b(NULL_var), LUnbuilt(NULL_var);
  ASSERT_EQ(S_OK, L1a.BuildFromCATProcess(spL1));
  ASSERT_EQ(S_OK, L1b.BuildFromCATProcess(spL1));
  const struct {
    int equal, unequal, expected;
    const char* what;
  } Rows[] = {
      {D1a == D1b, D1a != D1b, 1, "drawings of one editor"},
      {D1a == D2, D1a != D2, 0, "drawings of two editors"},
      {Unbuilt == Unbuilt, Unbuilt != Unbuilt, 0, "an unbuilt drawing node and itself"},
      {Unbuilt == D1a, Unbuilt != D1a, 0, "an unbuilt and a built drawing node"},
      {K1a == K1b, K1a != K1b, 1, "catalogs of one editor"},
      {KUnbuilt == KUnbuilt, KUnbuilt != KUnbuilt, 0, "an unbuilt catalog node and itself"},
      {L1a == L1b, L1a != L1b, 1, "processes of one editor"},
      {LUnbuilt == LUnbuilt, LUnbuilt != LUnbuilt, 0, "an unbuilt process node and itself"},
  };
  for (const auto& Row : Rows) {
    EXPECT_EQ(Row.expected, Row.equal) << Row.what;
    EXPECT_EQ(!Row.expected, Row.unequal) << Row.what;
  }
}

// The node tags, and the session's file-name attribute as the identifying
// attribute.
TEST_F(SyncNodesAux, TagsAndIdentifyingAttribute) {
  KDNAuxDrwNodeForSync Drawing(NULL_var);
  KDNAuxCatalogNodeForSync Catalog(NULL_var);
  KDNAuxCATProcessNodeForSync Process(NULL_var);
  EXPECT_EQ("drwNode", Str(Drawing.GetCatiaNodeXmlTag()));
  EXPECT_EQ("catalogNode", Str(Catalog.GetCatiaNodeXmlTag()));
  EXPECT_EQ("CATProcessNode", Str(Process.GetCatiaNodeXmlTag()));
  const std::string FileNameAttr = Str(KDNPdmSessionUtil::GetFileNameAttr());
  for (const KDNCatiaNodeForSync* pNode : {static_cast<const KDNCatiaNodeForSync*>(&Drawing),
                                           static_cast<const KDNCatiaNodeForSync*>(&Catalog),
                                           static_cast<const KDNCatiaNodeForSync*>(&Process)})
    EXPECT_EQ(FileNameAttr, Str(pNode->GetIdentifyingCatiaAttributeXmlTag()));
}

// An auxiliary node never needs an update: both flags FALSE, no text; a
// null create flag is left out, and the call succeeds.
TEST_F(SyncNodesAux, AnAuxiliaryNodeNeverNeedsAnUpdate) {
  KDNAuxDrwNodeForSync Drawing(NULL_var);
  KDNAuxCatalogNodeForSync Catalog(NULL_var);
  KDNAuxCATProcessNodeForSync Process(NULL_var);
  for (const KDNCatiaNodeForSync* pNode : {static_cast<const KDNCatiaNodeForSync*>(&Drawing),
                                           static_cast<const KDNCatiaNodeForSync*>(&Catalog),
                                           static_cast<const KDNCatiaNodeForSync*>(&Process)}) {
    unsigned char bNeeded = TRUE, bCreate = TRUE;
    CATListValCATUnicodeString Actions;
    EXPECT_EQ(S_OK, pNode->NeedsPdmUpdate(&bNeeded, &Actions, &bCreate, nullptr));
    EXPECT_FALSE(bNeeded);
    EXPECT_FALSE(bCreate);
    EXPECT_EQ(0, Actions.Size());
    bNeeded = TRUE;
    EXPECT_EQ(S_OK, pNode->NeedsPdmUpdate(&bNeeded, nullptr, nullptr, nullptr));
    EXPECT_FALSE(bNeeded);
  }
}

}  // namespace kdn_sync_nodes_aux_test
