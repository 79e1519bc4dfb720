// Catalog documents: their descriptions, the identifiers that tie them to
// PDM objects, and the identifier update from the PDM objects of loaded
// parts (PDM keys, or part numbers with floating content).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATCatalogModel.h"
#include "CATICatalogChapter.h"
#include "KDNCatalogUtil.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace catiab_ctl {

using kdn_test::Outcome;

// Builds small catalogs of chapters, keywords and descriptions, runs KDNCatalogUtil on them and
// compares the outcome as joined text. Which keywords hold the identifiers, and whether those are
// keys or part numbers, comes from the PDM session attributes, so Session has to run before a call
// that is expected to read or write identifiers, and runs again to switch the mode within a test.
// Describe writes its values under the same keyword names, CadId and PartId, that Session sets by
// default. The update test also needs a loaded part whose root product carries the file and part
// nodes.
class CatiabCatalogs : public KDNDocUtilTest {
 protected:
  // The session attributes are reached through static calls and do not belong to the fixture, so
  // they are removed here or the next test could start with them.
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }
  // The assertion at the end needs a void function, and a failure there leaves only this helper:
  // the calling test goes on.
  static void Session(const KDNSessionAttrs& iAttrs) {
    // Starting from nothing keeps an earlier mode from leaking in: a later Session({}) really is
    // without UseBomPartStructure.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs attrs = {{"CatalogPartIdentifier", "PartId"},
                             {"CatalogCadIdentifier", "CadId"},
                             {"UseFloatingCatalogContent", "false"},
                             {"CatiaFileType", "CAD"},
                             {"CATPartType", "CAD Part"},
                             {"CATProductType", "CAD Product"},
                             {"CATDrawingType", "CAD Drawing"}};
    // Replaced values may be empty: the attribute is then there without text.
    for (const auto& change : iAttrs) {
      // A name already in the list gets its new value in place, any other is appended, so no name
      // occurs twice. For example CatalogCadIdentifier with "" overwrites "CadId", while
      // UseBomPartStructure is added at the end.
      bool bReplaced = false;
      for (auto& attr : attrs)
        if (attr.first == change.first) {
          attr.second = change.second;
          bReplaced = true;
        }
      if (!bReplaced) attrs.push_back(change);
    }
    ASSERT_EQ(S_OK, KDNStoreSession(attrs));
  }
  // A description of the chapter with keyword values ("" left unset).
  static CATICatalogDescription_var Describe(const CATICatalogChapter_var& spChapter, const char* iName,
                                             const char* iDocType, const std::string& iPath, const char* iCad,
                                             const char* iPart) {
    CATICatalogDescription_var spDescription = CATCatalogModel::AddDescription(spChapter, iName, iDocType, iPath.c_str());
    // An empty argument skips the call, so the description has no value at all under that keyword.
    // The tests add a keyword to the chapter before they pass a value for it; the chapter "Flat"
    // has none and gets two empty arguments.
    if (*iCad) spDescription->SetValueFromString("CadId", iCad);
    if (*iPart) spDescription->SetValueFromString("PartId", iPart);
    return spDescription;
  }
  // The names in list order, separated by commas; these lists count from 1.
  static std::string Names(const CATListValCATICatalogDescription_var& Descriptions) {
    std::string s;
    for (int i = 1; i <= Descriptions.Size(); ++i)
      s += (s.empty() ? "" : ",") + Descriptions[i]->GetName().ConvertToStdString();
    return s;
  }
};

