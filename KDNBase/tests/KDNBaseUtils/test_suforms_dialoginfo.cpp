// Dialog information sent by the server: attribute-value objects of value
// containers and new forms, from dialog elements and from strings, good and
// malformed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaUtil.h"
#include "KDNSuFormsTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_schema_test::ErrorOf;
using kdn_schema_test::Narrow;

namespace {

// Checks how dialog information from the server becomes attribute-value nodes and new forms, each
// from a parsed element and from a raw string. SetUp puts a fake global object in place whose node
// container makes the nodes, records them and can be told to fail. The tests feed in good,
// misshapen and broken XML and compare a short description of the result or the error. Output
// pointers are preset to something other than null, so a failure has to clear them. Forms belong
// to the caller, and the tests delete them.
class SuFormsDialogInfoTest : public KDNSuFormsTest {
 protected:
  void SetUp() override {
    KDNSuFormsTest::SetUp();
    // The raw pointer is kept next to the handler because only the fake class has the failure
    // switches and the list of created nodes.
    m_pCont = KDNSuFormsNodeCont::New();
    m_spCont = KDNSuFormsHold<KDNIPdmNodeCont_var>(m_pCont);
    KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
    // The code under test reaches the fake container through the global object, so the container
    // is set here before the global object is put in place.
    pGlobal->m_spPdmNodeCont = m_spCont;
    m_spGlobal = KDNSuFormsHold<KDNIGlobal_var>(pGlobal);
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_spGlobal);
  }
  void TearDown() override {
    // Withdrawn first, so that the fake global object is no longer in use when the handlers below
    // let go of it and of its container.
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    m_spGlobal = NULL_var;
    m_spCont = NULL_var;
    KDNSuFormsTest::TearDown();
  }

  // The key of the node behind the attributes, and the text of its "o"
  // element's first "a" ("<none>" without one).
  static std::string Describe(const KDNINodeAttributes_var& spAttributes) {
    if (!spAttributes) return "null";
    CATUnicodeString usKey;
    spAttributes->GetKey(&usKey);
    CATIDOMElement_var spObject;
    spAttributes->GetXmlElement(&spObject);
    CATUnicodeString usTag;
    // Without an element the tag stays empty and the text part says so, which keeps the helper
    // usable on any node.
    if (!!spObject) spObject->GetTagName(usTag);
    // Gives key, tag and text separated by blanks, for example "dlgValues-Key o Bolt".
    return Narrow(usKey) + " " + Narrow(usTag) + " " + KDNSuFormsTextOf(spObject, "a");
  }

  // The parser's error without its position and message.
  static std::string ParserErrorKeyOnly(const std::string& Error) {
    // Only the part before the first blank is stable enough to compare. The blank belongs to the
    // test, so a longer number such as "ParseError_12" would not match.
    const std::string Key = "CATXMLParser.ParseError_1";
    return Error.rfind(Key + " ", 0) == 0 ? Key : Error;
  }

  // Does not own the container: valid only as long as m_spCont holds it.
  KDNSuFormsNodeCont* m_pCont = nullptr;
  KDNIPdmNodeCont_var m_spCont;
  KDNIGlobal_var m_spGlobal;
};

// ---- attribute-value objects from strings -----------------------------------------------------

