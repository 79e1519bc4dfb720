// The PDM part of object and relation nodes: one state seen through
// KDNIPdmNode and through the derived interface, the KdnInfo entries, the PDM
// key, the schema node, the class name and the XML form.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CATLiveComponents.h"
#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNNameValueListAttr.h"
#include "../../KDNModelPdmNode.m/LocalInterfaces/KDNPdmNodeState.h"
#include "KDNModelTestSupport.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::MakeObject;
using kdn_model_pdm_test::MakeRelation;
using kdn_model_pdm_test::ObjectXml;
using kdn_model_pdm_test::Rebind;
using kdn_model_pdm_test::RelationXml;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

class PdmNodeStateTest : public ::testing::Test {
 protected:
  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
};

// The text form of a KdnInfo read through the interface: "<outcome> <value>
// <exists>" (exists "-" when not asked for).
template <class Face>
std::string StateInfoRead(const Face& spFace, const char* iName, bool bWithExists, CATBoolean bAcceptEmpty = FALSE) {
  CATUnicodeString usValue = "untouched";
  CATBoolean bExists = 7;
  const HRESULT hr = spFace->GetKdnInfoAttr(iName, &usValue, FALSE, bWithExists ? &bExists : NULL, bAcceptEmpty);
  return Outcome(hr) + " " + Narrow(usValue) + " " + (bWithExists ? std::to_string(int(bExists)) : "-");
}

}  // namespace

// The fault of two objects per node: what is set, cached or re-bound through
// one interface must be seen through the other.
TEST_F(PdmNodeStateTest, BothInterfacesSeeOneState) {
  CATBaseUnknown_var spNode = MakeObject(
      "P1", "Assembly", KdnInfoXml({{"KdnVersion", "A"}, {"KdnIsCheckedOutBy", "someone"}}));
  KDNIPdmNode_var spIPdmNode(spNode);
  KDNIPdmObjNode_var spIPdmObjNode(spNode);
  ASSERT_TRUE(!!spIPdmNode && !!spIPdmObjNode);

  // The stamp, either way.
  spIPdmNode->SetActionIndex(41);
  EXPECT_EQ(spIPdmObjNode->GetActionIndex(), 41);
  spIPdmObjNode->SetActionIndex(42);
  EXPECT_EQ(spIPdmNode->GetActionIndex(), 42);

  // The caches filled through the derived interface...
  EXPECT_EQ(StateInfoRead(spIPdmObjNode, "KdnVersion", true), "ok A 1");
  EXPECT_EQ(StateInfoRead(spIPdmObjNode, "KdnIsCheckedOutBy", true), "ok someone 1");
  CATUnicodeString usClass;
  ASSERT_EQ(spIPdmObjNode->GetClassAttr(&usClass, NULL), S_OK);
  EXPECT_EQ(Narrow(usClass), "Assembly");
  // ... and an entry written through the other is read through both.
  ASSERT_EQ(Outcome(spIPdmNode->SetKdnInfoAttr("KdnVersion", "B")), "ok");
  EXPECT_EQ(StateInfoRead(spIPdmObjNode, "KdnVersion", true), "ok B 1");

  // Re-bound (the attribute extension tells KDNIPdmNode): the entry the
  // server dropped and the old class answer no more, through either face.
  Rebind(spNode, ObjectXml("P1", "Component", KdnInfoXml({{"KdnVersion", "C"}})));
  for (int iFace = 0; iFace < 2; iFace++) {
    SCOPED_TRACE(iFace == 0 ? "KDNIPdmNode" : "KDNIPdmObjNode");
    EXPECT_EQ(iFace == 0 ? StateInfoRead(spIPdmNode, "KdnVersion", true) : StateInfoRead(spIPdmObjNode, "KdnVersion", true),
              "ok C 1");
    EXPECT_EQ(iFace == 0 ? StateInfoRead(spIPdmNode, "KdnIsCheckedOutBy", true)
                         : StateInfoRead(spIPdmObjNode, "KdnIsCheckedOutBy", true),
              "ok  0");
  }
  ASSERT_EQ(spIPdmObjNode->GetClassAttr(&usClass, NULL), S_OK);
  EXPECT_EQ(Narrow(usClass), "Component");
  // Invalidated through the derived interface, refilled for the other.
  Rebind(spNode, ObjectXml("P1", "Component", KdnInfoXml({{"KdnVersion", "D"}})));
  EXPECT_EQ(Outcome(spIPdmObjNode->InvalidateKdnInfoAttrCache()), "ok");
  EXPECT_EQ(StateInfoRead(spIPdmNode, "KdnVersion", true), "ok D 1");
  // The key is no cache: it stays.
  EXPECT_EQ(Narrow(spIPdmObjNode->GetPdmKey()), "P1");
  EXPECT_EQ(Narrow(spIPdmNode->GetPdmKey()), "P1");
}

// The container set through either interface is seen through both, and the
// node does not keep it alive.
TEST_F(PdmNodeStateTest, TheContainerIsSharedAndNotHeld) {
  const int iBefore = CATGetLiveComponents("KDNModelFakePdmNodeCont");
  CATBaseUnknown_var spNode = MakeObject("P1", "Assembly");
  KDNIPdmNode_var spIPdmNode(spNode);
  KDNIPdmObjNode_var spIPdmObjNode(spNode);
  KDNIPdmNodeCont_var spFound;
  EXPECT_EQ(Outcome(spIPdmNode->GetPdmNodeContainer(&spFound)), "NoInterfaceERR_1002 pIPdmNodeCont");
  {
    KDNIPdmNodeCont_var spCont(kdn_model_test::MakeNode("KDNModelFakePdmNodeCont"));
    ASSERT_TRUE(!!spCont);
    ASSERT_EQ(Outcome(spIPdmObjNode->SetPdmNodeContainer(spCont)), "ok");
    ASSERT_EQ(Outcome(spIPdmNode->GetPdmNodeContainer(&spFound)), "ok");
    EXPECT_TRUE(spFound == spCont);
    spFound = NULL_var;
  }
  EXPECT_EQ(CATGetLiveComponents("KDNModelFakePdmNodeCont"), iBefore) << "the node held its container";
  EXPECT_EQ(Outcome(spIPdmNode->SetPdmNodeContainer(NULL_var)), "NoInterfaceERR_1002 spIPdmNodeCont");
}

