// The PDM records of the synchronisation nodes: the rules of their status,
// their equality, copies and assignments, and their answers about the node
// they hold.

#include <gtest/gtest.h>

#include <string>

#include "CATListValKDNPdmNodeForSync.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNPdmNodeForSync.h"
#include "SyncStateFakes.h"

// Opens up the parts of a record that a test cannot otherwise steer: the status can be written
// past SetStatus and its checks on the node, and ProcessPdmStatusInfo can be run on its own. The
// members are used by name, so renaming m_usXmlTag or m_PdmStatus in the record has to be followed
// here.
class KDNPdmNodeForSyncTestAccess {
 public:
  static const CATUnicodeString& Tag(const KDNPdmNodeForSync& Record) { return Record.m_usXmlTag; }
  // The cast takes any integer, so a record can also be given a status outside the named ones,
  // such as 6 or -1.
  static void SetRawStatus(KDNPdmNodeForSync& Record, int iStatus) {
    Record.m_PdmStatus = static_cast<KDNPdmStatus>(iStatus);
  }
  static HRESULT ProcessPdmStatusInfo(KDNPdmNodeForSync& Record) { return Record.ProcessPdmStatusInfo(); }
};

namespace {

using kdn_test::Outcome;
using RecAccess = KDNPdmNodeForSyncTestAccess;

// "status/class/info/node key" of a record ("-" for no node).
std::string SyncStRecord(const KDNPdmNodeForSync& Record) {
  KDNIPdmNode_var spNode;
  std::string Key = "-";
  // GetPdmNode fails on a record without a node, so the node is asked for only when there is one.
  // A record that is EXISTING on N0 with class C0 and information I0 reads "EXISTING/C0/I0/N0".
  if (Record.PdmNodeExists()) {
    EXPECT_EQ(S_OK, Record.GetPdmNode(&spNode));
    Key = spNode->GetPdmKey().ConvertToStdString();
  }
  return Record.GetPdmStatusString().ConvertToStdString() + "/" + Record.GetPdmClassString().ConvertToStdString() +
         "/" + Record.GetPdmInfoString().ConvertToStdString() + "/" + Key;
}

class SyncStateRecords : public KDNGlobVarsTest {};

TEST_F(SyncStateRecords, ANewRecordHoldsNothing) {
  const KDNPdmNodeForSync Record("filePdmNodeForSync");
  // Class and information start empty, which leaves nothing between the three slashes.
  EXPECT_EQ("INVALID///-", SyncStRecord(Record));
  EXPECT_FALSE(Record.CreateNewVersionNeeded());
  EXPECT_EQ("<NULL>", Record.GetPdmNodeDescriptionString().ConvertToStdString());
  KDNIPdmNode_var spNode;
  EXPECT_EQ("NoInterfaceERR_1002 m_spIPdmNode", Outcome(Record.GetPdmNode(&spNode)));
  CATUnicodeString usKey;
  // The outcome text names the condition that failed: the key call stops at spINodeAttributes, the
  // node call above at m_spIPdmNode.
  EXPECT_EQ("NoInterfaceERR_1002 spINodeAttributes", Outcome(Record.GetPdmNodeKey(&usKey)));
  // The record still has no node, yet the outcome is the assertion on the pointer, so the output
  // pointer is checked before the node is looked for.
  EXPECT_EQ("AssertionFailedERR_1003 pspIPdmNode != NULL", Outcome(Record.GetPdmNode(nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pusPdmNodeKey != NULL", Outcome(Record.GetPdmNodeKey(nullptr)));
}

// Each row sets one status on a record that is EXISTING on "N0" with class
// "C0" and information "I0".
TEST_F(SyncStateRecords, SetStatusKeepsItsRulesOnNodesAndNeverEmptiesClassOrInformation) {
  const KDNIPdmNode_var spN0 = SyncStPdmNode::Make("N0"), spN1 = SyncStPdmNode::Make("N1");
  // NOT_IN_PDM refuses a node, EXISTING and NEW_IN_TRANSACTION demand one, and TO_BE_DELETED is
  // accepted without one. A refused call changes nothing, not even class or information. An
  // accepted one takes over the node as given, also a null one, but an empty text keeps the old
  // value: NEW_IN_TRANSACTION with "" and "I1" on N1 turns EXISTING/C0/I0/N0 into
  // NEW_IN_TRANSACTION/C0/I1/N1.
  const struct {
    KDNPdmStatus status;
    bool node;
    const char* cls;
    const char* info;
    const char* outcome;
    const char* after;
  } Rows[] = {
      {KDN_PDM_STATUS_NOT_IN_PDM, true, "C1", "I1", "AssertionFailedERR_1003 spIPdmNode == NULL_var",
       "EXISTING/C0/I0/N0"},
      {KDN_PDM_STATUS_NOT_IN_PDM, false, "C1", "", "ok", "NOT_IN_PDM/C1/I0/-"},
      {KDN_PDM_STATUS_EXISTING, false, "C1", "I1", "NoInterfaceERR_1002 spIPdmNode", "EXISTING/C0/I0/N0"},
      {KDN_PDM_STATUS_NEW_IN_TRANSACTION, false, "", "", "NoInterfaceERR_1002 spIPdmNode", "EXISTING/C0/I0/N0"},
      {KDN_PDM_STATUS_NEW_IN_TRANSACTION, true, "", "I1", "ok", "NEW_IN_TRANSACTION/C0/I1/N1"},
      {KDN_PDM_STATUS_TO_BE_DELETED, false, "", "", "ok", "TO_BE_DELETED/C0/I0/-"},
      {KDN_PDM_STATUS_TO_BE_MOVED, true, "C1", "I1", "ok", "TO_BE_MOVED/C1/I1/N1"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.outcome) + " " + Row.after);
    // Each row gets its own record, so no row starts from what the one before it left behind.
    KDNPdmNodeForSync Record("structRelPdmNodeForSync");
    ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "C0", "I0", spN0));
    EXPECT_EQ(Row.outcome, Outcome(Record.SetStatus(Row.status, Row.cls, Row.info, Row.node ? spN1 : NULL_var)));
    EXPECT_EQ(Row.after, SyncStRecord(Record));
  }
}

TEST_F(SyncStateRecords, SetToExistingPdmNodeFollowsTheNodeAndKeepsClassAndInformation) {
  KDNPdmNodeForSync Record("partPdmNodeForSync");
  ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, "Part", "I", NULL_var));
  EXPECT_EQ(S_OK, Record.SetToExistingPdmNode(SyncStPdmNode::Make("P1")));
  EXPECT_EQ("EXISTING/Part/I/P1", SyncStRecord(Record));
  // A null node is no error here, unlike in SetStatus with EXISTING: the status falls back to
  // NOT_IN_PDM and P1 is dropped.
  EXPECT_EQ(S_OK, Record.SetToExistingPdmNode(NULL_var));
  EXPECT_EQ("NOT_IN_PDM/Part/I/-", SyncStRecord(Record));
}

