// The CATParts linked from loaded CATParts and the documents a drawing shows,
// through the production wiring: the links expanded by the PDM peer into the
// real graph (one request per level, cycles ended, other versions of start
// objects dropped with a warning), the linked files registered in the real
// load registry, in BOM mode under their parts' part numbers.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSettingRepository.h"
#include "KDNFileUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNILoadCtx.h"
#include "KDNLoadManager.h"
#include "KDNLoadMode.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNStubLoadCtx.h"
#include "KDNTestSupport.h"

// The private linked-file operations of KDNFileUtil.
class KDNFileUtilLinkedFilesTestAccess {
 public:
  static HRESULT CatParts(const CATListValCATBaseUnknown_var& Start, CATListValCATBaseUnknown_var* pResult,
                          CATListValCATUnicodeString& Handled, KDNILoadCtx_var* pspILoadCtx) {
    return KDNFileUtil::GetLinkedFilesForCatPartObjects(Start, pResult, Handled, pspILoadCtx);
  }
  static HRESULT Drawing(const KDNIPdmNode_var& spDrawing, unsigned char bWithRelated,
                         CATListValCATBaseUnknown_var* pResult, KDNILoadCtx_var* pspILoadCtx) {
    return KDNFileUtil::GetLinkedFilesForDrawingObjects(spDrawing, bWithRelated, pResult, pspILoadCtx,
                                                        static_cast<KDNLoadMode>(0));
  }
};

