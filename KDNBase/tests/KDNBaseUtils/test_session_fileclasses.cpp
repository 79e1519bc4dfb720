// CATIA file classes and PDM document types, derived files, 2D CATProducts
// and the server's default template files.

#include <gtest/gtest.h>

#include <cstdint>

#include "CATPathUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTraceTestSupport.h"

namespace {

class SessionFileClassTest : public KDNSessionTest {};

// Every look-up of the typed hash tables so far.
std::uint64_t StoreLookups() {
  // Hits by key, hits by traversal and misses together make up the look-ups. The counters only
  // make sense as a difference between two readings.
  return KDNHashTableUtil::s_NbFoundByHashKey + KDNHashTableUtil::s_NbFoundByTraversingTable +
         KDNHashTableUtil::s_NbNotFound;
}

// A session with every class configured; "CAD Shared" is listed for CATPart
// and CATProduct; generic shape 3 has its extension.
const KDNSessionAttrs kFullSession = {
    {"CatiaFileType", "CAD"},
    {"CATPartType", "CAD Part|CAD Shared"},
    {"CATPartCheckInOutFormat", "Native CATPart"},
    {"CATProductType", "CAD Assembly|CAD Shared"},
    {"CATProductCheckInOutFormat", "Native CATProduct"},
    {"CATDrawingType", "CAD Drawing"},
    {"CATDrawingCheckInOutFormat", "Native CATDrawing"},
    {"RVQArchiveType", "CAD Archive"},
    {"RVQArchiveCheckInOutFormat", "Zip"},
    {"CATCgrType", "CAD Cgr"},
    {"CATCgrCheckInOutFormat", "Cgr"},
    {"CATDesignTableType", "CAD Table"},
    {"CATDesignTableCheckInOutFormat", "Excel"},
    {"CATV4ModelType", "CAD Model"},
    {"CATV4ModelCheckInOutFormat", "Model"},
    {"CatalogType", "CAD Catalog"},
    {"CatalogCheckInOutFormat", "Catalog"},
    {"CATProcessType", "CAD Process"},
    {"CATProcessCheckInOutFormat", "Process"},
    {"GenericShapeType3", "CAD Step"},
    {"GenericShapeCheckInOutFormat3", "Step"},
    {"GenericShapeExtension3", "stp"},
    {"GenericShapeType4", "CAD Jt"},
    {"GenericShapeCheckInOutFormat4", "Jt"},
};

// Takes the list by value, so the caller's attributes, often the shared kFullSession, stay as they
// are. Entries of that name are removed wherever they stand, and a name that does not occur, such
// as "", gives back the full list.
KDNSessionAttrs Without(KDNSessionAttrs iAttrs, const std::string& iName) {
  // The loop header has no increment because erase already returns the position after the removed
  // entry; stepping again would skip one.
  for (auto it = iAttrs.begin(); it != iAttrs.end();)
    it = it->first == iName ? iAttrs.erase(it) : it + 1;
  return iAttrs;
}

// ---- CATIA document type <-> PDM class --------------------------------------------

TEST_F(SessionFileClassTest, DocumentTypesMapToTheirMainPdmClassInAnyLetterCase) {
  ASSERT_EQ(S_OK, KDNStoreSession(kFullSession));
  struct Case {
    const char* pcDocType;
    const char* pcPdmClass;  // null: not a CATIA document type
  };
  // STP matches the extension sent for generic shape 3. Shape 4 has a type but no extension, so jt
  // is unknown. The V4 model is known by the name model, not V4model. CATPart lists two classes
  // and answers with the first one, CAD Part.
  const Case Cases[] = {{"CATPart", "CAD Part"},       {"catpart", "CAD Part"},      {"CATPART", "CAD Part"},
                        {"CATProduct", "CAD Assembly"}, {"CATDrawing", "CAD Drawing"}, {"RVQArchive", "CAD Archive"},
                        {"cgr", "CAD Cgr"},             {"DesignTable", "CAD Table"},  {"model", "CAD Model"},
                        {"catalog", "CAD Catalog"},     {"CATProcess", "CAD Process"}, {"STP", "CAD Step"},
                        {"V4model", nullptr},           {"", nullptr},                 {"jt", nullptr}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcDocType);
    CATUnicodeString usPdmClass = "untouched";
    const HRESULT hr = KDNPdmSessionUtil::CatDocTypeCatToPdm(c.pcDocType, &usPdmClass, 1);
    if (c.pcPdmClass) {
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ(c.pcPdmClass, usPdmClass.ConvertToStdString());
    } else {
      EXPECT_EQ(E_FAIL, hr);
      // An unknown document type is a plain E_FAIL with no message attached, and the output keeps
      // its old text. A known type without a setting fails differently, with a message, as a later
      // test shows.
      EXPECT_EQ("", KDNSessionErrorKey(hr));
      EXPECT_EQ("untouched", usPdmClass.ConvertToStdString());
    }
  }
}