TEST_F(SyncStateRecords, RecordsAreEqualOnlyThroughTheSameNode) {
  const KDNIPdmNode_var spN1 = SyncStPdmNode::Make("N1"), spN2 = SyncStPdmNode::Make("N2");
  KDNPdmNodeForSync A("filePdmNodeForSync"), B("filePdmObj"), C("filePdmNodeForSync");
  EXPECT_FALSE(A == A) << "without node not even equal to itself";
  EXPECT_TRUE(A != B);
  // A and C agree in tag, status and class but hold different nodes, while B shares nothing with A
  // except the node N1.
  ASSERT_EQ(S_OK, A.SetStatus(KDN_PDM_STATUS_EXISTING, "X", "", spN1));
  ASSERT_EQ(S_OK, B.SetStatus(KDN_PDM_STATUS_TO_BE_MOVED, "Y", "Z", spN1));
  ASSERT_EQ(S_OK, C.SetStatus(KDN_PDM_STATUS_EXISTING, "X", "", spN2));
  EXPECT_TRUE(A == B) << "status, class and tags take no part";
  EXPECT_FALSE(A == C);

  // Value lists search with that equality.
  CATListValKDNPdmNodeForSync List;
  List.Append(KDNPdmNodeForSync("a"));
  List.Append(C);
  List.Append(B);
  // Locate counts from 1 and answers 0 for no match. The first element has the tag searched for
  // but no node, so it cannot be found; A passes over C and matches B at position 3.
  EXPECT_EQ(0, List.Locate(KDNPdmNodeForSync("a")));
  EXPECT_EQ(3, List.Locate(A));
}

TEST_F(SyncStateRecords, ACopyTakesTheTagAnAssignmentKeepsItsOwn) {
  KDNPdmNodeForSync Source("filePdmNodeForSync");
  ASSERT_EQ(S_OK, Source.SetStatus(KDN_PDM_STATUS_EXISTING, "C", "RELATED_TO_PART", SyncStPdmNode::Make("F")));
  const KDNPdmNodeForSync Copy(Source);
  EXPECT_EQ("filePdmNodeForSync", RecAccess::Tag(Copy).ConvertToStdString());
  KDNPdmNodeForSync Target("filePdmObj");
  Target = Source;
  EXPECT_EQ("filePdmObj", RecAccess::Tag(Target).ConvertToStdString());
  EXPECT_EQ("EXISTING/C/RELATED_TO_PART/F", SyncStRecord(Target));
  EXPECT_EQ(SyncStRecord(Source), SyncStRecord(Copy));
  // The record is assigned to itself through a reference. An assignment that cleared its own
  // members before reading the source would lose the node and the texts here.
  const KDNPdmNodeForSync& Self = Target;
  Target = Self;
  EXPECT_EQ("EXISTING/C/RELATED_TO_PART/F", SyncStRecord(Target));
}

