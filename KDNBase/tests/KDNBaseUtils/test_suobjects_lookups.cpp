// Object and relation definitions of the current schema: lookups by class
// name and document type, definitions having an info or an action, classes
// defined, attributes, applicable relations and the session's default
// file-to-file relation.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "CATListPtrKDNSchemaObject.h"
#include "CATListPtrKDNSchemaRelation.h"
#include "KDNDebugUtil.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSuObjectsTestSupport.h"

namespace {

using namespace kdn_suobjects_test;

// Loads the shared schema text before each test. A fatal failure in SetUp makes gtest skip the
// test body, so the tests can rely on a loaded schema.
class SuObjectsLookupTest : public SuObjectsTest {
 protected:
  void SetUp() override {
    SuObjectsTest::SetUp();
    ASSERT_NE(nullptr, Load(ObjectsXml()));
  }
};

// Display names identify the definitions in the expectations.
template <class List>
std::string DisplayNames(const List& iList) {
  std::string text;
  // Entries count from 1 and are joined in list order without spaces, so two hits give
  // "PartDN,DocumentDN" and an empty list gives "". Each entry is dereferenced, so the list must
  // hold no null pointers.
  for (int i = 1; i <= iList.Size(); i++) text += (i > 1 ? "," : "") + Narrow(iList[i]->GetDisplayName());
  return text;
}

TEST_F(SuObjectsLookupTest, ObjectsByClassNameAndDocumentType) {
  struct Case {
    const char* pcName;
    const char* pcFound;  // display name; else the error
  };
  // Names must match exactly: a different case or a trailing blank finds nothing. "Shared" names
  // an object and a relation, and this lookup returns the object, while the pure relation name
  // "Part BOM" is reported as missing.
  const Case ByName[] = {{"Part", "PartDN"},
                         {"Shared", "SharedObjectDN"},
                         {"part", "KDNMessageUtil.XmlElementMissing_1006 part"},
                         {"Part ", "KDNMessageUtil.XmlElementMissing_1006 Part "},
                         {"Part BOM", "KDNMessageUtil.XmlElementMissing_1006 Part BOM"}};
  for (const Case& c : ByName) {
    SCOPED_TRACE(c.pcName);
    KDNSchemaObject* pObject = NULL;
    const HRESULT hr = KDNSchemaUtil::GetSchemaObjectPtr(c.pcName, &pObject);
    // A success that leaves the pointer null falls through to the error text and fails the
    // comparison, instead of crashing on the dereference.
    EXPECT_EQ(c.pcFound, SUCCEEDED(hr) && pObject ? Narrow(pObject->GetDisplayName()) : ErrorOf(hr));
  }
  // Document types are case-sensitive too. A miss is reported differently from a miss by class
  // name: error 1001 quotes the failed inner call, not the type searched for.
  const Case ByType[] = {{"CATPart", "PartDN"},
                         {"CATDrawing", "DocumentDN"},
                         {"CATProduct", "HResultFailedERR_1001 pSchema->GetObjectPtrByExtension"},
                         {"catpart", "HResultFailedERR_1001 pSchema->GetObjectPtrByExtension"}};
  for (const Case& c : ByType) {
    SCOPED_TRACE(c.pcName);
    KDNSchemaObject* pObject = NULL;
    const HRESULT hr = KDNSchemaUtil::GetObjectPtrByExtension(c.pcName, &pObject);
    EXPECT_EQ(c.pcFound, SUCCEEDED(hr) && pObject ? Narrow(pObject->GetDisplayName()) : ErrorOf(hr));
  }
  EXPECT_EQ("AssertionFailedERR_1003 ppSchemaObject != NULL",
            ErrorOf(KDNSchemaUtil::GetSchemaObjectPtr("Part", static_cast<KDNSchemaObject**>(NULL))));
}

TEST_F(SuObjectsLookupTest, RelationsByClassNameAndInfo) {
  struct Case {
    const char *pcName, *pcInfo;
    const char* pcFound;  // display name; else the error
  };
  // A definition without info answers an empty request and "AsSaved", but no other info. So "Part
  // BOM" with "AsSaved" gives BomPlainDN, "Current" passes over it to BomCurrentDN, and "Released"
  // fits neither definition and fails.
  const Case Cases[] = {
      {"Part BOM", "", "BomPlainDN"},
      {"Part BOM", "AsSaved", "BomPlainDN"},
      {"Part BOM", "Current", "BomCurrentDN"},
      {"Part BOM", "Released", "KDNMessageUtil.XmlElementMissing_1006 Part BOM"},
      // the first definition in file order that fits
      {"Doc Struct", "", "DocStructCurrentDN"},
      {"Doc Struct", "AsSaved", "DocStructPlainDN"},
      {"Doc Struct", "Current", "DocStructCurrentDN"},
      {"part bom", "", "KDNMessageUtil.XmlElementMissing_1006 part bom"},
      {"Part", "", "KDNMessageUtil.XmlElementMissing_1006 Part"},
      {"Shared", "", "SharedRelationDN"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcName) + "/" + c.pcInfo);
    KDNSchemaRelation* pRelation = NULL;
    const HRESULT hr = KDNSchemaUtil::GetSchemaRelationPtr(c.pcName, &pRelation, c.pcInfo);
    EXPECT_EQ(c.pcFound, SUCCEEDED(hr) && pRelation ? Narrow(pRelation->GetDisplayName()) : ErrorOf(hr));
  }
}

