// Schema forms, frames, form elements and form attributes: reading, indexed
// access, the queries over a form, the defaults a form attribute takes from
// its attribute definition, its inline data source, and the form reference of
// dialog information (exact strings, values escaped once).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATListPtrKDNSchemaFormAttr.h"
#include "CATListPtrKDNSchemaFormFrame.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaElementsTestSupport.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaFormFrame.h"

using kdn_test::ErrorOrNone;

namespace {

using KDNSchemaElementsTest::Read;
using KDNSchemaElementsTest::Own;

// A form with every kind of element: a form attribute, a KDN form
// attribute, a custom attribute, a frame holding a nested frame, and an
// element of another tag; text and a comment in between.
const char* const kForm =
    "<form name=\"Create\" info=\"visible=true\" defaultSortAttribute=\"item_number\">\n"
    "  <formAttribute name=\"item_number\" kdnAttrInfo=\"PartNumber\"/>\n"
    "  <!-- a comment -->\n"
    "  <kdnFormAttribute name=\"KdnState\" kdnAttrInfo=\"CorrespondingPart\"/>\n"
    "  <cusAttr name=\"custom\" kdnAttrInfo=\"CorrespondingPart\"/>\n"
    "  <frame name=\"Outer\" displayName=\"Outer frame\" info=\"title=true\">\n"
    "    <cusAttr name=\"inOuter\"/>\n"
    "    <formAttribute name=\"framed\" kdnAttrInfo=\"CorrespondingPart\"/>\n"
    "    <frame displayName=\"Inner\"><cusAttr name=\"inInner\"/></frame>\n"
    "  </frame>\n"
    "  <formAtribute name=\"misspelt\"/>\n"
    "  <formAttribute name=\"second\" kdnAttrInfo=\"CorrespondingPart\"/>\n"
    "</form>";

// The returned pointer owns the form. Elements, frames and attributes taken out of it are
// borrowed: the tests do not free them, and they must not be used after the form is gone.
std::unique_ptr<KDNSchemaForm> Form(const char* iXml) { return std::unique_ptr<KDNSchemaForm>(Read<KDNSchemaForm>(iXml)); }

// The index counts from 1 and has to be valid: on failure the result is null, and the callers
// below go through it at once.
KDNSchemaFormElement* ElementAt(const KDNSchemaForm& iForm, int iIndex) {
  KDNSchemaFormElement* pElement = nullptr;
  EXPECT_EQ(S_OK, iForm.GetFormElementPtr(iIndex, &pElement));
  return pElement;
}

// Meant for indexes that hold some kind of attribute. For another element the call succeeds and
// hands back null.
KDNSchemaFormAttr* AttrAt(const KDNSchemaForm& iForm, int iIndex) {
  KDNSchemaFormAttr* pAttr = nullptr;
  EXPECT_EQ(S_OK, ElementAt(iForm, iIndex)->GetAttributeElement(&pAttr));
  return pAttr;
}

// ---- reading ----

TEST(SchemaForms, ElementsFollowTheChildElementsWithTheirKinds) {
  auto pForm = Form(kForm);
  EXPECT_EQ(pForm->GetName(), "Create");
  EXPECT_EQ(pForm->GetInfoStr(), "visible=true");
  EXPECT_EQ(pForm->GetDefaultSortAttribute(), "item_number");
  // Six child elements count: three plain or special attributes, the frame, the misspelt tag and
  // the last form attribute. White space and the comment are skipped, while an element with an
  // unknown tag keeps its place and so its index.
  ASSERT_EQ(pForm->GetFormElementCount(), 6);

  // kind of each element: frame, attribute, KDN attribute, custom attribute.
  std::vector<std::string> kinds;
  for (int i = 1; i <= pForm->GetFormElementCount(); ++i) {
    const KDNSchemaFormElement* pElement = ElementAt(*pForm, i);
    // The four flags become one text of digits, so a wrong flag shows up next to its neighbours. A
    // plain form attribute gives "0100", a frame "1000" and the misspelt tag "0000". The flags
    // exclude each other: a KDN or custom attribute does not count as IsAttribute.
    kinds.push_back(std::to_string(pElement->IsFrame()) + std::to_string(pElement->IsAttribute()) +
                    std::to_string(pElement->IsKdnAttribute()) + std::to_string(pElement->IsCusAttr()));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"0100", "0010", "0001", "1000", "0000", "0100"}));
  KDNSchemaFormFrame* pFrame = nullptr;
  KDNSchemaFormAttr* pAttr = nullptr;
  // Element 5 has the unknown tag. Asking it for a frame or an attribute is no error: the result
  // is S_OK with a null pointer, so callers have to test the pointer as well as the result.
  ASSERT_EQ(S_OK, ElementAt(*pForm, 5)->GetFrameElement(&pFrame));
  ASSERT_EQ(S_OK, ElementAt(*pForm, 5)->GetAttributeElement(&pAttr));
  EXPECT_EQ(pFrame, nullptr);
  EXPECT_EQ(pAttr, nullptr);

  ASSERT_EQ(S_OK, ElementAt(*pForm, 4)->GetFrameElement(&pFrame));
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetName(), "Outer");
  EXPECT_EQ(pFrame->GetDisplayName(), "Outer frame");
  EXPECT_EQ(pFrame->GetInfoStr(), "title=true");
  // Three counts the frame's own children: the custom attribute, the form attribute and the nested
  // frame. The attribute inside the nested frame belongs to that frame.
  ASSERT_EQ(pFrame->GetFormElementCount(), 3);
  KDNSchemaFormElement* pInner = nullptr;
  ASSERT_EQ(S_OK, pFrame->GetFormElementPtr(3, &pInner));
  KDNSchemaFormFrame* pInnerFrame = nullptr;
  ASSERT_EQ(S_OK, pInner->GetFrameElement(&pInnerFrame));
  ASSERT_NE(pInnerFrame, nullptr);
  // A frame may come without a name, unlike a form, which fails to read without one.
  EXPECT_EQ(pInnerFrame->GetName(), "");
  EXPECT_EQ(pInnerFrame->GetFormElementCount(), 1);

  EXPECT_EQ(ErrorOrNone(ElementAt(*pForm, 1)->GetFrameElement(nullptr)),
            "AssertionFailedERR_1003 ppFormFrame != NULL");
}

