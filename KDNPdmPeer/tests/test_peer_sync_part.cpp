// The store's answer to "synchronizePart": the records of a part's request
// made, kept and removed in the store and answered under their reply tags,
// hostile values round-tripping, all or nothing on a refused record, the
// scripted answers of the control keys (WORKING, a dialog, failed statuses,
// auto-numbering, a file to upload) and the session attributes the client
// reads for the synchronisation.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CATIDOMNodeList.h"
#include "KDNPdmPeerControl.h"
#include "KDNPdmPeerStore.h"
#include "StoreTestFixture.h"

namespace {

using store_test::ReadAll;
using store_test::WriteAll;

const char* const kPartNumber = "B&R <7>'s";
const char* const kPartNumberXml = "B&amp;R &lt;7&gt;'s";

// Part, file and design-table classes with the relations between them; a
// part with its product file holding two instances of a tube, the tube's
// design table.
const char* const kFixture =
    "<fixture name=\"syncpart\">"
    "<names key=\"id\" class=\"itemtype\" relation=\"itemtype\" relationship=\"relationship\" left=\"Left\" "
    "right=\"Right\" leftClass=\"Class1\" rightClass=\"Class2\"/>"
    "<user name=\"demo\" password=\"demo-Passw0rd\"/><database name=\"DemoDB\"/>"
    "<session name=\"UseBomPartStructure\" value=\"true\"/>"
    "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"true\"/>"
    "<session name=\"RollbackCadOnError\" value=\"true\"/>"
    "<session name=\"UseCatiaSpecificAttributes\" value=\"true\"/>"
    "<session name=\"kdnAutonameRule\" value=\"P-&amp;&lt;n&gt;\"/>"
    "<objectClass name=\"Part\" part=\"true\" subParts=\"true\"/>"
    "<objectClass name=\"CAD Product\" fileType=\"CATProduct\"/>"
    "<objectClass name=\"CAD Part\" fileType=\"CATPart\"/>"
    "<objectClass name=\"CAD Drawing\" fileType=\"CATDrawing\"/>"
    "<objectClass name=\"CAD DesignTable\" fileType=\"xls\"/>"
    "<relationClass name=\"Part Document\" left=\"Part\" right=\"CAD Product|CAD Part|CAD Drawing\"/>"
    "<relationClass name=\"CAD Structure\" left=\"CAD Product\" right=\"CAD Product|CAD Part\"/>"
    "<relationClass name=\"CAD DesignTableRel\" left=\"CAD Product|CAD Part\" right=\"CAD DesignTable\"/>"
    "<item key=\"P-1\" class=\"Part\" lockedBy=\"demo\"><info name=\"CatiaPartNumber\">Frame&amp;Co</info></item>"
    "<item key=\"F-1\" class=\"CAD Product\" lockedBy=\"demo\"><info name=\"CatiaPartNumber\">Frame&amp;Co</info>"
    "<file name=\"Frame.CATProduct\">frame</file></item>"
    "<item key=\"F-2\" class=\"CAD Part\"><info name=\"CatiaPartNumber\">Tube</info>"
    "<file name=\"Tube.CATPart\">tube</file></item>"
    "<item key=\"DT-1\" class=\"CAD DesignTable\"/>"
    "<relation key=\"S-P1\" class=\"Part Document\" left=\"P-1\" right=\"F-1\"/>"
    "<relation key=\"S-S1\" class=\"CAD Structure\" left=\"F-1\" right=\"F-2\">"
    "<info name=\"CatiaInstanceName\">Tube.1</info></relation>"
    "<relation key=\"S-S2\" class=\"CAD Structure\" left=\"F-1\" right=\"F-2\">"
    "<info name=\"CatiaInstanceName\">Tube&amp;2</info></relation>"
    "<relation key=\"S-D1\" class=\"CAD DesignTableRel\" left=\"F-2\" right=\"DT-1\"/>"
    "</fixture>";

std::string Replaced(std::string iText, const std::string& iWhat, const std::string& iBy) {
  const size_t at = iText.find(iWhat);
  if (at != std::string::npos) iText.replace(at, iWhat.size(), iBy);
  return iText;
}

// A parsed reply: its sections found by tag anywhere, as the client reads
// them, and its objects and relations.
struct Reply {
  store_test::Answer answer;
  CATIDOMElement_var root;
  CATIDOMDocument_var document;
  std::string text;

  std::vector<CATIDOMElement_var> All(const CATIDOMElement_var& iBelow, const char* iTag) const {
    std::vector<CATIDOMElement_var> found;
    CATIDOMNodeList_var list;
    if (!iBelow || FAILED(iBelow->GetElementsByTagName(iTag, list)) || !list) return found;
    unsigned int length = 0;
    list->GetLength(length);
    for (unsigned int i = 0; i < length; ++i) {
      CATIDOMNode_var node;
      list->Item(i, node);
      found.push_back(CATIDOMElement_var(node));
    }
    return found;
  }
  // The single element of the tag below iBelow (null when none or several).
  CATIDOMElement_var One(const char* iTag, const CATIDOMElement_var& iBelow = CATIDOMElement_var()) const {
    const std::vector<CATIDOMElement_var> found = All(!iBelow ? root : iBelow, iTag);
    return found.size() == 1 ? found[0] : CATIDOMElement_var();
  }
  std::string Status() const { return KDNPdmPeerText(One("transactionStatus")); }
  // A record below an element as "STATUS class key" ("" when absent).
  std::string Record(const CATIDOMElement_var& iBelow, const char* iTag) const {
    const CATIDOMElement_var record = One(iTag, iBelow);
    if (!record) return std::string();
    std::string text = KDNPdmPeerAttribute(record, "pdmStatus");
    for (const CATIDOMElement_var& node : KDNPdmPeerChildren(record, "pdmNode"))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(node, "a")) {
        const std::string name = KDNPdmPeerAttribute(a, "name");
        if (name == "itemtype" || name == "id") text += " " + KDNPdmPeerText(a);
      }
    return text;
  }
  std::string Key(const CATIDOMElement_var& iBelow, const char* iTag) const {
    const std::string record = Record(iBelow, iTag);
    return record.substr(record.rfind(' ') + 1);
  }
};

class PeerSyncPartTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    WriteAll(m_Root + "/syncpart.xml", kFixture);
    ASSERT_EQ(Admin({"seed", m_Root + "/syncpart.xml"}), 0) << m_AdminOutput;
    m_Session = Login();
    ASSERT_FALSE(m_Session.empty());
  }

  // The request of the fixture file: a new part with a new product file,
  // two auxiliary parts (one new, one existing), a new drawing and a
  // referenced file with a new and a deleted design table.
  std::string FullRequest(const std::string& iDialog = "") const {
    const std::string Text = ReadAll(store_test::SourceDir() + "/KDNPdmPeer/tests/sync_part_request.xml");
    return Replaced(Replaced(Text, "@SESSION@", m_Session), "@DIALOG@", iDialog);
  }
  // A request of a new part with its product file only.
  std::string SmallRequest(const std::string& iDialog = "", const std::string& iPartNumberXml = kPartNumberXml,
                           const std::string& iNodeDialog = "") const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\">"
           "<function name=\"synchronizePart\" information=\"false|false|true|false\" MoveRelsToCurrent=\"true\" "
           "sessionId=\"" + m_Session + "\"><partNumber>" + iPartNumberXml + "</partNumber>"
           "<mainPsnNodeForSync isBom=\"true\" >" + iNodeDialog +
           "<psnNode modified=\"true\" activated=\"true\" ><catiaProperties>"
           "<a name=\"CatiaPartNumber\">" + iPartNumberXml + "</a><a name=\"CatiaFileName\">" + iPartNumberXml +
           ".CATProduct</a></catiaProperties></psnNode>"
           "<partPdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"Part\" pdmInfo=\"-\" ></partPdmNodeForSync>"
           "<filePdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD Product\" pdmInfo=\"-\" >"
           "</filePdmNodeForSync></mainPsnNodeForSync><auxPsnNodesForSync></auxPsnNodesForSync>"
           "<auxDrwNodesForSync></auxDrwNodesForSync><auxCatalogNodesForSync></auxCatalogNodesForSync>"
           "<auxCATProcessNodesForSync></auxCATProcessNodesForSync><bomChildPsnNodesForSync>"
           "</bomChildPsnNodesForSync><refCatiaFileNodesForSync></refCatiaFileNodesForSync>" + iDialog +
           "</function></request>\n";
  }

  // A request of the existing part "Frame&Co" whose one auxiliary node, the
  // instance "Tube.1", now shows the document of its file record iFile: its
  // relation iRelation is to be moved (the record naming the right end
  // iRight the client saw, when not empty).
  std::string MoveRequest(const std::string& iFile, const std::string& iRelation,
                          const std::string& iRight = std::string()) const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request><function name=\"synchronizePart\" "
           "information=\"false|false|true|false\" MoveRelsToCurrent=\"true\" sessionId=\"" + m_Session +
           "\"><partNumber>Frame&amp;Co</partNumber><mainPsnNodeForSync isBom=\"false\" ><psnNode><catiaProperties>"
           "<a name=\"CatiaPartNumber\">Frame&amp;Co</a></catiaProperties></psnNode>"
           "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Product\" pdmInfo=\"-\" ><pdmNode>"
           "<a name=\"itemtype\">CAD Product</a><a name=\"id\">F-1</a></pdmNode></filePdmNodeForSync>"
           "</mainPsnNodeForSync><auxPsnNodesForSync><auxPsnNodeForSync ><psnNode><catiaProperties>"
           "<a name=\"CatiaPartNumber\">Bolt</a><a name=\"CatiaFileName\">Bolt.CATPart</a></catiaProperties>"
           "</psnNode><psnInstanceInformation><catiaProperties><a name=\"CatiaInstanceName\">Tube.1</a>"
           "</catiaProperties></psnInstanceInformation>" + iFile +
           "<structRelPdmNodeForSync pdmStatus=\"TO_BE_MOVED\" pdmClass=\"CAD Structure\" pdmInfo=\"-\" ><pdmNode>"
           "<a name=\"itemtype\">CAD Structure</a><a name=\"id\">" + iRelation + "</a>" +
           (iRight.empty() ? std::string() : "<a name=\"Left\">F-1</a><a name=\"Right\">" + iRight + "</a>") +
           "</pdmNode></structRelPdmNodeForSync></auxPsnNodeForSync></auxPsnNodesForSync>"
           "<refCatiaFileNodesForSync></refCatiaFileNodesForSync></function></request>\n";
  }

  Reply Send(const std::string& iRequest, int* oExit = nullptr) {
    Request(iRequest);
    std::remove(InXmap("KDNSynchronizePartResponse.xml").c_str());
    const int Exit = Run(SoapAs("SynchronizePart", "demo", store_test::kDemoPassword));
    if (oExit) *oExit = Exit;
    Reply R;
    R.text = ReadAll(InXmap("KDNSynchronizePartResponse.xml"));
    R.answer = store_test::Read(InXmap("KDNSynchronizePartResponse.xml"));
    std::string Problem;
    if (KDNPdmPeerParse(R.text, "reply", R.document, Problem)) R.document->GetDocumentElement(R.root);
    return R;
  }

  // The store's items and relations ("item KEY ...", "relation KEY ..."
  // lines of the dump) and its consistency.
  std::string Dump() {
    EXPECT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
    return m_AdminOutput;
  }
  size_t Count(const std::string& iWhat) {
    const std::string Text = Dump();
    size_t Found = 0;
    for (size_t At = Text.find(iWhat); At != std::string::npos; At = Text.find(iWhat, At + 1)) ++Found;
    return Found;
  }

  std::string m_Session;
};