TEST_F(SuObjectsLookupTest, RelationsHavingAnInfo) {
  struct Case {
    const char* pcInfo;
    const char* pcFound;
  };
  // The info must be present on the definition itself, so BomPlainDN, which answers "AsSaved" in
  // the single lookup, is not listed for it. An info that nobody has, or one in the wrong case,
  // gives S_OK and an empty list.
  const Case Cases[] = {{"Current", "BomCurrentDN,DocStructCurrentDN"},
                        {"AsSaved", "DocStructAsSavedDN"},
                        {"current", ""},
                        {"Unknown", ""}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcInfo);
    CATListPtrKDNSchemaRelation Relations;
    Relations.Append(NULL);  // emptied first
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetSchemaRelationsHavingInfo(c.pcInfo, &Relations));
    // DisplayNames dereferences each entry, so the null appended above must be gone by now.
    EXPECT_EQ(c.pcFound, DisplayNames(Relations));
  }
  CATListPtrKDNSchemaRelation Relations;
  // An empty info is refused by an assertion, unlike an unknown one, which merely finds nothing.
  EXPECT_EQ("AssertionFailedERR_1003 usInfo != \"\"", ErrorOf(KDNSchemaUtil::GetSchemaRelationsHavingInfo("", &Relations)));
  EXPECT_EQ("AssertionFailedERR_1003 pSchemaRelations != NULL",
            ErrorOf(KDNSchemaUtil::GetSchemaRelationsHavingInfo("Current", NULL)));
}

TEST_F(SuObjectsLookupTest, ObjectsHavingAnActionFollowTheirSessionFilter) {
  struct Case {
    const char* pcDocMode;  // null: not sent by the server
    const char* pcAction;
    const char* pcFound;
    unsigned char bExist;
  };
  // DocumentDN is used only while DocMode is "Full" or was not sent at all. A value that was sent
  // but is empty counts as a mismatch, so "" drops the object just as "Light" does. PartDN and
  // SharedObjectDN appear whatever the mode.
  const Case Cases[] = {
      {nullptr, "Query", "PartDN,DocumentDN", 1},
      {"Full", "Query", "PartDN,DocumentDN", 1},
      // filtered out, but the existence check does not consult filters
      {"Light", "Query", "PartDN", 1},
      {"", "Query", "PartDN", 1},
      {"Light", "Create", "PartDN,SharedObjectDN", 1},
      {nullptr, "query", "", 0},
      {nullptr, "Delete", "", 0},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcDocMode ? c.pcDocMode : "(none)") + "/" + c.pcAction);
    ResetSession();
    // The unrelated attribute keeps the session from being empty in the rows that leave DocMode
    // out, so only the missing DocMode is tested.
    KDNSessionAttrs Attrs = {{"Other", "x"}};
    if (c.pcDocMode) Attrs.push_back({"DocMode", c.pcDocMode});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    CATListPtrKDNSchemaObject Objects;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetSchemaObjectsHavingAction(c.pcAction, &Objects));
    EXPECT_EQ(c.pcFound, DisplayNames(Objects));
    // 7 is neither 0 nor 1, so a call that forgets to write the flag is noticed.
    unsigned char bExist = 7;
    EXPECT_EQ(S_OK, KDNSchemaUtil::SchemaObjectsHavingActionExist(c.pcAction, &bExist));
    EXPECT_EQ(c.bExist, bExist);
  }
  CATListPtrKDNSchemaObject Objects;
  EXPECT_EQ("AssertionFailedERR_1003 usAction != \"\"", ErrorOf(KDNSchemaUtil::GetSchemaObjectsHavingAction("", &Objects)));
  EXPECT_EQ("AssertionFailedERR_1003 pbExist != NULL",
            ErrorOf(KDNSchemaUtil::SchemaObjectsHavingActionExist("Query", NULL)));
}

