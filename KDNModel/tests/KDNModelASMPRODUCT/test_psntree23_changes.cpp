// Change detection of the product-tree services over the fixture's real
// product structure, the real product node data and links, the session's
// real PDM graph and the real load registry: what an update would send for
// changed reference and instance properties, user-defined properties and
// inertia values, with the direction of each KdnInfo entry.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CATAutomationTypes.h"
#include "CATIAParameters.h"
#include "CATIAProduct.h"
#include "CATIInertia.h"
#include "CATIPrdProperties.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTestSupport.h"

namespace kdn_psntree23_test {

using kdn_test::Outcome;

// One KdnInfo entry: name, value and its "direction" ("" none).
struct Entry {
  std::string name, value, direction;
};

inline std::string Esc(const std::string& iText) {
  std::string Out;
  for (char c : iText) {
    if (c == '&') Out += "&amp;";
    else if (c == '<') Out += "&lt;";
    else if (c == '>') Out += "&gt;";
    else if (c == '"') Out += "&quot;";
    else Out += c;
  }
  return Out;
}
inline std::string Attr(const std::string& iName, const std::string& iValue) {
  return "<a name=\"" + Esc(iName) + "\">" + Esc(iValue) + "</a>";
}
// The text with the session's names of the KdnInfo entries: "Cad..." or
// "Catia..." as the session's naming decides.
inline std::string G(std::string iText) {
  const bool bCatia = KDNPdmSessionUtil::GetNomenclatureAttr() == "CatiaNomenclature";
  if (!bCatia) return iText;
  for (const char* Token : {"CadNomenclature", "CadDefinition", "CadRevision", "CadDescriptionReference",
                            "CadInstanceDescription", "CadInstanceName", "CadUDPNames", "CadUDPValues",
                            "CadUDPDisplayNames", "CadUDPUpdateDirection", "CadPartNumber", "CadMatrixIndices"}) {
    const std::string From = Token, To = "Catia" + From.substr(3);
    for (size_t p = iText.find(From); p != std::string::npos; p = iText.find(From, p + To.size()))
      iText.replace(p, From.size(), To);
  }
  return iText;
}
inline std::string Info(const std::vector<Entry>& iEntries) {
  std::string Xml = "<a name=\"KdnInfo\" type=\"GenericNameValueList\">";
  for (const Entry& e : iEntries)
    Xml += "<v name=\"" + Esc(G(e.name)) + "\"" + (e.direction.empty() ? "" : " direction=\"" + Esc(e.direction) + "\"") +
           ">" + Esc(e.value) + "</v>";
  return Xml + "</a>";
}
inline std::string Object(const std::string& iKey, const std::string& iClass, const std::vector<Entry>& iEntries) {
  return "<o>" + Attr("id", iKey) + Attr("itemtype", iClass) + Info(iEntries) + "</o>";
}
inline std::string Relation(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                            const std::vector<Entry>& iEntries) {
  return "<r>" + Attr("id", iKey) + Attr("reltype", "Part BOM") + Attr("itemtype", "Part BOM") +
         Attr("source_id", iLeft) + Attr("related_id", iRight) + Info(iEntries) + "</r>";
}

// A record as "<node key>: name=value; ...".
inline std::string Text(const KDNChangedCatiaPropertiesInfo& iRecord) {
  std::string Out;
  KDNIPdmNode_var spNode;
  if (SUCCEEDED(iRecord.GetPdmProdStrucNode(&spNode)) && !!spNode)
    Out = spNode->GetPdmKey().ConvertToStdString();
  else
    Out = "-";
  Out += ":";
  CATListValCATUnicodeString Names, Values;
  iRecord.GetChangedCatiaProperties(&Names, &Values);
  for (int i = 1; i <= Names.Size(); i++)
    Out += " " + Names[i].ConvertToStdString() + "=" + Values[i].ConvertToStdString() + ";";
  return Out;
}
inline std::string Text(const CATListValKDNChangedCatiaPropertiesInfo& iList) {
  std::string Out;
  for (int i = 1; i <= iList.Size(); i++) Out += (i > 1 ? "\n" : "") + Text(iList[i]);
  return Out;
}

class PsnTree23 : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    UsePdmClasses();
    m_SchemaXml.Add("<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_KdnDocument\"/>");
    InstallSchema();
    StoreSession(Session({}));
    BuildStructure();
  }
  // A session without BOM parts, with the CATIA file classes, and extras.
  static KDNSessionAttrs Session(const KDNSessionAttrs& iExtras) {
    KDNSessionAttrs Attrs = {{"UseBomPartStructure", "false"},
                             {"CatiaFileType", "CAD"},
                             {"CATPartType", "CAD Part"},
                             {"CATPartCheckInOutFormat", "Native CATPart"},
                             {"CATProductType", "CAD Assembly"},
                             {"CATProductCheckInOutFormat", "Native CATProduct"}};
    Attrs.insert(Attrs.end(), iExtras.begin(), iExtras.end());
    return Attrs;
  }
  // The PDM side: the parts with the entries given and one relation per
  // instance name (right object PART-A) with the entries given, linked in
  // the load registry as a load links them.
  void LoadPdm(const std::vector<Entry>& iPartA, const std::vector<std::pair<std::string, std::vector<Entry>>>& iRelations) {
    const std::string PN = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
    std::vector<Entry> PartA = {{PN, "PART-A", ""}};
    PartA.insert(PartA.end(), iPartA.begin(), iPartA.end());
    std::string Body = Object("P-ASM", "Assembly", {{PN, "ASM", ""}}) + Object("P-A", "Component", PartA);
    for (const auto& Rel : iRelations) {
      std::vector<Entry> Entries = {{KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr().ConvertToStdString(), Rel.first, ""}};
      Entries.insert(Entries.end(), Rel.second.begin(), Rel.second.end());
      Body += Relation("R-" + Rel.first, "P-ASM", "P-A", Entries);
    }
    ReadIntoGlobalContainer(Body);
    for (const char* Key : {"P-ASM", "P-A"}) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode(Key))) << Key;
    for (const auto& Rel : iRelations) {
      const std::string Key = "R-" + Rel.first;
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(GlobalPdmNode(Key.c_str())), "ASM",
                                                                Rel.first.c_str(), Rel.first.c_str()))
          << Key;
    }
  }
  static std::string Collect(const CATIProduct_var& spProduct, unsigned char bCadToPdm, unsigned char* pbPdmToCad,
                             unsigned char bReset = FALSE) {
    CATListValKDNChangedCatiaPropertiesInfo List;
    const std::string Result = Outcome(
        KDNPsnTreeUtil::CollectChangedCatiaProperties(spProduct, TRUE, &List, pbPdmToCad, bReset, bCadToPdm, nullptr));
    return Result == "ok" ? Text(List) : Result;
  }
};

