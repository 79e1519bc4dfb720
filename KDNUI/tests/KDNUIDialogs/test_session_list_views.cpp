// The list views of the query dialogs' result lists: their stored text, read
// back, and their storage in the settings repository "KDNOptions".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATSettingRepository.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNListViewObject.h"
#include "KDNSessionDialog.h"
#include "KDNTestSupport.h"

namespace session_list_views_test {

CATListValCATUnicodeString ListOf(const std::vector<std::string>& iItems) {
  CATListValCATUnicodeString List;
  for (const std::string& s : iItems) List.Append(CATUnicodeString(s.c_str()));
  return List;
}

std::vector<std::string> ItemsOf(const CATListValCATUnicodeString& iList) {
  std::vector<std::string> Items;
  for (int i = 1; i <= iList.Size(); i++) Items.push_back(iList[i].ConvertToStdString());
  return Items;
}

// Items go in and come back whole, braces and backslashes too; items without
// them are held exactly as "{a}{b}".
TEST(SessionListViews, ListsComeBackWholeAndPlainOnesKeepTheirText) {
  struct Row {
    std::vector<std::string> items;
    const char* pcHeld;  // null: not checked
  } const Rows[] = {
      {{"item_number", "name"}, "{item_number}{name}"},
      {{}, ""},
      {{""}, "{}"},
      {{"Item Number"}, "{Item Number}"},
      {{"Mass {kg}"}, nullptr},
      {{"Size (a}b)", "x"}, nullptr},
      {{"a}{b"}, nullptr},
      {{"}x{", "back\\slash"}, nullptr},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcHeld ? r.pcHeld : r.items.front());
    KDNListViewObject Object("Part");
    EXPECT_TRUE(Object.SetValueList("ATTRIBUTESCUSTOMDISPLAY", ListOf(r.items)));
    EXPECT_EQ(ItemsOf(Object.GetValueList("ATTRIBUTESCUSTOMDISPLAY")), r.items);
    if (r.pcHeld) EXPECT_EQ(Object.GetValue("ATTRIBUTESCUSTOMDISPLAY").ConvertToStdString(), r.pcHeld);
  }
}

// Values held in the plain form read as the format says.
TEST(SessionListViews, HeldValuesReadAsLists) {
  struct Row {
    const char* pcHeld;
    std::vector<std::string> items;
  } const Rows[] = {{"", {}},           {"x", {"x"}},       {"{}", {""}}, {"{a}{b}", {"a", "b"}},
                    {"{a", {"a"}},      {"x{a}", {"a"}},    {"{a}b}", {"a"}}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcHeld);
    KDNListViewObject Object("Part");
    Object.SetValue("ATTRIBUTES", r.pcHeld);
    EXPECT_EQ(ItemsOf(Object.GetValueList("ATTRIBUTES")), r.items);
  }
  KDNListViewObject Object("Part");
  EXPECT_TRUE(ItemsOf(Object.GetValueList("missing")).empty());
}