TEST_F(CatiabCatalogs, DescriptionsAndTheOneIdentifierOfEach) {
  CATDocument* pCatalog = NewDoc("Catalog");
  CATICatalogChapter_var spScrews = CATCatalogModel::AddChapter(*pCatalog, "Screws");
  CATICatalogChapter_var spNuts = CATCatalogModel::AddChapter(*pCatalog, "Nuts");
  for (const auto& spChapter : {spScrews, spNuts}) {
    spChapter->AddKeyword("CadId", "String", NULL);
    spChapter->AddKeyword("PartId", "String", NULL);
  }
  Describe(spScrews, "both", "CATPart", "/cat/M4.CATPart", "cad-1", "part-1");
  Describe(spScrews, "cad only", "CATPart", "/cat/M5.CATPart", "cad-2", "");
  Describe(spScrews, "part only", "CATProduct", "/cat/M6.CATProduct", "", "part-3");
  // This one has a CAD identifier of its own, so that "cad-4" would show up below if excluded
  // descriptions were let through.
  CATCatalogModel::SetExcluded(Describe(spNuts, "excluded", "CATPart", "/cat/N.CATPart", "cad-4", ""), TRUE);
  Describe(spNuts, "nothing", "CATPart", "/cat/N2.CATPart", "", "");

  CATListValCATICatalogDescription_var Descriptions;
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalog, &Descriptions)));
  // Chapter order, then order within the chapter. A description without any identifier is still
  // listed; only the excluded one is missing.
  EXPECT_EQ("both,cad only,part only,nothing", Names(Descriptions));
  // Appended, not replaced.
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalog, &Descriptions)));
  EXPECT_EQ(8, Descriptions.Size());
  // The list holds each of the four descriptions twice by now; it is refilled so that the rows
  // below work on one of each.
  Descriptions.RemoveAll();
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalog, &Descriptions)));

  struct Row {
    const char* name;
    KDNSessionAttrs session;
    const char* parts;
    const char* cads;
  };
  // Each description gives at most one identifier. In the second row "both" gives part-1 and no
  // longer cad-1, "cad only" falls back to cad-2, and "part only" gives nothing although part-3 is
  // set. Only when the CAD keyword name is empty, as in the third row, does part-3 appear, and
  // then "cad only" drops out.
  const std::vector<Row> rows = {
      {"no BOM part structure: CAD identifiers only", {}, "", "cad-1|cad-2"},
      {"BOM: the part identifier wins", {{"UseBomPartStructure", "true"}}, "part-1", "cad-2"},
      {"BOM without CAD keyword: part identifiers only",
       {{"UseBomPartStructure", "true"}, {"CatalogCadIdentifier", ""}},
       "part-1|part-3",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Session(row.session);
    CATListValCATUnicodeString Parts, Cads;
    ASSERT_EQ("ok", Outcome(KDNCatalogUtil::GetLinkedObjectIdentifiersFromCatalog(Descriptions, &Parts, &Cads)));
    EXPECT_EQ(row.parts, kdn_test::Join(Parts));
    EXPECT_EQ(row.cads, kdn_test::Join(Cads));
  }

  // A session without the catalog settings fails; so does a document that is
  // no catalog.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  CATListValCATUnicodeString Parts, Cads;
  EXPECT_NE("ok", Outcome(KDNCatalogUtil::GetLinkedObjectIdentifiersFromCatalog(Descriptions, &Parts, &Cads)));
  CATDocument* pPart = NewDoc("Part");
  EXPECT_EQ("AssertionFailedERR_1003 !!spFactory",
            Outcome(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pPart, &Descriptions)));
}

TEST_F(CatiabCatalogs, EmptyCatalogsQueryNothingAndSucceed) {
  Session({});
  const CATListValCATICatalogDescription_var None;
  EXPECT_EQ("ok", Outcome(KDNCatalogUtil::CreateCATPartPlaceholdersForCatalog(None)));
  CATListValCATUnicodeString Unhandled;
  // An entry put in beforehand shows that the update does not clear the caller's list when there
  // is nothing to do.
  Unhandled.Append("kept");
  EXPECT_EQ("ok", Outcome(KDNCatalogUtil::UpdateReferencedFilenamesInCatalog(None, &Unhandled)));
  EXPECT_EQ("kept", kdn_test::Join(Unhandled));
}