// Every record of the request is answered under its reply tag: new items and
// relations for the NOT_IN_PDM records, the EXISTING ones kept, the deleted
// design table's relation removed; "&", "<" and "'" come back as sent.
TEST_F(PeerSyncPartTest, ANewPartIsMadeWithItsDocumentsRelationsAndDesignTables) {
  const size_t ItemsBefore = Count("\nitem ");
  int Exit = -1;
  Reply R = Send(FullRequest(), &Exit);
  ASSERT_EQ(Exit, 0) << R.text;
  ASSERT_TRUE(!!R.root) << R.text;
  EXPECT_EQ(R.Status(), "SUCCEEDED") << R.text;
  EXPECT_TRUE(R.answer.errors.empty()) << R.text;

  // The main node: a new part and a new product file, related.
  const CATIDOMElement_var Main = R.One("mainPsnNodeForSync");
  ASSERT_TRUE(!!Main) << R.text;
  const std::string Part = R.Key(Main, "partPdmNodeForSync"), File = R.Key(Main, "mainFilePdmNodeForSync");
  EXPECT_EQ(R.Record(Main, "partPdmNodeForSync"), "NEW_IN_TRANSACTION Part " + Part);
  EXPECT_EQ(R.Record(Main, "mainFilePdmNodeForSync"), "NEW_IN_TRANSACTION CAD Product " + File);
  auto& PartInfo = R.answer.info[Part];
  EXPECT_EQ(PartInfo["CatiaPartNumber"], kPartNumber);
  EXPECT_EQ(PartInfo["CatiaNomenclature"], "Bracket & rail");
  EXPECT_EQ(PartInfo["KdnIsEditAllowed"], "true") << "the creator holds the new items";
  EXPECT_EQ(R.answer.info[File]["CatiaFileName"], std::string(kPartNumber) + ".CATProduct");

  // The auxiliary parts: keyed as sent, a new file and an existing one, each
  // with a new structure relation below the new product file.
  const std::vector<CATIDOMElement_var> Aux = R.All(R.One("auxPsnNodesForSync"), "auxPsnNodeForSync");
  ASSERT_EQ(Aux.size(), 2u) << R.text;
  std::vector<std::string> Keys, Names, Relations;
  for (const CATIDOMElement_var& Node : Aux) {
    Keys.push_back(KDNPdmPeerText(R.One("a", R.One("psnNode", Node))));
    Names.push_back(KDNPdmPeerText(R.One("a", R.One("psnInstanceInformation", Node))));
    Relations.push_back(R.Key(Node, "structRelPdmNodeForSync"));
    EXPECT_EQ(R.Record(Node, "structRelPdmNodeForSync").rfind("NEW_IN_TRANSACTION CAD Structure ", 0), 0u);
  }
  EXPECT_EQ(Keys, (std::vector<std::string>{"Bolt&Nut", "Tube"}));
  EXPECT_EQ(Names, (std::vector<std::string>{"Bolt&Nut.1", "Tube'3"}));
  const std::string Bolt = R.Key(Aux[0], "auxFilePdmNodeForSync");
  EXPECT_EQ(R.Record(Aux[0], "auxFilePdmNodeForSync"), "NEW_IN_TRANSACTION CAD Part " + Bolt);
  EXPECT_EQ(R.Record(Aux[1], "auxFilePdmNodeForSync"), "EXISTING CAD Part F-2");
  auto& BoltRelation = R.answer.info[Relations[0]];
  EXPECT_EQ(BoltRelation["Left"], File);
  EXPECT_EQ(BoltRelation["Right"], Bolt);
  EXPECT_EQ(BoltRelation["CatiaInstanceName"], "Bolt&Nut.1");
  EXPECT_EQ(BoltRelation["CatiaMatrix41"], "5");
  EXPECT_EQ(R.answer.info[Relations[1]]["Right"], "F-2");
  EXPECT_EQ(R.answer.info[Relations[1]]["CatiaInstanceName"], "Tube'3");
  // Each with the name its instance had in the request: the client finds
  // the instance by it.
  EXPECT_EQ(BoltRelation["OrigCatiaInstanceName"], "Bolt&Nut.1");
  EXPECT_EQ(R.answer.info[Relations[1]]["OrigCatiaInstanceName"], "Tube'3");

  // The drawing keyed by its file name; the referenced file kept, its new
  // design table made and related, the deleted one's relation gone.
  const CATIDOMElement_var Drawing = R.One("auxDrwNodeForSync");
  EXPECT_EQ(KDNPdmPeerText(R.One("a", R.One("drwNode", Drawing))), std::string(kPartNumber) + ".CATDrawing");
  EXPECT_EQ(R.Record(Drawing, "auxFilePdmNodeForSync").rfind("NEW_IN_TRANSACTION CAD Drawing ", 0), 0u);
  const CATIDOMElement_var Referenced = R.One("refCatiaFileNodeForSync", R.One("refCatiaFileNodesForSync"));
  EXPECT_EQ(R.Record(Referenced, "filePdmObj"), "EXISTING CAD Part F-2");
  const std::vector<CATIDOMElement_var> Tables = R.All(R.One("designTableInfosForSync_All"), "designTableInfoForSync");
  ASSERT_EQ(Tables.size(), 1u) << R.text;
  EXPECT_EQ(KDNPdmPeerAttribute(R.One("cadDesignTable", Tables[0]), "fileName"), "Sizes&Co.xls");
  const std::string Table = R.Key(Tables[0], "designTablePdmObj");
  EXPECT_EQ(R.Record(Tables[0], "designTablePdmObj"), "NEW_IN_TRANSACTION CAD DesignTable " + Table);
  EXPECT_EQ(R.answer.info[Table]["CatiaFileName"], "Sizes&Co.xls") << "the name the client renames the sheet to";
  EXPECT_EQ(R.answer.info[R.Key(Tables[0], "designTablePdmRel")]["Left"], "F-2");
  EXPECT_EQ(KDNPdmPeerText(R.One("relationToDelete")), "S-D1");

  // The store after it: five new items (part, product, bolt, drawing,
  // design table), the part related to its file, the old relation gone.
  EXPECT_EQ(Count("\nitem "), ItemsBefore + 5);
  const std::string Store = Dump();
  EXPECT_EQ(Store.find("S-D1"), std::string::npos) << Store;
  EXPECT_NE(Store.find("consistent"), std::string::npos) << Store;
  bool PartToFile = false;
  for (const std::string& Key : R.answer.relations)
    PartToFile = PartToFile || (R.answer.info[Key]["Left"] == Part && R.answer.info[Key]["Right"] == File &&
                                R.answer.info[Key]["itemtype"] == "Part Document");
  EXPECT_TRUE(PartToFile) << R.text;
}

// The client lists the part's own new file again among the referenced
// files (with its design tables), and outside the BOM it sends the main
// node's part record all the same: one CATIA file is one file item, and the
// design table hangs below it.
TEST_F(PeerSyncPartTest, TheMainFileListedAgainAsAReferencedFileIsMadeOnce) {
  const std::string Referenced =
      std::string("<refCatiaFileNodesForSync><refCatiaFileNodeForSync><psnNode><catiaProperties>"
                  "<a name=\"CatiaPartNumber\">") + kPartNumberXml + "</a><a name=\"CatiaFileName\">" + kPartNumberXml +
      ".CATProduct</a></catiaProperties></psnNode>"
      "<filePdmObj pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD Product\" pdmInfo=\"-\" ></filePdmObj>"
      "<designTableMgrForSync><designTableInfosForSync_New><designTableInfoForSync>"
      "<catiaDesignTable pdmObjName=\"Sizes\" fileName=\"Sizes.xls\"/>"
      "<designTablePdmRel pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD DesignTableRel\" pdmInfo=\"-\" ></designTablePdmRel>"
      "<designTablePdmObj pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD DesignTable\" pdmInfo=\"-\" ></designTablePdmObj>"
      "</designTableInfoForSync></designTableInfosForSync_New></designTableMgrForSync>"
      "</refCatiaFileNodeForSync></refCatiaFileNodesForSync>";
  const struct {
    const char* what;
    const char* information;
    const char* mainNode;
    size_t newItems;  // besides the file and the design table
  } Cases[] = {{"a new part", "false|false|true|false", "<mainPsnNodeForSync isBom=\"true\" >", 1},
               {"a CATIA file outside the BOM", "false|false|true|false", "<mainPsnNodeForSync isBom=\"false\" >", 0},
               {"a session without BOM", "false|false|false|false", "<mainPsnNodeForSync isBom=\"false\" >", 0}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    const std::string Request = Replaced(
        Replaced(Replaced(SmallRequest("", kPartNumberXml, "<d class=\"Part\"><a name=\"Material\">Tin</a></d>"),
                          "<refCatiaFileNodesForSync></refCatiaFileNodesForSync>", Referenced),
                 "<mainPsnNodeForSync isBom=\"true\" >", c.mainNode),
        "information=\"false|false|true|false\"", std::string("information=\"") + c.information + "\"");
    ASSERT_NE(Request.find(c.information), std::string::npos);
    ASSERT_NE(Request.find(Referenced), std::string::npos);
    ASSERT_NE(Request.find(c.mainNode), std::string::npos);
    const size_t ItemsBefore = Count("\nitem ");
    Reply R = Send(Request);
    ASSERT_EQ(R.Status(), "SUCCEEDED") << R.text;
    const CATIDOMElement_var Main = R.One("mainPsnNodeForSync");
    const std::string File = R.Key(Main, "mainFilePdmNodeForSync");
    EXPECT_EQ(R.Record(R.One("refCatiaFileNodeForSync"), "filePdmObj"), "NEW_IN_TRANSACTION CAD Product " + File);
    const CATIDOMElement_var Table = R.One("designTableInfoForSync");
    EXPECT_EQ(R.answer.info[R.Key(Table, "designTablePdmRel")]["Left"], File);
    EXPECT_EQ(Count("\nitem "), ItemsBefore + 2 + c.newItems);
    EXPECT_EQ(std::count(R.answer.objects.begin(), R.answer.objects.end(), File), 1) << R.text;
    if (c.newItems == 0) {
      // Nothing stands for the part: its record comes back as sent, and the
      // answer of its class goes to the file.
      EXPECT_EQ(R.Record(Main, "partPdmNodeForSync"), "NOT_IN_PDM");
      EXPECT_EQ(R.answer.info[File]["Material"], "Tin");
    }
  }
}