// Reads of KdnInfo entries in their three forms, one table.
TEST_F(PdmNodeStateTest, KdnInfoEntriesAreReadAsTheFormsAsk) {
  const std::string Info =
      "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"Full\">v</v><v name=\"Empty\"></v>"
      "<v name=\"Flag\">True</v><v name=\"Word\">yes</v><v name=\"List\">{a}{b &amp; c}</v>"
      "<v name=\"WithUnit\" unit=\"mm\">5</v><v name=\"WithUnit\" unit=\"cm\">6</v></a>";
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly", Info));
  ASSERT_TRUE(!!spNode);
  struct TextCase {
    const char* name;
    bool exists;
    CATBoolean acceptEmpty;
    const char* expected;
  } TextCases[] = {
      {"Full", true, FALSE, "ok v 1"},       {"Full", false, FALSE, "ok v -"},
      {"Empty", true, FALSE, "ok  0"},       {"Empty", true, TRUE, "ok  1"},
      {"Empty", false, FALSE, "fail untouched -"}, {"Empty", false, TRUE, "ok  -"},
      {"Missing", true, FALSE, "ok  0"},     {"Missing", false, TRUE, "fail untouched -"},
  };
  for (const TextCase& c : TextCases) {
    SCOPED_TRACE(std::string(c.name) + (c.exists ? " with" : " without") + " exists, accept " +
                 std::to_string(int(c.acceptEmpty)));
    EXPECT_EQ(StateInfoRead(spNode, c.name, c.exists, c.acceptEmpty), c.expected);
  }

  struct FlagCase {
    const char* name;
    bool exists;
    const char* expected;  // outcome, value, exists
  } FlagCases[] = {
      {"Flag", false, "ok 1 -"},
      {"Word", false, "fail 0 -"},
      {"Missing", true, "fail 0 0"},
      {"Missing", false, "HResultFailedERR_1001 GetKdnInfoAttr 7 -"},
  };
  for (const FlagCase& c : FlagCases) {
    SCOPED_TRACE(c.name);
    CATBoolean bValue = 7, bExists = 7;
    const HRESULT hr = spNode->GetKdnInfoAttr(c.name, &bValue, FALSE, c.exists ? &bExists : NULL);
    EXPECT_EQ(Outcome(hr) + " " + std::to_string(int(bValue)) + " " + (c.exists ? std::to_string(int(bExists)) : "-"),
              c.expected);
  }

  CATListValCATUnicodeString Items;
  ASSERT_EQ(spNode->GetKdnInfoAttr("List", &Items, FALSE, NULL, FALSE), S_OK);
  EXPECT_EQ(kdn_test::Join(Items), "a|b & c") << "decoded once";
  CATBoolean bExists = TRUE;
  ASSERT_EQ(spNode->GetKdnInfoAttr("Missing", &Items, FALSE, &bExists, FALSE), S_OK);
  EXPECT_EQ(Items.Size(), 0) << "a missing entry has no items";

  CATUnicodeString usUnit = "untouched";
  EXPECT_EQ(Outcome(spNode->GetKdnInfoAttrXmlAttrVal("WithUnit", "unit", &usUnit)), "ok");
  EXPECT_EQ(Narrow(usUnit), "mm") << "of two entries of the name, the first one's";
  EXPECT_EQ(Outcome(spNode->GetKdnInfoAttrXmlAttrVal("WithUnit", "scale", &usUnit)), "ok");
  EXPECT_EQ(Narrow(usUnit), "") << "an entry without that XML attribute";
  EXPECT_EQ(Outcome(spNode->GetKdnInfoAttrXmlAttrVal("Missing", "unit", &usUnit)), "fail");
}

TEST_F(PdmNodeStateTest, KdnInfoWritesGoToTheElementAndTheCache) {
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly", KdnInfoXml({{"KdnVersion", "A"}})));
  EXPECT_EQ(Outcome(spNode->SetKdnInfoAttr("", "x")), kdn_test::kAssertionFailed + "usEntryName.GetLengthInChar() > 0");
  ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("KdnOutdated", TRUE)), "ok");
  ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("KdnNote", "a < b & c")), "ok");
  EXPECT_EQ(StateInfoRead(spNode, "KdnOutdated", false), "ok true -");
  // Read back from the element itself.
  ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
  EXPECT_EQ(StateInfoRead(spNode, "KdnNote", false), "ok a < b & c -");
  EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", false), "ok A -");

  // A node without the attribute: reads are plain failures, writes errors,
  // and the attribute is not made.
  KDNIPdmNode_var spBare(MakeObject("P2", "Assembly"));
  EXPECT_EQ(StateInfoRead(spBare, "KdnVersion", true), "fail untouched 7");
  EXPECT_EQ(kdn_test::ErrorKey(spBare->SetKdnInfoAttr("KdnVersion", "A")), "KDNMessageUtil.AttributeNotDefined_1007");
  EXPECT_EQ(StateInfoRead(spBare, "KdnVersion", true), "fail untouched 7");
}

