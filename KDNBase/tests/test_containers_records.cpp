// CATIA link, context-menu, node-relation, expansion and retrieved-data
// records.

#include <gtest/gtest.h>

#include <string>

#include "CATListValKDNCatiaLinkInfo.h"
#include "CATListValKDNContextMenuInfo.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATMathTransformation.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNContainerFakes.h"
#include "KDNContainerTestSupport.h"
#include "KDNContextMenuInfo.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNStringUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNRetrievedCatiaInfo.h"
#include "KDNSchemaRelation.h"

namespace {

std::string S(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

// Brackets show the piece boundaries: an empty list gives "" while a list holding one empty text
// gives "[]". CATIA lists count from 1, hence the loop bounds.
std::string Joined(const CATListValCATUnicodeString& List)
{
  std::string Text;
  for (int i = 1; i <= List.Size(); i++) Text += "[" + S(List[i]) + "]";
  return Text;
}

// A schema relation with a name and nothing else.
struct KDNNamedTestRelation : public KDNSchemaRelation {
  explicit KDNNamedTestRelation(const char* iName) { m_usName = iName; }
};

// The caller owns the relation and deletes it; the expand records in these tests only point to it.
KDNSchemaRelation* NewRelation(const char* iName) { return new KDNNamedTestRelation(iName); }

}  // namespace

// Runs one record through its two separate stores: the "|"-joined texts given to SetData, and the
// type/path pairs added one at a time. The null checks at the end show that each output list is
// required.
TEST_F(KDNContainerTest, CatiaLinkRecordSplitsItsFileNamesAndPairsTypesWithPaths)
{
  KDNCatiaLinkInfo Info;
  CATListValCATUnicodeString Names, Types, Paths;
  // A leftover entry shows that the getter empties the list first; if it appended, the result
  // would be "[stale][]".
  Names.Append("stale");
  ASSERT_EQ(S_OK, Info.GetFileNames(&Names));
  EXPECT_EQ(Joined(Names), "[]");  // an empty text is one empty name

  // Discards the trace collected so far, so that the next Output() holds nothing but the line
  // SetData writes.
  Output();
  ASSERT_EQ(S_OK, Info.SetData("Geometry|Drawing", "A.CATPart|B.CATDrawing", "CadPart|CadDrawing", "K1|K2", ""));
  EXPECT_EQ(Output(),
            "KDNCatiaLinkInfo::SetData -> (Geometry|Drawing), (A.CATPart|B.CATDrawing), (CadPart|CadDrawing), "
            "(K1|K2), ()\n");
  ASSERT_EQ(S_OK, Info.GetFileNames(&Names));
  EXPECT_EQ(Joined(Names), "[A.CATPart][B.CATDrawing]");
  EXPECT_EQ(S(Info.GetFileNames()), "A.CATPart|B.CATDrawing");
  EXPECT_EQ(S(Info.ToString()),
            "CATIA Link Info: 'Geometry|Drawing' / 'A.CATPart|B.CATDrawing' / 'CadPart|CadDrawing' / 'K1|K2'");

  // The pairs are kept apart from the texts of SetData: the lists read back hold these three and
  // neither "Geometry" nor "Drawing".
  for (const char* Path : {"/p/A.CATPart", "/p/B.CATDrawing", "/p/C.model"})
    Info.AddLinkTypeAndFilePath(CATUnicodeString("T-") + Path, Path);
  ASSERT_EQ(S_OK, Info.GetLinkTypesAndFilePaths(&Types, &Paths));
  EXPECT_EQ(Joined(Types), "[T-/p/A.CATPart][T-/p/B.CATDrawing][T-/p/C.model]");
  EXPECT_EQ(Joined(Paths), "[/p/A.CATPart][/p/B.CATDrawing][/p/C.model]");
  // The list now has four entries; a size of 3 after the call means it was replaced, where
  // appending would give 7.
  Paths.Append("stale");
  ASSERT_EQ(S_OK, Info.GetFilePaths(&Paths));
  EXPECT_EQ(Paths.Size(), 3);

  // The expected text quotes the asserted expression, parameter name included, so renaming
  // pFilePaths in the record changes this string.
  EXPECT_EQ(ErrorOf(Info.GetFilePaths(nullptr)), "AssertionFailedERR_1003 pFilePaths != NULL");
  EXPECT_EQ(ErrorOf(Info.GetLinkTypesAndFilePaths(&Types, nullptr)), "AssertionFailedERR_1003 pFilePaths != NULL");
  EXPECT_EQ(ErrorOf(Info.GetFileNames(nullptr)), "AssertionFailedERR_1003 pFileNames != NULL");
}

TEST(KDNCatiaLinkInfo, IsIdentifiedByANonEmptyFileNamesText)
{
  // A and B share the file names and differ in all other fields, so their equality can come from
  // the file names alone. Records without file names are equal to nothing, not even to themselves;
  // a search by == therefore cannot find one.
  KDNCatiaLinkInfo A, B, EmptyA, EmptyB;
  A.SetData("Geometry", "A.CATPart|B.CATPart", "X", "K1", "");
  B.SetData("Other", "A.CATPart|B.CATPart", "Y", "K2", "Sub");
  EXPECT_TRUE(A == B);
  EXPECT_TRUE(EmptyA != EmptyB);
  EXPECT_TRUE(EmptyA != EmptyA);
  // The fields are checked one by one because == could not tell a copy of A from a copy of B.
  // "Sub", "K2", "Y" and "Other" can only have come from the assignment.
  KDNCatiaLinkInfo Copy(A);
  EXPECT_EQ(S(Copy.GetLinkSubClasses()), "");
  Copy = B;
  EXPECT_EQ(S(Copy.GetLinkSubClasses()), "Sub");
  EXPECT_EQ(S(Copy.GetPdmFileKeys()), "K2");
  EXPECT_EQ(S(Copy.GetPdmFileClasses()), "Y");
  EXPECT_EQ(S(Copy.GetLinkTypes()), "Other");
}

TEST(KDNContextMenuInfo, IsIdentifiedByItsInternalNameAndPrintsAllFields)
{
  KDNContextMenuInfo Default;
  EXPECT_EQ(S(Default.ToString()),
            "Type:'0' / InternalName:'' / DisplayName:'' / IconName:'' / VisibilityState:'FALSE'  //  ExpandInfo: "
            "'NULL' / UseAsLeftToRightExpand:'TRUE' / MultiExpand:'FALSE' / ShowResultInListWindow:'FALSE' / "
            "ExpandBomChildrenForNonBom:'FALSE' / MultiExpandLevelsSet:'FALSE'");

  // Must stay alive as long as a record's text is asked for: ToString reads the relation's name
  // through the pointer.
  KDNSchemaRelation* pRelation = NewRelation("Part BOM");
  KDNContextMenuInfo Expand(KDN_CTXMNU_INFO_EXPAND, "Part BOM", "Parts", "", TRUE);
  // The five flags appear in the text in argument order: FALSE, TRUE, FALSE, TRUE, TRUE. The level
  // count 3 is not printed; the text only says that levels are set.
  Expand.ExpandInfo = KDNExpDlgRelExpandInfo(pRelation, FALSE, TRUE, FALSE, TRUE, TRUE, 3, FALSE);
  EXPECT_EQ(S(Expand.ToString()),
            "Type:'1' / InternalName:'Part BOM' / DisplayName:'Parts' / IconName:'' / VisibilityState:'TRUE'  //  "
            "ExpandInfo: 'Part BOM' / UseAsLeftToRightExpand:'FALSE' / MultiExpand:'TRUE' / "
            "ShowResultInListWindow:'FALSE' / ExpandBomChildrenForNonBom:'TRUE' / MultiExpandLevelsSet:'TRUE'");

  // Same internal name as Expand, but another type, display name and visibility: equal all the
  // same. The record compared next shares type and display name and has another internal name:
  // different.
  KDNContextMenuInfo Renamed(KDN_CTXMNU_INFO_SEPARATOR, "Part BOM", "Sep1", "", FALSE);
  EXPECT_TRUE(Renamed == Expand);
  EXPECT_TRUE(Renamed != KDNContextMenuInfo(KDN_CTXMNU_INFO_SEPARATOR, "Sep1", "Sep1", "", TRUE));

  CATListValKDNContextMenuInfo Entries;
  Entries.Append(KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND, "OpenInNewPdmWindow", "Open", "I_Open", TRUE));
  Entries.Append(Expand);
  // Locate answers the position counted from 1, here that of Expand. Two entries with one internal
  // name could not be told apart by such a search.
  EXPECT_EQ(Entries.Locate(Renamed), 2);  // found by the internal name alone
  delete pRelation;
}

