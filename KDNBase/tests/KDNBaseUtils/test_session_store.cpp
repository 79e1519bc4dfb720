// The session attribute store and its typed access: what the server sends as
// session attributes against what the getters give.

#include <gtest/gtest.h>

#include <functional>

#include "KDNGlobalConstants.h"
#include "KDNSessionTestSupport.h"
#include "KDNSimpleListAttr.h"
#include "KDNTraceTestSupport.h"

namespace {

// Feeds name/value pairs into the process-wide session store through KDNStoreSession and checks
// what the static getters of KDNPdmSessionUtil give back as text, list, boolean or by enumerator.
// Because the store outlives a single call, tests that run several independent cases empty it with
// RemoveAllPdmSessionAttributes before storing again. Failures are told apart by the message key
// that KDNSessionErrorKey takes from the HRESULT, not just by FAILED. Outputs are often filled
// with a marker such as "untouched" or 9 first, so that a getter that wrote nothing can be told
// from one that wrote an empty or zero value. The last test uses a second fixture built on tracing
// and checks which look-up reports a missing attribute.
class SessionStoreTest : public KDNSessionTest {};

// Copies a CATIA list, which counts from 1 up to and including Size(), into a std::vector so that
// EXPECT_EQ can compare and print it. An empty list gives an empty vector.
std::vector<std::string> ToVector(const CATListValCATUnicodeString& iList) {
  std::vector<std::string> out;
  for (int i = 1; i <= iList.Size(); i++) out.push_back(iList[i].ConvertToStdString());
  return out;
}

// ---- text and list forms ---------------------------------------------------------

struct StoreCase {
  // Both the value sent and the text expected back: the bars stay in the text form.
  const char* pcValue;
  // One entry more than there are bars: "a||b|" has three bars and gives four entries, the last
  // one empty.
  std::vector<std::string> List;  // the list form
};

// Splitting drops nothing: empty pieces, repeated pieces and blanks around a bar are all kept. An
// empty value therefore gives a list with one empty text, not an empty list.
TEST_F(SessionStoreTest, EveryValueIsKeptAsTextAndAsListSplitAtBars) {
  // In the row with byte escapes the literal is broken before "e", because a hex escape would
  // otherwise take the "e" as one more digit.
  const StoreCase Cases[] = {
      {"Part", {"Part"}},
      {"CAD|CAD Document", {"CAD", "CAD Document"}},
      {"", {""}},
      {"|", {"", ""}},
      {"a||b|", {"a", "", "b", ""}},
      {"x|y|x", {"x", "y", "x"}},
      {" a | b ", {" a ", " b "}},
      {"R&D <1> \"q\"", {"R&D <1> \"q\""}},
      {"Gr\xc3\xb6\xc3\x9f" "e|\xe6\x97\xa5\xe6\x9c\xac", {"Gr\xc3\xb6\xc3\x9f" "e", "\xe6\x97\xa5\xe6\x9c\xac"}},
  };
  for (const StoreCase& c : Cases) {
    SCOPED_TRACE(c.pcValue);
    // Each case reuses the name "Setting", so the store is emptied to let a case see only what it
    // stored itself.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"Setting", c.pcValue}}));

    // The marker matters for the row with the empty value: a getter that returned S_OK without
    // writing would leave "untouched" and fail the comparison.
    CATUnicodeString usText = "untouched";
    EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionStringAttribute("Setting", &usText, 0));
    EXPECT_EQ(c.pcValue, usText.ConvertToStdString());

    CATListValCATUnicodeString* pList = NULL;
    EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionListAttribute("Setting", &pList, 0));
    // An ASSERT, because the next line dereferences the pointer. The test does not delete the
    // list, which belongs to the store.
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(c.List, ToVector(*pList));

    CATUnicodeString usExists;
    // Existence goes by name, not by content: the row with the empty value must also answer true
    // and hand back "".
    EXPECT_TRUE(KDNPdmSessionUtil::PdmSessionStringAttrExists("Setting", &usExists));
    EXPECT_EQ(c.pcValue, usExists.ConvertToStdString());
  }
}