// Of a name given twice the last entry counts, whether the node answers from
// the entries it keeps or from the element alone (a first question for an
// entry the element does not hold is answered so); a value written before
// the first question, or after a first question for a missing entry, is read
// back either way.
TEST_F(PdmNodeStateTest, KdnInfoAnswersAreTheSameKeptOrReadFromTheElement) {
  const std::string Info =
      "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"Twice\">first</v><v name=\"Empty\"></v>"
      "<v name=\"Twice\">last</v><v name=\"Once\">one</v></a>";
  struct Case {
    const char* name;
    CATBoolean acceptEmpty;
    const char* expected;
  } Cases[] = {
      {"Twice", FALSE, "ok last 1"}, {"Empty", FALSE, "ok  0"}, {"Empty", TRUE, "ok  1"},
      {"Once", FALSE, "ok one 1"},   {"Missing", TRUE, "ok  0"}, {"Written", FALSE, "ok new 1"},
  };
  for (const bool bRelation : {false, true}) {
    for (const bool bMissingFirst : {false, true}) {
      for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(bRelation ? "relation " : "object ") + c.name + ", accept " +
                     std::to_string(int(c.acceptEmpty)) + (bMissingFirst ? ", a missing entry asked first" : ""));
        // A fresh node for each case: its first question (or one for a
        // missing entry before it), then the same again.
        KDNIPdmNode_var spNode(bRelation ? MakeRelation("R1", "Part BOM", Info) : MakeObject("P1", "Assembly", Info));
        ASSERT_TRUE(!!spNode);
        if (bMissingFirst) EXPECT_EQ(StateInfoRead(spNode, "Absent", true), "ok  0");
        if (std::string(c.name) == "Written") ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("Written", "new")), "ok");
        EXPECT_EQ(StateInfoRead(spNode, c.name, true, c.acceptEmpty), c.expected) << "first question";
        EXPECT_EQ(StateInfoRead(spNode, c.name, true, c.acceptEmpty), c.expected) << "asked again";
        if (bMissingFirst) EXPECT_EQ(StateInfoRead(spNode, "Absent", true), "ok  0") << "the missing one again";
      }
    }
  }
  // A missing entry asked first, then written: read back, and the element
  // holds it.
  KDNIPdmNode_var spNode(MakeRelation("R3", "Part BOM", Info));
  EXPECT_EQ(StateInfoRead(spNode, "Late", true), "ok  0");
  ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("Late", "here")), "ok");
  EXPECT_EQ(StateInfoRead(spNode, "Late", true), "ok here 1");
  ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
  EXPECT_EQ(StateInfoRead(spNode, "Late", true), "ok here 1");
  // Without the attribute the first question fails as every later one does.
  KDNIPdmNode_var spBare(MakeRelation("R2", "Part BOM"));
  EXPECT_EQ(StateInfoRead(spBare, "Once", true), "fail untouched 7");
  EXPECT_EQ(StateInfoRead(spBare, "Once", true), "fail untouched 7");
}

// The entries a node keeps are its element's texts as the DOM reads them,
// names and values beyond ASCII wherever their first such character lies
// (first, within or after a run of eight and of sixteen ASCII characters),
// characters of two, three and four bytes, decoded references and CDATA.
TEST_F(PdmNodeStateTest, KeptKdnInfoTextsAreTheElementsBeyondAsciiToo) {
  const std::string Info =
      "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
      "<v name=\"\xC3\xA4\">first</v>"
      "<v name=\"Seven77\xC3\xA4\">\xE2\x82\xAC" "euro</v>"
      "<v name=\"Eight888\xC3\xA4\">eight888\xF0\x9F\x98\x80</v>"
      "<v name=\"Nine99999\">nine99999\xC3\xA4tail</v>"
      "<v name=\"Sixteen_16_chars\">sixteen_16_chars\xE2\x82\xAC</v>"
      "<v name=\"Long\">a value of more than sixteen ASCII characters, then \xC3\xA4 and \xC3\xB6 again</v>"
      "<v name=\"Ref &amp; &#x20AC;\">x &lt; y &#xE4;</v>"
      "<v name=\"Data\"><![CDATA[<raw> \xC3\xA4]]></v>"
      "<v name=\"Empty\"></v></a>";
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly", Info));
  ASSERT_TRUE(!!spNode);
  KDNNameValueListAttr* pKdnInfo = NULL;
  ASSERT_EQ(KDNINodeAttributes_var(spNode)->GetNameValueListAttributePtr("KdnInfo", &pKdnInfo), S_OK);
  ASSERT_TRUE(pKdnInfo != NULL);
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> Entries;
  ASSERT_EQ(pKdnInfo->GetEntries(&Entries), S_OK);
  ASSERT_EQ(Entries.size(), 9u);
  EXPECT_EQ(Narrow(Entries[6].first), "Ref & \xE2\x82\xAC");
  EXPECT_EQ(Narrow(Entries[6].second), "x < y \xC3\xA4");
  // Each asked twice: the first question reads the entries, the second finds
  // them kept.
  for (int iRound = 0; iRound < 2; iRound++) {
    for (const auto& Entry : Entries) {
      SCOPED_TRACE(Narrow(Entry.first) + " round " + std::to_string(iRound));
      CATUnicodeString usValue = "untouched";
      CATBoolean bExists = FALSE;
      ASSERT_EQ(spNode->GetKdnInfoAttr(Entry.first, &usValue, FALSE, &bExists, TRUE), S_OK);
      EXPECT_TRUE(bExists);
      EXPECT_EQ(usValue.GetUnits(), Entry.second.GetUnits());
    }
  }
}

