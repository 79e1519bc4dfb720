// CATIA link, context-menu, node-relation and retrieved-data records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "KDNRetrievedCatiaInfo.h"
#include "KDNSchemaRelation.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;

namespace {

// The brackets make empty entries visible: a list with one empty text gives "[]", an empty list
// gives nothing.
std::string Joined(const CATListValCATUnicodeString& List)
{
  std::string Text;
  for (int i = 1; i <= List.Size(); i++) Text += "[" + Narrow(List[i]) + "]";
  return Text;
}

}  // namespace

TEST_F(KDNContainerTest, CatiaLinkRecordSplitsItsFileNamesAndPairsTypesWithPaths)
{
  KDNCatiaLinkInfo Info;
  CATListValCATUnicodeString Names, Types, Paths;
  // The leftover entry shows that the getter empties its output list before filling it; otherwise
  // the result would be "[stale][]".
  Names.Append("stale");
  ASSERT_EQ(S_OK, Info.GetFileNames(&Names));
  EXPECT_EQ(Joined(Names), "[]");  // an empty text is one empty name

  // Text captured so far is dropped, so that the comparison after SetData sees its trace line
  // alone.
  Output();
  ASSERT_EQ(S_OK, Info.SetData("Geometry|Drawing", "A.CATPart|B.CATDrawing", "CadPart|CadDrawing", "K1|K2", ""));
  EXPECT_EQ(Output(),
            "KDNCatiaLinkInfo::SetData -> (Geometry|Drawing), (A.CATPart|B.CATDrawing), (CadPart|CadDrawing), "
            "(K1|K2), ()\n");
  ASSERT_EQ(S_OK, Info.GetFileNames(&Names));
  EXPECT_EQ(Joined(Names), "[A.CATPart][B.CATDrawing]");
  // The overload without an argument returns the text as it was set, with the separators still in
  // it.
  EXPECT_EQ(Narrow(Info.GetFileNames()), "A.CATPart|B.CATDrawing");
  // ToString shows four of the five texts given to SetData; the last one, the link subclasses, is
  // not among them.
  EXPECT_EQ(Narrow(Info.ToString()),
            "CATIA Link Info: 'Geometry|Drawing' / 'A.CATPart|B.CATDrawing' / 'CadPart|CadDrawing' / 'K1|K2'");

  // These pairs are kept apart from the texts of SetData. Three are added although only two file
  // names were set, and "Geometry" and "Drawing" do not appear among the types read back.
  for (const char* Path : {"/p/A.CATPart", "/p/B.CATDrawing", "/p/C.model"})
    Info.AddLinkTypeAndFilePath(CATUnicodeString("T-") + Path, Path);
  ASSERT_EQ(S_OK, Info.GetLinkTypesAndFilePaths(&Types, &Paths));
  EXPECT_EQ(Joined(Types), "[T-/p/A.CATPart][T-/p/B.CATDrawing][T-/p/C.model]");
  EXPECT_EQ(Joined(Paths), "[/p/A.CATPart][/p/B.CATDrawing][/p/C.model]");
  // The list goes in with four entries and comes back with three, so this getter replaces the
  // content too.
  Paths.Append("stale");
  ASSERT_EQ(S_OK, Info.GetFilePaths(&Paths));
  EXPECT_EQ(Paths.Size(), 3);

  // Each error names the output that is null, and the types are as mandatory as the paths: a
  // caller who wants only the paths has to use GetFilePaths.
  EXPECT_EQ(ErrorOf(Info.GetFilePaths(nullptr)), "AssertionFailedERR_1003 pFilePaths != NULL");
  EXPECT_EQ(ErrorOf(Info.GetLinkTypesAndFilePaths(&Types, nullptr)), "AssertionFailedERR_1003 pFilePaths != NULL");
  EXPECT_EQ(ErrorOf(Info.GetLinkTypesAndFilePaths(nullptr, &Paths)), "AssertionFailedERR_1003 pLinkTypes != NULL");
  EXPECT_EQ(ErrorOf(Info.GetFileNames(nullptr)), "AssertionFailedERR_1003 pFileNames != NULL");
}

TEST(KDNCatiaLinkInfo, IsIdentifiedByANonEmptyFileNamesText)
{
  KDNCatiaLinkInfo A, B, EmptyA, EmptyB;
  // The two records agree in the file names and in nothing else, which is enough to make them
  // equal. The names are compared as one joined text.
  A.SetData("Geometry", "A.CATPart|B.CATPart", "X", "K1", "");
  B.SetData("Other", "A.CATPart|B.CATPart", "Y", "K2", "Sub");
  EXPECT_TRUE(A == B);
  EXPECT_TRUE(EmptyA != EmptyB);
  // A record without file names does not even equal itself. Code that searches by equality can
  // therefore not find such a record.
  EXPECT_TRUE(EmptyA != EmptyA);
  // A equals B, so comparing the copy would not show whether all fields came along. The fields are
  // read one by one instead, the subclasses both before and after the assignment.
  KDNCatiaLinkInfo Copy(A);
  EXPECT_EQ(Narrow(Copy.GetLinkSubClasses()), "");
  Copy = B;
  EXPECT_EQ(Narrow(Copy.GetLinkSubClasses()), "Sub");
  EXPECT_EQ(Narrow(Copy.GetPdmFileKeys()), "K2");
  EXPECT_EQ(Narrow(Copy.GetPdmFileClasses()), "Y");
  EXPECT_EQ(Narrow(Copy.GetLinkTypes()), "Other");
}

