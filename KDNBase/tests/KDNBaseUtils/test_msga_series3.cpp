// The user messages of series 3 (from the exchange-folder warnings to the
// logout error): keys, classes and parameters, and the factories that turn
// numbers, lists and nodes into text.

#include <gtest/gtest.h>

#include <functional>

#include "KDNMessageUtil.h"
#include "KDNMsgaTestSupport.h"
#include "KDNTestSupport.h"

using kdn_test::ObjectList;
using kdn_test::ListOf;

namespace {

using Strings = std::vector<std::string>;

// Gives a list of the texts D1, D2 and so on up to D followed by iCount, so the last text also
// tells how long the list is: Numbered(3) holds D1, D2 and D3. With 0 the loop does not run and
// the list is empty.
CATListValCATUnicodeString Numbered(int iCount) {
  Strings Texts;
  for (int i = 1; i <= iCount; i++) Texts.push_back("D" + std::to_string(i));
  return ListOf(Texts);
}

// The number of entries shown in a joined list parameter, and whether it
// ends in "...".
std::pair<int, bool> Shown(const std::string& iParameter) {
  // A shown entry ends in exactly one newline, whether a separator follows it or it is the last,
  // so counting newlines counts entries: "D1, \nD2\n" has two.
  int Lines = 0;
  for (char c : iParameter) Lines += c == '\n';
  // The size test must come first. For a text shorter than four characters, size() - 4 wraps to a
  // huge position and compare would throw std::out_of_range.
  const bool bCut = iParameter.size() >= 4 && iParameter.compare(iParameter.size() - 4, 4, "...\n") == 0;
  // The "..." line has a newline of its own but is not an entry. A text with D1 to D21 and then
  // "..." has 22 newlines and gives 21 and true.
  return {bCut ? Lines - 1 : Lines, bCut};
}

}  // namespace

// Adds nothing to KDNMsgaTest. TEST_F takes the suite name from a class, and this one keeps these
// tests under their own name.
class MsgaSeries3Test : public KDNMsgaTest {};

