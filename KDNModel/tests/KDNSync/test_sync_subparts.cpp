// The server's answer to a sub-part synchronisation, applied to a stand-in
// assembly: the reply read into the session's real container, child
// instances linked to the structure relations in the load registry and
// renamed as the server asks (swaps, names held by other children,
// multi-quantity instances), links of vanished children removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "CATDocumentServices.h"
#include "KDNGraphReadFixture.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNSyncUtil.h"
#include "KDNTestSupport.h"

namespace kdn_sync_subparts_test {

using kdn_graph_test::Obj;
using kdn_graph_test::Rel;
using kdn_model_pdm_test::Entries;
using kdn_test::Outcome;

typedef std::vector<std::pair<std::string, std::string>> Children;  // instance name, part number

class SubPartResponseTest : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    PsnNodeTest::SetUp();
    UsePdmClasses();
    m_SchemaXml.Add("<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnDocument\"/>")
        .Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_KdnDocument\"/>")
        .Add("<relation name=\"Doc Structure\" displayName=\"Doc Structure\" icon=\"I_KdnPartDoc\" "
             "createAllowed=\"true\" expandAllowed=\"true\"/>");
    InstallSchema();
  }

  // A CAD-instance session, BOM or not; extras added or replacing.
  static void UseSession(bool bBom, const KDNSessionAttrs& iExtras = {}) {
    StoreSession(KDNMergeSessionAttrs({{"UseBomPartStructure", bBom ? "true" : "false"},
                                       {"BomPartStructRelType", "Part BOM"},
                                       {"CatiaDocStructRelType", "Doc Structure"},
                                       {"CATProductType", "CATProduct"},
                                       {"CATPartType", "CATPart"}},
                                      iExtras));
  }

  // ASM.CATProduct with one instance per entry (of "<part number>.CATPart")
  // written into the folder iRun and opened.
  void Build(const Children& iChildren, const std::string& iRun = "run") {
    m_Run = Folder() / iRun;
    std::filesystem::create_directories(m_Run);
    std::string Asm = "product\t1\tASM\n";
    for (const auto& Child : iChildren) {
      Write(Child.second + ".CATPart", "CATPart", "product\t1\t" + Child.second + "\n");
      Asm += "instance\t1\t" + Child.first + "\tfile\t" + Child.second + ".CATPart\t\n";
    }
    Write("ASM.CATProduct", "CATProduct", Asm);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open((m_Run / "ASM.CATProduct").string().c_str(), pDocument));
    m_spRoot = kdn_psn_fixture::PsnRootOf(pDocument);
    ASSERT_TRUE(!!m_spRoot);
  }

  // The root's children as "name=part number", in order.
  std::string Tree() const {
    std::string Text;
    CATListValCATBaseUnknown_var* pChildren = m_spRoot->GetChildren("CATIProduct");
    for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
      CATIProduct_var spChild((*pChildren)[i]);
      CATUnicodeString usName;
      spChild->GetPrdInstanceName(usName);
      const CATIProduct_var spRef = spChild->GetReferenceProduct();
      Text += (Text.empty() ? "" : ", ") + kdn_test::Narrow(usName) + "=" +
              (!!spRef ? kdn_test::Narrow(spRef->GetPartNumber()) : std::string("?"));
    }
    delete pChildren;
    return Text;
  }

  // The structure relation the registry links to each instance info ("-"
  // when none).
  static std::string Links(const std::vector<std::string>& iInstanceInfos) {
    std::string Text;
    for (const auto& Info : iInstanceInfos) {
      KDNIPdmRelNode_var spRel;
      const HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(Info.c_str(), &spRel);
      Text += (Text.empty() ? "" : ", ") + Info + "->" +
              (SUCCEEDED(hr) && !!spRel ? kdn_test::Narrow(spRel->GetPdmKey()) : std::string("-"));
    }
    return Text;
  }

  // The reply as the server sends it, applied to the root.
  HRESULT Apply(const std::string& iBody, CATListValCATBaseUnknown_var* pObjects = nullptr,
                CATListValCATBaseUnknown_var* pRelations = nullptr) {
    const std::string Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<response><function name=\"synchronizeSubParts\">" +
                            iBody + "</function></response>";
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Xml.c_str());
    return KDNSyncUtil::ProcessSynchronizeSubPartResponse(m_spRoot, spDocument, pObjects, pRelations);
  }

  // The root object and part objects of the reply, and a structure relation
  // from the root with the current and the original instance names.
  static std::string Objects(const std::vector<std::string>& iPartKeys, const char* pcClass = "CATPart") {
    std::string Body = Obj("ASM", "CATProduct", {{"CatiaPartNumber", "ASM"}});
    for (const auto& Key : iPartKeys) Body += Obj(Key, pcClass, {{"CatiaPartNumber", Key}});
    return Body;
  }
  static std::string Single(const std::string& iKey, const std::string& iPart, const std::string& iCurrent,
                            const std::string& iOriginal, const char* pcClass = "Doc Structure") {
    return Rel(iKey, pcClass, "ASM", iPart, {{"CatiaInstanceName", iCurrent}, {"OrigCatiaInstanceName", iOriginal}});
  }

  static std::string Keys(const CATListValCATBaseUnknown_var& iNodes) {
    std::string Text;
    for (int i = 1; i <= iNodes.Size(); i++) {
      const KDNIPdmNode_var spNode(iNodes[i]);
      Text += (Text.empty() ? "" : " ") + (!!spNode ? kdn_test::Narrow(spNode->GetPdmKey()) : std::string("?"));
    }
    return Text;
  }

  static std::string OrigName(const char* iKey) {
    CATUnicodeString usName;
    const HRESULT hr = KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm(GlobalPdmNode(iKey), &usName);
    return SUCCEEDED(hr) ? kdn_test::Narrow(usName) : Outcome(hr);
  }

  CATIProduct_var m_spRoot;
  std::filesystem::path m_Run;

 private:
  void Write(const std::string& iName, const std::string& iType, const std::string& iContent) const {
    std::ofstream(m_Run / iName, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n"
                                                      << iContent << "end\n";
  }
};