// A node with many entries answers every name as its element does: names
// of one length that differ only in units the look-up does not sample,
// names given two and three times far apart (the last counts, a write is
// refused), names that are the start of one another and missing ones; new
// names written between the others are found with them, kept or read anew.
TEST_F(PdmNodeStateTest, ManyKdnInfoEntriesAreFoundAsTheElementHoldsThem) {
  kdn_response_xml::Entries Element;
  for (int i = 0; i < 60; i++) Element.push_back({"N" + std::to_string(i), "v" + std::to_string(i)});
  Element.insert(Element.begin() + 1, {"Thrice", "1st"});
  Element.insert(Element.begin() + 3, {"Twice", "first"});
  Element.insert(Element.begin() + 10, {"aaaaaaaaa", "A"});
  Element.insert(Element.begin() + 20, {"Thrice", "2nd"});
  Element.insert(Element.begin() + 30, {"baaaaaaaa", "B"});
  Element.insert(Element.begin() + 40, {"Twice", "last"});
  Element.insert(Element.begin() + 50, {"caaaaaaaa", "C"});
  Element.push_back({"Thrice", "3rd"});
  std::map<std::string, std::string> Last;
  for (const auto& Entry : Element) Last[Entry.first] = Entry.second;
  std::vector<std::string> Names;
  for (const auto& Entry : Last) Names.push_back(Entry.first);
  for (const char* pcMissing : {"daaaaaaaa", "N60", "N", "Twic", "Twice2", "Thrice "}) Names.push_back(pcMissing);
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly", KdnInfoXml(Element)));
  ASSERT_TRUE(!!spNode);
  auto Reads = [&]() {
    std::string Text;
    for (const std::string& Name : Names) Text += Name + ":" + StateInfoRead(spNode, Name.c_str(), true, TRUE) + "|";
    return Text;
  };
  auto Expected = [&]() {
    std::string Text;
    for (const std::string& Name : Names) {
      auto it = Last.find(Name);
      Text += Name + ":" + (it == Last.end() ? "ok  0" : "ok " + it->second + " 1") + "|";
    }
    return Text;
  };
  EXPECT_EQ(Reads(), Expected());
  const std::vector<std::pair<const char*, const char*>> Writes = {
      {"daaaaaaaa", "D"}, {"aaaaaaaaa", "a longer value than before"}, {"N", "n"}, {"N7x", "x"},
      {"baaaaaaaa", ""},  {"N0", "zero"},                               {"Twic", "t"}};
  for (const auto& Write : Writes) {
    SCOPED_TRACE(Write.first);
    ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr(Write.first, Write.second)), "ok");
    Last[Write.first] = Write.second;
    if (std::find(Names.begin(), Names.end(), Write.first) == Names.end()) Names.push_back(Write.first);
    EXPECT_EQ(Reads(), Expected()) << "kept";
    ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
    EXPECT_EQ(Reads(), Expected()) << "read anew";
  }
  for (const char* pcTwice : {"Twice", "Thrice"}) EXPECT_NE(Outcome(spNode->SetKdnInfoAttr(pcTwice, "x")), "ok");
  EXPECT_EQ(Reads(), Expected());
}

// The kept entries answer what the element holds through every change: a
// value replaced by a shorter, an equal and a longer one, again and again,
// names that are the start of one another, a name given twice (which refuses
// the write), text outside ASCII and a new entry; after each write the kept
// answers are the element's own (read again after the cache is dropped).
TEST_F(PdmNodeStateTest, KeptKdnInfoEntriesFollowEveryWrite) {
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly",
                                    KdnInfoXml({{"Kdn", "a"},
                                                {"KdnX", "bb"},
                                                {"Twice", "first"},
                                                {"Twice", "last"},
                                                {"Umlaut", "\xc3\xa4\xc3\xb6"}})));
  ASSERT_TRUE(!!spNode);
  const char* const Names[] = {"Kdn", "KdnX", "Twice", "Umlaut", "New", "Kd"};
  auto Reads = [&]() {
    std::string Text;
    for (const char* pcName : Names) Text += StateInfoRead(spNode, pcName, true, TRUE) + "|";
    return Text;
  };
  EXPECT_EQ(Reads(), "ok a 1|ok bb 1|ok last 1|ok \xc3\xa4\xc3\xb6 1|ok  0|ok  0|");
  std::vector<std::pair<std::string, std::string>> Writes;
  for (int i = 0; i < 40; i++) Writes.push_back({"Kdn", std::string(size_t(i % 7 == 3 ? 1 : i), 'k')});
  Writes.push_back({"KdnX", "bb"});
  Writes.push_back({"KdnX", ""});
  Writes.push_back({"Umlaut", "\xc3\xbc"});
  Writes.push_back({"New", "n"});
  Writes.push_back({"New", "a longer value for the new entry"});
  for (const auto& Write : Writes) {
    SCOPED_TRACE(Write.first + " = " + Write.second);
    ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr(Write.first.c_str(), Write.second.c_str())), "ok");
    const std::string Kept = Reads();
    EXPECT_NE(Kept.find("ok " + Write.second + " 1|"), std::string::npos) << Kept;
    ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
    EXPECT_EQ(Reads(), Kept);
  }
  EXPECT_NE(Outcome(spNode->SetKdnInfoAttr("Twice", "x")), "ok");
  EXPECT_EQ(StateInfoRead(spNode, "Twice", true), "ok last 1");
}

// Entries added one by one to a node that held one: every name written is
// found at once and after the entries are read again, names alike but for one
// unit included, and a name written again keeps one entry.
TEST_F(PdmNodeStateTest, KdnInfoEntriesAddedOneByOneAreAllFound) {
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly", KdnInfoXml({{"Start", "s"}})));
  ASSERT_TRUE(!!spNode);
  ASSERT_EQ(StateInfoRead(spNode, "Start", true), "ok s 1");
  std::map<std::string, std::string> Written = {{"Start", "s"}};
  for (int i = 0; i < 70; i++) {
    const std::string Name = (i % 2 ? "KdnEntryA" : "KdnEntryB") + std::to_string(i / 2);
    ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr(Name.c_str(), ("v" + std::to_string(i)).c_str())), "ok") << Name;
    Written[Name] = "v" + std::to_string(i);
  }
  ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("KdnEntryA3", "again")), "ok");
  Written["KdnEntryA3"] = "again";
  auto Reads = [&]() {
    std::string Text;
    for (const auto& Entry : Written) Text += StateInfoRead(spNode, Entry.first.c_str(), true) + "|";
    Text += StateInfoRead(spNode, "KdnEntryC0", true) + "|" + StateInfoRead(spNode, "KdnEntryA", true);
    return Text;
  };
  std::string Expected;
  for (const auto& Entry : Written) Expected += "ok " + Entry.second + " 1|";
  Expected += "ok  0|ok  0";
  EXPECT_EQ(Reads(), Expected) << "kept";
  ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
  EXPECT_EQ(Reads(), Expected) << "read anew";
  CATListValCATUnicodeString Names, Values;
  KDNINodeAttributes_var spAttrs(spNode);
  KDNNameValueListAttr* pKdnInfo = NULL;
  ASSERT_EQ(spAttrs->GetNameValueListAttributePtr("KdnInfo", &pKdnInfo), S_OK);
  ASSERT_EQ(pKdnInfo->GetNamesAndValues(&Names, &Values), S_OK);
  EXPECT_EQ(Names.Size(), static_cast<int>(Written.size()));
}

