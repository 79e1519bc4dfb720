// The document services' CATIA links of a document (the links a drawing, a
// part or a process has, their link types after the session's settings, the
// PDM classes and keys of the linked files, the repair of the drawing's
// report, names that cannot be joined, links that cannot be read) and the
// loaded product nodes a document links to (by path or by PDM file node,
// loading new CATParts, the modified and read-only filters).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATExternalLinkObject.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNILinkToKdn.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"

CATImplementClass(KDNDocUtilTestPdmNode, Implementation, CATBaseUnknown,
                  CATNull);
CATImplementBOA(KDNIPdmObjNode, KDNDocUtilTestPdmNode);
CATImplementBOA(KDNIPdmNode, KDNDocUtilTestPdmNode);
CATImplementBOA(KDNINode, KDNDocUtilTestPdmNode);
CATImplementBOA(KDNINodeAttributes, KDNDocUtilTestPdmNode);

CATImplementClass(KDNDocUtilTestProduct, Implementation, KDNDumpFakeProduct,
                  CATNull);
CATImplementBOA(CATIProduct, KDNDocUtilTestProduct);
CATImplementBOA(KDNIPsnNode, KDNDocUtilTestProduct);
CATImplementBOA(KDNILinkToKdn, KDNDocUtilTestProduct);
CATImplementBOA(CATILinkableObject, KDNDocUtilTestProduct);

// The private operations of the links.
class KDNDocUtilLinksTestAccess {
public:
  static HRESULT Fix(CATListValCATUnicodeString *pTypes,
                     CATListValCATUnicodeString *pPaths) {
    return KDNDocUtil::FixMmlApiError(pTypes, pPaths);
  }
  static HRESULT Simulate(CATListValCATUnicodeString *pTypes,
                          CATListValCATUnicodeString *pPaths) {
    return KDNDocUtil::SimulateMmlApiError(pTypes, pPaths);
  }
  static HRESULT AddProcessChild(const CATIProduct_var &spProduct,
                                 const CATUnicodeString &usLinkSubClass,
                                 CATUnicodeString *pusNames,
                                 CATUnicodeString *pusTypes,
                                 CATUnicodeString *pusClasses,
                                 CATUnicodeString *pusKeys,
                                 CATUnicodeString *pusSubClasses,
                                 CATListValCATBaseUnknown_var *pNodes) {
    return KDNDocUtil::AddLinkTypeForProcessChild(
        spProduct, usLinkSubClass, pusNames, pusTypes, pusClasses, pusKeys,
        pusSubClasses, pNodes);
  }
};

namespace {

using kdn_test::Outcome;

// The session of the link tests: PDM classes for the CATIA file types.
const KDNSessionAttrs kDocLnkSession = {
    {"CatiaFileType", "CAD"},           {"CATPartType", "CAD Part"},
    {"CATProductType", "CAD Assembly"}, {"CATDrawingType", "CAD Drawing"},
    {"CATProcessType", "CAD Process"},
};

class DocUtilLinks : public KDNDocUtilTest {
protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
    m_BaseSchema = m_SchemaXml;
    UseSchema(true, "");
    Session({});
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }

  // The schema: "updateCatiaLinksInPdm" and named settings.
  void UseSchema(bool bUpdateLinks, const std::string &iSettings) {
    m_SchemaXml = m_BaseSchema;
    m_SchemaXml.Add(std::string("<updateCatiaLinksInPdm value=\"") +
                    (bUpdateLinks ? "true" : "false") + "\"/>");
    if (!iSettings.empty())
      m_SchemaXml.Add("<settings>" + iSettings + "</settings>");
    InstallSchema();
  }
  // The session: the classes and the given attributes.
  static void Session(const KDNSessionAttrs &iMore) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK,
              KDNStoreSession(KDNMergeSessionAttrs(kDocLnkSession, iMore)));
  }
  // The same, empty values kept as empty attributes.
  static void SessionWithEmpty(const KDNSessionAttrs &iMore) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = kDocLnkSession;
    Attrs.insert(Attrs.end(), iMore.begin(), iMore.end());
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }

  // A CATIA file node of the file (class of its type), known to the PDM node
  // container; registered in the load registry when asked (with part number
  // iPartNumber, also by file name with independent native file names).
  static KDNIPdmObjNode_var FileNode(const char *iKey, const char *iFileName,
                                     const char *iClass, bool bRegister = true,
                                     const char *iPartNumber = "") {
    std::string Name = iFileName;
    const std::string Base = Name.substr(0, Name.rfind('.'));
    std::map<std::string, std::string> Info = {
        {KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iFileName},
        {"KdnPdmFileObjInfo", Base + "/" + iClass}};
    if (*iPartNumber)
      Info[KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString()] =
          iPartNumber;
    const KDNIPdmObjNode_var spNode = KDNDocUtilTestNode(iKey, iClass, Info);
    KDNFakePdmNodeCont::AddNode(iKey, spNode);
    if (bRegister) {
      const HRESULT hr = g_KDNLoadManager.AddCatiaFilePdmItem(
          KDNIPdmNode_var(spNode), NULL, iPartNumber, NULL_var, NULL);
      EXPECT_EQ(Outcome(hr), "ok") << iFileName;
    }
    return spNode;
  }

  // The record's five texts and its pairs.
  static std::string Texts(const KDNCatiaLinkInfo &Info) {
    return kdn_test::Narrow(Info.GetLinkTypes()) + " / " +
           kdn_test::Narrow(Info.GetFileNames()) + " / " +
           kdn_test::Narrow(Info.GetPdmFileClasses()) + " / " +
           kdn_test::Narrow(Info.GetPdmFileKeys()) + " / " +
           kdn_test::Narrow(Info.GetLinkSubClasses());
  }
  static std::string Pairs(const KDNCatiaLinkInfo &Info) {
    CATListValCATUnicodeString Types, Paths;
    EXPECT_EQ(S_OK, Info.GetLinkTypesAndFilePaths(&Types, &Paths));
    std::string Text;
    for (int i = 1; i <= Types.Size(); i++) {
      std::string Path = kdn_test::Narrow(Paths[i]);
      Path = Path.substr(Path.rfind('/') + 1);
      Text += std::string(i > 1 ? "," : "") + kdn_test::Narrow(Types[i]) + ":" +
              Path;
    }
    return Text;
  }
  static std::string Keys(const CATListValCATBaseUnknown_var &Nodes) {
    std::string Text;
    for (int i = 1; i <= Nodes.Size(); i++) {
      CATUnicodeString usKey;
      const KDNINodeAttributes_var spAttributes(Nodes[i]);
      if (!!spAttributes)
        spAttributes->GetKey(&usKey);
      Text += std::string(i > 1 ? "," : "") + kdn_test::Narrow(usKey);
    }
    return Text;
  }
  static std::vector<std::string> Warnings() {
    CATListValCATUnicodeString Errors, Warns, Infos;
    EXPECT_EQ(S_OK,
              KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warns, &Infos));
    std::vector<std::string> Texts;
    for (int i = 1; i <= Warns.Size(); i++)
      Texts.push_back(kdn_test::Narrow(Warns[i]));
    return Texts;
  }

  kdn_current_schema_test::SchemaXml m_BaseSchema;
};

// ---- link types of a drawing after the session's settings ----

struct DocLnkDrawingCase {
  const char *pcWhy;
  const char *pcUseAll;      // "UseAllCatiaLinkTypes"
  const char *pcOrigDrawing; // "UseOrigCatiaLinkTypeName-Drawing"
  const char *pcSubClass;    // "CadDrawingLinkSubClass"
  const char *pcTypes;       // the link types returned
};