TEST(KDNContextMenuInfo, IsIdentifiedByItsInternalNameAndPrintsAllFields)
{
  // The defaults are worth noting: of the switches printed, only the left-to-right one starts as
  // TRUE, and an absent relation is printed as NULL.
  KDNContextMenuInfo Default;
  EXPECT_EQ(Narrow(Default.ToString()),
            "Type:'0' / InternalName:'' / DisplayName:'' / IconName:'' / VisibilityState:'FALSE'  //  ExpandInfo: "
            "'NULL' / UseAsLeftToRightExpand:'TRUE' / MultiExpand:'FALSE' / ShowResultInListWindow:'FALSE' / "
            "ExpandBomChildrenForNonBom:'FALSE' / MultiExpandLevelsSet:'FALSE'");

  // The test owns this relation and deletes it at its end, after the last use of the entries that
  // were given it.
  KDNSchemaRelation* pRelation = new KDNNamedTestRelation("Part BOM");
  KDNContextMenuInfo Expand(KDN_CTXMNU_INFO_EXPAND, "Part BOM", "Parts", "", TRUE);
  // The first six arguments come back in this order in the text below. The 3 and the final FALSE
  // are not printed, so this test does not cover them.
  Expand.ExpandInfo = KDNExpDlgRelExpandInfo(pRelation, FALSE, TRUE, FALSE, TRUE, TRUE, 3, FALSE);
  EXPECT_EQ(Narrow(Expand.ToString()),
            "Type:'1' / InternalName:'Part BOM' / DisplayName:'Parts' / IconName:'' / VisibilityState:'TRUE'  //  "
            "ExpandInfo: 'Part BOM' / UseAsLeftToRightExpand:'FALSE' / MultiExpand:'TRUE' / "
            "ShowResultInListWindow:'FALSE' / ExpandBomChildrenForNonBom:'TRUE' / MultiExpandLevelsSet:'TRUE'");

  // Type, display name and visibility differ from Expand, leaving the internal name as the only
  // reason for the equality.
  KDNContextMenuInfo Renamed(KDN_CTXMNU_INFO_SEPARATOR, "Part BOM", "Sep1", "", FALSE);
  EXPECT_TRUE(Renamed == Expand);
  EXPECT_TRUE(Renamed != KDNContextMenuInfo(KDN_CTXMNU_INFO_SEPARATOR, "Sep1", "Sep1", "", TRUE));

  CATListValKDNContextMenuInfo Entries;
  Entries.Append(KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND, "OpenInNewPdmWindow", "Open", "I_Open", TRUE));
  Entries.Append(Expand);
  EXPECT_EQ(Entries.Locate(Renamed), 2);  // found by the internal name alone
  // Removing duplicates keeps the first entry of each internal name.
  Entries.Append(Renamed);
  Entries.RemoveDuplicates();
  ASSERT_EQ(Entries.Size(), 2);
  // "Parts" is the display name of Expand; had the later entry survived, it would be "Sep1".
  EXPECT_EQ(Narrow(Entries[2].DisplayName), "Parts");
  delete pRelation;
}

TEST(KDNNodeRelationInfo, ComparesNameAndDirection)
{
  KDNNodeRelationInfo Default;
  EXPECT_EQ(Narrow(Default.GetRelationDirection()), "UNDEFINED");
  // A new record has an empty name but not an empty direction: it starts with the text
  // "UNDEFINED".
  EXPECT_TRUE(Default == KDNNodeRelationInfo("", "UNDEFINED"));
  KDNNodeRelationInfo Uses("Uses", "LEFT_TO_RIGHT");
  EXPECT_TRUE(Uses != KDNNodeRelationInfo("Uses", "RIGHT_TO_LEFT"));
  // The comparison of names is case-sensitive.
  EXPECT_TRUE(Uses != KDNNodeRelationInfo("uses", "LEFT_TO_RIGHT"));
  // Setting both texts afterwards gives the same record as passing them to the constructor.
  Default.SetRelationName("Uses");
  Default.SetRelationDirection("LEFT_TO_RIGHT");
  EXPECT_TRUE(Default == Uses);
}

