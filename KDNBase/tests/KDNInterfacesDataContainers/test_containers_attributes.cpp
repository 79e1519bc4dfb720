// Attribute entries of dialogs and the typed attribute elements of a request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KDNAttributeValuesContainer.h"
#include "KDNContainerTestSupport.h"
#include "KDNDialogAttributeList.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;
using kdn_test::ListOf;

namespace {

// Entries owned by the test, as the dialogs own theirs.
struct Entries {
  // Each entry has its own heap allocation, so the raw pointers in m_Values stay valid when this
  // vector grows. They die with the Entries object, which must therefore outlive the attribute
  // lists that are still read.
  std::vector<std::unique_ptr<KDNAttributeValuesContainer>> m_Owned;
  CATListValCATUnicodeString m_Names;
  CATListPtrKDNAttributeValuesContainer m_Values;

  // Name and value are appended together, so position i of m_Names belongs to position i of
  // m_Values. The new entry has no kind flag yet; until the caller sets one, ToXml skips it.
  KDNAttributeValuesContainer* Add(const char* iName) {
    m_Owned.push_back(std::make_unique<KDNAttributeValuesContainer>());
    m_Names.Append(iName);
    m_Values.Append(m_Owned.back().get());
    return m_Owned.back().get();
  }
  // bBoolean goes into the kind flag, not into the value: the text is still passed as a string
  // such as "true", and the flag adds type="GenericBoolean" to the element.
  KDNAttributeValuesContainer* Single(const char* iName, const char* iValue, CATBoolean bBoolean = FALSE) {
    KDNAttributeValuesContainer* p = Add(iName);
    p->SetAttributeValue(iValue);
    p->SetIsSingleAttributeValue(TRUE, bBoolean);
    return p;
  }
  // The check is an EXPECT because the ASSERT macros return without a value and so do not compile
  // in a function with a result. The returned list points to the entries owned here.
  KDNDialogAttributeList AttributeList() const {
    KDNDialogAttributeList Result;
    EXPECT_EQ(S_OK, Result.SetList(m_Names, m_Values));
    return Result;
  }
};

}  // namespace

TEST(KDNAttributeValuesContainer, KeepsIndependentKindFlags)
{
  KDNAttributeValuesContainer Entry;
  // 7 is neither TRUE nor FALSE, so the check after the call proves that the output is written
  // even when the answer is FALSE.
  CATBoolean bBoolean = 7;
  EXPECT_FALSE(Entry.IsSingleAttributeValue(&bBoolean));
  EXPECT_EQ(bBoolean, FALSE);
  EXPECT_FALSE(Entry.IsAttributeValueSet() || Entry.IsAttributeNameValueSet() || Entry.HasEmbeddedAttribute());

  Entry.SetIsSingleAttributeValue(TRUE, TRUE);
  Entry.SetIsAttributeValueSet(TRUE);
  EXPECT_TRUE(Entry.IsSingleAttributeValue());  // a null pointer is allowed
  EXPECT_TRUE(Entry.IsSingleAttributeValue(&bBoolean) && bBoolean);
  EXPECT_TRUE(Entry.IsAttributeValueSet());

  Entry.SetEmbeddedInformation("Material", "Density");
  EXPECT_TRUE(Entry.HasEmbeddedAttribute());
  Entry.SetAttributeValueSet(ListOf({"a", "b"}));
  Entry.SetAttributeNameSet(ListOf({"x"}));
  // The copy is taken after everything is set and is then the object being read, so the copy
  // constructor must carry the embedded pair and both lists.
  KDNAttributeValuesContainer Copy(Entry);
  CATUnicodeString usObjAttr, usAttr;
  CATListValCATUnicodeString Values, Names;
  Copy.GetEmbeddedInformation(&usObjAttr, &usAttr);
  Copy.GetAttributeValueSet(&Values);
  Copy.GetAttributeNameSet(&Names);
  EXPECT_EQ(Narrow(usObjAttr) + "/" + Narrow(usAttr), "Material/Density");
  EXPECT_EQ(Values, ListOf({"a", "b"}));
  EXPECT_EQ(Names, ListOf({"x"}));
}