TEST_F(DocUtilLinks,
       DrawingLinksTakeTheDrawingSubClassUnlessTheOriginalNameIsAsked) {
  const DocLnkDrawingCase Cases[] = {
      {"sub-class set", "", "", "DrwLink", "DrwLink|DrwLink"},
      {"all types, sub-class still applies", "true", "", "DrwLink",
       "DrwLink|DrwLink|Result"},
      {"all types and original name", "true", "true", "DrwLink",
       "Downstream|Downstream|Result"},
      {"original name alone does nothing", "", "true", "DrwLink",
       "DrwLink|DrwLink"},
      {"sub-class '-'", "", "", "-", "Downstream|Downstream"},
      {"no sub-class", "", "", "", "Downstream|Downstream"},
  };
  for (const DocLnkDrawingCase &c : Cases) {
    SCOPED_TRACE(c.pcWhy);
    Delete_Session("test");
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    Session({{"UseAllCatiaLinkTypes", c.pcUseAll},
             {"UseOrigCatiaLinkTypeName-Drawing", c.pcOrigDrawing},
             {"CadDrawingLinkSubClass", c.pcSubClass}});
    FileNode("K-BOLT", "Bolt.CATPart", "CAD Part");
    CATDocument *pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
    pDrawing->AddLink(
        "Downstream",
        "Bolt.CATPart"); // beside the drawing: known to the registry
    pDrawing->AddLink("Downstream",
                      OtherPath("Nut.CATPart").c_str()); // unknown
    pDrawing->AddLink("Result", "Notes.txt");          // no CATIA document type
    pDrawing->AddLink("Result", "Sheet.CATDrawing");   // the drawing itself
    pDrawing->AddLink("DesignTable", "Table.CATPart"); // filtered out
    pDrawing->AddLink("Downstream", "Nut.feat"); // features are no documents
    pDrawing->AddLink("Result", "Disc.CATPart"); // "Result" needs all types
    pDrawing->AddLink("Downstream", "Washer.CATPart"); // not in use
    CATExternalLinkObject::SetLinkStatus(pDrawing, 8, 0);

    KDNCatiaLinkInfo Info;
    CATListValCATBaseUnknown_var Nodes;
    Nodes.Append(CATBaseUnknown_var());
    const std::string Outcome1 =
        Outcome(KDNDocUtil::GetCatiaLinks(pDrawing, &Info, &Nodes, TRUE, FALSE));
    CATExternalLinkObject::ResetTestSwitches();
    ASSERT_EQ(Outcome1, "ok");
    const std::string Types = c.pcTypes;
    const bool bResult = Types.find("Result") != std::string::npos;
    EXPECT_EQ(Texts(Info), Types + " / Bolt.CATPart|Nut.CATPart" +
                               (bResult ? "|Disc.CATPart" : "") +
                               " / CAD Part|-" + (bResult ? "|-" : "") +
                               " / K-BOLT|-" + (bResult ? "|-" : "") + " / " +
                               Types);
    // Every link of the filter is in the pairs, also the one of no CATIA type.
    const std::string First = Types.substr(0, Types.find('|'));
    EXPECT_EQ(Pairs(Info),
              First + ":Bolt.CATPart," + First + ":Nut.CATPart" +
                  (bResult ? ",Result:Notes.txt,Result:Disc.CATPart" : ""));
    EXPECT_EQ(Keys(Nodes), "K-BOLT") << "emptied first, then the known nodes";
  }

  // With independent native file names a linked CATPart is found by its file
  // name, whatever the PDM object name of its file node.
  Session({{"IndependentNativeFileName", "true"}});
  g_KDNLoadManager.CleanAllHashtables();
  const KDNIPdmObjNode_var spRenamed = KDNDocUtilTestNode(
      "K-IND", "CAD Part",
      {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "Ind.CATPart"},
       {"KdnPdmFileObjInfo", "Renamed/CAD Part"}});
  KDNFakePdmNodeCont::AddNode("K-IND", spRenamed);
  ASSERT_EQ(Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(
                KDNIPdmNode_var(spRenamed), NULL, "IND", NULL_var, NULL)),
            "ok");
  CATDocument *pSheet = SavedDoc("Drawing", ExMapPath("Ind.CATDrawing"));
  pSheet->AddLink("Downstream", "Ind.CATPart");
  KDNCatiaLinkInfo ByName;
  ASSERT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pSheet, &ByName, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(Texts(ByName),
            "Downstream / Ind.CATPart / CAD Part / K-IND / Downstream");
}

