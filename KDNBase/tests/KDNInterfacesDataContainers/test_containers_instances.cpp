// Path steps of product instances and the instances of a part-to-part
// relation with their request fragment.

#include <gtest/gtest.h>

#include <string>

#include "CATListValKDNPartInstanceInfo.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATMathTransformation.h"
#include "KDNContainerFakes.h"
#include "KDNContainerTestSupport.h"
#include "KDNCatiaProperties.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPartInstanceInfo.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;

namespace {

// The first nine values are the 3x3 part, the last three the translation. Index 9 holds the 100 in
// s_Moved, and the fragment tests expect it in element 41, so the translation fills row 4. The 3x3
// part is the identity in both arrays; a swap of rows and columns there would not be noticed by
// these tests.
const double s_Identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
const double s_Moved[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 100, 0, 0};

}  // namespace

TEST(KDNPartInstanceInfo, IsIdentifiedByPartNumberAndInstanceName)
{
  KDNPartInstanceInfo Catia, Pdm;
  Catia.SetInstanceInfo("P-100", "Bolt.1", TRUE);
  CATListValCATUnicodeString Names;
  Names.Append("Bolt.1");
  Names.Append("Bolt.2");
  // The overload with a list stores several names for one step and leaves its single instance name
  // different from "Bolt.1", which alone makes the two records unequal here.
  Pdm.SetInstanceInfo("P-100", Names);
  EXPECT_TRUE(Catia != Pdm);  // the PDM step has no instance name of its own
  Pdm.SetInstanceInfo("P-100", "Bolt.1", FALSE);
  EXPECT_TRUE(Catia == Pdm);  // flag and name list are not compared

  // The outputs start with values the record does not hold, so the checks below prove that
  // GetInstanceInfo overwrote them; the 7 must become the 1 that TRUE was stored as.
  CATUnicodeString usPartNumber("old"), usInstanceName("old");
  unsigned char bNonBom = 7;
  Catia.GetInstanceInfo(&usPartNumber, &usInstanceName, &bNonBom);
  EXPECT_EQ(Narrow(usPartNumber), "P-100");
  EXPECT_EQ(Narrow(usInstanceName), "Bolt.1");
  EXPECT_EQ(bNonBom, 1);
  Catia.GetInstanceInfo(&usPartNumber, &usInstanceName);  // the flag is not asked for

  // The name list set by the first SetInstanceInfo call is still there after the second call with
  // a single name: that call replaces the name and the flag, not the list.
  CATListValCATUnicodeString Read;
  Pdm.GetInstanceInfo(&usPartNumber, &Read);
  EXPECT_EQ(Read, Names);

  CATListValKDNPartInstanceInfo Path;
  Path.Append(Catia);
  Path.Append(Pdm);
  // The result is the number of records taken out. Catia and Pdm are equal by part number and
  // instance name, so one of the two goes, although their flags and name lists differ.
  EXPECT_EQ(Path.RemoveDuplicates(), 1);
}

TEST_F(KDNContainerTest, PartToPartRecordKeepsItsThreeListsParallel)
{
  KDNPartToPartRelInstanceInfo Info;
  CATMathTransformation Trafo(s_Moved);
  // A null transformation is refused before anything is stored. The reads below find one entry
  // with index 3 at position 1, so the failed call left no index or name behind that would shift
  // the three lists against each other.
  EXPECT_EQ(E_FAIL, Info.AppendTrafoMatrixInfo(nullptr, 1, "Bolt.1"));
  EXPECT_EQ(S_OK, Info.AppendTrafoMatrixInfo(&Trafo, 3, "Bolt.3"));

  CATListPtrCATMathTransformation Trafos;
  CATRawCollint Indices;
  CATListValCATUnicodeString Names;
  // All three outputs are required. With one of them null the call fails before it fills the
  // others, hence the list of transformations that is still empty.
  EXPECT_EQ(E_FAIL, Info.GetTrafoMatrixInfos(&Trafos, nullptr, &Names));
  EXPECT_EQ(Trafos.Size(), 0);
  ASSERT_EQ(S_OK, Info.GetTrafoMatrixInfos(&Trafos, &Indices, &Names));
  ASSERT_EQ(Trafos.Size(), 1);
  // The address is compared, not the coefficients: the record keeps the caller's pointer. Trafo
  // must therefore live as long as the record is used.
  EXPECT_EQ(Trafos[1], &Trafo);
  // The index is the number given by the caller, 3, and not the position in the list, which is 1.
  EXPECT_EQ(Indices[1], 3);
  EXPECT_EQ(Narrow(Names[1]), "Bolt.3");

  KDNIPdmRelNode_var spRelation;
  // A record without a relation reports E_FAIL instead of handing out a null handle with S_OK. The
  // setter likewise refuses NULL_var, so a relation cannot be cleared through it.
  EXPECT_EQ(E_FAIL, Info.GetPartToPartPdmRelation(&spRelation));
  EXPECT_EQ(E_FAIL, Info.GetPartToPartPdmRelation(nullptr));
  EXPECT_EQ(E_FAIL, Info.SetPartToPartPdmRelation(NULL_var));
  const KDNIPdmRelNode_var spUses = KDNContainerFakeRelNode::Make("Uses 1");
  EXPECT_EQ(S_OK, Info.SetPartToPartPdmRelation(spUses));
  EXPECT_EQ(S_OK, Info.GetPartToPartPdmRelation(&spRelation));
  EXPECT_TRUE(spRelation == spUses);
}

