// Design tables of file objects: one expansion of the design-table relation
// for all files, remembered by the load context for the rest of the load,
// a failure the user is told about while the load goes on, and the design
// tables of one file (derived relation classes too) in the load registry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATMetaClass.h"
#include "KDNDesignTableUtil.h"
#include "KDNExpandUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNILoadCtx.h"
#include "KDNLoadManager.h"
#include "KDNSpecialLinkInfo.h"

namespace kdn_graph_designtables_test {

using kdn_graph_expand_test::GraphExpandTest;
using kdn_graph_expand_test::KeysOf;
using kdn_graph_expand_test::Obj;
using kdn_graph_expand_test::Rel;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

const char* const kDtSchemaExtra =
    "<object name=\"DesignTable\" displayName=\"DesignTable\" icon=\"I_Kdn\"/>"
    "<relation name=\"Design Table\" displayName=\"Design Table\" icon=\"I_KdnDt\" createAllowed=\"true\" "
    "expandAllowed=\"true\"><rightObject name=\"DesignTable\"/>"
    "<leftToRightRelationship name=\"Tables\"/><rightToLeftRelationship name=\"Table Users\"/></relation>";

class GraphDesignTablesTest : public GraphExpandTest {
 protected:
  void SetUp() override {
    GraphExpandTest::SetUp();
    LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(kDtSchemaExtra));
    Session({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "Design Table"}});
    Seed(Obj("F1", "CATPart") + Obj("F2", "CATProduct") + Obj("OLD", "DesignTable"));
    KDNILoadCtx* pILoadCtx = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNILoadCtx, reinterpret_cast<void**>(&pILoadCtx)));
    m_spLoadCtx = pILoadCtx;
    pILoadCtx->Release();
    m_Files = kdn_test::ObjectList({CATBaseUnknown_var(Registered("F1")), CATBaseUnknown_var(Registered("F2"))});
    m_Tables = kdn_test::ObjectList({CATBaseUnknown_var(Registered("OLD"))});
  }
  void TearDown() override {
    m_spLoadCtx = NULL_var;
    GraphExpandTest::TearDown();
  }
  // A design-table object as PDM describes it: its part number and file.
  static std::string Table(const std::string& iKey) {
    return Obj(iKey, "DesignTable", {{"CatiaPartNumber", iKey}, {"CatiaFileName", iKey + ".xls"}});
  }
  void TablesAnswer() {
    Answer("Expand", "expand",
           Table("DT1") + Table("DT2") + Rel("T1", "F1", "DT1", "Design Table") +
               Rel("T2", "F2", "DT2", "Design Table"));
  }
  std::string GetAll(unsigned char bUseExpansionSet) {
    return Outcome(KDNExpandUtil::GetAllRelatedDesignTablePdmObjNodes(m_Files, &m_Tables, &m_spLoadCtx, TRUE,
                                                                      bUseExpansionSet));
  }

  KDNILoadCtx_var m_spLoadCtx;
  CATListValCATBaseUnknown_var m_Files, m_Tables;
};

// One request for all files, left to right; within a load the same files
// are answered from the load context, a request without the record always
// goes out, and other files are another expansion.
TEST_F(GraphDesignTablesTest, OneRequestPerFilesAndLoad) {
  TablesAnswer();
  ASSERT_EQ("ok", GetAll(TRUE));
  EXPECT_EQ("DT1 DT2", KeysOf(m_Tables));
  const std::vector<kdn_graph_expand_test::SentRequest> Sent = Requests("Expand");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ("expand", Sent[0].function);
  EXPECT_EQ(std::vector<std::string>({"F1/CATPart", "F2/CATProduct"}), Sent[0].objects);
  EXPECT_EQ(0u, Sent[0].relation.find("Design Table|Tables|"));

  Answer("Expand", "expand", "");  // a request now would give nothing
  ASSERT_EQ("ok", GetAll(TRUE));
  EXPECT_EQ("DT1 DT2", KeysOf(m_Tables));
  EXPECT_EQ(1, CallCount());

  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDesignTableRels(m_Files, TRUE, &m_spLoadCtx, &m_Tables, FALSE)));
  EXPECT_EQ("", KeysOf(m_Tables));
  EXPECT_EQ(2, CallCount());

  m_Files.RemovePosition(2);
  TablesAnswer();
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDesignTableRels(m_Files, TRUE, &m_spLoadCtx, &m_Tables, TRUE)));
  EXPECT_EQ("DT1 DT2", KeysOf(m_Tables));
  EXPECT_EQ(3, CallCount());
}