TEST_F(SuFormsDialogInfoTest, AttributeValueObjectsFromStrings) {
  struct Row {
    const char* pcInfo;
    const char* pcTag;
    std::string Result;  // Describe(...) on success, else the error ("" for a plain failure)
  };
  // Expected when the string is well-formed but does not hold exactly one container with exactly
  // one object directly in it.
  const std::string NoContainer = "HResultFailedERR_1001 GetNewAttrValueObjFromDialogInfoString";
  // The parse adds no error of its own: the failure names it.
  const std::string NotXml = "HResultFailedERR_1001 KDNXmlUtil::GetDomDocumentFromXmlString";
  // The input is a fragment, not a document: several elements may stand side by side, and an empty
  // string or plain text is well-formed but has no container. That is also why an XML declaration
  // is refused. The key is made from the tag, "ctrlValues" giving "ctrlValues-Key". Text is
  // decoded once, so "&amp;amp;" ends as "&amp;".
  const std::vector<Row> Rows = {
      // Good strings.
      {"<ctrlValues><o/></ctrlValues>", "ctrlValues", "ctrlValues-Key o <none>"},
      {"<form name=\"F\"/><dlgValues><o><a name=\"t\">Bolt</a></o></dlgValues><ctrlValues><o/></ctrlValues>",
       "dlgValues", "dlgValues-Key o Bolt"},
      // Text is decoded once by the parser, and only once.
      {"<ctrlValues><o><a name=\"t\">A &amp;amp; B &lt;C&gt;</a></o></ctrlValues>", "ctrlValues",
       "ctrlValues-Key o A &amp; B <C>"},
      {"<ctrlValues><o><a name=\"t\"><![CDATA[1 < 2 & 3]]></a></o></ctrlValues>", "ctrlValues",
       "ctrlValues-Key o 1 < 2 & 3"},
      {"<ctrlValues><o><a name=\"Größe\">Ø 12 – µm</a></o></ctrlValues>", "ctrlValues",
       "ctrlValues-Key o Ø 12 – µm"},
      {"  <ctrlValues>\n <o/> </ctrlValues>\n", "ctrlValues", "ctrlValues-Key o <none>"},
      // Wrong shape: no, several or misplaced containers and objects.
      {"<ctrlValues><o/></ctrlValues>", "dlgValues", NoContainer},
      {"<ctrlValues><o/><o/></ctrlValues>", "ctrlValues", NoContainer},
      {"<ctrlValues><x><o/></x></ctrlValues>", "ctrlValues", NoContainer},
      {"<ctrlValues/>", "ctrlValues", NoContainer},
      {"<ctrlValues><o/></ctrlValues><ctrlValues><o/></ctrlValues>", "ctrlValues", NoContainer},
      {"<dlg><ctrlValues><o/></ctrlValues></dlg>", "ctrlValues", NoContainer},
      {"", "ctrlValues", NoContainer},
      {"ctrlValues", "ctrlValues", NoContainer},
      // A string wrapped whole in a CDATA section is text, not elements.
      {"<![CDATA[<ctrlValues><o/></ctrlValues>]]>", "ctrlValues", NoContainer},
      {"<![CDATA[<ctrlValues><o/></ctrlValues>]]><![CDATA[x]]>", "ctrlValues", NoContainer},
      // No well-formed XML.
      {"<ctrlValues><o></ctrlValues>", "ctrlValues", NotXml},
      {"<ctrlValues><o/>", "ctrlValues", NotXml},
      {"</ctrlValues>", "ctrlValues", NotXml},
      {"<ctrlValues><o/></ctrlValues></responseDialog><responseDialog><ctrlValues><o/></ctrlValues>",
       "ctrlValues", NotXml},
      {"</responseDialog>", "ctrlValues", NotXml},
      {"<!-- <ctrlValues><o/></ctrlValues>", "ctrlValues", NotXml},
      {"<![CDATA[<ctrlValues><o/></ctrlValues>", "ctrlValues", NotXml},
      {"<?xml version=\"1.0\"?><ctrlValues><o/></ctrlValues>", "ctrlValues", NotXml},
      {"<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><ctrlValues><o>&e;</o></ctrlValues>", "ctrlValues",
       NotXml},
      {"<ctrlValues><o>&unknown;</o></ctrlValues>", "ctrlValues", NotXml},
      {"<ctrlValues><o a=\"1\" a=\"2\"/></ctrlValues>", "ctrlValues", NotXml},
      {"<ctrl Values><o/></ctrl Values>", "ctrlValues", NotXml},
      {"<ctrlValues><o/></ctrlValues>&", "ctrlValues", NotXml},
      // An empty tag.
      {"<ctrlValues><o/></ctrlValues>", "", "AssertionFailedERR_1003 usTag != \"\""},
  };
  for (const Row& row : Rows) {
    // The handler already holds a node, so a failing call must clear it and cannot pass by merely
    // leaving it alone.
    KDNINodeAttributes_var spAttributes = KDNSuFormsHold<KDNINodeAttributes_var>(KDNSuFormsNode::New("old"));
    const HRESULT hr = KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(CATUnicodeString(row.pcInfo),
                                                                             row.pcTag, &spAttributes);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(row.Result, Describe(spAttributes)) << row.pcInfo;
    } else {
      // Parser errors are cut to their key, as their position and wording differ from input to
      // input. Other errors are compared whole.
      EXPECT_EQ(row.Result, ParserErrorKeyOnly(ErrorOf(hr))) << row.pcInfo;
      EXPECT_TRUE(!spAttributes) << row.pcInfo;
    }
  }
  // No node was entered in the session's container.
  for (const auto& created : m_pCont->m_Created) EXPECT_FALSE(created.second) << created.first;
}