// CAD Shared belongs to both CATPart and CATProduct, and CATPart is checked first, so it wins.
// Changing the order of the classes would change the document type of such files.
TEST_F(SessionFileClassTest, PdmClassesMapBackWithTheFixedTieBreak) {
  ASSERT_EQ(S_OK, KDNStoreSession(kFullSession));
  struct Case {
    const char* pcPdmClass;
    const char* pcDocType;  // null: none
    KDNCatiaFileClass Class;
  };
  // Unlike document types, PDM classes are compared with their letter case, so cad part finds
  // nothing. CAD Jt is found through its type setting although no extension was sent: the call
  // succeeds with an empty document type and reports the class. Callers must not take an empty
  // text for a failure.
  const Case Cases[] = {{"CAD Part", "CATPart", KDN_CATIAFILECLASS_CATPART},
                        {"CAD Shared", "CATPart", KDN_CATIAFILECLASS_CATPART},
                        {"CAD Assembly", "CATProduct", KDN_CATIAFILECLASS_CATPRODUCT},
                        {"CAD", nullptr, KDN_CATIAFILECLASS_INVALID},  // the base class, listed nowhere
                        {"CAD Step", "stp", KDN_CATIAFILECLASS_GENERICSHAPE3},
                        {"CAD Jt", "", KDN_CATIAFILECLASS_GENERICSHAPE4},  // no extension sent
                        {"CAD Model", "model", KDN_CATIAFILECLASS_V4MODEL},
                        {"Part", nullptr, KDN_CATIAFILECLASS_INVALID},
                        {"cad part", nullptr, KDN_CATIAFILECLASS_INVALID}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcPdmClass);
    CATUnicodeString usDocType = "untouched";
    KDNCatiaFileClass Class = KDN_CATIAFILECLASS_INVALID;
    const HRESULT hr = KDNPdmSessionUtil::CatDocTypePdmToCat(c.pcPdmClass, &usDocType, &Class);
    if (c.pcDocType) {
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ(c.pcDocType, usDocType.ConvertToStdString());
      EXPECT_EQ(c.Class, Class);
    } else {
      EXPECT_EQ(E_FAIL, hr);
      EXPECT_EQ("untouched", usDocType.ConvertToStdString());
    }
  }
}