// Files whose PDM key holds the load context's key separator: the
// expansion is recorded as any other, so the second call is answered from
// the load context and still delivers the design tables.
TEST_F(GraphDesignTablesTest, AnExpansionOfAKeyHoldingTheSeparatorIsRecordedAsAnyOther) {
  Seed(Obj("F|3", "CATPart"));
  m_Files = kdn_test::ObjectList({CATBaseUnknown_var(Registered("F1")), CATBaseUnknown_var(Registered("F|3"))});
  for (int iCall = 1; iCall <= 2; iCall++) {
    SCOPED_TRACE(iCall);
    Answer("Expand", "expand", Table("DT1") + Table("DT3") + Rel("T1", "F1", "DT1", "Design Table") +
                                   Rel("T3", "F|3", "DT3", "Design Table"));
    ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDesignTableRels(m_Files, TRUE, &m_spLoadCtx, &m_Tables, TRUE)));
    EXPECT_EQ("DT1 DT3", KeysOf(m_Tables));
    EXPECT_EQ(1, CallCount());
  }
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty());
}

// Nothing to do: no files, or a session without design tables (no request,
// the list untouched); the expansion itself then has no relation to expand.
TEST_F(GraphDesignTablesTest, NothingToExpand) {
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetAllRelatedDesignTablePdmObjNodes(CATListValCATBaseUnknown_var(), &m_Tables,
                                                                             &m_spLoadCtx, TRUE, TRUE)));
  EXPECT_EQ("OLD", KeysOf(m_Tables));
  Session({{"UseDesignTables", "false"}, {"CatiaDesignTableRelType", "Design Table"}});
  ASSERT_EQ("ok", GetAll(TRUE));
  EXPECT_EQ("OLD", KeysOf(m_Tables));
  EXPECT_NE("ok", Outcome(KDNExpandUtil::ExpandDesignTableRels(m_Files, TRUE, &m_spLoadCtx, &m_Tables, TRUE)));
  EXPECT_EQ("OLD", KeysOf(m_Tables)) << "a call that fails before the expansion leaves the list as it was";
  EXPECT_EQ(0, CallCount());
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty());

  KDNILoadCtx_var spNoCtx;
  EXPECT_EQ("AssertionFailedERR_1003 pspILoadCtx != NULL",
            Outcome(KDNExpandUtil::ExpandDesignTableRels(m_Files, TRUE, nullptr, &m_Tables, TRUE)));
  EXPECT_EQ("AssertionFailedERR_1003 pListOfRelatedDesignTablePdmObjNodes != NULL",
            Outcome(KDNExpandUtil::ExpandDesignTableRels(m_Files, TRUE, &m_spLoadCtx, nullptr, TRUE)));
  EXPECT_EQ("NoInterfaceERR_1002 spILoadCtx",
            Outcome(KDNExpandUtil::ExpandDesignTableRels(m_Files, TRUE, &spNoCtx, &m_Tables, TRUE)));
}

