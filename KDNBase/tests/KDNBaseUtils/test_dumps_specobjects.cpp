// Dumps of feature objects: who an object is, and its attributes with
// the objects they point to, each object expanded once per dump.

#include <gtest/gtest.h>

#include <string>

#include "KDNDumpTestSupport.h"
#include "KDNSpecObjectTraceUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Pad.1 points to Sketch.1 and back; Sketch.1 also holds one attribute of
// every value type and pointers that lead nowhere. Pad.1 lies in Body.1,
// which lies in Part1.
class KDNDumpSpecObjectsTest : public KDNDumpTest {
 protected:
  // Order matters here: the document comes first because each New takes it, and Part1 and Body.1
  // exist before they are named as fathers. The raw pointers are for filling the fakes; the
  // handlers made from them by Hold are what the dumps take and what keeps the objects referenced
  // during the test.
  void SetUp() override {
    KDNDumpTest::SetUp();
    pDocument = KDNDumpFakePartDoc::New("/data/Bolt.CATPart", "Bolt.CATPart");
    spDocument = Hold<CATBaseUnknown_var>(pDocument);
    pPart = KDNDumpFakeSpecObject::New("Part1", "Part1", pDocument);
    spPart = Hold<CATISpecObject_var>(pPart);
    pBody = KDNDumpFakeSpecObject::New("Body.1", "PartBody", pDocument);
    spBody = Hold<CATISpecObject_var>(pBody);
    pBody->m_pFather = pPart;
    pPad = KDNDumpFakeSpecObject::New("Pad.1", "Pad", pDocument);
    spPad = Hold<CATISpecObject_var>(pPad);
    pPad->m_pFather = pBody;
    pSketch = KDNDumpFakeSpecObject::New("Sketch.1", "Sketch", pDocument);
    spSketch = Hold<CATISpecObject_var>(pSketch);
    spExternal = Hold<CATBaseUnknown_var>(KDNDumpFakeLinkable::New(pDocument));

    // Together with Owner below this closes a cycle. A dump that did not remember the objects it
    // met would never end, and reference counting alone would not free the pair, so TearDown has
    // to clear both.
    pPad->Add("Sketch", "SpecObject", tk_specobject).m_Objects = {spSketch};
    pSketch->Add("Owner", "SpecObject", tk_specobject).m_Objects = {spPad};
    // The reference returned by Add is finished with before the next Add, so nothing here depends
    // on it staying valid once more attributes are added. Ratio below is handled the same way.
    KDNDumpFakeSpecObject::Attribute& Length = pSketch->Add("Length", "Integer", tk_integer);
    Length.m_Integers = {20};
    Length.m_iQuality = sp_IN;
    // In list attributes entry 0 is a placeholder that the dump skips, because list items count
    // from 1: {0, 1, 2} is written as [1] [2]. Single values do use entry 0, as Length does with
    // its 20.
    pSketch->Add("Sizes", "List of integer", tk_list, tk_integer).m_Integers = {0, 1, 2};
    KDNDumpFakeSpecObject::Attribute& Ratio = pSketch->Add("Ratio", "Real", tk_double);
    Ratio.m_Reals = {0.5};
    Ratio.m_iQuality = sp_OUT;
    pSketch->Add("Tags", "List of string", tk_list, tk_string).m_Strings = {"", "x", "y"};
    pSketch->Add("Label", "String", tk_string).m_Strings = {"sketch"};
    // Quality 3 has no name in the dump, so nothing follows "Quality:". Attributes that set no
    // quality are written as sp_NEUTRAL.
    pSketch->Add("Flag", "Boolean", tk_boolean).m_iQuality = 3;
    // Ext has a binary name but no object, which gives DocumentName:? and length 3. Ext2 is the
    // reverse: its object supplies the document path and the length is 0.
    pSketch->Add("Ext", "External", tk_external).m_Binary = {1, 2, 3};
    pSketch->Add("Ext2", "External", tk_external).m_Objects = {spExternal};
    pSketch->Add("Refs", "List of SpecObject", tk_list, tk_specobject).m_Objects = {NULL_var, spPad, NULL_var};
    // Kind 9 is one the dump has no name for, so it writes ERROR and still returns S_OK. Nested
    // shows the same for the element kind of a list: a list of lists becomes "tk_list of ERROR".
    pSketch->Add("Odd", "Whatever", static_cast<CATAttrKind>(9));
    pSketch->Add("Nested", "List of lists", tk_list, tk_list);
    pSketch->Add("Base", "Component", tk_component).m_Objects = {spPad};
    pSketch->Add("Members", "List of Components", tk_list, tk_component).m_Objects = {NULL_var, spSketch};
    // Item 1 exists but is no feature object, so it is reported as NULL_var just like an empty
    // item; item 2 is Pad.1, already in the list of objects met.
    pSketch->Add("Links", "List of External", tk_list, tk_external).m_Objects = {NULL_var, spExternal, spPad};
  }

