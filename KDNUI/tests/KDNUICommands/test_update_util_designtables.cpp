// The design tables of a drawing brought in step with PDM: new tables made
// items (recorded at once), related, known ones related, relations the
// drawing no longer needs deleted; against the store, and against answers
// the store does not give.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CATDftDrawingModel.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIDesignTable.h"
#include "CATKnowledgeModel.h"
#include "KDNIPdmNode.h"
#include "KDNLoadManager.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTestSupport.h"
#include "KDNUpdateUtil.h"
#include "KDNUpdateUtilStoreTestFixture.h"

namespace {

using kdn_test::Outcome;

const char* const kTableClasses =
    "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>"
    "<object name=\"CAD Table\" displayName=\"CAD Table\" icon=\"I_Kdn\"/>"
    "<relation name=\"CAD Table File\" displayName=\"CAD Table File\" icon=\"I_Kdn\" createAllowed=\"true\" "
    "expandAllowed=\"true\"/>";

// The session: design tables in use, their relation class and the
// attribute that names a new table's document number.
HRESULT DesignTableSession(bool iUse = true) {
  return KDNUpdateUtilStoreSession({{"UseDesignTables", iUse ? "true" : "false"},
                                    {"CatiaDesignTableRelType", "CAD Table File"},
                                    {"CadDesignTableRelType", "CAD Table File"},
                                    {"CatiaDesignTableFileDocNumberAttr", "item_number"},
                                    {"CadDesignTableFileDocNumberAttr", "item_number"}});
}

// The drawing's file object "D1" with its relation "R-GONE" to "T-GONE", and
// the known table "T-KNOWN", as the server answered them.
std::string DrawingGraph() {
  using namespace kdn_response_xml;
  return ObjectXml("D1", "CATDrawing",
                   KdnInfoXml({{"CatiaFileName", "Plan.CATDrawing"},
                               {"KdnPdmFileObjInfo", "Plan/CATDrawing"},
                               {"CatiaPartNumber", "PLAN-1"},
                               {"KdnIsEditAllowed", "true"},
                               {"KdnHasFile", "true"}})) +
         KDNUpdateUtilFileObjectXml("T-GONE", "CAD Table", "Gone.xls") +
         KDNUpdateUtilFileObjectXml("T-KNOWN", "CAD Table", "Known.xls") +
         RelationXml("R-GONE", "CAD Table File",
                     AttrXml("itemtype", "CAD Table File") + AttrXml("source_id", "D1") + AttrXml("related_id", "T-GONE"));
}

std::string FileContent(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  if (!In) return "<none>";
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

std::string RegisteredTable(const std::string& iName) {
  KDNIPdmNode_var spFound;
  const HRESULT hr = g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, (iName + "/CAD Table").c_str(), &spFound, FALSE,
                                                              LINK_INFO_DEFAULT);
  CATError::CATCleanLastError();
  return SUCCEEDED(hr) && !!spFound ? spFound->GetPdmKey().ConvertToStdString() : "<none>";
}

// What both fixtures share: the drawing "Plan.CATDrawing" using the design
// tables "Fresh.xls" (a sheet outside the exchange folder, no PDM object) and
// "Known.xls" (its object registered, not related), and the drawing's file
// node in the session's graph.
template <class Base>
class DesignTablesTestBase : public Base {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Base::SetUp());
    ASSERT_EQ(S_OK, DesignTableSession());
    const CATListValCATBaseUnknown_var Read = KDNUpdateUtilSeed(this->m_spCont, DrawingGraph());
    ASSERT_EQ(3, Read.Size());
    m_spDrawingNode = Read[1];
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Read[3]), NULL, "", NULL_var, NULL)));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", m_pDrawing));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pDrawing, this->ExMapFile("Plan.CATDrawing").c_str()));
    m_FreshSheet = this->m_pPeer->PeerFolder() + "/Fresh.xls";
    std::ofstream(m_FreshSheet, std::ios::binary) << "fresh rows";
    this->WriteExMapFile("Known.xls", "known rows");
    const CATIDrawing_var spDrawing = CATDftDrawingModel::GetDrawing(*m_pDrawing);
    for (const std::string& Path : {m_FreshSheet, this->ExMapFile("Known.xls")})
      ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spDrawing, CATKnowledgeModel::NewDesignTable("T", Path.c_str())));
  }
  void TearDown() override {
    if (m_pDrawing) CATDocumentServices::Remove(*m_pDrawing);
    m_pDrawing = nullptr;
    m_spDrawingNode = NULL_var;
    Base::TearDown();
  }
  std::string Switches() const override { return kTableClasses; }
  HRESULT Update() { return KDNUpdateUtil::UpdateRelatedDesignTables(m_pDrawing, m_spDrawingNode); }

  CATDocument* m_pDrawing = nullptr;
  KDNIPdmNode_var m_spDrawingNode;
  std::string m_FreshSheet;
};