// A form without its name fails with the message that names the element
// and the value.
TEST(SchemaForms, AFormNeedsANameAndFailsWithAFailingElement) {
  // A missing name and an empty one give the same message, also when the form has children. In the
  // last case the fault lies two levels down, in an attribute inside a nameless frame, so the
  // frame and the form both have to pass the failure up unchanged.
  struct Case {
    const char* xml;
    const char* error;
  } const cases[] = {
      {"<form/>", "KDNMessageUtil.SchemaValueMissing_1633 form|name"},
      {"<form name=\"\"><cusAttr name=\"a\"/></form>", "KDNMessageUtil.SchemaValueMissing_1633 form|name"},
      // An inline data source that cannot be read fails the whole form.
      {"<form name=\"F\"><frame><formAttribute name=\"a\"><dataSource name=\"x\"/><dataSource name=\"y\"/>"
       "</formAttribute></frame></form>",
       "AssertionFailedERR_1003 DirectDataSources.Size() <= 1"},
  };
  for (const auto& c : cases) {
    HRESULT hr = S_OK;
    // The holder takes whatever the reading returns, so a form that might come back in spite of an
    // error is freed too.
    std::unique_ptr<KDNSchemaForm> pForm(Read<KDNSchemaForm>(c.xml, &hr));
    EXPECT_EQ(kdn_test::ErrorTextOf(hr, "<none>"), c.error) << c.xml;
  }
}