TEST(KDNDialogAttributeList, RefusesListsOfDifferentLengthsAndSharesTheEntries)
{
  Entries E;
  KDNAttributeValuesContainer* pTitle = E.Single("Title", "Bolt");
  KDNDialogAttributeList Attributes;
  EXPECT_FALSE(Attributes.ContainsAttributes());
  // Two names against one value: SetList refuses them and leaves the list as empty as it was
  // before.
  CATListValCATUnicodeString TwoNames = ListOf({"Title", "Extra"});
  EXPECT_EQ(E_FAIL, Attributes.SetList(TwoNames, E.m_Values));
  EXPECT_FALSE(Attributes.ContainsAttributes());
  ASSERT_EQ(S_OK, Attributes.SetList(E.m_Names, E.m_Values));
  EXPECT_TRUE(Attributes.ContainsAttributes());

  KDNDialogAttributeList Copy(Attributes);
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  EXPECT_EQ(E_FAIL, Copy.GetList(&Names, nullptr));
  ASSERT_EQ(S_OK, Copy.GetList(&Names, &Values));
  // CATIA lists count from 1, so this is the first entry. The same address comes back after
  // SetList, the copy and GetList: entries are shared, and a change through one list shows in the
  // other.
  EXPECT_EQ(Values[1], pTitle);
}

// One row per kind of entry: what it writes inside the "d" element.
TEST_F(KDNContainerTest, DialogAttributeListWritesOneTypedElementPerEntry)
{
  // The lambdas capture nothing, so they convert to the plain function pointer. pcXml is the inner
  // text alone; the loop adds what surrounds it. In the markup row the tab and the newline vanish
  // without a replacement, so <M8> and "x" end up adjacent, while the ordinary blank before 'y'
  // stays.
  struct Row {
    const char* pcCase;
    void (*Fill)(Entries&);
    const char* pcXml;
  } Rows[] = {
      {"single value stripped of its blanks", [](Entries& e) { e.Single("Weight", " 12.5 "); },
       "<a name=\"Weight\">12.5</a>"},
      {"single value of blanks only", [](Entries& e) { e.Single("Note", "   "); }, "<a name=\"Note\"></a>"},
      {"boolean", [](Entries& e) { e.Single("Released", "true", TRUE); },
       "<a name=\"Released\" type=\"GenericBoolean\">true</a>"},
      {"boolean of an embedded object",
       [](Entries& e) { e.Single("Flag", "false", TRUE)->SetEmbeddedInformation("Material", "IsMetal"); },
       "<a name=\"Flag\" type=\"GenericBoolean\" embeddedObjAttr=\"Material\" embeddedAttribute=\"IsMetal\">false</a>"},
      {"markup, blanks and control characters in a value",
       [](Entries& e) { e.Single("Title", "  Nut & Bolt <M8>\t\"x\"\n 'y'  "); },
       "<a name=\"Title\">Nut &amp; Bolt &lt;M8&gt;&quot;x&quot; &apos;y&apos;</a>"},
      {"characters outside ASCII are kept", [](Entries& e) { e.Single("Titel", "Schraube \xC3\xBC \xE2\x82\xAC"); },
       "<a name=\"Titel\">Schraube \xC3\xBC \xE2\x82\xAC</a>"},
      {"names are escaped too", [](Entries& e) { e.Single("A&\"B\"", "v"); },
       "<a name=\"A&amp;&quot;B&quot;\">v</a>"},
      {"value set (values not stripped)",
       [](Entries& e) {
         KDNAttributeValuesContainer* p = e.Add("Colors");
         p->SetAttributeValueSet(ListOf({" red ", "<blue>"}));
         p->SetIsAttributeValueSet(TRUE);
       },
       "<a name=\"Colors\" type=\"GenericSimpleList\"><v> red </v><v>&lt;blue&gt;</v></a>"},
      {"empty value set",
       [](Entries& e) { e.Add("Colors")->SetIsAttributeValueSet(TRUE); },
       "<a name=\"Colors\" type=\"GenericSimpleList\"></a>"},
      {"name-value set",
       [](Entries& e) {
         KDNAttributeValuesContainer* p = e.Add("Sizes");
         p->SetAttributeNameSet(ListOf({"w", "h&d"}));
         p->SetAttributeValueSet(ListOf({"10", "<20>"}));
         p->SetIsAttributeNameValueSet(TRUE);
       },
       "<a name=\"Sizes\" type=\"GenericNameValueList\"><v name=\"w\">10</v><v name=\"h&amp;d\">&lt;20&gt;</v></a>"},
      {"single value wins over a value set",
       [](Entries& e) {
         // Both kind flags are set here; the single value is tested first, so "two" is not
         // written.
         KDNAttributeValuesContainer* p = e.Single("Both", "one");
         p->SetAttributeValueSet(ListOf({"two"}));
         p->SetIsAttributeValueSet(TRUE);
       },
       "<a name=\"Both\">one</a>"},
      {"no kind flag writes nothing", [](Entries& e) { e.Add("Nothing")->SetAttributeValue("x"); }, ""},
      {"same name twice, in order",
       [](Entries& e) {
         e.Single("Dup", "1");
         e.Single("Dup", "2");
       },
       "<a name=\"Dup\">1</a><a name=\"Dup\">2</a>"},
  };
  for (const Row& r : Rows) {
    Entries E;
    r.Fill(E);
    const KDNDialogAttributeList Attributes = E.AttributeList();
    // The "<o>" already in the string shows that ToXml appends. The second string starts empty and
    // gets the same elements inside the "d" element.
    CATUnicodeString usBare("<o>"), usEnclosed;
    ASSERT_EQ(S_OK, Attributes.ToXml(&usBare, FALSE)) << r.pcCase;
    ASSERT_EQ(S_OK, Attributes.ToXml(&usEnclosed, TRUE)) << r.pcCase;
    EXPECT_EQ(Narrow(usBare), std::string("<o>") + r.pcXml) << r.pcCase;
    EXPECT_EQ(Narrow(usEnclosed), std::string("<d>") + r.pcXml + "</d>") << r.pcCase;
    // Well formed, and the parser gives the values back.
    EXPECT_TRUE(!!ParseRoot(usEnclosed)) << r.pcCase;
  }
  // The entries themselves are not changed by the escaping.
  Entries E;
  KDNAttributeValuesContainer* p = E.Single("Title", " a&b ");
  CATUnicodeString usXml;
  E.AttributeList().ToXml(&usXml, TRUE);
  CATUnicodeString usValue;
  p->GetAttributeValue(&usValue);
  EXPECT_EQ(Narrow(usValue), " a&b ");
}