// The trace of the setting filter, at level 1 and not at level 2 (the
// environment is restored by the fixture).
TEST_F(SuObjectsLookupTest, SettingFilterIsTracedOutsideLevelTwo) {
  struct Case {
    const char* pcLevel;
    const char* pcDocMode;  // null: not sent
    const char* pcExpected;  // "": no filter line
  };
  // The three "ON" rows cover the outcomes of the filter: mismatch, match and attribute not sent.
  // The "ON2" row repeats the mismatch, for which "ON" does write a line, so its empty result
  // comes from the level and not from the filter.
  const Case Cases[] = {
      {"ON", "Light",
       "KDNSchemaUtil::GetSchemaObjectsHavingAction -> type definition <Document> has PDM setting filter <DocMode> / "
       "<Full> :  attribute set in current session:<Light> -> ignoring type.\n"},
      {"ON", "Full",
       "KDNSchemaUtil::GetSchemaObjectsHavingAction -> type definition <Document> has PDM setting filter <DocMode> / "
       "<Full> :  attribute set in current session:<Full> -> using type.\n"},
      {"ON", nullptr,
       "KDNSchemaUtil::GetSchemaObjectsHavingAction -> type definition <Document> has PDM setting filter <DocMode> / "
       "<Full> : attribute not set in current session.\n"},
      {"ON2", "Light", ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcLevel) + "/" + (c.pcDocMode ? c.pcDocMode : "(none)"));
    ResetSession();
    KDNSessionAttrs Attrs = {{"Other", "x"}};
    if (c.pcDocMode) Attrs.push_back({"DocMode", c.pcDocMode});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    std::ostringstream Buffer;
    // cout writes into Buffer until the old stream buffer is put back. No ASSERT may stand in
    // between, since its early return would leave cout pointing at a destroyed Buffer.
    std::streambuf* pOld = std::cout.rdbuf(Buffer.rdbuf());
    setenv("KDN_DEBUG", c.pcLevel, 1);
    // The trace state is reset after each change of KDN_DEBUG, here and again once it is unset, so
    // that one row's level does not carry over into the next.
    KDNDebugUtil::ResetTraceStateForTests();
    CATListPtrKDNSchemaObject Objects;
    const HRESULT hr = KDNSchemaUtil::GetSchemaObjectsHavingAction("Query", &Objects);
    unsetenv("KDN_DEBUG");
    KDNDebugUtil::ResetTraceStateForTests();
    std::cout.rdbuf(pOld);
    EXPECT_EQ(S_OK, hr);
    std::string Lines;
    std::istringstream Output(Buffer.str());
    // Other trace output may share the buffer, so only the filter lines are compared. getline
    // strips the line end, which is added again to match the expected text.
    for (std::string Line; std::getline(Output, Line);)
      if (Line.find("PDM setting filter") != std::string::npos) Lines += Line + "\n";
    EXPECT_EQ(c.pcExpected, Lines);
  }
}