// The answer for a PDM class follows a setting set on its own, a new
// extension, and a session stored again: each call reads the settings afresh
// (only the table of all CATIA file classes is kept), so a second call looks
// the settings up as often as the first.
TEST_F(SessionFileClassTest, DocumentTypeFollowsChangedAndReloadedSettings) {
  ASSERT_EQ(S_OK, KDNStoreSession(kFullSession));
  // The three classes cover different ways to an answer: one listed for two file classes, one
  // whose document type is a sent extension, and one listed for a single fixed type.
  for (const char* pcPdmClass : {"CAD Shared", "CAD Step", "CAD Drawing"}) {
    // The first call may fill the table of all file classes; the second and
    // the third are alike.
    std::uint64_t Lookups[3] = {0, 0, 0};
    for (std::uint64_t& ulLookups : Lookups) {
      const std::uint64_t ulBefore = StoreLookups();
      CATUnicodeString usDocType;
      EXPECT_EQ(S_OK, KDNPdmSessionUtil::CatDocTypePdmToCat(pcPdmClass, &usDocType)) << pcPdmClass;
      unsigned char bIs = FALSE;
      // This call lies inside the measured span, so its look-ups are counted together with those
      // of the mapping.
      EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, pcPdmClass, &bIs));
      ulLookups = StoreLookups() - ulBefore;
    }
    // Without this check the equality below would also hold at 0 and 0, which is what a remembered
    // answer would give. At least one look-up proves that the settings are really read.
    EXPECT_LT(0u, Lookups[2]) << pcPdmClass;
    EXPECT_EQ(Lookups[1], Lookups[2]) << pcPdmClass;
  }
  // Folds the status, the document type and the class number into one text, so a single comparison
  // covers all three. "failed untouched" means that the call failed and did not write its output.
  auto DocTypeOf = [](const char* pcPdmClass) {
    CATUnicodeString usDocType = "untouched";
    KDNCatiaFileClass Class = KDN_CATIAFILECLASS_INVALID;
    const HRESULT hr = KDNPdmSessionUtil::CatDocTypePdmToCat(pcPdmClass, &usDocType, &Class);
    if (FAILED(hr)) return std::string("failed ") + usDocType.ConvertToStdString();
    return usDocType.ConvertToStdString() + " " + std::to_string((int)Class);
  };
  const std::string Part = "CATPart " + std::to_string((int)KDN_CATIAFILECLASS_CATPART);
  const std::string Product = "CATProduct " + std::to_string((int)KDN_CATIAFILECLASS_CATPRODUCT);
  const std::string Drawing = "CATDrawing " + std::to_string((int)KDN_CATIAFILECLASS_CATDRAWING);
  // The number is kept apart from the extension because the extension changes from stp to step
  // further down while the class stays the same.
  const std::string Step = std::to_string((int)KDN_CATIAFILECLASS_GENERICSHAPE3);
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(Part, DocTypeOf("CAD Shared"));
    EXPECT_EQ("stp " + Step, DocTypeOf("CAD Step"));
  }

  // Stored again with CATPart no longer listing it: the next class that
  // does answers.
  const KDNSessionAttrs Changed = KDNMergeSessionAttrs(kFullSession, {{"CATPartType", "CAD Part"}});
  // The session is not emptied before this store, so the new type list replaces the old one in
  // place. CAD Shared then moves on from CATPart to CATProduct.
  ASSERT_EQ(S_OK, KDNStoreSession(Changed));
  EXPECT_EQ(Product, DocTypeOf("CAD Shared"));
  EXPECT_EQ(Product, DocTypeOf("CAD Shared"));

  // A new extension for the generic shape is its document type at once.
  ASSERT_EQ(S_OK, KDNStoreSession(KDNMergeSessionAttrs(Changed, {{"GenericShapeExtension3", "step"}})));
  EXPECT_EQ("step " + Step, DocTypeOf("CAD Step"));

  // Reloaded: only the drawings list it, and the step class is gone.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // CATDrawingType is taken out here because it is added again with a new value below; otherwise
  // the list would carry the setting twice.
  KDNSessionAttrs Attrs = Without(Without(kFullSession, "GenericShapeType3"), "CATDrawingType");
  // CATPart and CATProduct now both list CAD Part and no longer list CAD Shared. The last check of
  // the test therefore also exercises the tie-break, which gives CATPart.
  for (auto& Attr : Attrs)
    if (Attr.first == "CATPartType" || Attr.first == "CATProductType") Attr.second = "CAD Part";
  Attrs.push_back({"CATDrawingType", "CAD Drawing|CAD Shared"});
  ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  EXPECT_EQ(Drawing, DocTypeOf("CAD Shared"));
  // The extension for shape 3 is still sent, but an extension without its type setting does not
  // make a class.
  EXPECT_EQ("failed untouched", DocTypeOf("CAD Step"));
  EXPECT_EQ(Part, DocTypeOf("CAD Part"));
}

TEST_F(SessionFileClassTest, ClassInformationGivesMainClassListAndPartStructureFlag) {
  ASSERT_EQ(S_OK, KDNStoreSession(kFullSession));
  for (const char* pcBom : {"true", "false"}) {
    SCOPED_TRACE(pcBom);
    // Each pass starts from an empty session, so the flag from the previous pass cannot carry
    // over.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = kFullSession;
    Attrs.push_back({"UseBomPartStructure", pcBom});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    const bool bBom = std::string(pcBom) == "true";

    struct Case {
      KDNCatiaFileClass Class;
      const char* pcMain;
      unsigned char bMoreThanOne;
      // Marks the classes that have a part structure when the session works with one. For the
      // others the answer is 0 whatever UseBomPartStructure says.
      bool bPartStructureInBom;
    };
    // CATPart is the one row with two configured classes, hence its flag of 1 for more than one.
    // Shape 4 shows that a missing extension does not matter here.
    const Case Cases[] = {{KDN_CATIAFILECLASS_CATPART, "CAD Part", 1, true},
                          {KDN_CATIAFILECLASS_CATDRAWING, "CAD Drawing", 0, false},
                          {KDN_CATIAFILECLASS_CGR, "CAD Cgr", 0, true},
                          {KDN_CATIAFILECLASS_DESIGNTABLE, "CAD Table", 0, false},
                          {KDN_CATIAFILECLASS_GENERICSHAPE4, "CAD Jt", 0, true}};
    for (const Case& c : Cases) {
      // The expected values do not depend on the BOM type: both types must give the same main
      // class, list and flags.
      for (const KDNBomType BomType : {KDN_BOM_TYPE_BOM, KDN_BOM_TYPE_NONBOM}) {
        CATUnicodeString usMain;
        unsigned char bMoreThanOne = 9, bPartStructure = 9;
        CATListValCATUnicodeString* pList = NULL;
        EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetCatiaFileClassInfo(c.Class, &usMain, &bMoreThanOne, &pList, BomType,
                                                                 &bPartStructure));
        EXPECT_EQ(c.pcMain, usMain.ConvertToStdString());
        EXPECT_EQ(c.bMoreThanOne, bMoreThanOne);
        // CGR gives 1 with the setting true and 0 with false, while CATDrawing gives 0 both times.
        // The starting value 9 would expose a flag that was not written.
        EXPECT_EQ((c.bPartStructureInBom && bBom) ? 1 : 0, bPartStructure);
        ASSERT_NE(nullptr, pList);
        // CATIA lists count from 1, so the first entry is the main class.
        EXPECT_EQ(c.pcMain, (*pList)[1].ConvertToStdString());
      }
    }
  }
  // A request for all BOM types at once is refused with an assertion; the caller has to name one.
  // The invalid file class below is refused in the same way.
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATPART, NULL, NULL, NULL,
                                                                        KDN_BOM_TYPE_ALL)));
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_INVALID, NULL, NULL, NULL,
                                                                        KDN_BOM_TYPE_BOM)));
  // A missing type attribute is a plain failure that writes nothing.
  CATUnicodeString usMain = "untouched";
  // CatalogType is still stored at this point, so the call succeeds with the other outputs passed
  // as NULL. Emptying the session below is what turns the same call into E_FAIL.
  const HRESULT hr = KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATALOG, &usMain, NULL, NULL,
                                                              KDN_BOM_TYPE_BOM);
  EXPECT_EQ(S_OK, hr);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  EXPECT_EQ(E_FAIL, KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATALOG, &usMain, NULL, NULL,
                                                             KDN_BOM_TYPE_BOM));
}