// ---- against the store ----

class DesignTablesStoreTest : public DesignTablesTestBase<KDNUpdateUtilStoreTest> {
 protected:
  std::string StoreItems() const override {
    return "<item key=\"D1\" class=\"CATDrawing\" lockedBy=\"tester\"><file name=\"Plan.CATDrawing\">plan</file></item>"
           "<item key=\"T-GONE\" class=\"CAD Table\"><file name=\"Gone.xls\">gone</file></item>"
           "<item key=\"T-KNOWN\" class=\"CAD Table\"><file name=\"Known.xls\">known</file></item>"
           "<relation key=\"R-GONE\" class=\"CAD Table File\" left=\"D1\" right=\"T-GONE\"/>";
  }
  std::vector<std::string> RelatedToDrawing() const {
    return Stored("SELECT right_key FROM relations WHERE left_key = 'D1' ORDER BY position");
  }
};

// One create for the new table, its relation, the relation of the known
// table, then one delete for the relation the drawing no longer needs (its
// table stays). The new item carries the document number and the drawing's
// context; its sheet lies in the exchange folder under the item's name.
TEST_F(DesignTablesStoreTest, NewKnownAndSurplusTablesAreBroughtInStepInOrder) {
  ASSERT_EQ("ok", Outcome(Update()));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"CreateItem", "CreateRelation", "CreateRelation", "Delete"}));
  const std::vector<std::string> New = Stored("SELECT key FROM items WHERE class = 'CAD Table' AND key LIKE 'N-%'");
  ASSERT_EQ(1u, New.size());
  EXPECT_EQ(RelatedToDrawing(), (std::vector<std::string>{New[0], "T-KNOWN"}));
  EXPECT_EQ(std::vector<std::string>{"T-GONE"}, Stored("SELECT key FROM items WHERE key = 'T-GONE'"));
  EXPECT_EQ(std::vector<std::string>{"item_number=Fresh"},
            Stored("SELECT name || '=' || value FROM item_attrs WHERE key = '" + New[0] + "'"));
  EXPECT_EQ((std::vector<std::string>{"ctx_id=D1", "ctx_item_number=PLAN-1", "ctx_type=CATDrawing"}),
            Stored("SELECT name || '=' || value FROM kdninfo WHERE key = '" + New[0] +
                   "' AND name LIKE 'ctx_%' ORDER BY name"));
  EXPECT_EQ(New[0], RegisteredTable("Fresh"));
  EXPECT_EQ("fresh rows", FileContent(ExMapFile("Fresh.xls")));

}

// The relation of the new table is refused: the call fails, but the item
// the server made is recorded, so the next run relates it instead of
// creating a second one.
TEST_F(DesignTablesStoreTest, ACreatedTableStaysRecordedWhenItsRelationFails) {
  m_pPeer->SetControl("[CreateRelation#1]\nerror = the relation is refused\n");
  EXPECT_NE("ok", Outcome(Update()));
  const std::vector<std::string> New = Stored("SELECT key FROM items WHERE class = 'CAD Table' AND key LIKE 'N-%'");
  ASSERT_EQ(1u, New.size());
  EXPECT_EQ(New[0], RegisteredTable("Fresh"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"CreateItem", "CreateRelation"}));
  const std::vector<std::string>& Info = m_pGlobal->m_InfoList;
  EXPECT_EQ(1, std::count_if(Info.begin(), Info.end(), [](const std::string& Line) {
              return Line.find("was created in PDM before the action failed") != std::string::npos;
            })) << "the user is told the item stays";

  ASSERT_EQ("ok", Outcome(Update()));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"CreateItem", "CreateRelation", "CreateRelation", "CreateRelation",
                                               "Delete"}));
  EXPECT_EQ(1u, Stored("SELECT key FROM items WHERE class = 'CAD Table' AND key LIKE 'N-%'").size());
  EXPECT_EQ(RelatedToDrawing(), (std::vector<std::string>{New[0], "T-KNOWN"}));
}

