// The dialog object container: its fields, the relation-end pairs, the
// attribute look-up and its request fragment, parsed back by the XML stand-in.

#include <gtest/gtest.h>

#include <string>

#include "CATMathTransformation.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNContainerTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;
using kdn_test::ListOf;

// A dialog fragment with markup, blanks and characters outside ASCII in every
// kind of value: written once, parsed by the XML stand-in, every value comes
// back as the user entered it (stripped where the container strips).
TEST_F(KDNContainerTest, DialogObjContainerFragmentParsesBackToTheEnteredValues)
{
  // One entry for each shape of value a named attribute can take here: a single text, a single
  // boolean, a list of values, and a list of name and value pairs. The second flag of
  // SetIsSingleAttributeValue separates the first two: TRUE makes the element a GenericBoolean
  // further down.
  KDNAttributeValuesContainer Title, Flag, Colors, Sizes;
  Title.SetAttributeValue("  M\xC3\xBCller & S\xC3\xB6hne <Bolt>  ");
  Title.SetIsSingleAttributeValue(TRUE, FALSE);
  Flag.SetAttributeValue("true");
  Flag.SetIsSingleAttributeValue(TRUE, TRUE);
  Flag.SetEmbeddedInformation("Mat&erial", "Is<Metal>");
  Colors.SetAttributeValueSet(ListOf({"r&d", "<b>", "gr\xC3\xBCn"}));
  Colors.SetIsAttributeValueSet(TRUE);
  Sizes.SetAttributeNameSet(ListOf({"w&h", "\xE2\x82\xAC"}));
  Sizes.SetAttributeValueSet(ListOf({"1<2", "3"}));
  Sizes.SetIsAttributeNameValueSet(TRUE);
  CATListPtrKDNAttributeValuesContainer Values;
  // The list holds the addresses of these local objects, so they have to outlive the ToXml call
  // below.
  for (KDNAttributeValuesContainer* p : {&Title, &Flag, &Colors, &Sizes}) Values.Append(p);

  KDNDialogObjContainer Container;
  // Names and values pair up by position, so the fourth name belongs to Sizes. Its literal is
  // split in two because a hex escape takes in as many hex digits as follow: without the split,
  // the letter e would be read as part of \x9F.
  Container.SetAttributeNamesList(ListOf({"Title", "Flag", "Colors", "Gr\xC3\xB6\xC3\x9F" "e&<>"}));
  Container.SetAttributeValuesList(Values);
  Container.AddStringAttribute("Comment<1>", " a & b < c \xC3\xA9 ");
  // Adding the same name again does not overwrite the first value. Both come out as separate
  // elements, in the order they were added.
  Container.AddStringAttribute("Comment<1>", "second");
  Container.SetCatalogPartIdentifiersList(ListOf({"cat&1", "<2>"}));
  Container.SetCatalogCadIdentifiersList(ListOf({"\xC3\xBC"}));

  // ToXml appends to the string it is given, so the opening tag can be written first. The
  // enclosing element gives the parser a single root.
  CATUnicodeString usXml("<o>");
  ASSERT_EQ(S_OK, Container.ToXml(&usXml, TRUE));
  usXml += "</o>";
  // The fragment has no line breaks and no blanks between elements. The third check looks for
  // double escaping: "r&d" must become "r&amp;d", and a second pass would turn that into
  // "r&amp;amp;d".
  EXPECT_EQ(Narrow(usXml).find('\n'), std::string::npos);
  EXPECT_EQ(Narrow(usXml).find("> <"), std::string::npos);
  EXPECT_EQ(Narrow(usXml).find("&amp;amp;"), std::string::npos);  // escaped once

  const CATIDOMElement_var spRoot = ParseRoot(usXml);
  ASSERT_TRUE(!!spRoot) << Narrow(usXml);
  const auto D = Children(spRoot);
  ASSERT_EQ(D.size(), 1u);
  EXPECT_EQ(Tag(D[0]), "d");
  const auto Elements = Children(D[0]);
  // Four named attributes, two plain string attributes and two identifier lists make eight. The
  // checks below rely on that order.
  ASSERT_EQ(Elements.size(), 8u) << Narrow(usXml);

  EXPECT_EQ(Attr(Elements[0], "name"), "Title");
  // The blanks around the entered text are gone, while those between its words stay.
  EXPECT_EQ(Text(Elements[0]), "M\xC3\xBCller & S\xC3\xB6hne <Bolt>");

  EXPECT_EQ(Attr(Elements[1], "type"), "GenericBoolean");
  EXPECT_EQ(Attr(Elements[1], "embeddedObjAttr"), "Mat&erial");
  EXPECT_EQ(Attr(Elements[1], "embeddedAttribute"), "Is<Metal>");
  EXPECT_EQ(Text(Elements[1]), "true");

  EXPECT_EQ(Attr(Elements[2], "type"), "GenericSimpleList");
  const auto ColorValues = Children(Elements[2]);
  ASSERT_EQ(ColorValues.size(), 3u);
  EXPECT_EQ(Text(ColorValues[0]), "r&d");
  EXPECT_EQ(Text(ColorValues[1]), "<b>");
  EXPECT_EQ(Text(ColorValues[2]), "gr\xC3\xBCn");

  EXPECT_EQ(Attr(Elements[3], "name"), "Gr\xC3\xB6\xC3\x9F" "e&<>");
  EXPECT_EQ(Attr(Elements[3], "type"), "GenericNameValueList");
  // For a name and value list, the name set supplies the name attribute of each child and the
  // value set its text, again paired by position: "w&h" goes with "1<2".
  const auto SizeValues = Children(Elements[3]);
  ASSERT_EQ(SizeValues.size(), 2u);
  EXPECT_EQ(Attr(SizeValues[0], "name"), "w&h");
  EXPECT_EQ(Text(SizeValues[0]), "1<2");
  EXPECT_EQ(Attr(SizeValues[1], "name"), "\xE2\x82\xAC");

  EXPECT_EQ(Attr(Elements[4], "name"), "Comment<1>");
  EXPECT_EQ(Text(Elements[4]), "a & b < c \xC3\xA9");
  EXPECT_EQ(Text(Elements[5]), "second");

  EXPECT_EQ(Tag(Elements[6]), "CatalogPartIdentifiers");
  const auto PartIds = Children(Elements[6]);
  ASSERT_EQ(PartIds.size(), 2u);
  EXPECT_EQ(Tag(PartIds[0]), "c");
  EXPECT_EQ(Text(PartIds[0]), "cat&1");
  EXPECT_EQ(Text(PartIds[1]), "<2>");
  EXPECT_EQ(Tag(Elements[7]), "CatalogCadIdentifiers");
  EXPECT_EQ(Text(Children(Elements[7])[0]), "\xC3\xBC");
}

