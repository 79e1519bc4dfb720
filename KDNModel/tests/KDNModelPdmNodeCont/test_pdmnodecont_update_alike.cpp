// A registered node whose element the server sends again written exactly as
// before, nothing written into it since: the node stays on its own element
// with its attribute objects, and the answer's copy is left to the answer.
// What the client writes later is taken as a change of the client's, and an
// element written into before the second answer comes is compared as the
// server sent it.

#include <gtest/gtest.h>

#include <string>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "CATIDOMDocument.h"
#include "CATIDOMNode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNModelTestSupport.h"
#include "KDNNameValueListAttr.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNTableAttr.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::ObjectXml;
using kdn_test::Outcome;

namespace {

class PdmNodeContAlikeTest : public PdmNodeContTest {
 protected:
  HRESULT Update(const std::string& iBody) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
    return m_spCont->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE);
  }
  // The node's element and the element of its attribute of that name.
  static CATIDOMElement_var ElementOf(const KDNIPdmNode_var& spNode) {
    CATIDOMElement_var spElement;
    EXPECT_EQ(S_OK, KDNINodeAttributes_var(spNode)->GetXmlElement(&spElement));
    return spElement;
  }
  static CATIDOMNode_var ParentOf(const CATIDOMElement_var& spElement) {
    CATIDOMNode_var spParent;
    EXPECT_EQ(S_OK, CATIDOMNode_var(spElement)->GetParentNode(spParent));
    return spParent;
  }
};

// A part with one attribute of each kind the server sends.
std::string Part(const std::string& iTitle = "Bracket", const std::string& iColour = "red") {
  return ObjectXml("P", "Component",
                   KdnInfoXml({{"CatiaPartNumber", "P"}}) + "<a name=\"title\">" + iTitle + "</a>" +
                       "<a name=\"names\" type=\"GenericSimpleList\"><v>first</v><v>second</v></a>"
                       "<a name=\"props\" type=\"GenericNameValueList\"><v name=\"colour\">" +
                       iColour +
                       "</v></a>"
                       "<a name=\"grid\" type=\"GenericTable\"><v row=\"0\">c1</v><v row=\"0\">c2</v>"
                       "<v row=\"1\">d1</v><v row=\"1\">d2</v></a>");
}

TEST_F(PdmNodeContAlikeTest, AKeptNodeStaysOnItsOwnElementAndTheAnswersCopyGoes) {
  ASSERT_EQ("ok", Outcome(Update(Part())));
  const KDNIPdmNode_var spP = Registered("P");
  ASSERT_TRUE(!!spP);
  KDNINodeAttributes_var spAttrs(spP);
  KDNStringAttr* pTitle = nullptr;
  KDNSimpleListAttr* pNames = nullptr;
  KDNNameValueListAttr* pProps = nullptr;
  KDNTableAttr* pGrid = nullptr;
  ASSERT_EQ(S_OK, spAttrs->GetStringAttributePtr("title", &pTitle));
  ASSERT_EQ(S_OK, spAttrs->GetSimpleListAttributePtr("names", &pNames));
  ASSERT_EQ(S_OK, spAttrs->GetNameValueListAttributePtr("props", &pProps));
  ASSERT_EQ(S_OK, spAttrs->GetTableAttributePtr("grid", &pGrid));
  // Read once, so that the lists and the table hold what they collected.
  CATUnicodeString usValue;
  int iRows = 0;
  ASSERT_EQ(S_OK, pNames->GetValue(2, &usValue));
  ASSERT_EQ(S_OK, pGrid->GetNumberOfRows(&iRows));
  EXPECT_EQ(2, iRows);
  const CATIDOMElement_var spFirstElement = ElementOf(spP);
  const CATIDOMNode_var spFirstParent = ParentOf(spFirstElement);
  ASSERT_TRUE(!!spFirstParent);

  // The second answer, held here: once read, nothing of the graph holds it.
  CATIDOMElement_var spSecondRoot =
      kdn_test::ParseRoot(("<response><function>" + Part() + "</function></response>").c_str());
  CATIDOMDocument_var spSecondAnswer;
  ASSERT_EQ(S_OK, CATIDOMNode_var(spSecondRoot)->GetOwnerDocument(spSecondAnswer));
  ASSERT_TRUE(!!spSecondAnswer);
  const auto ReferencesOnSecondAnswer = [&] {
    spSecondAnswer->AddRef();
    return spSecondAnswer->Release();
  };
  const ULONG ulBefore = ReferencesOnSecondAnswer();
  ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spSecondRoot, nullptr, nullptr, "function", FALSE, TRUE)));
  ASSERT_TRUE(Registered("P") == spP);
  EXPECT_TRUE(ElementOf(spP) == spFirstElement) << "the node stays on its own element";
  EXPECT_TRUE(ParentOf(spFirstElement) == spFirstParent) << "its element stays in its answer";
  EXPECT_EQ(ReferencesOnSecondAnswer(), ulBefore) << "the second answer's copy is left to that answer";
  // The attribute objects stay, with what they collected.
  KDNStringAttr* pTitleAgain = nullptr;
  KDNTableAttr* pGridAgain = nullptr;
  ASSERT_EQ(S_OK, spAttrs->GetStringAttributePtr("title", &pTitleAgain));
  ASSERT_EQ(S_OK, spAttrs->GetTableAttributePtr("grid", &pGridAgain));
  EXPECT_EQ(pTitle, pTitleAgain);
  EXPECT_EQ(pGrid, pGridAgain);
  ASSERT_EQ(S_OK, pTitle->GetValue(&usValue));
  EXPECT_EQ("Bracket", usValue.ConvertToStdString());
  ASSERT_EQ(S_OK, pNames->GetValue(1, &usValue));
  EXPECT_EQ("first", usValue.ConvertToStdString());
  ASSERT_EQ(S_OK, pProps->GetNvValue("colour", &usValue));
  EXPECT_EQ("red", usValue.ConvertToStdString());
  ASSERT_EQ(S_OK, pGrid->GetValue(1, 1, &usValue));
  EXPECT_EQ("d2", usValue.ConvertToStdString());
  ASSERT_EQ(S_OK, pGrid->GetNumberOfRows(&iRows));
  EXPECT_EQ(2, iRows);
  spSecondRoot = NULL_var;
  spSecondAnswer = NULL_var;

  // Writes go into the node's element, and the client's change counts as
  // one only for the client: the server's same answer keeps the node again
  // and takes its value back.
  ASSERT_EQ(S_OK, pNames->SetValue(1, "changed"));
  ASSERT_EQ(S_OK, pProps->SetNvValue("colour", "blue"));
  CATIDOMElement_var spNewNames;
  ASSERT_EQ(S_OK, pNames->GetXmlElement(&spNewNames));
  EXPECT_TRUE(ParentOf(spNewNames) == CATIDOMNode_var(spFirstElement));
  CATIDOMNode_var spFirstValue;
  ASSERT_EQ(S_OK, CATIDOMNode_var(spNewNames)->GetFirstChild(spFirstValue));
  CATUnicodeString usData;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, spFirstValue->GetFirstCharacterData(usData, bFound));
  EXPECT_EQ("changed", usData.ConvertToStdString());
  ASSERT_EQ("ok", Outcome(Update(Part())));
  ASSERT_TRUE(Registered("P") == spP);
  KDNNameValueListAttr* pPropsThird = nullptr;
  ASSERT_EQ(S_OK, spAttrs->GetNameValueListAttributePtr("props", &pPropsThird));
  ASSERT_EQ(S_OK, pPropsThird->GetNvValue("colour", &usValue));
  EXPECT_EQ("red", usValue.ConvertToStdString());
  KDNSimpleListAttr* pNamesThird = nullptr;
  ASSERT_EQ(S_OK, spAttrs->GetSimpleListAttributePtr("names", &pNamesThird));
  ASSERT_EQ(S_OK, pNamesThird->GetValue(1, &usValue));
  EXPECT_EQ("first", usValue.ConvertToStdString());
}