// Without design tables in the session, for a catalog or a process nothing
// is classified or sent; a part is no drawing.
TEST_F(DesignTablesStoreTest, NothingIsDoneWithoutDesignTablesOrForACatalogOrAProcess) {
  ASSERT_EQ(S_OK, DesignTableSession(false));
  EXPECT_EQ("ok", Outcome(Update()));
  ASSERT_EQ(S_OK, DesignTableSession());
  for (const char* pcType : {"Catalog", "Process", "Part"}) {
    SCOPED_TRACE(pcType);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(pcType, pDocument));
    const HRESULT hr = KDNUpdateUtil::UpdateRelatedDesignTables(pDocument, m_spDrawingNode);
    EXPECT_EQ(std::string(pcType) != "Part", SUCCEEDED(hr)) << Outcome(hr);
    CATError::CATCleanLastError();
    CATDocumentServices::Remove(*pDocument);
  }
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ("<none>", RegisteredTable("Fresh"));
}

// A session that uses design tables but names no document-number attribute
// fails, telling which setting is missing, before anything is sent: no item,
// no copy, no registration, the surplus relation still there.
TEST_F(DesignTablesStoreTest, AMissingDocumentNumberAttributeFailsBeforeAnyRequest) {
  ASSERT_EQ(S_OK, KDNUpdateUtilStoreSession({{"UseDesignTables", "true"},
                                             {"CatiaDesignTableRelType", "CAD Table File"},
                                             {"CadDesignTableRelType", "CAD Table File"}}));
  const HRESULT hr = Update();
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630", kdn_test::ErrorKey(hr)) << Outcome(hr);
  CATError::CATCleanLastError();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ("<none>", RegisteredTable("Fresh"));
  EXPECT_EQ("<none>", FileContent(ExMapFile("Fresh.xls")));
  EXPECT_EQ(RelatedToDrawing(), std::vector<std::string>{"T-GONE"});
}

// ---- answers the store does not give ----

class DesignTablesAnswerTest : public DesignTablesTestBase<KDNUpdateUtilPeerTest> {};

// None or several objects for a new table: a failure naming it, nothing
// related; of several, the table's object is recorded.
TEST_F(DesignTablesAnswerTest, AnAnswerWithoutExactlyOneObjectFailsNamingTheTable) {
  const std::string Part = kdn_response_xml::ObjectXml("PART-1", "Part", kdn_response_xml::KdnInfoXml({}));
  struct Row {
    const char* name;
    std::string body;
    const char* expectedKey;
    const char* registered;
  };
  for (const Row& r : {Row{"no object", "", "KDNUpdateUtil.CreatedItemWithoutObject", "<none>"},
                       Row{"part and table", Part + KDNUpdateUtilFileObjectXml("T-NEW", "CAD Table", "Fresh.xls"),
                           "KDNUpdateUtil.CreatedItemWithSeveralObjects", "T-NEW"}}) {
    SCOPED_TRACE(r.name);
    m_pPeer->SetResponse("CreateItem", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                       "name=\"createItem\">" + r.body + "</function></response>");
    const HRESULT hr = Update();
    EXPECT_EQ(r.expectedKey, kdn_test::ErrorKey(hr));
    EXPECT_EQ("Fresh.xls", kdn_test::ErrorParameter(hr, 1));
    CATError::CATCleanLastError();
    EXPECT_EQ(r.registered, RegisteredTable("Fresh"));
  }
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) EXPECT_NE("CreateRelation", Call.action);
  EXPECT_EQ("<none>", FileContent(ExMapFile("Fresh.xls"))) << "nothing copied";
}

}  // namespace