namespace kdn_graph_linked_files_test {

using kdn_graph_expand_test::GraphExpandTest;
using kdn_graph_expand_test::KeysOf;
using kdn_graph_expand_test::Obj;
using kdn_graph_expand_test::Rel;
using kdn_test::Outcome;

const char* const kLinkSchemaExtra =
    "<relation name=\"CAD Link\" displayName=\"CAD Link\" icon=\"I_KdnLnk\" createAllowed=\"true\" "
    "expandAllowed=\"true\"><leftObject name=\"CATPart\"/><rightObject name=\"CATPart\"/>"
    "<leftToRightRelationship name=\"Links\"/><rightToLeftRelationship name=\"Linked By\"/></relation>"
    "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>"
    "<object name=\"CATProcess\" displayName=\"CATProcess\" icon=\"I_Kdn\"/>"
    "<relation name=\"Drawing Link\" displayName=\"Drawing Link\" icon=\"I_KdnLnk\" createAllowed=\"true\" "
    "expandAllowed=\"true\"><leftObject name=\"CATPart\"/><rightObject name=\"CATDrawing\"/>"
    "<leftToRightRelationship name=\"Drawings\"/><rightToLeftRelationship name=\"Drawn\"/></relation>";

using Strings = std::vector<std::string>;

class GraphLinkedFilesTest : public GraphExpandTest {
 protected:
  void SetUp() override {
    GraphExpandTest::SetUp();
    // The user's options ("KDNOptions") in a settings folder of the test.
    const std::string Settings = m_pPeer->PeerFolder() + "/settings";
    ASSERT_EQ(0, ::mkdir(Settings.c_str(), 0700));
    m_Env.Set("CATUserSettingPath", Settings);
    g_KDNLoadManager.Init();
    LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(kLinkSchemaExtra));
    Session({{"CadModelLinkRelType", "CAD Link"}, {"CatiaModelLinkRelType", "CAD Link"}});
  }
  void TearDown() override {
    WriteOption("LoadWithLinksRecurse", 0);
    WriteOption("LoadWithLinksCurrent", 0);
    g_KDNLoadManager.Init();
    GraphExpandTest::TearDown();
    m_Env.Restore();
  }
  static void WriteOption(const char* iKey, int iValue) {
    CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
    if (pOptions) pOptions->WriteSetting(iKey, &iValue);
  }
  // A CATPart file object: its file name, object name, part number and
  // configuration ("A.2" is version 2 of "A"), of the class given.
  static std::string Part(const std::string& iKey, const std::string& iClass = "CATPart",
                          const std::string& iMoreAttributes = "", const kdn_model_pdm_test::Entries& iMoreInfo = {}) {
    kdn_model_pdm_test::Entries Info = {
        {"CatiaFileName", iKey + ".CATPart"},
        {"KdnPdmFileObjInfo", iKey + "/" + iClass},
        {"KdnConfigId", iKey.substr(0, iKey.find('.'))},
        {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + iKey}};
    Info.insert(Info.end(), iMoreInfo.begin(), iMoreInfo.end());
    return kdn_model_pdm_test::ObjectXml(iKey, iClass, iMoreAttributes + kdn_model_pdm_test::KdnInfoXml(Info));
  }
  // The answer of the iCall-th expansion of the test.
  void AnswerCall(int iCall, const std::string& iBody) {
    m_pPeer->SetResponseOfCall("Expand", iCall, kdn_graph_expand_test::Response("expand", iBody));
  }
  CATListValCATBaseUnknown_var List(const Strings& iKeys) {
    CATListValCATBaseUnknown_var Result;
    for (const std::string& sKey : iKeys) Result.Append(ObjNode(sKey));
    return Result;
  }
  // The CATParts linked from the start objects (their keys).
  std::string Linked(const Strings& iStart) {
    CATListValCATBaseUnknown_var Result;
    Result.Append(ObjNode(iStart.front()));  // emptied by the call
    m_Handled.RemoveAll();
    m_sOutcome = Outcome(KDNFileUtilLinkedFilesTestAccess::CatParts(List(iStart), &Result, m_Handled, nullptr));
    return KeysOf(Result);
  }
  // The expansions the peer received: the direction ("->": left to right)
  // and the start objects' keys.
  Strings Expansions() {
    Strings Result;
    for (const kdn_graph_expand_test::SentRequest& Sent : Requests("Expand")) {
      const std::string Relationship = Sent.relation.substr(Sent.relation.find('|') + 1);
      std::string Text = Relationship.rfind("Linked By|", 0) == 0 || Relationship.rfind("Parts|", 0) == 0 ||
                                 Relationship.rfind("Drawn|", 0) == 0
                             ? "<-"
                             : "->";
      for (const std::string& Object : Sent.objects) Text += " " + Object.substr(0, Object.find('/'));
      Result.push_back(Text);
    }
    return Result;
  }
  // What the load registry links, read back from its saved form: "part
  // <part number> <part key>" and "file <part number> <file key>", sorted
  // (the registry keeps no order).
  static Strings RegisteredLinks() {
    CATUnicodeString usXml;
    EXPECT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usXml));
    const std::string sXml = usXml.ConvertToStdString();
    Strings Result;
    for (const auto& Table : {std::pair<const char*, const char*>{"PartNumberToPdmPart", "part"},
                              std::pair<const char*, const char*>{"PartNumberToPdmFile", "file"}}) {
      const std::string sOpen = std::string("<") + Table.first + ">";
      const size_t iBegin = sXml.find(sOpen);
      const size_t iEnd = sXml.find(std::string("</") + Table.first + ">");
      if (iBegin == std::string::npos || iEnd == std::string::npos) continue;
      const std::string sBody = sXml.substr(iBegin + sOpen.size(), iEnd - iBegin - sOpen.size());
      static const std::regex kLink("key= \"([^\"]*)\" value = \"([^\"]*)\"");
      for (std::sregex_iterator It(sBody.begin(), sBody.end(), kLink), End; It != End; ++It)
        Result.push_back(std::string(Table.second) + " " + (*It)[1].str() + " " + (*It)[2].str());
    }
    std::sort(Result.begin(), Result.end());
    return Result;
  }
  // The messages the session object's information list received.
  Strings Messages() const { return m_pGlobal->m_InfoList; }

  kdn_test::EnvGuard m_Env;
  CATListValCATUnicodeString m_Handled;
  std::string m_sOutcome;
};

// One expansion of the model links for the loaded CATPart, answered by the
// peer; each linked CATPart is appended and registered under its part number.
TEST_F(GraphLinkedFilesTest, LinkedCatPartsComeFromOneExpansionAndAreRegistered) {
  Seed(Part("A"));
  Answer("Expand", "expand",
         Part("L1") + Part("L2") + Rel("K1", "A", "L1", "CAD Link") + Rel("K2", "A", "L2", "CAD Link"));
  CATListValCATBaseUnknown_var Start, Working, LinkedFiles;
  Start.Append(ObjNode("A"));
  Working.Append(ObjNode("A"));
  ASSERT_EQ("ok", Outcome(KDNFileUtil::AddLinkedCatPartFiles(Start, nullptr, &LinkedFiles, &Working)));
  EXPECT_EQ("A L1 L2", KeysOf(Working));
  EXPECT_EQ("L1 L2", KeysOf(LinkedFiles));
  const auto Sent = Requests("Expand");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ(std::vector<std::string>{"A/CATPart"}, Sent[0].objects);
  EXPECT_EQ(0u, Sent[0].relation.rfind("CAD Link|", 0)) << Sent[0].relation;
  KDNIPdmNode_var spFound;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFile(NULL_var, "PN-L1", "L1", "CATPart", &spFound,
                                                      LINK_INFO_DEFAULT)));
  EXPECT_TRUE(spFound == Registered("L1"));
  EXPECT_TRUE(kdn_loadreg_test::LinksTo("L2"));
  EXPECT_EQ((Strings{"file PN-L1 L1", "file PN-L2 L2"}), RegisteredLinks());
}