TEST_F(PdmNodeContAlikeTest, SentAgainChangedOrWrittenIntoBetweenTheReads) {
  struct Row {
    const char* what;
    std::string second;
    bool bWriteBetween;  // the client writes into the node between the reads
    bool kept;
  } Rows[] = {
      {"sent again unchanged", Part(), false, true},
      {"one attribute changed", Part("Bracket", "green"), false, false},
      {"a text changed", Part("Brackets"), false, false},
      {"one node changed among others", Part() + ObjectXml("Q", "Component", KdnInfoXml({{"CatiaPartNumber", "Q"}})),
       false, true},
      {"written into between the reads, sent again unchanged", Part(), true, true},
      {"written into between the reads, sent as the client wrote it", Part("Bracket", "blue"), true, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ("ok", Outcome(Update(Part() + ObjectXml("Q", "Component", KdnInfoXml({{"CatiaPartNumber", "Q0"}})))));
    const KDNIPdmNode_var spP = Registered("P");
    ASSERT_TRUE(!!spP);
    if (r.bWriteBetween) {
      KDNNameValueListAttr* pProps = nullptr;
      ASSERT_EQ(S_OK, KDNINodeAttributes_var(spP)->GetNameValueListAttributePtr("props", &pProps));
      ASSERT_EQ(S_OK, pProps->SetNvValue("colour", "blue"));
    }
    ASSERT_EQ("ok", Outcome(Update(r.second)));
    const KDNIPdmNode_var spAfter = Registered("P");
    ASSERT_TRUE(!!spAfter);
    EXPECT_EQ(r.kept, spAfter == spP);
    // Whichever node stands, it reads what the server sent last.
    KDNNameValueListAttr* pProps = nullptr;
    ASSERT_EQ(S_OK, KDNINodeAttributes_var(spAfter)->GetNameValueListAttributePtr("props", &pProps));
    CATUnicodeString usColour;
    ASSERT_EQ(S_OK, pProps->GetNvValue("colour", &usColour));
    const std::string Expected = r.second.find("green") != std::string::npos  ? "green"
                                 : r.second.find(">blue<") != std::string::npos ? "blue"
                                                                                 : "red";
    EXPECT_EQ(Expected, usColour.ConvertToStdString());
    kdn_model_pdm_test::CheckGraphInvariants(m_spCont, r.what, "Part BOM");
  }
}

}  // namespace