// The file classes differ in which settings they can do without. The rows leave out one setting at
// a time and record the result together with the state of both outputs.
TEST_F(SessionFileClassTest, PdmClassAndFormatFollowTheRulesForMissingAttributes) {
  struct Case {
    KDNCatiaFileClass Class;
    // An empty name matches no setting, so those rows run with the complete session.
    const char* pcMissing;   // the attribute left out
    // With 0 the whole setting comes back, CAD Part|CAD Shared; with 1 only its first entry, CAD
    // Part.
    unsigned char bFromTypeList;
    const char* pcResult;    // "ok", "plain" or "error"
    const char* pcPdmClass;
    const char* pcFormat;
  };
  // The type is read before the format. Where a missing type fails the call, the class is emptied
  // and the format is still untouched; where a missing format fails it, the class is already
  // filled. RVQArchive tolerates either gap, CGR only a missing type. A missing design table type
  // fails without a message, a missing CATPart type with one. Callers should not use the outputs
  // after a failure.
  const Case Cases[] = {
      {KDN_CATIAFILECLASS_CATPART, "", 0, "ok", "CAD Part|CAD Shared", "Native CATPart"},
      {KDN_CATIAFILECLASS_CATPART, "", 1, "ok", "CAD Part", "Native CATPart"},
      {KDN_CATIAFILECLASS_CATPART, "CATPartType", 0, "error", "", "untouched"},
      {KDN_CATIAFILECLASS_CATPART, "CATPartCheckInOutFormat", 0, "error", "CAD Part|CAD Shared", ""},
      {KDN_CATIAFILECLASS_RVQARCHIVE, "RVQArchiveType", 1, "ok", "untouched", "Zip"},
      {KDN_CATIAFILECLASS_RVQARCHIVE, "RVQArchiveCheckInOutFormat", 0, "ok", "CAD Archive", ""},
      {KDN_CATIAFILECLASS_DESIGNTABLE, "CATDesignTableType", 0, "plain", "", "untouched"},
      {KDN_CATIAFILECLASS_DESIGNTABLE, "CATDesignTableCheckInOutFormat", 0, "error", "CAD Table", ""},
      {KDN_CATIAFILECLASS_CGR, "CATCgrType", 0, "ok", "", "Cgr"},
      {KDN_CATIAFILECLASS_CGR, "CATCgrCheckInOutFormat", 0, "error", "CAD Cgr", ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::to_string(c.Class) + " without " + c.pcMissing);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(Without(kFullSession, c.pcMissing)));
    CATUnicodeString usPdmClass = "untouched", usFormat = "untouched";
    const HRESULT hr =
        KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(c.Class, &usPdmClass, &usFormat, c.bFromTypeList);
    // Separates a failure that carries a message from one that is a bare code: an empty error key
    // means plain.
    const std::string Result = SUCCEEDED(hr) ? "ok" : (KDNSessionErrorKey(hr).empty() ? "plain" : "error");
    EXPECT_EQ(c.pcResult, Result);
    EXPECT_EQ(c.pcPdmClass, usPdmClass.ConvertToStdString());
    EXPECT_EQ(c.pcFormat, usFormat.ConvertToStdString());
  }
}