TEST_F(SuFormsDialogInfoTest, EveryCutOfAGoodStringGivesACleanAnswer) {
  // Each prefix and each string with one character left out: either the
  // whole answer or a failure that hands nothing out.
  const std::string Good =
      "<form name=\"F\"><formAttribute name=\"a\"/></form>"
      "<ctrlValues><o><a name=\"t\">x &amp; <![CDATA[<y>]]></a></o></ctrlValues>";
  std::vector<std::string> Cuts;
  // Two strings for each position: the first i characters, and the whole string without character
  // i. Position 0 gives an empty string and one without its opening bracket. The uncut string
  // itself is not among them.
  for (size_t i = 0; i < Good.size(); i++) {
    Cuts.push_back(Good.substr(0, i));
    Cuts.push_back(Good.substr(0, i) + Good.substr(i + 1));
  }
  int iSucceeded = 0;
  for (const std::string& Cut : Cuts) {
    KDNINodeAttributes_var spAttributes;
    HRESULT hr = KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(CATUnicodeString(Cut.c_str()), "ctrlValues",
                                                                       &spAttributes);
    // Success and a node must come together: no success without a node, and no node left over from
    // a failure.
    EXPECT_EQ(SUCCEEDED(hr), !!spAttributes) << Cut;
    if (SUCCEEDED(hr)) {
      iSucceeded++;
      // 17 is the length of "ctrlValues-Key o ". Only this much is compared, because a cut inside
      // the text still parses and gives a different text.
      EXPECT_EQ("ctrlValues-Key o ", Describe(spAttributes).substr(0, 17)) << Cut;
    }
    // A marker that is not null and must never be used as a form. The call has to replace it, with
    // a form on success and with null on failure.
    KDNSchemaForm* pForm = reinterpret_cast<KDNSchemaForm*>(0x1);
    hr = KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(CATUnicodeString(Cut.c_str()), "Part", &pForm);
    EXPECT_EQ(SUCCEEDED(hr), pForm != nullptr) << Cut;
    // Frees the form of a successful cut; for a failed one the pointer is null and delete does
    // nothing.
    delete pForm;
  }
  // Guards the loop itself: if each cut failed, the checks on good answers would never have run.
  // Leaving out the "x" of the text, for instance, still gives a good string.
  EXPECT_GT(iSucceeded, 0);
}

