// The child mapping: which list a CATIA child instance goes to against the
// BOM of its parent's part, the BOM quantity as read from the relation, and
// the dropping of children that are gone.

#include <clocale>
#include <string>

#include "PsnToBom.h"
#include "PsnToBomChild.h"
#include "SyncBomTestSupport.h"

namespace {

CATListValCATUnicodeString SyncBomList(std::initializer_list<const char*> iKeys) {
  CATListValCATUnicodeString Keys;
  for (const char* pKey : iKeys) Keys.Append(pKey);
  return Keys;
}

// Which lists hold entries, as "m:<cad>x<qty>[u][a]" per entry (u: update
// quantity, a: add part BOM), mapped, then automatic (a:), then unmapped (u:).
std::string SyncBomLists(const PsnToBom& Record) {
  std::string Text;
  auto Add = [&](const char* iTag, const CATListPtrPsnToBomChild& Children) {
    for (int i = 1; i <= Children.Size(); i++) {
      CATUnicodeString usCad, usPart, usRel;
      Children[i]->GetPsnToBomChild(nullptr, &usCad, &usPart, &usRel);
      Text += (Text.empty() ? "" : " ") + std::string(iTag) + usCad.ConvertToStdString() + "(" +
              usPart.ConvertToStdString() + "," + usRel.ConvertToStdString() + ")x" +
              std::to_string(Children[i]->GetQuantity()) + (Children[i]->GetUpdateQuantity() ? "u" : "") +
              (Children[i]->GetAddPartBom() ? "a" : "");
    }
  };
  Add("m:", Record.GetListOfAllMappedChildren());
  Add("a:", Record.GetListOfAutomaticMappedChildren());
  Add("u:", Record.GetListOfUnMappedChildren());
  return Text;
}

// A parent whose part PA has the BOM children P1 (relation R1 of the given
// quantity) and P2 (R2, quantity 1), fetched already.
struct SyncBomParent {
  SyncBomProduct* m_pProduct = nullptr;
  CATIProduct_var m_spProduct;
  PsnToBom* m_pRecord = nullptr;
  SyncBomParent(const char* iQuantity) {
    m_spProduct = SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "Assy.CATProduct"), "", &m_pProduct);
    m_pRecord = new PsnToBom(m_spProduct, SyncBomList({"PA"}));
    m_pRecord->AddPartBomChildNode(SyncBomPartNode::Make("P1"), SyncBomRelNode::Make("R1", "PA", "P1", iQuantity));
    m_pRecord->AddPartBomChildNode(SyncBomPartNode::Make("P2"), SyncBomRelNode::Make("R2", "PA", "P2", "1"));
    m_pRecord->SetBomPartExpanded(1);
  }
  ~SyncBomParent() { delete m_pRecord; }
  // An instance of the file F1 (Bolt.CATPart) below the parent.
  CATIProduct_var Instance(const char* iName) {
    const CATIProduct_var spChild = SyncBomProduct::Make("Bolt", m_spBoltFile, iName);
    m_pProduct->m_Children.push_back(spChild);
    return spChild;
  }
  KDNIPdmObjNode_var m_spBoltFile = SyncBomFileNode::Make("F1", "Bolt.CATPart");
};

}  // namespace

// A BOM quantity, the instances of the child, the lists they go to and
// whether the user is warned.
struct SyncBomQuantityCase {
  const char* Quantity;
  int Instances;
  const char* Lists;
  bool Warned;
};