TEST_F(SessionStoreTest, NamesAreComparedExactlyAndMissingNamesFailWithAnError) {
  // The look-ups below differ from this name only in upper and lower case, and each of them must
  // miss.
  ASSERT_EQ(S_OK, KDNStoreSession({{"PdmPartClass", "Part"}}));

  CATUnicodeString usValue = "untouched";
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("pdmPartClass", &usValue, 0);
  EXPECT_TRUE(FAILED(hr));
  // A setting the session lacks is the user's message naming it.
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630", KDNSessionErrorKey(hr));
  // A missing name empties the caller's text, so the old content cannot be taken for the setting.
  // The assertion failures for null outputs and empty names leave the text alone instead.
  EXPECT_EQ("", usValue.ConvertToStdString());
  // The existence check leaves the value alone for a missing name.
  CATUnicodeString usExists = "untouched";
  EXPECT_FALSE(KDNPdmSessionUtil::PdmSessionStringAttrExists("pdmPartClass", &usExists));
  EXPECT_EQ("untouched", usExists.ConvertToStdString());
  // The value output may be left out, and an empty name simply answers false here, whereas the
  // string getter treats it as an assertion.
  EXPECT_FALSE(KDNPdmSessionUtil::PdmSessionStringAttrExists(""));

  // Starting from the address of a real list rather than NULL shows whether a miss overwrites the
  // pointer: a getter that reset it to NULL would fail the last check. Callers therefore have to
  // look at the HRESULT, not at the pointer.
  CATListValCATUnicodeString Sentinel;
  CATListValCATUnicodeString* pList = &Sentinel;
  hr = KDNPdmSessionUtil::GetPdmSessionListAttribute("PDMPARTCLASS", &pList, 0);
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630", KDNSessionErrorKey(hr));
  EXPECT_EQ(&Sentinel, pList);  // left as it was
}

// The quiet form has no HRESULT, so NULL is its only sign of a missing attribute. A stored but
// empty value would still give a list.
TEST_F(SessionStoreTest, TheQuietListLookUpGivesTheStoredListOrNullWithoutAnError) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"SpecialDocStructRelExpandModes", "A|B"}}));
  const CATListValCATUnicodeString* pList = KDNPdmSessionUtil::FindPdmSessionListAttribute("SpecialDocStructRelExpandModes");
  ASSERT_TRUE(pList != NULL);
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), ToVector(*pList));
  CATListValCATUnicodeString* pLoud = NULL;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionListAttribute("SpecialDocStructRelExpandModes", &pLoud, 0));
  EXPECT_EQ(pLoud, pList);  // the store's own list, as the loud form gives it

  // Names are compared exactly; an empty name is no attribute.
  for (const char* pcName : {"specialDocStructRelExpandModes", "SpecialDocStructRelExpandMode", ""})
    EXPECT_TRUE(KDNPdmSessionUtil::FindPdmSessionListAttribute(pcName) == NULL) << pcName;
}

// Arguments are checked before anything is looked up or written, so a wrong call for the existing
// attribute "A" fails in the same way as any other.
TEST_F(SessionStoreTest, NullOutputsAndEmptyNamesAreAssertionsThatChangeNothing) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"A", "1"}}));
  CATUnicodeString usValue = "untouched";
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionStringAttribute("A", NULL, 0)));
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionStringAttribute("", &usValue, 0)));
  EXPECT_EQ("untouched", usValue.ConvertToStdString());
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionListAttribute("A", NULL, 0)));
  // The name list is empty, so there would be nothing to look up, yet the null output is still
  // reported.
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionStringAttributes({}, NULL)));
  unsigned char bValue = 7;
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue(PDMSESSION_BOOLATTR_USEBOMPARTSTRUCTURE,
                                                                                NULL, 0)));
  EXPECT_EQ(7, bValue);
}

TEST_F(SessionStoreTest, TheFirstOfTwoEqualNamesInOneElementWinsAndALaterStoreReplacesBothForms) {
  // Both pairs travel in one element, where the earlier one wins: the text must be "first|a", not
  // "second".
  ASSERT_EQ(S_OK, KDNStoreSession({{"Rule", "first|a"}, {"Rule", "second"}}));
  CATUnicodeString usValue;
  KDNPdmSessionUtil::GetPdmSessionStringAttribute("Rule", &usValue, 0);
  EXPECT_EQ("first|a", usValue.ConvertToStdString());

  // The autoname rule is stored by the client itself, in both forms.
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetAutonameRule("r1|r2"));
  // The second rule has no bar, so the list must shrink from two entries to one. A store that
  // appended or renewed only the text form would still show "r1" or "r2" below.
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetAutonameRule("r3"));
  EXPECT_EQ("r3", KDNPdmSessionUtil::GetCurrentAutonameRule().ConvertToStdString());
  CATListValCATUnicodeString* pList = NULL;
  // The client's own rule sits in the same store as the server's attributes, under
  // "kdnAutonameRule", so the general getter finds it.
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionListAttribute("kdnAutonameRule", &pList, 0));
  EXPECT_EQ(std::vector<std::string>{"r3"}, ToVector(*pList));
}

