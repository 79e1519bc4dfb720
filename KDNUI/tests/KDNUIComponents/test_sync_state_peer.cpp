// The state of a part built over a structure loaded from the PDM peer: valid
// for synchronisation as loaded; an instance added since the load goes to
// the server without a structure relation, and once the server's reply
// succeeded the finalisation registers it with the relation the server made,
// the instances of the load keeping theirs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNILinkToKdn.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncPartChildrenTestAccess.h"
#include "KDNSyncPartMgrDTestFixture.h"
#include "KDNTestRootProduct.h"

namespace {

const char* const kSpspPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Part.1 | key=R-1]-> FP (CATPart file PART.CATPart, pn=PART" UPDRUN_FILE ")\n"
    "FA -[CAD:Part.2 | key=R-2]-> FP\n";
const char* const kSpspCatia = "ASM.CATProduct\n  Part.1 PART.CATPart\n  Part.2 PART.CATPart\n";

class SyncStatePeer : public KDNSyncPartMgrDTest {
 protected:
  void SetUp() override {
    KDNSyncPartMgrDTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", "false"}}));
    ASSERT_NO_FATAL_FAILURE(Load(kSpspPdm, kSpspCatia, "FA"));
  }
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
  // The structure relation the load registry links the instance with ("-").
  static std::string Relation(const CATIProduct_var& spProduct) {
    const KDNILinkToKdn_var spLink(spProduct);
    if (!spLink) return "no link";
    CATBoolean bExists = FALSE, bMoved = FALSE;
    KDNIPdmNode_var spRel;
    const HRESULT hr = spLink->FileStrucPdmNodeExists(&bExists, &spRel, &bMoved);
    kdn_test::ForgetError(hr);
    return bExists && !!spRel ? Str(spRel->GetPdmKey()) : "-";
  }
  static std::string Name(const CATIProduct_var& spProduct) {
    CATUnicodeString usName;
    return !!spProduct && SUCCEEDED(spProduct->GetPrdInstanceName(usName)) ? Str(usName) : "?";
  }
  // A reply record holding the node of that key.
  std::string Record(const char* iTag, const char* iStatus, const std::string& iKey) const {
    CATUnicodeString usClassAttr, usKeyAttr, usClass;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
    EXPECT_EQ(S_OK, Node(iKey)->GetClassName(&usClass));
    return std::string("<") + iTag + " pdmStatus=\"" + iStatus + "\" pdmClass=\"" + Str(usClass) +
           "\" pdmInfo=\"-\"><pdmNode><a name=\"" + Str(usClassAttr) + "\">" + Str(usClass) + "</a><a name=\"" +
           Str(usKeyAttr) + "\">" + iKey + "</a></pdmNode></" + iTag + ">";
  }
  std::string ChildItem(const char* iInstanceName, const std::string& iRelationStatus,
                        const std::string& iRelationKey) const {
    const std::string Properties = Str(KDNPdmSessionUtil::GetCatiaPropertiesAttr());
    return "<auxPsnNodeForSync><psnInstanceInformation><" + Properties + "><a name=\"" +
           Str(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr()) + "\">" + iInstanceName + "</a></" + Properties +
           "></psnInstanceInformation>" + Record("auxFilePdmNodeForSync", "EXISTING", "FP") +
           Record("structRelPdmNodeForSync", iRelationStatus.c_str(), iRelationKey) + "</auxPsnNodeForSync>";
  }
};

TEST_F(SyncStatePeer, AnInstanceAddedSinceTheLoadIsRegisteredWithTheRelationTheServerMade) {
  const CATIProduct_var spPart1 = KDNTestChildNamed(m_spRoot, "Part.1");
  const CATIProduct_var spPart2 = KDNTestChildNamed(m_spRoot, "Part.2");
  ASSERT_TRUE(!!spPart1 && !!spPart2);
  const CATIProduct_var spPart3 = m_spRoot->AddProduct(spPart1->GetReferenceProduct());
  ASSERT_TRUE(!!spPart3);
  ASSERT_EQ(S_OK, spPart3->SetPrdInstanceName("Part.3"));
  const std::vector<CATIProduct_var> Instances = {spPart1, spPart2, spPart3};
  EXPECT_EQ("R-1 R-2 - ", Relation(spPart1) + " " + Relation(spPart2) + " " + Relation(spPart3) + " ");

  KDNSynchronizePartState* pState = NewState(m_spRoot);
  ASSERT_NE(nullptr, pState);
  unsigned char bValid = FALSE;
  CATListValCATUnicodeString Messages, Reasons;
  ASSERT_EQ("ok", kdn_test::Outcome(pState->IsValidForSync(&bValid, &Messages, &Reasons)));
  EXPECT_TRUE(bValid) << (Reasons.Size() ? Str(Reasons[1]) : "");
  ASSERT_EQ(3, KDNSyncPartChildrenTestAccess::Children(*pState).Size());
  pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);

  // The server makes the relation of the new instance.
  ASSERT_NO_FATAL_FAILURE(Pdm("FA -[CAD:Part.3 | key=R-3]-> FP\n"));
  m_pPeer->SetResponse("SynchronizePart",
                       SpmdReply("SUCCEEDED", "<auxPsnNodesForSync>" + ChildItem("Part.1", "EXISTING", "R-1") +
                                                  ChildItem("Part.2", "EXISTING", "R-2") +
                                                  ChildItem("Part.3", "NEW_IN_TRANSACTION", "R-3") +
                                                  "</auxPsnNodesForSync>"));
  MarkJournal();
  EXPECT_EQ("ok", ErrorKey(Mgr()->WorkOnCurrentTransaction(pState))) << InfoList();
  ASSERT_EQ(1, Calls("SynchronizePart"));
  EXPECT_EQ("KDN_TRANSACTION_STATUS_SUCCEEDED", Status(pState));

  // The request carried the new instance without relation, the others with
  // theirs.
  std::string Request;
  for (const auto& Entry : m_pPeer->Journal())
    if (Entry.action == "SynchronizePart")
      for (const auto& Sent : Entry.requests) Request += Sent.text;
  for (const char* pcName : {"Part.1", "Part.2", "Part.3"})
    EXPECT_NE(std::string::npos, Request.find(std::string(">") + pcName + "<")) << pcName << "\n" << Request;
  EXPECT_NE(std::string::npos, Request.find(">R-1<")) << Request;
  EXPECT_NE(std::string::npos, Request.find(">R-2<")) << Request;
  EXPECT_EQ(std::string::npos, Request.find(">R-3<")) << Request;

  EXPECT_EQ("R-1 R-2 R-3 ", Relation(spPart1) + " " + Relation(spPart2) + " " + Relation(spPart3) + " ");
}

// A main product whose part number was emptied after the load is built all
// the same, and the validity check tells the user why it is not sent.
TEST_F(SyncStatePeer, AMainProductWithoutPartNumberIsBuiltAndReportedInvalid) {
  m_spRoot->SetPartNumber("");
  KDNSynchronizePartState* pState = NewState(m_spRoot);
  ASSERT_NE(nullptr, pState);
  unsigned char bValid = TRUE;
  CATListValCATUnicodeString Messages, Reasons;
  ASSERT_EQ("ok", kdn_test::Outcome(pState->IsValidForSync(&bValid, &Messages, &Reasons)));
  EXPECT_FALSE(bValid);
  ASSERT_EQ(1, Messages.Size());
  EXPECT_EQ("An empty value is not allowed.", Str(Messages[1]));
}

}  // namespace