TEST_F(CatiabCatalogs, IdentifiersOfLoadedPartsAreWrittenAndKeywordsAddedOnce) {
  Session({{"UseBomPartStructure", "true"}});
  CATDocument* pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  KDNDocUtilTestProduct* pRoot = KDNDocUtilTestProduct::BecomeRootOf(pBolt, "Bolt");
  // The file node supplies the value for CadId and the part node the one for PartId.
  pRoot->m_spFileNode = KDNDocUtilTestNode("FILE-KEY", "CAD Part");
  pRoot->m_spPartNode = KDNDocUtilTestNode("PART-KEY", "Part");

  CATDocument* pCatalog = NewDoc("Catalog");
  CATICatalogChapter_var spChapter = CATCatalogModel::AddChapter(*pCatalog, "Bolts");
  spChapter->AddKeyword("CadId", "String", NULL);
  // The folders differ from that of the saved part, so a description finds its loaded document by
  // the file name Bolt.CATPart and not by the full path.
  Describe(spChapter, "loaded", "CATPart", "/old/place/Bolt.CATPart", "old-cad", "");
  // Already has the right CAD identifier, but must still receive the part identifier.
  Describe(spChapter, "also loaded", "CATPart", "/else/Bolt.CATPart", "FILE-KEY", "");
  Describe(spChapter, "not loaded", "CATPart", "/old/place/Nut.CATPart", "nut-cad", "");
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::UpdateCatalogDescriptions(pCatalog)));

  // ListKeywords points this at a list that the test deletes after use; the variable is set anew
  // by the second call further down.
  CATListValCATICatalogKeyword_var* pKeywords = NULL;
  ASSERT_EQ(S_OK, spChapter->ListKeywords(pKeywords));
  std::string keywords;
  for (int i = 1; i <= pKeywords->Size(); ++i)
    keywords += (*pKeywords)[i]->GetKeywordName().ConvertToStdString() +
                ((*pKeywords)[i]->IsVisible() ? "+" : "-") + " ";
  delete pKeywords;
  // The part keyword is added once for the chapter (and made visible).
  EXPECT_EQ("CadId- PartId+ ", keywords);
  CATListValCATICatalogDescription_var Descriptions;
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalog, &Descriptions)));
  std::string values;
  for (int i = 1; i <= Descriptions.Size(); ++i) {
    CATUnicodeString usCad, usPart;
    Descriptions[i]->GetValueAsString("CadId", usCad);
    Descriptions[i]->GetValueAsString("PartId", usPart);
    values += usCad.ConvertToStdString() + "/" + usPart.ConvertToStdString() + " ";
  }
  // Nut.CATPart is not loaded: its old CAD identifier stays, and its part identifier stays empty
  // although the chapter now has the keyword.
  EXPECT_EQ("FILE-KEY/PART-KEY FILE-KEY/PART-KEY nut-cad/ ", values);

  // With floating content the identifiers are part numbers: the CATIA part
  // number of the file object and the part's part-number attribute.
  Session({{"UseBomPartStructure", "true"},
           {"UseFloatingCatalogContent", "true"},
           {"catiaPartNumberAttribute", "item_number"}});
  pRoot->m_spFileNode = KDNDocUtilTestNode("FILE-KEY", "CAD Part", {{"CatiaPartNumber", "BOLT-PN"}});
  const KDNIPdmObjNode_var spPart = KDNDocUtilTestNode("PART-KEY", "Part");
  // The attributes are a member of the test's node class, so the handle is turned into the
  // interface pointer and cast down. The name item_number has to match catiaPartNumberAttribute in
  // the session above.
  dynamic_cast<KDNDocUtilTestPdmNode*>(static_cast<KDNIPdmObjNode*>(spPart))->m_Attrs = {{"item_number", "P-100"}};
  pRoot->m_spPartNode = spPart;
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::UpdateCatalogDescriptions(pCatalog)));
  values.clear();
  // The handles listed before the second update are read again and show the new values, so the
  // descriptions were changed in place.
  for (int i = 1; i <= Descriptions.Size(); ++i) {
    CATUnicodeString usCad, usPart;
    Descriptions[i]->GetValueAsString("CadId", usCad);
    Descriptions[i]->GetValueAsString("PartId", usPart);
    values += usCad.ConvertToStdString() + "/" + usPart.ConvertToStdString() + " ";
  }
  EXPECT_EQ("BOLT-PN/P-100 BOLT-PN/P-100 nut-cad/ ", values);

  // Without a BOM part structure only the CAD identifier is kept: its keyword
  // is added where missing, no part keyword and no part identifier.
  Session({});
  CATDocument* pFlat = NewDoc("Catalog");
  CATICatalogChapter_var spFlat = CATCatalogModel::AddChapter(*pFlat, "Flat");
  const CATICatalogDescription_var spFlatBolt =
      Describe(spFlat, "flat", "CATPart", "/old/place/Bolt.CATPart", "", "");
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::UpdateCatalogDescriptions(pFlat)));
  ASSERT_EQ(S_OK, spFlat->ListKeywords(pKeywords));
  keywords.clear();
  for (int i = 1; i <= pKeywords->Size(); ++i)
    keywords += (*pKeywords)[i]->GetKeywordName().ConvertToStdString() +
                ((*pKeywords)[i]->IsVisible() ? "+" : "-") + " ";
  delete pKeywords;
  // A keyword added by the update is visible, whereas the CadId that the chapter "Bolts" already
  // had stayed invisible.
  EXPECT_EQ("CadId+ ", keywords);
  CATUnicodeString usCad, usPart;
  spFlatBolt->GetValueAsString("CadId", usCad);
  spFlatBolt->GetValueAsString("PartId", usPart);
  // The file node still carries BOLT-PN, but UseFloatingCatalogContent is back to false, so the
  // key is written.
  EXPECT_EQ("FILE-KEY/", usCad.ConvertToStdString() + "/" + usPart.ConvertToStdString());
}

}  // namespace catiab_ctl