  void TearDown() override {
    // Break the cycle of the two objects, and empty both lists of objects met.
    pPad->Clear();
    pSketch->Clear();
    // Part1 has no attributes, so dumping it at depth 0 empties the list and adds nothing new.
    // Each class needs its own call, since neither call touches the other's list.
    KDNTraceUtil::PrintSpecObjectAttributes(spPart, 1, 0);
    KDNSpecObjectTraceUtil::PrintSpecObjectAttributes(spPart, 1, 0);
    KDNDumpTest::TearDown();
  }

  KDNDumpFakePartDoc* pDocument = nullptr;
  KDNDumpFakeSpecObject *pPart = nullptr, *pBody = nullptr, *pPad = nullptr, *pSketch = nullptr;
  CATBaseUnknown_var spDocument, spExternal;
  CATISpecObject_var spPart, spBody, spPad, spSketch;
};

// Indices count objects in the order they are reached through attributes. The object the dump
// starts from is not entered, so Pad.1 is written twice: once as the start, then in full as index
// 2 when Owner leads back to it. Only there does its Sketch attribute meet index 1 and stop the
// descent. An attribute added in SetUp shifts the numbers of those after it.
const char* const kPadDump =
    "===> CATISpecObject: Component:KDNDumpFakeSpecObject Name:Pad.1 DisplayName:Pad\n"
    "Attribute 1: Name:Sketch Type:SpecObject InternalType:tk_specobject Quality:sp_NEUTRAL\n"
    "-> added attribute (index 1)\n"
    "\t===> CATISpecObject: Component:KDNDumpFakeSpecObject Name:Sketch.1 DisplayName:Sketch\n"
    "\tAttribute 1: Name:Owner Type:SpecObject InternalType:tk_specobject Quality:sp_NEUTRAL\n"
    "\t-> added attribute (index 2)\n"
    "\t\t===> CATISpecObject: Component:KDNDumpFakeSpecObject Name:Pad.1 DisplayName:Pad\n"
    "\t\tAttribute 1: Name:Sketch Type:SpecObject InternalType:tk_specobject Quality:sp_NEUTRAL\n"
    "\t\t-> attribute has already been processed (index 1)\n"
    "\tAttribute 2: Name:Length Type:Integer InternalType:tk_integer Quality:sp_IN Value:20\n"
    "\tAttribute 3: Name:Sizes Type:List of integer InternalType:tk_list of tk_integer Quality:sp_NEUTRAL "
    "Value:[1] [2] \n"
    "\tAttribute 4: Name:Ratio Type:Real InternalType:tk_double Quality:sp_OUT Value:0.5\n"
    "\tAttribute 5: Name:Tags Type:List of string InternalType:tk_list of tk_string Quality:sp_NEUTRAL "
    "Value:[x] [y] \n"
    "\tAttribute 6: Name:Label Type:String InternalType:tk_string Quality:sp_NEUTRAL Value:sketch\n"
    "\tAttribute 7: Name:Flag Type:Boolean InternalType:tk_boolean Quality:\n"
    "\tAttribute 8: Name:Ext Type:External InternalType:tk_external Quality:sp_NEUTRAL DocumentName:? "
    "BinaryNameLength:3\n"
    "\t-> attribute is NULL_var\n"
    "\tAttribute 9: Name:Ext2 Type:External InternalType:tk_external Quality:sp_NEUTRAL "
    "DocumentName:/data/Bolt.CATPart BinaryNameLength:0\n"
    "\t-> attribute is NULL_var\n"
    "\tAttribute 10: Name:Refs Type:List of SpecObject InternalType:tk_list of tk_specobject Quality:sp_NEUTRAL\n"
    "\tprinting list item [1]:\n"
    "\t-> attribute has already been processed (index 2)\n"
    "\tprinting list item [2]:\n"
    "\t-> attribute is NULL_var\n"
    "\tAttribute 11: Name:Odd Type:Whatever InternalType:ERROR Quality:sp_NEUTRAL\n"
    "\tAttribute 12: Name:Nested Type:List of lists InternalType:tk_list of ERROR Quality:sp_NEUTRAL\n"
    "\tAttribute 13: Name:Base Type:Component InternalType:tk_component Quality:sp_NEUTRAL\n"
    "\t-> attribute has already been processed (index 2)\n"
    "\tAttribute 14: Name:Members Type:List of Components InternalType:tk_list of tk_component Quality:sp_NEUTRAL\n"
    "\tprinting list item [1]:\n"
    "\t-> attribute has already been processed (index 1)\n"
    "\tAttribute 15: Name:Links Type:List of External InternalType:tk_list of tk_external Quality:sp_NEUTRAL\n"
    "\tprinting list item [1]:\n"
    "\t-> attribute is NULL_var\n"
    "\tprinting list item [2]:\n"
    "\t-> attribute has already been processed (index 2)\n";