// Existing records stay, TO_BE_DELETED relations go by key, surplus
// instances by name; the CAD names of the request are read and echoed.
TEST_F(PeerSyncPartTest, ExistingRecordsStayAndDeletedRelationsGoInTheCadNaming) {
  const std::string Request =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request><function name=\"synchronizePart\" "
      "information=\"false|false|true|false\" sessionId=\"" + m_Session + "\"><partNumber>Frame&amp;Co</partNumber>"
      "<mainPsnNodeForSync isBom=\"true\" ><psnNode><cadProperties><a name=\"CadPartNumber\">Frame&amp;Co</a>"
      "</cadProperties></psnNode>"
      "<partPdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"Part\" pdmInfo=\"-\" ><pdmNode>"
      "<a name=\"itemtype\">Part</a><a name=\"id\">P-1</a></pdmNode></partPdmNodeForSync>"
      "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Product\" pdmInfo=\"-\" ><pdmNode>"
      "<a name=\"itemtype\">CAD Product</a><a name=\"id\">F-1</a></pdmNode></filePdmNodeForSync>"
      "</mainPsnNodeForSync><auxPsnNodesForSync>"
      "<auxPsnNodeForSync ><psnNode><cadProperties><a name=\"CadPartNumber\">Tube</a></cadProperties></psnNode>"
      "<psnInstanceInformation><cadProperties><a name=\"CadInstanceName\">Tube.1</a></cadProperties>"
      "</psnInstanceInformation>"
      "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Part\" pdmInfo=\"-\" ><pdmNode>"
      "<a name=\"itemtype\">CAD Part</a><a name=\"id\">F-2</a></pdmNode></filePdmNodeForSync>"
      "<structRelPdmNodeForSync pdmStatus=\"TO_BE_DELETED\" pdmClass=\"CAD Structure\" pdmInfo=\"-\" ><pdmNode>"
      "<a name=\"itemtype\">CAD Structure</a><a name=\"id\">S-S1</a></pdmNode></structRelPdmNodeForSync>"
      "</auxPsnNodeForSync>"
      "<surplusAuxPsnNodeForSync><psnInstanceInformation><cadProperties><a name=\"CadInstanceName\">DELETED</a>"
      "<a name=\"CadUnit\">DELETED</a></cadProperties></psnInstanceInformation>"
      "<structRelPdmNodeForSync pdmStatus=\"TO_BE_DELETED\" pdmClass=\"-\" pdmInfo=\"-\"><pdmNode><cadProperties>"
      "<a name=\"CadInstanceName\">Tube&amp;2</a></cadProperties></pdmNode></structRelPdmNodeForSync>"
      "</surplusAuxPsnNodeForSync></auxPsnNodesForSync>"
      "<refCadFileNodesForSync></refCadFileNodesForSync></function></request>\n";
  const size_t ItemsBefore = Count("\nitem ");
  Reply R = Send(Request);
  ASSERT_TRUE(!!R.root) << R.text;
  EXPECT_EQ(R.Status(), "SUCCEEDED") << R.text;
  EXPECT_EQ(R.Record(R.One("mainPsnNodeForSync"), "partPdmNodeForSync"), "EXISTING Part P-1");
  EXPECT_EQ(R.Record(R.One("mainPsnNodeForSync"), "mainFilePdmNodeForSync"), "EXISTING CAD Product F-1");
  const CATIDOMElement_var Aux = R.One("auxPsnNodeForSync");
  EXPECT_EQ(R.Record(Aux, "auxFilePdmNodeForSync"), "EXISTING CAD Part F-2");
  EXPECT_EQ(R.Record(Aux, "structRelPdmNodeForSync"), "TO_BE_DELETED");
  const CATIDOMElement_var Instance = R.One("a", R.One("cadProperties", R.One("psnInstanceInformation", Aux)));
  EXPECT_EQ(KDNPdmPeerAttribute(Instance, "name"), "CadInstanceName");
  EXPECT_EQ(KDNPdmPeerText(Instance), "Tube.1");
  EXPECT_TRUE(!!R.One("refCadFileNodesForSync")) << "the section comes back under the request's name";
  std::vector<std::string> Deleted;
  for (const CATIDOMElement_var& E : R.All(R.root, "relationToDelete")) Deleted.push_back(KDNPdmPeerText(E));
  EXPECT_EQ(Deleted, (std::vector<std::string>{"S-S1", "S-S2"}));

  const std::string Store = Dump();
  EXPECT_EQ(Store.find("S-S1"), std::string::npos);
  EXPECT_EQ(Store.find("S-S2"), std::string::npos);
  EXPECT_NE(Store.find("S-P1"), std::string::npos);
  EXPECT_EQ(Count("\nitem "), ItemsBefore);
}

// A seeded relation the request keeps comes back with its current instance
// name as the original one, once given and then kept.
TEST_F(PeerSyncPartTest, AKeptSeededRelationIsAnsweredWithItsOriginalInstanceName) {
  const std::string Request =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request><function name=\"synchronizePart\" "
      "information=\"false|false|true|false\" sessionId=\"" + m_Session + "\"><partNumber>Frame&amp;Co</partNumber>"
      "<mainPsnNodeForSync isBom=\"false\" ><psnNode><catiaProperties><a name=\"CatiaPartNumber\">Frame&amp;Co</a>"
      "</catiaProperties></psnNode>"
      "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Product\" pdmInfo=\"-\" ><pdmNode>"
      "<a name=\"itemtype\">CAD Product</a><a name=\"id\">F-1</a></pdmNode></filePdmNodeForSync>"
      "</mainPsnNodeForSync><auxPsnNodesForSync>"
      "<auxPsnNodeForSync ><psnNode><catiaProperties><a name=\"CatiaPartNumber\">Tube</a></catiaProperties>"
      "</psnNode><psnInstanceInformation><catiaProperties><a name=\"CatiaInstanceName\">Tube.1</a>"
      "</catiaProperties></psnInstanceInformation>"
      "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Part\" pdmInfo=\"-\" ><pdmNode>"
      "<a name=\"itemtype\">CAD Part</a><a name=\"id\">F-2</a></pdmNode></filePdmNodeForSync>"
      "<structRelPdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Structure\" pdmInfo=\"-\" ><pdmNode>"
      "<a name=\"itemtype\">CAD Structure</a><a name=\"id\">S-S1</a></pdmNode></structRelPdmNodeForSync>"
      "</auxPsnNodeForSync></auxPsnNodesForSync>"
      "<refCatiaFileNodesForSync></refCatiaFileNodesForSync></function></request>\n";
  for (int Pass = 1; Pass <= 2; Pass++) {
    SCOPED_TRACE(Pass);
    Reply R = Send(Request);
    ASSERT_TRUE(!!R.root) << R.text;
    EXPECT_EQ(R.Status(), "SUCCEEDED") << R.text;
    EXPECT_EQ(R.Record(R.One("auxPsnNodeForSync"), "structRelPdmNodeForSync"), "EXISTING CAD Structure S-S1");
    EXPECT_EQ(R.answer.info["S-S1"]["CatiaInstanceName"], "Tube.1") << R.text;
    EXPECT_EQ(R.answer.info["S-S1"]["OrigCatiaInstanceName"], "Tube.1") << R.text;
  }
}