TEST_F(PsnTree23, TheUpdateSendsWhatChangedInCatiaByTheDirectionOfEachEntry) {
  LoadPdm({{"CadNomenclature", "Bracket", ""},
           {"CadDefinition", "steel", "CadToPdm"},
           {"CadRevision", "A", "PdmToCad"},
           {"CadDescriptionReference", "line one", ""}},
          {{"PartA.1", {{"CadInstanceDescription", "left", ""}}},
           {"PartA.2", {{"CadInstanceDescription", "right", ""}}}});
  const CATIPrdProperties_var spPartA(m_S.spPartA1);
  ASSERT_TRUE(!!spPartA);
  spPartA->SetNomenclature("Bracket");
  spPartA->SetDefinition("steel");
  spPartA->SetRevision("A");
  spPartA->SetDescriptionRef("line one");
  CATIPrdProperties_var(m_S.spPartA1)->SetDescriptionInst("left");
  CATIPrdProperties_var(m_S.spPartA2)->SetDescriptionInst("right");
  unsigned char bPdmToCad = FALSE;
  EXPECT_EQ(Collect(m_S.spRoot, TRUE, &bPdmToCad), "");
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, &bPdmToCad), "");
  EXPECT_FALSE(bPdmToCad);

  // The reference description is compared without its carriage returns, but
  // a trailing blank is a change.
  spPartA->SetDescriptionRef("line one\r");
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, &bPdmToCad), "");
  spPartA->SetDescriptionRef("line one ");
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, &bPdmToCad), G("P-A: CadDescriptionReference=line one ;"));
  spPartA->SetDescriptionRef("line one");

  // Changed: the nomenclature (no direction) is sent always, the definition
  // ("CadToPdm") only with CAD-to-PDM properties, the revision (mastered by
  // PDM) never but raises the flag; the instance description of PartA.2 is
  // sent in ASM's collection with the instance name last.
  spPartA->SetNomenclature("Bracket 2");
  spPartA->SetDefinition("alu");
  spPartA->SetRevision("B");
  CATIPrdProperties_var(m_S.spPartA2)->SetDescriptionInst("right, turned");
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, &bPdmToCad), G("P-A: CadNomenclature=Bracket 2; CadDefinition=alu;"));
  EXPECT_TRUE(bPdmToCad);
  bPdmToCad = FALSE;
  EXPECT_EQ(Collect(m_S.spPartA1, FALSE, &bPdmToCad), G("P-A: CadNomenclature=Bracket 2;"));
  EXPECT_TRUE(bPdmToCad);
  EXPECT_EQ(Collect(m_S.spRoot, TRUE, nullptr),
            G("R-PartA.2: CadInstanceDescription=right, turned; CadInstanceName=PartA.2;"));

  // A part number that no longer fits the PDM node drops what was recorded
  // for it; with the reset the PDM part number goes back into CATIA and the
  // changes are sent.
  m_S.spPartARef->SetPartNumber("PART-A-RENAMED");
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, nullptr), "");
  EXPECT_EQ(kdn_test::Narrow(m_S.spPartARef->GetPartNumber()), "PART-A-RENAMED");
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, nullptr, TRUE), G("P-A: CadNomenclature=Bracket 2; CadDefinition=alu;"));
  EXPECT_EQ(kdn_test::Narrow(m_S.spPartARef->GetPartNumber()), "PART-A");
}