TEST_F(KDNContainerTest, DialogObjContainerFragmentForms)
{
  KDNDialogObjContainer Empty;
  CATUnicodeString usXml;
  // An empty container still writes the enclosing element when asked to enclose. Without it
  // nothing is appended, so the "<o>" already in the string is left exactly as it was.
  ASSERT_EQ(S_OK, Empty.ToXml(&usXml, TRUE));
  EXPECT_EQ(Narrow(usXml), "<d></d>");
  usXml = "<o>";
  ASSERT_EQ(S_OK, Empty.ToXml(&usXml, FALSE));
  EXPECT_EQ(Narrow(usXml), "<o>");

  // A dialog text replaces everything else and is never enclosed.
  KDNDialogObjContainer Ready;
  Ready.AddStringAttribute("Ignored", "x");
  Ready.SetDialogString("<d class=\"Part\"><a name=\"T\">v</a></d>");
  usXml.Reset();
  ASSERT_EQ(S_OK, Ready.ToXml(&usXml, TRUE));
  EXPECT_EQ(Narrow(usXml), "<d class=\"Part\"><a name=\"T\">v</a></d>");

  KDNDialogObjContainer Plain;
  // A value of blanks strips down to nothing, yet its element is still written. In the second
  // value the tab and the line break inside the text are dropped too, which turns "a\tb\nc" into
  // "abc".
  Plain.AddStringAttribute("Only", "   ");
  Plain.AddStringAttribute("Tabbed", "a\tb\nc");
  usXml.Reset();
  ASSERT_EQ(S_OK, Plain.ToXml(&usXml, FALSE));
  EXPECT_EQ(Narrow(usXml), "<a name=\"Only\"></a><a name=\"Tabbed\">abc</a>");

  // Read back, the plain attributes replace what the outputs held and keep
  // the values as they were added; a missing output changes nothing.
  CATListValCATUnicodeString Names = ListOf({"stale"}), Values = ListOf({"stale", "older"});
  ASSERT_EQ(S_OK, Plain.GetStringAttributes(&Names, &Values));
  ASSERT_EQ(Names.Size(), 2);
  ASSERT_EQ(Values.Size(), 2);
  // These lists count from 1. The values come back unstripped, because the stripping happens while
  // the XML is written and not when an attribute is added.
  EXPECT_EQ(Narrow(Names[1]) + "/" + Narrow(Names[2]), "Only/Tabbed");
  EXPECT_EQ(Narrow(Values[1]) + "/" + Narrow(Values[2]), "   /a\tb\nc");
  CATListValCATUnicodeString Kept = ListOf({"kept"});
  // Each call leaves out one output, and the error names the missing one. The list that was passed
  // must still hold its old entry, so the arguments are checked before anything is cleared.
  EXPECT_EQ(ErrorOf(Plain.GetStringAttributes(&Kept, nullptr)), "AssertionFailedERR_1003 pValues != NULL");
  EXPECT_EQ(ErrorOf(Plain.GetStringAttributes(nullptr, &Kept)), "AssertionFailedERR_1003 pNames != NULL");
  ASSERT_EQ(Kept.Size(), 1);
  EXPECT_EQ(Narrow(Kept[1]), "kept");

  // Typed names and entries that do not pair up are refused.
  KDNDialogObjContainer Broken;
  // Two names are set but no values, so the lists differ in length.
  Broken.SetAttributeNamesList(ListOf({"A", "B"}));
  usXml.Reset();
  HRESULT hr = Broken.ToXml(&usXml, TRUE);
  EXPECT_EQ(ErrorOf(hr), "HResultFailedERR_1001 DialogAttributes.SetList");
  // The opening tag is already in the string when the pairing is refused. After a failure the
  // output therefore holds a partial fragment, not its former text.
  EXPECT_EQ(Narrow(usXml), "<d>");
  EXPECT_EQ(ErrorOf(Broken.ToXml(nullptr, TRUE)), "AssertionFailedERR_1003 pusXmlString != NULL");
}