// This overload treats a wrong name as a programming error and answers with an assertion, even for
// catpart, which CatDocTypeCatToPdm accepts. Names of unknown letter case have to go through that
// function instead.
TEST_F(SessionFileClassTest, TheNameOverloadAcceptsOnlyExactDocumentTypeNames) {
  ASSERT_EQ(S_OK, KDNStoreSession(kFullSession));
  CATUnicodeString usPdmClass, usFormat;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(CATUnicodeString("CATPart"), &usPdmClass,
                                                                    &usFormat, 1));
  EXPECT_EQ("CAD Part", usPdmClass.ConvertToStdString());
  EXPECT_EQ("Native CATPart", usFormat.ConvertToStdString());
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(
                                           CATUnicodeString("catpart"), &usPdmClass, &usFormat, 1)));
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(
                                           CATUnicodeString(""), &usPdmClass, &usFormat, 1)));
}

TEST_F(SessionFileClassTest, AllClassesAreListedOnceAndTheCacheFollowsTheSession) {
  ASSERT_EQ(S_OK, KDNStoreSession(kFullSession));
  CATListValCATUnicodeString All;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetAllCatiaFileClasses(&All));
  std::string Joined;
  for (int i = 1; i <= All.Size(); i++) Joined += All[i].ConvertToStdString() + ";";
  // The order is the fixed one of the file classes, not that of the session: catalog and process
  // come before cgr, although kFullSession lists them later. CAD Shared appears once, at its place
  // under CATPart, and the base class CAD is missing. Generic shapes come last.
  EXPECT_EQ("CAD Part;CAD Shared;CAD Assembly;CAD Drawing;CAD Archive;CAD Catalog;CAD Process;CAD Cgr;CAD Table;"
            "CAD Model;CAD Step;CAD Jt;",
            Joined);

  unsigned char bIs = 9;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileType("CAD Jt", &bIs));
  EXPECT_EQ(1, bIs);
  // The base class is no file type of its own, because it is absent from the list of all classes.
  // IsCatiaFileClass below answers the opposite for the same name, so the two calls cannot replace
  // each other.
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileType("CAD", &bIs));
  EXPECT_EQ(0, bIs);
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, "CAD", &bIs));
  EXPECT_EQ(1, bIs);  // the base class belongs to every class
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, "CAD Shared", &bIs));
  EXPECT_EQ(1, bIs);
  // Only the base class is accepted for any file class; CAD Shared is not listed for drawings and
  // gets 0.
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, "CAD Shared", &bIs));
  EXPECT_EQ(0, bIs);

  // Without CATDrawingType: the list fails after CATPart and CATProduct.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // Drawings come third in the fixed order, so the two classes before them are still read when the
  // gap is met.
  ASSERT_EQ(S_OK, KDNStoreSession(Without(kFullSession, "CATDrawingType")));
  HRESULT hr = KDNPdmSessionUtil::GetAllCatiaFileClasses(&All);
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630", KDNSessionErrorKey(hr));
  // Two names from CATPartType and two from CATProductType make four, so CAD Shared still counts
  // twice here. The twelve names of the earlier successful call are gone, so the list must not be
  // used after a failure.
  EXPECT_EQ(4, All.Size());  // what was appended before the failure
  // CAD Part is configured, and still the question fails: the answer needs the complete list of
  // classes, and one missing setting spoils it for the others.
  hr = KDNPdmSessionUtil::IsCatiaFileType("CAD Part", &bIs);
  EXPECT_NE("", KDNSessionErrorKey(hr));
  CATUnicodeString usDocType = "untouched";
  // The mapping back fails as well, but as a bare E_FAIL that does not carry the message about the
  // missing setting.
  EXPECT_EQ(E_FAIL, KDNPdmSessionUtil::CatDocTypePdmToCat("CAD Part", &usDocType));
  // A CATIA document type whose class the session gives no PDM class: the
  // message names the setting the site lacks.
  CATUnicodeString usPdmClass = "untouched";
  // The lower-case name is recognised as a drawing, so the failure is about the configuration and
  // carries a message. An unknown type would give a bare E_FAIL.
  hr = KDNPdmSessionUtil::CatDocTypeCatToPdm("catdrawing", &usPdmClass, 0);
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 CATDrawingType",
            KDNSessionErrorKey(hr) + " " + KDNSessionErrorParameter(hr, 1));
  EXPECT_EQ("untouched", usPdmClass.ConvertToStdString());
}

// ---- derived files and 2D CATProducts ----------------------------------------------------