TEST_F(KDNDumpSpecObjectsTest, AttributeDumpGolden) {
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintSpecObjectAttributes(spPad, 1, 0));
  EXPECT_EQ(kPadDump, Dump());
  // A second dump at depth 0 starts again with an empty list.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintSpecObjectAttributes(spPad, 1, 0));
  // Had the list survived the first dump, attribute 1 would read "already been processed (index
  // 1)" and Sketch.1 would not be expanded.
  EXPECT_EQ(kPadDump, Dump());
  // Without attributes only the header.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintSpecObjectAttributes(spSketch, 0, 2));
  // The second argument switches the attributes on or off; the third is the depth, written as that
  // many tabs, here two.
  EXPECT_EQ("\t\t===> CATISpecObject: Component:KDNDumpFakeSpecObject Name:Sketch.1 DisplayName:Sketch\n", Dump());

  // The second class writes the same dump without component names.
  EXPECT_EQ(S_OK, KDNSpecObjectTraceUtil::PrintSpecObjectAttributes(spPad, 1, 0));
  // Deriving the expected text from kPadDump keeps one golden text for both classes. The pattern
  // includes the class name, so the attribute type "Component" is left alone.
  const std::string expected =
      std::regex_replace(std::string(kPadDump), std::regex("Component:KDNDumpFakeSpecObject"), "Component:");
  EXPECT_EQ(expected, Dump());
}