// Values line up with names by position, so a name without a value must still take its place: the
// missing "B" and the empty name each give an empty text, and the call as a whole succeeds.
TEST_F(SessionStoreTest, SeveralStringsGiveOneValuePerNameInOrder) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"A", "1"}, {"C", "3"}}));
  CATListValCATUnicodeString Names;
  Names.Append("A");
  Names.Append("B");
  Names.Append("C");
  Names.Append("");
  CATListValCATUnicodeString Values;
  // The old entry must disappear. If the getter only appended, the result would have five entries
  // and each value would be shifted by one.
  Values.Append("stale");
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionStringAttributes(Names, &Values));
  EXPECT_EQ((std::vector<std::string>{"1", "", "3", ""}), ToVector(Values));
}

// ---- booleans by enumerator and with defaults -------------------------------------

struct BooleanCase {
  const char* pcText;  // null: not sent
  HRESULT hrBom;       // UseBomPartStructure (default false)
  unsigned char bBom;
  // Compared only as success or failure, so E_FAIL in the table stands for any failing code.
  HRESULT hrThree;     // PDMSESSION_BOOLATTR_THREE (must be present)
  // 9 means that the getter failed and left the caller's byte as it was.
  unsigned char bThree;
  unsigned char bSettingDefaultFalse;  // BooleanSettingValue with default FALSE
  unsigned char bSettingDefaultTrue;   // ... with default TRUE
};

// Only the exact texts "true" and "false" count; "True" and "true " with a trailing blank are
// treated like a missing attribute. What follows depends on the getter: UseBomPartStructure falls
// back to 0 with S_OK, PDMSESSION_BOOLATTR_THREE fails, and BooleanSettingValue returns the
// default it was given.
TEST_F(SessionStoreTest, BooleansByEnumeratorAndBooleanSettingsFollowTheExactWords) {
  const BooleanCase Cases[] = {
      {"true", S_OK, 1, S_OK, 1, 1, 1},
      {"false", S_OK, 0, S_OK, 0, 0, 0},
      {"True", S_OK, 0, E_FAIL, 9, 0, 1},
      {"", S_OK, 0, E_FAIL, 9, 0, 1},
      {"yes", S_OK, 0, E_FAIL, 9, 0, 1},
      {"true ", S_OK, 0, E_FAIL, 9, 0, 1},
      {nullptr, S_OK, 0, E_FAIL, 9, 0, 1},
  };
  for (const BooleanCase& c : Cases) {
    SCOPED_TRACE(c.pcText ? c.pcText : "<missing>");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs;
    // The null row sends none of the three names, while the row with "" sends them empty. Both
    // must lead to the same results.
    if (c.pcText) {
      Attrs.push_back({"UseBomPartStructure", c.pcText});
      Attrs.push_back({"PDMSESSION_BOOLATTR_THREE", c.pcText});
      Attrs.push_back({"Switch", c.pcText});
    }
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));

    // 9 is neither of the two boolean values, so the 0 expected for unrecognised texts proves that
    // the fallback was really written.
    unsigned char bValue = 9;
    HRESULT hr = KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue(PDMSESSION_BOOLATTR_USEBOMPARTSTRUCTURE, &bValue, 0);
    EXPECT_EQ(c.hrBom, hr);
    EXPECT_EQ(c.bBom, bValue);

    bValue = 9;
    hr = KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue(PDMSESSION_BOOLATTR_THREE, &bValue, 0);
    EXPECT_EQ(SUCCEEDED(c.hrThree), SUCCEEDED(hr));
    // A failure must carry an error message with a key, not just a bare failing code.
    if (FAILED(hr)) {
      EXPECT_NE("", KDNSessionErrorKey(hr));
    }
    EXPECT_EQ(c.bThree, bValue);

    // Asking with both defaults separates a recognised word from a fallback: "false" gives 0
    // twice, while "yes" gives 0 and then 1, following the default.
    EXPECT_EQ(c.bSettingDefaultFalse, KDNPdmSessionUtil::BooleanSettingValue("Switch", FALSE, 1));
    EXPECT_EQ(c.bSettingDefaultTrue, KDNPdmSessionUtil::BooleanSettingValue("Switch", TRUE, 1));
  }
}