// Only CATParts are expanded, all of one level in one request; without
// CATParts no request is sent, but every start object's key is handled. A
// linked object that is itself a start object is dropped without warning.
TEST_F(GraphLinkedFilesTest, OneRequestPerLevelForTheCatPartsOnly) {
  Seed(Part("A") + Part("B") + Obj("P", "CATProduct"));
  EXPECT_EQ("", Linked({"P"}));
  EXPECT_EQ("ok", m_sOutcome);
  EXPECT_EQ(Strings{}, Expansions());
  EXPECT_EQ(1, m_Handled.Size());

  Answer("Expand", "expand",
         Part("C") + Part("A") + Rel("K1", "A", "C", "CAD Link") + Rel("K2", "B", "C", "CAD Link") +
             Rel("K3", "B", "A", "CAD Link"));
  EXPECT_EQ("C", Linked({"A", "P", "B"}));
  EXPECT_EQ("ok", m_sOutcome);
  EXPECT_EQ((Strings{"-> A B"}), Expansions());
  EXPECT_EQ(3, m_Handled.Size());
  EXPECT_EQ(Strings{}, Messages());
}

// With recursion a chain is followed level by level and a cycle ends: an
// object that was a start object is not expanded again.
TEST_F(GraphLinkedFilesTest, RecursionFollowsChainsAndEndsCycles) {
  Seed(Part("A"));
  const std::string AtoB = Part("B") + Rel("K1", "A", "B", "CAD Link");
  AnswerCall(1, AtoB);
  EXPECT_EQ("B", Linked({"A"}));
  EXPECT_EQ((Strings{"-> A"}), Expansions());

  WriteOption("LoadWithLinksRecurse", 1);
  AnswerCall(2, AtoB);
  AnswerCall(3, Part("C") + Rel("K2", "B", "C", "CAD Link"));
  AnswerCall(4, Part("A") + Rel("K3", "C", "A", "CAD Link"));
  EXPECT_EQ("B C A", Linked({"A"}));
  EXPECT_EQ("ok", m_sOutcome);
  EXPECT_EQ((Strings{"-> A", "-> A", "-> B", "-> C"}), Expansions());
}

// Another version of a start object is dropped with a warning naming both.
TEST_F(GraphLinkedFilesTest, OtherVersionsOfStartObjectsAreDroppedWithAWarning) {
  Seed(Part("A.1"));
  Answer("Expand", "expand",
         Part("A.2") + Part("D") + Rel("K1", "A.1", "A.2", "CAD Link") + Rel("K2", "A.1", "D", "CAD Link"));
  EXPECT_EQ("D", Linked({"A.1"}));
  EXPECT_EQ("ok", m_sOutcome);
  ASSERT_EQ(1u, Messages().size()) << testing::PrintToString(Messages());
}

// A start object without a configuration has no other versions; the start
// objects after it still keep theirs out.
TEST_F(GraphLinkedFilesTest, AStartObjectWithoutConfigurationLeavesTheOthersVersionsOut) {
  const std::string NoConfig = kdn_model_pdm_test::ObjectXml(
      "X", "CATPart",
      kdn_model_pdm_test::KdnInfoXml({{"CatiaFileName", "X.CATPart"}, {"KdnPdmFileObjInfo", "X/CATPart"},
                                      {"KdnConfigId", ""}}));
  Seed(NoConfig + Part("A.1"));
  Answer("Expand", "expand",
         Part("A.2") + Part("D") + Rel("K1", "X", "A.2", "CAD Link") + Rel("K2", "A.1", "D", "CAD Link"));
  EXPECT_EQ("D", Linked({"X", "A.1"}));
  EXPECT_EQ("ok", m_sOutcome);
}