TEST(KDNExpDlgRelExpandInfo, CopiesAllFlagsAndShowsFiveOfThem)
{
  KDNExpDlgRelExpandInfo Info;
  EXPECT_EQ(Info.GetRelationPtr(), nullptr);
  EXPECT_TRUE(Info.UseAsLeftToRightExpand());
  // Both values are moved away from their defaults first, so that a copy which dropped them would
  // be noticed.
  Info.SetExecutedFromQueryDialog();
  Info.SetMultiExpandLevelsValue(4);
  KDNExpDlgRelExpandInfo Copy(Info), Assigned;
  Assigned = Info;
  EXPECT_TRUE(Copy.GetExecutedFromQueryDialog());
  EXPECT_TRUE(Assigned.GetExecutedFromQueryDialog());
  EXPECT_EQ(Assigned.MultiExpandLevelsValue(), 4);
  // The level count and the query-dialog flag are not part of the text.
  EXPECT_EQ(S(Copy.ToString()), S(KDNExpDlgRelExpandInfo().ToString()));

  KDNSchemaRelation* pRelation = NewRelation("Uses");
  {
    // The inner scope destroys the record before the relation is used again. If the destructor
    // freed the relation, the GetName below would read freed memory and the delete would free it
    // twice.
    KDNExpDlgRelExpandInfo Scoped(pRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
    EXPECT_EQ(Scoped.GetRelationPtr(), pRelation);
  }
  EXPECT_EQ(S(pRelation->GetName()), "Uses");  // the record frees nothing
  delete pRelation;
}

TEST(KDNNodeRelationInfo, ComparesNameAndDirection)
{
  KDNNodeRelationInfo Default;
  // An unset direction reads as the word "UNDEFINED", not as an empty text, and it takes part in
  // the comparison like any other direction.
  EXPECT_EQ(S(Default.GetRelationDirection()), "UNDEFINED");
  EXPECT_TRUE(Default == KDNNodeRelationInfo("", "UNDEFINED"));
  KDNNodeRelationInfo Uses("Uses", "LEFT_TO_RIGHT");
  EXPECT_TRUE(Uses != KDNNodeRelationInfo("Uses", "RIGHT_TO_LEFT"));
  // The relation name is compared with case: "uses" is another relation than "Uses".
  EXPECT_TRUE(Uses != KDNNodeRelationInfo("uses", "LEFT_TO_RIGHT"));
  Default.SetRelationName("Uses");
  Default.SetRelationDirection("LEFT_TO_RIGHT");
  EXPECT_TRUE(Default == Uses);
}

TEST_F(KDNContainerTest, RetrievedDataRecordIsIdentifiedByItsDocumentKey)
{
  // The records keep the bare address of this matrix, so it is declared before them and outlives
  // them.
  CATMathTransformation Trafo;
  const KDNIPdmObjNode_var spFile = KDNContainerFakeObjNode::Make("CadFile", "F1");
  KDNRetrievedCatiaInfo Info;
  EXPECT_EQ(Info.m_pDocPtrInSession, nullptr);
  EXPECT_FALSE(Info.m_bChangedCatiaPropertiesFlag);
  Info.m_usDocumentKey = "Doc-1";
  Info.m_spIPdmNodeOnCatiaFile = spFile;
  Info.m_Trafos.Append(&Trafo);
  KDNChangedCatiaPropertiesInfo Changed;
  Changed.SetPdmProdStrucNode(spFile);
  Changed.AppendChangedCatiaProperty("Material", "Steel");
  Info.m_ChangedCatiaProperties.Append(Changed);
  Info.m_PropertySetStrings.Append("a@@@1");

  // Since == looks at the document key alone, equality says little about the copy; the matrix
  // pointer and the changed properties of Copy are therefore checked separately.
  KDNRetrievedCatiaInfo Copy(Info), Other;
  EXPECT_TRUE(Copy == Info);
  EXPECT_EQ(Copy.m_Trafos[1], &Trafo);  // shared, not copied
  Other.m_usDocumentKey = "Doc-1";
  EXPECT_TRUE(Other == Info);  // the other fields are not compared
  Other.m_usDocumentKey = "Doc-2";
  EXPECT_TRUE(Other != Info);

  Output();
  EXPECT_EQ(S_OK, Info.Print());
  const std::string Printed = Dump();
  EXPECT_NE(Printed.find("KDNRetrievedCatiaInfo::Print:L -> 'Doc-1' / '"), std::string::npos) << Printed;
  // The link info of this record was never filled, so its four printed fields are empty.
  EXPECT_NE(Printed.find("KDNRetrievedCatiaInfo::Print:L -> Catia link info: 'CATIA Link Info: '' / '' / '' / ''"),
            std::string::npos)
      << Printed;
  EXPECT_NE(Printed.find("'Material' = 'Steel'"), std::string::npos) << Printed;
  EXPECT_NE(Printed.find("KDNRetrievedCatiaInfo::Print:L -> Trafo matrix info: 0/1/0/1\n"), std::string::npos)
      << Printed;

  CATListValCATUnicodeString Names, Values;
  // The property was copied twice by now, into the list of Info and from there into Copy, and must
  // still hold its name and value.
  ASSERT_EQ(S_OK, Copy.m_ChangedCatiaProperties[1].GetChangedCatiaProperties(&Names, &Values));
  EXPECT_EQ(Joined(Names) + Joined(Values), "[Material][Steel]");
}

// The splitting and joining of lists in texts that the records use.
TEST_F(KDNContainerTest, ListsInTextsAreSplitAndJoinedPieceByPiece)
{
  // A zero cLeading or cTrailing means that no end character is taken off, and iMaxPieces 0 means
  // no limit. With "{x}{y}{z}" the outer braces go first, leaving "x}{y}{z", which "}{" cuts into
  // x, y and z. With a limit of 2, "a|b|c|d" is cut once and the last piece keeps the rest,
  // "b|c|d". An empty separator leaves the text whole.
  struct Case {
    const char* pcText;
    const char* pcSeparator;
    char cLeading, cTrailing;
    int iMaxPieces;
    const char* pcPieces;
  } Cases[] = {
      {"", "|", 0, 0, 0, "[]"},
      {"a", "|", 0, 0, 0, "[a]"},
      {"a|b", "|", 0, 0, 0, "[a][b]"},
      {"|a||b|", "|", 0, 0, 0, "[][a][][b][]"},
      {" a | b ", "|", 0, 0, 0, "[ a ][ b ]"},
      {"{x}{y}{z}", "}{", '{', '}', 0, "[x][y][z]"},
      {"{{x}}", "}{", '{', '}', 0, "[{x}]"},  // one character taken at each end
      {"a|b|c|d", "|", 0, 0, 2, "[a][b|c|d]"},
      {"a,,b", ",,", 0, 0, 0, "[a][b]"},
      {"a|b", "", 0, 0, 0, "[a|b]"},
      {"\xC3\xBC|\xE2\x82\xAC", "|", 0, 0, 0, "[\xC3\xBC][\xE2\x82\xAC]"},
  };
  for (const Case& c : Cases) {
    CATListValCATUnicodeString Pieces;
    Pieces.Append("stale");
    ASSERT_EQ(S_OK, KDNStringUtil::ConvertStringToList(c.pcText, c.pcSeparator, &Pieces, CATUnicodeChar(c.cLeading),
                                                       CATUnicodeChar(c.cTrailing), nullptr, nullptr, c.iMaxPieces))
        << c.pcText;
    EXPECT_EQ(Joined(Pieces), c.pcPieces) << c.pcText;
  }
  EXPECT_EQ(ErrorOf(KDNStringUtil::ConvertStringToList("a", "|", nullptr)),
            "AssertionFailedERR_1003 pConvertedList != NULL");

  // With a table every piece is stored, and a second one is reported.
  CATHashTabKDNHashTableStringValue Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
  CATListValCATUnicodeString Pieces;
  // 7 is neither answer, so the 0 expected below proves that the call writes the flag even when
  // there is no duplicate.
  unsigned char bDuplicate = 7;
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertStringToList("a|b", "|", &Pieces, CATUnicodeChar(), CATUnicodeChar(), &Table,
                                                     &bDuplicate));
  EXPECT_EQ(bDuplicate, 0);
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertStringToList("c|a", "|", &Pieces, CATUnicodeChar(), CATUnicodeChar(), &Table,
                                                     &bDuplicate));
  EXPECT_EQ(bDuplicate, 1);
  // "a|b" stored two pieces and "c|a" added only c: the repeated a raised the flag without a
  // second entry.
  EXPECT_EQ(Table.Size(), 3);
  // An empty piece is a valid list entry but not a valid table key: "|a||b|" passes above without
  // a table, while "a||b" with one fails.
  EXPECT_EQ(ErrorOf(KDNStringUtil::ConvertStringToList("a||b", "|", &Pieces, CATUnicodeChar(), CATUnicodeChar(),
                                                       &Table)),
            "AssertionFailedERR_1003 !usPiece.IsNull()");
  KDNHashTableUtil::RemoveAll(&Table, 1);

  // The old text shows that the result is overwritten. An empty list gives an empty text, whereas
  // a list with one empty item would give "{}".
  CATUnicodeString usJoined("old");
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertKdnInfoStringList(CATListValCATUnicodeString(), &usJoined));
  EXPECT_EQ(S(usJoined), "");
  CATListValCATUnicodeString Items;
  for (const char* Item : {"Bolt.1", "", "a}b"}) Items.Append(Item);
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertKdnInfoStringList(Items, &usJoined));
  // Nothing is escaped. Split again at "}{" with the outer braces taken off, this text gives back
  // the three items: the single brace in "a}b" survives because only the pair separates.
  EXPECT_EQ(S(usJoined), "{Bolt.1}{}{a}b}");
  EXPECT_EQ(ErrorOf(KDNStringUtil::ConvertKdnInfoStringList(Items, nullptr)),
            "AssertionFailedERR_1003 pusConvertedString != NULL");
}
