// The single-level CATIA links of a document: the record of the documents it
// links to (loaded ones with their editor, others with a null handle), its
// text form, the list of records compared by storage name, and the trace
// listings.

#include <string>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaLinkUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"

namespace catialinkutil_test {

using kdn_test::Outcome;

class CatiaLinkUtilTest : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    m_SchemaXml.Add("<updateCatiaLinksInPdm value=\"true\"/>");
    InstallSchema();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATProductType", "CAD Assembly"},
                                     {"CATDrawingType", "CAD Drawing"}}));
    // A drawing linking to a loaded part and to a part that is not loaded.
    m_pNut = SavedDoc("Part", OtherPath("Nut.CATPart"));
    KDNDocUtilTestProduct::BecomeRootOf(m_pNut, "Nut");
    m_Disc = FileOnly("Part", OtherPath("Disc.CATPart"));
    m_pSheet = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
    KDNDocUtilTestProduct::BecomeRootOf(m_pSheet, "Sheet");
    m_pSheet->AddLink("Downstream", OtherPath("Nut.CATPart").c_str());
    m_pSheet->AddLink("Downstream", m_Disc.c_str());
  }
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }
  // The record's text with the folders cut off.
  std::string Text(const KDNSingleLevelCatiaLinks& Record) const {
    return Short(Record.ToString().ConvertToStdString());
  }
  std::string Short(std::string iText) const {
    for (const std::string& Folder : {OtherPath(""), ExMapPath("")}) {
      for (size_t pos = iText.find(Folder); pos != std::string::npos; pos = iText.find(Folder))
        iText.replace(pos, Folder.size(), "<dir>/");
    }
    return iText;
  }

  CATDocument* m_pNut = nullptr;
  CATDocument* m_pSheet = nullptr;
  std::string m_Disc;
};

TEST_F(CatiaLinkUtilTest, TheRecordHoldsTheLinkedDocumentsWithTheEditorsOfTheLoadedOnes) {
  CATListValKDNSingleLevelCatiaLinks Links;
  ASSERT_EQ("ok", Outcome(KDNCatiaLinkUtil::GetLinks(m_pSheet, &Links)));
  ASSERT_EQ(1, Links.Size());
  EXPECT_EQ(
      " 'Downstream' -> (1/2): '<dir>/Nut.CATPart' -> '<dir>/Nut.CATPart'"
      " 'Downstream' -> (2/2): '<dir>/Disc.CATPart' -> '<NULL_var>'",
      Text(Links[1]));
  EXPECT_TRUE(Links[1].GetSourceDocument() == CATIEditor_var(m_pSheet));
  CATDocument* pSource = nullptr;
  ASSERT_EQ(S_OK, Links[1].GetSourceDocumentPtr(&pSource));
  EXPECT_EQ(m_pSheet, pSource);

  // A second call empties the list first.
  ASSERT_EQ("ok", Outcome(KDNCatiaLinkUtil::GetLinks(m_pSheet, &Links)));
  EXPECT_EQ(1, Links.Size());

  // A document without links: an empty table, an empty text.
  ASSERT_EQ("ok", Outcome(KDNCatiaLinkUtil::GetLinks(m_pNut, &Links)));
  ASSERT_EQ(1, Links.Size());
  EXPECT_EQ(0, Links[1].GetRetrievedLinks().Size());
  EXPECT_EQ("", Text(Links[1]));

  // Required arguments.
  EXPECT_EQ(kdn_test::kAssertionFailed + "pDoc != NULL", Outcome(KDNCatiaLinkUtil::GetLinks(NULL, &Links)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pLinkedDocuments != NULL",
            Outcome(KDNCatiaLinkUtil::GetLinks(m_pSheet, NULL)));
}

TEST_F(CatiaLinkUtilTest, AGivenTableShowsTheRecordsOwnEntriesAndASecondReadAddsAgain) {
  CATHashTabKDNHashTableCatBaseUnknownNvSetValue Given(KDNHashTableCatBaseUnknownNvSetValue::Hash,
                                                       KDNHashTableCatBaseUnknownNvSetValue::Compare, 10);
  // What the table held before is removed, not deleted: it is the caller's.
  KDNHashTableCatBaseUnknownNvSetValue Earlier("Earlier", 1);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(&Earlier, &Given, FALSE, FALSE));
  {
    KDNSingleLevelCatiaLinks Record(m_pSheet);
    ASSERT_EQ(S_OK, Record.RetrieveCatiaLinks(&Given));
    ASSERT_EQ(1, Given.Size());
    int GivenPosition = 0, OwnPosition = 0;
    const void* pGivenEntry = Given.Next(GivenPosition);
    EXPECT_EQ(Record.GetRetrievedLinks().Next(OwnPosition), pGivenEntry) << "the record's own entry, not a copy";
    CATListValCATUnicodeString Paths;
    CATListValCATBaseUnknown_var Editors;
    ASSERT_EQ(S_OK, static_cast<const KDNHashTableCatBaseUnknownNvSetValue*>(pGivenEntry)->GetNvSet(&Paths, &Editors));
    EXPECT_EQ(2, Paths.Size());
    EXPECT_EQ(2, Editors.Size());
    // Disc is opened: the next read gives it its editor.
    CATDocument* pDisc = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::OpenDocument(m_Disc.c_str(), pDisc));
    KDNDocUtilTestProduct::BecomeRootOf(pDisc, "Disc");
    const HRESULT hr = Record.RetrieveCatiaLinks(NULL);
    ASSERT_EQ("ok", Outcome(hr));
    EXPECT_EQ(
        " 'Downstream' -> (1/2): '<dir>/Nut.CATPart' -> '<dir>/Nut.CATPart'"
        " 'Downstream' -> (2/2): '<dir>/Disc.CATPart' -> '<dir>/Disc.CATPart'",
        Text(Record));
    // The entries die with the record: the caller lets go of them first.
    ASSERT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&Given, FALSE));
  }
}