// Keys are contract, misspellings included; the class does not always follow
// the factory's name.
TEST_F(MsgaSeries3Test, FactoriesMakeTheirKeyClassAndParameters) {
  using K = KDNMessageUtil;
  // The lambdas that use E run in the loop further down, while this function is still active, so
  // capturing by reference is enough.
  const KDNMessageType E = KDN_MESSAGE_TYPE_ERROR;
  // A row holds a call, not a finished message. The factory therefore runs in the loop, under the
  // trace that carries its name.
  struct Case {
    const char* name;
    std::function<CATError*()> make;
    // The class of the message as the short mark KDNMsgaTake reports: E, W or I. Other tests here
    // expect "null" in the same place when a factory makes no message.
    const char* kind;
    const char* key;
    // Compared as a whole, so count, order and content must agree:
    // ExpandedNodeExistsInSession("a", "b") must put a before b. An empty list means a message
    // without parameters.
    Strings parameters;
  } Cases[] = {
      {"ExMapDirDoesNotExistWarning", [] { return K::ExMapDirDoesNotExistWarning("/x"); }, "W",
       "KDNMessageUtil.ExMapDirDoesNotExist_1015", {"/x"}},
      {"ExMapDirPathEndsWithSeparator", [] { return K::ExMapDirPathEndsWithSeparator("/x/"); }, "W",
       "KDNMessageUtil.ExMapDirPathEndsWithSeparator_1036", {"/x/"}},
      {"ExpandedNodeExistsInSession", [] { return K::ExpandedNodeExistsInSession("a", "b"); }, "W",
       "KDNMessageUtil.ExpandedNodeExistsInSession_1174", {"a", "b"}},
      {"ExpandedRootExistsInSession", [] { return K::ExpandedRootExistsInSession("a", "b"); }, "W",
       "KDNMessageUtil.ExpandedRootExistsInSession_1173", {"a", "b"}},
      {"FailedToUploadNewFile", [] { return K::FailedToUploadNewFile(); }, "E",
       "KDNMessageUtil.FailedToUploadNewFile_1253", {}},
      {"FileAlreadyExistsInExMapError", [] { return K::FileAlreadyExistsInExMapError("f"); }, "W",
       "KDNMessageUtil.FileAlreadyExistsInExMapError_1077", {"f"}},
      {"FileCanNotBeOpenedError", [] { return K::FileCanNotBeOpenedError("f"); }, "E",
       "KDNMessageUtil.FileCannotBeOpened_1018", {"f"}},
      {"FileDoesNotExist", [] { return K::FileDoesNotExist("f"); }, "E", "KDNMessageUtil.FileDoesNotExist_1150", {"f"}},
      {"FileIsModifiedInformation", [] { return K::FileIsModifiedInformation("f"); }, "I",
       "KDNMessageUtil.FileIsModified_1182", {"f"}},
      {"FileNameContainsInvalidCharactersInformation",
       [] { return K::FileNameContainsInvalidCharactersInformation("f"); }, "I",
       "KDNMessageUtil.FileNameContainsInvalidCharactersInfo_1100", {"f"}},
      {"FileNotFoundError", [] { return K::FileNotFoundError("f"); }, "E", "KDNMessageUtil.FileNotFound_1176", {"f"}},
      {"FileUploadError", [] { return K::FileUploadError("f"); }, "E", "KDNMessageUtil.FileUploadFailed_1017", {"f"}},
      {"FormHasNoAttrsCheckForDynDlgSetting", [&] { return K::FormHasNoAttrsCheckForDynDlgSetting("Login", E); },
       "E", "KDNMessageUtil.FormHasNoAttrs_1298", {"Login"}},
      {"FunctionalityNotImplemented", [] { return K::FunctionalityNotImplemented(); }, "I",
       "KDNMessageUtil.FunctionalityNotImplemented_1061", {}},
      {"FunctionalityRequiresServerSetting",
       [&] { return K::FunctionalityRequiresServerSetting("Setting", "true", KDN_MESSAGE_TYPE_WARNING); }, "W",
       "KDNMessageUtil.FunctionalityRequiresServerSetting_1266", {"Setting", "true"}},
      {"GetReferenceFailed", [] { return K::GetReferenceFailed("t"); }, "E", "KDNMessageUtil.GetReferenceFailed_1236",
       {"t"}},
      {"GhostLinkDeleted", [] { return K::GhostLinkDeleted("a", "b"); }, "W", "KDNMessageUtil.GhostLinkDetected_1302",
       {"a", "b"}},
      {"HighlightedCorrespondingNodesInWindow", [] { return K::HighlightedCorrespondingNodesInWindow("w"); }, "I",
       "KDNMessageUtil.HighlightedCorrespondingNodes_1066", {"w"}},
      {"IgnoredInvalidNodeWarning", [] { return K::IgnoredInvalidNodeWarning("a", "b"); }, "W",
       "KDNMessageUtil.IgnoredInvalidNodeWarning_1119", {"a", "b"}},
      {"InconsistencyAtPsnNode", [&] { return K::InconsistencyAtPsnNode("P/I.1", "t", E); }, "E",
       "KDNMessageUtil.InconsistencyAtPsnNode_1304", {"P/I.1", "t"}},
      {"InitCommError", [] { return K::InitCommError(); }, "E", "KDNMessageUtil.InitCommFailed_1025", {}},
      {"InstNameOccursMoreThanOnceThereforeNoLink",
       [&] { return K::InstNameOccursMoreThanOnceThereforeNoLink("I.1", KDN_MESSAGE_TYPE_INFORMATION); }, "I",
       "KDNMessageUtil.InstNameOccursMoreThanOnceThereforeNoLink_1229", {"I.1"}},
      {"InstanceNameAlreadyInUseWarning", [] { return K::InstanceNameAlreadyInUseWarning("I.1"); }, "W",
       "KDNMessageUtil.InstanceNameAlreadyInUseWarning_1040", {"I.1"}},
      {"InstanceNameOccursMoreThanOnce", [] { return K::InstanceNameOccursMoreThanOnce("a", "b"); }, "W",
       "KDNMessageUtil.InstanceNameOccursMoreThanOnce_1023", {"a", "b"}},
      {"InvalidCatiaFileTypeOrExtension", [] { return K::InvalidCatiaFileTypeOrExtension("a", "b"); }, "E",
       "KDNMessageUtil.InvalidCatiaFileTypeOrExtension_1262", {"a", "b"}},
      {"InvalidFileNameHasBeenChanged", [] { return K::InvalidFileNameHasBeenChanged("a", "b"); }, "W",
       "KDNMessageUtil.InvalidFileNameHasBeenChangedByCATIA_1084", {"a", "b"}},
      {"KeyAlreadyExistsInTableError", [] { return K::KeyAlreadyExistsInTableError("k"); }, "E",
       "KDNMessageUtil.KeyAlreadyExistsInTable_1121", {"k"}},
      {"KeyAttributeDoesNotExistInDialogInformation",
       [] { return K::KeyAttributeDoesNotExistInDialogInformation("Item number"); }, "I",
       "KDNMessageUtil.KeyAttributeDoesNotExistInDialog_1207", {"Item number"}},
      {"LoadStructureCancelledInformation", [] { return K::LoadStructureCancelledInformation(); }, "I",
       "KDNMessageUtil.LoadStructureCancelled_1034", {}},
      {"LocalRestoreNoSavedSession", [] { return K::LocalRestoreNoSavedSession(); }, "E",
       "KDNMessageUtil.LocalRestoreNoSavedSessiony_1273", {}},
      {"LocalRestoreSessionNotEmpty", [] { return K::LocalRestoreSessionNotEmpty(); }, "E",
       "KDNMessageUtil.LocalRestoreSessionNotEmpty_1272", {}},
      {"LocalRestoreWrongContextProduct", [] { return K::LocalRestoreWrongContextProduct("Car"); }, "E",
       "KDNMessageUtil.LocalRestoreWrongContextProduct_1271", {"Car"}},
      {"LocalRestoreWrongUser", [] { return K::LocalRestoreWrongUser("meier"); }, "E",
       "KDNMessageUtil.LocalRestoreWrongUser_1270", {"meier"}},
      {"LocalSaveSessionEmpty", [] { return K::LocalSaveSessionEmpty(); }, "E",
       "KDNMessageUtil.LocalSaveSessionEmpty_1295", {}},
      {"LockNotAllowedError", [] { return K::LockNotAllowedError(); }, "E", "KDNMessageUtil.LockNotAllowed_1131", {}},
      {"LogInBeforeOpeningCatiaFileInformation", [] { return K::LogInBeforeOpeningCatiaFileInformation(); }, "I",
       "KDNMessageUtil.LogInBeforeOpeningCatiaFile_1156", {}},
      {"LoginBeforeCreatingKDNDocWindowInformation", [] { return K::LoginBeforeCreatingKDNDocWindowInformation(); },
       "I", "KDNMessageUtil.LoginBeforeCreatingKDNDocWindow_1199", {}},
      {"LoginBeforeToCatia", [&] { return K::LoginBeforeToCatia(E); }, "E", "KDNMessageUtil.LoginBeforeToCatia_1246",
       {}},
      {"LoginFailedError", [] { return K::LoginFailedError("t"); }, "E", "KDNMessageUtil.LoginFailed_1052", {"t"}},
      {"LogoutFailedError", [] { return K::LogoutFailedError(); }, "E", "KDNMessageUtil.LogoutFailed_1024", {}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    // The factory is called once per row, and the checks below read the plain fields of m instead
    // of asking the message object again.
    const KDNMsgaMessage m = KDNMsgaTake(c.make());
    EXPECT_EQ(c.kind, m.kind);
    EXPECT_EQ(c.key, m.key);
    EXPECT_EQ(c.parameters, m.parameters);
    // The installation's text shows every parameter and asks for no other.
    EXPECT_EQ(KDNMsgaNumbers(c.parameters.size()), KDNMsgaPlaceholders("KDNUserMessages", c.key));
  }
  // No factory runs for these keys, only the catalogue text is checked. Several of their factories
  // have their own tests below. FileInStructureHasVersion has no number at its end: it is the text
  // of a single line inside the parameter of LoadWithOtherVersionLoaded.
  struct Composed {
    const char* key;
    size_t parameters;
  } ComposedCases[] = {
      {"KDNMessageUtil.ExternalSoapClientError_1130", 2},
      {"KDNMessageUtil.FileListDownloadFailed_1016", 1},
      {"KDNMessageUtil.FileOutdatedAndLocked_1152", 1},
      {"KDNMessageUtil.FileOutdatedLockNotAllowed_1151", 1},
      {"KDNMessageUtil.GetInstanceInformationFailed_1243", 3},
      {"KDNMessageUtil.HighlightOnlyForProductStructures_1070", 1},
      {"KDNMessageUtil.Inst2DCatPrdNoCorrespondingBomInstNames_1239", 1},
      {"KDNMessageUtil.LinkedCadDocsCouldNotBeOpened_1189", 1},
      {"KDNMessageUtil.LoadWithOtherVersionLoaded_1286", 1},
      {"KDNMessageUtil.FileInStructureHasVersion", 3},
      {"KDNMessageUtil.LoadedInDifferentVersion_1161", 3},
      {"KDNMessageUtil.LoadedInVisuDifferentVersion_1071", 2},
      {"KDNMessageUtil.InformationFromPdm_1079", 1},
      {"KDNMessageUtil.WarningFromPdm_1080", 1},
      {"KDNMessageUtil.ErrorFromPdm_1081", 1},
      {"KDNMessageUtil.InvokeError_1068", 3},
  };
  for (const auto& c : ComposedCases) {
    SCOPED_TRACE(c.key);
    // The count is turned into the placeholders expected for it, so a text that leaves out a
    // parameter, or asks for one more than the factory supplies, fails here.
    EXPECT_EQ(KDNMsgaNumbers(c.parameters), KDNMsgaPlaceholders("KDNUserMessages", c.key));
  }
}

// The arguments "a", "b", "c" must arrive as b, c, a. A new caller or a changed catalogue text has
// to keep to this order, because the first placeholder is filled by the second argument.
TEST_F(MsgaSeries3Test, GetInstanceInformationFailedPutsTheFirstArgumentLast) {
  // Two types are enough to show that the class comes from the argument and is not fixed in the
  // factory, while key and parameters stay the same.
  for (KDNMessageType Type : {KDN_MESSAGE_TYPE_INFORMATION, KDN_MESSAGE_TYPE_ERROR}) {
    const KDNMsgaMessage m = KDNMsgaTake(KDNMessageUtil::GetInstanceInformationFailed("a", "b", "c", Type));
    EXPECT_EQ(Type == KDN_MESSAGE_TYPE_ERROR ? "E" : "I", m.kind);
    EXPECT_EQ("KDNMessageUtil.GetInstanceInformationFailed_1243", m.key);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping and
    // would split the macro's arguments at the commas between the texts.
    EXPECT_EQ((Strings{"b", "c", "a"}), m.parameters);
  }
}

// The values cover both signs and zero. The last one would show a conversion through an unsigned
// type at once: with 32 bits it would come out as 2147500037 instead of -2147467259.
TEST_F(MsgaSeries3Test, ExternalSoapClientErrorWritesTheCodeInDecimal) {
  struct Case {
    int code;
    const char* text;
  } Cases[] = {{-1, "-1"}, {0, "0"}, {259, "259"}, {-2147467259, "-2147467259"}};
  for (const auto& c : Cases) {
    const KDNMsgaMessage m = KDNMsgaTake(KDNMessageUtil::ExternalSoapClientError("query", c.code));
    EXPECT_EQ("KDNMessageUtil.ExternalSoapClientError_1130", m.key);
    EXPECT_EQ((Strings{"query", c.text}), m.parameters);
  }
}

// The limited lists have their edge between 20 and 21 entries. 20 entries are shown without a
// mark; 21 are all shown but already followed by "..."; from 22 on, entries after the twenty-first
// are left out. The list of linked documents shows all 30.
TEST_F(MsgaSeries3Test, ListParametersAreCutAfterTwentyOneEntriesExceptLinkedDocuments) {
  struct Case {
    const char* name;
    // All rows share this signature, so factories that need a message type as well are wrapped in
    // a lambda that fills it in.
    std::function<CATError*(const CATListValCATUnicodeString&)> make;
    int given;
    int shown;
    // True if the text must end in the "..." line. It is kept apart from the counts because 21
    // given and 21 shown still carries the mark.
    bool cut;
  } Cases[] = {
      {"LinkedCadDocs", [](auto& l) { return KDNMessageUtil::LinkedCadDocsCouldNotBeOpenedInformation(l); }, 30, 30,
       false},
      {"FileDownloadError", [](auto& l) { return KDNMessageUtil::FileDownloadError(l); }, 30, 21, true},
      {"FileDownloadError", [](auto& l) { return KDNMessageUtil::FileDownloadError(l); }, 21, 21, true},
      {"FileDownloadError", [](auto& l) { return KDNMessageUtil::FileDownloadError(l); }, 20, 20, false},
      {"HighlightOnly", [](auto& l) { return KDNMessageUtil::HighlightOnlyForProductStructures(l); }, 22, 21, true},
      {"Inst2DCatPrd",
       [](auto& l) {
         // The type only satisfies the signature here; the loop looks at the parameter and does
         // not check the class.
         return KDNMessageUtil::Inst2DCatPrdNoCorrespondingBomInstNames(l, KDN_MESSAGE_TYPE_WARNING);
       },
       25, 21, true},
  };
  for (const auto& c : Cases) {
    // The count is part of the trace because FileDownloadError stands in three rows that differ
    // only in the length of the list.
    SCOPED_TRACE(testing::Message() << c.name << " " << c.given);
    const KDNMsgaMessage m = KDNMsgaTake(c.make(Numbered(c.given)));
    // An assertion rather than an expectation, since the next checks read parameters[0] and must
    // not run on an empty vector.
    ASSERT_EQ(1u, m.parameters.size());
    EXPECT_EQ(std::make_pair(c.shown, c.cut), Shown(m.parameters[0]));
    // Position 0 means that nothing comes before the first entry. Every row gives at least 20
    // entries, so D1 and D2 are both there and joined by the separator.
    EXPECT_EQ(0u, m.parameters[0].find("D1, \nD2, \n"));
  }
  // An empty list is an empty parameter, still a message.
  const KDNMsgaMessage Empty = KDNMsgaTake(KDNMessageUtil::FileDownloadError(CATListValCATUnicodeString()));
  EXPECT_EQ("E", Empty.kind);
  // One parameter with an empty text, which is not the same as no parameter: the placeholder of
  // the catalogue text is still filled.
  EXPECT_EQ(Strings{""}, Empty.parameters);
}

// A node without a description (its class has no description attributes and
// the catalogue no text for its display name) is named by its class and key.
TEST_F(MsgaSeries3Test, OutdatedFileMessagesNameTheNodeAlsoWhenNullOrUndescribed) {
  const KDNIPdmObjNode_var spNode = KDNMsgaFakePdmObjNode::Make("Part 4711 A.1", "A.1");
  // The raw pointer only receives the new node; the handle made from it below is what the table
  // uses.
  KDNMsgaFakePdmObjNode* pBlank = nullptr;
  KDNDumpNewNode<KDNMsgaFakePdmObjNode>("", "DEMO-T130", "CAD Part", &pBlank);
  const KDNIPdmObjNode_var spBlank = kdn_test::Hold<KDNIPdmObjNode_var>(pBlank);
  struct Case {
    // The factories are called with the general node type, so the object nodes are converted when
    // the table is built.
    KDNIPdmNode_var node;
    const char* label;
  } Cases[] = {{KDNIPdmNode_var(spNode), "Part 4711 A.1"},
               {KDNIPdmNode_var(spBlank), "CAD Part DEMO-T130"},
               {NULL_var, "<NULL_var>"}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.label);
    // A null node still gives a message, with "<NULL_var>" as its parameter. The version messages
    // further down behave differently and give none.
    const KDNMsgaMessage w = KDNMsgaTake(KDNMessageUtil::FileOutdatedAndLockedWarning(c.node));
    EXPECT_EQ("W", w.kind);
    EXPECT_EQ("KDNMessageUtil.FileOutdatedAndLocked_1152", w.key);
    EXPECT_EQ(Strings{c.label}, w.parameters);
    // Same node and same label as above, but another class and key, so the two factories cannot be
    // mixed up unnoticed.
    const KDNMsgaMessage e = KDNMsgaTake(KDNMessageUtil::FileOutdatedLockNotAllowedError(c.node));
    EXPECT_EQ("E", e.kind);
    EXPECT_EQ("KDNMessageUtil.FileOutdatedLockNotAllowed_1151", e.key);
    EXPECT_EQ(Strings{c.label}, e.parameters);
  }
}