TEST_F(KDNContainerTest, DialogObjContainerFindsTheFirstNonEmptyValueOfAName)
{
  KDNDialogObjContainer Container;
  CATUnicodeString usValue("untouched");
  // Without any names the look-up fails as an assertion and leaves the output alone, unlike a name
  // that is merely not found, which clears it.
  EXPECT_EQ(ErrorOf(Container.GetAttributeValueByName("Title", &usValue)),
            "AssertionFailedERR_1003 m_usAttributeNamesList.Size() > 0");
  EXPECT_EQ(Narrow(usValue), "untouched");

  KDNAttributeValuesContainer Empty, First, Second, AList;
  First.SetAttributeValue("first");
  Second.SetAttributeValue("second");
  AList.SetAttributeValue("single of a list");  // read whatever kind it is
  AList.SetIsAttributeValueSet(TRUE);
  CATListPtrKDNAttributeValuesContainer Values;
  // Positions match the five names set below. "Title" stands at 1, 2 and 3: the empty entry at 1
  // is skipped, "first" at 2 is returned, and "second" at 3 is not used. "Blank" has just the
  // empty entry at 5, so it counts as not found.
  for (KDNAttributeValuesContainer* p : {&Empty, &First, &Second, &AList, &Empty}) Values.Append(p);
  Container.SetAttributeNamesList(ListOf({"Title", "Title", "Title", "Kind", "Blank"}));
  Container.SetAttributeValuesList(Values);

  struct Case {
    const char* pcName;
    HRESULT hr;
    const char* pcValue;
  } Cases[] = {{"Title", S_OK, "first"}, {"Kind", S_OK, "single of a list"}, {"Blank", E_FAIL, ""},
               {"title", E_FAIL, ""}};
  for (const Case& c : Cases) {
    // A leftover text shows that a failed look-up empties the output.
    usValue = "old";
    EXPECT_EQ(Container.GetAttributeValueByName(c.pcName, &usValue), c.hr) << c.pcName;
    EXPECT_EQ(Narrow(usValue), c.pcValue) << c.pcName;
  }
}