// Entries read with as many names as the table of names takes, then given
// more names, still find every one of them: past what a slot of the table can
// name, the entries are searched one by one. (Giving as many names again, the
// case a slot would overflow in, costs minutes of searching here.)
TEST_F(PdmNodeStateTest, KdnInfoEntriesBeyondTheTableAreFound) {
  std::vector<std::pair<std::string, std::string>> Many;
  for (int i = 0; i < 0x7FFF; i++) Many.push_back({"Read" + std::to_string(i), std::to_string(i)});
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly", KdnInfoXml(Many)));
  ASSERT_TRUE(!!spNode);
  KDNINodeAttributes_var spAttrs(spNode);
  KDNNameValueListAttr* pKdnInfo = NULL;
  ASSERT_EQ(spAttrs->GetNameValueListAttributePtr("KdnInfo", &pKdnInfo), S_OK);
  KDNPdmNodeKdnInfoEntries Entries;
  ASSERT_EQ(Entries.Fill(*pKdnInfo), S_OK);
  for (int i = 0; i < 3; i++) Entries.Put(("New" + std::to_string(i)).c_str(), "w");
  Entries.Put("Read7", "again");
  CATUnicodeString usValue;
  for (const char* pName : {"New0", "New1", "New2"}) {
    ASSERT_TRUE(Entries.FindLast(pName, &usValue)) << pName;
    EXPECT_EQ(usValue.ConvertToStdString(), "w") << pName;
  }
  ASSERT_TRUE(Entries.FindLast("Read32766", &usValue));
  EXPECT_EQ(usValue.ConvertToStdString(), "32766");
  ASSERT_TRUE(Entries.FindLast("Read7", &usValue));
  EXPECT_EQ(usValue.ConvertToStdString(), "again");
  EXPECT_FALSE(Entries.FindLast("New3", &usValue));
}

// Entries written into entries just read, without reading them again: the
// download's flag, names and values that use up the room a read leaves and
// go past it, an empty value, then values replaced by longer ones; every name
// answers its last value, and the element read again answers the same.
TEST_F(PdmNodeStateTest, EntriesWrittenAfterAReadAreFoundWhateverTheirSize) {
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly", KdnInfoXml({{"Start", "s"}, {"KdnVersion", "A"}})));
  ASSERT_TRUE(!!spNode);
  KDNINodeAttributes_var spAttrs(spNode);
  KDNNameValueListAttr* pKdnInfo = NULL;
  ASSERT_EQ(spAttrs->GetNameValueListAttributePtr("KdnInfo", &pKdnInfo), S_OK);
  struct Write {
    const char* pcName;
    std::string Value;
  };
  const std::vector<Write> Writes = {
      {"KdnDownloaded", "TRUE"},
      {"Twelve_units", std::string(12, 'x')},
      {"Eleven_unit", std::string(12, 'y')},
      {"E", ""},
      {"Long", std::string(300, 'l')},
      {"KdnDownloaded", "FALSE and more"},
      {"Start", "a value longer than the first"},
      {"KdnVersion", "B"}};
  for (const bool bEntries : {true, false}) {
    SCOPED_TRACE(bEntries ? "the packed entries" : "through the node");
    std::map<std::string, std::string> Last = {{"Start", "s"}, {"KdnVersion", "A"}};
    KDNPdmNodeKdnInfoEntries Entries;
    ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
    if (bEntries) ASSERT_EQ(Entries.Fill(*pKdnInfo), S_OK);
    else ASSERT_EQ(StateInfoRead(spNode, "Start", true), "ok s 1");
    for (const Write& w : Writes) {
      SCOPED_TRACE(w.pcName);
      if (bEntries) Entries.Put(w.pcName, w.Value.c_str());
      else ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr(w.pcName, w.Value.c_str())), "ok");
      Last[w.pcName] = w.Value;
      for (const auto& Entry : Last) {
        CATUnicodeString usValue;
        if (bEntries) {
          ASSERT_TRUE(Entries.FindLast(Entry.first.c_str(), &usValue)) << Entry.first;
          EXPECT_EQ(Narrow(usValue), Entry.second) << Entry.first;
        } else {
          EXPECT_EQ(StateInfoRead(spNode, Entry.first.c_str(), true, TRUE), "ok " + Entry.second + " 1") << Entry.first;
        }
      }
      EXPECT_EQ(Entries.Size(), bEntries ? static_cast<int>(Last.size()) : 0);
    }
    if (bEntries) continue;
    ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
    for (const auto& Entry : Last)
      EXPECT_EQ(StateInfoRead(spNode, Entry.first.c_str(), true, TRUE), "ok " + Entry.second + " 1") << Entry.first;
  }
}