TEST_F(SyncStateRecords, StatusTextsAndUnknownValues) {
  // The statuses are given as plain numbers, so the table also pins the values of the enumerators:
  // reordering them makes a row fail.
  const struct {
    int status;
    const char* text;
  } Rows[] = {{0, "INVALID"},       {1, "NOT_IN_PDM"},    {2, "NEW_IN_TRANSACTION"}, {3, "EXISTING"},
              {4, "TO_BE_DELETED"}, {5, "TO_BE_MOVED"},   {6, "???"},                {-1, "???"}};
  for (const auto& Row : Rows) {
    KDNPdmNodeForSync Record("r");
    RecAccess::SetRawStatus(Record, Row.status);
    EXPECT_EQ(Row.text, Record.GetPdmStatusString().ConvertToStdString()) << Row.status;
  }
}

TEST_F(SyncStateRecords, TheNodesKeyDescriptionAndNewVersionEntry) {
  SyncStPdmNode* pNode = nullptr;
  const KDNIPdmNode_var spNode = SyncStPdmNode::Make("K1", &pNode);
  KDNPdmNodeForSync Record("filePdmNodeForSync");
  ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "", "", spNode));
  CATUnicodeString usKey;
  EXPECT_EQ(S_OK, Record.GetPdmNodeKey(&usKey));
  EXPECT_EQ("K1", usKey.ConvertToStdString());
  EXPECT_EQ("Object K1", Record.GetPdmNodeDescriptionString().ConvertToStdString());
  // The record is not set again after this point, so the changed answers show that it asks its
  // node at every call and keeps no copy from SetStatus.
  pNode->m_bDescriptionFails = true;
  // The description call returns a text and no HRESULT, so a failure can only show in the text:
  // "<ERROR>" when the node fails, "<NULL>" when there is no node.
  EXPECT_EQ("<ERROR>", Record.GetPdmNodeDescriptionString().ConvertToStdString());
  EXPECT_FALSE(Record.CreateNewVersionNeeded()) << "no entry";
  pNode->m_iCreateNewVersion = 0;
  EXPECT_FALSE(Record.CreateNewVersionNeeded());
  pNode->m_iCreateNewVersion = 1;
  EXPECT_TRUE(Record.CreateNewVersionNeeded());
}

TEST_F(SyncStateRecords, PdmNodeKeyIsInListLooksAtTheGivenNode) {
  const KDNPdmNodeForSync Record("filePdmNodeForSync");
  CATListValCATUnicodeString Keys;
  Keys.Append("K1");
  Keys.Append("K2");
  // Starts as TRUE so that the FALSE after the null node proves that the call wrote its answer.
  CATBoolean bIsInList = TRUE;
  EXPECT_EQ(S_OK, Record.PdmNodeKeyIsInList(NULL_var, Keys, &bIsInList));
  EXPECT_FALSE(bIsInList);
  EXPECT_EQ(S_OK, Record.PdmNodeKeyIsInList(SyncStPdmNode::Make("K2"), Keys, &bIsInList));
  EXPECT_TRUE(bIsInList);
  // Relation nodes are accepted too, and a key that is not in the list is an answer of FALSE with
  // S_OK, not a failure.
  EXPECT_EQ(S_OK, Record.PdmNodeKeyIsInList(SyncStRelNode::Make("K3"), Keys, &bIsInList));
  EXPECT_FALSE(bIsInList);
  EXPECT_EQ("AssertionFailedERR_1003 pbIsInList != NULL", Outcome(Record.PdmNodeKeyIsInList(NULL_var, Keys, nullptr)));
}

// A record created in the transaction is marked in the load registry only
// for a part or a CATIA-file object; other records are left alone.
TEST_F(SyncStateRecords, ProcessPdmStatusInfoLeavesOtherRecordsAlone) {
  // Each of the two records misses one condition: this one is new in the transaction but holds a
  // relation node, the next one has a file tag but is EXISTING.
  KDNPdmNodeForSync Relation("structRelPdmNodeForSync");
  ASSERT_EQ(S_OK, Relation.SetStatus(KDN_PDM_STATUS_NEW_IN_TRANSACTION, "", "", SyncStRelNode::Make("R1")));
  EXPECT_EQ(S_OK, RecAccess::ProcessPdmStatusInfo(Relation));
  KDNPdmNodeForSync Existing("filePdmNodeForSync");
  ASSERT_EQ(S_OK, Existing.SetStatus(KDN_PDM_STATUS_EXISTING, "", "", SyncStPdmNode::Make("F1")));
  EXPECT_EQ(S_OK, RecAccess::ProcessPdmStatusInfo(Existing));
}

}  // namespace
