// The node base in the synchronise-part messages: its default element, and
// the part record as the synchronisation dialogs change it between two
// requests.

#include <gtest/gtest.h>

#include <string>

#include "KDNTestSupport.h"
#include "test_sync_request_reply_support.h"

namespace kdn_sync_request_reply_nodes_test {

class SyncRequestReplyNodes : public SyncRequestReplyTest {};

// A node that does not write an element of its own adds nothing to a
// request; one that does not read its reply element ignores it. Both check
// their argument.
TEST_F(SyncRequestReplyNodes, TheBaseWritesAndReadsNothing) {
  SyncStNode Node;
  CATUnicodeString usXml("<kept/>");
  EXPECT_EQ("ok", Key(Node.ToXml(&usXml)));
  EXPECT_EQ("<kept/>", Str(usXml));
  EXPECT_EQ("AssertionFailedERR_1003", Key(Node.ToXml(NULL)));
  CATIDOMDocument_var spDocument = ParseDocument("<auxDrwNodeForSync><x/></auxDrwNodeForSync>");
  CATIDOMElement_var spElement;
  spDocument->GetDocumentElement(spElement);
  EXPECT_EQ("ok", Key(Node.UpdateFromXml(spElement)));
  EXPECT_EQ("NoInterfaceERR_1002", Key(Node.UpdateFromXml(CATIDOMElement_var())));
  EXPECT_EQ("ok", Key(Node.ApplyReplyToCatia(nullptr)));
}

// A new class is taken only while the part does not exist in PDM (an empty
// one keeps the class); an existing part's node makes the record EXISTING
// with that node and its class. The information string stays in both.
TEST_F(SyncRequestReplyNodes, TheDialogsSetThePartRecordsClassOrPart) {
  const KDNIPdmNode_var spExisting = SyncNdObj::Make("P-7", "CAD Part");
  const KDNIPdmNode_var spOther = SyncNdObj::Make("P-9", "Assembly");
  const struct {
    KDNPdmStatus Status;
    const char* pcClassAsked;
    const char* pcOutcome;
    const char* pcRecord;
  } ClassCases[] = {
      {KDN_PDM_STATUS_NOT_IN_PDM, "Bolt", "ok", "NOT_IN_PDM Bolt|info|none"},
      {KDN_PDM_STATUS_NOT_IN_PDM, "", "ok", "NOT_IN_PDM Part|info|none"},
      {KDN_PDM_STATUS_EXISTING, "Bolt", "fail", "EXISTING Part|info|P-7"},
      {KDN_PDM_STATUS_NEW_IN_TRANSACTION, "Bolt", "fail", "NEW_IN_TRANSACTION Part|info|P-7"},
  };
  for (const auto& Case : ClassCases) {
    SyncStNode Node;
    const KDNIPdmNode_var spNode = Case.Status == KDN_PDM_STATUS_NOT_IN_PDM ? KDNIPdmNode_var() : spExisting;
    ASSERT_EQ(S_OK, Node.PartRecord().SetStatus(Case.Status, "Part", "info", spNode));
    EXPECT_EQ(Case.pcOutcome, Key(Node.UpdatePartPdmNodeClass(Case.pcClassAsked))) << Case.pcRecord;
    EXPECT_EQ(Case.pcRecord, Record(Node.PartRecord()));
  }

  SyncStNode Node;
  ASSERT_EQ(S_OK, Node.PartRecord().SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, "Part", "info", NULL_var));
  EXPECT_EQ("ok", Key(Node.UpdatePartPdmNodeStatus(spExisting)));
  EXPECT_EQ("EXISTING CAD Part|info|P-7", Record(Node.PartRecord()));
  EXPECT_EQ("ok", Key(Node.UpdatePartPdmNodeStatus(spOther)));
  EXPECT_EQ("EXISTING Assembly|info|P-9", Record(Node.PartRecord()));
  EXPECT_EQ("NoInterfaceERR_1002", Key(Node.UpdatePartPdmNodeStatus(KDNIPdmNode_var())));
  EXPECT_EQ("EXISTING Assembly|info|P-9", Record(Node.PartRecord()));
}

}  // namespace kdn_sync_request_reply_nodes_test