TEST_F(KDNDumpSpecObjectsTest, EachClassKeepsItsOwnList) {
  // KDNTraceUtil's list now holds Sketch.1 (1) and Pad.1 (2).
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintSpecObjectAttributes(spPad, 1, 0));
  // The other class's list holds Pad.1 (1) and Sketch.1 (2).
  EXPECT_EQ(S_OK, KDNSpecObjectTraceUtil::PrintSpecObjectAttributes(spSketch, 1, 0));
  // The information dump leaves the lists alone.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintSpecObjectInfo(spPad, 0));
  // Reading the output also empties it, so the comparison below sees just the two dumps at depth
  // 1.
  Output();
  // Dumps below depth 0 go on with their class's list.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintSpecObjectAttributes(spPad, 1, 1));
  EXPECT_EQ(S_OK, KDNSpecObjectTraceUtil::PrintSpecObjectAttributes(spPad, 1, 1));
  // The same attribute of the same object gives index 1 in one class and 2 in the other, because
  // the first lists were filled from opposite ends of the cycle. A shared list would give equal
  // numbers.
  EXPECT_EQ(
      "\t===> CATISpecObject: Component:KDNDumpFakeSpecObject Name:Pad.1 DisplayName:Pad\n"
      "\tAttribute 1: Name:Sketch Type:SpecObject InternalType:tk_specobject Quality:sp_NEUTRAL\n"
      "\t-> attribute has already been processed (index 1)\n"
      "\t===> CATISpecObject: Component: Name:Pad.1 DisplayName:Pad\n"
      "\tAttribute 1: Name:Sketch Type:SpecObject InternalType:tk_specobject Quality:sp_NEUTRAL\n"
      "\t-> attribute has already been processed (index 2)\n",
      Dump());
}

TEST_F(KDNDumpSpecObjectsTest, AtLevelThreeTheNestedStepsTraceUnderTheirClassesNames) {
  StartTracing("ON3");
  struct Case {
    // Both functions have this signature, so one loop can run the same checks on either class.
    HRESULT (*Print)(const CATISpecObject_var&, unsigned char, int);
    const char* pcClass;
  };
  const Case Cases[] = {{&KDNTraceUtil::PrintSpecObjectAttributes, "KDNTraceUtil::"},
                        {&KDNSpecObjectTraceUtil::PrintSpecObjectAttributes, "KDNSpecObjectTraceUtil::"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcClass);
    EXPECT_EQ(S_OK, c.Print(spPad, 1, 0));
    const std::string text = Dump();
    EXPECT_TRUE(std::regex_search(text, std::regex(std::string(c.pcClass) + "PrintSpecObjectAttributes")));
    // The [^s] keeps the plural name from matching, so this proves that the step for a single
    // attribute is traced too. "KDNTraceUtil::" is not part of "KDNSpecObjectTraceUtil::", so
    // neither class can pass on the other's trace.
    EXPECT_TRUE(std::regex_search(text, std::regex(std::string(c.pcClass) + "PrintSpecObjectAttribute[^s]")));
    EXPECT_EQ(std::string::npos, text.find("KDNSpecAttrTexts"));
  }
}

TEST_F(KDNDumpSpecObjectsTest, ObjectInformationGolden) {
  CATFrmEditor FrmEditor(pDocument);
  // The current editor is a pointer to a local object, so it must be reset before the test
  // returns. The checks in between are EXPECT, which go on after a failure, so the reset is still
  // reached.
  CATFrmEditor::SetCurrentEditor(&FrmEditor);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintSpecObjectInfo(spPad, 0));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintSpecObjectInfo(spPad, 1));
  CATFrmEditor::SetCurrentEditor(nullptr);
  // Flag 0 gives the first line alone. Flag 1 repeats it, then follows the fathers upwards from
  // Pad.1 to Body.1 and Part1, and ends with the path and an empty line. DocumentName is the short
  // name here, whereas external attributes show the full path.
  EXPECT_EQ(
      "===> CATISpecObject: Component:KDNDumpFakeSpecObject Name:Pad.1 DisplayName:Pad DocumentName:Bolt.CATPart\n"
      "===> CATISpecObject: Component:KDNDumpFakeSpecObject Name:Pad.1 DisplayName:Pad DocumentName:Bolt.CATPart\n"
      "\tAggregating Parent: Component:KDNDumpFakeSpecObject Name:Body.1 DisplayName:PartBody\n"
      "\tAggregating Parent: Component:KDNDumpFakeSpecObject Name:Part1 DisplayName:Part1\n"
      "ComponentName:KDNDumpFakeSpecObject SpecObjectName:Pad.1 SpecObjectDisplayName:Pad\n"
      "\n",
      Dump());

  // Without a current editor there is no path.
  const HRESULT hr = KDNTraceUtil::PrintSpecObjectInfo(spPad, 1);
  EXPECT_EQ("AssertionFailedERR_1003 pFrmEditor != NULL", ErrorOf(hr));
}