TEST_F(SuObjectsLookupTest, ClassesDefinedAsObjectOrRelation) {
  struct Case {
    const char* pcClass;
    unsigned char bDefined;
    const char* pcNode;  // display name of the node returned
  };
  // An undefined or empty class name is an ordinary answer here, S_OK with flag 0 and a null node,
  // whereas the lookups by name report an error for it. With several definitions of one class the
  // first is returned, as for "Doc Struct".
  const Case Cases[] = {{"Part", 1, "PartDN"},
                        {"Shared", 1, "SharedObjectDN"},  // the object before the relation
                        {"Part Document", 1, "PartDocumentDN"},
                        {"Doc Struct", 1, "DocStructCurrentDN"},
                        {"PART", 0, "(null)"},
                        {"", 0, "(null)"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcClass);
    unsigned char bDefined = 7;
    // The start value is any non-null address. For an undefined class it proves that the call
    // itself writes null; a pointer that began as null could not show that.
    KDNSchemaNode* pNode = reinterpret_cast<KDNSchemaNode*>(&bDefined);  // replaced
    const HRESULT hr = KDNSchemaUtil::PdmClassIsDefined(c.pcClass, &bDefined, &pNode);
    EXPECT_EQ(S_OK, hr) << ErrorOf(hr);
    EXPECT_EQ(c.bDefined, bDefined);
    EXPECT_EQ(c.pcNode, pNode ? Narrow(pNode->GetDisplayName()) : "(null)");
    // Set back to 7 so that the second call, which leaves out the optional node, must write the
    // flag itself.
    bDefined = 7;
    EXPECT_EQ(S_OK, KDNSchemaUtil::PdmClassIsDefined(c.pcClass, &bDefined));
    EXPECT_EQ(c.bDefined, bDefined);
  }
  EXPECT_EQ("AssertionFailedERR_1003 pbIsDefined != NULL", ErrorOf(KDNSchemaUtil::PdmClassIsDefined("Part", NULL)));
}

TEST_F(SuObjectsLookupTest, AttributesByName) {
  KDNSchemaAttribute* pAttribute = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetAttributePtr("item_number", &pAttribute, 1));
  ASSERT_NE(nullptr, pAttribute);
  EXPECT_EQ("item_number", Narrow(pAttribute->GetName()));
  // The result must be the same for both values of the last argument. A miss returns a failed
  // HRESULT with an empty error text, so callers have to test the HRESULT and cannot wait for a
  // message.
  for (unsigned char bTrace : {0, 1}) {
    const HRESULT hr = KDNSchemaUtil::GetAttributePtr("Item_number", &pAttribute, bTrace);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ("", ErrorOf(hr));  // not found is no error
  }
}

TEST_F(SuObjectsLookupTest, ApplicabilityIsDirectionalAndDecidedByTheFirstDefinition) {
  struct Case {
    const char *pcRelation, *pcLeft, *pcRight;
    const char* pcResult;  // "1", "0" or the error
  };
  // An unknown relation class is an error, but an object class that does not fit, even only by
  // case as in "part", is a plain 0. Empty names are refused, each by its own assertion. "Part
  // Document" runs from Part to Document, so the swapped pair gives 0.
  const Case Cases[] = {
      {"Part Document", "Part", "Document", "1"},
      {"Part Document", "Document", "Part", "0"},
      {"Part BOM", "Part", "Part", "1"},
      // the second "Part BOM" connects documents; only the first counts
      {"Part BOM", "Document", "Document", "0"},
      {"Part Document", "part", "Document", "0"},
      {"Unknown", "Part", "Part", "KDNMessageUtil.XmlElementMissing_1006 Unknown"},
      {"", "Part", "Part", "AssertionFailedERR_1003 usRelationClass != \"\""},
      {"Part BOM", "", "Part", "AssertionFailedERR_1003 usLeftObjectClass != \"\""},
      {"Part BOM", "Part", "", "AssertionFailedERR_1003 usRightObjectClass != \"\""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcRelation) + ": " + c.pcLeft + " -> " + c.pcRight);
    unsigned char bApplicable = 7;
    const HRESULT hr = KDNSchemaUtil::CheckRelationApplicability(c.pcRelation, c.pcLeft, c.pcRight, &bApplicable);
    // to_string takes the flag as an int, so 1 becomes "1" and not a control character. A flag
    // left unwritten would show as "7".
    EXPECT_EQ(c.pcResult, SUCCEEDED(hr) ? std::to_string(bApplicable) : ErrorOf(hr));
  }
}