TEST_F(SessionFileClassTest, DerivedFilesFillTheTableOrFailTheStoreWhenMalformed) {
  struct Case {
    const char* pcDerivedFiles;
    bool bStored;
    std::vector<std::pair<const char*, bool>> Types;  // file type, is derived
  };
  // Entries are separated by commas and have exactly three parts separated by bars. The empty
  // setting is valid and defines nothing, but a trailing comma opens an empty entry and is
  // malformed. The second part is the file type, compared with its letter case: pdf is found, PDF
  // is not. A type may occur twice.
  const Case Cases[] = {
      {"CATDrawing|pdf|PdfFile", true, {{"pdf", true}, {"PDF", false}, {"tif", false}}},
      {"CATDrawing|pdf|PdfFile,CATPart|stp|StepFile,CATDrawing|pdf|PdfFile2", true, {{"pdf", true}, {"stp", true}}},
      {"", true, {{"pdf", false}}},
      {"CATDrawing|pdf|PdfFile|x", false, {{"pdf", false}}},
      {"CATDrawing|pdf", false, {{"pdf", false}}},
      {"CATDrawing|pdf|PdfFile,", false, {{"pdf", false}}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcDerivedFiles);
    // Also empties the table of derived files; otherwise pdf from one case would still be found in
    // the next one, where it is expected to be unknown.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    const HRESULT hr = KDNStoreSession({{"DerivedFiles", c.pcDerivedFiles}});
    if (c.bStored)
      EXPECT_EQ(S_OK, hr);
    else
      EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(hr));
    // The types are checked after a failed store too. In the last case the first entry is well
    // formed, yet pdf is not defined, so a malformed setting leaves none of its entries behind.
    for (const auto& type : c.Types) {
      unsigned char bIs = 9;
      EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsDefinedAsDerivedFile(type.first, &bIs));
      EXPECT_EQ(type.second ? 1 : 0, bIs) << type.first;
    }
  }
  unsigned char bIs = 0;
  // An empty file type is refused with an assertion rather than answered with 0.
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::IsDefinedAsDerivedFile("", &bIs)));
  CATUnicodeString usFormat = "untouched";
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // A missing format setting is no failure: the call succeeds and overwrites the output with an
  // empty text.
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetDerivedFileFormat(&usFormat));
  EXPECT_EQ("", usFormat.ConvertToStdString());
}

// The PDM attribute of a derived file type shows only in the trace: when two
// entries name the same type, the later entry's attribute is the one kept.
class DerivedFileTraceTest : public KDNTraceTest {
 protected:
  // This fixture derives from the trace test and not from the session test, so it has to empty the
  // static session data itself.
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNTraceTest::TearDown();
  }
};

TEST_F(DerivedFileTraceTest, TheLaterEntryForAFileTypeGivesItsPdmAttribute) {
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"DerivedFiles", "CATDrawing|pdf|PdfFile,CATPart|pdf|PdfFile2"}}));
  // Tracing starts after the store, so the text checked below comes from the look-up and not from
  // reading the setting.
  StartTracing("ON");
  unsigned char bIs = 0;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsDefinedAsDerivedFile("pdf", &bIs));
  EXPECT_EQ(1, bIs);
  const std::string Trace = Output();
  EXPECT_NE(std::string::npos, Trace.find("PDM attribute 'PdfFile2'")) << Trace;
  // The closing quote is part of the search text. Without it PdfFile would also match inside
  // PdfFile2, and the check would fail on a correct trace.
  EXPECT_EQ(std::string::npos, Trace.find("PDM attribute 'PdfFile'")) << Trace;
}