// A linked document in the session: its PDM file node and PDM file name.
TEST_F(DocUtilLinks, ALinkedPartInTheSessionGivesItsOwnFileNodeAndName) {
  Session({{"CadGeometryLinkSubClass", "Geo"}});
  CATDocument *pShaft = SavedDoc("Part", OtherPath("Shaft.CATPart"));
  KDNDocUtilTestProduct *pRoot =
      KDNDocUtilTestProduct::BecomeRootOf(pShaft, "Shaft");
  pRoot->m_spFileNode =
      FileNode("K-SHAFT", "Shaft-PDM.CATPart", "CAD Part", false);
  CATDocument *pAssy = SavedDoc("Product", OtherPath("Assy.CATProduct"));
  KDNDocUtilTestProduct::BecomeRootOf(pAssy,
                                      "Assy"); // in session without a PDM node
  CATDocument *pPart = SavedDoc("Part", ExMapPath("Housing.CATPart"));
  pPart->AddLink("Reference", OtherPath("Shaft.CATPart").c_str());
  pPart->AddLink("Design", OtherPath("Assy.CATProduct").c_str());

  KDNCatiaLinkInfo Info;
  CATListValCATBaseUnknown_var Nodes;
  ASSERT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pPart, &Info, &Nodes, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(Texts(Info), "Geo / Shaft-PDM.CATPart / CAD Part / K-SHAFT / Geo")
      << "the part's Design link to a product is no legacy link";
  EXPECT_EQ(Keys(Nodes), "K-SHAFT");

  // A file node without a PDM file name is still the linked file's node: the
  // link keeps the name of its path and gets the node's class and key.
  CATDocument *pPin = SavedDoc("Part", OtherPath("Pin.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pPin, "Pin")->m_spFileNode =
      FileNode("K-PIN", "", "CAD Part", false);
  CATDocument *pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"));
  pBolt->AddLink("Reference", OtherPath("Pin.CATPart").c_str());
  KDNCatiaLinkInfo Unnamed;
  CATListValCATBaseUnknown_var PinNodes;
  ASSERT_EQ(Outcome(KDNDocUtil::GetCatiaLinks(pBolt, &Unnamed, &PinNodes,
                                              FALSE, FALSE)),
            "ok");
  EXPECT_EQ(Texts(Unnamed), "Geo / Pin.CATPart / CAD Part / K-PIN / Geo");
  EXPECT_EQ(Keys(PinNodes), "K-PIN");

  Session({{"UseAllCatiaLinkTypes", "true"}});
  KDNCatiaLinkInfo All;
  ASSERT_EQ(Outcome(KDNDocUtil::GetCatiaLinks(pPart, &All, NULL, FALSE, FALSE)),
            "ok");
  EXPECT_EQ(Texts(All), "Reference|Design / Shaft-PDM.CATPart|Assy.CATProduct "
                        "/ CAD Part|- / K-SHAFT|- / "
                        "Reference|Design");

  // A product document keeps no links unless every type is used.
  Session({});
  CATDocument *pAssembly = SavedDoc("Product", ExMapPath("Top.CATProduct"));
  pAssembly->AddLink("Reference", OtherPath("Shaft.CATPart").c_str());
  KDNCatiaLinkInfo None;
  None.SetData("old", "old", "old", "old", "old");
  ASSERT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pAssembly, &None, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(Texts(None), " /  /  /  / ")
      << "a collection that found nothing acceptable still writes the record";

  // Design-table (and product-structure) links count only for the reading
  // that asks to keep them; every other reading leaves them out first.
  Session({{"UseAllCatiaLinkTypes", "true"}});
  CATDocument *pHolder = SavedDoc("Part", ExMapPath("Holder.CATPart"));
  pHolder->AddLink("DesignTable", OtherPath("Sizes.xls").c_str());
  pHolder->AddLink("DesignTable", OtherPath("Shaft.CATPart").c_str());
  for (const unsigned char bKeep : {FALSE, TRUE}) {
    SCOPED_TRACE(bKeep ? "kept" : "left out");
    KDNCatiaLinkInfo Kept;
    Kept.SetData("old", "old", "old", "old", "old");
    ASSERT_EQ(Outcome(KDNDocUtil::GetCatiaLinks(pHolder, &Kept, NULL, FALSE,
                                                bKeep)),
              "ok");
    EXPECT_EQ(Texts(Kept), bKeep ? "DesignTable / Shaft-PDM.CATPart / CAD "
                                   "Part / K-SHAFT / DesignTable"
                                 : "old / old / old / old / old");
    EXPECT_EQ(Pairs(Kept), bKeep ? "DesignTable:Sizes.xls,"
                                   "DesignTable:Shaft.CATPart"
                                 : "");
  }
}

TEST_F(DocUtilLinks, WithoutLinkUpdatesTheRecordIsLeftAloneAndTheNodesEmptied) {
  UseSchema(false, "");
  CATDocument *pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  pDrawing->AddLink("Downstream", "Bolt.CATPart");
  KDNCatiaLinkInfo Info;
  Info.SetData("t", "n", "c", "k", "s");
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(CATBaseUnknown_var());
  EXPECT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pDrawing, &Info, &Nodes, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(Texts(Info), "t / n / c / k / s");
  EXPECT_EQ(Nodes.Size(), 0);
  EXPECT_EQ(Outcome(KDNDocUtil::GetCatiaLinks(NULL, &Info, NULL, FALSE, FALSE)),
            kdn_test::kAssertionFailed + "pDoc != NULL");
  EXPECT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pDrawing, NULL, NULL, FALSE, FALSE)),
      kdn_test::kAssertionFailed + "pCatiaLinkInfo != NULL");
}