TEST_F(KDNContainerTest, PartToPartRecordsAreEqualWhenTheyShareTheirTransformations)
{
  // Both transformations have the same twelve numbers but different addresses; only the address
  // decides in the comparisons below.
  CATMathTransformation Trafo(s_Moved), SameCoefficients(s_Moved);
  const KDNIPdmRelNode_var spUses = KDNContainerFakeRelNode::Make("Uses 1");
  KDNPartToPartRelInstanceInfo Info;
  Info.SetPartToPartPdmRelation(spUses);
  Info.AppendTrafoMatrixInfo(&Trafo, 1, "Bolt.1");

  // The copy constructor takes over the pointers and not the transformations behind them, so a
  // copy equals its source.
  KDNPartToPartRelInstanceInfo Copy(Info), Other;
  EXPECT_TRUE(Copy == Info);
  Other.SetPartToPartPdmRelation(spUses);
  Other.AppendTrafoMatrixInfo(&SameCoefficients, 1, "Bolt.1");
  EXPECT_TRUE(Other != Info);  // another transformation object

  // Transformation, index and name are the same as in Info. Only the relation is absent, so the
  // relation must be part of the comparison. Two records that both lack it can still be equal, as
  // the next pair shows.
  KDNPartToPartRelInstanceInfo NoRelation;
  NoRelation.AppendTrafoMatrixInfo(&Trafo, 1, "Bolt.1");
  EXPECT_TRUE(NoRelation != Info);
  KDNPartToPartRelInstanceInfo OtherName(NoRelation);
  EXPECT_TRUE(OtherName == NoRelation);
  // The first entries still agree; the additional second one is enough to make the records differ.
  OtherName.AppendTrafoMatrixInfo(&Trafo, 2, "Bolt.2");
  EXPECT_TRUE(OtherName != NoRelation);

  CATListValKDNPartToPartRelInstanceInfo List, ListCopy;
  List.Append(Info);
  ListCopy = List;
  EXPECT_TRUE(List == ListCopy);  // the copies share the transformation
}