// Activate-in-BOM is compared as a boolean ("1" and "true" mean the same) and
// recorded as "true"/"false"; a part-number mismatch of one product drops
// that product's record but leaves the flag another product raised.
TEST_F(PsnTree23, ActivateInBomIsABooleanAndOneProductDoesNotClearAnothersFlag) {
  StoreSession(Session({{"CadInstActivateBomAttribute", "activate_in_bom"}}));
  ASSERT_GT(KDNPdmSessionUtil::GetInstActivateBomProperty().GetLengthInChar(), 0);
  struct Row {
    const char* pdm;
    bool activated;
    const char* sent;
  } Rows[] = {{"1", true, ""},
              {"true", true, ""},
              {"TRUE", true, ""},
              {"0", true, "R-PartA.1: CadInstanceActivateBOM=true; CadInstanceName=PartA.1;"},
              {"false", false, ""},
              {"1", false, "R-PartA.1: CadInstanceActivateBOM=false; CadInstanceName=PartA.1;"},
              {"yes", true, "R-PartA.1: CadInstanceActivateBOM=true; CadInstanceName=PartA.1;"}};
  LoadPdm({{"CadRevision", "A", "PdmToCad"}}, {{"PartA.1", {{"CadActivateBomState", "1", ""}}}});
  const KDNIPdmNode_var spRel = GlobalPdmNode("R-PartA.1");
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pdm);
    ASSERT_EQ(S_OK, spRel->SetKdnInfoAttr("CadActivateBomState", r.pdm));
    ASSERT_EQ(S_OK, CATIPrdProperties_var(m_S.spPartA1)->SetActivateBOM(r.activated ? TRUE : FALSE));
    EXPECT_EQ(Collect(m_S.spRoot, TRUE, nullptr), G(r.sent));
  }

  // PART-A's revision is mastered by PDM and changed in CATIA: the flag goes
  // up. Then a product whose part number no longer fits its PDM node drops
  // its record, and the flag stays up.
  CATIPrdProperties_var(m_S.spPartA1)->SetRevision("B");
  unsigned char bPdmToCad = FALSE;
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, &bPdmToCad), "");
  EXPECT_TRUE(bPdmToCad);
  m_S.spPartARef->SetPartNumber("PART-A-RENAMED");
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, &bPdmToCad), "");
  EXPECT_TRUE(bPdmToCad) << "one product's mismatch does not clear the flag";
  EXPECT_EQ(kdn_test::Narrow(m_S.spPartARef->GetPartNumber()), "PART-A-RENAMED");
  // With the reset the PDM part number goes back into CATIA.
  EXPECT_EQ(Collect(m_S.spPartA1, TRUE, &bPdmToCad, TRUE), "");
  EXPECT_EQ(kdn_test::Narrow(m_S.spPartARef->GetPartNumber()), "PART-A");
}