TEST_F(MsgaSeries3Test, LoadWithOtherVersionLoadedMakesOneLinePerConflict) {
  // The raw pointer is kept beside the handle because the test later reads the fake's record of
  // its reads.
  KDNMsgaFakePdmObjNode* pToLoad = nullptr;
  const KDNIPdmObjNode_var spToLoad = KDNMsgaFakePdmObjNode::Make("Bolt M8", "B", &pToLoad);
  const KDNIPdmObjNode_var spLoaded = KDNMsgaFakePdmObjNode::Make("Bolt M8", "A");
  const KDNIPdmObjNode_var spNut = KDNMsgaFakePdmObjNode::Make("Nut M8", nullptr);  // no version
  const KDNIPdmObjNode_var spNutLoaded = KDNMsgaFakePdmObjNode::Make("Nut M8", "C");

  // The expected line comes from the catalogue, so rewording the text does not break the test. Its
  // parameters are the description, the version to load and the version already loaded, here Bolt
  // M8, B and A.
  const std::string BoltLine =
      KDNMsgaCatalogText("KDNUserMessages", "KDNMessageUtil.FileInStructureHasVersion", {"Bolt M8", "B", "A"});
  const std::string NutLine =
      KDNMsgaCatalogText("KDNUserMessages", "KDNMessageUtil.FileInStructureHasVersion", {"Nut M8", "", "C"});
  // With an empty line the comparisons below would prove nothing about the text, so the test stops
  // here in that case.
  ASSERT_NE("", BoltLine);

  // The two lists belong together by position: the first node to load is set against the first
  // loaded node.
  KDNMsgaMessage m = KDNMsgaTake(KDNMessageUtil::LoadWithOtherVersionLoaded(
      ObjectList({spToLoad}), ObjectList({spLoaded}), KDN_MESSAGE_TYPE_WARNING));
  EXPECT_EQ("W", m.kind);
  EXPECT_EQ("KDNMessageUtil.LoadWithOtherVersionLoaded_1286", m.key);
  EXPECT_EQ(Strings{BoltLine + "\n"}, m.parameters);
  // The node traces a missing entry itself.
  EXPECT_EQ(Strings{"KdnVersion/1"}, pToLoad->m_InfoReads);

  // A version that cannot be read leaves its place empty.
  m = KDNMsgaTake(KDNMessageUtil::LoadWithOtherVersionLoaded(ObjectList({spToLoad, spNut}),
                                                             ObjectList({spLoaded, spNutLoaded}), KDN_MESSAGE_TYPE_ERROR));
  EXPECT_EQ("E", m.kind);
  // Two conflicts are joined like other lists: ", \n" between the lines and a plain newline after
  // the last. The nut has no version to load, yet its line stays, with an empty second parameter.
  EXPECT_EQ(Strings{BoltLine + ", \n" + NutLine + "\n"}, m.parameters);
}