// A write the kept entries show to change nothing leaves the element as it
// is, and one of a name the element lacks appends the entry: the element
// ends as the write through the element alone leaves it, kept entries or
// not, and a name given twice is still refused.
TEST_F(PdmNodeStateTest, KdnInfoWritesEndTheSameWithOrWithoutKeptEntries) {
  auto Entries = [](const KDNIPdmNode_var& spNode) {
    KDNINodeAttributes_var spAttributes(spNode);
    KDNNameValueListAttr* pKdnInfo = NULL;
    std::vector<std::pair<CATUnicodeString, CATUnicodeString>> Pairs;
    if (!spAttributes || FAILED(spAttributes->GetNameValueListAttributePtr("KdnInfo", &pKdnInfo)) || !pKdnInfo ||
        FAILED(pKdnInfo->GetEntries(&Pairs)))
      return std::string("<unreadable>");
    std::string Text;
    for (const auto& Pair : Pairs) Text += Narrow(Pair.first) + "=" + Narrow(Pair.second) + ";";
    return Text;
  };
  const std::vector<std::pair<const char*, const char*>> Writes = {
      {"KdnDownloaded", "TRUE"}, {"KdnDownloaded", "TRUE"}, {"KdnVersion", "A"}, {"KdnVersion", "B"},
      {"New", ""},               {"New", ""},               {"Twice", "last"}};
  std::string Ends[2];
  for (const bool bKept : {false, true}) {
    SCOPED_TRACE(bKept ? "entries kept" : "entries not kept");
    KDNIPdmNode_var spNode(
        MakeObject("P1", "Assembly", KdnInfoXml({{"KdnVersion", "A"}, {"Twice", "first"}, {"Twice", "last"}})));
    ASSERT_TRUE(!!spNode);
    for (const auto& Write : Writes) {
      if (bKept) EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", false).substr(0, 2), "ok");
      else ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
      const std::string Result = Outcome(spNode->SetKdnInfoAttr(Write.first, Write.second));
      EXPECT_EQ(Result == "ok", std::string(Write.first) != "Twice") << Write.first << ": " << Result;
      Ends[bKept ? 1 : 0] += Entries(spNode) + "|";
    }
    ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
    EXPECT_EQ(StateInfoRead(spNode, "KdnDownloaded", true), "ok TRUE 1");
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok B 1");
  }
  EXPECT_EQ(Ends[1], Ends[0]);
  EXPECT_NE(Ends[0].find("KdnVersion=B;Twice=first;Twice=last;KdnDownloaded=TRUE;New=;|"), std::string::npos)
      << Ends[0];
}

// The version is kept beside the entries once read; every way its entry can
// change (a write, a new element, the cache emptied) must drop what is kept.
TEST_F(PdmNodeStateTest, TheKeptVersionFollowsEveryChangeOfTheEntry) {
  for (const bool bRelation : {false, true}) {
    SCOPED_TRACE(bRelation ? "relation" : "object");
    auto Xml = [&](const std::vector<std::pair<std::string, std::string>>& Entries) {
      return bRelation ? RelationXml("R1", "Part BOM", KdnInfoXml(Entries)) : ObjectXml("P1", "Assembly", KdnInfoXml(Entries));
    };
    CATBaseUnknown_var spBase = bRelation ? MakeRelation("R1", "Part BOM", KdnInfoXml({{"KdnVersion", "1"}}))
                                          : MakeObject("P1", "Assembly", KdnInfoXml({{"KdnVersion", "1"}}));
    KDNIPdmNode_var spNode(spBase);
    ASSERT_TRUE(!!spNode);
    // Twice, so that a relation node's first question (read from the element
    // alone) is behind it and the entries are kept.
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok 1 1");
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok 1 1");

    ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("KdnVersion", "2")), "ok");
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok 2 1") << "after a write";
    ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("KdnVersion", "10")), "ok");
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok 10 1") << "after a longer write";

    Rebind(spBase, Xml({{"KdnVersion", "3"}, {"KdnVersion", "4"}}));
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok 4 1") << "a new element, the last entry counts";
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok 4 1");

    Rebind(spBase, Xml({{"KdnOther", "x"}}));
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok  0") << "a new element without the entry";
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", false), "fail untouched -");
    ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("KdnVersion", "5")), "ok");
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok 5 1") << "the entry added";

    ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("KdnVersion", "")), "ok");
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true, TRUE), "ok  1") << "an empty version";
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok  0");

    ASSERT_EQ(Outcome(spNode->SetKdnInfoAttr("KdnVersion", "6")), "ok");
    ASSERT_EQ(spNode->InvalidateKdnInfoAttrCache(), S_OK);
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersion", true), "ok 6 1") << "read back from the element";
    EXPECT_EQ(StateInfoRead(spNode, "KdnVersio", true), "ok  0") << "a name the version's is not";
  }
}

// The key is the key attribute as stored, never the display text of a
// data-source value; its hash runs over the signed bytes of its UTF-8 form.
TEST(PdmNodeKey, TheKeyIsTheStoredValueAndItsHashIsSigned) {
  kdn_test::EnvGuard Env;
  Env.Set("CATMsgCatalogPath", kdn_test::SchemaFixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  CATMsgCatalog::ResetCache();
  kdn_current_schema_test::CurrentSchema Schema(kdn_model_pdm_test::PdmSchemaXml(
      "<showDataSourceNlsValues value=\"true\"/>"
      "<dataSource name=\"Keys\" type=\"ValueList\"><value name=\"blank\" displayName=\"K_Blank\"/></dataSource>"
      "<attribute name=\"id\" displayName=\"Id\" dataSource=\"Keys\"/>"));
  KDNIPdmNode_var spNode(MakeObject("blank", "Assembly"));
  CATUnicodeString usShown;
  ASSERT_EQ(spNode->GetStringAttributeValue("id", &usShown), S_OK);
  ASSERT_EQ(Narrow(usShown), "Blank (unbehandelt)") << "the schema shows the display text";
  EXPECT_EQ(Narrow(spNode->GetPdmKey()), "blank");

  KDNIPdmNode_var spWide(MakeObject("B\xC3\xA4r", "Assembly"));
  EXPECT_EQ(spWide->GetPdmKeyHashCode(), 0u) << "not set before it is asked for";
  EXPECT_EQ(Narrow(spWide->GetPdmKey()), "B\xC3\xA4r");
  unsigned int uiExpected = 0;
  for (const char c : std::string("B\xC3\xA4r"))
    uiExpected = uiExpected * 65599u + static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(c)));
  EXPECT_EQ(spWide->GetPdmKeyHashCode(), uiExpected);

  // A node without a key attribute keeps an empty key.
  KDNIPdmNode_var spNoKey(kdn_model_pdm_test::MakeBoundNode("KDNPdmObjNode", "n", "<o/>"));
  EXPECT_EQ(Narrow(spNoKey->GetPdmKey()), "");
  EXPECT_EQ(kdn_test::ErrorKey(spNoKey->SetPdmKey()), "KDNMessageUtil.AttributeNotDefined_1007");
}