TEST_F(SuFormsDialogInfoTest, EveryCallMakesANewNodeThatTheContainerDoesNotKeep) {
  const CATUnicodeString usInfo("<ctrlValues><o><a name=\"t\">x</a></o></ctrlValues>");
  KDNINodeAttributes_var spFirst, spSecond;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(usInfo, "ctrlValues", &spFirst));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(usInfo, "ctrlValues", &spSecond));
  // Same input, same description, but two separate nodes: the result of an earlier call is not
  // handed out again.
  EXPECT_FALSE(spFirst == spSecond);
  EXPECT_EQ(Describe(spFirst), Describe(spSecond));
  ASSERT_EQ(2u, m_pCont->m_Created.size());
  for (const auto& created : m_pCont->m_Created) {
    // Both nodes have the same key. As neither is entered in the container, they cannot get in
    // each other's way there.
    EXPECT_EQ("ctrlValues-Key", created.first);
    EXPECT_FALSE(created.second);
  }
  // The object's element outlives the parsed string's document handle.
  EXPECT_EQ("ctrlValues-Key o x", Describe(spFirst));
}

TEST_F(SuFormsDialogInfoTest, AttributeValueObjectsFromDialogElements) {
  // One dialog inside an outer element, so that the same containers are direct children of the one
  // and grandchildren of the other.
  CATIDOMElement_var spDialog = KDNSuFormsParse(
      "<dialogs><dialog key=\"k\" class=\"Part\"><form name=\"F\"/>"
      "<dlgValues><o><a name=\"t\">v</a></o></dlgValues><ctrlValues><o/></ctrlValues></dialog></dialogs>");
  ASSERT_TRUE(!!spDialog);
  CATIDOMElement_var spInner;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spDialog, "dialog", &spInner, TRUE));

  KDNINodeAttributes_var spAttributes;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(spInner, "dlgValues", &spAttributes));
  EXPECT_EQ("dlgValues-Key o v", Describe(spAttributes));
  // Containers are direct children of the dialog element only.
  HRESULT hr = KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(spDialog, "dlgValues", &spAttributes);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ("", ErrorOf(hr));  // a plain failure: no such container
  // The handler still held the node of the successful call above, so the failure must have cleared
  // it.
  EXPECT_TRUE(!spAttributes);

  EXPECT_EQ("NoInterfaceERR_1002 spIDOMElementOnDialog",
            ErrorOf(KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(CATIDOMElement_var(), "dlgValues",
                                                                          &spAttributes)));
  EXPECT_EQ("AssertionFailedERR_1003 pspINodeAttributes != NULL",
            ErrorOf(KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(spInner, "dlgValues", nullptr)));
}

TEST_F(SuFormsDialogInfoTest, NodeContainerFailures) {
  const CATUnicodeString usInfo("<ctrlValues><o/></ctrlValues>");
  struct Row {
    bool bFailCreate, bCreateThing, bRefuseXmlElement;
    std::string Error;
  };
  // Each row breaks one step, in the order of the work: creating the node, getting its attribute
  // interface, and giving it the XML element. The second row's container creates an object without
  // that interface.
  const std::vector<Row> Rows = {
      {true, false, false, "HResultFailedERR_1001 spIPdmNodeCont->CreatePdmObjNode"},
      {false, true, false, "NoInterfaceERR_1002 spINodeAttributes"},
      {false, false, true, "HResultFailedERR_1001 spINodeAttributes->SetXmlElement"},
  };
  for (const Row& row : Rows) {
    // The container is shared by the rows. All three switches are set each time, so the failure of
    // one row does not carry over to the next.
    m_pCont->m_bFailCreate = row.bFailCreate;
    m_pCont->m_bCreateThing = row.bCreateThing;
    m_pCont->m_bRefuseXmlElement = row.bRefuseXmlElement;
    // Holds the same content as usInfo inside a root element, so the element and the string
    // variant can be expected to give the same error.
    CATIDOMElement_var spRoot = KDNSuFormsParse("<responseDialog>" + std::string("<ctrlValues><o/></ctrlValues>") +
                                                "</responseDialog>");
    KDNINodeAttributes_var spAttributes;
    EXPECT_EQ(row.Error, ErrorOf(KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(spRoot, "ctrlValues",
                                                                                       &spAttributes)));
    EXPECT_TRUE(!spAttributes);
    // The string variant passes the error on.
    EXPECT_EQ(row.Error, ErrorOf(KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(usInfo, "ctrlValues",
                                                                                       &spAttributes)));
  }
}