// The form has six elements, so 6 is the last valid index and 7 the first one beyond. Zero and
// negative values are refused as well, since positions start at 1.
TEST(SchemaForms, IndexGettersRefuseIndexesOutsideOneToTheCount) {
  auto pForm = Form(kForm);
  KDNSchemaFormFrame* pFrame = nullptr;
  ASSERT_EQ(S_OK, ElementAt(*pForm, 4)->GetFrameElement(&pFrame));
  struct Case {
    int index;
    bool ok;
  } const cases[] = {{1, true}, {6, true}, {7, false}, {0, false}, {-3, false}};
  for (const auto& c : cases) {
    // The pointer starts on a real element. When it is null after a refused index, the getter must
    // have cleared it, and a caller cannot go on with an old element by mistake.
    KDNSchemaFormElement* pElement = ElementAt(*pForm, 1);
    const HRESULT hr = pForm->GetFormElementPtr(c.index, &pElement);
    EXPECT_EQ(SUCCEEDED(hr), c.ok) << c.index;
    EXPECT_EQ(pElement != nullptr, c.ok) << c.index;
    if (!c.ok) {
      // The message carries the text of the checked condition, so rewording that condition or
      // renaming its variables changes the string expected here.
      EXPECT_EQ(ErrorOrNone(hr),
                "AssertionFailedERR_1003 (Index > 0) && (Index <= Elements.Size())");
    }
  }
  KDNSchemaFormElement* pElement = nullptr;
  EXPECT_TRUE(FAILED(pFrame->GetFormElementPtr(0, &pElement)));
  // The frame has three elements of its own, and 4 is refused even though the form around it has
  // six: each container checks against its own count.
  EXPECT_TRUE(FAILED(pFrame->GetFormElementPtr(4, &pElement)));
  EXPECT_EQ(pElement, nullptr);
  EXPECT_EQ(S_OK, pFrame->GetFormElementPtr(3, &pElement));
  EXPECT_EQ(ErrorOrNone(pForm->GetFormElementPtr(1, nullptr)),
            "AssertionFailedERR_1003 ppFormElement != NULL");
}

// ---- queries ----

TEST(SchemaForms, DirectFramesAndCustomAttributesStayOnTheirOwnLevel) {
  auto pForm = Form(kForm);
  CATListPtrKDNSchemaFormFrame Frames;
  // The frame "Inner" lies inside "Outer" and is not listed, so a caller that wants the whole tree
  // of frames has to descend by itself.
  ASSERT_EQ(S_OK, pForm->GetDirectChildFrames(&Frames));
  ASSERT_EQ(Frames.Size(), 1);
  EXPECT_EQ(Frames[1]->GetName(), "Outer");
  CATListPtrKDNSchemaFormAttr CusAttrs;
  // The frame's list has "inOuter" but neither the form's own "custom" nor "inInner" from the
  // nested frame.
  ASSERT_EQ(S_OK, Frames[1]->GetCusAttrs(&CusAttrs));
  ASSERT_EQ(CusAttrs.Size(), 1);
  EXPECT_EQ(CusAttrs[1]->GetName(), "inOuter");
  EXPECT_EQ(ErrorOrNone(pForm->GetDirectChildFrames(nullptr)),
            "AssertionFailedERR_1003 pDirectChildFrames != NULL");
  EXPECT_EQ(ErrorOrNone(Frames[1]->GetCusAttrs(nullptr)),
            "AssertionFailedERR_1003 pCusAttrs != NULL");
}