// The fragment of two instances of one relation, parsed back by the XML
// stand-in: one "a" element per matrix element with the values of both
// instances, then the unit, the instance names and the matrix indices.
TEST_F(KDNContainerTest, PartToPartFragmentHoldsTheMatrixElementsOfAllInstances)
{
  CATMathTransformation First(s_Identity), Second(s_Moved);
  KDNPartToPartRelInstanceInfo Info;
  Info.AppendTrafoMatrixInfo(&First, 1, "Bolt.1");
  Info.AppendTrafoMatrixInfo(&Second, 2, "Bolt.2");

  // ToXml appends to the given text and writes two elements side by side, the matrix and the
  // properties. The outer "o" gives the parser the single root it needs.
  CATUnicodeString usXml("<o>");
  ASSERT_EQ(S_OK, Info.ToXml(&usXml, FALSE));
  usXml += "</o>";
  const std::string Matrix = Narrow(KDNPdmSessionUtil::GetCatiaMatrixTag());
  const std::string Prefix = Narrow(KDNPdmSessionUtil::GetCatiaMatrixAttr());
  // The compared length is 3 for "<o>", the tag plus its 2 brackets, 9 for the text from "<a" up
  // to the opening quote, and the prefix. With a tag and a prefix of 11 characters each that is 3
  // + 13 + 9 + 11 = 36. The comparison stops just before the element number.
  EXPECT_EQ(Narrow(usXml).substr(0, 3 + Matrix.size() + 2 + 9 + Prefix.size()),
            "<o><" + Matrix + "><a name=\"" + Prefix);  // no blank or line break between elements

  const CATIDOMElement_var spRoot = ParseRoot(usXml);
  const auto Parts = Children(spRoot);
  ASSERT_EQ(Parts.size(), 2u);
  EXPECT_EQ(Tag(Parts[0]), Matrix);
  const auto Elements = Children(Parts[0]);
  ASSERT_EQ(Elements.size(), 16u);
  // Each text has one brace group per instance, in the order of the appends. The number format
  // matters: coefficients of 0 and 1 appear as 0.0 and 1.0, while 100 has no decimals, and the
  // fixed fourth column is written as plain 0 and 1.
  const char* Expected[16] = {"{1.0}{1.0}", "{0.0}{0.0}", "{0.0}{0.0}", "{0}{0}", "{0.0}{0.0}", "{1.0}{1.0}",
                              "{0.0}{0.0}", "{0}{0}",     "{0.0}{0.0}", "{0.0}{0.0}", "{1.0}{1.0}", "{0}{0}",
                              "{0.0}{100}", "{0.0}{0.0}", "{0.0}{0.0}", "{1}{1}"};
  for (int i = 0; i < 16; i++) {
    // The element number is row and column, both counted from 1. For i = 6 it is (1 + 1) * 10 + 2
    // + 1 = 23, for i = 12 it is 41, the element with the shifted value.
    const std::string Element = std::to_string((i / 4 + 1) * 10 + i % 4 + 1);
    EXPECT_EQ(Attr(Elements[i], "name"), Prefix + Element);
    EXPECT_EQ(Text(Elements[i]), Expected[i]) << Element;
  }
  EXPECT_EQ(Tag(Parts[1]), Narrow(KDNPdmSessionUtil::GetCatiaPropertiesAttr()));
  const auto Properties = Children(Parts[1]);
  ASSERT_EQ(Properties.size(), 3u);
  EXPECT_EQ(Attr(Properties[0], "name"), Narrow(KDNPdmSessionUtil::GetCatiaUnitKdnAttr()));
  EXPECT_EQ(Text(Properties[0]), "1.0");
  EXPECT_EQ(Attr(Properties[1], "name"), Narrow(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr()));
  // Groups at the same place in the names, the indices and the matrix elements belong to the same
  // instance, so the order has to be the same in all of them.
  EXPECT_EQ(Text(Properties[1]), "{Bolt.1}{Bolt.2}");
  EXPECT_EQ(Attr(Properties[2], "name"), Narrow(KDNPdmSessionUtil::GetMatrixIndicesAttr()));
  EXPECT_EQ(Text(Properties[2]), "{1}{2}");
}