// ---- new forms -------------------------------------------------------------------------------

TEST_F(SuFormsDialogInfoTest, NewFormsFromDialogElements) {
  struct Row {
    const char* pcDialog;
    std::string Result;  // "name|context|element count" or the error ("" for a plain failure)
  };
  // The result reads name, context, number of elements: "F|Part|2" is form F of class Part with
  // two attributes. The context is the text of the class attribute, and an empty class counts as
  // given while a missing one does not. No form at all is a plain failure, but two forms are an
  // error of the parse, even at different depths.
  const std::vector<Row> Rows = {
      {"<dialog class=\"Part\"><form name=\"F\" info=\"i\"><formAttribute name=\"a\"/><formAttribute name=\"b\"/>"
       "</form></dialog>",
       "F|Part|2"},
      // The form may lie at any depth.
      {"<dialog class=\"Part BOM\"><x><y><form name=\"Deep\"/></y></x></dialog>", "Deep|Part BOM|0"},
      {"<dialog class=\"\"><form name=\"F\"/></dialog>", "F||0"},
      {"<dialog class=\"Part\"><dlgValues><o/></dlgValues></dialog>", ""},
      {"<dialog class=\"Part\"><form name=\"A\"/><x><form name=\"B\"/></x></dialog>",
       "HResultFailedERR_1001 KDNSchemaXmlUtil::ParseElement"},
      // A form without class comes with the failure, and the caller owns it.
      {"<dialog key=\"k\"><form name=\"F\"><formAttribute name=\"a\"/></form></dialog>",
       "AssertionFailedERR_1003 bHasClass -> form F"},
  };
  for (const Row& row : Rows) {
    CATIDOMElement_var spDialog = KDNSuFormsParse(row.pcDialog);
    ASSERT_TRUE(!!spDialog) << row.pcDialog;
    // The marker makes sure that the pointer is written in each case, since the code below deletes
    // whatever is not null.
    KDNSchemaForm* pForm = reinterpret_cast<KDNSchemaForm*>(0x1);
    const HRESULT hr = KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(spDialog, &pForm);
    if (SUCCEEDED(hr)) {
      ASSERT_NE(nullptr, pForm);
      EXPECT_EQ(row.Result, Narrow(pForm->GetName()) + "|" + Narrow(pForm->GetContext()) + "|" +
                                std::to_string(pForm->GetFormElementCount()))
          << row.pcDialog;
      delete pForm;
    } else {
      std::string Result = ErrorOf(hr);
      // A failure may still hand out a form, as for the dialog without a class. It has to be
      // deleted here like one from a successful call, and its name is added to the text so that
      // the table can expect it.
      if (pForm) {
        Result += " -> form " + Narrow(pForm->GetName());
        delete pForm;
      }
      EXPECT_EQ(row.Result, Result) << row.pcDialog;
    }
  }
  KDNSchemaForm* pForm = nullptr;
  EXPECT_EQ("NoInterfaceERR_1002 spIDOMElementOnDialog",
            ErrorOf(KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(CATIDOMElement_var(), &pForm)));
  // The element has a class but no form; the null pointer is reported and not the missing form.
  EXPECT_EQ("AssertionFailedERR_1003 ppNewSchemaForm != NULL",
            ErrorOf(KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(KDNSuFormsParse("<d class=\"P\"/>"),
                                                                        nullptr)));
}

TEST_F(SuFormsDialogInfoTest, AFormThatCannotBeReadIsFreed) {
  // "name" is required: the parse frees the form and passes its error on.
  CATIDOMElement_var spDialog = KDNSuFormsParse("<dialog class=\"Part\"><form info=\"x\"/></dialog>");
  KDNSchemaForm* pForm = reinterpret_cast<KDNSchemaForm*>(0x1);
  const HRESULT hr = KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(spDialog, &pForm);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE("", ErrorOf(hr));
  // Unlike the form without a class, an unreadable one is not handed out, so there is nothing to
  // delete.
  EXPECT_EQ(nullptr, pForm);
}