TEST(SchemaForms, FormAttributeIsFoundByTagAmongTheFormsOwnFormAttributes) {
  auto pForm = Form(kForm);
  std::unique_ptr<KDNSchemaAttribute> pDefinition(
      Read<KDNSchemaAttribute>("<attribute name=\"item_number\" kdnAttrInfo=\"Number\"/>"));
  // An empty name leaves the search to the tag alone; otherwise name and tag must both fit.
  // "framed" has the right tag but sits in a frame, and "custom" is a custom attribute, so neither
  // is found. The tag is compared with its letter case: "partnumber" does not match "PartNumber".
  struct Case {
    const char* name;
    const char* tag;
    const char* found;  // name of the form attribute, "" for none
  } const cases[] = {
      // Not the KDN or custom attribute, not the one inside the frame: the
      // first form attribute of the form with the tag.
      {"", "CorrespondingPart", "second"},
      {"second", "CorrespondingPart", "second"},
      {"framed", "CorrespondingPart", ""},
      {"custom", "CorrespondingPart", ""},
      {"", "PartNumber", "item_number"},
      {"", "partnumber", ""},
  };
  for (const auto& c : cases) {
    // The form's address serves as a marker and is not followed as an attribute. A null start
    // value could not tell an untouched output from one that the search set to null.
    KDNSchemaFormAttr* pFound = reinterpret_cast<KDNSchemaFormAttr*>(pForm.get());
    const HRESULT hr = pForm->GetFormAttrWithKdnAttrInfo(c.name, c.tag, &pFound);
    if (*c.found) {
      ASSERT_EQ(S_OK, hr) << c.name << "/" << c.tag;
      EXPECT_EQ(pFound->GetName(), c.found);
    } else {
      // An attribute that is not found leaves no error message behind. The result is a failure
      // code all the same, as the next test shows, so callers have to check the result and not the
      // pointer, which keeps its old value.
      EXPECT_EQ(ErrorOrNone(hr), "<none>") << c.name << "/" << c.tag;
      EXPECT_EQ(pFound, reinterpret_cast<KDNSchemaFormAttr*>(pForm.get())) << "output untouched";
    }
  }
  // Both the tag and the output are wrong here and the message names the tag, so the tag is
  // checked first. The second call gives a tag and gets as far as the output.
  EXPECT_EQ(ErrorOrNone(pForm->GetFormAttrWithKdnAttrInfo("", "", nullptr)),
            "AssertionFailedERR_1003 usKdnAttrInfo != \"\"");
  EXPECT_EQ(ErrorOrNone(pForm->GetFormAttrWithKdnAttrInfo("", "X", nullptr)),
            "AssertionFailedERR_1003 ppFormAttr != NULL");
}

// The search compares the tag that the attribute reports, including one taken from its attached
// definition. The same form therefore gives no match before the definition is attached and a match
// afterwards.
TEST(SchemaForms, FormAttributeWithoutOwnTagIsFoundThroughItsDefinition) {
  auto pForm = Form("<form name=\"F\"><formAttribute name=\"cp\"/></form>");
  std::unique_ptr<KDNSchemaAttribute> pDefinition(
      Read<KDNSchemaAttribute>("<attribute name=\"cp\" kdnAttrInfo=\"CorrespondingPart\"/>"));
  KDNSchemaFormAttr* pFound = nullptr;
  EXPECT_TRUE(FAILED(pForm->GetFormAttrWithKdnAttrInfo("", "CorrespondingPart", &pFound)));
  // The definition is handed over as a plain pointer and stays owned by pDefinition. The form
  // attribute must not free it, or it would be deleted twice.
  AttrAt(*pForm, 1)->SetDefaultAttrValuesPtr(pDefinition.get());
  ASSERT_EQ(S_OK, pForm->GetFormAttrWithKdnAttrInfo("", "CorrespondingPart", &pFound));
  EXPECT_EQ(pFound, AttrAt(*pForm, 1));
}

// ---- the form reference of dialog information ----

TEST(SchemaForms, FormReferenceIsWrittenExactlyWithItsValuesEscapedOnce) {
  // The texts are compared to the last blank, including the two blanks after "d" and the one
  // behind some equals signs. An empty key leaves its attribute out altogether, while an empty
  // context is still written as an empty class.
  struct Case {
    const char* name;
    const char* context;
    const char* key;
    const char* xml;
  } const cases[] = {
      {"F", "C", "K", "<d  key= \"K\" class= \"C\" form=\"F\" />"},
      {"F", "C", "", "<d  class= \"C\" form=\"F\" />"},
      {"F", "", "", "<d  class= \"\" form=\"F\" />"},
      {"R&D \"form\"", "Part<Doc>", "k'1 & 2'",
       "<d  key= \"k&apos;1 &amp; 2&apos;\" class= \"Part&lt;Doc&gt;\" form=\"R&amp;D &quot;form&quot;\" />"},
  };
  for (const auto& c : cases) {
    // The form is read once with a placeholder name and then again from an element whose name is
    // set through the DOM. The special characters thus arrive unescaped, and the escaping seen in
    // the result comes from the form alone.
    std::unique_ptr<KDNSchemaForm> pForm(Read<KDNSchemaForm>("<form name=\"x\"/>"));
    CATIDOMElement_var spDefinition = KDNSchemaElementsTest::Parse("<form/>");
    spDefinition->SetAttribute("name", c.name);
    ASSERT_EQ(S_OK, pForm->InitFromElement(spDefinition));
    // The context is not part of the form element. It is set separately and appears as the class
    // of the reference.
    pForm->SetContext(c.context);
    // The old text shows that the output is replaced and not appended to.
    CATUnicodeString usXml("old");
    ASSERT_EQ(S_OK, pForm->ToXmlForDynamicActions(&usXml, c.key));
    EXPECT_EQ(usXml, c.xml);

    // Read back by the server's parser, the values are the originals.
    CATIDOMElement_var spBack = KDNSchemaElementsTest::Parse(usXml);
    ASSERT_TRUE(!!spBack) << usXml.ConvertToStdString();
    CATUnicodeString usValue;
    spBack->GetAttribute("form", usValue);
    EXPECT_EQ(usValue, c.name);
    spBack->GetAttribute("class", usValue);
    EXPECT_EQ(usValue, c.context);
    // With an empty key the attribute does not exist, and the expected value is still an empty
    // text. As usValue holds the context from the check before, this also shows that reading a
    // missing attribute clears it.
    spBack->GetAttribute("key", usValue);
    EXPECT_EQ(usValue, c.key);
  }
  auto pForm = Form("<form name=\"F\"/>");
  EXPECT_EQ(ErrorOrNone(pForm->ToXmlForDynamicActions(nullptr, "K")),
            "AssertionFailedERR_1003 pusFormXmlStr != NULL");
}