// The casts produce values that no named enumerator of these tests uses. The getters must reject
// them before turning them into an attribute name, so the result is an assertion and not a message
// about a missing setting. For booleans 0 is rejected too, so a zero-initialised enumerator is not
// accepted.
TEST_F(SessionStoreTest, EnumeratorsOutsideTheirRangesAreAssertions) {
  CATUnicodeString usValue;
  CATListValCATUnicodeString* pList = NULL;
  unsigned char bValue = 0;
  const KDNPdmSessionStringAttr BadString = (KDNPdmSessionStringAttr)13;
  const KDNPdmSessionListAttr BadList = (KDNPdmSessionListAttr)4;
  const KDNPdmSessionBooleanAttr BadBoolean = (KDNPdmSessionBooleanAttr)0;
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionStringAttrValue(BadString, &usValue, 0)));
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionListAttrValue(BadList, &pList, 0)));
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue(BadBoolean, &bValue, 0)));
}

// ---- names by enumerator ------------------------------------------------------------

struct EnumNameCase {
  KDNPdmSessionStringAttr Attr;
  // The two name columns differ only for BOMINSTNAME and PARTNUMBER; the other enumerators read
  // the same attribute in both environments.
  const char* pcCatiaName;  // the attribute name while the session uses CATIA names
  const char* pcCadName;    // ... while it uses CAD-neutral names
};

TEST_F(SessionStoreTest, StringEnumeratorsReadTheirNamedAttributesInBothEnvironments) {
  const EnumNameCase Cases[] = {
      {PDMSESSION_STRINGATTR_BOMINSTNAME, "CatiaInstanceNameAttribute", "BomInstNameAttribute"},
      {PDMSESSION_STRINGATTR_INSTANCEDESCRIPTION, "catiaInstanceDescriptionAttribute",
       "catiaInstanceDescriptionAttribute"},
      {PDMSESSION_STRINGATTR_PARTNUMBER, "catiaPartNumberAttribute", "cadPartNumberAttribute"},
      {PDMSESSION_STRINGATTR_NOMENCLATURE, "catiaNomenclatureAttribute", "catiaNomenclatureAttribute"},
      {PDMSESSION_STRINGATTR_DEFINITION, "catiaDefinitionAttribute", "catiaDefinitionAttribute"},
      {PDMSESSION_STRINGATTR_REVISION, "catiaRevisionAttribute", "catiaRevisionAttribute"},
      {PDMSESSION_STRINGATTR_REFERENCEDESCRIPTION, "catiaReferenceDescriptionAttribute",
       "catiaReferenceDescriptionAttribute"},
      {PDMSESSION_STRINGATTR_INITIALVERSIONPART, "InitialKdnVersionPart", "InitialKdnVersionPart"},
      {PDMSESSION_STRINGATTR_INITIALVERSIONFILE, "InitialKdnVersionFile", "InitialKdnVersionFile"},
      {PDMSESSION_STRINGATTR_PDMPARTCLASS, "PdmPartClass", "PdmPartClass"},
      {PDMSESSION_STRINGATTR_DEFAULTPDMPARTCLASS, "DefaultPdmPartClass", "DefaultPdmPartClass"},
      {PDMSESSION_STRINGATTR_FILEPARTNUMBERATTRLENGTH, "FilePartNumberAttrLength", "FilePartNumberAttrLength"},
  };
  for (const bool bCatia : {true, false}) {
    for (const EnumNameCase& c : Cases) {
      const char* pcName = bCatia ? c.pcCatiaName : c.pcCadName;
      SCOPED_TRACE(pcName);
      KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
      // The switch and the attribute arrive in one store, and only the name for the current
      // environment is sent. With "false", the part number exists only as
      // "cadPartNumberAttribute", so a getter using the CATIA name would miss it. The value
      // repeats the name, which shows exactly which attribute was read.
      ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", bCatia ? "true" : "false"},
                                       {pcName, std::string("value of ") + pcName}}));
      CATUnicodeString usValue;
      EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionStringAttrValue(c.Attr, &usValue, 0));
      EXPECT_EQ(std::string("value of ") + pcName, usValue.ConvertToStdString());
    }
  }
}

