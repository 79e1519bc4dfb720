// Synchronisation information on product nodes: name/value attributes, the
// custom synchronisation information with its copy on the father's reference,
// its XML and removal, and the sync-necessary mark in the load registry.

#include <gtest/gtest.h>

#include "KDNCustomSyncInfo.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNSyncReason.h"

namespace kdn_psncore_syncinfo_test {

using kdn_psn_fixture::PsnNodeTest;
using kdn_test::Narrow;
using kdn_test::Outcome;

class PsnCoreSyncInfoTest : public PsnNodeTest {
 protected:
  // "name=value,..." in the order given.
  static std::string Attributes(const CATIProduct_var& iProduct, CATBoolean iChangeToReference) {
    CATListValCATUnicodeString Names, Values;
    Names.Append("stale");
    const HRESULT hr = Psn(iProduct)->GetSyncInfoAttributes(&Names, &Values, iChangeToReference, FALSE);
    if (FAILED(hr)) return Outcome(hr);
    std::string text;
    for (int i = 1; i <= Names.Size(); i++) text += (i > 1 ? "," : "") + Narrow(Names[i]) + "=" + Narrow(Values[i]);
    return text;
  }
  static bool IsSet(const CATIProduct_var& iProduct) {
    CATBoolean bIsSet = FALSE;
    EXPECT_EQ(S_OK, Psn(iProduct)->CustomSyncInfoIsSet(&bIsSet));
    return bIsSet != FALSE;
  }
  static std::string Xml(const CATIProduct_var& iProduct) {
    CATUnicodeString usXml = "stale";
    const HRESULT hr = Psn(iProduct)->GetCustomCustomSyncInfoXmlString(&usXml);
    return FAILED(hr) ? Outcome(hr) : Narrow(usXml);
  }
};

TEST_F(PsnCoreSyncInfoTest, AttributesAreReplacedByNameAndReadFromTheReferenceOnRequest) {
  BuildStructure();
  KDNIPsnNode_var spSub1 = Psn(m_S.spSub1);
  EXPECT_EQ("", Attributes(m_S.spSub1, FALSE));
  EXPECT_EQ(S_OK, spSub1->SetSyncInfoAttribute("replaces", "A"));
  EXPECT_EQ(S_OK, spSub1->SetSyncInfoAttribute("replaces", "B"));
  EXPECT_EQ(S_OK, spSub1->SetSyncInfoAttribute("includePart", ""));
  EXPECT_EQ(S_OK, Psn(m_S.spSubRef)->SetSyncInfoAttribute("createdFromId", "X1"));
  EXPECT_EQ(S_OK, Psn(m_S.spMissing1)->SetSyncInfoAttribute("createdFromId", "M1"));

  // Each product keeps its own; the instance's are not its reference's.
  std::string own = Attributes(m_S.spSub1, FALSE);
  EXPECT_TRUE(own == "replaces=B,includePart=" || own == "includePart=,replaces=B") << own;
  EXPECT_EQ("createdFromId=X1", Attributes(m_S.spSub1, TRUE));
  EXPECT_EQ("createdFromId=X1", Attributes(m_S.spSubRef, TRUE));
  // A reference that cannot be had: the instance's own attributes.
  EXPECT_EQ("createdFromId=M1", Attributes(m_S.spMissing1, TRUE));

  EXPECT_EQ("AssertionFailedERR_1003 usAttrName != \"\"", Outcome(spSub1->SetSyncInfoAttribute("", "v")));
  CATListValCATUnicodeString Names;
  EXPECT_EQ("AssertionFailedERR_1003 pAttrValues != NULL",
            Outcome(spSub1->GetSyncInfoAttributes(&Names, nullptr, FALSE, FALSE)));
}

// The information of an instance lives on the instance under its father's
// reference, with a copy in that reference's table; the first setting stays.
TEST_F(PsnCoreSyncInfoTest, CustomSyncInfoOfAnInstanceIsCopiedToTheFathersReference) {
  BuildStructure();
  EXPECT_FALSE(IsSet(m_S.spSubRef));
  EXPECT_EQ("<customSyncInfos></customSyncInfos>", Xml(m_S.spSubRef));

  EXPECT_EQ(S_OK, Psn(m_S.spPartB1)->SetCustomSyncInfo(TRUE, TRUE, "<d1/>", NULL_var, "New & <1>"));
  EXPECT_EQ(S_OK, Psn(m_S.spPartB1)->SetCustomSyncInfo(TRUE, FALSE, "<d2/>", NULL_var, "Other.1"));
  EXPECT_TRUE(IsSet(m_S.spPartB1));
  EXPECT_TRUE(IsSet(m_S.spSubRef));
  EXPECT_FALSE(IsSet(m_S.spSub1)) << "the instance Sub.1 is not its reference";
  EXPECT_EQ(
      "<customSyncInfos><customSyncInfo isInstance=\"true\" isBom=\"true\" parentPartNumber=\"SUB\" "
      "instanceName1=\"PartB.1\" instanceName2=\"New &amp; &lt;1&gt;\" ><dialog><d1/></dialog></customSyncInfo>"
      "</customSyncInfos>",
      Xml(m_S.spSubRef));
  EXPECT_EQ("<customSyncInfos></customSyncInfos>", Xml(m_S.spPartB1)) << "the node's own information is not listed";

  // A reference that holds information of its children takes none of its own.
  EXPECT_EQ(S_OK, Psn(m_S.spSubRef)->SetCustomSyncInfo(FALSE, TRUE, "<ref/>", NULL_var, ""));
  EXPECT_EQ(S_OK, Psn(m_S.spSubRef)->RemoveCustomSyncInfo());
  EXPECT_FALSE(IsSet(m_S.spSubRef));
  EXPECT_FALSE(IsSet(m_S.spPartB1)) << "removed with its father's reference";

  EXPECT_EQ("AssertionFailedERR_1003 bLocalIsInstance == bIsInstance",
            Outcome(Psn(m_S.spPartB1)->SetCustomSyncInfo(FALSE, TRUE, "<x/>", NULL_var, "")));
  EXPECT_EQ("AssertionFailedERR_1003 bLocalIsInstance == bIsInstance",
            Outcome(Psn(m_S.spSubRef)->SetCustomSyncInfo(TRUE, TRUE, "<x/>", NULL_var, "")));
  EXPECT_FALSE(IsSet(m_S.spSubRef));
}

// Two instances of one part under one assembly keep two separate pieces of
// information, each under its own instance name.
TEST_F(PsnCoreSyncInfoTest, TwoInstancesOfOnePartKeepTheirOwnInformation) {
  BuildStructure();
  EXPECT_EQ(S_OK, Psn(m_S.spPartA2)->SetCustomSyncInfo(TRUE, TRUE, "<second/>", NULL_var, ""));
  EXPECT_FALSE(IsSet(m_S.spPartA1));
  EXPECT_TRUE(IsSet(m_S.spPartA2));
  const std::string xml = Xml(m_S.spRoot);
  EXPECT_NE(std::string::npos, xml.find("instanceName1=\"PartA.2\"")) << xml;
  EXPECT_EQ(std::string::npos, xml.find("PartA.1")) << xml;
}

TEST_F(PsnCoreSyncInfoTest, RemovalClearsTheNodeItsTableAndChildrenWithInformation) {
  BuildStructure();
  EXPECT_EQ(S_OK, Psn(m_S.spRoot)->SetCustomSyncInfo(FALSE, TRUE, "<root/>", NULL_var, ""));
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->SetCustomSyncInfo(TRUE, TRUE, "<a1/>", NULL_var, ""));
  EXPECT_EQ(S_OK, Psn(m_S.spPartB1)->SetCustomSyncInfo(TRUE, TRUE, "<b1/>", NULL_var, ""));
  EXPECT_TRUE(IsSet(m_S.spRoot));