// Emptying drops the name, the info text and the elements. The context and the default sort
// attribute stay, so code that empties a form and uses it again still sees the former values of
// both.
TEST(SchemaForms, EmptyingKeepsContextAndSortAttribute) {
  auto pForm = Form(kForm);
  pForm->SetContext("Aras");
  pForm->Empty();
  EXPECT_EQ(pForm->GetName(), "");
  EXPECT_EQ(pForm->GetInfoStr(), "");
  EXPECT_EQ(pForm->GetFormElementCount(), 0);
  EXPECT_EQ(pForm->GetContext(), "Aras");
  EXPECT_EQ(pForm->GetDefaultSortAttribute(), "item_number");
}

// ---- form attributes ----

TEST(SchemaFormAttrs, TextsAndFlagsAreReadAsWritten) {
  std::unique_ptr<KDNSchemaFormAttr> pAttr(Read<KDNSchemaFormAttr>(
      "<formAttribute name=\"n\" displayName=\"D\" widgetType=\"ComboBox\" mode=\"update\" required=\"true\" "
      "visibleLength=\"20\" allowedLength=\"30\" embeddedObjAttr=\"eo\" embeddedAttribute=\"ea\" "
      "listViewRelevant=\"lv\" resultColumnWidth=\"5\" serverMethod=\"sm\" displayOnly=\"true\" entryAllowed=\"true\" "
      "displayNlsValue=\"dn\" kdnAttrInfo=\"tag\" updateFormIfModified=\"true\" isPartNumber=\"TRUE\"/>"));
  EXPECT_EQ(pAttr->GetName(), "n");
  EXPECT_EQ(pAttr->GetDisplayName(), "D");
  EXPECT_EQ(pAttr->GetWidgetType(), "ComboBox");
  EXPECT_EQ(pAttr->GetMode(), "update");
  EXPECT_EQ(pAttr->GetEmbeddedObjAttr(), "eo");
  EXPECT_EQ(pAttr->GetEmbeddedAttr(), "ea");
  EXPECT_EQ(pAttr->GetListViewRelevant(), "lv");
  EXPECT_EQ(pAttr->GetResultColumnWidth(), "5");
  EXPECT_EQ(pAttr->GetServerMethod(), "sm");
  EXPECT_EQ(pAttr->GetEntryAllowed(), "true");
  EXPECT_EQ(pAttr->GetDisplayNlsValue(), "dn");
  EXPECT_EQ(pAttr->GetKdnAttrInfo(), "tag");
  // The element names no type, and the attribute then reports "GenericString" rather than an empty
  // text.
  EXPECT_EQ(pAttr->GetAttrType(), "GenericString");
  EXPECT_TRUE(pAttr->IsRequired());
  EXPECT_TRUE(pAttr->IsDisplayOnly());
  EXPECT_TRUE(pAttr->UpdateFormIfModified());
  // The part number flag accepts "TRUE" in capitals. The other flags of a form attribute do not,
  // as the loop at the end of this test shows.
  EXPECT_TRUE(pAttr->GetIsPartNumber());
  EXPECT_EQ(pAttr->GetStringAttrPtr(), nullptr);
  EXPECT_EQ(pAttr->GetSimpleListAttrPtr(), nullptr);
  // The pointer stands for a data source written inside the element. There is none here, so it is
  // null.
  EXPECT_EQ(pAttr->GetDataSourcePtr(), nullptr);

  // Emptying resets what the dialogs take as given (mode, lengths, display
  // name, tag, flag) and leaves the rest for the next reading.
  pAttr->Empty();
  EXPECT_EQ(pAttr->GetMode(), "");
  EXPECT_EQ(pAttr->GetDisplayName(), "");
  EXPECT_EQ(pAttr->GetKdnAttrInfo(), "");
  EXPECT_EQ(pAttr->GetEmbeddedObjAttr(), "");
  EXPECT_FALSE(pAttr->IsRequired());
  EXPECT_FALSE(pAttr->UpdateFormIfModified());
  EXPECT_EQ(pAttr->GetWidgetType(), "ComboBox");
  EXPECT_EQ(pAttr->GetListViewRelevant(), "lv");
  // The flags are not treated alike: displayOnly and the part number flag survive the emptying,
  // while required and updateFormIfModified are reset.
  EXPECT_TRUE(pAttr->IsDisplayOnly());
  EXPECT_EQ(pAttr->GetResultColumnWidth(), "5");
  EXPECT_EQ(pAttr->GetServerMethod(), "sm");
  EXPECT_EQ(pAttr->GetName(), "n");
  EXPECT_TRUE(pAttr->GetIsPartNumber());

  // The form attribute's flags take the exact word only.
  for (const char* text : {"TRUE", "yes", "True", ""}) {
    // The same object is read four times. It enters the first round with displayOnly and the part
    // number flag still set, so a false afterwards means that the reading itself resets them. The
    // element is a cusAttr although the object was first read from a formAttribute: both tags are
    // accepted.
    CATIDOMElement_var spElement = KDNSchemaElementsTest::Parse("<cusAttr name=\"n\"/>");
    spElement->SetAttribute("required", text);
    spElement->SetAttribute("displayOnly", text);
    spElement->SetAttribute("updateFormIfModified", text);
    ASSERT_EQ(S_OK, pAttr->InitFromElement(spElement));
    EXPECT_FALSE(pAttr->IsRequired()) << text;
    EXPECT_FALSE(pAttr->IsDisplayOnly()) << text;
    EXPECT_FALSE(pAttr->UpdateFormIfModified()) << text;
    EXPECT_FALSE(pAttr->GetIsPartNumber()) << "read again from scratch";
  }
}