TEST_F(SessionStoreTest, ListEnumeratorsReadTheAttributesOfTheirOwnNames) {
  // All three lists are present at once with different contents, so an enumerator mapped to a
  // neighbour's name would return the wrong list. The empty one must still succeed with a single
  // empty text.
  ASSERT_EQ(S_OK, KDNStoreSession({{"PDMSESSION_LISTATTR_ONE", "a|b"},
                                   {"PDMSESSION_LISTATTR_TWO", ""},
                                   {"PDMSESSION_LISTATTR_THREE", "c"}}));
  const std::pair<KDNPdmSessionListAttr, std::vector<std::string>> Cases[] = {
      {PDMSESSION_LISTATTR_ONE, {"a", "b"}}, {PDMSESSION_LISTATTR_TWO, {""}}, {PDMSESSION_LISTATTR_THREE, {"c"}}};
  for (const auto& c : Cases) {
    CATListValCATUnicodeString* pList = NULL;
    EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionListAttrValue(c.first, &pList, 0));
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(c.second, ToVector(*pList));
  }
}

// ---- the session node ------------------------------------------------------------------

TEST_F(SessionStoreTest, NoElementOrANodeThatCannotBeBoundFailsTheStore) {
  // A null handle is refused with its own error key, distinct from the one for a node whose
  // binding fails.
  EXPECT_EQ("NoInterfaceERR_1002", KDNSessionErrorKey(KDNPdmSessionUtil::SetPdmSessionInfoNode(NULL_var)));

  // Makes the fake node refuse its XML element, so the store fails part of the way through. The
  // attribute "A" must not become visible after that.
  KDNFakeSessionNode::s_bFailSetXmlElement = true;
  const HRESULT hr = KDNStoreSession({{"A", "1"}});
  EXPECT_EQ("HResultFailedERR_1001", KDNSessionErrorKey(hr));
  EXPECT_FALSE(KDNPdmSessionUtil::PdmSessionStringAttrExists("A"));
}

TEST_F(SessionStoreTest, TheFileServiceTargetIsReadInOrderAndAnEmptyPartEndsIt) {
  const KDNSessionAttrs Target = {{"FileServiceRequestTarget_Protocol", "https"},
                                  {"FileServiceRequestTarget_Host", "pdm.example"},
                                  {"FileServiceRequestTarget_Port", "443"},
                                  {"FileServiceRequestTarget_WebAppRoot", "InnovatorServer"}};
  ASSERT_EQ(S_OK, KDNStoreSession(Target));
  CATUnicodeString usProtocol, usHost, usPort, usWebApp;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionInformation(&usProtocol, &usHost, &usPort, &usWebApp));
  EXPECT_EQ("https://pdm.example:443/InnovatorServer",
            (usProtocol + "://" + usHost + ":" + usPort + "/" + usWebApp).ConvertToStdString());
  // The store holds a complete target here, so the only cause of the failure is the null port
  // output.
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionInformation(&usProtocol, &usHost, NULL, &usWebApp)));

  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  KDNSessionAttrs EmptyHost = Target;
  // Index 1 is the host only because of the order of the pairs in Target; reordering them would
  // empty another part.
  EmptyHost[1].second = "";
  ASSERT_EQ(S_OK, KDNStoreSession(EmptyHost));
  usProtocol = usHost = usPort = "untouched";
  const HRESULT hr = KDNPdmSessionUtil::GetPdmSessionInformation(&usProtocol, &usHost, &usPort, &usWebApp);
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(hr));
  // The parts are written one after the other: the protocol is already set when the empty host
  // stops the call, and the port is never reached. After a failure the outputs may be partly
  // filled and must not be used.
  EXPECT_EQ("https", usProtocol.ConvertToStdString());
  EXPECT_EQ("untouched", usPort.ConvertToStdString());
}