  EXPECT_EQ(S_OK, Psn(m_S.spRoot)->RemoveCustomSyncInfo());
  EXPECT_FALSE(IsSet(m_S.spRoot));
  EXPECT_FALSE(IsSet(m_S.spPartA1));
  EXPECT_EQ("<customSyncInfos></customSyncInfos>", Xml(m_S.spRoot));
  // Sub.1 carries nothing, so nothing below it is visited: SUB keeps PartB.1's.
  EXPECT_TRUE(IsSet(m_S.spSubRef));
  EXPECT_TRUE(IsSet(m_S.spPartB1));

  // After a removal the node takes information again.
  EXPECT_EQ(S_OK, Psn(m_S.spRoot)->SetCustomSyncInfo(FALSE, TRUE, "<again/>", NULL_var, ""));
  EXPECT_TRUE(IsSet(m_S.spRoot));
}

TEST_F(PsnCoreSyncInfoTest, ChildEntriesOnlyOnReferencesAndOnlyWhenSet) {
  BuildStructure();
  KDNCustomSyncInfo Info;
  EXPECT_EQ("AssertionFailedERR_1003 bDataIsSet", Outcome(Psn(m_S.spRoot)->AddChildInstanceCustomSyncInfo(Info)));
  ASSERT_EQ(S_OK, Info.SetData(TRUE, TRUE, "<d/>", NULL_var, "ASM", "X.1"));
  EXPECT_EQ("AssertionFailedERR_1003 bIsReference", Outcome(Psn(m_S.spPartA1)->AddChildInstanceCustomSyncInfo(Info)));
  EXPECT_EQ(S_OK, Psn(m_S.spRoot)->AddChildInstanceCustomSyncInfo(Info));
  EXPECT_EQ(S_OK, Psn(m_S.spRoot)->AddChildInstanceCustomSyncInfo(Info)) << "same key: replaced";
  const std::string xml = Xml(m_S.spRoot);
  EXPECT_EQ(xml.find("<customSyncInfo "), xml.rfind("<customSyncInfo ")) << xml;
  EXPECT_EQ("AssertionFailedERR_1003 pusCustomSyncInfoXmlString != NULL",
            Outcome(Psn(m_S.spRoot)->GetCustomCustomSyncInfoXmlString(nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pbCustomSyncInfoIsSet != NULL",
            Outcome(Psn(m_S.spRoot)->CustomSyncInfoIsSet(nullptr)));
}

// The message type the schema gives "SetCustomSyncInfoFailed" goes into the
// start tag; without one the tag has no attribute.
TEST_F(PsnCoreSyncInfoTest, MessageTypeOfTheSchemaIsWrittenIntoTheStartTag) {
  m_SchemaXml.Add("<messages><message name=\"SetCustomSyncInfoFailed\" type=\"warning\"/></messages>");
  InstallSchema();
  BuildStructure();
  EXPECT_EQ("<customSyncInfos msgType=\"warning\"></customSyncInfos>", Xml(m_S.spRoot));
}

// The mark decides whether the product link may hand out the PDM file of the
// product it was duplicated from; a mark that cannot be stored is a failure.
TEST_F(PsnCoreSyncInfoTest, SyncMarkIsStoredInTheLoadRegistryOrFails) {
  BuildStructure();
  unsigned char bNecessary = 0;
  unsigned int uiReasons = 99;
  EXPECT_EQ(S_OK, Psn(m_S.spSub1)
                      ->SetSyncIsNecessary(static_cast<KDNSyncReason>(KDN_SYNC_REASON_DUPLICATE |
                                                                      KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT),
                                           FALSE));
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(m_S.spSubRef, &bNecessary, &uiReasons));
  EXPECT_TRUE(bNecessary);
  EXPECT_EQ(3u, uiReasons);
  EXPECT_EQ(S_OK, Psn(m_S.spSubRef)->SetSyncIsNecessary(KDN_SYNC_REASON_SYNC_NOT_NECESSARY, FALSE));
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(m_S.spSub1, &bNecessary, &uiReasons));
  EXPECT_FALSE(bNecessary);

  const HRESULT hr = Psn(m_S.spMissing1)->SetSyncIsNecessary(KDN_SYNC_REASON_DUPLICATE, FALSE);
  EXPECT_TRUE(FAILED(hr)) << "the broken link has no part number to keep the mark under";
  kdn_test::ForgetError(hr);
}

}  // namespace kdn_psncore_syncinfo_test