TEST_F(KDNContainerTest, DialogObjContainerPairsRelationEndsWithTheSchemaNames)
{
  KDNDialogObjContainer Container;
  // One empty argument is enough for a refusal, whichever position it has.
  EXPECT_EQ(E_FAIL, Container.SetCreateRelationInfo("Part", "", "Doc", "Described"));
  ASSERT_EQ(S_OK, Container.SetCreateRelationInfo("Part", "Has", "Doc", "Described"));
  EXPECT_EQ(E_FAIL, Container.SetCreateRelationInfo("", "x", "y", "z"));  // the old values stay

  CATUnicodeString o[8];
  // A single missing output fails the call before the other seven are written.
  EXPECT_EQ(E_FAIL, Container.GetCreateRelationInfo(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], nullptr));
  EXPECT_EQ(Narrow(o[0]), "");
  // Both getters report the same stored relation ends in the same layout: even positions hold an
  // attribute name from the current schema, odd positions the value set above. The names are those
  // the fixture puts into its schema.
  for (int Form = 0; Form < 2; Form++) {
    const HRESULT hr =
        Form == 0 ? Container.GetCreateRelationInfo(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7])
                  : Container.GetRelatePartToFileInfo(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    ASSERT_EQ(S_OK, hr);
    std::string Pairs;
    for (int i = 0; i < 8; i += 2) Pairs += Narrow(o[i]) + "=" + Narrow(o[i + 1]) + ";";
    EXPECT_EQ(Pairs, "LeftClassAttr=Part;LeftRelshipAttr=Has;RightClassAttr=Doc;RightRelshipAttr=Described;");
  }

  RemoveCurrentSchema();
  // The attribute names come from the schema, so the getter fails without one. The stored value
  // "Part" is not handed out either: o[1] keeps its old text.
  for (CATUnicodeString& s : o) s = "old";
  EXPECT_TRUE(FAILED(Container.GetCreateRelationInfo(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7])));
  EXPECT_EQ(Narrow(o[1]), "old");
}

