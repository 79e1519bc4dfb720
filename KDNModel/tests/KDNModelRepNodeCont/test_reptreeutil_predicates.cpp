// The questions the tree utilities answer about the PDM node behind a rep
// node, over one window with nodes of every kind: the five predicates, the
// part number and file name a rep node stands for, display strings, the
// objects at the ends of shown relations and the value that identifies a
// shown relation instance.

#include <cstdio>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNFileUtil.h"
#include "KDNRepTreeKindsTestSupport.h"
#include "KDNRepTreeUtil.h"


namespace reptreeutil_predicates_test {

using kdn_rep_tree_test::PdmKeys;

std::string Answer(HRESULT hr, unsigned char b, const std::string& iError) {
  if (FAILED(hr)) return iError;
  return b == TRUE ? "T" : b == FALSE ? "F" : "untouched";
}

class RepTreePredicatesTest : public RepTreeKindsTest {
 protected:
  std::string Err(HRESULT hr) { return ErrorOf(hr); }
};

TEST_F(RepTreePredicatesTest, EveryKindOfNodeGetsItsFiveAnswers) {
  // Columns: CATIA file, CATProduct, part, part-to-part relation.
  struct Row {
    const char* pcKey;
    const char* pcExpected;
  } Rows[] = {
      {"P9", "F F T F"},
      {"F3", "T T F F"},
      {"F1", "T F F F"},
      {"D1", "F F F F"},
      {"RB", "F NoInterfaceERR_1002 spIPdmObjNode F T"},
      {"RS", "F NoInterfaceERR_1002 spIPdmObjNode F F"},
  };
  for (const Row& Row : Rows) {
    const KDNIRepNode_var spRep = R(Row.pcKey);
    unsigned char bFile = 7, bProduct = 7, bPart = 7, bPartPart = 7;
    CATUnicodeString usName = "-", usType = "-";
    const HRESULT hrFile = KDNRepTreeUtil::RepresentsCatiaFileNode(spRep, &bFile, &usName, &usType);
    const HRESULT hrProduct = KDNRepTreeUtil::RepresentsCatProductNode(spRep, &bProduct);
    const HRESULT hrPart = KDNRepTreeUtil::RepresentsPdmPartNode(spRep, &bPart, NULL);
    const HRESULT hrPartPart = KDNRepTreeUtil::RepresentsPdmPartPartRelationNode(spRep, &bPartPart);
    const std::string Text = Answer(hrFile, bFile, Err(hrFile)) + " " + Answer(hrProduct, bProduct, Err(hrProduct)) +
                             " " + Answer(hrPart, bPart, Err(hrPart)) + " " +
                             Answer(hrPartPart, bPartPart, Err(hrPartPart));
    EXPECT_EQ(Row.pcExpected, Text) << Row.pcKey;
    if (bFile != TRUE) {
      EXPECT_EQ("-", std::string(usName.ConvertToChar())) << Row.pcKey << ": no file, outputs untouched";
      EXPECT_EQ("-", std::string(usType.ConvertToChar())) << Row.pcKey;
    }
  }
  // A file node gives its name and document type on request, each alone.
  unsigned char bFile = FALSE;
  CATUnicodeString usName, usType;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::RepresentsCatiaFileNode(R("F3"), &bFile, &usName, &usType));
  EXPECT_EQ("f3.CATProduct", std::string(usName.ConvertToChar()));
  EXPECT_EQ("CATProduct", std::string(usType.ConvertToChar()));
  usName = "-";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::RepresentsCatiaFileNode(R("F1"), &bFile, NULL, &usType));
  EXPECT_EQ("CATPart", std::string(usType.ConvertToChar()));
  // The part number of a part on request.
  unsigned char bPart = FALSE;
  CATUnicodeString usPartNumber;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::RepresentsPdmPartNode(R("P10"), &bPart, &usPartNumber));
  EXPECT_EQ("PN-P", std::string(usPartNumber.ConvertToChar()));

  // Missing arguments.
  EXPECT_EQ("AssertionFailedERR_1003 pbRepresentsPdmPartPartRelationNode != NULL",
            Err(KDNRepTreeUtil::RepresentsPdmPartPartRelationNode(R("RB"), NULL)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", Err(KDNRepTreeUtil::ParentCatDocObjIsInSession(NULL_var, &bPart)));
}

TEST_F(RepTreePredicatesTest, TheParentDocumentIsInSessionOnlyWhenItsExchangeFileIsOpen) {
  // F1's parent object is F3 (a CATProduct file); P10's parent is a part; P9
  // is a root; F3's file is not open yet.
  for (const char* pcKey : {"F1", "F2", "RS", "P10", "P9", "F3"}) {
    unsigned char bIn = 7;
    EXPECT_EQ(S_OK, KDNRepTreeUtil::ParentCatDocObjIsInSession(R(pcKey), &bIn)) << pcKey;
    EXPECT_EQ(FALSE, bIn) << pcKey;
  }
  CATUnicodeString usPath;
  ASSERT_EQ(S_OK, KDNFileUtil::CreateExMapFilePath("f3.CATProduct", &usPath));
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATProduct", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, usPath));
  for (const char* pcKey : {"F1", "F2", "RS"}) {
    unsigned char bIn = FALSE;
    EXPECT_EQ(S_OK, KDNRepTreeUtil::ParentCatDocObjIsInSession(R(pcKey), &bIn)) << pcKey;
    EXPECT_EQ(TRUE, bIn) << pcKey;
  }
  unsigned char bIn = 7;
  EXPECT_EQ(S_OK, KDNRepTreeUtil::ParentCatDocObjIsInSession(R("P10"), &bIn));
  EXPECT_EQ(FALSE, bIn) << "a part parent is no document";
  EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  std::remove(usPath.ConvertToChar());
}

TEST_F(RepTreePredicatesTest, PartNumberAndFileNameComeFromTheObjectANodeStandsFor) {
  struct Row {
    const char* pcKey;
    const char* pcExpected;  // "part number|file name" or the error
  } Rows[] = {
      {"F3", "PN-F3|f3.CATProduct"},
      {"F1", "PN-F1|f1.CATPart"},
      {"RS", "PN-F1|f1.CATPart"},  // the relation answers for its object
      {"F2", "HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm"},
      {"D1", "AssertionFailedERR_1003 bIsCatiaFileNode"},
  };
  for (const Row& Row : Rows) {
    CATUnicodeString usPartNumber = "before", usFileName = "before";
    const HRESULT hr = KDNRepTreeUtil::GetPartNumberAndFileName(R(Row.pcKey), &usPartNumber, &usFileName);
    const std::string Text = FAILED(hr) ? Err(hr)
                                        : std::string(usPartNumber.ConvertToChar()) + "|" + usFileName.ConvertToChar();
    EXPECT_EQ(Row.pcExpected, Text) << Row.pcKey;
    if (FAILED(hr)) {
      EXPECT_EQ("", std::string(usFileName.ConvertToChar())) << Row.pcKey;
      EXPECT_EQ("before", std::string(usPartNumber.ConvertToChar())) << Row.pcKey << ": no fall-back to the file name";
    }
  }
  // A relation rep node without its object below it.
  const KDNIRepNode_var spLoose = Rep(m_spCont, Pdm("RT"), R("D1"), KDNNodeRelationInfo("Part Document", "LEFT_TO_RIGHT"));
  CATUnicodeString usPartNumber, usFileName;
  EXPECT_EQ("AssertionFailedERR_1003 ListOfChildRepNodes.Size() == 1",
            Err(KDNRepTreeUtil::GetPartNumberAndFileName(spLoose, &usPartNumber, &usFileName)));
  EXPECT_EQ("AssertionFailedERR_1003 pusFileName != NULL",
            Err(KDNRepTreeUtil::GetPartNumberAndFileName(R("F1"), &usPartNumber, NULL)));
}

TEST_F(RepTreePredicatesTest, DisplayStringsAndRelatedObjectsFollowTheListOrder) {
  CATListValCATUnicodeString Strings;
  Strings.Append("stale");
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetDisplayStrings(CATListValCATBaseUnknown_var(), &Strings));
  EXPECT_EQ(0, Strings.Size());
  CATListValCATBaseUnknown_var Nodes = Reps({"P9", "F1"});
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetDisplayStrings(Nodes, &Strings));
  ASSERT_EQ(2, Strings.Size());
  for (int i = 1; i <= 2; i++) {
    CATUnicodeString usExpected;
    ASSERT_EQ(S_OK, KDNIRepNode_var(Nodes[i])->GetDisplayString(&usExpected, FALSE));
    EXPECT_TRUE(Strings[i] == usExpected) << i;
  }
  // An element that is no rep node ends the call; the strings before stay.
  Nodes.Append(CATBaseUnknown_var(Pdm("D1")));
  Nodes.Append(R("D1"));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", Err(KDNRepTreeUtil::GetDisplayStrings(Nodes, &Strings)));
  EXPECT_EQ(2, Strings.Size());

  // Two relations sharing F3: each end once.
  CATListValCATBaseUnknown_var Objects;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetRelatedPdmObjNodes(Reps({"RS", "RT"}), &Objects));
  EXPECT_EQ("F3|F1|F2", kdn_model_test::Keys(Objects));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmRelNode",
            Err(KDNRepTreeUtil::GetRelatedPdmObjNodes(Reps({"RS", "F1"}), &Objects)));
}