TEST_F(KDNContainerTest, DialogAttributeListWritesNothingWhenEmptyAndTracesStripping)
{
  KDNDialogAttributeList Empty;
  CATUnicodeString usXml("x");
  // With no entries even the enclosing "d" element is left out, although TRUE asks for it.
  EXPECT_EQ(S_OK, Empty.ToXml(&usXml, TRUE));
  EXPECT_EQ(Narrow(usXml), "x");
  EXPECT_EQ(ErrorOf(Empty.ToXml(nullptr, TRUE)), "AssertionFailedERR_1003 pusXmlString != NULL");

  Entries E;
  E.Single("Weight", " 12 ");
  E.Add("Silent")->SetAttributeValue(" x ");  // no kind: skipped without a trace
  // The call is made for its effect: it drops the trace so far, including that of the failed call
  // above, so that the exact comparison below sees one ToXml call.
  Output();
  E.AttributeList().ToXml(&usXml, FALSE);
  EXPECT_EQ(Dump(), "KDNXmlUtil::AddDialogAttributesToXml -> stripped attribute \"Weight\": [ 12 ] -> [12]\n");
}

TEST_F(KDNContainerTest, DialogAttributeListStopsAtABrokenEntry)
{
  Entries E;
  E.Single("First", "1");
  // The null entry is appended to both lists by hand. The lengths still match at three each, so
  // SetList accepts them and the null is first noticed by ToXml.
  E.m_Names.Append("Missing");
  E.m_Values.Append(nullptr);
  E.Single("Third", "3");
  CATUnicodeString usXml;
  HRESULT hr = E.AttributeList().ToXml(&usXml, TRUE);
  EXPECT_EQ(ErrorOf(hr), "AssertionFailedERR_1003 pContainer != NULL");
  // The closing tag is missing and "Third" is not reached, so after a failure the string is no
  // longer well formed and a caller must not use it.
  EXPECT_EQ(Narrow(usXml), "<d><a name=\"First\">1</a>");  // what was written stays

  // A name-value entry with a value missing is refused, not written half.
  Entries Pairs;
  KDNAttributeValuesContainer* p = Pairs.Add("Sizes");
  p->SetAttributeNameSet(ListOf({"w", "h"}));
  p->SetAttributeValueSet(ListOf({"10"}));
  p->SetIsAttributeNameValueSet(TRUE);
  CATUnicodeString usPairs;
  hr = Pairs.AttributeList().ToXml(&usPairs, FALSE);
  EXPECT_EQ(ErrorOf(hr), "AssertionFailedERR_1003 NameSet.Size() == ValueSet.Size()");
  // The sizes, two names and one value, are compared before the opening tag is written, so this
  // failure leaves no partial element of the entry behind.
  EXPECT_EQ(Narrow(usPairs), "");
}