// An instance that now shows another document (a replaced or renamed one)
// keeps its relation: a TO_BE_MOVED record's relation leads from the main
// file to the node's file, its key and instance entries as they were, and is
// answered EXISTING. A moved relation that is unknown or not the main
// file's takes everything back.
TEST_F(PeerSyncPartTest, AMovedRelationLeadsToTheNodesFileAndKeepsItsKey) {
  const auto Request = [this](const std::string& iFile, const std::string& iRelation) {
    return MoveRequest(iFile, iRelation);
  };
  const std::string NewFile =
      "<filePdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD Part\" pdmInfo=\"-\" ></filePdmNodeForSync>";
  const std::string Before = Dump();
  struct {
    const char* what;
    std::string relation, message;
  } Refused[] = {{"an unknown relation", "S-S9", "The relation \"S-S9\""},
                 {"another file's relation", "S-D1", "does not start at F-1"}};
  for (const auto& c : Refused) {
    Reply R = Send(Request(NewFile, c.relation));
    EXPECT_EQ(R.Status(), "FAILED") << c.what << ": " << R.text;
    ASSERT_EQ(R.answer.errors.size(), 1u) << c.what << ": " << R.text;
    EXPECT_NE(R.answer.errors[0].find(c.message), std::string::npos) << c.what << ": " << R.answer.errors[0];
    EXPECT_EQ(Dump(), Before) << c.what;
  }

  Reply R = Send(Request(NewFile, "S-S1"));
  ASSERT_EQ(R.Status(), "SUCCEEDED") << R.text;
  const CATIDOMElement_var Aux = R.One("auxPsnNodeForSync");
  const std::string File = R.Key(Aux, "auxFilePdmNodeForSync");
  EXPECT_EQ(R.Record(Aux, "auxFilePdmNodeForSync"), "NEW_IN_TRANSACTION CAD Part " + File);
  EXPECT_EQ(R.Record(Aux, "structRelPdmNodeForSync"), "EXISTING CAD Structure S-S1");
  EXPECT_EQ(R.answer.info["S-S1"]["Right"], File) << R.text;
  EXPECT_EQ(R.answer.info["S-S1"]["CatiaInstanceName"], "Tube.1") << R.text;
  EXPECT_TRUE(R.All(R.root, "relationToDelete").empty()) << R.text;
  const std::string Store = Dump();
  EXPECT_NE(Store.find("relation S-S1 CAD Structure F-1 -> " + File), std::string::npos) << Store;
  EXPECT_NE(Store.find("relation S-S2 CAD Structure F-1 -> F-2"), std::string::npos) << Store;
}

// A move record names the right end the client saw. One the store no longer
// holds (another user re-pointed the relation) is refused whole, naming the
// relation; one that the store already leads to the target (the same move,
// sent again after its answer was lost) is no conflict.
TEST_F(PeerSyncPartTest, AMoveOfARelationRePointedMeanwhileIsRefused) {
  const auto Request = [this](const std::string& iFile, const std::string& iRelation, const std::string& iRight) {
    return MoveRequest(iFile, iRelation, iRight);
  };
  Reply Moved = Send(Request(
      "<filePdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD Part\" pdmInfo=\"-\" ></filePdmNodeForSync>",
      "S-S1", "F-2"));
  ASSERT_EQ(Moved.Status(), "SUCCEEDED") << Moved.text;
  const std::string File = Moved.Key(Moved.One("auxPsnNodeForSync"), "auxFilePdmNodeForSync");
  const std::string Existing = "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Part\" pdmInfo=\"-\" >"
                               "<pdmNode><a name=\"itemtype\">CAD Part</a><a name=\"id\">" + File +
                               "</a></pdmNode></filePdmNodeForSync>";
  const std::string Before = Dump();
  ASSERT_NE(Before.find("relation S-S1 CAD Structure F-1 -> " + File), std::string::npos) << Before;

  // Sent again: the relation leads there already.
  Reply Again = Send(Request(Existing, "S-S1", "F-2"));
  EXPECT_EQ(Again.Status(), "SUCCEEDED") << Again.text;
  EXPECT_EQ(Dump(), Before);

  // The instance "Tube&2" was seen leading to F-9, the store leads it to F-2.
  Reply Refused = Send(Request(Existing, "S-S2", "F-9"));
  EXPECT_EQ(Refused.Status(), "FAILED") << Refused.text;
  ASSERT_EQ(Refused.answer.errors.size(), 1u) << Refused.text;
  EXPECT_EQ(Refused.answer.errors[0],
            "The request moves the relation S-S2 (instance \"Tube&2\") away from F-9, but in PDM it leads to F-2 "
            "now: it was changed since it was loaded. Load the structure again, then update it.");
  EXPECT_TRUE(Refused.answer.objects.empty());
  EXPECT_EQ(Dump(), Before);
}

// A refused record takes everything back: FAILED with the reason, the store
// as before.
TEST_F(PeerSyncPartTest, ARefusedRecordFailsTheTransactionAndChangesNothing) {
  struct {
    const char* what;
    std::string from, to, message;
  } Cases[] = {
      {"unknown class", "pdmClass=\"CAD Drawing\"", "pdmClass=\"Blueprint\"", "The class \"Blueprint\" is unknown."},
      {"unknown existing key", "<a name=\"id\">F-2</a><a name=\"PdmPartNumber\">",
       "<a name=\"id\">F-9</a><a name=\"PdmPartNumber\">", "F-9"},
      {"relation the class does not allow", "pdmClass=\"CAD DesignTableRel\" pdmInfo=\"-\" ></designTablePdmRel>",
       "pdmClass=\"Part Document\" pdmInfo=\"-\" ></designTablePdmRel>", "cannot join"},
  };
  const std::string Before = Dump();
  for (const auto& c : Cases) {
    const std::string Request = Replaced(FullRequest(), c.from, c.to);
    ASSERT_NE(Request, FullRequest()) << c.what;
    Reply R = Send(Request);
    EXPECT_EQ(R.Status(), "FAILED") << c.what << ": " << R.text;
    ASSERT_EQ(R.answer.errors.size(), 1u) << c.what << ": " << R.text;
    EXPECT_NE(R.answer.errors[0].find(c.message), std::string::npos) << c.what << ": " << R.answer.errors[0];
    EXPECT_FALSE(R.One("mainPsnNodeForSync")) << c.what;
    EXPECT_TRUE(R.answer.objects.empty()) << c.what;
    EXPECT_EQ(Dump(), Before) << c.what;
  }
}

// The scripted answers of one part number, from the peer folder's control
// file and from the store's hooks.
TEST_F(PeerSyncPartTest, WorkingPassesAreAnsweredFirstAndChangeNothing) {
  Control(std::string("syncWorking = ") + kPartNumber + " | 2\nsyncWorking = Other | 5\n");
  const size_t ItemsBefore = Count("\nitem ");
  for (int Pass = 1; Pass <= 2; ++Pass) {
    Reply R = Send(SmallRequest());
    EXPECT_EQ(R.Status(), "WORKING") << Pass << ": " << R.text;
    EXPECT_FALSE(R.One("mainPsnNodeForSync"));
    EXPECT_EQ(Count("\nitem "), ItemsBefore) << Pass;
  }
  Reply Done = Send(SmallRequest());
  EXPECT_EQ(Done.Status(), "SUCCEEDED") << Done.text;
  EXPECT_EQ(Count("\nitem "), ItemsBefore + 2);
  // Another part number has its own count; a hook works as the control
  // file does.
  Control("");
  ASSERT_EQ(Admin({"inject", "SynchronizePart", "syncWorking = Lone&Part | 1"}), 0) << m_AdminOutput;
  EXPECT_EQ(Send(SmallRequest("", "Lone&amp;Part")).Status(), "WORKING");
  EXPECT_EQ(Send(SmallRequest("", "Lone&amp;Part")).Status(), "SUCCEEDED");
}