TEST_F(SuObjectsLookupTest, ApplicableRelationsAreCreatableOnesInFileOrder) {
  struct Case {
    const char *pcLeft, *pcRight;
    const char *pcNames, *pcDisplayNames;
  };
  // Each definition is judged by its class name, and the name is decided by the first definition.
  // So the second "Part BOM" is listed for Part to Part although it connects documents, and is not
  // listed for Document to Document. Names are not made unique; the two lists run in parallel, and
  // the display names tell the entries apart.
  const Case Cases[] = {
      // both "Part BOM" definitions may be created; the first one applies
      {"Part", "Part", "Part BOM,Part BOM", "BomPlainDN,BomCurrentDN"},
      {"Part", "Document", "Part Document", "PartDocumentDN"},
      // "Document Part" may not be created ("createAllowed" false), nor
      // "Doc Struct" ("TRUE" is not "true")
      {"Document", "Part", "", ""},
      {"Document", "Document", "", ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcLeft) + " -> " + c.pcRight);
    CATListValCATUnicodeString Names, DisplayNames;
    // The old entries must vanish even when nothing applies, as in the last two rows.
    Names.Append("old");
    DisplayNames.Append("old");
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetApplicableRelations(c.pcLeft, c.pcRight, &Names, &DisplayNames));
    EXPECT_EQ(c.pcNames, Joined(Names));
    EXPECT_EQ(c.pcDisplayNames, Joined(DisplayNames));
  }
  CATListValCATUnicodeString Names;
  EXPECT_EQ("AssertionFailedERR_1003 pRelationDisplayNames != NULL",
            ErrorOf(KDNSchemaUtil::GetApplicableRelations("Part", "Part", &Names, NULL)));
}

TEST_F(SuObjectsLookupTest, DefaultFileToFileRelation) {
  struct Case {
    const char* pcSessionClass;  // null: not sent
    const char* pcBom;
    const char* pcResult;  // "class|relationship|info" or the error
  };
  // The last field is the relation's info, empty for both successful rows, so it must replace the
  // "old" set below. The relationship name is the left-to-right one, for example "Part Documents"
  // for "Part Document". A definition without that relationship fails, although the class itself
  // is found.
  const Case Cases[] = {
      {"Part Document", "false", "Part Document|Part Documents|"},
      {"Part BOM", "false", "Part BOM|Part BOM Children|"},
      // the first "Doc Struct" has no left-to-right relationship
      {"Doc Struct", "false", "AssertionFailedERR_1003 pLeftToRightRelationship != NULL"},
      {"Unknown", "false", "KDNMessageUtil.XmlElementMissing_1006 Unknown"},
      // in BOM mode the session has no file-to-file class
      {"Part Document", "true", "HResultFailedERR_1001 KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcSessionClass) + "/" + c.pcBom);
    ResetSession();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", c.pcSessionClass}, {"UseBomPartStructure", c.pcBom}}));
    CATUnicodeString usName = "old", usRelationship = "old", usInfo = "old";
    const HRESULT hr = KDNSchemaUtil::GetDefaultFileToFileRelationInfo(&usName, &usRelationship, &usInfo);
    EXPECT_EQ(c.pcResult, SUCCEEDED(hr) ? Narrow(usName) + "|" + Narrow(usRelationship) + "|" + Narrow(usInfo)
                                        : ErrorOf(hr));
    if (FAILED(hr)) {
      // The outputs are written only on full success. Even "Doc Struct", whose relation is found
      // before the relationship turns out to be missing, leaves all three untouched.
      EXPECT_EQ("old|old|old", Narrow(usName) + "|" + Narrow(usRelationship) + "|" + Narrow(usInfo));
    }
  }
  // The BOM-mode override reaches the session.
  ResetSession();
  // This is the same session content as the last row above, which failed. Passing 1 as the second
  // argument makes the lookup return the relation in spite of BOM mode.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "Part Document"}, {"UseBomPartStructure", "true"}}));
  KDNSchemaRelation* pRelation = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDefaultFileToFileSchemaRelationPtr(&pRelation, 1));
  ASSERT_NE(nullptr, pRelation);
  EXPECT_EQ("PartDocumentDN", Narrow(pRelation->GetDisplayName()));
  CATUnicodeString usName;
  // The class name and the relationship name are both required outputs; the info may be left out,
  // as in this call.
  EXPECT_EQ("AssertionFailedERR_1003 pusLeftToRightRelshipName != NULL",
            ErrorOf(KDNSchemaUtil::GetDefaultFileToFileRelationInfo(&usName, NULL)));
}