// With BOM parts in non-BOM structures, a file whose KdnInfo part number
// differs from CATIA's takes the part number from its single owning part, or
// from its own part-number attribute; only a real mismatch drops the record.
TEST_F(PsnTree23, AFilesPartNumberMayComeFromItsOwningPart) {
  KDNSessionAttrs Attrs = Session({{"AllowBomInNonBomStructure", "true"},
                                   {"KdnPartToCadDocRelation", "Part Document"},
                                   {"catiaPartNumberAttribute", "item_number"},
                                   {"cadPartNumberAttribute", "item_number"}});
  for (auto& Pair : Attrs)
    if (std::string(Pair.first) == "UseBomPartStructure") Pair.second = "true";
  StoreSession(Attrs);
  ASSERT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  ASSERT_EQ("item_number", kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue()));
  const std::string PN = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  auto File = [&PN](const std::string& iKey, const std::string& iItemNumber) {
    return "<o>" + Attr("id", iKey) + Attr("itemtype", "Document") + Attr("item_number", iItemNumber) +
           Info({{PN, "OLD-NUMBER", ""}, {"CadNomenclature", "Bracket", ""}}) + "</o>";
  };
  auto PartDocument = [](const std::string& iKey, const std::string& iPart, const std::string& iFile) {
    return "<r>" + Attr("id", iKey) + Attr("reltype", "Part Document") + Attr("itemtype", "Part Document") +
           Attr("source_id", iPart) + Attr("related_id", iFile) + Info({}) + "</r>";
  };
  ReadIntoGlobalContainer("<o>" + Attr("id", "P-OWN") + Attr("itemtype", "Component") + Attr("item_number", "PART-A") +
                          Info({}) + "</o>" + "<o>" + Attr("id", "P-OTHER") + Attr("itemtype", "Component") +
                          Attr("item_number", "PART-B") + Info({}) + "</o>" + File("D-OWNED", "") +
                          PartDocument("PD-1", "P-OWN", "D-OWNED") + File("D-SELF", "PART-A") + File("D-NONE", "") +
                          File("D-TWO", "PART-A") + PartDocument("PD-2", "P-OWN", "D-TWO") +
                          PartDocument("PD-3", "P-OTHER", "D-TWO") + File("D-NEWER", "") +
                          PartDocument("PD-4", "P-OTHER", "D-NEWER") + "<o>" + Attr("id", "D-LIST") +
                          Attr("itemtype", "Document") +
                          "<a name=\"item_number\" type=\"GenericSimpleList\"><v>PART-A</v></a>" +
                          Info({{PN, "OLD-NUMBER", ""}, {"CadNomenclature", "Bracket", ""}}) + "</o>");
  // A later action relates D-NEWER to P-OWN as well: its newest relation.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  ReadIntoGlobalContainer(PartDocument("PD-5", "P-OWN", "D-NEWER"));
  CATIPrdProperties_var(m_S.spPartARef)->SetNomenclature("Bracket 2");
  struct Row {
    const char* key;
    const char* sent;
  } Rows[] = {
      {"D-OWNED", "-: CadNomenclature=Bracket 2;"},  // the owning part says PART-A
      {"D-SELF", "-: CadNomenclature=Bracket 2;"},   // no part: the file's own attribute
      {"D-NONE", "-:"},                              // nothing says PART-A
      {"D-TWO", "-: CadNomenclature=Bracket 2;"},    // two parts: the file's own attribute
      {"D-NEWER", "-: CadNomenclature=Bracket 2;"},  // the part of the newest relation
      {"D-LIST", "-:"},                              // a list is no string attribute
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.key);
    KDNChangedCatiaPropertiesInfo Record;
    unsigned char bPdmToCad = FALSE;
    ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetChangedReferenceAttributes(GlobalPdmNode(r.key), CATIPrdProperties_var(m_S.spPartARef),
                                                                  m_S.spPartARef, &Record, &bPdmToCad, FALSE, TRUE));
    EXPECT_EQ(G(r.sent), Text(Record));
    EXPECT_EQ("PART-A", kdn_test::Narrow(m_S.spPartARef->GetPartNumber()));
  }
}