TEST_F(SessionFileClassTest, TwoDCatProductsNeedBomModeTheExactSwitchAndANamedAttribute) {
  struct Case {
    const char* pcBom;
    const char* pcSwitch;     // null: not sent
    const char* pcAttribute;  // null: not sent
    unsigned char bWithoutName;
    unsigned char bWithName;
  };
  // The overload without a name needs BOM mode and the exact text true, so True counts as off. The
  // overload with a name also needs a non-empty attribute: with an empty or missing one the first
  // answers 1 and the second 0.
  const Case Cases[] = {{"true", "true", "Is2D", 1, 1},       {"true", "true", "", 1, 0},
                        {"true", "true", nullptr, 1, 0},       {"true", "True", "Is2D", 0, 0},
                        {"false", "true", "Is2D", 0, 0},       {"true", nullptr, "Is2D", 0, 0}};
  for (const Case& c : Cases) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = {{"UseBomPartStructure", c.pcBom}};
    if (c.pcSwitch) Attrs.push_back({"Use2DCatProduct", c.pcSwitch});
    if (c.pcAttribute) Attrs.push_back({"2DCatPrdAttribute", c.pcAttribute});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    EXPECT_EQ(c.bWithoutName, KDNPdmSessionUtil::Use2DCatProduct());
    CATUnicodeString usName;
    EXPECT_EQ(c.bWithName, KDNPdmSessionUtil::Use2DCatProduct(&usName));
  }

  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadInstTrafoAttr", "cad_trafo"}}));
  // The outputs start as x, so the empty texts expected below prove that missing settings clear
  // them.
  CATUnicodeString usRelId = "x", usCad = "x", usBom = "x";
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::Get2DCatProductPdmAttrNames(&usRelId, &usCad, &usBom));
  // Only CadInstTrafoAttr was stored, so the first and third names are empty and the bars stand at
  // the outer ends.
  EXPECT_EQ("|cad_trafo|", (usRelId + "|" + usCad + "|" + usBom).ConvertToStdString());
  EXPECT_EQ("ArchiveContentFileName", KDNPdmSessionUtil::GetArchiveContentFileNameAttr().ConvertToStdString());
  EXPECT_EQ("ArchiveRootPartNumber", KDNPdmSessionUtil::GetArchiveRootPartNumberAttr().ConvertToStdString());
}

// ---- default template files ---------------------------------------------------------------

class SessionTemplateTest : public KDNSessionTest {
 protected:
  // The schema gives each kind of template its own value list with a single file, whose name the
  // tests expect in paths and messages. Batch mode collects messages in lists that a test can read
  // back without a dialog.
  void SetUp() override {
    KDNSessionTest::SetUp();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<templateFiles loadFrom=\"PDM\" catPrt=\"PartTemplates\" catPrd=\"ProductTemplates\" "
            "catDrw=\"DrawingTemplates\"/>")
        .Add("<dataSource name=\"PartTemplates\" type=\"ValueList\"><value name=\"Part.CATPart\"/></dataSource>")
        .Add("<dataSource name=\"ProductTemplates\" type=\"ValueList\"><value name=\"Product.CATProduct\"/>"
             "</dataSource>")
        .Add("<dataSource name=\"DrawingTemplates\" type=\"ValueList\"><value name=\"Drawing.CATDrawing\"/>"
             "</dataSource>");
    InstallSchema(Xml);
    KDNGlobVarsUtil::SetUseBatchMode();
    CATListValCATUnicodeString Errors, Warnings, Infos;
    // The tests below expect an exact number of errors, so messages left over from earlier work
    // would upset their counts.
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
  }

  // Builds the full path expected for a template, directly in the exchange folder of the installed
  // schema.
  std::string Path(const char* iName) { return m_pCurrentSchema->ExMapDir() + CATPathSeparator + iName; }
};

TEST_F(SessionTemplateTest, TemplatesAreListedInOrderAndAKindWithoutServerTemplateIsReported) {
  // A value has three parts: the first does not affect the result, the second is the key and the
  // third the information text. A dash as key means that the server has no template of that kind.
  // DefaultCatDrwTemplateFileName replaces the schema's file name, and the extension is added, so
  // A3 becomes A3.CATDrawing.
  ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultCatPrtTemplate", "x|K-PRT|info prt"},
                                   {"DefaultCatPrdTemplate", "x|-|info prd"},
                                   {"DefaultCatDrwTemplate", "anything|K-DRW|info drw"},
                                   {"DefaultCatDrwTemplateFileName", "A3"}}));
  CATListValCATUnicodeString Keys, Infos, Paths;
  // Keys gets an entry beforehand and the other two lists do not, so its indices run one ahead:
  // Keys[3] belongs to Infos[2] and Paths[2].
  Keys.Append("kept");
  CATUnicodeString usPart = "untouched", usProduct = "untouched", usDrawing = "untouched";
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(&Keys, &Infos, &Paths, &usPart,
                                                                               &usProduct, &usDrawing));
  ASSERT_EQ(3, Keys.Size());
  EXPECT_EQ("kept", Keys[1].ConvertToStdString());
  EXPECT_EQ("K-PRT", Keys[2].ConvertToStdString());
  EXPECT_EQ("K-DRW", Keys[3].ConvertToStdString());
  ASSERT_EQ(2, Infos.Size());
  EXPECT_EQ("info prt", Infos[1].ConvertToStdString());
  EXPECT_EQ(Path("Part.CATPart"), Paths[1].ConvertToStdString());
  EXPECT_EQ(Path("A3.CATDrawing"), Paths[2].ConvertToStdString());
  EXPECT_EQ(Path("Part.CATPart"), usPart.ConvertToStdString());
  // The product kind was left out, so its single path is not written. A caller has to initialise
  // these outputs to recognise a missing template.
  EXPECT_EQ("untouched", usProduct.ConvertToStdString());
  EXPECT_EQ(Path("A3.CATDrawing"), usDrawing.ConvertToStdString());

  CATListValCATUnicodeString Errors, Warnings, Informations;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations));
  ASSERT_EQ(1, Errors.Size());
  // The message names the template by its file name from the schema, since the server sent no
  // usable key for it.
  EXPECT_NE(std::string::npos, Errors[1].ConvertToStdString().find("Product.CATProduct"));
}