// Without BOM mode each linked file is registered under its own part
// number; in BOM mode under its part's, and files without a known part are
// expanded in one request (files of a non-BOM representation type are not)
// and registered under the part found then or their own.
TEST_F(GraphLinkedFilesTest, LinkedCatPartsAreRegisteredAndAppended) {
  const std::string RepType2D = kdn_model_pdm_test::AttrXml("rep_type", "2D");
  const std::string RepType3D = kdn_model_pdm_test::AttrXml("rep_type", "3D");
  Seed(Part("A") + Part("L1") + Obj("PART1", "Component",
                                   {{KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-PART1"}}) +
       Rel("D1", "PART1", "L1", "Part Document"));
  const std::string Links = Part("L1") + Part("L2", "CATPart", RepType3D) + Part("L3", "CATPart", RepType2D) +
                            Rel("K1", "A", "L1", "CAD Link") + Rel("K2", "A", "L2", "CAD Link") +
                            Rel("K3", "A", "L3", "CAD Link");
  AnswerCall(1, Links);
  CATListValCATBaseUnknown_var Working = List({"A"}), LinkedFiles;
  EXPECT_EQ("ok", Outcome(KDNFileUtil::AddLinkedCatPartFiles(List({"A"}), nullptr, &LinkedFiles, &Working)));
  EXPECT_EQ("A L1 L2 L3", KeysOf(Working));
  EXPECT_EQ("L1 L2 L3", KeysOf(LinkedFiles));
  EXPECT_EQ((Strings{"file PN-L1 L1", "file PN-L2 L2", "file PN-L3 L3"}), RegisteredLinks());

  g_KDNLoadManager.Init();
  Session({{"CadModelLinkRelType", "CAD Link"},
           {"CatiaModelLinkRelType", "CAD Link"},
           {"UseBomPartStructure", "true"},
           {"RepTypeAttribute", "rep_type"},
           {"NonBom3DRepType", "2D|X"}});
  AnswerCall(2, Links);
  AnswerCall(3, Obj("PART2", "Component",
                    {{KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-PART2"}}) +
                    Rel("D2", "PART2", "L2", "Part Document"));
  Working = List({"A"});
  EXPECT_EQ("ok", Outcome(KDNFileUtil::AddLinkedCatPartFiles(List({"A"}), nullptr, nullptr, &Working)));
  EXPECT_EQ((Strings{"-> A", "-> A", "<- L2"}), Expansions());
  EXPECT_EQ((Strings{"file PN-L3 L3", "file PN-PART1 L1", "file PN-PART2 L2", "part PN-PART1 PART1",
                     "part PN-PART2 PART2"}),
            RegisteredLinks());
  EXPECT_EQ("A L1 L2 L3", KeysOf(Working));

  // A file without part whose representation type cannot be read ends the
  // call before anything is expanded: the files registered before stay, and
  // nothing is appended.
  g_KDNLoadManager.Init();
  AnswerCall(4, Links + Part("L4") + Rel("K4", "A", "L4", "CAD Link"));
  Working = List({"A"});
  EXPECT_EQ("KDNMessageUtil.FileWithoutRepresentationType_1894 L4",
            Outcome(KDNFileUtil::AddLinkedCatPartFiles(List({"A"}), nullptr, nullptr, &Working)));
  EXPECT_EQ((Strings{"-> A", "-> A", "<- L2", "-> A"}), Expansions());
  EXPECT_EQ((Strings{"file PN-PART1 L1", "file PN-PART2 L2", "part PN-PART1 PART1", "part PN-PART2 PART2"}),
            RegisteredLinks());
  EXPECT_EQ("A", KeysOf(Working));

  // A linked file that PDM gives no CATIA part number ends the call with the
  // message that names the file; nothing is appended.
  g_KDNLoadManager.Init();
  Session({{"CadModelLinkRelType", "CAD Link"}, {"CatiaModelLinkRelType", "CAD Link"}});
  const std::string L5WithoutNumber = kdn_model_pdm_test::ObjectXml(
      "L5", "CATPart",
      kdn_model_pdm_test::KdnInfoXml(
          {{"CatiaFileName", "L5.CATPart"}, {"KdnPdmFileObjInfo", "L5/CATPart"}, {"KdnConfigId", "L5"}}));
  AnswerCall(5, Part("L1") + L5WithoutNumber + Rel("K1", "A", "L1", "CAD Link") + Rel("K5", "A", "L5", "CAD Link"));
  Working = List({"A"});
  EXPECT_EQ("KDNMessageUtil.FileWithoutCatiaPartNumber_1893 L5",
            Outcome(KDNFileUtil::AddLinkedCatPartFiles(List({"A"}), nullptr, nullptr, &Working)));
  EXPECT_EQ("A", KeysOf(Working));
}

// In BOM mode a linked file that the graph knows under two parts, read in
// two actions, is registered under the part of the newer relation: the older
// one is what the server said before.
TEST_F(GraphLinkedFilesTest, ALinkedFileIsRegisteredUnderItsNewestPart) {
  Session({{"CadModelLinkRelType", "CAD Link"},
           {"CatiaModelLinkRelType", "CAD Link"},
           {"UseBomPartStructure", "true"}});
  const std::string PartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  Seed(Part("A") + Part("L1") + Obj("OLDPART", "Component", {{PartNumberAttr, "PN-OLD"}}) +
       Rel("DOLD", "OLDPART", "L1", "Part Document"));
  Seed(Obj("NEWPART", "Component", {{PartNumberAttr, "PN-NEW"}}) + Rel("DNEW", "NEWPART", "L1", "Part Document"));
  AnswerCall(1, Part("L1") + Rel("K1", "A", "L1", "CAD Link"));
  CATListValCATBaseUnknown_var Working = List({"A"});
  EXPECT_EQ("ok", Outcome(KDNFileUtil::AddLinkedCatPartFiles(List({"A"}), nullptr, nullptr, &Working)));
  EXPECT_EQ((Strings{"-> A"}), Expansions());
  EXPECT_EQ((Strings{"file PN-NEW L1", "part PN-NEW NEWPART"}), RegisteredLinks());
}

// In BOM mode the expansion that finds a linked file's part may read the
// file again: the file is registered as the graph now holds it, under the
// part the answer relates it to.
TEST_F(GraphLinkedFilesTest, ALinkedFileReadAgainByItsPartsExpansionIsRegisteredUnderThatPart) {
  Session({{"CadModelLinkRelType", "CAD Link"},
           {"CatiaModelLinkRelType", "CAD Link"},
           {"UseBomPartStructure", "true"}});
  Seed(Part("A"));
  AnswerCall(1, Part("L1") + Rel("K1", "A", "L1", "CAD Link"));
  AnswerCall(2, Part("L1", "CATPart", kdn_model_pdm_test::AttrXml("description", "read again")) +
                    Obj("PART9", "Component",
                        {{KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-PART9"}}) +
                    Rel("D9", "PART9", "L1", "Part Document"));
  CATListValCATBaseUnknown_var Working;
  EXPECT_EQ("ok", Outcome(KDNFileUtil::AddLinkedCatPartFiles(List({"A"}), nullptr, nullptr, &Working)));
  EXPECT_EQ((Strings{"-> A", "<- L1"}), Expansions());
  EXPECT_EQ((Strings{"file PN-PART9 L1", "part PN-PART9 PART9"}), RegisteredLinks());
  EXPECT_EQ("L1", KeysOf(Working));
}

// A drawing's documents come from one right-to-left expansion.
TEST_F(GraphLinkedFilesTest, TheDocumentsADrawingShows) {
  Session({{"CadDocToDrwRelType", "Drawing Link"}, {"CatiaDocToDrwRelType", "Drawing Link"}});
  Seed(Part("DRW", "CATDrawing"));
  Answer("Expand", "expand", Part("A") + Part("DRW", "CATDrawing") + Rel("K1", "A", "DRW", "Drawing Link"));
  CATListValCATBaseUnknown_var Result;
  EXPECT_EQ("ok", Outcome(KDNFileUtilLinkedFilesTestAccess::Drawing(ObjNode("DRW"), 0, &Result, nullptr)));
  EXPECT_EQ("A", KeysOf(Result));
  EXPECT_EQ(Strings{"<- DRW"}, Expansions());

  // With the documents' related files asked for, they are collected per
  // document; that needs the load context, so without one the call fails
  // with the documents already handed out.
  Answer("Expand", "expand", Part("A") + Part("DRW", "CATDrawing") + Rel("K1", "A", "DRW", "Drawing Link"));
  EXPECT_NE("ok", Outcome(KDNFileUtilLinkedFilesTestAccess::Drawing(ObjNode("DRW"), 1, &Result, nullptr)));
  EXPECT_EQ("A", KeysOf(Result));

  // A drawing that shows no document has nothing to collect, also with the
  // related files asked for.
  Seed(Part("DRW2", "CATDrawing"));
  Answer("Expand", "expand", Part("DRW2", "CATDrawing"));
  EXPECT_EQ("ok", Outcome(KDNFileUtilLinkedFilesTestAccess::Drawing(ObjNode("DRW2"), 1, &Result, nullptr)));
  EXPECT_EQ("", KeysOf(Result));
}

// Within one load the same links are expanded once: the second call takes
// the result the load kept, from which the start object's other version is
// dropped again.
TEST_F(GraphLinkedFilesTest, OneLoadExpandsTheSameLinksOnce) {
  KDNILoadCtx* pILoadCtx = nullptr;
  ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNILoadCtx, reinterpret_cast<void**>(&pILoadCtx)));
  KDNILoadCtx_var spLoadCtx = pILoadCtx;
  pILoadCtx->Release();
  Seed(Part("A.1"));
  Answer("Expand", "expand",
         Part("A.2") + Part("D") + Rel("K1", "A.1", "A.2", "CAD Link") + Rel("K2", "A.1", "D", "CAD Link"));
  for (int iCall = 1; iCall <= 2; iCall++) {
    SCOPED_TRACE(iCall);
    CATListValCATBaseUnknown_var Result;
    CATListValCATUnicodeString Handled;
    EXPECT_EQ("ok", Outcome(KDNFileUtilLinkedFilesTestAccess::CatParts(List({"A.1"}), &Result, Handled, &spLoadCtx)));
    EXPECT_EQ("D", KeysOf(Result));
  }
  EXPECT_EQ((Strings{"-> A.1"}), Expansions());
}

// Links to current versions expand the relation of the session's current
// expand value and drop the linked objects that are not the latest version.
TEST_F(GraphLinkedFilesTest, LinksToCurrentVersionsKeepTheLatestVersionsOnly) {
  const std::string CurrentLink =
      "<relation name=\"CAD Link\" displayName=\"CAD Link (current)\" icon=\"I_KdnLnk\" createAllowed=\"true\" "
      "expandAllowed=\"true\" info=\"Current\"><leftObject name=\"CATPart\"/><rightObject name=\"CATPart\"/>"
      "<leftToRightRelationship name=\"Links\"/><rightToLeftRelationship name=\"Linked By\"/></relation>";
  LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(kLinkSchemaExtra + CurrentLink));
  Session({{"CadModelLinkRelType", "CAD Link"},
           {"CatiaModelLinkRelType", "CAD Link"},
           {"CadStructureExpandCurrentValue", "Current"}});
  Seed(Part("A"));
  const std::string Links = Part("B") + Part("C", "CATPart", "", {{"KdnIsLatestVersion", "false"}}) +
                            Rel("K1", "A", "B", "CAD Link") + Rel("K2", "A", "C", "CAD Link");
  AnswerCall(1, Links);
  EXPECT_EQ("B C", Linked({"A"}));
  EXPECT_EQ("ok", m_sOutcome);

  WriteOption("LoadWithLinksCurrent", 1);
  AnswerCall(2, Links);
  EXPECT_EQ("B", Linked({"A"}));
  EXPECT_EQ("ok", m_sOutcome);
  const auto Sent = Requests("Expand");
  ASSERT_EQ(2u, Sent.size());
  EXPECT_EQ(std::string::npos, Sent[0].relation.find("Current")) << Sent[0].relation;
  EXPECT_NE(std::string::npos, Sent[1].relation.find("Current")) << Sent[1].relation;
}


// ---- the files a root drawing shows ----

// A load context that keeps the drawing's files to open.
class DrawingFilesLoadCtx : public KDNStubLoadCtx {
  CATDeclareClass;

 public:
  std::vector<std::string> m_LinkedDrawings;
  using KDNStubLoadCtx::SetAttr;
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATListValCATBaseUnknown_var& Values) override {
    if (usAttrName != "LinkedDrawingsToOpen") return E_FAIL;
    m_LinkedDrawings.clear();
    for (int i = 1; i <= Values.Size(); i++) m_LinkedDrawings.push_back(kdn_model_test::KeyOf(Values[i]));
    return S_OK;
  }
  CATUnicodeString ToString() override { return "drawing files test context"; }
};
CATImplementClass(DrawingFilesLoadCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNILoadCtx, DrawingFilesLoadCtx);

class GraphDrawingFilesTest : public GraphLinkedFilesTest {
 protected:
  void SetUp() override {
    GraphLinkedFilesTest::SetUp();
    Session({{"CadDocToDrwRelType", "Drawing Link"},
             {"CatiaDocToDrwRelType", "Drawing Link"},
             {"CATProcessType", "CATProcess"}});
    // Each load with links also asks for the related files of the drawing's
    // documents: none.
    Answer("Expand", "expand", "");
    Answer("MultiExpand", "multiExpand", "");
  }
  // A file object shown by drawings: its file name and generation ("-": no
  // generation attribute).
  static std::string FileObject(const std::string& iKey, const std::string& iFileName,
                                const std::string& iGeneration) {
    return kdn_model_pdm_test::ObjectXml(
        iKey, "CATPart",
        (iGeneration == "-" ? std::string() : kdn_model_pdm_test::AttrXml("generation", iGeneration)) +
            kdn_model_pdm_test::KdnInfoXml({{"CatiaFileName", iFileName},
                                            {"KdnPdmFileObjInfo", iKey + "/CATPart"},
                                            {"KdnConfigId", iKey},
                                            {"KdnLastUpdate", "2024-01-15T12:00:00"},
                                            {"KdnIsEditAllowed", "true"}}));
  }
  // The answer of the iCall-th expansion: the root drawing shows these
  // objects (a drawing link from each to the root; an object named twice is
  // shown through two links).
  void ShowOnRoot(int iCall, const Strings& iKeys) {
    std::string Body;
    int i = 0;
    Strings Answered;
    for (const std::string& sKey : iKeys) {
      if (std::find(Answered.begin(), Answered.end(), sKey) == Answered.end()) Body += m_Objects[sKey];
      Answered.push_back(sKey);
      Body += Rel("DL" + std::to_string(iCall) + "_" + std::to_string(++i), sKey, "root", "Drawing Link");
    }
    AnswerCall(iCall, Body);
  }
  // The objects' answers by key.
  std::map<std::string, std::string> m_Objects;
};

// The files of a root drawing: one object per file name, the highest
// generation (an empty or non-numeric one counts as 0); a file the load holds
// already is dropped, but only in a load with links.
TEST_F(GraphDrawingFilesTest, TheFilesOfARootDrawingAreChosenByGeneration) {
  struct FileRow {
    const char* pcKey;
    const char* pcFileName;
    const char* pcGeneration;
  };
  const FileRow Files[] = {{"loaded", "l.CATPart", "1"}, {"g3", "x.CATPart", "3"},   {"g5", "x.CATPart", "5"},
                           {"e1", "e.CATPart", "2"},     {"e2", "e.CATPart", "2"},   {"z1", "z.CATPart", "abc"},
                           {"z2", "z.CATPart", ""},      {"d1", "d.CATPart", "1"},   {"fresh", "l.CATPart", "9"}};
  std::string Seeded;
  for (const FileRow& f : Files) Seeded += m_Objects[f.pcKey] = FileObject(f.pcKey, f.pcFileName, f.pcGeneration);
  Seed(Seeded + Obj("root", "CATDrawing", {{"CatiaFileName", "root.CATDrawing"}}));
  struct Row {
    Strings Links;
    unsigned char bWithLinks;
    std::string Expected;
    const char* pcNotLoaded;  // the object the user is told of; null: nobody
  };
  const Row Rows[] = {
      {{"g3", "g5"}, 0, "g5", "g3"},
      {{"g5", "g3"}, 0, "g5", "g3"},
      {{"e1", "e2"}, 0, "e1", nullptr},
      {{"e2", "e1"}, 0, "e2", nullptr},
      {{"z1", "z2"}, 0, "z1", nullptr},
      {{"d1", "d1"}, 0, "d1", nullptr},
      {{"fresh", "d1"}, 0, "fresh d1", nullptr},
      {{"fresh", "d1"}, 1, "d1", nullptr},
  };
  int iCall = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(testing::PrintToString(r.Links) + (r.bWithLinks ? " with links" : ""));
    ShowOnRoot(++iCall, r.Links);
    m_pGlobal->m_InfoList.clear();
    const int iCallsBefore = static_cast<int>(Requests("Expand").size());
    CATListValCATBaseUnknown_var Working;
    Working.Append(ObjNode("loaded"));
    DrawingFilesLoadCtx* pCtx = new DrawingFilesLoadCtx;
    KDNILoadCtx_var spCtx = kdn_test::Hold<KDNILoadCtx_var>(pCtx);
    ASSERT_EQ("ok", Outcome(KDNFileUtil::AddFilesLinkedToRootDrawing(Registered("root"), r.bWithLinks, &spCtx,
                                                                     static_cast<KDNLoadMode>(0), &Working)));
    Working.RemovePosition(1);
    EXPECT_EQ(r.Expected, KeysOf(Working));
    CATListValCATBaseUnknown_var Told;
    for (const std::string& sKey : pCtx->m_LinkedDrawings) Told.Append(ObjNode(sKey));
    EXPECT_EQ(r.Expected, KeysOf(Told));
    // The object of a lower generation that is not loaded is named once in
    // the information list.
    const Strings Listed = Messages();
    if (r.pcNotLoaded) {
      ASSERT_EQ(1u, Listed.size()) << testing::PrintToString(Listed);
      EXPECT_NE(std::string::npos, Listed[0].find("more recent version")) << Listed[0];
      EXPECT_NE(std::string::npos, Listed[0].find(r.pcNotLoaded)) << Listed[0];
    } else {
      EXPECT_EQ(Strings{}, Listed);
    }
    // One expansion from the root, right to left (with links the related
    // files of the documents come from multi-level expansions of their own).
    const std::vector<kdn_graph_expand_test::SentRequest> Sent = Requests("Expand");
    ASSERT_LT(static_cast<size_t>(iCallsBefore), Sent.size());
    EXPECT_EQ(Strings{"root/CATDrawing"}, Sent[iCallsBefore].objects);
    EXPECT_EQ(0u, Sent[iCallsBefore].relation.rfind("Drawing Link|Drawn|", 0)) << Sent[iCallsBefore].relation;
    iCall = static_cast<int>(Sent.size());
  }
  // Without a root nothing is asked and nothing added; a load context still
  // hears of the (empty) list of drawings to open.
  const int iCalls = CallCount();
  CATListValCATBaseUnknown_var Working;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::AddFilesLinkedToRootDrawing(NULL_var, 0, NULL, static_cast<KDNLoadMode>(0),
                                                                   &Working)));
  EXPECT_EQ(0, Working.Size());
  DrawingFilesLoadCtx* pCtx = new DrawingFilesLoadCtx;
  KDNILoadCtx_var spCtx = kdn_test::Hold<KDNILoadCtx_var>(pCtx);
  pCtx->m_LinkedDrawings = {"never set"};
  ASSERT_EQ("ok", Outcome(KDNFileUtil::AddFilesLinkedToRootDrawing(NULL_var, 0, &spCtx, static_cast<KDNLoadMode>(0),
                                                                   &Working)));
  EXPECT_EQ(0, Working.Size());
  EXPECT_EQ(std::vector<std::string>{}, pCtx->m_LinkedDrawings);
  EXPECT_EQ(iCalls, CallCount());
}

// Within the decision, the drawing's files are tested like the others (the
// missing one is fetched) and stored in the load context as the drawings to
// open; a root of the CATProcess class switches the phase off.
TEST_F(GraphDrawingFilesTest, TheDecisionTestsTheDrawingsFilesAndTheLoadContextHearsOfThem) {
  m_Objects["drw"] = FileObject("drw", "drw.CATPart", "1");
  Seed(m_Objects["drw"] + FileObject("root", "root.CATDrawing", "1") + Obj("process", "CATProcess"));
  // The root's own file lies in the exchange folder as downloaded.
  const std::string RootPath = m_pPeer->ExchangeFolder() + "/root.CATDrawing";
  kdn_peer_test::PdmPeer::Write(RootPath, "r");
  ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation("root.CATDrawing", "2024-01-15T12:00:00")));
  ShowOnRoot(1, {"drw"});
  DrawingFilesLoadCtx* pCtx = new DrawingFilesLoadCtx;
  KDNILoadCtx_var spCtx = kdn_test::Hold<KDNILoadCtx_var>(pCtx);
  CATListValCATBaseUnknown_var Files, ToDownload;
  Files.Append(ObjNode("root"));
  ASSERT_EQ("ok", Outcome(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
                      Files, &ToDownload, NULL, 0, 0, 1, Registered("root"), 0, NULL, NULL, &spCtx,
                      static_cast<KDNLoadMode>(0), NULL)));
  EXPECT_EQ("drw", KeysOf(ToDownload));
  EXPECT_EQ(Strings{"drw"}, pCtx->m_LinkedDrawings);

  ToDownload.RemoveAll();
  const int iCalls = CallCount();
  ASSERT_EQ("ok", Outcome(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
                      Files, &ToDownload, NULL, 0, 0, 1, Registered("process"), 0, NULL, NULL, NULL,
                      static_cast<KDNLoadMode>(0), NULL)));
  EXPECT_EQ("", KeysOf(ToDownload));
  EXPECT_EQ(iCalls, CallCount());
}

}  // namespace kdn_graph_linked_files_test