// Schema node and class name, through every face, for the default root node,
// an unbound node and bound ones.
TEST_F(PdmNodeStateTest, SchemaNodeAndClassName) {
  KDNSchemaObject* pAssembly = NULL;
  KDNSchemaRelation* pPartBom = NULL;
  KDNSchemaObject* pDocument = NULL;
  ASSERT_EQ(m_Schema.Schema()->GetObjectPtr("Assembly", &pAssembly), S_OK);
  ASSERT_EQ(m_Schema.Schema()->GetObjectPtr("Document", &pDocument), S_OK);
  ASSERT_EQ(m_Schema.Schema()->GetRelationPtr("Part BOM", &pPartBom, ""), S_OK);

  // The default root node: its own class, no schema node, no failure.
  CATBaseUnknown_var spRoot = kdn_model_pdm_test::MakeBoundNode("KDNPdmObjNode", "DEFAULT_ROOT_NODE", "<o/>");
  KDNSchemaNode* pFound = pAssembly;
  CATUnicodeString usClass;
  EXPECT_EQ(Outcome(KDNIPdmNode_var(spRoot)->GetSchemaNodePtr(&pFound)), "ok");
  EXPECT_EQ(pFound, nullptr);
  pFound = pAssembly;
  EXPECT_EQ(Outcome(KDNIPdmObjNode_var(spRoot)->GetSchemaNodePtr(&pFound)), "ok");
  EXPECT_EQ(pFound, nullptr);
  ASSERT_EQ(KDNIPdmNode_var(spRoot)->GetClassName(&usClass), S_OK);
  EXPECT_EQ(Narrow(usClass), "DEFAULT_ROOT_NODE");

  // Unbound: an assertion, not a null answer.
  CATBaseUnknown_var spObject = MakeObject("P1", "Assembly");
  EXPECT_EQ(Outcome(KDNIPdmNode_var(spObject)->GetSchemaNodePtr(&pFound)),
            kdn_test::kAssertionFailed + "m_pSchemaNode != NULL");
  EXPECT_EQ(Outcome(KDNIPdmObjNode_var(spObject)->GetSchemaNodePtr(&pFound)),
            kdn_test::kAssertionFailed + "m_pSchemaObject != NULL");
  // Its schema object set through the derived face only: that face answers
  // it, KDNIPdmNode still has no schema node.
  CATBaseUnknown_var spHalfBound = MakeObject("P3", "Assembly");
  ASSERT_EQ(KDNIPdmObjNode_var(spHalfBound)->SetSchemaObjectPtr(pAssembly), S_OK);
  ASSERT_EQ(KDNIPdmObjNode_var(spHalfBound)->GetSchemaNodePtr(&pFound), S_OK);
  EXPECT_EQ(pFound, static_cast<KDNSchemaNode*>(pAssembly));
  EXPECT_EQ(Outcome(KDNIPdmNode_var(spHalfBound)->GetSchemaNodePtr(&pFound)),
            kdn_test::kAssertionFailed + "m_pSchemaNode != NULL");
  // Bound by the schema access: both faces answer the object's definition.
  CATBaseUnknown_var spObjectArg = spObject;
  ASSERT_EQ(Outcome(KDNSchemaUtil::UpdateNodeSchemaPtr(&spObjectArg)), "ok");
  for (int iFace = 0; iFace < 2; iFace++) {
    pFound = NULL;
    EXPECT_EQ(iFace == 0 ? KDNIPdmNode_var(spObject)->GetSchemaNodePtr(&pFound)
                         : KDNIPdmObjNode_var(spObject)->GetSchemaNodePtr(&pFound),
              S_OK);
    EXPECT_EQ(pFound, static_cast<KDNSchemaNode*>(pAssembly));
  }
  ASSERT_EQ(KDNIPdmNode_var(spObject)->GetClassName(&usClass), S_OK);
  EXPECT_EQ(Narrow(usClass), "Assembly");

  // A relation answers its schema relation through KDNIPdmRelNode, not what
  // SetSchemaNodePtr stored; its class name is its relation class.
  CATBaseUnknown_var spRelation = MakeRelation("R1", "Part BOM");
  KDNIPdmRelNode_var spIPdmRelNode(spRelation);
  ASSERT_EQ(spIPdmRelNode->SetSchemaNodePtr(pDocument), S_OK);
  ASSERT_EQ(spIPdmRelNode->SetSchemaRelationPtr(pPartBom), S_OK);
  ASSERT_EQ(spIPdmRelNode->GetSchemaNodePtr(&pFound), S_OK);
  EXPECT_EQ(pFound, static_cast<KDNSchemaNode*>(pPartBom));
  ASSERT_EQ(KDNIPdmNode_var(spRelation)->GetSchemaNodePtr(&pFound), S_OK);
  EXPECT_EQ(pFound, static_cast<KDNSchemaNode*>(pDocument)) << "what was set as schema node, once set";
  ASSERT_EQ(KDNIPdmNode_var(spRelation)->GetClassName(&usClass), S_OK);
  EXPECT_EQ(Narrow(usClass), "Part BOM");

  // A node without its class attribute has no class name.
  CATBaseUnknown_var spClassless = MakeObject("P2", "");
  usClass = "untouched";
  EXPECT_EQ(Outcome(KDNIPdmNode_var(spClassless)->GetClassName(&usClass)), "fail");
  EXPECT_EQ(Narrow(usClass), "untouched");
  EXPECT_EQ(Outcome(KDNIPdmNode_var(spClassless)->GetSchemaNodePtr(&pFound)), "fail");
}