TEST(KDNNodeRelationInfo, RecordsOfManyDistinctNamesKeepTheirTextsAndCompareByThem)
{
  // More names than the process shares one copy of: the later records keep
  // their own texts; copies, assignments and comparisons do not tell the two
  // kinds apart.
  std::vector<KDNNodeRelationInfo> Records;
  for (int i = 0; i < 5000; i++)
    Records.emplace_back(CATUnicodeString(("Rel-" + std::to_string(i)).c_str()), "LEFT_TO_RIGHT");
  // The first and the last record are on either side of the sharing limit, so the loop body runs
  // on both kinds.
  for (const int i : {0, 4095, 4999}) {
    const std::string Name = "Rel-" + std::to_string(i);
    const KDNNodeRelationInfo Same(Name.c_str(), "LEFT_TO_RIGHT");
    // One record goes through copy construction, assignment of another name and SetRelationName.
    // For i = 4999 it starts with a late name, takes over the early "Rel-0" and returns to the
    // late one, and the comparisons must hold at each stage.
    KDNNodeRelationInfo Copy(Records[static_cast<size_t>(i)]);
    EXPECT_TRUE(Copy == Same) << Name;
    EXPECT_EQ(Narrow(Copy.GetRelationName()), Name);
    EXPECT_TRUE(Copy != KDNNodeRelationInfo(Name.c_str(), "RIGHT_TO_LEFT")) << Name;
    // The neighbour is the record before, 4094 for 4095; record 0 has none before it and uses
    // record 1.
    EXPECT_TRUE(Copy != Records[static_cast<size_t>(i == 0 ? 1 : i - 1)]) << Name;
    Copy = KDNNodeRelationInfo("Rel-0", "LEFT_TO_RIGHT");
    EXPECT_TRUE(Copy == Records[0]) << Name;
    Copy.SetRelationName(Name.c_str());
    EXPECT_TRUE(Copy == Same) << Name;
  }
  // The direction is not limited to the known words: any text such as this one is kept and
  // compared, also once many names are in use.
  const KDNNodeRelationInfo LateOwn("Not-shared", "SIDEWAYS");
  EXPECT_EQ(Narrow(LateOwn.GetRelationDirection()), "SIDEWAYS");
  EXPECT_TRUE(LateOwn == KDNNodeRelationInfo("Not-shared", "SIDEWAYS"));
}

TEST_F(KDNContainerTest, RetrievedDataRecordIsIdentifiedByItsDocumentKey)
{
  CATMathTransformation Trafo;
  const KDNIPdmObjNode_var spFile = KDNContainerFakeObjNode::Make("CadFile", "F1");
  KDNRetrievedCatiaInfo Info;
  EXPECT_EQ(Info.m_pDocPtrInSession, nullptr);
  EXPECT_FALSE(Info.m_bChangedCatiaPropertiesFlag);
  Info.m_usDocumentKey = "Doc-1";
  Info.m_spIPdmNodeOnCatiaFile = spFile;
  // The list stores the address, so Trafo has to outlive Info and the copies made from it.
  Info.m_Trafos.Append(&Trafo);
  KDNChangedCatiaPropertiesInfo Changed;
  Changed.SetPdmProdStrucNode(spFile);
  Changed.AppendChangedCatiaProperty("Material", "Steel");
  Info.m_ChangedCatiaProperties.Append(Changed);
  Info.m_PropertySetStrings.Append("a@@@1");

  // Copy takes over all fields, while Other gets nothing but the key, which shows that the key
  // alone decides.
  KDNRetrievedCatiaInfo Copy(Info), Other;
  EXPECT_TRUE(Copy == Info);
  EXPECT_EQ(Copy.m_Trafos[1], &Trafo);  // shared, not copied
  Other.m_usDocumentKey = "Doc-1";
  EXPECT_TRUE(Other == Info);  // the other fields are not compared
  Other.m_usDocumentKey = "Doc-2";
  EXPECT_TRUE(Other != Info);

  Output();
  EXPECT_EQ(S_OK, Info.Print());
  // The parts are searched one at a time because the full text contains values that change from
  // run to run, such as the pointer.
  const std::string Printed = Dump();
  EXPECT_NE(Printed.find("KDNRetrievedCatiaInfo::Print:L -> 'Doc-1' / '"), std::string::npos) << Printed;
  EXPECT_NE(Printed.find("KDNRetrievedCatiaInfo::Print:L -> m_pDocPtrInSession:'"), std::string::npos) << Printed;
  EXPECT_NE(Printed.find("KDNRetrievedCatiaInfo::Print:L -> Catia link info: 'CATIA Link Info: '' / '' / '' / ''"),
            std::string::npos)
      << Printed;
  EXPECT_NE(Printed.find("1. property:[Material][Steel]"), std::string::npos) << Printed;
  EXPECT_NE(Printed.find("KDNRetrievedCatiaInfo::Print:L -> Trafo matrix info: 0/1/0/1\n"), std::string::npos)
      << Printed;

  // Level 2 writes none of it.
  StartTracing("ON2");
  // Print still returns S_OK when the trace level keeps it from writing, so its result does not
  // tell whether anything was printed.
  EXPECT_EQ(S_OK, Info.Print());
  EXPECT_EQ(Dump(), "");

  CATListValCATUnicodeString Names, Values;
  // The equality above proves nothing about the other fields, so the changed property is read from
  // the copy itself to show that it was carried over.
  ASSERT_EQ(S_OK, Copy.m_ChangedCatiaProperties[1].GetChangedCatiaProperties(&Names, &Values));
  EXPECT_EQ(Joined(Names) + Joined(Values), "[Material][Steel]");
}