// Texts are looked up in steps: the attribute's own text, then the attached schema-attribute
// definition, then the KDN definition. The last step differs from text to text, and the checks
// below fix these differences.
TEST(SchemaFormAttrs, DisplayNameDataSourceAndTagFallBackOnTheAttachedDefinition) {
  std::unique_ptr<KDNSchemaAttribute> pAttrDef(Read<KDNSchemaAttribute>(
      "<attribute name=\"a\" displayName=\"\" dataSource=\"\" kdnDataSource=\"KdnList\" kdnAttrInfo=\"\"/>"));
  std::unique_ptr<KDNSchemaAttribute> pKdnDef(Read<KDNSchemaAttribute>(
      "<kdnAttribute name=\"a\" displayName=\"From KDN\" dataSource=\"KdnDs\" kdnAttrInfo=\"KdnTag\"/>"));
  std::unique_ptr<KDNSchemaFormAttr> pAttr(Read<KDNSchemaFormAttr>("<formAttribute name=\"a\"/>"));

  // Nothing attached: the own (empty) texts.
  EXPECT_EQ(pAttr->GetDisplayName(), "");
  EXPECT_EQ(pAttr->GetDataSourceName(), "");
  EXPECT_EQ(pAttr->GetKdnAttrInfo(), "");

  // Only the KDN definition: display name and data source from it, but never
  // its tag.
  pAttr->SetDefaultKdnAttrValuesPtr(pKdnDef.get());
  EXPECT_EQ(pAttr->GetDisplayName(), "From KDN");
  EXPECT_EQ(pAttr->GetDataSourceName(), "KdnDs");
  EXPECT_EQ(pAttr->GetKdnAttrInfo(), "");

  // Both: the schema-attribute definition answers, even with an empty text;
  // the tag goes on to the KDN definition.
  pAttr->SetDefaultAttrValuesPtr(pAttrDef.get());
  // The own display name is empty, so the schema-attribute definition is asked. Its text is empty
  // too, and that is the answer: "From KDN" is no longer reached once this definition is attached.
  EXPECT_EQ(pAttr->GetDisplayName(), "");
  // The definition has an empty dataSource and so answers with its kdnDataSource "KdnList". The
  // "KdnDs" of the other definition is not used.
  EXPECT_EQ(pAttr->GetDataSourceName(), "KdnList");
  // For the tag an empty text does not end the search. The attribute and the first definition have
  // none, so "KdnTag" is taken, which was out of reach while the KDN definition was attached
  // alone.
  EXPECT_EQ(pAttr->GetKdnAttrInfo(), "KdnTag");

  // Own texts win; re-reading detaches the definitions.
  std::unique_ptr<KDNSchemaFormAttr> pOwn(
      Read<KDNSchemaFormAttr>("<formAttribute name=\"a\" displayName=\"Own\" kdnDataSource=\"OwnDs\" kdnAttrInfo=\"T\"/>"));
  pOwn->SetDefaultAttrValuesPtr(pAttrDef.get());
  EXPECT_EQ(pOwn->GetDisplayName(), "Own");
  // A form attribute without dataSource takes its own kdnDataSource before any definition is
  // asked.
  EXPECT_EQ(pOwn->GetDataSourceName(), "OwnDs");
  EXPECT_EQ(pOwn->GetKdnAttrInfo(), "T");
  ASSERT_EQ(S_OK, pOwn->InitFromElement(KDNSchemaElementsTest::Parse("<formAttribute name=\"a\"/>")));
  EXPECT_EQ(pOwn->GetDefaultAttrValuesPtr(), nullptr);
  // A definition still attached would give "KdnList" here. Whoever reads an attribute again has to
  // attach its definitions again.
  EXPECT_EQ(pOwn->GetDataSourceName(), "");
}