// The XML of the PDM node: all attributes, or the identifying ones, the
// additional names and the status attributes, in that order; appended, and
// every value escaped once.
TEST_F(PdmNodeStateTest, XmlWithIdentifyingAttributes) {
  const std::string Extra = AttrXml("Left", "L1") + AttrXml("Right", "R1") + AttrXml("Class1", "Assembly") +
                            AttrXml("Class2", "Component") + AttrXml("note", "a < b & \"c\"") +
                            AttrXml("modified_on", "today") + AttrXml("is_current", "1") +
                            AttrXml("locked_by_id", "me");
  // The names of the "a" children of the written element, after "<kept/>".
  auto WrittenNames = [](const CATUnicodeString& usXml) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<x>" + Narrow(usXml) + "</x>").c_str());
    std::vector<CATIDOMElement_var> Elements = kdn_test::ChildElements(spRoot);
    if (Elements.size() != 2 || kdn_test::TagOf(Elements[0]) != "kept") return std::string("<not appended>");
    std::string Names;
    for (const CATIDOMElement_var& spA : kdn_test::ChildElements(Elements[1])) {
      Names += (Names.empty() ? "" : "|") + kdn_test::AttributeOf(spA, "name");
      if (kdn_test::AttributeOf(spA, "name") == "note" && kdn_test::TextOf(spA) != "a < b & \"c\"")
        Names += "(note: " + kdn_test::TextOf(spA) + ")";
    }
    return Names;
  };
  const CATBoolean bNo = FALSE, bYes = TRUE;
  KDNIPdmObjNode_var spObject(MakeObject("K1", "Assembly", Extra));
  CATUnicodeString usAll = "<kept/>";
  ASSERT_EQ(Outcome(spObject->ToXml(&usAll, "", "", bNo, bNo, bNo, NULL, NULL, bYes)), "ok");
  EXPECT_EQ(WrittenNames(usAll), "id|itemtype|Left|Right|Class1|Class2|note|modified_on|is_current|locked_by_id");

  CATListValCATUnicodeString Additional = kdn_test::ListOf({"note", "", "id", "absent"});
  CATUnicodeString usIdentifying = "<kept/>";
  ASSERT_EQ(Outcome(spObject->ToXml(&usIdentifying, "", "", bNo, bYes, bNo, &Additional, NULL, bYes)), "ok");
  EXPECT_EQ(WrittenNames(usIdentifying), "itemtype|id|note|modified_on|locked_by_id|is_current");

  KDNIPdmRelNode_var spRelation(MakeRelation("K2", "Part BOM", Extra + AttrXml("itemtype", "Part BOM")));
  CATUnicodeString usRelation = "<kept/>";
  ASSERT_EQ(Outcome(spRelation->ToXml(&usRelation, "", "", bNo, bYes, bNo)), "ok");
  EXPECT_EQ(WrittenNames(usRelation), "itemtype|id|Left|Right|Class1|Class2");
}

TEST_F(PdmNodeStateTest, AuthoringToolAndCurrentAction) {
  struct Case {
    const char* extra;
    CATBoolean external;
  } Cases[] = {
      {"", FALSE},
      {"<a name=\"authoring_tool\"></a>", FALSE},
      {"<a name=\"authoring_tool\">CATIA</a>", FALSE},
      {"<a name=\"authoring_tool\">NX</a>", TRUE},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.extra);
    EXPECT_EQ(KDNIPdmNode_var(MakeObject("P1", "Assembly", c.extra))->BelongsToExternalAuthoringTool(), c.external);
  }
  KDNIPdmNode_var spNode(MakeObject("P1", "Assembly"));
  spNode->SetActionIndex(KDNGlobVarsUtil::GetCurrentActionIndex());
  CATBoolean bAffected = FALSE;
  ASSERT_EQ(spNode->IsAffectedByCurrentAction(&bAffected), S_OK);
  EXPECT_TRUE(bAffected);
  ASSERT_EQ(KDNGlobVarsUtil::IncActionIndex(), S_OK);
  ASSERT_EQ(spNode->IsAffectedByCurrentAction(&bAffected), S_OK);
  EXPECT_FALSE(bAffected);
  EXPECT_EQ(Outcome(spNode->IsAffectedByCurrentAction(NULL)), kdn_test::kAssertionFailed + "pbIsAffected != NULL");
}

// Asked only whether an entry is there, the node answers as when the value is
// asked for too: the last entry of a name counts, and an empty value counts
// only where empty values are accepted.
TEST_F(PdmNodeStateTest, PresenceWithoutTheValueAnswersAsWithIt) {
  KDNIPdmNode_var spNode(
      MakeObject("P1", "Assembly", KdnInfoXml({{"Full", "x"}, {"Empty", ""}, {"Twice", "a"}, {"Twice", ""}})));
  ASSERT_TRUE(!!spNode);
  const struct {
    const char* pName;
    CATBoolean bAcceptEmpty;
    CATBoolean bExpected;
  } Cases[] = {
      {"Full", FALSE, TRUE},   {"Full", TRUE, TRUE}, {"Empty", FALSE, FALSE}, {"Empty", TRUE, TRUE},
      {"Twice", FALSE, FALSE}, {"Twice", TRUE, TRUE}, {"None", FALSE, FALSE},  {"None", TRUE, FALSE},
  };
  for (const auto& Case : Cases) {
    CATBoolean bWithValue = 2, bWithout = 2;
    CATUnicodeString usValue;
    EXPECT_EQ(spNode->GetKdnInfoAttr(Case.pName, &usValue, FALSE, &bWithValue, Case.bAcceptEmpty), S_OK);
    EXPECT_EQ(spNode->GetKdnInfoAttr(Case.pName, static_cast<CATUnicodeString*>(NULL), FALSE, &bWithout,
                                     Case.bAcceptEmpty),
              S_OK);
    EXPECT_EQ(bWithValue, Case.bExpected) << Case.pName << " " << int(Case.bAcceptEmpty);
    EXPECT_EQ(bWithout, Case.bExpected) << Case.pName << " " << int(Case.bAcceptEmpty);
  }
}