TEST_F(SuObjectsLookupTest, SpecialExpandResolutionFromTheSessionModes) {
  struct Case {
    const char* pcModes;  // null: not sent
    unsigned char bExist;
  };
  // The modes are separated by "|", and one that matches a relation's info is enough: "Latest"
  // alone finds nothing, but "Latest|AsSaved" succeeds through its second part. An empty part, as
  // in "|Current", does no harm and matches nothing by itself. Case matters, so "current" gives 0.
  const Case Cases[] = {{nullptr, 0},          {"", 0},        {"Released|Latest", 1},  // "Shared" has "Released"
                        {"Latest|AsSaved", 1}, {"Latest", 0},  {"|Current", 1},
                        {"current", 0}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcModes ? c.pcModes : "(none)");
    ResetSession();
    KDNSessionAttrs Attrs = {{"Other", "x"}};
    if (c.pcModes) Attrs.push_back({"SpecialDocStructRelExpandModes", c.pcModes});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    unsigned char bExist = 7;
    const HRESULT hr = KDNSchemaUtil::RelationsHavingSpecialExpandResolutionExist(&bExist);
    EXPECT_EQ(S_OK, hr) << ErrorOf(hr);
    EXPECT_EQ(c.bExist, bExist);
  }
}

// Without a schema every operation passes the schema's failure on.
TEST_F(SuObjectsTest, LookupsFailWithoutASchema) {
  // The test uses the base fixture directly, because SuObjectsLookupTest would already have loaded
  // a schema in its SetUp.
  LoadNothing();
  KDNSchema* pSchema = NULL;
  // The failure of the schema access itself serves as the reference, so the test does not depend
  // on its wording. It must not be empty, or calls that fail without any message would pass the
  // comparison below.
  const std::string Expected = ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  ASSERT_NE("", Expected);
  KDNSchemaObject* pObject = NULL;
  KDNSchemaRelation* pRelation = NULL;
  KDNSchemaAttribute* pAttribute = NULL;
  CATListPtrKDNSchemaObject Objects;
  CATListPtrKDNSchemaRelation Relations;
  CATListValCATUnicodeString Names, DisplayNames;
  CATUnicodeString usName, usRelationship;
  unsigned char bFlag = 7;
  // All the calls run, in the order listed, before the first result is checked. GetAttributePtr
  // belongs here too: a missing attribute leaves no error text, but a missing schema must.
  const HRESULT Results[] = {
      KDNSchemaUtil::GetSchemaObjectPtr("Part", &pObject),
      KDNSchemaUtil::GetObjectPtrByExtension("CATPart", &pObject),
      KDNSchemaUtil::GetSchemaRelationPtr("Part BOM", &pRelation),
      KDNSchemaUtil::GetSchemaRelationsHavingInfo("Current", &Relations),
      KDNSchemaUtil::GetSchemaObjectsHavingAction("Query", &Objects),
      KDNSchemaUtil::SchemaObjectsHavingActionExist("Query", &bFlag),
      KDNSchemaUtil::PdmClassIsDefined("Part", &bFlag),
      KDNSchemaUtil::GetAttributePtr("item_number", &pAttribute, 0),
      KDNSchemaUtil::CheckRelationApplicability("Part BOM", "Part", "Part", &bFlag),
      KDNSchemaUtil::GetApplicableRelations("Part", "Part", &Names, &DisplayNames),
      KDNSchemaUtil::GetDefaultFileToFileSchemaRelationPtr(&pRelation),
      KDNSchemaUtil::GetDefaultFileToFileRelationInfo(&usName, &usRelationship),
      KDNSchemaUtil::RelationsHavingSpecialExpandResolutionExist(&bFlag),
  };
  int i = 0;
  for (HRESULT hr : Results) {
    // The number in a failure message is the position in the list above, counted from 1; 9, for
    // example, is CheckRelationApplicability.
    SCOPED_TRACE(++i);
    EXPECT_EQ(Expected, ErrorOf(hr));
  }
  // The four calls that take a flag share this one, so the check sees the value written last. It
  // began as 7, so 0 proves that a failing call still wrote to it.
  EXPECT_EQ(0, bFlag);  // flags start false before the schema is asked for
}

}  // namespace