// A relation standing for several instances: each instance is compared with
// its own braced value, read once for all of them; an instance whose name
// the relation does not know is an error, a value with fewer pieces compares
// as empty.
TEST_F(PsnTree23, EachInstanceOfAMultiQuantityRelationIsComparedWithItsOwnValue) {
  ReadIntoGlobalContainer(Object("P-ASM", "Assembly", {{"CadPartNumber", "ASM", ""}}) +
                          Object("P-A", "Component", {{"CadPartNumber", "PART-A", ""}}) +
                          Relation("R-A", "P-ASM", "P-A",
                                   {{"CadInstanceNames", "{PartA.1}{PartA.2}", ""},
                                    {"CatiaMatrixIndices", "{1}{2}", ""},
                                    {"CadMatrixIndices", "{1}{2}", ""},
                                    {"CadInstanceDescriptions", "{left}{right}", ""}}));
  for (const char* Name : {"PartA.1", "PartA.2"})
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(GlobalPdmNode("R-A")), "ASM", Name, Name));
  CATIPrdProperties_var(m_S.spPartA1)->SetDescriptionInst("left");
  CATIPrdProperties_var(m_S.spPartA2)->SetDescriptionInst("right");
  EXPECT_EQ(Collect(m_S.spRoot, TRUE, nullptr), "");
  CATIPrdProperties_var(m_S.spPartA2)->SetDescriptionInst("left");
  EXPECT_EQ(Collect(m_S.spRoot, TRUE, nullptr), G("R-A: CadInstanceDescription=left; CadInstanceName=PartA.2;"));
  ASSERT_EQ(S_OK, GlobalPdmNode("R-A")->SetKdnInfoAttr(G("CadInstanceDescriptions").c_str(), "{left}"));
  EXPECT_EQ(Collect(m_S.spRoot, TRUE, nullptr), G("R-A: CadInstanceDescription=left; CadInstanceName=PartA.2;"))
      << "the missing second piece compares as empty";
  // The relation no longer knows the second instance's name (renamed on the
  // server): no value can be chosen for it, the collection fails.
  ReadIntoGlobalContainer(Relation("R-A", "P-ASM", "P-A",
                                   {{"CadInstanceNames", "{PartA.1}{PartA.9}", ""},
                                    {"CatiaMatrixIndices", "{1}{2}", ""},
                                    {"CadMatrixIndices", "{1}{2}", ""},
                                    {"CadInstanceDescriptions", "{left}{right}", ""}}));
  for (const char* Name : {"PartA.1", "PartA.2"})
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(GlobalPdmNode("R-A")), "ASM", Name, Name));
  EXPECT_EQ(Collect(m_S.spRoot, TRUE, nullptr), kdn_test::kAssertionFailed + "InstanceIndex != 0");
}