// The stored text of an ordinary collection, element by element; read back, it
// gives the same text again. Markup characters and braces survive; blanks
// and line breaks between elements do no harm.
TEST(SessionListViews, TheStoredTextReadsBackToTheSameCollection) {
  KDNListViewObjectCollection Collection;
  KDNListViewObject* pPart = Collection.AddObject("Part");
  pPart->SetValue("CLASSNAMEDISPLAY", "Part");
  pPart->SetValueList("ATTRIBUTESCUSTOM", ListOf({"item_number", "name"}));
  pPart->SetValueList("ATTRIBUTESCUSTOMDISPLAY", ListOf({"Item Number", "Name"}));
  CATUnicodeString usXml;
  Collection.GetAsXml("Std", &usXml);
  EXPECT_EQ(usXml.ConvertToStdString(),
            "<Std><class name = \"Part\"><a name = \"CLASSNAMEDISPLAY\" type = \"CATUnicodeString\"><v>Part</v></a>"
            "<a name = \"ATTRIBUTESCUSTOM\" type = \"CATListOfCATUnicodeString\"><v>item_number</v><v>name</v></a>"
            "<a name = \"ATTRIBUTESCUSTOMDISPLAY\" type = \"CATListOfCATUnicodeString\"><v>Item Number</v>"
            "<v>Name</v></a></class></Std>");

  KDNListViewObject* pOdd = Collection.AddObject("A&B <\"x\">");
  pOdd->SetValueList("ATTRIBUTESCUSTOM", ListOf({"mass"}));
  pOdd->SetValueList("ATTRIBUTESCUSTOMDISPLAY", ListOf({"Mass {kg} & <more>"}));
  pOdd->SetValueList("ATTRIBUTES", ListOf({}));
  pOdd->SetValueList("ATTRIBUTESDISPLAY", ListOf({""}));
  Collection.AddObject("Part")->SetValueList("ATTRIBUTESCUSTOM", ListOf({"second"}));
  CATUnicodeString usAll;
  Collection.GetAsXml("Std", &usAll);

  KDNListViewObjectCollection Read;
  ASSERT_EQ(Read.FillFromXml(usAll), S_OK);
  CATUnicodeString usAgain;
  Read.GetAsXml("Std", &usAgain);
  EXPECT_EQ(usAgain.ConvertToStdString(), usAll.ConvertToStdString());
  ASSERT_EQ(Read.GetObjectCount(), 3);
  EXPECT_EQ(ItemsOf(Read.GetObjectAt(1)->GetValueList("ATTRIBUTESCUSTOMDISPLAY")),
            std::vector<std::string>{"Mass {kg} & <more>"});
  // The first of a name answers; "CLASS/SUFFIX" and "/CLASS" find the class.
  for (const char* pcName : {"Part", "Part/Rev A", "/Part"})
    EXPECT_EQ(Read.GetObject(pcName), Read.GetObjectAt(0)) << pcName;
  EXPECT_EQ(Read.GetObject("Other"), nullptr);

  std::string Spaced = usXml.ConvertToStdString();
  for (const char* pcAfter : {"<Std>", "</a>", "</v>"})
    for (size_t i = Spaced.find(pcAfter); i != std::string::npos; i = Spaced.find(pcAfter, i + 3)) {
      Spaced.insert(i + std::string(pcAfter).size(), "\n  ");
    }
  KDNListViewObjectCollection Spacious;
  ASSERT_EQ(Spacious.FillFromXml(Spaced.c_str()), S_OK);
  CATUnicodeString usCompact;
  Spacious.GetAsXml("Std", &usCompact);
  EXPECT_EQ(usCompact, usXml);

  // Several values of an entry read as a list whatever its type says, and a
  // name given again adds them to what it holds; one value replaces it.
  KDNListViewObjectCollection Hand;
  ASSERT_EQ(Hand.FillFromXml("<Std><class name = \"Part\">"
                             "<a name = \"ATTRIBUTES\" type = \"CATUnicodeString\"><v>a</v><v>b</v></a>"
                             "<a name = \"ATTRIBUTES\" type = \"CATListOfCATUnicodeString\"><v>c</v><v>d</v></a>"
                             "<a name = \"CLASSNAMEDISPLAY\" type = \"CATUnicodeString\"><v>Part</v></a>"
                             "<a name = \"CLASSNAMEDISPLAY\" type = \"CATUnicodeString\"><v>Piece</v></a>"
                             "</class></Std>"),
            S_OK);
  ASSERT_EQ(Hand.GetObjectCount(), 1);
  EXPECT_EQ(ItemsOf(Hand.GetObjectAt(0)->GetValueList("ATTRIBUTES")), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(Hand.GetObjectAt(0)->GetValue("CLASSNAMEDISPLAY").ConvertToStdString(), "Piece");

  // The class elements are read wherever they stand, in document order.
  KDNListViewObjectCollection Nested;
  ASSERT_EQ(Nested.FillFromXml("<Std><class name = \"Part\"><a name = \"CLASSNAMEDISPLAY\" type = "
                               "\"CATUnicodeString\"><v>Part</v></a></class>"
                               "<old><class name = \"Drawing\"></class></old></Std>"),
            S_OK);
  ASSERT_EQ(Nested.GetObjectCount(), 2);
  EXPECT_EQ(Nested.GetObjectAt(1)->m_usClassName.ConvertToStdString(), "Drawing");
}

// A customization that is no XML name is stored under the program's root.
TEST(SessionListViews, TheRootIsTheCustomizationWhenItIsAName) {
  for (const char* pcName : {"Std", "My_Custom-2", "a.b"})
    EXPECT_EQ(KDNSessionDialog::ListViewRootName(pcName).ConvertToStdString(), pcName);
  for (const char* pcName : {"My Custom", "1Std", "Std&Co", "xmlStd", "", "<x>"})
    EXPECT_EQ(KDNSessionDialog::ListViewRootName(pcName).ConvertToStdString(), "KDNListViews") << pcName;
}

class SessionListViewStorage : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNSessionDialog::ResetSessionStatics();
    m_Env.Set("CATUserSettingPath", (m_Folder / "settings").string());
    ASSERT_EQ(KDNGlobVarsUtil::SetPdmCustomization("My Custom"), S_OK);
  }
  void TearDown() override {
    KDNSessionDialog::ResetSessionStatics();
    KDNGlobVarsTest::TearDown();
  }
  static CATSettingRepository* Options() { return CATSettingRepository::GetRepository("KDNOptions"); }
  static std::string Stored() {
    CATUnicodeString usText;
    if (!Options() || Options()->ReadSetting("My Custom", usText) != 1) return "(none)";
    return usText.ConvertToStdString();
  }
  kdn_test::EnvGuard m_Env;
};