TEST_F(SessionStoreTest, WorkspaceInformationComesFromTheObjectAttributeOrLeavesTheListAsItWas) {
  CATListPtrKDNSimpleListAttr Lists;
  // Nothing has been stored yet, so there is no session node to ask, which is an error. A node
  // without workspace information, as stored next, is a success that adds nothing.
  EXPECT_EQ("NoInterfaceERR_1002", KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionWorkspaceInformation(&Lists)));

  ASSERT_EQ(S_OK, KDNStoreSession({{"A", "1"}}));
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionWorkspaceInformation(&Lists));
  EXPECT_EQ(0, Lists.Size());

  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // The second argument adds raw XML next to the plain attributes. Its object holds two simple
  // lists, Folders and Owners, which become the two entries expected below.
  ASSERT_EQ(S_OK, KDNStoreSession({{"A", "1"}},
                                  "<a name=\"WorkspaceInfo\" type=\"GenericObject\"><o>"
                                  "<a name=\"Folders\" type=\"GenericSimpleList\"><v>W1</v><v>W2</v></a>"
                                  "<a name=\"Owners\" type=\"GenericSimpleList\"><v>me</v></a></o></a>"));
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionWorkspaceInformation(&Lists));
  ASSERT_EQ(2, Lists.Size());
  CATListValCATUnicodeString Values;
  // The list counts from 1, so this is Folders, the first one in the XML, and its values keep
  // their order.
  ASSERT_EQ(S_OK, Lists[1]->GetValues(&Values));
  EXPECT_EQ((std::vector<std::string>{"W1", "W2"}), ToVector(Values));
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmSessionWorkspaceInformation(NULL)));
}

TEST_F(SessionStoreTest, AReconfigurationDropsAttributesTheServerNoLongerSendsButKeepsGenericShapeExtensions) {
  // These extensions also land in global texts, number 3 in usGENERICSHAPE_3 and number 1 in
  // usGENERICSHAPE_1, which is why they can outlast the emptying of the store.
  ASSERT_EQ(S_OK, KDNStoreSession({{"Old", "1"}, {"GenericShapeExtension3", "stp"}, {"GenericShapeExtension1", ""}}));
  EXPECT_EQ("stp", usGENERICSHAPE_3.ConvertToStdString());
  EXPECT_EQ("", usGENERICSHAPE_1.ConvertToStdString());

  // The session configuration: emptied, then stored again.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // Number 3 is left out on purpose and number 1 is sent with a new value: the first must keep
  // "stp" and the second must change from "" to "jt".
  ASSERT_EQ(S_OK, KDNStoreSession({{"New", "2"}, {"GenericShapeExtension1", "jt"}}));
  EXPECT_FALSE(KDNPdmSessionUtil::PdmSessionStringAttrExists("Old"));
  EXPECT_TRUE(KDNPdmSessionUtil::PdmSessionStringAttrExists("New"));
  EXPECT_EQ("stp", usGENERICSHAPE_3.ConvertToStdString());
  EXPECT_EQ("jt", usGENERICSHAPE_1.ConvertToStdString());
}

TEST_F(SessionStoreTest, AnEmptyElementStoresNothingAndSucceeds) {
  // An element without attributes is a valid session, unlike the null handle, which fails.
  ASSERT_EQ(S_OK, KDNStoreSession({}));
  EXPECT_FALSE(KDNPdmSessionUtil::PdmSessionStringAttrExists("UseBomPartStructure"));
  // Without "UseCatiaSpecificAttributes" the session uses the CATIA names.
  EXPECT_EQ("Catia", KDNPdmSessionUtil::GetCadEnvironmentString().ConvertToStdString());
}

}  // namespace

namespace {

TEST_F(SessionStoreTest, ReleasingTheStateAtUnloadLeavesAnEmptyStoreThatCanBeFilledAgain) {
  // The fake counts its live nodes in a static counter, so the test compares with the count at its
  // start instead of assuming zero.
  const int iNodesBefore = KDNFakeSessionNode::s_iLiveNodes;
  ASSERT_EQ(S_OK, KDNStoreSession({{"A", "1"}, {"DerivedFiles", "CATDrawing|pdf|PdfFile"}}));
  // The session keeps its node after the store has returned; without this check, the equal counts
  // after the release would prove nothing.
  EXPECT_GT(KDNFakeSessionNode::s_iLiveNodes, iNodesBefore);
  KDNPdmSessionUtil::ReleaseSessionState();
  EXPECT_EQ(iNodesBefore, KDNFakeSessionNode::s_iLiveNodes);
  EXPECT_FALSE(KDNPdmSessionUtil::PdmSessionStringAttrExists("A"));
  unsigned char bIs = 9;
  // Derived-file definitions have to go together with the attributes: "pdf" was part of the stored
  // DerivedFiles value, yet the answer is now a written 0 with S_OK, not an error.
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsDefinedAsDerivedFile("pdf", &bIs));
  EXPECT_EQ(0, bIs);
  // Releasing is not final: a new store must work and give "2", not the earlier "1".
  ASSERT_EQ(S_OK, KDNStoreSession({{"A", "2"}}));
  CATUnicodeString usValue;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionStringAttribute("A", &usValue, 0));
  EXPECT_EQ("2", usValue.ConvertToStdString());
}