class SyncBomMapping : public SyncBomTest {
 protected:
  void ExpectMapped(const SyncBomQuantityCase& Case) {
    SCOPED_TRACE(std::string(Case.Quantity) + " x" + std::to_string(Case.Instances));
    SyncBomParent Parent(Case.Quantity);
    PsnToBom ChildRecord(Parent.Instance("Bolt.0"), SyncBomList({"P1"}));
    for (int i = 1; i <= Case.Instances; i++) {
      const CATIProduct_var spInstance = Parent.Instance(("Bolt." + std::to_string(i)).c_str());
      ASSERT_EQ(S_OK, Parent.m_pRecord->SetChildMapping(spInstance, "F1", &ChildRecord));
    }
    EXPECT_EQ(Case.Lists, SyncBomLists(*Parent.m_pRecord));
    const CATListValCATUnicodeString Warnings = TakeWarnings();
    EXPECT_EQ(Case.Warned ? 1 : 0, Warnings.Size());
    if (Case.Warned && Warnings.Size() == 1) EXPECT_NE(std::string::npos, Str(Warnings[1]).find("Bolt.CATPart"));
  }
};

TEST_F(SyncBomMapping, TheBomQuantityDecidesBetweenMappedAndAutomatic) {
  const SyncBomQuantityCase Cases[] = {
      {"1", 1, "m:F1(P1,R1)x1", false},
      {"1", 3, "a:F1(P1,R1)x3u", false},
      {"2", 1, "a:F1(P1,R1)x1u", false},
      {"2", 2, "m:F1(P1,R1)x2", false},
      {"2", 3, "a:F1(P1,R1)x3u", false},
      {"2.000", 2, "m:F1(P1,R1)x2", false},
      {" 3.0", 3, "m:F1(P1,R1)x3", false},
      {"x", 1, "a:F1(P1,R1)x1u", false},
      // A quantity that is no whole number is neither rounded nor updated:
      // the user decides, and is told.
      {"0.5", 1, "u:F1(P1,R1)x1", true},
      {"2.5", 2, "u:F1(P1,R1)x2", true},
  };
  for (const auto& Case : Cases) ExpectMapped(Case);
}