// Stored, then read back by the next session: the same columns.
TEST_F(SessionListViewStorage, StoredListViewsAreReadBack) {
  const std::string Text =
      "<KDNListViews><class name = \"Part\"><a name = \"ATTRIBUTESCUSTOM\" type = \"CATListOfCATUnicodeString\">"
      "<v>item_number</v><v>mass</v></a><a name = \"ATTRIBUTESCUSTOMDISPLAY\" type = "
      "\"CATListOfCATUnicodeString\"><v>Number</v><v>Mass {kg}</v></a></class></KDNListViews>";
  ASSERT_EQ(Options()->WriteSetting("My Custom", CATUnicodeString(Text.c_str())), 1);
  EXPECT_EQ(ItemsOf(KDNSessionDialog::GetCustomAttributes("Part")), (std::vector<std::string>{"item_number", "mass"}));
  EXPECT_EQ(ItemsOf(KDNSessionDialog::GetCustomAttributeDisplays("Part")),
            (std::vector<std::string>{"Number", "Mass {kg}"}));
  // The store writes the session's collection, over what another session
  // stored meanwhile.
  ASSERT_EQ(Options()->WriteSetting("My Custom", CATUnicodeString("<KDNListViews></KDNListViews>")), 1);
  EXPECT_TRUE(KDNSessionDialog::PutListViewCollectionToCATSettings());
  EXPECT_EQ(Stored(), Text);
}

// A stored text that cannot be read is never written over: the session
// works with the defaults and the text stays as it was. Without edits
// nothing is lost; edits in the session dialog cannot be stored, and the
// store says so (the user's message names the customization).
TEST_F(SessionListViewStorage, AnUnreadableStoredTextIsKept) {
  for (const char* pcStored : {"<My Custom><class name = \"Part\"></class></My Custom>", "not xml at all",
                               "<KDNListViews><class><a name = \"x\"><v>1</v></a></class></KDNListViews>"}) {
    for (const bool bEdited : {false, true}) {
      SCOPED_TRACE(std::string(pcStored) + (bEdited ? ", edited" : ""));
      KDNSessionDialog::ResetListViewObjectCollection(TRUE);
      ASSERT_EQ(Options()->WriteSetting("My Custom", CATUnicodeString(pcStored)), 1);
      EXPECT_TRUE(ItemsOf(KDNSessionDialog::GetCustomAttributes("Part")).empty());
      if (bEdited) KDNSessionDialog::SetListViewsEdited();
      EXPECT_EQ(KDNSessionDialog::PutListViewCollectionToCATSettings(), bEdited ? FALSE : TRUE);
      EXPECT_EQ(Stored(), pcStored);
      CATError* pMessage = KDNSessionDialog::ListViewsNotStoredMessage();
      EXPECT_EQ(pMessage != nullptr, bEdited);
      if (pMessage) {
        const std::string Text = pMessage->GetNLSMessage().ConvertToStdString();
        EXPECT_NE(Text.find("were not stored"), std::string::npos) << Text;
        EXPECT_NE(Text.find("\"My Custom\" cannot be read"), std::string::npos) << Text;
        pMessage->Release();
      }
    }
  }
  // Nothing cached: nothing to store, nothing written.
  KDNSessionDialog::ResetListViewObjectCollection(TRUE);
  ASSERT_EQ(Options()->WriteSetting("My Custom", CATUnicodeString("kept")), 1);
  EXPECT_TRUE(KDNSessionDialog::PutListViewCollectionToCATSettings());
  EXPECT_EQ(Stored(), "kept");
}

}  // namespace session_list_views_test