TEST_F(KDNContainerTest, PartToPartFragmentWithoutInstancesAndItsEscapedNames)
{
  // A record without instances is no error. It yields the complete frame with all sixteen matrix
  // elements, whose texts are empty; only the unit has a value, as it does not depend on an
  // instance.
  KDNPartToPartRelInstanceInfo Empty;
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, Empty.ToXml(&usXml, FALSE));
  std::string Expected = "<" + Narrow(KDNPdmSessionUtil::GetCatiaMatrixTag()) + ">";
  for (const char* Element : {"11", "12", "13", "14", "21", "22", "23", "24", "31", "32", "33", "34", "41", "42",
                              "43", "44"})
    Expected += "<a name=\"" + Narrow(KDNPdmSessionUtil::GetCatiaMatrixAttr()) + Element + "\"></a>";
  Expected += "</" + Narrow(KDNPdmSessionUtil::GetCatiaMatrixTag()) + ">";
  Expected += "<" + Narrow(KDNPdmSessionUtil::GetCatiaPropertiesAttr()) + ">";
  Expected += "<a name=\"" + Narrow(KDNPdmSessionUtil::GetCatiaUnitKdnAttr()) + "\">1.0</a>";
  Expected += "<a name=\"" + Narrow(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr()) + "\"></a>";
  Expected += "<a name=\"" + Narrow(KDNPdmSessionUtil::GetMatrixIndicesAttr()) + "\"></a>";
  Expected += "</" + Narrow(KDNPdmSessionUtil::GetCatiaPropertiesAttr()) + ">";
  EXPECT_EQ(Narrow(usXml), Expected);

  // Instance names are escaped once; characters outside ASCII stay.
  CATMathTransformation Trafo;
  KDNPartToPartRelInstanceInfo Named;
  // The same transformation may be appended more than once; each call adds an entry of its own.
  Named.AppendTrafoMatrixInfo(&Trafo, 1, "Nut & <Bolt>.1");
  // The two escaped bytes are one character in UTF-8. The hexadecimal escape ends at the dot
  // because a dot is no hexadecimal digit; a letter from a to f in its place would be read as part
  // of the escape.
  Named.AppendTrafoMatrixInfo(&Trafo, 2, "Schraube-\xC3\xBC.2");
  CATUnicodeString usNamed;
  ASSERT_EQ(S_OK, Named.ToXml(&usNamed, FALSE));
  // The raw text is searched first, since parsing would hide how the name was written: escaping
  // twice would give "&amp;amp;" here. The parse below then shows that the original name comes
  // back.
  EXPECT_NE(Narrow(usNamed).find(">{Nut &amp; &lt;Bolt&gt;.1}{Schraube-\xC3\xBC.2}</a>"), std::string::npos);
  const auto Properties = Children(Children(ParseRoot("<o>" + usNamed + "</o>"))[1]);
  ASSERT_EQ(Properties.size(), 3u);
  EXPECT_EQ(Text(Properties[1]), "{Nut & <Bolt>.1}{Schraube-\xC3\xBC.2}");
}

TEST_F(KDNContainerTest, PartToPartFragmentInsideTheRelationElement)
{
  CATMathTransformation Trafo;
  KDNPartToPartRelInstanceInfo Info;
  Info.AppendTrafoMatrixInfo(&Trafo, 1, "Bolt.1");

  // Without a relation node: null-handle error, output unchanged.
  CATUnicodeString usXml("<request>");
  // The text already holds the start of a request, so anything written ahead of the failure would
  // show up in the comparison below.
  HRESULT hr = Info.ToXml(&usXml, TRUE);
  EXPECT_EQ(ErrorOf(hr), "NoInterfaceERR_1002 m_spIPdmRelNodeOnPartToPartPdmRelation");
  EXPECT_EQ(Narrow(usXml), "<request>");
  // With FALSE no relation is needed, so this error can only come from the missing output text.
  EXPECT_EQ(ErrorOf(Info.ToXml(nullptr, FALSE)), "AssertionFailedERR_1003 pusXmlString != NULL");

  KDNContainerFakeRelNode* pUses = nullptr;
  // The last argument returns the fake node itself, through which the test reads the recorded
  // calls and makes chosen methods fail.
  const KDNIPdmRelNode_var spUses = KDNContainerFakeRelNode::Make("Uses 1", "<a name=\"Key\">R1</a>", &pUses);
  Info.SetPartToPartPdmRelation(spUses);
  CATUnicodeString usBare;
  ASSERT_EQ(S_OK, Info.ToXml(&usBare, FALSE));
  ASSERT_EQ(S_OK, Info.ToXml(&usXml, TRUE));
  // The fragment with TRUE is the one with FALSE placed inside the relation's "r" element, behind
  // the relation's own attributes. The opening "<request>" shows that it was appended.
  EXPECT_EQ(Narrow(usXml), "<request><r><a name=\"Key\">R1</a>" + Narrow(usBare) + "</r>");
  // One call in total: ToXml with FALSE did not ask the relation node, although one was set by
  // then.
  EXPECT_EQ(pUses->m_ToXml.iCalls, 1);
  EXPECT_EQ(Narrow(pUses->m_ToXml.usStartTagText), "");
  EXPECT_TRUE(pUses->m_ToXml.bFirst && pUses->m_ToXml.bSecond && pUses->m_ToXml.bThird);

  // An error of the node is passed on under the name of the failing call, unlike the missing node
  // above, which has its own error number.
  pUses->m_Fail.insert("ToXml");
  hr = Info.ToXml(&usBare, TRUE);
  EXPECT_EQ(ErrorOf(hr), "HResultFailedERR_1001 m_spIPdmRelNodeOnPartToPartPdmRelation->ToXml");
}