// WAITING_FOR_USER with the dialog's class and defaults until a request
// carries the answer; then the part is made of that class with the answer's
// attributes. A cancelled transaction answers CANCELLED_BY_USER.
TEST_F(PeerSyncPartTest, ADialogIsAskedForUntilTheUserAnswersIt) {
  Control(std::string("syncDialog = ") + kPartNumber + " | Part | Description=Bolts & <nuts> | Maker=O'Neil\n");
  const size_t ItemsBefore = Count("\nitem ");
  for (const std::string& Empty : {std::string(), std::string("<dialogFromUser pdmInfo=\"\"><d></d></dialogFromUser>")}) {
    Reply Ask = Send(SmallRequest(Empty));
    EXPECT_EQ(Ask.Status(), "WAITING_FOR_USER") << Ask.text;
    const CATIDOMElement_var Dialog = Ask.One("dialogToUser");
    ASSERT_TRUE(!!Dialog) << Ask.text;
    EXPECT_EQ(KDNPdmPeerAttribute(Dialog, "pdmClass"), "Part");
    std::map<std::string, std::string> Defaults;
    for (const CATIDOMElement_var& A : Ask.All(Ask.One("d", Dialog), "a"))
      Defaults[KDNPdmPeerAttribute(A, "name")] = KDNPdmPeerText(A);
    EXPECT_EQ(Defaults, (std::map<std::string, std::string>{{"Description", "Bolts & <nuts>"}, {"Maker", "O'Neil"}}));
    EXPECT_EQ(Count("\nitem "), ItemsBefore);
  }

  Reply Cancelled = Send(SmallRequest("<dialogFromUser pdmInfo=\"TRANSACTION_CANCELLED\"><d><a name=\"Maker\">x</a>"
                                      "</d></dialogFromUser>"));
  EXPECT_EQ(Cancelled.Status(), "CANCELLED_BY_USER") << Cancelled.text;
  EXPECT_EQ(Count("\nitem "), ItemsBefore);

  Reply Answered = Send(SmallRequest("<dialogFromUser pdmInfo=\"\"><d><a name=\"Description\">Mine &amp; &lt;yours&gt;"
                                     "</a><a name=\"Maker\">O'Neil</a></d></dialogFromUser>"));
  EXPECT_EQ(Answered.Status(), "SUCCEEDED") << Answered.text;
  const std::string Part = Answered.Key(Answered.One("mainPsnNodeForSync"), "partPdmNodeForSync");
  EXPECT_EQ(Answered.answer.info[Part]["Description"], "Mine & <yours>");
  EXPECT_EQ(Answered.answer.info[Part]["Maker"], "O'Neil");
  EXPECT_EQ(Answered.answer.info[Part]["itemtype"], "Part");
  EXPECT_EQ(Answered.answer.info[Answered.Key(Answered.One("mainPsnNodeForSync"), "mainFilePdmNodeForSync")]
                                ["Description"],
            "") << "the answer goes to the part only";

  // An answer pre-filled in the node's element needs no dialog: it goes to
  // the new item of its class (else to the file).
  const struct {
    const char* dialogClass;
    bool toPart;
  } Prefilled[] = {{"CAD Product", false}, {"Part", true}, {"Other", false}};
  for (const auto& c : Prefilled) {
    Reply R = Send(SmallRequest("", kPartNumberXml,
                                std::string("<d class=\"") + c.dialogClass + "\"> <a name=\"item_number\">" +
                                    kPartNumberXml + "</a><a name=\"Material\">Steel &amp; tin</a></d>"));
    EXPECT_EQ(R.Status(), "SUCCEEDED") << c.dialogClass << ": " << R.text;
    const CATIDOMElement_var Main = R.One("mainPsnNodeForSync");
    auto& PartValues = R.answer.info[R.Key(Main, "partPdmNodeForSync")];
    auto& FileValues = R.answer.info[R.Key(Main, "mainFilePdmNodeForSync")];
    auto& Target = c.toPart ? PartValues : FileValues;
    auto& Other = c.toPart ? FileValues : PartValues;
    EXPECT_EQ(Target["Material"], "Steel & tin") << c.dialogClass;
    EXPECT_EQ(Target["item_number"], kPartNumber) << c.dialogClass;
    EXPECT_EQ(Other.count("Material"), 0u) << c.dialogClass;
  }
}

TEST_F(PeerSyncPartTest, ScriptedStatusesRenamesAndUploadsAreAnswered) {
  struct {
    const char* control;
    const char* status;
    const char* message;
  } Failures[] = {
      {"syncStatus = B&R <7>'s | CHECK_FAILED | Not released & <locked>", "CHECK_FAILED", "Not released & <locked>"},
      {"syncStatus = B&R <7>'s | FAILED_SESSIONTIMEOUT", "FAILED_SESSIONTIMEOUT", nullptr},
      {"syncStatus = B&R <7>'s | FAILED | The server gave up", "FAILED", "The server gave up"},
      // The fourth call of the action only.
      {"[SynchronizePart#4]\nsyncStatus = B&R <7>'s | FAILED", "FAILED", nullptr},
  };
  const size_t ItemsBefore = Count("\nitem ");
  for (const auto& c : Failures) {
    Control(c.control);
    Reply R = Send(SmallRequest());
    EXPECT_EQ(R.Status(), c.status) << c.control << ": " << R.text;
    EXPECT_EQ(R.answer.errors, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>())
        << c.control;
    EXPECT_EQ(Count("\nitem "), ItemsBefore) << c.control;
  }
  // Only the fourth call was scripted by the last case.
  EXPECT_EQ(Send(SmallRequest()).Status(), "SUCCEEDED");

  // Auto-numbering renames the part and its file; the file to upload is
  // answered as the control file names it.
  Control("syncRename = B&R <7>'s | AUTO&<0001>\nsyncUpload = B&R <7>'s | Bolt&Nut\n");
  Reply R = Send(SmallRequest());
  ASSERT_EQ(R.Status(), "SUCCEEDED") << R.text;
  EXPECT_EQ(KDNPdmPeerText(R.One("catiaFileToUpload")), "Bolt&Nut");
  const CATIDOMElement_var Main = R.One("mainPsnNodeForSync");
  std::map<std::string, std::string> PartNode;
  for (const CATIDOMElement_var& A : R.All(R.One("pdmNode", R.One("partPdmNodeForSync", Main)), "a"))
    PartNode[KDNPdmPeerAttribute(A, "name")] = KDNPdmPeerText(A);
  EXPECT_EQ(PartNode["PdmPartNumber"], "AUTO&<0001>");
  EXPECT_EQ(R.answer.info[R.Key(Main, "partPdmNodeForSync")]["CatiaPartNumber"], "AUTO&<0001>");
  EXPECT_EQ(R.answer.info[R.Key(Main, "mainFilePdmNodeForSync")]["CatiaPartNumber"], "AUTO&<0001>");

  // A create dialog and an upload asked for together, once: the client
  // registers the file with the user's answer and asks again.
  Control("syncUploadDialog = B&R <7>'s | CAD <Part> | Bolt&Nut\n");
  const size_t ItemsBeforeAsk = Count("\nitem ");
  Reply Ask = Send(SmallRequest());
  ASSERT_EQ(Ask.Status(), "WORKING") << Ask.text;
  EXPECT_EQ(KDNPdmPeerAttribute(Ask.One("dialogToUser"), "pdmClass"), "CAD <Part>") << Ask.text;
  EXPECT_TRUE(Ask.All(Ask.One("d", Ask.One("dialogToUser")), "a").empty()) << Ask.text;
  EXPECT_EQ(KDNPdmPeerText(Ask.One("catiaFileToUpload")), "Bolt&Nut") << Ask.text;
  EXPECT_EQ(Count("\nitem "), ItemsBeforeAsk);
  Reply Again = Send(SmallRequest());
  ASSERT_EQ(Again.Status(), "SUCCEEDED") << Again.text;
  EXPECT_TRUE(Again.All(Again.root, "dialogToUser").empty()) << Again.text;
}