// Single- and multi-quantity relations in one reply: an unchanged name is
// linked as it is, a changed one renamed first; a multi-quantity instance
// whose current name is empty takes "#" and its matrix index; a relation
// without a current name and a relation of another class change nothing.
// The lists given are appended to.
TEST_F(SubPartResponseTest, LinksAndRenamesSingleAndMultiQuantityRelations) {
  UseSession(false);
  Build({{"X.1", "PX"}, {"Y.1", "PY"}, {"Bolt.1", "PB"}, {"Bolt.2", "PB"}, {"Nut.1", "PN"}});
  const std::string Body =
      Objects({"PX", "PY", "PB", "PN"}) + Single("RX", "PX", "X.1", "X.1") + Single("RY", "PY", "Y.9", "Y.1") +
      Rel("RB", "Doc Structure", "ASM", "PB",
          {{"CatiaInstanceNames", "{Bolt.1}{}"},
           {"CatiaMatrixIndices", "{1}{3}"},
           {"OrigCatiaInstanceNames", "{Bolt.1}{Bolt.2}"}}) +
      Single("RN", "PN", "", "Nut.1") + Rel("RD", "Part Document", "ASM", "PN", {{"CatiaInstanceName", "Nut.1"}});
  CATListValCATBaseUnknown_var Objs, Rels;
  Objs.Append(CATBaseUnknown_var());
  ASSERT_EQ("ok", Outcome(Apply(Body, &Objs, &Rels)));

  EXPECT_EQ("X.1=PX, Y.9=PY, Bolt.1=PB, #3=PB, Nut.1=PN", Tree());
  EXPECT_EQ("ASM/X.1->RX, ASM/Y.9->RY, ASM/Y.1->-, ASM/Bolt.1->RB, ASM/#3->RB, ASM/Bolt.2->-, ASM/Nut.1->-",
            Links({"ASM/X.1", "ASM/Y.9", "ASM/Y.1", "ASM/Bolt.1", "ASM/#3", "ASM/Bolt.2", "ASM/Nut.1"}));
  EXPECT_EQ("? ASM PX PY PB PN", Keys(Objs));
  EXPECT_EQ("RX RY RB RN RD", Keys(Rels));

  // No lists: the same reply is processed all the same (nothing left to do).
  ASSERT_EQ("ok", Outcome(Apply(Body)));
  EXPECT_EQ("X.1=PX, Y.9=PY, Bolt.1=PB, #3=PB, Nut.1=PN", Tree());
}