TEST_F(KDNContainerTest, PartToPartRecordPrintsItsInstances)
{
  CATMathTransformation Trafo;
  KDNPartToPartRelInstanceInfo Info;
  // Reading the output also empties it, so this call drops earlier text and the next one sees just
  // what Print wrote.
  Output();
  Info.Print();
  EXPECT_EQ(Output(), "KDNPartToPartRelInstanceInfo -> part-to-part relation:[<NULL_var>]\n\n");

  KDNContainerFakeRelNode* pUses = nullptr;
  Info.SetPartToPartPdmRelation(KDNContainerFakeRelNode::Make("Uses 1", "", &pUses));
  // The indices 4 and 7 differ from the positions 1 and 2 so that the printed lines show which
  // number is which.
  Info.AppendTrafoMatrixInfo(&Trafo, 4, "Bolt.1");
  Info.AppendTrafoMatrixInfo(&Trafo, 7, "Bolt.2");
  Info.Print();
  EXPECT_EQ(Output(),
            "KDNPartToPartRelInstanceInfo -> part-to-part relation:[Uses 1]\n"
            "i:[1], trafo index:[4], instance name:[Bolt.1]\n"
            "i:[2], trafo index:[7], instance name:[Bolt.2]\n"
            "\n");
  // A node that cannot describe itself does not stop the printing; a fixed text takes the place of
  // the description.
  pUses->m_Fail.insert("GetDescriptionString");
  Info.Print();
  // rfind with position 0 can match only at the start, so the result 0 means "begins with". The
  // lines of the instances are left out of this comparison.
  EXPECT_EQ(Output().rfind("KDNPartToPartRelInstanceInfo -> part-to-part relation:[<no description string>]\n", 0),
            0u);
}

// The worked example with CATIA-specific names in use (a session that does not
// switch them off): two instances, the second moved by 100 along the first
// axis.
TEST_F(KDNContainerTest, PartToPartFragmentWithCatiaNames)
{
  ASSERT_EQ(S_OK, KDNStoreSession({{"SessionName", "test"}}));
  CATMathTransformation First(s_Identity), Second(s_Moved);
  KDNPartToPartRelInstanceInfo Info;
  Info.AppendTrafoMatrixInfo(&First, 1, "Bolt.1");
  Info.AppendTrafoMatrixInfo(&Second, 2, "Bolt.2");
  CATUnicodeString usXml;
  const HRESULT hr = Info.ToXml(&usXml, FALSE);
  // The session attributes are removed before the result is checked. ASSERT_EQ leaves the test
  // when it fails, and the session would then stay set for the tests that follow.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, hr);
  // Tags and names are spelled out here. The other fragment tests build their expectation with the
  // same getters that ToXml may use, so a changed name would go unnoticed there.
  EXPECT_EQ(Narrow(usXml),
            "<catiaMatrix>"
            "<a name=\"CatiaMatrix11\">{1.0}{1.0}</a><a name=\"CatiaMatrix12\">{0.0}{0.0}</a>"
            "<a name=\"CatiaMatrix13\">{0.0}{0.0}</a><a name=\"CatiaMatrix14\">{0}{0}</a>"
            "<a name=\"CatiaMatrix21\">{0.0}{0.0}</a><a name=\"CatiaMatrix22\">{1.0}{1.0}</a>"
            "<a name=\"CatiaMatrix23\">{0.0}{0.0}</a><a name=\"CatiaMatrix24\">{0}{0}</a>"
            "<a name=\"CatiaMatrix31\">{0.0}{0.0}</a><a name=\"CatiaMatrix32\">{0.0}{0.0}</a>"
            "<a name=\"CatiaMatrix33\">{1.0}{1.0}</a><a name=\"CatiaMatrix34\">{0}{0}</a>"
            "<a name=\"CatiaMatrix41\">{0.0}{100}</a><a name=\"CatiaMatrix42\">{0.0}{0.0}</a>"
            "<a name=\"CatiaMatrix43\">{0.0}{0.0}</a><a name=\"CatiaMatrix44\">{1}{1}</a>"
            "</catiaMatrix>"
            "<catiaProperties><a name=\"CatiaUnit\">1.0</a><a name=\"CatiaInstanceNames\">{Bolt.1}{Bolt.2}</a>"
            "<a name=\"CatiaMatrixIndices\">{1}{2}</a></catiaProperties>");
}