// Inertia values: sent only when they differ from what PDM holds, never made
// up: a read that fails sends nothing (not zeros), an unknown name is
// skipped.
TEST_F(PsnTree23, InertiaValuesAreComparedAndNeverInvented) {
  LoadPdm({}, {});
  CATAsmInertiaValues Values;
  Values.mass = 2.5;
  Values.cog[0] = 10;
  Values.moments[0] = 1;
  Values.moments[1] = 2;
  Values.moments[2] = 3;
  struct Row {
    const char* names;
    bool set, fail;
    const char* pdmMass;
    const char* sent;
  } Rows[] = {
      {nullptr, true, false, nullptr, "-:"},
      {"", true, false, nullptr, "-:"},
      {"CadMass,CadCOGX", true, false, nullptr, "-: CadMass=2.5; CadCOGX=10;"},
      {"CadMass,CadCOGX", true, false, "2.5", "-: CadCOGX=10;"},
      {"CadMass,CadCOGX", true, false, "2.50000001", "-: CadCOGX=10;"},
      {"CadMass", true, false, "2.6", "-: CadMass=2.5;"},
      {"CadPrincipalMoments,Volume, CadMass", true, false, nullptr, "-: CadPrincipalMoments=1 2 3 ;"},
      {"CadMass,CadCOGX", true, true, nullptr, "-:"},
      {"CadMass,CadCOGX", false, false, nullptr, "-:"},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(++iRow);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    // Without the attribute (most sessions) nothing is sent either.
    StoreSession(r.names ? Session({{"CadInertiaAttributes", r.names}}) : Session({}));
    if (r.set) {
      ASSERT_EQ(S_OK, CATAsmSetInertia(m_S.spPartARef, Values));
    } else {
      CATAsmInertiaValues None;
      ASSERT_EQ(S_OK, CATAsmSetInertia(m_S.spPartARef, None));
      CATAsmFailNextInertiaRead(1);
    }
    if (r.fail) CATAsmFailNextInertiaRead(1);
    KDNIPdmNode_var spPart = GlobalPdmNode("P-A");
    ASSERT_EQ(S_OK, spPart->SetKdnInfoAttr("CadMass", r.pdmMass ? r.pdmMass : "x"));
    KDNChangedCatiaPropertiesInfo Record;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetChangedInertiaAttributes(r.pdmMass ? spPart : KDNIPdmNode_var(),
                                                                  m_S.spPartARef, &Record)),
              "ok");
    EXPECT_EQ(Text(Record), r.sent);
    CATAsmFailNextInertiaRead(0);
  }
}