// The server writes its quantities with a decimal point whatever language
// the user's session runs in: under a locale with a decimal comma "2.5" is
// still two and a half, not two.
TEST_F(SyncBomMapping, TheBomQuantityIsReadTheSameInAnyLanguage) {
  struct NumericLocaleGuard {
    std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ~NumericLocaleGuard() { std::setlocale(LC_NUMERIC, before.c_str()); }
  } Guard;
  if (!std::setlocale(LC_NUMERIC, "de_DE.utf8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no German locale on this machine";
  const SyncBomQuantityCase Cases[] = {
      {"2.5", 2, "u:F1(P1,R1)x2", true},
      {"0.5", 1, "u:F1(P1,R1)x1", true},
      {"2.000", 2, "m:F1(P1,R1)x2", false},
  };
  for (const auto& Case : Cases) ExpectMapped(Case);
}

TEST_F(SyncBomMapping, PartsAreTakenFromTheChildsRecordOrItsPossibleParts) {
  SyncBomParent Parent("1");
  // A part outside the BOM: a BOM line to add.
  PsnToBom Outside(Parent.Instance("Bolt.0"), SyncBomList({"P7"}));
  ASSERT_EQ(S_OK, Parent.m_pRecord->SetChildMapping(Parent.Instance("Bolt.1"), "F1", &Outside));
  EXPECT_EQ("a:F1(P7,)x1a", SyncBomLists(*Parent.m_pRecord));

  // The second possible part is in the BOM: mapped, and the child's record
  // takes it as its part.
  SyncBomParent Second("1");
  PsnToBom Possible(Second.Instance("Bolt.0"), SyncBomList({"P9", "P2"}));
  ASSERT_EQ(S_OK, Second.m_pRecord->SetChildMapping(Second.Instance("Bolt.1"), "F1", &Possible));
  EXPECT_EQ("m:F1(P2,R2)x1", SyncBomLists(*Second.m_pRecord));
  EXPECT_EQ("P2", Str(Possible.GetPartPdmKey()));

  SyncBomParent None("1");
  PsnToBom NoMatch(None.Instance("Bolt.0"), SyncBomList({"P8", "P9"}));
  ASSERT_EQ(S_OK, None.m_pRecord->SetChildMapping(None.Instance("Bolt.1"), "F1", &NoMatch));
  EXPECT_EQ("u:F1(,)x1", SyncBomLists(*None.m_pRecord));

  // Records not to be used map nothing.
  SyncBomParent Unused("1");
  PsnToBom Child(Unused.Instance("Bolt.0"), SyncBomList({"P1"}));
  Child.SetUsePart(0);
  ASSERT_EQ(S_OK, Unused.m_pRecord->SetChildMapping(Unused.Instance("Bolt.1"), "F1", &Child));
  Child.SetUsePart(1);
  Unused.m_pRecord->SetUsePart(0);
  ASSERT_EQ(S_OK, Unused.m_pRecord->SetChildMapping(Unused.Instance("Bolt.1"), "F1", &Child));
  EXPECT_EQ("", SyncBomLists(*Unused.m_pRecord));

  // Filed while the parent's BOM was not known yet (a line to add), then
  // again once it is: the entry stands on the BOM line and adds none.
  SyncBomParent Later("1");
  Later.m_pRecord->RemoveAllPartBomChildNodes();
  PsnToBom Early(Later.Instance("Bolt.0"), SyncBomList({"P1"}));
  const CATIProduct_var spEarly = Later.Instance("Bolt.1");
  ASSERT_EQ(S_OK, Later.m_pRecord->SetChildMapping(spEarly, "F1", &Early));
  EXPECT_EQ("a:F1(P1,)x1a", SyncBomLists(*Later.m_pRecord));
  Later.m_pRecord->AddPartBomChildNode(SyncBomPartNode::Make("P1"), SyncBomRelNode::Make("R1", "PA", "P1", "1"));
  ASSERT_EQ(S_OK, Later.m_pRecord->SetChildMapping(spEarly, "F1", &Early));
  EXPECT_EQ("m:F1(P1,R1)x1", SyncBomLists(*Later.m_pRecord));

  // A part to create for the CATIA file keeps the entry automatic.
  SyncBomParent Create("2");
  PsnToBom Preset(Create.Instance("Bolt.0"), SyncBomList({"P1"}));
  ASSERT_EQ(S_OK, Create.m_pRecord->SetChildMapping(Create.Instance("Bolt.1"), "F1", &Preset));
  Create.m_pRecord->GetListOfAutomaticMappedChildren()[1]->SetCreatePartCad(1);
  ASSERT_EQ(S_OK, Create.m_pRecord->SetChildMapping(Create.Instance("Bolt.2"), "F1", &Preset));
  EXPECT_EQ("a:F1(P1,R1)x2u", SyncBomLists(*Create.m_pRecord));

  // A child's record that has only possible parts is decided by the count
  // alone: the part to create does not keep the entry automatic.
  SyncBomParent Counted("2");
  PsnToBom FirstPossible(Counted.Instance("Bolt.0"), SyncBomList({"P9", "P1"}));
  ASSERT_EQ(S_OK, Counted.m_pRecord->SetChildMapping(Counted.Instance("Bolt.1"), "F1", &FirstPossible));
  EXPECT_EQ("a:F1(P1,R1)x1u", SyncBomLists(*Counted.m_pRecord));
  Counted.m_pRecord->GetListOfAutomaticMappedChildren()[1]->SetCreatePartCad(1);
  PsnToBom SecondPossible(Counted.Instance("Bolt.0"), SyncBomList({"P9", "P1"}));
  ASSERT_EQ(S_OK, Counted.m_pRecord->SetChildMapping(Counted.Instance("Bolt.2"), "F1", &SecondPossible));
  EXPECT_EQ("m:F1(P1,R1)x2", SyncBomLists(*Counted.m_pRecord));
  EXPECT_EQ("P1", Str(SecondPossible.GetPartPdmKey()));
}

TEST_F(SyncBomMapping, FailuresLeaveTheListsAsTheyWere) {
  SyncBomParent Parent(nullptr);
  PsnToBom ChildRecord(Parent.Instance("Bolt.0"), SyncBomList({"P1"}));
  EXPECT_EQ("HResultFailedERR_1001 spINodeAttributes->GetStringAttributeValue",
            Outcome(Parent.m_pRecord->SetChildMapping(Parent.Instance("Bolt.1"), "F1", &ChildRecord)));
  EXPECT_EQ("", SyncBomLists(*Parent.m_pRecord));
  const CATIProduct_var spNoFile = SyncBomProduct::Make("New", KDNIPdmObjNode_var(), "New.1");
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnProduct",
            Outcome(Parent.m_pRecord->SetChildMapping(spNoFile, "", &ChildRecord)));
  EXPECT_EQ("AssertionFailedERR_1003 pPsnToBomOnChild != NULL",
            Outcome(Parent.m_pRecord->SetChildMapping(spNoFile, "", nullptr)));
  EXPECT_EQ("", SyncBomLists(*Parent.m_pRecord));

  // A part that the session's container does not hold cannot be fetched.
  PsnToBom Unfetched(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "Assy.CATProduct")), SyncBomList({"PX"}));
  EXPECT_EQ("fail", Outcome(Unfetched.FetchBomChildrenFromPdm()));
  EXPECT_FALSE(Unfetched.GetParBomExpanded());
  PsnToBom NoPart(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "Assy.CATProduct")), SyncBomList({}));
  EXPECT_EQ(S_OK, NoPart.FetchBomChildrenFromPdm());
}