TEST(SchemaFormAttrs, OneDirectDataSourceChildBecomesTheInlineDataSource) {
  std::unique_ptr<KDNSchemaFormAttr> pAttr(Read<KDNSchemaFormAttr>(
      "<formAttribute name=\"state\" dataSource=\"Named\"><dataSource name=\"Inline\" type=\"ValueList\">"
      "<value name=\"a\"/><value name=\"b\"/></dataSource></formAttribute>"));
  // The name comes from the dataSource attribute and the pointer from the child element. Both can
  // be present with different names, and neither replaces the other.
  EXPECT_EQ(pAttr->GetDataSourceName(), "Named");
  ASSERT_NE(pAttr->GetDataSourcePtr(), nullptr);
  EXPECT_EQ(pAttr->GetDataSourcePtr()->GetName(), "Inline");
  EXPECT_EQ(pAttr->GetDataSourcePtr()->GetValuesCount(), 2);

  // Two direct children, or one holding another: the reading fails, and
  // nothing it built is left behind (the sanitizers watch the frees).
  struct Case {
    const char* xml;
    const char* error;
  } const cases[] = {
      {"<formAttribute name=\"s\"><dataSource name=\"x\"/><dataSource name=\"y\"/></formAttribute>",
       "AssertionFailedERR_1003 DirectDataSources.Size() <= 1"},
      {"<formAttribute name=\"s\"><dataSource name=\"x\"><dataSource name=\"y\"/></dataSource></formAttribute>",
       "AssertionFailedERR_1003 DataSources.Size() == 1"},
      {"<formAttribute name=\"s\"><dataSource name=\"x\" type=\"ValueList\"><value/></dataSource>"
       "<x><dataSource name=\"deeper\"/></x></formAttribute>",
       "AssertionFailedERR_1003 DataSources.Size() == 1"},
  };
  for (const auto& c : cases) {
    // When the loop starts, the attribute still holds the inline data source read above. The null
    // pointer after the first failure shows that a failed reading drops the old data source as
    // well as the new one.
    const HRESULT hr = pAttr->InitFromElement(KDNSchemaElementsTest::Parse(c.xml));
    EXPECT_EQ(ErrorOrNone(hr), c.error) << c.xml;
    EXPECT_EQ(pAttr->GetDataSourcePtr(), nullptr) << c.xml;
  }
}