// User-defined properties through the automation collection: compared by the
// short name of each CATIA property with PDM's display names, by direction.
TEST_F(PsnTree23, UserDefinedPropertiesAreSentByTheirDirection) {
  KDNSessionAttrs Bom = Session({});
  Bom[0].second = "true";
  StoreSession(Bom);
  // In BOM mode the part carries the user-defined properties.
  LoadPdm({{"CadUDPNames", "{p_mass}{p_color}{p_code}", ""},
           {"CadUDPValues", "{1}{red}{X1}", ""},
           {"CadUDPDisplayNames", "{Mass}{Color}{Code}", ""},
           {"CadUDPUpdateDirection", "{}{CadToPdm}{PdmToCad}", ""}},
          {});
  const CATIPrdProperties_var spRef(m_S.spPartARef);
  spRef->SetUserProperty("Mass", "1");
  spRef->SetUserProperty("Color", "red");
  spRef->SetUserProperty("Code", "X1");
  CATListValCATUnicodeString Names, Values;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetAllUserDefinedProperties(m_S.spPartA1, &Names, &Values)), "ok");
  ASSERT_EQ(Names.Size(), 3);
  EXPECT_EQ(kdn_test::Narrow(Names[1]), "Mass") << "the short name after the last backslash";
  struct Row {
    const char *mass, *color, *code;
    unsigned char cadToPdm;
    const char* sent;
    bool flag;
  } Rows[] = {
      {"1", "red", "X1", TRUE, "P-A:", false},
      {"1.0", "red", "X1", TRUE, "P-A: CadUDPDisplayNames={Mass}; CadUDPNames={p_mass}; CadUDPValues={1.0};", false},
      {"1", "blue", "X1", TRUE, "P-A: CadUDPDisplayNames={Color}; CadUDPNames={p_color}; CadUDPValues={blue};", false},
      {"1", "blue", "X1", FALSE, "P-A:", false},
      {"1", "red", "X2", TRUE, "P-A:", true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.mass) + r.color + r.code);
    spRef->SetUserProperty("Mass", r.mass);
    spRef->SetUserProperty("Color", r.color);
    spRef->SetUserProperty("Code", r.code);
    KDNChangedCatiaPropertiesInfo Record;
    unsigned char bFlag = FALSE;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetChangedUserDefinedProperties(m_S.spPartA1, &Record, &bFlag, r.cadToPdm)), "ok");
    EXPECT_EQ(Text(Record), G(r.sent));
    EXPECT_EQ(bFlag ? true : false, r.flag);
  }
}

// The stale position: PDM holds 4523.751 for PartA.1's x, CATIA 4523.749.
// The six digits of "%g" print both as 4523.75; the comparison of the update
// (1e-7) sees the difference, and so does the move of a load, which brings
// the instance to PDM's position, after which nothing is sent.
TEST_F(PsnTree23, AStalePositionIsSentAndALoadMovesItToPdmsPosition) {
  std::vector<Entry> Matrix;
  const std::string Prefix = KDNPdmSessionUtil::GetCatiaMatrixAttr().ConvertToStdString();
  for (const char* Cell : {"11", "12", "13", "21", "22", "23", "31", "32", "33", "41", "42", "43"}) {
    const std::string C = Cell;
    Matrix.push_back({Prefix + C, C == "41" ? "4523.751" : (C[0] == C[1] ? "1.0" : "0.0"), ""});
  }
  LoadPdm({}, {{"PartA.1", Matrix}});
  const double kCatia[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 4523.749, 0, 0};
  const double kPdm[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 4523.751, 0, 0};
  CATIProduct_var spRoot = m_S.spRoot;
  ASSERT_EQ(Outcome(KDNPsnTreeUtil::MoveProduct(m_S.spPartA1, kCatia, &spRoot)), "ok");
  char szCatia[32], szPdm[32];
  std::snprintf(szCatia, sizeof(szCatia), "%g", kCatia[9]);
  std::snprintf(szPdm, sizeof(szPdm), "%g", kPdm[9]);
  EXPECT_STREQ(szCatia, szPdm) << "the texts that hid the difference";
  unsigned char bChanged = 2;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::TrafoMatrixHasChanged(m_S.spPartA1, &bChanged)), "ok");
  EXPECT_EQ(bChanged, 1) << "the update sends CATIA's position";
  // The load's move to PDM's position is made although "%g" prints both alike.
  ASSERT_EQ(Outcome(KDNPsnTreeUtil::MoveProduct(m_S.spPartA1, kPdm, &spRoot)), "ok");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::TrafoMatrixHasChanged(m_S.spPartA1, &bChanged)), "ok");
  EXPECT_EQ(bChanged, 0) << "nothing is sent after the load";
}

