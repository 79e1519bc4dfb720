// Validity and necessity checks of a part, and the lookups of its product
// nodes.

#include "KDNPdmNodeForSync.h"
#include "KDNSynchronizePartState.h"
#include "SyncCheckTestSupport.h"

using SyncChecks = SyncCheckTest;

TEST_F(SyncChecks, APartWithoutPartNumberIsNotSynchronised) {
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), TRUE);
  CATListValCATUnicodeString Messages, Reasons;
  Messages.Append("old message");
  Reasons.Append("old reason");
  unsigned char bValid = 7;
  ASSERT_EQ("ok", Outcome(State.IsValidForSync(&bValid, &Messages, &Reasons)));
  EXPECT_EQ(FALSE, bValid);
  EXPECT_EQ("An empty value is not allowed.", Texts(Messages));
  EXPECT_EQ("PartNumberIsEmpty ()", Texts(Reasons));
  // The lists are optional.
  bValid = 7;
  ASSERT_EQ("ok", Outcome(State.IsValidForSync(&bValid, NULL, NULL)));
  EXPECT_EQ(FALSE, bValid);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbIsValidForSync != NULL",
            Outcome(State.IsValidForSync(NULL, &Messages, &Reasons)));
  EXPECT_EQ("An empty value is not allowed.", Texts(Messages));
}

TEST_F(SyncChecks, NoFileToUploadLeavesThePartNumberAlone) {
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), TRUE);
  unsigned char bUpload = 7;
  CATUnicodeString usPartNumber("kept");
  CATIProduct_var spProduct = SyncCheckProduct::Make("Kept");
  ASSERT_EQ("ok", Outcome(State.PsnNodeFileNeedsToBeUploaded(&bUpload, &usPartNumber, &spProduct)));
  EXPECT_EQ(FALSE, bUpload);
  EXPECT_EQ("kept", usPartNumber.ConvertToStdString());
  EXPECT_EQ("Kept", spProduct->GetPartNumber().ConvertToStdString());
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbNeedsToBeUploaded != NULL",
            Outcome(State.PsnNodeFileNeedsToBeUploaded(NULL, &usPartNumber, NULL)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pusPsnNodePartNumber != NULL",
            Outcome(State.PsnNodeFileNeedsToBeUploaded(&bUpload, NULL, NULL)));
}

TEST_F(SyncChecks, APartNumberNoProductNodeHoldsIsAPlainFailure) {
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), TRUE);
  CATIProduct_var spProduct = SyncCheckProduct::Make("Kept");
  KDNPdmNodeForSync Untouched("filePdmObj");
  KDNPdmNodeForSync* pRecord = &Untouched;
  EXPECT_EQ("fail", Outcome(State.GetPsnNodeHavingCatiaPartNumber("Bolt", &spProduct, &pRecord)));
  EXPECT_EQ("Kept", spProduct->GetPartNumber().ConvertToStdString());
  EXPECT_EQ(&Untouched, pRecord);
  EXPECT_EQ(kdn_test::kAssertionFailed + "usCatiaPartNumber.GetLengthInChar() > 0",
            Outcome(State.GetPsnNodeHavingCatiaPartNumber("", &spProduct, NULL)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIProductOnPsnNode != NULL",
            Outcome(State.GetPsnNodeHavingCatiaPartNumber("Bolt", NULL, NULL)));
}
