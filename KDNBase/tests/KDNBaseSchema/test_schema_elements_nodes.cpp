// Schema nodes, objects and relations: the node part every PDM type reads
// (identity, setting filter, actions, context and custom context actions,
// forms, settings, description), the PDM trees of objects, and the relation's
// permissions, sorting, directions, object names and condition.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATListPtrKDNSchemaElementBase.h"
#include "CATMetaClass.h"
#include "KDNContextAction.h"
#include "KDNFakeNodes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNInformation.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchemaAttributeRep.h"
#include "KDNSchemaDescription.h"
#include "KDNSchemaElementsTestSupport.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSessionTestSupport.h"

using kdn_test::ErrorOrNone;

namespace {

using KDNSchemaElementsTest::ParametersOf;
using KDNSchemaElementsTest::Strings;
using KDNSchemaElementsTest::Read;
using KDNSchemaElementsTest::Own;
using KDNSchemaElementsTest::CurrentSchemaTest;

// Both arguments are pasted in unescaped. The attributes follow directly after the closing quote
// of icon, so they must start with a space, as in " nxIcon=\"NX\"", or the XML is malformed. The
// three required attributes are already present, so a test built on this reads or fails only
// because of what it adds.
std::string Node(const std::string& iAttributes, const std::string& iChildren = "") {
  return "<object name=\"Part\" displayName=\"Part.Name\" icon=\"I_Part\"" + iAttributes + ">" + iChildren +
         "</object>";
}

// ---- identity and filter ----

TEST(SchemaNodes, NameDisplayNameAndIconAreRequired) {
  // The error depends on whether the element can be named. Without a name the text is
  // element|attribute (1633, "object|name"); once the name is known it is put in between (1632,
  // "object|N|icon"). The second row shows that an empty displayName counts as missing.
  struct Case {
    const char* xml;
    const char* error;
  } const cases[] = {
      {"<object displayName=\"D\" icon=\"I\"/>", "KDNMessageUtil.SchemaValueMissing_1633 object|name"},
      {"<object name=\"N\" displayName=\"\" icon=\"I\"/>",
       "KDNMessageUtil.SchemaValueMissing_1632 object|N|displayName"},
      {"<object name=\"N\" displayName=\"D\"/>", "KDNMessageUtil.SchemaValueMissing_1632 object|N|icon"},
      {"<object name=\"N\" displayName=\"D\" icon=\"I\"/>", "<none>"},
  };
  for (const auto& c : cases) {
    HRESULT hr = S_OK;
    std::unique_ptr<KDNSchemaNode> pNode(Read<KDNSchemaNode>(c.xml, &hr));
    EXPECT_EQ(SUCCEEDED(hr) ? "<none>" : kdn_test::ErrorTextOf(hr, "<none>"), c.error) << c.xml;
  }
  // Two tooltipAttribute elements are given and the first one counts, so "description" is expected
  // and "second" is ignored.
  auto pNode = Own<KDNSchemaNode>(Node(" nxIcon=\"NX\"", "<tooltipAttribute name=\"description\"/>"
                                                         "<tooltipAttribute name=\"second\"/>"));
  EXPECT_EQ(pNode->GetName(), "Part");
  EXPECT_EQ(pNode->GetDisplayName(), "Part.Name");
  EXPECT_EQ(pNode->GetIcon(), "I_Part");
  EXPECT_EQ(pNode->GetNXIcon(), "NX");
  EXPECT_EQ(pNode->GetTooltipAttribute(), "description");
  // A node without a description element has no description object at all, so callers must check
  // for null. The tooltip attribute that happens to be named "description" does not create one.
  EXPECT_EQ(pNode->GetDescriptionPtr(), nullptr);
}

TEST(SchemaNodes, SettingFilterSplitsIntoExactlyTwoHalves) {
  // The text must split at "=" into exactly two halves, of which either may be empty: "Status="
  // keeps the name, "=x" keeps the value. "A=B=C" has three parts and "Status" has one, so both
  // outputs are empty instead of holding a partial result.
  struct Case {
    const char* filter;
    const char* name;
    const char* value;
  } const cases[] = {{"Status=Released", "Status", "Released"}, {"Status=", "Status", ""}, {"A=B=C", "", ""},
                     {"Status", "", ""},                        {"", "", ""},               {"=x", "", "x"}};
  for (const auto& c : cases) {
    auto pNode = Own<KDNSchemaNode>(Node(std::string(" pdmSettingFilter=\"") + c.filter + "\""));
    // The outputs start as "old", so the empty results below prove that they are overwritten even
    // when the filter does not split. The call still answers S_OK, which means a malformed filter
    // looks to the caller like no filter.
    CATUnicodeString usName("old"), usValue("old");
    ASSERT_EQ(S_OK, pNode->GetPdmSettingFilter(&usName, &usValue));
    EXPECT_EQ(usName, c.name) << c.filter;
    EXPECT_EQ(usValue, c.value) << c.filter;
  }
  // Here the attribute is missing altogether. Each output pointer is required, and the assertion
  // text quotes the condition that failed, so renaming those parameters changes the expected text.
  auto pNode = Own<KDNSchemaNode>(Node(""));
  CATUnicodeString usText;
  EXPECT_EQ(ErrorOrNone(pNode->GetPdmSettingFilter(nullptr, &usText)),
            "AssertionFailedERR_1003 pusPdmSettingName != NULL");
  EXPECT_EQ(ErrorOrNone(pNode->GetPdmSettingFilter(&usText, nullptr)),
            "AssertionFailedERR_1003 pusPdmSettingValue != NULL");
}

// ---- actions ----

TEST(SchemaNodes, ActionsAndContextActions) {
  // Plain actions and context actions are collected differently. The nameless action is skipped
  // and "Deep" inside sub is not found, while the second "Revise" inside another sub is found, so
  // context actions are searched at every depth.
  auto pNode = Own<KDNSchemaNode>(Node(
      "", "<action name=\"Open\"/><action/><sub><action name=\"Deep\"/></sub><action name=\"Expand\"/>"
          "<contextAction name=\"Revise\"/>"
          "<contextAction name=\"Release\" usedIn=\"QueryDialog,PdmWindow\" defaultAction=\"true\" "
          "removeFromCatiaWindow=\"true\"/>"
          "<sub><contextAction name=\"Revise\" usedIn=\"Later\" defaultAction=\"TRUE\"/></sub>"
          "<contextAction name=\"Lock\" defaultAction=\"yes\"/>"));
  EXPECT_EQ(Strings(pNode->GetActions()), (std::vector<std::string>{"Open", "Expand"}));
  EXPECT_TRUE(pNode->IsAction("Open"));
  EXPECT_FALSE(pNode->IsAction("Deep"));
  // Action names compare with their case, so "open" does not match "Open".
  EXPECT_FALSE(pNode->IsAction("open"));

  // The list keeps document order and repeats: "Revise" appears twice, once from the node itself
  // and once from inside sub.
  EXPECT_EQ(Strings(pNode->GetContextActions()), (std::vector<std::string>{"Revise", "Release", "Revise", "Lock"}));
  // Lookups by name use the first match, so "Revise" reports the default "PdmWindow" and not the
  // "Later" of its second definition. A missing usedIn becomes "PdmWindow". The default flag of
  // "Lock" is 0 because "yes" is not "true". An unknown name gives an empty text and leaves the
  // caller's flag alone.
  struct Case {
    const char* name;
    const char* usedIn;
    unsigned char defaultFlag;  // 9: untouched
    unsigned char removed;
  } const cases[] = {{"Revise", "PdmWindow", 0, 0},
                     {"Release", "QueryDialog,PdmWindow", 1, 1},
                     {"Lock", "PdmWindow", 0, 0},
                     {"Unknown", "", 9, 0}};
  for (const auto& c : cases) {
    // 9 is neither of the two flag values, so it shows whether the call wrote the flag at all. For
    // "Unknown" it must survive, which means a caller has to initialise the flag before asking.
    unsigned char bDefault = 9;
    EXPECT_EQ(pNode->ShowContextActionIn(c.name, &bDefault), c.usedIn) << c.name;
    EXPECT_EQ(bDefault, c.defaultFlag) << c.name;
    // An empty usedIn stands for an unknown action in the table, so the first character decides
    // the expected answer: 0 for "Unknown", 1 for the rest.
    EXPECT_EQ(pNode->IsContextAction(c.name), *c.usedIn ? 1 : 0) << c.name;
    EXPECT_EQ(pNode->ShowContextAction(c.name), *c.usedIn ? 1 : 0) << c.name;
    EXPECT_EQ(pNode->RemoveContextActionFromCatiaWindow(c.name), c.removed) << c.name;
  }
  // The flag argument can be left out when only the windows are wanted.
  EXPECT_EQ(pNode->ShowContextActionIn("Release"), "QueryDialog,PdmWindow");

  CATListPtrKDNSchemaElementBase Actions;
  ASSERT_EQ(S_OK, pNode->GetFullContextActions(&Actions));
  ASSERT_EQ(Actions.Size(), 4);
  // The list is typed on the element base, so the cast is needed to reach the name kept by
  // KDNContextAction. Lists count from 1, which makes index 2 the second action in the document.
  EXPECT_EQ(static_cast<KDNContextAction*>(Actions[2])->GetName(), "Release");
  EXPECT_EQ(Actions[2]->GetName(), "") << "the element base's name stays empty";
  EXPECT_EQ(ErrorOrNone(pNode->GetFullContextActions(nullptr)),
            "AssertionFailedERR_1003 pContextActions != NULL");

  HRESULT hr = S_OK;
  // A nameless context action fails the reading of the whole node, unlike the nameless plain
  // action above, which is only skipped.
  std::unique_ptr<KDNSchemaNode> pBad(Read<KDNSchemaNode>(Node("", "<contextAction usedIn=\"x\"/>").c_str(), &hr));
  EXPECT_EQ(kdn_test::ErrorTextOf(hr), "KDNMessageUtil.SchemaValueMissing_1633 contextAction|name");
}

TEST(SchemaNodes, CustomContextActionsGiveOneEntryPerListWithTheirDialogs) {
  // "Release" leaves out usedIn, confirm and multiple to show their defaults: "PdmWindow", "true"
  // and "false". "Check" sets all three, and its confirm="no" comes back as that text, not turned
  // into a flag.
  auto pNode = Own<KDNSchemaNode>(Node(
      "", "<form name=\"ReleaseDlg\"/>"
          "<customContextAction name=\"Release\" dialog=\"ReleaseDlg\"/>"
          "<customContextAction name=\"Check\" usedIn=\"QueryDialog\" confirm=\"no\" multiple=\"true\"/>"));
  CATListValCATUnicodeString Names, UsedIn, Confirm, Multiple, Ids;
  CATListPtrKDNSchemaElementBase Dialogs;
  // The leftover entry shows that the call empties the list before filling it. Without that,
  // "stale" would stand first and every index would be off by one against the other lists.
  Names.Append("stale");
  ASSERT_EQ(S_OK, pNode->GetCustomContextActionInfo(&Names, &UsedIn, &Confirm, &Multiple, &Dialogs, &Ids));
  EXPECT_EQ(Strings(Names), (std::vector<std::string>{"Release", "Check"}));
  EXPECT_EQ(Strings(UsedIn), (std::vector<std::string>{"PdmWindow", "QueryDialog"}));
  EXPECT_EQ(Strings(Confirm), (std::vector<std::string>{"true", "no"}));
  EXPECT_EQ(Strings(Multiple), (std::vector<std::string>{"false", "true"}));
  // An id is built from the node's name, the action's name and a fixed ending: "Part" and
  // "Release" give "Part_Release_CmdHdr".
  EXPECT_EQ(Strings(Ids), (std::vector<std::string>{"Part_Release_CmdHdr", "Part_Check_CmdHdr"}));
  ASSERT_EQ(Dialogs.Size(), 2);
  // The lists run in parallel, so an action without a dialog still takes a place, filled with
  // null. Index 2 therefore means "Check" in all of them, and a caller must test the dialog before
  // using it.
  ASSERT_NE(Dialogs[1], nullptr);
  EXPECT_EQ(Dialogs[1]->GetName(), "ReleaseDlg");
  EXPECT_EQ(Dialogs[2], nullptr);
  // Each list after the first may be null when it is not wanted. Names already held two entries
  // and still has two afterwards, not four, because it is emptied again.
  ASSERT_EQ(S_OK, pNode->GetCustomContextActionInfo(&Names, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(Names.Size(), 2);
  EXPECT_EQ(ErrorOrNone(pNode->GetCustomContextActionInfo(nullptr, &UsedIn, nullptr, nullptr, nullptr, nullptr)),
            "AssertionFailedERR_1003 pNames != NULL");

  // A dialog the node lacks fails only when the dialogs are asked for.
  auto pMissing = Own<KDNSchemaNode>(Node("", "<customContextAction name=\"Release\" dialog=\"Nowhere\"/>"));
  EXPECT_EQ(S_OK, pMissing->GetCustomContextActionInfo(&Names, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(ErrorOrNone(pMissing->GetCustomContextActionInfo(&Names, nullptr, nullptr, nullptr, &Dialogs, nullptr)),
            "KDNMessageUtil.SchemaFormMissing_1631 Part");

  // Two actions of one name are read, then refused by the query.
  auto pTwice = Own<KDNSchemaNode>(Node(
      "", "<customContextAction name=\"Release\"/><x><customContextAction name=\"Release\" confirm=\"false\"/></x>"));
  // The repeated "Release" sits inside another element, so the check for repeats spans every
  // depth. Ordinary context actions may repeat a name; custom ones may not.
  const HRESULT hr = pTwice->GetCustomContextActionInfo(&Names, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(ErrorOrNone(hr), "KDNMessageUtil.CustomContextActionDefinedMoreThanOnce_1197 Release");
  // The second parameter is the node's name, which tells the reader of the message where the
  // repeated action was defined.
  EXPECT_EQ(ParametersOf(hr, 2), (std::vector<std::string>{"Release", "Part"}));
  // Names holds one entry although the call failed, so the result code and not the size of the
  // list tells whether the answer is usable.
  EXPECT_EQ(Strings(Names), (std::vector<std::string>{"Release"}));

  // A custom action without a name stops the node's reading.
  HRESULT hrBad = S_OK;
  std::unique_ptr<KDNSchemaNode> pBad(
      Read<KDNSchemaNode>(Node("", "<customContextAction confirm=\"false\"/>").c_str(), &hrBad));
  EXPECT_EQ(kdn_test::ErrorTextOf(hrBad), "KDNMessageUtil.SchemaValueMissing_1633 customContextAction|name");
}

// ---- forms ----

TEST(SchemaNodes, FormsByNameAndByIndex) {
  // Forms are counted at every depth in document order, so "Query" inside frames is number 2 and
  // the second "Create" is number 3. The info value tells the two "Create" forms apart.
  auto pNode = Own<KDNSchemaNode>(
      Node("", "<form name=\"Create\"/><frames><form name=\"Query\"/></frames><form name=\"Create\" info=\"2\"/>"));
  ASSERT_EQ(pNode->GetFormCount(), 3);
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, pNode->GetFormPtr("Create", &pForm));
  // By name the first match is returned, here the "Create" without info. The later one can be
  // reached only by its index.
  EXPECT_EQ(pForm->GetInfoStr(), "");
  // While it is read, a form takes over the name of the node it belongs to as its context.
  EXPECT_EQ(pForm->GetContext(), "Part");
  ASSERT_EQ(S_OK, pNode->GetFormPtr(3, &pForm));
  EXPECT_EQ(pForm->GetInfoStr(), "2");
  ASSERT_EQ(S_OK, pNode->GetFormPtr(2, &pForm));
  EXPECT_EQ(pForm->GetName(), "Query");

  struct Case {
    int index;
    const char* error;
  } const cases[] = {{0, "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfForms.Size())"},
                     {-1, "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfForms.Size())"},
                     {4, "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfForms.Size())"}};
  for (const auto& c : cases) {
    // The address is only a marker that is not null and is never used as a form. It shows that a
    // bad index resets the output to null instead of leaving an old pointer behind.
    pForm = reinterpret_cast<KDNSchemaForm*>(pNode.get());
    EXPECT_EQ(ErrorOrNone(pNode->GetFormPtr(c.index, &pForm)), c.error);
    EXPECT_EQ(pForm, nullptr);
  }
  // The loop left the pointer null, so the marker is set again; otherwise the null check after the
  // failed lookup would prove nothing. The lookup uses "create", which does not match "Create"
  // because case counts.
  pForm = reinterpret_cast<KDNSchemaForm*>(pNode.get());
  // A form the class lacks: the message names the class (and the form).
  EXPECT_EQ(ErrorOrNone(pNode->GetFormPtr("create", &pForm)),
            "KDNMessageUtil.SchemaFormMissing_1631 Part");
  EXPECT_EQ(pForm, nullptr);
  EXPECT_EQ(ErrorOrNone(pNode->GetFormPtr("Create", nullptr)),
            "AssertionFailedERR_1003 ppForm != NULL");
}

TEST(SchemaNodes, NoFormWhileAnAsynchronousRequestRuns) {
  auto pNode = Own<KDNSchemaNode>(Node("", "<form name=\"Create\"/>"));
  // The handle takes its own reference, so the one that came with creation is released at once.
  // From then on the handles alone keep the request alive.
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNIAsyncPdmRequest_var spRequest(pRequest);
  pRequest->Release();
  KDNGlobVarsUtil::SetAsyncPdmRequest(spRequest, "test");

  KDNSchemaForm* pForm = reinterpret_cast<KDNSchemaForm*>(pNode.get());
  // Both ways of asking for a form, by name and by index, must be refused although the form exists
  // and both arguments are valid.
  const HRESULT results[] = {pNode->GetFormPtr("Create", &pForm), pNode->GetFormPtr(1, &pForm)};
  for (HRESULT hr : results) {
    CATError* pError = CATError::CATGetLastError(hr);
    ASSERT_NE(pError, nullptr);
    EXPECT_STREQ(pError->GetMsgId(), "KDNMessageUtil.AsyncPdmRequestIsRunning_1290");
    EXPECT_NE(dynamic_cast<KDNInformation*>(pError), nullptr) << "an information";
    pError->Release();
  }
  // A refusal for a running request comes before the output is touched, whereas a bad index or an
  // unknown name sets it to null. A caller must not read a null output as the only sign of
  // failure.
  EXPECT_EQ(pForm, reinterpret_cast<KDNSchemaForm*>(pNode.get())) << "output untouched";

  // The request is held globally, so it would block forms in later tests if it stayed. The same
  // node then gives its form again, which shows that the refusal left nothing behind in the node.
  KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "test");
  ASSERT_EQ(S_OK, pNode->GetFormPtr("Create", &pForm));
}

// ---- settings and description ----

TEST(SchemaNodes, SettingsStartWithTheTwoBuiltInKeys) {
  // Both built-in keys exist with an empty value even when the node defines no settings, so asking
  // for them succeeds. An element of the same name replaces the value. Of two settings named "A"
  // the later one wins, giving "2", the opposite of forms and context actions, where the first one
  // is found.
  struct Case {
    const char* children;
    std::vector<std::pair<const char*, const char*>> found;  // name, value
    const char* absent;
  } const cases[] = {
      {"", {{"DisallowChildNodeTypesForCreate", ""}, {"TemplateFileNameDataSource", ""}}, "B"},
      {"<settings><setting name=\"TemplateFileNameDataSource\" value=\"Templates\"/>"
       "<setting name=\"A\" value=\"1\"/><setting name=\"A\" value=\"2\"/></settings>",
       {{"TemplateFileNameDataSource", "Templates"}, {"A", "2"}, {"DisallowChildNodeTypesForCreate", ""}},
       "B"},
      // Two "settings" elements: only the built-in keys.
      {"<settings><setting name=\"A\" value=\"1\"/></settings><settings/>",
       {{"DisallowChildNodeTypesForCreate", ""}, {"TemplateFileNameDataSource", ""}},
       "A"},
  };
  for (const auto& c : cases) {
    auto pNode = Own<KDNSchemaNode>(Node("", c.children));
    for (const auto& f : c.found) {
      CATUnicodeString usValue("old");
      ASSERT_EQ(S_OK, pNode->GetSettingValue(f.first, &usValue)) << f.first << " in " << c.children;
      EXPECT_EQ(usValue, f.second) << f.first;
    }
    CATUnicodeString usValue("kept");
    // An unknown key is reported only by a failing result: no error object is attached and the
    // output keeps its old text. Callers must test the result, since there is no message to show.
    const HRESULT hr = pNode->GetSettingValue(c.absent, &usValue);
    EXPECT_EQ(ErrorOrNone(hr), "<none>");
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(usValue, "kept");
  }
  auto pNode = Own<KDNSchemaNode>(Node(""));
  CATUnicodeString usValue;
  // An empty name is a wrong call and raises an assertion, unlike an unknown name, which fails
  // without a message.
  EXPECT_EQ(ErrorOrNone(pNode->GetSettingValue("", &usValue)),
            "AssertionFailedERR_1003 usSettingName != \"\"");
  EXPECT_EQ(ErrorOrNone(pNode->GetSettingValue("A", nullptr)),
            "AssertionFailedERR_1003 pusSettingValue != NULL");
}

TEST(SchemaNodes, DescriptionListsItsAttributesInOrder) {
  // The entry inside group counts as well and keeps its place in document order. "/" is accepted
  // as a name, and kdnInfoAttribute is set by "true" but not by "TRUE", which gives 1 for "state"
  // and 0 for "rev".
  auto pNode = Own<KDNSchemaNode>(Node(
      "", "<description><descAttribute name=\"item_number\"/><descAttribute name=\"/\"/>"
          "<group><descAttribute name=\"state\" kdnInfoAttribute=\"true\" embeddedObjAttr=\"eo\" "
          "embeddedAttribute=\"ea\"/></group><descAttribute name=\"rev\" kdnInfoAttribute=\"TRUE\"/></description>"));
  KDNSchemaDescription* pDescription = pNode->GetDescriptionPtr();
  ASSERT_NE(pDescription, nullptr);
  ASSERT_EQ(pDescription->GetDescAttrCount(), 4);
  std::vector<std::string> entries;
  for (int i = 1; i <= 4; ++i) {
    KDNSchemaAttributeRep* pRep = nullptr;
    ASSERT_EQ(S_OK, pDescription->GetDescAttrPtr(i, &pRep));
    // Each entry is flattened to name:flag:object:attribute, so one comparison covers order and
    // content. "state" becomes "state:1:eo:ea", and an entry without the embedded attributes ends
    // in "::".
    entries.push_back(pRep->GetName().ConvertToStdString() + ":" + std::to_string(pRep->IsKdnInfoAttribute()) + ":" +
                      pRep->GetEmbeddedObjAttr().ConvertToStdString() + ":" +
                      pRep->GetEmbeddedAttr().ConvertToStdString());
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"item_number:0::", "/:0::", "state:1:eo:ea", "rev:0::"}));
  // With four entries the valid indices are 1 to 4, so 0 and 5 are the nearest ones outside at
  // either end.
  for (int index : {0, 5}) {
    KDNSchemaAttributeRep* pRep = reinterpret_cast<KDNSchemaAttributeRep*>(pDescription);
    EXPECT_EQ(ErrorOrNone(pDescription->GetDescAttrPtr(index, &pRep)),
              "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfDescAttributes.Size())");
    EXPECT_EQ(pRep, nullptr);
  }

  // A nameless entry or a second description fails the node.
  struct Case {
    // The second row hides the extra description inside x, so the check covers every depth. It
    // fails the node, whereas a second settings element is tolerated and merely leaves the
    // built-in keys.
    const char* children;
    const char* error;
  } const cases[] = {
      {"<description><descAttribute name=\"\"/></description>",
       "KDNMessageUtil.SchemaValueMissing_1633 descAttribute|name"},
      {"<description/><x><description/></x>", "HResultFailedERR_1001 KDNSchemaXmlUtil::ParseElement description"},
  };
  for (const auto& c : cases) {
    HRESULT hr = S_OK;
    std::unique_ptr<KDNSchemaNode> pBad(Read<KDNSchemaNode>(Node("", c.children).c_str(), &hr));
    EXPECT_TRUE(FAILED(hr)) << c.children;
    EXPECT_EQ(kdn_test::ErrorTextOf(hr), c.error) << c.children;
  }
}

// ---- objects ----

// The current schema holds four PDM trees, which the objects read here
// refer to.
class SchemaObjects : public CurrentSchemaTest {
 protected:
  void SetUp() override {
    CurrentSchemaTest::SetUp();
    std::string trees;
    for (const char* name : {"Models", "Drawings", "Assemblies", "Expand"})
      trees += std::string("<pdmTree name=\"") + name + "\"/>";
    // The trees must be installed before a test body reads an object, because reading looks up
    // every tree reference in the current schema and fails when one is not there.
    InstallSchema(trees);
  }
  // The current schema's tree of that name (null when there is none).
  KDNPdmTree* TreeNamed(const char* iName) {
    KDNPdmTree* pTree = nullptr;
    // A missing tree is recorded as a failure without ending the test, so a mistyped name cannot
    // pass unnoticed as a null that happens to equal another null.
    if (FAILED(KDNSchemaUtil::GetPdmTreePtr(iName, &pTree))) ADD_FAILURE() << "no tree " << iName;
    return pTree;
  }
};

TEST_F(SchemaObjects, TreeReferencesAreResolvedWhileReading) {
  // References nested deeper inside customExpand count too. The two getFilteredModelsForPart
  // elements are joined into one list of two trees, while a second customExpand would be refused.
  auto pObject = Own<KDNSchemaObject>(Node(
      " defaultSortAttribute=\"item_number\" isDefaultFor=\"CATPart\"",
      "<customExpand><pdmTreeRef name=\"Expand\"/><x><pdmTreeRef name=\"Models\"/></x></customExpand>"
      "<getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>"
      "<getFilteredModelsForPart><pdmTreeRef name=\"Assemblies\" partType=\"Assembly\"/></getFilteredModelsForPart>"));
  EXPECT_EQ(pObject->GetDefaultSortAttribute(), "item_number");
  EXPECT_EQ(pObject->GetIsDefaultFor(), "CATPart");
  ASSERT_EQ(pObject->GetCustomExpandPdmTreeCount(), 2);
  // The custom expand getter insists on an output that is null on entry, so the pointer has to
  // start null and be reset before it is used again.
  KDNPdmTree* pTree = nullptr;
  ASSERT_EQ(S_OK, pObject->GetCustomExpandPdmTreePtr(2, &pTree));
  // The pointers are compared, not the names: the object refers to the schema's own tree and does
  // not hold a copy.
  EXPECT_EQ(pTree, TreeNamed("Models"));
  ASSERT_EQ(pObject->GetFilteredModelsForPartPdmTreeCount(), 2);
  pTree = nullptr;
  ASSERT_EQ(S_OK, pObject->GetFilteredModelsForPartPdmTreePtr(2, &pTree));
  EXPECT_EQ(pTree, TreeNamed("Assemblies"));

  // The getters' checks: range, null output, output already holding a tree.
  struct Case {
    int index;
    const char* error;
  } const cases[] = {
      {0, "AssertionFailedERR_1003 (Index > 0) && (Index <= m_CustomExpandPdmTrees.Size())"},
      {3, "AssertionFailedERR_1003 (Index > 0) && (Index <= m_CustomExpandPdmTrees.Size())"},
  };
  for (const auto& c : cases) {
    pTree = nullptr;
    EXPECT_EQ(ErrorOrNone(pObject->GetCustomExpandPdmTreePtr(c.index, &pTree)), c.error);
    EXPECT_EQ(pTree, nullptr);
  }
  pTree = nullptr;
  EXPECT_EQ(ErrorOrNone(pObject->GetFilteredModelsForPartPdmTreePtr(-1, &pTree)),
            "AssertionFailedERR_1003 (Index > 0) && (Index <= m_pFilteredModelsForPartPdmTrees.Size())");
  pTree = TreeNamed("Drawings");
  EXPECT_EQ(ErrorOrNone(pObject->GetCustomExpandPdmTreePtr(1, &pTree)),
            "AssertionFailedERR_1003 *ppCustomExpandPdmTree == NULL");
  // The refused call leaves the earlier tree in place. The check guards a pointer the caller still
  // holds from being overwritten.
  EXPECT_EQ(pTree, TreeNamed("Drawings"));
  EXPECT_EQ(ErrorOrNone(pObject->GetCustomExpandPdmTreePtr(1, nullptr)),
            "AssertionFailedERR_1003 ppCustomExpandPdmTree != NULL");
}

TEST_F(SchemaObjects, ReadingFailsForASecondCustomExpandOrAnUnknownTree) {
  // The first row puts the second customExpand inside x, so its count also covers every depth. The
  // other two rows fail on the lookup, the last one only because "models" differs from "Models" in
  // case.
  struct Case {
    const char* children;
    const char* error;
  } const cases[] = {
      {"<customExpand/><x><customExpand/></x>", "AssertionFailedERR_1003 SizeOfXmlNodeList <= 1"},
      // The tree lookup's own error names the tree (names compare exactly).
      {"<customExpand><pdmTreeRef name=\"Nowhere\"/></customExpand>", "KDNMessageUtil.XmlElementMissing_1006 Nowhere"},
      {"<getFilteredModelsForPart><pdmTreeRef name=\"models\"/></getFilteredModelsForPart>",
       "KDNMessageUtil.XmlElementMissing_1006 models"},
  };
  for (const auto& c : cases) {
    HRESULT hr = S_OK;
    std::unique_ptr<KDNSchemaObject> pObject(Read<KDNSchemaObject>(Node("", c.children).c_str(), &hr));
    EXPECT_TRUE(FAILED(hr)) << c.children;
    EXPECT_EQ(kdn_test::ErrorTextOf(hr), c.error) << c.children;
  }
  // Having no tree elements is allowed and gives a count of 0. Index 1 is then already out of
  // range, so callers should go by the count first.
  auto pPlain = Own<KDNSchemaObject>(Node(""));
  EXPECT_EQ(pPlain->GetCustomExpandPdmTreeCount(), 0);
  KDNPdmTree* pTree = nullptr;
  EXPECT_TRUE(FAILED(pPlain->GetCustomExpandPdmTreePtr(1, &pTree)));
}

TEST_F(SchemaObjects, FilteredModelsTreeFollowsThePartTypeOfTheNode) {
  auto pObject = Own<KDNSchemaObject>(Node(
      "", "<getFilteredModelsForPart><pdmTreeRef name=\"Models\"/>"
          "<pdmTreeRef name=\"Assemblies\" partType=\"Assembly\"/></getFilteredModelsForPart>"));
  // A node's part type must match a reference's partType exactly. The reference without one,
  // "Models", serves only nodes whose part type is absent or empty. It is no fallback: "Weldment"
  // finds no tree although "Models" is there, and "assembly" fails on its case.
  struct Case {
    const char* partType;  // null: the node has none
    const char* tree;      // null: no fitting tree
    const char* parameter;
  } const cases[] = {{"Assembly", "Assemblies", ""},
                     {nullptr, "Models", ""},
                     {"", "Models", ""},
                     {"assembly", nullptr, "assembly"},
                     {"Weldment", nullptr, "Weldment"}};
  for (const auto& c : cases) {
    KDNPdmTree* pTree = nullptr;
    const HRESULT hr =
        pObject->GetFilteredModelsForPartPdmTreePtr(&pTree, KDNFakePartNode::Make("Part", c.partType));
    // A null tree in the table selects the failure branch, where the message must be an
    // information and not an error, and the output must stay null.
    if (c.tree) {
      ASSERT_EQ(S_OK, hr) << (c.partType ? c.partType : "<none>");
      EXPECT_EQ(pTree, TreeNamed(c.tree));
    } else {
      CATError* pError = CATError::CATGetLastError(hr);
      ASSERT_NE(pError, nullptr);
      EXPECT_STREQ(pError->GetMsgId(), "KDNMessageUtil.CouldNotFindFittingPdmTree_1067");
      EXPECT_NE(dynamic_cast<KDNInformation*>(pError), nullptr);
      pError->Release();
      // The parameters are the part type that was looked for and the name of the node, for example
      // "Weldment" and "Part".
      EXPECT_EQ(ParametersOf(hr, 2), (std::vector<std::string>{c.parameter, "Part"}));
      EXPECT_EQ(pTree, nullptr);
    }
  }
  // A null node: the first tree whatever its part type.
  KDNPdmTree* pTree = nullptr;
  ASSERT_EQ(S_OK, pObject->GetFilteredModelsForPartPdmTreePtr(&pTree, KDNIPdmObjNode_var()));
  EXPECT_EQ(pTree, TreeNamed("Models"));

  // Without a fitting reference the part type "default" is named; without
  // any tree a null node fails.
  auto pOnlyAssembly = Own<KDNSchemaObject>(Node(
      "", "<getFilteredModelsForPart><pdmTreeRef name=\"Assemblies\" partType=\"Assembly\"/></getFilteredModelsForPart>"));
  pTree = nullptr;
  const HRESULT hr =
      pOnlyAssembly->GetFilteredModelsForPartPdmTreePtr(&pTree, KDNFakePartNode::Make("Doc", nullptr));
  EXPECT_EQ(ParametersOf(hr, 2), (std::vector<std::string>{"default", "Doc"}));
  auto pNone = Own<KDNSchemaObject>(Node(""));
  // A null node is answered with the first tree, so the list must hold at least one; an empty list
  // is an assertion here, not the information given for a part type without a match.
  EXPECT_EQ(ErrorOrNone(pNone->GetFilteredModelsForPartPdmTreePtr(&pTree, KDNIPdmObjNode_var())),
            "AssertionFailedERR_1003 m_pFilteredModelsForPartPdmTrees.Size() > 0");
}

// ---- relations ----

std::string RelationXmlWith(const std::string& iAttributes, const std::string& iChildren = "") {
  // All five required attributes are filled in, so a test can add one thing at a time. As in Node,
  // added attributes must start with a space because they follow a closing quote.
  return "<relation name=\"Part BOM\" displayName=\"BOM\" icon=\"I_Rel\" createAllowed=\"true\" expandAllowed=\"true\"" +
         iAttributes + ">" + iChildren + "</relation>";
}

TEST(SchemaRelations, PermissionsAreRequired) {
  // The values of the two permissions are not judged when reading: "x" passes, but an empty text
  // counts as missing. The relation also needs what every node needs, as the missing icon shows,
  // and the error then names relation as the element.
  struct Case {
    const char* xml;
    const char* error;
  } const cases[] = {
      {"<relation name=\"R\" displayName=\"D\" icon=\"I\" expandAllowed=\"x\"/>",
       "KDNMessageUtil.SchemaValueMissing_1632 relation|R|createAllowed"},
      {"<relation name=\"R\" displayName=\"D\" icon=\"I\" createAllowed=\"x\" expandAllowed=\"\"/>",
       "KDNMessageUtil.SchemaValueMissing_1632 relation|R|expandAllowed"},
      {"<relation name=\"R\" displayName=\"D\" createAllowed=\"x\" expandAllowed=\"x\"/>",
       "KDNMessageUtil.SchemaValueMissing_1632 relation|R|icon"},
      // one definition per direction
      {"<relation name=\"R\" displayName=\"D\" icon=\"I\" createAllowed=\"x\" expandAllowed=\"x\">"
       "<leftToRightRelationship name=\"a\"/><x><leftToRightRelationship name=\"b\"/></x></relation>",
       "HResultFailedERR_1001 KDNSchemaXmlUtil::ParseElement leftToRightRelationship"},
  };
  for (const auto& c : cases) {
    HRESULT hr = S_OK;
    std::unique_ptr<KDNSchemaRelation> pRelation(Read<KDNSchemaRelation>(c.xml, &hr));
    EXPECT_EQ(kdn_test::ErrorTextOf(hr), c.error) << c.xml;
  }
}

TEST(SchemaRelations, SortingDirectionsAndObjectNames) {
  // Sorting is on by default and only the exact text "false" turns it off; "FALSE" or a missing
  // value leaves it on. When it is off, the sort attributes are dropped as well, so the second row
  // gives empty texts although both are set.
  struct Case {
    const char* children;
    unsigned char sort;
    const char* refSort;
    const char* instSort;
  } const cases[] = {
      {"", 1, "", ""},
      {"<sortAtExpand value=\"false\" refSortAttr=\"r\" instSortAttr=\"i\"/>", 0, "", ""},
      {"<sortAtExpand value=\"true\" refSortAttr=\"r\" instSortAttr=\"i\"/>", 1, "r", "i"},
      {"<sortAtExpand refSortAttr=\"r\"/>", 1, "r", ""},
      {"<sortAtExpand value=\"FALSE\" instSortAttr=\"i\"/>", 1, "", "i"},
  };
  for (const auto& c : cases) {
    auto pRelation = Own<KDNSchemaRelation>(RelationXmlWith("", c.children));
    EXPECT_EQ(pRelation->GetSortAtExpand(), c.sort) << c.children;
    EXPECT_EQ(pRelation->GetRefSortAttr(), c.refSort) << c.children;
    EXPECT_EQ(pRelation->GetInstSortAttr(), c.instSort) << c.children;
  }

  // The flags are given odd spellings on purpose, and the object names include one entry without a
  // name and one nested inside x, to show what is skipped.
  auto pRelation = Own<KDNSchemaRelation>(RelationXmlWith(
      " info=\"AsSaved\"",
      "<leftToRightRelationship name=\"uses\" displayName=\"Uses\" multipleExpand=\"true\" setMultiExpandLevels=\"TRUE\" "
      "showNameInPdmTree=\"yes\" showInContext=\"FALSE\"/>"
      "<rightToLeftRelationship name=\"used by\" setMultiExpandLevels=\"true\" showInContext=\"no\"/>"
      "<leftObject name=\"Part\"/><leftObject/><leftObject name=\"Assembly\"/><x><leftObject name=\"Deep\"/></x>"
      "<rightObject name=\"Part\"/>"));
  EXPECT_EQ(pRelation->GetInfo(), "AsSaved");
  // The info attribute of a relation is answered by GetInfo alone, and GetInfoStr stays empty,
  // although for a form it is GetInfoStr that gives the info value.
  EXPECT_EQ(pRelation->GetInfoStr(), "");
  EXPECT_EQ(pRelation->GetCreateAllowed(), "true");
  EXPECT_EQ(pRelation->GetExpandAllowed(), "true");
  KDNSchemaRelationship* pLtr = pRelation->GetLeftToRightRelationshipPtr();
  KDNSchemaRelationship* pRtl = pRelation->GetRightToLeftRelationshipPtr();
  ASSERT_NE(pLtr, nullptr);
  ASSERT_NE(pRtl, nullptr);
  EXPECT_EQ(pLtr->GetName(), "uses");
  EXPECT_EQ(pLtr->GetDisplayName(), "Uses");
  EXPECT_EQ(pLtr->GetMultipleExpand(), "true");
  EXPECT_EQ(pLtr->GetShowNameInPdmTree(), "yes");
  // The two flags read their text differently. SetMultiExpandLevels is set by "true" but not by
  // "TRUE". ShowInContext is on unless switched off, which "FALSE" does and "no" does not.
  EXPECT_FALSE(pLtr->GetSetMultiExpandLevels());
  EXPECT_FALSE(pLtr->GetShowInContext());
  EXPECT_TRUE(pRtl->GetSetMultiExpandLevels());
  EXPECT_TRUE(pRtl->GetShowInContext());

  // Four leftObject elements give two names: the nameless one is skipped and "Deep" is not a
  // direct child. A skipped entry uses up no index, so "Assembly" is number 2.
  ASSERT_EQ(pRelation->GetLeftObjectNamesCount(), 2);
  ASSERT_EQ(pRelation->GetRightObjectNamesCount(), 1);
  CATUnicodeString usName("old");
  ASSERT_EQ(S_OK, pRelation->GetLeftObjectName(2, &usName));
  EXPECT_EQ(usName, "Assembly");
  ASSERT_EQ(S_OK, pRelation->GetRightObjectName(1, &usName));
  EXPECT_EQ(usName, "Part");
  // A bad index leaves the caller's text as it was, so the result must be checked before the name
  // is used.
  for (int index : {0, 3, -2}) {
    usName = "kept";
    EXPECT_EQ(ErrorOrNone(pRelation->GetLeftObjectName(index, &usName)),
              "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfLeftObjectNames.Size())");
    EXPECT_EQ(usName, "kept");
  }
  EXPECT_EQ(ErrorOrNone(pRelation->GetRightObjectName(2, &usName)),
            "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfRightObjectNames.Size())");
  EXPECT_EQ(ErrorOrNone(pRelation->GetLeftObjectName(1, nullptr)),
            "AssertionFailedERR_1003 pusObjectName != NULL");

  // No direction element: no relationship; two of one direction: no relation.
  auto pBare = Own<KDNSchemaRelation>(RelationXmlWith(""));
  EXPECT_EQ(pBare->GetLeftToRightRelationshipPtr(), nullptr);
  HRESULT hr = S_OK;
  std::unique_ptr<KDNSchemaRelation> pTwice(Read<KDNSchemaRelation>(
      RelationXmlWith("", "<leftToRightRelationship/><x><leftToRightRelationship/></x>").c_str(), &hr));
  EXPECT_TRUE(FAILED(hr));
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the condition test, which needs a
// schema to look settings up in, has a suite of its own beside SchemaRelations.
class SchemaRelationConditions : public CurrentSchemaTest {};

TEST_F(SchemaRelationConditions, ConditionIsDefinedWhenItsSettingHasAValueAndTrueWhenEqual) {
  // The condition can draw on three sources, each prepared here: settings of the current schema,
  // environment variables and attributes of the stored session. One variable is removed explicitly
  // so that the machine's own environment cannot define it.
  InstallSchema("<settings><setting name=\"UseVariants\" value=\"true\"/>"
                "<setting name=\"OtherSetting\" value=\"false\"/><setting name=\"Empty\" value=\"\"/></settings>");
  setenv("KDN_SE_TEST_ENV", "on", 1);
  unsetenv("KDN_SE_TEST_UNSET");
  ASSERT_EQ(S_OK, KDNStoreSession({{"VariantMode", "strict"}}));
  // A condition reads source:name=value. It is defined when the looked-up value is not empty, and
  // true when that value equals the text after "=". The flags are independent:
  // "client-setting:Empty=" is not defined, yet true, because the empty value equals the empty
  // text. "OtherSetting=true" is defined but false, so callers need both.
  struct Case {
    const char* condition;
    unsigned char defined;
    unsigned char isTrue;
  } const cases[] = {
      {"", 0, 0},
      {"client-setting:UseVariants=true", 1, 1},
      {"client-setting:OtherSetting=true", 1, 0},
      {"client-setting:Missing=true", 0, 0},
      {"client-setting:Empty=", 0, 1},
      {"client-envvar:KDN_SE_TEST_ENV=on", 1, 1},
      {"client-envvar:KDN_SE_TEST_ENV=off", 1, 0},
      {"client-envvar:KDN_SE_TEST_UNSET=on", 0, 0},
      {"server-setting:NoSession=x", 0, 0},
      {"server-setting:VariantMode=strict", 1, 1},
      {"server-setting:VariantMode=loose", 1, 0},
      // Malformed: only a prefix, two ":", an unknown prefix, no "=".
      {"client-setting", 0, 0},
      {"client-setting:a:b=c", 0, 0},
      {"Client-Setting:UseVariants=true", 0, 0},
      {"client-setting:UseVariants", 0, 0},
  };
  for (const auto& c : cases) {
    auto pRelation = Own<KDNSchemaRelation>(RelationXmlWith(std::string(" onlyIfDefined=\"") + c.condition + "\""));
    // 7 is neither flag value, so both outputs must be written in every case. An empty or
    // malformed condition still answers S_OK with both flags 0; it is reported neither when the
    // relation is read nor when it is checked.
    unsigned char bDefined = 7, bTrue = 7;
    ASSERT_EQ(S_OK, pRelation->CheckDefinition(&bDefined, &bTrue)) << c.condition;
    EXPECT_EQ(bDefined, c.defined) << c.condition;
    EXPECT_EQ(bTrue, c.isTrue) << c.condition;
  }
  // Environment variables and session attributes belong to the whole process and outlive the test.
  // They are removed so that later tests, such as the one that expects no session, start without
  // them.
  unsetenv("KDN_SE_TEST_ENV");
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  auto pRelation = Own<KDNSchemaRelation>(RelationXmlWith(""));
  unsigned char bFlag = 0;
  EXPECT_EQ(ErrorOrNone(pRelation->CheckDefinition(nullptr, &bFlag)),
            "AssertionFailedERR_1003 pbIsDefined != NULL");
  EXPECT_EQ(ErrorOrNone(pRelation->CheckDefinition(&bFlag, nullptr)),
            "AssertionFailedERR_1003 pbDefinitionIsTrue != NULL");
}

// A session that names no configuration action offers none: no "---"
// entry, no "---_CmdHdr" header.
TEST(SchemaRelations, ConfigurationActionsWithoutASessionAreNone) {
  auto pRelation = Own<KDNSchemaRelation>(RelationXmlWith(""));
  CATListValCATUnicodeString Names, Ids;
  ASSERT_EQ(S_OK, pRelation->GetSetCfgInfoOnRelsInfo(&Names, &Ids));
  EXPECT_EQ(Strings(Names), (std::vector<std::string>{}));
  EXPECT_EQ(Strings(Ids), (std::vector<std::string>{}));
  // The ids are optional and the names are required, the same rule as for the custom context
  // actions of a node.
  ASSERT_EQ(S_OK, pRelation->GetSetCfgInfoOnRelsInfo(&Names, nullptr));
  EXPECT_EQ(Names.Size(), 0);
  EXPECT_EQ(ErrorOrNone(pRelation->GetSetCfgInfoOnRelsInfo(nullptr, &Ids)),
            "AssertionFailedERR_1003 pNames != NULL");
}

}  // namespace