// The standard-part marker: the schema's user-defined property with "1",
// "true" or "TRUE" (exactly) marks the reference.
TEST_F(PsnTree23, TheStandardPartMarkerIsAnExactTrueValue) {
  m_SchemaXml.Add("<standardPartUserDefPropAttribute name=\"IsStandard\"/>");
  InstallSchema();
  const CATIPrdProperties_var spRef(m_S.spPartARef);
  for (const auto& Row : std::vector<std::pair<const char*, int>>{{"1", 1}, {"true", 1}, {"TRUE", 1}, {"True", 0}, {"0", 0}}) {
    SCOPED_TRACE(Row.first);
    spRef->SetUserProperty("IsStandard", Row.first);
    unsigned char bMarked = 2;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute(m_S.spPartA1, &bMarked)), "ok");
    EXPECT_EQ(bMarked, Row.second);
  }
}

// A document compared without its PDM node takes every changed property the
// collection over its root product finds: in step while CATIA holds what PDM
// holds; out of step by a changed property, and by a changed property PDM
// masters, which is not sent but raises the direction flag alone.
TEST_F(PsnTree23, ADocumentWithoutItsNodeIsOutOfStepByAnyChangedProperty) {
  // PART-A's CATIA file object, linked as a load links it: the PDM node of
  // the document's root product.
  StoreSession(Session({{"CATDrawingType", "CAD Drawing"}, {"CATDrawingCheckInOutFormat", "Native CATDrawing"}}));
  LoadPdm({}, {});
  const std::string PN = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  ReadIntoGlobalContainer(Object("F-A", "CAD Part",
                                 {{PN, "PART-A", ""},
                                  {KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "PART-A.CATPart", ""},
                                  {"KdnVersion", "1", ""},
                                  {"KdnPdmFileObjInfo", "PART-A/CAD Part", ""},
                                  {G("CadNomenclature"), "Bracket", ""},
                                  {G("CadRevision"), "A", "PdmToCad"}}));
  const HRESULT hrLink =
      g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode("F-A"), nullptr, "PART-A", KDNIPdmNode_var(), nullptr);
  ASSERT_EQ(S_OK, hrLink) << kdn_test::ErrorParameter(hrLink, 1);
  const CATIPrdProperties_var spPartA(m_S.spPartARef);
  ASSERT_TRUE(!!spPartA);
  spPartA->SetNomenclature("Bracket");
  spPartA->SetRevision("A");
  const auto NotSynced = [&](const KDNIPdmNode_var& spNode, unsigned char bUseNode) {
    unsigned char bNotSynced = 7;
    const std::string Result =
        Outcome(KDNDocUtil::DocumentIsNotSynchronized(spNode, m_S.pPartADoc, &bNotSynced, bUseNode));
    return Result == "ok" ? std::to_string(bNotSynced) : Result;
  };
  EXPECT_EQ(NotSynced(NULL_var, TRUE), "0");
  EXPECT_EQ(Collect(m_S.spPartARef, TRUE, nullptr), "");

  spPartA->SetNomenclature("Bracket 2");
  EXPECT_EQ(Collect(m_S.spPartARef, TRUE, nullptr), G("F-A: CadNomenclature=Bracket 2;"));
  EXPECT_EQ(NotSynced(NULL_var, TRUE), "1");
  EXPECT_EQ(NotSynced(GlobalPdmNode("F-A"), FALSE), "1") << "without the use-node flag the node is not asked";

  spPartA->SetNomenclature("Bracket");
  spPartA->SetRevision("B");
  unsigned char bPdmToCad = FALSE;
  EXPECT_EQ(Collect(m_S.spPartARef, TRUE, &bPdmToCad), "");
  EXPECT_TRUE(bPdmToCad);
  EXPECT_EQ(NotSynced(NULL_var, TRUE), "1") << "the direction alone";
}

}  // namespace kdn_psntree23_test