TEST_F(MsgaSeries3Test, LoadWithOtherVersionLoadedRefusesUnfitLists) {
  KDNMsgaFakePdmObjNode* pBroken = nullptr;
  const KDNIPdmObjNode_var spBroken = KDNMsgaFakePdmObjNode::Make("Broken", "A", &pBroken);
  // Makes only the description of this node fail; its version "A" is there, so the refusal must
  // come from the description.
  pBroken->m_Fail.insert("GetDescriptionString");
  const KDNIPdmObjNode_var spA = KDNMsgaFakePdmObjNode::Make("A", "1");
  const KDNIPdmObjNode_var spB = KDNMsgaFakePdmObjNode::Make("B", "2");
  KDNDumpFakeThing* pThing = KDNDumpFakeThing::New();
  const CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(pThing);
  struct Case {
    const char* name;
    // The lists are typed for general objects, which is why a null or an object that is no node
    // can get in and has to be refused.
    CATListValCATBaseUnknown_var toLoad;
    CATListValCATBaseUnknown_var loaded;
  } Cases[] = {
      {"empty", ObjectList({}), ObjectList({})},
      {"two and three", ObjectList({spA, spB}), ObjectList({spA, spB, spA})},
      {"no object node to load", ObjectList({spThing}), ObjectList({spA})},
      {"null to load", ObjectList({NULL_var}), ObjectList({spA})},
      {"no object node loaded", ObjectList({spA}), ObjectList({spThing})},
      {"no description", ObjectList({spBroken}), ObjectList({spA})},
  };
  StartTracing("ON");
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    // No message at all is expected, not one with fewer lines: a single unfit entry refuses the
    // call. In the rows with one bad entry the partner is a usable node, so the bad one must be
    // the cause.
    EXPECT_EQ("null", KDNMsgaTake(KDNMessageUtil::LoadWithOtherVersionLoaded(c.toLoad, c.loaded,
                                                                             KDN_MESSAGE_TYPE_ERROR))
                          .kind);
    // The caller only sees a null pointer, so the trace has to name the factory that refused.
    EXPECT_NE(std::string::npos, Output().find("KDNMessageUtil::LoadWithOtherVersionLoaded:"));
  }
}