TEST_F(SuFormsDialogInfoTest, NewFormsFromStrings) {
  struct Row {
    const char* pcInfo;
    const char* pcClass;
    std::string Result;
  };
  // Here the class comes as an argument, and an empty one is an error, although an empty class
  // attribute on a dialog element is accepted. A string without a form names the failing call,
  // where the element variant fails without an error.
  const std::vector<Row> Rows = {
      {"<form name=\"F\"><formAttribute name=\"a\"/></form><ctrlValues><o/></ctrlValues>", "Part", "F|Part|1"},
      {"<ctrlValues><o/></ctrlValues>", "Part", "HResultFailedERR_1001 GetNewSchemaFormFromDialogInfoString"},
      {"<form name=\"F\">", "Part", "HResultFailedERR_1001 KDNXmlUtil::GetDomDocumentFromXmlString"},
      {"<form name=\"F\"/>", "", "AssertionFailedERR_1003 usClass != \"\""},
  };
  for (const Row& row : Rows) {
    KDNSchemaForm* pForm = reinterpret_cast<KDNSchemaForm*>(0x1);
    const HRESULT hr =
        KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(CATUnicodeString(row.pcInfo), row.pcClass, &pForm);
    if (SUCCEEDED(hr)) {
      ASSERT_NE(nullptr, pForm);
      EXPECT_EQ(row.Result, Narrow(pForm->GetName()) + "|" + Narrow(pForm->GetContext()) + "|" +
                                std::to_string(pForm->GetFormElementCount()));
      delete pForm;
    } else {
      EXPECT_EQ(row.Result, ParserErrorKeyOnly(ErrorOf(hr))) << row.pcInfo;
      // In these rows a failure leaves no form, so only the success branch has something to
      // delete.
      EXPECT_EQ(nullptr, pForm) << row.pcInfo;
    }
  }
}

TEST_F(SuFormsDialogInfoTest, ANewFormIsCompletedFromTheSchema) {
  // Parsing a form needs no schema, but filling in its defaults below looks up "corrpart" in class
  // Part of the test schema.
  UseTestSchema();
  CATIDOMElement_var spDialog = KDNSuFormsParse(
      "<dialog class=\"Part\"><form name=\"Server\"><formAttribute name=\"corrpart\"/>"
      "<kdnFormAttribute name=\"NoSuchKdnAttribute\"/></form></dialog>");
  KDNSchemaForm* pNewForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(spDialog, &pNewForm));
  // Takes ownership at once, so the form is also freed when one of the ASSERTs below ends the test
  // early.
  std::unique_ptr<KDNSchemaForm> Form(pNewForm);
  ASSERT_NE(nullptr, pNewForm);
  KDNSchemaFormElement* pElement = nullptr;
  // Form elements count from 1, so this is "corrpart", the first attribute of the form.
  ASSERT_EQ(S_OK, Form->GetFormElementPtr(1, &pElement));
  KDNSchemaFormAttr* pFormAttr = nullptr;
  ASSERT_EQ(S_OK, pElement->GetAttributeElement(&pFormAttr));
  ASSERT_NE(nullptr, pFormAttr);
  // Empty before the completion, which shows that the value checked at the end comes from the
  // schema and not from the server's form.
  EXPECT_EQ("", Narrow(pFormAttr->GetKdnAttrInfo()));
  // The unknown program attribute fails its link; the form is completed as
  // far as it goes and the call succeeds.
  EXPECT_EQ(S_OK, KDNSchemaUtil::SetAllFormAttributeDefaultValues(Form.get()));
  EXPECT_EQ("Corresponding part", Narrow(pFormAttr->GetDisplayName()));
  EXPECT_EQ("CorrespondingPart", Narrow(pFormAttr->GetKdnAttrInfo()));
}

}  // namespace
