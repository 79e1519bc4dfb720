// Validity and necessity checks of a part, and the lookups of its product
// nodes.

#include "KDNPdmNodeForSync.h"
#include "KDNSynchronizePartState.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "SyncCheckTestSupport.h"
#include "SyncStateTestAccess.h"

using SyncChecks = SyncCheckTest;

// Puts a KDNSynchronizePartState into small, known situations and compares what its checks and
// lookups return, as text, with the expected outcome. A state starts without product or nodes;
// where a test needs them, the main product and main node are set through the test access class
// and child nodes are appended in search order. Output arguments are filled with recognisable
// values before a call, so the tests can tell an argument that was written from one that was left
// alone. A null or empty argument that is not allowed gives an assertion text, while a lookup
// without a match gives the plain "fail".
TEST_F(SyncChecks, APartWithoutPartNumberIsNotSynchronised) {
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), TRUE);
  CATListValCATUnicodeString Messages, Reasons;
  Messages.Append("old message");
  Reasons.Append("old reason");
  // 7 is neither TRUE nor FALSE, so the check below passes only if the call really writes the
  // flag.
  unsigned char bValid = 7;
  // An invalid part is a finding, not an error: the call succeeds and reports through the flag and
  // the lists. Both lists must end with exactly one entry, so the old texts have to be dropped
  // rather than appended to.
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
  // The rejected call must neither empty the list nor add a second entry to it.
  EXPECT_EQ("An empty value is not allowed.", Texts(Messages));
}

TEST_F(SyncChecks, NoFileToUploadLeavesThePartNumberAlone) {
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), TRUE);
  unsigned char bUpload = 7;
  CATUnicodeString usPartNumber("kept");
  CATIProduct_var spProduct = SyncCheckProduct::Make("Kept");
  // "Nothing to upload" is also a success. Only the flag is written; the part number and the
  // product keep the values they had before the call.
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
  // Points at a local record, so a failed lookup that cleared or replaced the pointer would be
  // noticed.
  KDNPdmNodeForSync* pRecord = &Untouched;
  EXPECT_EQ("fail", Outcome(State.GetPsnNodeHavingCatiaPartNumber("Bolt", &spProduct, &pRecord)));
  EXPECT_EQ("Kept", spProduct->GetPartNumber().ConvertToStdString());
  EXPECT_EQ(&Untouched, pRecord);
  EXPECT_EQ(kdn_test::kAssertionFailed + "usCatiaPartNumber.GetLengthInChar() > 0",
            Outcome(State.GetPsnNodeHavingCatiaPartNumber("", &spProduct, NULL)));
  // The part number is not empty here, so the null product pointer is what the assertion reports.
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIProductOnPsnNode != NULL",
            Outcome(State.GetPsnNodeHavingCatiaPartNumber("Bolt", NULL, NULL)));
}

// A product part whose PDM type allows no sub-parts is invalid while it has
// BOM children; every rule is evaluated and the findings are listed in the
// order of the rules.
TEST_F(SyncChecks, APartTypeWithoutSubPartsAllowsNoBomChildren) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<partClasses baseClassName=\"Teil\"><partClassName name=\"Baugruppe\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Einzelteil\" canHaveSubParts=\"false\"/></partClasses>");
  kdn_current_schema_test::CurrentSchema Current(Xml);
  // The second and third row each change one factor of the first: no children, or a type that
  // allows them. Either change removes just the BOM finding. The two part number findings stay in
  // all rows, so the flag is FALSE throughout and only the reasons tell the rows apart.
  const struct {
    const char* pcType;
    int iBomChildren;
    const char* pcReasons;
  } Rows[] = {
      {"Einzelteil", 2, "NoBomChildNodesAllowed (/) | PartNumberContainsInvalidCharacters (Bolt*1) | PartNumberIsEmpty ()"},
      {"Einzelteil", 0, "PartNumberContainsInvalidCharacters (Bolt*1) | PartNumberIsEmpty ()"},
      {"Baugruppe", 2, "PartNumberContainsInvalidCharacters (Bolt*1) | PartNumberIsEmpty ()"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.pcType) + " x" + std::to_string(Row.iBomChildren));
    SyncCheckProduct* pMain = nullptr;
    const CATIProduct_var spMain = SyncCheckProduct::Make("Bolt*1", &pMain);
    pMain->m_pcPdmNodeType = Row.pcType;
    pMain->m_bAnswersDirectChildren = true;
    for (int i = 1; i <= Row.iBomChildren; i++)
      pMain->m_BomChildren.Append(SyncCheckProduct::Make(("Nut-" + std::to_string(i)).c_str()));
    // A new state for each row keeps the findings of one row out of the next.
    KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), TRUE);
    KDNSynchronizePartStateTestAccess::SetMainProduct(State, spMain);
    KDNSynchronizePartStateTestAccess::SetMainNode(State, SyncCheckMainNode(SyncCheckUpdCtx::Make(), TRUE, spMain));
    CATListValCATUnicodeString Messages, Reasons;
    unsigned char bValid = 7;
    ASSERT_EQ("ok", Outcome(State.IsValidForSync(&bValid, &Messages, &Reasons)));
    EXPECT_EQ(FALSE, bValid);
    EXPECT_EQ(Row.pcReasons, Texts(Reasons));
    // Messages and reasons run in parallel, one message for each reason, so the first row needs
    // three of both.
    EXPECT_EQ(Reasons.Size(), Messages.Size());
    if (Row.iBomChildren > 0 && std::string(Row.pcType) == "Einzelteil")
      EXPECT_NE(std::string::npos, Texts(Messages).find("must not have BOM child nodes")) << Texts(Messages);
  }
}