// The answer's texts rewritten after the store did its work: the store
// holds the items the request made, the answer says what the edit says; a
// text the answer does not hold is named in the journal's note. Malformed
// values are refused.
TEST_F(PeerSyncPartTest, AnswerEditsRewriteTheAnswerAfterTheStoreDidItsWork) {
  const size_t ItemsBefore = Count("\nitem ");
  Control("answerEdit = <transactionStatus>SUCCEEDED | <transactionStatus>WORKING | not there | x\n");
  Reply R = Send(SmallRequest());
  EXPECT_EQ(R.Status(), "WORKING") << R.text;
  EXPECT_GT(Count("\nitem "), ItemsBefore);
  std::string Notes;
  for (const KDNPdmPeerJournalEntry& Entry : Journal())
    for (const std::string& Note : Entry.notes) Notes += Note + "\n";
  EXPECT_NE(Notes.find("answerEdit: the answer holds no \"not there\""), std::string::npos) << Notes;

  KDNPdmPeerControl Parsed;
  std::string Problem;
  ASSERT_TRUE(Parsed.Parse("answerEdit = a|b | c d | \n", Problem)) << Problem;
  EXPECT_EQ(Parsed.BehaviourFor("Query", 1).answerEdits,
            (std::vector<std::pair<std::string, std::string>>{{"a", "b"}, {"c d", ""}}));
  for (const char* pcText : {"answerEdit = a", "answerEdit = | b", "answerEdit = a | b | c"}) {
    EXPECT_FALSE(Parsed.Parse(pcText, Problem)) << pcText;
    EXPECT_NE(Problem.find("answerEdit is written"), std::string::npos) << Problem;
  }
}

TEST(PeerSyncPartControlTest, SyncKeysAreReadPerPartNumberAndRefusedWhenMalformed) {
  KDNPdmPeerControl Control;
  std::string Problem;
  ASSERT_TRUE(Control.Parse("syncWorking = A&B <1> | 3\nsyncDialog = A&B <1> | Mech Part | D=x y | E = \n"
                            "syncUpload = Other | Other.1\n[SynchronizePart#2]\nsyncWorking = A&B <1> | 0\n"
                            "syncStatus = Other | CHECK_FAILED | no, not | this\n",
                            Problem) == false);
  EXPECT_EQ(Problem, "line 6: syncStatus is written \"PART | STATUS [| MESSAGE]\": \"Other | CHECK_FAILED | no, not | "
                     "this\"");
  ASSERT_TRUE(Control.Parse("syncWorking = A&B <1> | 3\nsyncDialog = A&B <1> | Mech Part | D=x y | E = \n"
                            "syncUpload = Other | Other.1\n[SynchronizePart#2]\nsyncWorking = A&B <1> | 0\n",
                            Problem))
      << Problem;
  const KDNPdmPeerBehaviour First = Control.BehaviourFor("SynchronizePart", 1);
  ASSERT_EQ(First.syncParts.count("A&B <1>"), 1u);
  const KDNPdmPeerSyncPartScript& Script = First.syncParts.at("A&B <1>");
  EXPECT_EQ(Script.working, 3);
  EXPECT_TRUE(Script.dialog);
  EXPECT_EQ(Script.dialogClass, "Mech Part");
  EXPECT_EQ(Script.dialogDefaults,
            (std::vector<std::pair<std::string, std::string>>{{"D", "x y"}, {"E", ""}}));
  EXPECT_EQ(First.syncParts.at("Other").fileToUpload, "Other.1");
  EXPECT_EQ(Control.BehaviourFor("SynchronizePart", 2).syncParts.at("A&B <1>").working, 0)
      << "the numbered call overrides its part's key";
  EXPECT_TRUE(Control.BehaviourFor("SynchronizePart", 2).syncParts.at("A&B <1>").dialog);

  const struct {
    const char* text;
    const char* problem;
  } Refused[] = {
      {"syncWorking = A | many", "line 1: syncWorking is written \"PART | N\": \"A | many\""},
      {"syncWorking = | 2", "line 1: syncWorking is written \"PART | ...\": \"| 2\""},
      {"syncDialog = A | Part | NoValue", "line 1: a default of syncDialog is written \"NAME=VALUE\": \"NoValue\""},
      {"syncRename = A", "line 1: syncRename is written \"PART | ...\": \"A\""},
      {"syncUpload = A | B | C", "line 1: syncUpload is written \"PART | VALUE\": \"A | B | C\""},
      {"syncUploadDialog = A | CAD Part",
       "line 1: syncUploadDialog is written \"PART | CLASS | CATIAPARTNUMBER\": \"A | CAD Part\""},
  };
  for (const auto& c : Refused) {
    EXPECT_FALSE(Control.Parse(c.text, Problem)) << c.text;
    EXPECT_EQ(Problem, c.problem) << c.text;
  }
}

// The session attributes the synchronisation reads come from the fixture's
// session elements (values with markup too), a session may set them anew,
// and one the fixture does not name is absent.
TEST_F(PeerSyncPartTest, TheSessionFixtureSetsTheAttributesTheSynchronisationReads) {
  auto Attributes = [this]() {
    const store_test::Answer A = Call("GetPdmSessionInformation", "getKdnSessionInformation", "<o><d></d></o>",
                                      m_Session);
    std::map<std::string, std::string> Values;
    for (const auto& Entry : A.info) Values.insert(Entry.second.begin(), Entry.second.end());
    return Values;
  };
  std::map<std::string, std::string> Values = Attributes();
  EXPECT_EQ(Values["UseBomPartStructure"], "true");
  EXPECT_EQ(Values["ShowCreateDialogsDuringUpdate"], "true");
  EXPECT_EQ(Values["RollbackCadOnError"], "true");
  EXPECT_EQ(Values["UseCatiaSpecificAttributes"], "true");
  EXPECT_EQ(Values["kdnAutonameRule"], "P-&<n>");
  EXPECT_EQ(Values.count("UseNonBom3DCadDocs"), 0u);

  Call("SetPdmSessionConfig", "setKdnSessionConfig",
       "<o><a name=\"UseCatiaSpecificAttributes\">false</a><a name=\"UseNonBom3DCadDocs\">true</a></o>", m_Session);
  Values = Attributes();
  EXPECT_EQ(Values["UseCatiaSpecificAttributes"], "false");
  EXPECT_EQ(Values["UseNonBom3DCadDocs"], "true");
}

}  // namespace