// A swap of two names: A (X -> Y) comes first and finds Y taken; the child
// named Y waits under a temporary name that B (Y -> X) is told as its
// original name, so B renames that child and not the one A just renamed.
// The same in a BOM session with part-to-part relations and in a CAD-instance
// session with document-structure relations.
TEST_F(SubPartResponseTest, ASwapOfTwoNamesEndsWithTheNamesSwapped) {
  for (const bool bBom : {true, false}) {
    SCOPED_TRACE(bBom ? "BOM" : "non-BOM");
    UseSession(bBom);
    Build({{"X", "PX"}, {"Y", "PY"}}, bBom ? "bom" : "nonbom");
    const char* pcClass = bBom ? "Part BOM" : "Doc Structure";
    const std::string Body = Objects({"PX", "PY"}, bBom ? "Component" : "CATPart") +
                             Single("A", "PX", "Y", "X", pcClass) + Single("B", "PY", "X", "Y", pcClass);
    ASSERT_EQ("ok", Outcome(Apply(Body)));
    EXPECT_EQ("Y=PX, X=PY", Tree());
    EXPECT_EQ("ASM/Y->A, ASM/X->B, ASM/Y_RENAMED->-", Links({"ASM/Y", "ASM/X", "ASM/Y_RENAMED"}));
    EXPECT_EQ("Y_RENAMED", OrigName("B"));
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// A child already named "Y_RENAMED": the child that must give up Y takes the
// next free temporary name instead of failing half-way, and nothing else is
// touched.
TEST_F(SubPartResponseTest, ATemporaryNameInUseIsPassedOver) {
  UseSession(false);
  Build({{"X", "PX"}, {"Y", "PY"}, {"Y_RENAMED", "PZ"}, {"Y_RENAMED_2", "PW"}});
  ASSERT_EQ("ok", Outcome(Apply(Objects({"PX", "PY", "PZ", "PW"}) + Single("A", "PX", "Y", "X"))));
  EXPECT_EQ("Y=PX, Y_RENAMED_3=PY, Y_RENAMED=PZ, Y_RENAMED_2=PW", Tree());
  EXPECT_EQ("ASM/Y->A, ASM/Y_RENAMED->-, ASM/Y_RENAMED_2->-",
            Links({"ASM/Y", "ASM/Y_RENAMED", "ASM/Y_RENAMED_2"}));
}

// A rename CATIA refuses undoes the renames made before it: the assembly
// keeps its names and nothing is linked.
TEST_F(SubPartResponseTest, ARefusedRenameUndoesTheRenamesMade) {
  UseSession(false);
  Build({{"X.1", "PX"}, {"Y.1", "PY"}, {"Z.1", "PZ"}});
  CATAsmFailNextRename(1, 1);
  const HRESULT hr = Apply(Objects({"PX", "PY", "PZ"}) + Single("RX", "PX", "X.9", "X.1") +
                           Single("RY", "PY", "Y.9", "Y.1") + Single("RZ", "PZ", "Z.9", "Z.1"));
  CATAsmFailNextRename(0);
  EXPECT_EQ("KDNMessageUtil.CouldNotSetInstanceName_1030 Y.9", Outcome(hr));
  EXPECT_EQ("X.1=PX, Y.1=PY, Z.1=PZ", Tree());
  EXPECT_EQ("ASM/X.1->-, ASM/X.9->-, ASM/Y.1->-", Links({"ASM/X.1", "ASM/X.9", "ASM/Y.1"}));
}

// Links of vanished children go when the root is a non-BOM node of a
// CAD-instance session; a BOM root keeps them; a session with neither the
// BOM part structure nor CAD instances reads the reply and changes nothing
// else.
TEST_F(SubPartResponseTest, VanishedChildLinksAreRemovedForNonBomRootsOnly) {
  struct Row {
    const char* pcCase;
    bool bBom;
    KDNSessionAttrs Extras;
    const char* pcTree;
    const char* pcLinks;
  };
  const std::vector<Row> Rows = {
      {"non-BOM", false, {}, "X.2=PX", "ASM/X.2->RX, ASM/Gone.1->-"},
      {"BOM", true, {}, "X.2=PX", "ASM/X.2->RX, ASM/Gone.1->RG"},
      {"neither", false, {{"UseCadInstance", "false"}}, "X.1=PX", "ASM/X.2->-, ASM/Gone.1->RG"},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcCase);
    UseSession(row.bBom, row.Extras);
    Build({{"X.1", "PX"}}, row.pcCase);
    ReadIntoGlobalContainer(Objects({"PG"}) + Single("RG", "PG", "Gone.1", "Gone.1"));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(GlobalPdmNode("RG")), "ASM",
                                                             "Gone.1", "Gone.1"));
    CATListValCATUnicodeString Saved;
    Saved.Append("ASM/X.1");
    Saved.Append("ASM/Gone.1");
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", Saved, FALSE));

    CATListValCATBaseUnknown_var Rels;
    ASSERT_EQ("ok", Outcome(Apply(Objects({"PX"}) + Single("RX", "PX", "X.2", "X.1"), nullptr, &Rels)));
    EXPECT_EQ("RX", Keys(Rels));
    EXPECT_EQ(row.pcTree, Tree());
    EXPECT_EQ(row.pcLinks, Links({"ASM/X.2", "ASM/Gone.1"}));
    g_KDNLoadManager.CleanAllHashtables();
  }
}

}  // namespace kdn_sync_subparts_test