TEST_F(KDNDumpSpecObjectsTest, FailuresEndTheDumps) {
  // A null object: the component name cannot be had.
  HRESULT hr = KDNTraceUtil::PrintSpecObjectAttributes(NULL_var, 1, 0);
  EXPECT_EQ("HResultFailedERR_1001 KDNInfoUtil::GetComponentName", ErrorOf(hr));
  EXPECT_EQ(
      "KDNInfoUtil::GetComponentName -> pBaseUnknown == NULL -> returning !\n"
      "KDNInfoUtil::GetComponentName : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n",
      Dump());
  EXPECT_EQ("HResultFailedERR_1001 KDNInfoUtil::GetComponentName",
            ErrorOf(KDNTraceUtil::PrintSpecObjectInfo(NULL_var, 0)));
  // This class writes no component name, so a null object gets past that step and fails on the
  // interface instead, with a different error from KDNTraceUtil.
  EXPECT_EQ("NoInterfaceERR_1002 spISpecObject",
            ErrorOf(KDNSpecObjectTraceUtil::PrintSpecObjectAttributes(NULL_var, 1, 0)));

  // An object outside any document.
  KDNDumpFakeSpecObject* pLoose = KDNDumpFakeSpecObject::New("Loose", "Loose", nullptr);
  CATISpecObject_var spLoose = Hold<CATISpecObject_var>(pLoose);
  // The document name belongs to the first line, so this fails even with flag 0, where no parents
  // or path are asked for.
  EXPECT_EQ("AssertionFailedERR_1003 (*ppDocument) != NULL",
            ErrorOf(KDNTraceUtil::PrintSpecObjectInfo(spLoose, 0)));

  // An external object without document ends the dump of every level.
  CATBaseUnknown_var spHomeless = Hold<CATBaseUnknown_var>(KDNDumpFakeLinkable::New(nullptr));
  // Ext3 becomes the last attribute of Sketch.1, which is itself reached through Pad.1, so the
  // failure arises one level down and has to travel up.
  pSketch->Add("Ext3", "External", tk_external).m_Objects = {spHomeless};
  Output();
  hr = KDNTraceUtil::PrintSpecObjectAttributes(spPad, 1, 0);
  EXPECT_EQ("AssertionFailedERR_1003 pDocument != NULL", ErrorOf(hr));
  const std::string text = Dump();
  // The assertion comes first, then one line per caller passing the failure on: the nested
  // object's dump, then the attribute step that led to it. The attributes written before the
  // failure stay in the text, hence a search instead of a full comparison.
  EXPECT_NE(std::string::npos,
            text.find("pDocument != NULL : assertion FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"
                      "PrintSpecObjectAttributes : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"
                      "PrintSpecObjectAttribute : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"))
      << text;
  // The other class's dump names its own source.
  Output();
  EXPECT_EQ("AssertionFailedERR_1003 pDocument != NULL",
            ErrorOf(KDNSpecObjectTraceUtil::PrintSpecObjectAttributes(spPad, 1, 0)));
  const std::string otherText = Dump();
  EXPECT_NE(std::string::npos,
            otherText.find("pDocument != NULL : assertion FAILED -> ERROR ( KDNSpecObjectTraceUtil.cpp : line L )\n"
                           "PrintSpecObjectAttributes : HRESULT FAILED -> ERROR ( KDNSpecObjectTraceUtil.cpp : line L )\n"))
      << otherText;
}

}  // namespace