// A failed design-table expansion (a server fault, a session without the
// relation class, a class the schema lacks) does not stop the load but is
// put on the information list; a failed request is not remembered.
TEST_F(GraphDesignTablesTest, FailuresAreReportedAndTheLoadGoesOn) {
  // The expansion itself hands the server's fault back (the communication
  // component has shown it as its own message, "M0").
  m_pPeer->SetControl("[Expand#1]\nfault = Item not found\n");
  TablesAnswer();
  EXPECT_EQ("KDNMessageUtil.XmlResponse_1004",
            ErrorKey(KDNExpandUtil::ExpandDesignTableRels(m_Files, TRUE, &m_spLoadCtx, &m_Tables, TRUE)));
  EXPECT_EQ(std::vector<std::string>({"M0:The PDM server reported an error: Item not found"}),
            m_pGlobal->m_InfoList);

  // Inside the load: success, and the failure reaches the information list
  // as one whole message.
  m_pGlobal->m_InfoList.clear();
  m_pPeer->SetControl("[Expand#2]\nfault = Item not found\n");
  ASSERT_EQ("ok", GetAll(TRUE));
  ASSERT_FALSE(m_pGlobal->m_InfoList.empty());
  EXPECT_EQ("M1:The PDM server reported an error: Item not found", m_pGlobal->m_InfoList.back());
  EXPECT_EQ(2, CallCount());

  ASSERT_EQ("ok", GetAll(TRUE));  // asked again, now answered
  EXPECT_EQ("DT1 DT2", KeysOf(m_Tables));
  EXPECT_EQ(3, CallCount());

  // Failures before any request, which nothing else reports.
  for (const char* pcClass : {"", "No Such Relation"}) {
    SCOPED_TRACE(pcClass);
    Session({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", pcClass}});
    m_pGlobal->m_InfoList.clear();
    ASSERT_EQ("ok", GetAll(FALSE));
    ASSERT_EQ(1u, m_pGlobal->m_InfoList.size());
    EXPECT_EQ(0u, m_pGlobal->m_InfoList[0].find("M1:")) << m_pGlobal->m_InfoList[0];
  }
  EXPECT_EQ(3, CallCount());
}

// A design-table object without a part number or without a file name
// cannot be downloaded: it is left out, the user is told which one, and the
// load context remembers the expansion without it.
TEST_F(GraphDesignTablesTest, AnObjectTheLoadCannotFetchIsLeftOutAndTold) {
  Answer("Expand", "expand",
         Obj("DT0", "DesignTable", {{"CatiaFileName", "DT0.xls"}}) + Table("DT1") +
             Obj("DT2", "DesignTable", {{"CatiaPartNumber", "DT2"}}) + Rel("T0", "F1", "DT0", "Design Table") +
             Rel("T1", "F1", "DT1", "Design Table") + Rel("T2", "F2", "DT2", "Design Table"));
  ASSERT_EQ("ok", GetAll(TRUE));
  EXPECT_EQ("DT1", KeysOf(m_Tables));
  ASSERT_EQ(2u, m_pGlobal->m_InfoList.size());
  EXPECT_NE(std::string::npos, m_pGlobal->m_InfoList[0].find("has no part number (\"CatiaPartNumber\") in PDM"))
      << m_pGlobal->m_InfoList[0];
  EXPECT_NE(std::string::npos, m_pGlobal->m_InfoList[1].find("has no file or no file name in PDM"))
      << m_pGlobal->m_InfoList[1];
  ASSERT_EQ("ok", GetAll(TRUE));
  EXPECT_EQ("DT1", KeysOf(m_Tables));
  EXPECT_EQ(1, CallCount());
  EXPECT_EQ(2u, m_pGlobal->m_InfoList.size());
}

// The design tables of a file are the right ends of its design-table
// relations, also of relations whose class derives from that class; the
// load registry learns each of them by its file-object info.
TEST_F(GraphDesignTablesTest, TheTablesOfAFileComeAlsoFromDerivedRelationsAndAreRegistered) {
  LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(
      std::string(kDtSchemaExtra) +
      "<relation name=\"Sheet Table\" displayName=\"Sheet Table\" icon=\"I_KdnDt\" createAllowed=\"true\" "
      "expandAllowed=\"true\">"
      "<rightObject name=\"DesignTable\"/><leftToRightRelationship name=\"Sheets\"/>"
      "<rightToLeftRelationship name=\"Sheet Users\"/></relation>"));
  Session({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "Design Table"},
           {"CATDesignTableType", "DesignTable"}});
  const auto Info = [](const std::string& iKey) {
    return kdn_graph_expand_test::Entries{{"KdnPdmFileObjInfo", iKey + "/DesignTable"},
                                          {"CatiaFileName", iKey + ".xls"}};
  };
  Seed(Obj("F3", "CATPart") + Obj("DT3", "DesignTable", Info("DT3")) + Obj("DT4", "DesignTable", Info("DT4")) +
       Obj("X3", "CATPart") + Rel("T3", "F3", "DT3", "Design Table") +
       kdn_model_pdm_test::RelationXml(
           "T4", "Sheet Table",
           kdn_model_pdm_test::AttrXml("itemtype", "Sheet Table") + kdn_model_pdm_test::AttrXml("Left", "F3") +
               kdn_model_pdm_test::AttrXml("Right", "DT4") + kdn_model_pdm_test::AttrXml("source_id", "F3") +
               kdn_model_pdm_test::AttrXml("related_id", "DT4") +
               "<parentClasses><class>Design Table</class></parentClasses>") +
       Rel("S3", "F3", "X3", "CAD Structure"));
  ASSERT_TRUE(!!Registered("T4"));
  CATListValCATBaseUnknown_var Rels;
  Rels.Append(CATBaseUnknown_var(Registered("S3")));
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::GetRelatedDesignTablePdmRels(Registered("F3"), &Rels)));
  EXPECT_EQ("T3 T4", KeysOf(Rels)) << "emptied first; the structure relation is no design table";

  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr(Registered("F3"))));
  for (const char* pcTable : {"DT3", "DT4"}) {
    KDNIPdmNode_var spFound;
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(
                        NULL_var, CATUnicodeString(pcTable) + "/DesignTable", &spFound, FALSE, LINK_INFO_DEFAULT)))
        << pcTable;
    EXPECT_EQ(pcTable, kdn_model_test::KeyOf(spFound));
  }
  g_KDNLoadManager.CleanAllHashtables();
}

}  // namespace kdn_graph_designtables_test