TEST_F(SyncBomMapping, ChildrenThatAreGoneAreDropped) {
  SyncBomParent Parent("1");
  const CATIProduct_var spBolt = Parent.Instance("Bolt.1");
  const CATIProduct_var spNut = SyncBomProduct::Make("Nut", SyncBomFileNode::Make("F2", "Nut.CATPart"), "Nut.1");
  const CATIProduct_var spWasher = SyncBomProduct::Make("Washer", SyncBomFileNode::Make("F3", "W.CATPart"), "W.1");
  Parent.m_pProduct->m_Children.push_back(spNut);
  ASSERT_EQ(S_OK, Parent.m_pRecord->AddMappedChild("Bolt.CATPart", "Bolt.1", spBolt, "P1", "R1"));
  ASSERT_EQ(S_OK, Parent.m_pRecord->AddUnMappedChild("W.CATPart", "W.1", spWasher, "", ""));
  ASSERT_EQ(S_OK, Parent.m_pRecord->AddAutomaticMappedChild("Nut.CATPart", "Nut.1", spNut, "P2", "R2", 0, 1));
  // The washer was deleted in CATIA; its entry goes (and is freed).
  EXPECT_EQ(S_OK, Parent.m_pRecord->ValidateExistingBomChildren());
  EXPECT_EQ("m:F1(P1,R1)x1 a:F2(P2,R2)x1u", SyncBomLists(*Parent.m_pRecord));
  PsnToBom NoProduct(CATIProduct_var(), SyncBomList({}));
  EXPECT_EQ("NoInterfaceERR_1002 m_spPsnNode", Outcome(NoProduct.ValidateExistingBomChildren()));
}