namespace {

// A drawing as the main node: the client sends no CATIA properties for it.
// Its new file item is named by the store: after its identifying attribute
// ("IdentifyingAttributes2D", the user's answer giving its value) when the
// session names one, else after its key; the file takes the extension of its
// class's file type, and the answer carries both, escaped once.
TEST_F(PeerSyncPartTest, ANewDrawingWithoutPropertiesIsNamedByTheStore) {
  const std::string Request =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\">"
      "<function name=\"synchronizePart\" information=\"false|false|false|false\" MoveRelsToCurrent=\"true\" "
      "sessionId=\"@SESSION@\"><partNumber>Bike</partNumber><mainPsnNodeForSync isBom=\"false\" >"
      "<d class=\"CAD Drawing\"><a name=\"item_number\">DRW&amp;1</a></d>"
      "<partPdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"-\" pdmInfo=\"-\" ></partPdmNodeForSync>"
      "<filePdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD Drawing\" pdmInfo=\"-\" ></filePdmNodeForSync>"
      "</mainPsnNodeForSync><auxPsnNodesForSync></auxPsnNodesForSync><auxDrwNodesForSync></auxDrwNodesForSync>"
      "<auxCatalogNodesForSync></auxCatalogNodesForSync><auxCATProcessNodesForSync></auxCATProcessNodesForSync>"
      "<bomChildPsnNodesForSync></bomChildPsnNodesForSync><refCatiaFileNodesForSync></refCatiaFileNodesForSync>"
      "</function></request>\n";
  const struct {
    const char* what;
    const char* session;  // added to the fixture
    bool byAttribute;
  } Cases[] = {{"no identifying attribute", "", false},
               {"the drawings' identifying attribute",
                "<session name=\"IdentifyingAttributes\" value=\"name\"/>"
                "<session name=\"IdentifyingAttributes2D\" value=\"item_number\"/>",
                true}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    WriteAll(m_Root + "/syncpart.xml",
             Replaced(kFixture, "<objectClass name=\"Part\"", std::string(c.session) + "<objectClass name=\"Part\""));
    ASSERT_EQ(Admin({"seed", m_Root + "/syncpart.xml"}), 0) << m_AdminOutput;
    m_Session = Login();
    Reply R = Send(Replaced(Request, "@SESSION@", m_Session));
    ASSERT_EQ(R.Status(), "SUCCEEDED") << R.text;
    const std::string File = R.Key(R.One("mainPsnNodeForSync"), "mainFilePdmNodeForSync");
    ASSERT_EQ(R.Record(R.One("mainPsnNodeForSync"), "mainFilePdmNodeForSync"), "NEW_IN_TRANSACTION CAD Drawing " + File);
    const std::string Name = c.byAttribute ? "DRW&1" : File;
    EXPECT_EQ(R.answer.info[File]["item_number"], "DRW&1");
    EXPECT_EQ(R.answer.info[File]["CatiaPartNumber"], Name);
    EXPECT_EQ(R.answer.info[File]["CatiaFileName"], Name + ".CATDrawing");
    EXPECT_EQ(R.answer.info[File]["KdnPdmFileObjInfo"], Name + "/CAD Drawing");
    EXPECT_NE(R.text.find("<v name=\"CatiaFileName\">" + Replaced(Name, "&", "&amp;") + ".CATDrawing</v>"),
              std::string::npos)
        << R.text;
  }
}

}  // namespace

namespace {

std::string ReplacedAll(std::string iText, const std::string& iWhat, const std::string& iBy) {
  for (size_t at = iText.find(iWhat); at != std::string::npos; at = iText.find(iWhat, at + iBy.size()))
    iText.replace(at, iWhat.size(), iBy);
  return iText;
}

// A site that shows no create form during the update gets no attributes of
// the user for the new items: each carries the node's part number in the
// attribute the site's session names for it (a part's, a CATIA file's), in
// the naming of the request; a create form's answer and the auto-numbering
// of the server come first, and a site that names no attribute keeps the
// number as KdnInfo only.
TEST_F(PeerSyncPartTest, ANewItemCarriesItsPartNumberInTheAttributeTheSiteNames) {
  const std::string Both = "<session name=\"catiaPartNumberAttribute\" value=\"part_number\"/>"
                           "<session name=\"CatiaCadFilePartNumberAttr\" value=\"item_number\"/>";
  const struct {
    const char* what;
    std::string session;  // added to the fixture
    std::string control;
    bool cadNames;
    std::string nodeDialog;
    std::string part, file;  // the new items' part_number and item_number ("" for none)
  } Cases[] = {
      {"the site names both", Both, "", false, "", kPartNumber, kPartNumber},
      {"the site names none", "", "", false, "", "", ""},
      {"only the files' attribute", "<session name=\"CatiaCadFilePartNumberAttr\" value=\"item_number\"/>", "", false,
       "", "", kPartNumber},
      {"the file's number answered in its create form", Both, "", false,
       "<d class=\"CAD Product\"><a name=\"item_number\">DOC&amp;1</a></d>", kPartNumber, "DOC&1"},
      {"auto-numbered by the server", Both, std::string("syncRename = ") + kPartNumber + " | P-0042\n", false, "",
       "P-0042", "P-0042"},
      {"the CAD naming",
       "<session name=\"cadPartNumberAttribute\" value=\"part_number\"/>"
       "<session name=\"CadFilePartNumberAttr\" value=\"item_number\"/>" + Both,
       "", true, "", kPartNumber, kPartNumber},
      {"the CATIA names in a request of the CAD naming", Both, "", true, "", "", ""},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    WriteAll(m_Root + "/syncpart.xml",
             Replaced(kFixture, "<objectClass name=\"Part\"", c.session + "<objectClass name=\"Part\""));
    ASSERT_EQ(Admin({"seed", m_Root + "/syncpart.xml"}), 0) << m_AdminOutput;
    m_Session = Login();
    Control(c.control);
    std::string Request = SmallRequest("", kPartNumberXml, c.nodeDialog);
    if (c.cadNames)
      Request = ReplacedAll(ReplacedAll(ReplacedAll(Request, "catiaProperties", "cadProperties"), "CatiaPartNumber",
                                        "CadPartNumber"),
                            "CatiaFileName", "CadFileName");
    Reply R = Send(Request);
    ASSERT_EQ(R.Status(), "SUCCEEDED") << R.text;
    const CATIDOMElement_var Main = R.One("mainPsnNodeForSync");
    const std::string Part = R.Key(Main, "partPdmNodeForSync"), File = R.Key(Main, "mainFilePdmNodeForSync");
    EXPECT_EQ(R.answer.info[Part]["part_number"], c.part) << R.text;
    EXPECT_EQ(R.answer.info[Part].count("item_number"), 0u) << R.text;
    EXPECT_EQ(R.answer.info[File]["item_number"], c.file) << R.text;
    EXPECT_EQ(R.answer.info[File].count("part_number"), 0u) << R.text;
    // The store keeps them as the items' attributes.
    const std::string Store = Dump();
    EXPECT_EQ(Store.find("attr " + Part + " part_number = " + c.part + "\n") != std::string::npos, !c.part.empty())
        << Store;
    EXPECT_EQ(Store.find("attr " + File + " item_number = " + c.file + "\n") != std::string::npos, !c.file.empty())
        << Store;
  }
}

}  // namespace