TEST(SchemaFormAttrs, LengthsWriteNothingWithoutACurrentSchema) {
  std::unique_ptr<KDNSchemaFormAttr> pAttr(
      Read<KDNSchemaFormAttr>("<formAttribute name=\"a\" visibleLength=\"20\" allowedLength=\"30\"/>"));
  // The marker -7 is no length, so finding it again proves that nothing was written. Even the
  // attribute's own lengths 20 and 30 are not handed out while no schema is current, so callers
  // have to give their variables a value first.
  int Visible = -7, Allowed = -7;
  pAttr->GetVisibleAndAllowedLength(&Visible, &Allowed);
  EXPECT_EQ(Visible, -7);
  EXPECT_EQ(Allowed, -7);
}

// ---- attribute definitions ----

TEST(SchemaAttributes, FlagsTakeTrueInAnyLetterCaseAndDataSourceFallsBack) {
  // The word "true" counts in any letter case but has to stand alone: " true" with a leading blank
  // is false, and so are "1" and "yes".
  struct Case {
    const char* text;
    unsigned char flag;
  } const cases[] = {{"true", 1}, {"TRUE", 1}, {"True", 1}, {"false", 0}, {"1", 0}, {"yes", 0}, {"", 0}, {" true", 0}};
  // One object takes all the cases in turn. After "True" has set the flags, the reading with
  // "false" has to clear them, so a flag left over from an earlier reading would be noticed.
  std::unique_ptr<KDNSchemaAttribute> pAttr(Read<KDNSchemaAttribute>("<attribute/>"));
  for (const auto& c : cases) {
    CATIDOMElement_var spElement = KDNSchemaElementsTest::Parse("<attribute name=\"a\"/>");
    for (const char* flag : {"isFileName", "isPartNumber", "autoName", "isDerived"}) spElement->SetAttribute(flag, c.text);
    ASSERT_EQ(S_OK, pAttr->InitFromElement(spElement));
    EXPECT_EQ(pAttr->GetIsFileName(), c.flag) << c.text;
    EXPECT_EQ(pAttr->GetIsPartNumber(), c.flag) << c.text;
    EXPECT_EQ(pAttr->GetAutoName(), c.flag) << c.text;
    EXPECT_EQ(pAttr->GetIsDerived(), c.flag) << c.text;
  }
  std::unique_ptr<KDNSchemaAttribute> pBoth(Read<KDNSchemaAttribute>(
      "<attribute name=\"a\" displayName=\"A\" dataSource=\"Ds\" kdnDataSource=\"KDs\" kdnAttrInfo=\"Tag\"/>"));
  // With both names present dataSource wins over kdnDataSource. The reading after it leaves
  // dataSource out and gets "KDs".
  EXPECT_EQ(pBoth->GetDataSourceName(), "Ds");
  EXPECT_EQ(pBoth->GetDisplayName(), "A");
  EXPECT_EQ(pBoth->GetKdnAttrInfoString(), "Tag");
  ASSERT_EQ(S_OK,
            pBoth->InitFromElement(KDNSchemaElementsTest::Parse("<attribute name=\"a\" kdnDataSource=\"KDs\"/>")));
  EXPECT_EQ(pBoth->GetDataSourceName(), "KDs");
  EXPECT_EQ(pBoth->GetDisplayName(), "");
  // An attribute definition is read without error even when its name is empty, unlike a form. The
  // empty data source name shows that "KDs" from the reading before is gone.
  ASSERT_EQ(S_OK, pBoth->InitFromElement(KDNSchemaElementsTest::Parse("<attribute name=\"\"/>")));
  EXPECT_EQ(pBoth->GetDataSourceName(), "");
}

}  // namespace