// ---- trace lines of missing attributes -----------------------------------------------

class SessionStoreTraceTest : public KDNTraceTest {
 protected:
  // This fixture does not derive from KDNSessionTest, so it clears the session itself; otherwise
  // attributes left by an earlier test could turn an expected miss into a hit.
  void SetUp() override {
    KDNTraceTest::SetUp();
    KDNClearTestSession();
  }
  // The reverse of SetUp: the session is cleared while the trace fixture is still in place.
  void TearDown() override {
    KDNClearTestSession();
    KDNTraceTest::TearDown();
  }
};

TEST_F(SessionStoreTraceTest, AMissingAttributeIsTracedByItsOwnLookUpOnlyWhenAsked) {
  StartTracing("ON1");
  ASSERT_EQ(S_OK, KDNStoreSession({{"Present", "true"}}));
  // Output() hands over the lines gathered since its last call. The result is dropped here so that
  // the lines of the store do not count for the first case.
  Output();
  // Each prefix names the look-up that writes the line and stops at the bracket, so it serves both
  // to build an expected line and to recognise a line from the wrong look-up.
  const std::string usStringLine = "KDNPdmSessionUtil::GetPdmSessionStringAttributeInternal -> usAttrName [";
  const std::string usListLine = "KDNPdmSessionUtil::GetPdmSessionListAttributeInternal -> usAttrName [";
  const std::string usBooleanLine = "KDNPdmSessionUtil::GetPdmSessionBooleanAttributeInternal -> usAttrName [";
  struct Case {
    const char* pcWhat;
    std::function<void(unsigned char)> Call;
    std::string usLine;  // the line of a flagged miss
    bool bMessageUnflagged;  // the missing-setting message traced without the flag
  };
  const Case Cases[] = {
      {"string by name",
       [](unsigned char bTrace) {
         CATUnicodeString usValue;
         KDNPdmSessionUtil::GetPdmSessionStringAttribute("Missing", &usValue, bTrace);
       },
       usStringLine + "Missing] is not set !", false},
      {"list by name",
       [](unsigned char bTrace) {
         CATListValCATUnicodeString* pList = NULL;
         KDNPdmSessionUtil::GetPdmSessionListAttribute("Missing", &pList, bTrace);
       },
       usListLine + "Missing] is not set !", true},
      {"boolean by enumerator",
       [](unsigned char bTrace) {
         unsigned char bValue = 9;
         // For this boolean a missing attribute is no error, so the trace line is the only sign
         // that the default was used.
         EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue(PDMSESSION_BOOLATTR_USEBOMPARTSTRUCTURE,
                                                                          &bValue, bTrace));
         EXPECT_EQ(0, bValue);
       },
       usBooleanLine + "UseBomPartStructure] is not set !", false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhat);
    c.Call(1);
    const std::string Flagged = Output();
    EXPECT_NE(std::string::npos, Flagged.find(c.usLine)) << Flagged;
    // The case's own prefix is skipped and the other two must be absent. For "list by name", a
    // line from the string or boolean look-up would mean that the miss was reported by a look-up
    // other than its own.
    for (const std::string* pOther : {&usStringLine, &usListLine, &usBooleanLine})
      if (c.usLine.compare(0, pOther->size(), *pOther) != 0)
        EXPECT_EQ(std::string::npos, Flagged.find(*pOther)) << Flagged;
    c.Call(0);
    const std::string Unflagged = Output();
    // Searches for the common words rather than the full line, so a miss reported by any of the
    // three look-ups would be noticed.
    EXPECT_EQ(std::string::npos, Unflagged.find("is not set")) << "traced without the flag";
    // The message of a missing list by name is traced even unflagged.
    EXPECT_EQ(c.bMessageUnflagged, Unflagged.find("KDNPdmSessionUtilAccess.cpp], Line:[") != std::string::npos) << Unflagged;
  }
}

}  // namespace