TEST_F(SyncBomMapping, ABomLineOrAnInstanceMetTwiceCountsOnce) {
  // The part stands twice in the BOM: the first line fetched gives the
  // relation and its quantity (1 here, not the later line's 2).
  SyncBomParent Doubled("1");
  Doubled.m_pRecord->AddPartBomChildNode(SyncBomPartNode::Make("P1"), SyncBomRelNode::Make("R3", "PA", "P1", "2"));
  PsnToBom Bolt(Doubled.Instance("Bolt.0"), SyncBomList({"P1"}));
  ASSERT_EQ(S_OK, Doubled.m_pRecord->SetChildMapping(Doubled.Instance("Bolt.1"), "F1", &Bolt));
  EXPECT_EQ("m:F1(P1,R1)x1", SyncBomLists(*Doubled.m_pRecord));

  // One instance mapped twice keeps one instance name and is filed again
  // by the same rule.
  for (const char* pcQuantity : {"1", "2"}) {
    SCOPED_TRACE(pcQuantity);
    SyncBomParent Again(pcQuantity);
    PsnToBom Child(Again.Instance("Bolt.0"), SyncBomList({"P1"}));
    const CATIProduct_var spInstance = Again.Instance("Bolt.1");
    ASSERT_EQ(S_OK, Again.m_pRecord->SetChildMapping(spInstance, "F1", &Child));
    ASSERT_EQ(S_OK, Again.m_pRecord->SetChildMapping(spInstance, "F1", &Child));
    EXPECT_EQ(std::string(pcQuantity) == "1" ? "m:F1(P1,R1)x1" : "a:F1(P1,R1)x1u", SyncBomLists(*Again.m_pRecord));
  }
}

// A CATIA file PDM does not hold (the document a load made for a part
// without CAD document) is mapped by the part its product stands for, and
// counts for that part's BOM line like any mapped child; each such file has
// its own entry, known by its file name.
TEST_F(SyncBomMapping, AFileWithoutCadKeyIsMappedByThePartItStandsFor) {
  SyncBomParent Parent("1");
  const CATIProduct_var spWasher = SyncBomProduct::Make("Washer", KDNIPdmObjNode_var(), "Washer.1");
  const CATIProduct_var spSpacer = SyncBomProduct::Make("Spacer", KDNIPdmObjNode_var(), "Spacer.1");
  PsnToBom Bolt(Parent.Instance("Bolt.0"), SyncBomList({"P1"}));
  ASSERT_EQ(S_OK, Parent.m_pRecord->SetChildMapping(Parent.Instance("Bolt.1"), "F1", &Bolt));
  EXPECT_EQ(PsnToBom::UserActionRequired, Parent.m_pRecord->GetMappingState());
  ASSERT_EQ(S_OK, Parent.m_pRecord->SetChildMappingByPart(spWasher, "WASHER.CATPart", "P2"));
  EXPECT_EQ("m:F1(P1,R1)x1 m:(P2,R2)x1", SyncBomLists(*Parent.m_pRecord));
  EXPECT_EQ(PsnToBom::AllChildrenMapped, Parent.m_pRecord->GetMappingState());
  PsnToBomChild* pWasher = nullptr;
  ASSERT_EQ(S_OK, Parent.m_pRecord->GetPsnToBomChild(PsnToBomChild::EntryKeyOf("", "WASHER.CATPart"), &pWasher));
  EXPECT_EQ("WASHER.CATPart", Str(pWasher->GetEntryKey()).substr(1));

  // A second instance of the same file joins its entry; another file
  // without CAD key is an entry of its own.
  const CATIProduct_var spWasher2 = SyncBomProduct::Make("Washer", KDNIPdmObjNode_var(), "Washer.2");
  ASSERT_EQ(S_OK, Parent.m_pRecord->SetChildMappingByPart(spWasher2, "WASHER.CATPart", "P2"));
  ASSERT_EQ(S_OK, Parent.m_pRecord->SetChildMappingByPart(spSpacer, "SPACER.CATPart", "P7"));
  EXPECT_EQ("m:F1(P1,R1)x1 a:(P2,R2)x2u a:(P7,)x1a", SyncBomLists(*Parent.m_pRecord));

  // A record not to be used maps nothing.
  SyncBomParent Unused("1");
  Unused.m_pRecord->SetUsePart(0);
  ASSERT_EQ(S_OK, Unused.m_pRecord->SetChildMappingByPart(spWasher, "WASHER.CATPart", "P2"));
  EXPECT_EQ("", SyncBomLists(*Unused.m_pRecord));
}