TEST_F(RepTreePredicatesTest, RelatedRightNodesFollowOneClassInOneDirection) {
  struct Row {
    const char* pcKey;
    const char* pcClass;
    const char* pcDirection;
    const char* pcExpected;  // "relations / objects" or the error
  } Rows[] = {
      {"F3", "Part Document", "LEFT_TO_RIGHT", "RS|RT / F1|F2"},
      {"P9", "Part BOM", "LEFT_TO_RIGHT", "RB / P10"},
      {"F3", "Part BOM", "LEFT_TO_RIGHT", " / "},        // no child of that class
      {"F3", "Part Document", "RIGHT_TO_LEFT", " / "},   // shown the other way
      {"F3", "Part Document", "UNDEFINED", " / "},       // no direction takes a child
      {"RS", "Part Document", "LEFT_TO_RIGHT", "AssertionFailedERR_1003 bRepresentsPdmObjNode"},
  };
  for (const Row& Row : Rows) {
    CATListValCATBaseUnknown_var Relations, Objects;
    Relations.Append(R("D1"));
    Objects.Append(R("D1"));
    const HRESULT hr =
        KDNRepTreeUtil::GetRelatedRightNodes(R(Row.pcKey), Row.pcClass, Row.pcDirection, &Relations, &Objects);
    const std::string Text = FAILED(hr) ? Err(hr) : PdmKeys(Relations) + " / " + PdmKeys(Objects);
    EXPECT_EQ(Row.pcExpected, Text) << Row.pcKey << " " << Row.pcClass << " " << Row.pcDirection;
    if (FAILED(hr)) EXPECT_EQ(0, Relations.Size() + Objects.Size()) << "both lists are emptied first";
  }
  CATListValCATBaseUnknown_var Objects;
  EXPECT_EQ("AssertionFailedERR_1003 pRelationRepNodes != NULL",
            Err(KDNRepTreeUtil::GetRelatedRightNodes(R("F3"), "Part Document", "LEFT_TO_RIGHT", NULL, &Objects)));
}

}  // namespace reptreeutil_predicates_test