TEST(KDNDialogObjContainer, CopiesShareWhatTheContainerDoesNotOwn)
{
  KDNAttributeValuesContainer Entry;
  CATMathTransformation Trafo;
  // These three addresses are made up and point to no object. The test holds only while the
  // container copies and compares such pointers without following or deleting them.
  KDNPdmTree* pTree = reinterpret_cast<KDNPdmTree*>(0x10);
  const KDNMissingChildren* pMissing = reinterpret_cast<const KDNMissingChildren*>(0x20);
  const KDNAdditionalChildren* pAdditional = reinterpret_cast<const KDNAdditionalChildren*>(0x30);

  // Created on the heap so that the original can be destroyed before the copy is read.
  auto* pContainer = new KDNDialogObjContainer();
  pContainer->SetClass("Part");
  pContainer->SetExpandRelationInformation("Uses", "used by", "Part", "info");
  pContainer->SetFileObjDestination("vault");
  CATListPtrKDNAttributeValuesContainer Values;
  Values.Append(&Entry);
  pContainer->SetAttributeValuesList(Values);
  CATListPtrCATMathTransformation Trafos;
  Trafos.Append(&Trafo);
  pContainer->SetTrafoList(Trafos);
  pContainer->SetCustomExpandPdmTreePtr(pTree);
  pContainer->SetMissingChildrenList(pMissing);
  pContainer->SetAdditionalChildrenList(pAdditional);
  pContainer->SetInstanceNamesList(ListOf({"Bolt.1"}));
  pContainer->SetRelationTypesList(ListOf({"multi"}));
  pContainer->SetMissingSurplusInstancenames(ListOf({"Bolt.9"}));
  CATListValKDNCatiaProperties Properties;
  Properties.Append(KDNCatiaProperties());
  pContainer->SetCatiaPropertiesList(Properties);

  KDNDialogObjContainer Copy(*pContainer);
  delete pContainer;  // the shared objects stay with their owners

  CATUnicodeString a, b, c, d;
  Copy.GetClass(&a);
  Copy.GetFileObjDestination(&b);
  EXPECT_EQ(Narrow(a) + "/" + Narrow(b), "Part/vault");
  Copy.GetExpandRelationInformation(&a, &b, &c, &d);
  EXPECT_EQ(Narrow(a) + "/" + Narrow(b) + "/" + Narrow(c) + "/" + Narrow(d), "Uses/used by/Part/info");
  CATListPtrKDNAttributeValuesContainer CopiedValues;
  Copy.GetAttributeValuesList(&CopiedValues);
  // Addresses are compared, not contents: the copy refers to the very same entry. Entry and Trafo
  // are local objects, so a container that deleted them would break here.
  EXPECT_EQ(CopiedValues[1], &Entry);
  CATListPtrCATMathTransformation CopiedTrafos;
  Copy.GetTrafoList(&CopiedTrafos);
  EXPECT_EQ(CopiedTrafos[1], &Trafo);
  KDNPdmTree* pCopiedTree = nullptr;
  Copy.GetCustomExpandPdmTreePtr(&pCopiedTree);
  EXPECT_EQ(pCopiedTree, pTree);
  const KDNMissingChildren* pCopiedMissing = nullptr;
  const KDNAdditionalChildren* pCopiedAdditional = nullptr;
  Copy.GetMissingChildrenList(pCopiedMissing);
  Copy.GetAdditionalChildrenList(pCopiedAdditional);
  EXPECT_EQ(pCopiedMissing, pMissing);
  EXPECT_EQ(pCopiedAdditional, pAdditional);
  EXPECT_EQ(Copy.GetMissingSurplusInstancenames(), ListOf({"Bolt.9"}));
  CATListValCATUnicodeString Names;
  Copy.GetInstanceNamesList(&Names);
  EXPECT_EQ(Names, ListOf({"Bolt.1"}));
  // Names still holds "Bolt.1" from the call before. Equality with the one new entry shows that
  // the getter replaces the contents of the list.
  Copy.GetRelationTypesList(&Names);
  EXPECT_EQ(Names, ListOf({"multi"}));

  CATListValKDNCatiaProperties CopiedProperties;
  EXPECT_EQ(E_FAIL, Copy.GetCatiaPropertiesList(nullptr));
  EXPECT_EQ(S_OK, Copy.GetCatiaPropertiesList(&CopiedProperties));
  EXPECT_EQ(CopiedProperties.Size(), 1);
  EXPECT_EQ(E_FAIL, Copy.GetMultiQuantityRelationInfo(nullptr));
}