// A drawing that points to an assembly and to one of its parts: the part is
// the assembly's child and its link is dropped, unless the schema keeps all.
TEST_F(DocUtilLinks,
       TheRepairDropsDownstreamLinksToChildrenOfAnotherLinkedDocument) {
  CATDocument *pAssembly = SavedDoc("Product", OtherPath("Assy.CATProduct"));
  KDNDocUtilTestProduct *pRoot =
      KDNDocUtilTestProduct::BecomeRootOf(pAssembly, "Assy");
  pRoot->m_ChildFileNames = {"Bolt.CATPart"};
  CATDocument *pBolt = SavedDoc("Part", OtherPath("Bolt.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pBolt, "Bolt");
  CATDocument *pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  pDrawing->AddLink("Downstream", OtherPath("Assy.CATProduct").c_str());
  pDrawing->AddLink("Downstream", OtherPath("Bolt.CATPart").c_str());

  KDNCatiaLinkInfo Info;
  ASSERT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pDrawing, &Info, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(kdn_test::Narrow(Info.GetFileNames()), "Assy.CATProduct");

  UseSchema(true, "<setting name=\"SaveAllLinksForDrawing\" value=\"TRUE\"/>");
  KDNCatiaLinkInfo All;
  ASSERT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pDrawing, &All, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(kdn_test::Narrow(All.GetFileNames()),
            "Assy.CATProduct|Bolt.CATPart");

  // The children of a linked document that is not in the session cannot be
  // read: the repair is not done and both links stay.
  UseSchema(true, "");
  pDrawing->AddLink("Downstream", OtherPath("Gone.CATProduct").c_str());
  KDNCatiaLinkInfo NotDone;
  StartTracing("ON3");
  ASSERT_EQ(Outcome(KDNDocUtil::GetCatiaLinks(pDrawing, &NotDone, NULL, FALSE,
                                              FALSE)),
            "ok");
  EXPECT_NE(Output().find("FixMmlApiError not done"), std::string::npos);
  EXPECT_EQ(kdn_test::Narrow(NotDone.GetFileNames()),
            "Assy.CATProduct|Bolt.CATPart|Gone.CATProduct");
}

TEST_F(DocUtilLinks,
       TheRepairOnlyRemovesDownstreamEntriesAndTheSimulationAddsThem) {
  CATDocument *pAssembly = SavedDoc("Product", OtherPath("Assy.CATProduct"));
  KDNDocUtilTestProduct::BecomeRootOf(pAssembly, "Assy")->m_ChildFileNames = {
      "Bolt.CATPart", "Nut.CATPart"};
  SavedDoc("Part", OtherPath("Bolt.CATPart"));
  SavedDoc("Part", OtherPath("Nut.CATPart"));
  CATListValCATUnicodeString Types, Paths;
  Types.Append("Downstream");
  Paths.Append(OtherPath("Assy.CATProduct").c_str());
  ASSERT_EQ(Outcome(KDNDocUtilLinksTestAccess::Simulate(&Types, &Paths)), "ok");
  EXPECT_EQ(kdn_test::Join(Types), "Downstream|Downstream|Downstream");
  EXPECT_EQ(kdn_test::Join(Paths), OtherPath("Assy.CATProduct") + "|" +
                                       OtherPath("Bolt.CATPart") + "|" +
                                       OtherPath("Nut.CATPart"));
  Types.Replace(3, "Reference");
  // The stand-in parts have no product-node data: give Bolt and Nut roots.
  KDNDocUtilTestProduct::BecomeRootOf((*::ListDocuments())[2], "Bolt");
  KDNDocUtilTestProduct::BecomeRootOf((*::ListDocuments())[3], "Nut");
  ASSERT_EQ(Outcome(KDNDocUtilLinksTestAccess::Fix(&Types, &Paths)), "ok");
  EXPECT_EQ(kdn_test::Join(Types), "Downstream|Reference")
      << "the Reference entry of a child stays";
  Paths.RemovePosition(1);
  EXPECT_EQ(Outcome(KDNDocUtilLinksTestAccess::Fix(&Types, &Paths)),
            kdn_test::kAssertionFailed + "pListOfPaths->Size() == Size");
}

// A "|" in a file name would shift every later item of the joined texts.
TEST_F(DocUtilLinks, AFileNameHoldingTheSeparatorIsLeftOutWithAWarning) {
  FileNode("K-NUT", "Nut.CATPart", "CAD Part");
  CATDocument *pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  pDrawing->AddLink("Downstream", "a|b.CATPart");
  pDrawing->AddLink("Downstream", "Nut.CATPart");
  KDNCatiaLinkInfo Info;
  ASSERT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pDrawing, &Info, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(Texts(Info),
            "Downstream / Nut.CATPart / CAD Part / K-NUT / Downstream");
  EXPECT_EQ(Pairs(Info), "Downstream:Nut.CATPart");
  const std::vector<std::string> Warned = Warnings();
  ASSERT_EQ(Warned.size(), 1u);
  EXPECT_NE(Warned[0].find("a|b.CATPart"), std::string::npos) << Warned[0];
}

// A link whose full path cannot be had ends the reading: said in a warning,
// never silently.
TEST_F(DocUtilLinks, LinksThatCannotBeReadAreReportedNotDropped) {
  CATDocument *pDrawing = NewDoc("Drawing"); // never saved: no folder
  pDrawing->AddLink("Downstream", OtherPath("Nut.CATPart").c_str());
  pDrawing->AddLink("Downstream", "Bolt.CATPart");
  pDrawing->AddLink("Downstream", OtherPath("Disc.CATPart").c_str());
  KDNCatiaLinkInfo Info;
  ASSERT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pDrawing, &Info, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(kdn_test::Narrow(Info.GetFileNames()), "Nut.CATPart");
  const std::vector<std::string> Warned = Warnings();
  ASSERT_EQ(Warned.size(), 1u);
  // The link is named by its position and type: its path is what is not known.
  EXPECT_NE(Warned[0].find("link 2 (Downstream)"), std::string::npos) << Warned[0];

  // The folders of "DirectoriesIgnoreForLink" (whole components, by the file
  // system's letter case) are not followed.
  UseSchema(true, "<setting name=\"DirectoriesIgnoreForLink\" value=\"" +
                      m_Folder.string() + "/other\"/>");
  CATDocument *pSheet = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  pSheet->AddLink("Downstream", OtherPath("Nut.CATPart").c_str());
  std::filesystem::create_directories(m_Folder / "other2");
  pSheet->AddLink("Downstream", (m_Folder / "other2" / "Disc.CATPart").c_str());
  KDNCatiaLinkInfo Kept;
  ASSERT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pSheet, &Kept, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(kdn_test::Narrow(Kept.GetFileNames()), "Disc.CATPart");
}

// ---- a process document ----

// This platform offers no process container, so the products and resources
// of a process are linked here one by one, as GetCatiaLinks links each child
// it reads.
TEST_F(DocUtilLinks, AProcessLinksItsProductsAndResourcesWithTheirSubClasses) {
  Session({{"CadProcessProductRelType", "ProcProduct"},
           {"CadProcessResourcesRelType", "ProcResource"},
           {"CadProcessProductLinkSubClass", "ProdLink"},
           {"CadProcessResourceLinkSubClass", "ResLink"}});
  CATDocument *pGear = SavedDoc("Part", OtherPath("Gear.CATPart"));
  KDNDocUtilTestProduct *pGearRoot =
      KDNDocUtilTestProduct::BecomeRootOf(pGear, "Gear");
  pGearRoot->m_spFileNode =
      FileNode("K-GEAR", "Gear-PDM.CATPart", "CAD Part", false);
  CATDocument *pRobot = SavedDoc("Product", OtherPath("Robot.CATProduct"));
  KDNDocUtilTestProduct *pRobotRoot =
      KDNDocUtilTestProduct::BecomeRootOf(pRobot, "Robot");
  CATUnicodeString usNames, usTypes, usClasses, usKeys, usSubClasses;
  CATListValCATBaseUnknown_var Nodes;
  ASSERT_EQ(Outcome(KDNDocUtilLinksTestAccess::AddProcessChild(
                CATIProduct_var(static_cast<CATIProduct *>(pGearRoot)),
                KDNPdmSessionUtil::GetCadProcessProductLinkSubClass(), &usNames,
                &usTypes, &usClasses, &usKeys, &usSubClasses, &Nodes)),
            "ok");
  ASSERT_EQ(Outcome(KDNDocUtilLinksTestAccess::AddProcessChild(
                CATIProduct_var(static_cast<CATIProduct *>(pRobotRoot)),
                KDNPdmSessionUtil::GetCadProcessResourcesLinkSubClass(),
                &usNames, &usTypes, &usClasses, &usKeys, &usSubClasses,
                &Nodes)),
            "ok");
  KDNCatiaLinkInfo Info;
  ASSERT_EQ(Info.SetData(usTypes, usNames, usClasses, usKeys, usSubClasses),
            S_OK);
  EXPECT_EQ(Texts(Info), "ProdLink|ResLink / Gear-PDM.CATPart|Robot.CATProduct "
                         "/ CAD Part| / K-GEAR| / "
                         "ProdLink|ResLink")
      << "an unknown PDM node leaves its class and key empty";
  EXPECT_EQ(Keys(Nodes), "K-GEAR");
}

// The session getters raise a missing setting: the call fails with it (the
// record untouched) instead of letting it fly to the caller's caller.
TEST_F(DocUtilLinks, AProcessWithoutItsSessionSettingsFailsWithoutThrowing) {
  CATDocument *pProcess = SavedDoc("Process", ExMapPath("Line.CATProcess"));
  KDNCatiaLinkInfo Info;
  Info.SetData("t", "n", "c", "k", "s");
  HRESULT hr = E_FAIL;
  EXPECT_NO_THROW(
      hr = KDNDocUtil::GetCatiaLinks(pProcess, &Info, NULL, FALSE, FALSE));
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(kdn_test::ErrorKey(hr), "");
  EXPECT_EQ(Texts(Info), "t / n / c / k / s");

  // Both relations empty: five empty texts. One configured: the process
  // container is read (this process uses nothing).
  SessionWithEmpty(
      {{"CadProcessProductRelType", ""}, {"CadProcessResourcesRelType", ""}});
  EXPECT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pProcess, &Info, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(Texts(Info), " /  /  /  / ");
  SessionWithEmpty({{"CadProcessProductRelType", "ProcProduct"},
                    {"CadProcessResourcesRelType", ""},
                    {"CadProcessProductLinkSubClass", "Process Product"}});
  Info.SetData("t", "n", "c", "k", "s");
  EXPECT_EQ(
      Outcome(KDNDocUtil::GetCatiaLinks(pProcess, &Info, NULL, FALSE, FALSE)),
      "ok");
  EXPECT_EQ(Texts(Info), " /  /  /  / ");
}

// ---- the loaded product nodes a document links to ----

TEST_F(DocUtilLinks, LinkedProductsByPathAreFilteredAndNewPartsLoaded) {
  Session({{"UseAllCatiaLinkTypes", "true"}});
  CATDocument *pA = SavedDoc("Part", OtherPath("A.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pA, "A")->m_bDirty = true;
  CATDocument *pB = SavedDoc("Part", OtherPath("B.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pB, "B");
  FileOnly("Part", OtherPath("C.CATPart"),
           "C"); // not in session, unknown: loaded
  FileOnly("Part", OtherPath("D.CATPart"),
           "D"); // not in session, known: not loaded
  FileNode("K-D", "D.CATPart", "CAD Part");
  FileOnly("Product", OtherPath("E.CATProduct"),
           "E"); // products are never loaded
  CATDocument *pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  for (const char *pcName :
       {"A.CATPart", "B.CATPart", "C.CATPart", "D.CATPart", "E.CATProduct"})
    pDrawing->AddLink("Downstream", OtherPath(pcName).c_str());
  pDrawing->AddLink("DesignTable",
                    OtherPath("A.CATPart").c_str()); // not followed

  struct Case {
    unsigned char bOnlyModified, bLoadNew;
    const char *pcParts;
    int iDocuments; // in the session afterwards
  };
  const Case Cases[] = {{0, 0, "A|B", 3}, {1, 0, "A", 3}, {0, 1, "A|B|C", 4}};
  for (const Case &c : Cases) {
    SCOPED_TRACE(c.pcParts);
    CATListValCATBaseUnknown_var Products;
    Products.Append(CATBaseUnknown_var());
    ASSERT_EQ(Outcome(KDNDocUtil::GetLinkedPsnNodesInSession(
                  pDrawing, &Products, FALSE, FALSE, c.bOnlyModified,
                  c.bLoadNew, TRUE)),
              "ok");
    std::vector<std::string> Names;
    for (int i = 1; i <= Products.Size(); i++)
      Names.push_back(
          kdn_test::Narrow(CATIProduct_var(Products[i])->GetPartNumber()));
    std::string Joined;
    for (const auto &Name : Names)
      Joined += (Joined.empty() ? "" : "|") + Name;
    EXPECT_EQ(Joined, c.pcParts);
    EXPECT_EQ(SessionCount(), c.iDocuments);
  }

  // Only the products whose document is shown in a window: B alone, and
  // with the modified filter too nothing (B is not modified).
  Interactive();
  ShowInWindow(pB);
  CATDocument *pSheet = SavedDoc("Drawing", ExMapPath("Sheet2.CATDrawing"));
  for (const char *pcName : {"A.CATPart", "B.CATPart"})
    pSheet->AddLink("Downstream", OtherPath(pcName).c_str());
  const struct {
    unsigned char bOnlyModified;
    const char *pcParts;
  } WindowCases[] = {{0, "B"}, {1, ""}};
  for (const auto &c : WindowCases) {
    SCOPED_TRACE(c.pcParts);
    CATListValCATBaseUnknown_var Products;
    ASSERT_EQ(Outcome(KDNDocUtil::GetLinkedPsnNodesInSession(
                  pSheet, &Products, FALSE, TRUE, c.bOnlyModified, FALSE,
                  TRUE)),
              "ok");
    std::string Joined;
    for (int i = 1; i <= Products.Size(); i++)
      Joined += (i > 1 ? "|" : "") +
                kdn_test::Narrow(CATIProduct_var(Products[i])->GetPartNumber());
    EXPECT_EQ(Joined, c.pcParts);
  }
}

TEST_F(DocUtilLinks,
       TheReadOnlyFilterFollowsTheExactSettingAndThePdmEditRight) {
  Session({{"UseAllCatiaLinkTypes", "true"}});
  CATDocument *pLocked = SavedDoc("Part", OtherPath("Locked.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pLocked, "Locked")->m_spFileNode =
      KDNDocUtilTestNode("K-L", "CAD Part", {{"KdnIsEditAllowed", "false"}});
  CATDocument *pOpen = SavedDoc("Part", OtherPath("Open.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pOpen, "Open")->m_spFileNode =
      KDNDocUtilTestNode("K-O", "CAD Part", {{"KdnIsEditAllowed", "true"}});
  CATDocument *pLocal = SavedDoc("Part", OtherPath("Local.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pLocal,
                                      "Local"); // no PDM file node: kept
  CATDocument *pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  for (const char *pcName : {"Locked.CATPart", "Open.CATPart", "Local.CATPart"})
    pDrawing->AddLink("Downstream", OtherPath(pcName).c_str());

  struct Case {
    const char *pcSetting; // null: none
    unsigned char bNoFilter;
    const char *pcParts;
  };
  const Case Cases[] = {{"true", 0, "Open|Local"},
                        {"TRUE", 0, "Locked|Open|Local"},
                        {"true ", 0, "Locked|Open|Local"},
                        {nullptr, 0, "Locked|Open|Local"},
                        {"true", 1, "Locked|Open|Local"}};
  for (const Case &c : Cases) {
    SCOPED_TRACE(c.pcSetting ? c.pcSetting : "<none>");
    UseSchema(
        true,
        c.pcSetting
            ? std::string(
                  "<setting name=\"IgnoreReadOnlyDocsAtUpdate\" value=\"") +
                  c.pcSetting + "\"/>"
            : "");
    CATListValCATBaseUnknown_var Products;
    ASSERT_EQ(
        Outcome(KDNDocUtil::GetLinkedPsnNodesInSession(
            pDrawing, &Products, FALSE, FALSE, FALSE, FALSE, c.bNoFilter)),
        "ok");
    std::string Joined;
    for (int i = 1; i <= Products.Size(); i++)
      Joined += (i > 1 ? "|" : "") +
                kdn_test::Narrow(CATIProduct_var(Products[i])->GetPartNumber());
    EXPECT_EQ(Joined, c.pcParts);
  }
}

// Through the links' PDM file nodes: the session document of each node's
// CATIA part number, once per link (no duplicates removed).
TEST_F(DocUtilLinks, LinkedProductsByPdmFileNodeFollowThePartNumber) {
  FileNode("K-BOLT", "Bolt.CATPart", "CAD Part", true, "PN-BOLT");
  FileNode("K-NUT", "Nut.CATPart", "CAD Part", true, "PN-NUT"); // not loaded
  CATDocument *pBolt = SavedDoc("Part", OtherPath("Bolt-local.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pBolt, "PN-BOLT");
  CATDocument *pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  pDrawing->AddLink("Downstream", "Bolt.CATPart");
  pDrawing->AddLink("Downstream", "Nut.CATPart");
  pDrawing->AddLink("Downstream", (m_ExMap / "sub" / "Bolt.CATPart").c_str());

  CATListValCATBaseUnknown_var Products;
  ASSERT_EQ(Outcome(KDNDocUtil::GetLinkedPsnNodesInSession(
                pDrawing, &Products, TRUE, FALSE, FALSE, FALSE, TRUE)),
            "ok");
  ASSERT_EQ(Products.Size(), 2);
  EXPECT_EQ(kdn_test::Narrow(CATIProduct_var(Products[1])->GetPartNumber()),
            "PN-BOLT");
  EXPECT_EQ(kdn_test::Narrow(CATIProduct_var(Products[2])->GetPartNumber()),
            "PN-BOLT");
  EXPECT_EQ(Outcome(KDNDocUtil::GetLinkedPsnNodesInSession(
                pDrawing, NULL, TRUE, FALSE, FALSE, FALSE, TRUE)),
            kdn_test::kAssertionFailed + "pLoaded3DPsnNodesInSession != NULL");
}

} // namespace