TEST_F(CatiaLinkUtilTest, RecordsAreTheSameWhenTheirStorageNamesAre) {
  KDNSingleLevelCatiaLinks Filled(m_pSheet), Empty(m_pSheet), Other(m_pNut);
  ASSERT_EQ(S_OK, Filled.RetrieveCatiaLinks(NULL));
  EXPECT_TRUE(Filled == Empty) << "the tables are not compared";
  EXPECT_TRUE(Filled != Other);
  EXPECT_EQ(std::hash<KDNSingleLevelCatiaLinks>()(Filled), std::hash<KDNSingleLevelCatiaLinks>()(Empty));

  // Copies keep the entries; an assignment replaces them.
  KDNSingleLevelCatiaLinks Copy(Filled);
  EXPECT_EQ(Text(Filled), Text(Copy));
  Copy = Other;
  EXPECT_EQ("", Text(Copy));
  EXPECT_TRUE(Copy == Other);
  Copy = Filled;
  EXPECT_EQ(Text(Filled), Text(Copy));

  CATListValKDNSingleLevelCatiaLinks List;
  List.Append(Empty);
  List.Append(Other);
  List.Append(Filled);
  List.Append(Other);
  EXPECT_EQ(1, List.Locate(Filled));
  EXPECT_EQ(2, List.Locate(Other));
  EXPECT_EQ(4, List.Locate(Other, 3));
  EXPECT_EQ(0, List.Locate(Other, 5)) << "a start beyond the list";
  CATListValKDNSingleLevelCatiaLinks Removed;
  EXPECT_EQ(2, List.RemoveDuplicates(&Removed));
  ASSERT_EQ(2, List.Size());
  EXPECT_EQ("", Text(List[1])) << "the first of the equal records stays";
  EXPECT_TRUE(List[2] == Other);
  ASSERT_EQ(2, Removed.Size());
  EXPECT_EQ(Text(Filled), Text(Removed[1]));
  EXPECT_TRUE(List == List);
  EXPECT_TRUE(List == Removed) << "the same storage names at each position";
  Removed.RemovePosition(1);
  EXPECT_TRUE(List != Removed);
}

TEST_F(CatiaLinkUtilTest, TheListingsWriteTheRecordsAndTheDocumentsUnderTheirTitle) {
  KDNSingleLevelCatiaLinks Record(m_pNut);
  CATListValKDNSingleLevelCatiaLinks Records;
  Records.Append(Record);
  Records.Append(Record);
  CATListValCATBaseUnknown_var Documents;
  Documents.Append(CATIEditor_var(m_pNut));
  Documents.Append(CATBaseUnknown_var());
  Documents.Append(CATBaseUnknown_var(RootOf(m_pSheet)));

  // Tracing off: nothing.
  Output();
  KDNCatiaLinkUtil::PrintDocumentStrings(Documents, "Docs:", TRUE);
  EXPECT_EQ("", Output());

  StartTracing("ON");
  KDNCatiaLinkUtil::PrintDocumentStrings(Documents, "Docs:", TRUE);
  EXPECT_EQ(Short("Docs:\n <dir>/Nut.CATPart\n [NULL_var]\n [NULL_var]\n"), Short(Output()));
  KDNCatiaLinkUtil::PrintDocumentStrings(Documents, "Docs:", FALSE);
  EXPECT_EQ("Docs: '<dir>/Nut.CATPart', '[NULL_var]', '[NULL_var]'", Short(Output()));
  KDNCatiaLinkUtil::PrintStrings(Records, "", FALSE);
  EXPECT_EQ("'', ''", Output()) << "no title: the quoted entries only, no line end";
  KDNCatiaLinkUtil::PrintStrings(Records, "", TRUE);
  EXPECT_EQ("\n\n", Output());
  StartTracing(nullptr);
}

}  // namespace catialinkutil_test