TEST_F(MsgaSeries3Test, VersionConflictMessagesNeedWhatTheyShow) {
  const KDNIPdmObjNode_var spNew = KDNMsgaFakePdmObjNode::Make("Shaft", "C");
  const KDNIPdmObjNode_var spOld = KDNMsgaFakePdmObjNode::Make("Shaft (old)", "B");
  // An empty version and a missing one are different cases: "" is a version that can be shown,
  // nullptr means the node has none.
  const KDNIPdmObjNode_var spEmpty = KDNMsgaFakePdmObjNode::Make("Shaft (empty)", "");
  const KDNIPdmObjNode_var spNoVersion = KDNMsgaFakePdmObjNode::Make("Shaft (none)", nullptr);
  struct Case {
    const char* name;
    KDNIPdmObjNode_var first;
    KDNIPdmObjNode_var second;
    Strings different;  // empty: null message
    // The parameters of the visualisation message, with the same meaning of an empty list as
    // above. The two columns differ where a version is missing, as that message does not show
    // versions.
    Strings visu;
  } Cases[] = {
      {"both versions", spNew, spOld, {"Shaft", "C", "B"}, {"Shaft", "Shaft (old)"}},
      {"empty version", spEmpty, spOld, {"Shaft (empty)", "", "B"}, {"Shaft (empty)", "Shaft (old)"}},
      // No message shows a version the node does not have; the visualisation
      // message reads none.
      {"first without version", spNoVersion, spOld, {}, {"Shaft (none)", "Shaft (old)"}},
      {"second without version", spNew, spNoVersion, {}, {"Shaft", "Shaft (none)"}},
      {"second null", spNew, NULL_var, {}, {}},
      {"first null", NULL_var, spOld, {}, {}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    const KDNMsgaMessage d =
        KDNMsgaTake(KDNMessageUtil::LoadedInDifferentVersion(c.first, c.second, KDN_MESSAGE_TYPE_INFORMATION));
    // An empty list can stand for "no message" because a message made by this factory has three
    // parameters.
    if (c.different.empty()) {
      EXPECT_EQ("null", d.kind);
    } else {
      EXPECT_EQ("I", d.kind);
      EXPECT_EQ("KDNMessageUtil.LoadedInDifferentVersion_1161", d.key);
      // Description and version of the first node, then only the version of the second: Shaft, C,
      // B. The description "Shaft (old)" must not appear.
      EXPECT_EQ(c.different, d.parameters);
    }
    const KDNMsgaMessage v =
        KDNMsgaTake(KDNMessageUtil::LoadedInVisuDifferentVersion(c.first, c.second, KDN_MESSAGE_TYPE_ERROR));
    if (c.visu.empty()) {
      EXPECT_EQ("null", v.kind);
    } else {
      EXPECT_EQ("E", v.kind);
      EXPECT_EQ("KDNMessageUtil.LoadedInVisuDifferentVersion_1071", v.key);
      // Here both descriptions are shown and no version, which is why nodes without a version
      // still give a message.
      EXPECT_EQ(c.visu, v.parameters);
    }
  }
}

TEST_F(MsgaSeries3Test, FailingFactoryTracesInItsScopeForm) {
  // Tracing must be on before the factory runs, otherwise there is no output to search.
  StartTracing("ON");
  const KDNIPdmObjNode_var spShaft = KDNMsgaFakePdmObjNode::Make("Shaft", "A");
  // The null second node makes the call fail. The result is compared directly, so nothing but the
  // factory stands between the call and the trace.
  EXPECT_EQ(nullptr, KDNMessageUtil::LoadedInDifferentVersion(spShaft, NULL_var, KDN_MESSAGE_TYPE_ERROR));
  const std::string Trace = Output();
  EXPECT_NE(std::string::npos, Trace.find("KDNMessageUtil::LoadedInDifferentVersion:"));
  // The entry with the factory's name and the failure mark are searched for separately, so text
  // between them may change.
  EXPECT_NE(std::string::npos, Trace.find(" -> FAILED"));
}