// Outside batch mode the message goes to the session's information list,
// shown with its whole text; a list that refuses it leaves the kind out all
// the same.
TEST_F(SessionTemplateTest, AKindWithoutServerTemplateIsToldInTheInformationListWhole) {
  // Undoes what SetUp switched on; in batch mode the message would go to the error list instead.
  KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNGVFakeGlobal* pGlobal = KDNGVInstallGlobal();
  // No product setting is sent. That kind is left out silently, so the single message expected
  // below belongs to the part template with the dash.
  ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultCatPrtTemplate", "x|-|info prt"},
                                   {"DefaultCatDrwTemplate", "x|K-DRW|info drw"}}));
  CATListValCATUnicodeString Keys, Infos, Paths;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(&Keys, &Infos, &Paths));
  ASSERT_EQ(1, Keys.Size());
  EXPECT_EQ("K-DRW", Keys[1].ConvertToStdString());
  ASSERT_EQ(1u, pGlobal->m_InfoList.size());
  EXPECT_EQ("M1:", pGlobal->m_InfoList[0].substr(0, 3));
  EXPECT_NE(std::string::npos, pGlobal->m_InfoList[0].find("Part.CATPart"));

  // Makes the fake refuse the message. The download information must still succeed, because a
  // message that cannot be shown is no reason to withhold the other templates.
  pGlobal->m_Fail.insert("AddMessageToInfoListDialog");
  // The lists are appended to, so the key from the first call has to go before the count is
  // checked again.
  Keys.RemoveAll();
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(&Keys, &Infos, &Paths));
  ASSERT_EQ(1, Keys.Size());
  EXPECT_EQ("K-DRW", Keys[1].ConvertToStdString());
  // The fake is installed globally and would otherwise stay in place for the tests that follow.
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
}

TEST_F(SessionTemplateTest, MissingOrMalformedKindsAreLeftOutQuietly) {
  // The part value has two parts instead of three and is dropped without a message. The product
  // and drawing values are complete and still come through, so one malformed kind does not affect
  // the others.
  ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultCatPrtTemplate", "K-PRT|info"},
                                   {"DefaultCatPrdTemplate", "x|K-PRD|info prd"},
                                   {"DefaultCatDrwTemplateFileName", "../evil"},
                                   {"DefaultCatDrwTemplate", "x|K-DRW|info drw"}}));
  CATListValCATUnicodeString Keys, Infos, Paths;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(&Keys, &Infos, &Paths));
  ASSERT_EQ(2, Keys.Size());
  EXPECT_EQ("K-PRD", Keys[1].ConvertToStdString());
  // A file name from the server lands in the exchange folder, whatever it holds.
  EXPECT_EQ(Path("evil.CATDrawing"), Paths[2].ConvertToStdString());

  // Without the session attribute the kind is simply left out.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // Product and drawing settings are absent here, although the schema still names files for both.
  // The schema alone does not produce an entry.
  ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultCatPrtTemplate", "x|K-PRT|info prt"}}));
  Keys.RemoveAll();
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(&Keys, &Infos, &Paths));
  ASSERT_EQ(1, Keys.Size());
  EXPECT_EQ("K-PRT", Keys[1].ConvertToStdString());

  // A value with a fourth part is as malformed as one with two.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // The part count must be exactly three. Extra text is not ignored or joined to the information
  // text; the whole kind is dropped.
  ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultCatPrtTemplate", "x|K-PRT|info prt|extra"},
                                   {"DefaultCatDrwTemplate", "x|K-DRW|info drw"}}));
  Keys.RemoveAll();
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(&Keys, &Infos, &Paths));
  ASSERT_EQ(1, Keys.Size());
  EXPECT_EQ("K-DRW", Keys[1].ConvertToStdString());
  CATListValCATUnicodeString Errors, Warnings, Informations;
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  // None of the malformed or missing settings above led to an error message. Only the dash, an
  // explicit statement that there is no template, is reported to the user.
  EXPECT_EQ(0, Errors.Size());
  // The three lists are required and a NULL one is refused with an assertion, while the three
  // single paths after them may be omitted, as in the calls above.
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(
                                           &Keys, NULL, &Paths)));
}

}  // namespace