// The product holding a part number: the main product before the children,
// then the first child in list order, each with its own file record. A reset
// of the reasons reaches every product node and passes over a child without
// product.
TEST_F(SyncChecks, APartNumberIsLookedUpInTheMainProductFirstThenTheChildrenInOrder) {
  // Index 0 is the main product, 1 and 2 are the two children named Nut, and 3 is a child sharing
  // the main product's number Bolt.
  SyncCheckProduct* pProducts[4] = {};
  const CATIProduct_var spMain = SyncCheckProduct::Make("Bolt", &pProducts[0]);
  const CATIProduct_var spFirst = SyncCheckProduct::Make("Nut", &pProducts[1]);
  const CATIProduct_var spSecond = SyncCheckProduct::Make("Nut", &pProducts[2]);
  const CATIProduct_var spOtherBolt = SyncCheckProduct::Make("Bolt", &pProducts[3]);
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), TRUE);
  KDNSynchronizePartStateTestAccess::SetMainProduct(State, spMain);
  KDNSynchronizePartStateTestAccess::SetMainNode(State, SyncCheckMainNode(SyncCheckUpdCtx::Make(), TRUE, spMain));
  // This child has no product and is appended first, so a lookup that reaches the children must
  // pass over it before it finds Nut.
  SyncCheckChildNode* pNoProduct = new SyncCheckChildNode(TRUE, CATIProduct_var());
  SyncCheckChildNode* pFirst = new SyncCheckChildNode(TRUE, spFirst);
  SyncCheckChildNode* pSecond = new SyncCheckChildNode(TRUE, spSecond);
  SyncCheckChildNode* pOtherBolt = new SyncCheckChildNode(TRUE, spOtherBolt);
  for (SyncCheckChildNode* pNode : {pNoProduct, pFirst, pSecond, pOtherBolt})
    KDNSynchronizePartStateTestAccess::AppendChildNode(State, pNode);

  CATIProduct_var spFound;
  KDNPdmNodeForSync* pRecord = nullptr;
  ASSERT_EQ("ok", Outcome(State.GetPsnNodeHavingCatiaPartNumber("Bolt", &spFound, &pRecord)));
  EXPECT_TRUE(spFound == spMain);
  ASSERT_NE(nullptr, pRecord);
  // Both products named Bolt would match; this rules out the record of the child.
  EXPECT_NE(&pOtherBolt->FileRecord(), pRecord) << "the main node's file record";
  ASSERT_EQ("ok", Outcome(State.GetPsnNodeHavingCatiaPartNumber("Nut", &spFound, &pRecord)));
  EXPECT_TRUE(spFound == spFirst);
  EXPECT_EQ(&pFirst->FileRecord(), pRecord) << "the first child's file record";
  // No node matches, so the whole search runs without result. The record pointer may be null,
  // unlike the product pointer.
  EXPECT_EQ("fail", Outcome(State.GetPsnNodeHavingCatiaPartNumber("nut", &spFound, nullptr)))
      << "the comparison is case-sensitive";
  // The failed lookup leaves the product of the previous successful one in place.
  EXPECT_TRUE(spFound == spFirst);

  // A value other than zero makes the reset visible.
  for (SyncCheckProduct* pProduct : pProducts) pProduct->m_uiSyncReasons = 5;
  ASSERT_EQ("ok", Outcome(State.ResetSyncReasonsOnAllPsnNodes(FALSE)));
  for (const SyncCheckProduct* pProduct : pProducts) {
    // Exactly one reset for each product, the main one included, also shows that the lookups above
    // reset nothing.
    EXPECT_EQ(1, pProduct->m_iSyncResets);
    EXPECT_EQ(0u, pProduct->m_uiSyncReasons);
  }
}
